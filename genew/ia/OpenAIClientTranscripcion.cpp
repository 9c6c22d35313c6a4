// Transcription of recorded audio, with spoken at-signs written as symbols.
#include "genew/ia/OpenAIClient.h"

#include "genew/ia/FormularioMultiparte.h"
#include "genew/ia/LecturaJSON.h"
#include "platform/net/ClienteHTTP.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The digits of a spoken number after "arroba"; empty for a word that is not one.
QString DigitosHablados(const QString &Grupo)
{
    // Trimming and lower case let "Dos" find the key "dos".
    QString t = Grupo.trimmed().toLower();
    static const QRegularExpression soloDigitos(QStringLiteral("^\\d+$"));
    // This pattern lacks the Unicode option, so it accepts only the digits 0 to 9, which are
    // returned unchanged.
    if (soloDigitos.match(t).hasMatch()) return t;
    t.replace(u'á', u'a').replace(u'é', u'e').replace(u'í', u'i').replace(u'ó', u'o').replace(u'ú', u'u');
    static const QHash<QString, QString> numeros = {
        {QStringLiteral("un"), QStringLiteral("1")},     {QStringLiteral("uno"), QStringLiteral("1")},
        {QStringLiteral("una"), QStringLiteral("1")},    {QStringLiteral("dos"), QStringLiteral("2")},
        {QStringLiteral("tres"), QStringLiteral("3")},   {QStringLiteral("cuatro"), QStringLiteral("4")},
        {QStringLiteral("cinco"), QStringLiteral("5")},  {QStringLiteral("seis"), QStringLiteral("6")},
        {QStringLiteral("siete"), QStringLiteral("7")},  {QStringLiteral("ocho"), QStringLiteral("8")},
        {QStringLiteral("nueve"), QStringLiteral("9")},  {QStringLiteral("diez"), QStringLiteral("10")}};
    return numeros.value(t);
}

} // namespace

// Matches are looked for in the untouched Texto while the replacements build up in a copy: "arroba
// tres" becomes "@3" and "arroba diez" becomes "@10". Text without a match comes back as it was.
QString TOpenAIClient::ConvertirArrobasHabladas(const QString &Texto)
{
    // The closing word boundary limits the number to one digit or one listed word: "arroba 12"
    // does not match, as no boundary lies between "1" and "2". The Unicode option makes accented
    // letters count as word characters.
    static const QRegularExpression arroba(
        QStringLiteral("\\barroba\\s+(\\d|(?:un|uno|una|dos|tres|cuatro|cinco|seis|siete|ocho|nueve|diez))\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString resultado = Texto;
    auto it = arroba.globalMatch(Texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString digitos = DigitosHablados(m.captured(1));
        // With the Unicode option \d also matches digits of other scripts, for which
        // DigitosHablados returns an empty text; skipping them avoids a bare "@".
        if (digitos.isEmpty()) continue;
        resultado.replace(m.captured(0), QStringLiteral("@") + digitos, Qt::CaseInsensitive);
    }
    return resultado;
}

// Failures are told apart by type: a missing file raises EOpenAIArchivoNoEncontrado, before the
// base address is even looked at, and the other checks here raise EOpenAIClient.
QString TOpenAIClient::TranscribeAudio(const QString &FileName, const QString &Model, const QString &Language)
{
    QFile f(FileName);
    if (!f.exists())
        throw EOpenAIArchivoNoEncontrado(QStringLiteral("No se encuentra el archivo de audio: %1").arg(FileName));
    if (FBaseURL.isEmpty()) throw EOpenAIClient(kSinDireccionBase);
    if (!f.open(QIODevice::ReadOnly))
        throw EOpenAIClient(QStringLiteral("No se puede abrir el archivo %1: %2").arg(FileName, f.errorString()));
    TFormularioMultiparte formulario;
    formulario.AgregarCampo(QStringLiteral("model"), Model);
    // A blank language sends no field at all. The field name depends on the model: names starting
    // with "gpt-transcribe", in either letter case, take "languages[]" and the rest take
    // "language".
    if (!Language.trimmed().isEmpty()) {
        if (Model.startsWith(QLatin1String("gpt-transcribe"), Qt::CaseInsensitive))
            formulario.AgregarCampo(QStringLiteral("languages[]"), Language);
        else
            formulario.AgregarCampo(QStringLiteral("language"), Language);
    }
    // The audio is read whole into memory, and the form carries the file name without its folder.
    formulario.AgregarArchivo(QStringLiteral("file"), QFileInfo(FileName).fileName(), TipoMIME(FileName), f.readAll());
    TLlamada l;
    l.Metodo = "POST";
    l.Ruta = QStringLiteral("/v1/audio/transcriptions");
    // Body and content type must come from the same form, because a multipart content type names
    // the boundary that separates the parts of the body.
    l.Cuerpo = formulario.Cuerpo();
    l.TipoContenido = formulario.TipoContenido();
    TRespuestaHTTP respuesta;
    EnviarOError(l, respuesta);
    if (respuesta.Estado < 200 || respuesta.Estado > 299)
        throw EOpenAIClient(QStringLiteral("Error transcribiendo audio (%1): %2")
                                .arg(respuesta.Estado)
                                .arg(QString::fromUtf8(respuesta.Cuerpo)));
    const QJsonObject cuerpo =
        LeerObjetoJSON(respuesta.Cuerpo, QStringLiteral("Respuesta JSON no válida en la transcripción de audio."));
    // A reply without "text" yields an empty string, not an error.
    return ConvertirArrobasHabladas(cuerpo.value(QStringLiteral("text")).toString().trimmed());
}
