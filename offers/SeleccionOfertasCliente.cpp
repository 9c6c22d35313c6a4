// TSeleccionOfertasCliente: the customer, the loading of its open offers and their candidate
// lines, the marking of offers and lines, and the hand-over of LTemporal.
#include "offers/SeleccionOfertasCliente.h"

#include "offers/MarcadoLineas.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "offers/ReglasLineas.h"
#include "offers/TablaTemporal.h"
#include "warehouse/Almamodu.h"

#include "ui_SeleccionOfertasCliente.h"

#include <QPainter>
#include <QPushButton>
#include <QSplitter>

#include <algorithm>

namespace {

// Lets the user choose lines from a customer's open offers and leaves the choice in LTemporal for
// the caller. The constructor prepares everything, work table included, so ImportacionOfertas can
// run at once and more than once. Confirming a different customer starts CargarOfertas, which
// queries the offers and has AnadirLineas copy the lines of each; double clicks then mark them
// through MarcarLinea. m_enCarga spans the whole load and stops it from starting again, while
// m_cargando only opens the table for inserts. ENoDisponible passes through the loading and
// marking, where other errors cost just the line concerned.
const QString kSi = QStringLiteral("SI");
const QString kNo = QStringLiteral("NO");
const QString kOfertadaImportacion = QStringLiteral("Ofertada");
const QString kAceptadaImportacion = QStringLiteral("Aceptada");
const QString kTituloImportacion = QStringLiteral("Selección de Ofertas");
// Must begin with NumeroOferta, the field that links the lines to the current offer.
const QString kIndice = QStringLiteral("NumeroOferta;Linea");
const QString kFormatoCantidadImportacion = QStringLiteral("#.###,##");

// The customer shown when the dialog opens: the first customer the first time, then kept for
// the rest of the run.
QString &ClientePorDefecto()
{
    static QString codigo;
    // Becomes true only once a code was found, so a failed read or an empty customer table is
    // tried again at the next call. The function returns a reference to the static text, so
    // writing through it would change what later dialogs show.
    static bool leido = false;
    if (!leido) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT TOP 1 Codigo FROM CLIENTE ORDER BY Codigo"),
                                                             QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        // A failure is recognised here by a result that begins with "Error". Otherwise the code is
        // the text before the first line break: "17\r\n" gives "17".
        if (!r.startsWith(QLatin1String("Error"))) {
            codigo = r.section(QStringLiteral("\r\n"), 0, 0).trimmed();
            leido = !codigo.isEmpty();
        }
    }
    return codigo;
}

// Used mostly inside exception handlers, where an error from Cancel itself would replace the one
// being dealt with.
void CancelarSinErrorImportacion(TDataSet *d)
{
    try {
        d->Cancel();
    } catch (const std::exception &) {
    }
}

// The formats belong to the field objects, which are made anew at each opening, so this hangs on
// AfterOpen. A field that is absent or not numeric makes the cast null and is passed over.
void FormatoCantidades(TDataSet *d)
{
    for (const char *c : {"Cantidad", "CantidadAceptada"})
        if (auto *f = dynamic_cast<TNumericField *>(d->FindField(QString::fromLatin1(c)))) f->SetDisplayFormat(kFormatoCantidadImportacion);
}

} // namespace

