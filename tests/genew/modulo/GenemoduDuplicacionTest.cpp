// Duplicating documents (header and lines), their responsibility, and the satellites deleted
// with a record.
#include "tests/genew/GenemoduFixture.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

namespace {

// Copies an order and its lines to a new key, both from linked tables and from plain queries, and
// checks what goes with a record: its responsibility rows in RESPDOC and its satellites. The
// module works on datasets that already stand on the source record, so SetUp builds a header table
// and a lines table linked to it and leaves both open on order 5. The tests then read the database
// with separate statements, because the result has to be in the tables and not just in the
// datasets. An empty result string means that the copy succeeded.
class GenemoduDuplicacionTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        Ejecutar(QStringLiteral("CREATE TABLE PEDIDO (NumeroPedido INT NOT NULL, Proveedor VARCHAR(20) NULL, "
                                "CONSTRAINT PEDIDO_Clave1 PRIMARY KEY (NumeroPedido))"));
        Ejecutar(QStringLiteral("CREATE TABLE LPEDIDO (NumeroPedido INT NOT NULL, Linea INT NOT NULL, Articulo VARCHAR(5) NULL, "
                                "CONSTRAINT LPEDIDO_Clave1 PRIMARY KEY (NumeroPedido, Linea))"));
        // A SMALLINT key, next to the INT key of PEDIDO, gives the checks of a typed key a second
        // limit: 4 digits here against 9 there.
        Ejecutar(QStringLiteral("CREATE TABLE SERIEPED (Serie SMALLINT NOT NULL, Nota VARCHAR(20) NULL, "
                                "CONSTRAINT SERIEPED_Clave1 PRIMARY KEY (Serie))"));
        Ejecutar(QStringLiteral("CREATE TABLE RESPDOC (NombreTabla VARCHAR(30) NOT NULL, ClaveTabla VARCHAR(136) NOT NULL, "
                                "RealizadoPor SMALLINT NULL, FechaRealizacion DATETIME NULL, AprobadoPor SMALLINT NULL, "
                                "FechaAprobacion DATETIME NULL, RegistradoPor SMALLINT NULL, FechaRegistro DATETIME NULL, "
                                "CONSTRAINT RESPDOC_Clave1 PRIMARY KEY (NombreTabla, ClaveTabla))"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO VALUES (5, 'O''Brien')"));
        // The numbers of order 5 have a gap, which the copy must keep, and the line of order 7
        // must never be copied with it.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO VALUES (5, 1, 'A1'), (5, 3, 'A3'), (7, 1, 'Z')"));
        Ejecutar(QStringLiteral("INSERT INTO SERIEPED VALUES (3, 'Tres')"));
        Ejecutar(QStringLiteral("INSERT INTO RESPDOC VALUES ('PEDIDO', '5', 2, '2024-01-02', 3, NULL, 4, '2024-01-03'), "
                                "('LPEDIDO', '5|3|', 8, NULL, NULL, NULL, 9, NULL)"));
        cabecera = Tabla(QStringLiteral("dbo.PEDIDO"));
        fuente = new TKRMDataSource(&form);
        fuente->SetDataSet(cabecera);
        fuente->Loaded();
        // Left closed until the master link is set, so that when it opens it shows only the lines
        // of the order on which the header stands.
        lineas = Tabla(QStringLiteral("dbo.LPEDIDO"), false);
        lineas->SetMasterFields(QStringLiteral("NumeroPedido"));
        lineas->SetMasterSource(fuente);
        cabecera->Open();
        lineas->Open();
    }
    void TearDown() override
    {
        // A global read by the duplication; left at "SI", it would carry over into later tests.
        ResponsabilidadDocumentalActivada.clear();
        GenemoduFixture::TearDown();
    }

    // Builds a table in code as a form would load it: the properties come first, then Loaded(),
    // then the opening. The counter gives each one a different object name. Pass false for abrir
    // when links must be set first, or when the table does not exist.
    TKRMTable *Tabla(const QString &nombre, bool abrir = true)
    {
        auto *t = new TKRMTable(&form);
        t->setObjectName(QStringLiteral("Tabla%1").arg(++tablas));
        t->SetDatabaseName(QString());
        t->SetTableName(nombre);
        t->Loaded();
        if (abrir) t->Open();
        return t;
    }
    // Columns come separated by "|" and rows by line breaks, and keys contain bars too. So
    // "LPEDIDO|6|3||8|9" reads as table LPEDIDO, key "6|3|", then 8 and 9.
    QString Filas(const QString &sql)
    {
        return TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString());
    }

