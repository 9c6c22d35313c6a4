// TfPRODOFAR: the controls, the check of the article, the search, the painting of the grid and
// the corrections made by a double-click.
#include "production/PRODOFAR.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/rutinas/GenerutiConfirmacion.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "production/ProduccionSQL.h"
#include "production/Prodmodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_PRODOFAR.h"

#include <QEvent>
#include <QPainter>
#include <QRegularExpression>

namespace {

// Tries to number a correction report before giving up on a taken key.
constexpr int kIntentosNumeroParte = 10;

// Asks fGENEINIC to adapt the colour: Sistema chooses GetStyleSystemColor for system colours and
// GetBetterColor for plain ones. When fGENEINIC is absent or throws ENoDisponible, the colour is
// used as given, so painting never depends on that module.
QColor Color(int Valor, bool Sistema)
{
    int adaptado = Valor;
    try {
        if (fGENEINIC) adaptado = Sistema ? fGENEINIC->GetStyleSystemColor(Valor) : fGENEINIC->GetBetterColor(Valor);
    } catch (const ENoDisponible &) {
    }
    // A zero result for a colour that was not zero is taken as no answer, and the requested colour
    // is used. A requested zero stays zero.
    if (adaptado == 0 && Valor != 0) adaptado = Valor;
    return QColorDeColor(adaptado);
}

// The number at the end of a value column's field name ("Valor12" → 12); 0 for another field.
int PosicionColumna(const TField *Campo)
{
    // SelectedField() and Column->Field() may give no field. Returning 0 lets callers test one
    // number before they use the pointer.
    if (!Campo) return 0;
    // The pattern is anchored at both ends, so "GradoAvance3" and "Descripcion" give 0. It is
    // static because painting calls this for many cells and the expression need be compiled only
    // once.
    static const QRegularExpression valor(QStringLiteral("^Valor(\\d{1,2})$"));
    const QRegularExpressionMatch m = valor.match(Campo->FieldName());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

QString TfPRODOFAR::TituloPrograma()
{
    return QStringLiteral("Operaciones en Curso por Artículo");
}

// The data objects and the widget pointers are set first, then the handlers that use them, and
// Create() comes last. FormCreate works on Temporal and EditCodigoArticulo, so both must exist by
// the time it runs.
TfPRODOFAR::TfPRODOFAR(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfPRODOFAR)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fPRODOFAR"));
    Temporal = new TKRMTable(this);
    Temporal->setObjectName(QStringLiteral("Temporal"));
    DSTemporal = new TKRMDataSource(this);
    DSTemporal->setObjectName(QStringLiteral("DSTemporal"));
    DSTemporal->SetDataSet(Temporal);
    OOrden = new TKRMQuery(this);
    OOrden->setObjectName(QStringLiteral("OOrden"));
    EditCodigoArticulo = ui->EditCodigoArticulo;
    EditDescripcionArticulo = ui->EditDescripcionArticulo;
    EditDisponible = ui->EditDisponible;
    EditCantidadPendienteEnviar = ui->EditCantidadPendienteEnviar;
    EditPendienteFabricacion = ui->EditPendienteFabricacion;
    pbBuscar = ui->pbBuscar;
    pbAplicar = ui->pbAplicar;
    pbSalir = ui->pbSalir;
    pbVerGradoAvanceCero = ui->pbVerGradoAvanceCero;
    pbVerGradoAvanceUno = ui->pbVerGradoAvanceUno;
    pbVerGradoAvanceDos = ui->pbVerGradoAvanceDos;
    pbVerGradoAvanceTres = ui->pbVerGradoAvanceTres;
    DBGrid1 = ui->DBGrid1;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    DBGrid1->SetDataSource(DSTemporal);
    DBGrid1->SetReadOnly(true);
    // The order of these calls fixes the column indexes the rest of the class counts on: Clave is
    // 0, Descripcion is 1 and operation position n is n + 1, so Valor1 is column 2 and Valor25
    // column 26. Titles are written and read back with that same n + 1.
    const auto columna = [this](const QString &campo) { DBGrid1->Columns().Add()->SetFieldName(campo); };
    columna(QStringLiteral("Clave"));
    columna(QStringLiteral("Descripcion"));
    for (int n = 1; n <= kMaxOperaciones; ++n) columna(QStringLiteral("Valor%1").arg(n));
    DBGrid1->OnDrawColumnCell = [this](QObject *, const QRect &Rect, int, TColumn *Column, TGridDrawState) {
        DBGrid1DrawColumnCell(Rect, Column);
    };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    // Mouse moves without a button pressed reach the filter too.
    DBGrid1->viewport()->setMouseTracking(true);
    // Mouse events of a scrolling view arrive at its viewport and not at the view itself, so the
    // filter has to be installed there. eventFilter compares against the same viewport.
    DBGrid1->viewport()->installEventFilter(this);
    StatusBar1->setMouseTracking(true);
    StatusBar1->installEventFilter(this);

    // The four degree buttons start pressed, so every degree is visible at first. They share one
    // handler because it only asks for a repaint; DBGrid1DrawColumnCell reads which of them are
    // checked.
    for (TSpeedButton *b : {pbVerGradoAvanceCero, pbVerGradoAvanceUno, pbVerGradoAvanceDos, pbVerGradoAvanceTres}) {
        b->setCheckable(true);
        b->setChecked(true);
        b->OnClick = [this](QObject *s) { pbVerGradoAvanceTresClick(s); };
    }
    pbAplicar->OnClick = [this](QObject *s) { pbAplicarClick(s); };
    pbBuscar->OnClick = [this](QObject *s) { pbBuscarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    // The member is declared as a plain QLineEdit, which has no OnDblClick, hence the cast to the
    // control's own type.
    auto *codigo = static_cast<TEdit *>(EditCodigoArticulo);
    codigo->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    SetKeyPreview(true);
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    OnKeyPress = [this](QObject *, QChar &k) {
        // Enter moves on as Tab does: inside the grid to the next cell, elsewhere to the next control.
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        // The key is cleared so that Enter, already turned into a move, is not handled a second
        // time by the focused control.
        k = QChar();
        if (DBGrid1->hasFocus()) DBGrid1->SetSelectedIndex(DBGrid1->SelectedIndex() + 1);
        else focusNextChild();
    };
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *) { update(); };
    // Closing the form also frees it, and the destructor then removes the temporary table.
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caFree; };
    Create();
}

