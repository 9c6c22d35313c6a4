#pragma once
// TMDOdette: the data module of the EDI exchange. It holds the EDI parameters (PARAODET, one
// row per company) as its dataset Parametros, opened at creation, and makes sure the
// extension module TMDOdetteExt (MDOdetteExt) exists whenever it does, so that the hooks are
// there for its extensible operations: each of those asks MetodoExtImplementado with its own
// name first and, when the hook is listed, answers what the hook answers and does nothing
// else. The main window creates it after TMDProduccion each time a company is activated.
//
// The platform's access key (PARAODET.ClaveAccesoTESKANET) is a secret: stored encrypted
// (a clear value is encrypted when the row is next posted), read through ClaveAccesoTeskaNet
// and never shown or logged.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

class TDataSet;
class TbcQBX;
class TKRMQuery;
class TKRMTable;
class TEscritorXmlPropio;
class TDocumentoFacturae;
struct TDatosFacturae;
struct TCampoEDI;
struct TFilaInsercion;

// An FTP step of a provider's exchange that ends the operation (a missing folder, a refused
// deletion, a listing line that cannot be read); the session is closed before it is raised.
class ETransporteEDI : public std::runtime_error
{
public:
    explicit ETransporteEDI(const QString &Mensaje) : std::runtime_error(Mensaje.toStdString()), m_mensaje(Mensaje) {}
    QString Message() const { return m_mensaje; }

private:
    QString m_mensaje;
};

