// The traceability text of a stock movement, read with plain SQLite statements whose numbers
// are bound.
#include "platform/server/sqlite/MovementTraceability.h"

#include "platform/server/ServerObjects.h"
#include "platform/server/sqlite/PurchasingObjects.h"
#include "platform/server/sqlite/SqliteReader.h"

#include <sqlite3.h>

#include <QStringList>

#include <initializer_list>
#include <optional>

namespace server::warehouse {

namespace {

constexpr int kLongitudMaxima = 100;

// The first row of a statement with its integer parameters bound, each column as text (NULL:
// empty) and as a number (NULL or no number: 0); no value when there is no row or the
// statement cannot run on this database (a table or column it lacks).
struct Row
{
    QStringList texts;
    QList<double> numbers;
};

std::optional<Row> firstRow(sqlite3 *db, const char *sql, std::initializer_list<qint64> values)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    int index = 1;
    for (qint64 v : values) sqlite3_bind_int64(stmt, index++, v);
    std::optional<Row> row;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        row.emplace();
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const unsigned char *t = sqlite3_column_text(stmt, i);
            row->texts << (t ? QString::fromUtf8(reinterpret_cast<const char *>(t)) : QString());
            row->numbers << sqlite3_column_double(stmt, i);
        }
    }
    sqlite3_finalize(stmt);
    return row;
}

// A number column read as a document reference: empty for NULL and for 0 (no document).
QString reference(const QString &text)
{
    const QString t = text.trimmed();
    return t == QLatin1String("0") ? QString() : t;
}

bool isOneOf(const QString &type, std::initializer_list<const char *> types)
{
    for (const char *t : types)
        if (type == QLatin1String(t)) return true;
    return false;
}

} // namespace

QString movementTraceability(sqlite3 *db, qint64 movement)
{
    const auto movimiento = firstRow(
        db, "SELECT TipoMovimiento, NumeroDocumento, LineaDocumento FROM MOVIMTO WHERE Numero = ?1", {movement});
    if (!movimiento) return QString();
    const QString type = movimiento->texts.at(0);
    const qint64 document = qint64(movimiento->numbers.at(1));
    const qint64 line = qint64(movimiento->numbers.at(2));
    QStringList parts;
    if (isOneOf(type, {"EC", "SDC"})) {
        const auto r = firstRow(db,
                                "SELECT LE.Destino, LE.NumeroPedido, LE.LineaPedido, EN.NumeroAlbaran FROM LENTRADA LE "
                                "JOIN ENTRADA EN ON LE.NumeroRegistro = EN.NumeroRegistro "
                                "WHERE LE.NumeroRegistro = ?1 AND LE.Linea = ?2",
                                {document, line});
        if (!r) return QString();
        if (!r->texts.at(0).isEmpty()) parts << QStringLiteral("Destino:") + r->texts.at(0);
        const QString order = reference(r->texts.at(1));
        if (!order.isEmpty()) parts << QStringLiteral("N.Ped:") + order + u'/' + r->texts.at(2);
        parts << QStringLiteral("N.Alb:") + r->texts.at(3);
    } else if (isOneOf(type, {"SV", "EDV"})) {
        const auto r = firstRow(db,
                                "SELECT NumeroFactura, NumeroRegistro, LineaRegistro FROM LALBARAN "
                                "WHERE NumeroAlbaran = ?1 AND Linea = ?2",
                                {document, line});
        if (!r) return QString();
        // An invoice number below 1 is a line not invoiced yet.
        if (r->numbers.at(0) >= 1) parts << QStringLiteral("Fra:") + r->texts.at(0);
        const QString record = reference(r->texts.at(1));
        if (!record.isEmpty()) parts << QStringLiteral("Reg.Ped:") + record + u'/' + r->texts.at(2);
    } else if (isOneOf(type, {"EOF", "EDF", "SOF", "EDE"})) {
        const auto orden = firstRow(db, "SELECT NumeroPedido FROM ORDEN WHERE Numero = ?1", {document});
        QString order = orden ? reference(orden->texts.at(0)) : QString();
        if (order.isEmpty()) {
            const auto ordenF = firstRow(db, "SELECT NumeroPedido FROM ORDENF WHERE NumeroOrden = ?1", {document});
            order = ordenF ? reference(ordenF->texts.at(0)) : QString();
        }
        if (!order.isEmpty()) parts << QStringLiteral("Reg.Ped:") + order;
    }
    return parts.join(QStringLiteral(", ")).left(kLongitudMaxima);
}

void registerMovementTraceability()
{
    ScalarFunction f;
    f.name = QStringLiteral("fnPralix_TrazabilidadMovimiento");
    f.argumentCount = 2;
    f.returnType = SqlType::VarChar;
    f.deterministic = false;
    f.callWithDatabase = objects::onSqlite([](sqlite3 *db, const QList<Variant> &args) {
        return Variant(movementTraceability(db, purchasing::integerArgument(args, 0)));
    });
    ServerObjects::instance().addFunction(f);
}

} // namespace server::warehouse
