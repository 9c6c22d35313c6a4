// TFormularioDocumento: the data sets, the menus and the navigator's wiring, the browse and
// edit sets, navigation, the zoom, the commands of the "&Ficha" menu and the date asked for a
// duplicated document.
#include "genew/dialogos/FormularioDocumento.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genecopi.h"
#include "genew/dialogos/Genefilt.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiNavegacion.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include <QCoreApplication>

#include <type_traits>

// Builds just the bare form. The data sets come from CrearTablasDocumento and the menus and
// handlers from PrepararDocumento, in that order, because the second uses the data sources the
// first creates.
TFormularioDocumento::TFormularioDocumento(QObject *Owner, TFormStyle Estilo) : TForm(Owner, Estilo)
{
}

TFormularioDocumento::~TFormularioDocumento() = default;

// ---- Creation ------------------------------------------------------------------------------------

TKRMTable *TFormularioDocumento::CrearTabla(const char *Nombre, const char *TablaBD, TKRMTable *Tabla)
{
    // A form may hand in a table of its own, already created; otherwise a plain one is made as a
    // child of the form.
    if (!Tabla) Tabla = new TKRMTable(this);
    Tabla->setObjectName(QString::fromLatin1(Nombre));
    Tabla->SetTableName(QString::fromLatin1(TablaBD));
    // The table is built in code, so Loaded is called by hand, and last, once the names it may
    // rely on are set.
    Tabla->Loaded();
    return Tabla;
}

// Follows the same order as CrearTabla: the data set is linked before Loaded is called.
TKRMDataSource *TFormularioDocumento::CrearFuente(const char *Nombre, TKRMTable *Tabla)
{
    auto *f = new TKRMDataSource(this);
    f->setObjectName(QString::fromLatin1(Nombre));
    f->SetDataSet(Tabla);
    f->Loaded();
    return f;
}

// Sets up header and lines as master and detail. The header's source has to exist before the lines
// can be linked to it. The object names matter: other forms look for the header as "Table1".
void TFormularioDocumento::CrearTablasDocumento(const char *Cabeceras, const char *Lineas, TKRMTable *Tabla1,
                                                TKRMTable *Tabla2)
{
    Table1 = CrearTabla("Table1", Cabeceras, Tabla1);
    DataSource1 = CrearFuente("DataSource1", Table1);
    Table2 = CrearTabla("Table2", Lineas, Tabla2);
    // The lines follow the header through the document number field, so moving the header changes
    // the set of lines that is visible.
    Table2->SetMasterFields(CampoNumero());
    Table2->SetMasterSource(DataSource1);
    DataSource2 = CrearFuente("DataSource2", Table2);
    // A new line is announced to Table2BeforeInsert before it is created, which is the point where
    // a form can still act on the header or stop the insertion.
    Table2->BeforeInsert = [this](TDataSet *) { Table2BeforeInsert(); };
}

// The controls must already exist and carry their object names when this runs.
void TFormularioDocumento::EnlazarControlesComunes()
{
    // The controls every document form has are found by their names when the form has not set
    // them.
    const auto enlazar = [this](auto *&control, const char *nombre) {
        using Tipo = std::remove_reference_t<decltype(*control)>;
        // The class to look for is taken from the member's own type, so a control with the right
        // name but another class is not picked up. The search goes down through nested panels, and
        // a control that isn't found leaves its member null.
        if (!control) control = findChild<Tipo *>(QString::fromLatin1(nombre));
    };
    enlazar(PanelControl, "PanelControl");
    enlazar(DBGrid1, "DBGrid1");
    enlazar(pbConforme, "pbConforme");
    enlazar(pbCancelar, "pbCancelar");
    enlazar(pbPrimero, "pbPrimero");
    enlazar(pbAnterior, "pbAnterior");
    enlazar(pbSiguiente, "pbSiguiente");
    enlazar(pbUltimo, "pbUltimo");
    enlazar(pbRefrescar, "pbRefrescar");
    enlazar(pbEliminar, "pbEliminar");
    enlazar(pbAgregar, "pbAgregar");
    enlazar(pbSalir, "pbSalir");
    enlazar(pbDocumentacionElectronica, "pbDocumentacionElectronica");
}

