// The user's queries and reports in the main menu, the report designer's entry, columns of long
// menus, the kernel-drawn dividers and item heights, and the list of open windows.
#include "tests/genew/GeneinicDefinicionesPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/ui/Form.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>

namespace {

TMenuItem *NuevoItem(QObject *owner, TMenuItem *padre, const QString &caption,
                     const QString &nombre = QString(), int tag = 0)
{
    auto *i = new TMenuItem(owner);
    i->setObjectName(nombre);
    i->SetCaption(caption);
    i->SetTag(tag);
    if (padre)
        padre->Add(i);
    return i;
}

QStringList TitulosMenus(const TMenuItem *item)
{
    QStringList t;
    for (int i = 0; i < item->Count(); ++i)
        t << item->Items(i)->Caption();
    return t;
}

QList<int> Tags(const TMenuItem *item)
{
    QList<int> t;
    for (int i = 0; i < item->Count(); ++i)
        t << item->Items(i)->Tag();
    return t;
}

// The main menu of a module program: "A&dicional" and "&Informes" with designed items.
struct TMenuModulo
{
    TMenuModulo(bool conInformes = true)
    {
        NuevoItem(&menu, menu.Items(), QStringLiteral("&Ficheros"), QStringLiteral("Ficheros1"));
        adicional = NuevoItem(&menu, menu.Items(), QStringLiteral("A&dicional"), QStringLiteral("Adicional1"));
        NuevoItem(&menu, adicional, QStringLiteral("&Calculadora"), QStringLiteral("Calculadora1"));
        NuevoItem(&menu, adicional, QStringLiteral("Agenda"), QStringLiteral("Agenda1"), 7);
        if (conInformes) {
            informes = NuevoItem(&menu, menu.Items(), QStringLiteral("&Informes"), QStringLiteral("Informes1"));
            NuevoItem(&menu, informes, QStringLiteral("Listado Diario"), QStringLiteral("ListadoDiario1"));
        }
    }
    TMainMenu menu;
    TMenuItem *adicional = nullptr;
    TMenuItem *informes = nullptr;
};

const QString kAplicacion = QStringLiteral("Ofertas de Proveedores");

// The kernel started on a temporary data folder, with company databases whose FILTRO tables
// hold saved queries and report designs.
class PersonalizacionMenus : public BaseDatosDefiniciones
{
protected:
    void SetUp() override
    {
        BaseDatosDefiniciones::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        modulo = std::make_unique<TModuloDatos>();
        ModuloDatos = modulo.get();
        CodigoUsuarioActual = 1;
    }
    void TearDown() override
    {
        modulo.reset();
        ModuloDatos = nullptr;
        BaseDatosDefiniciones::TearDown();
    }

    // A company whose FILTRO holds rows (kind, description, container programs).
    void Empresa(int codigo, const QList<QStringList> &filas)
    {
        ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(codigo));
        nucleo->ActivarBaseDatosEmpresa(codigo);
        CodigoEmpresaActual = codigo;
        try {
            nucleo->Database->Execute(QStringLiteral(
                "CREATE TABLE FILTRO (NombreTabla varchar(100), Descripcion varchar(100), Tipo varchar(30), "
                "Filtro text, Instrucciones text)"));
        } catch (const std::exception &) {
            // Already made with the company's tables.
        }
        nucleo->Database->Execute(QStringLiteral("DELETE FROM FILTRO"));
        for (const QStringList &f : filas)
            nucleo->Database->Execute(
                QStringLiteral("INSERT INTO FILTRO (NombreTabla, Descripcion, Tipo, Filtro, Instrucciones) VALUES ('")
                + f.at(0) + QStringLiteral("', '") + f.at(1) + QStringLiteral("', '', '', '")
                + QStringLiteral("AplicacionesContenedoras=") + f.at(2) + QStringLiteral("\r\nUsuariosAutorizados=')"));
    }

    std::unique_ptr<TModuloDatos> modulo;
};

