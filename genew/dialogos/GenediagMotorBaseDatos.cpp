// TfGENEDIAG: the database engine's topic. Backups: for each database of "BasesDatos" (names
// separated by "·") the newest file name + "_*.bak" in the folder "UbicacionArchivosCopia" and
// its sub-folders must be at most a day older than today's midnight; a folder that does not
// exist or cannot be read holds no copy. The agent and the server password exist only on a
// client/server engine; the embedded server has neither, so there they have nothing to check.
#include "genew/dialogos/Genediag.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

const QString kFinLineaDiagnostico = QStringLiteral("\r\n");

// A key of the INI file from the first line that assigns it, whatever its section.
QString ValorINIDiagnostico(const QString &clave)
{
    return TModuloDatos::LeerValorArchivoINI(QString(), clave, QString());
}

TDateTime FechaCopiaSeguridad(const QFileInfo &archivo)
{
    const QDateTime m = archivo.lastModified();
    return EncodeDateTime(m.date().year(), m.date().month(), m.date().day(), m.time().hour(), m.time().minute(),
                          m.time().second(), m.time().msec());
}

QString DiagnosticoCopiasSeguridad()
{
    const QString carpeta = ValorINIDiagnostico(QStringLiteral("UbicacionArchivosCopia"));
    if (carpeta.isEmpty()) return QString();
    const TDateTime medianoche = Date();
    QString lineas;
    for (const QString &base : ValorINIDiagnostico(QStringLiteral("BasesDatos")).split(QStringLiteral("·"))) {
        if (base.trimmed().isEmpty()) continue;
        TDateTime masReciente = 0;
        bool reciente = false;
        QDirIterator it(QDir::fromNativeSeparators(carpeta), {base + QStringLiteral("_*.bak")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext() && !reciente) {
            const TDateTime fecha = FechaCopiaSeguridad(QFileInfo(it.next()));
            if (fecha > masReciente) masReciente = fecha;
            reciente = medianoche - fecha <= 1;
        }
        if (!reciente)
            lineas += QStringLiteral("- La base de datos ") + base
                + QStringLiteral(" no tiene copia de seguridad desde hace ") + FloatToStr(medianoche - masReciente)
                + QStringLiteral(" días.") + kFinLineaDiagnostico;
    }
    return lineas;
}

bool MotorClienteServidorDiagnostico()
{
    return ProviderMSSQL.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0;
}

QString DiagnosticoAgente()
{
    const QString servicio = ValorINIDiagnostico(QStringLiteral("NombreServicioAgenteMSSQL"));
    if (servicio.isEmpty())
        return QStringLiteral("- No tiene configurado el sistema de alerta sobre la actividad del Agente de SQL Server ")
            + QStringLiteral("(Gestor de Aplicaciones/Configuración/Configuración de Sistema/Microsoft SQL Server)")
            + kFinLineaDiagnostico;
    if (servicio == QLatin1String("Externo")) return QString();
    const QString resultado = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT * FROM master.dbo.sysprocesses WHERE program_name LIKE '%agent%generic%'"),
        QStringLiteral("DatabaseGeneral"), QString());
    if (!resultado.isEmpty() && !resultado.startsWith(QLatin1String("Error"))) return QString();
    QString lineas = QStringLiteral("- El servicio de Agente de SQL Server no está iniciado. ")
        + QStringLiteral("Este servicio es necesario para realizar copias de seguridad periódicas.") + kFinLineaDiagnostico;
    if (!resultado.isEmpty()) lineas += u'(' + resultado + u')' + kFinLineaDiagnostico;
    return lineas;
}

} // namespace

QString TfGENEDIAG::DiagnosticoMotorBaseDatos()
{
    QString lineas;
    if (ObtenerValorParametro(QStringLiteral("DiagnosticoRealizacionBackupBD"), OpcionesDiagnostico) == QLatin1String("SI"))
        lineas += DiagnosticoCopiasSeguridad();
    if (!MotorClienteServidorDiagnostico()) return lineas;
    if (!VersionSQLServer.contains(QLatin1String("Express Edition"))
        && ObtenerValorParametro(QStringLiteral("DiagnosticoAgenteMSSQL"), OpcionesDiagnostico) == QLatin1String("SI"))
        lineas += DiagnosticoAgente();
    if (ObtenerValorParametro(QStringLiteral("DiagnosticoPswMSSQL"), OpcionesDiagnostico) != QLatin1String("NO")
        && ClaveUsuarioSQL.isEmpty())
        lineas += QStringLiteral("- No hay definida una contraseña para MS SQL Server. ")
            + QStringLiteral("Una contraseña evitará accesos no deseados a los datos del sistema desde una aplicación externa.")
            + kFinLineaDiagnostico;
    return lineas;
}
