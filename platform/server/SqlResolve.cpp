// Name resolution: binds the names of a statement to what they name. A table name becomes a
// catalogue table or view of the current or another database (noted in `databases`), a common
// table of an enclosing WITH, or a registered view parsed into a derived table; columns are
// looked up through the scope's sources, innermost level first, and take their declared type
// and origin; * is expanded from the sources. Errors are SQL Server's: 208 for an unknown
// object, 207 for an unknown column, 209 for an ambiguous one, 4104 for an unbound prefix.
#include "platform/server/SqlTranslatorImpl.h"

#include "platform/server/ServerErrors.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/SqlParser.h"
#include "platform/server/DecimalCoercion.h"

#include <QSet>

namespace server::sql {

using namespace translation;

namespace {

const QSet<QString> &catalogueViews()
{
    static const QSet<QString> names = {
        QStringLiteral("sysobjects"), QStringLiteral("sysindexes"), QStringLiteral("sysindexkeys"),
        QStringLiteral("syscolumns"), QStringLiteral("systypes"), QStringLiteral("sys_objects"),
        QStringLiteral("sys_sysaltfiles"), QStringLiteral("information_schema_columns"),
        QStringLiteral("information_schema_tables"), QStringLiteral("information_schema_views"),
        QStringLiteral("sys_views"), QStringLiteral("sysdatabases"),
        QStringLiteral("sysprocesses")};
    return names;
}

bool matchesQualifier(const Source &src, const QStringList &qualifier)
{
    return sameName(src.exposed, qualifier.last());
}

} // namespace

const SqlTranslator::Impl::CommonTableShape *SqlTranslator::Impl::commonTable(const QString &name) const
{
    const QString l = name.toLower();
    for (auto it = commonTables.rbegin(); it != commonTables.rend(); ++it) {
        auto f = it->constFind(l);
        if (f != it->constEnd())
            return &f.value();
    }
    return nullptr;
}

// Resolves a named table; may turn `t` into a derived table (a registered view).
Source SqlTranslator::Impl::resolveNamed(TableRef &t, const Scope *outer)
{
    QStringList parts = t.name;
    if (parts.size() == 4)
        parts.removeFirst();
    const QString written = writtenName(t.name);
    const QString nm = parts.last();
    QString db, sch;
    if (parts.size() == 3) {
        db = parts[0];
        sch = parts[1];
    } else if (parts.size() == 2) {
        sch = parts[0];
    }
    Source src;
    src.exposed = t.exposedName();
    src.ref = &t;
    if (db.isEmpty() && sch.isEmpty()) {
        if (const CommonTableShape *common = commonTable(nm)) {
            src.columns = common->columns;
            src.unknownShape = common->columns.isEmpty();
            src.derived = !src.unknownShape;
            // Printed as declared: names compare without case in T-SQL, not in every engine.
            t.engineName = common->name;
            if (t.alias.isEmpty())
                src.exposed = common->name;
            return src;
        }
    }
    const QString lower = nm.toLower();
    const QString schLower = sch.toLower();
    QString mapped = nm;
    if (schLower == QLatin1String("sys"))
        mapped = QStringLiteral("sys_") + lower;
    else if (schLower == QLatin1String("information_schema"))
        mapped = QStringLiteral("information_schema_") + lower;
    else if (!sch.isEmpty() && schLower != QLatin1String("dbo"))
        throw errors::invalidObject(written);
    if (catalogueViews().contains(mapped.toLower()))
        mapped = mapped.toLower();
    if (db.isEmpty() && (lower == QLatin1String("sysdatabases") || lower == QLatin1String("sysprocesses")))
        db = QStringLiteral("master");
    const QString current = schema.currentDatabase();
    const bool databaseWritten = !db.isEmpty();
    if (db.isEmpty() && !viewDatabase.isEmpty())
        db = viewDatabase;
    const bool isCurrent = db.isEmpty() || sameName(db, current);
    auto def = schema.table(isCurrent ? QString() : db, mapped);
    noteDatabase(isCurrent ? current : db);
    if (def && def->isView && !def->viewDefinition.isEmpty())
        return resolveView(t, *def, isCurrent ? current : db, outer);
    if (!def) {
        if ((!databaseWritten || isCurrent) && (sch.isEmpty() || schLower == QLatin1String("dbo"))) {
            if (const ViewDefinition *view = ServerObjects::instance().view(nm)) {
                t.kind = TableKind::Derived;
                if (t.alias.isEmpty())
                    t.alias = nm;
                t.select = parseSelect(view->tsql);
                // As a CREATE VIEW's, the registered view's literals stay in the SQL: they are
                // not in the statement's own text, by whose places parameters are named.
                struct Restore
                {
                    Impl &impl;
                    bool literalParameters;
                    ~Restore() { impl.literalParameters = literalParameters; }
                } restore{*this, literalParameters};
                literalParameters = false;
                return resolveDerived(t, outer);
            }
        }
        if (!catalogueViews().contains(mapped.toLower()))
            throw errors::invalidObject(written);
        src.unknownShape = true;
    }
    src.def = def;
    src.database = isCurrent ? current : db;
    if (t.lockRead && def && !def->isView)
        lockedTables.append({src.database, def->name});
    t.engineSchema = isCurrent ? QString() : schema.schemaOf(db);
    t.engineName = def ? def->name : mapped;
    // A catalogue view written with its schema ("sys.sysaltfiles" is "sys_sysaltfiles" here)
    // keeps the name it was written with, so that columns qualified by it (as "*" expands
    // them) find it.
    if (t.alias.isEmpty() && !t.name.isEmpty()
        && t.engineName.compare(t.name.last(), Qt::CaseInsensitive) != 0)
        t.alias = t.name.last();
    // A table without an alias is named as the catalogue spells it: names compare without
    // case in T-SQL, not in every engine.
    src.exposed = t.alias.isEmpty() ? t.engineName : t.alias;
    return src;
}

// A view made by CREATE VIEW: its SELECT becomes a derived table under the name it was
// referred by; the names it writes without a database are those of the view's database.
Source SqlTranslator::Impl::resolveView(TableRef &t, const TableDef &view, const QString &database,
                                        const Scope *outer)
{
    if (viewNesting >= 32)
        throw errors::nestingTooDeep();
    t.kind = TableKind::Derived;
    // A catalogue view written with its schema ("sys.sysaltfiles") answers to the name it was
    // written with, as in resolveNamed.
    if (t.alias.isEmpty())
        t.alias = !t.name.isEmpty() && view.name.compare(t.name.last(), Qt::CaseInsensitive) != 0 ? t.name.last()
                                                                                                : view.name;
    if (t.columnAliases.isEmpty())
        t.columnAliases = view.viewColumns;
    t.select = parseSelect(view.viewDefinition);
    // The view's literals stay in the SQL: parameters are named by their place in the
    // statement's own text, which the view's text is not.
    struct Restore
    {
        Impl &impl;
        QString database;
        bool literalParameters;
        ~Restore()
        {
            impl.viewDatabase = database;
            impl.literalParameters = literalParameters;
            --impl.viewNesting;
        }
    } restore{*this, viewDatabase, literalParameters};
    viewDatabase = sameName(database, schema.currentDatabase()) ? QString() : database;
    literalParameters = false;
    ++viewNesting;
    // The view's own names do not see the common tables of the query that refers to it.
    std::vector<QHash<QString, CommonTableShape>> enclosing;
    enclosing.swap(commonTables);
    try {
        Source src = resolveDerived(t, nullptr);
        commonTables.swap(enclosing);
        return src;
    } catch (...) {
        commonTables.swap(enclosing);
        throw;
    }
}

Source SqlTranslator::Impl::resolveDerived(TableRef &t, const Scope *outer)
{
    Source src;
    src.exposed = t.alias;
    src.derived = true;
    src.ref = &t;
    bool fromStatement = false;
    src.columns = translateSelect(*t.select, outer, &fromStatement);
    if (fromStatement) {
        src.derived = false;
        src.unknownShape = true;
    }
    if (!t.columnAliases.isEmpty()) {
        if (t.columnAliases.size() != src.columns.size() && !fromStatement)
            throw ServerError(8158, QStringLiteral("'%1' has more columns than were specified in the column list.")
                                        .arg(t.alias));
        // SQLite has no column list on a derived table: name the subquery's columns.
        for (SelectCore &core : t.select->cores) {
            if (core.nested)
                continue;
            for (int i = 0; i < t.columnAliases.size() && i < int(core.items.size()); ++i)
                core.items[size_t(i)].alias = t.columnAliases[i];
            break;
        }
        for (int i = 0; i < src.columns.size() && i < t.columnAliases.size(); ++i)
            src.columns[i].name = t.columnAliases[i];
        t.columnAliases.clear();
    }
    return src;
}

// A table-valued function of the registry: its arguments are read in the scope around the
// query (a FROM entry sees no other entry of its own FROM), its columns are the function's.
Source SqlTranslator::Impl::resolveFunction(TableRef &t, const Scope *outer)
{
    QStringList parts = t.name;
    const QString written = writtenName(t.name);
    const TableFunction *f = ServerObjects::instance().tableFunction(parts.last());
    const bool otherDatabase = parts.size() >= 3 && !parts[parts.size() - 3].isEmpty()
        && !sameName(parts[parts.size() - 3], schema.currentDatabase());
    const bool otherSchema = parts.size() >= 2 && !parts[parts.size() - 2].isEmpty()
        && !sameName(parts[parts.size() - 2], QStringLiteral("dbo"));
    if (!f || otherDatabase || otherSchema)
        throw errors::invalidObject(written);
    if (int(t.args.size()) != f->argumentCount)
        throw ServerError(313, QStringLiteral("An insufficient number of arguments were supplied for the procedure or function %1.")
                                   .arg(written));
    Scope around;
    around.outer = outer;
    for (ExprPtr &a : t.args) {
        expr(a, around);
        decimals::toFloat(a);
    }
    t.engineName = f->name.toLower();
    if (t.alias.isEmpty())
        t.alias = f->name;
    Source src;
    src.exposed = t.alias;
    src.derived = true;
    src.ref = &t;
    src.columns = f->columns;
    return src;
}

void SqlTranslator::Impl::addFrom(TableRef &t, Scope &scope)
{
    switch (t.kind) {
    case TableKind::Function:
        scope.sources.push_back(resolveFunction(t, scope.outer));
        return;
    case TableKind::Named:
        scope.sources.push_back(resolveNamed(t, scope.outer));
        return;
    case TableKind::Derived:
        scope.sources.push_back(resolveDerived(t, scope.outer));
        return;
    case TableKind::Join:
        addFrom(*t.left, scope);
        addFrom(*t.right, scope);
        if (t.on)
            expr(t.on, scope);
        return;
    }
}

// WITH: each common table is visible to the ones after it and, for recursion, to itself.
void SqlTranslator::Impl::registerCommonTables(std::vector<CommonTable> &with, const Scope *outer)
{
    for (CommonTable &c : with) {
        QList<ColumnInfo> declared;
        for (const QString &n : c.columns) {
            ColumnInfo ci;
            ci.name = n;
            declared.append(ci);
        }
        commonTables.back().insert(c.name.toLower(), CommonTableShape{c.name, declared});
        bool fs = false;
        QList<ColumnInfo> cols = translateSelect(*c.select, outer, &fs);
        if (!c.columns.isEmpty()) {
            if (!fs && cols.size() != c.columns.size())
                throw ServerError(8158, QStringLiteral("'%1' has more columns than were specified in the column list.")
                                            .arg(c.name));
            for (int i = 0; i < cols.size() && i < c.columns.size(); ++i)
                cols[i].name = c.columns[i];
        }
        commonTables.back().insert(c.name.toLower(), CommonTableShape{c.name, fs ? QList<ColumnInfo>() : cols});
    }
}

void SqlTranslator::Impl::resolveColumn(ExprPtr &e, const Scope &scope)
{
    const QString &name = e->text;
    const bool qualified = !e->qualifier.isEmpty();
    for (const Scope *s = &scope; s; s = s->outer) {
        const Source *found = nullptr;
        const ColumnDef *def = nullptr;
        const ColumnInfo *info = nullptr;
        int matches = 0;
        bool unknownCandidate = false;
        bool qualifierMatched = false;
        for (const Source &src : s->sources) {
            if (qualified && !matchesQualifier(src, e->qualifier))
                continue;
            qualifierMatched = true;
            if (src.def) {
                if (const ColumnDef *c = src.def->column(name)) {
                    ++matches;
                    found = &src;
                    def = c;
                }
            } else if (src.derived) {
                for (const ColumnInfo &c : src.columns) {
                    if (sameName(c.name, name)) {
                        ++matches;
                        found = &src;
                        info = &c;
                        break;
                    }
                }
            } else if (src.unknownShape) {
                if (qualified) {
                    ++matches;
                    found = &src;
                } else {
                    unknownCandidate = true;
                }
            }
        }
        if (matches > 1)
            throw errors::ambiguousColumn(name);
        if (matches == 1) {
            if (qualified)
                e->qualifier = QStringList{found->exposed};
            if (def) {
                auto ci = std::make_shared<ColumnInfo>();
                ci->name = def->name;
                ci->baseTable = found->def->name;
                ci->baseColumn = def->name;
                ci->baseDatabase = found->database;
                ci->type = def->type;
                ci->size = def->size;
                ci->precision = def->precision;
                ci->scale = def->scale;
                ci->nullable = def->nullable;
                ci->isIdentity = def->identity;
                if (const IndexDef *pk = found->def->primaryKey())
                    for (const auto &k : pk->columns)
                        if (sameName(k.first, def->name))
                            ci->isKey = true;
                e->typeInfo = typeOf(*def);
                e->origin = ci;
            } else if (info) {
                e->typeInfo = typeOf(*info);
                e->origin = std::make_shared<ColumnInfo>(*info);
            }
            return;
        }
        if (unknownCandidate)
            return;
        if (qualified && qualifierMatched)
            throw errors::invalidColumn(name);
    }
    if (qualified)
        throw errors::multiPartNotBound(writtenName(e->qualifier + QStringList{name}));
    throw errors::invalidColumn(name);
}

// Expands every * of the select list from the catalogue, so that every result column has its
// type; true (and nothing expanded) when a * reaches a table whose shape only SQLite knows.
bool SqlTranslator::Impl::expandStars(SelectCore &c, const Scope &scope)
{
    bool unknownStar = false;
    for (const SelectItem &item : c.items) {
        if (item.expr->kind != ExprKind::Star)
            continue;
        if (scope.sources.empty())
            throw ServerError(263, QStringLiteral("Must specify table to select from."));
        for (const Source &src : scope.sources)
            if (src.unknownShape && (item.expr->qualifier.isEmpty() || matchesQualifier(src, item.expr->qualifier)))
                unknownStar = true;
    }
    if (unknownStar)
        columnsFromStatement = true;
    std::vector<SelectItem> items;
    items.reserve(c.items.size());
    for (SelectItem &item : c.items) {
        if (item.expr->kind != ExprKind::Star || unknownStar) {
            items.push_back(std::move(item));
            continue;
        }
        bool matched = false;
        for (const Source &src : scope.sources) {
            if (!item.expr->qualifier.isEmpty() && !matchesQualifier(src, item.expr->qualifier))
                continue;
            matched = true;
            QStringList names;
            if (src.def)
                for (const ColumnDef &cd : src.def->columns)
                    names << cd.name;
            else
                for (const ColumnInfo &ci : src.columns)
                    names << ci.name;
            for (const QString &n : names) {
                auto col = Expr::make(ExprKind::Column, n, item.expr->pos);
                col->qualifier = QStringList{src.exposed};
                items.push_back(SelectItem{std::move(col), QString(), QString()});
            }
        }
        if (!matched)
            throw ServerError(107, QStringLiteral("The column prefix '%1' does not match with a table name or alias name used in the query.")
                                       .arg(writtenName(item.expr->qualifier)));
    }
    c.items = std::move(items);
    return unknownStar;
}

} // namespace server::sql
