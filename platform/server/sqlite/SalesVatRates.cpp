// The VAT rates of the general parameters as a table-valued function.
#include "platform/server/sqlite/SalesVatRates.h"

#include "platform/server/ServerTypes.h"
#include "platform/server/SqlDecimal.h"
#include "platform/server/engine/EngineError.h"
#include "platform/server/engine/EngineReader.h"
#include "platform/server/engine/EngineStatement.h"
#include "platform/server/sqlite/PurchasingObjects.h"
#include "platform/server/sqlite/SqliteReader.h"

#include <QHash>

namespace server::sales {

namespace {

constexpr int kPrecision = 28;
constexpr int kScale = 8;
constexpr int kBytes = 13; // what SQL Server stores a decimal of precision 20 to 28 in

// How a column of PARAGENE is read as a scaled integer: an exact decimal or money column at
// the scale it is kept at, any other (a float) at the answer's scale.
ColumnReading readingOf(const QHash<QString, double> &factors, const char *column)
{
    const double factor = factors.value(QString::fromLatin1(column).toLower(), 1.0);
    int scale = 0;
    for (double p = 1; p < factor && scale < decimal::kMaxScale; p *= 10) ++scale;
    return ColumnReading{SqlType::Decimal, factor == 1.0 ? kScale : scale};
}

// A rate read at `reading`'s scale as the integer of the answer's scale, rounded half away
// from zero; null stays null. A value that does not fit DECIMAL(28,8) is SQL Server's 8115.
Variant atAnswerScale(const Variant &raw, const ColumnReading &reading)
{
    if (raw.isNullOrEmpty()) return Variant::null();
    decimal::Int128 v = 0;
    if (raw.type() == VarType::String // what no scaled integer holds
        || decimal::rescale(raw.toInt64(), reading.scale, kScale, false, &v) != decimal::Status::Ok
        || !decimal::fits(v, kPrecision))
        throw ServerError(8115, QStringLiteral("Arithmetic overflow error converting numeric to data type numeric."));
    return Variant(qint64(v));
}

} // namespace

TableFunction tiposIVAFunction()
{
    TableFunction f;
    f.name = QStringLiteral("fnPralix_TiposIVA");
    f.argumentCount = 0;
    for (const char *nombre : {"IVA", "Recargo"}) {
        ColumnInfo c;
        c.name = QString::fromLatin1(nombre);
        c.type = SqlType::Decimal;
        c.precision = kPrecision;
        c.scale = kScale;
        c.size = kBytes;
        f.columns << c;
    }
    f.rows = [](EngineReader &reader, const QList<Variant> &) {
        static const char *const columnas[] = {"Iva1", "Recargo1", "Iva2", "Recargo2", "Iva3",
                                               "Recargo3", "Iva4", "Recargo4", "Iva5", "Recargo5"};
        QList<QList<Variant>> filas;
        try {
            const auto factors = purchasing::columnFactors(static_cast<SqliteReader &>(reader).handle(), "PARAGENE");
            EngineStatement &st = reader.prepare(QStringLiteral(
                "SELECT Iva1, Recargo1, Iva2, Recargo2, Iva3, Recargo3, Iva4, Recargo4, Iva5, Recargo5 "
                "FROM PARAGENE ORDER BY IdRegistro LIMIT 1"));
            st.reset();
            if (st.next()) {
                for (int i = 0; i < 5; ++i) {
                    const ColumnReading iva = readingOf(*factors, columnas[2 * i]);
                    const Variant tipo = atAnswerScale(st.value(2 * i, iva, true), iva);
                    if (tipo.isNullOrEmpty()) continue;
                    const ColumnReading recargo = readingOf(*factors, columnas[2 * i + 1]);
                    const Variant rgo = atAnswerScale(st.value(2 * i + 1, recargo, true), recargo);
                    filas.append({tipo, rgo.isNullOrEmpty() ? Variant(qint64(0)) : rgo});
                }
            }
            st.reset();
        } catch (const EngineError &) {
            // A company without its general parameters admits no rate.
            return QList<QList<Variant>>();
        }
        return filas;
    };
    return f;
}

} // namespace server::sales
