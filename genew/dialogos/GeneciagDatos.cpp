// The AI chat's two small stores: the data sets of the current conversation (@1, @2 …) that
// later questions name, and the tokens every question cost, shown on the tab "Información".
#include "genew/dialogos/Geneciag.h"

#include "platform/ui/WebBrowser.h"

#include <QRegularExpression>

#include <algorithm>

// Keeps query results under short ids and counts tokens per question. A result stored here gets
// the next number, and a later question that names it passes through TextoPreguntaDataSets, which
// pulls the stored text in by way of ResolveDataSetReferences. Token rows start at zero in
// AddTokenUsage, and the page is rebuilt from all of them at each rendering. StartNewConversation
// empties the data sets and restarts their numbers at @1, but leaves the token rows, so an id is
// unique only within its conversation.
QString TfGENECIAG::StoreDataSet(const QString &Description, const QString &DataSetText)
{
    ++FNextDataSetId;
    const QString id = u'@' + QString::number(FNextDataSetId);
    FStoredDataSets.append({id, Description.trimmed(), DataSetText});
    return id;
}

QString TfGENECIAG::ResolveDataSetReferences(const QString &Prompt) const
{
    // The digits are matched greedily, so "@12" is read as one reference and not as "@1" followed
    // by a 2.
    static const QRegularExpression referencia(QStringLiteral("@\\d+"));
    QStringList referencias;
    auto it = referencia.globalMatch(Prompt);
    while (it.hasNext()) {
        const QString r = it.next().captured(0);
        // A repeated reference counts once: "compara @1 con @2 y @1" leaves two entries, so no
        // data set is sent twice.
        const bool vista = std::any_of(referencias.cbegin(), referencias.cend(),
                                       [&](const QString &x) { return x.compare(r, Qt::CaseInsensitive) == 0; });
        if (!vista) referencias << r;
    }
    // Sorted as text: "@10" before "@2".
    std::sort(referencias.begin(), referencias.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QString resultado;
    // A reference without a stored data set is passed over silently. If none is found the result
    // is empty, which TextoPreguntaDataSets relies on.
    for (const QString &r : referencias) {
        for (const TStoredDataSet &d : FStoredDataSets) {
            if (d.Id.compare(r, Qt::CaseInsensitive) != 0) continue;
            if (!resultado.isEmpty()) resultado += QStringLiteral("\r\n\r\n");
            resultado += d.Id + QStringLiteral(" | ") + d.Description + QStringLiteral("\r\n") + d.DataSetText;
            break;
        }
    }
    return resultado;
}

QString TfGENECIAG::TextoPreguntaDataSets(const QString &Pregunta) const
{
    QString datos = ResolveDataSetReferences(Pregunta);
    // The model is told in words that nothing was found, instead of getting a question with no
    // data behind it.
    if (datos.isEmpty()) datos = QStringLiteral("No se han encontrado datasets para los identificadores indicados.");
    return QStringLiteral("En base a los conjuntos de datos que te proporciono a continuación, responde a esta pregunta: ")
        + Pregunta + QStringLiteral(". ") + QStringLiteral("Estos son los conjuntos de datos: ") + datos;
}

int TfGENECIAG::AddTokenUsage(const QString &Question)
{
    FTokenUsage.append({FTokenConversationId, Question, 0, 0});
    RenderTokenUsage();
    // The index lets the request find its row later, when the real counts are known. It stays
    // valid because new rows go at the end; clearing or reordering the list while a question runs
    // would break it.
    return int(FTokenUsage.size()) - 1;
}

QString TfGENECIAG::TokenUsageHtml() const
{
    const QString derecha = QStringLiteral(" style=\"text-align:right\"");
    const QString columnas = QStringLiteral("<colgroup><col style=\"width:64%\"><col style=\"width:12%\">"
                                            "<col style=\"width:12%\"><col style=\"width:12%\"></colgroup>");
    auto cabecera = [&](const QString &primera) {
        return QStringLiteral("<table>") + columnas + QStringLiteral("<thead><tr><th>") + primera
            + QStringLiteral("</th><th") + derecha + QStringLiteral(">Entrada</th><th") + derecha
            + QStringLiteral(">Salida</th><th") + derecha + QStringLiteral(">Total</th></tr></thead><tbody>");
    };
    // Session totals run over every conversation. With 100 in and 20 out in the first and 50 in
    // and 10 out in the second, the summary shows 150, 30 and 180.
    qint64 entrada = 0, salida = 0;
    for (const TTokenUsage &t : FTokenUsage) {
        entrada += t.InputTokens;
        salida += t.OutputTokens;
    }
    const QString rojo = QStringLiteral(" style=\"text-align:right\"><b style=\"color:#c62828\">");
    QString h = QStringLiteral("<h3 style=\"color:#5B9BD5\">Coste de las preguntas de la sesión actual (en tokens)</h3>"
                               "<h3>Resumen de todas las conversaciones de la sesión</h3>")
        + cabecera(QStringLiteral("Alcance")) + QStringLiteral("<tr><td><b>Todas las conversaciones</b></td><td") + rojo
        + QString::number(entrada) + QStringLiteral("</b></td><td") + rojo + QString::number(salida)
        + QStringLiteral("</b></td><td") + rojo + QString::number(entrada + salida)
        + QStringLiteral("</b></td></tr></tbody></table><hr>");
    // Goes by conversation number rather than by row, so a conversation with no questions yet
    // still gets its heading and a total of 0.
    for (int i = 1; i <= FTokenConversationId; ++i) {
        h += QStringLiteral("<h3><span style=\"margin-right:4px\">Conversación N.") + QString::number(i)
            + QStringLiteral("</span></h3>") + cabecera(QStringLiteral("Pregunta"));
        qint64 e = 0, s = 0;
        for (const TTokenUsage &t : FTokenUsage) {
            if (t.ConversationId != i) continue;
            e += t.InputTokens;
            s += t.OutputTokens;
            // The order matters: line breaks are unified first so that the replacement finds them
            // all, and the break tags are added after escaping, or they would show as text.
            QString pregunta = HtmlEscape(NormalizeLineBreaks(t.Question));
            pregunta.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
            h += QStringLiteral("<tr><td>") + pregunta + QStringLiteral("</td><td") + derecha + u'>'
                + QString::number(t.InputTokens) + QStringLiteral("</td><td") + derecha + u'>'
                + QString::number(t.OutputTokens) + QStringLiteral("</td><td") + derecha + u'>'
                + QString::number(t.InputTokens + t.OutputTokens) + QStringLiteral("</td></tr>");
        }
        h += QStringLiteral("<tr><td><b>Total</b></td><td") + derecha + QStringLiteral("><b>") + QString::number(e)
            + QStringLiteral("</b></td><td") + derecha + QStringLiteral("><b>") + QString::number(s)
            + QStringLiteral("</b></td><td") + derecha + QStringLiteral("><b>") + QString::number(e + s)
            + QStringLiteral("</b></td></tr></tbody></table>");
    }
    return ApplyHtmlTemplate(h, false);
}

void TfGENECIAG::RenderTokenUsage()
{
    // Until the view is ready nothing is drawn and nothing is lost, since the next call builds the
    // page again from the stored rows.
    if (!FTokenWebViewReady || !EdgeBrowserInformacion) return;
    const QString pagina = TokenUsageHtml();
    // If the page cannot be shown through the virtual host, the same HTML is handed to the browser
    // directly.
    if (!ShowHtmlThroughHost(pagina, QStringLiteral("informacion.html"), FTokenSecureHostReady, FTokenWebViewReady,
                             EdgeBrowserInformacion))
        EdgeBrowserInformacion->NavigateToString(pagina);
}
