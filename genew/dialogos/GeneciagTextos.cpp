// The AI chat's text routines: line breaks, SQL clean-up and layout, HTML escaping, Markdown to
// HTML (md4c's parser, raw HTML off, our own writer), the SQL-toggle and map markers, and the
// script every command run in a page goes through. No state: each routine works on its text.
#include "genew/dialogos/Geneciag.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <md4c.h>

#include <cmath>

namespace {

// ---- Markdown writer over md4c ---------------------------------------------------------------

struct TEscritorHtml
{
    // The page as UTF-8 bytes, which is also how md4c delivers its text, so nothing is converted
    // until the end.
    QByteArray salida;
    // Inside an image the alternative text is gathered, not written.
    int dentroImagen = 0;
    QByteArray textoImagen;

    // The callbacks write through here and not to salida, so nothing inside an image reaches the
    // page before SalirTramo decides what to do with it.
    void Escribir(const QByteArray &texto)
    {
        if (dentroImagen) textoImagen += texto;
        else salida += texto;
    }
    // Works byte by byte, which UTF-8 allows: these five characters never occur inside a longer
    // sequence, so "ñ<b" gives "ñ&lt;b" with the ñ intact. Quotes are escaped too because the text
    // may end up in an alt attribute.
    void Escapado(const char *texto, MD_SIZE n)
    {
        QByteArray r;
        r.reserve(n + 8);
        for (MD_SIZE i = 0; i < n; ++i) {
            switch (texto[i]) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            case '\'': r += "&#39;"; break;
            default: r += texto[i];
            }
        }
        Escribir(r);
    }
};

// md4c's texts have no terminating zero; the size says where they end.
QByteArray TextoAtributo(const MD_ATTRIBUTE &a)
{
    return QByteArray(a.text, int(a.size));
}

// Only web and mail addresses and page anchors become links; anything else (script addresses
// among them) is dropped.
bool DireccionPermitida(const QByteArray &d, bool SoloWeb)
{
    const QByteArray t = d.trimmed().toLower();
    if (t.startsWith("http://") || t.startsWith("https://")) return true;
    // Images stop here: a mail address or a page anchor is no picture source.
    if (SoloWeb) return false;
    return t.startsWith("mailto:") || t.startsWith('#');
}

QByteArray AtributoEscapado(const QByteArray &t)
{
    return TfGENECIAG::HtmlEscape(QString::fromUtf8(t)).toUtf8();
}

// Returns an attribute with its leading blank, or an empty text, so the caller can join it to
// "<th" or "<td" without a test.
const char *Alineacion(MD_ALIGN a)
{
    switch (a) {
    case MD_ALIGN_LEFT: return " style=\"text-align:left\"";
    case MD_ALIGN_CENTER: return " style=\"text-align:center\"";
    case MD_ALIGN_RIGHT: return " style=\"text-align:right\"";
    default: return "";
    }
}

// md4c calls this at the start of each block. datos is the writer given to md_parse, and detalle
// points to a structure that depends on tipo, so it is cast only inside its own case. Returning 0
// lets the parsing go on; another value would stop it.
int EntrarBloque(MD_BLOCKTYPE tipo, void *detalle, void *datos)
{
    auto &w = *static_cast<TEscritorHtml *>(datos);
    switch (tipo) {
    case MD_BLOCK_DOC: break;
    case MD_BLOCK_QUOTE: w.Escribir("<blockquote>\n"); break;
    case MD_BLOCK_UL: w.Escribir("<ul>\n"); break;
    case MD_BLOCK_OL: {
        const auto *d = static_cast<MD_BLOCK_OL_DETAIL *>(detalle);
        // The start number is written only when it is not 1: a list beginning with "3." gives <ol
        // start="3">.
        w.Escribir(d->start == 1 ? QByteArray("<ol>\n") : "<ol start=\"" + QByteArray::number(d->start) + "\">\n");
        break;
    }
    case MD_BLOCK_LI: w.Escribir("<li>"); break;
    case MD_BLOCK_HR: w.Escribir("<hr>\n"); break;
    // The level comes from md4c, 1 to 6; SalirBloque reads the same detail, so the two tags match.
    case MD_BLOCK_H: w.Escribir("<h" + QByteArray::number(static_cast<MD_BLOCK_H_DETAIL *>(detalle)->level) + ">"); break;
    case MD_BLOCK_CODE: w.Escribir("<pre><code>"); break;
    // Nothing to write: with raw HTML off, tags arrive as ordinary text.
    case MD_BLOCK_HTML: break;
    case MD_BLOCK_P: w.Escribir("<p>"); break;
    case MD_BLOCK_TABLE: w.Escribir("<table>\n"); break;
    case MD_BLOCK_THEAD: w.Escribir("<thead>\n"); break;
    case MD_BLOCK_TBODY: w.Escribir("<tbody>\n"); break;
    case MD_BLOCK_TR: w.Escribir("<tr>"); break;
    case MD_BLOCK_TH:
        w.Escribir(QByteArray("<th") + Alineacion(static_cast<MD_BLOCK_TD_DETAIL *>(detalle)->align) + ">");
        break;
    case MD_BLOCK_TD:
        w.Escribir(QByteArray("<td") + Alineacion(static_cast<MD_BLOCK_TD_DETAIL *>(detalle)->align) + ">");
        break;
    }
    return 0;
}

