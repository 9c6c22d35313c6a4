// TfODETDELI: creation, the controls' bindings, the grid's columns, the editing state and the
// closing.
#include "edi/ODETDELI.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include "ui_ODETDELI.h"

namespace {

// The lines' formats, given again at every opening of the line table.
void FormatosLineas(TDataSet *Lineas)
{
    for (const char *campo : {"Cantidad", "CantidadUltimoAlbaran"})
        if (auto *f = qobject_cast<TNumericField *>(Lineas->FindField(QLatin1String(campo))))
            f->SetDisplayFormat(QStringLiteral("#,###.###"));
    for (const char *campo : {"NumeroRegistro", "LineaRegistro"})
        if (auto *f = qobject_cast<TNumericField *>(Lineas->FindField(QLatin1String(campo))))
            f->SetDisplayFormat(QStringLiteral("#"));
}

} // namespace

TfODETDELI::TfODETDELI(QObject *Owner) : TFormularioDocumento(Owner), ui(new Ui::TfODETDELI)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fODETDELI"));

    auto *cabeceras = new TTablaCamposCalculados(this);
    auto *lineas = new TTablaCamposCalculados(this);
    CrearTablasDocumento("DELINS", "LDELINS", cabeceras, lineas);
    cabeceras->AgregarCampoCalculado(QStringLiteral("NombreCliente"), TFieldType::ftString, 40, QStringLiteral("OtrosDatos"));
    lineas->AgregarCampoCalculado(QStringLiteral("DescripcionArticulo"), TFieldType::ftString, 40, QStringLiteral("Dto3"));
    Cliente = CrearTabla("Cliente", "CLIENTE");
    Articulo = CrearTabla("Articulo", "ARTICULO");
    Direccion = CrearTabla("Direccion", "DIRCCION");
    Pedido = CrearTabla("Pedido", "PEDIDO");
    LPedido = CrearTabla("LPedido", "LPEDIDO");
    Albaran = CrearTabla("Albaran", "ALBARAN");
    LAlbaran = CrearTabla("LAlbaran", "LALBARAN");

    EnlazarControles();
    PrepararDocumento();
    CrearColumnas();

    Table1->OnNewRecord = [this](TDataSet *) { Table1NewRecord(); };
    Table1->OnCalcFields = [this](TDataSet *) { Table1CalcFields(); };
    Table1->BeforeInsert = [this](TDataSet *) { CampoClave->setFocus(); };
    Table1->BeforePost = [this](TDataSet *) {
        if (!ValidacionDatosOK(nullptr)) Abort();
    };
    Table1->AfterPost = [](TDataSet *d) {
        if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(d);
    };
    Table2->OnNewRecord = [this](TDataSet *) { Table2NewRecord(); };
    Table2->OnCalcFields = [this](TDataSet *) { Table2CalcFields(); };
    Table2->BeforePost = [this](TDataSet *) {
        if (!ValidacionDatosOK(nullptr)) Abort();
        EstadoAnterior = Table2->State();
    };
    Table2->AfterPost = [this](TDataSet *) { Table2AfterPost(); };
    Table2->AfterOpen = [](TDataSet *d) { FormatosLineas(d); };

    OnCloseQuery = [this](QObject *, bool &PuedeCerrar) {
        for (TKRMTable *t : {Table1, Table2, Cliente, Articulo, Direccion, Pedido, LPedido, Albaran, LAlbaran}) {
            if (EnEdicion(t) || t->State() == TDataSetState::dsSetKey) {
                MensajeSegunSilencio(QStringLiteral("¡ Debe grabar o cancelar la edición antes de cerrar la ventana !"));
                PuedeCerrar = false;
                return;
            }
        }
    };
    OnCreate = [this](QObject *) { FormCreate(); };
    Create();
}

TfODETDELI::~TfODETDELI()
{
    delete ui;
}

