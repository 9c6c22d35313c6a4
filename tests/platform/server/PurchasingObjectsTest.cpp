// The purchasing objects as the purchasing data module calls them: order totals with their
// options, the header state procedure and the received and pending quantities of a line.
#include "SessionFixture.h"

#include "platform/server/sqlite/PurchasingObjects.h"
#include "platform/server/ServerObjects.h"

#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <vector>

namespace {

class Compras : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        server::registerPurchasingObjects();
        EngineSessionFixture::SetUp();
        if (IsSkipped())
            return;
        session->execute(QStringLiteral(
            "CREATE TABLE PEDIDOC (NumeroPedido INT NOT NULL PRIMARY KEY, CodigoProveedor INT NULL, CodigoMoneda SMALLINT NULL, "
            "  Cambio FLOAT NULL, DtoComercial FLOAT NULL, DtoEspecial FLOAT NULL, DtoPPago FLOAT NULL, "
            "  RgoFinanciacion FLOAT NULL, Estado VARCHAR(10) NULL)\n"
            "CREATE TABLE LPEDIDOC (NumeroPedido INT NOT NULL, Linea SMALLINT NOT NULL, Cantidad FLOAT NULL, "
            "  Precio FLOAT NULL, Dto1 FLOAT NULL, Dto2 FLOAT NULL, Dto3 FLOAT NULL, Importe FLOAT NULL, "
            "  PorcentajeIVA FLOAT NULL, PorcentajeRgo FLOAT NULL, Estado VARCHAR(10) NULL, "
            "  CONSTRAINT LPEDIDOC_Clave1 PRIMARY KEY (NumeroPedido, Linea))\n"
            "CREATE TABLE LENTRADA (NumeroRegistro INT NOT NULL, Linea SMALLINT NOT NULL, Cantidad FLOAT NULL, "
            "  NumeroPedido INT NULL, LineaPedido SMALLINT NULL, CONSTRAINT LENTRADA_Clave1 PRIMARY KEY (NumeroRegistro, Linea))\n"
            "CREATE TABLE MONEDA (Codigo SMALLINT NOT NULL PRIMARY KEY, Decimales SMALLINT NULL)\n"
            "CREATE TABLE PARAGENE (IdRegistro SMALLINT NOT NULL PRIMARY KEY, CodigoMonedaBase SMALLINT NULL, "
            "  TipoCambioInvertido VARCHAR(2) NULL, DtosCascadaCompra VARCHAR(2) NULL, IVARgoFinanciacionCompra VARCHAR(2) NULL)\n"
            "CREATE TABLE PROVEEDR (Codigo INT NOT NULL PRIMARY KEY, RgoFinancSBaseMasIVA VARCHAR(2) NULL)\n"
            "INSERT INTO MONEDA VALUES (1, 2), (2, 0)\n"
            "INSERT INTO PARAGENE VALUES (1, 1, 'NO', 'SI', 'NO')\n"
            "INSERT INTO PROVEEDR VALUES (7, 'NO')\n"
            "INSERT INTO PEDIDOC VALUES (12, 7, 1, 1.2, 0, 0, 0, 0, 'Pendiente')\n"
            "INSERT INTO LPEDIDOC VALUES (12, 1, 10, 10, 0, 0, 0, 100, 21, 0, 'Pendiente'), "
            "  (12, 2, 5, 10, 0, 0, 0, 50, 10, 0, 'Pendiente'), (12, 3, 3, 10, 0, 0, 0, 30, 21, 0, 'Anulado')"));
    }

    QHash<QString, double> totales(const QString &opciones, qint64 pedido = 12)
    {
        const server::ResultSet rs = session->query(
            QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesPedidoProveedor('%1', '%2')").arg(pedido).arg(opciones));
        QHash<QString, double> out;
        for (const QString &linea : rs.rows.value(0).value(0).toString().split(QStringLiteral("\r\n"))) {
            const qsizetype eq = linea.indexOf(u'=');
            out.insert(linea.left(eq), linea.mid(eq + 1).toDouble());
        }
        return out;
    }

    double numero(const QString &sql) { return session->query(sql).rows.value(0).value(0).toDouble(); }
};

TEST_P(Compras, TotalesPorGrupoDeIVAConYSinAnulados)
{
    struct Caso
    {
        const char *opciones;
        double subtotal, base1, iva1, base2, iva2, impuestos, total;
    };
    const Caso casos[] = {
        {"", 180, 130, 27.3, 50, 5, 32.3, 212.3},
        {"ExcluirAnulados", 150, 100, 21, 50, 5, 26, 176},
        // At rate 1.2 every amount goes to the base currency; the rates stay.
        {"EnMonedaBase", 216, 156, 32.76, 60, 6, 38.76, 254.76},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.opciones);
        const auto t = totales(QString::fromLatin1(c.opciones));
        EXPECT_EQ(t.size(), 59);
        EXPECT_DOUBLE_EQ(t.value("Subtotal"), c.subtotal);
        EXPECT_DOUBLE_EQ(t.value("BaseImponible1"), c.base1);
        EXPECT_DOUBLE_EQ(t.value("PorcentajeIVA1"), 21);
        EXPECT_DOUBLE_EQ(t.value("ImporteIVA1"), c.iva1);
        EXPECT_DOUBLE_EQ(t.value("BaseImponible2"), c.base2);
        EXPECT_DOUBLE_EQ(t.value("PorcentajeIVA2"), 10);
        EXPECT_DOUBLE_EQ(t.value("ImporteIVA2"), c.iva2);
        EXPECT_DOUBLE_EQ(t.value("BaseImponible3"), 0);
        EXPECT_DOUBLE_EQ(t.value("BaseImponible"), c.base1 + c.base2);
        EXPECT_DOUBLE_EQ(t.value("Impuestos"), c.impuestos);
        EXPECT_DOUBLE_EQ(t.value("TotalPedido"), c.total);
    }
}

