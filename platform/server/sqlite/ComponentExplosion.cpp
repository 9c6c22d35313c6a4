// The structure is read level by level with two statements prepared once per call; a level's
// rows are read whole before its sub-assemblies are broken down, so that the statements are
// free again for the level below.
#include "platform/server/sqlite/ComponentExplosion.h"

#include "platform/server/ServerErrors.h"
#include "platform/server/sqlite/SqliteReader.h"
#include "platform/server/sqlite/WarehouseObjects.h"

#include <sqlite3.h>

#include <vector>

namespace server::warehouse {

namespace {

// Owns one prepared statement. A failed prepare, as when the table does not exist, does not throw:
// it leaves a null statement, and ok() has to be asked before bind.
class Statement
{
public:
    Statement(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return m_stmt != nullptr; }
    sqlite3_stmt *bind(const QByteArray &first, const QByteArray &second = QByteArray())
    {
        // SQLite refuses new values on a statement that is still on a row, and m_lowest is left
        // that way after its step.
        sqlite3_reset(m_stmt);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's arrays need not outlive
        // the call.
        sqlite3_bind_text(m_stmt, 1, first.constData(), int(first.size()), SQLITE_TRANSIENT);
        if (sqlite3_bind_parameter_count(m_stmt) > 1)
            sqlite3_bind_text(m_stmt, 2, second.constData(), int(second.size()), SQLITE_TRANSIENT);
        return m_stmt;
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

struct Component
{
    Variant code;
    Variant route;
    double quantity = 0;
    Variant type;
    bool assembly = false;
};

Variant textColumn(sqlite3_stmt *stmt, int i)
{
    if (sqlite3_column_type(stmt, i) == SQLITE_NULL)
        return Variant::null();
    return Variant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                     sqlite3_column_bytes(stmt, i)));
}

// Null and empty give the same empty text, which add takes as no route given.
QByteArray utf8(const Variant &v)
{
    return v.isNullOrEmpty() ? QByteArray("") : v.toString().toUtf8();
}

[[noreturn]] void tooDeep()
{
    throw ServerError(530, QStringLiteral("The statement terminated. The maximum recursion %1 has been exhausted "
                                          "before statement completion.")
                               .arg(kMaxExplosionLevels));
}

// Serves one call: m_rows is never cleared, so a second run would append to the first one's rows.
class Explosion
{
public:
    explicit Explosion(sqlite3 *db)
        : m_children(db, "SELECT CodigoComponente, CodigoRutaComponente, Cantidad, Tipo, Tipo = 'Conjunto' "
                         "FROM COMPONEN WHERE CodigoArticulo = ?1 AND CodigoRuta = ?2 ORDER BY NumeroSecuencia"),
          m_lowest(db, "SELECT MIN(CodigoRuta) FROM COMPONEN WHERE CodigoArticulo = ?1"),
          m_factor(storedFactor(db, "COMPONEN", "Cantidad"))
    {
    }

    QList<QList<Variant>> run(const Variant &article, const Variant &route)
    {
        if (m_children.ok() && m_lowest.ok())
            add(utf8(article), utf8(route), 1.0, 1);
        return m_rows;
    }

private:
    void add(const QByteArray &article, QByteArray route, double factor, int level)
    {
        // MIN over no rows still returns a row, holding NULL. The route then stays empty and the
        // query below finds no components.
        if (route.isEmpty()) {
            sqlite3_stmt *s = m_lowest.bind(article);
            if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL)
                route = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
        }
        std::vector<Component> level_;
        sqlite3_stmt *s = m_children.bind(article, route);
        while (sqlite3_step(s) == SQLITE_ROW) {
            Component c;
            c.code = textColumn(s, 0);
            c.route = textColumn(s, 1);
            // The stored number is divided by the column's factor, then multiplied by the quantity
            // needed of the parent. With a factor of 100, a stored 250 under a parent needed twice
            // gives 250 / 100 * 2 = 5.
            c.quantity = sqlite3_column_double(s, 2) / m_factor * factor;
            c.type = textColumn(s, 3);
            // The comparison is made in SQL; a NULL Tipo yields NULL, which reads as 0, so the
            // component is not broken down.
            c.assembly = sqlite3_column_int(s, 4) != 0;
            level_.push_back(std::move(c));
        }
        sqlite3_reset(s);
        // Tested after reading, so an assembly at level 100 with no components of its own passes;
        // only rows found at level 101 raise the error.
        if (!level_.empty() && level > kMaxExplosionLevels)
            tooDeep();
        for (const Component &c : level_) {
            // Each row is added before its own components. If A holds two of assembly B and then
            // one C, and B holds three D, the rows are B 2, D 6, C 1. A component reached by two
            // paths appears twice, not summed.
            m_rows.append(QList<Variant>{c.code, c.route, Variant(c.quantity), c.type});
            if (c.assembly)
                add(utf8(c.code), utf8(c.route), c.quantity, level + 1);
        }
    }

    Statement m_children;
    Statement m_lowest;
    double m_factor;
    QList<QList<Variant>> m_rows;
};

ColumnInfo column(const char *name, SqlType type, int size)
{
    ColumnInfo c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.size = size;
    return c;
}

} // namespace

TableFunction explosionFunction()
{
    TableFunction f;
    f.name = QStringLiteral("fnPralix_ExplosionComponentes");
    f.argumentCount = 2;
    // Same order as the values of each row built in add.
    f.columns = {column("CodigoArticulo", SqlType::VarChar, 30), column("CodigoRuta", SqlType::VarChar, 10),
                 column("Cantidad", SqlType::Float, 8), column("Tipo", SqlType::VarChar, 15)};
    f.rows = [](EngineReader &reader, const QList<Variant> &args) {
        // The cast is unchecked: this function may only be run with a SqliteReader.
        Explosion explosion(static_cast<SqliteReader &>(reader).handle());
        return explosion.run(args.value(0), args.value(1));
    };
    return f;
}

} // namespace server::warehouse
