// The client's questions, answers, transcriptions and uploads against the test's service.
#include "ServicioIAPrueba.h"

#include "platform/net/EscritorJSON.h"

#include <QJsonArray>

namespace {

// Puts questions, audio and files to TOpenAIClient and checks both the requests it sends and what
// it makes of the replies. A test gives Responder its answers first, then calls the client, then
// reads Peticiones in order of arrival. The id of an accepted answer is handed back through the
// caller's conversacion and goes out with the next question as previous_response_id.
// RespuestaTexto builds such an answer with 12 input and 5 output tokens; texto is pasted into the
// JSON unchanged, so callers must escape it themselves. The plain TEST cases call code that needs
// no service.
QByteArray RespuestaTexto(const QByteArray &id, const QByteArray &texto)
{
    return "{\"id\":\"" + id + "\",\"usage\":{\"input_tokens\":12,\"output_tokens\":5},\"output\":[{\"content\":["
           "{\"type\":\"output_text\",\"text\":\"" + texto + "\"}]}]}";
}

} // namespace

TEST(EscritorJSON, MantieneElOrdenYEscapaFueraDeASCII)
{
    TValorJSON o = TValorJSON::Objeto();
    o.Agregar(QStringLiteral("z"), QStringLiteral("á\"\\\n€"));
    o.Agregar(QStringLiteral("a"), TValorJSON::Lista(QStringList{QStringLiteral("x")}));
    o.Agregar(QStringLiteral("n"), 12);
    EXPECT_EQ(o.Escribir(), QByteArray("{\"z\":\"\\u00e1\\\"\\\\\\u000a\\u20ac\",\"a\":[\"x\"],\"n\":12}"));
}

TEST_F(ServicioIA, PreguntaNuevaSinAlmacenNiArchivosDirectos)
{
    Responder([](const PeticionHttpRecibida &) { return Json(200, RespuestaTexto("resp_1", "Hola")); });
    auto cliente = Cliente();
    QString conversacion;
    EXPECT_EQ(cliente->AskAI(QStringLiteral("¿Cuántos \"artículos\"\nhay?"), conversacion, QString()), QStringLiteral("Hola"));
    EXPECT_EQ(conversacion, QStringLiteral("resp_1"));
    EXPECT_EQ(cliente->LastInputTokens(), 12);
    EXPECT_EQ(cliente->LastOutputTokens(), 5);
    const auto ps = Peticiones();
    ASSERT_EQ(ps.size(), 1);
    EXPECT_EQ(ps[0].metodo, "POST");
    EXPECT_EQ(ps[0].ruta, "/v1/responses");
    EXPECT_EQ(ps[0].Cabecera("authorization"), "Bearer sk-prueba");
    EXPECT_EQ(ps[0].Cabecera("content-type"), "application/json");
    // The instructions are sent even when none were loaded, as an empty string.
    EXPECT_TRUE(ps[0].cuerpo.startsWith("{\"model\":\"gpt-prueba\",\"instructions\":\"\",\"input\":")) << ps[0].cuerpo.constData();
    EXPECT_TRUE(ps[0].cuerpo.contains("\\u00e1")) << ps[0].cuerpo.constData();
    // conversacion was empty, so there is no answer to chain to; with no store there is no file
    // search tool either.
    EXPECT_FALSE(ps[0].cuerpo.contains("previous_response_id"));
    EXPECT_FALSE(ps[0].cuerpo.contains("\"tools\""));
    // The whole body is printable ASCII, so accents and line breaks inside the question travel as
    // escapes.
    for (char c : ps[0].cuerpo) EXPECT_TRUE(uchar(c) >= 32 && uchar(c) < 128);
    const QJsonObject cuerpo = CuerpoJSON(ps[0]);
    const QJsonArray contenido = cuerpo[QStringLiteral("input")].toArray()[0].toObject()[QStringLiteral("content")].toArray();
    ASSERT_EQ(contenido.size(), 1);
    EXPECT_EQ(contenido[0].toObject()[QStringLiteral("type")].toString(), QStringLiteral("input_text"));
    EXPECT_TRUE(contenido[0].toObject()[QStringLiteral("text")].toString().startsWith(QStringLiteral("Responde a la siguiente cuestión")));
    // The question is put after the client's own prompt text and arrives unchanged, with its
    // quotes and line break.
    EXPECT_TRUE(contenido[0].toObject()[QStringLiteral("text")].toString().endsWith(QStringLiteral("```: ¿Cuántos \"artículos\"\nhay?")));

    // The next question chains to the answer.
    cliente->AddDirectInputFile(QStringLiteral("file-x"));
    // Differs from the id before it only in case, so it is dropped: the second question carries
    // its text and one file, not two.
    cliente->AddDirectInputFile(QStringLiteral("FILE-X"));
    cliente->AskAI(QStringLiteral("Otra"), conversacion, QString());
    const QJsonObject segunda = CuerpoJSON(Peticiones()[1]);
    EXPECT_EQ(segunda[QStringLiteral("previous_response_id")].toString(), QStringLiteral("resp_1"));
    const QJsonArray c2 = segunda[QStringLiteral("input")].toArray()[0].toObject()[QStringLiteral("content")].toArray();
    ASSERT_EQ(c2.size(), 2);
    EXPECT_EQ(c2[1].toObject()[QStringLiteral("type")].toString(), QStringLiteral("input_file"));
    EXPECT_EQ(c2[1].toObject()[QStringLiteral("file_id")].toString(), QStringLiteral("file-x"));
}

