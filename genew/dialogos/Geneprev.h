#pragma once
// TfGENEPREV: the window every report is previewed in ("Previsualización de Informes"). It
// shows the pages of a report's printer as they become available, moves between them and
// zooms, prints the whole report or the page shown, exports it to text, CSV, HTML, XLSX and
// PDF files, exports the report's data to a workbook, cancels a listing over a temporary table
// or a query, and hands the report to the AI assistant as a PDF. The window is not modal and
// frees itself when it closes; the report stays the caller's (the window lets go of it when
// the report goes first).
//
// Hand-over: create the window, call AsignarInforme with the report (which also makes the
// report's after-print event the window's QuickReportAfterPrint) and Show it.
#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

class QProgressBar;
class QSpinBox;
class TMenuItem;
class TPopupMenu;
class TQRCSVFilter;
class TQRExcelFilter;
class TQRPreview;
class TQRPrintable;
class TQuickRep;
class TSpeedButton;
namespace Ui {
class TfGENEPREV;
}

class TfGENEPREV : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEPREV(QObject *Owner = nullptr);
    ~TfGENEPREV() override;

    // The report shown (none before the hand-over or once the report has gone).
    TQuickRep *QuickRep() const { return m_vigilante ? m_quickRep : nullptr; }
    void AsignarInforme(TQuickRep *Informe);

    bool EsPrimeraVez = false;
    int UltimaPagina = 0;
    // "En Progreso" while a print started here runs, "Finalizada" once it has ended.
    QString SituacionImpresion;
    bool ListadoDesdePrevisualizacion = false;
    bool ListadoNoCancelable = false;

    // Controls.
    QSpinBox *SpinEditPagina = nullptr;
    TSpeedButton *pbPrimero_Pagina = nullptr;
    TSpeedButton *pbUltimo_Pagina = nullptr;
    QSpinBox *SpinEditZoom = nullptr;
    TSpeedButton *pbAjustar_ZoomToFit = nullptr;
    TSpeedButton *pb_ZoomTo100 = nullptr;
    TSpeedButton *pbAjustar2_ZoomToWidth = nullptr;
    TSpeedButton *pbImprimir = nullptr;
    TSpeedButton *pbImprimir2_Pagina = nullptr;
    TSpeedButton *pbExportar = nullptr;
    TSpeedButton *pbExcel_Exportar = nullptr;
    TSpeedButton *pbPDF_Exportar = nullptr;
    TSpeedButton *pbAyuda = nullptr;
    TSpeedButton *pbIAG = nullptr;
    TSpeedButton *pbSalir = nullptr;
    TQRPreview *QRPreview1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *CancelarelListado1 = nullptr;
    TQRCSVFilter *QRCSVFilter1 = nullptr;
    TQRExcelFilter *QRExcelFilter1 = nullptr;

    // Events.
    void QuickReportAfterPrint(QObject *Sender);
    void QRPreview1PageAvailable(QObject *Sender, int PageNum);
    void QRPreview1ProgressUpdate(QObject *Sender, int Progress);
    void SpinEditPaginaChange(QObject *Sender);
    void SpinEditZoomChange(QObject *Sender);
    void pbPrimero_PaginaClick(QObject *Sender);
    void pbUltimo_PaginaClick(QObject *Sender);
    void pbAjustar_ZoomToFitClick(QObject *Sender);
    void pb_ZoomTo100Click(QObject *Sender);
    void pbAjustar2_ZoomToWidthClick(QObject *Sender);
    // The wheel over the preview: with Ctrl the zoom, without it the page, one step down or up
    // while it stays within its limits.
    void QRPreview1MouseWheel(bool Arriba, Qt::KeyboardModifiers Shift);
    void pbImprimirClick(QObject *Sender);
    void pbImprimir2_PaginaClick(QObject *Sender);
    void pbExportarClick(QObject *Sender);
    void pbExcel_ExportarClick(QObject *Sender);
    void pbPDF_ExportarClick(QObject *Sender);
    void pbAyudaClick(QObject *Sender);
    void pbIAGClick(QObject *Sender);
    void pbSalirClick(QObject *Sender);
    void CancelarelListado1Click(QObject *Sender);
    void FormCloseQuery(QObject *Sender, bool &CanClose);
    void FormShow(QObject *Sender);
    void FormResize(QObject *Sender);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

    // The name proposed for the report's files: its title, or the name of the form that holds
    // it, with "/" turned into "-" and ":" and "." into blanks.
    QString NombreArchivoPropuesto() const;
    // The first sub-detail band among the report's pieces; none when it has none.
    TQRPrintable *BuscarSubDetalle() const;

protected:
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;
    void moveEvent(QMoveEvent *Evento) override;

private:
    void Imprimir(bool SoloPaginaActual);
    bool ImpresoraOcupada() const;
    void MostrarZoomEnSpin();

    Ui::TfGENEPREV *ui;
    TQuickRep *m_quickRep = nullptr;
    // Watches the report: null once it has gone.
    QPointer<QObject> m_vigilante;
};
