// The three listing dialogs as a user sees them, and a previewed page of each report: every
// dialog shows its list and exit buttons inside the window, and the preview window shows its
// page with the report's title inked. When KRM_CAPTURAS names a folder, the pictures of the
// dialogs and of the preview windows are saved there as PNG files to be looked at.
#include "ListadosPrueba.h"

#include "platform/report/QRDraw.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRPreview.h"
#include "supplier_offers/OPQRLANA.h"
#include "supplier_offers/OPQRLOFE.h"
#include "supplier_offers/OPQRLSOL.h"
#include "supplier_offers/OPROLANA.h"
#include "supplier_offers/OPROLOFE.h"
#include "supplier_offers/OPROLSOL.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>

namespace {

class ListadosEnPantalla : public Listados
{
protected:
    // A request of two lines, one answered by an offer line, and an offer line of its own.
    void Datos()
    {
        Solicitud(1, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("OBRA-1"), EsteAnio(QStringLiteral("06-30")),
                  QStringLiteral("Nave norte"));
        LineaSolicitud(1, 1, QStringLiteral("A1"), 7, EsteAnio(QStringLiteral("05-15")));
        LineaSolicitud(1, 2, QStringLiteral("A2"), 5);
        Oferta(10, EsteAnio(QStringLiteral("02-10")), 56, 1, EsteAnio(QStringLiteral("09-30")));
        LineaOferta(10, 1, QStringLiteral("A1"), 7, 3, 21, QStringLiteral("Ofertada"), 1, 1);
        LineaOferta(10, 2, QStringLiteral("A3"), 2, 4.5, 9);
    }

    // Saves a picture in the folder KRM_CAPTURAS names, when it names one.
    static void Guardar(const QImage &imagen, const QString &nombre)
    {
        const QString carpeta = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
        if (carpeta.isEmpty()) return;
        QDir().mkpath(carpeta);
        EXPECT_TRUE(imagen.save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")))) << nombre.toStdString();
    }

    // Whether the band of rows [desde, hasta) of the picture holds dark pixels.
    static bool Tinta(const QImage &imagen, int desde, int hasta)
    {
        for (int y = desde; y < hasta && y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                if (imagen.pixelColor(x, y).lightness() < 160) return true;
        return false;
    }
};

TEST_F(ListadosEnPantalla, DialogosYPaginaPreviaDeCadaInforme)
{
    Datos();
    const struct
    {
        const char *nombre;
        std::function<TListadoRangos *()> crear;
        const char *titulo;
    } casos[] = {
        {"OPROLSOL", [] { return new TfOPROLSOL(QCoreApplication::instance()); }, "Listado de Solicitudes de Oferta"},
        {"OPROLOFE", [] { return new TfOPROLOFE(QCoreApplication::instance()); }, "Listado de Ofertas de Proveedor"},
        {"OPROLANA", [] { return new TfOPROLANA(QCoreApplication::instance()); }, "Listado Análisis Comparativo de Ofertas"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        TListadoRangos *f = c.crear();
        f->show();
        QCoreApplication::processEvents();
        const QImage dialogo = f->grab().toImage();
        ASSERT_FALSE(dialogo.isNull());
        // The buttons lie inside the window's picture.
        for (QWidget *boton : {static_cast<QWidget *>(f->pbListar), static_cast<QWidget *>(f->pbSalir)}) {
            EXPECT_TRUE(boton->isVisible());
            EXPECT_TRUE(QRect(QPoint(0, 0), dialogo.size()).contains(QRect(boton->mapTo(f, QPoint(0, 0)), boton->size())));
        }
        Guardar(dialogo, QString::fromLatin1(c.nombre));

        QImage vista, pagina;
        QString textos;
        const QStringList paginas = Previsualizar(*f, [&](TfGENEPREV &v) {
            v.resize(1200, 900);
            v.show();
            v.pb_ZoomTo100->Click();
            QCoreApplication::processEvents();
            pagina = v.QRPreview1->PaginaMostrada();
            vista = v.grab().toImage();
        });
        ASSERT_EQ(paginas.size(), 1) << dialogos.join(u'\n').toStdString();
        EXPECT_TRUE(paginas[0].contains(QString::fromUtf8(c.titulo))) << paginas[0].toStdString();
        ASSERT_FALSE(vista.isNull());
        ASSERT_FALSE(pagina.isNull());
        // The page's head holds the title; its lower half is blank below the few rows.
        EXPECT_TRUE(Tinta(pagina, 30, 80));
        EXPECT_FALSE(Tinta(pagina, pagina.height() / 2, pagina.height() * 9 / 10));
        Guardar(vista, QString::fromLatin1(c.nombre) + QStringLiteral("-previa"));
        delete f;
    }
}

// Every column caption of a report's page header prints whole within its width.
TEST_F(ListadosEnPantalla, LosTitulosDeColumnaCabenEnSuAncho)
{
    const struct
    {
        const char *nombre;
        std::function<TInformeListado *()> crear;
    } casos[] = {
        {"OPQRLSOL", [] { return new TfOPQRLSOL(QCoreApplication::instance()); }},
        {"OPQRLOFE", [] { return new TfOPQRLOFE(QCoreApplication::instance()); }},
        {"OPQRLANA", [] { return new TfOPQRLANA(QCoreApplication::instance()); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        std::unique_ptr<TInformeListado> informe(c.crear());
        int vistas = 0;
        for (int i = 0; i < informe->PageHeader->ControlCount(); ++i) {
            const auto *l = qobject_cast<const TQRLabel *>(informe->PageHeader->Controls(i));
            if (!l || l->Caption().isEmpty() || l->WordWrap()) continue;
            ++vistas;
            EXPECT_LE(QFontMetrics(QRFuente(l->Font())).horizontalAdvance(l->Caption()), l->Width())
                << l->objectName().toStdString() << " \"" << l->Caption().toStdString() << "\"";
        }
        EXPECT_GT(vistas, 5);
    }
}

} // namespace
