// TMDCompras: purchasing documents sent by e-mail as PDF files. The document's listing form is
// opened minimized, prints the document to a file of the temporary folder and closes; after
// the PDF delay the file goes out through the kernel's mail service. A listing that wrote no
// file (no format, nothing selected, cancelled) sends nothing and the user is told; the file
// never outlives the sending.
#include "purchasing/CCommodu.h"

#include "purchasing/CCOMLDOC.h"
#include "purchasing/CCOMLDSO.h"
#include "purchasing/CcommodX.h"

#include "genew/dialogos/ListadoEnPDF.h"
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

// The progress window of one sending, closed on every path.
class Progreso
{
public:
    // The title identifies the window in each call: "ON", the text changes and the final "OFF"
    // must all carry the same one, which is why it is kept in a member.
    Progreso(const QString &Titulo, const QString &Documento) : m_titulo(Titulo)
    {
        TModuloDatos::MensajeProgreso(QStringLiteral("ON"), m_titulo, QStringLiteral("Listando..."), QString());
        Mensaje(QStringLiteral("Imprimiendo ") + Documento + QStringLiteral(" en formato PDF..."));
    }
    // Runs on early returns and during exception unwinding too. An exception leaving a destructor
    // would end the program, hence the catch of everything.
    ~Progreso()
    {
        try {
            TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), m_titulo, QString(), QString());
        } catch (...) {
            // Closing the window must not hide what ended the sending.
        }
    }
    // The empty first argument changes the text of the window without opening or closing it.
    void Mensaje(const QString &Texto) { TModuloDatos::MensajeProgreso(QString(), m_titulo, Texto, QString()); }
    // A copy would send "OFF" a second time when destroyed.
    Progreso(const Progreso &) = delete;
    Progreso &operator=(const Progreso &) = delete;

private:
    QString m_titulo;
};

// Deletes the file when the sending ends, whatever happened.
class ArchivoTemporal
{
public:
    // Also removes a file left at the same path, so an old document cannot be taken for the one
    // about to be printed. Removing a file that does not exist is harmless.
    explicit ArchivoTemporal(QString Ruta) : m_ruta(std::move(Ruta)) { QFile::remove(m_ruta); }
    ~ArchivoTemporal() { QFile::remove(m_ruta); }
    const QString &Ruta() const { return m_ruta; }
    // Two owners of one path would let the first one destroyed delete the file while the other
    // still needs it.
    ArchivoTemporal(const ArchivoTemporal &) = delete;
    ArchivoTemporal &operator=(const ArchivoTemporal &) = delete;

private:
    QString m_ruta;
};

// Turns a missing module into an ENoDisponible exception instead of a null dereference; Nucleo
// does the same for the kernel form.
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

// The configured folder takes precedence, and the system's temporary folder is used when none is
// set.
QString RutaTemporal(const QString &Nombre)
{
    return QDir(CarpetaTemporal.isEmpty() ? QDir::tempPath() : CarpetaTemporal).filePath(Nombre);
}

} // namespace

// The generated identifier in front of the order number keeps two sendings of the same order from
// sharing a file: identifier "A1" and order 45 give "A1_45.pdf".
QString TMDCompras::ArchivoPDFPedido(int NumeroPedido)
{
    return RutaTemporal(GenerarIdentificadorUnico() + u'_' + QString::number(NumeroPedido) + QStringLiteral(".pdf"));
}

// Builds the request as name=value lines joined by CR LF, without a line end after the last.
// FechaPedido goes in as the text it arrived as, with no conversion.
QString TMDCompras::DatosEMailPedido(int NumeroPedido, int CodigoProveedor, const QString &FechaPedido,
                                     const QString &Archivo)
{
    return QStringList{QStringLiteral("Modo=Normal"),
                       QStringLiteral("Destinatario=Proveedor"),
                       QStringLiteral("CodigoDestinatario=") + QString::number(CodigoProveedor),
                       QStringLiteral("Documento=Pedido"),
                       QStringLiteral("TipoDocumento=Pedido"),
                       QStringLiteral("NumeroDocumento=") + QString::number(NumeroPedido),
                       QStringLiteral("ArchivoTemporal=") + Archivo,
                       QStringLiteral("FechaDocumento=") + FechaPedido}
        .join(QStringLiteral("\r\n"));
}

