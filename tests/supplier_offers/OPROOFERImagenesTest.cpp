// The buttons of the offer entry as the user sees them, in the plain look and the style looks:
// every button shows a real picture (never the look's no-picture tile), the navigation buttons
// whose captions are only symbols show the picture alone, and worded captions stay beside it.
// When KRM_CAPTURAS names a folder the form is saved there as a PNG file for each look.
#include "tests/support/CarpetaFuentesPrueba.h"
#include "OPROOFERPrueba.h"

#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/nucleo/GeneinicEstilos.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QFile>
#include <QPainter>

namespace {

using ImagenesOfertas = FormularioOfertas;

QImage Argb(const QPixmap &p)
{
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The look's "no picture" tile from the installed icon sheet, at the place its theme file says.
QImage Marcador(const QString &estilos)
{
    QFile f(estilos + QStringLiteral("ThemesConfig.ini"));
    if (!f.open(QIODevice::ReadOnly)) return QImage();
    const QString posicion = ValorSeccionTema(
        CuerpoSeccionTema(QString::fromUtf8(f.readAll()), QStringLiteral("[BUTTON_ICONS]")), QStringLiteral("pbSinImagen"));
    return QImage(estilos + QStringLiteral("DefaultIconSet.png"))
        .copy(posicion.section(u',', 0, 0).toInt(), posicion.section(u',', 1, 1).toInt(), 16, 16)
        .convertToFormat(QImage::Format_ARGB32);
}

QImage SobreFondo(const QImage &i, const QColor &fondo)
{
    QImage r(i.size(), QImage::Format_ARGB32);
    r.fill(fondo);
    QPainter p(&r);
    p.drawImage(0, 0, i);
    return r;
}

TEST_F(ImagenesOfertas, CadaBotonMuestraUnaImagenRealYLosSimbolosSoloLaImagen)
{
    const QString programa = CarpetaFuentes() + QStringLiteral("/supplier_offers/");
    const QImage marcador = Marcador(programa + QStringLiteral("Styles/"));
    ASSERT_FALSE(marcador.isNull());
    Oferta(41);
    for (const char *aspecto : {"Windows", "Raduroza", "Carbon"}) {
        SCOPED_TRACE(aspecto);
        const bool estilo = qstrcmp(aspecto, "Windows") != 0;
        if (estilo) {
            CapacidadesAplicacion += QStringLiteral(",Coat");
            AnularModalidadCoat = QStringLiteral("NO");
            AspectoAplicacion = QString::fromLatin1(aspecto);
            CarpetaPrograma = programa;
            ASSERT_TRUE(CargarEstiloAplicacion(programa + QStringLiteral("Styles/") + AspectoAplicacion + QStringLiteral(".vsf"),
                                               AspectoAplicacion));
            nucleo->CargarConfiguracionTema();
        }
        delete forma.data();
        TfOPROOFER &f = Abrir();
        const QColor cara = QColorDeColor(nucleo->GetStyleSystemColor(clBtnFace));
        int botones = 0;
        for (TSpeedButton *b : f.findChildren<TSpeedButton *>()) {
            if (b->objectName().startsWith(QLatin1String("pb_"))) continue;
            SCOPED_TRACE(b->objectName().toStdString());
            ++botones;
            ASSERT_FALSE(b->Glyph().isNull());
            const QImage imagen = Argb(b->Glyph().copy(0, 0, 16, 16));
            EXPECT_NE(SobreFondo(imagen, cara), SobreFondo(marcador, cara));
            EXPECT_EQ(b->iconSize(), QSize(16, 16));
        }
        EXPECT_GT(botones, 15);
        for (TSpeedButton *b : {f.pbConforme, f.pbCancelar, f.pbPrimero, f.pbAnterior, f.pbSiguiente, f.pbUltimo,
                                f.pbRefrescar, f.pbAgregar, f.pbEliminar}) {
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_FALSE(b->Hint().isEmpty());
        }
        EXPECT_EQ(f.pbSalir->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);

        if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS"); !carpeta.isEmpty()) {
            QDir().mkpath(carpeta);
            f.resize(1180, 620);
            EXPECT_TRUE(f.grab().save(carpeta + QStringLiteral("/OPROOFER_") + QString::fromLatin1(aspecto)
                                      + QStringLiteral(".png")));
        }
    }
    RestablecerEstiloAplicacion();
}

} // namespace
