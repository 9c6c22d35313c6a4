// TfOCLIOFER: the route panel of the current offer line. Its tables and look-ups, its
// controls and grid columns, and the wiring of every table, data source, grid and button
// event of the panel to the form's methods; what follows a change of route row, and the
// guards between the header, the lines and the panel's pages.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_Ocliofer.h"

#include <QSplitter>
#include <QTabWidget>

#include <memory>

namespace {

// One grid column: field name, heading and width. It only holds pointers, which is enough because
// the rows written in CrearColumnasRutas are string literals and CrearColumnasRejilla turns them
// into QString.
struct ColumnaRuta
{
    const char *campo, *titulo;
    int ancho;
};

// The columns of a route grid in order, with the pick lists of the fields that have one.
void CrearColumnasRejilla(TKRMDBGrid *Rejilla, TDataSource *Fuente, std::initializer_list<ColumnaRuta> Columnas)
{
    Rejilla->SetDataSource(Fuente);
    for (const ColumnaRuta &c : Columnas) {
        // Columns are appended in the order of the list and nothing here empties the grid first,
        // so this is for one call per grid, on a grid that has no columns yet.
        TColumn *col = Rejilla->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        // Headings carry accents ("Línea", "Expresión") and are read as UTF-8; the field names are
        // plain ASCII, so Latin-1 is enough for them.
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
        const QString campo = col->FieldName();
        // The pick list goes by field name and not by grid, so the operations and the alternatives
        // offer the same values for TipoOperacion, UnidadTiempo and OperacionCronometrada. A field
        // that matches no branch, such as OperacionPERT, simply gets no list. The order of the
        // values is the order offered: DescuentoManual starts with NO, the other yes/no fields
        // with SI.
        if (campo == QLatin1String("TipoOperacion"))
            col->SetPickList({QStringLiteral("Interna"), QStringLiteral("Externa")});
        else if (campo == QLatin1String("UnidadTiempo"))
            col->SetPickList({QStringLiteral("P/Hora"), QStringLiteral("Horas")});
        else if (campo == QLatin1String("OperacionCronometrada") || campo == QLatin1String("ComponenteVariable"))
            col->SetPickList({QStringLiteral("SI"), QStringLiteral("NO")});
        else if (campo == QLatin1String("DescuentoManual"))
            col->SetPickList({QStringLiteral("NO"), QStringLiteral("SI")});
        else if (campo == QLatin1String("Tipo"))
            col->SetPickList({QStringLiteral("Pieza"), QStringLiteral("Conjunto"), QStringLiteral("Desperdicio")});
    }
    Rejilla->SetDefaultDrawing(true);
}

} // namespace

