// The next request and offer numbers: the highest plus one, or the next number inside a
// document series.
#include "OpromoduPrueba.h"

#include "genew/datos/KRMTable.h"

namespace {

// The helpers set whether series are used, the series rows and the numbers already taken, which
// together decide the next number.
class NumeracionOfertasProveedor : public ModuloOfertasProveedor
{
protected:
    // SeriesSolicitudes governs requests and Series governs offers. The UPDATE has no WHERE, so it
    // sets every row of PARAOPRO.
    void Parametros(const char *solicitudes, const char *ofertas)
    {
        Ejecutar(QStringLiteral("UPDATE PARAOPRO SET SeriesSolicitudes = '%1', Series = '%2'")
                     .arg(QString::fromLatin1(solicitudes), QString::fromLatin1(ofertas)));
    }
    // The digits go into the SQL without quotes, so the text "NULL" stores a real NULL.
    void Serie(int codigo, const char *digitos)
    {
        Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (%1, %2)")
                     .arg(codigo)
                     .arg(QString::fromLatin1(digitos)));
    }
    void Solicitudes(const QList<int> &numeros)
    {
        for (int n : numeros) Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud) VALUES (%1)").arg(n));
    }
    void Ofertas(const QList<int> &numeros)
    {
        for (int n : numeros) Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta) VALUES (%1)").arg(n));
    }
};

// With series off the series code passed in has no effect (5 and 0 are both used); an empty table
// gives 1, and 7 and 120 give 121.
TEST_F(NumeracionOfertasProveedor, SinSeriesEsElMayorMasUno)
{
    Parametros("NO", "NO");
    EXPECT_EQ(Modulo().NuevoNumeroSolicitud(5), 1);
    EXPECT_EQ(Modulo().NuevoNumeroOferta(5), 1);
    Solicitudes({7, 120});
    Ofertas({3});
    EXPECT_EQ(Modulo().NuevoNumeroSolicitud(5), 121);
    EXPECT_EQ(Modulo().NuevoNumeroOferta(0), 4);
    // Nothing is reserved: the same number until one is posted.
    EXPECT_EQ(Modulo().NuevoNumeroSolicitud(5), 121);
}

// A series covers the numbers that begin with its code and have the given digits: code 12 with 6
// digits is 120000 to 129999. The result is the highest used number in that range plus one, and
// numbers outside it are ignored.
TEST_F(NumeracionOfertasProveedor, ConSeriesEsElSiguienteDeLaSerie)
{
    struct Caso
    {
        int codigo;
        const char *digitos; // SQL value of NumeroDigitos
        QList<int> usados;
        int esperado;
    };
    // An empty series starts one above its lower bound, so 500000 itself is not given out. A full
    // one runs over its end: 599999 leads to 600000. Digits of 2, 12 or NULL work as 9, hence
    // 500000001.
    const Caso casos[] = {
        {5, "6", {}, 500001},
        {5, "6", {7, 120, 500004, 600010}, 500005},
        {5, "6", {599999}, 600000},
        {12, "6", {119999, 130000}, 120001},
        {12, "6", {120000, 129998, 130000}, 129999},
        {12, "4", {1250}, 1251},
        {0, "6", {}, 1},
        {0, "6", {7, 120, 100000}, 121},
        {5, "2", {500000}, 500000001},
        {5, "12", {}, 500000001},
        {5, "NULL", {500000004}, 500000005},
        {5, "9", {599999999}, 600000000},
    };
    Parametros("SI", "SI");
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.codigo).arg(QString::fromLatin1(c.digitos)).toStdString());
        // The tables are emptied for each case because numbers left by one case can fall inside
        // the range of another.
        Ejecutar(QStringLiteral("DELETE FROM SERIE"));
        Ejecutar(QStringLiteral("DELETE FROM SOLICTD"));
        Ejecutar(QStringLiteral("DELETE FROM OFERTAP"));
        Serie(c.codigo, c.digitos);
        Solicitudes(c.usados);
        Ofertas(c.usados);
        EXPECT_EQ(Modulo().NuevoNumeroSolicitud(c.codigo), c.esperado);
        EXPECT_EQ(Modulo().NuevoNumeroOferta(c.codigo), c.esperado);
    }
}

// Series 5 exists and 6 does not. The caller gets -1 and no dialog, so it has to check the result
// before using it as a number.
TEST_F(NumeracionOfertasProveedor, UnaSerieSinFilaDaMenosUno)
{
    Parametros("SI", "SI");
    Serie(5, "6");
    EXPECT_EQ(Modulo().NuevoNumeroSolicitud(6), -1);
    EXPECT_EQ(Modulo().NuevoNumeroOferta(6), -1);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The same data gives 500001 where series are on and 7 + 1 = 8 where they are off; swapping the
// parameters swaps the results.
TEST_F(NumeracionOfertasProveedor, CadaAreaDecideSusSeries)
{
    Parametros("SI", "NO");
    Serie(5, "6");
    Solicitudes({7});
    Ofertas({7});
    EXPECT_EQ(Modulo().NuevoNumeroSolicitud(5), 500001);
    EXPECT_EQ(Modulo().NuevoNumeroOferta(5), 8);
    Parametros("NO", "SI");
    EXPECT_EQ(Modulo().NuevoNumeroSolicitud(5), 8);
    EXPECT_EQ(Modulo().NuevoNumeroOferta(5), 500001);
}

TEST_F(NumeracionOfertasProveedor, UnParametroCambiadoEnOtraConexionCuentaEnLaSiguiente)
{
    Serie(5, "6");
    EXPECT_EQ(Modulo().NuevoNumeroOferta(5), 1);
    // Makes sure the module has "NO" loaded before the change; otherwise the last check would not
    // show that it reads the parameter again.
    ASSERT_EQ(Modulo().Parametros->FieldByName(QStringLiteral("Series"))->AsString(), QStringLiteral("NO"));
    // Another workstation switches the series on.
    Filas(nucleo->Database, QStringLiteral("UPDATE PARAOPRO SET Series = 'SI'"));
    EXPECT_EQ(Modulo().NuevoNumeroOferta(5), 500001);
}

// RangoSerie is static and needs no company or database, so this is a plain TEST without the
// fixture.
TEST(RangoSerieOfertasProveedor, DigitosFueraDeCuatroANueveONoNumericosSonNueve)
{
    struct Caso
    {
        int codigo;
        const char *digitos, *desde, *hasta;
    };
    // The bounds are text padded to the full length, so code 0 gives "000000" to "099999". A code
    // longer than the digits is cut: 1234567 with 4 leaves "1234" as both bounds.
    const Caso casos[] = {
        {5, "6", "500000", "599999"},        {12, "4", "1200", "1299"},
        {12, "6", "120000", "129999"},       {0, "6", "000000", "099999"},
        {5, "9", "500000000", "599999999"},  {5, "2", "500000000", "599999999"},
        {5, "12", "500000000", "599999999"}, {5, "", "500000000", "599999999"},
        {5, "x", "500000000", "599999999"},  {1234567, "4", "1234", "1234"},
    };
    for (const Caso &c : casos) {
        const TRangoSerie r = TMDOfProveedor::RangoSerie(c.codigo, QString::fromLatin1(c.digitos));
        EXPECT_EQ(r.Desde, QString::fromLatin1(c.desde)) << c.codigo << " " << c.digitos;
        EXPECT_EQ(r.Hasta, QString::fromLatin1(c.hasta)) << c.codigo << " " << c.digitos;
    }
}

} // namespace