// Temporal is a child of the form, so it is still alive here and is destroyed later by the QObject
// base. The table is closed before it is deleted. An empty name means that no table was created,
// as when FormCreate failed early.
TfPRODOFAR::~TfPRODOFAR()
{
    // An exception leaving a destructor would end the program, so a table that cannot be closed or
    // deleted is left behind without a message.
    try {
        Temporal->Close();
        if (!Temporal->TableName().isEmpty()) Temporal->DeleteTable();
    } catch (const std::exception &) {
    }
    delete ui;
}

// The filter only watches. It hands the event on to TForm, so the grid and the status bar still
// receive their mouse moves.
bool TfPRODOFAR::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::MouseMove) {
        if (Watched == DBGrid1->viewport()) DBGrid1MouseMove(DBGrid1);
        else if (Watched == StatusBar1) StatusBar1MouseMove(StatusBar1);
    }
    return TForm::eventFilter(Watched, Event);
}

void TfPRODOFAR::DBGrid1MouseMove(QObject *)
{
    RefrescarSiHaceFalta();
}

void TfPRODOFAR::StatusBar1MouseMove(QObject *)
{
    RefrescarSiHaceFalta();
}

void TfPRODOFAR::RefrescarSiHaceFalta()
{
    if (!HayQueRefrescar) return;
    // The flag is cleared before the repaint is requested. update() only schedules the painting,
    // and if that painting draws an order line again it sets the flag anew. Several moves before
    // the painting thus cost one request.
    HayQueRefrescar = false;
    DBGrid1->viewport()->update();
}

// The temporary table must exist before CargarOperaciones can empty and fill it. If fGENEINIC is
// missing, CrearTablaTemporal throws and the focus is not set.
void TfPRODOFAR::FormCreate(QObject *)
{
    HayQueRefrescar = false;
    if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->AbrirTablasForm(this);
    }
    CrearTablaTemporal();
    EditCodigoArticulo->setFocus();
}

void TfPRODOFAR::CrearTablaTemporal()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    fGENEINIC->CreacionTablaOK(Temporal, ScriptTemporal(), -1);
}

void TfPRODOFAR::pbSalirClick(QObject *)
{
    Close();
}

