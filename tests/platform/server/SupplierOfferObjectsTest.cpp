// The supplier-offer totals as the supplier-offer data module calls them: the eight names,
// the purchase order's arithmetic over the offer's tables, the base currency on request.
#include "SessionFixture.h"

#include "platform/server/ServerObjects.h"
#include "platform/server/sqlite/SupplierOfferObjects.h"

#include <QStringList>

namespace {

class OfertasProveedor : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        server::registerSupplierOfferObjects();
        EngineSessionFixture::SetUp();
        if (IsSkipped())
            return;
        session->execute(QStringLiteral(
            "CREATE TABLE OFERTAP (NumeroOferta INT NOT NULL PRIMARY KEY, CodigoProveedor INT NULL, CodigoMoneda SMALLINT NULL, "
            "  Cambio FLOAT NULL, DtoComercial FLOAT NULL, DtoEspecial FLOAT NULL, DtoPPago FLOAT NULL, "
            "  RgoFinanciacion FLOAT NULL, EstadoGlobal VARCHAR(10) NULL)\n"
            "CREATE TABLE LOFERTAP (NumeroOferta INT NOT NULL, Linea SMALLINT NOT NULL, Cantidad FLOAT NULL, "
            "  Importe FLOAT NULL, PorcentajeIVA FLOAT NULL, PorcentajeRgo FLOAT NULL, Estado VARCHAR(10) NULL, "
            "  CONSTRAINT LOFERTAP_Clave1 PRIMARY KEY (NumeroOferta, Linea))\n"
            "CREATE TABLE MONEDA (Codigo SMALLINT NOT NULL PRIMARY KEY, Decimales SMALLINT NULL)\n"
            "CREATE TABLE PARAGENE (IdRegistro SMALLINT NOT NULL PRIMARY KEY, CodigoMonedaBase SMALLINT NULL, "
            "  TipoCambioInvertido VARCHAR(2) NULL, DtosCascadaCompra VARCHAR(2) NULL, IVARgoFinanciacionCompra VARCHAR(2) NULL)\n"
            "CREATE TABLE PROVEEDR (Codigo INT NOT NULL PRIMARY KEY, RgoFinancSBaseMasIVA VARCHAR(2) NULL)\n"
            "INSERT INTO MONEDA VALUES (1, 2), (2, 0)\n"
            "INSERT INTO PARAGENE VALUES (1, 1, 'NO', 'SI', 'NO')\n"
            "INSERT INTO PROVEEDR VALUES (7, 'NO')"));
    }

    void Oferta(int numero, int moneda, double cambio, double dtoComercial = 0, double dtoEspecial = 0,
                double dtoPPago = 0, double recargo = 0)
    {
        session->execute(QStringLiteral("INSERT INTO OFERTAP VALUES (%1, 7, %2, %3, %4, %5, %6, %7, 'Ofertada')")
                             .arg(numero)
                             .arg(moneda)
                             .arg(cambio)
                             .arg(dtoComercial)
                             .arg(dtoEspecial)
                             .arg(dtoPPago)
                             .arg(recargo));
    }
    void Linea(int numero, int linea, double importe, double iva, const char *estado = "Ofertada")
    {
        session->execute(QStringLiteral("INSERT INTO LOFERTAP VALUES (%1, %2, 1, %3, %4, 0, '%5')")
                             .arg(numero)
                             .arg(linea)
                             .arg(importe)
                             .arg(iva)
                             .arg(QLatin1String(estado)));
    }

    // The names of the answer, in order, and their values.
    QStringList nombres;
    QHash<QString, double> totales(const QString &oferta, const QString &opciones = QString())
    {
        const QString respuesta =
            run(QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesOfertaProveedor('%1', '%2')").arg(oferta, opciones));
        nombres.clear();
        QHash<QString, double> out;
        for (const QString &linea : respuesta.split(QStringLiteral("\r\n"))) {
            const qsizetype eq = linea.indexOf(u'=');
            nombres << linea.left(eq);
            out.insert(linea.left(eq), linea.mid(eq + 1).toDouble());
        }
        return out;
    }
};

const QStringList ochoNombres{"ImporteDtoComercial", "ImporteDtoEspecial", "ImporteDtoPPago",
                              "ImporteRgoFinanciacion", "Subtotal", "BaseImponible", "Impuestos", "TotalOferta"};

