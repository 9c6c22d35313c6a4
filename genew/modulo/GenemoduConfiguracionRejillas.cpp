// The layouts of the forms' data grids: saved in FILTRO (company database) under the form's
// and the grid's names with an empty description, applied when the form is created, saved
// when it closes after the user moved a column, and deleted to bring back the designed layout;
// and the snapshot texts that callers keep in memory to rebuild a grid's columns.
//
// The saved record's Filtro holds two lines: "Font=" name|size|colour[|style…] (kept, not
// applied) and "Campos=" field,width,caption| per column in display order.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/NumericFields.h"

#include <QFont>
#include <QPalette>
#include <QStringList>

#include <memory>
#include "platform/rtl/Crlf.h"

namespace {

// Turns a grid's columns into text and rebuilds the columns from such text, in two formats that
// are not interchangeable. AplicarConfiguracionGrid, GuardarConfiguracionGrid and
// EliminarConfiguracionGrid work on a record of FILTRO and find it by the same key, while
// GetConfiguracionGrid and SetConfiguracionGrid exchange a string with the caller and touch no
// table. Both ways of rebuilding first note what the text lacks from the present columns, then
// clear them and add the new ones through AgregarColumna in the order of the text. Applying a
// layout also installs the handler that passes column moves to GuardarRejillaCambiada.
const QString kSeparador = QStringLiteral("$SEPARADOR$");
const QChar kPuntoMedio = QChar(0x00B7); // "·"
constexpr int kAnchoPorDefecto = 50;

// The result is part of the stored key, so renaming a form or a grid leaves its saved layout
// unfound.
QString ClaveRejilla(const QString &NombreForm, const QObject *rejilla)
{
    return NombreForm + u'.' + rejilla->objectName();
}

// A column's pick list (lines joined by "·") and ellipsis button, which the grid's columns
// carry as properties when they have them.
QString ListaSeleccion(const TColumn *c)
{
    return c->property("PickList").toStringList().join(kPuntoMedio);
}

void AsignarListaSeleccion(TColumn *c, const QString &lista)
{
    // Splitting an empty text would give a list with one blank entry, so a column without a pick
    // list is left untouched.
    if (!lista.isEmpty()) c->setProperty("PickList", lista.split(kPuntoMedio));
}

void AsignarBotonElipsis(TColumn *c, const QString &titulo)
{
    // The caption alone decides. Neither layout text stores the button, so a column whose caption
    // has no "..." is rebuilt without it.
    if (titulo.contains(QLatin1String("..."))) c->setProperty("ButtonStyle", QStringLiteral("cbsEllipsis"));
}

// The font line of a layout: name, size (points) or height (pixels, negative for point
// sizes), colour name and the names of the styles it has.
QString LineaFuente(const TDBGrid *grid, bool altura)
{
    const QFont fuente = grid->font();
    const QColor color = grid->palette().color(QPalette::Text);
    // Red goes in the lowest byte and blue in the third: pure red is 255, pure blue 16711680.
    const int colorVCL = color.red() | (color.green() << 8) | (color.blue() << 16);
    // pointSize() is -1 for a font set in pixels; the pixel size is taken then.
    const int puntos = fuente.pointSize() > 0 ? fuente.pointSize() : fuente.pixelSize();
    // Adding 36, half of 72, rounds to the nearest pixel instead of cutting: 8 points at 96 pixels
    // per inch give (768 + 36) / 72 = 11, written as -11.
    const int tamano = altura ? -((puntos * ObtenerPixelesPorPulgadaY() + 36) / 72) : puntos;
    QString linea = QStringLiteral("Font=") + fuente.family() + u'|' + QString::number(tamano) + u'|'
        + ObtenerNombreColor(colorVCL);
    // The order matters, because position i is passed on as 1 << i: bold 1, italic 2, underline 4,
    // strikeout 8.
    const bool estilos[] = {fuente.bold(), fuente.italic(), fuente.underline(), fuente.strikeOut()};
    for (int i = 0; i < 4; ++i)
        if (estilos[i]) linea += u'|' + ObtenerNombreEstiloFuente(1 << i);
    return linea;
}

// The value of the line "Campos=" of a layout text.
QString LineaCampos(const QString &texto)
{
    TStringList lineas;
    lineas.setText(texto);
    return lineas.Values(QStringLiteral("Campos"));
}

// A column for the field at the end of the grid; none (and the warning about the field's
// name) when the grid's open data set has no such field.
TColumn *AgregarColumna(TDBGrid *grid, const QString &campo, const QString &titulo, int ancho)
{
    // The column is added first and taken out again if its field is missing. With no data set, or
    // a closed one, the name cannot be checked and the column stays. Callers must test the result
    // for null.
    TColumn *c = grid->Columns().Add();
    c->SetFieldName(campo);
    const TDataSet *datos = grid->DataSet();
    if (datos && datos->Active() && !datos->FindField(campo)) {
        grid->Columns().Delete(grid->Columns().IndexOf(c));
        MensajeSegunSilencio(QStringLiteral("El nombre del campo ") + campo
                             + QStringLiteral(" ha cambiado, se recomienda Restaurar la Configuración Original de la Rejilla"));
        return nullptr;
    }
    c->Title().SetCaption(titulo);
    c->SetWidth(ancho);
    AsignarBotonElipsis(c, titulo);
    return c;
}

// Text that is not a whole number, such as the empty value of a missing piece, gives 50. Zero and
// negative numbers pass unchanged.
int Ancho(const QString &texto)
{
    bool ok = false;
    const int ancho = texto.trimmed().toInt(&ok);
    return ok ? ancho : kAnchoPorDefecto;
}

// FILTRO of the company database through a table object made for the call; none when it
// cannot be opened.
std::unique_ptr<TKRMTable> AbrirFiltro(TModuloDatos *modulo)
{
    auto tabla = std::make_unique<TKRMTable>(modulo);
    tabla->setObjectName(QStringLiteral("Filtro"));
    tabla->SetDatabaseName(genemodu::DatabaseQuery(QStringLiteral("Database")));
    tabla->SetTableName(TModuloDatos::NombreTablaReal(QStringLiteral("FILTRO")));
    tabla->Loaded();
    // Callers treat the null differently: applying a layout turns it into a warning, saving and
    // deleting throw EAbort.
    if (!modulo->AbrirEIniciarTablaOK(tabla.get())) return nullptr;
    return tabla;
}

// The empty second value must match the Descripcion that GuardarConfiguracionGrid writes, or saved
// layouts would not be found again.
bool LocalizarLayout(TKRMTable *filtro, const QString &clave)
{
    return filtro->FindKey({Variant(clave), Variant(QString())});
}

} // namespace