// Call it once the form's controls and tables exist. The controls are bound first because
// CrearMenu attaches its popup to DBGrid1 and the handlers are set on the bound buttons.
void TFormularioDocumento::PrepararDocumento()
{
    EnlazarControlesComunes();
    CrearMenu();
    const auto clic = [](TSpeedButton *b, std::function<void(QObject *)> accion) {
        // A form without one of these buttons is accepted here: its handler is just not set.
        if (b) b->OnClick = std::move(accion);
    };
    clic(pbConforme, [this](QObject *s) { pbConformeClick(s); });
    clic(pbCancelar, [this](QObject *s) { pbCancelarClick(s); });
    clic(pbPrimero, [this](QObject *s) { pbPrimeroClick(s); });
    clic(pbAnterior, [this](QObject *s) { pbAnteriorClick(s); });
    clic(pbSiguiente, [this](QObject *s) { pbSiguienteClick(s); });
    clic(pbUltimo, [this](QObject *s) { pbUltimoClick(s); });
    clic(pbRefrescar, [this](QObject *s) { pbRefrescarClick(s); });
    // Delete and add run the same handlers as their menu items, so a change in either handler
    // reaches both ways in.
    clic(pbEliminar, [this](QObject *s) { Eliminar1Click(s); });
    clic(pbAgregar, [this](QObject *s) { AgregarClick(s); });
    clic(pbSalir, [this](QObject *s) { pbSalirClick(s); });
    clic(pbDocumentacionElectronica, [this](QObject *s) { pbDocumentacionElectronicaClick(s); });
    if (BotonZoom) {
        // CambiarZoom reads the button's checked state, which a button that isn't checkable would
        // not change on a click.
        BotonZoom->setCheckable(true);
        clic(BotonZoom, [this](QObject *) { CambiarZoom(); });
    }
    if (CampoClave) CampoClave->OnExit = [this](QObject *s) { CampoClaveExit(s); };
    DBGrid1->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBGrid1KeyDown(s, k, m); };
    // Both sources report to the same method, because the commands depend on the header and the
    // lines together. With AutoEdit, typing in a linked control puts its data set into edit.
    for (TKRMDataSource *f : {DataSource1, DataSource2}) {
        f->SetAutoEdit(true);
        f->OnStateChange = [this](QObject *) { DataSourceStateChange(); };
    }

    // Lets the form see the keys before the focused control, which the two standard key handlers
    // below depend on.
    SetKeyPreview(true);
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        // The kernel is looked up at each key, not captured, so a form that opens or stays without
        // it just ignores the standard keys.
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    OnActivate = [this](QObject *) { update(); };
    OnClose = [this](QObject *, TCloseAction &a) { FormClose(a); };
}

