// One table of T-SQL expressions run on both engines: on the embedded engine through a
// session, and on PostgreSQL as the translator writes them in PostgresDialect, over the same
// rows; the results must be the same values.
#include "PgSiteFixture.h"

#include "platform/server/Server.h"
#include "platform/server/Session.h"
#include "platform/server/SqlParser.h"
#include "platform/server/SqlTranslator.h"
#include "platform/server/postgres/PgTypes.h"
#include "platform/server/postgres/PostgresDialect.h"

#include <QTemporaryDir>

using namespace server;
using namespace server::postgres;

namespace {

// The fourth and fifth arguments matter only for decimals, which pass 0 for the size before them:
// column("Importe", SqlType::Decimal, 0, 12, 2) is a DECIMAL(12,2). Text columns give the size
// alone, and the other types leave all three at 0.
ColumnDef column(const char *name, SqlType type, int size = 0, int precision = 0, int scale = 0)
{
    ColumnDef c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.size = size;
    c.precision = precision;
    c.scale = scale;
    return c;
}

// A document's header and lines as the totals read them, keyed by `key`.
QList<TableDef> document(const char *header, const char *lines, const char *key)
{
    TableDef h;
    h.name = QString::fromLatin1(header);
    // The order of the columns is part of the test data, because the header rows in kRows are
    // inserted without a column list. PEDIDOC VALUES (7, 1.5, 1, 10, 5, 2, 1.5, 3) puts 1.5 in
    // Cambio, 10 in DtoComercial and 3 in CodigoProveedor, so a column added or moved here needs
    // the same change in those rows.
    h.columns = {column(key, SqlType::Int),           column("Cambio", SqlType::Float),
                 column("CodigoMoneda", SqlType::SmallInt), column("DtoComercial", SqlType::Decimal, 0, 5, 2),
                 column("DtoEspecial", SqlType::Decimal, 0, 5, 2), column("DtoPPago", SqlType::Float),
                 column("RgoFinanciacion", SqlType::Float), column("CodigoProveedor", SqlType::Int)};
    TableDef l;
    l.name = QString::fromLatin1(lines);
    // Importe has two decimals here, so the LOFERTAP row that inserts 0.285 makes each engine
    // round on storing. LPEDIDO and LOFERTA below declare Importe as FLOAT, where the same literal
    // keeps its third decimal until a function reads it.
    l.columns = {column(key, SqlType::Int),        column("Linea", SqlType::SmallInt),
                 column("Cantidad", SqlType::Float), column("Estado", SqlType::VarChar, 10),
                 column("Precio", SqlType::Float),   column("Dto1", SqlType::Float),
                 column("Dto2", SqlType::Float),     column("Dto3", SqlType::Float),
                 column("Importe", SqlType::Decimal, 0, 12, 2), column("PorcentajeIVA", SqlType::Decimal, 0, 5, 2),
                 column("PorcentajeRgo", SqlType::Float)};
    return {h, l};
}

// The tables the functions read, declared once for both engines.
QList<TableDef> tables()
{
    // The list is built anew on each call, and SetUp and the schema lookup both read it. A table
    // or column changed here therefore changes in the embedded database, in PostgreSQL and in what
    // the translator knows, all together.
    TableDef serie;
    serie.name = QStringLiteral("SERIE");
    serie.columns = {column("Codigo", SqlType::Int), column("NumeroDigitos", SqlType::SmallInt),
                     column("Funcion", SqlType::VarChar, 40)};
    TableDef movimiento;
    movimiento.name = QStringLiteral("MOVIMTO");
    // Movements 2 and 3 share both Fecha and Hora, so only Numero tells which came later. Movement
    // 5 has an earlier Hora than they have but a later Fecha, so ordering by the hour alone would
    // give another last movement. Hora is a full DATETIME on 19000101, not a time type.
    movimiento.columns = {column("Numero", SqlType::Int),          column("CodigoArticulo", SqlType::VarChar, 30),
                          column("Fecha", SqlType::DateTime),      column("Hora", SqlType::DateTime),
                          column("CodigoAlmacen", SqlType::VarChar, 8), column("NumeroLote", SqlType::VarChar, 20),
                          column("Version", SqlType::VarChar, 20), column("StockArticulo", SqlType::Float),
                          column("StockAlmacen", SqlType::Float),  column("StockLote", SqlType::Float),
                          column("StockVersion", SqlType::Float),  column("TipoMovimiento", SqlType::VarChar, 3),
                          column("Cantidad", SqlType::Float)};
    TableDef almacenes;
    almacenes.name = QStringLiteral("NALMACEN");
    almacenes.columns = {column("Codigo", SqlType::VarChar, 8), column("Nombre", SqlType::VarChar, 40)};
    TableDef almacenArticulo;
    almacenArticulo.name = QStringLiteral("ALMACEN");
    almacenArticulo.columns = {column("CodigoArticulo", SqlType::VarChar, 30), column("CodigoAlmacen", SqlType::VarChar, 8)};
    TableDef entrada;
    entrada.name = QStringLiteral("LENTRADA");
    entrada.columns = {column("NumeroPedido", SqlType::Int), column("LineaPedido", SqlType::SmallInt),
                       column("Cantidad", SqlType::Float)};
    TableDef cliente;
    cliente.name = QStringLiteral("LPEDIDO");
    cliente.columns = {column("NumeroRegistro", SqlType::Int), column("Linea", SqlType::SmallInt),
                       column("Cantidad", SqlType::Float), column("Estado", SqlType::VarChar, 10),
                       column("CodigoArticulo", SqlType::VarChar, 30), column("Importe", SqlType::Float),
                       column("PorcentajeIVA", SqlType::Float), column("PorcentajeRgo", SqlType::Float)};
    TableDef albaran;
    albaran.name = QStringLiteral("LALBARAN");
    albaran.columns = {column("NumeroRegistro", SqlType::Int), column("LineaRegistro", SqlType::SmallInt),
                       column("Cantidad", SqlType::Float)};
    TableDef parametros;
    parametros.name = QStringLiteral("PARAGENE");
    // This table gets a single row, inserted with its columns named. Its CodigoMonedaBase is 2, a
    // currency with 0 decimals in MONEDA, while orders 7 and 3 are in currency 1, with 2 decimals,
    // so amounts in the two currencies differ in their number of decimals as well as in the
    // exchange rate.
    parametros.columns = {column("TipoCambioInvertido", SqlType::VarChar, 2), column("DtosCascadaCompra", SqlType::VarChar, 2),
                          column("IVARgoFinanciacionCompra", SqlType::VarChar, 2), column("CodigoMonedaBase", SqlType::SmallInt),
                          column("DtosCascadaVenta", SqlType::VarChar, 2), column("IVARgoFinanciacionVenta", SqlType::VarChar, 2),
                          column("IncluirPortesEnDtosVenta", SqlType::VarChar, 2)};
    TableDef moneda;
    moneda.name = QStringLiteral("MONEDA");
    moneda.columns = {column("Codigo", SqlType::SmallInt), column("Decimales", SqlType::SmallInt)};
    TableDef proveedor;
    proveedor.name = QStringLiteral("PROVEEDR");
    proveedor.columns = {column("Codigo", SqlType::Int), column("RgoFinancSBaseMasIVA", SqlType::VarChar, 2)};
    // The sales documents' headers (their lines: LPEDIDO above, LOFERTA) and the articles' mass.
    auto cabeceraVenta = [](const char *nombre, const char *clave) {
        // This differs from the header that document() builds: the discounts are FLOAT instead of
        // DECIMAL(5,2), there is no CodigoProveedor, and four columns for the Portes follow. The
        // rows of PEDIDO and OFERTA have no column list, so their eleven values depend on this
        // order.
        TableDef t;
        t.name = QString::fromLatin1(nombre);
        t.columns = {column(clave, SqlType::Int),           column("Cambio", SqlType::Float),
                     column("CodigoMoneda", SqlType::SmallInt), column("DtoComercial", SqlType::Float),
                     column("DtoEspecial", SqlType::Float),  column("DtoPPago", SqlType::Float),
                     column("RgoFinanciacion", SqlType::Float), column("TipoPortes", SqlType::VarChar, 10),
                     column("ImportePortes", SqlType::Float), column("PorcentajeIVAPortes", SqlType::Float),
                     column("PorcentajeRgoPortes", SqlType::Float)};
        return t;
    };
    TableDef loferta;
    loferta.name = QStringLiteral("LOFERTA");
    loferta.columns = {column("NumeroOferta", SqlType::Int), column("Linea", SqlType::SmallInt),
                       column("Cantidad", SqlType::Float), column("Estado", SqlType::VarChar, 10),
                       column("CodigoArticulo", SqlType::VarChar, 30), column("Importe", SqlType::Float),
                       column("PorcentajeIVA", SqlType::Float), column("PorcentajeRgo", SqlType::Float)};
    TableDef articulo;
    articulo.name = QStringLiteral("ARTICULO");
    articulo.columns = {column("Codigo", SqlType::VarChar, 30), column("MasaNeta", SqlType::Float)};
    // The order of the tables does not matter, since no definition refers to another one. The
    // names must stay unique without regard to case, because the lookup below stops at the first
    // match.
    return QList<TableDef>{serie, movimiento, almacenes, almacenArticulo, entrada, cliente, albaran, parametros, moneda, proveedor,
                           cabeceraVenta("PEDIDO", "NumeroRegistro"), cabeceraVenta("OFERTA", "NumeroOferta"), loferta, articulo}
        + document("PEDIDOC", "LPEDIDOC", "NumeroPedido") + document("OFERTAP", "LOFERTAP", "NumeroOferta");
}

// Each string must hold exactly one statement in T-SQL, as postgres() translates only the first of
// a batch. Dates are written as yyyymmdd, which SQL Server reads the same way under every language
// setting. The fractional stock figures, such as 13.25 and 14.25, are exact in binary, so their
// sums do not depend on the order in which an engine adds them.
const char *const kRows[] = {
    "INSERT INTO SERIE VALUES (1, 7, 'Compras')",
    "INSERT INTO SERIE VALUES (12, 7, 'Compras')",
    "INSERT INTO SERIE VALUES (5, 1, 'Ventas')",
    "INSERT INTO MOVIMTO VALUES (1, 'A1', '20240101', '19000101 10:00', '1', 'L1', 'V1', 10, 4, 3, 2, 'EC', 10)",
    "INSERT INTO MOVIMTO VALUES (2, 'A1', '20240102', '19000101 09:00', '2', NULL, NULL, 12, 8, 1, 1, 'I', 8)",
    "INSERT INTO MOVIMTO VALUES (3, 'A1', '20240102', '19000101 09:00', '1', 'L1', 'V1', 15, 7, 6, 5, 'I', 7)",
    "INSERT INTO MOVIMTO VALUES (4, 'A1', '20240103', '19000101 08:00', '1', 'L2', 'V1', 13.25, 5.25, 1, 5, 'SV', 1.75)",
    "INSERT INTO MOVIMTO VALUES (5, 'A1', '20240104', '19000101 08:00', '2', 'L2', NULL, 14.25, 9, 2, 1, 'EC', 1)",
    "INSERT INTO NALMACEN VALUES ('1', 'Central')",
    "INSERT INTO NALMACEN VALUES ('2', 'Norte')",
    "INSERT INTO NALMACEN VALUES ('3', 'Otro')",
    "INSERT INTO ALMACEN VALUES ('A1', '1')",
    "INSERT INTO ALMACEN VALUES ('A1', '2')",
    "INSERT INTO PEDIDOC VALUES (7, 1.5, 1, 10, 5, 2, 1.5, 3)",
    "INSERT INTO PEDIDOC VALUES (9, 0, 2, 0, 0, 0, 0, 4)",
    "INSERT INTO PARAGENE (TipoCambioInvertido, DtosCascadaCompra, IVARgoFinanciacionCompra, CodigoMonedaBase, DtosCascadaVenta, "
    "IVARgoFinanciacionVenta, IncluirPortesEnDtosVenta) VALUES ('NO', 'SI', 'SI', 2, 'NO', 'NO', 'SI')",
    "INSERT INTO MONEDA VALUES (1, 2)",
    "INSERT INTO MONEDA VALUES (2, 0)",
    "INSERT INTO PROVEEDR VALUES (3, 'NO')",
    "INSERT INTO PROVEEDR VALUES (4, 'SI')",
    "INSERT INTO OFERTAP VALUES (4, 1, 1, 3.5, 0, 0, 2, 4)",
    "INSERT INTO LOFERTAP (NumeroOferta, Linea, Importe, PorcentajeIVA, PorcentajeRgo) VALUES (4, 1, 199.99, 21, 0)",
    "INSERT INTO LOFERTAP (NumeroOferta, Linea, Importe, PorcentajeIVA, PorcentajeRgo) VALUES (4, 2, 0.285, 4, 0.5)",
    "INSERT INTO LPEDIDOC VALUES (7, 1, 10, 'Pendiente', 12.345, 10, 5, 0, 100.35, 21, 5.2)",
    "INSERT INTO LPEDIDOC (NumeroPedido, Linea, Cantidad, Estado, Importe, PorcentajeIVA, PorcentajeRgo) VALUES (7, 2, 15, 'Previsto', 50.10, 10, 0)",
    "INSERT INTO LPEDIDOC (NumeroPedido, Linea, Cantidad, Estado, Importe, PorcentajeIVA, PorcentajeRgo) VALUES (7, 3, 5, 'Terminado', 33.33, 21, 5.2)",
    "INSERT INTO LPEDIDOC (NumeroPedido, Linea, Cantidad, Estado, Importe, PorcentajeIVA, PorcentajeRgo) VALUES (7, 4, 1, NULL, 10, 21, 0)",
    "INSERT INTO LPEDIDOC (NumeroPedido, Linea, Cantidad, Estado, Importe, PorcentajeIVA, PorcentajeRgo) VALUES (7, 5, 1, ' anulado', 7.77, 4, NULL)",
    "INSERT INTO LPEDIDOC (NumeroPedido, Linea, Cantidad, Estado, Importe, PorcentajeIVA, PorcentajeRgo) VALUES (9, 1, 1, 'Pendiente', 1234.5, 21, 0)",
    "INSERT INTO LENTRADA VALUES (7, 1, 4)",
    "INSERT INTO LENTRADA VALUES (7, 1, 2.5)",
    "INSERT INTO LENTRADA VALUES (7, 3, 5)",
    "INSERT INTO LPEDIDO (NumeroRegistro, Linea, Cantidad, Estado, CodigoArticulo, Importe, PorcentajeIVA, PorcentajeRgo) "
    "VALUES (3, 1, 8, 'Pendiente', 'A1', 100.35, 21, 5.2)",
    "INSERT INTO LPEDIDO (NumeroRegistro, Linea, Cantidad, Estado, CodigoArticulo, Importe, PorcentajeIVA, PorcentajeRgo) "
    "VALUES (3, 2, 8, 'ANULADO', 'B9', 33.33, 10, 0)",
    "INSERT INTO LPEDIDO (NumeroRegistro, Linea, Cantidad, Estado, CodigoArticulo, Importe, PorcentajeIVA, PorcentajeRgo) "
    "VALUES (3, 3, 1.5, 'Pendiente', 'A1', 0.285, 4, 0.5)",
    "INSERT INTO PEDIDO VALUES (3, 1.25, 1, 10, 5, 2, 1.5, 'En Factura', 12.5, 21, 5.2)",
    "INSERT INTO OFERTA VALUES (4, 0, 1, 0, 3.5, 0, 0, 'Debidos', 5, 21, 0)",
    "INSERT INTO LOFERTA (NumeroOferta, Linea, Cantidad, Estado, CodigoArticulo, Importe, PorcentajeIVA, PorcentajeRgo) "
    "VALUES (4, 1, 2, 'Ofertada', 'A1', 199.99, 21, 0)",
    "INSERT INTO ARTICULO VALUES ('A1', 0.75)",
    "INSERT INTO LALBARAN VALUES (3, 1, 3)",
    "INSERT INTO LALBARAN VALUES (3, 1, 9)",
};

// No tables but the two above, in the database PRUEBA.
class Tables : public sql::SchemaLookup
{
public:
    // The database argument is ignored. The name is matched without regard to case, as T-SQL text
    // may write it either way, and an unknown name gives a null pointer rather than an error.
    std::shared_ptr<const TableDef> table(const QString &, const QString &name) override
    {
        // All the tables created in SetUp can be found here. tables() returns a temporary list
        // that lives only as long as this loop, so the match is handed out as a copy of its own; a
        // pointer into the list would dangle after the return.
        for (const TableDef &t : tables())
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return std::make_shared<TableDef>(t);
        return nullptr;
    }
    QString schemaOf(const QString &) override { return QString(); }
    // This must be the name of the database that SetUp creates and opens the embedded session on,
    // so that both sides work with the same current database.
    QString currentDatabase() const override { return QStringLiteral("PRUEBA"); }
};

// Tells PgStatement how to turn a PostgreSQL value into a variant of the SQL Server type that the
// translator gave the column. Only exact numbers carry a scale: MONEY has 4 decimals by
// definition, a DECIMAL(10,2) result gives 2, and -1 marks the types for which no scale applies.
ColumnReading readingOf(const ColumnInfo &c)
{
    if (c.type == SqlType::Money)
        return {c.type, 4};
    if (c.type == SqlType::Decimal || c.type == SqlType::Numeric)
        return {c.type, c.scale};
    return {c.type, -1};
}

} // namespace

