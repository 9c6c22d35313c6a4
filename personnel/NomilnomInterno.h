#pragma once
// What the files of the payslip listing share: the columns of the engine's rows read and
// written as numbers, the month of a date as year × 100 + month, the statement of a payslip's
// lines and the placing of a printed line.
#include <QString>

class TDataSet;
class TKRMQuery;

namespace listado_nominas {

// The column's number, 0 when null.
double Numero(TDataSet *Tabla, const char *Columna);
// Sets the column (the row is in edit or insert).
void Poner(TDataSet *Tabla, const char *Columna, double Valor);
// Adds to the column, a null column counting 0.
void Sumar(TDataSet *Tabla, const char *Columna, double Valor);
// The month of a date as year × 100 + month (November 2024: 202411).
int MesDe(const QString &Fecha);
// The month after it (202412 → 202501).
int MesSiguiente(int Mes);
// The lines of the payslip on the current row of Nomina, in line order.
QString SentenciaLineas(TDataSet *Nomina);
// Whether a payslip line is printed: not a concept with amount 0, not eventual, not hidden.
bool LineaImprimible(TDataSet *LNomina);
// The block of a printed line: "1" for a salary concept ("SI" or empty), else "2".
QString BloqueLinea(TDataSet *LNomina);
// Whether the amount of a line goes to the accruals: positive, or a salary concept.
bool EsDevengo(TDataSet *LNomina);
// The five key columns of a header row, as Locate takes them.
QString ClaveCabecera();
// The deduction amount X placed in Deducciones when positive, else in Devengos.
void PonerDeduccion(TDataSet *LTemporal, double Importe);

} // namespace listado_nominas
