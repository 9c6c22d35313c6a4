// TMDNominas: the closing steps of the tranches of a payslip, on the stored rows: the 30-day
// month of monthly contributors, the month's bases spread over the active tranches by their
// days, the daily bases of leave and situation tranches turned into amounts under the
// ceiling, and the hours. Each tranche's contribution days are its calendar days, written
// with the row. Numbers reach the statements with "." as the decimal separator.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/DataSet.h"
#include "personnel/NomimoduSQL.h"
#include "personnel/NomimoduVocabulario.h"

using namespace nominas;

namespace {

QString ListaTextosSQL(std::initializer_list<const char *> textos)
{
    QStringList l;
    for (const char *t : textos) l << Literal(QString::fromLatin1(t));
    return l.join(u',');
}

} // namespace

bool TMDNominas::CorrigeTramos(const TDataSet *n, const QString &TipoNomina, double NoRetribuidosCC, double NoRetribuidosAT)
{
    const int operario = EnteroCampo(n, QStringLiteral("CodigoOperario"));
    const int ano = EnteroCampo(n, QStringLiteral("Ano"));
    const int mes = EnteroCampo(n, QStringLiteral("Mes"));
    const QString W = QStringLiteral(" CodigoOperario = ") + QString::number(operario) + QStringLiteral(" AND Ano = ")
        + QString::number(ano) + QStringLiteral(" AND Mes = ") + QString::number(mes) + QStringLiteral(" AND TipoNomina = ")
        + Literal(TipoNomina);
    const QString delMes = QStringLiteral(" CodigoOperario = ") + QString::number(operario) + QStringLiteral(" AND Ano = ")
        + QString::number(ano) + QStringLiteral(" AND Mes = ") + QString::number(mes);
    bool correcto = true;
    auto ejecutar = [&](const QString &s) { correcto = !Leer(s).fallo && correcto; };

    const double techo = RedondeoNomina(TopeMaximo(operario, QStringLiteral("Mensual"), EncodeDate(ano, mes, 1)));

    // 30-day month of monthly contributors.
    if (!EsFiniquito(TipoNomina) && TextoCampo(Personal, QStringLiteral("TipoCotizacion")) == QLatin1String("Mensual")) {
        const QString ordinarias = QStringLiteral(" AND TipoNomina NOT IN (") + ListaTextosSQL({"Extra", "Atrasos", "Auxiliar"})
            + QStringLiteral(") AND TipoNomina NOT LIKE ") + Literal(QStringLiteral("Finiquito%"));
        const bool auxiliar = TipoNomina == QLatin1String("Auxiliar") || TipoNomina == QLatin1String("Atrasos");
        const int D = Entero(QStringLiteral("SELECT SUM(DiasDeCotizacion) FROM LTRAMOS WHERE ") + delMes
                             + (auxiliar ? QStringLiteral(" AND TipoNomina = ") + Literal(TipoNomina) : ordinarias));
        int L = 0, A = 0;
        if (mes == 2) {
            const bool bisiesto = IsLeapYear(ano);
            L = bisiesto ? 29 : 28;
            A = bisiesto ? 1 : 2;
        } else if (mes == 1 || mes == 3 || mes == 5 || mes == 7 || mes == 8 || mes == 10 || mes == 12) {
            L = 31;
            A = D == 31 ? -1 : 0;
        }
        if (L != 0 && D >= L) {
            const QString P = Valor(QStringLiteral("SELECT TipoNomina FROM NOMINA WHERE ") + delMes + ordinarias
                                    + QStringLiteral(" ORDER BY TipoNomina DESC"));
            auto suma = [&](std::initializer_list<const char *> tipos) {
                return Entero(QStringLiteral("SELECT SUM(DiasDeCotizacion) FROM LTRAMOS WHERE ") + delMes + QStringLiteral(" AND TipoNomina = ")
                              + Literal(P) + QStringLiteral(" AND Tipo IN (") + ListaTextosSQL(tipos) + QStringLiteral(")"));
            };
            const bool reducida = NumeroCampo(HContrato, QStringLiteral("PorcentajeReduccionJornad")) != 0;
            const bool fijoDiscontinuo = TextoCampo(Contrato, QStringLiteral("FijoDiscontinuo")) == QLatin1String("SI");
            int S = 0, R = 0;
            if (!reducida && !fijoDiscontinuo) {
                S = suma({"Regulacion Empleo", "Regulacion Empleo Parcial", "Enfermedad", "Accidente Trabajo", "Maternidad", "Mat.Parcial"});
            } else {
                R = suma({"Regulacion Empleo", "Regulacion Empleo Parcial", "Mat.Parcial"});
                S = suma({"Enfermedad", "Accidente Trabajo", "Maternidad"});
                if (S != 0) A = 0;
            }
            // The latest tranche of the kinds gets the adjustment.
            auto ajustar = [&](const QString &tipos) {
                const QString linea = Valor(QStringLiteral("SELECT Linea FROM LTRAMOS WHERE ") + W + QStringLiteral(" AND Tipo IN (")
                                            + tipos + QStringLiteral(") ORDER BY FechaInicio DESC"));
                if (linea.isEmpty() || A == 0) return;
                ejecutar(QStringLiteral("UPDATE LTRAMOS SET DiasDeCotizacion = DiasDeCotizacion + ") + QString::number(A)
                         + QStringLiteral(" WHERE ") + W + QStringLiteral(" AND Linea = ") + linea);
            };
            if (S != 0 || R != 0) {
                if (!(reducida && fijoDiscontinuo))
                    ajustar(ListaTextosSQL({"Regulacion Empleo", "Regulacion Empleo Parcial", "Enfermedad", "Accidente Trabajo", "Maternidad",
                                   "Mat.Parcial"}));
            } else {
                ajustar(ListaTextosSQL({"Alta", "Regulacion Empleo Parcial"}));
            }
        }
    }

    // The month's bases spread over the active tranches.
    const QString activos = QStringLiteral(" AND Tipo IN (") + ListaTextosSQL({"Alta", "Huelga Parcial", "Regulacion Empleo Parcial"}) + QStringLiteral(")");
    const int N = Entero(QStringLiteral("SELECT SUM(DiasDeCotizacion) FROM LTRAMOS WHERE ") + W + activos);
    if (N != 0)
        ejecutar(QStringLiteral("UPDATE LTRAMOS SET ImporteBaseCC = (ImporteBaseCC - ") + LiteralNumero(NoRetribuidosCC) + QStringLiteral(") / ")
                 + QString::number(N) + QStringLiteral(" * DiasDeCotizacion, ImporteBaseAT = (ImporteBaseAT - ") + LiteralNumero(NoRetribuidosAT)
                 + QStringLiteral(") / ") + QString::number(N) + QStringLiteral(" * DiasDeCotizacion WHERE ") + W + activos);

    // Daily bases into tranche amounts under the ceiling.
    if (!EsFiniquito(TipoNomina)) {
        QStringList campos;
        for (const char *f : {"ImporteBaseCC", "ImporteBaseAT", "ImporteBaseCCParcial", "ImporteBaseATParcial"}) {
            const QString c = QLatin1String(f);
            campos << c + QStringLiteral(" = CASE WHEN (") + c + QStringLiteral(" * DiasDeCotizacion) < ") + LiteralNumero(techo) + QStringLiteral(" THEN ")
                    + c + QStringLiteral(" * DiasDeCotizacion ELSE ") + LiteralNumero(techo) + QStringLiteral(" END");
        }
        ejecutar(QStringLiteral("UPDATE LTRAMOS SET ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + W
                 + QStringLiteral(" AND Tipo IN (")
                 + ListaTextosSQL({"No Retribuido Cotizable", "Huelga Total", "Enfermedad", "Accidente Trabajo", "Maternidad", "Enfermedad + REP",
                          "AT + REP", "Maternidad + REP", "Mat.Parcial + REP", "Regulacion Empleo"})
                 + QStringLiteral(")"));
    }
    // Partial bases into tranche amounts.
    ejecutar(QStringLiteral("UPDATE LTRAMOS SET ImporteBaseCCParcial = ImporteBaseCCParcial * DiasDeCotizacion, "
                            "ImporteBaseATParcial = ImporteBaseATParcial * DiasDeCotizacion WHERE ")
             + W + QStringLiteral(" AND Tipo IN (") + ListaTextosSQL({"Mat.Parcial", "Huelga Parcial", "Regulacion Empleo Parcial"}) + QStringLiteral(")"));

    // Hours by contribution days.
    const double horasMes = NumeroCampo(n, QStringLiteral("HorasMes"));
    double C = NumeroCampo(n, QStringLiteral("DiasDeAlta")) - NumeroCampo(n, QStringLiteral("DiasNoRetribuidos"));
    if (horasMes == NumeroCampo(HContrato, QStringLiteral("HorasMes")))
        C += NumeroCampo(n, QStringLiteral("DiasILTEnfermedad")) + NumeroCampo(n, QStringLiteral("DiasILTAccidente"))
            + NumeroCampo(n, QStringLiteral("DiasILTMaternidad"));
    const QString dias = QString::number(C, 'f', 2);
    if (dias != QLatin1String("0.00") && dias != QLatin1String("-0.00"))
        ejecutar(QStringLiteral("UPDATE LTRAMOS SET Horas = ((") + LiteralNumero(horasMes) + QStringLiteral(" / ") + dias
                 + QStringLiteral(") * DiasDeCotizacion) WHERE ") + W + QStringLiteral(" AND Tipo IN (")
                 + ListaTextosSQL({"Alta", "Regulacion Empleo Parcial", "Mat.Parcial"}) + QStringLiteral(")"));
    return correcto;
}
