// Record look-ups, edits and line counters on tables given by name.
#include "tests/genew/GenemoduFixture.h"

#include "platform/rtl/FormatSettings.h"

namespace {

QStringList Textos(const Variant &v)
{
    QStringList r;
    for (const Variant &e : v.items()) r << e.toString();
    return r;
}

class GenemoduRegistrosTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        nucleo.valores.insert(QStringLiteral("FormatoFechaSQL"), QStringLiteral("mm/dd/yyyy"));
        Ejecutar(QStringLiteral("CREATE TABLE CLIENTE (Codigo VARCHAR(20) NOT NULL, Nombre VARCHAR(40) NULL, "
                                "Notas TEXT NULL, Saldo DECIMAL(28,8) NULL, Alta DATETIME NULL, "
                                "CONSTRAINT CLIENTE_Clave1 PRIMARY KEY (Codigo))"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE VALUES ('O''Brien Núñez', 'Señor O''Brien', 'una' + CHAR(13) + CHAR(10) + 'dos', 10.5, NULL)"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE VALUES ('C2', 'Otro', NULL, 1, NULL)"));
        Ejecutar(QStringLiteral("CREATE TABLE TARIFA (Tarifa VARCHAR(10) NOT NULL, Articulo VARCHAR(10) NOT NULL, Precio DECIMAL(28,8) NULL, "
                                "CONSTRAINT TARIFA_Clave1 PRIMARY KEY (Tarifa, Articulo))"));
        Ejecutar(QStringLiteral("INSERT INTO TARIFA VALUES ('T1', 'A1', 2), ('T1', 'A2', 3), ('T2', '', 4)"));
        Ejecutar(QStringLiteral("CREATE TABLE LPEDIDO (Numero INT NOT NULL, Linea INT NOT NULL, Articulo VARCHAR(10) NULL, "
                                "CONSTRAINT LPEDIDO_Clave1 PRIMARY KEY (Numero, Linea))"));
        for (int linea = 1; linea <= 5; ++linea)
            Ejecutar(QStringLiteral("INSERT INTO LPEDIDO VALUES (1, %1, 'A%1')").arg(linea));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO VALUES (2, 1, 'B1')"));
        Ejecutar(QStringLiteral("CREATE TABLE LINEATXT (Documento INT NOT NULL, Linea VARCHAR(5) NOT NULL, "
                                "CONSTRAINT LINEATXT_Clave1 PRIMARY KEY (Documento, Linea))"));
        Ejecutar(QStringLiteral("INSERT INTO LINEATXT VALUES (1, '1'), (1, '2'), (1, 'A'), (2, '9')"));
        Ejecutar(QStringLiteral("CREATE TABLE AGENDA (Fecha DATETIME NOT NULL, Asunto VARCHAR(20) NULL, "
                                "CONSTRAINT AGENDA_Clave1 PRIMARY KEY (Fecha))"));
        Ejecutar(QStringLiteral("INSERT INTO AGENDA VALUES ('2024-03-05 00:00:00', 'Reunión')"));
    }

    QString Sql(const QString &s) { return TModuloDatos::EjecutarSentenciaSQL(s, QStringLiteral("Database"), QString()); }
};

