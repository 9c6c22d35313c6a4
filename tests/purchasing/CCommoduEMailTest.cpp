// Purchasing documents sent by e-mail: the material request to the address the user gives,
// the purchase order to its supplier; what is printed, what reaches the test's SMTP peer, the
// temporary file that goes afterwards, and the runs that send nothing.
#include "CorreoComprasPrueba.h"

#include "purchasing/CCOMLDOC.h"
#include "purchasing/CCOMLDSO.h"
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMTable.h"
#include "platform/ui/SpeedButton.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

class CorreoSolicitudMaterial : public CorreoCompras
{
protected:
    void SetUp() override
    {
        CorreoCompras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int n : {40, 41})
            Ejecutar(QStringLiteral("INSERT INTO SOLIMAT (NumeroSolicitud, Fecha, CodigoOperario, EstadoGlobal) "
                                    "VALUES (%1, '2026-03-12', 3, 'Cursada')")
                         .arg(n));
    }
};

TEST_F(CorreoSolicitudMaterial, LaSolicitudLlegaEnPDFALaDireccionIndicada)
{
    respuestas = {QStringLiteral("taller@norte.test")};
    MDCompras->EnviarSolicitudMaterialPorEMail(40);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Introduzca la dirección de Correo Electrónico:")});
    const auto recibidos = servidor->mensajes();
    ASSERT_EQ(recibidos.size(), 1);
    const MensajeSmtpRecibido &m = recibidos.first();
    EXPECT_EQ(m.destinatarios, QStringList{QStringLiteral("taller@norte.test")});
    EXPECT_TRUE(m.datos.contains("Subject: Solicitud Material N.40 (Compras Norte)\r\n")) << m.datos.left(600).toStdString();
    const QByteArray cuerpo = QByteArray(m.datos).replace("=\r\n", "");
    EXPECT_TRUE(cuerpo.contains("Solicitud de Material N.40")) << cuerpo.toStdString();
    const QString texto = TextoPDF(Adjunto(m.datos, "Solicitud_Material_40.pdf"));
    EXPECT_TRUE(texto.contains(QStringLiteral("SOLICITUD 40"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("41"))) << texto.toStdString();
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
    // The listing's presets went with it.
    EXPECT_EQ(ListadoSolicitudDesdeNumero, 0);
    EXPECT_EQ(ListadoSolicitudHastaNumero, 0);
}

TEST_F(CorreoSolicitudMaterial, CasosQueNoEnvianNada)
{
    const struct
    {
        const char *caso;
        QStringList respuestas;
        const char *noAccesibles;
        bool sinFormato;
        QStringList avisos;
    } casos[] = {
        {"sin dirección", {""}, "", false, {QStringLiteral("Introduzca la dirección de Correo Electrónico:")}},
        {"sin acceso al listado", {"taller@norte.test"}, "Listado de Documento de Solicitud de Material", false,
         {QStringLiteral("Introduzca la dirección de Correo Electrónico:"),
          QStringLiteral("Vd. no tiene acceso al programa Listado de Documento de Solicitud de Material")}},
        {"sin formato", {"taller@norte.test"}, "", true,
         {QStringLiteral("Introduzca la dirección de Correo Electrónico:"), QStringLiteral("¡Debe definir el Formato del Impreso"),
          QStringLiteral("¡No se ha generado el documento en formato PDF! El correo electrónico no ha sido enviado.")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = '%1' WHERE Codigo = 7")
                                             .arg(QLatin1String(c.noAccesibles)));
        if (c.sinFormato) Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
        // A file of an earlier run under the same name is never what goes out.
        QFile viejo(CarpetaTemporal + QStringLiteral("Solicitud_Material_40.pdf"));
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("%PDF-1.4 de otro dia");
        viejo.close();
        respuestas = c.respuestas;
        dialogos.clear();
        MDCompras->EnviarSolicitudMaterialPorEMail(40);
        EXPECT_EQ(Textos(), c.avisos);
        EXPECT_TRUE(servidor->mensajes().isEmpty());
        EXPECT_EQ(ListadoSolicitudDesdeNumero, 0);
        if (QLatin1String(c.caso) != QLatin1String("sin dirección")) {
            EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
        }
        QFile::remove(CarpetaTemporal + QStringLiteral("Solicitud_Material_40.pdf"));
    }
}


class CorreoPedido : public CorreoCompras
{
protected:
    void SetUp() override
    {
        CorreoCompras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("DIRRECEP"), QStringLiteral("FPAGO"), QStringLiteral("TRANSPRT"), QStringLiteral("LDECA"),
                     QStringLiteral("DOCUTRON")});
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, DirecCorreoElectronico) VALUES (56, 'Aceros', 'ventas@aceros.test')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, DirecCorreoElectronico) VALUES (57, 'Sin correo', '')"));
        for (const auto &[numero, proveedor] : {std::pair{1234, 56}, std::pair{1235, 56}, std::pair{1236, 57}})
            Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Estado, TipoPedido) "
                                    "VALUES (%1, '2026-03-12', %2, 'Pendiente', 'Normal')")
                         .arg(numero)
                         .arg(proveedor));
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Modo, Formato, Instrucciones) VALUES "
                                "('PP1', 'Pedido', 'Pedido Proveedor', '', 'A4', "
                                "'[CABECERA]\r\nText=10;10;0;PEDIDO\r\nCamp=60;10;0;NumeroPedido')"));
        RegistrarClaseFormulario<TfCCOMLDOC>(QStringLiteral("TfCCOMLDOC"));
        nucleo->GradoSilencioProceso = QStringLiteral("Silenciosa");
        dialogos.clear();
    }
    void TearDown() override
    {
        nucleo->GradoSilencioProceso.clear();
        RegistrarClaseFormulario(QStringLiteral("TfCCOMLDOC"), TFabricaFormulario());
        CorreoCompras::TearDown();
    }
};

