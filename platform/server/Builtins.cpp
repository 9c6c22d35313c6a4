#include "platform/server/Builtins.h"

#include "platform/server/BuiltinValues.h"
#include "platform/server/ConvertFunctions.h"
#include "platform/server/DateFunctions.h"
#include "platform/server/DecimalFunctions.h"
#include "platform/server/MathFunctions.h"
#include "platform/server/ObjectFunctions.h"
#include "platform/server/PurchasingObjects.h"
#include "platform/server/SupplierOfferObjects.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/SqlCollation.h"
#include "platform/server/SqlDateTime.h"
#include "platform/server/SqlLike.h"
#include "platform/server/TextFunctions.h"
#include "platform/server/WarehouseObjects.h"

#include <sqlite3.h>

#include <cmath>

namespace server {

namespace {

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
    registerFoundationObjects();
    registerPurchasingObjects();
    registerSupplierOfferObjects();
    registerWarehouseObjects();
    collation::install(db);
    like::install(db, context);
    text::install(db, context);
    math::install(db);
    decimalfn::install(db);
    datefn::install(db, context);
    convert::install(db, context);
    builtin::define(db, "t_spid", 0, false, tSpid, context);
    builtin::define(db, "t_identity", 0, false, tIdentity, context);
    builtin::define(db, "t_rowcount", 0, false, tRowCount, context);
    builtin::define(db, "t_version", 0, true, tVersion);
    objects::install(db);
}

QString toStoredDateTime(double dateTime)
{
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3.0e6)
        return QString();
    const dates::DateTime dt = dates::fromTDateTime(dateTime);
    static const qint64 first = dates::kJulian18991230 - 693593; // 0001-01-01
    if (dt.day < first || dt.day > dates::kJulian18991230 + 2958465) // 9999-12-31
        return QString();
    return dates::toStored(dt);
}

bool fromStoredDateTime(const QString &text, double *dateTime)
{
    dates::DateTime dt;
    if (!dates::fromStored(text, &dt))
        return false;
    if (dateTime)
        *dateTime = dates::toTDateTime(dt);
    return true;
}

double toSqlDateTime(double dateTime)
{
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3.0e6)
        return dateTime;
    return dates::toTDateTime(dates::rounded(dates::fromTDateTime(dateTime)));
}

} // namespace server
