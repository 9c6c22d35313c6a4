// The order entry's print button: the order's document opens by class, preset to the current
// order and to the lines selected in the grid, and the grid keeps its current line.
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/BookmarkList.h"
#include "platform/db/Field.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCOMLDOC.h"
#include "purchasing/Ccompedi.h"

#include <QApplication>
#include <QPointer>

namespace {

// Clicks the order entry's print button over stored rows and reads back the TfCCOMLDOC form it
// opens. SetUp registers that class, stores order 1234 with three lines and builds the entry on
// them, so the rows must exist first. The test then marks grid rows, clicks and compares the
// preset edits. Documentos finds the opened forms among the application's widgets, because the
// click hands back no pointer. TearDown deletes those forms before the entry and puts an empty
// factory in the registration's place.
class ImpresionPedido : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        // A skip or a fatal failure only returns from the function that raised it, so the base
        // SetUp's outcome has to be tested here; otherwise the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        RegistrarClaseFormulario<TfCCOMLDOC>(QStringLiteral("TfCCOMLDOC"));
        CrearTablas({QStringLiteral("IMPRESO")});
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (25, 'Aceros Norte')"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Estado, TipoPedido) "
                                "VALUES (1234, '2026-01-10', 25, 'Pendiente', 'Normal')"));
        for (int linea : {1, 2, 3})
            Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoProveedor, Cantidad, Estado) "
                                    "VALUES (1234, %1, 25, 1, 'Pendiente')")
                         .arg(linea));
        ListadoPedidoLineas = QStringLiteral("Todas");
        entrada = new TfCCOMPEDI(QCoreApplication::instance());
        // Messages recorded while the entry was being built are dropped, so the text shown when
        // the form count fails comes from the clicks.
        dialogos.clear();
    }
    void TearDown() override
    {
        for (TfCCOMLDOC *f : Documentos()) delete f;
        // Deleting through a QPointer also covers a setup that stopped early: the pointer is then
        // null and the delete does nothing.
        delete entrada.data();
        RegistrarClaseFormulario(QStringLiteral("TfCCOMLDOC"), TFabricaFormulario());
        FormulariosCompras::TearDown();
    }

    static QList<TfCCOMLDOC *> Documentos()
    {
        QList<TfCCOMLDOC *> formas;
        // allWidgets includes hidden and nested widgets too, so a form is found however it was
        // opened; the cast drops the rest.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *f = qobject_cast<TfCCOMLDOC *>(w)) formas << f;
        return formas;
    }

    QPointer<TfCCOMPEDI> entrada;
};

TEST_F(ImpresionPedido, PrintButtonOpensTheDocumentPresetToTheOrderAndSelectedLines)
{
    const struct
    {
        QList<int> seleccion;
        // Rows 1 and 3 give "1,3," with the trailing comma kept, and an empty selection gives
        // "Todas".
        const char *lineas;
    } casos[] = {{{1, 3}, "1,3,"}, {{}, "Todas"}};
    for (const auto &c : casos) {
        TfCCOMPEDI &f = *entrada;
        TBookmarkList &seleccion = f.DBGrid1->SelectedRows();
        seleccion.Clear();
        // A row is marked where the table stands, so the loop has to move the table itself and
        // ends past the last line.
        for (f.Table2->First(); !f.Table2->Eof(); f.Table2->Next())
            if (c.seleccion.contains(f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger()))
                seleccion.SetCurrentRowSelected(true);
        ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(2)));
        f.pbImprimir->OnClick(f.pbImprimir);
        EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), 2) << c.lineas;
        const QList<TfCCOMLDOC *> formas = Documentos();
        ASSERT_EQ(formas.size(), 1) << dialogos.join(u'\n').toStdString();
        TfCCOMLDOC &d = *formas.first();
        EXPECT_EQ(d.objectName(), QStringLiteral("fCCOMLDOC"));
        EXPECT_EQ(d.DesdeNumeroPedido->Text(), QStringLiteral("1234"));
        EXPECT_EQ(d.HastaNumeroPedido->Text(), QStringLiteral("1234"));
        EXPECT_EQ(d.DesdeProveedor->Text(), QStringLiteral("25"));
        EXPECT_EQ(d.HastaProveedor->Text(), QStringLiteral("25"));
        EXPECT_EQ(d.DesdeFecha->Text(), QStringLiteral("10/01/2026"));
        EXPECT_EQ(d.HastaFecha->Text(), QStringLiteral("10/01/2026"));
        EXPECT_EQ(d.LineasAImprimir->Text(), QString::fromLatin1(c.lineas));
        // The next case counts the open forms again, and a form left over from this one would make
        // two.
        delete &d;
    }
}

} // namespace
