// The audio recorder through GrabarAudio: its two modes, the status of each player button, and
// what the opener receives from "&Guardar" and "&Salir", with and without the save dialog.
// No sound device is needed: recordings are files the test writes.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/dialogos/Genedict.h"
#include "genew/dialogos/Genemdia.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduAudio.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MediaPlayer.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

// GrabarAudio opens the recorder as a modal form and returns only when it closes. A hook takes the
// user's place: each test stores its clicks in contestar, and the hook runs them on the form just
// before it would be shown.
class GrabadoraAudio : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or a failed ASSERT in the base SetUp ends only that function, so both are checked
        // before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        InstalarGrabadoraAudio();
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        // The user's recording path is built from this global folder, so it points into the test's
        // own directory. The folder is created first because Escribir does not create it.
        CarpetaTemporal = dir.filePath(QStringLiteral("tmp"));
        muestra = dir.filePath(QStringLiteral("muestra.wav"));
        // The sample holds the recorder's own seed content, which the player can open as a sound
        // file.
        Escribir(muestra, ContenidoArchivoSemillaGrabacion());
        TForm::AlMostrarModal() = [this](TForm &forma) {
            auto *g = qobject_cast<TfGENEMDIA *>(&forma);
            ASSERT_NE(g, nullptr);
            if (contestar) contestar(*g);
            // An answer that closes nothing, or no answer at all, would leave the modal call
            // without a result. The test fails with a message and the form is cancelled, so the
            // run goes on.
            if (forma.ModalResult() == TModalResult::mrNone) {
                ADD_FAILURE() << "the recorder was left unanswered";
                forma.SetModalResult(TModalResult::mrCancel);
            }
        };
    }
    void TearDown() override
    {
        // Both hooks are static and outlive the test, while their lambdas refer to this fixture or
        // to locals of the test body.
        TForm::AlMostrarModal() = nullptr;
        TSaveDialog::AlEjecutar() = nullptr;
        EmpresaActiva::TearDown();
    }
    static void Escribir(const QString &ruta, const QByteArray &datos)
    {
        QFile f(ruta);
        // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test
        // carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }
    // The click of a player button as the player hands it over first.
    static void Pulsar(TfGENEMDIA &g, TMPBtnType boton)
    {
        // The handler receives this flag by reference and may change it. Nobody reads it here,
        // since only the form's handler is called and not the player's own click.
        bool hacer = true;
        g.MyPlayerClick(g.MyPlayer, boton, hacer);
    }

    QString muestra;
    std::function<void(TfGENEMDIA &)> contestar;
};

TEST_F(GrabadoraAudio, PlayOnlyPlaysTheNamedFileWithGuardarDisabledAndGivesNothingBack)
{
    QString titulo, estado, archivo;
    // Starts as true, so the EXPECT_FALSE below passes only if the dialog was really visited. The
    // form's values are copied out because the form is not available after GrabarAudio returns.
    bool guardar = true;
    contestar = [&](TfGENEMDIA &g) {
        titulo = g.windowTitle();
        estado = g.lbStatus->text();
        guardar = g.pbGrabar->isEnabled();
        archivo = g.MyPlayer->FileName();
        EXPECT_TRUE(g.MyPlayer->IsOpen());
        EXPECT_FALSE(g.MyPlayer->ButtonVisible(TMPBtnType::btRecord));
        g.pbSalir->Click();
    };
    // The mode and the file travel in one options string, the path following "FileName:". The
    // result is empty because playing yields no recording.
    EXPECT_EQ(GrabarAudio(QStringLiteral("Opciones=PlayOnly,FileName:") + muestra), QString());
    EXPECT_EQ(titulo, QStringLiteral("Reproductor de Audio"));
    EXPECT_EQ(estado, QStringLiteral("Pulse el botón de reproducir"));
    EXPECT_FALSE(guardar);
    EXPECT_EQ(archivo, muestra);
}

