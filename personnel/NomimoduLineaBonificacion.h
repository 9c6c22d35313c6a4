#pragma once
// What the pricing of one rebate line of a payslip works from: the line's kind and
// percentage, its payslip row, the payslip's total days T, the rebate period within the
// month, the rebate days D, the contract kind and the company's intergenerational equity
// share of the payslip's year.
#include "genew/datos/KRMQuery.h"
#include "platform/rtl/DateTime.h"

#include <QString>

#include <memory>

struct LineaBonificacion
{
    QString tipo;
    double porcentaje = 0;
    std::unique_ptr<TKRMQuery> nomina;
    int ano = 0, mes = 0;
    int T = 0;
    TDateTime inicio = 0, fin = 0;
    int D = 0;
    QString tipoContrato;
    double equidad = 0;
    double baseATEP = 0;
    // The contract's amount A and the working-time percentage W (set by the amount steps).
    double A = 0;
    double W = 100;
};
