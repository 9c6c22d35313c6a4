// The AI chat's options menu on the page of the active tab: print it, save it as a PDF file,
// and hand it as a PDF attachment to a new e-mail of the desktop's mail program. One export
// runs at a time: the commands are disabled while it does.
#include "genew/dialogos/Geneciag.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WebBrowser.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTabWidget>

// Returns the dialog by reference, so the stored function can be replaced by assignment. The
// replacement is shared by the whole program, not kept per form. pbPDFClick reads an empty result
// as a cancelled choice.
std::function<QString(QWidget *Parent, const QString &Propuesto)> &TfGENECIAG::DialogoGuardarPdf()
{
    static std::function<QString(QWidget *, const QString &)> dialogo = [](QWidget *padre, const QString &propuesto) {
        // The dialog leaves the program's current folder as it was.
        QFileDialog d(padre, QString(), propuesto, QStringLiteral("Archivos PDF (*.pdf)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("pdf"));
        d.selectFile(propuesto);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
        return d.selectedFiles().first();
    };
    return dialogo;
}

// Asked anew at each call: a tab change between two calls changes the target. A current page other
// than PagInformacion yields the chat's browser.
TWebBrowser *TfGENECIAG::ActiveBrowser() const
{
    return PageControl1->currentWidget() == PagInformacion ? EdgeBrowserInformacion : EdgeBrowser;
}

// Mirrors FExportInProgress in the menu, so it has to run after the flag changes; entries that are
// null are skipped.
void TfGENECIAG::ActualizarComandosExportacion()
{
    for (TMenuItem *i : {Imprimir1, Imprimir2, EnviarporEMail1})
        if (i) i->SetEnabled(!FExportInProgress);
}

void TfGENECIAG::pbImprimirClick(QObject *)
{
    TWebBrowser *b = ActiveBrowser();
    // WrapPageScript goes first because a freshly loaded page has no DorvantixGeneciagScripts
    // object until the wrapper installs it.
    if (b->WebViewCreated()) b->ExecuteScript(WrapPageScript(QStringLiteral("window.DorvantixGeneciagScripts.print();")));
}

void TfGENECIAG::pbPDFClick(QObject *)
{
    // Tested before the dialog opens, so that no name is asked for in vain. ExportToPdf tests
    // again because events keep running while the dialog is open.
    if (!ActiveBrowser()->WebViewCreated() || FExportInProgress) return;
    const QString archivo = DialogoGuardarPdf()(this, QStringLiteral("Consulta_IA.pdf"));
    if (archivo.isEmpty()) return;
    if (!ExportToPdf(archivo, {}))
        StatusBar1->SetSimpleText(QStringLiteral("No se ha podido iniciar la exportación a PDF."));
}

// True means only that the export has started; the outcome reaches Callback later, through
// EdgeBrowserPrintToPDFCompleted. A call refused by the first check leaves the callback of a
// running export untouched.
bool TfGENECIAG::ExportToPdf(const QString &ResultFilePath, std::function<void(bool)> Callback)
{
    TWebBrowser *b = ActiveBrowser();
    if (!b->WebViewCreated() || FExportInProgress) return false;
    FPdfExportCallback = std::move(Callback);
    StatusBar1->SetSimpleText(QStringLiteral("Generando el archivo PDF..."));
    const bool iniciada = b->PrintToPdf(ResultFilePath);
    // An export that did not start drops its callback and whatever that captured.
    if (!iniciada) FPdfExportCallback = {};
    FExportInProgress = iniciada;
    ActualizarComandosExportacion();
    return iniciada;
}

void TfGENECIAG::EdgeBrowserPrintToPDFCompleted(QObject *, bool IsSuccessful)
{
    StatusBar1->SetSimpleText(IsSuccessful ? QStringLiteral("El archivo PDF se ha generado correctamente.")
                                           : QStringLiteral("No se ha podido generar el archivo PDF."));
    FExportInProgress = false;
    ActualizarComandosExportacion();
    // The callback is moved to a local and the member emptied before the call, with the flag
    // already down. A callback that starts another export can therefore store its own without
    // losing it here.
    auto llamada = std::move(FPdfExportCallback);
    FPdfExportCallback = {};
    if (llamada) llamada(IsSuccessful);
}

void TfGENECIAG::pbEnviar2_EMailClick(QObject *)
{
    if (!ActiveBrowser()->WebViewCreated()) return;
    const QString LPdfFileName = QDir(QDir::tempPath()).filePath(
        QStringLiteral("Consulta_IA_") + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".pdf"));
    // The completion arrives after this method has returned, so the lambda holds the file name by
    // value and the form through a QPointer, which turns null if the form is destroyed.
    QPointer<TfGENECIAG> forma(this);
    ExportToPdf(LPdfFileName, [forma, LPdfFileName](bool ok) {
        if (ok && fGENEINIC
            && !fGENEINIC->EnviarEMailOutlook(
                QString(), QString(), QStringLiteral("Conversación con IA sobre información empresarial"),
                QStringLiteral("Hola.\r\n\r\nTe envío adjunto un documento PDF que recoge una conversación mantenida "
                               "con una herramienta de inteligencia artificial sobre nuestros datos empresariales."
                               "\r\n\r\nConsidero que el contenido puede resultar de tu interés, por lo que he "
                               "querido compartirlo contigo para que puedas consultarlo cuando te resulte "
                               "conveniente."),
                LPdfFileName, QString(), false))
            MensajeInformacionSegunSilencio(QStringLiteral("No se ha podido abrir el cliente de correo Outlook."));
        if (forma) forma->StatusBar1->SetSimpleText(QString());
        // Runs after success and failure alike; the test is there because a failed print may have
        // written no file.
        if (QFile::exists(LPdfFileName)) QFile::remove(LPdfFileName);
    });
}