TEST_F(PersonalizacionMenus, CadaEmpresaMuestraSoloSusConsultasEInformes)
{
    TMenuModulo m;
    Empresa(1, {{"SQL", "Ventas por Zona", kAplicacion},
                {"SQL", "Compras del Mes", kAplicacion + QStringLiteral(",Otro Programa")},
                {"SQL", "De Otro Programa", QStringLiteral("Otro Programa")},
                {"GeneradorInformes", "Informe de Ofertas", kAplicacion}});
    nucleo->PersonalizarMenuUsuario(99, kAplicacion, &m.menu);
    EXPECT_EQ(TitulosMenus(m.adicional), (QStringList{"&Calculadora", "Agenda", "-", "Compras del Mes", "Ventas por Zona"}));
    EXPECT_EQ(Tags(m.adicional), (QList<int>{0, 7, 100, 100, 100}));
    EXPECT_EQ(TitulosMenus(m.informes), (QStringList{"Listado Diario", "-", "Configuración de Informes Personalizados", "-",
                                               "Informe de Ofertas"}));
    EXPECT_EQ(Tags(m.informes), (QList<int>{0, 100, 100, 100, 100}));
    EXPECT_TRUE(m.adicional->Items(3)->OnClick);
    EXPECT_TRUE(m.informes->Items(2)->OnClick);

    // Another company: the first one's entries go, the designed ones stay; no reports there,
    // so no second separator.
    Empresa(2, {{"SQL", "Stock Valorado", kAplicacion}});
    nucleo->PersonalizarMenuUsuario(99, kAplicacion, &m.menu);
    EXPECT_EQ(TitulosMenus(m.adicional), (QStringList{"&Calculadora", "Agenda", "-", "Stock Valorado"}));
    EXPECT_EQ(TitulosMenus(m.informes), (QStringList{"Listado Diario", "-", "Configuración de Informes Personalizados"}));

    // A company without queries: no separator under "Adicional"; the report part stays.
    Empresa(3, {});
    nucleo->PersonalizarMenuUsuario(99, kAplicacion, &m.menu);
    EXPECT_EQ(TitulosMenus(m.adicional), (QStringList{"&Calculadora", "Agenda"}));
    EXPECT_EQ(TitulosMenus(m.informes), (QStringList{"Listado Diario", "-", "Configuración de Informes Personalizados"}));
}

TEST_F(PersonalizacionMenus, SinInformes1SoloLasConsultas)
{
    TMenuModulo m(false);
    // An item captioned "Informes" under another name still loses the entries added before.
    TMenuItem *otro = NuevoItem(&m.menu, m.menu.Items(), QStringLiteral("&Informes"), QStringLiteral("MisInformes"));
    NuevoItem(&m.menu, otro, QStringLiteral("Antiguo"), QString(), 100);
    NuevoItem(&m.menu, otro, QStringLiteral("Propio"));
    Empresa(1, {{"SQL", "Ventas por Zona", kAplicacion}, {"GeneradorInformes", "Informe de Ofertas", kAplicacion}});
    nucleo->PersonalizarMenuUsuario(1, kAplicacion, &m.menu);
    EXPECT_EQ(TitulosMenus(m.adicional), (QStringList{"&Calculadora", "Agenda", "-", "Ventas por Zona"}));
    EXPECT_EQ(TitulosMenus(otro), QStringList{"Propio"});
}

// ---- Without databases --------------------------------------------------------------------

class TfPRUEUSQL : public TForm
{
    Q_OBJECT
public:
    explicit TfPRUEUSQL(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild)
    {
        setObjectName(QStringLiteral("fGENEUSQL"));
        SetCaption(QStringLiteral("Consultas SQL"));
    }
    Q_INVOKABLE void EjecutarConsultaSQL(const QString &Descripcion) { Ejecutadas() << Descripcion; }
    static QStringList &Ejecutadas()
    {
        static QStringList lista;
        return lista;
    }
};