// Creates the panel's tables and data sources and chains them as master and detail, with Table11
// at the root. It has to run before CrearPanelRutas, which binds edits and grids to these data
// sources and sets events on these tables without testing the pointers.
void TfOCLIOFER::CrearTablasRutas()
{
    // The auxiliary route of the current line.
    auto *rutas = new TTablaCamposCalculados(this);
    // These amounts are calculated fields, not columns to write to: the table's OnCalcFields, set
    // in CrearPanelRutas, is where they get their values. The edits bound to them there are
    // read-only for that reason.
    for (const char *c : {"PrecioCosto", "PrecioComponentes", "PrecioOperacionesInt", "PrecioOperacionesExt",
                          "PrecioOperaciones", "PrecioMargenes"})
        rutas->AgregarCampoCalculado(QString::fromLatin1(c), TFieldType::ftFloat, 0, QStringLiteral("CantidadLote"));
    rutas->AgregarCampoCalculado(QStringLiteral("DescripcionArticulo"), TFieldType::ftString, 40, QStringLiteral("CodigoArticulo"));
    // The margin code is calculated as well. DataSource11DataChange reads it to decide whether the
    // offer's own margins page is enabled, so renaming it here means changing it there and in the
    // edit that shows it.
    rutas->AgregarCampoCalculado(QStringLiteral("CodigoMargen"), TFieldType::ftString, 20, QStringLiteral("PrecioMargenes"));
    rutas->AgregarCampoCalculado(QStringLiteral("DescripcionMargen"), TFieldType::ftString, 40, QStringLiteral("CodigoMargen"));
    Table11 = CrearTabla("Table11", "RUTAAUX", rutas);
    DataSource11 = CrearFuente("DataSource11", Table11);
    // Operations and alternatives need the same three calculated fields, since their grids and the
    // edits beneath show the same data. Sharing the helper keeps both tables alike; each one has
    // its own OnCalcFields handler.
    const auto operaciones = [this](const char *Nombre, const char *TablaBD) {
        auto *t = new TTablaCamposCalculados(this);
        t->AgregarCampoCalculado(QStringLiteral("DescripcionProceso"), TFieldType::ftString, 40, QStringLiteral("CodigoProceso"));
        t->AgregarCampoCalculado(QStringLiteral("NombreOperario"), TFieldType::ftString, 40, QStringLiteral("CodigoOperario"));
        t->AgregarCampoCalculado(QStringLiteral("Importe"), TFieldType::ftFloat, 0, QStringLiteral("PorcentajeMargen"));
        return CrearTabla(Nombre, TablaBD, t);
    };
    Table12 = operaciones("Table12", "OPERAUX");
    DataSource12 = CrearFuente("DataSource12", Table12);
    // Components are created without the object for calculated fields, unlike operations, and
    // CrearPanelRutas sets no OnCalcFields for this table.
    Table13 = CrearTabla("Table13", "COMPOAUX");
    DataSource13 = CrearFuente("DataSource13", Table13);
    Table14 = operaciones("Table14", "OPALTAUX");
    DataSource14 = CrearFuente("DataSource14", Table14);
    Table15 = CrearTabla("Table15", "MARGNAUX");
    DataSource15 = CrearFuente("DataSource15", Table15);
    for (TKRMTable *t : {Table12, Table13}) {
        // Operations and components follow the full key of the route, so moving Table11 to another
        // route changes the rows of both. TableNewRecord fills these same three fields from
        // Table11; a new row with other values would drop out of the detail.
        t->SetMasterFields(QStringLiteral("NumeroDocumento;CodigoArticulo;CodigoRuta"));
        t->SetMasterSource(DataSource11);
    }
    // Alternatives hang from the operation, not from the route: with Table12 on operation 10, only
    // the alternatives of operation 10 are seen, and moving through the operations grid changes
    // them.
    Table14->SetMasterFields(QStringLiteral("NumeroDocumento;CodigoArticulo;CodigoRuta;NumeroOperacion"));
    Table14->SetMasterSource(DataSource12);
    // Margin lines are tied to the document alone, so routes with the same NumeroDocumento show
    // the same margin lines. That is why TableNewRecord gives them no article or route code.
    Table15->SetMasterFields(QStringLiteral("NumeroDocumento"));
    Table15->SetMasterSource(DataSource11);

    // Production routes (import and export), second views of the route tables (the sources
    // of a paste) and the look-ups by key.
    Ruta = CrearTabla("Ruta", "RUTA");
    OperacionRuta = CrearTabla("OperacionRuta", "OPERCION");
    OperacionAltRuta = CrearTabla("OperacionAltRuta", "OPERALT");
    ComponenteRuta = CrearTabla("ComponenteRuta", "COMPONEN");
    // These open the same database tables as Table12, Table14 and Table13 but get no master here,
    // so they can be moved without moving the grids. Whoever uses them has to place them on the
    // wanted rows first.
    Operacion = CrearTabla("Operacion", "OPERAUX");
    OpAlternativa = CrearTabla("OpAlternativa", "OPALTAUX");
    Componente = CrearTabla("Componente", "COMPOAUX");
    Proceso = CrearTabla("Proceso", "PROCESO");
    Proveedor = CrearTabla("Proveedor", "PROVEEDR");
    Operario = CrearTabla("Operario", "OPERARIO");
    ArticuloAux = CrearTabla("ArticuloAux", "ARTICULO");
    MargenAux = CrearTabla("MargenAux", "MARGNAUX");
    LMargen = CrearTabla("LMargen", "LMARGEN");
    // Read only through the panel's own statements.
    CrearTablasQueFaltan({"CODIGOOP", "GCNTROL", "UTILLAJE"});
}

