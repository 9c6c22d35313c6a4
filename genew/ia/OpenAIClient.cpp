// The client's requests and questions: the instance's lists, the request conventions shared by
// every call, and AskAI with its preambles, its stale-store retry and its SQL extraction.
#include "genew/ia/OpenAIClient.h"

#include "genew/ia/LecturaJSON.h"
#include "genew/ia/ResumenesIA.h"
#include "platform/net/ClienteHTTP.h"
#include "platform/net/EscritorJSON.h"

#include <QFile>
#include <QFileInfo>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cmath>

// Turns a question and the instance's lists into a service request, and the reply into plain text,
// SQL or an exception. AskAI first has the conversation's files indexed, then IntentarPregunta
// composes and posts the body through LlamadaJSON and EnviarOError, and LeerRespuestaPregunta
// reads the accepted reply. Enviar puts the base address, the key and the limits on a call, and
// the vector-store and upload code of the class goes through it too. The file lists,
// FVectorStoreId and FIndexedFileIds are shared by these steps without a lock, so an instance
// serves one caller at a time.
const QString TOpenAIClient::kSinDireccionBase = QStringLiteral("No se ha configurado la dirección del servicio de IA.");

namespace {

// The list holds the text, compared without regard to case.
bool ContieneSinMayusculas(const QStringList &Lista, const QString &Texto)
{
    return Lista.contains(Texto, Qt::CaseInsensitive);
}

// Blank ids are dropped silently and the first spelling wins: with "file-A" in the list, "FILE-a"
// is not added. Arrival order is kept, and it is the order in which files are indexed and
// attached.
void AgregarSinDuplicar(QStringList &Lista, const QString &Id)
{
    if (Id.trimmed().isEmpty() || ContieneSinMayusculas(Lista, Id)) return;
    Lista.append(Id);
}

const QString kPreambuloSQLCompleto = QStringLiteral(
    "En base al archivo script adjunto, genera una consulta Transact-SQL de acuerdo a las siguientes intrucciones: "
    "- No debe utilizar la cláusula WITHIN - No debe incluir comentarios La consulta SQL debe responder a la "
    "siguiente pregunta: ");
const QString kPreambuloSQLLectura = QStringLiteral(
    "En base al archivo script adjunto, genera una consulta Transact-SQL de acuerdo a las siguientes intrucciones: "
    "- Debe ser de solo lectura - Si no es de solo lectura debe devolver el texto \"Error: en este contexto no es "
    "posible generar sentencias Transact-SQL de inserción, modificación o eliminación.\" - No debe utilizar la "
    "cláusula WITHIN - No debe incluir comentarios La consulta SQL debe responder a la siguiente pregunta: ");
const QString kPreambuloGeneral = QStringLiteral(
    "Responde a la siguiente cuestión en base al contexto disponible, pero teniendo en cuenta el contexto de la "
    "conversación completa. Si incluyes diagramas, devuélvelos como bloque Markdown en formato ```mermaid ... ```: ");

bool EsBlancoOControl(QChar c) { return c.unicode() <= 32; }

// Cuts code units 0 to 32 from both ends. Unlike QString::trimmed(), this removes control
// characters such as NUL and leaves a no-break space (U+00A0) alone. Text made up of nothing else
// ends with i == j and gives an empty string.
QString RecortarBlancosYControles(const QString &t)
{
    qsizetype i = 0, j = t.size();
    while (i < j && EsBlancoOControl(t[i])) ++i;
    while (j > i && EsBlancoOControl(t[j - 1])) --j;
    return t.mid(i, j - i);
}

} // namespace

// The address is trimmed once here, so the later isEmpty() checks also catch one made of blanks.
// Loading the upload cache from disk lets even a short-lived instance reuse ids saved by earlier
// ones.
TOpenAIClient::TOpenAIClient(const QString &AApiKey, const QString &ALangModel, const QString &ABaseURL)
    : FApiKey(AApiKey), FLangModel(ALangModel), FBaseURL(ABaseURL.trimmed())
{
    LoadUploadCache();
}

