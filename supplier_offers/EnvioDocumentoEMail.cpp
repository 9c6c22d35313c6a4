// A request or an offer sent to its supplier as a PDF file attached to an e-mail. The document
// form prints the single document to the file; the kernel's mail service finds the supplier's
// address, language and template, renames the file readably, sends it and deletes it.
#include "supplier_offers/EnvioDocumentoEMail.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/CheckBox.h"
#include "supplier_offers/OPROLDOF.h"
#include "supplier_offers/OPROLDSO.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>

namespace {

const QString kTituloDerecho = QStringLiteral("Listado de Documento de Oferta a Proveedor");

// What tells the e-mail of a request from that of an offer.
struct EnvioDocumento
{
    QString Tabla;         // "SOLICTD"
    QString CampoNumero;   // "NumeroSolicitud"
    QString Clase;         // "TfOPROLDSO"
    QString Formulario;    // "fOPROLDSO"
    QString TituloProgreso; // "Listado de Solicitud"
    QString MensajeImpresion;
    QString Documento;      // the block's "Documento"
    QString TipoDocumento;  // the block's "TipoDocumento"
    // Writes the document form's presets for the document and its supplier.
    std::function<void(int numero, int proveedor)> Presets;
};

void Progreso(const QString &funcion, const QString &titulo, const QString &mensaje)
{
    TModuloDatos::MensajeProgreso(funcion, titulo, mensaje, QString());
}

void Enviar(const EnvioDocumento &e, int numero)
{
    // 1. A document that does not exist is neither printed nor sent.
    const QString fila = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT CodigoProveedor, Fecha FROM ") + e.Tabla
                                                                + QStringLiteral("   WHERE ") + e.CampoNumero
                                                                + QStringLiteral(" = ") + QString::number(numero),
                                                            QStringLiteral("Database"), QString());
    const bool existe = !fila.isEmpty() && !fila.startsWith(QLatin1String("Error"));
    const int proveedor = existe ? ObtenerElemento(0, fila, QStringLiteral("|")).trimmed().toInt() : 0;
    const QString fecha = existe ? ObtenerElemento(1, fila, QStringLiteral("|")) : QString();
    // 2.
    const QString archivo =
        generuti::UnirRuta(CarpetaTemporal, GenerarIdentificadorUnico() + u'_' + QString::number(numero) + QStringLiteral(".pdf"));
    // 3.
    Progreso(QStringLiteral("ON"), e.TituloProgreso, QStringLiteral("Listando..."));
    struct Apagar
    {
        const QString &titulo;
        ~Apagar() { Progreso(QStringLiteral("OFF"), titulo, QString()); }
    } apagar{e.TituloProgreso};
    Progreso(QString(), e.TituloProgreso, e.MensajeImpresion);
    // 5, then 4: presets written for a print that does not happen would be taken by the next
    // opening of the document form.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.AccesoProgramaAutorizado"));
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, kTituloDerecho)) return;
    if (!existe) return;
    e.Presets(numero, proveedor);
    // 6, 7.
    QPointer<TListadoDocumento> forma =
        qobject_cast<TListadoDocumento *>(ModuloDatos->LlamarPrograma(e.Clase, e.Formulario, QStringLiteral("Create")));
    if (!forma) throw ENoDisponible(QStringLiteral("LlamarPrograma(") + e.Clase + u')');
    if (QMdiSubWindow *sub = forma->SubWindow()) sub->showMinimized();
    else forma->showMinimized();
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    forma->VisualizacionPrevia->setChecked(false);
    forma->pbListarClick(nullptr);
    if (forma) forma->Close();
    // 8.
    Esperar(RetardoGrabacionPDF);
    // The engine reported why it wrote nothing (no data, no format): nothing to send.
    if (!QFileInfo(archivo).isFile()) return;
    // 9, 10.
    Progreso(QString(), e.TituloProgreso, QStringLiteral("Enviando correo electrónico..."));
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.EnviarEMail"));
    const QString bloque = QStringList{QStringLiteral("Modo=Normal"),
                                       QStringLiteral("Destinatario=Proveedor"),
                                       QStringLiteral("CodigoDestinatario=") + QString::number(proveedor),
                                       QStringLiteral("Documento=") + e.Documento,
                                       QStringLiteral("TipoDocumento=") + e.TipoDocumento,
                                       QStringLiteral("NumeroDocumento=") + QString::number(numero),
                                       QStringLiteral("ArchivoTemporal=") + archivo,
                                       QStringLiteral("FechaDocumento=") + fecha}
                               .join(QStringLiteral("\r\n"));
    fGENEINIC->EnviarEMail(bloque, QString(), QString());
}

