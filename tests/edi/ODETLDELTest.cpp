// The listing of stored EDI messages: the rows the print engine gets (article columns once per
// customer article and unloading point, the late and urgent lines alone, the backlog of a late
// line), the empty store, the range preset by the maintenance form, and a run into a PDF file.
#include "PedidosEDIPrueba.h"

#include "edi/ODETDELI.h"
#include "edi/ODETLDEL.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>

#include <memory>

namespace {

// Lets the message listing run on prepared messages of customer 7. Each test stores messages and
// lines, opens the form with Abrir and either collects the rows through Filas, without printing,
// or presses the list button and looks at the notices or the PDF. Unlike the comparison listing,
// these tests are not repeated per database engine.
class ListadoMensajesEDI : public PedidosEDI
{
protected:
    QStringList TablasMas() const override
    {
        return PedidosEDI::TablasMas() + QStringList{QStringLiteral("IMPRESO"), QStringLiteral("CTRLIMPR"),
                                                     QStringLiteral("DOCUTRON")};
    }
    void DatosMas() override
    {
        PedidosEDI::DatosMas();
        // Needs the inherited data step first; the formats stored here are what the form chooses
        // from when it opens, MDELINS in the first test.
        CrearImpresosPorDefecto(*nucleo);
    }
    void SetUp() override
    {
        PedidosEDI::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this function, so without this
        // return the statements below would run on an unprepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('EJE', 'Eje 20')"));
        // The company name is emptied on purpose, to see how the letterhead deals with a missing
        // part; the address and town give it known text.
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET RazonSocial = '', Direccion = 'Calle 1', Poblacion = 'Eibar' WHERE Codigo = 7"));
        // The direct-print flag and the preset are globals, so both go back to their initial state
        // before a form opens and reads them.
        ImprimirDirectamente = false;
        PresetListadoMensajeEDI = TPresetListadoMensajeEDI();
        dialogos.clear();
    }
    void TearDown() override
    {
        // Engine and form are destroyed while the database is still there. The form's parent is
        // the application, which would otherwise keep it alive after the test.
        motor.reset();
        delete forma.data();
        PedidosEDI::TearDown();
    }

    // Clears the recorded notices after opening, so the tests compare just what their own clicks
    // raise. A form opened earlier must be deleted before another call, because the member then
    // points to the new one.
    TfODETLDEL &Abrir()
    {
        forma = new TfODETLDEL(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }

    // A message line of customer 7: unloading point, customer article, our article, delivery type.
    void Linea(const QString &mensaje, int linea, const char *descarga, const char *alternativo, const char *articulo,
               const char *tipoEntrega, double cantidad = 12.5)
    {
        // Lines differ in what the parameters give; the delivery date, the situation, the last
        // delivery note and the order number SP'1 are the same for all, so differences between
        // rows come from the arguments.
        Ejecutar(QStringLiteral("INSERT INTO LDELINS (NumeroMensaje, Linea, CodigoDireccionEnvio, SuPedido, CodigoAlternativo, "
                                "CodigoArticulo, Cantidad, FechaEntrega, TipoEntrega, SituacionPrograma, UltimoAlbaran) VALUES "
                                "(%1, %2, '%3', 'SP''1', '%4', '%5', %6, '2025-03-20', '%7', '1 - En Firme', 40)")
                     .arg(Entrecomillar(mensaje)).arg(linea).arg(QLatin1String(descarga), QLatin1String(alternativo),
                                                                 QLatin1String(articulo)).arg(cantidad).arg(QLatin1String(tipoEntrega)));
    }

    // The rows the listing gives the engine, as "linea|alternativo|articulo|descripcion|cantidad|situacion".
    QStringList Filas(TfODETLDEL &f)
    {
        motor = std::make_unique<TfGENELIMP>(QCoreApplication::instance());
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, TfODETLDEL::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->LTemporal, TfODETLDEL::ScriptLTemporal(), -1));
        // Fills both tables, one record per message in Temporal and its lines in LTemporal, which
        // is why they are created just before.
        f.RellenarCabeceras(*motor);
        QStringList filas;
        TDataSet *l = motor->LTemporal;
        // The rows of several messages are wanted together, so no filter may hide part of them.
        l->SetFiltered(false);
        for (l->First(); !l->Eof(); l->Next()) {
            QStringList c;
            // A row begins with the message number, which tells the messages apart once they are
            // mixed, as in M'1|1|ALT-1|TOR|Tornillo M8|12,5|1 - En Firme.
            for (const char *n : {"NumeroMensaje", "Linea", "CodigoAlternativo", "CodigoArticulo", "Descripcion", "Cantidad",
                                  "SituacionPrograma"})
                c << l->FieldByName(QLatin1String(n))->AsString();
            filas << c.join(u'|');
        }
        return filas;
    }

