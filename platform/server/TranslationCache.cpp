#include "platform/server/TranslationCache.h"

#include <algorithm>
#include <cstring>

#include "platform/server/engine/EngineConnection.h"
#include "platform/server/engine/EngineStatement.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/SqlLexer.h"
#include "platform/server/SqlParser.h"

#include <QSet>

namespace server {

std::atomic<qint64> TranslationCache::s_translations{0};

namespace {

// Kinds of decimal literals: this code point plus the literal's number of decimals.
constexpr char16_t kDecimalKinds = 0xE000;

QChar literalKind(const sql::Token &t)
{
    if (t.kind == sql::TokenKind::String)
        return t.national ? u'N' : u'S';
    if (t.text.contains(u'e') || t.text.contains(u'E'))
        return u'F';
    // A decimal's kind carries its number of decimals: it is the literal's scale, and the
    // translation writes the literal at a scale chosen from it.
    const qsizetype point = t.text.indexOf(u'.');
    if (point < 0)
        return u'I';
    return QChar(char16_t(kDecimalKinds + std::min<qsizetype>(t.text.size() - point - 1, 255)));
}

bool isDataStatement(sql::StmtKind kind)
{
    return kind == sql::StmtKind::Select || kind == sql::StmtKind::Insert || kind == sql::StmtKind::Update
        || kind == sql::StmtKind::Delete;
}

// False when the text surely starts with no SELECT, INSERT, UPDATE or DELETE (a comment first
// is left to the tokenizer).
// Whether `word` is the keyword `upperWord` (ASCII capitals) in any case. A text that only
// Unicode's case folding would make the keyword is left to the parser, which reads it.
bool isKeyword(QStringView word, const char *upperWord)
{
    const qsizetype n = qsizetype(std::strlen(upperWord));
    if (word.size() != n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = word[i].unicode();
        if ((c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c) != char16_t(upperWord[i]))
            return false;
    }
    return true;
}

bool mayStartWithDataStatement(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'/'))
        return true;
    qsizetype end = i;
    while (end < text.size() && text.at(end).isLetter())
        ++end;
    const QStringView word = QStringView(text).mid(i, end - i);
    for (const char *w : {"SELECT", "INSERT", "UPDATE", "DELETE"})
        if (isKeyword(word, w))
            return true;
    return false;
}

// The source text of a token (tokenizeLight leaves identifiers without their own text).
QStringView sourceOf(const QString &text, const sql::Token &t)
{
    return QStringView(text).mid(t.pos, t.length);
}

bool isWordIn(const QString &text, const sql::Token &t, const char *upperWord)
{
    return t.kind == sql::TokenKind::Identifier
        && sourceOf(text, t).compare(QLatin1String(upperWord), Qt::CaseInsensitive) == 0;
}

// The row count of TOP n (or TOP (n)) is part of a statement's shape: the translator keeps it in
// the text, so that an engine plans the statement knowing how many rows it returns. A table's
// windows use a few counts only (1, 50, 1000 …).
bool isTopCount(const QString &text, const std::vector<sql::Token> &tokens, size_t n)
{
    if (tokens[n].kind != sql::TokenKind::Number || n == 0)
        return false;
    if (isWordIn(text, tokens[n - 1], "TOP"))
        return true;
    return n >= 2 && tokens[n - 1].isOp("(") && isWordIn(text, tokens[n - 2], "TOP") && n + 1 < tokens.size()
        && tokens[n + 1].isOp(")");
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'@';
}

