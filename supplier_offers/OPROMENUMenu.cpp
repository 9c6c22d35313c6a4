// The main window's menu: its items, the opening of programs after the user's right to them,
// the items that are not available yet, and the items handled by the kernel.
#include "supplier_offers/OPROMENU.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {


} // namespace

// Builds the whole menu bar once, through the small helpers below. The items that open a program
// form, plus two with handlers of their own, are recorded in m_clasesMenu by form class.
// ActualizarDisponibilidadMenu later walks that map, so an item left out of it keeps the enabled
// state it gets here.
void TfOPROMENU::CrearMenu()
{
    MainMenu1 = new TMainMenu(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Counts the unnamed items so that each gets its own object name: the separator under
    // Aplicacion becomes N1 and the two under Ayuda1 become N2 and N3. A separator added earlier
    // in the method shifts the later names.
    int separadores = 0;
    // A null parent puts the item on the bar itself. Every item is owned by the form, however deep
    // it sits in the menu, and ActualizarDisponibilidadMenu relies on that when it searches the
    // form's direct children.
    const auto item = [&](TMenuItem *padre, const char *nombre, const char *titulo) {
        auto *nuevo = new TMenuItem(this);
        nuevo->setObjectName(qstrlen(nombre) ? QString::fromLatin1(nombre)
                                             : QStringLiteral("N") + QString::number(++separadores));
        // Captions carry accented letters and are read as UTF-8, while the object names are plain
        // ASCII, which is why accented letters are dropped from them (Anlisis, Introduccin).
        nuevo->SetCaption(QString::fromUtf8(titulo));
        (padre ? padre : MainMenu1->Items())->Add(nuevo);
        return nuevo;
    };
    const auto separador = [&](TMenuItem *padre) { item(padre, "", "-"); };
    // An item that opens a program: the form class and the form name of its window.
    const auto programa = [&](TMenuItem *padre, const char *nombre, const char *titulo, const char *clase,
                              const char *formulario) {
        TMenuItem *nuevo = item(padre, nombre, titulo);
        // Converted to QString here because the click handler keeps its own copies and runs long
        // after this method has returned.
        const QString c = QString::fromLatin1(clase);
        const QString f = QString::fromLatin1(formulario);
        // The item's pointer is the key, so an entry is only valid while the item lives.
        m_clasesMenu.insert(nuevo, c);
        // The clicked item is passed on as sender, because AbrirProgramaMenu works out from it the
        // title whose access right is checked.
        nuevo->OnClick = [this, c, f](QObject *s) { AbrirProgramaMenu(c, s, f); };
        return nuevo;
    };
    // The method pointer is captured by value, since the handler outlives this call. Items bound
    // this way do not pass through AbrirProgramaMenu and so get no access check from it.
    const auto manejador = [this](TMenuItem *destino, void (TfOPROMENU::*click)(QObject *)) {
        destino->OnClick = [this, click](QObject *s) { (this->*click)(s); };
    };

    // &Aplicación.
    Aplicacion = item(nullptr, "Aplicacion", "&Aplicación");
    // The group index is what VCL-style menu merging uses to place the items of a child's menu,
    // see MezclarMenuHijoActivo. The values must not decrease from left to right: 0 here, 1 for
    // the middle menus and 9 for the help.
    Aplicacion->SetGroupIndex(0);
    CambioEmpresa1 = item(Aplicacion, "CambioEmpresa1", "&Cambio Empresa");
    manejador(CambioEmpresa1, &TfOPROMENU::CambioEmpresa1Click);
    // This item has no entry in m_clasesMenu, so ActualizarDisponibilidadMenu does not switch it
    // on.
    CambioEmpresa1->SetEnabled(false); // enabled by the start-up
    ConfiguracionPersonal = item(Aplicacion, "ConfiguracionPersonal", "Configuración &Personal");
    manejador(ConfiguracionPersonal, &TfOPROMENU::ConfiguracionPersonalClick);
    // The click goes to a handler of its own, but with this entry the item is still disabled while
    // its form class is not registered.
    m_clasesMenu.insert(ConfiguracionPersonal, QStringLiteral("TfGENECUSR"));
    ConsultasSQL1 = programa(Aplicacion, "ConsultasSQL1", "Consultas S&QL", "TfGENECSQL", "fGENECSQL");
    // The item is in m_clasesMenu through programa, so ActualizarDisponibilidadMenu has to make an
    // exception for it until m_arrancado is set.
    ConsultasSQL1->SetEnabled(false); // enabled by the start-up
    separador(Aplicacion);
    Salir1 = item(Aplicacion, "Salir1", "&Salir");
    manejador(Salir1, &TfOPROMENU::SalirAplicacion);

    // &Tablas.
    TMenuItem *tablas = item(nullptr, "Tablas1", "&Tablas");
    tablas->SetGroupIndex(1);
    // A parent that only opens a submenu is made with item and not with programa: it has no class,
    // so its availability is not tied to a form.
    TMenuItem *parametros = item(tablas, "Parametros1", "&Parámetros");
    programa(parametros, "Globales1", "&Globales", "TfGENEPARA", "fGENEPARA");
    programa(parametros, "deOfertasdeProveedor1", "de &Ofertas de Proveedor", "TfOPROPARA", "fOPROPARA");
    programa(parametros, "Aplicacion1", "de &Cartera de Compras", "TfCCOMPARA", "fCCOMPARA");
    programa(tablas, "MaestrodeTextos1", "Maestro de Textos", "TfGENEMTEX", "fGENEMTEX");
    programa(tablas, "MaestrodeProveedores1", "Maestro de &Proveedores", "TfCCOMPROV", "fCCOMPROV");
    programa(tablas, "MaestrodeArtculos1", "Maestro de &Artículos", "TfALMAARTI", "fALMAARTI");
    programa(tablas, "MaestrodeFormasdePago1", "Maestro de &Formas de Pago", "TfFACTPAGO", "fFACTPAGO");
    programa(tablas, "MaestrodeDireccionesdeRecepcin1", "Maestro de Direcciones de &Recepción", "TfCCOMDIRE", "fCCOMDIRE");
    programa(tablas, "MaestrodeMonedas1", "Maestro de &Monedas", "TfFACTMONE", "fFACTMONE");
    programa(tablas, "MaestrodeTransportistas1", "Maestro de &Transportistas", "TfFACTTRAN", "fFACTTRAN");
    programa(tablas, "MaestrodeOperarios1", "Maestro de &Operarios", "TfPRESOPER", "fPRESOPER");
    programa(tablas, "MaestrodeEntidadesBancariasySucursales1", "Maestro de Entidades &Bancarias y Sucursales",
             "TfEFECENTI", "fEFECENTI");
    programa(tablas, "MaestrodeGruposdeAnlisis1", "Maestro de &Grupos de Análisis", "TfGENEGANA", "fGENEGANA");
    programa(tablas, "MaestrodeEspecificacionesProveedorArtculo1", "Maestro de Especi&ficaciones Proveedor-Artículo",
             "TfCCOMEPRA", "fCCOMEPRA");
    programa(tablas, "EspecificacionesArtculoProveedor1", "&Especificaciones Proveedor-Artículo", "TfCCOMCEPA",
             "fCCOMCEPA");

    // &Procesos.
    TMenuItem *procesos = item(nullptr, "Procesos1", "&Procesos");
    procesos->SetGroupIndex(1);
    programa(procesos, "IntroduccindeSolicitudesdeOfertasaProveedores1", "&Introducción de Solicitudes de Oferta",
             "TfOPROSOLI", "fOPROSOLI");
    programa(procesos, "ListadodeDocumentodeSolicitud1", "Listado de &Documento de Solicitud", "TfOPROLDSO", "fOPROLDSO");
    programa(procesos, "ConsultadeSolicitudesdeOferta1", "Consulta de &Solicitudes de Oferta", "TfOPROCSOL", "fOPROCSOL");
    programa(procesos, "IntroduccindeOfertasdeProveedor1", "Introducción de &Ofertas de Proveedor", "TfOPROOFER",
             "fOPROOFER");
    programa(procesos, "ListadodeDocumentodeOferta1", "Listado de &Documento de Oferta", "TfOPROLDOF", "fOPROLDOF");
    programa(procesos, "ConsultadeOfertasdeProveedor1", "&Consulta de Ofertas de Proveedor", "TfOPROCOFE", "fOPROCOFE");
    programa(procesos, "ConsultadeDetalledeOfertasdeProveedor1", "Consulta de &Detalle de Ofertas de Proveedor",
             "TfOPRODOFE", "fOPRODOFE");
    programa(procesos, "AnlisisComparativodeOfertas1", "&Análisis Comparativo de Ofertas", "TfOPROCCOM", "fOPROCCOM");

    // &Informes.
    TMenuItem *informes = item(nullptr, "Informes1", "&Informes");
    informes->SetGroupIndex(1);
    programa(informes, "ListadodeSolicitudesdeOfertaaProveedor1", "Listado de &Solicitudes de Oferta a Proveedor",
             "TfOPROLSOL", "fOPROLSOL");
    programa(informes, "ListadodeOfertasdeProveedor1", "Listado de &Ofertas de Proveedor", "TfOPROLOFE", "fOPROLOFE");
    programa(informes, "ListadoAnlisisComparativodeOfertas1", "Listado de &Análisis Comparativo de Ofertas",
             "TfOPROLANA", "fOPROLANA");

    // &Utilidades.
    TMenuItem *utilidades = item(nullptr, "Utilidades1", "&Utilidades");
    utilidades->SetGroupIndex(1);
    TMenuItem *irregularidades = item(utilidades, "BsquedadeIrregularidades1", "Búsqueda de Irregularidades");
    programa(irregularidades, "Globales2", "Globales", "TfGENEBIRR", "fGENEBIRR");
    programa(irregularidades, "deCompras1", "de Compras", "TfCCOMBIRR", "fCCOMBIRR");

    // A&dicional.
    TMenuItem *adicional = item(nullptr, "Adicional1", "A&dicional");
    adicional->SetGroupIndex(1);
    programa(adicional, "IntroduccindePedidosaProveedor1", "Introducción de &Pedidos a Proveedor", "TfCCOMPEDI",
             "fCCOMPEDI");

    // &Ventana: the list of the open module windows follows its own item.
    Ventana1 = item(nullptr, "Ventana1", "&Ventana");
    Ventana1->SetGroupIndex(1);
    OrganizarIconos1 = item(Ventana1, "OrganizarIconos1", "&Organizar Iconos");
    manejador(OrganizarIconos1, &TfOPROMENU::OrganizarIconos1Click);

    // &Ayuda.
    Ayuda1 = item(nullptr, "Ayuda1", "&Ayuda");
    Ayuda1->SetGroupIndex(9);
    IndicedeAyuda = item(Ayuda1, "IndicedeAyuda", "&Indice de Ayuda");
    manejador(IndicedeAyuda, &TfOPROMENU::IndicedeAyudaClick);
    AyudadeMenu = item(Ayuda1, "AyudadeMenu", "&Ayuda de Menu");
    // The shortcut can fire without the help menu having been opened, that is, without the
    // aboutToShow handler below having run first.
    AyudadeMenu->SetShortCut(QKeySequence(Qt::Key_F1));
    manejador(AyudadeMenu, &TfOPROMENU::AyudadeMenuClick);
    Ayudade = item(Ayuda1, "Ayudade", "&Ayuda de ...");
    manejador(Ayudade, &TfOPROMENU::AyudadeClick);
    separador(Ayuda1);
    AccesoSoporteRemoto = item(Ayuda1, "AccesoSoporteRemoto", "Acceso a Soporte Remoto");
    manejador(AccesoSoporteRemoto, &TfOPROMENU::AccesoSoporteRemotoClick);
    EnvioEMailASoporte = item(Ayuda1, "EnvioEMailASoporte", "Envío de e-Mail a Soporte");
    manejador(EnvioEMailASoporte, &TfOPROMENU::EnvioEMailASoporteClick);
    separador(Ayuda1);
    LoNuevoDeMenu = item(Ayuda1, "LoNuevoDeMenu", "Lo Nuevo de ...");
    manejador(LoNuevoDeMenu, &TfOPROMENU::LoNuevodeMenuClick);
    AcercadeMenu = item(Ayuda1, "AcercadeMenu", "A&cerca de ...");
    manejador(AcercadeMenu, &TfOPROMENU::AcercadeMenuClick);
    // As with ConfiguracionPersonal, the entry serves the availability check only; the click still
    // runs AcercadeMenuClick.
    m_clasesMenu.insert(AcercadeMenu, QStringLiteral("TfGENEACER"));

    // Opening a menu: the help items adapt to the open windows, the window list is rebuilt.
    connect(Ayuda1->SubMenu(), &QMenu::aboutToShow, this, [this] { Ayuda1Click(Ayuda1); });
    // The handler is looked up at each opening, not now. An OnClick assigned to Ventana1 later
    // therefore takes precedence over the kernel's window list.
    connect(Ventana1->SubMenu(), &QMenu::aboutToShow, this, [this] {
        if (Ventana1->OnClick)
            Ventana1->OnClick(Ventana1);
        else if (fGENEINIC)
            fGENEINIC->OnClickWindowMenu(Ventana1);
    });
}

// Gives an empty string for an item without an entry, such as Salir1 or a separator.
QString TfOPROMENU::ClaseItemMenu(const TMenuItem *Item) const
{
    return m_clasesMenu.value(Item);
}

// Matches the items in m_clasesMenu with the form classes registered at this moment. It can be run
// again at any time, as each pass sets or clears the hint, and it has to run again once
// m_arrancado changes for ConsultasSQL1 to be enabled.
void TfOPROMENU::ActualizarDisponibilidadMenu()
{
    for (auto it = m_clasesMenu.cbegin(); it != m_clasesMenu.cend(); ++it) {
        // The map holds its keys as pointers to const, while the items themselves are created as
        // non-const in CrearMenu, so the cast is valid.
        auto *item = const_cast<TMenuItem *>(it.key());
        const bool disponible = ClaseFormularioRegistrada(it.value());
        // The hint depends on the registration alone. Before the end of the start-up a registered
        // ConsultasSQL1 has an empty hint and yet stays disabled, because neither branch below
        // touches it.
        item->SetHint(disponible ? QString() : TextoFuncionNoDisponible());
        // The open menu takes its tips from the QAction, not from the item's hint, and QMenu hides
        // them unless setToolTipsVisible is on. Hence both texts and the loop at the end.
        item->Action()->setToolTip(disponible ? QString() : TextoFuncionNoDisponible());
        // "Consultas SQL" waits for the end of the start-up.
        if (!disponible)
            item->SetEnabled(false);
        else if (item != ConsultasSQL1 || m_arrancado)
            item->SetEnabled(true);
    }
    // The hints of the items show over the open menus.
    for (QObject *c : children())
        if (auto *item = qobject_cast<TMenuItem *>(c); item && item->SubMenu())
            item->SubMenu()->setToolTipsVisible(true);
}

// Common path of the items made with programa: title from the clicked item, access check for the
// current user, then the call that opens the form. Sender must be the menu item, since moving or
// renaming it can change the title that is checked.
void TfOPROMENU::AbrirProgramaMenu(const QString &Clase, QObject *Sender, const QString &NombreForm)
{
    // Without the data module no right can be checked, so the click does nothing.
    if (!ModuloDatos) return;
    // 1.
    const QString titulo = ModuloDatos->ExtraerCaptiondeArbol(Sender);
    // 2, 3. A refusal has given its own message.
    if (ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, titulo))
        ModuloDatos->LlamarPrograma(Clase, NombreForm);
}

