// The standard configuration every form receives from the kernel when it is created: scaling,
// resizable fixed forms, the kernel's menu items and context button, real table names, masks,
// access type, the standard handlers, translated lists, the interface mode's placement, then
// visibility, translation and the look. With it, the handlers it installs.
#include "genew/nucleo/Geneinic.h"

#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicServiciosModulo.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "platform/ui/AjustePantalla.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormTabsBar.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>

// Object names of the forms already placed beside the lateral menu. ColocarSegunModalidadInterfaz
// takes a form's name out when it is configured, and FormActivateLateral adds it at the first
// activation, so each configuration leads to one placement and not to a shift at every activation.
QStringList ListaPosicionesLateral;

namespace {

// A substring test: the capabilities are one text, and "Coat" may stand anywhere in it.
bool ConCoatFormularios()
{
    return CapacidadesAplicacion.contains(QLatin1String("Coat"));
}

// Compared whole and with letter case; every other look counts as styled for the steps that ask.
bool AspectoWindowsOBasic()
{
    return AspectoAplicacion == QLatin1String("Windows")
           || AspectoAplicacion == QLatin1String("Basic");
}

// Runs a step that rests on a service this build may not offer yet; without the service the
// step is left out and the configuration goes on. Any other failure reaches the caller.
template <class F>
void SiDisponible(F &&paso)
{
    try {
        paso();
    } catch (const ENoDisponible &) {
    }
}

// Null both when the owner has no component of that name and when it has one of another class, so
// callers need a single test.
template <class T>
T *Componente(QObject *propietario, const char *nombre)
{
    return qobject_cast<T *>(BuscarComponentePropio(propietario, QString::fromLatin1(nombre)));
}

template <class T>
QList<T *> ComponentesDeClase(QObject *propietario)
{
    // The result is a list of its own, so a step can add components to the form while it walks
    // through it.
    QList<T *> lista;
    const QObjectList componentes = ComponentesPropios(propietario);
    for (QObject *c : componentes)
        if (auto *t = qobject_cast<T *>(c))
            lista << t;
    return lista;
}

// The menu a top item belongs to when it hangs directly from a menu's root item.
TMenu *MenuDeItemSuperior(const TMenuItem *item)
{
    // Only an item one level below the root qualifies. An item inside a submenu has a parent that
    // has a parent itself, and gives null.
    const TMenuItem *padre = item ? item->Parent() : nullptr;
    if (!padre || padre->Parent())
        return nullptr;
    TMenu *menu = padre->GetParentMenu();
    return menu && menu->Items() == padre ? menu : nullptr;
}

// The platform's MDI-child list of the main window: the top-most child first.
QList<TForm *> HijosMDI()
{
    QList<TForm *> lista;
    QMdiArea *area = TForm::MDIArea();
    if (!area)
        return lista;
    // Qt returns the stacking order with the top-most subwindow last, hence the walk from the end.
    const QList<QMdiSubWindow *> ventanas = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = ventanas.crbegin(); it != ventanas.crend(); ++it)
        if (auto *f = qobject_cast<TForm *>((*it)->widget()))
            lista << f;
    return lista;
}

// The form being configured as its steps see it, worked out once at the start.
struct TFormaEnConfiguracion
{
    // Plain pointers that own nothing. Steps rely on the null ones to leave themselves out: for a
    // widget that is not a form, forma, ficha and panelControl are null.
    QObject *Sender;
    QWidget *forma;         // Sender when it is a form
    TForm *tforma;          // Sender when it is a platform form
    QWidget *principal;     // the program's main window
    TMenuItem *ficha;       // the form's "Ficha1" menu item, if it is a form
    QWidget *panelControl;  // the form's "PanelControl", if it is a form
};

// A text in the interface language, unchanged while the data module gives no translation.
QString TraducirTexto(TfGENEINIC &n, const QString &texto)
{
    return ServiciosModuloDatos().getMsgIdioma ? ServiciosModuloDatos().getMsgIdioma(texto, QString(), QString()) : texto;
}

// 1. Scales a form not yet scaled (Tag 0) to the application's magnification.
void AplicarEscaladoFormulario(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    // An object without a "Tag" property is scaled too, because an invalid variant converts to 0.
    if (f.Sender->property("Tag").toInt() == 0)
        n.EscalaFormulario(f.Sender, PPIAplicacion, true);
}

