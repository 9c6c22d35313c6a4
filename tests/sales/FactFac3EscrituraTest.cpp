// The writing of the prepared invoices: real invoices from the one-note run with their lines
// and receivables, provisional invoices, a note invoiced twice, an invoice whose unit of work
// fails, the fiscal writers.
#include "FactFac3Prueba.h"

#include "../genew/EnCadaMotorPrueba.h"
#include "tests/platform/server/ChildProcess.h"
#include "tests/support/OtroPuestoBloqueoPrueba.h"

#include "fiscal/MDTicketBAI.h"
#include "sales/FACTFAC3Consultas.h"
#include "platform/rtl/DateTime.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/dialogos/Genedeta.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiEsperaEscritura.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ADOConnection.h"
#include "platform/ui/Form.h"
#include "platform/ui/SpeedButton.h"
#include "platform/comlib/CertificadosUsuario.h"
#include "tests/support/CarpetaFuentesPrueba.h"
#include "tests/support/CertificadoPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"
#include "fiscal/PeticionServicioFiscal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class EscrituraFacturas : public FacturacionRun
{
protected:
    void SetUp() override
    {
        FacturacionRun::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        FormaPagoYCliente();
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET CIF = '12345678Z'"));
        SerieFacturas(12, 6, QStringLiteral("Facturas"));
        ParametrosFacturacion(QStringLiteral("Series=SI"));
        CodigoSerieFacturacion = 12;
    }
    void TearDown() override
    {
        MDTicketBAI = nullptr;
        FacturacionRun::TearDown();
    }

    // Delivery note `numero` of customer 1 with two lines of 100.00 and 50.00 at 21 %.
    void Albaran(int numero)
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CIF, CodigoFPago, CodigoMoneda, Cambio) "
                                "VALUES (%1, '2025-03-10', 1, 'Cliente', '12345678Z', 1, 1, 1)")
                     .arg(numero));
        for (const auto &[linea, importe] : {std::pair{1, 100.0}, std::pair{2, 50.0}})
            Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                    "PorcentajeIVA, PorcentajeRgo) VALUES (%1, %2, 'A', 'Tornillo ''M8''', 1, %3, %3, 21, 0)")
                         .arg(numero)
                         .arg(linea)
                         .arg(importe));
    }

    QStringList Lineas() const
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran, Linea, COALESCE(NumeroFactura, 0), "
                                                     "COALESCE(NumeroFacturaProvisional, 0) FROM LALBARAN ORDER BY 1, 2"));
    }
    int Real() const { return modulo->TMPFactura->FieldByName(QStringLiteral("NumeroFacturaReal"))->AsInteger(); }
};

} // namespace

TEST_F(EscrituraFacturas, FacturaAutomaticaConSusLineasYVencimientos)
{
    Albaran(1234);
    QString msg = QStringLiteral("anterior");
    ASSERT_EQ(modulo->FacturacionAutomatica(1234, msg), 120001) << msg.toStdString();
    EXPECT_TRUE(msg.isEmpty()) << msg.toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoCliente, ImporteBruto, BaseImponible1, ImporteIVA1, TotalFactura, "
                                                     "Contabilizada FROM FACTURA")),
              QStringList{QStringLiteral("1|150|150|31,5|181,5|NO")});
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1234|1|120001|0"), QStringLiteral("1234|2|120001|0")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroOrden, Importe FROM COBRO WHERE NumeroEfecto = 120001 ORDER BY 1")),
              (QStringList{QStringLiteral("1|90,75"), QStringLiteral("2|90,75")}));
    EXPECT_EQ(Real(), 120001);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_FALSE(nucleo->Database->InTransaction());

    // The same note again, from this module or another workstation's: nothing, nothing said.
    for (int vez = 0; vez < 2; ++vez) {
        TfFACTFAC3 otro(QCoreApplication::instance());
        otro.ModuloDatosCreate(&otro);
        TfFACTFAC3 &run = vez == 0 ? *modulo : otro;
        msg = QStringLiteral("anterior");
        EXPECT_EQ(run.FacturacionAutomatica(1234, msg), 0);
        EXPECT_TRUE(msg.isEmpty()) << msg.toStdString();
    }
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 1);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(EscrituraFacturas, NumeroForzadoAlDelAlbaran)
{
    Ejecutar(QStringLiteral("UPDATE PARAFACT SET ForzarNFacturaANAlbaran = 'SI'"));
    TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    Albaran(1234);
    QString msg;
    EXPECT_EQ(modulo->FacturacionAutomatica(1234, msg), 1234) << msg.toStdString();
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1234|1|1234|0"), QStringLiteral("1234|2|1234|0")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO WHERE NumeroEfecto = 1234")), 2);
}

