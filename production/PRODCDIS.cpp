// TfPRODCDIS: the controls, the checks of the article and route, the searches and the commands
// of a result row (purchase order, details, programmable listing).
#include "production/PRODCDIS.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConfirmacion.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_PRODCDIS.h"

// Runs the availability inquiry from entry to result. The constructor builds the grid, menu and
// handlers, and FormCreate then makes the temporary table behind the grid. Leaving the article
// edit checks the article and loads its routes; pbAplicar checks the route and starts
// CalcularDisponibilidad. The commands on a result work on Temporal, those for one component on
// its current row, so they depend on a table that is open. Purchasing is reached through two
// static functions that must be assigned before a purchase order can be generated or printed.
QString TfPRODCDIS::TituloPrograma()
{
    return QStringLiteral("Consulta de Disponibilidad de Componentes");
}

std::function<int(const QString &)> &TfPRODCDIS::GeneradorPedidoCompras()
{
    // The static lives inside the function, so it exists from the first call, whichever module
    // asks first, and is shared by all forms of this class. It returns a reference so that the
    // program can assign it; until then it is empty and tests as false.
    static std::function<int(const QString &)> generador;
    return generador;
}

std::function<void(int)> &TfPRODCDIS::ImpresorPedidoCompras()
{
    static std::function<void(int)> impresor;
    return impresor;
}

TfPRODCDIS::TfPRODCDIS(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfPRODCDIS)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fPRODCDIS"));
    Temporal = new TKRMTable(this);
    Temporal->setObjectName(QStringLiteral("Temporal"));
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    // The grid reads Temporal through this source from the start, although the table itself is
    // only created later in FormCreate.
    DataSource1->SetDataSet(Temporal);
    EditCodigoArticulo = ui->EditCodigoArticulo;
    EditDescripcionArticulo = ui->EditDescripcionArticulo;
    EditCantidad = ui->EditCantidad;
    EditCodigoRuta = ui->EditCodigoRuta;
    ExplosionarEstructura = ui->ExplosionarEstructura;
    pbAplicar = ui->pbAplicar;
    pbGenerar2_PedidoDeComprasAProveedor = ui->pbGenerar2_PedidoDeComprasAProveedor;
    pbImprimir = ui->pbImprimir;
    pbSalir = ui->pbSalir;
    DBGrid1 = ui->DBGrid1;

    DBGrid1->SetDataSource(DataSource1);
    // The field names must match columns of the table that ScriptTemporal creates. Titles are
    // decoded as UTF-8 because some carry accents; the field names are plain ASCII.
    const struct
    {
        const char *campo, *titulo;
        int ancho;
    } columnas[] = {{"CodigoArticulo", "Componente", 130},        {"DescripcionArticulo", "Descripción", 220},
                    {"Cantidad", "Cantidad", 80},                {"CantidadDisponible", "Disponible", 80},
                    {"CantidadNecesaria", "Necesidad", 80},      {"StockExistencias", "Existencias", 80},
                    {"PendienteFabricar", "Pte.Fabric.", 80},     {"CantidadPendienteRecibir", "Pte.Recibir", 80},
                    {"ReservadoFabricacion", "Reservado", 80},    {"CantidadPendienteEnviar", "Pte.Enviar", 80}};
    for (const auto &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
    DBGrid1->SetReadOnly(true);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Takes the member pointer by reference to store the new item in it, and copies the action
    // into OnClick because the parameter is gone by the time the user clicks.
    const auto item = [this](TMenuItem *&m, const char *nombre, const char *titulo, std::function<void()> accion) {
        m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        m->OnClick = [accion](QObject *) { accion(); };
        PopupMenu1->Items()->Add(m);
    };
    // Read at the moment of the click, so it gives the row then selected; the code is empty while
    // the table is closed.
    const auto articulo = [this] { return Temporal->Active() ? Temporal->FieldByName(QStringLiteral("CodigoArticulo"))->AsString() : QString(); };
    // The warehouse module is also looked up on each click, so it may be created after this form.
    // When it is missing the user's command raises ENoDisponible instead of using a null pointer.
    const auto almacen = [] {
        if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.VerDetalle"));
        return MDAlmacen;
    };
    item(VerDetallePteFabricar, "VerDetallePteFabricar", "Ver Detalle de la Cantidad Pendiente de Fabricar",
         [=] { almacen()->VerDetalleCantidadPendienteFabricar(articulo()); });
    item(VerDetallePteRecibir, "VerDetallePteRecibir", "Ver Detalle de la Cantidad Pendiente de Recibir",
         [=] { almacen()->VerDetalleCantidadPendienteRecibir(articulo()); });
    item(VerDetalleReservado, "VerDetalleReservado", "Ver Detalle de la Cantidad Reservada en Fabricación",
         [=] { almacen()->VerDetalleCantidadReservadaFabricacion(articulo()); });
    item(VerDetallePteEnviar, "VerDetallePteEnviar", "Ver Detalle de la Cantidad Pendiente de Enviar",
         [=] { almacen()->VerDetalleCantidadPendienteEnviar(articulo()); });
    item(RestaurarConfiguracinOriginalRejilla1, "RestaurarConfiguracinOriginalRejilla1", "&Restaurar Configuración Original Rejilla",
         [this] {
             // The saved grid layout is identified by the form's object name, the same one used to
             // save and apply it. Renaming the form would leave existing layouts unfound.
             if (ModuloDatos) ModuloDatos->EliminarConfiguracionGrid(objectName(), DBGrid1);
         });
    DBGrid1->SetPopupMenu(PopupMenu1);

    pbAplicar->OnClick = [this](QObject *s) { pbAplicarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    pbGenerar2_PedidoDeComprasAProveedor->OnClick = [this](QObject *s) { pbGenerar2_PedidoDeComprasAProveedorClick(s); };
    pbImprimir->OnClick = [this](QObject *s) { pbImprimirClick(s); };
    // The members are declared as QLineEdit, but the exit and double-click handlers belong to
    // TEdit. The casts are unchecked, so these controls must remain TEdit in the .ui file.
    for (TEdit *e : {static_cast<TEdit *>(EditCodigoArticulo), static_cast<TEdit *>(EditCantidad)})
        e->OnExit = [this, e](QObject *) { ValidacionWinControl(e); };
    // The event comes from the combo's inner line edit, yet the combo itself is passed on, because
    // ValidacionDatosOK compares against the combo and the focus has to return to it. The combo
    // must be editable to have that line edit.
    connect(EditCodigoRuta->lineEdit(), &QLineEdit::editingFinished, this, [this] { ValidacionWinControl(EditCodigoRuta); });
    static_cast<TEdit *>(EditCodigoArticulo)->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *) { update(); };
    OnClose = [this](QObject *, TCloseAction &a) {
        if (ModuloDatos) ModuloDatos->GuardarConfiguracionGrid(objectName(), DBGrid1);
        a = TCloseAction::caFree;
    };
    // Comes last so that the controls, the menu and the OnCreate handler are in place before the
    // form's creation step runs.
    Create();
}

