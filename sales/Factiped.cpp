// TfFACTIPED: the components and grids, showing and closing, the customer box, the loading of
// a customer's pending order lines, the filters, the marking of orders and lines, the checks of
// an edited line and the acceptance that hands LTemporal over.
#include "sales/Factiped.h"
#include "sales/FactipedComun.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/RejillaSelectorPedidos.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicColorAdaptado.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Pedimodu.h"
#include "warehouse/Almamodu.h"

#include "ui_Factiped.h"

#include <QPainter>
#include <QToolButton>

#include <cmath>

namespace Factiped {
// Lets the user pick a customer's pending order lines and leaves the chosen ones in the temporary
// table LTemporal. The caller sets these variables and runs ImportacionPedidos, which shows the
// dialog modally. Confirming a customer runs DSClienteDataChange, which queries the orders, copies
// their lines into LTemporal and links them to the order grid. Double clicks then mark orders or
// lines, and edits are checked before they are posted. On acceptance the filter hides the unmarked
// lines and EsPedidoParcial is worked out; on cancelling the table is emptied. The flags
// EsPrimeraVez, m_enCarga, m_cargando and ProcesandoDatos decide which handlers act at each stage.
int CodigoClienteImportacionPedidos = 0;
// "Cliente" starts the dialog in the customer box; "Articulo-Cantidad" makes FormShow press
// pbConmutar; with other values the order grid gets the focus.
QString ModalidadImportacionPedidos;
QString CodigoAlmacenImportacionPedidos;
} // namespace Factiped

namespace {

QString FactipedScriptLTemporal()
{
    // One text line per column, with position, name, type and size, then the primary index. The
    // star stands on exactly the three columns that form that index, so a change to the key
    // touches both places and kFactipedIndice.
    const char *lineas[] = {"/C/1/NumeroRegistro/ftInteger/0/*",  "/C/2/FechaEntrega/ftDateTime/0/*",
                            "/C/3/Linea/ftSmallint/0/*",          "/C/4/VSeleccionado/ftString/2/",
                            "/C/5/CodigoArticulo/ftString/30/",   "/C/6/Descripcion/ftString/40/",
                            "/C/7/Cantidad/ftFloat/0/",           "/C/8/Estado/ftString/10/",
                            "/C/9/CantidadEnviada/ftFloat/0/",    "/C/10/SuLineaPedido/ftString/20/",
                            "/C/11/NumeroOrden/ftInteger/0/",     "/C/12/NumeroBultos/ftFloat/0/",
                            "/C/13/DatosLotes/ftMemo/10/",        "/C/14/Origen/ftString/20/",
                            "/C/15/Version/ftString/20/",         "/I/1/<Primary>/NumeroRegistro;FechaEntrega;Linea"};
    QString s = QStringLiteral("Tabla Temporal") + kCRLF;
    for (const char *l : lineas) s += QString::fromLatin1(l) + kCRLF;
    return s;
}

// The order query's fields: its columns bound by name, the mark and the global state computed.
void FactipedCamposPedido(TDataSet *Pedido)
{
    const struct
    {
        const char *nombre;
        TFieldType tipo;
        int tamano;
        bool calculado;
    } campos[] = {{"NumeroRegistro", TFieldType::ftInteger, 0, false}, {"Fecha", TFieldType::ftDateTime, 0, false},
                  {"SuPedido", TFieldType::ftString, 30, false},       {"Estado", TFieldType::ftString, 10, false},
                  {"CodigoCliente", TFieldType::ftInteger, 0, false},  {"CodigoDireccionEnvio", TFieldType::ftString, 10, false},
                  {"VSeleccionado", TFieldType::ftString, 2, true},   {"EstadoGlobal", TFieldType::ftString, 40, true}};
    for (const auto &c : campos) {
        TField *f = CreateFieldOfType(c.tipo, Pedido);
        f->SetFieldName(QString::fromLatin1(c.nombre));
        f->SetSize(c.tamano);
        // The kind is set before the field joins the data set, so the two computed fields are
        // never taken for columns of PEDIDO.
        if (c.calculado) f->SetFieldKind(TFieldKind::fkCalculated);
        f->SetDataSet(Pedido);
    }
}

} // namespace


const QString kFactipedSi = QStringLiteral("SI");
const QString kFactipedNo = QStringLiteral("NO");
const QString kFactipedPendiente = QStringLiteral("Pendiente");
const QString kFactipedTerminado = QStringLiteral("Terminado");
const QString kFactipedAutomatico = QStringLiteral("AUTOMATICO");
const QString kFactipedArticuloCantidad = QStringLiteral("Articulo-Cantidad");
const QString kFactipedTitulo = QStringLiteral("Selección de Pedidos");
// Has to name the same fields as the primary index in the script. NumeroRegistro must stay first,
// because EnlazarLineas links the lines to the current order through that leading field.
const QString kFactipedIndice = QStringLiteral("NumeroRegistro;FechaEntrega;Linea");

