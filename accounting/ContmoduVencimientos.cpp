// TMDContabilidad::CalcularVencimientos: an invoice amount of a customer or a supplier split
// into the due dates of its payment form, moved to the account's payment days, to the
// replacement calendar and out of the customer's vacation month.
#include "accounting/Contmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Text that is not a whole number reads as 0, which the code below takes as no payment day, no
// vacation month or no bills.
int Entero(const QString &Texto)
{
    bool ok = false;
    const int n = Texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

TDateTime Dia(int Anio, int Mes, int DiaMes)
{
    return EncodeDate(Anio, Mes, DiaMes);
}

// Day X of the date's month, no later than its last day.
TDateTime DiaEsteMes(TDateTime Fecha, int X)
{
    int a = 0, m = 0, d = 0;
    DecodeDate(Fecha, a, m, d);
    return Dia(a, m, std::min(X, ObtenerUltimoDiaMes(Fecha)));
}

// Day X of the previous month (clamped to it).
TDateTime DiaMesAnterior(TDateTime Fecha, int X)
{
    int a = 0, m = 0, d = 0;
    DecodeDate(Fecha, a, m, d);
    // Day X is built in a month of 31 days, so that the date exists, and SumarMeses then goes back
    // to the wanted month and shortens it there. From 10 April with X = 31, it builds 31 May and
    // goes back two months to 31 March; from 10 March it builds 31 March and goes back one to the
    // end of February.
    const int x = std::min(X, 31);
    if (m == 2 || m == 4 || m == 6 || m == 9 || m == 11) {
        const int ms = m + 1; // a 31-day month: March, May, July, October or December
        return SumarMeses(-2, Dia(a, ms, x));
    }
    return SumarMeses(-1, Dia(a, m, x));
}

// Day D1 of the next month (clamped to it).
TDateTime DiaMesSiguiente(TDateTime Fecha, int D1)
{
    return SumarMeses(1, DiaEsteMes(Fecha, D1));
}

} // namespace

// Moves a date to one of up to three payment days of the month, which must come in ascending order
// and be filled from D1 on: without D1 the date stays as it is, and without D2 the third is
// ignored in the nearest-day search.
TDateTime TMDContabilidad::AjustarDiaPago(TDateTime Fecha, int D1, int D2, int D3, bool AFavorLibrado)
{
    if (D1 <= 0) return Fecha;
    // Payment days above the longest month are outside the data: they read as the month's end.
    D1 = std::min(D1, 31);
    D2 = std::min(D2, 31);
    D3 = std::min(D3, 31);
    int a = 0, m = 0, d = 0;
    DecodeDate(Fecha, a, m, d);
    const int L = ObtenerUltimoDiaMes(Fecha);
    if (AFavorLibrado) {
        // In this mode the date never moves back: it takes the first payment day not yet past. The
        // cut to L lets day 31 match 30 April. With days 10 and 25, the 26th goes to the 10th of
        // the next month.
        for (const int x : {D1, D2, D3})
            if (x > 0 && std::min(x, L) >= d) return DiaEsteMes(Fecha, x);
        return DiaMesSiguiente(Fecha, D1);
    }
    // Otherwise the nearest payment day wins, so both neighbours are worked out with their
    // distance in days.
    int atras = 0, adelante = 0;
    TDateTime haciaAtras = 0, haciaAdelante = 0;
    if (D2 > 0 && D3 > 0) {
        if (d < D1) {
            // Before the first payment day, the one behind is the last of the previous month,
            // whose length is taken to be L. On 3 January with days 10, 20 and 28, the distance
            // back is |28 - 31 - 3| = 6 against 7 ahead, so the result is 28 December.
            atras = std::abs(D3 - L - d), adelante = D1 - d;
            haciaAtras = DiaMesAnterior(Fecha, D3), haciaAdelante = DiaEsteMes(Fecha, D1);
        } else if (d < D2) {
            atras = d - D1, adelante = D2 - d;
            haciaAtras = DiaEsteMes(Fecha, D1), haciaAdelante = DiaEsteMes(Fecha, D2);
        } else if (d < D3) {
            atras = d - D2, adelante = D3 - d;
            haciaAtras = DiaEsteMes(Fecha, D2), haciaAdelante = DiaEsteMes(Fecha, D3);
        } else {
            // After the last payment day, the next one is D1 of the following month: on 29 March
            // with D1 = 5, it is 31 - 29 + 5 = 7 days away.
            atras = d - D3, adelante = L - d + D1;
            haciaAtras = DiaEsteMes(Fecha, D3), haciaAdelante = DiaMesSiguiente(Fecha, D1);
        }
    } else if (D2 > 0) {
        if (d < D1) {
            atras = std::abs(D2 - L - d), adelante = D1 - d;
            haciaAtras = DiaMesAnterior(Fecha, D2), haciaAdelante = DiaEsteMes(Fecha, D1);
        } else if (d < D2) {
            atras = d - D1, adelante = D2 - d;
            haciaAtras = DiaEsteMes(Fecha, D1), haciaAdelante = DiaEsteMes(Fecha, D2);
        } else {
            atras = d - D2, adelante = L - d + D1;
            haciaAtras = DiaEsteMes(Fecha, D2), haciaAdelante = DiaMesSiguiente(Fecha, D1);
        }
    } else {
        // A single payment day is its own neighbour on both sides. With D1 = 15, 30 March is 15
        // days past and 16 short, so it goes back to 15 March; 31 March goes on to 15 April.
        if (d < D1) {
            atras = std::abs(D1 - L - d), adelante = D1 - d;
            haciaAtras = DiaMesAnterior(Fecha, D1), haciaAdelante = DiaEsteMes(Fecha, D1);
        } else {
            atras = d - D1, adelante = L - d + D1;
            haciaAtras = DiaEsteMes(Fecha, D1), haciaAdelante = DiaMesSiguiente(Fecha, D1);
        }
    }
    // A tie goes to the later date. A date already on a payment day has distance 0 behind and
    // stays.
    return atras < adelante ? haciaAtras : haciaAdelante;
}

