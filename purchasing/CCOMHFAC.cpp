// TfCCOMHFAC: the controls of the purchase-invoice history, its creation, the buttons of each
// state, the receipt lines of the invoice and the printing of the invoice alone.
#include "purchasing/CCOMHFAC.h"

#include "purchasing/CCOMLFAC.h"
#include "purchasing/PaginaControles.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/AlmamoduSQL.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

// Builds and runs the purchase-invoice history over table FACTURAC. The constructor creates the
// linked tables, lets CrearControles bind the controls to them, starts the inherited master form
// and then hangs its own handlers on the datasets. From there events drive the work: state changes
// recompute the buttons, posts pass through ValidarDatosFactura, and a deletion closes its own
// transaction and reloads the receipt lines. Efecto() selects the payments or the collections
// according to m_cobros. Printing passes the key and date of the current invoice to the listing
// form as a range of one.
TfCCOMHFAC::TfCCOMHFAC(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha)
{
    setObjectName(QStringLiteral("fCCOMHFAC"));
    // Creates a table component owned by the form and only names its database table; opening it is
    // a separate step. The first argument becomes the object name, the second the table in the
    // database.
    const auto tabla = [this](const char *nombre, const char *tablaBD) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tablaBD));
        return t;
    };
    const auto fuente = [this](const char *nombre, TDataSet *t) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(t);
        return f;
    };
    Pago = tabla("Pago", "PAGO");
    Cobro = tabla("Cobro", "COBRO");
    Entidad = tabla("Entidad", "ENTIDAD");
    // Entidad follows the current invoice through two fields, so both the bank and the branch code
    // of the invoice must match. The bank and branch names on the due-dates tab are read from this
    // table.
    Entidad->SetMasterSource(DataSource1);
    Entidad->SetMasterFields(QStringLiteral("CodigoEntidad;CodigoSucursal"));
    FPago = tabla("FPago", "FPAGO");
    FPago->SetReadOnly(true);
    Moneda = tabla("Moneda", "MONEDA");
    Proveedor = tabla("Proveedor", "PROVEEDR");
    Proveedor->SetMasterSource(DataSource1);
    Proveedor->SetMasterFields(QStringLiteral("CodigoProveedor"));
    // The receipt lines come from a query without SQL at this point; RefrescarEntradas writes its
    // text anew for the current invoice.
    LEntrada = new TKRMQuery(this);
    LEntrada->setObjectName(QStringLiteral("LEntrada"));
    DSEfecto = fuente("DSEfecto", Pago);
    DSEntidad = fuente("DSEntidad", Entidad);
    DSFPago = fuente("DSFPago", FPago);
    DSMoneda = fuente("DSMoneda", Moneda);
    DSProveedor = fuente("DSProveedor", Proveedor);
    DSLEntrada = fuente("DSLEntrada", LEntrada);

    // The order matters: the controls take the data sources made above, CampoClave needs the edit
    // that CrearControles creates, and it is set before IniciarMaestro starts the form.
    CrearControles();
    CampoClave = EditNumeroFactura;
    IniciarMaestro(QStringLiteral("Histórico de Facturas de Compras"), QStringLiteral("FACTURAC"));

    // FormCreate.
    if (ModuloDatos) {
        // The table is closed before its index is changed and opened again afterwards. Without
        // ModuloDatos the whole step is skipped and FPago is not opened here.
        FPago->Close();
        FPago->SetIndexName(TModuloDatos::IndexNameReal(FPago, QStringLiteral("Clave2")));
        TModuloDatosBase::AbrirEIniciarTabla(FPago);
    }
    TModuloDatos::RefrescarTabla(Proveedor);
    m_baseDatosEfectos = Pago->DatabaseName();
    // Runs after IniciarMaestro and goes through whatever fields the three tables have by then.
    // The cast yields null for fields that are not floating point, so codes, dates and texts keep
    // their format. Only the display changes, not the stored value.
    for (TKRMTable *t : {Table1, Pago, Cobro})
        for (TField *f : t->Fields())
            if (auto *n = dynamic_cast<TFloatField *>(f)) n->SetDisplayFormat(QStringLiteral("#,###.##"));
    Pago->BeforeEdit = [this](TDataSet *) { PagoBeforeEdit(); };
    Pago->OnNewRecord = [this](TDataSet *) { EfectoNewRecord(Pago); };
    Cobro->OnNewRecord = [this](TDataSet *) { EfectoNewRecord(Cobro); };
    for (TKRMTable *t : {Pago, Cobro}) {
        // Prepares a new instalment from the last row of the same table. The flag is cleared
        // first, so an insertion into an empty table does not inherit the true left by an earlier
        // one. With rows present, the last one is copied and the flag set; it is the last row in
        // table order, not the one the cursor was on.
        t->BeforeInsert = [this, t](TDataSet *) {
            m_efectoEnBuffer = false;
            if (ModuloDatos && !TModuloDatos::EsTablaVacia(t)) {
                t->Last();
                ModuloDatos->CopiarRegistroAlBuffer(t);
                m_efectoEnBuffer = true;
            }
        };
        // Posting an instalment checks the invoice data as well, with the same function as the
        // invoice's own post; a false result aborts the post.
        t->BeforePost = [this](TDataSet *) {
            if (!ValidarDatosFactura()) Abort();
        };
    }
    // The handler already on Table1 is copied before being replaced, and the new one calls it
    // after a successful validation. Assigning without this copy would lose the inherited step.
    // Abort() leaves the handler, so a rejected invoice never reaches it.
    const auto antesDeGrabar = Table1->BeforePost;
    Table1->BeforePost = [this, antesDeGrabar](TDataSet *d) {
        if (!ValidarDatosFactura()) Abort();
        if (antesDeGrabar) antesDeGrabar(d);
    };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    Table1->AfterDelete = [this](TDataSet *) {
        // The deletion's own unit of work ends with the row.
        if (m_unidadPropia && fGENEINIC) {
            // The flag goes down before the transaction is closed, so the destructor does not try
            // to close the same one again, even if the call fails with an exception.
            m_unidadPropia = false;
            fGENEINIC->FinalizarTransaccion();
        }
        // After the deletion another invoice, or none, is current, so the receipt lines shown must
        // be read again.
        RefrescarEntradas();
    };
    DataSource1->OnDataChange = [this](QObject *, TField *f) { DataSource1DataChange(f); };
    // The previous state handler is kept and runs first. ActualizarBotonesFactura comes after it
    // and so has the last word on the buttons it sets.
    const auto cambioEstado = DataSource1->OnStateChange;
    DataSource1->OnStateChange = [this, cambioEstado](QObject *s) {
        if (cambioEstado) cambioEstado(s);
        ActualizarBotonesFactura();
    };
    // The handlers above were attached after IniciarMaestro, so whatever happened during start-up
    // did not reach them. The buttons and the data-dependent controls are therefore brought up to
    // date once by hand.
    ActualizarBotonesFactura();
    PageControl1->setCurrentWidget(TabGeneral);
    DataSource1DataChange(nullptr);
    resize(760, 560);
    // Comes after resize, so the dimensions it applies can replace the default 760 by 560.
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
}

