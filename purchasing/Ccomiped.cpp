// TfCCOMIPED: the supplier, the loading of its pending order lines, the choice by article and
// quantity, the marking of orders and lines, the checks of an edited line and the hand-over
// of LTemporal.
#include "purchasing/Ccomiped.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "genew/dialogos/RejillaSelectorPedidos.h"
#include "warehouse/Almamodu.h"

#include "ui_Ccomiped.h"

#include <QPainter>
#include <QToolButton>

// The supplier proposed when the dialog opens. With 0, FormShow takes the first supplier of the
// table and keeps its code here.
int CodigoProveedorImportacionPedidos = 0;
// The mode outlives the dialog: pbConmutarClick writes it, and ImportacionPedidos and FormShow
// read it the next time.
QString ModalidadImportacionPedidos = QStringLiteral("Proveedor");

namespace {

// The two marks of VSeleccionado. They are compared letter by letter here and in the filter text
// of ImportacionPedidos, and the field holds two characters.
const QString kCcomipedSi = QStringLiteral("SI");
const QString kCcomipedNo = QStringLiteral("NO");
// These two states are the ones the lines grid offers in its pick list; the order and line queries
// carry "Pendiente" as a literal of their own.
const QString kCcomipedPendiente = QStringLiteral("Pendiente");
const QString kCcomipedTerminado = QStringLiteral("Terminado");
const QString kCcomipedTitulo = QStringLiteral("Selección de Pedidos");
const QString kCcomipedArticuloCantidad = QStringLiteral("Articulo-Cantidad");

QString CcomipedScriptLTemporal()
{
    const char *lineas[] = {"/C/1/NumeroPedido/ftInteger/0/*",     "/C/2/Linea/ftSmallint/0/*",
                            "/C/3/VSeleccionado/ftString/2/",      "/C/4/CodigoArticulo/ftString/30/",
                            "/C/5/Descripcion/ftString/40/",       "/C/6/Cantidad/ftFloat/0/",
                            "/C/7/FechaEntrega/ftDateTime/0/",     "/C/8/Estado/ftString/10/",
                            "/C/9/CantidadRecibida/ftFloat/0/",    "/C/10/NumeroLote/ftString/20/",
                            "/C/11/FechaCaducidad/ftDateTime/0/",  "/C/12/Precio/ftFloat/0/",
                            "/C/13/CodigoArticulo2/ftString/30/",  "/I/1/<Primary>/NumeroPedido;Linea"};
    QString s = QStringLiteral("Tabla Temporal") + kCRLF;
    for (const char *l : lineas) s += QString::fromLatin1(l) + kCRLF;
    return s;
}

// NumeroPedido comes first because EnlazarLineas ties the lines to the current order by that
// field.
const QString kCcomipedIndice = QStringLiteral("NumeroPedido;Linea");

} // namespace