TEST_F(ServicioIA, ConAlmacenLaPreguntaLlevaLaBusquedaDeArchivos)
{
    Responder([](const PeticionHttpRecibida &p) {
        if (p.ruta == "/v1/vector_stores") return Json(200, "{\"id\":\"vs_1\"}");
        if (p.ruta == "/v1/vector_stores/vs_1/files") return Json(200, "{\"id\":\"file-a\"}");
        if (p.ruta == "/v1/vector_stores/vs_1/files/file-a") return Json(200, "{\"status\":\"completed\"}");
        return Json(200, RespuestaTexto("resp_2", "Vale"));
    });
    auto cliente = Cliente();
    cliente->AddConversationFile(QStringLiteral("file-a"));
    // A blank id is ignored; if it were kept, there would be further indexing requests and the
    // count of four below would not hold.
    cliente->AddConversationFile(QStringLiteral("  "));
    QString conversacion;
    cliente->AskAI(QStringLiteral("Q"), conversacion, QStringLiteral("GetTransactSQL(FullAccess)"));
    const auto ps = Peticiones();
    // Create the store, add the file, ask for its status, put the question. The indexing has to
    // finish first, because the question searches the store.
    ASSERT_EQ(ps.size(), 4);
    EXPECT_EQ(CuerpoJSON(ps[0])[QStringLiteral("name")].toString(), QStringLiteral("Dorvantix conversation store"));
    EXPECT_EQ(CuerpoJSON(ps[1])[QStringLiteral("file_id")].toString(), QStringLiteral("file-a"));
    EXPECT_TRUE(ps[3].cuerpo.contains("\"tools\":[{\"type\":\"file_search\",\"vector_store_ids\":[\"vs_1\"]}]"))
        << ps[3].cuerpo.constData();
    // The third argument of AskAI adds rules for SQL to the prompt; this looks for some of them in
    // the text sent.
    EXPECT_TRUE(CuerpoJSON(ps[3])[QStringLiteral("input")].toArray()[0].toObject()[QStringLiteral("content")].toArray()[0]
                    .toObject()[QStringLiteral("text")].toString().contains(QStringLiteral("- No debe utilizar la cláusula WITHIN - No debe incluir comentarios La consulta")));
    EXPECT_EQ(cliente->IndexedFileIds(), QStringList{QStringLiteral("file-a")});
}

