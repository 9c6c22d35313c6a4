// TfOCLILDOF: the rows of LTemporal: one per offer line in line order (numbered by a running
// counter from 1), with the article's alternative codes and, for a valued offer, prices,
// discounts and amounts; after a line, the operations and components of its auxiliary route
// when asked for.
#include "sales/OCLILDOF.h"

#include "sales/Oclimodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduValoresListado.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/ui/CheckBox.h"

#include <memory>

using namespace valoreslistado;

namespace oclildoflineas {

// Turns the lines of one offer into rows of the engine's line table, each optionally followed by
// its route breakdown. GenerarLineasOferta owns the running counter and passes it by reference to
// GenerarDesgloseRutaAuxiliar, which passes it on to InsertarLineaEnBlanco. Whoever posts a row
// advances the counter, and that keeps the table's key unique within the offer. Cost prices depend
// on DetallarRutaEnOferta, which must be set for the offer before the lines are generated.
const QString kSaltoLineaOferta = QStringLiteral("\r\n");

// The first row's first column of a silent statement.
QString Primero(const QString &Sentencia)
{
    // Cuts at the first line break and then at the first bar, so "A1|B" followed by a second row
    // gives "A1".
    return Consultar(Sentencia).section(kSaltoLineaOferta, 0, 0).section(u'|', 0, 0);
}

// The rows of a statement on the company database; an error leaves none.
std::unique_ptr<TKRMQuery> FilasOferta(const QString &Sentencia)
{
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(Sentencia);
    // A null result means that the query failed; an opened query without rows comes back as an
    // object. Callers must test the pointer before using it.
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"))) return nullptr;
    return q;
}

} // namespace oclildoflineas

using namespace oclildoflineas;

// Linea holds the running counter, while LineaOferta and LineaRegistro hold the offer's own line
// number. The three columns marked with an asterisk form the primary index at the end, so marks
// and index must stay in step.
QString TfOCLILDOF::ScriptLTemporal()
{
    static const char *const columnas[] = {
        "NumeroOferta/ftInteger/0/*", "Linea/ftSmallint/0/*", "LineaMemo/ftSmallint/0/*", "CodigoArticulo/ftString/30",
        "Descripcion/ftMemo/10", "DescripcionAmpliada/ftMemo/10", "Cantidad/ftFloat/0", "Precio/ftFloat/0",
        "Dto1/ftFloat/0", "Dto2/ftFloat/0", "Dto3/ftFloat/0", "Importe/ftFloat/0", "FechaEntrega/ftDateTime/0",
        "PorcentajeIVA/ftFloat/0", "PorcentajeRgo/ftFloat/0", "Estado/ftString/10",
        // As wide as the offer line's own version.
        "Version/ftString/20", "LineaRegistro/ftSmallint/0", "PrecioNeto/ftFloat/0", "CodigoMercancia/ftString/20",
        "CodigoAlternativo/ftString/30", "CodigoAlternativo2/ftString/30", "PrecioCosto/ftFloat/0",
        "PrecioOperaciones/ftFloat/0", "PrecioComponentes/ftFloat/0", "LineaOferta/ftSmallint/0",
        "CodigoEnvase/ftString/30"};
    QString script = QStringLiteral("Tabla Temporal 1") + kSaltoLineaOferta;
    int n = 1;
    for (const char *c : columnas) script += QStringLiteral("/C/%1/").arg(n++) + QString::fromLatin1(c) + u'/' + kSaltoLineaOferta;
    return script + QStringLiteral("/I/1/<Primary>/NumeroOferta;Linea;LineaMemo") + kSaltoLineaOferta;
}

