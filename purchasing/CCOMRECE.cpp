// TfCCOMRECE: the controls of the goods-receipt entry, its creation, the optional columns and
// destinations, the form's own commands, the key edit and the posting of header and lines.
#include "purchasing/CCOMRECE.h"

#include "accounting/Contmodu.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "offers/ReglasLineas.h"
#include "platform/db/DbError.h"
#include "platform/db/DateTimeFields.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/db/StringFields.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "production/Prodmodu.h"
#include "purchasing/CCommodu.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "warehouse/Almamodu.h"

#include "ui_CCOMRECE.h"

#include <QComboBox>
#include <QTabWidget>

namespace {

// The header's totals, calculated when asked (after the remarks).
const char *const kTotales[] = {"ImporteDtoComercial", "ImporteDtoPPago", "ImporteDtoEspecial", "ImporteRgoFinanciacion",
                                "Subtotal",            "BaseImponible",   "Impuestos",          "TotalRegistro"};

// The line fields shown with the amounts' mask.
const char *const kCamposImporte[] = {"Cantidad", "Cantidad2", "Precio", "Dto1", "Dto2", "Dto3", "Importe"};

// GrabarDatos shows this when a post is refused, except for a new line, which gets the message
// about an existing record.
const QString kImposibleModificar =
    QStringLiteral("¡Imposible modificar el registro!. Es posible que esté siendo modificado por otro usuario.");

// A post the data layer refused: a key another row holds, a row changed or deleted by another
// workstation, or a row locked elsewhere. Any other error is not the post's refusal.
bool EsRechazoGrabacion(const QString &Mensaje)
{
    // Upper-cased first because database engines differ in the case of their messages. The texts
    // decide what GrabarDatos does: a match gives the edit up with a message, anything else is
    // thrown on. A driver that words a lock or a duplicate key differently needs its wording added
    // to this list.
    const QString m = Mensaje.toUpper();
    return m.contains(QLatin1String("PRIMARY KEY")) || m.contains(QLatin1String("KEY VIOLATION"))
        || m.contains(QLatin1String("UNIQUE CONSTRAINT")) || m.contains(QLatin1String("CANNOT BE LOCATED"))
        || m.contains(QLatin1String("RECORD/KEY DELETED")) || m.contains(QLatin1String("RECORD LOCKED"))
        || m.contains(QLatin1String("DEADLOCK")) || m.contains(QLatin1String("DATABASE IS LOCKED"));
}

// A missing module, a closed table and an absent field all give an empty text. Callers compare
// with "SI", so an option that cannot be read counts as switched off.
QString Parametro(TDataSet *Parametros, const char *Campo)
{
    const TField *f = Parametros && Parametros->Active() ? Parametros->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsString() : QString();
}

} // namespace

// The order of the steps is fixed by what each one uses. The tables and sources come first, since
// the calculated fields and the control bindings refer to them; the columns also create the pop-up
// items to which EnlazarEventos gives handlers. OnCreate is set before Create(), so that
// FormCreate opens the tables once everything is wired.
TfCCOMRECE::TfCCOMRECE(QObject *Owner) : TFormularioDocumento(Owner), ui(new Ui::TfCCOMRECE)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fCCOMRECE"));

    CrearTablasDocumento("ENTRADA", "LENTRADA", new TTablaCamposCalculados(this), new TTablaCamposCalculados(this));
    Proveedor = CrearTabla("Proveedor", "PROVEEDR");
    DSProveedor = CrearFuente("DSProveedor", Proveedor);
    Moneda = CrearTabla("Moneda", "MONEDA");
    DSMoneda = CrearFuente("DSMoneda", Moneda);
    DirRecepcion = CrearTabla("DirRecepcion", "DIRRECEP");
    DSDirRecepcion = CrearFuente("DSDirRecepcion", DirRecepcion);
    Transporte = CrearTabla("Transporte", "TRANSPRT");
    DSTransporte = CrearFuente("DSTransporte", Transporte);
    FPago = CrearTabla("FPago", "FPAGO");
    DSFPago = CrearFuente("DSFPago", FPago);
    NAlmacen = CrearTabla("NAlmacen", "NALMACEN");
    Parte = CrearTabla("Parte", "PARTE");
    ParteMat = CrearTabla("ParteMat", "PARTMAT");
    ParteMatF = CrearTabla("ParteMatF", "PARTMATF");

    CrearCampos();
    EnlazarControles();
    PrepararDocumento();
    CrearColumnas();
    EnlazarEventos();
    OnCreate = [this](QObject *) { FormCreate(); };
    Create();
}

TfCCOMRECE::~TfCCOMRECE()
{
    delete ui;
}

// ---- Creation ------------------------------------------------------------------------------------

