// The upload cache, the core-store cache, indexing, the warm-up and the context reset.
#include "ServicioIAPrueba.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

// Checks what TOpenAIClient keeps between runs, by answering its requests from the lambdas given
// to Responder and then reading Peticiones and the cache files. Uploads are cached by content and
// extension, core stores by a key over the API key and the files' contents. A question with
// conversation files creates a store, adds the files and polls until they are indexed; the warm-up
// does the same in advance for the core files. ResetAllContext deletes what the service holds and
// empties the caches. LeerArchivo gives an empty array for a file it cannot open, the same as for
// an empty one.
QByteArray LeerArchivo(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(ServicioIA, LaCacheDeSubidasSubeCadaContenidoUnaVezPorExtension)
{
    int subidas = 0;
    // The ids count up with the uploads, so an id tells which upload produced it and a repeated id
    // means the cache answered.
    Responder([&](const PeticionHttpRecibida &) { return Json(200, "{\"id\":\"file-" + QByteArray::number(++subidas) + "\"}"); });
    const QString a = Archivo(QStringLiteral("uno.txt"), "mismo contenido");
    QDir().mkpath(dir.filePath(QStringLiteral("otra")));
    // Folder, name and the case of the extension differ from the first file; only the bytes and
    // the lowercased extension go into the key.
    const QString b = Archivo(QStringLiteral("otra/DOS.TXT"), "mismo contenido");
    const QString c = Archivo(QStringLiteral("tres.md"), "mismo contenido");
    const QString clave = TOpenAIClient::ComputeUploadKey(a);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^sha256\\|\\.txt\\|[0-9a-f]{64}$")).match(clave).hasMatch()) << clave.toStdString();
    EXPECT_EQ(TOpenAIClient::ComputeUploadKey(b), clave);
    // A file without an extension leaves the middle part of the key empty, so the two bars stand
    // together.
    EXPECT_EQ(TOpenAIClient::ComputeUploadKey(Archivo(QStringLiteral("sin"), "x")).left(8), QStringLiteral("sha256||"));
    {
        auto cliente = Cliente();
        EXPECT_EQ(cliente->UploadFileCached(QStringLiteral("sk-prueba"), a), QStringLiteral("file-1"));
        EXPECT_EQ(cliente->UploadFileCached(QStringLiteral("sk-prueba"), b), QStringLiteral("file-1"));
        // The bytes are the same, but .md gives another key, so this is the second upload.
        EXPECT_EQ(cliente->UploadFileCached(QStringLiteral("sk-prueba"), c), QStringLiteral("file-2"));
    }
    // A new instance finds them in the file.
    auto otro = Cliente();
    // The first client is gone by now, so file-1 can only come from the cache file it wrote.
    EXPECT_EQ(otro->UploadFileCached(QStringLiteral("sk-prueba"), b), QStringLiteral("file-1"));
    EXPECT_EQ(subidas, 2);
    const QByteArray cache = LeerArchivo(TOpenAIClient::ArchivoCacheSubidas());
    // The file starts with a UTF-8 byte order mark. In alphabetical order .md would come before
    // .txt, so the .txt entry standing first shows that entries keep the order in which they were
    // added.
    EXPECT_TRUE(cache.startsWith("\xEF\xBB\xBF{\"" + clave.toUtf8() + "\":\"file-1\"")) << cache.constData();
    // A changed file is uploaded again; the old id stays.
    Archivo(QStringLiteral("uno.txt"), "contenido cambiado");
    EXPECT_EQ(otro->UploadFileCached(QStringLiteral("sk-prueba"), a), QStringLiteral("file-3"));
    // Two entries for the first contents, under .txt and .md, and one for the changed contents.
    EXPECT_EQ(otro->UploadCache().size(), 3);
    try {
        // The relative path comes back in the message as an absolute one, resolved against the
        // current directory.
        otro->UploadFileCached(QStringLiteral("sk"), QStringLiteral("falta.txt"));
        FAIL();
    } catch (const EOpenAIArchivoNoEncontrado &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No se encuentra el archivo: ") + QDir::current().absoluteFilePath(QStringLiteral("falta.txt")));
    }
}

TEST_F(ServicioIA, ArchivosDeCacheQueNoSonUnObjetoSeLeenVacios)
{
    // An array, blank text, broken JSON and a bare string: each gives an empty cache, not an
    // error.
    for (const QByteArray &contenido : {QByteArray("[1,2]"), QByteArray("  \r\n"), QByteArray("{roto"), QByteArray("\"texto\"")}) {
        QDir().mkpath(TOpenAIClient::CarpetaCache());
        {
            // The inner block closes the file, so the contents are on disk before the client reads
            // them.
            QFile f(TOpenAIClient::ArchivoCacheSubidas());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(contenido);
        }
        EXPECT_TRUE(Cliente()->UploadCache().isEmpty()) << contenido.constData();
    }
}

TEST_F(ServicioIA, LaClaveDelAlmacenCentralNoDependeDelOrdenNiDelNombre)
{
    const QString a = Archivo(QStringLiteral("Database.txt"), "tablas");
    const QString b = Archivo(QStringLiteral("Forgkeys.txt"), "claves");
    const QString c = Archivo(QStringLiteral("DBFuncs.txt"), "funciones");
    QString almacen, clave1, clave2, clave3, clave4;
    QStringList ids;
    // The call returns false because nothing is cached, but it still fills in the key, which is
    // what the rest of this test compares.
    EXPECT_FALSE(TOpenAIClient::TryGetCoreVectorStore(QStringLiteral("sk1"), {a, b, c}, almacen, ids, clave1));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(clave1).hasMatch());
    TOpenAIClient::TryGetCoreVectorStore(QStringLiteral("sk1"), {c, a, b}, almacen, ids, clave2);
    EXPECT_EQ(clave1, clave2);
    // Same contents as Database.txt under another name: the key must not change.
    const QString renombrado = Archivo(QStringLiteral("OtroNombre.txt"), "tablas");
    TOpenAIClient::TryGetCoreVectorStore(QStringLiteral("sk1"), {renombrado, b, c}, almacen, ids, clave3);
    EXPECT_EQ(clave1, clave3);
    // The API key is part of the hash, so two accounts with the same files do not share a store.
    TOpenAIClient::TryGetCoreVectorStore(QStringLiteral("sk2"), {a, b, c}, almacen, ids, clave4);
    EXPECT_NE(clave1, clave4);
    // Overwrites the file at the path held in c, so the next call gets the same list of paths with
    // other contents.
    Archivo(QStringLiteral("DBFuncs.txt"), "funciones nuevas");
    TOpenAIClient::TryGetCoreVectorStore(QStringLiteral("sk1"), {a, b, c}, almacen, ids, clave4);
    EXPECT_NE(clave1, clave4);
    // The key is made from contents, so a file that cannot be found is an error here and not a
    // plain miss.
    EXPECT_THROW(TOpenAIClient::TryGetCoreVectorStore(QStringLiteral("sk1"), {a, QStringLiteral("falta.txt")}, almacen, ids, clave4),
                 EOpenAIArchivoNoEncontrado);
}

