// TfCCOMPROV: the controls of the supplier master, their pages and handlers, and the form's
// creation.
#include "purchasing/Ccomprov.h"

#include "accounting/Contmodu.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/PaginaControles.h"
#include "genew/datos/TablaCamposCalculados.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds a list from UTF-8 literals, so accented entries such as "Doc. Oficial de Identificación"
// survive; a Latin-1 conversion would garble them. Empty strings are kept as entries, which the
// identification-type lists rely on to line up by position.
QStringList ListaProveedor(std::initializer_list<const char *> textos)
{
    QStringList lista;
    for (const char *t : textos) lista << QString::fromUtf8(t);
    return lista;
}

} // namespace

// The steps depend on each other: the lookup tables and their sources come first because
// CrearControles binds combos to them, CampoClave needs the EditCodigo made there, and FormCreate
// runs last because it uses both the finished pages and the table opened for the master.
TfCCOMPROV::TfCCOMPROV(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha)
{
    setObjectName(QStringLiteral("fCCOMPROV"));
    // Creates a table with the form as owner and gives it its database name, but does not open it;
    // FormCreate opens the whole set later, once links such as the one on Entidad are in place.
    const auto tabla = [this](const char *nombre, const char *tablaBD) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tablaBD));
        return t;
    };
    const auto fuente = [this](const char *nombre, TKRMTable *t) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(t);
        return f;
    };
    FPago = tabla("FPago", "FPAGO");
    DSFPago = fuente("DSFPago", FPago);
    Transporte = tabla("Transporte", "TRANSPRT");
    DSTransporte = fuente("DSTransporte", Transporte);
    Moneda = tabla("Moneda", "MONEDA");
    DSMoneda = fuente("DSMoneda", Moneda);
    Banco = tabla("Banco", "BANCO");
    DSBanco = fuente("DSBanco", Banco);
    Almacen = tabla("Almacen", "NALMACEN");
    DSAlmacen = fuente("DSAlmacen", Almacen);
    DirRecepcion = tabla("DirRecepcion", "DIRRECEP");
    DSDirRecepcion = fuente("DSDirRecepcion", DirRecepcion);
    Entidad = tabla("Entidad", "ENTIDAD");
    // Makes ENTIDAD a detail of the supplier record: the bank and branch codes of the current
    // supplier select the row, so the two names on the Domiciliación page follow the record
    // without any code of their own. DataSource1 must already exist here, so it has to come from
    // the base constructor.
    Entidad->SetMasterSource(DataSource1);
    Entidad->SetMasterFields(QStringLiteral("CodigoEntidad;CodigoSucursal"));
    DSEntidad = fuente("DSEntidad", Entidad);
    // Unlike its neighbours this table is of the class with calculated fields, so the tabla
    // helper, which builds plain TKRMTable objects, can't create it.
    GrupoAnalisis = new TTablaCamposCalculados(this);
    GrupoAnalisis->setObjectName(QStringLiteral("GrupoAnalisis"));
    GrupoAnalisis->SetTableName(QStringLiteral("GRANTAB"));
    Contactos = tabla("Contactos", "CONTACTO");
    HomoProv = tabla("HomoProv", "HOMOPROV");
    HomoArti = tabla("HomoArti", "HOMOARTI");

    CrearControles();
    // Set only now, because EditCodigo has no object behind it until CrearControles has run.
    CampoClave = EditCodigo;
    CodigoPorContador = true;
    IniciarMaestro(QStringLiteral("Maestro de Proveedores"), QStringLiteral("PROVEEDR"));
    // Called by hand as the last step; nothing in it may move ahead of IniciarMaestro, since it
    // attaches handlers to Table1 and then processes the current record.
    FormCreate();
}

TfCCOMPROV::~TfCCOMPROV() = default;

