#pragma once
// TMDServiciosWeb: the carrier web-services data module. It books and cancels a delivery
// note's parcel shipment with its carrier, lists the carrier's service types, chooses the label
// printer of a note and prints the labels a carrier returned (PDF documents as PDF jobs, texts
// in a label printer's own language unchanged).
//
// Three dispatchers pick the carrier routine by the ProveedorServicio of the carrier's
// configuration text (TRANSPRT.CfgServicioWeb). Every carrier routine is virtual, and each of
// the sixteen providers below has routines of its own; a routine that meets a service the
// program lacks raises the kernel's not-available error, which the dispatchers answer as
// "Error: " and its text. Result texts beginning with "Error:" are failures, never exceptions.
#include "platform/net/ClienteSOAP.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TValorJSON;
class PutExpeditionRequest;
namespace dhlexpress {
class ShipmentRequest;
class RateRequest;
} // namespace dhlexpress
namespace mrw {
class TransmEnvio;
struct BultoRequest;
struct NotificacionRequest;
} // namespace mrw
namespace xpo {
class RegistraExpedicionRequest;
} // namespace xpo
class TMDServiciosWeb_DatosExpedicion;
struct TMDServiciosWeb_LineaDetalleExpedicion;

// The delivery-note packing-list services the shipment data needs, given by the invoicing
// module when the program's modules are made (it lives above this one). A missing one is not
// available.
struct TServiciosPackingListExpedicion
{
    std::function<void(int NumeroAlbaran)> GenerarPackingList;
    std::function<void(int NumeroAlbaran)> CalcularPesosPackingList;
    // The note's series pricing ("IVA Incluido" when its prices include VAT).
    std::function<QString(int NumeroAlbaran)> CalculaModalidadIVASerie;
    // The article sells in an alternative unit without rates in that unit.
    std::function<bool(const QString &CodigoArticulo)> VendeEnUnidadAlternativa;
    // The note printed by the delivery-note listing in its customs format into the PDF file,
    // without preview; false, and nothing written, when the user may not run the listing.
    std::function<bool(int NumeroAlbaran, const QString &ArchivoPDF)> ListarAlbaranAduanaPDF;
};
TServiciosPackingListExpedicion &ServiciosPackingListExpedicion();

// The reply of a REST call: the HTTP status (-1 when the call failed, MsgError says why), the
// body as text and, when the body is a JSON object or array, a copy of it.
class TMDServiciosWeb_RespuestaServicioWeb
{
public:
    int StatusCode = 0;
    QString StringContent;
    std::optional<QJsonObject> JSONContent;
    std::optional<QJsonArray> JSONContentArray;
    QString MsgError;
};

class TMDServiciosWeb : public QObject
{
    Q_OBJECT
public:
    explicit TMDServiciosWeb(QObject *Owner = nullptr);
    ~TMDServiciosWeb() override;
    void ModuloDatosCreate(QObject *Sender);

    // Books the note's shipment with the carrier; the result text says how it went. Carrier 0
    // is the note's own; an empty label configuration is the note's stored one. A failure after
    // the note recorded the shipment (its labels, mostly) answers "Advertencia: " with
    // AdvertenciaEtiquetas: the note stays booked.
    virtual QString GenerarExpedicion(int NumeroAlbaran, int CodigoTransporte, const QString &CfgEtiquetaServicioWeb,
                                      double TotalAlbaran);
    // Cancels the shipment; "Error: …", "Advertencia: …" or any other text on success.
    virtual QString EliminarExpedicion(int NumeroAlbaran, int CodigoTransporte, const QString &IdEnvio);
    // The carrier's service types, one "code-description" line each, or "No hay servicio".
    virtual QString ObtenerTiposServicio(int NumeroAlbaran, int CodigoTransporte, const QString &CfgEtiquetaServicioWeb,
                                         double TotalAlbaran);

    // The value of a key of the "[Configuracion]" section of a carrier's configuration text,
    // empty when missing; a value stored encrypted (the access key) comes back in clear.
    static QString ValorConfiguracion(const QString &CfgServicioWeb, const QString &Clave);

