// The control plans master: the defaults of new plans and lines, the existing-code warning, a
// plan saved and kept on screen when its lines are entered, the prompts of a line's specification, duplicating a plan with its lines, and deleting plans with
// their lines and history, alone (one unit of work, rolled back on a failure) or in a multiple
// deletion, the electronic documents button, the memo viewers of a line, a line held by another
// user and the article search of a new plan's code; on the embedded engine and on a PostgreSQL site (under scripts/pg_cluster; without
// a cluster those runs skip themselves).
#include "OrdenFabricacionPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/SpeedButton.h"
#include "production/CALIGAMA.h"
#include "production/CALILGAM.h"
#include "production/CalidadMemosRejilla.h"
#include "tests/support/VentanaActivaPrueba.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Exercises the control plans master with two seeded plans, G'1 and G2, each with lines and
// history, once for each engine. The cases drive the form through its handlers and datasets and
// then check the stored rows with SQL, so a value that never left the form would not pass. Dialogs
// are answered by the responder set in SetUp, which takes its replies from respuestas in order,
// while dialogos keeps what was shown. Abrir frees the former form, opens a new one on the first
// plan and empties dialogos. Several cases replace hooks of the program that outlive the form and
// put them back before they end.
class MaestroGamas : public OrdenFabricacion, public ::testing::WithParamInterface<Engine>
{
protected:
    QStringList TablasAdicionales() const override
    {
        return {QStringLiteral("LGCNTROL"), QStringLiteral("HGCNTROL"), QStringLiteral("ARTICULO"),
                QStringLiteral("IMPRESO"), QStringLiteral("RESPDOC"), QStringLiteral("OPERARIO")};
    }

    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            // Assigned before the base SetUp runs, because SitioDatos and PrepararConfiguracion
            // decide by whether this pointer is set.
            sitio = PlantillasDatos::SitioDelCaso();
        }
        // From here on TearDown has work to do. A case skipped above leaves the flag false and
        // TearDown returns at once.
        iniciado = true;
        OrdenFabricacion::SetUp();
        // The base SetUp can skip or fail on its own, and its return does not stop this function.
        // Inserting after that would work on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The code G'1 carries an apostrophe on purpose: each statement, filter or lookup built
        // from it goes wrong unless the quote is doubled. The two plans also differ in Modalidad,
        // which lets the cases see whose value a new line took.
        Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Descripcion, NivelModificacion, Modalidad, PiezasContables, "
                                "Observaciones) VALUES ('G''1', 'Patas O''Neil', 'B', 'Auto', 'SI', 'Revisar ''a mano'''), "
                                "('G2', 'Tablero', 'A', 'Normal', 'NO', '')"));
        Ejecutar(QStringLiteral("INSERT INTO LGCNTROL (Codigo, Linea, Descripcion, Especificacion, Modalidad) VALUES "
                                "('G''1', 10, 'Longitud', '12,5...12,7', 'Auto'), ('G''1', 20, 'Rosca', '', 'Auto'), "
                                "('G2', 5, 'Planitud', '...0,5', 'Normal')"));
        // G'1 has two lines and two history rows, G2 one of each. Detalle therefore starts as
        // "2|2" and "1|1".
        Ejecutar(QStringLiteral("INSERT INTO HGCNTROL (Codigo, Linea, Nivel, Modificacion) VALUES "
                                "('G''1', 1, 'A', 'Alta'), ('G''1', 2, 'B', 'Rosca M8'), ('G2', 1, 'A', 'Alta')"));
        // The lambda runs for each message. Type C is a confirmation and P a prompt; any other
        // type is a notice that gets mrOk and takes nothing from the queue.
        responder = [this](TfGENEMENS &) {
            const bool pregunta = MensajeTipo == QLatin1String("C") || MensajeTipo == QLatin1String("P");
            // With the queue empty the reply is an empty string, which counts as No for a
            // confirmation and as an empty answer for a prompt. A case that forgets to queue a
            // reply therefore declines instead of hanging.
            const QString r = !pregunta || respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) MensajeRespuesta = r;
            // Nothing but the exact text SI confirms.
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        dialogos.clear();
    }

    void TearDown() override
    {
        if (!iniciado) return;
        delete forma.data();
        // The listing's range lives outside the form, so it is emptied here to keep one case's
        // plan from becoming the next one's bounds.
        GamaDesdeListado.clear();
        GamaHastaListado.clear();
        OrdenFabricacion::TearDown();
    }

    // The site the databases the suite's first case kept are copied into (PlantillaDatosPrueba.h).
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }

    TfCALIGAMA &Abrir()
    {
        delete forma.data();
        forma = new TfCALIGAMA(QCoreApplication::instance());
        // Cases that do not locate a plan themselves rely on starting at the first one, G'1.
        forma->Table1->First();
        // Cleared last, so that messages raised while opening do not count as the case's own.
        dialogos.clear();
        return *forma;
    }

    // The rows of a plan's lines and history, as "lines|history".
    QString Detalle(const QString &codigo)
    {
        // Literal turns the code into a quoted SQL text, which G'1 needs. Both counts are read
        // from the company database and not from the form's tables, so rows still being typed are
        // not counted.
        return PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM LGCNTROL WHERE Codigo = ") + Literal(codigo)) + u'|'
            + PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM HGCNTROL WHERE Codigo = ") + Literal(codigo));
    }
    // Counts all plans. Comparing it with the seeded 2 shows whether an action stored a plan once,
    // twice or not at all.
    QString Planes() { return PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM GCNTROL")); }

    QPointer<TfCALIGAMA> forma;
    // Replies are consumed from the front, one for each question, so they must be queued in the
    // order the form asks.
    QStringList respuestas;
    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

// Each TEST_P below runs twice, and engineName tells the two runs apart in the test names.
INSTANTIATE_TEST_SUITE_P(Motores, MaestroGamas, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(MaestroGamas, UnaGamaNuevaTomaSusValoresYUnCodigoExistenteSeAvisa)
{
    TfCALIGAMA &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Gamas de Control"));
    f.AgregarClick(nullptr);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("PiezasContables"))->AsString(), QStringLiteral("SI"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Modalidad"))->AsString(), QStringLiteral("Normal"));
    // The code can be typed while the plan is new. Once the insertion is cancelled the edit is
    // read-only again, as the end of the case checks.
    EXPECT_FALSE(f.EditCodigo->ReadOnly());
    // Field and visible text are set together because the exit handler is called directly, without
    // the typing and focus change that would normally bring them into step.
    f.EditCodigo->Field()->SetAsString(QStringLiteral("G'1"));
    f.EditCodigo->setText(QStringLiteral("G'1"));
    f.CampoClaveExit(f.EditCodigo);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});

    // An empty code cancels the new plan.
    f.EditCodigo->Field()->SetAsString(QString());
    f.EditCodigo->setText(QString());
    // The same handler that warned about the repeated code takes an empty one as giving up: the
    // dataset returns to browse without a new row.
    f.CampoClaveExit(f.EditCodigo);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(f.EditCodigo->ReadOnly());
}