// Needs DBGrid1 already bound. The members set here are used without a null test by
// ActivarModoEdicion, so the menu has to exist before the first change of state arrives.
void TFormularioDocumento::CrearMenu()
{
    MainMenu1 = new TMainMenu(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Ficha1 = new TMenuItem(this);
    Ficha1->setObjectName(QStringLiteral("Ficha1"));
    Ficha1->SetCaption(QStringLiteral("&Ficha"));
    Ficha1->SetGroupIndex(3);
    MainMenu1->Items()->Add(Ficha1);
    // Name, shortcut and action may each be null. The separators use this: caption "-", with no
    // name, no key and no handler.
    const auto item = [this](const char *nombre, const char *titulo, const char *atajo,
                             void (TFormularioDocumento::*accion)(QObject *)) {
        auto *m = new TMenuItem(this);
        if (nombre) m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        if (atajo) m->SetShortCut(QKeySequence(QString::fromLatin1(atajo)));
        // The call goes through a member pointer, so if the handler is virtual and a derived form
        // overrides it, the override is the one that runs.
        if (accion) m->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
        Ficha1->Add(m);
        return m;
    };
    IralPaneldeControl1 = item("IralPaneldeControl1", "&Ir al Panel de Control", "F3",
                               &TFormularioDocumento::IralPaneldeControl1Click);
    item(nullptr, "-", nullptr, nullptr);
    Agregar = item("Agregar", "&Agregar", "F5", &TFormularioDocumento::AgregarClick);
    Eliminar1 = item("Eliminar1", "&Eliminar", "F6", &TFormularioDocumento::Eliminar1Click);
    EliminacionMultiple1 = item("EliminacionMultiple1", "Eliminación &Múltiple...", nullptr,
                                &TFormularioDocumento::EliminacionMultiple1Click);
    item(nullptr, "-", nullptr, nullptr);
    Buscar = item("Buscar", "&Buscar Registro...", "F11", &TFormularioDocumento::Buscar1Click);
    FiltrarRegistros1 = item("FiltrarRegistros1", "&Filtrar Registros...", "F12", &TFormularioDocumento::FiltrarRegistros1Click);
    CopiarRegistrosaOtrasEmpresas1 = item("CopiarRegistrosaOtrasEmpresas1", "Copiar &Registros a Otras Empresas...", nullptr,
                                          &TFormularioDocumento::CopiarRegistrosaOtrasEmpresas1Click);
    item(nullptr, "-", nullptr, nullptr);
    // Shares its handler with pbCancelar, so Esc and the button undo the same things.
    CancelarEdicion1 = item("CancelarEdicion1", "&Cancelar Edición", "Esc", &TFormularioDocumento::pbCancelarClick);
    ListadoProgramable1 = item("ListadoProgramable1", "Listado &Programable...", nullptr,
                               &TFormularioDocumento::ListadoProgramable1Click);
    item(nullptr, "-", nullptr, nullptr);
    DocumentacionElectronica1 = item("DocumentacionElectronica1", "&Documentación Electrónica...", nullptr,
                                     &TFormularioDocumento::DocumentacionElectronica1Click);
    item(nullptr, "-", nullptr, nullptr);
    Cerrar1 = item("Cerrar1", "C&errar", nullptr, &TFormularioDocumento::pbSalirClick);

    PopupMenuRejilla = new TPopupMenu(this);
    PopupMenuRejilla->setObjectName(QStringLiteral("PopupMenuRejilla"));
    RestaurarConfiguracionOriginalRejilla1 = new TMenuItem(this);
    RestaurarConfiguracionOriginalRejilla1->setObjectName(QStringLiteral("RestaurarConfiguracionOriginalRejilla1"));
    RestaurarConfiguracionOriginalRejilla1->SetCaption(QStringLiteral("&Restaurar Configuración Original Rejilla"));
    RestaurarConfiguracionOriginalRejilla1->OnClick = [this](QObject *s) { RestaurarConfiguracionOriginalRejilla1Click(s); };
    PopupMenuRejilla->Items()->Add(RestaurarConfiguracionOriginalRejilla1);
    // The popup goes to the grid alone; the rest of the form keeps its own context menus.
    DBGrid1->SetPopupMenu(PopupMenuRejilla);
}

// Saves the grid's layout under the form's object name, the key the restoring command uses to
// delete it. It has to be done here, while the grid still exists, as caFree destroys the form
// after closing.
void TFormularioDocumento::FormClose(TCloseAction &Action)
{
    CamposModificados.clear();
    if (ModuloDatos) ModuloDatos->GuardarConfiguracionGrid(objectName(), DBGrid1);
    Action = TCloseAction::caFree;
}

// ---- Browse and edit sets ------------------------------------------------------------------------

bool TFormularioDocumento::EnEdicionAlguna() const
{
    return EnEdicion(Table1) || EnEdicion(Table2);
}

// Switches two opposite sets: confirm and cancel work while editing, the others while browsing.
// The five buttons are used without a null test, so a document form must have them. Navigation,
// the programmable listing and the way to the control panel are in neither set and stay as they
// were.
void TFormularioDocumento::ActivarModoEdicion(bool Edicion)
{
    for (TSpeedButton *b : {pbConforme, pbCancelar}) b->setEnabled(Edicion);
    CancelarEdicion1->SetEnabled(Edicion);
    for (TSpeedButton *b : {pbRefrescar, pbEliminar, pbAgregar}) b->setEnabled(!Edicion);
    for (TMenuItem *m : {Eliminar1, Agregar, EliminacionMultiple1, Buscar, FiltrarRegistros1, CopiarRegistrosaOtrasEmpresas1,
                         DocumentacionElectronica1, Cerrar1})
        m->SetEnabled(!Edicion);
}

// The mode is worked out from both tables, not from the one that changed: when a line is posted
// while the header is still being edited, the form stays in edit mode.
void TFormularioDocumento::DataSourceStateChange()
{
    ActivarModoEdicion(EnEdicionAlguna());
    MostrarClaveEditable(QColor(Qt::white));
}

namespace {

// True when the palette sets the role to the colour in each of its groups.
bool MismoColorEnTodos(const QPalette &Paleta, QPalette::ColorRole Papel, const QColor &Color)
{
    // The disabled group counts as much as the others, since the number box is disabled most of
    // the time. A brush that is merely inherited doesn't count as set, even if its colour happens
    // to match.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (!Paleta.isBrushSet(g, Papel) || Paleta.brush(g, Papel) != QBrush(Color)) return false;
    return true;
}

} // namespace

// Runs at each change of state of either table, so it avoids touching the box when nothing would
// change.
void TFormularioDocumento::MostrarClaveEditable(const QColor &FondoEditable)
{
    // The number is typed only while a new header is inserted.
    const bool clave = Table1->State() == TDataSetState::dsInsert;
    CampoClave->setEnabled(clave);
    // A change of the lines' state leaves the header's state, and so the box, as it was.
    if (CampoClave->ReadOnly() != !clave) CampoClave->SetReadOnly(!clave);
    // Outside an insertion the box takes the form's button colour, so it looks like part of the
    // background and not like a field to fill in.
    const QColor fondo = clave ? FondoEditable : palette().color(QPalette::Button);
    QPalette paleta = CampoClave->palette();
    // Setting a palette makes the widget handle a palette change and repaint, so it is skipped
    // when the box already has its own palette with this background in the three groups.
    if (CampoClave->testAttribute(Qt::WA_SetPalette) && MismoColorEnTodos(paleta, QPalette::Base, fondo)) return;
    // Without a group argument the colour goes to the active, inactive and disabled groups, the
    // same three that MismoColorEnTodos checks next time.
    paleta.setColor(QPalette::Base, fondo);
    CampoClave->setPalette(paleta);
}

// ---- Navigation and commands ---------------------------------------------------------------------

void TFormularioDocumento::pbPrimeroClick(QObject *)
{
    Table1->First();
}

void TFormularioDocumento::pbUltimoClick(QObject *)
{
    Table1->Last();
}

void TFormularioDocumento::pbAnteriorClick(QObject *)
{
    RegistroAnterior(Table1);
}

void TFormularioDocumento::pbSiguienteClick(QObject *)
{
    RegistroSiguiente(Table1);
}

void TFormularioDocumento::pbRefrescarClick(QObject *)
{
    if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QStringLiteral("Apertura/Cierre"));
}

