// Single values of INI files: reading without section, writing into a new or existing
// section, refused names and values, and INI text normalised.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ArchivosINI : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previo = ArchivoINI;
        ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
    }
    void TearDown() override { ArchivoINI = previo; }

    void Escribir(const QString &ruta, const QByteArray &texto)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    static QByteArray Leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString previo;
};

TEST_F(ArchivosINI, LeerSinSeccionLaPrimeraLineaDelNombre)
{
    Escribir(ArchivoINI, "[Uno]\r\nServidor=\r\nRuta=c:\\datos=1\r\n[Dos]\r\nRuta=otra\r\nServidor=srv\r\n");
    struct Caso
    {
        const char *campo, *esperado;
    };
    const Caso casos[] = {
        {"Ruta", "c:\\datos=1"}, // the first line counts, the value keeps its "="
        {"Servidor", "defecto"}, // an empty first value gives the default
        {"Nada", "defecto"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TModuloDatos::LeerValorArchivoINI(QString(), QLatin1String(c.campo), QStringLiteral("defecto")),
                  QString::fromUtf8(c.esperado))
            << c.campo;
    // A missing or unreadable file reads as empty.
    EXPECT_EQ(TModuloDatos::LeerValorArchivoINI(dir.filePath(QStringLiteral("no.ini")), QStringLiteral("Ruta"),
                                                QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(TModuloDatos::LeerValorArchivoINI(dir.path(), QStringLiteral("Ruta"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(ArchivosINI, GrabarEnSeccionNuevaTrasUnaLineaEnBlanco)
{
    Escribir(ArchivoINI, "[Configuración]\r\nA=1\r\n");
    TModuloDatos::GrabarValorArchivoINI(QString(), QStringLiteral("Nueva"), QStringLiteral("Clave"), QStringLiteral("v|x'\"y"));
    TModuloDatos::GrabarValorArchivoINI(QString(), QStringLiteral("Configuración"), QStringLiteral("B"), QStringLiteral("2"));
    TModuloDatos::GrabarValorArchivoINI(QString(), QStringLiteral("Nueva"), QStringLiteral("Otra"), QStringLiteral("3"));
    const QString texto = QString::fromUtf8(Leer(ArchivoINI));
    EXPECT_TRUE(texto.contains(QStringLiteral("A=1\r\nB=2\r\n\r\n[Nueva]\r\n"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("\r\n\r\n\r\n"))) << texto.toStdString();
    TIniFile ini(ArchivoINI);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Nueva"), QStringLiteral("Clave"), QString()), QStringLiteral("v|x'\"y"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Nueva"), QStringLiteral("Otra"), QString()), QStringLiteral("3"));
}

TEST_F(ArchivosINI, GrabarRechazaArchivoInexistenteYEntradasNoValidasSinTocarElArchivo)
{
    const QString falta = dir.filePath(QStringLiteral("falta.ini"));
    EXPECT_THROW(TModuloDatos::GrabarValorArchivoINI(falta, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")),
                 EFOpenError);
    EXPECT_FALSE(QFile::exists(falta));

    const QByteArray original = "[S]\r\nK=1\r\n";
    Escribir(ArchivoINI, original);
    struct Caso
    {
        QString seccion, clave, valor;
    };
    const Caso casos[] = {
        {QStringLiteral("Nueva"), QStringLiteral("K"), QStringLiteral("a\r\n[Inyectada]\r\nX=1")},
        {QStringLiteral("Nueva\r\n[X]"), QStringLiteral("K"), QStringLiteral("v")},
        {QStringLiteral("Nueva"), QStringLiteral("K=1"), QStringLiteral("v")},
        {QStringLiteral("Nueva"), QString(), QStringLiteral("v")},
        {QString(), QStringLiteral("K"), QStringLiteral("v")},
    };
    for (const Caso &c : casos) {
        EXPECT_THROW(TModuloDatos::GrabarValorArchivoINI(QString(), c.seccion, c.clave, c.valor), EIniFileException)
            << c.seccion.toStdString() << " " << c.clave.toStdString();
        EXPECT_EQ(Leer(ArchivoINI), original);
    }
}

// Every change goes through the INI writer: a file it would not write (part of it not valid
// in its encoding, or read-only) is left byte for byte as it was, and the caller hears of it.
TEST_F(ArchivosINI, GrabarNoTocaUnArchivoQueElEscritorRechaza)
{
    const QByteArray malCodificado = "\xEF\xBB\xBF[S]\r\nK=1\r\nNota=a\xFF" "b\r\n";
    for (const char *seccion : {"Nueva", "S"}) {
        SCOPED_TRACE(seccion);
        Escribir(ArchivoINI, malCodificado);
        EXPECT_THROW(TModuloDatos::GrabarValorArchivoINI(QString(), QLatin1String(seccion), QStringLiteral("K"),
                                                         QStringLiteral("2")),
                     EIniFileException);
        EXPECT_EQ(Leer(ArchivoINI), malCodificado);
    }

    const QByteArray soloLectura = "[S]\r\nK=1\r\n";
    Escribir(ArchivoINI, soloLectura);
    QFile::setPermissions(ArchivoINI, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_THROW(TModuloDatos::GrabarValorArchivoINI(QString(), QStringLiteral("Nueva"), QStringLiteral("K"), QStringLiteral("v")),
                 EIniFileException);
    EXPECT_EQ(Leer(ArchivoINI), soloLectura);
    QFile::setPermissions(ArchivoINI, QFile::ReadOwner | QFile::WriteOwner);

    // A good file with a byte-order mark gets its values, whatever they hold, and keeps its mark.
    const QString largo = QString(4000, u'v') + QStringLiteral(";'\"{}");
    Escribir(ArchivoINI, "\xEF\xBB\xBF[S]\r\nK=1\r\n");
    TModuloDatos::GrabarValorArchivoINI(QString(), QStringLiteral("Nueva"), QStringLiteral("Clave"), largo);
    TModuloDatos::GrabarValorArchivoINI(QString(), QStringLiteral("Nueva"), QStringLiteral("Punto;Coma"), QStringLiteral("a;b"));
    const QByteArray bytes = Leer(ArchivoINI);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[S]\r\nK=1\r\n\r\n[Nueva]\r\n")) << bytes.left(80).toStdString();
    TIniFile ini(ArchivoINI);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Nueva"), QStringLiteral("Clave"), QString()), largo);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Nueva"), QStringLiteral("Punto;Coma"), QString()), QStringLiteral("a;b"));
}

TEST_F(ArchivosINI, NormalizarCabecerasEnLineaPropia)
{
    struct Caso
    {
        const char *datos, *esperado;
    };
    const Caso casos[] = {
        {"[A]x=1[B]y=2", "[A]x=1\r\n[B]y=2"},
        {"[A]\r\nx=1\r\n\r\n[B]", "[A]\r\nx=1\r\n\r\n[B]"},
        {"x=1\r\n[B]", "x=1\r\n\r\n[B]"},
        {"", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TModuloDatos::NormalizarArchivoINI(QString::fromUtf8(c.datos)), QString::fromUtf8(c.esperado)) << c.datos;
}

} // namespace
