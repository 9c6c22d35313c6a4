// Import declarations: the form of a declaration number, and the conversion of a customs
// agent's invoice into one received invoice per declaration with its VAT item split, each
// invoice all or nothing, on both engines.
#include "ContabilidadMotoresPrueba.h"

#include "genew/modulo/GeneinicValores.h"

namespace {

TEST(NumeroDUA, FormaDelNumero)
{
    struct Caso
    {
        const char *numero;
        bool valido;
    };
    // A valid number has 18 characters: two digits, two letters in either case, then 14 letters or
    // digits. The rejected ones are one character short or long, have a digit or letter in the
    // wrong place, or hold a sign, a space, a quote, a percent mark or a letter outside A to Z.
    const Caso casos[] = {{"24ES00281011234567", true},  {"24es0028101123456a", true},  {"24ES0028101123456", false},
                          {"24ES002810112345678", false}, {"2425002810112345678", false}, {"24E100281011234567", false},
                          {"2AES00281011234567", false},  {"+1ES00281011234567", false},  {"24ES0028 011234567", false},
                          {"24ES00'81011234567", false},  {"24ÑS00281011234567", false},  {"24ES00281011234%67", false},
                          {"", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero);
        // Read as UTF-8, Ñ is one character and its number keeps the right length, so it is
        // refused for the letter. Read byte by byte it would be 19 characters and fail for its
        // length instead.
        EXPECT_EQ(TMDContabilidad::ValidarNumeroDUA(QString::fromUtf8(c.numero)), c.valido);
    }
}

class DUA : public ContabilidadMotores
{
protected:
    void SetUp() override
    {
        ContabilidadMotores::SetUp();
        // Without this return a skipped engine would go on to create tables and insert rows.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("CUENTA"), QStringLiteral("ASIENTO"), QStringLiteral("APUNTE"),
                     QStringLiteral("SALDO"), QStringLiteral("CONCEPTO"), QStringLiteral("RECIBIDA")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        MonedaConDosDecimales();
        // The series gives the new invoices their numbers: with none in it yet, the first
        // declaration gets 900000 and the second 900001.
        Parametros(QStringLiteral("DigitosCuentas = 10, SerieDUARDesde = 900000, SerieDUARHasta = 999999"));
        // The function of the concept, not the account, tells the two VAT lines apart: both are on
        // 4720000000, but concept 6 marks the import VAT that the declarations split.
        Ejecutar(QStringLiteral("INSERT INTO CONCEPTO (Codigo, Funcion) VALUES (5, 'IVA Compras 1'), (6, 'IVA Compras 2'), (7, 'Proveedores')"));
        Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo) VALUES ('4720000000', 'IVA soportado'), "
                                "('4100000001', 'Aduanas'), ('6290000000', 'Servicios')"));
        // The closing entry of 2024 makes that year a closed one. 2025 has none, so its entry 10
        // can be converted.
        Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero, Fecha, NumeroDiario, Tipo) VALUES "
                                "(2024, 999, '2024-12-31', 1, 'Cierre'), (2025, 10, '2025-03-10', 3, 'Normal')"));
        Items();
    }

    // The agent's invoice entry 2025/10: the fee with its VAT on line 1 and the import VAT,
    // 31,50 without a base, on line 2.
    void Items()
    {
        // The entry balances: 31.5 + 21.11 + 100.5 = 153.11. Cases that change one of these
        // amounts or add a line rely on that, as the conversion accepts only an entry that still
        // balances after the split.
        Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, Fecha, NumeroDiario, Tipo, CodigoCuenta, "
                                "CodigoConcepto, Descripcion, NumeroDocumento, CodigoContrapartida, ImporteDebe, ImporteHaber) VALUES "
                                "(2025, 10, 1, '2025-03-10', 3, 'Normal', '4100000001', 7, 'Fra.A-77', '2025/7', '', 0, 153.11), "
                                "(2025, 10, 2, '2025-03-10', 3, 'Normal', '4720000000', 6, 'IVA importacion', '2025/7', '4100000001', 31.5, 0), "
                                "(2025, 10, 3, '2025-03-10', 3, 'Normal', '4720000000', 5, 'IVA', '2025/7', '4100000001', 21.11, 0), "
                                "(2025, 10, 4, '2025-03-10', 3, 'Normal', '6290000000', 7, 'Honorarios', '2025/7', '4100000001', 100.5, 0)"));
    }

    void Factura(int numero, int asiento, const QString &datos, double base2 = 0)
    {
        // datos is filled in last because chained arg calls scan the text again: a percent mark
        // and digit inside it could otherwise be taken for a later placeholder.
        Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Fecha, NumeroFactura, CodigoCuenta, Nombre, CIF, "
                                "CodigoPostal, CodigoMoneda, Cambio, DescripcionOperacion, NumeroAsiento, Origen, BaseImponible1, "
                                "ImporteIVA1, BaseImponible2, ImporteIVA2, BaseImponible3, ImporteIVA3, DatosAgenciaAduanas) VALUES "
                                "(2025, %1, '2025-03-10', 'A-77', '4100000001', 'Aduanas O''Neil', 'B12345678', '46001', 1, 1.5, "
                                "'Despacho', %2, 'Nacional', 100.5, 21.11, %3, 31.5, 0, 0, %4)")
                     .arg(numero)
                     .arg(asiento)
                     .arg(base2)
                     .arg(Texto(datos)));
    }

    // Makes an SQL text literal, doubling each quote: F-O'1 becomes 'F-O''1' and is stored with
    // its single quote.
    static QString Texto(const QString &t)
    {
        // replace changes the string in place, so it works on a copy of the constant argument.
        QString c = t;
        return u'\'' + c.replace(u'\'', QLatin1String("''")) + u'\'';
    }

    void Convertir()
    {
        // Both texts are emptied so that a second run in the same case is judged by its own
        // messages, not by those of the first.
        info.clear();
        error.clear();
        MDContabilidad->ConvertirDocumentosDUA(info, error);
    }

    // Each invoice made from a declaration comes back as one text, its columns joined by "|" in
    // the order of the SELECT. Decimals show a comma and dates dd/mm/yyyy. Ordering by number puts
    // the first declaration at index 0, which the cases rely on.
    QStringList Registros()
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT NumeroDocumento, Fecha, NumeroFactura, CodigoCuenta, Nombre, CIF, CodigoPostal, CodigoMoneda, "
                                    "Cambio, DescripcionOperacion, NumeroAsiento, NumeroApunte, Origen, IvaCaja, Anticipo, BaseImponible1, "
                                    "PorcentajeIVA1, ImporteIVA1, Referencia, BaseCompras1, BaseInversiones1, BaseImponible2, "
                                    "SituacionSII, SituacionBATUZ, FechaRegistro FROM RECIBIDA WHERE Origen = 'DUA' "
                                    "ORDER BY NumeroDocumento"));
    }
    QStringList ItemsIVA()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroApunte, CodigoCuenta, CodigoConcepto, Descripcion, NumeroDocumento, "
                                                      "CodigoContrapartida, ImporteDebe, ImporteHaber FROM APUNTE WHERE Ejercicio = 2025 "
                                                      "AND NumeroAsiento = 10 AND NumeroApunte <> 1 AND NumeroApunte <> 3 "
                                                      "AND NumeroApunte <> 4 ORDER BY NumeroApunte"));
    }
    // The declarations' text is also the mark of work still to do: a conversion empties it, and a
    // refused one must leave it exactly as it was.
    QString Datos(int numero)
    {
        return Valor(QStringLiteral("SELECT DatosAgenciaAduanas FROM RECIBIDA WHERE Ejercicio = 2025 AND NumeroDocumento = %1").arg(numero));
    }

    QString info, error;
};