    // True when ":" + Nombre + ":" occurs in the extension's list of implemented hooks.
    bool MetodoExtImplementado(const QString &Nombre) const;

    // ---- Shipment data (SWEBMODUDatosExpedicion.cpp) -----------------------------------------
    // Fills every property of Datos from the delivery note, its delivery address, its customer
    // and the own company. Opciones may hold "NombreORazonSocial=Nombre": names before company
    // names. A note without weight and parcels gets them from its packing list, made first when
    // it has none. A missing note reads as an empty row; unreadable dates raise.
    virtual void ObtenerDatosExpedicionAlbaran(int NumeroAlbaran, TMDServiciosWeb_DatosExpedicion &Datos,
                                               const QString &Opciones);
    // The named property of the shipment, or the empty text when it has none; never raises.
    static QVariant ObtenerValorPropiedadExpedicion(const TMDServiciosWeb_DatosExpedicion *Datos, const QString &Nombre);
    // The DHL Express PaymentInfo value of an Incoterms text ("FCA (Free carrier)" → 13); any
    // code it does not know, compared case-sensitively, is DDP (5).
    static int ConvertirIncoterms(const QString &Incoterms);
    // True for the listed countries of the European customs area (not "ES"), in any case.
    static bool EsPaisComunitario(const QString &CodigoPais, const QString &CodigoPostal);
    // The text without "<", ">" and "&".
    static QString QuitarCaracteresXML(const QString &Texto);

    // One record per line of the note whose article exists: quantity (the second one for an
    // article sold in an alternative unit without rates in it), price without VAT at the
    // note's exchange rate, the article's net mass as both weights. A failing query gives none.
    virtual void ObtenerLineasDetalleExpedicionAlbaran(int NumeroAlbaran,
                                                       std::vector<TMDServiciosWeb_LineaDetalleExpedicion> &Lineas);

    // ---- Exchange logs (SWEBMODULog.cpp) -------------------------------------------------------
    // The log context of the exchange in course: provider word, operation, and whether it is
    // logged. Carrier routines set it around their call and clear it with DesactivarLog.
    QString LogProveedor;
    QString LogOperacion;
    bool LogActivo = false;
    bool LogActivoCAPTOR = false;
    // Values masked wherever they stand in the logged messages (as text or XML-escaped), such
    // as an account's password sent as a plain parameter; cleared with the context.
    QStringList LogValoresOcultos;
    // Sets the context when the "[Configuracion]" key LogActivado of the carrier's
    // configuration is "SI"; otherwise leaves it clear.
    void ActivarLog(const QString &CfgServicioWeb, const QString &Proveedor, const QString &Operacion);
    void DesactivarLog();
    // While the context is active, writes the message as one file of the folder
    // "LogTransportistas" (the program's folder, else the data folder when the program's
    // cannot be written): provider, "_Envio_" or "_Respuesta_", operation, "_", date and time
    // to the millisecond, ".json" for a text beginning with "{", else ".xml"; UTF-8 with a
    // byte-order mark. Passwords, keys, tokens and checksums are masked. A file that cannot be
    // written raises.
    void GuardarLogEnvio(const QString &Texto);
    void GuardarLogRespuesta(const QString &Texto);
    // The text with the values of JSON members, XML elements and XML attributes whose name
    // tells a password, key, token, secret or checksum replaced by "***".
    static QString OcultarSecretos(const QString &Texto);
    // The text with the values of the XML elements of those names (any prefix) replaced by
    // "***": the secrets of services whose parameters are named by their position.
    static QString OcultarElementos(const QString &Texto, const QStringList &Nombres);

    // ---- REST calls (SWEBMODURest.cpp) --------------------------------------------------------
    // One JSON request through the HTTP(S) client (bounded times, certificates checked, a
    // bounded reply): "Accept" */*, "Content-Type" application/json, "Cache-Control" no-cache,
    // "Token" when TokenCabecera is not empty, "Authorization: Bearer" when Token is not empty.
    // Metodo "PUT", "POST", "GET" or "DEL" (DELETE); any other name is a GET. The body, when
    // given and the method is not GET, is the object's JSON text. Never raises: a failed call
    // answers StatusCode -1 with MsgError.
    std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb> PeticionREST(const QString &URL, const QString &Token,
                                                                        const QString &Metodo, const TValorJSON *Cuerpo,
                                                                        const QString &TokenCabecera);
    std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb> PeticionGET(const QString &URL, const QString &Token);
    std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb> PeticionPOST(const QString &URL, const QString &Token,
                                                                        const TValorJSON *Cuerpo, const QString &TokenCabecera);
    std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb> PeticionDELETE(const QString &URL, const QString &Token);