// Builds the tables, data sources and grids, connects the handlers, and only then opens the
// tables, restores the saved grid layout and creates the working table.
TfCCOMIPED::TfCCOMIPED(QObject *Owner) : TForm(Owner, TFormStyle::fsNormal), ui(new Ui::TfCCOMIPED)
{
    ui->setupUi(this);
    EditCodigoProveedor = ui->EditCodigoProveedor;
    EditNombreProveedor = ui->EditNombreProveedor;
    pbConforme = ui->pbConforme;
    pbCancelar = ui->pbCancelar;
    pbConmutar = ui->pbConmutar;
    pbSeleccionar2_PorArticuloCantidad = ui->pbSeleccionar2_PorArticuloCantidad;
    pbBuscar_UnPedido = ui->pbBuscar_UnPedido;
    DBGrid1 = ui->DBGrid1;
    DBGrid2 = ui->DBGrid2;
    SetBorderStyle(TFormBorderStyle::bsDialog);

    // The sources are made in code, so the name, the dataset and the call to Loaded() are all
    // given here.
    const auto fuente = [this](const char *nombre, TDataSet *d) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(d);
        f->Loaded();
        return f;
    };
    Proveedor = new TKRMTable(this);
    Proveedor->setObjectName(QStringLiteral("Proveedor"));
    Proveedor->SetTableName(QStringLiteral("PROVEEDR"));
    Proveedor->Loaded();
    DSProveedor = fuente("DSProveedor", Proveedor);
    Pedido = new TKRMQuery(this);
    Pedido->setObjectName(QStringLiteral("Pedido"));
    DSPedido = fuente("DSPedido", Pedido);
    // This table has no name yet: CrearTemporal creates it and opens it at the end of the
    // constructor.
    LTemporal = new TKRMTable(this);
    LTemporal->setObjectName(QStringLiteral("LTemporal"));
    LTemporal->Loaded();
    DSLTemporal = fuente("DSLTemporal", LTemporal);
    DBGrid2->SetDataSource(DSLTemporal);
    EditNombreProveedor->SetDataSource(DSProveedor);
    EditNombreProveedor->SetDataField(QStringLiteral("Nombre"));

    RejillaSelectorOpcionesPedidos(DBGrid1);
    // Estado stands twice on purpose: the first column only lends its cell to the mark drawn
    // below, the last shows the state itself.
    RejillaSelectorColumnas(DBGrid1, {{"Estado", "VS", 24, true},
                               {"NumeroPedido", "Núm.Pedido", 70, true},
                               {"Fecha", "Fecha", 70, true},
                               {"NuestroPedido", "Nuestro Pedido", 90, true},
                               {"Estado", "Estado", 70, true}});
    RejillaSelectorOpcionesLineas(DBGrid2);
    RejillaSelectorColumnas(DBGrid2, {{"VSeleccionado", "VS", 24, true},
                               {"CodigoArticulo", "Artículo", 100, true},
                               {"Descripcion", "Descripción", 150, true},
                               {"Cantidad", "Cantidad", 60, false},
                               {"Estado", "Estado", 70, false},
                               {"FechaEntrega", "F.Entrega", 70, true},
                               {"CodigoArticulo2", "Artículo Op. Ext.", 100, true},
                               {"CantidadRecibida", "C.Recibida", 60, true},
                               {"Precio", "Precio", 60, false},
                               {"NumeroLote", "N.Lote/Serie", 80, false},
                               {"FechaCaducidad", "F.Caducidad", 70, false}});
    // The positions 4 and 6 are Estado and CodigoArticulo2 in the list above, so a column inserted
    // before them means changing these numbers. They are set before the user's saved layout can
    // move the columns.
    DBGrid2->Columns()[4]->SetPickList({kCcomipedPendiente, kCcomipedTerminado});
    DBGrid2->Columns()[6]->SetFontColor(Qt::blue);
    // The mark is not a field of the order but its presence in ListaPedidoSeleccionado. The column
    // is recognised by its index because its field name also belongs to the Estado column.
    DBGrid1->OnDrawColumnCell = [this](QObject *, const QRect &r, int, TColumn *c, TGridDrawState) {
        if (c && c->Index() == 0)
            RejillaSelectorMarca(DBGrid1, r, ListaPedidoSeleccionado.contains(Pedido->FieldByName(QStringLiteral("NumeroPedido"))->AsString()));
    };
    // Here the field name identifies the column, so the mark follows it when the user moves it in
    // this grid.
    DBGrid2->OnDrawColumnCell = [this](QObject *, const QRect &r, int, TColumn *c, TGridDrawState) {
        if (c && c->FieldName() == QLatin1String("VSeleccionado"))
            RejillaSelectorMarca(DBGrid2, r, LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->AsString() == kCcomipedSi);
    };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid2->OnDblClick = [this](QObject *s) { DBGrid2DblClick(s); };
    // A value that is not accepted keeps the cursor in its cell, as EAbort stops the move without
    // a message of its own.
    DBGrid2->OnColExit = [this](QObject *) {
        if (EnEdicion(LTemporal) && DBGrid2->SelectedField() && !ValidarCeldaLinea(DBGrid2->SelectedField()->FieldName()))
            throw EAbort();
    };
    EditCodigoProveedor->OnExit = [this](QObject *s) { EditCodigoProveedorExit(s); };
    EditCodigoProveedor->OnDblClick = [this](QObject *s) { EditCodigoProveedorDblClick(s); };
    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    pbSeleccionar2_PorArticuloCantidad->OnClick = [this](QObject *s) { pbSeleccionar2_PorArticuloCantidadClick(s); };
    pbBuscar_UnPedido->OnClick = [this](QObject *s) { pbBuscar_UnPedidoClick(s); };
    QObject::connect(pbConmutar, &QToolButton::clicked, this, [this](bool) { pbConmutarClick(pbConmutar); });

    // Rows come only from a load, which raises m_cargando; the grid's own insertion by the user is
    // aborted.
    LTemporal->BeforeInsert = [this](TDataSet *) {
        if (!m_cargando) throw EAbort();
    };
    // Rows written while loading or while a supplier is being confirmed skip the check. A post
    // made by the user is checked on the selected column, since it can happen without leaving the
    // cell.
    LTemporal->BeforePost = [this](TDataSet *) {
        if (EsSeleccionProveedor || m_cargando) return;
        const TField *f = DBGrid2->SelectedField();
        if (!ValidarCeldaLinea(f ? f->FieldName() : QString())) throw EAbort();
    };
    Pedido->SetOnFilterRecord([this](TDataSet *d, bool &Accept) { Accept = FiltroPedido(*d); });
    // The lines grid's popup: the saved layout deleted, the designed one back next time.
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    RestaurarConfiguracion1 = new TMenuItem(this);
    RestaurarConfiguracion1->setObjectName(QStringLiteral("RestaurarConfiguracion1"));
    RestaurarConfiguracion1->SetCaption(QStringLiteral("&Restaurar Configuración Original Rejilla"));
    // Only the stored layout is removed; the grid on screen stays as it is.
    RestaurarConfiguracion1->OnClick = [this](QObject *) {
        if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EliminarConfiguracionGrid"));
        ModuloDatos->EliminarConfiguracionGrid(objectName(), DBGrid2);
    };
    PopupMenu1->Items()->Add(RestaurarConfiguracion1);
    // The custom policy makes Qt emit the signal connected below instead of showing a menu itself.
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(DBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The click arrives in the grid's coordinates and the popup wants those of the screen.
        const QPoint global = DBGrid2->viewport()->mapToGlobal(p);
        PopupMenu1->Popup(global.x(), global.y());
    });

    OnShow = [this](QObject *) { FormShow(); };
    OnCloseQuery = [this](QObject *, bool &c) { FormCloseQuery(c); };
    // Closing only hides the form, so the caller can still read the chosen lines from LTemporal.
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caHide; };
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    Create();
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    resize(width(), 385);
    // Applied once the columns exist, under the form's name, the same key with which
    // FormCloseQuery saves the layout.
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid2);
    CrearTemporal();
}

