// Reading a record's documentary responsibility, and whether a record has electronic documents.
#include "tests/genew/GenemoduFixture.h"

namespace {

// Flattens the returned list into texts, so that one comparison checks values, order and length.
// An item still unassigned becomes a marker, which keeps an unknown column apart from a known one
// whose text is empty.
QStringList TextosResponsabilidad(const Variant &v)
{
    QStringList r;
    for (const Variant &e : v.items()) r << (e.isEmpty() ? QStringLiteral("<sin asignar>") : e.toString());
    return r;
}

class GenemoduResponsabilidadTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        // The column order matters to the test that asks for no fields, since it finds the values
        // by position: eight columns here, numbered 0 to 7, and the names after them.
        Ejecutar(QStringLiteral("CREATE TABLE RESPDOC (NombreTabla VARCHAR(30) NOT NULL, ClaveTabla VARCHAR(136) NOT NULL, "
                                "RealizadoPor SMALLINT NULL, FechaRealizacion DATETIME NULL, AprobadoPor SMALLINT NULL, "
                                "FechaAprobacion DATETIME NULL, RegistradoPor SMALLINT NULL, FechaRegistro DATETIME NULL, "
                                "CONSTRAINT RESPDOC_Clave1 PRIMARY KEY (NombreTabla, ClaveTabla))"));
        Ejecutar(QStringLiteral("CREATE TABLE OPERARIO (Codigo SMALLINT NOT NULL, Nombre VARCHAR(40) NULL, "
                                "CONSTRAINT OPERARIO_Clave1 PRIMARY KEY (Codigo))"));
        // The doubled apostrophe stores the name as Ana O'Neil. Code 9, used by a record below, is
        // left out on purpose to have an operator without a name.
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO VALUES (3, 'Ana O''Neil'), (4, 'Luis')"));
        // Keys are stored both with a final "|" ('5|', '7|') and without it ('6'), as the lookups
        // treat the two forms differently.
        Ejecutar(QStringLiteral("INSERT INTO RESPDOC VALUES ('SOLICTD', '5|', 3, NULL, 4, NULL, NULL, NULL), "
                                "('SOLICTD', '6', 4, NULL, NULL, NULL, 3, NULL), "
                                "('SOLICTD', '7|', 3, NULL, NULL, NULL, NULL, NULL), "
                                "('LSOLICTD', 'O''B|2|', 9, NULL, NULL, NULL, NULL, NULL)"));
    }
};

