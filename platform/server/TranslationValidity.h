#pragma once
// Whether a cached translation still fits the schemas it was made for. A translation remembers
// the schema version of each database it read; the prepared statement last run for it, with
// the engine's counts of that statement's runs and recompilations, tells cheaply that nothing has
// changed: while the same statement object comes back with the same counts, no schema changed
// under it. Otherwise the recorded versions are compared with the databases' current ones.
// The translation cache owns these checks; nothing else reads or writes the recorded state.
#include "platform/server/SqlTranslator.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace server {

class EngineConnection;
class EngineStatement;

struct CachedTranslation
{
    sql::Translation translation;
    QStringList schemas;        // the engine's schema of each database of the translation
    QList<qint64> generations;  // their schema versions when translated
    // The cached statement last run for it, and the engine's counts of that statement's runs and
    // recompilations after it: while they stay the same, the statement is the one this
    // translation checked and no schema has changed under it.
    const EngineStatement *statement = nullptr;
    int runs = 0;
    int recompilations = 0;
    bool stale = false;         // the engine recompiled the statement: translate again
};

namespace validity {

// `translation`, just made, with the current schema versions of the databases it read.
std::shared_ptr<CachedTranslation> made(sql::Translation translation, EngineConnection &conn);

// True when no database the translation read has changed its schema since it was made.
bool stillValid(EngineConnection &conn, const CachedTranslation &c);

// The translation was compiled into `st` before, but `st` is another statement object or was
// run for another text since: false when its schemas changed (translate again). Otherwise,
// or when it was never compiled, `st` becomes the statement it trusts.
bool trust(EngineConnection &conn, CachedTranslation &c, const EngineStatement &st);

// True when `c` was compiled into a statement before (a failure to compile it again means
// the schema changed under it).
bool compiledBefore(const CachedTranslation &c);

// After the first step of `st`: true, and `c` marked stale, when the engine recompiled the
// statement for a changed schema since the translation was last used.
bool recompiled(const EngineStatement &st, CachedTranslation &c);

// After a failed statement: true, and `c` marked stale, when the schema it was translated for
// has changed since (a table dropped and made again with other columns, by this connection or
// another): the engine could not compile it again, so the translation must be made again.
bool madeForAnOlderSchema(EngineConnection &conn, CachedTranslation &c);

// `st`, run for `c`, is done: its run count is what the next use compares with.
void finished(const EngineStatement &st, CachedTranslation &c);

} // namespace validity

} // namespace server