class TMDOdette : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDOdette(QObject *Owner = nullptr);
    ~TMDOdette() override;

    // Creation: Tag, the kernel's standard set-up, Parametros opened (a failure is reported
    // by the opening, not here) and the extension module created into MDOdetteExt, owned by
    // the application, unless it already exists. The user's certificate folder (INI key
    // "CarpetaCertificados" of the user's section) becomes the suite library's certificate
    // store unless one is already set.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // True when ":" + NombreMetodo + ":" occurs in the extension's list of implemented hooks
    // (case-sensitive). The empty name is never implemented, also where two listed names meet
    // and the list holds "::".
    bool MetodoExtImplementado(const QString &NombreMetodo) const;

    // The platform's access key in clear, from the current parameter row.
    QString ClaveAccesoTeskaNet() const;

    // ---- Sending to the platform (ODETMODUEnvio.cpp) -----------------------------------------
    // Sends a document ("Pedido", "Albaran", "Factura", "Oferta" or "SolcOferta") to the
    // document-exchange platform: the resend rule over its record of sendings (TESKADOC), the
    // recipient's tax identifier, the format (Formato, or the partner's instruction when
    // empty), the document's generation, its manifest and upload, the new sending recorded
    // "OPEN"/"NEW" and the replaced one (Identificador, 0: the latest) closed
    // "CLOSED"/"MODIFIED". True when the document was sent and recorded; ErrorEnvio holds the
    // sending's result text: empty when sent, declined, of another type or when the failure
    // has been shown already, else a text beginning "Error: " for the caller to show.
    bool EnviarDocumentoTeskaNet(const QString &TipoDocumento, int NumeroDocumento, QString &ErrorEnvio,
                                 const QString &Formato, int Identificador);
    // Uploads a file with its manifest: the platform's number of the sending, or 0 after the
    // warning with the library's error text.
    int EnviarArchivoTeskaNet(const QString &PathArchivo, const QString &Manifest);
    // A supplier's UBL Quotation file as a supplier offer "Ofertada" (ODETMODUImportarOferta.cpp),
    // numbered NumeroOferta or, for 0, the next free number, with the document's files stored as
    // "Entrada-Documento" + their position in three digits. Header, lines and files are written
    // in one unit of work. The offer's number, or 0 with the reason in Motivo ("Error: " + why
    // for a failed write, the library's "Error:" text, or the missing tax identifier).
    int ImportarOfertaUBLTeskaNet(const QString &FicheroTeskaNetXML, int NumeroOferta, QString &Motivo);
    // The older form by recipient, type and format: it exchanges nothing and answers 0.
    int EnviarArchivoTeskaNet(const QString &PathArchivo, const QString &CIFDestinatario,
                              const QString &TipoDocumentoTeskaNet, const QString &TipoFormato);
    // A new state for a sending on the platform: empty, or "Error: " + the library's text.
    QString EnviarReplicaTeskaNet(int IdDocumentoTeskaNet, const QString &EstadoTeskaNet);
    // The platform's document type of a system type and back ("*" when not in the table), and
    // the platform's format of a system format.
    static QString GetTipoDocumentoTeskaNet(const QString &TipoDocumentoPralix);
    static QString GetTipoDocumentoPralix(const QString &TipoDocumentoTeskaNet);
    static QString GetFormatoDocumentoTeskaNet(const QString &FormatoDocumentoPralix);
    // The one-line manifest of an upload (ODETMODUManifiesto.cpp), its copies written as
    // "Manifest-" + stamp + ".xml" and "Manifest.xml" in the documents folder. The lists
    // ("PREFERENCES", "BULK_PARTIES") go to the platform's operator: "CIFOperador" of the
    // section "[TESKANET]" of CfgEDI, "B95000000" when not set.
    QString GetManifestTeskaNet(const QString &Protocolo, const QString &PathArchivo, const QString &CIFDestinatario,
                                const QString &TipoDocumento, const QString &NumeroDocumento,
                                const QString &FechaDocumento, const QString &Cultura);
    // A supplier's delivery note as a goods receipt (ODETMODUImportarAlbaran.cpp): the
    // platform's layout (root "Albaran") or the system's own (root "Entrada"), numbered
    // NumeroRegistro or, for 0, the next free number. Header, lines with their "EC" movements
    // and the answered order lines are one unit of work. A note number the receipts already
    // hold for the same supplier is refused and nothing is written. The receipt's number, or
    // 0; the problems met (missing tax identifier, unknown supplier, a note already received,
    // a refused write) are returned in Problemas, one per line, for the caller to show.
    int ImportarAlbaranTeskaNet(const QString &FicheroTeskaNetXML, int NumeroRegistro, QString &Problemas);
    int ImportarAlbaranUBLTeskaNet(const QString &FicheroTeskaNetXML, int NumeroRegistro, QString &Problemas);
    // A customer's purchase order of the platform (root "Pedido") as a customer order
    // "Pendiente" (ODETMODUImportarPedido.cpp), numbered NumeroRegistro or, for 0, the next
    // free number; header and lines in one unit of work. The order's number, or 0; the
    // problems met are returned in Problemas for the caller to show.
    int ImportarPedidoTeskaNet(const QString &FicheroTeskaNetXML, int NumeroRegistro, QString &Problemas);
    // A customer's UBL RequestForQuotation as a customer offer "Solicitada"
    // (ODETMODUImportarSolicitud.cpp), numbered NumeroOferta or, for 0, the next free number,
    // priced from the customer's conditions, with the document's files stored. Header, lines
    // and files are one unit of work. The offer's number, or 0; the problems met are returned
    // in Problemas for the caller to show.
    int ImportarSolicitudOfertaUBLTeskaNet(const QString &FicheroTeskaNetXML, int NumeroOferta, QString &Problemas);
    // An XML file received from outside, as text: within the message size limit, and refused
    // with the reason in Motivo when it declares a DOCTYPE or an entity.
    static bool LeerDocumentoXMLImportado(const QString &Fichero, QString &Texto, QString &Motivo);
    // ---- Inbound side of the platform (ODETMODUConsultasQBX.cpp) -------------------------------
    // The lists of documents received by the company and sent by it, filtered by format, type
    // ("EDI" asks for "EDI_EDIVERSA"), super-state and state (empty: any): the platform's text,
    // or empty after the warning "Error: " + the reason.
    QString GetListaDocumentosTeskaNet(const QString &FormatoDocumentoTeskaNet, const QString &TipoDocumentoTeskaNet,
                                       const QString &SuperEstadoTeskaNet, const QString &EstadoTeskaNet);
    QString GetListaDocumentosEnviadosTeskaNet(const QString &FormatoDocumentoTeskaNet,
                                               const QString &TipoDocumentoTeskaNet,
                                               const QString &SuperEstadoTeskaNet, const QString &EstadoTeskaNet);
    // A document's state on the platform, or "Error: " + the reason.
    QString GetEstadoDocumentoTeskaNet(int IdDocumentoTeskaNet);
    // The document in the format asked for written to the file: empty, or "Error: " + the reason.
    QString DescargarDocumentoTeskaNet(int IdDocumentoTeskaNet, const QString &Formato, const QString &FullPathArchivo);
    // The file checked against its signature file (its path + ".firma"); Tipo and Formato take
    // no part. Empty, or "Error: " + the reason.
    QString ComprobarDocumentoTeskaNet(const QString &Tipo, const QString &Formato, const QString &FullPathArchivo);
    // The XML file transformed by the XSLT stylesheet into FicheroPropietario: empty, or
    // "Error: " + the reason. A stylesheet named without a folder is one of the installation
    // (HojaInstalada), such as UBLAlbaranToXmlEntrada.xslt, which turns a supplier's UBL
    // delivery note into the layout ImportarAlbaranUBLTeskaNet reads.
    QString TransformarDocumentoUBLAXmlPropietario(const QString &FicheroUBL, const QString &FicheroXSLT,
                                                   const QString &FicheroPropietario);
    // The document sent from a form's button: the progress window titled Titulo shows
    // "Enviando documento..." for the length of the sending, and the reason of a failed
    // sending is shown as a warning; the document itself is left as it was.
    void EnviarDocumentoConProgreso(const QString &Titulo, const QString &TipoDocumento, int NumeroDocumento);

    // ---- Platform documents ------------------------------------------------------------------
    // The request for quotation as a UBL RequestForQuotation file "SolcOferta" + the number
    // in eight digits at least + ".xml" in the platform's documents folder
    // (ODETMODUSolicitudUBL.cpp). The file's path, or the library's text beginning "Error:".
    QString GenerarSolicitudOfertaUBLTeskaNet(int NumeroSolicitud);
    // The customer offer as a UBL Quotation file "Oferta" + the number in eight digits at least
    // + ".xml" (ODETMODUOfertaUBL.cpp): header with the offer totals and the freight and
    // packaging taxes, lines reshaped for the library. The path, or the library's "Error:" text.
    QString GenerarOfertaUBLTeskaNet(int NumeroOferta);
    // One offer line ("·"-joined name=value pairs) reshaped for the library: an empty
    // CLIEARTI_CodigoAlternativo takes the code of a "[Ref:code] " description, Descripcion
    // keeps what follows "] " plus the extended description's first "++" text, which leaves
    // DescripcionAmpliada (always present, possibly empty).
    static QString ReformarLineaOfertaUBL(const QString &Linea);
    // The offer header's freight and packaging tax lines ("ImportePortes_ConIVA=" …
    // "ImporteIVARgoPortes_Embalajes="), both at the freight's rates, unrounded, in the regional
    // number format; the "_ConIVA" amounts add the VAT only.
    static QStringList ImpuestosPortesOfertaUBL(double Portes, double Embalaje, double PorcentajeIVA,
                                                double PorcentajeRgo);
    // The purchase order in the platform's own XML layout, "Ppr" + the number in eight digits
    // at least + ".xml" (ODETMODUPedidoXML.cpp). The file's path, or empty when no document was
    // made (the reason has been shown).
    QString GenerarPedidoComprasTeskaNet(int NumeroPedido);
    // The customer delivery note in the platform's own XML layout, "Alb" + the number in eight
    // digits at least + ".xml" (ODETMODUAlbaranXML.cpp). The file's path, or empty when no
    // document was made (the reason has been shown).
    QString GenerarAlbaranTeskaNet(int NumeroAlbaran);
    // The customer delivery note as a UBL document "AlbUBL" + the number in eight digits at
    // least + ".xml", written from an intermediate document of the system's own layout by the
    // stylesheet XmlAlbaranToUBLInvoice.xslt (ODETMODUAlbaranUBL.cpp). The UBL file's path, or
    // empty when no document was made (the reason has been shown).
    QString GenerarAlbaranUBLTeskaNet(int NumeroAlbaran);
    // Its intermediate document as one line of text; empty when none was made (the reason has
    // been shown).
    QString DocumentoIntermedioAlbaranUBL(int NumeroAlbaran);
    // The stylesheet XmlAlbaranToUBLInvoice.xslt of the installation (HojaInstalada).
    static QString HojaAlbaranUBLTeskaNet();
    // A stylesheet of the installation by its file name: the working folder's copy when there
    // is one, else the one installed beside the program.
    static QString HojaInstalada(const QString &Nombre);
    // The customer invoice in the platform's own XML layout, "Fac" + the number in eight digits
    // at least + ".xml" (ODETMODUFacturaXML.cpp), its amounts from the stored invoice and its
    // due dates from the invoice's own bills (its year and number). The file's path, or empty
    // when no document was made (the reason has been shown).
    QString GenerarFacturaTeskaNet(int NumeroFactura);


    // ---- Customers' order messages: configurations (ODETMODUConfiguraciones.cpp) -------------
    // The syntax of an order file by the first three letters or digits of its first line
    // (up to its first "'"), looked for among its first 100 characters: "EDIFACT", "VDA",
    // "XML", "NexMart", "X12", else "DESCONOCIDO" (also for an empty or unreadable file).
    QString GetNormaEDIConfigClientePedidos(const QString &NombreFicheroMensaje);
    // The message type of the first "UNH" segment ("ORDERS", "DELFOR" ...), and the transaction
    // set of the first "ST*" segment ("850" ...); empty when there is none.
    QString GetFormatoMensajePedidosEDIFACT(const QString &FullPathFicheroMensaje);
    QString GetFormatoMensajePedidosX12(const QString &FullPathFicheroMensaje);
    // The CFGEDI code that applies to a file or document: TipoMensaje "Pedidos",
    // "RespuestaPedidos", "Expediciones" or "Facturas"; the customer's CadenaConexionEDI (by
    // code, else by tax number: CIFCliente or the third "_"-part of the file name) or, for
    // "NexMart", the section "[NEXMART]" of PARAODET.CfgEDI. Empty when nothing is found.
    QString GetCodigoConfiguracionEDI(const QString &FullPathFicheroMensaje, const QString &TipoMensaje,
                                      const QString &NormaMensaje, const QString &CodigoCliente,
                                      const QString &CIFCliente);
    // The standards of a customer's outbound configurations (CFGEDI.TipoMensaje for dispatch
    // advices, CFGEDI.FormatoMensaje for invoices and order responses); empty when none.
    QString GetNormaEDIConfigClienteExpediciones(int CodigoCliente);
    QString GetNormaEDIConfigClienteFacturas(int CodigoCliente);
    QString GetNormaEDIConfigClienteRespuestaPedidos(int CodigoCliente);
    // The customer a message addresses, by the supplier number the customer gives the company
    // and the unloading point (a delivery address's code or operational point, or the
    // customer's EDI mailbox). Empty when not found. Extensible.
    QString GetCodigoClienteEDI(const QString &SuProveedor, const QString &PuntoDescarga);

    // ---- The delivery-schedule store (ODETMODUDelins.cpp) ------------------------------------
    // Imports one file with one configuration for one customer through the reader of the
    // configuration's type and syntax; the numbers of the stored messages, CR LF separated, or
    // empty (a configuration of no known pair warns "Configuración de mensaje con formato
    // desconocido").
    QString ImportarMensaje(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                            const QString &CodigoCliente);
    // The number under which a message is stored: when the number is taken, "SI" to the
    // question gives the number + "/01", "/02" ... (the first free); "NO" (also the silent
    // answer) keeps the stored message and answers the empty text, so that the file's message
    // is skipped.
    QString ComprobarNumeroMensajeOcupado(const QString &NumeroMensaje);
    // The same, where the numbers in Tomados (compared without regard to case) count as taken
    // too: those chosen for earlier messages of the file being imported.
    QString ComprobarNumeroMensajeOcupado(const QString &NumeroMensaje, const QStringList &Tomados);
    // Inserts a DELINS header; FechaMensaje is a date in the short date format. A date that
    // does not read raises the conversion error.
    void GrabarCabeceraDELINS(const QString &NumeroMensaje, const QString &CodigoCliente, const QString &FechaMensaje,
                              const QString &TipoMensaje);
    // Stores one line of a message (the header first when it has none): the article from the
    // EAN or the customer's code, the delivery address from the unloading point. Extensible.
    void GrabarLineaDELINS(const QString &NombreFicheroMensaje, const QString &NumeroMensaje,
                           const QString &CodigoCliente, const QString &FechaMensaje, const QString &FormatoMensaje,
                           const QString &PuntoDescarga, const QString &SuPedido, const QString &CodigoAlternativo,
                           const QString &CodigoEAN, const QString &TipoEntrega, const QString &SituacionPrograma,
                           const QString &CantidadTotalSuministrada, int UltimoAlbaran, double Cantidad,
                           double CantidadUltimoAlbaran, double Precio, TDateTime FechaEntrega, TDateTime FechaUltimoAlbaran);
    // Adds NombreCampo=Valor to DELINS.OtrosDatos; nothing for an empty value or "0".
    void AgregaOtrosDatosDELINS(const QString &NumeroMensaje, const QString &NombreCampo, const QString &Valor);
    // Moves a processed message file from the incoming folder tree (PARAODET.UbicacionDELINS)
    // to the processed folder; a file that cannot be copied stays where it is, with a warning.
    void AsignarEstadoMensajeDELINSDELFOR(const QString &NombreFicheroTexto);
    // True, after a warning, when an outbound file of the standard for the document exists.
    bool FicheroEDIPreviamenteGenerado(const QString &NormaMensaje, int NumeroDocumento);
    // Summary of the header data of an EDIFACT DELINS or DELFOR file.
    void DatosCabeceraDELINSDELFOR(const QString &NombreFicheroTexto, QString &NumerosMensaje, QString &FechasMensaje,
                                   QString &FormatoMensaje, QString &SuProveedorMensaje, QString &CodigoCliente,
                                   QString &NombreCliente, QString &ClienteMensaje, QString &NumeroBuzonOrigen);

    // ---- Readers (ODETMODUEdifact.cpp, ODETMODUVda.cpp, ODETMODUX12.cpp) -----------------------
    // Each reads the file with the configuration's reading instructions (CFGEDI.Instrucciones)
    // for the customer and answers the stored messages' numbers, CR LF separated, or empty.
    // Extensible.
    QString ImportarMensajeEDIFACT(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                   const QString &CodigoCliente);
    QString ImportarMensajeVDA(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                               const QString &CodigoCliente);
    QString ImportarMensajeX12(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                               const QString &CodigoCliente);
    QString ImportarMensajeXML(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                               const QString &CodigoCliente);
    QString ImportarMensajeNexMart(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                   const QString &CodigoCliente);

    // The first row of a statement on the company database; empty when none or failed.
    static QString PrimerValorEDI(const QString &Sql);
    // The single value (a memo, line breaks included) of a statement; empty when failed.
    static QString MemoEDI(const QString &Sql);
    // A customer's CadenaConexionEDI by the customer's code.
    static QString CadenaConexionEDICliente(int CodigoCliente);
    // The customer's delivery address ("Envio") whose code or operational point is the
    // unloading point; empty when none.
    static QString DireccionEnvioPuntoDescarga(const QString &CodigoCliente, const QString &PuntoDescarga);


    // ---- Customer orders from stored messages (ODETMODUPedidos.cpp) ----------------------------
    // Turns a stored message into customer orders: a delivery schedule ("Pedido Abierto")
    // replaces the pending open lines of each article and delivery address and takes off what
    // was shipped after the last acknowledged delivery note; a firm order ("Pedido Cerrado")
    // adds its lines to the order of the same customer order number and address, or a new
    // one. The whole message is one unit of work: on any failure the customer's orders stay as
    // they were, the reason is shown and the answer is false. Extensible.
    bool GenerarPedidosDeCliente(const QString &NumeroMensaje);
    void TratarLineaPedidoAbierto();
    void TratarLineaPedidoCerrado();
    void BuscarRegistroYLinea(const QString &TipoPedido, const QString &CodigoArticulo, int CodigoCliente,
                              const QString &SuPedido, const QString &CodigoDireccionEnvio, int &NumeroRegistro,
                              short &LineaRegistro);
    void AltaCabeceraRegistro();
    void AltaLineaRegistro(int NumeroRegistro, short LineaRegistro);
    void EliminaPedidosPendientesAnteriores(const QString &CodigoArticulo, int CodigoCliente,
                                            const QString &CodigoDireccionEnvio);
    // Extensible.
    void ReajustaPedido(const QString &CodigoArticulo, int CodigoCliente, const QString &CodigoDireccionEnvio);
    int GetUltimoAlbaranEnvioAceptado(const QString &CodigoArticulo, int CodigoCliente, const QString &CodigoDireccionEnvio);
    void MarcarUltimoAlbaranEnvioAceptado(const QString &CodigoArticulo, int CodigoCliente,
                                          const QString &CodigoDireccionEnvio, int NumeroAlbaran);

    // ---- NexMart orders (ODETMODUNexMart.cpp) -----------------------------------------------
    // Stores one NexMart position (header "Pedido Cerrado" first when needed) with its price,
    // discounts and description. Extensible.
    void GrabarLineaDELINSNexMart(const QString &NombreFicheroMensaje, const QString &NumeroMensaje,
                                  const QString &CodigoCliente, const QString &FechaMensaje, const QString &FormatoMensaje,
                                  const QString &PuntoDescarga, const QString &SuPedido, const QString &CodigoArticulo,
                                  const QString &CodigoAlternativo, const QString &CodigoEAN, double Cantidad, double Precio,
                                  double Dto1, double Dto2, double Dto3, TDateTime FechaEntrega,
                                  const QString &DescripcionAmpliada);
    // The header data of a NexMart file for display; changes nothing. Extensible.
    void MostrarMensajeNexMart(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                               QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                               QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente);

    // ---- Summary of a message file before its import (ODETMODUResumen.cpp) -------------------
    // The message numbers and dates (CR LF lists), the format, the supplier code and the
    // customer they identify, read by the configuration's instructions from the header
    // sections only; a configuration of no known type and syntax warns and leaves all empty.
    void MostrarMensaje(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                        QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                        QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente);
    // The members by syntax. Extensible.
    void MostrarMensajeEDIFACT(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                               QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                               QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente);
    void MostrarMensajeX12(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                           QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                           QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente);
    void MostrarMensajeVDA(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                           QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                           QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente);
    void MostrarMensajeXML(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                           QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                           QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente);

    // ---- EDI service providers (ODETMODUTransporte.cpp) ----------------------------------------
    // The providers are set up in PARAODET.CfgEDI, one section each ("[EDICOM]", "[EDIVERSA]",
    // "[NEXMART]") of name=value lines. Passwords and keys (ClaveAcceso) are secrets: a clear
    // value is stored encrypted from the parameters' next post on, read through
    // DescifrarSecreto and never shown or logged. EDIVERSA and NexMart are FTP servers (the
    // section's "TLS=SI" asks for FTP over TLS); EDICOM is reached through TbcEDICOM.
    bool TieneConexionEDICOM();
    bool TieneConexionEDIVERSA();
    bool TieneConexionNEXMART();
    // Hands a generated file to EDICOM or EDIVERSA; true when the provider took it. Opciones:
    // ";"-separated, "SinDialogo" (no message on failure) and "NombreFichero=<name>" (EDICOM).
    bool EnviarDocumentoEDI(const QString &PlataformaDestino, const QString &PathArchivo, const QString &Destinatario,
                            const QString &Referencia, const QString &TipoDocumento, const QString &NumeroDocumento,
                            QString &MsgError, const QString &Opciones);
    // The delivery acknowledgement of a file sent to EDIVERSA (its ".DSN", else its ".MDN").
    bool ComprobarDocumentoEDIVERSA(const QString &PathArchivo, const QString &Referencia, const QString &TipoDocumento,
                                    QString &MsgError);
    // One inbound document saved to Path; Origen "EDICOM" or "EDIVERSA".
    bool DescargarDocumentoEDI(const QString &Id, const QString &Referencia, const QString &Path, const QString &Origen);
    // The inbound documents of every configured provider appended to the caller's table
    // (IdDocumento, Fecha, Hora, CodigoCliente, NombreCliente, Origen, Tamanio, Referencia,
    // RutaArchivo, Estado).
    void GetListaDocumentosEDI(TKRMTable *Temporal);
    // A LOGEDI row (Id the next counter); false when it could not be written.
    static bool GrabarLogEDI(const QString &TipoDocumento, const QString &NumeroDocumento, const QString &Situacion,
                             const QString &IdDocumentoEDI);
    // CfgEDI with every clear ClaveAcceso of the three providers' sections encrypted.
    static QString CfgEDIConClavesCifradas(const QString &CfgEDI);

    // ---- Outbound messages from templates (ODETMODURespuestaPedido.cpp,
    // ODETMODUAvisoExpedicion.cpp, ODETMODUFacturaEDI.cpp; the engine in ODETMODUPlantillas.h) --
    // Each writes PathArchivo from the template of the configuration CodigoCfgEDI and logs it
    // ("Respuesta Pedido", "Albaran", "Factura"); empty when written, else a text beginning
    // "Error: ". A document number of no row writes nothing. Extensible. The providers
    // (ValorCampo...) answer a placeholder's value and whether it is a text of the data, which
    // an EDIFACT message releases (ODETMODUPlantillas.h).
    QString GenerarRespuestaPedidoEDI(int NumeroRegistro, const QString &PathArchivo, const QString &CodigoCfgEDI,
                                      const QString &TipoMensaje, bool IncluirCRLF);
    TCampoEDI ValorCampoRespuestaPedidoEDI(const QString &NombreCampo, const QString &Plantilla, int NumeroLineas,
                                           int NumeroSegmentos, TKRMQuery *QueryLPedido, TKRMQuery *QueryCliente);
    // The working tables (the caller's, ordered by their keys CodigoArticulo and
    // CodigoContenedor) gather the note's articles and containers; they are not emptied.
    QString GenerarAlbaranEDI(int NumeroAlbaran, const QString &PathArchivo, const QString &CodigoCfgEDI,
                              const QString &TipoMensaje, const QString &Matricula, const QString &HoraLlegada,
                              const QString &FechaLlegada, bool ConListaEmpaque, bool IncluirCRLF, TKRMTable *Temporal,
                              TKRMTable *TemporalContenedores);
    TCampoEDI ValorCampoAlbaranEDI(const QString &NombreCampo, const QString &Plantilla, const QString &TipoMensaje,
                                   const QString &FechaLlegada, const QString &HoraLlegada,
                                   const QString &NumeroEtiquetaEnvase, const QString &NumeroLote, int NumeroPosicion,
                                   TKRMTable *Temporal, TKRMTable *TemporalContenedores);
    QString GenerarFacturaEDI(int NumeroFactura, const QString &PathArchivo, const QString &CodigoCfgEDI,
                              const QString &TipoMensaje, bool IncluirCRLF);
    TCampoEDI ValorCampoFacturaEDI(const QString &NombreCampo, const QString &Plantilla, int NumeroLineas,
                                   int NumeroSegmentos, TKRMQuery *QueryLAlbaran, TKRMQuery *QueryAlbaran,
                                   TKRMQuery *QueryCliente);

    // ---- Facturae electronic invoices (ODETMODUFacturae.cpp, ODETMODUFacturaeLineas.cpp) -----
    // The issued invoice as a Facturae document, version 3.2 (Esquemav32), else 3.2.1
    // (Esquemav321), else 3.2.2, with the customer's administrative centres given (roles "01"
    // to "04", empty when not used); saved where the save dialog confirms and signed with the
    // company's certificate beside it (the file's path without its extension + "_signed.xml").
    // The path of the file; empty when a check stopped it, a statement failed or the user
    // cancelled the save. Extensible.
    QString GenerarFacturae(int NumeroFactura, const QString &OficinaContable, const QString &OrganoGestor,
                            const QString &UnidadTramitadora, const QString &OrganoProponente, bool Esquemav32,
                            bool Esquemav321, bool Esquemav322);
    // The signed copy's path of a Facturae file: its path without the extension of its file
    // name + "_signed.xml".
    static QString PathFacturaeFirmada(const QString &PathArchivo);

    // The largest message file the readers accept (bytes).
    static constexpr qint64 kTamanoMaximoMensaje = 16 * 1024 * 1024;
    // The lines of a message file: UTF-8 when it is, else Windows-1252. False, with the reason
    // in Motivo, when it cannot be read or is over the limit.
    static bool LeerLineasMensaje(const QString &Fichero, QStringList &Lineas, QString &Motivo);
    // Inserts a row of the delivery-schedule store (DELINS or LDELINS), its values exactly as
    // given; a failure inside a unit of work marks it failed.
    static bool InsertarDelins(const TFilaInsercion &Fila);

    TKRMTable *Parametros = nullptr; // PARAODET
    TKRMTable *Pedido = nullptr;     // PEDIDO, customer order headers of the order generation
    TKRMTable *LPedido = nullptr;    // LPEDIDO, their lines
    TKRMQuery *QueryAlbaranEDI = nullptr;
    TKRMQuery *QueryFacturaEDI = nullptr;
    TKRMQuery *QueryPedidoEDI = nullptr;

