// TfFACTTRAN: the controls of the carriers master, its contacts, deletion and cancelling.
#include "genew/dialogos/Facttran.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/ModuloDatosBase.h"
#include "genew/dialogos/Genecont.h"
#include "genew/dialogos/MaestroControles.h"
#include "genew/dialogos/MaestroRejillaColumnas.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QGridLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

// Runs the carrier window: the carrier in Table1, its contact persons in the second table
// Contacto, and the events that keep them together. CrearControles comes first, then
// IniciarMaestro, then the handlers and the opening of Contacto. From there on DataSource1 reports
// each change, which makes LimitarContactos narrow the contacts to the carrier shown and
// MostrarServicioWeb refresh the configuration memo. Cancelling and deleting use ModuloDatos to
// remove the rows that hang from the carrier before the carrier itself goes.
TfFACTTRAN::TfFACTTRAN(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha)
{
    setObjectName(QStringLiteral("fFACTTRAN"));
    CrearControles();
    CampoClave = EditCodigo;
    CodigoPorContador = true;
    ClaveDeshabilitadaSinAlta = true;
    TextoErrorModificacion =
        QStringLiteral("¡Imposible modificar el registro!. Es posible que esté siendo modificado por otro usuario.");
    IniciarMaestro(QStringLiteral("Maestro de Transportistas"), QStringLiteral("TRANSPRT"));
    Table1->BeforeCancel = [this](TDataSet *) { Table1BeforeCancel(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    TModuloDatosBase::AbrirEIniciarTabla(Contacto);
    DBGridContacto->Columns().BindFields(Contacto);
    // A null campo means the record as a whole changed, for instance by moving to another carrier;
    // otherwise campo is the one field that changed. Editing "Nombre" therefore runs neither
    // method, while a change to "CfgServicioWeb" refreshes only the memo and leaves the contacts'
    // range alone.
    DataSource1->OnDataChange = [this](QObject *, TField *campo) {
        if (!campo) LimitarContactos();
        if (!campo || campo->FieldName() == QLatin1String("CfgServicioWeb")) MostrarServicioWeb();
    };
    // The handler above was attached after IniciarMaestro, so it did not see the changes made
    // during that call. These two calls bring the contacts and the memo in line with the first
    // carrier shown.
    LimitarContactos();
    MostrarServicioWeb();
    PageControl1->setCurrentWidget(pagGeneral);
    DimensionarVentana(560);
}

void TfFACTTRAN::CrearControles()
{
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);
    auto *cabecera = new QGridLayout;
    principal->addLayout(cabecera);
    // The helpers c, g and d differ in parent and grid but share DataSource1, so the heading and
    // the pages edit one and the same record.
    TMaestroControles c(this, cabecera, DataSource1);
    EditCodigo = c.Edit(QStringLiteral("Codigo"), QStringLiteral("Código"));
    EditNombre = c.Edit(QStringLiteral("Nombre"), QStringLiteral("Nombre"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    principal->addWidget(PageControl1, 1);
    const auto pagina = [this](const char *nombre, const char *titulo) {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QLatin1String(nombre));
        PageControl1->addTab(p, QString::fromUtf8(titulo));
        return p;
    };
    pagGeneral = pagina("pagGeneral", "General");
    TabSheet1 = pagina("TabSheet1", "Instrucciones");
    pagServicioWeb = pagina("pagServicioWeb", "Servicio Web");
    pagDeCA = pagina("pagDeCA", "DeCA");

    auto *general = new QGridLayout(pagGeneral);
    TMaestroControles g(pagGeneral, general, DataSource1);
    g.Edit(QStringLiteral("Direccion"), QStringLiteral("Dirección"));
    g.Edit(QStringLiteral("CodigoPostal"), QStringLiteral("Código Postal"));
    g.Edit(QStringLiteral("Poblacion"), QStringLiteral("Población"));
    g.Edit(QStringLiteral("Provincia"), QStringLiteral("Provincia"));
    g.Edit(QStringLiteral("Pais"), QStringLiteral("País"));
    EditCIF = g.Edit(QStringLiteral("CIF"), QStringLiteral("CIF"));
    g.Edit(QStringLiteral("Telefono"), QStringLiteral("Teléfono"));
    g.Edit(QStringLiteral("Fax"), QStringLiteral("FAX"));
    // This is the single contact name stored in the carrier's own row. The further contact persons
    // are rows of the table Contacto, listed below the pages.
    EditContacto = g.Edit(QStringLiteral("PersonaContacto"), QStringLiteral("Persona Contacto"));
    EditContacto->setObjectName(QStringLiteral("EditContacto"));

    EditInstrucciones = new TDBMemo(TabSheet1);
    EditInstrucciones->setObjectName(QStringLiteral("EditInstrucciones"));
    EditInstrucciones->SetDataSource(DataSource1);
    EditInstrucciones->SetDataField(QStringLiteral("Instrucciones"));
    // A scrolling editor receives its mouse events on the viewport, so a filter on the memo alone
    // would miss the double click.
    EditInstrucciones->viewport()->installEventFilter(this);
    (new QVBoxLayout(TabSheet1))->addWidget(EditInstrucciones);

    // This memo is not data-bound because what it shows differs from what is stored: the
    // credentials are masked. MostrarServicioWeb carries the text from field to memo, and
    // EditCfgServicioWebChange carries it back.
    EditCfgServicioWeb = new QPlainTextEdit(pagServicioWeb);
    EditCfgServicioWeb->setObjectName(QStringLiteral("EditCfgServicioWeb"));
    EditCfgServicioWeb->viewport()->installEventFilter(this);
    // Focus events reach the editor itself and not its viewport, so eventFilter needs this second
    // filter to mask the credentials again on leaving.
    EditCfgServicioWeb->installEventFilter(this);
    QObject::connect(EditCfgServicioWeb, &QPlainTextEdit::textChanged, this, [this] { EditCfgServicioWebChange(); });
    (new QVBoxLayout(pagServicioWeb))->addWidget(EditCfgServicioWeb);

    auto *deca = new QGridLayout(pagDeCA);
    TMaestroControles d(pagDeCA, deca, DataSource1);
    d.Edit(QStringLiteral("MatriculaVehiculo"), QStringLiteral("Matrícula Vehículo"));
    d.Edit(QStringLiteral("PermisoCirculacionEspecial"), QStringLiteral("Permiso Circulación Especial"));
    EditCanalNotificacion = d.Combo(QStringLiteral("CanalNotificacion"), QStringLiteral("Canal Notificación"),
                                    {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, true);
    // The items hold the stored values and only their drawing is translated: the item "1" is
    // painted as "SMS" while the field keeps "1".
    EditCanalNotificacion->OnDrawItem = [this](QObject *, int Index, const QRect &Rect, TOwnerDrawState) {
        QPainter *lienzo = EditCanalNotificacion->Canvas();
        if (!lienzo) return;
        lienzo->fillRect(Rect, lienzo->background());
        // drawText takes the baseline and not the top of the text, hence the added ascent. With a
        // row starting at y 20 and an ascent of 11, the text is drawn at y 20 + 2 + 11 = 33.
        lienzo->drawText(Rect.topLeft() + QPoint(2, 2 + lienzo->fontMetrics().ascent()),
                         TextoCanalNotificacion(EditCanalNotificacion->itemText(Index)));
    };
    d.Edit(QStringLiteral("DireccionNotificacion"), QStringLiteral("Dirección Notificación"));
    d.Edit(QStringLiteral("NombreNotificacion"), QStringLiteral("Nombre Notificación"));
    deca->setRowStretch(d.Linea(), 1);

    // The carrier's contact persons, read-only, with the button that edits them.
    Contacto = new TKRMTable(this);
    Contacto->setObjectName(QStringLiteral("Contacto"));
    Contacto->SetTableName(QStringLiteral("CONTACTO"));
    DSContacto = new TKRMDataSource(this);
    DSContacto->setObjectName(QStringLiteral("DSContacto"));
    DSContacto->SetDataSet(Contacto);
    DBGridContacto = new TKRMDBGrid(this);
    DBGridContacto->setObjectName(QStringLiteral("DBGridContacto"));
    const TColumnaMaestro columnas[] = {
        {"Nombre", "Nombre", 200}, {"Telefono", "Teléfono", 120}, {"Cargo", "Cargo/Ocupación", 160}};
    AgregarColumnasMaestro(DBGridContacto, columnas);
    DBGridContacto->SetOptions(DBGridContacto->Options() & ~TDBGridOptions(TDBGridOption::dgEditing));
    DBGridContacto->SetDataSource(DSContacto);
    // palette() is taken as a copy, so the changed colour has no effect until setPalette gives it
    // back to the grid.
    QPalette paleta = DBGridContacto->palette();
    // The information background of the look, as hints are painted.
    paleta.setColor(QPalette::Base, paleta.color(QPalette::ToolTipBase));
    DBGridContacto->setPalette(paleta);
    DBGridContacto->setFixedHeight(90);
    pbUsuarios_OtrasPersonasContacto = new TSpeedButton(this);
    pbUsuarios_OtrasPersonasContacto->setObjectName(QStringLiteral("pbUsuarios_OtrasPersonasContacto"));
    pbUsuarios_OtrasPersonasContacto->setText(QStringLiteral("Otras Personas de Contacto"));
    pbUsuarios_OtrasPersonasContacto->SetHint(QStringLiteral("Agregar o Modificar Datos de Personas de Contacto"));
    pbUsuarios_OtrasPersonasContacto->OnClick = [this](QObject *s) { pbUsuarios_OtrasPersonasContactoClick(s); };
    principal->addWidget(pbUsuarios_OtrasPersonasContacto, 0, Qt::AlignLeft);
    principal->addWidget(DBGridContacto);
    principal->addWidget(PanelControl);

    AsignarImpresoraLocal1 = new TMenuItem(this);
    AsignarImpresoraLocal1->setObjectName(QStringLiteral("AsignarImpresoraLocal1"));
    AsignarImpresoraLocal1->SetCaption(QStringLiteral("Asignar Impresora Local"));
    AsignarImpresoraLocal1->OnClick = [this](QObject *s) { AsignarImpresoraLocal1Click(s); };
    // Both insertions go just before Cerrar1, and its index is looked up again for the second. If
    // Cerrar1 is at 5, the printer entry takes 5 and pushes it to 6; the separator then takes 6,
    // between the entry and Cerrar1 at 7.
    Ficha1->Insert(Ficha1->IndexOf(Cerrar1), AsignarImpresoraLocal1);
    auto *separador = new TMenuItem(this);
    separador->SetCaption(QStringLiteral("-"));
    Ficha1->Insert(Ficha1->IndexOf(Cerrar1), separador);
}

// Restricts Contacto to one carrier by giving the same pair, table name and code, as start and end
// of the range. For code 7 the range runs from (table, 7) to (table, 7), so contacts of other
// tables or other codes stay out.
void TfFACTTRAN::LimitarContactos()
{
    // A range can only be set on an open table.
    if (!Contacto->Active()) return;
    const QString tabla = TModuloDatos::NombreTablaOriginal(Table1->TableName());
    const TField *codigo = Table1->Active() ? Table1->FindField(QStringLiteral("Codigo")) : nullptr;
    // With Table1 closed or without the field, the key is empty. The range is still set, on an
    // empty code, so the grid does not fall back to showing everybody's contacts.
    const QString clave = codigo ? codigo->AsString() : QString();
    Contacto->SetRange({TVarRec(tabla), TVarRec(clave)}, {TVarRec(tabla), TVarRec(clave)});
}

// Opens the contacts editor for the current carrier. When it returns false nothing is read again;
// otherwise the window's tables are refreshed and the range is set once more, so the grid stays on
// this carrier.
void TfFACTTRAN::pbUsuarios_OtrasPersonasContactoClick(QObject *)
{
    if (!MostrarPersonasContacto(this, Table1->TableName(), Table1->FieldByName(QStringLiteral("Codigo"))->AsString()))
        return;
    if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QString());
    LimitarContactos();
}

// Runs before Table1 drops its changes, while its state still tells a new carrier from an edited
// one. Pending contact changes are cancelled first.
void TfFACTTRAN::Table1BeforeCancel()
{
    for (TKRMTable *t : {Contacto})
        if (EnEdicion(t->State())) t->Cancel();
    // Associated rows are removed only for a carrier being inserted, since they would be left
    // without an owner. Cancelling changes to a saved carrier must keep its contacts, and nothing
    // is removed either while the focus is still in the code.
    if (Table1->State() != TDataSetState::dsInsert || EditCodigo->hasFocus() || !ModuloDatos) return;
    ModuloDatos->EliminarRegistrosAsociados(Table1);
}

void TfFACTTRAN::Table1BeforeDelete()
{
    // The dependent rows go before the carrier. If they cannot be removed, Abort leaves by
    // exception, which stops the deletion, keeps the carrier and skips the standard step below.
    if (ModuloDatos && !ModuloDatos->EliminarRegistrosAsociados(Table1)) Abort();
    if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
}