// Each test gets a new fixture, and so a new embedded server and freshly filled tables on both
// sides. A test passes the same T-SQL to embedded() and postgres() and compares the texts. Both
// build them with rowsText(), or as "ERR" and the error number, so a difference comes from the
// values or types and not from the way they are printed.
class PgConformance : public PgSiteFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first because connection(), used below, comes from it.
        PgSiteFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // here; otherwise the lines below would go on without a PostgreSQL connection.
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_dir.isValid());
        m_server = Server::open(m_dir.path());
        {
            // A session needs a database that already exists, so PRUEBA is created from master.
            // The inner block closes this session before the one for the tests is opened.
            Session master(m_server, QStringLiteral("master"));
            master.execute(QStringLiteral("CREATE DATABASE PRUEBA"));
        }
        m_session = std::make_unique<Session>(m_server, QStringLiteral("PRUEBA"));
        for (const TableDef &t : tables()) {
            // The embedded engine gets its table as T-SQL text built from the definition, while
            // PostgreSQL gets the statements that createTable() writes from the same definition,
            // which can be more than one. Both keep the order of t.columns, on which the INSERTs
            // without a column list depend.
            QStringList columns;
            for (const ColumnDef &c : t.columns)
                columns << c.name + u' ' + c.declaredType();
            m_session->execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, columns.join(QLatin1String(", "))));
            for (const QString &sql : createTable(QString(), t, QString(), {}))
                connection().exec(sql);
        }
        // The rows reach PostgreSQL through the translator as well, so its handling of literals,
        // of NULL and of conversions on INSERT is already at work before the first query is
        // compared.
        for (const char *row : kRows) {
            m_session->execute(QString::fromUtf8(row));
            postgres(QString::fromUtf8(row));
        }
    }

    // The T-SQL batch of one statement as the translator writes it for PostgreSQL, run there.
    QString postgres(const QString &tsql)
    {
        // Errors are turned into text here, so that a test can compare them like any other result
        // and go on with its next case.
        try {
            // Only the first statement of the batch is translated and run, so the text passed in
            // must hold just one; a second one would run on the embedded engine alone.
            const sql::Batch batch = sql::parseBatch(tsql);
            Tables schema;
            // The last argument is a month-first date pattern. The expressions include '03/15/2025
            // 10:30:00', which is a date only when the month is read first.
            sql::SqlTranslator translator(PostgresDialect::instance(), schema, {}, QStringLiteral("mm/dd/yyyy"));
            const sql::Translation tr = translator.translate(*batch.statements.at(0));
            // The statement belongs to the connection, which keeps it by its SQL text and gives
            // the same one back for the same text; that is why it is held by reference and not
            // destroyed here.
            PgStatement &st = connection().prepare(tr.sql);
            ResultSet rs;
            // The columns come from the translation and not from PostgreSQL, so each value is read
            // as the SQL Server type that the expression should have. A wrong type worked out by
            // the translator can then show up as a difference in the text.
            rs.columns = tr.columns;
            // The first next() is what runs the statement, so the loop is needed for an INSERT
            // too, although it yields no rows and the body is not entered.
            while (st.next()) {
                QList<Variant> row;
                for (int i = 0; i < tr.columns.size(); ++i)
                    row << st.value(i, readingOf(tr.columns.at(i)));
                rs.rows << row;
            }
            // Ends the run once all rows are copied into rs, so that the cached statement holds no
            // open result when it is used again.
            st.reset();
            return rowsText(rs);
        } catch (const ServerError &e) {
            // Only the number is kept. The wording of a message may differ between the engines
            // without failing a test.
            return QStringLiteral("ERR %1").arg(e.number());
        }
    }

    QString embedded(const QString &tsql)
    {
        try {
            // When the text yields several result sets, the last one counts. A statement that
            // yields none gives an empty string.
            const ExecResult r = m_session->execute(tsql);
            return r.resultSets.isEmpty() ? QString() : rowsText(r.resultSets.last());
        } catch (const ServerError &e) {
            return QStringLiteral("ERR %1").arg(e.number());
        }
    }

