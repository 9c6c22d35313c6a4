/*
 * Paints one report page on an inner canvas held by a scroll area. Setting the printer, the page
 * number or the zoom ends in Mostrar, which sizes the canvas and asks for a repaint; the paint
 * then reads the printer, page number and zoom back from the view. The same painting routine
 * serves the screen and the image of the shown page.
 */
#include "platform/report/QRPreview.h"

#include "platform/report/QRPrinter.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

// The widget the page is painted on, sized to the page at the zoom.
class TQRPreview::Lienzo : public QWidget
{
public:
    explicit Lienzo(TQRPreview *Vista) : QWidget(nullptr), m_vista(Vista) {}

    void Pintar(QPainter &p) const
    {
        TQRPrinter *impresora = m_vista->QRPrinter();
        p.fillRect(rect(), Qt::white);
        if (!impresora || impresora->PageCount() == 0) return;
        const double escala = m_vista->Zoom() / 100.0;
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(escala, escala);
        p.drawPicture(0, 0, impresora->Page(m_vista->PageNumber()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        Pintar(p);
    }

private:
    TQRPreview *m_vista;
};

TQRPreview::TQRPreview(QWidget *Parent) : QScrollArea(Parent), m_lienzo(new Lienzo(this))
{
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(m_lienzo);
    Mostrar();
}

void TQRPreview::SetQRPrinter(TQRPrinter *Impresora)
{
    // Without this, the former printer would still refresh the view and pass on its signals.
    if (m_printer) disconnect(m_printer, nullptr, this, nullptr);
    m_printer = Impresora;
    if (Impresora) {
        connect(Impresora, &TQRPrinter::PageAvailable, this, [this](int n) {
            if (n == m_pageNumber) Mostrar();
            emit PageAvailable(n);
        });
        connect(Impresora, &TQRPrinter::ProgressUpdate, this, &TQRPreview::ProgressUpdate);
    }
    m_pageNumber = 1;
    Mostrar();
}

void TQRPreview::SetPageNumber(int Numero)
{
    const int ultima = m_printer ? std::max(1, m_printer->PageCount()) : 1;
    // With no pages the upper bound stays 1, since clamp needs its bounds in order; with 3 pages,
    // asking for 9 gives page 3.
    m_pageNumber = std::clamp(Numero, 1, ultima);
    Mostrar();
}

void TQRPreview::SetZoom(int Porcentaje)
{
    m_zoom = std::clamp(Porcentaje, 1, 1000);
    Mostrar();
}

void TQRPreview::ZoomToFit()
{
    const QSize papel = m_printer ? m_printer->PaperSizePixels() : QSize(793, 1122);
    const QSize vista = viewport()->size();
    // The tighter side wins and the fraction is dropped: a 793 by 1122 page in an 800 by 600 view
    // gives about 100.8 and 53.4, so the zoom is 53.
    SetZoom(std::max(1, int(std::min(100.0 * vista.width() / papel.width(), 100.0 * vista.height() / papel.height()))));
}

void TQRPreview::ZoomToWidth()
{
    const QSize papel = m_printer ? m_printer->PaperSizePixels() : QSize(793, 1122);
    // Room for the vertical bar is set aside even while it is hidden, so that its appearing does
    // not call for a horizontal one.
    const int ancho = viewport()->width() - verticalScrollBar()->sizeHint().width();
    SetZoom(std::max(1, int(100.0 * ancho / papel.width())));
}

QImage TQRPreview::PaginaMostrada() const
{
    // The image starts with uninitialised pixels; Pintar fills it with white before anything else.
    QImage imagen(m_lienzo->size(), QImage::Format_RGB32);
    QPainter p(&imagen);
    m_lienzo->Pintar(p);
    return imagen;
}

void TQRPreview::Mostrar()
{
    const QSize papel = m_printer ? m_printer->PaperSizePixels() : QSize(793, 1122);
    m_lienzo->resize(std::max(1, papel.width() * m_zoom / 100), std::max(1, papel.height() * m_zoom / 100));
    // A resize to the same size repaints nothing, so a change of page alone needs this request.
    m_lienzo->update();
}
