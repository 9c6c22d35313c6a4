// TfCCOMPEDI: the controls of the purchase-order entry, its creation, the optional columns and
// the form's own commands.
#include "purchasing/Ccompedi.h"

#include "accounting/Contmodu.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCommodu.h"
#include "purchasing/PaginaControles.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "warehouse/Almamodu.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Reads the texts as UTF-8 and keeps their order, which is the order the combo boxes show.
QStringList Lista(std::initializer_list<const char *> textos)
{
    QStringList lista;
    for (const char *t : textos) lista << QString::fromUtf8(t);
    return lista;
}

} // namespace

// Each step relies on the ones before it: the sources must exist before CrearControles binds to
// them, and DBGrid1 before CrearColumnas fills it. The table handlers come next and Create() goes
// last, since FormCreate opens the tables, moves to the last order and expects every control,
// column and handler in place.
TfCCOMPEDI::TfCCOMPEDI(QObject *Owner) : TFormularioDocumento(Owner)
{
    setObjectName(QStringLiteral("fCCOMPEDI"));
    CrearTablasDocumento("PEDIDOC", "LPEDIDOC", new TTablaCamposCalculados(this), new TTablaCamposCalculados(this));
    FPago = CrearTabla("FPago", "FPAGO");
    DSFPago = CrearFuente("DSFPago", FPago);
    Transporte = CrearTabla("Transporte", "TRANSPRT");
    DSTransporte = CrearFuente("DSTransporte", Transporte);
    DirRecepcion = CrearTabla("DirRecepcion", "DIRRECEP");
    DSDirrecep = CrearFuente("DSDirrecep", DirRecepcion);
    Moneda = CrearTabla("Moneda", "MONEDA");
    DSMoneda = CrearFuente("DSMoneda", Moneda);

    // Done while the tables are still closed; FormCreate opens them later.
    PrepararCamposCalculados();

    CrearControles();
    PrepararDocumento();
    CrearComandos();
    CrearColumnas();
    PrepararLineas();

    Table1->OnNewRecord = [this](TDataSet *) { Table1NewRecord(); };
    Table1->BeforeEdit = [this](TDataSet *) { Table1BeforeEdit(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->BeforeCancel = [this](TDataSet *) { Table1BeforeCancel(); };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    // Has to be assigned before Create() for FormCreate to take part in the creation.
    OnCreate = [this](QObject *) { FormCreate(); };
    Create();
}

TfCCOMPEDI::~TfCCOMPEDI() = default;

// Builds the window in code, from top to bottom: toolbar, header, line grid, foot and navigation
// bar. The controls are created first with nothing but a name, then bound in one pass that derives
// the field from that name, and finally given their handlers. A control that is added must
// therefore be created above the binding pass and named after its field.
void TfCCOMPEDI::CrearControles()
{
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(2, 2, 2, 2);

    // Toolbar.
    PanelHerramientas = new TPanel(this);
    PanelHerramientas->setObjectName(QStringLiteral("PanelHerramientas"));
    auto *herramientas = new QHBoxLayout(PanelHerramientas);
    herramientas->setContentsMargins(2, 2, 2, 2);
    // The object name is plain Latin-1, but caption and hint are read as UTF-8 because they hold
    // accents and symbols such as "✔". The button is returned so that the caller can keep it and
    // give it a handler.
    const auto boton = [](QWidget *padre, QHBoxLayout *fila, const char *nombre, const char *titulo, const char *pista) {
        auto *b = new TSpeedButton(padre);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(QString::fromUtf8(titulo));
        b->SetHint(QString::fromUtf8(pista));
        fila->addWidget(b);
        return b;
    };
    QWidget *h = PanelHerramientas;
    pbDocumentacionElectronica = boton(h, herramientas, "pbDocumentacionElectronica", "Doc", "Acceso a la Documentación Electrónica");
    pbImportar = boton(h, herramientas, "pbImportar", "Imp", "Importar pedidos desde un fichero de texto (ASCII)");
    pbExportar = boton(h, herramientas, "pbExportar", "Exp", "Exportar los pedidos activos a un fichero de texto (ASCII)");
    auto *qbx = new TLabel(h);
    qbx->SetCaption(QStringLiteral("QBX"));
    herramientas->addWidget(qbx);
    pbEnviar_TESKANET = boton(h, herramientas, "pbEnviar_TESKANET", "Env", "Enviar el Pedido a la plataforma TESKA NET");
    pbImportar2_Orden = boton(h, herramientas, "pbImportar2_Orden", "O.F.", "Incorporar datos desde O.F.");
    pbImportar3_Pedido = boton(h, herramientas, "pbImportar3_Pedido", "P.Cli", "Importar Pedido de Cliente");
    pbImportar4_Oferta = boton(h, herramientas, "pbImportar4_Oferta", "Ofe", "Importar Oferta de Proveedor");
    pbGrid_Zoom = boton(h, herramientas, "pbGrid_Zoom", "Zoom", "Activar/Desactivar el zoom de rejilla");
    // Checkable, so the button stays down while the zoom is on and shows its state.
    pbGrid_Zoom->setCheckable(true);
    pbDuplicar = boton(h, herramientas, "pbDuplicar", "Dup", "Duplicar el pedido actual en otro nuevo");
    pbWord = boton(h, herramientas, "pbWord", "Word", "Crear/Revisar documento Word adjunto");
    pbBorrar_DocumentoWord = boton(h, herramientas, "pbBorrar_DocumentoWord", "-W", "Eliminar el documento Word adjunto");
    pb_DeCA = boton(h, herramientas, "pb_DeCA", "DeCA", "Gestionar el documento DeCA");
    // The stretch takes up the free width, so the buttons added after it sit at the right end of
    // the bar.
    herramientas->addStretch(1);
    pbImprimir2_InformesInspeccion = boton(h, herramientas, "pbImprimir2_InformesInspeccion", "Insp",
                                           "Imprimir los Informes de Inspección del Pedido");
    pbMailing_EnviarEMail = boton(h, herramientas, "pbMailing_EnviarEMail", "@",
                                  "Enviar el documento en formato PDF por Correo Electrónico");
    pbImprimir = boton(h, herramientas, "pbImprimir", "Impr", "Imprimir el pedido actual");
    principal->addWidget(PanelHerramientas);

    // Header.
    PanelCabecera = new TPanel(this);
    PanelCabecera->setObjectName(QStringLiteral("PanelCabecera"));
    auto *cabecera = new QHBoxLayout(PanelCabecera);
    auto *datos = new QWidget(PanelCabecera);
    TPaginaControles c(datos);
    // Created by hand and placed with Colocar, which returns the label. That label is kept for
    // LabelNumero, whereas Agregar returns the control.
    EditNumeroPedido = new TDBEdit(datos);
    EditNumeroPedido->setObjectName(QStringLiteral("EditNumeroPedido"));
    LabelNumeroPedido = c.Colocar("Nº Pedido", EditNumeroPedido, 0);
    LabelNumeroPedido->setObjectName(QStringLiteral("LabelNumeroPedido"));
    // No member keeps this control; its name alone is enough for the binding pass to tie it to
    // Revision.
    c.Agregar<TDBEdit>("EditRevision", "Revisión", 1);
    EditFecha = c.Agregar<TDBEdit>("EditFecha", "Fecha");
    EditCodigoProveedor = c.Agregar<TDBEdit>("EditCodigoProveedor", "Proveedor", 1);
    EditCodigoFPago = c.Agregar<TDBLookupComboBox>("EditCodigoFPago", "F.Pago");
    EditTipoPedido = c.Agregar<TDBComboBox>("EditTipoPedido", "Tipo Pedido", 1);
    EditNuestroPedido = c.Agregar<TDBEdit>("EditNuestroPedido", "N.Pedido Confirmado");
    EditEstado = c.Agregar<TDBComboBox>("EditEstado", "Estado", 1);
    EditDestino = new TDBEdit(datos);
    // The object name differs from the member on purpose of the binding: "EditDestinoContable"
    // yields the field DestinoContable. Naming it after the member would bind it to Destino.
    EditDestino->setObjectName(QStringLiteral("EditDestinoContable"));
    // The label is kept because FormCreate changes its caption and hides it together with the
    // edit.
    LabelDestino = c.Colocar("Destino", EditDestino, 0);
    EditDestino2 = new TDBEdit(datos);
    EditDestino2->setObjectName(QStringLiteral("EditDestinoContable2"));
    LabelDestino2 = c.Colocar("Destino 2", EditDestino2, 1);
    c.Final();
    cabecera->addWidget(datos, 1);

    PageControlDirecciones = new QTabWidget(PanelCabecera);
    PageControlDirecciones->setObjectName(QStringLiteral("PageControlDirecciones"));
    TabDireccionProveedor = new QWidget(PageControlDirecciones);
    PageControlDirecciones->addTab(TabDireccionProveedor, QStringLiteral("Dirección Proveedor"));
    TPaginaControles proveedor(TabDireccionProveedor);
    // These controls are reached only by name: "EditPoblacion" becomes the header's own field
    // Poblacion, so the supplier's address shown is the one stored in the order.
    for (const char *n : {"EditNombre", "EditRazonSocial", "EditDireccion", "EditCodigoPostal", "EditPoblacion",
                          "EditProvincia", "EditPais"})
        proveedor.Agregar<TDBEdit>(n, "");
    proveedor.Final();
    TabDireccionRecepcion = new QWidget(PageControlDirecciones);
    PageControlDirecciones->addTab(TabDireccionRecepcion, QStringLiteral("Dirección Recepción"));
    TPaginaControles recepcion(TabDireccionRecepcion);
    EditCodigoDireccionRecepcion = recepcion.Agregar<TDBLookupComboBox>("EditCodigoDireccionRecepcion", "");
    // The prefix "Recepcion" in place of "Edit" marks the controls that show the DIRRECEP row and
    // not the order.
    for (const char *n : {"RecepcionDireccion", "RecepcionCodigoPostal", "RecepcionPoblacion", "RecepcionProvincia",
                          "RecepcionPais"})
        recepcion.Agregar<TDBEdit>(n, "");
    recepcion.Final();
    cabecera->addWidget(PageControlDirecciones, 1);
    principal->addWidget(PanelCabecera);

    // Lines.
    DBGrid1 = new TKRMDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The only band with a stretch factor, so the grid takes the height that the panels leave.
    principal->addWidget(DBGrid1, 1);

    // Foot: pages and totals.
    PanelPie = new TPanel(this);
    PanelPie->setObjectName(QStringLiteral("PanelPie"));
    auto *pie = new QHBoxLayout(PanelPie);
    PageControlPie = new QTabWidget(PanelPie);
    PageControlPie->setObjectName(QStringLiteral("PageControlPie"));
    const auto pagina = [this](const char *nombre, const char *titulo) {
        auto *p = new QWidget(PageControlPie);
        p->setObjectName(QString::fromLatin1(nombre));
        PageControlPie->addTab(p, QString::fromUtf8(titulo));
        return p;
    };
    // A total is a plain TEdit with no field behind it. The binding pass looks for TDBEdit and
    // leaves it alone, so its text has to be set by code, and it is read-only for the user.
    const auto total = [](TPaginaControles &p, const char *nombre, const char *titulo, int columna) {
        TEdit *e = p.Agregar<TEdit>(nombre, titulo, columna);
        e->SetReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    TabDescuentos = pagina("TabDescuentos", "Descuentos");
    TPaginaControles descuentos(TabDescuentos);
    EditDtoComercial = descuentos.Agregar<TDBEdit>("EditDtoComercial", "% Dto.Comercial");
    EditImporteDtoComercial = total(descuentos, "EditImporteDtoComercial", "", 1);
    EditDtoEspecial = descuentos.Agregar<TDBEdit>("EditDtoEspecial", "% Dto.Especial");
    EditImporteDtoEspecial = total(descuentos, "EditImporteDtoEspecial", "", 1);
    EditDtoPPago = descuentos.Agregar<TDBEdit>("EditDtoPPago", "% Dto.P.Pago");
    EditImporteDtoPPago = total(descuentos, "EditImporteDtoPPago", "", 1);
    EditRgoFinanciacion = descuentos.Agregar<TDBEdit>("EditRgoFinanciacion", "% Rgo.Financiación");
    EditImporteRgoFinanciacion = total(descuentos, "EditImporteRgoFinanciacion", "", 1);
    descuentos.Agregar<TDBEdit>("EditImporteAnticipo", "Anticipo");
    descuentos.Final();
    TabMoneda = pagina("TabMoneda", "Moneda");
    TPaginaControles moneda(TabMoneda);
    EditCodigoMoneda = moneda.Agregar<TDBLookupComboBox>("EditCodigoMoneda", "Moneda");
    EditCambio = moneda.Agregar<TDBEdit>("EditCambio", "Cambio", 1);
    moneda.Final();
    TabTransporte = pagina("TabTransporte", "Transporte");
    TPaginaControles transporte(TabTransporte);
    EditCodigoTransporte = transporte.Agregar<TDBLookupComboBox>("EditCodigoTransporte", "Transportista");
    EditTipoPortes = transporte.Agregar<TDBComboBox>("EditTipoPortes", "Tipo Portes");
    EditIncoterms = transporte.Agregar<TDBComboBox>("EditIncoterms", "Incoterms");
    transporte.Final();
    TabObservaciones = pagina("TabObservaciones", "Observaciones");
    // A memo is neither TDBEdit nor TDBComboBox, so the pass by name does not reach it and it is
    // bound by hand further down.
    EditObservaciones = new TDBMemo(TabObservaciones);
    EditObservaciones->setObjectName(QStringLiteral("EditObservaciones"));
    (new QVBoxLayout(TabObservaciones))->addWidget(EditObservaciones);
    TabStocks = pagina("TabStocks", "Stocks");
    // Stretch 3 against the 1 of the totals: the pages get about three quarters of the spare
    // width.
    pie->addWidget(PageControlPie, 3);
    auto *totales = new QWidget(PanelPie);
    TPaginaControles t(totales);
    EditSubtotal = total(t, "EditSubtotal", "Subtotal", 0);
    EditBaseImponible = total(t, "EditBaseImponible", "B.Imponible ", 0);
    EditImpuestos = total(t, "EditImpuestos", "Impuestos", 0);
    EditTotalPedido = total(t, "EditTotalPedido", "Total Pedido", 0);
    t.Final();
    pie->addWidget(totales, 1);
    principal->addWidget(PanelPie);

    // Navigation bar.
    PanelControl = new TPanel(this);
    PanelControl->setObjectName(QStringLiteral("PanelControl"));
    auto *control = new QHBoxLayout(PanelControl);
    control->setContentsMargins(2, 2, 2, 2);
    QWidget *n = PanelControl;
    pbConforme = boton(n, control, "pbConforme", "✔", "Aceptar y grabar los datos actuales");
    pbCancelar = boton(n, control, "pbCancelar", "✖", "Cancelar la edicion sin grabar");
    pbPrimero = boton(n, control, "pbPrimero", "|◀", "Ir al primer registro");
    pbAnterior = boton(n, control, "pbAnterior", "◀", "Ir al registro anterior");
    pbSiguiente = boton(n, control, "pbSiguiente", "▶", "Ir al registro siguiente");
    pbUltimo = boton(n, control, "pbUltimo", "▶|", "Ir al ultimo registro");
    pbRefrescar = boton(n, control, "pbRefrescar", "↻", "Refrescar todas las tablas");
    pbEliminar = boton(n, control, "pbEliminar", "−", "Eliminar el registro actual");
    pbAgregar = boton(n, control, "pbAgregar", "+", "Agregar registros");
    control->addStretch(1);
    pbSalir = boton(n, control, "pbSalir", "Salir", "Salir");
    principal->addWidget(PanelControl);

    // Bindings: every header control is named "Edit" + its field.
    for (TDBEdit *e : findChildren<TDBEdit *>()) {
        // Tested first because these names would lose the wrong letters under the "Edit" rule:
        // "RecepcionPais" cut at 4 gives "pcionPais". Cut at 9 it gives Pais, read from
        // DSDirrecep.
        if (e->objectName().startsWith(QLatin1String("Recepcion"))) {
            e->SetDataSource(DSDirrecep);
            e->SetDataField(e->objectName().mid(9));
            // The address belongs to the DIRRECEP table; the order only chooses which one, so it
            // cannot be altered from here.
            e->SetReadOnly(true);
            continue;
        }
        e->SetDataSource(DataSource1);
        e->SetDataField(e->objectName().mid(4));
    }
    // The closed lists follow the same rule as the edits: "EditEstado" binds to Estado.
    for (TDBComboBox *b : findChildren<TDBComboBox *>()) {
        b->SetDataSource(DataSource1);
        b->SetDataField(b->objectName().mid(4));
    }
    EditObservaciones->SetDataSource(DataSource1);
    EditObservaciones->SetDataField(QStringLiteral("Observaciones"));
    // Ties a lookup to two tables: the header field stores the Codigo of the chosen row and the
    // list shows campoLista. EditCodigoFPago thus stores CodigoFPago in the order while the user
    // sees the Descripcion of FPAGO.
    const auto lista = [this](TDBLookupComboBox *b, TKRMDataSource *origen, const char *campoLista) {
        b->SetDataSource(DataSource1);
        b->SetDataField(b->objectName().mid(4));
        b->SetListSource(origen);
        b->SetKeyField(QStringLiteral("Codigo"));
        b->SetListField(QString::fromLatin1(campoLista));
    };
    lista(EditCodigoFPago, DSFPago, "Descripcion");
    lista(EditCodigoMoneda, DSMoneda, "Descripcion");
    lista(EditCodigoTransporte, DSTransporte, "Nombre");
    // Shares DSDirrecep with the read-only address controls, which show whichever row DirRecepcion
    // stands on.
    lista(EditCodigoDireccionRecepcion, DSDirrecep, "Nombre");
    EditTipoPedido->SetStyle(TComboBoxStyle::csDropDownList);
    EditTipoPedido->SetItems(Lista({"Normal", "Urgente", "Retenido"}));
    EditEstado->SetStyle(TComboBoxStyle::csDropDownList);
    EditEstado->SetItems(Lista({"Pendiente", "Terminado", "Anulado"}));
    EditTipoPortes->SetStyle(TComboBoxStyle::csDropDownList);
    // The empty first item gives the user a way to leave the field blank, which a closed list
    // would not otherwise allow.
    EditTipoPortes->SetItems(Lista({"", "Debidos", "Pagados", "En Factura"}));
    // No closed style is set here, unlike the three lists above.
    EditIncoterms->SetItems(Lista({"FOB Ciudad", "CIF", "EX WORK", "CFR", "FRANCO FABRICA", "CIF Ciudad"}));
    // Hands the concrete controls to the members that the document form works with under general
    // names.
    CampoClave = EditNumeroPedido;
    LabelNumero = LabelNumeroPedido;
    BotonZoom = pbGrid_Zoom;
    PanelZoom = PanelPie;

    // Handlers.
    QObject::connect(EditNumeroPedido, &QLineEdit::textEdited, this,
                     [this] { elDatoHaCambiado = elDatoHaCambiado || Table1->State() == TDataSetState::dsEdit; });
    // The guard keeps the supplier logic from running when the user merely tabs through an order
    // that is not being edited.
    EditCodigoProveedor->OnExit = [this](QObject *s) {
        if (EnEdicion(Table1)) EditCodigoProveedorExit(s);
    };
    // One handler serves the three controls; BuscarDatosDBEdit tells them apart by Sender.
    for (TDBEdit *e : {EditCodigoProveedor, EditDestino, EditDestino2})
        e->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    for (TDBEdit *e : {EditDestino, EditDestino2})
        e->OnExit = [this](QObject *s) {
            // A destination that fails validation takes the focus back, so the user cannot leave
            // it while the order is being edited. The cast holds because only the two edits of
            // this loop are senders.
            if (EnEdicion(Table1) && !ValidarDatos(s, nullptr)) static_cast<QWidget *>(s)->setFocus();
        };
    // Used on entering and on leaving the date: a null date becomes today's, and one the user has
    // cleared is filled again on exit. A date already present is never replaced. The lambda
    // captures only the form, so it can be copied into both handlers and outlive this method.
    const auto fechaDeHoy = [this](QObject *) {
        TField *fecha = Table1->FieldByName(QStringLiteral("Fecha"));
        if (EnEdicion(Table1) && fecha->IsNull()) fecha->SetValue(Variant::fromDateTime(Date()));
    };
    EditFecha->OnEnter = fechaDeHoy;
    EditFecha->OnExit = fechaDeHoy;
    // Leaving a discount of a header being edited posts it, so that the totals follow.
    for (TDBEdit *e : {EditDtoComercial, EditDtoEspecial, EditDtoPPago, EditRgoFinanciacion})
        e->OnExit = [this](QObject *) {
            // Only dsEdit counts: a new order in dsInsert is not posted just because the user
            // passes through a discount, when its other data may still be missing.
            if (Table1->State() == TDataSetState::dsEdit) GrabarDatos(Table1);
        };
    // Qt emits activated only when the user picks an item, not when code changes the index, so
    // moving between orders does not start a change of currency.
    QObject::connect(EditCodigoMoneda, QOverload<int>::of(&QComboBox::activated), this,
                     [this](int) { EditCodigoMonedaChange(); });
    // For the same reason the address is looked up here only on a choice by the user.
    QObject::connect(EditCodigoDireccionRecepcion, QOverload<int>::of(&QComboBox::activated), this,
                     [this](int) { MostrarDireccionRecepcion(); });
    QObject::connect(PageControlPie, &QTabWidget::currentChanged, this, [this](int) {
        // The signal comes for every page of the foot; only the stocks page needs up-to-date
        // lines.
        if (PageControlPie->currentWidget() != TabStocks) return;
        // With no line being edited it is enough to reread them; the return keeps the Post below
        // for a line with pending changes.
        if (!EnEdicion(Table2)) {
            TModuloDatos::RefrescarTabla(Table2);
            return;
        }
        try {
            // Posts the pending line so that the stocks page can count it. If the line is refused,
            // the exception ends here and the page change, already made when the signal arrives,
            // stands.
            Table2->Post();
        } catch (const std::exception &) {
        }
    });

    // Binds a button to a method of the form through a member pointer. The pointer is captured by
    // value because the parameter is gone by the time the button is pressed.
    const auto clic = [this](TSpeedButton *b, void (TfCCOMPEDI::*accion)(QObject *)) {
        b->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
    };
    clic(pbImprimir, &TfCCOMPEDI::pbImprimirClick);
    // The order goes to its supplier as a PDF by e-mail.
    pbMailing_EnviarEMail->OnClick = [this](QObject *) {
        // Without the purchasing module the command fails with an exception that names the
        // operation, rather than doing nothing.
        if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.EnviarPedidoPorEMail"));
        // With no orders there is no current number to send, so the click has no effect.
        if (!TModuloDatos::EsTablaVacia(Table1))
            MDCompras->EnviarPedidoPorEMail(Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger());
    };
    clic(pbImportar, &TfCCOMPEDI::pbImportarClick);
    clic(pbExportar, &TfCCOMPEDI::pbExportarClick);
    clic(pbImportar2_Orden, &TfCCOMPEDI::pbImportar2_OrdenClick);
    clic(pbImportar3_Pedido, &TfCCOMPEDI::pbImportar3_PedidoClick);
    clic(pbImportar4_Oferta, &TfCCOMPEDI::pbImportar4_OfertaClick);
    clic(pbDuplicar, &TfCCOMPEDI::pbDuplicarClick);
    clic(pbWord, &TfCCOMPEDI::pbWordClick);
    clic(pbBorrar_DocumentoWord, &TfCCOMPEDI::pbBorrar_DocumentoWordClick);
    clic(pb_DeCA, &TfCCOMPEDI::pb_DeCAClick);
    clic(pbImprimir2_InformesInspeccion, &TfCCOMPEDI::pbImprimir2_InformesInspeccionClick);
    clic(pbEnviar_TESKANET, &TfCCOMPEDI::pbEnviar_TESKANETClick);
}

void TfCCOMPEDI::CrearColumnas()
{
    DBGrid1->SetDataSource(DataSource2);
    // Read-only until the line rules are wired (PrepararEdicionLineas).
    DBGrid1->SetReadOnly(true);
    // The order of the rows is the initial order of the columns. FormCreate looks up Version,
    // Dto1, Dto2, Dto3, Cantidad2, DestinoContable and DestinoContable2 by field name and uses the
    // result directly, so those seven must stay in this list.
    struct Columna
    {
        const char *campo, *titulo;
        int ancho;
    };
    // "Pdte.Recibir" has no field: the grid draws what the line still waits for.
    const Columna columnas[] = {{"CodigoArticulo", "Artículo", 110},    {"Version", "Versión", 60},
                                {"Descripcion", "Descripción", 220},    {"DescripcionAmpliada", "...", 16},
                                {"Cantidad", "Cantidad", 90},           {"Cantidad2", "Cantidad (2)", 90},
                                {"", "Pdte.Recibir", 90},               {"FechaEntrega", "F. Entrega", 80},
                                {"Precio", "Precio", 90},               {"Dto1", "%Dto1", 50},
                                {"Dto2", "%Dto2", 50},                  {"Dto3", "%Dto3", 50},
                                {"Importe", "Importe", 100},            {"PorcentajeIVA", "%IVA", 50},
                                {"PorcentajeRgo", "%Rgo", 50},          {"Estado", "Estado", 70},
                                {"Destino", "Destino", 100},            {"DestinoContable", "Destino Contable", 100},
                                {"DestinoContable2", "Destino Contable 2", 100}, {"NumeroOferta", "N. Oferta", 70},
                                {"LineaOferta", "L. Oferta", 50}};
    for (const Columna &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        // Tests the first character: for the empty name of "Pdte.Recibir" it is the terminator,
        // and the column is left without a field.
        if (*c.campo) col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
}

QString TfCCOMPEDI::ParametroCompras(const char *Campo) const
{
    // A missing module, a closed table and an unknown column all end as an empty text, since
    // FindField gives null where FieldByName would raise. Callers that compare with "SI" thus take
    // an unavailable parameter as no.
    const TField *f = MDCompras && MDCompras->Parametros->Active() ? MDCompras->Parametros->FindField(QString::fromLatin1(Campo))
                                                                    : nullptr;
    return f ? f->AsString() : QString();
}

QString TfCCOMPEDI::ParametroContabilidad(const char *Campo) const
{
    // Same rule as ParametroCompras, over the accounting parameters; the empty text also serves
    // BuscarDatosDBEdit as "no destination table".
    const TField *f = MDContabilidad && MDContabilidad->Parametros->Active()
        ? MDContabilidad->Parametros->FindField(QString::fromLatin1(Campo))
        : nullptr;
    return f ? f->AsString() : QString();
}

bool TfCCOMPEDI::NumeracionPorSeries() const
{
    // Only the exact text "SI" turns the series on; "Si", "NO" and an empty text all leave them
    // off.
    return ParametroCompras("SeriesPedidosC") == QLatin1String("SI");
}

// Prepares the window once its controls exist: it refreshes the parameters, opens the tables,
// shows or hides the optional columns from those parameters, applies the grid configuration and
// ends on the last order. The parameters have to come first because the visibility of columns and
// controls is decided from them.
void TfCCOMPEDI::FormCreate()
{
    setWindowTitle(QStringLiteral("Introducción de Pedidos a Proveedor"));
    CampoClave = EditNumeroPedido;
    IndiceBusqueda = 0;
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    // The casts bring both modules' tables to one type for the list; an absent module gives a null
    // entry that the loop skips.
    for (TDataSet *p : {MDAlmacen ? static_cast<TDataSet *>(MDAlmacen->Parametros) : nullptr,
                        MDCompras ? static_cast<TDataSet *>(MDCompras->Parametros) : nullptr})
        if (p && p->Active()) TModuloDatos::RefrescarTabla(p);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // The toolbar holds more buttons than fit beside their captions at the window's standard
    // width: those that have a picture show it alone, and their hint says what they do.
    for (TSpeedButton *b : PanelHerramientas->findChildren<TSpeedButton *>())
        if (!b->icon().isNull()) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Opens the tables that are still closed, which is all of them when fGENEINIC is null.
    for (TKRMTable *t : {Table1, Table2, FPago, Transporte, DirRecepcion, Moneda})
        if (!t->Active()) TModuloDatosBase::AbrirEIniciarTabla(t);
    // Starts out of edit mode; the next call then sets the mode again from the real state of the
    // tables.
    ActivarModoEdicion(false);
    DataSourceStateChange();
    pbSalir->setFocus();

    // Optional columns.
    const auto columna = [this](const char *campo) -> TColumn * {
        // Finds a column by field name and not by position, so reordering the table in
        // CrearColumnas does no harm.
        for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
            if (DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) return DBGrid1->Columns()[i];
        // Reached only for a name that is not in the grid; the calls below do not test for it.
        return nullptr;
    };
    const TField *version = MDAlmacen && MDAlmacen->Parametros->Active()
        ? MDAlmacen->Parametros->FindField(QStringLiteral("ControlVersion"))
        : nullptr;
    // Hidden as well when the warehouse module, its table or the parameter is missing.
    columna("Version")->SetVisible(version && version->AsString() == QLatin1String("SI"));
    const TField *dtos = ModuloDatos && ModuloDatos->ParamGenerales && ModuloDatos->ParamGenerales->Active()
        ? ModuloDatos->ParamGenerales->FindField(QStringLiteral("NumeroDtosLineaCompra"))
        : nullptr;
    // Zero when the parameter cannot be read, which hides the three discount columns.
    const int numeroDtos = dtos ? dtos->AsInteger() : 0;
    // The comparisons are cumulative: with 2 the columns Dto1 and Dto2 show and Dto3 is hidden.
    columna("Dto3")->SetVisible(numeroDtos >= 3);
    columna("Dto2")->SetVisible(numeroDtos >= 2);
    columna("Dto1")->SetVisible(numeroDtos >= 1);
    // Each pointer is tested before the next is used; if either is null the second quantity stays
    // hidden.
    const bool dosUnidades = ModuloDatos && ModuloDatos->ParamGeneralesCantidadUdAltCompra
        && ModuloDatos->ParamGeneralesCantidadUdAltCompra->AsString() == QLatin1String("SI");
    columna("Cantidad2")->SetVisible(dosUnidades);
    // One parameter governs the grid column, the header edit and its label, so the three appear
    // and disappear together.
    const bool destino = ParametroContabilidad("SolicitarDestinoApunte") == QLatin1String("SI");
    const bool destino2 = ParametroContabilidad("SolicitarDestino2Apunte") == QLatin1String("SI");
    columna("DestinoContable")->SetVisible(destino);
    columna("DestinoContable2")->SetVisible(destino2);
    EditDestino->setVisible(destino);
    LabelDestino->setVisible(destino);
    EditDestino2->setVisible(destino2);
    LabelDestino2->setVisible(destino2);

    // Captions of the destinations.
    if (MDContabilidad) {
        LabelDestino->SetCaption(MDContabilidad->GetTituloCampoDestino(QStringLiteral("DestinoContable")));
        LabelDestino2->SetCaption(MDContabilidad->GetTituloCampoDestino(QStringLiteral("DestinoContable2")));
        const struct
        {
            const char *campo, *tipo, *corto, *largo;
        } titulos[] = {{"DestinoContable", "DestinoContable", "Destino", "Destino Contable"},
                       {"DestinoContable2", "DestinoContable2", "Destino 2", "Destino Contable 2"}};
        for (const auto &t : titulos) {
            QString titulo = MDContabilidad->GetTituloCampoDestino(QString::fromLatin1(t.tipo));
            // The generic short title is lengthened in the grid, where a column "Destino" already
            // exists: "Destino" becomes "Destino Contable". Another title, such as "Proyecto", is
            // kept as it comes.
            if (titulo == QLatin1String(t.corto)) titulo = QString::fromLatin1(t.largo);
            columna(t.campo)->Title().SetCaption(titulo);
        }
    }

    // Comes after the visibility and the captions, so whatever the configuration changes in the
    // grid prevails over the values set above.
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
    PageControlDirecciones->setCurrentWidget(TabDireccionProveedor);
    PageControlPie->setCurrentWidget(TabDescuentos);
    // The index is set only on an open table, and its name is resolved for each one through
    // IndexNameReal.
    for (TKRMTable *t : {FPago, Transporte})
        if (t->Active()) t->SetIndexName(TModuloDatos::IndexNameReal(t, QStringLiteral("Clave2")));
    if (Table1->Active()) Table1->Last();
    // Forgets any earlier values before the first order is shown.
    DatosAnteriores = Variant();
    // Called directly so that the work for the current order is done at least once, even if the
    // table is closed and Last() was skipped.
    Table1AfterScroll();
}

void TfCCOMPEDI::DataSourceStateChange()
{
    // Asks about the form's tables as a whole rather than Table1 alone, so editing a line can also
    // count as edit mode.
    ActivarModoEdicion(EnEdicionAlguna());
    MostrarClaveEditable(palette().color(QPalette::Base));
    // Typing in EditNumeroPedido during dsEdit raises this flag; it is lowered once the header is
    // back in browse, after a post or a cancel, so it refers to a single edit.
    if (Table1->State() == TDataSetState::dsBrowse) elDatoHaCambiado = false;
}

void TfCCOMPEDI::BuscarDatosDBEdit(QObject *Sender)
{
    // The chosen code is written into the header, so the order is put in edit mode before the
    // search opens.
    if (!EnEdicion(Table1)) {
        try {
            Table1->Edit();
        } catch (const std::exception &) {
            // If the order cannot be edited the search is not offered, since its result could not
            // be stored.
            return;
        }
    }
    // The supplier is the default case; the branches below replace table and field for the two
    // destinations, and another sender ends the method.
    QString tabla = QStringLiteral("PROVEEDR");
    const char *campo = "CodigoProveedor";
    if (Sender == EditDestino) {
        tabla = ParametroContabilidad("NombreTablaDestino");
        campo = "DestinoContable";
    } else if (Sender == EditDestino2) {
        tabla = ParametroContabilidad("NombreTablaDestino2");
        campo = "DestinoContable2";
    } else if (Sender != EditCodigoProveedor) {
        return;
    }
    // Destination tables are named by the accounting parameters, so without that module or that
    // parameter there is nothing to search.
    if (tabla.isEmpty()) return;
    const Variant elegido = BuscarRegistro(tabla, 0, QString());
    // Only the first value of the returned array is stored. When no array comes back, or an empty
    // one, the field keeps its value and the order stays in edit mode.
    if (elegido.isArray() && elegido.count() > 0) Table1->FieldByName(QString::fromLatin1(campo))->SetValue(elegido[0]);
}
