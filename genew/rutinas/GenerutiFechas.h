#pragma once
// Dates and times: parts of a date, fixed-width date texts for files, SQL and documents, month
// arithmetic, times of day and decimal hours, two-digit years, the Spanish names of months and
// weekdays, and the compact date texts of exchange files.
//
// Values are TDateTime: days since 30/12/1899, the time of day as the fraction; 0 stands for a
// missing date.
#include "platform/rtl/FechasCalendario.h"
#include <QString>

using TDateTime = double;

int ObtenerAnio(TDateTime fecha);
int ObtenerMes(TDateTime fecha);  // 1 to 12
int ObtenerDia(TDateTime fecha);
// The year from its third digit on (2005 → 5). A year of one or two digits has no third digit:
// throws EConvertError.
int ObtenerAnioCorto(TDateTime fecha);

QString FormatearAnio(TDateTime fecha);      // at least four digits: "2024"
QString FormatearAnioCorto(TDateTime fecha); // the third and fourth of them: "24"
QString FormatearMes(TDateTime fecha);       // two digits
QString FormatearDia(TDateTime fecha);
QString FormatearHora(TDateTime fecha);
QString FormatearMinuto(TDateTime fecha);
QString FormatearSegundo(TDateTime fecha);

// Day, separator, month, separator, four-digit year; an empty separator means "-"
// (05-03-2024).
QString FormatearFecha(const QString &separador, TDateTime fecha);
QString FormatearFechaCompacta(TDateTime fecha); // yymmdd: 240305
QString FormatearHoraCompleta(TDateTime fecha);  // hh:nn:ss: 09:05:30
QString FormatearFechaLarga(TDateTime fecha);    // 5 de Marzo de 2024

TDateTime ObtenerSoloFecha(TDateTime fecha);    // without the time of day
TDateTime ObtenerSoloHora(TDateTime fecha);     // the time of day alone
TDateTime ObtenerPrimerDiaMes(TDateTime fecha); // the first of its month, no time of day
int ObtenerUltimoDiaMes(TDateTime fecha);       // 28 to 31
TDateTime ObtenerFinDeMes(TDateTime fecha);     // the last day of its month, no time of day

// The same day `meses` months later (or earlier), or the target month's last day when it is
// shorter; the time of day stays. Throws EConvertError when the year leaves 1 to 9999.
TDateTime SumarMeses(int meses, TDateTime fecha);
// The same day and month `anios` years later; 29 February becomes 28 February in a year that
// is not a leap year. The time of day is dropped. Throws EConvertError when the year leaves
// 1 to 9999.
TDateTime SumarAnios(int anios, TDateTime fecha);

// The time of day in decimal hours (milliseconds ignored): 8:30 → 8.5.
double ConvertirHoraEnDecimal(TDateTime fecha);
// A number written as hours.minutes in decimal hours: 8.30 → 8.5, 7.45 → 7.75.
double ConvertirHorasMinutosEnDecimal(double horasMinutos);
// Decimal hours as a time of day, the third and fourth decimals read as hundredths of a
// minute: 8.5 → 08:30:00, 8.7550 → 08:45:30. Outside 0 to 24 hours (or not a number): 0.
TDateTime ConvertirDecimalEnHora(double horas);

bool EsBisiesto(int anio);

// A compact date text: yyyymmdd (eight characters), yymmdd (six) or ymmdd (five, year
// 2000 + y); a longer text is read by its first eight characters. A date that cannot be built
// gives 0; a text of any other length warns "El formato de la fecha … es incorrecto" through
// MensajeSegunSilencio and gives 0.
TDateTime ConvertirTextoEnFecha(const QString &texto);



QString ObtenerNombreMes(int mes);             // 1 "Enero" … 12 "Diciembre"; else empty
QString ObtenerNombreDiaSemana(int dia);       // 1 "Lunes" … 7 "Domingo"; else empty