// 2. Fixed forms become resizable at their exact size.
void HacerDimensionableFormularioFijo(const TFormaEnConfiguracion &f)
{
    TForm *tforma = f.tforma;
    if (!tforma || tforma->BorderStyle() != TFormBorderStyle::bsSingle)
        return;
    // Outside Windows XP the form grows by 6 in width and, when it has no main menu, by 6 in
    // height: 400 x 300 without a menu becomes 406 x 306.
    if (PlataformaWindows != QLatin1String("Windows XP")) {
        if (AnularModalidadCoat != QLatin1String("SI") && !AspectoWindowsOBasic())
            if (auto *navegador = Componente<QWidget>(f.Sender, "PanelNavegador"))
                navegador->move(navegador->x() - 2, navegador->y());
        if (!tforma->Menu())
            tforma->SetHeight(tforma->Height() + 6);
        tforma->SetWidth(tforma->Width() + 6);
    }
    // Fixed at its size, which is never below what its contents need.
    const QSize necesario = NecesarioVentana(tforma);
    if (tforma->Width() < necesario.width() || tforma->Height() < necesario.height())
        tforma->SetBounds(tforma->Left(), tforma->Top(), qMax(tforma->Width(), necesario.width()),
                          qMax(tforma->Height(), necesario.height()));
    // The constraints are read from the form after the border and the automatic size are set, so
    // they hold the size in force at that point. Equal minimum and maximum keep the user from
    // resizing it although the border is now sizeable.
    tforma->SetBorderStyle(TFormBorderStyle::bsSizeable);
    tforma->SetAutoSize(true);
    TSizeConstraints fijo;
    fijo.MaxHeight = fijo.MinHeight = tforma->Height();
    fijo.MaxWidth = fijo.MinWidth = tforma->Width();
    tforma->SetConstraints(fijo);
    const QObjectList componentes = ComponentesPropios(f.Sender);
    for (QObject *c : componentes) {
        if (!c->isWidgetType() || c->metaObject()->indexOfProperty("Anchors") < 0)
            continue;
        // Read and written as a property because the controls share no common class here. Left,
        // top and right become left and top, so a change of the form's width no longer stretches
        // the control.
        const TAnchors a = TAnchors::fromInt(c->property("Anchors").toInt());
        c->setProperty("Anchors", (a & ~TAnchors(TAnchorKind::akRight)).toInt());
    }
}

// 3. The AI item of the main window's menu, after the SQL queries item.
void AgregarItemConsultaIA(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    // Step 3 concerns the main window alone.
    if (!f.forma || f.forma != f.principal)
        return;
    auto *consultas = Componente<TMenuItem>(f.Sender, "ConsultasSQL1");
    auto *menu = Componente<TMainMenu>(f.Sender, "MainMenu1");
    // The search for "ConsultarIA" keeps a second configuration from adding the item twice; it
    // works because the new item belongs to the form and bears that name.
    if (consultas && menu && !BuscarComponentePropio(f.Sender, QStringLiteral("ConsultarIA"))) {
        auto *ia = new TMenuItem(f.Sender);
        ia->setObjectName(QStringLiteral("ConsultarIA"));
        ia->SetCaption(QStringLiteral("Consultar a la IA"));
        ia->SetEnabled(true);
        // The handler keeps the kernel's address, as the other handlers installed in this file do,
        // so the kernel must outlive the forms it configures.
        ia->OnClick = [nucleo = &n](QObject *s) { nucleo->ConsultarIAClick(s); };
        // With the queries item at index 3 the new one goes to 4. When that item has no parent,
        // the new one is added at the end of the menu.
        if (TMenuItem *padre = consultas->Parent())
            padre->Insert(consultas->MenuIndex() + 1, ia);
        else
            menu->Items()->Add(ia);
    }
}

// 4. The context button over PanelControl with the popup copy of Ficha1.
void AgregarBotonContextual(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    TMenuItem *ficha = f.ficha;
    QWidget *panelControl = f.panelControl;
    if (!ficha || !panelControl)
        return;
    // The popup is also looked for under the form's owner, so one found there stops this step as
    // well.
    QObject *duenoForma = f.tforma ? f.tforma->Owner() : f.Sender->parent();
    // A form configured again keeps the button and popup it already has.
    const bool yaConfigurado =
        BuscarComponentePropio(f.Sender, QStringLiteral("PopupMainMenu1"))
        || (duenoForma && BuscarComponente(duenoForma, QStringLiteral("PopupMainMenu1"), false));
    if (yaConfigurado)
        return;
    auto *popup = new TPopupMenu(f.Sender);
    // The name is a contract: pbContextMenuPanelControlClick finds the popup by it, and the check
    // above uses it to recognise a configured form.
    popup->setObjectName(QStringLiteral("PopupMainMenu1"));
    if (f.Sender->objectName() != QLatin1String("fGENEUSER")) {
        // Both items go in at index 0, the separator first, so the menu ends up as "Campos de
        // Usuario", separator, former items. They are added before the copy loop so that the popup
        // receives them too.
        auto *separador = new TMenuItem(ficha);
        separador->SetCaption(QStringLiteral("-"));
        ficha->Insert(0, separador);
        auto *campos = new TMenuItem(ficha);
        campos->SetCaption(TraducirTexto(n, QStringLiteral("Campos de Usuario")));
        campos->SetShortCut(QKeySequence(QStringLiteral("Ctrl++")));
        campos->OnClick = [nucleo = &n](QObject *s) { nucleo->CamposUsuarioClick(s); };
        ficha->Insert(0, campos);
    }
    // Copy k stands at the same index as original k, and pbContextMenuPanelControlClick depends on
    // that to pair them. Only this level is copied: title, shortcut and handler as they are now.
    // Visibility and enabling are brought over at each click, not here.
    for (int k = 0; k < ficha->Count(); ++k) {
        TMenuItem *original = ficha->Items(k);
        auto *copia = new TMenuItem(popup);
        copia->SetShortCut(original->ShortCut());
        copia->SetCaption(TraducirTexto(n, original->Caption()));
        copia->OnClick = original->OnClick;
        popup->Items()->Insert(k, copia);
    }
    QWidget *padre = panelControl->parentWidget() ? panelControl->parentWidget() : f.forma;
    auto *panel = new TPanel(padre);
    panel->setObjectName(QStringLiteral("PanelPopupMainMenu1"));
    // Centred on the parent: with 800 of inner width, the 17-wide panel starts at 392.
    panel->SetBounds(padre->contentsRect().width() / 2 - 8, 1, 17, 9);
    panel->SetTabOrder(0);
    panel->SetBevelInner(TBevelCut::bvNone);
    panel->SetBevelOuter(TBevelCut::bvNone);
    panel->SetBorderStyle(TBorderStyle::bsNone);
    panel->SetCaption(QString());
    panel->SetParentBackground(true);
    panel->SetAnchors(TAnchors(TAnchorKind::akTop));
    panel->raise();
    auto *boton = new TSpeedButton(panel);
    boton->setObjectName(QStringLiteral("pbContextMenuPanelControl"));
    boton->SetFlat(true);
    boton->SetTransparent(true);
    boton->SetBounds(0, -1, panel->width(), panel->height());
    boton->SetGlyph(n.BMPContextMenuPanelControl);
    boton->SetLayout(TButtonLayout::blGlyphTop);
    boton->SetNumGlyphs(1);
    boton->SetCaption(QString());
    boton->SetHint(QStringLiteral("Pulse para ver las opciones disponibles"));
    boton->SetPopupMenu(popup);
    boton->OnClick = [nucleo = &n](QObject *s) { nucleo->pbContextMenuPanelControlClick(s); };
    // Qt leaves a child hidden when it is created under a parent already visible, so it must be
    // shown here. Under a hidden parent it appears together with it.
    if (panel->parentWidget()->isVisible())
        panel->show();
}