class MenusUsuario : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped())
            return;
        area = std::make_unique<QMdiArea>();
        area->resize(800, 600);
        area->show();
        TForm::SetMDIArea(area.get());
    }
    void TearDown() override
    {
        for (const char *clase : {"TfGENEUSQL", "TfGENEUINF"})
            RegistrarClaseFormulario(QString::fromLatin1(clase), TFabricaFormulario());
        TfPRUEUSQL::Ejecutadas().clear();
        modulo.reset();
        ModuloDatos = nullptr;
        for (QMdiSubWindow *s : area->subWindowList())
            delete s->widget();
        TForm::SetMDIArea(nullptr);
        area.reset();
        NucleoGeneinic::TearDown();
    }

    TForm *Hijo(const QString &caption)
    {
        auto *f = new TForm(nullptr, TFormStyle::fsMDIChild);
        f->setObjectName(QStringLiteral("fHIJO"));
        f->SetCaption(caption);
        f->Show();
        return f;
    }
    QStringList Abiertos() const
    {
        QStringList t;
        for (QMdiSubWindow *s : area->subWindowList(QMdiArea::CreationOrder))
            if (s->widget() && s->isVisible())
                t << s->widget()->windowTitle();
        return t;
    }
    static void LiberarPendientes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<TModuloDatos> modulo;
};

TEST_F(MenusUsuario, ColumnasDeMenusLargos)
{
    TMainMenu menu;
    TMenuItem *largo = NuevoItem(&menu, menu.Items(), QStringLiteral("Largo"), QStringLiteral("Largo1"));
    for (int i = 0; i < 95; ++i)
        NuevoItem(&menu, largo, QStringLiteral("Item %1").arg(i));
    TMenuItem *justo = NuevoItem(&menu, menu.Items(), QStringLiteral("Justo"), QStringLiteral("Justo1"));
    for (int i = 0; i < 40; ++i)
        NuevoItem(&menu, justo, QStringLiteral("Item %1").arg(i));
    nucleo->AlturaPantallaMenus = [] { return 768; };
    nucleo->AlturaItemMenuSistema = [] { return 19; };

    nucleo->PersonalizarMenuUsuario(1, kAplicacion, &menu);

    QList<int> cortes;
    for (int i = 0; i < largo->Count(); ++i)
        if (largo->Items(i)->Break() == TMenuBreak::mbBarBreak)
            cortes << i;
    EXPECT_EQ(cortes, (QList<int>{40, 80}));
    for (int i = 0; i < justo->Count(); ++i)
        EXPECT_EQ(justo->Items(i)->Break(), TMenuBreak::mbNone) << i;
}

TEST_F(MenusUsuario, AlturaDeLosItems)
{
    TMenuItem item;
    struct Caso { const char *caption; int ppiAplicacion; const char *capacidades; int alto; };
    const Caso casos[] = {
        {"Abrir", 96, "Coat", 22},  {"-", 96, "Coat", 8},  {"--", 96, "Coat", 4},
        {"Abrir", 144, "Coat", 27}, {"-", 144, "Coat", 12}, {"--", 144, "Coat", 6},
        // Without styled mode nothing is magnified.
        {"Abrir", 144, "", 18},
    };
    PPIBase = 96;
    for (const Caso &c : casos) {
        PPIAplicacion = c.ppiAplicacion;
        CapacidadesAplicacion = QString::fromLatin1(c.capacidades);
        item.SetCaption(QString::fromLatin1(c.caption));
        int ancho = 100, alto = 0;
        nucleo->OnMeasureMenuItem(&item, nullptr, ancho, alto);
        EXPECT_EQ(alto, c.alto) << c.caption << " at " << c.ppiAplicacion;
        EXPECT_EQ(ancho, 100);
    }
}