TEST_F(ServicioIA, IndexacionQueNoTerminaAgotaLaEspera)
{
    int consultas = 0;
    Responder([&](const PeticionHttpRecibida &p) {
        if (p.ruta == "/v1/vector_stores") return Json(200, "{\"id\":\"vs_9\"}");
        if (p.ruta == "/v1/vector_stores/vs_9/files") return Json(200, "{}");
        // Creating the store and adding the file are answered above, so only the status polls are
        // counted.
        ++consultas;
        return Json(200, "{\"status\":\"in_progress\"}");
    });
    auto cliente = Cliente();
    cliente->AddConversationFile(QStringLiteral("file-z"));
    QString conversacion;
    try {
        cliente->AskAI(QStringLiteral("Q"), conversacion, QString());
        FAIL();
    } catch (const EOpenAIClient &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tiempo de espera agotado indexando archivo file-z en vector store vs_9."));
    }
    // The client gives up after 120 polls that do not report completion. The store it made stays
    // known, but the file is not listed as indexed.
    EXPECT_EQ(consultas, 120);
    EXPECT_EQ(cliente->VectorStoreId(), QStringLiteral("vs_9"));
    EXPECT_TRUE(cliente->IndexedFileIds().isEmpty());
}

TEST_F(ServicioIA, FallosDeIndexacion)
{
    struct Caso { int estado; QByteArray cuerpo; QString error; };
    // The status is compared without regard to case, as FAILED shows. When the reply has no
    // last_error message, the whole body goes into the error text.
    const Caso casos[] = {
        {200, "{\"status\":\"failed\",\"last_error\":{\"message\":\"formato\"}}",
         QStringLiteral("Falló la indexación del archivo en vector store: formato")},
        {200, "{\"status\":\"FAILED\"}", QStringLiteral("Falló la indexación del archivo en vector store: {\"status\":\"FAILED\"}")},
        {500, "caido", QStringLiteral("Error consultando estado del archivo indexado (500): caido")},
        {200, "nada", QStringLiteral("Respuesta JSON no válida al consultar indexación.")},
    };
    for (const Caso &c : casos) {
        Responder([&](const PeticionHttpRecibida &p) {
            if (p.ruta == "/v1/vector_stores") return Json(200, "{\"id\":\"vs_1\"}");
            if (p.ruta == "/v1/vector_stores/vs_1/files") return Json(200, "{}");
            // What gets this far is the status poll, so each case fails at that step, with the
            // store already created and the file added.
            return Json(c.estado, c.cuerpo);
        });
        auto cliente = Cliente();
        cliente->AddConversationFile(QStringLiteral("file-a"));
        QString conversacion;
        try {
            cliente->AskAI(QStringLiteral("Q"), conversacion, QString());
            ADD_FAILURE();
        } catch (const EOpenAIClient &e) {
            EXPECT_EQ(e.Message(), c.error);
        }
    }
    // These fail one step earlier, at the creation of the store. An empty id is refused even
    // though the reply is valid JSON with status 200.
    const Caso creacion[] = {
        {500, "x", QStringLiteral("Error creando vector store (500): x")},
        {200, "x", QStringLiteral("Respuesta JSON no válida al crear vector store.")},
        {200, "{\"id\":\"\"}", QStringLiteral("No se recibió id del vector store.")},
    };
    for (const Caso &c : creacion) {
        Responder([&](const PeticionHttpRecibida &) { return Json(c.estado, c.cuerpo); });
        auto cliente = Cliente();
        cliente->AddConversationFile(QStringLiteral("file-a"));
        QString conversacion;
        try {
            cliente->AskAI(QStringLiteral("Q"), conversacion, QString());
            ADD_FAILURE();
        } catch (const EOpenAIClient &e) {
            EXPECT_EQ(e.Message(), c.error);
        }
    }
}