TEST_P(Compras, DescuentosYRecargoFinanciero)
{
    struct Caso
    {
        const char *cascada, *ivaEnRecargo, *sobreBaseMasIVA;
        double comercial, especial, ppago, base, recargo, baseImponible, iva, total;
    };
    // One line of 1000 at 21 %, discounts 10, 5 and 2 %, financing surcharge 2 %.
    const Caso casos[] = {
        {"SI", "NO", "NO", 100, 45, 17.1, 837.9, 16.76, 854.66, 175.96, 1030.62},
        {"NO", "NO", "NO", 100, 50, 20, 830, 16.6, 846.6, 174.3, 1020.9},
        // The surcharge inside the base bears VAT.
        {"NO", "SI", "NO", 100, 50, 20, 830, 16.6, 846.6, 177.79, 1024.39},
        // On base plus VAT: 2 % of 1004.30.
        {"NO", "NO", "SI", 100, 50, 20, 830, 20.09, 850.09, 174.3, 1024.39},
    };
    session->execute(QStringLiteral("INSERT INTO PEDIDOC VALUES (20, 7, 1, 1, 10, 5, 2, 2, 'Pendiente')\n"
                                    "INSERT INTO LPEDIDOC VALUES (20, 1, 1, 1000, 0, 0, 0, 1000, 21, 0, 'Pendiente')"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.cascada) + c.ivaEnRecargo + c.sobreBaseMasIVA);
        session->execute(QStringLiteral("UPDATE PARAGENE SET DtosCascadaCompra = '%1', IVARgoFinanciacionCompra = '%2'\n"
                                        "UPDATE PROVEEDR SET RgoFinancSBaseMasIVA = '%3'")
                             .arg(QLatin1String(c.cascada), QLatin1String(c.ivaEnRecargo), QLatin1String(c.sobreBaseMasIVA)));
        const auto t = totales(QString(), 20);
        EXPECT_DOUBLE_EQ(t.value("ImporteDtoComercial"), c.comercial);
        EXPECT_DOUBLE_EQ(t.value("ImporteDtoEspecial"), c.especial);
        EXPECT_DOUBLE_EQ(t.value("ImporteDtoPPago"), c.ppago);
        EXPECT_DOUBLE_EQ(t.value("ImporteRgoFinanciacion"), c.recargo);
        EXPECT_DOUBLE_EQ(t.value("BaseImponible"), c.baseImponible);
        EXPECT_DOUBLE_EQ(t.value("ImporteIVA1"), c.iva);
        EXPECT_DOUBLE_EQ(t.value("TotalPedido"), c.total);
        EXPECT_DOUBLE_EQ(t.value("Subtotal"), 1000);
        (void)c.base;
    }
}

TEST_P(Compras, UnTipoVacioCuentaComoCero)
{
    session->execute(QStringLiteral("INSERT INTO PEDIDOC VALUES (30, 7, 1, 1, 0, 0, 0, 0, 'Pendiente')\n"
                                    "INSERT INTO LPEDIDOC VALUES (30, 1, 1, 10, 0, 0, 0, 10, 0, 0, 'Pendiente'), "
                                    "  (30, 2, 1, 5, 0, 0, 0, 5, NULL, NULL, NULL), (30, 3, 1, 7, 0, 0, 0, 7, 21, 0, 'Anulado')"));
    const auto t = totales(QStringLiteral("ExcluirAnulados"), 30);
    EXPECT_DOUBLE_EQ(t.value("BaseImponible1"), 15);
    EXPECT_DOUBLE_EQ(t.value("BaseImponible2"), 0);
    EXPECT_DOUBLE_EQ(t.value("TotalPedido"), 15);
}

