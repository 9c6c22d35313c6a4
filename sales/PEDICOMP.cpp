// TfPEDICOMP: creation, controls, the checks of a grid column, calculated fields, the view
// filter and the row colours.
#include "sales/PEDICOMP.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicColorAdaptado.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/nucleo/GeneinicEstilos.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_PEDICOMP.h"

#include <QPainter>

#include <algorithm>

// Runs the dialog that edits the component structure of one order line in a temporary table, which
// the grid shows through DataSourceTemporal. The globals below identify the order line and its
// article, and must be set before the constructor runs, as FormCreate already queries with them.
// FormCreate makes the table, lists the routes and loads either the saved rows or a proposal. From
// then on the events of Temporal number new rows, fill the calculated fields, filter the view and
// refresh the description boxes. The destructor detaches handlers before it drops the table.
int NumeroRegistroEstructura = 0;
int LineaRegistroEstructura = 0;
QString CodigoArticuloEstructura;
QString VersionEstructura;

namespace {

constexpr int clRojo = 0x0000FF;
constexpr int clVerde = 0x008000;

// The work table's definition; the three descriptions and the stock figures are calculated.
// CodigoRuta is the route of the row's parent article, kept so that a sub-assembly's rows are
// saved under its own route.
QString ScriptTemporal()
{
    // The field names are repeated as plain strings in the grid columns, the filter and the
    // handlers, so a rename here has to be made there too. Linea, ComponenteVariable and
    // CodigoRuta get no grid column.
    const char *lineas[] = {"/C/1/Linea/ftSmallint/0/*",
                            "/C/2/CodigoArticulo/ftString/30/",
                            "/C/3/CodigoComponente/ftString/30/",
                            "/C/4/CodigoRutaComponente/ftString/10/",
                            "/C/5/NuevoComponente/ftString/30/",
                            "/C/6/CodigoRutaNuevoComponente/ftString/10/",
                            "/C/7/NuevaCantidad/ftFloat/0/",
                            "/C/8/NuevoTipo/ftString/15/",
                            "/C/9/NuevaOperacion/ftSmallint/0/",
                            "/C/10/ComponenteVariable/ftString/2/",
                            "/C/11/DescuentoManual/ftString/2/",
                            "/C/12/CodigoRuta/ftString/10/",
                            "/I/1/<Primary>/Linea"};
    QString s = QStringLiteral("Tabla Temporal") + kCRLF;
    for (const char *l : lineas) s += QString::fromLatin1(l) + kCRLF;
    return s;
}

QString TextoFila(const TDataSet *d, const char *Campo)
{
    return d->FieldByName(QString::fromLatin1(Campo))->AsString();
}

bool ExisteArticulo(const QString &Codigo)
{
    if (Codigo.trimmed().isEmpty()) return false;
    return !almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Codigo = ") + almacen::Literal(Codigo)).isEmpty();
}

QString DescripcionArticulo(const QString &Codigo)
{
    if (!ExisteArticulo(Codigo)) return QString();
    return almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + almacen::Literal(Codigo));
}

// The values offered for NuevoTipo and, through ValorEnListaOK, the ones accepted. The default
// written by TemporalNewRecord has to be one of them, or the check would refuse it.
const QStringList &TiposComponente()
{
    static const QStringList tipos{QStringLiteral("Conjunto"), QStringLiteral("Pieza"), QStringLiteral("Desperdicio")};
    return tipos;
}

} // namespace

