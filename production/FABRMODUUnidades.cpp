// TMDFabricacion: the queries on a unit of a work order. Progress grades, dependent units of a
// control unit, real start and end dates, situation totals over a date range, and the served
// and made quantities of an order, each computed from the documents that name the unit; the
// module stores none of them. Texts reach the statements only as literals with their quotes
// doubled; order numbers are written as integers.
#include "production/FABRMODU.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "production/FABRMODUSQL.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include <QRegularExpression>
#include <QStringList>

using almacen::Literal;
using namespace fabricacion;

namespace {

// The quotes are part of the value: it is appended to statements as it stands and must not go
// through Literal, which would quote it again. Comparisons made in C++ use the bare word instead.
const QString kControl = QStringLiteral("'Control'");

// The grade of a commercial or external unit from its purchasing and its consumption.
QString GradoCompras(bool Pendiente, bool Otra, double Consumido, double Previsto)
{
    // While an order is pending the grade cannot reach "3". With nothing consumed and no other
    // order it is "1"; a consumption of 5, or one order that is no longer pending, makes it "2".
    if (Pendiente) return (Otra || Consumido != 0) ? QStringLiteral("2") : QStringLiteral("1");
    // Here 0 consumed of 0 planned gives "3", because 0 < 0 is false; the "0" of the next line is
    // only for units without any order.
    if (Otra) return Consumido < Previsto ? QStringLiteral("2") : QStringLiteral("3");
    if (Consumido == 0) return QStringLiteral("0");
    // Consumption without any purchase order: with 10 planned, 4 consumed gives "2" and 10 or more
    // gives "3".
    return Consumido < Previsto ? QStringLiteral("2") : QStringLiteral("3");
}

// Reads the four facts of a commercial or external unit from one statement; "0" without a row.
QString GradoDeSentencia(const QString &Sentencia)
{
    // The statement must give its columns in this order: planned quantity, highest pending order,
    // highest other order, consumed quantity. PedidosDeReferencia writes the two in the middle,
    // and both callers put theirs around them.
    const auto q = produccion::Consulta(Sentencia);
    if (!q || q->Eof()) return QStringLiteral("0");
    const double previsto = produccion::NumeroDe(q->Fields().at(0)->Value());
    // The order columns carry a number, with 0 in place of null, so any value other than 0 means
    // that such an order exists.
    const bool pendiente = produccion::NumeroDe(q->Fields().at(1)->Value()) != 0;
    const bool otra = produccion::NumeroDe(q->Fields().at(2)->Value()) != 0;
    const double consumido = produccion::NumeroDe(q->Fields().at(3)->Value());
    return GradoCompras(pendiente, otra, consumido, previsto);
}

// The two purchase-order facts of a reference: highest pending order, highest other order.
QString PedidosDeReferencia(const QString &Referencia)
{
    // Referencia must arrive as a finished literal, quotes included, since it is inserted twice as
    // it stands. The text ends in a comma, so the caller goes straight on with its next column.
    // The second subquery asks for IS NULL by name because in SQL a null Estado is not "<>
    // 'Pendiente'", and such a line would otherwise count in neither column.
    return QStringLiteral("ISNULL((SELECT MAX(NumeroPedido) FROM LPEDIDOC WHERE Estado = 'Pendiente' AND Destino = ") + Referencia
           + QStringLiteral("), 0), ISNULL((SELECT MAX(NumeroPedido) FROM LPEDIDOC WHERE (Estado <> 'Pendiente' OR Estado IS NULL) "
                            "AND Destino = ")
           + Referencia + QStringLiteral("), 0), ");
}

// The condition that picks one unit of one order. Its columns carry no table alias, so it fits a
// statement or subquery over a single table; inside the PARTMATF subquery of GradoAvanceUnidadCOM
// the names bind to PARTMATF and not to the outer unit.
QString CondicionUnidad(int NumeroOrden, const QString &Unidad)
{
    return QStringLiteral("NumeroOrden = ") + QString::number(NumeroOrden) + QStringLiteral(" AND Unidad = ") + Literal(Unidad);
}

// The rows of a statement added up column by column.
QList<double> Sumas(const QString &Sentencia, int Columnas)
{
    // The list has its full length from the start, so callers may read s[0] and s[1] even when no
    // row or no query comes back.
    QList<double> s(Columnas, 0.0);
    const auto q = produccion::Consulta(Sentencia);
    // A null query skips the loop and leaves zeros, the same answer as a statement without rows.
    for (; q && !q->Eof(); q->Next())
        for (int i = 0; i < Columnas && i < q->Fields().size(); ++i) s[i] += produccion::NumeroDe(q->Fields().at(i)->Value());
    // Columns the statement lacks stay at 0, as the inner loop stops at the shorter of the two
    // counts.
    return s;
}

// Builds the date condition of the situation totals. Campo is used as written and may carry an
// alias, as P.Fecha and E.Fecha do in the joined statements. The bounds travel as date text, with
// the field type named beside them.
QString RangoFechas(const QString &Campo, TDateTime Desde, TDateTime Hasta)
{
    return ConstruirFiltroRango(Campo, DateToStr(Desde), DateToStr(Hasta), QStringLiteral("ftDateTime"));
}

// Lower bound for the situation overloads that take no dates. They still apply the range filter,
// so a row dated before 1980 is left out of their totals.
TDateTime Desde1980() { return ConvertirTextoEnRealSimple(QStringLiteral("01/01/1980")); }
// Upper bound of the same overloads.
TDateTime Hasta2100() { return ConvertirTextoEnRealSimple(QStringLiteral("31/12/2100")); }

} // namespace

