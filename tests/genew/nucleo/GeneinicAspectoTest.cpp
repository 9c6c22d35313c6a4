// The look: theme loading, button and menu icons, dressing a form, colours, drawing in cells,
// the style list, the background and information images and the company logo.
#include "tests/genew/GeneinicDefinicionesPrueba.h"

#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/nucleo/GeneinicEstilos.h"
#include "genew/rutinas/GenerutiImagenesRol.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The three icon colours differ from the yellow used for designed glyphs and from each other, so
// one sampled pixel tells which picture ended up on a control.
const QColor kRojoIcono(200, 0, 0);
const QColor kVerdeIcono(0, 150, 0);
const QColor kAzulIcono(0, 0, 180);

// Writes without text mode, so the \r\n in the theme files reach the disk unchanged, and in UTF-8
// because the hint text holds a "·". The file is closed when f leaves scope, so it can be read as
// soon as this returns. A failed ASSERT leaves just this function; the calling test runs on with
// the failure recorded.
void Escribir(const QString &archivo, const QString &texto)
{
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

// A program folder with a "Styles" folder: a theme file and an icon sheet of 64 x 16 with four
// solid icons (red, green, blue and transparent).
class Aspecto : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so it has to be
        // checked again here before any folder or image is prepared.
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        // The folder has to exist before the icon sheet is saved below and before any test writes
        // a style or theme file, since QFile and QImage don't create folders.
        QDir(dir.path()).mkpath(QStringLiteral("Styles"));
        // The trailing slash matters: paths are built by appending to this value, as in
        // CarpetaPrograma + "Styles/" in the last test.
        CarpetaPrograma = dir.path() + u'/';
        // "Coat" in this list is what turns the style mode on. Tests that need the mode off assign
        // the list again without it.
        CapacidadesAplicacion = QStringLiteral("ADO,evo,Coat");
        AnularModalidadCoat = QStringLiteral("NO");
        AspectoAplicacion = QStringLiteral("Oscuro");
        // An alpha format is needed for the fourth icon: nothing is painted over x 48 to 63, so
        // that square keeps the transparent fill.
        QImage hoja(64, 16, QImage::Format_ARGB32);
        hoja.fill(Qt::transparent);
        QPainter p(&hoja);
        p.fillRect(0, 0, 16, 16, kRojoIcono);
        p.fillRect(16, 0, 16, 16, kVerdeIcono);
        p.fillRect(32, 0, 16, 16, kAzulIcono);
        // The painter must let go of the image before it is saved.
        p.end();
        ASSERT_TRUE(hoja.save(Estilos() + QStringLiteral("HojaPrueba.png")));
    }
    void TearDown() override
    {
        // The active style belongs to the whole application, style sheet included, so it is reset
        // here or it would carry over into the next test. GoogleTest runs TearDown after a skipped
        // or failed SetUp too.
        RestablecerEstiloAplicacion();
        NucleoGeneinic::TearDown();
    }

    QString Estilos() const { return dir.path() + QStringLiteral("/Styles/"); }

    // A style file of that name made the active style.
    void ActivarEstilo(const QString &nombre, const QString &contenido = QString())
    {
        // The file name and the name given to the loader are the same here, so
        // NombreEstiloActivo() can be compared with nombre. An empty contenido must load as well,
        // since tests that need nothing but the style's name pass none.
        const QString archivo = Estilos() + nombre + QStringLiteral(".vsf");
        Escribir(archivo, contenido);
        ASSERT_TRUE(CargarEstiloAplicacion(archivo, nombre));
    }

    // Just writes the file, replacing an earlier one. Nothing in nucleo changes until
    // CargarConfiguracionTema reads it.
    void Tema(const QString &texto) { Escribir(Estilos() + QStringLiteral("ThemesConfig.ini"), texto); }

    // The usual theme: icons pbGrabar (red), pbGrabarG (green), pbSinImagen (blue), menu icons.
    void TemaHabitual()
    {
        // There is no [THEME_Oscuro] section, so the default theme serves the "Oscuro" look. Icon
        // values are the x,y of the top-left corner on the sheet: "16,0" is the green square and
        // "48,0" the transparent one. [MENUBUTTONS] goes from an icon to the menu titles that use
        // it, separated by commas.
        Tema(QStringLiteral("[THEME_Default]\r\nIconSet=HojaPrueba\r\nSectionColorSet=COLORES\r\n"
                            "ThemeFeatures=PrettyGrid,\r\nThemeHintText=Tema de prueba·URL=file:///x\r\n"
                            "[COLORES]\r\nclRed=Rojo Oscuro\r\n"
                            "[BUTTON_ICONS]\r\npbGrabar=0,0\r\npbGrabarG=16,0\r\npbSinImagen=32,0\r\n"
                            "mbProcesos=0,0\r\nmbProcesos3=16,0\r\nmbDefault=32,0\r\nmbOfertas=48,0\r\n"
                            "pbVacio=\r\n"
                            "[MENUBUTTONS]\r\nmbOfertas=Ofertas,\r\nmbProcesos=Proc,Utilidades\r\n"));
        // The style is made active first and the theme read afterwards, the order the other tests
        // keep too.
        ActivarEstilo(QStringLiteral("Oscuro"));
        nucleo->CargarConfiguracionTema();
    }

    static QColor Pixel(const QPixmap &p, int x, int y) { return p.toImage().pixelColor(x, y); }

    // GoogleTest builds a new fixture for each test, so each one starts with its own empty folder,
    // which is deleted with the fixture.
    QTemporaryDir dir;
};