TfPEDICOMP::TfPEDICOMP(QObject *Owner) : TForm(Owner, TFormStyle::fsStayOnTop), ui(new Ui::TfPEDICOMP)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fPEDICOMP"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    auto *temporal = new TTablaCamposCalculados(this);
    // The last argument of each call is the field registered just before it, starting from the
    // stored DescuentoManual, so putting in or taking out a field means changing the next call as
    // well.
    temporal->AgregarCampoCalculado(QStringLiteral("DescripcionArticulo"), TFieldType::ftString, 40, QStringLiteral("DescuentoManual"));
    temporal->AgregarCampoCalculado(QStringLiteral("DescripcionComponente"), TFieldType::ftString, 40, QStringLiteral("DescripcionArticulo"));
    temporal->AgregarCampoCalculado(QStringLiteral("DescripcionNuevoComponente"), TFieldType::ftString, 40,
                                    QStringLiteral("DescripcionComponente"));
    temporal->AgregarCampoCalculado(QStringLiteral("StockExistencias"), TFieldType::ftFloat, 0, QStringLiteral("DescripcionNuevoComponente"));
    temporal->AgregarCampoCalculado(QStringLiteral("ReservadoFabricacion"), TFieldType::ftFloat, 0, QStringLiteral("StockExistencias"));
    temporal->AgregarCampoCalculado(QStringLiteral("CantidadPendienteRecibir"), TFieldType::ftFloat, 0,
                                    QStringLiteral("ReservadoFabricacion"));
    Temporal = temporal;
    Temporal->setObjectName(QStringLiteral("Temporal"));
    Temporal->Loaded();
    DataSourceTemporal = new TKRMDataSource(this);
    DataSourceTemporal->setObjectName(QStringLiteral("DataSourceTemporal"));
    DataSourceTemporal->SetDataSet(Temporal);
    DataSourceTemporal->Loaded();

    EditCodigoRuta = ui->EditCodigoRuta;
    EditDescripcionRuta = ui->EditDescripcionRuta;
    EditVersionRuta = ui->EditVersionRuta;
    EditDescripcionArticulo = ui->EditDescripcionArticulo;
    EditDescripcionComponente = ui->EditDescripcionComponente;
    EditDescripcionNuevoComponente = ui->EditDescripcionNuevoComponente;
    VerComponentesVariables = ui->VerComponentesVariables;
    VerComponentesFijos = ui->VerComponentesFijos;
    DBGrid1 = ui->DBGrid1;
    pbGrabar = ui->pbGrabar;
    pbCancelar = ui->pbCancelar;
    pbRestablecer = ui->pbRestablecer;
    pbEliminar = ui->pbEliminar;
    for (TEdit *e : {EditDescripcionRuta, EditVersionRuta})
        e->setStyleSheet(QStringLiteral("background-color: #c0c0c0;"));

    CrearColumnas();
    ConectarEventos();
    // A fixed-size dialog: its designed size before the kernel sets it up.
    FijarTamanoDelDiseno();
    // Assigned before Create() so that FormCreate is in place when the form is created; by now the
    // columns and the events of Temporal are ready for the first rows.
    OnCreate = [this](QObject *) { FormCreate(); };
    Create();
}

TfPEDICOMP::~TfPEDICOMP()
{
    // Closing or deleting the table could still fire these handlers, which use this object, so
    // they are taken off first.
    Temporal->OnCalcFields = nullptr;
    Temporal->OnNewRecord = nullptr;
    Temporal->AfterPost = nullptr;
    Temporal->BeforeDelete = nullptr;
    Temporal->SetOnFilterRecord(nullptr);
    DBGrid1->OnDrawColumnCell = nullptr;
    EliminarTemporal();
    delete ui;
}

void TfPEDICOMP::CrearColumnas()
{
    DBGrid1->SetDataSource(DataSourceTemporal);
    DBGrid1->SetOptions(TDBGridOption::dgEditing | TDBGridOption::dgTitles | TDBGridOption::dgIndicator
                        | TDBGridOption::dgColumnResize | TDBGridOption::dgColLines | TDBGridOption::dgRowLines
                        | TDBGridOption::dgTabs);
    const struct
    {
        const char *campo, *titulo;
        int ancho;
        bool soloLectura;
    } columnas[] = {{"CodigoArticulo", "Artículo", 100, true},
                    {"CodigoComponente", "Componente", 100, true},
                    {"CodigoRutaComponente", "C.Ruta", 55, true},
                    {"NuevoComponente", "Nuevo Componente", 115, false},
                    {"CodigoRutaNuevoComponente", "Nueva Ruta", 70, false},
                    {"NuevaCantidad", "Cantidad", 70, false},
                    {"NuevoTipo", "Tipo", 80, false},
                    {"NuevaOperacion", "Operación", 65, false},
                    {"StockExistencias", "Stock", 65, true},
                    {"ReservadoFabricacion", "Res.Fabric", 65, true},
                    {"CantidadPendienteRecibir", "Pte.Recibir", 70, true},
                    {"DescuentoManual", "Dto.Manual", 65, false}};
    for (const auto &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
        col->SetReadOnly(c.soloLectura);
        if (qstrcmp(c.campo, "NuevoTipo") == 0) col->SetPickList(TiposComponente());
        if (qstrcmp(c.campo, "DescuentoManual") == 0) col->SetPickList({QStringLiteral("NO"), QStringLiteral("SI")});
    }
}

