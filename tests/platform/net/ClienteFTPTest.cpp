// The FTP session against a server of the test on 127.0.0.1: login, folders, listings,
// upload, download, delete, and what it refuses.
#include "platform/net/ClienteFTP.h"

#include "tests/support/AplicacionPrueba.h"
#include "tests/support/CertificadoPrueba.h"
#include "tests/support/ServidorFtpPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class ClienteFTPTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prueba::AsegurarAplicacion();
        ASSERT_TRUE(dir.isValid());
        raiz = dir.filePath(QStringLiteral("raiz"));
        ASSERT_TRUE(QDir().mkpath(raiz + QStringLiteral("/UPLOAD")));
        servidor = std::make_unique<ServidorFtpPrueba>(raiz, QStringLiteral("edi"), QStringLiteral("cl@ve'1"));
        cfg.Servidor = QStringLiteral("127.0.0.1");
        cfg.Puerto = servidor->puerto();
        cfg.Usuario = QStringLiteral("edi");
        cfg.Clave = QStringLiteral("cl@ve'1");
        cfg.SegundosConexion = 5;
        cfg.SegundosOperacion = 10;
    }

    void Escribir(const QString &ruta, const QByteArray &contenido)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    QByteArray Leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ninguno>");
    }

    QTemporaryDir dir;
    QString raiz;
    std::unique_ptr<ServidorFtpPrueba> servidor;
    TConfiguracionFTP cfg;
};

TEST_F(ClienteFTPTest, SubeListaBajaYBorra)
{
    TClienteFTP ftp(cfg);
    QString error;
    ASSERT_TRUE(ftp.Conectar(error)) << error.toStdString();
    const QString local = dir.filePath(QStringLiteral("ORDERS1.EDI"));
    Escribir(local, "UNH+1+ORDRSP'\r\nUNT+2+1'\r\n");
    ASSERT_TRUE(ftp.CambiarCarpeta(QStringLiteral("UPLOAD"), error)) << error.toStdString();
    ASSERT_TRUE(ftp.Subir(local, QStringLiteral("ORDERS1.EDI"), error)) << error.toStdString();
    EXPECT_EQ(Leer(raiz + QStringLiteral("/UPLOAD/ORDERS1.EDI")), QByteArray("UNH+1+ORDRSP'\r\nUNT+2+1'\r\n"));
    QStringList lineas;
    ASSERT_TRUE(ftp.ListarDetallado(lineas, error)) << error.toStdString();
    ASSERT_EQ(lineas.size(), 1);
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("type=file;size=25;modify="))) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[0].endsWith(QStringLiteral("; ORDERS1.EDI")));
    ASSERT_TRUE(ftp.Listar(lineas, error)) << error.toStdString();
    EXPECT_TRUE(lineas.value(0).endsWith(QStringLiteral("ORDERS1.EDI")));
    const QString bajado = dir.filePath(QStringLiteral("bajado.edi"));
    ASSERT_TRUE(ftp.Bajar(QStringLiteral("ORDERS1.EDI"), bajado, error)) << error.toStdString();
    EXPECT_EQ(Leer(bajado), Leer(local));
    ASSERT_TRUE(ftp.Borrar(QStringLiteral("ORDERS1.EDI"), error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(raiz + QStringLiteral("/UPLOAD/ORDERS1.EDI")));
    ftp.Desconectar();
    const QStringList o = servidor->ordenes();
    EXPECT_TRUE(o.contains(QStringLiteral("PASS ***")));
    EXPECT_TRUE(o.contains(QStringLiteral("PASV")));
    EXPECT_TRUE(o.contains(QStringLiteral("TYPE A")));
    EXPECT_TRUE(o.contains(QStringLiteral("STOR ORDERS1.EDI")));
}

