// The customer-offers data module: numbering with and without series and the web range, the
// header state from the line states, a line back to "Ofertada", visits, totals and the
// revision history.
#include "VentasPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "platform/rtl/DateTime.h"

namespace {

// Each test writes its rows with direct SQL, calls MDOfertas and checks the return value, the
// stored row or the messages gathered in dialogos. Series and RangoWeb replace the parameter row,
// so a test can switch the setting halfway; Ofertas_ only adds rows, so the offers of a test pile
// up and later steps count on the earlier ones.
class Ofertas : public Ventas
{
protected:
    void Series(bool si)
    {
        // The row is deleted first because a test calls this more than once and the insert uses
        // IdRegistro 1 each time.
        Ejecutar(QStringLiteral("DELETE FROM PARAOCLI"));
        Ejecutar(QStringLiteral("INSERT INTO PARAOCLI (IdRegistro, Series) VALUES (1, '%1')").arg(si ? "SI" : "NO"));
    }
    void RangoWeb(int desde, int hasta)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, RangoOfertasWebDesde, RangoOfertasWebHasta) VALUES (1, %1, %2)")
                     .arg(desde)
                     .arg(hasta));
        // The row was changed by SQL, behind the data module's open table; without the refresh the
        // module could go on using the previous range.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }
    void Ofertas_(std::initializer_list<int> numeros)
    {
        for (int n : numeros) Ejecutar(QStringLiteral("INSERT INTO OFERTA (NumeroOferta) VALUES (%1)").arg(n));
    }
    // Read from the database, so it shows what was really stored and not what the module holds in
    // memory.
    QString Estado(int oferta) { return Valor(QStringLiteral("SELECT EstadoGlobal FROM OFERTA WHERE NumeroOferta = %1").arg(oferta)); }
};

} // namespace

TEST_F(Ofertas, NumeroDeUnaOfertaNueva)
{
    Series(false);
    RangoWeb(0, 0);
    EXPECT_EQ(MDOfertas->NuevoNumeroOferta(-1), 1);
    // The range 1000 to 1999 is kept for the web: after 998 and 999 comes 2000.
    RangoWeb(1000, 1999);
    Ofertas_({998, 999});
    EXPECT_EQ(MDOfertas->NuevoNumeroOferta(-1), 2000);
    // 1500 lies in the web range and 2005 is the highest number outside it, so the next is 2006;
    // the gap from 2001 to 2004 is not filled.
    Ofertas_({1500, 2000, 2005});
    EXPECT_EQ(MDOfertas->NuevoNumeroOferta(-1), 2006);

    Series(true);
    // NumeroDigitos counts the whole number, series included: 12 with 4 digits starts at 1201.
    // Series 13 asks for 12 digits but is expected to start at 130000001, nine digits, as a
    // twelve-digit number would not fit in a 32-bit int.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (12, 4), (13, 12)"));
    EXPECT_EQ(MDOfertas->NuevoNumeroOferta(12), 1201);
    Ofertas_({1201, 1202});
    EXPECT_EQ(MDOfertas->NuevoNumeroOferta(12), 1203);
    EXPECT_EQ(MDOfertas->NuevoNumeroOferta(13), 130000001);
    // Series 77 is not among those inserted: the answer is -1 and no message is shown.
    EXPECT_EQ(MDOfertas->NuevoNumeroOferta(77), -1);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Ofertas, EstadoDeLaOfertaDesdeSusLineas)
{
    struct Caso
    {
        const char *lineas, *estado;
    };
    // The cases fit a ranking that ignores the order of the lines: one Solicitada wins, then
    // Ofertada, then Sustituida; with none of them, or no lines, the offer is Resuelta.
    const Caso casos[] = {
        {"Aceptada,Denegada", "Resuelta"},
        {"Sustituida,Solicitada,Sustituida", "Solicitada"},
        {"Sustituida,Aceptada", "Sustituida"},
        {"Ofertada,Sustituida", "Ofertada"},
        {"Ofertada,Solicitada", "Solicitada"},
        {"", "Resuelta"},
    };
    int oferta = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lineas);
        Ofertas_({++oferta});
        int linea = 0;
        // Skipping empty parts makes the "" case an offer with no lines, not one line with an
        // empty state.
        for (const QString &e : QString::fromLatin1(c.lineas).split(u',', Qt::SkipEmptyParts))
            Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, Estado) VALUES (%1, %2, '%3')").arg(oferta).arg(++linea).arg(e));
        EXPECT_TRUE(MDOfertas->AsignaEstadoOferta(oferta));
        EXPECT_EQ(Estado(oferta), QString::fromLatin1(c.estado));
    }
    EXPECT_FALSE(MDOfertas->AsignaEstadoOferta(0));
    EXPECT_FALSE(MDOfertas->AsignaEstadoOferta(99));

    Ejecutar(QStringLiteral("UPDATE LOFERTA SET Estado = 'Aceptada' WHERE NumeroOferta = 1 AND Linea = 1"));
    EXPECT_TRUE(MDOfertas->AsignaEstadoOfertadaLOferta(1, 1));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LOFERTA WHERE NumeroOferta = 1 AND Linea = 1")), "Ofertada");
    // Offer 0 answers true here, while AsignaEstadoOferta answers false for it.
    EXPECT_TRUE(MDOfertas->AsignaEstadoOfertadaLOferta(0, 1));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Ofertas, ProximaVisitaDeUnCliente)
{
    // 05/01/2026 is a Monday.
    const TDateTime lunes = EncodeDate(2026, 1, 5);
    // DayOfWeek counts from Sunday as 1, so Monday is 2; the dates below rest on this.
    ASSERT_EQ(DayOfWeek(lunes), 2);
    Ejecutar(QStringLiteral("INSERT INTO VISITA (CodigoCliente, Fecha) VALUES (5, '2025-12-29'), (5, '2026-01-05')"));
    struct Caso
    {
        const char *dias;
        TDateTime proxima;
    };
    // All fit a search from 12/01, the last visit plus the frequency of 7: Monday is that same
    // day, Thursday is the 15th, and with no days given the result is the 18th.
    const Caso casos[] = {{"L,J", lunes + 7}, {"J", lunes + 10}, {"", lunes + 13}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dias);
        // The customer is written anew each round, so no stored next visit carries over to answer
        // in place of the calculation.
        Ejecutar(QStringLiteral("DELETE FROM CLIENTE"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, FrecuenciaVisita, DiasVisita) VALUES (5, 'Cliente', '7', '%1')")
                     .arg(QLatin1String(c.dias)));
        EXPECT_EQ(MDOfertas->FechaUltimaVisita(5), lunes);
        EXPECT_EQ(MDOfertas->FechaProximaVisita(5), c.proxima);
    }
    // A stored date still ahead is the answer; no customer, no date.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET FechaProximaVisita = '2999-01-01'"));
    EXPECT_EQ(MDOfertas->FechaProximaVisita(5), EncodeDate(2999, 1, 1));
    EXPECT_EQ(MDOfertas->FechaProximaVisita(6), 0);
    EXPECT_EQ(MDOfertas->FechaProximaVisita(0), 0);
    EXPECT_EQ(MDOfertas->FechaUltimaVisita(6), 0);
}

