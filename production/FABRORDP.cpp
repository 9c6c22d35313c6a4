// TfFABRORDP: creation of the templates master, its unit grids, the checks of a template, its
// defaults, posting (with the director of the main template and the rescaling of the units
// after a change of quantity), duplication, deletion and cancelling.
#include "production/FABRORDP.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/ModuloDatosBase.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "production/FABRMODU.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_FABRORDP.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>

#include <stdexcept>

using almacen::Literal;

namespace {

// Shown both when a unit's row cannot be posted with its template and when the rescaling cannot be
// completed.
const QString kNoRegistrados = QStringLiteral("¡ Algunos datos no han sido registrados !. Inténtelo de nuevo.");

// One grid column as the constructor lists it. The field name is read as Latin-1, while the title
// is read as UTF-8 because titles carry accents.
struct Columna
{
    const char *campo, *titulo;
    int ancho;
};

// Replaces whatever columns the grid had. Their order is the order of the list, and the
// constructor later reaches a column of Grid3 by its position.
void Columnas(TKRMDBGrid *Grid, std::initializer_list<Columna> Lista)
{
    Grid->Columns().Clear();
    for (const Columna &c : Lista) {
        TColumn *col = Grid->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
}

// Whether a row of the table has that text key (a failed look-up counts as none).
bool Existe(const QString &Tabla, const QString &Campo, const QString &Valor)
{
    // Campo and Valor enter the statement as written: the caller quotes a text with Literal or
    // writes a number as digits. Campo may also bring a condition before the column name, as the
    // PROVARTI check does with "CodigoProveedor = 7 AND CodigoArticulo".
    return almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM ") + Tabla + QStringLiteral(" WHERE ") + Campo
                                 + QStringLiteral(" = ") + Valor)
           > 0;
}

// The row of a master table with that key; null when there is none or the look-up fails.
std::unique_ptr<TKRMQuery> Fila(const QString &Tabla, const QString &Clave)
{
    // Clave must already be a literal or a number in digits. The caller owns the query returned
    // and must keep it while it reads the row, as the proposals of ValidacionUnidadOK do by
    // holding it in the "if".
    auto q = produccion::Consulta(QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" WHERE Codigo = ") + Clave,
                                  QStringLiteral("Open,Silencio"));
    if (!q || q->Eof()) return nullptr;
    return q;
}

// Copies the named columns of a master row into the unit's fields (Origen=Destino pairs); a
// column the row lacks or a null value leaves the field as it was.
void Proponer(const TKRMQuery *Origen, TDataSet *Destino, std::initializer_list<std::pair<const char *, const char *>> Campos)
{
    for (const auto &[de, a] : Campos) {
        const TField *f = Origen->FindField(QString::fromLatin1(de));
        if (!f || f->IsNull()) continue;
        try {
            // A value the field refuses is passed over, and the pairs after it are still copied.
            Destino->FieldByName(QString::fromLatin1(a))->SetAsString(f->AsString());
        } catch (const std::exception &) {
        }
    }
}

// Accepts the null that Fila gives for a missing row, so a look-up can be passed in directly. A
// missing row, a missing column and a null all read as 0.
double NumeroDe(const std::unique_ptr<TKRMQuery> &Q, const char *Campo)
{
    const TField *f = Q ? Q->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Turns a failed answer into an exception carrying the server's text. The rescaling and the
// deletion depend on this: the error stops their sequence of statements and reaches the handler
// that undoes the unit of work.
void Ejecutar(const QString &Sentencia)
{
    const almacen::Respuesta r = almacen::Ejecutar(Sentencia, QStringLiteral("Silencio"));
    if (almacen::EsFallo(r)) throw std::runtime_error(r.texto.toStdString());
}

} // namespace