// 5. "Contains" filter item above the filter item of a popup menu.
void AgregarFiltroPorContenido(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    if (!f.forma || BuscarComponentePropio(f.Sender, QStringLiteral("FiltrarRegistrosporContieneA")))
        return;
    // The filter item goes by either of two names, and the second is tried only when the first is
    // not found.
    auto *filtro = Componente<TMenuItem>(f.Sender, "FiltrarRegistros1");
    if (!filtro)
        filtro = Componente<TMenuItem>(f.Sender, "FiltrarRegistrosporValorIgualA");
    // A missing filter item gives no menu, so its title is read only when it exists. An item
    // inside a submenu, or in a main menu, is left out as well.
    if (auto *popup = qobject_cast<TPopupMenu *>(MenuDeItemSuperior(filtro))) {
        const int indice = n.IndiceItemMenuPorTitulo(popup, filtro->Caption());
        if (indice >= 0) {
            auto *contiene = new TMenuItem(f.Sender);
            contiene->setObjectName(QStringLiteral("FiltrarRegistrosporContieneA"));
            contiene->SetCaption(
                TraducirTexto(n, QStringLiteral("Filtrar Registros por Valor Contiene a...")));
            contiene->SetShortCut(QKeySequence(QStringLiteral("Ctrl+N")));
            contiene->OnClick = [nucleo = &n](QObject *s) { nucleo->FiltrarRegistrosporContieneAClick(s); };
            // Inserting at the filter item's own index pushes that item down: if it was at 4, the
            // new one takes 4 and the old one 5.
            popup->Items()->Insert(indice, contiene);
        }
    }
}

// 6. The navigator panel loses its outer bevel under the context button.
void QuitarBiselNavegador(const TFormaEnConfiguracion &f)
{
    if (f.ficha && f.panelControl)
        if (auto *navegador = Componente<TPanel>(f.Sender, "PanelNavegador"))
            navegador->SetBevelOuter(TBevelCut::bvNone);
}

// 7. The form's tables get their real table names.
void AsignarNombresRealesTablas(const TFormaEnConfiguracion &f)
{
    const CursorEspera espera;
    // Tables with no name set are skipped, as there is nothing to convert.
    for (TKRMTable *tabla : ComponentesDeClase<TKRMTable>(f.Sender))
        if (!tabla->TableName().isEmpty())
            tabla->SetTableName(TModuloDatos::NombreTablaReal(tabla->TableName()));
}

// 8. Display masks of the form's components.
void AsignarMascarasVisualizacion(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    const CursorEspera espera;
    // This step can be left out when its service is not available, without stopping the
    // configuration.
    SiDisponible([&] { n.ReasignaPlantillaComponentes(f.Sender); });
}

// 9. Hints in administrator mode.
void AsignarHintsAdministrador(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    if (ModoAdministradorActivado == QLatin1String("SI"))
        SiDisponible([&] { n.ReasignaHint(f.Sender); });
}

// 10. The user's access type to the form (by its designed caption): read only, or closed.
void AplicarTipoAccesoUsuario(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    // Without an active data module, a form or the access service, no restriction is applied in
    // this step.
    if (!ModuloDatosActivo || !f.forma || !ServiciosModuloDatos().tipoAccesoPrograma)
        return;
    // The title is read before ConfigurarFormFinal translates the form, because the access type is
    // looked up by the designed text. Moving this step after the translation would look up another
    // title.
    const QString caption = f.tforma ? f.tforma->Caption() : f.forma->windowTitle();
    const QString tipo = ServiciosModuloDatos().tipoAccesoPrograma(QString::number(CodigoUsuarioActual), caption,
                                              QStringLiteral("Silenciosa"));
    if (tipo == QLatin1String("Solo Lectura")) {
        SiDisponible([&] { n.ReasignaSoloLectura(f.Sender); });
    } else if (tipo == QLatin1String("Ninguno")) {
        // Closing does not end the configuration: the remaining steps still run on the form. Any
        // answer other than these two leaves the form as it is.
        if (f.tforma)
            f.tforma->Close();
        else
            f.forma->close();
    }
}

