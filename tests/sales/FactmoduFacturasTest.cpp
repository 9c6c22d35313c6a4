// Invoice records: a provisional invoice made real (number, lines, due dates, the lock and the
// unit of work, key collisions, the fiscal services) and the removal of a real invoice.
#include "FacturasVentaPrueba.h"

#include "fiscal/MDTicketBAI.h"
#include "fiscal/MDVRX.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "sales/FactmodX.h"
#include "tests/fiscal/PuntoVRXPrueba.h"
#include "tests/platform/server/TestSites.h"

#include <QTemporaryDir>

namespace {

class ConversionFacturas : public FacturasVenta
{
protected:
    void SetUp() override
    {
        FacturasVenta::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SerieFacturas(12, 6, QStringLiteral("Facturas"));
        delete MDFacturacionExt;
        // The due-date step runs the extension's hook, which does nothing.
        MDFacturacionExt = new TMDFacturacionExt(QCoreApplication::instance());
        facturacion::MetodosExtImplementados = QStringLiteral(":CalcularVencimientosFactura:");
    }
    void TearDown() override
    {
        facturacion::MetodosExtImplementados.clear();
        delete MDFacturacionExt;
        MDFacturacionExt = nullptr;
        MDTicketBAI = nullptr;
        FacturasVenta::TearDown();
    }

    // Provisional invoice 120007 of series 12 with two lines of note 5.
    void Provisional()
    {
        Factura(QStringLiteral("FACTURA2"), 120007, 250);
        Linea(5, 1, 0, 120007);
        Linea(5, 2, 0, 120007);
        Linea(6, 1, 0, 0);
    }
};

// The conversion on the embedded engine and on a PostgreSQL site, whose company databases are
// schemas of one server.
class ConversionOtraEmpresa : public ConversionFacturas, public ::testing::WithParamInterface<Engine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        iniciado = true;
        ConversionFacturas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
    }
    void TearDown() override
    {
        if (iniciado) ConversionFacturas::TearDown();
    }
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) ConfigurarSitioPostgreSQL(archivoINI, sitio->database());
    }
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }

    // Company 2's receivables as a connection outside the unit of work sees them: the general
    // database's, which reaches company 2 by its name.
    QStringList CobrosEmpresa2VistosFuera()
    {
        return Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT NumeroEfecto, NumeroOrden, Importe FROM %1.dbo.COBRO ORDER BY 1, 2")
                                                  .arg(nucleo->DatabaseNameEmpresa(2)));
    }

    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

} // namespace

