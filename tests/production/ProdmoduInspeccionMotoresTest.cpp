// Inspection reports and the supplier-operation specifications on the embedded engine and on
// a PostgreSQL site (under scripts/pg_cluster; without a cluster those runs skip themselves):
// a purchase-order line's report with its lines, a number taken by another workstation, the
// removal of a document's reports in one unit of work, an operation's report posted as a work
// report, and a saved specification passing its price to the route operation.
#include "OrdenFabricacionPrueba.h"
#include "PuestoCompetidorPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/SpeedButton.h"
#include "production/PRODEOPA.h"

#include <QPointer>

namespace {

// Runs the inspection calls of MDProduccion once on the embedded engine and once on PostgreSQL,
// expecting the same rows and messages from both. SetUp picks the site first, lets the base
// fixture build the company on it, then swaps the data module for one whose numbers a competing
// workstation can take. Messages are answered from respuestas and recorded in dialogos. Tests
// insert their rows by SQL, call the module and read the tables back, often checking that
// TransaccionEnCurso has been cleared.
class InspeccionMotores : public OrdenFabricacion, public ::testing::WithParamInterface<Engine>
{
protected:
    // This suite makes no CrearTablasEmpresa call of its own, so a test that needs a table the
    // base fixture lacks has to have it listed here.
    QStringList TablasAdicionales() const override
    {
        return {QStringLiteral("PARTMAT"), QStringLiteral("CORDEN"), QStringLiteral("ARTICULO"),
                QStringLiteral("BONO"), QStringLiteral("INCIDENC"), QStringLiteral("PARAPRIM"),
                QStringLiteral("PROCESO"), QStringLiteral("OPERARIO"), QStringLiteral("NALMACEN"),
                QStringLiteral("ALMACEN"), QStringLiteral("LGCNTROL"), QStringLiteral("PROVEEDR"),
                QStringLiteral("RUTA"), QStringLiteral("OPERCION"), QStringLiteral("PROVOPE"),
                QStringLiteral("PROVOPER")};
    }

    void SetUp() override
    {
        // This has to precede the base SetUp, since SitioDatos and PrepararConfiguracion answer
        // from sitio. A skip here leaves iniciado false.
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        // Set before the base SetUp rather than after it: if that fails halfway, TearDown must
        // still undo it, whereas after the skip above there is nothing to undo.
        iniciado = true;
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // An empty data folder marks a server session. Without this check a PostgreSQL run that
        // fell back to the embedded engine would pass unnoticed.
        ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
        // The tests call through MDProduccion and adjust the competitor through puesto, so both
        // must point at the same new object, and the old one is deleted before it is replaced.
        delete MDProduccion;
        puesto = new TMDProduccionConCompetidor(QCoreApplication::instance());
        MDProduccion = puesto;
        MDProduccion->ModuloDatosCreate(MDProduccion);
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, MantenerStockEntradasComp, SolicitarDtoMateriales, "
                                "RecalculoCosteAutomatico) VALUES (1, 'NO', 'NO', 'NO')"));
        // The row was written by SQL past the module's Parametros table, which is refreshed to see
        // it.
        TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre, TarifaHoraria) VALUES (5, 'Ana', 18.75)"));
        // The codes G'1 and TU'B carry an apostrophe, doubled in SQL, so that a query built
        // without quoting them breaks in these tests.
        Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Descripcion, NivelModificacion, PiezasContables, Modalidad) "
                                "VALUES ('G''1', 'Plan', 'B', 'NO', 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO LGCNTROL (Codigo, Linea, Descripcion, Modalidad) VALUES ('G''1', 10, 'Medir', 'Normal'), "
                                "('G''1', 20, 'Medir', 'Normal'), ('G''1', 30, 'Medir', 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoGama) VALUES ('TU''B', 'Tubo', 'G''1'), "
                                "('PATA', 'Pata', NULL)"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Fecha) "
                                "VALUES (12, 1, 'TU''B', 100.5, '2024-02-03'), (12, 2, 'TU''B', 2.5, '2024-02-03')"));
        TfGENEMENS::Presentar() = [this](TfGENEMENS &) {
            dialogos << MensajeTipo + u'|' + MensajeTexto;
            // Each dialog takes the next answer, plain notices included, so a test must queue
            // answers in the exact order of the dialogs. An empty queue answers no to a C question
            // and leaves the reply to a P question empty.
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            if (MensajeTipo == QLatin1String("P")) MensajeRespuesta = r;
            return int(TfGENEMENS::mrOk);
        };
        // Messages shown during the set-up would spoil the tests that expect an empty list.
        dialogos.clear();
    }

    void TearDown() override
    {
        if (iniciado) OrdenFabricacion::TearDown();
    }

    // The site the databases the suite's first case kept are copied into (PlantillaDatosPrueba.h).
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }

    QString Uno(const QString &sql) { return PrimeraFilaEmpresa(sql); }
    // Leaves out the rows of document OTRO, which stand for the reports of the competing
    // workstation, so the list holds the test's own.
    QStringList Informes()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroInforme, NumeroDocumento, Estado, CodigoArticulo, Cantidad "
                                                      "FROM INSPECC WHERE NumeroDocumento <> 'OTRO' ORDER BY NumeroInforme"));
    }

    // Null on the embedded engine, which is what the overrides above test. As a member it outlives
    // TearDown, so the database is there until the base fixture has been torn down.
    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
    TMDProduccionConCompetidor *puesto = nullptr;
    QStringList respuestas;
};

