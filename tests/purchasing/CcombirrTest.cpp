// The purchasing irregularity search: lines without header rebuilt from the lines and the
// party, headers without lines deleted, a failing rebuild reported with the others still
// corrected, and the stock-movement checks (receipt and consignment lines without movements,
// duplicated purchase movements, movements of no receipt line).
#include "EntradasPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/dialogos/Genedeta.h"
#include "genew/dialogos/Genemens.h"
#include "offers/Opromodu.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/Ccombirr.h"

#include <QDate>
#include <QPointer>
#include <QTextBrowser>

namespace {

// Drives the purchasing irregularity form against a test database: each data test inserts
// inconsistent rows by SQL, opens the form with Abrir, runs it with Procesar and then checks both
// the report text and the tables. The run ends in a modal viewer, so SetUp installs a hook that
// copies the viewer's caption and text into the fixture and closes it, while responder answers the
// message boxes. Abrir has to come before Procesar, which works on the form held in forma. Dates
// are built from the current year, and the expected texts are derived from the same year.
class BusquedaCompras : public ServiciosEntradas
{
protected:
    // Adds to the base list instead of replacing it: the tests also use PEDIDOC, ENTRADA and
    // MOVIMTO, which are not named here and have to come from the base fixture.
    QStringList TablasMas() const override
    {
        return ServiciosEntradas::TablasMas() + QStringList{QStringLiteral("SOLICTD"), QStringLiteral("LSOLICTD"),
                                                            QStringLiteral("OFERTAP"), QStringLiteral("LOFERTAP"),
                                                            QStringLiteral("SOLIMAT"), QStringLiteral("LSOLIMAT"),
                                                            QStringLiteral("OPERARIO"), QStringLiteral("ALBACOP"),
                                                            QStringLiteral("LALBACOP"), QStringLiteral("SERIE"),
                                                            QStringLiteral("PARACCOM")};
    }
    void SetUp() override
    {
        ServiciosEntradas::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that call, so it has to
        // be checked here before going on. The test framework still runs TearDown afterwards, when
        // forma is null and deleting it does nothing.
        if (IsSkipped() || HasFatalFailure()) return;
        delete MDOfProveedor;
        MDOfProveedor = new TMDOfProveedor(QCoreApplication::instance());
        MDOfProveedor->ModuloDatosCreate(MDOfProveedor);
        anio = QDate::currentDate().year();
        // Answers yes to messages of type C and OK to the rest, so that a correcting run goes
        // ahead without a user. MensajeTipo is read when the box appears, not when the handler is
        // installed.
        responder = [](TfGENEMENS &) {
            return int(MensajeTipo == QLatin1String("C") ? TfGENEMENS::mrYes : TfGENEMENS::mrOk);
        };
        // Called for modal forms; those that are not the report viewer are left alone. The
        // caption, text and optional capture are taken before the click on pbConforme, because
        // that click is what ends the viewer.
        TForm::AlMostrarModal() = [this](TForm &f) {
            auto *visor = qobject_cast<TfGENEDETA *>(&f);
            if (!visor) return;
            tituloVisor = visor->Caption();
            textoVisor = visor->WebBrowserDetalle->toPlainText();
            if (!capturaVisor.isEmpty()) CapturarWidget(*visor, capturaVisor);
            visor->pbConforme->Click();
        };
        // Cleared last, so that the count of dialogs in a test starts from its own actions and not
        // from the setup.
        dialogos.clear();
    }
    void TearDown() override
    {
        // The hook is shared by all forms and captures this fixture, so it is removed first; left
        // in place, a later modal form would call into a destroyed object. The form goes next,
        // before the data module and the base services.
        TForm::AlMostrarModal() = nullptr;
        delete forma.data();
        delete MDOfProveedor;
        ServiciosEntradas::TearDown();
    }