// When the extension implements this method it takes over completely and nothing below runs.
// Otherwise the order is read, the listing's range is set, access is checked, the PDF is printed
// and then mailed, in that order.
void TMDCompras::EnviarPedidoPorEMail(int NumeroPedido)
{
    if (TMDComprasExt::MetodoExtImplementado(QStringLiteral("EnviarPedidoPorEMail"))) {
        if (!MDComprasExt) throw ENoDisponible(QStringLiteral("MDComprasExt"));
        MDComprasExt->EnviarPedidoPorEMail(NumeroPedido, QString());
        return;
    }
    const QString numero = QString::number(NumeroPedido);
    const QString fila = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT CodigoProveedor, Fecha FROM PEDIDOC   WHERE NumeroPedido = ") + numero, QStringLiteral("Database"),
        QString());
    const bool hayFila = !fila.startsWith(QLatin1String("Error"));
    bool esNumero = false;
    const int proveedor = hayFila ? fila.section(u'|', 0, 0).trimmed().toInt(&esNumero) : 0;
    // The first row is cut out before taking the second column, which is the last one and would
    // otherwise carry the line end and any following row. The supplier comes before the first '|'
    // and needs no such cut.
    const QString fecha = hayFila ? fila.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 1, 1) : QString();

    // Declared before the progress window and so destroyed after it: on each exit the window
    // closes first and the file is deleted next.
    const ArchivoTemporal archivo(ArchivoPDFPedido(NumeroPedido));
    Progreso progreso(QStringLiteral("Listado de Pedidos"), QStringLiteral("Pedido"));
    // The same number at both ends narrows the listing to this order, and the very wide date range
    // excludes nothing. Without a numeric supplier both supplier limits are 0.
    ListadoPedidoDesdeNumero = NumeroPedido;
    ListadoPedidoHastaNumero = NumeroPedido;
    ListadoPedidoDesdeFecha = EncodeDate(1980, 1, 1);
    ListadoPedidoHastaFecha = EncodeDate(3000, 1, 1);
    ListadoPedidoDesdeProveedor = esNumero ? proveedor : 0;
    ListadoPedidoHastaProveedor = esNumero ? proveedor : 0;
    ListadoPedidoLineas = QStringLiteral("Todas");
    if (!Modulo().AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Listado de Documento de Pedido a Proveedor"))) {
        // A refused user leaves no order number behind in the listing's range.
        ListadoPedidoDesdeNumero = ListadoPedidoHastaNumero = 0;
        return;
    }
    if (!ListarEnPDF<TfCCOMLDOC>(QStringLiteral("TfCCOMLDOC"), QStringLiteral("fCCOMLDOC"), archivo.Ruta())) return;
    progreso.Mensaje(QStringLiteral("Enviando correo electrónico..."));
    // The file must exist until this call returns, since `archivo` deletes it on leaving the
    // method.
    Nucleo().EnviarEMail(DatosEMailPedido(NumeroPedido, esNumero ? proveedor : 0, fecha, archivo.Ruta()), QString(), QString());
}

// Follows the same path as EnviarPedidoPorEMail, but without an extension hook, and with subject
// and text composed here rather than a name=value request.
void TMDCompras::EnviarSolicitudMaterialPorEMail(int NumeroSolicitud)
{
    const QString numero = QString::number(NumeroSolicitud);
    QString direccion;
    // The user is asked for an address only when the mail configuration contains
    // "ClienteSMTP=Indy"; otherwise the address is passed on empty. A blank answer cancels before
    // any file or window exists.
    if (Modulo().ValorParamGenerales(QStringLiteral("CfgCorreoElectronico")).contains(QLatin1String("ClienteSMTP=Indy"))) {
        PreguntaSegunSilencio(QStringLiteral("Introduzca la dirección de Correo Electrónico:"), direccion);
        if (direccion.trimmed().isEmpty()) return;
    }

    // The name depends only on the request number, so a second sending reuses the path, and the
    // removal on construction clears what an earlier one left.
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
    // For request 15 the subject is "Solicitud Material N.15 " followed by the default signature.
    const QString asunto = QStringLiteral("Solicitud Material N.") + numero + u' ' + Modulo().GetFirmaAsuntoEMailPorDefecto();
    const QString texto = Modulo().GetTextoEMailEnvioDocs(QStringLiteral("TipoDocumento=Solicitud de Material\r\nNumeroDocumento=")
                                                          + numero);
    Nucleo().EnviarEMail(Modulo().GetCfgCorreoElectronico(CodigoUsuarioActual, QString()), direccion, asunto, texto,
                         archivo.Ruta(), QString(), QString());
}
