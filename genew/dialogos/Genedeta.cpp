#include "genew/dialogos/Genedeta.h"

#include "ui_Genedeta.h"

#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiVentanas.h"
#include "platform/rtl/Cp1252.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QFont>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSaveFile>
#include <QTextBrowser>

#include <memory>
#include <new>
#include "platform/rtl/Crlf.h"

TfGENEDETA *fGENEDETA = nullptr;

namespace {


// A text beyond what the viewer's controls hold.
struct TextoExcesivo
{
};

// The memo's text as plain text with the HTML's breaks and rules in place of its tags.
QString HtmlComoTexto(const QString &Html)
{
    QString texto = ReemplazarRepetidamente(kCRLF + kCRLF, kCRLF, Html);
    texto = ReemplazarRepetidamente(QStringLiteral("<br><br>"), kCRLF, texto);
    texto = ReemplazarRepetidamente(QStringLiteral("<hr>"), QString(125, u'-') + kCRLF, texto);
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("HtmlToText"));
    return fGENEINIC->HtmlToText(texto);
}

// "width,height" of the option: a side that is no number keeps `Actual`.
int Lado(const QString &Formato, int Elemento, int Actual)
{
    bool ok = false;
    const int valor = ObtenerElemento(Elemento, Formato, QStringLiteral(",")).trimmed().toInt(&ok);
    return ok ? valor : Actual;
}

void GuardarTexto(TfGENEDETA &Visor, const QString &Texto, const QString &Titulo)
{
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("Esta información excede la capacidad de visualización. "
                                             "¿Desea guardar esta información en un archivo? "),
                              QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    Visor.SaveDialog1->SetFileName(Titulo + QStringLiteral(".TXT"));
    if (!Visor.SaveDialog1->Execute()) return;
    // A failure to save is not reported.
    QSaveFile archivo(Visor.SaveDialog1->FileName());
    if (!archivo.open(QIODevice::WriteOnly)) return;
    archivo.write(Cp1252::encode(Texto));
    archivo.commit();
}

// The viewer of a call: the program's one, or, while that one is on screen (a call from
// inside a shown text), a window of the call's own that fGENEDETA points at until it ends.
class VisorDeLlamada
{
public:
    VisorDeLlamada()
    {
        if (fGENEDETA && fGENEDETA->isVisible()) {
            m_anterior = fGENEDETA;
            m_propio = std::make_unique<TfGENEDETA>();
            fGENEDETA = m_propio.get();
        } else if (!fGENEDETA) {
            fGENEDETA = new TfGENEDETA();
        }
        m_visor = fGENEDETA;
    }
    ~VisorDeLlamada()
    {
        if (!m_propio) return;
        m_propio.reset();
        fGENEDETA = m_anterior;
    }
    VisorDeLlamada(const VisorDeLlamada &) = delete;
    VisorDeLlamada &operator=(const VisorDeLlamada &) = delete;
    TfGENEDETA *operator->() const { return m_visor; }
    TfGENEDETA &operator*() const { return *m_visor; }

private:
    std::unique_ptr<TfGENEDETA> m_propio;
    QPointer<TfGENEDETA> m_anterior;
    TfGENEDETA *m_visor = nullptr;
};

} // namespace

TfGENEDETA::TfGENEDETA(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEDETA)
{
    ui->setupUi(this);
    Panel1 = ui->Panel1;
    pbImprimir = ui->pbImprimir;
    Panel3 = ui->Panel3;
    MemoDetalle = ui->MemoDetalle;
    WebBrowserDetalle = ui->WebBrowserDetalle;
    PanelControl = ui->PanelControl;
    pbConforme = ui->pbConforme;
    TamanoDiseno = size();
    // Nothing of the network or the disk is fetched for a page shown here.
    WebBrowserDetalle->setOpenExternalLinks(false);
    WebBrowserDetalle->setSearchPaths({});
    pbImprimir->SetFlat(true);
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    MostrarWeb(false);
    pbImprimir->OnClick = [this](QObject *s) { pbImprimirClick(s); };
    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    SetPosition(TPosition::poScreenCenter);
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnResize = [this](QObject *s) { FormResize(s); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfGENEDETA::~TfGENEDETA()
{
    if (fGENEDETA == this) fGENEDETA = nullptr;
    delete ui;
}

QString TfGENEDETA::TextoMemo() const
{
    return MemoDetalle->toPlainText().replace(u'\n', kCRLF);
}

void TfGENEDETA::MostrarWeb(bool Web)
{
    WebBrowserDetalle->setVisible(Web);
    MemoDetalle->setVisible(!Web);
}

void TfGENEDETA::FormCreate(QObject *)
{
}

void TfGENEDETA::FormShow(QObject *)
{
    if (fGENEINIC) {
        fGENEINIC->ConfigurarForm(this);
        fGENEINIC->SetInternacionalizacion(this, QString());
    }
    // Without a visible main window the viewer is centred on the screen.
    const auto &principal = HooksGeneruti().formularioPrincipal;
    QWidget *ventana = principal ? principal() : nullptr;
    if (!ventana || ventana->height() <= 50) CentrarEnPantalla(this);
    FormResize(this);
}

void TfGENEDETA::FormActivate(QObject *)
{
    update();
}

void TfGENEDETA::FormClose(QObject *, TCloseAction &Action)
{
    Action = TCloseAction::caHide;
}

void TfGENEDETA::FormResize(QObject *)
{
    pbConforme->move((PanelControl->width() - pbConforme->width()) / 2, pbConforme->y());
}

void TfGENEDETA::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_Escape) {
        Key = 0;
        Close();
        return;
    }
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift, QString(), QString());
}