TEST_F(ServicioIA, ReinicioBorraTodasLasPaginasYLasCaches)
{
    QStringList borrados;
    Responder([&](const PeticionHttpRecibida &p) {
        if (p.metodo == "GET" && p.ruta.startsWith("/v1/files?")) {
            const QUrlQuery q(QUrl(QString::fromUtf8(p.ruta)).query());
            const QString despues = q.queryItemValue(QStringLiteral("after"));
            // The cursor is the last id of the page before: for file-99, mid(5) drops "file-" and
            // leaves 99, so the next page starts at 100.
            const int desde = despues.isEmpty() ? 0 : despues.mid(5).toInt() + 1;
            // The 250 files make three pages: 0 to 99, 100 to 199 and 200 to 249. Only the last
            // one says has_more is false.
            const int hasta = std::min(desde + 100, 250);
            QByteArray datos;
            for (int i = desde; i < hasta; ++i) datos += (i > desde ? "," : "") + QByteArray("{\"id\":\"file-") + QByteArray::number(i) + "\"}";
            return Json(200, "{\"data\":[" + datos + "],\"has_more\":" + (hasta < 250 ? "true" : "false") + "}");
        }
        // The second entry has no file_id, so the client has to fall back on its id; the deletion
        // of file-7 checked below depends on that.
        if (p.metodo == "GET" && p.ruta == "/v1/vector_stores/vs_1/files?limit=100")
            return Json(200, "{\"data\":[{\"id\":\"vsf-1\",\"file_id\":\"file-0\"},{\"id\":\"file-7\"}]}");
        if (p.metodo == "DELETE") {
            borrados << QString::fromUtf8(p.ruta);
            // A 404 on deletion means the file is already gone, and the reset must carry on past
            // it.
            return Json(p.ruta.endsWith("file-3") ? 404 : 200, "{}");
        }
        return Json(500, "inesperada");
    });
    // Caches with content.
    QDir().mkpath(TOpenAIClient::CarpetaCache());
    {
        QFile f(TOpenAIClient::ArchivoCacheSubidas());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"sha256|.txt|aa\":\"file-1\"}");
        QFile g(TOpenAIClient::ArchivoCacheAlmacenes());
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("{\"k\":{\"vectorStoreId\":\"vs_1\",\"fileIds\":[]}}");
    }
    auto cliente = Cliente();
    // The client now knows vs_1 from the seeding and from the cache file, yet the store is deleted
    // once.
    cliente->SeedCoreVectorStore(QStringLiteral("k"), QStringLiteral("vs_1"), {QStringLiteral("file-0")});
    cliente->ResetAllContext();
    QList<QByteArray> listados;
    for (const auto &p : Peticiones())
        if (p.metodo == "GET" && p.ruta.startsWith("/v1/files")) listados << p.ruta;
    ASSERT_EQ(listados.size(), 3);
    EXPECT_EQ(listados[0], "/v1/files?limit=100");
    EXPECT_EQ(listados[1], "/v1/files?limit=100&after=file-99");
    EXPECT_EQ(listados[2], "/v1/files?limit=100&after=file-199");
    // Two files taken out of the store, 250 uploaded files deleted, and the store itself, which
    // goes last.
    EXPECT_EQ(borrados.size(), 2 + 250 + 1);
    EXPECT_EQ(borrados[0], QStringLiteral("/v1/vector_stores/vs_1/files/file-0"));
    EXPECT_EQ(borrados[1], QStringLiteral("/v1/vector_stores/vs_1/files/file-7"));
    EXPECT_EQ(borrados.last(), QStringLiteral("/v1/vector_stores/vs_1"));
    // The two caches end differently: the upload cache is rewritten as an empty object, the store
    // cache is removed.
    EXPECT_EQ(LeerArchivo(TOpenAIClient::ArchivoCacheSubidas()), QByteArray("\xEF\xBB\xBF{}"));
    EXPECT_FALSE(QFile::exists(TOpenAIClient::ArchivoCacheAlmacenes()));
    EXPECT_TRUE(cliente->VectorStoreId().isEmpty());
    EXPECT_TRUE(cliente->ConversationFileIds().isEmpty());
    EXPECT_TRUE(cliente->UploadCache().isEmpty());
}