void TfODETDELI::EnlazarControles()
{
    PanelHerramientas = ui->PanelHerramientas;
    PanelCabecera = ui->PanelCabecera;
    pbGenerar_Pedidos = ui->pbGenerar_Pedidos;
    pbImprimir = ui->pbImprimir;
    pbImprimir2_Comparativo = ui->pbImprimir2_Comparativo;
    EditNumeroMensaje = ui->EditNumeroMensaje;
    EditFechaMensaje = ui->EditFechaMensaje;
    EditTipo = ui->EditTipo;
    EditCodigoCliente = ui->EditCodigoCliente;
    EditNombreCliente = ui->EditNombreCliente;
    EditOtrosDatos = ui->EditOtrosDatos;
    CampoClave = EditNumeroMensaje;
    LabelNumero = ui->LabelNumeroMensaje;

    for (TDBEdit *e : {EditNumeroMensaje, EditFechaMensaje, EditCodigoCliente, EditNombreCliente}) {
        e->SetDataSource(DataSource1);
        e->SetDataField(e->objectName().mid(4));
    }
    EditNombreCliente->SetReadOnly(true);
    EditTipo->SetDataSource(DataSource1);
    EditTipo->SetDataField(QStringLiteral("Tipo"));
    EditTipo->SetStyle(TComboBoxStyle::csDropDownList);
    EditTipo->SetItems({QStringLiteral("Pedido Abierto"), QStringLiteral("Pedido Cerrado")});
    EditOtrosDatos->SetDataSource(DataSource1);
    EditOtrosDatos->SetDataField(QStringLiteral("OtrosDatos"));

    EditCodigoCliente->OnExit = [this](QObject *) { EditCodigoClienteExit(); };
    EditCodigoCliente->OnDblClick = [this](QObject *) { EditCodigoClienteDblClick(); };
    pbGenerar_Pedidos->OnClick = [this](QObject *s) { pbGenerar_PedidosClick(s); };
    pbImprimir->OnClick = [this](QObject *s) { pbImprimirClick(s); };
    pbImprimir2_Comparativo->OnClick = [this](QObject *s) { pbImprimir2_ComparativoClick(s); };
}

void TfODETDELI::CrearColumnas()
{
    DBGrid1->SetDataSource(DataSource2);
    struct Columna
    {
        const char *campo, *titulo;
        int ancho;
    };
    const Columna columnas[] = {
        {"CodigoDireccionEnvio", "P.Descarga", 70}, {"SuPedido", "Su Pedido", 110},
        {"CodigoAlternativo", "C.Alternativo", 110}, {"CodigoArticulo", "C.Artículo", 110},
        {"Cantidad", "C.Pedida", 80},               {"Precio", "Precio", 70},
        {"Dto1", "Dto1", 45},                       {"Dto2", "Dto2", 45},
        {"Dto3", "Dto3", 45},                       {"FechaEntrega", "F.Entrega", 80},
        {"UltimoAlbaran", "U.Albarán", 70},         {"NumeroRegistro", "Nº Registro", 75},
        {"TipoEntrega", "Tipo Entrega", 150},       {"SituacionPrograma", "Situación Programa", 170},
        {"DescripcionArticulo", "Descripción Artículo", 200}, {"FechaUltimoAlbaran", "F.U.Albarán", 80},
        {"CantidadUltimoAlbaran", "C.U.Albarán", 80}, {"LineaRegistro", "Lin.Registro", 75},
        {"Observaciones", "Observaciones", 220}};
    for (const Columna &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    DBGrid1->Columns()[12]->SetPickList({QString(), QStringLiteral("3 - Atrasado"), QStringLiteral("4 - Entrega Urgente"),
                                         QStringLiteral("5 - Cancelar Pedido Previo")});
    DBGrid1->Columns()[13]->SetPickList({QString(), QStringLiteral("1 - En Firme"), QStringLiteral("2 - Convenido en Stock"),
                                         QStringLiteral("3 - Convenido en Material"), QStringLiteral("4 - Prevision")});
    DBGrid1->Columns()[14]->SetFontColor(QColor(0, 0, 128));
    DBGrid1->SetDefaultDrawing(true);
    DBGrid1->OnEnter = [this](QObject *) { DBGrid1Enter(); };
    DBGrid1->OnColExit = [this](QObject *) { DBGrid1ColExit(); };
    DBGrid1->OnDblClick = [this](QObject *) { DBGrid1DblClick(); };
}

void TfODETDELI::FormCreate()
{
    setWindowTitle(QStringLiteral("Maestro de Mensajes EDI de Pedidos de Cliente"));
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    FormatosLineas(Table2);
    ActivarModoEdicion(false);
    DataSourceStateChange();
    pbSalir->setFocus();
    if (Table1->Active()) {
        Table1->Last();
        TModuloDatos::RefrescarTabla(Table1);
        TModuloDatos::RefrescarTabla(Table2);
    }
}
