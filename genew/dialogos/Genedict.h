#pragma once
// The dictation unit. AlternarDictado starts dictation into an edit control (marking it and
// recording from the microphone) and, called again, stops it: the recording is saved as a WAV
// file in the temporary folder, transcribed by the AI service and appended to the control on a
// new line. The kernel's F7 reaches it through its dialog interface (InstalarDictado).
// GrabarAudio opens the audio recorder (TfGENEMDIA) modally with the options of its parameter
// block and answers the recording's path.
//
// The recorder and the dictation's recording device play and record through the media player,
// which links the sound libraries: they are a library of their own (Genemdia.h), set into
// AbrirGrabadoraAudio and CrearGrabadoraDictado by InstalarGrabadoraAudio where the program
// starts.
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// Parametros: name=value lines; "Opciones" is handed to the recorder ("PlayOnly",
// "FileName:" + path, "SaveDialogON"). The recorder's Resultado when it closes with OK,
// otherwise an empty text. ENoDisponible while no recorder is installed.
QString GrabarAudio(const QString &Parametros);

// Opens the audio recorder with its options and answers as GrabarAudio does.
extern std::function<QString(const QString &Opciones)> AbrirGrabadoraAudio;

// The recording device of dictation: each step raises EMCIDeviceError with the device's
// description of the failure.
class TGrabadoraDictado
{
public:
    virtual ~TGrabadoraDictado() = default;
    // Opens the default sound input for a recording that will be saved to Archivo.
    virtual void Abrir(const QString &Archivo) = 0;
    virtual void ConfigurarFormato(int Canales, int MuestrasPorSegundo, int BitsPorMuestra) = 0;
    virtual void Grabar() = 0;
    virtual void Detener() = 0;
    // Writes the recording to Archivo as a WAV file.
    virtual void Guardar(const QString &Archivo) = 0;
    virtual void Cerrar() = 0;
};

// Creates the recording device: the platform's recorder once installed; tests supply their
// own. Unset, a dictation reports that there is no recording device.
extern std::function<std::unique_ptr<TGrabadoraDictado>()> CrearGrabadoraDictado;

extern bool GrabandoDictado;
extern QString AliasGrabacionDictado;
extern QString ArchivoGrabacionDictado;

void AlternarDictado(QWidget *Control);
// The transcription of a WAV file with the AI settings of the general parameters; empty (after
// telling the user) when no API key is configured.
QString TranscribirAudioDictado(const QString &Archivo);
QString IniciarGrabacionDictado();
QString DetenerGrabacionDictado();
bool EsControlDictable(QWidget *Control);
void InsertarTextoDictado(const QString &Texto);
QString UnirTextoDictado(const QString &Nuevo, const QString &Existente);

// Offers AlternarDictado to the kernel's F7.
void InstalarDictado();