// Sets the form up in an order that matters: the header table is replaced first, then the unit
// tables are tied to it, IniciarMaestro runs, and only afterwards are the table events attached,
// so that handlers already present can be kept and called.
TfFABRORDP::TfFABRORDP(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha), ui(new Ui::TfFABRORDP)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFABRORDP"));
    TextoErrorModificacion =
        QStringLiteral("¡Imposible modificar el registro!. Es posible que esté siendo modificado por otro usuario.");
    ui->LayoutGeneral->addWidget(PanelControl);
    ui->LayoutGeneral->setStretch(1, 1);
    // The members are shortcuts to the designer's controls, and the other methods compare against
    // them. The controls still belong to the form, so nothing is deleted through these pointers.
    PageControl1 = ui->PageControl1;
    EditCodigoPlantilla = ui->EditCodigoPlantilla;
    EditDescripcion = ui->EditDescripcion;
    EditPlantillaPrincipal = ui->EditPlantillaPrincipal;
    EditCodigoCliente = ui->EditCodigoCliente;
    EditOperarioDirectorProyecto = ui->EditOperarioDirectorProyecto;
    EditCantidad = ui->EditCantidad;
    EditCodigoArticulo = ui->EditCodigoArticulo;
    EditPlazoEntrega = ui->EditPlazoEntrega;
    EditPrecioVenta = ui->EditPrecioVenta;
    Grid1 = ui->DBGrid1;
    Grid2 = ui->DBGrid2;
    Grid3 = ui->DBGrid3;
    pbDuplicar = ui->pbDuplicar;
    pbDocumentacionElectronica = ui->pbDocumentacionElectronica;
    EditTipoOrden = ui->EditTipoOrden;
    // The header shows the names of its customer, article and director, calculated.
    delete Table1;
    // The new table takes the place of the base form's Table1 because it can hold calculated
    // fields. The form is its parent and destroys it.
    auto *cabecera = new TTablaCamposCalculados(this);
    cabecera->setObjectName(QStringLiteral("Table1"));
    cabecera->AgregarCampoCalculado(QStringLiteral("NombreCliente"), TFieldType::ftString, 40, QStringLiteral("CodigoCliente"));
    cabecera->AgregarCampoCalculado(QStringLiteral("DescripcionArticulo"), TFieldType::ftString, 40, QStringLiteral("CodigoArticulo"));
    cabecera->AgregarCampoCalculado(QStringLiteral("NombreDirectorProyecto"), TFieldType::ftString, 40,
                                    QStringLiteral("OperarioDirectorProyecto"));
    Table1 = cabecera;
    Table1->OnCalcFields = [this](TDataSet *) { Table1CalcFields(); };
    // The source was tied to the table just deleted and must point to the new one before any
    // control uses it.
    DataSource1->SetDataSet(Table1);
    // Each read-only name box is paired with the code box beside which it goes.
    const struct
    {
        const char *nombre, *campo;
        TDBEdit *junto;
    } nombres[] = {{"EditNombreCliente", "NombreCliente", ui->EditCodigoCliente},
                   {"EditDescripcionArticulo", "DescripcionArticulo", ui->EditCodigoArticulo},
                   {"EditNombreDirectorProyecto", "NombreDirectorProyecto", ui->EditOperarioDirectorProyecto}};
    for (const auto &n : nombres) {
        auto *e = new TDBEdit(ui->TabGeneral);
        e->setObjectName(QString::fromLatin1(n.nombre));
        e->SetDataField(QString::fromLatin1(n.campo));
        e->SetReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        // Only the row is used: the name goes into column 2 of the row where its code box lies.
        ui->LayoutTabGeneral->getItemPosition(ui->LayoutTabGeneral->indexOf(n.junto), &fila, &columna, &filas, &columnas);
        ui->LayoutTabGeneral->addWidget(e, fila, 2);
    }
    // Reaches every TDBEdit the form has at this point, the three name boxes above included. It
    // must stay before the boxes under the grids are created, as those belong to the units'
    // sources and would be tied to the header instead. The memo and the combo box are of other
    // classes and are tied one by one.
    for (TDBEdit *e : findChildren<TDBEdit *>()) e->SetDataSource(DataSource1);
    ui->EditDescripcionAmpliada->SetDataSource(DataSource1);
    EditTipoOrden->SetDataSource(DataSource1);
    EditTipoOrden->installEventFilter(this);

    // The units show the names of their supplier, operation, process centre and operator.
    const auto tabla = [this](const char *nombre, const char *tablaBD, std::initializer_list<std::pair<const char *, const char *>> calculados) {
        // Builds a unit table as a detail of the header: it follows the CodigoPlantilla of the
        // current template. The calculated fields named here are the ones UnidadCalcFields fills,
        // so the two lists must be changed together.
        auto *t = new TTablaCamposCalculados(this);
        for (const auto &[campo, despues] : calculados)
            t->AgregarCampoCalculado(QString::fromLatin1(campo), TFieldType::ftString, 40, QString::fromLatin1(despues));
        t->OnCalcFields = [this](TDataSet *d) { UnidadCalcFields(d); };
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tablaBD));
        t->SetMasterSource(DataSource1);
        t->SetMasterFields(QStringLiteral("CodigoPlantilla"));
        return t;
    };
    // Gives a unit table the source that its grid and the name boxes below it share.
    const auto fuente = [this](const char *nombre, TKRMTable *t) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(t);
        return f;
    };
    // From here on the trio is fixed across the form: Table2 with Grid1 for commercial units,
    // Table3 with Grid2 for external ones, Table4 with Grid3 for internal ones. ValidacionUnidadOK
    // and UnidadCalcFields tell them apart by comparing pointers.
    Table2 = tabla("Table2", "UDADCOMP", {{"NombreProveedor", "CodigoProveedor"}});
    DataSource2 = fuente("DataSource2", Table2);
    Table3 = tabla("Table3", "UDADEXTP", {{"NombreProveedor", "CodigoProveedor"}, {"DescripcionOperacion", "CodigoOperacion"}});
    DataSource3 = fuente("DataSource3", Table3);
    Table4 = tabla("Table4", "UDADINTP",
                   {{"DescripcionProceso", "CodigoProceso"}, {"DescripcionOperacion", "CodigoOperacion"}, {"NombreOperario", "CodigoOperario"}});
    DataSource4 = fuente("DataSource4", Table4);
    Grid1->SetDataSource(DataSource2);
    Grid2->SetDataSource(DataSource3);
    Grid3->SetDataSource(DataSource4);
    Columnas(Grid1, {{"Unidad", "Unidad", 50},
                     {"CodigoArticulo", "Artículo", 90},
                     {"Descripcion", "Descripción", 160},
                     {"DescripcionAmpliada", "...", 24},
                     {"FechaInicio", "F.Inicio", 70},
                     {"FechaFinal", "F.Final", 70},
                     {"NumeroPlano", "Número Plano", 80},
                     {"CodigoProveedor", "Proveedor", 60},
                     {"Cantidad", "Cantidad", 60},
                     {"Precio", "Precio", 60},
                     {"Descuento", "Dto", 45},
                     {"Importe", "Importe", 70},
                     {"CodigoGama", "Gama Control", 70}});
    Columnas(Grid2, {{"Unidad", "Unidad", 50},
                     {"CodigoOperacion", "Operación", 60},
                     {"Descripcion", "Descripción", 160},
                     {"DescripcionAmpliada", "...", 24},
                     {"FechaInicio", "F.Inicio", 70},
                     {"FechaFinal", "F.Final", 70},
                     {"NumeroPlano", "Número Plano", 80},
                     {"CodigoProveedor", "Proveedor", 60},
                     {"Cantidad", "Cantidad", 60},
                     {"PrecioTrabajos", "P.Trabajos", 60},
                     {"PrecioMateriales", "P.Materiales", 60},
                     {"CodigoGama", "Gama Control", 70}});
    // TipoOperacion must remain the twelfth column, index 11: its pick list is assigned by that
    // position further down. A column inserted before it means changing the index too.
    Columnas(Grid3, {{"Unidad", "Unidad", 50},
                     {"CodigoOperacion", "Operación", 60},
                     {"Descripcion", "Descripción", 160},
                     {"DescripcionAmpliada", "...", 24},
                     {"FechaInicio", "F.Inicio", 70},
                     {"FechaFinal", "F.Final", 70},
                     {"NumeroPlano", "Número Plano", 80},
                     {"CodigoProceso", "Proceso", 60},
                     {"CodigoOperario", "Operario", 55},
                     {"Tiempo", "T.Previsto", 60},
                     {"Tarifa", "Tarifa", 60},
                     {"TipoOperacion", "Tipo Operación", 80},
                     {"CodigoGama", "Gama Control", 70}});
    // Below each grid, the names of its current unit.
    const auto nombresBajo = [this](QWidget *Pagina, TKRMDataSource *Fuente, std::initializer_list<std::pair<const char *, const char *>> Campos) {
        auto *fila = new QHBoxLayout;
        for (const auto &[titulo, campo] : Campos) {
            auto *e = new TDBEdit(Pagina);
            e->setObjectName(Pagina->objectName() + QString::fromLatin1(campo));
            e->SetDataField(QString::fromLatin1(campo));
            e->SetDataSource(Fuente);
            e->SetReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            fila->addWidget(new QLabel(QString::fromUtf8(titulo), Pagina));
            fila->addWidget(e, 1);
        }
        // The page needs a box layout, as the row is added through that type.
        qobject_cast<QBoxLayout *>(Pagina->layout())->addLayout(fila);
    };
    nombresBajo(ui->TabComercial, DataSource2, {{"Proveedor:", "NombreProveedor"}});
    nombresBajo(ui->TabExternos, DataSource3, {{"Proveedor:", "NombreProveedor"}, {"Operación:", "DescripcionOperacion"}});
    nombresBajo(ui->TabInternos, DataSource4,
                {{"Centro Proceso:", "DescripcionProceso"}, {"Operación:", "DescripcionOperacion"}, {"Operario:", "NombreOperario"}});
    // These two texts are also the only types that ValidacionPickList is asked to accept, and
    // "Control" is the word the checks of an internal unit compare with.
    Grid3->Columns()[11]->SetPickList({QStringLiteral("Interna"), QStringLiteral("Control")});

    CampoClave = EditCodigoPlantilla;
    IniciarMaestro(QStringLiteral("Introducción de Plantillas de Ordenes de Trabajo"), QStringLiteral("ORDENFP"));
    IndiceBusqueda = 0;
    // The details are opened after the header has been started, and each one is then made known to
    // the header's source.
    for (TKRMTable *t : {Table2, Table3, Table4}) {
        if (!t->Active()) TModuloDatosBase::AbrirEIniciarTabla(t);
        DataSource1->actualizarTableDetail(t);
    }
    // The cast leaves out a field that is missing or is not numeric, so such a field simply keeps
    // its format.
    for (const char *campo : {"Cantidad", "PrecioVenta", "PrecioKilometro"})
        if (auto *f = dynamic_cast<TNumericField *>(Table1->FindField(QString::fromLatin1(campo)))) f->SetDisplayFormat(QStringLiteral("#,###.##"));

    // Puts a handler of this form before or after the one already in the event. The earlier one is
    // copied into the new function before the event is overwritten; without the copy it would be
    // lost.
    const auto encadenar = [](std::function<void(TDataSet *)> &evento, std::function<void()> propio, bool antes) {
        evento = [anterior = evento, propio, antes](TDataSet *d) {
            if (antes) propio();
            if (anterior) anterior(d);
            if (!antes) propio();
        };
    };
    encadenar(Table1->BeforeEdit, [this] { Table1BeforeEdit(); }, false);
    // The earlier handler goes first, so if it refuses the post by raising, no rescaling has been
    // started.
    encadenar(Table1->BeforePost, [this] { Table1BeforePost(); }, false);
    // This one goes first instead: the unit of work is closed before the earlier handler runs.
    encadenar(Table1->AfterPost, [this] { Table1AfterPost(); }, true);
    // These two events are replaced, not chained. Table1BeforeDelete calls the kernel's standard
    // check itself.
    Table1->BeforeCancel = [this](TDataSet *) { Table1BeforeCancel(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    // The units' checks before their post (silently refused) and on leaving a column.
    Table2->BeforePost = [this](TDataSet *) {
        // Abort raises, and that is what stops the post. The reason has already been shown by
        // ValidacionUnidadOK.
        if (!ValidacionUnidadOK(Table2, true)) Abort();
    };
    Table3->BeforePost = [this](TDataSet *) {
        if (!ValidacionUnidadOK(Table3, true)) Abort();
    };
    // On leaving a column only that column is checked, and only then are values proposed from the
    // masters.
    Grid1->OnColExit = [this](QObject *) {
        if (!ValidacionUnidadOK(Table2, false)) Abort();
    };
    Grid2->OnColExit = [this](QObject *) {
        if (!ValidacionUnidadOK(Table3, false)) Abort();
    };
    Grid3->OnColExit = [this](QObject *) {
        if (!ValidacionUnidadOK(Table4, false)) Abort();
    };
    // A control operation has no quantity.
    Table4->OnNewRecord = [this](TDataSet *) {
        // A new internal unit starts with the template's quantity. If its operation turns out to
        // be a control one, the check sets it back to 0.
        Table4->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(Table1->FieldByName(QStringLiteral("Cantidad"))->AsFloat());
        // Typing starts at the first column, the unit code.
        Grid3->SetSelectedIndex(0);
    };
    Table4->BeforePost = [this](TDataSet *) {
        if (!ValidacionUnidadOK(Table4, true)) Abort();
    };
    // The unit tables get the kernel's standard check before a row is deleted, whether the
    // deletion comes from the keyboard or from elsewhere.
    for (TKRMTable *t : {Table2, Table3, Table4})
        t->BeforeDelete = [](TDataSet *d) {
            if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(d);
        };
    // The commercial unit's values when its editing or insertion began: its amount follows a
    // change of quantity, price or discount only.
    const auto guardarUnidad = [this](TDataSet *) {
        // Without the data module nothing is kept, and ValidacionUnidadOK then recalculates the
        // amount on each check.
        m_datosAnteriores2 = ModuloDatos ? ModuloDatos->GuardaValoresAnterioresRegistro(Table2) : Variant();
    };
    Table2->BeforeEdit = guardarUnidad;
    Table2->BeforeInsert = guardarUnidad;
    // EditPlantillaPrincipal is not in this list, so the main template is checked only when the
    // record is posted.
    for (TDBEdit *e : {EditCodigoCliente, EditCantidad, EditPlazoEntrega, EditCodigoArticulo, EditOperarioDirectorProyecto})
        e->OnExit = [this](QObject *s) { ValidacionWinControl(s); };
    for (TDBEdit *e : {ui->EditCodigoArticulo, EditCodigoCliente, EditPlantillaPrincipal, EditOperarioDirectorProyecto})
        e->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    for (TKRMDBGrid *g : {Grid1, Grid2, Grid3}) {
        g->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
        // The form's keys go before the grid's earlier handler. DBGrid1KeyDown sets the key to 0
        // when it has used it, and the earlier handler is then not called.
        g->OnKeyDown = [this, anterior = g->OnKeyDown](QObject *s, int &k, Qt::KeyboardModifiers m) {
            DBGrid1KeyDown(s, k, m);
            if (k != 0 && anterior) anterior(s, k, m);
        };
    }
    // textEdited is emitted for the user's typing and not when the text is set by the program, so
    // moving to another template does not touch its description.
    QObject::connect(EditCodigoPlantilla, &QLineEdit::textEdited, this, [this](const QString &) { EditCodigoPlantillaKeyUp(); });
    pbDuplicar->OnClick = [this](QObject *s) { pbDuplicarClick(s); };
    pbDocumentacionElectronica->OnClick = [this](QObject *s) { DocumentacionElectronica1Click(s); };
    // Attached once the tables are open, which is why Table1AfterScroll is also called by hand at
    // the end for the first record.
    Table1->AfterScroll = [this, anterior = Table1->AfterScroll](TDataSet *d) {
        if (anterior) anterior(d);
        Table1AfterScroll();
    };
    // The types posted with a template are offered at once.
    encadenar(Table1->AfterPost, [this] { EditTipoOrdenDropDown(); }, false);
    // The chained call above fills the list only after a post; this one fills it for the form's
    // start.
    EditTipoOrdenDropDown();
    Table1AfterScroll();
    PageControl1->setCurrentIndex(0);
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QStringLiteral("Design"));
}

