/*
 * Prepares one SQL text on a libpq connection, binds its parameters, runs it and reads the rows of
 * its result as variants. The preparation is sent by the constructor or, for a statement made
 * WithFirstRun, in the pipeline of its first run. next() runs the statement when no result is held
 * and then moves m_row through m_result; the reading methods look at that row. Results come in
 * through adopt, from run or from a pipeline elsewhere, and belong to the statement until reset,
 * another adopt or the destructor clears them. Bound values outlive reset, so a statement can run
 * again with what it has.
 */
#include "platform/server/postgres/PgStatement.h"

#include "platform/server/ServerErrors.h"
#include "platform/server/SqlDecimal.h"
#include "platform/server/SqlGuid.h"
#include "platform/server/ValueConversion.h"
#include "platform/server/engine/Utf8Values.h"
#include "platform/server/postgres/PgErrors.h"
#include "platform/server/postgres/PgPipeline.h"

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>
#include <limits>

namespace server::postgres {

namespace {

// Type oids of pg_type the reader knows.
enum : Oid {
    kBool = 16, kBytea = 17, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kUnknown = 705, kBpchar = 1042, kVarchar = 1043, kDate = 1082,
    kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700, kUuid = 2950
};

// PostgreSQL's epoch, 2000-01-01, as a TDateTime (days since 1899-12-30).
constexpr double kPostgresEpoch = 36526.0;

template <typename T>
T bigEndian(const char *p)
{
    // Copied because p may point at any byte of a result, where reading a T directly could be
    // misaligned.
    T v;
    std::memcpy(&v, p, sizeof v);
    return qFromBigEndian(v);
}

Variant integerVariant(qint64 v)
{
    // 2147483647 stays an int; 2147483648 becomes a 64-bit variant.
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return Variant(int(v));
    return Variant(v);
}

// A binary numeric (digits of base 10000 from `weight` down) as the integer of its value
// times 10^scale, truncated past the scale; false when it is NaN or overflows.
bool numericScaled(const char *p, int length, int scale, decimal::Int128 *out)
{
    if (length < 8)
        return false;
    // The header is four 16-bit fields: the number of digit groups, the weight of the first, the
    // sign and the display scale, which is not needed here. The groups start at byte 8, two bytes
    // each.
    const int digits = bigEndian<qint16>(p);
    const int weight = bigEndian<qint16>(p + 2);
    const quint16 sign = bigEndian<quint16>(p + 4);
    if (sign == 0xC000 || length < 8 + 2 * digits)
        return false;
    decimal::Int128 v = 0;
    // Digit i is worth 10000^(weight - i); keep those down to 10^-scale.
    int exponent = 4 * weight; // the power of ten of the current digit group's last place
    for (int i = 0; i < digits; ++i, exponent -= 4) {
        const int group = bigEndian<qint16>(p + 8 + 2 * i);
        // 123.4567 at scale 2 has the groups 123 and 4567 with weight 0. The first moves up 2
        // places to 12300; the second has shift -2 and adds 4567 / 100 = 45, giving 12345.
        const int shift = exponent + scale; // places the group moves up
        if (shift >= 0) {
            // A group is below 10^4, so at 30 places the product stays under 10^34. Together with
            // the check of v against 10^36 after each group, the sum cannot overflow 128 bits.
            if (shift > 30)
                return false;
            v += decimal::Int128(group) * decimal::pow10(shift);
        } else if (shift > -4) {
            // Here shift is -1 to -3, so only part of the group lies within the scale. Groups
            // further down add nothing.
            v += group / int(std::pow(10, -shift));
        }
        if (v > decimal::pow10(36))
            return false;
    }
    *out = sign == 0x4000 ? -v : v;
    return true;
}

double numericDouble(const char *p, int length)
{
    // Goes through an integer with twelve decimals; digits past the twelfth are dropped. A numeric
    // that numericScaled refuses becomes NaN, which callers test for.
    decimal::Int128 v = 0;
    if (!numericScaled(p, length, 12, &v))
        return std::nan("");
    return double(v) / 1e12;
}

} // namespace

PgStatement::PgStatement(PGconn *connection, const QByteArray &name, const QString &sql, const QStringList &before,
                         bool *beforeFailed)
    : m_connection(connection), m_name(name), m_sql(sql)
{
    // The commands before it, the preparation and its description in one round trip.
    const QByteArray text = sql.toUtf8();
    std::vector<Oid> types;
    bool retype = false;
    {
        // The block ends the pipeline's life before another is opened. The description belongs to
        // the pipeline, so the counts and types are copied out of it in here.
        PgPipeline pipeline(connection);
        for (const QString &command : before)
            pipeline.command(command.toUtf8());
        pipeline.prepare(name, text);
        const int described = pipeline.describe(name);
        pipeline.finish();
        const int failed = pipeline.firstFailure();
        if (failed >= 0) {
            // Steps are numbered in the order they were queued: with two commands before it, the
            // preparation is step 2, so a failure at 0 or 1 is one of theirs. The flag is left
            // untouched when nothing fails.
            if (beforeFailed)
                *beforeFailed = failed < before.size();
            throw pipeline.error(failed);
        }
        const PGresult *r = pipeline.result(described);
        m_parameterCount = PQnparams(r);
        m_returnsRows = PQnfields(r) > 0;
        // Parameters the server took for text go as bpchar: compared with bpchar columns they
        // ignore trailing blanks and use the columns' indexes, as SQL Server's texts do.
        types.assign(size_t(m_parameterCount), 0);
        for (int i = 0; i < m_parameterCount; ++i) {
            types[size_t(i)] = PQparamtype(r, i);
            if (types[size_t(i)] == kText) {
                types[size_t(i)] = kBpchar;
                retype = true;
            }
        }
    }
    // Only a text that begins with SELECT counts; one that begins with WITH is treated as if it
    // could write, even when it only reads.
    m_readsOnly = m_returnsRows
        && sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    // Used only when a failed result is turned into an EngineError.
    m_updating = sql.trimmed().startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive)
        || sql.contains(QLatin1String("FROM pg_temp.krm_redo"));
    if (retype) {
        // Prepared again with those types, in one round trip; inside a transaction under a
        // savepoint of its own, since a refused preparation would abort it.
        const bool inTransaction = PQtransactionStatus(connection) == PQTRANS_INTRANS;
        PgPipeline pipeline(connection);
        if (inTransaction)
            pipeline.command("SAVEPOINT krm_retype");
        // The name must be free before it can be prepared again. A rollback does not bring it
        // back, so the fallback below can take it at once.
        pipeline.command("DEALLOCATE \"" + name + '"');
        const int typed = pipeline.prepare(name, text, types);
        if (inTransaction)
            pipeline.command("RELEASE SAVEPOINT krm_retype");
        pipeline.finish();
        // finish has left pipeline mode by now, which the plain PQexec and PQprepare below need,
        // as libpq refuses them inside a pipeline.
        const bool prepared = pipeline.succeeded(typed);
        if (!prepared && inTransaction)
            PQclear(PQexec(connection, "ROLLBACK TO SAVEPOINT krm_retype; RELEASE SAVEPOINT krm_retype"));
        // Kept only when the server accepted them. Otherwise m_types stays empty and prepareAgain
        // leaves the choice to the server as well.
        if (prepared)
            m_types = types;
        if (!prepared) {
            // Where bpchar does not fit, the server's own choice stands.
            PGresult *r = PQprepare(connection, name.constData(), text.constData(), 0, nullptr);
            const bool again = PQresultStatus(r) == PGRES_COMMAND_OK;
            if (!again) {
                // Built before PQclear, which frees the result the error is read from.
                const EngineError e = errorFromResult(connection, r);
                PQclear(r);
                throw e;
            }
            PQclear(r);
        }
    }
    m_prepared = true;
    // Every parameter starts without a value and is sent as NULL until it is bound; format 0 is
    // text.
    m_values.resize(size_t(m_parameterCount));
    m_formats.assign(size_t(m_parameterCount), 0);
}

