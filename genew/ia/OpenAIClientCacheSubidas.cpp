// Uploads and the local caches: the upload cache (content key → file id), the core-store cache
// (core cache key → store and file ids) and the cache folder they live in.
#include "genew/ia/OpenAIClient.h"

#include "genew/ia/FormularioMultiparte.h"
#include "genew/ia/LecturaJSON.h"
#include "genew/ia/ResumenesIA.h"
#include "platform/net/ClienteHTTP.h"
#include "platform/net/EscritorJSON.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMutex>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Uploads files and keeps two JSON caches on disk, so that content already uploaded and a core
// store already built can be reused. UploadFileCached derives a key from the content, looks for it
// in FUploadCache and, on a miss, calls UploadFile and rewrites the cache file.
// TryGetCoreVectorStore joins the upload keys and the API key into a core key and looks up its
// store, which SeedCoreVectorStore can hand to a conversation. The mutex covers the folder's name;
// the cache files are read and written outside it.
QMutex mutexCarpetaCacheIA;
QString carpetaCacheIA;

// Asking for a path also creates the folder, so that a later write finds it. Do not call this with
// mutexCarpetaCacheIA held: CarpetaCache locks it, and a QMutex is not recursive.
QString ArchivoEnCarpetaCache(const QString &Nombre)
{
    const QString carpeta = TOpenAIClient::CarpetaCache();
    QDir().mkpath(carpeta);
    return QDir(carpeta).filePath(Nombre);
}

} // namespace

int TOpenAIClient::PausaIndexacionMs = 500;

QString TOpenAIClient::CarpetaCache()
{
    QMutexLocker l(&mutexCarpetaCacheIA);
    if (!carpetaCacheIA.isEmpty()) return carpetaCacheIA;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral(".dorvantix"));
}

// An empty text restores the default folder. Instances already built keep the upload cache they
// loaded and save it to the new folder.
void TOpenAIClient::EstablecerCarpetaCache(const QString &Carpeta)
{
    QMutexLocker l(&mutexCarpetaCacheIA);
    carpetaCacheIA = Carpeta;
}

QString TOpenAIClient::ArchivoCacheSubidas() { return ArchivoEnCarpetaCache(QStringLiteral("openai_upload_cache.json")); }

QString TOpenAIClient::ArchivoCacheAlmacenes()
{
    return ArchivoEnCarpetaCache(QStringLiteral("openai_vectorstore_cache.json"));
}

// The key has the form "sha256|.pdf|digest". Name and folder do not count, so a renamed copy
// reuses the upload; the extension does, so the same bytes as .txt and as .md have two keys.
QString TOpenAIClient::ComputeUploadKey(const QString &FileName)
{
    const QFileInfo info(FileName);
    const QString ruta = info.absoluteFilePath();
    QFile f(ruta);
    // A folder exists but is not a file, so it is reported as not found as well.
    if (!info.exists() || !info.isFile())
        throw EOpenAIArchivoNoEncontrado(QStringLiteral("No se encuentra el archivo: %1").arg(ruta));
    if (!f.open(QIODevice::ReadOnly))
        throw EOpenAIClient(QStringLiteral("No se puede abrir el archivo %1: %2").arg(ruta, f.errorString()));
    const QString sufijo = info.suffix();
    const QString extension = sufijo.isEmpty() ? QString() : QStringLiteral(".") + sufijo.toLower();
    return QStringLiteral("sha256|") + extension + QStringLiteral("|") + ResumenSHA256Hex(f.readAll());
}