TfFABRORDP::~TfFABRORDP()
{
    // A rescaling still open when the form closes is undone rather than left pending.
    DeshacerReescalado();
    // The table is a child of the form and outlives this destructor's body. Its handler uses
    // members and controls of this class, so it is taken off before they go.
    Table1->BeforeCancel = nullptr;
    delete ui;
}

void TfFABRORDP::ValoresPorDefecto()
{
    // A quantity of 1 also gives a later rescaling a positive divisor.
    Table1->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(1);
    // The parameters' price per kilometre, read as the number the server keeps.
    const TField *precio = MDFabricacion && MDFabricacion->Parametros && MDFabricacion->Parametros->Active()
                               ? MDFabricacion->Parametros->FindField(QStringLiteral("PrecioKilometro"))
                               : nullptr;
    // The server is asked only when the parameters table is not loaded, is closed or lacks the
    // field.
    Table1->FieldByName(QStringLiteral("PrecioKilometro"))
        ->SetAsFloat(precio ? precio->AsFloat() : almacen::PrimerNumero(QStringLiteral("SELECT PrecioKilometro FROM PARAFABR")));
}

void TfFABRORDP::EditCodigoPlantillaKeyUp()
{
    // An existing template keeps its description. While inserting, each key typed in the code
    // rewrites it: the code "M7" gives "Plantilla M7", replacing whatever the description held.
    if (Table1->State() != TDataSetState::dsInsert) return;
    Table1->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Plantilla ") + EditCodigoPlantilla->text());
}