    // Keeps one form at a time: a second call destroys the first, so references obtained earlier
    // must not be used after it. A new form starts with all its search options ticked, as
    // OpcionesYCorreccion checks.
    TfCCOMBIRR &Abrir()
    {
        delete forma.data();
        forma = new TfCCOMBIRR();
        return *forma;
    }
    // Runs only the options named (every one when none is).
    QString Procesar(const QList<TCheckBox *> &opciones, bool corregir)
    {
        TfCCOMBIRR &f = *forma;
        // With an empty list the boxes stay as they are, which on a newly opened form means all of
        // them on. Otherwise everything is switched off first, so options left from an earlier
        // call on the same form do not run again.
        if (!opciones.isEmpty()) {
            f.pbDesactivar_OpcionesCompras->OnClick(f.pbDesactivar_OpcionesCompras);
            for (TCheckBox *c : opciones) c->SetChecked(true);
        }
        // Set from code, not clicked. A click that turns correction on unticks the search for
        // receipt lines without movement, and the test that corrects those lines comes through
        // here with that option ticked and needs it to stay so.
        f.CorregirIrregularidades->SetChecked(corregir);
        f.pbProcesarClick(nullptr);
        // InformeGlobal holds the report with its markup, so tests can look for the red font tags;
        // textoVisor holds the same run as the plain text shown in the viewer.
        return f.InformeGlobal.join(u'\n');
    }
    // A date of this year (or of years before it) as the server stores it.
    QString Fecha(int mes, int dia, int antes = 0) const
    {
        // The year is moved before the date is built: with anio at 2026, Fecha(2, 1, 5) gives
        // 2021-02-01.
        return QDate(anio - antes, mes, dia).toString(QStringLiteral("yyyy-MM-dd"));
    }
    // The same date as a result text gives it.
    QString Leida(int mes, int dia) const { return QDate(anio, mes, dia).toString(QStringLiteral("dd/MM/yyyy")); }
    // Also used to read a single integer column, such as a line's movement number. Text that is
    // not an integer reads as 0.
    int Contar(const QString &sql) { return Valor(sql).toInt(); }

