// Print control: the history rows of each printing, the block and the warning before a
// reprint, modes that only record, runs that record nothing, and two processes that record
// at once.
#include "tests/genew/GenelimpPrueba.h"
#include "genew/dialogos/GenelimpControl.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/IniFile.h"
#include "tests/platform/server/ChildProcess.h"

#include <cstdio>

namespace {


// Fixture for print control: it writes the control mode into the general parameters, prints
// document A/7 with a fresh engine per printing, and reads CTRLIMPR back. Tests set the format and
// the mode first, then print, then compare three traces of the run: the history rows, the dialogs
// raised and the text of the print jobs.
class ControlImpresion : public MotorImpresion
{
protected:
    void Control(const QString &modo)
    {
        TKRMTable *p = ModuloDatos->ParamGenerales;
        if (!p->Active()) p->Open();
        // An empty parameter table gets its first row here; otherwise the current row is edited,
        // so its other fields keep their values and a test can change mode halfway.
        if (p->Eof()) {
            p->Append();
        } else {
            p->Edit();
        }
        p->FieldByName(QStringLiteral("ControlImpresionGeneral"))->SetAsString(modo);
        p->Post();
    }

    // Prints document A/7 once through F1 on the printer.
    void Imprimir()
    {
        // The engine lives for one printing only and is destroyed at the end, so a later call can
        // learn of the earlier printing from the database but not from engine state.
        TfGENELIMP &m = Motor(false);
        Documento(QStringLiteral("A"), 7);
        m.ImprimirDocumento();
        motor.reset();
    }

    // Columns are joined with a bar, and the record key holds a bar of its own: document A/7 of
    // user 1 reads F1|FACTURA|A|7|1, five parts from four columns. Ordering by Id gives the rows
    // in the order they were recorded.
    QStringList Historial()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT CodigoImpreso, NombreTabla, ClaveRegistro, CodigoUsuario "
                                                      "FROM CTRLIMPR ORDER BY Id"));
    }
};

} // namespace

// The second printing is refused, yet it is recorded as well: two equal rows stand in the history
// while only the first job carries text.
TEST_F(ControlImpresion, BloqueoRegistraCadaIntentoYSaltaLaReimpresion)
{
    Formato(QStringLiteral("F1"), QStringLiteral("[CABECERA]") + kCRLF + QStringLiteral("Text=10;10;0;UNO"), QString(),
            QStringLiteral("A4"), QStringLiteral("Laser"), QStringLiteral("FACTURA"));
    Control(QStringLiteral("Bloqueo"));
    Imprimir();
    EXPECT_EQ(PaginasTrabajo(0), QStringList{QStringLiteral("UNO")});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    Imprimir();
    const QString usuario = QString::number(CodigoUsuarioActual);
    EXPECT_EQ(Historial(), (QStringList{QStringLiteral("F1|FACTURA|A|7|") + usuario,
                                        QStringLiteral("F1|FACTURA|A|7|") + usuario}));
    // Exactly one dialog after two printings means that the first one raised none. The moment of
    // printing sits between the two compared ends of the message, so it is left out of the
    // comparison.
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("I|El documento actual N.A|7 ya ha sido impreso el ")));
    EXPECT_TRUE(dialogos.first().endsWith(
        QStringLiteral(" y ha sido bloqueado. Para desbloquearlo póngase en contacto con el Administrador.")));
    // The blocked document printed nothing, not even a blank sheet.
    ASSERT_EQ(trabajos.size(), 2u);
    EXPECT_EQ(PaginasTrabajo(1), QStringList{});
}

// Three printings of one document: the first finds no history and asks nothing, the second is
// answered yes and prints, the third is answered no and leaves a job without pages. All three are
// recorded, whatever the answer.
TEST_F(ControlImpresion, AdvertenciaPreguntaYRespondeSegunLaRespuesta)
{
    Formato(QStringLiteral("F1"), QStringLiteral("[CABECERA]") + kCRLF + QStringLiteral("Text=10;10;0;UNO"), QString(),
            QStringLiteral("A4"), QStringLiteral("Laser"), QStringLiteral("FACTURA"));
    Control(QStringLiteral("Advertencia"));
    Imprimir();
    // The answer has to be in place before the run, because the question comes up inside
    // Imprimir().
    respuestas = {QStringLiteral("SI")};
    Imprimir();
    respuestas = {QStringLiteral("NO")};
    Imprimir();
    EXPECT_EQ(Historial().size(), 3);
    const QStringList preguntas = dialogos.filter(QStringLiteral("¿Desea volverlo a imprimir en cualquier caso?"));
    ASSERT_EQ(preguntas.size(), 2);
    EXPECT_TRUE(preguntas.first().startsWith(QStringLiteral("C|El documento actual N.A|7 ya ha sido impreso el ")));
    EXPECT_EQ(PaginasTrabajo(1), QStringList{QStringLiteral("UNO")});
    EXPECT_EQ(PaginasTrabajo(2), QStringList{});
}

