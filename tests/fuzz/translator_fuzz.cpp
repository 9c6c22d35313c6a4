// libFuzzer entry: any text goes through the T-SQL parser and the translator, against a small
// fixed catalogue. It must come back translated or as a ServerError; any other exception, a
// crash or a hang is a fault. Nothing is executed: statements such as BACKUP, RESTORE or
// DROP DATABASE are only parsed.
#include "platform/server/ServerObjects.h"
#include "platform/server/ServerTypes.h"
#include "platform/server/SqlParser.h"
#include "platform/server/SqlTranslator.h"
#include "platform/server/sqlite/SqliteDialect.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace server;
using namespace server::sql;

namespace {

// The numbers follow SQL Server's catalogue: size is the storage size for fixed types, so
// Decimal(14, 2) is given as 9, 14, 2 and Int as 4. For character types it is the declared length,
// and -1 stands for MAX.
ColumnDef column(const char *name, SqlType type, int size, int precision = 0, int scale = 0,
                 bool nullable = true)
{
    ColumnDef c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.size = size;
    c.precision = precision;
    c.scale = scale;
    c.nullable = nullable;
    return c;
}

// The order of the names is the order of the key's columns, which matters for a composite key such
// as Serie, Numero.
IndexDef primaryKey(const char *name, QStringList columns)
{
    IndexDef pk;
    pk.name = QString::fromLatin1(name);
    pk.primaryKey = pk.unique = true;
    for (const QString &c : columns)
        pk.columns.append({c, false});
    return pk;
}

// Three tables of the current database and one of another (OTRA, as in OTRA.dbo.T); any
// other database is unknown (911), as the server answers.
class FuzzSchema : public SchemaLookup
{
public:
    FuzzSchema()
    {
        // The tables are filled while still mutable and become pointers to const once in m_tables,
        // so a translation cannot alter the catalogue that later inputs share.
        auto empresa = std::make_shared<TableDef>();
        empresa->name = QStringLiteral("EMPRESA");
        empresa->objectId = 101;
        empresa->columns = {column("Codigo", SqlType::VarChar, 10, 0, 0, false),
                            column("Nombre", SqlType::VarChar, 60),
                            column("Saldo", SqlType::Decimal, 9, 14, 2),
                            column("Alta", SqlType::DateTime, 8),
                            column("Activa", SqlType::Bit, 1),
                            column("Notas", SqlType::Text, 16)};
        empresa->indexes = {primaryKey("EMPRESA_Clave1", {QStringLiteral("Codigo")})};

        auto factura = std::make_shared<TableDef>();
        factura->name = QStringLiteral("FACTURA");
        factura->objectId = 102;
        // Built apart from the list because column() has no parameter for identity.
        ColumnDef numero = column("Numero", SqlType::Int, 4, 0, 0, false);
        numero.identity = true;
        factura->columns = {column("Serie", SqlType::Char, 2, 0, 0, false), numero,
                            column("Empresa", SqlType::VarChar, 10),
                            column("Fecha", SqlType::DateTime, 8),
                            column("Importe", SqlType::Money, 8),
                            column("Lineas", SqlType::SmallInt, 2),
                            column("Total", SqlType::Float, 8),
                            column("Firma", SqlType::VarBinary, -1)};
        factura->indexes = {primaryKey("FACTURA_Clave1", {QStringLiteral("Serie"), QStringLiteral("Numero")})};

        auto t = std::make_shared<TableDef>();
        t->name = QStringLiteral("T");
        t->objectId = 103;
        t->columns = {column("A", SqlType::Int, 4, 0, 0, false), column("B", SqlType::NVarChar, 10),
                      column("C", SqlType::DateTime, 8), column("D", SqlType::Numeric, 5, 9, 2),
                      column("E", SqlType::BigInt, 8)};
        t->indexes = {primaryKey("T_Clave1", {QStringLiteral("A")})};

        m_tables = {empresa, factura, t};
    }

