/*
 * Stores the pages of a report run and draws them on a printer or into a PDF. A run calls
 * BeginDoc, then AddPage for each page, then EndDoc; pictures and texts sit in two lists that
 * share one index, counted from 1 by callers and from 0 inside. Both Print forms and ExportToPdf
 * prepare a device and end in DrawPages, which sets the paper and paints. A printer that is not
 * found, a device that does not open or a file that cannot be written raises EQRImpresion.
 */
#include "platform/report/QRPrinter.h"

#include "platform/report/QuickRep.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace {

struct TBandeja
{
    QPrinter::PaperSource Fuente;
    const char *Nombre;
};

constexpr TBandeja kBandejas[] = {
    {QPrinter::Auto, "Auto"},         {QPrinter::Upper, "Upper"},
    {QPrinter::Lower, "Lower"},       {QPrinter::Middle, "Middle"},
    {QPrinter::Manual, "Manual"},     {QPrinter::Envelope, "Envelope"},
    {QPrinter::EnvelopeManual, "EnvelopeManual"}, {QPrinter::Tractor, "Tractor"},
    {QPrinter::SmallFormat, "SmallFormat"}, {QPrinter::LargeFormat, "LargeFormat"},
    {QPrinter::LargeCapacity, "LargeCapacity"}, {QPrinter::Cassette, "Cassette"},
    {QPrinter::FormSource, "FormSource"}, {QPrinter::OnlyOne, "OnlyOne"},
};

} // namespace

QString NombreBandejaPapel(int Fuente)
{
    // The first match wins, which matters because Qt gives Upper and OnlyOne the same value:
    // "OnlyOne" turned into a value and back comes out as "Upper".
    for (const TBandeja &b : kBandejas)
        if (int(b.Fuente) == Fuente) return QString::fromLatin1(b.Nombre);
    return QStringLiteral("Auto");
}

int BandejaPapelPorNombre(const QString &Nombre)
{
    for (const TBandeja &b : kBandejas)
        if (Nombre.compare(QLatin1String(b.Nombre), Qt::CaseInsensitive) == 0) return int(b.Fuente);
    return int(QPrinter::Auto);
}

void CopiarAjustesDispositivo(const QPrinter &Dispositivo, TQRPrinterSettings &Ajustes)
{
    // Any two-sided mode counts as duplex; which edge the sheet turns on is not kept.
    Ajustes.Duplex = Dispositivo.duplex() != QPrinter::DuplexNone;
    Ajustes.Color = Dispositivo.colorMode() == QPrinter::Color;
    Ajustes.OutputBin = NombreBandejaPapel(int(Dispositivo.paperSource()));
}

TQRPrinter::TQRPrinter(QObject *Owner) : QObject(Owner) {}

QPicture TQRPrinter::Page(int Numero) const
{
    return Numero >= 1 && Numero <= m_pages.size() ? m_pages.at(Numero - 1) : QPicture();
}

QList<TQRTextoPagina> TQRPrinter::Textos(int Numero) const
{
    return Numero >= 1 && Numero <= m_textos.size() ? m_textos.at(Numero - 1)
                                                    : QList<TQRTextoPagina>();
}

QSize TQRPrinter::PaperSizePixels() const
{
    return QSize(int(QRMmAPixeles(m_paperMm.width())), int(QRMmAPixeles(m_paperMm.height())));
}

void TQRPrinter::BeginDoc(const QSizeF &PapelMm, bool Apaisado)
{
    // The pages of the former run and its abort mark are cleared, so one object can serve several
    // runs.
    m_pages.clear();
    m_textos.clear();
    m_paperMm = PapelMm;
    m_landscape = Apaisado;
    m_aborted = false;
    m_status = TQRPrinterStatus::mpBusy;
}

void TQRPrinter::AddPage(const QPicture &Pagina, const QList<TQRTextoPagina> &Textos)
{
    m_pages << Pagina;
    m_textos << Textos;
    // Sent after both lists have grown, so a slot can already read this page by the number it
    // receives.
    emit PageAvailable(int(m_pages.size()));
}

void TQRPrinter::SetProgress(int Porcentaje)
{
    emit ProgressUpdate(Porcentaje);
}

