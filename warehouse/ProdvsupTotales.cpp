// TfPRODVSUP: the totals, the choice of alternative operations, the view filter, the
// quantity-or-time column and the drawing of the rows.
#include "warehouse/Prodvsup.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/nucleo/GeneinicEstilos.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"

#include <QPainter>

namespace {

// Colours hold red in the lowest byte and blue in the highest, so 0x0000FF is red.
constexpr int clRojo = 0x0000FF;
constexpr int clVerde = 0x008000;
constexpr int clPlata = 0xC0C0C0;

QString TextoFila(const TDataSet *d, const char *Campo)
{
    return d->FieldByName(QString::fromLatin1(Campo))->AsString();
}

double NumeroFila(const TDataSet *d, const char *Campo)
{
    return d->FieldByName(QString::fromLatin1(Campo))->AsFloat();
}

// A colour of the system as the active look shows it.
QColor Color(int Valor, bool Sistema)
{
    int adaptado = Valor;
    try {
        // Without the main form, or when the look raises ENoDisponible, the colour passes through
        // unchanged.
        if (fGENEINIC) adaptado = Sistema ? fGENEINIC->GetStyleSystemColor(Valor) : fGENEINIC->GetBetterColor(Valor);
    } catch (const ENoDisponible &) {
    }
    // A look that has no colour for it leaves the colour itself.
    if (adaptado == 0 && Valor != 0) adaptado = Valor;
    return QColorDeColor(adaptado);
}

} // namespace

// Tells whether a row is the variant that counts for its operation. The latest choice stands first
// in the list, so the first match decides; with no choice the main operation counts. After
// "A|1|10|2", alternative 2 of operation 10 is active and the main row is not.
bool TfPRODVSUP::OperacionActiva(const QString &CodigoArticulo, const QString &CodigoRuta, const QString &NumeroOperacion,
                                 const QString &OpAlternativa) const
{
    // The closing separator keeps operation 10 from matching a choice made for operation 100.
    const QString clave = CodigoArticulo + u'|' + CodigoRuta + u'|' + NumeroOperacion + u'|';
    for (const QString &eleccion : ListaOpAlternativas)
        if (eleccion.startsWith(clave)) return eleccion.mid(clave.size()) == OpAlternativa;
    return OpAlternativa.isEmpty();
}

// Recomputes the totals from the posted rows, so a changed choice of alternative needs no new
// calculation of the rows.
void TfPRODVSUP::CalcularTotales()
{
    TiempoPreparacion = TiempoEjecucion = CostoPreparacion = CostoEjecucion = CostoMaterial = ImporteDesperdicio = CostoExterior =
        CostoTotal = 0;
    const bool restarDesperdicio = TextoParametroProduccion("IncluirDesperdicioEnCoste") == QLatin1String("SI");
    Temporal->DisableControls();
    // The totals must cover the rows hidden by the view as well; with the filter on, hiding the
    // operations would lower the cost.
    Temporal->SetFiltered(false);
    for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) {
        const double importe = NumeroFila(Temporal, "Importe");
        if (!TextoFila(Temporal, "Nivel").isEmpty()) {
            if (TextoFila(Temporal, "EsDesperdicio") != QLatin1String("SI")) {
                CostoMaterial += importe;
                CostoTotal += importe;
            } else {
                // Scrap has its own total in either case. With materials of 100 and scrap of 8,
                // CostoMaterial is 92 when the parameter is "SI" and 100 otherwise.
                ImporteDesperdicio += importe;
                if (restarDesperdicio) {
                    CostoMaterial -= importe;
                    CostoTotal -= importe;
                }
            }
            continue;
        }
        // An operation and its alternatives are all in the table, but only the chosen one may be
        // added, or the same work would be counted several times.
        if (!OperacionActiva(TextoFila(Temporal, "CodigoArticulo"), TextoFila(Temporal, "CodigoRuta"), TextoFila(Temporal, "NumeroOperacion"),
                             TextoFila(Temporal, "OpAlternativa")))
            continue;
        const double precio = NumeroFila(Temporal, "Precio");
        const double preparacion = NumeroFila(Temporal, "TiempoPreparacion");
        TiempoPreparacion += preparacion;
        CostoPreparacion += precio * preparacion;
        // Own operations are split into preparation and execution. Outside ones take the stored
        // amount, which includes the conversion factor.
        if (TextoFila(Temporal, "EsExterior") != QLatin1String("SI")) {
            const double cantidad = NumeroFila(Temporal, "Cantidad");
            TiempoEjecucion += cantidad;
            CostoEjecucion += precio * cantidad;
        } else {
            CostoExterior += importe;
        }
        // For an own operation this equals the two parts: a tariff of 20 with 0.5 of preparation
        // and 4 of execution adds 10 and 80 above, and 90 here.
        CostoTotal += importe;
    }
    const auto importe = [](double v) { return FormatearNumero(3, v) + u' '; };
    PanelTiempoPreparacion->SetCaption(FormatearNumero(1, TiempoPreparacion));
    PanelTiempoEjecucion->SetCaption(FormatearNumero(1, TiempoEjecucion));
    PanelCostoPreparacion->SetCaption(importe(CostoPreparacion));
    PanelCostoEjecucion->SetCaption(importe(CostoEjecucion));
    PanelCostoMaterial->SetCaption(importe(CostoMaterial));
    PanelCostoExterior->SetCaption(importe(CostoExterior));
    PanelCostoTotal->SetCaption(importe(CostoTotal));
    // A quantity of 0 has no unit cost: it shows 0.
    PanelCostoUnitario->SetCaption(importe(SustituirValorNoFinito(CostoTotal / Unidades, 0)));
    // The filter returns before the controls are enabled, so the grid never shows the hidden rows.
    // The cursor ends on the first row; a caller that needs another must locate it again.
    Temporal->SetFiltered(true);
    Temporal->First();
    Temporal->EnableControls();
}

