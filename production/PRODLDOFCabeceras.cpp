// TfPRODLDOF: the engine's Temporal, one header row per order of the range, or per order and
// component when separating by components. Look-ups that find nothing leave their columns
// null; a value that does not fit its column is left out on its own.
#include "production/PRODLDOF.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/CheckBox.h"
#include "production/PRODLDOFInterno.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QCoreApplication>
#include <QRadioButton>

#include <cmath>
#include <memory>
#include <QLineEdit>

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;

namespace {

// Joins the title, the column definitions in the given order and the index definition into one
// script, with a line break after each piece. The pieces are read as Latin-1, so the texts passed
// in have to stay within that character set.
QString Columnas(const char *Titulo, std::initializer_list<const char *> Definiciones, const char *Indice)
{
    QString script = QString::fromLatin1(Titulo) + kCRLF;
    for (const char *c : Definiciones) script += QString::fromLatin1(c) + kCRLF;
    return script + QString::fromLatin1(Indice) + kCRLF;
}

} // namespace

namespace documentos_of {

// Uses FindField rather than FieldByName, so a column that the result set does not have reads as
// an empty string, just like an empty one. Callers therefore cannot tell a misspelt column name
// from missing data.
QString Texto(TDataSet *Tabla, const char *Columna)
{
    const TField *f = Tabla->FindField(QString::fromLatin1(Columna));
    return f ? f->AsString() : QString();
}

// Same lookup as Texto, with 0 for an absent column. Callers that divide by the result have to
// test for 0 first, as the operation lines do with their times.
double Numero(TDataSet *Tabla, const char *Columna)
{
    const TField *f = Tabla->FindField(QString::fromLatin1(Columna));
    return f ? produccion::NumeroDe(f->Value()) : 0;
}

} // namespace documentos_of

using documentos_of::Texto;

// Describes the header table. The two columns whose definition carries an asterisk are the ones
// named in the primary index, so an order can appear several times only with different components.
// The names must match those GenerarCabecera and GenerarTemporalPorComponentes write to, and the
// sizes limit what fits: a customer name, for example, has 40 characters.
QString TfPRODLDOF::ScriptTemporal()
{
    return Columnas("Tabla Temporal",
                    {"/C/1/NumeroOrden/ftInteger/0/*/", "/C/2/CodigoComponente/ftString/30/*", "/C/3/NumeroCopias/ftSmallint/0/",
                     "/C/4/DescripcionOrden/ftString/40/", "/C/5/CodigoArticulo/ftString/30/",
                     "/C/6/CodigoAlternativo/ftString/30/", "/C/7/DescripcionArticulo/ftString/40/",
                     "/C/8/DescripcionAmpliadaArt/ftMemo/10/", "/C/9/ObservacionesOrden/ftMemo/10/",
                     "/C/10/CodigoRuta/ftString/10/", "/C/11/Version/ftString/20/", "/C/12/NumeroLote/ftString/20/",
                     "/C/13/NumerosLoteReservados/ftMemo/10/", "/C/14/CodigoCliente/ftInteger/0/",
                     "/C/15/NombreCliente/ftString/40/", "/C/16/Fecha/ftDateTime/0/", "/C/17/FechaEntrega/ftDateTime/0/",
                     "/C/18/Cantidad/ftFloat/0/", "/C/19/NumeroPedido/ftString/40/", "/C/20/TipoOrden/ftString/20/",
                     "/C/21/NumeroPedido1/ftString/8/", "/C/22/LineaPedido1/ftString/4/", "/C/23/NumeroOperacion/ftSmallint/0/",
                     "/C/24/CodigoEnvase/ftString/30/", "/C/25/DescripcionEnvase/ftString/40/",
                     "/C/26/RealizadoPor/ftSmallint/0/", "/C/27/NombreRealizadoPor/ftString/40/",
                     "/C/28/AprobadoPor/ftSmallint/0/", "/C/29/NombreAprobadoPor/ftString/40/",
                     "/C/30/StockArticulo/ftFloat/0/", "/C/31/OrdenPrincipal/ftInteger/0/", "/C/32/SemanaEntrega/ftInteger/0/",
                     "/C/33/Ejercicio/ftInteger/0/", "/C/34/MasaNeta/ftFloat/0/", "/C/35/CantidadPorEnvaseInterno/ftFloat/0/",
                     "/C/36/CantidadUltimaEntrada/ftFloat/0/"},
                    "/I/1/<Primary>/NumeroOrden;CodigoComponente");
}

