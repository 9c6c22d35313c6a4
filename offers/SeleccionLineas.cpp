// TfSeleccionLineas: the two grids, the work table of candidate lines, their loading, marking,
// editing and the end of the run.
#include "offers/SeleccionLineas.h"

#include "offers/MarcadoLineas.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "offers/ReglasLineas.h"
#include "offers/TablaTemporal.h"

#include "ui_SeleccionLineas.h"

#include <QPainter>
#include <QPushButton>

namespace {

// Runs a modal picker over two linked grids: documents above, a temporary copy of their open lines
// below. Inicializar must come before Ejecutar, because it makes the data sets, wires the events
// and creates the work table. The search edits lead to CargarLineas, which refills the work table;
// double clicks then go through MarcarLinea, which writes mark and state together. m_cargando lets
// rows be inserted only during a load, and m_cancelando quiets the exit checks while the dialog is
// being given up. At the end Ejecutar filters the work table down to the marked rows, or empties
// it.
void CancelarSinError(TDataSet *d)
{
    try {
        d->Cancel();
    } catch (const std::exception &) {
    }
}

} // namespace

// Only places the controls; the data sets stay null until Inicializar runs. Definicion has been
// moved into m_def by the time the body starts, so the caption must be read from m_def.
TfSeleccionLineas::TfSeleccionLineas(QObject *Owner, TDefinicionSeleccion Definicion)
    : TForm(Owner, TFormStyle::fsNormal), m_def(std::move(Definicion)), ui(new Ui::TfSeleccionLineas)
{
    ui->setupUi(this);
    setWindowTitle(m_def.TituloVentana);
    EditCodigoProveedor = ui->EditCodigoProveedor;
    EditNombreProveedor = ui->EditNombreProveedor;
    EditNuestraReferencia = ui->EditNuestraReferencia;
    EditDescripcionNuestraReferencia = ui->EditDescripcionNuestraReferencia;
    DBGrid1 = ui->DBGrid1;
    DBGrid2 = ui->DBGrid2;
    pbConforme = ui->pbConforme;
    pbCancelar = ui->pbCancelar;
    StatusBar1 = ui->StatusBar1;
}

TfSeleccionLineas::~TfSeleccionLineas()
{
    EliminarTablaTemporal(LTemporal);
    // Each table is closed in its own try, since nothing may escape a destructor and one failure
    // must not keep the others open. The null test covers an object whose Inicializar never ran.
    for (TKRMTable *t : {Cabecera, Lineas, Proveedor}) {
        try {
            if (t) t->Close();
        } catch (const std::exception &) {
        }
    }
    delete ui;
}

