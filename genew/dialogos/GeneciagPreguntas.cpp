// A question of the AI chat: what pressing send captures, the worker that asks the service (in
// the general mode through a query the service writes, run read-only on the user-interface
// thread while the worker waits), what comes back to the conversation, and the deletion of the
// last question.
#include "genew/dialogos/Geneciag.h"

#include "genew/ia/OpenAIClient.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/ui/StatusBar.h"

#include <QDateTime>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>

#include <exception>
#include <stdexcept>

namespace {

// A substring test, so "Origen:GetTransactSQL" also matches the form with "(FullAccess)" after it.
bool Contiene(const QString &Modo, const char *Texto)
{
    return Modo.contains(QLatin1String(Texto));
}

// The chat client's own exception carries its text as a QString; others are read from what() as
// UTF-8.
QString MensajeDe(const std::exception &e)
{
    if (auto *ia = dynamic_cast<const EOpenAIClient *>(&e)) return ia->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

// Returns the starter by reference so that it can be replaced. The default gives each job a thread
// that deletes itself when finished. A replacement may run the job on the calling thread, which is
// why ExecuteRequest compares threads before it waits or queues.
std::function<void(std::function<void()> Trabajo)> &TfGENECIAG::IniciarTrabajo()
{
    static std::function<void(std::function<void()>)> iniciar = [](std::function<void()> trabajo) {
        QThread *hilo = QThread::create(std::move(trabajo));
        QObject::connect(hilo, &QThread::finished, hilo, &QObject::deleteLater);
        hilo->start();
    };
    return iniciar;
}

// ExecuteRequest relies on the form of the result: empty means no data, a text beginning with
// "Error" a failure, and anything else is the data set.
QString TfGENECIAG::EjecutarConsultaDatos(const QString &SentenciaSQL)
{
    return TModuloDatos::EjecutarConsultaSoloLectura(SentenciaSQL, QStringLiteral("Database"),
                                                     QStringLiteral("Query,FieldNamesON"));
}

// The div must stay exactly as BuildChatHtml's pattern and DeleteQuestion's search text expect it;
// otherwise it would show as escaped text and could not be deleted.
QString TfGENECIAG::QuestionHeading(int Numero, const QString &Pregunta)
{
    // The heading is one line: a pasted line break becomes a blank.
    QString texto = Pregunta;
    // The pair is replaced first, so a Windows line break gives one blank and not two.
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texto.replace(u'\r', u' ');
    texto.replace(u'\n', u' ');
    return QStringLiteral("### <div class=\"ai-question\" data-question-id=\"question-") + QString::number(Numero)
        + QStringLiteral("\">") + texto + QStringLiteral("</div>");
}

// May be called from the worker: widgets are touched only on the form's thread, so from elsewhere
// the text is queued and the call returns without waiting.
void TfGENECIAG::MostrarEstado(const QString &Texto)
{
    if (QThread::currentThread() == thread()) {
        StatusBar1->SetSimpleText(Texto);
        return;
    }
    QPointer<TfGENECIAG> forma(this);
    QMetaObject::invokeMethod(
        this, [forma, Texto] { if (forma) forma->StatusBar1->SetSimpleText(Texto); }, Qt::QueuedConnection);
}

// Gathers into one TPeticionIA what the worker needs, so the worker does not read the prompt box.
// Without a client it throws; an empty prompt or a request already running does nothing.
void TfGENECIAG::pbEnviarClick(QObject *)
{
    const QString pregunta = edPrompt->toPlainText();
    if (pregunta.isEmpty()) return;
    if (!FOpenAI) throw std::runtime_error("La conversación no ha sido iniciada.");
    if (FRequestInProgress) return;

    TPeticionIA p;
    p.Prompt = pregunta;
    p.OriginalPrompt = pregunta;
    // The number is used up even if the request fails, and deleting a question does not give it
    // back, so identifiers are not repeated within the form.
    ++FNextQuestionId;
    p.QuestionMarkdown = QuestionHeading(FNextQuestionId, pregunta);
    static const QRegularExpression referencia(QStringLiteral("@\\d+"));
    // A reference such as "@3" switches this one question to the data-set mode; the form's own
    // Params stays as it was.
    p.Params = referencia.match(pregunta).hasMatch() ? QStringLiteral("Origen:DataSets") : Params;
    // -1 marks a request without an entry in the token table, and FinishRequest skips it.
    p.TokenUsageIndex = Contiene(p.Params, "Origen:GetTransactSQL") ? -1 : AddTokenUsage(pregunta);
    p.PreviousResponseId = FLastResponseId;
    if (p.Params == QLatin1String("Origen:DataSets")) p.Prompt = TextoPreguntaDataSets(pregunta);
    MostrarEstado(Contiene(p.Params, "Origen:GetTransactSQL") || Contiene(p.Params, "Origen:General")
                      ? QStringLiteral("Construyendo expresión Transact-SQL...")
                      : QStringLiteral("Pensando..."));
    // Set before the job starts: a starter that runs it at once reaches FinishRequest inside the
    // call, and setting the flag afterwards would leave it on for good.
    SetRequestInProgress(true);
    try {
        IniciarTrabajo()([this, p] { ExecuteRequest(p); });
    } catch (...) {
        // If the job could not start, FinishRequest will not come, so the flag and the status text
        // are undone here.
        SetRequestInProgress(false);
        MostrarEstado(QString());
        throw;
    }
}

// Works on its own copy of the request. A data-set or plain question takes one call to the
// service; the statement mode takes one and returns the SQL; the general mode asks for SQL, runs
// it and asks again with the data. Failures become text in the request, and the three ways end in
// FinishRequest.
void TfGENECIAG::ExecuteRequest(TPeticionIA p)
{
    p.ResponseId = p.PreviousResponseId;
    p.InputTokens = p.OutputTokens = 0;
    try {
        if (p.Params == QLatin1String("Origen:DataSets")
            || (!Contiene(p.Params, "Origen:GetTransactSQL") && !Contiene(p.Params, "Origen:General"))) {
            p.Respuesta = FOpenAI->AskAI(p.Prompt, p.ResponseId, QString());
            // Read straight after each call, since the client reports only its last one. In the
            // general mode the two calls add up: 300 and 500 tokens give 800.
            p.InputTokens += FOpenAI->LastInputTokens();
            p.OutputTokens += FOpenAI->LastOutputTokens();
        } else {
            MostrarEstado(QStringLiteral("Construyendo sentencia Transact-SQL..."));
            const QString opciones = (Contiene(p.Params, "Origen:GetTransactSQL(FullAccess)")
                                          ? QStringLiteral("GetTransactSQL(FullAccess)")
                                          : QStringLiteral("GetTransactSQL"))
                + QStringLiteral(",VersionSQLServer=") + VersionSQLServer;
            QString sql = FOpenAI->AskAI(p.Prompt, p.ResponseId, opciones);
            p.InputTokens += FOpenAI->LastInputTokens();
            p.OutputTokens += FOpenAI->LastOutputTokens();
            // NormalizeLineBreaks leaves a single kind of line break, so one replacement is enough
            // to put the statement on one line.
            sql = CleanSql(NormalizeLineBreaks(sql).replace(QLatin1String("\r\n"), QLatin1String(" ")));
            if (sql.startsWith(QLatin1String("Error:"))) {
                p.Respuesta = sql;
            } else if (!sql.isEmpty() && Contiene(p.Params, "Origen:General")) {
                QString datos;
                // The data step runs on the user-interface thread while this one waits.
                auto paso = [this, &p, &sql, &datos] {
                    StatusBar1->SetSimpleText(QStringLiteral("Extrayendo datos..."));
                    datos = EjecutarConsultaDatos(sql);
                    // Set before the result is looked at, so the user can open the SQL also when
                    // the query found nothing or failed.
                    p.SqlInfoMarker = QStringLiteral("[[SQLTOGGLE|ai-sql-")
                        + QString::number(QDateTime::currentMSecsSinceEpoch()) + u'|' + CodificarSql(sql)
                        + QStringLiteral("]]");
                    if (!datos.isEmpty() && !datos.startsWith(QLatin1String("Error")))
                        p.DataSetInfo = QStringLiteral("Id dataset: ") + StoreDataSet(p.OriginalPrompt, datos);
                };
                // The step uses this method's locals by reference, which holds because both
                // branches wait for it to end. A blocking queued call to the own thread would
                // deadlock, hence the direct call.
                if (QThread::currentThread() == thread()) paso();
                else QMetaObject::invokeMethod(this, paso, Qt::BlockingQueuedConnection);
                if (datos.isEmpty()) {
                    p.Respuesta = QStringLiteral("No existen datos para su consulta. Pruebe a reformular la pregunta.");
                } else if (datos.startsWith(QLatin1String("Error"))) {
                    p.Respuesta = QStringLiteral("Se ha producido un error al extraer los datos: ") + datos;
                } else {
                    MostrarEstado(QStringLiteral("Conformando una respuesta..."));
                    QString pregunta = p.OriginalPrompt;
                    pregunta.replace(u'\'', QLatin1String("''"));
                    p.Respuesta = FOpenAI->AskAI(QStringLiteral("El resultado de la pregunta: ") + pregunta
                                                     + QStringLiteral(" es el siguiente dataset: ") + datos
                                                     + QStringLiteral(". Muestra este resultado en el formato más "
                                                                      "adecuado posible."),
                                                 p.ResponseId, QString());
                    p.InputTokens += FOpenAI->LastInputTokens();
                    p.OutputTokens += FOpenAI->LastOutputTokens();
                }
            } else {
                p.Respuesta = sql;
            }
        }
    } catch (const std::exception &e) {
        // The exception must not leave the function: on a worker thread it would end the program.
        // A message here makes FinishRequest show the error and leave the conversation alone.
        p.ErrorMessage = MensajeDe(e);
        p.Respuesta = QStringLiteral("No es posible realizar esta consulta. Pruebe a reformular la pregunta. Motivo: ")
            + p.ErrorMessage;
    } catch (...) {
        p.ErrorMessage = QStringLiteral("Error desconocido.");
        p.Respuesta = QStringLiteral("No es posible realizar esta consulta. Pruebe a reformular la pregunta. Motivo: ")
            + p.ErrorMessage;
    }
    if (QThread::currentThread() == thread()) {
        FinishRequest(p);
        return;
    }
    // The form stays while a request runs (it refuses to close), so it is there to finish it.
    QMetaObject::invokeMethod(this, [this, p] { FinishRequest(p); }, Qt::QueuedConnection);
}

// Runs on the form's thread. The request is released first, because the form refuses to close
// while one runs and the statement mode closes it below. Tokens are recorded for failed requests
// too.
void TfGENECIAG::FinishRequest(const TPeticionIA &p)
{
    SetRequestInProgress(false);
    MostrarEstado(QString());
    if (p.TokenUsageIndex >= 0 && p.TokenUsageIndex < FTokenUsage.size()) {
        FTokenUsage[p.TokenUsageIndex].InputTokens = p.InputTokens;
        FTokenUsage[p.TokenUsageIndex].OutputTokens = p.OutputTokens;
        RenderTokenUsage();
    }
    if (!p.ErrorMessage.isEmpty()) {
        generuti::MostrarMensajeSimple(p.ErrorMessage);
        // Leaves before FLastResponseId changes, so the next question continues from the last good
        // answer, and the prompt keeps its text for another try.
        return;
    }
    FLastResponseId = p.ResponseId;
    if (Contiene(p.Params, "Origen:GetTransactSQL")) {
        Answer = FormatSql(p.Respuesta);
        Close();
        return;
    }
    MostrarEstado(QStringLiteral("Adaptación visual..."));
    QString bloque = p.Respuesta;
    // With stored data the SQL button follows the data set's identifier on its line. With SQL but
    // no data it stands alone, and its marker is renamed to SQLTOGGLEBLOCK. With neither, the
    // answer goes in as it came.
    if (!p.DataSetInfo.isEmpty() || !p.SqlInfoMarker.isEmpty()) {
        QString marca = p.SqlInfoMarker;
        if (!p.DataSetInfo.isEmpty())
            bloque += QStringLiteral("\r\n\r\n<b>") + p.DataSetInfo + QStringLiteral("</b> ") + marca;
        else
            bloque += QStringLiteral("\r\n\r\n") + marca.replace(QLatin1String("[[SQLTOGGLE|"), QLatin1String("[[SQLTOGGLEBLOCK|"));
    }
    // The blank line before "---" matters: directly under a line of text, Markdown would read it
    // as a second-level heading. DeleteQuestion later looks for this rule to know where the
    // question begins.
    TheConversation += QStringLiteral("\r\n\r\n---\r\n") + p.QuestionMarkdown + QStringLiteral("\r\n\r\n") + bloque;
    TheConversation = NormalizeLineBreaks(TheConversation);
    SetMarkdown(TheConversation);
    edPrompt->clear();
}

// Removes the text from the rule above the question up to the next question or the end. An unknown
// identifier changes nothing. The page script sends only the last question.
void TfGENECIAG::DeleteQuestion(const QString &QuestionId)
{
    const QString inicio = QStringLiteral("<div class=\"ai-question\" data-question-id=\"") + QuestionId
        + QStringLiteral("\">");
    const qsizetype posicion = TheConversation.indexOf(inicio);
    if (posicion < 0) return;
    qsizetype corte = posicion;
    // Walks through the "---" found before the question and keeps the last one, since earlier ones
    // belong to previous questions or to rules and tables in their answers.
    for (qsizetype p = TheConversation.indexOf(QLatin1String("---")); p >= 0 && p < posicion;
         p = TheConversation.indexOf(QLatin1String("---"), p + 3))
        corte = p;
    qsizetype fin = TheConversation.indexOf(QLatin1String("<div class=\"ai-question\""), posicion + 1);
    if (fin < 0) fin = TheConversation.size();
    TheConversation.remove(corte, fin - corte);
    SetMarkdown(TheConversation);
}
