// The export of a manufacturing order to the manufacturing-execution service, through the
// service's client against a SOAP server of the test on 127.0.0.1.
#include "OrdenFabricacionPrueba.h"
#include "PuestoCompetidorPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"
#include "web_services/SWEBMODU.h"

#include <QMutex>

#include <QHash>

namespace {

// The manufacturing-execution service played by an HTTP server of the test: it keeps the
// rows it is sent and answers each with the text set for its first column ("ok" otherwise).
class ServicioMESPrueba
{
public:
    // One row as the service received it: the target table and its columns as "name=value" texts
    // in the order sent, so that a test can compare the whole row at once.
    struct Envio
    {
        QString entidad;
        QStringList columnas;
    };
    // Grows by one entry for each request in order of arrival, until a test clears it. A test that
    // exports twice clears it in between to count only the second run.
    QList<Envio> envios;
    QHash<QString, QString> respuestas; // by the record's first column
    // Overwritten by each request, so they hold what the latest one carried.
    QString usuario, compania;
    QMutex mutex;
    // Declared after the members its handler uses. Members are destroyed in reverse order, so the
    // server goes first and no request can reach a list or a mutex that is already gone.
    ServidorHttpPrueba servidor{[this](const PeticionHttpRecibida &p) {
        const TElementoSOAP fila = LeerElementoSOAP(p.cuerpo, QStringLiteral("SaveTableRow"));
        Envio envio{fila.TextoHijo(QStringLiteral("tableName")), {}};
        // A request without columnValues is still recorded, with an empty column list; its lookup
        // key is then empty too, and the answer is "ok" unless one was set for that key.
        if (const TElementoSOAP *columnas = fila.Hijo(QStringLiteral("columnValues")))
            for (const TElementoSOAP &c : columnas->Hijos)
                envio.columnas << c.TextoHijo(QStringLiteral("name")) + u'=' + c.TextoHijo(QStringLiteral("value"));
        // Held until the return, so recording the row and looking up its answer are one step for
        // concurrent requests.
        QMutexLocker l(&mutex);
        usuario = fila.TextoHijo(QStringLiteral("user"));
        compania = fila.TextoHijo(QStringLiteral("company"));
        envios.append(envio);
        RespuestaHttpPrueba r;
        // The key is the whole text of the first column, name and value, as in
        // "manufacturingReference=SILLA". The answer is escaped so that markup characters in it
        // arrive as text and do not break the envelope.
        r.cuerpo = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                   "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><SaveTableRowResponse><SaveTableRowResult>"
            + respuestas.value(envio.columnas.value(0), QStringLiteral("ok")).toHtmlEscaped().toUtf8()
            + "</SaveTableRowResult></SaveTableRowResponse></soap:Body></soap:Envelope>";
        return r;
    }};

