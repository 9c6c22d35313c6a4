// Posting and reversal of work reports on the embedded engine and on a PostgreSQL site (under
// scripts/pg_cluster; without a cluster those runs skip themselves): two reports of one
// operation at the same moment each take back only the movements they store; a report of an
// operation marked "Sig:3" has one successor, which posting again finds by its link and the
// reversal removes whatever the report counts; a report the user entered at the next operation
// is never taken for a successor, while one written before the link was kept still is when it
// bears every mark of an automatic one.
#include "OrdenFabricacionPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"

namespace {

class PartesMotores : public OrdenFabricacion, public ::testing::WithParamInterface<Engine>
{
protected:
    QStringList TablasAdicionales() const override
    {
        return {QStringLiteral("PARTMAT"), QStringLiteral("CORDEN"),   QStringLiteral("ARTICULO"), QStringLiteral("BONO"),
                QStringLiteral("INCIDENC"), QStringLiteral("PARAPRIM"), QStringLiteral("PROCESO"), QStringLiteral("OPERARIO"),
                QStringLiteral("NALMACEN"), QStringLiteral("ALMACEN")};
    }

    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        iniciado = true;
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, MantenerStockEntradasComp, SolicitarDtoMateriales, "
                                "OperarioPorDefecto, RecalculoCosteAutomatico) VALUES (1, 'NO', 'NO', 3, 'NO')"));
        TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORN', 'Tornillo'), ('PATA', 'Pata'), "
                                "('MESA', 'Mesa')"));
        // Two screws a leg at the legs' last operation.
        Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, "
                                "NumeroOperacion, Cantidad, Tipo, Precio, DescuentoManual, Descripcion) VALUES (55, 'PATA', 1, "
                                "'TORN', 2, 2, 'Pieza', 1.25, 'NO', 'x')"));
        // The tables' first operation passes its reports on to their last one.
        Ejecutar(QStringLiteral("UPDATE OORDEN SET OperacionPERT = 'Sig:3' WHERE NumeroOrden = 55 AND NumeroSecuencia = 30"));
        Ejecutar(QStringLiteral("UPDATE OORDEN SET UnidadTiempo = 'Horas', TiempoEjecucionPrev = 0.5, TiempoPreparacionPrev = 0.75, "
                                "Tarifa = 12.5, TipoOperacion = 'Interna' WHERE NumeroOrden = 55 AND NumeroSecuencia = 40"));
        TfGENEMENS::Presentar() = [this](TfGENEMENS &) {
            dialogos << MensajeTipo + u'|' + MensajeTexto;
            return int(TfGENEMENS::mrOk);
        };
        dialogos.clear();
    }

    void TearDown() override
    {
        if (iniciado) OrdenFabricacion::TearDown();
    }

    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }

    static TDateTime Dia() { return EncodeDate(2024, 2, 1); }
    static TDateTime Hora(int h, int m = 0, int s = 0) { return EncodeTime(h, m, s, 0); }
    bool Actualizar(int operario, int parte, TDateTime hora = Hora(8))
    {
        return MDProduccion->ActualizarParte(operario, Dia(), hora, parte);
    }
    bool Desactualizar(int operario, int parte, TDateTime hora = Hora(8))
    {
        return MDProduccion->DesactualizarParte(operario, Dia(), hora, parte);
    }

    // A report of the legs' last operation (sequence 20), 01/02/2024 08:00.
    void Patas(int operario, int parte, double terminada, double defectuosas)
    {
        Informe i;
        i.operario = operario;
        i.fecha = "2024-02-01";
        i.parte = parte;
        i.secuencia = 20;
        i.operacion = 2;
        i.grado = "2";
        i.terminada = terminada;
        i.defectuosas = defectuosas;
        Parte(i);
    }
    // A report of the tables' first operation (sequence 30), 01/02/2024 08:00: 4,5 finished.
    void Mesas(int operario, int parte, const char *contables)
    {
        Informe i;
        i.operario = operario;
        i.fecha = "2024-02-01";
        i.parte = parte;
        i.secuencia = 30;
        i.componente = "MESA";
        i.operacion = 1;
        i.grado = "2";
        i.contables = contables;
        i.terminada = 4.5;
        Parte(i);
    }

    QString Movimientos()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Numero, TipoMovimiento, CodigoArticulo, Cantidad FROM MOVIMTO ORDER BY "
                                                      "Numero"))
            .join(u'\n');
    }
    QString Entradas(int parte)
    {
        return PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroMovimientoEntrada, NumeroMovimientoDefect FROM PARTE WHERE "
                                                 "NumeroParte = %1 AND Fecha = '2024-02-01'")
                                      .arg(parte));
    }
    // The reports of the tables' last operation on 01/02/2024: operator, time, number, finished
    // quantity, whether posted (its entry stored).
    QString Sucesores()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT CodigoOperario, Hora, NumeroParte, CantidadTerminada, "
                                                      "CASE WHEN NumeroMovimientoEntrada > 0 THEN 'posteado' ELSE '-' END FROM PARTE "
                                                      "WHERE NumeroSecuencia = 40 AND Fecha = '2024-02-01' ORDER BY Hora, "
                                                      "CodigoOperario"))
            .join(u'\n');
    }
    QString EntradasMesas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, Hora, Cantidad FROM MOVIMTO WHERE TipoMovimiento = 'EOF' "
                                                      "AND CodigoArticulo = 'MESA' ORDER BY Hora"))
            .join(u'\n');
    }

    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

