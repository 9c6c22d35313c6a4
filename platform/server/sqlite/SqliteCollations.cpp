// The SQL Server collations on SQLite: any collation name a statement uses is created on the
// connection on first use, comparing with collation::compare.
#include "platform/server/sqlite/SqliteCollations.h"

#include "platform/server/SqlCollation.h"

#include <sqlite3.h>

namespace server::collation {

namespace {

int sqliteCompare(void *arg, int aLength, const void *a, int bLength, const void *b)
{
    return compare(*static_cast<const Flags *>(arg), static_cast<const char *>(a), aLength,
                   static_cast<const char *>(b), bLength);
}

const Flags *sharedFlags(const Flags &f)
{
    // One instance per combination, alive for the whole process (SQLite keeps the pointer).
    static const Flags all[16] = {
        {false, false, false, false}, {false, false, false, true}, {false, false, true, false},
        {false, false, true, true},   {false, true, false, false}, {false, true, false, true},
        {false, true, true, false},   {false, true, true, true},   {true, false, false, false},
        {true, false, false, true},   {true, false, true, false},  {true, false, true, true},
        {true, true, false, false},   {true, true, false, true},   {true, true, true, false},
        {true, true, true, true}};
    return &all[(f.binary ? 8 : 0) + (f.caseSensitive ? 4 : 0) + (f.accentSensitive ? 2 : 0)
                + (f.spanish ? 1 : 0)];
}

void collationNeeded(void *, sqlite3 *db, int, const char *name)
{
    Flags flags;
    if (!parseName(QString::fromUtf8(name), &flags))
        return;
    sqlite3_create_collation_v2(db, name, SQLITE_UTF8, const_cast<Flags *>(sharedFlags(flags)),
                                sqliteCompare, nullptr);
}

} // namespace

void install(sqlite3 *db)
{
    prepareWeights(); // before the first comparison
    sqlite3_collation_needed(db, nullptr, collationNeeded);
}

} // namespace server::collation
