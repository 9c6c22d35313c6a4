#pragma once
// What the computed values of a payslip share (TMDNominas::ValoresCalculados): the context
// built for every call before any formula runs, and the guarded products of the formulas.
//
// A guarded product is computed on its own: when a rate of the BASE row it reads is null (or
// the month has no row), the product is left out and the value stays as it was. Payslip
// columns read 0 when null.
#include "personnel/Nomimodu.h"

#include <QString>

#include <optional>

class TDataSet;

namespace nominas {

// A rate of a BASE row; none when the column is null or there is no row.
using Tasa = std::optional<double>;

Tasa LeerTasa(const TDataSet *base, const QString &campo);
inline Tasa LeerTasa(const TDataSet *base, const char *campo)
{
    return LeerTasa(base, QLatin1String(campo));
}

// The sum of rates, none when one of them is none.
inline Tasa operator+(const Tasa &a, const Tasa &b)
{
    return a && b ? Tasa(*a + *b) : Tasa();
}
inline Tasa operator-(const Tasa &a, double b)
{
    return a ? Tasa(*a - b) : Tasa();
}
inline Tasa operator-(const Tasa &a, const Tasa &b)
{
    return a && b ? Tasa(*a - *b) : Tasa();
}

// Raised inside a guarded product by a rate that is none.
struct TasaNula
{
};

// The rate's value inside a guarded product.
inline double De(const Tasa &t)
{
    if (!t) throw TasaNula{};
    return *t;
}

// V plus what the product gives; V unchanged when the product meets a rate that is none.
template <class Producto>
void SumarGuardado(double &V, Producto producto)
{
    try {
        V += producto();
    } catch (const TasaNula &) {
    }
}

} // namespace nominas

// Built on the payslip that Nomina is on, whatever the value asked for.
struct TMDNominas::ContextoValores
{
    QString tipoNomina;    // the kind asked for (the argument)
    int operario = 0;      // the payslip's own key
    int ano = 0;
    int mes = 0;
    bool reduccionTotal = false; // the contract's reduction except IT is the text "100"
    QString K;             // the contract kind (TipoContrato, "Indefinido" when missing)
    bool contratoExiste = false; // Contrato is on the payslip's contract
    bool aprendiz = false; // K is "Aprendizaje" or "Formacion"
    bool extra = false;    // the kind asked for is "Extra"
    QString lineasBonificacion; // the condition of the payslip's bonus lines
    nominas::Tasa DE, DO;  // the unemployment rates of K
    QString G;             // the bonus group key of the first bonus line
    double FR = 1;         // the exoneration factors of regulation and of activity
    double FA = 1;
    double M = 0;          // the employer's intergenerational rate of the year
    double BA = 0;         // the accident base (BaseTarifa under scheme "0163")
    double RA = 0;         // the exonerated regulation accident base
    nominas::Tasa E, O;    // wage guarantee + unemployment + training, employer and worker

    bool AprendizNoExtra() const { return aprendiz && !extra; }
};
