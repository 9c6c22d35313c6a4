// TMDCompras: purchasing documents sent by e-mail as PDF files. The document's listing form is
// opened minimized, prints the document to a file of the temporary folder and closes; after
// the PDF delay the file goes out through the kernel's mail service. A listing that wrote no
// file (no format, nothing selected, cancelled) sends nothing and the user is told; the file
// never outlives the sending.
#include "purchasing/CCommodu.h"

#include "purchasing/CCOMLDSO.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

const QString kSinDocumentoPDF =
    QStringLiteral("¡No se ha generado el documento en formato PDF! El correo electrónico no ha sido enviado.");

// The progress window of one sending, closed on every path.
class Progreso
{
public:
    Progreso(const QString &Titulo, const QString &Documento) : m_titulo(Titulo)
    {
        TModuloDatos::MensajeProgreso(QStringLiteral("ON"), m_titulo, QStringLiteral("Listando..."), QString());
        Mensaje(QStringLiteral("Imprimiendo ") + Documento + QStringLiteral(" en formato PDF..."));
    }
    ~Progreso()
    {
        try {
            TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), m_titulo, QString(), QString());
        } catch (...) {
            // Closing the window must not hide what ended the sending.
        }
    }
    void Mensaje(const QString &Texto) { TModuloDatos::MensajeProgreso(QString(), m_titulo, Texto, QString()); }
    Progreso(const Progreso &) = delete;
    Progreso &operator=(const Progreso &) = delete;

private:
    QString m_titulo;
};

// Deletes the file when the sending ends, whatever happened.
class ArchivoTemporal
{
public:
    explicit ArchivoTemporal(QString Ruta) : m_ruta(std::move(Ruta)) { QFile::remove(m_ruta); }
    ~ArchivoTemporal() { QFile::remove(m_ruta); }
    const QString &Ruta() const { return m_ruta; }
    ArchivoTemporal(const ArchivoTemporal &) = delete;
    ArchivoTemporal &operator=(const ArchivoTemporal &) = delete;

private:
    QString m_ruta;
};

TModuloDatos &Modulo()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    return *ModuloDatos;
}

TfGENEINIC &Nucleo()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.EnviarEMail"));
    return *fGENEINIC;
}

// Opens the listing form of the class minimized, lists to the PDF file and closes the form;
// then waits the PDF delay. True when the file is there and holds something.
template <class TListado>
bool ListarEnPDF(const QString &Clase, const QString &NombreForm, const QString &Archivo)
{
    QPointer<TListado> listado = qobject_cast<TListado *>(Modulo().LlamarPrograma(Clase, NombreForm, QStringLiteral("Create")));
    if (!listado) throw ENoDisponible(Clase);
    try {
        if (listado->SubWindow()) listado->SubWindow()->showMinimized();
        else listado->showMinimized();
        listado->ImpresoraIncondicional = QStringLiteral("PDF:") + Archivo;
        listado->VisualizacionPrevia->SetChecked(false);
        listado->pbListarClick(listado->pbListar);
    } catch (...) {
        if (listado) listado->Close();
        throw;
    }
    if (listado) listado->Close();
    Esperar(RetardoGrabacionPDF);
    const QFileInfo pdf(Archivo);
    if (pdf.exists() && pdf.size() > 0) return true;
    MensajeSegunSilencio(kSinDocumentoPDF);
    return false;
}

QString RutaTemporal(const QString &Nombre)
{
    return QDir(CarpetaTemporal.isEmpty() ? QDir::tempPath() : CarpetaTemporal).filePath(Nombre);
}

} // namespace

void TMDCompras::EnviarSolicitudMaterialPorEMail(int NumeroSolicitud)
{
    const QString numero = QString::number(NumeroSolicitud);
    QString direccion;
    if (Modulo().ValorParamGenerales(QStringLiteral("CfgCorreoElectronico")).contains(QLatin1String("ClienteSMTP=Indy"))) {
        PreguntaSegunSilencio(QStringLiteral("Introduzca la dirección de Correo Electrónico:"), direccion);
        if (direccion.trimmed().isEmpty()) return;
    }

    const ArchivoTemporal archivo(RutaTemporal(QStringLiteral("Solicitud_Material_") + numero + QStringLiteral(".pdf")));
    Progreso progreso(QStringLiteral("Listado de Solicitud"), QStringLiteral("Solicitud"));
    ListadoSolicitudDesdeNumero = NumeroSolicitud;
    ListadoSolicitudHastaNumero = NumeroSolicitud;
    ListadoSolicitudDesdeFecha = EncodeDate(1980, 1, 1);
    ListadoSolicitudHastaFecha = EncodeDate(3000, 1, 1);
    ListadoSolicitudDesdeOperario = 0;
    ListadoSolicitudHastaOperario = 9999;
    if (!Modulo().AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Listado de Documento de Solicitud de Material"))) {
        ListadoSolicitudDesdeNumero = ListadoSolicitudHastaNumero = 0;
        return;
    }
    if (!ListarEnPDF<TfCCOMLDSO>(QStringLiteral("TfCCOMLDSO"), QStringLiteral("fCCOMLDSO"), archivo.Ruta())) return;
    progreso.Mensaje(QStringLiteral("Enviando correo electrónico..."));
    const QString asunto = QStringLiteral("Solicitud Material N.") + numero + u' ' + Modulo().GetFirmaAsuntoEMailPorDefecto();
    const QString texto = Modulo().GetTextoEMailEnvioDocs(QStringLiteral("TipoDocumento=Solicitud de Material\r\nNumeroDocumento=")
                                                          + numero);
    Nucleo().EnviarEMail(Modulo().GetCfgCorreoElectronico(CodigoUsuarioActual, QString()), direccion, asunto, texto,
                         archivo.Ruta(), QString(), QString());
}