TEST_F(ClienteFTPTest, RechazosYErrores)
{
    QString error;
    {
        TConfiguracionFTP mala = cfg;
        mala.Clave = QStringLiteral("otra");
        TClienteFTP ftp(mala);
        EXPECT_FALSE(ftp.Conectar(error));
        EXPECT_FALSE(ftp.Conectado());
        EXPECT_FALSE(error.isEmpty());
    }
    TClienteFTP ftp(cfg);
    ASSERT_TRUE(ftp.Conectar(error)) << error.toStdString();
    EXPECT_FALSE(ftp.CambiarCarpeta(QStringLiteral("NOEXISTE"), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error FTP: "))) << error.toStdString();
    EXPECT_FALSE(ftp.CambiarCarpeta(QStringLiteral("../fuera"), error));
    const QString bajado = dir.filePath(QStringLiteral("x"));
    EXPECT_FALSE(ftp.Bajar(QStringLiteral("NOEXISTE.EDI"), bajado, error));
    EXPECT_FALSE(QFile::exists(bajado));
    for (const char *nombre : {"../x", "a/b", "a\\b", "..", "", "a\rb"}) {
        EXPECT_FALSE(TClienteFTP::EsNombreSimple(QString::fromLatin1(nombre))) << nombre;
        EXPECT_FALSE(ftp.Bajar(QString::fromLatin1(nombre), bajado, error)) << nombre;
        EXPECT_FALSE(ftp.Borrar(QString::fromLatin1(nombre), error)) << nombre;
    }
    EXPECT_TRUE(TClienteFTP::EsNombreSimple(QStringLiteral("ORD_123_456_789.EDI")));
    // After the refusals the session still works.
    QStringList lineas;
    EXPECT_TRUE(ftp.ListarDetallado(lineas, error)) << error.toStdString();
    EXPECT_EQ(lineas.size(), 1); // the UPLOAD folder
}

TEST_F(ClienteFTPTest, UnaDescargaCortadaNoDejaFichero)
{
    Escribir(raiz + QStringLiteral("/ORD.EDI"), QByteArray(4000, 'x'));
    const QString bajado = dir.filePath(QStringLiteral("ord.edi"));
    Escribir(bajado, "anterior");
    servidor->CortarDescargas();
    TClienteFTP ftp(cfg);
    QString error;
    ASSERT_TRUE(ftp.Conectar(error)) << error.toStdString();
    EXPECT_FALSE(ftp.Bajar(QStringLiteral("ORD.EDI"), bajado, error));
    EXPECT_FALSE(error.isEmpty());
    // The earlier file is left as it was, never half replaced.
    EXPECT_EQ(Leer(bajado), QByteArray("anterior"));
}

TEST_F(ClienteFTPTest, ElTipoBinarioNoCambiaLosBytes)
{
    cfg.Binario = true;
    TClienteFTP ftp(cfg);
    QString error;
    ASSERT_TRUE(ftp.Conectar(error)) << error.toStdString();
    const QByteArray bytes("a\r\nb\n\x00\xff\r", 8);
    const QString local = dir.filePath(QStringLiteral("bin"));
    Escribir(local, bytes);
    ASSERT_TRUE(ftp.Subir(local, QStringLiteral("BIN"), error)) << error.toStdString();
    EXPECT_EQ(Leer(raiz + QStringLiteral("/BIN")), bytes);
    const QString bajado = dir.filePath(QStringLiteral("bin2"));
    ASSERT_TRUE(ftp.Bajar(QStringLiteral("BIN"), bajado, error)) << error.toStdString();
    EXPECT_EQ(Leer(bajado), bytes);
    EXPECT_TRUE(servidor->ordenes().contains(QStringLiteral("TYPE I")));
}

TEST_F(ClienteFTPTest, ConTLSCifraControlYDatos)
{
    const CertificadoPrueba cert = CrearCertificadoPrueba(dir.path(), QStringLiteral("ftp.prueba"));
    ServidorFtpPrueba seguro(raiz, QStringLiteral("edi"), QStringLiteral("cl@ve'1"), cert.archivoClave, cert.archivoCertificado);
    cfg.Puerto = seguro.puerto();
    cfg.TLS = true;
    cfg.ArchivoCA = cert.archivoCertificado;
    TClienteFTP ftp(cfg);
    QString error;
    ASSERT_TRUE(ftp.Conectar(error)) << error.toStdString();
    const QString local = dir.filePath(QStringLiteral("DESADV.EDI"));
    Escribir(local, "UNH+1+DESADV'\r\n");
    ASSERT_TRUE(ftp.Subir(local, QStringLiteral("DESADV.EDI"), error)) << error.toStdString();
    QStringList lineas;
    ASSERT_TRUE(ftp.ListarDetallado(lineas, error)) << error.toStdString();
    EXPECT_EQ(lineas.filter(QStringLiteral("DESADV.EDI")).size(), 1);
    const QString bajado = dir.filePath(QStringLiteral("desadv2"));
    ASSERT_TRUE(ftp.Bajar(QStringLiteral("DESADV.EDI"), bajado, error)) << error.toStdString();
    EXPECT_EQ(Leer(bajado), QByteArray("UNH+1+DESADV'\r\n"));
    ftp.Desconectar();
    const QStringList o = seguro.ordenes();
    // The login went over the encrypted control connection.
    ASSERT_TRUE(o.contains(QStringLiteral("AUTH TLS")));
    EXPECT_LT(o.indexOf(QStringLiteral("AUTH TLS")), o.indexOf(QStringLiteral("USER edi")));
    EXPECT_TRUE(o.contains(QStringLiteral("PROT P")));
    // A server without TLS is not used in clear when TLS is asked for.
    cfg.Puerto = servidor->puerto();
    TClienteFTP claro(cfg);
    EXPECT_FALSE(claro.Conectar(error));
    EXPECT_FALSE(servidor->ordenes().contains(QStringLiteral("PASS ***")));
}

TEST_F(ClienteFTPTest, SinServidor)
{
    TConfiguracionFTP sin = cfg;
    servidor.reset();
    TClienteFTP ftp(sin);
    QString error;
    EXPECT_FALSE(ftp.Conectar(error));
    sin.Puerto = 0;
    TClienteFTP otro(sin);
    EXPECT_FALSE(otro.Conectar(error));
    EXPECT_EQ(error, QStringLiteral("Puerto FTP no válido: 0"));
}

} // namespace

namespace {

// Active mode: the server connects back to the client's data port for every transfer; a
// refused STOR and a connection dropped during a STOR are failures.
TEST_F(ClienteFTPTest, ModoActivoSubeListaBajaYFallaSiElServidorNoConfirma)
{
    cfg.Pasivo = false;
    TClienteFTP ftp(cfg);
    QString error;
    ASSERT_TRUE(ftp.Conectar(error)) << error.toStdString();
    const QString local = dir.filePath(QStringLiteral("A.EDI"));
    Escribir(local, "UNH+7+DESADV'\r\n");
    ASSERT_TRUE(ftp.Subir(local, QStringLiteral("A.EDI"), error)) << error.toStdString();
    QStringList lineas;
    ASSERT_TRUE(ftp.Listar(lineas, error)) << error.toStdString();
    QList<TElementoFTP> elementos;
    ASSERT_TRUE(TClienteFTP::AnalizarListado(lineas, elementos));
    ASSERT_EQ(elementos.size(), 2);
    EXPECT_EQ(elementos[0].Nombre, QStringLiteral("A.EDI"));
    EXPECT_TRUE(elementos[0].EsArchivo);
    EXPECT_EQ(elementos[1].Nombre, QStringLiteral("UPLOAD"));
    EXPECT_FALSE(elementos[1].EsArchivo);
    const QString bajado = dir.filePath(QStringLiteral("b.edi"));
    ASSERT_TRUE(ftp.Bajar(QStringLiteral("A.EDI"), bajado, error)) << error.toStdString();
    EXPECT_EQ(Leer(bajado), QByteArray("UNH+7+DESADV'\r\n"));
    const QStringList o = servidor->ordenes();
    EXPECT_TRUE(std::any_of(o.begin(), o.end(), [](const QString &l) { return l.startsWith(QStringLiteral("PORT 127,0,0,1,")); }));
    EXPECT_FALSE(o.contains(QStringLiteral("PASV")));

    servidor->RechazarSubidas();
    EXPECT_FALSE(ftp.Subir(local, QStringLiteral("A2.EDI"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(raiz + QStringLiteral("/A2.EDI")));
}

TEST_F(ClienteFTPTest, ModoActivoConLaConexionCortadaEnLaSubida)
{
    cfg.Pasivo = false;
    servidor->CortarSubidas();
    TClienteFTP ftp(cfg);
    QString error;
    ASSERT_TRUE(ftp.Conectar(error)) << error.toStdString();
    const QString local = dir.filePath(QStringLiteral("C.EDI"));
    Escribir(local, QByteArray(200000, 'x'));
    EXPECT_FALSE(ftp.Subir(local, QStringLiteral("C.EDI"), error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(AnalisisListadoFTP, UnixDosYLineasQueNoSeLeen)
{
    QList<TElementoFTP> e;
    ASSERT_TRUE(TClienteFTP::AnalizarListado({QStringLiteral("total 2"),
                                              QStringLiteral("-rw-r--r--   1 ftp  ftp   1234 Mar 01 12:00 PEDIDO 1.EDI"),
                                              QStringLiteral("drwxr-xr-x 2 ftp ftp 4096 Jan 5 2024 ARCHIVO"),
                                              QStringLiteral("lrwxrwxrwx 1 ftp ftp 7 Jan 5 2024 ULTIMO -> P.EDI"),
                                              QStringLiteral("03-01-25  12:00PM                  512 DOS.EDI"),
                                              QStringLiteral("03-01-25  12:00PM       <DIR>          SUB")},
                                             e));
    ASSERT_EQ(e.size(), 5);
    EXPECT_EQ(e[0].Nombre, QStringLiteral("PEDIDO 1.EDI"));
    EXPECT_EQ(e[0].Tamano, 1234);
    EXPECT_TRUE(e[0].EsArchivo);
    EXPECT_FALSE(e[1].EsArchivo);
    EXPECT_EQ(e[2].Nombre, QStringLiteral("ULTIMO"));
    EXPECT_FALSE(e[2].EsArchivo);
    EXPECT_EQ(e[3].Nombre, QStringLiteral("DOS.EDI"));
    EXPECT_TRUE(e[3].EsArchivo);
    EXPECT_FALSE(e[4].EsArchivo);
    EXPECT_FALSE(TClienteFTP::AnalizarListado({QStringLiteral("-rw-r--r-- 1 ftp ftp 1 Mar 01 12:00 A.EDI"),
                                               QStringLiteral("BUZON   0001   PEDIDO.EDI")},
                                              e));
    EXPECT_TRUE(e.isEmpty());
}

} // namespace
