// The comparison of stored EDI messages with pending order lines: the order lines printed
// between two delivery dates of one customer article, the quantity on order for a message
// line's date, the orders of articles the message does not carry, the delivery-date range
// opened from the maintenance form, the date checks, and a run into a PDF file.
#include "PedidosEDIPrueba.h"

#include "../genew/EnCadaMotorPrueba.h"

#include "edi/ODETDELI.h"
#include "edi/ODETLDCP.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProcess>

#include <memory>

namespace {

// Lets the comparison listing run on prepared messages and pending orders, once per database
// engine set up by the macro at the end. A test stores a message and its lines, adds order lines,
// and opens the form with Abrir. It then reads the rows through Filas, without printing, or
// presses the list button and examines the PDF. The form and the print engine stay in members, so
// a test can go on looking at them after the helpers return.
class ComparativoMensajesEDI : public EnCadaMotor<PedidosEDI>
{
protected:
    // Extends the inherited list rather than replacing it, because DatosMas also runs the
    // inherited data step, which needs its own tables.
    QStringList TablasMas() const override
    {
        return PedidosEDI::TablasMas() + QStringList{QStringLiteral("IMPRESO"), QStringLiteral("CTRLIMPR"),
                                                     QStringLiteral("DOCUTRON")};
    }
    void DatosMas() override
    {
        PedidosEDI::DatosMas();
        // The default print formats are stored here, before a form opens; the first test expects
        // the form to have already chosen MDELINSC among them.
        CrearImpresosPorDefecto(*nucleo);
    }
    void SetUp() override
    {
        EnCadaMotor<PedidosEDI>::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here; otherwise the inserts below would run on a database that was not
        // prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('EJE', 'Eje 20')"));
        // Both orders belong to customer 7 and differ in the unloading point, D1 against D9, which
        // lets the tests tell whether a line is counted by customer alone. The doubled quote
        // stores the customer's order number as SP'500.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, CodigoDireccionEnvio, SuPedido, Estado) VALUES "
                                "(500, '2025-02-01', 7, 'D1', 'SP''500', 'Pendiente'), (600, '2025-02-01', 7, 'D9', 'SP600', 'Pendiente')"));
        // These are globals that outlive a test, so a value left by an earlier one would change
        // how the next form opens.
        ImprimirDirectamente = false;
        PresetListadoComparativoEDI = TPresetListadoComparativoEDI();
        dialogos.clear();
    }
    void TearDown() override
    {
        // The engine and the form go before the base class takes down what they work on. The
        // QPointer is null if the form has already been destroyed, and deleting null does nothing.
        motor.reset();
        delete forma.data();
        EnCadaMotor<PedidosEDI>::TearDown();
    }

    // Opens the form with a delivery range of the whole of March 2025. Notices raised while
    // opening are dropped, so a test sees just those of its own actions. The member follows one
    // form at a time: delete the current one before calling this again, or TearDown will not reach
    // it.
    TfODETLDCP &Abrir()
    {
        forma = new TfODETLDCP(QCoreApplication::instance());
        forma->DesdeFechaEntrega->setText(QStringLiteral("01/03/2025"));
        forma->HastaFechaEntrega->setText(QStringLiteral("31/03/2025"));
        dialogos.clear();
        return *forma;
    }

    // A message line of customer 7 due on a day of March 2025.
    void Linea(const QString &mensaje, int linea, const char *alternativo, const char *articulo, int dia, double cantidad)
    {
        // The day is padded to two digits, so 5 gives '2025-03-05'. The quantity is written with a
        // decimal point whatever the locale, as SQL needs.
        Ejecutar(QStringLiteral("INSERT INTO LDELINS (NumeroMensaje, Linea, CodigoDireccionEnvio, SuPedido, CodigoAlternativo, "
                                "CodigoArticulo, Cantidad, FechaEntrega, TipoEntrega, SituacionPrograma) VALUES "
                                "(%1, %2, 'D1', 'SP1', '%3', '%4', %5, '2025-03-%6', '1 - Firme', '1 - En Firme')")
                     .arg(Entrecomillar(mensaje)).arg(linea).arg(QLatin1String(alternativo), QLatin1String(articulo)).arg(cantidad)
                     .arg(dia, 2, 10, QLatin1Char('0')));
    }
    // A pending order line of an order (500 at D1, 600 at D9), its JIT date (NULL for none)
    // and its delivery date.
    void LineaPedido(int registro, int linea, const char *articulo, double cantidad, const char *jit, const char *entrega = "'2025-03-28'")
    {
        // Both dates go into the statement as they come, without added quotes. That lets a caller
        // pass NULL, but a real date must carry its own quotes, as in "'2025-03-05'".
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoCliente, CodigoArticulo, Cantidad, FechaEntregaJIT, "
                                "FechaEntrega, Estado) VALUES (%1, %2, 7, '%3', %4, %5, %6, 'Pendiente')")
                     .arg(registro).arg(linea).arg(QLatin1String(articulo)).arg(cantidad).arg(QLatin1String(jit), QLatin1String(entrega)));
    }

    // The lines the listing gives the engine, as
    // "linea|alternativo|articulo|cantidad|pedido|entrega|situacion".
    QStringList Filas(TfODETLDCP &f)
    {
        motor = std::make_unique<TfGENELIMP>(QCoreApplication::instance());
        // The form fills tables that must already exist, so both are created from its own scripts
        // before RellenarCabeceras runs.
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, TfODETLDCP::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->LTemporal, TfODETLDCP::ScriptLTemporal(), -1));
        f.RellenarCabeceras(*motor);
        QStringList filas;
        TDataSet *l = motor->LTemporal;
        // With a filter on, the walk could pass over lines; taking it off makes the result hold
        // whatever the form stored.
        l->SetFiltered(false);
        for (l->First(); !l->Eof(); l->Next()) {
            QStringList c;
            for (const char *n : {"Linea", "CodigoAlternativo", "CodigoArticulo", "Cantidad", "CantidadPedido"})
                c << l->FieldByName(QLatin1String(n))->AsString();
            const TField *entrega = l->FieldByName(QStringLiteral("FechaEntrega"));
            // A null date becomes an empty text, so a missing date cannot be mistaken for a real
            // one in the expected rows.
            c << (entrega->IsNull() ? QString() : DateToStr(entrega->AsDateTime()));
            c << l->FieldByName(QStringLiteral("SituacionPrograma"))->AsString();
            filas << c.join(u'|');
        }
        return filas;
    }

    // The application is the form's parent, and this pointer turns null by itself if the form is
    // destroyed elsewhere.
    QPointer<TfODETLDCP> forma;
    // Kept after Filas returns so that a test can look up columns the row text leaves out. The
    // next call to Filas replaces it, and pointers to its tables then no longer hold.
    std::unique_ptr<TfGENELIMP> motor;
};

