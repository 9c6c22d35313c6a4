// Screen resolution, the computer's network name, the companies chosen for consolidation, the column widths of data grids, fitting
// and adding columns, and the list of grids whose columns the user moved.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/datos/KRMDBGrid.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include <cmath>

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

namespace {

// Holds the busy flag of the changed-grids list while a block works on it. A block that finds
// the flag set waits, with the hourglass, until the holder clears it.
class OcupacionLista
{
public:
    // Takes the flag for the block's lifetime. Both methods that touch ListaRejillasCambiadas
    // build one as their first step, so looking a name up and then adding or deleting it cannot
    // interleave with another use of the list.
    explicit OcupacionLista(bool &ocupada)
        : m_ocupada(ocupada)
    {
        // WaitForMoreEvents sleeps until an event arrives instead of spinning. The loop tests the
        // flag again after each batch, since the events handled may have nothing to do with the
        // list.
        if (m_ocupada) {
            CursorEspera reloj;
            while (m_ocupada) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        m_ocupada = true;
    }
    // Clearing the flag here covers early returns too, such as a name that is not in the list or a
    // sender that is no grid.
    ~OcupacionLista() { m_ocupada = false; }
    // A copy would clear the flag when it died, while the first object still counted on holding
    // it.
    OcupacionLista(const OcupacionLista &) = delete;
    OcupacionLista &operator=(const OcupacionLista &) = delete;

private:
    // A reference, so the flag must outlive this object; here it is a member of the module, and
    // the object is a local of its methods.
    bool &m_ocupada;
};

// The grid's client width: its inside less its own vertical scroll bar, which takes the right
// edge; the indicator column is part of it.
int AnchoCliente(TDBGrid *grid)
{
    int ancho = grid->contentsRect().width();
    if (grid->VertScrollBar()) ancho -= grid->VertScrollBar()->sizeHint().width();
    return ancho;
}

// The width of the indicator column: 12 pixels scaled like the screen.
int AnchoIndicador()
{
    // With no scaling hook installed the 12 pixels are used as they are.
    const auto &escala = HooksGenemodu().scaleValue;
    return escala ? escala(12) : 12;
}

} // namespace

void TModuloDatos::CrearListaEmpresasAConsolidar()
{
    // Emptied before asking, so a missing hook or an answer that is no array leaves no companies
    // chosen rather than the previous choice.
    EmpresasAConsolidar.Clear();
    const auto &seleccionar = HooksGenemodu().seleccionarEmpresasAConsolidar;
    if (!seleccionar) return;
    const Variant elegidas = seleccionar();
    if (!elegidas.isArray()) return;
    for (const Variant &codigo : elegidas.items()) EmpresasAConsolidar.Add(codigo.toString());
}

int TModuloDatos::GetResolucionH() { return ObtenerPixelesPorPulgadaX(); }

int TModuloDatos::GetResolucionV() { return ObtenerPixelesPorPulgadaY(); }

// Adds up what the visible columns take, for AjustarAnchoColumnasDBGrid to compare with the client
// width. Visible columns of 50 and 70 with column lines and an unscaled indicator give 51 + 71 +
// 12 = 134. A null grid gives 0.
int TModuloDatos::GeTKRMDBGridColumnsSize(TDBGrid *DBGrid)
{
    if (!DBGrid) return 0;
    const bool lineas = DBGrid->Options().testFlag(TDBGridOption::dgColLines);
    int total = 0;
    const TDBGridColumns &columnas = DBGrid->Columns();
    for (int i = 0; i < columnas.Count(); ++i) {
        const TColumn *c = columnas.Items(i);
        if (!c || !c->Visible()) continue;
        total += c->Width() + (lineas ? 1 : 0);
    }
    if (DBGrid->Options().testFlag(TDBGridOption::dgIndicator)) total += AnchoIndicador();
    return total;
}

// Tells whether the grid was noted as changed and forgets it in the same step, so a second call
// with the same name answers false until GuardarRejillaCambiada notes it again.
bool TModuloDatos::ExtraerRejillaCambiada(const QString &Rejilla)
{
    OcupacionLista ocupacion(HayQueEsperarALaListaRejillasCambiadas);
    const int i = ListaRejillasCambiadas.IndexOf(Rejilla);
    if (i < 0) return false;
    ListaRejillasCambiadas.Delete(i);
    return true;
}

// Notes the sending grid under "form.grid", the text ExtraerRejillaCambiada has to be given to
// find it. The two numbers the signal brings are not used.
void TModuloDatos::GuardarRejillaCambiada(QObject *Sender, int, int)
{
    OcupacionLista ocupacion(HayQueEsperarALaListaRejillasCambiadas);
    auto *rejilla = qobject_cast<TKRMDBGrid *>(Sender);
    if (!rejilla) return;
    const QWidget *form = BuscarSiguienteFormulario(rejilla);
    // A grid with no form above it gets a key that starts with the dot.
    const QString clave = (form ? form->objectName() : QString()) + u'.' + rejilla->objectName();
    // Added once however often its columns move; otherwise ExtraerRejillaCambiada, which deletes
    // one entry, would go on finding the rest.
    if (ListaRejillasCambiadas.IndexOf(clave) < 0) ListaRejillasCambiadas.Add(clave);
}

void TModuloDatos::RedimensionarDBGrid(TDBGrid *DBGrid)
{
    RedimensionarDBGrid(DBGrid, QString());
}

// Shares the available width among the visible columns in proportion to their fields' display
// widths. It works in two passes: the first only measures and may still give up, the second sets
// the widths.
void TModuloDatos::RedimensionarDBGrid(TDBGrid *DBGrid, const QString &Opciones)
{
    if (!DBGrid) return;
    TDBGridColumns &columnas = DBGrid->Columns();
    if (columnas.Count() == 0) return;
    const bool indicador = DBGrid->Options().testFlag(TDBGridOption::dgIndicator);
    const int disponible = indicador ? AnchoCliente(DBGrid) - AnchoIndicador() : DBGrid->width();

    int primera = 0;
    const QString inicial = QStringLiteral("ColumnaInicial:");
    // The option counts only at the very start of the text: "ColumnaInicial:2,..." gives index 2,
    // so columns 0 and 1 keep their widths. Text that is no number gives 0, which fits from the
    // first column. Hidden columns count in the index.
    if (Opciones.startsWith(inicial)) primera = Opciones.mid(inicial.size()).section(u',', 0, 0).trimmed().toInt();

    // Weights: the widths of the visible columns before the first to fit, and the display
    // widths of the fields of the others; a column without a field leaves everything as it is.
    int anchoPrevio = 0;
    double suma = 0;
    // One place per column, hidden ones included, so that both passes can use the column's own
    // index.
    QList<int> anchosCampo(columnas.Count(), 0);
    for (int i = 0; i < columnas.Count(); ++i) {
        const TColumn *c = columnas.Items(i);
        if (!c->Visible()) continue;
        if (i < primera) {
            anchoPrevio += c->Width();
            continue;
        }
        // Leaving here is harmless to the layout because no width has been set yet.
        if (!c->Field()) return;
        anchosCampo[i] = CalcularAnchoCampo(c->Field());
        suma += anchosCampo[i];
    }
    suma += anchoPrevio;
    // Guards the division in the second pass; it also ends the call when no column is visible.
    if (suma <= 0) return;

    int total = anchoPrevio;
    int ultima = -1;
    for (int i = 0; i < columnas.Count(); ++i) {
        TColumn *c = columnas.Items(i);
        if (!c->Visible()) continue;
        ultima = i;
        if (i < primera) continue;
        // With 400 pixels available and field widths 50 and 150, the sum is 200 and the columns
        // get 100 and 300.
        const int ancho = int(std::nearbyint(anchosCampo[i] * double(disponible) / suma));
        c->SetWidth(ancho);
        // The extra pixel stands for the line beside each fitted column.
        total += ancho + 1;
    }
    TColumn *absorbe = columnas.Items(ultima < 0 ? 0 : ultima);
    // The last visible column takes up the rounding and the line pixels. In the example above
    // total is 101 + 301 = 402, so it ends at 300 + 400 - 402 - 1 = 297.
    absorbe->SetWidth(absorbe->Width() + disponible - total - 1);
}

// Each line of the text is "caption,field,width", as in "Cliente,Codigo,80". The new columns go
// after those the grid already has, and blank lines are skipped.
void TModuloDatos::AgregarColumnasDBGrid(const QString &ParametrosColumnas, TDBGrid *DBGrid)
{
    if (!DBGrid) return;
    TStringList lineas;
    lineas.setText(ParametrosColumnas);
    for (int i = 0; i < lineas.Count(); ++i) {
        if (lineas[i].trimmed().isEmpty()) continue;
        const QStringList partes = lineas[i].split(u',');
        TColumn *c = DBGrid->Columns().Add();
        c->Title().SetCaption(GetMsgIdioma(partes.value(0)));
        c->SetFieldName(partes.value(1).trimmed());
        bool ok = false;
        const int ancho = partes.value(2).trimmed().toInt(&ok);
        // A missing or non-numeric width leaves the column with the one it was created with.
        if (ok) c->SetWidth(ancho);
    }
    // Goes over the whole grid, not just the columns added above, so earlier columns the current
    // user may not see are hidden as well. Nothing here makes a hidden column visible again.
    TDBGridColumns &columnas = DBGrid->Columns();
    for (int i = 0; i < columnas.Count(); ++i) {
        TColumn *c = columnas.Items(i);
        if (EsCampoNoVisibleUsuarioActual(c->FieldName())) c->SetVisible(false);
    }
}

bool ObtenerNombreEIPEquipo(QString &NombreEquipo, QString &DireccionIP, QString &Error)
{
    Error.clear();
    char nombre[256] = {};
    // One byte less than the buffer is offered, so the zero-filled array still ends in a zero if
    // the name fills it.
    if (gethostname(nombre, sizeof nombre - 1) != 0) {
        NombreEquipo = QStringLiteral("Unknown");
        DireccionIP = QStringLiteral("Unknown");
        Error = QStringLiteral("gethostname failed");
        return false;
    }
    NombreEquipo = QString::fromLocal8Bit(nombre);
    addrinfo pista = {};
    // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid.
    pista.ai_family = AF_INET;
    addrinfo *resultado = nullptr;
    if (getaddrinfo(nombre, nullptr, &pista, &resultado) != 0 || !resultado) {
        if (resultado) freeaddrinfo(resultado);
        // The computer's name, already found, stays in NombreEquipo; only the address is unknown.
        DireccionIP = QStringLiteral("Unknown");
        Error = QStringLiteral("gethostbyname failed");
        return false;
    }
    char texto[INET_ADDRSTRLEN] = {};
    const auto *direccion = reinterpret_cast<const sockaddr_in *>(resultado->ai_addr);
    const bool escrita = inet_ntop(AF_INET, &direccion->sin_addr, texto, sizeof texto) != nullptr;
    // Freed only after inet_ntop has copied the address into texto, since direccion points into
    // this result.
    freeaddrinfo(resultado);
    if (!escrita) {
        DireccionIP = QStringLiteral("Unknown");
        Error = QStringLiteral("gethostbyname failed");
        return false;
    }
    DireccionIP = QString::fromLatin1(texto);
    return true;
}

void OcultarColumnaDBGrid(const QString &NombreCampo, TDBGrid *DBGrid)
{
    if (!DBGrid) return;
    const TDBGridColumns &columnas = DBGrid->Columns();
    for (int i = 0; i < columnas.Count(); ++i) {
        TColumn *c = columnas.Items(i);
        // The name must match exactly, case included, and only the first column with that field is
        // hidden.
        if (c && c->FieldName() == NombreCampo) {
            c->SetVisible(false);
            return;
        }
    }
}

// Widens the last visible column to fill the space left over; it never narrows one. With 400
// pixels inside and columns taking 360, that column grows by 40.
void AjustarAnchoColumnasDBGrid(TDBGrid *DBGrid, const QString &Opciones)
{
    if (!DBGrid || DBGrid->Columns().Count() == 0) return;
    const TDataSet *datos = DBGrid->DataSet();
    // A closed dataset leaves the widths alone, while a grid with no dataset at all is still
    // adjusted.
    if (datos && !datos->Active()) return;
    int ancho = AnchoCliente(DBGrid);
    if (Opciones.contains(QLatin1String("AjustarScrollBar")))
        ancho -= DBGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBGrid);
    const int diferencia = ancho - TModuloDatos::GeTKRMDBGridColumnsSize(DBGrid);
    if (diferencia <= 0) return;
    const TDBGridColumns &columnas = DBGrid->Columns();
    // Searched from the end because the last columns may be hidden, and widening one of those
    // would fill nothing.
    for (int i = columnas.Count() - 1; i >= 0; --i) {
        TColumn *c = columnas.Items(i);
        if (c && c->Visible()) {
            c->SetWidth(c->Width() + diferencia);
            return;
        }
    }
}
