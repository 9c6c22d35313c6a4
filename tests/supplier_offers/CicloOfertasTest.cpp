// A request for quotation to two suppliers, their offers imported from the requests, the
// comparison of the offers and the purchase order from the chosen lines, all through the forms.
#include "../offers/SeleccionLineasPrueba.h"
#include "OPROOFERPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/CheckBox.h"
#include "purchasing/CCOMLDOC.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/Edit.h"
#include "supplier_offers/OPROCCOM.h"
#include "supplier_offers/OPROISOL.h"
#include "supplier_offers/OPROSOLI.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// A format of purchase orders: the supplier's name and, per line, article, description and
// amount.
const char *const kFormatoPedido = "[SISTEMA]\r\nInicioLineas=100\r\nFinLineas=250\r\nAlturaLinea=6\r\n"
                                   "[CABECERA]\r\nFont=Arial;10;Negro;\r\nCamp=10;10;150;NombreProveedor\r\n"
                                   "[LINEAS]\r\nCamp=10;0;40;CodigoArticulo\r\nCamp=60;0;80;Descripcion\r\n"
                                   "Camp=150;0;40;Importe\r\n";

// The fixture adds to the offer forms what the order needs: order and print-format tables, two
// suppliers, two articles, a tax rate and a format. Its helpers call the forms' own handlers, so
// each stage works on the rows that the stage before it saved.
class CicloOfertas : public DialogosSeleccion<FormularioOfertas>
{
protected:
    void SetUp() override
    {
        DialogosSeleccion<FormularioOfertas>::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp, so it has to
        // be tested here before nucleo is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QStringLiteral("PEDIDOC"), QStringLiteral("Database"), QString()));
        for (int p : {1, 2})
            Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA, CodigoMoneda) "
                                    "VALUES (%1, 'Proveedor %1', 'Normal', 1)")
                         .arg(p));
        for (const char *a : {"TOR-10", "ARAND"})
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida, TipoIVA) "
                                    "VALUES ('%1', 'Pieza %1', 'UD', 1)")
                         .arg(QString::fromLatin1(a)));
        // The articles above carry TipoIVA 1, so this rate gives every tax in the test: 21 % of
        // 134.00 is 28.14.
        ModuloDatos->PorcentajeIVA[1] = 21;
        // The test does not create this form itself; it is registered by class name and looked up
        // among the widgets once the order has been generated.
        RegistrarClaseFormulario<TfCCOMLDOC>(QStringLiteral("TfCCOMLDOC"));
        ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QStringLiteral("IMPRESO"), QStringLiteral("Database"), QString()));
        // The format contains line breaks and goes in as a quoted literal, which is why the
        // statement is left open here and closed by the last parenthesis.
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, Instrucciones) "
                                "VALUES ('PP1', 'Pedido', 'Pedido Proveedor', 'A4', ")
                 + Entrecomillar(QString::fromLatin1(kFormatoPedido)) + u')');
    }
    void TearDown() override
    {
        // The forms are gathered first and deleted afterwards. Deleting one inside the loop would
        // also destroy its child widgets, whose pointers are still in the list being walked.
        QList<TfCCOMLDOC *> documentos;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *f = qobject_cast<TfCCOMLDOC *>(w)) documentos << f;
        qDeleteAll(documentos);
        // An empty factory replaces the one registered in SetUp, so the registration does not
        // outlast the test.
        RegistrarClaseFormulario(QStringLiteral("TfCCOMLDOC"), TFabricaFormulario());
        DialogosSeleccion<FormularioOfertas>::TearDown();
    }

    // A request typed in the request entry.
    void SolicitudPorFormulario(int proveedor, std::initializer_list<std::pair<const char *, double>> lineas)
    {
        TfOPROSOLI f(QCoreApplication::instance());
        f.AgregarClick(nullptr);
        // No user leaves the edit here, so the supplier is put in both the edit and the field, and
        // the exit handler is then called by hand.
        f.EditCodigoProveedor->setText(QString::number(proveedor));
        f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(proveedor);
        f.EditCodigoProveedorExit(nullptr);
        f.Table1->FieldByName(QStringLiteral("NuestraReferencia"))->SetAsString(QStringLiteral("R-1"));
        // The header is saved before the first line is touched, since the lines belong to it.
        f.GrabarDatos(f.Table1);
        for (const auto &[articulo, cantidad] : lineas) {
            // The table may already be inserting a line at this point; a new one is appended only
            // when it is not.
            if (f.Table2->State() != TDataSetState::dsInsert) f.Table2->Append();
            f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QString::fromLatin1(articulo));
            f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(cantidad);
            f.GrabarDatos(f.Table2);
        }
        // Drops an insertion still open after the last line, so that no empty line is saved.
        f.Table2->Cancel();
    }

    // The supplier's offer imported from its request in the offer entry, priced line by line.
    void OfertaPorImportacion(int proveedor, std::initializer_list<double> precios)
    {
        TfOPROOFER &f = Abrir();
        // Runs while the import waits on its dialog, so it must be set before the click. Both
        // requests carry the reference R-1, and the supplier code is what tells them apart.
        contestar = [proveedor](TForm &forma) {
            auto *d = qobject_cast<TfOPROISOL *>(&forma);
            ASSERT_NE(d, nullptr);
            Buscar(*d, QString::number(proveedor), QStringLiteral("R-1"));
            d->DBGrid1DblClick(d->DBGrid1);
            d->pbConforme->click();
        };
        // One answer for each of the three dialogs expected below, in the order they appear.
        respuestas = QStringList{"SI", DateToStr(Date()), QString()};
        f.pbImportar_SolicitudClick(nullptr);
        ASSERT_EQ(dialogos.size(), 3) << dialogos.join(u'\n').toStdString();
        // Prices go to the lines by position: for supplier 1, 11.40 to TOR-10 and 10.00 to ARAND.
        // The list must not be longer than the imported lines.
        f.Table2->First();
        for (double precio : precios) {
            f.Table2->Edit();
            f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(precio);
            f.GrabarDatos(f.Table2);
            f.Table2->Next();
        }
        // This is the fixture's forma, not the parameter of the lambda above. Deleting the form
        // lets the next import open its own.
        delete forma.data();
    }

    // Base, taxes and total as one text with two decimals, so a single comparison covers the three
    // and ignores floating-point noise.
    static QString Totales(const TTotalesOferta &t)
    {
        return QStringLiteral("%1 %2 %3").arg(t.BaseImponible, 0, 'f', 2).arg(t.Impuestos, 0, 'f', 2).arg(t.TotalOferta, 0, 'f', 2);
    }
};