// With no header discounts or surcharge and one VAT rate: Subtotal = BaseImponible = the sum
// of the lines, Impuestos = base × rate / 100 rounded to the currency, TotalOferta = base +
// taxes, the discounts 0.
TEST_P(OfertasProveedor, SinDescuentosLaBaseEsLaSumaDeLasLineas)
{
    struct Caso
    {
        int moneda;
        QList<double> importes;
        double iva, base, impuestos, total;
    };
    const Caso casos[] = {
        {1, {114, 20}, 21, 134, 28.14, 162.14},
        {1, {33.33}, 10, 33.33, 3.33, 36.66},
        // 0.285 is a half: away from zero.
        {1, {1, 0.5}, 19, 1.5, 0.29, 1.79},
        {1, {0.1, 0.05}, 21, 0.15, 0.03, 0.18},
        {1, {-20, 10}, 21, -10, -2.1, -12.1},
        {1, {}, 21, 0, 0, 0},
        // A currency without decimals rounds the taxes to units.
        {2, {1000, 1}, 21, 1001, 210, 1211},
    };
    int numero = 100;
    for (const Caso &c : casos) {
        ++numero;
        SCOPED_TRACE(numero);
        Oferta(numero, c.moneda, 1);
        int linea = 0;
        for (double importe : c.importes)
            Linea(numero, ++linea, importe, c.iva);
        const auto t = totales(QString::number(numero));
        EXPECT_EQ(nombres, ochoNombres);
        EXPECT_DOUBLE_EQ(t.value("Subtotal"), c.base);
        EXPECT_DOUBLE_EQ(t.value("BaseImponible"), c.base);
        EXPECT_DOUBLE_EQ(t.value("Impuestos"), c.impuestos);
        EXPECT_DOUBLE_EQ(t.value("TotalOferta"), c.total);
        for (const char *dto : {"ImporteDtoComercial", "ImporteDtoEspecial", "ImporteDtoPPago", "ImporteRgoFinanciacion"})
            EXPECT_EQ(t.value(dto), 0) << dto;
    }
}

// The same discounts and surcharge as a purchase order: the order's arithmetic.
TEST_P(OfertasProveedor, DescuentosYRecargoComoEnElPedido)
{
    Oferta(20, 1, 1, 10, 5, 2, 2);
    Linea(20, 1, 600, 21);
    Linea(20, 2, 400, 21, "Aceptada");
    const auto t = totales(QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(t.value("ImporteDtoComercial"), 100);
    EXPECT_DOUBLE_EQ(t.value("ImporteDtoEspecial"), 45);
    EXPECT_DOUBLE_EQ(t.value("ImporteDtoPPago"), 17.1);
    EXPECT_DOUBLE_EQ(t.value("ImporteRgoFinanciacion"), 16.76);
    EXPECT_DOUBLE_EQ(t.value("Subtotal"), 1000);
    EXPECT_DOUBLE_EQ(t.value("BaseImponible"), 854.66);
    EXPECT_DOUBLE_EQ(t.value("Impuestos"), 175.96);
    EXPECT_DOUBLE_EQ(t.value("TotalOferta"), 1030.62);

    // Two rates: each group bears its own VAT.
    Oferta(21, 1, 1);
    Linea(21, 1, 100, 21);
    Linea(21, 2, 50, 10);
    Linea(21, 3, 30, 21);
    const auto dos = totales(QStringLiteral("21"));
    EXPECT_DOUBLE_EQ(dos.value("BaseImponible"), 180);
    EXPECT_DOUBLE_EQ(dos.value("Impuestos"), 32.3);
    EXPECT_DOUBLE_EQ(dos.value("TotalOferta"), 212.3);
}

TEST_P(OfertasProveedor, EnMonedaBaseAlCambioDeLaOferta)
{
    Oferta(30, 1, 1.2);
    Linea(30, 1, 114, 21);
    Linea(30, 2, 20, 21);
    struct Caso
    {
        const char *opciones, *invertido;
        double base, impuestos, total;
    };
    const Caso casos[] = {
        {"", "NO", 134, 28.14, 162.14},
        {"EnMonedaBase", "NO", 160.8, 33.77, 194.57},
        // An inverted rate divides: 162.14 / 1.2 = 135.1166…
        {"EnMonedaBase", "SI", 111.67, 23.45, 135.12},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.opciones) + c.invertido);
        session->execute(QStringLiteral("UPDATE PARAGENE SET TipoCambioInvertido = '%1'").arg(QLatin1String(c.invertido)));
        const auto t = totales(QStringLiteral("30"), QString::fromLatin1(c.opciones));
        EXPECT_DOUBLE_EQ(t.value("BaseImponible"), c.base);
        EXPECT_DOUBLE_EQ(t.value("Subtotal"), c.base);
        EXPECT_DOUBLE_EQ(t.value("Impuestos"), c.impuestos);
        EXPECT_DOUBLE_EQ(t.value("TotalOferta"), c.total);
    }
}