// A null or closed table and a missing field all count as "not SI", so callers need no checks of
// their own.
bool FactipedParametroSI(TDataSet *Parametros, const char *Campo)
{
    if (!Parametros || !Parametros->Active()) return false;
    const TField *f = Parametros->FindField(QString::fromLatin1(Campo));
    return f && f->AsString() == kFactipedSi;
}

// Gives an empty text for a null table or an unknown field, which lets the drawing and filter code
// call it without testing first.
QString FactipedTexto(const TDataSet *Tabla, const char *Campo)
{
    const TField *f = Tabla ? Tabla->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsString() : QString();
}

// Used mostly inside catch blocks: a cancel that fails in its turn is swallowed, so the loop that
// called it can go on to the next row.
void FactipedCancelar(TDataSet *Tabla)
{
    try {
        Tabla->Cancel();
    } catch (const std::exception &) {
    }
}



TfFACTIPED::TfFACTIPED(QObject *Owner) : TForm(Owner, TFormStyle::fsNormal), ui(new Ui::TfFACTIPED)
{
    ui->setupUi(this);
    EditCodigoCliente = ui->EditCodigoCliente;
    EditNombreCliente = ui->EditNombreCliente;
    pbConmutar = ui->pbConmutar;
    pbImportar_PorArticuloCantidad = ui->pbImportar_PorArticuloCantidad;
    pbVer_Lotes = ui->pbVer_Lotes;
    pbSeleccionar_PedidosOT = ui->pbSeleccionar_PedidosOT;
    pbSeleccionar2_UnPedido = ui->pbSeleccionar2_UnPedido;
    pbConforme = ui->pbConforme;
    pbCancelar = ui->pbCancelar;
    DBGrid1 = ui->DBGrid1;
    DBGrid2 = ui->DBGrid2;
    SetBorderStyle(TFormBorderStyle::bsDialog);

    const auto fuente = [this](const char *nombre, TDataSet *d) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(d);
        f->Loaded();
        return f;
    };
    Cliente = new TKRMTable(this);
    Cliente->setObjectName(QStringLiteral("Cliente"));
    Cliente->SetTableName(QStringLiteral("CLIENTE"));
    Cliente->Loaded();
    DSCliente = fuente("DSCliente", Cliente);
    Pedido = new TKRMQuery(this);
    Pedido->setObjectName(QStringLiteral("Pedido"));
    // The fields are declared before any statement is opened, since the grid columns and
    // OnCalcFields refer to VSeleccionado and EstadoGlobal, which no table supplies.
    FactipedCamposPedido(Pedido);
    DSPedido = fuente("DSPedido", Pedido);
    LTemporal = new TKRMTable(this);
    LTemporal->setObjectName(QStringLiteral("LTemporal"));
    LTemporal->Loaded();
    DSLTemporal = fuente("DSLTemporal", LTemporal);
    DBGrid2->SetDataSource(DSLTemporal);
    EditNombreCliente->SetDataSource(DSCliente);
    EditNombreCliente->SetDataField(QStringLiteral("Nombre"));

    RejillaSelectorOpcionesPedidos(DBGrid1);
    RejillaSelectorColumnas(DBGrid1, {{"VSeleccionado", "", 24, true},
                                      {"NumeroRegistro", "N.Registro", 66, true},
                                      {"Fecha", "Fecha", 78, true},
                                      {"SuPedido", "S/Pedido Nº", 76, true},
                                      {"CodigoDireccionEnvio", "D.Envío", 50, true},
                                      {"EstadoGlobal", "Estado Global", 84, true}});
    RejillaSelectorOpcionesLineas(DBGrid2);
    // The order of these columns matters: other code reaches them by position, counted from zero,
    // with 5 for DatosLotes and 6 for Estado. Inserting a column before them means changing those
    // indexes too.
    RejillaSelectorColumnas(DBGrid2, {{"VSeleccionado", "", 24, true},
                                      {"Linea", "Línea", 38, true},
                                      {"CodigoArticulo", "Artículo", 80, true},
                                      {"Descripcion", "Descripción", 130, true},
                                      {"Cantidad", "Cantidad", 58, false},
                                      {"DatosLotes", "NL", 28, true},
                                      {"Estado", "Estado", 72, false},
                                      {"NumeroBultos", "N.Bultos", 50, false},
                                      {"FechaEntrega", "F.Entrega", 78, true},
                                      {"CantidadEnviada", "C.Enviada", 55, true},
                                      {"SuLineaPedido", "S/Línea", 60, false},
                                      {"NumeroOrden", "OF", 45, false}});
    // ValidarLineaEditada passes the selected field's value to RejillaSelectorValorEnLista, so
    // this list also takes part in deciding what may be posted, not just what is offered.
    DBGrid2->Columns()[6]->SetPickList({kFactipedPendiente, kFactipedTerminado});

    // The order's mark is not stored anywhere in the query: it follows from whether its number, as
    // text, is in ListaPedidoSeleccionado. Without the orders module the global state stays empty.
    Pedido->OnCalcFields = [this](TDataSet *d) {
        const QString numero = FactipedTexto(d, "NumeroRegistro");
        d->FieldByName(QStringLiteral("VSeleccionado"))->SetAsString(ListaPedidoSeleccionado.contains(numero) ? kFactipedSi : kFactipedNo);
        d->FieldByName(QStringLiteral("EstadoGlobal"))->SetAsString(MDPedidos ? MDPedidos->EstadoGlobalPedido(numero.toInt()) : QString());
    };
    DBGrid1->OnDrawColumnCell = [this](QObject *, const QRect &r, int c, TColumn *col, TGridDrawState s) {
        if (!col) return;
        if (col->FieldName() == QLatin1String("VSeleccionado")) {
            // Reads the list rather than the calculated field, so a repaint straight after a
            // double click shows the new mark without recalculating the record.
            RejillaSelectorMarca(DBGrid1, r, ListaPedidoSeleccionado.contains(FactipedTexto(Pedido, "NumeroRegistro")));
        } else if (col->FieldName() == QLatin1String("EstadoGlobal") && FactipedTexto(Pedido, "EstadoGlobal").contains(QLatin1String("Previsto"))) {
            QPainter *p = DBGrid1->Canvas();
            if (!p) return;
            p->setPen(ColorAdaptado(0x008000));
            DBGrid1->DefaultDrawColumnCell(r, c, col, s);
        }
    };
    DBGrid2->OnDrawColumnCell = [this](QObject *, const QRect &r, int, TColumn *col, TGridDrawState) {
        if (!col) return;
        if (col->FieldName() == QLatin1String("VSeleccionado")) {
            RejillaSelectorMarca(DBGrid2, r, FactipedTexto(LTemporal, "VSeleccionado") == kFactipedSi);
        } else if (col->FieldName() == QLatin1String("DatosLotes")) {
            QPainter *p = DBGrid2->Canvas();
            if (!p) return;
            // Clears the cell first, so that the arrow or the dots stand alone instead of over
            // earlier drawing.
            p->fillRect(r, p->brush());
            // A memo holding only blanks counts as having no lots and shows the dots.
            const bool lotes = !FactipedTexto(LTemporal, "DatosLotes").trimmed().isEmpty();
            if (lotes) p->setPen(ColorAdaptado(0x0000FF));
            p->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, lotes ? QStringLiteral(" ->") : QStringLiteral(" ..."));
        }
    };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid2->OnDblClick = [this](QObject *s) {
        // The "NL" cell stands for the column's ellipsis: it opens the line's lots.
        const TField *f = DBGrid2->SelectedField();
        if (f && f->FieldName() == QLatin1String("DatosLotes") && DBGrid2->Columns()[5]->Visible())
            DBGrid2EditButtonClick(s);
        else
            DBGrid2DblClick(s);
    };
    // The abort stops the column change, which keeps the user on the cell whose value was refused.
    DBGrid2->OnColExit = [this](QObject *) {
        if (!ValidarLineaEditada()) throw EAbort();
    };
    EditCodigoCliente->OnExit = [this](QObject *s) { EditCodigoClienteExit(s); };
    EditCodigoCliente->OnDblClick = [this](QObject *s) { EditCodigoClienteDblClick(s); };
    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    pbImportar_PorArticuloCantidad->OnClick = [this](QObject *s) { pbImportar_PorArticuloCantidadClick(s); };
    pbVer_Lotes->OnClick = [this](QObject *s) { pbVer_LotesClick(s); };
    pbSeleccionar_PedidosOT->OnClick = [this](QObject *s) { pbSeleccionar_PedidosOTClick(s); };
    pbSeleccionar2_UnPedido->OnClick = [this](QObject *s) { pbSeleccionar2_UnPedidoClick(s); };
    // Qt emits clicked for a user's click but not for setChecked, which is why FormShow calls the
    // handler itself after checking the button.
    QObject::connect(pbConmutar, &QToolButton::clicked, this, [this](bool) { pbConmutarClick(pbConmutar); });

    // Lines come in only through the load, which raises m_cargando; an insert started from the
    // grid is aborted silently.
    LTemporal->BeforeInsert = [this](TDataSet *) {
        if (!m_cargando) throw EAbort();
    };
    // During a load the check is skipped, because it looks at the grid's selected field, which
    // says nothing about the row being appended.
    LTemporal->BeforePost = [this](TDataSet *) {
        if (!m_cargando && !ValidarLineaEditada()) throw EAbort();
    };
    LTemporal->SetOnFilterRecord([this](TDataSet *d, bool &Accept) { Accept = FiltroLinea(*d); });
    Pedido->SetOnFilterRecord([this](TDataSet *d, bool &Accept) { Accept = FiltroPedido(*d); });

    SetKeyPreview(true);
    OnShow = [this](QObject *) { FormShow(); };
    OnCloseQuery = [this](QObject *, bool &c) { FormCloseQuery(c); };
    // Closing only hides the form, so LTemporal and EsPedidoParcial outlive the modal run and the
    // caller can still read them.
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caHide; };
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    // The orders and their lines are read through the dialog's own statements.
    CrearTablasQueFaltan({"CLIENTE", "PEDIDO", "LPEDIDO", "ARTICULO", "ORDENF", "LALBARAN"});
    FijarTamanoDelDiseno();
    Create();
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    CrearTablaTemporal();
    // Without lot control the column is hidden. Its Visible flag is also what the double-click
    // handler tests, so a hidden column can no longer lead to the lots.
    if (!MDAlmacen || !FactipedParametroSI(MDAlmacen->Parametros, "ControlNumeroLote"))
        OcultarColumnaDBGrid(QStringLiteral("DatosLotes"), DBGrid2);
    DatosLotes = kFactipedAutomatico;
}

