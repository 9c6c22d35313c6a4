// The AI chat form against an AI service played by a server of the test on 127.0.0.1, on a
// company with customers, on the embedded engine and on a PostgreSQL site (under
// scripts/pg_cluster; without a cluster those runs skip themselves): the general mode's
// read-only queries and numbered data sets, the questions that name them, the conversation's
// headings and their deletion, a busy form, escaped questions, the token page, the PDF and the
// e-mail of a conversation, and the roads that open the form.
#include "tests/genew/dialogos/GeneciagPrueba.h"

#include "tests/genew/SitioPostgreSQLPrueba.h"
#include "tests/genew/dialogos/SentenciasSQLPrueba.h"
#include "tests/platform/server/TestSites.h"
#include "tests/support/ServidorHttpPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Geneciag.h"
#include "genew/dialogos/Genecsql.h"
#include "genew/ia/OpenAIClient.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Field.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WebBrowser.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSemaphore>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

// Builds the body of one successful answer: a single output item with one text part, plus the
// token counts. The id is resp_ and the number, so Respuesta(2, ...) is resp_2; tests look for
// that id in a later request to learn whether it continues the conversation.
QByteArray Respuesta(int n, const QString &texto, int entrada, int salida)
{
    QJsonObject parte{{QStringLiteral("type"), QStringLiteral("output_text")}, {QStringLiteral("text"), texto}};
    QJsonObject salidaObj{{QStringLiteral("content"), QJsonArray{parte}}};
    QJsonObject uso{{QStringLiteral("input_tokens"), entrada}, {QStringLiteral("output_tokens"), salida}};
    QJsonObject o{{QStringLiteral("id"), QStringLiteral("resp_%1").arg(n)},
                  {QStringLiteral("output"), QJsonArray{salidaObj}},
                  {QStringLiteral("usage"), uso}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Runs each test once per engine. The form works on the test's thread while the server calls
// Atender on another, so the answers to give and the questions received are shared under mutex.
class ChatIA : public SentenciasSQLPrueba, public ::testing::WithParamInterface<Engine>
{
protected:
    QStringList TablasAdicionales() const override { return {QStringLiteral("CLIENTE")}; }

    void SetUp() override
    {
        // The site is chosen before the base SetUp, so that PrepararConfiguracion and SitioDatos
        // can already read it. A skip here leaves iniciado false, and TearDown then undoes
        // nothing.
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        // Set before the base SetUp, so that TearDown also runs when that one stops halfway.
        iniciado = true;
        SentenciasSQLPrueba::SetUp();
        // From here on area, servidor and the saved folder may remain unset; TearDown checks for
        // it.
        if (IsSkipped() || HasFatalFailure()) return;
        // Three known customers replace whatever the table held. Tests that expect Clientes() to
        // be 3 rely on this to show that no row was deleted.
        Ejecutar(QStringLiteral("DELETE FROM CLIENTE"));
        for (int c : {1, 2, 3})
            Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (%1, 'Cliente %1')").arg(c));
        // An invalid temporary folder has an empty path, which would turn CarpetaTemporal below
        // into the root folder.
        ASSERT_TRUE(cache.isValid());
        // Mail drafts and other temporary files go into the case's folder, removed with it.
        carpetaTemporalAnterior = CarpetaTemporal;
        // The previous value has just been kept; TearDown puts it back, as this setting outlives
        // the test.
        CarpetaTemporal = cache.path() + u'/';
        TOpenAIClient::EstablecerCarpetaCache(cache.filePath(QStringLiteral(".dorvantix")));
        // No wait between the client's indexing steps; TearDown sets 500 again for whoever comes
        // next.
        TOpenAIClient::PausaIndexacionMs = 0;
        // The program's files beside it: the instructions, the page template, the context.
        const QString fuentes = qEnvironmentVariable("KRM_SOURCE_DIR") + QStringLiteral("/supplier_offers/AsistenteIA/");
        for (const char *n : {"AskAIPrompt.md", "IAHTMLTemplate.html", "Forgkeys.txt", "DBFuncs.txt"}) {
            // QFile::copy does not overwrite: it fails if the target exists, so a copy from an
            // earlier test has to go first.
            QFile::remove(CarpetaPrograma + QString::fromLatin1(n));
            ASSERT_TRUE(QFile::copy(fuentes + QString::fromLatin1(n), CarpetaPrograma + QString::fromLatin1(n))) << n;
        }
        // The database description is written here, short, instead of copied. It is one of the
        // three files the general mode attaches.
        QFile db(CarpetaPrograma + QStringLiteral("Database.txt"));
        ASSERT_TRUE(db.open(QIODevice::WriteOnly));
        db.write("CLIENTE: Codigo, Nombre\n");
        db.close();
        // The server must be up before Configurar, which writes its address into the company's
        // settings.
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) { return Atender(p); });
        Configurar(QString());
        area = std::make_unique<QMdiArea>();
        area->resize(1000, 700);
        area->show();
        // Forms opened as MDI children by Abrir or by the menu land in this area, where TearDown
        // finds and deletes them.
        TForm::SetMDIArea(area.get());
        RegistrarConsultaIA();
        // The tests of the roads lower this level where they need less access.
        NivelAccesoIA = QStringLiteral("Total");
    }

    void TearDown() override
    {
        if (!iniciado) return;
        if (area) {
            // The forms are deleted while the server, the settings and the database still exist.
            // subWindowList returns a copy, so deleting during the loop does not disturb it.
            for (QMdiSubWindow *s : area->subWindowList()) delete s->widget();
            TForm::SetMDIArea(nullptr);
            area.reset();
        }
        // The hooks reset here and below may hold lambdas that capture a finished test's locals by
        // reference; they must be gone before another test opens a form.
        CreacionConsultaIA() = nullptr;
        AperturaExterna() = nullptr;
        TfGENECIAG::DialogoGuardarPdf() = guardarOriginal;
        TForm::AlMostrarModal() = nullptr;
        // Stopped after the forms that use it and before the members Atender reads are destroyed.
        servidor.reset();
        TOpenAIClient::EstablecerCarpetaCache(QString());
        TOpenAIClient::PausaIndexacionMs = 500;
        // A null string means that SetUp did not get as far as changing the folder.
        if (!carpetaTemporalAnterior.isNull()) CarpetaTemporal = carpetaTemporalAnterior;
        SentenciasSQLPrueba::TearDown();
    }

    // Points the program's settings at the PostgreSQL site; for the embedded engine the file stays
    // as it was.
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }
    // An empty name stands for the embedded engine.
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }

    // The AI settings of the company: the key, the model, the service's address and more.
    void Configurar(const QString &extra) { ConfigurarIAEmpresa(servidor->Direccion(QString()), extra); }

    RespuestaHttpPrueba Json(int estado, const QByteArray &cuerpo)
    {
        RespuestaHttpPrueba r;
        r.estado = estado;
        r.tipo = "application/json";
        r.cuerpo = cuerpo;
        return r;
    }

    // Files and vector stores always succeed; each question takes the next answer of the list.
    RespuestaHttpPrueba Atender(const PeticionHttpRecibida &p)
    {
        // The order of the checks counts: the exact path creates a store, a path below it that
        // contains /files is about its files, and the rest gets the store itself.
        const QByteArray ruta = p.ruta;
        if (ruta.startsWith("/v1/files")) return Json(200, "{\"id\":\"file-" + QByteArray::number(++archivos) + "\"}");
        if (ruta.startsWith("/v1/vector_stores")) {
            if (ruta == "/v1/vector_stores") return Json(200, "{\"id\":\"vs_1\"}");
            // The file is reported as completed at once, so the client has no indexing to wait
            // for.
            if (ruta.contains("/files")) return Json(200, "{\"id\":\"file-1\",\"status\":\"completed\",\"data\":[]}");
            return Json(200, "{\"id\":\"vs_1\"}");
        }
        if (ruta.startsWith("/v1/responses")) {
            // Taken before the mutex: while an answer is held back, the test can still call
            // Preguntas and Responder.
            if (bloqueo) bloqueo->acquire();
            QMutexLocker l(&mutex);
            // The JSON written again without escapes, so that the texts read as sent.
            preguntas << QString::fromUtf8(QJsonDocument::fromJson(p.cuerpo).toJson(QJsonDocument::Compact));
            // With no answers left the service fails with 500. The question has been recorded by
            // then, but n does not move, so failures do not shift the token numbers.
            if (respuestas.isEmpty()) return Json(500, "{\"error\":{\"message\":\"sin respuesta\"}}");
            ++n;
            // The nth successful answer costs 10n input and n output tokens: the first 10 and 1,
            // the second 20 and 2, the fifth 50 and 5. The sums in the tests thus tell which calls
            // were counted for a question. n runs on across all forms of one test.
            return Json(200, Respuesta(n, respuestas.takeFirst(), 10 * n, n));
        }
        return Json(404, "{}");
    }

    // Replaces the list, so answers left over from an earlier step are dropped.
    void Responder(const QStringList &textos)
    {
        QMutexLocker l(&mutex);
        respuestas = textos;
    }

    // Returns a copy made under the lock, with the body of each request to /v1/responses since the
    // test began, failed ones included.
    QStringList Preguntas()
    {
        QMutexLocker l(&mutex);
        return preguntas;
    }

    // Runs the event loop until the condition holds (at most 60 seconds).
    static bool Esperar(const std::function<bool()> &condicion)
    {
        QDeadlineTimer limite(60000);
        while (!condicion()) {
            if (limite.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
            // processEvents called from a loop like this one does not deliver deferred deletes.
            // Without this line a closed form would stay alive and the tests that wait for its
            // QPointer to become null would run into the limit.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }

    // Params are set before Show, so the form knows its origin when it appears. The form has no
    // owner: it goes when it is closed or, at the latest, in TearDown.
    TfGENECIAG *Abrir(const QString &params)
    {
        auto *f = new TfGENECIAG(nullptr, TFormStyle::fsMDIChild);
        f->Params = params;
        f->Show();
        return f;
    }

    // Types the question, sends it and waits for the end of the request. The page may be rebuilt
    // later than that, so tests that read Answer wait for it separately. A failed ASSERT leaves
    // only this helper; the test goes on.
    void Preguntar(TfGENECIAG *f, const QString &pregunta)
    {
        f->edPrompt->setPlainText(pregunta);
        f->pbEnviar->Click();
        ASSERT_TRUE(Esperar([f] { return !f->FRequestInProgress; }));
    }

    // The page's text as the browser shows it.
    static QString TextoPagina(TWebBrowser *b, const QString &debeContener)
    {
        QString texto;
        // The script's result arrives through a callback, so the inner wait is for one reading and
        // the outer one repeats the reading until the wanted text is there. On timeout the last
        // text read is returned, so callers that depend on it check it again.
        Esperar([&] {
            bool listo = false;
            b->ExecuteScript(QStringLiteral("document.body ? document.body.innerText : ''"), [&](const QVariant &v) {
                texto = v.toString();
                listo = true;
            });
            Esperar([&] { return listo; });
            return texto.contains(debeContener);
        });
        return texto;
    }

    // Counts the rows in the database itself, apart from anything the form reports.
    int Clientes() { return PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")).toInt(); }

    // Null on the embedded engine.
    std::unique_ptr<TestSite> sitio;
    // Tells TearDown whether there is anything to undo.
    bool iniciado = false;
    QTemporaryDir cache;
    QString carpetaTemporalAnterior;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    std::unique_ptr<QMdiArea> area;
    // Guards respuestas and preguntas, used by both the server's thread and the test's.
    QMutex mutex;
    QStringList respuestas, preguntas;
    // Not owned: it points to a semaphore of the test that sets it. While null, questions are
    // answered without waiting.
    QSemaphore *bloqueo = nullptr;
    int n = 0;
    int archivos = 0;
    // Read when the test object is built, before a test can replace the dialog, and put back in
    // TearDown.
    std::function<QString(QWidget *, const QString &)> guardarOriginal = TfGENECIAG::DialogoGuardarPdf();
};

INSTANTIATE_TEST_SUITE_P(Motores, ChatIA, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

// An answer holding an SQL block is what the general mode takes as a query to run. The column name
// Total turns up again in the request that carries the rows.
const QString kSqlClientes = QStringLiteral("```sql\nSELECT COUNT(*) AS Total FROM CLIENTE\n```");

TEST_P(ChatIA, ElModoGeneralGuardaConjuntosNumeradosYLosResuelve)
{
    TfGENECIAG *f = Abrir(QStringLiteral("Origen:General"));
    EXPECT_EQ(f->AttachedFile, QStringLiteral("Database.txt;Forgkeys.txt;DBFuncs.txt"));
    // Four answers for two questions: in this mode each takes one call that returns the SQL and
    // another that turns the rows into words.
    Responder({kSqlClientes, QStringLiteral("Tienes **3** clientes."), kSqlClientes, QStringLiteral("Siguen siendo 3.")});
    Preguntar(f, QStringLiteral("¿Cuántos clientes tengo?"));
    EXPECT_TRUE(f->TheConversation.contains(
        QStringLiteral("### <div class=\"ai-question\" data-question-id=\"question-1\">¿Cuántos clientes tengo?</div>")));
    // The stored rows get the number @1 right after the answer, followed by the marker that the
    // page turns into the SQL button.
    EXPECT_TRUE(f->TheConversation.contains(QStringLiteral("Tienes **3** clientes.\r\n\r\n<b>Id dataset: @1</b> [[SQLTOGGLE|ai-sql-")));
    // The rows went back to the service in the same conversation.
    const QStringList enviadas = Preguntas();
    // One question, two requests: the first carries the user's words, the second the rows.
    ASSERT_EQ(enviadas.size(), 2);
    EXPECT_TRUE(enviadas[0].contains(QStringLiteral("¿Cuántos clientes tengo?")));
    EXPECT_TRUE(enviadas[1].contains(QStringLiteral("es el siguiente dataset: Total")));
    // Inside the JSON a line break is written as escapes, hence the doubled backslashes: the
    // heading Total, a break, then the value 3.
    EXPECT_TRUE(enviadas[1].contains(QStringLiteral("\\r\\n3.")) || enviadas[1].contains(QStringLiteral("Total\\r\\n3")));
    // The second request names the first answer's id, which ties both to one conversation.
    EXPECT_TRUE(enviadas[1].contains(QStringLiteral("resp_1")));
    Preguntar(f, QStringLiteral("¿Y ahora?"));
    EXPECT_TRUE(f->TheConversation.contains(QStringLiteral("<b>Id dataset: @2</b>")));
    ASSERT_EQ(f->FStoredDataSets.size(), 2);

    // A question that names data sets goes with them, each once, in text order, with no query.
    Responder({QStringLiteral("Son iguales.")});
    Preguntar(f, QStringLiteral("compara @2 con @1 y @2"));
    QStringList todas = Preguntas();
    // Two questions of two calls each and this one of a single call: 2 + 2 + 1 = 5.
    ASSERT_EQ(todas.size(), 5);
    const QString datos = todas.last();
    EXPECT_TRUE(datos.contains(QStringLiteral("En base a los conjuntos de datos que te proporciono a continuación, "
                                              "responde a esta pregunta: compara @2 con @1 y @2.")));
    // The question names @2 first, yet @1 is sent first. indexOf gives -1 for a missing text, so
    // p1 is checked against 0 before the two are compared.
    const int p1 = datos.indexOf(QStringLiteral("@1 | ¿Cuántos clientes tengo?"));
    const int p2 = datos.indexOf(QStringLiteral("@2 | ¿Y ahora?"));
    EXPECT_GE(p1, 0);
    EXPECT_GT(p2, p1);
    // Named twice in the question, sent once.
    EXPECT_EQ(datos.count(QStringLiteral("@2 | ")), 1);
    // What follows the third heading has no SQL button, as no query was run for it.
    EXPECT_FALSE(f->TheConversation.section(QStringLiteral("question-3"), 1).contains(QStringLiteral("SQLTOGGLE")));
    Responder({QStringLiteral("No hay.")});
    // An unknown number still leads to a call; the service is told that no data set was found.
    Preguntar(f, QStringLiteral("@9"));
    EXPECT_TRUE(Preguntas().last().contains(QStringLiteral("No se han encontrado datasets para los identificadores indicados.")));

    // The page: the identifier in bold and the SQL button.
    ASSERT_TRUE(Esperar([f] { return f->Answer.contains(QStringLiteral("question-4")); }));
    EXPECT_TRUE(f->Answer.contains(QStringLiteral("<b>Id dataset: @1</b>")));
    EXPECT_TRUE(f->Answer.contains(QStringLiteral(">Mostrar SQL</button>")));
    // The page shows the statement laid out again, with FROM on its own line, not as the service
    // wrote it.
    EXPECT_TRUE(f->Answer.contains(QStringLiteral("SELECT COUNT(*) AS Total\r\nFROM CLIENTE")));
    const QString pagina = TextoPagina(f->EdgeBrowser, QStringLiteral("Id dataset: @2"));
    EXPECT_TRUE(pagina.contains(QStringLiteral("¿Cuántos clientes tengo?"))) << pagina.toStdString();
    // Tokens of every question: the general mode's two calls added up.
    ASSERT_EQ(f->FTokenUsage.size(), 4);
    // The first question made calls 1 and 2, the third made call 5 alone, hence 50 further down.
    EXPECT_EQ(f->FTokenUsage[0].InputTokens, 10 + 20);
    EXPECT_EQ(f->FTokenUsage[0].OutputTokens, 1 + 2);
    EXPECT_EQ(f->FTokenUsage[2].InputTokens, 50);
    EXPECT_EQ(Clientes(), 3);
}

TEST_P(ChatIA, UnaSentenciaQueEscribeSeRechazaYNoSeEjecuta)
{
    TfGENECIAG *f = Abrir(QStringLiteral("Origen:General"));
    // A plain delete, a delete hidden behind a harmless first statement, and a SELECT that would
    // create a table.
    for (const char *sql : {"DELETE FROM CLIENTE", "SELECT 1; DELETE FROM CLIENTE",
                            "SELECT Codigo INTO COPIA FROM CLIENTE"}) {
        SCOPED_TRACE(sql);
        // One answer is enough: a refused statement has no rows to send back in a second call.
        Responder({QStringLiteral("```sql\n") + QString::fromLatin1(sql) + QStringLiteral("\n```")});
        Preguntar(f, QStringLiteral("borra los clientes"));
        // The marker's id is not known beforehand, so the expected ending takes its last part from
        // the conversation itself. The check is that the refusal comes directly before the last
        // SQL block and that nothing else stands between them.
        EXPECT_TRUE(f->TheConversation.endsWith(QStringLiteral("Se ha producido un error al extraer los datos: ")
                                                + TModuloDatos::kConsultaNoPermitida
                                                + QStringLiteral("\r\n\r\n[[SQLTOGGLEBLOCK|ai-sql-")
                                                + f->TheConversation.section(QStringLiteral("[[SQLTOGGLEBLOCK|ai-sql-"), -1)));
        EXPECT_EQ(Clientes(), 3);
    }
    // A refused statement uses up no data set number.
    EXPECT_TRUE(f->FStoredDataSets.isEmpty());
    // The refusal is told in the conversation, not in a dialog.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The read-only connection itself refuses to write, whatever the statement's text looks like.
TEST_P(ChatIA, LaConexionDeSoloLecturaNoEscribe)
{
    // A connection of its own to the same database. The statements go straight to it, past the
    // check on the text that EjecutarConsultaSoloLectura makes, so a refusal here comes from the
    // connection or the engine.
    TADOConnection c;
    c.SetConnectionString(nucleo->Database->ConnectionString());
    c.SetDefaultDatabase(nucleo->Database->DatabaseName());
    c.SetLoginPrompt(false);
    c.SetReadOnly(true);
    EXPECT_ANY_THROW(c.Execute(QStringLiteral("DELETE FROM CLIENTE")));
    EXPECT_ANY_THROW(c.Execute(QStringLiteral("UPDATE CLIENTE SET Nombre = 'X'")));
    EXPECT_EQ(Clientes(), 3);
    // With FieldNamesON the first line holds the column names; with the empty options of the next
    // calls only the values come back.
    EXPECT_EQ(TModuloDatos::EjecutarConsultaSoloLectura(QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = 2"),
                                                      QStringLiteral("Database"), QStringLiteral("Query,FieldNamesON")),
              QStringLiteral("Nombre\r\nCliente 2"));
    // A query that starts with WITH counts as reading and is allowed.
    EXPECT_EQ(TModuloDatos::EjecutarConsultaSoloLectura(
                  QStringLiteral("WITH C AS (SELECT Codigo FROM CLIENTE) SELECT COUNT(*) FROM C"), QStringLiteral("Database"),
                  QString()),
              QStringLiteral("3"));
    // Here the refusal is the returned text, not an exception as on the bare connection.
    EXPECT_EQ(TModuloDatos::EjecutarConsultaSoloLectura(QStringLiteral("DELETE FROM CLIENTE"), QStringLiteral("Database"),
                                                      QString()),
              TModuloDatos::kConsultaNoPermitida);
    EXPECT_EQ(Clientes(), 3);
}

TEST_P(ChatIA, UnaNuevaConversacionEmpiezaEnLaPreguntaUnoYElConjuntoUno)
{
    TfGENECIAG *f = Abrir(QStringLiteral("Origen:General"));
    Responder({kSqlClientes, QStringLiteral("3"), kSqlClientes, QStringLiteral("3")});
    Preguntar(f, QStringLiteral("¿Cuántos clientes tengo?"));
    EXPECT_TRUE(f->TheConversation.contains(QStringLiteral("data-question-id=\"question-1\"")));
    // Clears the conversation and the id of the last answer, so that the next question starts both
    // numberings again at 1.
    f->pbNuevoClick(f->pbNuevo);
    EXPECT_TRUE(f->TheConversation.isEmpty());
    EXPECT_TRUE(f->FLastResponseId.isEmpty());
    Preguntar(f, QStringLiteral("¿Cuántos clientes tengo?"));
    EXPECT_TRUE(f->TheConversation.contains(QStringLiteral("data-question-id=\"question-1\"")));
    EXPECT_FALSE(f->TheConversation.contains(QStringLiteral("question-2")));
    EXPECT_TRUE(f->TheConversation.contains(QStringLiteral("<b>Id dataset: @1</b>")));
    // The new conversation does not continue the old one at the service.
    EXPECT_FALSE(Preguntas()[2].contains(QStringLiteral("resp_2")));
    // Unlike the questions and data sets, the conversations in the token record keep counting.
    EXPECT_EQ(f->FTokenConversationId, 2);
}

TEST_P(ChatIA, BorrarLaUltimaPreguntaQuitaSuRespuestaYSuSeparador)
{
    // With the grid as origin a question is one call, with no query in between, so there is one
    // answer for each.
    TfGENECIAG *f = Abrir(QStringLiteral("Origen:TKRMDBGrid"));
    Responder({QStringLiteral("Primera respuesta."), QStringLiteral("Segunda respuesta.")});
    Preguntar(f, QStringLiteral("uno"));
    // Kept to compare with the conversation once the second question has been deleted.
    const QString tras1 = f->TheConversation;
    Preguntar(f, QStringLiteral("dos"));
    // One separator for each answered question.
    EXPECT_EQ(f->TheConversation.count(QStringLiteral("---")), 2);
    // Messages that are not JSON objects are ignored.
    for (const char *m : {"[1]", "\"delete-question\"", "no es json", "{\"type\":\"delete-question\"}"})
        f->EdgeBrowserWebMessageReceived(f->EdgeBrowser, QString::fromLatin1(m));
    // The last of those messages is a proper object of the right type, but without a question id
    // it deletes nothing either.
    EXPECT_EQ(f->TheConversation.count(QStringLiteral("---")), 2);
    f->EdgeBrowserWebMessageReceived(f->EdgeBrowser,
                                     QStringLiteral("{\"type\":\"delete-question\",\"questionId\":\"question-2\"}"));
    // The blank lines before the separator stay: they show nothing.
    EXPECT_EQ(f->TheConversation.trimmed(), tras1.trimmed());
    const QString tras2 = f->TheConversation;
    // An id that is not in the conversation changes nothing.
    f->DeleteQuestion(QStringLiteral("question-7"));
    EXPECT_EQ(f->TheConversation, tras2);
    // The page's script offers deletion only for the last question, and asks the form for it.
    ASSERT_TRUE(Esperar([f] { return !f->Answer.contains(QStringLiteral("question-2")); }));
    // Waits until the browser shows the rebuilt page; its scripts are called further down.
    TextoPagina(f->EdgeBrowser, QStringLiteral("Primera respuesta."));
    Responder({QStringLiteral("Otra.")});
    // The number of a deleted question is not used again: this one becomes question-3.
    Preguntar(f, QStringLiteral("tres"));
    TextoPagina(f->EdgeBrowser, QStringLiteral("Otra."));
    // Asks for the first question, which is not the last one, and then for the third. If the first
    // request were honoured, the final comparison with tras1 would fail.
    f->EdgeBrowser->ExecuteScript(TfGENECIAG::WrapPageScript(QStringLiteral(
        "window.DorvantixGeneciagScripts.deleteQuestion(document.querySelector('[data-question-id=\"question-1\"]'));")));
    f->EdgeBrowser->ExecuteScript(TfGENECIAG::WrapPageScript(QStringLiteral(
        "window.DorvantixGeneciagScripts.deleteQuestion(document.querySelector('[data-question-id=\"question-3\"]'));")));
    // The page reaches the form through a message, so the deletion comes some time after the
    // script.
    EXPECT_TRUE(Esperar([f] { return !f->TheConversation.contains(QStringLiteral("question-3")); }));
    EXPECT_EQ(f->TheConversation.trimmed(), tras1.trimmed());
}

TEST_P(ChatIA, UnaPreguntaMientrasOtraCorreSeIgnoraYLaFormaNoSeCierra)
{
    TfGENECIAG *f = Abrir(QStringLiteral("Origen:TKRMDBGrid"));
    // Becomes null when the form is destroyed, which tells a refused close from a real one.
    QPointer<TfGENECIAG> viva(f);
    QSemaphore s;
    // The service now holds its answer until s is released, which keeps the request running for
    // the checks below.
    bloqueo = &s;
    Responder({QStringLiteral("Hecho.")});
    f->edPrompt->setPlainText(QStringLiteral("primera"));
    f->pbEnviar->Click();
    EXPECT_TRUE(f->FRequestInProgress);
    EXPECT_FALSE(f->pbEnviar->isEnabled());
    EXPECT_FALSE(f->edPrompt->isEnabled());
    // The handler is called directly, since a click on the disabled button would not reach it.
    f->pbEnviarClick(f->pbEnviar);
    EXPECT_EQ(f->FNextQuestionId, 1);
    // A close during a request is refused, and the status bar gives the reason.
    EXPECT_FALSE(f->Close());
    EXPECT_EQ(f->StatusBar1->SimpleText(), QStringLiteral("Espere a que termine la consulta en curso."));
    EXPECT_TRUE(viva);
    // Must come before the wait: until then the server's thread is stopped on the semaphore and no
    // answer can arrive.
    s.release();
    ASSERT_TRUE(Esperar([f] { return !f->FRequestInProgress; }));
    // s is a local of this test, so the pointer is cleared once the request has ended.
    bloqueo = nullptr;
    // The second attempt left no heading behind.
    EXPECT_EQ(f->TheConversation.count(QStringLiteral("ai-question")), 1);
    EXPECT_TRUE(f->Close());
    // The form is destroyed from the event loop after Close returns, not inside it.
    Esperar([&] { return viva.isNull(); });
    EXPECT_TRUE(viva.isNull());
}

TEST_P(ChatIA, ElHtmlDeUnaPreguntaSeMuestraComoTexto)
{
    TfGENECIAG *f = Abrir(QStringLiteral("Origen:TKRMDBGrid"));
    const QString pregunta = QStringLiteral("<script>alert(1)</script> & 'a' \"b\"");
    // The service's answer carries HTML too, and it must not become live elements in the page.
    Responder({QStringLiteral("Respuesta con <img src=x onerror=alert(2)> y <b>negrita</b>.")});
    Preguntar(f, pregunta);
    ASSERT_TRUE(Esperar([f] { return f->Answer.contains(QStringLiteral("question-1")); }));
    // Answer is the page's source, so tags from the question or the answer may appear in it only
    // in escaped form.
    EXPECT_FALSE(f->Answer.contains(QStringLiteral("<script>alert(1)")));
    EXPECT_FALSE(f->Answer.contains(QStringLiteral("<img src=x")));
    EXPECT_TRUE(f->Answer.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &#39;a&#39; &quot;b&quot;")));
    // innerText turns the escapes back into characters. Reading the tags here shows that the
    // browser took them for text: real elements would not appear in it.
    const QString texto = TextoPagina(f->EdgeBrowser, QStringLiteral("<script>alert(1)</script>"));
    EXPECT_TRUE(texto.contains(QStringLiteral("<img src=x onerror=alert(2)>"))) << texto.toStdString();
    // The token page repeats the question and needs the same escaping.
    EXPECT_TRUE(f->TokenUsageHtml().contains(QStringLiteral("<td>&lt;script&gt;alert(1)&lt;/script&gt; &amp; &#39;a&#39;")));
    f->PageControl1->setCurrentWidget(f->PagInformacion);
    EXPECT_TRUE(TextoPagina(f->EdgeBrowserInformacion, QStringLiteral("<script>alert(1)</script>"))
                    .contains(QStringLiteral("<script>alert(1)</script>")));
}

TEST_P(ChatIA, LaInformacionMuestraUnaTablaPorConversacion)
{
    TfGENECIAG *f = Abrir(QStringLiteral("Origen:TKRMDBGrid"));
    Responder({QStringLiteral("a")});
    Preguntar(f, QStringLiteral("línea uno\r\nlínea < dos &"));
    // Two new conversations without a question, so the record holds three, two of them empty.
    f->pbNuevoClick(f->pbNuevo);
    f->pbNuevoClick(f->pbNuevo);
    const QString h = f->TokenUsageHtml();
    EXPECT_EQ(h.count(QStringLiteral("Conversación N.")), 3);
    // One table for each of the three conversations and one for all of them together.
    EXPECT_EQ(h.count(QStringLiteral("<table>")), 4);
    // The line break becomes a br element and the special characters are escaped; the numbers are
    // 10 in, 1 out and their sum, 11.
    EXPECT_TRUE(h.contains(QStringLiteral("<td>línea uno<br>línea &lt; dos &amp;</td><td style=\"text-align:right\">10</td>"
                                          "<td style=\"text-align:right\">1</td><td style=\"text-align:right\">11</td>")));
    // The two empty conversations still show their total row, with 0.
    EXPECT_EQ(h.count(QStringLiteral("<tr><td><b>Total</b></td><td style=\"text-align:right\"><b>0</b></td>")), 2);
    EXPECT_TRUE(h.contains(QStringLiteral("<b style=\"color:#c62828\">11</b>")));
    f->PageControl1->setCurrentWidget(f->PagInformacion);
    EXPECT_TRUE(TextoPagina(f->EdgeBrowserInformacion, QStringLiteral("Conversación N.3")).contains(QStringLiteral("Todas las conversaciones")));
}

TEST_P(ChatIA, UnFalloDelServicioDejaLaPreguntaYLosTokensACero)
{
    TfGENECIAG *f = Abrir(QStringLiteral("Origen:TKRMDBGrid"));
    // Leaves only the messages of the coming question in the list.
    simples.clear();
    // With no answers the service replies 500 to the first call.
    Responder({});
    Preguntar(f, QStringLiteral("¿qué tal?"));
    ASSERT_EQ(simples.size(), 1);
    EXPECT_TRUE(simples[0].contains(QStringLiteral("500"))) << simples[0].toStdString();
    // The question stays in its box, so it can be sent again, and nothing is added to the
    // conversation.
    EXPECT_EQ(f->edPrompt->toPlainText(), QStringLiteral("¿qué tal?"));
    EXPECT_TRUE(f->TheConversation.isEmpty());
    // The failed question is still recorded, with zero tokens.
    ASSERT_EQ(f->FTokenUsage.size(), 1);
    EXPECT_EQ(f->FTokenUsage[0].InputTokens, 0);
    // In the general mode a failure of the second call keeps the first call's tokens.
    TfGENECIAG *g = Abrir(QStringLiteral("Origen:General"));
    simples.clear();
    // Only the SQL is answered; the call that carries the rows then gets the 500.
    Responder({kSqlClientes});
    Preguntar(g, QStringLiteral("¿Cuántos?"));
    ASSERT_EQ(simples.size(), 1);
    ASSERT_EQ(g->FTokenUsage.size(), 1);
    // The earlier failure did not count, so this was the first successful answer: 10 and 1.
    EXPECT_EQ(g->FTokenUsage[0].InputTokens, 10);
    EXPECT_EQ(g->FTokenUsage[0].OutputTokens, 1);
}

TEST_P(ChatIA, GuardarComoPdfYEnviarPorCorreo)
{
    if (GetParam() == Engine::Postgres) GTEST_SKIP() << "the page does not depend on the engine";
    TfGENECIAG *f = Abrir(QStringLiteral("Origen:TKRMDBGrid"));
    Responder({QStringLiteral("Los clientes del norte son **tres**.")});
    Preguntar(f, QStringLiteral("¿Clientes del norte?"));
    TextoPagina(f->EdgeBrowser, QStringLiteral("tres"));
    QStringList propuestos;
    QString elegido;
    // Takes the place of the save dialog. It reads elegido by reference, so changing that variable
    // later changes the reply; while it is empty the dialog counts as cancelled.
    TfGENECIAG::DialogoGuardarPdf() = [&](QWidget *, const QString &p) {
        propuestos << p;
        return elegido;
    };
    // Cancelled: nothing changes.
    f->StatusBar1->SetSimpleText(QStringLiteral("antes"));
    f->pbPDFClick(nullptr);
    EXPECT_EQ(propuestos, QStringList{QStringLiteral("Consulta_IA.pdf")});
    EXPECT_EQ(f->StatusBar1->SimpleText(), QStringLiteral("antes"));
    elegido = cache.filePath(QStringLiteral("Consulta_IA.pdf"));
    f->pbPDFClick(nullptr);
    // The export has only begun when the click returns, and printing is disabled until it ends.
    EXPECT_FALSE(f->Imprimir2->Enabled());
    // The export's end (a page that finishes loading later clears the status bar, so the
    // commands' state tells it).
    ASSERT_TRUE(Esperar([f] { return !f->FExportInProgress; }));
    EXPECT_TRUE(f->Imprimir2->Enabled());
    EXPECT_TRUE(QFile::exists(elegido));
    // pdftotext writes the text to its standard output because of the dash; the tool has to be
    // installed for this test.
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {elegido, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    EXPECT_EQ(texto.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(texto.readAllStandardOutput()).contains(QStringLiteral("tres")));
    // With the tab "Información" active the commands work on the token page.
    f->PageControl1->setCurrentWidget(f->PagInformacion);
    TextoPagina(f->EdgeBrowserInformacion, QStringLiteral("Todas las conversaciones"));
    // Another file name, so the text read next cannot come from the first PDF.
    elegido = cache.filePath(QStringLiteral("Informacion.pdf"));
    f->pbPDFClick(nullptr);
    ASSERT_TRUE(Esperar([f] { return !f->FExportInProgress; }));
    QProcess info;
    info.start(QStringLiteral("pdftotext"), {elegido, QStringLiteral("-")});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("Todas las conversaciones")));
    // Back to the conversation, as the e-mail too works on the active tab.
    f->PageControl1->setCurrentWidget(f->PagConversacion);

    // The e-mail: a draft with the PDF, and the temporary PDF gone afterwards.
    QString borrador;
    QByteArray contenido;
    // Takes the place of the external program that would open the draft. The draft is read inside
    // the call, and true reports it as opened.
    AperturaExterna() = [&](const QUrl &u) {
        borrador = u.toLocalFile();
        QFile b(borrador);
        if (b.open(QIODevice::ReadOnly)) contenido = b.readAll();
        return true;
    };
    // Listed beforehand, so PDFs that other runs left in the folder do not disturb the comparison.
    const QStringList antes = QDir::temp().entryList({QStringLiteral("Consulta_IA_*.pdf")});
    f->pbEnviar2_EMailClick(nullptr);
    ASSERT_TRUE(Esperar([&] { return !borrador.isEmpty(); }));
    // The draft names the attached PDF and gives its type.
    EXPECT_TRUE(contenido.contains("Consulta_IA_")) << contenido.left(400).toStdString();
    EXPECT_TRUE(contenido.contains("application/pdf"));
    EXPECT_EQ(QDir::temp().entryList({QStringLiteral("Consulta_IA_*.pdf")}), antes);
    EXPECT_TRUE(f->StatusBar1->SimpleText().isEmpty());

    // How an export ends, as the browser reports it: the text, then its routine once.
    int llamadas = 0;
    // Starts as true, so the false below can only come from the routine.
    bool resultado = true;
    f->FPdfExportCallback = [&](bool ok) {
        ++llamadas;
        resultado = ok;
    };
    // The browser's report is imitated here for a failure, and below for a success.
    f->EdgeBrowserPrintToPDFCompleted(f->EdgeBrowser, false);
    EXPECT_EQ(f->StatusBar1->SimpleText(), QStringLiteral("No se ha podido generar el archivo PDF."));
    EXPECT_EQ(llamadas, 1);
    EXPECT_FALSE(resultado);
    f->EdgeBrowserPrintToPDFCompleted(f->EdgeBrowser, true);
    EXPECT_EQ(f->StatusBar1->SimpleText(), QStringLiteral("El archivo PDF se ha generado correctamente."));
    // The routine was dropped after its first use, so the second report changes the text but calls
    // nothing.
    EXPECT_EQ(llamadas, 1);
}

TEST_P(ChatIA, LasDireccionesSeGeocodificanUnaVezYLasFallidasDesaparecen)
{
    if (GetParam() == Engine::Postgres) GTEST_SKIP() << "the page does not depend on the engine";
    QMutex m;
    QList<PeticionHttpRecibida> consultas;
    // A second server plays the geocoder. It runs its handler outside the test's thread, so the
    // list of requests has a mutex of its own.
    ServidorHttpPrueba geocodificador([&](const PeticionHttpRecibida &p) {
        {
            QMutexLocker l(&m);
            consultas << p;
        }
        // Decoded for comparison only; the recorded request keeps its encoded path, which is
        // checked later.
        const QString ruta = QUrl::fromPercentEncoding(p.ruta);
        RespuestaHttpPrueba r;
        r.tipo = "application/json";
        // One address is found. The others fail in different ways: latitude 95 lies outside the
        // range of -90 to 90, the text is not JSON, the status is 503, or, for Nada, the list is
        // empty.
        if (ruta.endsWith(QStringLiteral("Calle Mayor 1"))) r.cuerpo = "[{\"lat\":\"43.26\",\"lon\":\"-2.93\"}]";
        else if (ruta.endsWith(QStringLiteral("Lejos"))) r.cuerpo = "[{\"lat\":\"95\",\"lon\":\"1\"}]";
        else if (ruta.endsWith(QStringLiteral("Roto"))) r.cuerpo = "no es json";
        else if (ruta.endsWith(QStringLiteral("Error"))) r.estado = 503;
        else r.cuerpo = "[]";
        return r;
    });
    // The extra lines follow the service's address in the same setting, so they begin with a line
    // break. They are written before the form is opened.
    Configurar(QStringLiteral("\r\nURLGeocodificacionIA=") + geocodificador.Direccion(QString())
               + QStringLiteral("\r\nURLMapasIA=https://mapas.prueba"));
    TfGENECIAG *f = Abrir(QStringLiteral("Origen:TKRMDBGrid"));
    const QString respuesta = QStringLiteral("Oficinas:\n\n[[MAPADDRESS|Calle Mayor 1]]\n\n[[MAPADDRESS| Nada ]]\n\n"
                                             "[[MAPADDRESS|Lejos]]\n\n[[MAPADDRESS|Roto]]\n\n[[MAPADDRESS|Error]]\n\n"
                                             "[[DESCONOCIDO|x]]");
    Responder({respuesta, QStringLiteral("Otra vez.")});
    Preguntar(f, QStringLiteral("¿Dónde estáis?"));
    ASSERT_TRUE(Esperar([f] { return f->Answer.contains(QStringLiteral("question-1")); }));
    // Of the five addresses only the one that was found becomes a map.
    EXPECT_EQ(f->Answer.count(QStringLiteral("<iframe")), 1);
    EXPECT_TRUE(f->Answer.contains(QStringLiteral("title=\"Calle Mayor 1\"")));
    EXPECT_TRUE(f->Answer.contains(QStringLiteral("https://mapas.prueba/export/embed.html?bbox=")));
    // The markers of the failed addresses vanish from the page, while a marker of an unknown kind
    // stays as text.
    EXPECT_FALSE(f->Answer.contains(QStringLiteral("MAPADDRESS")));
    EXPECT_TRUE(f->Answer.contains(QStringLiteral("[[DESCONOCIDO|x]]")));
    QList<PeticionHttpRecibida> vistas;
    {
        QMutexLocker l(&m);
        vistas = consultas;
    }
    // One request for each address, counting those that failed.
    ASSERT_EQ(vistas.size(), 5);
    EXPECT_TRUE(vistas[0].ruta.startsWith("/search?format=jsonv2&limit=1&q=Calle%20Mayor%201"));
    EXPECT_EQ(vistas[0].Cabecera("user-agent"), QByteArray("Dorvantix/27"));
    EXPECT_EQ(vistas[0].Cabecera("accept-language"), QByteArray("es"));
    // Kept by address as latitude and longitude with a bar between them.
    EXPECT_EQ(f->FGeocodedLocations.value(QStringLiteral("Calle Mayor 1")), QStringLiteral("43.26|-2.93"));
    // The next page asks again only for what was not found.
    Preguntar(f, QStringLiteral("¿Y ahora?"));
    ASSERT_TRUE(Esperar([f] { return f->Answer.contains(QStringLiteral("question-2")); }));
    {
        QMutexLocker l(&m);
        // The new page shows the whole conversation again. The four failed addresses are asked for
        // once more and the found one is not: 5 + 4 = 9.
        EXPECT_EQ(consultas.size(), 9);
        for (qsizetype i = 5; i < consultas.size(); ++i) EXPECT_FALSE(consultas[i].ruta.contains("Mayor"));
    }
    // Without a geocoder nothing is asked and the markers go; without a map site a place is text.
    Configurar(QString());
    TfGENECIAG *g = Abrir(QStringLiteral("Origen:TKRMDBGrid"));
    // The coordinates come with decimal commas and are shown with points: 43,26 becomes 43.26.
    Responder({respuesta + QStringLiteral("\n\n[[MAP|43,26|-2,93|Sede]]")});
    Preguntar(g, QStringLiteral("¿Dónde?"));
    ASSERT_TRUE(Esperar([g] { return g->Answer.contains(QStringLiteral("question-1")); }));
    EXPECT_FALSE(g->Answer.contains(QStringLiteral("MAPADDRESS")));
    EXPECT_FALSE(g->Answer.contains(QStringLiteral("<iframe")));
    EXPECT_TRUE(g->Answer.contains(QStringLiteral("<div class=\"ai-map\"><p>Sede: 43.26, -2.93</p></div>")));
    QMutexLocker l(&m);
    // Still the nine requests from before, so the second form asked for nothing.
    EXPECT_EQ(consultas.size(), 9);
}

TEST_P(ChatIA, MientrasSeImprimeLaFormaNoSeCierra)
{
    if (GetParam() == Engine::Postgres) GTEST_SKIP() << "the page does not depend on the engine";
    TfGENECIAG *f = Abrir(QStringLiteral("Origen:TKRMDBGrid"));
    QPointer<TfGENECIAG> viva(f);
    // The same message the page sends when printing starts, given to the form directly.
    f->EdgeBrowserWebMessageReceived(f->EdgeBrowser, QStringLiteral("{\"type\":\"print-start\"}"));
    EXPECT_TRUE(f->FPrintInProgress);
    EXPECT_EQ(f->StatusBar1->SimpleText(), QStringLiteral("Imprimiendo..."));
    // Refused as during a request, but with its own reason in the status bar.
    EXPECT_FALSE(f->Close());
    EXPECT_EQ(f->StatusBar1->SimpleText(), QStringLiteral("Espere a que termine o cancele la impresión en curso."));
    // The end of printing clears the status bar and lets the form close again.
    f->EdgeBrowserWebMessageReceived(f->EdgeBrowser, QStringLiteral("{\"type\":\"print-end\"}"));
    EXPECT_FALSE(f->FPrintInProgress);
    EXPECT_TRUE(f->StatusBar1->SimpleText().isEmpty());
    EXPECT_TRUE(f->Close());
    Esperar([&] { return viva.isNull(); });
    EXPECT_TRUE(viva.isNull());
}

// ---- The roads that open the form -------------------------------------------------------

TEST_P(ChatIA, ElMenuAbreLaConsultaSegunElNivelDeAcceso)
{
    if (GetParam() == Engine::Postgres) GTEST_SKIP() << "the roads do not depend on the engine";
    // Both levels are too low for the menu, although Consultas is enough for the grid in the next
    // test.
    for (const char *nivel : {"Ninguno", "Consultas"}) {
        NivelAccesoIA = QString::fromLatin1(nivel);
        dialogos.clear();
        nucleo->ConsultarIAClick(nullptr);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Su nivel de acceso a la IA es insuficiente. Póngase en "
                                                       "contacto con su Administrador.")})
            << nivel;
        // The refusal comes before a form is created.
        EXPECT_TRUE(area->subWindowList().isEmpty());
    }
    NivelAccesoIA = QStringLiteral("Total");
    // With full access the form opens as an MDI child, so it is found in the area.
    nucleo->ConsultarIAClick(nullptr);
    ASSERT_EQ(area->subWindowList().size(), 1);
    auto *f = qobject_cast<TfGENECIAG *>(area->subWindowList().first()->widget());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->FormStyle(), TFormStyle::fsMDIChild);
    EXPECT_EQ(f->Caption(), QStringLiteral("Consultar a la IA"));
    EXPECT_EQ(f->Params, QStringLiteral("Origen:General"));
    EXPECT_TRUE(f->FOpenAI != nullptr);
}

TEST_P(ChatIA, LaRejillaPreguntaEnUnaFormaModal)
{
    if (GetParam() == Engine::Postgres) GTEST_SKIP() << "the roads do not depend on the engine";
    NivelAccesoIA = QStringLiteral("Consultas");
    // The grid reaches the form through this procedure, which is set here to the real one.
    ProcPreguntarIA = [](const QString &a, const QString &o, QString &r) { AbrirConsultaIA(a, o, r); };
    TKRMQuery consulta;
    consulta.SetDatabaseName(nucleo->Database->DatabaseName());
    consulta.SetSQLText(QStringLiteral("SELECT Codigo, Nombre FROM CLIENTE"));
    consulta.Open();
    TKRMDataSource fuente;
    fuente.SetDataSet(&consulta);
    TKRMDBGrid rejilla;
    rejilla.SetDataSource(&fuente);
    QString titulo, adjunto;
    bool modal = false;
    // Starts at a value no count can have, so the check fails if the form is not shown.
    int subidas = -1;
    // Runs when the modal form is shown. It notes what the form looks like at that moment and
    // closes it, so that PreguntarIAGrid can return.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        auto &f = static_cast<TfGENECIAG &>(forma);
        titulo = f.Caption();
        adjunto = f.AttachedFile;
        modal = f.FormStyle() != TFormStyle::fsMDIChild;
        subidas = archivos;
        f.Close();
    };
    rejilla.PreguntarIAGrid();
    EXPECT_EQ(titulo, QStringLiteral("Preguntar a la IA acerca de esta consulta"));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(adjunto.endsWith(QStringLiteral("_IA.xlsx")));
    // The grid's spreadsheet was the only file uploaded by the time the form appeared.
    EXPECT_EQ(subidas, 1);
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_P(ChatIA, LaConsolaSQLRecibeLaSentenciaOrdenada)
{
    if (GetParam() == Engine::Postgres) GTEST_SKIP() << "the roads do not depend on the engine";
    auto *consola = new TfGENECSQL();
    QPointer<TfGENECSQL> viva(consola);
    consola->SentenciaSQL->setPlainText(QStringLiteral("SELECT 1"));
    // The statement arrives on one line and with lower-case keywords, to show that the console
    // receives it laid out again.
    Responder({QStringLiteral("```sql\nselect Nombre from PROVEEDR where Codigo=7 and Nombre<>'x'\n```")});
    // Plays the user inside the modal form. It sends the question and returns without waiting for
    // the answer; the console is checked after its own click has returned.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        auto &f = static_cast<TfGENECIAG &>(forma);
        EXPECT_EQ(f.Caption(), QStringLiteral("Preguntar a la IA para crear una consulta Transact SQL"));
        // In this mode a new conversation cannot be started.
        EXPECT_FALSE(f.pbNuevo->isEnabled());
        f.edPrompt->setPlainText(QStringLiteral("el proveedor 7"));
        f.pbEnviar->Click();
    };
    consola->pbIAG->Click();
    // FROM, WHERE and AND begin their own lines in capitals, while the leading select stays as
    // written. The console's text uses plain line feeds.
    EXPECT_EQ(consola->SentenciaSQL->toPlainText(),
              QStringLiteral("select Nombre\nFROM PROVEEDR\nWHERE Codigo=7\n  AND Nombre<>'x'"));
    EXPECT_TRUE(Preguntas().last().contains(QStringLiteral("el proveedor 7")));
    // Leaving with "&Salir" hands back nothing: the statement stays.
    TForm::AlMostrarModal() = [&](TForm &forma) { static_cast<TfGENECIAG &>(forma).pbSalir->Click(); };
    consola->pbIAG->Click();
    EXPECT_EQ(consola->SentenciaSQL->toPlainText(),
              QStringLiteral("select Nombre\nFROM PROVEEDR\nWHERE Codigo=7\n  AND Nombre<>'x'"));
    // Nor does Escape once the page is shown: the page is never taken for a statement.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        auto &f = static_cast<TfGENECIAG &>(forma);
        // Waits for the page itself, so that Escape is tried when the browser already has an
        // address and content that could be handed back by mistake.
        Esperar([&f] { return f.FWebViewReady && f.EdgeBrowser->LocationURL().contains(QStringLiteral("chat.html")); });
        int tecla = Qt::Key_Escape;
        f.FormKeyDown(&f, tecla, Qt::NoModifier);
    };
    consola->pbIAG->Click();
    EXPECT_EQ(consola->SentenciaSQL->toPlainText(),
              QStringLiteral("select Nombre\nFROM PROVEEDR\nWHERE Codigo=7\n  AND Nombre<>'x'"));
    // The test owns the console; through the QPointer this does nothing if the form is already
    // gone.
    delete viva.data();
}

} // namespace
