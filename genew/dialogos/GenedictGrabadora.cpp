// The dictation's recording device over the platform's media player: PCM WAV, one channel,
// 44100 samples a second, recorded from the default sound input.
#include "genew/dialogos/GenedictGrabadora.h"

#include "platform/ui/MediaPlayer.h"

#include <QFile>

namespace {

class TGrabadoraReproductor : public TGrabadoraDictado
{
public:
    void Abrir(const QString &Archivo) override
    {
        if (!TMediaPlayer::HayEntradaSonido())
            throw EMCIDeviceError(QStringLiteral("No hay ningún dispositivo de entrada de sonido con el que grabar."));
        // The player opens an existing file: an empty one stands until the recording is saved.
        QFile semilla(Archivo);
        if (!semilla.open(QIODevice::WriteOnly))
            throw EMCIDeviceError(QStringLiteral("No se puede crear el archivo ") + Archivo + QStringLiteral(": ") + semilla.errorString());
        semilla.close();
        m_reproductor = std::make_unique<TMediaPlayer>();
        m_reproductor->SetDeviceType(TMPDeviceTypes::dtWaveAudio);
        m_reproductor->SetFileName(Archivo);
        m_reproductor->Open();
    }
    void ConfigurarFormato(int Canales, int MuestrasPorSegundo, int) override
    {
        m_reproductor->SetFormatoGrabacion(Canales, MuestrasPorSegundo);
    }
    void Grabar() override { m_reproductor->StartRecording(); }
    void Detener() override { m_reproductor->Stop(); }
    void Guardar(const QString &Archivo) override
    {
        if (Archivo == m_reproductor->FileName()) m_reproductor->Save();
        else m_reproductor->SaveAs(Archivo);
    }
    void Cerrar() override
    {
        if (m_reproductor) m_reproductor->Close();
        m_reproductor.reset();
    }

private:
    std::unique_ptr<TMediaPlayer> m_reproductor;
};

} // namespace

std::unique_ptr<TGrabadoraDictado> CrearGrabadoraReproductor()
{
    return std::make_unique<TGrabadoraReproductor>();
}
