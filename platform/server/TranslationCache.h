#pragma once
// Parsed batches and their statements' translations, kept per session so that a text the
// system sends again is neither parsed nor translated again. A batch is keyed by its text,
// the session's date format and the current database; each statement's translation also
// remembers the schema generations of the databases it read, and is redone when one changes.
// A batch of one data statement is also found by its shape: its text with each literal
// replaced by the literal's kind, so that statements differing only in literal values share
// one parse, one translation and one prepared statement, the values bound at each run.
// A text is tokenized once: the tokens that give its shape are the ones the parser reads.
// The cache also decides when a translation is out of date (see TranslationValidity.h) and
// makes it again through the caller's translator.
#include "platform/server/SqlAst.h"
#include "platform/server/SqlLexer.h"
#include "platform/server/SqlTranslator.h"
#include "platform/server/TranslationValidity.h"

#include <QHash>
#include <QList>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace server {

class EngineConnection;
class EngineStatement;

struct CachedBatch
{
    QString dateFormat;
    QString database;           // lower case
    sql::Batch batch;
    // By syntax node (a statement or an expression of the batch).
    std::unordered_map<const void *, std::shared_ptr<CachedTranslation>> translations;

    // Found by shape: the literals of the text it was parsed from, in source order (offset,
    // kind: 'S' string, 'N' national string, 'I' integer, U+E000 + its number of decimals a
    // decimal, 'F' float; value).
    bool shaped = false;
    QList<int> literalPositions;
    QString literalKinds;
    QStringList literalTexts;
    // The literals the translation wrote into its SQL (by order): another text of the same
    // shape may use this batch only when it has the same values there.
    QList<int> inlined;
    bool inlinedKnown = false;
    // Whether a text of this shape whose literals have the values `values` may use this batch:
    // it has this batch's values where the translation writes them into its SQL; while no
    // translation has been made (the last one failed), only when it has all of this batch's
    // values, so that the text translates again exactly as this batch's did.
    bool usableFor(const QStringList &values) const;
    // The ordinal of the literal at source offset `pos`, -1 when none.
    int literalIndex(int pos) const { return int(literalPositions.indexOf(pos)); }
    // Records which literals a translation of the statement writes into its SQL.
    void noteTranslation(const sql::Translation &translation);
};

class TranslationCache
{
public:
    explicit TranslationCache(int capacity = 2048) : m_capacity(capacity) {}

    // The parsed batch of `text`; parses it on first use. Throws the parser's ServerError.
    std::shared_ptr<CachedBatch> batch(const QString &text, const QString &dateFormat,
                                       const QString &database);
    // The batch of `text` found by its shape when the text is one SELECT, INSERT, UPDATE or
    // DELETE (parsed on first use; throws the parser's ServerError); `literals` receives the
    // text's literal values in source order. Null when the text must be looked up by batch().
    std::shared_ptr<CachedBatch> shapedBatch(const QString &text, const QString &dateFormat,
                                             const QString &database, QStringList *literals);
    // The batch of `text`: by its shape when it has one (`literals` then receives its literal
    // values; it is left as it is otherwise), else by its text. Throws the parser's ServerError.
    std::shared_ptr<CachedBatch> lookup(const QString &text, const QString &dateFormat,
                                        const QString &database, QStringList *literals);

