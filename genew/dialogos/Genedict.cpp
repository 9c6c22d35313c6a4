// The dictation unit: toggling dictation into an edit control, its recording, transcription and
// insertion; and the audio recorder dialog.
#include "genew/dialogos/Genedict.h"

#include "genew/datos/KRMTable.h"
#include "genew/ia/OpenAIClient.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/SecretosLineas.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MciDeviceError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

// Records speech to a WAV file, has it transcribed and adds the text to an edit control.
// AlternarDictado drives it as a switch: one call remembers the control and starts the recorder,
// the next stops it, transcribes the file, inserts the text and deletes the file. GrabandoDictado
// decides which half runs, and it changes together with the alias, the file path and the open
// recorder, so these four must be kept in step. Failures below travel as exceptions up to
// AlternarDictado, which turns them into a message.
bool GrabandoDictado = false;
QString AliasGrabacionDictado;
QString ArchivoGrabacionDictado;

namespace {

// The recorder that stands open while a dictation runs.
std::unique_ptr<TGrabadoraDictado> grabadoraDictado;

// Space and all control characters below it count as blank, so tabs and line breaks go too; a
// no-break space (160) stays.
bool EsBlancoDictado(QChar c) { return c.unicode() <= 32; }

QString RecortarDictado(const QString &t)
{
    // i and j bound a half-open range. In a text of blanks only they meet, and the result is
    // empty.
    qsizetype i = 0, j = t.size();
    while (i < j && EsBlancoDictado(t[i])) ++i;
    while (j > i && EsBlancoDictado(t[j - 1])) --j;
    return t.mid(i, j - i);
}

QString TextoError(const std::exception &e)
{
    // The device error carries its text as a QString; other errors are read as UTF-8, matching the
    // toStdString() used when this unit throws.
    if (auto *mci = dynamic_cast<const EMCIDeviceError *>(&e)) return mci->Message();
    return QString::fromUtf8(e.what());
}

QString ConfiguracionIA()
{
    // Without an open parameter table or its field the configuration is empty, which the
    // transcription then meets as a missing API key.
    if (!ModuloDatos || !ModuloDatos->ParamGenerales || !ModuloDatos->ParamGenerales->Active()) return {};
    const TField *campo = ModuloDatos->ParamGenerales->FindField(QStringLiteral("CfgIAG"));
    return campo ? campo->AsString() : QString();
}

void MarcarDictado(QWidget *Control, const QString &Modo)
{
    if (fGENEINIC) fGENEINIC->MarcarControlDictado(Control, Modo);
}

} // namespace

std::function<QString(const QString &Opciones)> AbrirGrabadoraAudio;
// While this factory is not set, starting a dictation fails as if there were no recording device.
std::function<std::unique_ptr<TGrabadoraDictado>()> CrearGrabadoraDictado;

QString GrabarAudio(const QString &Parametros)
{
    const auto &abrir = geneinic::Dialogo(AbrirGrabadoraAudio, "TfGENEMDIA");
    return abrir(ObtenerValorParametro(QStringLiteral("Opciones"), Parametros));
}

