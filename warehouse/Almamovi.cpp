// TfALMAMOVI: creation, controls, the states of the buttons and the grid.
#include "warehouse/Almamovi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "ui_Almamovi.h"

#include <QVBoxLayout>

// Builds the stock movement form in a fixed order: first the tables, then the controls that are
// bound to them, then the template's own start-up with the title and the ledger name, and last the
// grid. The boxes and the grid share DataSource1, so moving Table1 moves them all together.
// CampoClave can be set only once CrearControles has filled EditNumero.
TfALMAMOVI::TfALMAMOVI(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha)
{
    setObjectName(QStringLiteral("fALMAMOVI"));
    CrearTablas();
    CrearControles();
    CampoClave = EditNumero;
    ClaveDeshabilitadaSinAlta = true;
    IniciarMaestro(QStringLiteral("Introducción de Movimientos"), QStringLiteral("MOVIMTO"));
    FormCreate();
}

TfALMAMOVI::~TfALMAMOVI() = default;

void TfALMAMOVI::CrearTablas()
{
    // The ledger carries the calculated names of its article, account and location.
    delete Table1;
    Movimientos = new TTablaCamposCalculados(this);
    // The replacement keeps the name "Table1", by which other forms look for the ledger.
    Movimientos->setObjectName(QStringLiteral("Table1"));
    // Table1 and Movimientos are one object under two types; the second gives access to the
    // calculated fields.
    Table1 = Movimientos;
    // The data source has to be pointed at the new table, since the one it came with has just been
    // deleted.
    DataSource1->SetDataSet(Table1);
    // These names must match the boxes EditDescripcionArticulo, EditNombreCuenta and
    // EditDescripcionUbicacion, which find their field by name in CrearControles.
    Movimientos->AgregarCampoCalculado(QStringLiteral("DescripcionArticulo"), TFieldType::ftString, 40, QString());
    Movimientos->AgregarCampoCalculado(QStringLiteral("NombreCuenta"), TFieldType::ftString, 40, QString());
    Movimientos->AgregarCampoCalculado(QStringLiteral("DescripcionUbicacion"), TFieldType::ftString, 40, QString());

    // The form owns each table and frees it. The helper only names the table and does not open it.
    const auto tabla = [this](const char *nombre, const char *tablaBD) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tablaBD));
        return t;
    };
    Articulo = tabla("Articulo", "ARTICULO");
    Cliente = tabla("Cliente", "CLIENTE");
    Proveedor = tabla("Proveedor", "PROVEEDR");
    Almacen = tabla("Almacen", "ALMACEN");
    NAlmacen = tabla("NAlmacen", "NALMACEN");
    // Feeds the drop-down list of EditCodigoAlmacen with the rows of NALMACEN.
    DSNAlmacen = new TKRMDataSource(this);
    DSNAlmacen->setObjectName(QStringLiteral("DSNAlmacen"));
    DSNAlmacen->SetDataSet(NAlmacen);
}

void TfALMAMOVI::CrearControles()
{
    auto *contenido = new QWidget(this);
    Ui::Almamovi ui;
    ui.setupUi(contenido);
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives all spare height to the contents, so the button panel keeps its own
    // height at the bottom.
    principal->addWidget(contenido, 1);
    principal->addWidget(PanelControl);

// Copies each widget pointer from the local ui object into the member of the same name, so a
// control must be called the same in the .ui file and in the header. The ui object ends with this
// method, but the widgets belong to contenido and live on.
#define KRM_ENLAZAR(n) n = ui.n;
    KRM_ENLAZAR(PanelCabecera) KRM_ENLAZAR(PanelHerramientas) KRM_ENLAZAR(PanelRejilla) KRM_ENLAZAR(EditNumero)
    KRM_ENLAZAR(EditFecha) KRM_ENLAZAR(EditHora) KRM_ENLAZAR(EditCodigoArticulo) KRM_ENLAZAR(EditDescripcionArticulo)
    KRM_ENLAZAR(EditCodigoCuenta) KRM_ENLAZAR(EditNombreCuenta) KRM_ENLAZAR(EditCantidad) KRM_ENLAZAR(EditPrecio)
    KRM_ENLAZAR(EditImporte) KRM_ENLAZAR(EditNumeroDocumento) KRM_ENLAZAR(EditLineaDocumento)
    KRM_ENLAZAR(EditNumeroLote) KRM_ENLAZAR(EditFechaCaducidad) KRM_ENLAZAR(EditVersion) KRM_ENLAZAR(EditUbicacion)
    KRM_ENLAZAR(EditDescripcionUbicacion) KRM_ENLAZAR(EditTipoMovimiento) KRM_ENLAZAR(EditCodigoAlmacen)
    KRM_ENLAZAR(EditObservaciones) KRM_ENLAZAR(pbImprimir) KRM_ENLAZAR(pbRejilla) KRM_ENLAZAR(DBGrid1)
#undef KRM_ENLAZAR

    // Every data control is named "Edit" + its field.
    for (TDBEdit *e : contenido->findChildren<TDBEdit *>()) {
        e->SetDataSource(DataSource1);
        // Dropping the first four letters leaves the field: "EditCantidad" is bound to "Cantidad".
        // A new TDBEdit that is named otherwise would be bound to a wrong field.
        e->SetDataField(e->objectName().mid(4));
    }
    // The memo and the two combo boxes are not declared as TDBEdit, so they are bound one by one.
    EditObservaciones->SetDataSource(DataSource1);
    EditObservaciones->SetDataField(QStringLiteral("Observaciones"));
    EditTipoMovimiento->SetDataSource(DataSource1);
    EditTipoMovimiento->SetDataField(QStringLiteral("TipoMovimiento"));
    EditCodigoAlmacen->SetDataSource(DataSource1);
    EditCodigoAlmacen->SetDataField(QStringLiteral("CodigoAlmacen"));
    // The list shows Nombre while the movement stores the matching Codigo in CodigoAlmacen.
    EditCodigoAlmacen->SetListSource(DSNAlmacen);
    EditCodigoAlmacen->SetKeyField(QStringLiteral("Codigo"));
    EditCodigoAlmacen->SetListField(QStringLiteral("Nombre"));
    // The number is given by the data module: never typed.
    EditNumero->setFocusPolicy(Qt::NoFocus);
    // These three show calculated names, so they cannot be typed in and the focus passes over
    // them.
    for (TDBEdit *e : {EditDescripcionArticulo, EditNombreCuenta, EditDescripcionUbicacion}) {
        e->SetReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    pbImprimir->OnClick = [this](QObject *s) { pbImprimirClick(s); };
    pbRejilla->OnClick = [this](QObject *s) { pbRejillaClick(s); };
}

void TfALMAMOVI::FormCreate()
{
    // The grid is linked here, after the start-up of the template, and the form then opens on the
    // last record of the ledger's order.
    DBGrid1->SetDataSource(DataSource1);
    Table1->Last();
}

bool TfALMAMOVI::LocalizarMovimiento(int Numero)
{
    // Searching in Table1 itself carries the boxes and the grid along to the movement that is
    // found.
    return Table1->Locate(QStringLiteral("Numero"), Variant(Numero));
}

bool TfALMAMOVI::GrabarMovimiento()
{
    throw ENoDisponible(QStringLiteral("TfALMAMOVI.GrabarMovimiento"));
}

bool TfALMAMOVI::ValidarDatosMovimiento(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfALMAMOVI.ValidarDatosMovimiento"));
}

void TfALMAMOVI::pbImprimirClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfALMALDMO"));
}

void TfALMAMOVI::pbRejillaClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfALMAMOVI.pbRejillaClick"));
}