TEST_F(ServicioIA, ReinicioQueFallaDejaLasCaches)
{
    struct Caso { int estado; QByteArray cuerpo; QString error; };
    const Caso casos[] = {
        {401, "no", QStringLiteral("Error listando archivos del Storage de OpenAI (401): no")},
        {200, "no", QStringLiteral("Respuesta JSON no válida al listar archivos del Storage de OpenAI.")},
    };
    for (const Caso &c : casos) {
        Responder([&](const PeticionHttpRecibida &) { return Json(c.estado, c.cuerpo); });
        QDir().mkpath(TOpenAIClient::CarpetaCache());
        QFile f(TOpenAIClient::ArchivoCacheSubidas());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"k\":\"file-1\"}");
        f.close();
        try {
            Cliente()->ResetAllContext();
            ADD_FAILURE();
        } catch (const EOpenAIClient &e) {
            EXPECT_EQ(e.Message(), c.error);
        }
        // Byte for byte what was written, without the mark the client puts first when it saves, so
        // the cache was not rewritten.
        EXPECT_EQ(LeerArchivo(TOpenAIClient::ArchivoCacheSubidas()), QByteArray("{\"k\":\"file-1\"}"));
    }
    // Here the listing works and the deletion fails. Unlike a 404, a 500 stops the reset with an
    // error.
    Responder([&](const PeticionHttpRecibida &p) {
        if (p.metodo == "GET") return Json(200, "{\"data\":[{\"id\":\"file-1\"}]}");
        return Json(500, "roto");
    });
    try {
        Cliente()->ResetAllContext();
        FAIL();
    } catch (const EOpenAIClient &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error eliminando archivo subido en OpenAI (500): roto"));
    }
}

TEST_F(ServicioIA, CalentamientoConClaveEnBlancoNoHaceNada)
{
    const QString a = Archivo(QStringLiteral("Database.txt"), "tablas");
    // A blank key and an empty file list each end the warm-up before any request is sent or any
    // cache file is made.
    TOpenAIClient::WarmUpCoreVectorStore(QStringLiteral("  "), QStringLiteral("m"), {a}, Base());
    TOpenAIClient::WarmUpCoreVectorStore(QStringLiteral("sk"), QStringLiteral("m"), {}, Base());
    EXPECT_TRUE(Peticiones().isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(TOpenAIClient::CarpetaCache()).filePath(QStringLiteral("openai_upload_cache.json"))));
    EXPECT_FALSE(QFile::exists(QDir(TOpenAIClient::CarpetaCache()).filePath(QStringLiteral("openai_vectorstore_cache.json"))));
}