void TfGENEDETA::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key, QString(), QString());
}

void TfGENEDETA::BuscarDatosDBEdit(QObject *)
{
}

void TfGENEDETA::pbImprimirClick(QObject *)
{
    if (WebBrowserDetalle->isVisible()) {
        if (!fGENEINIC) throw ENoDisponible(QStringLiteral("ImprimirWebBrowser"));
        fGENEINIC->ImprimirWebBrowser(WebBrowserDetalle, QString());
        return;
    }
    if (!PrintDialog1->Execute()) return;
    TModuloDatos::ImprimirTexto(TextoMemo(), Caption(), QString());
}

void TfGENEDETA::pbConformeClick(QObject *)
{
    SetModalResult(TModalResult::mrOk);
}

void TfGENEDETA::WebBrowserDetalleNavigationCompleted(QObject *)
{
    // The page follows the size of the screen's menu font, 12 points being 100 %.
    const double menu = QApplication::font("QMenu").pointSizeF();
    if (menu <= 0) return;
    QFont fuente = WebBrowserDetalle->font();
    fuente.setPointSizeF(QApplication::font().pointSizeF() * menu / 12.0);
    WebBrowserDetalle->document()->setDefaultFont(fuente);
}

void VisualizarDetalle(const QString &Texto, const QString &Titulo, const QString &Opciones)
{
    // 1.
    if (Texto.trimmed().isEmpty()) return;
    // 2.
    VisorDeLlamada visor;
    visor->SetCaption(Titulo);
    try {
        // 3.
        if (Texto.size() > kMaxTextoDetalle) throw TextoExcesivo();
        QFont fuente = visor->MemoDetalle->font();
        const QString definicionFuente = ObtenerValorParametro(QStringLiteral("Fuente"), Opciones);
        if (!definicionFuente.isEmpty()) {
            fuente.setFamily(ObtenerElemento(0, definicionFuente, QStringLiteral(",")));
            bool ok = false;
            const int puntos = ObtenerElemento(1, definicionFuente, QStringLiteral(",")).trimmed().toInt(&ok);
            if (ok && puntos > 0) fuente.setPointSize(puntos);
        } else {
            fuente.setFamily(FuenteAplicacion.family());
            if (FuenteAplicacion.pointSize() > 0) fuente.setPointSize(FuenteAplicacion.pointSize());
        }
        visor->MemoDetalle->setFont(fuente);
        visor->SetActiveControl(visor->pbConforme);
        visor->MemoDetalle->setPlainText(Texto);
        // 4.
        const QString formato = ObtenerValorParametro(QStringLiteral("Formato"), Opciones);
        if (!formato.isEmpty()) {
            visor->resize(Lado(formato, 0, visor->TamanoDiseno.width()), Lado(formato, 1, visor->TamanoDiseno.height()));
        } else {
            const int lado = fGENEINIC ? fGENEINIC->ScaleValue(480) : 480;
            visor->resize(lado, lado);
        }
        if (!Opciones.contains(QLatin1String("Interprete=HTML"))) {
            // 5.
            visor->MostrarWeb(false);
        } else if (PolicyRules.contains(QLatin1String("IgnoreTEdgeBrowser"))) {
            // 6.
            visor->MemoDetalle->setPlainText(HtmlComoTexto(visor->TextoMemo()));
            visor->MostrarWeb(false);
        } else {
            // 7. The page is given to the view as it is; nothing is written or fetched.
            visor->WebBrowserDetalle->setHtml(Texto);
            visor->MostrarWeb(true);
            visor->WebBrowserDetalleNavigationCompleted(visor->WebBrowserDetalle);
        }
        // 8.
        visor->ShowModal();
    } catch (const TextoExcesivo &) {
        GuardarTexto(*visor, Texto, Titulo);
    } catch (const std::bad_alloc &) {
        GuardarTexto(*visor, Texto, Titulo);
    }
}

void InstalarVisorDetalle(TDialogosNucleo &Dialogos)
{
    Dialogos.visualizarDetalle = VisualizarDetalle;
    TModuloDatos::VisorDetalle() = [](const QString &Titulo, const QString &Texto) {
        VisualizarDetalle(Texto, Titulo, QString());
    };
}