TEST_F(EscrituraFacturas, FacturaProvisional)
{
    Albaran(1234);
    Ejecutar(QStringLiteral("INSERT INTO FACTURA2 (NumeroFactura) VALUES (120004)"));
    // The prepared invoice carries a temporary number of the series; its lines that number.
    FacturaPreparada(120009, {{QStringLiteral("CodigoCliente"), Variant(1)}, {QStringLiteral("TotalFactura"), Variant(181.5)},
                              {QStringLiteral("CodigoFPago"), Variant(1)}});
    for (int linea : {1, 2}) {
        TKRMTable *t = modulo->TMPLAlbaran;
        t->Append();
        t->FieldByName(QStringLiteral("NumeroAlbaran"))->SetAsInteger(1234);
        t->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
        t->FieldByName(QStringLiteral("NumeroFacturaProvisional"))->SetAsInteger(120009);
        t->Post();
    }
    const QString resultado = modulo->ActualizarFacturas(QStringLiteral("Provisional"));
    EXPECT_TRUE(resultado.isEmpty()) << resultado.toStdString();
    modulo->TMPFactura->First();
    EXPECT_EQ(Real(), 120005);
    EXPECT_EQ(Valor(QStringLiteral("SELECT TotalFactura FROM FACTURA2 WHERE NumeroFactura = 120005")), QStringLiteral("181,5"));
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1234|1|0|120005"), QStringLiteral("1234|2|0|120005")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 0);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());

    // A mode none of the three writes nothing.
    modulo->TMPFactura->Edit();
    modulo->TMPFactura->FieldByName(QStringLiteral("NumeroFacturaReal"))->SetAsInteger(0);
    modulo->TMPFactura->Post();
    EXPECT_TRUE(modulo->ActualizarFacturas(QStringLiteral("Provisional,Async")).isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA2")), 2);
    EXPECT_EQ(Real(), 0);
}

TEST_F(EscrituraFacturas, UnCobroRechazadoDeshaceLaFactura)
{
    Albaran(1234);
    // The first instalment's key is taken: the server refuses the receivable.
    Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, 120001, 1, 1)"));
    QString msg;
    EXPECT_EQ(modulo->FacturacionAutomatica(1234, msg), 0);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Error:"))) << msg.toStdString();
    EXPECT_EQ(Real(), -1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1234|1|0|0"), QStringLiteral("1234|2|0|0")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 1);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_FALSE(nucleo->Database->InTransaction());
    // The run tells the user why it stopped.
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("Se han producido errores en el proceso."))) << dialogos.first().toStdString();

    // Freed, the same note is invoiced whole.
    Ejecutar(QStringLiteral("DELETE FROM COBRO"));
    EXPECT_EQ(modulo->FacturacionAutomatica(1234, msg), 120001) << msg.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 2);
}

TEST_F(EscrituraFacturas, NumeroTomadoEnLaEscrituraDirecta)
{
    Albaran(1234);
    struct Caso
    {
        int colisiones;   // posts refused by a taken key before the invoice goes in
        int numero;       // the invoice written
    };
    // A refusal that ends is waited out under the same number; one that stays gives up.
    const Caso casos[] = {{2, 120001}, {1000, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.colisiones);
        Ejecutar(QStringLiteral("DELETE FROM FACTURA"));
        Ejecutar(QStringLiteral("DELETE FROM COBRO"));
        Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroFactura = 0"));
        int colisiones = c.colisiones;
        modulo->Factura->BeforePost = [&](TDataSet *) {
            if (colisiones == 0) return;
            --colisiones;
            throw std::runtime_error("Violation of PRIMARY KEY constraint");
        };
        QString msg;
        EXPECT_EQ(modulo->FacturacionAutomatica(1234, msg), c.numero);
        if (c.numero == 0) {
            EXPECT_TRUE(msg.startsWith(QStringLiteral("Error: ")) && msg.contains(QStringLiteral("PRIMARY KEY"))) << msg.toStdString();
            EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFactura <> 0")), 0);
            EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 0);
        }
        modulo->Factura->BeforePost = nullptr;
    }
    // Any other refusal is not tried again.
    int posts = 0;
    modulo->Factura->BeforePost = [&](TDataSet *) {
        ++posts;
        throw std::runtime_error("Cannot insert the value NULL");
    };
    Ejecutar(QStringLiteral("DELETE FROM FACTURA"));
    Ejecutar(QStringLiteral("DELETE FROM COBRO"));
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroFactura = 0"));
    QString msg;
    EXPECT_EQ(modulo->FacturacionAutomatica(1234, msg), 0);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(msg, QStringLiteral("Error: Cannot insert the value NULL"));
    modulo->Factura->BeforePost = nullptr;
}

TEST_F(EscrituraFacturas, ConTicketBAILaEscribeSuGenerador)
{
    const QString linea = EncriptarTextoKRM(QStringLiteral("OrganismoTributario"), QString()) + u'='
        + EncriptarTextoKRM(QStringLiteral("Gipuzkoa"), QString());
    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE EMPRESA SET Configuracion = ") + Entrecomillar(linea)
                                     + QStringLiteral(" WHERE Codigo = %1").arg(CodigoEmpresaActual));
    TModuloDatos::RefrescarTabla(ModuloDatos->Empresa);
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneTicketBAI")), QStringLiteral("SI"));
    TicketBAIDePrueba servicio;
    MDTicketBAI = &servicio;
    FacturaPreparada(120001, {{QStringLiteral("CodigoCliente"), Variant(1)}});
    LineaPreparada(120001, 1234, 1, 100, 21, 0);
    Albaran(1234);
    // The invoice is written under the TicketBAI rules, its record generated and sent.
    QString resultado = modulo->ActualizarFacturas(QStringLiteral("Automatica"));
    EXPECT_TRUE(resultado.contains(QStringLiteral("N.Factura 120001 Aceptada"))) << resultado.toStdString();
    modulo->TMPFactura->First();
    EXPECT_EQ(Real(), 120001);
    EXPECT_EQ(servicio.llamadas, (QStringList{QStringLiteral("Generar 120001"), QStringLiteral("Enviar 120001 Enviar")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 1);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_FALSE(nucleo->Database->InTransaction());
    MDTicketBAI = nullptr;
}

// One branch of the TicketBAI record after the invoice is written, on a fresh company each.
struct RamaTicketBAI
{
    const char *organismo, *modalidad, *respuesta;
    QStringList llamadas;
    const char *resultado;
    int real, facturas;
};

class RegistroTicketBAI : public EscrituraFacturas, public ::testing::WithParamInterface<RamaTicketBAI>
{
};

TEST_P(RegistroTicketBAI, RamaDelRegistro)
{
    const RamaTicketBAI &c = GetParam();
    const QString linea = EncriptarTextoKRM(QStringLiteral("OrganismoTributario"), QString()) + u'='
        + EncriptarTextoKRM(QString::fromUtf8(c.organismo), QString());
    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE EMPRESA SET Configuracion = ") + Entrecomillar(linea)
                                     + QStringLiteral(" WHERE Codigo = %1").arg(CodigoEmpresaActual));
    TModuloDatos::RefrescarTabla(ModuloDatos->Empresa);
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneTicketBAI")), QStringLiteral("SI"));
    Ejecutar(QStringLiteral("UPDATE PARAFACT SET ModalidadFacturacion = '%1'").arg(QString::fromUtf8(c.modalidad)));
    TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    TicketBAIDePrueba servicio;
    servicio.respuestaGenerar = QString::fromUtf8(c.respuesta);
    MDTicketBAI = &servicio;
    FacturaPreparada(120001, {{QStringLiteral("CodigoCliente"), Variant(1)}});
    LineaPreparada(120001, 1234, 1, 100, 21, 0);
    Albaran(1234);
    const QString resultado = modulo->ActualizarFacturas(QStringLiteral("Automatica"));
    MDTicketBAI = nullptr;
    if (*c.resultado)
        EXPECT_TRUE(resultado.startsWith(QString::fromUtf8(c.resultado))) << resultado.toStdString();
    else
        EXPECT_TRUE(resultado.isEmpty()) << resultado.toStdString();
    modulo->TMPFactura->First();
    EXPECT_EQ(Real(), c.real);
    EXPECT_EQ(servicio.llamadas, c.llamadas);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), c.facturas);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_FALSE(nucleo->Database->InTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Ramas, RegistroTicketBAI,
    ::testing::Values(
        // A record that cannot be generated removes the invoice.
        RamaTicketBAI{"Gipuzkoa", "", "Error: firma rechazada", {QStringLiteral("Generar 120001")}, "Error: firma rechazada", -1, 0},
        // Asynchronous mode queues the sending.
        RamaTicketBAI{"Gipuzkoa", "Async", "", {QStringLiteral("Generar 120001"), QStringLiteral("Encolar 120001 Enviar")},
                      "N.Factura 120001", 120001, 1},
        // Bizkaia generates the record and does not send it here.
        RamaTicketBAI{"Bizkaia", "", "", {QStringLiteral("Generar 120001")}, "", 120001, 1}));