TfPRODCDIS::~TfPRODCDIS()
{
    // The temporary table is closed before it is dropped. An exception must not leave a
    // destructor, as that could end the program, so a failed removal is ignored. The name is empty
    // when creation never got that far, and then there is nothing to drop.
    try {
        Temporal->Close();
        if (!Temporal->TableName().isEmpty()) Temporal->DeleteTable();
    } catch (const std::exception &) {
    }
    delete ui;
}

void TfPRODCDIS::FormCreate(QObject *)
{
    if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->AbrirTablasForm(this);
    }
    // The table is created after AbrirTablasForm and before the grid's style and saved layout are
    // applied.
    CrearTablaTemporal();
    if (fGENEINIC) fGENEINIC->SetDBGridStyleColor(DBGrid1, QString());
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
}

void TfPRODCDIS::CrearTablaTemporal()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    fGENEINIC->CreacionTablaOK(Temporal, ScriptTemporal(), -1);
    // Floating-point columns show grouped thousands and at most two decimals. Only the display
    // changes; the stored values keep their precision for the calculation and the purchase order.
    for (TField *f : Temporal->Fields())
        if (auto *n = dynamic_cast<TNumericField *>(f); n && f->DataType() == TFieldType::ftFloat)
            n->SetDisplayFormat(QStringLiteral("#,###.##"));
}

void TfPRODCDIS::pbSalirClick(QObject *)
{
    Close();
}

