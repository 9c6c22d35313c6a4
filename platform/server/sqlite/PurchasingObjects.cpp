// The purchasing objects: document totals (shared by orders and supplier offers), the order
// header's state, the received and pending quantities of an order line, and the quantity a
// customer-order line delivered and still has to deliver with what that is worth. They read the
// tables of the calling connection with plain SQLite statements whose values are bound, never
// written into the text, kept prepared on the connection between calls (they run once per row
// of the calling statement); tables the computation can do without (PARAGENE, MONEDA,
// PROVEEDR) count as empty when missing.
#include "platform/server/sqlite/PurchasingObjects.h"

#include "platform/server/ServerErrors.h"
#include "platform/server/sqlite/ConnectionStatements.h"
#include "platform/server/sqlite/DocumentLinesKept.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/sqlite/SqliteReader.h"
#include "platform/server/Session.h"

#include <QHash>
#include <QVarLengthArray>
#include <QVariant>
#include <sqlite3.h>

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace server::purchasing {

namespace {

using Row = QList<QVariant>;

// The rows of one run of `stmt` with `args` bound in order; false when a step fails.
bool run(sqlite3_stmt *stmt, const QList<QVariant> &args, QList<Row> &out)
{
    for (int i = 0; i < args.size(); ++i) {
        const QVariant &a = args.at(i);
        if (a.typeId() == QMetaType::QString) {
            const QByteArray t = a.toString().toUtf8();
            sqlite3_bind_text(stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(stmt, i + 1, a.toLongLong());
        }
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row r;
        const int n = sqlite3_column_count(stmt);
        r.reserve(n);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL: r << QVariant(); break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: r << sqlite3_column_double(stmt, c); break;
            default: r << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)));
            }
        }
        out << r;
    }
    return rc == SQLITE_DONE;
}

// The rows of `sql` with `args` bound in order, through the statements the connection keeps
// between calls. A statement that cannot be prepared raises "Invalid object name" for
// `required` tables and gives no rows otherwise. A kept statement that fails (its table was
// dropped since) is prepared again, so that the answer is the one of a fresh statement.
QList<Row> rows(sqlite3 *db, const char *sql, const QList<QVariant> &args, const char *required = nullptr)
{
    QList<Row> out;
    {
        sqlite::CachedStatement stmt(db, sql);
        if (stmt.handle() && (run(stmt.handle(), args, out) || !stmt.kept())) return out;
        if (stmt.handle()) stmt.forget();
        out.clear();
        if (!stmt.handle()) {
            if (required)
                throw errors::invalidObject(QString::fromLatin1(required));
            return {};
        }
    }
    sqlite::CachedStatement again(db, sql);
    if (!again.handle()) {
        if (required)
            throw errors::invalidObject(QString::fromLatin1(required));
        return {};
    }
    run(again.handle(), args, out);
    return out;
}

double number(const QVariant &v);

// Exact decimals are stored as integers times 10^scale: the factor of each column of a table,
// from the declared schema (only the scaled columns are listed; the others count 1). Read once per
// connection and table, and again after a change of the schema.
class Factors
{
public:
    using Tables = QHash<QByteArray, std::shared_ptr<const QHash<QString, double>>>;
    // The factors of the connection's tables read so far; one look-up serves several tables.
    static std::shared_ptr<Tables> tablesOf(sqlite3 *db)
    {
        return sqlite::ConnectionData<Tables>(db, "purchasing.columnFactors");
    }

    Factors(sqlite3 *db, const char *table) : Factors(db, table, tablesOf(db)) {}
    Factors(sqlite3 *db, const char *table, const std::shared_ptr<Tables> &tables)
    {
        // Looked for under the caller's text, without copying it.
        auto it = tables->constFind(QByteArray::fromRawData(table, qsizetype(std::strlen(table))));
        if (it == tables->constEnd()) {
            const QString name = QString::fromLatin1(table);
            auto factors = std::make_shared<QHash<QString, double>>();
            for (const Row &r : rows(db, "SELECT name, type, scale FROM krm_columns WHERE table_name = ?1", {name})) {
                const QString type = r.value(1).toString().toLower();
                double f = 1;
                if (type == QLatin1String("money") || type == QLatin1String("smallmoney"))
                    f = 1e4;
                else if (type == QLatin1String("decimal") || type == QLatin1String("numeric"))
                    f = std::pow(10.0, std::clamp(int(number(r.value(2))), 0, 18));
                if (f != 1) factors->insert(r.value(0).toString().toLower(), f);
            }
            it = tables->insert(QByteArray(table), factors);
        }
        m_factors = *it;
    }
    // The value of a stored column as a number.
    double value(const char *column, const QVariant &raw) const { return value(column, number(raw)); }
    double value(const char *column, double raw) const
    {
        // Without scaled columns no name is looked up.
        if (m_factors->isEmpty()) return raw;
        return raw / factor(column);
    }
    // What a stored value of the column is divided by.
    double factor(const char *column) const
    {
        if (m_factors->isEmpty()) return 1;
        // An ASCII name is lowered into a buffer of its own and looked up in place, without a
        // text made for it; any other as lowered by Qt.
        QChar lowered[64];
        qsizetype n = 0;
        for (const char *c = column; *c; ++c, ++n) {
            if (n == qsizetype(std::size(lowered)) || static_cast<unsigned char>(*c) >= 0x80)
                return m_factors->value(QString::fromLatin1(column).toLower(), 1.0);
            lowered[n] = QLatin1Char(*c >= 'A' && *c <= 'Z' ? char(*c - 'A' + 'a') : *c);
        }
        return m_factors->value(QString::fromRawData(lowered, n), 1.0);
    }
    // Every scaled column's factor, by lower-case name.
    const std::shared_ptr<const QHash<QString, double>> &all() const { return m_factors; }

private:
    std::shared_ptr<const QHash<QString, double>> m_factors;
};

double number(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return 0;
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

QString text(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString().trimmed() : QString();
}

bool same(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// 10^n, exact in a long double for these n; read from a table, as it is asked for several
// times per document.
long double powerOfTen(int n)
{
    static constexpr long double powers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L, 1e9L,
                                             1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};
    return n >= 0 && n <= 18 ? powers[n] : std::pow(10.0L, n);
}

} // namespace

std::shared_ptr<const QHash<QString, double>> columnFactors(sqlite3 *db, const char *table)
{
    return Factors(db, table).all();
}

double roundAmount(double value, int decimals)
{
    // Nothing to round (a discount or a surcharge of 0, the usual case).
    if (value == 0) return value;
    const long double p = powerOfTen(decimals);
    if (decimals >= 0 && decimals <= 18) {
        // Most amounts stand clearly away from a half at their decimals: the product in a
        // double (below 10^9, its error is under 1,2 * 10^-7) rounds then as the two steps below
        // round it, without their long double products and integer divisions. These powers of
        // ten are exact in a double too.
        const double x = value * static_cast<double>(p);
        if (x > -1e9 && x < 1e9) {
            const double below = std::floor(x);
            const double fraction = x - below;
            if (std::fabs(fraction - 0.5) > 1e-6) {
                const double whole = fraction > 0.5 ? below + 1 : below;
                if (whole == 0) return std::signbit(value) ? -0.0 : 0.0;
                return static_cast<double>(static_cast<long double>(whole) / p);
            }
        }
    }
    // The product is rounded to 9 decimals first, so that 0.285 * 100 (28.4999…) counts as the
    // half it stands for; then to a whole number, both halves away from zero.
    const long double scaled = static_cast<long double>(value) * p * 1e9L;
    if (!(scaled > -4e18L && scaled < 4e18L)) return static_cast<double>(std::round(std::round(scaled) / 1e9L) / p);
    // Within this range both steps are exact on integers, and dividing by 10^9 on integers gives
    // what rounding the long double quotient gives (its error is far below 10^-9).
    long long n = std::llrint(scaled); // halves to even here: moved away from zero below
    const long double off = scaled - static_cast<long double>(n);
    if (off == 0.5L && scaled > 0)
        ++n;
    else if (off == -0.5L && scaled < 0)
        --n;
    long long whole = n / 1000000000LL;
    const long long rest = n % 1000000000LL;
    if (rest >= 500000000LL)
        ++whole;
    else if (rest <= -500000000LL)
        --whole;
    if (whole == 0) return std::signbit(value) ? -0.0 : 0.0;
    return static_cast<double>(static_cast<long double>(whole) / p);
}

