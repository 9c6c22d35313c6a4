// The translator's entry points: each statement is copied, so that lowering may rewrite its
// tree, and handed to the lowering of its kind (SqlLower*.cpp); the databases a translation
// reads and its common tables start afresh with every statement. Also the reading of date
// literals (dateLiteralToStored).
#include "platform/server/SqlTranslatorImpl.h"

#include "platform/server/ServerErrors.h"
#include "platform/server/SqlDateTime.h"
#include "platform/server/SqlParser.h"

namespace server::sql {

using namespace translation;

// ---------------------------------------------------------------- date literals

namespace {

// The last literals read, with the date format they were read in: the rows of a document
// bind the same day and time again and again. The reading depends on the two texts alone.
struct StoredDates
{
    // One remembered reading: the two texts form the key and `stored` the result. An empty
    // `stored` marks a slot not filled yet.
    struct Entry
    {
        QString text, dateFormat, stored;
    };
    static constexpr int kEntries = 8;
    Entry entries[kEntries];
    // The slot the next reading goes into. It runs from 0 to 7 and back to 0, so the ninth reading
    // kept replaces the first.
    int next = 0;

    // The pointer leads into `entries` and holds only until keep() overwrites that slot, so the
    // caller copies the text at once.
    const QString *find(const QString &text, const QString &dateFormat) const
    {
        // Without the isEmpty() test, an empty text with an empty date format would match an
        // unfilled slot and come back as an empty date.
        for (const Entry &e : entries)
            if (!e.stored.isEmpty() && e.text == text && e.dateFormat == dateFormat)
                return &e.stored;
        return nullptr;
    }
    // Does not look for an equal key: it is called only after find() has missed, so a pair never
    // takes two slots.
    void keep(const QString &text, const QString &dateFormat, const QString &stored)
    {
        entries[next] = {text, dateFormat, stored};
        next = (next + 1) % kEntries;
    }
};

} // namespace

bool dateLiteralToStored(const QString &text, const QString &dateFormat, QString *stored,
                         bool *outOfRange)
{
    // One set per thread, so the slots need no lock.
    thread_local StoredDates recent;
    if (const QString *known = recent.find(text, dateFormat)) {
        *stored = *known;
        // Only successful readings are kept, so a hit can never be a date out of range.
        if (outOfRange)
            *outOfRange = false;
        return true;
    }
    dates::DateTime dt;
    // A failed reading returns here, leaving `*stored` untouched and nothing kept: the same bad
    // text is read again next time and sets `outOfRange` anew.
    if (!dates::fromText(text, dates::orderOfDateFormat(dateFormat), &dt, outOfRange))
        return false;
    *stored = dates::toStored(dt);
    recent.keep(text, dateFormat, *stored);
    return true;
}

SqlTranslator::SqlTranslator(const SqlDialect &dialect, SchemaLookup &schema,
                             const QHash<QString, TypeInfo> &variables, const QString &dateFormat)
    : d(std::make_unique<Impl>(dialect, schema, variables, dateFormat))
{
}

SqlTranslator::~SqlTranslator() = default;

// Unlike the state translate() clears, this setting stays in force for the statements that follow.
void SqlTranslator::setLiteralParameters(bool on)
{
    d->literalParameters = on;
}

Translation SqlTranslator::translate(const Stmt &statement)
{
    d->databases.clear();
    d->lockedTables.clear();
    d->commonTables.clear();
    d->columnsFromStatement = false;
    // Has to come after the clear() above. The current database is thus noted even when the
    // statement names no table.
    d->noteDatabase(d->schema.currentDatabase());
    Translation tr;
    // `kind` alone decides the casts below, so it must agree with the statement's real type.
    switch (statement.kind) {
    case StmtKind::Select: {
        SelectPtr copy = static_cast<const SelectStmt &>(statement).select->clone();
        tr = d->select(*copy);
        break;
    }
    case StmtKind::Insert: {
        const auto &src = static_cast<const InsertStmt &>(statement);
        // Copied field by field: what is not listed here does not reach insert(), so a new field
        // of InsertStmt that lowering needs must be added too. The same holds for UPDATE and
        // DELETE below.
        InsertStmt copy;
        for (const auto &c : src.with)
            copy.with.push_back(CommonTable{c.name, c.columns, c.select->clone()});
        copy.target = src.target->clone();
        copy.columns = src.columns;
        for (const auto &row : src.rows) {
            std::vector<ExprPtr> r;
            for (const auto &v : row)
                r.push_back(v->clone());
            copy.rows.push_back(std::move(r));
        }
        if (src.select)
            copy.select = src.select->clone();
        copy.defaultValues = src.defaultValues;
        tr = d->insert(copy);
        break;
    }
    case StmtKind::Update: {
        const auto &src = static_cast<const UpdateStmt &>(statement);
        UpdateStmt copy;
        for (const auto &c : src.with)
            copy.with.push_back(CommonTable{c.name, c.columns, c.select->clone()});
        copy.target = src.target->clone();
        for (const auto &s : src.sets)
            copy.sets.push_back(SetClause{s.column, s.variable, s.value->clone()});
        for (const auto &f : src.from)
            copy.from.push_back(f->clone());
        if (src.where)
            copy.where = src.where->clone();
        tr = d->update(copy);
        break;
    }
    case StmtKind::Delete: {
        const auto &src = static_cast<const DeleteStmt &>(statement);
        DeleteStmt copy;
        for (const auto &c : src.with)
            copy.with.push_back(CommonTable{c.name, c.columns, c.select->clone()});
        copy.target = src.target->clone();
        for (const auto &f : src.from)
            copy.from.push_back(f->clone());
        if (src.where)
            copy.where = src.where->clone();
        tr = d->remove(copy);
        break;
    }
    default:
        throw errors::general(QStringLiteral("Statement cannot be translated."));
    }
    // Set after the switch because each case replaces `tr` as a whole; values put in earlier would
    // be lost.
    tr.databases = d->databases;
    tr.lockedTables = d->lockedTables;
    return tr;
}

// Wraps the values in a SELECT of one core without FROM, one unnamed item per value in the order
// given: values a and b become SELECT a, b. The caller's expressions are cloned, so they stay
// unchanged, and no pointer may be null.
Translation SqlTranslator::translateValues(const std::vector<const Expr *> &values)
{
    d->databases.clear();
    d->lockedTables.clear();
    d->commonTables.clear();
    d->noteDatabase(d->schema.currentDatabase());
    Select s;
    s.cores.emplace_back();
    for (const Expr *v : values)
        s.cores[0].items.push_back(SelectItem{v->clone(), QString(), QString()});
    Translation tr = d->select(s);
    tr.databases = d->databases;
    tr.lockedTables = d->lockedTables;
    return tr;
}

namespace {

// The first variable, parameter or subquery in `e`; null when there is none.
const Expr *notAllowedInCheck(const Expr &e)
{
    // The node is tested before its arguments, and these from left to right. For Price > @min the
    // comparison and Price pass, and @min is returned. A node holding a select is returned itself,
    // without a look inside.
    if (e.kind == ExprKind::Variable || e.kind == ExprKind::Parameter || e.select)
        return &e;
    for (const ExprPtr &a : e.args)
        if (const Expr *found = notAllowedInCheck(*a))
            return found;
    return nullptr;
}

} // namespace

// Parses the condition, refuses what a check cannot hold, resolves the rest against `table` as the
// only source in scope, and prints the result.
QString SqlTranslator::translateCheck(const TableDef &table, const QString &condition)
{
    d->databases.clear();
    d->lockedTables.clear();
    d->commonTables.clear();
    // This tree is parsed here and belongs to this call, so lowering may rewrite it without a
    // clone.
    ExprPtr e = parseExpression(condition);
    // Done before lowering, so that a variable or subquery gives its own error number rather than
    // whatever resolving it would lead to.
    if (const Expr *bad = notAllowedInCheck(*e)) {
        if (bad->select)
            throw ServerError(1046, QStringLiteral("Subqueries are not allowed in this context. Only scalar expressions are allowed."));
        throw ServerError(128, QStringLiteral("The name \"%1\" is not permitted in this context. Valid expressions are constants, constant expressions, and (in some contexts) variables. Column names are not permitted.")
                                   .arg(bad->text));
    }
    Source src;
    src.exposed = table.name;
    src.database = d->schema.currentDatabase();
    // The definition comes from the argument rather than from a lookup by name, and the copy keeps
    // it independent of the caller's object.
    src.def = std::make_shared<TableDef>(table);
    Scope scope;
    scope.sources.push_back(src);
    // Lowering works on `e` in place, so it must run before the printer writes the tree.
    d->expr(e, scope);
    SqlPrinter printer(d->dialect);
    return printer.expr(*e);
}

} // namespace server::sql