// Detaches the handlers first, because closing the data sets could otherwise call back into a form
// that is half gone. The temporary table is deleted only if this form managed to create it. The
// two try blocks are separate so that a failure with LTemporal does not keep the queries open.
TfFACTIPED::~TfFACTIPED()
{
    OnShow = nullptr;
    OnCloseQuery = nullptr;
    Pedido->SetOnFilterRecord(nullptr);
    Pedido->OnCalcFields = nullptr;
    DBGrid1->OnDrawColumnCell = nullptr;
    DBGrid2->OnDrawColumnCell = nullptr;
    DBGrid2->OnColExit = nullptr;
    LTemporal->BeforePost = nullptr;
    try {
        LTemporal->SetMasterSource(nullptr);
        LTemporal->SetOnFilterRecord(nullptr);
        LTemporal->Close();
        if (m_temporalCreada) LTemporal->DeleteTable();
    } catch (const std::exception &) {
    }
    try {
        Pedido->Close();
        Cliente->Close();
    } catch (const std::exception &) {
    }
    delete ui;
}

void TfFACTIPED::CrearTablaTemporal()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    m_temporalCreada = fGENEINIC->CreacionTablaOK(LTemporal, FactipedScriptLTemporal(), -1);
    // On failure LTemporal simply stays closed; the methods that work on it test Active and then
    // do nothing.
    if (!m_temporalCreada) return;
    LTemporal->SetIndexFieldNames(kFactipedIndice);
    // The filter stays on for the whole life of the table and FiltroLinea decides what passes.
    // With no list and ProcesandoDatos false it lets every line through.
    LTemporal->SetFiltered(true);
    if (!LTemporal->Active()) LTemporal->Open();
}

