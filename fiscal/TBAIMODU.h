#pragma once
// TMDTicketBAI: the TicketBAI service as the invoicing sees it: building, signing, sending and
// queueing an invoice's record, its reply report, the certificate test, the series test and
// the identifier with its QR address. It writes an invoice's unsigned document, with its
// settings and number formats, follows the series rule, signs, validates and stores it, tests
// the signing certificate, gives the identifier with its QR address, sends the stored document
// to the territory's REST service or inside a Batuz LROE request, queues the sending and shows
// the reply report. The members are virtual so that another implementation can take the
// module's place.
#include "platform/net/ClienteHTTP.h"
#include "platform/rtl/DateTime.h"

#include <QString>

class TKRMQuery;

class TMDTicketBAI
{
public:
    virtual ~TMDTicketBAI() = default;

    // Builds, signs, validates and stores the document of a written invoice when the company
    // has TicketBAI and the series is subject to it; a text beginning "Error:" on failure, when
    // the invoice's stored document, signature link and state stay as they were.
    virtual QString GenerarTicketBAI(int NumeroFactura);
    // Writes, signs with the company's certificate, validates and stores the cancellation of an
    // invoice whose signed document is stored: the object "TBAIAnulada" beside "TBAI", which
    // stays as it is (TBAIMODUAnulacion.cpp). Empty on success; a text beginning "Error:" on
    // failure, when nothing is stored.
    virtual QString GenerarAnulacionTicketBAI(int NumeroFactura);
    // Whether the invoice's cancellation is stored.
    static bool TieneAnulacionTicketBAI(int NumeroFactura);
    // Sends the stored record of an invoice with an action ("Enviar", "Anular", or on the
    // Batuz road a correction); the message: the service's answer, a text beginning "Error",
    // or empty when the invoice does not exist (TBAIMODUEnvio.cpp). "Anular" writes the
    // cancellation first when none is stored; a stored one is sent again.
    virtual QString EnviarTicketBAI(int NumeroFactura, const QString &Accion);
    // Queues the sending of the stored record for the queue manager; empty when queued, else
    // a text beginning "Error".
    virtual QString EncolarEnvioTicketBAI(int NumeroFactura, const QString &Accion);
    // Shows a message of the sending as the HTML report "Informe de Respuesta"
    // (TBAIMODUInforme.cpp).
    virtual void MostrarInformeRespuesta(const QString &Respuesta);
    // The REST request to the base address: POST with "Accept: */*" and
    // "Content-Type: application/xml;charset=UTF-8", no body yet.
    void ConfigurarPeticionREST(const QString &BaseURL);
    TPeticionHTTP RESTRequestTBAI;
    TRespuestaHTTP RESTResponseTBAI;
    // The Batuz road of EnviarTicketBAI: the invoice in the LROE request of the company's model
    // and the action's book, sent to the URL and its reply booked.
    QString EnviarLROETicketBAI(int NumeroFactura, const QString &Accion, const QString &URL);
    // Whether the certificate of the fingerprint is valid, with its expiry date and a message.
    virtual bool CertificadoTBAIValido(const QString &Huella, TDateTime &FechaExpiracion, QString &Mensaje);
    // Whether invoices of a series function are reported.
    virtual bool SerieSujetaATicketBAI(const QString &FuncionSerie);
    // The TicketBAI identifier of a signed invoice and the verification address its QR codes;
    // both empty for number 0 or an invoice never signed. The answer text is empty.
    virtual QString GetIdentificadorYURLQR(int NumeroFactura, QString &Identificador, QString &URLQR);
    // The text between the first start tag and the next end tag of the invoice's stored object
    // (table "FACTURA"); "Error: No ha sido posible cargar el archivo. Motivo: " and the reason
    // when it cannot be read. The temporary copy is removed.
    virtual QString LeerValorTicketBAIAlmacenado(const QString &Objeto, const QString &NumeroFactura, const QString &Inicio,
                                                 const QString &Fin);
    // The QR service of the territory (PARAGENE.OrganismoTributario): the "TBAI" setting
    // URLQRBizkaia, URLQRGipuzkoa, URLQRAraba or, in test mode, URLQRArabaPruebas, else the
    // authority's published address (also when the invoicing's parameters are not open);
    // empty for another territory.
    QString BaseURLQR(const QString &Organismo);

    // A TicketBAI setting: the key of the "TBAI" section of PARAFACT.CfgOrganismoTributario
    // (the whole memo when it has no such section); in test mode (Modo neither empty nor
    // "Real", unless IgnorarModo) the key followed by "Pruebas".
    virtual QString GetParametroTBAI(const QString &Clave, bool IgnorarModo);

    // The unsigned document of a written invoice: the root "T:TicketBai" in the namespace
    // "urn:ticketbai:emision", every element below it unprefixed, without XML declaration;
    // empty when the invoice does not exist.
    virtual QString GenerarXMLTicketBAI(int NumeroFactura);

    // Opens on the active company's database the invoice's row with every FACTURA column, the
    // customer's ClaveIdPaisResidencia and the previous invoice of its chain:
    // FechaFacturaAnterior, FirmaFacturaAnterior, NumeroFacturaAuxiliarFacturaAnterior,
    // EsFacturaTercerosFacturaAnterior, and SerieFacturaAnteriorXML and NumFacturaAnteriorXML
    // read from its stored document. The previous invoice is sought first in the companies
    // that share the active company's behaviour (a company whose database cannot be read is
    // skipped), else in the active company. A failure to open leaves the query closed.
    virtual void AbrirFacturaTicketBAI(TKRMQuery *Query, int NumeroFactura, int NumeroFacturaAnterior);

    // The series and number of the invoice header of a stored document (the file at Ruta):
    // the texts of the first SerieFactura and NumFactura after "<CabeceraFactura>", as plain
    // text. No file, or no such elements, gives two empty texts.
    static void LeerSerieYNumeroFacturaAnterior(const QString &Ruta, QString &Serie, QString &Numero);

    // A detail line's quantity as the document of that version writes it: with "1.2", 2
    // decimals, a quantity of more decimals scaled up by a power of ten (1.234 → "12.34");
    // otherwise 8 decimals.
    static QString FormatearCantidad(const QString &Version, double Cantidad);
    // A detail line's unit price beside that quantity: scaled down by the same power of ten
    // with up to 8 decimals (10 beside 1.234 → "1.00000"); otherwise 8 decimals.
    static QString FormatearImporteUnitario(const QString &Version, double Importe, double Cantidad);
};

// The module that takes this one's place, when another unit creates one; none by default.
extern TMDTicketBAI *MDTicketBAI;

// The module in use: MDTicketBAI when set, else this build's own.
TMDTicketBAI &ServicioTicketBAI();
