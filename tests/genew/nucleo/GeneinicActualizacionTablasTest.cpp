// A company database made with the earlier MONEDA, TEXTO and ALBACOP is brought to the current
// definition when the company is activated: its rows kept, the numeric Redondeo made "SI", the
// wider texts accepted; a second activation changes nothing.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/nucleo/Geneinic.h"

namespace {

// Replaces three tables of a company database with narrower earlier versions, fills them, and lets
// the activation of the company upgrade them. SetUp depends on the base fixture having created the
// database, so it drops whatever versions are there before creating its own. The test activates
// company 1 twice: the first time it checks converted rows, added columns and widened texts, the
// second time that a value edited in between is left alone. Rows are compared as text, with
// columns joined by "|" and NULL shown as nothing.
class TablasAnteriores : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that method alone, so it
        // has to be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"MONEDA", "TEXTO", "ALBACOP"})
            Ejecutar(QStringLiteral("IF OBJECT_ID('%1', 'U') IS NOT NULL DROP TABLE %1").arg(QLatin1String(tabla)));
        Ejecutar(QStringLiteral("CREATE TABLE MONEDA (Codigo SMALLINT NOT NULL PRIMARY KEY, Descripcion VARCHAR(30), "
                                "Abreviatura VARCHAR(5), Cambio FLOAT, Decimales SMALLINT, Redondeo FLOAT)"));
        // The two rows give the conversion of Redondeo a number and a NULL, and both must end as
        // "SI"; the second also carries an accent and a quote that a copy through SQL text could
        // spoil.
        Ejecutar(QStringLiteral("INSERT INTO MONEDA VALUES (1, 'Euro', 'EUR', 1, 2, 0.01), "
                                "(2, 'Dólar O''Neil', NULL, 0.925, 2, NULL)"));
        Ejecutar(QStringLiteral("CREATE TABLE TEXTO (Codigo VARCHAR(20) NOT NULL PRIMARY KEY, Descripcion VARCHAR(100), "
                                "Tipo VARCHAR(20), Texto TEXT)"));
        // The line break inside the text must come through the upgrade as it is.
        Ejecutar(QStringLiteral("INSERT INTO TEXTO VALUES ('SALUDO', 'Saludo', 'Plantilla', 'Línea 1' + CHAR(13) + CHAR(10) + 'Línea 2')"));
        Ejecutar(QStringLiteral("CREATE TABLE ALBACOP (NumeroAlbaran INT NOT NULL PRIMARY KEY, Fecha DATETIME, CodigoProveedor INT, "
                                "Observaciones TEXT)"));
        // Row 81 is NULL outside its key, so the upgrade must neither fail on it nor invent
        // values.
        Ejecutar(QStringLiteral("INSERT INTO ALBACOP VALUES (80, '2026-04-02 10:30:00', 7, 'Nota'), (81, NULL, NULL, NULL)"));
    }
    QStringList Valores(const QString &sql) { return Filas(nucleo->Database, sql); }
};

TEST_F(TablasAnteriores, SeActualizanAlActivarLaEmpresaConSusFilas)
{
    // The earlier shape refuses what the current one takes.
    EXPECT_ANY_THROW(Ejecutar(QStringLiteral("INSERT INTO TEXTO (Codigo) VALUES ('CODIGO-DE-TREINTA-CARACTERES-X')")));
    nucleo->ActivarBaseDatosEmpresa(1);
    EXPECT_TRUE(incidencias.isEmpty()) << incidencias.join(u'\n').toStdString();
    // Cambio is compared as a whole number of thousandths, 0.925 as 925, to keep floating-point
    // text out of the expected rows. AbreviaturaInternacional is a column the earlier table
    // lacked.
    EXPECT_EQ(Valores(QStringLiteral("SELECT Codigo, Descripcion, Abreviatura, CAST(Cambio * 1000 AS INT), Decimales, Redondeo, "
                                     "AbreviaturaInternacional FROM MONEDA ORDER BY Codigo")),
              (QStringList{QStringLiteral("1|Euro|EUR|1000|2|SI|"), QStringLiteral("2|Dólar O'Neil||925|2|SI|")}));
    EXPECT_EQ(Valores(QStringLiteral("SELECT Codigo, Descripcion, Tipo, Texto FROM TEXTO")),
              QStringList{QStringLiteral("SALUDO|Saludo|Plantilla|Línea 1\r\nLínea 2")});
    // The condition holds for every row; naming Hora is what matters, since the statement fails if
    // the upgrade did not add that column.
    EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM ALBACOP WHERE Hora IS NULL OR Hora IS NOT NULL")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(Valores(QStringLiteral("SELECT NumeroAlbaran, CONVERT(VARCHAR(19), Fecha, 120), CodigoProveedor, Observaciones, "
                                     "ISNULL(CodigoAlmacenEntrada, '') FROM ALBACOP ORDER BY 1")),
              (QStringList{QStringLiteral("80|2026-04-02 10:30:00|7|Nota|"), QStringLiteral("81||||")}));
    // The description has 40 characters where the earlier column took 30, and "NO" would not fit
    // in the earlier numeric Redondeo.
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Redondeo, AbreviaturaInternacional) "
                            "VALUES (3, 'Corona sueca, descripción de 40 letras..', 'NO', 'SEK')"));
    // This code has exactly 40 characters, twice the earlier limit of 20.
    Ejecutar(QStringLiteral("INSERT INTO TEXTO (Codigo) VALUES ('UN-CODIGO-DE-CUARENTA-CARACTERES-EXACTOS')"));

    // Once current, another activation keeps the rows as they are.
    Ejecutar(QStringLiteral("UPDATE MONEDA SET Redondeo = 'NO' WHERE Codigo = 1"));
    // The first upgrade turned the values into "SI", so a conversion repeated here would show by
    // overwriting the "NO" of row 1.
    nucleo->ActivarBaseDatosEmpresa(1);
    EXPECT_EQ(Valores(QStringLiteral("SELECT Codigo, Redondeo FROM MONEDA ORDER BY Codigo")),
              (QStringList{QStringLiteral("1|NO"), QStringLiteral("2|SI"), QStringLiteral("3|NO")}));
    // SALUDO and the 40-character code make two; the code refused before the upgrade left no row.
    EXPECT_EQ(Valores(QStringLiteral("SELECT COUNT(*) FROM TEXTO")), QStringList{QStringLiteral("2")});
}

} // namespace
