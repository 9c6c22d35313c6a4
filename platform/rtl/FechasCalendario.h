#pragma once
// Calendar routines the kernel and the exchange-file readers share: a two-digit year made
// whole and the ISO 8601 week date.
#include "platform/rtl/DateTime.h"

// 100 and more unchanged; 50 to 99 → 1950 to 1999; below 50 → 2000 onwards.
int CompletarAnio(int anio);

// The ISO 8601 week date: the day (1 Monday … 7 Sunday) of the week of the week-numbering
// year (week 1 holds 4 January); 0, the missing date, outside a valid week date. The year's
// last week is 52 or 53.
TDateTime FechaSemanaISO(int anio, int semana, int diaDeSemana);
int UltimaSemanaISO(int anio);
