// Closing and reopening manufacturing orders, and the change of an order's launched quantity.
#include "OrdenFabricacionPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Order 56 makes 100 boxes (CAJA) in operation 10, with one component row; 60 are reported
// on 01/03/2024 with grade "2".
class CierreOrden : public OrdenFabricacion
{
protected:
    // Builds a small company on top of the base fixture. The parameter row has to be in before
    // MDProduccion refreshes, and report 30 goes in last because it belongs to an order whose
    // operation must already exist.
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that method, so it is tested
        // here; otherwise the SQL below would run without a company prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("PARTMAT"), QStringLiteral("CORDEN"), QStringLiteral("ARTICULO"), QStringLiteral("BONO"),
                            QStringLiteral("PARAPRIM"), QStringLiteral("PROCESO"), QStringLiteral("OPERARIO"),
                            QStringLiteral("NALMACEN"), QStringLiteral("ALMACEN")});
        if (HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, ActividadStandard, AsignarTiempoOperarioAuto, SolicitarDtoMateriales) "
                                "VALUES (1, 100, 'NO', 'NO')"));
        // The parameters were inserted by plain SQL, so the dataset held by the module is
        // refreshed to see them.
        TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('CAJA', 'Caja'), ('TAPA', 'Tapa')"));
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre, TarifaHoraria) VALUES (4, 'Ana', 18.75)"));
        // Order 56 comes from the base fixture and is only completed here. Client 7 matters later:
        // it is the account expected on the direct-cost movement.
        Ejecutar(QStringLiteral("UPDATE ORDEN SET Cantidad = 100, CodigoCliente = 7 WHERE Numero = 56"));
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, Cantidad, "
                                "UnidadTiempo, TiempoEjecucionPrev, TiempoPreparacionPrev, Tarifa, TipoOperacion, SituacionOrden) "
                                "VALUES (56, 10, 'CAJA', 1, 100, 'P/Hora', 20, 0.75, 15.5, 'Interna', 'Abierta')"));
        Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, NumeroOperacion, "
                                "Cantidad, Tipo, SituacionOrden) VALUES (56, 'CAJA', 1, 'TAPA', 1, 0, 'Pieza', 'Abierta')"));
        // 60 of the 100 boxes with grade "2" leave the operation unfinished, so a test that wants
        // it finished must call Terminada first.
        Informe(60, "2", "2024-03-01", 30);
        // Replaces the message dialog, so no test waits for a user. Each message is kept as
        // "type|text"; a "C" message is answered with yes or no according to respuesta, and the
        // others with OK.
        TfGENEMENS::Presentar() = [this](TfGENEMENS &) {
            dialogos << MensajeTipo + u'|' + MensajeTexto;
            if (MensajeTipo == QLatin1String("C")) return int(respuesta == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        // The number of currency decimals is a global, so its value is saved before it is
        // overwritten and TearDown puts it back for the tests that follow.
        decimales = DecimalesMonedaBase;
        DecimalesMonedaBase = 2;
    }
    void TearDown() override
    {
        DecimalesMonedaBase = decimales;
        OrdenFabricacion::TearDown();
    }
    // This method hides the base struct of the same name, which is why the struct is written with
    // its class in the first line of the body.
    void Informe(double terminada, const char *grado, const char *fecha, int parte)
    {
        OrdenFabricacion::Informe i;
        i.operario = 4;
        i.fecha = fecha;
        i.parte = parte;
        i.componente = "CAJA";
        i.grado = grado;
        i.terminada = terminada;
        Parte(i, kOrdenSinOperaciones);
    }
    // The operation finished on 02/03/2024: closing writes no report.
    void Terminada() { Informe(40, "3", "2024-03-02", 31); }
    void Entrada(int numero, const char *fecha, const char *hora, int linea)
    {
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, Importe, "
                                "NumeroDocumento, LineaDocumento) VALUES (%1, 'CAJA', '%2', '1899-12-30 %3', 'EOF', 12.5, 100.5, 56, %4)")
                     .arg(numero)
                     .arg(QLatin1String(fecha), QLatin1String(hora))
                     .arg(linea));
    }
    // Gives the state of the order, its operation and its component as one text, such as
    // "Abierta/Abierta/Abierta", so that one comparison shows whether the three tables moved
    // together. It reads the first row of each table only.
    QString Situaciones()
    {
        return PrimeraFilaEmpresa(QStringLiteral("SELECT Situacion FROM ORDEN WHERE Numero = 56")) + u'/'
               + PrimeraFilaEmpresa(QStringLiteral("SELECT SituacionOrden FROM OORDEN WHERE NumeroOrden = 56")) + u'/'
               + PrimeraFilaEmpresa(QStringLiteral("SELECT SituacionOrden FROM CORDEN WHERE NumeroOrden = 56"));
    }
    QString FechaFinal() { return PrimeraFilaEmpresa(QStringLiteral("SELECT FechaFinal FROM ORDEN WHERE Numero = 56")); }
    // Takes what follows FROM, so a caller can pass a bare table name or a table with its WHERE
    // clause.
    QString Contar(const QString &sql) { return PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM ") + sql); }
    // Keeps only the confirmations. The bar is escaped because in a regular expression it would
    // otherwise separate two alternatives, the second of them empty, and every message would
    // match.
    QStringList Preguntas() { return dialogos.filter(QRegularExpression(QStringLiteral("^C\\|"))); }

    const QString kPregunta = QStringLiteral("C|¡La última operación no está terminada!. ¿Desea cerrar la Orden en cualquier caso?");
    // The default is no, so a question that a test did not expect leaves the order open instead of
    // letting the closing pass unnoticed.
    QString respuesta = QStringLiteral("NO");
    // Holds the global's value between SetUp and TearDown. It starts at 2 so that TearDown has a
    // defined value to write even when SetUp returned early.
    int decimales = 2;
};