private:
    // Members are destroyed in reverse order: the session first, then this reference to the
    // server, and last the directory with the data files. Moving m_dir below the others would
    // remove the files while the server could still have them open.
    QTemporaryDir m_dir;
    std::shared_ptr<Server> m_server;
    std::unique_ptr<Session> m_session;
};

TEST_F(PgConformance, ServerFunctionsAndBuiltinsGiveTheSameValues)
{
    // No expected results are listed, as the embedded engine's answer is the reference. Many
    // entries sit where plain PostgreSQL would answer differently: LEN('ab  ') is 2 because
    // trailing blanks do not count, CAST(7.9 AS INT) cuts to 7 where PostgreSQL rounds to 8, and
    // LIKE has sets such as [a-c] and ignores case. In the date comparisons, 45320 is 2024-01-31
    // counted from 1900-01-01, so 45320.5 is noon on that day.
    const char *const expressions[] = {
        // the suite's server functions
        "dbo.fnPralix_GetToken(1, 'a|b|c', '|')",
        "dbo.fnPralix_GetToken(0, 'a;b', ';')",
        "dbo.fnPralix_GetToken(5, 'a|b', '')",
        "dbo.fnPralix_GetToken(-1, 'a|b', NULL)",
        "dbo.fnPralix_GetToken(NULL, 'a|b', '|')",
        "dbo.fnPralix_GetToken(1, '', '|')",
        "dbo.fnPralix_GetValorLista('A=1' + CHAR(13) + CHAR(10) + 'B=2', 'b')",
        "dbo.fnPralix_GetValorLista('[S1]' + CHAR(10) + 'x=1' + CHAR(10) + '[S2]' + CHAR(10) + 'x=2', 'X', 'def', 'S2')",
        "dbo.fnPralix_GetValorLista('[S1]' + CHAR(10) + 'x=1', 'x', 'def', 'S3')",
        "dbo.fnPralix_GetValorLista('x=', 'x', 'def')",
        "dbo.fnPralix_GetValorLista('y=1', 'x')",
        "dbo.fnPralix_GetValorLista('y=1', '')",
        "dbo.fnPralix_GetValorLista(' clave = valor ', 'CLAVE')",
        "dbo.fnPralix_MinDATETIME()",
        "dbo.fnPralix_GetSerie(1234567, '')",
        "dbo.fnPralix_GetSerie(1200001, 'Compras')",
        "dbo.fnPralix_GetSerie(5, 'Ventas')",
        "dbo.fnPralix_GetSerie(99, '')",
        "dbo.fnPralix_GetEjercicio('03/15/2025 10:30:00')",
        "dbo.fnPralix_GetEjercicio(CAST('2024-12-31' AS DATETIME))",
        "dbo.fnPralix_GetEjercicio(NULL)",
        "dbo.fnPralix_StockArticulo('A1')",
        "dbo.fnPralix_StockArticulo('B9')",
        "dbo.fnPralix_StockAlmacen('A1', '1')",
        "dbo.fnPralix_StockLote('A1', '')",
        "dbo.fnPralix_StockVersion('A1', 'V1')",
        "dbo.fnPralix_StockConsignacion('A1', '1')",
        "dbo.fnPralix_Stock('A1', '1', '', 'L1')",
        "dbo.fnPralix_Stock('A1', '1', '', 'L2')",
        "dbo.fnPralix_Stock('A1', '', '', '')",
        "dbo.fnPralix_Stock('a1', '2', NULL, 'l2')",
        "dbo.fnPralix_Stock('B9', '1', '', 'L1')",
        "dbo.fnPralix_CalculaTotalesPedidoProveedor(7, '')",
        "dbo.fnPralix_CalculaTotalesPedidoProveedor(7, 'ExcluirAnulados')",
        "dbo.fnPralix_CalculaTotalesPedidoProveedor(7, 'EnMonedaBase,ExcluirAnulados')",
        "dbo.fnPralix_CalculaTotalesPedidoProveedor(9, 'EnMonedaBase')",
        "dbo.fnPralix_CalculaTotalesPedidoProveedor(99, '')",
        "dbo.fnPralix_CalculaTotalesPedidoProveedor('7', NULL)",
        "dbo.fnPralix_CalculaTotalesPedido(3, '')",
        "dbo.fnPralix_CalculaTotalesPedido(3, 'ExcluirAnulados')",
        "dbo.fnPralix_CalculaTotalesPedido(3, 'EnMonedaBase,ExcluirAnulados')",
        "dbo.fnPralix_CalculaTotalesPedido(99, '')",
        "dbo.fnPralix_CalculaTotalesPedido('3', NULL)",
        "dbo.fnPralix_CalculaTotalesOferta(4, '')",
        "dbo.fnPralix_CalculaTotalesOferta(4, 'EnMonedaBase')",
        "dbo.fnPralix_CalculaTotalesOferta(0, '')",
        "dbo.fnPralix_CalculaTotalesOfertaProveedor(4, '')",
        "dbo.fnPralix_CalculaTotalesOfertaProveedor(4, 'EnMonedaBase')",
        "dbo.fnPralix_CantidadRecibidaPedido(7, 1)",
        "dbo.fnPralix_CantidadRecibidaPedido(7, 9)",
        "dbo.fnPralix_CantidadPteRecibirPedido(7, 1)",
        "dbo.fnPralix_CantidadPteRecibirPedido(7, 2)",
        "dbo.fnPralix_CantidadPteRecibirPedido(7, 3)",
        "dbo.fnPralix_CantidadPteRecibirPedido(7, 4)",
        "dbo.fnPralix_CantidadPteRecibirPedido(8, 1)",
        "dbo.fnPralix_ImportePteRecibirPedido(7, 1)",
        "dbo.fnPralix_ImportePteRecibirPedido(7, 3)",
        "dbo.fnPralix_ImportePteRecibirPedido(8, 1)",
        "dbo.fnPralix_CantidadPteEnviarPedido(3, 1)",
        "dbo.fnPralix_CantidadPteEnviarPedido(3, 2)",
        "dbo.fnPralix_CantidadPteEnviarPedido(0, 1)",
        "DATENAME(month, '2024-03-05') + ' ' + DATENAME(weekday, '2024-03-05') + ' ' + DATENAME(day, '2024-03-05')",
        "STR(123.456, 8, 2) + '|' + STR(123.456) + '|' + STR(12345.6, 3) + '|' + STR(123.45, 5, 2) + '|' + STR(-0.004, 6, 2)",
        // built-ins as the translation calls them
        "LEN('ab  ')",
        "LEFT('abcdef', 2) + RIGHT('abcdef', 2)",
        "SUBSTRING('abcdef', 2, 3)",
        "CHARINDEX('ion', 'Camión')",
        "REPLACE('Camión', 'ION', 'x')",
        "UPPER('ñandú') + LOWER('ÁRBOL')",
        "LTRIM('  a') + '|' + RTRIM('a  ') + '|'",
        "REPLICATE('ab', 2) + SPACE(1) + '|'",
        "ISNULL(NULL, 'x')",
        "DATALENGTH('abc')",
        "DATEADD(month, 1, '2024-01-31')",
        "DATEDIFF(day, '2024-01-01', '2024-03-01')",
        "DATEPART(weekday, '2024-01-07')",
        "YEAR('2024-05-06')",
        "CASE WHEN 'Camión' LIKE 'CAM%' THEN 1 ELSE 0 END",
        "CASE WHEN 'abc' LIKE '[a-c]_c' THEN 1 ELSE 0 END",
        "CAST(1.5 AS DECIMAL(10,2)) * 3",
        "12.50 + 1.255",
        "10.0 / 3",
        "CAST(2.675 AS DECIMAL(10,2))",
        "ROUND(2.345, 2)",
        "CONVERT(VARCHAR(10), CAST('2024-01-31' AS DATETIME), 103)",
        "CONVERT(VARCHAR(30), CAST('2024-01-31 15:04:05.997' AS DATETIME), 121)",
        "CAST(CAST('2024-01-31 15:04' AS DATETIME) AS VARCHAR(30))",
        "CAST(123.456 AS VARCHAR(10))",
        "CAST(1234567.0E0 AS VARCHAR(20))",
        "CAST(0.1E0 + 0.2E0 AS VARCHAR(30))",
        "CAST('12.56' AS DECIMAL(5,1))",
        "CAST('  42 ' AS INT) + 1",
        "CAST(7.9 AS INT)",
        "CONVERT(MONEY, '1,234.5')",
        "CAST('abcdef' AS VARCHAR(3))",
        // numbers compared with a DATETIME are read as days from 1900-01-01
        "CASE WHEN CAST('2024-01-31' AS DATETIME) > 45000 THEN 1 ELSE 0 END",
        "CASE WHEN CAST('2024-01-31 12:00' AS DATETIME) = 45320.5E0 THEN 1 ELSE 0 END",
        "CASE WHEN CAST('2024-01-31' AS DATETIME) = 45320 THEN 1 ELSE 0 END",
        // the session's values, answered on both
        "CASE WHEN @@VERSION LIKE '%SQL server layer on%' THEN 1 ELSE 0 END",
        "CASE WHEN @@IDENTITY IS NULL THEN 1 ELSE 0 END",
        "CASE WHEN @@SPID >= 0 THEN 1 ELSE 0 END",
    };
    for (const char *e : expressions) {
        // The table holds accented text such as 'Camión' and 'ñandú', so it has to be decoded as
        // UTF-8; reading it as Latin-1 would give both engines the wrong letters.
        const QString tsql = QStringLiteral("SELECT ") + QString::fromUtf8(e);
        const QString expected = embedded(tsql);
        // Without this check, an expression that fails with the same number on both engines would
        // pass the comparison below. The checks do not stop the loop, so one run reports every
        // expression that differs.
        EXPECT_FALSE(expected.startsWith(QLatin1String("ERR"))) << e << ": " << expected.toStdString();
        EXPECT_EQ(postgres(tsql), expected) << e;
    }
}

