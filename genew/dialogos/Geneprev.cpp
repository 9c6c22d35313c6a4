// The report preview window: pages, zoom, printing, closing and cancelling the listing. The
// exports, the help and the AI assistant are in GeneprevExportacion.cpp.
#include "genew/dialogos/Geneprev.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/GestionExcepcionesDialogo.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/report/QRBands.h"
#include "platform/report/QRExcelFilter.h"
#include "platform/report/QRExportFilters.h"
#include "platform/report/QRPreview.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"
#include "platform/ui/SpeedButton.h"

#include "ui_Geneprev.h"

#include <QMoveEvent>
#include <QPrinter>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWheelEvent>

namespace {

const QString kEnProgreso = QStringLiteral("En Progreso");
const QString kFinalizada = QStringLiteral("Finalizada");

// The launcher and the suite program keep the size they give the window themselves.
bool ProgramaConTamanoPropio()
{
    return EsProgramaEnEjecucion(QStringLiteral("KRMVEX.EXE")) || EsProgramaEnEjecucion(QStringLiteral("Dorvantix.EXE"));
}

} // namespace

TfGENEPREV::TfGENEPREV(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEPREV)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose, false);
    SpinEditPagina = ui->SpinEditPagina;
    pbPrimero_Pagina = ui->pbPrimero_Pagina;
    pbUltimo_Pagina = ui->pbUltimo_Pagina;
    SpinEditZoom = ui->SpinEditZoom;
    pbAjustar_ZoomToFit = ui->pbAjustar_ZoomToFit;
    pb_ZoomTo100 = ui->pb_ZoomTo100;
    pbAjustar2_ZoomToWidth = ui->pbAjustar2_ZoomToWidth;
    pbImprimir = ui->pbImprimir;
    pbImprimir2_Pagina = ui->pbImprimir2_Pagina;
    pbExportar = ui->pbExportar;
    pbExcel_Exportar = ui->pbExcel_Exportar;
    pbPDF_Exportar = ui->pbPDF_Exportar;
    pbAyuda = ui->pbAyuda;
    pbIAG = ui->pbIAG;
    pbSalir = ui->pbSalir;
    QRPreview1 = ui->QRPreview1;
    ProgressBar1 = ui->ProgressBar1;

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    CancelarelListado1 = new TMenuItem(this);
    CancelarelListado1->setObjectName(QStringLiteral("CancelarelListado1"));
    CancelarelListado1->SetCaption(QStringLiteral("&Cancelar el Listado"));
    CancelarelListado1->SetShortCut(QKeySequence(Qt::Key_Escape));
    PopupMenu1->Items()->Add(CancelarelListado1);
    QRCSVFilter1 = new TQRCSVFilter(this);
    QRCSVFilter1->setObjectName(QStringLiteral("QRCSVFilter1"));
    QRCSVFilter1->SetSeparator(QStringLiteral(";"));
    QRExcelFilter1 = new TQRExcelFilter(this);
    QRExcelFilter1->setObjectName(QStringLiteral("QRExcelFilter1"));

    auto conGestion = [this](void (TfGENEPREV::*manejador)(QObject *)) {
        return [this, manejador](QObject *s) { ConGestionExcepciones(s, [&] { (this->*manejador)(s); }); };
    };
    pbPrimero_Pagina->OnClick = conGestion(&TfGENEPREV::pbPrimero_PaginaClick);
    pbUltimo_Pagina->OnClick = conGestion(&TfGENEPREV::pbUltimo_PaginaClick);
    pbAjustar_ZoomToFit->OnClick = conGestion(&TfGENEPREV::pbAjustar_ZoomToFitClick);
    pb_ZoomTo100->OnClick = conGestion(&TfGENEPREV::pb_ZoomTo100Click);
    pbAjustar2_ZoomToWidth->OnClick = conGestion(&TfGENEPREV::pbAjustar2_ZoomToWidthClick);
    pbImprimir->OnClick = conGestion(&TfGENEPREV::pbImprimirClick);
    pbImprimir2_Pagina->OnClick = conGestion(&TfGENEPREV::pbImprimir2_PaginaClick);
    pbExportar->OnClick = conGestion(&TfGENEPREV::pbExportarClick);
    pbExcel_Exportar->OnClick = conGestion(&TfGENEPREV::pbExcel_ExportarClick);
    pbPDF_Exportar->OnClick = conGestion(&TfGENEPREV::pbPDF_ExportarClick);
    pbAyuda->OnClick = conGestion(&TfGENEPREV::pbAyudaClick);
    pbIAG->OnClick = conGestion(&TfGENEPREV::pbIAGClick);
    pbSalir->OnClick = conGestion(&TfGENEPREV::pbSalirClick);
    CancelarelListado1->OnClick = conGestion(&TfGENEPREV::CancelarelListado1Click);
    connect(SpinEditPagina, &QSpinBox::valueChanged, this, [this] { SpinEditPaginaChange(SpinEditPagina); });
    connect(SpinEditZoom, &QSpinBox::valueChanged, this, [this] { SpinEditZoomChange(SpinEditZoom); });
    connect(QRPreview1, &TQRPreview::PageAvailable, this, [this](int n) { QRPreview1PageAvailable(QRPreview1, n); });
    connect(QRPreview1, &TQRPreview::ProgressUpdate, this, [this](int p) { QRPreview1ProgressUpdate(QRPreview1, p); });
    QRPreview1->viewport()->installEventFilter(this);

    SetKeyPreview(true);
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnResize = [this](QObject *s) { FormResize(s); };
    OnCloseQuery = [this](QObject *s, bool &c) { FormCloseQuery(s, c); };
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caFree; };
    OnActivate = [this](QObject *) { setWindowFlag(Qt::WindowStaysOnTopHint, false); };

    // Creation.
    move(0, 0);
    ProgressBar1->setRange(0, 100);
    ListadoNoCancelable = false;
    ListadoDesdePrevisualizacion = false;
    if (fGENEINIC) fGENEINIC->ConfigurarForm(this);
    pbIAG->setEnabled(true);
    Create();
}

