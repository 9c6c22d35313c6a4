// Starting the suite's companion dashboard program with the user's identity.
//
// The program is the INI setting "ProgramaDashboard" (section "Configuración"), by default
// "Clarimond/Clarimond" in the program folder. It is started directly, never through a shell:
// the caller's parameters are cut into items as a command line is (double quotes keep an item
// together), followed by "C=" and the start file, "I=" and the INI file when there is one, and
// "A=" and the look for the looks the dashboard knows. The start file holds the user, the
// company and the caller's configuration; the key stays empty, as the program keeps no clear
// key after the login. It is readable by the user alone and deleted when the dashboard ends.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "platform/rtl/TextEncoding.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace genemodu;

namespace {

QString ProgramaDashboard()
{
    return TModuloDatos::LeerValorArchivoINI(QString(), QStringLiteral("Configuración"),
                                             QStringLiteral("ProgramaDashboard"),
                                             CarpetaPrograma + QStringLiteral("Clarimond/Clarimond"));
}

QString TextoArchivoInicio(const QString &Configuracion)
{
    QString texto = QStringLiteral("__CodigoUsuario=") + QString::number(CodigoUsuarioActual)
                    + QStringLiteral("\r\n__ClaveAcceso=\r\n__CodigoEmpresa=") + QString::number(CodigoEmpresaActual)
                    + QStringLiteral("\r\n") + Configuracion;
    if (!texto.endsWith(QLatin1String("\r\n"))) texto += QStringLiteral("\r\n");
    return texto;
}

// The start file, created readable and writable by its owner alone before anything is written
// into it, and removed when the object goes.
class ArchivoInicio
{
public:
    explicit ArchivoInicio(const QString &Configuracion)
        : ruta(generuti::UnirRuta(CarpetaTemporal, QStringLiteral("Clarimond_") + GenerarIdentificadorUnico()
                                                       + QStringLiteral(".TMP")))
    {
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
        archivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QByteArray datos = encodeText(TextoArchivoInicio(Configuracion), TextEncoding::Windows1252);
        escrito = archivo.write(datos) == datos.size();
    }
    ~ArchivoInicio() { QFile::remove(ruta); }
    ArchivoInicio(const ArchivoInicio &) = delete;
    ArchivoInicio &operator=(const ArchivoInicio &) = delete;

    QString ruta;
    bool escrito = false;
};

bool AspectoConocido(const QString &aspecto)
{
    for (const char *a : {"Delhi", "Calpe", "Habana", "Dublin"})
        if (aspecto == QLatin1String(a)) return true;
    return false;
}

} // namespace

void TModuloDatos::MostrarDashboardCM(const QString &Parametros, const QString &Configuracion)
{
    const QString programa = ProgramaDashboard();
    const QFileInfo info(programa);
    if (!info.isFile() || !info.isExecutable()) {
        MensajeSegunSilencio(QStringLiteral("¡No se encuentra el programa del dashboard ") + programa + QStringLiteral("!"));
        return;
    }
    const ArchivoInicio inicio(Configuracion);
    if (!inicio.escrito) {
        MensajeSegunSilencio(QStringLiteral("¡No es posible crear el archivo de inicio del dashboard ") + inicio.ruta
                             + QStringLiteral("!"));
        return;
    }
    QStringList argumentos = QProcess::splitCommand(Parametros);
    argumentos << QStringLiteral("C=") + inicio.ruta;
    if (!ArchivoINI.isEmpty()) argumentos << QStringLiteral("I=") + ArchivoINI;
    if (AspectoConocido(AspectoAplicacion)) argumentos << QStringLiteral("A=") + AspectoAplicacion;
    CursorEspera cursor;
    if (EjecutarProceso(programa, argumentos) != 0)
        MensajeSegunSilencio(QStringLiteral("¡No es posible ejecutar el programa del dashboard ") + programa + QStringLiteral("!"));
}