// The literal of kind `kind` at `at` in `text`, read as the tokenizer reads it: its value into
// `value` and the offset past it into `*end`. False when no such literal starts there, or when
// the tokenizer might read the text around it otherwise (a number followed by a letter, a digit
// or a point: an exponent, a hexadecimal, another number); the caller then tokenizes the text.
bool readLiteral(const QString &text, qsizetype at, QChar kind, QString &value, qsizetype *end)
{
    const qsizetype n = text.size();
    if (kind == u'S' || kind == u'N') {
        if (kind == u'N') {
            if (at >= n || (text.at(at) != u'N' && text.at(at) != u'n'))
                return false;
            ++at;
        }
        if (at >= n || text.at(at) != u'\'')
            return false;
        ++at;
        value.clear();
        while (true) {
            const qsizetype q = text.indexOf(u'\'', at);
            if (q < 0)
                return false;
            value += QStringView(text).mid(at, q - at);
            at = q + 1;
            if (at < n && text.at(at) == u'\'') {
                value += u'\'';
                ++at;
                continue;
            }
            break;
        }
        *end = at;
        return true;
    }
    // Integers and decimals only: a float's exponent is left to the tokenizer.
    const qsizetype start = at;
    while (at < n && isAsciiDigit(text.at(at)))
        ++at;
    if (at == start)
        return false;
    if (at < n && text.at(at) == u'.') {
        const qsizetype point = at++;
        while (at < n && isAsciiDigit(text.at(at)))
            ++at;
        if (kind != QChar(char16_t(kDecimalKinds + std::min<qsizetype>(at - point - 1, 255))))
            return false;
    } else if (kind != u'I') {
        return false;
    }
    if (at < n && (isWordCharacter(text.at(at)) || text.at(at) == u'.'))
        return false;
    value = text.mid(start, at - start);
    *end = at;
    return true;
}

} // namespace

void CachedBatch::noteTranslation(const sql::Translation &translation)
{
    QSet<int> bound;
    for (const sql::Binding &b : translation.bindings)
        if (b.kind == sql::Binding::Literal)
            bound.insert(b.literalPos);
    inlined.clear();
    for (int i = 0; i < literalPositions.size(); ++i)
        if (!bound.contains(literalPositions.at(i)))
            inlined << i;
    inlinedKnown = true;
}

bool CachedBatch::usableFor(const QStringList &values) const
{
    if (!inlinedKnown)
        return values == literalTexts;
    for (int i : inlined)
        if (values.at(i) != literalTexts.at(i))
            return false;
    return true;
}

std::shared_ptr<CachedBatch> TranslationCache::lookup(const QString &text, const QString &dateFormat,
                                                      const QString &database, QStringList *literals)
{
    Lexed lexed;
    if (auto shaped = shapedBatch(text, dateFormat, database, literals, &lexed))
        return shaped;
    return batch(text, dateFormat, database, &lexed);
}

std::shared_ptr<CachedBatch> TranslationCache::shapedBatch(const QString &text, const QString &dateFormat,
                                                           const QString &database, QStringList *literals)
{
    Lexed lexed;
    return shapedBatch(text, dateFormat, database, literals, &lexed);
}