TfGENEPREV::~TfGENEPREV()
{
    delete ui;
}

void TfGENEPREV::AsignarInforme(TQuickRep *Informe)
{
    if (m_vigilante) disconnect(m_vigilante, nullptr, this, nullptr);
    m_quickRep = Informe;
    m_vigilante = Informe;
    QRPreview1->SetQRPrinter(Informe ? Informe->QRPrinter() : nullptr);
    if (!Informe) return;
    // The event outlives the window harmlessly: it does nothing once the window has gone.
    Informe->AfterPrint = [vista = QPointer<TfGENEPREV>(this)](QObject *s) {
        if (vista) vista->QuickReportAfterPrint(s);
    };
    // A report that goes away takes nothing of the window with it: the window shows nothing
    // more and can still be closed.
    connect(m_vigilante, &QObject::destroyed, this, [this] {
        QRPreview1->SetQRPrinter(nullptr);
        SituacionImpresion = kFinalizada;
    });
}

void TfGENEPREV::QuickReportAfterPrint(QObject *)
{
    SituacionImpresion = kFinalizada;
}

// ---- Showing, position and size ----------------------------------------------------------

void TfGENEPREV::FormShow(QObject *)
{
    {
        const QSignalBlocker bloqueo(SpinEditPagina);
        SpinEditPagina->setRange(1, 999999);
        SpinEditPagina->setValue(1);
    }
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
    EsPrimeraVez = true;
    // The engine generates the pages before the window is shown: those already there count
    // as having just become available.
    if (QuickRep() && QuickRep()->QRPrinter()->PageCount() > 0)
        QRPreview1PageAvailable(QRPreview1, QuickRep()->QRPrinter()->PageCount());
    // A run already ended has nothing more to show on the progress bar.
    if (QuickRep() && QuickRep()->QRPrinter()->Status() == TQRPrinterStatus::mpFinished) ProgressBar1->hide();
}

void TfGENEPREV::moveEvent(QMoveEvent *Evento)
{
    TForm::moveEvent(Evento);
    const QWidget *principal = generuti::FormularioPrincipal();
    if (principal && principal != this && pos() != principal->pos()) move(principal->pos());
}

void TfGENEPREV::FormResize(QObject *)
{
    static bool ajustando = false;
    if (ajustando || !fGENEINIC || ProgramaConTamanoPropio()) return;
    ajustando = true;
    struct Fin { bool &b; ~Fin() { b = false; } } fin{ajustando};
    fGENEINIC->SetFormDimensionStd(this, QStringLiteral("Fit"));
}

