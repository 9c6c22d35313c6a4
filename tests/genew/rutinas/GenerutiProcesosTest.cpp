#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiProcesos.h"

#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

TEST(GenerutiProcesos, EsExtensionDeTipoDocumento)
{
    EXPECT_TRUE(EsExtensionDeTipoDocumento("informe.docx", "Word"));
    EXPECT_TRUE(EsExtensionDeTipoDocumento("INFORME.DOC", "Word"));
    EXPECT_FALSE(EsExtensionDeTipoDocumento("informe.docx", "word"));
    EXPECT_FALSE(EsExtensionDeTipoDocumento("foto.tif", "Img"));
    EXPECT_TRUE(EsExtensionDeTipoDocumento("foto.tiff", "Img"));
    EXPECT_TRUE(EsExtensionDeTipoDocumento("JPEG", "Img"));
    EXPECT_TRUE(EsExtensionDeTipoDocumento("hoja.xlsx", "Excel"));
    EXPECT_TRUE(EsExtensionDeTipoDocumento("p.pptx", "PowerPoint"));
    EXPECT_TRUE(EsExtensionDeTipoDocumento("f.pdf", "Pdf"));
    EXPECT_TRUE(EsExtensionDeTipoDocumento("s.wav", "Audio"));
    EXPECT_FALSE(EsExtensionDeTipoDocumento("f.pdf", "Otro"));
    EXPECT_FALSE(EsExtensionDeTipoDocumento("", "Pdf"));
    EXPECT_TRUE(EsExtensionDeTipoDocumento("xpdf", "Pdf")); // the end of the text only
}

TEST(GenerutiProcesos, EsProgramaEnEjecucion)
{
    const QString propio = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QString nombre = QFileInfo(propio).fileName();
    ASSERT_GE(nombre.size(), 3);
    EXPECT_TRUE(EsProgramaEnEjecucion(nombre));
    EXPECT_TRUE(EsProgramaEnEjecucion(nombre.mid(1, 2).toLower()));
    EXPECT_TRUE(EsProgramaEnEjecucion(nombre.toLower() + QStringLiteral(".exe")));
    EXPECT_FALSE(EsProgramaEnEjecucion(""));
    EXPECT_FALSE(EsProgramaEnEjecucion(".EXE"));
    EXPECT_FALSE(EsProgramaEnEjecucion("KRMCOMPRAS.EXE"));
}

TEST(GenerutiProcesos, UnProgramaNombradoSustituyeAlEjecutable)
{
    const QString nombre = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
    NombrarProgramaEnEjecucion(QStringLiteral("HUSKAVE.EXE"));
    EXPECT_TRUE(EsProgramaEnEjecucion("HUSKAVE.EXE"));
    EXPECT_TRUE(EsProgramaEnEjecucion("huskave"));
    EXPECT_FALSE(EsProgramaEnEjecucion("PELTORN.EXE"));
    EXPECT_FALSE(EsProgramaEnEjecucion(nombre));
    NombrarProgramaEnEjecucion(QString());
    EXPECT_FALSE(EsProgramaEnEjecucion("HUSKAVE.EXE"));
    EXPECT_TRUE(EsProgramaEnEjecucion(nombre));
}

TEST(GenerutiProcesos, EsperarCeroVuelveEnSeguida)
{
    Esperar(0);
    Esperar(-100);
    SUCCEED();
}

TEST(GenerutiProcesos, GenerarIdentificadorUnico)
{
    const QString a = GenerarIdentificadorUnico();
    const QString b = GenerarIdentificadorUnico();
    EXPECT_NE(a, b);
    const QRegularExpression forma(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    EXPECT_TRUE(forma.match(a).hasMatch()) << a.toStdString();
    EXPECT_TRUE(forma.match(b).hasMatch()) << b.toStdString();
}

TEST(GenerutiProcesos, GuardarTextoEnArchivo)
{
    QTemporaryDir dir;
    const QString ruta = dir.path() + QStringLiteral("/salida.txt");
    EXPECT_TRUE(GuardarTextoEnArchivo(ruta, QStringLiteral("Año\nb\rc\r\nd")));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("A\xF1o\r\nb\r\nc\r\nd\r\n"));
    f.close();
    EXPECT_TRUE(GuardarTextoEnArchivo(ruta, QStringLiteral("x")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("x\r\n"));
    EXPECT_THROW(GuardarTextoEnArchivo(dir.path() + QStringLiteral("/no/hay/a.txt"), "x"),
                 EStringListError);
}

class ConCarpetas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("programa"));
        QDir(dir.path()).mkpath(QStringLiteral("temporal"));
        valores = {{"CarpetaPrograma", dir.path() + QStringLiteral("/programa/")},
                   {"CarpetaTemporal", dir.path() + QStringLiteral("/temporal")}};
        auto &h = HooksGeneruti();
        h.valorKernel = [this](const QString &n) { return valores.value(n); };
        h.mensajeSimple = [this](const QString &t) { mensajes << t; };
    }
    void TearDown() override { HooksGeneruti() = GenerutiHooks{}; }

    void Crear(const QString &relativa, const QByteArray &contenido)
    {
        QFile f(dir.path() + u'/' + relativa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }

    QTemporaryDir dir;
    QHash<QString, QString> valores;
    QStringList mensajes;
};