// Checks the typed article and fills the four read-only figures beside it. A null Sender forces
// the check, which is how pbAplicarClick uses it; a Sender other than the code field passes
// unchecked.
bool TfPRODOFAR::ValidarArticulo(QObject *Sender)
{
    // With the focus on pbSalir the check is skipped, so a wrong code does not keep the user from
    // leaving.
    if (focusWidget() == pbSalir || (Sender && Sender != EditCodigoArticulo)) return true;
    const QString codigo = EditCodigoArticulo->text();
    const QString descripcion =
        almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + almacen::Literal(codigo));
    // Existence is asked separately from the description, because an article with an empty
    // description would otherwise look like a missing one.
    const bool existe = !almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Codigo = ") + almacen::Literal(codigo)).isEmpty();
    if (!existe) {
        // The figures of the previous article are wiped so they are not read as belonging to the
        // wrong code. The code itself stays for the user to correct.
        for (QLineEdit *e : {EditDescripcionArticulo, EditDisponible, EditCantidadPendienteEnviar, EditPendienteFabricacion}) e->clear();
        MensajeSegunSilencio(QStringLiteral("¡El Artículo no existe!"));
        return false;
    }
    EditDescripcionArticulo->setText(descripcion);
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.Disponible"));
    const QString mascara = QStringLiteral("#,###.##");
    EditDisponible->setText(FormatFloat(mascara, MDAlmacen->Disponible(codigo, QString())));
    EditCantidadPendienteEnviar->setText(FormatFloat(mascara, MDAlmacen->CantidadPteEnviar(codigo, QString())));
    EditPendienteFabricacion->setText(FormatFloat(mascara, MDAlmacen->PendienteFabricacion(codigo)));
    return true;
}

// Sends the focus back to the control that failed the check. With a null Sender the cast gives
// null and the focus stays where it is.
void TfPRODOFAR::ValidacionWinControl(QObject *Sender)
{
    if (!ValidarArticulo(Sender))
        if (auto *w = qobject_cast<QWidget *>(Sender)) w->setFocus();
}

// The grid is rebuilt only for an article that exists; otherwise its present rows stay and the
// focus returns to the code.
void TfPRODOFAR::pbAplicarClick(QObject *)
{
    if (ValidarArticulo(nullptr))
        CargarOperaciones();
    else
        EditCodigoArticulo->setFocus();
}

void TfPRODOFAR::pbBuscarClick(QObject *)
{
    QString respuesta;
    PreguntaSegunSilencio(QStringLiteral("Introduzca el Código a buscar: "), respuesta);
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.ExisteCodigoClienteArticulo"));
    QString codigo;
    // The answer is looked up as a customer's code, and the matching article comes back in codigo.
    // Without a match the form is left as it was. A match only fills in the code: the grid waits
    // for pbAplicar.
    if (!MDAlmacen->ExisteCodigoClienteArticulo(0, respuesta, codigo)) return;
    EditCodigoArticulo->setText(codigo);
    EditCodigoArticulo->setFocus();
}

void TfPRODOFAR::BuscarDatosDBEdit(QObject *Sender)
{
    if (Sender != EditCodigoArticulo) return;
    const Variant r = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
    // A search that returns nothing keeps the code already typed.
    if (r.isNullOrEmpty()) return;
    // The result may be a list of key values, whose first element is the article code, or a single
    // value.
    EditCodigoArticulo->setText(r.isArray() ? r[0].toString() : r.toString());
}

// Switching a degree on or off reads nothing from the orders. The rows stay in Temporal, and the
// painting leaves blank the cells whose button is not checked.
void TfPRODOFAR::pbVerGradoAvanceTresClick(QObject *)
{
    if (Temporal->Active()) Temporal->Refresh();
    DBGrid1->viewport()->update();
}

