// TMDCalidad: the calibration dates of the measuring equipment: the last calibration, the next
// one planned from it, and the equipment due for calibration.
#include "production/CALIMODU.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include <algorithm>
#include <cmath>
#include <exception>

using almacen::Literal;

namespace {

// Answers refused as dates before the question gives up, writing nothing.
constexpr int kIntentosFecha = 10;

QString Condicion(const QString &CodigoEquipo)
{
    return QStringLiteral(" WHERE CodigoEquipo = ") + Literal(CodigoEquipo);
}

// The date the user gives for the next calibration; false when the answer is empty.
bool PreguntarFecha(const QString &CodigoEquipo, TDateTime &Fecha)
{
    for (int intento = 0; intento < kIntentosFecha; ++intento) {
        QString respuesta;
        PreguntaSegunSilencio(QStringLiteral("Introduzca la Fecha de Próxima Calibración para el Equipo ") + CodigoEquipo,
                              respuesta);
        respuesta = respuesta.trimmed();
        if (respuesta.isEmpty()) return false;
        if (ValidarFecha(respuesta, QStringLiteral("Fecha de Próxima Calibración"))) {
            Fecha = StrToDate(respuesta);
            return true;
        }
    }
    return false;
}

} // namespace

TDateTime TMDCalidad::FechaUltimaCalibracion(const QString &CodigoEquipo)
{
    const Variant fecha = produccion::PrimerDato(QStringLiteral("SELECT MAX(Fecha) FROM CALIBRAC  ") + Condicion(CodigoEquipo),
                                                 QStringLiteral("Open,Silencio"));
    if (fecha.isNullOrEmpty()) return 0;
    const TDateTime valor = fecha.isText() ? ConvertirTextoEnRealSimple(fecha.toString()) : fecha.toDateTime();
    return std::isfinite(valor) ? valor : 0;
}

void TMDCalidad::AjustaFechaProximaCalibracion(const QString &CodigoEquipo)
{
    const TDateTime ultima = FechaUltimaCalibracion(CodigoEquipo);
    const std::unique_ptr<TKRMQuery> equipo =
        produccion::Consulta(QStringLiteral("SELECT FechaProxCalBloqueada, IntervaloCalibracion FROM EQUIPO") + Condicion(CodigoEquipo));
    if (!equipo || equipo->Eof()) return;
    if (equipo->FieldByName(QStringLiteral("FechaProxCalBloqueada"))->AsString() == QLatin1String("SI")) return;

    TDateTime proxima = 0;
    if (ultima != 0) {
        const double meses = produccion::NumeroDe(equipo->FieldByName(QStringLiteral("IntervaloCalibracion"))->Value());
        try {
            proxima = SumarMeses(int(std::trunc(std::clamp(meses, -120000.0, 120000.0))), ultima);
        } catch (const std::exception &) {
            // A date outside the calendar is not written.
            return;
        }
    } else if (!PreguntarFecha(CodigoEquipo, proxima)) {
        return;
    }
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE EQUIPO SET FechaProximaCalibracion = ")
                                           + ConvertirVariantEnTexto(Variant::fromDateTime(proxima), QString())
                                           + Condicion(CodigoEquipo),
                                       QStringLiteral("Database"), QString());
}

QString TMDCalidad::GetEquiposSinCalibrar(TDateTime DesdeFecha)
{
    return TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT FechaProximaCalibracion, CodigoEquipo, Descripcion FROM EQUIPO   WHERE (FechaProximaCalibracion > 0 "
                       "AND FechaProximaCalibracion IS NOT NULL)     AND FechaProximaCalibracion - DiasAntelacion <= ")
            + ConvertirVariantEnTexto(Variant::fromDateTime(DesdeFecha), QString())
            + QStringLiteral("     AND (FechaBaja < 1 OR FechaBaja IS NULL)  ORDER BY FechaProximaCalibracion"),
        QStringLiteral("Database"), QString());
}