// ---- Pages and zoom ----------------------------------------------------------------------

void TfGENEPREV::QRPreview1PageAvailable(QObject *, int PageNum)
{
    unsetCursor();
    UltimaPagina = PageNum;
    if (!EsPrimeraVez) return;
    EsPrimeraVez = false;
    SpinEditPagina->setValue(1);
    const QString formato = ModuloDatos ? ModuloDatos->ValorParamGenerales(QStringLiteral("FmtVisualizacionPrevia")) : QString();
    if (formato == QLatin1String("Normal")) QRPreview1->SetZoom(100);
    else if (formato == QLatin1String("Pagina Completa")) QRPreview1->ZoomToFit();
    else if (formato == QLatin1String("Ancho Ajustado")) QRPreview1->ZoomToWidth();
    else QRPreview1->SetZoom(StrToIntDef(formato.trimmed(), 100));
    MostrarZoomEnSpin();
}

void TfGENEPREV::QRPreview1ProgressUpdate(QObject *, int Progress)
{
    if (Progress > 0) ListadoNoCancelable = true;
    ProgressBar1->setValue(Progress);
    ProgressBar1->setVisible(Progress < ProgressBar1->maximum());
}

void TfGENEPREV::SpinEditPaginaChange(QObject *)
{
    int pagina = SpinEditPagina->value();
    if (pagina < 1) pagina = 1;
    if (pagina > UltimaPagina) pagina = std::max(1, UltimaPagina);
    if (pagina != SpinEditPagina->value()) {
        const QSignalBlocker bloqueo(SpinEditPagina);
        SpinEditPagina->setValue(pagina);
    }
    QRPreview1->SetPageNumber(pagina);
}

void TfGENEPREV::SpinEditZoomChange(QObject *)
{
    QRPreview1->SetZoom(SpinEditZoom->value());
}

void TfGENEPREV::pbPrimero_PaginaClick(QObject *)
{
    QRPreview1->SetPageNumber(1);
    SpinEditPagina->setValue(1);
}

void TfGENEPREV::pbUltimo_PaginaClick(QObject *)
{
    QRPreview1->SetPageNumber(UltimaPagina);
    SpinEditPagina->setValue(std::max(1, UltimaPagina));
}

void TfGENEPREV::MostrarZoomEnSpin()
{
    // The spin shows the preview's zoom without giving it back to the preview.
    const QSignalBlocker bloqueo(SpinEditZoom);
    SpinEditZoom->setValue(QRPreview1->Zoom());
}

void TfGENEPREV::pbAjustar_ZoomToFitClick(QObject *)
{
    QRPreview1->ZoomToFit();
    MostrarZoomEnSpin();
}

void TfGENEPREV::pb_ZoomTo100Click(QObject *)
{
    QRPreview1->SetZoom(100);
    MostrarZoomEnSpin();
}

void TfGENEPREV::pbAjustar2_ZoomToWidthClick(QObject *)
{
    QRPreview1->ZoomToWidth();
    MostrarZoomEnSpin();
}

void TfGENEPREV::QRPreview1MouseWheel(bool Arriba, Qt::KeyboardModifiers Shift)
{
    QSpinBox *spin = SpinEditPagina;
    int minimo = 1;
    int maximo = UltimaPagina;
    if (Shift & Qt::ControlModifier) {
        spin = SpinEditZoom;
        minimo = SpinEditZoom->minimum();
        maximo = SpinEditZoom->maximum();
    }
    const int valor = spin->value() + (Arriba ? 1 : -1) * spin->singleStep();
    if (valor >= minimo && valor <= maximo) spin->setValue(valor);
}

bool TfGENEPREV::eventFilter(QObject *Objeto, QEvent *Evento)
{
    if (Evento->type() == QEvent::Wheel && Objeto == QRPreview1->viewport()) {
        const auto *rueda = static_cast<QWheelEvent *>(Evento);
        if (rueda->angleDelta().y() != 0) QRPreview1MouseWheel(rueda->angleDelta().y() > 0, rueda->modifiers());
        return true;
    }
    return TForm::eventFilter(Objeto, Evento);
}

// ---- Printing and closing ----------------------------------------------------------------

bool TfGENEPREV::ImpresoraOcupada() const
{
    return QuickRep() && QuickRep()->QRPrinter()->Status() == TQRPrinterStatus::mpBusy;
}