// A company of the territory with the invoicing's own TicketBAI module: the program folder's
// XSD holds the tests' own TicketBAI schema, the signing certificate is made now, and the
// "TBAI" settings carry the further lines given. Everything is put back when it ends.
class TicketBAIPropio
{
public:
    TicketBAIPropio(TfGENEINIC &nucleo, const QString &organismo)
        : programa(CarpetaPrograma), temporal(CarpetaTemporal)
    {
        const QString linea = EncriptarTextoKRM(QStringLiteral("OrganismoTributario"), QString()) + u'='
            + EncriptarTextoKRM(organismo, QString());
        nucleo.DatabaseGeneral->Execute(QStringLiteral("UPDATE EMPRESA SET Configuracion = ") + Entrecomillar(linea)
                                        + QStringLiteral(" WHERE Codigo = %1").arg(CodigoEmpresaActual));
        TModuloDatos::RefrescarTabla(ModuloDatos->Empresa);
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        CarpetaPrograma = dir.filePath(QStringLiteral("programa")) + u'/';
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal")) + u'/';
        listo = QDir().mkpath(CarpetaPrograma + QStringLiteral("XSD")) && QDir().mkpath(CarpetaTemporal)
             && QFile::copy(CarpetaFuentes() + QStringLiteral("/tests/fiscal/bindings/esquemas/ticketBaiV12_escrito_para_pruebas.xsd"),
                            CarpetaPrograma + QStringLiteral("XSD/ticketBaiV1-2.xsd"));
        const QString certificados = dir.filePath(QStringLiteral("certificados"));
        QDir().mkpath(certificados);
        cert = CrearCertificadoPrueba(certificados, QStringLiteral("Empresa"), QStringLiteral("prueba"));
        AlmacenCertificadosUsuario() = [certificados] { return TAlmacenCertificados{certificados, QStringLiteral("prueba")}; };
        nucleo.Database->Execute(QStringLiteral("UPDATE PARAGENE SET HuellaDigitalCertificado = %1").arg(Entrecomillar(cert.huellaSha1)));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }
    ~TicketBAIPropio()
    {
        AlmacenCertificadosUsuario() = nullptr;
        ArchivoCAServiciosFiscales().clear();
        CarpetaPrograma = programa;
        CarpetaTemporal = temporal;
    }

    void Ajustes(TfGENEINIC &nucleo, const QString &otras)
    {
        nucleo.Database->Execute(
            QStringLiteral("UPDATE PARAFACT SET CfgOrganismoTributario = %1")
                .arg(Entrecomillar(QStringLiteral("[TBAI]\r\nModo=Real\r\nVersion=1.2\r\nURLPoliticaFirma=https://www.batuz.eus/politica.pdf\r\n"
                                                  "HashPoliticaFirma=Quzn98x3PMbSHwbUzaj5f5KOpiH0u8bvmwbbbNkO9Es=\r\n")
                                   + otras)));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    }

    QTemporaryDir dir;
    CertificadoPrueba cert;
    bool listo = false;

private:
    const QString programa, temporal;
};

// In Bizkaia the run issues the invoice of the delivery note and stores its signed document,
// waiting to be sent.
TEST_F(EscrituraFacturas, EnBizkaiaLaEscrituraGuardaElDocumentoFirmadoSinEnviarlo)
{
    TicketBAIPropio propio(*nucleo, QStringLiteral("Bizkaia"));
    ASSERT_TRUE(propio.listo);
    ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneTicketBAI")), QStringLiteral("SI"));
    propio.Ajustes(*nucleo, QString());
    FacturaPreparada(120001, {{QStringLiteral("CodigoCliente"), Variant(1)}});
    LineaPreparada(120001, 1234, 1, 100, 21, 0);
    Albaran(1234);
    const QString resultado = modulo->ActualizarFacturas(QStringLiteral("Automatica"));
    EXPECT_FALSE(resultado.contains(QStringLiteral("Error"))) << resultado.toStdString();
    modulo->TMPFactura->First();
    EXPECT_EQ(Real(), 120001);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB WHERE NombreTabla = 'FACTURA' AND ClaveTabla = '120001' "
                                    "AND IdObjeto = 'TBAI' AND Nombre = 'TBAI_120001'")),
              1);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT SituacionTBAI FROM FACTURA WHERE NumeroFactura = 120001")),
              QStringList{QStringLiteral("Pendiente")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT FirmaFactura FROM FACTURA WHERE NumeroFactura = 120001")).value(0).size(), 100);
    EXPECT_FALSE(nucleo->Database->InTransaction());
}

