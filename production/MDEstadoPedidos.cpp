// TMDEstadoPedidos: sent quantities and states of customer orders and their lines.
#include "production/MDEstadoPedidos.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

#include <QHash>

#include <exception>
#include <memory>
#include <utility>

// Compares what an order line has been sent with what was ordered and moves the line between
// "Pendiente" and "Terminado", then has the server recompute the whole order.
// ActualizarEstadoLineaPedido drives this: it asks CantidadEnviadaPedidoLinea for the sent
// quantity, reads the line, and calls FijarEstadoPedido after a change. The public operations that
// query the database first clear UltimoError, so its text belongs to the latest call and must be
// read before making another. Exceptions from the database stop here and become that text plus a
// neutral result.
TMDEstadoPedidos *MDEstadoPedidos = nullptr;

namespace {

// A query on the active company's database with the statement and its named values; the
// caller opens or runs it.
std::unique_ptr<TKRMQuery> Consulta(const QString &Sentencia, std::initializer_list<std::pair<const char *, Variant>> Valores)
{
    // Callers build their query inside their own try block, so a failure while preparing it
    // reaches UltimoError just like one while running it. Each name in Valores must match a
    // :marker of the statement.
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetDatabaseName(fGENEINIC && fGENEINIC->Database ? fGENEINIC->Database->DatabaseName() : QString());
    q->SetSQLText(Sentencia);
    for (const auto &[nombre, valor] : Valores) q->Parameters().SetValue(QString::fromLatin1(nombre), valor);
    return q;
}

} // namespace

// Construction does not set the global pointer; the code that makes the instance assigns it.
TMDEstadoPedidos::TMDEstadoPedidos(QObject *Owner) : QObject(Owner)
{
    setObjectName(QStringLiteral("MDEstadoPedidos"));
}

TMDEstadoPedidos::~TMDEstadoPedidos()
{
    // The global is cleared only when it points to this object, so destroying another instance
    // leaves the current one reachable.
    if (MDEstadoPedidos == this) MDEstadoPedidos = nullptr;
}

void TMDEstadoPedidos::AsignarUltimoError(const QString &Texto)
{
    if (Texto.isEmpty())
        UltimoError.clear();
    else if (UltimoError.isEmpty())
        UltimoError = Texto;
    else
        UltimoError += QStringLiteral("\r\n") + Texto;
}

double TMDEstadoPedidos::CantidadEnviadaPedidoLinea(int NumeroRegistro, int Linea)
{
    AsignarUltimoError(QString());
    if (NumeroRegistro == 0) return 0;
    try {
        auto q = Consulta(QStringLiteral("SELECT dbo.fnPralix_CantidadEnviadaPedido(:NumeroRegistro, :Linea)"),
                          {{"NumeroRegistro", Variant(NumeroRegistro)}, {"Linea", Variant(Linea)}});
        q->Open();
        // A NULL result counts as nothing sent. Since a failure also gives 0, a caller that must
        // tell the two apart has to look at UltimoError.
        if (q->Eof() || q->Fields().isEmpty() || q->Fields().first()->IsNull()) return 0;
        return q->Fields().first()->AsFloat();
    } catch (const std::exception &e) {
        AsignarUltimoError(ExceptionMessage(e));
        return 0;
    }
}

bool TMDEstadoPedidos::FijarEstadoPedido(int NumeroRegistro)
{
    AsignarUltimoError(QString());
    try {
        auto q = Consulta(QStringLiteral("EXEC dbo.spPralix_SetEstadoPedido :NumeroRegistro"),
                          {{"NumeroRegistro", Variant(NumeroRegistro)}});
        q->ExecSQL();
        return true;
    } catch (const std::exception &e) {
        AsignarUltimoError(ExceptionMessage(e));
        return false;
    }
}