// Makes the data sets first, then the columns bound to them, then the events, and only then opens
// tables and creates the work table, so that those openings already find their handlers.
TSeleccionOfertasCliente::TSeleccionOfertasCliente(QObject *Owner, const QString &Nombre,
                                                   std::initializer_list<TColumnaSeleccionOfertas> ColumnasOfertas,
                                                   std::initializer_list<TColumnaSeleccionOfertas> ColumnasLineas)
    : TForm(Owner, TFormStyle::fsNormal), ui(new Ui::TSeleccionOfertasCliente)
{
    ui->setupUi(this);
    setObjectName(Nombre);
    PanelCliente = ui->PanelCliente;
    EditCodigoCliente = ui->EditCodigoCliente;
    EditNombreCliente = ui->EditNombreCliente;
    pbConforme = ui->pbConforme;
    pbCancelar = ui->pbCancelar;
    Splitter1 = ui->Splitter1;
    DBGrid1 = ui->DBGrid1;
    DBGrid2 = ui->DBGrid2;
    StatusBar1 = ui->StatusBar1;

    const auto fuente = [this](const char *nombre, TDataSet *d) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(d);
        f->Loaded();
        return f;
    };
    const auto tabla = [this](const char *nombre, const QString &tablaBD) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        if (!tablaBD.isEmpty()) t->SetTableName(tablaBD);
        t->Loaded();
        return t;
    };
    const auto consulta = [this](const char *nombre) {
        auto *q = new TKRMQuery(this);
        q->setObjectName(QString::fromLatin1(nombre));
        return q;
    };
    Cliente = tabla("Cliente", QStringLiteral("CLIENTE"));
    DSCliente = fuente("DSCliente", Cliente);
    Oferta = consulta("Oferta");
    DSOferta = fuente("DSOferta", Oferta);
    LOferta = consulta("LOferta");
    LTemporal = tabla("LTemporal", QString());
    DSLTemporal = fuente("DSLTemporal", LTemporal);
    // Only the loading adds candidate lines.
    LTemporal->BeforeInsert = [this](TDataSet *) {
        // Abort throws, which ends an insert begun from the grid before it leaves an empty row.
        // CargarOfertas lifts the lock while it appends.
        if (!m_cargando) Abort();
    };
    // Has to be set before CrearTemporal, which may open the table at once.
    LTemporal->AfterOpen = [](TDataSet *d) { FormatoCantidades(d); };

    // The name is bound to the current row of Cliente, so it follows every successful Locate
    // without further code.
    EditNombreCliente->SetDataSource(DSCliente);
    EditNombreCliente->SetDataField(QStringLiteral("Nombre"));
    CrearColumnas(ColumnasOfertas, ColumnasLineas);

    EditCodigoCliente->OnExit = [this](QObject *s) { EditCodigoClienteExit(s); };
    EditCodigoCliente->OnDblClick = [this](QObject *s) { EditCodigoClienteDblClick(s); };
    QObject::connect(pbConforme, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrOk); });
    QObject::connect(pbCancelar, &QPushButton::clicked, this, [this] { SetModalResult(TModalResult::mrCancel); });

    SetKeyPreview(true);
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    OnShow = [this](QObject *) { FormShow(); };
    OnCloseQuery = [this](QObject *, bool &puede) { FormCloseQuery(puede); };
    // The form is hidden rather than destroyed, because the caller reads LTemporal after the
    // dialog has closed.
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caHide; };
    OnActivate = [this](QObject *) { update(); };
    SetPosition(TPosition::poMainFormCenter);
    Create();

    // The offers and their lines are read through statements only: on a new company they are
    // made (empty) first.
    CrearTablasQueFaltan({"OFERTA", "LOFERTA", "LPEDIDO"});
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    resize(width(), fGENEINIC ? fGENEINIC->ScaleValue(351, QString()) : 351);
    CrearTemporal();
}

TSeleccionOfertasCliente::~TSeleccionOfertasCliente()
{
    // The handlers are removed first: closing the data sets and destroying the controls can still
    // raise events, which would then reach an object already being taken apart.
    OnShow = nullptr;
    OnCloseQuery = nullptr;
    DBGrid1->OnDrawColumnCell = nullptr;
    DBGrid2->OnDrawColumnCell = nullptr;
    DBGrid2->OnColExit = nullptr;
    try {
        // The link to Oferta is cut before the work table is removed and the query closed, so
        // neither acts on the other.
        LTemporal->SetMasterSource(nullptr);
    } catch (const std::exception &) {
    }
    // Only a table this dialog really created is removed.
    if (m_temporalCreada) EliminarTablaTemporal(LTemporal);
    for (TDataSet *d : std::initializer_list<TDataSet *>{Oferta, LOferta, Cliente}) {
        try {
            d->Close();
        } catch (const std::exception &) {
        }
    }
    delete ui;
}