// The two handlers capture this form, so they are removed before the members and the base class
// are destroyed; an event raised during destruction would otherwise enter a half-destroyed object.
// A transaction still marked as the form's own is then ended through the variant for no changes.
// One already closed by AfterDelete has its flag down and is left alone.
TfCCOMHFAC::~TfCCOMHFAC()
{
    DataSource1->OnDataChange = nullptr;
    DataSource1->OnStateChange = nullptr;
    if (m_unidadPropia && fGENEINIC) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
}

// The list is built on the first call and the same object is returned by reference afterwards. Its
// texts differ from those for collections except for the first, so the two lists are not
// interchangeable.
const QStringList &TfCCOMHFAC::SituacionesPago()
{
    static const QStringList s{QStringLiteral("Pendiente Aceptar"), QStringLiteral("Iniciativa Propia"),
                               QStringLiteral("Iniciativa Proveedor")};
    return s;
}

const QStringList &TfCCOMHFAC::SituacionesCobro()
{
    static const QStringList s{QStringLiteral("Pendiente Aceptar"), QStringLiteral("No Remesable"), QStringLiteral("Remesable")};
    return s;
}

// Evaluated at each call, so handlers that use it follow m_cobros when it changes. Code that keeps
// the pointer would go on working with the earlier table.
TKRMTable *TfCCOMHFAC::Efecto() const
{
    return m_cobros ? Cobro : Pago;
}