namespace {

// The general parameters the computations follow; all empty without PARAGENE.
struct Parameters
{
    QString tipoCambioInvertido, dtosCascadaCompra, ivaRgoFinanciacionCompra;
    qint64 codigoMonedaBase = 0;
    bool cambioInvertido = false; // TipoCambioInvertido is "SI"
};

// What the computations read from rows of the small tables, kept between calls while no row
// of those tables can have changed (they run once per row of a statement, and once per line
// posted to a document).
struct RowsRead
{
    std::optional<Parameters> parameters;
    QHash<qint64, std::optional<int>> decimals;          // by currency; empty when unknown
    QHash<qint64, bool> surchargeOnBasePlusVat;          // by supplier
};

std::shared_ptr<RowsRead> rowsRead(sqlite3 *db)
{
    return sqlite::TableRowData<RowsRead>(db, "purchasing.rowsRead", {"PARAGENE", "MONEDA", "PROVEEDR"});
}

// The readers below take what is kept for the call, got once by the caller.
Parameters parameters(sqlite3 *db, RowsRead &kept)
{
    if (kept.parameters) return *kept.parameters;
    Parameters p;
    const QList<Row> r = rows(db, "SELECT TipoCambioInvertido, DtosCascadaCompra, IVARgoFinanciacionCompra, CodigoMonedaBase "
                                  "FROM PARAGENE",
                              {});
    if (!r.isEmpty()) {
        p.tipoCambioInvertido = text(r.first().value(0));
        p.dtosCascadaCompra = text(r.first().value(1));
        p.ivaRgoFinanciacionCompra = text(r.first().value(2));
        p.codigoMonedaBase = qint64(number(r.first().value(3)));
        p.cambioInvertido = same(p.tipoCambioInvertido, "SI");
    }
    kept.parameters = p;
    return p;
}

// The decimals of a currency of MONEDA; `fallback` when it is unknown.
int currencyDecimals(sqlite3 *db, RowsRead &kept, qint64 code, int fallback)
{
    auto it = kept.decimals.constFind(code);
    if (it == kept.decimals.constEnd()) {
        const QList<Row> r = rows(db, "SELECT Decimales FROM MONEDA WHERE Codigo = ?1", {code});
        std::optional<int> d;
        if (!r.isEmpty() && !r.first().value(0).isNull()) d = int(number(r.first().value(0)));
        it = kept.decimals.insert(code, d);
    }
    return it->value_or(fallback);
}

// Whether the supplier's financing surcharge is computed on the base plus VAT.
bool surchargeOnBasePlusVat(sqlite3 *db, RowsRead &kept, qint64 supplier)
{
    auto it = kept.surchargeOnBasePlusVat.constFind(supplier);
    if (it == kept.surchargeOnBasePlusVat.constEnd()) {
        const QList<Row> r = rows(db, "SELECT RgoFinancSBaseMasIVA FROM PROVEEDR WHERE Codigo = ?1", {supplier});
        it = kept.surchargeOnBasePlusVat.insert(supplier, !r.isEmpty() && same(text(r.first().value(0)), "SI"));
    }
    return *it;
}

// ValorAlCambio's rule: rate 0 counts as 1, divided when the rate is inverted; rounded to the
// base currency's decimals.
double toBaseCurrency(const Parameters &p, int baseDecimals, double value, double rate)
{
    const long double r = rate == 0 ? 1.0L : static_cast<long double>(rate);
    return roundAmount(static_cast<double>(p.cambioInvertido ? value / r : value * r), baseDecimals);
}

struct DocumentHeader
{
    double cambio = 0, dtoComercial = 0, dtoEspecial = 0, dtoPPago = 0, rgoFinanciacion = 0;
    int decimals = 2;
    qint64 supplier = 0;
};

// The header's columns every header statement reads, in the order headerRead takes them.
constexpr char kHeaderColumns[] = "Cambio, CodigoMoneda, DtoComercial, DtoEspecial, DtoPPago, RgoFinanciacion, CodigoProveedor";

// The texts of the statements on one pair of document tables, built once for the pair.
struct DocumentStatements
{
    QByteArray header, groups, groupsWithoutVoid, lines, linesWithoutVoid;
    // Read ahead: the headers from a key on in the order of their keys, and the lines of a
    // range of keys in the order of their keys and numbers.
    QByteArray headersFrom, linesBetween, linesBetweenWithoutVoid;
};

const DocumentStatements &documentStatements(const DocumentTables &tables)
{
    // A few pairs of tables at most: looked for by their names, without building a key.
    struct Built
    {
        std::string header, lines, key;
        std::unique_ptr<const DocumentStatements> statements;
    };
    static std::mutex mutex;
    static std::vector<Built> built;
    std::lock_guard lock(mutex);
    for (const Built &b : built)
        if (b.header == tables.header && b.lines == tables.lines && b.key == tables.key) return *b.statements;
    auto s = std::make_unique<DocumentStatements>();
    {
        s->header = QStringLiteral("SELECT %3 FROM %1 WHERE %2 = ?1")
                        .arg(QLatin1String(tables.header), QLatin1String(tables.key), QLatin1String(kHeaderColumns))
                        .toUtf8();
        // SQLite sums each VAT pair's lines (exact for decimals, kept as scaled integers), in
        // the order in which the lines first bring the pair.
        const auto groups = [&](QLatin1String condition) {
            return QStringLiteral("SELECT PorcentajeIVA, PorcentajeRgo, SUM(Importe), MIN(Linea) FROM %1 WHERE %2 = ?1%3 "
                                  "GROUP BY PorcentajeIVA, PorcentajeRgo ORDER BY 4")
                .arg(QLatin1String(tables.lines), QLatin1String(tables.key), condition)
                .toUtf8();
        };
        // The same lines one by one in the order of their numbers (the primary key's order, so
        // that SQLite sorts nothing), grouped by linesGrouped below.
        const auto lines = [&](QLatin1String condition) {
            return QStringLiteral("SELECT PorcentajeIVA, PorcentajeRgo, Importe, Linea FROM %1 WHERE %2 = ?1%3 ORDER BY Linea")
                .arg(QLatin1String(tables.lines), QLatin1String(tables.key), condition)
                .toUtf8();
        };
        const QLatin1String withoutVoid(" AND (Estado IS NULL OR TRIM(Estado) <> 'Anulado' COLLATE NOCASE)");
        s->groups = groups(QLatin1String(""));
        s->groupsWithoutVoid = groups(withoutVoid);
        s->lines = lines(QLatin1String(""));
        s->linesWithoutVoid = lines(withoutVoid);
        s->headersFrom = QStringLiteral("SELECT %2, %3 FROM %1 WHERE %2 >= ?1 ORDER BY %2 LIMIT ?2")
                             .arg(QLatin1String(tables.header), QLatin1String(tables.key), QLatin1String(kHeaderColumns))
                             .toUtf8();
        const auto between = [&](QLatin1String condition) {
            return QStringLiteral("SELECT %2, PorcentajeIVA, PorcentajeRgo, Importe, Linea FROM %1 WHERE %2 >= ?1 AND %2 <= ?2%3 "
                                  "ORDER BY %2, Linea")
                .arg(QLatin1String(tables.lines), QLatin1String(tables.key), condition)
                .toUtf8();
        };
        s->linesBetween = between(QLatin1String(""));
        s->linesBetweenWithoutVoid = between(withoutVoid);
    }
    return *built.emplace_back(Built{tables.header, tables.lines, tables.key, std::move(s)}).statements;
}

// A column of the current row of `stmt` as number() reads it from a row of rows().
double columnNumber(sqlite3_stmt *stmt, int column)
{
    // The column's value taken once: its type and number are read from it without asking
    // the statement again.
    sqlite3_value *v = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        return std::isfinite(d) ? d : 0;
    }
    default: return number(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v))));
    }
}