    int anio = 0;
    // Becomes null by itself when the form is destroyed, so Abrir and TearDown can delete it
    // without checking.
    QPointer<TfCCOMBIRR> forma;
    // The first two are filled by the modal hook during Procesar. A test that wants a picture of
    // the viewer puts a name in capturaVisor before the run; while it is empty no capture is made.
    QString tituloVisor, textoVisor, capturaVisor;
};

TEST_F(BusquedaCompras, OpcionesYCorreccion)
{
    TfCCOMBIRR &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Búsqueda de Irregularidades de Compras"));
    const QList<TCheckBox *> cajas = f.PanelOpciones->findChildren<TCheckBox *>();
    // The count fixes how many options the panel offers. A new search option has to be counted
    // here and given its text, in order, in the next test.
    EXPECT_EQ(cajas.size(), 16);
    for (TCheckBox *c : cajas) EXPECT_TRUE(c->Checked()) << c->objectName().toStdString();
    // A real click, so the box's click handling runs. Turning correction on this way unticks the
    // search for receipt lines without movement, which the user can tick again.
    f.CorregirIrregularidades->click();
    EXPECT_TRUE(f.CorregirIrregularidades->Checked());
    EXPECT_FALSE(f.cbBuscarLineasRegistrosEntradaSinMovimiento->Checked());
    f.cbBuscarLineasRegistrosEntradaSinMovimiento->SetChecked(true);
    // This second click turns correction off, and that direction must leave the option as the user
    // set it.
    f.CorregirIrregularidades->click();
    EXPECT_TRUE(f.cbBuscarLineasRegistrosEntradaSinMovimiento->Checked());
    f.pbDesactivar_OpcionesCompras->OnClick(f.pbDesactivar_OpcionesCompras);
    for (TCheckBox *c : cajas) EXPECT_FALSE(c->Checked()) << c->objectName().toStdString();
    // The report box keeps its tick when all the options are switched off, so the off button must
    // not reach it.
    EXPECT_TRUE(f.EmitirInforme->Checked());
    f.pbActivar_OpcionesCompras->OnClick(f.pbActivar_OpcionesCompras);
    for (TCheckBox *c : cajas) EXPECT_TRUE(c->Checked()) << c->objectName().toStdString();
    CapturarWidget(f, QStringLiteral("fCCOMBIRR"));
}

TEST_F(BusquedaCompras, NadaQueEncontrarEnElOrdenDeLasOpciones)
{
    Abrir();
    const QString informe = Procesar({}, false);
    EXPECT_EQ(tituloVisor, QStringLiteral("Informe de Búsqueda de Irregularidades de Compras"));
    const char *textos[] = {"No hay solicitudes de oferta sin cabecera.", "No hay solicitudes de oferta sin líneas.",
                            "No hay ofertas de proveedor sin cabecera.", "No hay ofertas de proveedor sin líneas.",
                            "No hay solicitudes de material sin cabecera.", "No hay solicitudes de material sin líneas.",
                            "No hay movimientos inconexos.", "No hay pedidos a proveedor sin cabecera.",
                            "No hay pedidos a proveedor sin líneas.", "No hay registros de entrada sin cabecera.",
                            "No hay registros de entrada sin líneas.", "No hay albaranes de consignacion sin cabecera.",
                            "No hay albaranes de consignacion sin líneas.",
                            "No hay líneas de registros de entrada sin movimiento.",
                            "No hay líneas de albaranes de consignación sin movimiento.",
                            "No hay movimientos duplicados de líneas de entrada."};
    // Each text must start after the one before it, which checks presence and order together.
    // Starting at -1 lets the first text sit at position 0, and a text not found gives -1, which
    // is never greater than the previous position.
    qsizetype anterior = -1;
    for (const char *t : textos) {
        const qsizetype p = textoVisor.indexOf(QString::fromUtf8(t));
        EXPECT_GT(p, anterior) << t << "\n" << textoVisor.toStdString();
        anterior = p;
    }
    // Findings are written in a red font, so a report with nothing found must not contain the word
    // at all.
    EXPECT_FALSE(informe.contains(QStringLiteral("red"))) << informe.toStdString();
    EXPECT_TRUE(dialogos.size() == 1) << dialogos.join(u'\n').toStdString();
}

TEST_F(BusquedaCompras, PedidoSinCabeceraReconstruidoDesdeSusLineasYElProveedor)
{
    // A column of the supplier that the header also has and the insert names already.
    Ejecutar(QStringLiteral("ALTER TABLE PROVEEDR ADD Fecha DATETIME NULL"));
    // The supplier's Fecha of 2001 is a decoy: copied along with the other shared columns, it
    // would name Fecha twice in the insert or put the wrong date in the header.
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, RazonSocial, CodigoFPago, CodigoMoneda, DtoPPago, TipoPortes, "
                            "Poblacion, Fecha) VALUES (12, 'Aceros', 'Aceros SA', 3, 1, 2.5, 'Debidos', 'Bilbao', '2001-01-01')"));
    for (int linea = 1; linea <= 2; ++linea)
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Fecha, CodigoProveedor, Cantidad, Estado) "
                                "VALUES (5000, %1, '%2', 12, 5, 'Pendiente')")
                     .arg(linea)
                     .arg(Fecha(5, 10 - linea)));
    // Supplier 99 has no row in PROVEEDR, so this order has only its line to be rebuilt from.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Fecha, CodigoProveedor, Cantidad, Estado) "
                            "VALUES (5001, 1, '%1', 99, 5, 'Pendiente')").arg(Fecha(6, 1)));
    Abrir();
    QString informe = Procesar({forma->cbBuscarPedidosProveedorSinCabecera}, false);
    EXPECT_TRUE(informe.contains(QStringLiteral(
        "<font color=\"red\">Los siguientes pedidos a proveedor no tienen cabecera: 5000, 5001</font>")))
        << informe.toStdString();
    // Without correction the search reports both orders and writes nothing.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), 0);

    informe = Procesar({forma->cbBuscarPedidosProveedorSinCabecera}, true);
    EXPECT_TRUE(informe.contains(QStringLiteral(
        "<br><br><font color=\"red\">Todos los pedidos a proveedor sin cabecera han sido corregidos.</font>")))
        << informe.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM PEDIDOC WHERE NumeroPedido = 5000")), QStringLiteral("12"));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT Fecha FROM PEDIDOC WHERE NumeroPedido = 5000")).startsWith(Leida(5, 8)))
        << Valor(QStringLiteral("SELECT Fecha FROM PEDIDOC WHERE NumeroPedido = 5000")).toStdString();
    // Compares each copied column with the supplier's own row, so the check does not depend on how
    // the server formats numbers.
    for (const char *c : {"Nombre", "RazonSocial", "CodigoFPago", "CodigoMoneda", "DtoPPago", "TipoPortes", "Poblacion"})
        EXPECT_EQ(Valor(QStringLiteral("SELECT %1 FROM PEDIDOC WHERE NumeroPedido = 5000").arg(QLatin1String(c))),
                  Valor(QStringLiteral("SELECT %1 FROM PROVEEDR WHERE Codigo = 12").arg(QLatin1String(c))))
            << c;
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM PEDIDOC WHERE NumeroPedido = 5000")), QStringLiteral("Pendiente"));
    // An unknown supplier: number, supplier and date only.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM PEDIDOC WHERE NumeroPedido = 5001")), QStringLiteral("99"));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT Fecha FROM PEDIDOC WHERE NumeroPedido = 5001")).startsWith(Leida(6, 1)));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT ISNULL(Nombre, '') FROM PEDIDOC WHERE NumeroPedido = 5001")).isEmpty());
}