void TSeleccionOfertasCliente::CrearTemporal()
{
    if (!fGENEINIC) return;
    // Each dialog its own instance, so that two open pickers never share a work table.
    static int ultimaInstancia = 0;
    // The counter is shared by all instances and never goes down: the first dialog gets 1, the
    // next 2, and the number of a closed one is not used again. When creation fails LTemporal
    // stays closed, and ImportacionOfertas then returns false.
    m_temporalCreada = fGENEINIC->CreacionTablaOK(LTemporal,
                                                  ScriptTablaTemporal({{"NumeroOferta", "ftInteger", 0, true},
                                                                       {"Linea", "ftSmallint", 0, true},
                                                                       {"VSeleccionado", "ftString", 2, false},
                                                                       {"CodigoArticulo", "ftString", 30, false},
                                                                       {"Version", "ftString", 30, false},
                                                                       {"Descripcion", "ftString", 40, false},
                                                                       {"DescripcionAmpliada", "ftMemo", 10, false},
                                                                       {"Cantidad", "ftFloat", 0, false},
                                                                       {"FechaEntrega", "ftDateTime", 0, false},
                                                                       {"Estado", "ftString", 10, false},
                                                                       {"CantidadAceptada", "ftFloat", 0, false}},
                                                                      ++ultimaInstancia));
    // Creation may leave the table closed, and the loading and marking do nothing on a closed
    // table.
    if (m_temporalCreada && !LTemporal->Active()) LTemporal->Open();
}

// Both column lists come from the derived dialog. Field names are read as Latin-1 and titles as
// UTF-8, so accents belong only in the titles; a null field name gives an unbound column.
void TSeleccionOfertasCliente::CrearColumnas(std::initializer_list<TColumnaSeleccionOfertas> ColumnasOfertas,
                                             std::initializer_list<TColumnaSeleccionOfertas> ColumnasLineas)
{
    const auto crear = [](TKRMDBGrid *grid, std::initializer_list<TColumnaSeleccionOfertas> columnas) {
        for (const TColumnaSeleccionOfertas &c : columnas) {
            TColumn *col = grid->Columns().Add();
            if (c.campo) col->SetFieldName(QString::fromLatin1(c.campo));
            col->Title().SetCaption(QString::fromUtf8(c.titulo));
            col->SetWidth(c.ancho);
            col->SetReadOnly(c.soloLectura);
        }
    };
    // The mark of a whole offer is drawn from ListaOfertaSeleccionada, not from a field.
    crear(DBGrid1, ColumnasOfertas);
    DBGrid1->SetOptions(DBGrid1->Options() | TDBGridOption::dgRowSelect);
    DBGrid1->SetReadOnly(true);
    crear(DBGrid2, ColumnasLineas);
    // The state column is found by its field name because its position depends on the list passed
    // in. A list without Estado simply gets no pick list.
    for (int i = 0; i < DBGrid2->Columns().Count(); ++i)
        if (DBGrid2->Columns()[i]->FieldName() == QLatin1String("Estado"))
            DBGrid2->Columns()[i]->SetPickList(
                {QStringLiteral("Solicitada"), kOfertadaImportacion, kAceptadaImportacion, QStringLiteral("Denegada")});
    DBGrid2->SetDataSource(DSLTemporal);
    for (TKRMDBGrid *g : {DBGrid1, DBGrid2}) g->SetDefaultDrawing(true);
    // The field is read only with data present, since the grid also paints when empty. The number
    // is compared as text, the form in which ListaOfertaSeleccionada holds it, and belongs to the
    // row the grid is painting.
    DBGrid1->OnDrawColumnCell = [this](QObject *, const QRect &r, int, TColumn *col, TGridDrawState) {
        const bool marcada = Oferta->Active() && !Oferta->IsEmpty()
            && ListaOfertaSeleccionada.contains(Oferta->FieldByName(QStringLiteral("NumeroOferta"))->AsString());
        DibujarMarca(DBGrid1, r, col, marcada);
    };
    DBGrid2->OnDrawColumnCell = [this](QObject *, const QRect &r, int, TColumn *col, TGridDrawState) {
        const bool marcada = LTemporal->Active() && !LTemporal->IsEmpty()
            && LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->AsString() == kSi;
        DibujarMarca(DBGrid2, r, col, marcada);
    };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid2->OnDblClick = [this](QObject *s) { DBGrid2DblClick(s); };
    DBGrid2->OnColExit = [this](QObject *s) { DBGrid2ColExit(s); };
}

