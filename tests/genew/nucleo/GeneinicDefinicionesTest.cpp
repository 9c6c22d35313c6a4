// The database definition files and table scripts read as text: assembling the base, special
// and complementary files, the table list, a table's script and fields, CREATE statements and
// column definitions.
#include "tests/genew/GeneinicPrueba.h"

#include <QFile>
#include <QTemporaryDir>
#include "platform/rtl/Crlf.h"

namespace {


QString Texto(std::initializer_list<const char *> lineas)
{
    // Each line ends in CRLF, the last one too, and the kernel's results are expected in the same
    // form. An empty entry becomes the blank line that separates tables.
    QString t;
    for (const char *l : lineas) t += QString::fromUtf8(l) + kCRLF;
    return t;
}

class Definiciones : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        // A skip raised in the base class only leaves the base SetUp, so it has to be checked here
        // before going on.
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
    }
    // Writing under a name already used replaces the earlier content, which the rereading test
    // relies on. The file is closed on return, before the kernel reads it. EXPECT_TRUE is used
    // because ASSERT_TRUE is not allowed in a function that returns a value.
    QString Escribir(const QString &nombre, const QString &texto)
    {
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return ruta;
    }

    // Each test has its own fixture object and so its own folder, which is removed with everything
    // in it at the end.
    QTemporaryDir dir;
};

// The irregular parts are deliberate: FACTURA has a column before its table line, a column line
// without the final slash and a second run after CLIENTE, and CLIENTE has no table line at all.
const QString kBase = Texto({
    "ARTICULO/T/Articulos|01/02/2020",
    "ARTICULO/C/1/Codigo/ftString/20/*",
    "ARTICULO/C/2/Descripcion/ftString/60/",
    "ARTICULO/I/1/<Primary>/Codigo",
    "ARTICULO/I/2/Clave2/Descripcion",
    "ARTICULO/SQL/vista de articulos",
    "",
    "FACTURA/C/1/Numero/ftInteger/0/*",
    "FACTURA/T/Facturas|05/06/2021",
    "FACTURA/C/2/Fecha/ftDateTime/0",
    "",
    "CLIENTE/C/1/Codigo/ftInteger/0/*",
    "",
    "FACTURA/C/3/Otra/ftString/10/",
});

} // namespace