void EnviarCapturando(const EnvioDocumento &e, int numero)
{
    try {
        Enviar(e, numero);
    } catch (const std::exception &error) {
        if (fGENEINIC) fGENEINIC->GestionExcepciones(nullptr, error);
        else MensajeSegunSilencio(QString::fromUtf8(error.what()));
    }
}

// The whole span of dates the e-mail road gives the document form.
TDateTime FechaPreset(const char *texto)
{
    return ConvertirTextoEnRealSimple(QString::fromLatin1(texto));
}

} // namespace

void EnviarSolicitudPorEMail(int NumeroSolicitud)
{
    EnvioDocumento e;
    e.Tabla = QStringLiteral("SOLICTD");
    e.CampoNumero = QStringLiteral("NumeroSolicitud");
    e.Clase = QStringLiteral("TfOPROLDSO");
    e.Formulario = QStringLiteral("fOPROLDSO");
    e.TituloProgreso = QStringLiteral("Listado de Solicitud");
    e.MensajeImpresion = QStringLiteral("Imprimiendo Solicitud en formato PDF...");
    e.Documento = QStringLiteral("Solicitud Oferta");
    e.TipoDocumento = QStringLiteral("Solicitud de Oferta");
    e.Presets = [](int numero, int proveedor) {
        ListarDesdeSolicitud = ListarHastaSolicitud = numero;
        ListarDesdeProveedorSolicitud = ListarHastaProveedorSolicitud = proveedor;
        ListarDesdeFechaSolicitud = FechaPreset("1/1/1980");
        ListarHastaFechaSolicitud = FechaPreset("1/1/3000");
    };
    EnviarCapturando(e, NumeroSolicitud);
}

void EnviarOfertaPorEMail(int NumeroOferta)
{
    EnvioDocumento e;
    e.Tabla = QStringLiteral("OFERTAP");
    e.CampoNumero = QStringLiteral("NumeroOferta");
    e.Clase = QStringLiteral("TfOPROLDOF");
    e.Formulario = QStringLiteral("fOPROLDOF");
    e.TituloProgreso = QStringLiteral("Listado de Oferta");
    e.MensajeImpresion = QStringLiteral("Imprimiendo Oferta en formato PDF...");
    e.Documento = QStringLiteral("Oferta");
    e.TipoDocumento = QStringLiteral("Oferta");
    e.Presets = [](int numero, int proveedor) {
        ListarDesdeOferta = ListarHastaOferta = numero;
        ListarDesdeProveedorOferta = ListarHastaProveedorOferta = proveedor;
        ListarDesdeFechaOferta = FechaPreset("1/1/1980");
        ListarHastaFechaOferta = FechaPreset("1/1/3000");
        // A resolved offer prints with the supplier's format for accepted or refused offers.
        const QString numeroSQL = QString::number(numero);
        const QString estado = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT EstadoGlobal FROM OFERTAP WHERE NumeroOferta = ") + numeroSQL, QStringLiteral("Database"),
            QString());
        if (estado != QLatin1String("Resuelta")) return;
        const QString denegada = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT TOP 1 Linea FROM LOFERTAP WHERE NumeroOferta = ") + numeroSQL
                + QStringLiteral(" AND Estado = 'Denegada'"),
            QStringLiteral("Database"), QString());
        SufijoImpresoOferta = !denegada.isEmpty() && !denegada.startsWith(QLatin1String("Error")) ? QStringLiteral("Denegada")
                                                                                                 : QStringLiteral("Aceptada");
    };
    EnviarCapturando(e, NumeroOferta);
}