// With the company certificate known only by its thumbprint in the user's store, as the
// TicketBAI signer finds it, the run's certificate test signs the program's blank PDF with it,
// and the invoice's TicketBAI document is signed by the same certificate.
TEST_F(EscrituraFacturas, ConSoloLaHuellaDelAlmacenLaFacturacionFirmaElPDFYElTicketBAI)
{
    for (const char *programa : {"pdfsig", "xmlsec1"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) GTEST_SKIP() << programa << " is missing";
    TicketBAIPropio propio(*nucleo, QStringLiteral("Bizkaia"));
    ASSERT_TRUE(propio.listo);
    propio.Ajustes(*nucleo, QString());
    ASSERT_TRUE(QFile::copy(CarpetaFuentes() + QStringLiteral("/sales/Dummy.pdf"), CarpetaPrograma + QStringLiteral("Dummy.pdf")));
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET RazonSocial = 'Empresa', CIF = '12345678Z', TipoUbicacionCertificado = 'Usuario', "
                            "Iva1 = 21, Recargo1 = 0"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    Albaran(1234);
    const QString validacion = MDFacturacion->ValidacionPreviaFacturacionGeneral(QString());
    ASSERT_TRUE(validacion.isEmpty()) << validacion.toStdString();
    // A validation report would be shown in the detail viewer, which the user closes.
    QStringList informes;
    TForm::AlMostrarModal() = [&](TForm &d) {
        if (auto *v = qobject_cast<TfGENEDETA *>(&d)) {
            informes << v->Caption();
            v->pbConforme->Click();
        }
    };
    QString msg;
    const int factura = modulo->FacturacionAutomatica(1234, msg);
    TForm::AlMostrarModal() = nullptr;
    ASSERT_EQ(factura, 120001) << (msg + informes.join(u'\n') + dialogos.join(u'\n')).toStdString();
    EXPECT_TRUE(informes.isEmpty()) << informes.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    QProcess pdfsig;
    pdfsig.setProcessChannelMode(QProcess::MergedChannels);
    pdfsig.start(QStringLiteral("pdfsig"), {QStringLiteral("-nocert"), CarpetaTemporal + QStringLiteral("Dummy_signed.pdf")});
    ASSERT_TRUE(pdfsig.waitForFinished(60000));
    const QString informe = QString::fromUtf8(pdfsig.readAll());
    EXPECT_TRUE(informe.contains(QLatin1String("Signature is Valid"))) << informe.toStdString();

    const QString documento = ModuloDatos->GetArchivoEnBLOBTAB(QStringLiteral("FACTURA"), QStringLiteral("120001"), QStringLiteral("TBAI"),
                                                               propio.dir.filePath(QStringLiteral("tbai.xml")));
    ASSERT_FALSE(documento.isEmpty());
    QProcess xmlsec;
    xmlsec.setProcessChannelMode(QProcess::MergedChannels);
    xmlsec.start(QStringLiteral("xmlsec1"),
                 {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), propio.cert.archivoCertificado, QStringLiteral("--id-attr:Id"),
                  QStringLiteral("http://uri.etsi.org/01903/v1.3.2#:SignedProperties"), documento});
    ASSERT_TRUE(xmlsec.waitForFinished(30000));
    EXPECT_EQ(xmlsec.exitCode(), 0) << xmlsec.readAll().toStdString();
}

// In Gipuzkoa the run issues the invoice, signs and stores its document and sends it to the
// territory's service (an HTTPS peer of the test that checks the company's certificate).
TEST_F(EscrituraFacturas, EnGipuzkoaLaEscrituraEnviaElDocumento)
{
    TicketBAIPropio propio(*nucleo, QStringLiteral("Gipuzkoa"));
    ASSERT_TRUE(propio.listo);
    CrearTablas({QStringLiteral("LOGSII"), QStringLiteral("RELACION")});
    const CertificadoPrueba servidorCert = CrearCertificadoPrueba(propio.dir.filePath(QStringLiteral("servidor")), QStringLiteral("Servicio"));
    ArchivoCAServiciosFiscales() = servidorCert.archivoCertificado;
    ServidorHttpPrueba servidor(
        [](const PeticionHttpRecibida &) {
            RespuestaHttpPrueba r;
            r.cuerpo = "<TicketBaiResponse xmlns=\"urn:ticketbai:emision\"><Salida><Estado>00</Estado><Descripcion>Recibido</Descripcion>"
                       "</Salida></TicketBaiResponse>";
            return r;
        },
        servidorCert.archivoClave, servidorCert.archivoCertificado, propio.cert.archivoCertificado);
    propio.Ajustes(*nucleo, QStringLiteral("URLAlta=") + servidor.Direccion(QStringLiteral("/alta")) + QStringLiteral("\r\n"));
    FacturaPreparada(120001, {{QStringLiteral("CodigoCliente"), Variant(1)}});
    LineaPreparada(120001, 1234, 1, 100, 21, 0);
    Albaran(1234);
    const QString resultado = modulo->ActualizarFacturas(QStringLiteral("Automatica"));
    EXPECT_FALSE(resultado.contains(QStringLiteral("Error"))) << resultado.toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT SituacionTBAI FROM FACTURA WHERE NumeroFactura = 120001")),
              QStringList{QStringLiteral("Enviado-Correcto")});
    const QList<PeticionHttpRecibida> p = servidor.peticiones();
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].clienteCN, QStringLiteral("Empresa"));
    EXPECT_TRUE(p[0].cuerpo.contains("SignatureValue"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Tipo, Procedencia, Documentos FROM LOGSII")),
              QStringList{QStringLiteral("Enviado|TicketBAI|120001")});
    EXPECT_FALSE(nucleo->Database->InTransaction());
}

