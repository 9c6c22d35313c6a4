// Entry types and counter-entries: whether a year has entries of some types, what kind an
// entry is, whether the document behind an item is settled, the counter-entry of an entry (all
// or nothing), the last exchange rate of a document, the recording of amounts of origin and the
// date of the last opening entry.
#include "ContabilidadMotoresPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/rtl/DateTime.h"

namespace {

// Checks how MDContabilidad classifies entries, settles documents and writes counter-entries, on
// SQLite and PostgreSQL. The cases insert headings with Asiento and items with plain SQL, call the
// module and read the tables back. Rows inserted this way leave SALDO untouched, so the balances
// found there come from the module's own postings.
class TiposAsiento : public ContabilidadMotores
{
protected:
    void SetUp() override
    {
        ContabilidadMotores::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("CUENTA"), QStringLiteral("ASIENTO"), QStringLiteral("APUNTE"),
                     QStringLiteral("SALDO"), QStringLiteral("CONCEPTO"), QStringLiteral("EMITIDA"), QStringLiteral("RECIBIDA"),
                     QStringLiteral("COBRO"), QStringLiteral("PAGO")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        MonedaConDosDecimales();
        // The cases rely on these codes: items with concept 20 are collections, with 21 payments
        // and with 30 exchange differences.
        Parametros(QStringLiteral("CodigoConceptoCobro = 20, CodigoConceptoPago = 21, ContabDirectaRemesas = 'SI', "
                                  "CodigoConceptoDifCambio = 30"));
    }

    // Writes just the heading, in diary 1. The items, where a case needs them, are inserted apart
    // with the same year and number.
    void Asiento(int ejercicio, int numero, const char *fecha, const char *tipo)
    {
        Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero, Fecha, NumeroDiario, Tipo) VALUES (%1, %2, '%3', 1, '%4')")
                     .arg(ejercicio)
                     .arg(numero)
                     .arg(QLatin1String(fecha), QLatin1String(tipo)));
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, TiposAsiento, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(TiposAsiento, HayAsientosDeAlgunoDeLosTipos)
{
    Asiento(2024, 1, "2024-01-01", "Apertura");
    Asiento(2025, 99, "2025-12-31", "Cierre");
    struct Caso
    {
        const char *tipos;
        int ejercicio;
        bool hay;
    };
    // One type of the list is enough, but it must be in the year asked for: the opening entry
    // belongs to 2024, so "Apertura" is false for 2025. In the last two rows the quotes are part
    // of a type name. 2023 has no entries, so the answer there must stay false.
    const Caso casos[] = {{"Apertura;Cierre", 2024, true}, {"Apertura;Cierre", 2025, true}, {"Apertura", 2025, false},
                          {"Cierre", 2025, true},          {"Apertura;Cierre", 2023, false}, {"O'Neil;Cierre", 2025, true},
                          {"x' OR 'a'='a", 2023, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipos);
        EXPECT_EQ(MDContabilidad->HayTipoAsiento(QString::fromLatin1(c.tipos), c.ejercicio), c.hay);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(TiposAsiento, TipoDeUnAsientoPorSusApuntes)
{
    Ejecutar(QStringLiteral("INSERT INTO CONCEPTO (Codigo, Funcion) VALUES (1, 'Clientes Varios'), (2, 'IVA Compras 1'), (3, 'Bancos')"));
    Asiento(2025, 5, "2025-03-01", "Normal");
    Asiento(2025, 6, "2025-03-01", "Normal");
    Asiento(2025, 7, "2025-03-01", "Normal");
    Asiento(2025, 8, "2025-03-01", "Normal");
    // Entries 5 and 6 hold the same two concepts in opposite order, so the first item decides
    // between sales and purchases. In entry 7 the mark is in the second item, which shows that the
    // search does not stop at the first.
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, CodigoConcepto, Descripcion) VALUES "
                            "(2025, 5, 1, 1, 'Factura'), (2025, 5, 2, 2, 'IVA'), (2025, 6, 1, 2, 'IVA'), (2025, 6, 2, 1, 'x'), "
                            "(2025, 7, 1, 3, 'Banco'), (2025, 7, 2, 3, '$Contraasiento:2024/3'), (2025, 8, 1, 3, 'Banco')"));
    EXPECT_EQ(MDContabilidad->GetTipoAsiento(2025, 5), "Normal,Ventas");
    EXPECT_EQ(MDContabilidad->GetTipoAsiento(2025, 6), "Normal,Compras");
    // The mark replaces the whole answer, including the "Normal" of the heading.
    EXPECT_EQ(MDContabilidad->GetTipoAsiento(2025, 7), "Contraasiento");
    EXPECT_EQ(MDContabilidad->GetTipoAsiento(2025, 8), "Normal");
    // An entry that does not exist gives an empty text.
    EXPECT_EQ(MDContabilidad->GetTipoAsiento(2025, 9), "");
}

