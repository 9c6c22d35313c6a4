// The header and line checks of the purchasing irregularity search: lines whose header is
// missing (the header rebuilt from the lines and the party) and headers without lines (deleted),
// for the six kinds of purchasing document.
//
// Document numbers and party codes read from the rows enter statements only as integers; a row
// that holds anything else is reported and left alone. The values of a rebuilt header are copied
// on the server from its lines, so they keep their types, and the party's columns copied into
// it leave out those the insert already names.
#include "purchasing/Ccombirr.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "offers/Opromodu.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "purchasing/CCommodu.h"

#include <QRegularExpression>

namespace compras {

// One kind of purchasing document as the checks see it.
struct DocumentoIrregularidades
{
    const char *Cabecera;      // header table
    const char *Lineas;        // line table
    // The same column name must exist in the header and in the lines, because the selections join
    // and compare both tables by it.
    const char *Numero;        // number column
    // Read from the lines and written to the header under the same name, whereas the party's own
    // table is searched by its Codigo column.
    const char *Parte;         // party column
    const char *TablaParte;    // PROVEEDR or OPERARIO
    // When null, the search for lines without header takes every line whatever the start date. It
    // is also the source of the header date when Valores is 0, so it cannot be null there.
    const char *FechaLineas;   // the lines' date column, filtered by the start date; none for receipts
    const char *OrdenSinCabecera; // ORDER BY of the lines-without-header selection
    // The header's values after number and party: the columns and what they are copied from.
    const char *ColumnasValores;
    // Must agree with ColumnasValores in number and order of expressions: 0 yields one value, 1
    // yields three (the date and two destinations) and 2 yields two (date and time). A mismatch
    // makes the server refuse the insert.
    int Valores;               // 0 dates from the lines, 1 material request, 2 moment of correction
    const char *Etiqueta;      // "Pedido N. " …
    const char *Busqueda;      // what is searched, without "Sin Cabecera" / "Sin Líneas"
    const char *TituloBase;
    const char *EncontradosCabecera, *NadaCabecera, *CorregidosCabecera;
    const char *EncontradosLineas, *NadaLineas, *CorregidosLineas;
    // Only changes how a failed deletion is worded, not what is deleted.
    bool EtiquetaEnEliminacion; // the deletion's reason names the label and the list
    // Selects the call made by RecalcularEstado after a header is rebuilt; with 0 nothing is
    // recomputed.
    int Estado;                 // 0 none, 1 request, 2 offer, 3 material request, 4 order
};

} // namespace compras

using compras::DocumentoIrregularidades;