TEST_F(GenemoduRegistrosTest, ExistenceOfTablesAndRecords)
{
    EXPECT_TRUE(modulo->ExisteTabla(QStringLiteral("CLIENTE")));
    EXPECT_FALSE(modulo->ExisteTabla(QStringLiteral("NOEXISTE")));
    EXPECT_FALSE(modulo->ExisteTabla(QStringLiteral("X' OR '1'='1")));
    EXPECT_TRUE(modulo->ExisteRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("O'Brien Núñez;"), QString()));
    EXPECT_FALSE(modulo->ExisteRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("O'Brien"), QString()));
    EXPECT_FALSE(modulo->ExisteRegistroSinTabla(QString(), QStringLiteral("C2"), QString()));
    // Second key item empty: only the record whose second field is empty, unless "ClaveParcial".
    EXPECT_FALSE(modulo->ExisteRegistroSinTabla(QStringLiteral("TARIFA"), QStringLiteral("T1;"), QString()));
    EXPECT_TRUE(modulo->ExisteRegistroSinTabla(QStringLiteral("TARIFA"), QStringLiteral("T1;"), QStringLiteral("ClaveParcial")));
    EXPECT_TRUE(modulo->ExisteRegistroSinTabla(QStringLiteral("TARIFA"), QStringLiteral("T2;"), QString()));
    EXPECT_TRUE(modulo->ExisteRegistroSinTablaIndiceAlt(QStringLiteral("TARIFA"), QStringLiteral("T1;A2"), QString()));
    EXPECT_FALSE(modulo->ExisteRegistroSinTablaIndiceAlt(QStringLiteral("TARIFA"), QStringLiteral("T1;A9"), QString()));
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduRegistrosTest, LookUpsByKeyWithQuotesAndAccents)
{
    const Variant v = modulo->MirarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("O'Brien Núñez"),
                                                    QStringLiteral("Nombre;Saldo;"));
    EXPECT_EQ(Textos(v), (QStringList{QStringLiteral("Señor O'Brien"), QStringLiteral("10,5")}));
    EXPECT_TRUE(modulo->MirarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("nadie"), QString()).isNull());

    const Variant c = modulo->ConsultarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("Nombre"),
                                                        QStringLiteral("Señor O'Brien"), QStringLiteral("Codigo;Notas;Nombre"));
    EXPECT_EQ(Textos(c), (QStringList{QStringLiteral("O'Brien Núñez"), QStringLiteral("una·dos"), QStringLiteral("Señor O'Brien")}));
    EXPECT_TRUE(modulo->ConsultarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("Nombre"), QStringLiteral("x"),
                                                  QStringLiteral("Codigo")).isNull());
    // A failing statement is no record.
    EXPECT_TRUE(modulo->ConsultarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("NoExiste"), QStringLiteral("x"),
                                                  QStringLiteral("Codigo")).isNull());
}

TEST_F(GenemoduRegistrosTest, LookUpWithEmptyKeyAndShortDate)
{
    Ejecutar(QStringLiteral("CREATE TABLE CODIGOS (Codigo VARCHAR(10) NULL, Texto VARCHAR(10) NULL)"));
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX CODIGOS_Clave1 ON CODIGOS (Codigo)"));
    Ejecutar(QStringLiteral("INSERT INTO CODIGOS VALUES (NULL, 'nulo')"));
    EXPECT_EQ(Textos(modulo->MirarRegistroSinTabla(QStringLiteral("CODIGOS"), QString(), QStringLiteral("Texto"))),
              QStringList{QStringLiteral("nulo")});
    EXPECT_EQ(Textos(modulo->MirarRegistroSinTabla(QStringLiteral("AGENDA"), QStringLiteral("5/3/24"), QStringLiteral("Asunto"))),
              QStringList{QStringLiteral("Reunión")});
}

TEST_F(GenemoduRegistrosTest, EditsAndDeletionsReportMissingRecords)
{
    EXPECT_TRUE(modulo->EditarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("O'Brien Núñez"),
                                               QStringLiteral("Nombre;Saldo"), QStringLiteral("D'Artagnan;7,25")));
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Nombre, Saldo FROM CLIENTE WHERE Codigo = 'O''Brien Núñez'"),
                                                 QStringLiteral("Database"), QStringLiteral("PuntoDecimal")),
              QStringLiteral("D'Artagnan|7.25"));
    EXPECT_FALSE(modulo->EditarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("nadie"), QStringLiteral("Nombre"),
                                                QStringLiteral("x")));
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE Nombre = 'x'")), QStringLiteral("0"));
    // Nothing to do is no failure.
    EXPECT_TRUE(modulo->EditarRegistroSinTabla(QStringLiteral("CLIENTE"), QString(), QStringLiteral("Nombre"), QStringLiteral("x")));

    EXPECT_FALSE(modulo->EliminarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("nadie")));
    EXPECT_TRUE(modulo->EliminarRegistroSinTabla(QStringLiteral("CLIENTE"), QStringLiteral("O'Brien Núñez")));
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")), QStringLiteral("1"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduRegistrosTest, SumsOverMatchingRows)
{
    EXPECT_DOUBLE_EQ(modulo->SumaColumnaTablaSinTabla(QStringLiteral("TARIFA"), QStringLiteral("Tarifa"), QStringLiteral("T1"),
                                                      QStringLiteral("Precio")), 5.0);
    EXPECT_DOUBLE_EQ(modulo->SumaColumnaTablaSinTabla(QStringLiteral("TARIFA"), QString(), QString(), QStringLiteral("Precio")), 9.0);
    EXPECT_DOUBLE_EQ(modulo->SumaColumnaTablaSinTabla(QStringLiteral("TARIFA"), QStringLiteral("Tarifa"), QStringLiteral("T9"),
                                                      QStringLiteral("Precio")), 0.0);
}

