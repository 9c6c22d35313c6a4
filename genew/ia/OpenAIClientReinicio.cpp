// The context reset: every file the API key holds on the service, the instance's store and
// both local caches.
#include "genew/ia/OpenAIClient.h"

#include "genew/ia/LecturaJSON.h"
#include "platform/net/ClienteHTTP.h"
#include "platform/net/EscritorJSON.h"

#include <QFile>
#include <QJsonArray>

// Works from the service inwards: entries of the vector store, files of the account, the store
// itself, and last the local ids and caches. An exception in the file loop skips the clearing at
// the end, so FVectorStoreId is still there for another call.
void TOpenAIClient::ResetAllContext()
{
    if (FBaseURL.isEmpty()) throw EOpenAIClient(kSinDireccionBase);
    // This pass is best effort: a failed send or a status outside 200-299 skips it, while the same
    // outcome in the account listing below throws. It reads a single page of at most 100 entries.
    if (!FVectorStoreId.trimmed().isEmpty()) {
        TLlamada l;
        l.Ruta = QStringLiteral("/v1/vector_stores/%1/files?limit=100").arg(SegmentoRuta(FVectorStoreId));
        TRespuestaHTTP r;
        QString error;
        if (Enviar(l, r, error) && r.Estado >= 200 && r.Estado <= 299) {
            QJsonObject o;
            try {
                o = LeerObjetoJSON(r.Cuerpo);
            } catch (const EOpenAIClient &) {
                // A listing that cannot be read is ignored, as a failed one.
            }
            for (const QJsonValue &v : o.value(QStringLiteral("data")).toArray()) {
                if (!v.isObject()) continue;
                const QJsonObject a = v.toObject();
                // The entry's "file_id" wins when the key is present, and "id" serves otherwise.
                DeleteVectorStoreFile(a.contains(QStringLiteral("file_id")) ? a.value(QStringLiteral("file_id")).toString()
                                                                            : a.value(QStringLiteral("id")).toString());
            }
        }
    }
    QString ruta = QStringLiteral("/v1/files?limit=100");
    for (;;) {
        TLlamada l;
        l.Ruta = ruta;
        TRespuestaHTTP r;
        EnviarOError(l, r);
        if (r.Estado < 200 || r.Estado > 299)
            throw EOpenAIClient(QStringLiteral("Error listando archivos del Storage de OpenAI (%1): %2")
                                    .arg(r.Estado)
                                    .arg(QString::fromUtf8(r.Cuerpo)));
        const QJsonObject o =
            LeerObjetoJSON(r.Cuerpo, QStringLiteral("Respuesta JSON no válida al listar archivos del Storage de OpenAI."));
        QString ultimo;
        for (const QJsonValue &v : o.value(QStringLiteral("data")).toArray()) {
            const QString id = v.toObject().value(QStringLiteral("id")).toString();
            if (id.isEmpty()) continue;
            ultimo = id;
            DeleteUploadedFile(id);
        }
        // The last non-empty id of the page is the cursor: ids "a" and "b" with "has_more" true
        // lead to "after=b". A page without a usable id ends the loop even if "has_more" is true,
        // since the same address would be requested again without end.
        if (!o.value(QStringLiteral("has_more")).toBool() || ultimo.isEmpty()) break;
        ruta = QStringLiteral("/v1/files?limit=100&after=") + SegmentoRuta(ultimo);
    }
    // The store goes before its id is cleared, because this test relies on the id.
    if (!FVectorStoreId.trimmed().isEmpty()) DeleteVectorStore();
    FVectorStoreId.clear();
    FCoreCacheKey.clear();
    FConversationFileIds.clear();
    FDirectInputFileIds.clear();
    FIndexedFileIds.clear();
    FUploadCache.clear();
    SaveUploadCache();
    ClearVectorStoreCacheFile();
}
