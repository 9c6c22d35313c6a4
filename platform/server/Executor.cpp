#include "platform/server/Executor.h"

#include "platform/server/Catalog.h"
#include "platform/server/DecimalTypes.h"
#include "platform/server/SqlDecimal.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/Session.h"
#include "platform/server/SqlParser.h"
#include "platform/server/SqlPrinter.h"
#include "platform/server/SqlRowAssignments.h"
#include "platform/server/ValueConversion.h"
#include "platform/server/engine/EngineError.h"
#include "platform/server/engine/EngineStatement.h"
#include "platform/server/engine/SqlDialect.h"
#include "platform/rtl/VariantRowPool.h"

#include <QSet>
#include <algorithm>
#include <optional>

namespace server {

using namespace sql;

namespace {

enum class Flow { Normal, Break, Continue, Return };

struct Variable
{
    TypeInfo type;
    Variant value = Variant::null();
    const void *declaredBy = nullptr; // the DECLARE that made it
};

// Resets a statement of the connection's cache when the caller is done with it, so that it
// holds no read lock.
struct StatementUse
{
    EngineStatement &stmt;
    TranslationCache *cache;
    CachedTranslation *translation;
    explicit StatementUse(EngineStatement &s, TranslationCache *c = nullptr, CachedTranslation *t = nullptr)
        : stmt(s), cache(c), translation(t)
    {
    }
    ~StatementUse()
    {
        stmt.reset();
        if (translation)
            cache->finished(stmt, *translation);
    }
};

QString dateFormatOf(const QString &option)
{
    const QString o = option.toLower();
    if (o == QLatin1String("dmy") || o == QLatin1String("dym"))
        return QStringLiteral("dd/mm/yyyy");
    if (o == QLatin1String("mdy") || o == QLatin1String("myd"))
        return QStringLiteral("mm/dd/yyyy");
    if (o == QLatin1String("ymd") || o == QLatin1String("ydm"))
        return QStringLiteral("yyyy/mm/dd");
    throw ServerError(2741, QStringLiteral("SET DATEFORMAT date order '%1' is invalid.").arg(option));
}

// Translation look-ups answered by the session's connection and its catalogues.
class ConnectionSchema : public SchemaLookup
{
public:
    explicit ConnectionSchema(EngineConnection &c) : m_c(c) {}
    std::shared_ptr<const TableDef> table(const QString &database, const QString &name) override
    {
        return m_c.catalog(database).table(name);
    }
    QString schemaOf(const QString &database) override
    {
        // The current database's own schema needs no name in the SQL.
        const QString s = m_c.schemaOf(database);
        return s == m_c.schemaOf(QString()) ? QString() : s;
    }
    QString currentDatabase() const override { return m_c.currentDatabase(); }
    QString collation() const override { return m_c.catalog().collation(); }

private:
    EngineConnection &m_c;
};

} // namespace

struct Executor::Impl
{
    SessionState &state;
    EngineConnection &conn;
    QHash<QString, Variable> variables;
    QHash<QString, TypeInfo> variableTypes;
    const QHash<QString, Variant> *params = nullptr;
    std::shared_ptr<CachedBatch> batch;
    QStringList literals;       // a batch found by shape: this text's literal values
    ExecResult result;

    explicit Impl(SessionState &s) : state(s), conn(*s.connection) {}

    const SqlDialect &dialect() const { return conn.dialect(); }

    // ------------------------------------------------------------ transactions

    // The engine may end a transaction by itself (a failure that undoes all of it): the
    // nesting count follows.
    void syncTransaction()
    {
        if (state.tranCount > 0 && !conn.inTransaction()) {
            state.tranCount = 0;
            state.savepoints.clear();
        }
    }

    // ------------------------------------------------------------ translations

    // What to translate when a statement's translation is missing or out of date.
    struct Job
    {
        const void *key = nullptr;
        const Stmt *statement = nullptr;
        const std::vector<const Expr *> *values = nullptr;
    };

    // The prepared statement of a job's translation; the cache translates the job again when
    // it has no translation or when the schema it was made for has changed.
    EngineStatement &prepared(const Job &job, CachedTranslation **out)
    {
        return state.cache.prepared(*batch, job.key, conn, [&](bool literalParameters) {
            ConnectionSchema schema(conn);
            SqlTranslator translator(conn.dialect(), schema, variableTypes, state.dateFormat);
            translator.setLiteralParameters(literalParameters);
            return job.statement ? translator.translate(*job.statement) : translator.translateValues(*job.values);
        }, out);
    }

    // ------------------------------------------------------------ running SQL