TEST_P(OfertasProveedor, UnaOfertaInexistenteDaCeros)
{
    Oferta(40, 1, 1);
    Linea(40, 1, 50, 21);
    for (const char *oferta : {"999", "0", "", "40''; DROP TABLE OFERTAP --"}) {
        SCOPED_TRACE(oferta);
        const auto t = totales(QString::fromLatin1(oferta));
        EXPECT_EQ(nombres, ochoNombres);
        for (auto it = t.begin(); it != t.end(); ++it)
            EXPECT_EQ(it.value(), 0) << it.key().toStdString();
    }
    EXPECT_EQ(run("SELECT COUNT(*) FROM OFERTAP"), "1");
}

// Called once per row of a consultation, with the row's offer number column: each row gets its
// own offer's totals, in the base currency when asked.
TEST_P(OfertasProveedor, UnaLlamadaPorFilaConSuPropiaOferta)
{
    Oferta(50, 1, 1.2);
    Linea(50, 1, 100, 21);
    Oferta(51, 2, 2);
    Linea(51, 1, 10, 10);
    Linea(51, 2, 30, 10);
    const auto total = [](const QString &texto) {
        for (const QString &linea : texto.split(QStringLiteral("\r\n")))
            if (linea.startsWith(QLatin1String("TotalOferta="))) return linea.mid(12);
        return QStringLiteral("?");
    };
    struct Caso
    {
        const char *opciones;
        double primera, segunda;
    };
    for (const Caso &c : {Caso{"", 121, 44}, Caso{"EnMonedaBase", 145.2, 88}}) {
        SCOPED_TRACE(c.opciones);
        const server::ExecResult r = session->execute(
            QStringLiteral("SELECT O.*, dbo.fnPralix_CalculaTotalesOfertaProveedor(NumeroOferta, '%1') as TotalesOferta "
                           "FROM OFERTAP O WHERE NumeroOferta >= 50 AND NumeroOferta <= 51 AND EstadoGlobal IN ('Ofertada') "
                           "ORDER BY NumeroOferta")
                .arg(QLatin1String(c.opciones)));
        ASSERT_EQ(r.resultSets.size(), 1);
        const server::ResultSet &filas = r.resultSets.first();
        ASSERT_EQ(filas.rows.size(), 2);
        EXPECT_EQ(filas.columns.last().name, QStringLiteral("TotalesOferta"));
        EXPECT_DOUBLE_EQ(total(filas.rows[0].last().toString()).toDouble(), c.primera);
        EXPECT_DOUBLE_EQ(total(filas.rows[1].last().toString()).toDouble(), c.segunda);
    }
}