TEST_F(CierreOrden, ConLaUltimaOperacionTerminadaNoPregunta)
{
    // 60 + 40 reaches the 100 boxes and the second report has grade "3".
    Terminada();
    // Date 0 leaves the choice of the end date to the closing.
    EXPECT_TRUE(MDProduccion->CerrarOrden(56, 4, 0, QString()));
    EXPECT_TRUE(Preguntas().isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Situaciones(), QStringLiteral("Cerrada/Cerrada/Cerrada"));
    // The end date is the latest report's.
    EXPECT_EQ(FechaFinal(), QStringLiteral("02/03/2024"));
    // Still the two reports of the fixture: a finished operation needs no finishing report.
    EXPECT_EQ(Contar(QStringLiteral("PARTE WHERE NumeroOrden = 56")), QStringLiteral("2"));
    // An order already closed is left as it is.
    EXPECT_TRUE(MDProduccion->CerrarOrden(56, 4, EncodeDate(2025, 1, 1), QString()));
    // The call above returned true but its date in 2025 was not written. Only an order that does
    // not exist, as 999 below, gives false.
    EXPECT_EQ(FechaFinal(), QStringLiteral("02/03/2024"));
    EXPECT_FALSE(MDProduccion->CerrarOrden(999, 4, 0, QString()));
}

TEST_F(CierreOrden, SinTerminarYRespondiendoNoNadaCambia)
{
    // The result is true although the user answers no. True therefore does not mean that the order
    // is closed; a caller that needs to know must look at its state.
    EXPECT_TRUE(MDProduccion->CerrarOrden(56, 4, 0, QString()));
    EXPECT_EQ(Preguntas(), QStringList{kPregunta});
    EXPECT_EQ(Situaciones(), QStringLiteral("Abierta/Abierta/Abierta"));
    EXPECT_EQ(Contar(QStringLiteral("PARTE WHERE NumeroOrden = 56")), QStringLiteral("1"));
}

TEST_F(CierreOrden, LaUltimaOperacionEsLaDelArticuloDeLaOrden)
{
    // A component whose code sorts after the order's article has an unfinished operation; the
    // order's own last operation is finished: nothing is asked.
    Terminada();
    // ZOCALO sorts after CAJA and has the higher operation number, 9 against 1, so choosing the
    // last operation without regard to the component would land on this open row and ask.
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, Cantidad, "
                            "SituacionOrden) VALUES (56, 5, 'ZOCALO', 9, 2.5, 'Abierta')"));
    respuesta = QStringLiteral("NO");
    // The result is left unchecked because this test is only about the question.
    MDProduccion->CerrarOrden(56, 4, EncodeDate(2024, 3, 9), QString());
    EXPECT_TRUE(Preguntas().isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(CierreOrden, SinPreguntarCierraConElParteDeFinalizacion)
{
    // The option replaces the user's answer: nothing is asked and the unfinished operation is
    // closed with a report of its own.
    EXPECT_TRUE(MDProduccion->CerrarOrden(56, 4, 0, QStringLiteral("Sin Preguntar")));
    EXPECT_TRUE(Preguntas().isEmpty());
    EXPECT_EQ(Situaciones(), QStringLiteral("Cerrada/Cerrada/Cerrada"));
    EXPECT_EQ(FechaFinal(), QStringLiteral("01/03/2024"));
    // Report 30 is the fixture's, so the other one is what closing wrote: grade 3, which finishes
    // the operation, and quantity 0, so that the 60 boxes reported are not increased. It carries
    // the date of the last real report.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Fecha, GradoAvance, CantidadTerminada FROM PARTE WHERE NumeroOrden = 56 "
                                                "AND NumeroParte <> 30")),
              QStringLiteral("01/03/2024|3|0"));
}