    void bindAll(EngineStatement &st, const Translation &tr)
    {
        const int count = st.parameterCount();
        for (int i = 0; i < int(tr.bindings.size()) && i < count; ++i) {
            const Binding &b = tr.bindings[size_t(i)];
            switch (b.kind) {
            case Binding::Parameter: {
                auto it = params->constFind(b.name);
                if (it == params->constEnd()) {
                    // Parameter names are not case-sensitive.
                    for (auto p = params->constBegin(); p != params->constEnd(); ++p) {
                        if (p.key().compare(b.name, Qt::CaseInsensitive) == 0) {
                            it = p;
                            break;
                        }
                    }
                }
                if (it == params->constEnd())
                    throw ServerError(137, QStringLiteral("Must declare the scalar variable \":%1\".").arg(b.name));
                st.bind(i + 1, it.value());
                break;
            }
            case Binding::Variable: {
                auto it = variables.constFind(b.name);
                if (it == variables.constEnd())
                    throw errors::undeclaredVariable(b.name);
                bindVariable(st, i + 1, *it);
                break;
            }
            case Binding::TranCount:
                st.bindInteger(i + 1, state.tranCount);
                break;
            case Binding::Literal:
                bindLiteral(st, i + 1, b);
                break;
            }
        }
    }

    // A decimal or money variable keeps the integer its scale makes of it; an engine with
    // exact decimals of its own reads it as the number's text.
    void bindVariable(EngineStatement &st, int index, const Variable &v)
    {
        const SqlType t = v.type.type;
        const bool exact = t == SqlType::Decimal || t == SqlType::Numeric || t == SqlType::Money;
        if (exact && !v.value.isNull() && !dialect().scaledDecimals()) {
            const int scale = t == SqlType::Money ? 4 : v.type.scale;
            st.bindText(index, decimal::text(decimal::Int128(v.value.toInt64()), scale));
            return;
        }
        st.bind(index, v.value);
    }

    // A literal of a batch found by shape, with this text's value.
    void bindLiteral(EngineStatement &st, int index, const Binding &b)
    {
        const int at = batch->literalIndex(b.literalPos);
        if (at < 0 || at >= literals.size())
            throw errors::general(QStringLiteral("Internal error: a literal of the statement has no value."));
        const QString &text = literals.at(at);
        const QChar kind = batch->literalKinds.at(at);
        if (b.scale >= 0) {
            // A number (or a text compared with one) bound as the integer a decimal keeps.
            decimal::Int128 v = 0;
            const decimal::Status status = decimal::parse(text, b.scale, false, kind != u'S' && kind != u'N', &v);
            if (status == decimal::Status::Invalid)
                throw ServerError(8114, QStringLiteral("Error converting data type varchar to numeric."));
            if (status != decimal::Status::Ok || !decimal::fits(v, 38))
                throw ServerError(8115, QStringLiteral("Arithmetic overflow error converting numeric to data type numeric."));
            if (dialect().scaledDecimals())
                st.bindInteger(index, qint64(v));
            else
                st.bindText(index, decimal::text(v, b.scale));
            return;
        }
        if (b.date) {
            QString stored;
            bool outOfRange = false;
            if (!dateLiteralToStored(text, batch->dateFormat, &stored, &outOfRange))
                throw outOfRange ? errors::dateOutOfRange() : errors::dateConversionFailed();
            st.bind(index, Variant(stored));
            return;
        }
        if (kind == u'S' || kind == u'N') {
            st.bind(index, Variant(text));
            return;
        }
        if (kind == u'I') {
            bool ok = false;
            const qint64 v = text.toLongLong(&ok);
            if (ok) {
                st.bindInteger(index, v);
                return;
            }
        }
        st.bindDouble(index, text.toDouble());
    }

    // Tables read WITH (UPDLOCK), (HOLDLOCK) …: inside a transaction, locked for it first, each
    // in a statement of its own.
    void lockReadTables(const Translation &tr)
    {
        if (tr.lockedTables.isEmpty() || !conn.inTransaction() || conn.inReadScope())
            return;
        for (const auto &[database, table] : tr.lockedTables) {
            const QString sql = conn.dialect().lockTableForTransaction(database, table);
            if (!sql.isEmpty())
                conn.exec(sql);
        }
    }