// Fills both temporary tables order by order: the header is built and posted first, then
// GenerarLineasOrden adds the lines of that order. The component code is cleared beforehand
// because the line methods write it into the key of their rows, which has to match the empty
// component GenerarCabecera puts in the header. An order without operations still gets its header.
void TfPRODLDOF::GenerarTemporal(TfGENELIMP &Motor)
{
    Motor.Temporal->EmptyTable();
    Motor.LTemporal->EmptyTable();
    CodigoComponente.clear();
    // The limits go through toLongLong, which gives 0 for an empty or non-numeric box. An empty
    // upper limit therefore means "up to 0" and not "no limit".
    auto ordenes = produccion::Consulta(QStringLiteral("SELECT * FROM ORDEN WHERE Numero >= ")
                                            + QString::number(DesdeOrden->text().trimmed().toLongLong())
                                            + QStringLiteral(" AND Numero <= ")
                                            + QString::number(HastaOrden->text().trimmed().toLongLong())
                                            + QStringLiteral(" ORDER BY Numero"),
                                        QStringLiteral("Open,Silencio"));
    if (!ordenes) return;
    // Reset before the loop, so that a cancellation left over from an earlier run does not stop
    // this one at its first order.
    ListadoCancelado = false;
    for (; !ordenes->Eof(); ordenes->Next()) {
        // Lets pending interface events run between orders, which gives ListadoCancelado a chance
        // to change during the loop. The test comes before the header is started, so a cancelled
        // run keeps complete orders and no half-written row.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        GenerarCabecera(Motor, ordenes.get());
        Motor.Temporal->Post();
        GenerarLineasOrden(Motor, ordenes->FieldByName(QStringLiteral("Numero"))->AsInteger());
    }
}

// Walks the operations instead of the orders, since that is where the component codes are, and
// writes one header for each pair of order and component. Unlike GenerarTemporal, a pair shows up
// only if it has an operation inside the sequence range. Each header is followed by the lines of
// its own component, which GenerarLineasOrden selects through the CodigoComponente member.
void TfPRODLDOF::GenerarTemporalPorComponentes(TfGENELIMP &Motor)
{
    Motor.Temporal->EmptyTable();
    Motor.LTemporal->EmptyTable();
    auto operaciones = produccion::Consulta(
        QStringLiteral("SELECT * FROM OORDEN WHERE NumeroOrden >= ") + QString::number(DesdeOrden->text().trimmed().toLongLong())
            + QStringLiteral(" AND NumeroOrden <= ") + QString::number(HastaOrden->text().trimmed().toLongLong())
            + QStringLiteral(" AND NumeroSecuencia >= ") + QString::number(DesdeSecuencia->text().trimmed().toLongLong())
            + QStringLiteral(" AND NumeroSecuencia <= ") + QString::number(HastaSecuencia->text().trimmed().toLongLong())
            + QStringLiteral(" ORDER BY NumeroOrden, CodigoComponente, NumeroOperacion"),
        QStringLiteral("Open,Silencio"));
    if (!operaciones) return;
    ListadoCancelado = false;
    int ordenAnterior = -1;
    QString componenteAnterior;
    for (; !operaciones->Eof(); operaciones->Next()) {
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        const int orden = operaciones->FieldByName(QStringLiteral("NumeroOrden"))->AsInteger();
        const QString componente = Texto(operaciones.get(), "CodigoComponente");
        // Rows arrive sorted by order and component, so comparing with the previous pair is enough
        // to skip repeats. Operations 7/A, 7/A, 7/B give two headers, 7/A and 7/B. Without that
        // sort a pair could come back later and repeat the primary key of the header table.
        if (orden == ordenAnterior && componente == componenteAnterior) continue;
        ordenAnterior = orden;
        componenteAnterior = componente;
        auto cabecera = produccion::Consulta(QStringLiteral("SELECT * FROM ORDEN WHERE Numero = ") + QString::number(orden),
                                             QStringLiteral("Open,Silencio"));
        // Operations whose order cannot be read are passed over. The pair was already remembered
        // above, so its remaining operations do not repeat the query.
        if (!cabecera || cabecera->Eof()) continue;
        // Has to be set before GenerarLineasOrden runs: it is both the filter for the operations
        // and the component part of the key in the line rows, tying them to this header.
        CodigoComponente = componente;
        GenerarCabecera(Motor, cabecera.get());
        TKRMTable *cab = Motor.Temporal;
        // Replaces the empty component written by GenerarCabecera. This, the stock and the
        // reserved lots are added while the row is still open, which is why GenerarCabecera leaves
        // the posting to its caller.
        EscribirTexto(cab, QStringLiteral("CodigoComponente"), componente);
        if (MDAlmacen)
            EscribirColumna(cab, QStringLiteral("StockArticulo"), Variant(MDAlmacen->StockArticulo(Texto(cabecera.get(), "CodigoArticulo"))));
        EscribirTexto(cab, QStringLiteral("NumerosLoteReservados"), Texto(cabecera.get(), "NumerosLoteReservados"));
        cab->Post();
        GenerarLineasOrden(Motor, orden);
    }
    // Reached after a cancellation too, so the last component does not linger in the member for
    // later use.
    CodigoComponente.clear();
}