TEST_F(Aspecto, ElTemaSinIconSetTomaHojaRasgosEInformacionDelTemaPorDefecto)
{
    // [THEME_Oscuro] has colours, features and a hint but no IconSet. That one gap makes the whole
    // default section win, so OTROS, "Propios" and "Propio" must not show up in any of the
    // results.
    Tema(QStringLiteral("[THEME_Default]\r\nIconSet=HojaPrueba\r\nSectionColorSet=COLORES\r\n"
                        "ThemeFeatures=PrettyGrid,\r\nThemeHintText=Por defecto\r\n"
                        "[THEME_Oscuro]\r\nSectionColorSet=OTROS\r\nThemeFeatures=Propios\r\nThemeHintText=Propio\r\n"
                        "[COLORES]\r\nclRed=$00000080\r\n"
                        "[OTROS]\r\nclRed=$000000FF\r\n"
                        "[BUTTON_ICONS]\r\npbSeleccionado=16,0\r\npbVacio=\r\n"
                        "[MENUBUTTONS]\r\nmbArchivo=Archivo,Fichero,\r\n\r\nmbSQL2=SQL\r\n"));
    ActivarEstilo(QStringLiteral("Oscuro"));
    // The program's own pictures are loaded before the theme, so that BMPSeleccionado can be seen
    // to change to the theme's green icon while BMPLedRojoON, which the theme doesn't name, stays
    // as it was.
    nucleo->CargarImagenesEstandar();
    nucleo->CargarConfiguracionTema();

    EXPECT_EQ(nucleo->ThemeFeatures, QStringLiteral("PrettyGrid,"));
    EXPECT_EQ(nucleo->ThemeHintText, QStringLiteral("Por defecto"));
    EXPECT_EQ(nucleo->ThemeColorSet, QStringList{QStringLiteral("clRed=$00000080")});
    EXPECT_EQ(nucleo->ThemeIcons.size(), QSize(64, 16));
    // "pbVacio=" has no coordinates and is left out of the list.
    EXPECT_EQ(nucleo->ThemeIconsList, QStringList{QStringLiteral("pbSeleccionado=16,0")});
    // The section is turned round into title=icon entries, one for each title:
    // "mbArchivo=Archivo,Fichero," yields two. The empty piece after the last comma and the blank
    // line yield none.
    EXPECT_EQ(nucleo->ThemeMenuIconsList,
              (QStringList{QStringLiteral("Archivo=mbArchivo"), QStringLiteral("Fichero=mbArchivo"),
                           QStringLiteral("SQL=mbSQL2")}));
    // The standard picture takes the theme's icon; one the theme lacks keeps the program's.
    EXPECT_EQ(Pixel(nucleo->BMPSeleccionado, 8, 8), kVerdeIcono);
    EXPECT_FALSE(nucleo->BMPLedRojoON.isNull());
    EXPECT_NE(Pixel(nucleo->BMPLedRojoON, 8, 8), kVerdeIcono);
}

TEST_F(Aspecto, ElTemaConSuPropioIconSetUsaSusPropiosRasgos)
{
    // The default names a sheet, "Otra", that isn't on disk, so the 64 x 16 size below can come
    // only from the sheet named by the look's own section.
    Tema(QStringLiteral("[THEME_Default]\r\nIconSet=Otra\r\nThemeFeatures=Defecto\r\n"
                        "[THEME_Oscuro]\r\nIconSet=HojaPrueba\r\nSectionColorSet=X\r\nThemeFeatures=Propios\r\n"));
    ActivarEstilo(QStringLiteral("Oscuro"));
    nucleo->CargarConfiguracionTema();
    EXPECT_EQ(nucleo->ThemeFeatures, QStringLiteral("Propios"));
    EXPECT_EQ(nucleo->ThemeIcons.size(), QSize(64, 16));
}

TEST_F(Aspecto, SinModoEstiloNoSeCargaTemaYUnArchivoDeTemaAusenteSeLeeVacio)
{
    // With the mode off, the theme file is written and the load is called as usual, yet the lists
    // must stay empty.
    CapacidadesAplicacion = QStringLiteral("ADO,evo");
    TemaHabitual();
    EXPECT_TRUE(nucleo->ThemeIconsList.isEmpty());

    // With the mode on again, the file written by TemaHabitual is removed, so this time the empty
    // result comes from the missing file and not from the mode.
    CapacidadesAplicacion = QStringLiteral("ADO,evo,Coat");
    QFile::remove(Estilos() + QStringLiteral("ThemesConfig.ini"));
    EXPECT_NO_THROW(nucleo->CargarConfiguracionTema());
    EXPECT_TRUE(nucleo->ThemeIconsList.isEmpty());
    EXPECT_TRUE(nucleo->ThemeFeatures.isEmpty());
}

TEST_F(Aspecto, AsignarIconoCopiaElCuadroDeLaHojaODejaElDibujoIntacto)
{
    TemaHabitual();
    // The 8 x 8 size is the marker: an unknown name must leave the pixmap at that size, while a
    // known one replaces it with a 16 x 16 square.
    QPixmap dibujo(8, 8);
    dibujo.fill(Qt::yellow);
    nucleo->AsignarIcono(QStringLiteral("NoExiste"), dibujo);
    EXPECT_EQ(dibujo.size(), QSize(8, 8));
    nucleo->AsignarIcono(QStringLiteral("pbgrabarg"), dibujo); // names ignore case
    EXPECT_EQ(dibujo.size(), QSize(16, 16));
    // Point (0, 15) of the copy is (16, 15) on the sheet, the lower left corner of the green
    // square. A copy shifted to the left would show red here.
    EXPECT_EQ(Pixel(dibujo, 0, 15), kVerdeIcono);
}