    // Runs a SELECT and returns its rows; `raw`: decimals and money as the integers they are
    // kept as (see columnValue).
    ResultSet query(const Job &job, const Translation **used = nullptr, bool raw = false)
    {
        for (int attempt = 0;; ++attempt) {
            CachedTranslation *c = nullptr;
            EngineStatement &st = prepared(job, &c);
            StatementUse use(st, &state.cache, c);
            const Translation &tr = c->translation;
            bindAll(st, tr);
            lockReadTables(tr);
            bool row = false;
            std::optional<EngineError> failure;
            try {
                row = st.next();
            } catch (const EngineError &e) {
                failure = e;
            }
            if (attempt == 0 && state.cache.recompiled(st, *c))
                continue;
            if (failure) {
                if (attempt == 0 && failure->kind() == EngineError::Kind::Statement
                    && state.cache.madeForAnOlderSchema(conn, *c))
                    continue;
                throw *failure;
            }
            ResultSet rs;
            const int n = st.columnCount();
            if (!tr.columnsFromStatement && tr.columns.size() == n) {
                rs.columns = tr.columns;
            } else {
                for (int i = 0; i < n; ++i) {
                    ColumnInfo ci;
                    ci.name = st.columnName(i);
                    rs.columns.append(ci);
                }
            }
            ColumnReading readings[64];
            const int typed = std::min(n, 64);
            for (int i = 0; i < typed; ++i)
                readings[i] = readingOf(rs.columns.at(i));
            // Room for a window of rows at once rather than growing row by row, once a second
            // row shows that the result is more than the one row of a search.
            for (; row; row = st.next()) {
                if (rs.rows.size() == 1)
                    rs.rows.reserve(64);
                // A row the data sets let go, its values written over.
                QList<Variant> values = VariantRowPool::take(n);
                values.resize(n);
                Variant *out = values.data();
                st.readRow(readings, typed, raw, out, rs.rows.isEmpty() ? nullptr : rs.rows.constLast().constData());
                for (int i = typed; i < n; ++i)
                    st.readValue(i, readingOf(rs.columns.at(i)), raw, out[i]);
                rs.rows.append(std::move(values));
            }
            if (tr.reverseRows)
                std::reverse(rs.rows.begin(), rs.rows.end());
            if (used)
                *used = &tr;
            return rs;
        }
    }

    qint64 run(EngineStatement &st, const Translation &tr, CachedTranslation *c = nullptr)
    {
        StatementUse use(st, &state.cache, c);
        bindAll(st, tr);
        // An INSERT may give back its rows' IDENTITY values (SqlDialect::returningIdentity):
        // the last one is @@IDENTITY.
        bool inserted = false;
        qint64 identity = 0;
        while (st.next()) {
            if (tr.insertsIdentity && st.columnCount() > 0) {
                const Variant v = st.value(0, ColumnReading{SqlType::BigInt});
                if (!v.isNull()) {
                    identity = v.toInt64();
                    inserted = true;
                }
            }
        }
        if (inserted)
            conn.setLastIdentity(identity);
        return st.rowsChanged();
    }

    // Runs SQL text the executor wrote itself (no translation of its own).
    qint64 change(const Translation &tr)
    {
        return run(conn.prepare(tr.sql), tr);
    }

    // UPDATE in two phases: the new rows are computed first, then the old ones are replaced,
    // so that unique keys are checked on the final rows only.
    qint64 redoUpdate(const Translation &tr)
    {
        const SqlDialect::TwoPhaseUpdate steps = dialect().twoPhaseUpdate(tr.redoTable, tr.redoColumns, tr.redoSelect);
        for (const QString &sql : steps.prepare)
            conn.exec(sql);
        try {
            Translation fill = tr;
            fill.sql = steps.fill;
            const qint64 rows = change(fill);
            for (const QString &sql : steps.replace) {
                Translation step;
                step.sql = sql;
                change(step);
            }
            conn.exec(steps.cleanUp);
            return rows;
        } catch (...) {
            try {
                conn.exec(steps.cleanUp);
            } catch (const ServerError &) {
            }
            throw;
        }
    }

    // A data-changing statement, atomic: all of it or nothing.
    qint64 atomicChange(const Job &job)
    {
        static const QString kStatement = QStringLiteral("krm_statement");
        conn.savepoint(kStatement);
        try {
            qint64 rows = 0;
            CachedTranslation *c = nullptr;
            try {
                EngineStatement *st = &prepared(job, &c);
                rows = run(*st, c->translation, c);
                if (state.cache.recompiled(*st, *c)) {
                    // Made for an older schema: undone, translated again and run again.
                    conn.rollbackToSavepoint(kStatement);
                    st = &prepared(job, &c);
                    rows = run(*st, c->translation, c);
                }
            } catch (const ServerError &e) {
                if (!c)
                    throw;
                if (state.cache.madeForAnOlderSchema(conn, *c)) {
                    conn.rollbackToSavepoint(kStatement);
                    EngineStatement &st = prepared(job, &c);
                    rows = run(st, c->translation, c);
                    conn.releaseSavepoint(kStatement);
                    return rows;
                }
                const Translation &tr = c->translation;
                if (tr.kind != StmtKind::Update || tr.redoSelect.isEmpty()
                    || (e.number() != 2627 && e.number() != 2601) || !conn.inTransaction())
                    throw;
                conn.rollbackToSavepoint(kStatement);
                rows = redoUpdate(tr);
            }
            conn.releaseSavepoint(kStatement);
            return rows;
        } catch (...) {
            if (conn.inTransaction()) {
                try {
                    conn.rollbackToSavepoint(kStatement);
                    conn.releaseSavepoint(kStatement);
                } catch (const ServerError &) {
                }
            }
            syncTransaction();
            throw;
        }
    }