TEST_F(ServicioIA, TextoDeLasRespuestas)
{
    struct Caso { QByteArray cuerpo; QString texto; };
    // The texts of all output items are joined with CRLF. Parts of another type and items without
    // content are skipped, and OUTPUT_TEXT counts the same as output_text. An empty output list
    // gives a fixed sentence instead.
    const Caso casos[] = {
        {"{\"id\":\"r\",\"output\":[{\"content\":[{\"type\":\"output_text\",\"text\":\"uno\"},{\"type\":\"refusal\"}]},"
         "{\"type\":\"x\"},{\"content\":[{\"type\":\"OUTPUT_TEXT\",\"text\":\"dos\"}]}]}",
         QStringLiteral("uno\r\ndos")},
        {"{\"id\":\"r\",\"output\":[]}", QStringLiteral("OpenAI no ha devuelto una respuesta de texto.")},
    };
    for (const Caso &c : casos) {
        Responder([&](const PeticionHttpRecibida &) { return Json(200, c.cuerpo); });
        QString conversacion;
        EXPECT_EQ(Cliente()->AskAI(QStringLiteral("Q"), conversacion, QString()), c.texto);
    }
    // A missing output field is an error, unlike the empty list above, which still counts as an
    // answer.
    Responder([](const PeticionHttpRecibida &) { return Json(200, "{\"id\":\"r\"}"); });
    QString conversacion;
    try {
        Cliente()->AskAI(QStringLiteral("Q"), conversacion, QString());
        FAIL();
    } catch (const EOpenAIClient &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("La respuesta no contiene el campo \"output\"."));
    }
}

TEST_F(ServicioIA, RespuestasQueNoSonUnObjetoFallanConElErrorDelLector)
{
    // The last body is a JSON object but has no id, and it is refused like the HTML page and the
    // array.
    for (const QByteArray &cuerpo : {QByteArray("<html>no</html>"), QByteArray("[1,2]"), QByteArray("{\"output\":[]}")}) {
        Responder([&](const PeticionHttpRecibida &) { return Json(200, cuerpo); });
        QString conversacion = QStringLiteral("previa");
        EXPECT_THROW(Cliente()->AskAI(QStringLiteral("Q"), conversacion, QString()), EOpenAIClient) << cuerpo.constData();
        // The caller's variable is written only when a reply is accepted, so a failed question
        // does not lose the conversation.
        EXPECT_EQ(conversacion, QStringLiteral("previa"));
    }
}

