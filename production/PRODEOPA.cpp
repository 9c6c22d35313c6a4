// TfPRODEOPA: creation of the supplier-operation specifications master, its four key edits
// and their checks, posting (with the route operation's price), the range lines and the
// deletion of a header with its ranges.
#include "production/PRODEOPA.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/ModuloDatosBase.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"

#include "ui_PRODEOPA.h"

#include <QApplication>
#include <QTabWidget>

namespace {

// Maintains the purchase specifications a supplier has for one operation of an article's route,
// with price and time lines by date and quantity range. The header is Table1, and the ranges,
// operation, supplier and article tables follow it through DataSource1. Key values pass through
// CampoClaveExit and ValidarCamposClave while they are typed, and again in Table1BeforePost before
// a new or changed key is written. After a post, the price is carried to the matching route
// operation. Deleting a header removes its ranges first, inside one transaction when none is
// already open.
const QString kTransaccionIncompleta = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");
const QString kYaExiste = QStringLiteral("¡ Ya existe el registro !");

// True when `Tabla` has a row at `Posicion` (key values joined by ";"); an empty value matches
// an empty or null column, as the standard route is kept.
bool HayFila(const QString &Tabla, const QString &Posicion, const QString &Campo)
{
    // Without the data module the question cannot be answered, so this throws instead of reporting
    // that the row does not exist.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
    const Variant fila = ModuloDatos->MirarRegistroSinTabla(Tabla, Posicion, Campo);
    return fila.isArray() && fila.count() > 0;
}

// The range check of a whole-number key field by its type; warns when it fails.
bool ClaveEnteraEnRango(const TField *Campo, const QString &Texto)
{
    // The limit is chosen by the field's type, and types other than these two pass unchecked.
    // "12000" is refused in a smallint field, where the top is 9999, but accepted in an integer
    // one.
    qint64 limite = 0;
    if (Campo->DataType() == TFieldType::ftSmallint)
        limite = 9999;
    else if (Campo->DataType() == TFieldType::ftInteger)
        limite = 999999999;
    else
        return true;
    // Text that is not a whole number fails just like a value out of range, and gets the same
    // message.
    bool esNumero = false;
    const qint64 valor = Texto.toLongLong(&esNumero);
    if (esNumero && valor >= 1 && valor <= limite) return true;
    MensajeSegunSilencio(QStringLiteral("¡ El valor debe estar entre 1 y %1 !").arg(limite));
    return false;
}

} // namespace