TEST_F(BusquedaCompras, UnaReconstruccionFallidaSeExplicaYLasDemasSeHacen)
{
    // The angle brackets in DestinoContable would be altered if the value were escaped for the
    // report before being stored; the header must receive D<1> exactly.
    Ejecutar(QStringLiteral("INSERT INTO LSOLIMAT (NumeroSolicitud, Linea, CodigoOperario, FechaSolicitud, DestinoContable) "
                            "VALUES (40, 1, 3, '%1', 'D<1>')").arg(Fecha(3, 3)));
    Ejecutar(QStringLiteral("INSERT INTO LSOLIMAT (NumeroSolicitud, Linea, CodigoOperario, FechaSolicitud) "
                            "VALUES (41, 1, 4, '%1')").arg(Fecha(3, 4)));
    Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre) VALUES (3, 'Ana')"));
    Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre) VALUES (4, 'Bea')"));
    // Request 41 cannot be written: its operator's name is taken by request 39.
    Ejecutar(QStringLiteral("INSERT INTO SOLIMAT (NumeroSolicitud, CodigoOperario, Nombre, Fecha) VALUES (39, 4, 'Bea', '%1')").arg(Fecha(1, 2, 3)));
    // Created while SOLIMAT holds just request 39, so the index itself succeeds. Rebuilding 40
    // inserts 'Ana' and passes; rebuilding 41 inserts a second 'Bea' and is refused by the server.
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX SOLIMAT_Nombre ON SOLIMAT (Nombre)"));
    Abrir();
    const QString informe = Procesar({forma->cbBuscarSolicitudesMaterialSinCabecera}, true);
    // Both requests are listed as found, whether or not their rebuild succeeds later.
    EXPECT_TRUE(informe.contains(QStringLiteral("no tienen cabecera: 40, 41"))) << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral(
        "<br><br><font color=\"red\">No ha sido posible corregir la irregularidad. Motivo: Solicitud N. 41: ")))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("<br></font>"))) << informe.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM SOLIMAT WHERE NumeroSolicitud = 40")), QStringLiteral("Ana"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DestinoContable FROM SOLIMAT WHERE NumeroSolicitud = 40")), QStringLiteral("D<1>"));
    // The refused request leaves no partial header behind.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM SOLIMAT WHERE NumeroSolicitud = 41")), 0);
}

TEST_F(BusquedaCompras, EntradasSinCabeceraAunqueSeanAntiguasYOfertasSinLineas)
{
    // The line carries no date and its supplier is not in the supplier table, yet it has to be
    // found and given a header.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoProveedor, CodigoArticulo) VALUES (70, 1, 99, '')"));
    for (int n : {1, 2, 3})
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, CodigoProveedor) VALUES (%1, '%2', 1)").arg(n).arg(Fecha(2, n)));
    // Offer 4 has no lines either, but is dated five years back. It must be neither listed nor
    // deleted, unlike offers 1 to 3 of this year.
    Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, CodigoProveedor) VALUES (4, '%1', 1)").arg(Fecha(2, 1, 5)));
    Abrir();
    const QString informe = Procesar({forma->cbBuscarRegistrosEntradaSinCabecera, forma->cbBuscarOfertasProveedorSinLineas}, true);
    EXPECT_TRUE(informe.contains(QStringLiteral("Los siguientes registros de entrada no tienen cabecera: 70")))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("Todos los registros de entrada sin cabecera han sido corregidos.")));
    // With no date on the line, the rebuilt header takes today's; the comparison is by whole days,
    // so the time of the run does not matter.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ENTRADA WHERE NumeroRegistro = 70 AND DATEDIFF(dd, Fecha, GETDATE()) = 0")), 1);
    // A time without a date is kept as a date-time on 30/12/1899, day zero of the date type, so
    // that prefix shows that Hora holds a time alone.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT Hora FROM ENTRADA WHERE NumeroRegistro = 70")).startsWith(QStringLiteral("30/12/1899 ")))
        << Valor(QStringLiteral("SELECT Hora FROM ENTRADA WHERE NumeroRegistro = 70")).toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("Las siguientes ofertas de proveedor no tienen líneas: 1, 2, 3</font>")))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("Todas las ofertas de proveedor sin líneas han sido corregidas (eliminadas).")));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroOferta FROM OFERTAP")), QStringList{QStringLiteral("4")});
}