std::shared_ptr<CachedBatch> TranslationCache::shapedBatch(const QString &text, const QString &dateFormat,
                                                           const QString &database, QStringList *literals,
                                                           Lexed *lexed)
{
    if (!mayStartWithDataStatement(text))
        return nullptr;
    if (auto recent = recentShape(text, dateFormat, database, literals))
        return recent;
    auto known = m_shapedTexts.constFind(text);
    if (known != m_shapedTexts.constEnd()) {
        const std::shared_ptr<CachedBatch> &entry = known->batch;
        if (!entry)
            return nullptr;
        if (entry->dateFormat == dateFormat && entry->database.compare(database, Qt::CaseInsensitive) == 0
            && entry->usableFor(known->literals)) {
            *literals = known->literals;
            return entry;
        }
    }
    // The key marks literals with U+0002: a text holding that character is not shaped.
    if (text.contains(QChar(2)))
        return nullptr;
    std::vector<sql::Token> tokens;
    try {
        tokens = sql::tokenizeLight(text);
    } catch (const ServerError &) {
        return nullptr; // the parser reports it
    }
    if (tokens.empty()
        || !(isWordIn(text, tokens.front(), "SELECT") || isWordIn(text, tokens.front(), "INSERT")
             || isWordIn(text, tokens.front(), "UPDATE") || isWordIn(text, tokens.front(), "DELETE"))) {
        lexed->tokens = std::move(tokens);
        return nullptr;
    }
    // The key: date format, database and the text with each literal replaced by its kind. The
    // text between literals is kept as written, so equal keys tokenize alike.
    if (database != m_lastDatabase) {
        m_lastDatabase = database;
        m_lastDatabaseLower = database.toLower();
    }
    QString key;
    key.reserve(dateFormat.size() + m_lastDatabaseLower.size() + text.size() + 16);
    key += dateFormat;
    key += QChar(1);
    key += m_lastDatabaseLower;
    key += QChar(1);
    QList<int> positions;
    QList<qsizetype> ends;
    QString kinds;
    QStringList values;
    qsizetype copied = 0;
    for (size_t n = 0; n < tokens.size(); ++n) {
        const sql::Token &t = tokens[n];
        if ((t.kind != sql::TokenKind::String && t.kind != sql::TokenKind::Number) || isTopCount(text, tokens, n))
            continue;
        const QChar k = literalKind(t);
        key += QStringView(text).mid(copied, t.pos - copied);
        key += QChar(2);
        key += k;
        copied = t.pos + t.length;
        positions << t.pos;
        ends << copied;
        kinds += k;
        values << t.text;
    }
    key += QStringView(text).mid(copied);
    auto it = m_shapes.constFind(key);
    if (it != m_shapes.constEnd()) {
        const std::shared_ptr<CachedBatch> &entry = it.value();
        const bool usable = entry && entry->usableFor(values);
        if (!usable)
            lexed->tokens = std::move(tokens);
        if (!entry)
            return remember(text, nullptr, values);
        if (!usable)
            return nullptr;
        *literals = values;
        noteRecent(text, dateFormat, database, entry, QList<qsizetype>(positions.begin(), positions.end()),
                   std::move(ends));
        return remember(text, entry, values);
    }
    auto entry = std::make_shared<CachedBatch>();
    entry->dateFormat = dateFormat;
    entry->database = database.toLower();
    entry->batch = sql::parseBatch(text, std::move(tokens));
    if (m_batches.size() + m_variants.size() + m_shapes.size() >= m_capacity)
        clear();
    if (entry->batch.statements.size() != 1 || !isDataStatement(entry->batch.statements.front()->kind)) {
        m_shapes.insert(key, nullptr);
        lexed->parsed = std::move(entry->batch);
        return remember(text, nullptr, values);
    }
    entry->shaped = true;
    noteRecent(text, dateFormat, database, entry, QList<qsizetype>(positions.begin(), positions.end()),
               std::move(ends));
    entry->literalPositions = std::move(positions);
    entry->literalKinds = std::move(kinds);
    entry->literalTexts = values;
    m_shapes.insert(key, entry);
    *literals = values;
    return remember(text, entry, values);
}

std::shared_ptr<CachedBatch> TranslationCache::recentShape(const QString &text, const QString &dateFormat,
                                                           const QString &database, QStringList *literals) const
{
    for (const RecentShape &r : m_recent) {
        if (!r.batch || r.dateFormat != dateFormat || r.database != database)
            continue;
        // The text between the literals must be the recent text's, character for character;
        // each literal of the same kind, read where the recent text has its own.
        const QString &kinds = r.batch->literalKinds;
        QStringList values;
        qsizetype at = 0;     // in text
        qsizetype copied = 0; // in r.text
        bool same = true;
        for (qsizetype i = 0; same && i < r.starts.size(); ++i) {
            const qsizetype between = r.starts.at(i) - copied;
            same = QStringView(text).mid(at, between) == QStringView(r.text).mid(copied, between);
            if (!same)
                break;
            if (values.isEmpty())
                values.reserve(kinds.size());
            at += between;
            QString value;
            qsizetype end = 0;
            same = same && readLiteral(text, at, kinds.at(i), value, &end);
            values << std::move(value);
            at = end;
            copied = r.ends.at(i);
        }
        if (!same || text.size() - at != r.text.size() - copied
            || QStringView(text).mid(at) != QStringView(r.text).mid(copied))
            continue;
        if (!r.batch->usableFor(values))
            continue;
        *literals = std::move(values);
        return r.batch;
    }
    return nullptr;
}

void TranslationCache::noteRecent(const QString &text, const QString &dateFormat, const QString &database,
                                  const std::shared_ptr<CachedBatch> &batch, QList<qsizetype> starts,
                                  QList<qsizetype> ends)
{
    // A shape takes one place: its newest text.
    RecentShape *place = nullptr;
    for (RecentShape &r : m_recent)
        if (r.batch == batch)
            place = &r;
    RecentShape &r = place ? *place : m_recent[m_nextRecent++ % m_recent.size()];
    r.batch = batch;
    r.text = text;
    r.dateFormat = dateFormat;
    r.database = database;
    r.starts = std::move(starts);
    r.ends = std::move(ends);
}