// 11. Standard data-set handlers where the table has none.
void AsignarManejadoresTablas(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    for (TKRMTable *tabla : ComponentesDeClase<TKRMTable>(f.Sender)) {
        if (tabla->TableName().isEmpty())
            continue;
        // Each slot is filled only while empty, so a handler the form set before its configuration
        // stays, and must itself call the standard one if it wants that work done.
        if (!tabla->BeforePost)
            tabla->BeforePost = [nucleo = &n](TDataSet *ds) { nucleo->DataSetBeforePostStandard(ds); };
        if (!tabla->AfterPost)
            tabla->AfterPost = [nucleo = &n](TDataSet *ds) { nucleo->DataSetAfterPostStandard(ds); };
        if (!tabla->BeforeDelete)
            tabla->BeforeDelete = [nucleo = &n](TDataSet *ds) { nucleo->DataSetBeforeDeleteStandard(ds); };
    }
}

// 12, 13. Standard closing, mouse and key handlers where the form has none.
void AsignarManejadoresFormulario(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    TForm *tforma = f.tforma;
    if (!tforma)
        return;
    // As with the tables, the form's own handlers win. OnResize is not among these because step 20
    // replaces it in every case.
    if (!tforma->OnCloseQuery)
        tforma->OnCloseQuery = [nucleo = &n](QObject *s, bool &puede) {
            nucleo->FormCloseQueryStandard(s, puede);
        };
    if (!tforma->OnMouseMove)
        tforma->OnMouseMove = [nucleo = &n](QObject *s, Qt::KeyboardModifiers m, int x, int y) {
            nucleo->OnMouseMoveStandard(s, m, x, y);
        };
    if (!tforma->OnKeyUp)
        tforma->OnKeyUp = [nucleo = &n](QObject *s, int &k, Qt::KeyboardModifiers m) {
            nucleo->OnKeyUpStandard(s, k, m);
        };
}

// 14. Fields aligned left, but the exchange rate.
void AlinearCamposIzquierda(const TFormaEnConfiguracion &f)
{
    for (TField *campo : ComponentesDeClase<TField>(f.Sender))
        if (campo->FieldName() != QLatin1String("Cambio"))
            campo->SetAlignment(TAlignment::taLeftJustify);
}

// 15. Fields hidden from the user.
void OcultarCamposNoVisibles(const TFormaEnConfiguracion &f)
{
    SiDisponible([&] { OcultarCamposNoVisiblesUsuario(f.Sender); });
}

// 16. The user's decimal-point setting.
void LeerPuntoPorComaDecimal()
{
    // Without an active module or the service the setting keeps its present value. Otherwise only
    // the exact text "SI" turns it on; a user with no stored value gets "NO".
    if (ModuloDatosActivo)
        if (const auto &leer = ServiciosModuloDatos().leerConfiguracionUsuario)
            DesactivarPuntoPorComaDecimal =
                leer(QString::number(CodigoUsuarioActual),
                     QStringLiteral("DesactivarPuntoPorComaDecimal"), QStringLiteral("NO"))
                == QLatin1String("SI");
}

// 17. Preview check box of listing forms.
void MarcarVisualizacionPrevia(const TFormaEnConfiguracion &f)
{
    if (QObject *previa = BuscarComponentePropio(f.Sender, QStringLiteral("VisualizacionPrevia")))
        if (previa->metaObject()->indexOfProperty("Checked") >= 0)
            previa->setProperty("Checked", VisualizacionPreviaActivada == QLatin1String("SI"));
}

// 18. Electronic documents follow the main table's record.
void EnlazarDocumentacionElectronica(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    if (f.forma && BuscarComponentePropio(f.Sender, QStringLiteral("DocumentacionElectronica1")))
        if (auto *tabla = Componente<TDataSet>(f.Sender, "Table1")) {
            // Asks for a method of this name in the form, not whether the slot is filled, so a
            // handler assigned in some other way is replaced.
            if (!ExisteMetodo(f.Sender, QStringLiteral("Table1AfterScroll")))
                tabla->AfterScroll = [nucleo = &n](TDataSet *ds) { nucleo->TablaAfterScroll(ds); };
            // Step 11 covers only TKRMTable tables with a name; here "Table1" gets the standard
            // deletion handler also when it is another kind of data set.
            if (!ExisteMetodo(f.Sender, QStringLiteral("Table1BeforeDelete")))
                tabla->BeforeDelete = [nucleo = &n](TDataSet *ds) {
                    nucleo->DataSetBeforeDeleteStandard(ds);
                };
        }
}

