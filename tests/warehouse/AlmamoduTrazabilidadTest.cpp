// Batch movements and traceability: the last movement of each batch within stock bounds, the
// documents behind a movement and behind a batch, the account's name, the EAN-13 check digit
// and the rounding to batch sizes.
#include "AlmamoduLotesPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "platform/db/Field.h"

namespace {

// Adds the tables for LALBACOP and the suppliers, which the account name test fills, and article
// A, to which the movements of these tests belong.
class Trazabilidad : public ModuloLotes
{
protected:
    void SetUp() override
    {
        ModuloLotes::SetUp();
        // Without this check the lines below would run even when the base class had skipped the
        // test or failed to prepare the database.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QStringLiteral("LALBACOP"), QStringLiteral("Database"), QString()));
        ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QStringLiteral("PROVEEDR"), QStringLiteral("Database"), QString()));
        Articulo(QStringLiteral("A"));
    }

    // Loads the batch movements with the given Name=Value lines and returns the batch names in the
    // order of the query, which the tests compare as it stands.
    QStringList Lotes(const QString &parametros)
    {
        TKRMQuery q(&Modulo());
        Modulo().CargarDatosMovLote(&q, QStringLiteral("A"), parametros);
        // A query left closed gets a marker of its own, so that a failed load cannot be mistaken
        // for a load that found no batches.
        if (!q.Active()) return QStringList{QStringLiteral("<cerrada>")};
        QStringList lotes;
        for (q.First(); !q.Eof(); q.Next()) lotes << q.FieldByName(QStringLiteral("NumeroLote"))->AsString();
        return lotes;
    }
};

// The function is static and needs neither database nor module, so this is a plain test without a
// fixture.
TEST(CodigosArticulo, CodigoEAN)
{
    struct Caso
    {
        const char *antiguo;
        bool valido;
        const char *nuevo;
    };
    // The digit comes from the first twelve, weighted 1 and 3 in turn: 400638133393 gives 20 + 3 ×
    // 23 = 89, and 1 completes it to 90. A sum that is already a multiple of ten takes 0. A
    // thirteenth digit is accepted but recalculated.
    const Caso casos[] = {
        {"4006381333930", true, "4006381333931"}, // a wrong check digit is replaced
        {"400638133393", true, "4006381333931"},
        {"0000000000000", true, "0000000000000"},
        {"40063813339", false, "sin cambio"},     // 11 characters
        {"40063813339A", false, "sin cambio"},    // a letter among the 12
        {"4006381 33393", false, "sin cambio"},   // a blank
        {"40063813339311", false, "sin cambio"},
        {"", false, "sin cambio"},
    };
    for (const Caso &c : casos) {
        // The marker text shows that a rejected code leaves the output argument untouched.
        QString nuevo = QStringLiteral("sin cambio");
        EXPECT_EQ(TMDAlmacen::CodigoEAN(QString::fromLatin1(c.antiguo), nuevo), c.valido) << c.antiguo;
        EXPECT_EQ(nuevo.toStdString(), c.nuevo) << c.antiguo;
    }
}

TEST(CodigosArticulo, CalcularLoteOptimo)
{
    struct Caso
    {
        double minimo, optimo, cantidad, esperado;
    };
    // Above the minimum the quantity grows in whole steps of the optimum, counted from the minimum
    // and not from zero: 12 with minimum 5 and step 10 gives 15, not 20. Below the minimum it
    // rises to it, and a step of 0 leaves larger quantities alone. An excess as small as 0.00001
    // does not open another step, so 50.00001 stays at 50.
    const Caso casos[] = {{0, 25, 60, 75},   {0, 25, 50, 50},   {100, 0, 60, 100}, {100, 25, 110, 125},
                          {100, 25, 130, 150}, {0, 0, 7, 7},     {5, 10, 12, 15},   {100, 0, 160, 160},
                          {0, 25, 50.00001, 50}, {100, 25, 100, 100}};
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(TMDAlmacen::CalcularLoteOptimo(c.minimo, c.optimo, c.cantidad), c.esperado)
            << c.minimo << " " << c.optimo << " " << c.cantidad;
}

