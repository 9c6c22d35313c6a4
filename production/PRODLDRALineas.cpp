// TfPRODLDRA: the engine's LTemporal for one auxiliary route, its lines numbered from 1: each
// operation followed by its alternative operations and a blank line, one more blank line,
// then the materials header and one line per component. Times and unit prices are those of
// the offer line's quantity Q.
#include "production/PRODLDRA.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/CheckBox.h"
#include "production/PRODLDOFInterno.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include <memory>

using documentos_of::Numero;
using documentos_of::Texto;
using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;

namespace {

// A quotient that is not finite counts as 0.
double S(double x)
{
    // A floating-point division by zero gives an infinity or NaN rather than an exception, so the
    // quotient can be checked after it has been calculated.
    return SustituirValorNoFinito(x, 0);
}

// Leaves the new row open with its five key fields filled; the caller adds its own columns and
// must call Post.
void IniciarLinea(TKRMTable *l, const QString &Documento, const QString &Articulo, const QString &Ruta, int &Linea)
{
    l->Append();
    EscribirColumna(l, QStringLiteral("NumeroDocumento"), Variant(Documento));
    EscribirColumna(l, QStringLiteral("CodigoArticulo"), Variant(Articulo));
    EscribirColumna(l, QStringLiteral("CodigoRuta"), Variant(Ruta));
    // The number is written first and increased afterwards in the caller's variable, so
    // consecutive calls give consecutive lines without repeating a key.
    EscribirColumna(l, QStringLiteral("Linea"), Variant(Linea++));
    EscribirColumna(l, QStringLiteral("LineaMemo"), Variant(0));
}

// Starts with a space and WHERE, so it goes directly after the table name, and a caller can add
// further AND conditions, as the query for the alternatives does.
QString Condicion(const QString &Documento, const QString &Articulo, const QString &Ruta)
{
    return QStringLiteral(" WHERE NumeroDocumento = ") + almacen::Literal(Documento) + QStringLiteral(" AND CodigoArticulo = ")
        + almacen::Literal(Articulo) + QStringLiteral(" AND CodigoRuta = ") + almacen::Literal(Ruta);
}

// The offer line's quantity of a document "offer/line"; 0 without that line.
double CantidadLinea(const QString &Documento)
{
    int oferta = 0, linea = 0;
    if (!produccion::EnteroDe(Documento.section(u'/', 0, 0), oferta) || !produccion::EnteroDe(Documento.section(u'/', 1, 1), linea))
        return 0;
    return produccion::NumeroDe(
        produccion::PrimerDato(QStringLiteral("SELECT Cantidad FROM LOFERTA WHERE NumeroOferta = %1 AND Linea = %2").arg(oferta).arg(linea),
                               QStringLiteral("Open,Silencio")));
}

} // namespace

void TfPRODLDRA::InsertarLineaEnBlanco(TfGENELIMP &Motor, const QString &Documento, const QString &Articulo, const QString &Ruta,
                                       int &Linea)
{
    // The row holds only its key, which is enough to print as an empty line, and it uses up a line
    // number like any other.
    IniciarLinea(Motor.LTemporal, Documento, Articulo, Ruta, Linea);
    Motor.LTemporal->Post();
}

void TfPRODLDRA::GenerarLineasRuta(TfGENELIMP &Motor, const QString &Documento, const QString &Articulo, const QString &Ruta)
{
    // One counter runs through the whole route, passed by reference to each helper. With two
    // operations, the first having one alternative, the numbers are: 1 operation, 2 alternative, 3
    // blank, 4 operation, 5 blank, 6 blank, 7 materials heading, 8 first component.
    int linea = 1;
    auto operaciones = produccion::Consulta(QStringLiteral("SELECT * FROM OPERAUX") + Condicion(Documento, Articulo, Ruta));
    for (; operaciones && !operaciones->Eof(); operaciones->Next()) {
        const double q = CantidadLinea(Documento);
        GenerarLineaOperacion(Motor, operaciones.get(), Documento, Articulo, Ruta, QString(), q, linea);
        // Converted to an integer so that the text has no decimals. It serves both as the SQL
        // condition and as NumeroPrincipal, and it is never empty, which is how
        // GenerarLineaOperacion recognises an alternative.
        const QString numero = QString::number(qint64(Numero(operaciones.get(), "NumeroOperacion")));
        auto alternativas = produccion::Consulta(QStringLiteral("SELECT * FROM OPALTAUX") + Condicion(Documento, Articulo, Ruta)
                                                 + QStringLiteral(" AND NumeroOperacion = ") + numero);
        for (; alternativas && !alternativas->Eof(); alternativas->Next())
            GenerarLineaOperacion(Motor, alternativas.get(), Documento, Articulo, Ruta, numero, q, linea);
        InsertarLineaEnBlanco(Motor, Documento, Articulo, Ruta, linea);
    }
    InsertarLineaEnBlanco(Motor, Documento, Articulo, Ruta, linea);
    GenerarLineasComponentes(Motor, Documento, Articulo, Ruta, linea);
}