// The factors of the header's scaled columns, looked up by name once for many rows (a stored
// value divided by 1 is the value itself, as Factors::value answers for a column not scaled).
struct HeaderFactors
{
    double cambio, dtoComercial, dtoEspecial, dtoPPago, rgoFinanciacion;
    explicit HeaderFactors(const Factors &f)
        : cambio(f.factor("Cambio")), dtoComercial(f.factor("DtoComercial")), dtoEspecial(f.factor("DtoEspecial")),
          dtoPPago(f.factor("DtoPPago")), rgoFinanciacion(f.factor("RgoFinanciacion"))
    {
    }
};

// The header in the current row of `stmt`, its columns (kHeaderColumns) from `first` on.
DocumentHeader headerRead(sqlite3 *db, RowsRead &kept, const HeaderFactors &f, sqlite3_stmt *st, int first)
{
    DocumentHeader o;
    o.cambio = columnNumber(st, first) / f.cambio;
    o.decimals = currencyDecimals(db, kept, qint64(columnNumber(st, first + 1)), 2);
    o.dtoComercial = columnNumber(st, first + 2) / f.dtoComercial;
    o.dtoEspecial = columnNumber(st, first + 3) / f.dtoEspecial;
    o.dtoPPago = columnNumber(st, first + 4) / f.dtoPPago;
    o.rgoFinanciacion = columnNumber(st, first + 5) / f.rgoFinanciacion;
    o.supplier = qint64(columnNumber(st, first + 6));
    return o;
}

std::optional<DocumentHeader> header(sqlite3 *db, RowsRead &kept, const DocumentTables &tables, const Factors &f,
                                    qint64 document)
{
    const char *sql = documentStatements(tables).header.constData();
    {
        // The header's row read straight from the kept statement; anything else than one row
        // or none (a failure) goes through rows(), which prepares again or raises.
        sqlite::CachedStatement stmt(db, sql);
        if (sqlite3_stmt *st = stmt.handle()) {
            sqlite3_bind_int64(st, 1, document);
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) return std::nullopt;
            if (rc == SQLITE_ROW) return headerRead(db, kept, HeaderFactors(f), st, 0);
            if (stmt.kept()) stmt.forget();
        }
    }
    const QList<Row> r = rows(db, sql, {document}, tables.header);
    if (r.isEmpty()) return std::nullopt;
    const Row &h = r.first();
    DocumentHeader o;
    o.cambio = f.value("Cambio", h.value(0));
    o.decimals = currencyDecimals(db, kept, qint64(number(h.value(1))), 2);
    o.dtoComercial = f.value("DtoComercial", h.value(2));
    o.dtoEspecial = f.value("DtoEspecial", h.value(3));
    o.dtoPPago = f.value("DtoPPago", h.value(4));
    o.rgoFinanciacion = f.value("RgoFinanciacion", h.value(5));
    o.supplier = qint64(number(h.value(6)));
    return o;
}

struct Group
{
    double iva = 0, rgo = 0, base = 0;
};
// The groups of one document: a few VAT pairs, kept without allocating.
using Groups = QVarLengthArray<Group, 8>;

// A number read from a line as SQLite's GROUP BY compares it: NULLs are equal, integers and
// reals equal when they stand for the same number.
struct GroupKey
{
    int type = SQLITE_NULL; // SQLITE_NULL, SQLITE_INTEGER or SQLITE_FLOAT
    qint64 i = 0;
    double r = 0;

    // `type` is the type of the column's value `v` in the current row, read by the caller.
    static GroupKey read(sqlite3_value *v, int type)
    {
        GroupKey k;
        k.type = type;
        if (k.type == SQLITE_INTEGER)
            k.i = sqlite3_value_int64(v);
        else if (k.type == SQLITE_FLOAT)
            k.r = sqlite3_value_double(v);
        return k;
    }
    bool operator==(const GroupKey &o) const
    {
        if (type != o.type) {
            if (type == SQLITE_NULL || o.type == SQLITE_NULL) return false;
            const qint64 n = type == SQLITE_INTEGER ? i : o.i;
            const double d = type == SQLITE_FLOAT ? r : o.r;
            // Exact: the real must be an integer within range and equal to it.
            return d >= -9223372036854775808.0 && d < 9223372036854775808.0 && d == std::trunc(d) && qint64(d) == n;
        }
        if (type == SQLITE_INTEGER) return i == o.i;
        if (type == SQLITE_FLOAT) return r == o.r;
        return true;
    }
    // The value as the row of the grouped statement gives it to the computation.
    double value() const { return type == SQLITE_INTEGER ? double(i) : type == SQLITE_FLOAT ? r : 0; }
};

// The sums of one document's lines by VAT and surcharge pair, fed row by row in the lines'
// order: the answer of the grouped statement (SUM exact over integers, a sum of reals in the
// lines' order once a real joins), in the order in which the lines first bring each pair.
class LineSums
{
public:
    // Adds the current row of `st`: its rates in columns `first` and `first + 1`, its amount in
    // `first + 2`, its number in `first + 3`. False when the lines hold what only SQLite's own
    // grouping answers (text among the numbers, a sum beyond the integers, a line without
    // number).
    bool add(sqlite3_stmt *st, int first)
    {
        sqlite3_value *values[4];
        int types[4];
        for (int c = 0; c < 4; ++c) {
            values[c] = sqlite3_column_value(st, first + c);
            types[c] = sqlite3_value_type(values[c]);
            if (types[c] == SQLITE_TEXT || types[c] == SQLITE_BLOB || (c == 3 && types[c] == SQLITE_NULL)) return false;
        }
        return add(GroupKey::read(values[0], types[0]), GroupKey::read(values[1], types[1]),
                   GroupKey::read(values[2], types[2]));
    }
    // The same for a line kept between calls.
    bool add(const KeptLine &l)
    {
        for (const KeptValue *v : {&l.iva, &l.rgo, &l.importe, &l.linea})
            if (v->type == SQLITE_TEXT || v->type == SQLITE_BLOB) return false;
        if (l.linea.type == SQLITE_NULL) return false;
        const auto key = [](const KeptValue &v) { return GroupKey{v.type, v.i, v.r}; };
        return add(key(l.iva), key(l.rgo), key(l.importe));
    }
    // The factors of the lines' rates and amount, looked up by name once for many documents.
    struct Factors
    {
        double iva, rgo, importe;
        explicit Factors(const purchasing::Factors &f)
            : iva(f.factor("PorcentajeIVA")), rgo(f.factor("PorcentajeRgo")), importe(f.factor("Importe"))
        {
        }
    };
    // The groups with their sums, as the computation reads them.
    Groups groups(const Factors &f) const
    {
        Groups groups;
        groups.reserve(m_sums.size());
        for (const Sum &s : m_sums)
            groups.append(Group{s.iva.value() / f.iva, s.rgo.value() / f.rgo, (s.real ? s.realSum : double(s.integerSum)) / f.importe});
        return groups;
    }
    void clear() { m_sums.clear(); }

private:
    bool add(const GroupKey &iva, const GroupKey &rgo, const GroupKey &importe)
    {
        Sum *sum = std::find_if(m_sums.begin(), m_sums.end(), [&](const Sum &s) { return s.iva == iva && s.rgo == rgo; });
        if (sum == m_sums.end()) {
            m_sums.append(Sum{iva, rgo});
            sum = &m_sums.last();
        }
        switch (importe.type) {
        case SQLITE_INTEGER:
            sum->realSum += double(importe.i);
            if (!sum->real && __builtin_add_overflow(sum->integerSum, importe.i, &sum->integerSum)) return false;
            break;
        case SQLITE_FLOAT:
            sum->realSum += importe.r;
            sum->real = true;
            break;
        default: break;
        }
        return true;
    }