    // ---- Access tokens (SWEBMODUToken.cpp) ----------------------------------------------------
    // An access-token request: a POST of the fields form-encoded, "Accept" */*, "Cache-Control"
    // no-cache and "Authorization" when given. Never raises, as PeticionREST.
    std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb> PeticionToken(const QString &URL,
                                                                         const QList<std::pair<QString, QString>> &Campos,
                                                                         const QString &Autorizacion);
    // "Error: " + the status + " - " + the reply's text, or the client's error without one.
    static QString TextoErrorRespuesta(const TMDServiciosWeb_RespuestaServicioWeb &Respuesta);

    // ---- Encoders (SWEBMODUCodificacion.cpp) ----------------------------------------------------
    // The whole file as Base64 text in lines of 76 characters joined by CR LF; a file that
    // cannot be opened raises.
    static void ArchivoEnBase64(const QString &PathArchivo, QString &Resultado);
    // The SHA-1 digest of the text's Windows-1252 bytes, 40 lower-case hexadecimal digits;
    // empty when the digest cannot be made.
    static void CalcularSHA1(const QString &Texto, QString &Resultado);

    // ---- Shipment state of a note and its stored labels (SWEBMODUEstado.cpp) -----------------
    // The common end of an accepted booking: IdEnvio, today's request date and time and the
    // state "Correcta" written on the note; IdEtiquetasEnvio too when given. Only a note without
    // a shipment, or with one this booking recorded, takes it: a note another workstation booked
    // meanwhile, and a failing statement, raise. The shipment joins ExpedicionesRegistradas.
    void MarcarExpedicionCorrecta(int NumeroAlbaran, const QString &IdEnvio, const QString *IdEtiquetasEnvio = nullptr);
    // The shipments the booking in course recorded on its note, emptied by the booking
    // dispatcher before it calls the carrier's routine. A booking that answers "Error: " after
    // recording one answers AdvertenciaEtiquetas instead: the carrier has it, and so does the
    // note.
    QStringList ExpedicionesRegistradas;
    // The common end of a cancellation: the note's label configuration, shipment, labels and
    // state emptied, its request date and time the empty date, and its stored labels whose name
    // ends with "Etiqueta-" + IdEnvio deleted (kept when BorrarEtiquetas is false). A failing
    // statement raises.
    void AnularExpedicionAlbaran(int NumeroAlbaran, const QString &IdEnvio, bool BorrarEtiquetas = true);
    // One label of an accepted booking: written to a file of the temporary folder named by the
    // program, stored in BLOBTAB for the note (Nombre, IdObjeto, TipoObjeto "PDF", "TXT", "PNG"
    // or "GIF"), printed "Copias" times (a text that is not a whole number: 1; 0 or less: none)
    // on the note's label printer by its type, and the file deleted after
    // EsperaBorradoEtiquetas milliseconds. Raises when it cannot be written, stored or printed.
    // NombreArchivo, when given, names the file (without its extension; characters other than
    // letters, digits, "-" and "_" become "_").
    void GuardarEImprimirEtiqueta(int NumeroAlbaran, const QString &CfgServicioWeb, const QByteArray &Contenido,
                                  const QString &Nombre, const QString &IdObjeto, const QString &TipoObjeto,
                                  const QString &NombreArchivo = QString());
    int EsperaBorradoEtiquetas = 1000;
    // The answer of a booking the carrier accepted and the note recorded but whose labels
    // failed: "Advertencia: " with the shipment and the reason.
    static QString AdvertenciaEtiquetas(const QString &IdEnvio, const QString &Motivo);

