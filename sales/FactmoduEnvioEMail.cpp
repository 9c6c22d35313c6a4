// TMDFacturacion: invoices and delivery notes by e-mail. The document's listing form prints it
// into a PDF of the temporary folder; the invoice's PDF is signed when the company signs
// invoices and kept in the database when asked; the file goes out through the kernel's mail
// service, or through the document platform with its manifest, and the temporary files are
// removed. The Facturae file is not part of the program yet: that road tells it and sends
// nothing.
#include "sales/Factmodu.h"

#include "edi/ODETMODU.h"
#include "sales/FACTFACE.h"
#include "sales/FactlfacValores.h"
#include "sales/FactmodX.h"
#include "sales/Factlalb.h"
#include "sales/Factlfac.h"

#include "genew/dialogos/ListadoEnPDF.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"

#include <QFile>
#include <QMdiSubWindow>
#include <QFileInfo>
#include <QPointer>
#include <QRadioButton>
#include <QStringList>

namespace {

// The progress window of one sending, closed on every way out.
class ProgresoEnvio
{
public:
    // The title is kept because the later calls, the closing one included, pass it again with each
    // message.
    ProgresoEnvio(const QString &Titulo, const QString &Mensaje) : m_titulo(Titulo)
    {
        TModuloDatos::MensajeProgreso(QStringLiteral("ON"), m_titulo, Mensaje, QString());
    }
    ~ProgresoEnvio()
    {
        // A destructor that lets an exception out ends the program, and this one also runs while
        // another exception is unwinding, so a failure to close the window is swallowed.
        try {
            TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), m_titulo, QString(), QString());
        } catch (...) {
        }
    }
    void Mensaje(const QString &Texto) { TModuloDatos::MensajeProgreso(QString(), m_titulo, Texto, QString()); }
    ProgresoEnvio(const ProgresoEnvio &) = delete;
    ProgresoEnvio &operator=(const ProgresoEnvio &) = delete;

private:
    QString m_titulo;
};

// The temporary files of one sending, removed on every way out.
class ArchivosTemporalesEnvio
{
public:
    explicit ArchivosTemporalesEnvio(const QStringList &Archivos) : m_archivos(Archivos) {}
    ~ArchivosTemporalesEnvio()
    {
        // QFile::remove answers false for a file that does not exist and does not throw, so paths
        // that were never written may be listed, such as the signed PDF of an unsigned invoice.
        for (const QString &a : m_archivos) QFile::remove(a);
    }
    ArchivosTemporalesEnvio(const ArchivosTemporalesEnvio &) = delete;
    ArchivosTemporalesEnvio &operator=(const ArchivosTemporalesEnvio &) = delete;

private:
    QStringList m_archivos;
};

// The first row of a statement on the company database; empty when it fails.
QString PrimeraFila(const QString &Sentencia)
{
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QString(), fallida);
    // On failure the reply can hold the error's text instead of data (EnviarFacturaPorEMailYMarcar
    // shows it as the reason), so it is dropped here before a caller can split it into columns.
    return fallida ? QString() : r.section(kCRLF, 0, 0);
}

QString Columna(const QString &Fila, int Indice)
{
    // Columns are separated by "|" and counted from 0: in "57|01/02/2024|SI" index 0 gives "57"
    // and index 2 gives "SI". A value that itself held a "|" would shift the columns after it.
    return ObtenerElemento(Indice, Fila, QStringLiteral("|")).trimmed();
}

TfGENEINIC &Nucleo(const char *Operacion)
{
    // The name of the operation travels in the exception, so whoever catches ENoDisponible can
    // tell the user which service was lacking.
    if (!fGENEINIC) throw ENoDisponible(QString::fromLatin1(Operacion));
    return *fGENEINIC;
}

TModuloDatos &Modulo(const char *Operacion)
{
    if (!ModuloDatos) throw ENoDisponible(QString::fromLatin1(Operacion));
    return *ModuloDatos;
}