// The order matters: CrearTablas builds the data sources that CrearControles binds to the edits
// and the grid, and CrearControles sets the edit pointers that are then handed over as key fields.
// The event handlers go on last, once the tables and controls they use exist.
TfPRODEOPA::TfPRODEOPA(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha), ui(new Ui::TfPRODEOPA)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fPRODEOPA"));
    TextoErrorModificacion =
        QStringLiteral("¡ Imposible modificar el registro. Es posible que esté siendo modificado por otro usuario. !");
    CrearTablas();
    CrearControles();
    CrearMenuEmergente();

    CampoClaveP1 = EditCodigoProveedor;
    SegundoCampo = EditCodigoArticulo;
    TercerCampo = EditCodigoRuta;
    CampoClave = EditNumeroOperacion;
    IniciarMaestro(QStringLiteral("Maestro de Especificaciones Proveedor-Operación"), QStringLiteral("PROVOPE"));
    IndiceBusqueda = 0;

    // The details opened after their master follow its current header at once.
    for (TKRMTable *t : {EspecificacionRango, Operacion, Proveedor, Articulo}) {
        if (!t->Active()) TModuloDatosBase::AbrirEIniciarTabla(t);
        DataSource1->actualizarTableDetail(t);
    }
    Table1->BeforeInsert = [this](TDataSet *) { Table1BeforeInsert(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    EspecificacionRango->BeforeInsert = [this](TDataSet *) { EspecificacionRangoBeforeInsert(); };
    EspecificacionRango->OnNewRecord = [this](TDataSet *) { EspecificacionRangoNewRecord(); };
    for (TKRMTable *t : {static_cast<TKRMTable *>(Table1), EspecificacionRango})
        for (const char *campo : {"Precio", "TiempoPreparacionPrev", "TiempoEjecucionPrev"})
            if (auto *f = dynamic_cast<TNumericField *>(t->FindField(QString::fromLatin1(campo))))
                f->SetDisplayFormat(QStringLiteral("#,###.##"));
    for (TDBEdit *e : {EditCodigoProveedor, EditCodigoArticulo, EditCodigoRuta, EditNumeroOperacion}) {
        e->OnExit = [this](QObject *s) { CampoClaveExit(s); };
        e->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    }
    // Keeps the handler already installed and runs it first, so that this form adds to the earlier
    // behaviour instead of replacing it.
    DataSource1->OnStateChange = [this, anterior = DataSource1->OnStateChange](QObject *s) {
        if (anterior) anterior(s);
        DataSource1StateChange();
    };
    // Run once by hand, so the key edits have the right colour and read-only state before the
    // first state change arrives.
    DataSource1StateChange();
    PageControl1->setCurrentWidget(TabGeneral);
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
}

TfPRODEOPA::~TfPRODEOPA()
{
    delete ui;
}

void TfPRODEOPA::CrearTablas()
{
    // The header carries the route's description as a calculated field.
    delete Table1;
    // Takes the place of the table deleted just above. DataSource1 has to be pointed at it again,
    // because the detail tables and the header edits all reach the header through that source.
    auto *cabecera = new TTablaCamposCalculados(this);
    cabecera->setObjectName(QStringLiteral("Table1"));
    cabecera->AgregarCampoCalculado(QStringLiteral("DescripcionRuta"), TFieldType::ftString, 40, QStringLiteral("CodigoRuta"));
    Table1 = cabecera;
    Table1->OnCalcFields = [this](TDataSet *) { Table1CalcFields(); };
    DataSource1->SetDataSet(Table1);

    // Builds a detail table whose rows follow the header's current values in the listed master
    // fields. The last argument makes it read-only, as for the supplier and article tables, which
    // only supply texts to show.
    const auto tabla = [this](const char *nombre, const char *tablaBD, const char *maestros, bool soloLectura) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tablaBD));
        t->SetMasterSource(DataSource1);
        t->SetMasterFields(QString::fromLatin1(maestros));
        if (soloLectura) t->SetReadOnly(true);
        return t;
    };
    const auto fuente = [this](const char *nombre, TKRMTable *t) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(t);
        return f;
    };
    // Linked by all four key fields, so the table holds just the ranges of the current header.
    // Table1BeforeDelete relies on this when it deletes until the table is empty.
    EspecificacionRango =
        tabla("EspecificacionRango", "PROVOPER", "CodigoProveedor;CodigoArticulo;CodigoRuta;NumeroOperacion", false);
    DSEspecificacionRango = fuente("DSEspecificacionRango", EspecificacionRango);
    // The supplier is not part of this link: an operation belongs to an article and route, and
    // headers of several suppliers can point to the same one.
    Operacion = tabla("Operacion", "OPERCION", "CodigoArticulo;CodigoRuta;NumeroOperacion", false);
    DSOperacion = fuente("DSOperacion", Operacion);
    Proveedor = tabla("Proveedor", "PROVEEDR", "CodigoProveedor", true);
    DSProveedor = fuente("DSProveedor", Proveedor);
    Articulo = tabla("Articulo", "ARTICULO", "CodigoArticulo", true);
    DSArticulo = fuente("DSArticulo", Articulo);
}