void TfGENEPREV::pbImprimirClick(QObject *)
{
    Imprimir(false);
}

void TfGENEPREV::pbImprimir2_PaginaClick(QObject *)
{
    Imprimir(true);
}

void TfGENEPREV::Imprimir(bool SoloPaginaActual)
{
    if (!QuickRep()) return;
    // 1.
    if (ImpresoraOcupada() || SituacionImpresion == kEnProgreso) {
        MensajeSegunSilencio(QStringLiteral("¡Debe esperar a que finalice el informe en curso!"));
        return;
    }
    // 2.
    ListadoNoCancelable = false;
    ListadoDesdePrevisualizacion = true;
    RestriccionesPendientesListado = true;
    TQuickRep &informe = *QuickRep();
    TQRPrinterSettings &ajustes = informe.PrinterSettings();
    // 3. The pages already generated, on the current printer.
    if (ModuloDatos && ModuloDatos->ValorParamGenerales(QStringLiteral("SolicitarDialogoImpresora")) == QLatin1String("NO")) {
        SituacionImpresion = kEnProgreso;
        struct Fin { TfGENEPREV *v; ~Fin() { v->SituacionImpresion = kFinalizada; } } fin{this};
        CopiarAjustesDispositivo(*Printer(), ajustes);
        ajustes.PrinterName = NombreImpresoraActual();
        ajustes.FirstPage = 0;
        ajustes.LastPage = 0;
        informe.QRPrinter()->Print(*DispositivoTrabajoImpresion(), ajustes);
        return;
    }
    // 4. After the print dialog, the report generated again.
    if (!ModuloDatos || !ModuloDatos->DialogoImpresoraQR(&informe)) return;
    CopiarAjustesDispositivo(*Printer(), ajustes);
    if (SoloPaginaActual) {
        ajustes.FirstPage = SpinEditPagina->value();
        ajustes.LastPage = SpinEditPagina->value();
    }
    SituacionImpresion = kEnProgreso;
    try {
        informe.Print(*DispositivoTrabajoImpresion());
    } catch (...) {
        // A print that failed has ended all the same.
        SituacionImpresion = kFinalizada;
        throw;
    }
}

void TfGENEPREV::FormCloseQuery(QObject *, bool &CanClose)
{
    bool ocupada = true;
    try {
        ocupada = ImpresoraOcupada() || SituacionImpresion == kEnProgreso;
    } catch (const std::exception &) {
    }
    if (ocupada) {
        MensajeSegunSilencio(QStringLiteral("¡Debe esperar a que finalice el informe para cerrar la previsualización!"));
        CanClose = false;
    }
}

void TfGENEPREV::pbSalirClick(QObject *)
{
    Close();
}

void TfGENEPREV::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_Escape) return;
    // The key is the window's: the kernel's standard Escape must not see it.
    Key = 0;
    ConGestionExcepciones(Sender, [&] { CancelarelListado1Click(CancelarelListado1); });
}

void TfGENEPREV::CancelarelListado1Click(QObject *)
{
    // 1. A listing over an ordinary keyed table cannot be cancelled from here.
    auto *tabla = QuickRep() ? qobject_cast<TKRMTable *>(QuickRep()->DataSet()) : nullptr;
    if (!ListadoNoCancelable && tabla && !EsTablaTemporal(tabla->TableName())) return;
    // 2.
    if (ListadoNoCancelable) {
        MensajeSegunSilencio(QStringLiteral("¡No es posible cancelar el listado en este momento!"));
        return;
    }
    // 3.
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("El listado será cancelado a continuación. ¿Desea continuar con el listado?"),
                              QStringLiteral("NO"), respuesta);
    ListadoCancelado = respuesta != QLatin1String("SI");
    if (!ListadoCancelado || !ListadoDesdePrevisualizacion) return;
    SituacionImpresion = kFinalizada;
    try {
        if (QuickRep()) QuickRep()->QRPrinter()->Abort();
        Close();
    } catch (const std::exception &) {
    }
}

TQRPrintable *TfGENEPREV::BuscarSubDetalle() const
{
    if (!QuickRep()) return nullptr;
    for (TQRPrintable *p : QuickRep()->ControlList())
        if (qobject_cast<TQRSubDetail *>(p)) return p;
    return nullptr;
}