// Expects the offer's header to be posted already and the customer's settings to be resolved.
// Valorada decides the price columns alone; the cost prices follow their own switch.
void TfOCLILDOF::GenerarLineasOferta(TfGENELIMP &Motor, int NumeroOferta, int CodigoCliente, bool Valorada)
{
    // 1.
    const auto lineas = FilasOferta(QStringLiteral("SELECT * FROM LOFERTA WHERE NumeroOferta = ") + QString::number(NumeroOferta)
                              + QStringLiteral(" ORDER BY Linea"));
    // If the query fails the offer keeps its header and simply has no lines.
    if (!lineas) return;
    const QString configuracion = MDOfertas && MDOfertas->Parametros && MDOfertas->Parametros->Active()
                                      ? MDOfertas->Parametros->FieldByName(QStringLiteral("CfgDescripcionOferta"))->AsString()
                                      : QString();
    // The breakdown follows the two check boxes only. A customer's DetallarRutaEnOferta changes
    // the cost prices of the lines but neither adds nor removes these rows.
    const bool desglose = OpcionDetallarOperacionesEnOferta->Checked() || OpcionDetallarComponentesEnOferta->Checked();
    TKRMTable *lin = Motor.LTemporal;
    TDataSet *linea = lineas.get();
    // Restarting at 1 for each offer is possible because NumeroOferta is part of the key.
    int contador = 1;
    for (lineas->First(); !lineas->Eof(); lineas->Next()) {
        const QString articulo = TextoCampo(linea, "CodigoArticulo");
        const int numeroLinea = linea->FieldByName(QStringLiteral("Linea"))->AsInteger();
        const double cantidad = linea->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
        const QString articuloSQL = almacen::Literal(articulo);
        // A line may have no article code or one that is not in ARTICULO; it is still listed,
        // without the goods code and the alternative codes.
        const bool hayArticulo =
            ModuloDatos && !articulo.isEmpty() && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("ARTICULO"), articulo, QString());
        // 2.
        lin->Append();
        Escribir(lin, QStringLiteral("NumeroOferta"), Variant(NumeroOferta));
        Escribir(lin, QStringLiteral("Linea"), Variant(contador));
        Escribir(lin, QStringLiteral("LineaMemo"), Variant(0));
        Escribir(lin, QStringLiteral("LineaOferta"), Variant(numeroLinea));
        Copiar(lin, linea, {"CodigoArticulo"});
        // 3.
        Escribir(lin, QStringLiteral("Descripcion"),
                 Variant(DescripcionLinea(configuracion, TextoCampo(linea, "Descripcion"), TextoCampo(linea, "DescripcionAmpliada"))));
        Copiar(lin, linea, {"DescripcionAmpliada"});
        if (hayArticulo)
            EscribirTexto(lin, QStringLiteral("CodigoMercancia"),
                          Primero(QStringLiteral("SELECT CodigoMercancia FROM ARTICULO WHERE Codigo = ") + articuloSQL));
        Copiar(lin, linea, {"Cantidad", "FechaEntrega", "Estado", "Version"});
        // 4.
        if (hayArticulo) {
            QString alternativo;
            if (MDAlmacen) {
                try {
                    // The code agreed for this customer takes precedence over the article's
                    // general one.
                    const Variant e = MDAlmacen->MirarEspecificacionCliente(CodigoCliente, articulo, QStringLiteral("CodigoAlternativo"));
                    // The answer may be a single value or an array, and an empty array counts as
                    // no code.
                    alternativo = e.isArray() ? (e.count() > 0 ? e[0].toString() : QString()) : e.toString();
                } catch (const std::exception &) {
                    // A failed look-up is treated like a missing code, so the article's own
                    // alternative is tried next.
                    alternativo.clear();
                }
            }
            if (alternativo.isEmpty())
                alternativo = Primero(QStringLiteral("SELECT CodigoAlternativo FROM ARTICULO WHERE Codigo = ") + articuloSQL);
            EscribirTexto(lin, QStringLiteral("CodigoAlternativo"), alternativo);
            // This column falls back to the article's code, so a format that prints it has a code
            // to show: article "A1" without alternatives gives "A1" here.
            Escribir(lin, QStringLiteral("CodigoAlternativo2"), Variant(alternativo.isEmpty() ? articulo : alternativo));
        }
        EscribirTexto(lin, QStringLiteral("CodigoEnvase"),
                      Primero(QStringLiteral("SELECT CodigoEnvase FROM ARTICULO WHERE Codigo = ") + articuloSQL));
        Escribir(lin, QStringLiteral("LineaRegistro"), Variant(numeroLinea));
        if (Valorada) {
            Copiar(lin, linea, {"Precio", "Dto1", "Dto2", "Dto3", "Importe", "PorcentajeIVA", "PorcentajeRgo"});
            // An amount of 90 for 10 units gives a net price of 9. A quantity of zero would divide
            // by zero, so PrecioNeto is then left unwritten.
            if (cantidad != 0)
                Escribir(lin, QStringLiteral("PrecioNeto"),
                         Variant(linea->FieldByName(QStringLiteral("Importe"))->AsFloat() / cantidad));
        }
        // 5.
        if (DetallarRutaEnOferta && MDAlmacen) {
            double materiales = 0, internas = 0, externas = 0;
            // The cost is requested under the document key offer/line, for example "1500/20",
            // built with the offer's own line number and not with the counter.
            const double costo = MDAlmacen->PrecioCostoUnitario(QString::number(NumeroOferta) + u'/' + QString::number(numeroLinea),
                                                                0, materiales, internas, externas);
            Escribir(lin, QStringLiteral("PrecioCosto"), Variant(costo));
            Escribir(lin, QStringLiteral("PrecioComponentes"), Variant(materiales));
            Escribir(lin, QStringLiteral("PrecioOperaciones"), Variant(internas));
        }
        // The line is posted and counted before the breakdown starts, because the breakdown
        // appends to the same table and takes its first number from the counter.
        lin->Post();
        ++contador;
        if (desglose)
            GenerarDesgloseRutaAuxiliar(Motor, NumeroOferta, numeroLinea, articulo, TextoCampo(linea, "Version"), cantidad,
                                        contador);
    }
}