void TfCCOMRECE::CrearCampos()
{
    // The cast is unchecked and holds because the constructor passes two TTablaCamposCalculados to
    // CrearTablasDocumento; the same goes for Table2 below. With another table class this would be
    // undefined behaviour.
    auto *cabecera = static_cast<TTablaCamposCalculados *>(Table1);
    // Each calculated field names the one it follows, so the eight totals form a chain:
    // ImporteDtoComercial after ImporteAnticipo, ImporteDtoPPago after ImporteDtoComercial, and so
    // on to TotalRegistro. Reordering kTotales therefore reorders the fields of the table.
    QString anterior = QStringLiteral("ImporteAnticipo");
    for (const char *nombre : kTotales) {
        cabecera->AgregarCampoCalculado(QString::fromLatin1(nombre), TFieldType::ftFloat, 0, anterior);
        anterior = QString::fromLatin1(nombre);
    }
    // The totals are worked out only when asked for (a scroll or a post), not at every change.
    Table1->SetAutoCalcFields(false);
    Table1->OnCalcFields = [this](TDataSet *) { Table1CalcFields(); };
    // The time of the receipt is shown and typed as a time of day.
    Table1->AfterOpen = [this](TDataSet *) {
        auto *hora = dynamic_cast<TDateTimeField *>(Table1->FindField(QStringLiteral("Hora")));
        // If the column is missing or is not a date-time field, the cast gives null and the field
        // keeps its standard display.
        if (!hora || !ModuloDatos) return;
        hora->SetDisplayFormat(QStringLiteral("HH:MM:SS"));
        hora->OnGetText = [](TField *f, QString &t, bool d) { ModuloDatos->GetTextHora(f, t, d); };
        hora->OnSetText = [](TField *f, const QString &t) { ModuloDatos->SetTextHora(f, t); };
    };
    // The line's unit text and the stock texts of its article, placed where the record exchange
    // file puts them.
    auto *lineas = static_cast<TTablaCamposCalculados *>(Table2);
    lineas->AgregarCampoCalculado(QStringLiteral("TextoUnidad"), TFieldType::ftString, 20, QStringLiteral("NumeroMovimiento"));
    // The three stock texts are chained in the same way, Disponible after Cantidad2, PteEnviar
    // after Disponible and PteRecibir after PteEnviar.
    anterior = QStringLiteral("Cantidad2");
    for (const char *nombre : {"Disponible", "PteEnviar", "PteRecibir"}) {
        lineas->AgregarCampoCalculado(QString::fromLatin1(nombre), TFieldType::ftString, 30, anterior);
        anterior = QString::fromLatin1(nombre);
    }
    Table2->OnCalcFields = [this](TDataSet *) { Table2CalcFields(); };
    Table2->AfterOpen = [this](TDataSet *) {
        // Lines read anew may hold lines added elsewhere.
        UltimaLineaAgregada = 0;
        // The mask is set again at each opening, and fields that are absent or not numeric are
        // passed over. It groups thousands and shows at most two decimals, so 1234.5 appears with
        // a thousands separator and a single decimal.
        for (const char *c : kCamposImporte)
            if (auto *f = dynamic_cast<TNumericField *>(Table2->FindField(QString::fromLatin1(c))))
                f->SetDisplayFormat(QStringLiteral("#,###.##"));
    };
}