void TSeleccionOfertasCliente::DibujarMarca(TKRMDBGrid *Grid, const QRect &Rect, TColumn *Column, bool Marcada)
{
    DibujarMarcaSeleccion(Grid, Rect, Column, Marcada);
}

// ---- The run, showing and closing ----------------------------------------------------------------

bool TSeleccionOfertasCliente::ImportacionOfertas()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    // The work table could not be made: the kernel has already said why, nothing is imported.
    if (!LTemporal->Active()) return false;
    // An accepted run leaves its filter on, so link and filter are removed before emptying; the
    // rows hidden last time must go too.
    LTemporal->SetMasterSource(nullptr);
    LTemporal->SetFiltered(false);
    LTemporal->EmptyTable();
    // The upper grid stays blank until CargarOfertas binds it again, so offers of an earlier run
    // are not shown beside an empty lower grid.
    DBGrid1->SetDataSource(nullptr);
    SetActiveControl(EditCodigoCliente);
    const bool aceptado = ShowModal() == TModalResult::mrOk;
    if (aceptado) {
        // Rows are loaded as "NO" and marking writes "SI", so this leaves the marked ones. The
        // others are hidden, not deleted.
        LTemporal->SetFiltroUsuario(QStringLiteral("(VSeleccionado <> 'NO')"));
        LTemporal->SetFiltered(true);
    } else {
        // Cancelling is allowed with a line still in edit, so that edit is dropped here before the
        // table is emptied.
        if (EnEdicion(LTemporal)) CancelarSinErrorImportacion(LTemporal);
        LTemporal->SetMasterSource(nullptr);
        LTemporal->SetFiltered(false);
        LTemporal->EmptyTable();
    }
    // The caller reads every chosen line of every offer in key order.
    ReabrirEnOrdenDeClave(LTemporal);
    EditCodigoCliente->setFocus();
    return aceptado;
}

void TSeleccionOfertasCliente::FormShow()
{
    // Held true while the code is preset: an exit event arriving meanwhile may confirm the
    // customer but does not load its offers.
    EsPrimeraVez = true;
    const QString codigo = ClienteAlMostrar();
    EditCodigoCliente->setText(codigo);
    bool numero = false;
    const int valor = codigo.toInt(&numero);
    try {
        // Moves Cliente to the preset customer so that the bound name appears. Text that is not a
        // number, or a failed search, leaves the row where it was, and the dialog still opens.
        if (numero && Cliente->Active()) Cliente->Locate(QStringLiteral("Codigo"), Variant(valor));
    } catch (const std::exception &) {
    }
    // The customer shown on opening is only shown: its offers come when the code is confirmed.
    EsPrimeraVez = false;
}

void TSeleccionOfertasCliente::FormCloseQuery(bool &CanClose)
{
    // Cancelling passes even with a line in edit, which ImportacionOfertas discards afterwards.
    // Any other end is refused until the line is posted or cancelled, since its values would be
    // lost.
    if (ModalResult() == TModalResult::mrCancel || !EnEdicion(LTemporal)) return;
    MensajeSegunSilencio(QStringLiteral("¡Debe finalizar la edición de la linea!"));
    DBGrid2->setFocus();
    CanClose = false;
}