// ---- Showing, closing and acceptance -----------------------------------------------------------

void TfFACTIPED::ImportacionPedidos()
{
    NumeroOT = 0;
    // Has to be reset before showing: a previous acceptance left it true, and FiltroLinea would go
    // on hiding the unmarked lines.
    ProcesandoDatos = false;
    VaciarLineas();
    // The order grid stays without data until EnlazarLineas connects it at the end of a load.
    DBGrid1->SetDataSource(nullptr);
    SetActiveControl(Factiped::ModalidadImportacionPedidos == QLatin1String("Cliente") ? static_cast<QWidget *>(EditCodigoCliente)
                                                                             : static_cast<QWidget *>(DBGrid1));
    const TModalResult r = ShowModal();
    if (r == TModalResult::mrOk) {
        Aceptar();
    } else if (LTemporal->Active()) {
        // After a cancel the caller finds an empty table. The master link goes first, then an open
        // edit is dropped, so the emptying does not work on a linked or half-edited table.
        LTemporal->SetMasterSource(nullptr);
        LTemporal->SetIndexFieldNames(kFactipedIndice);
        LTemporal->SetMasterFields(QString());
        if (EnEdicion(LTemporal)) FactipedCancelar(LTemporal);
        LTemporal->EmptyTable();
    }
    // Cleared after either outcome. The accepted choice is not lost, since each line carries its
    // own VSeleccionado.
    ListaPedidoSeleccionado.clear();
}