// Works in two passes: first every page and control is created and named, then the controls are
// bound to fields by sweeping the form and deriving the field from the object name. A control
// added after the sweeps stays unbound unless it is bound by hand.
void TfCCOMPROV::CrearControles()
{
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(2, 2, 2, 2);
    auto *superior = new TPanel(this);
    superior->setObjectName(QStringLiteral("PanelSuperior"));
    TPaginaControles arriba(superior);
    EditCodigo = arriba.Agregar<TDBEdit>("EditCodigo", "Código");
    EditNombre = arriba.Agregar<TDBEdit>("EditNombre", "Nombre", 1);
    arriba.Colocar("Consultas", CrearSelectorConsultas(superior), 0);
    principal->addWidget(superior);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    principal->addWidget(PageControl1, 1);
    // The base form supplies PanelControl; adding it after the stretched page control keeps it at
    // the bottom at its own height.
    principal->addWidget(PanelControl);
    // Adds a page and returns its widget for the caller to fill. The title is read as UTF-8
    // because of accents ("Domiciliación"), while object names are plain ASCII.
    const auto pagina = [this](const char *nombre, const char *titulo) {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QString::fromLatin1(nombre));
        PageControl1->addTab(p, QString::fromUtf8(titulo));
        return p;
    };

    // General.
    TabGeneral = pagina("TabGeneral", "General");
    TPaginaControles general(TabGeneral);
    general.Agregar<TDBEdit>("EditRazonSocial", "Razón Social");
    general.Agregar<TDBEdit>("EditDireccion", "Dirección");
    general.Agregar<TDBEdit>("EditCodigoPostal", "Población/Provincia");
    general.Agregar<TDBEdit>("EditPoblacion", "Población", 1);
    general.Agregar<TDBEdit>("EditProvincia", "Provincia");
    EditCodigoPais = general.Agregar<TDBEdit>("EditCodigoPais", "País");
    general.Agregar<TDBEdit>("EditPais", "", 1);
    EditCIF = general.Agregar<TDBEdit>("EditCIF", "CIF");
    EditClaveIdPaisResidencia = general.Agregar<TDBComboBox>("EditClaveIdPaisResidencia", "Id. en el País de Residencia", 1);
    general.Agregar<TDBEdit>("EditTelefono", "Teléfono");
    general.Agregar<TDBEdit>("EditFAX", "FAX", 1);
    EditOrigen = general.Agregar<TDBComboBox>("EditOrigen", "Origen");
    EditPersonaContacto = general.Agregar<TDBEdit>("EditPersonaContacto", "Persona Contacto", 1);
    EditIdioma = general.Agregar<TDBComboBox>("EditIdioma", "Idioma");
    general.Agregar<TDBComboBox>("EditHaceIvaCaja", "IVA de Caja", 1);
    general.Agregar<TDBEdit>("EditDirecCorreoElectronico", "Correo Electrónico");
    EditDirecPaginaWeb = general.Agregar<TDBEdit>("EditDirecPaginaWeb", "Página Web", 1);
    EditCuentaContable = general.Agregar<TDBEdit>("EditCuentaContable", "Cta.Contable");
    general.Final();

    // Comercial.
    TabComercial = pagina("TabComercial", "Comercial");
    TPaginaControles comercial(TabComercial);
    comercial.Agregar<TDBEdit>("EditDtoComercial", "% Dto.Comercial");
    comercial.Agregar<TDBEdit>("EditDtoPPago", "% Dto.P.Pago", 1);
    comercial.Agregar<TDBEdit>("EditDtoLinea1", "% Dtos.Línea");
    comercial.Agregar<TDBEdit>("EditDtoLinea2", "", 1);
    comercial.Agregar<TDBEdit>("EditDtoLinea3", "");
    comercial.Agregar<TDBEdit>("EditRgoFinanciacion", "% Rgo.Financción", 1);
    comercial.Agregar<TDBComboBox>("EditRgoFinancSBaseMasIVA", "Aplicar S/Base+IVA");
    comercial.Agregar<TDBEdit>("EditPorcentajeRetencionIRPF", "% Retención IRPF", 1);
    comercial.Agregar<TDBEdit>("EditNumeroCopias", "Número Copias");
    EditCodigoMoneda = comercial.Agregar<TDBLookupComboBox>("EditCodigoMoneda", "Moneda", 1);
    EditModalidadIVA = comercial.Agregar<TDBComboBox>("EditModalidadIVA", "Modalidad IVA");
    EditCodigoTransporte = comercial.Agregar<TDBLookupComboBox>("EditCodigoTransporte", "Transporte", 1);
    EditTipoPortes = comercial.Agregar<TDBComboBox>("EditTipoPortes", "Tipo Portes");
    comercial.Agregar<TDBEdit>("EditDiasEntrega", "Días P.Entrega", 1);
    EditCodigoAlmacenConsignacion = comercial.Agregar<TDBLookupComboBox>("EditCodigoAlmacenConsignacion", "Alm. Consignación");
    comercial.Agregar<TDBEdit>("EditCodigoCliente", "Código Cliente", 1);
    EditIncoterms = comercial.Agregar<TDBComboBox>("EditIncoterms", "Incoterms");
    EditCodigoDireccionRecepcion = comercial.Agregar<TDBLookupComboBox>("EditCodigoDireccionRecepcion", "Cod. Dir. Entrega", 1);
    comercial.Final();

    // Domiciliación.
    TabDomiciliacion = pagina("TabDomiciliacion", "Domiciliación");
    TPaginaControles domiciliacion(TabDomiciliacion);
    EditCodigoEntidad = domiciliacion.Agregar<TDBEdit>("EditCodigoEntidad", "Entidad");
    EditNombreEntidad = domiciliacion.Agregar<TDBEdit>("EditNombreEntidad", "", 1);
    EditCodigoSucursal = domiciliacion.Agregar<TDBEdit>("EditCodigoSucursal", "Sucursal");
    EditNombreSucursal = domiciliacion.Agregar<TDBEdit>("EditNombreSucursal", "", 1);
    EditDigitosControl = domiciliacion.Agregar<TDBEdit>("EditDigitosControl", "D.C.");
    EditNumeroCuenta = domiciliacion.Agregar<TDBEdit>("EditNumeroCuenta", "Número Cuenta", 1);
    EditCodigoIBAN = domiciliacion.Agregar<TDBEdit>("EditCodigoIBAN", "Código IBAN");
    pbCalcular_IBAN = new TSpeedButton(TabDomiciliacion);
    pbCalcular_IBAN->setObjectName(QStringLiteral("pbCalcular_IBAN"));
    pbCalcular_IBAN->setText(QStringLiteral("IBAN"));
    pbCalcular_IBAN->SetHint(QStringLiteral("Calcula el IBAN a partir del CCC de 20 dígitos"));
    domiciliacion.Colocar("", pbCalcular_IBAN, 1);
    EditCodigoSWIFT = domiciliacion.Agregar<TDBEdit>("EditCodigoSWIFT", "Código BIC (SWIFT)");
    EditCodigoFPago = domiciliacion.Agregar<TDBLookupComboBox>("EditCodigoFPago", "Forma Pago", 1);
    // This name breaks the naming rule, as the field is DiaPago1; the binding is corrected after
    // the general sweep below.
    EditDiaPago = domiciliacion.Agregar<TDBEdit>("EditDiaPago", "Días Pago");
    EditDiaPago2 = domiciliacion.Agregar<TDBEdit>("EditDiaPago2", "", 1);
    EditDiaPago3 = domiciliacion.Agregar<TDBEdit>("EditDiaPago3", "");
    EditCodigoBancoPago = domiciliacion.Agregar<TDBLookupComboBox>("EditCodigoBancoPago", "Banco Pago (Tesorería)", 1);
    domiciliacion.Final();

    // Intrastat.
    TabIntrastat = pagina("TabIntrastat", "Intrastat");
    TPaginaControles intrastat(TabIntrastat);
    intrastat.Agregar<TDBEdit>("EditCodigoEstadoIS", "Estado");
    intrastat.Agregar<TDBEdit>("EditCondicionesEntregaIS", "Condiciones Entrega", 1);
    intrastat.Agregar<TDBEdit>("EditNaturalezaTransaccionIS", "Naturaleza Transacción");
    intrastat.Agregar<TDBEdit>("EditModalidadTransporteIS", "Modalidad Transporte", 1);
    intrastat.Agregar<TDBEdit>("EditPuertoAeropuertoIS", "Puerto/Aeropuerto");
    intrastat.Agregar<TDBEdit>("EditRegimenEstadisticoIS", "Régimen Estadístico", 1);
    intrastat.Final();

    // Avisos and Instrucciones.
    TabAvisos = pagina("TabAvisos", "Avisos");
    // The memo gets a layout of its own instead of a TPaginaControles, so it fills the entire
    // page.
    EditTextoAviso = new TDBMemo(TabAvisos);
    EditTextoAviso->setObjectName(QStringLiteral("EditTextoAviso"));
    (new QVBoxLayout(TabAvisos))->addWidget(EditTextoAviso);
    TabInstrucciones = pagina("TabInstrucciones", "Instrucciones");
    EditInstrucciones = new TDBMemo(TabInstrucciones);
    EditInstrucciones->setObjectName(QStringLiteral("EditInstrucciones"));
    // The text can't be typed over here; a double click on it goes to BuscarDatosDBEdit instead.
    EditInstrucciones->SetReadOnly(true);
    (new QVBoxLayout(TabInstrucciones))->addWidget(EditInstrucciones);
    // These three run before the sweeps below, so a TDBEdit or TDBComboBox they place on the form
    // is bound by name as well and must follow the same naming rule.
    CrearPaginaEvaluacion();
    CrearPaginaIndicadores();
    CrearRelacionados();

    // Every data control is named "Edit" + its field; the bank names come from ENTIDAD.
    for (TDBEdit *e : findChildren<TDBEdit *>()) {
        // The sweep searches all levels of the form, so these two have to be skipped explicitly;
        // they read from ENTIDAD and are bound separately below.
        if (e == EditNombreEntidad || e == EditNombreSucursal) continue;
        e->SetDataSource(DataSource1);
        // Dropping the four letters of "Edit" leaves the field: "EditCodigoPostal" gives
        // "CodigoPostal". Renaming a control therefore changes the field it edits.
        e->SetDataField(e->objectName().mid(4));
    }
    // Must stay after the sweep, which has just set this control to "DiaPago"; placed earlier, it
    // would be overwritten. EditDiaPago2 and EditDiaPago3 already yield the right names.
    EditDiaPago->SetDataField(QStringLiteral("DiaPago1"));
    for (TDBEdit *e : {EditNombreEntidad, EditNombreSucursal}) {
        e->SetDataSource(DSEntidad);
        e->SetDataField(e->objectName().mid(4));
        // The names belong to the bank table, not to the supplier, so they are only shown; an edit
        // here would be aimed at a row other suppliers may share.
        e->SetReadOnly(true);
    }
    for (TDBComboBox *b : findChildren<TDBComboBox *>()) {
        b->SetDataSource(DataSource1);
        b->SetDataField(b->objectName().mid(4));
    }
    for (TDBMemo *m : {EditTextoAviso, EditInstrucciones}) {
        m->SetDataSource(DataSource1);
        m->SetDataField(m->objectName().mid(4));
    }
    // Ties a lookup combo to two sources: DataSource1 holds the supplier's field, and origen
    // supplies the choices. EditCodigoMoneda, for example, keeps a MONEDA "Codigo" in
    // "CodigoMoneda" while the user sees its "Descripcion".
    const auto lista = [this](TDBLookupComboBox *b, TKRMDataSource *origen, const char *campoLista) {
        b->SetDataSource(DataSource1);
        b->SetDataField(b->objectName().mid(4));
        b->SetListSource(origen);
        b->SetKeyField(QStringLiteral("Codigo"));
        b->SetListField(QString::fromLatin1(campoLista));
    };
    lista(EditCodigoMoneda, DSMoneda, "Descripcion");
    lista(EditCodigoTransporte, DSTransporte, "Nombre");
    lista(EditCodigoFPago, DSFPago, "Descripcion");
    lista(EditCodigoBancoPago, DSBanco, "Nombre");
    lista(EditCodigoAlmacenConsignacion, DSAlmacen, "Nombre");
    lista(EditCodigoDireccionRecepcion, DSDirRecepcion, "Nombre");

    // The drop-down list style bars free typing, so the user can pick only one of the given
    // values. EditIdioma and EditIncoterms get their items without it.
    const auto soloLista = [](TDBComboBox *b, const QStringList &valores) {
        b->SetStyle(TComboBoxStyle::csDropDownList);
        b->SetItems(valores);
    };
    soloLista(EditOrigen, ListaProveedor({"Nacional", "Intracomunitario", "Intracomunitario SP", "Extracomunitario",
                                 "Extracomunitario PL", "Extracomunitario SP", "Inversion SP", "Plaza-Exenta", "REGE",
                                 "Intracomunitario O"}));
    soloLista(EditModalidadIVA, ListaProveedor({"Normal", "Normal+Rgo", "Sin IVA", "Alternativo", "Alternativo+Rgo"}));
    soloLista(EditTipoPortes, ListaProveedor({"Debidos", "Pagados", "En Factura"}));
    // These two combos have no member of their own and are looked up by object name, so the
    // strings must match the names given to Agregar above; the result is used without a null
    // check.
    for (const char *n : {"EditHaceIvaCaja", "EditRgoFinancSBaseMasIVA"})
        soloLista(findChild<TDBComboBox *>(QString::fromLatin1(n)), ListaProveedor({"SI", "NO"}));
    // The identification types: the number is stored, its description drawn beside it.
    soloLista(EditClaveIdPaisResidencia, ListaProveedor({"", "1", "2", "3", "4", "5", "6"}));
    // Runs parallel to the items just set: the position in this list is the identification number,
    // so both lists must keep the same length and order.
    const QStringList descripciones = ListaProveedor({"", " - NIF", " - NIF Intracomunitario", " - Pasaporte",
                                             " - Doc. Oficial de Identificación", " - Certificado de Residencia Fiscal",
                                             " - Otro Documento"});
    // Starts at 1 because item 0 is the blank choice. For n = 3 the text becomes "3 - Pasaporte".
    for (int n = 1; n < descripciones.size(); ++n)
        EditClaveIdPaisResidencia->setItemData(n, QString::number(n) + descripciones[n], Qt::DisplayRole);
    EditIncoterms->SetItems(ListaProveedor({"FOB Ciudad", "CIF", "EX WORK", "CFR", "FRANCO FABRICA", "CIF Ciudad"}));

    // Handlers.
    EditCIF->OnExit = [this](QObject *s) { EditCIFExit(s); };
    EditCodigoPais->OnExit = [this](QObject *s) { EditCodigoPaisExit(s); };
    // Bank and branch together select the ENTIDAD row, so leaving either one runs the same
    // handler.
    EditCodigoEntidad->OnExit = [this](QObject *s) { EditEntidadSucursalExit(s); };
    EditCodigoSucursal->OnExit = [this](QObject *s) { EditEntidadSucursalExit(s); };
    for (TDBEdit *e : {EditCodigoEntidad, EditCodigoSucursal, EditCuentaContable, EditCodigoPais, EditDirecPaginaWeb})
        e->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    // Kept out of the loop above because this control is a TDBMemo and the loop holds TDBEdit
    // pointers.
    EditInstrucciones->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    pbCalcular_IBAN->OnClick = [this](QObject *s) { pbCalcular_IBANClick(s); };

    PopupMenuAvisos = new TPopupMenu(this);
    PopupMenuAvisos->setObjectName(QStringLiteral("PopupMenuAvisos"));
    // Builds one entry of the notices menu. The section heading is copied into the click handler
    // by value, since the handler runs long after this helper has returned; a new kind of notice
    // needs just one more call.
    const auto aviso = [this](const char *nombre, const char *titulo, const char *seccion) {
        auto *m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        const QString s = QString::fromUtf8(seccion);
        m->OnClick = [this, s](QObject *) { InsertarAviso(s); };
        PopupMenuAvisos->Items()->Add(m);
        return m;
    };
    InsertarAvisoPedido1 = aviso("InsertarAvisoPedido1", "Insertar Aviso de &Pedido", "Aviso de Pedido:");
    InsertarAvisoRecepcion1 = aviso("InsertarAvisoRecepcion1", "Insertar Aviso de &Recepción", "Aviso de Recepción:");
    InsertarAvisoFacturacion1 = aviso("InsertarAvisoFacturacion1", "Insertar Aviso de &Facturación", "Aviso de Facturación:");
    // Turns off the memo's built-in menu and makes Qt emit the signal connected below instead.
    EditTextoAviso->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(EditTextoAviso, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The signal gives a point relative to the memo, whereas the popup is placed in screen
        // coordinates.
        const QPoint global = EditTextoAviso->mapToGlobal(p);
        PopupMenuAvisos->Popup(global.x(), global.y());
    });
    // Connected only after all pages exist: adding the first tab already changes the current page,
    // and the handler would otherwise run on a half-built form.
    QObject::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
}