namespace {

// These constants are filled by position, and most members are plain strings, so two swapped texts
// still compile and only show up as a wrong statement or message. Keep the order of the structure.
const DocumentoIrregularidades kSolicitudes{
    "SOLICTD", "LSOLICTD", "NumeroSolicitud", "CodigoProveedor", "PROVEEDR", "FechaSolicitud", "  ORDER BY 1, 2", "Fecha", 0,
    "Solicitud N. ", "Solicitudes de Oferta", "Solicitudes de Oferta",
    "Las siguientes solicitudes de oferta no tienen cabecera: ", "No hay solicitudes de oferta sin cabecera.",
    "Todas las solicitudes de oferta sin cabecera han sido corregidas.",
    "Las siguientes solicitudes de oferta no tienen líneas: ", "No hay solicitudes de oferta sin líneas.",
    "Todas las solicitudes de oferta sin líneas han sido corregidas (eliminadas).", true, 1};
const DocumentoIrregularidades kOfertas{
    "OFERTAP", "LOFERTAP", "NumeroOferta", "CodigoProveedor", "PROVEEDR", "FechaOferta", "  ORDER BY 1, 2", "Fecha", 0,
    "Oferta N. ", "Ofertas de Proveedor", "Ofertas de Proveedor",
    "Las siguientes ofertas de proveedor no tienen cabecera: ", "No hay ofertas de proveedor sin cabecera.",
    "Todas las ofertas de proveedor sin cabecera han sido corregidas.",
    "Las siguientes ofertas de proveedor no tienen líneas: ", "No hay ofertas de proveedor sin líneas.",
    "Todas las ofertas de proveedor sin líneas han sido corregidas (eliminadas).", true, 2};
// The party here is an OPERARIO, not a supplier, and three header columns are rebuilt, which is
// why Valores is 1.
const DocumentoIrregularidades kSolicitudesMaterial{
    "SOLIMAT", "LSOLIMAT", "NumeroSolicitud", "CodigoOperario", "OPERARIO", "FechaSolicitud", "  ORDER BY 1, 2",
    "Fecha, DestinoContable, DestinoContable2", 1, "Solicitud N. ", "Solicitudes de Material", "Solicitudes de Material",
    "Las siguientes solicitudes de material no tienen cabecera: ", "No hay solicitudes de material sin cabecera.",
    "Todas las solicitudes de material sin cabecera han sido corregidas.",
    "Las siguientes solicitudes de material no tienen líneas: ", "No hay solicitudes de material sin líneas.",
    "Todas las solicitudes de material sin líneas han sido corregidas (eliminadas).", false, 3};
const DocumentoIrregularidades kPedidos{
    "PEDIDOC", "LPEDIDOC", "NumeroPedido", "CodigoProveedor", "PROVEEDR", "Fecha", "  ORDER BY 1, 2", "Fecha", 0,
    "Pedido N. ", "Pedidos a Proveedor", "Pedidos a Proveedor",
    "Los siguientes pedidos a proveedor no tienen cabecera: ", "No hay pedidos a proveedor sin cabecera.",
    "Todos los pedidos a proveedor sin cabecera han sido corregidos.",
    "Los siguientes pedidos a proveedor no tienen líneas: ", "No hay pedidos a proveedor sin líneas.",
    "Todos los pedidos a proveedor sin líneas han sido corregidos (eliminados).", false, 4};
// The null date means that old receipts are also searched for missing headers; the search for
// headers without lines still applies the start date, through the header's own Fecha.
const DocumentoIrregularidades kEntradas{
    "ENTRADA", "LENTRADA", "NumeroRegistro", "CodigoProveedor", "PROVEEDR", nullptr, "  ORDER BY 1", "Fecha, Hora", 2,
    "Registro N. ", "Registros de Entrada", "Registros de Entrada",
    "Los siguientes registros de entrada no tienen cabecera: ", "No hay registros de entrada sin cabecera.",
    "Todos los registros de entrada sin cabecera han sido corregidos.",
    "Los siguientes registros de entrada no tienen líneas: ", "No hay registros de entrada sin líneas.",
    "Todos los registros de entrada sin líneas han sido corregidos (eliminados).", false, 0};
// The date column only filters the lines here: with Valores 2 the rebuilt header takes the moment
// of correction and not the lines' date.
const DocumentoIrregularidades kAlbaranesConsignacion{
    "ALBACOP", "LALBACOP", "NumeroAlbaran", "CodigoProveedor", "PROVEEDR", "Fecha", "  ORDER BY 1", "Fecha, Hora", 2,
    "Albarán N. ", "Albaranes de Consignación", "Albaranes de Consignación",
    "Los siguientes albaranes de consignacion no tienen cabecera: ", "No hay albaranes de consignacion sin cabecera.",
    "Todos los albaranes de consignacion sin cabecera han sido corregidos.",
    "Los siguientes albaranes de consignacion no tienen líneas: ", "No hay albaranes de consignacion sin líneas.",
    "Todos los albaranes de consignacion sin líneas han sido corregidos (eliminados).", false, 0};

// Decodes as UTF-8 because the texts of the structure hold accented letters, such as those of
// "líneas".
QString L1(const char *texto)
{
    return QString::fromUtf8(texto);
}

// The columns the header shares with the party's table, without those the insert names.
QString ColumnasComunes(const DocumentoIrregularidades &d)
{
    // An empty result is a valid answer: the caller then inserts only the number, the party and
    // the rebuilt values.
    if (!ModuloDatos) return QString();
    // The columns to leave out, without blanks so that each name stands alone between commas. For
    // material requests this gives
    // "NumeroSolicitud,CodigoOperario,Fecha,DestinoContable,DestinoContable2". A column named
    // twice in an insert would be refused.
    const QString nombradas = L1(d.Numero) + u',' + L1(d.Parte) + u',' + QString(L1(d.ColumnasValores)).remove(u' ');
    QStringList comunes;
    // The names go unquoted into the statement, so whatever is not a plain identifier is dropped.
    for (const QString &c : ModuloDatos->GetCommonFields(L1(d.Cabecera), L1(d.TablaParte), nombradas).split(u',', Qt::SkipEmptyParts))
        if (TBusquedaIrregularidades::EsIdentificadorSQL(c.trimmed())) comunes << c.trimmed();
    return comunes.join(u',');
}

// The values of a rebuilt header after its number and party, each after ", ".
QString ValoresCabecera(const DocumentoIrregularidades &d, const QString &Numero, const QString &Hora)
{
    const QString lineas = L1(d.Lineas);
    // Numero is joined to the statement as it comes, so the caller must have checked that it is an
    // integer.
    const QString condicion = QStringLiteral(" WHERE ") + L1(d.Numero) + QStringLiteral(" = ") + Numero;
    switch (d.Valores) {
    case 1: {
        // MIN picks one destination when the lines differ. Empty texts are filtered out because
        // they would sort first: with '', '' and 'A' the result is 'A'. If no line has a
        // destination, the subquery gives null and the header is still inserted.
        const auto destino = [&](const QString &columna) {
            return QStringLiteral(", (SELECT MIN(") + columna + QStringLiteral(") FROM ") + lineas + condicion
                   + QStringLiteral(" AND ISNULL(") + columna + QStringLiteral(", '') <> '')");
        };
        return QStringLiteral(", (SELECT MIN(FechaSolicitud) FROM ") + lineas + condicion + QStringLiteral(")")
               + destino(QStringLiteral("DestinoContable")) + destino(QStringLiteral("DestinoContable2"));
    }
    case 2:
        return QStringLiteral(", GETDATE(), ") + Hora;
    default:
        // The earliest date among all the lines of the document, without the start date filter:
        // with lines of 3 and 10 March the header gets 3 March, even if the search started on the
        // 5th.
        return QStringLiteral(", (SELECT MIN(") + L1(d.FechaLineas) + QStringLiteral(") FROM ") + lineas + condicion
               + QStringLiteral(")");
    }
}

// Recomputes the state of a rebuilt document.
void RecalcularEstado(const DocumentoIrregularidades &d, int Numero)
{
    // Called once the header has been inserted, so the row already exists when the data module
    // needed here is absent and the exception is raised.
    switch (d.Estado) {
    case 1:
    case 2:
        if (!MDOfProveedor) throw ENoDisponible(QStringLiteral("TMDOfProveedor"));
        if (d.Estado == 1) MDOfProveedor->AsignaEstadoSolicitud(Numero);
        else MDOfProveedor->AsignaEstadoOferta(Numero);
        break;
    case 3:
    case 4:
        if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras"));
        if (d.Estado == 3) MDCompras->AsignaEstadoSolicitudMaterial(Numero);
        else MDCompras->AsignaEstadoPedido(Numero);
        break;
    default:
        break;
    }
}

} // namespace