INSTANTIATE_TEST_SUITE_P(Motores, InspeccionMotores, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(InspeccionMotores, UnaLineaDePedidoTieneSuInformeAunqueOtroPuestoTomeSuNumero)
{
    // Numbers 1 and 2 are lost to the competitor, so the third request gets 3. The retries raise
    // no message.
    puesto->robados = 2;
    EXPECT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("PP:12/1"), QStringLiteral("Generar")), 3);
    EXPECT_EQ(puesto->pedidos, 3);
    EXPECT_EQ(Informes(), QStringList{QStringLiteral("3|PP:12/1|Pendiente|TU'B|100,5")});
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM LINSPECC WHERE NumeroInforme = 3")), QStringLiteral("3"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(TransaccionEnCurso);

    // Ten taken: nothing of its own, and the unit of work is closed.
    puesto->robados = 10;
    // pedidos counts up over calls, so it is zeroed for the second half to be counted alone.
    puesto->pedidos = 0;
    EXPECT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("PP:12/2"), QStringLiteral("Generar")), 0);
    EXPECT_EQ(puesto->pedidos, 10);
    // The one report left is number 3 from the first half.
    EXPECT_EQ(Informes().size(), 1);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡Informe de Inspección no registrado!"))) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_P(InspeccionMotores, LosInformesDeUnDocumentoSeEliminanEnteros)
{
    ASSERT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("PP:12/1"), QStringLiteral("Generar")), 1);
    // PP:12/1/2 extends the reference PP:12/1 and is expected to be removed with it. Report 1 has
    // the plan's three lines and this one has one, hence the 4 counted below.
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, Estado) VALUES (2, 'PP:12/1/2', 'Pendiente')"));
    Ejecutar(QStringLiteral("INSERT INTO LINSPECC (NumeroInforme, Linea, Estado) VALUES (2, 10, 'Pendiente')"));
    int borrados = 0;
    // The first report is deleted and the second fails, so finding both reports and all 4 lines
    // afterwards proves that the first deletion was rolled back.
    MDProduccion->Inspeccion->BeforeDelete = [&borrados](TDataSet *) {
        if (++borrados == 2) DatabaseError(QStringLiteral("bloqueado por otro puesto"));
    };
    EXPECT_FALSE(MDProduccion->EliminarInformeInspeccion(QStringLiteral("PP:12/1")));
    EXPECT_EQ(Informes().size(), 2);
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM LINSPECC")), QStringLiteral("4"));
    EXPECT_FALSE(TransaccionEnCurso);
    // The handler refers to a local counter and must not outlast this test; removing it also lets
    // the next attempt run freely.
    MDProduccion->Inspeccion->BeforeDelete = nullptr;
    EXPECT_TRUE(MDProduccion->EliminarInformeInspeccion(QStringLiteral("PP:12/1")));
    EXPECT_TRUE(Informes().isEmpty());
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM LINSPECC")), QStringLiteral("0"));
}