    // Table names in order of arrival with repeats kept, so one comparison checks both how many
    // records were sent and their sequence.
    QStringList Entidades() const
    {
        QStringList r;
        for (const auto &e : envios) r << e.entidad;
        return r;
    }
};

// Fixture with one order ready to export: an article with two components and two operations, the
// service of the test, and the client pointed at it through CfgMES. Each test changes the
// configuration, the answers or the log table and then compares what the service received with
// what LOGMES holds.
class ExportacionMES : public OrdenFabricacion
{
protected:
    // The statements in SetUp write 90 as a literal, so changing this constant alone would export
    // an order that the fixture does not create.
    static constexpr int kOrdenMES = 90;

    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp; without this
        // check the statements below would run with no company prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("ARTICULO"), QStringLiteral("CORDEN"), QStringLiteral("GRANALIS"),
                            QStringLiteral("GRANTAB"), QStringLiteral("LOGMES")});
        if (HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('SILLA', 'Silla de pino'), "
                                "('RESPALDO', 'Respaldo'), ('ASIENTO', 'Asiento')"));
        // The order's description differs from the article's, which shows which of them fills each
        // exported field. The doubled quote stores O'Donnell, which must arrive with a single one.
        Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Descripcion, Cantidad, Situacion) "
                                "VALUES (90, 'SILLA', 'Sillas de O''Donnell', 12.5, 'Abierta')"));
        // The components, in sequence order, are the second and third references exported after
        // the order's own article.
        Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, Descripcion, NumeroOperacion, "
                                "Cantidad) VALUES (90, 'SILLA', 1, 'RESPALDO', 'Respaldo', 10, 1), "
                                "(90, 'SILLA', 2, 'ASIENTO', 'Asiento', 20, 1)"));
        // The two rates cover both ways of working out a phase's duration: 120 gives a value and 0
        // has no quotient.
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, "
                                "CodigoProceso, Descripcion, TiempoEjecucionPrev, SituacionOrden) VALUES "
                                "(90, 10, 'SILLA', 1, 'CORTE', 'Cortar', 120, 'Abierta'), "
                                "(90, 20, 'SILLA', 2, 'MONTAJE', 'Montar', 0, 'Abierta')"));
        // The group must hang from the same default category that the module gives for "Proceso",
        // so it is asked for instead of being written as a literal.
        const QString categoria = ModuloDatos->CategoriaGrupoPorDefecto(QStringLiteral("Proceso"));
        Ejecutar(QStringLiteral("INSERT INTO GRANALIS (CategoriaGrupo, Codigo) VALUES (%1, 'TALLER')").arg(Literal(categoria)));
        // Only CORTE gets a group. MONTAJE stays without one, so its phase shows what is sent when
        // there is none: an empty workplaceGroup.
        Ejecutar(QStringLiteral("INSERT INTO GRANTAB (NombreTabla, ClaveTabla, GrupoAnalisis) VALUES ('PROCESO', 'CORTE', 'TALLER')"));
        prueba::AsegurarAplicacion();
        // The service has to exist before Configurar, which writes the server's address into
        // CfgMES.
        servicio = std::make_unique<ServicioMESPrueba>();
        Configurar(QString());
        MDServiciosWeb = new TMDServiciosWeb(QCoreApplication::instance());
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp stopped early. The client goes before the
        // server it talks to, and the global is cleared so that nothing finds a deleted module
        // through it.
        delete MDServiciosWeb;
        MDServiciosWeb = nullptr;
        servicio.reset();
        OrdenFabricacion::TearDown();
    }

    // Replaces the only PARAPROD row. CfgMES is a text of Key=value lines separated by CR LF; an
    // empty secuencia exports all the operations, and "20" exports just that one.
    void Configurar(const QString &secuencia)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAPROD"));
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, CfgMES) VALUES (1, %1)")
                     .arg(Literal(QStringLiteral("Url=") + servicio->servidor.Direccion(QStringLiteral("/mes"))
                                  + QStringLiteral("\r\nCompany=7\r\nUsuario=planta\r\nSecuenciaAExportar=") + secuencia)));
    }

    // Each row becomes one text with its fields joined by "|", so an accepted record, which has no
    // answer stored, ends in a bare "|".
    QStringList Log()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Id, TipoRegistro, IdRegistro, Situacion, Respuesta FROM LOGMES ORDER BY Id"));
    }

    // Indexes every record sent, not only phases: in a full export 0 to 2 are articles, 3 is the
    // order, and 4 and 5 are the operations. An index out of range gives an empty list, so the
    // comparison fails instead of crashing.
    QStringList Fase(int i) const { return servicio->envios.value(i).columnas; }

    std::unique_ptr<ServicioMESPrueba> servicio;
};

