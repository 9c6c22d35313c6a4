// The stock-movement checks of the purchasing irregularity search: receipt and consignment
// lines whose movements are missing (rebuilt through the receipt services, then the stocks of
// their articles recomputed), receipt lines with more than one purchase movement (the extra ones
// deleted) and receipt-type movements of no receipt line (reported only).
//
// A consignment line's old movements are deleted and its new ones written in one unit of work:
// when the rebuild fails the line keeps the movements it had. A receipt line that points to none
// of its own purchase movements is left as it is by the duplicates check, which would otherwise
// delete all of them.
#include "purchasing/Ccombirr.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/rtl/Crlf.h"
#include "purchasing/CCommodu.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "warehouse/Almamodu.h"

#include <QRegularExpression>

namespace {

// The articles whose lines lack a movement: "SUBSTRING(… , 1, 3) <> …" of the prefixes of
// lines that carry no article of the warehouse.
QString SinPrefijosEspeciales(const QString &Columna)
{
    // The text opens with "    AND", so it can only be appended to a WHERE clause that already
    // holds a condition. For C.CodigoArticulo it gives four conditions, the first being AND
    // SUBSTRING(C.CodigoArticulo, 1, 3) <> 'OF:'. The column goes in as written, so callers pass a
    // literal column name with its table alias.
    QString condicion;
    for (const char *prefijo : {"OF:", "OT:", "UC:", "UE:"})
        condicion += QStringLiteral("    AND SUBSTRING(") + Columna + QStringLiteral(", 1, 3) <> '") + QLatin1String(prefijo)
                     + QStringLiteral("'");
    return condicion;
}

TMDCompras &Compras()
{
    // Throwing here lets callers use the returned reference without testing it, as the module
    // pointer may be null.
    if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras"));
    return *MDCompras;
}

// Recomputes the stocks of the articles of the list ("article|date" lines).
void Regenerar(const QString &Lista)
{
    // Callers may join results that already end in a line break, which leaves empty lines in the
    // list. One pass is not enough: four breaks in a row become two, and the second pass leaves
    // one.
    QString lista = Lista;
    while (lista.contains(QStringLiteral("\r\n\r\n"))) lista.replace(QStringLiteral("\r\n\r\n"), kCRLF);
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.RegeneraMovimientos"));
    MDAlmacen->RegeneraMovimientos(lista, QStringLiteral("DesdeUltimoInventario"));
}

// The parameter block of a line: its single row as name=value lines.
QString BloqueParametros(const QString &Resultado)
{
    // With the FormatoINI option the pairs of the row come parted by a middle dot, while the
    // receipt services are given one pair per line. The values must hold no such dot themselves,
    // since every one becomes a line break.
    return QString(Resultado).replace(u'·', kCRLF);
}

} // namespace