TfCCOMIPED::~TfCCOMIPED()
{
    // The handlers and the filter go first, so that closing the datasets below cannot call back
    // into a form that is being destroyed.
    OnShow = nullptr;
    OnCloseQuery = nullptr;
    Pedido->SetOnFilterRecord(nullptr);
    DBGrid1->OnDrawColumnCell = nullptr;
    DBGrid2->OnDrawColumnCell = nullptr;
    LTemporal->BeforePost = nullptr;
    // An exception leaving a destructor would end the program, so failures while closing are
    // swallowed. The two blocks are separate so that trouble with the working table does not leave
    // the others open.
    try {
        LTemporal->SetMasterSource(nullptr);
        LTemporal->Close();
        // The table is deleted only when this form managed to create it, and after it is closed.
        if (m_temporalCreada) LTemporal->DeleteTable();
    } catch (const std::exception &) {
    }
    try {
        Pedido->Close();
        Proveedor->Close();
    } catch (const std::exception &) {
    }
    delete ui;
}

// When the creation fails the table stays closed, which is why the other methods ask
// LTemporal->Active() before they touch it.
void TfCCOMIPED::CrearTemporal()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    m_temporalCreada = fGENEINIC->CreacionTablaOK(LTemporal, CcomipedScriptLTemporal(), -1);
    if (!m_temporalCreada) return;
    LTemporal->SetIndexFieldNames(kCcomipedIndice);
    LTemporal->Open();
}

// ---- Showing and closing ---------------------------------------------------------------------

