// The exchange file PROVARTI.TXT of the pivot editor: the line layout, a round trip into an
// empty company, lines refused one by one, silent mode, the code page and damaged files.
#include "PivoteEspecificacionesPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "platform/rtl/Cp1252.h"
#include "platform/ui/FileDialogs.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Both dialogs are answered with the same path, archivo, so an import reads whatever the last
// export or Escribir left there. Only save dialogs are logged in titulos.
class FicheroEspecificaciones : public PivoteEspecificaciones
{
protected:
    void SetUp() override
    {
        PivoteEspecificaciones::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked about here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        archivo = carpeta.filePath(QStringLiteral("PROVARTI.TXT"));
        // The handler captures this and reads archivo when the dialog runs, so a test can redirect
        // the next export by changing archivo. Title and proposed name are noted before the name
        // is replaced.
        TSaveDialog::AlEjecutar() = [this](TSaveDialog &d) {
            titulos << d.Title() + u'|' + d.FileName();
            d.SetFileName(archivo);
            return true;
        };
        TOpenDialog::AlEjecutar() = [this](TOpenDialog &d) {
            d.SetFileName(archivo);
            return true;
        };
        Separador(QStringLiteral("@"));
    }
    void TearDown() override
    {
        // The handlers outlive the test unless cleared, and they point into this fixture, so they
        // are removed before it goes.
        TOpenDialog::AlEjecutar() = nullptr;
        TSaveDialog::AlEjecutar() = nullptr;
        PivoteEspecificaciones::TearDown();
    }
    // An UPDATE on an empty table would set nothing, hence the row added first. The text goes into
    // the SQL literal as it stands, so it must not hold a single quote.
    void Separador(const QString &s)
    {
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM PARAGENE")) == QLatin1String("0"))
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CaracterSeparadorASCII = '") + s + u'\'');
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }
    // Writes the bytes without text mode, so line ends and code page reach the importer exactly as
    // given. It hides the base fixture's Escribir, which types into the pivot. The file is closed
    // on return, before an import opens it.
    void Escribir(const QByteArray &bytes)
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so a missing file and an empty one look the
    // same to the caller.
    QByteArray Leer()
    {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList Especificaciones()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT * FROM PROVARTI ORDER BY CodigoProveedor, CodigoArticulo"));
    }
    // The first answer goes to the confirmation question, each later one to the "¿Desea
    // continuar?" of a refused line.
    void Importar(const QStringList &respuestasDadas)
    {
        respuestas = respuestasDadas;
        forma->pbImportarClick(nullptr);
    }

    QTemporaryDir carpeta;
    QString archivo;
    QStringList titulos;
};

} // namespace

TEST_F(FicheroEspecificaciones, LaLineaSigueElFormatoDelFichero)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo, Descripcion, "
                            "DescripcionAmpliada, PrecioCompra, DtoLinea1, DtoLinea2, DtoLinea3, CuentaCompras, NumeroPlano) "
                            "VALUES (7, 'A1', 'X1', 'Tornillo', 'a' + CHAR(13) + CHAR(10) + 'b', 12.5, 10, NULL, NULL, "
                            "'6000001', 'P-1')"));
    forma->pbExportarClick(nullptr);
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Introducir el Nombre del Fichero de Texto|PROVARTI.TXT")});
    // Eleven fields, each followed by the separator, the last one too. The line break inside
    // "a\r\nb" is dropped to give "ab", 12.5 is written with a decimal comma, and the two NULL
    // discounts leave empty fields.
    EXPECT_EQ(Leer(), QByteArray("7@A1@X1@Tornillo@ab@12,5@10@@@6000001@P-1@\r\n"));
    // With no separator the fields follow each other with nothing between them.
    Separador(QString());
    forma->pbExportarClick(nullptr);
    EXPECT_EQ(Leer(), QByteArray("7A1X1Tornilloab12,5106000001P-1\r\n"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(FicheroEspecificaciones, ExportarEImportarEnUnaEmpresaVaciaDaLoMismo)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, Descripcion, PrecioCompra, DtoLinea1, "
                            "CuentaCompras) VALUES (120, 'A1', 'Tuerca ñ €', 1.25, 3, '600'), (121, 'O''B', NULL, 0, 0, NULL)"));
    const QStringList antes = Especificaciones();
    forma->pbExportarClick(nullptr);
    // In Windows-1252 ñ is the byte F1 and € the byte 80; in UTF-8 they would take two and three
    // bytes.
    EXPECT_TRUE(Leer().contains(QByteArray("Tuerca \xF1 \x80")));
    Ejecutar(QStringLiteral("DELETE FROM PROVARTI"));
    Importar({QStringLiteral("SI")});
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Realmente desea importar especificaciones proveedor/artículo de un "
                                                   "fichero de texto (ASCII)?")});
    EXPECT_EQ(Especificaciones(), antes);
    // Imported again, every line is refused and the user is asked each time.
    dialogos.clear();
    // One answer for the confirmation and one for each of the two lines, whose keys are already in
    // the table.
    Importar({QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")});
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("¿Realmente desea importar especificaciones proveedor/artículo de un "
                                                    "fichero de texto (ASCII)?"),
                                     QStringLiteral("¡Imposible grabar la especificacion. Proveedor: 120 Artículo: A1!. ¿Desea continuar?"),
                                     QStringLiteral("¡Imposible grabar la especificacion. Proveedor: 121 Artículo: O'B!. ¿Desea continuar?")}));
    EXPECT_EQ(Especificaciones(), antes);
}

