// The saving rules the request and offer entry forms share.
#include "offers/GrabacionDocumento.h"

#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"

bool EsErrorClaveDuplicada(const QString &Mensaje)
{
    return Mensaje.toUpper().contains(QLatin1String("PRIMARY KEY")) || Mensaje.contains(QLatin1String("Key violation"));
}

bool EsFalloAcceso(const QString &Mensaje)
{
    return Mensaje.contains(QLatin1String("cannot be located"), Qt::CaseInsensitive);
}

void GrabarEdicionDocumento(TDataSet *DataSet)
{
    try {
        DataSet->Post();
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        if (!EsFalloAcceso(ExceptionMessage(e))) throw;
        DataSet->Cancel();
        MensajeSegunSilencio(
            QStringLiteral("¡Imposible modificar el registro!. Es posible que esté siendo modificado por otro usuario."));
    }
}