TEST_F(Aspecto, IconosDeBotonesPorNombreConRespaldoYGemeloGris)
{
    TemaHabitual();
    TForm formulario;
    // Each button starts with this yellow glyph, so a kept, a replaced and a removed picture can
    // be told apart.
    QPixmap disenado(16, 16);
    disenado.fill(Qt::yellow);
    struct Caso
    {
        const char *nombre;
        QColor izquierda; // invalid: no glyph
        QColor derecha;
    };
    // For "pbGrabar_2" the name looked up is "pbGrabar", and its grey twin is that name plus "G".
    // "pb_Cerrar" loses the designed glyph, while "pbx_Cerrar", created below, keeps it.
    const Caso casos[] = {
        {"pbGrabar_2", kRojoIcono, kVerdeIcono},  // the part before "_", greyed "pbGrabarG"
        {"pbGrabar", kRojoIcono, kVerdeIcono},
        {"pb_Cerrar", QColor(), QColor()},
    };
    QList<TSpeedButton *> botones;
    for (const Caso &c : casos) {
        auto *b = new TSpeedButton(&formulario);
        b->setObjectName(QString::fromLatin1(c.nombre));
        b->SetGlyph(disenado);
        botones << b;
    }
    auto *conservado = new TSpeedButton(&formulario);
    conservado->setObjectName(QStringLiteral("pbx_Cerrar"));
    conservado->SetGlyph(disenado);
    // A name the list lacks: never "pbSinImagen", the picture of its role instead.
    auto *otro = new TSpeedButton(&formulario);
    otro->setObjectName(QStringLiteral("pbOtro"));
    otro->SetGlyph(disenado);

    // One call dresses the whole form, so the buttons must exist and have their names before it.
    nucleo->AsignarIconosTema(&formulario);

    for (int i = 0; i < botones.size(); ++i) {
        SCOPED_TRACE(casos[i].nombre);
        const QPixmap g = botones[i]->Glyph();
        if (!casos[i].izquierda.isValid()) {
            EXPECT_TRUE(g.isNull());
            continue;
        }
        // The glyph holds two pictures side by side: the normal icon at x 0 to 15 and the grey
        // twin at x 16 to 31. That is why x = 4 is read for the first and x = 20, which is 16 + 4,
        // for the second.
        ASSERT_EQ(g.size(), QSize(32, 16));
        EXPECT_EQ(botones[i]->NumGlyphs(), 2);
        EXPECT_EQ(Pixel(g, 4, 4), casos[i].izquierda);
        EXPECT_EQ(Pixel(g, 20, 4).rgba(), casos[i].derecha.rgba());
    }
    EXPECT_EQ(Pixel(conservado->Glyph(), 4, 4), QColor(Qt::yellow));
    ASSERT_EQ(otro->Glyph().size(), QSize(32, 16));
    // Both images are brought to one format first, so the comparison depends on the pixels and not
    // on how each image is stored.
    EXPECT_EQ(otro->Glyph().copy(0, 0, 16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
              ImagenRolBoton(QStringLiteral("pbOtro")).toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_NE(Pixel(otro->Glyph(), 4, 4), kAzulIcono);
}

TEST_F(Aspecto, LosDigitosDosASeisSeQuitanDelNombreDelGemeloGris)
{
    // The normal icon is found under the full name, "pbImprimir2", but its twin is "pbImprimirG",
    // not "pbImprimir2G". Keeping the digit would miss the green square checked in the right half.
    Tema(QStringLiteral("[THEME_Default]\r\nIconSet=HojaPrueba\r\n"
                        "[BUTTON_ICONS]\r\npbImprimir2=0,0\r\npbImprimirG=16,0\r\n"));
    ActivarEstilo(QStringLiteral("Oscuro"));
    nucleo->CargarConfiguracionTema();
    TForm formulario;
    auto *b = new TSpeedButton(&formulario);
    b->setObjectName(QStringLiteral("pbImprimir2"));
    nucleo->AsignarIconosTema(&formulario);
    EXPECT_EQ(Pixel(b->Glyph(), 20, 4), kVerdeIcono);
}

TEST_F(Aspecto, IconosDeMenuPorPrefijoDelTitulo)
{
    TemaHabitual();
    TForm formulario;
    auto *menu = new TMainMenu(&formulario);
    formulario.SetMenu(menu);
    // The form owns the items, while padre decides their place in the menu. Name and title are set
    // before any icons are assigned, because the choice depends on them.
    auto item = [&](TMenuItem *padre, const QString &nombre, const QString &titulo) {
        auto *i = new TMenuItem(&formulario);
        i->setObjectName(nombre);
        i->SetCaption(titulo);
        padre->Add(i);
        return i;
    };
    TMenuItem *archivo = item(menu->Items(), QStringLiteral("Archivo1"), QStringLiteral("&Archivo"));
    TMenuItem *ofertas = item(archivo, QStringLiteral("Ofertas1"), QStringLiteral("Consultas > &Ofertas"));
    TMenuItem *procesos = item(archivo, QStringLiteral("Procesos1"), QStringLiteral("Procesos varios"));
    TMenuItem *hijo = item(procesos, QStringLiteral("Hijo1"), QStringLiteral("Utilidades"));
    TMenuItem *otro = item(archivo, QStringLiteral("Otro1"), QStringLiteral("Otra cosa"));
    TMenuItem *separador = item(archivo, QStringLiteral("N1"), QStringLiteral("-"));
    TMenuItem *bajoSeparador = item(separador, QStringLiteral("Bajo1"), QStringLiteral("Ofertas"));
    TMenuItem *aplicaciones = item(menu->Items(), QStringLiteral("Aplicaciones1"), QStringLiteral("Aplicaciones"));
    TMenuItem *deAplicaciones = item(aplicaciones, QStringLiteral("App1"), QStringLiteral("Ofertas"));

    // Titles are matched by their beginning, without the "&" and, for "Consultas > &Ofertas", from
    // the part after ">". "Procesos varios" begins with "Proc", which gives mbProcesos, and as it
    // has a sub-item a "3" is added: mbProcesos3. A title with no match takes mbDefault. Items of
    // the menu bar, separators, whatever hangs under a separator and the items of "Aplicaciones"
    // get no icon.
    nucleo->AsignarIconosTema(&formulario);

    // The name of the chosen icon is left on the item as a property, so the choice can be checked
    // without comparing pictures.
    auto icono = [](TMenuItem *i) { return i->property("IconoTema").toString(); };
    EXPECT_EQ(icono(archivo), QString());
    EXPECT_EQ(icono(ofertas), QStringLiteral("mbOfertas"));
    EXPECT_EQ(icono(procesos), QStringLiteral("mbProcesos3"));
    EXPECT_EQ(icono(hijo), QStringLiteral("mbProcesos"));
    EXPECT_EQ(icono(otro), QStringLiteral("mbDefault"));
    EXPECT_EQ(icono(separador), QString());
    EXPECT_EQ(icono(bajoSeparador), QString());
    EXPECT_EQ(icono(deAplicaciones), QString());
    ASSERT_NE(ofertas->Action(), nullptr);
    EXPECT_FALSE(ofertas->Action()->icon().isNull());
}

TEST_F(Aspecto, GetBetterColorSegunModoYJuegoDeColores)
{
    TemaHabitual();
    // The same look is activated again, now with colours; the theme's colour set loaded above
    // stays in force. Style colours are written as name=$value inside a style sheet comment.
    ActivarEstilo(QStringLiteral("Oscuro"), QStringLiteral("/* clWindow=$00202020 clWindowText=$00E0E0E0 */"));
    // Colours are integers with blue in the high byte and red in the low one, so 0x0000FF is pure
    // red and 0x000080 a darker red.
    const int rojo = 0x0000FF;
    const int rojoOscuro = 0x000080;
    EXPECT_EQ(nucleo->GetBetterColor(rojo), rojoOscuro);
    EXPECT_EQ(nucleo->GetBetterColor(0x123456), 0x123456); // no constant name
    EXPECT_EQ(nucleo->GetBetterColor(0xFFFFFF), 0x202020); // white: the style's window
    EXPECT_EQ(nucleo->GetBetterColor(0), 0xE0E0E0);        // black: the style's window text
    nucleo->ThemeColorSet.clear();
    // The result is 0, not the colour passed in. That differs from 0x123456, which has no constant
    // name and comes back unchanged.
    EXPECT_EQ(nucleo->GetBetterColor(rojo), 0); // a named colour missing from the set

    CapacidadesAplicacion = QStringLiteral("ADO,evo");
    EXPECT_EQ(nucleo->GetBetterColor(rojo), rojo);
    EXPECT_EQ(nucleo->GetBetterColor(clWindowText), clWindowText); // a style look
    // Under the "Windows" look window text becomes plain black, whereas clBtnFace is handed back
    // as the same constant.
    AspectoAplicacion = QStringLiteral("Windows");
    EXPECT_EQ(nucleo->GetBetterColor(clWindowText), 0);
    EXPECT_EQ(nucleo->GetStyleSystemColor(clWindowText), 0);
    EXPECT_EQ(nucleo->GetStyleSystemColor(clBtnFace), clBtnFace);
}

TEST_F(Aspecto, ColoresDelEstiloActivo)
{
    // The three prefixes go to three lookups: cl to system colours, sf to font colours and sc to
    // the colour of a control. The rule after the comment checks that ordinary style sheet text
    // can follow the colours.
    ActivarEstilo(QStringLiteral("Oscuro"), QStringLiteral("/* clBtnFace=$00112233\n sfGridItemNormal=$00445566\n"
                                                          " scPanel=$00010203 */\nQWidget { color: red; }"));
    EXPECT_EQ(NombreEstiloActivo(), QStringLiteral("Oscuro"));
    EXPECT_EQ(nucleo->GetStyleSystemColor(clBtnFace), 0x112233);
    EXPECT_EQ(nucleo->GetStyleSystemColor(0x0000FF), 0x0000FF);
    EXPECT_EQ(nucleo->GetStyleFontColor(QStringLiteral("sfGridItemNormal"), 7), 0x445566);
    // The second argument is the fallback. It is returned for a name the style lacks and also,
    // further down, for a known name once "Coat" is gone from the capabilities.
    EXPECT_EQ(nucleo->GetStyleFontColor(QStringLiteral("sfOtro"), 7), 7);
    TForm formulario;
    auto *etiqueta = new TLabel(&formulario);
    EXPECT_EQ(nucleo->GetStyleColor(etiqueta), 0x010203);
    CapacidadesAplicacion = QStringLiteral("ADO,evo");
    EXPECT_EQ(nucleo->GetStyleFontColor(QStringLiteral("sfGridItemNormal"), 7), 7);
    RestablecerEstiloAplicacion();
    // With no style loaded the active name is "Windows", not an empty text.
    EXPECT_EQ(NombreEstiloActivo(), QStringLiteral("Windows"));
}

TEST_F(Aspecto, FuentesDeLosFormulariosSegunSuNombre)
{
    CapacidadesAplicacion = QStringLiteral("ADO,evo"); // no magnification: the plain size
    FuenteAplicacion = QFont(QStringLiteral("Segoe UI"), 9);
    TForm formulario;
    auto etiqueta = [&](const QString &familia, int tamano) {
        auto *l = new TLabel(&formulario);
        l->setFont(QFont(familia, tamano));
        return l;
    };
    // The three labels cover three treatments: "MS Sans Serif" takes both family and size of the
    // application font (8 becomes 9), "MS Reference Sans Serif" takes the family but keeps its 10
    // points, and any other family, such as Courier New, is left alone.
    TLabel *sans = etiqueta(QStringLiteral("MS Sans Serif"), 8);
    TLabel *referencia = etiqueta(QStringLiteral("MS Reference Sans Serif"), 10);
    TLabel *courier = etiqueta(QStringLiteral("Courier New"), 11);

    nucleo->ConfigurarAspecto(&formulario);

    EXPECT_EQ(sans->font().family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(sans->font().pointSize(), 9);
    EXPECT_EQ(referencia->font().family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(referencia->font().pointSize(), 10);
    EXPECT_EQ(courier->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(courier->font().pointSize(), 11);
}

TEST_F(Aspecto, LosColoresDeFuenteSeAjustanHastaElPrimerInforme)
{
    TemaHabitual();
    TForm formulario;
    auto etiqueta = [&] {
        auto *l = new TLabel(&formulario);
        QPalette p = l->palette();
        // The colour is set on the label's own foreground role, the one read back below, so the
        // checks don't depend on which role the label uses.
        p.setColor(l->foregroundRole(), QColor(255, 0, 0));
        l->setPalette(p);
        return l;
    };
    TLabel *primera = etiqueta();
    TLabel *segunda = etiqueta();
    // The position of this line is the point of the test. Qt keeps children in the order they were
    // created, so the report stands between the second label and the third, and the third keeps
    // its pure red. Moving the line changes what is expected.
    new TQuickRep(&formulario);
    TLabel *tras = etiqueta();

    nucleo->ConfigurarAspecto(&formulario);

    EXPECT_EQ(primera->palette().color(primera->foregroundRole()), QColor(128, 0, 0));
    EXPECT_EQ(segunda->palette().color(segunda->foregroundRole()), QColor(128, 0, 0));
    EXPECT_EQ(tras->palette().color(tras->foregroundRole()), QColor(255, 0, 0));
}

TEST_F(Aspecto, OscurecerColorRedondeaALaParYLimita)
{
    struct Caso
    {
        int color;
        double grado;
        int esperado;
    };
    // Each byte is multiplied by (100 - grado) / 100, with the degree held between 0 and 100.
    // Unlimited, -50 would give 382.5 for a byte of 255. The 2.5 case is the one that tells
    // rounding to even from rounding half up, which would give 3; 127.5 and 7.5 round up either
    // way.
    const Caso casos[] = {
        {0xFFFFFF, 50, 0x808080},   // 127.5 goes to the even 128
        {0xFFFFFF, 150, 0},
        {0xFFFFFF, -50, 0xFFFFFF},
        {0x0A0A0A, 25, 0x080808},   // 7.5 goes to 8
        {0x0A0A0A, 75, 0x020202},   // 2.5 goes to 2
        {0x000080, 10, 0x000073},   // 115.2
        {int(0x8000000F), 0, 0x00000F}, // the top byte is dropped
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::number(c.color, 16).toStdString() + " " + std::to_string(c.grado));
        EXPECT_EQ(nucleo->OscurecerColor(c.color, c.grado), c.esperado);
    }
}

TEST_F(Aspecto, DibujoDeUnIconoEnUnaCelda)
{
    QPixmap icono(16, 16);
    icono.fill(Qt::blue);
    {
        QPainter p(&icono);
        p.fillRect(0, 15, 16, 1, Qt::white); // the bottom row takes the bottom-left colour
    }
    struct Caso
    {
        int offset;
        QPoint esperado;
        int izquierdaArea;
    };
    // The offset -1 means none, and the area starts at the left of the cell. Both positions fit an
    // icon centred in an area that ends at x = 119. From 100 the width is 20 and (20 - 16) / 2 =
    // 2, giving 102; from 110 the width is 10 and (10 - 16) / 2 = -3, giving 107. Vertically, 20
    // rows give 10 + 2 = 12.
    for (const Caso &c : {Caso{-1, QPoint(102, 12), 100}, Caso{110, QPoint(107, 12), 110}}) {
        SCOPED_TRACE(c.offset);
        QImage lienzo(400, 50, QImage::Format_RGB32);
        lienzo.fill(Qt::gray);
        // A single green pixel at the icon's top-left corner. If the area below turns out green,
        // the fill colour was sampled at this point, and sampled before the icon covered it.
        lienzo.setPixelColor(c.esperado, Qt::green); // the canvas colour under the icon
        QPainter p(&lienzo);
        nucleo->DrawBitmapInCanvas(&p, icono, QRect(100, 10, 200, 20), c.offset);
        p.end();
        EXPECT_EQ(lienzo.pixelColor(c.esperado), QColor(Qt::blue));
        // Offset (15, 14) is the last opaque pixel of the icon, one row above the transparent one,
        // so the picture is drawn at full size.
        EXPECT_EQ(lienzo.pixelColor(c.esperado + QPoint(15, 14)), QColor(Qt::blue));
        // The area is filled with that colour, the bottom row is transparent.
        EXPECT_EQ(lienzo.pixelColor(c.esperado + QPoint(5, 15)), QColor(Qt::green));
        EXPECT_EQ(lienzo.pixelColor(c.izquierdaArea, 10), QColor(Qt::green));
        EXPECT_EQ(lienzo.pixelColor(119, 29), QColor(Qt::green));
        // x = 120 is the first column past the filled area, which must not spread over the rest of
        // the cell.
        EXPECT_EQ(lienzo.pixelColor(120, 10), QColor(Qt::gray));
        EXPECT_EQ(lienzo.pixelColor(c.izquierdaArea - 1, 10), QColor(Qt::gray));
    }
}

TEST_F(Aspecto, ListaDeEstilosPorNombreAntesDelPrimerPunto)
{
    Escribir(Estilos() + QStringLiteral("Raduroza.vsf"), QString());
    Escribir(Estilos() + QStringLiteral("Carbon.Dark.vsf"), QString());
    Escribir(Estilos() + QStringLiteral("Otro.txt"), QString());
    // A folder with the right extension must not be taken for a style.
    QDir(Estilos()).mkdir(QStringLiteral("Carpeta.vsf"));
    // Either kind of line end is accepted, and the names are sorted afterwards, so the test
    // doesn't depend on the order in which the folder is listed.
    QStringList estilos = nucleo->GetListaEstilos().split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    estilos.sort();
    EXPECT_EQ(estilos, (QStringList{QStringLiteral("Carbon"), QStringLiteral("Raduroza")}));
}

TEST_F(Aspecto, ElLogoDeUnInformeSeRellenaALasProporcionesDelControl)
{
    QImage alto(100, 300, QImage::Format_RGB32);
    alto.fill(Qt::red);
    // The logo isn't scaled; white is added until the proportions match. A 200 x 100 control is
    // 2:1, so a height of 300 needs a width of 600, and (600 - 100) / 2 = 250 leaves the logo at x
    // 250 to 349.
    const QImage r = AjustarLogoInforme(alto, 200, 100);
    ASSERT_EQ(r.size(), QSize(600, 300));
    EXPECT_EQ(r.pixelColor(249, 0), QColor(Qt::white));
    EXPECT_EQ(r.pixelColor(250, 0), QColor(Qt::red));
    EXPECT_EQ(r.pixelColor(349, 299), QColor(Qt::red));
    EXPECT_EQ(r.pixelColor(350, 150), QColor(Qt::white));

    QImage ancho(300, 100, QImage::Format_RGB32);
    ancho.fill(Qt::red);
    // The same sum the other way: 1:2 with a width of 300 needs a height of 600, again with 250
    // white rows above the logo.
    const QImage s = AjustarLogoInforme(ancho, 100, 200);
    ASSERT_EQ(s.size(), QSize(300, 600));
    EXPECT_EQ(s.pixelColor(0, 249), QColor(Qt::white));
    EXPECT_EQ(s.pixelColor(0, 250), QColor(Qt::red));

    // From a file: a missing one gives nothing.
    EXPECT_TRUE(LogoInforme(dir.path() + QStringLiteral("/no.png"), 200, 100).isNull());
    ASSERT_TRUE(alto.save(dir.path() + QStringLiteral("/logo.png")));
    EXPECT_EQ(LogoInforme(dir.path() + QStringLiteral("/logo.png"), 200, 100).size(), QSize(600, 300));
}

TEST_F(Aspecto, ElLogoDeUnaVentanaSoloSeMuestraConElInterruptor)
{
    TForm formulario;
    auto *imagen = new QLabel(&formulario);
    // A child widget reports itself visible only while its window is shown, so without this the
    // positive checks below could not pass.
    formulario.show();
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    const QString png = dir.path() + QStringLiteral("/logo.png");
    const QString gif = dir.path() + QStringLiteral("/logo.bmp.gif");
    ASSERT_TRUE(logo.save(png));
    // Qt reads GIF but has no writer of its own, so the first save may fail. The second then
    // stores PNG data under the .gif name.
    ASSERT_TRUE(logo.save(gif, "GIF") || logo.save(gif, "PNG"));

    VisualizarLogoEmpresaEnMenu = QStringLiteral("NO");
    nucleo->AsignarLogoEmpresa(imagen, png);
    EXPECT_FALSE(imagen->isVisible());

    VisualizarLogoEmpresaEnMenu = QStringLiteral("SI");
    nucleo->AsignarLogoEmpresa(imagen, png);
    EXPECT_TRUE(imagen->isVisible());
    EXPECT_EQ(imagen->pixmap().size(), QSize(40, 20));

    // The picture is visible from the previous step, so this shows that a missing file hides it
    // again.
    nucleo->AsignarLogoEmpresa(imagen, dir.path() + QStringLiteral("/no.png"));
    EXPECT_FALSE(imagen->isVisible());

    // Another kind of picture gets a frame in the window-text colour.
    AspectoAplicacion = QStringLiteral("Windows");
    nucleo->AsignarLogoEmpresa(imagen, gif);
    EXPECT_TRUE(imagen->isVisible());
    // Window text is black under the "Windows" look. The first column is sampled for the frame and
    // the middle of the picture for the logo itself, which must stay blue.
    EXPECT_EQ(imagen->pixmap().toImage().pixelColor(0, 10), QColor(Qt::black));
    EXPECT_EQ(imagen->pixmap().toImage().pixelColor(20, 10), QColor(Qt::blue));
}

TEST_F(Aspecto, FondoEImagenDeInformacionDelTema)
{
    TemaHabitual();
    ModalidadInterfazOperativa = QStringLiteral("Lateral");
    TForm principal(nullptr, TFormStyle::fsMDIForm);
    principal.resize(800, 600);
    auto *fondo = new QLabel(&principal);
    // The two pictures are found by object name. The second is renamed to "InfoTheme" by the first
    // call, and later calls in this test work with the new name.
    fondo->setObjectName(QStringLiteral("Image1"));
    auto *info = new QLabel(&principal);
    info->setObjectName(QStringLiteral("ImagenKRM"));
    principal.show();

    nucleo->AsignarBackgroundTema(&principal);

    // No picture at all: an empty one pixel high.
    EXPECT_EQ(fondo->pixmap().height(), 1);
    EXPECT_EQ(info->objectName(), QStringLiteral("InfoTheme"));
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->y(), 24);
    // The client width, as the window has it on the screen.
    EXPECT_EQ(info->x(), principal.ClientWidth() - info->width() - 24);
    // The hint stops at the "·": the URL that follows it in the theme text doesn't appear in the
    // tool tip.
    EXPECT_EQ(info->toolTip(), QStringLiteral("\r\n  Tema de prueba  \r\n"));

    // The look's own picture, else the default one.
    QImage jpg(10, 5, QImage::Format_RGB32);
    jpg.fill(Qt::red);
    // The default is saved and tried first, the look's own file second. With both on disk the last
    // call must prefer "OscuroBackground.jpg". The sizes, 10 x 5 and 20 x 5, identify the file,
    // since JPEG doesn't keep colours exact.
    ASSERT_TRUE(jpg.save(Estilos() + QStringLiteral("DefaultBackground.jpg"), "JPG"));
    nucleo->AsignarBackgroundTema(&principal);
    EXPECT_EQ(fondo->pixmap().size(), QSize(10, 5));
    ASSERT_TRUE(jpg.scaled(20, 5).save(Estilos() + QStringLiteral("OscuroBackground.jpg"), "JPG"));
    nucleo->AsignarBackgroundTema(&principal);
    EXPECT_EQ(fondo->pixmap().size(), QSize(20, 5));

    AspectoAplicacion = QStringLiteral("Basic");
    // The earlier picture is cleared first, so a null pixmap afterwards means that the call set
    // none for the "Basic" look.
    fondo->clear();
    nucleo->AsignarBackgroundTema(&principal);
    EXPECT_TRUE(fondo->pixmap().isNull());
}

TEST_F(Aspecto, SinTextoDeInformacionLaImagenSeOculta)
{
    TForm principal(nullptr, TFormStyle::fsMDIForm);
    auto *info = new QLabel(&principal);
    info->setObjectName(QStringLiteral("ImagenKRM"));
    // The window is shown before the call, so the picture is hidden by the call itself and not
    // merely because its window was never opened.
    principal.show();
    nucleo->ThemeHintText.clear();
    nucleo->AsignarBackgroundTema(&principal);
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(info->objectName(), QStringLiteral("InfoTheme"));
}

TEST_F(Aspecto, LaVentanaPrincipalOcultaSuFondoYSuEnlaceWeb)
{
    TForm principal(nullptr, TFormStyle::fsMDIForm);
    auto *fondo = new QLabel(&principal);
    fondo->setObjectName(QStringLiteral("Image1"));
    auto *web = new TLabel(&principal);
    web->setObjectName(QStringLiteral("IrAPaginaWeb"));
    principal.show();
    // With no address the link is both hidden and disabled. Setting one and configuring the same
    // form again must bring back the text and the enabled state, so ConfigurarAspecto has to work
    // when repeated.
    URLAccesoMenuWebDistribuidor.clear();
    nucleo->ConfigurarAspecto(&principal);
    EXPECT_FALSE(fondo->isVisible());
    EXPECT_FALSE(web->isVisible());
    EXPECT_FALSE(web->isEnabled());
    URLAccesoMenuWebDistribuidor = QStringLiteral("https://ejemplo");
    nucleo->ConfigurarAspecto(&principal);
    EXPECT_EQ(web->text(), QStringLiteral("https://ejemplo"));
    EXPECT_TRUE(web->isEnabled());
}

TEST_F(Aspecto, LosControlesDeSoloLecturaPierdenElFondoDelEstilo)
{
    TemaHabitual();
    // Blue comes first in this integer, so 0x00E0FFFF is the RGB colour (FF, FF, E0) expected in
    // the palette below.
    ColorFondoInfo = 0x00E0FFFF;
    TForm formulario;
    auto *lectura = new TEdit(&formulario);
    lectura->SetReadOnly(true);
    auto *escritura = new TEdit(&formulario);
    nucleo->ConfigurarAspecto(&formulario);
    // While "client" is among the style elements the style paints the background, so it has to go
    // for the information colour to be used. The editable control keeps it.
    EXPECT_FALSE(ElementosEstilo(lectura).contains(QStringLiteral("client")));
    EXPECT_TRUE(lectura->property("SinEstiloCliente").toBool());
    EXPECT_EQ(lectura->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE0));
    EXPECT_TRUE(ElementosEstilo(escritura).contains(QStringLiteral("client")));

    // This call puts the element back on the same control, so the removal is reversible.
    nucleo->SetDBGridStyleColor(lectura, QString());
    EXPECT_TRUE(ElementosEstilo(lectura).contains(QStringLiteral("client")));
}

TEST_F(Aspecto, LaCargaDeConfiguracionAplicaElEstiloDelAspecto)
{
    // The style file must be there before the configuration is loaded, because that load activates
    // it; this test makes no call to ActivarEstilo. SetUp left "Oscuro" as the look, so the name
    // checked below comes from the load.
    Escribir(Estilos() + QStringLiteral("Raduroza.vsf"), QStringLiteral("/* clBtnFace=$00010203 */ QWidget { color: #123456; }"));
    PrepararCarpetaDePrueba(dir);
    CargarConfiguracionAplicacion(QStringLiteral("AnularModalidadCoat=NO"),
                                  EntornoDePrueba(dir, {QStringLiteral("U=1")}));
    EXPECT_EQ(AspectoAplicacion, QStringLiteral("Raduroza")); // the first run's look
    EXPECT_EQ(NombreEstiloActivo(), QStringLiteral("Raduroza"));
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("#123456")));
    EXPECT_EQ(ColorSistemaEstilo(clBtnFace), 0x010203);
}