QString IniciarGrabacionDictado()
{
    QString carpeta = CarpetaTemporal.isEmpty() ? QDir::tempPath() : CarpetaTemporal;
    // Either slash is accepted as an ending, so a configured Windows path does not get a second
    // separator.
    if (!carpeta.endsWith(u'/') && !carpeta.endsWith(u'\\')) carpeta += u'/';
    // User number and time to the millisecond keep names apart: user 7 gets "Audio_7_" followed by
    // the time stamp.
    const QString archivo = carpeta + QStringLiteral("Audio_") + QString::number(CodigoUsuarioActual) + u'_'
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmsszzz")) + QStringLiteral(".wav");
    if (QFile::exists(archivo)) QFile::remove(archivo);
    AliasGrabacionDictado = QStringLiteral("DorvantixAudio_") + QString::number(CodigoUsuarioActual);
    grabadoraDictado = CrearGrabadoraDictado ? CrearGrabadoraDictado() : nullptr;
    try {
        // Thrown inside the try so that a missing device takes the same clean-up and wording as a
        // failed opening.
        if (!grabadoraDictado) throw EMCIDeviceError(QStringLiteral("No hay ningún dispositivo de grabación."));
        grabadoraDictado->Abrir(archivo);
    } catch (const std::exception &e) {
        grabadoraDictado.reset();
        AliasGrabacionDictado.clear();
        QFile::remove(archivo);
        throw std::runtime_error((QStringLiteral("No se pudo iniciar el microfono: ") + TextoError(e)).toStdString());
    }
    // Failures of the format and of the start are kept as text rather than thrown at once, so both
    // share the clean-up below.
    QString fallo;
    try {
        grabadoraDictado->ConfigurarFormato(1, 44100, 16);
    } catch (const std::exception &e) {
        fallo = QStringLiteral("No se pudo configurar la calidad del audio: ") + TextoError(e);
    }
    if (fallo.isEmpty()) {
        try {
            grabadoraDictado->Grabar();
        } catch (const std::exception &e) {
            fallo = QStringLiteral("No se pudo iniciar la grabacion de audio: ") + TextoError(e);
        }
    }
    if (!fallo.isEmpty()) {
        // An error while closing is swallowed: the user should see the first failure, not one that
        // follows from it.
        try {
            grabadoraDictado->Cerrar();
        } catch (const std::exception &) {
        }
        grabadoraDictado.reset();
        AliasGrabacionDictado.clear();
        ArchivoGrabacionDictado.clear();
        GrabandoDictado = false;
        QFile::remove(archivo);
        throw std::runtime_error(fallo.toStdString());
    }
    // Set only once the recorder runs. GrabandoDictado being true therefore implies an existing
    // recorder, which DetenerGrabacionDictado uses without a null check.
    ArchivoGrabacionDictado = archivo;
    GrabandoDictado = true;
    return archivo;
}

QString DetenerGrabacionDictado()
{
    // An empty path means that nothing was being recorded; AlternarDictado then skips the
    // transcription.
    if (!GrabandoDictado) return {};
    // Copied now because the global is cleared before the function returns.
    const QString archivo = ArchivoGrabacionDictado;
    QString fallo;
    try {
        grabadoraDictado->Detener();
    } catch (const std::exception &e) {
        fallo = QStringLiteral("No se pudo detener la grabacion de audio: ") + TextoError(e);
    }
    // Saving is tried only after a successful stop, whereas closing below happens in either case.
    if (fallo.isEmpty()) {
        try {
            grabadoraDictado->Guardar(archivo);
        } catch (const std::exception &e) {
            fallo = QStringLiteral("No se pudo guardar el audio: ") + TextoError(e);
        }
    }
    try {
        grabadoraDictado->Cerrar();
    } catch (const std::exception &) {
    }
    // The state is cleared before a failure is thrown, so the next toggle starts a new recording
    // instead of stopping this one again.
    grabadoraDictado.reset();
    GrabandoDictado = false;
    AliasGrabacionDictado.clear();
    ArchivoGrabacionDictado.clear();
    if (!fallo.isEmpty()) throw std::runtime_error(fallo.toStdString());
    return archivo;
}

QString TranscribirAudioDictado(const QString &Archivo)
{
    const QString cfg = ConfiguracionIA();
    const QString clave = ValorSecretoLineas(QStringLiteral("ChatGPTAPIKey"), cfg);
    const QString modelo = ObtenerValorParametro(QStringLiteral("LangModel"), cfg);
    const QString base = ObtenerValorParametro(QStringLiteral("URLBaseIA"), cfg);
    // A missing key is told to the user and answered with an empty text, not an exception; the
    // insertion ignores that text and the caller still deletes the audio.
    if (clave.trimmed().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("No se ha configurado la API Key de IA para transcribir audio."));
        return {};
    }
    QString texto;
    {
        TOpenAIClient cliente(clave, modelo, base);
        // The transcription model is fixed here, while "LangModel" goes to the client's
        // constructor; "es" asks for Spanish.
        texto = cliente.TranscribeAudio(Archivo, QStringLiteral("gpt-transcribe"), QStringLiteral("es"));
    }
    // A single final period is dropped, an ellipsis is kept: "Hola." becomes "Hola" and
    // "Espera..." stays.
    if (texto.endsWith(u'.') && !texto.endsWith(QLatin1String("..."))) texto.chop(1);
    return texto;
}

