// The pictures of speed buttons: the look's icon when it lists the button, else the icon
// theme's picture of the button's role, in styled mode and outside it; never the look's
// "no picture" tile; the greyed twin; the "pb_" and "pbx_" names; captions that are only a
// symbol; every button name of the forms has a role. The installed looks and theme file are
// read from the source tree (KRM_SOURCE_DIR).
#include "tests/support/CarpetaFuentesPrueba.h"
#include "tests/genew/GeneinicPrueba.h"

#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/nucleo/GeneinicEstilos.h"
#include "genew/rutinas/GenerutiImagenesRol.h"
#include "genew/rutinas/GenerutiRolesBoton.h"
#include "platform/ui/Form.h"
#include "platform/ui/SpeedButton.h"

#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Brings both sides of a comparison to one pixel format, so that a difference in format is not
// taken for a difference in picture.
QImage Argb(const QPixmap &p)
{
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

// A glyph is a strip of two 16 x 16 pictures: the normal one on the left and the greyed one on the
// right.
QImage Izquierda(const TSpeedButton *b)
{
    return Argb(b->Glyph().copy(0, 0, 16, 16));
}

QImage Derecha(const TSpeedButton *b)
{
    return Argb(b->Glyph().copy(16, 0, 16, 16));
}

// Whether a picture shows anything: some pixel not fully transparent.
bool TieneDibujo(const QImage &i)
{
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            if (qAlpha(i.pixel(x, y)) > 0) return true;
    // Also the result for a null or empty image, since the loops then have no pixel to visit.
    return false;
}

// The same picture as seen on a face of that colour (the look draws its icons on the face).
QImage SobreFondo(const QImage &i, const QColor &fondo)
{
    QImage r(i.size(), QImage::Format_ARGB32);
    // The colour must be laid down first; the picture is blended over it and its transparent
    // pixels let it show.
    r.fill(fondo);
    QPainter p(&r);
    p.drawImage(0, 0, i);
    // Ends the painting before the image is returned, so that no active painter still refers to
    // it.
    p.end();
    return r;
}

// Prepares the installed looks once per test. The tests that configure buttons then pick a mode
// with ConEstilo or SinEstilo before calling ConfigurarAspecto, because the pictures are chosen
// during that call.
class IconosBotones : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        // A skip raised in the base SetUp leaves just that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        fuentes = CarpetaFuentes();
        // The trailing slash is needed, as file names are appended directly to this path.
        CarpetaPrograma = fuentes + QStringLiteral("/supplier_offers/");
        marcador = Marcador();
        // A null tile would equal no button's picture, and every check that the tile is not shown
        // would pass without testing anything.
        ASSERT_FALSE(marcador.isNull());
    }
    // The loaded style applies to the whole application, so it is undone here even when a test
    // stopped halfway.
    void TearDown() override
    {
        RestablecerEstiloAplicacion();
        NucleoGeneinic::TearDown();
    }

    // Styled mode with the installed look "Raduroza".
    void ConEstilo()
    {
        CapacidadesAplicacion = QStringLiteral("ADO,evo,Coat");
        AnularModalidadCoat = QStringLiteral("NO");
        AspectoAplicacion = QStringLiteral("Raduroza");
        // A failed ASSERT returns from this helper but not from the test that called it, which is
        // why the callers look at HasFatalFailure afterwards.
        ASSERT_TRUE(CargarEstiloAplicacion(CarpetaPrograma + QStringLiteral("Styles/Raduroza.vsf"),
                                           QStringLiteral("Raduroza")));
        // Comes after the look has been set; it fills ThemeIconsList, which the next check reads.
        nucleo->CargarConfiguracionTema();
        // Confirms that the look does list a "no picture" tile, so its absence from the buttons
        // means something.
        ASSERT_TRUE(nucleo->ThemeIconsList.join(u'\n').contains(QLatin1String("pbSinImagen=")));
    }
    // The plain look, no theme.
    void SinEstilo()
    {
        CapacidadesAplicacion = QStringLiteral("ADO,evo");
        AspectoAplicacion = QStringLiteral("Windows");
        RestablecerEstiloAplicacion();
    }

    // The look's "no picture" tile, read from the installed icon sheet at the place the theme
    // file gives it.
    QImage Marcador() const
    {
        QFile f(CarpetaPrograma + QStringLiteral("Styles/ThemesConfig.ini"));
        // The null image makes the assertion in SetUp fail, so a missing theme file is reported
        // there.
        if (!f.open(QIODevice::ReadOnly)) return QImage();
        const QString posicion = ValorSeccionTema(
            CuerpoSeccionTema(QString::fromUtf8(f.readAll()), QStringLiteral("[BUTTON_ICONS]")),
            QStringLiteral("pbSinImagen"));
        const QImage hoja(CarpetaPrograma + QStringLiteral("Styles/DefaultIconSet.png"));
        // The value holds x and y separated by a comma: "32,48", for instance, would take the 16 x
        // 16 square that starts 32 pixels across and 48 down.
        return hoja.copy(posicion.section(u',', 0, 0).toInt(), posicion.section(u',', 1, 1).toInt(), 16, 16)
            .convertToFormat(QImage::Format_ARGB32);
    }
    // Whether a button shows the "no picture" tile, on the look's face or on none.
    bool MuestraMarcador(const TSpeedButton *b) const
    {
        const QImage i = Izquierda(b);
        const QColor cara = QColorDeColor(nucleo->GetStyleSystemColor(clBtnFace));
        // Compares twice: pixel by pixel, and with both pictures laid over the button face colour.
        // The second catches a tile whose transparent pixels were already filled with that colour.
        return i == marcador || SobreFondo(i, cara) == SobreFondo(marcador, cara);
    }

    // The form owns the button and frees it. The name is set before the form is configured, since
    // the picture is chosen by name.
    TSpeedButton *Boton(TForm &f, const QString &nombre, const QString &titulo = QString())
    {
        auto *b = new TSpeedButton(&f);
        b->setObjectName(nombre);
        b->SetCaption(titulo);
        return b;
    }

    QString fuentes;
    // The "no picture" tile, loaded in SetUp and compared with the left half of a glyph.
    QImage marcador;
};