// Turns the marked lines into the result: afterwards LTemporal shows just those, sorted by its key
// and standing on the first. It also decides whether they cover one whole order. Marks in several
// orders always count as partial, and no marks at all leave EsPedidoParcial false.
void TfFACTIPED::Aceptar()
{
    EsPedidoParcial = false;
    if (!LTemporal->Active()) return;
    if (EnEdicion(LTemporal)) LTemporal->Post();
    // While linked, the table shows only the lines of the current order; unlinking brings in the
    // marked lines of all the orders.
    LTemporal->SetMasterSource(nullptr);
    LTemporal->SetMasterFields(QString());
    LTemporal->SetIndexFieldNames(kFactipedIndice);
    ProcesandoDatos = true;
    // Switching the filter off and on makes every row pass through FiltroLinea again, now with
    // ProcesandoDatos true.
    LTemporal->SetFiltered(false);
    LTemporal->SetFiltered(true);
    QSet<int> pedidos;
    int filas = 0;
    double suma = 0;
    for (LTemporal->First(); !LTemporal->Eof(); LTemporal->Next()) {
        pedidos.insert(int(LTemporal->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger()));
        ++filas;
        suma += LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    }
    LTemporal->First();
    if (pedidos.size() > 1) {
        EsPedidoParcial = true;
    } else if (pedidos.size() == 1) {
        // Compares the marked lines with all the lines of the order in LPEDIDO, whatever their
        // state. If it has 3 lines totalling 60, marking 10, 20 and 30 gives a complete order.
        // Marking only 10 and 20 gives 2 lines against 3, so it is partial. A line already
        // finished is never loaded but still counts here, which also makes the order partial.
        const QString n = QString::number(*pedidos.begin());
        bool fallida = false;
        const QString lineas = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = ") + n,
                                                                  QStringLiteral("Database"), QStringLiteral("Silencio"), fallida)
                                   .section(kCRLF, 0, 0);
        bool fallidaSuma = false;
        // Asks for a decimal point in the result, and the conversion below expects the same, so
        // the regional settings do not alter the number. A failed query leads to "partial".
        const QString total = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT SUM(Cantidad) FROM LPEDIDO WHERE NumeroRegistro = ") + n,
                                                                 QStringLiteral("Database"), QStringLiteral("Silencio PuntoDecimal"), fallidaSuma)
                                  .section(kCRLF, 0, 0);
        // The sums are compared to a millionth: added in another order, equal quantities may
        // differ in their last binary digit.
        EsPedidoParcial = fallida || fallidaSuma || lineas.trimmed().toInt() != filas
                          || std::fabs(ConvertirTextoEnReal(total, QStringLiteral("PuntoDecimal")) - suma) > 0.000001;
    }
}

void TfFACTIPED::FormShow()
{
    // Makes the call to DSClienteDataChange below return at once: showing the dialog only
    // positions the customer, and the orders are read when the user confirms the box.
    EsPrimeraVez = true;
    try {
        if (!Cliente->Active()) Cliente->Open();
        // With no customer given, the first record of the table is proposed and also kept in the
        // shared variable, so the next showing starts from it.
        if (Factiped::CodigoClienteImportacionPedidos == 0 && !Cliente->IsEmpty()) {
            Cliente->First();
            Factiped::CodigoClienteImportacionPedidos = int(Cliente->FieldByName(QStringLiteral("Codigo"))->AsInteger());
        }
        EditCodigoCliente->setText(QString::number(Factiped::CodigoClienteImportacionPedidos));
        m_codigoCliente = Factiped::CodigoClienteImportacionPedidos;
        if (Cliente->Locate(QStringLiteral("Codigo"), Variant(m_codigoCliente))) DSClienteDataChange();
    } catch (const std::exception &) {
    }
    // Lowered again here because the flag is consumed only if the customer was found; left true,
    // it would swallow the first real load.
    EsPrimeraVez = false;
    pbImportar_PorArticuloCantidad->setEnabled(false);
    pbVer_Lotes->setEnabled(false);
    if (Factiped::ModalidadImportacionPedidos == kFactipedArticuloCantidad) {
        pbConmutar->setChecked(true);
        pbConmutarClick(pbConmutar);
    }
}

void TfFACTIPED::FormCloseQuery(bool &CanClose)
{
    // "&Cancelar" drops the pending edit with everything else.
    if (ModalResult() != TModalResult::mrCancel && EnEdicion(LTemporal)) {
        MensajeSegunSilencio(QStringLiteral("¡Debe finalizar la edición de la linea!"));
        DBGrid2->setFocus();
        CanClose = false;
    }
}

void TfFACTIPED::pbConformeClick(QObject *)
{
    SetModalResult(TModalResult::mrOk);
}

void TfFACTIPED::pbCancelarClick(QObject *)
{
    SetModalResult(TModalResult::mrCancel);
}

// ---- The customer ------------------------------------------------------------------------------

qint64 TfFACTIPED::CodigoClienteTecleado() const
{
    qint64 codigo = 0;
    // Surrounding blanks are accepted: " 12 " gives 12, while "12a" or an empty box gives 0.
    return TryStrToInt64(EditCodigoCliente->text().trimmed(), codigo) ? codigo : 0;
}

void TfFACTIPED::EditCodigoClienteExit(QObject *)
{
    // The progress window of a load takes the focus from the box: that is no new choice.
    if (m_enCarga) return;
    ConfirmarCliente(true);
}

