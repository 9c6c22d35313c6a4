// TMDNominas: the value of a payroll report line's grouping formula over the payslips that the
// report gives for an operator. The formula is read and folded by FormulaAgrupacion; here each
// operand is valued from the payslips, their concept lines and their computed values.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "personnel/FormulaAgrupacion.h"
#include "personnel/NomimoduSQL.h"
#include "platform/db/Field.h"

#include <algorithm>
#include <functional>
#include <iterator>

using namespace nominas;
using agrupacion::Termino;
using agrupacion::TipoOperando;

namespace {

// The pesetas in a euro.
constexpr double kPesetasEuro = 166.386;

// The day columns, never turned into euros.
const char *const kColumnasDias[] = {"DiasDeAlta",        "DiasILTEnfermedad",         "DiasILTAccidente", "DiasILTMaternidad",
                                     "DiasNoRetribuidos", "DiasNoRetribuidosNoCotiza", "DiasRegulacion",   "DiasDeVacaciones"};

// The code and date columns, whose value is the last counting payslip's, not a sum.
const char *const kColumnasCodigo[] = {"Ano",
                                       "Mes",
                                       "CodigoCategoria",
                                       "CodigoEpigrafe",
                                       "CodigoEpigrafeSecundario",
                                       "NumeroMatricula",
                                       "GrupoCotizacion",
                                       "CodigoContrato",
                                       "FechaInicioContrato",
                                       "FechaInicioBonificacion",
                                       "FechaFinBonificacion"};

template <std::size_t N>
bool EsDeLas(const QString &columna, const char *const (&columnas)[N])
{
    return std::any_of(std::begin(columnas), std::end(columnas), [&columna](const char *c) { return columna == QLatin1String(c); });
}

// A field's value as a number: a date as its day number; 0 when null.
double ValorNumerico(const TField *f)
{
    if (!f || f->IsNull()) return 0;
    const TFieldType tipo = f->DataType();
    if (tipo == TFieldType::ftDate || tipo == TFieldType::ftDateTime || tipo == TFieldType::ftTime) return f->AsDateTime();
    return f->AsFloat();
}

// Walks a data set from its first row to its end; a keyed table by its own moves, which read
// past the rows it holds.
template <class Fila>
void Recorrer(TDataSet *datos, Fila fila)
{
    if (auto *tabla = qobject_cast<TKRMTable *>(datos)) {
        for (tabla->First(); !tabla->Eof(); tabla->Next()) fila();
    } else {
        for (datos->First(); !datos->Eof(); datos->Next()) fila();
    }
}

} // namespace

double TMDNominas::CalculaValorDatosAgrupacionInforme(int CodigoOperario, const QString &TiposNomina,
                                                      const QString &DatosAgrupacion, TDataSet *Nominas,
                                                      const QList<double> &ValorLineasArray)
{
    return ValorAgrupacion(CodigoOperario, TiposNomina, DatosAgrupacion, Nominas, ValorLineasArray, nullptr);
}

double TMDNominas::CalculaValorDatosAgrupacionInforme2(int CodigoOperario, int, int DesdeMes, int HastaMes,
                                                       const QString &TiposNomina, const QString &DatosAgrupacion,
                                                       TDataSet *Nomina, const QList<double> &ValorLineasArray)
{
    const VentanaAgrupacion ventana{DesdeMes, HastaMes};
    return ValorAgrupacion(CodigoOperario, TiposNomina, DatosAgrupacion, Nomina, ValorLineasArray, &ventana);
}

bool TMDNominas::SistemaLiquidacionDirecta()
{
    if (!Parametros->Active() && !AbrirEIniciarTabla(Parametros)) return false;
    return TextoCampo(Parametros, QStringLiteral("SistemaLiquidacionDirecta")).trimmed() == QLatin1String("SI");
}

