// Key and column names from the server's catalogue, and table names.
#include "tests/genew/GenemoduFixture.h"

#include "platform/db/ADODataSet.h"

namespace {

class GenemoduCatalogoTest : public GenemoduFixture
{
protected:
    // Three tables are built for each test, with key order, column order and spelling made to
    // differ on purpose, so that an expected text shows which of them the answer follows.
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        // The key names Serie before Numero although the table declares Numero first. An answer of
        // "Serie;Numero" can therefore only come from the order of the key.
        Ejecutar(QStringLiteral("CREATE TABLE PEDIDOC (Numero INT NOT NULL, Serie VARCHAR(2) NOT NULL, Proveedor VARCHAR(10) NULL, "
                                "Fecha DATETIME NULL, Notas VARCHAR(MAX) NULL, "
                                "CONSTRAINT PEDIDOC_Clave1 PRIMARY KEY (Serie, Numero))"));
        Ejecutar(QStringLiteral("CREATE INDEX PEDIDOC_Clave2 ON PEDIDOC (Proveedor, Fecha)"));
        Ejecutar(QStringLiteral("CREATE INDEX PEDIDOC_Clave3 ON PEDIDOC (Fecha)"));
        Ejecutar(QStringLiteral("CREATE TABLE LPEDIDOC (Numero INT NOT NULL, Linea INT NOT NULL, Articulo VARCHAR(10) NULL, "
                                "Cantidad DECIMAL(28,8) NULL, CONSTRAINT LPEDIDOC_Clave1 PRIMARY KEY (Numero, Linea))"));
        // No key and no index here. The columns shared with LPEDIDOC stand in another order, and
        // ARTICULO is in capitals, so the common-column list shows whose order and spelling it
        // takes.
        Ejecutar(QStringLiteral("CREATE TABLE LOFERTAP (Oferta INT NOT NULL, Cantidad DECIMAL(28,8) NULL, "
                                "ARTICULO VARCHAR(10) NULL, Linea INT NOT NULL)"));
    }
};

TEST_F(GenemoduCatalogoTest, IndexFieldsByNameSuffixOrFullName)
{
    const QString t = QStringLiteral("dbo.PEDIDOC");
    // An empty index name and "<Primary>" both mean the primary key.
    EXPECT_EQ(modulo->NombreCamposIndice(t, QString()), QStringLiteral("Serie;Numero"));
    EXPECT_EQ(modulo->NombreCamposIndice(t, QStringLiteral("<Primary>")), QStringLiteral("Serie;Numero"));
    // A short name is matched as the ending of the index name: "Clave2" finds PEDIDOC_Clave2. The
    // full name on the next line works as well.
    EXPECT_EQ(modulo->NombreCamposIndice(t, QStringLiteral("Clave2")), QStringLiteral("Proveedor;Fecha"));
    EXPECT_EQ(modulo->NombreCamposIndice(t, QStringLiteral("PEDIDOC_Clave3")), QStringLiteral("Fecha"));
    // An index that does not exist gives an empty text, not an error.
    EXPECT_EQ(modulo->NombreCamposIndice(t, QStringLiteral("Clave9")), QString());
    EXPECT_EQ(modulo->NumeroCamposIndice(t, QStringLiteral("Clave3")), 2);
    // A table without any index counts zero fields.
    EXPECT_EQ(modulo->NumeroCamposIndice(QStringLiteral("LOFERTAP"), QString()), 0);
}

TEST_F(GenemoduCatalogoTest, NamesWithQuotesReachTheCatalogueAsLiterals)
{
    // The quote has to stay inside the literal. If it ended the literal early, the first name
    // would break the statement and raise a dialog, and the second would turn into a condition
    // true for every row and return columns.
    EXPECT_EQ(modulo->NombreCamposIndice(QStringLiteral("X'Y"), QString()), QString());
    EXPECT_EQ(modulo->NombreCamposTabla(QStringLiteral("X' OR '1'='1"), QString()), QString());
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduCatalogoTest, ColumnListsAndCommonColumns)
{
    // One table gives its columns in declared order with no separator at the end; the "dbo."
    // prefix changes nothing.
    EXPECT_EQ(modulo->NombreCamposTabla(QStringLiteral("LPEDIDOC"), QString()), QStringLiteral("Numero;Linea;Articulo;Cantidad"));
    EXPECT_EQ(modulo->NombreCamposTabla(QStringLiteral("dbo.LPEDIDOC"), QString()), QStringLiteral("Numero;Linea;Articulo;Cantidad"));
    // Two tables joined by a comma give the columns both have. Numero drops out because LOFERTAP
    // lacks it; order and spelling follow the first table, hence Articulo and not ARTICULO. This
    // form does end in a semicolon.
    EXPECT_EQ(modulo->NombreCamposTabla(QStringLiteral("LPEDIDOC,LOFERTAP"), QString()), QStringLiteral("Linea;Articulo;Cantidad;"));
    // The same columns, one per line, with no line break after the last.
    EXPECT_EQ(modulo->ListaCamposTabla(QStringLiteral("LPEDIDOC"), QString()),
              QStringLiteral("Numero\r\nLinea\r\nArticulo\r\nCantidad"));
}