void TfPEDICOMP::ConectarEventos()
{
    pbGrabar->OnClick = [this](QObject *s) { pbGrabarClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    pbRestablecer->OnClick = [this](QObject *s) { pbRestablecerClick(s); };
    pbEliminar->OnClick = [this](QObject *s) { pbEliminarClick(s); };
    // The activated signal comes only from a choice by the user. The setCurrentIndex calls
    // elsewhere do not emit it, so the code that selects a route itself also calls MostrarRuta.
    QObject::connect(EditCodigoRuta, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { EditCodigoRutaClick(EditCodigoRuta); });
    VerComponentesVariables->OnClick = [this](QObject *) { AplicarFiltroVista(); };
    VerComponentesFijos->OnClick = [this](QObject *) { AplicarFiltroVista(); };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    // A rejected value throws EAbort, which interrupts the change of column, so the cursor stays
    // on the field to correct.
    DBGrid1->OnColExit = [this](QObject *) {
        const TField *f = DBGrid1->SelectedField();
        if (f && !ComprobarColumnaOK(f->FieldName())) throw EAbort();
    };
    DBGrid1->SetDefaultDrawing(false);
    DBGrid1->OnDrawColumnCell = [this](QObject *, const QRect &r, int c, TColumn *col, TGridDrawState st) {
        DibujarCelda(r, c, col, st);
    };
    Temporal->OnNewRecord = [this](TDataSet *d) { TemporalNewRecord(d); };
    Temporal->OnCalcFields = [this](TDataSet *d) { TemporalCalcFields(d); };
    // EAbort stops the deletion after the message. Code that deletes rows through Temporal is
    // stopped too while this handler is set.
    Temporal->BeforeDelete = [](TDataSet *) {
        MensajeInformacionSegunSilencio(QStringLiteral("Para eliminar un componente, asigne cero a la cantidad."));
        throw EAbort();
    };
    Temporal->AfterScroll = [this](TDataSet *) { MostrarDescripciones(); };
    Temporal->AfterPost = [this](TDataSet *d) {
        m_lineaMaxima = std::max(m_lineaMaxima, int(d->FieldByName(QStringLiteral("Linea"))->AsInteger()));
    };
    Temporal->SetOnFilterRecord([this](TDataSet *d, bool &Accept) { Accept = FiltroRegistro(d); });

    SetKeyPreview(true);
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
}

// The order matters: missing tables, the work table, the routes and then the rows, as later steps
// use what earlier ones prepared. Without saved rows there is nothing to delete, so pbEliminar is
// enabled only in the other branch.
void TfPEDICOMP::FormCreate()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    // On a new company the tables this dialog reads by its own statements may not exist yet.
    CrearTablasQueFaltan({"COMPOPED", "COMPONEN", "RUTA", "ARTICULO"});
    fGENEINIC->AbrirTablasForm(this);
    CreacionTablaTemporal();
    CargarRutas();
    if (!HayEstructuraGrabada()) {
        pbEliminar->setEnabled(false);
        m_colorTexto = ColorAdaptado(clVerde, false);
        CargarEstructuraDesdeRuta();
    } else {
        // The route of the saved row with the lowest Linea is shown for the whole structure,
        // although rows can carry different routes. If it is not in the list, findText gives -1
        // and the route chosen by CargarRutas stays selected.
        const QString ruta = almacen::PrimerValor(
            QStringLiteral("SELECT TOP 1 CodigoRuta FROM COMPOPED WHERE NumeroRegistro = %1 AND LineaRegistro = %2 AND CodigoArticulo = %3 "
                           "ORDER BY Linea")
                .arg(NumeroRegistroEstructura)
                .arg(LineaRegistroEstructura)
                .arg(almacen::Literal(CodigoArticuloEstructura)));
        const int i = EditCodigoRuta->findText(ruta);
        if (i >= 0) EditCodigoRuta->setCurrentIndex(i);
        MostrarRuta();
        pbEliminar->setEnabled(true);
        m_colorTexto = ColorAdaptado(clWindowText, true);
        CargarEstructuraGrabada();
    }
    try {
        Temporal->SetFiltered(true);
    } catch (const std::exception &) {
    }
    MostrarDescripciones();
}