// The VAT groups follow the lines' numbers, whatever order the rows were written in, and a
// rate written as an integer joins the same rate written with decimals.
TEST_P(Compras, GruposEnElOrdenDeLasLineas)
{
    session->execute(QStringLiteral("INSERT INTO PEDIDOC VALUES (40, 7, 1, 1, 0, 0, 0, 0, 'Pendiente')\n"
                                    "INSERT INTO LPEDIDOC VALUES (40, 4, 1, 1, 0, 0, 0, 0.2, 4, 0, 'Pendiente'), "
                                    "  (40, 3, 1, 1, 0, 0, 0, 0.1, 10, 0, 'Pendiente'), "
                                    "  (40, 1, 1, 1, 0, 0, 0, 100, 21.0, 0, 'Pendiente'), "
                                    "  (40, 2, 1, 1, 0, 0, 0, 40.1, 10.0, 0, 'Pendiente'), "
                                    "  (40, 5, 1, 1, 0, 0, 0, 0.2, 10, 0, 'Pendiente'), "
                                    "  (40, 6, 1, 1, 0, 0, 0, 50, 21, 0, 'Pendiente')"));
    const auto t = totales(QString(), 40);
    struct Grupo
    {
        double porcentaje, base, iva;
    };
    const Grupo grupos[] = {{21, 150, 31.5}, {10, 40.4, 4.04}, {4, 0.2, 0.01}, {0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_DOUBLE_EQ(t.value(QStringLiteral("PorcentajeIVA%1").arg(i + 1)), grupos[i].porcentaje);
        EXPECT_DOUBLE_EQ(t.value(QStringLiteral("BaseImponible%1").arg(i + 1)), grupos[i].base);
        EXPECT_DOUBLE_EQ(t.value(QStringLiteral("ImporteIVA%1").arg(i + 1)), grupos[i].iva);
    }
    EXPECT_DOUBLE_EQ(t.value("Subtotal"), 190.6);
    EXPECT_DOUBLE_EQ(t.value("TotalPedido"), 226.15);
}

TEST_P(Compras, CambioInvertidoYPedidoInexistente)
{
    session->execute(QStringLiteral("UPDATE PARAGENE SET TipoCambioInvertido = 'SI'"));
    EXPECT_DOUBLE_EQ(totales(QStringLiteral("EnMonedaBase")).value("TotalPedido"), 176.92); // 212.3 / 1.2
    const auto vacio = totales(QString(), 999);
    EXPECT_EQ(vacio.size(), 59);
    for (auto it = vacio.begin(); it != vacio.end(); ++it)
        EXPECT_EQ(it.value(), 0) << it.key().toStdString();
    EXPECT_EQ(run("SELECT dbo.fnPralix_CalculaTotalesPedidoProveedor('12''; DROP TABLE PEDIDOC --', '')").left(3), "Imp");
    EXPECT_EQ(run("SELECT COUNT(*) FROM PEDIDOC"), "1");
}

// An order whose only line is cancelled has no lines once cancelled ones are left out, and
// the orders around it keep their own totals.
TEST_P(Compras, PedidoSinLineasEntreOtros)
{
    session->execute(QStringLiteral("INSERT INTO PEDIDOC VALUES (13, 7, 1, 1, 0, 0, 0, 0, 'Pendiente')\n"
                                    "INSERT INTO LPEDIDOC VALUES (13, 1, 1, 10, 0, 0, 0, 30, 21, 0, 'Anulado')\n"
                                    "INSERT INTO PEDIDOC VALUES (14, 7, 1, 1, 0, 0, 0, 0, 'Pendiente')"));
    for (const char *opciones : {"", "ExcluirAnulados"}) {
        SCOPED_TRACE(opciones);
        const bool excluir = *opciones != 0;
        EXPECT_DOUBLE_EQ(totales(QString::fromLatin1(opciones), 12).value("TotalPedido"), excluir ? 176 : 212.3);
        EXPECT_DOUBLE_EQ(totales(QString::fromLatin1(opciones), 13).value("TotalPedido"), excluir ? 0 : 36.3);
        EXPECT_DOUBLE_EQ(totales(QString::fromLatin1(opciones), 14).value("TotalPedido"), 0);
        EXPECT_DOUBLE_EQ(totales(QString::fromLatin1(opciones), 12).value("Subtotal"), excluir ? 150 : 180);
    }
    // One statement, one call per order: each as when asked alone.
    const server::ResultSet juntos = session->query(QStringLiteral(
        "SELECT NumeroPedido, dbo.fnPralix_CalculaTotalesPedidoProveedor(NumeroPedido, 'ExcluirAnulados') FROM PEDIDOC "
        "ORDER BY NumeroPedido"));
    ASSERT_EQ(juntos.rows.size(), 3);
    for (const auto &fila : juntos.rows)
        EXPECT_EQ(fila.value(1).toString(),
                  session
                      ->query(QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesPedidoProveedor(%1, 'ExcluirAnulados')")
                                  .arg(fila.value(0).toInt()))
                      .rows.value(0)
                      .value(0)
                      .toString());
}

// Amounts are rounded as the long double steps write it: to 9 more decimals, then to the
// currency's, halves away from zero. The rounding takes a shorter road for most amounts; it
// must give the same bits for every one, the halves, the signs of zero and the huge included.
TEST(RedondeoImportes, DaLoMismoQueLosDosPasosEnLongDouble)
{
    const auto referencia = [](double value, int decimals) {
        const long double p = std::pow(10.0L, decimals);
        long double x = static_cast<long double>(value) * p;
        x = std::round(x * 1e9L) / 1e9L;
        return static_cast<double>(std::round(x) / p);
    };
    std::vector<std::pair<double, int>> casos;
    for (double v : {0.285, -0.285, 1.005, 2.675, 0.5, -0.5, 0.125, 1e-12, -1e-12, 5e-10, -5e-10, 4.9999999999e-10,
                     123456789.125, 1e15 + 0.5, 1e300, -1e300, 0.0, -0.0, std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min()})
        for (int d = 0; d <= 4; ++d) casos.push_back({v, d});
    std::mt19937_64 azar(20261215);
    const auto uniforme = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar); };
    for (int i = 0; i < 200000; ++i) {
        const int d = i % 5;
        const double escala = std::pow(10.0, d);
        double v = 0;
        switch (i % 5) {
        case 0: v = uniforme(-1e4, 1e4); break;
        case 1: v = uniforme(-1e9, 1e9); break;
        case 2: v = (std::round(uniforme(-1e6, 1e6)) + 0.5) / escala; break;   // halves at the decimals
        case 3: v = std::nextafter((std::round(uniforme(-1e5, 1e5)) + 0.5) / escala, 0.0); break;
        default: v = uniforme(-1e15, 1e15); break; // beyond the shorter road
        }
        casos.push_back({v, d});
    }
    int distintos = 0;
    for (const auto &[valor, decimales] : casos) {
        const double esperado = referencia(valor, decimales), obtenido = server::purchasing::roundAmount(valor, decimales);
        if (std::memcmp(&esperado, &obtenido, sizeof(double)) != 0 && ++distintos <= 5)
            ADD_FAILURE() << std::setprecision(17) << valor << " to " << decimales << ": " << obtenido << ", expected "
                          << esperado;
    }
    EXPECT_EQ(distintos, 0);
    EXPECT_EQ(server::purchasing::roundAmount(0.285, 2), 0.29);
    EXPECT_EQ(server::purchasing::roundAmount(-2.5, 0), -3.0);
}