TEST_P(ComparativoMensajesEDI, LosPedidosEntreDosFechasDelMensajeYLoPedidoParaCadaFecha)
{
    Mensaje(QStringLiteral("M'1"), QStringLiteral("Pedido Abierto"));
    Linea(QStringLiteral("M'1"), 1, "ALT-1", "TOR", 10, 12.5);
    Linea(QStringLiteral("M'1"), 2, "ALT-1", "TOR", 20, 7.5);
    // Outside the delivery range: neither printed nor a bound.
    Linea(QStringLiteral("M'1"), 3, "ALT-1", "TOR", 31, 1.5);
    LineaPedido(500, 1, "TOR", 4.5, "'2025-03-05'");
    LineaPedido(500, 2, "TOR", 10.25, "'2025-03-10'");
    LineaPedido(500, 3, "TOR", 2.5, "'2025-03-15'");
    // The 25th falls after the 20th, the last message date inside the range, so this line must not
    // appear. It would appear if the message line of the 31st still closed an interval.
    LineaPedido(500, 4, "TOR", 3.5, "'2025-03-25'");
    // Another unloading point does not count for D1.
    LineaPedido(600, 1, "TOR", 99.5, "'2025-03-10'");
    TfODETLDCP &f = Abrir();
    // Has to follow Abrir, which sets the range up to the 31st.
    f.HastaFechaEntrega->setText(QStringLiteral("30/03/2025"));
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("MDELINSC"));
    // The order line of the 5th comes before the first message date and gets a row of its own with
    // message quantity 0. That of the 10th shares the message's row, 12,5 against 10,25; had order
    // 600 counted, it would read 109,75. The 15th lies between two message dates, and the 20th has
    // nothing on order. The article columns are filled on the first row alone.
    EXPECT_EQ(Filas(f), (QStringList{QStringLiteral("1|ALT-1|TOR|0|4,5|05/03/2025|En Pedido"),
                                     QStringLiteral("2|||12,5|10,25|10/03/2025|1 - En Firme"),
                                     QStringLiteral("3|||0|2,5|15/03/2025|En Pedido"),
                                     QStringLiteral("4|||7,5|0|20/03/2025|1 - En Firme")}));
}

