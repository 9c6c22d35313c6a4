// TfPEDILCNF: the engine's LTemporal, one row per listed line of an order, numbered from 1
// per order in the order of the lines' Linea.
#include "sales/PEDILCNF.h"

#include "sales/PEDILCNFValores.h"
#include "sales/Pedimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/CheckBox.h"
#include "warehouse/Almamodu.h"

#include <memory>

using namespace pedilcnf;

namespace {

// The line's description as the configuration composes it (items joined by "+"; empty:
// "Descripcion+DescripcionAmpliada"). The extended part is the extended description, or the
// short one when that is empty and the composition does not name "Descripcion".
QString DescripcionLinea(QString Configuracion, const QString &Descripcion, const QString &Ampliada)
{
    // An empty configuration also arrives here when the parameters table is missing or closed, so
    // those cases print both descriptions.
    if (Configuracion.isEmpty()) Configuracion = QStringLiteral("Descripcion+DescripcionAmpliada");
    const QStringList nombres = Configuracion.split(u'+');
    const QString extendida = !Ampliada.isEmpty() ? Ampliada
                              : nombres.contains(QStringLiteral("Descripcion")) ? QString()
                                                                                : Descripcion;
    QString texto;
    for (const QString &n : nombres) {
        // Names are compared exactly and without trimming: a name other than these two, or one
        // with a space around the "+", adds nothing, not even a line break. The order of the names
        // decides the order of the texts.
        if (n == QLatin1String("Descripcion")) texto += Descripcion + kCRLF;
        else if (n == QLatin1String("DescripcionAmpliada")) texto += extendida + kCRLF;
    }
    // Each piece was added with its own line break, so the end of the text has to be trimmed.
    return QuitarCRLFFinal(texto);
}

} // namespace

// Builds the table definition as text, one "/C/" line per column and one "/I/" line for the
// primary index.
QString TfPEDILCNF::ScriptLTemporal()
{
    // GenerarLineasPedido writes these columns by name through Escribir, which swallows
    // exceptions, so a name changed on one side only can lose its values without a message.
    static const char *const columnas[] = {
        "NumeroRegistro/ftInteger/0/*", "Linea/ftSmallint/0/*", "LineaMemo/ftSmallint/0/*", "CodigoArticulo/ftString/30",
        "Descripcion/ftMemo/10", "DescripcionAmpliada/ftMemo/10", "Cantidad/ftFloat/0", "Precio/ftFloat/0",
        "Dto1/ftFloat/0", "Dto2/ftFloat/0", "Dto3/ftFloat/0", "Importe/ftFloat/0", "SuLineaPedido/ftString/20",
        "FechaEntrega/ftDateTime/0", "PorcentajeIVA/ftFloat/0", "PorcentajeRgo/ftFloat/0", "Estado/ftString/10",
        "NumeroOrden/ftInteger/0", "Version/ftString/20", "LineaRegistro/ftSmallint/0", "PrecioNeto/ftFloat/0",
        "CodigoAlternativo/ftString/30", "CodigoAlternativo2/ftString/30", "VersionAlternativa/ftString/20",
        "CodigoEnvaseInterno/ftString/30", "CantidadPendienteEnviar/ftFloat/0"};
    QString script = QStringLiteral("Tabla Temporal 2") + kCRLF;
    int n = 1;
    // The position in the array becomes the column number: the fourth entry gives
    // "/C/4/CodigoArticulo/ftString/30/".
    for (const char *c : columnas) script += QStringLiteral("/C/%1/").arg(n++) + QString::fromLatin1(c) + u'/' + kCRLF;
    return script + QStringLiteral("/I/1/<Primary>/NumeroRegistro;Linea;LineaMemo") + kCRLF;
}