void TfPRODEOPA::CrearControles()
{
    ui->LayoutGeneral->addWidget(PanelControl);
    ui->LayoutGeneral->setStretch(1, 1);
    PageControl1 = ui->PageControl1;
    TabGeneral = ui->TabGeneral;
    TabRango = ui->TabRango;
    EditCodigoProveedor = ui->EditCodigoProveedor;
    EditCodigoArticulo = ui->EditCodigoArticulo;
    EditCodigoRuta = ui->EditCodigoRuta;
    EditNumeroOperacion = ui->EditNumeroOperacion;
    DBGridRango = ui->DBGrid1;

    // Binds by object name: an edit whose name starts with "Edit" shows a header field. The
    // supplier, article and operation texts have other names and get their own sources below, so
    // renaming a control can change what it is bound to.
    for (TDBEdit *e : findChildren<TDBEdit *>())
        if (e->objectName().startsWith(QLatin1String("Edit"))) e->SetDataSource(DataSource1);
    ui->EditDescripcionAmpliada->SetDataSource(DataSource1);
    // The route description is calculated in Table1CalcFields and not typed by the user.
    ui->EditDescripcionRuta->SetReadOnly(true);
    const std::pair<TDBEdit *, TKRMDataSource *> vistas[] = {
        {ui->ProveedorNombre, DSProveedor}, {ui->ArticuloDescripcion, DSArticulo}, {ui->OperacionDescripcion, DSOperacion}};
    for (const auto &[edit, origen] : vistas) {
        edit->SetDataSource(origen);
        edit->SetReadOnly(true);
    }

    DBGridRango->SetDataSource(DSEspecificacionRango);
    const struct
    {
        const char *campo, *titulo;
        int ancho;
    } columnas[] = {{"DesdeFecha", "Desde Fecha", 83},       {"HastaFecha", "Hasta Fecha", 84},
                    {"DesdeCantidad", "Desde Cantidad", 89}, {"HastaCantidad", "Hasta Cantidad", 86},
                    {"Precio", "Precio", 82},                {"TiempoPreparacionPrev", "T.Preparación", 82},
                    {"TiempoEjecucionPrev", "T.Ejecución", 82}};
    for (const auto &c : columnas) {
        TColumn *col = DBGridRango->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    // Leaving the grid saves the range line being edited. The test is on the grid widget itself,
    // and passing this as context ends the connection when the form is destroyed.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *) {
        if (antes == DBGridRango) DBGridRangoExit();
    });
    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    CancelarEdicion1->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    DocumentacionElectronica1->OnClick = [this](QObject *s) { DocumentacionElectronica1Click(s); };
}

void TfPRODEOPA::CrearMenuEmergente()
{
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The action is captured by value, so it outlives this call. A null action leaves the entry
    // without a handler, as for the "-" separator, or for one that is set separately afterwards.
    const auto item = [this](const char *nombre, const char *titulo, void (TfPRODEOPA::*accion)(QObject *)) {
        auto *m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        if (accion) m->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
        PopupMenu1->Items()->Add(m);
        return m;
    };
    FiltrarRegistros2 = item("FiltrarRegistros2", "&Filtrar Registros...", nullptr);
    FiltrarRegistros2->OnClick = [this](QObject *s) { FiltrarRegistros1Click(s); };
    CancelarFiltros1 = item("CancelarFiltros1", "&Cancelar Filtros", &TfPRODEOPA::CancelarFiltros1Click);
    item("N1", "-", nullptr);
    InicializarPrecio1 = item("InicializarPrecio1", "I&nicializar el Valor del Precio de Compra", &TfPRODEOPA::InicializarPrecio1Click);
    AsignarValorPrecio1 = item("AsignarValorPrecio1", "Asignar &Valor al Precio de Compra", &TfPRODEOPA::AsignarValorPrecio1Click);
    IncrementoPorcentualPrecio1 = item("IncrementoPorcentualPrecio1", "Incremento &Porcentual del Precio de Compra",
                                       &TfPRODEOPA::IncrementoPorcentualPrecio1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a position relative to the form, while the popup is placed in screen
    // coordinates, so the point is converted first.
    QObject::connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QPoint global = mapToGlobal(p);
        PopupMenu1->Popup(global.x(), global.y());
    });
}