INSTANTIATE_TEST_SUITE_P(Motores, PartesMotores, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

// Reports 10 and 11 of one operation at the same moment: each reversal takes only the
// movements its report stores, and a posting again writes its own once.
TEST_P(PartesMotores, CadaParteDelMismoMomentoDeshaceSoloSusMovimientos)
{
    Patas(1, 10, 10, 1);
    Patas(2, 11, 7, 2);
    ASSERT_TRUE(Actualizar(1, 10));
    ASSERT_TRUE(Actualizar(2, 11));
    EXPECT_EQ(Movimientos(), QStringLiteral("1|SOF|TORN|22\n2|EOF|PATA|10\n3|EDF|PATA|1\n4|SOF|TORN|18\n5|EOF|PATA|7\n6|EDF|PATA|2"));
    EXPECT_EQ(Entradas(11), QStringLiteral("5|6"));

    ASSERT_TRUE(Desactualizar(1, 10));
    EXPECT_EQ(Movimientos(), QStringLiteral("4|SOF|TORN|18\n5|EOF|PATA|7\n6|EDF|PATA|2"));
    EXPECT_EQ(Entradas(11), QStringLiteral("5|6"));
    EXPECT_EQ(Entradas(10), QStringLiteral("0|0"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Cantidad FROM PARTMAT")), QStringLiteral("18"));

    ASSERT_TRUE(Desactualizar(2, 11));
    EXPECT_TRUE(Movimientos().isEmpty()) << Movimientos().toStdString();
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM PARTMAT")), QStringLiteral("0"));

    ASSERT_TRUE(Actualizar(1, 10));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT TipoMovimiento, Cantidad FROM MOVIMTO ORDER BY Numero")).join(u'\n'),
              QStringLiteral("SOF|22\nEOF|10\nEDF|1"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Report 10 stores the numbers of report 11's finished entry and of its exit after its own: those
// are 11's, neither the reversal nor the posting of 10 touches them.
TEST_P(PartesMotores, UnNumeroQueGuardaOtroParteNoEsDeEste)
{
    Patas(1, 10, 10, 1);
    Patas(2, 11, 7, 2);
    ASSERT_TRUE(Actualizar(1, 10));
    ASSERT_TRUE(Actualizar(2, 11));
    Ejecutar(QStringLiteral("UPDATE PARTE SET NumeroMovimientoEntrada = 5, NumeroMovimientoSalida = '1\r\n4\r\n' WHERE "
                            "NumeroParte = 10"));

    ASSERT_TRUE(Desactualizar(1, 10));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT TipoMovimiento, Cantidad FROM MOVIMTO WHERE Numero = 5")),
              QStringLiteral("EOF|7"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Numero, TipoMovimiento, Cantidad FROM MOVIMTO WHERE TipoMovimiento = 'SOF' "
                                                     "ORDER BY Numero")),
              QStringList{QStringLiteral("4|SOF|18")});
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroMovimiento, Cantidad FROM PARTMAT")), QStringLiteral("4|18"));
    ASSERT_TRUE(Actualizar(1, 10));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT TipoMovimiento, Cantidad FROM MOVIMTO WHERE Numero = 5")),
              QStringLiteral("EOF|7"));
    EXPECT_NE(Entradas(10).section(u'|', 0, 0), QStringLiteral("5"));
    EXPECT_EQ(Entradas(11), QStringLiteral("5|6"));
}

// A report whose parts do not count still passes its successor on, once: its reversal removes
// it, and posting again after it, or without it, leaves one successor with one entry.
TEST_P(PartesMotores, UnParteTieneUnSoloSucesorPostearSeComoSePostee)
{
    const struct
    {
        const char *contables;
        int operario;
    } casos[] = {{"NO", 2}, {"SI", 4}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.contables);
        for (const char *tabla : {"PARTE WHERE Fecha = '2024-02-01'", "MOVIMTO", "BONO", "PARTMAT"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
        const int operario = c.operario;
        Mesas(operario, 0, c.contables);
        ASSERT_TRUE(Actualizar(operario, 0));
        EXPECT_EQ(Sucesores(), QStringLiteral("3|30/12/1899 08:00:01|0|4,5|posteado"));
        EXPECT_EQ(EntradasMesas(), QStringLiteral("MESA|30/12/1899 08:00:01|4,5"));

        // Posted again without a reversal, as carrying route changes to production does.
        ASSERT_TRUE(Actualizar(operario, 0));
        EXPECT_EQ(Sucesores(), QStringLiteral("3|30/12/1899 08:00:01|0|4,5|posteado"));
        EXPECT_EQ(EntradasMesas(), QStringLiteral("MESA|30/12/1899 08:00:01|4,5"));

        ASSERT_TRUE(Desactualizar(operario, 0));
        EXPECT_TRUE(Sucesores().isEmpty()) << Sucesores().toStdString();
        EXPECT_TRUE(EntradasMesas().isEmpty()) << EntradasMesas().toStdString();
        EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM BONO")), QStringLiteral("0"));

        ASSERT_TRUE(Actualizar(operario, 0));
        EXPECT_EQ(Sucesores(), QStringLiteral("3|30/12/1899 08:00:01|0|4,5|posteado"));
        EXPECT_EQ(EntradasMesas(), QStringLiteral("MESA|30/12/1899 08:00:01|4,5"));
    }
}

// Every report of the tables' operations posted again in the order the carrying of route changes
// to production posts them: the successor is posted again, not doubled, and follows a new
// quantity.
TEST_P(PartesMotores, PostearDeNuevoLasOperacionesLlevaElSucesorALaCantidad)
{
    Mesas(2, 0, "SI");
    ASSERT_TRUE(Actualizar(2, 0));
    Ejecutar(QStringLiteral("UPDATE PARTE SET CantidadTerminada = 6.25 WHERE NumeroSecuencia = 30 AND CodigoOperario = 2"));
    const QStringList claves = Filas(nucleo->Database, QStringLiteral("SELECT CodigoOperario, Hora, NumeroParte FROM PARTE WHERE "
                                                                      "NumeroOrden = 55 AND NumeroSecuencia IN (30, 40) AND Fecha = "
                                                                      "'2024-02-01' ORDER BY Fecha, Hora, CodigoOperario, NumeroParte"));
    ASSERT_EQ(claves.size(), 2);
    for (const QString &c : claves) {
        const QStringList k = c.split(u'|');
        ASSERT_TRUE(MDProduccion->ActualizarParte(k[0].toInt(), Dia(), StrToDateTime(k[1]), k[2].toInt())) << c.toStdString();
    }
    EXPECT_EQ(Sucesores(), QStringLiteral("3|30/12/1899 08:00:01|0|6,25|posteado"));
    EXPECT_EQ(EntradasMesas(), QStringLiteral("MESA|30/12/1899 08:00:01|6,25"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT TiempoEjecucion FROM PARTE WHERE NumeroSecuencia = 40 AND Fecha = '2024-02-01'")),
              QStringLiteral("3,125"));
}

// The user's own report of the next operation (operator 1, 07:00, the same 4,5) is never taken
// for the successor: the reversal leaves it posted and removes the successor. One written
// before the link was kept is still found by its marks, while a look-alike that lacks one is
// left.
TEST_P(PartesMotores, ElParteDelUsuarioNoSeTomaPorSucesor)
{
    Ejecutar(QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte, NumeroOrden, NumeroSecuencia, "
                            "CodigoComponente, NumeroOperacion, GradoAvance, PiezasContables, CantidadTerminada) VALUES "
                            "(1, '2024-02-01', '1899-12-30 07:00:00', 0, 55, 40, 'MESA', 2, '2', 'SI', 4.5)"));
    ASSERT_TRUE(Actualizar(1, 0, Hora(7)));
    Mesas(2, 0, "SI");
    ASSERT_TRUE(Actualizar(2, 0));
    ASSERT_EQ(Sucesores(), QStringLiteral("1|30/12/1899 07:00:00|0|4,5|posteado\n3|30/12/1899 08:00:01|0|4,5|posteado"));

    ASSERT_TRUE(Desactualizar(2, 0));
    EXPECT_EQ(Sucesores(), QStringLiteral("1|30/12/1899 07:00:00|0|4,5|posteado"));
    EXPECT_EQ(EntradasMesas(), QStringLiteral("MESA|30/12/1899 07:00:00|4,5"));

    // A successor of before the link: the posting takes it up again, and the reversal finds it.
    ASSERT_TRUE(Actualizar(2, 0));
    Ejecutar(QStringLiteral("UPDATE PARTE SET OperarioParteAnterior = NULL, FechaParteAnterior = NULL, HoraParteAnterior = NULL, "
                            "NumeroParteAnterior = NULL WHERE NumeroSecuencia = 40"));
    // A report with an inspection report, otherwise alike, is not an automatic one.
    Ejecutar(QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte, NumeroOrden, NumeroSecuencia, "
                            "CodigoComponente, NumeroOperacion, GradoAvance, PiezasContables, CantidadTerminada, "
                            "NumeroInformeInspeccion) VALUES (3, '2024-02-01', '1899-12-30 08:00:02', 0, 55, 40, 'MESA', 2, '2', "
                            "'SI', 4.5, 7)"));
    ASSERT_TRUE(Actualizar(2, 0));
    EXPECT_EQ(Sucesores(), QStringLiteral("1|30/12/1899 07:00:00|0|4,5|posteado\n3|30/12/1899 08:00:01|0|4,5|posteado\n"
                                          "3|30/12/1899 08:00:02|0|4,5|-"));
    Ejecutar(QStringLiteral("UPDATE PARTE SET OperarioParteAnterior = NULL, FechaParteAnterior = NULL, HoraParteAnterior = NULL, "
                            "NumeroParteAnterior = NULL WHERE NumeroSecuencia = 40"));
    ASSERT_TRUE(Desactualizar(2, 0));
    EXPECT_EQ(Sucesores(), QStringLiteral("1|30/12/1899 07:00:00|0|4,5|posteado\n3|30/12/1899 08:00:02|0|4,5|-"));
    EXPECT_EQ(EntradasMesas(), QStringLiteral("MESA|30/12/1899 07:00:00|4,5"));
}

// A report whose link names a report that no longer exists is nobody's successor: the reversal
// of another report removes that one's own successor and ends there.
TEST_P(PartesMotores, UnEnlaceAUnParteQueYaNoExisteNoSeSigue)
{
    Ejecutar(QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte, NumeroOrden, NumeroSecuencia, "
                            "CodigoComponente, NumeroOperacion, GradoAvance, PiezasContables, CantidadTerminada, "
                            "OperarioParteAnterior, FechaParteAnterior, HoraParteAnterior, NumeroParteAnterior) VALUES "
                            "(3, '2024-02-01', '1899-12-30 08:00:02', 0, 55, 40, 'MESA', 2, '2', 'SI', 4.5, 9, '2024-02-01', "
                            "'1899-12-30 08:00:00', 0)"));
    ASSERT_TRUE(Actualizar(3, 0, Hora(8, 0, 2)));
    Mesas(2, 0, "SI");
    ASSERT_TRUE(Actualizar(2, 0));
    ASSERT_EQ(Sucesores(), QStringLiteral("3|30/12/1899 08:00:01|0|4,5|posteado\n3|30/12/1899 08:00:02|0|4,5|posteado"));

    ASSERT_TRUE(Desactualizar(2, 0));
    EXPECT_EQ(Sucesores(), QStringLiteral("3|30/12/1899 08:00:02|0|4,5|posteado"));
    EXPECT_EQ(EntradasMesas(), QStringLiteral("MESA|30/12/1899 08:00:02|4,5"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM BONO WHERE CodigoOperario = 3")), QStringLiteral("1"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