void TfCCOMIPED::ImportacionPedidos()
{
    // The lines of the previous use, and the filter left on them for the caller, are removed
    // before the dialog opens.
    VaciarLineas();
    // The orders grid stays unbound until EnlazarLineas binds it again.
    DBGrid1->SetDataSource(nullptr);
    SetActiveControl(ModalidadImportacionPedidos == QLatin1String("Proveedor") ? static_cast<QWidget *>(EditCodigoProveedor)
                                                                               : static_cast<QWidget *>(DBGrid1));
    const TModalResult r = ShowModal();
    if (LTemporal->Active()) {
        if (r == TModalResult::mrOk) {
            // The lines not chosen are hidden and not deleted, so the caller must leave this
            // filter on; VaciarLineas takes it off at the next use.
            LTemporal->SetFilter(QStringLiteral("VSeleccionado <> 'NO'"));
            LTemporal->SetFiltered(true);
        } else {
            // A row still being edited is dropped first, then the link to the order, and only then
            // is the table emptied; the caller finds no lines after a cancel.
            if (EnEdicion(LTemporal)) LTemporal->Cancel();
            LTemporal->SetMasterSource(nullptr);
            LTemporal->EmptyTable();
        }
    }
    ListaPedidoSeleccionado.clear();
    // Without the master link the caller walks through the chosen lines of all the orders, and not
    // just those of the order that was current.
    LTemporal->SetMasterSource(nullptr);
    if (LTemporal->Active()) LTemporal->First();
}

void TfCCOMIPED::FormShow()
{
    // While this is set ConfirmarProveedor checks the supplier and shows its name but loads
    // nothing, so the dialog opens without waiting; the lines are read when the user leaves the
    // supplier edit.
    EsPrimeraVez = true;
    // Trouble with the suppliers does not stop the dialog from opening, and the flag is lowered
    // after the block in either case.
    try {
        if (!Proveedor->Active()) Proveedor->Open();
        if (CodigoProveedorImportacionPedidos == 0 && !Proveedor->IsEmpty()) {
            Proveedor->First();
            CodigoProveedorImportacionPedidos = int(Proveedor->FieldByName(QStringLiteral("Codigo"))->AsInteger());
        }
        EditCodigoProveedor->setText(QString::number(CodigoProveedorImportacionPedidos));
        ConfirmarProveedor(false);
    } catch (const std::exception &) {
    }
    EsPrimeraVez = false;
    if (ModalidadImportacionPedidos == kCcomipedArticuloCantidad) {
        // setChecked does not emit clicked, so the handler is called by hand to empty the lines
        // and start the choice by article.
        pbConmutar->setChecked(true);
        pbConmutarClick(pbConmutar);
    }
}

// Closing with a line half edited would hand over values that were never posted, so it is refused
// until the edit ends. The layout is saved only when the closing goes ahead.
void TfCCOMIPED::FormCloseQuery(bool &CanClose)
{
    // "&Cancelar" drops the pending edit with everything else.
    if (ModalResult() != TModalResult::mrCancel && EnEdicion(LTemporal)) {
        MensajeSegunSilencio(QStringLiteral("¡Debe finalizar la edición de la linea!"));
        DBGrid2->setFocus();
        CanClose = false;
        return;
    }
    if (ModuloDatos) ModuloDatos->GuardarConfiguracionGrid(objectName(), DBGrid2);
}

void TfCCOMIPED::pbConformeClick(QObject *)
{
    SetModalResult(TModalResult::mrOk);
}

void TfCCOMIPED::pbCancelarClick(QObject *)
{
    SetModalResult(TModalResult::mrCancel);
}

// ---- The supplier ----------------------------------------------------------------------------

void TfCCOMIPED::EditCodigoProveedorExit(QObject *)
{
    // The progress window of a load takes the focus from the edit: that is no new choice.
    if (EsSeleccionProveedor || m_enCarga || pbCancelar->hasFocus()) return;
    // True drops the filter left by a search for one order, so a supplier typed by hand shows all
    // its pending orders.
    ConfirmarProveedor(true);
}

void TfCCOMIPED::EditCodigoProveedorDblClick(QObject *)
{
    // Only the code is written into the edit; the loading follows when the focus leaves it.
    const Variant elegido = BuscarRegistro(QStringLiteral("PROVEEDR"), 0, QString());
    if (elegido.isArray() && elegido.count() > 0) EditCodigoProveedor->setText(elegido[0].toString());
}

