// The invoice registers of the accounting: next document numbers by kind and series, invoice
// totals by origin, the origin behind a self-invoice, where a period's sales invoices come
// from, an invoice item's destination and auxiliary collection and payment references.
#include "ContabilidadPrueba.h"

namespace {

class DocumentosContables : public Contabilidad
{
protected:
    void SetUp() override
    {
        Contabilidad::SetUp();
        // The base may have skipped or failed the case; the return keeps the tables from being
        // made in that event.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("RECIBIDA"), QStringLiteral("EMITIDA"), QStringLiteral("SERIE"),
                     QStringLiteral("APUNTE"), QStringLiteral("FACTURA")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Parametros(QStringLiteral("1"));
    }

    // Inserts sales invoices with just year and number, all that the numbering looks at.
    void Emitidas(std::initializer_list<int> numeros, int ejercicio = 2024)
    {
        for (int n : numeros)
            Ejecutar(QStringLiteral("INSERT INTO EMITIDA (Ejercicio, NumeroDocumento) VALUES (%1, %2)").arg(ejercicio).arg(n));
    }
};

TEST_F(DocumentosContables, SiguienteDocumentoDeCompras)
{
    // Self-invoices take their numbers from 900 to 999; the ordinary numbering has to leave that
    // range out.
    Parametros(QStringLiteral("SerieAutofacturaRDesde = 900, SerieAutofacturaRHasta = 999"));
    // With no invoices yet, a series starts at its first number and the ordinary numbering at 1.
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoCompras(2024, 0, QStringLiteral("Autofactura")), 900);
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoCompras(2024, 0), 1);
    // 120 and 123 are ordinary numbers and 904 falls in the self-invoice series, so each numbering
    // has its own highest.
    for (int n : {120, 123, 904})
        Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento) VALUES (2024, %1)").arg(n));
    // A higher number in another year must not count: each year has its own numbering.
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento) VALUES (2023, 500)"));
    // 123 + 1 = 124. Counting 904 would give 905, and counting 2023 would give 501.
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoCompras(2024, 0), 124);
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoCompras(2024, 0, QStringLiteral("Autofactura")), 905);
}

TEST_F(DocumentosContables, SiguienteDocumentoDeVentasPorClase)
{
    // Credit notes take 500 to 599 and self-invoices 900 to 999, so the ordinary numbering has two
    // ranges to leave out.
    Parametros(QStringLiteral("SerieAutofacturaEDesde = 900, SerieAutofacturaEHasta = 999, "
                              "SerieAbonosEDesde = 500, SerieAbonosEHasta = 599"));
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0, QStringLiteral("Autofactura")), 900);
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0, QStringLiteral("Abono")), 500);
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0), 1);
    // One highest number for each kind: 123 ordinary, 512 among the credit notes, 904 among the
    // self-invoices. 17 shows that the highest counts and not the first gap.
    Emitidas({17, 123, 512, 904});
    Emitidas({300}, 2023);
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0), 124);
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0, QStringLiteral("Abono")), 513);
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0, QStringLiteral("Autofactura")), 905);
    // Without credit-note and self-invoice series the ordinary number is the year's highest.
    Parametros(QStringLiteral("1"));
    // With the ranges gone, 904 is an ordinary number like the others: 904 + 1 = 905.
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0), 905);
    // Numbers are read, not reserved: asked twice, the same number.
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0), 905);
}

TEST_F(DocumentosContables, SiguienteDocumentoDeVentasPorSerie)
{
    // NumeroDigitos is the length of the whole document number, with the series code at its front.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (12, 6), (13, 2), (14, 12)"));
    // Without numbering by series, no number.
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0, QStringLiteral("Serie:12")), 0);
    Parametros(QStringLiteral("SeriesFacturasEmitidas = 'SI'"));
    // Series 12 with 6 digits leaves four for the count: 12 x 10000 + 1 = 120001.
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0, QStringLiteral("Serie:12")), 120001);
    // 119999 and 130000 lie just outside the series and must not count, although 130000 is the
    // highest of the year. Within it the highest is 120017, so 120018 follows.
    Emitidas({119999, 120000, 120017, 130000});
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0, QStringLiteral("Serie:12")), 120018);
    Emitidas({129999});
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0, QStringLiteral("Serie:12")), 130000);
    // 2 and 12 digits count as 9.
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0, QStringLiteral("Serie:13")), 130000001);
    // Nine digits leave seven after the code: 14 x 10000000 + 1 = 140000001. The number thus stays
    // within a 32-bit integer.
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0, QStringLiteral("Serie:14")), 140000001);
    // A series that does not exist, or a code that is no number.
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0, QStringLiteral("Serie:77")), 0);
    // All that follows the colon has to be a number. Taking just the leading 12 would give a
    // number from a series nobody asked for.
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0, QStringLiteral("Serie:12 OR 1=1")), 0);
    EXPECT_EQ(MDContabilidad->SiguienteDocumentoVentas(2024, 0, QStringLiteral("Serie")), 0);
}

