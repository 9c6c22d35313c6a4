// The lateral menu of the main window, the user's favourite programs and the search of a menu
// option by its title.
#include "genew/nucleo/Geneinic.h"
#include "genew/modulo/GenemoduServicios.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/GroupBar.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include "platform/rtl/Crlf.h"

namespace {


QString SinAmpersand(QString texto)
{
    return texto.remove(u'&');
}

// The top-level items the lateral menu shows: all but separators and the window list.
bool EsItemSuperiorDelMenuLateral(const TMenuItem *item)
{
    return item && item->Caption() != QLatin1String("-") && item->Caption() != QLatin1String("&Ventana");
}

TMenuItem *RaizMenu(QObject *menu)
{
    if (auto *m = qobject_cast<TMenu *>(menu))
        return m->Items();
    return qobject_cast<TMenuItem *>(menu);
}

QObject *ComponenteLateral(QObject *propietario, const char *nombre)
{
    return propietario ? BuscarComponente(propietario, QString::fromLatin1(nombre), true) : nullptr;
}

// The program title of a menu item without "&".
QString TituloPrograma(TMenuItem *item)
{
    return ModuloDatos ? SinAmpersand(ModuloDatos->ExtraerCaptiondeArbol(item)) : QString();
}

// "[" + the program's file name without extension + "_" + the current company + "]".
QString SeccionFavoritos()
{
    return u'[' + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + u'_'
           + QString::number(CodigoEmpresaActual) + u']';
}

QString ValorFavoritos()
{
    const auto &leer = ServiciosModuloDatos().leerConfiguracionUsuario;
    return leer ? leer(QString::number(CodigoUsuarioActual), QStringLiteral("Favoritos"), QString()) : QString();
}

QStringList ListaFavoritos()
{
    return generuti::LeerLineas(ObtenerSeccion(SeccionFavoritos(), ValorFavoritos()));
}

bool ContieneSinMayusculas(const QStringList &lista, const QString &texto)
{
    return std::any_of(lista.cbegin(), lista.cend(), [&](const QString &l) {
        return generuti::CompararSinMayusculas(l, texto) == 0;
    });
}

// The program options below an item: its sub-items in order, depth first; leaves give their
// titles.
void AgregarOpcionesPrograma(TMenuItem *item, QStringList &opciones)
{
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem *sub = item->Items(i);
        if (!sub || !sub->Visible() || sub->Caption() == QLatin1String("-"))
            continue;
        const QString titulo = SinAmpersand(sub->Caption());
        if (titulo == QLatin1String("Salir") || titulo == QLatin1String("Cambio de Empresa")
            || titulo == QLatin1String("Configuración Personal"))
            continue;
        if (sub->Count() > 0)
            AgregarOpcionesPrograma(sub, opciones);
        else
            opciones << TituloPrograma(sub);
    }
}

// The first item, the item itself and then its sub-items depth first, whose program title
// equals the text ignoring case and accents.
TMenuItem *BuscarItemPorTitulo(TMenuItem *item, const QString &titulo)
{
    if (!item)
        return nullptr;
    if (generuti::CompararSinMayusculasNiAcentos(TituloPrograma(item), titulo) == 0)
        return item;
    for (int i = 0; i < item->Count(); ++i)
        if (TMenuItem *hallado = BuscarItemPorTitulo(item->Items(i), titulo))
            return hallado;
    return nullptr;
}

QFont FuenteMenuLateral(TfGENEINIC &nucleo)
{
    QFont fuente(FuenteAplicacion.family());
    if (FuenteAplicacion.pointSize() > 0)
        fuente.setPointSize(nucleo.ScaleValue(FuenteAplicacion.pointSize()));
    return fuente;
}

// The toggle shows whether the favourites bar is the one in view.
void MarcarConmutador(QObject *boton, bool favoritosVisibles)
{
    auto *conmutador = qobject_cast<TSpeedButton *>(boton);
    if (!conmutador)
        return;
    conmutador->setChecked(favoritosVisibles);
    conmutador->SetCaption(favoritosVisibles ? QStringLiteral("Menú") : QStringLiteral("Favoritos"));
}