TEST_F(MenusUsuario, DivisoresYManejadoresDeDibujo)
{
    TMainMenu menu;
    TMenuItem *top = NuevoItem(&menu, menu.Items(), QStringLiteral("Ficheros"));
    TMenuItem *normal = NuevoItem(&menu, top, QStringLiteral("Abrir"));
    TMenuItem *divisor = NuevoItem(&menu, top, QStringLiteral("--"));
    TMenuItem *sub = NuevoItem(&menu, top, QStringLiteral("Más"));
    TMenuItem *divisorProfundo = NuevoItem(&menu, sub, QStringLiteral("--"));

    CapacidadesAplicacion.clear();
    nucleo->AsignarDrawItem(top);
    EXPECT_FALSE(divisor->Enabled());
    EXPECT_FALSE(divisorProfundo->Enabled());
    EXPECT_TRUE(divisor->OnDrawItem);
    EXPECT_TRUE(divisorProfundo->OnDrawItem);
    EXPECT_FALSE(divisor->OnMeasureItem);
    EXPECT_FALSE(normal->OnDrawItem);
    EXPECT_FALSE(normal->OnMeasureItem);

    CapacidadesAplicacion = QStringLiteral("Coat");
    nucleo->AsignarDrawItem(top);
    EXPECT_TRUE(normal->OnMeasureItem);
    EXPECT_TRUE(divisorProfundo->OnMeasureItem);
    EXPECT_TRUE(normal->Enabled());

    // The divider is one line two pixels below the top, ten pixels in from each side.
    PPIAplicacion = PPIBase = 96;
    QImage lienzo(100, 10, QImage::Format_RGB32);
    const QRgb fondo = qRgb(255, 255, 255);
    lienzo.fill(fondo);
    {
        QPainter p(&lienzo);
        divisor->OnDrawItem(divisor, &p, QRect(0, 0, 100, 10), false);
        nucleo->OnDrawMenuItem(normal, &p, QRect(0, 0, 100, 10), true); // not drawn here
    }
    EXPECT_NE(lienzo.pixel(50, 2), fondo);
    EXPECT_NE(lienzo.pixel(10, 2), fondo);
    EXPECT_EQ(lienzo.pixel(5, 2), fondo);
    EXPECT_EQ(lienzo.pixel(95, 2), fondo);
    EXPECT_EQ(lienzo.pixel(50, 1), fondo);
    EXPECT_EQ(lienzo.pixel(50, 5), fondo);
}

TEST_F(MenusUsuario, LaConsultaCierraLaVentanaDelMismoTituloYAbreLaConsola)
{
    RegistrarClaseFormulario<TfPRUEUSQL>(QStringLiteral("TfGENEUSQL"));
    modulo = std::make_unique<TModuloDatos>();
    ModuloDatos = modulo.get();
    modulo->EnlazarServiciosAcceso(true);
    TMenuModulo m;
    TMenuItem *consulta = NuevoItem(&m.menu, m.adicional, QStringLiteral("Ventas &por Zona"), QString(), 100);
    QPointer<TForm> mismo = Hijo(QStringLiteral("Ventas por Zona"));
    QPointer<TForm> otro = Hijo(QStringLiteral("Ventas Totales"));

    nucleo->ItemMenuUsuarioOnClick(consulta);
    LiberarPendientes();

    EXPECT_TRUE(mismo.isNull() || !mismo->isVisible());
    EXPECT_FALSE(otro.isNull());
    EXPECT_EQ(TfPRUEUSQL::Ejecutadas(), QStringList{"Ventas por Zona"});
    EXPECT_TRUE(Abiertos().contains(QStringLiteral("Consultas SQL")));
}