TEST_F(GenemoduCatalogoTest, ExtendedColumnListTurnsUnlimitedTextIntoMemo)
{
    // With CfgExtendida each column becomes name, type and length joined by commas, and each of
    // these groups ends in a semicolon.
    const QString extendida = modulo->NombreCamposTabla(QStringLiteral("PEDIDOC"), QStringLiteral("CfgExtendida"));
    // CAST(C.length AS VARCHAR) takes SQL Server's length 30 for CAST.
    EXPECT_FALSE(extendida.contains(QStringLiteral(",*"))) << extendida.toStdString();
    EXPECT_TRUE(extendida.startsWith(QStringLiteral("Numero,ftInteger,"))) << extendida.toStdString();
    EXPECT_TRUE(extendida.endsWith(QStringLiteral(";Notas,ftMemo,10;"))) << extendida.toStdString();
    const QString lista = modulo->ListaCamposTabla(QStringLiteral("PEDIDOC"), QStringLiteral("CfgExtendida"));
    // Five columns must give five lines. Were the closing semicolon of the extended text turned
    // into a line break too, the split would count six.
    EXPECT_EQ(lista.split(QStringLiteral("\r\n")).size(), 5) << lista.toStdString();
    EXPECT_TRUE(lista.endsWith(QStringLiteral("Notas,ftMemo,10")));
    EXPECT_FALSE(lista.contains(QStringLiteral("\r\n\r\n")));
    // The lengths of the other columns, as the catalogue gives them.
    EXPECT_TRUE(extendida.contains(QStringLiteral(";Serie,ftString,2;"))) << extendida.toStdString();
}

TEST_F(GenemoduCatalogoTest, CatalogueAnswersAreCachedWhileTheModuleIsActive)
{
    EXPECT_EQ(modulo->NombreCamposIndice(QStringLiteral("LPEDIDOC"), QString()), QStringLiteral("Numero;Linea"));
    // The first question leaves one entry in the buffer, and the steps below rely on it.
    EXPECT_EQ(modulo->BufferDatabaseTXT.Count(), 1);
    Ejecutar(QStringLiteral("DROP TABLE LPEDIDOC"));
    // The table is gone by now, so this answer can only come from the buffer. A structure change
    // made while the module is active is therefore not noticed.
    EXPECT_EQ(modulo->NombreCamposIndice(QStringLiteral("LPEDIDOC"), QString()), QStringLiteral("Numero;Linea"));
    // This calls the module's closing handler and does not delete the object, which can still be
    // asked. The next answer is empty because the catalogue is read again.
    modulo->ModuloDatosDestroy(modulo.get());
    EXPECT_EQ(modulo->NombreCamposIndice(QStringLiteral("LPEDIDOC"), QString()), QString());
}

TEST(GenemoduNombres, RealAndOriginalTableNames)
{
    // "dbo." is added only to a name without a qualifier; a name that already has an owner, or a
    // database and an owner, stays as it is.
    EXPECT_EQ(TModuloDatos::NombreTablaReal(QStringLiteral("PEDIDOC")), QStringLiteral("dbo.PEDIDOC"));
    EXPECT_EQ(TModuloDatos::NombreTablaReal(QStringLiteral("dbo.PEDIDOC")), QStringLiteral("dbo.PEDIDOC"));
    EXPECT_EQ(TModuloDatos::NombreTablaReal(QStringLiteral("EMP1.dbo.PEDIDOC")), QStringLiteral("EMP1.dbo.PEDIDOC"));
    // The reverse direction keeps just the last part of the name, and an empty name stays empty.
    EXPECT_EQ(TModuloDatos::NombreTablaOriginal(QStringLiteral("EMP1.dbo.PEDIDOC")), QStringLiteral("PEDIDOC"));
    EXPECT_EQ(TModuloDatos::NombreTablaOriginal(QStringLiteral("PEDIDOC")), QStringLiteral("PEDIDOC"));
    EXPECT_EQ(TModuloDatos::NombreTablaOriginal(QString()), QString());
}

TEST_F(GenemoduCatalogoTest, PositionOfAQueryRecord)
{
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (Numero, Linea, Articulo) VALUES (7, 2, 'A')"));
    TKRMQuery q;
    q.SetSQLText(QStringLiteral("SELECT * FROM LPEDIDOC"));
    ASSERT_TRUE(TModuloDatos::EjecutarQuery(&q, QString()));
    // The position is made of the primary key values, Numero 7 and Linea 2, each followed by a
    // semicolon. Articulo is not part of the key and does not appear.
    EXPECT_EQ(modulo->PosicionActual(&q), QStringLiteral("7;2;"));
    // A null query is accepted and has an empty position.
    EXPECT_EQ(modulo->PosicionActual(nullptr), QString());
}

} // namespace