// Creates the controls first and binds them at the end in bulk, using their object names. A
// control's name is therefore part of its behaviour: changing it changes the field it is bound to.
// The data sources must exist before this is called.
void TfCCOMHFAC::CrearControles()
{
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(2, 2, 2, 2);
    auto *cabecera = new TPanel(this);
    cabecera->setObjectName(QStringLiteral("PanelCabecera"));
    auto *filaCabecera = new QHBoxLayout(cabecera);
    auto *camposCabecera = new QWidget(cabecera);
    TPaginaControles claves(camposCabecera);
    EditNumeroFactura = claves.Agregar<TDBEdit>("EditNumeroFactura", "Número Factura");
    EditFecha = claves.Agregar<TDBEdit>("EditFecha", "Fecha", 1);
    claves.Agregar<TDBEdit>("EditCodigoProveedor", "Proveedor");
    TDBEdit *nombreProveedor = claves.Agregar<TDBEdit>("ProveedorNombre", "", 1);
    filaCabecera->addWidget(camposCabecera, 1);
    pbImprimir = new TSpeedButton(cabecera);
    pbImprimir->setObjectName(QStringLiteral("pbImprimir"));
    pbImprimir->setText(QStringLiteral("Imprimir"));
    pbImprimir->setToolTip(QStringLiteral("Imprimir el documento de factura actual"));
    pbImprimir->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    pbImprimir->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    pbDocumentacion = new TSpeedButton(cabecera);
    pbDocumentacion->setObjectName(QStringLiteral("pbDocumentacion"));
    pbDocumentacion->setText(QStringLiteral("Documentación"));
    pbDocumentacion->setToolTip(QStringLiteral("Documentación Electrónica"));
    pbDocumentacion->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    pbDocumentacion->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    filaCabecera->addWidget(pbImprimir);
    filaCabecera->addWidget(pbDocumentacion);
    principal->addWidget(cabecera);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Tabs appear in the order of the calls. Titles are converted from UTF-8 because they may
    // carry accents, while the object names are plain ASCII.
    const auto pagina = [this](const char *nombre, const char *titulo) {
        auto *w = new QWidget(PageControl1);
        w->setObjectName(QString::fromLatin1(nombre));
        PageControl1->addTab(w, QString::fromUtf8(titulo));
        return w;
    };
    // General.
    TabGeneral = pagina("TabGeneral", "General");
    TPaginaControles general(TabGeneral);
    for (const auto &[nombre, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"EditNombre", "Nombre"}, {"EditRazonSocial", "Razón Social"}, {"EditDireccion", "Dirección"}})
        general.Agregar<TDBEdit>(nombre, titulo);
    general.Agregar<TDBEdit>("EditCodigoPostal", "C.Postal/Población");
    general.Agregar<TDBEdit>("EditPoblacion", "", 1);
    general.Agregar<TDBEdit>("EditProvincia", "Provincia");
    general.Agregar<TDBEdit>("EditPais", "País", 1);
    general.Agregar<TDBEdit>("EditCIF", "C.I.F.");
    EditOrigen = general.Agregar<TDBComboBox>("EditOrigen", "Origen", 1);
    EditOrigen->SetItems({QStringLiteral("Nacional"), QStringLiteral("Intracomunitario"), QStringLiteral("Intracomunitario SP"),
                          QStringLiteral("Extracomunitario"), QStringLiteral("Extracomunitario PL"),
                          QStringLiteral("Extracomunitario SP"), QStringLiteral("Inversion SP"), QStringLiteral("Plaza-Exenta"),
                          QStringLiteral("REGE"), QStringLiteral("Intracomunitario O")});
    EditOrigen->SetReadOnly(true);
    EditContabilizada = general.Agregar<TDBCheckBox>("EditContabilizada", "Factura Contabilizada");
    EditAnticipo = general.Agregar<TDBCheckBox>("EditAnticipo", "Anticipo", 1);
    general.Agregar<TDBEdit>("EditEjercicio", "Ejercicio");
    general.Agregar<TDBEdit>("EditNumeroDocumento", "Número Documento Contable", 1);
    general.Agregar<TDBEdit>("EditEmpresaContable", "Empresa Contable");
    EditOrigenImputacion = general.Agregar<TDBComboBox>("EditOrigenImputacion", "Origen Imputación", 1);
    EditOrigenImputacion->SetItems({QStringLiteral("Compra"), QStringLiteral("Inversion"), QStringLiteral("Gasto"),
                                    QStringLiteral("Gasto No Deducible")});
    auto *rectificativa = new QGroupBox(QStringLiteral("Factura Rectificativa"), TabGeneral);
    rectificativa->setObjectName(QStringLiteral("GroupBoxRectificativa"));
    TPaginaControles grupo(rectificativa);
    EditNumeroFacturaRectificada = grupo.Agregar<TDBEdit>("EditNumeroFacturaRectificada", "Facturas Rectificadas");
    EditTipoFacturaRectificativa = grupo.Agregar<TDBComboBox>("EditTipoFacturaRectificativa", "Tipo", 1);
    EditTipoFacturaRectificativa->SetItems({QStringLiteral("Sustitucion"), QStringLiteral("Diferencias"), QString()});
    EditClaveTipoFactura = grupo.Agregar<TDBRadioGroup>("EditClaveTipoFactura", "Clave de Tipo de Factura");
    EditClaveTipoFactura->SetItems({QStringLiteral("Error fundado en derecho y Art. 80 Uno Dos y Seis LIVA"), QStringLiteral("Art. 80.3"),
                                    QStringLiteral("Art. 80.4"), QStringLiteral("Resto"), QStringLiteral("Facturas simplificadas"),
                                    QStringLiteral("Liquidación complementaria")});
    // Captions and values are parallel lists of six, matched by position: the fourth caption,
    // Resto, goes with R4, and the sixth, Liquidación complementaria, with LC. Adding or moving an
    // entry in one list requires the same change in the other.
    EditClaveTipoFactura->SetValues({QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3"), QStringLiteral("R4"),
                                     QStringLiteral("R5"), QStringLiteral("LC")});
    general.Colocar("", rectificativa, 0);
    general.Final();

    // Importes.
    TabImportes = pagina("TabImportes", "Importes");
    TPaginaControles importes(TabImportes);
    EditCodigoMoneda = importes.Agregar<TDBLookupComboBox>("EditCodigoMoneda", "Moneda");
    EditCambio = importes.Agregar<TDBEdit>("EditCambio", "Cambio", 1);
    const std::pair<const char *, const char *> pares[] = {
        {"EditImporteBruto", "Importe Bruto"},      {"EditImporteEmbalaje", "Embalaje"},
        {"EditDtoComercial", "% Dto. Comercial"},   {"EditImporteDtoComercial", "Importe Dto. Comercial"},
        {"EditDtoEspecial", "% Dto. Especial"},     {"EditImporteDtoEspecial", "Importe Dto. Especial"},
        {"EditDtoPPago", "% Dto. P.Pago"},          {"EditImporteDtoPPago", "Importe Dto. P.Pago"},
        {"EditRgoFinanciacion", "% Rgo. Financ."},  {"EditImporteRgoFinanciacion", "Importe Rgo. Financ."},
        {"EditImportePortes", "Portes"},            {"EditPorcentajeIVAPortes", "% IVA Portes"},
        {"EditBaseImponible1", "Base Imponible 1"}, {"EditPorcentajeIVA1", "% IVA 1"},
        {"EditImporteIVA1", "Importe IVA 1"},       {"EditPorcentajeRgo1", "% R.E. 1"},
        {"EditBaseImponible2", "Base Imponible 2"}, {"EditPorcentajeIVA2", "% IVA 2"},
        {"EditImporteIVA2", "Importe IVA 2"},       {"EditPorcentajeRgo2", "% R.E. 2"},
        {"EditBaseImponible3", "Base Imponible 3"}, {"EditPorcentajeIVA3", "% IVA 3"},
        {"EditImporteIVA3", "Importe IVA 3"},       {"EditPorcentajeRgo3", "% R.E. 3"},
        {"EditImporteAnticipo", "Anticipo"},        {"EditTotalFactura", "Total Factura"},
        {"EditPorcentajeRetencionIRPF", "% IRPF"},  {"EditImporteRetencionIRPF", "Importe IRPF"}};
    // The column alternates 0, 1, 0, 1 along the list, so Importe Bruto goes left, Embalaje right
    // and % Dto. Comercial left again. Each two consecutive entries form a row; inserting a single
    // one would move all the later ones to the opposite side. All these amounts are read-only.
    int columna = 0;
    for (const auto &[nombre, titulo] : pares) {
        importes.Agregar<TDBEdit>(nombre, titulo, columna)->SetReadOnly(true);
        columna = 1 - columna;
    }
    auto *eco = new TPanel(TabImportes);
    eco->setObjectName(QStringLiteral("PanelImpuestoEcologico"));
    // A plain label, not a data control: the binding loops below pass over it and its text has to
    // be set by code.
    LabelImpuestoEcologico = new QLabel(eco);
    LabelImpuestoEcologico->setObjectName(QStringLiteral("LabelImpuestoEcologico"));
    (new QHBoxLayout(eco))->addWidget(LabelImpuestoEcologico);
    importes.Colocar("Impuesto Ecológico", eco, 0);
    importes.Final();

    // Entradas.
    TabEntradas = pagina("TabEntradas", "Entradas");
    DBGridEntradas = new TKRMDBGrid(TabEntradas);
    DBGridEntradas->setObjectName(QStringLiteral("DBGridEntradas"));
    DBGridEntradas->SetReadOnly(true);
    (new QVBoxLayout(TabEntradas))->addWidget(DBGridEntradas);
    // The field names must be columns of LENTRADA, since the query behind this grid selects all
    // the columns of that table and no others.
    const TColumnaRejilla columnasEntradas[] = {
        {"NumeroRegistro", "Registro", 60}, {"Linea", "Línea", 40},        {"CodigoAlmacenEntrada", "Almacén", 60},
        {"CodigoArticulo", "Artículo", 90}, {"Descripcion", "Descripción", 160}, {"Cantidad", "Cantidad", 60},
        {"Precio", "Precio", 60},           {"Dto1", "Dto1", 40},          {"Dto2", "Dto2", 40},
        {"Dto3", "Dto3", 40},               {"Importe", "Importe", 70},    {"PorcentajeIVA", "% IVA", 45},
        {"PorcentajeRgo", "% R.E.", 45},    {"NumeroLote", "Lote", 70},    {"NumeroMovimiento", "Movimiento", 70},
        {"NumeroPedido", "Pedido", 60},     {"LineaPedido", "L.Pedido", 50}};
    CrearColumnasRejilla(DBGridEntradas, DSLEntrada, columnasEntradas);

    // Vencimientos.
    TabVencimientos = pagina("TabVencimientos", "Vencimientos");
    auto *vencimientos = new QVBoxLayout(TabVencimientos);
    auto *banco = new QWidget(TabVencimientos);
    TPaginaControles datosBanco(banco);
    EditCodigoEntidad = datosBanco.Agregar<TDBEdit>("EditCodigoEntidad", "Entidad");
    TDBEdit *nombreEntidad = datosBanco.Agregar<TDBEdit>("EntidadNombreEntidad", "", 1);
    EditCodigoSucursal = datosBanco.Agregar<TDBEdit>("EditCodigoSucursal", "Sucursal");
    TDBEdit *nombreSucursal = datosBanco.Agregar<TDBEdit>("EntidadNombreSucursal", "", 1);
    EditDigitosControl = datosBanco.Agregar<TDBEdit>("EditDigitosControl", "D.C.");
    EditNumeroCuenta = datosBanco.Agregar<TDBEdit>("EditNumeroCuenta", "Número Cuenta", 1);
    datosBanco.Agregar<TDBEdit>("EditCodigoIBAN", "IBAN");
    datosBanco.Agregar<TDBEdit>("EditCodigoSWIFT", "SWIFT", 1);
    EditCodigoFPago = datosBanco.Agregar<TDBLookupComboBox>("EditCodigoFPago", "Forma de Pago");
    vencimientos->addWidget(banco);
    DBGridEfectos = new TKRMDBGrid(TabVencimientos);
    DBGridEfectos->setObjectName(QStringLiteral("DBGridEfectos"));
    vencimientos->addWidget(DBGridEfectos, 1);
    const TColumnaRejilla columnasEfectos[] = {{"NumeroOrden", "Nº Orden", 60},
                                               {"FechaVencimiento", "Vencimiento", 90},
                                               {"Importe", "Importe", 90},
                                               {"Situacion", "Situación", 140}};
    // The grid is tied to DSEfecto, which starts on Pago, and not to a table directly; pointing
    // that source at another table changes the rows shown without rebuilding the columns.
    CrearColumnasRejilla(DBGridEfectos, DSEfecto, columnasEfectos);

    principal->addWidget(PageControl1, 1);
    principal->addWidget(PanelControl);

    // Bindings: every edit named after its column of FACTURAC.
    for (TDBEdit *e : findChildren<TDBEdit *>()) {
        e->SetDataSource(DataSource1);
        // Dropping the first four characters removes the Edit prefix: EditNumeroFactura is bound
        // to NumeroFactura. An edit without that prefix gets a meaningless field here, as
        // ProveedorNombre gives eedorNombre, and needs a binding of its own afterwards.
        e->SetDataField(e->objectName().mid(4));
    }
    for (TDBComboBox *c : findChildren<TDBComboBox *>()) {
        c->SetDataSource(DataSource1);
        c->SetDataField(c->objectName().mid(4));
    }
    for (TDBCheckBox *c : {EditContabilizada, EditAnticipo}) {
        c->SetDataSource(DataSource1);
        c->SetDataField(c->objectName().mid(4));
        // The column holds the texts SI and NO rather than a boolean, so the box needs both values
        // to translate its state.
        c->SetValueChecked(QStringLiteral("SI"));
        c->SetValueUnchecked(QStringLiteral("NO"));
    }
    EditContabilizada->SetReadOnly(true);
    EditClaveTipoFactura->SetDataSource(DataSource1);
    EditClaveTipoFactura->SetDataField(QStringLiteral("ClaveTipoFactura"));
    EditCodigoMoneda->SetDataSource(DataSource1);
    EditCodigoMoneda->SetDataField(QStringLiteral("CodigoMoneda"));
    // The invoice stores the currency code. The list source supplies the rows, Codigo is matched
    // against the invoice field and Descripcion is what the user sees. The payment method below
    // works in the same way.
    EditCodigoMoneda->SetListSource(DSMoneda);
    EditCodigoMoneda->SetKeyField(QStringLiteral("Codigo"));
    EditCodigoMoneda->SetListField(QStringLiteral("Descripcion"));
    EditCodigoFPago->SetDataSource(DataSource1);
    EditCodigoFPago->SetDataField(QStringLiteral("CodigoFPago"));
    EditCodigoFPago->SetListSource(DSFPago);
    EditCodigoFPago->SetKeyField(QStringLiteral("Codigo"));
    EditCodigoFPago->SetListField(QStringLiteral("Descripcion"));
    EditCodigoFPago->OnClick = [this](QObject *) { EditCodigoFPagoClick(); };
    // These three edits show names from the linked tables, not from the invoice. The loop must
    // stay after the general binding, because it replaces the source and field given there. They
    // are read-only, so a supplier or bank cannot be renamed from an invoice.
    for (const auto &[edit, fuente, campo] : {std::tuple{nombreProveedor, DSProveedor, "Nombre"},
                                              std::tuple{nombreEntidad, DSEntidad, "NombreEntidad"},
                                              std::tuple{nombreSucursal, DSEntidad, "NombreSucursal"}}) {
        edit->SetDataSource(fuente);
        edit->SetDataField(QString::fromLatin1(campo));
        edit->SetReadOnly(true);
    }
    for (const char *soloLectura : {"EditCodigoProveedor", "EditEjercicio", "EditNumeroDocumento", "EditEmpresaContable"})
        findChild<TDBEdit *>(QString::fromLatin1(soloLectura))->SetReadOnly(true);
    EditNumeroFacturaRectificada->OnExit = [this](QObject *) { EditNumeroFacturaRectificadaExit(); };
    EditNumeroFacturaRectificada->OnDblClick = [this](QObject *) { EditNumeroFacturaRectificadaDblClick(); };
    // Here the check receives the date control, whereas the post handlers call it without an
    // argument. The result is not used on leaving the field; it is the post that acts on a
    // refusal.
    EditFecha->OnExit = [this](QObject *) { ValidarDatosFactura(EditFecha); };
    DBGridEfectos->OnColExit = [this](QObject *) {
        const int i = DBGridEfectos->SelectedIndex();
        // Checks the cell being left only while the instalment table is being edited. The index
        // tests come before Columns()[i], so having no selected column, or one out of range, skips
        // the check. ValidarEfecto receives the field name, not the column title, and a false
        // result aborts the exit.
        if (EnEdicion(Efecto()->State()) && i >= 0 && i < DBGridEfectos->Columns().Count()
            && !ValidarEfecto(DBGridEfectos->Columns()[i]->FieldName()))
            Abort();
    };
    pbImprimir->OnClick = [this](QObject *) { pbImprimirClick(); };
    pbDocumentacion->OnClick = [this](QObject *s) { DocumentacionElectronica1Click(s); };
}