namespace fabricacion {

// For example "UC:", 125 and "A1" give "UC:125/A1". The statements compare this text for equality
// with the Destino column, so the slash and the unit must not be altered here. Nothing is escaped:
// callers pass the result through Literal.
QString Referencia(const char *Prefijo, int NumeroOrden, const QString &Unidad)
{
    return QString::fromLatin1(Prefijo) + QString::number(NumeroOrden) + u'/' + Unidad;
}

// Tries the kinds in turn: a date-time as it is, a number taken directly as the date's serial
// value, and text through the conversion that also builds the 1980 and 2100 bounds. A value of no
// such kind ends as 0, which the date methods below treat as "no date".
TDateTime FechaDe(const Variant &Valor)
{
    if (Valor.isDateTime()) return Valor.toDateTime();
    if (Valor.isNumeric()) return Valor.toDouble();
    if (Valor.isText()) return ConvertirTextoEnRealSimple(Valor.toString());
    return 0;
}

// MIN or MAX over no rows yields null in SQL, so a unit without documents arrives here as a
// missing value and leaves as 0.
TDateTime PrimeraFecha(const QString &Sentencia) { return FechaDe(produccion::PrimerDato(Sentencia)); }

} // namespace fabricacion

// Takes the operator's latest work report by sorting on final date and then on final time, both
// descending. The time is therefore the latest one within that last date, not the latest of all
// reports.
void TMDFabricacion::UltimaFechaOperario(int CodigoOperario, TDateTime &Fecha, TDateTime &Hora)
{
    // Both results are cleared first, because the return for an operator without reports leaves
    // them untouched.
    Fecha = 0;
    Hora = 0;
    const auto q = produccion::Consulta(QStringLiteral("SELECT TOP 1 FechaFinal, HoraFinal FROM PARTEF WHERE CodigoOperario = ")
                                        + QString::number(CodigoOperario)
                                        + QStringLiteral(" ORDER BY FechaFinal DESC, HoraFinal DESC"));
    if (!q || q->Eof()) return;
    // The conversion is strict: a value that is no date-time raises to the caller.
    Fecha = q->Fields().at(0)->AsDateTime();
    Hora = q->Fields().at(1)->AsDateTime();
}