TEST_P(InspeccionMotores, UnaOperacionExternaInspeccionadaEscribeSuParte)
{
    Ejecutar(QStringLiteral("UPDATE OORDEN SET TipoOperacion = 'Externa', CodigoProceso = 'PINT' WHERE NumeroOrden = 55 "
                            "AND NumeroSecuencia = 20"));
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, Fecha, NumeroDocumento, Estado, Cantidad, Importe, "
                            "CantidadDefectuosas, PiezasContables, Tiempo) VALUES (20, '2024-02-05', 'OF:55/20', 'Pendiente', 12.5, "
                            "100.5, 1.5, 'NO', 2.5)"));
    // The operator's code is asked first and the end of the operation second. SI gives GradoAvance
    // 3; the work report is kept under operator 0 although 5 was typed.
    respuestas = {QStringLiteral("5"), QStringLiteral("SI")};
    ASSERT_TRUE(MDProduccion->ActualizaInspeccion(20)) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Uno(QStringLiteral("SELECT CodigoOperario, Importe, CantidadTerminada, CantidadDefectuosas, GradoAvance, CodigoProceso "
                                 "FROM PARTE WHERE NumeroInformeInspeccion = 20")),
              QStringLiteral("0|100,5|12,5|1,5|3|PINT"));
    MDProduccion->DesactualizaInspeccion(20, QString());
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PARTE WHERE NumeroInformeInspeccion = 20")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

// Reports of three subcontracted operations posted one after another within one second (an
// unattended completion): each gets its work report, at the next free second of operator 0
// and the date; the reversal of one finds its own by the report's number.
TEST_P(InspeccionMotores, InspeccionesPosteadasEnUnSegundoTienenCadaUnaSuParte)
{
    Ejecutar(QStringLiteral("UPDATE OORDEN SET TipoOperacion = 'Externa' WHERE NumeroOrden = 55 AND NumeroSecuencia IN (10, 20, 40)"));
    // A stopped clock makes the three postings want the same second: report 21 takes 10:00:00, 22
    // moves to 10:00:01 and 23 to 10:00:02.
    MDProduccion->RelojInspecciones = [] { return EncodeDate(2024, 2, 5) + EncodeTime(10, 0, 0, 0); };
    const int informes[] = {21, 22, 23};
    const char *documentos[] = {"OF:55/10", "OF:55/20", "OF:55/40"};
    for (int i = 0; i < 3; ++i) {
        // Operator and GradoAvance are already filled in, so the posting has nothing to ask and
        // dialogos can be expected empty.
        Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, Fecha, NumeroDocumento, Estado, Cantidad, Importe, CodigoOperario, "
                                "GradoAvance, PiezasContables) VALUES (%1, '2024-02-05', '%2', 'Pendiente', 2.5, 10.5, 5, '2', 'NO')")
                     .arg(informes[i])
                     .arg(QLatin1String(documentos[i])));
        EXPECT_TRUE(MDProduccion->ActualizaInspeccion(informes[i])) << dialogos.join(u'\n').toStdString();
    }
    const QString partes = QStringLiteral("SELECT CodigoOperario, Hora, NumeroSecuencia, NumeroInformeInspeccion FROM PARTE WHERE "
                                          "NumeroInformeInspeccion IN (21, 22, 23) ORDER BY Hora");
    EXPECT_EQ(Filas(nucleo->Database, partes),
              (QStringList{QStringLiteral("0|30/12/1899 10:00:00|10|21"), QStringLiteral("0|30/12/1899 10:00:01|20|22"),
                           QStringLiteral("0|30/12/1899 10:00:02|40|23")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // Only the middle row may go; the other two share its operator and date.
    EXPECT_TRUE(MDProduccion->DesactualizaInspeccion(22, QString()));
    EXPECT_EQ(Filas(nucleo->Database, partes),
              (QStringList{QStringLiteral("0|30/12/1899 10:00:00|10|21"), QStringLiteral("0|30/12/1899 10:00:02|40|23")}));
    EXPECT_FALSE(TransaccionEnCurso);
    MDProduccion->RelojInspecciones = nullptr;
}

// Ten seconds of operator 0 and the date taken: the posting gives up with the key violation
// and writes nothing; with the tenth free, the tenth try takes it.
TEST_P(InspeccionMotores, DiezSegundosTomadosNoDejanNadaDelPosteo)
{
    Ejecutar(QStringLiteral("UPDATE OORDEN SET TipoOperacion = 'Externa' WHERE NumeroOrden = 55 AND NumeroSecuencia = 20"));
    MDProduccion->RelojInspecciones = [] { return EncodeDate(2024, 2, 5) + EncodeTime(11, 0, 0, 0); };
    // Fills 11:00:00 to 11:00:09 by padding the counter to two digits. The rows belong to order
    // 56, which keeps them apart from anything posted for order 55.
    for (int segundo = 0; segundo < 10; ++segundo)
        Ejecutar(QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte, NumeroOrden, NumeroSecuencia) VALUES (0, "
                                "'2024-02-05', '1899-12-30 11:00:%1', 0, 56, 1)")
                     .arg(segundo, 2, 10, QLatin1Char('0')));
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, Fecha, NumeroDocumento, Estado, Cantidad, Importe, CodigoOperario, "
                            "PiezasContables) VALUES (24, '2024-02-05', 'OF:55/20', 'Pendiente', 2.5, 10.5, 5, 'SI')"));
    // A snapshot of what a posting may write: work reports, movements, BONO rows and the report's
    // GradoAvance. Equal texts before and after mean that nothing was left behind in them.
    const auto estado = [this] {
        return Uno(QStringLiteral("SELECT COUNT(*) FROM PARTE")) + u'|' + Uno(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")) + u'|'
               + Uno(QStringLiteral("SELECT COUNT(*) FROM BONO")) + u'|'
               + Uno(QStringLiteral("SELECT GradoAvance FROM INSPECC WHERE NumeroInforme = 24"));
    };
    const QString antes = estado();
    respuestas = {QStringLiteral("SI")};
    EXPECT_FALSE(MDProduccion->ActualizaInspeccion(24));
    EXPECT_EQ(estado(), antes);
    // The failed tries in between stay silent and the last violation is the one shown.
    EXPECT_EQ(dialogos.filter(QStringLiteral("PRIMARY KEY")).size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(TransaccionEnCurso);

    Ejecutar(QStringLiteral("DELETE FROM PARTE WHERE NumeroOrden = 56 AND Hora = '1899-12-30 11:00:09'"));
    // The first posting used up the answer, so it is queued again.
    respuestas = {QStringLiteral("SI")};
    ASSERT_TRUE(MDProduccion->ActualizaInspeccion(24)) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Uno(QStringLiteral("SELECT CodigoOperario, Hora, CantidadTerminada, GradoAvance FROM PARTE WHERE NumeroInformeInspeccion = 24")),
              QStringLiteral("0|30/12/1899 11:00:09|2,5|3"));
    MDProduccion->RelojInspecciones = nullptr;
}