// The replacement is offered only on a row with an operation number and a label, and with neither
// level nor sequence. That covers the operations, the alternatives and the descriptions of
// alternatives.
void TfPRODVSUP::ActualizarMenu()
{
    const bool activo = Temporal->Active() && !Temporal->Eof()
        && Temporal->FieldByName(QStringLiteral("NumeroSecuencia"))->AsInteger() == 0 && TextoFila(Temporal, "Nivel").isEmpty()
        && !TextoFila(Temporal, "Codigo").isEmpty() && !TextoFila(Temporal, "NumeroOperacion").isEmpty();
    SustituirOperacion1->SetEnabled(activo);
}

void TfPRODVSUP::SustituirOperacionClick(QObject *)
{
    // The state is worked out again for the current row, since the cursor may have moved since the
    // menu was last updated.
    ActualizarMenu();
    if (!SustituirOperacion1->Enabled()) return;
    // Kept because CalcularTotales leaves the cursor on the first row.
    const int linea = Temporal->FieldByName(QStringLiteral("Linea"))->AsInteger();
    // Must have the form OperacionActiva compares. Going in front, it overrides earlier choices
    // for the same operation, which stay in the list. Choosing the main operation stores an empty
    // last part and so returns to it.
    ListaOpAlternativas.prepend(TextoFila(Temporal, "CodigoArticulo") + u'|' + TextoFila(Temporal, "CodigoRuta") + u'|'
                                + TextoFila(Temporal, "NumeroOperacion") + u'|' + TextoFila(Temporal, "OpAlternativa"));
    CalcularTotales();
    Temporal->Locate(QStringLiteral("Linea"), Variant(linea));
    // The choice changes the colour of other rows too, so the whole grid is repainted.
    DBGrid1->viewport()->update();
}

void TfPRODVSUP::VerOperacionesClick()
{
    // Alternatives follow the operations: hiding operations clears and disables their box, and
    // showing them checks it again.
    VerOpAlternativas->setChecked(VerOperaciones->isChecked());
    VerOpAlternativas->setEnabled(VerOperaciones->isChecked());
    AplicarFiltroVista();
}

void TfPRODVSUP::AplicarFiltroVista()
{
    if (!Temporal->Active()) return;
    // Switching the filter off and on makes the rows be tested again with the new state of the
    // boxes.
    Temporal->SetFiltered(false);
    Temporal->SetFiltered(true);
    Temporal->First();
}

bool TfPRODVSUP::FiltroRegistro(TDataSet *DataSet) const
{
    // An empty Nivel covers operations and their descriptions, so both disappear together.
    if (!VerOperaciones->isChecked() && TextoFila(DataSet, "Nivel").isEmpty()) return false;
    if (!VerOpAlternativas->isChecked() && TextoFila(DataSet, "Codigo").contains(QLatin1String("(Alt "))) return false;
    return true;
}

// Builds the text that puts time and quantity in one column: preparation 1.5 and execution 4 are
// shown joined by a plus sign, while a material or a row without preparation shows the quantity
// alone.
void TfPRODVSUP::TemporalCalcFields(TDataSet *DataSet)
{
    TField *campo = DataSet->FindField(QStringLiteral("CantidadTiempo"));
    if (!campo) return;
    const QString cantidad = FormatearNumero(1, NumeroFila(DataSet, "Cantidad"));
    const double preparacion = NumeroFila(DataSet, "TiempoPreparacion");
    if (!TextoFila(DataSet, "Nivel").isEmpty() || preparacion == 0) campo->SetAsString(cantidad + u' ');
    else campo->SetAsString(FormatearNumero(1, preparacion) + QStringLiteral(" + ") + cantidad + u' ');
}

void TfPRODVSUP::DibujarCelda(QObject *, const QRect &Rect, int DataCol, TColumn *Column, TGridDrawState State)
{
    QPainter *lienzo = DBGrid1->Canvas();
    if (!lienzo || !Column || !Temporal->Active()) return;
    const QString nivel = TextoFila(Temporal, "Nivel");
    QFont letra = lienzo->font();
    // Set for every cell, bold or not, because the canvas keeps its font from one cell to the
    // next.
    letra.setBold(nivel == QLatin1String("1"));
    lienzo->setFont(letra);
    // Materials use the window's text colour. Among the rest, silver marks a variant that does not
    // count, green an active main operation and red an active alternative.
    if (!nivel.isEmpty()) lienzo->setPen(Color(clWindowText, true));
    else if (!OperacionActiva(TextoFila(Temporal, "CodigoArticulo"), TextoFila(Temporal, "CodigoRuta"), TextoFila(Temporal, "NumeroOperacion"),
                              TextoFila(Temporal, "OpAlternativa")))
        lienzo->setPen(Color(clPlata, false));
    else lienzo->setPen(Color(TextoFila(Temporal, "OpAlternativa").isEmpty() ? clVerde : clRojo, false));
    // Operation rows have no sequence, description rows no price or amount: their cells stay
    // blank rather than showing 0.
    const QString campo = Column->FieldName();
    // Observacion is filled on every costed operation, so an empty one singles out the description
    // rows, along with operations that could not be read.
    const bool descripcion = nivel.isEmpty() && TextoFila(Temporal, "Observacion").isEmpty();
    if (nivel.isEmpty()
        && (campo == QLatin1String("NumeroSecuencia")
            || (descripcion && (campo == QLatin1String("Precio") || campo == QLatin1String("Importe"))))) {
        lienzo->fillRect(Rect, lienzo->brush());
        return;
    }
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}
