// Opening programs as MDI children of the main window: creating a form by its class or
// bringing an open one forward, naming a program by its menu path, closing a form, pointing a
// form's data components at another company and the notices sections of a notes text.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GenemoduServicios.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// The forms inside the MDI area, in creation order.
QList<QWidget *> HijosMDI()
{
    // Without an MDI area the list is empty, so callers simply find no open form.
    QList<QWidget *> hijos;
    if (QMdiArea *area = TForm::MDIArea())
        for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
            if (sub && sub->widget()) hijos << sub->widget();
    return hijos;
}

// A widget that is not a TForm carries its tag in a dynamic property; one never set reads as 0.
// AsignarTag writes to the same two places.
int TagDe(const QWidget *w)
{
    if (const auto *f = qobject_cast<const TForm *>(w)) return f->Tag();
    return w->property("Tag").toInt();
}

void AsignarTag(QWidget *w, int tag)
{
    if (auto *f = qobject_cast<TForm *>(w))
        f->SetTag(tag);
    else
        w->setProperty("Tag", tag);
}

QMdiSubWindow *SubVentana(QWidget *w)
{
    // A TForm is asked first for its own subwindow. For other widgets the parent is tried, and the
    // result is null when that is no MDI subwindow.
    if (auto *f = qobject_cast<TForm *>(w); f && f->SubWindow()) return f->SubWindow();
    return qobject_cast<QMdiSubWindow *>(w->parentWidget());
}

void Mostrar(QWidget *w)
{
    if (auto *f = qobject_cast<TForm *>(w)) {
        f->Show();
        return;
    }
    // The subwindow has to be shown as well, because a widget inside a hidden parent stays
    // invisible.
    if (QMdiSubWindow *sub = SubVentana(w)) sub->show();
    w->show();
}

void Cerrar(QWidget *w)
{
    if (auto *f = qobject_cast<TForm *>(w))
        f->Close();
    else
        w->close();
}

// A new form of the class. A further instance of a form already open takes the form's name
// followed by "_" and the first free number.
QWidget *CrearInstancia(const QString &Clase, const QString &NombreForm)
{
    QWidget *w = CrearFormularioPorClase(Clase, nullptr);
    if (!w) throw ENoDisponible(QStringLiteral("LlamarPrograma(") + Clase + u')');
    QString base = w->objectName().isEmpty() ? NombreForm : w->objectName();
    // Only the part before the first "_" is kept, so numbers never pile up: "Pedidos_2" goes back
    // to "Pedidos". With "Pedidos" and "Pedidos_1" open, the new form becomes "Pedidos_2".
    base = base.section(u'_', 0, 0);
    QStringList usados;
    for (QWidget *h : HijosMDI())
        if (h != w) usados << h->objectName();
    QString nombre = base;
    for (int n = 1; usados.contains(nombre); ++n) nombre = base + u'_' + QString::number(n);
    w->setObjectName(nombre);
    Mostrar(w);
    return w;
}

} // namespace

