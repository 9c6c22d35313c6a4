#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/ui/Printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <memory>
#include <stdexcept>

namespace {

QApplication *Aplicacion()
{
    static int argc = 1;
    static char nombre[] = "genew_tests";
    static char *argv[] = {nombre, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
    return qobject_cast<QApplication *>(QCoreApplication::instance());
}

} // namespace

class FormularioDePrueba : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    QObject *recibido = nullptr;
    int llamadas = 0;

    Q_INVOKABLE void AgregarClick(QObject *sender)
    {
        recibido = sender;
        ++llamadas;
    }
    Q_INVOKABLE void Eliminar1Click(QObject *) { throw std::runtime_error("fallo"); }
    Q_INVOKABLE void Refrescar() { ++llamadas; }
    Q_INVOKABLE void SoloWidget(QWidget *w) { recibido = w; }
};

class FormularioDerivado : public FormularioDePrueba
{
    Q_OBJECT
public:
    using FormularioDePrueba::FormularioDePrueba;
    int propias = 0;
    Q_INVOKABLE void agregarclick(QObject *) { ++propias; }
};

namespace {

TEST(GenerutiComponentes, BuscarComponente)
{
    QObject propietario;
    auto *boton = new QObject(&propietario);
    boton->setObjectName("BtnAceptar");
    auto *marco = new QObject(&propietario);
    marco->setObjectName("Frame1");
    auto *interior = new QObject(marco);
    interior->setObjectName("EditInterior");
    auto *otroInterior = new QObject(marco);
    otroInterior->setObjectName("Repetido");
    auto *repetido = new QObject(&propietario);
    repetido->setObjectName("Repetido");

    EXPECT_EQ(BuscarComponente(&propietario, "btnaceptar", false), boton);
    EXPECT_EQ(BuscarComponente(&propietario, "EditInterior", false), nullptr);
    EXPECT_EQ(BuscarComponente(&propietario, "editinterior", true), interior);
    // Depth first: the frame's own component comes before a later one of the owner.
    EXPECT_EQ(BuscarComponente(&propietario, "Repetido", true), otroInterior);
    EXPECT_EQ(BuscarComponente(&propietario, "Repetido", false), repetido);
    EXPECT_EQ(BuscarComponente(&propietario, "Nada", true), nullptr);
    EXPECT_EQ(BuscarComponente(nullptr, "Nada", true), nullptr);
}

TEST(GenerutiComponentes, MetodosPublicadosPorNombre)
{
    ASSERT_TRUE(Aplicacion());
    FormularioDePrueba form;
    QObject emisor;
    EXPECT_TRUE(ExisteMetodo(&form, "agregarclick"));
    EXPECT_TRUE(ExisteMetodo(&form, "Refrescar"));
    EXPECT_FALSE(ExisteMetodo(&form, "NoExiste"));
    EXPECT_FALSE(ExisteMetodo(nullptr, "Refrescar"));

    EXPECT_TRUE(EjecutarMetodoPorNombre(&form, "AGREGARCLICK", &emisor));
    EXPECT_EQ(form.recibido, &emisor);
    EXPECT_EQ(form.llamadas, 1);
    EXPECT_FALSE(EjecutarMetodoPorNombre(&form, "NoExiste", &emisor));
    EXPECT_FALSE(EjecutarMetodoPorNombre(&form, "Eliminar1Click", &emisor)); // no exception
    // An argument of another class is not passed on.
    EXPECT_TRUE(EjecutarMetodoPorNombre(&form, "SoloWidget", &emisor));
    EXPECT_EQ(form.recibido, nullptr);

    EjecutarMetodoSinParametros(&form, "refrescar");
    EXPECT_EQ(form.llamadas, 2);
    EjecutarMetodoSinParametros(&form, "NoExiste");
    EXPECT_THROW(EjecutarMetodoSinParametros(&form, "Eliminar1Click"), std::runtime_error);
}

TEST(GenerutiComponentes, ElMetodoDeLaClaseDerivadaGana)
{
    ASSERT_TRUE(Aplicacion());
    FormularioDerivado form;
    EXPECT_TRUE(EjecutarMetodoPorNombre(&form, "AgregarClick", nullptr));
    EXPECT_EQ(form.propias, 1);
    EXPECT_EQ(form.llamadas, 0);
}

TEST(GenerutiComponentes, BuscarSiguienteFormulario)
{
    ASSERT_TRUE(Aplicacion());
    QMainWindow principal;
    auto *area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    auto *form = new QWidget;
    QMdiSubWindow *sub = area->addSubWindow(form);
    auto *panel = new QWidget(form);
    auto *control = new QWidget(panel);
    EXPECT_EQ(BuscarSiguienteFormulario(control), form);
    EXPECT_EQ(BuscarSiguienteFormulario(form), &principal);
    EXPECT_EQ(BuscarSiguienteFormulario(sub), &principal);
    EXPECT_EQ(BuscarSiguienteFormulario(&principal), nullptr);
    EXPECT_EQ(BuscarSiguienteFormulario(nullptr), nullptr);
    QObject suelto;
    EXPECT_EQ(BuscarSiguienteFormulario(&suelto), nullptr);
}

class Paneles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Aplicacion());
        padre = std::make_unique<QWidget>();
        padre->resize(800, 600);
        panel = new QWidget(padre.get());
        panel->setGeometry(10, 20, 200, 100);
    }
    void TearDown() override { HooksGeneruti() = GenerutiHooks{}; }

    std::unique_ptr<QWidget> padre;
    QWidget *panel = nullptr;
};