    // The values of expressions. With `scales`, decimals and money come as the integers they
    // are kept as, and `scales` receives each one's scale (-1 for other values).
    QList<Variant> values(const void *key, const std::vector<const Expr *> &exprs, QList<int> *scales = nullptr)
    {
        Job job;
        job.key = key;
        job.values = &exprs;
        ResultSet rs = query(job, nullptr, scales != nullptr);
        if (scales) {
            scales->clear();
            for (const ColumnInfo &c : rs.columns)
                scales->append(readingOf(c).scale);
        }
        if (rs.rows.isEmpty()) {
            QList<Variant> nulls;
            for (size_t i = 0; i < exprs.size(); ++i)
                nulls.append(Variant::null());
            return nulls;
        }
        return rs.rows.first();
    }

    Variant value(const void *key, const Expr &e)
    {
        return values(key, {&e}).value(0);
    }

    // A value to assign: decimals and money as kept (`scale` >= 0), anything else as it is.
    Variant valueToAssign(const void *key, const Expr &e, int *scale)
    {
        QList<int> scales;
        const Variant v = values(key, {&e}, &scales).value(0);
        *scale = scales.value(0, -1);
        return v;
    }

    bool condition(const void *key, const Expr &cond)
    {
        // CASE WHEN cond THEN 1 ELSE 0 END: SQL Server's unknown is false.
        Expr c;
        c.kind = ExprKind::Case;
        c.hasElse = true;
        c.args.push_back(cond.clone());
        c.args.push_back(Expr::make(ExprKind::Number, QStringLiteral("1")));
        c.args.push_back(Expr::make(ExprKind::Number, QStringLiteral("0")));
        return value(key, c).toInt() != 0;
    }

    void assign(const QString &name, const Variant &v, int scale = -1)
    {
        auto it = variables.find(name.toLower());
        if (it == variables.end())
            throw errors::undeclaredVariable(name);
        it->value = toDeclaredType(v, it->type, state.dateFormat, scale);
    }

    // ------------------------------------------------------------ statements

    Flow block(const std::vector<StmtPtr> &statements)
    {
        for (const StmtPtr &s : statements) {
            const Flow f = statement(*s);
            if (f != Flow::Normal)
                return f;
        }
        return Flow::Normal;
    }