    // The database is checked but does not select among the tables: T and OTRA.dbo.T give the same
    // definition, and only schemaOf() tells them apart. An unknown table gives a null pointer,
    // while an unknown database throws before any table is looked for.
    std::shared_ptr<const TableDef> table(const QString &database, const QString &name) override
    {
        checkDatabase(database);
        for (const auto &t : m_tables)
            if (t->name.compare(name, Qt::CaseInsensitive) == 0)
                return t;
        return nullptr;
    }
    // Empty for the current database, so its names need no schema prefix.
    QString schemaOf(const QString &database) override
    {
        checkDatabase(database);
        return isCurrent(database) ? QString() : QStringLiteral("db_otra");
    }
    QString currentDatabase() const override { return QStringLiteral("PRUEBA"); }

private:
    // An empty name is an unqualified reference, which belongs to the current database.
    static bool isCurrent(const QString &database)
    {
        return database.isEmpty() || database.compare(QLatin1String("PRUEBA"), Qt::CaseInsensitive) == 0;
    }
    static void checkDatabase(const QString &database)
    {
        if (!isCurrent(database) && database.compare(QLatin1String("OTRA"), Qt::CaseInsensitive) != 0)
            throw ServerError(911, QStringLiteral("Database '%1' does not exist. Make sure that the "
                                                  "name is entered correctly.").arg(database));
    }