// Merge is called in every case, with null when no child window is active or when the active one
// does not hold a TForm. MainMenu1 is thus told of the loss of a child as well as of a new one.
void TfOPROMENU::MezclarMenuHijoActivo()
{
    QMdiSubWindow *activa = AreaMDI->activeSubWindow();
    auto *hijo = activa ? qobject_cast<TForm *>(activa->widget()) : nullptr;
    MainMenu1->Merge(hijo ? hijo->Menu() : nullptr);
}

void TfOPROMENU::SetOpcionesMenu()
{
    // The lateral menu shows the help items as the menu bar captions them when it opens.
    Ayuda1Click(Ayuda1);
    if (fGENEINIC) fGENEINIC->RebuildMainMenu(MainMenu1);
}

void TfOPROMENU::ConfiguracionPersonalClick(QObject *)
{
    if (fGENEINIC) fGENEINIC->ConfiguracionPersonalManager();
}

void TfOPROMENU::SalirAplicacion(QObject *)
{
    // close() goes through the window's close event, so leaving by the menu meets the same checks
    // as the window's own close button.
    close();
}

void TfOPROMENU::OrganizarIconos1Click(QObject *)
{
    // The minimised module windows in a row along the bottom of the area.
    int izquierda = 0;
    // Subwindows are positioned in the coordinates of the viewport, so its height is used and not
    // that of the area.
    const int alto = AreaMDI->viewport()->height();
    // Creation order keeps each icon's place in the row stable; stacking order would reshuffle
    // them with every activation.
    for (QMdiSubWindow *sub : AreaMDI->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) continue;
        // With a viewport 600 high and icons of 160 by 30, the first goes to (0, 570) and the
        // second to (160, 570). The row does not wrap at the right edge.
        sub->move(izquierda, alto - sub->height());
        izquierda += sub->width();
    }
}

void TfOPROMENU::AccesoSoporteRemotoClick(QObject *Sender)
{
    if (fGENEINIC) fGENEINIC->AccesoSoporteRemotoClick(Sender);
}

void TfOPROMENU::EnvioEMailASoporteClick(QObject *Sender)
{
    if (fGENEINIC) fGENEINIC->EnviarEMailASoporte(Sender);
}

void TfOPROMENU::LoNuevodeMenuClick(QObject *)
{
    // The title travels as a name=value pair in a single string, so the prefix is part of what the
    // kernel receives.
    if (fGENEINIC) fGENEINIC->VerLoNuevoDe(QStringLiteral("Titulo=") + TituloForm);
}