    Flow statement(const Stmt &s)
    {
        switch (s.kind) {
        case StmtKind::Select:
            selectStatement(s);
            return Flow::Normal;
        case StmtKind::Insert:
        case StmtKind::Update:
        case StmtKind::Delete: {
            Job job;
            job.key = &s;
            job.statement = &s;
            const qint64 rows = atomicChange(job);
            state.rowCount = rows;
            result.rowsAffected = rows;
            return Flow::Normal;
        }
        case StmtKind::Declare:
            declare(static_cast<const DeclareStmt &>(s));
            return Flow::Normal;
        case StmtKind::SetVariable:
            setVariable(static_cast<const SetVariableStmt &>(s));
            return Flow::Normal;
        case StmtKind::SetOption:
            setOption(static_cast<const SetOptionStmt &>(s));
            return Flow::Normal;
        case StmtKind::If: {
            const auto &i = static_cast<const IfStmt &>(s);
            if (condition(&i, *i.condition))
                return statement(*i.then);
            if (i.otherwise)
                return statement(*i.otherwise);
            return Flow::Normal;
        }
        case StmtKind::While: {
            const auto &w = static_cast<const WhileStmt &>(s);
            while (condition(&w, *w.condition)) {
                const Flow f = statement(*w.body);
                if (f == Flow::Break)
                    break;
                if (f == Flow::Return)
                    return f;
            }
            return Flow::Normal;
        }
        case StmtKind::Block:
            return block(static_cast<const BlockStmt &>(s).statements);
        case StmtKind::Break:
            return Flow::Break;
        case StmtKind::Continue:
            return Flow::Continue;
        case StmtKind::Return:
            return Flow::Return;
        case StmtKind::BeginTran:
        case StmtKind::CommitTran:
        case StmtKind::RollbackTran:
        case StmtKind::SaveTran:
            transaction(static_cast<const NameStmt &>(s));
            return Flow::Normal;
        case StmtKind::Use:
            conn.useDatabase(static_cast<const NameStmt &>(s).name);
            return Flow::Normal;
        case StmtKind::CreateDatabase: {
            const auto &n = static_cast<const NameStmt &>(s);
            state.server->createDatabase(n.name, n.collation);
            return Flow::Normal;
        }
        case StmtKind::DropDatabase:
            for (const QString &name : static_cast<const NameStmt &>(s).names) {
                if (name.compare(conn.currentDatabase(), Qt::CaseInsensitive) == 0)
                    throw ServerError(3702, QStringLiteral("Cannot drop database \"%1\" because it is currently in use.").arg(name));
                state.server->dropDatabase(name);
            }
            return Flow::Normal;
        case StmtKind::NoOp:
            return Flow::Normal;
        case StmtKind::Backup: {
            const auto &n = static_cast<const NameStmt &>(s);
            state.server->backupDatabase(n.name, fileName(n.file));
            return Flow::Normal;
        }
        case StmtKind::Restore: {
            const auto &n = static_cast<const NameStmt &>(s);
            state.server->restoreDatabase(n.name, fileName(n.file), n.replace);
            return Flow::Normal;
        }
        case StmtKind::ModifyFile: {
            const auto &m = static_cast<const ModifyFileStmt &>(s);
            state.server->modifyDatabaseFile(m.database, m.logicalName, m.newName, m.fileName);
            return Flow::Normal;
        }
        case StmtKind::RestoreFileList:
            result.resultSets.append(state.server->restoreFileList(fileName(static_cast<const NameStmt &>(s).file)));
            return Flow::Normal;
        case StmtKind::CreateTable: {
            const auto &c = static_cast<const CreateTableStmt &>(s);
            TableDef def = c.def;
            for (CheckDef &check : def.checks)
                check.sqlite = checkCondition(def, check);
            catalogOf(c.table).createTable(def);
            return Flow::Normal;
        }
        case StmtKind::CreateIndex: {
            const auto &c = static_cast<const CreateIndexStmt &>(s);
            try {
                catalogOf(c.table).createIndex(c.table.last(), c.index);
            } catch (const ServerError &e) {
                if (e.number() != 2601 && e.number() != 2627)
                    throw;
                throw ServerError(1505, QStringLiteral("The CREATE UNIQUE INDEX statement terminated because a duplicate key was found for the object name 'dbo.%1' and the index name '%2'.")
                                            .arg(c.table.last(), c.index.name));
            }
            return Flow::Normal;
        }
        case StmtKind::DropTable: {
            const auto &d = static_cast<const DropStmt &>(s);
            for (const QStringList &t : d.tables) {
                Catalog &cat = catalogOf(t);
                if (d.ifExists && !cat.table(t.last()))
                    continue;
                cat.dropTable(t.last());
            }
            return Flow::Normal;
        }
        case StmtKind::DropIndex: {
            const auto &d = static_cast<const DropStmt &>(s);
            catalogOf(d.tables.front()).dropIndex(d.tables.front().last(), d.index);
            return Flow::Normal;
        }
        case StmtKind::AlterTableAdd: {
            const auto &a = static_cast<const AlterTableAddStmt &>(s);
            Catalog &cat = catalogOf(a.table);
            for (const ColumnDef &c : a.columns) {
                QList<CheckDef> checks;
                if (!a.checks.isEmpty()) {
                    const auto current = cat.table(a.table.last());
                    TableDef def = current ? *current : TableDef();
                    def.columns.append(c);
                    for (const CheckDef &check : a.checks) {
                        if (check.column.compare(c.name, Qt::CaseInsensitive) != 0)
                            continue;
                        checks.append(check);
                        checks.last().sqlite = checkCondition(def, check);
                    }
                }
                cat.addColumn(a.table.last(), c, checks);
            }
            for (const IndexDef &i : a.constraints)
                cat.createIndex(a.table.last(), i);
            for (const DefaultConstraint &c : a.defaults)
                cat.addDefault(a.table.last(), c.column, c.defaultSql);
            return Flow::Normal;
        }
        case StmtKind::TruncateTable: {
            const auto &t = static_cast<const TruncateTableStmt &>(s);
            catalogOf(t.table).truncateTable(t.table.last());
            return Flow::Normal;
        }
        case StmtKind::CreateView:
        case StmtKind::AlterView: {
            const auto &v = static_cast<const CreateViewStmt &>(s);
            const TableDef def = viewDefinition(v);
            if (s.kind == StmtKind::CreateView)
                catalogOf(v.view).createView(def);
            else
                catalogOf(v.view).alterView(def);
            return Flow::Normal;
        }
        case StmtKind::DropView: {
            const auto &d = static_cast<const DropStmt &>(s);
            for (const QStringList &t : d.tables) {
                Catalog &cat = catalogOf(t);
                if (d.ifExists && !cat.table(t.last()))
                    continue;
                cat.dropView(t.last());
            }
            return Flow::Normal;
        }
        case StmtKind::Exec:
            exec(static_cast<const ExecStmt &>(s));
            return Flow::Normal;
        }
        return Flow::Normal;
    }

