#include "genew/rutinas/GenerutiProcesos.h"

#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/StringList.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <array>

namespace {

const QString kArchivoAyuda = QStringLiteral("KRMVEX.CHM");

// The name given by NombrarProgramaEnEjecucion, if any.
QString &NombreProgramaNombrado()
{
    static QString nombre;
    return nombre;
}

QString NombreEjecutable()
{
    if (!NombreProgramaNombrado().isEmpty()) return NombreProgramaNombrado();
    const QString ruta = QCoreApplication::instance()
                             ? QCoreApplication::applicationFilePath()
                             : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(ruta).fileName();
}

// Program and arguments of a command line; the program's path with "/" separators.
QStringList Partir(const QString &lineaComandos)
{
    QStringList partes = QProcess::splitCommand(lineaComandos);
    if (!partes.isEmpty())
        partes.first() = generuti::RutaNativa(partes.first());
    return partes;
}

struct TipoDocumento {
    const char *tipo;
    std::array<const char *, 6> extensiones;
};

const std::array kTiposDocumento = {
    TipoDocumento{"Word", {"DOC", "DOCX"}},
    TipoDocumento{"Excel", {"XLS", "XLSX"}},
    TipoDocumento{"PowerPoint", {"PPT", "PPTX"}},
    TipoDocumento{"Pdf", {"PDF"}},
    TipoDocumento{"Img", {"JPG", "JPEG", "PNG", "BMP", "GIF", "TIFF"}},
    TipoDocumento{"Audio", {"WAV"}},
};

} // namespace

namespace generuti {

int IniciarPrograma(const QString &lineaComandos)
{
    const QStringList partes = Partir(lineaComandos);
    if (partes.isEmpty() || partes.first().isEmpty())
        return 2;
    QString programa = partes.first();
    if (programa.contains(u'/')) {
        const QFileInfo info(programa);
        if (!info.absoluteDir().exists())
            return 3;
        if (!info.exists())
            return 2;
        if (info.isDir() || !info.isExecutable())
            return 11;
    } else {
        programa = QStandardPaths::findExecutable(programa);
        if (programa.isEmpty())
            return 2;
    }
    return QProcess::startDetached(programa, partes.mid(1)) ? 33 : 11;
}

QString UnirRuta(const QString &carpeta, const QString &nombre)
{
    return carpeta.isEmpty() ? nombre : AnadirSeparador(carpeta) + nombre;
}

} // namespace generuti

void Esperar(int milisegundos)
{
    if (milisegundos <= 0)
        return;
    if (!QCoreApplication::instance()) {
        QThread::msleep(ulong(milisegundos));
        return;
    }
    QEventLoop bucle;
    QTimer::singleShot(milisegundos, &bucle, &QEventLoop::quit);
    bucle.exec();
}

bool EsProgramaEnEjecucion(const QString &programa)
{
    if (programa.isEmpty())
        return false;
    const QString ejecutable = NombreEjecutable().toUpper();
    QString nombre = programa.toUpper();
    if (nombre.endsWith(QStringLiteral(".EXE")) && !ejecutable.endsWith(QStringLiteral(".EXE")))
        nombre.chop(4);
    if (nombre.isEmpty())
        return false;
    return ejecutable == nombre || ejecutable.contains(nombre);
}

void NombrarProgramaEnEjecucion(const QString &nombre)
{
    NombreProgramaNombrado() = nombre;
}

bool EsExtensionDeTipoDocumento(const QString &archivo, const QString &tipoDocumento)
{
    const QString texto = archivo.toUpper();
    for (const TipoDocumento &t : kTiposDocumento) {
        if (tipoDocumento != QLatin1String(t.tipo))
            continue;
        for (const char *extension : t.extensiones)
            if (extension && texto.endsWith(QLatin1String(extension)))
                return true;
    }
    return false;
}

QString CopiarArchivoAyuda()
{
    const QString temporal =
        generuti::UnirRuta(generuti::ValorKernel(QStringLiteral("CarpetaTemporal")), kArchivoAyuda);
    const QString programa =
        generuti::UnirRuta(generuti::ValorKernel(QStringLiteral("CarpetaPrograma")), kArchivoAyuda);
    if (QFileInfo::exists(generuti::RutaNativa(temporal)) || CopiarArchivo(programa, temporal))
        return temporal;
    return programa;
}

void EjecutarAplicacion(const QString &lineaComandos, const QString &opciones)
{
    QString mensaje;
    try {
        switch (const int codigo = generuti::IniciarPrograma(lineaComandos)) {
        case 33:
            return;
        case 0:
            mensaje = QStringLiteral("Memoria o Recursos Insuficientes.");
            break;
        case 11:
            mensaje = QStringLiteral("El archivo ") + lineaComandos
                      + QStringLiteral(" no es válido o no es una aplicación Win32.");
            break;
        case 2:
            mensaje = QStringLiteral("El archivo ") + lineaComandos
                      + QStringLiteral(" no ha sido encontrado.");
            break;
        case 3:
            mensaje = QStringLiteral("El camino(path) del archivo ") + lineaComandos
                      + QStringLiteral(" no ha sido encontrado.");
            break;
        default:
            mensaje = QStringLiteral("Error desconocido de tipo %1.").arg(codigo);
        }
    } catch (...) {
        mensaje = QStringLiteral("Memoria o Recursos Insuficientes.");
    }
    if (!opciones.contains(QStringLiteral("SinMensaje")))
        generuti::MostrarMensajeSimple(mensaje);
}

int EjecutarProceso(const QString &lineaComandos, int estadoVentana, const QString &opciones)
{
    Q_UNUSED(estadoVentana);
    Q_UNUSED(opciones); // "MSDOS" asks for a console window of its own: there is none here
    const QStringList partes = Partir(lineaComandos);
    if (partes.isEmpty())
        return -1;
    return EjecutarProceso(partes.first(), partes.mid(1));
}

int EjecutarProceso(const QString &programa, const QStringList &argumentos)
{
    if (programa.isEmpty())
        return -1;
    QProcess proceso;
    proceso.setProgram(programa);
    proceso.setArguments(argumentos);
    proceso.setProcessChannelMode(QProcess::ForwardedChannels);
    proceso.start();
    if (!proceso.waitForStarted(-1))
        return -1;
    proceso.closeWriteChannel();
    proceso.waitForFinished(-1);
    return 0;
}

int EjecutarProcesoMSDOS(const QString &lineaComandos, int estadoVentana)
{
    return EjecutarProceso(lineaComandos, estadoVentana, QStringLiteral("MSDOS"));
}

bool GuardarTextoEnArchivo(const QString &archivo, const QString &texto)
{
    TStringList lineas;
    lineas.setText(texto);
    lineas.SaveToFile(generuti::RutaNativa(archivo), TextEncoding::Windows1252);
    return true;
}

QString GenerarIdentificadorUnico()
{
    return NewGUIDStringWithoutBraces();
}