// Takes the controls from the generated form, binds them and hooks up the events. It expects
// CrearTablasRutas to have run and the form's own cancel handlers to be in place, because it wraps
// the ones it finds. A second call would wrap them again and append the grid columns twice.
void TfOCLIOFER::CrearPanelRutas()
{
    // The members are only short names for controls that belong to the generated form; nothing is
    // created here, but each has to be set before the bindings below use it.
    Panel3 = ui->Panel3;
    EditNumeroDocumento = ui->EditNumeroDocumento;
    EditCodigoRuta = ui->EditCodigoRuta;
    EditVersion = ui->EditVersion;
    EditDescripcion = ui->EditDescripcion;
    EditFechaAprobacion = ui->EditFechaAprobacion;
    EditPrecioCosto = ui->EditPrecioCosto;
    EditCantidadLote = ui->EditCantidadLote;
    pbNuevo_CrearRutaAuxiliar = ui->pbNuevo_CrearRutaAuxiliar;
    pbEliminar2_RutaAuxiliar = ui->pbEliminar2_RutaAuxiliar;
    pbExportar2_RutaAuxiliar = ui->pbExportar2_RutaAuxiliar;
    pbImprimir3 = ui->pbImprimir3;
    pbRefrescar_Margenes = ui->pbRefrescar_Margenes;
    pbRefrescar_MargenesSimple = ui->pbRefrescar_MargenesSimple;
    pbAplicar_Simular = ui->pbAplicar_Simular;
    PageControl3 = ui->PageControl3;
    TabOperaciones = ui->TabOperaciones;
    TabComponentes = ui->TabComponentes;
    TabOpAlternativas = ui->TabOpAlternativas;
    TabTablaMargenes = ui->TabTablaMargenes;
    TabMargenesSimples = ui->TabMargenesSimples;
    TabSimulador = ui->TabSimulador;
    DBGrid2 = ui->DBGrid2;
    DBGrid3 = ui->DBGrid3;
    DBGrid4 = ui->DBGrid4;
    DBGrid5 = ui->DBGrid5;
    DBGrid6 = ui->DBGrid6;
    EditDescripcionProceso = ui->EditDescripcionProceso;
    EditNombreOperario = ui->EditNombreOperario;
    EditPrecioOperaciones = ui->EditPrecioOperaciones;
    EditPrecioComponentes = ui->EditPrecioComponentes;
    EditDescripcionProcesoAlt = ui->EditDescripcionProcesoAlt;
    EditNombreOperarioAlt = ui->EditNombreOperarioAlt;
    EditNumeroOperacionAlt = ui->EditNumeroOperacionAlt;
    EditCodigoMargenRuta = ui->EditCodigoMargenRuta;
    EditDescripcionMargenRuta = ui->EditDescripcionMargenRuta;
    EditPrecioMargenes = ui->EditPrecioMargenes;
    editCantidadSimulador = ui->editCantidadSimulador;
    editOperacionesIntUni = ui->editOperacionesIntUni;
    editOperacionesExtUni = ui->editOperacionesExtUni;
    editComponentesUni = ui->editComponentesUni;
    editSubtotalUni = ui->editSubtotalUni;
    editMargenUni = ui->editMargenUni;
    editTotalUni = ui->editTotalUni;
    editOperacionesIntTot = ui->editOperacionesIntTot;
    editOperacionesExtTot = ui->editOperacionesExtTot;
    editComponentesTot = ui->editComponentesTot;
    editSubtotalTot = ui->editSubtotalTot;
    editMargenTot = ui->editMargenTot;
    editTotalTot = ui->editTotalTot;

    // The lines grid and the panel share the height the user gives them.
    ui->SplitterRutas->setStretchFactor(0, 1);
    // The factors weigh how height is shared out when the splitter is resized, the route panel
    // getting the larger share; they do not fix any size, and the user can still drag the divider.
    ui->SplitterRutas->setStretchFactor(1, 3);

    // ---- The header's edits (the form bound every edit to the offer first).
    const auto enlazar = [](TDBEdit *Edit, TDataSource *Fuente, const char *Campo, bool SoloLectura) {
        Edit->SetDataSource(Fuente);
        Edit->SetDataField(QString::fromLatin1(Campo));
        Edit->SetReadOnly(SoloLectura);
    };
    // Read-only here means a value that the user does not type: the document key, or a calculated
    // or looked-up field. The route code stays editable, and changing it is a rename that the rows
    // of the route have to follow, which the post and cancel events below bring to an end.
    enlazar(EditNumeroDocumento, DataSource11, "NumeroDocumento", true);
    enlazar(EditCodigoRuta, DataSource11, "CodigoRuta", false);
    enlazar(EditDescripcion, DataSource11, "Descripcion", false);
    enlazar(EditFechaAprobacion, DataSource11, "FechaAprobacion", false);
    enlazar(EditPrecioCosto, DataSource11, "PrecioCosto", true);
    enlazar(EditCantidadLote, DataSource11, "CantidadLote", false);
    // The version box holds a list, filled by DataSource11DataChange, so it is bound by hand
    // instead of through the helper for plain edits.
    EditVersion->SetDataSource(DataSource11);
    EditVersion->SetDataField(QStringLiteral("Version"));
    enlazar(EditDescripcionProceso, DataSource12, "DescripcionProceso", true);
    enlazar(EditNombreOperario, DataSource12, "NombreOperario", true);
    enlazar(EditPrecioOperaciones, DataSource11, "PrecioOperaciones", true);
    enlazar(EditPrecioComponentes, DataSource11, "PrecioComponentes", true);
    enlazar(EditDescripcionProcesoAlt, DataSource14, "DescripcionProceso", true);
    enlazar(EditNombreOperarioAlt, DataSource14, "NombreOperario", true);
    enlazar(EditNumeroOperacionAlt, DataSource14, "NumeroOperacion", true);
    enlazar(EditCodigoMargenRuta, DataSource11, "CodigoMargen", true);
    enlazar(EditDescripcionMargenRuta, DataSource11, "DescripcionMargen", true);
    enlazar(EditPrecioMargenes, DataSource11, "PrecioMargenes", true);
    // The simulator's quantity is bound to no table in this method: it is typed freely.
    editCantidadSimulador->SetReadOnly(false);
    for (TDBEdit *e : {EditNumeroDocumento, EditCodigoRuta})
        e->OnDblClick = [this](QObject *s) { EditRutaDblClick(s); };
    // Entering any of these edits first posts an offer line still being edited, so that work on
    // the route starts from a saved line.
    for (TDBEdit *e : {EditNumeroDocumento, EditCodigoRuta, EditDescripcion, EditFechaAprobacion, EditCantidadLote})
        e->OnEnter = [this](QObject *s) { Panel3Enter(s); };

    // The grid pointers and the data sources must both exist by now, since each grid is given its
    // source together with its columns.
    CrearColumnasRutas();

    // ---- Tables.
    Table11->OnNewRecord = [this](TDataSet *) { Table11NewRecord(); };
    Table11->BeforeEdit = [this](TDataSet *) { Table11BeforeEdit(); };
    Table11->BeforePost = [this](TDataSet *) { Table11BeforePost(); };
    // The order matters: the rename of the route's rows is closed as successful before the rest of
    // the after-post runs, so that what follows finds header and rows under the same code. The
    // argument tells whether the header was really posted.
    Table11->AfterPost = [this](TDataSet *) {
        TerminarRenombreRuta(true);
        Table11AfterPost();
    };
    // A route header that is not posted takes back the rename of its rows.
    Table11->OnPostError = [this](TDataSet *, EDatabaseError &, TDataAction &) { TerminarRenombreRuta(false); };
    // Cancelling ends the rename just as a failed post does. Any new way of leaving the header's
    // edit without posting must also pass false.
    Table11->AfterCancel = [this](TDataSet *) { TerminarRenombreRuta(false); };
    Table11->BeforeDelete = [this](TDataSet *) { Table11BeforeDelete(); };
    Table11->OnCalcFields = [this](TDataSet *) { Table11CalcFields(); };
    // Table11 shares this handler only to note the current row for duplication. For the other
    // three it also creates the route when the line has none, and aborts the insert if that fails
    // or if an alternative has no operation to belong to.
    for (TKRMTable *t : {Table11, Table12, Table13, Table14})
        t->BeforeInsert = [this](TDataSet *d) { TableBeforeInsert(d); };
    for (TKRMTable *t : {Table12, Table13, Table14, Table15})
        t->OnNewRecord = [this](TDataSet *d) { TableNewRecord(d); };
    // Margin lines are left out because they have their own checks before a post, set further
    // down; after a post they join the shared handler, which returns early for them.
    for (TKRMTable *t : {Table12, Table13, Table14}) t->BeforePost = [this](TDataSet *d) { TableBeforePost(d); };
    for (TKRMTable *t : {Table12, Table13, Table14, Table15})
        t->AfterPost = [this](TDataSet *d) { TableAfterPost(d); };
    // Each of these keeps the row's values and position as they were before the edit.
    // TableAfterPost uses that position to come back near the row, since the post can change its
    // place in the order.
    Table12->BeforeEdit = [this](TDataSet *) { Table12BeforeEdit(); };
    Table13->BeforeEdit = [this](TDataSet *) { Table13BeforeEdit(); };
    Table14->BeforeEdit = [this](TDataSet *) { Table14BeforeEdit(); };
    // An operation takes its alternatives with it, so rows of OPERAUX should be deleted through
    // this table for the cascade to run. The position saved before the delete is used by the
    // after-delete event to land on a nearby row.
    Table12->BeforeDelete = [this](TDataSet *) { Table12BeforeDelete(); };
    Table12->AfterDelete = [this](TDataSet *) { Table12AfterDelete(); };
    Table13->BeforeDelete = [this](TDataSet *) { Table13BeforeDelete(); };
    Table13->AfterDelete = [this](TDataSet *) { Table13AfterDelete(); };
    Table14->BeforeDelete = [this](TDataSet *) { Table14BeforeDelete(); };
    Table14->AfterDelete = [this](TDataSet *) { Table14AfterDelete(); };
    Table12->OnCalcFields = [this](TDataSet *) { Table12CalcFields(); };
    Table14->OnCalcFields = [this](TDataSet *) { Table14CalcFields(); };
    // Margin lines also need a route, and the same helper creates it; they have no operation to
    // check, hence a handler of their own.
    Table15->BeforeInsert = [this](TDataSet *) { Table15BeforeInsert(); };
    Table15->BeforePost = [this](TDataSet *) { Table15BeforePost(); };

    // ---- Data sources: the master-detail propagation stays theirs, the form's handlers follow it.
    DataSource11->FOldDataChangeEvent = [this](QObject *s, TField *f) { DataSource11DataChange(s, f); };
    // Two things follow a change of state in the header: first the version box is brought up to
    // date, then the handler that the other route sources use as well.
    DataSource11->FOldStateChangeEvent = [this](QObject *s) {
        DataSource11StateChange(s);
        DataSourceStateChange();
    };
    DataSource12->FOldDataChangeEvent = [this](QObject *s, TField *f) { DataSource12DataChange(s, f); };
    for (TKRMDataSource *f : {DataSource12, DataSource13, DataSource14})
        f->FOldStateChangeEvent = [this](QObject *) { DataSourceStateChange(); };
    // With automatic edit, typing in a bound control puts its table in edit mode with no button
    // pressed. Edits can therefore begin unnoticed, which is what the guards at the end of this
    // file deal with.
    for (TKRMDataSource *f : {DataSource11, DataSource12, DataSource13, DataSource14, DataSource15}) f->SetAutoEdit(true);

    // ---- Grids.
    for (TKRMDBGrid *g : {DBGrid2, DBGrid3, DBGrid4}) {
        // The three grids share their handlers and tell themselves apart by the sender, which
        // TablaDeRejilla turns into the matching table.
        g->OnColExit = [this](QObject *s) { DBGridColExit(s); };
        g->OnDblClick = [this](QObject *s) { DBGridDblClick(s); };
        g->OnEnter = [this](QObject *s) { DBGridEnter(s); };
        g->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState st) {
            DBGridDrawColumnCell(s, r, c, col, int(st));
        };
        // Ctrl+Enter on a memo column opens its editor (the column's ellipsis).
        g->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) {
            // Setting the key to 0 marks it as used. Any other combination goes on to
            // DBGridKeyDown, where Ctrl+Delete is handled; without that call these grids would
            // lose row deletion.
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m == Qt::ControlModifier) {
                k = 0;
                DBGridEditButtonClick(s);
                return;
            }
            DBGridKeyDown(s, k, m);
        };
    }
    // Both grids show DataSource15, so Ctrl+Delete in either one acts on the same margin lines,
    // after the user's confirmation.
    for (TKRMDBGrid *g : {DBGrid5, DBGrid6})
        g->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBGrid5KeyDown(s, k, m); };
    // The expression column's generator opens on a double click.
    DBGrid5->OnDblClick = [this](QObject *s) {
        // There may be no selected column, so the pointer is tested before its field is compared.
        const TColumn *c = DBGrid5->SelectedColumn();
        if (c && c->FieldName() == QLatin1String("Expresion")) DBGrid5EditButtonClick(s);
    };

    // ---- Cancelling takes back the route rows being edited as well.
    for (auto *boton : {static_cast<QObject *>(pbCancelar), static_cast<QObject *>(CancelarEdicion1)}) {
        // The tables are cancelled from the innermost detail up to the header, so no detail is
        // still being edited when its master goes back. Cancelling Table11 also fires its
        // AfterCancel, which undoes a pending rename.
        const auto cancelar = [this](QObject *) {
            for (TKRMTable *t : {Table14, Table13, Table12, Table11})
                if (EnEdicion(t)) t->Cancel();
        };
        if (auto *b = qobject_cast<TSpeedButton *>(boton)) {
            auto anterior = b->OnClick;
            // The earlier handler is kept by value and runs after the route tables are cancelled.
            // Assigning OnClick anew after this point would drop the route part, so later changes
            // have to wrap it in the same way.
            b->OnClick = [cancelar, anterior](QObject *s) {
                cancelar(s);
                if (anterior) anterior(s);
            };
        } else if (auto *m = qobject_cast<TMenuItem *>(boton)) {
            auto anterior = m->OnClick;
            m->OnClick = [cancelar, anterior](QObject *s) {
                cancelar(s);
                if (anterior) anterior(s);
            };
        }
    }

    // ---- Buttons and pages.
    const auto clic = [this](TSpeedButton *b, void (TfOCLIOFER::*accion)(QObject *)) {
        // This replaces whatever handler the button had, unlike the cancel buttons above, which
        // keep theirs.
        b->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
    };
    clic(pbNuevo_CrearRutaAuxiliar, &TfOCLIOFER::pbNuevo_CrearRutaAuxiliarClick);
    clic(pbEliminar2_RutaAuxiliar, &TfOCLIOFER::pbEliminar2_RutaAuxiliarClick);
    clic(pbRefrescar_Margenes, &TfOCLIOFER::pbRefrescar_MargenesClick);
    clic(pbRefrescar_MargenesSimple, &TfOCLIOFER::pbRefrescar_MargenesSimpleClick);
    clic(pbAplicar_Simular, &TfOCLIOFER::pbAplicar_SimularClick);
    // The tab signal gives only the new page, so the page being left has to be remembered. It is
    // set before connecting, so that the first change already has a page to compare with.
    m_paginaRutasAnterior = PageControl3->currentWidget();
    QObject::connect(PageControl3, &QTabWidget::currentChanged, this, [this](int i) { PageControl3Change(i); });

    // ---- The copy and paste menu of the pages and the grids.
    PopupMenuAux1 = new TPopupMenu(this);
    PopupMenuAux1->setObjectName(QStringLiteral("PopupMenuAux1"));
    const auto item = [this](TMenuItem *&Item, const char *Nombre, const char *Titulo, bool Habilitado,
                             void (TfOCLIOFER::*accion)(QObject *)) {
        // The item is written into the form's member through the reference, so the popup handler
        // can reach it later. The form is the parent of each item.
        Item = new TMenuItem(this);
        Item->setObjectName(QString::fromLatin1(Nombre));
        Item->SetCaption(QString::fromUtf8(Titulo));
        Item->SetEnabled(Habilitado);
        Item->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
        PopupMenuAux1->Items()->Add(Item);
    };
    item(CopiarOperacionesyComponentes1, "CopiarOperacionesyComponentes1", "&Copiar", true,
         &TfOCLIOFER::CopiarOperacionesyComponentes1Click);
    // The three paste entries start disabled, while the copy entry is available from the start.
    item(PegarOperacionesyComponentes1, "PegarOperacionesyComponentes1", "&Pegar Operaciones y Componentes", false,
         &TfOCLIOFER::PegarOperacionesyComponentes1Click);
    item(PegarOperaciones1, "PegarOperaciones1", "Pegar O&peraciones", false, &TfOCLIOFER::PegarOperaciones1Click);
    item(PegarComponentes1, "PegarComponentes1", "Pegar C&omponentes", false, &TfOCLIOFER::PegarComponentes1Click);
    // This runs as the menu opens, which makes it the place to bring the state of the entries up
    // to date.
    PopupMenuAux1->OnPopup = [this](QObject *s) { PopupMenuAux1Popup(s); };
    for (TKRMDBGrid *g : {DBGrid2, DBGrid3, DBGrid4}) g->SetPopupMenu(PopupMenuAux1);
    PageControl3->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(PageControl3, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // Qt gives the point relative to the page control, but the menu wants screen coordinates.
        // With the control at (200, 300) on the screen, a click at (15, 20) opens the menu at
        // (215, 320).
        const QPoint punto = PageControl3->mapToGlobal(p);
        PopupMenuAux1->Popup(punto.x(), punto.y());
    });
}