// Counterpart of EntrarBloque: a tag opened there needs its closing here, or the rest of the page
// would sit inside it.
int SalirBloque(MD_BLOCKTYPE tipo, void *detalle, void *datos)
{
    auto &w = *static_cast<TEscritorHtml *>(datos);
    switch (tipo) {
    case MD_BLOCK_DOC: break;
    case MD_BLOCK_QUOTE: w.Escribir("</blockquote>\n"); break;
    case MD_BLOCK_UL: w.Escribir("</ul>\n"); break;
    case MD_BLOCK_OL: w.Escribir("</ol>\n"); break;
    case MD_BLOCK_LI: w.Escribir("</li>\n"); break;
    // The rule has no closing tag and was written whole on entry.
    case MD_BLOCK_HR: break;
    case MD_BLOCK_H: w.Escribir("</h" + QByteArray::number(static_cast<MD_BLOCK_H_DETAIL *>(detalle)->level) + ">\n"); break;
    case MD_BLOCK_CODE: w.Escribir("</code></pre>\n"); break;
    case MD_BLOCK_HTML: break;
    case MD_BLOCK_P: w.Escribir("</p>\n"); break;
    case MD_BLOCK_TABLE: w.Escribir("</table>\n"); break;
    case MD_BLOCK_THEAD: w.Escribir("</thead>\n"); break;
    case MD_BLOCK_TBODY: w.Escribir("</tbody>\n"); break;
    case MD_BLOCK_TR: w.Escribir("</tr>\n"); break;
    case MD_BLOCK_TH: w.Escribir("</th>"); break;
    case MD_BLOCK_TD: w.Escribir("</td>"); break;
    }
    return 0;
}

int EntrarTramo(MD_SPANTYPE tipo, void *detalle, void *datos)
{
    auto &w = *static_cast<TEscritorHtml *>(datos);
    switch (tipo) {
    case MD_SPAN_EM: w.Escribir("<em>"); break;
    case MD_SPAN_STRONG: w.Escribir("<strong>"); break;
    case MD_SPAN_A: {
        const QByteArray href = TextoAtributo(static_cast<MD_SPAN_A_DETAIL *>(detalle)->href);
        if (DireccionPermitida(href, false))
            w.Escribir("<a href=\"" + AtributoEscapado(href) + "\" target=\"_blank\" rel=\"noopener\">");
        else
            w.Escribir("<a>");
        break;
    }
    case MD_SPAN_IMG:
        // A counter and not a flag, because an image's description can hold another image.
        ++w.dentroImagen;
        break;
    case MD_SPAN_CODE: w.Escribir("<code>"); break;
    case MD_SPAN_DEL: w.Escribir("<del>"); break;
    default: break;
    }
    return 0;
}

int SalirTramo(MD_SPANTYPE tipo, void *detalle, void *datos)
{
    auto &w = *static_cast<TEscritorHtml *>(datos);
    switch (tipo) {
    case MD_SPAN_EM: w.Escribir("</em>"); break;
    case MD_SPAN_STRONG: w.Escribir("</strong>"); break;
    case MD_SPAN_A: w.Escribir("</a>"); break;
    case MD_SPAN_IMG: {
        // Only the outermost image is written. For "![a ![b](y) c](x)" the count goes 1, 2, 1, 0:
        // the inner one adds its text, and its address y is not used. The count also has to reach
        // 0 before the writing below, or Escribir would gather the tag as text.
        if (--w.dentroImagen > 0) break;
        const QByteArray src = TextoAtributo(static_cast<MD_SPAN_IMG_DETAIL *>(detalle)->src);
        // Taken and cleared so that the next image starts empty. The text has already been through
        // Texto; escaping it again would turn "&amp;" into "&amp;amp;".
        const QByteArray alt = w.textoImagen;
        w.textoImagen.clear();
        if (DireccionPermitida(src, true))
            w.Escribir("<img src=\"" + AtributoEscapado(src) + "\" alt=\"" + alt + "\">");
        else
            w.Escribir(alt);
        break;
    }
    case MD_SPAN_CODE: w.Escribir("</code>"); break;
    case MD_SPAN_DEL: w.Escribir("</del>"); break;
    default: break;
    }
    return 0;
}