// ---- Stock movements ----------------------------------------------------------------------------

TEST_F(BusquedaCompras, LineaDeEntradaSinMovimientoReconstruidaYElArticuloRegenerado)
{
    Articulo(QStringLiteral("A1"));
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, Hora, CodigoProveedor) VALUES (300, '%1', '1899-12-30 09:00:00', 7)")
                 .arg(Fecha(4, 1)));
    // Movement 777 does not exist, so the line counts as having a wrong movement even though its
    // number is not zero.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Precio, Importe, NumeroMovimiento) "
                            "VALUES (300, 1, 'A1', 4, 2, 8, 777)"));
    // This line has no movement either, but its article code is 'OF:12' and it must not be
    // reported. The closing tag straight after 300|1 in the expected text proves that the list
    // ends there.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, NumeroMovimiento) "
                            "VALUES (300, 2, 'OF:12', 1, 0)"));
    // A later movement of the article whose running stock only the regeneration puts right.
    const int posterior = Movimiento(QStringLiteral("A1"), EncodeDate(anio, 4, 20), Hora(10), QStringLiteral("EC"), 1, 1, 1);
    ASSERT_GT(posterior, 0) << error.toStdString();
    Abrir();
    QString informe = Procesar({forma->cbBuscarLineasRegistrosEntradaSinMovimiento}, false);
    EXPECT_TRUE(informe.contains(QStringLiteral("no tienen movimiento asociado (o es incorrecto): 300|1</font>")))
        << informe.toStdString();
    informe = Procesar({forma->cbBuscarLineasRegistrosEntradaSinMovimiento}, true);
    EXPECT_TRUE(informe.contains(QStringLiteral("Todos los registros de entrada sin movimiento han sido corregidos.")))
        << informe.toStdString();
    // The rebuild writes a new movement and stores its number in the line, so it is read back from
    // there; the old 777 is not reused.
    const int nuevo = Contar(QStringLiteral("SELECT NumeroMovimiento FROM LENTRADA WHERE NumeroRegistro = 300 AND Linea = 1"));
    EXPECT_NE(nuevo, 777);
    EXPECT_EQ(Columna(nuevo, QStringLiteral("TipoMovimiento")), QStringLiteral("EC"));
    EXPECT_EQ(Cifra(nuevo, QStringLiteral("Cantidad")), 4.0);
    // The rebuilt receipt of 1 April brings in 4 and the movement of 20 April adds 1, so the later
    // running stock must become 5. Writing the new movement without recalculating those after it
    // would leave the old figure.
    EXPECT_EQ(Cifra(posterior, QStringLiteral("StockArticulo")), 5.0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT NumeroMovimiento FROM LENTRADA WHERE NumeroRegistro = 300 AND Linea = 2")), 0);
}