// The mail request of a printed document to its customer.
QString PeticionCorreo(const QString &Opciones, int Cliente, const QString &Documento, const QString &TipoDocumento,
                       int Numero, const QString &Archivos, const QString &Fecha)
{
    // The request is one Name=value pair per line. Archivos may carry several paths joined by "|",
    // as the Facturae road does with the PDF and the XML. Of Opciones, only the presence of
    // "Masivo" counts here.
    return QStringList{QStringLiteral("Modo=") + (Opciones.contains(QLatin1String("Masivo")) ? QStringLiteral("Masivo")
                                                                                             : QStringLiteral("Normal")),
                       QStringLiteral("Destinatario=Cliente"),
                       QStringLiteral("CodigoDestinatario=") + QString::number(Cliente),
                       QStringLiteral("Documento=") + Documento,
                       QStringLiteral("TipoDocumento=") + TipoDocumento,
                       QStringLiteral("NumeroDocumento=") + QString::number(Numero),
                       QStringLiteral("ArchivoTemporal=") + Archivos,
                       QStringLiteral("FechaDocumento=") + Fecha}
        .join(kCRLF);
}

// The mail service's answer; its failures are told to the user and answer false.
bool EnviarPeticion(const QString &Peticion, const QString &Opciones)
{
    // Taken outside the try, so a missing kernel leaves as ENoDisponible; the handler below needs
    // this same object to report other failures.
    TfGENEINIC &nucleo = Nucleo("TfGENEINIC.EnviarEMail");
    try {
        return nucleo.EnviarEMail(Peticion, QString(), Opciones);
    } catch (const ENoDisponible &) {
        // A service that is not there is passed on to the caller, which may have its own answer
        // for it; this handler has to stay ahead of the general one, which would turn it into a
        // plain false.
        throw;
    } catch (const std::exception &e) {
        nucleo.GestionExcepciones(nullptr, e);
        return false;
    }
}

// The culture of the platform's mail by the customer's language.
QString CulturaPlataforma(const QString &Idioma)
{
    // The comparison is exact, capitals included; an empty language or one not listed here gives
    // "none".
    if (Idioma == QLatin1String("Ingles")) return QStringLiteral("EN");
    if (Idioma == QLatin1String("Frances")) return QStringLiteral("FR");
    if (Idioma == QLatin1String("Castellano")) return QStringLiteral("ES");
    return QStringLiteral("none");
}

// A service that is not part of the program yet, told as the failure of this sending.
bool NoDisponible(const ENoDisponible &e)
{
    MensajeSegunSilencio(QString::fromUtf8(e.what()));
    return false;
}

} // namespace