TEST_P(MaestroGamas, UnaLineaNuevaTomaLaModalidadDeLaGamaYLaSiguienteEmpiezaSola)
{
    TfCALIGAMA &f = Abrir();
    // Checked as a precondition: the Auto expected below is the Modalidad of G'1, and with G2
    // current the case would be testing the wrong value.
    ASSERT_EQ(f.Table1->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("G'1"));
    f.Table2->Append();
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Modalidad"))->AsString(), QStringLiteral("Auto"));
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Especificacion"))->AsString(), QString());
    f.Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(30);
    f.Table2->FieldByName(QStringLiteral("Observaciones"))->SetAsString(QStringLiteral("Ver 'plano'"));
    f.Table2->Post();
    // Posting a new line opens the next insertion at once, so the state is dsInsert and not
    // dsBrowse.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    f.Table2->Cancel();
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Modalidad, Observaciones FROM LGCNTROL WHERE Codigo = 'G''1' AND Linea = 30")),
              QStringLiteral("Auto|Ver 'plano'"));

    // A history row belongs to the plan too.
    f.Table3->Append();
    f.Table3->FieldByName(QStringLiteral("Linea"))->SetAsInteger(3);
    f.Table3->FieldByName(QStringLiteral("Nivel"))->SetAsString(QStringLiteral("C"));
    f.Table3->Post();
    f.Table3->Cancel();
    // The case never sets Codigo on the history row, so finding G'1 there shows that it was filled
    // from the current plan.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Codigo, Nivel FROM HGCNTROL WHERE Linea = 3")), QStringLiteral("G'1|C"));

    // The last plan is G2, whose Modalidad is Normal. A default fixed at Auto would pass the first
    // half of the case and fail here.
    f.Table1->Last();
    f.Table2->Append();
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Modalidad"))->AsString(), QStringLiteral("Normal"));
    f.Table2->Cancel();
}