// Grade of a commercial unit: "0" not begun, "1" only ordered, "2" partly done, "3" complete, as
// decided by GradoCompras. One statement brings the four facts, so the unit's row must exist in
// UDADCOM; without it the grade is "0".
QString TMDFabricacion::GradoAvanceUnidadCOM(int NumeroOrden, const QString &Unidad)
{
    // The colons on both sides make the search match this whole name and not a part of a longer
    // one. When the list holds it, the answer is "0" and no query is made.
    const QString hook = QStringLiteral(":GradoAvanceUnidadCOM:");
    if (OperacionesImplementadasFabricacionExt().contains(hook)) return QStringLiteral("0");
    if (NumeroOrden == 0 || Unidad.isEmpty()) return QStringLiteral("0");
    const QString ref = Literal(Referencia("UC:", NumeroOrden, Unidad));
    // The planned quantity is multiplied by the article's purchase factor: 10 with a factor of 2.5
    // gives 25. A null or zero factor leaves 10, and the outer join keeps a unit whose article is
    // not in ARTICULO, which then has a null factor. The consumed quantity comes from the material
    // reports.
    return GradoDeSentencia(
        QStringLiteral("SELECT CASE WHEN ISNULL(A.FactorConversionCompra, 0) = 0 THEN U.Cantidad ELSE U.Cantidad * "
                       "A.FactorConversionCompra END, ")
        + PedidosDeReferencia(ref) + QStringLiteral("ISNULL((SELECT SUM(Cantidad) FROM PARTMATF WHERE ")
        + CondicionUnidad(NumeroOrden, Unidad) + QStringLiteral("), 0) FROM UDADCOM U LEFT OUTER JOIN ARTICULO A ON A.Codigo = "
                                                             "U.CodigoArticulo WHERE U.NumeroOrden = ")
        + QString::number(NumeroOrden) + QStringLiteral(" AND U.Unidad = ") + Literal(Unidad));
}

// Works as GradoAvanceUnidadCOM does, with two differences: the planned quantity takes no factor,
// and what counts as consumed is the quantity received in LENTRADA under the unit's "UE:"
// reference.
QString TMDFabricacion::GradoAvanceUnidadEXT(int NumeroOrden, const QString &Unidad)
{
    if (NumeroOrden == 0 || Unidad.isEmpty()) return QStringLiteral("0");
    const QString ref = Literal(Referencia("UE:", NumeroOrden, Unidad));
    return GradoDeSentencia(QStringLiteral("SELECT U.Cantidad, ") + PedidosDeReferencia(ref)
                            + QStringLiteral("ISNULL((SELECT SUM(Cantidad) FROM LENTRADA WHERE Destino = ") + ref
                            + QStringLiteral("), 0) FROM UDADEXT U WHERE U.NumeroOrden = ") + QString::number(NumeroOrden)
                            + QStringLiteral(" AND U.Unidad = ") + Literal(Unidad));
}

// An ordinary unit takes the highest grade of its own work reports. A control unit has its grade
// worked out from the units that GetUnidadesDependientes gives for it. Any type other than
// "Control", an empty one included, follows the ordinary path.
QString TMDFabricacion::GradoAvanceUnidadINT(int NumeroOrden, const QString &Unidad)
{
    const QString tipo =
        produccion::PrimerDato(QStringLiteral("SELECT TipoOperacion FROM UDADINT WHERE ") + CondicionUnidad(NumeroOrden, Unidad))
            .toString();
    auto gradoUnidad = [&](const QString &u) {
        return produccion::PrimerDato(QStringLiteral("SELECT MAX(GradoAvance) FROM PARTEF WHERE ") + CondicionUnidad(NumeroOrden, u))
            .toString();
    };
    QString resultado;
    if (tipo != QLatin1String("Control")) {
        resultado = gradoUnidad(Unidad);
    } else {
        // The lowest of the dependants' highest grades; a dependant without reports gives "".
        const QStringList dependientes = GetUnidadesDependientes(NumeroOrden, Unidad).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The first grade has to be taken without comparing. The result starts empty, and no text
        // sorts below an empty one, so a plain "less than" would never replace it.
        bool primero = true;
        for (const QString &d : dependientes) {
            const QString g = gradoUnidad(d);
            // Grades are compared as text. Dependants with "3", "1" and "2" give "1"; if one of
            // them has no reports its empty grade is the lowest and the unit ends at "0".
            if (primero || g < resultado) resultado = g;
            primero = false;
        }
    }
    // Covers a unit without reports, a dependant without reports and a control unit without
    // dependants.
    return resultado.isEmpty() ? QStringLiteral("0") : resultado;
}

