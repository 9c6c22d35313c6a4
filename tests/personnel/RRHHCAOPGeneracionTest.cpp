// Generating operators' calendars from their contracts and leaves: only days under a contract,
// the default marks and the company calendar's, existing rows keeping their marks, the leave's
// type as the situation, and no writing outside the payroll and personnel programs.
#include "CalendarioOperarioPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/SpeedButton.h"

#include <gtest/gtest.h>

namespace {

class GeneracionCalendario : public CalendarioOperario
{
protected:
    void SetUp() override
    {
        CalendarioOperario::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PERSONAL (CodigoOperario, Nombre) VALUES (7, 'Siete'), (9, 'Nueve')"));
        // Operator 7 under contract from Friday 1 August 2025 (the 2nd is a Saturday, the 3rd a
        // Sunday) until 10 September; nothing before.
        Contrato(7, 1, 100, D(2025, 8, 1), D(2025, 9, 10));
    }
};

TEST_P(GeneracionCalendario, SoloLosDiasConContratoConLasMarcasPorDefectoYLasDeEmpresa)
{
    // The company calendar makes Saturday 6 September a holiday.
    Ejecutar(QStringLiteral("INSERT INTO CALENDAR (Codigo, Fecha, EsDiaTrabajado, EsDiaFestivo, EsDiaVacaciones, EsDiaPuente) "
                            "VALUES (1, %1, 'NO', 'SI', 'NO', 'SI')")
                 .arg(F(2025, 9, 6)));
    TfRRHHCAOP &f = Abrir(QStringLiteral("PELTORN.EXE"), 7, 2025, 8);
    f.GeneraCalendarioOperario(7, DateToStr(D(2025, 7, 31)), DateToStr(D(2025, 8, 3)), QStringLiteral("Alta"));
    f.GeneraCalendarioOperario(7, DateToStr(D(2025, 9, 5)), DateToStr(D(2025, 9, 6)), QStringLiteral("Huelga Total"));
    EXPECT_EQ(Dias(7), (QStringList{QStringLiteral("1|8|NO|NO|SI|NO|NO|0|Alta"), QStringLiteral("2|8|NO|NO|SI|NO|NO|0|Alta"),
                                    QStringLiteral("3|8|NO|SI|SI|NO|NO|0|Alta"), QStringLiteral("5|9|SI|NO|NO|NO|NO|0|Huelga Total"),
                                    QStringLiteral("6|9|NO|SI|NO|SI|NO|0|Huelga Total")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(GeneracionCalendario, UnaFilaExistenteSoloCambiaSuSituacion)
{
    DiaOperario(7, D(2025, 9, 1), QStringLiteral("NO"), QStringLiteral("SI"), 4, QStringLiteral("Alta"));
    TfRRHHCAOP &f = Abrir(QStringLiteral("SANDOVIR.EXE"), 7, 2025, 9);
    // A to-date before the from-date still generates the from-date.
    f.GeneraCalendarioOperario(7, DateToStr(D(2025, 9, 1)), DateToStr(D(2025, 8, 20)), QStringLiteral("Huelga Parcial"));
    EXPECT_EQ(Dias(7), QStringList{QStringLiteral("1|9|NO|SI|NO|NO|NO|4|Huelga Parcial")});
}

TEST_P(GeneracionCalendario, LaBajaSustituyeLaSituacionSalvoHuelgas)
{
    Subsidio(QStringLiteral("EC"), QStringLiteral("Enfermedad"));
    Subsidio(QStringLiteral("AT"), QStringLiteral("Accidente Trabajo"));
    // Two leaves cover 4 September: the first row of the leave query counts.
    Baja(7, D(2025, 9, 2), D(2025, 9, 4), QStringLiteral("EC"));
    Baja(7, D(2025, 9, 4), 0, QStringLiteral("AT"));
    TfRRHHCAOP &f = Abrir(QStringLiteral("PELTORN.EXE"), 7, 2025, 9);
    const QString primera = Valor(QStringLiteral("SELECT DISTINCT T.TipoBaja, B.FechaInicio  FROM TSUBSDIO T JOIN BAJA B ON "
                                                 "B.CodigoBaja = T.Codigo WHERE B.CodigoOperario = 7 AND B.FechaInicio <= %1")
                                      .arg(F(2025, 9, 4)))
                                .section(u'|', 0, 0);
    f.GeneraCalendarioOperario(7, DateToStr(D(2025, 9, 1)), DateToStr(D(2025, 9, 5)), QStringLiteral("Regulacion Empleo Parcial"));
    QStringList situaciones;
    for (const QString &d : Dias(7)) situaciones << d.section(u'|', 8);
    // The accident's first day keeps the chosen situation only when the accident is the leave
    // the query answers first.
    const QString dia4 = primera == QLatin1String("Enfermedad") ? QStringLiteral("Enfermedad + REP") : QStringLiteral("Regulacion Empleo Parcial");
    EXPECT_EQ(situaciones, (QStringList{QStringLiteral("Regulacion Empleo Parcial"), QStringLiteral("Enfermedad + REP"),
                                        QStringLiteral("Enfermedad + REP"), dia4, QStringLiteral("Accidente Trabajo + REP")}));

    f.GeneraCalendarioOperario(7, DateToStr(D(2025, 9, 2)), DateToStr(D(2025, 9, 3)), QStringLiteral("Huelga Total"));
    situaciones.clear();
    for (const QString &d : Dias(7)) situaciones << d.section(u'|', 8);
    EXPECT_EQ(situaciones.mid(1, 2), (QStringList{QStringLiteral("Huelga Total"), QStringLiteral("Huelga Total")}));
}

TEST_P(GeneracionCalendario, LosRangosSePreguntanYFueraDeNominasNoSeEscribe)
{
    Contrato(9, 1, 100, D(2025, 8, 1), 0);
    TfRRHHCAOP &f = Abrir(QStringLiteral("PELTORN.EXE"), 7, 2025, 9);
    f.EditSituacion->SetText(QStringLiteral("Alta"));
    respuestas = {QStringLiteral("7"), QStringLiteral("9"), DateToStr(D(2025, 9, 1)), DateToStr(D(2025, 9, 2))};
    f.pbGenerar_CalendarioClick(nullptr);
    EXPECT_EQ(Dias(7).size(), 2);
    EXPECT_EQ(Dias(9).size(), 2);
    EXPECT_TRUE(f.ContenidoCelda(Celda(f, 1).first, Celda(f, 1).second).DiaOperario);

    // An answer that is no number ends the operation after its warning.
    dialogos.clear();
    respuestas = {QStringLiteral("siete")};
    f.pbGenerar_CalendarioClick(nullptr);
    ASSERT_EQ(dialogos.size(), 2);
    EXPECT_TRUE(dialogos.last().startsWith(QStringLiteral("A|"))) << dialogos.last().toStdString();
    delete forma.data();

    // This program asks and writes nothing.
    TfRRHHCAOP &g = Abrir(QString(), 7, 2025, 9);
    EXPECT_FALSE(g.pbGenerar_Calendario->isHidden());
    respuestas = {QStringLiteral("7"), QStringLiteral("9"), DateToStr(D(2025, 9, 3)), DateToStr(D(2025, 9, 4))};
    g.pbGenerar_CalendarioClick(nullptr);
    EXPECT_EQ(Dias(7).size(), 2);
    EXPECT_EQ(Dias(9).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Motores, GeneracionCalendario, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

} // namespace