void TFormularioDocumento::pbSalirClick(QObject *)
{
    Close();
}

void TFormularioDocumento::pbCancelarClick(QObject *)
{
    // The lines are cancelled first, while the header they hang from is still in place; cancelling
    // a new header first would take away the record they are linked to.
    Table2->Cancel();
    Table1->Cancel();
    // With numbering by series the label may show something else during an insertion, so its usual
    // title is put back.
    if (NumeracionPorSeries()) LabelNumero->SetCaption(TituloNumero());
}

// A pressed button hides PanelZoom and a released one shows it. On the way back both tables are
// refreshed, the header before the lines that depend on it.
void TFormularioDocumento::CambiarZoom()
{
    PanelZoom->setVisible(!BotonZoom->isChecked());
    if (!BotonZoom->isChecked()) {
        TModuloDatos::RefrescarTabla(Table1);
        TModuloDatos::RefrescarTabla(Table2);
    }
}

void TFormularioDocumento::pbDocumentacionElectronicaClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DocumentacionElectronica"));
    TField *numero = Table1->FieldByName(CampoNumero());
    // A numeric key is passed as the plain integer, so 15 goes as "15" whatever format the field
    // is displayed in; any other key goes as the text in the box.
    ModuloDatos->DocumentacionElectronica(Table1->TableName(),
                                          ClaveNumerica() ? QString::number(numero->AsInteger()) : CampoClave->text());
}