void TfFACTIPED::EditCodigoClienteDblClick(QObject *)
{
    // Only fills in the code; the load follows when the focus leaves the box. If the search
    // returns no values, the text stays as it was.
    const Variant elegido = BuscarRegistro(QStringLiteral("CLIENTE"), 0, QString());
    if (elegido.isArray() && elegido.count() > 0) EditCodigoCliente->setText(elegido[0].toString());
}

// DesdeCaja tells a choice typed in the box from one set by code. From the box, earlier
// restrictions to certain orders and lines no longer apply and are dropped. From
// CargarClienteElegido they are kept, since they belong to the customer being loaded.
void TfFACTIPED::ConfirmarCliente(bool DesdeCaja)
{
    if (DesdeCaja) {
        ListaPedidoAFiltrar.clear();
        ListaLPedidoAFiltrar.clear();
        FiltrarPedidos();
    }
    // Leaving the box by way of the cancel button must not raise a message about a wrong code, nor
    // start a load.
    if (pbCancelar->hasFocus()) return;
    // Only a whole number can be a customer's code.
    qint64 codigo = 0;
    if (!TryStrToInt64(EditCodigoCliente->text().trimmed(), codigo) || !Cliente->Active()
        || !Cliente->Locate(QStringLiteral("Codigo"), Variant(codigo))) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el cliente!"));
        EditCodigoCliente->setFocus();
        return;
    }
    m_codigoCliente = codigo;
    if (ModuloDatos) ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Pedido:"), FactipedTexto(Cliente, "TextoAviso"));
    DSClienteDataChange();
}

// Moving the focus to the grid would fire the box's OnExit, which clears both filter lists and
// loads. The handler is therefore taken off during the move and put back, and the load is then run
// once with the lists intact.
void TfFACTIPED::CargarClienteElegido(const QString &Codigo)
{
    EditCodigoCliente->setText(Codigo);
    const auto salida = EditCodigoCliente->OnExit;
    EditCodigoCliente->OnExit = nullptr;
    DBGrid1->setFocus();
    EditCodigoCliente->OnExit = salida;
    ConfirmarCliente(false);
}

// ---- Loading -----------------------------------------------------------------------------------

void TfFACTIPED::AbrirPedidos()
{
    Pedido->Close();
    Pedido->SetSQLText(QStringLiteral("SELECT * FROM PEDIDO WHERE Estado = 'Pendiente' AND CodigoCliente = ")
                       + QString::number(m_codigoCliente) + QStringLiteral(" ORDER BY Estado,CodigoCliente,NumeroRegistro"));
    TModuloDatos::EjecutarQuery(Pedido, QStringLiteral("Silencio"));
    // Filters only now because FiltrarPedidos does nothing on a closed query.
    FiltrarPedidos();
}

void TfFACTIPED::VaciarLineas()
{
    if (!LTemporal->Active()) return;
    if (EnEdicion(LTemporal)) FactipedCancelar(LTemporal);
    // Link, range and filter are lifted so that the emptying starts from the whole table and not
    // from the rows visible at the moment. Only the filter is restored; EnlazarLineas makes the
    // link again.
    LTemporal->SetMasterSource(nullptr);
    LTemporal->CancelRange();
    LTemporal->SetFiltered(false);
    LTemporal->EmptyTable();
    LTemporal->SetFiltered(true);
}

void TfFACTIPED::EnlazarLineas()
{
    DBGrid1->SetDataSource(DSPedido);
    if (!LTemporal->Active()) return;
    // The index is set before the link, because the detail search on NumeroRegistro needs an index
    // that begins with that field.
    LTemporal->SetIndexFieldNames(kFactipedIndice);
    LTemporal->SetMasterFields(QStringLiteral("NumeroRegistro"));
    LTemporal->SetMasterSource(DSPedido);
}