// The order matters: the tables come before the sources that point at them, the sources before
// CrearColumnas, which binds the lower grid, and the work table last, when its events are in
// place. The two parameters are object names only; the database tables come from m_def.
void TfSeleccionLineas::Inicializar(const QString &NombreCabecera, const QString &NombreLineas)
{
    const auto tabla = [this](const QString &nombre, const QString &tablaBD) {
        auto *t = new TKRMTable(this);
        t->setObjectName(nombre);
        if (!tablaBD.isEmpty()) t->SetTableName(tablaBD);
        t->Loaded();
        return t;
    };
    const auto fuente = [this](const char *nombre, TKRMTable *t) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(t);
        f->Loaded();
        return f;
    };
    Cabecera = tabla(NombreCabecera, m_def.TablaCabecera);
    Lineas = tabla(NombreLineas, m_def.TablaLineas);
    Proveedor = tabla(QStringLiteral("Proveedor"), QStringLiteral("PROVEEDR"));
    LTemporal = tabla(QStringLiteral("LTemporal"), QString());
    DataSourceCabecera = fuente("DataSourceCabecera", Cabecera);
    DataSourceTemporal = fuente("DataSourceTemporal", LTemporal);
    // Only the loading adds candidate lines.
    LTemporal->BeforeInsert = [this](TDataSet *) {
        // Abort throws, so an insert started from the grid ends before a row appears. CargarLineas
        // raises m_cargando around its own Append calls.
        if (!m_cargando) Abort();
    };
    // Sets only the text of the filter; CargarLineas switches it on for each document's range, so
    // lines in another state are not copied.
    Lineas->SetFiltroUsuario(QStringLiteral("(Estado = ") + Entrecomillar(m_def.EstadoAbierto) + u')');

    CrearColumnas();
    EditCodigoProveedor->OnExit = [this](QObject *s) { EditCodigoProveedorExit(s); };
    EditCodigoProveedor->OnDblClick = [this](QObject *s) { EditCodigoProveedorDblClick(s); };
    // No load starts when the focus is on pbCancelar, so giving up does not first read all the
    // documents. Leaving the supplier edit loads nothing by itself; only its double click does.
    EditNuestraReferencia->OnExit = [this](QObject *) {
        if (!m_cancelando && !pbCancelar->hasFocus()) CargarLineas();
    };
    EditNuestraReferencia->OnDblClick = [this](QObject *s) { EditNuestraReferenciaDblClick(s); };
    EditDescripcionNuestraReferencia->OnExit = [this](QObject *) {
        if (!m_cancelando && !pbCancelar->hasFocus()) CargarLineas();
    };
    EditDescripcionNuestraReferencia->OnDblClick = [this](QObject *) { CargarLineas(); };
    QObject::connect(pbConforme, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrOk); });
    QObject::connect(pbCancelar, &QPushButton::clicked, this, [this] {
        // True just while SetModalResult runs, so that a close query raised within that call drops
        // the line in edit instead of refusing to close.
        m_cancelando = true;
        SetModalResult(TModalResult::mrCancel);
        m_cancelando = false;
    });

    SetKeyPreview(true);
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    OnCloseQuery = [this](QObject *, bool &puede) { FormCloseQuery(puede); };
    OnShow = [this](QObject *) { EsPrimeraVez = true; };
    OnActivate = [this](QObject *) { update(); };
    SetPosition(TPosition::poMainFormCenter);
    resize(width(), 385);

    // Without the kernel object the form is built but LTemporal is not opened here, and Ejecutar
    // answers that with ENoDisponible.
    if (!fGENEINIC) return;
    fGENEINIC->AbrirTablasForm(this);
    // CampoNumero has to be one of the two names tested here: the loading looks up the work
    // table's number field by m_def.CampoNumero, and any name other than "NumeroOferta" creates
    // "NumeroSolicitud".
    fGENEINIC->CreacionTablaOK(
        LTemporal,
        ScriptTablaTemporal({{m_def.CampoNumero == QLatin1String("NumeroOferta") ? "NumeroOferta" : "NumeroSolicitud",
                              "ftInteger", 0, true},
                             {"Linea", "ftSmallint", 0, true},
                             {"VSeleccionado", "ftString", 2, false},
                             {"CodigoArticulo", "ftString", 30, false},
                             {"Descripcion", "ftString", 40, false},
                             {"Cantidad", "ftFloat", 0, false},
                             {"FechaEntrega", "ftDateTime", 0, false},
                             {"Estado", "ftString", 10, false},
                             {"CantidadRecibida", "ftFloat", 0, false}}));
}