INSTANTIATE_TEST_SUITE_P(Motores, DUA, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(DUA, UnaDeclaracionConservaElImporteDelApunte)
{
    // A declaration is one line of seven fields: invoice number, date, base, VAT rate, VAT amount,
    // reference and kind. The line break at the end must not count as a second, empty declaration.
    Factura(7, 10, QStringLiteral("F-1|15/03/2025|150.00|21|31.50|REF1|Compra\r\n"));
    Convertir();
    EXPECT_EQ(error, "");
    EXPECT_EQ(info, "Modificación del apunte 2025/10/2\r\nAlta de la factura recibida 2025/900000\r\n");
    // The existing item 2 is rewritten rather than replaced: it keeps its number, account and
    // 31,5, and takes the declaration's invoice number and the new document number.
    EXPECT_EQ(ItemsIVA(), QStringList({"2|4720000000|6|Fra.F-1|900000|4100000001|31,5|0"}));
    // Supplier, currency and exchange rate come from the agent's invoice; number, date, amounts
    // and reference from the declaration. The last field, 10/03/2025, is the date of the agent's
    // invoice, not the declaration's 15/03/2025.
    EXPECT_EQ(Registros(), QStringList({"900000|15/03/2025|F-1|4100000001|Aduanas O'Neil|B12345678|46001|1|1,5|Despacho|10|2|DUA|NO|NO|"
                                        "150|21|31,5|REF1|150|0|0|Pendiente|Pendiente|10/03/2025"}));
    EXPECT_EQ(Datos(7), "");
    // Nothing is left to convert.
    Convertir();
    // The first run emptied the text, so the second finds no work and must neither report nor add
    // anything.
    EXPECT_EQ(info, "");
    EXPECT_EQ(error, "");
    EXPECT_EQ(Registros().size(), 1);
    // The outcome is reported through the two texts alone, without opening a dialog.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(DUA, DosDeclaracionesPartenElApunteDeIVA)
{
    // Amounts written with "," read as the same decimals; the kinds choose the base columns;
    // a quote in an invoice number is kept.
    Factura(7, 10, QStringLiteral("F-O'1|15/03/2025|100,00|21|21,00|R1|Compra\r\nF-2|16/03/2025|50,00|21|10,50|R2|Inmovilizado"));
    Convertir();
    EXPECT_EQ(error, "");
    // The first declaration takes over item 2. The second needs a new item, numbered after the
    // entry's highest: 4 + 1 = 5.
    EXPECT_EQ(info, "Modificación del apunte 2025/10/2\r\nAlta de la factura recibida 2025/900000\r\n"
                    "Alta del apunte 2025/10/5\r\nAlta de la factura recibida 2025/900001\r\n");
    EXPECT_EQ(ItemsIVA(), QStringList({"2|4720000000|6|Fra.F-O'1|900000|4100000001|21|0", "5|4720000000|6|Fra.F-2|900001|4100000001|10,5|0"}));
    const QStringList r = Registros();
    // A fatal check, because reading r.at(1) from a shorter list would stop the program.
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r.at(0).startsWith(QStringLiteral("900000|15/03/2025|F-O'1|"))) << r.at(0).toStdString();
    // The last two figures are BaseCompras1 and BaseInversiones1: Compra puts the base of 100 in
    // the first.
    EXPECT_TRUE(r.at(0).contains(QStringLiteral("|10|2|DUA|NO|NO|100|21|21|R1|100|0|"))) << r.at(0).toStdString();
    EXPECT_TRUE(r.at(1).startsWith(QStringLiteral("900001|16/03/2025|F-2|"))) << r.at(1).toStdString();
    // Inmovilizado puts the base of 50 in BaseInversiones1 and leaves BaseCompras1 at 0. The 5
    // links the invoice to its own new item.
    EXPECT_TRUE(r.at(1).contains(QStringLiteral("|10|5|DUA|NO|NO|50|21|10,5|R2|0|50|"))) << r.at(1).toStdString();
    // The VAT account's balance moves by nothing: 21 + 10,50 replaces 31,50.
    EXPECT_NEAR(Filas(nucleo->Database, QStringLiteral("SELECT SUM(SaldoD13) FROM SALDO WHERE CodigoCuenta = '4720000000'"))
                    .value(0)
                    .replace(u',', u'.')
                    .toDouble(),
                0, 0.001);
    EXPECT_EQ(Datos(7), "");
}

TEST_P(DUA, ImporteConPuntoBajoConfiguracionEspanola)
{
    // A dot must be read as the decimal mark even where decimals are written with a comma: 60.25
    // is 60,25 and not 6025. 12.50 + 19.00 = 31.50 matches the VAT item. The lines end in a bare
    // line feed here, which also separates declarations.
    Factura(7, 10, QStringLiteral("F-1|15/03/2025|60.25|21|12.50|R1|Compra\nF-2|15/03/2025|90.50|21|19.00|R2|Compra\n"));
    Convertir();
    EXPECT_EQ(error, "");
    EXPECT_EQ(ItemsIVA(), QStringList({"2|4720000000|6|Fra.F-1|900000|4100000001|12,5|0", "5|4720000000|6|Fra.F-2|900001|4100000001|19|0"}));
    const QStringList r = Registros();
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r.at(0).contains(QStringLiteral("|60,25|21|12,5|R1|60,25|0|"))) << r.at(0).toStdString();
}

