// The operator calendar master: the month grid, the spins, personalising a day and its marks,
// the deletions of a month, a year and a day, the host programs and the affiliation file.
#include "CalendarioOperarioPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/RegistroFormularios.h"
#include "personnel/NOMIMAFI.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Nothing is added to the base; the class gives these tests a suite name of their own, which the
// instantiation at the end needs to run them on both engines.
class CalendarioMaestro : public CalendarioOperario
{
};

// Weeks start on Monday in column 0. June 2025 leaves six blank cells before day 1, and 6 + 30 =
// 36 passes the 35 cells of five rows; February 2021 has no blanks and 28 days, four full rows.
TEST_P(CalendarioMaestro, LaRejillaColocaLosDiasDelMesPorSemanas)
{
    struct Caso
    {
        int ano, mes;
        QStringList fila1;
        int filasUsadas;
    };
    // June 2025 starts on a Sunday and needs six rows; February 2021 starts on a Monday and
    // fills exactly four.
    const Caso casos[] = {{2025, 6, {"", "", "", "", "", "", "1"}, 6}, {2021, 2, {"1", "2", "3", "4", "5", "6", "7"}, 4}};
    TfRRHHCAOP &f = Abrir(QString(), 7, 2025, 6);
    for (const Caso &c : casos) {
        // Both months are shown on the same form, so June's last two rows must be emptied when
        // February is drawn; a leftover day there would raise the used rows above 4.
        f.MostrarMesCalendario(EncodeDate(c.ano, c.mes, 1));
        QStringList fila1, dias;
        int usadas = 0;
        for (int col = 0; col < 7; ++col) fila1 << f.SGrid->Cells(col, 1);
        for (int r = 1; r <= 6; ++r) {
            bool alguna = false;
            for (int col = 0; col < 7; ++col)
                if (!f.SGrid->Cells(col, r).isEmpty()) alguna = true;
            // Keeps the index of the last row holding a day, not a count of rows.
            if (alguna) usadas = r;
        }
        EXPECT_EQ(fila1, c.fila1) << c.ano << "/" << c.mes;
        EXPECT_EQ(usadas, c.filasUsadas) << c.ano << "/" << c.mes;
    }
    EXPECT_EQ(f.SGrid->Cells(0, 0), QStringLiteral("Lunes"));
    EXPECT_EQ(f.SGrid->Cells(6, 0), QStringLiteral("Domingo"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Calendarios de Operario"));
}

TEST_P(CalendarioMaestro, LosSpinsSeDetienenEnLosLimites)
{
    // December 9999 is the last month that can be shown and January of year 1 the first. At either
    // end the spin must leave both month and year as they are, instead of changing one of them.
    TfRRHHCAOP &f = Abrir(QString(), 7, 9999, 12);
    f.SpinMesDownClick(nullptr);
    EXPECT_EQ(f.MesCalendario, 12);
    EXPECT_EQ(f.AnoCalendario, 9999);
    f.SpinMesUpClick(nullptr);
    EXPECT_EQ(f.MesCalendario, 11);
    EXPECT_EQ(f.EditMes->text(), QStringLiteral("Noviembre"));
    delete forma.data();

    TfRRHHCAOP &g = Abrir(QString(), 7, 1, 1);
    g.SpinMesUpClick(nullptr);
    EXPECT_EQ(g.MesCalendario, 1);
    EXPECT_EQ(g.AnoCalendario, 1);
    // December to January of the next year, and back.
    g.AnoCalendario = 2025;
    g.MesCalendario = 12;
    g.SpinMesDownClick(nullptr);
    EXPECT_EQ(g.AnoCalendario, 2026);
    EXPECT_EQ(g.MesCalendario, 1);
    EXPECT_EQ(g.EditEjercicio->text(), QStringLiteral("2026"));
    g.SpinMesUpClick(nullptr);
    EXPECT_EQ(g.AnoCalendario, 2025);
    EXPECT_EQ(g.MesCalendario, 12);
}

TEST_P(CalendarioMaestro, OtroOperarioConservaElCalendarioDeEmpresaDelPrimero)
{
    Calendario(3, D(2025, 6, 1), D(2025, 6, 30));
    Ejecutar(QStringLiteral("INSERT INTO PERSONAL (CodigoOperario, Nombre) VALUES (8, 'Peña O''Neill')"));
    DiaOperario(7, D(2025, 6, 2), QStringLiteral("NO"), QStringLiteral("SI"), 0, QStringLiteral("Huelga Total"));
    TfRRHHCAOP &f = Abrir(QStringLiteral("PELTORN.EXE"), 7, 2025, 6, 3);
    CodigoOperarioMaestro = 0;
    // Celda gives column and row in the order that ContenidoCelda and SGridSelectCell take them.
    const auto [c2, r2] = Celda(f, 2);
    const TfRRHHCAOP::TContenidoCelda propio = f.ContenidoCelda(c2, r2);
    EXPECT_TRUE(propio.DiaOperario);
    EXPECT_EQ(propio.Fondo, QColor(255, 255, 210));
    EXPECT_EQ(propio.Abreviatura, QStringLiteral("H.T."));
    ASSERT_EQ(propio.Marcas.size(), 1);
    EXPECT_EQ(propio.Marcas[0].Texto, QStringLiteral("Fe"));
    EXPECT_EQ(propio.Marcas[0].X, 38);
    const auto [c3, r3] = Celda(f, 3);
    const TfRRHHCAOP::TContenidoCelda empresa = f.ContenidoCelda(c3, r3);
    EXPECT_TRUE(empresa.DiaEmpresa);
    ASSERT_EQ(empresa.Marcas.size(), 2);
    EXPECT_EQ(empresa.Marcas[0].Texto, QStringLiteral("Tr"));
    EXPECT_EQ(empresa.Marcas[1].Texto, QStringLiteral("La"));

    f.SpinOperarioDownClick(nullptr);
    EXPECT_EQ(f.CodigoOperario, 8);
    // Operator 8 is inserted without naming a calendar, yet the form goes on with calendar 3 from
    // the operator it was opened on. The same cell that was personal for 7 must therefore fall
    // back to the company's day and colour.
    EXPECT_EQ(f.CodigoCalendario, 3);
    EXPECT_EQ(f.EditNombreOperario->text(), QStringLiteral("Peña O'Neill"));
    const TfRRHHCAOP::TContenidoCelda otro = f.ContenidoCelda(c2, r2);
    EXPECT_FALSE(otro.DiaOperario);
    EXPECT_TRUE(otro.DiaEmpresa);
    EXPECT_EQ(otro.Fondo, f.ColorCalendarioEmpresa);
    // Two steps go from 8 to 7 and then to 6. This test adds no operator 6, so the spin counts
    // codes one by one and does not need a row in PERSONAL.
    f.SpinOperarioUpClick(nullptr);
    f.SpinOperarioUpClick(nullptr);
    EXPECT_EQ(f.CodigoOperario, 6);
}

TEST_P(CalendarioMaestro, PersonalizarUnDiaGuardaLasMarcasDelPrograma)
{
    TfRRHHCAOP &f = Abrir(QStringLiteral("PELTORN.EXE"), 7, 2025, 6);
    // While this button is down, selecting a cell stores the day; the end of the test selects
    // another cell with it up.
    f.pbEditar->setChecked(true);
    // "Fe" and "La" both up: an empty EsDiaFestivo and no mark.
    f.pb_Trabajados->setChecked(false);
    f.pb_Laborables->setChecked(false);
    f.pb_Festivos->setChecked(false);
    f.EditSituacion->SetText(QStringLiteral("Enfermedad"));
    const auto [c, r] = Celda(f, 4);
    f.SGridSelectCell(c, r);
    // The text reads day, month, five mark columns starting with worked and holiday, the schedule
    // number and the situation. The holiday column has three states: SI from "Fe", NO from "La"
    // and empty with neither down.
    EXPECT_EQ(Dias(7), QStringList{QStringLiteral("4|6|NO||NO|NO|NO|0|Enfermedad")});
    const TfRRHHCAOP::TContenidoCelda dia = f.ContenidoCelda(c, r);
    EXPECT_TRUE(dia.DiaOperario);
    EXPECT_TRUE(dia.Marcas.isEmpty());
    EXPECT_EQ(dia.Abreviatura, QStringLiteral("Enf."));

    // A vacation: "Va" down takes "Pu" and "Pe" up, "La" down and "Fe" up.
    f.pb_Permiso->setChecked(true);
    f.pb_Vacaciones->setChecked(true);
    // The handler works out which marks to raise or lower from the button it receives, so the
    // pressed one must be passed and already be down, as after a real click.
    f.pbMarcasClick(f.pb_Vacaciones);
    EXPECT_FALSE(f.pb_Permiso->isChecked());
    EXPECT_TRUE(f.pb_Laborables->isChecked());
    f.pb_Trabajados->setChecked(true);
    // Selecting the same cell again rewrites the stored day: the list below still has one row, now
    // with SI for worked, NO for holiday and SI for vacation.
    f.SGridSelectCell(c, r);
    EXPECT_EQ(Dias(7), QStringList{QStringLiteral("4|6|SI|NO|SI|NO|NO|0|Enfermedad")});
    QStringList marcas;
    for (const auto &m : f.ContenidoCelda(c, r).Marcas) marcas << m.Texto;
    EXPECT_EQ(marcas, (QStringList{"Tr", "La", "Va"}));

    // Up: nothing is stored.
    f.pbEditar->setChecked(false);
    const auto [c5, r5] = Celda(f, 5);
    f.SGridSelectCell(c5, r5);
    EXPECT_EQ(Dias(7).size(), 1);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(CalendarioMaestro, EnOtroProgramaElDiaSoloGuardaOperarioYFecha)
{
    TfRRHHCAOP &f = Abrir(QString(), 7, 2025, 6);
    EXPECT_FALSE(f.pbTGSS_FicheroAFI->isVisibleTo(&f));
    EXPECT_TRUE(f.pb_Trabajados->isEnabled());
    f.pbEditar->setChecked(true);
    const auto [c, r] = Celda(f, 10);
    f.SGridSelectCell(c, r);
    // The five mark columns stay empty rather than NO, which is how such a row differs from one
    // stored by the payroll program; the schedule number reads 0 and the situation is empty.
    EXPECT_EQ(Dias(7), QStringList{QStringLiteral("10|6||||||0|")});
    const TfRRHHCAOP::TContenidoCelda dia = f.ContenidoCelda(c, r);
    EXPECT_TRUE(dia.DiaOperario);
    EXPECT_TRUE(dia.Marcas.isEmpty());
    // The rows of the grid's first row before the first day hold no day: nothing happens.
    f.MostrarMesCalendario(EncodeDate(2025, 6, 1));
    f.SGridSelectCell(0, 1);
    EXPECT_EQ(Dias(7).size(), 1);
}

TEST_P(CalendarioMaestro, LaPresenciaAsignaElHorarioSalvoEnFestivos)
{
    // The test picks no schedule on the form, yet day 9 ends up with 4: the form takes the one row
    // this table is given here.
    Ejecutar(QStringLiteral("INSERT INTO HORARIO (Numero, Descripcion) VALUES (4, 'Mañana')"));
    TfRRHHCAOP &f = Abrir(QStringLiteral("HUSKAVE.EXE"), 7, 2025, 6);
    EXPECT_FALSE(f.pb_Trabajados->isEnabled());
    EXPECT_FALSE(f.pbGenerar_Calendario->isEnabled());
    EXPECT_FALSE(f.EditSituacion->isVisibleTo(&f));
    EXPECT_TRUE(f.EditNumeroHorario->isVisibleTo(&f));
    DiaOperario(7, D(2025, 6, 8), QStringLiteral("NO"), QStringLiteral("SI"));
    // Sunday the 8th was written to the table after the form had opened, so the month is shown
    // again to bring the holiday into the grid.
    f.MostrarMesCalendario(EncodeDate(2025, 6, 1));
    f.pbEditar->setChecked(true);
    const auto [c, r] = Celda(f, 9);
    f.SGridSelectCell(c, r);
    const auto [c8, r8] = Celda(f, 8);
    f.SGridSelectCell(c8, r8);
    // Day 8 keeps its schedule at 0 because the holiday is refused with the warning checked below,
    // while day 9 gains a row with the schedule and no marks.
    EXPECT_EQ(Dias(7), (QStringList{QStringLiteral("8|6|NO|SI|NO|NO|NO|0|"), QStringLiteral("9|6||||||4|")}));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No se puede asignar horario por ser dia festivo, puente o vacaciones !")});
    EXPECT_EQ(f.ContenidoCelda(c, r).Horario, 4);
}

// The rows are chosen to tell the scopes apart: 1 July 2025 survives the deletion of the month but
// not of the year, June 2026 survives both, and operator 8 has a day in the same month that must
// stay.
TEST_P(CalendarioMaestro, EliminarMesAnoYDia)
{
    for (int d : {3, 4, 5}) DiaOperario(7, D(2025, 6, d), QStringLiteral("SI"), QStringLiteral("NO"));
    DiaOperario(7, D(2025, 7, 1), QStringLiteral("SI"), QStringLiteral("NO"));
    DiaOperario(7, D(2026, 6, 1), QStringLiteral("SI"), QStringLiteral("NO"));
    DiaOperario(8, D(2025, 6, 4), QStringLiteral("SI"), QStringLiteral("NO"));
    Ejecutar(QStringLiteral("INSERT INTO INCCALOP (CodigoOperario, Fecha, Linea, Descripcion) VALUES (7, %1, 1, 'Médico'), "
                            "(7, %2, 1, 'Julio')")
                 .arg(F(2025, 6, 4), F(2025, 7, 2)));
    TfRRHHCAOP &f = Abrir(QStringLiteral("PELTORN.EXE"), 7, 2025, 6);

    // A cell without a day: no question, nothing deleted.
    f.SGrid->setCurrentCell(1, 0);
    f.EliminardiaClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_EQ(Dias(7).size(), 5);

    // The day: asked, deleted, and the company calendar shows through again.
    const auto [c, r] = Celda(f, 4);
    f.SGrid->setCurrentCell(r, c);
    respuestas = {QStringLiteral("NO")};
    f.EliminardiaClick(nullptr);
    EXPECT_EQ(Dias(7).size(), 5);
    respuestas = {QStringLiteral("SI")};
    f.EliminardiaClick(nullptr);
    EXPECT_EQ(dialogos.last(), QStringLiteral("C|¿Realmente desea despersonalizar el día seleccionado del calendario?"));
    EXPECT_EQ(Dias(7).size(), 4);
    EXPECT_FALSE(f.ContenidoCelda(c, r).DiaOperario);

    // The month, keeping its incidences.
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO")};
    f.pbEliminarClick(nullptr);
    // The rows come in order of the full date, although the text omits the year: "1|7" is July
    // 2025 and the "1|6" after it is June 2026.
    EXPECT_EQ(Dias(7), (QStringList{QStringLiteral("1|7|SI|NO|NO|NO|NO|0|"), QStringLiteral("1|6|SI|NO|NO|NO|NO|0|")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM INCCALOP")), QStringLiteral("2"));
    EXPECT_EQ(Dias(8).size(), 1);

    // The year with its incidences.
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    f.pbEliminarEjercicioClick(nullptr);
    EXPECT_EQ(Dias(7), QStringList{QStringLiteral("1|6|SI|NO|NO|NO|NO|0|")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM INCCALOP")), QStringLiteral("0"));
    EXPECT_EQ(dialogos.mid(dialogos.size() - 2),
              (QStringList{QStringLiteral("C|¿ Realmente desea eliminar el año del calendario ?"),
                           QStringLiteral("C|¿ Realmente desea eliminar las incidencias del año ?")}));
}

TEST_P(CalendarioMaestro, SinLosValoresDelQueLaAbreMuestraHoyYElPrimerOperario)
{
    // The higher code is inserted first, so getting 5 shows that the first operator is the one
    // with the lowest code and not the first row stored.
    Ejecutar(QStringLiteral("INSERT INTO PERSONAL (CodigoOperario, Nombre) VALUES (12, 'Doce'), (5, 'Cinco')"));
    NombrarProgramaEnEjecucion(QString());
    // The form is built directly instead of through Abrir, so no operator, year or month is handed
    // to it and it has to find its own.
    forma = new TfRRHHCAOP(QCoreApplication::instance());
    int a = 0, m = 0, d = 0;
    DecodeDate(Date(), a, m, d);
    EXPECT_EQ(forma->AnoCalendario, a);
    EXPECT_EQ(forma->MesCalendario, m);
    EXPECT_EQ(forma->CodigoOperario, 5);
    EXPECT_EQ(forma->EditNombreOperario->text(), QStringLiteral("Cinco"));
}

TEST_P(CalendarioMaestro, ElFicheroAFIAbreConElOperarioYElMes)
{
    // The calendar opens this form through its registered class name, so the class must be
    // registered before the click. The click returns nothing, which is why the window is then
    // searched for among the application's widgets.
    RegistrarClaseFormulario<TfNOMIMAFI>(QStringLiteral("TfNOMIMAFI"));
    TfRRHHCAOP &f = Abrir(QStringLiteral("PELTORN.EXE"), 17, 2026, 3);
    EXPECT_TRUE(f.pbTGSS_FicheroAFI->isVisibleTo(&f));
    f.pbTGSS_FicheroAFIClick(nullptr);
    TfNOMIMAFI *afi = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *x = qobject_cast<TfNOMIMAFI *>(w)) afi = x;
    ASSERT_NE(afi, nullptr);
    EXPECT_EQ(afi->windowTitle(), QStringLiteral("Sistema RED Afiliación (AFI)"));
    EXPECT_EQ(afi->DesdeFecha->text(), DateToStr(D(2026, 3, 1)));
    EXPECT_EQ(afi->HastaFecha->text(), DateToStr(D(2026, 3, 31)));
    EXPECT_EQ(afi->DesdeOperario->text(), QStringLiteral("17"));
    EXPECT_EQ(afi->HastaOperario->text(), QStringLiteral("17"));
    delete afi;
    // An empty factory undoes the registration, and the two operator globals go back to 0, so
    // tests that run later in the same process do not inherit them.
    RegistrarClaseFormulario(QStringLiteral("TfNOMIMAFI"), TFabricaFormulario());
    OperarioDesdeAFI = OperarioHastaAFI = 0;
}

INSTANTIATE_TEST_SUITE_P(Motores, CalendarioMaestro, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

} // namespace