// Returns lines ended by CRLF: first bank;payment form, then date;amount;situation for each bill.
// The result is empty if the payment forms cannot be opened or the form is not found.
QString TMDContabilidad::CalcularVencimientos(const QString &TipoCuenta, const QString &CodigoCuenta, TDateTime Fecha,
                                              double Importe, int CMoneda, short CodigoFPagoDef)
{
    QString resultado;
    if (!FPago || !ModuloDatos || !ModuloDatos->AbrirEIniciarTablaOK(FPago)) return resultado;
    const bool cliente = TipoCuenta == QLatin1String("Cliente");
    const QString base = cliente ? QStringLiteral("SELECT CodigoFPago, DiaPago1, DiaPago2, DiaPago3,        CodigoBancoCobro, "
                                                  "MesVacaciones FROM CLIENTE ")
                                 : QStringLiteral("SELECT CodigoFPago, DiaPago1, DiaPago2, DiaPago3,        CodigoBancoPago "
                                                  "FROM PROVEEDR ");
    QString fila;
    // The code reaches the statement as an integer, or quoted as an account.
    bool esEntero = false;
    // A numeric code is first tried as Codigo; if that finds nothing or fails, the same text is
    // tried as CuentaContable.
    const qlonglong codigo = CodigoCuenta.trimmed().toInt(&esEntero);
    if (esEntero)
        fila = TModuloDatos::EjecutarSentenciaSQL(base + QStringLiteral(" WHERE Codigo = ") + QString::number(codigo),
                                                  QStringLiteral("Database"), QString());
    if (fila.isEmpty() || fila.startsWith(QLatin1String("Error")))
        fila = TModuloDatos::EjecutarSentenciaSQL(base + QStringLiteral(" WHERE CuentaContable = ") + Entrecomillar(CodigoCuenta),
                                                  QStringLiteral("Database"), QString());
    if (fila.startsWith(QLatin1String("Error"))) fila.clear();
    fila = fila.split(QStringLiteral("\r\n")).value(0);
    // Fields are taken by position, so these indexes depend on the column order of the SELECT
    // above. With no row found they read as 0.
    const auto Campo = [&](int i) { return Entero(ObtenerElemento(i, fila, QStringLiteral("|"))); };
    const int formaPago = CodigoFPagoDef != 0 ? CodigoFPagoDef : Campo(0);
    const int D1 = Campo(1), D2 = Campo(2), D3 = Campo(3), banco = Campo(4);
    const int vacaciones = cliente ? Campo(5) : 0;
    // Leaves the shared FPago table on the chosen form; Texto reads from that current row, so
    // nothing may move it before the loop ends.
    if (!FPago->Locate(QStringLiteral("Codigo"), Variant(formaPago))) return resultado;
    const auto Texto = [this](const char *c) {
        const TField *f = FPago->FindField(QLatin1String(c));
        return f ? f->AsString().trimmed() : QString();
    };
    resultado = QString::number(banco) + u';' + QString::number(formaPago) + QStringLiteral("\r\n");
    const int decimales = ModuloDatos ? ModuloDatos->DecimalesMoneda(CMoneda) : 2;
    const QString situacion = cliente ? Texto("SituacionEfecto") : Texto("SituacionEfectoPago");
    // The replacement calendar reads the customer code as an integer only.
    const QString codigoVencimientos = esEntero ? QString::number(codigo) : QStringLiteral("NULL");
    // Carried from one bill to the next, so a later term counts from the previous due date with
    // its adjustments included.
    TDateTime fecha = Fecha;
    double acumulado = 0;
    for (int i = 1; i <= Entero(Texto("NumeroEfectos")); ++i) {
        const int n = Entero(Texto("NumeroEfectos"));
        const int dias = Entero(Texto(i == 1 ? "DiasPrimero" : "DiasCadencia"));
        // Natural days are added as they are; otherwise the term is turned into whole months of 30
        // days, so 90 days move the date three months.
        if (Texto("DiasNaturales") == QLatin1String("SI")) fecha += dias;
        else fecha = SumarMeses(int(std::trunc(double(RedondearEntero(dias / 30.0L)))), fecha);
        double importe = RedondearDecimales(decimales, Importe / n);
        if (i == 1) acumulado = 0;
        // The last bill takes what is left, so that the bills add up to the invoice: 100 in three
        // with two decimals gives 33.33, 33.33 and 33.34.
        if (i == n) importe = RedondearDecimales(decimales, Importe - acumulado);
        acumulado += importe;
        fecha = AjustarDiaPago(fecha, D1, D2, D3, Texto("AFavorLibrado") == QLatin1String("SI"));
        const QString D = ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QString());
        const QString nueva =
            TModuloDatos::EjecutarSentenciaSQL(cliente ? QStringLiteral("SELECT NuevoVencimiento FROM VENCIMTO   WHERE CodigoCliente = ") +
                                                             codigoVencimientos + QStringLiteral("  AND DesdeVencimiento <= ") + D +
                                                             QStringLiteral("  AND HastaVencimiento >= ") + D
                                                       : QStringLiteral("SELECT NuevaFechaVto FROM PARACCOM   WHERE DesdeFechaVto <= ") +
                                                             D + QStringLiteral("    AND HastaFechaVto >= ") + D,
                                               QStringLiteral("Database"), QString())
                .split(QStringLiteral("\r\n"))
                .value(0)
                .trimmed();
        // The replacement date arrives as a number, the form TDateTime has. An empty or failed
        // answer keeps the calculated date.
        if (!nueva.isEmpty() && !nueva.startsWith(QLatin1String("Error"))) fecha = ConvertirTextoEnRealSimple(nueva);
        int a = 0, m = 0, d = 0;
        DecodeDate(fecha, a, m, d);
        // Tested last, on the replaced date: with month 8, 15 August becomes 15 September. The
        // payment days are not applied again to this bill.
        if (vacaciones != 0 && m == vacaciones) fecha = SumarMeses(1, fecha);
        resultado += DateToStr(fecha) + u';' + FloatToStr(importe) + u';' + situacion + QStringLiteral("\r\n");
    }
    return resultado;
}