// Checks the supplier in the edit, makes it the current one and, in supplier mode, loads its
// lines. Restringir set to true first removes the filter of a single order.
void TfCCOMIPED::ConfirmarProveedor(bool Restringir)
{
    // The message and the change of focus below can fire the edit's exit again; while this flag is
    // set that handler returns at once.
    EsSeleccionProveedor = true;
    // The destructor lowers the flag on every way out, the early return and an exception included.
    struct Fin
    {
        bool &b;
        ~Fin() { b = false; }
    } fin{EsSeleccionProveedor};
    if (Restringir) {
        ListaPedidoAFiltrar.clear();
        FiltrarPedidos();
    }
    // Only a whole number can be a supplier's code.
    qint64 codigo = 0;
    // Text that is no number, a closed table and an unknown code all end in the same message, and
    // m_codigoProveedor keeps its earlier value. Locate also moves the table, which is how the
    // name edit shows the new supplier.
    if (!TryStrToInt64(EditCodigoProveedor->text().trimmed(), codigo) || !Proveedor->Active()
        || !Proveedor->Locate(QStringLiteral("Codigo"), Variant(codigo))) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el proveedor!"));
        EditCodigoProveedor->setFocus();
        return;
    }
    m_codigoProveedor = codigo;
    if (!EsPrimeraVez && !pbConmutar->isChecked()) CargarPorProveedor();
}

// ---- Loading ---------------------------------------------------------------------------------

void TfCCOMIPED::AbrirPedidos()
{
    // The query is closed before its text changes and the order filter is put back after it opens.
    Pedido->Close();
    Pedido->SetSQLText(QStringLiteral("SELECT NumeroPedido, Fecha, NuestroPedido, Estado, CodigoProveedor FROM PEDIDOC "
                                      "WHERE Estado = 'Pendiente' AND CodigoProveedor = ")
                       + QString::number(m_codigoProveedor) + QStringLiteral(" ORDER BY Estado, CodigoProveedor, NumeroPedido"));
    TModuloDatos::EjecutarQuery(Pedido, QStringLiteral("Silencio"));
    FiltrarPedidos();
}

// The pending edit, the link to the order and the filter are removed in turn, so that what follows
// works on the whole table.
void TfCCOMIPED::VaciarLineas()
{
    if (!LTemporal->Active()) return;
    if (EnEdicion(LTemporal)) LTemporal->Cancel();
    LTemporal->SetMasterSource(nullptr);
    LTemporal->SetFiltered(false);
    LTemporal->EmptyTable();
}

// From here the lines grid follows the orders grid: moving to order 120 leaves only the lines
// whose NumeroPedido is 120. The index is set first because the link needs one that starts with
// that field.
void TfCCOMIPED::EnlazarLineas()
{
    DBGrid1->SetDataSource(DSPedido);
    if (!LTemporal->Active()) return;
    LTemporal->SetIndexFieldNames(kCcomipedIndice);
    LTemporal->SetMasterFields(QStringLiteral("NumeroPedido"));
    LTemporal->SetMasterSource(DSPedido);
}

QString TfCCOMIPED::ComponenteOperacionExterna(const QString &Referencia) const
{
    // An ordinary article code is not a reference to an operation and gives an empty component
    // without any query.
    if (!EsReferenciaOF(Referencia)) return QString();
    // Both parts reach the statement only as whole numbers.
    qint64 orden = 0, secuencia = 0;
    // For "OF:1500/20" the order is 1500 and the sequence 20; if either part is not a whole number
    // the result is empty.
    if (!TryStrToInt64(ObtenerParteReferencia(QStringLiteral("OF"), Referencia).trimmed(), orden)
        || !TryStrToInt64(ObtenerParteReferencia(QStringLiteral("SEC"), Referencia).trimmed(), secuencia))
        return QString();
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT CodigoComponente FROM OORDEN WHERE NumeroOrden = ")
                                                             + QString::number(orden) + QStringLiteral(" AND ")
                                                             + QStringLiteral("NumeroSecuencia = ") + QString::number(secuencia),
                                                         QStringLiteral("Database"), QStringLiteral("Silencio"), fallida);
    // Several rows come back separated by line breaks and only the first is used; a failed query
    // gives an empty component.
    return fallida ? QString() : r.section(kCRLF, 0, 0);
}