// Reloads orders and lines for m_codigoCliente. It does nothing on the first showing, in
// article-quantity mode, without the temporary table, or when called again during a load. The
// order grid is unplugged while the loop walks through Pedido, and both grids are linked again at
// the end.
void TfFACTIPED::DSClienteDataChange()
{
    if (EsPrimeraVez) {
        EsPrimeraVez = false;
        return;
    }
    if (pbConmutar->isChecked() || !LTemporal->Active() || m_enCarga) return;
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CantidadPteEnviarPedido"));
    // Lowers m_enCarga on every way out, exceptions included. If it stayed raised, leaving the
    // customer box would never load again.
    struct EnCarga
    {
        bool &b;
        explicit EnCarga(bool &x) : b(x) { b = true; }
        ~EnCarga() { b = false; }
    } enCarga(m_enCarga);
    MostrarProgreso(QStringLiteral("ON"), kFactipedTitulo, QStringLiteral("Leyendo..."), QString());
    AbrirPedidos();
    VaciarLineas();
    DBGrid1->SetDataSource(nullptr);
    if (Pedido->Active()) {
        m_cargando = true;
        const bool filtrada = Pedido->Filtered();
        // The lines of all the pending orders are copied, even of those the filter hides; the
        // filter's earlier state is put back afterwards, also on an error.
        Pedido->SetFiltered(false);
        try {
            for (Pedido->First(); !Pedido->Eof(); Pedido->Next()) {
                const qint64 pedido = Pedido->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
                TKRMQuery lineas(this);
                lineas.SetSQLText(QStringLiteral("SELECT NumeroRegistro, Linea, CodigoArticulo, Descripcion,        FechaEntrega, Estado, "
                                                 "SuLineaPedido, Version, NumeroOrden  FROM LPEDIDO  WHERE NumeroRegistro = ")
                                  + QString::number(pedido) + QStringLiteral(" AND Estado = 'Pendiente'"));
                // An order whose lines cannot be read is passed over and the load goes on with the
                // next.
                if (!TModuloDatos::EjecutarQuery(&lineas, QStringLiteral("Silencio"))) continue;
                for (lineas.First(); !lineas.Eof(); lineas.Next()) {
                    const int linea = int(lineas.FieldByName(QStringLiteral("Linea"))->AsInteger());
                    MostrarProgreso(QString(), kFactipedTitulo,
                                    QStringLiteral("Leyendo Pedido ") + QString::number(pedido) + QStringLiteral(" Linea ")
                                        + QString::number(linea),
                                    QString());
                    try {
                        LTemporal->Append();
                        const auto poner = [this](const char *n, const Variant &v) {
                            LTemporal->FieldByName(QString::fromLatin1(n))->SetValue(v);
                        };
                        const auto copiar = [&](const char *n) { poner(n, lineas.FieldByName(QString::fromLatin1(n))->Value()); };
                        poner("NumeroRegistro", Variant(pedido));
                        poner("Linea", Variant(linea));
                        poner("VSeleccionado", Variant(kFactipedNo));
                        // The quantity offered is the one CantidadPteEnviarPedido returns, not the
                        // Cantidad column of LPEDIDO. If it returns 60 for a line of 100, the line
                        // starts at 60, and accepting it unchanged makes the order partial.
                        poner("Cantidad", Variant(MDAlmacen->CantidadPteEnviarPedido(int(pedido), linea)));
                        for (const char *n : {"FechaEntrega", "CodigoArticulo", "Descripcion", "Estado", "SuLineaPedido", "Version",
                                              "NumeroOrden"})
                            copiar(n);
                        if (NumeroOT != 0) poner("Origen", Variant(QStringLiteral("OT:") + QString::number(NumeroOT)));
                        LTemporal->Post();
                    } catch (const std::exception &) {
                        // A line that cannot be stored is dropped on its own; the rest of the
                        // order still loads.
                        FactipedCancelar(LTemporal);
                    }
                }
            }
        } catch (...) {
            // Ends the permission to insert and closes the progress window before passing the
            // error on.
            m_cargando = false;
            Pedido->SetFiltered(filtrada);
            MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
            throw;
        }
        m_cargando = false;
        Pedido->SetFiltered(filtrada);
    }
    EnlazarLineas();
    MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    if (Pedido->Active()) Pedido->First();
    // The new lines all start as "NO", so marks of the previous load must not remain on the
    // orders.
    ListaPedidoSeleccionado.clear();
    DBGrid1->viewport()->update();
    DBGrid2->viewport()->update();
}

// ---- Filters -----------------------------------------------------------------------------------

bool TfFACTIPED::FiltroPedido(const TDataSet &DataSet) const
{
    // An empty list means no restriction, not "no orders".
    if (ListaPedidoAFiltrar.isEmpty()) return true;
    return ListaPedidoAFiltrar.contains(FactipedTexto(&DataSet, "NumeroRegistro"));
}

bool TfFACTIPED::FiltroLinea(const TDataSet &DataSet) const
{
    // Applies only once the choice is accepted; until then unmarked lines must stay visible to be
    // marked.
    if (ProcesandoDatos && FactipedTexto(&DataSet, "VSeleccionado") == kFactipedNo) return false;
    if (ListaLPedidoAFiltrar.isEmpty()) return true;
    return ListaLPedidoAFiltrar.contains(FactipedTexto(&DataSet, "NumeroRegistro") + u'/' + FactipedTexto(&DataSet, "Linea"));
}

void TfFACTIPED::FiltrarPedidos()
{
    if (!Pedido->Active()) return;
    // Switched off first so that a changed list is applied afresh; with an empty list the filter
    // stays off.
    Pedido->SetFiltered(false);
    if (!ListaPedidoAFiltrar.isEmpty()) Pedido->SetFiltered(true);
}

// ---- Marking -----------------------------------------------------------------------------------

