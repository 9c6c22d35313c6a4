// The command queue: rows of QMANAGER that a queue-manager instance of the suite runs later.
// A row's Id is the highest one plus one; two workstations that read the same highest Id
// collide on the key, and the loser reads it again, a bounded number of times.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace {

constexpr int kIntentosComando = 101;

// A value on one line of the insert's parameter list: its line breaks (CR LF, CR or LF) become
// `sustituto`, so no value can start a line of its own.
QString EnUnaLinea(QString valor, const QString &sustituto)
{
    valor.replace(QStringLiteral("\r\n"), sustituto);
    valor.replace(u'\r', sustituto);
    valor.replace(u'\n', sustituto);
    return valor;
}

} // namespace

QString TModuloDatos::InsertarComando(const QString &Comando, const QString &Funcion,
                                      const QString &Parametros, const QString &Origen,
                                      const QString &Fecha, const QString &Hora,
                                      const QString &IdInstanciaQM)
{
    const TDateTime ahora = Now();
    const QString fecha = Fecha.isEmpty() ? FormatDateTime(FormatSettings.ShortDateFormat, ahora) : Fecha;
    QString hora = Hora.isEmpty() || Hora == QLatin1String("Auto")
        ? FormatDateTime(FormatSettings.LongTimeFormat, ahora)
        : Hora;
    const QString fechaBase = FechaCeroSQL.section(u' ', 0, 0);
    if (!hora.startsWith(fechaBase)) hora = fechaBase + u' ' + hora;
    const QString estado = Parametros.contains(QLatin1String("EstadoFinalizado")) ? QStringLiteral("Finalizado")
                                                                                   : QStringLiteral("Encolado");
    QString opciones = QStringLiteral("SustituirCRLF,SustituirSubCRLF");
    if (Funcion == QLatin1String("ModuloDatos.EjecutarSentenciaSQL"))
        opciones += QStringLiteral(",NoSustituirComillaSimple");

    const QString blanco = QStringLiteral(" ");
    const QList<QPair<QString, QString>> columnas = {
        {QStringLiteral("Comando="), EnUnaLinea(Comando, blanco)},
        {QStringLiteral("Funcion="), EnUnaLinea(Funcion, blanco)},
        {QStringLiteral("Fecha="), EnUnaLinea(fecha, blanco)},
        {QStringLiteral("Hora="), EnUnaLinea(hora, blanco)},
        {QStringLiteral("Parametros="), EnUnaLinea(Parametros, QStringLiteral("·"))},
        {QStringLiteral("CodigoUsuario="), QString::number(CodigoUsuarioActual)},
        {QStringLiteral("CodigoOperario="), QString::number(CodigoOperario)},
        {QStringLiteral("Estado="), estado},
        {QStringLiteral("IdFromDevice="), EnUnaLinea(NombreEquipo, blanco)},
        {QStringLiteral("Origen="), EnUnaLinea(Origen, blanco)},
        {QStringLiteral("IdInstanciaQM="), EnUnaLinea(IdInstanciaQM, blanco)},
    };
    for (int intento = 0; intento < kIntentosComando; ++intento) {
        bool ok = false;
        const int maximo = EjecutarSentenciaSQL(QStringLiteral("SELECT MAX(Id) FROM QMANAGER"), QStringLiteral("Database"),
                                                QString())
                               .trimmed()
                               .toInt(&ok);
        const int id = (ok ? maximo : 0) + 1;
        QString lista = QStringLiteral("QMANAGER\r\nId=") + QString::number(id);
        for (const auto &[nombre, valor] : columnas) lista += QStringLiteral("\r\n") + nombre + valor;
        if (InsertSQL(lista, QStringLiteral("Database"), opciones)) return QString::number(id);
    }
    return QStringLiteral("Error");
}