TEST_F(Definiciones, ElArchivoEspecialPrecedeAlBaseYLaPrimeraSecuenciaManda)
{
    const QString base = Escribir(QStringLiteral("DATABASE.TXT"), kBase);
    const QString especial = Escribir(QStringLiteral("DATABASE.ESP"),
                                      Texto({"ARTICULO/T/Especial|03/03/2023", "ARTICULO/C/1/Id/ftInteger/0/*"}));
    const QString texto = nucleo->GetArchivoCfg(base, especial, QString());
    // The special file's ARTICULO replaces the base one completely. Codigo and Descripcion are
    // gone, because the special text comes first and only a table's first run is read.
    EXPECT_EQ(nucleo->GetScriptCfgTabla(QStringLiteral("ARTICULO"), texto, QStringLiteral("Campos")),
              QStringLiteral("ARTICULO/C/1/Id/ftInteger/0/*") + kCRLF);
    // The second run of FACTURA is not read.
    EXPECT_EQ(nucleo->GetCamposTablaFromScript(QStringLiteral("FACTURA"), nucleo->GetScriptCfgTabla(QStringLiteral("FACTURA"), texto, QStringLiteral("Campos")), QString()),
              QStringLiteral("Numero") + kCRLF + QStringLiteral("Fecha") + kCRLF);
    // Names compare exactly in a table's script.
    EXPECT_TRUE(nucleo->GetScriptCfgTabla(QStringLiteral("articulo"), texto, QStringLiteral("Campos,Indices,SQL")).isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Definiciones, UnArchivoBaseQueFaltaAvisaYLasDemasDefinicionesSiguen)
{
    const QString especial = Escribir(QStringLiteral("DATABASE.ESP"), Texto({"PAIS/T/Paises|1", "PAIS/C/1/Codigo/ftString/3/*"}));
    const QString falta = dir.filePath(QStringLiteral("NOHAY.TXT"));
    const QString texto = nucleo->GetArchivoCfg(falta, especial, dir.filePath(QStringLiteral("NOHAY.VRT")));
    // Both the base file and the complementary file are missing, yet there is one warning: the
    // absence of the complementary file is normal and passes in silence.
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_EQ(dialogos.first(), QStringLiteral("A|No está disponible el archivo ") + falta);
    // The special file is still used after the warning, so PAIS is listed.
    EXPECT_EQ(nucleo->GetTablasArchivoCfg(texto, QString()), QStringLiteral("PAIS") + kCRLF);
}

TEST_F(Definiciones, UnArchivoReescritoSeLeeDeNuevoAunqueConserveSuTamano)
{
    // The definitions are read again on every call: a file rewritten in place with as many
    // bytes, a complementary file that appears and a base file that goes are all seen, and a
    // missing base file warns every time.
    const QString base = Escribir(QStringLiteral("DATABASE.TXT"), Texto({"PAIS/C/1/Codigo/ftString/3/*"}));
    const QString vrt = dir.filePath(QStringLiteral("DATABASE.VRT"));
    const QString campos = QStringLiteral("Campos");
    // The complementary file does not exist yet at this first reading.
    QString texto = nucleo->GetArchivoCfg(base, QString(), vrt);
    EXPECT_EQ(nucleo->GetScriptCfgTabla(QStringLiteral("PAIS"), texto, campos), Texto({"PAIS/C/1/Codigo/ftString/3/*"}));

    // Codigo and Nombre have six letters each, so the file keeps its exact size and a check on
    // size alone would miss the change.
    Escribir(QStringLiteral("DATABASE.TXT"), Texto({"PAIS/C/1/Nombre/ftString/3/*"}));
    texto = nucleo->GetArchivoCfg(base, QString(), vrt);
    EXPECT_EQ(nucleo->GetScriptCfgTabla(QStringLiteral("PAIS"), texto, campos), Texto({"PAIS/C/1/Nombre/ftString/3/*"}));

    // The table line is needed here: without one, the column under the complementary heading would
    // not be added to PAIS.
    Escribir(QStringLiteral("DATABASE.VRT"),
             Texto({"[Definiciones Complementarias]", "PAIS/T/Zonas|01/01/2025", "PAIS/C/2/Zona/ftString/2/"}));
    texto = nucleo->GetArchivoCfg(base, QString(), vrt);
    EXPECT_EQ(nucleo->GetScriptCfgTabla(QStringLiteral("PAIS"), texto, campos),
              Texto({"PAIS/C/1/Nombre/ftString/3/*", "PAIS/C/2/Zona/ftString/2/"}));

    ASSERT_TRUE(QFile::remove(base));
    // Two rounds show that the missing file is reported again on each call, with the dialog count
    // going from 1 to 2. What remains of PAIS is the complementary column alone.
    for (int vez = 1; vez <= 2; ++vez) {
        texto = nucleo->GetArchivoCfg(base, QString(), vrt);
        EXPECT_EQ(nucleo->GetScriptCfgTabla(QStringLiteral("PAIS"), texto, campos),
                  Texto({"PAIS/C/2/Zona/ftString/2/"}));
        EXPECT_EQ(dialogos.size(), vez);
    }
}

TEST_F(Definiciones, DefinicionesComplementariasAmplianLaTablaBase)
{
    const QString base = Escribir(QStringLiteral("DATABASE.TXT"), kBase);
    // The table line of ARTICULO stands after its column and index lines, which shows that its
    // position does not matter. FACTURA is given a column but no table line on purpose.
    const QString vrt = Escribir(QStringLiteral("DATABASE.VRT"),
                                 Texto({"[Definiciones Complementarias]", "ARTICULO/C/3/Peso/ftFloat/0/",
                                        "ARTICULO/I/3/Clave3/Peso", "ARTICULO/T/Ampliacion|09/09/2024",
                                        "FACTURA/C/4/Nueva/ftString/5/"}));
    const QString texto = nucleo->GetArchivoCfg(base, QString(), vrt);
    // The additions are merged section by section: Peso follows the base columns and Clave3 the
    // base indexes, and the SQL line stays last.
    EXPECT_EQ(nucleo->GetScriptCfgTabla(QStringLiteral("ARTICULO"), texto, QStringLiteral("Campos,Indices,SQL")),
              Texto({"ARTICULO/C/1/Codigo/ftString/20/*", "ARTICULO/C/2/Descripcion/ftString/60/",
                     "ARTICULO/C/3/Peso/ftFloat/0/", "ARTICULO/I/1/<Primary>/Codigo",
                     "ARTICULO/I/2/Clave2/Descripcion", "ARTICULO/I/3/Clave3/Peso",
                     "ARTICULO/SQL/vista de articulos"}));
    // Without a table line in the complementary section FACTURA keeps its base definition.
    EXPECT_EQ(nucleo->GetScriptCfgTabla(QStringLiteral("FACTURA"), texto, QStringLiteral("Campos")),
              Texto({"FACTURA/C/1/Numero/ftInteger/0/*", "FACTURA/C/2/Fecha/ftDateTime/0"}));
}

TEST_F(Definiciones, DefinicionesNuevasSustituyenLaTablaEnteraEnCualquierSeccion)
{
    const QString base = Escribir(QStringLiteral("DATABASE.TXT"), kBase);
    // CLIENTE stands before any heading and FACTURA under the heading for new definitions. Both
    // count as replacements, and neither needs a table line for it.
    const QString vrt = Escribir(QStringLiteral("DATABASE.VRT"),
                                 Texto({"CLIENTE/C/1/Id/ftInteger/0/*", "[Definiciones Complementarias]",
                                        "ARTICULO/T/x|1", "[Definiciones Nuevas o Sustitutivas]",
                                        "FACTURA/C/1/Serie/ftString/4/*"}));
    const QString texto = nucleo->GetArchivoCfg(base, QString(), vrt);
    // The base column Codigo must be gone, since a replacement does not add to the earlier
    // definition.
    EXPECT_EQ(nucleo->GetScriptCfgTabla(QStringLiteral("CLIENTE"), texto, QStringLiteral("Campos")),
              QStringLiteral("CLIENTE/C/1/Id/ftInteger/0/*") + kCRLF);
    // Numero and Fecha of the base file disappear in the same way, leaving Serie alone.
    EXPECT_EQ(nucleo->GetScriptCfgTabla(QStringLiteral("FACTURA"), texto, QStringLiteral("Campos")),
              QStringLiteral("FACTURA/C/1/Serie/ftString/4/*") + kCRLF);
}

TEST_F(Definiciones, ListaDeTablasOrdenadaSinRepetirConLaFechaDeSuPrimeraLinea)
{
    // The names differ in case to test how repeats are recognised, and gamma has a column but no
    // table line.
    const QString texto = Texto({"beta/T/b|02/02/2002", "ALFA/T/a|01/01/2001", "BETA/T/otra|03/03/2003",
                                 "gamma/C/1/X/ftInteger/0/*", "Alfa/T/de nuevo|04/04/2004"});
    // beta and BETA count as one table, as do ALFA and Alfa, and the first spelling is kept. gamma
    // is left out because the list is made from table lines.
    EXPECT_EQ(nucleo->GetTablasArchivoCfg(texto, QString()), Texto({"ALFA", "beta"}));
    // The date is the one after the bar on the first line of each table, so beta keeps 02/02/2002
    // and not the 03/03/2003 of BETA.
    EXPECT_EQ(nucleo->GetTablasArchivoCfg(texto, QStringLiteral("IncluirFecha")),
              Texto({"ALFA|01/01/2001", "beta|02/02/2002"}));
}

TEST_F(Definiciones, SeccionesDelScriptYNombresDeCampos)
{
    // Empty options give every section, in its order; "Campos" only the file's columns.
    const QString todo = nucleo->GetScriptCfgTabla(QStringLiteral("ARTICULO"), kBase, QStringLiteral("Campos,Indices,SQL"));
    // The sections come out as columns, indexes and SQL. The table line with its date belongs to
    // none of them and is left out.
    EXPECT_EQ(todo, Texto({"ARTICULO/C/1/Codigo/ftString/20/*", "ARTICULO/C/2/Descripcion/ftString/60/",
                           "ARTICULO/I/1/<Primary>/Codigo", "ARTICULO/I/2/Clave2/Descripcion",
                           "ARTICULO/SQL/vista de articulos"}));
    EXPECT_EQ(nucleo->GetScriptCfgTabla(QStringLiteral("ARTICULO"), kBase, QStringLiteral("SQL")),
              QStringLiteral("ARTICULO/SQL/vista de articulos") + kCRLF);
    // Every line of the script counts for the field list, not only the first block.
    EXPECT_EQ(nucleo->GetCamposTablaFromScript(QStringLiteral("FACTURA"), kBase, QStringLiteral("IncluirTipo")),
              Texto({"Numero/ftInteger", "Fecha/ftDateTime", "Otra/ftString"}));
}

TEST_F(Definiciones, SentenciasDeCreacionDeUnScript)
{
    const QStringList factura = {QStringLiteral("FACTURA/C/1/Numero/ftInteger/0/*"),
                                 QStringLiteral("FACTURA/C/2/Cliente/ftString/30/"),
                                 QStringLiteral("FACTURA/I/1/<Primary>/Numero"),
                                 QStringLiteral("FACTURA/I/2/Clave2/Cliente;Numero")};
    // A key column has no NULL after its default, and the other columns do. The primary key
    // becomes a constraint inside CREATE TABLE, named after the table with _Clave1 added.
    EXPECT_EQ(nucleo->GetScriptTabla(factura, QStringLiteral("Tabla")),
              QStringLiteral("CREATE TABLE dbo.FACTURA (Numero INTEGER DEFAULT 0, Cliente VARCHAR(30) DEFAULT '' NULL, "
                             "CONSTRAINT FACTURA_Clave1 PRIMARY KEY (Numero))"));
    // Asking for indexes as well appends their statements after a semicolon. The field list
    // Cliente;Numero of the script becomes Cliente,Numero in SQL.
    EXPECT_EQ(nucleo->GetScriptTabla(factura, QStringLiteral("Tablas,Indices")),
              QStringLiteral("CREATE TABLE dbo.FACTURA (Numero INTEGER DEFAULT 0, Cliente VARCHAR(30) DEFAULT '' NULL, "
                             "CONSTRAINT FACTURA_Clave1 PRIMARY KEY (Numero)); CREATE INDEX FACTURA_Clave2  ON FACTURA (Cliente,Numero) "));
    // The primary index is not repeated here because it already belongs to the table statement.
    // The double space and the one at the end are part of the exact comparison.
    EXPECT_EQ(nucleo->GetScriptTabla(factura, QStringLiteral("Indices")),
              QStringLiteral("CREATE INDEX FACTURA_Clave2  ON FACTURA (Cliente,Numero) "));
    // Without key columns, without columns, without a table name.
    EXPECT_EQ(nucleo->GetScriptTabla({QStringLiteral("LOG/C/1/Texto/ftMemo/0/")}, QString()),
              QStringLiteral("CREATE TABLE dbo.LOG (Texto TEXT DEFAULT '' NULL)"));
    // An index line alone gives no table statement, since there are no columns to create.
    EXPECT_TRUE(nucleo->GetScriptTabla({QStringLiteral("FACTURA/I/2/Clave2/Cliente")}, QString()).isEmpty());
    // A line without a table name yields nothing in this method, whereas the next test passes such
    // lines to GetScriptTablaTemporal, which accepts them.
    EXPECT_TRUE(nucleo->GetScriptTabla({QStringLiteral("/C/1/Numero/ftInteger/0/*")}, QString()).isEmpty());
    EXPECT_TRUE(nucleo->GetScriptTabla({}, QString()).isEmpty());
    // A table name that is no name never reaches a statement.
    EXPECT_TRUE(nucleo->GetScriptTabla({QStringLiteral("X (a int); DROP TABLE Y --/C/1/N/ftInteger/0/*")}, QString()).isEmpty());
    // A normalised field name is the same in its definition and in the key.
    EXPECT_EQ(nucleo->GetScriptTabla({QStringLiteral("T/C/1/Cod-Art/ftInteger/0/*")}, QStringLiteral("Tabla")),
              QStringLiteral("CREATE TABLE dbo.T (CodArt INTEGER DEFAULT 0, CONSTRAINT T_Clave1 PRIMARY KEY (CodArt))"));
}

TEST_F(Definiciones, ScriptTemporalLlamaALaTablaTEMP)
{
    const QString script = Texto({"/C/1/CodigoTemporal/ftInteger/0/*", "/C/2/Linea/ftSmallint/0/*",
                                  "/I/1/<Primary>/CodigoTemporal;Linea"});
    // The nameless lines are given the table name TEMP_. The constraint therefore has two
    // underscores, one from the name and one from the _Clave1 suffix.
    EXPECT_EQ(nucleo->GetScriptTablaTemporal(script, QString()),
              QStringLiteral("CREATE TABLE dbo.TEMP_ (CodigoTemporal INTEGER DEFAULT 0, Linea SMALLINT DEFAULT 0, "
                             "CONSTRAINT TEMP__Clave1 PRIMARY KEY (CodigoTemporal, Linea))"));
}

TEST_F(Definiciones, DefinicionDeColumnaPorTipo)
{
    // A global that the date defaults are taken from, set here so that the expected texts do not
    // depend on an earlier value.
    FechaCeroSQL = QStringLiteral("12/30/1899 00:00:00");
    // Each pair holds a definition line and the column SQL expected for it; an empty text means
    // that no definition is given. Cambio and FactorConversion get twelve decimals and CambioMedio
    // only eight, so the whole name has to match. A blob of length MAX becomes VARBINARY(MAX), and
    // one of length 0 becomes IMAGE. Cod-Art-X loses its hyphens, while Año-Mes keeps its hyphen
    // within brackets and has its ñ replaced by an underscore. NULL is absent because
    // GetScriptTabla adds it.
    const struct { const char *linea; const char *definicion; } casos[] = {
        {"T/C/1/Nombre/ftString/30/", "Nombre VARCHAR(30) DEFAULT ''"},
        {"T/C/1/Nombre/ftAnsiString/30/", "Nombre VARCHAR(30) DEFAULT ''"},
        {"T/C/1/Nombre/ftWideString/40/", "Nombre NVARCHAR(40) DEFAULT ''"},
        {"T/C/1/Linea/ftSmallInt/0/", "Linea SMALLINT DEFAULT 0"},
        {"T/C/1/Linea/ftSmallint/0/", "Linea SMALLINT DEFAULT 0"},
        {"T/C/1/Numero/ftInteger/0/*", "Numero INTEGER DEFAULT 0"},
        {"T/C/1/Precio/ftFloat/0/", "Precio DECIMAL(28,8) DEFAULT 0"},
        {"T/C/1/Cambio/ftFloat/0/", "Cambio DECIMAL(28,12) DEFAULT 0"},
        {"T/C/1/FactorConversion/ftBCD/0/", "FactorConversion DECIMAL(28,12) DEFAULT 0"},
        {"T/C/1/CambioMedio/ftFloat/0/", "CambioMedio DECIMAL(28,8) DEFAULT 0"},
        {"T/C/1/Fecha/ftDateTime/0/", "Fecha DATETIME DEFAULT '12/30/1899 00:00:00'"},
        {"T/C/1/Id/ftAutoInc/0/", "Id INTEGER IDENTITY(1,1)"},
        {"T/C/1/Objeto/ftBlob/MAX/", "Objeto VARBINARY(MAX) "},
        {"T/C/1/Objeto/ftBlob/0/", "Objeto IMAGE "},
        {"T/C/1/Notas/ftMemo/0/", "Notas TEXT DEFAULT ''"},
        {"T/C/1/Foto/ftGraphic/0/", "Foto IMAGE "},
        {"T/C/1/Año/ftInteger/0/", "A_o INTEGER DEFAULT 0"},
        {"T/C/1/Cod-Art-X/ftInteger/0/", "CodArtX INTEGER DEFAULT 0"},
        {"T/C/1/Año-Mes/ftInteger/0/", "[A_o-Mes] INTEGER DEFAULT 0"},
        // Kept as this system's own columns, where the original definition gave none.
        {"T/C/1/Activo/ftBoolean/0/", "Activo BIT DEFAULT 0"},
        {"T/C/1/Dia/ftDate/0/", "Dia DATETIME DEFAULT '12/30/1899 00:00:00'"},
        // Names that need it are bracketed; sizes that are no number give no definition.
        {"T/C/1/Order/ftInteger/0/", "[Order] INTEGER DEFAULT 0"},
        {"T/C/1/a]b/ftInteger/0/", "[a]]b] INTEGER DEFAULT 0"},
        {"T/C/1/Nombre/ftString/30) DEFAULT ''; DROP TABLE X --/", ""},
        {"T/C/1/Nombre/ftString//", ""},
        {"T/C/1/Raro/ftVarBytes/10/", ""},
        {"T/I/2/Clave2/Nombre", ""},
    };
    // The texts are read as UTF-8 because some names have letters outside ASCII. A failure prints
    // the definition line to tell which case it was.
    for (const auto &c : casos)
        EXPECT_EQ(nucleo->GetSQLColumnDefinition(QString::fromUtf8(c.linea)), QString::fromUtf8(c.definicion)) << c.linea;
    // The same column is asked for again with another date format, which shows that the value is
    // read at each call and not kept from the first one.
    FechaCeroSQL = QStringLiteral("30/12/1899 00:00:00");
    EXPECT_EQ(nucleo->GetSQLColumnDefinition(QStringLiteral("T/C/1/Fecha/ftDateTime/0/")),
              QStringLiteral("Fecha DATETIME DEFAULT '30/12/1899 00:00:00'"));
}