void TModuloDatos::AplicarConfiguracionGrid(const QString &NombreForm, TKRMDBGrid *ElGrid)
{
    if (!ElGrid) return;
    // Set before anything is read, so moves are noticed even when no layout exists or loading
    // fails. The handler holds this module's pointer, so the module must outlive the grid's use of
    // it.
    ElGrid->OnColumnMoved = [this](QObject *Sender, int FromIndex, int ToIndex) {
        GuardarRejillaCambiada(Sender, FromIndex, ToIndex);
    };
    try {
        std::unique_ptr<TKRMTable> filtro = AbrirFiltro(this);
        // Joins the failure to open with the other errors caught below, so the form still opens,
        // with one warning.
        if (!filtro) throw std::runtime_error("FILTRO");
        if (LocalizarLayout(filtro.get(), ClaveRejilla(NombreForm, ElGrid))) {
            const QString campos = LineaCampos(filtro->FieldByName(QStringLiteral("Filtro"))->AsString());

            struct Disenada
            {
                QString campo, titulo, lista;
                int ancho = 0;
                bool visible = true;
                bool colocada = false;
            };
            // The saved text holds only field, width and caption. Pick lists and visibility have
            // to be copied from the designed columns before Clear() removes them.
            QList<Disenada> disenadas;
            TDBGridColumns &columnas = ElGrid->Columns();
            for (int i = 0; i < columnas.Count(); ++i) {
                const TColumn *c = columnas.Items(i);
                disenadas.append({c->FieldName(), c->Title().Caption(), ListaSeleccion(c), c->Width(), c->Visible()});
            }
            // Skipping columns already placed lets two designed columns on the same field pair up
            // with two saved items, in order. The pointers stay valid because the list no longer
            // grows.
            auto disenadaDe = [&](const QString &campo) -> Disenada * {
                for (Disenada &d : disenadas)
                    if (!d.colocada && d.campo.compare(campo, Qt::CaseInsensitive) == 0) return &d;
                return nullptr;
            };

            columnas.Clear();
            for (const QString &item : campos.split(u'|')) {
                // The text ends in "|", so "A,50,x|" splits into "A,50,x" and an empty item that
                // marks the end.
                if (item.isEmpty()) break;
                const QStringList partes = item.split(u',');
                const QString campo = partes.value(0);
                Disenada *d = disenadaDe(campo);
                // Marked even if the column cannot be added below, so the second loop does not try
                // the same field again and repeat the warning.
                if (d) d->colocada = true;
                TColumn *c = AgregarColumna(ElGrid, campo, partes.value(2), Ancho(partes.value(1)));
                // A saved field with no designed counterpart keeps its column, but there is no
                // pick list or visibility to restore.
                if (!c || !d) continue;
                AsignarListaSeleccion(c, d->lista);
                if (!d->visible) c->SetVisible(false);
            }
            // Columns the form gained after the layout was saved go last, as designed.
            for (const Disenada &d : disenadas) {
                if (d.colocada) continue;
                TColumn *c = AgregarColumna(ElGrid, d.campo, d.titulo, d.ancho);
                if (!c) continue;
                AsignarListaSeleccion(c, d.lista);
                c->SetVisible(d.visible);
            }
        }
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡Imposible restablecer la configuración de la rejilla!"));
    }
    // Done whether or not a layout was found. Both hooks must be present, since the translation
    // follows the visibility pass on the same form.
    const auto &h = HooksGenemodu();
    if (h.reasignaVisible && h.setInternacionalizacion) {
        if (QWidget *form = BuscarSiguienteFormulario(ElGrid)) {
            h.reasignaVisible(form);
            h.setInternacionalizacion(form, QString());
        }
    }
}