// A control unit governs the units that follow it in code order up to the next control unit. With
// 10, 20 (control), 30, 40, 50 (control) and 60, asking for 20 gives 30 and 40, and asking for 50
// gives 60. The codes come back in order, joined by CR LF, or as an empty text when there are
// none; callers split on that same separator.
QString TMDFabricacion::GetUnidadesDependientes(int NumeroOrden, const QString &UnidadControl)
{
    const QString orden = QString::number(NumeroOrden);
    // The next control unit of the order, which closes the range from above.
    const Variant siguiente = produccion::PrimerDato(QStringLiteral("SELECT MIN(Unidad) FROM UDADINT WHERE NumeroOrden = ") + orden
                                                     + QStringLiteral(" AND Unidad > ") + Literal(UnidadControl)
                                                     + QStringLiteral(" AND TipoOperacion = ") + kControl);
    // Without a later control unit every later unit depends on this one.
    QString sentencia = QStringLiteral("SELECT Unidad FROM UDADINT WHERE NumeroOrden = ") + orden
                        + QStringLiteral(" AND TipoOperacion <> ") + kControl + QStringLiteral(" AND Unidad > ")
                        + Literal(UnidadControl);
    if (!siguiente.isNullOrEmpty()) sentencia += QStringLiteral(" AND Unidad < ") + Literal(siguiente.toString());
    QStringList unidades;
    const auto q = produccion::Consulta(sentencia + QStringLiteral(" ORDER BY Unidad"));
    for (; q && !q->Eof(); q->Next()) unidades << q->Fields().at(0)->AsString();
    return unidades.join(QStringLiteral("\r\n"));
}

// True when no unit other than a control one comes before this code in the order; earlier control
// units do not count. The unit itself is not looked up.
bool TMDFabricacion::EsPrimeraUnidadINT(int NumeroOrden, const QString &Unidad)
{
    if (NumeroOrden == 0) return false;
    return produccion::NumeroDe(produccion::PrimerDato(QStringLiteral("SELECT COUNT(*) FROM UDADINT WHERE NumeroOrden = ")
                                                       + QString::number(NumeroOrden) + QStringLiteral(" AND TipoOperacion <> ")
                                                       + kControl + QStringLiteral(" AND Unidad < ") + Literal(Unidad)))
           == 0;
}

// The start is the date of the first purchase-order line for the unit or of its first material
// report, whichever comes first.
TDateTime TMDFabricacion::FechaInicioRealUnidadCOM(int NumeroOrden, const QString &Unidad)
{
    const TDateTime pedidos = PrimeraFecha(QStringLiteral("SELECT MIN(Fecha) FROM LPEDIDOC WHERE Destino = ")
                                           + Literal(Referencia("UC:", NumeroOrden, Unidad)));
    const TDateTime materiales =
        PrimeraFecha(QStringLiteral("SELECT MIN(Fecha) FROM PARTMATF WHERE ") + CondicionUnidad(NumeroOrden, Unidad));
    // The earlier of the dates that exist.
    if (pedidos == 0) return materiales;
    // Both zero tests must come before qMin: 0 means "no date" and, being smaller than a real
    // date, would win the comparison.
    if (materiales == 0) return pedidos;
    return qMin(pedidos, materiales);
}

