#pragma once
// TVisorPdf: a PDF document shown one page at a time in a scroll area, drawn by poppler. The
// page is drawn at a zoom percentage (100: the page's real size on the screen), which the
// view works out itself to fit the page's width or its height to the visible area. A document
// poppler cannot open, or one locked with a password, leaves the view empty.
#include <QScrollArea>

#include <memory>

class QLabel;
class QPainter;
class QRect;
namespace Poppler {
class Document;
}

class TVisorPdf : public QScrollArea
{
    Q_OBJECT
public:
    enum class TEscala { AjustarAncho, AjustarAlto, Zoom };

    explicit TVisorPdf(QWidget *Parent = nullptr);
    ~TVisorPdf() override;

    // Opens the file and shows its first page; false when it cannot be read as a PDF.
    bool Cargar(const QString &Archivo);
    int NumeroPaginas() const;
    // The page shown, counted from 0.
    int Pagina() const { return m_pagina; }
    // Shows the page, kept within the document.
    void IrAPagina(int Pagina);
    void PaginaAnterior() { IrAPagina(m_pagina - 1); }
    void PaginaSiguiente() { IrAPagina(m_pagina + 1); }

    TEscala Escala() const { return m_escala; }
    void SetEscala(TEscala Escala);
    // The zoom the page is drawn at; setting it changes the scale mode to Zoom.
    int Zoom() const { return m_zoom; }
    void SetZoom(int Porcentaje);

    // Draws the page over the rectangle of the painter's device, with its annotations.
    bool DibujarPagina(int Pagina, QPainter &Pintor, const QRect &Destino) const;

signals:
    // The zoom changed because the fitted page met another size of the view.
    void ZoomCambiado(int Porcentaje);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void Redibujar();

    std::unique_ptr<Poppler::Document> m_documento;
    QLabel *m_lienzo;
    int m_pagina = 0;
    int m_zoom = 100;
    TEscala m_escala = TEscala::AjustarAncho;
};