// Sends nothing to the server. The parameter count stays 0, so binding has no effect, and whether
// rows come back is guessed from the text until notePreparedWithRun reads the description.
PgStatement::PgStatement(PGconn *connection, const QByteArray &name, const QString &sql, WithFirstRun)
    : m_connection(connection), m_name(name), m_sql(sql), m_withRun(true)
{
    // Known before it runs, as the executor reads them before and after the first run.
    m_readsOnly = sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    m_returnsRows = m_readsOnly;
    m_updating = sql.trimmed().startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive)
        || sql.contains(QLatin1String("FROM pg_temp.krm_redo"));
}

void PgStatement::notePreparedWithRun(const PGresult *description)
{
    // From here on run executes the prepared name alone. A description that failed leaves the
    // guess about rows as it was.
    m_withRun = false;
    m_prepared = true;
    if (PQresultStatus(description) == PGRES_COMMAND_OK)
        m_returnsRows = PQnfields(description) > 0;
}

PgStatement::~PgStatement()
{
    // Frees only the local result, which may be null; no DEALLOCATE is sent from here.
    PQclear(m_result);
}

void PgStatement::prepareAgain()
{
    // Drops the rows being read but keeps the bound values, so the next call of next() runs the
    // new plan with them.
    reset();
    m_withRun = false;
    // The name let go of and the statement prepared anew in one round trip.
    PgPipeline pipeline(m_connection);
    // -1 marks that there was no name to release, so its outcome is not looked at below.
    const int released = m_prepared ? pipeline.command("DEALLOCATE \"" + m_name + '"') : -1;
    const int prepared = pipeline.prepare(m_name, text(), m_types);
    pipeline.finish();
    if (released >= 0 && !pipeline.succeeded(released))
        throw pipeline.error(released);
    // Set between the two checks on purpose: a failed DEALLOCATE leaves the name held, while a
    // failed preparation after a successful one leaves no statement on the server.
    m_prepared = false;
    if (!pipeline.succeeded(prepared))
        throw pipeline.error(prepared);
    m_prepared = true;
}