void TfSeleccionLineas::CrearColumnas()
{
    struct Columna
    {
        // Null for a column bound to no field, whose content comes from the draw handler alone.
        const char *campo;
        QString titulo;
        int ancho;
        bool soloLectura;
    };
    const auto crear = [](TKRMDBGrid *grid, const QList<Columna> &columnas) {
        for (const Columna &c : columnas) {
            TColumn *col = grid->Columns().Add();
            if (c.campo) col->SetFieldName(QString::fromLatin1(c.campo));
            col->Title().SetCaption(c.titulo);
            col->SetWidth(c.ancho);
            col->SetReadOnly(c.soloLectura);
        }
    };
    // The mark of a whole document is drawn from ListaSeleccionada, not from a field.
    crear(DBGrid1, {{nullptr, QStringLiteral("VS"), 16, true},
                    {m_def.CampoNumero == QLatin1String("NumeroOferta") ? "NumeroOferta" : "NumeroSolicitud",
                     m_def.TituloNumero, 90, true},
                    {"Fecha", QStringLiteral("Fecha"), 80, true},
                    {"NuestraReferencia", QStringLiteral("Nuestra Referencia"), 200, true},
                    {"EstadoGlobal", QStringLiteral("Estado"), 80, true}});
    DBGrid1->SetOptions(DBGrid1->Options() | TDBGridOption::dgRowSelect);
    // Cabecera is one of the company's own tables, so the grid over it must not start an edit.
    DBGrid1->SetReadOnly(true);
    // Only Cantidad and Estado can be typed into; the mark changes through double clicks, which
    // also set the state.
    crear(DBGrid2, {{"VSeleccionado", QStringLiteral("VS"), 16, true},
                    {"CodigoArticulo", QStringLiteral("Artículo"), 110, true},
                    {"Descripcion", QStringLiteral("Descripción"), 200, true},
                    {"Cantidad", QStringLiteral("Cantidad"), 80, false},
                    {"Estado", QStringLiteral("Estado"), 80, false},
                    {"FechaEntrega", QStringLiteral("F.Entrega"), 80, true}});
    // Index 4 counts from zero over the columns just made: VS 0, CodigoArticulo 1, Descripcion 2,
    // Cantidad 3, Estado 4. A column added before Estado must move this index too, or the list
    // goes to the wrong column.
    DBGrid2->Columns()[4]->SetPickList({m_def.EstadoAbierto, m_def.EstadoCubierto});
    // Only the lower grid is bound here. The upper one gets its source at the end of each
    // CargarLineas, so it stays blank until something has been searched.
    DBGrid2->SetDataSource(DataSourceTemporal);
    for (TKRMDBGrid *g : {DBGrid1, DBGrid2}) g->SetDefaultDrawing(true);
    // Runs for every painted cell, also while there is no data, hence the Active and IsEmpty tests
    // before the field is read. It relies on the grid presenting the values of the row being
    // painted, and compares the number in the same text form that DBGrid1DblClick stores.
    DBGrid1->OnDrawColumnCell = [this](QObject *, const QRect &r, int, TColumn *col, TGridDrawState st) {
        const bool marcada = Cabecera->Active() && !Cabecera->IsEmpty()
            && ListaSeleccionada.contains(Cabecera->FieldByName(m_def.CampoNumero)->AsString());
        DibujarMarca(DBGrid1, r, col, marcada, int(st));
    };
    DBGrid2->OnDrawColumnCell = [this](QObject *, const QRect &r, int, TColumn *col, TGridDrawState st) {
        const bool marcada = LTemporal->Active() && !LTemporal->IsEmpty()
            && LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->AsString() == QLatin1String("SI");
        DibujarMarca(DBGrid2, r, col, marcada, int(st));
    };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid2->OnDblClick = [this](QObject *s) { DBGrid2DblClick(s); };
    DBGrid2->OnColExit = [this](QObject *s) { DBGrid2ColExit(s); };
}

void TfSeleccionLineas::DibujarMarca(TKRMDBGrid *Grid, const QRect &Rect, TColumn *Column, bool Marcada, int)
{
    DibujarMarcaSeleccion(Grid, Rect, Column, Marcada);
}

// A ProveedorInicial of 0 means no preset. A preset only fills the supplier edits; the lines still
// wait for a search.
bool TfSeleccionLineas::Ejecutar(int ProveedorInicial)
{
    if (!LTemporal->Active()) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    LTemporal->EmptyTable();
    DBGrid1->SetDataSource(nullptr);
    if (ProveedorInicial != 0) {
        EditCodigoProveedor->setText(QString::number(ProveedorInicial));
        if (Proveedor->Active() && Proveedor->FindKey({Variant(ProveedorInicial)}))
            EditNombreProveedor->setText(Proveedor->FieldByName(QStringLiteral("Nombre"))->AsString());
    }
    EditCodigoProveedor->setFocus();
    const bool aceptado = ShowModal() == TModalResult::mrOk;
    if (aceptado) {
        // Unmarked rows are hidden, not deleted: with three lines marked SI, NO, SI the caller
        // meets two.
        LTemporal->SetFiltroUsuario(QStringLiteral("(VSeleccionado = 'SI')"));
        LTemporal->SetFiltered(true);
    } else {
        // An edit left open is dropped before the table is emptied, and the master link is cut so
        // that the table is no longer narrowed to one document.
        if (EnEdicion(LTemporal)) CancelarSinError(LTemporal);
        LTemporal->SetMasterSource(nullptr);
        LTemporal->EmptyTable();
    }
    ListaSeleccionada.clear();
    // The caller reads every chosen line of every document in key order.
    ReabrirEnOrdenDeClave(LTemporal);
    return aceptado;
}