TEST_F(Trazabilidad, UltimoMovimientoDeCadaLoteSegunSuStock)
{
    // L1 ends with stock 5. The batches written next end with stock 0 and 1, the last of them
    // dated 1950, so that each stock or date bound below picks out a different set.
    ASSERT_GT(Escribir({QStringLiteral("A"), Dia(1), QStringLiteral("EC"), 5, QString(), QStringLiteral("L1")}), 0)
        << error.toStdString();
    // The quote in the batch name checks that the name survives being written, read and filtered.
    // Its entry and exit of 3 cancel out, leaving a last movement with stock 0.
    ASSERT_GT(Escribir({QStringLiteral("A"), Dia(2), QStringLiteral("EC"), 3, QString(), QStringLiteral("L2'")}), 0);
    ASSERT_GT(Escribir({QStringLiteral("A"), Dia(3), QStringLiteral("SV"), 3, QString(), QStringLiteral("L2'")}), 0);
    ASSERT_GT(Escribir({QStringLiteral("A"), EncodeDate(1950, 1, 1), QStringLiteral("EC"), 1, QString(),
                        QStringLiteral("VIEJO")}),
              0);
    // Without parameters a used-up batch is left out, while the age of a batch does not matter.
    EXPECT_EQ(Lotes(QString()), (QStringList{"L1", "VIEJO"}));
    // A lower bound below zero is the way to bring in batches whose stock is 0.
    EXPECT_EQ(Lotes(QStringLiteral("DesdeStock=-1")), (QStringList{"L1", "L2'", "VIEJO"}));
    // Parameters are separated by line breaks and the upper bound is inclusive, so the range -1 to
    // 0 keeps only the used-up batch.
    EXPECT_EQ(Lotes(QStringLiteral("DesdeStock=-1\r\nHastaStock=0")), QStringList{"L2'"});
    // Dates bound the batches; a start before 1900 is 1900.
    EXPECT_EQ(Lotes(QStringLiteral("DesdeFecha=01/01/2000")), QStringList{"L1"});
    EXPECT_EQ(Lotes(QStringLiteral("DesdeFecha=01/01/1800")), (QStringList{"L1", "VIEJO"}));
    // Texts that are no numbers or no dates leave the defaults.
    EXPECT_EQ(Lotes(QStringLiteral("DesdeFecha=mañana\r\nDesdeStock=x")), (QStringList{"L1", "L2'", "VIEJO"}));
    // A line without an equals sign is ignored and the result is that of empty parameters, whereas
    // the DesdeStock=x above lets the used-up batch in.
    EXPECT_EQ(Lotes(QStringLiteral("sin igual")), (QStringList{"L1", "VIEJO"}));
}

// The query looks at the last movement of each batch and keeps it if it has stock left and is
// later than the article's last inventory.
TEST_F(Trazabilidad, LotesConStockDesdeElUltimoInventario)
{
    // L1 ends in W2 with stock; L2 is used up; L3 moved before the inventory of day 4, L4 after.
    for (const FilaPrueba &f : {FilaPrueba{QStringLiteral("A"), Dia(1), QStringLiteral("EC"), 5, QStringLiteral("W1"),
                                           QStringLiteral("L1")},
                                FilaPrueba{QStringLiteral("A"), Dia(6), QStringLiteral("EC"), 1, QStringLiteral("W2"),
                                           QStringLiteral("L1")},
                                FilaPrueba{QStringLiteral("A"), Dia(5), QStringLiteral("EC"), 2, QStringLiteral("W1"),
                                           QStringLiteral("L2")},
                                FilaPrueba{QStringLiteral("A"), Dia(6), QStringLiteral("SV"), 2, QStringLiteral("W1"),
                                           QStringLiteral("L2")},
                                FilaPrueba{QStringLiteral("A"), Dia(2), QStringLiteral("EC"), 4, QStringLiteral("W1"),
                                           QStringLiteral("L3")},
                                FilaPrueba{QStringLiteral("A"), Dia(4), QStringLiteral("I"), 0, QStringLiteral("W1")},
                                FilaPrueba{QStringLiteral("A"), Dia(7), QStringLiteral("EC"), 3, QStringLiteral("W1"),
                                           QStringLiteral("L'4")}})
        ASSERT_GT(Escribir(f), 0) << error.toStdString();
    // Runs the statement the module builds and reduces each row to batch@warehouse. The two are
    // taken by position, columns 2 and 7 counted from zero, so a change in the order of the
    // selected columns has to be repeated here.
    const auto lotes = [&](const QString &almacen) {
        QStringList l;
        for (const QString &fila : Filas(nucleo->Database, Modulo().SentenciaSQLMovLote(QStringLiteral("A"), almacen)))
            l << fila.section(u'|', 2, 2) + u'@' + fila.section(u'|', 7, 7);
        return l;
    };
    // L1 appears under W2, the warehouse of its last movement on day 6, and not under W1 where it
    // first came in.
    EXPECT_EQ(lotes(QString()), (QStringList{"L'4@W1", "L1@W2"}));
    // L1 also had an entry in W1, but its last movement lies elsewhere, so filtering by W1 leaves
    // it out.
    EXPECT_EQ(lotes(QStringLiteral("W1")), QStringList{"L'4@W1"});
    // No movement uses this warehouse, and the quote in its code must not break the statement.
    EXPECT_EQ(lotes(QStringLiteral("W'9")), QStringList());
    // Without an inventory every batch with stock counts.
    Ejecutar(QStringLiteral("DELETE FROM MOVIMTO WHERE TipoMovimiento = 'I'"));
    // L3, whose only entry is of day 2, appears once the inventory of day 4 is gone. L2 stays out
    // because its stock is 0, with or without an inventory.
    EXPECT_EQ(lotes(QString()), (QStringList{"L'4@W1", "L1@W2", "L3@W1"}));
}