void TModuloDatos::GuardarConfiguracionGrid(const QString &NombreForm, TKRMDBGrid *ElGrid)
{
    if (!ElGrid) return;
    const QString clave = ClaveRejilla(NombreForm, ElGrid);
    // Uses the same key as the stored record; without a reported change the user is not asked.
    if (!ExtraerRejillaCambiada(clave)) return;
    // Starting from "NO" means that a confirmation which leaves the answer untouched saves
    // nothing.
    QString respuesta = QStringLiteral("NO");
    ConfirmacionSegunSilencio(QStringLiteral("La Configuración de la Rejilla ha Cambiado. ¿Desea guardarla?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta == QLatin1String("NO")) return;

    std::unique_ptr<TKRMTable> filtro = AbrirFiltro(this);
    if (!filtro) throw EAbort();

    // Two columns give, for example, "Campos=Codigo,80,Code|Nombre,200,Name|".
    // AplicarConfiguracionGrid reads the pieces by position, so both must change together.
    QString campos = QStringLiteral("Campos=");
    const TDBGridColumns &columnas = ElGrid->Columns();
    for (int i = 0; i < columnas.Count(); ++i) {
        const TColumn *c = columnas.Items(i);
        campos += c->FieldName() + u',' + QString::number(c->Width()) + u',' + c->Title().Caption() + u'|';
    }
    try {
        // Reusing an existing record keeps one layout per form and grid; the key fields are
        // written only for a new one.
        if (LocalizarLayout(filtro.get(), clave)) {
            filtro->Edit();
        } else {
            filtro->Append();
            filtro->FieldByName(QStringLiteral("NombreTabla"))->SetAsString(clave);
            filtro->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QString());
        }
        filtro->FieldByName(QStringLiteral("Filtro"))->SetAsString(LineaFuente(ElGrid, false) + kCRLF + campos);
        filtro->Post();
    } catch (const std::exception &) {
        try {
            // Drops the half-made edit. An error here is swallowed so that the message below still
            // appears.
            filtro->Cancel();
        } catch (...) {
        }
        MensajeSegunSilencio(QStringLiteral("No ha sido posible guardar la configuración de la Rejilla"));
    }
}

// Only the stored record goes; the grid on screen keeps its present columns. With no record there
// is nothing to delete and no error.
void TModuloDatos::EliminarConfiguracionGrid(const QString &NombreForm, TKRMDBGrid *ElGrid)
{
    if (!ElGrid) return;
    MensajeInformacionSegunSilencio(
        QStringLiteral("La Configuración de la Rejilla estará disponible la próxima vez que ejecute la consulta"));
    std::unique_ptr<TKRMTable> filtro = AbrirFiltro(this);
    if (!filtro) throw EAbort();
    try {
        if (LocalizarLayout(filtro.get(), ClaveRejilla(NombreForm, ElGrid))) filtro->Delete();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("No ha sido posible restaurar la configuración de la Rejilla"));
    }
}