// Every call with true needs one with false. CargarLineas therefore closes the progress on its
// normal end and in its catch-all handler.
void TfSeleccionLineas::ProgresoLectura(bool Abrir)
{
    TModuloDatos::MensajeProgreso(Abrir ? QStringLiteral("ON") : QStringLiteral("OFF"),
                                  Abrir ? m_def.TituloProgreso : QString(),
                                  Abrir ? QStringLiteral("Leyendo...") : QString(), QString());
}

// Narrows Cabecera by range and filter, copies the lines of its open documents into the unlinked
// work table, then links the grids again. Each call starts from an empty table, so marks and
// edited quantities from an earlier load are lost.
void TfSeleccionLineas::CargarLineas()
{
    if (LTemporal->TableName().isEmpty() || !LTemporal->Active()) return;
    ProgresoLectura(true);
    // Keeps the grids from following every row of the walk. Disabling is counted, so each way out
    // must enable both data sets again.
    Cabecera->DisableControls();
    LTemporal->DisableControls();
    const QString proveedor = EditCodigoProveedor->text().trimmed();
    const QString referencia = EditNuestraReferencia->text().trimmed();
    bool esNumero = false;
    const int codigoProveedor = proveedor.toInt(&esNumero);
    try {
        Cabecera->SetFiltered(false);
        // The reference takes precedence because only one index can be active. With supplier 45
        // alone the range is (EstadoAbierto, 45); with a reference as well, the range covers the
        // reference and the filter below narrows it to the supplier. The range only cuts down the
        // rows read, so the typed conditions still hold if it cannot be set.
        if (!referencia.isEmpty()) {
            Cabecera->SetIndexName(TModuloDatos::IndexNameReal(Cabecera, QStringLiteral("Clave3")));
            Cabecera->SetRange({TVarRec(referencia)}, {TVarRec(referencia)});
        } else if (!proveedor.isEmpty() && esNumero) {
            Cabecera->SetIndexName(TModuloDatos::IndexNameReal(Cabecera, QStringLiteral("Clave2")));
            Cabecera->SetRange({TVarRec(m_def.EstadoAbierto), TVarRec(codigoProveedor)},
                               {TVarRec(m_def.EstadoAbierto), TVarRec(codigoProveedor)});
        } else {
            Cabecera->CancelRange();
        }
    } catch (const std::exception &) {
        // the documents keep the range they had
    }
    // The typed values reach the filter only as a number and a quoted text.
    QStringList condiciones;
    // A supplier that is not a whole number yields a condition that is never true, so nothing is
    // listed instead of everything. Supplier 45 with reference AB gives (CodigoProveedor = 45) AND
    // (NuestraReferencia = 'AB').
    if (!proveedor.isEmpty())
        condiciones << (esNumero ? QStringLiteral("(CodigoProveedor = ") + QString::number(codigoProveedor) + u')'
                                 : QStringLiteral("(1 = 0)"));
    if (!referencia.isEmpty()) condiciones << QStringLiteral("(NuestraReferencia = ") + Entrecomillar(referencia) + u')';
    Cabecera->SetFiltroUsuario(condiciones.join(QStringLiteral(" AND ")));
    Cabecera->SetFiltered(!condiciones.isEmpty());

    DBGrid1->SetDataSource(nullptr);
    // Link, index and filter are removed before emptying and filling. With the link in place, each
    // step through Cabecera would narrow the work table again in the middle of the load.
    LTemporal->SetMasterSource(nullptr);
    LTemporal->SetMasterFields(QString());
    LTemporal->SetIndexFieldNames(QString());
    LTemporal->SetFiltered(false);
    LTemporal->EmptyTable();
    m_cargando = true;
    try {
        for (Cabecera->First(); !Cabecera->Eof(); Cabecera->Next()) {
            // The reference range and the filter do not test the state, so documents in another
            // state are passed over here.
            if (Cabecera->FieldByName(QStringLiteral("EstadoGlobal"))->AsString() != m_def.EstadoAbierto) continue;
            const int numero = Cabecera->FieldByName(m_def.CampoNumero)->AsInteger();
            try {
                // Selects the lines of one document by the leading key field. If the range cannot
                // be set the walk ends, and the lines copied so far stay.
                Lineas->SetRange({TVarRec(numero)}, {TVarRec(numero)});
                Lineas->SetFiltered(true);
            } catch (const std::exception &) {
                break;
            }
            for (Lineas->First(); !Lineas->Eof(); Lineas->Next()) {
                const int linea = Lineas->FieldByName(QStringLiteral("Linea"))->AsInteger();
                TModuloDatos::MensajeProgreso(QString(), QString(),
                                              m_def.TextoLectura + QString::number(numero) + QStringLiteral(" Linea ")
                                                  + QString::number(linea),
                                              QString());
                // A line that cannot be copied, or whose quantities cannot be worked out, is
                // cancelled and left out; the next one goes on normally.
                try {
                    LTemporal->Append();
                    const auto campo = [this](const QString &nombre) { return LTemporal->FieldByName(nombre); };
                    campo(m_def.CampoNumero)->SetAsInteger(numero);
                    campo(QStringLiteral("Linea"))->SetAsInteger(linea);
                    campo(QStringLiteral("VSeleccionado"))->SetAsString(QStringLiteral("NO"));
                    for (const char *c : {"CodigoArticulo", "Descripcion", "FechaEntrega", "Estado"})
                        campo(QString::fromLatin1(c))->SetValue(Lineas->FieldByName(QString::fromLatin1(c))->Value());
                    // The row starts with what is still pending, not with the line's own quantity:
                    // if Pendiente gives 6 and Servida gives 4, Cantidad is 6 and CantidadRecibida
                    // 4.
                    campo(QStringLiteral("Cantidad"))->SetAsFloat(m_def.Pendiente(numero, linea));
                    campo(QStringLiteral("CantidadRecibida"))->SetAsFloat(m_def.Servida(numero, linea));
                    LTemporal->Post();
                } catch (const std::exception &) {
                    CancelarSinError(LTemporal);
                }
            }
        }
    } catch (...) {
        // Puts back the insert lock, the progress and the controls before the exception goes on;
        // otherwise the grids would stay frozen.
        m_cargando = false;
        ProgresoLectura(false);
        Cabecera->EnableControls();
        LTemporal->EnableControls();
        throw;
    }
    m_cargando = false;
    DBGrid1->SetDataSource(DataSourceCabecera);
    // The index comes before the link, because a master link needs an index that begins with the
    // linked field. From here on the lower grid shows only the lines of the current document.
    LTemporal->SetIndexFieldNames(m_def.CampoNumero + QStringLiteral(";Linea"));
    LTemporal->SetMasterFields(m_def.CampoNumero);
    LTemporal->SetMasterSource(DataSourceCabecera);
    ProgresoLectura(false);
    Cabecera->First();
    Cabecera->EnableControls();
    LTemporal->EnableControls();
    // The rows just loaded are all "NO", so marks kept from the previous list would be painted
    // wrongly.
    ListaSeleccionada.clear();
    DBGrid1->viewport()->update();
    DBGrid2->viewport()->update();
}

