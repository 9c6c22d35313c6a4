// The statements that link an invoice to the one before it, run as the invoicing module sends
// them, on every engine: fnPralix_MergeFechaYHora, variables assigned by SELECT, an UPDATE
// whose value is a TOP 1 subquery, and a common table expression over the invoices of two
// company databases named by their catalog names.
#include "SessionFixture.h"
#include "SqlTestPrinters.h"

#include "platform/server/ServerObjects.h"
#include "platform/server/sqlite/SalesObjects.h"

namespace {

const char *const kFacturas = "CREATE TABLE FACTURA (NumeroFactura INT NOT NULL PRIMARY KEY, Fecha DATETIME NULL, Hora DATETIME NULL, "
                              "  NumeroFacturaAnterior INT NULL, FirmaFactura TEXT NULL)\n"
                              "CREATE TABLE SERIE (Codigo INT NOT NULL PRIMARY KEY, NumeroDigitos SMALLINT NULL, Funcion VARCHAR(40) NULL)\n";

class EncadenamientoFacturas : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        server::registerFoundationObjects();
        server::registerSalesObjects();
        EngineSessionFixture::SetUp();
        if (IsSkipped()) return;
        session->execute(QString::fromUtf8(kFacturas));
        // Series 12 and 13 chain together, 14 chains alone, 15 is a pro forma series.
        session->execute(QStringLiteral(
            "INSERT INTO SERIE VALUES (12, 6, 'Facturas'), (13, 6, 'Facturas'), (14, 6, 'Facturas Autoencadenadas'), "
            "  (15, 6, 'Facturas Proforma')"));
    }

    QString rows(const QString &sql)
    {
        try {
            return rowsText(session->query(sql));
        } catch (const server::ServerError &e) {
            return QStringLiteral("ERR %1 %2").arg(e.number()).arg(e.message());
        }
    }

    QString exec(const QString &sql)
    {
        try {
            session->execute(sql);
            return QString();
        } catch (const server::ServerError &e) {
            return QStringLiteral("ERR %1 %2").arg(e.number()).arg(e.message());
        }
    }

    static QString declaraciones(int numero)
    {
        return QStringLiteral("DECLARE @NumeroFactura INTEGER; SET @NumeroFactura = %1;DECLARE @Fecha DATETIME; DECLARE @Hora DATETIME; "
                              "SELECT @Fecha = Fecha, @Hora = Hora FROM FACTURA WHERE NumeroFactura = @NumeroFactura; ")
            .arg(numero);
    }

    // The previous invoice within the invoices of the condition (a series or the functions
    // left out), with or without the signature filter.
    static QString enUnaEmpresa(int numero, const QString &condicion, bool firmadas)
    {
        return declaraciones(numero)
             + QStringLiteral("UPDATE FACTURA   SET NumeroFacturaAnterior =         (SELECT TOP 1 NumeroFactura FROM FACTURA F1 "
                              "           LEFT OUTER JOIN SERIE              ON SERIE.Codigo = dbo.fnPralix_GetSerie(NumeroFactura, 'Facturas') "
                              "           WHERE dbo.fnPralix_MergeFechaYHora(Fecha, Hora) <= dbo.fnPralix_MergeFechaYHora(@Fecha, @Hora) ")
             + condicion
             + QStringLiteral("             AND NumeroFactura <> @NumeroFactura "
                              "             AND NOT EXISTS(SELECT * FROM FACTURA F2 WHERE F2.NumeroFacturaAnterior = F1.NumeroFactura) ")
             + (firmadas ? QStringLiteral(" AND ISNULL(NULLIF(FirmaFactura, ''), '') <> '' ") : QString())
             + QStringLiteral("           ORDER BY Fecha DESC, Hora DESC, NumeroFactura DESC)   WHERE NumeroFactura = @NumeroFactura ");
    }

    static QString fueraDeLista()
    {
        return QStringLiteral("             AND SERIE.Funcion NOT IN ('Facturas de Terceros','Facturas Proforma',"
                              "'Facturas sin Encadenamiento','Facturas Autoencadenadas')");
    }

    QString anterior(int numero)
    {
        return rows(QStringLiteral("SELECT ISNULL(NumeroFacturaAnterior, 0) FROM FACTURA WHERE NumeroFactura = %1").arg(numero));
    }
};