TEST_F(BusquedaCompras, LineaDeConsignacionSinSalidaReescritaYUnaFallidaConservaSuMovimiento)
{
    Articulo(QStringLiteral("C1"));
    Ejecutar(QStringLiteral("INSERT INTO ALBACOP (NumeroAlbaran, Fecha, Hora, CodigoProveedor, CodigoAlmacenEntrada) "
                            "VALUES (80, '%1', '1899-12-30 08:00:00', 7, 'CONS')").arg(Fecha(4, 2)));
    Ejecutar(QStringLiteral("INSERT INTO ALBACOP (NumeroAlbaran, Fecha, Hora, CodigoProveedor, CodigoAlmacenEntrada) "
                            "VALUES (81, '%1', '1899-12-30 08:00:00', 7, '')").arg(Fecha(4, 2)));
    // Each consignment line gets its own entry movement of 3 units, so what happens to one can be
    // told apart from the other.
    const int entrada80 = Movimiento(QStringLiteral("C1"), EncodeDate(anio, 4, 2), Hora(8), QStringLiteral("ET"), 3, 0, 0, QStringLiteral("CONS"));
    const int entrada81 = Movimiento(QStringLiteral("C1"), EncodeDate(anio, 4, 2), Hora(8), QStringLiteral("ET"), 3, 0, 0, QStringLiteral("CONS"));
    ASSERT_GT(entrada81, 0) << error.toStdString();
    // Both lines have a valid entry movement but 0 as their exit movement. Half a pair is enough
    // for a line to be reported.
    for (int albaran : {80, 81})
        Ejecutar(QStringLiteral("INSERT INTO LALBACOP (NumeroAlbaran, Linea, Fecha, CodigoArticulo, CodigoAlmacenSalida, Cantidad, "
                                "NumeroMovimientoEntrada, NumeroMovimientoSalida) VALUES (%1, 1, '%2', 'C1', 'ALM', 3, %3, 0)")
                     .arg(albaran)
                     .arg(Fecha(4, 2))
                     .arg(albaran == 80 ? entrada80 : entrada81));
    Abrir();
    const QString informe = Procesar({forma->cbBuscarLineasAlbaranesConsignacionSinMovimiento}, true);
    EXPECT_TRUE(informe.contains(QStringLiteral("no tienen movimiento asociado (o es incorrecto): 80|1, 81|1</font>")))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("No ha sido posible corregir la irregularidad. Motivo: Albarán/Línea 81/1: ")))
        << informe.toStdString();
    const QStringList l80 = Filas(nucleo->Database, QStringLiteral("SELECT NumeroMovimientoEntrada, NumeroMovimientoSalida FROM LALBACOP WHERE NumeroAlbaran = 80"));
    ASSERT_EQ(l80.size(), 1);
    // Filas joins the columns of a row with a bar: the first section is the entry movement and the
    // second the exit.
    const int nuevaEntrada = l80.first().section(u'|', 0, 0).toInt();
    const int nuevaSalida = l80.first().section(u'|', 1, 1).toInt();
    // A successful correction replaces the whole pair: the old entry movement is gone and the line
    // points to a new ET and a new ST, not just to an added exit.
    EXPECT_EQ(Columna(entrada80, QStringLiteral("Numero")), QStringLiteral("<sin fila>"));
    EXPECT_EQ(Columna(nuevaEntrada, QStringLiteral("TipoMovimiento")), QStringLiteral("ET"));
    EXPECT_EQ(Columna(nuevaSalida, QStringLiteral("TipoMovimiento")), QStringLiteral("ST"));
    // The failed rebuild keeps the line's old movement.
    EXPECT_EQ(Columna(entrada81, QStringLiteral("TipoMovimiento")), QStringLiteral("ET"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT NumeroMovimientoEntrada FROM LALBACOP WHERE NumeroAlbaran = 81")), entrada81);
}

TEST_F(BusquedaCompras, MovimientosDuplicadosEInconexos)
{
    Articulo(QStringLiteral("D1"));
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor) VALUES (300, '%1', 7)").arg(Fecha(4, 1)));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, NumeroMovimiento) "
                            "VALUES (300, 2, 'D1', 1, 9001)"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, NumeroMovimiento) "
                            "VALUES (300, 3, 'D1', 1, 9100)"));
    // Writes straight into the movement table so that the test chooses the numbers; they appear
    // literally in the report and in the list of survivors.
    const auto mov = [&](int numero, const char *tipo, int linea, int dia) {
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, NumeroDocumento, "
                                "LineaDocumento) VALUES (%1, 'D1', '%2', '1899-12-30 10:00:00', '%3', 1, 300, %4)")
                     .arg(numero)
                     .arg(Fecha(4, dia))
                     .arg(QLatin1String(tipo))
                     .arg(linea));
    };
    mov(9001, "EC", 2, 2);
    mov(9002, "EC", 2, 3);
    mov(9003, "SDC", 2, 3); // another purchase movement of the line goes with the duplicate
    // Line 3 points to none of its two movements: they stay.
    mov(9004, "EC", 3, 3);
    mov(9005, "EC", 3, 3);
    mov(9006, "ST", 9, 3);
    Abrir();
    // Has to be set before the run, since the hook reads it while the viewer is open.
    capturaVisor = QStringLiteral("informe_CCOMBIRR");
    const QString informe =
        Procesar({forma->cbBuscarMovimientosInconexos, forma->cbBuscarMovimientosDuplicadosdeLineasdeEntrada}, true);
    // The entry gives the movement number, then its origin and type, and then document and line:
    // 9006 is an ST of 300/9.
    EXPECT_TRUE(informe.contains(QStringLiteral(
        "<font color=\"red\">Los siguientes movimientos están asociados a documentos inexistentes: 9006 (ENT-ST:300/9)</font>")))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("Las siguientes líneas de entrada tienen movimientos duplicados: 300/2, 300/3")))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("Motivo: Registro/Línea 300/3: "))) << informe.toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Numero FROM MOVIMTO WHERE NumeroDocumento = 300 ORDER BY Numero")),
              (QStringList{QStringLiteral("9001"), QStringLiteral("9004"), QStringLiteral("9005"),
                           QStringLiteral("9006")}));
}

} // namespace