// Appends a header row and fills it from the current row of Orden plus look-ups of article,
// container, customer, responsibility and last entry. The row is left unposted: the caller may add
// columns and must call Post before starting another. Orden is only read and never moved.
void TfPRODLDOF::GenerarCabecera(TfGENELIMP &Motor, TDataSet *Orden)
{
    TKRMTable *cab = Motor.Temporal;
    const int numero = Orden->FieldByName(QStringLiteral("Numero"))->AsInteger();
    const QString articulo = Texto(Orden, "CodigoArticulo");
    const double cantidad = produccion::NumeroDe(Orden->FieldByName(QStringLiteral("Cantidad"))->Value());
    cab->Append();
    EscribirColumna(cab, QStringLiteral("NumeroOrden"), Variant(numero));
    EscribirColumna(cab, QStringLiteral("CodigoComponente"), Variant(QString()));
    // One copy by default; the label calculation below overrides it when it applies.
    EscribirColumna(cab, QStringLiteral("NumeroCopias"), Variant(1));
    EscribirTexto(cab, QStringLiteral("DescripcionOrden"), Texto(Orden, "Descripcion"));
    EscribirTexto(cab, QStringLiteral("ObservacionesOrden"), Texto(Orden, "Observaciones"));
    EscribirTexto(cab, QStringLiteral("CodigoArticulo"), articulo);
    // Everything inside this block depends on the article being found. If it is not, the net mass,
    // pack quantity, descriptions and container stay null and the copies remain at 1.
    if (auto art = produccion::Consulta(QStringLiteral("SELECT * FROM ARTICULO WHERE Codigo = ") + almacen::Literal(articulo),
                                        QStringLiteral("Open,Silencio"));
        art && !art->Eof()) {
        const double porEnvase = produccion::NumeroCampo(art.get(), "CantidadPorEnvaseInterno");
        EscribirColumna(cab, QStringLiteral("MasaNeta"), Variant(produccion::NumeroCampo(art.get(), "MasaNeta")));
        EscribirColumna(cab, QStringLiteral("CantidadPorEnvaseInterno"), Variant(porEnvase));
        EscribirTexto(cab, QStringLiteral("DescripcionArticulo"), Texto(art.get(), "Descripcion"));
        EscribirTexto(cab, QStringLiteral("DescripcionAmpliadaArt"), Texto(art.get(), "DescripcionAmpliada"));
        const QString envase = Texto(art.get(), "CodigoEnvase");
        EscribirTexto(cab, QStringLiteral("CodigoEnvase"), envase);
        EscribirTexto(cab, QStringLiteral("DescripcionEnvase"),
                      almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ENVASE WHERE Codigo = ") + almacen::Literal(envase)));
        // Labels: one per inner pack, and one more for the rest.
        if (ImpresoEtiquetaAdjuntaOF->isChecked() && porEnvase > 0 && cantidad != porEnvase)
            EscribirColumna(cab, QStringLiteral("NumeroCopias"), Variant(int(std::trunc(cantidad / porEnvase)) + 1));
    }
    EscribirTexto(cab, QStringLiteral("CodigoRuta"), Texto(Orden, "CodigoRuta"));
    EscribirTexto(cab, QStringLiteral("Version"), Texto(Orden, "Version"));
    EscribirTexto(cab, QStringLiteral("NumeroLote"), Texto(Orden, "NumeroLote"));
    const int cliente = Orden->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    EscribirColumna(cab, QStringLiteral("CodigoCliente"), Variant(cliente));
    EscribirTexto(cab, QStringLiteral("NombreCliente"),
                  almacen::PrimerValor(QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = ") + QString::number(cliente)));
    EscribirColumna(cab, QStringLiteral("Cantidad"), Variant(cantidad));
    EscribirColumna(cab, QStringLiteral("Fecha"), Orden->FieldByName(QStringLiteral("Fecha"))->Value());
    const Variant entrega = Orden->FieldByName(QStringLiteral("FechaEntrega"))->Value();
    EscribirColumna(cab, QStringLiteral("FechaEntrega"), entrega);
    // Without a delivery date there is no week to work out, so both columns stay null.
    if (!entrega.isNullOrEmpty() && fGENEINIC) {
        // The ISO week and the week-numbering year it belongs to: 30/12/2025 is week 1 of 2026.
        int ejercicio = 0;
        int semana = 0;
        fGENEINIC->EjercicioYSemana(entrega.toDateTime(), ejercicio, semana);
        EscribirColumna(cab, QStringLiteral("SemanaEntrega"), Variant(semana));
        EscribirColumna(cab, QStringLiteral("Ejercicio"), Variant(ejercicio));
    }
    const QString pedido = Texto(Orden, "NumeroPedido");
    EscribirTexto(cab, QStringLiteral("NumeroPedido"), pedido);
    EscribirTexto(cab, QStringLiteral("TipoOrden"), Texto(Orden, "TipoOrden"));
    EscribirColumna(cab, QStringLiteral("OrdenPrincipal"), Variant(Orden->FieldByName(QStringLiteral("OrdenPrincipal"))->AsInteger()));
    // The order reference is split at the slash and the line part is cut at the first comma:
    // "1234/5,2" gives "1234" here and "5" in LineaPedido1. A reference without a slash goes whole
    // into this column and leaves the line part empty.
    EscribirTexto(cab, QStringLiteral("NumeroPedido1"), pedido.section(u'/', 0, 0));
    EscribirTexto(cab, QStringLiteral("LineaPedido1"), pedido.section(u'/', 1, 1).section(u',', 0, 0));
    if (ModuloDatos) {
        // The responsibility data is optional: an exception here is dropped so that the header is
        // still produced, just without these columns.
        try {
            const Variant r = ModuloDatos->MirarRegistroResponsabilidad(
                QStringLiteral("ORDEN"), QString::number(numero) + u'|',
                QStringLiteral("RealizadoPor;AprobadoPor;NombreRealizadoPor;NombreAprobadoPor"));
            if (r.isArray()) {
                // Same order as the field list requested above, because values are matched to
                // columns by position. Changing one list means changing the other. The loop also
                // stops at the size of the array received.
                const char *columnas[] = {"RealizadoPor", "AprobadoPor", "NombreRealizadoPor", "NombreAprobadoPor"};
                for (int i = 0; i < 4 && i < r.count(); ++i)
                    if (!r[i].isNullOrEmpty()) EscribirColumna(cab, QString::fromLatin1(columnas[i]), r[i]);
            }
        } catch (const std::exception &) {
        }
    }
    if (MDAlmacen) {
        // As with the responsibility data, a failed look-up leaves the alternative code null and
        // the listing goes on.
        try {
            const Variant e = MDAlmacen->MirarEspecificacionCliente(cliente, articulo, QStringLiteral("CodigoAlternativo"));
            if (e.isArray() && e.count() > 0 && !e[0].isNullOrEmpty()) EscribirTexto(cab, QStringLiteral("CodigoAlternativo"), e[0].toString());
        } catch (const std::exception &) {
        }
    }
    // Sorting by date and time in descending order makes TOP 1 the most recent movement of this
    // type for the order, so the column shows that one quantity and not a total.
    EscribirColumna(cab, QStringLiteral("CantidadUltimaEntrada"),
                    Variant(produccion::NumeroDe(produccion::PrimerDato(
                        QStringLiteral("SELECT TOP 1 Cantidad FROM MOVIMTO WHERE TipoMovimiento = ") + almacen::Literal(QStringLiteral("EOF"))
                            + QStringLiteral(" AND NumeroDocumento = ") + QString::number(numero)
                            + QStringLiteral(" ORDER BY Fecha DESC, Hora DESC"),
                        QStringLiteral("Open,Silencio")))));
}