// The looks installed with the program: every icon the kernel and the menus name is on the
// sheet, and each style file has its theme section.
TEST_F(Aspecto, LosAspectosInstaladosDanTodosLosIconosNombrados)
{
    // Replaces the temporary folder with the installed one, so from here on the test reads the
    // real styles, theme file and icon sheets.
    CarpetaPrograma = CarpetaFuentes() + QStringLiteral("/supplier_offers/");
    const QStringList estilos = nucleo->GetListaEstilos().split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    // Stops here if the folder isn't found; with an empty list the loop below would check nothing
    // and pass.
    ASSERT_TRUE(estilos.contains(QStringLiteral("Raduroza")));
    for (const QString &estilo : estilos) {
        SCOPED_TRACE(estilo.toStdString());
        // The path is rebuilt from the listed name, which ends at the first dot. An installed file
        // called "Carbon.Dark.vsf" would be listed as "Carbon" and looked for as "Carbon.vsf", so
        // installed style names need to be free of extra dots.
        ASSERT_TRUE(CargarEstiloAplicacion(CarpetaPrograma + QStringLiteral("Styles/") + estilo + QStringLiteral(".vsf"), estilo));
        EXPECT_TRUE(EstiloActivo().Colores.contains(QStringLiteral("clBtnFace")));
        nucleo->CargarConfiguracionTema();
        EXPECT_FALSE(nucleo->ThemeIcons.isNull());
        EXPECT_FALSE(nucleo->ThemeColorSet.isEmpty());
        EXPECT_FALSE(nucleo->ThemeMenuIconsList.isEmpty());
        for (const char *icono : {"pbSeleccionado", "pbSemaforo", "pbSemaforoVERDE", "pbSemaforoROJO",
                                  "pbSemaforoAMBAR", "pbLedVerde", "pbLedAmbar", "pbLedRojo",
                                  "pbContextMenuPanelControl", "pbInformacion", "pbGrabar", "pbGrabarG",
                                  "pbSinImagen", "pbSinImagenG", "pbConfigurar", "pbExpandir", "pbCompactar",
                                  "pbBuscar", "pbDocumentacionElectronica", "pbDocumentacionElectronicaON",
                                  "mbDefault", "mbSQL2", "mbConfigurar", "mbImprimir2"}) {
            // A new pixmap for each icon: an unknown name leaves it untouched, hence null, and the
            // size check fails with the icon's name. A shared one would keep the previous icon and
            // hide the gap.
            QPixmap p;
            nucleo->AsignarIcono(QString::fromLatin1(icono), p);
            EXPECT_EQ(p.size(), QSize(16, 16)) << icono;
        }
        // Menu icons, and the icons of items with sub-items ("3" appended).
        for (const QString &linea : nucleo->ThemeMenuIconsList) {
            // Entries read title=icon, so "Archivo=mbArchivo" asks for mbArchivo and mbArchivo3.
            // An icon added to a theme's menu section therefore needs both squares in its icon
            // list.
            for (const QString &icono : {linea.section(u'=', 1), linea.section(u'=', 1) + u'3'}) {
                QPixmap p;
                nucleo->AsignarIcono(icono, p);
                EXPECT_FALSE(p.isNull()) << icono.toStdString();
            }
        }
    }
    // The default background is installed too.
    EXPECT_FALSE(QPixmap(CarpetaPrograma + QStringLiteral("Styles/DefaultBackground.jpg")).isNull());
}

} // namespace