TEST(CorreoPedidoDatos, ArchivoYDatosDelPedido)
{
    const QString anterior = CarpetaTemporal;
    CarpetaTemporal = QStringLiteral("/tmp/prueba/");
    const QString archivo = TMDCompras::ArchivoPDFPedido(1234);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^/tmp/prueba/[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}_1234\\.pdf$"))
                    .match(archivo)
                    .hasMatch())
        << archivo.toStdString();
    // Each a new name.
    EXPECT_NE(TMDCompras::ArchivoPDFPedido(1234), archivo);
    CarpetaTemporal = anterior;
    EXPECT_EQ(TMDCompras::DatosEMailPedido(1234, 56, QStringLiteral("12/03/2026"), QStringLiteral("/t/x_1234.pdf")),
              QStringLiteral("Modo=Normal\r\nDestinatario=Proveedor\r\nCodigoDestinatario=56\r\nDocumento=Pedido\r\n"
                             "TipoDocumento=Pedido\r\nNumeroDocumento=1234\r\nArchivoTemporal=/t/x_1234.pdf\r\n"
                             "FechaDocumento=12/03/2026"));
}

TEST_F(CorreoPedido, ElPedidoLlegaAlProveedorEnPDF)
{
    MDCompras->EnviarPedidoPorEMail(1234);
    const auto recibidos = servidor->mensajes();
    ASSERT_EQ(recibidos.size(), 1) << nucleo->MensajeProceso.toStdString();
    const MensajeSmtpRecibido &m = recibidos.first();
    EXPECT_EQ(m.destinatarios, QStringList{QStringLiteral("ventas@aceros.test")});
    EXPECT_TRUE(m.datos.contains("N.1234")) << m.datos.left(800).toStdString();
    const QString texto = TextoPDF(Adjunto(m.datos, "Pedido_1234.pdf"));
    EXPECT_TRUE(texto.contains(QStringLiteral("PEDIDO 1234"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("1235"))) << texto.toStdString();
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
    EXPECT_TRUE(nucleo->MensajeProceso.isEmpty()) << nucleo->MensajeProceso.toStdString();
}

TEST_F(CorreoPedido, CasosQueNoEnvianNada)
{
    // A supplier without address: silently the question answers nothing.
    MDCompras->EnviarPedidoPorEMail(1236);
    EXPECT_TRUE(servidor->mensajes().isEmpty());
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();

    // An order that does not exist prints nothing, and nothing goes out.
    nucleo->MensajeProceso.clear();
    MDCompras->EnviarPedidoPorEMail(999);
    EXPECT_TRUE(servidor->mensajes().isEmpty());
    EXPECT_TRUE(nucleo->MensajeProceso.contains(QStringLiteral("¡No se ha generado el documento en formato PDF!")))
        << nucleo->MensajeProceso.toStdString();
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();

    // Without access to the listing.
    nucleo->DatabaseGeneral->Execute(
        QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = 'Listado de Documento de Pedido a Proveedor' WHERE Codigo = 7"));
    MDCompras->EnviarPedidoPorEMail(1234);
    EXPECT_TRUE(servidor->mensajes().isEmpty());
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
}

TEST_F(CorreoPedido, ElBotonDeLaEntradaEnviaElPedidoActual)
{
    QPointer<TfCCOMPEDI> f = new TfCCOMPEDI(QCoreApplication::instance());
    ASSERT_TRUE(f->Table1->FindKey({Variant(1235)}));
    f->pbMailing_EnviarEMail->OnClick(f->pbMailing_EnviarEMail);
    const auto recibidos = servidor->mensajes();
    ASSERT_EQ(recibidos.size(), 1) << nucleo->MensajeProceso.toStdString();
    const QString texto = TextoPDF(Adjunto(recibidos.first().datos, "Pedido_1235.pdf"));
    EXPECT_TRUE(texto.contains(QStringLiteral("PEDIDO 1235"))) << texto.toStdString();
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
    delete f.data();
}

} // namespace
