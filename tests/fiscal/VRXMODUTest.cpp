// The VRX service client: its settings by section, the request's headers and methods, the step
// log, the reply readers, the invoice's QR link and query, and the certificate check.
#include "ClienteVRXPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/comlib/CertificadosUsuario.h"
#include "platform/db/Field.h"
#include "tests/support/CertificadoPrueba.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST_P(ClienteVRX, SinSeccionVRXSeLeeTodoElMemo)
{
    Memo(QStringLiteral("CfgOrganismoTributario"), QStringLiteral("URL=https://vrx/\r\nCompanyId=C1\r\n"));
    EXPECT_EQ(vrx.GetParametroVRX(QStringLiteral("URL")), QStringLiteral("https://vrx/"));
    EXPECT_EQ(vrx.GetParametroVRX(QStringLiteral("CompanyId")), QStringLiteral("C1"));
    EXPECT_EQ(vrx.GetParametroVRX(QStringLiteral("InstallationId")), QString());
}

TEST_P(ClienteVRX, LaSeccionTBAINoSeVeDesdeVRX)
{
    Memo(QStringLiteral("CfgOrganismoTributario"),
         QStringLiteral("[VRX]\r\nURL=https://vrx/\r\n[TBAI]\r\nCompanyId=TBAI\r\nModo=Real\r\n"));
    EXPECT_EQ(vrx.GetParametroVRX(QStringLiteral("URL")), QStringLiteral("https://vrx/"));
    EXPECT_EQ(vrx.GetParametroVRX(QStringLiteral("CompanyId")), QString());
    EXPECT_EQ(vrx.GetParametroVRX(QStringLiteral("Modo")), QString());
    Memo(QStringLiteral("CfgTransporte"), QStringLiteral("[Otro]\r\nURL=x\r\n[DeCA]\r\nURL=https://deca/docs\r\nCompanyId=D9\r\n"));
    EXPECT_EQ(vrx.GetParametroDeCA(QStringLiteral("URL")), QStringLiteral("https://deca/docs"));
    EXPECT_EQ(vrx.GetParametroDeCA(QStringLiteral("CompanyId")), QStringLiteral("D9"));
}

TEST_P(ClienteVRX, CabecerasYMetodosDeLaPeticion)
{
    Memo(QStringLiteral("CfgOrganismoTributario"), QStringLiteral("[VRX]\r\nCompanyId=C1\r\nInstallationId=I 2\r\n"));
    Memo(QStringLiteral("CfgTransporte"), QStringLiteral("[DeCA]\r\nCompanyId=D9\r\n"));
    vrx.SetVRXRestClientParameters(QStringLiteral("https://vrx/invoicing/newsales"));
    EXPECT_EQ(vrx.RESTRequestVRX.Direccion, QStringLiteral("https://vrx/invoicing/newsales"));
    EXPECT_EQ(vrx.RESTRequestVRX.Metodo, "POST");
    ASSERT_EQ(vrx.RESTRequestVRX.Cabeceras.size(), 4);
    EXPECT_EQ(Cabecera(vrx.RESTRequestVRX, "Accept"), "*/*");
    EXPECT_EQ(Cabecera(vrx.RESTRequestVRX, "Content-Type"), "application/json");
    EXPECT_EQ(Cabecera(vrx.RESTRequestVRX, "CompanyId"), "C1");
    EXPECT_EQ(Cabecera(vrx.RESTRequestVRX, "InstallationId"), "I 2");

    struct Caso { const char *accion, *metodo; };
    for (const Caso &c : {Caso{"Enviar", "POST"}, Caso{"Actualizar", "PUT"}, Caso{"Eliminar", "DELETE"}, Caso{"Reenviar", "POST"}}) {
        vrx.SetVRXRestClientParameters(QStringLiteral("https://deca/docs"), QString::fromUtf8(c.accion));
        EXPECT_EQ(vrx.RESTRequestVRX.Metodo, QByteArray(c.metodo)) << c.accion;
        EXPECT_EQ(vrx.RESTRequestVRX.Cabeceras.size(), 3) << c.accion;
        EXPECT_EQ(Cabecera(vrx.RESTRequestVRX, "CompanyId"), "D9");
        EXPECT_EQ(Cabecera(vrx.RESTRequestVRX, "InstallationId"), "(falta)");
    }
    // Another action keeps the method of the last request.
    vrx.SetVRXRestClientParameters(QStringLiteral("https://deca/docs"), QStringLiteral("Eliminar"));
    vrx.SetVRXRestClientParameters(QStringLiteral("https://deca/docs"), QStringLiteral("Otra"));
    EXPECT_EQ(vrx.RESTRequestVRX.Metodo, "DELETE");
}