// Two customer articles, ALT-1 and ALT-2, stand for the same article TOR, so the same order lines
// are compared twice, each time from the beginning.
TEST_P(ComparativoMensajesEDI, OtroArticuloDelClienteVuelveAEmpezarYLosArticulosSinMensaje)
{
    Mensaje(QStringLiteral("M1"), QStringLiteral("Pedido Abierto"));
    Linea(QStringLiteral("M1"), 1, "ALT-1", "TOR", 10, 12.5);
    Linea(QStringLiteral("M1"), 2, "ALT-2", "TOR", 20, 7.5);
    LineaPedido(500, 1, "TOR", 4.5, "'2025-03-05'");
    LineaPedido(500, 2, "TOR", 2.5, "'2025-03-15'");
    // Articles the message does not carry: without a JIT date the delivery date shows, at any
    // unloading point and any date.
    LineaPedido(600, 1, "EJE", 6.5, "NULL", "'2025-05-02'");
    LineaPedido(500, 3, "EJE", 1.25, "'2025-04-01'");
    TfODETLDCP &f = Abrir();
    // ALT-1 ends on the 10th, so it shows the order of the 5th but not that of the 15th. ALT-2 has
    // no earlier date of its own to start from and runs up to the 20th, so both order lines appear
    // under it, the 4,5 of the 5th for the second time.
    EXPECT_EQ(Filas(f), (QStringList{QStringLiteral("1|ALT-1|TOR|0|4,5|05/03/2025|En Pedido"),
                                     QStringLiteral("2|||12,5|0|10/03/2025|1 - En Firme"),
                                     QStringLiteral("3|ALT-2|TOR|0|4,5|05/03/2025|En Pedido"),
                                     QStringLiteral("4|||0|2,5|15/03/2025|En Pedido"),
                                     QStringLiteral("5|||7,5|0|20/03/2025|1 - En Firme")}));
    f.IncluirArticulosSinMensaje->setChecked(true);
    // The box adds two rows after the same five as before, and their numbering goes on with 6 and
    // 7.
    const QStringList filas = Filas(f);
    ASSERT_EQ(filas.size(), 7);
    // No JIT date sorts first.
    EXPECT_EQ(filas.mid(5), (QStringList{QStringLiteral("6||EJE|0|6,5|02/05/2025|Pedido sin mensaje"),
                                         QStringLiteral("7||EJE|0|1,25|01/04/2025|Pedido sin mensaje")}));
    ASSERT_TRUE(motor->LTemporal->Locate(QStringLiteral("Linea"), Variant(6)));
    EXPECT_EQ(motor->LTemporal->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->AsString(), QStringLiteral("D9"));
    EXPECT_EQ(motor->LTemporal->FieldByName(QStringLiteral("Descripcion"))->AsString(), QStringLiteral("Eje 20"));
}

TEST_P(ComparativoMensajesEDI, FechasIncorrectasNoListanNada)
{
    Mensaje(QStringLiteral("M1"), QStringLiteral("Pedido Abierto"));
    // Each case has one bad date and one good one: 31 February does not exist, and the second case
    // has a letter O where a zero belongs.
    const struct
    {
        const char *desde, *hasta, *aviso;
    } casos[] = {{"31/02/2025", "30/06/2025", "¡La fecha de Desde Fecha Entrega es incorrecta! Repita por favor."},
                 {"01/03/2025", "3O/06/2025", "¡La fecha de Hasta Fecha Entrega es incorrecta! Repita por favor."}};
    for (const auto &c : casos) {
        TfODETLDCP &f = Abrir();
        f.DesdeFechaEntrega->setText(QString::fromUtf8(c.desde));
        f.HastaFechaEntrega->setText(QString::fromUtf8(c.hasta));
        f.pbListarClick(nullptr);
        // Exactly one notice is expected, and the assertion also keeps dialogos[0] from being read
        // on an empty list.
        ASSERT_EQ(dialogos.size(), 1);
        EXPECT_TRUE(dialogos[0].endsWith(QString::fromUtf8(c.aviso))) << dialogos[0].toStdString();
        EXPECT_FALSE(f.Listando);
        // The next round opens another form and overwrites the pointer, so this one has to go
        // first.
        delete forma.data();
    }
}