// Checks the header, either whole, when Control is null as on posting, or only the control being
// left. The checks do not stop at the first failure: each one shows its message and the result is
// false if any failed.
bool TfFABRORDP::ValidacionDatosOK(QObject *Control)
{
    // With the focus already on the cancel button the checks would only hold the user back. While
    // duplicating, the rows being written are not checked either.
    if (EstaDuplicando || focusWidget() == pbCancelar) return true;
    if (!EnEdicion(Table1)) return true;
    bool correcto = true;
    const auto texto = [this](const char *c) { return Table1->FieldByName(QString::fromLatin1(c))->AsString().trimmed(); };
    // A null Control selects every check that uses this test.
    const auto toca = [Control](QObject *e) { return !Control || Control == e; };
    if (toca(EditPlantillaPrincipal) && !texto("PlantillaPrincipal").isEmpty()
        && !Existe(QStringLiteral("ORDENFP"), QStringLiteral("CodigoPlantilla"), Literal(texto("PlantillaPrincipal")))) {
        MensajeSegunSilencio(QStringLiteral("¡No existe la Plantilla!"));
        correcto = false;
    }
    if (toca(ui->EditCodigoArticulo) && !texto("CodigoArticulo").isEmpty()) {
        QString codigo;
        if (MDAlmacen && MDAlmacen->ExisteCodigoArticulo(texto("CodigoArticulo"), codigo)) {
            // ExisteCodigoArticulo gives back the code to keep, and that code replaces the typed
            // one.
            Table1->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(codigo);
        } else {
            MensajeSegunSilencio(QStringLiteral("¡No existe el Artículo!"));
            correcto = false;
        }
    }
    // Code 0 stands for "no customer" and is accepted; the director below follows the same rule.
    const int cliente = Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    if (toca(EditCodigoCliente) && cliente != 0 && !Existe(QStringLiteral("CLIENTE"), QStringLiteral("Codigo"), QString::number(cliente))) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el cliente!"));
        correcto = false;
    }
    const int director = Table1->FieldByName(QStringLiteral("OperarioDirectorProyecto"))->AsInteger();
    if (toca(EditOperarioDirectorProyecto) && director != 0
        && !Existe(QStringLiteral("OPERARIO"), QStringLiteral("Codigo"), QString::number(director))) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el operario!"));
        correcto = false;
    }
    // This compares with the control itself and not through the test for null, so the delivery
    // term is checked on leaving its box but not on posting.
    if (Control == EditPlazoEntrega && !texto("PlazoEntrega").isEmpty()
        && !ValidarFechaONumero(texto("PlazoEntrega"), QStringLiteral("Plazo Entrega")))
        correcto = false;
    // Leaving the article, the customer or the quantity changed: the customer's price for that
    // quantity (its currency's, on no date); no article or no agreement leaves the price as it was.
    if (correcto && (Control == EditCodigoArticulo || Control == EditCodigoCliente || Control == EditCantidad)
        && !texto("CodigoArticulo").isEmpty() && ModuloDatos
        && ModuloDatos->HaCambiadoValorCampo(Table1, QStringLiteral("CodigoArticulo;CodigoCliente;Cantidad"), m_datosAnteriores)) {
        // Reached only when one of the three values really differs from those kept by
        // Table1BeforeEdit, so just passing through a box does not replace a price typed by hand.
        if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.MirarEspecificacionRangoCliente"));
        const Variant precio = MDAlmacen->MirarEspecificacionRangoCliente(cliente, texto("CodigoArticulo"), TDateTime(0),
                                                                          Table1->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), 0);
        if (precio.isArray() && precio.count() > 0 && !precio[0].isNullOrEmpty())
            Table1->FieldByName(QStringLiteral("PrecioVenta"))->SetAsFloat(ConvertirVariantEnReal(precio[0]));
    }
    return correcto;
}

// On a failed check the focus goes back to the control, which keeps the user there until the value
// is corrected or the edit is cancelled.
void TfFABRORDP::ValidacionWinControl(QObject *Sender)
{
    if (!ValidacionDatosOK(Sender))
        if (auto *w = qobject_cast<QWidget *>(Sender)) w->setFocus();
}

void TfFABRORDP::DBGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    // Ctrl+Enter on the "..." column opens its editor, as its ellipsis button does.
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && Shift == Qt::ControlModifier) {
        // The 0 marks the key as used, for the caller and for the handler chained behind.
        Key = 0;
        DBGridEditButtonClick(Sender);
        return;
    }
    // Deleting accepts Ctrl together with other modifiers, while the Enter above requires Ctrl
    // alone.
    if (Key != Qt::Key_Delete || !(Shift & Qt::ControlModifier)) return;
    Key = 0;
    auto *grid = qobject_cast<TKRMDBGrid *>(Sender);
    TDataSet *tabla = grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    // A row being edited is left to its own cancel or post, and an empty table has nothing to
    // delete.
    if (!tabla || EnEdicion(tabla) || TModuloDatos::EsTablaVacia(tabla)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de querer eliminar la linea ?"), QStringLiteral("NO"), respuesta);
    // Only an explicit "SI" deletes; any other answer keeps the line.
    if (respuesta != QLatin1String("SI")) return;
    try {
        // The kernel's check runs inside this call, through BeforeDelete. Its refusal arrives as
        // an exception and ends in the message below.
        tabla->Delete();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar la línea!"));
    }
}

// Keeps what the later steps compare with: the quantity is the divisor of the rescaling, and the
// row's values tell whether article, customer or quantity changed.
void TfFABRORDP::Table1BeforeEdit()
{
    m_cantidadAnterior = Table1->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    m_datosAnteriores = ModuloDatos ? ModuloDatos->GuardaValoresAnterioresRegistro(Table1) : Variant();
}