// Button names of the forms and of the buttons built in code, with the icon of their role.
struct CasoRol
{
    const char *boton;
    const char *icono;
};
// The position in this table is also the position in the list of buttons built from it. Several
// names share an icon, such as pbZoom and pbGrid_Zoom, and some carry a digit or a suffix that
// must not change the role.
const CasoRol kCasosRol[] = {
    {"pbConforme", "dialog-ok"},
    {"pbPrimero", "go-first"},
    {"pbAnterior", "go-previous"},
    {"pbSiguiente_Pagina", "go-next"},
    {"pbUltimo", "go-last"},
    {"pbRefrescar", "view-refresh"},
    {"pbAgregar2_Carpeta", "list-add"},
    {"pbBorrar_DocumentoWord", "edit-delete"},
    {"pbGuardar", "document-save"},
    {"pbGuardar2_Como", "document-save-as"},
    {"pbMailing_EnviarEMail", "mail-send"},
    {"pbZoom", "zoom-in"},
    {"pbGrid_Zoom", "zoom-in"},
    {"pbAjustar_ZoomToFit", "zoom-fit-best"},
    {"pbAjustar2_ZoomToWidth", "zoom-fit-width"},
    {"pbExportar", "document-export"},
    {"pbImportar2_Orden", "document-import"},
    {"pbImprimir2_Pagina", "document-print"},
    {"pbDuplicar", "edit-copy"},
    {"pbTotales", "view-statistics"},
    {"pbAyuda_BusquedaGeneral", "help-contents"},
    {"pbWeb", "globe"},
    {"pbEjecutar", "system-run"},
    {"pbFiltrar_NuestraReferencia", "view-filter"},
    {"pbGenerar2_Pedido", "document-new"},
    {"pbSeleccionar2_UnPedido", "edit-select"},
    {"pbAccederA_Solicitud", "go-jump"},
    {"pbVerPteEnviar", "document-preview"},
    {"pbAbrir", "document-open"},
    {"pbExaminar2", "document-open-folder"},
    {"pbTraducir", "document-preview"},
    {"pbConectar", "network-connect"},
    {"pbDesconectar", "network-disconnect"},
    {"pbVisualizar", "view-list-details"},
    {"pbAcceder", "go-jump"},
};