TEST_F(FicheroEspecificaciones, EnSilencioNoSeImportaNada)
{
    // This is the line that imports well in the next test, so only the silent mode can keep it
    // out.
    Escribir("120@A1@@@@5@@@@@@\r\n");
    nucleo->GradoSilencioProceso = QStringLiteral("Silenciosa");
    Importar({});
    nucleo->GradoSilencioProceso.clear();
    EXPECT_TRUE(Especificaciones().isEmpty());
}

// Each file holds a good line for A2 after the line under test; the user goes on after a
// refused line, so only the line under test may be missing.
TEST_F(FicheroEspecificaciones, UnaLineaDefectuosaFallaSola)
{
    // A line needs exactly eleven fields, each closed by "@". "Tor@nillo" makes twelve, the short
    // line has eight and the truncated one ten, so all three are refused rather than stored with
    // shifted or missing values.
    const struct
    {
        const char *caso;
        QByteArray linea;
        bool importada;
    } casos[] = {
        {"un valor con el separador", "120@A1@X@Tor@nillo@@5@@@@@@", false},
        {"una linea corta", "120@A1@X@Tornillo@@5@@@", false},
        {"una linea truncada sin el separador final", "120@A1@X@Tornillo@@5@@@@@", false},
        {"un proveedor que no es numero", "12a@A1@@@@5@@@@@@", false},
        {"un precio que no es numero", "120@A1@@@@cinco@@@@@@", false},
        {"un separador equivocado", "120;A1;;;;5;;;;;;", false},
        {"una descripcion demasiado larga", "120@A1@@" + QByteArray(41, 'x') + "@@5@@@@@@", false},
        {"una comilla en el codigo", "120@A'1@@@@5@@@@@@", true},
        {"una linea buena", "120@A1@@@@5@@@@@@", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Without this the A2 line of the previous case would still be stored, and its second
        // import would be refused as a duplicate.
        Ejecutar(QStringLiteral("DELETE FROM PROVARTI"));
        Escribir(c.linea + "\r\n120@A2@@@@7@@@@@@\r\n");
        dialogos.clear();
        // The second "SI" is used only when the line under test is refused; an accepted line
        // leaves it over, and the next Importar replaces the list.
        Importar({QStringLiteral("SI"), QStringLiteral("SI")});
        const QStringList filas = Especificaciones();
        EXPECT_EQ(filas.size(), c.importada ? 2 : 1) << filas.join(u'\n').toStdString();
        EXPECT_TRUE(filas.last().startsWith(QStringLiteral("120|A2|"))) << filas.join(u'\n').toStdString();
        EXPECT_EQ(Textos().size(), c.importada ? 1 : 2) << Textos().join(u'\n').toStdString();
    }
}

TEST_F(FicheroEspecificaciones, ElFicheroSeLeeEnSuCodificacion)
{
    // The literals are split after the escapes because a hex escape takes in every hex digit that
    // follows: "\xF1a" would be read as one number. The UTF-8 mark has to be dropped before the
    // supplier code is read, since it stands right in front of 120.
    const struct
    {
        const char *caso;
        QByteArray bytes;
    } casos[] = {
        {"Windows-1252", "120@A1@@Pe\xF1" "a \x80@@@@@@@@\r\n"},
        {"UTF-8 con marca", "\xEF\xBB\xBF" "120@A1@@Pe\xC3\xB1" "a \xE2\x82\xAC@@@@@@@@\r\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Ejecutar(QStringLiteral("DELETE FROM PROVARTI"));
        Escribir(c.bytes);
        Importar({QStringLiteral("SI")});
        EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM PROVARTI")), QStringLiteral("Peña €"));
    }
}

TEST_F(FicheroEspecificaciones, UnFicheroDemasiadoGrandeSeRechaza)
{
    // One byte over the limit, the smallest size that must be refused.
    QByteArray grande(TfCCOMCEPA::kMaxBytesImportacion + 1, 'x');
    Escribir(grande);
    Importar({QStringLiteral("SI")});
    // Message 0 is the confirmation, so the refusal is message 1. With value() a missing message
    // gives an empty text and a failed check instead of an index error.
    EXPECT_EQ(Textos().value(1), QStringLiteral("¡El fichero ") + archivo + QStringLiteral(" es demasiado grande para importarlo!"));
    EXPECT_TRUE(Especificaciones().isEmpty());
}

TEST_F(FicheroEspecificaciones, UnaExportacionFallidaDejaElFicheroAnterior)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra) VALUES (120, 'A1', 3)"));
    Escribir("anterior\r\n");
    // The chosen name is a folder: nothing can be written there.
    archivo = carpeta.path();
    forma->pbExportarClick(nullptr);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No ha sido posible grabar el fichero ") + carpeta.path() + QStringLiteral("!")});
    // Points Leer back at the earlier file, which must have kept its content.
    archivo = carpeta.filePath(QStringLiteral("PROVARTI.TXT"));
    EXPECT_EQ(Leer(), QByteArray("anterior\r\n"));
}