// Entering a grid saves the plan being typed, once, and leaves it on screen in browse, so its
// lines go under it; accepting a new plan still starts the next one.
TEST_P(MaestroGamas, EntrarEnLasLineasGrabaLaGamaYLaDejaEnPantalla)
{
    TfCALIGAMA &f = Abrir();
    // The case depends on real focus changes, which need a shown and active window.
    MostrarVentanaActiva(f, 1000, 700);
    f.AgregarClick(nullptr);
    f.EditCodigo->Field()->SetAsString(QStringLiteral("G'3"));
    f.EditCodigo->setText(QStringLiteral("G'3"));
    f.Table1->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Cajón 'doble'"));
    // The code edit gets the focus first, so that moving to the grid also leaves it and runs its
    // exit handling on the new code.
    Enfocar(f.EditCodigo);
    Enfocar(f.DBGridLineas);
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Descripcion FROM GCNTROL WHERE Codigo = 'G''3'")), QStringLiteral("Cajón 'doble'"));
    // Two seeded plans and this one. A 4 would mean that leaving the edit and entering the grid
    // had each saved it.
    EXPECT_EQ(Planes(), QStringLiteral("3"));
    // After an ordinary accept the form would already be inserting another plan. Here it has to
    // stay in browse on G'3, or the lines typed next would hang from a blank plan.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("G'3"));
    EXPECT_EQ(f.EditCodigo->text(), QStringLiteral("G'3"));
    EXPECT_TRUE(f.EditCodigo->ReadOnly());
    EXPECT_TRUE(f.DBGridLineas->hasFocus());
    EXPECT_EQ(f.DBGridLineas->SelectedIndex(), 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    f.Table2->Append();
    f.Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(10);
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Holgura"));
    f.GrabarDatos(f.Table2);
    // Saving a line starts the next one, as in the previous case, and this drops it. The count
    // that follows is then the single stored line.
    f.Table2->Cancel();
    EXPECT_EQ(Detalle(QStringLiteral("G'3")), QStringLiteral("1|0"));

    // A plan being edited is saved on entering the grid too, and stays the current one.
    Enfocar(f.EditNivelModificacion);
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Cajón 'triple'"));
    // Focus had gone to another edit in between, so this is a fresh entry into the grid and the
    // save on entering runs again, this time for an edit.
    Enfocar(f.DBGridLineas);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("G'3"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Descripcion FROM GCNTROL WHERE Codigo = 'G''3'")), QStringLiteral("Cajón 'triple'"));
    // Still three: the edit updated G'3 and did not add a row.
    EXPECT_EQ(Planes(), QStringLiteral("3"));

    f.AgregarClick(nullptr);
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("G4"));
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Planes(), QStringLiteral("4"));
    // The accept button behaves differently from entering the grid: it stores G4 and opens an
    // empty insertion, which is why the code is blank and has to be cancelled.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(f.Table1->FieldByName(QStringLiteral("Codigo"))->AsString().isEmpty());
    f.pbCancelarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Hidden before it is freed, as closing it does: the code edit is left while the form lives.
    f.hide();
}