TEST_P(ClienteVRX, ElRegistroDePasosSoloConLOGVRXSi)
{
    OrganismoTributario(QStringLiteral("VRX"));
    const QString carpeta = TMDVRX::CarpetaLogVRX();
    Memo(QStringLiteral("CfgOrganismoTributario"), QStringLiteral("[VRX]\r\nLOGVRX=NO\r\n"));
    const QString nombre = TMDVRX::NombreLogFactura(120001);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^NFact_120001_\\d{4}-\\d{2}-\\d{2}_\\d{6}\\.LOG$")).match(nombre).hasMatch())
        << nombre.toStdString();
    vrx.EscribirLogVRX(QStringLiteral("01. Envío de Factura N. 120001 a VRX, Acción: Enviar INICIO"), nombre);
    EXPECT_FALSE(QFile::exists(carpeta + u'/' + nombre));

    Memo(QStringLiteral("CfgOrganismoTributario"), QStringLiteral("[VRX]\r\nLOGVRX=SI\r\n"));
    ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneLOGVRX")), QStringLiteral("SI"));
    vrx.EscribirLogVRX(QStringLiteral("01. Envío de Factura N. 120001 a VRX, Acción: Enviar INICIO"), nombre);
    vrx.EscribirLogVRX(QStringLiteral("02. Envío de Factura N. 120001 a VRX, Acción: Enviar Leyendo situación VRX..."), nombre);
    EXPECT_TRUE(carpeta.startsWith(datos.path()));
    QFile archivo(carpeta + u'/' + nombre);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(archivo.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 2);
    const QRegularExpression forma(QStringLiteral("^\\(.+-.+\\) - 0[12]\\. Envío de Factura N\\. 120001 a VRX, Acción: Enviar"));
    for (const QString &l : lineas) EXPECT_TRUE(forma.match(l).hasMatch()) << l.toStdString();
    EXPECT_TRUE(lineas[1].endsWith(QStringLiteral("Leyendo situación VRX...")));
    EXPECT_TRUE(TMDVRX::NombreLogDocumento(7).startsWith(QStringLiteral("NDoc_7_")));
    delete vrx.ListaLogVRX;
    vrx.ListaLogVRX = nullptr;
}

TEST_P(ClienteVRX, LectoresDeLaRespuesta)
{
    const QString completa = QStringLiteral(
        R"({"results":[{"authorityHeaderResponse":{"status":"Correcto"},"veriFactuConsultaResults":[{"authorityHeaderResponse":{"status":"ConDatos"},)"
        R"("authorityDetailResponses":[{"status":"AceptadoConErrores","errorCode":1100,"description":"NIF \"raro\""}]}]}]})");
    EXPECT_EQ(vrx.LeerEstadoCabecera(completa), QStringLiteral("Correcto"));
    EXPECT_EQ(vrx.LeerEstadoCabeceraConsulta(completa), QStringLiteral("ConDatos"));
    EXPECT_EQ(vrx.LeerEstadoDetalle(completa), QStringLiteral("AceptadoConErrores"));
    EXPECT_EQ(vrx.LeerCodigoErrorDetalle(completa), QStringLiteral("1100"));
    EXPECT_EQ(vrx.LeerDescripcionDetalle(completa), QStringLiteral("NIF \"raro\""));

    // Empty arrays give empty texts; a header without members is empty.
    for (const QString &r : {QStringLiteral(R"({"results":[]})"),
                             QStringLiteral(R"({"results":[{"authorityHeaderResponse":{},"veriFactuConsultaResults":[]}]})")}) {
        EXPECT_EQ(vrx.LeerEstadoCabecera(r), QString());
        EXPECT_EQ(vrx.LeerEstadoCabeceraConsulta(r), QString());
        EXPECT_EQ(vrx.LeerEstadoDetalle(r), QString());
        EXPECT_EQ(vrx.LeerCodigoErrorDetalle(r), QString());
        EXPECT_EQ(vrx.LeerDescripcionDetalle(r), QString());
    }
    // Not JSON, a missing array or a missing member raise.
    EXPECT_THROW(vrx.LeerEstadoCabecera(QStringLiteral("<html>Error 502</html>")), std::runtime_error);
    EXPECT_THROW(vrx.LeerEstadoCabecera(QStringLiteral("[1]")), std::runtime_error);
    EXPECT_THROW(vrx.LeerEstadoCabecera(QStringLiteral(R"({"errorMessages":[]})")), std::runtime_error);
    EXPECT_THROW(vrx.LeerEstadoDetalle(QStringLiteral(R"({"results":[{}]})")), std::runtime_error);
    EXPECT_THROW(vrx.LeerCodigoErrorDetalle(
                     QStringLiteral(R"({"results":[{"veriFactuConsultaResults":[{"authorityDetailResponses":[{"status":"Correcto"}]}]}]})")),
                 std::runtime_error);
}

