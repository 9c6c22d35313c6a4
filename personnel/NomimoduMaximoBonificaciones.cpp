// TMDNominas: the rebate lines of a payslip kept within what a rebate of all its rebatable
// contributions is worth, and whether a contract's payslips carry a settled extra pay.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "personnel/NomimoduSQL.h"
#include "platform/db/Field.h"

using namespace nominas;

namespace {

// The kinds of rebate line that the ceiling neither counts nor cuts.
bool FueraDelMaximo(const QString &Tipo)
{
    // The match is on the exact text, so a kind that differs in one letter or accent counts toward
    // the ceiling and can be cut.
    return Tipo == QLatin1String("28-Bonificaciones por Exped.Regulacion Empleo")
           || Tipo == QLatin1String("10-Bonificacion Formacion Teorica Presencial")
           || Tipo == QLatin1String("11-Bonificacion Formacion Teorica a Distancia");
}

// The components of a rebate line, in the order the ceiling is applied to them.
const char *const kComponentes[] = {"Importe", "BonificacionEnfermedad", "BonificacionAccidente",
                                    "BonificacionMaternidad", "BonificacionMaternidadPar", "BonificacionRegulacion"};

} // namespace

// Works in two passes over the payslip: the first asks CalculaBonificacionMaxima for the ceiling,
// the second adds up the components of its rebate lines and cuts the one that would pass it. The
// rebate lines must already exist, which is why CalculoPieNomina calls this after
// CalculaBonificacionesNuevo.
void TMDNominas::ComprobarMaximoBonificacionesNuevo(int CodigoOperario, int AnoActual, int MesActual,
                                                    const QString &TipoNomina)
{
    const QString sentencia = QStringLiteral("SELECT * FROM NOMINA  WHERE CodigoOperario = ") + QString::number(CodigoOperario)
                              + QStringLiteral("  AND Ano = ") + QString::number(AnoActual) + QStringLiteral("  AND Mes = ")
                              + QString::number(MesActual) + QStringLiteral("  AND TipoNomina = ") + Literal(TipoNomina);
    auto nominas = Consulta(this, sentencia);
    // Without a payslip there is no ceiling to compare with, so the rebate lines stay untouched.
    if (!nominas || nominas->IsEmpty()) return;

    double maximo = 0;
    for (nominas->First(); !nominas->Eof(); nominas->Next()) {
        double bonificacion = 0, reduccion = 0, bonificacion126 = 0, reduccion126 = 0;
        CalculaBonificacionMaxima(EnteroCampo(nominas.get(), QStringLiteral("CodigoOperario")),
                                  EnteroCampo(nominas.get(), QStringLiteral("Ano")),
                                  EnteroCampo(nominas.get(), QStringLiteral("Mes")),
                                  TextoCampo(nominas.get(), QStringLiteral("TipoNomina")), QStringLiteral("BonificacionMaxima"),
                                  100, false, bonificacion, reduccion, bonificacion126, reduccion126);
        // The ceiling is made of the two rebate amounts; the two reductions also come back from
        // the call but take no part in it.
        maximo = bonificacion + bonificacion126;
    }

    // A line cut is posted inside the footer's unit of work, or in one of its own.
    EnUnidadDeTrabajo([&] {
        if (!AbrirEIniciarTabla(LBonificacion)) return false;
        for (nominas->First(); !nominas->Eof(); nominas->Next()) {
            const QString tipo = TextoCampo(nominas.get(), QStringLiteral("TipoNomina"));
            // Both ends of the range hold the same four-part key, so the walk below sees the
            // rebate lines of this payslip and no others.
            LBonificacion->SetRange({TVarRec(CodigoOperario), TVarRec(AnoActual), TVarRec(MesActual), TVarRec(tipo)},
                                    {TVarRec(CodigoOperario), TVarRec(AnoActual), TVarRec(MesActual), TVarRec(tipo)});
            double acumulado = 0;
            for (LBonificacion->First(); !LBonificacion->Eof(); LBonificacion->Next()) {
                if (FueraDelMaximo(TextoCampo(LBonificacion, "Tipo"))) continue;
                // An empty component counts as 0.
                for (const char *campo : kComponentes) {
                    const double componente = NumeroCampo(LBonificacion, campo);
                    // The cut component keeps what is left of the ceiling. With a ceiling of 100,
                    // an Importe of 80 is accepted, and a BonificacionEnfermedad of 30 would make
                    // 110, so it is posted as 20. A sum that equals the ceiling exactly is not
                    // cut.
                    if (acumulado + componente > maximo) {
                        LBonificacion->Edit();
                        PonerNumero(LBonificacion, campo, maximo - acumulado);
                        LBonificacion->Post();
                        return true;
                    }
                    acumulado += componente;
                }
            }
        }
        return true;
    });
}

// True when at least one payslip of the contract that starts on that date, arrears aside, has a
// line of concept 111 with an amount.
bool TMDNominas::ContratoFiniquitadoParaPagaExtra(int CodigoOperario, TDateTime FechaInicioContrato)
{
    // The join uses the whole payslip key, because the contract date is a condition on the payslip
    // while the concept and the amount belong to its lines. The date is both ends of its range,
    // and a line whose amount is null fails the test just as a 0 does.
    return HayFila(QStringLiteral("SELECT N.CodigoOperario FROM NOMINA N   JOIN LNOMINA L ON N.CodigoOperario = L.CodigoOperario "
                                  "AND N.Ano = L.Ano AND N.Mes = L.Mes AND   N.TipoNomina = L.TipoNomina  WHERE ")
                   + RangoFechas(QStringLiteral("FechaInicioContrato"), FechaInicioContrato, FechaInicioContrato)
                   + QStringLiteral("  AND L.NumeroConcepto = 111 ") + QStringLiteral("  AND L.TipoNomina <> ")
                   + Literal(QStringLiteral("Atrasos")) + QStringLiteral("  AND L.Importe <> 0 ")
                   + QStringLiteral("  AND L.CodigoOperario = ") + QString::number(CodigoOperario));
}