// An image for the bar's image list: the picture with its transparent colour (the bottom-left
// pixel of a picture without alpha) as mask; -1 without a picture.
int AgregarImagen(TRzGroupBar *barra, const QPixmap &imagen)
{
    TImageList *imagenes = barra->SmallImages();
    if (!imagenes || imagen.isNull())
        return -1;
    if (imagen.hasAlphaChannel())
        return imagenes->Add(imagen);
    return imagenes->AddMasked(imagen, imagen.toImage().pixelColor(0, imagen.height() - 1));
}

TRzGroup *NuevoGrupo(TfGENEINIC &nucleo, TRzGroupBar *barra, const QString &titulo, bool abierto)
{
    auto *grupo = new TRzGroup(barra);
    grupo->SetCaption(titulo);
    grupo->SetOpened(abierto);
    grupo->SetOpenedHeight(67);
    grupo->SetDivider(false);
    const QFont fuente = FuenteMenuLateral(nucleo);
    grupo->SetFont(fuente);
    QFont fuenteTitulo = fuente;
    fuenteTitulo.setBold(true);
    grupo->SetCaptionFont(fuenteTitulo);
    grupo->SetCaptionHeight(nucleo.ScaleValue(15));
    grupo->SetItemHeight(nucleo.ScaleValue(15));
    return grupo;
}

// The group item follows the menu item it stands for: its availability and hint, and in the
// menu bar its caption (the help items change theirs with the open windows).
void SeguirItemMenu(TRzGroupItem *item, TMenuItem *menu, bool conTitulo)
{
    if (!menu->Action())
        return;
    QObject::connect(menu->Action(), &QAction::changed, item, [item, menu = QPointer<TMenuItem>(menu), conTitulo] {
        if (!menu)
            return;
        item->SetEnabled(menu->Enabled());
        item->SetHint(menu->Hint());
        if (conTitulo)
            item->SetCaption(menu->Caption());
    });
}

void VaciarBarra(TRzGroupBar *barra)
{
    while (barra->GroupCount() > 0)
        barra->RemoveGroup(barra->Groups(barra->GroupCount() - 1));
}

TRzGroupBar *NuevaBarra(TfGENEINIC &nucleo, TPanel *panel, const char *nombre)
{
    auto *barra = new TRzGroupBar(panel);
    barra->setObjectName(QString::fromLatin1(nombre));
    barra->SetVisible(false);
    barra->SetGroupBorder(8);
    barra->setFont(FuenteMenuLateral(nucleo));
    barra->SetSmallImages(nucleo.ImagenesMenuLateral);
    panel->layout()->addWidget(barra);
    static_cast<QBoxLayout *>(panel->layout())->setStretchFactor(barra, 1);
    return barra;
}

// The bar shown within the lateral panel: favourites when the toggle is down, else the menu.
TRzGroupBar *BarraEnVista()
{
    QObject *panel = ComponenteLateral(generuti::FormularioPrincipal(), "PanelGroupBarMenu");
    if (!panel)
        return nullptr;
    const auto *conmutador = qobject_cast<TSpeedButton *>(ComponenteLateral(panel, "pbConmutarMenu"));
    return qobject_cast<TRzGroupBar *>(
        ComponenteLateral(panel, conmutador && conmutador->isChecked() ? "GroupBarFavoritos" : "GroupBarMenu"));
}

void AbrirGruposBarraEnVista(bool abrir)
{
    if (TRzGroupBar *barra = BarraEnVista())
        for (int i = 0; i < barra->GroupCount(); ++i)
            barra->Groups(i)->SetOpened(abrir);
}

} // namespace