bool TMDFacturacion::EnviarFacturaPorEMail(int NumeroFactura, const QString &Opciones)
{
    // An extension that implements the method replaces the whole sending: none of the steps below
    // run, and its answer is returned as it is.
    if (MetodoExtImplementado(QStringLiteral("EnviarFacturaPorEMail")))
        return Extension().EnviarFacturaPorEMail(NumeroFactura, Opciones);
    const QString numero = QString::number(NumeroFactura);
    // 1.
    const QString factura =
        PrimeraFila(QStringLiteral("SELECT CodigoCliente, Fecha, EnviadaEMail FROM FACTURA   WHERE NumeroFactura = ") + numero);
    const int cliente = Columna(factura, 0).toInt();
    const QString fecha = Columna(factura, 1);
    // This is the mark that EnviarFacturaPorEMailYMarcar writes after a successful sending. It is
    // read before printing because a repeated sending carries the DUPLICADO watermark.
    const bool yaEnviada = Columna(factura, 2) == QLatin1String("SI");
    // Decides the road in step 8. It is searched with contains, so the instruction may hold other
    // text around the name of the road.
    const QString tipoEmision = GetValorInstruccionCliente(cliente, QStringLiteral("TipoEmisionFactura"));
    // 2.
    ProgresoEnvio progreso(QStringLiteral("Envío de la Factura N.") + numero, QStringLiteral("Iniciando..."));
    progreso.Mensaje(QStringLiteral("Convirtiendo Factura a formato PDF..."));
    // 3.
    InicializarSeleccionListadoFacturas();
    // The listing takes its selection from these shared variables, not from arguments. With the
    // same number at both ends just this invoice is chosen, and the dates are left wide open, from
    // 1980 to 3000, so that they do not exclude it.
    ListadoFacturasDesdeFactura = ListadoFacturasHastaFactura = NumeroFactura;
    ListadoFacturasDesdeCliente = ListadoFacturasHastaCliente = cliente;
    ListadoFacturasDesdeFecha = EncodeDate(1980, 1, 1);
    ListadoFacturasHastaFecha = EncodeDate(3000, 1, 1);
    ListadoFacturasCodigoImpreso = factlfac::ValorOpcionListado(Opciones, QStringLiteral("CodigoImpreso="));
    ListadoFacturasTipoDocumento = factlfac::ValorOpcionListado(Opciones, QStringLiteral("TipoDocumento="));
    if (yaEnviada) ListadoFacturasOpciones = QStringLiteral("MarcaAgua=DUPLICADO");
    // 4.
    TModuloDatos &modulo = Modulo("TModuloDatos.AccesoProgramaAutorizado");
    // The right is checked before the form is created. Leaving here without the reset would keep
    // this invoice's range in the shared variables.
    if (!modulo.AccesoProgramaAutorizado(CodigoUsuarioActual, TfFACTLFAC::TituloPrograma())) {
        // Presets not taken would be taken by the next opening.
        InicializarSeleccionListadoFacturas();
        return false;
    }
    // 5.
    const QString base = generuti::UnirRuta(CarpetaTemporal, GenerarIdentificadorUnico() + u'_' + numero);
    // The unique identifier keeps two sendings of the same invoice apart. Invoice 123 gives a name
    // ending in _123.pdf, and its signed copy one ending in _123_Firmada.pdf.
    const QString pdf = base + QStringLiteral(".pdf");
    const QString firmado = base + QStringLiteral("_Firmada.pdf");
    // Declared after progreso and so destroyed before it: the files go while the progress window
    // is still open. Both names are registered before either file exists, which covers each return
    // and exception from here on.
    ArchivosTemporalesEnvio temporales({pdf, firmado});
    const bool escrito = GenerarPDFConListado<TfFACTLFAC>(QStringLiteral("TfFACTLFAC"), QStringLiteral("fFACTLFAC"), pdf,
                                                          [](TfFACTLFAC &l) {
                                                              // The three emission boxes are ticked whatever
                                                              // tipoEmision says, so the choice of road in step 8
                                                              // does not depend on what is set in the form.
                                                              l.EmisionNormal->setChecked(true);
                                                              l.EmisionEMail->setChecked(true);
                                                              l.EmisionEMailQBX->setChecked(true);
                                                          });
    // Reset before looking at the result, so that the selection is cleared whether or not the PDF
    // was written.
    InicializarSeleccionListadoFacturas();
    if (!escrito) {
        MensajeSegunSilencio(AvisoSinDocumentoPDF());
        return false;
    }
    // 6.
    QString archivo = pdf;
    // A comma-separated list of the document kinds to sign; left empty, it does not restrict the
    // signing.
    const QString modoFirma = modulo.ValorParamGenerales(QStringLiteral("ModoAplicHuellaDigital")).trimmed();
    // Commas are added at both ends so that whole entries are compared: "Albaran,Factura" becomes
    // ",Albaran,Factura," and matches, while "FacturaProforma" does not. Entries must have no
    // spaces around them. Without a certificate fingerprint nothing is signed.
    if (!modulo.GetHuellaDigitalCertificadoFirmaElectronica().isEmpty()
        && (modoFirma.isEmpty() || (u',' + modoFirma + u',').contains(QLatin1String(",Factura,")))) {
        progreso.Mensaje(QStringLiteral("Firmando Factura en formato PDF..."));
        // The signing service tells why it failed; an invoice that must be signed is not sent
        // unsigned.
        if (!Nucleo("TfGENEINIC.FirmarPDF").FirmarPDF(pdf, firmado) || !QFileInfo(firmado).size()) {
            // Reached when the service answers false and also when it answers true but the file is
            // missing or empty, since QFileInfo::size gives 0 in both cases.
            MensajeSegunSilencio(QStringLiteral("La Factura N.") + numero + QStringLiteral(" no ha sido enviada: no se ha podido firmar."));
            return false;
        }
        // From here on the signed copy is the one stored, uploaded or mailed; the unsigned PDF is
        // just removed at the end.
        archivo = firmado;
    }
    // 7.
    if (TextoCampoSiExiste(Parametros, QStringLiteral("GuardarFraPDFEmailBD")).trimmed() == QLatin1String("SI")) {
        // The copy is stored before the sending, and nothing below takes it back if the sending
        // then fails. A stored PDF therefore does not prove that the invoice went out;
        // EnviadaEMail does that.
        progreso.Mensaje(QStringLiteral("Guardando archivos en la base de datos..."));
        try {
            modulo.SetArchivoEnBLOBTAB(QStringLiteral("FACTURA"), numero, QString(), QString(), archivo, QStringLiteral("PDF"),
                                       QStringLiteral("PDFEMail"));
        } catch (const std::exception &e) {
            // The stored copy is told; the sending goes on.
            Nucleo("TfGENEINIC.GestionExcepciones").GestionExcepciones(nullptr, e);
        }
    }
    // 8.
    bool enviada = false;
    // The platform is tested first, so an instruction naming both roads goes to the platform.
    if (tipoEmision.contains(QLatin1String("E-Mail QBX"))) {
        progreso.Mensaje(QStringLiteral("Enviando correo electronico por la plataforma QBX..."));
        const QString deCliente = PrimeraFila(QStringLiteral("SELECT CIF, Idioma FROM CLIENTE   WHERE Codigo = ") + QString::number(cliente));
        const QString deFactura = PrimeraFila(QStringLiteral("SELECT CIF, Fecha FROM FACTURA   WHERE NumeroFactura = ") + numero);
        // The CIF written on the invoice wins when it is valid; the customer's current one is the
        // fallback. Whichever is taken is checked again below, because the fallback may be wrong
        // too.
        const QString cif = EsCIFValido(Columna(deFactura, 0)) ? Columna(deFactura, 0) : Columna(deCliente, 0);
        if (!EsCIFValido(cif)) {
            MensajeSegunSilencio(QStringLiteral("Error: El CIF ") + cif + QStringLiteral(" del cliente ") + QString::number(cliente)
                                 + QStringLiteral(" no es correcto"));
            return false;
        }
        try {
            // A true answer needs both the upload and its TESKADOC row. The culture comes from the
            // customer's language and the date from the invoice's row.
            enviada = SubirFacturaAPlataforma(NumeroFactura, archivo, cif, Columna(deFactura, 1),
                                              CulturaPlataforma(Columna(deCliente, 1)));
        } catch (const ENoDisponible &e) {
            return NoDisponible(e);
        }
    } else if (tipoEmision.contains(QLatin1String("E-Mail Factura-e")) && Opciones.contains(QLatin1String("Masivo"))) {
        // A new company has no centres table until it is first opened.
        CrearTablasQueFaltan({"CENTRO"});
        // Counted before opening the dialog, so the user is not asked to choose among centres that
        // do not exist.
        const int centros = Columna(PrimeraFila(QStringLiteral("SELECT Count(*) FROM CENTRO   WHERE CodigoCliente = ")
                                                + QString::number(cliente)),
                                    0)
                                .toInt();
        if (centros == 0) {
            // Without administrative centres the e-invoice cannot be addressed: nothing goes out.
            MensajeSegunSilencio(QStringLiteral("La Factura N.") + numero + QStringLiteral(" no ha sido enviada: el cliente ")
                                 + QString::number(cliente) + QStringLiteral(" no tiene centros administrativos para la Factura-e."));
            return false;
        }
        TCentrosFacturae elegidos;
        // Cancelling the choice ends the sending here, before the XML is generated. The PDF is
        // removed as on the other ways out.
        if (!ElegirCentrosFacturae(cliente, NumeroFactura, elegidos)) return false;
        try {
            const QString xml = GenerarFacturaeConCentros(NumeroFactura, elegidos);
            // A document that was not written (a check stopped it, the save was cancelled)
            // sends nothing.
            if (xml.isEmpty()) return false;
            progreso.Mensaje(QStringLiteral("Enviando correo electrónico..."));
            // Both files travel in one request, joined by "|". The XML is not among the files of
            // temporales, so this method does not delete it.
            enviada = EnviarPeticion(PeticionCorreo(Opciones, cliente, QStringLiteral("Factura"), QStringLiteral("Factura"),
                                                    NumeroFactura, archivo + u'|' + xml, fecha),
                                     Opciones);
        } catch (const ENoDisponible &e) {
            return NoDisponible(e);
        }
    } else {
        // The road for the remaining cases, among them an "E-Mail Factura-e" customer when
        // Opciones lacks "Masivo": that invoice goes out as a plain PDF.
        progreso.Mensaje(QStringLiteral("Enviando correo electrónico..."));
        // No handler surrounds this call, so an ENoDisponible from the kernel goes up to the
        // caller, unlike on the two roads above, where it becomes a message and false.
        enviada = EnviarPeticion(
            PeticionCorreo(Opciones, cliente, QStringLiteral("Factura"), QStringLiteral("Factura"), NumeroFactura, archivo, fecha),
            Opciones);
    }
    // 9.
    progreso.Mensaje(QStringLiteral("Eliminado archivos temporales..."));
    // The deletion happens after this return, in the destructor of temporales. The sending has to
    // be over by then, because the request names the files by path.
    return enviada;
}