// A statement over many offers, in the order of their numbers or any other, gives each row what
// the function answers for that offer alone: offers without lines or without a header, gaps
// in the numbers, an offer asked for twice, cancelled lines left out on request, currencies of
// other decimals. A line changed between two runs of the same statement shows in the second.
TEST_P(OfertasProveedor, UnaSentenciaSobreMuchasOfertasDaLoQueCadaUnaSola)
{
    session->execute(QStringLiteral("INSERT INTO MONEDA VALUES (3, 3)\nINSERT INTO PROVEEDR VALUES (8, 'SI')"));
    for (int n = 1; n <= 60; ++n) {
        if (n % 7 == 0) continue; // gaps
        Oferta(n, 1 + n % 3, 1 + (n % 4) * 0.125, n % 5 == 0 ? 2.5 : 0, n % 6 == 0 ? 1.5 : 0, 0, n % 9 == 0 ? 1.25 : 0);
        if (n % 11 == 0) continue; // without lines
        for (int l = 1; l <= 1 + n % 4; ++l)
            Linea(n, l, -181.5 + n * 12.5 + l * 0.335, l % 2 ? 21 : 10, l == 2 && n % 3 == 0 ? "Anulado" : "Ofertada");
    }
    session->execute(QStringLiteral("UPDATE OFERTAP SET CodigoProveedor = 8 WHERE NumeroOferta % 4 = 1"));
    // An index by state and supplier, as the query forms' conditions pick, gives the rows in
    // runs of rising numbers; through the key of the numbers it picks, in the numbers' order.
    session->execute(QStringLiteral("UPDATE OFERTAP SET EstadoGlobal = 'Aceptada' WHERE NumeroOferta % 3 = 0\n"
                                    "CREATE INDEX OFERTAP_Clave2 ON OFERTAP (EstadoGlobal, CodigoProveedor, NumeroOferta)"));
    // Lines of an offer without header.
    Linea(62, 1, 10.5, 21);
    const auto sola = [&](int oferta, const QString &opciones) {
        return run(QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesOfertaProveedor(%1, '%2')").arg(oferta).arg(opciones));
    };
    // The single call's answer for an offer and options, asked once while the tables stay as
    // they are (the statements of a run only read them).
    QHash<QString, QString> solas;
    const auto solaSinCambios = [&](int oferta, const QString &opciones) {
        const QString clave = QString::number(oferta) + u'/' + opciones;
        auto it = solas.constFind(clave);
        if (it == solas.constEnd())
            it = solas.insert(clave, sola(oferta, opciones));
        return *it;
    };
    const char *consultas[] = {
        "SELECT NumeroOferta, dbo.fnPralix_CalculaTotalesOfertaProveedor(NumeroOferta, '%1') FROM OFERTAP ORDER BY NumeroOferta",
        "SELECT NumeroOferta, dbo.fnPralix_CalculaTotalesOfertaProveedor(NumeroOferta, '%1') FROM OFERTAP "
        "ORDER BY NumeroOferta DESC",
        "SELECT NumeroOferta, dbo.fnPralix_CalculaTotalesOfertaProveedor(NumeroOferta, '%1') FROM OFERTAP "
        "WHERE NumeroOferta % 5 = 2 OR NumeroOferta > 50 ORDER BY NumeroOferta",
        "SELECT NumeroOferta, dbo.fnPralix_CalculaTotalesOfertaProveedor(NumeroOferta, '%1') FROM LOFERTAP "
        "ORDER BY NumeroOferta, Linea",
        "SELECT NumeroOferta, dbo.fnPralix_CalculaTotalesOfertaProveedor(NumeroOferta, '%1') FROM OFERTAP "
        "ORDER BY CodigoMoneda, NumeroOferta",
        "SELECT O.NumeroOferta, dbo.fnPralix_CalculaTotalesOfertaProveedor(O.NumeroOferta, '%1') FROM OFERTAP O "
        "WHERE NumeroOferta >= 0 AND NumeroOferta <= 999999999 AND CodigoProveedor >= 0 AND CodigoProveedor <= 999999999 "
        "AND EstadoGlobal IN ('Aceptada', 'Ofertada')",
        "SELECT O.NumeroOferta, dbo.fnPralix_CalculaTotalesOfertaProveedor(O.NumeroOferta, '%1') FROM OFERTAP O "
        "WHERE O.NumeroOferta IN (SELECT O.NumeroOferta FROM OFERTAP O WHERE NumeroOferta >= 2 AND NumeroOferta <= 999999999 "
        "AND CodigoProveedor >= 0 AND CodigoProveedor <= 999999999 AND EstadoGlobal IN ('Aceptada', 'Ofertada'))",
    };
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const char *opciones : {"", "EnMonedaBase", "ExcluirAnulados", "EnMonedaBase,ExcluirAnulados"}) {
            for (const char *consulta : consultas) {
                SCOPED_TRACE(std::string(opciones) + " / " + consulta);
                const server::ExecResult r = session->execute(QString::fromLatin1(consulta).arg(QLatin1String(opciones)));
                ASSERT_EQ(r.resultSets.size(), 1);
                const server::ResultSet &filas = r.resultSets.first();
                ASSERT_GE(filas.rows.size(), 15);
                for (const auto &fila : filas.rows) {
                    const int oferta = fila[0].toInt();
                    ASSERT_EQ(fila[1].toString(), solaSinCambios(oferta, QLatin1String(opciones))) << oferta;
                }
            }
        }
        // A line changed between two runs of the same statements.
        solas.clear();
        session->execute(QStringLiteral("UPDATE LOFERTAP SET Importe = Importe + 1000.25 WHERE NumeroOferta = 30 AND Linea = 1"));
        ASSERT_NE(sola(30, QString()), QString());
    }
    EXPECT_DOUBLE_EQ(totales(QStringLiteral("30")).value("Subtotal"), 3 * (-181.5 + 30 * 12.5) + 0.335 * 6 + 2 * 1000.25);
}