// 19. Lists drawn translated.
void DibujarListasTraducidas(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    const auto dibujoEstandar = [nucleo = &n](QObject *c, int i, const QRect &r, TOwnerDrawState e) {
        nucleo->OnDrawItemStandard(c, i, r, e);
    };
    // With no interface language set there is nothing to draw translated, and the lists keep their
    // normal drawing.
    if (IdiomaInterfaz.isEmpty())
        return;
    for (TComboBox *combo : ComponentesDeClase<TComboBox>(f.Sender)) {
        // Combos of style csDropDown are left alone, and so are those that already draw their own
        // items.
        if (combo->Style() == TComboBoxStyle::csDropDown || combo->OnDrawItem)
            continue;
        combo->SetStyle(TComboBoxStyle::csOwnerDrawFixed);
        // A first value: step 28 sets the height again, scaled, for the combos that have an
        // "ItemHeight" property. It must therefore stay after this step.
        combo->SetItemHeight(15);
        combo->OnDrawItem = dibujoEstandar;
    }
    for (TListBox *lista : ComponentesDeClase<TListBox>(f.Sender))
        if (!lista->OnDrawItem)
            lista->OnDrawItem = dibujoEstandar;
}

// 20. The standard resize handler, always.
void AsignarManejadorRedimension(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    // Unlike the other form handlers, this one overwrites what the form had.
    if (f.tforma)
        f.tforma->OnResize = [nucleo = &n](QObject *s) { nucleo->OnFormResize(s); };
}

// 21. Edit boxes' double click.
void AsignarDobleClickEdiciones(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    for (TEdit *edit : ComponentesDeClase<TEdit>(f.Sender))
        if (!edit->OnDblClick)
            edit->OnDblClick = [nucleo = &n](QObject *s) { nucleo->OnDblClick(s); };
}

// 22. Float fields' display text.
void AsignarTextoCamposFlotantes(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    for (TField *campo : ComponentesDeClase<TField>(f.Sender))
        if (campo->DataType() == TFieldType::ftFloat && !campo->OnGetText)
            campo->OnGetText = [nucleo = &n](TField *c, QString &t, bool d) {
                nucleo->OnGetTextFloat(c, t, d);
            };
}

// 23. Grids over client data sets report clicks on titles.
void ActivarClickTitulosRejillas(const TFormaEnConfiguracion &f)
{
    for (TDBGrid *rejilla : ComponentesDeClase<TDBGrid>(f.Sender)) {
        // Tested by class name, so classes derived from TKRMDBGrid count too. A grid with no data
        // source is skipped before its data set is asked for.
        if (!rejilla->inherits("TKRMDBGrid") || !rejilla->DataSource())
            continue;
        // The option is added to those the grid has; the others are not touched.
        if (qobject_cast<TClientDataSet *>(rejilla->DataSource()->DataSet()))
            rejilla->SetOptions(rejilla->Options() | TDBGridOption::dgTitleClick);
    }
}

// 24. Client data sets filter without regard to letter case.
void FiltrarSinDistinguirMayusculas(const TFormaEnConfiguracion &f)
{
    for (TClientDataSet *cds : ComponentesDeClase<TClientDataSet>(f.Sender))
        cds->SetFilterOptions(cds->FilterOptions() | TFilterOption::foCaseInsensitive);
}

// 25. Menus and labels under magnification.
void AjustarMenusYEtiquetasMagnificacion(const TFormaEnConfiguracion &f, const QString &Opciones)
{
    // At the base magnification, or without the "Coat" capability, nothing needs adjusting.
    if (!ConCoatFormularios() || PPIAplicacion == PPIBase)
        return;
    for (TMainMenu *menu : ComponentesDeClase<TMainMenu>(f.Sender))
        for (int i = 0; i < menu->Items()->Count(); ++i)
            menu->Items()->Items(i)->MenuChanged(true);
    for (TPopupMenu *popup : ComponentesDeClase<TPopupMenu>(f.Sender))
        popup->SetOwnerDraw(true);
    // The caller can keep its labels at their designed size by including this word in Opciones,
    // the text passed to ConfigurarForm.
    if (!Opciones.contains(QLatin1String("ExcluirTLabelAutosize")))
        for (TLabel *etiqueta : ComponentesDeClase<TLabel>(f.Sender))
            etiqueta->SetAutoSize(true);
}

// 26. Owner-drawn main menus under styled looks.
void DibujarMenusPrincipalesConEstilo(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    if (!ConCoatFormularios())
        return;
    for (TMainMenu *menu : ComponentesDeClase<TMainMenu>(f.Sender)) {
        menu->SetOwnerDraw(true);
        for (int i = 0; i < menu->Items()->Count(); ++i) {
            TMenuItem *item = menu->Items()->Items(i);
            item->MenuChanged(true);
            // Guarded item by item, so a drawing service that is not available does not stop the
            // loop or the marking of the other items.
            SiDisponible([&] { n.AsignarDrawItem(item); });
        }
    }
}

// 27. The kernel's window list under a style.
void AsignarListaVentanasConEstilo(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    if (f.tforma && ConCoatFormularios() && !AspectoWindowsOBasic())
        if (TMenuItem *ventana = f.tforma->WindowMenu()) {
            // The handler is put on the item before the form lets go of it as its window menu. A
            // second configuration finds no window menu and leaves this step without effect.
            ventana->OnClick = [nucleo = &n](QObject *s) { nucleo->OnClickWindowMenu(s); };
            f.tforma->SetWindowMenu(nullptr);
        }
}

// 28. Combo boxes' item height at the magnification.
void AjustarAlturaItemsCombos(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    const QObjectList componentes = ComponentesPropios(f.Sender);
    for (QObject *c : componentes)
        if (qobject_cast<QComboBox *>(c) && c->metaObject()->indexOfProperty("ItemHeight") >= 0)
            c->setProperty("ItemHeight", n.ScaleValue(16));
}