TEST_F(DocumentosContables, TotalesPorOrigen)
{
    struct Caso
    {
        const char *tabla, *origen;
        // The bases add up to 112.5, the VAT to 28.5 and the surcharges to 5.7. Ordinary origins
        // take everything, 146.7. The special sales origins take the bases alone. For purchases,
        // three origins leave out the first VAT and the surcharges but keep the other two VAT
        // amounts: 112.5 + 5 + 2.5 = 120.
        double total;
    };
    // Bases 100 and 12,5; VAT 21, 5 and 2,5; surcharges 5,2 and 0,5.
    const Caso casos[] = {
        {"EMITIDA", "Inversion SP", 112.5},     {"EMITIDA", "Intracomunitario", 112.5}, {"EMITIDA", "Autofactura", 112.5},
        {"EMITIDA", "Plaza-Exenta", 112.5},     {"EMITIDA", "Intracomunitario SP", 112.5},
        {"EMITIDA", "Nacional", 146.7},         {"EMITIDA", "Extracomunitario SP", 146.7},
        {"RECIBIDA", "Intracomunitario", 112.5}, {"RECIBIDA", "Plaza-Exenta", 112.5},
        {"RECIBIDA", "Autofactura", 120},       {"RECIBIDA", "Inversion SP", 120}, {"RECIBIDA", "Intracomunitario SP", 120},
        {"RECIBIDA", "", 146.7},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + c.origen);
        // Every case inserts document 2024/7 again, so the row of the one before is removed.
        Ejecutar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.tabla)));
        Ejecutar(QStringLiteral("INSERT INTO %1 (Ejercicio, NumeroDocumento, Origen, BaseImponible1, BaseImponible2, BaseImponible3, "
                                "ImporteIVA1, ImporteIVA2, ImporteIVA3, ImporteRgo1, ImporteRgo2, ImporteRgo3) "
                                "VALUES (2024, 7, '%2', 100, 12.5, 0, 21, 5, 2.5, 5.2, 0.5, 0)")
                     .arg(QLatin1String(c.tabla), QLatin1String(c.origen)));
        const bool emitida = QLatin1String(c.tabla) == QLatin1String("EMITIDA");
        const double total = emitida ? MDContabilidad->CalculaTotalFacturaEmitida(2024, 7)
                                     : MDContabilidad->CalculaTotalFacturaRecibida(2024, 7);
        EXPECT_NEAR(total, c.total, 1e-9);
        // An invoice that does not exist totals 0. Sales ask for another number and purchases for
        // another year, so both parts of the key are put to use.
        EXPECT_EQ(emitida ? MDContabilidad->CalculaTotalFacturaEmitida(2024, 8) : MDContabilidad->CalculaTotalFacturaRecibida(2023, 7), 0);
    }
    // The figures of the rule's own examples.
    Ejecutar(QStringLiteral("DELETE FROM EMITIDA"));
    Ejecutar(QStringLiteral("INSERT INTO EMITIDA (Ejercicio, NumeroDocumento, Origen, BaseImponible1, ImporteIVA1) VALUES "
                            "(2024, 1, 'Inversion SP', 100, 21), (2024, 2, 'Nacional', 100, 21)"));
    EXPECT_DOUBLE_EQ(MDContabilidad->CalculaTotalFacturaEmitida(2024, 1), 100);
    EXPECT_DOUBLE_EQ(MDContabilidad->CalculaTotalFacturaEmitida(2024, 2), 121);
    Ejecutar(QStringLiteral("DELETE FROM RECIBIDA"));
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Origen, BaseImponible1, ImporteIVA1, ImporteIVA2) "
                            "VALUES (2024, 1, 'Autofactura', 100, 21, 5)"));
    // The first VAT, 21, is left out and the second, 5, is kept: 100 + 5 = 105.
    EXPECT_DOUBLE_EQ(MDContabilidad->CalculaTotalFacturaRecibida(2024, 1), 105);
}