void TSeleccionOfertasCliente::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    // With IntroComoTabulador set, Enter acts as Tab. In a grid it steps through the columns of
    // the same row and wraps round: with 6 columns, index 5 goes to (5 + 1) % 6 = 0. The max
    // avoids a division by zero in a grid without columns.
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && IntroComoTabulador) {
        if (focusWidget() == DBGrid1 || focusWidget() == DBGrid2) {
            auto *grid = focusWidget() == DBGrid1 ? DBGrid1 : DBGrid2;
            grid->SetSelectedIndex((grid->SelectedIndex() + 1) % std::max(1, int(grid->Columns().Count())));
        } else {
            focusNextChild();
        }
        // Zero marks the key as handled, so Enter is not processed a second time.
        Key = 0;
        return;
    }
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

QString TSeleccionOfertasCliente::ClienteAlMostrar()
{
    return ClientePorDefecto();
}

// ---- The customer --------------------------------------------------------------------------------

void TSeleccionOfertasCliente::EditCodigoClienteExit(QObject *)
{
    // The progress window of a load takes the focus from the edit: that is no new choice.
    if (m_enCarga || pbCancelar->hasFocus()) return;
    // Must be read before ConfirmarCliente, which overwrites m_codigoCliente. It is 0 while no
    // offers are open, so the first confirmed customer loads; after that, leaving the edit with 17
    // again loads nothing, while 18 does.
    const int cargado = Oferta->Active() ? m_codigoCliente : 0;
    // The offers load when the customer changes, so that leaving the edit again keeps the marks.
    if (ConfirmarCliente() && !EsPrimeraVez && m_codigoCliente != cargado) CargarOfertas();
}

void TSeleccionOfertasCliente::EditCodigoClienteDblClick(QObject *)
{
    // The offers load when the edit is left.
    const Variant elegido = BuscarRegistro(QStringLiteral("CLIENTE"), 0, QString());
    // A search closed without a choice keeps the customer as typed.
    if (!elegido.isArray() || elegido.count() == 0) return;
    EditCodigoCliente->setText(elegido[0].toString());
}

bool TSeleccionOfertasCliente::ConfirmarCliente()
{
    // Only a whole number can be a customer code; the code used is the found row's.
    bool numero = false;
    const int codigo = EditCodigoCliente->text().trimmed().toInt(&numero);
    // Locate also moves the bound name to the found customer. Text such as "17a" fails before any
    // search and gets the same message as an unknown code.
    if (!numero || !Cliente->Active() || !Cliente->Locate(QStringLiteral("Codigo"), Variant(codigo))) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el cliente!"));
        EditCodigoCliente->setFocus();
        return false;
    }
    // Written only after a successful search, so a wrong code leaves the customer of the loaded
    // offers in place.
    m_codigoCliente = Cliente->FieldByName(QStringLiteral("Codigo"))->AsInteger();
    return true;
}

// ---- Loading -------------------------------------------------------------------------------------