    QObject form;
    int tablas = 0;
    TKRMTable *cabecera = nullptr;
    TKRMTable *lineas = nullptr;
    TKRMDataSource *fuente = nullptr;
};

TEST_F(GenemoduDuplicacionTest, AnOrderIsCopiedWithItsLinesAndTheHeaderStandsOnTheCopy)
{
    // Without this switch on, the test could not expect the RESPDOC rows checked below.
    ResponsabilidadDocumentalActivada = QStringLiteral("SI");
    EXPECT_EQ(modulo->DuplicarCabecerasLineas(cabecera, lineas, QStringLiteral("6")), QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT NumeroPedido, Proveedor FROM PEDIDO ORDER BY 1")),
              QStringLiteral("5|O'Brien\r\n6|O'Brien"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Linea, Articulo FROM LPEDIDO WHERE NumeroPedido = 6 ORDER BY 1")),
              QStringLiteral("1|A1\r\n3|A3"));
    // The header table has moved from 5 to the new order, so the caller can go on working with the
    // copy.
    EXPECT_EQ(cabecera->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger(), 6);
    // The responsibility follows: the header's key without a final "|", the lines' with it.
    EXPECT_EQ(Filas(QStringLiteral("SELECT NombreTabla, ClaveTabla, RealizadoPor, RegistradoPor FROM RESPDOC "
                                   "WHERE ClaveTabla LIKE '6%' ORDER BY 1")),
              QStringLiteral("LPEDIDO|6|3||8|9\r\nPEDIDO|6|2|4"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduDuplicacionTest, ARefusedKeyCopiesNothing)
{
    TKRMTable *series = Tabla(QStringLiteral("dbo.SERIEPED"));
    struct Caso { TKRMTable *tabla; QString respuesta; QString aviso; };
    // Each answer is stopped by a different check. "12345" has five digits for a limit of four;
    // "0" passes the count of digits and fails the range; "1234567890" has ten digits for a limit
    // of nine.
    const Caso casos[] = {
        {cabecera, QString(), QStringLiteral("A|¡Debe introducir algún valor!")},
        {series, QStringLiteral("12345"), QStringLiteral("A|¡El valor introducido es demasiado grande (el máximo es de 4 dígitos)!")},
        {series, QStringLiteral("0"), QStringLiteral("A|¡ El valor debe estar entre 1 y 9999 !")},
        {cabecera, QStringLiteral("1234567890"), QStringLiteral("A|¡El valor introducido es demasiado grande (el máximo es de 9 dígitos)!")},
    };
    for (const Caso &c : casos) {
        nucleo.respuestaDialogo = c.respuesta;
        // Emptied on each pass, since the count below expects exactly the question and its
        // warning.
        nucleo.dialogos.clear();
        // With no key passed, the method asks for one, and respuestaDialogo is what it receives. A
        // refused value is not asked for again: the result is "Cancelada".
        EXPECT_EQ(modulo->DuplicarCabecerasLineasX(c.tabla, {}), QStringLiteral("Cancelada")) << c.respuesta.toStdString();
        ASSERT_EQ(Dialogos().size(), 2) << c.respuesta.toStdString();
        EXPECT_TRUE(Dialogos()[0].startsWith(QStringLiteral("P|Introduzca el nuevo "))) << Dialogos()[0].toStdString();
        EXPECT_EQ(Dialogos()[1], c.aviso);
    }
    // Letters for a numeric key: the conversion's error, and nothing written.
    nucleo.respuestaDialogo = QStringLiteral("abc");
    EXPECT_THROW(modulo->DuplicarCabecerasLineasX(cabecera, {lineas}), std::exception);
    // Both counts are still the single row that SetUp inserted, so neither the refused keys nor
    // the failed conversion left a record behind.
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), QStringLiteral("1"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM SERIEPED")), QStringLiteral("1"));
}

TEST_F(GenemoduDuplicacionTest, AFailingLineLeavesNoCopy)
{
    // The copy of line 3 finds its key taken: the header and line 1 written before it go too.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO VALUES (6, 3, 'Q')"));
    // The copies are header 6, then line (6, 1), then line (6, 3), which collides with the row
    // just inserted.
    const QString r = modulo->DuplicarCabecerasLineasX(cabecera, {lineas}, QStringLiteral("6"));
    EXPECT_TRUE(r.startsWith(QStringLiteral("Error: "))) << r.toStdString();
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE NumeroPedido = 6")), QStringLiteral("0"));
    // Only the row inserted by the test remains. A 1 here would mean that the lines had not been
    // rolled back together with the header.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Linea FROM LPEDIDO WHERE NumeroPedido = 6")), QStringLiteral("3"));
    // The header table is back on the source order, not on the copy that was undone.
    EXPECT_EQ(cabecera->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger(), 5);
    // A lines table that cannot be opened is an error of the copy too.
    TKRMTable *ausente = Tabla(QStringLiteral("dbo.NOEXISTE"), false);
    const QString r2 = modulo->DuplicarCabecerasLineasX(cabecera, {lineas, ausente}, QStringLiteral("6"));
    EXPECT_TRUE(r2.startsWith(QStringLiteral("Error: "))) << r2.toStdString();
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE NumeroPedido = 6")), QStringLiteral("0"));
}

TEST_F(GenemoduDuplicacionTest, TheQueryFormWritesTheKeyAsQuotedLiterals)
{
    ResponsabilidadDocumentalActivada = QStringLiteral("SI");
    TKRMQuery cab(&form), lin(&form);
    // A query has no master link, so its own WHERE decides which rows are copied: the header row
    // and the two lines of order 5.
    cab.SetSQLText(QStringLiteral("SELECT * FROM PEDIDO WHERE NumeroPedido = 5"));
    lin.SetSQLText(QStringLiteral("SELECT * FROM LPEDIDO WHERE NumeroPedido = 5"));
    ASSERT_TRUE(TModuloDatos::EjecutarQuery(&cab, QStringLiteral("Open")));
    ASSERT_TRUE(TModuloDatos::EjecutarQuery(&lin, QStringLiteral("Open")));
    EXPECT_EQ(modulo->DuplicarCabecerasLineas(&cab, &lin, QStringLiteral("8")), QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT Proveedor FROM PEDIDO WHERE NumeroPedido = 8")), QStringLiteral("O'Brien"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Linea FROM LPEDIDO WHERE NumeroPedido = 8 ORDER BY 1")), QStringLiteral("1\r\n3"));
    // In this form the header's key is written with a final bar, "8|", whereas the copy made from
    // tables stores it without one.
    EXPECT_EQ(Filas(QStringLiteral("SELECT ClaveTabla FROM RESPDOC WHERE ClaveTabla LIKE '8%' ORDER BY 1")),
              QStringLiteral("8|\r\n8|3|"));
    // A key that is already taken rolls the whole copy back.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO VALUES (9, 3, 'X')"));
    nucleo.grado = QStringLiteral("Silencio");
    // Header 9 and line (9, 1) are free, but (9, 3) is taken, so the failure comes when part of
    // the copy has already been written.
    const QString r = modulo->DuplicarCabecerasLineas(&cab, &lin, QStringLiteral("9"));
    EXPECT_TRUE(r.startsWith(QStringLiteral("Error: "))) << r.toStdString();
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE NumeroPedido = 9")), QStringLiteral("0"));
}

TEST_F(GenemoduDuplicacionTest, ResponsibilityIsCopiedByTheTwoKeyForms)
{
    struct Caso { QString origen; QString destino; QString esperado; };
    const Caso casos[] = {
        {QStringLiteral("5|"), QStringLiteral("6"), QStringLiteral("2")},   // stored as 5: found through 5|
        {QStringLiteral("5|3"), QStringLiteral("6|3"), QString()},          // stored as 5|3|: 5|3 alone finds nothing
        {QStringLiteral("5|3|"), QStringLiteral("6|3|"), QStringLiteral("8")},
    };
    // Each pair of keys is tried on both tables, and at most one of them has the source row. A key
    // is looked up as given and also without its final bar, but a missing bar is not added. The
    // "dbo." before the source table is ignored, since RESPDOC holds plain names.
    for (const Caso &c : casos) {
        modulo->AsignaResponsabilidadDocumental(QStringLiteral("dbo.PEDIDO"), c.origen, QStringLiteral("PEDIDO"), c.destino);
        modulo->AsignaResponsabilidadDocumental(QStringLiteral("LPEDIDO"), c.origen, QStringLiteral("LPEDIDO"), c.destino);
        EXPECT_EQ(Filas(QStringLiteral("SELECT RealizadoPor FROM RESPDOC WHERE ClaveTabla = '") + c.destino + u'\''),
                  c.esperado)
            << c.origen.toStdString();
    }
    // An existing destination keeps its FechaRegistro.
    Ejecutar(QStringLiteral("UPDATE RESPDOC SET FechaRegistro = '2030-01-01' WHERE NombreTabla = 'PEDIDO' AND ClaveTabla = '6'"));
    Ejecutar(QStringLiteral("UPDATE RESPDOC SET RealizadoPor = 11 WHERE NombreTabla = 'PEDIDO' AND ClaveTabla = '5'"));
    // The destination already exists from the first case of the loop, so this is an update:
    // RealizadoPor becomes 11, while the 2030 date stays although the source says 2024.
    modulo->AsignaResponsabilidadDocumental(QStringLiteral("PEDIDO"), QStringLiteral("5"), QStringLiteral("PEDIDO"), QStringLiteral("6"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT RealizadoPor, YEAR(FechaRegistro) FROM RESPDOC WHERE NombreTabla = 'PEDIDO' AND ClaveTabla = '6'")),
              QStringLiteral("11|2030"));
    // The other people and the dates come along too.
    EXPECT_EQ(Filas(QStringLiteral("SELECT AprobadoPor, RegistradoPor, YEAR(FechaRealizacion), MONTH(FechaRealizacion), "
                                   "DAY(FechaRealizacion), CASE WHEN FechaAprobacion IS NULL THEN 'nula' ELSE 'fecha' END FROM RESPDOC "
                                   "WHERE NombreTabla = 'PEDIDO' AND ClaveTabla = '6'")),
              QStringLiteral("3|4|2024|1|2|nula"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(GenemoduDuplicacionTest, DeletingARecordDeletesItsSatellites)
{
    // Near misses around the key 5|3 of LPEDIDO: "5|31" begins with the same text, and the PEDIDO
    // row has the same key under another table. Both must survive.
    Ejecutar(QStringLiteral("INSERT INTO RESPDOC (NombreTabla, ClaveTabla) VALUES ('LPEDIDO', '5|3'), ('LPEDIDO', '5|31'), "
                            "('PEDIDO', '5|3')"));
    Ejecutar(QStringLiteral("CREATE TABLE BLOBTAB (NombreTabla VARCHAR(30) NOT NULL, ClaveTabla VARCHAR(136) NOT NULL, "
                            "IdObjeto VARCHAR(60) NOT NULL, CONSTRAINT BLOBTAB_Clave1 PRIMARY KEY (NombreTabla, ClaveTabla, IdObjeto))"));
    // Only "a" may go. RESPDOC loses the key with and without the final bar, but here the row
    // stored as "5|3|" is kept, as is the one of another line.
    Ejecutar(QStringLiteral("INSERT INTO BLOBTAB VALUES ('LPEDIDO', '5|3', 'a'), ('LPEDIDO', '5|3|', 'b'), ('LPEDIDO', '5|1', 'c')"));
    // A table without a master link, so FindKey can place it on any line. The key values go in the
    // order of the primary key: order, then line.
    TKRMTable *todas = Tabla(QStringLiteral("dbo.LPEDIDO"));
    ASSERT_TRUE(todas->FindKey({Variant(5), Variant(3)}));
    // DOCUTRON, GRANTAB, CONTACTO, RELACION and EXTRADATA do not exist here: nothing to delete.
    EXPECT_TRUE(modulo->EliminarRegistrosAsociados(todas));
    EXPECT_EQ(Filas(QStringLiteral("SELECT NombreTabla, ClaveTabla FROM RESPDOC WHERE ClaveTabla LIKE '5|%' ORDER BY 1, 2")),
              QStringLiteral("LPEDIDO|5|31\r\nPEDIDO|5|3"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT IdObjeto FROM BLOBTAB ORDER BY 1")), QStringLiteral("b\r\nc"));
    EXPECT_TRUE(Dialogos().isEmpty());
    // A satellite that cannot be deleted is reported and makes the result false.
    Ejecutar(QStringLiteral("DROP TABLE BLOBTAB"));
    // The table exists but lacks the key columns, so the deletion fails. That is a different case
    // from a satellite table that does not exist, which is passed over in silence.
    Ejecutar(QStringLiteral("CREATE TABLE BLOBTAB (Otra INT NULL)"));
    // The record itself was not deleted by the first call, so the table still stands on 5|3 and
    // can be used again.
    EXPECT_FALSE(modulo->EliminarRegistrosAsociados(todas));
    ASSERT_EQ(Dialogos().size(), 1);
    EXPECT_TRUE(Dialogos()[0].startsWith(QStringLiteral("A|El registro de BLOB asociado a la tabla LPEDIDO con clave 5|3 no ha sido eliminado. Motivo: ")))
        << Dialogos()[0].toStdString();
}

TEST_F(GenemoduDuplicacionTest, AddingWithDuplicationTakesTheOtherRecordsValues)
{
    cabecera->Insert();
    // The new key is set before duplicating, so the check below can tell that the values taken
    // from order 5 do not overwrite it.
    cabecera->FieldByName(QStringLiteral("NumeroPedido"))->SetAsInteger(6);
    // The source record is named by its key values, each followed by ";".
    modulo->AgregarConDuplicacion(cabecera, QStringLiteral("5;"));
    EXPECT_EQ(cabecera->FieldByName(QStringLiteral("Proveedor"))->AsString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(cabecera->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger(), 6);
    cabecera->FieldByName(QStringLiteral("Proveedor"))->SetAsString(QStringLiteral("Otro"));
    modulo->AgregarConDuplicacion(cabecera, QStringLiteral("99;")); // gone: the record keeps its values
    EXPECT_EQ(cabecera->FieldByName(QStringLiteral("Proveedor"))->AsString(), QStringLiteral("Otro"));
    // Takes a single field from the other record, replacing the "Otro" typed before.
    modulo->DuplicarValorCampo(cabecera, QStringLiteral("Proveedor"), QStringLiteral("5;"));
    EXPECT_EQ(cabecera->FieldByName(QStringLiteral("Proveedor"))->AsString(), QStringLiteral("O'Brien"));
    // Drops the pending insertion, so order 6 is never written.
    cabecera->Cancel();
}

} // namespace