// Appends the order's lines to the engine's table without emptying it first, so rows of several
// orders can stand together, told apart by NumeroRegistro. A second call for the same order would
// repeat the primary keys, since the numbering starts again at 1.
void TfPEDILCNF::GenerarLineasPedido(TfGENELIMP &Motor, int NumeroRegistro, int CodigoCliente)
{
    // 1.
    auto lineas = std::make_unique<TKRMQuery>(nullptr);
    lineas->SetSQLText(SentenciaLineas(NumeroRegistro));
    // A query that cannot be opened ends the method with no rows added, and the caller gets no
    // result to tell it from an order without lines.
    if (!TModuloDatos::EjecutarQuery(lineas.get(), QStringLiteral("Open,Silencio"))) return;
    const bool valorado = ListarConfirmacionesValoradas->isChecked();
    const QString configuracion = MDPedidos && MDPedidos->Parametros && MDPedidos->Parametros->Active()
                                      ? TextoCampoSiExiste(MDPedidos->Parametros, QStringLiteral("CfgDescripcionPedido"))
                                      : QString();
    TKRMTable *l = Motor.LTemporal;
    int contador = 1;
    // 2.
    for (lineas->First(); !lineas->Eof(); lineas->Next()) {
        const auto campo = [&](const char *c) { return lineas->FieldByName(QString::fromLatin1(c)); };
        // The stored number is kept apart from contador: lines stored as 10, 20 and 30 are listed
        // as 1, 2 and 3, while the pending-quantity look-up and LineaRegistro still need 10, 20
        // and 30.
        const int linea = campo("Linea")->AsInteger();
        const QString articulo = campo("CodigoArticulo")->AsString();
        l->Append();
        Escribir(l, QStringLiteral("NumeroRegistro"), Variant(NumeroRegistro));
        Escribir(l, QStringLiteral("Linea"), Variant(contador));
        Escribir(l, QStringLiteral("LineaMemo"), Variant(0));
        Escribir(l, QStringLiteral("CodigoArticulo"), Variant(articulo));
        Escribir(l, QStringLiteral("Descripcion"),
                 Variant(DescripcionLinea(configuracion, campo("Descripcion")->AsString(), campo("DescripcionAmpliada")->AsString())));
        Copiar(l, lineas.get(), {"DescripcionAmpliada", "Cantidad"});
        // Without the warehouse module the column is left unwritten rather than set to 0.
        if (MDAlmacen)
            Escribir(l, QStringLiteral("CantidadPendienteEnviar"), Variant(MDAlmacen->CantidadPteEnviarPedido(NumeroRegistro, linea)));
        Copiar(l, lineas.get(), {"FechaEntrega", "Estado", "NumeroOrden", "Version", "SuLineaPedido"});
        // 3. The customer's codes of an article that exists.
        const QString quoted = Entrecomillar(articulo);
        // For a line with no article, or one not found in ARTICULO, the four columns written in
        // this block stay unset, CodigoAlternativo2 included.
        if (ModuloDatos && !articulo.isEmpty() && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("ARTICULO"), articulo, QString())) {
            QString alternativo, version;
            if (MDAlmacen) {
                // A failing look-up of the customer's agreement must not stop the listing; the
                // article's own data then fills in below.
                try {
                    const Variant v = MDAlmacen->MirarEspecificacionCliente(CodigoCliente, articulo,
                                                                            QStringLiteral("CodigoAlternativo;VersionAlternativa"));
                    // An answer that is not an array is ignored, and the counts are checked
                    // because it may hold fewer than the two values asked for.
                    if (v.isArray()) {
                        if (v.count() > 0) alternativo = v[0].toString();
                        if (v.count() > 1) version = v[1].toString();
                    }
                } catch (const std::exception &) {
                }
            }
            // Code and version fall back separately: an agreement that gives a code but no version
            // keeps its code and takes the version from ARTICULO.
            if (alternativo.isEmpty())
                alternativo = Consultar(QStringLiteral("SELECT CodigoAlternativo FROM ARTICULO WHERE Codigo = ") + quoted);
            if (version.isEmpty()) version = Consultar(QStringLiteral("SELECT Version FROM ARTICULO WHERE Codigo = ") + quoted);
            EscribirTexto(l, QStringLiteral("CodigoAlternativo"), alternativo);
            // Unlike CodigoAlternativo, this column gets a value in each case: article "A1"
            // without an alternative code leaves the former unset and writes "A1" here.
            Escribir(l, QStringLiteral("CodigoAlternativo2"), Variant(alternativo.isEmpty() ? articulo : alternativo));
            EscribirTexto(l, QStringLiteral("VersionAlternativa"), version);
            EscribirTexto(l, QStringLiteral("CodigoEnvaseInterno"),
                          Consultar(QStringLiteral("SELECT CodigoEnvaseInterno FROM ARTICULO WHERE Codigo = ") + quoted));
        }
        Escribir(l, QStringLiteral("LineaRegistro"), Variant(linea));
        // Prices, discounts and tax rates are left unset when the confirmation is not valued.
        if (valorado) {
            Copiar(l, lineas.get(), {"Precio", "Dto1", "Dto2", "Dto3", "Importe", "PorcentajeIVA", "PorcentajeRgo"});
            const double cantidad = campo("Cantidad")->AsFloat();
            // The net price is derived from the line's amount: 90 for 10 units gives 9. A quantity
            // of 0 leaves it unset and avoids the division.
            if (cantidad != 0) Escribir(l, QStringLiteral("PrecioNeto"), Variant(campo("Importe")->AsFloat() / cantidad));
        }
        l->Post();
        ++contador;
    }
}