TEST_P(TiposAsiento, ConciliacionPorDocumento)
{
    // Issued invoice 2025/40 (100,50 + 21,10 of VAT) posted in entry 12; its collection item in
    // entry 13 names the bill 2025/40/1.
    Ejecutar(QStringLiteral("INSERT INTO EMITIDA (Ejercicio, NumeroDocumento, NumeroAsiento, BaseImponible1, ImporteIVA1) "
                            "VALUES (2025, 40, 12, 100.50, 21.10)"));
    // The two bills add up to the invoice: 2 * 60.80 = 121.60 = 100.50 + 21.10. At first just one
    // of them is accounted.
    Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe, Situacion) VALUES "
                            "(2025, 40, 1, 60.80, 'Contabilizado'), (2025, 40, 2, 60.80, 'Remesable')"));
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, CodigoConcepto, NumeroDocumento) VALUES "
                            "(2025, 12, 1, 1, '40'), (2025, 13, 1, 20, '2025/40/1'), (2025, 13, 2, 20, ''), "
                            "(2025, 13, 3, 20, '2025/40/1/9')"));
    EXPECT_FALSE(MDContabilidad->EsApunteConciliadoPorDocumento(2025, 13, 1));
    // Item 12/1 carries the bare number 40 and belongs to the invoice's own entry, while 13/1
    // names a bill. Both must lead to the same invoice and so to the same answer.
    EXPECT_FALSE(MDContabilidad->EsApunteConciliadoPorDocumento(2025, 12, 1));
    Ejecutar(QStringLiteral("UPDATE COBRO SET Situacion = 'Contabilizado'"));
    EXPECT_TRUE(MDContabilidad->EsApunteConciliadoPorDocumento(2025, 13, 1));
    EXPECT_TRUE(MDContabilidad->EsApunteConciliadoPorDocumento(2025, 12, 1));
    // Without direct remittances only the bills out of risk count.
    Ejecutar(QStringLiteral("UPDATE PARACONT SET ContabDirectaRemesas = 'NO'"));
    // The bills are still 'Contabilizado', which was enough a moment ago. The parameter alone
    // turns the answer round.
    EXPECT_FALSE(MDContabilidad->EsApunteConciliadoPorDocumento(2025, 13, 1));
    // No document, an auxiliary document, no item.
    EXPECT_FALSE(MDContabilidad->EsApunteConciliadoPorDocumento(2025, 13, 2));
    EXPECT_FALSE(MDContabilidad->EsApunteConciliadoPorDocumento(2025, 13, 3));
    EXPECT_FALSE(MDContabilidad->EsApunteConciliadoPorDocumento(2025, 13, 9));

    // A received intra-community invoice: settled once its accounted payments reach its bases.
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, NumeroAsiento, Origen, BaseImponible1, ImporteIVA1) "
                            "VALUES (2025, 41, 14, 'Intracomunitario', 250.50, 52.61)"));
    // Two payments of 125.25 make exactly the base of 250.50. Were the VAT of 52.61 counted too,
    // the sum would be 303.11 and the invoice would remain unsettled after both payments.
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Importe, Situacion) VALUES "
                            "(2025, 41, 1, 125.25, 'Contabilizado'), (2025, 41, 2, 125.25, 'Pendiente')"));
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, CodigoConcepto, NumeroDocumento) VALUES "
                            "(2025, 15, 1, 21, '2025/41/1')"));
    EXPECT_FALSE(MDContabilidad->EsApunteConciliadoPorDocumento(2025, 15, 1));
    Ejecutar(QStringLiteral("UPDATE PAGO SET Situacion = 'Contabilizado'"));
    EXPECT_TRUE(MDContabilidad->EsApunteConciliadoPorDocumento(2025, 15, 1));
}

