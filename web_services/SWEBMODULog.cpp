// TMDServiciosWeb: the log of the carrier exchanges, one file per message in the folder
// "LogTransportistas", with the secrets of each message masked.
#include "web_services/SWEBMODU.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "platform/rtl/DateTime.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Names that tell a secret: passwords, keys, tokens, secrets and checksums, in any case.
const QString kNombreSecreto =
    QStringLiteral(R"((?:pass|pwd|contrase|clave|key|token|secret|checksum|firma|signature))");

// The folder of the logs: beside the program, else in the data folder when the program's
// folder cannot be written. Empty when neither can be made.
QString CarpetaLogs()
{
    // mkpath also succeeds when the folder already exists, so its success does not prove that
    // files can be created there. The separate isWritable test is what sends the log on to the
    // data folder.
    for (const QString &base : {CarpetaPrograma, CarpetaDatos}) {
        if (base.isEmpty()) continue;
        const QString carpeta = QDir(base).filePath(QStringLiteral("LogTransportistas"));
        if (QDir().mkpath(carpeta) && QFileInfo(carpeta).isWritable()) return carpeta;
    }
    return QString();
}

// Writes one message to its own file, taking names and hidden values from the module's log state.
// Does nothing unless ActivarLog has switched the log on.
void GuardarLog(const TMDServiciosWeb &Modulo, const QString &Tipo, const QString &Texto)
{
    if (!Modulo.LogActivo) return;
    const QString carpeta = CarpetaLogs();
    const TDateTime ahora = Now();
    // The time down to the millisecond keeps successive messages of one operation in separate
    // files; with an equal name, Truncate would overwrite the earlier one. A text that starts with
    // "{" is taken as JSON, any other as XML.
    const QString nombre = Modulo.LogProveedor + Tipo + Modulo.LogOperacion + u'_' + FormatearAnio(ahora) + FormatearMes(ahora)
        + FormatearDia(ahora) + QDateTime::currentDateTime().toString(QStringLiteral("HHmmsszzz"))
        + (Texto.startsWith(u'{') ? QStringLiteral(".json") : QStringLiteral(".xml"));
    // The names are the program's own words and the note's number: nothing of the message.
    const QString ruta = QDir(carpeta.isEmpty() ? CarpetaPrograma : carpeta).filePath(nombre);
    QString texto = Texto;
    for (const QString &valor : Modulo.LogValoresOcultos) {
        // An empty search text matches between all characters and would fill the message with
        // asterisks.
        if (valor.isEmpty()) continue;
        QString escapado = valor;
        // The "&" must be replaced first, or the "&" of a new "&lt;" would be escaped again. This
        // form leaves quotes alone, while toHtmlEscaped also escapes them, so the value is masked
        // in both escaped forms and as it stands.
        escapado.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
        texto.replace(valor.toHtmlEscaped(), QStringLiteral("***")).replace(escapado, QStringLiteral("***")).replace(valor, QStringLiteral("***"));
    }
    // Values are masked first, then members whose names tell a secret. "\r\n" comes first in the
    // pattern so that it counts as one break, not two.
    QStringList lineas = TMDServiciosWeb::OcultarSecretos(texto).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    QByteArray datos("\xEF\xBB\xBF");
    for (const QString &linea : lineas) datos += linea.toUtf8() + "\r\n";
    QFile archivo(ruta);
    // A short write counts as a failure too. The exception reaches whoever is logging, so a log
    // that cannot be written interrupts the exchange.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || archivo.write(datos) != datos.size())
        throw EFCreateError(QStringLiteral("No se puede crear el archivo ") + ruta);
}

} // namespace

void TMDServiciosWeb::ActivarLog(const QString &CfgServicioWeb, const QString &Proveedor, const QString &Operacion)
{
    // Starts from a cleared state, so a configuration without the exact text "SI" leaves the log
    // off. This also empties LogValoresOcultos: values to hide must be added after this call.
    DesactivarLog();
    if (ValorConfiguracion(CfgServicioWeb, QStringLiteral("LogActivado")) != QLatin1String("SI")) return;
    LogProveedor = Proveedor;
    LogOperacion = Operacion;
    LogActivo = true;
}

void TMDServiciosWeb::DesactivarLog()
{
    LogProveedor.clear();
    LogOperacion.clear();
    LogValoresOcultos.clear();
    LogActivo = false;
}

void TMDServiciosWeb::GuardarLogEnvio(const QString &Texto)
{
    GuardarLog(*this, QStringLiteral("_Envio_"), Texto);
}

void TMDServiciosWeb::GuardarLogRespuesta(const QString &Texto)
{
    GuardarLog(*this, QStringLiteral("_Respuesta_"), Texto);
}

QString TMDServiciosWeb::OcultarSecretos(const QString &Texto)
{
    // Matches a member whose name contains a secret word, with a text, number or bare word as
    // value. "CheckSum": "ab12" becomes "CheckSum": "***", and a number also turns into that
    // quoted text, so the JSON stays valid.
    static const QRegularExpression miembroJSON(
        QStringLiteral(R"(("[^"\\]*%1[^"\\]*"\s*:\s*)(?:"(?:[^"\\]|\\.)*"|[-+\w.]+))").arg(kNombreSecreto),
        QRegularExpression::CaseInsensitiveOption);
    // The back reference \1 requires the closing tag to repeat the opening name, prefix included.
    // Only elements holding plain text match, since the content may not contain "<".
    static const QRegularExpression elementoXML(
        QStringLiteral(R"(<((?:[\w.-]+:)?[\w.-]*%1[\w.-]*)(\s[^<>]*)?>[^<]*</\1\s*>)").arg(kNombreSecreto),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression atributoXML(
        QStringLiteral(R"((\s(?:[\w.-]+:)?[\w.-]*%1[\w.-]*\s*=\s*)(?:"[^"]*"|'[^']*'))").arg(kNombreSecreto),
        QRegularExpression::CaseInsensitiveOption);
    QString resultado = Texto;
    resultado.replace(miembroJSON, QStringLiteral("\\1\"***\""));
    resultado.replace(elementoXML, QStringLiteral("<\\1\\2>***</\\1>"));
    resultado.replace(atributoXML, QStringLiteral("\\1\"***\""));
    return resultado;
}

QString TMDServiciosWeb::OcultarElementos(const QString &Texto, const QStringList &Nombres)
{
    QString resultado = Texto;
    for (const QString &nombre : Nombres) {
        // Unlike OcultarSecretos, the name must match whole and in the same case, with an optional
        // prefix: "Nif" masks <a:Nif> but not <NifOtro>. It is escaped so that its characters are
        // not read as pattern signs.
        const QRegularExpression elemento(QStringLiteral(R"(<((?:[\w.-]+:)?%1)(\s[^<>]*)?>[^<]*</\1\s*>)")
                                              .arg(QRegularExpression::escape(nombre)));
        resultado.replace(elemento, QStringLiteral("<\\1\\2>***</\\1>"));
    }
    return resultado;
}