// Without "Create" an open instance is reused when one matches; otherwise a new one is made.
// Whichever way the form is obtained, it then gets its tag and the access is registered with the
// action taken.
QWidget *TModuloDatos::LlamarPrograma(const QString &Clase, const QString &NombreForm,
                                      const QString &Opciones)
{
    const bool tag1 = Opciones.contains(QLatin1String("Tag1"));
    const bool tag2 = Opciones.contains(QLatin1String("Tag2"));
    // True for "Tag1" and "Tag2" too. Where it is set, an open form must carry the requested tag;
    // where it is not, any instance will do.
    const bool conTag = Opciones.contains(QLatin1String("Tag"));

    // 1. The open instance, looked for from the last child to the first.
    QWidget *encontrado = nullptr;
    const QList<QWidget *> hijos = HijosMDI();
    for (auto it = hijos.crbegin(); it != hijos.crend(); ++it) {
        QWidget *w = *it;
        // The number after "_" is ignored, so asking for "Pedidos" also finds "Pedidos_1". Going
        // backwards, the instance created last wins.
        if (w->objectName().section(u'_', 0, 0) != NombreForm) continue;
        const int tag = TagDe(w);
        if ((tag1 && tag == 1) || (tag2 && tag == 2) || !conTag) {
            encontrado = w;
            break;
        }
    }

    QWidget *form = nullptr;
    QString accion;
    if (Opciones.contains(QLatin1String("Create"))) {
        // 2. A fresh instance; the one it replaces is asked to close once the new one exists.
        QPointer<QWidget> anterior(encontrado);
        form = CrearInstancia(Clase, NombreForm);
        // The guarded pointer is null if the old form was destroyed in the meantime. As that form
        // is still open while the new one is named, the new one gets a numbered name.
        if (anterior) Cerrar(anterior);
        accion = QStringLiteral("Create");
    } else if (encontrado) {
        // 3.
        form = encontrado;
        QMdiSubWindow *sub = SubVentana(form);
        // Inside the MDI area the subwindow holds the minimized or maximized state, so the form is
        // asked only when it has none.
        const bool normal = !(sub ? sub->isMinimized() || sub->isMaximized() : form->isMinimized() || form->isMaximized());
        if (normal) {
            Mostrar(form);
            accion = QStringLiteral("Show");
        } else {
            if (sub) {
                // A maximized form is also brought back to its normal size here, not just a
                // minimized one.
                sub->showNormal();
                if (QMdiArea *area = TForm::MDIArea()) area->setActiveSubWindow(sub);
            } else {
                form->showNormal();
            }
            form->setFocus();
            accion = QStringLiteral("Restore");
        }
    } else {
        // 4.
        form = CrearInstancia(Clase, NombreForm);
        accion = QStringLiteral("Create");
    }

    // 5.
    if (tag1)
        AsignarTag(form, 1);
    else if (tag2)
        AsignarTag(form, 2);

    // 6.
    RegistrarAccesoAPrograma(form, accion);
    return form;
}

// Tells whether the form is open, not whether it has the focus. The full name is compared, so
// "Pedidos_1" does not count as "Pedidos", unlike in LlamarPrograma.
bool TModuloDatos::FormActivado(const QString &NombreForm)
{
    for (QWidget *w : HijosMDI())
        if (w->objectName() == NombreForm) return true;
    return false;
}

QString TModuloDatos::CerrarForm(QWidget *F, const QString &Opciones)
{
    // F is read here, so it must still point to a live widget. A form that is not among the MDI
    // children is left alone.
    if (!F || !FormActivado(F->objectName())) return QString();
    bool ok = false;
    int espera = ExtraerEntre(Opciones, QStringLiteral("Delay="), QStringLiteral(",")).trimmed().toInt(&ok);
    // "Delay=200," waits 200; a missing, unreadable or negative value waits 500.
    if (!ok || espera < 0) espera = 500;
    Cerrar(F);
    Esperar(espera);
    return QString();
}

QString TModuloDatos::ExtraerCaptiondeArbol(QObject *Sender)
{
    auto *item = qobject_cast<TMenuItem *>(Sender);
    if (!item) return QString();
    // An item directly below a parent without caption is at the top level and is named by its own
    // caption alone.
    if (item->Parent() && item->Parent()->Caption().isEmpty()) return item->Caption();

    QString titulo;
    // The climb stops before the top-level item: for Ventas, Pedidos, Listado the result is
    // "Pedidos Listado". An item with no parent at all gives empty text.
    for (TMenuItem *actual = item; actual && actual->Parent() && !actual->Parent()->Caption().isEmpty();
         actual = actual->Parent()) {
        const QString caption = actual->Caption();
        const qsizetype separador = caption.indexOf(QLatin1String(" > "));
        // The item itself always gives its plain caption; the tag rules apply only to the levels
        // above it.
        if (titulo.isEmpty()) {
            titulo = caption;
        } else if (actual->Tag() == 102) {
            // This level stays out of the path.
        } else if (actual->Tag() == 101 && separador >= 0) {
            // With "Ventas > Listados" above "Diario" the path becomes "Listados Diario (Ventas)".
            // The 3 skips the separator.
            titulo = caption.mid(separador + 3) + u' ' + titulo + QStringLiteral(" (") + caption.left(separador) + u')';
        } else {
            titulo = caption + u' ' + titulo;
        }
    }
    return titulo;
}