TOpenAIClient::~TOpenAIClient() = default;

// FInstructions is assigned last, so a load that raises leaves the earlier instructions in force.
void TOpenAIClient::LoadInstructions(const QString &FileName)
{
    QFile f(FileName);
    if (!f.exists())
        throw EOpenAIArchivoNoEncontrado(QStringLiteral("No se encuentra el archivo: %1").arg(FileName));
    if (!f.open(QIODevice::ReadOnly))
        throw EOpenAIClient(QStringLiteral("No se puede abrir el archivo %1: %2").arg(FileName, f.errorString()));
    QByteArray datos = f.readAll();
    if (datos.startsWith("\xEF\xBB\xBF")) datos.remove(0, 3);
    FInstructions = QString::fromUtf8(datos);
}

// Empties the lists and leaves FVectorStoreId as it is. While a store id is held, files added
// afterwards are indexed into that same store.
void TOpenAIClient::ClearConversationFiles()
{
    FConversationFileIds.clear();
    FDirectInputFileIds.clear();
    FIndexedFileIds.clear();
}

void TOpenAIClient::AddConversationFile(const QString &FileId) { AgregarSinDuplicar(FConversationFileIds, FileId); }

void TOpenAIClient::AddDirectInputFile(const QString &FileId) { AgregarSinDuplicar(FDirectInputFileIds, FileId); }

void TOpenAIClient::SetConversationFile(const QString &FileId)
{
    ClearConversationFiles();
    AddConversationFile(FileId);
}

bool TOpenAIClient::IsSupportedForRetrieval(const QString &FileName)
{
    // suffix() is what follows the last dot: "acta.v2.PDF" counts as pdf, and a name without a dot
    // is refused.
    const QString ext = QFileInfo(FileName).suffix().toLower();
    return QStringList{QStringLiteral("pdf"), QStringLiteral("txt"), QStringLiteral("md"), QStringLiteral("docx"),
                       QStringLiteral("pptx")}
        .contains(ext);
}

// The result starts at "base64,": it carries neither the "data:" scheme nor a MIME type. The whole
// file is held in memory while it is encoded.
QString TOpenAIClient::FileToDataURI(const QString &FileName)
{
    QFile f(FileName);
    if (!f.exists()) throw EOpenAIArchivoNoEncontrado(QStringLiteral("No se encuentra el archivo: %1").arg(FileName));
    if (!f.open(QIODevice::ReadOnly))
        throw EOpenAIClient(QStringLiteral("No se puede abrir el archivo %1: %2").arg(FileName, f.errorString()));
    return QStringLiteral("base64,") + QString::fromLatin1(CodificarBase64(f.readAll()));
}

// Decides by the name alone, without opening the file; an unknown or absent extension gives the
// generic binary type.
QString TOpenAIClient::TipoMIME(const QString &FileName)
{
    const QString ext = QFileInfo(FileName).suffix().toLower();
    if (ext == QLatin1String("xlsx")) return QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    if (ext == QLatin1String("xls")) return QStringLiteral("application/vnd.ms-excel");
    if (ext == QLatin1String("pdf")) return QStringLiteral("application/pdf");
    if (ext == QLatin1String("csv")) return QStringLiteral("text/csv");
    if (ext == QLatin1String("txt")) return QStringLiteral("text/plain");
    if (ext == QLatin1String("docx"))
        return QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    return QStringLiteral("application/octet-stream");
}

// Encoding keeps an id within one path segment: "a/b" becomes "a%2Fb", so it cannot change the
// route it is inserted in.
QString TOpenAIClient::SegmentoRuta(const QString &Id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(Id));
}