void TfCCOMBIRR::BuscarLineasRegistrosEntradaSinMovimiento()
{
    // The lambda returns the text of the report section: the nothing-found sentence, the findings
    // alone, or the findings followed by the outcome of the correction. The other three checks
    // follow the same pattern.
    Comprobar(QStringLiteral("Líneas de Registros de Entrada Sin Movimiento"),
              QStringLiteral("<b>Informe de Líneas de Registros de Entrada Sin Movimiento:</b>"), [this]() -> QString {
                  // Read once and used in both queries below, so the lines listed and the articles
                  // recomputed start from the same date. It is joined in straight after ">=", so
                  // it has to be a complete SQL expression.
                  const QString fecha = FechaDesdeSQL();
                  // Joining MOVIMTO on the line's movement number and keeping the rows without a
                  // match catches two cases at once: a line with no number, and a line whose
                  // number belongs to no existing movement. The date test also drops lines without
                  // a receipt header, because a NULL date never passes it.
                  const QStringList filas = Filas(Ejecutar(
                      QStringLiteral("SELECT C.NumeroRegistro, C.Linea   FROM LENTRADA C   LEFT JOIN ENTRADA E     ON "
                                     "E.NumeroRegistro = C.NumeroRegistro   LEFT JOIN MOVIMTO L     ON L.Numero = "
                                     "C.NumeroMovimiento   WHERE L.Numero IS NULL     AND ISNULL(C.CodigoArticulo, '') <> ''")
                      + SinPrefijosEspeciales(QStringLiteral("C.CodigoArticulo")) + QStringLiteral("    AND E.Fecha >= ") + fecha
                      + QStringLiteral("  ORDER BY C.NumeroRegistro, C.Linea")));
                  if (filas.isEmpty()) return QStringLiteral("No hay líneas de registros de entrada sin movimiento.");
                  // This has to run before the rebuild. Once a line has its movement it no longer
                  // meets the condition, and its article would be missing from the list. MIN gives
                  // each article its earliest affected receipt date, so one entry covers all its
                  // lines.
                  const QString articulos = Ejecutar(
                      QStringLiteral("SELECT L.CodigoArticulo, MIN(E.Fecha)   FROM LENTRADA L   LEFT JOIN MOVIMTO M     ON "
                                     "M.Numero = L.NumeroMovimiento   LEFT JOIN ENTRADA E     ON E.NumeroRegistro = "
                                     "L.NumeroRegistro   WHERE M.Numero IS NULL     AND ISNULL(L.CodigoArticulo, '') <> ''")
                      + SinPrefijosEspeciales(QStringLiteral("L.CodigoArticulo")) + QStringLiteral("    AND E.Fecha >= ") + fecha
                      + QStringLiteral("  GROUP BY L.CodigoArticulo   ORDER BY L.CodigoArticulo"));
                  // The rows are database text placed inside an HTML report, hence the escaping.
                  QString seccion = Hallazgos(QStringLiteral("Las siguientes líneas de registros de entrada no tienen movimiento "
                                                             "asociado (o es incorrecto): "),
                                              filas.join(QStringLiteral(", ")).toHtmlEscaped());
                  // Everything up to here only reads. Without the correction option the check ends
                  // with the findings.
                  if (!Corregir()) return seccion;
                  QString motivos;
                  for (const QString &f : filas) {
                      const QString n = f.section(u'|', 0, 0).trimmed();
                      const QString l = f.section(u'|', 1, 1).trimmed();
                      // Both parts are joined unquoted into the next statement, so a row goes on
                      // only if each of them is a whole number. A row "1204|3" gives n = 1204 and
                      // l = 3.
                      if (!TBusquedaIrregularidades::EsEnteroSQL(n) || !TBusquedaIrregularidades::EsEnteroSQL(l)) continue;
                      MostrarEstado(QStringLiteral("Insertando movimientos de línea de registro de entrada...") + n + u'/' + l);
                      // The header is joined with LEFT JOIN, so a line still yields a block when
                      // its header or the header's date is missing: the date falls back to the
                      // current one and the time to ten hours after the minimum date value.
                      const QString bloque = BloqueParametros(Ejecutar(
                          QStringLiteral("SELECT L.CodigoArticulo,        ISNULL(A.Fecha, GETDATE()) AS Fecha, ISNULL(A.Hora, "
                                         "DATEADD(hh, 10, dbo.fnPralix_MinDATETIME())) AS Hora,        A.CodigoProveedor, "
                                         "L.CodigoAlmacenEntrada, L.Cantidad, L.Cantidad2, L.Precio, L.Importe,        "
                                         "L.NumeroRegistro, L.Linea, L.NumeroLote, L.Version   FROM LENTRADA L   LEFT JOIN "
                                         "ENTRADA A     ON A.NumeroRegistro = L.NumeroRegistro   WHERE L.NumeroRegistro = ")
                              + n + QStringLiteral("    AND L.Linea = ") + l,
                          QStringLiteral("FormatoINI")));
                      // SinRegeneracion leaves the stocks alone for now; they are recomputed in
                      // one go after the loop instead of once per line.
                      const QString resultado = Compras().InsertarMovimientoRegistroEntrada(bloque, QStringLiteral("SinRegeneracion"));
                      // A failed line adds its reason and the loop goes on, so one bad line does
                      // not stop the rest.
                      if (resultado.contains(QLatin1String("Error:")))
                          motivos += QStringLiteral("Registro/Línea ") + n + u'/' + l + QStringLiteral(": ")
                                     + resultado.toHtmlEscaped() + QStringLiteral("<br>");
                  }
                  MostrarEstado(QStringLiteral("Regenerando movimientos..."));
                  // If the article query failed, its result is an error text. An empty list is
                  // passed in its place, so that the message is not taken for an article line.
                  Regenerar(articulos.startsWith(QLatin1String("Error")) ? QString() : articulos);
                  return seccion + ResultadoCorreccion(motivos, QStringLiteral("Todos los registros de entrada sin movimiento han sido corregidos."));
              });
}

