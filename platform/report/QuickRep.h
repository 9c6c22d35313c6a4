#pragma once
// TQuickRep: a banded report. Its bands are placed on it (their Parent), its elements on the
// bands; all of them are owned by the report's form. The page gives the paper's orientation,
// size and margins in millimetres.
#include "platform/report/QRPrintable.h"

enum class TPrinterOrientation { poPortrait, poLandscape };
enum class TQRPaperSize { A4, A5, Letter, Legal, Custom };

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

class TQuickRep : public TQRPrintable
{
    Q_OBJECT
    Q_PROPERTY(QString ReportTitle READ ReportTitle WRITE SetReportTitle)
public:
    explicit TQuickRep(QObject *Owner = nullptr);

    TQRPage &Page() { return m_page; }
    const TQRPage &Page() const { return m_page; }
    // Turns the page: width and length change places when the orientation changes.
    void SetOrientation(TPrinterOrientation Orientation);

    QString ReportTitle() const { return m_reportTitle; }
    void SetReportTitle(const QString &Titulo) { m_reportTitle = Titulo; }

private:
    TQRPage m_page;
    QString m_reportTitle;
};

// The report a piece belongs to: the piece itself or the first report among the pieces it is
// placed on; none when it is not placed on a report.
TQuickRep *InformeDe(TQRPrintable *Pieza);