// The key can be typed only while inserting. In edit mode the four edits are read-only and greyed,
// and a key part changes only through the search in BuscarDatosDBEdit. The dsSetKey state leaves
// the edits as they were.
void TfPRODEOPA::DataSource1StateChange()
{
    const TDataSetState s = Table1->State();
    if (s == TDataSetState::dsSetKey) return;
    const bool insertando = s == TDataSetState::dsInsert;
    for (TDBEdit *e : {EditCodigoProveedor, EditCodigoArticulo, EditCodigoRuta, EditNumeroOperacion}) {
        e->SetReadOnly(!insertando);
        QPalette paleta = e->palette();
        // The colours come from the form's palette and not from the edit, whose own base colour
        // may already have been replaced by the grey one.
        paleta.setColor(QPalette::Base, insertando ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        e->setPalette(paleta);
    }
}

// Joins the four key parts in the order supplier, article, route, operation, as HayFila is given
// them for PROVOPE. Supplier 12, article A1, no route and operation 10 give "12;A1;;10"; the empty
// part has to stay so the later ones keep their place.
QString TfPRODEOPA::PosicionClave() const
{
    return QString::number(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger()) + u';'
        + Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString() + u';'
        + Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString() + u';'
        + QString::number(Table1->FieldByName(QStringLiteral("NumeroOperacion"))->AsInteger());
}

void TfPRODEOPA::Table1CalcFields()
{
    const QString ruta = Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString();
    QString descripcion;
    if (ModuloDatos) {
        // Routes are looked up by article and route together, since the route code alone does not
        // identify one.
        const Variant fila = ModuloDatos->MirarRegistroSinTabla(
            QStringLiteral("RUTA"), Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString() + u';' + ruta,
            QStringLiteral("Descripcion"));
        if (fila.isArray() && fila.count() > 0) descripcion = ConvertirVariantEnCadena(fila[0]);
    }
    // Written even when nothing was found, so the field ends up empty instead of keeping an
    // earlier text.
    Table1->FieldByName(QStringLiteral("DescripcionRuta"))->SetAsString(descripcion);
}

// ---- Keys --------------------------------------------------------------------------------------

bool TfPRODEOPA::ValidarCamposClave(QObject *Sender)
{
    // Nothing is checked outside insert or edit, nor when the focus is on the cancel button, so
    // that a wrong key cannot keep the user from cancelling.
    if (!EnEdicion(Table1) || pbCancelar->hasFocus()) return true;
    // With a Sender only that edit's part is checked; with null, as from Table1BeforePost, all
    // four are, stopping at the first failure.
    const auto aplica = [Sender](QObject *control) { return !Sender || Sender == control; };
    TField *proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"));
    TField *articulo = Table1->FieldByName(QStringLiteral("CodigoArticulo"));
    const QString ruta = Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString();
    if (aplica(EditCodigoProveedor)
        && !(ModuloDatos && !proveedor->IsNull()
             && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("PROVEEDR"), QString::number(proveedor->AsInteger()), QString()))) {
        MensajeSegunSilencio(QStringLiteral("No existe el Proveedor"));
        return false;
    }
    if (aplica(EditCodigoArticulo)) {
        QString codigo;
        if (!MDAlmacen || !MDAlmacen->ExisteCodigoArticulo(articulo->AsString(), codigo)) {
            MensajeSegunSilencio(QStringLiteral("No existe el Artículo"));
            return false;
        }
        // The warehouse module may hand back a different code from the one typed. It replaces the
        // typed one here, before the route and operation checks below use it, and the field is
        // left untouched when both are equal.
        if (articulo->AsString() != codigo) articulo->SetAsString(codigo);
    }
    // An empty route is accepted without a lookup because it stands for the standard route. A
    // filled one must exist for this very article.
    if (aplica(EditCodigoRuta) && !ruta.isEmpty()
        && !HayFila(QStringLiteral("RUTA"), articulo->AsString() + u';' + ruta, QStringLiteral("CodigoRuta"))) {
        MensajeSegunSilencio(QStringLiteral("No existe la Ruta para este Artículo"));
        return false;
    }
    // The operation must exist under the article and route just checked, so the same number can be
    // right for one route and wrong for another.
    if (aplica(EditNumeroOperacion)) {
        TField *operacion = Table1->FieldByName(QStringLiteral("NumeroOperacion"));
        if (operacion->IsNull()
            || !HayFila(QStringLiteral("OPERCION"), articulo->AsString() + u';' + ruta + u';' + QString::number(operacion->AsInteger()),
                        QStringLiteral("NumeroOperacion"))) {
            MensajeSegunSilencio(QStringLiteral("No existe la Operación"));
            return false;
        }
    }
    return true;
}

// Puts the focus back on the control whose check failed. With a null Sender the whole key is
// checked but no focus moves.
void TfPRODEOPA::ValidacionWinControl(QObject *Sender)
{
    if (!ValidarCamposClave(Sender))
        if (auto *control = qobject_cast<QWidget *>(Sender)) control->setFocus();
}