// Token counts outside 0 … 2^31 read as 0 with a warning in the log; a reply that is refused
// leaves the caller's conversation where it was, so the next question does not chain to it.
TEST_F(ServicioIA, CuentasDeTokensYConversacionSoloConRespuestaAceptada)
{
    // Static because the message handler must be a plain function pointer: its lambda cannot
    // capture, but it can use a static variable.
    static QStringList avisos;
    avisos.clear();
    // Only warnings that start with OpenAI are kept, and other messages are dropped while this
    // handler is installed. The handler from before is put back after the loop.
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &, const QString &texto) {
        if (tipo == QtWarningMsg && texto.startsWith(QLatin1String("OpenAI"))) avisos << texto;
    });
    // 2147483648 is 2^31 and still accepted; one more reads as 0 with a warning. A number in
    // quotes and a fraction are refused too, one warning each. A count that is missing also reads
    // as 0, but without a warning.
    const struct
    {
        QByteArray uso;
        qint64 entrada, salida;
        int avisos;
    } casos[] = {
        {"{\"input_tokens\":1e19,\"output_tokens\":-3}", 0, 0, 2},
        {"{\"input_tokens\":2147483648,\"output_tokens\":2147483649}", 2147483648LL, 0, 1},
        {"{\"input_tokens\":\"12\",\"output_tokens\":1.5}", 0, 0, 2},
        {"{\"input_tokens\":7}", 7, 0, 0},
    };
    for (const auto &c : casos) {
        avisos.clear();
        Responder([&](const PeticionHttpRecibida &) {
            return Json(200, "{\"id\":\"resp_9\",\"usage\":" + c.uso
                                 + ",\"output\":[{\"content\":[{\"type\":\"output_text\",\"text\":\"Hola\"}]}]}");
        });
        auto cliente = Cliente();
        QString conversacion;
        EXPECT_EQ(cliente->AskAI(QStringLiteral("Q"), conversacion, QString()), QStringLiteral("Hola")) << c.uso.constData();
        EXPECT_EQ(cliente->LastInputTokens(), c.entrada) << c.uso.constData();
        EXPECT_EQ(cliente->LastOutputTokens(), c.salida) << c.uso.constData();
        EXPECT_EQ(avisos.size(), c.avisos) << c.uso.constData() << avisos.join(u'\n').toStdString();
    }
    qInstallMessageHandler(anterior);

    // This reply has an id but no output. Its id must not reach conversacion, or the next question
    // would chain to an answer that was refused.
    Responder([](const PeticionHttpRecibida &) { return Json(200, "{\"id\":\"resp_rechazada\"}"); });
    QString conversacion = QStringLiteral("resp_1");
    EXPECT_THROW(Cliente()->AskAI(QStringLiteral("Q"), conversacion, QString()), EOpenAIClient);
    EXPECT_EQ(conversacion, QStringLiteral("resp_1"));
}

TEST_F(ServicioIA, ExtraccionDeTransactSQL)
{
    struct Caso { QByteArray texto; QString opciones; QString esperado; };
    // With GetTransactSQL the result is the trimmed inside of a closed sql block; text without a
    // block, or with one that is not closed, gives an empty string. The sentence saying the SQL
    // cannot be generated passes through whole. Without the option the answer comes back as it is,
    // fences included.
    const Caso casos[] = {
        {"Aqui:\\n```sql\\n select 1 \\n```\\nfin", QStringLiteral("GetTransactSQL"), QStringLiteral("select 1")},
        {"sin bloque", QStringLiteral("GetTransactSQL"), QString()},
        {"```sql select 2", QStringLiteral("GetTransactSQL"), QString()},
        {"Error: en este contexto no es posible generar sentencias Transact-SQL de inserci\\u00f3n, modificaci\\u00f3n o "
         "eliminaci\\u00f3n.",
         QStringLiteral("GetTransactSQL"),
         QStringLiteral("Error: en este contexto no es posible generar sentencias Transact-SQL de inserción, modificación o eliminación.")},
        {"```sql\\nselect 3\\n```", QString(), QStringLiteral("```sql\nselect 3\n```")},
    };
    for (const Caso &c : casos) {
        // The escapes in the cases are JSON ones, decoded when the client reads the reply: \\n in
        // the source reaches it as a line break.
        Responder([&](const PeticionHttpRecibida &) { return Json(200, RespuestaTexto("r", c.texto)); });
        QString conversacion;
        EXPECT_EQ(Cliente()->AskAI(QStringLiteral("Q"), conversacion, c.opciones), c.esperado) << c.texto.constData();
    }
}

