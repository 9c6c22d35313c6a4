// TbcEDICOM against an HTTP server of the test on 127.0.0.1.
#include "platform/comlib/bcEDICOM.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Qt's event loop needs an application object, so one is created unless the process already has
// it. QCoreApplication keeps references to argc and argv, which is why they are static; the object
// is never deleted and serves the rest of the run.
void AplicacionEDICOM()
{
    static int argc = 1;
    static char nombre[] = "comlib_tests";
    static char *argv[] = {nombre, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

TEST(ServicioEDICOM, EnviaListaDescargaYConfirma)
{
    AplicacionEDICOM();
    // The handler answers by exact path with its query, so a missing, renamed or reordered
    // parameter falls through to the last branch. That branch replies 500 with an error text, and
    // the failing confirmation below depends on it.
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &p) {
        RespuestaHttpPrueba r;
        r.tipo = "application/json";
        if (p.metodo == "POST" && p.ruta == "/edi/documentos") r.cuerpo = "{\"identificador\": \"ED-77\"}";
        else if (p.ruta == "/edi/documentos?dominio=vuvuri&esquema=DESADV")
            r.cuerpo = "{\"documentos\": [{\"identificador\": \"ED-1\", \"fecha\": \"2025-03-10\", \"hora\": "
                       "\"10:15:30\", \"remitente\": \"buzon@cliente\", \"tamanio\": 1250, \"referencia\": \"R-1\"}]}";
        else if (p.ruta == "/edi/documentos/R-1/contenido?dominio=vuvuri&esquema=DESADV") r.cuerpo = "UNA:+.? '";
        else if (p.ruta == "/edi/documentos/ED-1/confirmacion") r.cuerpo = "{}";
        else { r.estado = 500; r.cuerpo = "{\"error\": \"Buzón bloqueado\"}"; }
        return r;
    });
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("desadv.edi"));
    {
        // The inner block closes the file, so its content is flushed before it is sent.
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("UNB+UNOA'");
    }
    const QString url = servidor.Direccion(QStringLiteral("/edi"));
    TbcEDICOM edicom;
    // On success the result is the identifier the server assigned, taken from its JSON reply.
    EXPECT_EQ(edicom.EnviarDocumento(url, QStringLiteral("u"), QStringLiteral("k"), QStringLiteral("vuvuri"),
                                     QStringLiteral("DESADV"), archivo, QStringLiteral("buzon@cliente"),
                                     QStringLiteral("R-9"), QStringLiteral("a.edi")),
              QStringLiteral("ED-77"));
    // Read before any other call, while the last request received is still the sending one. The
    // file travels inside the JSON as base64, and decoding it must give back the same bytes.
    const QJsonObject cuerpo = QJsonDocument::fromJson(servidor.peticiones().last().cuerpo).object();
    EXPECT_EQ(cuerpo.value(QStringLiteral("destinatario")).toString(), QStringLiteral("buzon@cliente"));
    EXPECT_EQ(QByteArray::fromBase64(cuerpo.value(QStringLiteral("contenido")).toString().toLatin1()), "UNB+UNOA'");

    QString error;
    const QList<TDocumentoEDICOM> lista = edicom.ObtenerListaDocumentos(url, QStringLiteral("u"), QStringLiteral("k"),
                                                                       QStringLiteral("vuvuri"), QStringLiteral("DESADV"), error);
    // Fatal, since the lines below index the first element; on failure the error text received is
    // printed.
    ASSERT_EQ(lista.size(), 1) << error.toStdString();
    EXPECT_EQ(lista[0].Identificador, QStringLiteral("ED-1"));
    // The reply has date and time as two texts, and they end up in two separate fields, each
    // compared with its own encoded value.
    EXPECT_DOUBLE_EQ(lista[0].Fecha, EncodeDate(2025, 3, 10));
    EXPECT_DOUBLE_EQ(lista[0].Hora, EncodeTime(10, 15, 30, 0));
    EXPECT_EQ(lista[0].Remitente, QStringLiteral("buzon@cliente"));
    EXPECT_EQ(lista[0].Tamanio, 1250);
    EXPECT_EQ(lista[0].Referencia, QStringLiteral("R-1"));

    const QString destino = dir.filePath(QStringLiteral("bajado.edi"));
    // The download is asked for by reference, "R-1", while the confirmation below goes by
    // identifier, "ED-1". In both an empty result means success.
    EXPECT_EQ(edicom.DescargarDocumento(url, QStringLiteral("u"), QStringLiteral("k"), QStringLiteral("vuvuri"),
                                        QStringLiteral("DESADV"), destino, QStringLiteral("R-1")),
              QString());
    EXPECT_TRUE(QFile::exists(destino));
    EXPECT_EQ(edicom.ConfirmarDocumento(url, QStringLiteral("u"), QStringLiteral("k"), QStringLiteral("vuvuri"),
                                        QStringLiteral("ED-1")),
              QString());
    // No branch of the server knows "ED-2", so it answers 500. The result must be marked as an
    // error and still carry the server's own message, accents included.
    const QString fallo = edicom.ConfirmarDocumento(url, QStringLiteral("u"), QStringLiteral("k"),
                                                    QStringLiteral("vuvuri"), QStringLiteral("ED-2"));
    EXPECT_TRUE(fallo.startsWith(QStringLiteral("Error:")));
    EXPECT_TRUE(fallo.contains(QStringLiteral("Buzón bloqueado")));
    // Plain HTTP to another machine never carries the key.
    EXPECT_TRUE(edicom.EnviarDocumento(QStringLiteral("http://edicom.test"), QStringLiteral("u"), QStringLiteral("k"),
                                       QString(), QString(), archivo, QString(), QString(), QString())
                    .contains(QStringLiteral("Error:")));
}

} // namespace