TEST_F(DocumentosContables, OrigenDeUnaAutofactura)
{
    // Invoices of the two registers are paired by entry and item: 900 and 33 share 40/2, 901 and
    // 34 share 41/1.
    Ejecutar(QStringLiteral("INSERT INTO EMITIDA (Ejercicio, NumeroDocumento, NumeroAsiento, NumeroApunte, Origen) VALUES "
                            "(2024, 900, 40, 2, 'Autofactura'), (2024, 5, 40, 2, 'Nacional'), (2024, 901, 41, 1, 'Autofactura')"));
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, NumeroAsiento, NumeroApunte, Origen) VALUES "
                            "(2024, 33, 40, 2, 'Inversion SP'), (2024, 34, 41, 1, 'Nacional')"));
    // Starting from the self-invoice, the shared 40/2 leads to purchase 33, whose origin is the
    // answer.
    EXPECT_EQ(MDContabilidad->GetOrigenAutofactura(2024, 900, QStringLiteral("EMITIDA")), "Inversion SP");
    // Document 5 points to the same 40/2 but is no self-invoice, so it gets no origin.
    EXPECT_EQ(MDContabilidad->GetOrigenAutofactura(2024, 5, QStringLiteral("EMITIDA")), "");
    // The pair is found, but Nacional is not an origin that calls for a self-invoice, so the
    // result is empty.
    EXPECT_EQ(MDContabilidad->GetOrigenAutofactura(2024, 901, QStringLiteral("EMITIDA")), "");
    EXPECT_EQ(MDContabilidad->GetOrigenAutofactura(2024, 999, QStringLiteral("EMITIDA")), "");
    // The table name becomes part of the statement, so a name other than a known register gives an
    // empty result; the two rows counted next show that nothing else ran.
    EXPECT_EQ(MDContabilidad->GetOrigenAutofactura(2024, 900, QStringLiteral("EMITIDA; DROP TABLE RECIBIDA")), "");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RECIBIDA")), "2");
}

TEST_F(DocumentosContables, ProcedenciaDeLasFacturasDeUnPeriodo)
{
    // A single invoice in May: a period that contains one takes its sales invoices from invoicing,
    // any other from the accounting.
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha) VALUES (1, '2024-05-10')"));
    EXPECT_EQ(MDContabilidad->GetProcedenciaFactura(QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024")), "Facturación");
    EXPECT_EQ(MDContabilidad->GetProcedenciaFactura(QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024")), "Contabilidad");
    // Texts that are no dates end like a period without invoices, with no error raised.
    EXPECT_EQ(MDContabilidad->GetProcedenciaFactura(QStringLiteral("no es fecha"), QStringLiteral("30/06/2024'--")), "Contabilidad");
}

TEST_F(DocumentosContables, DestinoDelApunteDeUnaFactura)
{
    // The two items have different destinations, so the answer shows which register led to it. The
    // quote in FASE'2 checks that the value is returned unchanged.
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, Destino, Destino2, ImporteDebe) VALUES "
                            "(2024, 40, 1, 'OBRA-1', 'FASE''2', 100.5), (2024, 41, 1, 'OBRA-9', '', 12.5)"));
    // A sale and a purchase share the number 2024/7 but point to different entries. Only the kind
    // tells them apart: Cobro looks in EMITIDA, Pago in RECIBIDA.
    Ejecutar(QStringLiteral("INSERT INTO EMITIDA (Ejercicio, NumeroDocumento, NumeroAsiento, NumeroApunte) VALUES (2024, 7, 40, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, NumeroAsiento, NumeroApunte) VALUES (2024, 7, 41, 1)"));
    EXPECT_EQ(MDContabilidad->DestinoDeDocumento(QStringLiteral("Cobro"), QStringLiteral("2024/7"), QStringLiteral("Destino")), "OBRA-1");
    EXPECT_EQ(MDContabilidad->DestinoDeDocumento(QStringLiteral("Cobro"), QStringLiteral("2024/7"), QStringLiteral("Destino2")), "FASE'2");
    EXPECT_EQ(MDContabilidad->DestinoDeDocumento(QStringLiteral("Pago"), QStringLiteral("2024/7"), QStringLiteral("Destino")), "OBRA-9");
    // An unknown invoice, a kind other than Cobro or Pago and a field that is no destination
    // column each give an empty text.
    EXPECT_EQ(MDContabilidad->DestinoDeDocumento(QStringLiteral("Cobro"), QStringLiteral("2024/8"), QStringLiteral("Destino")), "");
    EXPECT_EQ(MDContabilidad->DestinoDeDocumento(QStringLiteral("Remesa"), QStringLiteral("2024/7"), QStringLiteral("Destino")), "");
    EXPECT_EQ(MDContabilidad->DestinoDeDocumento(QStringLiteral("Cobro"), QStringLiteral("2024/7"),
                                                 QStringLiteral("Destino FROM APUNTE --")),
              "");
}

TEST_F(DocumentosContables, DocumentosAuxiliaresDeCobroYPago)
{
    // The slashes decide: an auxiliary reference has at least three, that is, four parts or more.
    // With one or two it is still an ordinary one.
    EXPECT_FALSE(TMDContabilidad::EsDocumentoAuxCobroPago(QStringLiteral("2024/150")));
    EXPECT_FALSE(TMDContabilidad::EsDocumentoAuxCobroPago(QStringLiteral("2024/150/1")));
    EXPECT_TRUE(TMDContabilidad::EsDocumentoAuxCobroPago(QStringLiteral("2024/150/1/A")));
    // The parts need not be numbers, and more than four are accepted.
    EXPECT_TRUE(TMDContabilidad::EsDocumentoAuxCobroPago(QStringLiteral("a/b/c/d/e")));
    EXPECT_FALSE(TMDContabilidad::EsDocumentoAuxCobroPago(QString()));
}

} // namespace