TEST_P(TiposAsiento, ContraasientoEnElEjercicioSiguiente)
{
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo) VALUES ('4300000001'), ('7000000001')"));
    Asiento(2024, 50, "2024-12-31", "Normal");
    Asiento(2025, 1, "2025-01-01", "Apertura");
    // The highest number in 2025, from which the counter-entry gets number 8. Its year comes from
    // the date passed in, not from the entry it cancels.
    Asiento(2025, 7, "2025-01-05", "Normal");
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, Fecha, NumeroDiario, CodigoCuenta, "
                            "CodigoConcepto, Descripcion, NumeroDocumento, CodigoContrapartida, ImporteDebe, ImporteHaber, ImporteOrigen, "
                            "Destino, Destino2, Observaciones, Marca, Tipo) VALUES "
                            "(2024, 50, 1, '2024-12-31', 1, '4300000001', 5, 'Venta O''Neil', '2024/9', '7000000001', 100.5, 0, 12.5, "
                            "'A', 'B', 'obs', 2, 'Normal'), "
                            "(2024, 50, 2, '2024-12-31', 1, '7000000001', 5, 'Venta', '2024/9', '4300000001', 0, 100.5, 0, '', '', '', 0, 'Normal')"));
    const QString contraasiento = MDContabilidad->ContabilizarContraasiento(2024, 50, EncodeDate(2025, 1, 10));
    EXPECT_EQ(contraasiento, "2025/8");
    // The row also holds the diary and the type. The first ten characters keep just the date.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Fecha, NumeroDiario, Tipo FROM ASIENTO WHERE Ejercicio = 2025 AND Numero = 8")).left(10) ,
              "10/01/2025");
    // Amounts stay on their own side with the sign changed: a debit of 100.50 becomes a debit of
    // -100.50, not a credit. The amount of origin changes sign too. Destinations, notes and mark
    // are copied, while the concept becomes 0, the document is emptied and the description points
    // to the entry cancelled.
    EXPECT_EQ(Filas(nucleo->Database,
                    QStringLiteral("SELECT NumeroApunte, CodigoCuenta, CodigoConcepto, Descripcion, NumeroDocumento, CodigoContrapartida, "
                                   "ImporteDebe, ImporteHaber, ImporteOrigen, Destino, Destino2, Observaciones, Marca FROM APUNTE "
                                   "WHERE Ejercicio = 2025 AND NumeroAsiento = 8 ORDER BY NumeroApunte")),
              QStringList({"1|4300000001|0|Contraasiento:2024/50||7000000001|-100,5|0|-12,5|A|B|obs|2",
                           "2|7000000001|0|Contraasiento:2024/50||4300000001|0|-100,5|0||||0"}));
    EXPECT_EQ(MDContabilidad->GetTipoAsiento(2025, 8), "Contraasiento");
    // The balances of January of the new year carry the negated amounts.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SaldoD1, SaldoH1, SaldoD13 FROM SALDO WHERE Ejercicio = 2025 AND CodigoCuenta = '4300000001'")),
              "-100,5|0|-100,5");
    EXPECT_EQ(Valor(QStringLiteral("SELECT SaldoH1 FROM SALDO WHERE Ejercicio = 2025 AND CodigoCuenta = '7000000001'")), "-100,5");
    // An entry that does not exist: an error, nothing written.
    EXPECT_TRUE(MDContabilidad->ContabilizarContraasiento(2024, 51, EncodeDate(2025, 1, 10)).startsWith(
        QLatin1String("Error: No ha sido posible grabar el asiento. Mensaje: ")));
    // Entries 50, 1, 7 and the new 8. The failed call must not leave a heading without items.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO")), "4");
}