bool PgStatement::isStalePlan(const EngineError &e)
{
    // The code 0A000 stands for any unsupported feature, so the message has to match too.
    return e.engineCode() == QLatin1String("0A000")
        && e.engineText().contains(QLatin1String("cached plan must not change result type"));
}

int PgStatement::parameterCount() const
{
    return m_parameterCount;
}

void PgStatement::bindBytes(int index, const QByteArray &bytes, int format)
{
    // Parameters count from 1; a number outside the range is ignored without an error.
    if (index < 1 || index > m_parameterCount)
        return;
    m_values[size_t(index - 1)] = bytes;
    m_formats[size_t(index - 1)] = format;
}

void PgStatement::bindNull(int index)
{
    if (index >= 1 && index <= m_parameterCount)
        m_values[size_t(index - 1)].reset();
}

void PgStatement::bindInteger(int index, qint64 value)
{
    bindBytes(index, QByteArray::number(value), 0);
}

void PgStatement::bindDouble(int index, double value)
{
    // 17 significant digits are enough for a double to come back exactly from its text.
    bindBytes(index, QByteArray::number(value, 'g', 17), 0);
}

void PgStatement::bindText(int index, const QString &value)
{
    bindBytes(index, value.toUtf8(), 0);
}

void PgStatement::bindBlob(int index, const QByteArray &value)
{
    // Format 1 is binary: the bytes travel as they are, zeros included, with no bytea escaping.
    bindBytes(index, value, 1);
}

PgStatement::Parameters PgStatement::parameters() const
{
    Parameters p;
    for (size_t i = 0; i < m_values.size(); ++i) {
        // The pointers lead into m_values and hold only until a parameter is bound again or the
        // statement goes away. A null pointer is how libpq is told NULL, whereas an empty text has
        // a pointer and length 0.
        p.values.push_back(m_values[i] ? m_values[i]->constData() : nullptr);
        p.lengths.push_back(m_values[i] ? int(m_values[i]->size()) : 0);
        p.formats.push_back(m_formats[i]);
    }
    return p;
}

