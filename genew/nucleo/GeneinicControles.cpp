// Control re-assignment: the kernel gives a form's components the company's display masks,
// the time and date display of date-time fields, hints naming each control (administrator
// mode), the controls, tab pages and grid columns hidden for the current user, and read-only
// tables for users whose access to the program is read-only.
#include "genew/nucleo/Geneinic.h"

#include "genew/nucleo/GeneinicDefiniciones.h"
#include "genew/nucleo/GeneinicServiciosModulo.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DataSet.h"
#include "platform/db/DateTimeFields.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PopupMenu.h"

#include <QApplication>
#include <QCursor>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// The design-time marker of a mask that takes the company's mask.
const QString kMascaraEstandar = QStringLiteral("#,###.##");

// The name returned here is what ReasignaPlantilla searches for fragments. A component of another
// kind gives an empty name, which matches no fragment and so ends with PlantillasNumericas[0].
QString NombreComponente(QObject *componente)
{
    if (auto *campo = qobject_cast<TField *>(componente)) return campo->FieldName();
    if (componente->inherits("TQRExpr")) return LeerValorPropiedad(componente, QStringLiteral("Expression")).toString();
    if (componente->inherits("TQRDBText")) return LeerValorPropiedad(componente, QStringLiteral("DataField")).toString();
    return QString();
}

// The DisplayFormat of a field, or the published one of any other component.
bool LeerDisplayFormat(QObject *componente, QString &formato)
{
    // Numeric and date-time fields are read through their own accessors, and anything else through
    // the published property.
    if (auto *n = qobject_cast<TNumericField *>(componente)) {
        formato = n->DisplayFormat();
        return true;
    }
    if (auto *f = qobject_cast<TDateTimeField *>(componente)) {
        formato = f->DisplayFormat();
        return true;
    }
    // On false, formato is left untouched, so the caller must test the result before using it.
    if (!TienePropiedad(componente, QStringLiteral("DisplayFormat"))) return false;
    formato = LeerValorPropiedad(componente, QStringLiteral("DisplayFormat")).toString();
    return true;
}

// Writes by the same three routes that LeerDisplayFormat reads, in the same order. The last one
// takes for granted that the property exists, so call this only after LeerDisplayFormat has
// returned true.
void AsignarDisplayFormat(QObject *componente, const QString &formato)
{
    if (auto *n = qobject_cast<TNumericField *>(componente)) n->SetDisplayFormat(formato);
    else if (auto *f = qobject_cast<TDateTimeField *>(componente)) f->SetDisplayFormat(formato);
    else AsignarValorPropiedad(componente, QStringLiteral("DisplayFormat"), Variant(formato));
}

// The data module's text handlers of time and date fields; without the module the field keeps
// its own text.
void TextoHoraAlLeer(TField *campo, QString &texto, bool mostrar)
{
    if (ModuloDatos) ModuloDatos->GetTextHora(campo, texto, mostrar);
    else texto = campo->AsString();
}

void TextoFechaAlLeer(TField *campo, QString &texto, bool mostrar)
{
    if (ModuloDatos) ModuloDatos->GetTextFecha(campo, texto, mostrar);
    else texto = campo->AsString();
}

void TextoHoraAlEscribir(TField *campo, const QString &texto)
{
    if (ModuloDatos) ModuloDatos->SetTextHora(campo, texto);
    else campo->SetAsString(texto);
}

// ReasignaVisible relies on this test before its static_cast to QWidget.
bool EsControl(QObject *o)
{
    return o->isWidgetType();
}

// The whole entry must match, ignoring case: "fventas.bguardar" finds "fVentas.bGuardar", but
// "fVentas" alone does not.
bool EnLista(const QStringList &lista, const QString &referencia)
{
    return lista.contains(referencia, Qt::CaseInsensitive);
}

// A tab page: a widget shown as a page of a tab control.
bool OcultarPestana(QWidget *pagina)
{
    if (TienePropiedad(pagina, QStringLiteral("TabVisible"))) {
        AsignarValorPropiedad(pagina, QStringLiteral("TabVisible"), Variant(false));
        return true;
    }
    // A QTabWidget keeps its pages inside an inner stacked widget, so the tab control is not the
    // page's direct parent and the search has to climb.
    for (QWidget *w = pagina->parentWidget(); w; w = w->parentWidget())
        if (auto *pestanas = qobject_cast<QTabWidget *>(w)) {
            const int i = pestanas->indexOf(pagina);
            // The control lies somewhere inside a page without being one. False tells the caller
            // to hide it as an ordinary control.
            if (i < 0) return false;
            pestanas->setTabVisible(i, false);
            return true;
        }
    return false;
}