void TfPEDICOMP::CreacionTablaTemporal()
{
    // If the table cannot be created, m_tablaTemporal stays empty and EliminarTemporal has nothing
    // to drop; Temporal is not opened, and the methods that test Active() return early.
    if (!fGENEINIC->CreacionTablaOK(Temporal, ScriptTemporal(), -1)) return;
    m_tablaTemporal = Temporal->TableName();
    Temporal->SetIndexFieldNames(QStringLiteral("Linea"));
    Temporal->Open();
}

// Drops the work table. A second call has no effect, because the name is cleared even when the
// drop fails. Errors are held back here since the destructor calls this method and must not throw.
void TfPEDICOMP::EliminarTemporal()
{
    if (m_tablaTemporal.isEmpty()) return;
    try {
        if (EnEdicion(Temporal)) Temporal->Cancel();
        Temporal->Close();
        Temporal->DeleteTable();
    } catch (const std::exception &) {
    }
    m_tablaTemporal.clear();
}

void TfPEDICOMP::CargarRutas()
{
    // The article's routes in code order: a route with an empty code comes first.
    QStringList rutas;
    if (auto q = almacen::Abrir(this, QStringLiteral("SELECT CodigoRuta FROM RUTA WHERE CodigoArticulo = ")
                                          + almacen::Literal(CodigoArticuloEstructura) + QStringLiteral(" ORDER BY CodigoRuta"))) {
        for (q->First(); !q->Eof(); q->Next()) rutas << q->FieldByName(QStringLiteral("CodigoRuta"))->AsString().trimmed();
    }
    EditCodigoRuta->SetItems(rutas);
    if (!rutas.isEmpty()) EditCodigoRuta->setCurrentIndex(0);
    MostrarRuta();
}

void TfPEDICOMP::MostrarRuta()
{
    const almacen::Respuesta r = almacen::Ejecutar(
        QStringLiteral("SELECT Descripcion, Version FROM RUTA WHERE CodigoArticulo = ") + almacen::Literal(CodigoArticuloEstructura)
            + QStringLiteral(" AND CodigoRuta = ") + almacen::Literal(EditCodigoRuta->Text()),
        QStringLiteral("Silenciosa"));
    // The row comes as one text with its fields parted by a bar: "Montaje|2" puts Montaje in the
    // description box and 2 in the version box.
    const QString fila = r.PrimeraFila();
    EditDescripcionRuta->setText(ObtenerElemento(0, fila, QStringLiteral("|")));
    EditVersionRuta->setText(ObtenerElemento(1, fila, QStringLiteral("|")));
}

// FiltroRegistro reads the view boxes, but the table is not told when they change, so the filter
// is switched off and on to evaluate the rows again. A row in edition is posted first; if that
// throws, the filter is left untouched. The cursor goes to the first row because the current one
// may now be hidden.
void TfPEDICOMP::AplicarFiltroVista()
{
    if (!Temporal->Active()) return;
    if (EnEdicion(Temporal)) Temporal->Post();
    Temporal->SetFiltered(false);
    Temporal->SetFiltered(true);
    Temporal->First();
}

// A row is hidden only when the box for its own kind is unticked. With only VerComponentesFijos
// ticked, SI is hidden and NO shown; a value that is neither, such as an empty one, passes
// whatever the boxes say.
bool TfPEDICOMP::FiltroRegistro(TDataSet *DataSet) const
{
    const QString variable = TextoFila(DataSet, "ComponenteVariable");
    if (!VerComponentesVariables->isChecked() && variable == QLatin1String("SI")) return false;
    if (!VerComponentesFijos->isChecked() && variable == QLatin1String("NO")) return false;
    return true;
}