void TfCCOMBIRR::BuscarLineasAlbaranesConsignacionSinMovimiento()
{
    Comprobar(QStringLiteral("Líneas de Albaranes de Consignación Sin Movimiento"),
              QStringLiteral("<b>Informe de Líneas de Albaranes de Consignación Sin Movimiento:</b>"), [this]() -> QString {
                  // Shared by the listing and the article query, so both select the same lines. It
                  // starts at FROM and ends with the date condition, leaving each query to add its
                  // own columns before it and its ORDER BY or GROUP BY after it. One missing
                  // movement, entry or exit, is enough for a line to be selected.
                  const QString desde =
                      QStringLiteral("   FROM LALBACOP L   LEFT JOIN MOVIMTO M     ON M.Numero = L.NumeroMovimientoEntrada   LEFT "
                                     "JOIN MOVIMTO M2     ON M2.Numero = L.NumeroMovimientoSalida   WHERE (M.Numero IS NULL OR "
                                     "M2.Numero IS NULL)     AND ISNULL(L.CodigoArticulo, '') <> ''    AND L.Fecha >= ")
                      + FechaDesdeSQL();
                  const QStringList filas = Filas(Ejecutar(QStringLiteral("SELECT L.NumeroAlbaran, L.Linea") + desde
                                                           + QStringLiteral("  ORDER BY L.NumeroAlbaran, L.Linea")));
                  if (filas.isEmpty()) return QStringLiteral("No hay líneas de albaranes de consignación sin movimiento.");
                  // Read before any line is rebuilt, as rebuilt lines stop meeting the condition
                  // in desde.
                  const QString articulos = Ejecutar(QStringLiteral("SELECT L.CodigoArticulo, MIN(L.Fecha)") + desde
                                                     + QStringLiteral("  GROUP BY L.CodigoArticulo   ORDER BY L.CodigoArticulo"));
                  QString seccion = Hallazgos(QStringLiteral("Las siguientes líneas de albaranes de consignación no tienen "
                                                             "movimiento asociado (o es incorrecto): "),
                                              filas.join(QStringLiteral(", ")).toHtmlEscaped());
                  if (!Corregir()) return seccion;
                  QString motivos;
                  for (const QString &f : filas) {
                      const QString n = f.section(u'|', 0, 0).trimmed();
                      const QString l = f.section(u'|', 1, 1).trimmed();
                      if (!TBusquedaIrregularidades::EsEnteroSQL(n) || !TBusquedaIrregularidades::EsEnteroSQL(l)) continue;
                      MostrarEstado(QStringLiteral("Insertando movimientos de línea de albaranes de consignación...") + n + u'/' + l);
                      // Declared inside the loop, so each line has a unit of its own and a failure
                      // undoes that line's work without touching those already finished.
                      UnidadTrabajoServicio unidad;
                      // A line may have lost just one of its two movements. The surviving one is
                      // deleted as well, so that the rebuild does not add a second movement beside
                      // it. A column that is NULL or points to nothing deletes no row.
                      for (const char *columna : {"NumeroMovimientoEntrada", "NumeroMovimientoSalida"})
                          Ejecutar(QStringLiteral("DELETE FROM MOVIMTO   WHERE Numero = (SELECT ") + QLatin1String(columna)
                                   + QStringLiteral("                     FROM LALBACOP                     WHERE NumeroAlbaran = ")
                                   + n + QStringLiteral("                      AND Linea = ") + l + QStringLiteral(")"));
                      // The block is built from the delivery note and its line, not from the
                      // movements, so the deletions just made take nothing from it.
                      const QString bloque = BloqueParametros(Ejecutar(
                          QStringLiteral("SELECT L.CodigoArticulo,        ISNULL(A.Fecha, GETDATE()) AS Fecha, ISNULL(A.Hora, "
                                         "DATEADD(hh, 10, dbo.fnPralix_MinDATETIME())) AS Hora,        A.CodigoProveedor, "
                                         "L.CodigoAlmacenSalida, A.CodigoAlmacenEntrada, L.Cantidad,        L.NumeroAlbaran, "
                                         "L.Linea, L.NumeroLote, L.Version   FROM LALBACOP L   LEFT JOIN ALBACOP A     ON "
                                         "A.NumeroAlbaran = L.NumeroAlbaran   WHERE L.NumeroAlbaran = ")
                              + n + QStringLiteral("    AND L.Linea = ") + l,
                          QStringLiteral("FormatoINI")));
                      QString resultado = Compras().InsertarMovimientoAlbaranConsignacion(bloque, QStringLiteral("SinRegeneracion"));
                      // No movement written (no article or entry warehouse) is no rebuild either.
                      if (resultado.trimmed().isEmpty())
                          resultado = QStringLiteral("Error: sin artículo o almacén de entrada");
                      // This flag decides how the unit ends: true asks for the deletions and
                      // insertions to be kept, false for them to be undone.
                      const bool correcto = !resultado.contains(QLatin1String("Error:"));
                      // Terminar stands first in the condition so that it runs for both outcomes;
                      // with the operands swapped, a failed line would skip it. The line is also
                      // reported when the rebuild went well but the unit could not be closed.
                      if (!unidad.Terminar(correcto) || !correcto)
                          motivos += QStringLiteral("Albarán/Línea ") + n + u'/' + l + QStringLiteral(": ")
                                     + resultado.toHtmlEscaped() + QStringLiteral("<br>");
                  }
                  MostrarEstado(QStringLiteral("Regenerando movimientos..."));
                  // The list covers every line found, including those whose rebuild failed.
                  Regenerar(articulos.startsWith(QLatin1String("Error")) ? QString() : articulos);
                  return seccion
                         + ResultadoCorreccion(motivos, QStringLiteral("Todos los albaranes de consignación sin movimiento han sido corregidos."));
              });
}