TEST_F(ServicioIA, AlmacenPerdidoSeReintentaUnaVezConUnoNuevo)
{
    int preguntas = 0;
    int almacenes = 0;
    bool fallarSiempre = false;
    Responder([&](const PeticionHttpRecibida &p) {
        if (p.ruta == "/v1/vector_stores") return Json(200, "{\"id\":\"vs_" + QByteArray::number(++almacenes) + "\"}");
        if (p.ruta.endsWith("/files")) return Json(200, "{}");
        if (p.ruta.contains("/files/")) return Json(200, "{\"status\":\"completed\"}");
        // The count goes up with each question because it is tested first. Question 1 finds its
        // store missing, later ones succeed until fallarSiempre is set.
        if (++preguntas == 1 || fallarSiempre)
            return Json(404, "{\"error\":{\"message\":\"No vector_store found\"}}");
        return Json(200, RespuestaTexto("r", "ok"));
    });
    // A core entry the conversation was seeded from.
    const QString clave = QStringLiteral("claveCore");
    QFile::remove(TOpenAIClient::ArchivoCacheAlmacenes());
    {
        QFile f(TOpenAIClient::ArchivoCacheAlmacenes());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two entries, so that the test can tell removing the lost store's entry from emptying the
        // cache.
        f.write("{\"claveCore\":{\"vectorStoreId\":\"vs_viejo\",\"fileIds\":[\"file-a\"]},\"otra\":{\"vectorStoreId\":\"vs_x\",\"fileIds\":[]}}");
    }
    auto cliente = Cliente();
    // The conversation starts with file-a already indexed in vs_viejo, so the first question goes
    // out without creating a store.
    cliente->SeedCoreVectorStore(clave, QStringLiteral("vs_viejo"), {QStringLiteral("file-a")});
    QString conversacion;
    EXPECT_EQ(cliente->AskAI(QStringLiteral("Q"), conversacion, QString()), QStringLiteral("ok"));
    // The first store created in this test, made for the retry after the 404 on vs_viejo.
    EXPECT_EQ(cliente->VectorStoreId(), QStringLiteral("vs_1"));
    // The new store belongs to this conversation and not to the core cache, so the link to the
    // entry is cleared and the entry goes from the file.
    EXPECT_TRUE(cliente->CoreCacheKey().isEmpty());
    QFile f(TOpenAIClient::ArchivoCacheAlmacenes());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray cache = f.readAll();
    EXPECT_FALSE(cache.contains("claveCore"));
    // The unrelated entry is written back unchanged.
    EXPECT_TRUE(cache.contains("\"otra\":{\"vectorStoreId\":\"vs_x\",\"fileIds\":[]}")) << cache.constData();

    fallarSiempre = true;
    try {
        cliente->AskAI(QStringLiteral("Q"), conversacion, QString());
        FAIL();
    } catch (const EOpenAIClient &e) {
        // The retry gets a 404 too, and this time it reaches the caller with its status and body.
        EXPECT_EQ(e.Message(), QStringLiteral("Error HTTP 404: {\"error\":{\"message\":\"No vector_store found\"}}"));
    }
    // The failing question created one more store, vs_2, for its single retry; further retries
    // would raise this count.
    EXPECT_EQ(almacenes, 2);
}

TEST_F(ServicioIA, SinDireccionBaseNoSeEnviaNada)
{
    // The third argument, the service's address, is left out.
    TOpenAIClient cliente(QStringLiteral("sk"), QStringLiteral("m"));
    QString conversacion;
    // The audio file has to exist, so that the calls below fail for lack of an address and not of
    // a file.
    const QString audio = Archivo(QStringLiteral("a.wav"), "RIFF");
    try {
        cliente.AskAI(QStringLiteral("Q"), conversacion, QString());
        FAIL();
    } catch (const EOpenAIClient &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No se ha configurado la dirección del servicio de IA."));
    }
    EXPECT_THROW(cliente.TranscribeAudio(audio, QStringLiteral("gpt-transcribe"), QStringLiteral("es")), EOpenAIClient);
    EXPECT_THROW(cliente.UploadFile(QStringLiteral("sk"), audio), EOpenAIClient);
    EXPECT_THROW(cliente.ResetAllContext(), EOpenAIClient);
    EXPECT_TRUE(Peticiones().isEmpty());
}