TEST_P(MaestroGamas, LaEspecificacionProponeSusLimitesYGuardaLosContestados)
{
    // The text is split at the three dots. The second pair, 10...20, makes sure that bounds of
    // more than one digit come out whole.
    EXPECT_EQ(TfCALIGAMA::EspecificacionDesde(QStringLiteral("5...9")), QStringLiteral("5"));
    EXPECT_EQ(TfCALIGAMA::EspecificacionHasta(QStringLiteral("5...9")), QStringLiteral("9"));
    EXPECT_EQ(TfCALIGAMA::EspecificacionDesde(QStringLiteral("10...20")), QStringLiteral("10"));
    EXPECT_EQ(TfCALIGAMA::EspecificacionHasta(QStringLiteral("10...20")), QStringLiteral("20"));

    TfCALIGAMA &f = Abrir();
    f.Table2->First();
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("Especificacion"))->SetAsString(QStringLiteral("5...9"));
    const struct
    {
        // Replies to the two prompts and the specification expected from them.
        QString desde, hasta, esperada;
    } casos[] = {{QString(), QString(), QStringLiteral("5...9")}, {QString(), QStringLiteral("12"), QStringLiteral("...12")},
                 {QStringLiteral("4,5"), QString(), QStringLiteral("4,5...")}};
    for (const auto &c : casos) {
        // The field is not reset between rounds, so the first case must stay first: its 5...9 is
        // the value set above. In the second round an empty lower bound with 12 gives "...12", so
        // the old 5 is not kept.
        respuestas = {c.desde, c.hasta};
        dialogos.clear();
        f.EditarEspecificacion();
        EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Especificacion"))->AsString(), c.esperada) << c.esperada.toStdString();
        // Both prompts appear in each round, even when the first is left empty.
        EXPECT_EQ(dialogos, (QStringList{QStringLiteral("P|Introduzca el valor Desde para Especificacion:"),
                                         QStringLiteral("P|Introduzca el valor Hasta para Especificacion:")}));
    }
    f.Table2->Cancel();
}