// Completes the form once controls and main table are ready: opens the secondary tables, attaches
// the record handlers, adapts the pages to the general and accounting parameters, and finally
// brings the display in line with the current record.
void TfCCOMPROV::FormCreate()
{
    PageControl1->setCurrentWidget(TabGeneral);
    for (TKRMTable *t : {FPago, Transporte, Moneda, Banco, Almacen, DirRecepcion, Entidad, GrupoAnalisis, Contactos,
                         HomoProv, HomoArti})
        if (!t->Active()) TModuloDatosBase::AbrirEIniciarTabla(t);
    // Sets the order in which payment methods and carriers are listed. IndexNameReal turns
    // "Clave2" into the name the table really uses; a table that did not open is skipped.
    for (TKRMTable *t : {FPago, Transporte})
        if (t->Active()) t->SetIndexName(TModuloDatos::IndexNameReal(t, QStringLiteral("Clave2")));

    // The record handlers are attached after IniciarMaestro, so record movements made during that
    // call do not reach them; the last line of this method makes up for it.
    Table1->BeforeEdit = [this](TDataSet *) { Table1BeforeEdit(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    Table1->BeforeCancel = [this](TDataSet *) { Table1BeforeCancel(); };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    DataSource1->OnDataChange = [this](QObject *, TField *campo) { DataSource1DataChange(campo); };

    if (ModuloDatos && ModuloDatos->ParamGenerales && ModuloDatos->ParamGenerales->Active()) {
        const TField *idiomas = ModuloDatos->ParamGenerales->FindField(QStringLiteral("Idiomas"));
        // One language per line in the parameter; blank lines are dropped, so a trailing line
        // break adds no empty choice.
        if (idiomas) EditIdioma->SetItems(idiomas->AsString().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
        const TField *intrastat = ModuloDatos->ParamGenerales->FindField(QStringLiteral("IntrastatActivado"));
        // The page shows only if the parameter is exactly "SI"; a missing field counts as no.
        // Hiding the tab keeps its widget and bound controls alive, and indexOf keeps this
        // independent of the page order.
        PageControl1->setTabVisible(PageControl1->indexOf(TabIntrastat),
                                    intrastat && intrastat->AsString() == QLatin1String("SI"));
    } else {
        // Without general parameters the Intrastat page is hidden too, and the language list is
        // left as it was.
        PageControl1->setTabVisible(PageControl1->indexOf(TabIntrastat), false);
    }
    // Limits the account to the configured number of digits: with 9, no more than nine characters
    // can be typed. Zero is ignored, because a maximum length of 0 would block all input.
    if (MDContabilidad && MDContabilidad->Parametros->Active())
        if (const TField *digitos = MDContabilidad->Parametros->FindField(QStringLiteral("DigitosCuentas")))
            if (digitos->AsInteger() > 0) EditCuentaContable->setMaxLength(digitos->AsInteger());
    // Starts with no remembered record data, before the first Table1AfterScroll below.
    DatosAnteriores = Variant();
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    PanelEvaluacion->setVisible(true);
    LimitarDetalles();
    // Called directly because the record now showing was reached before the handler was attached;
    // without this, whatever depends on the current record would wait for the first move to
    // another supplier.
    Table1AfterScroll();
}