void TfPEDICOMP::TemporalNewRecord(TDataSet *DataSet)
{
    // The highest Linea of the work table plus one, whatever the view boxes hide (rows are
    // never deleted, so the highest posted number is kept as rows are posted).
    const int linea = m_lineaMaxima + 1;
    // The number is not taken until the row is posted: with 7 as the highest posted line a new row
    // gets 8, and if that row is cancelled the next one gets 8 again.
    DataSet->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
    DataSet->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(CodigoArticuloEstructura);
    // SI makes the new row a variable component, so it is drawn in red and, once posted, is hidden
    // if VerComponentesVariables is unticked.
    DataSet->FieldByName(QStringLiteral("ComponenteVariable"))->SetAsString(QStringLiteral("SI"));
    DataSet->FieldByName(QStringLiteral("DescuentoManual"))->SetAsString(QStringLiteral("NO"));
    DataSet->FieldByName(QStringLiteral("NuevoTipo"))->SetAsString(QStringLiteral("Pieza"));
}

// The stock figures belong to the new component when there is one and otherwise to the original:
// with CodigoComponente A1 and NuevoComponente B2 they are those of B2. One row can cost three
// stock lookups and six description queries, so nothing is calculated while m_cargando is set.
void TfPEDICOMP::TemporalCalcFields(TDataSet *DataSet)
{
    if (m_cargando) return;
    QString codigo = TextoFila(DataSet, "NuevoComponente");
    if (codigo.isEmpty()) codigo = TextoFila(DataSet, "CodigoComponente");
    double stock = 0, reservado = 0, pendiente = 0;
    if (MDAlmacen && !codigo.isEmpty()) {
        // If a lookup is not available, the figures already read are kept and the rest stay zero:
        // with a stock of 12 and a ReservadoFabricacion that throws, the row shows 12, 0 and 0.
        try {
            stock = MDAlmacen->StockArticulo(codigo);
            reservado = MDAlmacen->ReservadoFabricacion(codigo);
            pendiente = MDAlmacen->CantidadPteRecibir(codigo, QString(), QString());
        } catch (const ENoDisponible &) {
        }
    }
    DataSet->FieldByName(QStringLiteral("StockExistencias"))->SetAsFloat(stock);
    DataSet->FieldByName(QStringLiteral("ReservadoFabricacion"))->SetAsFloat(reservado);
    DataSet->FieldByName(QStringLiteral("CantidadPendienteRecibir"))->SetAsFloat(pendiente);
    DataSet->FieldByName(QStringLiteral("DescripcionArticulo"))->SetAsString(DescripcionArticulo(TextoFila(DataSet, "CodigoArticulo")));
    DataSet->FieldByName(QStringLiteral("DescripcionComponente"))->SetAsString(DescripcionArticulo(TextoFila(DataSet, "CodigoComponente")));
    DataSet->FieldByName(QStringLiteral("DescripcionNuevoComponente"))
        ->SetAsString(DescripcionArticulo(TextoFila(DataSet, "NuevoComponente")));
}

// Runs on every scroll of Temporal. While m_cargando is set the calculated fields are not being
// filled, so the boxes are cleared instead of showing outdated texts.
void TfPEDICOMP::MostrarDescripciones()
{
    if (m_cargando || !Temporal->Active() || Temporal->IsEmpty()) {
        for (TEdit *e : {EditDescripcionArticulo, EditDescripcionComponente, EditDescripcionNuevoComponente}) e->clear();
        return;
    }
    EditDescripcionArticulo->setText(TextoFila(Temporal, "DescripcionArticulo"));
    EditDescripcionComponente->setText(TextoFila(Temporal, "DescripcionComponente"));
    EditDescripcionNuevoComponente->setText(TextoFila(Temporal, "DescripcionNuevoComponente"));
}

// The current row's ComponenteVariable decides the colour whichever column is painted, so a row
// has one colour throughout. The pen has to be set before DefaultDrawColumnCell paints the cell.
void TfPEDICOMP::DibujarCelda(const QRect &Rect, int DataCol, TColumn *Column, TGridDrawState State)
{
    QPainter *lienzo = DBGrid1->Canvas();
    if (lienzo && Temporal->Active()) {
        // Variable components in red; the others in the colour of the structure's state.
        if (TextoFila(Temporal, "ComponenteVariable") == QLatin1String("SI")) lienzo->setPen(ColorAdaptado(clRojo, false));
        else lienzo->setPen(m_colorTexto);
    }
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// The comparison is exact, capitals included: Pieza passes and pieza does not. A field without a
// grid column is accepted, as it has no list to compare with.
bool TfPEDICOMP::ValorEnListaOK(const QString &Campo) const
{
    const QString texto = TextoFila(Temporal, Campo.toLatin1().constData());
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn *c = DBGrid1->Columns()[i];
        if (c->FieldName() == Campo) return c->PickList().contains(texto);
    }
    return true;
}