void PgStatement::adopt(PGresult *result)
{
    // The new result belongs to the statement from the call on, whether it is kept or cleared on
    // failure. The old one goes first, so after a failure no rows are left to read.
    PQclear(m_result);
    m_result = nullptr;
    m_row = -1;
    // Failed runs count as well.
    ++m_runs;
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const EngineError e = errorFromResult(m_connection, result, m_updating);
        PQclear(result);
        throw e;
    }
    m_result = result;
}

void PgStatement::run()
{
    const Parameters p = parameters();
    if (!m_withRun) {
        // The closing 1 asks for all columns in binary, the form value() decodes.
        adopt(PQexecPrepared(m_connection, m_name.constData(), m_parameterCount, p.values.data(), p.lengths.data(),
                             p.formats.data(), 1));
        return;
    }
    PgPipeline pipeline(m_connection);
    const int prepared = pipeline.prepare(m_name, text());
    const int described = pipeline.describe(m_name);
    const int ran = pipeline.run(m_name, m_parameterCount, p.values.data(), p.lengths.data(), p.formats.data());
    pipeline.finish();
    // On this failure m_withRun stays set, so another run sends the preparation again.
    if (!pipeline.succeeded(prepared))
        throw pipeline.error(prepared);
    // Noted before adopt, which may throw: a run that fails still leaves the statement prepared,
    // and the next run must not prepare the same name twice.
    notePreparedWithRun(pipeline.result(described));
    // Taken out of the pipeline, which would otherwise keep the result as its own.
    adopt(pipeline.take(ran));
}

bool PgStatement::next()
{
    if (!m_result)
        run();
    // A command without rows has 0 tuples and ends here after having run. The result is kept at
    // the end, so further calls answer false instead of running it again; that takes a reset.
    if (m_row + 1 >= PQntuples(m_result))
        return false;
    ++m_row;
    return true;
}

void PgStatement::reset()
{
    PQclear(m_result);
    m_result = nullptr;
    m_row = -1;
}

int PgStatement::columnCount() const
{
    return m_result ? PQnfields(m_result) : 0;
}

QString PgStatement::columnName(int column) const
{
    return m_result ? QString::fromUtf8(PQfname(m_result, column)) : QString();
}

qint64 PgStatement::rowsChanged() const
{
    // libpq gives an empty text for commands that count no rows, which reads as 0.
    const char *n = m_result ? PQcmdTuples(m_result) : "";
    return *n ? QByteArray(n).toLongLong() : 0;
}