    // The catalogue's description of the view of CREATE VIEW or ALTER VIEW: its SELECT is
    // translated first, so that a missing table or column fails here, as in SQL Server, and
    // gives the view's columns.
    TableDef viewDefinition(const CreateViewStmt &v)
    {
        SelectStmt select;
        select.select = v.select->clone();
        ConnectionSchema schema(conn);
        const QHash<QString, TypeInfo> noVariables;
        SqlTranslator translator(conn.dialect(), schema, noVariables, state.dateFormat);
        const Translation tr = translator.translate(select);
        TableDef def;
        def.name = v.view.last();
        def.isView = true;
        def.viewDefinition = v.definition;
        def.viewColumns = v.columns;
        if (tr.columnsFromStatement)
            return def;
        if (!v.columns.isEmpty() && v.columns.size() != tr.columns.size())
            throw errors::viewColumnListMismatch(def.name, tr.columns.size() > v.columns.size());
        QSet<QString> seen;
        for (int i = 0; i < tr.columns.size(); ++i) {
            const ColumnInfo &info = tr.columns.at(i);
            ColumnDef c;
            c.name = v.columns.isEmpty() ? info.name : v.columns.at(i);
            if (c.name.isEmpty())
                throw errors::viewColumnWithoutName(i + 1);
            if (seen.contains(c.name.toLower()))
                throw errors::viewDuplicateColumn(c.name, def.name);
            seen.insert(c.name.toLower());
            c.type = info.type == SqlType::Unknown ? SqlType::Int : info.type;
            c.size = info.size;
            c.precision = info.precision;
            c.scale = info.scale;
            c.nullable = info.nullable;
            def.columns.append(c);
        }
        return def;
    }

    // A CHECK condition of `table` in SQLite SQL.
    QString checkCondition(const TableDef &table, const CheckDef &check)
    {
        ConnectionSchema schema(conn);
        SqlTranslator translator(conn.dialect(), schema, variableTypes, state.dateFormat);
        return translator.translateCheck(table, check.expression);
    }

    Catalog &catalogOf(const QStringList &parts)
    {
        QStringList p = parts;
        if (p.size() == 4)
            p.removeFirst();
        if (p.size() == 2 && p.first().compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0)
            throw errors::invalidObject(parts.join(u'.'));
        return conn.catalog(p.size() == 3 ? p.first() : QString());
    }

    QString fileName(const QString &file)
    {
        if (file.startsWith(u'@')) {
            auto it = variables.constFind(file.toLower());
            if (it == variables.constEnd())
                throw errors::undeclaredVariable(file);
            return it->value.toString();
        }
        if (file.startsWith(u':')) {
            const QString name = file.mid(1);
            for (auto p = params->constBegin(); p != params->constEnd(); ++p)
                if (p.key().compare(name, Qt::CaseInsensitive) == 0)
                    return p.value().toString();
            throw ServerError(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(file));
        }
        return file;
    }

    // SELECT @v = … whose values read the variables it assigns: the row values in the query's
    // order, then each row's assignments over them (see RowAssignments).
    void assignRowByRow(const RowAssignments &plan)
    {
        Job job;
        job.key = plan.rows.get();
        job.statement = plan.rows.get();
        const ResultSet rs = query(job, nullptr, true);
        state.rowCount = rs.rows.size();
        struct Hidden
        {
            QHash<QString, Variable> &variables;
            QHash<QString, TypeInfo> &types;
            const QStringList &names;
            ~Hidden()
            {
                for (const QString &n : names) {
                    variables.remove(n);
                    types.remove(n);
                }
            }
        } hidden{variables, variableTypes, plan.rowVariables};
        for (int i = 0; i < plan.rowVariables.size() && i < rs.columns.size(); ++i) {
            const ColumnInfo &c = rs.columns.at(i);
            const TypeInfo t{c.type, c.size, c.precision, c.scale, true};
            variableTypes.insert(plan.rowVariables.at(i), t);
            variables.insert(plan.rowVariables.at(i), Variable{t, Variant::null(), &plan});
        }
        for (const QList<Variant> &row : rs.rows) {
            for (int i = 0; i < plan.rowVariables.size() && i < row.size(); ++i)
                assign(plan.rowVariables.at(i), row.at(i), readingOf(rs.columns.at(i)).scale);
            for (const RowAssignments::Assignment &a : plan.assignments) {
                int scale = -1;
                const Variant v = valueToAssign(a.value.get(), *a.value, &scale);
                assign(a.variable, v, scale);
            }
        }
    }

