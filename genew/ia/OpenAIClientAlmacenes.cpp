// Vector stores on the service: creation, existence, deletion, adding a file and waiting for
// its indexing, the conversation's indexing and the warm-up of the core store.
#include "genew/ia/OpenAIClient.h"

#include "genew/ia/LecturaJSON.h"
#include "platform/net/ClienteHTTP.h"
#include "platform/net/EscritorJSON.h"

#include <QThread>

namespace {

// Creates vector stores, adds files to them and waits for the service to report the files indexed,
// so that a question can search them. EnsureConversationIndexed serves a conversation: it creates
// a store when none is held and passes the pending files one by one to AddFileToVectorStore, which
// ends in WaitForFileIndexed. WarmUpCoreVectorStore runs the same path on a temporary client and
// records the store in the local cache. The calls block their caller, polling included. Failures
// raise, except in the existence check and the warm-up, which absorb them.
bool EsExito(const TRespuestaHTTP &r) { return r.Estado >= 200 && r.Estado <= 299; }

QString CuerpoTexto(const TRespuestaHTTP &r) { return QString::fromUtf8(r.Cuerpo); }

} // namespace

QString TOpenAIClient::CreateVectorStore()
{
    TValorJSON cuerpo = TValorJSON::Objeto();
    cuerpo.Agregar(QStringLiteral("name"), "Dorvantix conversation store");
    TRespuestaHTTP r;
    EnviarOError(LlamadaJSON("POST", QStringLiteral("/v1/vector_stores"), cuerpo), r);
    if (!EsExito(r))
        throw EOpenAIClient(QStringLiteral("Error creando vector store (%1): %2").arg(r.Estado).arg(CuerpoTexto(r)));
    const QString id =
        LeerObjetoJSON(r.Cuerpo, QStringLiteral("Respuesta JSON no válida al crear vector store.")).value(QStringLiteral("id")).toString();
    // A missing id and one that is not text both read as empty, so this test covers the two.
    if (id.isEmpty()) throw EOpenAIClient(QStringLiteral("No se recibió id del vector store."));
    return id;
}

bool TOpenAIClient::VectorStoreExists(const QString &AApiKey, const QString &VectorStoreId) const
{
    // Anything but a 2xx answer counts as absent, including a timeout or a missing base address.
    // The warm-up reacts to false by building the store again.
    try {
        TLlamada l;
        l.Ruta = QStringLiteral("/v1/vector_stores/") + SegmentoRuta(VectorStoreId);
        l.SegundosConexion = 15;
        l.SegundosTotal = 30;
        l.Clave = AApiKey.isNull() ? QStringLiteral("") : AApiKey;
        TRespuestaHTTP r;
        QString error;
        return Enviar(l, r, error) && EsExito(r);
    } catch (...) {
        return false;
    }
}

void TOpenAIClient::DeleteVectorStore()
{
    if (FVectorStoreId.isEmpty()) return;
    TLlamada l;
    l.Metodo = "DELETE";
    l.Ruta = QStringLiteral("/v1/vector_stores/") + SegmentoRuta(FVectorStoreId);
    TRespuestaHTTP r;
    EnviarOError(l, r);
    // A 404 means the store is already gone, which is the state wanted. The id is forgotten only
    // past this point, so a deletion that raised can be tried again.
    if (!EsExito(r) && r.Estado != 404)
        throw EOpenAIClient(QStringLiteral("Error eliminando vector store (%1): %2").arg(r.Estado).arg(CuerpoTexto(r)));
    FVectorStoreId.clear();
}

// Detaches the file from the store; the uploaded file itself is the business of
// DeleteUploadedFile. FIndexedFileIds is not changed here.
void TOpenAIClient::DeleteVectorStoreFile(const QString &FileId)
{
    if (FileId.trimmed().isEmpty() || FVectorStoreId.trimmed().isEmpty()) return;
    TLlamada l;
    l.Metodo = "DELETE";
    l.Ruta = QStringLiteral("/v1/vector_stores/%1/files/%2").arg(SegmentoRuta(FVectorStoreId), SegmentoRuta(FileId));
    TRespuestaHTTP r;
    EnviarOError(l, r);
    if (!EsExito(r) && r.Estado != 404)
        throw EOpenAIClient(
            QStringLiteral("Error eliminando archivo del vector store (%1): %2").arg(r.Estado).arg(CuerpoTexto(r)));
}

void TOpenAIClient::DeleteUploadedFile(const QString &FileId)
{
    if (FileId.trimmed().isEmpty()) return;
    TLlamada l;
    l.Metodo = "DELETE";
    l.Ruta = QStringLiteral("/v1/files/") + SegmentoRuta(FileId);
    TRespuestaHTTP r;
    EnviarOError(l, r);
    if (!EsExito(r) && r.Estado != 404)
        throw EOpenAIClient(
            QStringLiteral("Error eliminando archivo subido en OpenAI (%1): %2").arg(r.Estado).arg(CuerpoTexto(r)));
}