// Writes only the key columns and leaves the rest null, which prints as a gap. The number it uses
// is consumed, so a caller must not reuse it.
void TfOCLILDOF::InsertarLineaEnBlanco(TfGENELIMP &Motor, int NumeroOferta, int &Contador)
{
    TKRMTable *lin = Motor.LTemporal;
    lin->Append();
    Escribir(lin, QStringLiteral("NumeroOferta"), Variant(NumeroOferta));
    Escribir(lin, QStringLiteral("Linea"), Variant(Contador));
    Escribir(lin, QStringLiteral("LineaMemo"), Variant(0));
    lin->Post();
    ++Contador;
}

// Appends up to two blocks, operations and then components, each with a blank row and a title
// before its details. Every return before the first block leaves Contador untouched, and the next
// offer line then follows without a gap.
void TfOCLILDOF::GenerarDesgloseRutaAuxiliar(TfGENELIMP &Motor, int NumeroOferta, int Linea, const QString &CodigoArticulo,
                                             const QString &Version, double Cantidad, int &Contador)
{
    // 1.
    if (!MDAlmacen || !ModuloDatos) return;
    const QString documento = QString::number(NumeroOferta) + u'/' + QString::number(Linea);
    const QString ruta = MDAlmacen->VersionARuta(CodigoArticulo, Version, QString());
    // The three values are matched by position with the three column names. Without an auxiliary
    // route for this document, article and route, nothing is added.
    if (!ModuloDatos->LocalizarRegistroSinTabla(QStringLiteral("RUTAAUX"), documento + u';' + CodigoArticulo + u';' + ruta,
                                                QStringLiteral("NumeroDocumento;CodigoArticulo;CodigoRuta")))
        return;
    TKRMTable *lin = Motor.LTemporal;
    // Opens a row and leaves it open so that the caller can add columns; each call must be
    // followed by fin, which posts the row and advances the counter.
    const auto fila = [&](const QString &descripcion) {
        lin->Append();
        Escribir(lin, QStringLiteral("NumeroOferta"), Variant(NumeroOferta));
        Escribir(lin, QStringLiteral("Linea"), Variant(Contador));
        Escribir(lin, QStringLiteral("LineaMemo"), Variant(0));
        Escribir(lin, QStringLiteral("Descripcion"), Variant(descripcion));
    };
    const auto fin = [&] {
        lin->Post();
        ++Contador;
    };
    const QString documentoSQL = almacen::Literal(documento);
    // 2.
    if (OpcionDetallarOperacionesEnOferta->Checked()) {
        const auto operaciones =
            FilasOferta(QStringLiteral("SELECT * FROM OPERAUX WHERE NumeroDocumento = ") + documentoSQL + QStringLiteral(" ORDER BY NumeroOperacion"));
        // With no operations the blank row and the title are omitted too, so no heading stands
        // alone.
        if (operaciones && !TModuloDatos::EsTablaVacia(operaciones.get())) {
            InsertarLineaEnBlanco(Motor, NumeroOferta, Contador);
            fila(QStringLiteral("Desglose de Operaciones:"));
            fin();
            for (operaciones->First(); !operaciones->Eof(); operaciones->Next()) {
                fila(TextoCampo(operaciones.get(), "Descripcion"));
                // The article column carries the operation's number behind a prefix: operation 10
                // shows as "Op:10".
                Escribir(lin, QStringLiteral("CodigoArticulo"),
                         Variant(QStringLiteral("Op:") + TextoCampo(operaciones.get(), "NumeroOperacion")));
                Copiar(lin, operaciones.get(), {"DescripcionAmpliada"});
                fin();
            }
        }
    }
    // 3.
    if (OpcionDetallarComponentesEnOferta->Checked()) {
        const auto componentes =
            FilasOferta(QStringLiteral("SELECT * FROM COMPOAUX WHERE NumeroDocumento = ") + documentoSQL + QStringLiteral(" ORDER BY NumeroSecuencia"));
        if (componentes && !TModuloDatos::EsTablaVacia(componentes.get())) {
            InsertarLineaEnBlanco(Motor, NumeroOferta, Contador);
            fila(QStringLiteral("Desglose de Componentes:"));
            fin();
            for (componentes->First(); !componentes->Eof(); componentes->Next()) {
                fila(TextoCampo(componentes.get(), "Descripcion"));
                // The extended text is taken from the component's ARTICULO record, whereas an
                // operation brings its own in its row.
                EscribirTexto(lin, QStringLiteral("DescripcionAmpliada"),
                              Primero(QStringLiteral("SELECT DescripcionAmpliada FROM ARTICULO WHERE Codigo = ")
                                      + almacen::Literal(TextoCampo(componentes.get(), "CodigoComponente"))));
                // The component's quantity is multiplied by that of the offer line: 2 in the
                // component row and 5 units offered give 10.
                Escribir(lin, QStringLiteral("Cantidad"),
                         Variant(Cantidad * componentes->FieldByName(QStringLiteral("Cantidad"))->AsFloat()));
                fin();
            }
            // Separates the components from the next offer line; the operations block has no
            // closing row of its own.
            InsertarLineaEnBlanco(Motor, NumeroOferta, Contador);
        }
    }
}
