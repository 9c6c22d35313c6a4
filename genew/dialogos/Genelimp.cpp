// The engine's life and the frame of a run: the presets, creation and destruction, the entry
// ImprimirDocumento, and ProcesarImpreso's preparation (format look-up, printer choice, printer
// dialog, device) and end. The document loop itself is in GenelimpComposicion.cpp, the "PDF:"
// target's writer and files in GenelimpPdfSalida.cpp.
#include "genew/dialogos/Genelimp.h"

#include "ui_Genelimp.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/GenelimpTexto.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenelimpPdf.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include <cmath>

// These presets are globals, not members: the destructor resets SinDialogosImpresion,
// FormularioLlamadorImpreso and MarcaAguaImpreso, while PrevisualizarImpreso and
// CodigoImpresoActual keep their last value for the next engine.
bool PrevisualizarImpreso = false;
QString CodigoImpresoActual;
bool SinDialogosImpresion = false;
QString MarcaAguaImpreso;
QString FormularioLlamadorImpreso;
TSumaYSigue SumaYSigueImpreso;
TfGENELIMP *fGENELIMP = nullptr;

namespace {

// The limit itself passes without a question: PreguntarMaximoPaginas stays silent with
// ContadorPaginas at 25 and asks at 26.
const int kMaxPaginasSinAviso = 25;

// "Predeterminada" is not covered here; callers that treat the default printer apart test for it
// themselves.
bool EsNombreSinImpresora(const QString &n)
{
    return n.isEmpty() || n == QLatin1String("Ninguna");
}

// Takes one override cursor off Qt's stack when ProcesarImpreso ends, whether by one of its early
// returns or by an exception. Cursors stacked below that one stay.
class CursorNormal
{
public:
    ~CursorNormal()
    {
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
};

// Runs its action when the block ends, on every path.
template <typename F>
class AlSalir
{
public:
    explicit AlSalir(F f) : m_f(std::move(f)) {}
    // The action must not throw: a destructor is noexcept by default, so an escaping exception
    // would end the program.
    ~AlSalir() { m_f(); }
    // A copy would run the action a second time when it was destroyed.
    AlSalir(const AlSalir &) = delete;
    AlSalir &operator=(const AlSalir &) = delete;

private:
    F m_f;
};

} // namespace

// The widgets are wired first, then the tables are built and linked, and Create comes last, so
// FormCreate finds everything in place. The tables have the form as parent, so they outlive the
// destructor's body, which still needs them.
TfGENELIMP::TfGENELIMP(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENELIMP)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fGENELIMP"));
    ScrollBox1 = ui->ScrollBox1;
    Image1 = ui->Image1;
    SpinEditPagina = ui->SpinEditPagina;
    SpinEditZoom = ui->SpinEditZoom;
    // A QScrollArea gets its wheel events through the viewport, so a filter on the scroll area
    // itself would miss them.
    ScrollBox1->viewport()->installEventFilter(this);
    connect(SpinEditPagina, &QSpinBox::valueChanged, this, [this] { SpinEditPaginaChange(); });
    connect(SpinEditZoom, &QSpinBox::valueChanged, this, [this] { SpinEditZoomChange(); });
    const std::pair<QPushButton *, void (TfGENELIMP::*)(QObject *)> botones[] = {
        {ui->pbPrimero_Pagina, &TfGENELIMP::pbPrimero_PaginaClick},
        {ui->pbUltimo_Pagina, &TfGENELIMP::pbUltimo_PaginaClick},
        {ui->pbAjustar_ZoomToFit, &TfGENELIMP::pbAjustar_ZoomToFitClick},
        {ui->pb_ZoomTo100, &TfGENELIMP::pb_ZoomTo100Click},
        {ui->pbAjustar2_ZoomToWidth, &TfGENELIMP::pbAjustar2_ZoomToWidthClick},
        {ui->pbImprimir, &TfGENELIMP::pbImprimirClick},
        {ui->pbImprimir2_Pagina, &TfGENELIMP::pbImprimir2_PaginaClick},
        {ui->pbExcel_Exportar, &TfGENELIMP::pbExcel_ExportarClick},
        {ui->pbPDF_Exportar, &TfGENELIMP::pbPDF_ExportarClick},
        {ui->pbAyuda, &TfGENELIMP::pbAyudaClick},
        {ui->pbSalir, &TfGENELIMP::pbSalirClick},
    };
    // The lambda copies the button and the method pointer because the array is gone once the
    // constructor returns.
    for (const auto &[boton, manejador] : botones)
        connect(boton, &QPushButton::clicked, this, [this, b = boton, m = manejador] {
            // An exception must not travel out of a slot into Qt's event loop, so a failed button
            // action ends as a message.
            try {
                (this->*m)(b);
            } catch (const std::exception &e) {
                MensajeSegunSilencio(QString::fromUtf8(e.what()));
            }
        });
    SetBorderStyle(TFormBorderStyle::bsToolWindow);
    SetPosition(TPosition::poMainFormCenter);
    SetKeyPreview(true);
    OnShow = [this](QObject *s) { FormShow(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };

    Temporal = new TKRMTable(this);
    Temporal->setObjectName(QStringLiteral("Temporal"));
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Temporal);
    LTemporal = new TKRMTable(this);
    LTemporal->setObjectName(QStringLiteral("LTemporal"));
    // DataSource1 stands on Temporal, which makes LTemporal its detail table: the lines are tied
    // to the current document row.
    LTemporal->SetMasterSource(DataSource1);
    Impreso = new TKRMTable(this);
    Impreso->setObjectName(QStringLiteral("Impreso"));
    Impreso->SetDatabaseName(QStringLiteral("KRMPDX"));
    Impreso->SetTableName(QStringLiteral("IMPRESO"));
    Temporal->Loaded();
    LTemporal->Loaded();
    Impreso->Loaded();
    DataSource1->Loaded();