// Takes the controls from the generated ui object into the members that the rest of the class
// uses, then binds them to the tables. It relies on DataSource1 and the lookup sources, so it has
// to run after the constructor has created them.
void TfCCOMRECE::EnlazarControles()
{
    PanelHerramientas = ui->PanelHerramientas;
    PanelCabecera = ui->PanelCabecera;
    PanelLineas = ui->PanelLineas;
    PanelPie = ui->PanelPie;
    PanelTotales = ui->PanelTotales;
    pbImportar2_Pedido = ui->pbImportar2_Pedido;
    pbImportar = ui->pbImportar;
    pbExportar = ui->pbExportar;
    pbImportar3_TESKANET = ui->pbImportar3_TESKANET;
    pbImprimir_ConDialogo = ui->pbImprimir_ConDialogo;
    pbImprimir2_Inspecciones = ui->pbImprimir2_Inspecciones;
    pbImprimir3_Etiquetas = ui->pbImprimir3_Etiquetas;
    pbAccederA_InformeInspeccion = ui->pbAccederA_InformeInspeccion;
    pbImprimir4_Facturar = ui->pbImprimir4_Facturar;
    pbGrid_Zoom = ui->pbGrid_Zoom;
    LabelNumeroRegistro = ui->LabelNumeroRegistro;
    LabelDestino = ui->LabelDestino;
    LabelDestino2 = ui->LabelDestino2;
    LabelCodigoDireccionRecepcion = ui->LabelCodigoDireccionRecepcion;
    LabelQBX = ui->LabelQBX;
    EditNumeroRegistro = ui->EditNumeroRegistro;
    EditFecha = ui->EditFecha;
    EditHora = ui->EditHora;
    EditCodigoProveedor = ui->EditCodigoProveedor;
    EditNombreProveedor = ui->EditNombreProveedor;
    EditNumeroAlbaran = ui->EditNumeroAlbaran;
    EditNuestroPedido = ui->EditNuestroPedido;
    EditDestino = ui->EditDestino;
    EditDestino2 = ui->EditDestino2;
    EditCambio = ui->EditCambio;
    EditDtoComercial = ui->EditDtoComercial;
    EditDtoEspecial = ui->EditDtoEspecial;
    EditDtoPPago = ui->EditDtoPPago;
    EditRgoFinanciacion = ui->EditRgoFinanciacion;
    EditImporteEmbalaje = ui->EditImporteEmbalaje;
    EditImportePortes = ui->EditImportePortes;
    EditPorcentajeIVAPortes = ui->EditPorcentajeIVAPortes;
    EditPorcentajeRECPortes = ui->EditPorcentajeRECPortes;
    EditTipoEmbalaje = ui->EditTipoEmbalaje;
    EditNumeroBultos = ui->EditNumeroBultos;
    EditPesoNeto = ui->EditPesoNeto;
    EditPesoBruto = ui->EditPesoBruto;
    EditImporteAnticipo = ui->EditImporteAnticipo;
    EditTipoPortes = ui->EditTipoPortes;
    EditCodigoFPago = ui->EditCodigoFPago;
    EditCodigoMoneda = ui->EditCodigoMoneda;
    EditCodigoTransporte = ui->EditCodigoTransporte;
    EditCodigoDireccionRecepcion = ui->EditCodigoDireccionRecepcion;
    EditObservaciones = ui->EditObservaciones;
    EditImporteDtoComercial = ui->EditImporteDtoComercial;
    EditImporteDtoEspecial = ui->EditImporteDtoEspecial;
    EditImporteDtoPPago = ui->EditImporteDtoPPago;
    EditImporteRgoFinanciacion = ui->EditImporteRgoFinanciacion;
    EditSubtotal = ui->EditSubtotal;
    EditBaseImponible = ui->EditBaseImponible;
    EditImpuestos = ui->EditImpuestos;
    EditTotalRegistro = ui->EditTotalRegistro;
    PageControl1 = ui->PageControl1;
    PagDescuentos = ui->PagDescuentos;
    PagTransporte = ui->PagTransporte;
    PagMoneda = ui->PagMoneda;
    PagFormaPago = ui->PagFormaPago;
    PagObservaciones = ui->PagObservaciones;
    PagStocks = ui->PagStocks;
    EditDisponible = ui->EditDisponible;
    EditPteEnviar = ui->EditPteEnviar;
    EditPteRecibir = ui->EditPteRecibir;
    pbVer_DesglosePendienteEnviar = ui->pbVer_DesglosePendienteEnviar;
    pbVer_DetallePendienteRecibir = ui->pbVer_DetallePendienteRecibir;
    // These four tell the document base class which of this form's controls play its general
    // parts: key edit, key label, zoom button and the panel that goes with the zoom.
    CampoClave = EditNumeroRegistro;
    LabelNumero = LabelNumeroRegistro;
    BotonZoom = pbGrid_Zoom;
    PanelZoom = PanelPie;

    // Every header edit is named "Edit" + its field, but the destinations and the carriage's
    // surcharge, and the totals, which are the header's calculated fields.
    const auto enlazar = [this](TDBEdit *e, const QString &campo) {
        e->SetDataSource(DataSource1);
        e->SetDataField(campo);
    };
    // The field name is the object name without its first four letters: EditFecha is bound to
    // Fecha and EditSubtotal to Subtotal. Renaming one of these controls in the form design
    // therefore changes the field it looks for.
    for (TDBEdit *e : {EditNumeroRegistro, EditFecha, EditHora, EditCodigoProveedor, EditNumeroAlbaran, EditNuestroPedido,
                       EditCambio, EditDtoComercial, EditDtoEspecial, EditDtoPPago, EditRgoFinanciacion, EditImporteEmbalaje,
                       EditImportePortes, EditPorcentajeIVAPortes, EditTipoEmbalaje, EditNumeroBultos, EditPesoNeto,
                       EditPesoBruto, EditImporteAnticipo, EditImporteDtoComercial, EditImporteDtoEspecial,
                       EditImporteDtoPPago, EditImporteRgoFinanciacion, EditSubtotal, EditBaseImponible, EditImpuestos,
                       EditTotalRegistro})
        enlazar(e, e->objectName().mid(4));
    enlazar(EditDestino, QStringLiteral("DestinoContable"));
    enlazar(EditDestino2, QStringLiteral("DestinoContable2"));
    enlazar(EditPorcentajeRECPortes, QStringLiteral("PorcentajeRgoPortes"));
    // The totals are calculated fields and cannot be typed. The three stock boxes are locked as
    // well, although they are given no field here.
    for (TDBEdit *e : {EditImporteDtoComercial, EditImporteDtoEspecial, EditImporteDtoPPago, EditImporteRgoFinanciacion,
                       EditSubtotal, EditBaseImponible, EditImpuestos, EditTotalRegistro, EditDisponible, EditPteEnviar,
                       EditPteRecibir}) {
        e->SetReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    EditTipoPortes->SetDataSource(DataSource1);
    EditTipoPortes->SetDataField(QStringLiteral("TipoPortes"));
    // The empty first entry lets a receipt have no carriage type.
    EditTipoPortes->SetItems({QString(), QStringLiteral("Debidos"), QStringLiteral("Pagados"), QStringLiteral("En Factura")});
    EditObservaciones->SetDataSource(DataSource1);
    EditObservaciones->SetDataField(QStringLiteral("Observaciones"));
    // Tab types a tab character in the remarks instead of moving to the next control.
    EditObservaciones->setTabChangesFocus(false);
    // Binds a lookup box to the header field it stores and to the table it lists. The key is
    // Codigo in every one of these tables; only the field shown changes. EditNombreProveedor
    // stores into CodigoProveedor, the field EditCodigoProveedor edits too, so a supplier can be
    // chosen by code or by name.
    const auto lista = [this](TDBLookupComboBox *c, const char *campo, TKRMDataSource *fuente, const char *mostrado) {
        c->SetDataSource(DataSource1);
        c->SetDataField(QString::fromLatin1(campo));
        c->SetListSource(fuente);
        c->SetKeyField(QStringLiteral("Codigo"));
        c->SetListField(QString::fromLatin1(mostrado));
    };
    lista(EditNombreProveedor, "CodigoProveedor", DSProveedor, "Nombre");
    lista(EditCodigoDireccionRecepcion, "CodigoDireccionRecepcion", DSDirRecepcion, "Nombre");
    lista(EditCodigoTransporte, "CodigoTransporte", DSTransporte, "Nombre");
    lista(EditCodigoFPago, "CodigoFPago", DSFPago, "Descripcion");
    lista(EditCodigoMoneda, "CodigoMoneda", DSMoneda, "Descripcion");
}

// Creates every column the grid can have, in display order, whatever the options say.
// OcultarColumnasOpcionales and ColocarDestinos later hide or retitle them by field name, so a
// name changed here has to be changed there as well.
void TfCCOMRECE::CrearColumnas()
{
    DBGrid1->SetDataSource(DataSource2);
    struct Columna
    {
        const char *campo, *titulo;
        int ancho;
    };
    const Columna columnas[] = {{"CodigoAlmacenEntrada", "Almacén", 60},
                                {"CodigoArticulo", "Artículo", 120},
                                {"Version", "Versión", 60},
                                {"Descripcion", "Descripción", 220},
                                {"DescripcionAmpliada", "...", 16},
                                {"Cantidad", "Cantidad", 80},
                                {"Cantidad2", "Cantidad (2)", 80},
                                {"Precio", "Precio", 80},
                                {"Dto1", "%Dto1", 50},
                                {"Dto2", "%Dto2", 50},
                                {"Dto3", "%Dto3", 50},
                                {"Importe", "Importe", 90},
                                {"PorcentajeIVA", "%IVA", 50},
                                {"PorcentajeRgo", "%Rgo", 50},
                                {"NumeroLote", "N.Lote/Serie", 100},
                                {"FechaCaducidad", "F.Caducidad", 80},
                                {"Ubicacion", "Ubicación", 80},
                                {"Destino", "Destino", 100},
                                {"DestinoContable", "Destino Contable", 100},
                                {"DestinoContable2", "Destino Contable 2", 100},
                                {"NumeroPedido", "Nº Pedido", 70},
                                {"LineaPedido", "L.Pedido", 50},
                                {"NumeroFactura", "Nº Factura", 90},
                                {"NumeroMovimiento", "Nº Movimiento", 80}};
    for (const Columna &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        // The titles hold accented letters and are read as UTF-8; the field names are plain ASCII,
        // for which fromLatin1 is enough.
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    // What other processes write is shown, not typed.
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        const QString campo = DBGrid1->Columns()[i]->FieldName();
        if (campo == QLatin1String("NumeroPedido") || campo == QLatin1String("LineaPedido")
            || campo == QLatin1String("NumeroFactura") || campo == QLatin1String("NumeroMovimiento"))
            DBGrid1->Columns()[i]->SetReadOnly(true);
    }

    // The grid's pop-up items of the label list and of lot copies.
    const auto item = [this](TMenuItem *&m, const char *nombre, const char *titulo) {
        // The member pointer comes in by reference, so the new item is stored in the form itself.
        // EnlazarEventos dereferences these four members and for that reason runs after this
        // method.
        m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        PopupMenuRejilla->Items()->Add(m);
    };
    item(InicializarlaListadeEtiquetasdeRecpecin1, "InicializarlaListadeEtiquetasdeRecpecin1",
         "&Inicializar la Lista de Etiquetas de Recepción");
    item(AgregarlasEtiquetasdelaLneaalaLista1, "AgregarlasEtiquetasdelaLneaalaLista1",
         "&Agregar la Línea a la Lista de Etiquetas de Recepción");
    item(AgregartodaslaslneasalaListadeEtiquetasdeRecepcin1, "AgregartodaslaslneasalaListadeEtiquetasdeRecepcin1",
         "Agregar &Todas las Líneas a la Lista de Etiquetas de Recepción");
    item(DuplicarLineaNumerosLote, "DuplicarLineaNumerosLote", "&Duplicar la Línea para otros Números de Lote");
}

// Connects the tables, the grid, the edits and the buttons to their handlers. It is the last
// wiring step before Create(), and the handlers are in place before FormCreate opens the tables.
void TfCCOMRECE::EnlazarEventos()
{
    // Header.
    Table1->OnNewRecord = [this](TDataSet *) { Table1NewRecord(); };
    Table1->BeforeEdit = [this](TDataSet *) { Table1BeforeEdit(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    Table1->AfterDelete = [this](TDataSet *) { Table1AfterDelete(); };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    // The data source keeps its own handler (it ranges the lines to the header shown) and calls
    // the form's after it.
    DataSource1->FOldDataChangeEvent = [this](QObject *, TField *f) { DataSource1DataChange(f); };
    DSMoneda->OnDataChange = [this](QObject *, TField *f) { DSMonedaDataChange(f); };

    // Lines (the before-insert is the base's virtual one).
    Table2->OnNewRecord = [this](TDataSet *) { Table2NewRecord(); };
    Table2->BeforeEdit = [this](TDataSet *) { Table2BeforeEdit(); };
    Table2->BeforePost = [this](TDataSet *) { Table2BeforePost(); };
    Table2->AfterPost = [this](TDataSet *) { Table2AfterPost(); };
    Table2->AfterCancel = [this](TDataSet *) { Table2AfterCancel(); };
    Table2->BeforeDelete = [this](TDataSet *) { Table2BeforeDelete(); };
    Table2->AfterDelete = [this](TDataSet *) { Table2AfterDelete(); };
    // One callback serves the six watched fields and picks the handler by name. The field object
    // is looked up at each change, so no pointer from an earlier opening of the table is kept. A
    // field added to the list also needs its branch in the chain.
    VigilarCamposLinea(Table2,
                       {QStringLiteral("CodigoArticulo"), QStringLiteral("Cantidad"), QStringLiteral("Precio"),
                        QStringLiteral("Dto1"), QStringLiteral("Dto2"), QStringLiteral("Dto3")},
                       [this](const QString &campo) {
                           TField *f = Table2->FindField(campo);
                           if (campo == QLatin1String("CodigoArticulo")) Table2CodigoArticuloChange(f);
                           else if (campo == QLatin1String("Cantidad")) Table2CantidadChange(f);
                           else if (campo == QLatin1String("Precio")) Table2PrecioChange(f);
                           else if (campo == QLatin1String("Dto1")) Table2Dto1Change(f);
                           else if (campo == QLatin1String("Dto2")) Table2Dto2Change(f);
                           else if (campo == QLatin1String("Dto3")) Table2Dto3Change(f);
                       });

    // The grid.
    DBGrid1->OnEnter = [this](QObject *s) { DBGrid1Enter(s); };
    DBGrid1->OnColExit = [this](QObject *s) { DBGrid1ColExit(s); };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };

    // The key edit (the base hooks its exit to CampoClaveExit: it becomes this form's).
    QObject::connect(EditNumeroRegistro, &QLineEdit::textEdited, this, [this] { EditNumeroRegistroChange(EditNumeroRegistro); });
    EditNumeroRegistro->OnExit = [this](QObject *s) { EditNumeroRegistroExit(s); };

    // Header edits.
    EditCodigoProveedor->OnExit = [this](QObject *s) { EditCodigoProveedorExit(s); };
    EditDestino->OnDblClick = [this](QObject *s) { EditDestinoDblClick(s); };
    EditDestino2->OnDblClick = [this](QObject *s) { EditDestinoDblClick(s); };
    // A refused value sends the focus back to the edit just left. Outside an edit of the header
    // nothing is checked, so a receipt that is only being viewed never holds the user in a field.
    for (TDBEdit *e : {EditFecha, EditDestino, EditDestino2})
        e->OnExit = [this](QObject *s) {
            if (EnEdicion(Table1) && !ValidarDatosEntrada(s, nullptr)) static_cast<QWidget *>(s)->setFocus();
        };
    EditDtoComercial->OnExit = [this](QObject *s) { EditDtoComercialExit(s); };
    EditDtoEspecial->OnExit = [this](QObject *s) { EditDtoEspecialExit(s); };
    EditDtoPPago->OnExit = [this](QObject *s) { EditDtoPPagoExit(s); };
    EditRgoFinanciacion->OnExit = [this](QObject *s) { EditRgoFinanciacionExit(s); };
    EditImporteEmbalaje->OnExit = [this](QObject *s) { EditImporteEmbalajeExit(s); };
    EditImportePortes->OnExit = [this](QObject *s) { EditImportePortesExit(s); };
    EditPorcentajeIVAPortes->OnExit = [this](QObject *s) { EditPorcentajeIVAPortesExit(s); };
    EditPorcentajeRECPortes->OnExit = [this](QObject *s) { EditPorcentajeRECPortesExit(s); };
    // activated is emitted when the user picks an entry, not when the program changes the current
    // one, so moving between receipts does not count as choosing a currency.
    QObject::connect(EditCodigoMoneda, QOverload<int>::of(&QComboBox::activated), this,
                     [this](int) { EditCodigoMonedaClick(EditCodigoMoneda); });

    // The documents and processes that follow a receipt.
    pbImportar2_Pedido->OnClick = [this](QObject *s) { pbImportar2_PedidoClick(s); };
    pbImportar->OnClick = [this](QObject *s) { pbImportarClick(s); };
    pbExportar->OnClick = [this](QObject *s) { pbExportarClick(s); };
    pbImportar3_TESKANET->OnClick = [this](QObject *s) { pbImportar3_TESKANETClick(s); };
    pbImprimir_ConDialogo->OnClick = [this](QObject *s) { pbImprimir_ConDialogoClick(s); };
    pbImprimir2_Inspecciones->OnClick = [this](QObject *s) { pbImprimir2_InspeccionesClick(s); };
    pbImprimir3_Etiquetas->OnClick = [this](QObject *s) { pbImprimir3_EtiquetasClick(s); };
    pbAccederA_InformeInspeccion->OnClick = [this](QObject *s) { pbAccederA_InformeInspeccionClick(s); };
    pbImprimir4_Facturar->OnClick = [this](QObject *s) { pbImprimir4_FacturarClick(s); };
    InicializarlaListadeEtiquetasdeRecpecin1->OnClick = [this](QObject *s) { InicializarlaListadeEtiquetasdeRecpecin1Click(s); };
    AgregarlasEtiquetasdelaLneaalaLista1->OnClick = [this](QObject *s) { AgregarlasEtiquetasdelaLneaalaLista1Click(s); };
    AgregartodaslaslneasalaListadeEtiquetasdeRecepcin1->OnClick =
        [this](QObject *s) { AgregartodaslaslneasalaListadeEtiquetasdeRecepcin1Click(s); };
    EnlazarRejilla();
    Cerrar1->OnClick = [this](QObject *s) { Cerrar1Click(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
}

// Brings the form to its opening state in a set order: parameters refreshed, tables opened,
// optional columns and destinations arranged, the grid's configuration applied, and then the last
// receipt shown. PermitirTable2CalcFields is lowered at the start and raised only at the end, once
// the tables and the remembered values are ready.
void TfCCOMRECE::FormCreate()
{
    PermitirTable2CalcFields = false;
    setWindowTitle(QStringLiteral("Introducción de Registros de Entrada (Recepciones)"));
    CampoClave = EditNumeroRegistro;
    IndiceMaestro = QStringLiteral("NumeroRegistro");
    IndiceBusqueda = 0;
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());

    if (fGENEINIC) fGENEINIC->SetActiveTab(PageControl1, PagDescuentos);
    else PageControl1->setCurrentWidget(PagDescuentos);
    // The option columns and destinations are decided from these parameter tables, so they are
    // read afresh first; otherwise an option changed at another workstation could go unnoticed. A
    // module that does not exist gives a null entry, which the loop skips.
    for (TDataSet *p : {MDAlmacen ? static_cast<TDataSet *>(MDAlmacen->Parametros) : nullptr,
                        MDCompras ? static_cast<TDataSet *>(MDCompras->Parametros) : nullptr,
                        MDProduccion ? static_cast<TDataSet *>(MDProduccion->Parametros) : nullptr})
        if (p && p->Active()) TModuloDatos::RefrescarTabla(p);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // Opens just those tables that the general opening above left closed, or all of them when
    // fGENEINIC is null.
    for (TKRMTable *t : {Table1, Table2, Proveedor, Moneda, DirRecepcion, Transporte, FPago, NAlmacen, Parte, ParteMat, ParteMatF})
        if (!t->Active()) TModuloDatosBase::AbrirEIniciarTabla(t);

    ActualizarBotones(false);
    DataSourceStateChange();
    elDatoHaCambiado = false;
    pbSalir->setFocus();
    DocumentacionElectronica1->SetEnabled(true);
    CopiarRegistrosaOtrasEmpresas1->SetVisible(true);
    CamposModificados.clear();

    // Both calls must follow the opening of the parameters and come before the grid configuration
    // below, which is applied under this form's object name to columns already hidden and titled.
    OcultarColumnasOpcionales();
    ColocarDestinos();

    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
    PanelLineasHeight = PanelLineas->height();

    if (Proveedor->Active()) TModuloDatos::RefrescarTabla(Proveedor);
    // Puts payment terms and carriers in the order of their Clave2 index, which is the order their
    // lookup boxes follow.
    for (TKRMTable *t : {FPago, Transporte})
        if (t->Active()) t->SetIndexName(TModuloDatos::IndexNameReal(t, QStringLiteral("Clave2")));

    // The entry opens on the last receipt. This move can itself run the scroll handler, so the
    // remembered data below are cleared after it and not before.
    if (Table1->Active()) Table1->Last();
    DatosAnteriores = Variant();
    DatosAnteriores2 = Variant();
    ClaveAnterior2 = Variant();
    FechaAnt.clear();
    HayQueModificarLinea = false;

    // The list of labels begins with the selection read from the data module under this kind, or
    // empty when there is no module.
    ListaEtiquetasRecepcion =
        ModuloDatos ? ModuloDatos->GestionSeleccionRangos(QStringLiteral("Etiqueta Recepcion"), QStringLiteral("Leer"), QString())
                    : QString();
    PermitirTable2CalcFields = true;
    // Called directly because the earlier scroll came while PermitirTable2CalcFields was still
    // off; this second pass works on the same receipt with the flag raised.
    Table1AfterScroll();
}

// Hides the columns whose option is not exactly "SI"; a parameter that is missing therefore hides
// its column. Nothing is shown again here, so the method expects the full set that CrearColumnas
// has just made.
void TfCCOMRECE::OcultarColumnasOpcionales()
{
    TDataSet *almacen = MDAlmacen ? MDAlmacen->Parametros : nullptr;
    if (Parametro(almacen, "ControlAlmacenes") != QLatin1String("SI"))
        OcultarColumnaDBGrid(QStringLiteral("CodigoAlmacenEntrada"), DBGrid1);
    if (Parametro(almacen, "ControlNumeroLote") != QLatin1String("SI")) {
        OcultarColumnaDBGrid(QStringLiteral("NumeroLote"), DBGrid1);
        OcultarColumnaDBGrid(QStringLiteral("FechaCaducidad"), DBGrid1);
    }
    if (Parametro(almacen, "ControlVersion") != QLatin1String("SI")) OcultarColumnaDBGrid(QStringLiteral("Version"), DBGrid1);
    if (Parametro(almacen, "ControlUbicaciones") != QLatin1String("SI"))
        OcultarColumnaDBGrid(QStringLiteral("Ubicacion"), DBGrid1);
    // The number of discounts a purchase line uses. A value of 2 hides Dto3 and keeps the others,
    // 1 hides Dto3 and Dto2, and 0, also used when the parameter is not available, hides all
    // three.
    const int descuentos =
        ModuloDatos && ModuloDatos->ParamGeneralesNumeroDtosLineaCompra ? ModuloDatos->ParamGeneralesNumeroDtosLineaCompra->AsInteger() : 0;
    if (descuentos < 3) OcultarColumnaDBGrid(QStringLiteral("Dto3"), DBGrid1);
    if (descuentos < 2) OcultarColumnaDBGrid(QStringLiteral("Dto2"), DBGrid1);
    if (descuentos <= 0) OcultarColumnaDBGrid(QStringLiteral("Dto1"), DBGrid1);
    const bool dosUnidades = ModuloDatos && ModuloDatos->ParamGeneralesCantidadUdAltCompra
        && ModuloDatos->ParamGeneralesCantidadUdAltCompra->AsString() == QLatin1String("SI");
    if (!dosUnidades) OcultarColumnaDBGrid(QStringLiteral("Cantidad2"), DBGrid1);
}

// Shows or hides the two accounting destinations in the header and in the grid together, closes
// the gap that a hidden edit leaves, and then sets the titles. Positions come first and labels
// afterwards, because each label copies the final place and width of its edit.
void TfCCOMRECE::ColocarDestinos()
{
    TDataSet *contables = MDContabilidad ? MDContabilidad->Parametros : nullptr;
    const bool destino = Parametro(contables, "SolicitarDestinoApunte") == QLatin1String("SI");
    const bool destino2 = Parametro(contables, "SolicitarDestino2Apunte") == QLatin1String("SI");
    EditDestino->setVisible(destino);
    LabelDestino->setVisible(destino);
    EditDestino2->setVisible(destino2);
    LabelDestino2->setVisible(destino2);
    if (!destino) OcultarColumnaDBGrid(QStringLiteral("DestinoContable"), DBGrid1);
    if (!destino2) OcultarColumnaDBGrid(QStringLiteral("DestinoContable2"), DBGrid1);

    // The reception address takes the room of the destinations hidden.
    QRect combo = EditCodigoDireccionRecepcion->geometry();
    // Both rectangles are read before anything moves, since the sums below need the places from
    // the design.
    const QRect d1 = EditDestino->geometry();
    const QRect d2 = EditDestino2->geometry();
    if (!destino && !destino2) {
        // The 4 stands for two gaps of 2 pixels. With a combo 200 wide and two destinations of 80,
        // the combo grows to 364; with a single one hidden it grows by 80 + 2, to 282.
        combo.setWidth(combo.width() + d1.width() + d2.width() + 4);
    } else if (!destino) {
        combo.setWidth(combo.width() + d1.width() + 2);
    } else if (!destino2) {
        combo.setWidth(combo.width() + d1.width() + 2);
        // Here the first destination stays visible and has to step aside for the wider combo.
        // right() is the last pixel inside, so + 1 is the first free one and + 2 the gap: a combo
        // at 10, now 282 wide, ends at 291 and the edit moves to 294.
        EditDestino->move(combo.right() + 1 + 2, d1.y());
    }
    EditCodigoDireccionRecepcion->setGeometry(combo);
    for (auto [etiqueta, edit] : {std::pair{LabelDestino, EditDestino}, std::pair{LabelDestino2, EditDestino2}}) {
        etiqueta->move(edit->x(), etiqueta->y());
        etiqueta->resize(edit->width(), etiqueta->height());
    }

    if (MDContabilidad) {
        LabelDestino->SetCaption(MDContabilidad->GetTituloCampoDestino(QStringLiteral("DestinoContable")));
        LabelDestino2->SetCaption(MDContabilidad->GetTituloCampoDestino(QStringLiteral("DestinoContable2")));
        const struct
        {
            const char *campo, *corto, *largo;
        } titulos[] = {{"DestinoContable", "Destino", "Destino Contable"}, {"DestinoContable2", "Destino 2", "Destino Contable 2"}};
        for (const auto &t : titulos) {
            QString titulo = MDContabilidad->GetTituloCampoDestino(QString::fromLatin1(t.campo));
            // The short standard title suits the header label but is lengthened for the grid:
            // "Destino" becomes "Destino Contable". A title of the company's own, such as "Obra",
            // differs from the short one and is used unchanged.
            if (titulo == QLatin1String(t.corto)) titulo = QString::fromLatin1(t.largo);
            for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
                if (DBGrid1->Columns()[i]->FieldName() == QLatin1String(t.campo)) DBGrid1->Columns()[i]->Title().SetCaption(titulo);
        }
    }
}

// ---- Browse and edit sets ------------------------------------------------------------------------

void TfCCOMRECE::ActualizarBotones(bool Edicion)
{
    ActivarModoEdicion(Edicion);
}

// Brings buttons and key edit into line with the state of the tables. Back in browsing, the mark
// of a typed key is dropped, so the next edit of a header does not begin as if its number had been
// changed.
void TfCCOMRECE::DataSourceStateChange()
{
    ActualizarBotones(EnEdicionAlguna());
    MostrarClaveEditable(QColor(Qt::white));
    if (Table1->State() == TDataSetState::dsBrowse) elDatoHaCambiado = false;
}

void TfCCOMRECE::Cerrar1Click(QObject *)
{
    Close();
}

void TfCCOMRECE::FormActivate(QObject *)
{
    update();
}

// ---- The key edit --------------------------------------------------------------------------------

void TfCCOMRECE::EditNumeroRegistroChange(QObject *)
{
    // Hooked to textEdited, which reports typing but not texts set by the program, so scrolling to
    // another receipt does not raise the mark. It is true only for an existing header; a new one
    // has its number checked on exit in any case.
    elDatoHaCambiado = Table1->State() == TDataSetState::dsEdit;
}

// Checks the receipt number when the edit is left, in order of cost: empty or cancelled, then the
// number's range, then the form's own rules, and last the search for a duplicate in the table. A
// failure at one step ends the method, so at most one of its own messages appears.
void TfCCOMRECE::EditNumeroRegistroExit(QObject *Sender)
{
    if (!EnEdicion(Table1)) return;
    const QString texto = EditNumeroRegistro->text().trimmed();
    // Left empty, or towards the cancel button: the header is given up.
    if (texto.isEmpty() || pbCancelar->hasFocus()) {
        Table1->Cancel();
        return;
    }
    bool esNumero = false;
    // Read as 64 bits so that a long number is refused by the range and does not overflow:
    // 5000000000 converts and fails the upper limit, while a text too long even for 64 bits, or
    // with letters, clears esNumero.
    const qint64 valor = texto.toLongLong(&esNumero);
    if (!esNumero || valor < 1 || valor > 999999999) {
        MensajeSegunSilencio(QStringLiteral("¡ El valor debe estar entre 1 y 999999999 !"));
        EditNumeroRegistro->setFocus();
        return;
    }
    if (!ValidarDatosEntrada(Sender, nullptr)) return;
    if (!ModuloDatos) return;
    // A new header must not take any number already in the table. For an existing header the
    // search runs only if the number was typed over, because an untouched number would find the
    // record itself and be reported as a duplicate.
    if (Table1->State() == TDataSetState::dsInsert) {
        if (ModuloDatos->ExisteRegistro(Table1, QString::number(valor))) {
            MensajeSegunSilencio(QStringLiteral("¡ Ya existe el registro !"));
            EditNumeroRegistro->setFocus();
        }
    } else if (elDatoHaCambiado && ModuloDatos->ExisteRegistro(Table1, QString::number(valor))) {
        MensajeSegunSilencio(QStringLiteral("¡ Ya existe el registro !"));
    }
}

// ---- Posting -------------------------------------------------------------------------------------

void TfCCOMRECE::pbConformeClick(QObject *)
{
    // The header goes first because the lines belong to its number. Each table is passed as its
    // own sender, which is how GrabarDatos knows what to post.
    if (EnEdicion(Table1)) GrabarDatos(Table1);
    if (EnEdicion(Table2)) GrabarDatos(Table2);
}

// Posts the header or the lines, whichever table is the sender, and ends in one of three ways. A
// refused check leaves the record open for correction; a clash with another workstation cancels
// the edit with a message; any other error is thrown on to the caller. Callers learn the outcome
// by asking whether the table is still being edited, as DBGrid1Enter does.
void TfCCOMRECE::GrabarDatos(QObject *Sender)
{
    TDataSet *tabla = Sender == Table1 ? static_cast<TDataSet *>(Table1) : Sender == Table2 ? static_cast<TDataSet *>(Table2) : nullptr;
    if (!tabla || !EnEdicion(tabla)) return;
    // Read now because a successful Post returns the table to browsing and the difference between
    // insert and edit would be lost.
    const bool insercion = tabla->State() == TDataSetState::dsInsert;
    // A unit of work the post itself opened (its before-post) and could not end is taken back
    // here; one that was open before belongs to the caller, which is told that it failed.
    const bool abiertaAntes = TransaccionEnCurso;
    const auto deshacerPropia = [abiertaAntes] {
        // TransaccionEnCurso is tested again at the moment of the call, since the post may have
        // failed before Table1BeforePost opened anything, and then there is nothing to take back.
        if (!abiertaAntes && TransaccionEnCurso && fGENEINIC) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    };
    if (tabla == Table1 && insercion) {
        // A number another workstation took meanwhile is reassigned, and the user told.
        if (ModuloDatos) {
            ModuloDatos->GrabarRegistroSeguro(Table1, Table1->FieldByName(QStringLiteral("NumeroRegistro")));
            // Still being edited after the call means that the header was not stored, so a unit of
            // work begun for it is undone. Without a data module, control falls through to the
            // plain Post below.
            if (EnEdicion(Table1)) deshacerPropia();
            return;
        }
    }
    try {
        // The EAbort handler stands before the general one: a refused check is not an error and
        // must reach neither the test of the message nor the rethrow.
        tabla->Post();
    } catch (const EAbort &) {
        // The checks refused the post and said why: the record stays as it is.
        deshacerPropia();
        return;
    } catch (const std::exception &e) {
        deshacerPropia();
        // An unknown error is passed on with the edit still open, but only after the post's own
        // unit of work has been undone.
        if (!EsRechazoGrabacion(ExceptionMessage(e))) throw;
        // Another workstation changed, locked or took the record: the edit is given up.
        if (EnEdicion(tabla)) tabla->Cancel();
        MensajeSegunSilencio(tabla == Table2 && insercion ? QStringLiteral("¡ El registro ya existe !") : kImposibleModificar);
        // A unit of work still open at this point was there before the post. The flag reports the
        // failure to its owner, and while it is set Table1BeforePost opens no new one.
        if (TransaccionEnCurso) ErrorEnTransaccion = true;
    }
    if (tabla == Table2 && insercion) {
        // Lines are entered one after another.
        Table2->Append();
        DBGrid1->setFocus();
    }
}

void TfCCOMRECE::Table1BeforePost()
{
    // Kept because after the post the table is browsing again and no longer tells whether the
    // record was new.
    EstadoAnterior = Table1->State();
    // Abort throws, so a refused header never reaches the next statement and leaves no unit of
    // work open. GrabarDatos catches it as EAbort.
    if (!ValidarDatosEntrada(nullptr, nullptr)) Abort();
    // Opened only when none is in progress, none has failed and no order import is running; an
    // outer unit of work is joined rather than nested. If the post then fails, GrabarDatos undoes
    // the one begun here.
    if (!EsImportacionPedidos && !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC) fGENEINIC->IniciarTransaccion();
}

// ---- Destinations, grid --------------------------------------------------------------------------

void TfCCOMRECE::EditDestinoDblClick(QObject *Sender)
{
    // A double click on a receipt being viewed first puts it into edit. If that fails, for
    // instance because the row is locked elsewhere, the click does nothing.
    if (!EnEdicion(Table1)) {
        try {
            Table1->Edit();
        } catch (const std::exception &) {
            return;
        }
        if (!EnEdicion(Table1)) return;
    }
    TDataSet *contables = MDContabilidad ? MDContabilidad->Parametros : nullptr;
    const bool segundo = Sender == EditDestino2;
    // The accounting parameters name the table in which destinations are looked up, one name for
    // each of the two. Without a name there is nothing to search.
    const QString tabla = Parametro(contables, segundo ? "NombreTablaDestino2" : "NombreTablaDestino");
    if (tabla.isEmpty()) return;
    const Variant elegido = BuscarRegistro(tabla, 0, QString());
    // A selection comes back as an array whose first element is the value to store. Anything else,
    // such as a search closed without a choice, leaves the field as it was.
    if (elegido.isArray() && elegido.count() > 0)
        Table1->FieldByName(segundo ? QStringLiteral("DestinoContable2") : QStringLiteral("DestinoContable"))->SetValue(elegido[0]);
}

void TfCCOMRECE::DBGrid1Enter(QObject *)
{
    // Entering the lines stores the header first, as the lines hang from it. If the header is
    // still being edited afterwards, its post was refused, and the method ends before a line can
    // be started on it.
    if (EnEdicion(Table1)) GrabarDatos(Table1);
    if (EnEdicion(Table1)) return;
    DBGrid1->SetSelectedIndex(0);
    DBGrid1->setFocus();
    // The first line is started without being asked for only when there is a receipt and it has no
    // lines yet. A receipt that already has lines is just shown, so passing through the grid adds
    // nothing to it.
    if (!EnEdicion(Table2) && Table1->Active() && !TModuloDatos::EsTablaVacia(Table1) && TModuloDatos::EsTablaVacia(Table2)) {
        try {
            Table2->Append();
        } catch (const std::exception &) {
            // A receipt whose first line cannot be started is left as it is.
        }
    }
}

void TfCCOMRECE::DBGrid1ColExit(QObject *Sender)
{
    if (!EnEdicion(Table2)) return;
    TField *campo = DBGrid1->SelectedField();
    // Checks the cell being left and keeps the focus in the grid when its value is refused. The
    // validation receives the field as well as the sender, since one grid stands for many fields.
    if (!ValidarDatosEntrada(Sender, campo)) DBGrid1->setFocus();
}

void TfCCOMRECE::DBGrid1KeyDown(QObject *, int &Key, Qt::KeyboardModifiers Shift)
{
    // The modifiers are compared as a whole, so Ctrl+Delete deletes the line while Delete alone or
    // Ctrl+Shift+Delete passes through. Setting Key to 0 marks the key as used before the line
    // goes.
    if (Key != Qt::Key_Delete || Shift != Qt::ControlModifier) return;
    Key = 0;
    EliminarLinea();
}