void TfCCOMHFAC::ActualizarBotonesFactura()
{
    // Invoices are made by the invoicing run: adding stays off in every state.
    Agregar->SetEnabled(false);
    pbAgregar->setEnabled(false);
    const bool edicion = EnEdicion(Table1->State());
    // During an edit the fields of the current row hold values not yet posted, and pbImprimirClick
    // would take the invoice key from them. Both buttons come back when the table leaves the
    // editing state.
    pbImprimir->setEnabled(!edicion);
    pbDocumentacion->setEnabled(!edicion);
}

// Puts the supplier before the number, so supplier 12 with invoice A-7 gives 12/A-7. The same two
// fields select the receipt lines, as an invoice number alone may repeat between suppliers.
QString TfCCOMHFAC::NombreFactura() const
{
    return Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsString() + u'/'
           + Table1->FieldByName(QStringLiteral("NumeroFactura"))->AsString();
}

void TfCCOMHFAC::RefrescarEntradas()
{
    // Closing comes first so that the early return leaves the grid without the lines of the
    // previous invoice. That return also avoids reading key fields when the table is closed or has
    // no row.
    LEntrada->Close();
    if (!Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    // The SQL is composed again for each invoice. The number is text and goes through
    // almacen::Literal, while the supplier code is read as an integer and so can only add digits
    // or a sign. For supplier 12 the filter ends in CodigoProveedor = 12, with the lines ordered
    // by receipt and line number.
    LEntrada->SetSQLText(QStringLiteral("SELECT * FROM LENTRADA WHERE NumeroFactura <> '' AND NumeroFactura = ")
                         + almacen::Literal(Table1->FieldByName(QStringLiteral("NumeroFactura"))->AsString())
                         + QStringLiteral(" AND CodigoProveedor = ")
                         + QString::number(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger())
                         + QStringLiteral(" ORDER BY NumeroRegistro, Linea"));
    TModuloDatos::EjecutarQuery(LEntrada, QStringLiteral("Open,Silencio"));
}

void TfCCOMHFAC::pbImprimirClick()
{
    if (TModuloDatos::EsTablaVacia(Table1)) return;
    // Start and end of each range receive the same value, which limits the listing to the current
    // invoice number, supplier and date. They are assigned before the listing form is created, so
    // the values are already in place when it starts. The form receives the application object as
    // its owner, not this window.
    FacturaDesdeListado = FacturaHastaListado = Table1->FieldByName(QStringLiteral("NumeroFactura"))->AsString();
    ProveedorDesdeListado = ProveedorHastaListado = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    FechaDesdeListado = FechaHastaListado = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    (new TfCCOMLFAC(QCoreApplication::instance()))->Show();
}
