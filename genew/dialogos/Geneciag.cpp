/*
 * Builds the assistant window, adapts it to the origin named in Params and opens conversations
 * with the AI service. The constructor wires the handlers, FormCreate loads the settings, and
 * FormShow chooses caption, size and attached files before StartNewConversation builds a client
 * and gives it those files. Later handlers move through the questions, lock the controls while a
 * question runs, and refuse to close during a request or a print. FOpenAI belongs to one
 * conversation at a time, while the token rows outlive it and cover the whole life of the form.
 */
#include "genew/dialogos/Geneciag.h"

#include "ui_Geneciag.h"

#include "genew/dialogos/Genedict.h"
#include "genew/ia/OpenAIClient.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/SecretosLineas.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/db/Field.h"
#include "genew/datos/KRMTable.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WebBrowser.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>

namespace {

// The list is compared as a whole with AttachedFile in StartNewConversation, so the same files in
// another order, or with spaces between them, would be uploaded one by one instead of being looked
// up in the shared core store.
const QString kArchivosNucleo = QStringLiteral("Database.txt;Forgkeys.txt;DBFuncs.txt");

// A file of the program's folder (the instructions, the page template, the context files).
QString ArchivoPrograma(const QString &Nombre)
{
    // An absolute path is kept, which lets callers attach files from elsewhere. With no program
    // folder known, a plain name stays relative to the working directory.
    if (QDir::isAbsolutePath(Nombre) || CarpetaPrograma.isEmpty()) return Nombre;
    return QDir(CarpetaPrograma).filePath(Nombre);
}

} // namespace