TEST_P(ClienteVRX, EnlaceQRYConsultaDeLaFactura)
{
    Factura(120001, QString());
    Factura(120002, QStringLiteral("NumeroFacturaAnterior = 120001"));
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET ClaveIdPaisResidencia = '02' WHERE Codigo = 1"));
    EXPECT_TRUE(vrx.NoExisteEnlaceQR(120001));
    Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion) VALUES ('FACTURA', '120001', 'urlQR', 'https://qr')"));
    EXPECT_FALSE(vrx.NoExisteEnlaceQR(120001));
    EXPECT_TRUE(vrx.NoExisteEnlaceQR(120002));

    TKRMQuery consulta(nullptr);
    vrx.AbrirQryFactura(&consulta, 120002, QStringLiteral("FACTURA"));
    ASSERT_TRUE(consulta.Active());
    ASSERT_FALSE(consulta.IsEmpty());
    EXPECT_EQ(consulta.FieldByName(QStringLiteral("NumeroFactura"))->AsInteger(), 120002);
    EXPECT_EQ(consulta.FieldByName(QStringLiteral("ClaveIdPaisResidencia"))->AsString(), QStringLiteral("02"));
    // A provisional invoice is read from FACTURA2; none there is an empty query.
    vrx.AbrirQryFactura(&consulta, 120002, QStringLiteral("FACTURA2"));
    EXPECT_TRUE(!consulta.Active() || consulta.IsEmpty());
    Ejecutar(QStringLiteral("INSERT INTO FACTURA2 (NumeroFactura, CodigoCliente, NumeroFacturaAnterior) VALUES (7, 1, 120001)"));
    vrx.AbrirQryFactura(&consulta, 7, QStringLiteral("FACTURA2"));
    ASSERT_TRUE(consulta.Active() && !consulta.IsEmpty());
    EXPECT_EQ(consulta.FieldByName(QStringLiteral("ClaveIdPaisResidencia"))->AsString(), QStringLiteral("02"));
}

TEST_P(ClienteVRX, CertificadoCaducadoNoEsValido)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CertificadoPrueba caducado = CrearCertificadoPrueba(dir.path(), QStringLiteral("Caducado"), QStringLiteral("prueba"), 0, -1);
    const CertificadoPrueba vigente = CrearCertificadoPrueba(dir.path(), QStringLiteral("Vigente"), QStringLiteral("prueba"), 0, 365);
    AlmacenCertificadosUsuario() = [&dir] { return TAlmacenCertificados{dir.path(), QStringLiteral("prueba")}; };
    TDateTime expira = 0;
    QString mensaje = QStringLiteral("x");
    EXPECT_FALSE(vrx.CertificadoValido(caducado.huellaSha1, expira, mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("Certificado Expirado o No Válido"));
    EXPECT_LT(double(expira), double(Date()));
    EXPECT_TRUE(vrx.CertificadoValido(vigente.huellaSha1, expira, mensaje));
    EXPECT_EQ(mensaje, QString());
    EXPECT_GT(double(expira), double(Date()) + 300);
    AlmacenCertificadosUsuario() = nullptr;
}

TEST(ResultadoVRX, LosErroresSeEncadenan)
{
    QString m;
    TMDVRX::AgregarError(m, QStringLiteral("Se debe completar el parámetro URL."));
    EXPECT_EQ(m, QStringLiteral("Error: Se debe completar el parámetro URL."));
    TMDVRX::AgregarError(m, QStringLiteral("Otro."));
    EXPECT_EQ(m, QStringLiteral("Error: Se debe completar el parámetro URL. - Error: Otro."));
}

} // namespace

KRM_ON_EVERY_ENGINE(ClienteVRX);