TEST_F(EscrituraFacturas, PartidasIntrastatEnLaMismaUnidad)
{
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET IntrastatActivado = 'SI'"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CodigoEstadoIS = 'FR'"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoMercancia, MasaNeta) VALUES ('A', 'Tornillo', '7318', 0.5)"));
    Albaran(1234);
    // An intra-community invoice prepared for writing.
    FacturaPreparada(120001, {{QStringLiteral("CodigoCliente"), Variant(1)}, {QStringLiteral("Fecha"), Variant(EncodeDate(2025, 3, 10))},
                              {QStringLiteral("Origen"), Variant(QStringLiteral("Intracomunitario"))}, {QStringLiteral("CodigoFPago"), Variant(1)},
                              {QStringLiteral("Cambio"), Variant(1.0)}, {QStringLiteral("TotalFactura"), Variant(150.0)}});
    LineaPreparada(120001, 1234, 1, 100, 21, 0);
    LineaPreparada(120001, 1234, 2, 50, 21, 0);
    const auto preparada = [this]() {
        modulo->TMPFactura->First();
        modulo->TMPFactura->Edit();
        modulo->TMPFactura->FieldByName(QStringLiteral("NumeroFacturaReal"))->SetAsInteger(0);
        modulo->TMPFactura->Post();
    };
    // Items that cannot be written undo the whole invoice; written, they go with it.
    int rechazos = 1000;
    MDFacturacion->Intrastat->BeforePost = [&](TDataSet *) {
        if (rechazos == 0) return;
        --rechazos;
        throw std::runtime_error("Violation of PRIMARY KEY constraint");
    };
    QString resultado = modulo->ActualizarFacturas(QStringLiteral("Automatica"));
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("Error: ")) && resultado.contains(QStringLiteral("PRIMARY KEY"))) << resultado.toStdString();
    modulo->TMPFactura->First();
    EXPECT_EQ(Real(), -1);
    for (const char *tabla : {"FACTURA", "COBRO", "INTRSTAT"})
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabla)), 0) << tabla;
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFactura <> 0")), 0);
    EXPECT_FALSE(nucleo->Database->InTransaction());

    rechazos = 0;
    preparada();
    resultado = modulo->ActualizarFacturas(QStringLiteral("Automatica"));
    EXPECT_TRUE(resultado.isEmpty()) << resultado.toStdString();
    modulo->TMPFactura->First();
    EXPECT_EQ(Real(), 120001);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 2);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT DocumentoOrigen, CodigoEstado, MasaNeta FROM INTRSTAT ORDER BY 1")),
              (QStringList{QStringLiteral("1234/1|FR|0,5"), QStringLiteral("1234/2|FR|0,5")}));
    MDFacturacion->Intrastat->BeforePost = nullptr;
}

