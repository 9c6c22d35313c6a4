// The VAT summary of sales: line kinds, exemptions and the changes of corrective invoices.
#include "ContabilidadPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"

#include <memory>

namespace {

// Checks the summary of sales that is driven by a text block of options, and its long form with
// separate arguments. Each case writes its invoices with Emitida, runs the calculation into
// RESUMIVV and compares the rows read by Filas with those built by Fila. Several cases calculate
// twice into the same table and expect the figures of the last run alone, so a run must not add to
// what an earlier one left. The two text builders have to keep the same widths and column order.
class ResumenVentas : public Contabilidad
{
protected:
    void SetUp() override
    {
        Contabilidad::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("RECIBIDA"), QStringLiteral("EMITIDA"), QStringLiteral("ASIENTO"),
                     QStringLiteral("FACTURA")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Parametros(QStringLiteral("1"));
        decimalesAntes = DecimalesMonedaBase;
        DecimalesMonedaBase = 2;
        QString columnas;
        // Each name is added with its own leading comma, so the list can follow the last key
        // column directly. The columns allow null, and Filas reads a null as zero.
        for (const char *c : {"BaseImponible", "ImporteIVA", "ImporteRgo", "Cuota", "ModificacionBasesIVA", "ModificacionCuotasIVA",
                              "ModificacionBasesRE", "ModificacionCuotasRE", "ModificacionBasesIVAR2R3", "ModificacionCuotasIVAR2R3",
                              "ModificacionBasesRER2R3", "ModificacionCuotasRER2R3", "ModificacionBasesIVADifR2R3",
                              "ModificacionCuotasIVADifR2R3", "ModificacionBasesREDifR2R3", "ModificacionCuotasREDifR2R3"})
            columnas += QStringLiteral(", %1 FLOAT NULL").arg(QString::fromLatin1(c));
        Ejecutar(QStringLiteral("CREATE TABLE RESUMIVV (Origen VARCHAR(100) NOT NULL, PorcentajeIVA VARCHAR(20) NOT NULL, "
                                "PorcentajeRgo VARCHAR(20) NOT NULL")
                 + columnas + u')');
        resumen = std::make_unique<TKRMTable>(nullptr);
        resumen->SetDatabaseName(nucleo->Database->DatabaseName());
        resumen->SetTableName(QStringLiteral("RESUMIVV"));
        // The same three columns that are NOT NULL in the table: invoices that share kind and
        // rates add up in one row.
        resumen->SetIndexFieldNames(QStringLiteral("Origen;PorcentajeIVA;PorcentajeRgo"));
        resumen->Open();
    }
    void TearDown() override
    {
        // Released before the base TearDown, since the table is open on the fixture's database.
        resumen.reset();
        DecimalesMonedaBase = decimalesAntes;
        Contabilidad::TearDown();
    }

    // Inserts a plain national invoice dated inside every range of Bloque, then applies the given
    // columns with an UPDATE, so a case can also replace a default, as Cambio = 2 does. The
    // assignments go into the SQL as written, so texts need their own quotes.
    void Emitida(int numero, const QString &asignaciones)
    {
        Ejecutar(QStringLiteral("INSERT INTO EMITIDA (Ejercicio, NumeroDocumento, Fecha, FechaOperacion, Origen, CodigoMoneda, Cambio, "
                                "NumeroAsiento, Anticipo) VALUES (2024, %1, '2024-03-05', '2024-03-05', 'Nacional', 0, 1, 0, 'NO')")
                     .arg(numero));
        // An empty text would leave an UPDATE with nothing after SET, which is not valid SQL.
        if (!asignaciones.isEmpty())
            Ejecutar(QStringLiteral("UPDATE EMITIDA SET ") + asignaciones + QStringLiteral(" WHERE NumeroDocumento = %1").arg(numero));
    }

    QString Bloque(const QString &extra = QString())
    {
        // The extra lines go ahead of the defaults because a repeated name is settled by its first
        // line. The case with DesdeFechaContable=nunca relies on this: the valid default further
        // down must not hide it.
        QString b = extra;
        for (const char *l : {"DesdeDocumento=0", "HastaDocumento=999999", "DesdeFechaDocumento=01/01/2024", "HastaFechaDocumento=31/12/2024",
                              "DesdeFechaOperacion=01/01/2024", "HastaFechaOperacion=31/12/2024", "DesdeFechaContable=01/01/2024",
                              "HastaFechaContable=31/12/2024", "OrigenDocumentos=Nacional,Extracomunitario PL,", "ListarSinContabilizar=SI",
                              "ListarContabilizadas=SI", "ListarAnticipos=SI"})
            b += QString::fromLatin1(l) + QStringLiteral("\r\n");
        return b;
    }

