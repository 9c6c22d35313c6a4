// The sound recorder for dictation on a media player: its buttons, the seed file written byte
// for byte, and the clear message when there is no sound input to record from.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduAudio.h"
#include "platform/ui/MediaPlayer.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks how the data module prepares, starts and ends a recording on a media player, with no need
// for a real sound device. SetUp adds a tmp folder to the active company's test folder, because
// the seed file's path is built from CarpetaTemporal and the user code. The player tests call
// SetAudioRecorder on a local player, then start or end the recording, and read the outcome from
// the button lists, the disk and the messages gathered in dialogos.
class GrabadoraSonido : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it is checked
        // here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        CarpetaTemporal = dir.filePath(QStringLiteral("tmp"));
    }

    // The order is play, pause, stop, record, as in Visibles, so {false, false, false, true} means
    // only record can be pressed.
    static QList<bool> Habilitados(const TMediaPlayer &p)
    {
        return {p.ButtonEnabled(TMPBtnType::btPlay), p.ButtonEnabled(TMPBtnType::btPause),
                p.ButtonEnabled(TMPBtnType::btStop), p.ButtonEnabled(TMPBtnType::btRecord)};
    }
    static QList<bool> Visibles(const TMediaPlayer &p)
    {
        return {p.ButtonVisible(TMPBtnType::btPlay), p.ButtonVisible(TMPBtnType::btPause),
                p.ButtonVisible(TMPBtnType::btStop), p.ButtonVisible(TMPBtnType::btRecord)};
    }
};

TEST_F(GrabadoraSonido, TheSeedFileIsTheSixtyTwoBytesOfOneSilentSample)
{
    // The RIFF length 0x34 is 52: 4 for WAVE, 26 for the fmt chunk, 12 for fact and 10 for data
    // with its padding byte. The 8-byte RIFF header makes it 60, and the closing 0d0a, not counted
    // in that length, 62.
    const QByteArray esperado = QByteArray::fromHex("52494646" "34000000" "57415645" "666d7420" "12000000" "0100" "0100"
                                                    "22560000" "22560000" "0100" "0800" "2800" "66616374" "04000000"
                                                    "01000000" "64617461" "01000000" "80" "00" "0d0a");
    ASSERT_EQ(esperado.size(), 62);
    EXPECT_EQ(ContenidoArchivoSemillaGrabacion(), esperado);
    EXPECT_EQ(ArchivoSemillaGrabacion(),
              QDir(CarpetaTemporal).filePath(QStringLiteral("RecordTemp_%1.wav").arg(CodigoUsuarioActual)));
}

TEST_F(GrabadoraSonido, TheRecorderShowsFourButtonsWithOnlyRecordEnabledAndThePlayerTwo)
{
    TMediaPlayer grabadora;
    ModuloDatos->SetAudioRecorder(&grabadora, QString());
    EXPECT_FALSE(grabadora.AutoEnable());
    EXPECT_EQ(grabadora.DeviceType(), TMPDeviceTypes::dtWaveAudio);
    EXPECT_EQ(Visibles(grabadora), (QList<bool>{true, true, true, true}));
    EXPECT_EQ(Habilitados(grabadora), (QList<bool>{false, false, false, true}));

    TMediaPlayer reproductor;
    ModuloDatos->SetAudioRecorder(&reproductor, QStringLiteral("PlayOnly"));
    EXPECT_TRUE(reproductor.AutoEnable());
    EXPECT_EQ(Visibles(reproductor), (QList<bool>{true, true, false, false}));
}

TEST_F(GrabadoraSonido, WithoutSoundInputRecordingEndsWithAClearMessageAndNoSeedFile)
{
    if (TMediaPlayer::HayEntradaSonido()) GTEST_SKIP() << "this machine has a sound input";
    TMediaPlayer grabadora;
    ModuloDatos->SetAudioRecorder(&grabadora, QString());
    bool porDefecto = false;
    // The flag is copied after StartAudioRecorder returns. As porDefecto starts false, finding it
    // true later proves that the handler ran and that the default action was left on.
    grabadora.OnClick = [&](QObject *, TMPBtnType boton, bool &hacer) {
        if (boton != TMPBtnType::btRecord) return;
        ModuloDatos->StartAudioRecorder(&grabadora);
        porDefecto = hacer;
    };
    grabadora.Click(TMPBtnType::btRecord);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_EQ(dialogos.first(), QStringLiteral("A|¡No es posible grabar el sonido! Motivo: No hay ningún dispositivo de "
                                               "entrada de sonido con el que grabar."));
    EXPECT_TRUE(porDefecto);
    EXPECT_FALSE(QFile::exists(ArchivoSemillaGrabacion()));
    EXPECT_FALSE(grabadora.Recording());
    EXPECT_EQ(Habilitados(grabadora), (QList<bool>{false, false, false, true}));
}

TEST_F(GrabadoraSonido, StoppingLeavesNoSeedFileEvenWithNothingRecorded)
{
    TMediaPlayer grabadora;
    ModuloDatos->SetAudioRecorder(&grabadora, QString());
    // No recording is started here, so the test writes the seed file itself; EndAudioRecorder must
    // remove it even when it has nothing to save.
    QFile semilla(ArchivoSemillaGrabacion());
    ASSERT_TRUE(semilla.open(QIODevice::WriteOnly));
    semilla.write(ContenidoArchivoSemillaGrabacion());
    semilla.close();
    const QString destino = dir.filePath(QStringLiteral("dictado.wav"));
    ModuloDatos->EndAudioRecorder(&grabadora, destino);
    EXPECT_FALSE(QFile::exists(ArchivoSemillaGrabacion()));
    EXPECT_FALSE(QFile::exists(destino));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_EQ(dialogos.first(), QStringLiteral("A|¡No es posible guardar la grabación en ") + destino
                                    + QStringLiteral("! Motivo: No hay ninguna grabación que guardar."));
    EXPECT_EQ(grabadora.FileName(), destino);
    EXPECT_EQ(Habilitados(grabadora), (QList<bool>{true, true, false, true}));
}

} // namespace