    QList<std::shared_ptr<const TableDef>> m_tables;
};

// Each translation on its own: a statement the translator rejects must not stop the others
// from being tried.
template <typename F>
void attempt(F &&f)
{
    // Only ServerError is absorbed. Catching anything wider would hide the very exceptions this
    // target searches for.
    try {
        f();
    } catch (const ServerError &) {
    }
}

// The whole list goes to the translator in one call, so a rejected value ends that call for the
// others too. Callers that want values tried apart call this once for each.
void translateValues(SqlTranslator &translator, const std::vector<const Expr *> &values)
{
    if (!values.empty())
        attempt([&] { translator.translateValues(values); });
}

// What the executor would translate, statement by statement, nested ones included.
void translateStatement(SqlTranslator &translator, const Stmt &s, int depth)
{
    // Bounds the recursion on nested input. The outermost statement has depth 0, so depth 64 is
    // still translated and depth 65 is dropped.
    if (depth > 64)
        return;
    // Data statements are translated whole. For control flow only the expressions are translated
    // here, and the statements inside are visited one by one.
    switch (s.kind) {
    case StmtKind::Select:
    case StmtKind::Insert:
    case StmtKind::Update:
    case StmtKind::Delete:
        attempt([&] { translator.translate(s); });
        break;
    case StmtKind::Declare:
        // One call for each initial value: in DECLARE @a INT = <rejected>, @b INT = 1 the second
        // is still tried.
        for (const auto &v : static_cast<const DeclareStmt &>(s).variables)
            if (v.init)
                translateValues(translator, {v.init.get()});
        break;
    case StmtKind::SetVariable:
        if (const auto &value = static_cast<const SetVariableStmt &>(s).value)
            translateValues(translator, {value.get()});
        break;
    case StmtKind::If: {
        // The condition is never evaluated, so both branches are visited, whichever one a session
        // would run.
        const auto &i = static_cast<const IfStmt &>(s);
        if (i.condition)
            translateValues(translator, {i.condition.get()});
        if (i.then)
            translateStatement(translator, *i.then, depth + 1);
        if (i.otherwise)
            translateStatement(translator, *i.otherwise, depth + 1);
        break;
    }
    case StmtKind::While: {
        const auto &w = static_cast<const WhileStmt &>(s);
        if (w.condition)
            translateValues(translator, {w.condition.get()});
        // The body is visited once, since nothing is executed and a loop that would never end
        // costs no more than another.
        if (w.body)
            translateStatement(translator, *w.body, depth + 1);
        break;
    }
    case StmtKind::Block:
        for (const StmtPtr &inner : static_cast<const BlockStmt &>(s).statements)
            if (inner)
                translateStatement(translator, *inner, depth + 1);
        break;
    case StmtKind::Exec: {
        const auto &e = static_cast<const ExecStmt &>(s);
        // Arguments without a value are left out. The dynamic SQL joins them as an expression to
        // translate; the text it would produce is not parsed here.
        std::vector<const Expr *> values;
        for (const ExecArgument &a : e.args)
            if (a.value)
                values.push_back(a.value.get());
        if (e.dynamicSql)
            values.push_back(e.dynamicSql.get());
        translateValues(translator, values);
        break;
    }
    default:
        break;
    }
}

// The variables a batch declares, with their types, as the session would know them.
void collectVariables(const Stmt &s, QHash<QString, TypeInfo> &variables, int depth)
{
    // The same limit as in translateStatement(), so every statement translated there has had its
    // declarations collected.
    if (depth > 64)
        return;
    if (s.kind == StmtKind::Declare) {
        for (const auto &v : static_cast<const DeclareStmt &>(s).variables) {
            TypeInfo t;
            t.type = v.type.type;
            t.size = v.type.size;
            t.precision = v.type.precision;
            t.scale = v.type.scale;
            // Names are keyed in lower case, as @Total and @TOTAL are one variable here. Inserting
            // replaces an earlier entry, so the last declaration in the batch wins, and DECLARE @V
            // INT replaces the preset VarChar @v.
            variables.insert(v.name.toLower(), t);
        }
    } else if (s.kind == StmtKind::Block) {
        // In T-SQL a variable's scope is the batch and not the block, so declarations inside
        // blocks, branches and loops all go into the one table.
        for (const StmtPtr &inner : static_cast<const BlockStmt &>(s).statements)
            if (inner)
                collectVariables(*inner, variables, depth + 1);
    } else if (s.kind == StmtKind::If) {
        const auto &i = static_cast<const IfStmt &>(s);
        if (i.then)
            collectVariables(*i.then, variables, depth + 1);
        if (i.otherwise)
            collectVariables(*i.otherwise, variables, depth + 1);
    } else if (s.kind == StmtKind::While) {
        if (const auto &body = static_cast<const WhileStmt &>(s).body)
            collectVariables(*body, variables, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Statements the system sends are short; longer inputs only slow the search down.
    if (size > 4096)
        return 0;
    // Built on the first input within the size limit and shared by the later ones, which avoids
    // rebuilding the catalogue each time.
    static FuzzSchema schema;
    // The initializer of a static runs once, so the objects are registered a single time for the
    // process and before the first text is parsed.
    static const bool objectsRegistered = [] {
        registerFoundationObjects(); // dbo.fnPralix_* calls resolve as in a session
        return true;
    }();
    (void)objectsRegistered;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // The parser's other entry points: DEFAULT expressions and view definitions.
    attempt([&] { parseExpression(text); });
    // Both attempts use the same text as the batch below, and a rejection by either does not keep
    // the batch from being parsed.
    attempt([&] { parseSelect(text); });
    Batch batch;
    try {
        // Without a parsed batch there are no statements to translate, so the input ends here as a
        // valid refusal.
        batch = parseBatch(text);
    } catch (const ServerError &) {
        return 0;
    }
    // Three variables exist beforehand so that short inputs can use them without a DECLARE. They
    // go in before the batch's own, which may then replace them.
    QHash<QString, TypeInfo> variables;
    variables.insert(QStringLiteral("@v"), TypeInfo{SqlType::VarChar, 10, 0, 0, true});
    variables.insert(QStringLiteral("@n"), TypeInfo{SqlType::Int, 4, 0, 0, true});
    variables.insert(QStringLiteral("@d"), TypeInfo{SqlType::DateTime, 8, 0, 0, true});
    // All declarations are collected before any translation, because the translator is given the
    // variables when it is constructed.
    for (const StmtPtr &s : batch.statements)
        if (s)
            collectVariables(*s, variables, 0);
    // The order of day and month changes what a date literal means: '03/04/2024' is 4 March under
    // the first format and 3 April under the second. Each format gets a new translator, which the
    // statements of the batch then share.
    for (const char *format : {"mm/dd/yyyy", "dd/mm/yyyy"}) {
        SqlTranslator translator(server::SqliteDialect::instance(), schema, variables, QString::fromLatin1(format));
        for (const StmtPtr &s : batch.statements)
            if (s)
                translateStatement(translator, *s, 0);
    }
    return 0;
}