TEST_P(EncadenamientoFacturas, FechaYHoraEnUnSoloValor)
{
    struct Caso {
        const char *expresion;
        const char *esperado;
    };
    const Caso casos[] = {
        {"CONVERT(VARCHAR(19), dbo.fnPralix_MergeFechaYHora('03/15/2025 23:59:59', '12/30/1899 08:30:15'), 120)", "2025-03-15 08:30:15"},
        {"CONVERT(VARCHAR(19), dbo.fnPralix_MergeFechaYHora('03/15/2025', '01/02/2024 17:05:00'), 120)", "2025-03-15 17:05:00"},
        {"CONVERT(VARCHAR(19), dbo.fnPralix_MergeFechaYHora('03/15/2025 10:00:00', NULL), 120)", "2025-03-15 00:00:00"},
        {"ISNULL(CONVERT(VARCHAR(19), dbo.fnPralix_MergeFechaYHora(NULL, '12/30/1899 08:30:15'), 120), 'nulo')", "nulo"},
        {"CASE WHEN dbo.fnPralix_MergeFechaYHora('03/15/2025', '12/30/1899 10:00') < '03/15/2025 10:00:01' THEN 1 ELSE 0 END", "1"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(rows(QStringLiteral("SELECT ") + QString::fromUtf8(c.expresion)), QString::fromUtf8(c.esperado)) << c.expresion;

    // On columns: the day of Fecha with the time of Hora.
    ASSERT_EQ(exec(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, Hora) VALUES (120001, '03/15/2025', '12/30/1899 09:45:00')")), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT CONVERT(VARCHAR(19), dbo.fnPralix_MergeFechaYHora(Fecha, Hora), 120) FROM FACTURA")),
              QStringLiteral("2025-03-15 09:45:00"));
}

TEST_P(EncadenamientoFacturas, LaAnteriorEsLaUltimaQueNadieNombra)
{
    // 120001 is already named by 130001; 130001 is the latest earlier one; 120004 is later.
    ASSERT_EQ(exec(QStringLiteral(
                  "INSERT INTO FACTURA VALUES (120001, '03/01/2025', '12/30/1899 10:00', NULL, 'F1'), "
                  "  (130001, '03/02/2025', '12/30/1899 09:00', 120001, 'F2'), "
                  "  (120002, '03/02/2025', '12/30/1899 08:00', NULL, ''), "
                  "  (150001, '03/02/2025', '12/30/1899 11:00', NULL, 'F3'), "
                  "  (120003, '03/02/2025', '12/30/1899 12:00', NULL, NULL), "
                  "  (120004, '03/05/2025', '12/30/1899 12:00', NULL, 'F4')")),
              QString());
    // Without the signature filter the unsigned 120002 (earlier than 130001 on that day) is
    // not the latest: 130001 is; the pro forma 150001 is outside the chain.
    ASSERT_EQ(exec(enUnaEmpresa(120003, fueraDeLista(), false)), QString());
    EXPECT_EQ(anterior(120003), QStringLiteral("130001"));

    // With the filter an unsigned invoice cannot precede: while 130001 is unsigned 120004 has
    // no previous invoice (120001 is named, 120002 and 120003 unsigned); signed, it is 130001.
    ASSERT_EQ(exec(QStringLiteral("UPDATE FACTURA SET NumeroFacturaAnterior = NULL WHERE NumeroFactura = 120003")), QString());
    ASSERT_EQ(exec(QStringLiteral("UPDATE FACTURA SET FirmaFactura = '' WHERE NumeroFactura = 130001")), QString());
    ASSERT_EQ(exec(enUnaEmpresa(120004, fueraDeLista(), true)), QString());
    EXPECT_EQ(anterior(120004), QStringLiteral("0"));
    ASSERT_EQ(exec(QStringLiteral("UPDATE FACTURA SET FirmaFactura = 'F2' WHERE NumeroFactura = 130001")), QString());
    ASSERT_EQ(exec(enUnaEmpresa(120004, fueraDeLista(), true)), QString());
    EXPECT_EQ(anterior(120004), QStringLiteral("130001"));
}

TEST_P(EncadenamientoFacturas, UnaSerieAutoencadenadaSoloMiraLaSuya)
{
    ASSERT_EQ(exec(QStringLiteral(
                  "INSERT INTO FACTURA VALUES (140001, '03/01/2025', '12/30/1899 10:00', NULL, 'A'), "
                  "  (120001, '03/03/2025', '12/30/1899 10:00', NULL, 'B'), "
                  "  (140002, '03/04/2025', '12/30/1899 10:00', NULL, 'C')")),
              QString());
    ASSERT_EQ(exec(enUnaEmpresa(140002, QStringLiteral("             AND SERIE.Codigo = '14'"), true)), QString());
    EXPECT_EQ(anterior(140002), QStringLiteral("140001"));
    // Only the declarations: nothing changes.
    ASSERT_EQ(exec(declaraciones(120001)), QString());
    EXPECT_EQ(anterior(120001), QStringLiteral("0"));
}