TEST_F(ConCarpetas, CopiarArchivoAyudaCopiaUnaVez)
{
    Crear("programa/KRMVEX.CHM", "ayuda");
    const QString temporal = dir.path() + QStringLiteral("/temporal/KRMVEX.CHM");
    EXPECT_EQ(CopiarArchivoAyuda(), temporal);
    EXPECT_TRUE(QFile::exists(temporal));
    // Already there: returned as it is, not copied again.
    Crear("temporal/KRMVEX.CHM", "propia");
    EXPECT_EQ(CopiarArchivoAyuda(), temporal);
    QFile f(temporal);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "propia");
}

TEST_F(ConCarpetas, CopiarArchivoAyudaSinCopiaDaLaDelPrograma)
{
    EXPECT_EQ(CopiarArchivoAyuda(), dir.path() + QStringLiteral("/programa/KRMVEX.CHM"));
}

TEST_F(ConCarpetas, EjecutarAplicacionInformaDelFallo)
{
    const QString falta = dir.path() + QStringLiteral("/programa/noexiste");
    EjecutarAplicacion(falta, QStringLiteral("Oculto,SinMensaje"));
    EXPECT_TRUE(mensajes.isEmpty());
    EjecutarAplicacion(falta, QStringLiteral("Oculto"));
    EXPECT_EQ(mensajes, QStringList{"El archivo " + falta + " no ha sido encontrado."});

    mensajes.clear();
    const QString sinCamino = dir.path() + QStringLiteral("/nohay/prog -x");
    EjecutarAplicacion(sinCamino, QString());
    EXPECT_EQ(mensajes,
              QStringList{"El camino(path) del archivo " + sinCamino + " no ha sido encontrado."});

    mensajes.clear();
    Crear("programa/datos.txt", "no soy un programa");
    const QString noPrograma = dir.path() + QStringLiteral("/programa/datos.txt");
    EjecutarAplicacion(noPrograma, QString());
    EXPECT_EQ(mensajes, QStringList{"El archivo " + noPrograma
                                    + " no es válido o no es una aplicación Win32."});

    mensajes.clear();
    EjecutarAplicacion(QStringLiteral("programa-que-no-existe-en-el-path"), QString());
    EXPECT_EQ(mensajes.size(), 1);
}

TEST_F(ConCarpetas, EjecutarProcesoEsperaAlFinalYNoUsaShell)
{
    if (QStandardPaths::findExecutable(QStringLiteral("touch")).isEmpty())
        GTEST_SKIP() << "no touch";
    const QString conBlanco = dir.path() + QStringLiteral("/a b.txt");
    const QString conPuntoYComa = dir.path() + QStringLiteral("/x;touch y");
    EXPECT_EQ(EjecutarProceso("touch \"" + conBlanco + "\" \"" + conPuntoYComa + "\"", 0, ""),
              0);
    EXPECT_TRUE(QFile::exists(conBlanco));
    EXPECT_TRUE(QFile::exists(conPuntoYComa)); // one file named so, nothing else run
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/y")));
    EXPECT_EQ(EjecutarProcesoMSDOS("false", 0), 0); // the exit code is not read
}

TEST_F(ConCarpetas, EjecutarProcesoQueNoArrancaDaMenosUno)
{
    EXPECT_EQ(EjecutarProceso(dir.path() + QStringLiteral("/programa/noexiste"), 0, ""), -1);
    EXPECT_EQ(EjecutarProceso("", 0, ""), -1);
}

} // namespace