TEST_F(Trazabilidad, SiLosLotesNoSePuedenLeerSeDice)
{
    // The batch is written while the table is still whole, so that the load below fails because of
    // the columns and not for lack of a movement in the beginning.
    ASSERT_GT(Escribir({QStringLiteral("A"), Dia(1), QStringLiteral("EC"), 5, QString(), QStringLiteral("L1")}), 0);
    // A ledger without the batch columns: a missing table would be created anew.
    Ejecutar(QStringLiteral("DROP TABLE MOVIMTO"));
    Ejecutar(QStringLiteral("CREATE TABLE MOVIMTO (Numero INT)"));
    EXPECT_EQ(Lotes(QString()), QStringList{"<cerrada>"});
    // The message is raised by the load inside Lotes, so this check has to come after that call.
    // Comparing the whole list also shows that it is said just once.
    EXPECT_EQ(dialogos, QStringList{"A|Error cargando datos de lotes"});
}

TEST_F(Trazabilidad, DocumentosDeUnMovimiento)
{
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, CodigoProveedor, NumeroAlbaran) VALUES (4, 70, 'A-7')"));
    // The first line has every reference filled in and the second has none, which shows that
    // missing parts are left out of the text together with their labels.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Destino, NumeroPedido, LineaPedido) "
                            "VALUES (4, 1, 'X', 12, 3), (4, 2, NULL, NULL, NULL)"));
    // The second line covers both forms of an absent document, an invoice number of 0 and a NULL.
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroFactura, NumeroRegistro, LineaRegistro) "
                            "VALUES (8, 1, 55, 9, 2), (8, 2, 0, NULL, NULL)"));
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, NumeroPedido) VALUES (6, 31), (7, NULL)"));
    // Order 7 has no customer order in ORDEN, so its number has to be found here, where it is
    // stored as text.
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, NumeroPedido) VALUES (7, '32')"));
    // Writes one movement of the given type pointing at the given document and line, and returns
    // the text built for it.
    const auto traza = [&](const char *tipo, int documento, int linea) {
        const int n = Escribir({QStringLiteral("A"), Dia(1), QString::fromLatin1(tipo), 1, QString(), QStringLiteral("L1"), 0,
                                QString(), QString(), documento, linea});
        EXPECT_GT(n, 0) << error.toStdString();
        // The database's own function gives the same text.
        const QString texto = Modulo().TrazabilidadMovimiento(n);
        // The text is built in two places, the module and this database function. Both are
        // compared for every type, so a change to one has to be made in the other as well.
        EXPECT_EQ(Filas(nucleo->Database,
                        QStringLiteral("SELECT dbo.fnPralix_TrazabilidadMovimiento(%1, 'ProduccionFabricacionSAT')").arg(n))
                      .value(0),
                  texto)
            << tipo;
        return texto.toStdString();
    };
    // The destination and the order come from the purchase line, and the delivery note number from
    // its header.
    EXPECT_EQ(traza("EC", 4, 1), "Destino:X, N.Ped:12/3, N.Alb:A-7");
    // The line's own references are NULL, so only the header's number remains.
    EXPECT_EQ(traza("SDC", 4, 2), "N.Alb:A-7");
    EXPECT_EQ(traza("SV", 8, 1), "Fra:55, Reg.Ped:9/2");
    // With an invoice of 0 and no order the text is empty, even though the line exists.
    EXPECT_EQ(traza("EDV", 8, 2), "");
    EXPECT_EQ(traza("EOF", 6, 0), "Reg.Ped:31");
    EXPECT_EQ(traza("SOF", 7, 0), "Reg.Ped:32");
    // The same document 4/1 as in the first case gives nothing, because the movement type decides
    // which tables are consulted and EI has none.
    EXPECT_EQ(traza("EI", 4, 1), "");
    // A movement number that does not exist gives an empty text.
    EXPECT_EQ(Modulo().TrazabilidadMovimiento(999), QString());
}