// An external unit starts with its first purchase-order line; no material reports are considered.
TDateTime TMDFabricacion::FechaInicioRealUnidadEXT(int NumeroOrden, const QString &Unidad)
{
    return PrimeraFecha(QStringLiteral("SELECT MIN(Fecha) FROM LPEDIDOC WHERE Destino = ")
                        + Literal(Referencia("UE:", NumeroOrden, Unidad)));
}

// An internal unit starts with its first work report.
TDateTime TMDFabricacion::FechaInicioRealUnidadINT(int NumeroOrden, const QString &Unidad)
{
    return PrimeraFecha(QStringLiteral("SELECT MIN(Fecha) FROM PARTEF WHERE ") + CondicionUnidad(NumeroOrden, Unidad));
}

namespace {

// The latest receipt of the purchase-order lines of a reference, else their latest delivery date.
TDateTime FinalCompras(const QString &Referencia, TDateTime Otra)
{
    // The date belongs to the receipt's header, so its lines are joined to ENTRADA. The receipt
    // line is tied to the order line by both order number and line, and the reference is tested on
    // the order line, not on the receipt's own Destino.
    const TDateTime recepcion = PrimeraFecha(QStringLiteral("SELECT MAX(E.Fecha) FROM LENTRADA L INNER JOIN ENTRADA E ON "
                                                            "E.NumeroRegistro = L.NumeroRegistro INNER JOIN LPEDIDOC P ON "
                                                            "P.NumeroPedido = L.NumeroPedido AND P.Linea = L.LineaPedido WHERE "
                                                            "P.Destino = ")
                                             + Literal(Referencia));
    // A missing date is 0 and loses to a real one, so qMax needs no separate tests.
    const TDateTime ultima = qMax(recepcion, Otra);
    // The delivery date of the order lines is used only when neither a receipt nor the caller's
    // date exists.
    if (ultima != 0) return ultima;
    return PrimeraFecha(QStringLiteral("SELECT MAX(FechaEntrega) FROM LPEDIDOC WHERE Destino = ") + Literal(Referencia));
}

} // namespace

// The end is the later of the last receipt and the last material report, which goes to
// FinalCompras as the second date.
TDateTime TMDFabricacion::FechaFinalRealUnidadCOM(int NumeroOrden, const QString &Unidad)
{
    const TDateTime materiales =
        PrimeraFecha(QStringLiteral("SELECT MAX(Fecha) FROM PARTMATF WHERE ") + CondicionUnidad(NumeroOrden, Unidad));
    return FinalCompras(Referencia("UC:", NumeroOrden, Unidad), materiales);
}

TDateTime TMDFabricacion::FechaFinalRealUnidadEXT(int NumeroOrden, const QString &Unidad)
{
    // The 0 says there is no second date, which leaves the receipts and, failing them, the
    // delivery dates.
    return FinalCompras(Referencia("UE:", NumeroOrden, Unidad), 0);
}

TDateTime TMDFabricacion::FechaFinalRealUnidadINT(int NumeroOrden, const QString &Unidad)
{
    return PrimeraFecha(QStringLiteral("SELECT MAX(Fecha) FROM PARTEF WHERE ") + CondicionUnidad(NumeroOrden, Unidad));
}

Variant TMDFabricacion::SituacionUnidadCOM(int NumeroOrden, const QString &Unidad)
{
    return SituacionUnidadCOM(NumeroOrden, Unidad, Desde1980(), Hasta2100());
}

// Gives an array of two numbers, quantity and amount, added over the material reports in the
// range. An empty Unidad totals the whole order.
Variant TMDFabricacion::SituacionUnidadCOM(int NumeroOrden, const QString &Unidad, TDateTime DesdeFecha, TDateTime HastaFecha)
{
    QString sentencia = QStringLiteral("SELECT Cantidad, Importe FROM PARTMATF WHERE NumeroOrden = ") + QString::number(NumeroOrden)
                        + QStringLiteral(" AND ") + RangoFechas(QStringLiteral("Fecha"), DesdeFecha, HastaFecha);
    if (!Unidad.isEmpty()) sentencia += QStringLiteral(" AND Unidad = ") + Literal(Unidad);
    const QList<double> s = Sumas(sentencia, 2);
    return Variant::fromArray({Variant(s[0]), Variant(s[1])});
}

