#include "genew/rutinas/GenerutiInterbloqueo.h"

namespace generuti {

bool EsVictimaInterbloqueo(const QString &Motivo)
{
    return Motivo.contains(QLatin1String("chosen as the deadlock victim"), Qt::CaseInsensitive)
        || Motivo.contains(QLatin1String("was deadlocked on lock"), Qt::CaseInsensitive);
}

} // namespace generuti