TEST_F(Paneles, Posiciones)
{
    PosicionarPanel(panel, "Derecha");
    EXPECT_EQ(panel->geometry(), QRect(596, 20, 200, 100));
    PosicionarPanel(panel, "centro");
    EXPECT_EQ(panel->geometry(), QRect(596, 20, 200, 100));
    PosicionarPanel(panel, "Centro");
    EXPECT_EQ(panel->geometry(), QRect(300, 250, 200, 100));
    panel->move(10, 20);
    PosicionarPanel(panel, "Centro-Horizontal");
    EXPECT_EQ(panel->pos(), QPoint(300, 20));
    panel->move(10, 20);
    PosicionarPanel(panel, "Centro-Vertical");
    EXPECT_EQ(panel->pos(), QPoint(10, 250));
    PosicionarPanel(panel, "Abajo");
    EXPECT_EQ(panel->pos(), QPoint(10, 500));
    PosicionarPanel(panel, "Expandir-Derecha");
    EXPECT_EQ(panel->geometry(), QRect(10, 500, 786, 100));
    PosicionarPanel(nullptr, "Centro");
}

TEST_F(Paneles, MitadesTruncadas)
{
    panel->resize(201, 101);
    PosicionarPanel(panel, "Centro");
    EXPECT_EQ(panel->pos(), QPoint(299, 249));
    panel->resize(900, 700); // wider than its parent: negative halves truncate towards zero
    PosicionarPanel(panel, "Centro");
    EXPECT_EQ(panel->pos(), QPoint(-50, -50));
}

TEST_F(Paneles, EnElFormularioPrincipalSeSumaElPanelLateral)
{
    HooksGeneruti().formularioPrincipal = [this] { return padre.get(); };
    HooksGeneruti().valorKernel = [](const QString &n) {
        return n == u"AnchoPanelLateral" ? QStringLiteral("100") : QString();
    };
    PosicionarPanel(panel, "Centro");
    EXPECT_EQ(panel->pos(), QPoint(400, 250));

    auto sinPadre = std::make_unique<QWidget>();
    sinPadre->resize(100, 50);
    PosicionarPanel(sinPadre.get(), "Derecha"); // no parent: placed in the main form
    EXPECT_EQ(sinPadre->x(), 696);
}

TEST(GenerutiComponentes, MetricasDeLaImpresoraPDF)
{
    ASSERT_TRUE(Aplicacion());
    struct Caso
    {
        int ppp;
        QPageSize::PageSizeId papel;
        QPageLayout::Orientation orientacion;
    };
    const Caso casos[] = {
        {300, QPageSize::A4, QPageLayout::Portrait},
        {600, QPageSize::A4, QPageLayout::Portrait},
        {300, QPageSize::Letter, QPageLayout::Landscape},
        {600, QPageSize::Letter, QPageLayout::Landscape},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ppp);
        SCOPED_TRACE(int(c.papel));
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setResolution(c.ppp);
        pdf.setPageSize(QPageSize(c.papel));
        pdf.setPageOrientation(c.orientacion);
        // The sheet in points (1/72 inch), turned for landscape, in the printer's dots.
        QSizeF puntos = QPageSize(c.papel).sizePoints();
        if (c.orientacion == QPageLayout::Landscape) puntos.transpose();
        const generuti::TMetricasImpresora m = generuti::MetricasImpresora(pdf);
        EXPECT_EQ(m.AnchoFisico, qRound(puntos.width() * c.ppp / 72.0));
        EXPECT_EQ(m.AltoFisico, qRound(puntos.height() * c.ppp / 72.0));
        EXPECT_EQ(m.PixelesPorPulgadaX, c.ppp);
        EXPECT_EQ(m.PixelesPorPulgadaY, c.ppp);
        // A PDF page has no unprintable border.
        EXPECT_EQ(m.MargenFisicoX, 0);
        EXPECT_EQ(m.MargenFisicoY, 0);
    }
}

