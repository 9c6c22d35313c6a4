#include "genew/rutinas/GenerutiArchivos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ArchivosEnCarpeta : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Ruta(const QString &relativa) const { return dir.path() + u'/' + relativa; }

    void Crear(const QString &relativa, const QByteArray &contenido = "x")
    {
        const QString ruta = Ruta(relativa);
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }

    bool Existe(const QString &relativa) const { return QFile::exists(Ruta(relativa)); }

    QTemporaryDir dir;
};

TEST_F(ArchivosEnCarpeta, CopiarArchivoSobrescribe)
{
    Crear("a.txt", "nuevo");
    Crear("b.txt", "viejo contenido");
    EXPECT_TRUE(CopiarArchivo(Ruta("a.txt"), Ruta("b.txt")));
    QFile b(Ruta("b.txt"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), "nuevo");
    EXPECT_TRUE(CopiarArchivo(Ruta("a.txt"), Ruta("c.txt")));
    EXPECT_TRUE(Existe("c.txt"));
    EXPECT_FALSE(CopiarArchivo(Ruta("falta.txt"), Ruta("d.txt")));
    EXPECT_FALSE(CopiarArchivo(Ruta("a.txt"), Ruta("no/existe/d.txt")));
    EXPECT_FALSE(CopiarArchivo(Ruta(""), Ruta("e.txt"))); // a folder is no file
}

TEST_F(ArchivosEnCarpeta, CopiarArchivoConBarrasInvertidas)
{
    Crear("sub/a.txt");
    QString origen = Ruta("sub/a.txt");
    origen.replace(u'/', u'\\');
    EXPECT_TRUE(CopiarArchivo(origen, Ruta("sub\\b.txt")));
    EXPECT_TRUE(Existe("sub/b.txt"));
}

TEST_F(ArchivosEnCarpeta, BorrarArchivosSinCoincidenciasEsCierto)
{
    Crear("a.txt");
    EXPECT_TRUE(BorrarArchivos(Ruta("*.pdf")));
    EXPECT_TRUE(BorrarArchivos(Ruta("falta/*.pdf")));
    EXPECT_TRUE(Existe("a.txt"));
}

TEST_F(ArchivosEnCarpeta, BorrarArchivosPorMascara)
{
    Crear("uno.pdf");
    Crear("DOS.PDF");
    Crear(".oculto.pdf");
    Crear("tres.txt");
    EXPECT_TRUE(BorrarArchivos(Ruta("*.pdf")));
    EXPECT_FALSE(Existe("uno.pdf"));
    EXPECT_FALSE(Existe("DOS.PDF"));
    EXPECT_FALSE(Existe(".oculto.pdf")); // hidden entries are found too
    EXPECT_TRUE(Existe("tres.txt"));
}