TEST_P(DUA, DatosIncoherentesDejanLaFacturaComoEstaba)
{
    struct Caso
    {
        const char *datos;
        double base2;
    };
    // Three lines with bases; an amount with both separators; a date that is no date.
    const Caso casos[] = {{"F-1|15/03/2025|150.00|21|31.50|R1|Compra", 12.5},
                          {"F-1|15/03/2025|1.234,56|21|31.50|R1|Compra", 0},
                          {"F-1|31/02/2025|150.00|21|31.50|R1|Compra", 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.datos);
        // Each case inserts invoice 2025/7 again, so the previous one has to go first. The items
        // need no renewal, since a refused conversion leaves them unchanged.
        Ejecutar(QStringLiteral("DELETE FROM RECIBIDA"));
        Factura(7, 10, QString::fromLatin1(c.datos), c.base2);
        Convertir();
        EXPECT_EQ(error, "El documento 2025/7 tiene datos de documentos DUA incoherentes con los importes de IVA\r\n");
        EXPECT_EQ(info, "");
        // The text stays word for word, so the user can correct it and convert again.
        EXPECT_EQ(Datos(7), QString::fromLatin1(c.datos));
        EXPECT_TRUE(Registros().isEmpty());
        EXPECT_EQ(ItemsIVA(), QStringList({"2|4720000000|6|IVA importacion|2025/7|4100000001|31,5|0"}));
    }
}