TEST_F(GenemoduResponsabilidadTest, LeeLasColumnasYLosNombresPedidos)
{
    // The expected values stand in the order of the names in campos, not in table order.
    struct Caso
    {
        const char *tabla, *clave, *campos;
        QStringList valores;
    };
    // Row '5|' holds operator 3 as RealizadoPor and 4 as AprobadoPor, hence "Ana O'Neil" and
    // "Luis". The case with "dbo." finds a row stored under plain SOLICTD, so the owner prefix
    // must not take part in the comparison.
    const Caso casos[] = {
        {"SOLICTD", "5|", "NombreRealizadoPor", {"Ana O'Neil"}},
        {"SOLICTD", "5|", "RealizadoPor;NombreRealizadoPor;NombreAprobadoPor", {"3", "Ana O'Neil", "Luis"}},
        // Stored without the final "|", found for a key given with it.
        {"SOLICTD", "6|", "RealizadoPor;NombreRegistradoPor", {"4", "Ana O'Neil"}},
        {"dbo.SOLICTD", "6", "NombreRealizadoPor", {"Luis"}},
        // An operator code without a row in OPERARIO, and an empty one, give empty names.
        {"LSOLICTD", "O'B|2|", "NombreRealizadoPor;NombreAprobadoPor", {"", ""}},
        // A name that is no column stays unassigned; the list ends at its first empty item.
        {"SOLICTD", "5|", "Otra;AprobadoPor;;RealizadoPor", {"<sin asignar>", "4"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + c.clave + " " + c.campos);
        EXPECT_EQ(TextosResponsabilidad(modulo->MirarRegistroResponsabilidad(QString::fromLatin1(c.tabla), QString::fromLatin1(c.clave),
                                                              QString::fromLatin1(c.campos))),
                  c.valores);
    }
    // An unknown field name or a missing operator is an ordinary answer and must not open a
    // dialog.
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduResponsabilidadTest, SinCamposDaTodasLasColumnasYLosTresNombres)
{
    const QStringList v = TextosResponsabilidad(modulo->MirarRegistroResponsabilidad(QStringLiteral("SOLICTD"), QStringLiteral("6"), QString()));
    // Eleven is the eight columns of RESPDOC plus one name for each of its three operator codes.
    ASSERT_EQ(v.size(), 11);
    EXPECT_EQ(v.mid(0, 3), QStringList({"SOLICTD", "6", "4"}));
    // Position 6 is RegistradoPor, the seventh column of the table.
    EXPECT_EQ(v[6], QStringLiteral("3"));
    // The names follow from position 8 in the order RealizadoPor, AprobadoPor, RegistradoPor: code
    // 4 gives Luis, the NULL gives an empty text and code 3 gives Ana O'Neil.
    EXPECT_EQ(v.mid(8), QStringList({"Luis", "", "Ana O'Neil"}));
}

// "7" finds nothing although '7|' is stored, "8|" has no row in either form, and "5'" must be
// compared as a plain value, its apostrophe included.
TEST_F(GenemoduResponsabilidadTest, UnaClaveSinFilaOUnaLecturaFallidaDanNull)
{
    // A key given without the final "|" is looked for only as it is.
    for (const char *clave : {"7", "8|", "", "5'"}) {
        SCOPED_TRACE(clave);
        EXPECT_TRUE(modulo->MirarRegistroResponsabilidad(QStringLiteral("SOLICTD"), QString::fromLatin1(clave),
                                                         QStringLiteral("RealizadoPor"))
                        .isNull());
    }
    // The key '5|' has a row until now, so the null below comes from the failed read. A caller
    // sees the same null as for a missing row, again without a dialog.
    Ejecutar(QStringLiteral("DROP TABLE RESPDOC"));
    EXPECT_TRUE(modulo->MirarRegistroResponsabilidad(QStringLiteral("SOLICTD"), QStringLiteral("5|"),
                                                     QStringLiteral("RealizadoPor"))
                    .isNull());
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduResponsabilidadTest, DocumentosOArchivosGuardadosCuentanComoDocumentacion)
{
    Ejecutar(QStringLiteral("CREATE TABLE DOCUTRON (NombreTabla VARCHAR(30) NOT NULL, ClaveTabla VARCHAR(136) NOT NULL, "
                            "Nombre VARCHAR(100) NOT NULL, CONSTRAINT DOCUTRON_Clave1 PRIMARY KEY (NombreTabla, ClaveTabla, Nombre))"));
    Ejecutar(QStringLiteral("CREATE TABLE BLOBTAB (NombreTabla VARCHAR(30) NOT NULL, ClaveTabla VARCHAR(136) NOT NULL, "
                            "IdObjeto VARCHAR(60) NOT NULL, CONSTRAINT BLOBTAB_Clave1 PRIMARY KEY (NombreTabla, ClaveTabla, IdObjeto))"));
    // Record 5 has a row in DOCUTRON alone and record 9 in BLOBTAB alone, so a true answer for
    // both shows that either table is enough.
    Ejecutar(QStringLiteral("INSERT INTO DOCUTRON VALUES ('SOLICTD', '5', 'plano.pdf'), ('LSOLICTD', 'O''B|2', 'a')"));
    Ejecutar(QStringLiteral("INSERT INTO BLOBTAB VALUES ('SOLICTD', '9', 'Foto')"));
    struct Caso
    {
        const char *tabla, *clave;
        bool tiene;
    };
    // Key "5" under LSOLICTD is false because table and key must match together. The last key
    // would make the condition true for other rows if its apostrophes ended the literal, so false
    // shows that it is compared whole.
    const Caso casos[] = {{"SOLICTD", "5", true},   {"dbo.SOLICTD", "5", true}, {"SOLICTD", "9", true},
                          {"SOLICTD", "6", false},  {"LSOLICTD", "5", false},   {"LSOLICTD", "O'B|2", true},
                          {"SOLICTD", "5' OR '1'='1", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + c.clave);
        EXPECT_EQ(TModuloDatos::TieneDocumentacionElectronica(QString::fromLatin1(c.tabla), QString::fromLatin1(c.clave)),
                  c.tiene);
    }
    // Without the tables the read fails: its error text is no answer.
    Ejecutar(QStringLiteral("DROP TABLE DOCUTRON"));
    Ejecutar(QStringLiteral("DROP TABLE BLOBTAB"));
    // This same record answered true above, so a failed read counts as having no documents.
    EXPECT_FALSE(TModuloDatos::TieneDocumentacionElectronica(QStringLiteral("SOLICTD"), QStringLiteral("5")));
    EXPECT_TRUE(Dialogos().isEmpty());
}

} // namespace