    QPointer<TfODETLDEL> forma;
    // Stays alive after Filas so the tests can also read the header record and columns missing
    // from the row text.
    std::unique_ptr<TfGENELIMP> motor;
};

TEST_F(ListadoMensajesEDI, LasColumnasDelArticuloUnaVezPorArticuloYPuntoDeDescarga)
{
    Mensaje(QStringLiteral("M'1"), QStringLiteral("Pedido Abierto"));
    Linea(QStringLiteral("M'1"), 1, "D1", "ALT-1", "TOR", "");
    Linea(QStringLiteral("M'1"), 2, "D1", "ALT-1", "TOR", "4 - Entrega Urgente", 2.5);
    Linea(QStringLiteral("M'1"), 3, "D2", "ALT-1", "TOR", "");
    Linea(QStringLiteral("M'1"), 4, "D2", "ALT-2", "EJE", "");
    TfODETLDEL &f = Abrir();
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("MDELINS"));
    // The upper bound starts as twenty letters z, a value meant to come after the stored numbers,
    // so an untouched form lists them.
    EXPECT_EQ(f.HastaNumeroMensaje->text(), QString(20, u'z'));
    EXPECT_EQ(Filas(f), (QStringList{QStringLiteral("M'1|1|ALT-1|TOR|Tornillo M8|12,5|1 - En Firme"),
                                     QStringLiteral("M'1|2||||2,5|1 - En Firme"),
                                     QStringLiteral("M'1|3|ALT-1|TOR|Tornillo M8|12,5|1 - En Firme"),
                                     QStringLiteral("M'1|4|ALT-2|EJE|Eje 20|12,5|1 - En Firme")}));
    // The letterhead leaves out the empty company name.
    ASSERT_TRUE(motor->Temporal->Locate(QStringLiteral("NumeroMensaje"), Variant(QStringLiteral("M'1"))));
    // The empty company name takes no line, so the address follows the customer's name directly.
    // The town keeps its leading space, and the last line remains as a single space.
    EXPECT_EQ(motor->Temporal->FieldByName(QStringLiteral("Membrete"))->AsString(),
              QStringLiteral("O'Neill Motor\r\nCalle 1\r\n Eibar\r\n "));
}

TEST_F(ListadoMensajesEDI, SoloAtrasosYUrgentesNumeraSinHuecosYElAtrasoSumaLoPendiente)
{
    // Pending lines of 10 and 5 due by the message date, one of 7 due later.
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, CodigoDireccionEnvio, SuPedido, Estado) "
                            "VALUES (500, '2025-02-01', 7, 'D1', 'SP1', 'Pendiente')"));
    // Each text supplies three values at once, the line number, the quantity and the delivery
    // date, through the single placeholder.
    for (const char *l : {"1, 10, '2025-02-20'", "2, 5, '2025-03-01'", "3, 7, '2025-03-02'"})
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, Cantidad, FechaEntrega, CodigoCliente, CodigoArticulo, "
                                "Estado) VALUES (500, %1, 7, 'TOR', 'Pendiente')")
                     .arg(QLatin1String(l)));
    Mensaje(QStringLiteral("M1"), QStringLiteral("Pedido Abierto"));
    Linea(QStringLiteral("M1"), 1, "D1", "ALT-1", "TOR", "3 - Atrasado");
    Linea(QStringLiteral("M1"), 2, "D1", "ALT-1", "TOR", "5 - Cancelar Pedido Previo");
    Linea(QStringLiteral("M1"), 3, "D1", "ALT-1", "TOR", "4 - Entrega Urgente");
    Linea(QStringLiteral("M1"), 4, "D9", "X", "TOR", "");
    Linea(QStringLiteral("M1"), 5, "D9", "X", "TOR", "4 - Entrega Urgente");
    Mensaje(QStringLiteral("M2"), QStringLiteral("Pedido Abierto"));
    // M2 has a cancelling line and nothing late or urgent, so the box leaves it without lines.
    Linea(QStringLiteral("M2"), 1, "D1", "ALT-1", "TOR", "5 - Cancelar Pedido Previo");
    TfODETLDEL &f = Abrir();
    f.SoloAtrasosUrgentes->setChecked(true);
    EXPECT_EQ(Filas(f), (QStringList{QStringLiteral("M1|1|ALT-1|TOR|Tornillo M8|12,5|15"),
                                     QStringLiteral("M1|2||||12,5|1 - En Firme"),
                                     QStringLiteral("M1|3|X|TOR|Tornillo M8|12,5|1 - En Firme")}));
    ASSERT_TRUE(motor->LTemporal->Locate(QStringLiteral("Linea"), Variant(1)));
    // The backlog is also stored as a number in a column of its own, besides the text seen in the
    // row.
    EXPECT_DOUBLE_EQ(motor->LTemporal->FieldByName(QStringLiteral("CantidadAtraso"))->AsFloat(), 15);
    // A message without late or urgent lines prints its header alone.
    EXPECT_TRUE(motor->Temporal->Locate(QStringLiteral("NumeroMensaje"), Variant(QStringLiteral("M2"))));
}