// True means that an HTTP answer came, whatever its status, so callers must check Estado
// themselves. A missing base address raises instead of returning false; a caller that wants a
// plain false, as VectorStoreExists does, has to catch it.
bool TOpenAIClient::Enviar(const TLlamada &Llamada, TRespuestaHTTP &Respuesta, QString &Error) const
{
    if (FBaseURL.isEmpty()) throw EOpenAIClient(kSinDireccionBase);
    QString base = FBaseURL;
    while (base.endsWith(u'/')) base.chop(1);
    TPeticionHTTP p;
    p.Direccion = base + Llamada.Ruta;
    p.Metodo = Llamada.Metodo;
    p.Cuerpo = Llamada.Cuerpo;
    p.SegundosConexion = Llamada.SegundosConexion;
    p.SegundosTotal = Llamada.SegundosTotal;
    p.TamanoMaximoRespuesta = kTamanoMaximoRespuesta;
    // The test is for null, not for empty: a null Clave takes the instance's key, while an empty
    // one is sent as it stands. Callers that receive a key as a parameter turn null into "" so
    // that FApiKey does not take its place.
    const QString clave = Llamada.Clave.isNull() ? FApiKey : Llamada.Clave;
    p.Cabeceras.append({"Authorization", "Bearer " + clave.toUtf8()});
    if (!Llamada.TipoContenido.isEmpty()) p.Cabeceras.append({"Content-Type", Llamada.TipoContenido});
    if (!EnviarPeticionHTTP(p, Respuesta, Error)) {
        // The client's own texts never carry the key; a line break in it is the only way it
        // could reach one, through the header check.
        Error.replace(clave, QStringLiteral("***"));
        return false;
    }
    return true;
}

void TOpenAIClient::EnviarOError(const TLlamada &Llamada, TRespuestaHTTP &Respuesta) const
{
    QString error;
    if (!Enviar(Llamada, Respuesta, error)) throw EOpenAIClient(error);
}

// Clave stays null and the time limits keep their defaults, so a JSON call goes out with the
// instance's key and up to 180 seconds in total.
TOpenAIClient::TLlamada TOpenAIClient::LlamadaJSON(const QByteArray &Metodo, const QString &Ruta, const TValorJSON &Cuerpo)
{
    TLlamada l;
    l.Metodo = Metodo;
    l.Ruta = Ruta;
    l.Cuerpo = Cuerpo.Escribir();
    l.TipoContenido = "application/json";
    return l;
}

QString TOpenAIClient::TextoRespuesta(const QJsonObject &Cuerpo)
{
    if (!Cuerpo.value(QStringLiteral("output")).isArray())
        throw EOpenAIClient(QStringLiteral("La respuesta no contiene el campo \"output\"."));
    QString texto;
    for (const QJsonValue &salida : Cuerpo.value(QStringLiteral("output")).toArray()) {
        const QJsonValue contenido = salida.toObject().value(QStringLiteral("content"));
        // Output items without a content array are passed over, since a reply can list tool steps
        // beside the message.
        if (!salida.isObject() || !contenido.isArray()) continue;
        for (const QJsonValue &parte : contenido.toArray()) {
            if (!parte.isObject()) continue;
            const QJsonObject o = parte.toObject();
            if (o.value(QStringLiteral("type")).toString().compare(QLatin1String("output_text"), Qt::CaseInsensitive) != 0)
                continue;
            // The separator waits until there is text, so parts "", "a" and "b" give "a", CR LF,
            // "b" with no leading break.
            if (!texto.isEmpty()) texto += QStringLiteral("\r\n");
            texto += o.value(QStringLiteral("text")).toString();
        }
    }
    // An output without text is no error. In an SQL question this sentence holds no code block, so
    // AskAI ends up returning an empty string.
    if (texto.isEmpty()) return QStringLiteral("OpenAI no ha devuelto una respuesta de texto.");
    return texto;
}