// A totals text writes each amount rounded to eight decimals without its trailing zeros. The
// writer takes a shorter road for most amounts; it must write what the rounding writes.
TEST(TextoDeTotales, EscribeOchoDecimalesSinCerosFinales)
{
    const auto referencia = [](double v) {
        QByteArray n = QByteArray::number(v, 'f', 8);
        while (n.endsWith('0')) n.chop(1);
        if (n.endsWith('.')) n.chop(1);
        return n == "-0" ? QByteArray("0") : n;
    };
    std::vector<double> valores{0.0,      -0.0,       0.1 + 0.2, 1.005,   -181.5,       12.5,     2.5e-9,  -4.9e-9,
                                5e-9,     1.23456789, 1e-8,      -1e-8,   9999999.995, 1e7,      1e7 + 0.5, 123456789.125,
                                1e300,    -1e300,     1.0 / 3,   2.0 / 3, 0.000000015, 5e-324, 1.000000005, -7.123456785, 9999999.999999995};
    std::mt19937_64 azar(20261220);
    for (int i = 0; i < 100000; ++i) {
        const double escala = std::pow(10.0, i % 9);
        const double v = std::uniform_real_distribution<double>(-2e7, 2e7)(azar);
        valores.push_back(i % 2 ? std::round(v * escala) / escala : v / escala);
        valores.push_back((std::round(v / 100) + 0.5) / 1e8); // halves at the eighth decimal
    }
    int distintos = 0;
    for (const double v : valores) {
        server::purchasing::TotalsTextWriter w;
        w.add("I", v);
        const QByteArray esperado = "I=" + referencia(v), obtenido = w.utf8();
        if (obtenido != esperado && ++distintos <= 5)
            ADD_FAILURE() << std::setprecision(17) << v << ": " << obtenido.constData() << ", expected " << esperado.constData();
    }
    EXPECT_EQ(distintos, 0);
}

TEST(EstadoCabecera, SigueALasLineas)
{
    using server::purchasing::headerState;
    struct Caso
    {
        QStringList lineas;
        const char *estado;
    };
    const Caso casos[] = {
        {{}, ""},
        {{"Terminado", "Terminado"}, "Terminado"},
        {{"Anulado", "Anulado"}, "Anulado"},
        {{"Terminado", "Pendiente"}, "Pendiente"},
        {{"Terminado", "Anulado"}, "Terminado"},
        {{"Anulado", "Anulado", "Terminado"}, "Terminado"},
        {{"Terminado", "Anulado", ""}, "Pendiente"},
        {{"Previsto", "Terminado"}, "Previsto"},
        {{"Previsto", "Pendiente"}, "Pendiente"},
        {{"terminado "}, "Terminado"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(headerState(c.lineas), QLatin1String(c.estado)) << c.lineas.join(u',').toStdString();
}

TEST_P(Compras, ProcedimientoDeEstado)
{
    session->execute(QStringLiteral("UPDATE LPEDIDOC SET Estado = 'Terminado' WHERE Estado = 'Pendiente'"));
    EXPECT_EQ(run("dbo.spPralix_SetEstadoPedidoC 12"), "OK");
    EXPECT_EQ(run("SELECT Estado FROM PEDIDOC WHERE NumeroPedido = 12"), "Terminado"); // the cancelled line is no longer served
    session->execute(QStringLiteral("UPDATE LPEDIDOC SET Estado = 'Pendiente' WHERE Linea = 1"));
    EXPECT_EQ(run("dbo.spPralix_SetEstadoPedidoC 12"), "OK");
    EXPECT_EQ(run("SELECT Estado FROM PEDIDOC WHERE NumeroPedido = 12"), "Pendiente");
    try {
        session->execute(QStringLiteral("dbo.spPralix_SetEstadoPedidoC 13"));
        ADD_FAILURE() << "a missing order is an error";
    } catch (const server::ServerError &e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("Error"))) << e.message().toStdString();
    }
}

// The header state from the mixes of line states, through the procedure on each engine.
TEST_P(Compras, EstadoDeLaCabeceraSegunLasLineas)
{
    struct Caso
    {
        const char *lineas[3];
        const char *estado;
    };
    const Caso casos[] = {
        {{"Terminado", "Terminado", "Terminado"}, "Terminado"},
        {{"Anulado", "Anulado", "Anulado"}, "Anulado"},
        {{"Terminado", "Anulado", "Anulado"}, "Terminado"},
        {{"Anulado", "Terminado", "Terminado"}, "Terminado"},
        {{"Pendiente", "Terminado", "Anulado"}, "Pendiente"},
        {{"Previsto", "Terminado", "Anulado"}, "Previsto"},
        {{"Previsto", "Pendiente", "Anulado"}, "Pendiente"},
        {{"Previsto", "Previsto", "Previsto"}, "Previsto"},
        {{"Terminado", "Anulado", nullptr}, "Pendiente"},
    };
    for (const Caso &c : casos) {
        for (int i = 0; i < 3; ++i)
            session->execute(QStringLiteral("UPDATE LPEDIDOC SET Estado = %1 WHERE NumeroPedido = 12 AND Linea = %2")
                                 .arg(c.lineas[i] ? QStringLiteral("'%1'").arg(QLatin1String(c.lineas[i])) : QStringLiteral("NULL"))
                                 .arg(i + 1));
        session->execute(QStringLiteral("UPDATE PEDIDOC SET Estado = 'Otro' WHERE NumeroPedido = 12"));
        EXPECT_EQ(run("dbo.spPralix_SetEstadoPedidoC 12"), "OK");
        EXPECT_EQ(run("SELECT Estado FROM PEDIDOC WHERE NumeroPedido = 12"), QLatin1String(c.estado))
            << (c.lineas[0] ? c.lineas[0] : "NULL") << ", " << (c.lineas[1] ? c.lineas[1] : "NULL") << ", "
            << (c.lineas[2] ? c.lineas[2] : "NULL");
    }
}

TEST_P(Compras, CantidadesRecibidasYPendientes)
{
    session->execute(QStringLiteral("INSERT INTO LENTRADA VALUES (1, 1, 4, 12, 1), (2, 1, 2.5, 12, 1), (2, 2, 1, 12, 2)\n"
                                    "UPDATE LPEDIDOC SET Dto1 = 10 WHERE Linea = 1\n"
                                    "UPDATE LPEDIDOC SET Estado = 'Previsto' WHERE Linea = 2"));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_CantidadRecibidaPedido(12, 1)")), 6.5);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_CantidadRecibidaPedido(12, 9)")), 0);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_CantidadPteRecibirPedido(12, 1)")), 3.5);
    // 3.5 × 10 less 10 % = 31.50, at rate 1.2.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_ImportePteRecibirPedido(12, 1)")), 37.8);
    // A planned line counts only its own receipts, not the rest of the order's: 5 − 1.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_CantidadPteRecibirPedido(12, 2)")), 4);
    // Cancelled and missing lines have nothing pending.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_CantidadPteRecibirPedido(12, 3)")), 0);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_CantidadPteRecibirPedido(12, 8)")), 0);
    session->execute(QStringLiteral("UPDATE LPEDIDOC SET Estado = 'Terminado' WHERE Linea = 1"));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_CantidadPteRecibirPedido(12, 1)")), 0);
}

