// TMDContabilidad: VAT tax periods ("yyyy/mm") and accounting-date checks. A company declares
// monthly ("IVA Normal Mensual") or quarterly; the previous period stays open until the
// cut-off day of the current month (DiaCortePeriodoImpositivo, 15 outside 1 to 30), or, when
// that day is no working day, until the next working day of the working calendar
// (vwPralix_CalendarioLaboral). Today is the server's date. The date checks warn through the
// silent-mode message routines; the filling of missing periods runs as one unit of work.
#include "accounting/Contmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"

#include <QDate>

namespace {

// Day `Dia` of a month, or its last day when the month is shorter.
TDateTime ContmoduPeriodosDia(int Anio, int Mes, int Dia)
{
    return EncodeDate(Anio, Mes, qMin(Dia, DaysInAMonth(Anio, Mes)));
}

// The first date of the working calendar on or after (`Igual` false) or exactly on the date;
// 0 when there is none.
TDateTime ContmoduPeriodosCalendario(TDateTime Fecha, bool Igual)
{
    TKRMQuery q(nullptr);
    q.SetSQLText(QStringLiteral("SELECT TOP 1 * FROM vwPralix_CalendarioLaboral   WHERE Fecha ")
                 + (Igual ? QStringLiteral("= ") : QStringLiteral(">= "))
                 + ConvertirVariantEnTexto(Variant::fromDateTime(Fecha), QString()) + QStringLiteral("  ORDER BY Fecha"));
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open")) || q.IsEmpty()) return 0;
    return q.FieldByName(QStringLiteral("Fecha"))->AsDateTime();
}

TDateTime ContmoduPeriodosFechaParametro(const TDataSet *Parametros, const char *Campo)
{
    const TField *f = Parametros && Parametros->Active() ? Parametros->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f && !f->IsNull() ? f->AsDateTime() : 0;
}

QString ContmoduPeriodosTexto(TDateTime Fecha)
{
    return QStringLiteral("%1/%2").arg(YearOf(Fecha), 4, 10, QLatin1Char('0')).arg(MonthOf(Fecha), 2, 10, QLatin1Char('0'));
}

} // namespace

TDateTime TMDContabilidad::HoyPeriodos()
{
    if (FechaServidorPeriodos) return DateOf(FechaServidorPeriodos());
    if (!ModuloDatos) return 0;
    const QDate hoy = QDate::fromString(ModuloDatos->GetServerDateTime(QStringLiteral("Date")).trimmed(), QStringLiteral("dd/MM/yyyy"));
    TDateTime fecha = 0;
    return hoy.isValid() && TryEncodeDate(hoy.year(), hoy.month(), hoy.day(), fecha) ? fecha : 0;
}

int TMDContabilidad::DiaCortePeriodoImpositivo()
{
    const int dia = int(RealCampoSiExiste(Parametros, QStringLiteral("DiaCortePeriodoImpositivo")));
    return dia < 1 || dia > 30 ? 15 : dia;
}

bool TMDContabilidad::EsPeriodoMensual()
{
    return TextoCampoSiExiste(Parametros, QStringLiteral("RegimenIva")).trimmed() == QLatin1String("IVA Normal Mensual");
}

bool TMDContabilidad::EsPeriodoImpositivoValido(const QString &Periodo)
{
    if (!ValidarMesAnio(Periodo)) return false;
    TModuloDatos::RefrescarTabla(Parametros);
    const TDateTime hoy = HoyPeriodos();
    if (hoy == 0) return false;
    const int anioHoy = YearOf(hoy), mesHoy = MonthOf(hoy);
    const TDateTime corte = ContmoduPeriodosDia(anioHoy, mesHoy, DiaCortePeriodoImpositivo());
    const int anio = Periodo.section(u'/', 0, 0).toInt();
    const int mes = Periodo.section(u'/', 1, 1).toInt();
    // Periods are told apart by year and month (or quarter): a period of another year is never
    // taken for one of this year.
    if (EsPeriodoMensual()) {
        const int periodo = anio * 12 + mes, actual = anioHoy * 12 + mesHoy;
        if (periodo >= actual) return true;
        if (periodo < actual - 1) return false;
    } else {
        const int periodo = anio * 4 + (mes + 2) / 3, actual = anioHoy * 4 + (mesHoy + 2) / 3;
        if (periodo == actual) return true;
        if (periodo != actual - 1) return false;
    }
    // The previous period: open before the cut-off date, on it when it is a working day, and
    // until the working day that follows it otherwise.
    if (hoy < corte) return true;
    if (hoy == corte && ContmoduPeriodosCalendario(corte, true) != 0) return true;
    const TDateTime siguiente = ContmoduPeriodosCalendario(corte, false);
    // Without a working day on or after the cut-off date the period is closed.
    return siguiente != 0 && hoy < siguiente;
}