// prefijo is the form and grid names, each followed by a dot. With a dataset, an entry is that
// prefix, the dataset's name and the field name with no dot between them: "fVentas.Rejilla." +
// "Tabla" + "Precio" gives "fVentas.Rejilla.TablaPrecio".
void OcultarColumnas(TDBGrid *rejilla, const QString &prefijo, const QStringList &lista)
{
    const TDataSource *fuente = rejilla->DataSource();
    if (fuente) {
        TDataSet *ds = fuente->DataSet();
        if (!ds) return;
        for (TField *campo : ds->Fields())
            if (EnLista(lista, prefijo + ds->objectName() + campo->FieldName()))
                OcultarColumnaDBGrid(campo->FieldName(), rejilla);
        return;
    }
    // Without a data source the dataset's name is not known, so an entry counts when it starts
    // with the prefix and ends with the column's field name, whatever stands between. This
    // comparison is case-sensitive, unlike EnLista.
    for (int i = 0; i < rejilla->Columns().Count(); ++i) {
        TColumn *c = rejilla->Columns()[i];
        for (const QString &linea : lista)
            if (linea.startsWith(prefijo) && linea.endsWith(c->FieldName())) {
                c->SetVisible(false);
                break;
            }
    }
}

// The hidden-control list from a stored text: one reference per line, sorted, no duplicates.
QStringList ListaOrdenada(const QString &texto)
{
    // "\r\n" comes first among the alternatives so that a Windows line end is taken as one break.
    QStringList lista = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
    lista.sort(Qt::CaseInsensitive);
    // Only exact repeats go; entries differing in case both stay, which does not matter to
    // EnLista.
    lista.removeDuplicates();
    return lista;
}

QString ControlesNoVisiblesGuardados()
{
    const auto &leer = geneinic::Servicio(ServiciosModuloDatos().leerConfiguracionUsuario,
                                          "LeerConfiguracionUsuario");
    return leer(QString::number(CodigoUsuarioActual), QStringLiteral("ControlesNoVisibles"), QString());
}

} // namespace

void TfGENEINIC::ReasignaPlantillaComponentes(QObject *Sender)
{
    if (!Sender) return;
    for (QObject *componente : ComponentesPropios(Sender)) ReasignaPlantillaComponente(componente);
}

void TfGENEINIC::ReasignaPlantillaComponente(QObject *Componente)
{
    if (!Componente) return;
    const QString nombre = NombreComponente(Componente);
    QString formato;
    // Only a format exactly equal to the marker is replaced; any other format set at design time
    // is kept.
    if (LeerDisplayFormat(Componente, formato) && formato == kMascaraEstandar)
        AsignarDisplayFormat(Componente, ReasignaPlantilla(nombre));
    if (TienePropiedad(Componente, QStringLiteral("Mask"))
        && LeerValorPropiedad(Componente, QStringLiteral("Mask")).toString() == kMascaraEstandar)
        AsignarValorPropiedad(Componente, QStringLiteral("Mask"), Variant(ReasignaPlantilla(nombre)));

    auto *fecha = qobject_cast<TDateTimeField *>(Componente);
    if (!fecha) return;
    // The component's object name decides here, not its field name, and the time format set below
    // overrides any company mask given above.
    if (fecha->objectName().contains(QLatin1String("Hora"), Qt::CaseInsensitive)) {
        fecha->SetDisplayFormat(QStringLiteral("HH:MM:SS"));
        fecha->SetEditMask(QString());
        fecha->OnSetText = TextoHoraAlEscribir;
        fecha->OnGetText = TextoHoraAlLeer;
    } else {
        // A date field keeps its display format, edit mask and OnSetText; only the reading of its
        // text changes.
        fecha->OnGetText = TextoFechaAlLeer;
    }
}

// The first match wins, so the order is the rule: "PrecioImporte" takes mask 2, not 3. "Total" is
// tried after the configured lists, so a fragment "TotalKilos" in list 4 gives mask 4 to that
// field instead of 3.
QString TfGENEINIC::ReasignaPlantilla(const QString &NombreCampo)
{
    const auto contiene = [&](const QString &parte) {
        // Every string contains the empty one, so a blank fragment would otherwise claim all the
        // fields that reach its list.
        return !parte.isEmpty() && NombreCampo.contains(parte, Qt::CaseInsensitive);
    };
    if (contiene(QStringLiteral("Precio"))) return PlantillasNumericas[2];
    if (contiene(QStringLiteral("Importe"))) return PlantillasNumericas[3];
    for (int i = 1; i <= 5; ++i)
        for (const QString &fragmento : ListasPlantillas[i])
            if (contiene(fragmento.trimmed())) return PlantillasNumericas[i];
    if (contiene(QStringLiteral("Total"))) return PlantillasNumericas[3];
    return PlantillasNumericas[0];
}

