#pragma once
// TQuickRep: a banded report. Its bands are placed on it (their Parent), its elements on the
// bands; all of them are owned by the report's form. The page gives the paper's orientation,
// size and margins in millimetres; positions on the page are pixels at 96 per inch.
// Prepare runs the report over its data set into the pages of its printer (TQRPrinter); Print
// sends them to a QPrinter; Preview hands them to the preview event.
#include "platform/report/QRPrintable.h"

#include <functional>

class QPrinter;
class TDataSet;
class TQRPrinter;

enum class TPrinterOrientation { poPortrait, poLandscape };
enum class TQRPaperSize { A4, A5, A3, Letter, Legal, Custom };

// Pixels per inch of report positions, and conversions from millimetres.
inline constexpr double kQRPixelesPorPulgada = 96.0;
inline double QRMmAPixeles(double Mm) { return Mm * kQRPixelesPorPulgada / 25.4; }

// The report's page.
struct TQRPage
{
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    TQRPaperSize PaperSize = TQRPaperSize::A4;
    double Width = 210;   // of the paper as printed, with the orientation applied
    double Length = 297;
    double LeftMargin = 10;
    double RightMargin = 10;
    double TopMargin = 10;
    double BottomMargin = 10;

    bool Landscape() const { return Orientation == TPrinterOrientation::poLandscape; }
};

// What the report sends to a printer besides its pages.
struct TQRPrinterSettings
{
    QString PrinterName;     // empty: the default printer
    int Copies = 1;
    int FirstPage = 0;       // 0: from the first
    int LastPage = 0;        // 0: to the last
    bool Duplex = false;
    bool Color = true;
    // The paper source by the name of QPrinter::PaperSource ("Auto", "Upper", "Lower",
    // "Manual" …), used where the print system offers it.
    QString OutputBin = QStringLiteral("Auto");
};

class TQuickRep : public TQRPrintable
{
    Q_OBJECT
    Q_PROPERTY(QString ReportTitle READ ReportTitle WRITE SetReportTitle)
public:
    explicit TQuickRep(QObject *Owner = nullptr);
    ~TQuickRep() override;

    TQRPage &Page() { return m_page; }
    const TQRPage &Page() const { return m_page; }
    // Turns the page: width and length change places when the orientation changes.
    void SetOrientation(TPrinterOrientation Orientation);
    // Sets the paper and its width and length in millimetres for the current orientation
    // (Custom keeps the sizes as they are).
    void SetPaperSize(TQRPaperSize Papel);

    QString ReportTitle() const { return m_reportTitle; }
    void SetReportTitle(const QString &Titulo) { m_reportTitle = Titulo; }

    // The records the detail band prints, one pass per record; none: the detail prints once.
    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *Datos) { m_dataSet = Datos; }
    // An empty data set still gives its title, headers and summary (false: no pages at all).
    bool PrintIfEmpty() const { return m_printIfEmpty; }
    void SetPrintIfEmpty(bool On) { m_printIfEmpty = On; }
    // The page header prints on the first page too; the page footer on the last page too.
    bool FirstPageHeader() const { return m_firstPageHeader; }
    void SetFirstPageHeader(bool On) { m_firstPageHeader = On; }
    bool LastPageFooter() const { return m_lastPageFooter; }
    void SetLastPageFooter(bool On) { m_lastPageFooter = On; }

    TQRPrinterSettings &PrinterSettings() { return m_printerSettings; }
    const TQRPrinterSettings &PrinterSettings() const { return m_printerSettings; }
    TQRPrinter *QRPrinter() const { return m_printer; }

    // Before a run: PrintReport false stops it with no pages. After a run (printed or not).
    std::function<void(QObject *Sender, bool &PrintReport)> BeforePrint;
    std::function<void(QObject *Sender)> AfterPrint;
    // Preview shows the report through this event; with none, Preview raises.
    std::function<void(QObject *Sender)> OnPreview;
    // Read between records: true stops the run where it is (the pages so far are kept).
    std::function<bool()> Cancelled;

    // Generates the pages into QRPrinter() (the previous ones are dropped).
    void Prepare();
    // Generates the pages and prints them on the printer of PrinterSettings(); raises
    // EQRImpresion for a printer that does not exist.
    void Print();
    // The same on a printer device already chosen (a print job of the current printer);
    // raises EQRImpresion when the device cannot be written.
    void Print(QPrinter &Impresora);
    // Generates the pages and hands the report to OnPreview.
    void Preview();

private:
    TQRPage m_page;
    QString m_reportTitle;
    TDataSet *m_dataSet = nullptr;
    bool m_printIfEmpty = true;
    bool m_firstPageHeader = true;
    bool m_lastPageFooter = true;
    TQRPrinterSettings m_printerSettings;
    TQRPrinter *m_printer = nullptr;
};

// The report a piece belongs to: the piece itself or the first report among the pieces it is
// placed on; none when it is not placed on a report.
TQuickRep *InformeDe(TQRPrintable *Pieza);