void TfGENEINIC::CreacionMenuLateral(QWidget *Form)
{
    if (!Form || ComponenteLateral(Form, "PanelGroupBarMenu"))
        return;
    const CursorEspera reloj;

    auto *panel = new TPanel(Form);
    panel->setObjectName(QStringLiteral("PanelGroupBarMenu"));
    panel->SetCaption(QString());
    panel->SetBevelOuter(TBevelCut::bvNone);
    panel->SetBorderStyle(TBorderStyle::bsNone);
    panel->setFixedWidth(2 * AnchoPanelLateral);
    auto *capaPanel = new QVBoxLayout(panel);
    capaPanel->setContentsMargins(0, 0, 0, 0);
    capaPanel->setSpacing(0);
    // Aligned to the left of the window: first in the window's row of controls, or along its
    // left side.
    if (auto *fila = qobject_cast<QBoxLayout *>(Form->layout());
        fila && (fila->direction() == QBoxLayout::LeftToRight || fila->direction() == QBoxLayout::RightToLeft)) {
        fila->insertWidget(0, panel);
    } else {
        panel->setGeometry(0, 0, 2 * AnchoPanelLateral, Form->height());
        panel->SetAnchors(TAnchorKind::akLeft | TAnchorKind::akTop | TAnchorKind::akBottom);
    }

    auto *barraHerramientas = new TPanel(panel);
    barraHerramientas->setObjectName(QStringLiteral("ToolBarGroupBarMenu"));
    barraHerramientas->SetCaption(QString());
    barraHerramientas->SetBevelOuter(TBevelCut::bvNone);
    barraHerramientas->SetBorderStyle(TBorderStyle::bsNone);
    barraHerramientas->setFixedHeight(ScaleValue(28));
    capaPanel->addWidget(barraHerramientas);
    auto *capaBotones = new QHBoxLayout(barraHerramientas);
    capaBotones->setContentsMargins(3, 3, 3, 3);
    capaBotones->setSpacing(6);

    struct TBoton
    {
        const char *nombre;
        const char *hint;
        const char *caption;
        int grupo;
        void (TfGENEINIC::*click)(QObject *);
    };
    static const TBoton botones[] = {
        {"pbConfigurar", "Configurar Favoritos", "*CF", 0, &TfGENEINIC::ConfigurarFavoritos},
        {"pbExpandir", "Expandir todos los grupos", "*EX", 0, &TfGENEINIC::ExpandirGruposMenuLateral},
        {"pbCompactar", "Colapsar todos los grupos", "*CO", 0, &TfGENEINIC::ColapsarGruposMenuLateral},
        {"pbBuscar", "Buscar Opción de Menú (Alt + F11)", "*BU", 0, &TfGENEINIC::pbBuscarOpcionMenu},
        {"pbConmutarMenu", "Conmutar Menú/Favoritos", "Menú", 1, &TfGENEINIC::ConmutarMenuFavoritos},
    };
    const int alto = ScaleValue(28) - 6;
    for (const TBoton &b : botones) {
        auto *boton = new TSpeedButton(barraHerramientas);
        const QString nombre = QString::fromLatin1(b.nombre);
        const QString texto = QString::fromUtf8(b.caption);
        boton->setObjectName(nombre);
        boton->SetHint(QString::fromUtf8(b.hint));
        boton->SetCaption(QString(texto).remove(u'*'));
        boton->setFont(FuenteMenuLateral(*this));
        // A button of group 1 stays down until clicked again ("all up" allowed).
        boton->setCheckable(b.grupo != 0);
        // The look's icon, or the picture of the button's role, shown alone: the bar has no
        // room for the toggle's caption ("Menú", "Favoritos") beside a picture, and the hint
        // says what each button does.
        boton->SetGlyph(TiraIconoBoton(nombre));
        boton->SetNumGlyphs(2);
        boton->setToolButtonStyle(Qt::ToolButtonIconOnly);
        const bool cuadrado = texto.startsWith(u'*') || texto.isEmpty();
        boton->setFixedSize(cuadrado ? alto : 3 * alto, alto);
        boton->SetFlat(cuadrado);
        const auto click = b.click;
        boton->OnClick = [this, click](QObject *Sender) { (this->*click)(Sender); };
        capaBotones->addWidget(boton);
    }
    capaBotones->addStretch();

    auto *barraMenu = NuevaBarra(*this, panel, "GroupBarMenu");
    if (ComponenteLateral(Form, "MainMenu1")) {
        if (!ImagenesMenuLateral) {
            ImagenesMenuLateral = new TImageList(this);
            ImagenesMenuLateral->SetWidth(16);
            ImagenesMenuLateral->SetHeight(16);
        }
        barraMenu->SetSmallImages(ImagenesMenuLateral);
        NuevaBarra(*this, panel, "GroupBarFavoritos");
    }
}