std::shared_ptr<CachedBatch> TranslationCache::remember(const QString &text, std::shared_ptr<CachedBatch> batch,
                                                        const QStringList &literals)
{
    const size_t hash = qHash(text);
    size_t &seen = m_seenOnce[hash % m_seenOnce.size()];
    if (seen != hash) {
        seen = hash;
        return batch;
    }
    if (m_shapedTexts.size() >= m_capacity)
        m_shapedTexts.clear();
    m_shapedTexts.insert(text, ShapedText{batch, literals});
    return batch;
}

std::shared_ptr<CachedBatch> TranslationCache::batch(const QString &text, const QString &dateFormat,
                                                     const QString &database)
{
    return batch(text, dateFormat, database, nullptr);
}

std::shared_ptr<CachedBatch> TranslationCache::batch(const QString &text, const QString &dateFormat,
                                                     const QString &database, Lexed *lexed)
{
    auto it = m_batches.constFind(text);
    if (it != m_batches.constEnd() && it.value()->dateFormat == dateFormat
        && it.value()->database.compare(database, Qt::CaseInsensitive) == 0)
        return it.value();
    QString key;
    if (it != m_batches.constEnd()) {
        key = dateFormat + QChar(1) + database.toLower() + QChar(1) + text;
        auto v = m_variants.constFind(key);
        if (v != m_variants.constEnd())
            return v.value();
    }
    auto entry = std::make_shared<CachedBatch>();
    entry->dateFormat = dateFormat;
    entry->database = database.toLower();
    if (lexed && lexed->parsed)
        entry->batch = std::move(*lexed->parsed);
    else if (lexed && !lexed->tokens.empty())
        entry->batch = sql::parseBatch(text, std::move(lexed->tokens));
    else
        entry->batch = sql::parseBatch(text);
    if (m_batches.size() + m_variants.size() >= m_capacity)
        clear();
    if (key.isEmpty() || !m_batches.contains(text))
        m_batches.insert(text, entry);
    else
        m_variants.insert(key, entry);
    return entry;
}

CachedTranslation &TranslationCache::translated(CachedBatch &batch, const void *key, EngineConnection &conn,
                                                const Translate &translate, bool renew)
{
    if (!renew) {
        auto it = batch.translations.find(key);
        if (it != batch.translations.end())
            return *it->second;
    }
    countTranslation();
    // The schema as of one moment for the whole translation and the versions it records.
    struct Hold
    {
        EngineConnection &conn;
        explicit Hold(EngineConnection &c) : conn(c) { conn.holdSchemaGenerations(); }
        ~Hold() { conn.releaseSchemaGenerations(); }
    } hold(conn);
    sql::Translation tr = translate(batch.shaped);
    if (batch.shaped)
        batch.noteTranslation(tr);
    std::shared_ptr<CachedTranslation> c = validity::made(std::move(tr), conn);
    batch.translations[key] = c;
    return *c;
}

EngineStatement &TranslationCache::prepared(CachedBatch &batch, const void *key, EngineConnection &conn,
                                            const Translate &translate, CachedTranslation **out)
{
    CachedTranslation *c = &translated(batch, key, conn, translate, false);
    if (c->stale)
        c = &translated(batch, key, conn, translate, true);
    EngineStatement *st = nullptr;
    try {
        st = &conn.prepare(c->translation.sql);
    } catch (const ServerError &) {
        if (!validity::compiledBefore(*c))
            throw;
        // Compiled before; the schema changed under it: the new translation says why.
        c = &translated(batch, key, conn, translate, true);
        st = &conn.prepare(c->translation.sql);
    }
    // Another statement object (the connection's cache let the old one go) or one run for
    // another text: the schema is checked before trusting the translation.
    if (!validity::trust(conn, *c, *st)) {
        c = &translated(batch, key, conn, translate, true);
        st = &conn.prepare(c->translation.sql);
        validity::trust(conn, *c, *st);
    }
    *out = c;
    return *st;
}

bool TranslationCache::recompiled(const EngineStatement &st, CachedTranslation &translation)
{
    return validity::recompiled(st, translation);
}

bool TranslationCache::madeForAnOlderSchema(EngineConnection &conn, CachedTranslation &translation)
{
    return validity::madeForAnOlderSchema(conn, translation);
}

void TranslationCache::finished(const EngineStatement &st, CachedTranslation &translation)
{
    validity::finished(st, translation);
}

} // namespace server