private:
    // The parameter row's value of the column, as text; empty without it.
    QString Parametro(const QString &Columna) const;
    int ImportarAlbaranXML(const QString &Fichero, int NumeroRegistro, bool Plataforma, QString &Problemas);
    // The platform's address from the refreshed parameter row.
    void PrepararClienteQBX(TbcQBX &Qbx);
    // The platform's documents folder (CarpetaDocumentosTESKANET) read anew.
    QString CarpetaDocumentosTeskaNet();
    // Saves a document of the platform's own layout in the documents folder as Prefijo + the
    // number in eight digits at least + ".xml"; its path, or empty (the reason shown).
    // The attached objects of a UBL document (those of TablaCabecera keyed by the number, and
    // those of TablaLineas keyed by the number, "|" and the line), offered with Pregunta and
    // extracted into Carpeta when confirmed: the library's attachments block ("key;path" lines),
    // the extracted files in Extraidos (ODETMODUSolicitudUBL.cpp).
    QString AdjuntosUBLTeskaNet(const QString &TablaCabecera, const QString &TablaLineas, int Numero,
                                const QString &Pregunta, const QString &Carpeta, QStringList &Extraidos);
    static void BorrarAdjuntosUBLTeskaNet(const QStringList &Extraidos);
    // The seven company lines "PARAGENE_RazonSocial=" … "PARAGENE_PersonaContacto=" of the UBL
    // header blocks.
    static QString DatosEmpresaUBLTeskaNet();
    // The sending itself; its result text (see EnviarDocumentoTeskaNet above).
    QString EnviarDocumentoTeskaNet(const QString &TipoDocumento, int NumeroDocumento, int IdDocumentoTeskaNet,
                                    const QString &Formato, bool &Enviado);
    QString GuardarXmlPropio(const TEscritorXmlPropio &Documento, const QString &Prefijo, int Numero);
    // The lines, instalments and closing elements of a Facturae document, then its file and
    // signature; the path, or empty.
    QString CompletarFacturae(TDocumentoFacturae &Documento, const TDatosFacturae &Datos);

    TKRMQuery *QryMensaje = nullptr; // made and freed by the order generation
    QString Metodo;
};

extern TMDOdette *MDOdette;