// The three functions of a line, asked one after the other for each line of one statement and
// again after a receipt written and rolled back: each line gets its own figures, the receipt
// counts only while it exists.
TEST_P(Compras, CantidadesDeCadaLineaEnUnaSentenciaYTrasDeshacerUnaEntrada)
{
    session->execute(QStringLiteral("INSERT INTO LENTRADA VALUES (1, 1, 4, 12, 1), (1, 2, 1, 12, 2)"));
    const QString sql = QStringLiteral(
        "SELECT Linea, dbo.fnPralix_CantidadPteRecibirPedido(NumeroPedido, Linea), "
        "dbo.fnPralix_CantidadRecibidaPedido(NumeroPedido, Linea), dbo.fnPralix_ImportePteRecibirPedido(NumeroPedido, Linea) "
        "FROM LPEDIDOC WHERE NumeroPedido = 12 ORDER BY Linea");
    struct Fila
    {
        double pendiente, recibida, importe;
    };
    auto comprobar = [&](const std::vector<Fila> &esperadas) {
        const server::ResultSet rs = session->query(sql);
        ASSERT_EQ(rs.rows.size(), qsizetype(esperadas.size()));
        for (size_t i = 0; i < esperadas.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_DOUBLE_EQ(rs.rows[i].value(1).toDouble(), esperadas[i].pendiente);
            EXPECT_DOUBLE_EQ(rs.rows[i].value(2).toDouble(), esperadas[i].recibida);
            EXPECT_DOUBLE_EQ(rs.rows[i].value(3).toDouble(), esperadas[i].importe);
        }
    };
    // (10 − 4) × 10 at rate 1.2; (5 − 1) × 10 at 1.2; the cancelled line has nothing pending.
    const std::vector<Fila> antes{{6, 4, 72}, {4, 1, 48}, {0, 0, 0}};
    comprobar(antes);
    // Line 1 alone, then the statement again: the figures do not stay with the last line read.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_CantidadRecibidaPedido(12, 1)")), 4);
    comprobar(antes);
    session->execute(QStringLiteral("BEGIN TRANSACTION"));
    session->execute(QStringLiteral("INSERT INTO LENTRADA VALUES (2, 1, 3, 12, 3), (2, 2, 2, 12, 2)"));
    comprobar({{6, 4, 72}, {2, 3, 24}, {0, 3, 0}});
    session->execute(QStringLiteral("ROLLBACK TRANSACTION"));
    comprobar(antes);
}

// Lines of several orders asked for grouped by order, interleaved, and with lines that do not
// exist: each gets the figures it gets alone.
TEST_P(Compras, CantidadesDeLineasDeVariosPedidosEnCualquierOrden)
{
    session->execute(QStringLiteral(
        "INSERT INTO PEDIDOC VALUES (13, 7, 1, 1, 0, 0, 0, 0, 'Pendiente'), (14, 7, 1, 2, 0, 0, 0, 0, 'Pendiente')\n"
        "INSERT INTO LPEDIDOC VALUES (13, 1, 8, 5, 0, 0, 0, 40, 21, 0, 'Pendiente'), (13, 2, 2, 5, 0, 0, 0, 10, 21, 0, 'Terminado'), "
        "  (13, 4, 6, 5, 0, 0, 0, 30, 21, 0, 'Previsto'), (14, 1, 1, 9, 0, 0, 0, 9, 21, 0, 'Pendiente')\n"
        // A receipt of a line that does not exist, and one without line.
        "INSERT INTO LENTRADA VALUES (1, 1, 4, 12, 1), (1, 2, 1, 13, 1), (1, 3, 2, 13, 4), (1, 4, 7, 13, 3), "
        "  (1, 5, 9, 13, NULL), (2, 1, 0.5, 13, 1)\n"
        "CREATE TABLE LINEAS (Linea INT NOT NULL PRIMARY KEY)\n"
        "INSERT INTO LINEAS VALUES (1), (2), (3), (4)"));
    const QString funciones = QStringLiteral(
        "SELECT P.NumeroPedido, L.Linea, dbo.fnPralix_CantidadPteRecibirPedido(P.NumeroPedido, L.Linea), "
        "dbo.fnPralix_CantidadRecibidaPedido(P.NumeroPedido, L.Linea), "
        "dbo.fnPralix_ImportePteRecibirPedido(P.NumeroPedido, L.Linea) FROM PEDIDOC P, LINEAS L ");
    // Each line alone, one statement per function.
    QHash<QString, QList<double>> solas;
    for (const qint64 pedido : {12, 13, 14})
        for (int linea = 1; linea <= 4; ++linea) {
            const QString args = QStringLiteral("(%1, %2)").arg(pedido).arg(linea);
            solas.insert(args, {numero(QStringLiteral("SELECT dbo.fnPralix_CantidadPteRecibirPedido") + args),
                                numero(QStringLiteral("SELECT dbo.fnPralix_CantidadRecibidaPedido") + args),
                                numero(QStringLiteral("SELECT dbo.fnPralix_ImportePteRecibirPedido") + args)});
        }
    EXPECT_EQ(solas.value(QStringLiteral("(13, 1)")), (QList<double>{6.5, 1.5, 32.5}));
    EXPECT_EQ(solas.value(QStringLiteral("(13, 3)")), (QList<double>{0, 7, 0}));
    EXPECT_EQ(solas.value(QStringLiteral("(13, 4)")), (QList<double>{4, 2, 20}));
    for (const char *orden : {"ORDER BY P.NumeroPedido, L.Linea", "ORDER BY L.Linea, P.NumeroPedido",
                              "ORDER BY P.NumeroPedido DESC, L.Linea DESC"}) {
        SCOPED_TRACE(orden);
        const server::ResultSet rs = session->query(funciones + QLatin1String(orden));
        ASSERT_EQ(rs.rows.size(), 12);
        for (const auto &fila : rs.rows) {
            const QString args = QStringLiteral("(%1, %2)").arg(fila.value(0).toInt64()).arg(fila.value(1).toInt64());
            EXPECT_EQ((QList<double>{fila.value(2).toDouble(), fila.value(3).toDouble(), fila.value(4).toDouble()}),
                      solas.value(args))
                << args.toStdString();
        }
    }
}