TEST_F(ArchivosEnCarpeta, BorrarArchivosDeSoloLecturaDaFalsoYSigue)
{
    Crear("a.pdf");
    Crear("b.pdf");
    Crear("c.pdf");
    QFile::setPermissions(Ruta("b.pdf"), QFileDevice::ReadOwner);
    EXPECT_FALSE(EliminarArchivos(Ruta("*.pdf")));
    EXPECT_FALSE(Existe("a.pdf"));
    EXPECT_TRUE(Existe("b.pdf"));
    EXPECT_FALSE(Existe("c.pdf"));
    QFile::setPermissions(Ruta("b.pdf"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(ArchivosEnCarpeta, BorrarTodoEnUnaCarpetaDaFalsoPorLasCarpetas)
{
    Crear("a.txt");
    Crear("sub/b.txt");
    EXPECT_FALSE(BorrarArchivos(Ruta("*.*")));
    EXPECT_FALSE(Existe("a.txt"));
    EXPECT_TRUE(Existe("sub/b.txt")); // folders and their contents stay
    QString conBarras = Ruta("sub\\*.txt");
    EXPECT_TRUE(BorrarArchivos(conBarras));
    EXPECT_FALSE(Existe("sub/b.txt"));
}

TEST_F(ArchivosEnCarpeta, BorrarUnArchivoConcreto)
{
    Crear("QRP123.TMP");
    Crear("SB_1.TMP");
    Crear("otro.tmp");
    EXPECT_TRUE(BorrarArchivos(Ruta("QRP*.TMP")));
    EXPECT_TRUE(BorrarArchivos(Ruta("sb_?.tmp")));
    EXPECT_FALSE(Existe("QRP123.TMP"));
    EXPECT_FALSE(Existe("SB_1.TMP"));
    EXPECT_TRUE(Existe("otro.tmp"));
}

TEST(GenerutiArchivos, CoincideMascara)
{
    EXPECT_TRUE(generuti::CoincideMascara("abc", "*.*"));
    EXPECT_TRUE(generuti::CoincideMascara("a.b.c", "*.c"));
    EXPECT_TRUE(generuti::CoincideMascara("INFORME.PDF", "*.pdf"));
    EXPECT_TRUE(generuti::CoincideMascara("dbb_EMP1_2024.bak", "dbb_EMP1_*.bak"));
    EXPECT_FALSE(generuti::CoincideMascara("dbb_EMP12_2024.bak", "dbb_EMP1_*.bak"));
    EXPECT_TRUE(generuti::CoincideMascara("a1", "a?"));
    EXPECT_FALSE(generuti::CoincideMascara("a12", "a?"));
    EXPECT_TRUE(generuti::CoincideMascara("informe", "informe.*"));
    EXPECT_TRUE(generuti::CoincideMascara("a+b(1).txt", "a+b(1).txt"));
    EXPECT_FALSE(generuti::CoincideMascara("axb", "a.b"));
}

TEST_F(ArchivosEnCarpeta, ListarArchivosRecursivoTodo)
{
    Crear("b.txt");
    Crear("A.doc");
    Crear(".oculto");
    Crear("sub/c.txt");
    Crear("sub/otra/d.pdf");
    Crear("vacia/.nada");
    const QString resultado = ListarArchivosRecursivo(Ruta("*.*"));
    QStringList esperado;
    // every folder of the paths, one level per line, then the files, in one sorted list
    QString camino;
    for (const QString &parte : dir.path().split(u'/', Qt::SkipEmptyParts)) {
        camino += u'/' + parte;
        esperado << camino;
    }
    esperado << Ruta("A.doc") << Ruta("b.txt") << Ruta("sub") << Ruta("sub/c.txt")
             << Ruta("sub/otra") << Ruta("sub/otra/d.pdf");
    EXPECT_EQ(resultado, esperado.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST_F(ArchivosEnCarpeta, ListarArchivosRecursivoPorExtension)
{
    Crear("a.txt");
    Crear("b.pdf");
    Crear("sub/c.txt");
    Crear("carpeta.txt/d.pdf");
    const QString resultado = ListarArchivosRecursivo(Ruta("*.txt") + QStringLiteral("\r\n"));
    EXPECT_TRUE(resultado.contains(Ruta("a.txt") + QStringLiteral("\r\n")));
    EXPECT_FALSE(resultado.contains(Ruta("b.pdf")));
    EXPECT_FALSE(resultado.contains(Ruta("sub/c.txt")));
    // a sub-folder whose own name matches is entered, and from there every file is listed
    EXPECT_TRUE(resultado.contains(Ruta("carpeta.txt/d.pdf") + QStringLiteral("\r\n")));
    EXPECT_TRUE(resultado.endsWith(QStringLiteral("\r\n")));
}

TEST_F(ArchivosEnCarpeta, ListarArchivosRecursivoSinMascaras)
{
    EXPECT_EQ(ListarArchivosRecursivo(""), "");
    EXPECT_EQ(ListarArchivosRecursivo(Ruta("falta/*.*")), "");
}

TEST(GenerutiArchivos, CarpetaTemporalYSeparadores)
{
    const QString temporal = ObtenerCarpetaTemporal();
    EXPECT_TRUE(temporal.endsWith(u'/'));
    EXPECT_TRUE(QDir(temporal).exists());
    EXPECT_EQ(generuti::AnadirSeparador("C:\\Datos"), "C:\\Datos\\");
    EXPECT_EQ(generuti::AnadirSeparador("C:\\Datos\\"), "C:\\Datos\\");
    EXPECT_EQ(generuti::AnadirSeparador("/srv/datos"), "/srv/datos/");
    EXPECT_EQ(generuti::AnadirSeparador("/srv/datos/"), "/srv/datos/");
    EXPECT_EQ(generuti::AnadirSeparador(""), "/");
}

} // namespace