// The declarations' VAT, each in cents, must add up to the VAT item (31,50) before anything is
// written: one cent short, in one declaration or two, leaves the invoice as it is.
TEST_P(DUA, DeclaracionesQueNoSumanElApunteDeIVA)
{
    // Against 31.50 the sums are 31.49, 31.49, 31.51 and 31.71. Too much is refused just like too
    // little, and a third declaration is added in like the others.
    for (const char *datos : {"F-1|15/03/2025|100.00|21|21.00|R1|Compra\nF-2|16/03/2025|50.00|21|10.49|R2|Compra",
                              "F-1|15/03/2025|150.00|21|31.49|R1|Compra", "F-1|15/03/2025|150.00|21|31,51|R1|Compra",
                              "F-1|15/03/2025|100.00|21|21.00|R1|Compra\nF-2|16/03/2025|50.00|21|10.50|R2|Compra\n"
                              "F-3|17/03/2025|1.00|21|0.21|R3|Compra"}) {
        SCOPED_TRACE(datos);
        Ejecutar(QStringLiteral("DELETE FROM RECIBIDA"));
        Factura(7, 10, QString::fromLatin1(datos));
        Convertir();
        EXPECT_EQ(error, "El documento 2025/7 tiene datos de documentos DUA incoherentes con los importes de IVA\r\n");
        EXPECT_EQ(info, "");
        EXPECT_EQ(Datos(7), QString::fromLatin1(datos));
        EXPECT_TRUE(Registros().isEmpty());
        EXPECT_EQ(ItemsIVA(), QStringList({"2|4720000000|6|IVA importacion|2025/7|4100000001|31,5|0"}));
        // No balance row at all may exist: the balances are written along with the items, so one
        // here would mean that part of the conversion had remained.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SALDO")), "0");
        EXPECT_TRUE(MDContabilidad->CuadreAsientoOK(2025, 10));
    }
}