void TfCCOMBIRR::BuscarMovimientosInconexos()
{
    Comprobar(QStringLiteral("Movimientos Inconexos"), QStringLiteral("<b>Informe de Movimientos Inconexos:</b>"), [this]() -> QString {
        QStringList items;
        // The join needs both document and line number to match, so a movement whose receipt
        // exists but whose line does not is reported too. Movements with a zero document or line
        // are left out, as they name no receipt line. A row "5501|ENT-EC|1204|3" becomes "5501
        // (ENT-EC:1204/3)".
        for (const QString &f : Filas(Ejecutar(
                 QStringLiteral("SELECT M.Numero, 'ENT-' + M.TipoMovimiento, M.NumeroDocumento, M.LineaDocumento   FROM MOVIMTO "
                                "M   LEFT JOIN LENTRADA L     ON L.NumeroRegistro = M.NumeroDocumento     AND L.Linea = "
                                "M.LineaDocumento   WHERE M.TipoMovimiento IN ('EC', 'SDC', 'ST', 'ET')     AND M.Fecha >= ")
                 + FechaDesdeSQL()
                 + QStringLiteral("    AND M.NumeroDocumento <> 0     AND M.LineaDocumento <> 0     AND L.NumeroRegistro IS NULL "))))
            items << f.section(u'|', 0, 0) + QStringLiteral(" (") + f.section(u'|', 1, 1) + u':' + f.section(u'|', 2, 2) + u'/'
                         + f.section(u'|', 3, 3) + u')';
        if (items.isEmpty()) return QStringLiteral("No hay movimientos inconexos.");
        return Hallazgos(QStringLiteral("Los siguientes movimientos están asociados a documentos inexistentes: "),
                         items.join(QStringLiteral(", ")).toHtmlEscaped());
    });
}