// Only a row in edition is checked, as a row that is merely browsed holds no new value. Article
// codes must exist and NuevoTipo must be in its list; other fields pass.
bool TfPEDICOMP::ComprobarColumnaOK(const QString &Campo)
{
    if (!EnEdicion(Temporal)) return true;
    TField *f = Temporal->FieldByName(Campo);
    if (Campo == QLatin1String("CodigoArticulo")) {
        // ExisteCodigoArticulo hands back a code in propio, and the row keeps that code instead of
        // the text entered.
        QString propio;
        if (!MDAlmacen || !MDAlmacen->ExisteCodigoArticulo(f->AsString(), propio)) {
            MensajeSegunSilencio(QStringLiteral("¡No existe el Artículo!"));
            return false;
        }
        f->SetAsString(propio);
    } else if (Campo == QLatin1String("CodigoComponente")) {
        if (!ExisteArticulo(f->AsString())) {
            MensajeSegunSilencio(QStringLiteral("¡ No existe el Componente !"));
            return false;
        }
    } else if (Campo == QLatin1String("NuevoComponente")) {
        if (!ExisteArticulo(f->AsString())) {
            MensajeSegunSilencio(QStringLiteral("¡ No existe el Nuevo Componente !"));
            return false;
        }
    } else if (Campo == QLatin1String("NuevoTipo")) {
        return ValorEnListaOK(Campo);
    }
    return true;
}

void TfPEDICOMP::DBGrid1DblClick(QObject *)
{
    if (!Temporal->Active()) return;
    // The row is put in edition before the column is looked at, so a double click on any column
    // opens it for changes.
    if (!EnEdicion(Temporal)) {
        try {
            Temporal->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    const TField *f = DBGrid1->SelectedField();
    if (!f) return;
    const QString campo = f->FieldName();
    // Only these three article codes have a search. CodigoArticulo and CodigoComponente are
    // read-only columns, so the search is how they are changed from the grid.
    if (campo != QLatin1String("CodigoArticulo") && campo != QLatin1String("CodigoComponente")
        && campo != QLatin1String("NuevoComponente"))
        return;
    const Variant elegido = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
    // The first element is taken as the article code; an empty answer leaves the field as it was.
    // The value is not checked here but in ComprobarColumnaOK, when the column is left.
    if (elegido.isArray() && elegido.count() > 0) Temporal->FieldByName(campo)->SetAsString(elegido[0].toString());
}

void TfPEDICOMP::EditCodigoRutaClick(QObject *)
{
    MostrarRuta();
    CargarEstructuraDesdeRuta();
}

void TfPEDICOMP::BuscarDatosDBEdit(QObject *)
{
    if (!fGENEINIC || !fGENEINIC->BuscarRegistroConFiltro) throw ENoDisponible(QStringLiteral("BuscarRegistroConFiltro"));
    // The search is limited to the routes of this article. The answer is read by position, with
    // the route code second: {A1, R2} selects R2. With fewer than two elements nothing is
    // reloaded.
    const Variant elegido = fGENEINIC->BuscarRegistroConFiltro(
        QStringLiteral("RUTA"), 0, QStringLiteral("CodigoArticulo=") + almacen::Literal(CodigoArticuloEstructura), QString());
    if (!elegido.isArray() || elegido.count() < 2) return;
    const int i = EditCodigoRuta->findText(elegido[1].toString().trimmed());
    if (i >= 0) EditCodigoRuta->setCurrentIndex(i);
    MostrarRuta();
    CargarEstructuraDesdeRuta();
}

void TfPEDICOMP::pbRestablecerClick(QObject *)
{
    CargarEstructuraDesdeRuta();
}

void TfPEDICOMP::pbCancelarClick(QObject *)
{
    // The open row is dropped rather than posted. The work table itself goes when the dialog is
    // destroyed.
    if (EnEdicion(Temporal)) Temporal->Cancel();
    SetModalResult(TModalResult::mrCancel);
}