    struct Sum
    {
        GroupKey iva, rgo;
        qint64 integerSum = 0;
        double realSum = 0;
        bool real = false;
    };
    QVarLengthArray<Sum, 8> m_sums;
};

// The groups of the lines of one document by VAT and surcharge rates (LineSums), got from the
// lines read in their order without SQLite sorting them. Empty when the lines hold what only
// SQLite's own grouping answers or the read fails: the caller asks SQLite then.
std::optional<Groups> linesGrouped(sqlite3 *db, const Factors &f, const char *sql, qint64 document, const char *required)
{
    LineSums sums;
    {
        sqlite::CachedStatement stmt(db, sql);
        if (!stmt.handle()) {
            if (!required) return Groups();
            return std::nullopt; // the grouped statement raises what is missing
        }
        sqlite3_stmt *st = stmt.handle();
        sqlite3_bind_int64(st, 1, document);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (!sums.add(st, 0)) return std::nullopt;
        if (rc != SQLITE_DONE) {
            // A kept statement that fails (its table changed since) is prepared again next time.
            if (stmt.kept()) stmt.forget();
            return std::nullopt;
        }
    }
    return sums.groups(LineSums::Factors(f));
}

// The same groups from the lines the connection keeps of the document (keptLines); empty
// when it keeps none or they hold what only SQLite's own grouping answers.
std::optional<Groups> keptGroups(sqlite3 *db, const Factors &f, const DocumentTables &tables, qint64 document,
                                 bool excluirAnulados)
{
    const std::shared_ptr<const KeptLines> lines = keptLines(db, tables, document);
    if (!lines || (excluirAnulados && !lines->voidKnown)) return std::nullopt;
    LineSums sums;
    for (const auto &l : lines->byNumber)
        if ((!excluirAnulados || l.second.notVoid) && !sums.add(l.second)) return std::nullopt;
    return sums.groups(LineSums::Factors(f));
}

// A number with eight decimals, correctly rounded (as QString::number gives them), without its
// trailing zeros, appended to `out`.
void appendNumber(std::string &out, double v)
{
    char buffer[400];
    if (v > -1e7 && v < 1e7) {
        // Below 10^7 the number times 10^8 is off by less than 0,12 in a double: when that
        // product stands within 0,25 of a whole number, the whole number is the number rounded
        // to eight decimals, written here as digits without a conversion of the double.
        const double scaled = v * 1e8;
        const long long n = static_cast<long long>(scaled + (scaled >= 0 ? 0.5 : -0.5));
        if (std::fabs(scaled - static_cast<double>(n)) < 0.25) {
            if (n == 0) {
                out += '0';
                return;
            }
            const unsigned long long u = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
            if (n < 0) out += '-';
            const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, u / 100000000ULL);
            out.append(buffer, size_t(end - buffer));
            unsigned long long decimals = u % 100000000ULL;
            if (decimals != 0) {
                char digits[8];
                for (int i = 7; i >= 0; --i, decimals /= 10) digits[i] = char('0' + decimals % 10);
                int length = 8;
                while (digits[length - 1] == '0') --length;
                out += '.';
                out.append(digits, size_t(length));
            }
            return;
        }
    }
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 8);
    std::string_view n;
    QByteArray fallback;
    if (error == std::errc()) {
        n = std::string_view(buffer, size_t(end - buffer));
    } else {
        fallback = QByteArray::number(v, 'f', 8);
        n = std::string_view(fallback.constData(), size_t(fallback.size()));
    }
    if (n.find('.') != std::string_view::npos) {
        while (!n.empty() && n.back() == '0') n.remove_suffix(1);
        if (!n.empty() && n.back() == '.') n.remove_suffix(1);
    }
    out += n == "-0" ? std::string_view("0") : n;
}

} // namespace

namespace {

bool excludesVoid(const QString &options)
{
    return options.contains(QLatin1String("ExcluirAnulados"), Qt::CaseInsensitive);
}

bool inBaseCurrency(const QString &options)
{
    return options.contains(QLatin1String("EnMonedaBase"), Qt::CaseInsensitive);
}

// The totals of a document from its header and its lines' sums by VAT pair (`sqlGroups`, in
// the order the lines first bring each pair).
DocumentTotals totalsOf(sqlite3 *db, RowsRead &kept, const DocumentHeader *h, const Groups &sqlGroups,
                        bool enMonedaBase)
{
    DocumentTotals t;
    const int d = h->decimals;
    Groups groups;
    for (const Group &group : sqlGroups) {
        t.Subtotal += group.base;
        // A rate left empty counts as 0 and joins the lines at 0.
        auto existente = std::find_if(groups.begin(), groups.end(),
                                 [&](const Group &e) { return e.iva == group.iva && e.rgo == group.rgo; });
        if (existente == groups.end())
            groups.append(group);
        else
            existente->base += group.base;
    }
    t.Subtotal = roundAmount(t.Subtotal, d);

    const Parameters p = parameters(db, kept);
    const bool cascada = !same(p.dtosCascadaCompra, "NO");
    const bool rgoEnBase = same(p.ivaRgoFinanciacionCompra, "SI");
    const bool rgoSobreBaseMasIVA = surchargeOnBasePlusVat(db, kept, h->supplier);

    double rgoFueraDeBases = 0;
    for (Group &g : groups) {
        g.base = roundAmount(g.base, d);
        double comercial, especial, ppago;
        if (cascada) {
            comercial = roundAmount(h->dtoComercial / 100 * g.base, d);
            especial = roundAmount(h->dtoEspecial / 100 * (g.base - comercial), d);
            ppago = roundAmount(h->dtoPPago / 100 * (g.base - comercial - especial), d);
        } else {
            comercial = roundAmount(h->dtoComercial / 100 * g.base, d);
            especial = roundAmount(h->dtoEspecial / 100 * g.base, d);
            ppago = roundAmount(h->dtoPPago / 100 * g.base, d);
        }
        g.base = roundAmount(g.base - comercial - especial - ppago, d);
        t.ImporteDtoComercial += comercial;
        t.ImporteDtoEspecial += especial;
        t.ImporteDtoPPago += ppago;

        if (rgoSobreBaseMasIVA) {
            const double sobre = roundAmount((g.iva / 100 + 1) * g.base, d);
            const double rgo = roundAmount(sobre * h->rgoFinanciacion / 100, d);
            t.BaseImponibleRgoFinanciacion += sobre;
            t.ImporteRgoFinanciacion += rgo;
            rgoFueraDeBases += rgo;
        } else {
            const double rgo = roundAmount(g.base * h->rgoFinanciacion / 100, d);
            t.BaseImponibleRgoFinanciacion += g.base;
            t.ImporteRgoFinanciacion += rgo;
            if (rgoEnBase)
                g.base = roundAmount(g.base + rgo, d);
            else
                rgoFueraDeBases += rgo;
        }
    }

    for (qsizetype i = 0; i < groups.size(); ++i) {
        const Group &g = groups.at(i);
        const double iva = roundAmount(g.base * g.iva / 100, d);
        const double rgo = roundAmount(g.base * g.rgo / 100, d);
        t.BaseImponible += g.base;
        t.Impuestos += iva + rgo;
        if (i < 10) {
            t.BaseImponibleIVA[i] = g.base;
            t.PorcentajeIVA[i] = g.iva;
            t.PorcentajeRgo[i] = g.rgo;
            t.ImporteIVA[i] = iva;
            t.ImporteRgo[i] = rgo;
        }
    }
    // A surcharge outside the groups' bases is a base of its own without VAT.
    t.BaseImponible = roundAmount(t.BaseImponible + rgoFueraDeBases, d);
    t.Impuestos = roundAmount(t.Impuestos, d);
    t.ImporteDtoComercial = roundAmount(t.ImporteDtoComercial, d);
    t.ImporteDtoEspecial = roundAmount(t.ImporteDtoEspecial, d);
    t.ImporteDtoPPago = roundAmount(t.ImporteDtoPPago, d);
    t.ImporteRgoFinanciacion = roundAmount(t.ImporteRgoFinanciacion, d);
    t.BaseImponibleRgoFinanciacion = roundAmount(t.BaseImponibleRgoFinanciacion, d);
    t.Total = roundAmount(t.BaseImponible + t.Impuestos, d);

    if (enMonedaBase) {
        const int baseDecimals = currencyDecimals(db, kept, p.codigoMonedaBase, 2);
        // 0 stays 0 at any rate (the unused VAT slots among them).
        auto base = [&](double &v) {
            if (v != 0) v = toBaseCurrency(p, baseDecimals, v, h->cambio);
        };
        for (double *v : {&t.ImporteDtoComercial, &t.ImporteDtoEspecial, &t.ImporteDtoPPago, &t.ImporteRgoFinanciacion,
                          &t.BaseImponibleRgoFinanciacion, &t.Subtotal, &t.BaseImponible, &t.Impuestos, &t.Total})
            base(*v);
        for (int i = 0; i < 10; ++i) {
            base(t.BaseImponibleIVA[i]);
            base(t.ImporteIVA[i]);
            base(t.ImporteRgo[i]);
        }
    }
    return t;
}

} // namespace