// A statement over the lines of many orders, grouped by order or not, gives each line what the
// three functions answer for it alone: orders at other rates and currencies, lines without an
// order, states written in other cases and with blanks, receipts of some lines only. A rate,
// a line and a currency's decimals changed between two runs of the same statement show in the
// second.
TEST_P(Compras, UnaSentenciaSobreMuchasLineasDaLoQueCadaUnaSola)
{
    session->execute(QStringLiteral("DELETE FROM LPEDIDOC\nDELETE FROM PEDIDOC\nINSERT INTO MONEDA VALUES (3, 3)"));
    const char *estados[] = {"Pendiente", "Terminado", " anulado ", "Previsto", "TERMINADO", "Pendiente "};
    QStringList sentencias;
    for (int p = 1; p <= 24; ++p) {
        // Orders 5, 10, ... have lines but no header.
        if (p % 5 != 0)
            sentencias << QStringLiteral("INSERT INTO PEDIDOC VALUES (%1, 7, %2, %3, 0, 0, 0, 0, 'Pendiente')")
                              .arg(p)
                              .arg(1 + p % 3)
                              .arg(1 + (p % 4) * 0.125);
        for (int l = 1; l <= 1 + p % 4; ++l) {
            sentencias << QStringLiteral("INSERT INTO LPEDIDOC VALUES (%1, %2, %3, %4, %5, 2.5, 0, 0, 21, 0, '%6')")
                              .arg(p)
                              .arg(l)
                              .arg(2.5 * l + p % 3)
                              .arg(12.5 + p * 0.335)
                              .arg(l % 2 ? 0 : 10)
                              .arg(QLatin1String(estados[(p + l) % 6]));
            if ((p + l) % 3 != 0)
                sentencias << QStringLiteral("INSERT INTO LENTRADA VALUES (%1, %2, %3, %1, %2)").arg(p).arg(l).arg(l * 0.75);
        }
    }
    session->execute(sentencias.join(u'\n'));
    const QString funciones = QStringLiteral(
        "SELECT NumeroPedido, Linea, dbo.fnPralix_CantidadPteRecibirPedido(NumeroPedido, Linea), "
        "dbo.fnPralix_CantidadRecibidaPedido(NumeroPedido, Linea), "
        "dbo.fnPralix_ImportePteRecibirPedido(NumeroPedido, Linea) FROM LPEDIDOC ");
    const auto sola = [&](const char *funcion, qint64 pedido, qint64 linea) {
        return numero(QStringLiteral("SELECT dbo.%1(%2, %3)").arg(QLatin1String(funcion)).arg(pedido).arg(linea));
    };
    // The single call's answer for a line, asked once while the tables stay as they are (the
    // statements of a run only read them).
    QHash<QString, double> solas;
    const auto solaSinCambios = [&](const char *funcion, qint64 pedido, qint64 linea) {
        const QString clave = QStringLiteral("%1(%2, %3)").arg(QLatin1String(funcion)).arg(pedido).arg(linea);
        auto it = solas.constFind(clave);
        if (it == solas.constEnd())
            it = solas.insert(clave, sola(funcion, pedido, linea));
        return *it;
    };
    double importeEnMoneda3[2] = {0, 0}; // of order 2's line 1, in currency 3
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        solas.clear();
        for (const char *orden : {"ORDER BY NumeroPedido, Linea", "ORDER BY Linea, NumeroPedido",
                                  "WHERE NumeroPedido % 3 <> 1 ORDER BY NumeroPedido DESC, Linea"}) {
            SCOPED_TRACE(std::to_string(vuelta) + " / " + orden);
            const server::ResultSet rs = session->query(funciones + QLatin1String(orden));
            ASSERT_GE(rs.rows.size(), 30);
            for (const auto &fila : rs.rows) {
                const qint64 pedido = fila.value(0).toInt64(), linea = fila.value(1).toInt64();
                SCOPED_TRACE(QStringLiteral("%1/%2").arg(pedido).arg(linea).toStdString());
                EXPECT_DOUBLE_EQ(fila.value(2).toDouble(), solaSinCambios("fnPralix_CantidadPteRecibirPedido", pedido, linea));
                EXPECT_DOUBLE_EQ(fila.value(3).toDouble(), solaSinCambios("fnPralix_CantidadRecibidaPedido", pedido, linea));
                EXPECT_DOUBLE_EQ(fila.value(4).toDouble(), solaSinCambios("fnPralix_ImportePteRecibirPedido", pedido, linea));
            }
        }
        importeEnMoneda3[vuelta] = solaSinCambios("fnPralix_ImportePteRecibirPedido", 2, 1);
        // Order 6's rate, its line 2's quantity and the decimals of currency 3 changed between
        // the two runs.
        session->execute(QStringLiteral("UPDATE PEDIDOC SET Cambio = 2.5 WHERE NumeroPedido = 6\n"
                                        "UPDATE LPEDIDOC SET Cantidad = 40.5, Estado = 'Pendiente' WHERE NumeroPedido = 6 "
                                        "AND Linea = 2\n"
                                        "UPDATE MONEDA SET Decimales = 1 WHERE Codigo = 3"));
    }
    // 4.5 × 13.17 = 59.265, less 2.5 %: 57.783 at three decimals, 57.8 at one; at rate 1.25,
    // 72.23 and 72.25 in the base currency.
    EXPECT_DOUBLE_EQ(importeEnMoneda3[0], 72.23);
    EXPECT_DOUBLE_EQ(importeEnMoneda3[1], 72.25);
    // (40.5 − 1.5) × 14.51 = 565.89, less 10 % = 509.30, less 2.5 % = 496.57, at rate 2.5.
    EXPECT_DOUBLE_EQ(sola("fnPralix_CantidadPteRecibirPedido", 6, 2), 39);
    EXPECT_NEAR(sola("fnPralix_ImportePteRecibirPedido", 6, 2), 1241.43, 0.0051);
    // No header: nothing pending, the receipts still counted.
    EXPECT_DOUBLE_EQ(sola("fnPralix_CantidadPteRecibirPedido", 10, 1), 0);
    EXPECT_DOUBLE_EQ(sola("fnPralix_CantidadRecibidaPedido", 10, 1), 0.75);
}