QString TMDEstadoPedidos::EstadoPedidoTexto(int NumeroRegistro, bool MarcarPrevistos, QString &Texto)
{
    AsignarUltimoError(QString());
    Texto.clear();
    // Order 0 means no order, so no query is made and both the result and Texto are empty.
    if (NumeroRegistro == 0) return Texto;
    try {
        auto q = Consulta(QStringLiteral("SELECT Estado FROM PEDIDO WHERE NumeroRegistro = :NumeroRegistro"),
                          {{"NumeroRegistro", Variant(NumeroRegistro)}});
        q->Open();
        if (!q->Eof() && !q->Fields().isEmpty()) Texto = q->Fields().first()->AsString();
        // An order that is itself "Previsto" needs no mark, which saves the second query. For
        // example, a "Pendiente" order with one "Previsto" line gives "Pendiente (Previsto)". If
        // the count fails, Texto keeps the plain state already read and UltimoError holds the
        // reason.
        if (MarcarPrevistos && Texto != QLatin1String("Previsto")) {
            auto c = Consulta(QStringLiteral("SELECT Count(*) FROM LPEDIDO WHERE NumeroRegistro = :NumeroRegistro AND Estado = :Estado"),
                              {{"NumeroRegistro", Variant(NumeroRegistro)}, {"Estado", Variant(QStringLiteral("Previsto"))}});
            c->Open();
            if (!c->Eof() && !c->Fields().isEmpty() && c->Fields().first()->AsInteger() != 0) Texto += QStringLiteral(" (Previsto)");
        }
    } catch (const std::exception &e) {
        AsignarUltimoError(ExceptionMessage(e));
    }
    return Texto;
}

bool TMDEstadoPedidos::ActualizarEstadoLineaPedido(int NumeroRegistro, int Linea, const QString &Opcion)
{
    AsignarUltimoError(QString());
    if (NumeroRegistro == 0 || Linea == 0) return false;
    const double enviada = CantidadEnviadaPedidoLinea(NumeroRegistro, Linea);
    // Without this test a failed query would pass for a sent quantity of 0, and a finished line
    // would look as if it had to be reopened.
    if (!UltimoError.isEmpty()) return false;
    try {
        auto q = Consulta(QStringLiteral("SELECT Cantidad, Estado   FROM LPEDIDO   WHERE NumeroRegistro = :NumeroRegistro     AND Linea = :Linea"),
                          {{"NumeroRegistro", Variant(NumeroRegistro)}, {"Linea", Variant(Linea)}});
        q->Open();
        // A line that no longer exists has no state to keep, so this counts as success.
        if (q->Eof()) return true;
        const double pedida = q->Fields().value(0)->AsFloat();
        const QString estado = q->Fields().value(1)->AsString().trimmed();
        // Writes the line first and the order second, because the order's state is to be
        // recomputed with the line's new state already stored.
        auto cambiar = [&](const QString &nuevo) {
            auto u = Consulta(QStringLiteral("UPDATE LPEDIDO   SET Estado = :Estado   WHERE NumeroRegistro = :NumeroRegistro     AND Linea = :Linea"),
                              {{"Estado", Variant(nuevo)}, {"NumeroRegistro", Variant(NumeroRegistro)}, {"Linea", Variant(Linea)}});
            u->ExecSQL();
            // The line keeps its new state when the order's cannot be recomputed; the reason
            // stays in UltimoError.
            const bool fijado = FijarEstadoPedido(NumeroRegistro);
            Q_UNUSED(fijado);
        };
        // With 10 ordered and 10 or more sent, a "Pendiente" line becomes "Terminado". Lines in
        // other states, such as "Previsto", pass through both tests untouched.
        if (enviada >= pedida && estado == QLatin1String("Pendiente")) {
            cambiar(QStringLiteral("Terminado"));
            return true;
        }
        // With 10 ordered and 4 sent on a "Terminado" line, the first call with an empty Opcion
        // only returns "Reintentar". The caller then repeats the call with its decision:
        // "Terminado>Pendiente" reopens the line, and another non-empty text leaves it finished
        // and still returns true.
        if (pedida > enviada && estado == QLatin1String("Terminado")) {
            if (Opcion.isEmpty()) {
                AsignarUltimoError(QStringLiteral("Reintentar"));
                return false;
            }
            if (Opcion == QLatin1String("Terminado>Pendiente")) cambiar(QStringLiteral("Pendiente"));
            return true;
        }
        return true;
    } catch (const std::exception &e) {
        AsignarUltimoError(ExceptionMessage(e));
        return false;
    }
}