void TfPRODLDRA::GenerarLineaOperacion(TfGENELIMP &Motor, TDataSet *Operacion, const QString &Documento, const QString &Articulo,
                                       const QString &Ruta, const QString &NumeroPrincipal, double Q, int &Linea)
{
    // NumeroPrincipal: the number of the main operation of an alternative one; empty for the
    // operation itself.
    const bool alternativa = !NumeroPrincipal.isEmpty();
    TKRMTable *l = Motor.LTemporal;
    const QString numero = QString::number(qint64(Numero(Operacion, "NumeroOperacion")));
    const QString proceso = Texto(Operacion, "CodigoProceso");
    const QString tipo = Texto(Operacion, "TipoOperacion");
    // Any type other than exactly "Interna" is treated as external, both for the name that is
    // looked up and for the prices.
    const bool interna = tipo == QLatin1String("Interna");
    // With "P/Hora" the stored execution figure is pieces per hour; with any other unit it is
    // taken as time per piece.
    const bool porHora = Texto(Operacion, "UnidadTiempo") == QLatin1String("P/Hora");
    const double preparacion = Numero(Operacion, "TiempoPreparacionPrev");
    const double ejecucion = Numero(Operacion, "TiempoEjecucionPrev");
    const double precio = Numero(Operacion, "Precio");

    IniciarLinea(l, Documento, Articulo, Ruta, Linea);
    EscribirColumna(l, QStringLiteral("NumeroOperacion"), Variant(alternativa ? QStringLiteral("Alt") : numero));
    // An alternative shows "Alt" as its number but carries the main operation's number here: for
    // operation 10 both lines hold "*10*". The column's 8 characters take a number of six digits
    // plus the two asterisks.
    EscribirColumna(l, QStringLiteral("NumeroOperacionBar"), Variant(u'*' + (alternativa ? NumeroPrincipal : numero) + u'*'));
    EscribirTexto(l, QStringLiteral("CodigoOperacion"), Texto(Operacion, "CodigoOperacion"));
    EscribirTexto(l, QStringLiteral("CodigoProceso"), proceso);
    EscribirTexto(l, QStringLiteral("TipoOperacion"), tipo);
    EscribirTexto(l, QStringLiteral("UnidadTiempo"), Texto(Operacion, "UnidadTiempo"));
    EscribirColumna(l, QStringLiteral("PorcentajeDefectuosas"), Variant(Numero(Operacion, "PorcentajeDefectuosas")));
    const QString gamas = Texto(Operacion, "CodigoGama");
    EscribirTexto(l, QStringLiteral("CodigoGama"), gamas);
    EscribirTexto(l, QStringLiteral("ModalidadGama"), produccion::ModalidadesGama(gamas));
    EscribirTexto(l, QStringLiteral("CodigoUtillaje"), Texto(Operacion, "CodigoUtillaje"));
    EscribirTexto(l, QStringLiteral("OperacionCronometrada"), Texto(Operacion, "OperacionCronometrada"));
    EscribirColumna(l, QStringLiteral("CodigoOperario"), Variant(qint64(Numero(Operacion, "CodigoOperario"))));
    EscribirColumna(l, QStringLiteral("TiempoPreparacionPrev"), Variant(preparacion));

    // The process centre of an internal operation, the supplier of any other.
    const QString texto = Texto(Operacion, "Descripcion") + kCRLF + Texto(Operacion, "DescripcionAmpliada");
    if (!ListarDescripcionProceso->isChecked()) {
        EscribirTexto(l, QStringLiteral("Descripcion"), texto);
    } else {
        // CodigoProceso is read in two ways: as a text code in PROCESO for an internal operation,
        // and as a supplier number in PROVEEDR for the others. A code that is not a number starts
        // no supplier query.
        std::unique_ptr<TKRMQuery> p;
        if (interna)
            p = produccion::Consulta(QStringLiteral("SELECT Descripcion FROM PROCESO WHERE Codigo = ") + almacen::Literal(proceso),
                                     QStringLiteral("Open,Silencio"));
        else if (int proveedor = 0; produccion::EnteroDe(proceso, proveedor))
            p = produccion::Consulta(QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = ") + QString::number(proveedor),
                                     QStringLiteral("Open,Silencio"));
        // The name found becomes the first line of the description, with the operation's own text
        // below it.
        if (p && !p->Eof()) EscribirTexto(l, QStringLiteral("Descripcion"), Texto(p.get(), interna ? "Descripcion" : "Nombre") + kCRLF + texto);
    }

    // Time per piece in both cases: 20 pieces per hour become 0.05, and a time per piece is kept
    // as it is. A rate of 0 gives 0 through S.
    const double listada = porHora ? S(1.0 / ejecucion) : ejecucion;
    EscribirColumna(l, QStringLiteral("TiempoEjecucionPrev"), Variant(listada));
    // An alternative shows its time per piece but no price, hourly production, total time or unit
    // price; those columns stay unwritten on its line.
    if (!alternativa) {
        EscribirColumna(l, QStringLiteral("Precio"), Variant(precio));
        // The inverse of the time above: 20 pieces per hour are kept, and a time of 0.05 gives 20.
        EscribirColumna(l, QStringLiteral("ProduccionHoraPrev"), Variant(porHora ? ejecucion : S(1.0 / ejecucion)));
        // Preparation counts once and execution once per piece: 0.5 of preparation and 0.05 per
        // piece for 100 pieces make 5.5.
        const double total = preparacion + listada * Q;
        EscribirColumna(l, QStringLiteral("TiempoTotal"), Variant(total));
        // For an internal operation the price applies to time, so the cost of the total is shared
        // among the pieces: 5.5 at a price of 40 for 100 pieces gives 2.2 each. With Q at 0, S
        // turns the quotient into 0. An external price is already per piece.
        EscribirColumna(l, QStringLiteral("PrecioUnitario"), Variant(interna ? total * S(precio / Q) : precio));
    }

    if (ListadoValorado->isChecked()) {
        if (!interna) {
            // The value of an external operation is its own price, rounded as an amount.
            EscribirColumna(l, QStringLiteral("Valoracion"), Variant(RedondearImporte(precio)));
        } else if (!almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM PROCESO WHERE Codigo = ") + almacen::Literal(proceso)).isEmpty()) {
            // The process rate multiplies preparation plus the time of one piece, and Q plays no
            // part: with a rate of 30, 0.5 of preparation and 0.05 per piece, the value is 16.5. A
            // process not found in PROCESO leaves Valoracion unwritten.
            const double tarifa = almacen::PrimerNumero(QStringLiteral("SELECT TarifaCTS FROM PROCESO WHERE Codigo = ") + almacen::Literal(proceso));
            const double tiempo = porHora ? preparacion + S(1.0 / ejecucion) : preparacion + ejecucion;
            EscribirColumna(l, QStringLiteral("Valoracion"), Variant(RedondearImporte(tiempo * tarifa)));
        }
    }
    l->Post();
}

