// The line rules the request and offer entries share: production references checked against
// the company's operations and units (numbers typed by the user reach SQL only when they read as
// whole numbers), and the version list of an article.
#include "OpromoduPrueba.h"

#include "genew/datos/KRMTable.h"
#include "offers/ReglasLineas.h"

namespace {

class ReglasLineas : public ModuloOfertasProveedor
{
protected:
    void SetUp() override
    {
        ModuloOfertasProveedor::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before `nucleo` is used.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"OPERCION", "OORDEN", "UDADCOM", "ARTICULO"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(t), QStringLiteral("Database"), QString())) << t;
        // PIEZA has an internal operation 10 and an external operation 20 on the same route. The
        // second article carries a quote in both its code and its route, so a check that did not
        // double quotes would break its own SQL.
        Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, TipoOperacion) VALUES "
                                "('PIEZA', 'R1', 10, 'Interna'), ('PIEZA', 'R1', 20, 'Externa'), ('O''NEIL', 'R''2', 5, 'Externa')"));
        // The external operation 5/1 is the row that a condition widened by typed text would
        // reach; order 12 has only an internal one.
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, TipoOperacion) VALUES "
                                "(12, 3, 'Interna'), (5, 1, 'Externa')"));
        Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo) VALUES (55, 2, 'PINTURA')"));
    }
};

TEST_F(ReglasLineas, LasReferenciasDeProduccionDebenNombrarUnaOperacionExternaOUnaUnidad)
{
    struct Caso
    {
        const char *referencia;
        // The three checks share this signature, so one table can drive them all; each returns its
        // message instead of showing it.
        QString (*comprobar)(const QString &);
        const char *mensaje; // empty: accepted
    };
    // The messages are not uniform. A route operation that is missing or badly written "does not
    // exist", while an order operation that is missing (12/9) gets the same message as an internal
    // one (12/3). "10 OR 1=1" must not be cut down to 10 either: operation 10 exists and is
    // internal, so that would give the other message.
    const Caso casos[] = {
        {"RU:PIEZA/R1/20", ComprobarOperacionRuta, ""},
        {"RU:O'NEIL/R'2/5", ComprobarOperacionRuta, ""},
        {"RU:PIEZA/R1/10", ComprobarOperacionRuta, "¡La operación no es Externa!"},
        {"RU:PIEZA/R1/30", ComprobarOperacionRuta, "¡No existe la operación exterior!"},
        {"RU:PIEZA/R1/10 OR 1=1", ComprobarOperacionRuta, "¡No existe la operación exterior!"},
        {"RU:PIEZA/R1", ComprobarOperacionRuta, "¡No existe la operación exterior!"},
        // "5AND": a number ends at its first letter.
        {"OF:5/1", ComprobarOperacionOrden, ""},
        {"OF:12/3", ComprobarOperacionOrden, "¡La operación no es Externa!"},
        {"OF:12/9", ComprobarOperacionOrden, "¡La operación no es Externa!"},
        // Read as SQL these would find order 5's external operation.
        {"OF:12 OR 1=1/3", ComprobarOperacionOrden, "¡La operación no es Externa!"},
        {"OF:12/3 OR NumeroOrden = 5", ComprobarOperacionOrden, "¡La operación no es Externa!"},
        {"OF:/", ComprobarOperacionOrden, "¡La operación no es Externa!"},
        {"UC:55/2", ComprobarUnidadComercial, ""},
        {"UC:55/3", ComprobarUnidadComercial, "¡No existe la Unidad Comercial!"},
        {"UC:55' OR '1'='1/2", ComprobarUnidadComercial, "¡No existe la Unidad Comercial!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.referencia);
        // The messages hold accents and "¡", so both sides are decoded as UTF-8.
        EXPECT_EQ(c.comprobar(QString::fromUtf8(c.referencia)), QString::fromUtf8(c.mensaje));
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ReglasLineas, LasPartesDeUnaOperacionDeRuta)
{
    // The prefix goes and the slashes separate the three parts. The article keeps its single quote
    // as typed; the quote is doubled only when Condicion builds the SQL text.
    const TOperacionRuta o = LeerOperacionRuta(QStringLiteral("RU:O'NEIL/R1/20"));
    EXPECT_EQ(o.Articulo, QStringLiteral("O'NEIL"));
    EXPECT_EQ(o.Ruta, QStringLiteral("R1"));
    EXPECT_EQ(o.Operacion, QStringLiteral("20"));
    EXPECT_EQ(o.Condicion(), QStringLiteral("CodigoArticulo = 'O''NEIL' AND CodigoRuta = 'R1' AND NumeroOperacion = 20"));
    // "2x" does not read as a whole number, and that alone makes the reference invalid.
    EXPECT_FALSE(LeerOperacionRuta(QStringLiteral("RU:A/R1/2x")).Valida());
}

TEST_F(ReglasLineas, LasVersionesDelArticuloSinRepetir)
{
    // OtrasVersiones holds one version per line, separated by CR LF. The article's own version V1
    // comes first and its repetition in the list is dropped, leaving V1, V2, V3.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Version, OtrasVersiones) VALUES "
                            "('A''B', 'V1', 'V2' + CHAR(13) + CHAR(10) + 'V1' + CHAR(13) + CHAR(10) + 'V3')"));
    EXPECT_EQ(VersionesArticulo(QStringLiteral("A'B")), QStringList({"V1", "V2", "V3"}));
    // An unknown article offers the empty version alone.
    EXPECT_EQ(VersionesArticulo(QStringLiteral("NADA")), QStringList{QString()});
}

} // namespace