    void Calcular(const QString &bloque) { MDContabilidad->CalculaResumenIVAVentas(resumen.get(), bloque); }

    // The rows: kind and rates, base, VAT, quota, the plain changes of base and VAT, and the
    // changes of differences R2/R3 of base and VAT.
    QStringList Filas()
    {
        // The surcharge rate, the surcharge amounts and the R2R3 columns without Dif are not part
        // of the text, so a change in them alone does not fail a comparison.
        return Contabilidad::Filas(
            nucleo->Database,
            QStringLiteral("SELECT Origen + ' ' + PorcentajeIVA + ' |' + STR(COALESCE(BaseImponible, 0), 9, 2) + STR(COALESCE(ImporteIVA, 0), 9, 2) + "
                           "STR(COALESCE(Cuota, 0), 9, 2) + STR(COALESCE(ModificacionBasesIVA, 0), 9, 2) + "
                           "STR(COALESCE(ModificacionCuotasIVA, 0), 9, 2) + STR(COALESCE(ModificacionBasesIVADifR2R3, 0), 9, 2) + "
                           "STR(COALESCE(ModificacionCuotasIVADifR2R3, 0), 9, 2) FROM RESUMIVV ORDER BY 1"));
    }

    // Builds the expected text of one row: seven values in the order of the query in Filas, each
    // with two decimals and padded to nine characters as STR(x, 9, 2) gives them.
    static QString Fila(const char *clave, std::initializer_list<double> valores)
    {
        QString t = QString::fromUtf8(clave) + QStringLiteral(" |");
        for (double v : valores) t += QString::number(v, 'f', 2).rightJustified(9);
        return t;
    }

