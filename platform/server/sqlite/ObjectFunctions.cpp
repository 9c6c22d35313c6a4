/*
 * Publishes the functions registered in ServerObjects on a SQLite connection and carries values
 * between SQLite and Variant. install gives every function the same callback, callFunction, with a
 * heap copy of its definition as user data. On a call the arguments pass through fromSqlite, the
 * definition's handler runs, and resultVariant sets the answer. Subtypes carry what SQLite's
 * storage classes cannot express, such as a text that is a date-time. Functions have to be in
 * ServerObjects before install runs, since it walks the list once.
 */
#include "platform/server/sqlite/ObjectFunctions.h"

#include "platform/server/sqlite/BuiltinValues.h"
#include "platform/server/Builtins.h"
#include "platform/server/sqlite/DateFunctions.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/SqlDateTime.h"
#include "platform/server/SqlDecimal.h"
#include "platform/server/sqlite/SqliteReader.h"

#include <sqlite3.h>

#include <exception>

namespace server::objects {

namespace {

// SQLite calls this when it drops the function, for example as the connection closes, and so ends
// the life of the copy made in install.
void deleteFunction(void *p)
{
    delete static_cast<ScalarFunction *>(p);
}

// Handlers are tried in a fixed order: textWithDatabase, callWithDatabase, call; a definition with
// none answers NULL. No exception may leave this function, because its caller is SQLite's C code.
void callFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto *f = static_cast<const ScalarFunction *>(sqlite3_user_data(ctx));
    QList<Variant> args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args.append(fromSqlite(argv[i]));
    try {
        if (f->textWithDatabase) {
            SqliteReader reader(sqlite3_context_db_handle(ctx), ctx);
            const QByteArray text = f->textWithDatabase(reader, args);
            // A null QByteArray means SQL NULL, while an empty one that is not null is the text
            // ''. This path skips Variant and the returnType conversion below.
            if (text.isNull()) return sqlite3_result_null(ctx);
            return sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        Variant result;
        if (f->callWithDatabase) {
            SqliteReader reader(sqlite3_context_db_handle(ctx), ctx);
            result = f->callWithDatabase(reader, args);
        }
        else if (f->call)
            result = f->call(args);
        else
            result = Variant::null();
        // A date function may answer a plain day count: 1.5 becomes 31/12/1899 12:00, as day zero
        // is 30/12/1899.
        if (f->returnType == SqlType::DateTime && result.isNumeric())
            result = Variant::fromDateTime(result.toDouble());
        resultVariant(ctx, result);
    } catch (const ServerError &e) {
        // Caught first so that the error keeps its own number; other exceptions are reported as
        // 50000.
        builtin::resultError(ctx, e);
    } catch (const std::exception &e) {
        builtin::resultError(ctx, 50000, QString::fromUtf8(e.what()));
    } catch (...) {
        builtin::resultError(ctx, 50000, QStringLiteral("%1 failed.").arg(f->name));
    }
}

} // namespace

Variant fromSqlite(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return Variant::null();
    case SQLITE_INTEGER:
        return Variant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return Variant(sqlite3_value_double(v));
    case SQLITE_BLOB:
        return Variant(QByteArray(static_cast<const char *>(sqlite3_value_blob(v)),
                                  sqlite3_value_bytes(v)));
    default: {
        int length = 0;
        const char *p = builtin::utf8(v, &length);
        dates::DateTime dt;
        // Both conditions are needed: a text that merely looks like a date stays a String, and so
        // does a marked one that does not parse.
        if (builtin::subtype(v) == builtin::kDateTimeSubtype && dates::fromStored(p, length, &dt))
            return Variant::fromDateTime(dates::toTDateTime(dt));
        return Variant(QString::fromUtf8(p, length));
    }
    }
}

void resultVariant(sqlite3_context *ctx, const Variant &v)
{
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Array:
        return sqlite3_result_null(ctx);
    case VarType::Byte:
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
        return sqlite3_result_int64(ctx, v.toInt64());
    case VarType::Boolean:
        return sqlite3_result_int(ctx, v.toBool() ? 1 : 0);
    case VarType::Double:
        return sqlite3_result_double(ctx, v.toDouble());
    case VarType::Currency:
        sqlite3_result_double(ctx, v.toCurrency());
        return builtin::setSubtype(ctx, builtin::kMoneySubtype);
    case VarType::Decimal:
        // Its digits, which the function's decimal type reads exactly.
        return builtin::resultText(ctx, decimal::text(decimal::Int128(v.decimalUnits()), v.decimalScale()));
    case VarType::Date: {
        const QString stored = toStoredDateTime(v.toDateTime());
        // A date without a stored form is answered as NULL; the text itself serves only for this
        // test.
        if (stored.isEmpty())
            return sqlite3_result_null(ctx);
        return datefn::resultDateTime(ctx, dates::fromTDateTime(v.toDateTime()));
    }
    case VarType::String:
        return builtin::resultText(ctx, v.toString());
    case VarType::Bytes: {
        const QByteArray bytes = v.toBytes();
        return sqlite3_result_blob(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    }
    sqlite3_result_null(ctx);
}

void install(sqlite3 *db)
{
    for (const ScalarFunction &f : ServerObjects::instance().functions()) {
        const QByteArray name = f.name.toLower().toUtf8();
        // SQLITE_SUBTYPE declares that the callback reads argument subtypes, as fromSqlite does.
        // Its counterpart for results is known only to newer SQLite headers, hence the #ifdef.
        int flags = SQLITE_UTF8 | SQLITE_SUBTYPE;
#ifdef SQLITE_RESULT_SUBTYPE
        flags |= SQLITE_RESULT_SUBTYPE;
#endif
        // Lets SQLite reuse a result for equal arguments, so a function that reads tables must not
        // carry the mark.
        if (f.deterministic)
            flags |= SQLITE_DETERMINISTIC;
        auto *copy = new ScalarFunction(f);
        // SQLite owns the copy from here on and runs deleteFunction even when the registration
        // fails, so deleting it here as well would free it twice. Any negative argumentCount
        // becomes -1, SQLite's sign for any number of arguments.
        sqlite3_create_function_v2(db, name.constData(), f.argumentCount < 0 ? -1 : f.argumentCount,
                                   flags, copy, callFunction, nullptr, nullptr, deleteFunction);
    }
}

} // namespace server::objects