TEST_P(Compras, CantidadPendienteDeEnviarDeUnaLineaDePedidoDeCliente)
{
    session->execute(QStringLiteral(
        "CREATE TABLE LPEDIDO (NumeroRegistro INT NOT NULL, Linea SMALLINT NOT NULL, Cantidad FLOAT NULL, "
        "  Estado VARCHAR(10) NULL, CONSTRAINT LPEDIDO_Clave1 PRIMARY KEY (NumeroRegistro, Linea))\n"
        "CREATE TABLE LALBARAN (NumeroAlbaran INT NOT NULL, Linea SMALLINT NOT NULL, NumeroRegistro INT NULL, "
        "  LineaRegistro SMALLINT NULL, Cantidad FLOAT NULL, CONSTRAINT LALBARAN_Clave1 PRIMARY KEY (NumeroAlbaran, Linea))\n"
        "INSERT INTO LPEDIDO VALUES (40, 1, 10, 'Pendiente'), (40, 2, 5, 'Pendiente'), (40, 3, 4, 'Anulado'), "
        "  (40, 4, 3, 'Terminado'), (40, 5, 7, 'Previsto'), (41, 1, 6, 'Pendiente'), (0, 1, 9, 'Pendiente')\n"
        // Deliveries of other lines and other orders with the same line number do not count.
        "INSERT INTO LALBARAN VALUES (1, 1, 40, 1, 1.5), (1, 2, 40, 2, 6), (2, 1, 40, 1, 0.5), (2, 2, 41, 2, 9), "
        "  (3, 1, 40, 5, 2)"));
    struct Caso
    {
        int registro, linea;
        double pendiente;
    } casos[] = {
        {40, 1, 8},  // 10 less 1.5 and 0.5
        {40, 2, 0},  // more delivered than ordered: never below 0
        {40, 3, 0},  // cancelled
        {40, 4, 0},  // finished
        {40, 5, 5},  // planned: its own deliveries
        {41, 1, 6},  // nothing delivered
        {40, 9, 0},  // no such line
        {0, 1, 0},   // record 0
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_CantidadPteEnviarPedido(%1, %2)").arg(c.registro).arg(c.linea)),
                         c.pendiente)
            << c.registro << "/" << c.linea;
    // In the select list of a query over the lines, as the customer-order picker runs it.
    const server::ResultSet rs = session->query(QStringLiteral(
        "SELECT Linea, dbo.fnPralix_CantidadPteEnviarPedido(NumeroRegistro, Linea) AS CantidadPteEnviar FROM LPEDIDO "
        "WHERE NumeroRegistro = 40 AND Estado = 'Pendiente' ORDER BY Linea"));
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_DOUBLE_EQ(rs.rows[0].value(1).toDouble(), 8);
    EXPECT_DOUBLE_EQ(rs.rows[1].value(1).toDouble(), 0);
}

TEST_P(Compras, ImportePendienteDeRecibirCuentaSoloLasEntradasDeLaLinea)
{
    // Receipts of 4 on line 1 only; line 2 is planned.
    session->execute(QStringLiteral("INSERT INTO LENTRADA VALUES (1, 1, 4, 12, 1)\n"
                                    "UPDATE LPEDIDOC SET Estado = 'Previsto' WHERE Linea = 2"));
    struct Caso
    {
        int pedido, linea;
        double importe;
    } casos[] = {
        {12, 1, 72},  // (10 − 4) × 10 = 60, at rate 1.2
        {12, 2, 60},  // the planned line keeps its 5 × 10: line 1's receipts are not its own
        {12, 3, 0},   // cancelled
        {12, 9, 0},   // no such line
        {0, 1, 0},    // order 0
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_ImportePteRecibirPedido(%1, %2)").arg(c.pedido).arg(c.linea)),
                         c.importe)
            << c.pedido << "/" << c.linea;
}