DocumentTotals computeTotals(sqlite3 *db, const DocumentTables &tables, qint64 document, const QString &options)
{
    const std::shared_ptr<RowsRead> kept = rowsRead(db);
    const std::shared_ptr<Factors::Tables> factors = Factors::tablesOf(db);
    const std::optional<DocumentHeader> h = header(db, *kept, tables, Factors(db, tables.header, factors), document);
    if (!h) return DocumentTotals();
    const bool excluirAnulados = excludesVoid(options);

    const Factors f(db, tables.lines, factors);
    const DocumentStatements &statements = documentStatements(tables);
    std::optional<Groups> sqlGroups = keptGroups(db, f, tables, document, excluirAnulados);
    if (!sqlGroups)
        sqlGroups = linesGrouped(db, f, (excluirAnulados ? statements.linesWithoutVoid : statements.lines).constData(),
                                 document, tables.lines);
    if (!sqlGroups) {
        const QByteArray &sql = excluirAnulados ? statements.groupsWithoutVoid : statements.groups;
        sqlGroups.emplace();
        for (const Row &g : rows(db, sql.constData(), {document}, tables.lines))
            sqlGroups->append(
                Group{f.value("PorcentajeIVA", g.value(0)), f.value("PorcentajeRgo", g.value(1)), f.value("Importe", g.value(2))});
    }
    return totalsOf(db, *kept, &*h, *sqlGroups, inBaseCurrency(options));
}

namespace {

// The totals of the documents read ahead, in the order of their keys.
class TotalsByKey
{
public:
    void add(qint64 key, const DocumentTotals &t) { m_totals.emplace_back(key, t); }
    const DocumentTotals *find(qint64 key) const
    {
        const auto at = std::lower_bound(m_totals.begin(), m_totals.end(), key,
                                         [](const std::pair<qint64, DocumentTotals> &e, qint64 k) { return e.first < k; });
        return at != m_totals.end() && at->first == key ? &at->second : nullptr;
    }
    qsizetype size() const { return qsizetype(m_totals.size()); }
    bool isEmpty() const { return m_totals.empty(); }
    void clear() { m_totals.clear(); }
    void reserve(qsizetype n) { m_totals.reserve(size_t(n)); }

private:
    std::vector<std::pair<qint64, DocumentTotals>> m_totals;
};

// The totals a statement's run has read ahead, kept with the call for the rest of the run.
struct TotalsAhead
{
    TotalsByKey ready; // of the last documents read ahead
    qsizetype served = 0;                // how many of them the statement asked for so far
    int size = 2;                        // how many documents the next read takes
    bool off = false;                    // the tables hold what is read one document at a time
};

// The totals of up to `limit` documents from the key `first` on, into `out`: their headers in
// one statement and their lines in another. Documents whose lines only SQLite's own grouping
// answers are left out (computeTotals answers them). False when the tables cannot be read that
// way (a statement that does not prepare or fails, keys that are not whole numbers or repeat).
bool readAhead(sqlite3 *db, const DocumentTables &tables, qint64 first, int limit, const QString &options,
               TotalsByKey &out)
{
    const std::shared_ptr<RowsRead> kept = rowsRead(db);
    const std::shared_ptr<Factors::Tables> factors = Factors::tablesOf(db);
    const DocumentStatements &statements = documentStatements(tables);
    std::vector<std::pair<qint64, DocumentHeader>> headers;
    {
        const HeaderFactors f(Factors(db, tables.header, factors));
        sqlite::CachedStatement stmt(db, statements.headersFrom.constData());
        sqlite3_stmt *st = stmt.handle();
        if (!st) return false;
        sqlite3_bind_int64(st, 1, first);
        sqlite3_bind_int64(st, 2, limit);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            sqlite3_value *k = sqlite3_column_value(st, 0);
            if (sqlite3_value_type(k) != SQLITE_INTEGER) return false;
            const qint64 key = sqlite3_value_int64(k);
            if (!headers.empty() && key <= headers.back().first) return false;
            headers.emplace_back(key, headerRead(db, *kept, f, st, 1));
        }
        if (rc != SQLITE_DONE) {
            if (stmt.kept()) stmt.forget();
            return false;
        }
    }
    if (headers.empty()) return true;

    const LineSums::Factors f(Factors(db, tables.lines, factors));
    sqlite::CachedStatement stmt(
        db, (excludesVoid(options) ? statements.linesBetweenWithoutVoid : statements.linesBetween).constData());
    sqlite3_stmt *st = stmt.handle();
    if (!st) return false;
    sqlite3_bind_int64(st, 1, headers.front().first);
    sqlite3_bind_int64(st, 2, headers.back().first);
    LineSums sums;
    bool grouped = true; // the current document's lines so far are summed here
    size_t h = 0;
    const bool enMonedaBase = inBaseCurrency(options);
    out.reserve(qsizetype(headers.size()));
    const auto finish = [&] {
        if (grouped) out.add(headers[h].first, totalsOf(db, *kept, &headers[h].second, sums.groups(f), enMonedaBase));
        sums.clear();
        grouped = true;
        ++h;
    };
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        sqlite3_value *k = sqlite3_column_value(st, 0);
        if (sqlite3_value_type(k) != SQLITE_INTEGER) return false;
        const qint64 key = sqlite3_value_int64(k);
        while (h < headers.size() && headers[h].first < key) finish();
        // Lines without a header count nowhere.
        if (h == headers.size() || headers[h].first != key || !grouped) continue;
        grouped = sums.add(st, 1);
    }
    if (rc != SQLITE_DONE) {
        if (stmt.kept()) stmt.forget();
        return false;
    }
    while (h < headers.size()) finish();
    return true;
}

} // namespace