void TfCCOMBIRR::BuscarMovimientosDuplicadosLineasEntrada()
{
    Comprobar(QStringLiteral("Movimientos Duplicados de Lineas de Entrada"),
              QStringLiteral("<b>Informe de Movimientos Duplicados de Lineas de entrada:</b>"), [this]() -> QString {
                  // Occurrences are counted per movement type, so one EC and one SDC movement on
                  // the same line are not duplicates, while two EC movements are. Document and
                  // line are compared as one text; the slash keeps 12/34 apart from 123/4.
                  const QStringList filas = Filas(Ejecutar(
                      QStringLiteral("WITH TMP (TipoMovimiento, NumeroDocumento, LineaDocumento, Ocurrencias)   AS (SELECT "
                                     "TipoMovimiento, NumeroDocumento, LineaDocumento, COUNT(*)         FROM MOVIMTO         "
                                     "WHERE TipoMovimiento = 'EC' OR TipoMovimiento = 'SDC'        GROUP BY TipoMovimiento, "
                                     "NumeroDocumento, LineaDocumento         HAVING COUNT(*) > 1)   SELECT L.NumeroRegistro, "
                                     "L.Linea, L.NumeroMovimiento     FROM LENTRADA L     LEFT JOIN ENTRADA A       ON "
                                     "A.NumeroRegistro = L.NumeroRegistro     WHERE A.Fecha >= ")
                      + FechaDesdeSQL()
                      + QStringLiteral("      AND CAST(L.NumeroRegistro AS VARCHAR) + '/' + CAST(L.Linea AS VARCHAR)        IN "
                                       "(SELECT CAST(NumeroDocumento AS VARCHAR) + '/' + CAST(LineaDocumento AS VARCHAR)    "
                                       "\tFROM TMP)")));
                  if (filas.isEmpty()) return QStringLiteral("No hay movimientos duplicados de líneas de entrada.");
                  QStringList items;
                  for (const QString &f : filas) items << f.section(u'|', 0, 0) + u'/' + f.section(u'|', 1, 1);
                  QString seccion = Hallazgos(QStringLiteral("Las siguientes líneas de entrada tienen movimientos duplicados: "),
                                              items.join(QStringLiteral(", ")).toHtmlEscaped());
                  if (!Corregir()) return seccion;
                  QString motivos;
                  QString lista;
                  for (const QString &f : filas) {
                      const QString n = f.section(u'|', 0, 0).trimmed();
                      const QString l = f.section(u'|', 1, 1).trimmed();
                      const QString m = f.section(u'|', 2, 2).trimmed();
                      // The movement number is checked too, because it decides which movement
                      // survives. A line without a valid one is passed over before any statement
                      // is built.
                      if (!TBusquedaIrregularidades::EsEnteroSQL(n) || !TBusquedaIrregularidades::EsEnteroSQL(l) || !TBusquedaIrregularidades::EsEnteroSQL(m)) continue;
                      MostrarEstado(QStringLiteral("Eliminando movimientos duplicados de línea de entrada...") + n + u'/' + l);
                      // The count, the article query and the deletion share this condition. It
                      // takes both types together, so of all the EC and SDC movements of the line,
                      // just the one numbered m is left.
                      const QString deLaLinea = QStringLiteral("   WHERE TipoMovimiento IN ('EC', 'SDC')     AND NumeroDocumento = ")
                                                + n + QStringLiteral("    AND LineaDocumento = ") + l;
                      // A line that points to none of its purchase movements keeps them all.
                      if (ConvertirTextoEnEntero(Ejecutar(QStringLiteral("SELECT COUNT(*)   FROM MOVIMTO") + deLaLinea
                                                          + QStringLiteral("    AND Numero = ") + m)
                                                     .trimmed())
                          <= 0) {
                          motivos += QStringLiteral("Registro/Línea ") + n + u'/' + l
                                     + QStringLiteral(": la línea no apunta a ninguno de sus movimientos<br>");
                          continue;
                      }
                      // Must come before the deletion, while the rows still exist. Article and
                      // date are taken from the movements to be deleted and not from the receipt
                      // line, since those are the stocks that change.
                      const QString borrados = Ejecutar(QStringLiteral("SELECT CodigoArticulo, MIN(Fecha)   FROM MOVIMTO") + deLaLinea
                                                        + QStringLiteral("    AND Numero <> ") + m
                                                        + QStringLiteral("  GROUP BY CodigoArticulo"));
                      // The added break keeps the results of different lines apart; Regenerar
                      // squeezes out the doubled breaks this can cause.
                      if (!borrados.startsWith(QLatin1String("Error"))) lista += borrados + kCRLF;
                      const QString resultado =
                          Ejecutar(QStringLiteral("DELETE MOVIMTO") + deLaLinea + QStringLiteral("    AND Numero <> ") + m);
                      // Text coming back from the deletion is treated as a failure and shown as
                      // the reason. The articles are in the list by then, so they are recomputed
                      // either way.
                      if (!resultado.isEmpty()) motivos += resultado.toHtmlEscaped() + QStringLiteral("<br>");
                  }
                  MostrarEstado(QStringLiteral("Regenerando movimientos..."));
                  Regenerar(lista);
                  return seccion
                         + ResultadoCorreccion(motivos, QStringLiteral("Todos los movimientos duplicados de líneas de entrada han sido corregidos."));
              });
}
