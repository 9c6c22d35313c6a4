// TfFACTFDCA: printing the PDF the reporting service keeps for a sent DeCA. The link stored
// with the DeCA is outside input: only an http or https address is fetched, the answer is
// bounded in time and size and must be a PDF, and it is written to a file of the program's
// own naming in the temporary folder, deleted once printed or refused.
#include "sales/FACTFDCA.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/net/ClienteHTTP.h"
#include "platform/ui/PrintDialog.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <stdexcept>

namespace {

// Takes a sent DeCA from its stored link to the printer within one click. pbImprimirClick first
// turns away unsaved edits, an absent DeCA and one without an Id, then reads the link, downloads
// the answer, checks it, writes it to disk and opens the print dialog. The helpers judge the link,
// choose the folder and word the HTTP status for the message. The temporary file's guard is
// created before the download, so the exits that follow it also remove the file.
constexpr int kSegundosConexion = 15;
constexpr int kSegundosRespuesta = 30;
// 33,554,432 bytes, a product that still fits the int in which it is computed.
constexpr qint64 kTamanoMaximoPDF = 32 * 1024 * 1024;

// The reason phrase of the common HTTP status codes.
QString TextoEstadoHTTP(long Estado)
{
    // Used only to word the failure message; a code not listed adds no phrase, so 418 is shown as
    // "(418 )".
    switch (Estado) {
    case 200: return QStringLiteral("OK");
    case 204: return QStringLiteral("No Content");
    case 301: return QStringLiteral("Moved Permanently");
    case 302: return QStringLiteral("Found");
    case 303: return QStringLiteral("See Other");
    case 307: return QStringLiteral("Temporary Redirect");
    case 308: return QStringLiteral("Permanent Redirect");
    case 400: return QStringLiteral("Bad Request");
    case 401: return QStringLiteral("Unauthorized");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("Not Found");
    case 410: return QStringLiteral("Gone");
    case 429: return QStringLiteral("Too Many Requests");
    case 500: return QStringLiteral("Internal Server Error");
    case 502: return QStringLiteral("Bad Gateway");
    case 503: return QStringLiteral("Service Unavailable");
    case 504: return QStringLiteral("Gateway Timeout");
    default: return QString();
    }
}

// Whether the stored link may be fetched: an http or https address with a host.
bool EsEnlaceDescargable(const QString &Enlace)
{
    const QUrl url(Enlace, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    return url.isValid() && (esquema == QLatin1String("http") || esquema == QLatin1String("https")) && !url.host().isEmpty();
}

QString CarpetaTemporalDeCA()
{
    const QString carpeta = DirectorioTemporalWindows.trimmed();
    return carpeta.isEmpty() ? QDir::tempPath() : carpeta;
}

// Deletes the file when it goes out of scope, whatever happened in between.
class ArchivoTemporal
{
public:
    explicit ArchivoTemporal(QString Ruta) : ruta(std::move(Ruta)) {}
    // Removing a file that was never created merely returns false, so the guard can exist before
    // the download has succeeded.
    ~ArchivoTemporal() { QFile::remove(ruta); }
    // A copy would delete the file in its own destructor while the first object was still using
    // it.
    ArchivoTemporal(const ArchivoTemporal &) = delete;
    ArchivoTemporal &operator=(const ArchivoTemporal &) = delete;
    const QString ruta;
};

} // namespace

void TfFACTFDCA::pbImprimirClick(QObject *)
{
    // Tested before the number is read, since the link is searched by number in the database and a
    // header still being edited may not be stored yet.
    if (EnEdicion(Table1)) {
        MensajeInformacionSegunSilencio(QStringLiteral("Debe guardar los datos antes de imprimir el documento"));
        return;
    }
    const int numero = NumeroDeCAActual();
    if (numero == 0) return;
    if (TextoCampo(Table1, "Id").trimmed().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("El documento DeCA no se ha enviado al servicio de VRX. Aún no se dispone de PDF."));
        return;
    }
    bool fallida = false;
    // ClaveTabla is compared as text, which is why the number is quoted. Only the first row
    // counts.
    const QString enlace = TModuloDatos::EjecutarSentenciaSQL(
                               QStringLiteral("SELECT Ubicacion FROM DOCUTRON  WHERE NombreTabla = ") + Entrecomillar(QStringLiteral("DECA"))
                                   + QStringLiteral("    AND ClaveTabla = ") + Entrecomillar(QString::number(numero))
                                   + QStringLiteral("    AND Nombre = ") + Entrecomillar(QStringLiteral("pdfURL")),
                               QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida)
                               .section(QStringLiteral("\r\n"), 0, 0)
                               .trimmed();
    if (fallida || !enlace.left(4).toLower().startsWith(QLatin1String("http")) || !EsEnlaceDescargable(enlace)) {
        MensajeSegunSilencio(QStringLiteral("No se ha encontrado el enlace al PDF del documento DeCA."));
        return;
    }

    // The unique identifier keeps two prints of the same DeCA from sharing a file. Declared
    // outside the try, the guard outlives the QFile inside it, so the handle is closed before the
    // deletion; Windows may refuse to delete an open file.
    const ArchivoTemporal archivo(QDir(CarpetaTemporalDeCA()).filePath(GenerarIdentificadorUnico() + QStringLiteral("_DeCA")
                                                                   + QString::number(numero) + QStringLiteral(".pdf")));
    try {
        TRespuestaHTTP respuesta;
        {
            // The inner block ends the wait cursor before a message or the print dialog appears;
            // respuesta is declared outside it to survive.
            CursorEspera espera;
            TPeticionHTTP peticion;
            peticion.Direccion = enlace;
            peticion.Metodo = "GET";
            peticion.SegundosConexion = kSegundosConexion;
            peticion.SegundosTotal = kSegundosRespuesta;
            peticion.TamanoMaximoRespuesta = kTamanoMaximoPDF;
            QString error;
            if (!EnviarPeticionHTTP(peticion, respuesta, error)) throw std::runtime_error(error.toStdString());
        }
        // Both tests are needed: an error page can arrive with status 200, and only the leading
        // "%PDF-" tells it from a document.
        if (respuesta.Estado != 200 || !respuesta.Cuerpo.startsWith("%PDF-")) {
            MensajeSegunSilencio(QStringLiteral("No se ha podido descargar el PDF del documento DeCA (") + QString::number(respuesta.Estado)
                                 + u' ' + TextoEstadoHTTP(respuesta.Estado) + QStringLiteral(")."));
            return;
        }
        QFile pdf(archivo.ruta);
        // A short write, as on a full disk, counts as a failure, so a truncated PDF is not
        // printed.
        if (!pdf.open(QIODevice::WriteOnly) || pdf.write(respuesta.Cuerpo) != respuesta.Cuerpo.size())
            throw std::runtime_error(pdf.errorString().toStdString());
        // Closing flushes what is still buffered; printing earlier could read an incomplete file.
        pdf.close();
        if (!ModuloDatos || !ModuloDatos->PrintDialog1 || !fGENEINIC) return;
        // Cancelling the dialog prints nothing. The file is deleted when this function ends, so
        // ImprimirPDF must have finished with it by the time it returns.
        if (ModuloDatos->PrintDialog1->Execute()) fGENEINIC->ImprimirPDF(archivo.ruta, ModuloDatos->PrintDialog1->PrinterName());
    } catch (const std::exception &e) {
        // Download and write errors thrown above meet here and share one message.
        MensajeSegunSilencio(QStringLiteral("No se ha podido imprimir el PDF del documento DeCA: ") + QString::fromStdString(e.what()));
    }
}