void TSeleccionOfertasCliente::CargarOfertas()
{
    // The progress window can cause another exit of the customer edit, and a second load inside
    // the first would empty the table being filled.
    if (m_enCarga || !LTemporal->Active()) return;
    // Clears m_enCarga on every way out, exceptions included, so a failed load does not block the
    // following ones.
    struct EnCarga
    {
        bool &b;
        explicit EnCarga(bool &x) : b(x) { b = true; }
        ~EnCarga() { b = false; }
    } enCarga(m_enCarga);
    MostrarProgreso(QStringLiteral("ON"), kTituloImportacion, QStringLiteral("Leyendo..."), QString());
    // Stops the grids from following each row. The calls are counted, so the normal end and the
    // handler below both have to enable the two data sets again.
    Oferta->DisableControls();
    LTemporal->DisableControls();
    DBGrid1->SetDataSource(nullptr);
    Oferta->Close();
    // The customer enters the statement as a number taken from the found row, not as typed text;
    // customer 17 gives "CodigoCliente = 17".
    Oferta->SetSQLText(QStringLiteral("SELECT * FROM OFERTA WHERE EstadoGlobal = 'Ofertada' AND CodigoCliente = ")
                       + QString::number(m_codigoCliente) + QStringLiteral(" ORDER BY NumeroOferta, FechaOferta"));
    // When the query cannot be opened the loop below is skipped, and the dialog goes on with an
    // empty work table.
    const bool abierta = TModuloDatos::EjecutarQuery(Oferta, QStringLiteral("Open"));
    // The table is filled unlinked and unfiltered; otherwise each step to the next offer would
    // narrow it again during the load.
    LTemporal->SetMasterSource(nullptr);
    LTemporal->SetMasterFields(QString());
    LTemporal->SetIndexFieldNames(QString());
    LTemporal->SetFiltered(false);
    LTemporal->EmptyTable();
    m_cargando = true;
    try {
        // AnadirLineas returns false when an offer's lines cannot be queried. That ends the walk,
        // and the lines of the offers before it stay.
        if (abierta)
            for (Oferta->First(); !Oferta->Eof(); Oferta->Next())
                if (!AnadirLineas(Oferta->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger())) break;
    } catch (...) {
        // Restores the insert lock, the progress and the controls before the exception continues;
        // m_enCarga is cleared by its guard.
        m_cargando = false;
        MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        Oferta->EnableControls();
        LTemporal->EnableControls();
        throw;
    }
    m_cargando = false;
    DBGrid1->SetDataSource(DSOferta);
    // Index first, then the linked field, then the source: the link needs an index that starts
    // with NumeroOferta. Afterwards LTemporal shows only the lines of the offer chosen above.
    LTemporal->SetIndexFieldNames(kIndice);
    LTemporal->SetMasterFields(QStringLiteral("NumeroOferta"));
    LTemporal->SetMasterSource(DSOferta);
    MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    // The query may have failed to open, and moving in a closed data set raises an error.
    if (Oferta->Active()) Oferta->First();
    Oferta->EnableControls();
    LTemporal->EnableControls();
    // Every row has just been loaded as "NO", so no offer may still be painted as marked.
    ListaOfertaSeleccionada.clear();
    DBGrid1->viewport()->update();
    DBGrid2->viewport()->update();
}

// Appends the open lines of one offer and must run while m_cargando is true, or every Append is
// aborted. False means the query did not open; single lines that fail do not change the result.
bool TSeleccionOfertasCliente::AnadirLineas(int NumeroOferta)
{
    LOferta->Close();
    LOferta->SetSQLText(QStringLiteral("SELECT * FROM LOFERTA WHERE Estado = 'Ofertada' AND NumeroOferta = ")
                        + QString::number(NumeroOferta));
    if (!TModuloDatos::EjecutarQuery(LOferta, QStringLiteral("Open"))) return false;
    // Tested before the first row, because the accepted quantity of every line comes from this
    // module. Without it the whole load stops, rather than losing the lines one at a time.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CantidadAceptadaOferta"));
    const auto origen = [this](const char *nombre) { return LOferta->FieldByName(QString::fromLatin1(nombre)); };
    for (LOferta->First(); !LOferta->Eof(); LOferta->Next()) {
        const int linea = origen("Linea")->AsInteger();
        MostrarProgreso(QString(), kTituloImportacion,
                        QStringLiteral("Leyendo Oferta ") + QString::number(NumeroOferta) + QStringLiteral(" Linea ")
                            + QString::number(linea),
                        QString());
        try {
            LTemporal->Append();
            const auto destino = [this](const char *nombre) { return LTemporal->FieldByName(QString::fromLatin1(nombre)); };
            destino("NumeroOferta")->SetAsInteger(NumeroOferta);
            destino("Linea")->SetAsInteger(linea);
            destino("VSeleccionado")->SetAsString(kNo);
            // Cantidad is the offer line's own quantity, not what is left of it; what was accepted
            // goes into a separate column. A line of 10 with 4 already accepted shows 10 and 4.
            for (const char *c : {"CodigoArticulo", "Descripcion", "DescripcionAmpliada", "Version", "Cantidad", "FechaEntrega",
                                  "Estado"})
                destino(c)->SetValue(origen(c)->Value());
            destino("CantidadAceptada")->SetAsFloat(MDAlmacen->CantidadAceptadaOferta(NumeroOferta, linea));
            LTemporal->Post();
        } catch (const ENoDisponible &) {
            // Caught ahead of the general handler: something unavailable affects all lines, so the
            // row is cancelled and the load ends. Any other error loses just this line.
            CancelarSinErrorImportacion(LTemporal);
            throw;
        } catch (const std::exception &) {
            CancelarSinErrorImportacion(LTemporal);
        }
    }
    LOferta->Close();
    return true;
}