TEST_F(ListadoMensajesEDI, SinMensajesNoHayNadaQueListarYSinFormatoSeAvisa)
{
    TfODETLDEL &f = Abrir();
    f.pbListarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|No existen datos para listar.")});
    EXPECT_FALSE(f.Listando);
    // Removing the formats of this document type leaves the next form nothing to choose when it
    // opens, which is why a second form is needed.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO WHERE TipoDocumento = 'Mensaje DELINS'"));
    delete forma.data();
    TfODETLDEL &g = Abrir();
    g.pbListarClick(nullptr);
    // The store is still empty, yet the format notice appears alone: the format is checked before
    // the data.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe definir el Formato del Impreso")});
}

TEST_F(ListadoMensajesEDI, DesdeElMantenimientoSeListaElMensajeActualEnPDF)
{
    Mensaje(QStringLiteral("A1"), QStringLiteral("Pedido Abierto"));
    Mensaje(QStringLiteral("M'7"), QStringLiteral("Pedido Abierto"));
    Linea(QStringLiteral("M'7"), 1, "D1", "ALT-1", "TOR", "");
    // With A1 before and Z9 after, a bound ignored at either end would bring a foreign message
    // into the PDF.
    Mensaje(QStringLiteral("Z9"), QStringLiteral("Pedido Abierto"));
    // Registered by name so that the maintenance form can open the listing, which the loop below
    // then finds among the widgets.
    RegistrarClaseFormulario<TfODETLDEL>(QStringLiteral("TfODETLDEL"));
    QPointer<TfODETDELI> mantenimiento = new TfODETDELI(QCoreApplication::instance());
    ASSERT_TRUE(mantenimiento->Table1->Locate(QStringLiteral("NumeroMensaje"), Variant(QStringLiteral("M'7"))));
    mantenimiento->pbImprimirClick(nullptr);
    for (QWidget *w : QApplication::allWidgets())
        if (auto *l = qobject_cast<TfODETLDEL *>(w)) forma = l;
    delete mantenimiento.data();
    ASSERT_FALSE(forma.isNull()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(forma->DesdeNumeroMensaje->text(), QStringLiteral("M'7"));
    EXPECT_EQ(forma->HastaNumeroMensaje->text(), QStringLiteral("M'7"));
    // Emptied once read, so the next form opened on its own starts with the default range.
    EXPECT_TRUE(PresetListadoMensajeEDI.DesdeMensaje.isEmpty());

    const QString pdf = dir.filePath(QStringLiteral("mensaje.pdf"));
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + pdf;
    forma->VisualizacionPrevia->setChecked(false);
    dialogos.clear();
    forma->pbListarClick(nullptr);
    // The listing raised no notice; if it did, the texts are printed with the failure.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *esperado : {"MENSAJE EDI DE PEDIDO", "M'7", "O'Neill Motor", "ALT-1", "Tornillo M8", "12,5"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    // Neither neighbour's number may appear anywhere in the extracted text.
    for (const char *ajeno : {"A1", "Z9"}) EXPECT_FALSE(texto.contains(QString::fromUtf8(ajeno))) << ajeno;
}

} // namespace