TEST_F(Ofertas, TotalesHistorialYCorreo)
{
    Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO OFERTA (NumeroOferta, CodigoMoneda) VALUES (4, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, Importe, PorcentajeIVA, PorcentajeRgo, Estado) VALUES "
                            "(4, 1, 100, 21, 5.2, 'Ofertada'), (4, 2, 50, 10, 1.4, 'Ofertada')"));
    QList<double> t;
    MDOfertas->CalculaTotalesOferta(4, t);
    ASSERT_EQ(t.size(), 24);
    // 100 + 50 = 150; VAT is 21 + 5 and the surcharge 5.2 + 0.7, so the total is 150 + 26 + 5.9 =
    // 181.9. The comparison is exact, with no tolerance.
    EXPECT_EQ(t[4], 150);     // Subtotal
    EXPECT_EQ(t[7], 181.9);   // TotalOferta
    EXPECT_EQ(t[14], 21);     // ImporteIVA1
    EXPECT_EQ(t[21], 0.7);    // ImporteRGO2
    QList<double> cero;
    MDOfertas->CalculaTotalesOferta(0, cero);
    EXPECT_TRUE(cero.isEmpty());

    MDOfertas->VerHistorialRevisionesOferta(4, QString());
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().endsWith(QStringLiteral("La oferta N.4 no tiene revisiones"))) << dialogos.first().toStdString();
    EXPECT_THROW(MDOfertas->EnviarOfertaPorEMail(4, QString()), ENoDisponible);

    // A revision, and an offer that has one, open the offers query on the chain by its class:
    // where that class is not registered, the opening says it is not available.
    Ejecutar(QStringLiteral("INSERT INTO OFERTA (NumeroOferta, NumeroOfertaOrigen) VALUES (5, 4)"));
    // Drops the "no tiene revisiones" message, so the last check covers only the two openings
    // below.
    dialogos.clear();
    EXPECT_THROW(MDOfertas->VerHistorialRevisionesOferta(5, QStringLiteral("Tag1")), ENoDisponible);
    EXPECT_THROW(MDOfertas->VerHistorialRevisionesOferta(4, QString()), ENoDisponible);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
