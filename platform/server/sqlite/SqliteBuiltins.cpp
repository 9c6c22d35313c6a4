/*
 * Registers the T-SQL built-ins on a SQLite connection. The object sets of the application areas
 * are put in place first, then collations, LIKE and the text, math, decimal, date and conversion
 * functions, and last the functions drawn from the registered objects. The session's own values
 * (@@SPID, @@IDENTITY, @@ROWCOUNT) are not stored here: their callbacks ask the BuiltinContext at
 * each call.
 */
#include "platform/server/sqlite/SqliteBuiltins.h"

#include "platform/server/Builtins.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/sqlite/AccountingObjects.h"
#include "platform/server/sqlite/BuiltinValues.h"
#include "platform/server/sqlite/ConvertFunctions.h"
#include "platform/server/sqlite/DateFunctions.h"
#include "platform/server/sqlite/DecimalFunctions.h"
#include "platform/server/sqlite/MathFunctions.h"
#include "platform/server/sqlite/ObjectFunctions.h"
#include "platform/server/sqlite/PurchasingObjects.h"
#include "platform/server/sqlite/SalesObjects.h"
#include "platform/server/sqlite/SqliteCollations.h"
#include "platform/server/sqlite/SqliteLike.h"
#include "platform/server/sqlite/SupplierOfferObjects.h"
#include "platform/server/sqlite/TableFunctions.h"
#include "platform/server/sqlite/TextFunctions.h"
#include "platform/server/sqlite/WarehouseObjects.h"

#include <sqlite3.h>

namespace server {

namespace {

// May be null, and so may the context's members; the callbacks below test both and fall back to 0
// or NULL.
const BuiltinContext *contextOf(sqlite3_context *ctx)
{
    return static_cast<const BuiltinContext *>(sqlite3_user_data(ctx));
}

void tSpid(sqlite3_context *ctx, int, sqlite3_value **)
{
    const BuiltinContext *c = contextOf(ctx);
    sqlite3_result_int(ctx, c && c->spid ? c->spid() : 0);
}

void tIdentity(sqlite3_context *ctx, int, sqlite3_value **)
{
    const BuiltinContext *c = contextOf(ctx);
    const qint64 identity = c && c->identity ? c->identity() : 0;
    // @@IDENTITY is NULL until the session inserts a row with an identity.
    if (identity == 0)
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, identity);
}

void tRowCount(sqlite3_context *ctx, int, sqlite3_value **)
{
    const BuiltinContext *c = contextOf(ctx);
    // A negative count is reported as 0.
    sqlite3_result_int64(ctx, c && c->rowCount ? qMax<qint64>(c->rowCount(), 0) : 0);
}

void tVersion(sqlite3_context *ctx, int, sqlite3_value **)
{
    builtin::resultText(ctx, QStringLiteral("Embedded SQL server layer on SQLite ")
                                 + QString::fromLatin1(sqlite3_libversion()));
}

} // namespace

void registerBuiltins(sqlite3 *db, const BuiltinContext *context)
{
    // These calls come before objects::install at the end, which offers SQLite the scalar
    // functions held in ServerObjects; a set registered after it would be too late for this
    // connection.
    registerFoundationObjects();
    registerAccountingObjects();
    registerPurchasingObjects();
    registerSalesObjects();
    registerSupplierOfferObjects();
    registerWarehouseObjects();
    collation::install(db);
    like::install(db, context);
    text::install(db, context);
    math::install(db);
    decimalfn::install(db);
    datefn::install(db, context);
    convert::install(db, context);
    // The context is passed as a bare pointer and read when the function runs, so its values are
    // those of the moment of the call.
    builtin::define(db, "t_spid", 0, false, tSpid, context);
    builtin::define(db, "t_identity", 0, false, tIdentity, context);
    builtin::define(db, "t_rowcount", 0, false, tRowCount, context);
    builtin::define(db, "t_version", 0, true, tVersion);
    objects::install(db);
    objects::installTableFunctions(db);
}

} // namespace server