TOpenAIClient::TRespuestaPregunta TOpenAIClient::LeerRespuestaPregunta(const QByteArray &Cuerpo)
{
    const QJsonObject cuerpo = LeerObjetoJSON(Cuerpo);
    TRespuestaPregunta r;
    r.Id = MiembroTextoRequerido(cuerpo, QStringLiteral("id"));
    r.Texto = TextoRespuesta(cuerpo);
    // The usage is optional, unlike the id and the output: without it both counts stay 0 and the
    // answer is still accepted.
    if (cuerpo.value(QStringLiteral("usage")).isObject()) {
        const QJsonObject uso = cuerpo.value(QStringLiteral("usage")).toObject();
        r.TokensEntrada = CuentaTokens(uso, QStringLiteral("input_tokens"));
        r.TokensSalida = CuentaTokens(uso, QStringLiteral("output_tokens"));
    }
    return r;
}

qint64 TOpenAIClient::CuentaTokens(const QJsonObject &Uso, const QString &Nombre)
{
    const QJsonValue valor = Uso.value(Nombre);
    // An absent or null count is taken as 0 without a warning; the log line is kept for values
    // that are present but unreadable.
    if (valor.isUndefined() || valor.isNull()) return 0;
    // Invariant: a JSON number, no text; anything else reads -1 and is refused below.
    const double cuenta = valor.toDouble(-1);
    // 1200 passes; 12.5, -3 and the text "1200" do not. Checking the range before the cast
    // matters, because converting a double that does not fit in qint64 is undefined.
    if (valor.isDouble() && cuenta >= 0 && cuenta <= kMaximoTokens && cuenta == std::floor(cuenta)) return qint64(cuenta);
    // The value is wrapped in an array because a QJsonDocument needs an array or object at its
    // root; 12.5 is logged as [12.5].
    qWarning().noquote() << QStringLiteral("OpenAI ha devuelto en \"%1\" un número de tokens que no se lee: %2; se toma 0.")
                                .arg(Nombre, QString::fromUtf8(QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact)));
    return 0;
}

// Takes the first block, and the opening mark is matched with regard to case. A fence around
// "SELECT 1" on its own line gives "SELECT 1" without the line breaks. With no closing fence the
// result is empty, so a statement cut short is not returned.
QString TOpenAIClient::ExtraerBloqueSQL(const QString &Respuesta)
{
    const QString apertura = QStringLiteral("```sql");
    const qsizetype inicio = Respuesta.indexOf(apertura);
    if (inicio < 0) return {};
    const qsizetype desde = inicio + apertura.size();
    const qsizetype fin = Respuesta.indexOf(QStringLiteral("```"), desde);
    if (fin < 0) return {};
    return RecortarBlancosYControles(Respuesta.mid(desde, fin - desde));
}

bool TOpenAIClient::IntentarPregunta(const QString &Texto, const QString &ConversationId, TRespuestaHTTP &Respuesta)
{
    TValorJSON peticion = TValorJSON::Objeto();
    peticion.Agregar(QStringLiteral("model"), FLangModel);
    // Sent with each question, follow-ups included: the Responses API does not carry instructions
    // over from the previous response.
    peticion.Agregar(QStringLiteral("instructions"), FInstructions);
    if (!ConversationId.isEmpty()) peticion.Agregar(QStringLiteral("previous_response_id"), ConversationId);
    // Without a store there is no search tool in the request, and the model answers from the text
    // and the attached files.
    if (!FVectorStoreId.isEmpty()) {
        TValorJSON herramienta = TValorJSON::Objeto();
        herramienta.Agregar(QStringLiteral("type"), "file_search");
        herramienta.Agregar(QStringLiteral("vector_store_ids"), TValorJSON::Lista(QStringList{FVectorStoreId}));
        peticion.Agregar(QStringLiteral("tools"), TValorJSON::Lista().Agregar(herramienta));
    }
    TValorJSON contenido = TValorJSON::Lista();
    TValorJSON texto = TValorJSON::Objeto();
    texto.Agregar(QStringLiteral("type"), "input_text");
    texto.Agregar(QStringLiteral("text"), Texto);
    contenido.Agregar(texto);
    for (const QString &id : FDirectInputFileIds) {
        TValorJSON archivo = TValorJSON::Objeto();
        archivo.Agregar(QStringLiteral("type"), "input_file");
        archivo.Agregar(QStringLiteral("file_id"), id);
        contenido.Agregar(archivo);
    }
    TValorJSON mensaje = TValorJSON::Objeto();
    mensaje.Agregar(QStringLiteral("role"), "user");
    mensaje.Agregar(QStringLiteral("content"), contenido);
    peticion.Agregar(QStringLiteral("input"), TValorJSON::Lista().Agregar(mensaje));
    // No answer at all raises here, so a false result means that the service replied with a status
    // outside 200 to 299 and Respuesta holds its body.
    EnviarOError(LlamadaJSON("POST", QStringLiteral("/v1/responses"), peticion), Respuesta);
    return Respuesta.Estado >= 200 && Respuesta.Estado <= 299;
}

