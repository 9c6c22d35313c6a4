#pragma once
// The grouping formulas of payroll reports: the user's small formulas that define the value
// of a report line over payslip columns, payroll concepts, computed payslip values, constants
// and earlier report lines. This unit reads a formula into its terms and folds their values;
// what each operand is worth is the caller's (TMDNominas::CalculaValorDatosAgrupacionInforme).
//
// A formula is a list of terms separated by ","; it ends at the first empty term. A term is an
// optional operator, its first character ("+", "-", "x" or "*", "/", "%"; "+" without one),
// and an operand, which may begin with "#" (the quantity of a concept rather than its amount):
//   K<number>  a constant written with a point as decimal separator (K12.5);
//   <integer>  the payslips' lines of that concept number;
//   a computed value's name (CargoCCEmpresa …);
//   L<n>       the value of report line n (but "Liquido" is a column);
//   any other  a payslip column.
// The text is only read here: no part of it ever reaches a statement.
#include <QList>
#include <QString>

#include <functional>

namespace agrupacion {

enum class Operador { Sumar, Restar, Multiplicar, Dividir, Porcentaje };

enum class TipoOperando { Constante, Concepto, Calculado, Linea, Columna };

struct Termino
{
    Operador operador = Operador::Sumar;
    bool cantidad = false;                   // "#": the concept's quantity, not its amount
    TipoOperando tipo = TipoOperando::Columna;
    QString operando;                        // the operand after the operator and the "#"
    double constante = 0;                    // a constant's value; 0 when it is no number
    int linea = 0;                           // a line operand's number; 0 when it is no integer
};

// The terms of the formula up to its first empty term.
QList<Termino> Analizar(const QString &formula);

// Whether the name is one of the computed payslip values a formula may name.
bool EsValorCalculado(const QString &nombre);

// S after a term of value v: S + v, S − v, S × v, S ÷ v (the floating-point rules for 0), or
// for "%" S × redondeo(v / 100), the factor rounded and not the product.
double Aplicar(double S, Operador operador, double v, const std::function<double(double)> &redondeo);

// The formula's value from 0, its terms folded in order, each worth what `valor` says.
double Evaluar(const QList<Termino> &terminos, const std::function<double(const Termino &)> &valor,
               const std::function<double(double)> &redondeo);

} // namespace agrupacion
