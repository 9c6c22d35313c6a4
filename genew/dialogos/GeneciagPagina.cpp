// The AI chat's pages: the conversation's Markdown turned into the chat page through the HTML
// template (the form's own markup set aside before the Markdown is rendered with raw HTML off
// and put back after it, the question escaped), the map addresses geocoded, the page files
// served from the page folder under the local host name, and the messages the pages send.
#include "genew/dialogos/Geneciag.h"

#include "genew/nucleo/Geneinic.h"
#include "platform/net/ClienteHTTP.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WebBrowser.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <stdexcept>

namespace {

// Scales the pages with the menu font, taking 10 points as 1.0: a 12-point font gives 1.2. A font
// sized in pixels reports -1 points and falls back to 1.0.
double FactorZoom()
{
    const double puntos = QApplication::font("QMenu").pointSizeF();
    return puntos > 0 ? puntos / 10.0 : 1.0;
}

} // namespace

// The text is kept even when no browser is ready. EdgeBrowserCreateWebViewCompleted later calls
// RenderChat, which reads FMarkdown, so nothing set early is lost.
void TfGENECIAG::SetMarkdown(const QString &AMarkdown)
{
    FMarkdown = AMarkdown;
    if (FWebViewReady || (EdgeBrowser && EdgeBrowser->WebViewCreated())) {
        // The flag is taken again from the browser itself, which corrects it in both directions: a
        // view created but not yet noted, or one noted that no longer exists.
        FWebViewReady = EdgeBrowser && EdgeBrowser->WebViewCreated();
        if (FWebViewReady) RenderChat();
    }
}

void TfGENECIAG::RenderChat()
{
    if (!FWebViewReady) return;
    const QString pagina = BuildChatHtml(FMarkdown);
    // When the local host cannot be mapped or the file cannot be written, the same page is handed
    // to the browser as a string instead.
    if (!ShowHtmlThroughHost(pagina, QStringLiteral("chat.html"), FSecureHostReady, FWebViewReady, EdgeBrowser))
        EdgeBrowser->NavigateToString(pagina);
    // The forms that ask for a statement return only the statement: leaving them any other way
    // than by an answer hands back nothing, never the page.
    if (!Params.contains(QLatin1String("Origen:GetTransactSQL"))) Answer = pagina;
}

// The order is fixed: set aside, render, expand the markers, restore, wrap in the template. A
// question stays outside during the middle steps, so asterisks or a [[MAP|1|2|x]] typed in it
// remain plain text on the page.
QString TfGENECIAG::BuildChatHtml(const QString &Markdown)
{
    // The form's own markup (question headings, data-set identifiers) would be dropped with
    // raw HTML off: it waits outside under marks of letters and digits that Markdown leaves
    // alone, and comes back after the rendering, the question escaped.
    static const QRegularExpression pregunta(
        QStringLiteral("<div class=\"ai-question\" data-question-id=\"(question-\\d+)\">([^\\r\\n]*)</div>"));
    static const QRegularExpression dataset(QStringLiteral("<b>Id dataset: (@\\d+)</b>"));
    // The random number keeps conversation text from matching a mark by chance. The N is no
    // hexadecimal digit, so it separates the key from the index, and the closing X keeps mark 1
    // from matching the start of mark 10.
    const QString clave = QStringLiteral("KRMMARCA") + QString::number(QRandomGenerator::global()->generate(), 16)
        + QStringLiteral("N");
    QStringList apartados;
    QString texto = Markdown;
    // Replaces the matches in texto by marks and stores their HTML at the index written in the
    // mark. Both calls share apartados, so the numbering runs on: with two questions (0 and 1) the
    // first data set gets 2.
    auto apartar = [&](const QRegularExpression &patron, const std::function<QString(const QRegularExpressionMatch &)> &html) {
        QString salida;
        qsizetype desde = 0;
        auto it = patron.globalMatch(texto);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            salida += texto.mid(desde, m.capturedStart() - desde);
            // The mark uses the list's size before the append below, which is the index the new
            // entry will take; swapping the two lines would shift the marks by one.
            salida += clave + QString::number(apartados.size()) + u'X';
            apartados << html(m);
            desde = m.capturedEnd();
        }
        salida += texto.mid(desde);
        texto = salida;
    };
    // Only the question's text is escaped; the pattern has already limited the identifier to
    // "question-" and digits. The "### " before the div stays in the text, so the restored div
    // ends up inside an h3, where the page script's headingOf looks for it.
    apartar(pregunta, [](const QRegularExpressionMatch &m) {
        return QStringLiteral("<div class=\"ai-question\" data-question-id=\"") + m.captured(1) + QStringLiteral("\">")
            + HtmlEscape(m.captured(2)) + QStringLiteral("</div>");
    });
    apartar(dataset, [](const QRegularExpressionMatch &m) {
        return QStringLiteral("<b>Id dataset: ") + m.captured(1) + QStringLiteral("</b>");
    });
    QString html = MarkdownAHtml(texto);
    // These run after the Markdown because the HTML they write would be escaped with raw HTML off.
    // ExpandMapAddresses comes before ExpandMaps, since it produces the [[MAP|...]] markers that
    // ExpandMaps turns into frames.
    html = ExpandSqlToggles(html);
    html = ExpandMapAddresses(html);
    html = ExpandMaps(html);
    for (qsizetype i = apartados.size() - 1; i >= 0; --i)
        html.replace(clave + QString::number(i) + u'X', apartados[i]);
    return ApplyHtmlTemplate(html, true);
}