// Prepares the post in a fixed order: check the header, post the units still being edited, take
// the director from the main template, and last the rescaling. Abort at any step stops the
// header's post. Once the rescaling starts, its unit of work stays open until Table1AfterPost
// closes it.
void TfFABRORDP::Table1BeforePost()
{
    // Read at the start; the rescaling below depends on whether this was an edit or an insertion.
    EstadoAnterior = Table1->State();
    // An earlier post may have rescaled the units and then failed in the header. That work is
    // undone first, or the units would be scaled twice.
    DeshacerReescalado();
    if (!ValidacionDatosOK(nullptr)) Abort();
    // Units still being edited must reach the server before the UPDATE statements, which work on
    // stored rows and would miss them.
    for (TKRMTable *t : {Table2, Table3, Table4}) {
        if (!EnEdicion(t)) continue;
        try {
            // A unit that fails its own check raises here too, so one invalid unit stops the whole
            // template.
            t->Post();
        } catch (const std::exception &) {
            MensajeSegunSilencio(kNoRegistrados);
            Abort();
        }
    }
    const QString principal = Table1->FieldByName(QStringLiteral("PlantillaPrincipal"))->AsString().trimmed();
    // A director already chosen is respected; only 0 is filled in.
    if (!principal.isEmpty() && Table1->FieldByName(QStringLiteral("OperarioDirectorProyecto"))->AsInteger() == 0)
        Table1->FieldByName(QStringLiteral("OperarioDirectorProyecto"))
            ->SetAsString(almacen::PrimerValor(QStringLiteral("SELECT TOP 1 OperarioDirectorProyecto FROM ORDENFP   WHERE CodigoPlantilla = ")
                                               + Literal(principal)));

    // A change of quantity rescales the units with the template's post, in one unit of work.
    const double nueva = Table1->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    // Nothing is rescaled on an insertion or with an unchanged quantity. The old quantity must
    // also be positive, since the statements divide by it.
    if (EstadoAnterior != TDataSetState::dsEdit || nueva == m_cantidadAnterior || m_cantidadAnterior <= 0) return;
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    // Held in a member and not in a local variable, because it must outlast this method and
    // include the header's own post.
    m_unidad = std::make_unique<UnidadTrabajoServicio>();
    // The common end of the four statements. From 10 to 25 the first one reads "SET Cantidad =
    // ((Cantidad / 10) * 25 )  WHERE ...", so a unit of 4 becomes 10. The parentheses opened by
    // each heading are closed here, and the two pieces must be changed together.
    const QString cola = almacen::LiteralNumero(m_cantidadAnterior) + QStringLiteral(") * ") + almacen::LiteralNumero(nueva)
                         + QStringLiteral(" )  WHERE CodigoPlantilla = ")
                         + Literal(Table1->FieldByName(QStringLiteral("CodigoPlantilla"))->AsString());
    try {
        // Commercial units scale quantity and amount, external ones their quantity, and internal
        // ones their time, not their quantity. Unit prices and rates do not change.
        for (const char *cabeza : {"UPDATE UDADCOMP SET Cantidad = ((Cantidad / ", "UPDATE UDADCOMP SET Importe = ((Importe / ",
                                   "UPDATE UDADEXTP SET Cantidad = ((Cantidad / ", "UPDATE UDADINTP SET Tiempo = ((Tiempo / "})
            Ejecutar(QString::fromLatin1(cabeza) + cola);
    } catch (const std::exception &e) {
        // Undone before the message is shown, so that no unit stays scaled while others are not.
        DeshacerReescalado();
        MensajeSegunSilencio(QString::fromUtf8(e.what()));
        Abort();
    }
}

// Closes what Table1BeforePost opened. Without a rescaling there is no unit of work, and only the
// quantity is noted.
void TfFABRORDP::Table1AfterPost()
{
    if (m_unidad) {
        const bool hecho = m_unidad->Terminar(true);
        m_unidad.reset();
        if (!hecho) MensajeSegunSilencio(kNoRegistrados);
        // The new figures were written by direct statements, so the open tables show the old ones
        // until they are refreshed.
        for (TKRMTable *t : {Table2, Table3, Table4}) TModuloDatos::RefrescarTabla(t);
    }
    // The posted quantity becomes the starting point, so a second change is measured from it:
    // after going from 10 to 25, a move to 50 doubles the units.
    m_cantidadAnterior = Table1->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
}

// Does nothing without an open unit of work, so it can be called at any point. Dropping the object
// also tells Table1AfterPost that there is nothing to close.
void TfFABRORDP::DeshacerReescalado()
{
    if (!m_unidad) return;
    m_unidad->Deshacer();
    m_unidad.reset();
}

void TfFABRORDP::Table1BeforeCancel()
{
    // A post that never reached its end leaves nothing of its rescaling.
    DeshacerReescalado();
    // Units left in editing are cancelled with their header.
    for (TKRMTable *t : {Table2, Table3, Table4})
        if (EnEdicion(t)) t->Cancel();
    // Only a new template can leave units without a header. If the focus is still on the code box,
    // nothing is deleted.
    if (Table1->State() != TDataSetState::dsInsert || focusWidget() == EditCodigoPlantilla) return;
    // The units written under the typed code, unless that code is an existing template's.
    const QString codigo = Table1->FieldByName(QStringLiteral("CodigoPlantilla"))->AsString();
    // Units are tied to a template by its code alone, so deleting under a code that already exists
    // would remove the other template's units.
    if (codigo.isEmpty() || Existe(QStringLiteral("ORDENFP"), QStringLiteral("CodigoPlantilla"), Literal(codigo))) return;
    try {
        // A failure is only shown; the cancelling itself goes on.
        EliminarUnidadesPlantilla(codigo);
    } catch (const std::exception &e) {
        MensajeSegunSilencio(QString::fromUtf8(e.what()));
    }
}

// Empties the three unit tables for one code. The first failed statement raises and the remaining
// ones are not run, so a caller that needs all or nothing must hold a unit of work, as
// EliminarRegistroActual does.
void TfFABRORDP::EliminarUnidadesPlantilla(const QString &CodigoPlantilla)
{
    for (const char *tabla : {"UDADCOMP", "UDADEXTP", "UDADINTP"})
        Ejecutar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla) + QStringLiteral(" WHERE CodigoPlantilla = ")
                 + Literal(CodigoPlantilla));
}

void TfFABRORDP::Table1BeforeDelete()
{
    // The kernel's check first: a refused deletion keeps the units.
    if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
    // The units go before the header's row. An error here raises, and the template is then not
    // deleted.
    EliminarUnidadesPlantilla(Table1->FieldByName(QStringLiteral("CodigoPlantilla"))->AsString());
}

// Deletes the current template with its units. Table1->Delete sets off Table1BeforeDelete, which
// removes the units, so both deletions fall inside the unit of work opened here.
void TfFABRORDP::EliminarRegistroActual()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    // The units and the template in one unit of work.
    {
        // The inner block ends this object's life before the final refresh, which therefore reads
        // the state left on the server.
        UnidadTrabajoServicio unidad;
        try {
            Table1->Delete();
        } catch (...) {
            // First undo, then refresh, so the tables show the rows that came back; the error then
            // goes on to the caller.
            unidad.Deshacer();
            for (TKRMTable *t : {Table1, Table2, Table3, Table4}) TModuloDatos::RefrescarTabla(t);
            throw;
        }
        if (!unidad.Terminar(true)) MensajeSegunSilencio(QStringLiteral("¡ Este registro no puede eliminarse !"));
    }
    for (TKRMTable *t : {Table1, Table2, Table3, Table4}) TModuloDatos::RefrescarTabla(t);
}

void TfFABRORDP::pbDuplicarClick(QObject *)
{
    // The current code is offered as the starting text of the question, for the user to change.
    DuplicarPlantilla(Table1->FieldByName(QStringLiteral("CodigoPlantilla"))->AsString());
}

