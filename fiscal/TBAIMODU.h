#pragma once
// TMDTicketBAI: the TicketBAI service as the invoicing sees it: building, signing, sending and
// queueing an invoice's record, its reply report, the certificate test, the series test and
// the identifier with its QR address. This build reports no invoice to TicketBAI: the series
// test follows its rule and every other operation answers "Error: " with the kernel's
// not-available text (the report, which answers nothing, raises ENoDisponible). The members
// are virtual so that another implementation can take the module's place.
#include "platform/rtl/DateTime.h"

#include <QString>

class TMDTicketBAI
{
public:
    virtual ~TMDTicketBAI() = default;

    // Builds, signs and stores the record of a written invoice; a text beginning "Error:" on
    // failure.
    virtual QString GenerarTicketBAI(int NumeroFactura);
    // Sends the stored record of an invoice with an action ("Enviar"); the reply text.
    virtual QString EnviarTicketBAI(int NumeroFactura, const QString &Accion);
    // Queues the sending of the stored record; the answer text (empty when queued).
    virtual QString EncolarEnvioTicketBAI(int NumeroFactura, const QString &Accion);
    // Shows a reply as the HTML report "Informe de Respuesta".
    virtual void MostrarInformeRespuesta(const QString &Respuesta);
    // Whether the certificate of the fingerprint is valid, with its expiry date and a message.
    virtual bool CertificadoTBAIValido(const QString &Huella, TDateTime &FechaExpiracion, QString &Mensaje);
    // Whether invoices of a series function are reported.
    virtual bool SerieSujetaATicketBAI(const QString &FuncionSerie);
    // The identifier of an invoice and the address its QR codes; the answer text (empty on
    // success).
    virtual QString GetIdentificadorYURLQR(int NumeroFactura, QString &Identificador, QString &URLQR);

    // A TicketBAI setting: the key of the "TBAI" section of PARAFACT.CfgOrganismoTributario
    // (the whole memo when it has no such section); in test mode (Modo neither empty nor
    // "Real", unless IgnorarModo) the key followed by "Pruebas".
    virtual QString GetParametroTBAI(const QString &Clave, bool IgnorarModo);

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