// Copies one line of a purchase order into LTemporal, with the mark, quantity and state that the
// caller decides. It works only while m_cargando is set, because BeforeInsert aborts otherwise.
void TfCCOMIPED::AnadirLinea(TDataSet &Linea, const QString &Marca, double Cantidad, const QString &Estado)
{
    const auto campo = [&Linea](const char *n) { return Linea.FieldByName(QString::fromLatin1(n)); };
    const int pedido = int(campo("NumeroPedido")->AsInteger());
    const int linea = int(campo("Linea")->AsInteger());
    MostrarProgreso(QString(), kCcomipedTitulo,
                    QStringLiteral("Leyendo Pedido ") + QString::number(pedido) + QStringLiteral(" Linea ") + QString::number(linea),
                    QString());
    // A row that cannot be added, for instance one whose order and line are already there, is
    // cancelled and left out, and the load goes on with the next.
    try {
        LTemporal->Append();
        const auto poner = [this](const char *n, const Variant &v) { LTemporal->FieldByName(QString::fromLatin1(n))->SetValue(v); };
        poner("NumeroPedido", Variant(pedido));
        poner("Linea", Variant(linea));
        poner("VSeleccionado", Variant(Marca));
        poner("CodigoArticulo", campo("CodigoArticulo")->Value());
        poner("Descripcion", campo("Descripcion")->Value());
        poner("Cantidad", Variant(Cantidad));
        poner("FechaEntrega", campo("FechaEntrega")->Value());
        poner("Estado", Variant(Estado));
        // Without the warehouse module the received quantity is shown as 0 and the line is still
        // added.
        poner("CantidadRecibida", Variant(MDAlmacen ? MDAlmacen->CantidadRecibidaPedido(pedido, linea) : 0.0));
        poner("Precio", campo("Precio")->Value());
        poner("CodigoArticulo2", Variant(ComponenteOperacionExterna(campo("CodigoArticulo")->AsString())));
        LTemporal->Post();
    } catch (const std::exception &) {
        try {
            LTemporal->Cancel();
        } catch (const std::exception &) {
        }
    }
}

// Reads the supplier's pending orders, then the pending lines of each into LTemporal, and links
// both grids at the end. The order filter already acts on Pedido, so with a single order searched
// for only its lines are read.
void TfCCOMIPED::CargarPorProveedor()
{
    // Tested before anything is emptied, so a missing module leaves the present lines on the
    // screen.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CantidadPteRecibirPedido"));
    // Keeps m_enCarga raised during the load, so that the supplier edit losing the focus to the
    // progress window does not start another.
    TfCCOMIPED::TEnCarga enCarga(m_enCarga);
    MostrarProgreso(QStringLiteral("ON"), kCcomipedTitulo, QStringLiteral("Leyendo..."), QString());
    AbrirPedidos();
    // This also drops the master link, so moving through Pedido below does not drag the working
    // table along with it.
    VaciarLineas();
    DBGrid1->SetDataSource(nullptr);
    if (Pedido->Active() && LTemporal->Active()) {
        m_cargando = true;
        try {
            for (Pedido->First(); !Pedido->Eof(); Pedido->Next()) {
                const qint64 pedido = Pedido->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger();
                TKRMQuery lineas(this);
                lineas.SetSQLText(QStringLiteral("SELECT NumeroPedido, Linea, CodigoArticulo, Descripcion, FechaEntrega, Estado, "
                                                 "Cantidad, CodigoProveedor, Precio FROM LPEDIDOC WHERE NumeroPedido = ")
                                  + QString::number(pedido) + QStringLiteral(" AND Estado = 'Pendiente' ORDER BY Linea"));
                // A failed query ends the reading, but the lines read so far stay and the normal
                // ending below still runs.
                if (!TModuloDatos::EjecutarQuery(&lineas, QStringLiteral("Silencio"))) break;
                for (lineas.First(); !lineas.Eof(); lineas.Next()) {
                    const int linea = int(lineas.FieldByName(QStringLiteral("Linea"))->AsInteger());
                    // Each line starts unmarked and proposes the quantity still to be received,
                    // not the quantity ordered.
                    AnadirLinea(lineas, kCcomipedNo, MDAlmacen->CantidadPteRecibirPedido(int(pedido), linea),
                                lineas.FieldByName(QStringLiteral("Estado"))->AsString());
                }
            }
        } catch (...) {
            // The flag and the progress window are put right before the exception goes on;
            // otherwise the user could insert rows and the window would stay open.
            m_cargando = false;
            MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
            throw;
        }
        m_cargando = false;
    }
    EnlazarLineas();
    MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    // All the lines were loaded unmarked, so no order may keep its mark either.
    ListaPedidoSeleccionado.clear();
    if (Pedido->Active()) Pedido->First();
    DBGrid1->viewport()->update();
    DBGrid2->viewport()->update();
}