// The function keeps its statements and the columns' scales on the connection between calls: a
// table made again with another type, or dropped, or a table that was missing and is created,
// shows in the next call as it would on a new connection.
TEST_P(OfertasProveedor, UnCambioDeTablasSeVeEnLaLlamadaSiguiente)
{
    Oferta(60, 1, 1, 0, 0, 0, 10);
    Linea(60, 1, 100.25, 21);
    const char *lineas = "CREATE TABLE LOFERTAP (NumeroOferta INT NOT NULL, Linea SMALLINT NOT NULL, Cantidad FLOAT NULL, "
                         "  Importe %1 NULL, PorcentajeIVA FLOAT NULL, PorcentajeRgo FLOAT NULL, Estado VARCHAR(10) NULL)";
    struct Caso
    {
        const char *paso, *tipoImporte;
        double subtotal;
    };
    // The exact decimal is kept as a scaled integer: a scale read before the change would give
    // 10025 or 1.0025.
    for (const Caso &c : {Caso{"primera llamada", nullptr, 100.25}, Caso{"DECIMAL", "DECIMAL(12,2)", 100.25},
                          Caso{"FLOAT otra vez", "FLOAT", 100.25}, Caso{"MONEY", "MONEY", 100.25}}) {
        SCOPED_TRACE(c.paso);
        if (c.tipoImporte) {
            session->execute(QStringLiteral("DROP TABLE LOFERTAP"));
            session->execute(QString::fromLatin1(lineas).arg(QLatin1String(c.tipoImporte)));
            Linea(60, 1, 100.25, 21);
        }
        const auto t = totales(QStringLiteral("60"));
        EXPECT_DOUBLE_EQ(t.value("Subtotal"), c.subtotal);
        EXPECT_DOUBLE_EQ(t.value("Impuestos"), 21.05);
    }

    // The supplier's surcharge on base plus VAT: PROVEEDR dropped counts as "NO", made again
    // with "SI" counts at once.
    session->execute(QStringLiteral("DROP TABLE LOFERTAP"));
    session->execute(QString::fromLatin1(lineas).arg(QLatin1String("FLOAT")));
    Linea(60, 1, 100, 21);
    session->execute(QStringLiteral("DROP TABLE PROVEEDR"));
    EXPECT_DOUBLE_EQ(totales(QStringLiteral("60")).value("ImporteRgoFinanciacion"), 10);
    session->execute(QStringLiteral("CREATE TABLE PROVEEDR (Codigo INT NOT NULL PRIMARY KEY, RgoFinancSBaseMasIVA VARCHAR(2) NULL)\n"
                                    "INSERT INTO PROVEEDR VALUES (7, 'SI')"));
    const auto conRecargo = totales(QStringLiteral("60"));
    EXPECT_DOUBLE_EQ(conRecargo.value("ImporteRgoFinanciacion"), 12.1);
    EXPECT_DOUBLE_EQ(conRecargo.value("TotalOferta"), 133.1);

    // The lines' table dropped: the same error as on a connection that never called it.
    session->execute(QStringLiteral("DROP TABLE LOFERTAP"));
    const QString error = run("SELECT dbo.fnPralix_CalculaTotalesOfertaProveedor(60, '')");
    EXPECT_TRUE(error.startsWith(QLatin1String("ERR"))) << error.toStdString();
    auto nueva = openSession();
    EXPECT_EQ(run(*nueva, QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesOfertaProveedor(60, '')")), error);
}

// Sessions closed and opened again on the same database get the answers of their own tables.
TEST_P(OfertasProveedor, OtraSesionTrasCerrarLaPrimera)
{
    Oferta(70, 1, 1);
    Linea(70, 1, 50, 21);
    EXPECT_DOUBLE_EQ(totales(QStringLiteral("70")).value("TotalOferta"), 60.5);
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        SCOPED_TRACE(vuelta);
        session.reset();
        session = openSession();
        Linea(70, 2 + vuelta, 10, 21);
        EXPECT_DOUBLE_EQ(totales(QStringLiteral("70")).value("TotalOferta"), 60.5 + 12.1 * (vuelta + 1));
    }
}

KRM_ON_EVERY_ENGINE(OfertasProveedor);

} // namespace