void TfOCLIOFER::CrearColumnasRutas()
{
    // The "..." column is the long description, kept narrow because its text is edited in a
    // separate editor. Importe is one of the calculated fields added in CrearTablasRutas.
    CrearColumnasRejilla(DBGrid2, DataSource12,
                         {{"NumeroOperacion", "Númro", 45},
                          {"CodigoOperacion", "C.Op", 60},
                          {"TipoOperacion", "Tipo", 60},
                          {"CodigoProceso", "Proceso", 60},
                          {"Descripcion", "Descripción Operación", 180},
                          {"DescripcionAmpliada", "...", 24},
                          {"TiempoPreparacionPrev", "T.Prep", 60},
                          {"TiempoEjecucionPrev", "T.Ejecución", 70},
                          {"UnidadTiempo", "Unidad", 55},
                          {"Precio", "Precio", 60},
                          {"PorcentajeMargen", "%Margen", 55},
                          {"Importe", "Importe", 65},
                          {"PorcentajeDefectuosas", "%Def", 45},
                          {"OperacionCronometrada", "Crono", 45},
                          {"CodigoOperario", "Operario", 55},
                          {"CodigoUtillaje", "Utillaje", 70},
                          {"CodigoGama", "Gama Control", 80},
                          {"OperacionPERT", "Operación PERT", 90}});
    // The "Op." column links a component to the operation that consumes it. TableNewRecord
    // proposes the first operation of the route, or 0 when there is none yet.
    CrearColumnasRejilla(DBGrid3, DataSource13,
                         {{"NumeroSecuencia", "Secuencia", 60},
                          {"CodigoComponente", "Componente", 110},
                          {"CodigoRutaComponente", "Ruta", 50},
                          {"Descripcion", "Descripción", 200},
                          {"Cantidad", "Cantidad", 70},
                          {"Precio", "Precio", 65},
                          {"PorcentajeMargen", "%Margen", 55},
                          {"Importe", "Importe", 70},
                          {"Tipo", "Tipo", 80},
                          {"ComponenteVariable", "Variable", 55},
                          {"NumeroOperacion", "Op.", 40},
                          {"DescuentoManual", "Dto.Manual", 65}});
    // There is no operation number column here: the alternatives on view all belong to the current
    // operation, whose number is shown in EditNumeroOperacionAlt.
    CrearColumnasRejilla(DBGrid4, DataSource14,
                         {{"CodigoOperacion", "C.Op", 60},
                          {"TipoOperacion", "Tipo", 60},
                          {"CodigoProceso", "Proceso", 60},
                          {"Descripcion", "Descripción Operación", 180},
                          {"DescripcionAmpliada", "...", 24},
                          {"TiempoPreparacionPrev", "T.Preparc", 60},
                          {"TiempoEjecucionPrev", "T.Ejecución", 70},
                          {"Precio", "Precio", 60},
                          {"PorcentajeMargen", "%Margen", 55},
                          {"Importe", "Importe", 65},
                          {"UnidadTiempo", "Unidad", 55},
                          {"PorcentajeDefectuosas", "%Def", 45},
                          {"OperacionCronometrada", "Crono", 45},
                          {"CodigoOperario", "Operario", 55},
                          {"CodigoUtillaje", "Utillaje", 70},
                          {"CodigoGama", "Gama Control", 80},
                          {"OperacionPERT", "Operación PERT", 90}});
    CrearColumnasRejilla(DBGrid5, DataSource15,
                         {{"Linea", "Línea", 45},
                          {"Descripcion", "Descripción", 220},
                          {"Variable", "Variable", 70},
                          {"Expresion", "Expresión", 300},
                          {"Resultado", "Resultado", 80}});
    // The same margin lines as the grid above, reduced to description and result. It is made
    // read-only so that lines are typed in the full grid, where variable and expression can be
    // seen.
    CrearColumnasRejilla(DBGrid6, DataSource15,
                         {{"Linea", "Línea", 45}, {"Descripcion", "Descripción", 220}, {"Resultado", "Resultado", 80}});
    DBGrid6->SetReadOnly(true);
}