TEST_P(EncadenamientoFacturas, ElGrupoDeEmpresasCompartePorNombreDeBaseDeDatos)
{
    {
        server::Session master(m_server, QStringLiteral("master"));
        master.execute(QStringLiteral("CREATE DATABASE EMPRESA2"));
    }
    server::Session otra(m_server, QStringLiteral("EMPRESA2"));
    otra.execute(QString::fromUtf8(kFacturas));
    otra.execute(QStringLiteral("INSERT INTO SERIE VALUES (12, 6, 'Facturas'), (15, 6, 'Facturas Proforma')\n"
                                "INSERT INTO FACTURA VALUES (120007, '03/02/2025', '12/30/1899 10:00', NULL, 'X'), "
                                "  (150001, '03/02/2025', '12/30/1899 11:00', NULL, 'Y'), "
                                "  (120008, '01/15/2021', '12/30/1899 10:00', 120007, 'Z')"));
    ASSERT_EQ(exec(QStringLiteral("INSERT INTO FACTURA VALUES (120001, '03/01/2025', '12/30/1899 10:00', NULL, 'A'), "
                                  "  (120002, '03/03/2025', '12/30/1899 10:00', NULL, 'B')")),
              QString());

    auto pieza = [](const QString &d) {
        return QStringLiteral("SELECT NumeroFactura, Fecha, Hora, NumeroFacturaAnterior   FROM ") + d + QStringLiteral(".dbo.FACTURA   LEFT OUTER JOIN ") + d
             + QStringLiteral(".dbo.SERIE AS S     ON S.Codigo = ") + d + QStringLiteral(".dbo.fnPralix_GetSerie(NumeroFactura, 'Facturas')   WHERE ") + d
             + QStringLiteral(".dbo.fnPralix_MergeFechaYHora(Fecha, Hora) <= GETDATE()     AND Fecha >= '01/01/2021'     AND S.Funcion NOT IN "
                              "('Facturas de Terceros','Facturas Proforma','Facturas sin Encadenamiento','Facturas Autoencadenadas')")
             + QStringLiteral(" AND ISNULL(NULLIF(FirmaFactura, ''), '') <> '' ");
    };
    const QString sentencia = declaraciones(120002) + QStringLiteral("WITH TMP (NumeroFactura, Fecha, Hora, NumeroFacturaAnterior) AS   (")
                            + pieza(QStringLiteral("PRUEBA")) + QStringLiteral("UNION ") + pieza(QStringLiteral("EMPRESA2"))
                            + QStringLiteral(") "
                                             "  UPDATE FACTURA     SET NumeroFacturaAnterior =       (SELECT TOP 1 NumeroFactura FROM TMP T1 "
                                             "           WHERE NOT EXISTS(SELECT * FROM TMP T2 WHERE T2.NumeroFacturaAnterior = T1.NumeroFactura) "
                                             "             AND T1.NumeroFactura <> @NumeroFactura "
                                             "         ORDER BY Fecha DESC, Hora DESC, NumeroFactura DESC)     WHERE NumeroFactura = @NumeroFactura ");
    // 120007 of the other company is named by its 120008; the pro forma is outside the chain:
    // the latest free one is this company's 120001.
    ASSERT_EQ(exec(sentencia), QString());
    EXPECT_EQ(anterior(120002), QStringLiteral("120001"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM EMPRESA2.dbo.FACTURA WHERE NumeroFacturaAnterior IS NOT NULL")), QStringLiteral("1"));

    // Once the other company's 120008 no longer names 120007, that one (later) is the previous.
    otra.execute(QStringLiteral("UPDATE FACTURA SET NumeroFacturaAnterior = NULL"));
    ASSERT_EQ(exec(QStringLiteral("UPDATE FACTURA SET NumeroFacturaAnterior = NULL")), QString());
    ASSERT_EQ(exec(sentencia), QString());
    EXPECT_EQ(anterior(120002), QStringLiteral("120007"));
}

KRM_ON_EVERY_ENGINE(EncadenamientoFacturas);

} // namespace