bool EsControlDictable(QWidget *Control)
{
    // These are the types InsertarTextoDictado can fill; a type added here needs a branch there,
    // or its dictation is recorded and then lost.
    return qobject_cast<TDBEdit *>(Control) || qobject_cast<TDBMemo *>(Control) || qobject_cast<QLineEdit *>(Control)
        || qobject_cast<QPlainTextEdit *>(Control);
}

QString UnirTextoDictado(const QString &Nuevo, const QString &Existente)
{
    QString t;
    if (Nuevo.isEmpty()) t = Existente;
    else if (Existente.isEmpty()) t = Nuevo;
    else t = Existente + QStringLiteral("\r\n") + Nuevo;
    if (t.endsWith(QLatin1String("\r\n"))) t.chop(2);
    return RecortarDictado(t);
}

void InsertarTextoDictado(const QString &Texto)
{
    // The target is the control remembered at the start, whichever control the stopping call came
    // from.
    QWidget *objetivo = fGENEINIC ? fGENEINIC->DictadoControlObjetivo.data() : nullptr;
    if (Texto.isEmpty() || !objetivo) return;
    auto campoDe = [](TDBControl *c) -> TField * {
        TDataSet *datos = c->DataSource() ? c->DataSource()->DataSet() : nullptr;
        if (!datos) return nullptr;
        // A field takes a new value only while its dataset is being edited; one already in edit or
        // insert is left as it is. Nothing is posted here, so saving remains with the form.
        if (datos->State() == TDataSetState::dsBrowse) datos->Edit();
        return datos->FindField(c->DataField());
    };
    // The data-aware controls are tested first so that their text goes through the field and
    // reaches the dataset, not just the screen.
    if (auto *e = qobject_cast<TDBEdit *>(objetivo)) {
        if (TField *campo = campoDe(e)) campo->SetAsString(UnirTextoDictado(Texto, campo->AsString()));
    } else if (auto *m = qobject_cast<TDBMemo *>(objetivo)) {
        if (TField *campo = campoDe(m)) campo->SetAsString(UnirTextoDictado(Texto, campo->AsString()));
    } else if (auto *edit = qobject_cast<QLineEdit *>(objetivo)) {
        edit->setText(UnirTextoDictado(Texto, edit->text()));
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(objetivo)) {
        QString existente = memo->toPlainText();
        // Qt gives line breaks as LF, while UnirTextoDictado joins with CR LF; the text is
        // converted for the join and back for the control.
        existente.replace(u'\n', QStringLiteral("\r\n"));
        memo->setPlainText(UnirTextoDictado(Texto, existente).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

void AlternarDictado(QWidget *Control)
{
    if (!Control) return;
    try {
        // The running recording decides, not the control: a toggle from any control ends it.
        if (GrabandoDictado) {
            try {
                const QString archivo = DetenerGrabacionDictado();
                if (!archivo.isEmpty() && QFile::exists(archivo)) {
                    const QString texto = TranscribirAudioDictado(archivo);
                    InsertarTextoDictado(texto);
                    QFile::remove(archivo);
                }
            } catch (...) {
                // The mark is removed on failure too, and the rethrow leaves the message to the
                // outer handler.
                MarcarDictado(nullptr, QStringLiteral("OFF"));
                throw;
            }
            MarcarDictado(nullptr, QStringLiteral("OFF"));
        } else {
            if (fGENEINIC) fGENEINIC->DictadoControlObjetivo = Control;
            // For a control that cannot take text nothing is recorded, and the next toggle is
            // again a start.
            if (EsControlDictable(Control)) {
                MarcarDictado(Control, QStringLiteral("ON"));
                try {
                    IniciarGrabacionDictado();
                } catch (...) {
                    MarcarDictado(nullptr, QStringLiteral("OFF"));
                    throw;
                }
            }
        }
    } catch (const std::exception &e) {
        MensajeSegunSilencio(QStringLiteral("No ha sido posible transcribir el audio. Motivo: ") + TextoError(e));
    }
}

void InstalarDictado() { DialogosNucleo().alternarDictado = AlternarDictado; }