// Paints three kinds of cell: the order line, the value cells and the row labels. It reads the
// descriptions and degrees from Temporal's current record, so it relies on Temporal standing on
// the row being drawn.
void TfPRODOFAR::DBGrid1DrawColumnCell(const QRect &Rect, TColumn *Column)
{
    QPainter *canvas = DBGrid1->Canvas();
    if (!canvas || !Column || !Temporal->Active()) return;
    const QString descripcion = Temporal->FieldByName(QStringLiteral("Descripcion"))->AsString();
    const int indice = Column->Index();
    // "OF:" is the text LineaOrden puts at the start of an order line. Changing it there without
    // changing it here would leave the line cut off in its first column.
    if (descripcion.contains(QLatin1String("OF:"))) {
        // The order line runs across the whole row, whatever column is being drawn.
        QFont negrita = canvas->font();
        negrita.setBold(true);
        canvas->save();
        canvas->setFont(negrita);
        canvas->setPen(Color(0x80000008 /* clWindowText */, true));
        const int x = fGENEINIC ? fGENEINIC->ScaleValue(15) : 15;
        const QRect recorte(12, Rect.top(), Rect.right() + 10000, Rect.height());
        canvas->fillRect(Rect, DBGrid1->palette().base());
        // Each cell draws the same text from the same x and clips it to its own rectangle, so the
        // pieces join into one line. A cell from 135 to 209 shows just the part of the text that
        // falls between those pixels. The fill comes before the clip, so the strip left of 12 is
        // cleared too.
        canvas->setClipRect(recorte.intersected(Rect));
        canvas->drawText(QPoint(x, Rect.top() + 2 + canvas->fontMetrics().ascent()), descripcion);
        canvas->restore();
        HayQueRefrescar = true;
        return;
    }
    const TField *campo = Column->Field();
    const int n = PosicionColumna(campo);
    if (n > 0) {
        const QString grado = Temporal->FieldByName(QStringLiteral("GradoAvance%1").arg(n))->AsString();
        // Degrees 1, 2 and 3 have their own colour. Degree 0, an empty one or any other value
        // takes the last colour.
        const int color = grado == QLatin1String("1") ? 0xFF0000 : grado == QLatin1String("2") ? 0xFF00FF
                        : grado == QLatin1String("3") ? 0x0000FF : 0x008000;
        // A degree outside 0 to 3 has no button, so its cell cannot be switched off.
        const TSpeedButton *boton = grado == QLatin1String("0") ? pbVerGradoAvanceCero
                                  : grado == QLatin1String("1") ? pbVerGradoAvanceUno
                                  : grado == QLatin1String("2") ? pbVerGradoAvanceDos
                                  : grado == QLatin1String("3") ? pbVerGradoAvanceTres : nullptr;
        // The background is filled before the tests, so a zero or a switched-off degree gives a
        // blank cell and not leftovers of an earlier drawing.
        canvas->fillRect(Rect, DBGrid1->palette().base());
        if ((boton && !boton->isChecked()) || campo->AsFloat() == 0) return;
        canvas->save();
        canvas->setPen(Color(color, false));
        canvas->drawText(Rect.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, campo->DisplayText());
        canvas->restore();
        return;
    }
    if (indice == 1 && descripcion.contains(u'-')) {
        canvas->fillRect(Rect, DBGrid1->palette().base());
        // The number before the hyphen exists to sort the rows and is not shown: "     02-Cantidad
        // Prevista" is painted as "Cantidad Prevista". The "00-" row has nothing after its hyphen
        // and becomes a blank line between orders.
        canvas->drawText(QPoint(Rect.left() + 30, Rect.top() + canvas->fontMetrics().ascent()), descripcion.section(u'-', 1, 1));
    }
}

// The text of the row chooses the correction. Rows such as the planned or defective quantities do
// nothing.
void TfPRODOFAR::DBGrid1DblClick(QObject *)
{
    if (!Temporal->Active() || Temporal->IsEmpty()) return;
    const QString descripcion = Temporal->FieldByName(QStringLiteral("Descripcion"))->AsString();
    if (descripcion.contains(QLatin1String("Inventario")))
        CorregirInventario();
    else if (descripcion.contains(QLatin1String("Cantidad Real")))
        CorregirCantidadReal();
}