// Copies the header and its three unit tables under another code. The parameter is only the
// proposal; the code used is the one answered.
void TfFABRORDP::DuplicarPlantilla(const QString &NuevoCodigoPlantilla)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DuplicarCabecerasLineasX"));
    // While this is set, ValidacionDatosOK and ValidacionUnidadOK accept everything, so the copied
    // rows are written without messages or proposals.
    EstaDuplicando = true;
    QString codigo = NuevoCodigoPlantilla;
    PreguntaSegunSilencio(QStringLiteral("Introduzca el nuevo Código de Plantilla: "), codigo);
    try {
        // An empty answer means that nothing is copied.
        if (!codigo.isEmpty()) ModuloDatos->DuplicarCabecerasLineasX(Table1, {Table2, Table3, Table4}, codigo);
    } catch (...) {
        // Lowered before the error goes on; left raised, it would keep the checks of this form
        // switched off.
        EstaDuplicando = false;
        throw;
    }
    EstaDuplicando = false;
}

// Checks the current row of a unit table and proposes values from the masters. Todas is true on
// posting and false on leaving a column, when only the selected column counts. It also writes
// calculated fields, so a call may change the row even when it returns true. All failures are
// shown, not just the first.
bool TfFABRORDP::ValidacionUnidadOK(TKRMTable *Tabla, bool Todas)
{
    if (EstaDuplicando || !EnEdicion(Tabla) || focusWidget() == pbCancelar) return true;
    // The selected column is taken from the grid that belongs to the table.
    TKRMDBGrid *grid = Tabla == Table2 ? Grid1 : Tabla == Table3 ? Grid2 : Grid3;
    const TField *seleccionado = grid->SelectedField();
    // The checks of a post cover every column; the proposals only the selected one, so that
    // what was typed after a proposal is kept.
    const auto elegida = [&](const char *c) { return seleccionado && seleccionado->FieldName() == QLatin1String(c); };
    const auto columna = [&](const char *c) { return Todas || elegida(c); };
    const auto campo = [Tabla](const char *c) { return Tabla->FieldByName(QString::fromLatin1(c)); };
    const auto texto = [&](const char *c) { return campo(c)->AsString().trimmed(); };
    bool correcto = true;
    // Notes the failure and goes on, so the later checks still run.
    const auto falla = [&](const char *Mensaje) {
        MensajeSegunSilencio(QString::fromUtf8(Mensaje));
        correcto = false;
    };
    // Shared by the three kinds of unit; an empty control code is allowed.
    const auto gama = [&] {
        if (columna("CodigoGama") && !texto("CodigoGama").isEmpty() && !Fila(QStringLiteral("GCNTROL"), Literal(texto("CodigoGama"))))
            falla("¡No existe el código de gama!");
    };
    if (Tabla == Table2) {
        if (columna("CodigoArticulo") && !texto("CodigoArticulo").isEmpty()) {
            QString codigo;
            // The code is replaced first, because the search in ARTICULO below uses the field's
            // text and must find the final code.
            if (MDAlmacen && MDAlmacen->ExisteCodigoArticulo(texto("CodigoArticulo"), codigo)) campo("CodigoArticulo")->SetAsString(codigo);
            if (const auto a = Fila(QStringLiteral("ARTICULO"), Literal(texto("CodigoArticulo")))) {
                // Only on leaving the article's column: on a post with another column selected, a
                // description changed by hand is kept.
                if (elegida("CodigoArticulo"))
                    Proponer(a.get(), Tabla, {{"Descripcion", "Descripcion"}, {"CodigoProveedor", "CodigoProveedor"}, {"NumeroPlano", "NumeroPlano"},
                                              {"CodigoGama", "CodigoGama"}, {"DescripcionAmpliada", "DescripcionAmpliada"}});
            } else {
                falla("¡No existe el artículo!");
            }
        }
        // Read after the article's proposals, so a supplier just proposed by the article is the
        // one used from here on.
        const int proveedor = campo("CodigoProveedor")->AsInteger();
        if (columna("CodigoProveedor") && proveedor != 0 && !Fila(QStringLiteral("PROVEEDR"), QString::number(proveedor)))
            falla("¡No existe el proveedor!");
        // The supplier's terms for the article: on choosing the supplier its description,
        // price, discount and extended description; on changing the quantity the price and
        // discount of its quantity range.
        const QString articulo = texto("CodigoArticulo");
        if ((elegida("CodigoProveedor") || elegida("Cantidad")) && !articulo.isEmpty() && proveedor != 0
            && (elegida("Cantidad")
                || Existe(QStringLiteral("PROVARTI"), QStringLiteral("CodigoProveedor = ") + QString::number(proveedor)
                                                          + QStringLiteral(" AND CodigoArticulo"),
                          Literal(articulo)))) {
            if (!MDAlmacen || !ModuloDatos) throw ENoDisponible(QStringLiteral("TMDAlmacen.MirarEspecificacionProveedor"));
            // The supplier's prices are asked for with the exchange rate of the supplier's own
            // currency.
            const int moneda = ConvertirVariantEnEntero(
                Variant(almacen::PrimerValor(QStringLiteral("SELECT CodigoMoneda FROM PROVEEDR WHERE Codigo = ") + QString::number(proveedor))));
            const double cambio = ModuloDatos->CambioMoneda(moneda);
            // Matches values and fields by position: the first value goes to the first name, and
            // so on.
            const auto escribir = [&](const Variant &Valores, std::initializer_list<const char *> Campos) {
                if (!Valores.isArray()) return;
                int i = 0;
                for (const char *c : Campos) {
                    // The position advances before the tests, so a skipped value does not shift
                    // the ones after it.
                    const int n = i++;
                    if (n >= Valores.count() || Valores[n].isNullOrEmpty()) continue;
                    try {
                        campo(c)->SetValue(Valores[n]);
                    } catch (const std::exception &) {
                    }
                }
            };
            // The names asked of the supplier and the fields written are two parallel lists:
            // PrecioCompra goes to Precio and DtoLinea1 to Descuento. A change in one needs the
            // same change in the other.
            if (elegida("CodigoProveedor"))
                escribir(MDAlmacen->MirarEspecificacionProveedor(proveedor, articulo,
                                                                 QStringLiteral("Descripcion;PrecioCompra;DtoLinea1;DescripcionAmpliada"), cambio),
                         {"Descripcion", "Precio", "Descuento", "DescripcionAmpliada"});
            else
                escribir(MDAlmacen->MirarEspecificacionRangoProveedor(proveedor, articulo, TDateTime(0), campo("Cantidad")->AsFloat(), cambio),
                         {"Precio", "Descuento"});
        }
        gama();
        // An amount typed over the proposal stays until quantity, price or discount change.
        const auto n = [&](const char *c) { return campo(c)->AsFloat(); };
        // Comes after the supplier's terms, which may have just changed price and discount. For
        // example 10 units at 4 with a discount of 25 amount to 10 * 4 * (1 - 0.25) = 30.
        if (!ModuloDatos || ModuloDatos->HaCambiadoValorCampo(Tabla, QStringLiteral("Cantidad;Precio;Descuento"), m_datosAnteriores2))
            campo("Importe")->SetAsFloat(n("Cantidad") * n("Precio") * (1 - n("Descuento") / 100));
    } else if (Tabla == Table3) {
        if (columna("CodigoOperacion") && !texto("CodigoOperacion").isEmpty()) {
            // The operation's process is the supplier who does the work.
            if (const auto o = Fila(QStringLiteral("CODIGOOP"), Literal(texto("CodigoOperacion")))) {
                // The operation's values are proposed only on leaving its column, as with the
                // article of a commercial unit.
                if (elegida("CodigoOperacion"))
                    Proponer(o.get(), Tabla, {{"Descripcion", "Descripcion"}, {"CodigoProceso", "CodigoProveedor"}, {"CodigoGama", "CodigoGama"}});
            } else
                falla("¡No existe el código de operación!");
        }
        // Unlike a commercial unit, an external one has no exception for code 0: it needs a
        // supplier that exists.
        if (columna("CodigoProveedor") && !Fila(QStringLiteral("PROVEEDR"), QString::number(campo("CodigoProveedor")->AsInteger())))
            falla("¡No existe el proveedor!");
        gama();
    } else {
        if (columna("CodigoOperacion") && !texto("CodigoOperacion").isEmpty()) {
            // The proposal may write TipoOperacion, which decides the branch just below, so it has
            // to come before that test.
            if (const auto o = Fila(QStringLiteral("CODIGOOP"), Literal(texto("CodigoOperacion")))) {
                if (elegida("CodigoOperacion"))
                    Proponer(o.get(), Tabla, {{"Descripcion", "Descripcion"}, {"CodigoProceso", "CodigoProceso"}, {"Tiempo", "Tiempo"},
                                              {"CodigoGama", "CodigoGama"}, {"Tipo", "TipoOperacion"}});
            } else
                falla("¡No existe el código de operación!");
        }
        // A control operation skips the checks of process centre, operator and control code, and
        // its rate is not calculated.
        if (texto("TipoOperacion") == QLatin1String("Control")) {
            campo("Cantidad")->SetAsFloat(0);
        } else {
            // The rate is the centre's plus the operator's: 30 and 12 give 42. One that is missing
            // adds 0, so without an operator the centre's rate stands alone.
            const auto tarifa = [&] {
                const double centro = NumeroDe(Fila(QStringLiteral("PROCESO"), Literal(texto("CodigoProceso"))), "TarifaCTS");
                const double operario = NumeroDe(Fila(QStringLiteral("OPERARIO"), QString::number(campo("CodigoOperario")->AsInteger())), "TarifaHoraria");
                campo("Tarifa")->SetAsFloat(centro + operario);
            };
            // No exception is made for an empty code: an ordinary internal unit needs a process
            // centre that exists. On posting this also recalculates the rate, whatever the field
            // held.
            if (columna("CodigoProceso")) {
                if (Fila(QStringLiteral("PROCESO"), Literal(texto("CodigoProceso")))) tarifa();
                else falla("¡No existe el centro de proceso!");
            }
            if (columna("CodigoOperario")) {
                // Recalculated before the operator is checked, so that taking the operator out
                // also takes its share off the rate.
                tarifa();
                // An operator of 0 is accepted as none.
                const int operario = campo("CodigoOperario")->AsInteger();
                if (operario != 0 && !Fila(QStringLiteral("OPERARIO"), QString::number(operario))) falla("¡No existe el código de operario!");
            }
            gama();
        }
        // The type must be one of its pick list while its column is the selected one.
        if (seleccionado && seleccionado->FieldName() == QLatin1String("TipoOperacion")
            && !TModuloDatos::ValidacionPickList(Grid3, campo("TipoOperacion")))
            correcto = false;
    }
    return correcto;
}