TEST_F(ExportacionMES, TodasLasOperacionesAceptadas)
{
    // An empty result means that every record was accepted.
    EXPECT_EQ(MDProduccion->ExportarOrdenMES(kOrdenMES), QString());
    // References go first, the order's article and then its components, followed by the order that
    // names them and finally its phases.
    EXPECT_EQ(servicio->Entidades(),
              (QStringList{"ManufacturingReference", "ManufacturingReference", "ManufacturingReference", "ManufacturingOrder",
                           "ManufacturingPhase", "ManufacturingPhase"}));
    EXPECT_EQ(servicio->compania, QStringLiteral("7"));
    EXPECT_EQ(servicio->usuario, QStringLiteral("planta"));
    EXPECT_EQ(Fase(0), (QStringList{"manufacturingReference=SILLA", "manufacturingReferenceName=Silla de pino", "recordState=OP"}));
    EXPECT_EQ(Fase(1).value(0), QStringLiteral("manufacturingReference=RESPALDO"));
    EXPECT_EQ(Fase(2).value(0), QStringLiteral("manufacturingReference=ASIENTO"));
    // The name comes from the article and the description from the order. The order carries a
    // duration of 0; the real durations travel with the phases.
    EXPECT_EQ(Fase(3), (QStringList{"manufacturingOrder=90", "manufacturingOrderName=Silla de pino",
                                    "manufacturingOrderDescription=Sillas de O'Donnell", "manufacturingReference=SILLA",
                                    "standardProdDuration=0", "plannedQuantity=12.5", "manufacturingState=Abierta",
                                    "recordState=OP"}));
    // A rate of 120 pieces an hour is 30 seconds a piece; a rate of 0 gives no duration.
    EXPECT_EQ(Fase(4), (QStringList{"manufacturingOrder=90", "manufacturingPhase=10", "manufacturingPhaseName=CORTE",
                                    "manufacturingPhaseDescription=Cortar", "workplaceGroup=TALLER", "standardProdDuration=30",
                                    "standardProdRate=120", "plannedQuantity=12.5", "manufacturingState=Abierta",
                                    "recordState=OP"}));
    // The second operation has rate 0 and a process without a group, and its phase is sent all the
    // same.
    EXPECT_TRUE(Fase(5).contains(QStringLiteral("standardProdDuration=0")));
    EXPECT_TRUE(Fase(5).contains(QStringLiteral("workplaceGroup=")));
    // One row per record sent, numbered from 1 because the table starts empty. Both operations are
    // logged under the order's number, so their rows differ only in Id.
    EXPECT_EQ(Log(), (QStringList{"1|Articulo|SILLA|Correcta|", "2|Articulo|RESPALDO|Correcta|", "3|Articulo|ASIENTO|Correcta|",
                                  "4|Orden|90|Correcta|", "5|Operaciones|90|Correcta|", "6|Operaciones|90|Correcta|"}));
}

TEST_F(ExportacionMES, SoloLaSecuenciaConfigurada)
{
    Configurar(QStringLiteral("20"));
    EXPECT_EQ(MDProduccion->ExportarOrdenMES(kOrdenMES), QString());
    // Three articles, the order and a single phase: the filter applies to operations and leaves
    // the rest of the export as it was.
    ASSERT_EQ(servicio->envios.size(), 5);
    EXPECT_EQ(Fase(4).value(1), QStringLiteral("manufacturingPhase=20"));
    // A sequence that is not a number sends no phase, and never reaches the statement as text.
    servicio->envios.clear();
    Configurar(QStringLiteral("10 OR 1=1"));
    EXPECT_EQ(MDProduccion->ExportarOrdenMES(kOrdenMES), QString());
    EXPECT_EQ(servicio->Entidades().count(QStringLiteral("ManufacturingPhase")), 0);
}

TEST_F(ExportacionMES, RechazosRegistradosYPrimeraRespuestaDevuelta)
{
    servicio->respuestas.insert(QStringLiteral("manufacturingReference=SILLA"), QStringLiteral("ok"));
    servicio->respuestas.insert(QStringLiteral("manufacturingReference=RESPALDO"), QStringLiteral("Referencia 'RESPALDO' rechazada"));
    // Phases also have the order number as their first column, so this answer serves the order and
    // both phases. Their rows below are "Correcta", which shows that upper case is accepted like
    // "ok".
    servicio->respuestas.insert(QStringLiteral("manufacturingOrder=90"), QStringLiteral("OK"));
    // Later records are still sent and accepted; the refusal is the result.
    EXPECT_EQ(MDProduccion->ExportarOrdenMES(kOrdenMES), QStringLiteral("Referencia 'RESPALDO' rechazada"));
    EXPECT_EQ(servicio->envios.size(), 6);
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 6);
    EXPECT_EQ(log[0], QStringLiteral("1|Articulo|SILLA|Correcta|"));
    EXPECT_EQ(log[1], QStringLiteral("2|Articulo|RESPALDO|Incorrecta|Referencia 'RESPALDO' rechazada"));
    EXPECT_EQ(log[3], QStringLiteral("4|Orden|90|Correcta|"));
    EXPECT_EQ(log[5], QStringLiteral("6|Operaciones|90|Correcta|"));
}

TEST_F(ExportacionMES, UnServicioQueNoContestaLlegaALaExportacion)
{
    // Nothing is expected to listen on port 1, so the connection fails before any answer. CHAR(13)
    // + CHAR(10) builds the line break that separates the two settings.
    Ejecutar(QStringLiteral("UPDATE PARAPROD SET CfgMES = 'Url=http://127.0.0.1:1/mes' + CHAR(13) + CHAR(10) + 'LogActivado=SI'"));
    EXPECT_THROW(MDProduccion->ExportarOrdenMES(kOrdenMES), ESOAPError);
    // The configuration carries LogActivado=SI, yet the flag must be down once the exception has
    // left the export.
    EXPECT_FALSE(MDServiciosWeb->LogActivoCAPTOR);
    // The row is written after the service answers, so a record whose sending threw leaves no
    // trace.
    EXPECT_TRUE(Log().isEmpty());
}

