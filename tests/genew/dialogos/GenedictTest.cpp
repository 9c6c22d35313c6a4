// Dictation into edit controls: a recorder of the test that saves a WAV file, the transcription
// answered by a service of the test on 127.0.0.1, and the messages the user gets.
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include "genew/dialogos/Genedict.h"
#include "genew/ia/OpenAIClient.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MciDeviceError.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

// What the recorder of the test was asked, and the failure it gives at one step.
struct RegistroGrabadora
{
    // Steps in the order they were called, with the arguments of the format written into its
    // entry, so that one comparison checks order and values together.
    QStringList pasos;
    // Beginning of the name of the step that must fail; while it is empty no step fails.
    QString fallarEn;
    QString guardado;
};

// Keeps a reference to the fixture's record and no copy: the code under test owns the recorder and
// may destroy it, while the steps stay readable afterwards.
class GrabadoraPrueba : public TGrabadoraDictado
{
public:
    explicit GrabadoraPrueba(RegistroGrabadora &r) : m_r(r) {}
    void Abrir(const QString &) override { Paso(QStringLiteral("Abrir")); }
    void ConfigurarFormato(int c, int m, int b) override { Paso(QStringLiteral("Formato %1 %2 %3").arg(c).arg(m).arg(b)); }
    void Grabar() override { Paso(QStringLiteral("Grabar")); }
    void Detener() override { Paso(QStringLiteral("Detener")); }
    void Guardar(const QString &Archivo) override
    {
        // Goes before the file is opened, so a failure asked for at this step leaves no WAV
        // behind.
        Paso(QStringLiteral("Guardar"));
        QFile f(Archivo);
        if (!f.open(QIODevice::WriteOnly)) throw EMCIDeviceError(QStringLiteral("no se puede escribir"));
        // The length is given because the header holds zero bytes: taken as a C string it would
        // end after the fifth byte. The count is 4 for RIFF, 4 for the size and 8 for the rest, 16
        // in all.
        f.write("RIFF\x24\x00\x00\x00WAVEfmt ", 16);
        m_r.guardado = Archivo;
    }
    // Writes its entry directly and not through Paso, so closing never throws, whatever fallarEn
    // holds.
    void Cerrar() override { m_r.pasos << QStringLiteral("Cerrar"); }

private:
    void Paso(const QString &p)
    {
        // Noted before the throw, so the step that fails is also in the list.
        m_r.pasos << p;
        // Compares the beginning, so "Formato" matches "Formato 1 44100 16". The test for an empty
        // fallarEn is needed because every text starts with the empty one, and each step would
        // fail.
        if (p.startsWith(m_r.fallarEn) && !m_r.fallarEn.isEmpty()) throw EMCIDeviceError(QStringLiteral("dispositivo ocupado"));
    }
    RegistroGrabadora &m_r;
};

} // namespace