double TMDNominas::ValorAgrupacion(int CodigoOperario, const QString &TiposNomina, const QString &DatosAgrupacion,
                                   TDataSet *Nominas, const QList<double> &ValorLineasArray, const VentanaAgrupacion *Ventana)
{
    if (!AbrirEIniciarTabla(LNomina) || !AbrirEIniciarTabla(Base) || !AbrirEIniciarTabla(Epigrafe)) return 0;
    if (!Nominas || !Nominas->Active()) return 0;
    // NOMINA's columns are those of the payslip component.
    if (!Nomina->Active() && !AbrirEIniciarTabla(Nomina)) return 0;
    // A payslip or a line counts by the first 9 characters of its kind.
    const auto Cuenta = [&TiposNomina](const TDataSet *d) {
        return TiposNomina.contains(TextoCampo(d, QStringLiteral("TipoNomina")).left(9));
    };
    const TDateTime cambioEuro = FechaCampo(Parametros, QStringLiteral("FechaCambioEuro"));
    // With a window, a settling payslip counts only when the month it settles lies in it.
    const auto EnVentana = [Ventana, Nominas] {
        if (!Ventana) return true;
        const QString finiquitada = TextoCampo(Nominas, QStringLiteral("NominaFiniquitada")).trimmed();
        if (!finiquitada.contains(u';')) return true;
        const int mes = ObtenerElemento(1, finiquitada, QStringLiteral(";")).trimmed().toInt();
        return mes >= Ventana->desdeMes && mes <= Ventana->hastaMes;
    };
    const auto Filas = [&](const std::function<void()> &fila) {
        Recorrer(Nominas, [&] {
            if (EnVentana()) fila();
        });
    };

    const auto valor = [&](const Termino &t) -> double {
        double v = 0;
        switch (t.tipo) {
        case TipoOperando::Constante: return t.constante;
        case TipoOperando::Linea:
            return t.linea >= 1 && t.linea <= ValorLineasArray.size() ? ValorLineasArray[t.linea - 1] : 0;
        case TipoOperando::Concepto:
            Filas([&] {
                const int ano = EnteroCampo(Nominas, QStringLiteral("Ano"));
                const int mes = EnteroCampo(Nominas, QStringLiteral("Mes"));
                const QString tipo = TextoCampo(Nominas, QStringLiteral("TipoNomina"));
                const int operario = EnteroCampo(Nominas, QStringLiteral("CodigoOperario"));
                LNomina->SetRange({TVarRec(operario), TVarRec(ano), TVarRec(mes), TVarRec(tipo)},
                                  {TVarRec(operario), TVarRec(ano), TVarRec(mes), TVarRec(tipo)});
                for (LNomina->First(); !LNomina->Eof(); LNomina->Next()) {
                    if (TextoCampo(LNomina, QStringLiteral("NumeroConcepto")) != t.operando) continue;
                    // The report formula counts the lines of its kinds, rounded; the windowed one
                    // every line of the payslips left in, as stored.
                    if (!Ventana && !Cuenta(LNomina)) continue;
                    const double importe = NumeroCampo(LNomina, "Importe");
                    v += t.cantidad ? NumeroCampo(LNomina, "Cantidad") : (Ventana ? importe : RedondearImporte(importe));
                }
            });
            LNomina->CancelRange();
            return v;
        case TipoOperando::Calculado:
            Filas([&] {
                if (!Cuenta(Nominas)) return;
                v += ValoresCalculados(EnteroCampo(Nominas, QStringLiteral("CodigoOperario")),
                                       EnteroCampo(Nominas, QStringLiteral("Ano")), EnteroCampo(Nominas, QStringLiteral("Mes")),
                                       TextoCampo(Nominas, QStringLiteral("TipoNomina")), t.operando);
            });
            return v;
        case TipoOperando::Columna: {
            // Only a column of NOMINA is read, and only from the payslips given.
            if (!Nomina->FindField(t.operando) || !Nominas->FindField(t.operando)) return 0;
            const bool dias = EsDeLas(t.operando, kColumnasDias);
            const bool codigo = EsDeLas(t.operando, kColumnasCodigo);
            double ultimo = 0;
            bool hayUltimo = false;
            Filas([&] {
                if (!Cuenta(Nominas)) return;
                const double valorColumna = ValorNumerico(Nominas->FindField(t.operando));
                TDateTime primerDia = 0;
                const bool pesetas = cambioEuro != 0 && !dias
                                     && TryEncodeDate(EnteroCampo(Nominas, QStringLiteral("Ano")),
                                                      EnteroCampo(Nominas, QStringLiteral("Mes")), 1, primerDia)
                                     && cambioEuro > primerDia;
                v += RedondearImporte(pesetas ? valorColumna / kPesetasEuro : valorColumna);
                ultimo = valorColumna;
                hayUltimo = true;
            });
            // The operator asked for, once a payslip counts.
            if (t.operando == QLatin1String("CodigoOperario")) return hayUltimo ? CodigoOperario : 0;
            if (codigo && hayUltimo) return ultimo;
            return v;
        }
        }
        return v;
    };
    const auto redondeo = [this](double x) { return RedondeoNomina(x); };
    if (!Ventana) return agrupacion::Evaluar(agrupacion::Analizar(DatosAgrupacion), valor, redondeo);
    // The windowed formula takes a division by 0 as 0.
    double S = 0;
    for (const Termino &t : agrupacion::Analizar(DatosAgrupacion)) {
        const double v = valor(t);
        S = t.operador == agrupacion::Operador::Dividir && v == 0 ? 0 : agrupacion::Aplicar(S, t.operador, v, redondeo);
    }
    return S;
}