// Returns the first route table being edited, asking the header first and then operations,
// components and alternatives, or null when none is. The pointers are tested, so it can be called
// before the tables exist. Margin lines are not looked at.
TKRMTable *TfOCLIOFER::TablaRutaEnEdicion() const
{
    for (TKRMTable *t : {Table11, Table12, Table13, Table14})
        if (t && EnEdicion(t)) return t;
    return nullptr;
}

// Only the three grids with shared handlers have an entry. The margin grids and any other sender
// give null, which callers have to test for.
TKRMTable *TfOCLIOFER::TablaDeRejilla(const QObject *Rejilla) const
{
    if (Rejilla == DBGrid2) return Table12;
    if (Rejilla == DBGrid3) return Table13;
    if (Rejilla == DBGrid4) return Table14;
    return nullptr;
}

// ---- Route row changes ---------------------------------------------------------------------------

void TfOCLIOFER::DataSource11DataChange(QObject *, TField *Field)
{
    // A null field means that the whole row changed, as when moving to another route, and the work
    // goes on. A single field matters only if it is the article: typing in Descripcion ends here.
    if (Field && Field->FieldName() != QLatin1String("CodigoArticulo")) return;
    // The offer's own margins page serves while the route names a margin table.
    if (PanelRutas->isVisibleTo(this) || ParametroOferta("RutasAuxiliaresActivadas") == QLatin1String("SI"))
        ui->TabMargenes->setEnabled(!TextoCampoSiExiste(Table11, QStringLiteral("CodigoMargen")).trimmed().isEmpty());
    // The version box offers the article's other versions.
    const QString articulo = TextoCampoSiExiste(Table11, QStringLiteral("CodigoArticulo"));
    // The remembered article spares a query on each row change: going through several routes of
    // the same article reads its versions once.
    if (articulo == m_articuloVersionesRuta) return;
    m_articuloVersionesRuta = articulo;
    QStringList versiones;
    if (!articulo.isEmpty()) {
        const std::unique_ptr<TKRMQuery> q =
            almacen::Abrir(nullptr, QStringLiteral("SELECT OtrasVersiones FROM ARTICULO WHERE Codigo = ") + almacen::Literal(articulo));
        // OtrasVersiones holds one version per line. Blank lines are skipped and surrounding
        // spaces or carriage returns removed, so "A", " B " and an empty line give A and B. An
        // article that is not found leaves the list empty.
        if (q && !q->Eof())
            for (const QString &v : q->FieldByName(QStringLiteral("OtrasVersiones"))->AsString().split(u'\n'))
                if (!v.trimmed().isEmpty()) versiones << v.trimmed();
    }
    // Set even when the list is empty, so the versions of the previous article do not stay on
    // offer.
    EditVersion->SetItems(versiones);
}