    // Set before Create, so that code run from FormCreate can already reach the engine through the
    // global.
    fGENELIMP = this;
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Create();
}

TfGENELIMP::~TfGENELIMP()
{
    // The painter may still be open on the last picture of BitMap, and a QPainter has to end
    // before its device is destroyed.
    m_pintor.reset();
    LiberarTablasConexion();
    // The detail table goes before its master. Each table has its own try, so a failure with
    // LTemporal neither skips Temporal nor leaves the destructor.
    for (TKRMTable *t : {LTemporal, Temporal}) {
        try {
            t->Close();
            if (!t->TableName().isEmpty()) t->DeleteTable();
        } catch (const std::exception &) {
            // A table never created has nothing to drop.
        }
    }
    SinDialogosImpresion = false;
    FormularioLlamadorImpreso.clear();
    MarcaAguaImpreso.clear();
    // A newer engine may have taken over the global; then it must stay as it is.
    if (fGENELIMP == this) fGENELIMP = nullptr;
    delete ui;
}

void TfGENELIMP::FormCreate(QObject *)
{
    // A.1
    ListadoCancelado = false;
    if (fGENEINIC) {
        fGENEINIC->AbrirTablasForm(this);
        fGENEINIC->SetFormDimensionStd(this, QStringLiteral("Fit"));
    }
    // A.2
    try {
        // Both modes leave ProcesarImpreso before its document loop, so the preview preset is
        // switched off for them. If the look-up fails, the preset stays as the caller left it.
        if (Impreso->Active() && Impreso->Locate(QStringLiteral("Codigo"), Variant(CodigoImpresoActual))) {
            const QString modo = Impreso->FieldByName(QStringLiteral("Modo"))->AsString();
            if (modo == QLatin1String("ASCII") || modo == QLatin1String("MSWord")) PrevisualizarImpreso = false;
        }
    } catch (const std::exception &) {
    }
    // A.3
    if (!m_pdf) m_pdf = std::make_unique<TPdfVectorialWriter>();
    // A.4
    if (!SinDialogosImpresion && ModuloDatos) {
        // The parameter is read only when the caller has not already suppressed the dialogs. The
        // sense is inverted: "NO" to asking gives true here; another value or an error gives
        // false.
        try {
            SinDialogosImpresion = ModuloDatos->ValorParamGenerales(QStringLiteral("SolicitarDialogoImpresora"))
                                   == QLatin1String("NO");
        } catch (const std::exception &) {
            SinDialogosImpresion = false;
        }
    }
    // A.5
    MensajeAvisoMaxPaginasContestado = false;
    // Since creation empties this, a caller has to set the target after constructing the engine,
    // unlike the global presets, which come before.
    ImpresoraIncondicional.clear();
    PantallaVisualAjustado = false;
}