// Finds the lines whose header is missing, reports their numbers and, when correction is on,
// inserts a header for each row found. A row that fails adds its reason to the report and the loop
// goes on with the next.
void TfCCOMBIRR::BuscarSinCabecera(const DocumentoIrregularidades &d)
{
    Comprobar(L1(d.Busqueda) + QStringLiteral(" Sin Cabecera"),
              QStringLiteral("<b>Informe de ") + L1(d.TituloBase) + QStringLiteral(" Sin Cabecera:</b>"), [&]() -> QString {
                  // The left join keeps lines with no matching header, recognised by the null
                  // number. DISTINCT folds the lines of a document: five lines of order 120 for
                  // supplier 7 give the single row "7|120", party first, which is the order the
                  // code below splits.
                  QString sql = QStringLiteral("SELECT DISTINCT L.") + L1(d.Parte) + QStringLiteral(", L.") + L1(d.Numero)
                                + QStringLiteral("   FROM ") + L1(d.Lineas) + QStringLiteral(" L   LEFT JOIN ") + L1(d.Cabecera)
                                + QStringLiteral(" C     ON C.") + L1(d.Numero) + QStringLiteral(" = L.") + L1(d.Numero)
                                + QStringLiteral("   WHERE C.") + L1(d.Numero) + QStringLiteral(" IS NULL ");
                  if (d.FechaLineas)
                      sql += QStringLiteral("   AND L.") + L1(d.FechaLineas) + QStringLiteral(" >= ") + FechaDesdeSQL();
                  sql += L1(d.OrdenSinCabecera);
                  const QStringList filas = Filas(Ejecutar(sql));
                  if (filas.isEmpty()) return L1(d.NadaCabecera);
                  QStringList numeros;
                  // Section 1 is the number. It is escaped because it goes into an HTML report and
                  // has not been checked as an integer yet.
                  for (const QString &f : filas) numeros << f.section(u'|', 1, 1).toHtmlEscaped();
                  QString seccion = Hallazgos(L1(d.EncontradosCabecera), numeros.join(QStringLiteral(", ")));
                  if (!Corregir()) return seccion;

                  const QString comunes = ColumnasComunes(d);
                  // The time of a rebuilt receipt or consignment header: the moment of correction
                  // on the empty date, computed once.
                  const QString hora = ConvertirVariantEnTexto(Variant::fromDateTime(TimeOf(Now())), QString());
                  // The column list is left open, without its closing bracket, because the party's
                  // common columns may still be added to it.
                  const QString cortaInicio = QStringLiteral("INSERT INTO ") + L1(d.Cabecera) + QStringLiteral(" (")
                                              + L1(d.Numero) + QStringLiteral(", ") + L1(d.Parte) + QStringLiteral(", ")
                                              + L1(d.ColumnasValores);
                  QString motivos;
                  for (const QString &f : filas) {
                      const QString parte = f.section(u'|', 0, 0).trimmed();
                      const QString numero = f.section(u'|', 1, 1).trimmed();
                      // Both values are joined to the statements below, so they are checked before
                      // any use; a row that fails is reported whole and skipped.
                      if (!TBusquedaIrregularidades::EsEnteroSQL(parte) || !TBusquedaIrregularidades::EsEnteroSQL(numero)) {
                          motivos += L1(d.Etiqueta) + numero.toHtmlEscaped() + QStringLiteral(": ")
                                     + QStringLiteral("Error. Código incorrecto: ") + f.toHtmlEscaped() + QStringLiteral("<br>");
                          continue;
                      }
                      const QString valores = ValoresCabecera(d, numero, hora);
                      // The party is looked up first because an INSERT fed from its table would
                      // add no row, and raise no error, if the party did not exist.
                      const bool existeParte =
                          !Filas(Ejecutar(QStringLiteral("SELECT Codigo   FROM ") + L1(d.TablaParte)
                                          + QStringLiteral("   WHERE Codigo = '") + parte + u'\''))
                               .isEmpty();
                      // With a known party, the same list of common columns closes both the insert
                      // list and the SELECT, so the positions match. Otherwise the SELECT has no
                      // FROM and yields exactly one row: for order 120 of supplier 7, "SELECT 120,
                      // 7, (SELECT MIN(Fecha) FROM LPEDIDOC WHERE NumeroPedido = 120)".
                      QString insercion;
                      if (existeParte && !comunes.isEmpty())
                          insercion = cortaInicio + QStringLiteral(", ") + comunes + QStringLiteral(")   SELECT ") + numero
                                      + QStringLiteral(", ") + parte + valores + QStringLiteral(", ") + comunes
                                      + QStringLiteral("     FROM ") + L1(d.TablaParte) + QStringLiteral("     WHERE Codigo = ")
                                      + parte;
                      else
                          insercion = cortaInicio + QStringLiteral(")   SELECT ") + numero + QStringLiteral(", ") + parte + valores;
                      // For an insert, an empty text counts as success and anything else is taken
                      // as the reason of the failure.
                      const QString resultado = Ejecutar(insercion);
                      if (!resultado.isEmpty()) {
                          motivos += L1(d.Etiqueta) + numero + QStringLiteral(": ") + resultado.toHtmlEscaped() + QStringLiteral("<br>");
                          continue;
                      }
                      // Reached only after a successful insert, since the state belongs to the
                      // header just created.
                      RecalcularEstado(d, numero.toInt());
                  }
                  return seccion + ResultadoCorreccion(motivos, L1(d.CorregidosCabecera));
              });
}