QString TfSeleccionLineas::EstadoSegunCantidad()
{
    const int numero = LTemporal->FieldByName(m_def.CampoNumero)->AsInteger();
    const int linea = LTemporal->FieldByName(QStringLiteral("Linea"))->AsInteger();
    const double cantidad = LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    // Asks for the pending quantity afresh and compares it with the current row, unposted edits
    // included. With 10 pending and a tolerance of 0.01, a quantity of 9.995 counts as covered and
    // 9.98 does not.
    return cantidad + m_def.Tolerancia >= m_def.Pendiente(numero, linea) ? m_def.EstadoCubierto : m_def.EstadoAbierto;
}

// Mark and state go into one Edit and Post, so a failure cancels both and the row never holds one
// without the other. Unmarking returns the state to open, even one the buyer chose, and keeps the
// quantity. There must be a current row.
void TfSeleccionLineas::MarcarLinea(bool Marcar)
{
    try {
        LTemporal->Edit();
        LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->SetAsString(Marcar ? QStringLiteral("SI") : QStringLiteral("NO"));
        LTemporal->FieldByName(QStringLiteral("Estado"))->SetAsString(Marcar ? EstadoSegunCantidad() : m_def.EstadoAbierto);
        LTemporal->Post();
    } catch (const std::exception &) {
        CancelarSinError(LTemporal);
    }
}