// ---- Marking -------------------------------------------------------------------------------------

QString TSeleccionOfertasCliente::EstadoSegunCantidad()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CantidadPteAceptarOferta"));
    const int oferta = LTemporal->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger();
    const int linea = LTemporal->FieldByName(QStringLiteral("Linea"))->AsInteger();
    const double cantidad = LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    // The small margin absorbs rounding in floating-point quantities. With 5 pending, 4.999995
    // still gives "Aceptada", while 4.9 gives "Ofertada".
    return MDAlmacen->CantidadPteAceptarOferta(oferta, linea) <= cantidad + 0.00001 ? kAceptadaImportacion : kOfertadaImportacion;
}

// Writes mark and state in one edit, so a failure undoes both. Unmarking puts the state back to
// "Ofertada", whatever was chosen in the grid, and leaves the quantity as it is. The callers make
// sure the table is open.
void TSeleccionOfertasCliente::MarcarLinea(bool Marcar)
{
    try {
        LTemporal->Edit();
        LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->SetAsString(Marcar ? kSi : kNo);
        LTemporal->FieldByName(QStringLiteral("Estado"))->SetAsString(Marcar ? EstadoSegunCantidad() : kOfertadaImportacion);
        LTemporal->Post();
    } catch (const ENoDisponible &) {
        // The row must leave edit mode before the exception goes on, or the dialog would refuse to
        // close.
        CancelarSinErrorImportacion(LTemporal);
        throw;
    } catch (const std::exception &) {
        CancelarSinErrorImportacion(LTemporal);
    }
}

void TSeleccionOfertasCliente::DBGrid1DblClick(QObject *)
{
    if (!Oferta->Active() || Oferta->IsEmpty() || !LTemporal->Active()) return;
    const QString numero = Oferta->FieldByName(QStringLiteral("NumeroOferta"))->AsString();
    // LTemporal holds only this offer's lines because of the master link. MarcarLinea is passed in
    // to write each one, and the list records the offer for the painter of the upper grid, hence
    // the two repaints.
    MarcarLineasDeCabecera(ListaOfertaSeleccionada, numero, LTemporal, [this](bool Marcar) { MarcarLinea(Marcar); });
    DBGrid1->viewport()->update();
    DBGrid2->viewport()->update();
}

void TSeleccionOfertasCliente::DBGrid2DblClick(QObject *)
{
    if (!LTemporal->Active() || LTemporal->IsEmpty()) return;
    // Toggles the line: any value except "SI" is treated as unmarked. The upper grid needs no
    // repaint, as ListaOfertaSeleccionada does not change here.
    MarcarLinea(LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->AsString() != kSi);
    DBGrid2->viewport()->update();
}

void TSeleccionOfertasCliente::DBGrid2ColExit(QObject *)
{
    // Applies only to a line in edit, and not when the focus has gone to pbCancelar, where a
    // warning would get in the way of leaving.
    if (!EnEdicion(LTemporal) || pbCancelar->hasFocus()) return;
    const TField *campo = DBGrid2->SelectedField();
    const QString nombre = campo ? campo->FieldName() : QString();
    if (nombre != QLatin1String("Estado")) {
        TField *estado = LTemporal->FieldByName(QStringLiteral("Estado"));
        // Set before the calculation, so that if EstadoSegunCantidad throws, the row holds the
        // open state and not one that fitted the old quantity.
        estado->SetAsString(kOfertadaImportacion);
        estado->SetAsString(EstadoSegunCantidad());
    }
    // The check has already shown its warning, so Abort only has to stop the column change
    // silently.
    if (!ValidacionColumnaPickList(DBGrid2, nombre)) Abort();
}