TEST_P(MaestroGamas, EliminarUnaGamaQuitaSusLineasEHistoricoYUnErrorLoDeshaceTodo)
{
    TfCALIGAMA &f = Abrir();
    // A failure deleting the history rolls back the lines already deleted.
    f.Table3->BeforeDelete = [](TDataSet *) { throw EDatabaseError(QStringLiteral("fallo forzado")); };
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    // Everything is back at two lines and two history rows, although the hook stopped the deletion
    // midway.
    EXPECT_EQ(Detalle(QStringLiteral("G'1")), QStringLiteral("2|2"));
    EXPECT_EQ(Planes(), QStringLiteral("2"));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")));
    // Both flags are global state of the transaction. If either stayed set after the rollback,
    // later operations would start from a false picture.
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);

    // The failing hook is removed and the cursor put back on G'1, because the remaining steps
    // repeat the deletion on that same plan.
    f.Table3->BeforeDelete = nullptr;
    f.Table1->First();
    dialogos.clear();
    respuestas = {QStringLiteral("NO")};
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(Planes(), QStringLiteral("2"));
    // The question is compared as the first dialog, and the unchanged count above shows that
    // answering NO stops the deletion before it touches a row.
    EXPECT_EQ(dialogos.first(), QStringLiteral("C|¿Está seguro de querer eliminar el registro y todas sus líneas?"));

    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(Detalle(QStringLiteral("G'1")), QStringLiteral("0|0"));
    // The other plan keeps its line and its history, so the deletion is limited to the code of the
    // current plan.
    EXPECT_EQ(Detalle(QStringLiteral("G2")), QStringLiteral("1|1"));
    EXPECT_EQ(Planes(), QStringLiteral("1"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_P(MaestroGamas, LaEliminacionMultipleNoDejaLineasNiHistoricoDeLasGamas)
{
    TfCALIGAMA &f = Abrir();
    // Two replies are queued because a further confirmation would find the queue empty and be
    // taken as No.
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    f.EliminacionMultiple1Click(nullptr);
    EXPECT_EQ(Planes(), QStringLiteral("0"));
    // Counting by code also finds orphans: lines or history left behind by a deleted plan would
    // still show here.
    EXPECT_EQ(Detalle(QStringLiteral("G'1")), QStringLiteral("0|0"));
    EXPECT_EQ(Detalle(QStringLiteral("G2")), QStringLiteral("0|0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_P(MaestroGamas, DuplicarCopiaLasLineasPeroNoElHistorico)
{
    TfCALIGAMA &f = Abrir();
    // The single reply answers the prompt for the new plan's code.
    respuestas = {QStringLiteral("G'3")};
    f.pbDuplicarClick(nullptr);
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Descripcion, Modalidad FROM GCNTROL WHERE Codigo = 'G''3'")),
              QStringLiteral("Patas O'Neil|Auto"));
    // Two lines came across and no history. The original is checked next, to show that its rows
    // were copied and not moved.
    EXPECT_EQ(Detalle(QStringLiteral("G'3")), QStringLiteral("2|0"));
    EXPECT_EQ(Detalle(QStringLiteral("G'1")), QStringLiteral("2|2"));
}

TEST_P(MaestroGamas, ImprimirAbreElListadoEnLaGamaActualYCambiarDeCarpetaEditandoSeRehusa)
{
    TfCALIGAMA &f = Abrir();
    f.pbImprimirClick(nullptr);
    QPointer<TfCALILGAM> listado;
    // The click handler does not return the window it opens, so the listing is looked up among all
    // the application's widgets by its type.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *l = qobject_cast<TfCALILGAM *>(w)) listado = l;
    ASSERT_TRUE(listado);
    EXPECT_EQ(listado->DesdeGama->text(), QStringLiteral("G'1"));
    EXPECT_EQ(listado->HastaGama->text(), QStringLiteral("G'1"));
    // The listing is freed here because the fixture keeps no pointer to it and would not close it.
    delete listado.data();

    f.PageControl2->setCurrentWidget(f.TabGenerales);
    // An edit in progress on the lines is what makes the form refuse the change of tab.
    f.Table2->First();
    f.Table2->Edit();
    dialogos.clear();
    f.PageControl2->setCurrentWidget(f.TabHistorico);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe terminar la edición antes de cambiar de carpeta!")});
    // The message alone is not enough: the form must also have gone back to the tab where the edit
    // is open.
    EXPECT_EQ(f.PageControl2->currentWidget(), f.TabGenerales);
    f.Table2->Cancel();
}

TEST_P(MaestroGamas, ControlSuprEnUnaLineaPreguntaYSoloBorraConSi)
{
    TfCALIGAMA &f = Abrir();
    f.Table2->First();
    // The handler takes the key by reference and sets it to 0 once it has dealt with it, so a
    // variable is needed here.
    int tecla = Qt::Key_Delete;
    respuestas = {QStringLiteral("NO")};
    f.DBGridKeyDown(f.DBGridLineas, tecla, Qt::ControlModifier);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(Detalle(QStringLiteral("G'1")), QStringLiteral("2|2"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿ Está seguro de querer eliminar la linea ?")});
    respuestas = {QStringLiteral("SI")};
    // The first call left tecla at 0. Without setting it again the second call would carry no key
    // and delete nothing.
    tecla = Qt::Key_Delete;
    f.DBGridKeyDown(f.DBGridLineas, tecla, Qt::ControlModifier);
    // One line gone and both history rows kept: the shortcut acts on the grid it was pressed in.
    EXPECT_EQ(Detalle(QStringLiteral("G'1")), QStringLiteral("1|2"));
}

// The documents button shows whether the plan has electronic documents, and opens them with
// the plan's code.
TEST_P(MaestroGamas, ElBotonDeDocumentacionMuestraSiLaGamaTieneDocumentos)
{
    // The tables for electronic documents are not in the fixture's list, so the case creates them
    // before the form asks for them.
    CrearTablasEmpresa({QStringLiteral("DOCUTRON"), QStringLiteral("BLOBTAB")});
    Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion) VALUES ('GCNTROL', 'G''1', 'plano', "
                            "'plano.pdf')"));
    // Plain red and blue stand in for the two button pictures, so one pixel tells which of them is
    // shown.
    QPixmap con(4, 4), sin(4, 4);
    con.fill(Qt::red);
    sin.fill(Qt::blue);
    const QPixmap conAnterior = nucleo->BMPDocElectronicaON, sinAnterior = nucleo->BMPDocElectronicaOFF;
    nucleo->BMPDocElectronicaON = con;
    nucleo->BMPDocElectronicaOFF = sin;
    // The previous hook is kept because the one set below captures a local list and must not
    // remain in place after the case.
    const auto anterior = HooksGenemodu().tratamientoDocumentacionElectronica;
    QStringList abiertos;
    HooksGenemodu().tratamientoDocumentacionElectronica = [&](const QString &tabla, const QString &clave) {
        // NombreTablaOriginal reduces the table name received to the plain GCNTROL, so the
        // comparison does not depend on how each engine names it.
        abiertos << TModuloDatos::NombreTablaOriginal(tabla) + u'/' + clave;
    };
    TfCALIGAMA &f = Abrir();
    // Reads the button's picture anew at each call, away from the border. Moving to another plan
    // is enough to change it, without any click.
    const auto color = [&f] { return f.pbDocumentacionElectronica->icon().pixmap(4, 4).toImage().pixelColor(1, 1); };
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(QStringLiteral("G2"))));
    EXPECT_EQ(color(), QColor(Qt::blue));
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(QStringLiteral("G'1"))));
    EXPECT_EQ(color(), QColor(Qt::red));
    f.pbDocumentacionElectronicaClick(f.pbDocumentacionElectronica);
    f.DocumentacionElectronica1Click(nullptr);
    // The button and the menu entry each opened the documents once, both with the code of G'1.
    EXPECT_EQ(abiertos, (QStringList{QStringLiteral("GCNTROL/G'1"), QStringLiteral("GCNTROL/G'1")}));
    HooksGenemodu().tratamientoDocumentacionElectronica = anterior;
    nucleo->BMPDocElectronicaON = conAnterior;
    nucleo->BMPDocElectronicaOFF = sinAnterior;
}

