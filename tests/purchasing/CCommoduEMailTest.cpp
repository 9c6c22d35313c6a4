// Purchasing documents sent by e-mail: the material request to the address the user gives,
// the purchase order to its supplier; what is printed, what reaches the test's SMTP peer, the
// temporary file that goes afterwards, and the runs that send nothing.
#include "CorreoComprasPrueba.h"

#include "purchasing/CCOMLDSO.h"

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
        if (QLatin1String(c.caso) != QLatin1String("sin dirección"))
            EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
        QFile::remove(CarpetaTemporal + QStringLiteral("Solicitud_Material_40.pdf"));
    }
}

} // namespace