bool TfPRODCDIS::ValidacionDatosOK(QObject *Control)
{
    // Moving to the exit button skips the edit's check, so a user with an invalid article can
    // still close the form. A full check, with a null Control, is never skipped.
    if (focusWidget() == pbSalir && Control != nullptr) return true;
    const QString articulo = EditCodigoArticulo->text();
    if (Control == EditCodigoArticulo) {
        // Existence is judged by the code and not by the description, so an article with an empty
        // description is still accepted. The "x" is just a marker for found.
        const QString descripcion =
            almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Codigo = ") + almacen::Literal(articulo)).isEmpty()
            ? QString()
            : QStringLiteral("x");
        if (descripcion.isEmpty()) {
            EditDescripcionArticulo->clear();
            MensajeSegunSilencio(QStringLiteral("¡El Artículo no existe!"));
            return false;
        }
        // Routes belong to an article, so the old choice is dropped before the new list is loaded.
        EditCodigoRuta->clear();
        EditCodigoRuta->SetText(QString());
        EditDescripcionArticulo->setText(
            almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + almacen::Literal(articulo)));
        EditCodigoRuta->SetItems(almacen::Lineas(almacen::Ejecutar(QStringLiteral("SELECT CodigoRuta FROM RUTA WHERE CodigoArticulo = ")
                                                                       + almacen::Literal(articulo) + QStringLiteral(" ORDER BY CodigoRuta"),
                                                                   QStringLiteral("Silenciosa"))
                                                     .texto));
        // Filling a combo can select its first item; clearing the text again leaves the route for
        // the user to choose.
        EditCodigoRuta->SetText(QString());
        return true;
    }
    // The route is looked up together with the article, so the full check also rejects an unknown
    // article, which has no route. An empty route is valid only if the article has a route row
    // whose code is empty or NULL. The quantity edit reaches neither branch and passes.
    if (Control == EditCodigoRuta || Control == nullptr) {
        const QString ruta = EditCodigoRuta->Text();
        const QString condicion = ruta.isEmpty() ? QStringLiteral("(CodigoRuta = '' OR CodigoRuta IS NULL)")
                                                 : QStringLiteral("CodigoRuta = ") + almacen::Literal(ruta);
        if (almacen::PrimerValor(QStringLiteral("SELECT CodigoArticulo FROM RUTA WHERE CodigoArticulo = ") + almacen::Literal(articulo)
                                 + QStringLiteral(" AND ") + condicion)
                .isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡La Ruta no existe!"));
            return false;
        }
    }
    return true;
}

void TfPRODCDIS::ValidacionWinControl(QObject *Sender)
{
    if (!ValidacionDatosOK(Sender))
        if (auto *w = qobject_cast<QWidget *>(Sender)) w->setFocus();
}

void TfPRODCDIS::pbAplicarClick(QObject *)
{
    // The null control asks for the full check, so nothing is calculated for an article and route
    // pair that does not exist.
    if (ValidacionDatosOK(nullptr)) CalcularDisponibilidad();
}

void TfPRODCDIS::BuscarDatosDBEdit(QObject *Sender)
{
    if (Sender == EditCodigoArticulo) {
        const Variant r = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
        if (r.isNullOrEmpty()) return;
        // A search may answer with an array of key values or a single value; the first one is the
        // article code. Writing it does not check it here: the description and routes follow when
        // the edit is left.
        EditCodigoArticulo->setText(r.isArray() ? r[0].toString() : r.toString());
    } else if (Sender == EditCodigoRuta) {
        const Variant r = BuscarRegistro(QStringLiteral("RUTA"), 0, QString());
        // A route is identified by article and route code, so an answer with fewer than two values
        // is treated as no choice.
        if (!r.isArray() || r.count() < 2) return;
        EditCodigoArticulo->setText(r[0].toString());
        EditCodigoRuta->SetText(r[1].toString());
    }
}

void TfPRODCDIS::pbGenerar2_PedidoDeComprasAProveedorClick(QObject *)
{
    if (!Temporal->Active() || Temporal->IsEmpty()) return;
    const double necesidad = produccion::NumeroDe(Temporal->FieldByName(QStringLiteral("CantidadNecesaria"))->Value());
    // Only a shortage can be bought. With 100 needed and nothing missing the command ends
    // silently, before asking anything.
    if (necesidad <= 0) return;
    if (!ConfirmadoSegunSilencio(QStringLiteral("¿Está seguro de generar un Pedido de Compras de la línea indicada?"))) return;
    if (!GeneradorPedidoCompras()) throw ENoDisponible(QStringLiteral("TMDCompras.GeneraPedidoCompras"));
    // The request is one name=value pair per line, for instance "CodigoArticulo=A1" and
    // "Cantidad=12", each ended by CR LF. The quantity is what the current row lacks, not the
    // whole quantity the structure calls for.
    const int pedido = GeneradorPedidoCompras()(QStringLiteral("CodigoArticulo=")
                                                + Temporal->FieldByName(QStringLiteral("CodigoArticulo"))->AsString() + kCRLF
                                                + QStringLiteral("Cantidad=") + FloatToStr(necesidad) + kCRLF);
    if (pedido == 0) return;
    // The purchase order already exists at this point. Answering no, or lacking the printing
    // service, affects only its document.
    if (!ConfirmadoSegunSilencio(QStringLiteral("¿Desea imprimir ahora el documento de pedido correspondiente?"))) return;
    if (!ImpresorPedidoCompras()) throw ENoDisponible(QStringLiteral("TfCCOMLDOC"));
    ImpresorPedidoCompras()(pedido);
}

void TfPRODCDIS::pbImprimirClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ListadoProgramableDataSet"));
    // Hands over the whole result table, not just the current row.
    ModuloDatos->ListadoProgramableDataSet(Temporal, QStringLiteral("C.Disponibilidad"), QString());
}