TfGENECIAG::TfGENECIAG(QObject *Owner, TFormStyle Style) : TForm(Owner, Style), ui(new Ui::TfGENECIAG)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fGENECIAG"));
    pbMenu = ui->pbMenu;
    pbMaximizar = ui->pbMaximizar;
    pbNuevo = ui->pbNuevo;
    pbPrimero = ui->pbPrimero;
    pbAnterior = ui->pbAnterior;
    pbSiguiente = ui->pbSiguiente;
    pbUltimo = ui->pbUltimo;
    pbSalir = ui->pbSalir;
    pbMicro = ui->pbMicro;
    pbEnviar = ui->pbEnviar;
    PageControl1 = ui->PageControl1;
    PagConversacion = ui->PagConversacion;
    PagInformacion = ui->PagInformacion;
    LabelNumeroAlbaran = ui->LabelNumeroAlbaran;
    edPrompt = ui->edPrompt;
    EdgeBrowser = ui->EdgeBrowser;
    EdgeBrowserInformacion = ui->EdgeBrowserInformacion;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);
    edPrompt->setMaximumHeight(60);

    // The menu has no button of its own event; pbMenuClick opens it. The items belong to the form
    // and carry the print, PDF and mail commands.
    PopupMenu = new TPopupMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    auto item = [this](const char *nombre, const QString &texto, void (TfGENECIAG::*manejador)(QObject *)) {
        auto *i = new TMenuItem(this);
        i->setObjectName(QString::fromLatin1(nombre));
        i->SetCaption(texto);
        // The handler pointer is captured by value because the click comes long after this
        // lambda's arguments are gone.
        i->OnClick = [this, manejador](QObject *s) { (this->*manejador)(s); };
        PopupMenu->Items()->Add(i);
        return i;
    };
    Imprimir1 = item("Imprimir1", QStringLiteral("&Imprimir"), &TfGENECIAG::pbImprimirClick);
    Imprimir2 = item("Imprimir2", QStringLiteral("Guardar como &PDF"), &TfGENECIAG::pbPDFClick);
    EnviarporEMail1 = item("EnviarporEMail1", QStringLiteral("Enviar por &EMail"), &TfGENECIAG::pbEnviar2_EMailClick);

    pbMenu->OnClick = [this](QObject *s) { pbMenuClick(s); };
    pbMaximizar->OnClick = [this](QObject *s) { pbMaximizarClick(s); };
    pbNuevo->OnClick = [this](QObject *s) { pbNuevoClick(s); };
    pbPrimero->OnClick = [this](QObject *s) { pbPrimeroClick(s); };
    pbAnterior->OnClick = [this](QObject *s) { pbAnteriorClick(s); };
    pbSiguiente->OnClick = [this](QObject *s) { pbSiguienteClick(s); };
    pbUltimo->OnClick = [this](QObject *s) { pbUltimoClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    pbMicro->OnClick = [this](QObject *s) { pbMicroClick(s); };
    pbEnviar->OnClick = [this](QObject *s) { pbEnviarClick(s); };

    // The browsers' events.
    EdgeBrowser->OnWebMessageReceived = [this](QObject *s, const QString &j) { EdgeBrowserWebMessageReceived(s, j); };
    // Both browsers share the message and PDF handlers, which can tell them apart by the sender.
    // Navigation completion is wired for the conversation browser alone.
    EdgeBrowserInformacion->OnWebMessageReceived = [this](QObject *s, const QString &j) {
        EdgeBrowserWebMessageReceived(s, j);
    };
    EdgeBrowser->OnNavigateComplete = [this](QObject *s, bool ok) { EdgeBrowserNavigationCompleted(s, ok); };
    EdgeBrowser->OnPrintToPdfCompleted = [this](QObject *s, bool ok) { EdgeBrowserPrintToPDFCompleted(s, ok); };
    EdgeBrowserInformacion->OnPrintToPdfCompleted = [this](QObject *s, bool ok) {
        EdgeBrowserPrintToPDFCompleted(s, ok);
    };

    // With key preview the form sees a key before the focused control does; FormKeyDown needs this
    // to take Enter before edPrompt turns it into a new line.
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnCloseQuery = [this](QObject *s, bool &c) { FormCloseQuery(s, c); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnDestroy = [this](QObject *s) { FormDestroy(s); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    OnResize = [this](QObject *s) { FormResize(s); };
    // Create comes last, so that any handler it sets off finds the member pointers and the other
    // events already in place.
    Create();
}

TfGENECIAG::~TfGENECIAG()
{
    // The cleanup is called directly, whether or not OnDestroy has already run. Running it twice
    // is harmless: it clears lists and resets a pointer.
    FormDestroy(this);
    delete ui;
}

void TfGENECIAG::FormCreate(QObject *)
{
    Answer.clear();
    QString cfg;
    // Without an active parameter table or the field CfgIAG, cfg stays empty and the lookups below
    // work on an empty text.
    if (ModuloDatos && ModuloDatos->ParamGenerales && ModuloDatos->ParamGenerales->Active())
        if (const TField *campo = ModuloDatos->ParamGenerales->FindField(QStringLiteral("CfgIAG")))
            cfg = campo->AsString();
    APIKey = ValorSecretoLineas(QStringLiteral("ChatGPTAPIKey"), cfg);
    LangModel = ObtenerValorParametro(QStringLiteral("LangModel"), cfg);
    BaseURL = ObtenerValorParametro(QStringLiteral("URLBaseIA"), cfg);
    URLGeocodificacion = ObtenerValorParametro(QStringLiteral("URLGeocodificacionIA"), cfg);
    URLMapas = ObtenerValorParametro(QStringLiteral("URLMapasIA"), cfg);
    FSecureHostName = QStringLiteral("geneciag.local");
    FSecureHostFolder = QDir(QDir::tempPath()).filePath(QStringLiteral("DorvantixWebView2"));
    // The page methods test these flags before they touch a browser; RenderTokenUsage, for one,
    // returns at once while FTokenWebViewReady is false.
    FWebViewReady = FTokenWebViewReady = FSecureHostReady = FTokenSecureHostReady = false;
    FStoredDataSets.clear();
    FTokenUsage.clear();
    // Zero means that no conversation has begun. StartNewConversation raises it first, so the
    // first one is number 1, where the token page starts counting.
    FTokenConversationId = 0;
    FGeocodedLocations.clear();
    FNextDataSetId = 0;
    FNextQuestionId = 0;
    FRequestInProgress = false;
    FPrintInProgress = false;
}

void TfGENECIAG::FormShow(QObject *)
{
    if (fGENEINIC) {
        fGENEINIC->ConfigurarForm(this);
        fGENEINIC->SetInternacionalizacion(this, QString());
    }
    // The general mode takes the right side of the main window in two interface layouts. For
    // another origin, the form is centred on the primary screen when the active window is a
    // different one and at most 50 pixels high.
    if (Params.contains(QLatin1String("Origen:General"))) {
        if (fGENEINIC && (ModalidadInterfazOperativa == QLatin1String("Lateral")
                          || ModalidadInterfazOperativa == QLatin1String("Clasica")))
            fGENEINIC->SetFormDimensionStd(this, QStringLiteral("RightSide"));
    } else if (QWidget *principal = QApplication::activeWindow(); principal && principal != this
               && principal->height() <= 50) {
        if (QScreen *pantalla = QGuiApplication::primaryScreen())
            move(pantalla->availableGeometry().center() - rect().center());
    }
    if (Params.contains(QLatin1String("Origen:TKRMDBGrid"))) {
        SetCaption(QStringLiteral("Preguntar a la IA acerca de esta consulta"));
        // Three quarters of the parent window's height: 800 pixels give 600. Without a parent
        // window the height is left alone.
        if (QWidget *principal = window()->parentWidget() ? window()->parentWidget()->window() : nullptr)
            SetHeight(principal->height() * 3 / 4);
    } else if (Params.contains(QLatin1String("Origen:TfGENEPREV"))) {
        SetCaption(QStringLiteral("Preguntar a la IA acerca de este informe"));
    } else if (Params.contains(QLatin1String("Origen:GetTransactSQL"))) {
        SetCaption(QStringLiteral("Preguntar a la IA para crear una consulta Transact SQL"));
        // The height is given for 96 dots per inch and scaled: at 144 it becomes 345 pixels.
        SetHeight(230 * logicalDpiY() / 96);
        for (TSpeedButton *b : {pbNuevo, pbMenu, pbPrimero, pbAnterior, pbSiguiente, pbUltimo, pbMaximizar})
            b->setEnabled(false);
        PageControl1->setTabVisible(PageControl1->indexOf(PagInformacion), false);
    }
    if (Params.contains(QLatin1String("Origen:General")) || Params.contains(QLatin1String("Origen:GetTransactSQL")))
        AttachedFile = kArchivosNucleo;
    // AttachedFile must be settled by now, since StartNewConversation reads it. Every showing of
    // the form passes here and so begins a new conversation.
    CrearWebViews();
    PageControl1->setCurrentWidget(PagConversacion);
    StartNewConversation();
}

void TfGENECIAG::FormActivate(QObject *)
{
    update();
}

void TfGENECIAG::StartNewConversation()
{
    // Raised before RenderTokenUsage, so that the new conversation gets its own table. FTokenUsage
    // is kept on purpose of the session totals, while the data sets are dropped and numbered again
    // from @1.
    ++FTokenConversationId;
    FLastResponseId.clear();
    FNextQuestionId = 0;
    FNextDataSetId = 0;
    FStoredDataSets.clear();

    // Releases the old client first; the assignment alone would build the new one while the old
    // one still existed.
    FOpenAI.reset();
    FOpenAI = std::make_unique<TOpenAIClient>(APIKey, LangModel, BaseURL);
    FOpenAI->LoadInstructions(ArchivoPrograma(QStringLiteral("AskAIPrompt.md")));
    LoadHtmlTemplate(ArchivoPrograma(QStringLiteral("IAHTMLTemplate.html")));
    RenderTokenUsage();

    CursorEspera cursor;
    try {
        FOpenAI->ClearConversationFiles();
        if (!AttachedFile.trimmed().isEmpty()) {
            QStringList nombres;
            for (const QString &n : AttachedFile.split(u';')) nombres << n.trimmed();
            bool sembrado = false;
            // The core files are first looked up as a ready vector store. If one is found, the
            // client is seeded with it and the uploads below are skipped; if not, the same files
            // go through the ordinary loop.
            if (AttachedFile.trimmed().compare(kArchivosNucleo, Qt::CaseInsensitive) == 0) {
                QStringList rutas;
                for (const QString &n : nombres) rutas << ArchivoPrograma(n);
                QString almacen, clave;
                QStringList ids;
                if (TOpenAIClient::TryGetCoreVectorStore(APIKey, rutas, almacen, ids, clave)) {
                    FOpenAI->SeedCoreVectorStore(clave, almacen, ids);
                    sembrado = true;
                }
            }
            if (!sembrado)
                for (const QString &n : nombres) {
                    // Empty names come from doubled or trailing semicolons: "a.txt;;b.txt" yields
                    // three names, of which two are uploaded.
                    if (n.isEmpty()) continue;
                    const QString ruta = ArchivoPrograma(n);
                    const QString id = FOpenAI->UploadFileCached(APIKey, ruta);
                    // Files fit for retrieval join the conversation's searchable files; the others
                    // are handed over as direct input.
                    if (TOpenAIClient::IsSupportedForRetrieval(ruta)) FOpenAI->AddConversationFile(id);
                    else FOpenAI->AddDirectInputFile(id);
                }
        }
    } catch (...) {
        // A client with only part of its files is not kept. The caller gets the exception, and
        // FOpenAI stays null until another conversation starts.
        FOpenAI.reset();
        throw;
    }
}

void TfGENECIAG::SetRequestInProgress(bool Value)
{
    FRequestInProgress = Value;
    for (QWidget *w : std::initializer_list<QWidget *>{pbEnviar, pbNuevo, pbMicro, pbMenu, edPrompt})
        w->setEnabled(!Value);
    // The statement mode hides this tab in FormShow, so it is left out here; otherwise the end of
    // a request would show it.
    if (!Params.contains(QLatin1String("Origen:GetTransactSQL")))
        PageControl1->setTabVisible(PageControl1->indexOf(PagInformacion), !Value);
    if (Value) {
        setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
        // The focus is set after the controls are enabled, because a disabled widget cannot take
        // it.
        edPrompt->setFocus();
    }
}

void TfGENECIAG::pbNuevoClick(QObject *)
{
    {
        // The inner block ends the wait cursor before the focus moves. If the new conversation
        // fails, the exception skips the lines after the block, so the typed prompt survives
        // although the old conversation is gone.
        CursorEspera cursor;
        TheConversation.clear();
        FLastResponseId.clear();
        SetMarkdown(QString());
        StartNewConversation();
    }
    edPrompt->clear();
    PageControl1->setCurrentWidget(PagConversacion);
    edPrompt->setFocus();
}

void TfGENECIAG::NavigateQuestion(const QString &Direction)
{
    // Direction goes into the script between single quotes exactly as given, so it has to be a
    // plain word such as "first" or "prev". Before the browser exists, only the focus moves.
    if (EdgeBrowser->WebViewCreated())
        EdgeBrowser->ExecuteScript(WrapPageScript(QStringLiteral("window.DorvantixGeneciagScripts.navigateToQuestion('")
                                                  + Direction + QStringLiteral("');")));
    edPrompt->setFocus();
}

void TfGENECIAG::pbPrimeroClick(QObject *)
{
    NavigateQuestion(QStringLiteral("first"));
}

void TfGENECIAG::pbAnteriorClick(QObject *)
{
    NavigateQuestion(QStringLiteral("prev"));
}

void TfGENECIAG::pbSiguienteClick(QObject *)
{
    NavigateQuestion(QStringLiteral("next"));
}

void TfGENECIAG::pbUltimoClick(QObject *)
{
    NavigateQuestion(QStringLiteral("last"));
}

void TfGENECIAG::pbMicroClick(QObject *)
{
    AlternarDictado(edPrompt);
    // The button's state is read back from the kernel's dictation target rather than toggled, so
    // it stays up if dictation did not start on edPrompt.
    pbMicro->setChecked(fGENEINIC && fGENEINIC->DictadoControlObjetivo == edPrompt);
}

void TfGENECIAG::pbMaximizarClick(QObject *)
{
    if (FormStyle() == TFormStyle::fsMDIChild) {
        if (SubWindow()) SubWindow()->showMaximized();
    } else if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QStringLiteral("Fit"));
    }
}

