#pragma once
// TQRPrinter: the pages of a report run. Each page is a QPicture drawn in report pixels (96 per
// inch) over the whole paper, with the texts placed on it kept beside it for the exports. Pages
// arrive one by one while the report runs (PageAvailable, ProgressUpdate); once the run ends
// they can be printed on a QPrinter (the printer's own resolution, the report's paper and
// orientation), written as PDF, or read page by page.
#include <QList>
#include <QObject>
#include <QPicture>
#include <QRect>
#include <QSizeF>
#include <QString>

#include <stdexcept>

class QPagedPaintDevice;
class QPrinter;
struct TQRPrinterSettings;

class EQRImpresion : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class TQRPrinterStatus { mpReady, mpBusy, mpFinished };

// A text as placed on a page, in report pixels.
struct TQRTextoPagina
{
    QRect Rect;
    QString Texto;
    Qt::Alignment Alineacion = Qt::AlignLeft;
};

// The duplex, colour and paper-source values of a printer device copied into a report's
// printer settings.
void CopiarAjustesDispositivo(const QPrinter &Dispositivo, TQRPrinterSettings &Ajustes);
// The paper sources by name ("Auto", "Upper", "Lower", "Middle", "Manual", "Envelope",
// "EnvelopeManual", "Tractor", "SmallFormat", "LargeFormat", "LargeCapacity", "Cassette",
// "FormSource", "OnlyOne"), and back; an unknown name is Auto.
QString NombreBandejaPapel(int Fuente);
int BandejaPapelPorNombre(const QString &Nombre);

class TQRPrinter : public QObject
{
    Q_OBJECT
public:
    explicit TQRPrinter(QObject *Owner = nullptr);

    TQRPrinterStatus Status() const { return m_status; }
    int PageCount() const { return int(m_pages.size()); }
    // Page N counted from 1; an empty picture out of range.
    QPicture Page(int Numero) const;
    QList<TQRTextoPagina> Textos(int Numero) const;
    // The paper in millimetres and in report pixels.
    QSizeF PaperSizeMm() const { return m_paperMm; }
    QSize PaperSizePixels() const;
    bool Landscape() const { return m_landscape; }

    // Driven by the report run.
    void BeginDoc(const QSizeF &PapelMm, bool Apaisado);
    void AddPage(const QPicture &Pagina, const QList<TQRTextoPagina> &Textos);
    void SetProgress(int Porcentaje);
    void EndDoc();
    // Stops a run: the report stops at the next record and the status is finished.
    void Abort() { m_aborted = true; }
    bool Aborted() const { return m_aborted; }

    // Draws pages First..Last (1-based, clipped; 0 for the ends) on any paged device; the page
    // size and orientation of the device are set from the report's paper. With no pages to draw the
    // device is left untouched (no sheet, no file).
    void DrawPages(QPagedPaintDevice &Dispositivo, int First = 0, int Last = 0) const;
    // Prints on a printer chosen by the settings; an unknown printer name raises EQRImpresion
    // and prints nothing.
    void Print(const TQRPrinterSettings &Ajustes) const;
    // Prints on a printer already set up (a PDF printer in tests).
    void Print(QPrinter &Impresora, const TQRPrinterSettings &Ajustes) const;
    // Writes the pages as a PDF file; raises EQRImpresion when the file cannot be written
    // (nothing is left half-written under that name).
    void ExportToPdf(const QString &Archivo) const;

signals:
    void PageAvailable(int Numero);
    void ProgressUpdate(int Porcentaje);
    void Finished();

private:
    TQRPrinterStatus m_status = TQRPrinterStatus::mpReady;
    QList<QPicture> m_pages;
    QList<QList<TQRTextoPagina>> m_textos;
    QSizeF m_paperMm = QSizeF(210, 297);
    bool m_landscape = false;
    bool m_aborted = false;
};