QString TOpenAIClient::ComputeCoreCacheKey(const QString &AApiKey, const QStringList &UploadKeys)
{
    QStringList claves = UploadKeys;
    // Sorting makes the key independent of the order in which the files are given: A, B and B, A
    // share one store.
    std::sort(claves.begin(), claves.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The API key takes part, so changing it leads to another entry. Only the digest of the joined
    // text is returned, which keeps the key itself out of the cache file.
    QString texto = AApiKey;
    for (const QString &c : claves) texto += QStringLiteral("|") + c;
    return ResumenSHA256Hex(texto.toUtf8());
}

void TOpenAIClient::LoadUploadCache()
{
    FUploadCache.clear();
    const QJsonObject o = LeerObjetoArchivoJSON(ArchivoCacheSubidas());
    for (auto it = o.begin(); it != o.end(); ++it)
        FUploadCache << it.key() + QStringLiteral("=") + it.value().toVariant().toString();
}

void TOpenAIClient::SaveUploadCache() const
{
    TValorJSON o = TValorJSON::Objeto();
    for (const QString &linea : FUploadCache) {
        const qsizetype igual = linea.indexOf(u'=');
        // Lines without "=" (-1) or with nothing before it (0) have no key to store under and are
        // left out.
        if (igual <= 0) continue;
        o.Agregar(linea.left(igual), linea.mid(igual + 1));
    }
    EscribirObjetoArchivoJSON(ArchivoCacheSubidas(), o);
}

QString TOpenAIClient::UploadFile(const QString &APIKey, const QString &FileName)
{
    QFile f(FileName);
    // The file is checked before the address, so with both missing the error is about the file.
    if (!f.exists()) throw EOpenAIArchivoNoEncontrado(QStringLiteral("No se encuentra el archivo: %1").arg(FileName));
    if (FBaseURL.isEmpty()) throw EOpenAIClient(kSinDireccionBase);
    if (!f.open(QIODevice::ReadOnly))
        throw EOpenAIClient(QStringLiteral("No se puede abrir el archivo %1: %2").arg(FileName, f.errorString()));
    TFormularioMultiparte formulario;
    formulario.AgregarCampo(QStringLiteral("purpose"), QStringLiteral("user_data"));
    formulario.AgregarArchivo(QStringLiteral("file"), QFileInfo(FileName).fileName(), TipoMIME(FileName), f.readAll());
    TLlamada l;
    l.Metodo = "POST";
    l.Ruta = QStringLiteral("/v1/files");
    l.Cuerpo = formulario.Cuerpo();
    l.TipoContenido = formulario.TipoContenido();
    l.Clave = APIKey.isNull() ? QStringLiteral("") : APIKey;
    TRespuestaHTTP respuesta;
    EnviarOError(l, respuesta);
    if (respuesta.Estado < 200 || respuesta.Estado > 299)
        throw EOpenAIClient(
            QStringLiteral("Error al subir archivo: %1 - %2").arg(respuesta.Estado).arg(QString::fromUtf8(respuesta.Cuerpo)));
    return MiembroTextoRequerido(LeerObjetoJSON(respuesta.Cuerpo, QStringLiteral("Respuesta JSON no válida")),
                                 QStringLiteral("id"));
}

QString TOpenAIClient::UploadFileCached(const QString &APIKey, const QString &FileName)
{
    const QString clave = ComputeUploadKey(FileName);
    for (const QString &linea : FUploadCache)
        if (linea.startsWith(clave + QStringLiteral("="), Qt::CaseInsensitive)) {
            const QString id = linea.mid(clave.size() + 1);
            // An entry with an empty id counts as a miss and the file is uploaded again.
            if (!id.isEmpty()) return id;
        }
    const QString id = UploadFile(APIKey, FileName);
    // Reached only after a successful upload, so a failure leaves the cache as it was. Earlier
    // lines for the key, such as one with an empty id, go first, so the key appears once.
    FUploadCache.erase(std::remove_if(FUploadCache.begin(), FUploadCache.end(),
                                      [&](const QString &l) { return l.startsWith(clave + QStringLiteral("="), Qt::CaseInsensitive); }),
                       FUploadCache.end());
    FUploadCache << clave + QStringLiteral("=") + id;
    // Saved after each upload: if a later file of a series fails, those already sent are not sent
    // again.
    SaveUploadCache();
    return id;
}

namespace {

// Rebuilds the entries with vectorStoreId ahead of fileIds; QJsonObject sorts its members, which
// would put fileIds first. Entries keep just these two members, while values that are not objects
// are copied unchanged.
TValorJSON ObjetoOrdenadoAlmacenes(const QJsonObject &o)
{
    TValorJSON resultado = TValorJSON::Objeto();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonObject e = it.value().toObject();
        TValorJSON entrada = TValorJSON::Objeto();
        entrada.Agregar(QStringLiteral("vectorStoreId"), e.value(QStringLiteral("vectorStoreId")).toString());
        TValorJSON ids = TValorJSON::Lista();
        for (const QJsonValue &v : e.value(QStringLiteral("fileIds")).toArray()) ids.Agregar(v.toString());
        entrada.Agregar(QStringLiteral("fileIds"), ids);
        resultado.Agregar(it.key(), it.value().isObject() ? entrada : ValorOrdenado(it.value()));
    }
    return resultado;
}

} // namespace