TEST_F(Trazabilidad, DocumentosDeUnLote)
{
    // The sale 8/2 is written twice to show that a repeated document is listed once, and the EI
    // movement shows that a type without a document adds nothing.
    for (const auto &[tipo, documento, linea] :
         {std::tuple{"EC", 4, 1}, std::tuple{"SV", 8, 2}, std::tuple{"EOF", 6, 0}, std::tuple{"EI", 9, 9},
          std::tuple{"SV", 8, 2}})
        ASSERT_GT(Escribir({QStringLiteral("A"), Dia(1), QString::fromLatin1(tipo), 1, QString(), QStringLiteral("L'1"), 0,
                            QString(), QString(), documento, linea}),
                  0)
            << error.toStdString();
    // Belongs to another batch of the same article, so its document 5/1 must not appear in the
    // result.
    ASSERT_GT(Escribir({QStringLiteral("A"), Dia(1), QStringLiteral("EC"), 1, QString(), QStringLiteral("OTRO"), 0, QString(),
                        QString(), 5, 1}),
              0);
    // Documents are grouped by kind and not by the order of writing: the order 6 was written after
    // the sale 8/2 but is listed before it. Orders carry no line number, and each entry ends with
    // a line break.
    EXPECT_EQ(Modulo().TrazabilidadArticulo(QStringLiteral("A"), QString(), QStringLiteral("L'1")),
              QStringLiteral("RE:4/1\r\nOF:6\r\nAL:8/2\r\n"));
    // The movements were written without a version, so asking for one excludes them all.
    EXPECT_EQ(Modulo().TrazabilidadArticulo(QStringLiteral("A"), QStringLiteral("V9"), QStringLiteral("L'1")), QString());
}

TEST_F(Trazabilidad, NombreDeLaCuenta)
{
    // Customer and supplier share the code 70, so the name returned tells which table was read.
    // The bar in the customer's name must not cut it short.
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (70, 'Cliente | 70')"));
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (70, 'Proveedor 70')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBACOP (NumeroAlbaran, Linea, CodigoProveedor) VALUES (3, 1, 70)"));
    // Writes a movement for account 70 directly through the module, which hands back its number in
    // n, and returns the name found for it.
    const auto nombre = [&](const char *tipo, int documento, int linea) {
        int n = 0;
        EXPECT_TRUE(Modulo().InsertarMovimiento(QStringLiteral("A"), Dia(1), Hora(8), QString::fromLatin1(tipo), 70, QString(), 1,
                                                0, 0, documento, linea, QStringLiteral("L1"), 0, QString(), QString(),
                                                QString(), n, error))
            << error.toStdString();
        return Modulo().NombreCuentaMovimiento(n).toStdString();
    };
    EXPECT_EQ(nombre("SV", 1, 1), "Cliente | 70");
    EXPECT_EQ(nombre("EC", 1, 1), "Proveedor 70");
    // ST 3/1 has a matching line in LALBACOP and takes its supplier. ET 3/2 has none and falls
    // back to the customer.
    EXPECT_EQ(nombre("ST", 3, 1), "Proveedor 70");
    EXPECT_EQ(nombre("ET", 3, 2), "Cliente | 70");
    EXPECT_EQ(nombre("EI", 3, 1), "");
    EXPECT_EQ(Modulo().NombreCuentaMovimiento(999), QString());
}

} // namespace