    // Makes the translation of a statement or expression of a batch; `literalParameters`: the
    // batch was found by shape, its literals are bound rather than written into the SQL.
    using Translate = std::function<sql::Translation(bool literalParameters)>;
    // The prepared statement for the translation of `key` (a statement or an expression of
    // `batch`) on `conn`, translated with `translate` when it has none yet or when the schema
    // it was made for has changed. `*out` receives the translation the statement runs (set
    // only on success). Throws the translator's or the engine's ServerError.
    EngineStatement &prepared(CachedBatch &batch, const void *key, EngineConnection &conn,
                              const Translate &translate, CachedTranslation **out);
    // After the first step of `st`: true when the engine recompiled it for a changed schema since
    // the translation was last used; the next prepared() translates again.
    bool recompiled(const EngineStatement &st, CachedTranslation &translation);
    // After `translation`'s statement failed: true when the schema it was made for has changed
    // since; the next prepared() translates again.
    bool madeForAnOlderSchema(EngineConnection &conn, CachedTranslation &translation);
    // The caller is done with `st`, run for `translation`.
    void finished(const EngineStatement &st, CachedTranslation &translation);
    void clear()
    {
        m_batches.clear();
        m_variants.clear();
        m_shapes.clear();
        m_shapedTexts.clear();
        m_seenOnce.fill(0);
        m_recent = {};
    }
    int size() const { return int(m_batches.size() + m_shapes.size()); }

    // Statements translated by every session so far: a cheap measure of cache misses.
    static qint64 translationsMade() { return s_translations.load(std::memory_order_relaxed); }
    static void countTranslation() { s_translations.fetch_add(1, std::memory_order_relaxed); }

private:
    // What a shape look-up learned of a text that has no shape: its tokens, and its parse when
    // it was parsed, so that batch() neither tokenizes nor parses it again.
    struct Lexed
    {
        std::vector<sql::Token> tokens;
        std::optional<sql::Batch> parsed;
    };
    std::shared_ptr<CachedBatch> shapedBatch(const QString &text, const QString &dateFormat,
                                             const QString &database, QStringList *literals, Lexed *lexed);
    std::shared_ptr<CachedBatch> batch(const QString &text, const QString &dateFormat,
                                       const QString &database, Lexed *lexed);
    CachedTranslation &translated(CachedBatch &batch, const void *key, EngineConnection &conn,
                                  const Translate &translate, bool renew);

    int m_capacity;
    // By text; a text sent under several date formats or databases keeps one batch for each,
    // the first in m_batches and the others in m_variants by a key of all three.
    QHash<QString, std::shared_ptr<CachedBatch>> m_batches;
    QHash<QString, std::shared_ptr<CachedBatch>> m_variants;
    // By date format, database and shape; a null entry marks a shape that is not one data
    // statement.
    QHash<QString, std::shared_ptr<CachedBatch>> m_shapes;
    // Texts already looked up by shape: their batch (null when not one data statement) and
    // literal values, so that a text sent again is not tokenized again.
    struct ShapedText
    {
        std::shared_ptr<CachedBatch> batch;
        QStringList literals;
    };
    QHash<QString, ShapedText> m_shapedTexts;
    // The database of the last lookup and its lower-case form.
    QString m_lastDatabase;
    QString m_lastDatabaseLower;
    // Hashes of texts looked up once: a text joins m_shapedTexts on its second lookup, since
    // most texts (a key value written into them) are sent only once.
    std::array<size_t, 1024> m_seenOnce{};
    std::shared_ptr<CachedBatch> remember(const QString &text, std::shared_ptr<CachedBatch> batch,
                                          const QStringList &literals);
    // Texts found by shape lately, with where their literals lie: a text that repeats one of
    // them but for its literals' values (a search run again for another key) has its shape
    // without being tokenized or its key written and hashed.
    struct RecentShape
    {
        std::shared_ptr<CachedBatch> batch;
        QString text;
        QString dateFormat;
        QString database;
        QList<qsizetype> starts; // each literal's first and one-past-last character in text
        QList<qsizetype> ends;
    };
    std::array<RecentShape, 4> m_recent;
    size_t m_nextRecent = 0;
    std::shared_ptr<CachedBatch> recentShape(const QString &text, const QString &dateFormat,
                                             const QString &database, QStringList *literals) const;
    void noteRecent(const QString &text, const QString &dateFormat, const QString &database,
                    const std::shared_ptr<CachedBatch> &batch, QList<qsizetype> starts, QList<qsizetype> ends);
    static std::atomic<qint64> s_translations;
};

} // namespace server