// Another workstation logs row 8 while this export is about to: this record's row, refused
// with the service's answer, is 9, and the later ones follow it.
TEST_F(ExportacionMES, UnNumeroDeLogTomadoEntretantoPasaAlSiguiente)
{
    // Seven earlier rows make 8 the number the export will try first, the one the competitor
    // takes.
    for (int id = 1; id <= 7; ++id)
        Ejecutar(QStringLiteral("INSERT INTO LOGMES (Id, TipoRegistro, IdRegistro, Situacion) VALUES (%1, 'Orden', '89', 'Correcta')").arg(id));
    // The module is replaced by one that lets a competitor act between choosing a log number and
    // writing the row. It needs its own ModuloDatosCreate, as the deleted one took its tables with
    // it.
    delete MDProduccion;
    auto *puesto = new TMDProduccionConCompetidor(QCoreApplication::instance());
    MDProduccion = puesto;
    MDProduccion->ModuloDatosCreate(MDProduccion);
    puesto->logsRobados = 1;
    servicio->respuestas.insert(QStringLiteral("manufacturingReference=SILLA"), QStringLiteral("Referencia 'SILLA' rechazada"));
    EXPECT_EQ(MDProduccion->ExportarOrdenMES(kOrdenMES), QStringLiteral("Referencia 'SILLA' rechazada"));
    const QStringList log = Log();
    // The 7 earlier rows, the competitor's one and the 6 of this export.
    ASSERT_EQ(log.size(), 14);
    EXPECT_EQ(log[7], QStringLiteral("8|Orden|OTRO|Correcta|"));
    EXPECT_EQ(log[8], QStringLiteral("9|Articulo|SILLA|Incorrecta|Referencia 'SILLA' rechazada"));
    EXPECT_EQ(log[13], QStringLiteral("14|Operaciones|90|Correcta|"));

    // Every number tried taken: the export stops at the record sent and says which it is.
    Ejecutar(QStringLiteral("DELETE FROM LOGMES"));
    // Cleared so that the count below covers this export alone.
    servicio->envios.clear();
    puesto->logsRobados = 100;
    const QString resultado = MDProduccion->ExportarOrdenMES(kOrdenMES);
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("Error: El registro Articulo SILLA se ha enviado al servicio de ejecución de "
                                                    "fabricación pero no se ha podido anotar en LOGMES: ")))
        << resultado.toStdString();
    // The record is sent once however many numbers are tried: only the log row is retried.
    EXPECT_EQ(servicio->envios.size(), 1);
    // All the rows are the competitor's. With one more try the export would have found a free
    // number and written its own.
    EXPECT_EQ(Log().size(), 100);
}

// A log that refuses the row: the export ends at the record sent, naming it, instead of going
// on without its trace.
TEST_F(ExportacionMES, UnLogQueNoSeEscribeTerminaLaExportacion)
{
    Ejecutar(QStringLiteral("DROP TABLE LOGMES"));
    // TipoRegistro holds 2 characters, so "Articulo" does not fit and the insert fails for a
    // reason that no other Id can cure.
    Ejecutar(QStringLiteral("CREATE TABLE LOGMES (Id int NOT NULL PRIMARY KEY, TipoRegistro varchar(2), IdRegistro varchar(30), "
                            "Situacion varchar(15), Fecha datetime, Hora datetime, Respuesta text)"));
    const QString resultado = MDProduccion->ExportarOrdenMES(kOrdenMES);
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("Error: El registro Articulo SILLA se ha enviado al servicio de ejecución de "
                                                    "fabricación pero no se ha podido anotar en LOGMES: ")))
        << resultado.toStdString();
    // The database's own message must follow the fixed text, so that the user sees why the row was
    // refused.
    EXPECT_TRUE(resultado.contains(QStringLiteral("truncated"))) << resultado.toStdString();
    EXPECT_EQ(servicio->Entidades(), QStringList{QStringLiteral("ManufacturingReference")});
    EXPECT_TRUE(Log().isEmpty());
}

} // namespace
