// Translation of a form's or data module's texts into the interface language, through the core
// data module's translated texts (keyed by the Spanish text).
#include "genew/nucleo/Geneinic.h"
#include "genew/modulo/GenemoduServicios.h"

#include "genew/rutinas/GenerutiComponentes.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DBRadioGroup.h"

#include <QMetaProperty>
#include <QPointer>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A published property of one of the text kinds.
bool EsPropiedadTexto(const QObject *c, const char *nombre, QMetaProperty &p)
{
    // Only properties declared in the class or its bases are found here; one added at run time
    // with setProperty gives -1. The caller may use p only after a true result, because it is also
    // filled in for properties that then fail the type test.
    const int i = c->metaObject()->indexOfProperty(nombre);
    if (i < 0)
        return false;
    p = c->metaObject()->property(i);
    return p.isReadable() && p.isWritable() && p.metaType().id() == QMetaType::QString;
}

} // namespace

// Each text read from a component is itself the key of the lookup, so the texts must still be the
// Spanish ones when this runs. The form's own title goes first, then single text properties, then
// texts held in lists, cells and columns.
void TfGENEINIC::SetInternacionalizacion(QObject *Componente, const QString &Idioma)
{
    const QString idioma = Idioma.isEmpty() ? IdiomaInterfaz : Idioma;
    // Without a language, a component or an installed translation service nothing is touched, and
    // the form keeps its designed texts.
    if (idioma.isEmpty() || !Componente || !ServiciosModuloDatos().getMsgIdioma)
        return;
    const auto traducir = [this](const QString &texto, const QString &lengua = QString()) {
        return ServiciosModuloDatos().getMsgIdioma(texto, QString(), lengua);
    };

    if (generuti::EsFormulario(Componente)) {
        auto *forma = static_cast<QWidget *>(Componente);
        QMetaProperty p;
        // A form that publishes a writable Caption is translated through it; any other form has
        // its window title translated instead.
        if (EsPropiedadTexto(forma, "Caption", p))
            p.write(forma, traducir(p.read(forma).toString(), idioma));
        else
            forma->setWindowTitle(traducir(forma->windowTitle(), idioma));
    }

    // A control may rebuild its inner parts when a text changes: what goes is skipped.
    QList<QPointer<QObject>> componentes;
    // The list is taken once, before the first write, so components created while texts change are
    // not visited, and destroyed ones turn null in their QPointer.
    for (QObject *c : ComponentesPropios(Componente))
        componentes << c;
    for (const char *nombre : {"Caption", "Hint", "ReportTitle"}) {
        for (QObject *c : componentes) {
            if (!c)
                continue;
            QMetaProperty p;
            if (EsPropiedadTexto(c, nombre, p))
                p.write(c, traducir(p.read(c).toString()));
        }
    }

    // This second pass serves the classes whose texts are not a single string property. The first
    // matching branch wins.
    for (QObject *c : componentes) {
        if (!c)
            continue;
        if (auto *rejilla = qobject_cast<TDBGrid *>(c)) {
            TDBGridColumns &columnas = rejilla->Columns();
            for (int i = 0; i < columnas.Count(); ++i)
                if (TColumn *columna = columnas.Items(i))
                    columna->Title().SetCaption(traducir(columna->Title().Caption()));
        } else if (c->inherits("TStringGrid") && qobject_cast<QTableWidget *>(c)) {
            // Row 0 is translated only when it is a fixed (title) row.
            auto *tabla = static_cast<QTableWidget *>(c);
            // A missing FixedRows property reads as 0, so such a grid is left alone and its data
            // in row 0 stays untouched.
            if (c->property("FixedRows").toInt() < 1)
                continue;
            // A cell that was never given an item is null and is skipped.
            for (int col = 0; col < tabla->columnCount(); ++col) {
                if (QTableWidgetItem *celda = tabla->item(0, col))
                    celda->setText(traducir(celda->text()));
            }
        } else if (auto *navegador = qobject_cast<TDBNavigator *>(c)) {
            for (int b = int(TNavigateBtn::nbFirst); b <= int(TNavigateBtn::nbRefresh); ++b)
                if (QToolButton *boton = navegador->Button(TNavigateBtn(b)))
                    boton->setToolTip(traducir(boton->toolTip()));
        } else if (auto *vista = qobject_cast<QTreeWidget *>(c); vista && c->inherits("TListView")) {
            QTreeWidgetItem *cabecera = vista->headerItem();
            for (int col = 0; cabecera && col < cabecera->columnCount(); ++col)
                cabecera->setText(col, traducir(cabecera->text(col)));
        } else if (auto *grupo = qobject_cast<TDBRadioGroup *>(c)) {
            // The items are changed in a copy and set back in one call, keeping their number and
            // order.
            QStringList elementos = grupo->Items();
            for (QString &e : elementos)
                e = traducir(e);
            grupo->SetItems(elementos);
        } else if (c->inherits("TRadioGroup") || c->inherits("TQRSysData")) {
            // Plain radio groups and report system-data fields publish their texts as
            // "Items" and "Text".
            const char *nombre = c->inherits("TRadioGroup") ? "Items" : "Text";
            // A property that does not exist gives an invalid variant, which matches neither type
            // below, so nothing is written.
            const QVariant v = c->property(nombre);
            if (v.typeId() == QMetaType::QStringList) {
                QStringList elementos = v.toStringList();
                for (QString &e : elementos)
                    e = traducir(e);
                c->setProperty(nombre, elementos);
            } else if (v.typeId() == QMetaType::QString) {
                c->setProperty(nombre, traducir(v.toString()));
            }
        }
    }
}