// Finds headers with no line at all and, when correction is on, deletes them with a single
// statement, so unlike the rebuilding of headers there is one result for the whole list.
void TfCCOMBIRR::BuscarSinLineas(const DocumentoIrregularidades &d)
{
    Comprobar(L1(d.Busqueda) + QStringLiteral(" Sin Líneas"),
              QStringLiteral("<b>Informe de ") + L1(d.TituloBase) + QStringLiteral(" Sin Líneas:</b>"), [&]() -> QString {
                  const QString numero = L1(d.Numero);
                  // The inner number is unqualified and so belongs to the line table, while C
                  // refers to the header outside. The date filter uses the header's Fecha for all
                  // six kinds, not the lines' date column.
                  const QString sql = QStringLiteral("SELECT DISTINCT C.") + numero + QStringLiteral("   FROM ") + L1(d.Cabecera)
                                      + QStringLiteral(" C   WHERE NOT EXISTS (SELECT TOP 1 ") + numero
                                      + QStringLiteral("                       FROM ") + L1(d.Lineas)
                                      + QStringLiteral("                       WHERE ") + numero + QStringLiteral(" = C.") + numero
                                      + QStringLiteral(")    AND C.Fecha >= ") + FechaDesdeSQL() + QStringLiteral("  ORDER BY 1");
                  QStringList numeros;
                  // One invalid number is enough to stop the whole deletion, because all of them
                  // share one IN list: with 101, 102 and X9 nothing is deleted, yet the three are
                  // still reported.
                  bool validos = true;
                  for (const QString &f : Filas(Ejecutar(sql))) {
                      numeros << f.trimmed();
                      validos = validos && TBusquedaIrregularidades::EsEnteroSQL(f);
                  }
                  if (numeros.isEmpty()) return L1(d.NadaLineas);
                  const QString lista = numeros.join(QStringLiteral(", "));
                  // The list is escaped only for the report; the deletion needs the plain text.
                  QString seccion = Hallazgos(L1(d.EncontradosLineas), lista.toHtmlEscaped());
                  if (!Corregir()) return seccion;
                  const QString resultado =
                      validos ? Ejecutar(QStringLiteral("DELETE FROM ") + L1(d.Cabecera) + QStringLiteral(" WHERE ") + numero
                                         + QStringLiteral(" IN (") + lista + QStringLiteral(")"))
                              : QStringLiteral("Error. Número incorrecto.");
                  QString motivos;
                  // With the label, a failure reads "Solicitud N. 101, 102: " followed by the
                  // reason; without it, only the reason appears.
                  if (!resultado.isEmpty())
                      motivos = (d.EtiquetaEnEliminacion ? L1(d.Etiqueta) + lista.toHtmlEscaped() + QStringLiteral(": ") : QString())
                                + resultado.toHtmlEscaped() + QStringLiteral("<br>");
                  return seccion + ResultadoCorreccion(motivos, L1(d.CorregidosLineas));
              });
}