// A refused item: no counter-entry at all, no balance changed, and the error told.
TEST_P(TiposAsiento, UnApunteRechazadoNoDejaContraasiento)
{
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo) VALUES ('4300000001'), ('7000000001')"));
    // The counter-entry's second item has a credit of -181.50 and breaks this condition. The
    // first, with a credit of 0, meets it, so the failure comes halfway, with one item already
    // accepted.
    ApunteConRestriccion(QStringLiteral("ImporteHaber > -100"));
    Asiento(2025, 20, "2025-03-01", "Normal");
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, Fecha, CodigoCuenta, ImporteDebe, ImporteHaber) "
                            "VALUES (2025, 20, 1, '2025-03-01', '4300000001', 181.5, 0), (2025, 20, 2, '2025-03-01', '7000000001', 0, 181.5)"));
    const QString respuesta = MDContabilidad->ContabilizarContraasiento(2025, 20, EncodeDate(2025, 3, 2));
    EXPECT_TRUE(respuesta.startsWith(QLatin1String("Error: No ha sido posible grabar el asiento. Mensaje: "))) << respuesta.toStdString();
    // Just entry 20 remains. The heading of the counter-entry must be undone with its items.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO")), "1");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM APUNTE")), "2");
    // The original items were inserted without balances, so a row here could come just from the
    // accepted first item.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SALDO")), "0");
    // These flags are shared state. Left set, they would make later postings behave as part of a
    // transaction that is over.
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

// The analytic entry linked to a cancelled item goes with it, its balances reversed; a cost
// centre in Destino removes nothing.
TEST_P(TiposAsiento, ContraasientoConAnalitica)
{
    Parametros(QStringLiteral("ContabilidadAnalitica = 'SI', ContadorAnalitica = 900000, NumeroDiarioAnalitica = 9"));
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo) VALUES ('6000000001'), ('9000000001')"));
    Asiento(2025, 20, "2025-03-01", "Normal");
    Asiento(2025, 900001, "2025-03-01", "Normal");
    Asiento(2025, 900002, "2025-03-01", "Normal");
    // The text "Asiento:900001" in Destino is the link to the analytic entry. The second item has
    // a plain cost centre there, which must not be taken for a link.
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, Fecha, CodigoCuenta, ImporteDebe, Destino) "
                            "VALUES (2025, 20, 1, '2025-03-01', '6000000001', 12.5, 'Asiento:900001'), "
                            "(2025, 20, 2, '2025-03-01', '6000000001', 2.5, 'A')"));
    // Posted through the module and not by SQL, so that SALDO holds the 12.50 of March that the
    // cancellation must take away again. The rest of the case has no meaning without it, hence the
    // assertion.
    ASSERT_EQ(MDContabilidad->AgregarApunte(2025, 900001, 0, EncodeDate(2025, 3, 1), 9, QStringLiteral("Normal"),
                                            QStringLiteral("9000000001"), 0, QStringLiteral("x"), QString(), QString(), 12.5, 0,
                                            QString(), QString(), 0),
              1);
    // The next number after 20 is 21 although 900001 and 900002 exist: numbers above the analytic
    // counter do not take part in the ordinary numbering.
    EXPECT_EQ(MDContabilidad->ContabilizarContraasiento(2025, 20, EncodeDate(2025, 3, 20)), "2025/21");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO WHERE Numero = 900001")), "0");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM APUNTE WHERE NumeroAsiento = 900001")), "0");
    // The balance row stays, with its amounts back at zero.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SaldoD3, SaldoD13 FROM SALDO WHERE CodigoCuenta = '9000000001'")), "0|0");
    // Entry 900002 lies in the analytic range too, but no item points to it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO WHERE Numero = 900002")), "1");
}

