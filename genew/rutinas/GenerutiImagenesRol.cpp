#include "genew/rutinas/GenerutiImagenesRol.h"

#include "genew/rutinas/GenerutiRolesBoton.h"

#include <QDir>
#include <QIcon>
#include <QPainter>

namespace {

// Ink of the drawn shapes, near the icon theme's own: dark on light faces, light on dark ones.
QColor Tinta(bool oscuro)
{
    return oscuro ? QColor(0xEF, 0xF0, 0xF1) : QColor(0x23, 0x26, 0x29);
}

const QColor kVerde(0x27, 0xAE, 0x60);
const QColor kRojo(0xDA, 0x44, 0x53);

// The theme's folders reachable and the theme named. Qt's default search paths may miss the
// system's icon folder (a program started without XDG_DATA_DIRS, or a platform without a
// desktop theme, as the offscreen one); they are completed once. The theme's name is set
// whenever it differs, so that the pictures do not depend on the desktop's theme.
void PrepararTema(const QString &tema)
{
    static bool rutasCompletas = false;
    if (!rutasCompletas) {
        rutasCompletas = true;
        QStringList rutas = QIcon::themeSearchPaths();
        QString datos = qEnvironmentVariable("XDG_DATA_DIRS");
        if (datos.isEmpty()) datos = QStringLiteral("/usr/local/share:/usr/share");
        QStringList candidatas;
        for (const QString &d : datos.split(u':', Qt::SkipEmptyParts)) candidatas << QDir::cleanPath(d + QStringLiteral("/icons"));
        candidatas << QStringLiteral("/usr/share/icons");
        bool cambio = false;
        for (const QString &c : std::as_const(candidatas)) {
            if (!rutas.contains(c)) {
                rutas << c;
                cambio = true;
            }
        }
        if (cambio) QIcon::setThemeSearchPaths(rutas);
    }
    if (QIcon::themeName() != tema) QIcon::setThemeName(tema);
}

QPixmap Lienzo(int tamano)
{
    QPixmap p(tamano, tamano);
    p.fill(Qt::transparent);
    return p;
}

void Triangulo(QPainter &p, QPointF a, QPointF b, QPointF c)
{
    p.drawPolygon(QPolygonF{a, b, c});
}

// The shapes are drawn on a 16 x 16 grid, scaled to the picture's size.
void Dibujar(QPainter &p, TDibujoRol dibujo, const QString &inicial, const QColor &tinta)
{
    const auto trazo = [&](const QColor &color, qreal ancho) {
        p.setPen(QPen(color, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
    };
    const auto relleno = [&](const QColor &color) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
    };
    switch (dibujo) {
    case TDibujoRol::Primero:
        relleno(tinta);
        p.drawRect(QRectF(3, 3, 2, 10));
        Triangulo(p, {13, 3}, {13, 13}, {6, 8});
        break;
    case TDibujoRol::Anterior:
        relleno(tinta);
        Triangulo(p, {11, 3}, {11, 13}, {4, 8});
        break;
    case TDibujoRol::Siguiente:
        relleno(tinta);
        Triangulo(p, {5, 3}, {5, 13}, {12, 8});
        break;
    case TDibujoRol::Ultimo:
        relleno(tinta);
        Triangulo(p, {3, 3}, {3, 13}, {10, 8});
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case TDibujoRol::Aceptar:
        trazo(kVerde, 2.2);
        p.drawPolyline(QPolygonF{QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)});
        break;
    case TDibujoRol::Cancelar:
        trazo(kRojo, 2.2);
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case TDibujoRol::Mas:
        trazo(tinta, 2);
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case TDibujoRol::Menos:
        trazo(tinta, 2);
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case TDibujoRol::Refrescar: {
        trazo(tinta, 1.8);
        p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
        relleno(tinta);
        Triangulo(p, {8, 0.5}, {8, 5.5}, {11.5, 3});
        break;
    }
    case TDibujoRol::Abajo:
        trazo(tinta, 1.8);
        p.drawLine(QPointF(8, 2), QPointF(8, 9));
        p.drawLine(QPointF(3, 14), QPointF(13, 14));
        relleno(tinta);
        Triangulo(p, {4, 7.5}, {12, 7.5}, {8, 12});
        break;
    case TDibujoRol::Inicial: {
        trazo(tinta, 1.2);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
        if (inicial.isEmpty()) {
            relleno(tinta);
            p.drawEllipse(QPointF(8, 8), 2, 2);
            break;
        }
        QFont fuente = p.font();
        fuente.setBold(true);
        fuente.setPixelSize(10);
        p.setFont(fuente);
        p.setPen(tinta);
        p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, inicial);
        break;
    }
    }
}

} // namespace

QString TemaIconosBotones(bool FondoOscuro)
{
    return FondoOscuro ? QStringLiteral("breeze-dark") : QStringLiteral("breeze");
}

QPixmap ImagenTemaIconos(const QString &NombreIcono, bool FondoOscuro, int Tamano)
{
    if (NombreIcono.isEmpty() || Tamano <= 0) return QPixmap();
    PrepararTema(TemaIconosBotones(FondoOscuro));
    if (!QIcon::hasThemeIcon(NombreIcono)) return QPixmap();
    const QPixmap dibujo = QIcon::fromTheme(NombreIcono).pixmap(QSize(Tamano, Tamano), 1.0);
    if (dibujo.isNull()) return QPixmap();
    // A theme that has the icon only larger or smaller gives it scaled; centred on the square.
    QPixmap imagen = Lienzo(Tamano);
    QPainter p(&imagen);
    p.drawPixmap((Tamano - dibujo.width()) / 2, (Tamano - dibujo.height()) / 2, dibujo);
    return imagen;
}

QPixmap DibujoRolBoton(const QString &NombreBoton, bool FondoOscuro, int Tamano)
{
    QPixmap imagen = Lienzo(qMax(1, Tamano));
    const TRolBoton *rol = RolBoton(NombreBoton);
    const QString parte = rol ? QString::fromLatin1(rol->Prefijo) : ParteRolBoton(NombreBoton);
    QString inicial;
    for (const QChar c : parte) {
        if (c.isLetter()) {
            inicial = c.toUpper();
            break;
        }
    }
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(imagen.width() / 16.0, imagen.height() / 16.0);
    Dibujar(p, rol ? rol->Dibujo : TDibujoRol::Inicial, inicial, Tinta(FondoOscuro));
    return imagen;
}

QPixmap ImagenRolBoton(const QString &NombreBoton, bool FondoOscuro, int Tamano)
{
    if (const TRolBoton *rol = RolBoton(NombreBoton)) {
        for (const char *icono : rol->Iconos) {
            if (!icono) break;
            const QPixmap imagen = ImagenTemaIconos(QString::fromLatin1(icono), FondoOscuro, Tamano);
            if (!imagen.isNull()) return imagen;
        }
    }
    return DibujoRolBoton(NombreBoton, FondoOscuro, Tamano);
}

QPixmap ImagenGris(const QPixmap &Imagen)
{
    if (Imagen.isNull()) return QPixmap();
    QImage imagen = Imagen.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < imagen.height(); ++y) {
        auto *fila = reinterpret_cast<QRgb *>(imagen.scanLine(y));
        for (int x = 0; x < imagen.width(); ++x) {
            const int gris = (qGray(fila[x]) + 2 * 160) / 3;
            fila[x] = qRgba(gris, gris, gris, qAlpha(fila[x]) * 3 / 5);
        }
    }
    return QPixmap::fromImage(imagen);
}