void TfGENECIAG::pbMenuClick(QObject *)
{
    const QPoint p = QCursor::pos();
    PopupMenu->Popup(p.x(), p.y());
}

void TfGENECIAG::pbSalirClick(QObject *)
{
    // Emptying Answer tells a caller that waits for a statement that none was chosen.
    Answer.clear();
    Close();
}

void TfGENECIAG::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_Escape) {
        Key = 0;
        Close();
        return;
    }
    // Enter sends the question. During a request edPrompt is disabled and has no focus, so Enter
    // cannot send a second one.
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && edPrompt->hasFocus()) {
        Key = 0;
        pbEnviarClick(pbEnviar);
        return;
    }
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfGENECIAG::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfGENECIAG::FormResize(QObject *)
{
    if (!pbSalir || !pbUltimo) return;
    // The full button needs 90 pixels at 96 dots per inch plus a margin of 6. In a 700 pixel bar,
    // 604 remain; if pbUltimo ends at 610, the button shrinks to its icon.
    const int ancho = 90 * logicalDpiX() / 96;
    if (pbSalir->parentWidget()->width() - ancho - 6 < pbUltimo->geometry().right()) {
        pbSalir->setText(QString());
        pbSalir->setMinimumWidth(0);
        pbSalir->setFixedWidth(qMax(pbSalir->height(), 22));
    } else {
        pbSalir->setText(QStringLiteral("&Salir"));
        pbSalir->setMinimumWidth(ancho);
        // setFixedWidth also lowered the maximum, so it must be lifted here or the button would
        // stay narrow.
        pbSalir->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void TfGENECIAG::FormCloseQuery(QObject *, bool &CanClose)
{
    // The worker still uses the form and its client, so closing has to wait. If a print is pending
    // too, the request's message is the one shown.
    if (FRequestInProgress) {
        StatusBar1->SetSimpleText(QStringLiteral("Espere a que termine la consulta en curso."));
        CanClose = false;
    } else if (FPrintInProgress) {
        StatusBar1->SetSimpleText(QStringLiteral("Espere a que termine o cancele la impresión en curso."));
        CanClose = false;
    }
}

void TfGENECIAG::FormClose(QObject *, TCloseAction &Action)
{
    // An MDI child is freed on closing; in the normal style the action stays as it came, and the
    // object can outlive the closing so that its Answer can be read.
    if (FormStyle() == TFormStyle::fsMDIChild) Action = TCloseAction::caFree;
}

void TfGENECIAG::FormDestroy(QObject *)
{
    FGeocodedLocations.clear();
    FStoredDataSets.clear();
    FTokenUsage.clear();
    FOpenAI.reset();
}

void RegistrarConsultaIA()
{
    // The kernel receives a factory that returns a plain TForm, so it can open the assistant
    // without knowing this class.
    CreacionConsultaIA() = [](QObject *Owner, bool HijoMDI) -> TForm * {
        return new TfGENECIAG(Owner, HijoMDI ? TFormStyle::fsMDIChild : TFormStyle::fsNormal);
    };
}