// ---- Orders filter ---------------------------------------------------------------------------

bool TfCCOMIPED::FiltroPedido(const TDataSet &DataSet) const
{
    // An empty list means no restriction. Otherwise only the listed orders pass, and a dataset
    // without NumeroPedido shows none.
    if (ListaPedidoAFiltrar.isEmpty()) return true;
    const TField *f = DataSet.FindField(QStringLiteral("NumeroPedido"));
    return f && ListaPedidoAFiltrar.contains(f->AsString());
}

void TfCCOMIPED::FiltrarPedidos()
{
    if (!Pedido->Active()) return;
    // Switching the filter off and on again makes the query apply the list as it is now.
    Pedido->SetFiltered(false);
    if (!ListaPedidoAFiltrar.isEmpty()) Pedido->SetFiltered(true);
}

// ---- Marking ---------------------------------------------------------------------------------

QString TfCCOMIPED::EstadoSegunCantidad(int NumeroPedido, int Linea, double Cantidad) const
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CantidadPteRecibirPedido"));
    // With 10 still to receive, a quantity of 10 or 12 finishes the line and 4 leaves it pending.
    // The small margin keeps a rounded 9.999999 from leaving a complete line open.
    return MDAlmacen->CantidadPteRecibirPedido(NumeroPedido, Linea) <= Cantidad + 0.00001 ? kCcomipedTerminado
                                                                                            : kCcomipedPendiente;
}

// Marking works out the state from the line's quantity; unmarking returns it to pending, whatever
// it was. Any failure cancels the edit without a message and the line keeps its former mark.
void TfCCOMIPED::MarcarLinea(bool Marcar)
{
    try {
        // A line already being edited is used as it is, so a quantity just typed counts for the
        // state and is posted with the mark.
        if (!EnEdicion(LTemporal)) LTemporal->Edit();
        LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->SetAsString(Marcar ? kCcomipedSi : kCcomipedNo);
        LTemporal->FieldByName(QStringLiteral("Estado"))
            ->SetAsString(Marcar ? EstadoSegunCantidad(int(LTemporal->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger()),
                                                       int(LTemporal->FieldByName(QStringLiteral("Linea"))->AsInteger()),
                                                       LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsFloat())
                                 : kCcomipedPendiente);
        LTemporal->Post();
    } catch (const std::exception &) {
        try {
            LTemporal->Cancel();
        } catch (const std::exception &) {
        }
    }
}

void TfCCOMIPED::MarcarPedido(qint64 NumeroPedido, bool Marcar)
{
    if (!LTemporal->Active()) return;
    // Only lines with the opposite mark are touched, so marking an order leaves a line marked
    // earlier, and a state chosen for it by hand, as they were.
    const QString buscada = Marcar ? kCcomipedNo : kCcomipedSi;
    for (LTemporal->First(); !LTemporal->Eof(); LTemporal->Next())
        if (LTemporal->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger() == NumeroPedido
            && LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->AsString() == buscada)
            MarcarLinea(Marcar);
    LTemporal->First();
}

void TfCCOMIPED::DBGrid1DblClick(QObject *)
{
    if (!Pedido->Active() || Pedido->IsEmpty()) return;
    const QString pedido = Pedido->FieldByName(QStringLiteral("NumeroPedido"))->AsString();
    // The list is the only record of an order's mark, so being in it decides whether this double
    // click marks or unmarks the order and its lines.
    const bool marcar = !ListaPedidoSeleccionado.contains(pedido);
    if (marcar)
        ListaPedidoSeleccionado << pedido;
    else
        ListaPedidoSeleccionado.removeAll(pedido);
    MarcarPedido(pedido.toLongLong(), marcar);
    DBGrid1->viewport()->update();
    DBGrid2->viewport()->update();
}