// The history count is the probe: two printings bring it to 2, and it must stay at 2 through the
// mode that records nothing and through the run called from the format maintenance.
TEST_F(ControlImpresion, SoloParaEliminarRegistraSinPreguntarYNingunoNoRegistra)
{
    Formato(QStringLiteral("F1"), QStringLiteral("[CABECERA]") + kCRLF + QStringLiteral("Text=10;10;0;UNO"), QString(),
            QStringLiteral("A4"), QStringLiteral("Laser"), QStringLiteral("FACTURA"));
    Control(QStringLiteral("Advertencia solo para Eliminar"));
    Imprimir();
    Imprimir();
    EXPECT_EQ(Historial().size(), 2);
    EXPECT_TRUE(dialogos.isEmpty());
    Control(QStringLiteral("Ninguno"));
    Imprimir();
    EXPECT_EQ(Historial().size(), 2);
    // A simulation from the format maintenance records nothing either.
    Control(QStringLiteral("Bloqueo"));
    // Bloqueo is in force and A/7 already has two rows, so an ordinary run would add a third. The
    // name of the calling form is what makes this one a simulation.
    FormularioLlamadorImpreso = QStringLiteral("fGENEIMPR");
    Imprimir();
    EXPECT_EQ(Historial().size(), 2);
}

// Three copies give three pages in one job but a single history row. With Bloqueo active, an
// engine that checked each copy separately would take the second for a reprint and raise the
// blocking message.
TEST_F(ControlImpresion, LasCopiasSonUnaSolaImpresion)
{
    Formato(QStringLiteral("F1"), QStringLiteral("[CABECERA]") + kCRLF + QStringLiteral("Text=10;10;0;UNO"), QString(),
            QStringLiteral("A4"), QStringLiteral("Laser"), QStringLiteral("FACTURA"));
    Control(QStringLiteral("Bloqueo"));
    TfGENELIMP &m = Motor(false);
    Documento(QStringLiteral("A"), 7, 3);
    m.ImprimirDocumento();
    EXPECT_EQ(PaginasTrabajo(0).size(), 3);
    EXPECT_EQ(Historial().size(), 1);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

namespace {

// Shared by parent and child, so both print the same 25 documents and the expected total is 2 * 25
// = 50 rows.
constexpr int kDocumentosConcurrentes = 25;

// The other workstation: the kernel started on the data folder of the parent's test, printing
// the same documents through the same format once the parent says so.
class ControlImpresionHijo : public ControlImpresion
{
protected:
    void SetUp() override
    {
        // Without the role in its environment the test skips before the base SetUp runs, so an
        // ordinary run of the whole suite starts no second kernel here.
        if (childRole() != "imprimir") GTEST_SKIP() << "runs only as a child of the print control tests";
        ControlImpresion::SetUp();
    }
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        // The folder comes from the environment set by the parent and goes into the INI file as
        // the server name, which makes both processes work on the same tables.
        TIniFile(archivoINI).WriteString(QStringLiteral("Microsoft SQL Server"), QStringLiteral("NombreServidorSQL"),
                                         QString::fromLocal8Bit(qgetenv("KRM_CHILD_FOLDER")));
    }
};

} // namespace

// The child's half of a handshake: prepare, report LISTO, wait for the release, print, report
// HECHO. The parent reads these words from standard output, so their spelling must match on both
// sides.
TEST_F(ControlImpresionHijo, Imprimir)
{
    TfGENELIMP &m = Motor(false);
    // All documents are entered before the hold, so that after the release only printing remains
    // and the two runs overlap as much as possible.
    for (int n = 1; n <= kDocumentosConcurrentes; ++n) Documento(QStringLiteral("A"), n);
    reportAndHold("LISTO", "si");
    m.ImprimirDocumento();
    // The count of messages, and the messages on the same line for a failure to show.
    std::printf("HECHO %lld %s\n", static_cast<long long>(dialogos.size()),
                dialogos.join(QStringLiteral(" / ")).replace(u'\n', u' ').replace(u'\r', u' ').toUtf8().constData());
    // Output to a pipe is buffered; flushing hands the line to the waiting parent at once.
    std::fflush(stdout);
}