std::function<void(TfGENELIMP &)> &TfGENELIMP::AlPrevisualizar()
{
    // One hook serves all engines. The reference lets a caller assign it; while it is empty,
    // ImprimirDocumento opens the window with ShowModal.
    static std::function<void(TfGENELIMP &)> hook;
    return hook;
}

void TfGENELIMP::ImprimirDocumento()
{
    // B.1
    if (ListadoCancelado) return;
    // B.2
    if (!PrevisualizarImpreso && PosicionarImpreso(CodigoImpresoActual) && FormatoConAdjuntos()) {
        // PosicionarImpreso has to come first in the condition, because FormatoConAdjuntos reads
        // the current row of IMPRESO.
        ImprimirDocumentosConAdjuntos();
        return;
    }
    // B.3
    PosicionContadorImpresosPorHoja = 1;
    ListaArchivosPDF.clear();
    // B.4
    if (EsSalidaPDF()) {
        // A PDF run is composed as screen pages, so it shares that device name; EsSalidaPDF tells
        // the two apart. Clear drops pages left in the writer by an earlier run.
        Dispositivo = QStringLiteral("Pantalla");
        m_pdf->Clear();
    } else if (PrevisualizarImpreso) {
        Fondo = QImage();
        Dispositivo = QStringLiteral("Pantalla");
    } else {
        Dispositivo = QStringLiteral("Impresora");
    }
    // B.5
    ProcesarImpreso();
    // B.6
    if (EsSalidaPDF()) {
        // Asked again because the first test skips preview runs, and because ProcesarImpreso may
        // have moved Impreso to the format named by the first document row.
        if (FormatoConAdjuntos()) {
            ImprimirDocumentosConAdjuntos();
            return;
        }
        try {
            // An "MSWord" format left ProcesarImpreso before any page was composed, so there are
            // no writer pages to save and the run goes straight to the joining.
            if (!Impreso->Active() || Impreso->FieldByName(QStringLiteral("Modo"))->AsString() != QLatin1String("MSWord")) {
                {
                    CursorEspera reloj;
                    GuardarPaginasPDF(QStringLiteral("Doc"));
                }
                if (!PrevisualizarImpreso) {
                    LiberarPaginas();
                    ListaClavesTemporal.clear();
                }
                ImprimirDocumentosAdjuntosWord(QString());
            }
        } catch (...) {
            // A failure half way removes the temporary files made so far and joins nothing; the
            // list is emptied so that it names no deleted file.
            for (const QString &archivo : std::as_const(ListaArchivosPDF)) QFile::remove(archivo);
            ListaArchivosPDF.clear();
            throw;
        }
        UnirArchivosPDF();
        return;
    }
    // B.7
    if (PrevisualizarImpreso) {
        // A run that composed no page, for instance with an empty Temporal, opens no window.
        if (ContadorPaginas > 0) {
            if (AlPrevisualizar()) AlPrevisualizar()(*this);
            else ShowModal();
        }
        LiberarPaginas();
        ListaClavesTemporal.clear();
        Fondo = QImage();
    }
}