TEST(GenerutiComponentes, MetricasDeImpresoraYPantalla)
{
    ASSERT_TRUE(Aplicacion());
    HooksGeneruti() = GenerutiHooks{};
    // Without a stand-in, the current printer's own metrics.
    const generuti::TMetricasImpresora actual = generuti::MetricasImpresora(*Printer());
    EXPECT_EQ(ObtenerAnchoFisicoImpresora(), actual.AnchoFisico);
    EXPECT_EQ(ObtenerAltoFisicoImpresora(), actual.AltoFisico);
    EXPECT_EQ(ObtenerPixelesPorPulgadaXImpresora(), actual.PixelesPorPulgadaX);
    EXPECT_EQ(ObtenerPixelesPorPulgadaYImpresora(), actual.PixelesPorPulgadaY);
    EXPECT_EQ(ObtenerMargenFisicoXImpresora(), actual.MargenFisicoX);
    EXPECT_EQ(ObtenerMargenFisicoYImpresora(), actual.MargenFisicoY);
    EXPECT_GT(ObtenerPixelesPorPulgadaXImpresora(), 0);
    EXPECT_GT(ObtenerAnchoFisicoImpresora(), ObtenerMargenFisicoXImpresora());
    // With no printer installed, the PDF printer's default page at its resolution.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_EQ(Printer()->outputFormat(), QPrinter::PdfFormat);
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        const QSizeF puntos = pdf.pageLayout().fullRect(QPageLayout::Point).size();
        EXPECT_EQ(ObtenerAnchoFisicoImpresora(), qRound(puntos.width() * pdf.resolution() / 72.0));
        EXPECT_EQ(ObtenerAltoFisicoImpresora(), qRound(puntos.height() * pdf.resolution() / 72.0));
        EXPECT_EQ(ObtenerPixelesPorPulgadaYImpresora(), pdf.resolution());
    }
    HooksGeneruti().metricaImpresora = [](const QString &m) {
        return m == u"PixelesPorPulgadaY" ? 300 : 7;
    };
    EXPECT_EQ(ObtenerPixelesPorPulgadaYImpresora(), 300);
    EXPECT_EQ(ObtenerMargenFisicoYImpresora(), 7);
    HooksGeneruti() = GenerutiHooks{};
    EXPECT_GT(ObtenerPixelesPorPulgadaX(), 0);
    EXPECT_GT(ObtenerPixelesPorPulgadaY(), 0);
}

TEST(GenerutiComponentes, VersionDelSistema)
{
    TOSVersionInfoEx v;
    ASSERT_TRUE(ObtenerVersionSistema(v));
    EXPECT_EQ(v.dwOSVersionInfoSize, kTamanoVersionSistema);
    EXPECT_GT(v.dwMajorVersion, 0);
    const QString texto = DescribirVersionWindows();
    EXPECT_TRUE(texto.startsWith("PlataformaBase=Linux\r\nPlataforma=")) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("\r\nNivel=")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\nVersion=%1.").arg(v.dwMajorVersion)));
}

struct CasoVersion {
    int plataforma, mayor, menor, producto;
    const char *base;
    const char *nombre;
};

TEST(GenerutiComponentes, NombresDeVersionesDeWindows)
{
    const CasoVersion casos[] = {
        {0, 3, 1, 1, "Windows 3x", "Windows 3x"},
        {1, 4, 0, 1, "Windows 95", "Windows 95"},
        {1, 4, 10, 1, "Windows 95", "Windows 98"},
        {1, 5, 0, 1, "Windows 95", "Windows ME"},
        {2, 4, 0, 1, "Windows NT", "Windows NT"},
        {2, 5, 0, 1, "Windows NT", "Windows 2000"},
        {2, 5, 1, 1, "Windows NT", "Windows XP"},
        {2, 5, 2, 3, "Windows NT", "Windows 2003 Server"},
        {2, 6, 0, 3, "Windows NT", "Windows 2008 Server"},
        {2, 6, 0, 1, "Windows NT", "Windows VISTA"},
        {2, 6, 1, 1, "Windows NT", "Windows 7"},
        {2, 6, 2, 1, "Windows NT", "Windows 8"},
        {2, 6, 3, 1, "Windows NT", "Windows NT ?"},
        {7, 1, 0, 1, "Desconocida", "Desconocida"},
    };
    for (const CasoVersion &c : casos) {
        TOSVersionInfoEx v;
        v.dwPlatformId = c.plataforma;
        v.dwMajorVersion = c.mayor;
        v.dwMinorVersion = c.menor;
        v.dwBuildNumber = 2600;
        v.wProductType = c.producto;
        v.szCSDVersion = "Service Pack 3";
        EXPECT_EQ(generuti::DescribirVersion(true, v),
                  QStringLiteral("PlataformaBase=%1\r\nPlataforma=%2\r\nVersion=%3.%4.2600\r\n"
                                 "Nivel=Service Pack 3")
                      .arg(c.base, c.nombre).arg(c.mayor).arg(c.menor));
    }
    EXPECT_TRUE(generuti::DescribirVersion(false, TOSVersionInfoEx{})
                    .startsWith("PlataformaBase=Desconocida\r\nPlataforma=Desconocida\r\n"));
}

} // namespace

#include "GenerutiComponentesTest.moc"