void TfPRODLDRA::GenerarLineasComponentes(TfGENELIMP &Motor, const QString &Documento, const QString &Articulo, const QString &Ruta,
                                          int &Linea)
{
    TKRMTable *l = Motor.LTemporal;
    auto componentes = produccion::Consulta(QStringLiteral("SELECT * FROM COMPOAUX") + Condicion(Documento, Articulo, Ruta));
    // The heading is written before the loop, so it also appears on a route without components.
    // Its "N.Op. - Cantidad" is the title for the two figures that each component packs into
    // Observaciones.
    IniciarLinea(l, Documento, Articulo, Ruta, Linea);
    EscribirColumna(l, QStringLiteral("Descripcion"), Variant(QStringLiteral("M A T E R I A L E S")));
    EscribirColumna(l, QStringLiteral("Observaciones"), Variant(QStringLiteral("N.Op. - Cantidad")));
    l->Post();
    for (; componentes && !componentes->Eof(); componentes->Next()) {
        const QString componente = Texto(componentes.get(), "CodigoComponente");
        const QString rutaComponente = Texto(componentes.get(), "CodigoRutaComponente");
        const qint64 operacion = qint64(Numero(componentes.get(), "NumeroOperacion"));
        // Joins code, component route and article description with two spaces between them,
        // leaving out whatever is missing; a component without a route or an article record shows
        // just its code.
        QString descripcion = componente;
        if (!rutaComponente.isEmpty()) descripcion += QStringLiteral("  ") + rutaComponente;
        const auto art = produccion::Consulta(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + almacen::Literal(componente),
                                              QStringLiteral("Open,Silencio"));
        if (art && !art->Eof()) descripcion += QStringLiteral("  ") + Texto(art.get(), "Descripcion");
        IniciarLinea(l, Documento, Articulo, Ruta, Linea);
        EscribirColumna(l, QStringLiteral("Descripcion"), Variant(descripcion));
        EscribirColumna(l, QStringLiteral("Cantidad"), Variant(Numero(componentes.get(), "Cantidad")));
        EscribirColumna(l, QStringLiteral("NumeroOperacionDescuento"), Variant(operacion));
        EscribirTexto(l, QStringLiteral("DescuentoManual"), Texto(componentes.get(), "DescuentoManual"));
        if (ListadoValorado->isChecked()) {
            const double importe = Numero(componentes.get(), "Importe");
            EscribirColumna(l, QStringLiteral("Precio"), Variant(Numero(componentes.get(), "Precio")));
            // The stored amount fills the three columns unchanged; it is not multiplied by the
            // offer line's quantity.
            for (const char *c : {"Importe", "Valoracion", "PrecioUnitario"}) EscribirColumna(l, QString::fromLatin1(c), Variant(importe));
        }
        // Fixed widths keep the figures aligned under the heading: 4 characters for the operation,
        // 4 spaces and 8 for the quantity, both aligned to the right. Operation 10 is preceded by
        // two spaces, and longer values are cut to their width.
        EscribirColumna(l, QStringLiteral("Observaciones"),
                        Variant(QString::number(operacion).left(4).rightJustified(4) + QStringLiteral("    ")
                                + Texto(componentes.get(), "Cantidad").left(8).rightJustified(8)));
        l->Post();
    }
}