QString TfGENECIAG::ApplyHtmlTemplate(const QString &Body, bool WithWarning) const
{
    QString t = FHTMLTemplate;
    t.replace(QLatin1String("{{WARNING_HTML}}"),
              WithWarning ? QStringLiteral("<div class=\"ai-warning\">Las respuestas generadas por la inteligencia "
                                           "artificial generativa pueden contener errores, omisiones o información "
                                           "inexacta. Se recomienda revisar y verificar la información antes de "
                                           "utilizarla para la toma de decisiones.</div>")
                          : QString());
    t.replace(QLatin1String("{{BODY_HTML}}"), Body);
    t.replace(QLatin1String("{{MAIN_FONT}}"), QApplication::font().family());
    // Done after the body is in place, so second-level headings of the answers are lowered along
    // with those of the template. Only tags without attributes match.
    t.replace(QLatin1String("<h2>"), QLatin1String("<h3>"));
    t.replace(QLatin1String("</h2>"), QLatin1String("</h3>"));
    return t;
}

// Throws when the file cannot be opened, leaving the previous template in force.
void TfGENECIAG::LoadHtmlTemplate(const QString &FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("No se puede abrir el archivo \"%1\".").arg(FileName).toStdString());
    QByteArray contenido = f.readAll();
    // The byte order mark goes before decoding, so the template starts with its first real
    // character.
    if (contenido.startsWith("\xEF\xBB\xBF")) contenido.remove(0, 3);
    FHTMLTemplate = QString::fromUtf8(contenido);
}

// HostReady belongs to the caller, one flag for each browser. Once true, later calls return at
// once; after a failure it stays false, so the next call tries again. An existing folder counts as
// success for mkpath.
bool TfGENECIAG::EnsureVirtualHost(TWebBrowser *Browser, bool WebViewReady, bool &HostReady)
{
    if (HostReady || !WebViewReady || !Browser) return HostReady;
    if (!QDir().mkpath(FSecureHostFolder)) return false;
    if (!Browser->SetVirtualHostNameToFolderMapping(FSecureHostName, FSecureHostFolder)) return false;
    HostReady = true;
    return true;
}

// On false the browser has not been navigated, and the caller is free to show the page another
// way.
bool TfGENECIAG::ShowHtmlThroughHost(const QString &Html, const QString &FileName, bool &HostReady, bool WebViewReady,
                                     TWebBrowser *Browser)
{
    if (!EnsureVirtualHost(Browser, WebViewReady, HostReady)) return false;
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // write leaves the earlier page whole. The results of the two writes need no check of their
    // own: commit fails if either did.
    QSaveFile f(QDir(FSecureHostFolder).filePath(FileName));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write("\xEF\xBB\xBF");
    f.write(Html.toUtf8());
    if (!f.commit()) return false;
    // The file name is the same at every rendering; the changing "v" value makes the address new,
    // so the browser does not show a cached copy.
    Browser->Navigate(TWebBrowser::EsquemaLocal() + QStringLiteral("://") + FSecureHostName + u'/' + FileName
                      + QStringLiteral("?v=") + QString::number(QDateTime::currentMSecsSinceEpoch()));
    return true;
}