    void selectStatement(const Stmt &s)
    {
        const auto &select = static_cast<const SelectStmt &>(s);
        if (select.rowByRow) {
            assignRowByRow(*select.rowByRow);
            return;
        }
        Job job;
        job.key = &s;
        job.statement = &s;
        const Translation *used = nullptr;
        // SELECT @v = … reads decimals as kept, so that they reach the variables exactly.
        const bool assigns = select.select && select.select->cores.size() == 1
            && !select.select->cores[0].items.empty() && !select.select->cores[0].items[0].assignTo.isEmpty();
        ResultSet rs = query(job, &used, assigns);
        const Translation &tr = *used;
        state.rowCount = rs.rows.size();
        if (!tr.assignTo.isEmpty()) {
            // SELECT @v = …: the last row wins; no row leaves the variables as they were.
            if (!rs.rows.isEmpty()) {
                const QList<Variant> &last = rs.rows.last();
                for (int i = 0; i < tr.assignTo.size() && i < last.size(); ++i)
                    assign(tr.assignTo.at(i), last.at(i), readingOf(rs.columns.at(i)).scale);
            }
            return;
        }
        result.resultSets.append(std::move(rs));
    }

    void declare(const DeclareStmt &d)
    {
        for (const VariableDecl &v : d.variables) {
            const QString key = v.name.toLower();
            Variant initial = Variant::null();
            int initialScale = -1;
            if (v.init)
                initial = valueToAssign(&v, *v.init, &initialScale);
            TypeInfo t;
            t.type = v.type.type;
            t.size = v.type.size;
            t.precision = v.type.precision;
            t.scale = v.type.scale;
            t = decimals::declared(t);
            auto existing = variables.find(key);
            if (existing != variables.end()) {
                // The same DECLARE run again (in a loop) keeps the variable; its initial value,
                // when it has one, is assigned again.
                if (existing->declaredBy != &v)
                    throw ServerError(134, QStringLiteral("The variable name '%1' has already been declared. Variable names must be unique within a query batch or stored procedure.")
                                               .arg(v.name));
                if (v.init)
                    existing->value = toDeclaredType(initial, t, state.dateFormat, initialScale);
                continue;
            }
            variableTypes.insert(key, t);
            variables.insert(key, Variable{t, toDeclaredType(initial, t, state.dateFormat, initialScale), &v});
        }
    }

    void setVariable(const SetVariableStmt &s)
    {
        if (!variables.contains(s.name.toLower()))
            throw errors::undeclaredVariable(s.name);
        int scale = -1;
        if (s.op == QLatin1String("=")) {
            const Variant v = valueToAssign(&s, *s.value, &scale);
            assign(s.name, v, scale);
            return;
        }
        Expr e;
        e.kind = ExprKind::Binary_;
        e.text = s.op.left(1);
        e.args.push_back(Expr::make(ExprKind::Variable, s.name));
        e.args.push_back(s.value->clone());
        const Variant v = valueToAssign(&s, e, &scale);
        assign(s.name, v, scale);
    }

    void setOption(const SetOptionStmt &s)
    {
        if (s.option == QLatin1String("DATEFORMAT")) {
            state.dateFormat = dateFormatOf(s.value);
        } else if (s.option == QLatin1String("LOCK_TIMEOUT")) {
            bool ok = false;
            const int ms = s.value.toInt(&ok);
            if (!ok)
                throw errors::syntaxNear(s.value);
            conn.setLockTimeout(ms);
            state.lockTimeoutSet = true;
        }
        // NOCOUNT, ANSI_*, XACT_ABORT, TRANSACTION ISOLATION LEVEL, IDENTITY_INSERT …: the
        // server behaves the same way with them.
    }

    void transaction(const NameStmt &s)
    {
        switch (s.kind) {
        case StmtKind::BeginTran:
            if (state.tranCount == 0)
                conn.beginTransaction();
            ++state.tranCount;
            return;
        case StmtKind::CommitTran:
            syncTransaction();
            if (state.tranCount == 0)
                throw errors::commitWithoutBegin();
            if (state.tranCount == 1) {
                conn.commit();
                state.savepoints.clear();
            }
            --state.tranCount;
            return;
        case StmtKind::RollbackTran:
            syncTransaction();
            if (!s.name.isEmpty() && state.tranCount > 0) {
                const int at = int(state.savepoints.lastIndexOf(s.name.toLower()));
                if (at >= 0) {
                    conn.rollbackToSavepoint(QStringLiteral("krm_save_") + s.name.toLower());
                    return;
                }
            }
            if (state.tranCount == 0)
                throw errors::rollbackWithoutBegin();
            conn.rollback();
            state.tranCount = 0;
            state.savepoints.clear();
            return;
        case StmtKind::SaveTran:
            syncTransaction();
            if (state.tranCount == 0)
                throw ServerError(628, QStringLiteral("Cannot issue SAVE TRANSACTION when there is no active transaction."));
            conn.savepoint(QStringLiteral("krm_save_") + s.name.toLower());
            state.savepoints << s.name.toLower();
            return;
        default:
            return;
        }
    }