// The errors SQL Server raises are the same numbers on both engines.
TEST_F(PgConformance, ErrorsHaveTheSameNumbers)
{
    struct Case
    {
        const char *expression;
        const char *error;
    };
    // Each case breaks one rule. DECIMAL(5,2) holds at most 999.99, so 12345.6 overflows with
    // 8115, whereas text that is not a number gives 8114 for a DECIMAL target and 245 for an INT.
    // The style 999 is no date style and gives 281.
    const Case cases[] = {
        {"CAST('abc' AS INT)", "ERR 245"},
        {"CAST('abc' AS DECIMAL(5,2))", "ERR 8114"},
        {"CAST(12345.6 AS DECIMAL(5,2))", "ERR 8115"},
        {"CAST(1 AS DECIMAL(10,2)) / 0", "ERR 8134"},
        {"LEFT('abc', -1)", "ERR 536"},
        {"SUBSTRING('abc', 1, -1)", "ERR 537"},
        {"CONVERT(VARCHAR(10), CAST('2024-01-31' AS DATETIME), 999)", "ERR 281"},
    };
    for (const Case &c : cases) {
        const QString tsql = QStringLiteral("SELECT ") + QString::fromUtf8(c.expression);
        // Each engine is compared with the listed number and not with the other, so the test also
        // fails when both give the same wrong error.
        EXPECT_EQ(embedded(tsql), QLatin1String(c.error)) << c.expression;
        EXPECT_EQ(postgres(tsql), QLatin1String(c.error)) << c.expression;
    }
}

