// TMDVRX: the step logs of the invoice and DeCA exchanges, one dated line per step in a file
// of the data folder's "LogVRX" (the program's folder may not be writable).
#include "fiscal/VRXMODU.h"

#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/FormatDateTime.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace {

// Lista is a reference to the caller's pointer, so the list created on the first write stays in
// the caller's member and is reused. Each call reloads the file, adds one line and rewrites it
// whole.
void EscribirLinea(QStringList *&Lista, const QString &Flag, const QString &Texto, const QString &NombreArchivo)
{
    // Unless the parameter is exactly "SI", the call returns before it creates a folder or file.
    if (!ModuloDatos || ModuloDatos->ValorParamGenerales(Flag) != QLatin1String("SI")) return;
    const QString carpeta = TMDVRX::CarpetaLogVRX();
    QDir().mkpath(carpeta);
    const QString ruta = carpeta + QDir::separator() + NombreArchivo;
    if (!Lista) Lista = new QStringList;
    Lista->clear();
    QFile entrada(ruta);
    // A file that cannot be opened leaves the list empty, so the log starts with the new line.
    // Skipping empty parts drops the piece after the final line break, which would otherwise add a
    // blank line at each rewrite.
    if (entrada.open(QIODevice::ReadOnly))
        *Lista = QString::fromUtf8(entrada.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    Lista->append(QStringLiteral("(") + DateToStr(Date()) + u'-' + TimeToStr(Time()) + QStringLiteral(") - ") + Texto);
    // QSaveFile replaces the log only in commit(), so a failed write leaves the previous contents
    // in place.
    QSaveFile salida(ruta);
    if (!salida.open(QIODevice::WriteOnly)) throw std::runtime_error(("No se puede crear el archivo " + ruta).toStdString());
    salida.write((Lista->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    if (!salida.commit()) throw std::runtime_error(("No se puede escribir el archivo " + ruta).toStdString());
}

// The name holds the time to the second, so two calls can give two files. A caller must keep one
// name for all the steps of an exchange.
QString NombreLog(const QString &Prefijo, int Numero)
{
    return Prefijo + QString::number(Numero) + QDateTime::currentDateTime().toString(QStringLiteral("_yyyy-MM-dd_hhmmss"))
         + QStringLiteral(".LOG");
}

} // namespace

QString TMDVRX::CarpetaLogVRX()
{
    // Trailing separators of both styles are removed first, so the path gets exactly one before
    // "LogVRX".
    QString carpeta = CarpetaDatos;
    while (carpeta.endsWith(u'/') || carpeta.endsWith(u'\\')) carpeta.chop(1);
    return carpeta + QDir::separator() + QStringLiteral("LogVRX");
}

QString TMDVRX::NombreLogFactura(int Numero)
{
    return NombreLog(QStringLiteral("NFact_"), Numero);
}

QString TMDVRX::NombreLogDocumento(int Numero)
{
    return NombreLog(QStringLiteral("NDoc_"), Numero);
}

void TMDVRX::EscribirLogVRX(const QString &Texto, const QString &NombreArchivo)
{
    EscribirLinea(ListaLogVRX, QStringLiteral("TieneLOGVRX"), Texto, NombreArchivo);
}

// The separate flag and list let this log be switched on independently of the invoice one.
void TMDVRX::EscribirLogDeCA(const QString &Texto, const QString &NombreArchivo)
{
    EscribirLinea(ListaLogDeCA, QStringLiteral("TieneLOGDeCA"), Texto, NombreArchivo);
}

// NumeroFacturaEnCurso, AccionEnCurso and ArchivoLogEnCurso must be set before the first step.
// Nothing separates the action from Texto, so Texto must bring its own space: "3", invoice 25,
// action "Alta" and " OK" end in "Acción: Alta OK".
void TMDVRX::PasoLog(const QString &Numero, const QString &Texto)
{
    EscribirLogVRX(Numero + QStringLiteral(". Envío de Factura N. ") + QString::number(NumeroFacturaEnCurso) + QStringLiteral(" a VRX, Acción: ")
                       + AccionEnCurso + Texto,
                   ArchivoLogEnCurso);
}