void TfGENEINIC::RebuildMainMenu(QObject *MainMenu)
{
    if (ModalidadInterfazOperativa != QLatin1String("Lateral"))
        return;
    QObject *menu = MainMenu ? MainMenu : ComponenteLateral(generuti::FormularioPrincipal(), "MainMenu1");
    CrearGruposMenuLateral(menu);
    CrearGrupoFavoritos(menu);
    MostrarMenuOFavoritos();
}

void TfGENEINIC::CrearGruposMenuLateral(QObject *MainMenu, TRzGroupBar *GroupBar)
{
    TRzGroupBar *barra = GroupBar ? GroupBar
                                  : qobject_cast<TRzGroupBar *>(
                                        ComponenteLateral(generuti::FormularioPrincipal(), "GroupBarMenu"));
    TMenuItem *raiz = RaizMenu(MainMenu);
    if (!raiz || !barra)
        return;
    const CursorEspera reloj;
    VaciarBarra(barra);
    for (int i = 0; i < raiz->Count(); ++i) {
        TMenuItem *item = raiz->Items(i);
        if (!EsItemSuperiorDelMenuLateral(item))
            continue;
        const QString titulo = SinAmpersand(item->Caption());
        TRzGroup *grupo = NuevoGrupo(*this, barra, titulo, titulo == QLatin1String("Procesos"));
        grupo->SetEnabled(item->Enabled());
        grupo->SetVisible(item->Visible());
        barra->AddGroup(grupo);
        const int punto = QFontMetrics(barra->font()).horizontalAdvance(u'·');
        const QString divisor(punto > 0 ? ScaleValue(barra->width()) / punto : 0, u'·');
        AgregarItemsGrupo(item, barra, nullptr, divisor, 0, grupo);
    }
}

void TfGENEINIC::CrearGrupoFavoritos(QObject *MainMenu, TRzGroupBar *GroupBar)
{
    TRzGroupBar *barra = GroupBar ? GroupBar
                                  : qobject_cast<TRzGroupBar *>(
                                        ComponenteLateral(generuti::FormularioPrincipal(), "GroupBarFavoritos"));
    TMenuItem *raiz = RaizMenu(MainMenu);
    if (!raiz || !barra)
        return;
    const CursorEspera reloj;
    const QStringList favoritos = ListaFavoritos();
    VaciarBarra(barra);
    TRzGroup *grupo = NuevoGrupo(*this, barra, QStringLiteral("Favoritos"), true);
    barra->AddGroup(grupo);
    for (int i = 0; i < raiz->Count(); ++i)
        if (TMenuItem *item = raiz->Items(i); EsItemSuperiorDelMenuLateral(item))
            AgregarItemsGrupo(item, barra, &favoritos, QString(), 0, grupo);
}