// A series whose receivables are kept in another company's books: when that company refuses
// the second instalment after taking the first, the invoice is undone in both databases and
// the receivable that stood in the way is left as it was.
TEST_F(EscrituraFacturas, UnCobroRechazadoEnOtraEmpresaContableDeshaceLosDeAmbas)
{
    if (!nucleo->DatabaseGeneral->Session().server().databaseExists(AliasBaseDatosModelo + QStringLiteral("2")))
        ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(2));
    nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO EMPRESA (Codigo, Nombre) VALUES (2, 'Libros')"));
    {
        TKRMTable cobros;
        nucleo->AsignarDatabaseNameAlternativo(&cobros, 2);
        cobros.SetTableName(QStringLiteral("COBRO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&cobros));
    }
    Ejecutar(QStringLiteral("UPDATE SERIE SET EmpresaContable = 2 WHERE Codigo = 12"));
    Albaran(1234);
    // The other company's books are reached the way the run reaches them: through the kernel's
    // second connection.
    nucleo->ActivarBaseDatosAltEmpresa(2, QString());
    const QString cobrosOtra = QStringLiteral("SELECT NumeroEfecto, NumeroOrden, Importe FROM COBRO ORDER BY 1, 2");
    nucleo->DatabaseAlt->Execute(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, 120001, 2, 7)"));

    QString msg;
    EXPECT_EQ(modulo->FacturacionAutomatica(1234, msg), 0);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Error:"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("PRIMARY KEY"))) << msg.toStdString();
    EXPECT_EQ(Real(), -1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1234|1|0|0"), QStringLiteral("1234|2|0|0")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 0);
    EXPECT_EQ(Filas(nucleo->DatabaseAlt, cobrosOtra), QStringList{QStringLiteral("120001|2|7")});
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_FALSE(nucleo->Database->InTransaction());

    // Freed, the invoice's receivables go to the other company's books only.
    nucleo->DatabaseAlt->Execute(QStringLiteral("DELETE FROM COBRO"));
    dialogos.clear();
    EXPECT_EQ(modulo->FacturacionAutomatica(1234, msg), 120001) << msg.toStdString() << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas(nucleo->DatabaseAlt, cobrosOtra), (QStringList{QStringLiteral("120001|1|90,75"), QStringLiteral("120001|2|90,75")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 0);
}

// Series 12 keeps its books in company 2, and TicketBAI is on. The invoice and its two
// receivables of 60,50 are written, then the fiscal record is refused: the invoice goes, and
// its receivables with it from company 2's books. The number is not consumed: once the record
// is signed, a second run writes the invoice and its receivables once.
TEST_F(EscrituraFacturas, RegistroRechazadoQuitaLosCobrosDeOtraEmpresa)
{
    LibrosEnEmpresa2();
    Ejecutar(QStringLiteral("UPDATE SERIE SET EmpresaContable = 2 WHERE Codigo = 12"));
    OrganismoTributario(QStringLiteral("Gipuzkoa"));
    ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneTicketBAI")), QStringLiteral("SI"));
    TicketBAIDePrueba servicio;
    servicio.respuestaGenerar = QStringLiteral("Error: firma rechazada");
    MDTicketBAI = &servicio;
    FacturaPreparada(120001, {{QStringLiteral("CodigoCliente"), Variant(1)}, {QStringLiteral("CodigoFPago"), Variant(1)},
                              {QStringLiteral("Fecha"), Variant::fromDateTime(EncodeDate(2025, 3, 10))},
                              {QStringLiteral("TotalFactura"), Variant(121.0)}, {QStringLiteral("EmpresaContable"), Variant(2)}});
    LineaPreparada(120001, 1234, 1, 100, 21, 0);
    Albaran(1234);
    EjecutarEnEmpresa2(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, 7, 1, 12.5)"));

    QString resultado = modulo->ActualizarFacturas(QStringLiteral("Automatica"));
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("Error: firma rechazada"))) << resultado.toStdString();
    modulo->TMPFactura->First();
    EXPECT_EQ(Real(), -1);
    EXPECT_EQ(CobrosEmpresa2(), QStringList{QStringLiteral("7|1|12,5")});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 0);
    EXPECT_FALSE(nucleo->Database->InTransaction());

    servicio.respuestaGenerar = QStringLiteral("Registro firmado");
    modulo->TMPFactura->Edit();
    modulo->TMPFactura->FieldByName(QStringLiteral("NumeroFacturaReal"))->SetAsInteger(0);
    modulo->TMPFactura->Post();
    resultado = modulo->ActualizarFacturas(QStringLiteral("Automatica"));
    EXPECT_FALSE(resultado.contains(QStringLiteral("Error"))) << resultado.toStdString();
    modulo->TMPFactura->First();
    EXPECT_EQ(Real(), 120001);
    EXPECT_EQ(CobrosEmpresa2(), (QStringList{QStringLiteral("7|1|12,5"), QStringLiteral("120001|1|60,5"), QStringLiteral("120001|2|60,5")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 0);
    MDTicketBAI = nullptr;
}

// Books of a company whose database does not exist stop the invoice before anything is
// written, with a message naming the company.
TEST_F(EscrituraFacturas, LibrosDeUnaEmpresaInexistente)
{
    Albaran(1234);
    Ejecutar(QStringLiteral("UPDATE SERIE SET EmpresaContable = 9 WHERE Codigo = 12"));
    QString msg;
    EXPECT_EQ(modulo->FacturacionAutomatica(1234, msg), 0);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Error: No es posible abrir la empresa contable 9."))) << msg.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1234|1|0|0"), QStringLiteral("1234|2|0|0")}));
    EXPECT_FALSE(nucleo->Database->InTransaction());
}

// The other workstation of the test below: on a connection of its own to the company database
// it takes the lock "Facturación", waits for the word, invoices note 1234 as 120001 and lets
// the lock go.
TEST(OtroPuestoFacturando, FacturaElAlbaranBajoElBloqueo)
{
    if (childRole() != "facturar-1234") GTEST_SKIP() << "runs only as a child of the two-workstation invoicing test";
    TrabajarBajoBloqueoComoOtroPuesto(QStringLiteral("Facturación"), "FACTURADO", [](TADOConnection &ado) {
        ado.Execute(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, CodigoCliente, TotalFactura) VALUES (120001, 1, 181.5)"));
        ado.Execute(QStringLiteral("UPDATE LALBARAN SET NumeroFactura = 120001 WHERE NumeroAlbaran = 1234"));
    });
}