QString TfFACTIPED::EstadoSegunCantidad(int NumeroRegistro, int Linea, double Cantidad) const
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CantidadPteEnviarPedido"));
    // The line is finished when the quantity covers what is pending. With 10 pending, 10 or 12
    // gives "Terminado" and 4 gives "Pendiente". The small margin keeps rounding in the last
    // digits from leaving a covered line pending.
    return MDAlmacen->CantidadPteEnviarPedido(NumeroRegistro, Linea) <= Cantidad + 0.00001 ? kFactipedTerminado : kFactipedPendiente;
}

// Sets mark and state of the current line together: marking derives the state from its quantity,
// unmarking asks for "Pendiente". If something throws a standard exception, the whole edit is
// cancelled, so the mark is not stored without its state.
void TfFACTIPED::MarcarFila(bool Marcar)
{
    try {
        if (!EnEdicion(LTemporal)) LTemporal->Edit();
        LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->SetAsString(Marcar ? kFactipedSi : kFactipedNo);
        LTemporal->FieldByName(QStringLiteral("Estado"))
            ->SetAsString(Marcar ? EstadoSegunCantidad(int(LTemporal->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger()),
                                                       int(LTemporal->FieldByName(QStringLiteral("Linea"))->AsInteger()),
                                                       LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsFloat())
                                 : kFactipedPendiente);
        LTemporal->Post();
    } catch (const std::exception &) {
        FactipedCancelar(LTemporal);
    }
}

void TfFACTIPED::MarcarDesmarcarPedido()
{
    if (!Pedido->Active() || Pedido->IsEmpty() || !LTemporal->Active()) return;
    const QString pedido = FactipedTexto(Pedido, "NumeroRegistro");
    const bool marcar = !ListaPedidoSeleccionado.contains(pedido);
    if (marcar)
        ListaPedidoSeleccionado << pedido;
    else
        ListaPedidoSeleccionado.removeAll(pedido);
    // Only lines in the opposite state are touched. When an order is marked, a line already marked
    // by hand keeps its state and lots.
    const QString buscada = marcar ? kFactipedNo : kFactipedSi;
    for (LTemporal->First(); !LTemporal->Eof(); LTemporal->Next()) {
        if (FactipedTexto(LTemporal, "NumeroRegistro") != pedido || FactipedTexto(LTemporal, "VSeleccionado") != buscada) continue;
        MarcarFila(marcar);
        if (!marcar) {
            try {
                LTemporal->Edit();
                // Unmarking an order also discards the lots chosen for its lines; marking it
                // leaves them alone.
                LTemporal->FieldByName(QStringLiteral("DatosLotes"))->SetAsString(QString());
                LTemporal->Post();
            } catch (const std::exception &) {
                FactipedCancelar(LTemporal);
            }
        }
    }
    LTemporal->First();
}

void TfFACTIPED::MarcarDesmarcarLinea()
{
    if (!LTemporal->Active() || LTemporal->IsEmpty()) return;
    // Works on the line alone: ListaPedidoSeleccionado does not change, so the order's own mark
    // does not follow its lines. A later double click on an unmarked order marks the lines still
    // at "NO".
    MarcarFila(FactipedTexto(LTemporal, "VSeleccionado") != kFactipedSi);
    try {
        LTemporal->Edit();
        // Here the lots are cleared in both directions, on marking as well as unmarking, so they
        // have to be chosen after the line is marked.
        LTemporal->FieldByName(QStringLiteral("DatosLotes"))->SetAsString(QString());
        LTemporal->Post();
    } catch (const std::exception &) {
        FactipedCancelar(LTemporal);
    }
}

void TfFACTIPED::DBGrid1DblClick(QObject *)
{
    MarcarDesmarcarPedido();
    DBGrid1->viewport()->update();
    DBGrid2->viewport()->update();
}

void TfFACTIPED::DBGrid2DblClick(QObject *)
{
    MarcarDesmarcarLinea();
    DBGrid2->viewport()->update();
}

// ---- Editing lines -----------------------------------------------------------------------------

bool TfFACTIPED::ValidarLineaEditada()
{
    // With the focus on the cancel button the line passes unchecked, so that a wrong value cannot
    // hold the user in the dialog.
    if (!EnEdicion(LTemporal) || pbCancelar->hasFocus()) return true;
    const TField *actual = DBGrid2->SelectedField();
    const QString campo = actual ? actual->FieldName() : QString();
    // A new quantity decides the state again: with 10 pending, changing 10 to 4 turns "Terminado"
    // into "Pendiente". In other columns the state is left as it stands, so one picked from the
    // list is kept.
    if (campo == QLatin1String("Cantidad"))
        LTemporal->FieldByName(QStringLiteral("Estado"))
            ->SetAsString(EstadoSegunCantidad(int(LTemporal->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger()),
                                              int(LTemporal->FieldByName(QStringLiteral("Linea"))->AsInteger()),
                                              LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsFloat()));
    return !actual || RejillaSelectorValorEnLista(DBGrid2, campo, actual->AsString());
}