TEST_F(ServicioIA, UnServicioQueNoResponde)
{
    // The test's service is stopped, and the client is pointed at a local port where no answer is
    // expected.
    servidor.reset();
    TOpenAIClient cliente(QStringLiteral("sk-secreta"), QStringLiteral("m"), QStringLiteral("http://127.0.0.1:1"));
    QString conversacion;
    try {
        cliente.AskAI(QStringLiteral("Q"), conversacion, QString());
        FAIL();
    } catch (const EOpenAIClient &e) {
        // The error text may be shown or logged, so it must not contain the API key.
        EXPECT_FALSE(e.Message().contains(QStringLiteral("sk-secreta")));
        EXPECT_FALSE(e.Message().isEmpty());
    }
}

TEST_F(ServicioIA, RespuestaMayorQueElLimite)
{
    Responder([](const PeticionHttpRecibida &) {
        // The filler alone is as long as the limit, and the JSON around it adds 17 bytes, so the
        // body is over it.
        return Json(200, "{\"id\":\"r\",\"x\":\"" + QByteArray(TOpenAIClient::kTamanoMaximoRespuesta, 'a') + "\"}");
    });
    QString conversacion;
    EXPECT_THROW(Cliente()->AskAI(QStringLiteral("Q"), conversacion, QString()), EOpenAIClient);
    // The id in the oversized reply must not reach the caller.
    EXPECT_TRUE(conversacion.isEmpty());
}

TEST_F(ServicioIA, Transcripcion)
{
    // The quotes in the name test its escaping: inside the quoted filename each must be sent as
    // %22, or the name would end early.
    const QString audio = Archivo(QStringLiteral("Audio \"1\".wav"), "RIFFdatos");
    Responder([](const PeticionHttpRecibida &) { return Json(200, "{\"text\":\"  juan arroba dos \"}"); });
    auto cliente = Cliente();
    // The reply is trimmed and its spoken at-signs are turned into symbols, so "  juan arroba dos
    // " gives "juan @2".
    EXPECT_EQ(cliente->TranscribeAudio(audio, QStringLiteral("GPT-transcribe-1"), QStringLiteral("es")), QStringLiteral("juan @2"));
    EXPECT_EQ(cliente->TranscribeAudio(audio, QStringLiteral("whisper-1"), QStringLiteral("es")), QStringLiteral("juan @2"));
    EXPECT_EQ(cliente->TranscribeAudio(audio, QStringLiteral("gpt-transcribe"), QStringLiteral("  ")), QStringLiteral("juan @2"));
    const auto ps = Peticiones();
    ASSERT_EQ(ps.size(), 3);
    EXPECT_EQ(ps[0].ruta, "/v1/audio/transcriptions");
    EXPECT_TRUE(ps[0].Cabecera("content-type").startsWith("multipart/form-data; boundary="));
    // The name of the language field depends on the model: languages[] for GPT-transcribe-1,
    // language for whisper-1 in the next request.
    EXPECT_TRUE(ps[0].cuerpo.contains("name=\"languages[]\"\r\n\r\nes\r\n"));
    EXPECT_TRUE(ps[0].cuerpo.contains("name=\"file\"; filename=\"Audio %221%22.wav\"\r\nContent-Type: application/octet-stream\r\n\r\nRIFFdatos\r\n"))
        << ps[0].cuerpo.constData();
    EXPECT_LT(ps[0].cuerpo.indexOf("name=\"model\""), ps[0].cuerpo.indexOf("languages[]"));
    EXPECT_TRUE(ps[1].cuerpo.contains("name=\"language\"\r\n\r\nes\r\n"));
    // With a blank language no such field is sent. Searching for "language" covers languages[] as
    // well, since it contains the word.
    EXPECT_FALSE(ps[2].cuerpo.contains("language"));

    struct Caso { int estado; QByteArray cuerpo; QString error; };
    const Caso casos[] = {
        {500, "caido", QStringLiteral("Error transcribiendo audio (500): caido")},
        {200, "no json", QStringLiteral("Respuesta JSON no válida en la transcripción de audio.")},
    };
    for (const Caso &c : casos) {
        Responder([&](const PeticionHttpRecibida &) { return Json(c.estado, c.cuerpo); });
        try {
            cliente->TranscribeAudio(audio, QStringLiteral("gpt-transcribe"), QStringLiteral("es"));
            ADD_FAILURE();
        } catch (const EOpenAIClient &e) {
            EXPECT_EQ(e.Message(), c.error);
        }
    }
    // A missing audio file has a message of its own, different from the one for other files, and
    // an exception type of its own.
    try {
        cliente->TranscribeAudio(dir.filePath(QStringLiteral("no.wav")), QStringLiteral("m"), QString());
        FAIL();
    } catch (const EOpenAIArchivoNoEncontrado &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No se encuentra el archivo de audio: ") + dir.filePath(QStringLiteral("no.wav")));
    }
}

