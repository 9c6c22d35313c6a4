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

void registerAccountingObjects()
{
    static std::once_flag once;
    std::call_once(once, [] { ServerObjects::instance().addView(calendarioLaboral()); });
}

} // namespace server