// Declarations that add up in cents are converted; a thousandth counts as nothing.
TEST_P(DUA, DeclaracionesQueSumanElApunteDeIVA)
{
    struct Caso
    {
        const char *datos;
        QStringList items;
    };
    // 21.05 + 10.45 = 31.50. In the second case 21,004 is first rounded to 21.00, which with 10.50
    // gives 31.50, and the item stores the rounded 21.
    const Caso casos[] = {
        {"F-1|15/03/2025|100.25|21|21.05|R1|Compra\nF-2|16/03/2025|49.75|21|10.45|R2|Compra",
         {"2|4720000000|6|Fra.F-1|900000|4100000001|21,05|0", "5|4720000000|6|Fra.F-2|900001|4100000001|10,45|0"}},
        {"F-1|15/03/2025|100.00|21|21,004|R1|Compra\nF-2|16/03/2025|50.00|21|10.50|R2|Compra",
         {"2|4720000000|6|Fra.F-1|900000|4100000001|21|0", "5|4720000000|6|Fra.F-2|900001|4100000001|10,5|0"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.datos);
        // Unlike the refused cases, a conversion changes all three tables. Without emptying them
        // and inserting the items anew, the second case would find item 2 already split, item 5
        // present and the numbers 900000 and 900001 taken.
        Ejecutar(QStringLiteral("DELETE FROM RECIBIDA"));
        Ejecutar(QStringLiteral("DELETE FROM APUNTE"));
        Ejecutar(QStringLiteral("DELETE FROM SALDO"));
        Items();
        Factura(7, 10, QString::fromLatin1(c.datos));
        Convertir();
        EXPECT_EQ(error, "");
        EXPECT_EQ(ItemsIVA(), c.items);
        EXPECT_EQ(Registros().size(), 2);
        // The new invoices together carry exactly the VAT of the item they were split from.
        EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(ImporteIVA1) FROM RECIBIDA WHERE Origen = 'DUA'")), "31,5");
        EXPECT_TRUE(MDContabilidad->CuadreAsientoOK(2025, 10));
        EXPECT_EQ(Datos(7), "");
    }
}

// An agent's entry that does not balance stays as it is even when the declarations match its
// VAT item: the split is undone.
TEST_P(DUA, AsientoDescuadradoTrasElRepartoDeshaceLaFactura)
{
    // One cent more in credit than in debit: 153.12 against 153.11. The declarations still add up
    // to 31.50, so the check on their sum passes and only the balance of the entry can refuse
    // them.
    Ejecutar(QStringLiteral("UPDATE APUNTE SET ImporteHaber = 153.12 WHERE NumeroApunte = 1"));
    const QString datos = QStringLiteral("F-1|15/03/2025|100.00|21|21.00|R1|Compra\r\nF-2|16/03/2025|50.00|21|10.50|R2|Inmovilizado");
    Factura(7, 10, datos);
    Convertir();
    // The message is the same as for amounts that do not match, so the user cannot tell the two
    // causes apart by it.
    EXPECT_EQ(error, "El documento 2025/7 tiene datos de documentos DUA incoherentes con los importes de IVA\r\n");
    EXPECT_EQ(info, "");
    EXPECT_TRUE(Registros().isEmpty());
    // Item 2 is back with its first description, document number and amount, and item 5 is gone.
    EXPECT_EQ(ItemsIVA(), QStringList({"2|4720000000|6|IVA importacion|2025/7|4100000001|31,5|0"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SALDO")), "0");
    EXPECT_EQ(Datos(7), datos);
    // The numbers of the series were not used up.
    Ejecutar(QStringLiteral("UPDATE APUNTE SET ImporteHaber = 153.11 WHERE NumeroApunte = 1"));
    // With the entry balanced again, the same invoice is converted and gets 900000, 900001 and
    // item 5, the numbers the undone attempt would have had.
    Convertir();
    EXPECT_EQ(error, "");
    EXPECT_EQ(info, "Modificación del apunte 2025/10/2\r\nAlta de la factura recibida 2025/900000\r\n"
                    "Alta del apunte 2025/10/5\r\nAlta de la factura recibida 2025/900001\r\n");
}

TEST_P(DUA, SinApunteDeIVA)
{
    // Item 2 keeps its account and amount, but its concept no longer has the function that marks
    // import VAT, so no item is found to split. This has its own message, apart from the one for
    // amounts.
    Ejecutar(QStringLiteral("UPDATE CONCEPTO SET Funcion = 'Otra' WHERE Codigo = 6"));
    Factura(7, 10, QStringLiteral("F-1|15/03/2025|150.00|21|31.50|R1|Compra"));
    Convertir();
    EXPECT_EQ(error, "El documento 2025/7 no tiene un apunte correctamente formado para los datos de documentos DUA\r\n");
    EXPECT_TRUE(Registros().isEmpty());
}

TEST_P(DUA, AsientoDeUnEjercicioCerradoNoSeConvierte)
{
    Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero, Fecha, NumeroDiario, Tipo) VALUES (2024, 20, '2024-12-31', 3, 'Normal')"));
    // The declaration's 8.25 equals the invoice's VAT, so its amounts give no reason to refuse it.
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, NumeroAsiento, BaseImponible1, ImporteIVA1, "
                            "DatosAgenciaAduanas) VALUES (2024, 3, 20, 0, 8.25, 'F-9|20/12/2024|39.29|21|8.25|R9|Compra')"));
    Convertir();
    // Entry 20 has no items, so an attempt would have left a message. Both texts empty show that
    // the invoice of a closed year is passed over without being tried.
    EXPECT_EQ(error, "");
    EXPECT_EQ(info, "");
    EXPECT_EQ(Valor(QStringLiteral("SELECT DatosAgenciaAduanas FROM RECIBIDA WHERE Ejercicio = 2024 AND NumeroDocumento = 3")),
              "F-9|20/12/2024|39.29|21|8.25|R9|Compra");
}

TEST_P(DUA, FalloEnLaSegundaDeclaracionDeshaceLaFactura)
{
    // The server refuses the second declaration's item: the invoice's conversion is undone.
    ApunteConRestriccion(QStringLiteral("ImporteDebe <> 10.5"));
    // None of the agent's items has a debit of 10.5, so all four go in and the restriction stops
    // only the second declaration's item.
    Items();
    const QString datos = QStringLiteral("F-1|15/03/2025|100.00|21|21.00|R1|Compra\r\nF-2|16/03/2025|50.00|21|10.50|R2|Compra");
    Factura(7, 10, datos);
    Convertir();
    // The error names item 5, the one that could not be saved. The first declaration had gone
    // through by then, yet info stays empty, because what was undone is not reported as done.
    EXPECT_EQ(error, "El apunte 2025/10/5 no ha sido grabado\r\n");
    EXPECT_EQ(info, "");
    EXPECT_TRUE(Registros().isEmpty());
    // The first declaration had already turned item 2 into 21 on document 900000. Seeing 31,5
    // again proves that the undoing covers the whole invoice and not just the failed step.
    EXPECT_EQ(ItemsIVA(), QStringList({"2|4720000000|6|IVA importacion|2025/7|4100000001|31,5|0"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SALDO")), "0");
    EXPECT_EQ(Datos(7), datos);
    // Without the refusal a second run converts it, once.
    Ejecutar(QStringLiteral("DROP TABLE APUNTE"));
    // The new APUNTE has no restriction and no rows, so the agent's items are inserted again. The
    // invoice in RECIBIDA still holds its text and needs no renewal.
    CrearTablas({QStringLiteral("APUNTE")});
    Items();
    Convertir();
    EXPECT_EQ(error, "");
    EXPECT_EQ(Registros().size(), 2);
    EXPECT_EQ(ItemsIVA().size(), 2);
    Convertir();
    EXPECT_EQ(info, "");
    EXPECT_EQ(Registros().size(), 2);
    // The agent's four items plus the one added for the second declaration. A repeated conversion
    // would have left more.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM APUNTE")), "5");
}

} // namespace
