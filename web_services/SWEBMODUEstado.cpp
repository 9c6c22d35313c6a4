// TMDServiciosWeb: the shipment state a booking or a cancellation leaves on a delivery note,
// and the labels of an accepted booking stored, printed and removed from the temporary folder.
#include "web_services/SWEBMODU.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/DateTime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

// For statements whose result does not matter: it returns nothing, and a failure raises with the
// kernel's error text.
void Ejecutar(const QString &SentenciaSQL)
{
    bool fallida = false;
    const QString resultado = TModuloDatos::EjecutarSentenciaSQL(SentenciaSQL, QString(), QString(), fallida);
    if (fallida) throw std::runtime_error(resultado.toStdString());
}

// The text goes into the statements as it comes back, with no Entrecomillar around it.
QString FechaSQL(TDateTime Valor)
{
    return ConvertirVariantEnTexto(Variant::fromDateTime(Valor), QString());
}

} // namespace

// Writes the accepted shipment on the note and then adds it to ExpedicionesRegistradas, which
// GenerarExpedicion reads to turn a later failure into a warning. IdEtiquetasEnvio is optional:
// null leaves that column as it was, while a pointer to an empty text clears it.
void TMDServiciosWeb::MarcarExpedicionCorrecta(int NumeroAlbaran, const QString &IdEnvio, const QString *IdEtiquetasEnvio)
{
    // The note takes the shipment only while it has none, or the one this booking recorded:
    // a shipment another workstation recorded meanwhile is never overwritten.
    QStringList propias;
    // Lets one booking write its note more than once: after a first call with "A1", a second call
    // finds "A1" on the note and is still accepted.
    for (const QString &id : std::as_const(ExpedicionesRegistradas)) propias << Entrecomillar(id);
    const TDateTime ahora = Now();
    TKRMQuery marca(nullptr);
    // The condition travels in the UPDATE itself, so the check and the write are one step and no
    // other workstation can get in between.
    marca.SetSQLText(QStringLiteral("UPDATE ALBARAN SET   IdEnvio = ") + Entrecomillar(IdEnvio)
                     + (IdEtiquetasEnvio ? QStringLiteral(", IdEtiquetasEnvio = ") + Entrecomillar(*IdEtiquetasEnvio) : QString())
                     + QStringLiteral(", FechaSolicitudEnvio = ") + FechaSQL(Date()) + QStringLiteral(", HoraSolicitudEnvio = ")
                     + FechaSQL(ahora) + QStringLiteral(", SituacionEnvio = ") + Entrecomillar(QStringLiteral("Correcta"))
                     + QStringLiteral(" WHERE NumeroAlbaran = ") + QString::number(NumeroAlbaran)
                     + QStringLiteral(" AND (ISNULL(IdEnvio, '') = ''")
                     + (propias.isEmpty() ? QString() : QStringLiteral(" OR IdEnvio IN (") + propias.join(QStringLiteral(", ")) + u')')
                     + u')');
    if (!TModuloDatos::EjecutarQuery(&marca, QStringLiteral("ExecSQL,Silencio")))
        throw std::runtime_error(QStringLiteral("No se ha podido registrar la expedición %1 en el albarán %2.")
                                     .arg(IdEnvio)
                                     .arg(NumeroAlbaran)
                                     .toStdString());
    // The statement ran but changed no row: the note holds another shipment or does not exist. The
    // carrier has already accepted this one, so the message asks the user to delete it there.
    if (marca.RowsAffected() != 1)
        throw std::runtime_error(QStringLiteral("La expedición %1 no se ha registrado: el albarán %2 ya tiene otra expedición. "
                                                "Elimine la expedición %1 en el transportista.")
                                     .arg(IdEnvio)
                                     .arg(NumeroAlbaran)
                                     .toStdString());
    // Only after the row is confirmed; added earlier, a failed write would be reported as a
    // registered shipment.
    ExpedicionesRegistradas << IdEnvio;
}

// Returns the note to its state without a shipment, so MarcarExpedicionCorrecta accepts it again.
// The note is found by its number alone; IdEnvio only selects which labels are deleted.
void TMDServiciosWeb::AnularExpedicionAlbaran(int NumeroAlbaran, const QString &IdEnvio, bool BorrarEtiquetas)
{
    const QString vacio = Entrecomillar(QString());
    // A date column has no empty text, so day 0 stands for no date.
    const QString fechaVacia = FechaSQL(TDateTime(0.0));
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CfgEtiquetaServicioWeb = ") + vacio + QStringLiteral(", IdEnvio = ") + vacio
             + QStringLiteral(", IdEtiquetasEnvio = ") + vacio + QStringLiteral(", SituacionEnvio = ") + vacio
             + QStringLiteral(", FechaSolicitudEnvio = ") + fechaVacia + QStringLiteral(", HoraSolicitudEnvio = ") + fechaVacia
             + QStringLiteral(" WHERE NumeroAlbaran = ") + QString::number(NumeroAlbaran));
    if (!BorrarEtiquetas) return;
    // There is no "%" at the end, so the name must finish with the shipment's id: for 123
    // "Etiqueta-123" goes and "Etiqueta-1234" stays. Labels saved under names of another form are
    // not found.
    Ejecutar(QStringLiteral("DELETE FROM BLOBTAB WHERE NombreTabla = ") + Entrecomillar(QStringLiteral("ALBARAN"))
             + QStringLiteral(" AND ClaveTabla = ") + Entrecomillar(QString::number(NumeroAlbaran))
             + QStringLiteral(" AND Nombre LIKE ") + Entrecomillar(QStringLiteral("%Etiqueta-") + LiteralLike(IdEnvio)));
}