void TOpenAIClient::AddFileToVectorStore(const QString &VectorStoreId, const QString &FileId)
{
    TValorJSON cuerpo = TValorJSON::Objeto();
    cuerpo.Agregar(QStringLiteral("file_id"), FileId);
    TRespuestaHTTP r;
    EnviarOError(LlamadaJSON("POST", QStringLiteral("/v1/vector_stores/%1/files").arg(SegmentoRuta(VectorStoreId)), cuerpo), r);
    if (!EsExito(r))
        throw EOpenAIClient(
            QStringLiteral("Error indexando archivo en vector store (%1): %2").arg(r.Estado).arg(CuerpoTexto(r)));
    // The service indexes in the background after accepting the file. Waiting here means that a
    // normal return leaves the file ready to be searched.
    WaitForFileIndexed(VectorStoreId, FileId);
}

void TOpenAIClient::WaitForFileIndexed(const QString &VectorStoreId, const QString &FileId)
{
    for (int consulta = 1;; ++consulta) {
        TLlamada l;
        l.Ruta = QStringLiteral("/v1/vector_stores/%1/files/%2").arg(SegmentoRuta(VectorStoreId), SegmentoRuta(FileId));
        l.TipoContenido = "application/json";
        TRespuestaHTTP r;
        EnviarOError(l, r);
        if (!EsExito(r))
            throw EOpenAIClient(
                QStringLiteral("Error consultando estado del archivo indexado (%1): %2").arg(r.Estado).arg(CuerpoTexto(r)));
        const QJsonObject o = LeerObjetoJSON(r.Cuerpo, QStringLiteral("Respuesta JSON no válida al consultar indexación."));
        const QString estado = o.value(QStringLiteral("status")).toString();
        // A status other than "completed" or "failed", even an empty one, leads to another query
        // until the limit is reached.
        if (estado.compare(QLatin1String("completed"), Qt::CaseInsensitive) == 0) return;
        if (estado.compare(QLatin1String("failed"), Qt::CaseInsensitive) == 0) {
            QString mensaje = o.value(QStringLiteral("last_error")).toObject().value(QStringLiteral("message")).toString();
            if (mensaje.isEmpty()) mensaje = CuerpoTexto(r);
            throw EOpenAIClient(QStringLiteral("Falló la indexación del archivo en vector store: %1").arg(mensaje));
        }
        // Tested before the pause, so 120 queries have 119 pauses between them: at 500 ms, about
        // 60 seconds plus the time of the requests.
        if (consulta >= kMaximoConsultasIndexacion)
            throw EOpenAIClient(QStringLiteral("Tiempo de espera agotado indexando archivo %1 en vector store %2.")
                                    .arg(FileId, VectorStoreId));
        if (PausaIndexacionMs > 0) QThread::msleep(ulong(PausaIndexacionMs));
    }
}

void TOpenAIClient::EnsureConversationIndexed()
{
    // With no conversation files, no store is created.
    if (FConversationFileIds.isEmpty()) return;
    if (FVectorStoreId.isEmpty()) FVectorStoreId = CreateVectorStore();
    for (const QString &id : FConversationFileIds) {
        if (FIndexedFileIds.contains(id, Qt::CaseInsensitive)) continue;
        AddFileToVectorStore(FVectorStoreId, id);
        // An id is recorded only once its indexing has completed. If the third of three files
        // raises, the first two stay recorded and the next call resumes at the third, in the same
        // store.
        FIndexedFileIds << id;
    }
}

void TOpenAIClient::WarmUpCoreVectorStore(const QString &AApiKey, const QString &ALangModel, const QStringList &ACoreFiles,
                                          const QString &ABaseURL)
{
    if (AApiKey.trimmed().isEmpty() || ACoreFiles.isEmpty()) return;
    try {
        QString almacen, clave;
        QStringList ids;
        // The lookup fills clave even when it finds nothing, and the write at the end relies on
        // that.
        if (TryGetCoreVectorStore(AApiKey, ACoreFiles, almacen, ids, clave)) {
            TOpenAIClient comprobacion(AApiKey, ALangModel, ABaseURL);
            if (comprobacion.VectorStoreExists(AApiKey, almacen)) return;
            // Removed before the rebuild, so a rebuild that fails does not leave the unreachable
            // store in the cache.
            RemoveCoreStoreEntry(clave);
        }
        TOpenAIClient cliente(AApiKey, ALangModel, ABaseURL);
        QStringList idsCore;
        for (const QString &archivo : ACoreFiles) {
            const QString id = cliente.UploadFileCached(AApiKey, archivo);
            idsCore << id;
            cliente.AddConversationFile(id);
        }
        cliente.EnsureConversationIndexed();
        // Reached once all the files are indexed, so a store filled halfway is not recorded. The
        // temporary client's destructor leaves the store on the service.
        if (!cliente.FVectorStoreId.isEmpty()) WriteCoreStoreEntry(clave, cliente.FVectorStoreId, idsCore);
    } catch (...) {
        // The warm-up reports nothing: a chat conversation indexes its files itself.
    }
}
