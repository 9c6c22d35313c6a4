// TMDPedidos: customer orders by e-mail. The order confirmation form is opened minimised,
// prints the order into a PDF file of the temporary folder and closes; after the PDF delay the
// file goes out through the kernel's mail service. The right that governs it is the
// confirmation's title, from every road.
#include "sales/Pedimodu.h"

#include "sales/Factmodu.h"
#include "sales/PEDILCNF.h"
#include "sales/PedimoduEMail.h"

#include "genew/dialogos/ListadoEnPDF.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/SpeedButton.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>
#include <QThread>

namespace {
// Sends a customer order by mail as a PDF, and supplies the pieces that the answer to a web order
// reuses. The listing form takes no arguments: it is steered through the global
// SeleccionListadoPedido, so the presets must be set before ListarPedidoEnPDF is called. Progress
// messages carry this one title from opening to closing, and the Progreso object ties the closing
// to its scope. Database answers arrive as text, with rows split by line breaks and columns by
// "|".
const QString kTituloProgreso = QStringLiteral("Listado de Pedidos");
} // namespace

namespace pedimodu_email {

Progreso::Progreso(const QString &Mensaje)
{
    TModuloDatos::MensajeProgreso(QStringLiteral("ON"), kTituloProgreso, Mensaje, QString());
}

// Runs on early returns and also while an exception unwinds the stack. An exception leaving a
// destructor would end the program, so one raised by the closing message is swallowed.
Progreso::~Progreso()
{
    try {
        TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), kTituloProgreso, QString(), QString());
    } catch (...) {
    }
}

void Progreso::Mensaje(const QString &Texto)
{
    TModuloDatos::MensajeProgreso(QString(), kTituloProgreso, Texto, QString());
}

// Gives a reference that callers can use without a null check; a missing kernel form becomes an
// ENoDisponible exception.
TfGENEINIC &Nucleo()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.EnviarEMail"));
    return *fGENEINIC;
}

namespace {

// The value of "Nombre=" in the options, up to the next ","; empty when absent.
QString Opcion(const QString &Opciones, const QString &Nombre)
{
    // With "CodigoImpreso=7,TipoDocumento=A" and the name TipoDocumento, i is 16 and inicio is 16
    // + 13 + 1 = 30. No comma follows, so mid takes the rest, "A".
    const qsizetype i = Opciones.indexOf(Nombre + u'=');
    if (i < 0) return QString();
    const qsizetype inicio = i + Nombre.size() + 1;
    const qsizetype fin = Opciones.indexOf(u',', inicio);
    return Opciones.mid(inicio, fin < 0 ? -1 : fin - inicio);
}

} // namespace

void PresetsPedido(int Numero, int Cliente)
{
    // Equal lower and upper bounds narrow the listing to one order and one customer. The wide date
    // range below them keeps the order's date from excluding it.
    SeleccionListadoPedido.DesdeRegistro = SeleccionListadoPedido.HastaRegistro = Numero;
    SeleccionListadoPedido.DesdeCliente = SeleccionListadoPedido.HastaCliente = Cliente;
    SeleccionListadoPedido.DesdeFecha = EncodeDate(1980, 1, 1);
    SeleccionListadoPedido.HastaFecha = EncodeDate(3000, 1, 1);
    ImprimirDirectamente = false;
}

bool ListarPedidoEnPDF(const QString &Archivo)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    // The right is checked before the form is opened. On refusal the order range goes back to 0,
    // so this order does not stay selected for a later listing.
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TfPEDILCNF::TituloPrograma())) {
        SeleccionListadoPedido.DesdeRegistro = SeleccionListadoPedido.HastaRegistro = 0;
        return false;
    }
    return GenerarPDFConListado<TfPEDILCNF>(QStringLiteral("TfPEDILCNF"), QStringLiteral("fPEDILCNF"), Archivo);
}