bool TMDFacturacion::EnviarFacturaPorEMailYMarcar(int NumeroFactura, const QString &Opciones)
{
    // The mark is written only after a true answer; a false one or an exception leaves
    // EnviadaEMail as it was.
    if (!EnviarFacturaPorEMail(NumeroFactura, Opciones)) return false;
    // A sent invoice that cannot be marked is reported and fails the caller's unit of work.
    bool fallida = false;
    const QString respuesta = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("UPDATE FACTURA SET EnviadaEMail = 'SI' WHERE NumeroFactura = ") + QString::number(NumeroFactura),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    if (!fallida) return true;
    // Within a transaction the flag makes the failure known to whoever closes it; outside one
    // there is nothing to flag and the message is enough.
    if (TransaccionEnCurso) ErrorEnTransaccion = true;
    MensajeSegunSilencio(QStringLiteral("La Factura N.") + QString::number(NumeroFactura)
                         + QStringLiteral(" ha sido enviada pero no ha podido marcarse como enviada. Motivo: ") + respuesta);
    // False here does not mean that nothing was sent: the message has gone and just the mark is
    // lacking. Sending again would repeat the mail, and without the watermark, as EnviadaEMail is
    // still not "SI".
    return false;
}

bool TMDFacturacion::ElegirCentrosFacturae(int CodigoCliente, int NumeroFactura, TCentrosFacturae &Centros)
{
    // The guarded pointer turns null if the form is destroyed while it is shown, which is what
    // makes the two checks below possible.
    QPointer<TfFACTFACE> dialogo = new TfFACTFACE(QCoreApplication::instance());
    dialogo->ClienteOmision = CodigoCliente;
    dialogo->FacturaOmision = NumeroFactura;
    const TModalResult r = dialogo->ShowModal();
    // A form already gone can no longer be read, so it counts as a cancelled choice.
    if (!dialogo) return false;
    const bool aceptado = r == TModalResult::mrYes || r == TModalResult::mrOk;
    // The fields must be copied before Release. On cancelling, Centros keeps the values the caller
    // gave it.
    if (aceptado) {
        Centros.OficinaContable = dialogo->EditOficinaContable->text().trimmed();
        Centros.OrganoGestor = dialogo->EditOrganoGestor->text().trimmed();
        Centros.UnidadTramitadora = dialogo->EditUnidadTramitadora->text().trimmed();
        Centros.OrganoProponente = dialogo->EditOrganoProponente->text().trimmed();
        Centros.Esquemav32 = dialogo->Esquemav32->isChecked();
        Centros.Esquemav321 = dialogo->Esquemav321->isChecked();
        Centros.Esquemav322 = dialogo->Esquemav322->isChecked();
    }
    // The dialog frees itself when it closes; one that was only hidden goes now.
    if (dialogo) dialogo->Release();
    return aceptado;
}