// Writes the label to a temporary file, stores that file with the note and then prints it. Storing
// comes first, so a printing failure still leaves the label available to print again.
void TMDServiciosWeb::GuardarEImprimirEtiqueta(int NumeroAlbaran, const QString &CfgServicioWeb, const QByteArray &Contenido,
                                               const QString &Nombre, const QString &IdObjeto, const QString &TipoObjeto,
                                               const QString &NombreArchivo)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.SetArchivoEnBLOBTAB"));
    const QString impresora = GetImpresoraEtiquetas(CfgServicioWeb, NumeroAlbaran);
    // The file's name is the program's: nothing of the carrier's reply reaches a path.
    QTemporaryDir carpeta(QDir(CarpetaTemporal.isEmpty() ? QDir::tempPath() : CarpetaTemporal).filePath(QStringLiteral("EtiquetaXXXXXX")));
    // QTemporaryDir deletes the folder and its contents when the method ends, also when an
    // exception leaves it.
    if (!carpeta.isValid()) throw EFCreateError(QStringLiteral("No se puede crear la carpeta temporal de la etiqueta"));
    // At most 120 characters of the given name are used, and in the loop below whatever is not an
    // ASCII letter, a digit, "-" or "_" becomes "_": "Etiq 12/3" gives "Etiq_12_3".
    QString base = NombreArchivo.isEmpty() ? QStringLiteral("Etiqueta-") + QString::number(NumeroAlbaran) : NombreArchivo.left(120);
    for (QChar &c : base)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_') c = u'_';
    const QString ruta = carpeta.filePath(base + u'.' + TipoObjeto.toUpper());
    QFile archivo(ruta);
    // A short write, as on a full disk, counts as a failure, so a cut label is neither stored nor
    // printed.
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(Contenido) != Contenido.size())
        throw EFCreateError(QStringLiteral("No se puede crear el archivo ") + ruta);
    // Closing flushes the contents to disk before the store and the printing open the file by its
    // path.
    archivo.close();
    if (!ModuloDatos->SetArchivoEnBLOBTAB(QStringLiteral("ALBARAN"), QString::number(NumeroAlbaran), IdObjeto, TipoObjeto, ruta,
                                          Nombre, QString()))
        throw std::runtime_error(QStringLiteral("No se ha podido guardar la etiqueta %1 del albarán %2.")
                                     .arg(Nombre)
                                     .arg(NumeroAlbaran)
                                     .toStdString());
    bool entero = false;
    int copias = ValorConfiguracion(CfgServicioWeb, QStringLiteral("Copias")).trimmed().toInt(&entero);
    // A missing or non-numeric setting means one copy. An explicit 0 is respected: the label is
    // stored and not printed.
    if (!entero) copias = 1;
    const QString tipo = TipoObjeto.toUpper();
    for (int i = 0; i < copias; ++i) {
        if (tipo == QLatin1String("PDF")) {
            ImprimirEtiquetaPDF(ruta, impresora);
        } else if (tipo == QLatin1String("PNG") || tipo == QLatin1String("GIF")) {
            ImprimirEtiquetaImagen(ruta, impresora);
        } else {
            // Any other type is sent as text straight from memory. Latin-1 maps each byte to one
            // character, so no byte of the label is lost in the conversion.
            ImprimirEtiquetaTexto(QString::fromLatin1(Contenido), impresora);
        }
    }
    // Printing may still be reading the file after the call returns, so the deletion waits.
    Esperar(EsperaBorradoEtiquetas);
    QFile::remove(ruta);
}

// Builds the answer for a shipment that stays booked although a later step failed.
// GenerarExpedicion passes the reason without its "Error:" prefix, so "Error: sin papel" ends the
// message as "sin papel".
QString TMDServiciosWeb::AdvertenciaEtiquetas(const QString &IdEnvio, const QString &Motivo)
{
    return QStringLiteral("Advertencia: La expedición ") + IdEnvio + QStringLiteral(" está registrada pero sus etiquetas no: ") + Motivo;
}