// Puts the test's recorder, temporary folder and HTTP server in place of the program's through
// global variables, which is why TearDown has to put back what SetUp saved.
class Dictado : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // looked at again here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(temporal.isValid());
        carpetaAnterior = CarpetaTemporal;
        // Recordings go to a folder of this test alone, so the WAV files counted later can only be
        // its own.
        CarpetaTemporal = temporal.path();
        TOpenAIClient::EstablecerCarpetaCache(temporal.filePath(QStringLiteral("cache")));
        crearAnterior = CrearGrabadoraDictado;
        // A new recorder for each dictation, all of them writing into the same registro. The
        // lambda holds this, so it must not stay installed after the fixture.
        CrearGrabadoraDictado = [this] { return std::unique_ptr<TGrabadoraDictado>(new GrabadoraPrueba(registro)); };
        // The answer is built when the request arrives, so a test can change estado or
        // transcripcion after SetUp, even between the two calls of a dictation.
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &) {
            RespuestaHttpPrueba r;
            r.tipo = "application/json";
            r.estado = estado;
            r.cuerpo = transcripcion;
            return r;
        });
        // Has to come after the server is created, because the configuration includes the server's
        // address.
        Configurar(QStringLiteral("sk-prueba"));
    }
    void TearDown() override
    {
        // A test that stopped halfway can leave a recording running. It is ended while the test's
        // recorder, folder and server are still in place, and an exception here must not prevent
        // the restoring below.
        if (GrabandoDictado) {
            try {
                DetenerGrabacionDictado();
            } catch (...) {
            }
        }
        CrearGrabadoraDictado = crearAnterior;
        CarpetaTemporal = carpetaAnterior;
        TOpenAIClient::EstablecerCarpetaCache(QString());
        servidor.reset();
        EmpresaActiva::TearDown();
    }

    // Writes the settings as name=value lines separated by CRLF in one field. With an empty clave
    // the key's line stays, with nothing after the equals sign.
    void Configurar(const QString &clave)
    {
        TDataSet *p = ModuloDatos->ParamGenerales;
        // Edit is called only from browsing, so a table already being edited is left as it is;
        // Post then stores the change and ends the edit.
        if (p->State() == TDataSetState::dsBrowse) p->Edit();
        p->FieldByName(QStringLiteral("CfgIAG"))
            ->SetAsString(QStringLiteral("ChatGPTAPIKey=") + clave + QStringLiteral("\r\nLangModel=gpt-prueba\r\nURLBaseIA=")
                          + servidor->Direccion(QString()));
        p->Post();
    }

    // Looks only at files directly in the folder; subfolders, such as the one for the cache, are
    // not searched.
    QStringList WavsEnTemporal() const
    {
        return QDir(temporal.path()).entryList({QStringLiteral("*.wav")}, QDir::Files);
    }

    QTemporaryDir temporal;
    QString carpetaAnterior;
    std::function<std::unique_ptr<TGrabadoraDictado>()> crearAnterior;
    RegistroGrabadora registro;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    int estado = 200;
    QByteArray transcripcion = "{\"text\":\"juan arroba dos.\"}";
};