DocumentTotals computeTotalsInRun(sqlite3 *db, sqlite3_context *call, int argument, const DocumentTables &tables,
                                  qint64 document, const QString &options)
{
    bool earlier = false;
    TotalsAhead *ahead = sqlite::RunData<TotalsAhead>(call, argument, earlier);
    // The first call of a run, and every call of a statement that writes (its rows change
    // under it), is answered alone.
    if (!ahead || !earlier || ahead->off || sqlite3_txn_state(db, nullptr) == SQLITE_TXN_WRITE)
        return computeTotals(db, tables, document, options);
    const DocumentTotals *found = ahead->ready.find(document);
    if (!found) {
        // Reads grow while the statement asks for what was read ahead, and shrink while it skips
        // it; a statement that asked for nothing read ahead but the document that made the read
        // (its rows come in another order) is answered one document at a time from then on.
        if (!ahead->ready.isEmpty()) {
            if (ahead->served <= 1) {
                ahead->off = true;
                ahead->ready.clear();
                return computeTotals(db, tables, document, options);
            }
            ahead->size = ahead->served * 2 >= ahead->ready.size() ? std::min(512, ahead->size * 2) : std::max(2, ahead->size / 2);
        }
        ahead->ready.clear();
        ahead->served = 0;
        if (!readAhead(db, tables, document, ahead->size, options, ahead->ready)) {
            ahead->off = true;
            ahead->ready.clear();
        }
        found = ahead->ready.find(document);
        if (!found) return computeTotals(db, tables, document, options);
    }
    ++ahead->served;
    return *found;
}

DocumentTotals computeOrderTotals(sqlite3 *db, qint64 order, const QString &options)
{
    return computeTotals(db, purchaseOrder, order, options);
}

void TotalsTextWriter::add(std::string_view name, double value)
{
    if (!m_text.empty()) m_text += "\r\n";
    m_text += name;
    m_text += '=';
    appendNumber(m_text, value);
}

void TotalsTextWriter::addAmounts(const DocumentTotals &t, bool withSurchargeBase, std::string_view totalName)
{
    add("ImporteDtoComercial", t.ImporteDtoComercial);
    add("ImporteDtoEspecial", t.ImporteDtoEspecial);
    add("ImporteDtoPPago", t.ImporteDtoPPago);
    add("ImporteRgoFinanciacion", t.ImporteRgoFinanciacion);
    if (withSurchargeBase) add("BaseImponibleRgoFinanciacion", t.BaseImponibleRgoFinanciacion);
    add("Subtotal", t.Subtotal);
    add("BaseImponible", t.BaseImponible);
    add("Impuestos", t.Impuestos);
    add(totalName, t.Total);
}

QString totalsText(const DocumentTotals &t)
{
    TotalsTextWriter w;
    w.addAmounts(t, true, "TotalPedido");
    // The names of the ten VAT groups' values, numbered from 1, written once.
    static const std::vector<std::string> groupNames = [] {
        std::vector<std::string> names;
        for (int i = 1; i <= 10; ++i)
            for (const char *n : {"BaseImponible", "PorcentajeIVA", "PorcentajeRgo", "ImporteIVA", "ImporteRgo"})
                names.push_back(n + std::to_string(i));
        return names;
    }();
    for (int i = 0; i < 10; ++i) {
        const std::string *n = &groupNames[size_t(i) * 5];
        w.add(n[0], t.BaseImponibleIVA[i]);
        w.add(n[1], t.PorcentajeIVA[i]);
        w.add(n[2], t.PorcentajeRgo[i]);
        w.add(n[3], t.ImporteIVA[i]);
        w.add(n[4], t.ImporteRgo[i]);
    }
    return w.text();
}

QString receiptTotalsText(const DocumentTotals &t)
{
    TotalsTextWriter w;
    w.addAmounts(t, false, "TotalRegEntrada");
    return w.text();
}

QString headerState(const QStringList &lineStates)
{
    if (lineStates.isEmpty()) return QString();
    auto count = [&](const char *s) {
        return std::count_if(lineStates.begin(), lineStates.end(), [&](const QString &e) { return same(e.trimmed(), s); });
    };
    const qsizetype n = lineStates.size();
    const qsizetype finished = count("Terminado"), cancelled = count("Anulado");
    // Nothing left to serve: finished when any line was, cancelled when every line was.
    if (finished + cancelled == n) return finished > 0 ? QStringLiteral("Terminado") : QStringLiteral("Anulado");
    if (count("Pendiente") == 0 && count("Previsto") > 0) return QStringLiteral("Previsto");
    return QStringLiteral("Pendiente");
}

namespace {

// The first row of `sql` with two integers bound, handed to `read` straight from the kept
// statement; false without a row. Anything else than one row or none (a failure) goes through
// rows(), which prepares again or raises, and its first row is read from a statement of its
// own prepared once more, so that the answer is the one of a fresh statement.
template <class Read>
bool firstRow(sqlite3 *db, const char *sql, qint64 a, qint64 b, const char *required, Read read)
{
    {
        sqlite::CachedStatement stmt(db, sql);
        if (sqlite3_stmt *st = stmt.handle()) {
            sqlite3_bind_int64(st, 1, a);
            sqlite3_bind_int64(st, 2, b);
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) return false;
            if (rc == SQLITE_ROW) {
                read(st);
                return true;
            }
            if (stmt.kept()) stmt.forget();
        }
    }
    // Raises for a required table that is missing; otherwise the fresh statement answers.
    if (rows(db, sql, {a, b}, required).isEmpty()) return false;
    sqlite::CachedStatement again(db, sql);
    sqlite3_stmt *st = again.handle();
    if (!st) return false;
    sqlite3_bind_int64(st, 1, a);
    sqlite3_bind_int64(st, 2, b);
    if (sqlite3_step(st) != SQLITE_ROW) return false;
    read(st);
    return true;
}

struct LineForPending
{
    double pending = 0, precio = 0, dto1 = 0, dto2 = 0, dto3 = 0, cambio = 0;
    qint64 moneda = 0;
};

// A line as the pending functions read it: its state (trimmed) and quantity, and what its
// pending amount is computed from.
struct LineRead
{
    QString estado;
    double cantidad = 0;
    LineForPending values;
};

// The last order line the functions read: a statement asks for its received quantity, pending
// quantity and pending amount one after the other, and reads it once. When a statement asks
// for a second line of an order right after another line of it (its rows come grouped by
// order), the order's lines and their receipts are read at once, and its next lines are
// answered from them; the next order is then read at once from its first line. Kept while no
// row can have changed.
struct LastLine
{
    qint64 order = 0, line = 0;
    std::optional<double> received;
    std::optional<LineForPending> pending;
    // The order read at once, and whether it is to be read before the next answer.
    std::optional<qint64> wholeOrder;
    bool readWholeOrder = false;
    QHash<qint64, double> receivedByLine;
    QHash<qint64, LineRead> lines;
    // Lines of the current order asked for one after the other.
    int linesInARow = 0;
    // The small tables' rows, got with the first pending amount: kept data, valid as long as
    // this is (both go when a row may have changed).
    std::shared_ptr<RowsRead> rowsRead;

    LastLine &of(qint64 o, qint64 l)
    {
        if (o == order && l == line) return *this;
        if (o == order) {
            ++linesInARow;
            readWholeOrder = wholeOrder != o;
        } else {
            readWholeOrder = linesInARow >= 2;
            linesInARow = 1;
        }
        order = o;
        line = l;
        received.reset();
        pending.reset();
        return *this;
    }
    bool hasWholeOrder() const { return wholeOrder == order; }
};

std::shared_ptr<LastLine> lastLine(sqlite3 *db)
{
    return sqlite::RowData<LastLine>(db, "purchasing.lastLine");
}

// The scale factors of the columns the line functions read, looked up once per schema rather
// than by name for every line.
struct LineFactors
{
    bool read = false;
    double recibida = 1, cantidad = 1, precio = 1, dto1 = 1, dto2 = 1, dto3 = 1, cambio = 1;
};

