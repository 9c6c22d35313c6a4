// TfFACTECLA: the controls of the customer-article agreements master, the article codes
// and the EDI configuration editor.
#include "sales/Factecla.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/ModuloDatosBase.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Panel.h"
#include "warehouse/Almamodu.h"

#include "ui_Factecla.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Gives the shared agreements master its sales side: a definition with tables, key field, texts
// and limits, the widgets of the form, and two overrides for article codes and the EDI text. The
// definition comes from a free function because the base constructor needs it before this class
// has members of its own. The constructor then builds the controls, hands them to the base through
// its pointers, and only afterwards lets the base start up. The overrides rely on the global
// modules MDAlmacen and ModuloDatos and test them for null before use.
TDefinicionEspecificaciones DefinicionFACTECLA()
{
    TDefinicionEspecificaciones d;
    d.Titulo = QStringLiteral("Maestro de Especificaciones Cliente-Artículo");
    d.TablaEspecificacion = QStringLiteral("CLIEARTI");
    d.TablaRango = QStringLiteral("CLIEARTR");
    d.TablaTercero = QStringLiteral("CLIENTE");
    d.CampoTercero = QStringLiteral("CodigoCliente");
    d.Operacion = QStringLiteral("Venta");
    d.TextoNoExisteTercero = QStringLiteral("No existe el Cliente");
    d.TextoNoExisteArticulo = QStringLiteral("No existe el Articulo");
    d.TextoDigitosCuenta = QStringLiteral("El número de dígitos de la Cuenta de Ventas es incorrecto");
    // The customer code is an integer: its upper limit is the integer range.
    d.LimiteTercero = 2147483647;
    d.TextoRangoTercero = QStringLiteral("¡ El valor debe estar entre 1 y 9999999999 !");
    d.NombreRejillaRango = QStringLiteral("DBGrid1");
    d.RangoConComision = true;
    return d;
}

} // namespace

TfFACTECLA::TfFACTECLA(QObject *Owner) : TMaestroEspecificaciones(Owner, DefinicionFACTECLA()), ui(new Ui::TfFACTECLA)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTECLA"));
    TextoErrorModificacion =
        QStringLiteral("¡Imposible modificar el registro!. Es posible que esté siendo modificado por otro usuario.");
    // Must run before IniciarEspecificaciones, because it fills the inherited control pointers,
    // which are still unset at this point.
    CrearControles();
    IniciarEspecificaciones();
    // Opened here only if it is still closed, so a table that is already active is not initialised
    // a second time.
    if (!Envase->Active()) TModuloDatosBase::AbrirEIniciarTabla(Envase);
    // Only floating-point fields get the format with grouped thousands and at most two decimals;
    // integer codes keep their plain form, without separators.
    for (TField *f : Table1->Fields())
        if (auto *n = dynamic_cast<TNumericField *>(f); n && f->DataType() == TFieldType::ftFloat)
            n->SetDisplayFormat(QStringLiteral("#,###.##"));
}

TfFACTECLA::~TfFACTECLA()
{
    delete ui;
}

void TfFACTECLA::CrearControles()
{
    ui->LayoutGeneral->addWidget(PanelControl);
    ui->LayoutGeneral->setStretch(1, 1);
    PageControl1 = ui->PageControl1;
    TabGeneral = ui->TabGeneral;
    TabRango = ui->TabRango;
    TabEmpaque = ui->TabEmpaque;
    EditCodigoCliente = ui->EditCodigoCliente;
    // The base knows this box under its neutral name and this class under the customer's; both
    // pointers refer to one widget. The account box below is shared in the same way.
    EditCodigoTercero = EditCodigoCliente;
    EditCodigoArticulo = ui->EditCodigoArticulo;
    EditNombreTercero = ui->NombreCliente;
    EditDescripcionArticulo = ui->DescripcionArticulo;
    EditCuentaVentas = ui->EditCuentaVentas;
    EditCuenta = EditCuentaVentas;
    DBGridRango = ui->DBGrid1;
    EditCodigoEnvase = ui->EditCodigoEnvase;
    EditCodigoEnvaseContenedor = ui->EditCodigoEnvaseContenedor;
    EditConfiguracionEDI = ui->EditConfiguracionEDI;

    Envase = new TKRMTable(this);
    Envase->setObjectName(QStringLiteral("Envase"));
    Envase->SetTableName(QStringLiteral("ENVASE"));
    DSEnvase = new TKRMDataSource(this);
    DSEnvase->setObjectName(QStringLiteral("DSEnvase"));
    DSEnvase->SetDataSet(Envase);
    // Both look-ups store the Codigo of a packaging in their own field of the agreement but show
    // its Descripcion, and they share one list source.
    for (TDBLookupComboBox *c : {EditCodigoEnvase, EditCodigoEnvaseContenedor}) {
        c->SetDataSource(DataSource1);
        c->SetListSource(DSEnvase);
        c->SetKeyField(QStringLiteral("Codigo"));
        c->SetListField(QStringLiteral("Descripcion"));
    }
    for (TDBComboBox *c : {ui->EditEmitirCertificadoCalidad, ui->EditRangosPorLoteOptimo, ui->EditEsPrecioNeto}) {
        c->SetDataSource(DataSource1);
        c->SetItems({QStringLiteral("SI"), QStringLiteral("NO")});
    }
    EditConfiguracionEDI->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
}

bool TfFACTECLA::CodigoArticuloPropio(const QString &CualquierCodigo, QString &CodigoArticulo)
{
    // Without the warehouse module the answer is false and CodigoArticulo keeps the value the
    // caller gave it.
    return MDAlmacen && MDAlmacen->ExisteCodigoArticulo(CualquierCodigo, CodigoArticulo);
}

void TfFACTECLA::BuscarDatosOtroControl(QObject *Sender)
{
    // Double clicks from other controls end here without effect.
    if (Sender != EditConfiguracionEDI) return;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EditarRegistroINI"));
    // The same one-line text serves twice in the call below, together with the field's present
    // text; the text that comes back replaces the whole field.
    const QString porDefecto = QStringLiteral("NumeroLote=Sin Simbolo");
    TField *configuracion = Table1->FieldByName(QStringLiteral("ConfiguracionEDI"));
    const QString lineas = ModuloDatos->EditarRegistroINI(porDefecto, configuracion->AsString(), QStringLiteral("Instrucciones"),
                                                          QStringLiteral("Campo;Valor"), porDefecto, QString());
    configuracion->SetAsString(lineas);
}