// Fills the three names that the constructor added to the header table, each with its own look-up,
// whenever the table asks for its calculated fields.
void TfFABRORDP::Table1CalcFields()
{
    // A range with the same code at both ends selects just that code.
    const auto nombre = [](const QString &Tabla, int Codigo) {
        return almacen::PrimerValor(QStringLiteral("SELECT Nombre FROM ") + Tabla + QStringLiteral("   WHERE ")
                                    + ConstruirFiltroRango(QStringLiteral("Codigo"), QString::number(Codigo), QString::number(Codigo),
                                                           QStringLiteral("ftInteger")));
    };
    // A field that is not in the table is passed over.
    const auto poner = [this](const char *Campo, const QString &Valor) {
        if (TField *f = Table1->FindField(QString::fromLatin1(Campo))) f->SetAsString(Valor);
    };
    poner("NombreCliente", nombre(QStringLiteral("CLIENTE"), Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger()));
    poner("NombreDirectorProyecto",
          nombre(QStringLiteral("OPERARIO"), Table1->FieldByName(QStringLiteral("OperarioDirectorProyecto"))->AsInteger()));
    poner("DescripcionArticulo", almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ")
                                                      + Literal(Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString())));
}

namespace {

// Puts the table in editing; false when it cannot be.
bool EditarFilaPlantilla(TDataSet *Tabla)
{
    // A row already in editing or insertion is used as it is, so pending changes are kept.
    if (EnEdicion(Tabla)) return true;
    try {
        Tabla->Edit();
    } catch (const std::exception &) {
        // The refusal is reported as false and without a message; the callers then simply stop.
        return false;
    }
    // The state is asked for again, since a call that returns without error does not by itself
    // prove that the table is in editing.
    return EnEdicion(Tabla);
}

// Writes the first value of a record search's choice into the field; nothing when the search
// was left without choice.
void EscribirElegidoPlantilla(TDataSet *Tabla, const QString &Campo, const Variant &Elegido)
{
    // The choice arrives as an array whose first element is the key; the others are not used.
    if (!Elegido.isArray() || Elegido.count() < 1) return;
    Tabla->FieldByName(Campo)->SetAsString(ConvertirVariantEnCadena(Elegido[0]));
}

// The kernel's record search on the table's first index.
Variant BuscarMaestroPlantilla(const char *Tabla)
{
    // The search is a function supplied to the kernel, so both the kernel and the function have to
    // be there before the call.
    if (!fGENEINIC || !fGENEINIC->BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
    return fGENEINIC->BuscarRegistro(QString::fromLatin1(Tabla), 0, QString());
}

} // namespace

// Opens the search that belongs to the box double-clicked and writes the chosen key into its
// field. A box that is not in the list does nothing.
void TfFABRORDP::BuscarDatosDBEdit(QObject *Sender)
{
    const struct
    {
        QObject *edit;
        const char *tabla, *campo;
    } busquedas[] = {{ui->EditCodigoArticulo, "ARTICULO", "CodigoArticulo"},
                     {EditCodigoCliente, "CLIENTE", "CodigoCliente"},
                     {EditPlantillaPrincipal, "ORDENFP", "PlantillaPrincipal"},
                     {EditOperarioDirectorProyecto, "OPERARIO", "OperarioDirectorProyecto"}};
    for (const auto &b : busquedas) {
        if (b.edit != Sender) continue;
        // Editing is secured before the search opens, so a choice is never made for a row that
        // cannot take it. Leaving the search without a choice leaves the row in editing.
        if (!EditarFilaPlantilla(Table1)) return;
        EscribirElegidoPlantilla(Table1, QString::fromLatin1(b.campo), BuscarMaestroPlantilla(b.tabla));
        return;
    }
}

void TfFABRORDP::DBGrid1DblClick(QObject *Sender)
{
    auto *grid = qobject_cast<TKRMDBGrid *>(Sender);
    // SelectedColumn may be null, and its field name is needed on the lines that follow.
    if (!grid || !grid->DataSource() || !grid->SelectedColumn()) return;
    TDataSet *tabla = grid->DataSource()->DataSet();
    const QString campo = grid->SelectedColumn()->FieldName();
    if (campo == QLatin1String("DescripcionAmpliada")) {
        DBGridEditButtonClick(Sender);
        return;
    }
    // The master searched for each column of each grid.
    static const struct
    {
        int grid;
        const char *campo, *tabla;
    } busquedas[] = {{1, "CodigoArticulo", "ARTICULO"}, {1, "CodigoProveedor", "PROVEEDR"}, {1, "CodigoGama", "GCNTROL"},
                     {2, "CodigoOperacion", "CODIGOOP"}, {2, "CodigoProveedor", "PROVEEDR"}, {2, "CodigoGama", "GCNTROL"},
                     {3, "CodigoOperacion", "CODIGOOP"}, {3, "CodigoProceso", "PROCESO"},   {3, "CodigoGama", "GCNTROL"},
                     {3, "CodigoOperario", "OPERARIO"}};
    // A grid that is none of the three becomes 0, which matches no entry of the list.
    const int numero = grid == Grid1 ? 1 : grid == Grid2 ? 2 : grid == Grid3 ? 3 : 0;
    for (const auto &b : busquedas) {
        // Grid and column must both match. Columns without a master, such as Cantidad, find no
        // entry and the double click has no effect.
        if (b.grid != numero || campo != QLatin1String(b.campo)) continue;
        if (!EditarFilaPlantilla(tabla)) return;
        EscribirElegidoPlantilla(tabla, campo, BuscarMaestroPlantilla(b.tabla));
        return;
    }
}

// Opens the text editor for the extended description. It is reached by double click and by
// Ctrl+Enter, the latter from any column, so it checks the column by itself.
void TfFABRORDP::DBGridEditButtonClick(QObject *Sender)
{
    auto *grid = qobject_cast<TKRMDBGrid *>(Sender);
    if (!grid || !grid->DataSource() || !grid->SelectedColumn()
        || grid->SelectedColumn()->FieldName() != QLatin1String("DescripcionAmpliada"))
        return;
    TDataSet *tabla = grid->DataSource()->DataSet();
    if (!EditarFilaPlantilla(tabla)) return;
    // Commercial units are known by their article and the other two by their operation; UDADCOMP's
    // grid has no operation column.
    const QString codigo = tabla->FieldByName(grid == Grid1 ? QStringLiteral("CodigoArticulo") : QStringLiteral("CodigoOperacion"))->AsString();
    const QString titulo = QStringLiteral("Unidad: ") + codigo + QStringLiteral(" - ") + tabla->FieldByName(QStringLiteral("Descripcion"))->AsString();
    // The text returned by the dialogue is written back to the same field, and the row stays in
    // editing until it is posted.
    tabla->FieldByName(QStringLiteral("DescripcionAmpliada"))
        ->SetAsString(VisualizarAsignarCampoTexto(tabla, titulo, QStringLiteral("DescripcionAmpliada")));
}

// One handler serves the three unit tables. The table received decides which names are filled: the
// supplier for commercial and external units, the operation for external and internal ones, the
// centre and the operator for internal ones only.
void TfFABRORDP::UnidadCalcFields(TDataSet *Unidad)
{
    const auto poner = [Unidad](const char *Campo, const QString &Valor) {
        if (TField *f = Unidad->FindField(QString::fromLatin1(Campo))) f->SetAsString(Valor);
    };
    const auto texto = [Unidad](const char *Campo) { return Unidad->FieldByName(QString::fromLatin1(Campo))->AsString(); };
    const auto numero = [Unidad](const char *Campo) { return Unidad->FieldByName(QString::fromLatin1(Campo))->AsInteger(); };
    // A code the master lacks shows an empty name.
    const auto nombre = [](const char *Sentencia, const QString &Clave) {
        return almacen::PrimerValor(QString::fromLatin1(Sentencia) + Clave);
    };
    // The pointer test comes before any reading, so a code column is asked for only in the tables
    // whose grids list it.
    if (Unidad != Table4) poner("NombreProveedor", nombre("SELECT Nombre FROM PROVEEDR WHERE Codigo = ", QString::number(numero("CodigoProveedor"))));
    if (Unidad != Table2) poner("DescripcionOperacion", nombre("SELECT Descripcion FROM CODIGOOP WHERE Codigo = ", Literal(texto("CodigoOperacion"))));
    if (Unidad == Table4) {
        poner("DescripcionProceso", nombre("SELECT Descripcion FROM PROCESO WHERE Codigo = ", Literal(texto("CodigoProceso"))));
        // Code 0 means no operator, and the name is emptied without a query.
        poner("NombreOperario", numero("CodigoOperario") != 0
                                    ? nombre("SELECT Nombre FROM OPERARIO WHERE Codigo = ", QString::number(numero("CodigoOperario")))
                                    : QString());
    }
}

// Reloads the types on offer from the templates already stored, so a type typed for the first time
// appears once its template has been posted.
void TfFABRORDP::EditTipoOrdenDropDown()
{
    const QString lista = TModuloDatos::ListaParaComboBox(QStringLiteral("ORDENFP"), QStringLiteral("TipoOrden"), QString(), QString(), QString());
    EditTipoOrden->SetItems(lista.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
}

// Reloads the list just before the combo box opens. An event filter sees the event ahead of the
// control, so the new list is in place when the control reacts to the mouse, F4 or Alt+Down.
bool TfFABRORDP::eventFilter(QObject *Objeto, QEvent *Evento)
{
    if (Objeto == EditTipoOrden) {
        const auto *tecla = Evento->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(Evento) : nullptr;
        if (Evento->type() == QEvent::MouseButtonPress
            || (tecla && (tecla->key() == Qt::Key_F4 || (tecla->key() == Qt::Key_Down && (tecla->modifiers() & Qt::AltModifier)))))
            EditTipoOrdenDropDown();
    }
    // The event goes on in every case; reloading the list does not consume it.
    return TFormularioMaestro::eventFilter(Objeto, Evento);
}

// Refreshes what depends on the current template: the kernel's own handling and the icon that
// shows whether the template has electronic documents.
void TfFABRORDP::Table1AfterScroll()
{
    // The event may come with the table closed, when there is no record to read a key from.
    if (!Table1->Active()) return;
    if (!fGENEINIC) return;
    fGENEINIC->TablaAfterScroll(Table1);
    const bool tiene = TModuloDatos::TieneDocumentacionElectronica(QStringLiteral("ORDENFP"), ClaveDocumentacion());
    pbDocumentacionElectronica->setIcon(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF);
}