TEST(ArrobasHabladas, SeEscribenComoSimbolos)
{
    struct Caso { QString hablado; QString escrito; };
    // "arroba" and the number after it become @ and digits, whatever the case. Number words work
    // up to a limit: diez gives @10, while trece leaves the text alone. Both una and dos are
    // understood, and digits are kept. The word must stand alone, so "desarroba dos" does not
    // change.
    const Caso casos[] = {
        {QStringLiteral("juan arroba dos"), QStringLiteral("juan @2")},
        {QStringLiteral("Arroba Diez"), QStringLiteral("@10")},
        {QStringLiteral("arroba trece"), QStringLiteral("arroba trece")},
        {QStringLiteral("arroba 7 y arroba tres"), QStringLiteral("@7 y @3")},
        {QStringLiteral("ARROBA UNA"), QStringLiteral("@1")},
        {QStringLiteral("desarroba dos"), QStringLiteral("desarroba dos")},
    };
    for (const Caso &c : casos) EXPECT_EQ(TOpenAIClient::ConvertirArrobasHabladas(c.hablado), c.escrito) << c.hablado.toStdString();
}

TEST_F(ServicioIA, ListasDeArchivosSinDuplicados)
{
    auto cliente = Cliente();
    cliente->AddConversationFile(QStringLiteral("file-A"));
    // Ids are compared without regard to case and the first spelling stays; the empty id after it
    // is ignored.
    cliente->AddConversationFile(QStringLiteral("FILE-a"));
    cliente->AddConversationFile(QString());
    EXPECT_EQ(cliente->ConversationFileIds(), QStringList{QStringLiteral("file-A")});
    // Replaces the whole list, where AddConversationFile adds to it.
    cliente->SetConversationFile(QStringLiteral("file-b"));
    EXPECT_EQ(cliente->ConversationFileIds(), QStringList{QStringLiteral("file-b")});
    for (const char *n : {"a.PDF", "b.txt", "c.md", "d.docx", "e.pptx"})
        EXPECT_TRUE(TOpenAIClient::IsSupportedForRetrieval(QString::fromLatin1(n))) << n;
    // Spreadsheets, CSV, the old .doc format and names without an extension are refused, although
    // .docx is accepted above.
    for (const char *n : {"a.xlsx", "b", "c.csv", "d.doc"}) EXPECT_FALSE(TOpenAIClient::IsSupportedForRetrieval(QString::fromLatin1(n))) << n;
}