// Needs Impreso already positioned: it judges the current row and answers false when the table is
// closed or at its end. Only the exact value "Auto" counts.
bool TfGENELIMP::FormatoConAdjuntos() const
{
    if (!Impreso->Active() || Impreso->Eof()) return false;
    return genelimp::ValorNombre(genelimp::Lineas(Impreso->FieldByName(QStringLiteral("Instrucciones"))->AsString()),
                                 QStringLiteral("DocumentosAdjuntos"))
           == QLatin1String("Auto");
}

// Destroys the pictures, so no painter may be open on the last one; ProcesarImpreso closes its
// painter before it ends normally.
void TfGENELIMP::LiberarPaginas()
{
    BitMap.clear();
}

// Besides answering, it leaves Impreso on the row found, which the later FieldByName calls rely
// on. An empty code and a database error both give false.
bool TfGENELIMP::PosicionarImpreso(const QString &Codigo)
{
    try {
        if (!Impreso->Active()) Impreso->Open();
        return !Codigo.isEmpty() && Impreso->Locate(QStringLiteral("Codigo"), Variant(Codigo));
    } catch (const std::exception &) {
        return false;
    }
}

QString TfGENELIMP::CodigoFormatoFila() const
{
    // A row holding "F2" prints with format F2; a missing column, an empty value or "Por Defecto"
    // falls back to CodigoImpresoActual.
    const TField *campo = Temporal->Active() ? Temporal->FindField(QStringLiteral("CodigoImpreso")) : nullptr;
    const QString codigo = campo ? campo->AsString() : QString();
    if (codigo.isEmpty() || codigo == QLatin1String("Por Defecto")) return CodigoImpresoActual;
    return codigo;
}