bool TModuloDatos::CambiarBaseDatosForm(QObject *Componente, int CodEmpresa)
{
    const auto &h = HooksGenemodu();
    // Both hooks are needed, and this is checked before any component is touched.
    if (!Componente || !h.asignarDatabaseNameAlternativo || !h.aperturaTablaOK) return false;
    for (QObject *c : ComponentesPropios(Componente)) {
        if (auto *tabla = qobject_cast<TKRMTable *>(c)) {
            if (tabla->TableName().isEmpty()) continue;
            // The table is closed before its database changes, and the hook below opens it again.
            tabla->Close();
            h.asignarDatabaseNameAlternativo(tabla, CodEmpresa);
            if (!h.aperturaTablaOK(tabla)) {
                MensajeErrorSegunSilencio(QStringLiteral("¡No ha sido posible abrir la tabla ") + tabla->objectName());
                // The first table that does not open ends the loop; the components handled before
                // it stay on the new company.
                return false;
            }
        } else if (auto *query = qobject_cast<TKRMQuery *>(c)) {
            // Unlike the tables, queries are left closed, so whoever needs their data has to run
            // them again.
            query->Close();
            h.asignarDatabaseNameAlternativo(query, CodEmpresa);
        }
    }
    return true;
}

QString TModuloDatos::ExtraerAviso(const QString &Tipo, const QString &TextoAviso)
{
    if (TextoAviso.trimmed().isEmpty()) return QString();
    QString texto = TextoAviso;
    // CR LF must be replaced before the lone CR; the other way round, each CR LF would turn into
    // two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lineas = texto.split(u'\n');
    // The heading must be a whole line equal to Tipo, colon included. If there is none, the text
    // is taken from its first line.
    if (const qsizetype cabecera = lineas.indexOf(Tipo); cabecera >= 0) lineas = lineas.mid(cabecera + 1);
    for (qsizetype i = 0; i < lineas.size(); ++i)
        if (lineas[i].contains(QLatin1String("Aviso de")) || lineas[i].contains(QLatin1String("Observaciones de"))) {
            // The next heading closes the section. From "Aviso de A:", "x", "Aviso de B:", "y",
            // asking for "Aviso de A:" gives "x". An ordinary line containing one of these phrases
            // also ends it.
            lineas = lineas.mid(0, i);
            break;
        }
    return lineas.join(QStringLiteral("\r\n")).trimmed();
}

void TModuloDatos::MostrarAviso(const QString &Tipo, const QString &TextoAviso)
{
    const QString aviso = ExtraerAviso(Tipo, TextoAviso);
    if (aviso.isEmpty()) return;
    QString titulo = Tipo;
    if (titulo.endsWith(u':')) titulo.chop(1);
    // Checked after the empty case, so a missing viewer raises only when there is a notice to
    // show.
    if (!VisorDetalle()) throw ENoDisponible(QStringLiteral("VisualizarDetalle"));
    VisorDetalle()(titulo, aviso);
}

// Returns a reference to one function shared by the whole program, so assigning to the result
// installs the viewer. It is empty until then.
std::function<void(const QString &, const QString &)> &TModuloDatos::VisorDetalle()
{
    static std::function<void(const QString &, const QString &)> visor;
    return visor;
}

// The functions installed here capture this module, so they must be unlinked with false before it
// is destroyed.
void TModuloDatos::EnlazarServiciosAcceso(bool Enlazar)
{
    TServiciosModuloDatos &servicios = ServiciosModuloDatos();
    if (!Enlazar) {
        servicios.registrarAccesoAPrograma = nullptr;
        servicios.accesoProgramaAutorizado = nullptr;
        servicios.tipoAccesoPrograma = nullptr;
        servicios.llamarPrograma = nullptr;
        return;
    }
    servicios.registrarAccesoAPrograma = [this](QWidget *Form, const QString &Accion) { RegistrarAccesoAPrograma(Form, Accion); };
    servicios.accesoProgramaAutorizado = [this](const QString &CodUsuario, const QString &Titulo, const QString &Opciones) {
        // The user code arrives as text; one that is not a number becomes 0.
        return AccesoProgramaAutorizado(CodUsuario.toInt(), Titulo, Opciones);
    };
    servicios.tipoAccesoPrograma = [this](const QString &CodUsuario, const QString &Titulo, const QString &Opciones) {
        return TipoAccesoPrograma(CodUsuario.toInt(), Titulo, Opciones);
    };
    servicios.llamarPrograma = [this](const QString &Clase, const QString &NombreForm, const QString &Opciones) {
        return LlamarPrograma(Clase, NombreForm, Opciones);
    };
}
