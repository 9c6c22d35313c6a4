// The barcode is encoded by libzint at one pixel per module without its human-readable text;
// that picture is then scaled, without smoothing, to the size asked for.
#include "platform/report/PrintBarcode.h"

#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The X dimension of EAN and UPC symbols at their nominal size.
constexpr double kModuloNominalMM = 0.33;
// The largest drawing made in memory (a sheet of A3 at 600 dpi is 70 million pixels).
constexpr qint64 kPixelesMaximos = 80'000'000;

int Simbologia(TTipoCodigoBarras Tipo)
{
    switch (Tipo) {
    case TTipoCodigoBarras::EAN8:
    case TTipoCodigoBarras::EAN13:
        return BARCODE_EANX;
    case TTipoCodigoBarras::EAN128:
        return BARCODE_GS1_128;
    case TTipoCodigoBarras::Code39:
        return BARCODE_CODE39;
    case TTipoCodigoBarras::Code128:
        return BARCODE_CODE128;
    case TTipoCodigoBarras::Interleaved2of5:
        return BARCODE_C25INTER;
    }
    return BARCODE_EANX;
}

struct BorrarSimbolo
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

} // namespace

QImage TPrintBarcode::Modulos() const
{
    m_error.clear();
    const QByteArray datos = Text.toUtf8();
    // EAN-8 takes 7 digits (8 with its check digit); EAN-13 12 (13).
    const qsizetype largo = datos.size();
    if (Tipo == TTipoCodigoBarras::EAN8 && largo != 7 && largo != 8) {
        m_error = QStringLiteral("EAN-8 necesita 7 u 8 dígitos");
        return {};
    }
    if (Tipo == TTipoCodigoBarras::EAN13 && largo != 12 && largo != 13) {
        m_error = QStringLiteral("EAN-13 necesita 12 o 13 dígitos");
        return {};
    }
    if (datos.isEmpty()) {
        m_error = QStringLiteral("texto vacío");
        return {};
    }
    std::unique_ptr<zint_symbol, BorrarSimbolo> s(ZBarcode_Create());
    if (!s) {
        m_error = QStringLiteral("sin memoria");
        return {};
    }
    s->symbology = Simbologia(Tipo);
    s->show_hrt = 0;
    s->scale = 0.5f;  // one pixel per module
    s->height = 1.0f;
    s->guard_descent = 0.0f;
    s->input_mode = Tipo == TTipoCodigoBarras::EAN128 ? GS1_MODE : DATA_MODE;
    const int r = ZBarcode_Encode_and_Buffer(s.get(), reinterpret_cast<const unsigned char *>(datos.constData()),
                                             int(datos.size()), 0);
    if (r >= ZINT_ERROR || !s->bitmap || s->bitmap_width <= 0 || s->bitmap_height <= 0) {
        m_error = QString::fromLatin1(s->errtxt);
        return {};
    }
    // One row of the modules is enough: the bars run the whole height.
    QImage modulos(s->bitmap_width, 1, QImage::Format_RGB32);
    const int fila = s->bitmap_height / 2;
    for (int x = 0; x < s->bitmap_width; ++x) {
        const unsigned char *p = s->bitmap + (size_t(fila) * size_t(s->bitmap_width) + size_t(x)) * 3;
        modulos.setPixel(x, 0, p[0] < 128 ? 0xFF000000u : 0xFFFFFFFFu);
    }
    return modulos;
}

QSize TPrintBarcode::TamanoFinal(const QImage &Modulos) const
{
    const int modulos = std::max(1, Modulos.width());
    int ancho = Width;
    if (AutoTamano || ancho <= 0) {
        const int pixeles = ancho > 0 ? std::max(1, ancho / modulos)
                                      : std::max(1, int(std::lround(DensidadX * kModuloNominalMM)));
        ancho = modulos * pixeles;
    }
    int alto = Height;
    if (alto <= 0) alto = std::max(1, int(std::lround(AlturaPulgadas * 25.4 * DensidadY)));
    return {ancho, alto};
}

QImage TPrintBarcode::Imagen() const
{
    const QImage modulos = Modulos();
    if (modulos.isNull()) return {};
    const QSize tamano = TamanoFinal(modulos);
    if (qint64(tamano.width()) * tamano.height() > kPixelesMaximos) {
        m_error = QStringLiteral("el código es demasiado grande");
        return {};
    }
    return modulos.scaled(tamano, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool TPrintBarcode::Draw(QPainter &Canvas) const
{
    const QImage imagen = Imagen();
    if (imagen.isNull()) return false;
    Canvas.drawImage(QPoint(Left, Top), imagen);
    return true;
}