// The same table must hold in both modes, because none of these buttons takes an icon from the
// look itself.
TEST_F(IconosBotones, CadaNombreTomaLaImagenDeSuRolConEstiloYSinElNuncaElMarcador)
{
    for (const bool estilo : {true, false}) {
        SCOPED_TRACE(estilo ? "con estilo" : "sin estilo");
        if (estilo) ConEstilo();
        else SinEstilo();
        // Stops the test if ConEstilo failed, since the results without the look would be
        // misleading.
        if (HasFatalFailure()) return;
        TForm formulario;
        QList<TSpeedButton *> botones;
        for (const CasoRol &c : kCasosRol) botones << Boton(formulario, QString::fromLatin1(c.boton));

        nucleo->ConfigurarAspecto(&formulario);

        for (int i = 0; i < botones.size(); ++i) {
            SCOPED_TRACE(kCasosRol[i].boton);
            const TSpeedButton *b = botones[i];
            // An assertion that ends the test, because the halves compared below exist only in a
            // 32 x 16 strip.
            ASSERT_EQ(b->Glyph().size(), QSize(32, 16));
            EXPECT_EQ(b->NumGlyphs(), 2);
            EXPECT_FALSE(MuestraMarcador(b));
            const QPixmap delTema = ImagenTemaIconos(QString::fromLatin1(kCasosRol[i].icono));
            // Without this check, a missing icon would show up below as a confusing difference
            // between pictures.
            ASSERT_FALSE(delTema.isNull()) << "the icon theme has " << kCasosRol[i].icono;
            EXPECT_EQ(Izquierda(b), Argb(delTema));
            // The greyed twin, made from the picture.
            EXPECT_EQ(Derecha(b), Argb(ImagenGris(delTema)));
            // Greying must change the picture, and the next check makes sure that it did not
            // simply erase it.
            EXPECT_NE(Derecha(b), Izquierda(b));
            EXPECT_TRUE(TieneDibujo(Derecha(b)));
            // The property is set when the picture comes from the look, as the next test shows; a
            // picture taken from the role leaves it unset.
            EXPECT_FALSE(b->property("IconoTema").isValid());
        }
    }
}

// These buttons have an icon in the look and a role as well, so the test can tell which of the two
// sources is used first.
TEST_F(IconosBotones, ElIconoDelAspectoGanaAlDelRol)
{
    ConEstilo();
    if (HasFatalFailure()) return;
    struct Caso
    {
        const char *boton;
        const char *icono; // the look's
        const char *gris;  // the look's greyed icon; null: made from the icon
    } casos[] = {
        {"pbGrabar_2", "pbGrabar", "pbGrabarG"},
        {"pbCancelar", "pbCancelar", "pbCancelarG"},
        {"pbSalir", "pbSalir", "pbSalirG"},
        {"pbImprimir_Documento", "pbImprimir", "pbImprimirG"},
        {"pbDocumentacionElectronica", "pbDocumentacionElectronica", nullptr},
    };
    TForm formulario;
    QList<TSpeedButton *> botones;
    for (const Caso &c : casos) botones << Boton(formulario, QString::fromLatin1(c.boton));

    nucleo->ConfigurarAspecto(&formulario);

    for (int i = 0; i < botones.size(); ++i) {
        SCOPED_TRACE(casos[i].boton);
        QPixmap icono, gris;
        // Fetches the look's picture through the kernel itself, to compare it with what the button
        // received.
        nucleo->AsignarIcono(QString::fromLatin1(casos[i].icono), icono);
        ASSERT_FALSE(icono.isNull());
        EXPECT_EQ(Izquierda(botones[i]), Argb(icono));
        // If the look's icon and the role's were equal, the check above could not tell which one
        // had been used.
        EXPECT_NE(Izquierda(botones[i]), Argb(ImagenRolBoton(QString::fromLatin1(casos[i].boton))));
        // Takes the look's own greyed icon where the table names one; pbDocumentacionElectronica
        // has none, so its twin is derived from the normal icon.
        if (casos[i].gris) nucleo->AsignarIcono(QString::fromLatin1(casos[i].gris), gris);
        else gris = ImagenGris(icono);
        EXPECT_EQ(Derecha(botones[i]), Argb(gris));
        // Holds the name of the icon and not of the button: pbGrabar_2 keeps "pbGrabar".
        EXPECT_EQ(botones[i]->property("IconoTema").toString(), QString::fromLatin1(casos[i].icono));
    }
}