// 29. The interface mode's placement: the tab bar of the main window, or the lateral menu's
// activation of the other forms.
void ColocarSegunModalidadInterfaz(TfGENEINIC &n, const TFormaEnConfiguracion &f)
{
    QWidget *forma = f.forma;
    if (!forma)
        return;
    // The two modes share the tab bar and differ in its buttons, in the hiding of minimised forms
    // and in the handlers.
    const bool tabulada = ModalidadInterfazOperativa == QLatin1String("Tabulada");
    const bool automatica = ModalidadInterfazOperativa == QLatin1String("Auto");
    // The bar needs the main window with its "MainMenu1", and its own name is looked for so that
    // it is not created twice.
    if ((tabulada || automatica) && forma == f.principal
        && BuscarComponentePropio(f.Sender, QStringLiteral("MainMenu1"))
        && !BuscarComponentePropio(f.Sender, QStringLiteral("FTabsBarMainForm"))) {
        auto *barra = new TFormTabsBar(forma);
        barra->setObjectName(QStringLiteral("FTabsBarMainForm"));
        barra->SetHeight(n.ScaleValue(22));
        barra->setGeometry(0, 0, forma->contentsRect().width(), barra->Height());
        barra->SetShowTabsMenuButton(!automatica);
        barra->SetShowFormSystemMenu(true);
        barra->SetShowCloseButton(true);
        barra->SetShowHint(true);
        barra->SetHideMinimizedForms(automatica);
        // In "Auto" mode both events lead to MinimizarFormulariosMDI, while the bar is set to hide
        // minimised forms, so its tabs change along with those windows.
        if (automatica) {
            barra->OnAcceptForm = [nucleo = &n](QObject *s, QWidget *w, bool &a) {
                nucleo->FTabsBarMainFormAcceptForm(s, w, a);
            };
            barra->OnMouseActivate = [nucleo = &n](QObject *s) { nucleo->FTabsBarMainFormMouseActivate(s); };
        }
        barra->SetMDIArea(TForm::MDIArea());
        AsignarAnclajes(barra, TAnchorKind::akLeft | TAnchorKind::akTop | TAnchorKind::akRight);
        // Same rule as for the context button: a child added to a visible window stays hidden
        // until shown.
        if (forma->isVisible())
            barra->show();
        // The logo gives way to the bar: with a bar 22 high, a logo at y 10 goes to 32.
        if (auto *logo = Componente<QWidget>(f.Sender, "ImagenLogotipo"))
            logo->move(logo->x(), logo->y() + barra->Height());
    } else if (ModalidadInterfazOperativa == QLatin1String("Lateral") && forma != f.principal) {
        // Forgetting the name makes the next activation place the form again. OnActivate is
        // replaced here, which is why FormActivateLateral calls the form's "FormActivate" by name.
        ListaPosicionesLateral.removeAll(forma->objectName());
        if (f.tforma)
            f.tforma->OnActivate = [nucleo = &n](QObject *s) { nucleo->FormActivateLateral(s); };
    }
}

} // namespace

// The order of the steps matters. Scaling precedes the fixing of the size; the access type is
// looked up by title before the translation; the standard table handlers precede those of
// "Table1"; the combos' drawing style precedes their final height; the look comes last, over
// everything the steps added. A new step must be placed with these dependencies in mind.
void TfGENEINIC::ConfigurarForm(QObject *Sender, const QString &Opciones)
{
    // A data module (anything that is not a widget) gets nothing here.
    if (!Sender || !Sender->isWidgetType())
        return;
    // The cast is static because EsFormulario has already answered for the type. A widget that is
    // not a form still passes through the steps, and those that need a form leave themselves out.
    QWidget *forma = generuti::EsFormulario(Sender) ? static_cast<QWidget *>(Sender) : nullptr;
    const TFormaEnConfiguracion f{Sender,
                                  forma,
                                  qobject_cast<TForm *>(Sender),
                                  generuti::FormularioPrincipal(),
                                  forma ? Componente<TMenuItem>(Sender, "Ficha1") : nullptr,
                                  forma ? Componente<QWidget>(Sender, "PanelControl") : nullptr};

    AplicarEscaladoFormulario(*this, f);
    HacerDimensionableFormularioFijo(f);
    AgregarItemConsultaIA(*this, f);
    AgregarBotonContextual(*this, f);
    AgregarFiltroPorContenido(*this, f);
    QuitarBiselNavegador(f);
    AsignarNombresRealesTablas(f);
    AsignarMascarasVisualizacion(*this, f);
    AsignarHintsAdministrador(*this, f);
    AplicarTipoAccesoUsuario(*this, f);
    AsignarManejadoresTablas(*this, f);
    AsignarManejadoresFormulario(*this, f);
    AlinearCamposIzquierda(f);
    OcultarCamposNoVisibles(f);
    LeerPuntoPorComaDecimal();
    MarcarVisualizacionPrevia(f);
    EnlazarDocumentacionElectronica(*this, f);
    DibujarListasTraducidas(*this, f);
    AsignarManejadorRedimension(*this, f);
    AsignarDobleClickEdiciones(*this, f);
    AsignarTextoCamposFlotantes(*this, f);
    ActivarClickTitulosRejillas(f);
    FiltrarSinDistinguirMayusculas(f);
    AjustarMenusYEtiquetasMagnificacion(f, Opciones);
    DibujarMenusPrincipalesConEstilo(*this, f);
    AsignarListaVentanasConEstilo(*this, f);
    AjustarAlturaItemsCombos(*this, f);
    ColocarSegunModalidadInterfaz(*this, f);
    // 30. Visibility, translation and the look.
    ConfigurarFormFinal(Sender);
    SiDisponible([&] { ConfigurarAspecto(Sender); });
}

