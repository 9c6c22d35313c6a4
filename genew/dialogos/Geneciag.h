#pragma once
// TfGENECIAG: "Consultar a la IA", the form in which a user asks the AI service about the
// company's data and reads the answers as a rendered conversation. The origin (Params) decides
// the mode: "Origen:General" asks through a query the service writes and the form runs
// read-only, "Origen:TKRMDBGrid" and "Origen:TfGENEPREV" ask about an attached file, the
// "Origen:GetTransactSQL" origins only return a statement (Answer). Each question runs on a
// worker thread; the query of the general mode runs on the user-interface thread while the
// worker waits. Results are kept as numbered data sets (@1, @2 …) that later questions name,
// and the tokens of each question are shown on the tab "Información".
//
// Files: Geneciag.cpp (form and modes), GeneciagPreguntas.cpp (questions and worker),
// GeneciagPagina.cpp (page and rendering), GeneciagTextos.cpp (text routines and markers),
// GeneciagDatos.cpp (data sets and tokens), GeneciagExportacion.cpp (print and export).
#include "platform/ui/Form.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QPlainTextEdit;
class QTabWidget;
class TLabel;
class TMenuItem;
class TOpenAIClient;
class TPopupMenu;
class TSpeedButton;
class TStatusBar;
class TWebBrowser;
namespace Ui {
class TfGENECIAG;
}

struct TStoredDataSet
{
    QString Id;
    QString Description;
    QString DataSetText;
};

struct TTokenUsage
{
    int ConversationId = 0;
    QString Question;
    qint64 InputTokens = 0;
    qint64 OutputTokens = 0;
};

// What a question's worker carries from pbEnviarClick to FinishRequest.
struct TPeticionIA
{
    QString Prompt;
    QString OriginalPrompt;
    int TokenUsageIndex = -1;
    QString PreviousResponseId;
    QString Params;
    QString QuestionMarkdown;
    // Filled by the worker.
    QString ResponseId;
    QString Respuesta;
    QString ErrorMessage;
    QString DataSetInfo;
    QString SqlInfoMarker;
    qint64 InputTokens = 0;
    qint64 OutputTokens = 0;
};

class TfGENECIAG : public TForm
{
    Q_OBJECT
    Q_PROPERTY(QString AttachedFile MEMBER AttachedFile)
    Q_PROPERTY(QString Params MEMBER Params)
    Q_PROPERTY(QString Answer MEMBER Answer)
public:
    explicit TfGENECIAG(QObject *Owner = nullptr, TFormStyle Style = TFormStyle::fsNormal);
    ~TfGENECIAG() override;

    TSpeedButton *pbMenu = nullptr;
    TSpeedButton *pbMaximizar = nullptr;
    TSpeedButton *pbNuevo = nullptr;
    TSpeedButton *pbPrimero = nullptr;
    TSpeedButton *pbAnterior = nullptr;
    TSpeedButton *pbSiguiente = nullptr;
    TSpeedButton *pbUltimo = nullptr;
    TSpeedButton *pbSalir = nullptr;
    TSpeedButton *pbMicro = nullptr;
    TSpeedButton *pbEnviar = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *PagConversacion = nullptr;
    QWidget *PagInformacion = nullptr;
    TLabel *LabelNumeroAlbaran = nullptr;
    QPlainTextEdit *edPrompt = nullptr;
    TWebBrowser *EdgeBrowser = nullptr;
    TWebBrowser *EdgeBrowserInformacion = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    TPopupMenu *PopupMenu = nullptr;
    TMenuItem *Imprimir1 = nullptr;
    TMenuItem *Imprimir2 = nullptr;
    TMenuItem *EnviarporEMail1 = nullptr;

    // ---- Form and modes ---------------------------------------------------------------------
    QString Params;
    QString AttachedFile;
    QString APIKey;
    QString LangModel;
    // The service's base address ("URLBaseIA" of the AI settings).
    QString BaseURL;
    QString Answer;
    QString TheConversation;
    QString FLastResponseId;
    std::unique_ptr<TOpenAIClient> FOpenAI;
    int FNextQuestionId = 0;
    bool FRequestInProgress = false;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormCloseQuery(QObject *Sender, bool &CanClose);
    Q_INVOKABLE void FormDestroy(QObject *Sender);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void FormResize(QObject *Sender);
    Q_INVOKABLE void pbEnviarClick(QObject *Sender);
    Q_INVOKABLE void pbMicroClick(QObject *Sender);
    Q_INVOKABLE void pbNuevoClick(QObject *Sender);
    Q_INVOKABLE void pbPrimeroClick(QObject *Sender);
    Q_INVOKABLE void pbAnteriorClick(QObject *Sender);
    Q_INVOKABLE void pbSiguienteClick(QObject *Sender);
    Q_INVOKABLE void pbUltimoClick(QObject *Sender);
    Q_INVOKABLE void pbMaximizarClick(QObject *Sender);
    Q_INVOKABLE void pbMenuClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

