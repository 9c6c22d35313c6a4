#pragma once
// TOpenAIClient: the client of the OpenAI-compatible AI service. One instance carries one
// conversation: the key, the language model, the instructions, the files the conversation
// searches through a vector store on the service and those attached to every question. It asks
// questions, transcribes audio, uploads files once per content (a local upload cache keyed by
// the content's digest) and keeps the core vector store of the context files, remembered per
// API key and contents in a local cache. Every failure is raised as EOpenAIClient with a
// Spanish text; nothing is shown to the user. The API key is only ever sent in the
// "Authorization" header, never written to a log or an error text.
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class QJsonObject;
struct TRespuestaHTTP;
class TValorJSON;

class EOpenAIClient : public std::runtime_error
{
public:
    explicit EOpenAIClient(const QString &Mensaje) : std::runtime_error(Mensaje.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// A file that does not exist.
class EOpenAIArchivoNoEncontrado : public EOpenAIClient
{
public:
    using EOpenAIClient::EOpenAIClient;
};

class TOpenAIClient
{
public:
    // ABaseURL: the root of the service's REST API ("https://host"); empty, every call to the
    // service raises kSinDireccionBase and sends nothing.
    TOpenAIClient(const QString &AApiKey, const QString &ALangModel, const QString &ABaseURL = QString());
    virtual ~TOpenAIClient();
    TOpenAIClient(const TOpenAIClient &) = delete;
    TOpenAIClient &operator=(const TOpenAIClient &) = delete;

    static const QString kSinDireccionBase;

    void LoadInstructions(const QString &FileName);
    void ClearConversationFiles();
    void AddConversationFile(const QString &FileId);
    void AddDirectInputFile(const QString &FileId);
    void SetConversationFile(const QString &FileId);
    static bool IsSupportedForRetrieval(const QString &FileName);
    static QString FileToDataURI(const QString &FileName);
    // The MIME type of a file name by its extension.
    static QString TipoMIME(const QString &FileName);

    QString AskAI(const QString &Question, QString &ConversationId, const QString &Options);
    QString TranscribeAudio(const QString &FileName, const QString &Model, const QString &Language);
    QString UploadFile(const QString &APIKey, const QString &FileName);
    QString UploadFileCached(const QString &APIKey, const QString &FileName);
    void ResetAllContext();
    void SeedCoreVectorStore(const QString &ACacheKey, const QString &AVectorStoreId, const QStringList &AFileIds);
    static bool TryGetCoreVectorStore(const QString &AApiKey, const QStringList &ACoreFiles, QString &AVectorStoreId,
                                      QStringList &AFileIds, QString &ACacheKey);
    static void WarmUpCoreVectorStore(const QString &AApiKey, const QString &ALangModel, const QStringList &ACoreFiles,
                                      const QString &ABaseURL = QString());
    static void ClearVectorStoreCacheFile();

    // The text of a responses body: the "output_text" parts joined by CR LF.
    static QString TextoRespuesta(const QJsonObject &Cuerpo);
    // A question's reply read whole: its id, its text (TextoRespuesta) and its token counts
    // (a count outside 0 … 2^31 reads 0, with a warning in the log). Raises EOpenAIClient for a
    // body that is not an object with an "id" and an "output".
    struct TRespuestaPregunta
    {
        QString Id, Texto;
        qint64 TokensEntrada = 0, TokensSalida = 0;
    };
    static TRespuestaPregunta LeerRespuestaPregunta(const QByteArray &Cuerpo);
    // Spoken at-signs ("arroba dos") written as symbols ("@2").
    static QString ConvertirArrobasHabladas(const QString &Texto);
    // The statement of a "```sql … ```" block; empty without one.
    static QString ExtraerBloqueSQL(const QString &Respuesta);

    qint64 LastInputTokens() const { return FLastInputTokens; }
    qint64 LastOutputTokens() const { return FLastOutputTokens; }
    QString VectorStoreId() const { return FVectorStoreId; }
    QStringList ConversationFileIds() const { return FConversationFileIds; }
    QStringList DirectInputFileIds() const { return FDirectInputFileIds; }
    QStringList IndexedFileIds() const { return FIndexedFileIds; }
    QStringList UploadCache() const { return FUploadCache; }
    QString CoreCacheKey() const { return FCoreCacheKey; }

    // The cache folder (".dorvantix" in the user's data folder); a test sets its own.
    static QString CarpetaCache();
    static void EstablecerCarpetaCache(const QString &Carpeta);
    static QString ArchivoCacheSubidas();
    static QString ArchivoCacheAlmacenes();
    // The pause between two queries of an indexing status, 500 ms; tests set 0.
    static int PausaIndexacionMs;
    static constexpr int kMaximoConsultasIndexacion = 120;
    // Replies are read up to this size.
    static constexpr qint64 kTamanoMaximoRespuesta = 50LL * 1024 * 1024;

    static QString ComputeUploadKey(const QString &FileName);
    static QString ComputeCoreCacheKey(const QString &AApiKey, const QStringList &UploadKeys);

private:
    struct TLlamada
    {
        QByteArray Metodo = "GET";
        QString Ruta;
        QByteArray Cuerpo;
        QByteArray TipoContenido; // empty: no Content-Type header
        int SegundosConexion = 30;
        int SegundosTotal = 180;
        QString Clave;            // empty: FApiKey
    };
    // Sends the call; false with an error text when no answer came (the status is then 0).
    bool Enviar(const TLlamada &Llamada, TRespuestaHTTP &Respuesta, QString &Error) const;
    // Sends the call; raises the error text when no answer came.
    void EnviarOError(const TLlamada &Llamada, TRespuestaHTTP &Respuesta) const;
    static TLlamada LlamadaJSON(const QByteArray &Metodo, const QString &Ruta, const TValorJSON &Cuerpo);
    static QString SegmentoRuta(const QString &Id);

    void LoadUploadCache();
    void SaveUploadCache() const;
    static bool ReadCoreStoreEntry(const QString &Key, QString &VectorStoreId, QStringList &FileIds);
    static void WriteCoreStoreEntry(const QString &Key, const QString &VectorStoreId, const QStringList &FileIds);
    static void RemoveCoreStoreEntry(const QString &Key);
    QString CreateVectorStore();
    bool VectorStoreExists(const QString &AApiKey, const QString &VectorStoreId) const;
    void DeleteVectorStore();
    void DeleteVectorStoreFile(const QString &FileId);
    void DeleteUploadedFile(const QString &FileId);
    void AddFileToVectorStore(const QString &VectorStoreId, const QString &FileId);
    void WaitForFileIndexed(const QString &VectorStoreId, const QString &FileId);
    void EnsureConversationIndexed();
    // One question: false when the call failed (the status and body are returned).
    bool IntentarPregunta(const QString &Texto, const QString &ConversationId, TRespuestaHTTP &Respuesta);
    // A token count of the usage: a whole number from 0 to kMaximoTokens; anything else reads
    // 0, with a warning in the log.
    static constexpr double kMaximoTokens = 2147483648.0;
    static qint64 CuentaTokens(const QJsonObject &Uso, const QString &Nombre);

    QString FApiKey;
    QString FLangModel;
    QString FBaseURL;
    QString FInstructions;
    QStringList FConversationFileIds;
    QStringList FDirectInputFileIds;
    QString FVectorStoreId;
    QStringList FIndexedFileIds;
    QStringList FUploadCache;
    QString FCoreCacheKey;
    qint64 FLastInputTokens = 0;
    qint64 FLastOutputTokens = 0;
};
