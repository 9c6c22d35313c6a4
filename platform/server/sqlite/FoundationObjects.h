#pragma once
// The server-side functions the foundation needs (registered by registerFoundationObjects):
//   fnPralix_GetToken(index, text, separator): the part of `text` at `index` (from 0),
//       parts separated by `separator` ("|" when empty); "" when there are fewer parts.
//   fnPralix_GetValorLista(text, name [, default [, section]]): the value of the first
//       "name=value" line of a memo configuration text (names without regard to case),
//       inside "[section]" when one is given; `default` when missing or empty.
//   fnPralix_MinDATETIME(): the system's smallest date-time, its day zero 30/12/1899 00:00,
//       on which time-only values are stored.
//   fnPralix_GetSerie(number, kind): the code of the document series (table SERIE) of that
//       kind ('' = any) whose number range holds `number`; 0 when none. A series is of a kind
//       when its function is the kind or begins with it and a blank ("Facturas Proforma" is of
//       the kind "Facturas"), without regard to case or trailing blanks.
//   fnPralix_GetEjercicio(date): the fiscal year that holds the date, numbered by the calendar
//       year in which it begins, its first month PARACONT.MesInicioEjercicio (0, no row or no
//       table: January); NULL for NULL or a text that is no date.
#include <QString>
#include <QtGlobal>

struct sqlite3;

namespace server::foundation {

QString getToken(qint64 index, const QString &text, const QString &separator);
QString getValorLista(const QString &text, const QString &name, const QString &defaultValue,
                      const QString &section = QString());
// Lowest and highest number of series `code` with `digits` digits: the code followed by
// zeros / nines up to `digits` digits in all; the code itself when it has that many already.
void serieRange(qint64 code, int digits, qint64 *lowest, qint64 *highest);
// Whether a series of function `function` is of the kind `kind` (see fnPralix_GetSerie).
bool serieOfKind(const QString &function, const QString &kind);
// The series of `number` read from the SERIE table of `db`.
qint64 getSerie(sqlite3 *db, qint64 number, const QString &function);

// The fiscal year of a calendar year and month when the fiscal year begins in `firstMonth`
// (below 1 or above 12: January).
int fiscalYear(int year, int month, int firstMonth);

// Adds the five functions to ServerObjects (registerFoundationObjects does it once).
void registerAll();

} // namespace server::foundation