void TQRPrinter::EndDoc()
{
    m_status = TQRPrinterStatus::mpFinished;
    emit Finished();
}

void TQRPrinter::DrawPages(QPagedPaintDevice &Dispositivo, int First, int Last) const
{
    const int primera = std::max(1, First);
    // Of 5 pages, First 0 and Last 0 give 1 to 5, 4 and 9 give 4 to 5, and 7 and 0 give an empty
    // range.
    const int ultima = Last <= 0 ? PageCount() : std::min(Last, PageCount());
    // A run without pages (the report cancelled itself) prints nothing, not a blank sheet.
    if (ultima < primera) return;
    // The paper is given portrait with the orientation apart, as printers expect.
    const QSizeF vertical = m_landscape ? m_paperMm.transposed() : m_paperMm;
    // The layout is set before painting starts, so that the first sheet already has it. A
    // landscape paper of 297 by 210 is passed here as 210 by 297 and turned by the orientation.
    Dispositivo.setPageSize(QPageSize(vertical, QPageSize::Millimeter));
    Dispositivo.setPageOrientation(m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    Dispositivo.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter pintor;
    if (!pintor.begin(&Dispositivo)) throw EQRImpresion("No es posible abrir el dispositivo de impresión");
    // Pictures replay their fonts at the device's resolution; their positions are scaled here.
    const double escala = Dispositivo.logicalDpiX() / kQRPixelesPorPulgada;
    for (int n = primera; n <= ultima; ++n) {
        // The device already starts on a first page; a break before it would leave a blank sheet
        // in front.
        if (n > primera) Dispositivo.newPage();
        // Without the save and restore the scale would multiply from page to page.
        pintor.save();
        pintor.scale(escala, escala);
        pintor.drawPicture(0, 0, m_pages.at(n - 1));
        pintor.restore();
    }
    pintor.end();
}

void TQRPrinter::Print(const TQRPrinterSettings &Ajustes) const
{
    QPrinterInfo info = Ajustes.PrinterName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                      : QPrinterInfo::printerInfo(Ajustes.PrinterName);
    // An empty name on a system with no default printer ends here too.
    if (info.isNull())
        throw EQRImpresion(QStringLiteral("La impresora \"%1\" no existe").arg(Ajustes.PrinterName)
                               .toStdString());
    QPrinter impresora(info, QPrinter::HighResolution);
    Print(impresora, Ajustes);
}

void TQRPrinter::Print(QPrinter &Impresora, const TQRPrinterSettings &Ajustes) const
{
    Impresora.setCopyCount(std::max(1, Ajustes.Copies));
    Impresora.setDuplex(Ajustes.Duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    Impresora.setColorMode(Ajustes.Color ? QPrinter::Color : QPrinter::GrayScale);
    // The bin goes to the print system, which uses it where the printer offers it.
    Impresora.setPaperSource(QPrinter::PaperSource(BandejaPapelPorNombre(Ajustes.OutputBin)));
    // The page pictures cover the whole paper, so their origin must be the corner of the paper,
    // not that of the printable area.
    Impresora.setFullPage(true);
    // Pages keep their own coordinates: the device works in report pixels (PDF and the print
    // streams Qt sends to CUPS are vector output, so nothing is lost).
    Impresora.setResolution(int(kQRPixelesPorPulgada));
    DrawPages(Impresora, Ajustes.FirstPage, Ajustes.LastPage);
}

void TQRPrinter::ExportToPdf(const QString &Archivo) const
{
    // The pages go to a side file that takes the name only when complete.
    QSaveFile destino(Archivo);
    if (!destino.open(QIODevice::WriteOnly))
        throw EQRImpresion(QStringLiteral("No es posible grabar el archivo %1").arg(Archivo).toStdString());
    {
        // The writer has its own block so that it is done with the file before the commit. If
        // drawing throws, the uncommitted data is discarded and a file already under that name
        // stays as it was.
        QPdfWriter pdf(&destino);
        pdf.setResolution(int(kQRPixelesPorPulgada));
        pdf.setCreator(QStringLiteral("Informe"));
        DrawPages(pdf);
    }
    if (!destino.commit())
        throw EQRImpresion(QStringLiteral("No es posible grabar el archivo %1").arg(Archivo).toStdString());
}