    void StartNewConversation();
    void SetRequestInProgress(bool Value);
    // Runs on the worker thread; hands the status texts, the data step and FinishRequest to
    // the user-interface thread.
    void ExecuteRequest(TPeticionIA Peticion);
    void FinishRequest(const TPeticionIA &Peticion);
    void NavigateQuestion(const QString &Direction);
    void DeleteQuestion(const QString &QuestionId);
    // The question heading of question n.
    static QString QuestionHeading(int Numero, const QString &Pregunta);

    // The worker of a question: by default a thread of its own; tests may run it otherwise.
    static std::function<void(std::function<void()> Trabajo)> &IniciarTrabajo();
    // The data step of the general mode: the query's rows as result text, or an error text
    // beginning "Error" (by default a read-only run of one plain query on the company
    // database).
    static QString EjecutarConsultaDatos(const QString &SentenciaSQL);
    // Text of a status (queued to the user-interface thread when called from the worker).
    void MostrarEstado(const QString &Texto);

    // ---- Page and rendering -------------------------------------------------------------------
    QString FMarkdown;
    bool FWebViewReady = false;
    bool FTokenWebViewReady = false;
    bool FSecureHostReady = false;
    bool FTokenSecureHostReady = false;
    QString FSecureHostName;
    QString FSecureHostFolder;
    QString FHTMLTemplate;
    QHash<QString, QString> FGeocodedLocations;
    bool FPrintInProgress = false;
    // The geocoding search address and the map site ("URLGeocodificacionIA", "URLMapasIA" of
    // the AI settings); empty, addresses are not looked up and maps show as text.
    QString URLGeocodificacion;
    QString URLMapas;

    void SetMarkdown(const QString &AMarkdown);
    void RenderChat();
    QString BuildChatHtml(const QString &Markdown);
    QString ApplyHtmlTemplate(const QString &Body, bool WithWarning) const;
    bool EnsureVirtualHost(TWebBrowser *Browser, bool WebViewReady, bool &HostReady);
    bool ShowHtmlThroughHost(const QString &Html, const QString &FileName, bool &HostReady, bool WebViewReady,
                             TWebBrowser *Browser);
    void LoadHtmlTemplate(const QString &FileName);
    QString ExpandMapAddresses(const QString &Html);
    QString ExpandMaps(const QString &Html) const;
    bool TryGeocodeAddress(const QString &Address, QString &Latitude, QString &Longitude);
    void CrearWebViews();
    void EdgeBrowserCreateWebViewCompleted(bool Ok);
    void EdgeBrowserInformacionCreateWebViewCompleted(bool Ok);
    void EdgeBrowserNavigationCompleted(QObject *Sender, bool Ok);
    void EdgeBrowserWebMessageReceived(QObject *Sender, const QString &Json);

    // Text routines (no state).
    static QString ExpandSqlToggles(const QString &Html);
    static QString ExpandMaps(const QString &Html, const QString &SitioMapas);
    static bool TryNormalizeCoordinate(const QString &Text, QString &Normalized, double Max, double Min);
    static QString WrapPageScript(const QString &Script);
    static QString NormalizeLineBreaks(const QString &Text);
    static QString CleanSql(const QString &Text);
    static QString FormatSql(const QString &Text);
    static QString HtmlEscape(const QString &Text);
    // CommonMark to HTML with raw HTML off: HTML in the text shows as text.
    static QString MarkdownAHtml(const QString &Markdown);
    // The SQL of a marker, URL-encoded so that Markdown leaves it as it is.
    static QString CodificarSql(const QString &Sql);

    // ---- Data sets and tokens -----------------------------------------------------------------
    QList<TStoredDataSet> FStoredDataSets;
    int FNextDataSetId = 0;
    QList<TTokenUsage> FTokenUsage;
    int FTokenConversationId = 0;

    QString StoreDataSet(const QString &Description, const QString &DataSetText);
    QString ResolveDataSetReferences(const QString &Prompt) const;
    // The text sent for a question that names data sets.
    QString TextoPreguntaDataSets(const QString &Pregunta) const;
    int AddTokenUsage(const QString &Question);
    void RenderTokenUsage();
    QString TokenUsageHtml() const;

    // ---- Print and export ---------------------------------------------------------------------
    std::function<void(bool)> FPdfExportCallback;
    bool FExportInProgress = false;

    TWebBrowser *ActiveBrowser() const;
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbPDFClick(QObject *Sender);
    Q_INVOKABLE void pbEnviar2_EMailClick(QObject *Sender);
    bool ExportToPdf(const QString &ResultFilePath, std::function<void(bool)> Callback);
    void EdgeBrowserPrintToPDFCompleted(QObject *Sender, bool IsSuccessful);
    void ActualizarComandosExportacion();
    // The save dialog of "Guardar como &PDF": the chosen file, empty when cancelled; tests
    // replace it.
    static std::function<QString(QWidget *Parent, const QString &Propuesto)> &DialogoGuardarPdf();

private:
    Ui::TfGENECIAG *ui;
};

// Registers the form as the AI assistant the kernel opens (AbrirConsultaIA).
void RegistrarConsultaIA();