bool TOpenAIClient::ReadCoreStoreEntry(const QString &Key, QString &VectorStoreId, QStringList &FileIds)
{
    VectorStoreId.clear();
    FileIds.clear();
    const QJsonObject o = LeerObjetoArchivoJSON(ArchivoCacheAlmacenes());
    const QJsonObject e = o.value(Key).toObject();
    const QString id = e.value(QStringLiteral("vectorStoreId")).toString();
    // An absent key, a value that is not an object and an entry without a store id all end here as
    // a miss, with both outputs empty.
    if (id.isEmpty()) return false;
    VectorStoreId = id;
    for (const QJsonValue &v : e.value(QStringLiteral("fileIds")).toArray()) FileIds << v.toString();
    return true;
}

void TOpenAIClient::WriteCoreStoreEntry(const QString &Key, const QString &VectorStoreId, const QStringList &FileIds)
{
    // The file is read again at the moment of writing, so entries for other keys are carried over.
    QJsonObject o = LeerObjetoArchivoJSON(ArchivoCacheAlmacenes());
    // Dropped before the copy is made, so that Key appears once, with its new value at the end.
    o.remove(Key);
    TValorJSON resultado = ObjetoOrdenadoAlmacenes(o);
    TValorJSON entrada = TValorJSON::Objeto();
    entrada.Agregar(QStringLiteral("vectorStoreId"), VectorStoreId);
    entrada.Agregar(QStringLiteral("fileIds"), TValorJSON::Lista(FileIds));
    resultado.Agregar(Key, entrada);
    EscribirObjetoArchivoJSON(ArchivoCacheAlmacenes(), resultado);
}

void TOpenAIClient::RemoveCoreStoreEntry(const QString &Key)
{
    const QString archivo = ArchivoCacheAlmacenes();
    if (!QFile::exists(archivo)) return;
    QJsonObject o = LeerObjetoArchivoJSON(archivo);
    // A key that is not there leaves the file unwritten. A file that does not hold an object reads
    // as empty and stops here too.
    if (!o.contains(Key)) return;
    o.remove(Key);
    EscribirObjetoArchivoJSON(archivo, ObjetoOrdenadoAlmacenes(o));
}

// Removes the local record and calls nothing on the service, so the stores themselves stay there.
void TOpenAIClient::ClearVectorStoreCacheFile()
{
    const QString archivo = ArchivoCacheAlmacenes();
    if (QFile::exists(archivo)) QFile::remove(archivo);
}

bool TOpenAIClient::TryGetCoreVectorStore(const QString &AApiKey, const QStringList &ACoreFiles, QString &AVectorStoreId,
                                          QStringList &AFileIds, QString &ACacheKey)
{
    AVectorStoreId.clear();
    AFileIds.clear();
    ACacheKey.clear();
    QStringList claves;
    // Reads and digests each file, without any request to the service. A missing file raises
    // before ACacheKey is set.
    for (const QString &archivo : ACoreFiles) claves << ComputeUploadKey(archivo);
    ACacheKey = ComputeCoreCacheKey(AApiKey, claves);
    return ReadCoreStoreEntry(ACacheKey, AVectorStoreId, AFileIds);
}

void TOpenAIClient::SeedCoreVectorStore(const QString &ACacheKey, const QString &AVectorStoreId, const QStringList &AFileIds)
{
    // Keeping the key lets AskAI remove the right cache entry if the service turns out to have
    // lost this store.
    FCoreCacheKey = ACacheKey;
    FVectorStoreId = AVectorStoreId;
    for (const QString &id : AFileIds) {
        AddConversationFile(id);
        // Marking the ids as indexed is what saves the work: EnsureConversationIndexed finds the
        // store set and skips these files. The ids are added to those already listed, not put in
        // their place.
        if (!FIndexedFileIds.contains(id, Qt::CaseInsensitive)) FIndexedFileIds << id;
    }
}