// Sets the two prefixes against a plain "pb" name, with and without a designed glyph, in both
// modes.
TEST_F(IconosBotones, LosNombresPbYPbxSiguenSusReglasYLoDisenadoSeConservaSinEstilo)
{
    QPixmap disenado(16, 16);
    // A plain colour that is easy to recognise, so one pixel is enough to see whether the designed
    // glyph survived.
    disenado.fill(Qt::yellow);
    for (const bool estilo : {true, false}) {
        SCOPED_TRACE(estilo ? "con estilo" : "sin estilo");
        if (estilo) ConEstilo();
        else SinEstilo();
        if (HasFatalFailure()) return;
        TForm formulario;
        TSpeedButton *sinImagen = Boton(formulario, QStringLiteral("pb_Cerrar"), QStringLiteral("Cerrar"));
        sinImagen->SetGlyph(disenado);
        // This name does have a role, as the last test shows, yet the "pb_" prefix keeps a picture
        // from being added.
        TSpeedButton *sinImagenNiDisenada = Boton(formulario, QStringLiteral("pb_AListaB"), QStringLiteral(">"));
        TSpeedButton *conservada = Boton(formulario, QStringLiteral("pbx_Cerrar"));
        conservada->SetGlyph(disenado);
        TSpeedButton *conservadaVacia = Boton(formulario, QStringLiteral("pbx_Abrir"));
        TSpeedButton *disenada = Boton(formulario, QStringLiteral("pbDuplicar"));
        disenada->SetGlyph(disenado);

        nucleo->ConfigurarAspecto(&formulario);

        // "pb_" shows no picture in styled mode; outside it a designed one stays, none is added.
        EXPECT_EQ(sinImagen->Glyph().isNull(), estilo);
        EXPECT_TRUE(sinImagenNiDisenada->Glyph().isNull());
        // The "pbx_" prefix keeps the designed glyph in both modes, and the next line shows that
        // an empty one stays empty.
        EXPECT_EQ(Argb(conservada->Glyph()).pixelColor(4, 4), QColor(Qt::yellow));
        EXPECT_TRUE(conservadaVacia->Glyph().isNull());
        // A designed glyph gives way to the look's or role's picture only in styled mode.
        if (estilo) EXPECT_EQ(Izquierda(disenada), Argb(ImagenRolBoton(QStringLiteral("pbDuplicar"))));
        else EXPECT_EQ(Argb(disenada->Glyph()).pixelColor(4, 4), QColor(Qt::yellow));
    }
}

// Empties the icon theme search path so that the pictures have to be drawn in code, then checks
// that each drawing is visible and distinct.
TEST_F(IconosBotones, SinTemaDeIconosSeDibujaLaImagenDelRolNuncaElMarcador)
{
    ASSERT_FALSE(ImagenRolBoton(QStringLiteral("pbGrabar")).isNull()); // the theme's folders found once
    // Saved after the call above, so the list already includes the folders that call found.
    const QStringList rutas = QIcon::themeSearchPaths();
    QTemporaryDir vacia;
    ASSERT_TRUE(vacia.isValid());
    QIcon::setThemeSearchPaths({vacia.path()});
    // Restores the paths in a destructor, which also runs when an ASSERT leaves the test early.
    // Being declared after the temporary folder, it is destroyed first, so the paths never name a
    // deleted folder.
    struct Restaurar
    {
        QStringList rutas;
        ~Restaurar() { QIcon::setThemeSearchPaths(rutas); }
    } restaurar{rutas};

    SinEstilo();
    TForm formulario;
    const char *nombres[] = {"pbPrimero", "pbSiguiente", "pbConforme", "pbCancelar", "pbAgregar", "pbEliminar",
                             "pbRefrescar", "pbDownload", "pbImprimir", "pbDesconocido", "pb", ""};
    QList<TSpeedButton *> botones;
    for (const char *n : nombres) botones << Boton(formulario, QString::fromLatin1(n));
    nucleo->ConfigurarAspecto(&formulario);
    // Proves that the theme really is out of reach, so the glyphs below cannot have come from it.
    EXPECT_TRUE(ImagenTemaIconos(QStringLiteral("document-print")).isNull());
    QSet<QByteArray> distintos;
    for (int i = 0; i < botones.size(); ++i) {
        SCOPED_TRACE(nombres[i]);
        ASSERT_EQ(botones[i]->Glyph().size(), QSize(32, 16));
        const QImage dibujo = Argb(DibujoRolBoton(QString::fromLatin1(nombres[i])));
        EXPECT_EQ(Izquierda(botones[i]), dibujo);
        EXPECT_TRUE(TieneDibujo(dibujo));
        EXPECT_FALSE(MuestraMarcador(botones[i]));
        EXPECT_TRUE(TieneDibujo(Derecha(botones[i])));
        // The bytes are copied into the set, which therefore does not depend on the image of this
        // round.
        distintos.insert(QByteArray(reinterpret_cast<const char *>(dibujo.constBits()), dibujo.sizeInBytes()));
    }
    // Each its own shape, but the two names without a role part (a frame with a dot).
    EXPECT_EQ(distintos.size(), 11);
}