// The ellipsis of "..." and of "Plan Reacción" opens the memo viewer titled with the line and
// stores what it closes with; the grid shows " ..." for the extended description and the
// reaction plan on one line; other columns open nothing.
TEST_P(MaestroGamas, LosVisoresDeTextoDeUnaLineaGuardanLoEscrito)
{
    QStringList titulos;
    QString escribir;
    // This hook is handed each form shown modally. It fills in the viewer and closes it, since
    // nobody is there to do so and the call would otherwise wait.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        auto *visor = qobject_cast<TfGENEVMEM *>(&forma);
        // Forms of any other type pass through untouched and are not recorded.
        if (!visor) return;
        titulos << visor->Caption();
        visor->DBMemo->setPlainText(escribir);
        visor->Close();
    };
    TfCALIGAMA &f = Abrir();
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(QStringLiteral("G'1"))));
    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(10)));
    // The button handler goes by the selected column: 2 is the extended description, 12 the
    // reaction plan. Column 1, tried last, must add no title.
    f.DBGridLineas->SetSelectedIndex(2);
    // The lambda holds escribir by reference, so the text has to be set before each click and can
    // change from one to the next.
    escribir = QStringLiteral("Medir en caliente, 'dos' veces");
    f.DBGrid1EditButtonClick(f.DBGridLineas);
    f.DBGridLineas->SetSelectedIndex(12);
    escribir = QStringLiteral("Parar la línea\nAvisar al jefe");
    f.DBGrid1EditButtonClick(f.DBGridLineas);
    f.DBGridLineas->SetSelectedIndex(1);
    f.DBGrid1EditButtonClick(f.DBGridLineas);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Linea 10 - Descripción Ampliada"), QStringLiteral("Linea 10 - Plan de Reacción")}));
    f.pbConformeClick(nullptr);
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT DescripcionAmpliada FROM LGCNTROL WHERE Codigo = 'G''1' AND Linea = 10")),
              QStringLiteral("Medir en caliente, 'dos' veces"));
    // The pattern puts % where the accented letter and the line break are, so the match does not
    // depend on how either is stored.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM LGCNTROL WHERE Codigo = 'G''1' AND Linea = 10 AND PlanReaccion "
                                                "LIKE 'Parar la l%nea%Avisar al jefe'")),
              QStringLiteral("1"));
    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(10)));
    // The three calls show the three outcomes: a marker for the extended description, the text
    // with its line break turned into a space for the reaction plan, and an empty string for a
    // field that is not shown as a memo.
    EXPECT_EQ(calidad::TextoCeldaMemo(f.Table2->FieldByName(QStringLiteral("DescripcionAmpliada"))), QStringLiteral(" ..."));
    EXPECT_EQ(calidad::TextoCeldaMemo(f.Table2->FieldByName(QStringLiteral("PlanReaccion"))), QStringLiteral("Parar la línea Avisar al jefe"));
    EXPECT_EQ(calidad::TextoCeldaMemo(f.Table2->FieldByName(QStringLiteral("Descripcion"))), QString());
    f.DBGridLineas->resize(900, 200);
    // Grabbing the grid makes it paint its cells, so the drawing of the memo columns runs too.
    EXPECT_FALSE(f.DBGridLineas->grab().isNull());
    // The hook captures locals of this case and would refer to dead variables if a later case
    // showed a form.
    TForm::AlMostrarModal() = nullptr;
    delete fGENEVMEM;
    // The viewer is kept in a global pointer. It is cleared after the delete so that nothing later
    // uses the freed form.
    fGENEVMEM = nullptr;
}