void TfCCOMIPED::DBGrid2DblClick(QObject *)
{
    if (!LTemporal->Active() || LTemporal->IsEmpty()) return;
    // A single line is switched without touching ListaPedidoSeleccionado: the order's own mark
    // tells only what was done in the orders grid.
    MarcarLinea(LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->AsString() != kCcomipedSi);
    DBGrid2->viewport()->update();
}

// ---- Editing lines ---------------------------------------------------------------------------

bool TfCCOMIPED::ValidarCeldaLinea(const QString &Campo)
{
    if (!EnEdicion(LTemporal)) return true;
    // A new quantity sets the state again, so a state chosen by hand has to be chosen after the
    // quantity.
    if (Campo == QLatin1String("Cantidad"))
        LTemporal->FieldByName(QStringLiteral("Estado"))
            ->SetAsString(EstadoSegunCantidad(int(LTemporal->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger()),
                                              int(LTemporal->FieldByName(QStringLiteral("Linea"))->AsInteger()),
                                              LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsFloat()));
    // With no column selected the name is empty, no field is found and the row is accepted.
    // Otherwise the value has to be one that the column's list allows.
    const TField *f = LTemporal->FindField(Campo);
    return !f || RejillaSelectorValorEnLista(DBGrid2, Campo, f->AsString());
}

// ---- Modes and one chosen order ---------------------------------------------------------------

void TfCCOMIPED::pbConmutarClick(QObject *)
{
    // The lines and the order filter of the mode being left are dropped, so the two ways of
    // choosing do not mix.
    VaciarLineas();
    EnlazarLineas();
    ListaPedidoAFiltrar.clear();
    FiltrarPedidos();
    const bool articulo = pbConmutar->isChecked();
    pbSeleccionar2_PorArticuloCantidad->setEnabled(articulo);
    ModalidadImportacionPedidos = articulo ? kCcomipedArticuloCantidad : QStringLiteral("Proveedor");
    // Entering the article mode starts the choice at once, as if its own button had been pressed.
    if (articulo) pbSeleccionar2_PorArticuloCantidadClick(pbConmutar);
}

// Lets the user pick one pending order, finds its supplier and loads that supplier with the orders
// limited to the one picked.
void TfCCOMIPED::pbBuscar_UnPedidoClick(QObject *)
{
    const Variant elegido = BuscarRegistroConFiltro(QStringLiteral("PEDIDOC"), 0,
                                                    QStringLiteral("Estado=") + Entrecomillar(kCcomipedPendiente), QString());
    if (!elegido.isArray() || elegido.count() == 0) return;
    qint64 pedido = 0;
    if (!TryStrToInt64(elegido[0].toString().trimmed(), pedido)) return;
    bool fallida = false;
    const QString proveedor = TModuloDatos::EjecutarSentenciaSQL(
                                  QStringLiteral("SELECT CodigoProveedor FROM PEDIDOC WHERE Estado = 'Pendiente' AND NumeroPedido = ")
                                      + QString::number(pedido),
                                  QStringLiteral("Database"), QStringLiteral("Silencio"), fallida)
                                  .section(kCRLF, 0, 0);
    // An order that is no longer pending, or a query that fails, leaves the dialog as it was.
    if (fallida || proveedor.isEmpty()) return;
    // Set before the supplier is confirmed, because the load filters the orders by this list.
    ListaPedidoAFiltrar = {QString::number(pedido)};
    EditCodigoProveedor->setText(proveedor);
    // The exit handler is taken off while the focus moves; it would confirm the supplier with true
    // and clear the list just set.
    const auto salida = EditCodigoProveedor->OnExit;
    EditCodigoProveedor->OnExit = nullptr;
    DBGrid1->setFocus();
    EditCodigoProveedor->OnExit = salida;
    ConfirmarProveedor(false);
    // In article mode the supplier is confirmed without a load, so the filter has to be applied
    // here.
    FiltrarPedidos();
}