QString TMDFacturacion::GenerarFacturaeConCentros(int NumeroFactura, const TCentrosFacturae &Centros)
{
    // The exception is turned into a message and false by the handler in EnviarFacturaPorEMail.
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.GenerarFacturae"));
    const QString path = MDOdette->GenerarFacturae(NumeroFactura, Centros.OficinaContable, Centros.OrganoGestor,
                                                   Centros.UnidadTramitadora, Centros.OrganoProponente, Centros.Esquemav32,
                                                   Centros.Esquemav321, Centros.Esquemav322);
    // An empty path means that no document was written. It is returned as it came, for the caller
    // to stop the sending.
    if (path.isEmpty()) return path;
    const QString firmado = TMDOdette::PathFacturaeFirmada(path);
    // The signed file is preferred when it is on disk; otherwise the unsigned one is returned,
    // with no message.
    return QFileInfo::exists(firmado) ? firmado : path;
}

bool TMDFacturacion::SubirFacturaAPlataforma(int NumeroFactura, const QString &Archivo, const QString &CIF, const QString &Fecha,
                                             const QString &Cultura)
{
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.EnviarArchivoTeskaNet"));
    const QString numero = QString::number(NumeroFactura);
    const QString manifiesto = MDOdette->GetManifestTeskaNet(QStringLiteral("PDF_EMAIL"), Archivo, CIF, QStringLiteral("Factura"),
                                                             numero, Fecha, Cultura);
    // The upload tells its own failure.
    const int identificador = MDOdette->EnviarArchivoTeskaNet(Archivo, manifiesto);
    if (identificador == 0) return false;
    // The title is built again exactly as in EnviarFacturaPorEMail, because its ProgresoEnvio is
    // not passed to this method.
    TModuloDatos::MensajeProgreso(QString(), QStringLiteral("Envío de la Factura N.") + numero, QStringLiteral("Guardando identificador QBX..."),
                                  QString());
    // The first line names the table and each following line gives a Column=value pair. The row
    // starts in the OPEN and NEW states.
    const QString fila = QStringList{QStringLiteral("TESKADOC"), QStringLiteral("TipoDocumento=FacturaPDF"),
                                     QStringLiteral("NumeroDocumento=") + numero, QStringLiteral("SuperEstadoQBXT=OPEN"),
                                     QStringLiteral("EstadoQBXT=NEW"), QStringLiteral("IdDocumentoQBXT=") + QString::number(identificador)}
                             .join(kCRLF);
    if (TModuloDatos::InsertSQL(fila, QStringLiteral("Database"), QString())) return true;
    // Sent but not recorded: the invoice is not taken as sent.
    MensajeSegunSilencio(QStringLiteral("Error: Se ha producido un error al insertar el documento de Factura PDF  N.") + numero);
    // The document is already on the platform at this point, so false means sent without a record,
    // and EnviarFacturaPorEMailYMarcar will not mark the invoice.
    return false;
}

