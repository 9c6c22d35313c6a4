// TMDContabilidad: the chart of accounts' group test and the fiscal calendar computed from the
// first month of the fiscal year (MesInicioEjercicio): real and relative months, the first and
// last days of a month of a fiscal year and of a whole fiscal year, and the quarter of a date.
// The fiscal year of a date itself comes from the server (GetEjercicio).
#include "accounting/Contmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "platform/rtl/DateTime.h"

namespace {

// The first day (Desde) or the last day of a calendar month.
TDateTime ContmoduCalendarioDia(int Anio, int Mes, bool Desde)
{
    return EncodeDate(Anio, Mes, Desde ? 1 : DaysInAMonth(Anio, Mes));
}

} // namespace

int ObtenerTrimestre(TDateTime Fecha)
{
    return (MonthOf(Fecha) - 1) / 3 + 1;
}

int TMDContabilidad::MesInicio() const
{
    return MesInicioEjercicio < 1 || MesInicioEjercicio > 12 ? 1 : MesInicioEjercicio;
}

bool TMDContabilidad::EsGrupo(const QString &CodigoCuenta)
{
    return CodigoCuenta.size() < int(RealCampoSiExiste(Parametros, QStringLiteral("DigitosCuentas")));
}

int TMDContabilidad::GetMesReal(int MesRelativo) const
{
    const int m = MesInicio();
    if (m == 1) return MesRelativo;
    const int real = MesRelativo + m - 1;
    return real > 12 ? real - 12 : real;
}

TDateTime TMDContabilidad::GetFechaReal(int Ejercicio, int MesRelativo, const QString &Condicion) const
{
    const int anio = MesRelativo + MesInicio() - 1 > 12 ? Ejercicio + 1 : Ejercicio;
    return ContmoduCalendarioDia(anio, GetMesReal(MesRelativo), Condicion == QLatin1String("Desde"));
}

void TMDContabilidad::GetDesdeHastaFechaReal(int Ejercicio, int DesdeMesRelativo, int HastaMesRelativo,
                                             TDateTime &DesdeFecha, TDateTime &HastaFecha) const
{
    DesdeFecha = GetFechaReal(Ejercicio, DesdeMesRelativo, QStringLiteral("Desde"));
    HastaFecha = GetFechaReal(Ejercicio, HastaMesRelativo, QStringLiteral("Hasta"));
}

TDateTime TMDContabilidad::GetFechaInicioEjercicio(int Ejercicio) const
{
    return EncodeDate(Ejercicio, MesInicio(), 1);
}

TDateTime TMDContabilidad::GetFechaFinEjercicio(int Ejercicio) const
{
    const int m = MesInicio();
    if (m == 1) return EncodeDate(Ejercicio, 12, 31);
    return ContmoduCalendarioDia(Ejercicio + 1, m - 1, false);
}

int TMDContabilidad::EjercicioLocal(TDateTime Fecha) const
{
    const int m = MesInicio();
    return m == 1 || MonthOf(Fecha) >= m ? YearOf(Fecha) : YearOf(Fecha) - 1;
}

TDateTime TMDContabilidad::GetFechaInicioEjercicio(TDateTime Fecha) const
{
    return GetFechaInicioEjercicio(EjercicioLocal(Fecha));
}

TDateTime TMDContabilidad::GetFechaFinEjercicio(TDateTime Fecha) const
{
    return GetFechaFinEjercicio(EjercicioLocal(Fecha));
}