// The shown inventory is not stored anywhere: CargarOperaciones derives it from the finished
// quantity. The correction therefore adds a work report for the difference. With 10 shown and 7
// answered, a counted report of -3 brings the figure down to 7 on reload.
void TfPRODOFAR::CorregirInventario()
{
    const TField *campo = DBGrid1->SelectedField();
    // This also covers a missing selected field, which gives 0 and returns before campo is used.
    const int c = PosicionColumna(campo);
    // The caption cell belongs to no operation: there is nothing to correct.
    if (c == 0) return;
    int secuencia = 0;
    if (c + 1 < DBGrid1->Columns().Count())
        produccion::EnteroDe(DBGrid1->Columns()[c + 1]->Title().Caption().section(u'-', 0, 0).trimmed(), secuencia);
    const double actual = campo->AsFloat();
    QString respuesta = FloatToStr(actual);
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Cantidad"), respuesta);
    double nueva = 0;
    // An answer that is not a number corrects nothing.
    if (respuesta.trimmed().isEmpty() || !LeerTextoComoReal(respuesta, nueva)) return;
    const double diferencia = nueva - actual;
    // An unchanged quantity writes no report.
    if (diferencia == 0) return;
    // These values are read now because the reload empties Temporal. The degree is the one the
    // cell already has, so the report does not raise the highest degree, which is the one shown.
    const QString clave = Temporal->FieldByName(QStringLiteral("Clave"))->AsString();
    const int orden = Temporal->FieldByName(QStringLiteral("NumeroOrden"))->AsInteger();
    const QString grado = Temporal->FieldByName(QStringLiteral("GradoAvance%1").arg(c))->AsString();
    // Date and time are taken once, so repeated tries record the same moment.
    const TDateTime fecha = Date(), hora = Time();
    // The report takes the next free number; another workstation taking it first makes it try
    // the next one, a bounded number of times.
    QString error;
    bool grabado = false;
    for (int intento = 0; intento < kIntentosNumeroParte && !grabado; ++intento) {
        // The highest number is read again on every try. If it was 120 and another workstation
        // took 121 meanwhile, the next try reads 121 and uses 122.
        const int numero = int(almacen::PrimerNumero(QStringLiteral("SELECT MAX(NumeroParte) FROM PARTE"))) + 1;
        bool fallida = false;
        error = produccion::InsertarFila(QStringLiteral("PARTE"),
                                         {{QStringLiteral("CodigoOperario"), Variant(9999)},
                                          {QStringLiteral("Fecha"), Variant::fromDateTime(fecha)},
                                          {QStringLiteral("Hora"), Variant::fromDateTime(hora)},
                                          {QStringLiteral("NumeroParte"), Variant(numero)},
                                          {QStringLiteral("NumeroOrden"), Variant(orden)},
                                          {QStringLiteral("NumeroSecuencia"), Variant(secuencia)},
                                          {QStringLiteral("CantidadTerminada"), Variant(diferencia)},
                                          {QStringLiteral("GradoAvance"), Variant(grado)},
                                          {QStringLiteral("PiezasContables"), Variant(QStringLiteral("SI"))}},
                                         false, fallida);
        grabado = !fallida;
        // Only a taken key is worth another try. Any other error would come back the same, so the
        // loop ends and its text is shown below.
        if (fallida && !produccion::EsClaveDuplicada(error)) break;
    }
    if (!grabado) {
        MensajeErrorSegunSilencio(error);
        return;
    }
    RecargarEn(clave);
}

void TfPRODOFAR::CorregirCantidadReal()
{
    const TField *campo = DBGrid1->SelectedField();
    // In a value column the number of that cell is proposed. From the caption column, or with no
    // field selected, the text is converted instead.
    const double cantidad = PosicionColumna(campo) > 0 ? campo->AsFloat()
                                                       : ConvertirTextoEnReal(campo ? campo->AsString() : QString(), QString());
    if (!ConfirmadoSegunSilencio(QStringLiteral("Desea actualizar la cantidad prevista de la orden con el dato: ") + FloatToStr(cantidad)))
        return;
    const QString clave = Temporal->FieldByName(QStringLiteral("Clave"))->AsString();
    const int orden = Temporal->FieldByName(QStringLiteral("NumeroOrden"))->AsInteger();
    const QString articulo = EditCodigoArticulo->text();
    // The grid picks operations by their component, so an order listed here may be making a
    // different article. The order's own article decides how far the change reaches.
    const QString propio = almacen::PrimerValor(QStringLiteral("SELECT CodigoArticulo FROM ORDEN WHERE Numero = ") + QString::number(orden));
    if (propio == articulo) {
        // The order's own article: the launched quantity, every operation in proportion.
        if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion.ModificarCantidadLanzada"));
        MDProduccion->ModificarCantidadLanzada(orden, cantidad);
    } else {
        // A sub-assembly: only its own operations.
        almacen::Ejecutar(QStringLiteral("UPDATE OORDEN SET Cantidad = ") + almacen::LiteralNumero(cantidad)
                          + QStringLiteral(" WHERE NumeroOrden = ") + QString::number(orden) + QStringLiteral(" AND CodigoComponente = ")
                          + almacen::Literal(articulo));
    }
    RecargarEn(clave);
}

// Both corrections end here so the grid shows what the database now holds. The key is the order
// number plus the row label, "0000005507-Inventario" for instance, so it stays the same across a
// reload even though every row is written anew.
void TfPRODOFAR::RecargarEn(const QString &Clave)
{
    CargarOperaciones();
    try {
        // The row can be gone, since some rows exist only while one of their quantities is not
        // zero.
        if (!Temporal->Locate(QStringLiteral("Clave"), Variant(Clave))) Temporal->First();
    } catch (const std::exception &) {
        Temporal->First();
    }
}
