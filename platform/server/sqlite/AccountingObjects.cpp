// The server-side objects of accounting.
#include "platform/server/sqlite/AccountingObjects.h"

#include <mutex>

namespace server {

ViewDefinition calendarioLaboral()
{
    ViewDefinition v;
    v.name = QStringLiteral("vwPralix_CalendarioLaboral");
    v.tsql = QStringLiteral("SELECT DISTINCT C.Fecha FROM CALENDAR C WHERE UPPER(LTRIM(RTRIM(C.EsDiaFestivo))) = 'NO'");
    return v;
}

// The issued invoices that do not count in the tax books: the rows of EMITIDA whose NoComputable
// is "SI" (blanks and case aside); an empty or NULL mark counts.
ViewDefinition emitidasNoComputables()
{
    ViewDefinition v;
    v.name = QStringLiteral("vwPralix_EmitidasNoComputables");
    v.tsql = QStringLiteral("SELECT E.Ejercicio, E.NumeroDocumento, E.Fecha FROM EMITIDA E "
                            "WHERE UPPER(LTRIM(RTRIM(E.NoComputable))) = 'SI'");
    return v;
}

// The received invoices that do not count in the tax books: the rows of RECIBIDA whose
// NoComputable is "SI" (blanks and case aside); an empty or NULL mark counts.
ViewDefinition recibidasNoComputables()
{
    ViewDefinition v;
    v.name = QStringLiteral("vwPralix_RecibidasNoComputables");
    v.tsql = QStringLiteral("SELECT R.Ejercicio, R.NumeroDocumento, R.Fecha FROM RECIBIDA R "
                            "WHERE UPPER(LTRIM(RTRIM(R.NoComputable))) = 'SI'");
    return v;
}

void registerAccountingObjects()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ServerObjects::instance().addView(calendarioLaboral());
        ServerObjects::instance().addView(emitidasNoComputables());
        ServerObjects::instance().addView(recibidasNoComputables());
    });
}

} // namespace server