TEST_F(CierreOrden, SinFechaNiPartesSeFechaHoy)
{
    // Without reports there is no date to take over, and the call gives none either.
    Ejecutar(QStringLiteral("DELETE FROM PARTE"));
    EXPECT_TRUE(MDProduccion->CerrarOrden(56, 4, 0, QStringLiteral("Sin Preguntar")));
    EXPECT_EQ(FechaFinal(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(CierreOrden, LosCostesDirectosEntranUnSegundoDespuesDeLaUltimaEntrada)
{
    Terminada();
    // 10.004 + 5 is 15.004, which with two currency decimals must come out as 15 in the movement.
    Ejecutar(QStringLiteral("UPDATE ORDEN SET CostoDirecto1 = 10.004, CostoDirecto4 = 5, CodigoAlmacen = '' WHERE Numero = 56"));
    // Entry 2 is the latest although its hour is the earliest of the three: the date counts before
    // the hour. Ordering by hour alone would pick entry 3, at 23:00 on an earlier day.
    Entrada(1, "2024-03-01", "18:00:00", 10);
    Entrada(2, "2024-03-02", "09:30:00", 10);
    Entrada(3, "2024-02-28", "23:00:00", 10);
    // Several options travel in one text, separated by commas.
    EXPECT_TRUE(MDProduccion->CerrarOrden(56, 4, 0, QStringLiteral("Sin Preguntar,Imputar Costes Directos")));
    // One second after 09:30:00 gives 09:30:01, which places the cost behind the last entry. The
    // quantity is 0 because only value is added, no stock; 7 is the order's client.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT TipoMovimiento, CodigoArticulo, Fecha, Hora, Cantidad, Importe, "
                                                     "CodigoCuenta FROM MOVIMTO WHERE LineaDocumento = 0")),
              QStringList{QStringLiteral("EOF|CAJA|02/03/2024|30/12/1899 09:30:01|0|15|7")});

    // Reopening deletes the direct-cost entry and keeps the rest, the reports and the end date.
    MDProduccion->ReabrirOrden(56);
    EXPECT_EQ(Situaciones(), QStringLiteral("Abierta/Abierta/Abierta"));
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO WHERE LineaDocumento = 0")), QStringLiteral("0"));
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), QStringLiteral("3"));
    EXPECT_EQ(Contar(QStringLiteral("PARTE WHERE NumeroOrden = 56")), QStringLiteral("2"));
    EXPECT_EQ(FechaFinal(), QStringLiteral("02/03/2024"));
}

TEST_F(CierreOrden, SinCostesDirectosLaReaperturaNoBorraMovimientos)
{
    Terminada();
    Entrada(1, "2024-03-01", "18:00:00", 0);
    ASSERT_TRUE(MDProduccion->CerrarOrden(56, 4, 0, QStringLiteral("Imputar Costes Directos")));
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), QStringLiteral("1"));
    MDProduccion->ReabrirOrden(56);
    EXPECT_EQ(Situaciones(), QStringLiteral("Abierta/Abierta/Abierta"));
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), QStringLiteral("1"));
}

