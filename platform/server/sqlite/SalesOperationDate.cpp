// The date of an invoice's last operation as a scalar server function.
#include "platform/server/sqlite/SalesOperationDate.h"

#include "platform/server/engine/EngineError.h"
#include "platform/server/engine/EngineReader.h"
#include "platform/server/engine/EngineStatement.h"
#include "platform/server/sqlite/PurchasingObjects.h"

namespace server::sales {

ScalarFunction fechaUltimaOperacionFunction()
{
    ScalarFunction f;
    f.name = QStringLiteral("fnPralix_FechaUltimaOperacion");
    f.argumentCount = 2;
    f.returnType = SqlType::DateTime;
    // The date follows the delivery notes stored at the moment of the call, so the same invoice
    // number can give another answer later.
    f.deterministic = false;
    f.callWithDatabase = [](EngineReader &reader, const QList<Variant> &args) {
        // An absent invoice number is answered here, before it could be turned into an integer and
        // matched against the lines.
        if (args.value(0).isNullOrEmpty()) return Variant::null();
        Variant fecha = Variant::null();
        try {
            EngineStatement &st = reader.prepare(QStringLiteral(
                "SELECT MAX(A.Fecha) FROM LALBARAN L JOIN ALBARAN A ON A.NumeroAlbaran = L.NumeroAlbaran "
                "WHERE L.NumeroFactura = ?1"));
            st.reset();
            st.bindInteger(1, purchasing::integerArgument(args, 0));
            // MAX without GROUP BY yields one row even when no line matches. Its value is then
            // NULL, so an invoice without delivery notes answers NULL by this path, not through
            // the handler.
            if (st.next()) fecha = st.value(0, ColumnReading{SqlType::DateTime, -1});
            st.reset();
        } catch (const EngineError &) {
            // A company without delivery notes has no operation date.
            return Variant::null();
        }
        return fecha;
    };
    return f;
}

} // namespace server::sales
