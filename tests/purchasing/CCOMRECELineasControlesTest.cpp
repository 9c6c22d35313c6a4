// What the receipt form shows after each change of its lines: every data-aware control of the
// header and the lines, and every cell of the lines' grid, as a form opened afresh on the same
// receipt and line shows them.
#include "LineasRecepcionPrueba.h"

#include "genew/modulo/RegistroFormularios.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"

#include <QAbstractItemModel>
#include <QPointer>

#include <functional>

namespace {

// "name=text" of each data-aware control (with "|L" when it is read-only), then the grid's
// rows, one line each.
QStringList Mostrado(TfCCOMRECE &f)
{
    // The texts are collected in the order findChildren returns the widgets, so two results can be
    // compared only between forms that build their controls in the same order. Lookups add their
    // index, which tells apart entries with equal text.
    QStringList s;
    for (QWidget *w : f.findChildren<QWidget *>()) {
        const QString n = w->objectName() + u'=';
        if (auto *e = qobject_cast<TDBEdit *>(w)) s << n + e->text() + (e->isReadOnly() ? QStringLiteral("|L") : QString());
        else if (auto *m = qobject_cast<TDBMemo *>(w)) s << n + m->Text() + (m->isReadOnly() ? QStringLiteral("|L") : QString());
        else if (auto *c = qobject_cast<TDBLookupComboBox *>(w)) s << n + QString::number(c->currentIndex()) + u'|' + c->currentText();
        else if (auto *c = qobject_cast<TDBComboBox *>(w)) s << n + c->currentText();
    }
    const QAbstractItemModel *modelo = f.DBGrid1->model();
    // Reading the model instead of the painted grid also covers rows scrolled out of view.
    for (int fila = 0; fila < modelo->rowCount(); ++fila) {
        QStringList celdas;
        for (int col = 0; col < modelo->columnCount(); ++col) celdas << modelo->index(fila, col).data().toString();
        s << QStringLiteral("fila %1: ").arg(fila) + celdas.join(u'|');
    }
    return s;
}

TEST_F(LineasRecepcion, LaFormaMuestraTrasCadaCambioDeLineasLoQueMuestraAbiertaDeNuevo)
{
    Articulo(QStringLiteral("A"));
    Articulo(QStringLiteral("B"));
    TfCCOMRECE &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(1)}));
    const auto lineaActual = [&f] { return f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(); };
    // Walks the lines with the form's own cursor, so the line controls follow it. If the number is
    // not found, the cursor is left at the end.
    const auto irALinea = [&f](int linea) {
        for (f.Table2->First(); !f.Table2->Eof(); f.Table2->Next())
            if (f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger() == linea) return;
    };
    {
        // The settings come back before the lines are read.
        ScopedFormatSettings ajustes;
        // The steps build on each other and must run in this order: each one starts from the lines
        // and the cursor position the previous one left.
        const struct
        {
            const char *paso;
            std::function<void()> hacer;
        } pasos[] = {
            {"a line posted", [&] { Grabar(QStringLiteral("A"), 12.5, 3.35, 2.5); }},
            {"another line", [&] { Grabar(QStringLiteral("B"), 4, 2.5); }},
            {"the same amounts again", [&] { Grabar(QStringLiteral("B"), 4, 2.5); }},
            {"the first line's quantity edited",
             [&] {
                 irALinea(1);
                 f.Table2->Edit();
                 Teclear("Cantidad", Variant(7.5));
                 f.Table2->Post();
             }},
            {"the second line deleted",
             [&] {
                 irALinea(2);
                 f.Table2->Delete();
             }},
            {"a line taken back", [&] { Grabar(QStringLiteral("A"), -2, 100.5); }},
            {"a point as the decimal mark",
             [&] {
                 // The open form has shown its texts with the former settings, whereas the fresh
                 // one is created after the change. They match only if the open form formats its
                 // values again.
                 FormatSettings = PuntoDecimalFormatSettings();
                 Grabar(QStringLiteral("A"), 1, 0.5);
             }},
        };
        for (const auto &p : pasos) {
            // Emptied for each step, so that a failure message lists only the dialogs of that
            // step.
            dialogos.clear();
            p.hacer();
            // A refused post would leave the table in edit or insert state. Going on would make no
            // sense, as later steps rely on this one.
            ASSERT_EQ(f.Table2->State(), TDataSetState::dsBrowse) << p.paso << dialogos.join(u'\n').toStdString();
            const int linea = lineaActual();
            // The pointer is null if the class name yields no form of this type, which the next
            // check catches.
            QPointer<TfCCOMRECE> otra(qobject_cast<TfCCOMRECE *>(CrearFormularioPorClase(QStringLiteral("TfCCOMRECE"), QCoreApplication::instance())));
            ASSERT_TRUE(otra);
            ASSERT_TRUE(otra->Table1->FindKey({Variant(1)}));
            // The line controls show the current record, so both forms must stand on the same line
            // before they are compared.
            for (otra->Table2->First(); !otra->Table2->Eof(); otra->Table2->Next())
                if (otra->Table2->FieldByName(QStringLiteral("Linea"))->AsInteger() == linea) break;
            EXPECT_EQ(Mostrado(f), Mostrado(*otra)) << p.paso;
            // Removed before the next step, so the lines next change with only the first form
            // open.
            delete otra.data();
        }
    }
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1|A|7,5"), QStringLiteral("3|B|4"), QStringLiteral("4|A|-2"), QStringLiteral("5|A|1")}));
}

} // namespace