// A double-click puts the line or history row in edit; a line another user holds is not
// edited and the user is told.
TEST_P(MaestroGamas, ElDobleClicEnUnaLineaBloqueadaAvisa)
{
    TfCALIGAMA &f = Abrir();
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(QStringLiteral("G'1"))));
    // With pessimistic locking the row is locked on Edit and not on Post, which is what lets the
    // double-click discover the other holder.
    f.Table2->SetLockType(TLockType::ltPessimistic);
    // A second table on the same rows plays the other user.
    TKRMTable otro;
    otro.SetTableName(QStringLiteral("LGCNTROL"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&otro));
    otro.SetLockType(TLockType::ltPessimistic);
    ASSERT_TRUE(otro.Locate(QStringLiteral("Codigo;Linea"), Variant::fromArray({Variant(QStringLiteral("G'1")), Variant(10)})));
    otro.Edit();
    // Confirms that the lock is really held. Without it, a double-click that went through would
    // say nothing about the warning.
    ASSERT_TRUE(otro.TieneBloqueoRegistro());

    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(10)));
    f.DBGridLineas->OnDblClick(f.DBGridLineas);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El registro está bloqueado por otro usuario!")});
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsBrowse);

    // Cancelling the other edit releases the row, and the same double-click then succeeds.
    otro.Cancel();
    dialogos.clear();
    f.DBGridLineas->OnDblClick(f.DBGridLineas);
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsEdit);
    // Ends the line's edit before the history row is tried, so that each double-click is judged on
    // its own.
    f.pbCancelarClick(nullptr);
    f.DBGridHistorico->OnDblClick(f.DBGridHistorico);
    EXPECT_EQ(f.Table3->State(), TDataSetState::dsEdit);
    f.pbCancelarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Hidden before it is freed, as closing it does: the code edit is left while the form lives.
    f.hide();
}

// F2 on the code of a new plan takes the chosen article's code; on a saved plan it searches
// nothing.
TEST_P(MaestroGamas, LaBusquedaDelCodigoDeUnaGamaNuevaTomaElArticulo)
{
    QStringList tablas;
    // The search answers with an array whose first element is the chosen code. It is captured by
    // reference, so the assignment further down changes what later searches return.
    Variant elegido = Variant::fromArray({Variant(QStringLiteral("MESA'1"))});
    nucleo->BuscarRegistro = [&](const QString &tabla, int, const QString &) {
        tablas << tabla;
        return elegido;
    };
    TfCALIGAMA &f = Abrir();
    f.BuscarDatosDBEdit(f.EditCodigo);
    // On a saved plan the search is not even called, so its code cannot be replaced by accident.
    EXPECT_TRUE(tablas.isEmpty());
    f.AgregarClick(nullptr);
    f.BuscarDatosDBEdit(f.EditCodigo);
    EXPECT_EQ(tablas, QStringList{QStringLiteral("ARTICULO")});
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("MESA'1"));
    // An empty Variant stands for a search closed without choosing. The code taken earlier must
    // survive it.
    elegido = Variant();
    f.BuscarDatosDBEdit(f.EditCodigo);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("MESA'1"));
    f.pbCancelarClick(nullptr);
    // The lambda refers to locals of this case, and nucleo outlives them.
    nucleo->BuscarRegistro = nullptr;
}

// Accepting saves a line typed by hand; a line whose number the plan already has is cancelled
// with the reason.
TEST_P(MaestroGamas, AceptarGrabaLaLineaYUnaRepetidaDiceElMotivo)
{
    TfCALIGAMA &f = Abrir();
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(QStringLiteral("G'1"))));
    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(20)));
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("Especificacion"))->SetAsString(QStringLiteral("M8...M8,5"));
    f.pbConformeClick(nullptr);
    // The line was in edit and not the plan, so the accept button also saves the dataset of the
    // lines.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Especificacion FROM LGCNTROL WHERE Codigo = 'G''1' AND Linea = 20")),
              QStringLiteral("M8...M8,5"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    f.Table2->Append();
    f.Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(10);
    f.pbConformeClick(nullptr);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|¡No es posible grabar el registro!. Motivo: "))) << dialogos.first().toStdString();
    // The refused line is cancelled and not left open for correction, and the count that follows
    // still finds the two seeded lines.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Detalle(QStringLiteral("G'1")), QStringLiteral("2|2"));
}

} // namespace