TEST_P(ComparativoMensajesEDI, DesdeElMantenimientoConLaFechaDelMensajeYEnPDF)
{
    Mensaje(QStringLiteral("A1"), QStringLiteral("Pedido Abierto"));
    Mensaje(QStringLiteral("M'7"), QStringLiteral("Pedido Abierto"));
    // The form derives its lower delivery date from this one: seven days before 15 March is 8
    // March, as checked below.
    Ejecutar(QStringLiteral("UPDATE DELINS SET FechaMensaje = '2025-03-15' WHERE NumeroMensaje = 'M''7'"));
    Linea(QStringLiteral("M'7"), 1, "ALT-1", "TOR", 20, 12.5);
    // The 12th lies between the opened lower date, the 8th, and the message line of the 20th, so
    // the PDF must show it as a row marked En Pedido.
    LineaPedido(500, 1, "TOR", 4.5, "'2025-03-12'");
    // The maintenance form opens the listing without handing back a pointer, and the test includes
    // no step that creates it, so the class is registered under its name first.
    RegistrarClaseFormulario<TfODETLDCP>(QStringLiteral("TfODETLDCP"));
    QPointer<TfODETDELI> mantenimiento = new TfODETDELI(QCoreApplication::instance());
    ASSERT_TRUE(mantenimiento->Table1->Locate(QStringLiteral("NumeroMensaje"), Variant(QStringLiteral("M'7"))));
    mantenimiento->pbImprimir2_ComparativoClick(nullptr);
    // The opened form is looked for among the application's widgets, since the click returns
    // nothing. If none was opened, the pointer stays null and the assertion below prints the
    // notices.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *l = qobject_cast<TfODETLDCP *>(w)) forma = l;
    delete mantenimiento.data();
    ASSERT_FALSE(forma.isNull()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(forma->DesdeNumeroMensaje->text(), QStringLiteral("M'7"));
    EXPECT_EQ(forma->HastaNumeroMensaje->text(), QStringLiteral("M'7"));
    EXPECT_EQ(forma->DesdeFechaEntrega->text(), QStringLiteral("08/03/2025"));
    EXPECT_EQ(forma->HastaFechaEntrega->text(), QStringLiteral("30/06/2025"));
    // The form has used up the preset and emptied it, so a later opening does not inherit this
    // message.
    EXPECT_TRUE(PresetListadoComparativoEDI.DesdeMensaje.isEmpty());

    const QString pdf = dir.filePath(QStringLiteral("comparativo.pdf"));
    // The PDF: prefix followed by a path sends the job to that file, which the checks below then
    // read.
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + pdf;
    forma->VisualizacionPrevia->setChecked(false);
    dialogos.clear();
    forma->pbListarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    // The final dash makes pdftotext write to its standard output, from which the text is read
    // back.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *esperado : {"MENSAJE EDI COMPARATIVO", "M'7", "O'Neill Motor", "ALT-1", "Tornillo M8", "12,5", "4,5", "En Pedido"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    // A1 is stored too but lies outside the range M'7 to M'7, so its number must not be printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("A1")));
    QProcess q;
    // Text can be extracted from a file with a damaged structure; qpdf checks that structure and
    // reports a problem through its exit code.
    q.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    q.waitForFinished();
    EXPECT_EQ(q.exitCode(), 0) << q.readAllStandardOutput().toStdString();
}

// Escape pressed while the lines are being filled: the filling stops and nothing is printed.
class EscapeAlEscribir : public QObject
{
public:
    EscapeAlEscribir(QWidget *Forma, const QString &Texto) : forma(Forma), texto(Texto) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !pulsado)
            if (auto *l = qobject_cast<QLabel *>(o); l && l->text() == texto) {
                // Set before the key is sent, because sendEvent runs the handlers at once and they
                // may cause another paint of the same label, which would press Escape again.
                pulsado = true;
                // The key goes where the user's would: to the control with the focus, if any.
                QWidget *foco = QApplication::focusWidget();
                QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(foco && forma->isAncestorOf(foco) ? foco : forma, &tecla);
            }
        // The paint event is let through, so the label is drawn as usual.
        return false;
    }
    QWidget *forma;
    QString texto;
    bool pulsado = false;
};

TEST_P(ComparativoMensajesEDI, EscapeDuranteElListadoNoImprimeNada)
{
    Mensaje(QStringLiteral("M1"), QStringLiteral("Pedido Abierto"));
    Linea(QStringLiteral("M1"), 1, "ALT-1", "TOR", 10, 12.5);
    // A second article leaves work pending when the key arrives during the first, TOR, so stopping
    // in the middle is what is tested.
    Linea(QStringLiteral("M1"), 2, "ALT-2", "EJE", 20, 7.5);
    TfODETLDCP &f = Abrir();
    const QString pdf = dir.filePath(QStringLiteral("cancelado.pdf"));
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + pdf;
    f.VisualizacionPrevia->setChecked(false);
    // A hidden form receives no paint events, and without one the filter would not press the key.
    f.show();
    EscapeAlEscribir escape(&f, QStringLiteral("Creando informe... TOR"));
    // The filter must be on the status bar's labels before the listing starts, since the listing
    // runs inside the click below.
    for (QLabel *l : f.StatusBar1->findChildren<QLabel *>()) l->installEventFilter(&escape);
    f.pbListarClick(nullptr);
    // Checked first, as the missing file proves a cancellation only if the key was really sent.
    EXPECT_TRUE(escape.pulsado);
    EXPECT_TRUE(ListadoCancelado);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(f.Listando);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Tests written with TEST_P need this instantiation to run at all.
KRM_ON_EVERY_ENGINE(ComparativoMensajesEDI);

} // namespace