TEST_F(ConversionFacturas, ProvisionalPasaASerReal)
{
    Provisional();
    Factura(QStringLiteral("FACTURA"), 120003);
    QString msg;
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120007, msg), 120004);
    EXPECT_TRUE(msg.isEmpty()) << msg.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT TotalFactura FROM FACTURA WHERE NumeroFactura = 120004")).toDouble(), 250);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran, Linea, NumeroFactura, NumeroFacturaProvisional FROM LALBARAN ORDER BY 1, 2")),
              (QStringList{QStringLiteral("5|1|120004|0"), QStringLiteral("5|2|120004|0"), QStringLiteral("6|1|0|0")}));
    // The provisional row stays; the lock is released and no unit of work is left open.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA2")), 1);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_FALSE(nucleo->Database->InTransaction());

    // A second provisional invoice gets the next number.
    Factura(QStringLiteral("FACTURA2"), 120008);
    Linea(6, 2, 0, 120008);
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120008, msg), 120005);

    // Number 0 and an unknown invoice: 0 and the message untouched.
    msg = QStringLiteral("sin tocar");
    EXPECT_EQ(MDFacturacion->ActualizarFactura(0, msg), 0);
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120099, msg), 0);
    EXPECT_EQ(msg, QStringLiteral("sin tocar"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ConversionFacturas, LaFacturaRealRecibeSusVencimientos)
{
    // Without the extension's hook the conversion computes the due dates of the new invoice.
    facturacion::MetodosExtImplementados.clear();
    FormaPagoYCliente();
    Provisional();
    Ejecutar(QStringLiteral("UPDATE FACTURA2 SET CodigoFPago = 1, CodigoMoneda = 1, Cambio = 1"));
    QString msg;
    ASSERT_EQ(MDFacturacion->ActualizarFactura(120007, msg), 120001) << msg.toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroOrden, CONVERT(VARCHAR(10), FechaVencimiento, 121), Importe "
                                                     "FROM COBRO WHERE NumeroEfecto = 120001 ORDER BY NumeroOrden")),
              (QStringList{QStringLiteral("1|2025-04-09|125"), QStringLiteral("2|2025-05-09|125")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ConversionFacturas, FallosNoDejanNadaEscrito)
{
    Factura(QStringLiteral("FACTURA2"), 120007);
    // Without delivery-note lines.
    QString msg;
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120007, msg), 0);
    EXPECT_EQ(msg, QStringLiteral("Error: Factura sin líneas de albarán asociadas"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_FALSE(nucleo->Database->InTransaction());

    // A full series.
    Linea(5, 1, 0, 120007);
    Factura(QStringLiteral("FACTURA"), 129999);
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120007, msg), 0);
    EXPECT_EQ(msg, QStringLiteral("Error: No se ha podido determinar un número de factura para la serie 12."));
    Ejecutar(QStringLiteral("DELETE FROM FACTURA"));

    // A due-date step that fails (the key of its first instalment is taken) undoes the invoice
    // and its lines without asking.
    facturacion::MetodosExtImplementados.clear();
    FormaPagoYCliente();
    Ejecutar(QStringLiteral("UPDATE FACTURA2 SET CodigoFPago = 1, CodigoMoneda = 1, Cambio = 1"));
    Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, 120001, 1, 12.5)"));
    msg.clear();
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120007, msg), 0);
    // The step's own report, not an empty message.
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Error: No es posible grabar el cobro 1"))) << msg.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroFacturaProvisional FROM LALBARAN")).toInt(), 120007);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_FALSE(nucleo->Database->InTransaction());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ConversionFacturas, NumeroTomadoPorOtroPuestoSeReintenta)
{
    Provisional();
    // Another workstation writes the chosen number just before this one posts it: once, then
    // on every attempt.
    int colisiones = 1;
    MDFacturacion->Factura->BeforePost = [&](TDataSet *ds) {
        if (colisiones == 0) return;
        --colisiones;
        const int numero = ds->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger();
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("INSERT INTO FACTURA (NumeroFactura) VALUES (%1)").arg(numero), QStringLiteral("Database"),
                                           QStringLiteral("Silenciosa"));
    };
    QString msg;
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120007, msg), 120002);
    EXPECT_TRUE(msg.isEmpty()) << msg.toStdString();

    Factura(QStringLiteral("FACTURA2"), 120008);
    Linea(7, 1, 0, 120008);
    colisiones = 1000;
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120008, msg), 0);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Error: ")) && msg.toUpper().contains(QStringLiteral("PRIMARY KEY"))) << msg.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFacturaProvisional = 120008")), 1);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    MDFacturacion->Factura->BeforePost = nullptr;
}

TEST_F(ConversionFacturas, RegistroTicketBAI)
{
    Provisional();
    OrganismoTributario(QStringLiteral("Gipuzkoa"));
    ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneTicketBAI")), QStringLiteral("SI"));
    TicketBAIDePrueba servicio;
    MDTicketBAI = &servicio;
    QString msg;
    // The fiscal writer numbers the invoice in its series; its record is generated and sent.
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120007, msg), 120001);
    EXPECT_EQ(servicio.llamadas, (QStringList{QStringLiteral("Generar 120001"), QStringLiteral("Enviar 120001 Enviar")}));
    EXPECT_EQ(msg, QStringLiteral("$MSGSERVICIO$N.Factura 120001 Aceptada"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFactura = 120001")), 2);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    // A record the service refuses removes the invoice again: nothing stays written.
    Factura(QStringLiteral("FACTURA2"), 120008, 80);
    Linea(7, 1, 0, 120008);
    servicio.respuestaGenerar = QStringLiteral("Error: certificado caducado");
    msg.clear();
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120008, msg), 0);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Error: certificado caducado"))) << msg.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA WHERE NumeroFactura = 120002")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFacturaProvisional = 120008")), 1);
    // Switched off, the plain numbering runs and no record is asked for.
    OrganismoTributario(QString());
    ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneTicketBAI")), QStringLiteral("NO"));
    servicio.llamadas.clear();
    msg.clear();
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120008, msg), 120002);
    EXPECT_TRUE(servicio.llamadas.isEmpty());
    EXPECT_TRUE(msg.isEmpty()) << msg.toStdString();
}