// The same rows read back through a query with a WHERE, ORDER BY and + over columns.
TEST_F(PgConformance, QueriesOverTablesGiveTheSameRows)
{
    // Rows are compared in order, so each query that can return several rows needs an ORDER BY
    // that leaves no ties. In the first, movement 2 has a NULL NumeroLote, which SQL Server sorts
    // first and PostgreSQL by default last; the result must be 2, 1, 3, 4, 5. The third counts
    // movements 2 to 5 and sums 12 + 15 + 13.25 + 14.25 = 54.5. In the last, warehouse '3' drops
    // out, having no row in ALMACEN.
    const char *const queries[] = {
        "SELECT Numero, CodigoArticulo + '-' + ISNULL(NumeroLote, '') FROM MOVIMTO ORDER BY NumeroLote, Numero",
        "SELECT Numero FROM MOVIMTO WHERE CodigoAlmacen LIKE '1%' ORDER BY Numero DESC",
        "SELECT COUNT(*), SUM(StockArticulo) FROM MOVIMTO WHERE Fecha >= '20240102'",
        "SELECT Codigo FROM SERIE WHERE Funcion = 'COMPRAS' ORDER BY Codigo",
        // the batches with stock since a date, and the warehouses by batch
        "SELECT DISTINCT NumeroLote FROM (SELECT DISTINCT CodigoAlmacen, CodigoArticulo, NumeroLote, "
        "dbo.fnPralix_Stock(CodigoArticulo, CodigoAlmacen, '', NumeroLote) AS Stock FROM MOVIMTO "
        "WHERE CodigoArticulo = 'A1' AND Fecha >= '20240102') AS Lotes WHERE Stock <> 0 ORDER BY NumeroLote",
        "SELECT NALMACEN.Codigo, NALMACEN.Nombre, dbo.fnPralix_StockAlmacen('A1', NALMACEN.Codigo) AS StockAlmacen, "
        "dbo.fnPralix_Stock('A1', NALMACEN.Codigo, '', 'L1') AS StockLote0, "
        "dbo.fnPralix_Stock('A1', NALMACEN.Codigo, '', 'L2') AS StockLote1 FROM NALMACEN "
        "INNER JOIN ALMACEN ON ALMACEN.CodigoAlmacen = NALMACEN.Codigo AND ALMACEN.CodigoArticulo = 'A1' "
        "ORDER BY NALMACEN.Codigo",
    };
    for (const char *q : queries) {
        const QString expected = embedded(QString::fromUtf8(q));
        // As with the expressions, a query has to succeed on the embedded engine before its answer
        // can serve as the expected one.
        EXPECT_FALSE(expected.startsWith(QLatin1String("ERR"))) << q << ": " << expected.toStdString();
        EXPECT_EQ(postgres(QString::fromUtf8(q)), expected) << q;
    }
}
