// TMDNominas: the light footer of an arrears payslip, on its own lines alone: no auxiliary
// payslip, no regulatory base and nothing of the month's ordinary payslips subtracted.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "personnel/NomimoduSQL.h"

using namespace nominas;

void TMDNominas::CalculoPieAtrasosAbreviado(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                                            bool /*RecalculoSubsidio*/, double /*PorcentajeAtrasos*/)
{
    const QString atrasos = QStringLiteral("Atrasos");
    const QString c = QString::number(CodigoOperario);
    const QString a = QString::number(AnoActual);
    const QString m = QString::number(MesActual);
    auto nomina = Consulta(this, QStringLiteral("SELECT * FROM NOMINA WHERE CodigoOperario = ") + c + QStringLiteral(" AND Ano = ") + a
                                     + QStringLiteral(" AND Mes = ") + m + QStringLiteral(" AND TipoNomina = ") + Literal(atrasos)
                                     + QStringLiteral(" ORDER BY CodigoOperario, Ano, Mes, TipoNomina"));
    if (nomina && !nomina->IsEmpty()) {
        TDataSet *n = nomina.get();
        n->Edit();
        for (const char *f : {"DiasNoRetribuidos", "DiasDeVacaciones", "BaseBajaCC", "BaseBajaAT", "RemuneracionTotal", "ProrrataPE",
                              "BaseTotalCotizacion", "BasePE", "BaseATNormalizada", "ProrrataPagaAutomatica1",
                              "ProrrataPagaAutomatica2", "ProrrataPagaAutomatica3", "ProrrataPagaAutomatica4",
                              "ProrrataPagaAutomatica5", "ProrrataPagaManual1", "ProrrataPagaManual2", "ProrrataPagaManual3",
                              "ProrrataPagaManual4", "ProrrataPagaManual5", "BaseTarifa", "BaseATEP", "BaseTarifaOperario",
                              "BaseATEPOperario", "BaseIRPF", "BaseEspecie", "BaseHEE", "BaseHENE", "BasePSV", "BaseRegulacionCC",
                              "BaseRegulacionAT", "DeduccionPSV"})
            PonerNumero(n, f, 0);
        auto lineas = Consulta(
            this, QStringLiteral("SELECT * FROM LNOMINA WHERE CodigoOperario = ") + c + QStringLiteral(" AND ")
                      + ConstruirFiltroRango(QStringLiteral("Ano"), a, a, QStringLiteral("ftInteger")) + QStringLiteral(" AND ")
                      + ConstruirFiltroRango(QStringLiteral("Mes"), m, m, QStringLiteral("ftInteger")) + QStringLiteral(" AND ")
                      + ConstruirFiltroRango(QStringLiteral("TipoNomina"), atrasos, atrasos, QStringLiteral("ftString")));
        if (lineas) {
            for (lineas->First(); !lineas->Eof(); lineas->Next()) SumarLineaAPie(n, lineas.get());
            const double remuneracion = NumeroCampo(n, "RemuneracionTotal");
            const double dias = NumeroCampo(n, "DiasDeAlta");
            for (lineas->First(); !lineas->Eof(); lineas->Next()) {
                TDataSet *l = lineas.get();
                const int concepto = EnteroCampo(l, QStringLiteral("NumeroConcepto"));
                if (concepto < 101 || concepto > 109) continue;
                l->Edit();
                const double precio = dias > 0 ? RedondeoNomina(remuneracion / dias) : 0;
                const double cantidad = NumeroCampo(l, "Cantidad");
                PonerNumero(l, "Precio", precio);
                PonerNumero(l, "Importe", RedondeoNomina(precio * NumeroCampo(l, "Porcentaje") / 100 * cantidad));
                l->Post();
                if (concepto == 101 || concepto == 104) {
                    const double x = RedondeoNomina(precio * cantidad);
                    PonerNumero(n, concepto == 101 ? "BaseILTEnfermedad" : "BaseILTAccidente", NumeroCampo(n, "BaseBajaCC") + x);
                    PonerNumero(n, "BaseBajaCC", NumeroCampo(n, "BaseBajaCC") + x);
                    PonerNumero(n, "BaseBajaAT", NumeroCampo(n, "BaseBajaAT") + x);
                }
            }
        }
        const double remuneracion = NumeroCampo(n, "RemuneracionTotal");
        const double normalizada = remuneracion + NumeroCampo(n, "BaseBajaCC");
        PonerNumero(n, "BaseTotalCotizacion", remuneracion);
        for (const char *f : {"BaseATNormalizada", "BaseTarifa", "BaseATEP", "BaseTarifaOperario", "BaseATEPOperario"})
            PonerNumero(n, f, normalizada);
        PonerNumero(n, "BaseIRPF", remuneracion);
        n->Post();
    }
    CerrarNominaAtrasos(CodigoOperario, AnoActual, MesActual, TipoNomina);
}