// Receives the text between tags, including that of code blocks, in pieces of n bytes without a
// terminating zero.
int Texto(MD_TEXTTYPE tipo, const MD_CHAR *texto, MD_SIZE n, void *datos)
{
    auto &w = *static_cast<TEscritorHtml *>(datos);
    switch (tipo) {
    // The UTF-8 bytes of U+FFFD, the replacement character, which stands in for a zero byte.
    case MD_TEXT_NULLCHAR: w.Escribir("\xEF\xBF\xBD"); break;
    case MD_TEXT_BR: w.Escribir("<br>\n"); break;
    // A line break in the source that asks for no break on the page: browsers show the newline as
    // a blank.
    case MD_TEXT_SOFTBR: w.Escribir("\n"); break;
    // md4c has checked the entity: it goes out as written.
    case MD_TEXT_ENTITY: w.Escribir(QByteArray(texto, int(n))); break;
    // Kinds of text not named above are escaped, so one that is added later cannot bring markup
    // into the page.
    default: w.Escapado(texto, n); break;
    }
    return 0;
}

// The search runs over the original Html while the changes go to a copy, so text inserted by
// Reemplazo is not searched for new matches.
QString SustituirCoincidencias(const QString &Html, const QRegularExpression &Patron,
                               const std::function<QString(const QRegularExpressionMatch &)> &Reemplazo)
{
    // Each distinct match is replaced everywhere it occurs, as the page building asks.
    QString resultado = Html;
    QStringList hechos;
    auto it = Patron.globalMatch(Html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString entero = m.captured(0);
        // The first round has already replaced the equal ones, so Reemplazo runs once for each
        // distinct match.
        if (hechos.contains(entero)) continue;
        hechos << entero;
        resultado.replace(entero, Reemplazo(m));
    }
    return resultado;
}

QString FormatoCoordenada(double v)
{
    // "0.######": at most six decimals, no trailing zeros, "." as separator.
    QString t = QString::number(v, 'f', 6);
    // Only a text with a point is trimmed, so zeros of a whole number are not at risk. 40.4167
    // goes from "40.416700" to "40.4167"; 3 goes from "3.000000" through "3." to "3".
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    // A tiny negative value such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0".
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t;
}

} // namespace

// Runs the parser with the callbacks above, which build the result in w while md_parse works; by
// the time it returns, the page body is complete.
QString TfGENECIAG::MarkdownAHtml(const QString &Markdown)
{
    TEscritorHtml w;
    // The braces set the members not assigned below to zero, so md4c finds no stray callback
    // there.
    MD_PARSER parser{};
    parser.abi_version = 0;
    // Raw HTML off makes a "<b>" in the conversation arrive as text, which Texto then escapes.
    // Tables and strikethrough are extensions that md4c leaves off unless asked.
    parser.flags = MD_FLAG_NOHTML | MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH;
    parser.enter_block = EntrarBloque;
    parser.leave_block = SalirBloque;
    parser.enter_span = EntrarTramo;
    parser.leave_span = SalirTramo;
    parser.text = Texto;
    // Kept in a variable because the callbacks receive pointers into these bytes: they must
    // outlive md_parse.
    const QByteArray fuente = Markdown.toUtf8();
    md_parse(fuente.constData(), MD_SIZE(fuente.size()), &parser, &w);
    return QString::fromUtf8(w.salida);
}

// Goes through "\n" as the single form and then back to pairs: "a\r\nb\rc\nd" ends with three
// "\r\n". Without the first step the "\r\n" already there would be doubled. Running it again
// changes nothing.
QString TfGENECIAG::NormalizeLineBreaks(const QString &Text)
{
    QString t = Text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return t;
}