TEST_F(GrabadoraAudio, AMissingFileToPlayIsSaidInTheStatusAndNothingOpens)
{
    QString estado;
    contestar = [&](TfGENEMDIA &g) {
        estado = g.lbStatus->text();
        EXPECT_FALSE(g.MyPlayer->IsOpen());
        g.pbSalir->Click();
    };
    // This path is never written. The recorder must still open and close normally, with the
    // problem shown in the status line and no exception.
    const QString falta = dir.filePath(QStringLiteral("no_existe.wav"));
    EXPECT_EQ(GrabarAudio(QStringLiteral("Opciones=PlayOnly,FileName:") + falta), QString());
    EXPECT_EQ(estado, QStringLiteral("No se encuentra el archivo de sonido ") + falta + u'.');
}

TEST_F(GrabadoraAudio, RecordingModeAsksToRecordAndEachButtonSaysWhatHappens)
{
    contestar = [&](TfGENEMDIA &g) {
        EXPECT_EQ(g.windowTitle(), QStringLiteral("Grabadora de Audio"));
        EXPECT_EQ(g.lbStatus->text(), QStringLiteral("Pulse el botón para iniciar la grabación"));
        EXPECT_TRUE(g.pbGrabar->isEnabled());
        EXPECT_TRUE(g.MyPlayer->ButtonEnabled(TMPBtnType::btRecord));
        // Nothing is being recorded yet, so there is nothing to stop.
        EXPECT_FALSE(g.MyPlayer->ButtonEnabled(TMPBtnType::btStop));
        const struct { TMPBtnType boton; const char *estado; } casos[] = {
            {TMPBtnType::btPlay, "Reproduciendo..."},
            {TMPBtnType::btPause, "En pausa"},
        };
        for (const auto &c : casos) {
            Pulsar(g, c.boton);
            EXPECT_EQ(g.lbStatus->text(), QString::fromUtf8(c.estado));
        }
        // Stopping a playback after a recording saves nothing and reports no error.
        g.MyPlayer->SetFileName(TfGENEMDIA::ArchivoGrabacionUsuario());
        Pulsar(g, TMPBtnType::btStop);
        EXPECT_EQ(g.lbStatus->text(), QStringLiteral("La grabación está disponible"));
        g.pbSalir->Click();
    };
    EXPECT_EQ(GrabarAudio(QString()), QString());
    // Messages shown to the user are collected in dialogos, so an empty list proves that none of
    // the presses raised one. The list is printed if the check fails.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(GrabadoraAudio, WithoutSoundInputRecordSaysWhyAndNeverShowsGrabando)
{
    // The refusal can only be observed on a machine without sound input; elsewhere the press would
    // start a real recording.
    if (TMediaPlayer::HayEntradaSonido()) GTEST_SKIP() << "this machine has a sound input";
    contestar = [&](TfGENEMDIA &g) {
        Pulsar(g, TMPBtnType::btRecord);
        // The status and both buttons must be as they were before the press, so the user can try
        // again.
        EXPECT_EQ(g.lbStatus->text(), QStringLiteral("Pulse el botón para iniciar la grabación"));
        EXPECT_TRUE(g.MyPlayer->ButtonEnabled(TMPBtnType::btRecord));
        EXPECT_FALSE(g.MyPlayer->ButtonEnabled(TMPBtnType::btStop));
        g.pbGrabar->Click();
    };
    EXPECT_EQ(GrabarAudio(QString()), QString());
    // ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|¡No es posible grabar el sonido!")));
    // The refused attempt must not leave the seed file behind.
    EXPECT_FALSE(QFile::exists(ArchivoSemillaGrabacion()));
}

TEST_F(GrabadoraAudio, GuardarGivesThePlayersFileAndSalirNothingEvenAfterARecording)
{
    const QString usuario = TfGENEMDIA::ArchivoGrabacionUsuario();
    // One file per user: with user code 5 the name is Audio_5.wav in the temporary folder, so a
    // new recording by the same user goes to the same path.
    EXPECT_EQ(usuario, QDir::toNativeSeparators(CarpetaTemporal + QDir::separator() + QStringLiteral("Audio_")
                                                + QString::number(CodigoUsuarioActual) + QStringLiteral(".wav")));
    // Before any recording the player has no file.
    contestar = [](TfGENEMDIA &g) { g.pbGrabar->Click(); };
    EXPECT_EQ(GrabarAudio(QString()), QString());

    // After a recording (the user's file, as a stop leaves it).
    Escribir(usuario, ContenidoArchivoSemillaGrabacion());
    contestar = [&](TfGENEMDIA &g) {
        // The file on disk is not enough: the opener receives the name the player holds, so it is
        // set here as well.
        g.MyPlayer->SetFileName(usuario);
        g.pbGrabar->Click();
    };
    EXPECT_EQ(GrabarAudio(QString()), usuario);
    contestar = [&](TfGENEMDIA &g) {
        g.MyPlayer->SetFileName(usuario);
        g.pbSalir->Click();
    };
    EXPECT_EQ(GrabarAudio(QString()), QString());
    // Salir withholds the name but does not delete the recording.
    EXPECT_TRUE(QFile::exists(usuario));
}

TEST_F(GrabadoraAudio, TheSaveDialogCopiesTheRecordingOrSaysWhyItCouldNot)
{
    const QString usuario = TfGENEMDIA::ArchivoGrabacionUsuario();
    Escribir(usuario, ContenidoArchivoSemillaGrabacion());
    contestar = [&](TfGENEMDIA &g) {
        g.MyPlayer->SetFileName(usuario);
        g.pbGrabar->Click();
        // Guardar closes the form with OK in all three cases below, so the opener can tell them
        // apart only by the returned text.
        EXPECT_EQ(g.ModalResult(), TModalResult::mrOk);
    };
    QString propuesto, filtro;
    QString eleccion;
    // Takes the place of the save dialog: false means cancelled, true means accepted with the name
    // in eleccion. That variable is captured by reference, so assigning it between calls changes
    // the next answer.
    TSaveDialog::AlEjecutar() = [&](TSaveDialog &d) {
        propuesto = d.FileName();
        filtro = d.Filter();
        if (eleccion.isEmpty()) return false;
        d.SetFileName(eleccion);
        return true;
    };

    // Cancelled: closed with OK, nothing given back.
    EXPECT_EQ(GrabarAudio(QStringLiteral("Opciones=SaveDialogON")), QString());
    // The dialog proposes the recording's own path, and the user changes it to choose a
    // destination.
    EXPECT_EQ(propuesto, usuario);
    EXPECT_EQ(filtro, QStringLiteral("Archivos de Audio (*.WAV)|*.WAV"));
    EXPECT_TRUE(dialogos.isEmpty());

    // Accepted: the file is copied there.
    eleccion = dir.filePath(QStringLiteral("nota.wav"));
    EXPECT_EQ(GrabarAudio(QStringLiteral("Opciones=SaveDialogON")), eleccion);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|El archivo ha sido guardado correctamente")});
    QFile copia(eleccion);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), ContenidoArchivoSemillaGrabacion());

    // A folder that does not exist: the error goes to the user and to the opener.
    dialogos.clear();
    eleccion = dir.filePath(QStringLiteral("no/existe/nota.wav"));
    // The returned text is the same one the user sees after the introduction, and it starts with
    // "Error: ", which sets it apart from a path.
    const QString error = QStringLiteral("Error: No es posible guardar la grabación en ") + eleccion + u'.';
    EXPECT_EQ(GrabarAudio(QStringLiteral("Opciones=SaveDialogON")), error);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Se ha producido un error al guardar el archivo. ") + error});
}

} // namespace