TEST_F(GenemoduRegistrosTest, LineCounters)
{
    // Text lines "1", "2" and "A": the letter does not count.
    EXPECT_EQ(modulo->ContadorLineaDocumento(QStringLiteral("LINEATXT"), QStringLiteral("1"), 1, -1, -1), 3);
    EXPECT_EQ(modulo->ContadorLineaDocumento(QStringLiteral("LINEATXT"), QStringLiteral("1"), 10, -1, -1), 12);
    EXPECT_EQ(modulo->ContadorLineaDocumento(QStringLiteral("LINEATXT"), QStringLiteral("7"), 1, -1, -1), 1);
    EXPECT_EQ(modulo->ContadorLineaDocumento(QStringLiteral("LPEDIDO"), QStringLiteral("1"), 1, -1, -1), 6);
    EXPECT_EQ(modulo->ContadorLineaDocumento(QStringLiteral("LPEDIDO"), QStringLiteral("1"), 1, -1, 3), 4);
    EXPECT_EQ(modulo->ContadorLineaDocumento(QStringLiteral("LPEDIDO"), QStringLiteral("1"), 1, 4, -1), 6);
    EXPECT_EQ(modulo->ContadorLinea(QStringLiteral("LPEDIDO"), 1), 3);
    // Inside a unit of work the read holds the number until the unit ends.
    HooksGenemodu().transaccionEnCurso = [] { return true; };
    EXPECT_EQ(modulo->ContadorLineaDocumento(QStringLiteral("LINEATXT"), QStringLiteral("1"), 1, -1, -1), 3);
    EXPECT_EQ(modulo->ContadorLinea(QStringLiteral("LPEDIDO"), 1), 3);
    HooksGenemodu().transaccionEnCurso = nullptr;
    Ejecutar(QStringLiteral("DELETE FROM LPEDIDO"));
    EXPECT_EQ(modulo->ContadorLinea(QStringLiteral("LPEDIDO"), 5), 5);
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduRegistrosTest, InsertingALineMovesTheFollowingOnes)
{
    EXPECT_TRUE(modulo->InsertaLineaTablaSinTablaOK(QStringLiteral("LPEDIDO"), QStringLiteral("1;3;")));
    EXPECT_EQ(Sql(QStringLiteral("SELECT CAST(Linea AS VARCHAR(5)) + '=' + Articulo FROM LPEDIDO WHERE Numero = 1 ORDER BY Linea")),
              QStringLiteral("1=A1\r\n2=A2\r\n4=A3\r\n5=A4\r\n6=A5"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Linea FROM LPEDIDO WHERE Numero = 2")), QStringLiteral("1"));

    EXPECT_TRUE(modulo->InsertaLineaTablaSinTablaOK(QStringLiteral("LINEATXT"), QStringLiteral("1;2")));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Linea FROM LINEATXT WHERE Documento = 1 ORDER BY Linea")),
              QStringLiteral("1\r\n3\r\nA"));
    EXPECT_FALSE(modulo->InsertaLineaTablaSinTablaOK(QStringLiteral("LPEDIDO"), QStringLiteral("1;x")));
}

TEST(GenemoduTablaVacia, ClosedOrMissingDataSetIsEmpty)
{
    EXPECT_TRUE(TModuloDatos::EsTablaVacia(nullptr));
    TKRMQuery q;
    EXPECT_TRUE(TModuloDatos::EsTablaVacia(&q));
}

} // namespace