// Format and mode are stored before the child starts, since it reads them from the same data
// folder.
TEST_F(ControlImpresion, DosProcesosImprimiendoALaVezNoPierdenNingunaFila)
{
    Formato(QStringLiteral("F1"), QStringLiteral("[CABECERA]") + kCRLF + QStringLiteral("Text=10;10;0;UNO"), QString(),
            QStringLiteral("A4"), QStringLiteral("Laser"), QStringLiteral("FACTURA"));
    // This mode records without asking. The two processes print the same documents, and a mode
    // that warns or blocks would raise dialogs that have nothing to do with lost rows.
    Control(QStringLiteral("Advertencia solo para Eliminar"));
    ChildProcess hijo(QStringLiteral("ControlImpresionHijo.*"),
                      {{"KRM_CHILD_ROLE", "imprimir"}, {"KRM_CHILD_FOLDER", datos.toLocal8Bit()}});
    ASSERT_TRUE(hijo.started());
    ASSERT_EQ(hijo.waitFor("LISTO"), QByteArray("si"));
    TfGENELIMP &m = Motor(false);
    for (int n = 1; n <= kDocumentosConcurrentes; ++n) Documento(QStringLiteral("A"), n);
    // Both print at once from here.
    hijo.release();
    m.ImprimirDocumento();
    // The child sends its message count followed by the messages, so a clean run trims to "0" and
    // a failing one shows its texts in the assertion.
    EXPECT_EQ(QString::fromUtf8(hijo.waitFor("HECHO")).trimmed().toStdString(), "0");
    hijo.finish();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    const QStringList cuenta = Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT Id) FROM CTRLIMPR"));
    // Both placeholders take the same number, giving "50|50": the first 50 shows that no row was
    // lost, the second that no two rows share an Id.
    EXPECT_EQ(cuenta, QStringList{QStringLiteral("%1|%1").arg(2 * kDocumentosConcurrentes)});
}

TEST_F(ControlImpresion, UnIdTomadoPorOtroPuestoSeReintentaHastaDiezVeces)
{
    Formato(QStringLiteral("F1"), QStringLiteral("[CABECERA]") + kCRLF + QStringLiteral("Text=10;10;0;UNO"), QString(),
            QStringLiteral("A4"), QStringLiteral("Laser"), QStringLiteral("FACTURA"));
    Control(QStringLiteral("Advertencia solo para Eliminar"));
    // Another workstation prints at the same moment and takes the Id just read, `tomados` times.
    int tomados = 0;
    QList<int> ids;
    // The hook receives the Id about to be used, before the row is written. Inserting a row with
    // that Id makes the engine's own insert collide. It captures locals by reference, so it must
    // be cleared before they go out of scope.
    AntesDeRegistrarControlImpresion() = [&](int id) {
        ids << id;
        // The post-decrement makes the first `tomados` calls collide: with 2, the calls for Ids 1
        // and 2 insert a rival row and the call for Id 3 does not.
        if (tomados-- > 0)
            Ejecutar(QStringLiteral("INSERT INTO CTRLIMPR (Id, CodigoImpreso, ClaveRegistro, CodigoUsuario) "
                                    "VALUES (%1, 'F1', 'otro', 'otro')").arg(id));
    };
    // The argument is the rest of an SQL condition, operator included, so one helper reads both
    // the rival rows and the engine's own.
    const auto idsDe = [&](const char *usuario) {
        return Filas(nucleo->Database, QStringLiteral("SELECT Id FROM CTRLIMPR WHERE CodigoUsuario %1 ORDER BY Id")
                                           .arg(QLatin1String(usuario)));
    };
    tomados = 2;
    Imprimir();
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
    EXPECT_EQ(idsDe("= 'otro'"), (QStringList{"1", "2"}));
    EXPECT_EQ(idsDe("<> 'otro'"), QStringList{"3"});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // Taken ten times: the printing says so and leaves no row of its own; the document prints.
    ids.clear();
    tomados = 10;
    Imprimir();
    AntesDeRegistrarControlImpresion() = nullptr;
    // Ten attempts and no eleventh: the retry has a limit, so a run cannot loop for ever on a
    // taken Id.
    EXPECT_EQ(ids.size(), 10);
    EXPECT_EQ(idsDe("<> 'otro'"), QStringList{"3"});
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No ha sido posible registrar la impresión del documento N.A|7 en el "
                                                   "Control de Impresión!")});
    // One job from each call of Imprimir(): failing to record does not keep the document from
    // being sent.
    EXPECT_EQ(trabajos.size(), 2u);
}
