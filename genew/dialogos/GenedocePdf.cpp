// The PDF page view: poppler draws the page into a picture at the resolution the zoom asks
// for; fitting works the zoom out from the page's size in points and the visible area.
#include "genew/dialogos/GenedocePdf.h"

#include <algorithm>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QScrollBar>

#include <poppler-qt6.h>

namespace {

// Points per inch of PDF pages, and the screen resolution a zoom of 100 stands for.
constexpr double kPuntosPulgada = 72.0;
constexpr double kPuntosPantalla = 96.0;
constexpr int kZoomMinimo = 10;
constexpr int kZoomMaximo = 300;

} // namespace

TVisorPdf::TVisorPdf(QWidget *Parent) : QScrollArea(Parent), m_lienzo(new QLabel)
{
    m_lienzo->setAlignment(Qt::AlignCenter);
    setWidget(m_lienzo);
    setWidgetResizable(true);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Mid);
    setFocusPolicy(Qt::NoFocus);
}

TVisorPdf::~TVisorPdf() = default;

bool TVisorPdf::Cargar(const QString &Archivo)
{
    m_documento.reset();
    m_pagina = 0;
    std::unique_ptr<Poppler::Document> documento = Poppler::Document::load(Archivo);
    if (!documento || documento->isLocked()) {
        Redibujar();
        return false;
    }
    documento->setRenderHint(Poppler::Document::Antialiasing, true);
    documento->setRenderHint(Poppler::Document::TextAntialiasing, true);
    m_documento = std::move(documento);
    Redibujar();
    return true;
}

int TVisorPdf::NumeroPaginas() const
{
    return m_documento ? m_documento->numPages() : 0;
}

void TVisorPdf::IrAPagina(int Pagina)
{
    const int ultima = NumeroPaginas() - 1;
    m_pagina = std::max(0, std::min(Pagina, ultima));
    Redibujar();
}

void TVisorPdf::SetEscala(TEscala Escala)
{
    m_escala = Escala;
    Redibujar();
}

void TVisorPdf::SetZoom(int Porcentaje)
{
    m_escala = TEscala::Zoom;
    m_zoom = std::clamp(Porcentaje, kZoomMinimo, kZoomMaximo);
    Redibujar();
}

bool TVisorPdf::DibujarPagina(int Pagina, QPainter &Pintor, const QRect &Destino) const
{
    if (!m_documento || Pagina < 0 || Pagina >= NumeroPaginas()) return false;
    std::unique_ptr<Poppler::Page> pagina = m_documento->page(Pagina);
    if (!pagina) return false;
    const QSizeF puntos = pagina->pageSizeF();
    if (puntos.width() <= 0 || puntos.height() <= 0) return false;
    const double resolucion = std::min(Destino.width() / puntos.width(), Destino.height() / puntos.height())
        * kPuntosPulgada;
    const QImage imagen = pagina->renderToImage(resolucion, resolucion);
    if (imagen.isNull()) return false;
    Pintor.drawImage(Destino.topLeft(), imagen);
    return true;
}

void TVisorPdf::resizeEvent(QResizeEvent *e)
{
    QScrollArea::resizeEvent(e);
    if (m_escala != TEscala::Zoom) Redibujar();
}

void TVisorPdf::Redibujar()
{
    std::unique_ptr<Poppler::Page> pagina =
        m_documento && NumeroPaginas() > 0 ? m_documento->page(m_pagina) : nullptr;
    if (!pagina) {
        m_lienzo->clear();
        return;
    }
    const QSizeF puntos = pagina->pageSizeF();
    const double ancho = puntos.width() * kPuntosPantalla / kPuntosPulgada;
    const double alto = puntos.height() * kPuntosPantalla / kPuntosPulgada;
    const int margen = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    const int zoomAnterior = m_zoom;
    if (m_escala == TEscala::AjustarAncho && ancho > 0)
        m_zoom = std::clamp(int((viewport()->width() - margen) * 100.0 / ancho), kZoomMinimo, kZoomMaximo);
    else if (m_escala == TEscala::AjustarAlto && alto > 0)
        m_zoom = std::clamp(int((viewport()->height() - 2 * frameWidth()) * 100.0 / alto), kZoomMinimo, kZoomMaximo);
    if (m_zoom != zoomAnterior) emit ZoomCambiado(m_zoom);
    const double resolucion = kPuntosPantalla * m_zoom / 100.0;
    const QImage imagen =
        pagina->renderToImage(resolucion, resolucion, -1, -1, -1, -1, Poppler::Page::Rotate0);
    m_lienzo->setPixmap(QPixmap::fromImage(imagen));
}