TEST_F(MenusUsuario, TituloSinElPrimerAmpersandYSoloEnInformesYAdicional)
{
    modulo = std::make_unique<TModuloDatos>();
    ModuloDatos = modulo.get();
    modulo->EnlazarServiciosAcceso(true);
    RegistrarClaseFormulario(QStringLiteral("TfGENEUINF"), [](QObject *owner) -> QWidget * {
        auto *f = new TForm(owner, TFormStyle::fsMDIChild);
        f->setObjectName(QStringLiteral("fGENEUINF"));
        f->SetCaption(QStringLiteral("Informe: ") + fGENEINIC->InformeUsuarioSolicitado);
        return f;
    });
    TMainMenu menu;
    TMenuItem *informes = NuevoItem(&menu, menu.Items(), QStringLiteral("&Informes"), QStringLiteral("Informes1"));
    TMenuItem *otros = NuevoItem(&menu, menu.Items(), QStringLiteral("&Otros"), QStringLiteral("Otros1"));
    QPointer<TForm> abc = Hijo(QStringLiteral("ABC"));
    QPointer<TForm> abAmpC = Hijo(QStringLiteral("AB&C"));
    QPointer<TForm> anuales = Hijo(QStringLiteral("Informes Anuales"));

    // Under another parent the matching window closes and nothing opens.
    nucleo->ItemMenuUsuarioOnClick(NuevoItem(&menu, otros, QStringLiteral("A&B&C")));
    LiberarPendientes();
    EXPECT_EQ(Abiertos(), (QStringList{"ABC", "Informes Anuales"}));

    nucleo->ItemMenuUsuarioOnClick(NuevoItem(&menu, informes, QStringLiteral("Informes &Anuales")));
    LiberarPendientes();
    EXPECT_EQ(nucleo->InformeUsuarioSolicitado, QStringLiteral("Informes Anuales"));
    EXPECT_EQ(Abiertos(), (QStringList{"ABC", "Informe: Informes Anuales"}));
}

TEST_F(MenusUsuario, ListaDeVentanas)
{
    TMainMenu menu;
    TMenuItem *ventana = NuevoItem(&menu, menu.Items(), QStringLiteral("&Ventana"), QStringLiteral("Ventana1"));
    NuevoItem(&menu, ventana, QStringLiteral("&Organizar Iconos"), QStringLiteral("OrganizarIconos1"));
    NuevoItem(&menu, ventana, QStringLiteral("-"));
    NuevoItem(&menu, ventana, QStringLiteral("Ya Cerrada"));

    // No windows: only the designed entry stays.
    nucleo->OnClickWindowMenu(ventana);
    EXPECT_EQ(TitulosMenus(ventana), QStringList{"&Organizar Iconos"});

    TForm *uno = Hijo(QStringLiteral("Uno"));
    TForm *dos = Hijo(QStringLiteral("Dos"));
    Hijo(QStringLiteral("Tres"));
    area->setActiveSubWindow(dos->SubWindow());
    nucleo->OnClickWindowMenu(ventana);
    ASSERT_EQ(ventana->Count(), 5);
    EXPECT_EQ(ventana->Items(0)->Caption(), QStringLiteral("&Organizar Iconos"));
    EXPECT_EQ(ventana->Items(1)->Caption(), QStringLiteral("-"));
    QStringList titulos;
    QStringList marcados;
    for (int i = 2; i < 5; ++i) {
        titulos << ventana->Items(i)->Caption();
        if (ventana->Items(i)->Checked())
            marcados << ventana->Items(i)->Caption();
    }
    titulos.sort();
    EXPECT_EQ(titulos, (QStringList{"Dos", "Tres", "Uno"}));
    EXPECT_EQ(marcados, QStringList{"Dos"});

    // A second click rebuilds the list rather than adding to it.
    nucleo->OnClickWindowMenu(ventana);
    EXPECT_EQ(ventana->Count(), 5);

    // An entry brings its window forward; its "&" signs do not count.
    TMenuItem *entrada = NuevoItem(&menu, nullptr, QStringLiteral("U&no"));
    nucleo->OnClickWindowMenuSubItem(entrada);
    EXPECT_EQ(area->activeSubWindow(), uno->SubWindow());
    entrada->SetCaption(QStringLiteral("Ninguna"));
    nucleo->OnClickWindowMenuSubItem(entrada);
    EXPECT_EQ(area->activeSubWindow(), uno->SubWindow());
}

} // namespace

#include "GeneinicMenusUsuarioTest.moc"