TEST_F(ConversionFacturas, RegistroVRX)
{
    Provisional();
    OrganismoTributario(QStringLiteral("AEAT VRX"));
    ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneVRX")), QStringLiteral("SI"));
    VRXDePrueba servicio;
    servicio.respuesta = QStringLiteral("Correcto");
    MDVRX = &servicio;
    QString msg;
    // Validated by the fiscal writer, registered by the conversion; the answer is the service's.
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120007, msg), 120001);
    MDVRX = nullptr;
    EXPECT_EQ(servicio.llamadas, (QStringList{QStringLiteral("120001 Validar "), QStringLiteral("120001 Enviar ")}));
    EXPECT_EQ(msg, QStringLiteral("$MSGSERVICIO$N.Factura 120001 Correcto"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFactura = 120001")), 2);
}

TEST_F(ConversionFacturas, RegistroVRXEnElServicio)
{
    CrearTablas({QStringLiteral("DOCUTRON")});
    Provisional();
    OrganismoTributario(QStringLiteral("AEAT VRX"));
    PuntoVRX punto;
    Parametros(QStringLiteral("CfgOrganismoTributario"), punto.Seccion());
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET HuellaDigitalCertifSII = %1, CaracterSeparadorASCII = '|'").arg(Entrecomillar(punto.hacienda.huellaSha1)));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneVRX")), QStringLiteral("SI"));
    QTemporaryDir temporal;
    const QString carpetaTemporal = CarpetaTemporal;
    CarpetaTemporal = temporal.path() + u'/';
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    TModuloDatos::VisorDetalle() = [](const QString &, const QString &) {};
    MDVRX = &punto.servicio;
    // Validated and registered at the service: a correct reply keeps the invoice.
    QString msg;
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120007, msg), 120001);
    EXPECT_EQ(msg, QStringLiteral("$MSGSERVICIO$N.Factura 120001 Correcto|"));
    auto peticiones = punto.Peticiones();
    ASSERT_EQ(peticiones.size(), 2);
    EXPECT_EQ(peticiones[0].ruta, "/invoicing/checknewsales");
    EXPECT_EQ(peticiones[1].ruta, "/invoicing/newsales");
    EXPECT_EQ(peticiones[1].huellaCliente, punto.hacienda.huellaSha1.toUtf8());
    EXPECT_EQ(Valor(QStringLiteral("SELECT SituacionVRX FROM FACTURA WHERE NumeroFactura = 120001")), QStringLiteral("Enviado-Correcto"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFactura = 120001")), 2);
    // A validation the service refuses undoes the conversion.
    Factura(QStringLiteral("FACTURA2"), 120008, 80);
    Linea(7, 1, 0, 120008);
    punto.Responder(RespuestaVRX("Correcto", "Correcto", "1", "20001", R"([{"text":"NIF no identificado","code":"4104"}])"));
    msg.clear();
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120008, msg), 0);
    MDVRX = nullptr;
    TModuloDatos::VisorDetalle() = nullptr;
    nucleo->SetGradoSilencioProceso(QString());
    CarpetaTemporal = carpetaTemporal;
    EXPECT_TRUE(msg.contains(QStringLiteral("Error: NIF no identificado Code: 4104"))) << msg.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFacturaProvisional = 120008")), 1);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
}

