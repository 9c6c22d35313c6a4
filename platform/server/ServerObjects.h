#pragma once
// The suite's server-side objects (dbo.fnPralix_*, dbo.spPralix_*, dbo.vwPralix_*), defined in
// C++ or as SQL over the layer and callable from any statement of any session.
#include "platform/server/ServerTypes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace server {

class EngineReader;
class Session;

struct ScalarFunction
{
    QString name;               // "fnPralix_GetToken"
    int argumentCount = -1;     // -1 = any
    SqlType returnType = SqlType::VarChar;
    std::function<Variant(const QList<Variant> &args)> call;
    // For functions that read tables, in place of `call`: `reader` reaches the connection the
    // calling statement runs on; the function may query it (reads only).
    std::function<Variant(EngineReader &reader, const QList<Variant> &args)> callWithDatabase;
    // The same for a function whose answer is a text it writes in UTF-8, handed to the engine
    // as it is (a null array answers null).
    std::function<QByteArray(EngineReader &reader, const QList<Variant> &args)> textWithDatabase;
    // Same arguments, same answer; false for functions that read tables or the clock.
    bool deterministic = true;
};

struct Procedure
{
    QString name;               // "spPralix_SetEstadoPedidoC"
    std::function<ExecResult(Session &session, const QList<Variant> &args)> call;
};

// A table-valued function, used in FROM ("FROM dbo.fnX(a, b) AS x"): its result columns and,
// for given arguments, its rows in the order it answers them. `rows` reaches the connection
// the calling statement runs on (reads only); it throws ServerError for what it refuses.
struct TableFunction
{
    QString name;               // "fnPralix_ExplosionComponentes"
    int argumentCount = 0;
    QList<ColumnInfo> columns;  // name and type of each result column
    std::function<QList<QList<Variant>>(EngineReader &reader, const QList<Variant> &args)> rows;
};

struct ViewDefinition
{
    QString name;               // "vwPralix_X"
    QString tsql;               // its SELECT, in T-SQL
};

// Process-wide registry; names compare case-insensitively and without the "dbo." prefix.
// Safe to use from several threads; the pointers returned stay valid for the whole process
// (adding an object of the same name again replaces it for later look-ups only).
class ServerObjects
{
public:
    static ServerObjects &instance();

    void addFunction(const ScalarFunction &f);
    void addProcedure(const Procedure &p);
    void addView(const ViewDefinition &v);
    void addTableFunction(const TableFunction &f);

    const ScalarFunction *function(const QString &name) const;
    const Procedure *procedure(const QString &name) const;
    const ViewDefinition *view(const QString &name) const;
    const TableFunction *tableFunction(const QString &name) const;
    QList<ScalarFunction> functions() const;
    QList<TableFunction> tableFunctions() const;

    // The registry key of a name: lower case, without brackets and owner ("dbo.").
    static QString key(const QString &name);

private:
    QHash<QString, std::shared_ptr<const ScalarFunction>> m_functions;
    QHash<QString, std::shared_ptr<const Procedure>> m_procedures;
    QHash<QString, std::shared_ptr<const ViewDefinition>> m_views;
    QHash<QString, std::shared_ptr<const TableFunction>> m_tableFunctions;
    QList<std::shared_ptr<const void>> m_replaced; // keeps replaced objects alive
};

// Registers the objects the foundation needs: fnPralix_GetToken, fnPralix_MinDATETIME,
// fnPralix_GetValorLista, fnPralix_GetSerie. Idempotent.
void registerFoundationObjects();

} // namespace server