    // ---- LOGISTICA (SWEBMODULOGISTICA.cpp) ----------------------------------------------------
    // Adds Header and Expeditions of the booking document of the note to Peticion. The
    // service type must be a number and "NumeroBultos", when given, a whole number (raises).
    virtual void ObtenerDatosEnvioLOGISTICA(const QString &CfgEtiqueta, const QString &ProviderCode, const QString &Clave,
                                            int NumeroAlbaran, TValorJSON &Peticion);

    // ---- Carrier routines (one unit per provider: SWEBMODUDHLExpress.cpp, SWEBMODUNACEX.cpp …) -
    // Booking: the note's label configuration, the carrier's whole configuration text, the
    // note, the goods' value; cancelling: the shipment, the configuration, the note. Each
    // leaves Resultado empty on success.
#define KRM_RUTINAS_PROVEEDOR(P)                                                                                    \
    virtual void GenerarExpedicion##P(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran, \
                                      double ValorMercancia, QString &Resultado);                                   \
    virtual void EliminarExpedicion##P(const QString &IdEnvio, const QString &CfgServicioWeb, int NumeroAlbaran,   \
                                       QString &Resultado);
    KRM_RUTINAS_PROVEEDOR(DHLExpress)
    KRM_RUTINAS_PROVEEDOR(NACEX)
    KRM_RUTINAS_PROVEEDOR(TOURLINE)
    KRM_RUTINAS_PROVEEDOR(ASM)
    KRM_RUTINAS_PROVEEDOR(LANGARRI)
    KRM_RUTINAS_PROVEEDOR(LOGISTICA)
    KRM_RUTINAS_PROVEEDOR(XPO)
    KRM_RUTINAS_PROVEEDOR(SEUR_REST)
    KRM_RUTINAS_PROVEEDOR(SEUR)
    KRM_RUTINAS_PROVEEDOR(SENDING)
    KRM_RUTINAS_PROVEEDOR(DACHSER_SOAP)
    KRM_RUTINAS_PROVEEDOR(DACHSER)
    KRM_RUTINAS_PROVEEDOR(ARGITRANSRDA)
    KRM_RUTINAS_PROVEEDOR(MRW)
    KRM_RUTINAS_PROVEEDOR(DHLParcel)
    KRM_RUTINAS_PROVEEDOR(UPS)