TEST_F(ServicioIA, InstruccionesYDatosEnBase64)
{
    // The file holds a UTF-8 byte order mark and then "Sé breve"; the mark must not reach the
    // service as part of the instructions.
    const QString instrucciones = Archivo(QStringLiteral("AskAIPrompt.md"), "\xEF\xBB\xBFS\xC3\xA9 breve");
    auto cliente = Cliente();
    cliente->LoadInstructions(instrucciones);
    Responder([](const PeticionHttpRecibida &) { return Json(200, RespuestaTexto("r", "x")); });
    QString conversacion;
    cliente->AskAI(QStringLiteral("Q"), conversacion, QString());
    EXPECT_EQ(CuerpoJSON(Peticiones()[0])[QStringLiteral("instructions")].toString(), QStringLiteral("Sé breve"));
    // A missing instructions file is an error, not an empty set of instructions.
    EXPECT_THROW(cliente->LoadInstructions(dir.filePath(QStringLiteral("falta.md"))), EOpenAIArchivoNoEncontrado);
    // The result begins at "base64,", with no "data:" or MIME type before it. The bytes of "hol"
    // give aG9s, and the "a" left over gives YQ==.
    EXPECT_EQ(TOpenAIClient::FileToDataURI(Archivo(QStringLiteral("b.bin"), "hola")), QStringLiteral("base64,aG9sYQ=="));
    try {
        TOpenAIClient::FileToDataURI(QStringLiteral("/no/existe.bin"));
        FAIL();
    } catch (const EOpenAIArchivoNoEncontrado &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No se encuentra el archivo: /no/existe.bin"));
    }
}

TEST(TiposMIME, PorExtension)
{
    struct Caso { const char *nombre; const char *tipo; };
    // The extension decides in any case of letters. An extension that is not in the table, such as
    // .wav, and a name without one both get the general binary type.
    const Caso casos[] = {
        {"a.XLSX", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"a.xls", "application/vnd.ms-excel"},
        {"a.pdf", "application/pdf"},
        {"a.csv", "text/csv"},
        {"a.txt", "text/plain"},
        {"a.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"a.wav", "application/octet-stream"},
        {"a", "application/octet-stream"},
    };
    for (const Caso &c : casos) EXPECT_EQ(TOpenAIClient::TipoMIME(QString::fromLatin1(c.nombre)), QString::fromLatin1(c.tipo));
}

TEST_F(ServicioIA, SubidaDeArchivo)
{
    const QString archivo = Archivo(QStringLiteral("Cañón.xlsx"), "datos");
    Responder([](const PeticionHttpRecibida &) { return Json(200, "{\"id\":\"file-1\"}"); });
    // The client and the call get different keys, so the header shows which one is used: the key
    // passed to UploadFile.
    auto cliente = Cliente(QStringLiteral("sk-instancia"));
    EXPECT_EQ(cliente->UploadFile(QStringLiteral("sk-otra"), archivo), QStringLiteral("file-1"));
    const auto ps = Peticiones();
    ASSERT_EQ(ps.size(), 1);
    EXPECT_EQ(ps[0].ruta, "/v1/files");
    EXPECT_EQ(ps[0].Cabecera("authorization"), "Bearer sk-otra");
    EXPECT_TRUE(ps[0].cuerpo.contains("name=\"purpose\"\r\n\r\nuser_data\r\n"));
    // The accented name travels as plain UTF-8 bytes; only the quotes in the transcription test
    // are percent-escaped.
    EXPECT_TRUE(ps[0].cuerpo.contains("filename=\"Cañón.xlsx\"\r\nContent-Type: application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    // The purpose field comes before the file's contents in the body.
    EXPECT_LT(ps[0].cuerpo.indexOf("purpose"), ps[0].cuerpo.indexOf("name=\"file\""));

    struct Caso { int estado; QByteArray cuerpo; QString error; };
    // A refused upload, a reply that is not JSON and an object without an id each have their own
    // message. The last shows that status 200 alone is not enough.
    const Caso casos[] = {
        {400, "mal", QStringLiteral("Error al subir archivo: 400 - mal")},
        {200, "no json", QStringLiteral("Respuesta JSON no válida")},
        {200, "{\"x\":1}", QStringLiteral("No se encuentra el miembro JSON \"id\".")},
    };
    for (const Caso &c : casos) {
        Responder([&](const PeticionHttpRecibida &) { return Json(c.estado, c.cuerpo); });
        try {
            cliente->UploadFile(QStringLiteral("sk"), archivo);
            ADD_FAILURE();
        } catch (const EOpenAIClient &e) {
            EXPECT_EQ(e.Message(), c.error);
        }
    }
}