TEST_F(CicloOfertas, DeLaSolicitudAlPedido)
{
    SolicitudPorFormulario(1, {{"TOR-10", 10}, {"ARAND", 2}});
    SolicitudPorFormulario(2, {{"TOR-10", 10}});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroSolicitud, CodigoProveedor, NuestraReferencia, EstadoGlobal "
                                                     "FROM SOLICTD ORDER BY NumeroSolicitud")),
              (QStringList{"1|1|R-1|Pendiente", "2|2|R-1|Pendiente"}));

    OfertaPorImportacion(1, {11.40, 10.00});
    OfertaPorImportacion(2, {12.50});
    TTotalesOferta totales;
    Modulo().CalculaTotalesOferta(1, totales);
    // 10 x 11.40 plus 2 x 10.00 is 134.00; with 28.14 of tax the total is 162.14. The second offer
    // is 10 x 12.50 = 125.00 plus 26.25.
    EXPECT_EQ(Totales(totales), QStringLiteral("134.00 28.14 162.14"));
    Modulo().CalculaTotalesOferta(2, totales);
    EXPECT_EQ(Totales(totales), QStringLiteral("125.00 26.25 151.25"));
    // Importing their lines has moved both requests from Pendiente to Terminada.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT EstadoGlobal FROM SOLICTD ORDER BY NumeroSolicitud")),
              (QStringList{"Terminada", "Terminada"}));

    TfOPROCCOM c(QCoreApplication::instance());
    c.EditDesdeNuestraReferencia->setText(QStringLiteral("R-1"));
    c.pbAplicarClick(nullptr);
    EXPECT_EQ(c.EditNumeroSolicitudes->text(), QStringLiteral("2"));
    EXPECT_EQ(c.EditNumeroOfertas->text(), QStringLiteral("2"));
    // The selection acts on the current row, so the data set is moved to each row before marking
    // it.
    for (c.Temporal->First(); !c.Temporal->Eof(); c.Temporal->Next())
        c.DBGrid2->SelectedRows().SetCurrentRowSelected(true);
    EXPECT_EQ(c.DBGrid2->SelectedRows().Count(), 2);
    // Cleared so that the count after the click covers the order's dialogs alone.
    dialogos.clear();
    respuestas = QStringList{"SI", "NO", "SI"};
    c.pbGenerar2_PedidoClick(nullptr);
    EXPECT_EQ(dialogos.size(), 3) << dialogos.join(u'\n').toStdString();
    // Both lines come from supplier 1; the other offer of TOR-10, at 12.50, stays out of the
    // order.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroPedido, Linea, CodigoProveedor, CodigoArticulo, Cantidad, Importe "
                                                     "FROM LPEDIDOC ORDER BY NumeroPedido, Linea")),
              (QStringList{"1|1|1|TOR-10|10|114", "1|2|1|ARAND|2|20"}));
    TTotalesPedidoC pedido;
    MDCompras->CalculaTotalesPedido(1, false, pedido);
    // The order must reproduce the totals of offer 1, from which its two lines come.
    EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(pedido.BaseImponible, 0, 'f', 2).arg(pedido.Impuestos, 0, 'f', 2).arg(pedido.TotalPedido, 0, 'f', 2),
              QStringLiteral("134.00 28.14 162.14"));
    // The ordered lines are accepted; the offers' headers wait for their next recomputation.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Estado FROM LOFERTAP ORDER BY NumeroOferta, Linea")),
              (QStringList{"Aceptada", "Aceptada", "Ofertada"}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT EstadoGlobal FROM OFERTAP ORDER BY NumeroOferta")),
              (QStringList{"Ofertada", "Ofertada"}));

    // The order's document opens preset to the order and prints it.
    TfCCOMLDOC *documento = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *f = qobject_cast<TfCCOMLDOC *>(w)) documento = f;
    ASSERT_NE(documento, nullptr);
    EXPECT_EQ(documento->DesdeNumeroPedido->Text(), QStringLiteral("1"));
    EXPECT_EQ(documento->HastaNumeroPedido->Text(), QStringLiteral("1"));
    const QString pdf = QDir(datos).filePath(QStringLiteral("pedido1.pdf"));
    // The PDF: prefix sends the print job to the named file, and the preview is switched off for
    // it.
    documento->ImpresoraIncondicional = QStringLiteral("PDF:") + pdf;
    documento->VisualizacionPrevia->SetChecked(false);
    dialogos.clear();
    documento->pbListarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess texto;
    // The final dash makes pdftotext write to standard output; the runs of blanks left by the
    // layout mode are collapsed before searching.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), pdf,
                                              QStringLiteral("-")});
    texto.waitForFinished();
    const QString leido = QString::fromUtf8(texto.readAllStandardOutput()).simplified();
    // 114 and 20 are the amounts of the two order lines.
    for (const char *esperado : {"Proveedor 1", "TOR-10", "114", "ARAND", "20"})
        EXPECT_TRUE(leido.contains(QString::fromLatin1(esperado))) << esperado << '\n' << leido.toStdString();
    EXPECT_FALSE(leido.contains(QStringLiteral("Proveedor 2")));
}

} // namespace
