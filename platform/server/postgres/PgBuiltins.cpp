#include "platform/server/postgres/PgBuiltins.h"

#include "platform/server/postgres/PgCollations.h"

#include <QCryptographicHash>

namespace server::postgres::builtins {

QString bootstrapScript()
{
    // Bodies that read the suite's tables are checked when they run, in the schema of the
    // database that calls them.
    static const QString script = collations::bootstrapScript() + QLatin1String("SET check_function_bodies = off;\n") + errorFunctions()
        + decimalFunctions() + textFunctions() + likeFunctions() + dateFunctions() + mathFunctions()
        + convertFunctions() + sessionFunctions() + objectFunctions() + totalsFunctions() + purchasingObjects() + supplierOfferObjects() + warehouseObjects() + salesObjects() + salesVatObjects() + QLatin1String("RESET check_function_bodies;\n");
    return script;
}

QString bootstrapHash()
{
    static const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(bootstrapScript().toUtf8(), QCryptographicHash::Sha256).toHex());
    return hash;
}

} // namespace server::postgres::builtins
