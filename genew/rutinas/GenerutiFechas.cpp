#include "genew/rutinas/GenerutiFechas.h"

#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrConvert.h"

#include <QDate>

#include <cmath>

namespace {

QString DosDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

struct Partes
{
    int anio = 0, mes = 0, dia = 0;
    int hora = 0, minuto = 0, segundo = 0, milisegundo = 0;
};

Partes Descomponer(TDateTime fecha)
{
    Partes p;
    DecodeDateTime(fecha, p.anio, p.mes, p.dia, p.hora, p.minuto, p.segundo, p.milisegundo);
    return p;
}

// A part of a compact date text: its number, or `defecto` when it does not read.
int LeerParte(const QString &texto, qsizetype desde, qsizetype largo, int defecto)
{
    int valor = defecto;
    return TryStrToInt(texto.mid(desde, largo), valor) ? valor : defecto;
}

} // namespace

int ObtenerAnio(TDateTime fecha) { return Descomponer(fecha).anio; }
int ObtenerMes(TDateTime fecha) { return Descomponer(fecha).mes; }
int ObtenerDia(TDateTime fecha) { return Descomponer(fecha).dia; }

int ObtenerAnioCorto(TDateTime fecha)
{
    return StrToInt(QString::number(ObtenerAnio(fecha)).mid(2));
}

QString FormatearAnio(TDateTime fecha)
{
    return QStringLiteral("%1").arg(ObtenerAnio(fecha), 4, 10, QLatin1Char('0'));
}

QString FormatearAnioCorto(TDateTime fecha) { return FormatearAnio(fecha).mid(2, 2); }
QString FormatearMes(TDateTime fecha) { return DosDigitos(ObtenerMes(fecha)); }
QString FormatearDia(TDateTime fecha) { return DosDigitos(ObtenerDia(fecha)); }
QString FormatearHora(TDateTime fecha) { return DosDigitos(Descomponer(fecha).hora); }
QString FormatearMinuto(TDateTime fecha) { return DosDigitos(Descomponer(fecha).minuto); }
QString FormatearSegundo(TDateTime fecha) { return DosDigitos(Descomponer(fecha).segundo); }

QString FormatearFecha(const QString &separador, TDateTime fecha)
{
    const QString s = separador.isEmpty() ? QStringLiteral("-") : separador;
    return FormatearDia(fecha) + s + FormatearMes(fecha) + s + FormatearAnio(fecha);
}

QString FormatearFechaCompacta(TDateTime fecha)
{
    return FormatearAnioCorto(fecha) + FormatearMes(fecha) + FormatearDia(fecha);
}

QString FormatearHoraCompleta(TDateTime fecha)
{
    return FormatearHora(fecha) + u':' + FormatearMinuto(fecha) + u':' + FormatearSegundo(fecha);
}

QString FormatearFechaLarga(TDateTime fecha)
{
    const Partes p = Descomponer(fecha);
    return QString::number(p.dia) + QLatin1String(" de ") + ObtenerNombreMes(p.mes)
           + QLatin1String(" de ") + QString::number(p.anio);
}

TDateTime ObtenerSoloFecha(TDateTime fecha) { return DateOf(fecha); }

TDateTime ObtenerSoloHora(TDateTime fecha)
{
    const Partes p = Descomponer(fecha);
    return EncodeTime(p.hora, p.minuto, p.segundo, p.milisegundo);
}

TDateTime ObtenerPrimerDiaMes(TDateTime fecha)
{
    const Partes p = Descomponer(fecha);
    return EncodeDate(p.anio, p.mes, 1);
}

int ObtenerUltimoDiaMes(TDateTime fecha)
{
    const Partes p = Descomponer(fecha);
    return DaysInAMonth(p.anio, p.mes);
}

TDateTime ObtenerFinDeMes(TDateTime fecha)
{
    const Partes p = Descomponer(fecha);
    return EncodeDate(p.anio, p.mes, DaysInAMonth(p.anio, p.mes));
}

