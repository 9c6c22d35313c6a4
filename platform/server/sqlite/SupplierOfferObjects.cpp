// The supplier-offer objects: the offer totals, computed as a purchase order's over the offer's
// header and lines, answered with the names the supplier-offer data module reads.
#include "platform/server/sqlite/SupplierOfferObjects.h"

#include "platform/server/ServerObjects.h"
#include "platform/server/sqlite/SqliteReader.h"


#include <mutex>

namespace server::supplier_offers {

QByteArray offerTotalsText(const purchasing::DocumentTotals &t)
{
    purchasing::TotalsTextWriter w;
    w.addAmounts(t, false, "TotalOferta");
    return w.utf8();
}

void registerAll()
{
    ScalarFunction totals;
    totals.name = QStringLiteral("fnPralix_CalculaTotalesOfertaProveedor");
    totals.argumentCount = 2;
    totals.returnType = SqlType::VarChar;
    totals.deterministic = false;
    totals.textWithDatabase = objects::onSqliteCallText([](sqlite3 *db, sqlite3_context *call, const QList<Variant> &args) {
        const QString options = args.value(1).isNullOrEmpty() ? QString() : args.value(1).toString();
        return offerTotalsText(purchasing::computeTotalsInRun(db, call, 1, supplierOffer,
                                                              purchasing::integerArgument(args, 0), options));
    });
    ServerObjects::instance().addFunction(totals);
}

} // namespace server::supplier_offers

namespace server {

void registerSupplierOfferObjects()
{
    static std::once_flag once;
    std::call_once(once, [] { supplier_offers::registerAll(); });
}

} // namespace server