// A caption without letters repeats the picture and is no longer shown; one with letters stays
// beside it.
TEST_F(IconosBotones, UnTituloQueSoloEsUnSimboloDejaSoloLaImagen)
{
    SinEstilo();
    struct Caso
    {
        const char *boton;
        const char *titulo;
        bool soloImagen;
    } casos[] = {
        {"pbPrimero", "|◀", true},   {"pbAnterior", "◀", true},   {"pbSiguiente", "▶", true},
        {"pbUltimo", "▶|", true},    {"pbRefrescar", "↻", true},  {"pbConforme", "✔", true},
        {"pbCancelar", "✖", true},   {"pbAgregar", "+", true},    {"pbEliminar", "−", true},
        {"pbVerPteEnviar", "...", true}, {"pbMailing_EnviarEMail", "@", true},
        {"pbImportar", "Imp", false}, {"pbZoom", "Zoom", false},   {"pbDuplicar", "Dup", false},
        {"pbSalir", "&Salir", false}, {"pbBorrar_DocumentoWord", "-W", false},
        {"pbImportar2_Orden", "O.F.", false}, {"pbListar", "", false},
    };
    TForm formulario;
    QList<TSpeedButton *> botones;
    for (const Caso &c : casos) {
        // Read as UTF-8 because the arrows and marks lie outside Latin-1; the button names are
        // plain ASCII.
        TSpeedButton *b = Boton(formulario, QString::fromLatin1(c.boton), QString::fromUtf8(c.titulo));
        b->SetHint(QStringLiteral("Lo que hace"));
        botones << b;
    }
    nucleo->ConfigurarAspecto(&formulario);
    for (int i = 0; i < botones.size(); ++i) {
        SCOPED_TRACE(casos[i].boton);
        EXPECT_FALSE(botones[i]->Glyph().isNull());
        // An empty caption, as in pbListar, does not count as a symbol and keeps the style with
        // text. "-W" and "O.F." keep it too, since they contain letters.
        EXPECT_EQ(botones[i]->toolButtonStyle(),
                  casos[i].soloImagen ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        // Only the display style changes. Caption and hint remain, so code that reads them still
        // finds the designed text.
        EXPECT_EQ(botones[i]->Caption(), QString::fromUtf8(casos[i].titulo));
        EXPECT_EQ(botones[i]->Hint(), QStringLiteral("Lo que hace"));
    }
}

// Every speed button of the forms' .ui files, and those built in code, has a role.
TEST_F(IconosBotones, TodosLosBotonesDeLosFormulariosTienenRol)
{
    // Matches the class attribute followed directly by the name, and captures the name between the
    // quotes.
    const QRegularExpression boton(QStringLiteral("class=\"TSpeedButton\" name=\"([^\"]*)\""));
    QSet<QString> nombres;
    int archivos = 0;
    QDirIterator it(fuentes, {QStringLiteral("*.ui")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString relativa = QDir(fuentes).relativeFilePath(ruta);
        // Leaves out build folders and hidden ones by the start of the path relative to the source
        // root, so copies of the forms there are not counted.
        if (relativa.startsWith(QLatin1String("build")) || relativa.startsWith(u'.')) continue;
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        ++archivos;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = boton.globalMatch(texto); m.hasNext();) nombres.insert(m.next().captured(1));
    }
    // Lower limits that catch a wrong source folder: with no files found, the loop over the names
    // would have little to check and could still pass.
    EXPECT_GT(archivos, 20);
    EXPECT_GT(nombres.size(), 60);
    // Adds names that must have a role even if no .ui file lists them; the set drops those it
    // already holds.
    for (const char *n : {"pbDocumentacionElectronica", "pbImportar", "pbExportar", "pbEnviar_TESKANET",
                          "pbImportar2_Orden", "pbImportar3_Pedido", "pbImportar4_Oferta", "pbGrid_Zoom",
                          "pbDuplicar", "pbWord", "pbBorrar_DocumentoWord", "pbImprimir2_InformesInspeccion",
                          "pbMailing_EnviarEMail", "pbImprimir", "pbVerPteEnviar", "pbVerPteRecibir",
                          "pbVerResFabricacion", "pbCalcular_IBAN", "pbConforme", "pbCancelar", "pbPrimero",
                          "pbAnterior", "pbSiguiente", "pbUltimo", "pbRefrescar", "pbEliminar", "pbAgregar",
                          "pbSalir", "pbConfigurar", "pbExpandir", "pbCompactar", "pbBuscar", "pbConmutarMenu",
                          "pbContextMenuPanelControl"})
        nombres.insert(QString::fromLatin1(n));
    // The constant view keeps the loop from detaching the shared Qt container, and the name is
    // printed on failure because a set has no fixed order.
    for (const QString &n : std::as_const(nombres)) EXPECT_NE(RolBoton(n), nullptr) << n.toStdString();
}

// Each role names at least one icon that the installed icon theme draws.
TEST_F(IconosBotones, CadaRolTieneUnIconoDelTemaInstalado)
{
    // A role may list several icons and some places may be null, so one that the theme can draw is
    // enough. The prefix in the message tells which role failed.
    for (const TRolBoton &rol : RolesBoton()) {
        bool alguno = false;
        for (const char *icono : rol.Iconos)
            if (icono && !ImagenTemaIconos(QString::fromLatin1(icono)).isNull()) alguno = true;
        EXPECT_TRUE(alguno) << rol.Prefijo;
    }
}

// Checks two steps: ParteRolBoton strips the "pb", "pb_" or "pbx_" prefix and the digits, and
// RolBoton then takes the longest role prefix that fits the rest. Ajustar_ZoomToWidth thus finds
// its own role, while Ajustar_ZoomToFit falls back to Ajustar.
TEST_F(IconosBotones, ElRolEsElPrefijoMasLargoDeLaParteDelNombre)
{
    struct Caso
    {
        const char *boton;
        const char *parte;
        const char *prefijo; // null: no role
    } casos[] = {
        {"pbImprimir2_Pagina", "Imprimir_Pagina", "Imprimir"},
        {"pbAjustar2_ZoomToWidth", "Ajustar_ZoomToWidth", "Ajustar_ZoomToWidth"},
        {"pbAjustar_ZoomToFit", "Ajustar_ZoomToFit", "Ajustar"},
        {"pbGuardar2_Como", "Guardar_Como", "Guardar_Como"},
        {"pb_AListaBTodo", "AListaBTodo", "AListaBTodo"},
        {"pb_AListaB", "AListaB", "AListaB"},
        {"pb_ZoomTo100", "ZoomTo", "ZoomTo"},
        {"pbx_Cerrar", "Cerrar", "Cerrar"},
        {"pbEditar_Descripcion2", "Editar_Descripcion", "Editar"},
        {"pbDesconocido", "Desconocido", nullptr},
        {"pbgrabar", "grabar", nullptr}, // letter case counts, as in the names
        {"", "", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.boton);
        EXPECT_EQ(ParteRolBoton(QString::fromLatin1(c.boton)), QString::fromLatin1(c.parte));
        const TRolBoton *rol = RolBoton(QString::fromLatin1(c.boton));
        // A name without a role must give null, and the continue avoids reading a prefix through
        // that null pointer.
        if (!c.prefijo) {
            EXPECT_EQ(rol, nullptr);
            continue;
        }
        ASSERT_NE(rol, nullptr);
        // Compares the text of the two C strings; EXPECT_EQ would compare their addresses.
        EXPECT_STREQ(rol->Prefijo, c.prefijo);
    }
}

} // namespace