// Runs when a key edit loses the focus, from the cheapest check to the dearest: cancel or empty
// text, number range, existence in the database and, for the operation only, a duplicate of the
// whole key. A failed range or existence check returns the focus to the edit.
void TfPRODEOPA::CampoClaveExit(QObject *Sender)
{
    auto *edit = qobject_cast<TDBEdit *>(Sender);
    if (!edit) return;
    if (pbCancelar->hasFocus()) {
        Table1->Cancel();
        return;
    }
    const QString texto = edit->text().trimmed();
    // Leaving the supplier, article or operation empty abandons the whole header edit. The route
    // is the exception, as an empty one is valid.
    if (texto.isEmpty() && edit != EditCodigoRuta) {
        Table1->Cancel();
        return;
    }
    if (!EnEdicion(Table1)) return;
    if (const TField *campo = edit->Field(); campo && !texto.isEmpty() && !ClaveEnteraEnRango(campo, texto)) {
        edit->setFocus();
        return;
    }
    if (!ValidarCamposClave(edit)) {
        edit->setFocus();
        return;
    }
    if (edit != EditNumeroOperacion) return;
    // The whole key, once its last part is typed.
    if (Table1->State() == TDataSetState::dsEdit) {
        if (ClaveModificadaEnEdicion && HayFila(QStringLiteral("PROVOPE"), PosicionClave(), QStringLiteral("CodigoProveedor")))
            MensajeSegunSilencio(kYaExiste);
    } else if (Table1->State() == TDataSetState::dsInsert) {
        // The focus is already on the confirm button, so the record goes to GrabarDatos at once.
        // In other cases a key that already exists is reported and the user stays on the
        // operation.
        if (pbConforme->hasFocus()) {
            GrabarDatos(Sender);
        } else if (HayFila(QStringLiteral("PROVOPE"), PosicionClave(), QStringLiteral("CodigoProveedor"))) {
            MensajeSegunSilencio(kYaExiste);
            edit->setFocus();
        }
    }
}

