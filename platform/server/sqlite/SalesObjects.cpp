// The server-side objects of sales.
#include "platform/server/sqlite/SalesObjects.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/Session.h"
#include "platform/server/sqlite/PurchasingObjects.h"
#include "platform/server/sqlite/SalesTotals.h"
#include "platform/server/sqlite/SalesMergeDateTime.h"
#include "platform/server/sqlite/SalesOperationDate.h"
#include "platform/server/sqlite/SalesVatRates.h"

#include <QStringList>

#include <mutex>

namespace server {

namespace {

// callSetEstadoPedido adds this single row last, so a caller that receives it knows that no
// statement before it raised an error.
ResultSet answerOK()
{
    ResultSet rs;
    ColumnInfo c;
    c.name = QStringLiteral("Resultado");
    c.type = SqlType::VarChar;
    c.size = 255;
    rs.columns << c;
    rs.rows.append({Variant(QStringLiteral("OK"))});
    return rs;
}

// The order is looked up first, then purchasing::headerState reduces the states of its lines to
// one header state, which is written back through the calling session. Only the first argument is
// read.
ExecResult callSetEstadoPedido(Session &session, const QList<Variant> &args)
{
    ExecResult r;
    // The order reaches the statements only as an integer.
    const qint64 order = purchasing::integerArgument(args, 0);
    try {
        const ResultSet exists = session.query(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE NumeroRegistro = %1").arg(order));
        // This error is raised inside the try, so the handler below sees it too. Its text already
        // starts with "Error", and it passes through unchanged.
        if (exists.rows.isEmpty() || exists.rows.first().value(0).toInt64() == 0)
            throw ServerError(50000, QStringLiteral("Error: no existe el pedido %1").arg(order));
        const ResultSet lines = session.query(QStringLiteral("SELECT Estado FROM LPEDIDO WHERE NumeroRegistro = %1").arg(order));
        QStringList states;
        // A null state becomes an empty entry instead of being dropped, so headerState receives
        // one entry for each line.
        for (const auto &row : lines.rows) states << (row.value(0).isNullOrEmpty() ? QString() : row.value(0).toString());
        const QString state = purchasing::headerState(states);
        // An empty result leaves the stored state alone; the reply is still "OK".
        if (!state.isEmpty())
            session.execute(QStringLiteral("UPDATE PEDIDO SET Estado = '%1' WHERE NumeroRegistro = %2").arg(state).arg(order));
        r.resultSets << answerOK();
    } catch (const ServerError &e) {
        // A text that begins with "Error" is rethrown as it came. Another text gets the prefix and
        // keeps its number: "disk full" leaves as "Error: disk full".
        if (e.message().startsWith(QLatin1String("Error"))) throw;
        throw ServerError(e.number(), QStringLiteral("Error: ") + e.message());
    }
    return r;
}

ScalarFunction totalsFunction(const char *name, sales::SalesDocument kind)
{
    ScalarFunction f;
    f.name = QString::fromLatin1(name);
    f.argumentCount = 2;
    f.returnType = SqlType::VarChar;
    // The answer depends on table rows as well as on the arguments, so equal arguments can give
    // another text later.
    f.deterministic = false;
    f.callWithDatabase = [kind](EngineReader &reader, const QList<Variant> &args) {
        const QString options = args.value(1).isNullOrEmpty() ? QString() : args.value(1).toString();
        const sales::SalesTotals t = sales::computeSalesTotals(reader, kind, purchasing::integerArgument(args, 0), options);
        switch (kind) {
        case sales::SalesDocument::Order: return Variant(sales::orderTotalsText(t));
        case sales::SalesDocument::Offer: return Variant(sales::offerTotalsText(t));
        case sales::SalesDocument::DeliveryNote: break;
        }
        return Variant(sales::deliveryNoteTotalsText(t));
    };
    return f;
}

} // namespace

// The condition compares n with n - n, that is with 0. A number such as "R12" has length 3 and 3 >
// 0 keeps the note; a blank one gives 0 > 0 and is left out, and a NULL makes the comparison
// unknown, which leaves it out as well.
ViewDefinition albaranesNoComputables()
{
    ViewDefinition v;
    v.name = QStringLiteral("vwPralix_AlbaranesNoComputables");
    // A registered view is expanded into the caller's statement, whose literals it cannot
    // share: "holds text" is written without one (a length above itself minus itself).
    v.tsql = QStringLiteral("SELECT L.NumeroAlbaran, L.Linea, A.Fecha, A.NumeroFacturaRectificada "
                            "FROM LALBARAN L JOIN ALBARAN A ON A.NumeroAlbaran = L.NumeroAlbaran "
                            "WHERE LEN(LTRIM(A.NumeroFacturaRectificada)) "
                            "> LEN(LTRIM(A.NumeroFacturaRectificada)) - LEN(LTRIM(A.NumeroFacturaRectificada))");
    return v;
}

void registerSalesObjects()
{
    static std::once_flag once;
    // Later calls return without registering again, and concurrent first calls wait until the one
    // that runs has finished. If a registration throws, the flag stays unset and the next call
    // starts over from the first function.
    std::call_once(once, [] {
        ServerObjects::instance().addFunction(totalsFunction("fnPralix_CalculaTotalesPedido", sales::SalesDocument::Order));
        ServerObjects::instance().addFunction(totalsFunction("fnPralix_CalculaTotalesOferta", sales::SalesDocument::Offer));
        ServerObjects::instance().addFunction(totalsFunction("fnPralix_CalculaTotalesAlbaran", sales::SalesDocument::DeliveryNote));
        ServerObjects::instance().addView(albaranesNoComputables());
        ServerObjects::instance().addTableFunction(sales::tiposIVAFunction());
        ServerObjects::instance().addFunction(sales::fechaUltimaOperacionFunction());
        ServerObjects::instance().addFunction(sales::mergeFechaYHoraFunction());
        Procedure estado;
        estado.name = QStringLiteral("spPralix_SetEstadoPedido");
        estado.call = callSetEstadoPedido;
        ServerObjects::instance().addProcedure(estado);
    });
}

} // namespace server