QString TMDContabilidad::CalcularPeriodoImpositivo(TDateTime FechaReferencia, const QString &Opciones)
{
    TModuloDatos::RefrescarTabla(Parametros);
    const int diaCorte = DiaCortePeriodoImpositivo();
    if (ObtenerValorParametro(QStringLiteral("FuncionSerie"), Opciones) == QLatin1String("Facturas Clave R.Especial 15"))
        return ContmoduPeriodosTexto(FechaReferencia);
    const TDateTime hoy = HoyPeriodos();
    const int anioHoy = YearOf(hoy), mesHoy = MonthOf(hoy);
    TDateTime fecha = hoy;
    if (EsPeriodoMensual()) {
        if (DayOf(hoy) <= diaCorte && FechaReferencia < EncodeDate(anioHoy, mesHoy, 1))
            fecha = EncodeDate(anioHoy, mesHoy, 1) - 1; // the previous month's last day
    } else {
        const int trimestreHoy = ObtenerAnioCorto(hoy) * 4 + ObtenerTrimestre(hoy);
        const int trimestreReferencia = ObtenerAnioCorto(FechaReferencia) * 4 + ObtenerTrimestre(FechaReferencia);
        const int primerMes = (ObtenerTrimestre(hoy) - 1) * 3 + 1;
        const TDateTime corte = ContmoduPeriodosDia(anioHoy, primerMes, diaCorte);
        if (hoy > corte)
            fecha = trimestreReferencia >= trimestreHoy ? FechaReferencia : hoy;
        else if (trimestreReferencia >= trimestreHoy - 1)
            fecha = FechaReferencia;
        else
            fecha = EncodeDate(anioHoy, primerMes, 1) - 1; // the previous quarter's last day
    }
    return ContmoduPeriodosTexto(fecha);
}

void TMDContabilidad::AsignarPeriodoImpositivo(QString &MsgError)
{
    // Both registers or neither: one unit of work, the caller's when one is open.
    const bool propia = !TransaccionEnCurso && fGENEINIC && fGENEINIC->IniciarTransaccion();
    QString motivo;
    for (const char *registro : {"RECIBIDA", "EMITIDA"}) {
        const QString tabla = QString::fromLatin1(registro), alias = tabla.left(1);
        bool fallida = false;
        const QString respuesta = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("UPDATE %2  SET %2.PeriodoImpositivo = CAST(YEAR(A.Fecha) AS VARCHAR(4)) + '/' + "
                           "RIGHT('0' + RTRIM(MONTH(A.Fecha)), 2)   FROM %1 %2 JOIN APUNTE A ON %2.Ejercicio = A.Ejercicio "
                           "AND %2.NumeroAsiento = A.NumeroAsiento AND %2.NumeroApunte = A.NumeroApunte   WHERE "
                           "%2.PeriodoImpositivo IS NULL OR %2.PeriodoImpositivo = ''")
                .arg(tabla, alias),
            QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
        if (fallida) {
            motivo = respuesta.section(QStringLiteral("Motivo: "), 1);
            if (motivo.isEmpty()) motivo = respuesta;
            break;
        }
    }
    if (!motivo.isEmpty()) {
        MsgError = QStringLiteral("Error: ") + motivo;
        if (propia)
            fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        else if (TransaccionEnCurso)
            ErrorEnTransaccion = true;
        return;
    }
    if (propia && !fGENEINIC->FinalizarTransaccion()) {
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        MsgError = QStringLiteral("Error: ") + QStringLiteral("No se han podido grabar los periodos impositivos");
    }
}

bool TMDContabilidad::TestFechaContableOk(int ElEjercicio, TDateTime Fecha, const QString &Opciones)
{
    TModuloDatos::RefrescarTabla(Parametros);
    const QString texto = ExtraerEntre(Opciones, QStringLiteral("Texto:"), QStringLiteral(","));
    const QString sufijo = Opciones.contains(QLatin1String("Texto:")) ? QStringLiteral(" (") + texto + u')' : QString();
    const bool silenciosa = Opciones.contains(QLatin1String("Silenciosa"));
    const auto avisar = [&](const QString &aviso) {
        if (!silenciosa) MensajeSegunSilencio(aviso + sufijo);
    };
    const TDateTime dia = DateOf(Fecha);
    bool resultado = true;
    if (dia < GetFechaInicioEjercicio(ElEjercicio) || dia > GetFechaFinEjercicio(ElEjercicio)) {
        avisar(QStringLiteral("¡El año de la fecha no pertenece al ejercicio!"));
        resultado = false;
    }
    if (!Opciones.contains(QLatin1String("NoCheckFechaCierre"))) {
        if (Fecha <= ContmoduPeriodosFechaParametro(Parametros, "FechaUltimoCierre")) {
            avisar(QStringLiteral("¡No puede agregar, modificar o eliminar asientos en una fecha anterior a la Fecha de Cierre!"));
            resultado = false;
        }
        if (Opciones.contains(QLatin1String("EsFactura"))
            && Fecha <= ContmoduPeriodosFechaParametro(Parametros, "FechaUltimoCierreFacturas")) {
            avisar(QStringLiteral(
                "¡No puede agregar, modificar o eliminar asientos en una fecha anterior a la Fecha de Cierre de Facturas!"));
            resultado = false;
        }
    }
    return resultado;
}

bool TMDContabilidad::TestDesdeHastaMesOk(int DesdeMes, int HastaMes)
{
    const int m = MesInicio();
    const bool valido = m == 1 ? DesdeMes >= 1 && HastaMes <= 12 && DesdeMes <= HastaMes
                               : DesdeMes >= m && DesdeMes <= 12 && HastaMes >= 1 && HastaMes <= m - 1;
    if (!valido) MensajeSegunSilencio(QStringLiteral("¡El rango Desde-Hasta Mes es incorrecto!"));
    return valido;
}