// Removes the ins tags but keeps what they enclose, and leaves one line: "<ins>SELECT</ins>  1"
// becomes "SELECT 1".
QString TfGENECIAG::CleanSql(const QString &Text)
{
    static const QRegularExpression ins(QStringLiteral("</?ins\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    QString t = Text;
    t.remove(ins);
    t.replace(blancos, QStringLiteral(" "));
    return t.trimmed();
}

// Puts clauses on lines of their own: "select a from t where x=1 and y=2" becomes "select a",
// "FROM t", "WHERE x=1" and "  AND y=2". The first word keeps its case because the patterns need a
// blank before the keyword.
QString TfGENECIAG::FormatSql(const QString &Text)
{
    struct Paso
    {
        const char *patron;
        const char *reemplazo;
    };
    static const Paso pasos[] = {
        {"\\s+SELECT\\s+", "\r\nSELECT "},     {"\\s+FROM\\s+", "\r\nFROM "},
        {"\\s+WHERE\\s+", "\r\nWHERE "},       {"\\s+GROUP\\s+BY\\s+", "\r\nGROUP BY "},
        {"\\s+HAVING\\s+", "\r\nHAVING "},     {"\\s+ORDER\\s+BY\\s+", "\r\nORDER BY "},
        {"\\s+INNER\\s+JOIN\\s+", "\r\nINNER JOIN "}, {"\\s+LEFT\\s+JOIN\\s+", "\r\nLEFT JOIN "},
        {"\\s+RIGHT\\s+JOIN\\s+", "\r\nRIGHT JOIN "}, {"\\s+FULL\\s+JOIN\\s+", "\r\nFULL JOIN "},
        {"\\s+JOIN\\s+", "\r\nJOIN "},         {"\\s+ON\\s+", "\r\n  ON "},
        {"\\s+AND\\s+", "\r\n  AND "},         {"\\s+OR\\s+", "\r\n  OR "},
    };
    // Flattening first makes the layout independent of the breaks the text came with, so an
    // already formatted statement can be passed again.
    QString t = CleanSql(Text);
    for (const Paso &p : pasos)
        t.replace(QRegularExpression(QString::fromLatin1(p.patron), QRegularExpression::CaseInsensitiveOption),
                  QString::fromLatin1(p.reemplazo));
    return t.trimmed();
}

QString TfGENECIAG::HtmlEscape(const QString &Text)
{
    QString t = Text;
    // The ampersand goes first; later it would also hit the entities just written, and "<" would
    // end up as "&amp;lt;".
    t.replace(u'&', QLatin1String("&amp;"));
    t.replace(u'<', QLatin1String("&lt;"));
    t.replace(u'>', QLatin1String("&gt;"));
    t.replace(u'"', QLatin1String("&quot;"));
    t.replace(u'\'', QLatin1String("&#39;"));
    return t;
}

// The encoding also hides the characters that delimit a marker: "|" becomes "%7C" and "]" becomes
// "%5D", so ExpandSqlToggles can split the fields without ambiguity. The last argument adds
// characters that would otherwise stay as they are: "a_b" becomes "a%5Fb".
QString TfGENECIAG::CodificarSql(const QString &Sql)
{
    // Letters, digits and "%XX" only: nothing Markdown would read as emphasis or a table.
    return QString::fromLatin1(QUrl::toPercentEncoding(Sql, QByteArray(), "-._~"));
}

// Turns a marker into a button and a hidden block with the statement. The identifier is written
// twice, as the button's data-target and as the id of the pre, and toggleSql uses it to find the
// block. The pre and the div around it both start hidden, and the script switches the two
// together.
QString TfGENECIAG::ExpandSqlToggles(const QString &Html)
{
    // The paragraph tags are taken along because a div may not stand inside a p: the browser would
    // close the paragraph early.
    static const QRegularExpression patron(
        QStringLiteral("(?:<p>)?\\[\\[(SQLTOGGLE|SQLTOGGLEBLOCK)\\|([^|\\]]+)\\|([^\\]]*)\\]\\](?:</p>)?"),
        QRegularExpression::CaseInsensitiveOption);
    return SustituirCoincidencias(Html, patron, [](const QRegularExpressionMatch &m) {
        const QString id = HtmlEscape(m.captured(2));
        // Decode, lay out, escape, in that order: escaping before decoding would let the "<"
        // hidden in "%3C" through as markup.
        const QString sql = HtmlEscape(FormatSql(QUrl::fromPercentEncoding(m.captured(3).toUtf8())));
        return QStringLiteral("<button type=\"button\" class=\"ai-sql-toggle\" data-target=\"") + id
            + QStringLiteral("\" style=\"display:inline-block; margin-left:8px; vertical-align:middle;\" "
                             "onclick=\"window.DorvantixGeneciagScripts.toggleSql(this);\">Mostrar SQL</button>"
                             "<div style=\"display:none; width:100%; box-sizing:border-box; clear:both; "
                             "padding-top:1em;\"><pre id=\"")
            + id
            + QStringLiteral("\" style=\"display:none; width:100%; box-sizing:border-box; margin:0; "
                             "white-space:pre-wrap; font-family:Consolas, monospace; background:#f7f7f7; "
                             "border:1px solid #ddd; padding:10px; border-radius:6px;\">")
            + sql + QStringLiteral("</pre></div>");
    });
}

// Accepts a decimal comma and returns the short form with a point: "40,4167" gives "40.4167". "91"
// as a latitude fails, and so does "1,234.5", which turns into "1.234.5". The upper limit comes
// before the lower one in the arguments. On failure Normalized is empty.
bool TfGENECIAG::TryNormalizeCoordinate(const QString &Text, QString &Normalized, double Max, double Min)
{
    Normalized.clear();
    QString t = Text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    // Invariant: the text of a coordinate fixes the point as its separator.
    const double v = QLocale::c().toDouble(t, &ok);
    // The finite test is needed beside the limits: comparisons with NaN are false, so NaN would
    // pass both.
    if (!ok || !std::isfinite(v) || v < Min || v > Max) return false;
    Normalized = FormatoCoordenada(v);
    return true;
}

// Replaces each coordinate marker by a frame and a link on the map site. A marker whose
// coordinates are not numbers within range is removed from the page.
QString TfGENECIAG::ExpandMaps(const QString &Html, const QString &SitioMapas)
{
    static const QRegularExpression patron(
        QStringLiteral("(?:<p>)?\\[\\[MAP\\|([^|\\]]+)\\|([^|\\]]+)\\|([^\\]]*)\\]\\](?:</p>)?"),
        QRegularExpression::CaseInsensitiveOption);
    // The paths added below begin with a slash, so one at the end of the configured address is
    // cut.
    const QString sitio = SitioMapas.trimmed().endsWith(u'/') ? SitioMapas.trimmed().chopped(1) : SitioMapas.trimmed();
    return SustituirCoincidencias(Html, patron, [&](const QRegularExpressionMatch &m) -> QString {
        QString lat, lon;
        if (!TryNormalizeCoordinate(m.captured(1), lat, 90, -90) || !TryNormalizeCoordinate(m.captured(2), lon, 180, -180))
            return QString();
        QString titulo = m.captured(3).trimmed();
        if (titulo.isEmpty()) titulo = QStringLiteral("Ubicación");
        // Without a map site the place shows as its title and coordinates.
        if (sitio.isEmpty())
            return QStringLiteral("<div class=\"ai-map\"><p>") + HtmlEscape(titulo) + QStringLiteral(": ") + lat
                + QStringLiteral(", ") + lon + QStringLiteral("</p></div>");
        // Invariant: both were written above with a point.
        const double la = QLocale::c().toDouble(lat), lo = QLocale::c().toDouble(lon);
        const QString marcador = lat + u',' + lon;
        // The box goes longitude first, as west, south, east, north, while the marker is latitude
        // first. For latitude 40.4 and longitude -3.7 the box is "-3.715,40.39,-3.685,40.41" and
        // the marker "40.4,-3.7".
        const QString caja = FormatoCoordenada(lo - 0.015) + u',' + FormatoCoordenada(la - 0.01) + u','
            + FormatoCoordenada(lo + 0.015) + u',' + FormatoCoordenada(la + 0.01);
        const QString enlace = sitio + QStringLiteral("/?mlat=") + lat + QStringLiteral("&mlon=") + lon
            + QStringLiteral("#map=16/") + lat + u'/' + lon;
        // This address already carries "&amp;" between its parameters, so it is not passed through
        // HtmlEscape; enlace is built with plain "&" and is escaped when written.
        const QString src = sitio + QStringLiteral("/export/embed.html?bbox=")
            + QString::fromLatin1(QUrl::toPercentEncoding(caja)) + QStringLiteral("&amp;layer=mapnik&amp;marker=")
            + QString::fromLatin1(QUrl::toPercentEncoding(marcador));
        return QStringLiteral("<div class=\"ai-map\"><iframe title=\"") + HtmlEscape(titulo)
            + QStringLiteral("\" loading=\"lazy\" src=\"") + src + QStringLiteral("\"></iframe><a href=\"")
            + HtmlEscape(enlace) + QStringLiteral("\" target=\"_blank\" rel=\"noopener\">Abrir en OpenStreetMap</a></div>");
    });
}

// Puts the page's helper object in front of Script, so a command works whether or not the page
// already has it. The function names are also used by the buttons in the HTML, and the message
// types by EdgeBrowserWebMessageReceived, so a rename has to be made on both sides.
QString TfGENECIAG::WrapPageScript(const QString &Script)
{
    // The early return keeps the print listeners from being added twice to a document. In
    // navigateToQuestion, a page scrolled to 100 has its marker at 125, and the question it was
    // scrolled to lies at 124. "next" looks beyond 127 and "previous" before 123, so the current
    // question is passed over both ways.
    static const QString fijo = QStringLiteral(R"JS(
(function () {
  if (window.DorvantixGeneciagScripts) return;
  function post(m) { try { window.chrome.webview.postMessage(m); } catch (e) {} }
  window.addEventListener('beforeprint', function () { post({ type: 'print-start' }); });
  window.addEventListener('afterprint', function () { post({ type: 'print-end' }); });
  function questions() { return Array.prototype.slice.call(document.getElementsByClassName('ai-question')); }
  function topOf(el) { return el.getBoundingClientRect().top + window.pageYOffset; }
  function headingOf(q) {
    var h = q.parentElement;
    return (h && /^H[1-6]$/.test(h.tagName)) ? h : q;
  }
  window.DorvantixGeneciagScripts = {
    print: function () { window.print(); },
    navigateToQuestion: function (nav) {
      var qs = questions();
      if (!qs.length) return;
      var offset = 24, marker = window.pageYOffset + offset + 1, target = null, i;
      if (nav === 'first') target = qs[0];
      else if (nav === 'last') target = qs[qs.length - 1];
      else if (nav === 'next') {
        for (i = 0; i < qs.length; ++i) if (topOf(qs[i]) > marker + 2) { target = qs[i]; break; }
        if (!target) target = qs[qs.length - 1];
      } else {
        for (i = qs.length - 1; i >= 0; --i) if (topOf(qs[i]) < marker - 2) { target = qs[i]; break; }
        if (!target) target = qs[0];
      }
      window.scrollTo({ top: Math.max(0, topOf(target) - offset), behavior: 'smooth' });
    },
    toggleSql: function (btn) {
      var el = document.getElementById(btn.getAttribute('data-target'));
      if (!el) return;
      var show = el.style.display === 'none';
      el.style.display = show ? 'block' : 'none';
      if (el.parentElement) el.parentElement.style.display = show ? 'block' : 'none';
      btn.textContent = show ? 'Ocultar SQL' : 'Mostrar SQL';
    },
    toggleTokenUsage: function (btn) {
      var el = document.getElementById(btn.getAttribute('data-target'));
      if (!el) return;
      var show = el.style.display === 'none';
      el.style.display = show ? '' : 'none';
      btn.textContent = show ? 'Ocultar Info' : 'Mostrar Info';
    },
    deleteQuestion: function (btn) {
      var qs = questions();
      if (!qs.length) return;
      var last = qs[qs.length - 1];
      if (!last.contains(btn) || !last.getAttribute('data-question-id')) return;
      var id = last.getAttribute('data-question-id');
      var start = headingOf(last), el = start.nextElementSibling;
      while (el && el.id !== 'final-documento' && !(el.querySelector && el.querySelector('.ai-question'))
             && !(el.classList && el.classList.contains('ai-question'))) {
        var next = el.nextElementSibling;
        el.parentNode.removeChild(el);
        el = next;
      }
      start.parentNode.removeChild(start);
      post({ type: 'delete-question', questionId: id });
    },
    scrollToLastQuestion: function (instant) {
      var qs = questions();
      var top = qs.length ? Math.max(0, topOf(qs[qs.length - 1]) - 24) : document.body.scrollHeight;
      window.scrollTo({ top: top, behavior: instant ? 'auto' : 'smooth' });
    }
  };
})();
)JS");
    return fijo + Script;
}