void TfGENEINIC::ConfigurarFormFinal(QObject *Sender)
{
    // Controls are hidden only outside administrator mode and with the setting on, so an
    // administrator keeps seeing them. The translation runs in every case.
    if (ModoAdministradorActivado != QLatin1String("SI")
        && ModoControlesNoVisiblesActivado == QLatin1String("SI"))
        SiDisponible([&] { ReasignaVisible(Sender); });
    SetInternacionalizacion(Sender, QString());
}

// Returns the first column whose field name is equal, letter case included; null when none is or
// when there is no grid.
QObject *TfGENEINIC::GetDBGridColumn(TKRMDBGrid *DBGrid, const QString &NombreCampo)
{
    if (!DBGrid)
        return nullptr;
    const TDBGridColumns &columnas = DBGrid->Columns();
    for (int i = 0; i < columnas.Count(); ++i)
        if (TColumn *columna = columnas.Items(i); columna && columna->FieldName() == NombreCampo)
            return columna;
    return nullptr;
}

void TfGENEINIC::ConfiguracionPersonalManager()
{
    // The authorisation is asked before the program is opened, and a refusal ends the method with
    // no message from here.
    const auto &autorizado = geneinic::Servicio(ServiciosModuloDatos().accesoProgramaAutorizado,
                                                "AccesoProgramaAutorizado");
    if (!autorizado(QString::number(CodigoUsuarioActual), QStringLiteral("Configuración Personal"),
                    QString()))
        return;
    geneinic::Servicio(ServiciosModuloDatos().llamarPrograma, "LlamarPrograma")(
        QStringLiteral("TfGENECUSR"), QStringLiteral("fGENECUSR"), QString());
}

// The popup was copied when the form was configured, while the form may have hidden or disabled
// items of "Ficha1" since then. Their state is therefore brought over just before showing it,
// pairing the items by index.
void TfGENEINIC::pbContextMenuPanelControlClick(QObject *Sender)
{
    auto *boton = qobject_cast<QWidget *>(Sender);
    QWidget *forma = BuscarSiguienteFormulario(Sender);
    if (!boton || !forma)
        return;
    auto *popup = Componente<TPopupMenu>(forma, "PopupMainMenu1");
    if (!popup)
        return;
    if (auto *ficha = Componente<TMenuItem>(forma, "Ficha1"))
        for (int k = 0; k < ficha->Count(); ++k)
            if (TMenuItem *copia = popup->Items()->Items(k)) {
                copia->SetVisible(ficha->Items(k)->Visible());
                copia->SetEnabled(ficha->Items(k)->Enabled());
            }
    const QPoint origen = boton->mapToGlobal(QPoint(0, 0));
    popup->SetPopupComponent(boton);
    // Opens 148 to the left of the button and one pixel below it: a button at (400, 50) with
    // height 9 gives (252, 60).
    popup->Popup(origen.x() - 148, origen.y() + boton->height() + 1);
}

void TfGENEINIC::ConsultarIAClick(QObject *)
{
    // The call needs somewhere to leave the answer, which is not used afterwards.
    QString respuesta;
    AbrirConsultaIA(QString(), QString(), respuesta);
}

void TfGENEINIC::CamposUsuarioClick(QObject *Sender)
{
    if (!Sender)
        return;
    QWidget *forma = nullptr;
    if (qobject_cast<TMenuItem *>(Sender)) {
        // An item belongs to "Ficha1" or to its popup, and these belong to the form, so the form
        // is two levels up whether the original or the copy was clicked.
        QObject *dueno = Sender->parent() ? Sender->parent()->parent() : nullptr;
        if (generuti::EsFormulario(dueno))
            forma = static_cast<QWidget *>(dueno);
    }
    // Next come a sender that hangs directly from a form and, below, the form itself, so the
    // method can also be called without a menu item.
    if (!forma && generuti::EsFormulario(Sender->parent()))
        forma = static_cast<QWidget *>(Sender->parent());
    if (!forma && generuti::EsFormulario(Sender))
        forma = static_cast<QWidget *>(Sender);
    if (!forma)
        return;

    QWidget *activo = nullptr;
    // A platform form knows its active control. For any other form the application's focus is
    // used, and only if it lies inside that form.
    if (auto *tforma = qobject_cast<TForm *>(forma))
        activo = tforma->ActiveControl();
    else if (QWidget *foco = QApplication::focusWidget(); foco && forma->isAncestorOf(foco))
        activo = foco;
    TDataSet *datos = nullptr;
    auto *rejilla = qobject_cast<TDBGrid *>(activo);
    // The focused grid decides, so that a form with several grids shows the record the user is on.
    // If that grid has no data source nothing is shown; "DataSource1" serves only when the focus
    // is not on such a grid.
    if (rejilla && rejilla->inherits("TKRMDBGrid")) {
        datos = rejilla->DataSource() ? rejilla->DataSource()->DataSet() : nullptr;
    } else if (auto *fuente = Componente<TDataSource>(forma, "DataSource1")) {
        datos = fuente->DataSet();
    }
    // Only a data set being browsed is accepted: while it is closed, being edited or inserting,
    // the click does nothing.
    if (datos && datos->State() == TDataSetState::dsBrowse)
        VisualizarCamposUsuarioRegistro(datos);
}

