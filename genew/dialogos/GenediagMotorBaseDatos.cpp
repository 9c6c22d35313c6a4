// TfGENEDIAG: the database engine's topic. Backups: for each database of "BasesDatos" (names
// separated by "·") the newest file name + "_*.bak" in the folder "UbicacionArchivosCopia" and
// its sub-folders must be at most a day older than today's midnight; a folder that does not
// exist or cannot be read holds no copy. The server password is checked only on a PostgreSQL
// site, against the login the site really took; the embedded server has no logins.
#include "genew/dialogos/Genediag.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"
#include "platform/server/engine/EngineDriver.h"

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

bool SitioPostgreSQLDiagnostico()
{
    return ProviderMSSQL.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0;
}

// The site let this program in without a password (peer or trust authentication of the
// role), as the engine of the general database tells; without that connection the INI
// file's empty password is all there is to go by.
bool AccesoSinContrasenaDiagnostico()
{
    TKRMDatabase *general = genemodu::ConexionKernel(QStringLiteral("DatabaseGeneral"));
    if (!general || !general->Connected()) return true;
    return general->Session().server().driver().loginWithoutPassword();
}

} // namespace

QString TfGENEDIAG::MotorDiagnosticado()
{
    return SitioPostgreSQLDiagnostico() ? QStringLiteral("PostgreSQL") : QStringLiteral("Microsoft SQL Server");
}

QString TfGENEDIAG::DiagnosticoMotorBaseDatos()
{
    QString lineas;
    if (ObtenerValorParametro(QStringLiteral("DiagnosticoRealizacionBackupBD"), OpcionesDiagnostico) == QLatin1String("SI"))
        lineas += DiagnosticoCopiasSeguridad();
    // The embedded server has no logins. PostgreSQL has no agent: the periodic copies of a site
    // are its pg_dump, kept by the site's administrator.
    if (!SitioPostgreSQLDiagnostico()) return lineas;
    if (ObtenerValorParametro(QStringLiteral("DiagnosticoPswMSSQL"), OpcionesDiagnostico) != QLatin1String("NO")
        && ClaveUsuarioSQL.isEmpty() && AccesoSinContrasenaDiagnostico())
        lineas += QStringLiteral("- No hay definida una contraseña para PostgreSQL. ")
            + QStringLiteral("Una contraseña evitará accesos no deseados a los datos del sistema desde una aplicación externa.")
            + kFinLineaDiagnostico;
    return lineas;
}
