// TMDServiciosWeb: the client of the manufacturing-execution service, which writes one row of
// named values into a table of the service through SaveTableRow.
#include "web_services/SWEBMODU.h"
#include "web_services/SerCAPTOR.h"

#include "platform/rtl/StringList.h"

QString TMDServiciosWeb::EnviarDatosMES(const QString &Configuracion, const QString &Entidad, const QStringList &Columnas)
{
    TStringList configuracion;
    configuracion.setText(Configuracion);
    TStringList fila;
    fila.setText(Columnas.join(QStringLiteral("\r\n")));
    ArrayOfColumn columnas;
    for (int i = 0; i < fila.Count(); ++i) {
        Column c;
        c.name_ = fila.Names(i);
        c.value = fila.Values(fila.Names(i));
        columnas << c;
    }
    LogActivoCAPTOR = configuracion.Values(QStringLiteral("LogActivado")) == QLatin1String("SI");
    HTTPRIO_CAPTOR.Codificacion = QStringLiteral("UTF-8");
    QString respuesta;
    try {
        const auto puerto = GetSaveDataSoap(false, configuracion.Values(QStringLiteral("Url")), &HTTPRIO_CAPTOR);
        respuesta = puerto->SaveTableRow(configuracion.Values(QStringLiteral("Usuario")),
                                         configuracion.Values(QStringLiteral("Company")), Entidad, columnas);
    } catch (...) {
        // A failed exchange leaves nothing to log afterwards; the error goes on to the caller.
        LogActivoCAPTOR = false;
        throw;
    }
    LogActivoCAPTOR = false;
    return respuesta.toUpper() == QLatin1String("OK") ? QString() : respuesta;
}

void TMDServiciosWeb::GuardarLogCAPTOR(bool Envio, const QString &Texto)
{
    if (!LogActivoCAPTOR) return;
    LogProveedor = QStringLiteral("CAPTOR");
    LogOperacion = QStringLiteral("SaveTableRow");
    LogActivo = true;
    try {
        Envio ? GuardarLogEnvio(Texto) : GuardarLogRespuesta(Texto);
    } catch (...) {
        DesactivarLog();
        throw;
    }
    DesactivarLog();
}