TEST_F(ConversionFacturas, ServiciosFiscalesDeSerie)
{
    struct Caso
    {
        const char *funcion;
        bool sujeta;
    };
    const Caso casos[] = {{"Facturas de Terceros", false}, {"Facturas Proforma", false}, {"Facturas sin Encadenamiento", false},
                          {"Facturas Rectificativas", true}, {"", true},                 {"facturas proforma", true}};
    TMDTicketBAI ticketBAI;
    TMDVRX vrx;
    for (const Caso &c : casos) {
        EXPECT_EQ(ticketBAI.SerieSujetaATicketBAI(QString::fromUtf8(c.funcion)), c.sujeta) << c.funcion;
        EXPECT_EQ(vrx.SerieSujetaAVRX(QString::fromUtf8(c.funcion)), c.sujeta) << c.funcion;
    }
    TDateTime expira = 5;
    QString mensaje;
    // An unknown certificate is not valid for the VRX service either.
    EXPECT_FALSE(vrx.CertificadoValido(QStringLiteral("AB:CD"), expira, mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("Certificado Expirado o No Válido"));
    // An unknown certificate is no valid one; an invoice never signed has no identifier.
    EXPECT_FALSE(ticketBAI.CertificadoTBAIValido(QStringLiteral("AB:CD"), expira, mensaje));
    EXPECT_EQ(expira, 0);
    EXPECT_FALSE(mensaje.isEmpty());
    QString id = QStringLiteral("x"), qr = QStringLiteral("y");
    EXPECT_EQ(ticketBAI.GetIdentificadorYURLQR(1, id, qr), QString());
    EXPECT_TRUE(id.isEmpty() && qr.isEmpty());
    QString respuesta;
    vrx.EnviarFacturaVRX(1, QStringLiteral("Validar"), respuesta, QStringLiteral("FacturacionProvisional"));
    EXPECT_TRUE(respuesta.startsWith(QStringLiteral("Error: ")));
    // Without another module the invoicing uses these.
    EXPECT_EQ(&ServicioTicketBAI(), &ServicioTicketBAI());
    TicketBAIDePrueba otro;
    MDTicketBAI = &otro;
    EXPECT_EQ(&ServicioTicketBAI(), &otro);
}

TEST_F(ConversionFacturas, EliminarFacturaNegativa)
{
    struct Caso
    {
        const char *gestion;
        double total;
        int pagos, cobros; // the rows of the invoice that stay
    };
    // Payables go unless negative receivables are managed; then the receivables go. The total
    // is read as the data layer writes it, with its decimal comma.
    const Caso casos[] = {{"NO", -300, 0, 2}, {"SI", -300, 2, 0}, {"", -300, 0, 2}, {"NO", -181.50, 0, 2}, {"SI", -181.50, 2, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.gestion)).arg(c.total).toStdString());
        Ejecutar(QStringLiteral("DELETE FROM FACTURA"));
        Ejecutar(QStringLiteral("DELETE FROM COBRO"));
        Ejecutar(QStringLiteral("DELETE FROM PAGO"));
        Ejecutar(QStringLiteral("DELETE FROM PARAEFEC"));
        Ejecutar(QStringLiteral("INSERT INTO PARAEFEC (IdRegistro, GestionEfectosNegativos) VALUES (1, '%1')").arg(QString::fromLatin1(c.gestion)));
        Factura(QStringLiteral("FACTURA"), 57, c.total);
        Factura(QStringLiteral("FACTURA"), 58, 100);
        for (int orden : {101, 102}) {
            Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden) VALUES (2025, 57, %1)").arg(orden));
            Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden) VALUES (2025, 57, %1)").arg(orden - 100));
        }
        Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden) VALUES (2025, 58, 1)"));
        Linea(5, 1, 57, 0);
        Linea(5, 2, 58, 0);
        Ejecutar(QStringLiteral("INSERT INTO FACTROB (NumeroFactura, Estado) VALUES (57, 'Facturada')"));
        Ejecutar(QStringLiteral("INSERT INTO BLOBTAB (NombreTabla, ClaveTabla, Nombre) VALUES ('FACTURA', '57', 'pdf')"));
        Ejecutar(QStringLiteral("INSERT INTO INTRSTAT (TipoTransaccion, DocumentoOrigen) VALUES ('Expedicion', '57')"));

        EXPECT_EQ(MDFacturacion->EliminarFactura(57, QString()), QString());
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM PAGO WHERE NumeroEfecto = 57")), c.pagos);
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO WHERE NumeroEfecto = 57")), c.cobros);
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO WHERE NumeroEfecto = 58")), 1);
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 1);
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, NumeroFactura FROM LALBARAN ORDER BY Linea")),
                  (QStringList{QStringLiteral("1|"), QStringLiteral("2|58")}));
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM FACTROB WHERE NumeroFactura = 57")), QStringLiteral("Pendiente"));
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB")), 0);
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM INTRSTAT")), 0);
        Ejecutar(QStringLiteral("DELETE FROM LALBARAN"));
        Ejecutar(QStringLiteral("DELETE FROM FACTROB"));
    }
}

TEST_F(ConversionFacturas, EliminarFacturaSigueTrasUnPasoFallido)
{
    Factura(QStringLiteral("FACTURA"), 57, 80);
    Linea(5, 1, 57, 0);
    Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden) VALUES (2025, 57, 1)"));
    // The works invoices' table lacks its state: its step reports, the others run.
    Ejecutar(QStringLiteral("DROP TABLE FACTROB"));
    Ejecutar(QStringLiteral("CREATE TABLE FACTROB (NumeroFactura INT NULL)"));
    const QString resultado = MDFacturacion->EliminarFactura(57, QString());
    const QStringList lineas = resultado.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lineas.size(), 2) << resultado.toStdString();
    EXPECT_TRUE(lineas.first().contains(QStringLiteral("Estado"))) << resultado.toStdString();
    EXPECT_TRUE(lineas.last().isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFactura IS NULL")), 1);
}