TEST_F(ServicioIA, CalentamientoConAlmacenPerdidoCreaOtroReutilizandoLasSubidas)
{
    const QStringList core = {Archivo(QStringLiteral("Database.txt"), "tablas"), Archivo(QStringLiteral("Forgkeys.txt"), "claves"),
                              Archivo(QStringLiteral("DBFuncs.txt"), "funciones")};
    int subidas = 0;
    int almacenes = 0;
    bool existe = true;
    Responder([&](const PeticionHttpRecibida &p) {
        if (p.ruta == "/v1/files") return Json(200, "{\"id\":\"file-" + QByteArray::number(++subidas) + "\"}");
        if (p.ruta == "/v1/vector_stores") return Json(200, "{\"id\":\"vs_" + QByteArray::number(++almacenes) + "\"}");
        // The pattern ends at the store's id, so it matches only the check that the store exists.
        // Status polls go on to /files/ and an id, and fall through to the last line.
        if (p.metodo == "GET" && QRegularExpression(QStringLiteral("^/v1/vector_stores/vs_\\d+$")).match(QString::fromUtf8(p.ruta)).hasMatch())
            return existe ? Json(200, "{}") : Json(404, "{\"error\":\"gone\"}");
        if (p.ruta.endsWith("/files")) return Json(200, "{}");
        return Json(200, "{\"status\":\"completed\"}");
    });
    TOpenAIClient::WarmUpCoreVectorStore(QStringLiteral("sk"), QStringLiteral("m"), core, Base());
    EXPECT_EQ(subidas, 3);
    EXPECT_EQ(almacenes, 1);
    QString almacen, clave;
    QStringList ids;
    ASSERT_TRUE(TOpenAIClient::TryGetCoreVectorStore(QStringLiteral("sk"), core, almacen, ids, clave));
    EXPECT_EQ(almacen, QStringLiteral("vs_1"));
    // The ids stand in the order of the files passed in, even though the key does not depend on
    // that order.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("file-1"), QStringLiteral("file-2"), QStringLiteral("file-3")}));
    EXPECT_TRUE(LeerArchivo(TOpenAIClient::ArchivoCacheAlmacenes())
                    .contains("{\"vectorStoreId\":\"vs_1\",\"fileIds\":[\"file-1\",\"file-2\",\"file-3\"]}"));

    // The store still exists: nothing more happens.
    const qsizetype antes = Peticiones().size();
    TOpenAIClient::WarmUpCoreVectorStore(QStringLiteral("sk"), QStringLiteral("m"), core, Base());
    // The one extra request is the check that the store exists.
    EXPECT_EQ(Peticiones().size(), antes + 1);

    // The store is gone: the entry is replaced, the uploads reused.
    existe = false;
    TOpenAIClient::WarmUpCoreVectorStore(QStringLiteral("sk"), QStringLiteral("m"), core, Base());
    // The new store is filled with the ids from the upload cache, so the upload count stays at 3
    // while the store count goes to 2.
    EXPECT_EQ(subidas, 3);
    EXPECT_EQ(almacenes, 2);
    ASSERT_TRUE(TOpenAIClient::TryGetCoreVectorStore(QStringLiteral("sk"), core, almacen, ids, clave));
    EXPECT_EQ(almacen, QStringLiteral("vs_2"));
    EXPECT_FALSE(LeerArchivo(TOpenAIClient::ArchivoCacheAlmacenes()).contains("vs_1"));

    // A seeded conversation does not index the core files again.
    auto cliente = Cliente(QStringLiteral("sk"));
    // Seeding fills both the conversation's files and the indexed ones, so a question finds
    // nothing left to index.
    cliente->SeedCoreVectorStore(clave, almacen, ids);
    EXPECT_EQ(cliente->IndexedFileIds(), ids);
    EXPECT_EQ(cliente->ConversationFileIds(), ids);
}

TEST_F(ServicioIA, CalentamientoQueFallaNoInformaNiEscribeEntrada)
{
    const QStringList core = {Archivo(QStringLiteral("Database.txt"), "tablas")};
    Responder([](const PeticionHttpRecibida &) { return Json(500, "caido"); });
    // Neither an HTTP error nor a missing file gets out of the warm-up, and no store entry is left
    // for a later one to find.
    EXPECT_NO_THROW(TOpenAIClient::WarmUpCoreVectorStore(QStringLiteral("sk"), QStringLiteral("m"), core, Base()));
    EXPECT_NO_THROW(TOpenAIClient::WarmUpCoreVectorStore(QStringLiteral("sk"), QStringLiteral("m"), {QStringLiteral("falta.txt")}, Base()));
    EXPECT_FALSE(QFile::exists(TOpenAIClient::ArchivoCacheAlmacenes()));
}