TEST_P(TiposAsiento, UltimoCambioDeUnDocumento)
{
    // A stored rate of 0 means that there is none and is answered with 1, so that a conversion
    // leaves the amount as it is.
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Cambio) VALUES (2025, 7, 0), (2025, 8, 1.25)"));
    EXPECT_EQ(MDContabilidad->GetUltimoCambio(QStringLiteral("RECIBIDA"), QStringLiteral("2025/7"), QStringLiteral("4000000001")), 1);
    EXPECT_DOUBLE_EQ(MDContabilidad->GetUltimoCambio(QStringLiteral("RECIBIDA"), QStringLiteral("2025/8"), QStringLiteral("4000000001")),
                     1.25);
    // A table name that is no plain name does not reach the statement.
    EXPECT_EQ(MDContabilidad->GetUltimoCambio(QStringLiteral("RECIBIDA; DELETE FROM RECIBIDA"), QStringLiteral("2025/8"),
                                              QStringLiteral("4000000001")),
              1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RECIBIDA")), "2");
    // The latest exchange-difference item of the document on the account wins.
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, Fecha, CodigoCuenta, CodigoConcepto, "
                            "NumeroDocumento, Observaciones) VALUES "
                            "(2025, 3, 1, '2025-02-01', '4000000001', 30, '2025/8', 'Cambio: 1,1'), "
                            "(2025, 4, 1, '2025-03-01', '4000000001', 30, '2025/8', 'Cambio: 1,175'), "
                            "(2025, 5, 1, '2025-04-01', '4000000002', 30, '2025/8', 'Cambio: 2,5')"));
    EXPECT_DOUBLE_EQ(MDContabilidad->GetUltimoCambio(QStringLiteral("RECIBIDA"), QStringLiteral("2025/8"), QStringLiteral("4000000001")),
                     1.175);
}

TEST_P(TiposAsiento, RegistroDelImporteDeOrigen)
{
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET CodigoMonedaBase = 1"));
    // The module keeps this table open, so a change made by SQL is not seen until it is refreshed.
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    struct Caso
    {
        const char *registrar;
        int moneda;
        double cambio;
        bool hay;
    };
    // The first row meets every condition: recording switched on, a currency that is neither 0 nor
    // the base currency 1, and a rate other than 0. Each other row breaks one of them.
    const Caso casos[] = {{"SI", 2, 1.25, true}, {"SI", 1, 1.25, false}, {"SI", 0, 1.25, false},
                          {"SI", 2, 0, false},   {"NO", 2, 1.25, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.registrar << " " << c.moneda << " " << c.cambio);
        // Nothing is refreshed after this update, so the call itself has to pick up the new value.
        Ejecutar(QStringLiteral("UPDATE PARACONT SET RegistrarImporteOrigen = '%1'").arg(QLatin1String(c.registrar)));
        EXPECT_EQ(MDContabilidad->HayRegistroImporteOrigen(c.moneda, c.cambio), c.hay);
    }
}

TEST_P(TiposAsiento, FechaDeLaUltimaApertura)
{
    Parametros(QStringLiteral("MesInicioEjercicio = 7"));
    // With no entries at all the answer is the first day of the year, 1 July because of the
    // starting month.
    EXPECT_EQ(MDContabilidad->GetFechaUltimaApertura(2024, EncodeDate(2024, 9, 1)), EncodeDate(2024, 7, 1));
    Asiento(2024, 5, "2024-08-03", "Normal");
    // Without an opening entry the date of the year's ordinary entry is used, here 3 August.
    EXPECT_EQ(MDContabilidad->GetFechaUltimaApertura(2024, EncodeDate(2024, 9, 1)), EncodeDate(2024, 8, 3));
    Asiento(2023, 1, "2023-07-01", "Apertura");
    Asiento(2024, 1, "2024-07-01", "Apertura");
    // Once there is an opening entry, it goes before the ordinary one of August.
    EXPECT_EQ(MDContabilidad->GetFechaUltimaApertura(2024, EncodeDate(2024, 9, 1)), EncodeDate(2024, 7, 1));
    // The last day of year 2023 falls before the opening of July 2024, so the one of 2023 applies.
    EXPECT_EQ(MDContabilidad->GetFechaUltimaApertura(2023, EncodeDate(2024, 6, 30)), EncodeDate(2023, 7, 1));
}

} // namespace