// Turns an address marker into a coordinate marker: "[[MAPADDRESS|Calle Mayor 1]]" becomes
// "[[MAP|40.4|-3.7|Calle Mayor 1]]" if the service answers 40.4 and -3.7. A marker whose address
// is not found disappears, together with the paragraph tags matched around it.
QString TfGENECIAG::ExpandMapAddresses(const QString &Html)
{
    static const QRegularExpression patron(QStringLiteral("(?:<p>)?\\[\\[MAPADDRESS\\|([^\\]]+)\\]\\](?:</p>)?"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString resultado = Html;
    QStringList hechos;
    auto it = patron.globalMatch(Html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The replacement below covers every occurrence of the same marker, so a repeated one
        // needs no second lookup.
        if (hechos.contains(m.captured(0))) continue;
        hechos << m.captured(0);
        const QString direccion = m.captured(1).trimmed();
        QString lat, lon;
        resultado.replace(m.captured(0), TryGeocodeAddress(direccion, lat, lon)
                                             ? QStringLiteral("[[MAP|") + lat + u'|' + lon + u'|' + direccion
                                                   + QStringLiteral("]]")
                                             : QString());
    }
    return resultado;
}

QString TfGENECIAG::ExpandMaps(const QString &Html) const
{
    return ExpandMaps(Html, URLMapas);
}

// Looks in FGeocodedLocations first, then asks the service. Only successes are stored, so an
// address that failed is asked for again at the next rendering. Both outputs are cleared on entry
// and filled only when the result is true.
bool TfGENECIAG::TryGeocodeAddress(const QString &Address, QString &Latitude, QString &Longitude)
{
    Latitude.clear();
    Longitude.clear();
    const QString direccion = Address.trimmed();
    if (direccion.isEmpty()) return false;
    if (FGeocodedLocations.contains(direccion)) {
        const QString valor = FGeocodedLocations.value(direccion);
        // Entries are stored as "lat|lon": "40.4|-3.7" splits at the bar into "40.4" and "-3.7".
        Latitude = valor.section(u'|', 0, 0);
        Longitude = valor.section(u'|', 1);
        return true;
    }
    // Without a geocoding service nothing is asked.
    QString base = URLGeocodificacion.trimmed();
    if (base.isEmpty()) return false;
    // Avoids a double slash before "search" when the configured address ends in one.
    if (base.endsWith(u'/')) base.chop(1);
    try {
        TPeticionHTTP p;
        p.Direccion = base + QStringLiteral("/search?format=jsonv2&limit=1&q=")
            + QString::fromLatin1(QUrl::toPercentEncoding(direccion));
        p.Metodo = "GET";
        p.Cabeceras = {{"User-Agent", "Dorvantix/27"}, {"Accept-Language", "es"}};
        // Page building waits for this answer, so the request carries time and size limits.
        p.SegundosConexion = 5;
        p.SegundosTotal = 15;
        p.TamanoMaximoRespuesta = 1024 * 1024;
        TRespuestaHTTP r;
        QString error;
        if (!EnviarPeticionHTTP(p, r, error) || r.Estado != 200) return false;
        QJsonParseError e;
        const QJsonDocument doc = QJsonDocument::fromJson(r.Cuerpo, &e);
        if (e.error != QJsonParseError::NoError || !doc.isArray() || doc.array().isEmpty()) return false;
        const QJsonObject primero = doc.array().first().toObject();
        // The coordinates are expected as JSON text; a reply with plain numbers counts as not
        // found.
        if (!primero.value(QStringLiteral("lat")).isString() || !primero.value(QStringLiteral("lon")).isString())
            return false;
        QString lat, lon;
        // Checked and rewritten before storing, so a cached value is already within range and has
        // at most six decimals.
        if (!TryNormalizeCoordinate(primero.value(QStringLiteral("lat")).toString(), lat, 90, -90)
            || !TryNormalizeCoordinate(primero.value(QStringLiteral("lon")).toString(), lon, 180, -180))
            return false;
        FGeocodedLocations.insert(direccion, lat + u'|' + lon);
        Latitude = lat;
        Longitude = lon;
        return true;
    } catch (...) {
        return false;
    }
}

// Calls the completion handler directly for a view not yet marked ready. If the chat's view is
// missing, the handler throws and the second browser is not reached.
void TfGENECIAG::CrearWebViews()
{
    if (!FWebViewReady) EdgeBrowserCreateWebViewCompleted(EdgeBrowser->WebViewCreated());
    if (!FTokenWebViewReady) EdgeBrowserInformacionCreateWebViewCompleted(EdgeBrowserInformacion->WebViewCreated());
}

void TfGENECIAG::EdgeBrowserCreateWebViewCompleted(bool Ok)
{
    // Set before anything else because RenderChat returns at once while the flag is false.
    FWebViewReady = Ok;
    if (!Ok) throw std::runtime_error(TWebBrowser::TextoNavegadorNoDisponible().toStdString());
    EdgeBrowser->SetDefaultContextMenusEnabled(false);
    // The result can be ignored: RenderChat reaches EnsureVirtualHost again through
    // ShowHtmlThroughHost and has its own fallback.
    EnsureVirtualHost(EdgeBrowser, FWebViewReady, FSecureHostReady);
    RenderChat();
}

void TfGENECIAG::EdgeBrowserInformacionCreateWebViewCompleted(bool Ok)
{
    FTokenWebViewReady = Ok;
    if (!Ok) throw std::runtime_error(TWebBrowser::TextoNavegadorNoDisponible().toStdString());
    EdgeBrowserInformacion->SetDefaultContextMenusEnabled(false);
    // This browser has its own mapping, hence its own pair of flags beside those of the chat.
    EnsureVirtualHost(EdgeBrowserInformacion, FTokenWebViewReady, FTokenSecureHostReady);
    EdgeBrowserInformacion->SetZoomFactor(FactorZoom());
    RenderTokenUsage();
}

void TfGENECIAG::EdgeBrowserNavigationCompleted(QObject *, bool)
{
    // The form shows itself at the first finished navigation, so it appears with its page already
    // loaded.
    if (!isVisible()) {
        Show();
        raise();
        activateWindow();
    }
    EdgeBrowser->SetZoomFactor(FactorZoom());
    // A navigation replaces the document and with it the script object, so the wrapper has to
    // install it again here.
    EdgeBrowser->ExecuteScript(WrapPageScript(QStringLiteral("window.DorvantixGeneciagScripts.scrollToLastQuestion(true);")));
    // The focus moves to the prompt only if this window is the active one, so a page finishing in
    // the background does not take the keyboard.
    if (isActiveWindow() && edPrompt->isEnabled()) edPrompt->setFocus();
    StatusBar1->SetSimpleText(QString());
    unsetCursor();
}

// Receives the JSON that the page script's post function sends. Text that is not an object, or has
// an unknown type, is ignored.
void TfGENECIAG::EdgeBrowserWebMessageReceived(QObject *, const QString &Json)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(Json.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject()) return;
    const QJsonObject o = doc.object();
    const QString tipo = o.value(QStringLiteral("type")).toString();
    const QString id = o.value(QStringLiteral("questionId")).toString();
    if (tipo == QLatin1String("print-start")) {
        FPrintInProgress = true;
        StatusBar1->SetSimpleText(QStringLiteral("Imprimiendo..."));
    } else if (tipo == QLatin1String("print-end")) {
        FPrintInProgress = false;
        StatusBar1->SetSimpleText(QString());
    } else if (tipo == QLatin1String("delete-question") && !id.isEmpty()) {
        // The page has already removed the question from its own document; this brings the stored
        // conversation into line.
        DeleteQuestion(id);
    }
}