// Two workstations invoice the same delivery note at once, each on its own connection. This
// one's run is past its checks and about to ask for the lock when the other, which holds it,
// invoices the note: once the lock is its own, the run finds the note invoiced and gives 0,
// without a word and without writing anything.
TEST_F(EscrituraFacturas, DosPuestosFacturanElMismoAlbaran)
{
    Albaran(1234);
    CrearTablas({QStringLiteral("LOCKTAB")});
    ChildProcess otro(QStringLiteral("OtroPuestoFacturando.*"),
                      {{"KRM_CHILD_ROLE", "facturar-1234"},
                       {"KRM_CHILD_CONNECTION", nucleo->ADOConnection->ConnectionString().toUtf8()},
                       {"KRM_CHILD_FOLDER", datos.toUtf8()}});
    ASSERT_TRUE(otro.started());
    ASSERT_EQ(otro.waitFor("BLOQUEADO"), QByteArray("si"));

    GenemoduHooks &hooks = HooksGenemodu();
    const auto conexion = hooks.conexionADO;
    ASSERT_TRUE(conexion);
    bool avisado = false;
    hooks.conexionADO = [&]() {
        if (!avisado) otro.release();
        avisado = true;
        return conexion();
    };
    // A window the run would show (a validation report) is cancelled and counted: no modal loop
    // waits here.
    QStringList ventanas;
    const auto modal = TForm::AlMostrarModal();
    TForm::AlMostrarModal() = [&ventanas](TForm &forma) {
        ventanas << forma.objectName();
        forma.SetModalResult(TModalResult::mrCancel);
    };
    QString msg = QStringLiteral("anterior");
    const int factura = modulo->FacturacionAutomatica(1234, msg);
    TForm::AlMostrarModal() = modal;
    hooks.conexionADO = conexion;
    EXPECT_TRUE(ventanas.isEmpty()) << ventanas.join(u' ').toStdString();
    EXPECT_EQ(factura, 0);
    EXPECT_TRUE(avisado);
    EXPECT_TRUE(msg.isEmpty()) << msg.toStdString();
    EXPECT_EQ(otro.waitFor("FACTURADO"), QByteArray("si"));
    EXPECT_EQ(otro.finish(), 0);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroFactura, TotalFactura FROM FACTURA")), QStringList{QStringLiteral("120001|181,5")});
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1234|1|120001|0"), QStringLiteral("1234|2|120001|0")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 0);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_FALSE(nucleo->Database->InTransaction());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

namespace {

// Another workstation holding the company database's write lock: an open transaction on a
// connection of its own that has written the note's lines. The run's lock wait is short.
class EsperaOtroPuesto : public EnCadaMotorConDatos<EscrituraFacturas>
{
protected:
    void SetUp() override
    {
        EnCadaMotorConDatos<EscrituraFacturas>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Albaran(1234);
        // The tables the run reads are there, as at a company in use.
        CrearTablas({QStringLiteral("LOCKTAB"), QStringLiteral("PAIS")});
        // With the lock's row there, the wait is met by the invoice's own unit of work; without
        // it, by the lock's first taking, which adds the row.
        if (FilaBloqueo()) Ejecutar(QStringLiteral("INSERT INTO LOCKTAB (IdRegistro) VALUES ('Facturación')"));
        esperasAntes = EsperasEscrituraPorDocumento;
        EsperasEscrituraPorDocumento = 3;
        progresoAntes = HooksGeneruti().mensajeProgreso;
        HooksGeneruti().mensajeProgreso = [this](const QString &funcion, const QString &, const QString &texto,
                                                 const QString &) {
            progresos << funcion + u'|' + texto;
            if (funcion != QLatin1String("OFF") && alEsperar) alEsperar(progresos.size());
        };
        modalAntes = TForm::AlMostrarModal();
        TForm::AlMostrarModal() = [this](TForm &forma) {
            ventanas << forma.objectName();
            forma.SetModalResult(TModalResult::mrCancel);
        };
        otro = std::make_unique<TADOConnection>();
        otro->SetConnectionString(nucleo->Database->ConnectionString());
        otro->SetDefaultDatabase(nucleo->Database->DatabaseName());
        otro->SetLoginPrompt(false);
        otro->Open();
        Ejecutar(QStringLiteral("SET LOCK_TIMEOUT 150"));
        nucleo->ADOConnection->Execute(QStringLiteral("SET LOCK_TIMEOUT 150"));
        otro->Execute(QStringLiteral("BEGIN TRAN UPDATE LALBARAN SET Descripcion = Descripcion WHERE NumeroAlbaran = 1234"));
    }
    void TearDown() override
    {
        if (otro && otro->Connected()) {
            try {
                otro->Execute(QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK"));
            } catch (const std::exception &) {
            }
        }
        otro.reset();
        TForm::AlMostrarModal() = modalAntes;
        EXPECT_TRUE(ventanas.isEmpty()) << ventanas.join(u' ').toStdString();
        HooksGeneruti().mensajeProgreso = progresoAntes;
        EsperasEscrituraPorDocumento = esperasAntes;
        EnCadaMotorConDatos<EscrituraFacturas>::TearDown();
    }

    virtual bool FilaBloqueo() const { return true; }

    std::unique_ptr<TADOConnection> otro;
    QStringList progresos;
    std::function<void(int)> alEsperar;
    QStringList ventanas;
    std::function<void(TForm &)> modalAntes;
    int esperasAntes = 0;
    std::function<void(const QString &, const QString &, const QString &, const QString &)> progresoAntes;
};

class EsperaOtroPuestoPrimerBloqueo : public EsperaOtroPuesto
{
protected:
    bool FilaBloqueo() const override { return false; }
};

} // namespace

// The run finds the write lock held: it waits with the progress text, tries the invoice again
// whole once the other workstation commits, and invoices the note once.
TEST_P(EsperaOtroPuesto, LaFacturacionEsperaAQueOtroPuestoTermineDeGrabar)
{
    alEsperar = [this](int esperas) {
        if (esperas == 2) otro->Execute(QStringLiteral("COMMIT"));
    };
    QString msg;
    EXPECT_EQ(modulo->FacturacionAutomatica(1234, msg), 120001) << msg.toStdString();
    EXPECT_TRUE(msg.isEmpty()) << msg.toStdString();
    ASSERT_GE(progresos.size(), 3) << progresos.join(u'\n').toStdString();
    EXPECT_EQ(progresos.first(), QStringLiteral("ON|Esperando a que otro puesto termine de grabar..."));
    EXPECT_EQ(progresos.last(), QStringLiteral("OFF|"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroFactura, TotalFactura FROM FACTURA")),
              QStringList{QStringLiteral("120001|181,5")});
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1234|1|120001|0"), QStringLiteral("1234|2|120001|0")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO WHERE NumeroEfecto = 120001")), 2);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_FALSE(nucleo->Database->InTransaction());
}

// A holder that never lets go: after the run's tries the reason names the write lock and the
// run's lock, and nothing of the invoice is written.
TEST_P(EsperaOtroPuesto, UnBloqueoQueNoSeLiberaSeNombraSinEscribirNada)
{
    QString msg;
    EXPECT_EQ(modulo->FacturacionAutomatica(1234, msg), 0);
    EXPECT_TRUE(msg.contains(QStringLiteral("Otro puesto mantiene el bloqueo de escritura de la base de datos de la empresa; "
                                            "se ha esperado 3 veces a que terminara de grabar.")))
        << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("\"Facturación\""))) << msg.toStdString();
    EXPECT_EQ(progresos.size(), 4) << progresos.join(u'\n').toStdString();
    otro->Execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1234|1|0|0"), QStringLiteral("1234|2|0|0")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 0);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_FALSE(nucleo->Database->InTransaction());
}