void TfSeleccionLineas::DBGrid1DblClick(QObject *)
{
    if (!Cabecera->Active() || Cabecera->IsEmpty() || !LTemporal->Active()) return;
    const QString numero = Cabecera->FieldByName(m_def.CampoNumero)->AsString();
    // The master link already limits LTemporal to this document's lines. The callback does the
    // writing for each line, and the shared list is what the upper grid's painter reads, so both
    // grids are repainted.
    MarcarLineasDeCabecera(ListaSeleccionada, numero, LTemporal, [this](bool Marcar) { MarcarLinea(Marcar); });
    DBGrid1->viewport()->update();
    DBGrid2->viewport()->update();
}

void TfSeleccionLineas::DBGrid2DblClick(QObject *)
{
    if (!LTemporal->Active() || LTemporal->IsEmpty()) return;
    // Anything other than "SI", an empty value included, counts as unmarked and becomes marked.
    MarcarLinea(LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->AsString() != QLatin1String("SI"));
    DBGrid2->viewport()->update();
}

void TfSeleccionLineas::DBGrid2ColExit(QObject *)
{
    // Nothing is checked while cancelling, since a warning would hold the user in the column.
    if (!EnEdicion(LTemporal) || m_cancelando || pbCancelar->hasFocus()) return;
    const TField *campo = DBGrid2->SelectedField();
    const QString nombre = campo ? campo->FieldName() : QString();
    // Without a selected field the name is empty and the state is still recalculated. Leaving
    // Estado itself skips this, or the buyer's own choice would be overwritten at once.
    if (nombre != QLatin1String("Estado")) LTemporal->FieldByName(QStringLiteral("Estado"))->SetAsString(EstadoSegunCantidad());
    if (!ValidacionColumnaPickList(DBGrid2, nombre)) Abort();
}

// CanClose is left as it came unless a line is in edit: accepting with unposted values would lose
// them, so the dialog stays open.
void TfSeleccionLineas::FormCloseQuery(bool &CanClose)
{
    if (!EnEdicion(LTemporal)) return;
    // Cancelling gives up the line being edited with everything else.
    if (m_cancelando) {
        CancelarSinError(LTemporal);
        return;
    }
    MensajeSegunSilencio(QStringLiteral("¡Debe finalizar la edición de la linea!"));
    DBGrid2->setFocus();
    CanClose = false;
}

void TfSeleccionLineas::EditCodigoProveedorExit(QObject *)
{
    if (m_cancelando || pbCancelar->hasFocus()) return;
    const QString texto = EditCodigoProveedor->text().trimmed();
    if (texto.isEmpty()) {
        EditNombreProveedor->clear();
        return;
    }
    bool esNumero = false;
    const int codigo = texto.toInt(&esNumero);
    // Text that is not a number, such as "4A", gets the same message as an unknown code. An empty
    // edit was accepted earlier, as a search without a supplier.
    if (esNumero && Proveedor->Active() && Proveedor->FindKey({Variant(codigo)})) {
        EditNombreProveedor->setText(Proveedor->FieldByName(QStringLiteral("Nombre"))->AsString());
        return;
    }
    EditNombreProveedor->clear();
    MensajeSegunSilencio(QStringLiteral("¡No existe el proveedor!"));
    EditCodigoProveedor->setFocus();
}

void TfSeleccionLineas::EditCodigoProveedorDblClick(QObject *Sender)
{
    const Variant elegido = BuscarRegistro(QStringLiteral("PROVEEDR"), 0, QString());
    if (elegido.isArray() && elegido.count() > 0) {
        EditCodigoProveedor->setText(elegido[0].toString());
        // Setting the text raises no exit event, so the name lookup is called directly.
        EditCodigoProveedorExit(Sender);
    }
    CargarLineas();
}

void TfSeleccionLineas::EditNuestraReferenciaDblClick(QObject *)
{
    const QString proveedor = EditCodigoProveedor->text().trimmed();
    // A typed supplier limits the search to its documents; its text is quoted because it has not
    // been checked as a number here. The lines are loaded again afterwards even when nothing was
    // chosen.
    const Variant elegido = proveedor.isEmpty()
        ? BuscarRegistro(m_def.TablaCabecera, 2, QString())
        : BuscarRegistroConFiltro(m_def.TablaCabecera, 2, QStringLiteral("CodigoProveedor=") + Entrecomillar(proveedor),
                                  QString());
    if (elegido.isArray() && elegido.count() > 0) ReferenciaElegida(elegido);
    CargarLineas();
}