QString TOpenAIClient::AskAI(const QString &Question, QString &ConversationId, const QString &Options)
{
    // Cleared first, so a question that fails does not leave the previous question's counts
    // behind.
    FLastInputTokens = 0;
    FLastOutputTokens = 0;
    if (FBaseURL.isEmpty()) throw EOpenAIClient(kSinDireccionBase);
    EnsureConversationIndexed();
    // Options is searched as text. "GetTransactSQL(FullAccess)" also contains "GetTransactSQL", so
    // sql is true for both, and the full-access test below must come before the plain one.
    const bool sql = Options.contains(QLatin1String("GetTransactSQL"));
    const QString &preambulo = Options.contains(QLatin1String("GetTransactSQL(FullAccess)")) ? kPreambuloSQLCompleto
        : sql                                                                              ? kPreambuloSQLLectura
                                                                                           : kPreambuloGeneral;
    TRespuestaHTTP respuesta;
    for (int intento = 1;; ++intento) {
        if (IntentarPregunta(preambulo + Question, ConversationId, respuesta)) break;
        const QString cuerpo = QString::fromUtf8(respuesta.Cuerpo);
        // A lost store is recognised by the words in the error body, whatever the status.
        // Requiring the first attempt limits the loop to two questions: a second failure always
        // raises.
        const bool almacenPerdido = intento == 1 && !FVectorStoreId.isEmpty()
            && (cuerpo.contains(QLatin1String("vector_store")) || cuerpo.contains(QLatin1String("Vector store")));
        if (!almacenPerdido)
            throw EOpenAIClient(QStringLiteral("Error HTTP %1: %2").arg(respuesta.Estado).arg(cuerpo));
        // The cache entry goes first, while FCoreCacheKey still names it. FIndexedFileIds must be
        // emptied before indexing again, or the new store would be created and its files skipped
        // as already done. With no conversation files, the retry goes out without a store.
        if (!FCoreCacheKey.isEmpty()) RemoveCoreStoreEntry(FCoreCacheKey);
        FCoreCacheKey.clear();
        FVectorStoreId.clear();
        FIndexedFileIds.clear();
        EnsureConversationIndexed();
    }
    const TRespuestaPregunta leida = LeerRespuestaPregunta(respuesta.Cuerpo);
    // The conversation moves on only with an answer that was accepted.
    ConversationId = leida.Id;
    FLastInputTokens = leida.TokensEntrada;
    FLastOutputTokens = leida.TokensSalida;
    QString resultado = leida.Texto;
    // A refusal starting with "Error:", the form the read-only preamble asks for, passes through
    // whole. Any other SQL answer is reduced to its block, and one without a block becomes empty.
    if (sql && !resultado.startsWith(QLatin1String("Error:"))) resultado = ExtraerBloqueSQL(resultado);
    return resultado;
}