// These functions take no arguments so that the form's table of checks can hold them all under one
// pointer type; each only chooses the constant that describes its document.
void TfCCOMBIRR::BuscarSolicitudesOfertaSinCabecera() { BuscarSinCabecera(kSolicitudes); }
void TfCCOMBIRR::BuscarSolicitudesOfertaSinLineas() { BuscarSinLineas(kSolicitudes); }
void TfCCOMBIRR::BuscarOfertasProveedorSinCabecera() { BuscarSinCabecera(kOfertas); }
void TfCCOMBIRR::BuscarOfertasProveedorSinLineas() { BuscarSinLineas(kOfertas); }
void TfCCOMBIRR::BuscarSolicitudesMaterialSinCabecera() { BuscarSinCabecera(kSolicitudesMaterial); }
void TfCCOMBIRR::BuscarSolicitudesMaterialSinLineas() { BuscarSinLineas(kSolicitudesMaterial); }
void TfCCOMBIRR::BuscarPedidosProveedorSinCabecera() { BuscarSinCabecera(kPedidos); }
void TfCCOMBIRR::BuscarPedidosProveedorSinLineas() { BuscarSinLineas(kPedidos); }
// Receipts and consignment notes go through the same two searches, but their constants have Estado
// 0, so no state is recomputed after a header is rebuilt.
void TfCCOMBIRR::BuscarRegistrosEntradaSinCabecera() { BuscarSinCabecera(kEntradas); }
void TfCCOMBIRR::BuscarRegistrosEntradaSinLineas() { BuscarSinLineas(kEntradas); }
void TfCCOMBIRR::BuscarAlbaranesConsignacionSinCabecera() { BuscarSinCabecera(kAlbaranesConsignacion); }
void TfCCOMBIRR::BuscarAlbaranesConsignacionSinLineas() { BuscarSinLineas(kAlbaranesConsignacion); }