TEST_P(Compras, EnviadoEImportePendienteDeEnviarDeUnaLineaDePedidoDeCliente)
{
    session->execute(QStringLiteral(
        "CREATE TABLE PEDIDO (NumeroRegistro INT NOT NULL PRIMARY KEY, CodigoMoneda SMALLINT NULL, Cambio FLOAT NULL)\n"
        "CREATE TABLE LPEDIDO (NumeroRegistro INT NOT NULL, Linea SMALLINT NOT NULL, Cantidad FLOAT NULL, "
        "  Estado VARCHAR(10) NULL, Precio FLOAT NULL, Dto1 FLOAT NULL, Dto2 FLOAT NULL, Dto3 FLOAT NULL, "
        "  CONSTRAINT LPEDIDO_Clave1 PRIMARY KEY (NumeroRegistro, Linea))\n"
        "CREATE TABLE LALBARAN (NumeroAlbaran INT NOT NULL, Linea SMALLINT NOT NULL, NumeroRegistro INT NULL, "
        "  LineaRegistro SMALLINT NULL, Cantidad FLOAT NULL, CONSTRAINT LALBARAN_Clave1 PRIMARY KEY (NumeroAlbaran, Linea))\n"
        "INSERT INTO MONEDA VALUES (3, 3)\n"
        // Order 40 in currency 1 at rate 1.2; order 41 in currency 2 (no decimals) at rate 0;
        // order 42 in currency 3 (three decimals) at rate 2.
        "INSERT INTO PEDIDO VALUES (40, 1, 1.2), (41, 2, 0), (42, 3, 2), (0, 1, 1)\n"
        "INSERT INTO LPEDIDO VALUES (40, 1, 10, 'Pendiente', 2.5, 10, 5, 0), (40, 2, 4, 'Terminado', 1, 0, 0, 0), "
        "  (41, 1, 7, 'Pendiente', 1.5, 0, 0, 0), (42, 1, 3, 'Previsto', 1.2345, 10, 0, 0), (0, 1, 9, 'Pendiente', 1, 0, 0, 0)\n"
        "INSERT INTO LALBARAN VALUES (1, 1, 40, 1, 3), (2, 1, 40, 1, 1), (2, 2, 40, 2, 4), (3, 1, 0, 1, 2)"));
    struct Caso
    {
        int registro, linea;
        const char *tipo;
        double enviado, importe;
    } casos[] = {
        // 6 to send × 2.50 = 15.00, less 10 % = 13.50, less 5 % = 12.825 → 12.83; at rate 1.2 15.40.
        {40, 1, "MonedaOriginal", 4, 12.83},
        {40, 1, "", 4, 15.4},
        {40, 1, "O''Neil", 4, 15.4},  // any other kind is the base currency
        {40, 2, "MonedaOriginal", 4, 0},  // finished: nothing to send
        {41, 1, "MonedaOriginal", 0, 11},  // 10.5 in a currency without decimals
        {41, 1, "", 0, 11},  // rate 0 counts as 1
        {42, 1, "MonedaOriginal", 0, 3.334},  // three decimals: 3.7035 → 3.704, less 10 % 3.3336 → 3.334
        {42, 1, "", 0, 6.67},  // at rate 2: 6.668 in the base currency's two decimals
        {40, 9, "", 0, 0},  // no such line
        {0, 1, "", 0, 0},  // record 0, although a note points at it
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.registro << "/" << c.linea << " " << c.tipo);
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_CantidadEnviadaPedido(%1, %2)").arg(c.registro).arg(c.linea)),
                         c.enviado);
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_ImportePteEnviarPedido(%1, %2, '%3')")
                                    .arg(c.registro)
                                    .arg(c.linea)
                                    .arg(QLatin1String(c.tipo))),
                         c.importe);
    }
}

// A goods receipt's totals are an order's over ENTRADA and LENTRADA, answered as eight lines.
TEST_P(Compras, TotalesDeRegistroDeEntrada)
{
    session->execute(QStringLiteral(
        "DROP TABLE LENTRADA\n"
        "CREATE TABLE ENTRADA (NumeroRegistro INT NOT NULL PRIMARY KEY, CodigoProveedor INT NULL, CodigoMoneda SMALLINT NULL, "
        "  Cambio FLOAT NULL, DtoComercial FLOAT NULL, DtoEspecial FLOAT NULL, DtoPPago FLOAT NULL, RgoFinanciacion FLOAT NULL)\n"
        "CREATE TABLE LENTRADA (NumeroRegistro INT NOT NULL, Linea SMALLINT NOT NULL, Importe FLOAT NULL, "
        "  PorcentajeIVA FLOAT NULL, PorcentajeRgo FLOAT NULL, CONSTRAINT LENTRADA_Clave1 PRIMARY KEY (NumeroRegistro, Linea))\n"
        "INSERT INTO ENTRADA VALUES (5, 7, 1, 1, 0, 0, 0, 0), (6, 7, 1, 1, 10, 0, 2, 0), (8, 7, 1, 1, 0, 0, 0, 0)\n"
        "INSERT INTO LENTRADA VALUES (5, 1, 100.10, 21, 0), (5, 2, 20.05, 21, 0), (5, 3, 0.285, 21, 0), "
        "  (6, 1, 100, 21, 0), (6, 2, 50, 10, 0)"));
    const auto totales = [&](qint64 registro, const char *opciones) {
        const server::ResultSet rs = session->query(
            QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesRegEntrada('%1', '%2')").arg(registro).arg(QLatin1String(opciones)));
        return rs.rows.value(0).value(0).toString();
    };
    // One VAT rate without header discounts: Subtotal = BaseImponible = the sum of the amounts,
    // the total the base plus its taxes.
    EXPECT_EQ(totales(5, ""), QStringLiteral("ImporteDtoComercial=0\r\nImporteDtoEspecial=0\r\nImporteDtoPPago=0\r\n"
                                             "ImporteRgoFinanciacion=0\r\nSubtotal=120.44\r\nBaseImponible=120.44\r\n"
                                             "Impuestos=25.29\r\nTotalRegEntrada=145.73"));
    // The header's discounts per VAT group, in cascade.
    EXPECT_EQ(totales(6, ""), QStringLiteral("ImporteDtoComercial=15\r\nImporteDtoEspecial=0\r\nImporteDtoPPago=2.7\r\n"
                                             "ImporteRgoFinanciacion=0\r\nSubtotal=150\r\nBaseImponible=132.3\r\n"
                                             "Impuestos=22.93\r\nTotalRegEntrada=155.23"));
    // A receipt without lines, and one that does not exist.
    for (qint64 registro : {8, 99})
        EXPECT_EQ(totales(registro, "EnMonedaBase"),
                  QStringLiteral("ImporteDtoComercial=0\r\nImporteDtoEspecial=0\r\nImporteDtoPPago=0\r\n"
                                 "ImporteRgoFinanciacion=0\r\nSubtotal=0\r\nBaseImponible=0\r\nImpuestos=0\r\n"
                                 "TotalRegEntrada=0"));
}

KRM_ON_EVERY_ENGINE(Compras);

} // namespace
