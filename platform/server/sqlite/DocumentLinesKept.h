#pragma once
// The lines of the few documents whose totals a connection asked for last, kept between calls
// so that the totals of a document that gained or changed a line read that line again, not all
// of its lines. What is kept follows every row the connection changes in a lines table (its
// pre-update hook names the rows, each read again by its rowid when next asked for; those of a
// write transaction are read again until it ends, so that a rollback is seen too), and is
// dropped when another connection commits (PRAGMA data_version) or the schema changes.
#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;

namespace server::purchasing {

struct DocumentTables;

// One column's value as SQLite stored it: its type (SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_NULL,
// or SQLITE_TEXT and SQLITE_BLOB, whose value is not kept) and its number.
struct KeptValue
{
    int type = 5; // SQLITE_NULL
    qint64 i = 0;
    double r = 0;
};

// A line as the totals read it: its rates, amount and number, and whether it counts when the
// cancelled lines are left out.
struct KeptLine
{
    KeptValue iva, rgo, importe, linea;
    bool notVoid = true;
};

// The lines of one document in the order of their numbers (ties by rowid), in one array: read
// whole at every call, changed a line at a time.
struct KeptLines
{
    using Place = std::pair<qint64, qint64>; // (Linea, rowid)
    std::vector<std::pair<Place, KeptLine>> byNumber;
    void insert(const Place &place, const KeptLine &line)
    {
        byNumber.insert(lowerBound(place), {place, line});
    }
    void erase(const Place &place)
    {
        const auto at = lowerBound(place);
        if (at != byNumber.end() && at->first == place) byNumber.erase(at);
    }
    // False when the table has no column Estado: every line reads as not cancelled.
    bool voidKnown = true;

private:
    std::vector<std::pair<Place, KeptLine>>::iterator lowerBound(const Place &place)
    {
        return std::lower_bound(byNumber.begin(), byNumber.end(), place,
                                [](const std::pair<Place, KeptLine> &e, const Place &p) { return e.first < p; });
    }
};

// The lines of `document` in `tables.lines`, as they stand now for this connection; null when
// they cannot be kept (a line numbered by anything but an integer, more lines than are kept,
// a table without the columns read, a transaction begun before the changes were followed, too
// many rows changed within one). Good until the next call on the connection.
std::shared_ptr<const KeptLines> keptLines(sqlite3 *db, const DocumentTables &tables, qint64 document);

} // namespace server::purchasing
