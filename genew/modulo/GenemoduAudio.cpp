// The sound recorder for dictation on a media player: record writes a seed file (a wave file
// of one silent sample) in the temporary folder and records with it open; stop saves the
// recording under the caller's name and removes the seed file. Without a sound input, or when
// the recording cannot be saved, the user is told why and the player is left ready to record
// again, with no seed file behind.
#include "genew/modulo/GenemoduAudio.h"

#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "platform/ui/MediaPlayer.h"

#include <QFile>

namespace {

void Entero32(QByteArray &b, quint32 v)
{
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

void Entero16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}


} // namespace

QByteArray ContenidoArchivoSemillaGrabacion()
{
    QByteArray b;
    b.append("RIFF");
    Entero32(b, 52);
    b.append("WAVE");
    b.append("fmt ");
    Entero32(b, 18);
    Entero16(b, 1);     // PCM
    Entero16(b, 1);     // channels
    Entero32(b, 22050); // samples per second
    Entero32(b, 22050); // bytes per second
    Entero16(b, 1);     // block alignment
    Entero16(b, 8);     // bits per sample
    Entero16(b, 40);
    b.append("fact");
    Entero32(b, 4);
    Entero32(b, 1); // sample count
    b.append("data");
    Entero32(b, 1);
    b.append(char(0x80)); // one silent sample
    b.append(char(0));
    b.append("\r\n");
    return b;
}

QString ArchivoSemillaGrabacion()
{
    return generuti::UnirRuta(CarpetaTemporal,
                              QStringLiteral("RecordTemp_") + QString::number(CodigoUsuarioActual) + QStringLiteral(".wav"));
}

void TModuloDatos::SetAudioRecorder(TMediaPlayer *MediaPlayer, const QString &Opciones)
{
    if (!MediaPlayer) return;
    if (Opciones.contains(QLatin1String("PlayOnly"))) {
        MediaPlayer->SetAutoEnable(true);
        MediaPlayer->SetVisibleButtons({TMPBtnType::btPlay, TMPBtnType::btPause});
        MediaPlayer->SetDeviceType(TMPDeviceTypes::dtWaveAudio);
        return;
    }
    MediaPlayer->SetAutoEnable(false);
    MediaPlayer->SetVisibleButtons({TMPBtnType::btPlay, TMPBtnType::btPause, TMPBtnType::btStop, TMPBtnType::btRecord});
    MediaPlayer->SetEnabledButtons({TMPBtnType::btRecord});
    MediaPlayer->SetDeviceType(TMPDeviceTypes::dtWaveAudio);
}

void TModuloDatos::StartAudioRecorder(TMediaPlayer *MediaPlayer)
{
    if (!MediaPlayer) return;
    MediaPlayer->SetEnabledButtons({TMPBtnType::btStop});
    const QString semilla = ArchivoSemillaGrabacion();
    try {
        MediaPlayer->Close();
        QFile::remove(semilla);
        QFile archivo(semilla);
        const QByteArray datos = ContenidoArchivoSemillaGrabacion();
        if (!archivo.open(QIODevice::WriteOnly) || archivo.write(datos) != datos.size())
            throw EMCIDeviceError(QStringLiteral("No es posible escribir el archivo ") + semilla + u'.');
        archivo.close();
        MediaPlayer->SetFileName(semilla);
        MediaPlayer->Open();
        MediaPlayer->StartRecording();
    } catch (const EMCIDeviceError &e) {
        MediaPlayer->Close();
        QFile::remove(semilla);
        MediaPlayer->SetEnabledButtons({TMPBtnType::btRecord});
        MensajeSegunSilencio(QStringLiteral("¡No es posible grabar el sonido! Motivo: ") + e.Message());
    }
}

void TModuloDatos::EndAudioRecorder(TMediaPlayer *MediaPlayer, const QString &NombreArchivo)
{
    if (!MediaPlayer) return;
    QString error;
    try {
        MediaPlayer->SetFileName(NombreArchivo);
        MediaPlayer->Save();
    } catch (const EMCIDeviceError &e) {
        error = e.Message();
    }
    QFile::remove(ArchivoSemillaGrabacion());
    MediaPlayer->SetEnabledButtons({TMPBtnType::btPlay, TMPBtnType::btPause, TMPBtnType::btRecord});
    if (!error.isEmpty())
        MensajeSegunSilencio(QStringLiteral("¡No es posible guardar la grabación en ") + NombreArchivo
                             + QStringLiteral("! Motivo: ") + error);
}