QString Primera(const QString &Sentencia)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QString());
    // A failure comes back as text beginning with "Error", not as an exception, so it must be
    // filtered out here or it would be taken for data. Only the text before the first line break
    // is kept.
    return r.startsWith(QLatin1String("Error")) ? QString() : r.section(kCRLF, 0, 0).trimmed();
}

} // namespace pedimodu_email

using namespace pedimodu_email;

// Reads the order's customer and date, lists the order into a PDF and hands the file to the mail
// service. Returns false when the listing is refused or fails, or when sending fails. The unique
// identifier in the file name keeps two sendings of the same order apart.
bool TMDPedidos::EnviarPedidoPorEMail(int NumeroRegistro, const QString &Opciones)
{
    const QString numero = QString::number(NumeroRegistro);
    // 1.
    const QString fila = Primera(QStringLiteral("SELECT CodigoCliente, Fecha FROM PEDIDO   WHERE NumeroRegistro = ") + numero);
    const int cliente = ObtenerElemento(0, fila, QStringLiteral("|")).trimmed().toInt();
    const QString fecha = ObtenerElemento(1, fila, QStringLiteral("|"));
    // 2.
    const QString archivo =
        generuti::UnirRuta(CarpetaTemporal, GenerarIdentificadorUnico() + u'_' + numero + QStringLiteral(".pdf"));
    // 3.
    Progreso progreso(QStringLiteral("Listando..."));
    progreso.Mensaje(QStringLiteral("Imprimiendo Pedido en formato PDF..."));
    // 4.
    PresetsPedido(NumeroRegistro, cliente);
    // Set after PresetsPedido, which does not touch these two. An option that is absent empties
    // its field, so a choice from an earlier listing does not carry over.
    SeleccionListadoPedido.CodigoImpreso = Opcion(Opciones, QStringLiteral("CodigoImpreso"));
    SeleccionListadoPedido.TipoDocumento = Opcion(Opciones, QStringLiteral("TipoDocumento"));
    // 5, 6.
    if (!ListarPedidoEnPDF(archivo)) return false;
    progreso.Mensaje(QStringLiteral("Enviando correo electrónico..."));
    // The mail service gets its instructions as name=value lines. "Masivo" anywhere in the options
    // selects the mass mode.
    const QString datos = QStringList{QStringLiteral("Modo=") + (Opciones.contains(QLatin1String("Masivo")) ? QStringLiteral("Masivo")
                                                                                                            : QStringLiteral("Normal")),
                                      QStringLiteral("Destinatario=Cliente"),
                                      QStringLiteral("CodigoDestinatario=") + QString::number(cliente),
                                      QStringLiteral("Documento=Pedido"),
                                      QStringLiteral("TipoDocumento=Pedido"),
                                      QStringLiteral("NumeroDocumento=") + numero,
                                      QStringLiteral("ArchivoTemporal=") + archivo,
                                      QStringLiteral("FechaDocumento=") + fecha}
                              .join(kCRLF);
    // Taken outside the try because the handler needs it too; if the kernel is missing, the
    // exception goes to the caller.
    TfGENEINIC &nucleo = Nucleo();
    try {
        return nucleo.EnviarEMail(datos, QString(), QString());
    } catch (const std::exception &e) {
        // The mail service's failure is told; the order was not sent.
        nucleo.GestionExcepciones(nullptr, e);
        return false;
    }
}

// Makes up to 30 attempts with 100 ms between them, so a file held by another program blocks the
// calling thread for about 3 seconds before giving up. A file that does not exist counts as
// deleted.
bool TMDPedidos::BorrarArchivoConReintentos(const QString &Archivo)
{
    for (int intento = 0; intento < 30; ++intento) {
        if (!QFileInfo::exists(Archivo)) return true;
        QFile f(Archivo);
        if (f.open(QIODevice::ReadOnly)) f.close();
        // The second test covers a file that disappeared between the check above and the removal.
        if (QFile::remove(Archivo) || !QFileInfo::exists(Archivo)) return true;
        QThread::msleep(100);
    }
    // One last look after the final pause, since the file may have gone meanwhile.
    return !QFileInfo::exists(Archivo);
}
