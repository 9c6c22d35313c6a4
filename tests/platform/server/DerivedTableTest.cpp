// A SELECT over a derived table whose columns include correlated TOP 1 sub-selects, as the
// programmable listing sends it: the outer WHERE and ORDER BY name the derived columns, the
// sub-select reaches the outer table by its name, and a category with blanks or quotes stays
// inside its literal.
#include "SessionFixture.h"

#include <gtest/gtest.h>

namespace {

class DerivedTable : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        SessionFixture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run("CREATE TABLE PROVEEDR (Codigo VARCHAR(10) NOT NULL PRIMARY KEY, Nombre VARCHAR(40) NULL, "
                      "Riesgo INT NULL)\n"
                      "CREATE TABLE GRANALIS (Codigo VARCHAR(10) NOT NULL PRIMARY KEY, CategoriaGrupo VARCHAR(30) NULL)\n"
                      "CREATE TABLE GRANTAB (NombreTabla VARCHAR(30) NOT NULL, ClaveTabla VARCHAR(40) NOT NULL, "
                      "GrupoAnalisis VARCHAR(10) NOT NULL, PRIMARY KEY (NombreTabla, ClaveTabla, GrupoAnalisis))\n"
                      "INSERT INTO PROVEEDR VALUES ('P1', 'Uno', 12), ('P2', 'Dos', 5), ('P3', 'Tres', 40)\n"
                      "INSERT INTO GRANALIS VALUES ('NORTE', 'Zona'), ('SUR', 'Zona'), ('GRANDE', 'Tamaño de Empresa'), "
                      "('RARO', 'O''Brien')\n"
                      "INSERT INTO GRANTAB VALUES ('PROVEEDR', 'P1', 'NORTE'), ('PROVEEDR', 'P2', 'SUR'), "
                      "('PROVEEDR', 'P1', 'GRANDE'), ('PROVEEDR', 'P3', 'RARO'), ('CLIENTE', 'P3', 'SUR')"),
                  QString());
    }

    static QString Columna(const QString &categoria, const QString &alias)
    {
        return QStringLiteral(", (SELECT TOP 1 GT.GrupoAnalisis FROM GRANTAB GT    INNER JOIN GRANALIS GR ON GR.Codigo = "
                              "GT.GrupoAnalisis AND GR.CategoriaGrupo = ")
               + categoria
               + QStringLiteral("   WHERE GT.NombreTabla = 'PROVEEDR' AND GT.ClaveTabla = PROVEEDR.Codigo) AS ") + alias;
    }
    QString Listado(const QString &select, const QString &resto)
    {
        return run(QStringLiteral("SELECT ") + select + QStringLiteral(" FROM (SELECT *\r\n")
                   + Columna(QStringLiteral("'Zona'"), QStringLiteral("GA_Zona")) + QStringLiteral("\r\n")
                   + Columna(QStringLiteral("'Tamaño de Empresa'"), QStringLiteral("GA_TamañodeEmpresa"))
                   + QStringLiteral("\r\n") + Columna(QStringLiteral("'O''Brien'"), QStringLiteral("GA_OBrien"))
                   + QStringLiteral("\r\nFROM PROVEEDR) Tabla") + resto);
    }
};

} // namespace

KRM_ON_EVERY_ENGINE(DerivedTable);