std::shared_ptr<const LineFactors> lineFactors(sqlite3 *db)
{
    const std::shared_ptr<LineFactors> f = sqlite::ConnectionData<LineFactors>(db, "purchasing.lineFactors");
    if (!f->read) {
        const std::shared_ptr<Factors::Tables> tables = Factors::tablesOf(db);
        const Factors entradas(db, "LENTRADA", tables), lineas(db, "LPEDIDOC", tables), pedidos(db, "PEDIDOC", tables);
        f->recibida = entradas.factor("Cantidad");
        f->cantidad = lineas.factor("Cantidad");
        f->precio = lineas.factor("Precio");
        f->dto1 = lineas.factor("Dto1");
        f->dto2 = lineas.factor("Dto2");
        f->dto3 = lineas.factor("Dto3");
        f->cambio = pedidos.factor("Cambio");
        f->read = true;
    }
    return f;
}

double readReceived(sqlite3 *db, qint64 order, qint64 line)
{
    double sum = 0;
    firstRow(db, "SELECT SUM(Cantidad) FROM LENTRADA WHERE NumeroPedido = ?1 AND LineaPedido = ?2", order, line, "LENTRADA",
             [&](sqlite3_stmt *st) { sum = columnNumber(st, 0); });
    return sum / lineFactors(db)->recibida;
}

// A line's values from the current row of the line statements below.
LineRead lineRead(sqlite3_stmt *st, int first, const LineFactors &f)
{
    LineRead r;
    if (sqlite3_column_type(st, first) != SQLITE_NULL)
        r.estado = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, first))).trimmed();
    r.cantidad = columnNumber(st, first + 1) / f.cantidad;
    r.values.precio = columnNumber(st, first + 2) / f.precio;
    r.values.dto1 = columnNumber(st, first + 3) / f.dto1;
    r.values.dto2 = columnNumber(st, first + 4) / f.dto2;
    r.values.dto3 = columnNumber(st, first + 5) / f.dto3;
    r.values.cambio = columnNumber(st, first + 6) / f.cambio;
    r.values.moneda = qint64(columnNumber(st, first + 7));
    return r;
}

// The line number of a row of the statements below as the per-line statements compare it with
// an integer; nothing for a null, a text or a fraction, which no line number equals.
std::optional<qint64> lineNumber(sqlite3_stmt *st, int column)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(st, column));
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, column);
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && d == std::trunc(d)) return qint64(d);
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

// Reads the order's lines and the receipts of each at once; on any failure nothing is kept and
// each line is read on its own (which raises what is missing).
void readWholeOrder(sqlite3 *db, LastLine &last)
{
    last.readWholeOrder = false;
    last.wholeOrder.reset();
    last.receivedByLine.clear();
    last.lines.clear();
    const std::shared_ptr<const LineFactors> f = lineFactors(db);
    {
        sqlite::CachedStatement stmt(db, "SELECT LineaPedido, SUM(Cantidad) FROM LENTRADA WHERE NumeroPedido = ?1 "
                                         "GROUP BY LineaPedido");
        sqlite3_stmt *st = stmt.handle();
        if (!st) return;
        sqlite3_bind_int64(st, 1, last.order);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (const std::optional<qint64> l = lineNumber(st, 0))
                last.receivedByLine.insert(*l, columnNumber(st, 1) / f->recibida);
        if (rc != SQLITE_DONE) {
            if (stmt.kept()) stmt.forget();
            last.receivedByLine.clear();
            return;
        }
    }
    {
        sqlite::CachedStatement stmt(db, "SELECT lp.Linea, lp.Estado, lp.Cantidad, lp.Precio, lp.Dto1, lp.Dto2, lp.Dto3, "
                                         "p.Cambio, p.CodigoMoneda FROM LPEDIDOC lp JOIN PEDIDOC p ON lp.NumeroPedido = "
                                         "p.NumeroPedido WHERE lp.NumeroPedido = ?1");
        sqlite3_stmt *st = stmt.handle();
        bool correct = st != nullptr;
        if (st) {
            sqlite3_bind_int64(st, 1, last.order);
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                if (const std::optional<qint64> l = lineNumber(st, 0); l && !last.lines.contains(*l))
                    last.lines.insert(*l, lineRead(st, 1, *f));
            correct = rc == SQLITE_DONE;
            if (!correct && stmt.kept()) stmt.forget();
        }
        if (!correct) {
            last.receivedByLine.clear();
            last.lines.clear();
            return;
        }
    }
    last.wholeOrder = last.order;
}

double receivedOf(sqlite3 *db, LastLine &last)
{
    if (last.readWholeOrder) readWholeOrder(db, last);
    if (!last.received)
        last.received = last.hasWholeOrder() ? last.receivedByLine.value(last.line, 0.0) : readReceived(db, last.order, last.line);
    return *last.received;
}

} // namespace

double receivedQuantity(sqlite3 *db, qint64 order, qint64 line)
{
    const std::shared_ptr<LastLine> kept = lastLine(db);
    return receivedOf(db, kept->of(order, line));
}

namespace {

// The pending part of an order line: its quantity less its own receipts, nothing for a
// finished or cancelled line, never below 0.
LineForPending readPending(sqlite3 *db, LastLine &last)
{
    if (last.readWholeOrder) readWholeOrder(db, last);
    LineRead l;
    bool found;
    if (last.hasWholeOrder()) {
        const auto it = last.lines.constFind(last.line);
        found = it != last.lines.constEnd();
        if (found) l = *it;
    } else {
        found = firstRow(db,
                         "SELECT lp.Estado, lp.Cantidad, lp.Precio, lp.Dto1, lp.Dto2, lp.Dto3, p.Cambio, p.CodigoMoneda "
                         "FROM LPEDIDOC lp JOIN PEDIDOC p ON lp.NumeroPedido = p.NumeroPedido "
                         "WHERE lp.NumeroPedido = ?1 AND lp.Linea = ?2",
                         last.order, last.line, "LPEDIDOC",
                         [&](sqlite3_stmt *st) { l = lineRead(st, 0, *lineFactors(db)); });
    }
    if (!found || same(l.estado, "Terminado") || same(l.estado, "Anulado")) return LineForPending();
    LineForPending out = l.values;
    out.pending = std::max(0.0, l.cantidad - receivedOf(db, last));
    return out;
}

LineForPending pendingOf(sqlite3 *db, LastLine &last)
{
    if (!last.pending) last.pending = readPending(db, last);
    return *last.pending;
}

} // namespace

double pendingQuantity(sqlite3 *db, qint64 order, qint64 line)
{
    const std::shared_ptr<LastLine> kept = lastLine(db);
    return pendingOf(db, kept->of(order, line)).pending;
}

namespace {

// Quantity × price, then each discount in cascade, rounded after every step to the decimals of
// the currency (2 when it is unknown), as the data module's line amount rounds.
double lineAmount(sqlite3 *db, RowsRead &kept, double quantity, double price, const double (&discounts)[3], qint64 currency)
{
    const int d = currencyDecimals(db, kept, currency, 2);
    double a = roundAmount(quantity * price, d);
    for (const double dto : discounts) a = roundAmount(a * (1 - dto / 100), d);
    return a;
}

double inBaseCurrency(sqlite3 *db, RowsRead &kept, double amount, double rate)
{
    const Parameters p = parameters(db, kept);
    return toBaseCurrency(p, currencyDecimals(db, kept, p.codigoMonedaBase, 2), amount, rate);
}

} // namespace

double pendingAmount(sqlite3 *db, qint64 order, qint64 line)
{
    const std::shared_ptr<LastLine> last = lastLine(db);
    const LineForPending l = pendingOf(db, last->of(order, line));
    if (l.pending == 0) return 0;
    if (!last->rowsRead) last->rowsRead = rowsRead(db);
    RowsRead &kept = *last->rowsRead;
    return inBaseCurrency(db, kept, lineAmount(db, kept, l.pending, l.precio, {l.dto1, l.dto2, l.dto3}, l.moneda), l.cambio);
}