void TfGENEINIC::AgregarItemsGrupo(TMenuItem *MenuItem, TRzGroupBar *GroupBar,
                                   const QStringList *ListaFavoritos, const QString &Divisor,
                                   int Nivel, TRzGroup *Grupo)
{
    if (!MenuItem || !GroupBar || !Grupo)
        return;
    const bool enFavoritos = ListaFavoritos != nullptr;
    for (int i = 0; i < MenuItem->Count(); ++i) {
        TMenuItem *sub = MenuItem->Items(i);
        if (!sub || !sub->Visible())
            continue;
        if (sub->Caption() == QLatin1String("-")) {
            if (enFavoritos)
                continue;
            if (i == 0 || i == MenuItem->Count() - 1) {
                // A separator at either end of a submenu shows as an item of its own (below).
            } else {
                const TMenuItem *anterior = MenuItem->Items(i - 1);
                const bool grupoSinDivisorPrevio =
                    Grupo->Count() == 0 || Grupo->Items(Grupo->Count() - 1)->Caption() == QLatin1String("-");
                if (!(anterior && !anterior->Visible() && grupoSinDivisorPrevio)) {
                    TRzGroupItem *divisor = Grupo->Add();
                    divisor->SetCaption(Divisor);
                    divisor->SetEnabled(false);
                }
                continue;
            }
        }
        const bool tomado = !enFavoritos
                            || (sub->Count() == 0 && ContieneSinMayusculas(*ListaFavoritos, TituloPrograma(sub)));
        if (tomado) {
            TRzGroupItem *item = Grupo->Add();
            item->SetCaption(enFavoritos ? TituloPrograma(sub) : sub->Caption());
            item->SetEnabled(sub->Enabled());
            item->SetVisible(sub->Visible());
            item->SetHint(sub->Hint());
            QPixmap imagen = sub->Bitmap();
            if (enFavoritos && imagen.isNull())
                imagen = MenuItem->Bitmap();
            item->SetIndentLevel(enFavoritos ? 0 : Nivel);
            item->SetImageIndex(AgregarImagen(GroupBar, imagen));
            item->SetTag(sub);
            if (sub->Count() == 0)
                item->OnClick = [this](QObject *Sender) { ItemGrupoOnClick(Sender); };
            SeguirItemMenu(item, sub, !enFavoritos);
        }
        if (sub->Count() > 0)
            AgregarItemsGrupo(sub, GroupBar, ListaFavoritos, Divisor, Nivel + 1, Grupo);
    }
}

void TfGENEINIC::ItemGrupoOnClick(QObject *Sender)
{
    auto *item = qobject_cast<TRzGroupItem *>(Sender);
    if (!item)
        return;
    // Blue marks the item chosen last; the one chosen before takes its colour back.
    if (TRzGroupBar *barra = item->Group() ? item->Group()->GroupBar() : nullptr)
        for (int g = 0; g < barra->GroupCount(); ++g)
            for (int i = 0; i < barra->Groups(g)->Count(); ++i)
                barra->Groups(g)->Items(i)->SetFontColor(QColor());
    item->SetFontColor(Qt::blue);
    auto *menu = qobject_cast<TMenuItem *>(item->Tag());
    if (!menu)
        return;
    if (!SinAmpersand(menu->Caption()).startsWith(QLatin1String("Ayuda de")))
        MinimizarFormulariosMDI();
    if (menu->Enabled())
        menu->Click();
}

void TfGENEINIC::ConmutarMenuFavoritos(QObject *Sender)
{
    QObject *panel = ComponenteLateral(generuti::FormularioPrincipal(), "PanelGroupBarMenu");
    if (!panel)
        return;
    auto *barraMenu = qobject_cast<TRzGroupBar *>(ComponenteLateral(panel, "GroupBarMenu"));
    auto *barraFavoritos = qobject_cast<TRzGroupBar *>(ComponenteLateral(panel, "GroupBarFavoritos"));
    if (!barraMenu || !barraFavoritos)
        return;
    barraMenu->SetVisible(!barraMenu->Visible());
    barraFavoritos->SetVisible(!barraMenu->Visible());
    MarcarConmutador(Sender ? Sender : ComponenteLateral(panel, "pbConmutarMenu"), barraFavoritos->Visible());
}

void TfGENEINIC::MostrarMenuOFavoritos()
{
    QWidget *principal = generuti::FormularioPrincipal();
    auto *barraMenu = qobject_cast<TRzGroupBar *>(ComponenteLateral(principal, "GroupBarMenu"));
    auto *barraFavoritos = qobject_cast<TRzGroupBar *>(ComponenteLateral(principal, "GroupBarFavoritos"));
    if (!barraMenu || !barraFavoritos || !ComponenteLateral(principal, "ToolBarGroupBarMenu"))
        return;
    barraMenu->SetVisible(false);
    barraFavoritos->SetVisible(false);
    const TRzGroup *primero = barraFavoritos->Groups(0);
    if (primero && primero->Count() > 0)
        barraFavoritos->SetVisible(true);
    else
        barraMenu->SetVisible(true);
    MarcarConmutador(ComponenteLateral(principal, "pbConmutarMenu"), barraFavoritos->Visible());
}