TEST_F(CierreOrden, UnaOrdenQueNoSeCierraQuedaComoEstaba)
{
    // The order's update names a column the table no longer has.
    Ejecutar(QStringLiteral("DROP TABLE ORDEN"));
    // This table has no FechaFinal, the column closing fills in, while the columns of the order
    // that are read beforehand are kept. The failure thus comes in the middle of the closing and
    // not at its start.
    Ejecutar(QStringLiteral("CREATE TABLE ORDEN (Numero INT, Situacion VARCHAR(10), CodigoArticulo VARCHAR(30), Version VARCHAR(20), "
                            "CodigoCliente INT, CodigoAlmacen VARCHAR(8), Cantidad FLOAT, NumerosLoteReservados VARCHAR(200), CostoDirecto1 FLOAT, CostoDirecto2 FLOAT, "
                            "CostoDirecto3 FLOAT, CostoDirecto4 FLOAT, CostoDirecto5 FLOAT, CostoDirecto6 FLOAT, CostoDirecto7 FLOAT)"));
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, Situacion, CodigoArticulo, Cantidad) VALUES (56, 'Abierta', 'CAJA', 100)"));
    EXPECT_FALSE(MDProduccion->CerrarOrden(56, 4, 0, QStringLiteral("Sin Preguntar")));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡La OF no ha sido cerrada!"))) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Situaciones(), QStringLiteral("Abierta/Abierta/Abierta"));
    // Only report 30 is left: the finishing report that this option calls for does not survive the
    // failure.
    EXPECT_EQ(Contar(QStringLiteral("PARTE WHERE NumeroOrden = 56")), QStringLiteral("1"));
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), QStringLiteral("0"));
    EXPECT_EQ(Contar(QStringLiteral("BONO")), QStringLiteral("0"));
    // A transaction left open here would take in the work of whatever runs next.
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(CierreOrden, UnaOrdenQueNoSeReabreQuedaCerrada)
{
    Terminada();
    Ejecutar(QStringLiteral("UPDATE ORDEN SET CostoDirecto2 = 12.5 WHERE Numero = 56"));
    ASSERT_TRUE(MDProduccion->CerrarOrden(56, 4, 0, QStringLiteral("Imputar Costes Directos")));
    // Makes sure that there is a direct-cost entry to lose before the reopening is made to fail.
    ASSERT_EQ(Contar(QStringLiteral("MOVIMTO WHERE LineaDocumento = 0")), QStringLiteral("1"));
    // The order's row refuses to be opened again.
    Ejecutar(QStringLiteral("DROP TABLE ORDEN"));
    // The CHECK accepts the closed row inserted below and rejects the change to 'Abierta', so the
    // reopening fails on the order itself.
    Ejecutar(QStringLiteral("CREATE TABLE ORDEN (Numero INT, Situacion VARCHAR(10) CHECK (Situacion <> 'Abierta'), CostoDirecto1 FLOAT, "
                            "CostoDirecto2 FLOAT, CostoDirecto3 FLOAT, CostoDirecto4 FLOAT, CostoDirecto5 FLOAT, CostoDirecto6 FLOAT, "
                            "CostoDirecto7 FLOAT)"));
    // The direct cost of 12.5 is repeated because reopening looks for a direct-cost entry only in
    // an order that has such costs.
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, Situacion, CostoDirecto2) VALUES (56, 'Cerrada', 12.5)"));
    // Drops the messages of the closing, since the list is compared whole below.
    dialogos.clear();
    MDProduccion->ReabrirOrden(56);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La OF no ha sido reabierta!")});
    EXPECT_EQ(Situaciones(), QStringLiteral("Cerrada/Cerrada/Cerrada"));
    // The entry is still there, so its deletion and the change of state stand or fall together.
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO WHERE LineaDocumento = 0")), QStringLiteral("1"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(CierreOrden, LaCantidadLanzadaEscalaLasOperaciones)
{
    // A second operation with a quantity other than the order's tells scaling from copying: 12.5
    // must not become 150.
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, Cantidad) "
                            "VALUES (56, 20, 'CAJA', 2, 12.5)"));
    // Zero, a negative quantity and an unknown order are refused, and the order keeps its 100.
    EXPECT_FALSE(MDProduccion->ModificarCantidadLanzada(56, 0));
    EXPECT_FALSE(MDProduccion->ModificarCantidadLanzada(56, -2.5));
    EXPECT_FALSE(MDProduccion->ModificarCantidadLanzada(999, 10));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Cantidad FROM ORDEN WHERE Numero = 56")), QStringLiteral("100"));
    EXPECT_TRUE(MDProduccion->ModificarCantidadLanzada(56, 150));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Cantidad FROM ORDEN WHERE Numero = 56")), QStringLiteral("150"));
    // Each operation is multiplied by 150 / 100 = 1.5, so 100 becomes 150 and 12.5 becomes 18.75.
    // The text has a decimal comma because that is how the helper writes numbers.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Cantidad FROM OORDEN WHERE NumeroOrden = 56 ORDER BY NumeroSecuencia")),
              (QStringList{QStringLiteral("150"), QStringLiteral("18,75")}));
    // The operations refused: the order keeps its quantity too.
    Ejecutar(QStringLiteral("DROP TABLE OORDEN"));
    // Without a Cantidad column the operations cannot be scaled, so the order's own change to 300
    // has to be undone as well.
    Ejecutar(QStringLiteral("CREATE TABLE OORDEN (NumeroOrden INT, NumeroSecuencia INT)"));
    EXPECT_FALSE(MDProduccion->ModificarCantidadLanzada(56, 300));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Cantidad FROM ORDEN WHERE Numero = 56")), QStringLiteral("150"));
    EXPECT_FALSE(TransaccionEnCurso);
}

} // namespace