void TfOCLIOFER::DataSource11StateChange(QObject *)
{
    // A route row's version box follows its article on every change of state as well.
    if (!EnEdicion(Table11)) return;
    // Passing the article field gets past the filter at the start of that method. If the article
    // is still the same, the call stops before the query.
    DataSource11DataChange(DataSource11, Table11->FindField(QStringLiteral("CodigoArticulo")));
}

// ---- Guards ------------------------------------------------------------------------------------

void TfOCLIOFER::PageControl3Change(int)
{
    // The page left is taken and the current one stored before any return, so the memory stays
    // right whichever way the method ends.
    QWidget *anterior = m_paginaRutasAnterior;
    m_paginaRutasAnterior = PageControl3->currentWidget();
    // Going back to a page below fires the tab signal again. The flag lets that inner call update
    // the remembered page and stop, instead of showing the message a second time.
    if (m_volviendoPaginaRutas) return;
    // Only leaving operations or components is held back; from the simulator or the margin pages
    // the change goes through at once.
    if (anterior != TabOperaciones && anterior != TabComponentes) return;
    if (!EnEdicion(Table12) && !EnEdicion(Table13)) return;
    MensajeSegunSilencio(QStringLiteral("¡Debe terminar la edición antes de cambiar de carpeta!"));
    m_volviendoPaginaRutas = true;
    // The signal arrives with the page already changed, so the change is undone, not prevented.
    // Example: with an operation in edit, a click on the components page shows the message and
    // returns to operations. If both tables are in edit, operations come first.
    PageControl3->setCurrentWidget(EnEdicion(Table12) ? TabOperaciones : TabComponentes);
    m_volviendoPaginaRutas = false;
    m_paginaRutasAnterior = PageControl3->currentWidget();
}

void TfOCLIOFER::DBGridEnter(QObject *Sender)
{
    if (!EnEdicion(Table11)) return;
    // The header is posted before its rows are touched because new rows copy document, article and
    // route code from it; a code still being typed would give them a key that is not saved yet.
    GrabarDatos(Table11);
    if (auto *rejilla = qobject_cast<TKRMDBGrid *>(Sender)) {
        // Focus is put back on the grid after the post, and entry starts at the first column.
        // Should this fire the enter event again, the test at the top ends it once the header is
        // no longer in edit.
        rejilla->setFocus();
        rejilla->SetSelectedIndex(0);
    }
}

void TfOCLIOFER::Panel3Enter(QObject *)
{
    // CrearRutaSiFalta refuses a line that is still being inserted, so posting it on entering the
    // panel is what lets a route be started for a new line.
    if (EnEdicion(Table2)) GrabarDatos(Table2);
}