// Series 12 keeps its books in company 2. The conversion writes the receivables there, then
// the Intrastat items are refused: the receivables go with the invoice, the bill company 2
// had stays and the number is not consumed. Once the items are accepted, a second attempt
// writes the invoice and its two receivables once. On PostgreSQL the receivables are written
// inside the unit of work (nobody outside it sees them before it ends) and its rollback takes
// them; on the embedded engine they are written on company 2's own connection and removed when
// the unit of work fails.
TEST_P(ConversionOtraEmpresa, UnFalloTrasLosCobrosDeOtraEmpresaLosDeshace)
{
    facturacion::MetodosExtImplementados.clear();
    FormaPagoYCliente();
    LibrosEnEmpresa2();
    Provisional();
    Ejecutar(QStringLiteral("UPDATE FACTURA2 SET TotalFactura = 250.50, CodigoFPago = 1, CodigoMoneda = 1, Cambio = 1, "
                            "EmpresaContable = 2, Origen = 'Intracomunitario'"));
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET IntrastatActivado = 'SI'"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoMercancia, MasaNeta) VALUES ('A', 'Tornillo', '84713000', 1.5)"));
    EjecutarEnEmpresa2(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, 7, 1, 12.5)"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente) VALUES (5, '2025-03-10', 1)"));
    // The Intrastat items are refused after the receivables were written.
    QStringList dentro, fuera;
    MDFacturacion->Intrastat->BeforePost = [&](TDataSet *) {
        dentro = CobrosEmpresa2();
        fuera = CobrosEmpresa2VistosFuera();
        throw std::runtime_error("Partida rechazada");
    };

    QString msg;
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120007, msg), 0);
    EXPECT_EQ(msg, QStringLiteral("Error: Partida rechazada"));
    const QStringList escritos = {QStringLiteral("7|1|12,5"), QStringLiteral("120001|1|125,25"), QStringLiteral("120001|2|125,25")};
    EXPECT_EQ(dentro, escritos);
    EXPECT_EQ(fuera, GetParam() == Engine::Postgres ? QStringList{QStringLiteral("7|1|12,5")} : escritos);
    EXPECT_EQ(CobrosEmpresa2(), QStringList{QStringLiteral("7|1|12,5")});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFacturaProvisional = 120007")), 2);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_FALSE(nucleo->Database->InTransaction());

    MDFacturacion->Intrastat->BeforePost = nullptr;
    dialogos.clear();
    ASSERT_EQ(MDFacturacion->ActualizarFactura(120007, msg), 120001) << msg.toStdString();
    EXPECT_EQ(CobrosEmpresa2(), escritos);
    EXPECT_EQ(CobrosEmpresa2VistosFuera(), escritos);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM INTRSTAT")), 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFactura = 120001")), 2);
    EXPECT_FALSE(nucleo->Database->InTransaction());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Books of a company whose database does not exist stop the conversion before anything is
// written, with a message naming the company.
TEST_F(ConversionFacturas, LibrosDeUnaEmpresaInexistente)
{
    Provisional();
    Ejecutar(QStringLiteral("UPDATE FACTURA2 SET EmpresaContable = 9"));
    QString msg;
    EXPECT_EQ(MDFacturacion->ActualizarFactura(120007, msg), 0);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Error: No es posible abrir la empresa contable 9."))) << msg.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFacturaProvisional = 120007")), 2);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_FALSE(nucleo->Database->InTransaction());
}

// An invoice whose bills are in company 2's books loses them there when it is removed; those
// of company 2's own and those of the active company stay.
TEST_F(ConversionFacturas, EliminarFacturaQuitaLosCobrosDeSuEmpresaContable)
{
    LibrosEnEmpresa2();
    Factura(QStringLiteral("FACTURA"), 57, 121);
    Ejecutar(QStringLiteral("UPDATE FACTURA SET EmpresaContable = 2"));
    Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, 58, 1, 100.5)"));
    for (int orden : {1, 2})
        EjecutarEnEmpresa2(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, 57, %1, 60.5)").arg(orden));
    EjecutarEnEmpresa2(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, 7, 1, 12.5)"));
    EXPECT_EQ(MDFacturacion->EliminarFactura(57, QString()), QString());
    EXPECT_EQ(CobrosEmpresa2(), QStringList{QStringLiteral("7|1|12,5")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroEfecto, Importe FROM COBRO")), QStringList{QStringLiteral("58|100,5")});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, ConversionOtraEmpresa, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);