void TfGENEINIC::ReasignaHint(QObject *Componente)
{
    if (!Componente) return;
    CursorEspera reloj;
    const QString propietario = Componente->objectName();
    // The hint becomes owner.control, the same form of reference that ReasignaVisible looks up in
    // the hidden list. Any earlier hint text is overwritten.
    for (QObject *c : ComponentesPropios(Componente))
        if (TienePropiedad(c, QStringLiteral("Hint")))
            AsignarValorPropiedad(c, QStringLiteral("Hint"), Variant(propietario + u'.' + c->objectName()));
    if (ControlesNoVisibles.isEmpty() && ModuloDatosActivo)
        ControlesNoVisibles = ListaOrdenada(ControlesNoVisiblesGuardados());
}

// The application's current hint: the Sender's when it publishes one, else that of the control
// under the mouse (or its nearest container that has one).
void TfGENEINIC::ApplicationOnHint(QObject *Sender)
{
    QWidget *principal = generuti::FormularioPrincipal();
    if (!principal) return;
    QString hint;
    if (Sender && TienePropiedad(Sender, QStringLiteral("Hint"))) {
        hint = LeerValorPropiedad(Sender, QStringLiteral("Hint")).toString();
    } else {
        // The climb stops at the first hint that is not empty.
        for (QWidget *w = QApplication::widgetAt(QCursor::pos()); w && hint.isEmpty(); w = w->parentWidget())
            if (TienePropiedad(w, QStringLiteral("Hint"))) hint = LeerValorPropiedad(w, QStringLiteral("Hint")).toString();
    }
    // With "Guardar|Guarda el registro" the window title becomes "Guarda el registro"; without a
    // bar the whole hint is shown.
    const qsizetype barra = hint.indexOf(u'|');
    principal->setWindowTitle(barra < 0 ? hint : hint.mid(barra + 1));
}

void TfGENEINIC::HintAppEventShowHint(QString &HintStr, bool &, int &HideTimeout)
{
    // The time grows with the length of the text: 50 characters give 3000.
    HideTimeout = 60 * int(HintStr.size());
}

// This only hides. A control whose entry has been removed from the stored list is not shown again
// by another call on the same form.
void TfGENEINIC::ReasignaVisible(QObject *Componente)
{
    if (!Componente || !ModuloDatosActivo) return;
    const QString guardado = ControlesNoVisiblesGuardados();
    // With nothing stored, ControlesNoVisibles keeps what it held before.
    if (guardado.isEmpty()) return;
    // Commas become line breaks, so entries separated either way are split by ListaOrdenada.
    ControlesNoVisibles = ListaOrdenada(QString(guardado).replace(u',', QLatin1String("\r\n")));
    const QString propietario = Componente->objectName();
    for (QObject *c : ComponentesPropios(Componente)) {
        if (!EsControl(c)) continue;
        try {
            auto *control = static_cast<QWidget *>(c);
            const QString referencia = propietario + u'.' + c->objectName();
            if (EnLista(ControlesNoVisibles, referencia) && !OcultarPestana(control)) control->setVisible(false);
            // Columns are checked even when the grid itself is not listed, since they have entries
            // of their own.
            if (auto *rejilla = qobject_cast<TDBGrid *>(c))
                OcultarColumnas(rejilla, referencia + u'.', ControlesNoVisibles);
        } catch (...) {
            // a control that refuses does not stop the others
        }
    }
}

// Access is not checked here: calling this makes the form's tables and queries read-only, and
// nothing in it turns that back.
void TfGENEINIC::ReasignaSoloLectura(QObject *Componente)
{
    if (!Componente || !ModuloDatosActivo) return;
    CursorEspera reloj;
    for (QObject *c : ComponentesPropios(Componente)) {
        if (auto *tabla = qobject_cast<TKRMTable *>(c)) tabla->SetReadOnly(true);
        else if (auto *consulta = qobject_cast<TKRMQuery *>(c)) consulta->SetReadOnly(true);
    }
}
