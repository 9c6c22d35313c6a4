#pragma once
// TQRPreview: shows one page of a report's printer at a zoom, in a scroll area. Pages appear
// as the report generates them (PageAvailable); the zoom is a percentage of the page at 96 per
// inch, or fits the whole page (ZoomToFit) or its width (ZoomToWidth) to the view. Page
// numbers outside the generated pages are brought to the nearest one.
#include <QPicture>
#include <QPointer>
#include <QScrollArea>

class TQRPrinter;

class TQRPreview : public QScrollArea
{
    Q_OBJECT
public:
    explicit TQRPreview(QWidget *Parent = nullptr);

    TQRPrinter *QRPrinter() const { return m_printer.data(); }
    void SetQRPrinter(TQRPrinter *Impresora);

    int PageNumber() const { return m_pageNumber; }
    void SetPageNumber(int Numero);
    int Zoom() const { return m_zoom; }
    void SetZoom(int Porcentaje);
    void ZoomToFit();
    void ZoomToWidth();
    // The page as shown, at the current zoom.
    QImage PaginaMostrada() const;

signals:
    void PageAvailable(int Numero);
    void ProgressUpdate(int Porcentaje);

private:
    void Mostrar();

    QPointer<TQRPrinter> m_printer;
    int m_pageNumber = 1;
    int m_zoom = 100;
    class Lienzo;
    Lienzo *m_lienzo = nullptr;
};
