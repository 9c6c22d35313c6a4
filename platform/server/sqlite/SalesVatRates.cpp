// The VAT rates of the general parameters as a table-valued function.
#include "platform/server/sqlite/SalesVatRates.h"

#include "platform/server/engine/EngineError.h"
#include "platform/server/engine/EngineReader.h"
#include "platform/server/engine/EngineStatement.h"

namespace server::sales {

TableFunction tiposIVAFunction()
{
    TableFunction f;
    f.name = QStringLiteral("fnPralix_TiposIVA");
    f.argumentCount = 0;
    for (const char *nombre : {"IVA", "Recargo"}) {
        ColumnInfo c;
        c.name = QString::fromLatin1(nombre);
        c.type = SqlType::Float;
        c.size = 8;
        f.columns << c;
    }
    f.rows = [](EngineReader &reader, const QList<Variant> &) {
        QList<QList<Variant>> filas;
        try {
            EngineStatement &st = reader.prepare(QStringLiteral(
                "SELECT Iva1, Recargo1, Iva2, Recargo2, Iva3, Recargo3, Iva4, Recargo4, Iva5, Recargo5 "
                "FROM PARAGENE ORDER BY IdRegistro LIMIT 1"));
            st.reset();
            const ColumnReading real{SqlType::Float, -1};
            if (st.next()) {
                for (int i = 0; i < 5; ++i) {
                    const Variant iva = st.value(2 * i, real);
                    if (iva.isNullOrEmpty()) continue;
                    const Variant recargo = st.value(2 * i + 1, real);
                    filas.append({Variant(iva.toDouble()), Variant(recargo.isNullOrEmpty() ? 0.0 : recargo.toDouble())});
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
