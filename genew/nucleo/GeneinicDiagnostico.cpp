// The installation diagnoses run at start: each topic checks what the installation needs and
// reports the anomalies it finds; the result is true when there is nothing to report.
//
// Of the topics, only the database engine's backup check applies to this system. The Windows
// registry ("Configuracion": HTML Help zones, network time, file-system caching) and the COM
// libraries' registration ("RegistroDLL") have nothing to check here; the embedded server has
// neither a SQL Server Agent nor server logins, so its agent and password checks are left out.
#include "genew/nucleo/Geneinic.h"

#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/IniFile.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {

// The value of a key from the first section of the INI file that assigns it.
QString ValorINICualquierSeccion(const QString &clave)
{
    try {
        const TIniFile ini(ArchivoINI);
        for (const QString &seccion : ini.ReadSections()) {
            const QString valor = ini.ReadString(seccion, clave, QString());
            if (!valor.isEmpty()) return valor;
        }
    } catch (const std::exception &) {
    }
    return QString();
}

TDateTime FechaArchivo(const QFileInfo &archivo)
{
    const QDateTime m = archivo.lastModified();
    return EncodeDateTime(m.date().year(), m.date().month(), m.date().day(), m.time().hour(),
                          m.time().minute(), m.time().second(), m.time().msec());
}

// Backups: for each database of "BasesDatos" (names separated by "·"), the newest file
// name + "_*.bak" in the folder "UbicacionArchivosCopia" and its sub-folders must be at most a
// day older than today's midnight.
QString DiagnosticoCopiasSeguridad()
{
    const QString carpeta = ValorINICualquierSeccion(QStringLiteral("UbicacionArchivosCopia"));
    if (carpeta.isEmpty()) return QString();
    const TDateTime medianoche = Date();
    QString lineas;
    for (const QString &base : ValorINICualquierSeccion(QStringLiteral("BasesDatos")).split(QStringLiteral("·"))) {
        if (base.isEmpty()) continue;
        TDateTime masReciente = 0;
        bool reciente = false;
        QDirIterator it(carpeta, {base + QStringLiteral("_*.bak")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext() && !reciente) {
            const TDateTime fecha = FechaArchivo(QFileInfo(it.next()));
            if (fecha > masReciente) masReciente = fecha;
            reciente = medianoche - fecha <= 1;
        }
        if (!reciente)
            lineas += QStringLiteral("- La base de datos ") + base
                + QStringLiteral(" no tiene copia de seguridad desde hace ") + FloatToStr(medianoche - masReciente)
                + QStringLiteral(" días.") + QStringLiteral("\r\n");
    }
    return lineas;
}

} // namespace

bool TfGENEINIC::DiagnosticoInstalacionOK(const QString &Opciones)
{
    QString informe;
    if (Opciones.contains(QLatin1String("MotorBaseDatos"))) {
        QString lineas;
        if (ObtenerValorParametro(QStringLiteral("DiagnosticoRealizacionBackupBD"), TextoDiagnostico)
            == QLatin1String("SI"))
            lineas += DiagnosticoCopiasSeguridad();
        if (!lineas.isEmpty())
            informe += QStringLiteral("Las siguientes anomalías han sido detectadas en Microsoft SQL Server ")
                + QStringLiteral("y deben ser reconfiguradas manualmente: ") + QStringLiteral("\r\n\r\n") + lineas;
    }
    if (informe.isEmpty()) return true;
    MensajeInformacionSegunSilencio(informe);
    return false;
}