void TfGENEINIC::ExpandirGruposMenuLateral(QObject *)
{
    AbrirGruposBarraEnVista(true);
}

void TfGENEINIC::ColapsarGruposMenuLateral(QObject *)
{
    AbrirGruposBarraEnVista(false);
}

QStringList TfGENEINIC::OpcionesProgramaMenu(QObject *MainMenu)
{
    QStringList opciones;
    TMenuItem *raiz = RaizMenu(MainMenu);
    if (!raiz)
        return opciones;
    for (int i = 0; i < raiz->Count(); ++i)
        if (TMenuItem *item = raiz->Items(i); EsItemSuperiorDelMenuLateral(item))
            AgregarOpcionesPrograma(item, opciones);
    return opciones;
}

void TfGENEINIC::ConfigurarFavoritos(QObject *)
{
    QWidget *principal = generuti::FormularioPrincipal();
    QObject *menu = ComponenteLateral(principal, "MainMenu1");
    if (!menu)
        return;
    QStringList disponibles = OpcionesProgramaMenu(menu);
    const QString valor = ValorFavoritos();
    const QString seccion = SeccionFavoritos();
    const QStringList favoritos = generuti::LeerLineas(ObtenerSeccion(seccion, valor));
    disponibles.erase(std::remove_if(disponibles.begin(), disponibles.end(),
                                     [&](const QString &o) { return ContieneSinMayusculas(favoritos, o); }),
                      disponibles.end());

    QString listaA = disponibles.join(kCRLF);
    QString listaB = favoritos.join(kCRLF);
    IntercambiarListas(QStringLiteral("Titulo=Configuración de Favoritos") + kCRLF
                           + QStringLiteral("TituloListaA=Programas Disponibles") + kCRLF
                           + QStringLiteral("TituloListaB=Favoritos") + kCRLF
                           + QStringLiteral("Comportamiento=Modo1"),
                       listaA, listaB);
    while (listaB.endsWith(u'\r') || listaB.endsWith(u'\n'))
        listaB.chop(1);
    if (const auto &grabar = ServiciosModuloDatos().grabarConfiguracionUsuario)
        grabar(QString::number(CodigoUsuarioActual), QStringLiteral("Favoritos"),
               ReemplazarSeccion(seccion, valor, listaB));

    CrearGrupoFavoritos(menu);
    auto *barraFavoritos = qobject_cast<TRzGroupBar *>(ComponenteLateral(principal, "GroupBarFavoritos"));
    auto *barraMenu = qobject_cast<TRzGroupBar *>(ComponenteLateral(principal, "GroupBarMenu"));
    if (barraFavoritos)
        barraFavoritos->SetVisible(true);
    if (barraMenu)
        barraMenu->SetVisible(false);
    MarcarConmutador(ComponenteLateral(principal, "pbConmutarMenu"), barraFavoritos && barraFavoritos->Visible());
}

void TfGENEINIC::pbBuscarOpcionMenu(QObject *)
{
    QObject *menu = ComponenteLateral(generuti::FormularioPrincipal(), "MainMenu1");
    TMenuItem *raiz = RaizMenu(menu);
    if (!raiz)
        return;
    const QString opcion = BuscarYSeleccionarOpcion(
        QStringLiteral("Titulo=Buscar y Seleccionar una Opción de Menú"),
        OpcionesProgramaMenu(menu).join(kCRLF));
    if (opcion.isEmpty())
        return;
    for (int i = 0; i < raiz->Count(); ++i) {
        if (TMenuItem *hallado = BuscarItemPorTitulo(raiz->Items(i), opcion)) {
            hallado->Click();
            return;
        }
    }
    MensajeInformacionSegunSilencio(QStringLiteral("No se ha encontrado la opción de menú ") + opcion);
}
