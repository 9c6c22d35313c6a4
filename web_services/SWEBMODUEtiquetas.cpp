// TMDServiciosWeb: the label output of the carrier shipments: the label printer of a note, the
// labels printed in their three shapes (PDF documents, label-printer texts and images), the PDF
// labels carriers give by address, and the delivery note as a customs PDF for the carriers that
// want one.
#include "web_services/SWEBMODU.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "platform/net/ClienteHTTP.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"
#include "platform/ui/TrabajoPDFPaginas.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>

#include <memory>
#include <stdexcept>

namespace {

// A label's download: its time and its size are bounded.
constexpr int kSegundosDescargaEtiqueta = 10;
constexpr qint64 kTamanoMaximoEtiquetaPDF = 8 * 1024 * 1024;

// The installed printer of that name; the default printer (the empty name) for a name that is
// not installed.
QString ImpresoraInstalada(const QString &Nombre)
{
    return NombresImpresoras().contains(Nombre) ? Nombre : QString();
}

// The print dialog of the core data module (one of its own while the module does not exist):
// false when the user cancelled it. The printer chosen becomes the current one.
bool ElegirImpresora()
{
    std::unique_ptr<TPrintDialog> propio;
    TPrintDialog *dialogo = ModuloDatos ? ModuloDatos->PrintDialog1 : nullptr;
    if (!dialogo) {
        propio = std::make_unique<TPrintDialog>();
        dialogo = propio.get();
    }
    return dialogo->Execute();
}

} // namespace

QString TMDServiciosWeb::GetImpresoraEtiquetas(const QString &CfgServicioWeb, int NumeroAlbaran)
{
    const QString transporte =
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT CodigoTransporte  FROM ALBARAN  WHERE NumeroAlbaran = ")
                                               + QString::number(NumeroAlbaran),
                                           QString(), QString())
            .trimmed();
    QString impresora;
    if (!transporte.startsWith(QLatin1String("Error")))
        impresora = TModuloDatos::LeerValorArchivoINI(QString(), QStringLiteral("Configuración ") + GetNombreUsuarioWindows(),
                                                      QStringLiteral("ImpresoraEtiquetasTransportista_") + transporte, QString());
    if (!impresora.isEmpty()) return impresora;
    return ValorConfiguracion(CfgServicioWeb, QStringLiteral("Impresora")).trimmed();
}

QByteArray TMDServiciosWeb::DescargarEtiquetaPDF(const QString &Direccion)
{
    // The HTTP client itself refuses any address that is not http or https.
    TPeticionHTTP peticion;
    peticion.Direccion = Direccion.trimmed();
    peticion.Metodo = "GET";
    peticion.Cabeceras << std::pair<QByteArray, QByteArray>("User-Agent", "Mozilla/5.0");
    peticion.SegundosConexion = kSegundosDescargaEtiqueta;
    peticion.SegundosTotal = kSegundosDescargaEtiqueta;
    peticion.TamanoMaximoRespuesta = kTamanoMaximoEtiquetaPDF;
    TRespuestaHTTP respuesta;
    QString error;
    if (!EnviarPeticionHTTP(peticion, respuesta, error)) throw std::runtime_error(error.toStdString());
    if (respuesta.Estado != 200)
        throw std::runtime_error(QStringLiteral("La descarga de la etiqueta ha respondido HTTP %1.").arg(respuesta.Estado).toStdString());
    if (!respuesta.Cuerpo.startsWith("%PDF-")) throw std::runtime_error("La etiqueta descargada no es un documento PDF.");
    return respuesta.Cuerpo;
}

void TMDServiciosWeb::ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora)
{
    QFile archivo(PathArchivo);
    if (!archivo.open(QIODevice::ReadOnly)) throw EFOpenError(QStringLiteral("No se puede abrir el archivo ") + PathArchivo);
    QString impresora = ImpresoraInstalada(Impresora);
    if (Impresora.isEmpty()) {
        if (!ElegirImpresora()) return;
        impresora = NombreImpresoraActual();
    }
    const QString error = EnviarTrabajoPDFPorPaginas(impresora, QFileInfo(PathArchivo).fileName(), archivo.readAll());
    if (!error.isEmpty()) MensajeSegunSilencio(QStringLiteral("¡Error Imprimiendo!. Motivo: ") + error);
}

void TMDServiciosWeb::ImprimirEtiquetaTexto(const QString &Texto, const QString &Impresora)
{
    // The label printer's language is written byte for byte, as the carrier sent it.
    const QString error = EnviarTrabajoCrudo(ImpresoraInstalada(Impresora), QStringLiteral("Etiqueta"), Texto.toLatin1());
    if (!error.isEmpty()) MensajeSegunSilencio(QStringLiteral("¡Error Imprimiendo!. Motivo: ") + error);
}

void TMDServiciosWeb::ImprimirEtiquetaImagen(const QString &PathArchivo, const QString &Impresora)
{
    // A ".GIF" file in any case is read as a GIF picture; any other as the picture its content
    // is (bitmap, PNG, JPEG).
    const bool gif = QFileInfo(PathArchivo).suffix().compare(QLatin1String("GIF"), Qt::CaseInsensitive) == 0;
    QImageReader lector(PathArchivo, gif ? QByteArray("gif") : QByteArray());
    lector.setAutoDetectImageFormat(!gif);
    const QImage imagen = lector.read();
    if (imagen.isNull())
        throw EFOpenError(QStringLiteral("No se puede cargar la imagen ") + PathArchivo + QStringLiteral(": ") + lector.errorString());
    SeleccionarImpresoraPorDefecto();
    if (!Impresora.isEmpty()) SeleccionarImpresora(Impresora);
    else if (!ElegirImpresora()) return;
    QPrinter *dispositivo = DispositivoTrabajoImpresion();
    dispositivo->setDocName(QFileInfo(PathArchivo).fileName());
    QPainter pintor;
    if (!pintor.begin(dispositivo)) {
        MensajeSegunSilencio(QStringLiteral("¡Error Imprimiendo!. Motivo: ") + QStringLiteral("la impresora no acepta el trabajo"));
        return;
    }
    pintor.drawImage(QPoint(0, 0), imagen);
    pintor.end();
}

void TMDServiciosWeb::ObtenerAlbaranPDFBase64(int NumeroAlbaran, QString &Resultado)
{
    Resultado.clear();
    const auto &listar = ServiciosPackingListExpedicion().ListarAlbaranAduanaPDF;
    if (!listar) throw ENoDisponible(QStringLiteral("TfFACTLALB.pbListarClick"));
    const QString ruta = QDir(CarpetaTemporal.isEmpty() ? QDir::tempPath() : CarpetaTemporal)
                             .filePath(GenerarIdentificadorUnico() + u'_' + QString::number(NumeroAlbaran) + QStringLiteral(".pdf"));
    if (!listar(NumeroAlbaran, ruta)) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    struct Cursor
    {
        ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
    } cursor;
    Esperar(RetardoGrabacionPDF);
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) throw EFOpenError(QStringLiteral("No se puede abrir el archivo ") + ruta);
    Resultado = QString::fromLatin1(archivo.readAll().toBase64());
    archivo.close();
    QFile::remove(ruta);
}