TEST_P(InspeccionMotores, LaEspecificacionGuardadaPasaSuPrecioALaOperacion)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Cincados O''Neill')"));
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Descripcion) VALUES ('PATA', '', 'Estándar')"));
    Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, "
                            "FactorConversionCompra, Precio, Descripcion) VALUES ('PATA', '', 10, '7', 2.5, 1, 'Cincado')"));
    // A QPointer turns null if the form is deleted on confirming, and deleting null at the end
    // does nothing.
    QPointer<TfPRODEOPA> f = new TfPRODEOPA(QCoreApplication::instance());
    f->AgregarClick(f->pbAgregar);
    f->Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
    f->Table1->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("PATA"));
    f->Table1->FieldByName(QStringLiteral("NumeroOperacion"))->SetAsInteger(10);
    f->Table1->FieldByName(QStringLiteral("Precio"))->SetAsFloat(12.5);
    f->pbConformeClick(f->pbConforme);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Uno(QStringLiteral("SELECT CodigoProveedor, CodigoArticulo, NumeroOperacion, Precio FROM PROVOPE")),
              QStringLiteral("7|PATA|10|12,5"));
    // The specification's price is multiplied by the operation's FactorConversionCompra: 12.5 x
    // 2.5 = 31.25, replacing the former 1.
    EXPECT_EQ(Uno(QStringLiteral("SELECT Precio FROM OPERCION WHERE CodigoArticulo = 'PATA'")), QStringLiteral("31,25"));
    delete f.data();
}

} // namespace