double deliveredQuantity(sqlite3 *db, qint64 record, qint64 line)
{
    if (record == 0) return 0;
    const QList<Row> r = rows(db, "SELECT SUM(Cantidad) FROM LALBARAN WHERE NumeroRegistro = ?1 AND LineaRegistro = ?2",
                              {record, line}, "LALBARAN");
    return r.isEmpty() ? 0 : Factors(db, "LALBARAN").value("Cantidad", r.first().value(0));
}

double pendingDeliveryQuantity(sqlite3 *db, qint64 record, qint64 line)
{
    if (record == 0) return 0;
    const QList<Row> r = rows(db, "SELECT Estado, Cantidad FROM LPEDIDO WHERE NumeroRegistro = ?1 AND Linea = ?2",
                              {record, line}, "LPEDIDO");
    if (r.isEmpty()) return 0;
    const QString estado = text(r.first().value(0));
    if (same(estado, "Terminado") || same(estado, "Anulado")) return 0;
    const double cantidad = Factors(db, "LPEDIDO").value("Cantidad", r.first().value(1));
    return std::max(0.0, cantidad - deliveredQuantity(db, record, line));
}

double pendingDeliveryAmount(sqlite3 *db, qint64 record, qint64 line, const QString &kind)
{
    const double pending = pendingDeliveryQuantity(db, record, line);
    if (pending == 0) return 0;
    const QList<Row> r = rows(db,
                              "SELECT l.Precio, l.Dto1, l.Dto2, l.Dto3, p.CodigoMoneda, p.Cambio "
                              "FROM LPEDIDO l JOIN PEDIDO p ON l.NumeroRegistro = p.NumeroRegistro "
                              "WHERE l.NumeroRegistro = ?1 AND l.Linea = ?2",
                              {record, line}, "PEDIDO");
    if (r.isEmpty()) return 0;
    const Row &l = r.first();
    const Factors lineas(db, "LPEDIDO");
    const std::shared_ptr<RowsRead> kept = rowsRead(db);
    const double amount = lineAmount(db, *kept, pending, lineas.value("Precio", l.value(0)),
                                     {lineas.value("Dto1", l.value(1)), lineas.value("Dto2", l.value(2)),
                                      lineas.value("Dto3", l.value(3))},
                                     qint64(number(l.value(4))));
    if (same(kind.trimmed(), "MonedaOriginal")) return amount;
    return inBaseCurrency(db, *kept, amount, Factors(db, "PEDIDO").value("Cambio", l.value(5)));
}

qint64 integerArgument(const QList<Variant> &args, int i)
{
    const Variant v = args.value(i);
    if (v.isNullOrEmpty()) return 0;
    if (v.isText()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok) return n;
        return qint64(v.toString().trimmed().toDouble());
    }
    return v.toInt64();
}

namespace {

Variant callTotals(sqlite3 *db, sqlite3_context *call, const QList<Variant> &args)
{
    const QString options = args.value(1).isNullOrEmpty() ? QString() : args.value(1).toString();
    return Variant(totalsText(computeTotalsInRun(db, call, 1, purchaseOrder, integerArgument(args, 0), options)));
}

ResultSet answer(const QString &text)
{
    ResultSet rs;
    ColumnInfo c;
    c.name = QStringLiteral("Resultado");
    c.type = SqlType::VarChar;
    c.size = 255;
    rs.columns << c;
    rs.rows.append({Variant(text)});
    return rs;
}

ExecResult callSetEstado(Session &session, const QList<Variant> &args)
{
    ExecResult r;
    const qint64 order = integerArgument(args, 0);
    try {
        const ResultSet exists = session.query(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC WHERE NumeroPedido = %1").arg(order));
        if (exists.rows.isEmpty() || exists.rows.first().value(0).toInt64() == 0)
            throw ServerError(50000, QStringLiteral("Error: no existe el pedido %1").arg(order));
        const ResultSet lines = session.query(QStringLiteral("SELECT Estado FROM LPEDIDOC WHERE NumeroPedido = %1").arg(order));
        QStringList states;
        for (const auto &row : lines.rows)
            states << (row.value(0).isNullOrEmpty() ? QString() : row.value(0).toString());
        const QString state = headerState(states);
        if (!state.isEmpty())
            session.execute(QStringLiteral("UPDATE PEDIDOC SET Estado = '%1' WHERE NumeroPedido = %2").arg(state).arg(order));
        r.resultSets << answer(QStringLiteral("OK"));
    } catch (const ServerError &e) {
        if (e.message().startsWith(QLatin1String("Error"))) throw;
        throw ServerError(e.number(), QStringLiteral("Error: ") + e.message());
    }
    return r;
}

ScalarFunction lineFunction(const char *name, double (*f)(sqlite3 *, qint64, qint64))
{
    ScalarFunction s;
    s.name = QString::fromLatin1(name);
    s.argumentCount = 2;
    s.returnType = SqlType::Float;
    s.deterministic = false;
    s.callWithDatabase = objects::onSqlite([f](sqlite3 *db, const QList<Variant> &args) {
        return Variant(f(db, integerArgument(args, 0), integerArgument(args, 1)));
    });
    return s;
}

ScalarFunction amountFunction()
{
    ScalarFunction s;
    s.name = QStringLiteral("fnPralix_ImportePteEnviarPedido");
    s.argumentCount = 3;
    s.returnType = SqlType::Float;
    s.deterministic = false;
    s.callWithDatabase = objects::onSqlite([](sqlite3 *db, const QList<Variant> &args) {
        const QString kind = args.value(2).isNullOrEmpty() ? QString() : args.value(2).toString();
        return Variant(pendingDeliveryAmount(db, integerArgument(args, 0), integerArgument(args, 1), kind));
    });
    return s;
}

} // namespace

void registerAll()
{
    ServerObjects &objects = ServerObjects::instance();
    ScalarFunction totals;
    totals.name = QStringLiteral("fnPralix_CalculaTotalesPedidoProveedor");
    totals.argumentCount = 2;
    totals.returnType = SqlType::VarChar;
    totals.deterministic = false;
    totals.callWithDatabase = objects::onSqliteCall(callTotals);
    objects.addFunction(totals);

    ScalarFunction receipt = totals;
    receipt.name = QStringLiteral("fnPralix_CalculaTotalesRegEntrada");
    receipt.callWithDatabase = objects::onSqliteCall([](sqlite3 *db, sqlite3_context *call, const QList<Variant> &args) {
        const QString options = args.value(1).isNullOrEmpty() ? QString() : args.value(1).toString();
        return Variant(receiptTotalsText(computeTotalsInRun(db, call, 1, goodsReceipt, integerArgument(args, 0), options)));
    });
    objects.addFunction(receipt);

    objects.addFunction(lineFunction("fnPralix_CantidadRecibidaPedido", receivedQuantity));
    objects.addFunction(lineFunction("fnPralix_CantidadPteRecibirPedido", pendingQuantity));
    objects.addFunction(lineFunction("fnPralix_ImportePteRecibirPedido", pendingAmount));
    objects.addFunction(lineFunction("fnPralix_CantidadPteEnviarPedido", pendingDeliveryQuantity));
    objects.addFunction(lineFunction("fnPralix_CantidadEnviadaPedido", deliveredQuantity));
    objects.addFunction(amountFunction());

    Procedure estado;
    estado.name = QStringLiteral("spPralix_SetEstadoPedidoC");
    estado.call = callSetEstado;
    objects.addProcedure(estado);
}

} // namespace server::purchasing

namespace server {

void registerPurchasingObjects()
{
    static std::once_flag once;
    std::call_once(once, [] { purchasing::registerAll(); });
}

} // namespace server