namespace {

// The preset delivery note printed by its listing into the file, for a user holding the
// listing's right (told otherwise); false when the user does not hold it. The presets are
// reset.
bool EjecutarListadoAlbaranEnPDF(const QString &Archivo)
{
    // Guarded because the form may be destroyed while it prints; hence the checks before each
    // Close.
    QPointer<TfFACTLALB> listado = TfFACTLALB::AbrirListado();
    if (!listado) return false;
    try {
        // A listing opened inside the main window is minimized through its MDI subwindow, and one
        // standing alone by itself.
        if (listado->SubWindow()) listado->SubWindow()->showMinimized();
        else listado->showMinimized();
        // The "PDF:" prefix in the printer's name carries the path of the file. It is set before
        // the button's handler is called, and the preview is turned off so that the listing does
        // not stop at it.
        ListadoAlbaranesImpresora = QStringLiteral("PDF:") + Archivo;
        listado->VisualizacionPrevia->setChecked(false);
        // Runs the same handler as the user's click on the button, so the note is printed with the
        // listing's own code.
        listado->pbListarClick(listado->pbListar);
    } catch (...) {
        // Closes the form and clears the presets before passing the exception on, or the next
        // listing would start with this note's selection.
        if (listado) listado->Close();
        InicializarSeleccionListadoAlbaranes();
        throw;
    }
    if (listado) listado->Close();
    InicializarSeleccionListadoAlbaranes();
    // True says that the listing ran, not that the file exists; ListarAlbaranEnPDF adds that
    // check.
    return true;
}

// As EjecutarListadoAlbaranEnPDF, waiting for the file; true when the file was written.
bool ListarAlbaranEnPDF(const QString &Archivo)
{
    if (!EjecutarListadoAlbaranEnPDF(Archivo)) return false;
    // The file may be completed after the click has returned, so it is looked for after a pause.
    // If it is still missing or empty then, the note counts as not printed.
    Esperar(RetardoGrabacionPDF);
    const QFileInfo pdf(Archivo);
    if (pdf.exists() && pdf.size() > 0) return true;
    MensajeSegunSilencio(AvisoSinDocumentoPDF());
    return false;
}

} // namespace