#undef KRM_RUTINAS_PROVEEDOR
    // Service types, one "code-description" line each, lines joined by CR LF.
    virtual void ObtenerTiposServicioDHLExpress(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                double ValorMercancia, QString &Resultado);
    virtual void ObtenerTiposServicioTOURLINE(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran,
                                              QString &Resultado);
    virtual void ObtenerTiposServicioSEUR(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran,
                                          QString &Resultado);

    // ---- Tourline Express (SWEBMODUTOURLINE.cpp) ---------------------------------------------
    // Fills the booking request of the note from its shipment data and the label
    // configuration's keys; the extension's hook of the same name replaces it when implemented.
    // A "Peso" that is not a number raises.
    virtual void ObtenerDatosEnvioTOURLINE(const QString &CfgEtiqueta, int NumeroAlbaran, double ValorMercancia,
                                           PutExpeditionRequest &Peticion);

    // ---- DHL Express (SWEBMODUDHLExpress.cpp) ------------------------------------------------
    // Fills Request's RequestedShipment from the note's shipment data, its label configuration,
    // the recipient's special services and its packing list (made first when it has none); the
    // extension's hook of the same name replaces it when implemented. Failures raise.
    virtual void ObtenerDatosEnvioDHLExpress(const QString &CfgEtiqueta, int NumeroAlbaran, double ValorMercancia,
                                             dhlexpress::ShipmentRequest &Request);
    // Fills the rate request of the note's offer of services.
    void ObtenerDatosTarifaDHLExpress(const QString &CfgEtiqueta, int NumeroAlbaran, double ValorMercancia, dhlexpress::RateRequest &Request);

    // ---- MRW (SWEBMODUMRW.cpp) ------------------------------------------------------------------
    // Each asks the extension's hook of the same name first. Fills the booking request of the
    // note from its shipment data and the label configuration's keys (failures raise).
    virtual void ObtenerDatosEnvioMRW(const QString &CfgEtiqueta, int NumeroAlbaran, mrw::TransmEnvio &Envio);
    // The note's packages from its packing list (made first when it has none).
    virtual void ObtenerListaBultosMRW(int NumeroAlbaran, QList<mrw::BultoRequest> &Bultos);
    // One notification by e-mail (canal "1", the first address) or SMS (canal "2"), or none.
    virtual void ObtenerNotificacionesMRW(const QString &Canal, const QString &Tipo, const QString &Email, const QString &Telefono,
                                          QList<mrw::NotificacionRequest> &Notificaciones);

    // ---- SEUR request texts (SWEBMODUSEURTextos.cpp) ------------------------------------------
    // The pickup request of the note, or "Error: No se ha especificado la cantidad de Bultos."
    // when neither the label configuration nor the note gives parcels; the extension's hook of
    // the same name replaces it when implemented.
    virtual void ObtenerDatosEnvioSEUR(const QString &CfgEtiqueta, const QString &Usuario, const QString &ClaveAcceso,
                                       int NumeroAlbaran, QString &Texto);
    // The label request of the note from its filled shipment data: one "bulto" per parcel.
    virtual void ObtenerDatosEtiquetaSEUR(const QString &CfgEtiqueta, int NumeroAlbaran,
                                          const TMDServiciosWeb_DatosExpedicion &Datos, QString &Texto);
    // A label for a label printer as it is stored and printed: its lines joined and ended by
    // CR LF, in the Windows code page.
    static QByteArray LineasEtiquetaTexto(const QString &Texto);

    // ---- NACEX (SWEBMODUNACEX.cpp) -------------------------------------------------------------
    // Fills the booking list of the note (83 texts, grown to that size when shorter) from its
    // shipment data and the label configuration's keys; the extension's hook of the same name
    // replaces it when implemented. A "NumeroBultos" that is not a whole number or a "Peso"
    // that is not a number raises.
    virtual void ObtenerDatosEnvioNACEX(const QString &CfgEtiqueta, int NumeroAlbaran, double TotalAlbaran, QStringList &Lista);

    // ---- Sending (SWEBMODUSENDING.cpp) ---------------------------------------------------------
    // The shipment text of the note (an XML document in a CDATA section, values escaped), or
    // "Error: " and the reason when it has no parcels or its parcels or weight are not numbers;
    // the extension's hook of the same name replaces it when implemented.
    virtual void ObtenerDatosEnvioSENDING(const QString &CfgEtiqueta, const QString &Usuario, int NumeroAlbaran, QString &Texto);

    // ---- ASM (SWEBMODUASM.cpp) -------------------------------------------------------------------
    // The booking document of the note (one line, values escaped as XML), or "Error: No se ha
    // especificado la cantidad de Bultos."; the extension's hook of the same name replaces it
    // when implemented. A service type that is not a whole number, parcels that are not one or
    // a weight that is not a number raise.
    virtual void ObtenerDatosEnvioASM(const QString &CfgEtiqueta, const QString &UidCliente, int NumeroAlbaran, QString &Documento);

    // ---- Langarri (SWEBMODULANGARRI.cpp) ------------------------------------------------------
    // Fills GrabarEnvio's 58 arguments of the note (the list grown to that size when shorter)
    // from its shipment data and the label configuration's keys; the extension's hook of the
    // same name replaces it when implemented. Parcels or a weight that are not numbers raise.
    virtual void ObtenerDatosEnvioLANGARRI(const QString &CfgEtiqueta, const QString &Usuario, const QString &Clave,
                                           int NumeroAlbaran, double ValorMercancia, QStringList &Datos);

    // ---- SEUR REST (SWEBMODUSEURREST.cpp) -----------------------------------------------------
    // Adds the members of the shipment of the note to Envio; the extension's hook of the same
    // name replaces it when implemented.
    virtual void ObtenerDatosEnvioSEUR_REST(const QString &CfgEtiqueta, int NumeroAlbaran, TValorJSON &Envio);

    // ---- UPS (SWEBMODUUPS.cpp) ---------------------------------------------------------------
    // Add "ShipmentRequest" and "LabelRecoveryRequest" of the note to Body; the extension's
    // hooks of the same names replace them when implemented.
    virtual void ObtenerDatosEnvio_UPS_REST(const QString &CfgEtiqueta, int NumeroAlbaran, TValorJSON &Body);
    virtual void ObtenerDatosEtiqueta_UPS_REST(const QString &CfgEtiqueta, int NumeroAlbaran, TValorJSON &Body);
    // The carrier's description of a service or packaging code; empty for an unknown code.
    static QString ObtenerDescripcionServicioUPS(const QString &Codigo);
    static QString ObtenerDescripcionPaqueteUPS(const QString &Codigo);

    // ---- DHL Parcel (SWEBMODUDHLParcel.cpp) -------------------------------------------------
    // Adds the shipment of the note to Body; a "NumeroBultos" that is not a whole number
    // raises. The extension's hook of the same name replaces it when implemented.
    virtual void ObtenerDatosEnvioDHLParcel(const QString &CfgEtiqueta, int NumeroAlbaran, TValorJSON &Body);
    // The pause before every call to DHL Parcel, in milliseconds.
    int EsperaPeticionesDHLParcel = 5000;

    // ---- XPO (SWEBMODUXPO.cpp) -----------------------------------------------------------------
    // Fills the registration request of the note from its shipment data and the label
    // configuration's keys; the extension's hook of the same name replaces it when implemented.
    virtual void ObtenerDatosEnvioXPO(const QString &CfgEtiqueta, const QString &Usuario, const QString &Clave, int NumeroAlbaran,
                                      xpo::RegistraExpedicionRequest &Peticion);
    // The pause between XPO's registration and the label's download, in milliseconds.
    int EsperaEtiquetaXPO = 1000;

    // ---- Label output (SWEBMODUEtiquetas.cpp) --------------------------------------------------
    // The PDF label at an http or https address the carrier gave: a GET bounded in time and
    // size, certificates checked; raises when the answer is not a PDF document with status 200.
    static QByteArray DescargarEtiquetaPDF(const QString &Direccion);
    // The label printer of the note: the workstation's INI key
    // "ImpresoraEtiquetasTransportista_<carrier>" of the user's section, else the key
    // Impresora of the carrier configuration's "[Configuracion]" section; empty when neither.
    virtual QString GetImpresoraEtiquetas(const QString &CfgServicioWeb, int NumeroAlbaran);
    // The printing routines: a printer name that is not installed prints on the default printer.
    // Prints the PDF file one page per PDF job, landscape pages turned upright; an empty printer
    // name asks the print dialog (cancelled: nothing printed). A missing file raises.
    virtual void ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora);
    // Sends the label text unchanged to the printer; a refused job shows
    // "¡Error Imprimiendo!. Motivo: " and the reason.
    virtual void ImprimirEtiquetaTexto(const QString &Texto, const QString &Impresora);
    // Prints the picture at the page's top-left corner at its own size: a ".gif" file (any
    // case) as GIF, any other by its content (bitmap, PNG, JPEG). An empty printer name asks the
    // print dialog. A missing or unreadable picture raises.
    virtual void ImprimirEtiquetaImagen(const QString &PathArchivo, const QString &Impresora);
    // The note printed in its customs format as a PDF in Base64 (no line breaks); empty when
    // the user may not run the delivery-note listing. Raises when the PDF was not written.
    virtual void ObtenerAlbaranPDFBase64(int NumeroAlbaran, QString &Resultado);

    // ---- Shipment files from label templates (SWEBMODUFicheros.cpp) ---------------------------
    // The shipment record of the note from the template lines of its label configuration
    // (name=kind|source|type|length|format, kind "C" a property of the shipment data or
    // "NumeroAlbaran", "D" a constant, "X" an expression over the note's ALBARAN row run as one
    // read-only query); lines whose value is not a template line add nothing. Every field is
    // followed by the separator, an empty one too, and a separator inside a value becomes ",".
    // A length that is not a whole number, a date that does not read or a refused or failing
    // expression raises. The extension's hooks of the same names replace them when implemented.
    virtual void ObtenerDatosEnvioDACHSER(const QString &CfgEtiqueta, int NumeroAlbaran, QString &Registro);
    virtual void ObtenerDatosEnvioARGITRANSRDA(const QString &CfgEtiqueta, int NumeroAlbaran, QString &Registro);
    // One value formatted by its type: "ftString" its first Longitud characters, "ftFloat" the
    // number (0 when it does not read) with the pattern, "ftDateTime" the date read with the
    // regional settings and written with the pattern, "ftInteger" left-padded with "0" to
    // Longitud characters (cut to them when longer); any other type unchanged.
    static QString FormatearValorCampo(const QString &Valor, const QString &Tipo, const QString &Formato, const QString &Longitud);
    // Raises unless the folder exists and a file can be created in it.
    static void ComprobarCarpetaExpedicion(const QString &Carpeta);
    // Writes the record as one line ended by CR LF (an empty record: an empty file), in the
    // Windows code page, into a new file of
    // the folder named by the note, today's date and the time to the millisecond and the
    // extension; whole or not at all. Answers the file's path; raises when it cannot be written.
    static QString EscribirFicheroExpedicion(const QString &Carpeta, int NumeroAlbaran, const QString &Registro,
                                             const QString &Extension);
    // The shipment file of a booking: the folder checked, the note's record built by the
    // carrier's builder and written with the extension; answers the file's path. Raises.
    using ConstructorRegistroExpedicion = void (TMDServiciosWeb::*)(const QString &, int, QString &);
    QString EscribirExpedicionFichero(ConstructorRegistroExpedicion Constructor, const QString &CfgEtiqueta, const QString &Carpeta,
                                      int NumeroAlbaran, const QString &Extension);
    // The answer of a file booking that failed: "Error: " and the reason, naming the shipment
    // file when it had been written (it stays in its folder).
    static QString ErrorExpedicionFichero(const QString &Motivo, const QString &RutaFichero);
    // The pause before Dachser's result service is asked for a file just uploaded, in
    // milliseconds.
    int EsperaResultadoDACHSER = 1000;

    // ---- Manufacturing-execution service (SWEBMODUMES.cpp) ------------------------------------
    // Sends one record (an entity and its "name=value" columns, a name that occurs twice taking
    // its first value) to the manufacturing-execution service configured by the name-value
    // lines of Configuracion ("Url", "Company", "Usuario", "LogActivado"); empty when the
    // service accepted it ("OK" in any case), otherwise its answer. Failures of the call raise
    // to the caller.
    virtual QString EnviarDatosMES(const QString &Configuracion, const QString &Entidad, const QStringList &Columnas);

    // The SOAP transports of the services: their CA file, times, size limit and exchange
    // handlers.
    TOperacionSOAP HTTPRIO_CAPTOR;
    TOperacionSOAP HTTPRIO_TOURLINE;
    TOperacionSOAP HTTPRIO_TOURLINEEtiquetas;
    TOperacionSOAP HTTPRIO_DHL;
    TOperacionSOAP HTTPRIO_MRW;
    TOperacionSOAP HTTPRIO_SEUR;
    TOperacionSOAP HTTPRIO_SEURRecogidas;
    TOperacionSOAP HTTPRIO_SEURConsultas;
    TOperacionSOAP HTTPRIO_NACEX;
    TOperacionSOAP HTTPRIO_SENDING;
    TOperacionSOAP HTTPRIO_LANGARRI;
    TOperacionSOAP HTTPRIO_ASM;
    TOperacionSOAP HTTPRIO_DACHSER;
    TOperacionSOAP HTTPRIO_DACHSEREtiqueta;
    TOperacionSOAP HTTPRIO_DACHSEREliminar;
    TOperacionSOAP HTTPRIO_XPO;

private:
    // Logs a message of the manufacturing-execution exchange (provider "CAPTOR") while
    // LogActivoCAPTOR is set.
    void GuardarLogCAPTOR(bool Envio, const QString &Texto);
};

extern TMDServiciosWeb *MDServiciosWeb;
