// The inbound side of the document platform, played by an HTTP server of the test on
// 127.0.0.1: the lists with their filters, a failed list, a state, a download, a signature
// check and the transform of a document.
#include "OdettePrueba.h"

#include "genew/modulo/Genemodu.h"
#include "tests/support/PlataformaQBXPrueba.h"

#include <QFile>
#include <QUrlQuery>

#include <memory>

namespace {

class ConsultasQBX : public ModuloOdette
{
protected:
    void SetUp() override
    {
        ModuloOdette::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        plataforma = std::make_unique<PlataformaQBXPrueba>();
        Ejecutar(plataforma->ParametrosEDI());
    }

    void TearDown() override
    {
        plataforma.reset();
        ModuloOdette::TearDown();
    }

    // The query of the last request the platform received.
    QUrlQuery UltimaConsulta() const
    {
        const QByteArray ruta = plataforma->Peticiones().last().ruta;
        return QUrlQuery(QString::fromUtf8(ruta.mid(ruta.indexOf('?') + 1)));
    }
    QByteArray UltimaRuta() const { return plataforma->Peticiones().last().ruta.split('?').value(0); }

    std::unique_ptr<PlataformaQBXPrueba> plataforma;
};

TEST_F(ConsultasQBX, ListasConSusFiltros)
{
    plataforma->Respuestas(QStringLiteral("1;Pedido;OPEN\r\n2;Albaran;OPEN"), QString(), QByteArray(), true);
    struct Caso
    {
        QString tipo, tipoEnviado;
    };
    const Caso casos[] = {{QStringLiteral("EDI"), QStringLiteral("EDI_EDIVERSA")},
                          {QStringLiteral("edi"), QStringLiteral("edi")},
                          {QString(), QString()},
                          {QStringLiteral("ORDERS"), QStringLiteral("ORDERS")}};
    for (const Caso &c : casos) {
        EXPECT_EQ(MDOdette->GetListaDocumentosTeskaNet(QStringLiteral("XML"), c.tipo, QStringLiteral("OPEN"),
                                                       QStringLiteral("NEW")),
                  QStringLiteral("1;Pedido;OPEN\r\n2;Albaran;OPEN"));
        EXPECT_TRUE(UltimaRuta().endsWith("/documentos/recibidos"));
        const QUrlQuery q = UltimaConsulta();
        EXPECT_EQ(q.queryItemValue(QStringLiteral("tipo")), c.tipoEnviado) << c.tipo.toStdString();
        EXPECT_EQ(q.queryItemValue(QStringLiteral("cif")), QStringLiteral("A00000001"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("formato")), QStringLiteral("XML"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("superestado")), QStringLiteral("OPEN"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("estado")), QStringLiteral("NEW"));
    }
    EXPECT_EQ(MDOdette->GetListaDocumentosEnviadosTeskaNet(QString(), QStringLiteral("EDI"), QString(), QString()),
              QStringLiteral("1;Pedido;OPEN\r\n2;Albaran;OPEN"));
    EXPECT_TRUE(UltimaRuta().endsWith("/documentos/enviados"));
    EXPECT_EQ(UltimaConsulta().queryItemValue(QStringLiteral("tipo")), QStringLiteral("EDI_EDIVERSA"));
    EXPECT_EQ(UltimaConsulta().queryItemValue(QStringLiteral("cif")), QStringLiteral("A00000001"));
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(ConsultasQBX, ListaFallidaAvisaYDevuelveVacio)
{
    plataforma->rechazar = true;
    EXPECT_EQ(MDOdette->GetListaDocumentosTeskaNet(QString(), QStringLiteral("EDI"), QString(), QString()), QString());
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.at(0).startsWith(QStringLiteral("A|Error: "))) << dialogos.at(0).toStdString();
    EXPECT_FALSE(dialogos.at(0).contains(QStringLiteral("Error: Error:")));
    EXPECT_TRUE(dialogos.at(0).contains(QStringLiteral("Documento rechazado")));
    EXPECT_FALSE(dialogos.at(0).contains(QStringLiteral("cl@ve")));

    // Silently, the warning joins the process message and nothing is shown.
    dialogos.clear();
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    nucleo->MensajeProceso.clear();
    EXPECT_EQ(MDOdette->GetListaDocumentosEnviadosTeskaNet(QString(), QString(), QString(), QString()), QString());
    const QString mensaje = nucleo->MensajeProceso;
    nucleo->SetGradoSilencioProceso(QString());
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_TRUE(mensaje.contains(QStringLiteral("Documento rechazado"))) << mensaje.toStdString();
}

TEST_F(ConsultasQBX, EstadoDescargaYComprobacion)
{
    const QByteArray documento = "<Albaran><InfoGeneral><NumeroAlbaran>123</NumeroAlbaran></InfoGeneral></Albaran>";
    plataforma->Respuestas(QString(), QStringLiteral("OPEN;READ"), documento, true);
    EXPECT_EQ(MDOdette->GetEstadoDocumentoTeskaNet(57), QStringLiteral("OPEN;READ"));
    EXPECT_TRUE(UltimaRuta().endsWith("/documentos/57/estado"));

    const QString destino = dir.filePath(QStringLiteral("bajado.xml"));
    EXPECT_EQ(MDOdette->DescargarDocumentoTeskaNet(57, QStringLiteral("XML"), destino), QString());
    EXPECT_EQ(UltimaConsulta().queryItemValue(QStringLiteral("formato")), QStringLiteral("XML"));
    QFile bajado(destino);
    ASSERT_TRUE(bajado.open(QIODevice::ReadOnly));
    EXPECT_EQ(bajado.readAll(), documento);

    // The signature beside the document, under its name + ".firma".
    QFile firma(destino + QStringLiteral(".firma"));
    ASSERT_TRUE(firma.open(QIODevice::WriteOnly));
    firma.write("FIRMA");
    firma.close();
    EXPECT_EQ(MDOdette->ComprobarDocumentoTeskaNet(QStringLiteral("Albaran"), QStringLiteral("XML"), destino), QString());
    const QJsonObject cuerpo = QJsonDocument::fromJson(plataforma->Peticiones().last().cuerpo).object();
    EXPECT_EQ(QByteArray::fromBase64(cuerpo.value(QStringLiteral("firma")).toString().toLatin1()), "FIRMA");
    EXPECT_EQ(QByteArray::fromBase64(cuerpo.value(QStringLiteral("documento")).toString().toLatin1()), documento);

    plataforma->Respuestas(QString(), QString(), documento, false);
    EXPECT_EQ(MDOdette->ComprobarDocumentoTeskaNet(QString(), QString(), destino),
              QStringLiteral("Error: La firma del documento no es válida."));
    // Without its signature file the check fails before asking.
    EXPECT_TRUE(MDOdette->ComprobarDocumentoTeskaNet(QString(), QString(), dir.filePath(QStringLiteral("otro.xml")))
                    .startsWith(QStringLiteral("Error: ")));
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(ConsultasQBX, FallosDevuelvenElMotivo)
{
    plataforma->rechazar = true;
    const QString destino = dir.filePath(QStringLiteral("nada.xml"));
    const QString estado = MDOdette->GetEstadoDocumentoTeskaNet(9);
    EXPECT_TRUE(estado.startsWith(QStringLiteral("Error: "))) << estado.toStdString();
    EXPECT_TRUE(estado.contains(QStringLiteral("Documento rechazado")));
    EXPECT_TRUE(MDOdette->DescargarDocumentoTeskaNet(9, QStringLiteral("XML"), destino).startsWith(QStringLiteral("Error: ")));
    EXPECT_FALSE(QFile::exists(destino));
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(ConsultasQBX, TransformaConLaHoja)
{
    const QString origen = dir.filePath(QStringLiteral("ubl.xml"));
    const QString hoja = dir.filePath(QStringLiteral("hoja.xslt"));
    const QString destino = dir.filePath(QStringLiteral("propio.xml"));
    auto escribir = [](const QString &ruta, const QByteArray &texto) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    escribir(origen, "<A><B>12,5</B></A>");
    escribir(hoja, "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                   "<xsl:template match=\"/\"><Entrada><Cantidad><xsl:value-of select=\"A/B\"/></Cantidad></Entrada>"
                   "</xsl:template></xsl:stylesheet>");
    EXPECT_EQ(MDOdette->TransformarDocumentoUBLAXmlPropietario(origen, hoja, destino), QString());
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<Cantidad>12,5</Cantidad>"));
    EXPECT_TRUE(MDOdette->TransformarDocumentoUBLAXmlPropietario(origen, dir.filePath(QStringLiteral("no.xslt")), destino)
                    .startsWith(QStringLiteral("Error: ")));
}

} // namespace