Variant TMDFabricacion::SituacionUnidadEXT(int NumeroOrden, const QString &Unidad)
{
    return SituacionUnidadEXT(NumeroOrden, Unidad, Desde1980(), Hasta2100());
}

// The same pair of totals as the commercial version, taken from the receipt lines. These do not
// hold order and unit apart, so both are matched through the text of Destino.
Variant TMDFabricacion::SituacionUnidadEXT(int NumeroOrden, const QString &Unidad, TDateTime DesdeFecha, TDateTime HastaFecha)
{
    // The slash before the wildcard keeps the orders apart: "UE:125/%" takes the units of order
    // 125 but not those of 1250.
    const QString destino = Unidad.isEmpty()
                                ? QStringLiteral("L.Destino LIKE ") + Literal(QStringLiteral("UE:") + QString::number(NumeroOrden) + QStringLiteral("/%"))
                                : QStringLiteral("L.Destino = ") + Literal(Referencia("UE:", NumeroOrden, Unidad));
    const QList<double> s = Sumas(QStringLiteral("SELECT L.Cantidad, L.Importe FROM LENTRADA L INNER JOIN ENTRADA E ON "
                                                 "E.NumeroRegistro = L.NumeroRegistro WHERE ")
                                      + destino + QStringLiteral(" AND ") + RangoFechas(QStringLiteral("E.Fecha"), DesdeFecha, HastaFecha),
                                  2);
    return Variant::fromArray({Variant(s[0]), Variant(s[1])});
}

Variant TMDFabricacion::SituacionUnidadINT(int NumeroOrden, const QString &Unidad)
{
    return SituacionUnidadINT(NumeroOrden, Unidad, Desde1980(), Hasta2100(), QString());
}