void TfGENELIMP::ProcesarImpreso()
{
    CursorNormal cursor;
    // C1
    PosYModoTexto = 0;
    QString impresora = ImpresoraIncondicional;
    ImpresoraParaDocumentosAdjuntos = QStringLiteral("Ninguna");
    // C2
    try {
        // The first document's row decides the format that prepares the run, so the cursor must be
        // there before CodigoFormatoFila reads it.
        if (Temporal->Active()) Temporal->First();
    } catch (const std::exception &) {
    }
    const QString codigo = CodigoFormatoFila();
    // C3, C4
    if (codigo.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡El formato del Impreso no está definido!"));
        return;
    }
    if (!PosicionarImpreso(codigo)) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el formato del Impreso!"));
        return;
    }
    // C5
    if (impresora.isEmpty()) impresora = Impreso->FieldByName(QStringLiteral("ImpresoraPorDefecto"))->AsString();
    NombreImpresora = impresora;
    // C6
    const QString modo = Impreso->FieldByName(QStringLiteral("Modo"))->AsString();
    if (modo == QLatin1String("ASCII")) {
        ImprimirModoASCII();
        return;
    }
    if (modo == QLatin1String("MSWord")) {
        ImprimirDocumentoModeloWord(impresora);
        return;
    }
    // C7
    InstrucSis.clear();
    InstrucCab.clear();
    InstrucLin.clear();
    InstrucPieSumaYSigue.clear();
    InstrucPie.clear();
    InstrucPiePag.clear();
    CargarFormatoImpreso(codigo);
    FinLineasContinuo = 9999;
    CargarInstrucciones();
    // C8
    SeleccionarImpresoraPorDefecto();
    // The default printer is selected beforehand, so an empty name, "Ninguna" and "Predeterminada"
    // simply stay on it.
    if (!EsNombreSinImpresora(impresora) && impresora != QLatin1String("Predeterminada"))
        SeleccionarImpresora(impresora);
    // C9
    if (!PantallaVisualAjustado) {
        // The layout is brought up to date first, since the window may not have been shown and its
        // width would be stale.
        if (layout()) layout()->activate();
        const double ancho = ScrollBox1->width();
        // The scroll box width stands for 210 units of page width. At 840 pixels, a 210 x 297 page
        // becomes 840 x 1188, and a 297 x 210 page becomes 1188 x 840. The flag keeps the first
        // result for later runs of this engine.
        PantallaVisualWidth = int(std::lround(ancho / 210.0 * PaginaWidth));
        PantallaVisualHeight = int(std::lround(double(PaginaHeight) / PaginaWidth * PantallaVisualWidth));
        PantallaVisualAjustado = true;
    }
    // C10: the pictures of a PDF run take its resolution; the preview keeps its size.
    const bool pdf = EsSalidaPDF() && Dispositivo != QLatin1String("Impresora");
    if (pdf) PrepararPaginaPDF();
    // Declared after the preparation, so it undoes only a completed one, and it also covers the
    // return for missing data and exceptions from the document loop.
    const AlSalir restaurar([this, pdf] {
        if (pdf) FinalizarEjecucionPDF();
    });
    // C11 (a Temporal the caller never gave a structure counts as empty)
    if (Temporal->Active()) {
        TModuloDatos::RefrescarTabla(Temporal);
        Temporal->First();
    }
    ContadorPaginas = 0;
    if (Dispositivo != QLatin1String("Impresora")) {
        // The pictures of an earlier screen run of this engine.
        m_pintor.reset();
        BitMap.clear();
        ListaClavesTemporal.clear();
    }
    NumeroCopias = 0;
    NumeroCopia = 1;
    EstaProcesandoLineas = EstaProcesandoPie = false;
    if (!Temporal->Active() || Temporal->Eof()) {
        MensajeInformacionSegunSilencio(QStringLiteral("¡No hay datos para procesar!"));
        return;
    }
    // C12
    if (!PrepararDispositivo()) return;
    // C13
    RecorrerDocumentos();
    // C14
    if (Dispositivo == QLatin1String("Impresora")) {
        // The job is closed, and its raw data sent, before the Word attachments go to the same
        // printer.
        TerminarTrabajoImpresora();
        ImprimirDocumentosAdjuntosWord(NombreImpresoraActual());
    }
    m_pintor.reset();
}

// False means only that the user cancelled the printer dialog; the run then ends before any
// document is composed.
bool TfGENELIMP::PrepararDispositivo()
{
    if (EsSalidaPDF()) return true;
    if (Dispositivo != QLatin1String("Impresora")) {
        // The ruler of the preview belongs to the preview window; the run goes on without it.
        Fondo = QImage(PantallaVisualWidth, PantallaVisualHeight, QImage::Format_RGB32);
        // A new QImage has undefined pixels. White is also the neutral value when the ruler is
        // AND-ed into a page.
        Fondo.fill(Qt::white);
        try {
            DibujarRegla();
        } catch (const std::exception &) {
            Fondo = QImage();
        }
        return true;
    }
    // With instructions, a named printer needs no dialog, and SinDialogosImpresion also spares it
    // for "Predeterminada". With an empty name or "Ninguna" the next test opens the dialog even
    // then, because no printer is known. Without instructions it always opens.
    const bool sinDialogo = TieneInstrucciones
                            && (SinDialogosImpresion
                                || (!EsNombreSinImpresora(NombreImpresora)
                                    && NombreImpresora != QLatin1String("Predeterminada")));
    if (!sinDialogo || EsNombreSinImpresora(NombreImpresora)) {
        TPrintDialog *dialogo = ModuloDatos ? ModuloDatos->PrintDialog1 : nullptr;
        if (!dialogo) throw ENoDisponible(QStringLiteral("TModuloDatos.PrintDialog1"));
        if (!dialogo->Execute()) return false;
    }
    if (TieneInstrucciones) IniciarTrabajoImpresora();
    // Empty stands for the default printer, a name for another one; "Ninguna", set when the run
    // starts, remains if this point is not reached.
    ImpresoraParaDocumentosAdjuntos = NombreImpresoraActual() == NombreImpresoraPorDefecto() ? QString()
                                                                                            : NombreImpresoraActual();
    return true;
}