Variant PgStatement::value(int column, const ColumnReading &reading, bool raw) const
{
    // No current row, a column out of range and an SQL NULL all read as null.
    if (!m_result || m_row < 0 || column < 0 || column >= PQnfields(m_result)
        || PQgetisnull(m_result, m_row, column))
        return Variant::null();
    const char *p = PQgetvalue(m_result, m_row, column);
    const int length = PQgetlength(m_result, m_row, column);
    const Oid type = PQftype(m_result, column);
    const auto text = [&] { return QString::fromUtf8(p, length); };

    // The value as a number, whatever integer or float type carries it.
    auto number = [&](double *d, qint64 *i) -> bool {
        // Integers and booleans fill both outputs; floats and numerics fill only the double and
        // leave the integer at 0, so callers pick by type.
        switch (type) {
        case kBool: *i = p[0] ? 1 : 0; break;
        case kInt2: *i = bigEndian<qint16>(p); break;
        case kInt4: case kOid: *i = bigEndian<qint32>(p); break;
        case kInt8: *i = bigEndian<qint64>(p); break;
        case kFloat4: { quint32 b = bigEndian<quint32>(p); float f; std::memcpy(&f, &b, 4); *d = f; return true; }
        case kFloat8: { quint64 b = bigEndian<quint64>(p); std::memcpy(d, &b, 8); return true; }
        case kNumeric: *d = numericDouble(p, length); return !std::isnan(*d);
        default: return false;
        }
        *d = double(*i);
        return true;
    };

    // A scale of 0 or more asks for a decimal: 12.5 at scale 2 becomes 1250, and the integer 7
    // becomes 700. Numerics are cut past the scale, and floats go through decimal::fromDouble.
    if (reading.scale >= 0) {
        decimal::Int128 v = 0;
        bool ok = false;
        if (type == kNumeric) {
            ok = numericScaled(p, length, reading.scale, &v);
        } else {
            double d = 0;
            qint64 i = 0;
            if (number(&d, &i))
                ok = type == kFloat4 || type == kFloat8 ? decimal::fromDouble(d, reading.scale, &v) == decimal::Status::Ok
                                                        : (v = decimal::Int128(i) * decimal::pow10(reading.scale), true);
        }
        // Wider than the 64-bit integer a decimal is kept as (the embedded engine's bound, and
        // the layer's on both engines): SQL Server's overflow.
        if (ok && !decimal::fits(v, 38))
            throw errors::arithmeticOverflow(reading.type == SqlType::Money ? QStringLiteral("money")
                                                                             : QStringLiteral("numeric"));
        // What gives no scaled integer comes back as text: a numeric NaN as "nan", a text column
        // as its own characters.
        if (!ok)
            return Variant(type == kNumeric ? QString::number(numericDouble(p, length), 'g', 17) : text());
        const qint64 scaled = qint64(v);
        if (raw)
            return Variant(scaled);
        // Converted at a fixed scale of 4, so a Money reading has to come with scale 4.
        if (reading.type == SqlType::Money)
            return Variant::fromCurrency(decimal::toDouble(scaled, 4));
        return decimalValue(scaled, reading.scale);
    }

    switch (type) {
    case kBytea:
        return Variant(QByteArray(p, length));
    case kTimestamp:
    case kTimestampTz: {
        // Microseconds since 2000-01-01, negative before it. 43200000000 is half a day and gives
        // 36526.5, noon of that first day.
        const qint64 us = bigEndian<qint64>(p);
        return Variant::fromDateTime(kPostgresEpoch + double(us) / 86400e6);
    }
    case kDate:
        // Whole days since the same epoch: 31 gives 36557, 2000-02-01.
        return Variant::fromDateTime(kPostgresEpoch + bigEndian<qint32>(p));
    case kText: case kVarchar: case kBpchar: case kName: case kUnknown: case kUuid:
        if (type == kUuid && length == 16)
            return Variant(guid::fromBytes(QByteArray(p, 16)));
        return Variant(text());
    default:
        break;
    }
    // Left are numbers, booleans and types the reader does not know; the last are returned as the
    // text of their bytes.
    double d = 0;
    qint64 i = 0;
    if (!number(&d, &i))
        return Variant(text());
    switch (reading.type) {
    case SqlType::Bit:
        return Variant(d != 0);
    case SqlType::TinyInt: case SqlType::SmallInt: case SqlType::Int: case SqlType::BigInt:
        // Integer columns use the integer itself, since a double is exact only up to 2^53.
        // Fractions are cut towards zero: -2.7 reads as -2.
        return integerVariant(type == kFloat4 || type == kFloat8 || type == kNumeric ? qint64(std::trunc(d)) : i);
    // With no declared type, the type the server sent decides.
    case SqlType::Unknown:
        if (type == kInt2 || type == kInt4 || type == kInt8 || type == kOid)
            return integerVariant(i);
        if (type == kBool)
            return Variant(i != 0);
        return Variant(d);
    default:
        return Variant(d);
    }
}

void PgStatement::readValue(int column, const ColumnReading &reading, bool raw, Variant &into) const
{
    // A text column read as text (as value reads it) is written over the value it replaces.
    if (reading.scale < 0 && m_result && m_row >= 0 && column >= 0 && column < PQnfields(m_result)
        && !PQgetisnull(m_result, m_row, column)) {
        switch (PQftype(m_result, column)) {
        case kText: case kVarchar: case kBpchar: case kName: case kUnknown:
            assignUtf8(into, PQgetvalue(m_result, m_row, column), PQgetlength(m_result, m_row, column));
            return;
        default:
            break;
        }
    }
    // Other types, NULLs and decimal readings take the general way through value().
    replaceValue(into, value(column, reading, raw));
}

} // namespace server::postgres