// Gives five values: time, cost, quantity made, defective quantity and, as text, the highest
// grade. An empty Unidad covers the whole order. Opciones matters only with a unit: the text
// "TipoOperacion=Control" makes the totals cover its dependants in place of its own reports.
Variant TMDFabricacion::SituacionUnidadINT(int NumeroOrden, const QString &Unidad, TDateTime DesdeFecha, TDateTime HastaFecha,
                                           const QString &Opciones)
{
    const bool gastos = Parametro("IncluirGastosEnCostes") == QLatin1String("SI");
    // Both statements give the same five columns in the same order under the alias P, since the
    // conditions and the loop below serve either. With expenses, an amount of 100, expenses of 20
    // and 10 kilometres at 0.5 cost 125. Each term has its ISNULL because a single null would make
    // the whole sum null.
    QString sentencia = gastos ? QStringLiteral("SELECT P.Tiempo, ISNULL(P.Importe, 0) + ISNULL(P.ImporteGastos, 0) + "
                                                "ISNULL(P.Kilometros, 0) * ISNULL(O.PrecioKilometro, 0), P.CantidadRealizada, "
                                                "P.CantidadDefectuosas, P.GradoAvance FROM PARTEF P LEFT OUTER JOIN ORDENF O ON "
                                                "O.NumeroOrden = P.NumeroOrden")
                               : QStringLiteral("SELECT P.Tiempo, P.Importe, P.CantidadRealizada, P.CantidadDefectuosas, "
                                                "P.GradoAvance FROM PARTEF P");
    sentencia += QStringLiteral(" WHERE P.NumeroOrden = ") + QString::number(NumeroOrden) + QStringLiteral(" AND ")
                 + RangoFechas(QStringLiteral("P.Fecha"), DesdeFecha, HastaFecha);
    if (!Unidad.isEmpty()) {
        if (Opciones.contains(QLatin1String("TipoOperacion=Control"))) {
            QStringList literales;
            for (const QString &d : GetUnidadesDependientes(NumeroOrden, Unidad).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                literales << Literal(d);
            // Without dependants the condition is one no row meets. An empty IN () would not be
            // valid SQL, and leaving the condition out would total the whole order.
            sentencia += literales.isEmpty() ? QStringLiteral(" AND (1=2)")
                                             : QStringLiteral(" AND P.Unidad IN (") + literales.join(u',') + u')';
        } else {
            sentencia += QStringLiteral(" AND P.Unidad = ") + Literal(Unidad);
        }
    }
    double t = 0, c = 0, r = 0, d = 0;
    QString grado = QStringLiteral("0");
    const auto q = produccion::Consulta(sentencia);
    for (; q && !q->Eof(); q->Next()) {
        t += produccion::NumeroDe(q->Fields().at(0)->Value());
        c += produccion::NumeroDe(q->Fields().at(1)->Value());
        r += produccion::NumeroDe(q->Fields().at(2)->Value());
        d += produccion::NumeroDe(q->Fields().at(3)->Value());
        const QString g = q->Fields().at(4)->AsString();
        // Text comparison starting from "0", so an empty grade never replaces it.
        if (g > grado) grado = g;
    }
    return Variant::fromArray({Variant(t), Variant(c), Variant(r), Variant(d), Variant(grado)});
}

// The previous unit is the one with the highest code below this one, control units included. Its
// totals are asked for without options, so a control unit found this way answers with its own
// reports.
Variant TMDFabricacion::SituacionUnidadINTAnterior(int NumeroOrden, const QString &Unidad)
{
    // The same five places as SituacionUnidadINT, so the caller reads either answer alike.
    const Variant ceros = Variant::fromArray({Variant(0.0), Variant(0.0), Variant(0.0), Variant(0.0), Variant(QStringLiteral("0"))});
    if (NumeroOrden == 0) return ceros;
    // The unit just before it in key order, when it belongs to the same order.
    const Variant anterior = produccion::PrimerDato(
        QStringLiteral("SELECT MAX(B.Unidad) FROM UDADINT A INNER JOIN UDADINT B ON B.NumeroOrden = A.NumeroOrden AND B.Unidad < "
                       "A.Unidad WHERE A.NumeroOrden = ")
        + QString::number(NumeroOrden) + QStringLiteral(" AND A.Unidad = ") + Literal(Unidad));
    // Nothing precedes the unit, or the unit itself is not in UDADINT: the join needs its row.
    if (anterior.isNullOrEmpty()) return ceros;
    return SituacionUnidadINT(NumeroOrden, anterior.toString());
}

double TMDFabricacion::CantidadServidaOT(int NumeroOrden)
{
    const QString memo =
        produccion::PrimerDato(QStringLiteral("SELECT NumeroAlbaran FROM ORDENF WHERE NumeroOrden = ") + QString::number(NumeroOrden))
            .toString();
    double total = 0;
    // The pattern takes a run of line ends of either kind as one separator, so CR LF and blank
    // lines yield no empty entries.
    for (const QString &linea : memo.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const int barra = linea.indexOf(u'/');
        if (barra < 0) continue;
        int albaran = 0, numero = 0;
        // A part that is no number finds no line.
        if (!produccion::EnteroDe(linea.left(barra), albaran) || !produccion::EnteroDe(linea.mid(barra + 1), numero)) continue;
        total += produccion::NumeroDe(produccion::PrimerDato(QStringLiteral("SELECT Cantidad FROM LALBARAN WHERE NumeroAlbaran = ")
                                                             + QString::number(albaran) + QStringLiteral(" AND Linea = ")
                                                             + QString::number(numero)));
    }
    return total;
}

double TMDFabricacion::CantidadFabricadaOT(int NumeroOrden)
{
    return produccion::NumeroDe(produccion::PrimerDato(QStringLiteral("SELECT SUM(Cantidad) FROM MOVIMTO WHERE NumeroDocumento = ")
                                                       + QString::number(NumeroOrden)
                                                       + QStringLiteral(" AND (LineaDocumento = 0 OR LineaDocumento IS NULL) AND "
                                                                        "TipoMovimiento = 'EOF'")));
}