TEST_F(Dictado, DosVecesSobreUnMemoVacioDejaElTextoTranscrito)
{
    QPlainTextEdit memo;
    // The same function starts and stops: the first call begins the recording and the second one
    // ends it, transcribes and writes into the control.
    AlternarDictado(&memo);
    EXPECT_TRUE(GrabandoDictado);
    EXPECT_EQ(nucleo->DictadoControlObjetivo.data(), &memo);
    EXPECT_EQ(AliasGrabacionDictado, QStringLiteral("DorvantixAudio_") + QString::number(CodigoUsuarioActual));
    EXPECT_TRUE(ArchivoGrabacionDictado.startsWith(temporal.path() + QStringLiteral("/Audio_") + QString::number(CodigoUsuarioActual) + u'_'));
    AlternarDictado(&memo);
    EXPECT_FALSE(GrabandoDictado);
    // The service answered "juan arroba dos.": the spoken sign and number become "@2", without a
    // space between them, and the closing full stop goes.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("juan @2"));
    // The whole sequence is compared: the format is set after opening and before recording, the
    // file is saved once recording has stopped, and the device is closed last.
    EXPECT_EQ(registro.pasos, (QStringList{QStringLiteral("Abrir"), QStringLiteral("Formato 1 44100 16"), QStringLiteral("Grabar"),
                                          QStringLiteral("Detener"), QStringLiteral("Guardar"), QStringLiteral("Cerrar")}));
    EXPECT_TRUE(WavsEnTemporal().isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(nucleo->DictadoControlObjetivo.data(), nullptr);
    const auto ps = servidor->peticiones();
    // Fatal, because the lines below read the first request.
    ASSERT_EQ(ps.size(), 1);
    EXPECT_EQ(ps[0].Cabecera("authorization"), "Bearer sk-prueba");
    // The line breaks are part of the comparison, so the value must be exactly "es" and not merely
    // begin with it.
    EXPECT_TRUE(ps[0].cuerpo.contains("name=\"languages[]\"\r\n\r\nes\r\n"));
    // The model sent is not the gpt-prueba that Configurar stored as LangModel: a transcription
    // uses its own.
    EXPECT_TRUE(ps[0].cuerpo.contains("name=\"model\"\r\n\r\ngpt-transcribe\r\n"));
}

TEST_F(Dictado, ElTextoVaEnUnaLineaNuevaYSinPuntoFinal)
{
    struct Caso { QString existente; QByteArray transcrito; QString esperado; };
    // The first case keeps the spaces before the new line and drops a single final stop; the
    // second shows that an ellipsis stays whole and that an empty memo gets no leading line break;
    // the third, that an empty transcription adds no line.
    const Caso casos[] = {
        {QStringLiteral("Primera línea  "), "{\"text\":\"Hola.\"}", QStringLiteral("Primera línea  \nHola")},
        {QString(), "{\"text\":\"Hola...\"}", QStringLiteral("Hola...")},
        {QStringLiteral("A"), "{\"text\":\"\"}", QStringLiteral("A")},
    };
    for (const Caso &c : casos) {
        QPlainTextEdit memo;
        memo.setPlainText(c.existente);
        transcripcion = c.transcrito;
        AlternarDictado(&memo);
        AlternarDictado(&memo);
        EXPECT_EQ(memo.toPlainText(), c.esperado);
    }
    TEdit edit;
    edit.SetText(QStringLiteral("uno"));
    transcripcion = "{\"text\":\"dos.\"}";
    AlternarDictado(&edit);
    AlternarDictado(&edit);
    // This control keeps the break as CRLF, while the memo above gives back a bare line feed for
    // the same join.
    EXPECT_EQ(edit.Text(), QStringLiteral("uno\r\ndos"));
    // The dictated text is the first argument and the existing one the second. A line break is
    // added even if the existing text already ends in one, so a blank line appears between "a" and
    // "b".
    EXPECT_EQ(UnirTextoDictado(QStringLiteral("b"), QStringLiteral("a\r\n")), QStringLiteral("a\r\n\r\nb"));
    // With nothing dictated, the existing text comes back trimmed at both ends.
    EXPECT_EQ(UnirTextoDictado(QString(), QStringLiteral(" a\r\n")), QStringLiteral("a"));
}

TEST_F(Dictado, UnBotonOUnaRejillaNoGraban)
{
    QPushButton boton;
    AlternarDictado(&boton);
    AlternarDictado(nullptr);
    EXPECT_FALSE(GrabandoDictado);
    // No step at all: the control is refused before the recorder is opened, and a null pointer is
    // accepted and ignored.
    EXPECT_TRUE(registro.pasos.isEmpty());
    EXPECT_FALSE(EsControlDictable(&boton));
}

TEST_F(Dictado, SinClaveSeAvisaYSeBorraLaGrabacion)
{
    Configurar(QString());
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("intacto"));
    AlternarDictado(&memo);
    AlternarDictado(&memo);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("intacto"));
    // Each entry of dialogos is the type of the message, a bar and its text. The two calls
    // together give just this one.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No se ha configurado la API Key de IA para transcribir audio.")});
    EXPECT_TRUE(WavsEnTemporal().isEmpty());
    EXPECT_TRUE(servidor->peticiones().isEmpty());
}

TEST_F(Dictado, UnaTranscripcionFallidaDejaLaGrabacionYDevuelveElAspecto)
{
    estado = 500;
    transcripcion = "caido";
    QPlainTextEdit memo;
    AlternarDictado(&memo);
    AlternarDictado(&memo);
    // The reason carries both the HTTP status and the body of the answer.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No ha sido posible transcribir el audio. Motivo: Error transcribiendo audio (500): caido")});
    // Unlike the case without a key, the recording is kept here, while the state of the dictation
    // is cleared all the same.
    EXPECT_EQ(WavsEnTemporal().size(), 1);
    EXPECT_FALSE(GrabandoDictado);
    EXPECT_EQ(nucleo->DictadoControlObjetivo.data(), nullptr);
    EXPECT_TRUE(memo.toPlainText().isEmpty());
}