QString TModuloDatos::GetConfiguracionGrid(TDBGrid *ElGrid)
{
    if (!ElGrid) return QString();
    QString campos = QStringLiteral("Campos=");
    const TDBGridColumns &columnas = ElGrid->Columns();
    for (int i = 0; i < columnas.Count(); ++i) {
        const TColumn *c = columnas.Items(i);
        // The display format belongs to the field, not the column. The cast gives null for a
        // missing or non-numeric field, and the format is then left empty.
        const auto *numerico = qobject_cast<const TNumericField *>(c->Field());
        // The pieces are field, width, caption, format and visibility, numbered 0 to 4 when
        // SetConfiguracionGrid reads them. The separator after the fifth adds an empty sixth
        // piece, which is ignored.
        campos += c->FieldName() + kSeparador + QString::number(c->Width()) + kSeparador + c->Title().Caption()
            + kSeparador + (numerico ? numerico->DisplayFormat() : QString()) + kSeparador
            + (c->Visible() ? QStringLiteral("Visible") : QStringLiteral("NoVisible")) + kSeparador + u'|';
    }
    return LineaFuente(ElGrid, true) + kCRLF + campos;
}

// Expects the text of GetConfiguracionGrid; its font line is not applied. A text without a
// "Campos" value leaves the grid with no columns, because the first item is already empty.
void TModuloDatos::SetConfiguracionGrid(TDBGrid *ElGrid, const QString &ConfiguracionGrid)
{
    if (!ElGrid) return;
    const QString campos = LineaCampos(ConfiguracionGrid);
    TDBGridColumns &columnas = ElGrid->Columns();
    // Pick lists are not in the text, so they are kept by upper-case field name across Clear(). If
    // two columns share a field, the later list wins.
    QHash<QString, QString> listas;
    for (int i = 0; i < columnas.Count(); ++i) {
        const TColumn *c = columnas.Items(i);
        const QString lista = ListaSeleccion(c);
        if (!lista.isEmpty()) listas.insert(c->FieldName().toUpper(), lista);
    }
    columnas.Clear();
    for (const QString &item : campos.split(u'|')) {
        if (item.isEmpty()) break;
        const QStringList partes = item.split(kSeparador);
        TColumn *c = AgregarColumna(ElGrid, partes.value(0), partes.value(2), Ancho(partes.value(1)));
        if (!c) continue;
        // Anything but the exact word "Visible", a missing piece included, hides the column.
        c->SetVisible(partes.value(4) == QLatin1String("Visible"));
        const QString formato = partes.value(3);
        TDataSet *datos = ElGrid->DataSet();
        // Set on the data set's own field, so other controls showing that field take the format
        // too.
        if (!formato.isEmpty() && datos)
            if (auto *numerico = qobject_cast<TNumericField *>(datos->FindField(c->FieldName())))
                numerico->SetDisplayFormat(formato);
        AsignarListaSeleccion(c, listas.value(partes.value(0).toUpper()));
    }
}