    std::unique_ptr<TKRMTable> resumen;
    int decimalesAntes = 0;
};

TEST_F(ResumenVentas, LineasConImportesYExenciones)
{
    Emitida(1, QStringLiteral("BaseImponible1 = 0, PorcentajeIVA1 = 21, ImporteIVA1 = 2.5, "
                              "BaseImponible2 = 12.5, PorcentajeIVA2 = 0, NBaseNoSujeta = 2, CausaExencion = 'E1', "
                              "BaseImponible3 = 0, PorcentajeIVA3 = 10, ImporteIVA3 = 0"));
    // The same kind of line without CausaExencion falls under No Sujeta.
    Emitida(2, QStringLiteral("BaseImponible2 = 7.5, PorcentajeIVA2 = 0, NBaseNoSujeta = 2"));
    Calcular(Bloque());
    // The exemption is a column of the invoice, so its 21 % row carries E1 as well.
    EXPECT_EQ(Filas(), QStringList({Fila("Nacional - E1 0", {12.5, 0, 0, 0, 0, 0, 0}), Fila("Nacional - E1 21", {0, 2.5, 2.5, 0, 0, 0, 0}),
                                    Fila("Nacional - No Sujeta 0", {7.5, 0, 0, 0, 0, 0, 0})}));
}

TEST_F(ResumenVentas, SustitucionRestaLaCorregidaUnaVez)
{
    Emitida(10, QStringLiteral("BaseImponible1 = 100, PorcentajeIVA1 = 21, ImporteIVA1 = 21"));
    Emitida(11, QStringLiteral("BaseImponible1 = 120, PorcentajeIVA1 = 21, ImporteIVA1 = 25.2, NumeroFacturaRectificada = '2024/10', "
                               "TipoFacturaRectificativa = 'Sustitucion'"));
    Calcular(Bloque(QStringLiteral("Rectificativas=SI\r\nOpciones=DesglosarRectificativas=SI\r\n")));
    // The replacing invoice counts in full, 120 and 25.20, and the replaced one goes negative into
    // the change columns, -100 and -21. The net change is 20 of base and 4.20 of VAT.
    EXPECT_EQ(Filas(), QStringList({Fila("Nacional - Rectificativas 21", {120, 25.2, 25.2, -100, -21, 0, 0}),
                                    Fila("Nacional 21", {100, 21, 21, 0, 0, 0, 0})}));
    // Two VAT lines on the corrective invoice (the corrected one written as a bare number).
    Ejecutar(QStringLiteral("UPDATE EMITIDA SET BaseImponible1 = 100.5, ImporteIVA1 = 21.11, BaseImponible2 = 19.5, PorcentajeIVA2 = 21, "
                            "ImporteIVA2 = 4.09, NumeroFacturaRectificada = '10' WHERE NumeroDocumento = 11"));
    Calcular(Bloque(QStringLiteral("Opciones=DesglosarRectificativas=SI\r\n")));
    // The two lines add up to the same row, 100.5 + 19.5 = 120 and 21.11 + 4.09 = 25.20. The
    // corrected invoice is subtracted per invoice and not per line; otherwise the changes would
    // read -200 and -42.
    EXPECT_EQ(Filas(), QStringList({Fila("Nacional - Rectificativas 21", {120, 25.2, 25.2, -100, -21, 0, 0}),
                                    Fila("Nacional 21", {100, 21, 21, 0, 0, 0, 0})}));
}

TEST_F(ResumenVentas, DiferenciasR2AgrupadasSoloEnSusColumnas)
{
    Emitida(10, QStringLiteral("BaseImponible1 = 100, PorcentajeIVA1 = 21, ImporteIVA1 = 21"));
    Emitida(12, QStringLiteral("BaseImponible1 = -12.5, PorcentajeIVA1 = 21, ImporteIVA1 = -2.63, NumeroFacturaRectificada = '2024/10', "
                               "TipoFacturaRectificativa = 'Diferencias', ClaveTipoFactura = 'R2'"));
    Calcular(Bloque(QStringLiteral("Opciones=AgruparR2R3=SI\r\n")));
    // Grouped, the -12.50 and -2.63 appear in the difference columns only, and the ordinary ones
    // keep the 100 and 21 of invoice 10.
    EXPECT_EQ(Filas(), QStringList({Fila("Nacional 21", {100, 21, 21, 0, 0, -12.5, -2.63})}));
    // Without grouping the amounts go to the ordinary columns too.
    Calcular(Bloque());
    // 100 - 12.5 = 87.50 and 21 - 2.63 = 18.37.
    EXPECT_EQ(Filas(), QStringList({Fila("Nacional 21", {87.5, 18.37, 18.37, 0, 0, -12.5, -2.63})}));
}

TEST_F(ResumenVentas, FormaLargaPasaTodasLasOpciones)
{
    Emitida(10, QStringLiteral("BaseImponible1 = 100, PorcentajeIVA1 = 21, ImporteIVA1 = 21"));
    Emitida(11, QStringLiteral("BaseImponible1 = 12.5, PorcentajeIVA1 = 21, ImporteIVA1 = 2.63, NumeroFacturaRectificada = '2024/10', "
                               "TipoFacturaRectificativa = 'Diferencias'"));
    MDContabilidad->CalculaResumenIVAVentas(resumen.get(), 2024, 0, 999999, QString(), QString(), EncodeDate(2024, 1, 1),
                                            EncodeDate(2024, 12, 31), EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), true, false,
                                            false, false, false, false, false, false, false, false, false, false, false, false, true, true,
                                            true, false, false, QString(), QString(),
                                            QStringLiteral("AgruparR2R3=NO\r\nDesglosarRectificativas=SI"));
    // A correction by differences without an R2 key puts its own amounts, 12.50 and 2.63, in the
    // plain change columns; nothing of invoice 10 is subtracted, unlike a substitution.
    EXPECT_EQ(Filas(), QStringList({Fila("Nacional - Rectificativas 21", {12.5, 2.63, 2.63, 12.5, 2.63, 0, 0}),
                                    Fila("Nacional 21", {100, 21, 21, 0, 0, 0, 0})}));
}

TEST_F(ResumenVentas, MonedaAlCambioYFechaQueNoEsFecha)
{
    Emitida(1, QStringLiteral("Cambio = 2, BaseImponible1 = 100.5, PorcentajeIVA1 = 21, ImporteIVA1 = 21.11"));
    Calcular(Bloque());
    // The expected values come from the program's own conversion at rate 2, so the case checks
    // that each amount is converted once, not how the rate is applied.
    const auto c = [](double x) { return ModuloDatos->ValorAlCambio(x, 2, QString()); };
    EXPECT_EQ(Filas(), QStringList({Fila("Nacional 21", {c(100.5), c(21.11), c(21.11), 0, 0, 0, 0})}));
    // An accounted invoice with a contable date that is no date: the conversion error.
    Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero, Fecha) VALUES (2024, 5, '2024-03-05')"));
    // Invoice 1 is the only one here, so no WHERE is needed to tie it to entry 5.
    Ejecutar(QStringLiteral("UPDATE EMITIDA SET NumeroAsiento = 5"));
    EXPECT_ANY_THROW(Calcular(Bloque(QStringLiteral("DesdeFechaContable=nunca\r\n"))));
}

} // namespace