TEST_F(Dictado, FallosDelGrabador)
{
    struct Caso { QString paso; QString motivo; QStringList pasos; };
    // If opening fails there is nothing to close, so "Cerrar" is missing only in the first case.
    // From the format on, the device is open and has to be closed before the message is given.
    const Caso casos[] = {
        {QStringLiteral("Abrir"), QStringLiteral("No se pudo iniciar el microfono: dispositivo ocupado"), {QStringLiteral("Abrir")}},
        {QStringLiteral("Formato"), QStringLiteral("No se pudo configurar la calidad del audio: dispositivo ocupado"),
         {QStringLiteral("Abrir"), QStringLiteral("Formato 1 44100 16"), QStringLiteral("Cerrar")}},
        {QStringLiteral("Grabar"), QStringLiteral("No se pudo iniciar la grabacion de audio: dispositivo ocupado"),
         {QStringLiteral("Abrir"), QStringLiteral("Formato 1 44100 16"), QStringLiteral("Grabar"), QStringLiteral("Cerrar")}},
    };
    for (const Caso &c : casos) {
        // Empties the same object and does not replace it, so the reference held by the recorders
        // stays good.
        registro = {};
        registro.fallarEn = c.paso;
        dialogos.clear();
        QPlainTextEdit memo;
        memo.setStyleSheet(QString());
        // Taken before the call, to check that a failed start leaves the control with the colours
        // it had.
        const QPalette antes = memo.palette();
        AlternarDictado(&memo);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No ha sido posible transcribir el audio. Motivo: ") + c.motivo});
        EXPECT_EQ(registro.pasos, c.pasos);
        EXPECT_FALSE(GrabandoDictado);
        EXPECT_TRUE(AliasGrabacionDictado.isEmpty());
        EXPECT_EQ(nucleo->DictadoControlObjetivo.data(), nullptr);
        EXPECT_EQ(memo.palette(), antes);
        EXPECT_TRUE(WavsEnTemporal().isEmpty());
    }
    // Stopping that fails still closes the device.
    registro = {};
    registro.fallarEn = QStringLiteral("Detener");
    dialogos.clear();
    QPlainTextEdit memo;
    AlternarDictado(&memo);
    // The start succeeds this time, so the failure comes with the second call.
    AlternarDictado(&memo);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No ha sido posible transcribir el audio. Motivo: No se pudo detener la grabacion de audio: dispositivo ocupado")});
    EXPECT_TRUE(registro.pasos.endsWith(QStringLiteral("Cerrar")));
    EXPECT_FALSE(GrabandoDictado);
}

// A program that does not link the sound libraries has no recorder installed: opening the
// recorder says so, and a dictation says there is no recording device.
TEST_F(Dictado, SinGrabadoraInstaladaNoHayGrabacion)
{
    // What follows depends on this program having no recorder installed; otherwise GrabarAudio
    // would not throw.
    ASSERT_FALSE(AbrirGrabadoraAudio);
    try {
        GrabarAudio(QString());
        ADD_FAILURE() << "GrabarAudio answered without a recorder";
    } catch (const ENoDisponible &e) {
        EXPECT_EQ(e.Operacion(), QStringLiteral("TfGENEMDIA"));
    }
    // TearDown puts the saved function back, so the other tests are not affected.
    CrearGrabadoraDictado = nullptr;
    QPlainTextEdit memo;
    AlternarDictado(&memo);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No ha sido posible transcribir el audio. Motivo: No se pudo iniciar el "
                                                   "microfono: No hay ningún dispositivo de grabación.")});
    EXPECT_FALSE(GrabandoDictado);
    EXPECT_TRUE(WavsEnTemporal().isEmpty());
}

TEST_F(Dictado, UnEditDeDatosPoneSuTablaEnEdicion)
{
    TDataSet *p = ModuloDatos->ParamGenerales;
    // Declared before the edit, so it is destroyed after the control that points to it.
    TDataSource fuente;
    fuente.SetDataSet(p);
    TDBEdit edit;
    edit.SetDataSource(&fuente);
    edit.SetDataField(QStringLiteral("CfgCorreoElectronico"));
    ASSERT_EQ(p->State(), TDataSetState::dsBrowse);
    transcripcion = "{\"text\":\"nota dictada\"}";
    AlternarDictado(&edit);
    AlternarDictado(&edit);
    EXPECT_EQ(p->State(), TDataSetState::dsEdit);
    // Only the end is compared, because the field may already hold a text to which the dictation
    // is added.
    EXPECT_TRUE(p->FieldByName(QStringLiteral("CfgCorreoElectronico"))->AsString().endsWith(QStringLiteral("nota dictada")));
    // Drops the dictated text, so it is not stored and the table is left browsing.
    p->Cancel();
}

TEST_F(Dictado, ElNucleoLlamaAlDictadoConF7)
{
    // Checks only that the kernel's hook is set; it is not called, so nothing is recorded.
    EXPECT_TRUE(bool(DialogosNucleo().alternarDictado));
}