void TfPRODEOPA::BuscarDatosDBEdit(QObject *Sender)
{
    // A double click on a key edit also opens the header for editing. If that fails, the search
    // ends without a message.
    if (!EnEdicion(Table1)) {
        try {
            Table1->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    // For each key edit, the table to search and the header fields to fill. The fields follow the
    // order of the values in the chosen row, so the two orders have to be kept in step.
    struct
    {
        TDBEdit *edit;
        const char *tabla;
        QStringList campos;
    } const busquedas[] = {
        {EditCodigoProveedor, "PROVEEDR", {QStringLiteral("CodigoProveedor")}},
        {EditCodigoArticulo, "ARTICULO", {QStringLiteral("CodigoArticulo")}},
        {EditCodigoRuta, "RUTA", {QStringLiteral("CodigoArticulo"), QStringLiteral("CodigoRuta")}},
        {EditNumeroOperacion, "OPERCION",
         {QStringLiteral("CodigoArticulo"), QStringLiteral("CodigoRuta"), QStringLiteral("NumeroOperacion")}}};
    for (const auto &b : busquedas) {
        if (b.edit != Sender) continue;
        const Variant elegido = BuscarRegistro(QString::fromLatin1(b.tabla), 0, QString());
        // Anything but an array with enough values means there is nothing to copy, and the header
        // keeps its key.
        if (!elegido.isArray() || elegido.count() < b.campos.size()) return;
        // A search can fill more than its own edit: choosing an operation also sets the article
        // and the route, so the three always come from the same row.
        for (int i = 0; i < b.campos.size(); ++i) Table1->FieldByName(b.campos[i])->SetValue(elegido[i]);
        // The flag makes Table1BeforePost check the whole key of an edited header and
        // CampoClaveExit look for a duplicate. Table1AfterPost clears it.
        if (b.edit == EditNumeroOperacion && Table1->State() == TDataSetState::dsEdit) ClaveModificadaEnEdicion = true;
        return;
    }
}

// ---- Posting -----------------------------------------------------------------------------------

void TfPRODEOPA::Table1BeforeInsert()
{
    EditCodigoProveedor->setFocus();
}

// Remembers the state before it changes with the post. A failed check has already shown its
// message, so the post is stopped with Abort, which pbConformeClick catches without adding
// another.
void TfPRODEOPA::Table1BeforePost()
{
    EstadoAnterior = Table1->State();
    // A new key, or one changed by a search, is checked whole before it is written.
    if ((EstadoAnterior == TDataSetState::dsInsert || ClaveModificadaEnEdicion) && !ValidarCamposClave(nullptr)) Abort();
}

void TfPRODEOPA::Table1AfterPost()
{
    // Kept for pbConformeClick, which puts this supplier in the next new record. The field's value
    // is used when the edit is empty.
    CampoClaveP1Ant = EditCodigoProveedor->text().trimmed();
    if (CampoClaveP1Ant.isEmpty()) CampoClaveP1Ant = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsString();
    ClaveModificadaEnEdicion = false;
    // The route operation follows on a best-effort basis: its failure leaves the header saved.
    try {
        ActualizarPrecioOperacion();
    } catch (const std::exception &) {
    }
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
}

void TfPRODEOPA::ActualizarPrecioOperacion()
{
    // The exact operation of the header (an empty route is the standard one, stored empty or
    // null), only when its process is the supplier.
    const QString precio = ConvertirVariantEnTexto(Table1->FieldByName(QStringLiteral("Precio"))->Value(), QStringLiteral("Desentrecomillar"));
    // A header without a price sets the operation's price to 0, and the SQL text below always has
    // a number to work with.
    const QString importe = precio.isEmpty() ? QStringLiteral("0") : precio;
    // The price is multiplied by the purchase conversion factor when there is one: 12.5 with
    // factor 2 stores 25, while a factor of 0 or null takes the ELSE branch and stores 12.5.
    // ISNULL makes an empty route match both ways of storing it. The process is compared as text,
    // hence the quoted supplier number.
    TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("UPDATE OPERCION SET Precio = CASE WHEN FactorConversionCompra <> 0 THEN ") + importe
            + QStringLiteral(" * FactorConversionCompra ELSE ") + importe + QStringLiteral(" END")
            + QStringLiteral(" WHERE CodigoArticulo = ") + Entrecomillar(Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString())
            + QStringLiteral("   AND ISNULL(CodigoRuta, '') = ") + Entrecomillar(Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString())
            + QStringLiteral("   AND NumeroOperacion = ") + QString::number(Table1->FieldByName(QStringLiteral("NumeroOperacion"))->AsInteger())
            + QStringLiteral("   AND CodigoProceso = ")
            + Entrecomillar(QString::number(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger())),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // The update went straight to the database, so the open table is reread to show the new price.
    TModuloDatos::RefrescarTabla(Operacion);
}

void TfPRODEOPA::pbConformeClick(QObject *Sender)
{
    // An edited header is saved and stays current, whereas a new one is posted and followed by
    // another blank record.
    if (Table1->State() == TDataSetState::dsEdit) {
        GrabarDatos(Sender);
    } else if (Table1->State() == TDataSetState::dsInsert) {
        // An Abort from the checks ends quietly because the user has already been told why. Other
        // errors get the general message. Either way the method returns before Append, so the
        // typed record is not replaced by a new one.
        try {
            Table1->Post();
        } catch (const EAbort &) {
            return;
        } catch (const std::exception &) {
            MensajeSegunSilencio(QStringLiteral("¡ El registro no ha sido grabado !"));
            return;
        }
        // Several specifications of one supplier are entered in a row.
        Table1->Append();
        if (!CampoClaveP1Ant.isEmpty())
            Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(CampoClaveP1Ant.toLongLong());
    }
    // A range line still being edited is saved too, because confirming from the keyboard or menu
    // need not have moved the focus out of the grid.
    if (EnEdicion(EspecificacionRango)) DBGridRangoExit();
}

void TfPRODEOPA::pbCancelarClick(QObject *)
{
    // The pending range line is dropped before its header. Lines already posted are not undone by
    // this.
    EspecificacionRango->Cancel();
    Table1->Cancel();
}

void TfPRODEOPA::DocumentacionElectronica1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DocumentacionElectronica"));
    // Keyed by supplier and operation number, as the documents were always filed.
    ModuloDatos->DocumentacionElectronica(Table1->TableName(), EditCodigoProveedor->text() + u'|' + EditNumeroOperacion->text());
}

void TfPRODEOPA::CancelarFiltros1Click(QObject *)
{
    // The filter is switched off before its text is cleared, then the table is reread so that the
    // hidden records come back.
    Table1->SetFiltered(false);
    Table1->SetFilter(QString());
    TModuloDatos::RefrescarTabla(Table1);
}

// ---- Range lines -------------------------------------------------------------------------------

void TfPRODEOPA::EspecificacionRangoBeforeInsert()
{
    // Adding a line counts as changing the header, so the header must be in edit first. If it
    // cannot be opened, Abort keeps the line from being inserted.
    if (!EnEdicion(Table1)) {
        try {
            Table1->Edit();
        } catch (const std::exception &) {
            MensajeSegunSilencio(QStringLiteral("¡El registro está siendo utilizado por otro usuario!"));
            Abort();
        }
    }
    // A new line goes after the last one, whichever line is current.
    EspecificacionRango->Last();
}

void TfPRODEOPA::EspecificacionRangoNewRecord()
{
    const auto poner = [this](const char *campo, const Variant &valor) {
        EspecificacionRango->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    };
    // The line takes its key from the header field by field; without these values it would not
    // belong to the current specification.
    for (const char *campo : {"CodigoProveedor", "CodigoArticulo", "CodigoRuta", "NumeroOperacion"})
        poner(campo, Table1->FieldByName(QString::fromLatin1(campo))->Value());
    // Asks the data module for the next line number within the ranges of this header. Without the
    // module, Linea is left unset.
    if (ModuloDatos) poner("Linea", Variant(ModuloDatos->ContadorLinea(EspecificacionRango, 1, -1, -1)));
    // The defaults cover practically everything, from 1900 to 9940 and from 0 to 999999999 units,
    // so a line with only a price applies to any ordinary date and quantity until it is narrowed.
    poner("DesdeFecha", Variant::fromDateTime(EncodeDate(1900, 1, 1)));
    poner("HastaFecha", Variant::fromDateTime(EncodeDate(9940, 12, 31)));
    poner("DesdeCantidad", Variant(0.0));
    poner("HastaCantidad", Variant(999999999.0));
    DBGridRango->SetSelectedIndex(0);
}

// Does nothing unless a line is pending, so it can be called both on losing the focus and from
// pbConformeClick. A line that cannot be saved is cancelled before the message appears, and what
// was typed in it is lost.
void TfPRODEOPA::DBGridRangoExit()
{
    if (!EnEdicion(EspecificacionRango)) return;
    try {
        EspecificacionRango->Post();
    } catch (const std::exception &) {
        EspecificacionRango->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar los datos de rango de la especificación!"));
    }
}

// ---- Deleting ----------------------------------------------------------------------------------

void TfPRODEOPA::EliminarRegistroActual()
{
    // The ranges and the header in one unit of work, unless the caller has one open.
    if (TransaccionEnCurso || ErrorEnTransaccion || !fGENEINIC) {
        // With a transaction already open, its owner decides on commit or rollback, so the
        // deletion simply joins it and errors go up to the caller.
        Table1->Delete();
        return;
    }
    if (!fGENEINIC->IniciarTransaccion()) {
        MensajeSegunSilencio(kTransaccionIncompleta);
        Abort();
    }
    try {
        // This call fires Table1BeforeDelete, so the range lines are deleted inside the same
        // transaction as the header.
        Table1->Delete();
    } catch (...) {
        // The rollback restores rows in the database that the open tables may already have
        // dropped, so both are reread before the error is passed on.
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        TModuloDatos::RefrescarTabla(Table1);
        TModuloDatos::RefrescarTabla(EspecificacionRango);
        throw;
    }
    // A commit that reports failure is rolled back, and the rereads below show whichever result
    // the database holds.
    if (!fGENEINIC->FinalizarTransaccion()) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(EspecificacionRango);
}

void TfPRODEOPA::Table1BeforeDelete()
{
    // Every range line goes first; one that cannot be deleted stops the header's deletion.
    while (!EspecificacionRango->IsEmpty()) {
        // Each pass deletes the first remaining line. An exception from Delete leaves the loop and
        // the handler, so the header is not deleted either.
        EspecificacionRango->First();
        EspecificacionRango->Delete();
    }
    // The standard step comes last, once no range line refers to the header.
    if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
}