void TfGENEINIC::FiltrarRegistrosporContieneAClick(QObject *Sender)
{
    // The form's own filter method does the work. It receives the clicked item as its sender,
    // which lets it tell this filter from the one by equal value.
    if (QWidget *forma = BuscarSiguienteFormulario(Sender))
        EjecutarMetodoPorNombre(forma, QStringLiteral("FiltrarRegistrosporValorClick"), Sender);
}

void TfGENEINIC::FTabsBarMainFormAcceptForm(QObject *, QWidget *, bool &)
{
    // The acceptance flag is not touched, so the bar's own decision stands.
    MinimizarFormulariosMDI();
}

void TfGENEINIC::FTabsBarMainFormMouseActivate(QObject *)
{
    MinimizarFormulariosMDI();
}

void TfGENEINIC::MinimizarFormulariosMDI()
{
    const QList<TForm *> hijos = HijosMDI();
    // The size is converted to a signed number before subtracting. With no child or just one, the
    // index starts below zero and nothing is minimised.
    for (int i = int(hijos.size()) - 2; i >= 0; --i) {
        TForm *hijo = hijos.at(i);
        if (hijo->objectName() == QLatin1String("fGENECIAG"))
            continue;
        // Inside the MDI area the subwindow carries the window state, so it is the one to
        // minimise; the form itself is used only when it has none.
        if (QMdiSubWindow *ventana = hijo->SubWindow())
            ventana->showMinimized();
        else
            hijo->showMinimized();
    }
}

void TfGENEINIC::FormActivateLateral(QObject *Sender)
{
    auto *forma = qobject_cast<TForm *>(Sender);
    if (!forma)
        return;
    const QString nombre = forma->objectName();
    // A form already placed only runs its own activation and stays where the user has left it.
    if (ListaPosicionesLateral.contains(nombre)) {
        EjecutarMetodoSinParametros(forma, QStringLiteral("FormActivate"));
        return;
    }
    // Without the lateral menu's panel the name is not recorded, so the next activation tries
    // again.
    QWidget *principal = generuti::FormularioPrincipal();
    if (!principal || !BuscarComponentePropio(principal, QStringLiteral("PanelGroupBarMenu")))
        return;
    // Recorded before moving anything, so an activation raised by the changes below finds the form
    // already in the list and does not shift it twice. "fGENECIAG" is recorded too, but not moved.
    ListaPosicionesLateral << nombre;
    if (nombre == QLatin1String("fGENECIAG"))
        return;
    const bool dimensionable = forma->BorderStyle() == TFormBorderStyle::bsSizeable;
    auto *tprincipal = qobject_cast<TForm *>(principal);
    const int anchoPrincipal = tprincipal ? tprincipal->Width() : principal->width();
    const int clientePrincipal = principal->contentsRect().width();
    // Free windows move right, clear of the lateral panel: with a panel of 200, a form at 100 that
    // is narrower than the main window goes to 300. One as wide as the main window or wider is not
    // moved, only cut to its width when it is sizeable.
    if (forma->FormStyle() == TFormStyle::fsNormal || forma->FormStyle() == TFormStyle::fsStayOnTop) {
        if (forma->Width() < anchoPrincipal)
            forma->SetLeft(forma->Left() + AnchoPanelLateral);
        else if (dimensionable)
            forma->SetWidth(anchoPrincipal);
    } else {
        forma->SetLeft(forma->Left() - AnchoPanelLateral);
        // For MDI children, with a client width of 1000, a panel of 150 and a form 800 wide, 800 +
        // 300 exceeds 1000: the form goes to 0 and, if sizeable, is narrowed to 700.
        if (clientePrincipal < forma->Width() + 2 * AnchoPanelLateral) {
            forma->SetLeft(0);
            if (dimensionable)
                forma->SetWidth(clientePrincipal - 2 * AnchoPanelLateral);
        }
    }
    // Moving left by the panel's width can give a negative position, which would hide the form's
    // left edge.
    if (forma->Left() < 0)
        forma->SetLeft(0);
    EjecutarMetodoSinParametros(forma, QStringLiteral("FormActivate"));
}

int TfGENEINIC::IndiceItemMenuPorTitulo(QObject *Menu, const QString &Titulo)
{
    const TMenuItem *raiz = nullptr;
    // Accepts a menu, whose root item is used, or an item directly. Any other object, or null,
    // gives -1.
    if (auto *menu = qobject_cast<TMenu *>(Menu))
        raiz = menu->Items();
    else
        raiz = qobject_cast<TMenuItem *>(Menu);
    if (!raiz)
        return -1;
    // Only the direct children are compared, without regard to letter case, and the first equal
    // title wins. Submenus are not entered, so the index is valid for inserting into this same
    // level.
    for (int i = 0; i < raiz->Count(); ++i)
        if (raiz->Items(i)->Caption().compare(Titulo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