void TFormularioDocumento::DocumentacionElectronica1Click(QObject *Sender)
{
    pbDocumentacionElectronicaClick(Sender);
}

void TFormularioDocumento::IralPaneldeControl1Click(QObject *)
{
    PanelControl->setFocus();
}

void TFormularioDocumento::Buscar1Click(QObject *)
{
    BuscarRegistroTabla(Table1, IndiceBusqueda, QString());
}

void TFormularioDocumento::FiltrarRegistros1Click(QObject *)
{
    // The same shared dialog the consultation forms use; whichever form needs it first creates it.
    if (!fGENEFILT) fGENEFILT = new TfGENEFILT(QCoreApplication::instance());
    fGENEFILT->FiltrarRegistros(Table1);
}

void TFormularioDocumento::EliminacionMultiple1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EliminacionMultipleRegistros"));
    ModuloDatos->EliminacionMultipleRegistros(Table1, ConfirmacionEliminacionMultiple());
    // The deletion is done by the data module, so the table is refreshed afterwards for the
    // deleted documents to disappear from the form.
    TModuloDatos::RefrescarTabla(Table1);
}

// The copying form is not created here: if it doesn't exist yet, the command throws. Header and
// lines go together so that a copied document keeps its lines.
void TFormularioDocumento::CopiarRegistrosaOtrasEmpresas1Click(QObject *)
{
    if (!fGENECOPI) throw ENoDisponible(QStringLiteral("CopiarRegistrosAOtrasEmpresasCabLin"));
    fGENECOPI->CopiarRegistrosAOtrasEmpresasCabLin(Table1, Table2);
}

void TFormularioDocumento::ListadoProgramable1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ListadoProgramableTabla"));
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea realizar el Listado Programable de las Líneas?"), QStringLiteral("NO"),
                              respuesta);
    // Just the exact answer "SI" lists the lines; "NO", or an answer left empty, lists the
    // headers.
    ModuloDatos->ListadoProgramableTabla(respuesta == QLatin1String("SI") ? Table2 : Table1);
}

void TFormularioDocumento::RestaurarConfiguracionOriginalRejilla1Click(QObject *)
{
    if (ModuloDatos) ModuloDatos->EliminarConfiguracionGrid(objectName(), DBGrid1);
}

// Returns false on an empty answer or a date that fails validation, and Fecha is then left as the
// caller had it. The proposal is the starting answer.
bool TFormularioDocumento::PreguntarFechaDocumentoNuevo(const QString &Pregunta, const QString &Propuesta, TDateTime &Fecha)
{
    QString respuesta = Propuesta;
    PreguntaSegunSilencio(Pregunta, respuesta);
    respuesta = respuesta.trimmed();
    if (respuesta.isEmpty()) return false;
    // Keeps what comes before the first blank, so a proposal with a time loses it: "05/03/2024
    // 10:30" becomes "05/03/2024". The trimming above matters here, as a leading blank would make
    // this part empty.
    const QString fecha = respuesta.section(u' ', 0, 0);
    // Validated before the conversion, because StrToDate throws on text that is not a date.
    if (!ValidarFecha(fecha, QStringLiteral("Fecha"))) return false;
    Fecha = StrToDate(fecha);
    return true;
}