// The lock's first taking (which writes its row under the embedded engine's write lock) waits as
// well, and a run that still cannot go on names the locks.
TEST_P(EsperaOtroPuestoPrimerBloqueo, ElPrimerBloqueoEsperaYSeNombra)
{
    alEsperar = [this](int esperas) {
        if (esperas == 2) otro->Execute(QStringLiteral("COMMIT"));
    };
    QString msg;
    EXPECT_EQ(modulo->FacturacionAutomatica(1234, msg), 120001) << msg.toStdString();
    EXPECT_EQ(progresos.first(), QStringLiteral("ON|Esperando a que otro puesto termine de grabar..."));
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1234|1|120001|0"), QStringLiteral("1234|2|120001|0")}));

    Albaran(1235);
    progresos.clear();
    alEsperar = nullptr;
    Ejecutar(QStringLiteral("DELETE FROM LOCKTAB"));
    otro->Execute(QStringLiteral("BEGIN TRAN UPDATE LALBARAN SET Descripcion = Descripcion WHERE NumeroAlbaran = 1235"));
    EXPECT_EQ(modulo->FacturacionAutomatica(1235, msg), 0);
    EXPECT_EQ(msg, QStringLiteral("Error: Otro puesto mantiene el bloqueo de escritura de la base de datos de la empresa; se ha "
                                  "esperado 3 veces a que terminara de grabar. Bloqueo del proceso: \"Facturación\"."));
    otro->Execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 1);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_FALSE(nucleo->Database->InTransaction());
}

KRM_ON_EVERY_ENGINE(EsperaOtroPuesto);
KRM_ON_EVERY_ENGINE(EsperaOtroPuestoPrimerBloqueo);

namespace {

// The writing of one invoice on each engine.
class EscrituraFacturasEnCadaMotor : public EnCadaMotorConDatos<EscrituraFacturas>
{
protected:
    void TearDown() override
    {
        if (modulo && modulo->TMPFactura) modulo->TMPFactura->AfterPost = nullptr;
        if (modulo && modulo->Factura) modulo->Factura->AfterPost = nullptr;
        EnCadaMotorConDatos<EscrituraFacturas>::TearDown();
    }

    // The written numbers of the prepared invoices, as the server has them.
    QStringList RealesEnServidor() const
    {
        QStringList reales;
        for (const QList<Variant> &fila : facturacion::FilasTablaTrabajo(
                 modulo->TMPFactura, QStringLiteral("SELECT NumeroFactura, NumeroFacturaReal FROM ") + modulo->TMPFactura->TableName(), {}))
            reales << fila.value(0).toString() + u'|' + fila.value(1).toString();
        return reales;
    }
};

} // namespace

// A number another workstation wrote first is refused by the server's key: the invoice is
// tried again under the same number, then given up whole, and the prepared invoice says so.
TEST_P(EscrituraFacturasEnCadaMotor, UnNumeroYaEscritoEnElServidorNoDejaNadaDeLaFactura)
{
    Albaran(1234);
    // Written once the run has prepared the invoice under that number.
    bool escrita = false;
    modulo->TMPFactura->AfterPost = [this, &escrita](TDataSet *) {
        if (escrita) return;
        escrita = true;
        Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, CodigoCliente, TotalFactura) VALUES (120001, 7, 12.5)"));
    };
    QString msg;
    EXPECT_EQ(modulo->FacturacionAutomatica(1234, msg), 0);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Error: "))) << msg.toStdString();
    EXPECT_EQ(Real(), -1);
    EXPECT_EQ(RealesEnServidor(), QStringList{QStringLiteral("120001|-1")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroFactura, CodigoCliente, TotalFactura FROM FACTURA")),
              QStringList{QStringLiteral("120001|7|12,5")});
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1234|1|0|0"), QStringLiteral("1234|2|0|0")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 0);
    EXPECT_FALSE(nucleo->Database->InTransaction());
}

// A note's line another workstation invoiced after the preparation read it is not invoiced
// again: the invoice is given up whole, with the reason in the run's summary, and the other
// invoice keeps its line.
TEST_P(EscrituraFacturasEnCadaMotor, UnaLineaFacturadaEnOtroPuestoTrasLaPreparacionNoSeFacturaDosVeces)
{
    Albaran(1234);
    bool facturada = false;
    modulo->TMPFactura->AfterPost = [this, &facturada](TDataSet *) {
        if (facturada) return;
        facturada = true;
        OtroPuesto(QStringLiteral("UPDATE LALBARAN SET NumeroFactura = 99 WHERE NumeroAlbaran = 1234 AND Linea = 2"));
    };
    QString msg;
    EXPECT_EQ(modulo->FacturacionAutomatica(1234, msg), 0);
    EXPECT_TRUE(msg.contains(QStringLiteral("¡El albarán 1234 tiene líneas facturadas en otro puesto!"))) << msg.toStdString();
    EXPECT_EQ(Real(), -1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1234|1|0|0"), QStringLiteral("1234|2|99|0")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO")), 0);
    EXPECT_FALSE(nucleo->Database->InTransaction());
}

// A handler of the invoices' table sees each invoice written, with the columns it was given.
TEST_P(EscrituraFacturasEnCadaMotor, UnManejadorDeLasFacturasVeLaFacturaEscrita)
{
    Albaran(1234);
    QStringList vistas;
    modulo->Factura->AfterPost = [&vistas](TDataSet *tabla) {
        vistas << tabla->FieldByName(QStringLiteral("NumeroFactura"))->AsString() + u'|'
                + tabla->FieldByName(QStringLiteral("TotalFactura"))->AsString();
    };
    QString msg;
    const int factura = modulo->FacturacionAutomatica(1234, msg);
    modulo->Factura->AfterPost = nullptr;
    EXPECT_EQ(factura, 120001) << msg.toStdString();
    EXPECT_EQ(vistas, QStringList{QStringLiteral("120001|181,5")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroFactura, TotalFactura FROM FACTURA")),
              QStringList{QStringLiteral("120001|181,5")});
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1234|1|120001|0"), QStringLiteral("1234|2|120001|0")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM COBRO WHERE NumeroEfecto = 120001")), 2);
}

KRM_ON_EVERY_ENGINE(EscrituraFacturasEnCadaMotor);