TDateTime SumarMeses(int meses, TDateTime fecha) { return IncMonth(fecha, meses); }

TDateTime SumarAnios(int anios, TDateTime fecha)
{
    const Partes p = Descomponer(fecha);
    const qint64 destino = qint64(p.anio) + anios;
    if (destino < 1 || destino > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    const int anio = int(destino);
    if (p.mes == 2 && p.dia == 29 && !IsLeapYear(anio))
        return EncodeDate(anio, 2, 28);
    return EncodeDate(anio, p.mes, p.dia);
}

double ConvertirHoraEnDecimal(TDateTime fecha)
{
    const Partes p = Descomponer(fecha);
    return p.hora + p.minuto / 60.0 + p.segundo / 3600.0;
}

double ConvertirHorasMinutosEnDecimal(double horasMinutos)
{
    // Five thirds in extended precision: the fraction holds minutes, 0.60 of them an hour.
    constexpr long double kCincoTercios = 1.6666666666666666666L;
    const long double entera = std::trunc(static_cast<long double>(horasMinutos));
    const long double fraccion = static_cast<long double>(horasMinutos) - entera;
    return static_cast<double>(entera + fraccion * kCincoTercios);
}

TDateTime ConvertirDecimalEnHora(double horas)
{
    // The scaled value written as six digits: hh, then minutes and seconds as hundredths
    // (hundredths × 0.6 = minutes or seconds). Only 0 up to 24 hours fit a time of day.
    if (!std::isfinite(horas) || horas < 0 || horas >= 24)
        return 0;
    const qint64 escalado = std::llround(static_cast<long double>(horas) * 10000);
    const QString digitos = QStringLiteral("%1").arg(escalado, 6, 10, QLatin1Char('0'));
    const int h = LeerParte(digitos, 0, 2, 0);
    const int m = LeerParte(digitos, 2, 2, 0) * 6 / 10;
    const int s = LeerParte(digitos, 4, 2, 0) * 6 / 10;
    TDateTime hora = 0;
    return TryEncodeTime(h, m, s, 0, hora) ? hora : 0;
}

bool EsBisiesto(int anio) { return IsLeapYear(anio); }

TDateTime ConvertirTextoEnFecha(const QString &texto)
{
    const QString t = texto.size() > 8 ? texto.left(8) : texto;
    int anio = 0, mes = 0, dia = 0;
    switch (t.size()) {
    case 8:
        anio = LeerParte(t, 0, 4, 0);
        mes = LeerParte(t, 4, 2, -1);
        dia = LeerParte(t, 6, 2, -1);
        break;
    case 6: {
        const int corto = LeerParte(t, 0, 2, 0);
        anio = corto >= 50 ? 1900 + corto : 2000 + corto;
        mes = LeerParte(t, 2, 2, -1);
        dia = LeerParte(t, 4, 2, -1);
        break;
    }
    case 5:
        anio = 2000 + LeerParte(t, 0, 1, 0);
        mes = LeerParte(t, 1, 2, -1);
        dia = LeerParte(t, 3, 2, -1);
        break;
    default:
        MensajeSegunSilencio(QStringLiteral("El formato de la fecha ") + texto
                             + QStringLiteral(" es incorrecto"));
        return 0;
    }
    TDateTime fecha = 0;
    return TryEncodeDate(anio, mes, dia, fecha) ? fecha : 0;
}

QString ObtenerNombreMes(int mes)
{
    static const char *const nombres[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                          "Mayo",       "Junio",   "Julio",     "Agosto",
                                          "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf8(nombres[mes - 1]);
}

QString ObtenerNombreDiaSemana(int dia)
{
    static const char *const nombres[] = {"Lunes",   "Martes", "Miércoles", "Jueves",
                                          "Viernes", "Sábado", "Domingo"};
    if (dia < 1 || dia > 7)
        return {};
    return QString::fromUtf8(nombres[dia - 1]);
}

