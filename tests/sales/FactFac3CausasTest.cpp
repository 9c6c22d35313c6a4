// Fiscal classification of a prepared invoice: the non-subject base and its cause, and the
// exemption cause, by origin, bases, VAT, invoice-type key, run and delivery-note date.
#include "FactFac3Prueba.h"

namespace {

// Runs a table of prepared invoices through AsignarCausasFiscalesFactura and checks the three
// fiscal columns it leaves in TMPFactura. Each row holds the inputs (origin, bases, VAT,
// invoice-type key, options, note date) followed by the expected results. The test loop stores a
// row as an invoice of its own, edits it, runs the calculation, posts it and reads it back. All
// rows share one module and database, so they are kept apart by invoice number alone.
struct CasoCausas
{
    const char *nombre;
    const char *origen;
    // Both arrays hold amounts, and index 0 is base 1. A base counts as exempt when it is not 0
    // and its VAT is: {10, 80, 0} with {2.1, 0, 0} makes base 2 the exempt one.
    double bases[3], iva[3];
    const char *claveTipoFactura;
    // Options of the calculation: the one-note run names itself in them.
    const char *opciones;
    // Date of the invoice's only delivery note (empty: the invoice has none).
    const char *fechaAlbaran;
    const char *causaBaseNoSujeta;
    // Counts from 1, with 0 for no non-subject base. It can be set while the cause stays empty, as
    // the "Plaza-Exenta" row expects.
    int nBaseNoSujeta;
    const char *causaExencion;
};

class CausasFiscales : public FacturacionRun
{
};

TEST_F(CausasFiscales, CausasSegunOrigenBasesYFecha)
{
    // Neighbouring rows mostly differ in one input, so a failure points to the rule behind it. The
    // first two change only the date, 2024-09-30 against 2024-10-01, and only the second expects
    // E1.
    const CasoCausas casos[] = {
        {"national run, exempt base before the cut-over", "Nacional", {100, 0, 0}, {0, 0, 0}, "", "FacturacionAutomatica", "2024-09-30", "", 0, ""},
        {"national run, exempt base on the cut-over", "Nacional", {100, 0, 0}, {0, 0, 0}, "", "FacturacionAutomatica", "2024-10-01", "", 0, "E1"},
        {"national run, exempt base 3 later", "Nacional", {100, 0, 50}, {21, 0, 0}, "", "FacturacionAutomatica", "2025-02-01", "", 0, "E1"},
        {"national run, no exempt base", "Nacional", {100, 0, 0}, {21, 0, 0}, "", "FacturacionAutomatica", "2025-02-01", "", 0, ""},
        {"national run without delivery notes", "Nacional", {100, 0, 0}, {0, 0, 0}, "", "FacturacionAutomatica", "", "", 0, ""},
        {"national outside the run", "Nacional", {100, 0, 0}, {0, 0, 0}, "", "", "2024-10-01", "OT", 1, ""},
        {"national outside the run, first exempt base", "Nacional", {100, 40, 0}, {21, 0, 0}, "", "", "", "OT", 2, ""},
        {"national R2 outside the run", "Nacional", {100, 0, 0}, {0, 0, 0}, "R2", "", "", "", 0, ""},
        {"national, everything 0", "Nacional", {0, 0, 0}, {0, 0, 0}, "", "", "", "OT", 1, ""},
        {"national run, everything 0", "Nacional", {0, 0, 0}, {0, 0, 0}, "", "FacturacionAutomatica", "2024-10-01", "OT", 1, ""},
        {"intra-community, all bases 0", "Intracomunitario", {0, 0, 0}, {0, 0, 0}, "", "FacturacionAutomatica", "", "RL", 1, ""},
        {"intra-community, exempt base 2", "Intracomunitario", {10, 80, 0}, {2.1, 0, 0}, "", "", "", "", 0, "E5"},
        {"extra-community, exempt base", "Extracomunitario", {80, 0, 0}, {0, 0, 0}, "", "FacturacionAutomatica", "2024-10-01", "", 0, "E2"},
        {"extra-community SP", "Extracomunitario SP", {0, 80, 0}, {0, 0, 0}, "", "FacturacionAutomatica", "", "RL", 2, ""},
        {"intra-community SP", "Intracomunitario SP", {0, 0, 30}, {0, 0, 0}, "", "", "", "RL", 3, ""},
        {"exempt place", "Plaza-Exenta", {50, 0, 0}, {0, 0, 0}, "", "", "", "", 1, ""},
        // Option texts with other words, or without values, are read by their words alone.
        {"run among other options", "Nacional", {100, 0, 0}, {0, 0, 0}, "", "Silenciosa,FacturacionAutomatica", "2024-10-01", "", 0, "E1"},
        {"options without values", "Nacional", {100, 0, 0}, {0, 0, 0}, "", "=,TablaTemporal=", "2024-10-01", "OT", 1, ""},
        {"an origin not classified", "Inversion SP", {100, 0, 0}, {0, 0, 0}, "", "", "", "", 0, ""},
    };
    int factura = 200;
    for (const CasoCausas &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Incremented before use, so the first case is invoice 201 and no two cases share rows.
        ++factura;
        FilaTemporal(factura, 0, 0);
        // An empty date skips both the ALBARAN row and the temporary row that ties the note to the
        // invoice.
        if (*c.fechaAlbaran) {
            // The note takes the invoice's own number, which keeps it unique across cases too.
            Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha) VALUES (%1, '%2')")
                         .arg(factura)
                         .arg(QString::fromLatin1(c.fechaAlbaran)));
            FilaTemporal(factura, factura, 0);
        }
        QList<QPair<QString, Variant>> columnas{{QStringLiteral("Origen"), Variant(QString::fromLatin1(c.origen))},
                                                 {QStringLiteral("ClaveTipoFactura"), Variant(QString::fromLatin1(c.claveTipoFactura))}};
        // Columns are numbered from 1 and the arrays from 0, hence n - 1.
        for (int n = 1; n <= 3; ++n) {
            columnas.append({QStringLiteral("BaseImponible%1").arg(n), Variant(c.bases[n - 1])});
            columnas.append({QStringLiteral("ImporteIVA%1").arg(n), Variant(c.iva[n - 1])});
        }
        FacturaPreparada(factura, columnas);
        ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(factura)}));
        // The calculation runs between Edit and Post, as it assigns fields of the current
        // TMPFactura record.
        modulo->TMPFactura->Edit();
        modulo->AsignarCausasFiscalesFactura(QString::fromLatin1(c.opciones));
        modulo->TMPFactura->Post();
        // Finds the invoice again so that the checks read the posted record.
        ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(factura)}));
        EXPECT_EQ(Texto(QStringLiteral("CausaBaseNoSujeta")), QString::fromLatin1(c.causaBaseNoSujeta));
        EXPECT_EQ(modulo->TMPFactura->FieldByName(QStringLiteral("NBaseNoSujeta"))->AsInteger(), c.nBaseNoSujeta);
        EXPECT_EQ(Texto(QStringLiteral("CausaExencion")), QString::fromLatin1(c.causaExencion));
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