TEST_P(DerivedTable, CorrelatedTopOneColumnsFilterAndSort)
{
    struct Caso
    {
        const char *select;
        const char *resto;
        const char *filas;
    };
    const Caso casos[] = {
        {"Codigo,GA_Zona,GA_TamañodeEmpresa,GA_OBrien", "\r\nORDER BY Codigo",
         "P1,NORTE,GRANDE,NULL|P2,SUR,NULL,NULL|P3,NULL,NULL,RARO"},
        {"Codigo,Nombre", "\r\nWHERE (GA_Zona = 'SUR')\r\nORDER BY Codigo", "P2,Dos"},
        // A range on an integer compares numbers: 5 to 12 holds 5 and 12, not 40.
        {"Codigo", "\r\nWHERE ((Riesgo >= 5) AND (Riesgo <= 12))\r\nORDER BY Riesgo", "P2|P1"},
        {"Codigo", "\r\nWHERE ((Codigo <= 'P2'))\r\nORDER BY GA_Zona DESC,Codigo", "P2|P1"},
        {"Nombre,GA_Zona", "\r\nORDER BY GA_Zona,Nombre", "Tres,NULL|Uno,NORTE|Dos,SUR"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Listado(QString::fromUtf8(c.select), QString::fromUtf8(c.resto)).toStdString(), c.filas) << c.resto;
}

TEST_P(DerivedTable, TheLastRowsOfAKeyComeInTheOuterOrder)
{
    ASSERT_EQ(run("CREATE TABLE COBRO (Ejercicio INT NOT NULL, Efecto INT NOT NULL, Importe DECIMAL(12,2) NULL, "
                  "Banco VARCHAR(10) NULL, PRIMARY KEY (Ejercicio, Efecto))\n"
                  "INSERT INTO COBRO VALUES (2025, 1, 12.50, 'B'), (2025, 2, -181.50, NULL), (2026, 1, 2.50, 'a'), "
                  "(2026, 2, 0.05, 'C'), (2026, 3, 99.99, NULL)"),
              QString());
    struct Caso
    {
        const char *sql;
        const char *filas;
    };
    const Caso casos[] = {
        // The last three rows of the key, in ascending order.
        {"SELECT C.Ejercicio, C.Efecto, C.Importe FROM (SELECT TOP 3 COBRO.Ejercicio, COBRO.Efecto, COBRO.Importe "
         "FROM COBRO ORDER BY Ejercicio DESC, Efecto DESC) AS C ORDER BY Ejercicio, Efecto",
         "2026,1,2.5|2026,2,0.05|2026,3,99.99"},
        // The rows before a key, as a window before the current record reads them.
        {"SELECT * FROM (SELECT TOP 2 Ejercicio, Efecto, Importe FROM COBRO WHERE ((Ejercicio = 2026 AND Efecto < 2) "
         "OR (Ejercicio < 2026)) ORDER BY Ejercicio DESC, Efecto DESC) AS C ORDER BY Ejercicio ASC, Efecto ASC",
         "2025,2,-181.5|2026,1,2.5"},
        // A descending key: the inner query ascends, the outer one descends.
        {"SELECT C.Ejercicio, C.Efecto FROM (SELECT TOP 4 Ejercicio, Efecto FROM COBRO ORDER BY Ejercicio ASC, "
         "Efecto DESC) AS C ORDER BY Ejercicio DESC, Efecto ASC",
         "2026,2|2026,3|2025,1|2025,2"},
        // Empty columns come first in ascending order, last in descending order; letter case aside.
        {"SELECT C.Banco, C.Efecto, C.Ejercicio FROM (SELECT TOP 4 Banco, Efecto, Ejercicio FROM COBRO ORDER BY "
         "Banco DESC, Efecto DESC, Ejercicio DESC) AS C ORDER BY Banco, Efecto, Ejercicio",
         "NULL,3,2026|a,1,2026|B,1,2025|C,2,2026"},
        // Nothing before the first key.
        {"SELECT C.Ejercicio, C.Efecto FROM (SELECT TOP 50 Ejercicio, Efecto FROM COBRO WHERE Ejercicio < 2025 "
         "ORDER BY Ejercicio DESC, Efecto DESC) AS C ORDER BY Ejercicio, Efecto",
         ""},
        // Another outer ordering sorts the window again.
        {"SELECT C.Ejercicio, C.Efecto, C.Importe FROM (SELECT TOP 3 Ejercicio, Efecto, Importe FROM COBRO "
         "ORDER BY Ejercicio DESC, Efecto DESC) AS C ORDER BY Importe",
         "2026,2,0.05|2026,1,2.5|2026,3,99.99"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(run(c.sql).toStdString(), c.filas) << c.sql;
}
