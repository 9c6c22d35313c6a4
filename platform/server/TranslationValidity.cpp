// Schema checks of cached translations: the recorded schema versions, and the engine's run and
// recompilation counts of the statement last run for a translation.
#include "platform/server/TranslationValidity.h"

#include "platform/server/engine/EngineConnection.h"
#include "platform/server/engine/EngineStatement.h"

namespace server::validity {

// The three lists run in parallel: entry i of schemas and of generations belongs to entry i of the
// translation's databases, and stillValid() relies on that.
std::shared_ptr<CachedTranslation> made(sql::Translation translation, EngineConnection &conn)
{
    auto c = std::make_shared<CachedTranslation>();
    for (const QString &database : translation.databases) {
        const QString s = conn.schemaOf(database);
        c->schemas << s;
        c->generations << conn.schemaGeneration(s);
    }
    // Moved only after the loop, which still reads the databases of the argument.
    c->translation = std::move(translation);
    return c;
}

bool stillValid(EngineConnection &conn, const CachedTranslation &c)
{
    for (int i = 0; i < c.schemas.size(); ++i) {
        const QString &database = c.translation.databases.at(i);
        // A database detached since keeps its alias when attached again.
        if (conn.reachableSchema(database).isEmpty())
            conn.schemaOf(database);
        // Compared for inequality, not order: any other number means a changed schema. A
        // translation that read no database passes.
        if (conn.schemaGeneration(c.schemas.at(i)) != c.generations.at(i))
            return false;
    }
    return true;
}

bool trust(EngineConnection &conn, CachedTranslation &c, const EngineStatement &st)
{
    // The cheap path: same object, same run count, so no schema number is asked for.
    if (&st == c.statement && st.runCount() == c.runs)
        return true;
    if (c.statement && !stillValid(conn, c))
        return false;
    // A first use comes here unchecked. The recompile count taken below is the baseline for
    // recompiled().
    c.statement = &st;
    c.runs = st.runCount();
    c.recompilations = st.recompileCount();
    return true;
}

bool compiledBefore(const CachedTranslation &c)
{
    return c.statement != nullptr;
}

bool recompiled(const EngineStatement &st, CachedTranslation &c)
{
    const int n = st.recompileCount();
    if (n == c.recompilations)
        return false;
    // Storing the new count makes one recompilation reported once.
    c.recompilations = n;
    c.stale = true;
    return true;
}

bool madeForAnOlderSchema(EngineConnection &conn, CachedTranslation &c)
{
    if (stillValid(conn, c))
        return false;
    c.stale = true;
    return true;
}

void finished(const EngineStatement &st, CachedTranslation &c)
{
    // Without this the translation's own run would look like somebody else's in trust() and force
    // the full schema comparison.
    c.runs = st.runCount();
}

} // namespace server::validity