bool TMDFacturacion::ListarAlbaranAduanaPDF(int NumeroAlbaran, const QString &Archivo)
{
    const QString albaran = PrimeraFila(QStringLiteral("SELECT CodigoCliente, Fecha FROM ALBARAN   WHERE NumeroAlbaran = ")
                                        + QString::number(NumeroAlbaran));
    const int cliente = Columna(albaran, 0).toInt();
    // Clears what an earlier listing left before setting this one's values; done later, it would
    // wipe them.
    InicializarSeleccionListadoAlbaranes();
    ListadoAlbaranesDesdeAlbaran = ListadoAlbaranesHastaAlbaran = NumeroAlbaran;
    ListadoAlbaranesDesdeCliente = ListadoAlbaranesHastaCliente = cliente;
    ListadoAlbaranesDesdeFecha = EncodeDate(1980, 1, 1);
    ListadoAlbaranesHastaFecha = EncodeDate(3000, 1, 1);
    ImprimirDirectamente = false;
    // The one preset that sets this listing apart from that of EnviarAlbaranPorEMail, apart from
    // the form and document type, which are not set here.
    ListadoAlbaranesFormatoAduana = true;
    // The file is not waited for or checked here, so a caller that needs it must do that itself.
    return EjecutarListadoAlbaranEnPDF(Archivo);
}

void TMDFacturacion::EnviarAlbaranPorEMail(int NumeroAlbaran, const QString &Opciones)
{
    // As with invoices, an extension takes over the whole sending.
    if (MetodoExtImplementado(QStringLiteral("EnviarAlbaranPorEMail"))) {
        Extension().EnviarAlbaranPorEMail(NumeroAlbaran, Opciones);
        return;
    }
    const QString numero = QString::number(NumeroAlbaran);
    // 1.
    const QString albaran = PrimeraFila(QStringLiteral("SELECT CodigoCliente, Fecha FROM ALBARAN   WHERE NumeroAlbaran = ") + numero);
    const int cliente = Columna(albaran, 0).toInt();
    const QString fecha = Columna(albaran, 1);
    // 2.
    ProgresoEnvio progreso(QStringLiteral("Listado de Albaranes"), QStringLiteral("Listando..."));
    progreso.Mensaje(QStringLiteral("Imprimiendo Albarán en formato PDF..."));
    // 3.
    InicializarSeleccionListadoAlbaranes();
    // The same scheme as for invoices: one note at both ends of the range, its customer, and dates
    // wide open.
    ListadoAlbaranesDesdeAlbaran = ListadoAlbaranesHastaAlbaran = NumeroAlbaran;
    ListadoAlbaranesDesdeCliente = ListadoAlbaranesHastaCliente = cliente;
    ListadoAlbaranesDesdeFecha = EncodeDate(1980, 1, 1);
    ListadoAlbaranesHastaFecha = EncodeDate(3000, 1, 1);
    ImprimirDirectamente = false;
    ListadoAlbaranesCodigoImpreso = factlfac::ValorOpcionListado(Opciones, QStringLiteral("CodigoImpreso="));
    ListadoAlbaranesTipoDocumento = factlfac::ValorOpcionListado(Opciones, QStringLiteral("TipoDocumento="));
    // 4, 5. The PDF is removed once the mail has gone, or failed.
    const QString pdf = generuti::UnirRuta(CarpetaTemporal, GenerarIdentificadorUnico() + u'_' + numero + QStringLiteral(".pdf"));
    // Registered before printing, so a partly written file is removed too.
    ArchivosTemporalesEnvio temporales({pdf});
    // The user has already been told by the listing, so this leaves without another message.
    if (!ListarAlbaranEnPDF(pdf)) return;
    // 6. No options are handed on to the mail service.
    progreso.Mensaje(QStringLiteral("Enviando correo electrónico..."));
    // Opciones still decides the Modo line inside the request, although the service gets none. The
    // answer is not used: the method returns nothing, EnviarPeticion reports the failures it
    // catches, and delivery notes are not marked as sent here.
    EnviarPeticion(PeticionCorreo(Opciones, cliente, QStringLiteral("Albaran"), QStringLiteral("Albarán"), NumeroAlbaran, pdf, fecha),
                   QString());
}