// The paper is configured before its size is read, as the page measures come from it. Full page
// puts the origin at the sheet's corner instead of the printable area's. No painter is opened yet.
void TfGENELIMP::IniciarTrabajoImpresora()
{
    m_trabajo = DispositivoTrabajoImpresion();
    ConfigurarPapelImpresora();
    m_trabajo->setFullPage(true);
    const QRect papel = m_trabajo->paperRect(QPrinter::DevicePixel).toRect();
    AnchuraPaginaImpresora = papel.width();
    LongitudPaginaImpresora = papel.height();
    DatosCrudos.clear();
    m_pintor.reset();
    m_trabajoAbierto = true;
}

void TfGENELIMP::AbrirPaginaImpresora()
{
    // The job's first page opens with its first document, so that a run whose documents are
    // all refused feeds no blank sheet.
    if (!m_trabajoAbierto || EsModoTexto || (m_pintor && m_pintor->isActive())) return;
    m_pintor = std::make_unique<QPainter>();
    // On failure the painter is dropped before raising, so Canvas gives none rather than an
    // inactive one.
    if (!m_pintor->begin(m_trabajo)) {
        m_pintor.reset();
        throw std::runtime_error("No se puede iniciar el trabajo de impresión");
    }
}

void TfGENELIMP::TerminarTrabajoImpresora()
{
    if (!m_trabajoAbierto) return;
    // Cleared first, so a second call does nothing, even if sending the data raises.
    m_trabajoAbierto = false;
    if (m_pintor && m_pintor->isActive()) m_pintor->end();
    m_pintor.reset();
    if (!DatosCrudos.isEmpty()) {
        const QString error = EnviarTrabajoCrudo(NombreImpresoraActual(), m_trabajo ? m_trabajo->docName() : QString(),
                                                 DatosCrudos);
        DatosCrudos.clear();
        if (!error.isEmpty()) MensajeSegunSilencio(QStringLiteral("¡Error Imprimiendo!. Motivo: ") + error);
    }
}

QPainter *TfGENELIMP::Canvas()
{
    if (Dispositivo == QLatin1String("Impresora")) return m_pintor && m_pintor->isActive() ? m_pintor.get() : nullptr;
    if (BitMap.isEmpty()) return nullptr;
    // Comparing devices notices that a new page became the last picture and moves the painter to
    // it. Callers must therefore ask again after a page change instead of keeping the pointer, and
    // expect null before the first page.
    if (!m_pintor || m_pintor->device() != &BitMap.last()) {
        m_pintor.reset();
        m_pintor = std::make_unique<QPainter>(&BitMap.last());
        m_pintor->setRenderHint(QPainter::Antialiasing, false);
    }
    return m_pintor.get();
}

void TfGENELIMP::PreguntarMaximoPaginas(bool &Seguir)
{
    Seguir = true;
    if (Dispositivo == QLatin1String("Impresora") || MensajeAvisoMaxPaginasContestado) return;
    if (ContadorPaginas <= kMaxPaginasSinAviso) return;
    // The question comes once per engine, as FormCreate resets this flag. Later calls answer true
    // even after a "NO", so the caller has to stop at the first refusal.
    MensajeAvisoMaxPaginasContestado = true;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¡El número de páginas del informe es mayor que ")
                                  + QString::number(kMaxPaginasSinAviso)
                                  + QStringLiteral("!. Superar este número puede ocasionarle un bloqueo del sistema ")
                                  + QStringLiteral("en caso de no disponer de recursos suficientes. ")
                                  + QStringLiteral("¿Desea continuar?"),
                              QStringLiteral("NO"), respuesta);
    Seguir = respuesta != QLatin1String("NO");
}