    void exec(const ExecStmt &s)
    {
        if (s.dynamicSql) {
            const QString text = value(&s, *s.dynamicSql).toString();
            nested(text);
            return;
        }
        const QString name = s.procedure.last();
        std::vector<const Expr *> exprs;
        for (const ExecArgument &a : s.args)
            exprs.push_back(a.value.get());
        QList<Variant> args;
        if (!exprs.empty())
            args = values(&s, exprs);
        if (name.compare(QLatin1String("sp_helpindex"), Qt::CaseInsensitive) == 0) {
            helpIndex(args.value(0).toString());
            return;
        }
        if (name.compare(QLatin1String("sp_dbcmptlevel"), Qt::CaseInsensitive) == 0)
            return;
        if (name.compare(QLatin1String("sp_executesql"), Qt::CaseInsensitive) == 0) {
            nested(args.value(0).toString());
            return;
        }
        const Procedure *p = ServerObjects::instance().procedure(name);
        if (!p || !p->call)
            throw errors::unknownProcedure(s.procedure.join(u'.'));
        ExecResult r = p->call(*state.session, args);
        result.resultSets.append(r.resultSets);
        if (r.rowsAffected >= 0)
            result.rowsAffected = r.rowsAffected;
    }

    void nested(const QString &text)
    {
        Executor inner(state);
        ExecResult r = inner.run(text, *params);
        result.resultSets.append(r.resultSets);
        if (r.rowsAffected >= 0)
            result.rowsAffected = r.rowsAffected;
    }

    // sp_helpindex: index_name, index_description, index_keys, as SQL Server answers it.
    void helpIndex(const QString &object)
    {
        QString name = object;
        name.remove(u'[').remove(u']');
        const QStringList parts = name.split(u'.');
        const QString database = parts.size() == 3 ? parts.first() : QString();
        auto def = conn.catalog(database).table(parts.last());
        if (!def || def->isView)
            throw ServerError(15009, QStringLiteral("The object '%1' does not exist in database '%2' or is invalid for this operation.")
                                         .arg(object, database.isEmpty() ? conn.currentDatabase() : database));
        if (def->indexes.isEmpty())
            return; // "The object does not have any indexes": a message, no result set
        ResultSet rs;
        ColumnInfo c;
        c.type = SqlType::VarChar;
        c.name = QStringLiteral("index_name");
        c.size = 128;
        rs.columns << c;
        c.name = QStringLiteral("index_description");
        c.size = 210;
        rs.columns << c;
        c.name = QStringLiteral("index_keys");
        c.size = 2078;
        rs.columns << c;
        for (const IndexDef &i : def->indexes) {
            QString description = i.primaryKey ? QStringLiteral("clustered, unique, primary key")
                                  : i.unique   ? QStringLiteral("nonclustered, unique")
                                               : QStringLiteral("nonclustered");
            description += QStringLiteral(" located on PRIMARY");
            QStringList keys;
            for (const auto &k : i.columns)
                keys << k.first + (k.second ? QStringLiteral("(-)") : QString());
            rs.rows.append({Variant(i.name), Variant(description), Variant(keys.join(QStringLiteral(", ")))});
        }
        result.resultSets.append(rs);
    }
};

namespace {

// A batch of one SELECT that writes nothing (no INTO): it may run inside a read scope.
bool isPlainRead(const Batch &batch)
{
    if (batch.statements.size() != 1 || batch.statements.front()->kind != StmtKind::Select)
        return false;
    const auto &s = static_cast<const SelectStmt &>(*batch.statements.front());
    if (!s.select)
        return false;
    for (const SelectCore &core : s.select->cores)
        if (!core.into.isEmpty())
            return false;
    return true;
}

} // namespace

Executor::Executor(SessionState &state) : d(std::make_unique<Impl>(state)) {}

Executor::~Executor() = default;

ExecResult Executor::run(const QString &tsql, const QHash<QString, Variant> &params)
{
    if (tsql.size() > 4 * 1024 * 1024)
        throw errors::general(QStringLiteral("The batch is too long."));
    SessionState &state = d->state;
    if (state.depth > 32)
        throw ServerError(217, QStringLiteral("Maximum stored procedure, function, trigger, or view nesting level exceeded (limit 32)."));
    ++state.depth;
    struct DepthGuard
    {
        int &depth;
        ~DepthGuard() { --depth; }
    } guard{state.depth};
    d->params = &params;
    d->literals.clear();
    d->batch = state.cache.lookup(tsql, state.dateFormat, state.connection->currentDatabase(), &d->literals);
    d->result = ExecResult();
    // The batch keeps its tree alive while it runs, even if the cache lets it go.
    const std::shared_ptr<CachedBatch> keep = d->batch;
    if (state.connection->inReadScope() && !isPlainRead(keep->batch))
        state.connection->endReadScope();
    try {
        d->block(keep->batch.statements);
    } catch (...) {
        d->syncTransaction();
        throw;
    }
    return std::move(d->result);
}

} // namespace server
