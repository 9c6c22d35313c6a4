// TMDServiciosWeb: XPO over its shipment-registration SOAP service. The booking registers the
// note's shipment with RegistraExpedicion; the reply's Cuerpo begins with the address of the
// label PDF, which is downloaded, stored and printed. XPO's service cannot cancel: the
// cancellation only clears the note and reminds the user to phone the carrier.
//
// Once XPO has registered the shipment the note records it before the label is fetched, so that
// a later failure leaves no registered shipment the note does not know: such a failure answers
// "Advertencia: " and its reason.
#include "web_services/SWEBMODU.h"
#include "web_services/ContextoLogServicioWeb.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"
#include "web_services/SerXPO.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringList.h"

#include <stdexcept>

namespace {

// Books and clears XPO shipments for a delivery note and reports the outcome as text in Resultado.
// GenerarExpedicionXPO has ObtenerDatosEnvioXPO fill the request, sends it through the SOAP port,
// marks the note and then handles the label; the order matters because the meaning of a failure
// changes once the note is marked. HTTPRIO_XPO is a member of the module, so its settings outlive
// a single booking. EliminarExpedicionXPO works on the note alone and never opens the port.
const QString kProveedorXPO = QStringLiteral("XPO");

// Reads a configuration text as lines of the form name=value, so that Values("NumeroBultos") on a
// line "NumeroBultos=3" gives "3".
TStringList ParametrosXPO(const QString &Texto)
{
    TStringList l;
    l.setText(Texto);
    return l;
}

// The label's address: Cuerpo up to its first "<", without blanks or control characters at
// either end.
QString DireccionEtiquetaXPO(const QString &Cuerpo)
{
    const QString direccion = ObtenerElemento(0, Cuerpo, QStringLiteral("<"));
    qsizetype inicio = 0;
    // The text kept is the half-open range from inicio to fin. For " abc" plus a line feed, size
    // 5, inicio stops at 1 and fin at 4, so mid(1, 3) gives "abc". If everything is blank, inicio
    // reaches fin, the second loop does not run and the result is empty.
    qsizetype fin = direccion.size();
    while (inicio < fin && direccion[inicio] <= u' ') ++inicio;
    while (fin > inicio && direccion[fin - 1] <= u' ') --fin;
    return direccion.mid(inicio, fin - inicio);
}

} // namespace

// Fills Peticion in place from two sources: the label configuration, whose values win where they
// are given, and the note's shipment data, which supplies the rest. Fields with no source are set
// to fixed or empty texts.
void TMDServiciosWeb::ObtenerDatosEnvioXPO(const QString &CfgEtiqueta, const QString &Usuario, const QString &Clave,
                                           int NumeroAlbaran, xpo::RegistraExpedicionRequest &Peticion)
{
    // The hook takes over the whole job, so nothing below runs after it and whatever it leaves
    // unset in Peticion stays unset.
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvioXPO"))) {
        MDServiciosWebExt->ObtenerDatosEnvioXPO(CfgEtiqueta, Usuario, Clave, NumeroAlbaran, Peticion);
        return;
    }
    const TStringList p = ParametrosXPO(CfgEtiqueta);
    // An absent key and a key with no value both come back empty, and the code below treats both
    // as "not configured".
    auto parametro = [&](const char *clave) { return p.Values(QLatin1String(clave)); };
    TMDServiciosWeb_DatosExpedicion d;
    const QString nombre = parametro("NombreORazonSocial");
    // The configured name is passed on as a name=value option, so it takes part when the shipment
    // data are gathered; without one the options are empty.
    ObtenerDatosExpedicionAlbaran(NumeroAlbaran, d, nombre.isEmpty() ? QString() : QStringLiteral("NombreORazonSocial=") + nombre);

    Peticion.UserName = Usuario;
    Peticion.Password = Clave;
    Peticion.EnviarEmail = QStringLiteral("2");
    Peticion.Email = QString();
    Peticion.TipoRespuesta = QStringLiteral("3");
    const QString bultos = parametro("NumeroBultos");
    // A configured count goes out exactly as written, without being checked as a number; only the
    // note's own count is converted here.
    Peticion.TotalUnidadesManipulacion = bultos.isEmpty() ? QString::number(d.Bultos()) : bultos;
    // The weight as the carrier reads it: "." and two decimals, at least four integer digits.
    const QString kilos = parametro("Peso");
    // A weight of 7.5 becomes "0007.50" and 12345.678 becomes "12345.68": the zeros pad short
    // numbers but do not cut long ones. The explicit format settings keep the point whatever the
    // regional settings are.
    const double peso = kilos.isEmpty() ? d.Peso() : ConvertirTextoEnReal(kilos, QString());
    Peticion.PesoBruto = FormatFloat(QStringLiteral("0000.00"), peso, PuntoDecimalFormatSettings());
    // Net weight and both volumes are constant zeros in the same pattern as the gross weight; no
    // value from the note or the configuration reaches them.
    Peticion.PesoNeto = QStringLiteral("0000.00");
    Peticion.VolumenNeto = QStringLiteral("0000.00");
    Peticion.VolumenOperacional = QStringLiteral("0000.00");

    auto e = std::make_unique<xpo::WSExpedicion_Request2>();
    const QString cliente = parametro("CodigoCliente");
    // Two key names are accepted for the customer code; CodigoCliente wins and CodCliente is read
    // only when the first is empty.
    e->CodCliente = cliente.isEmpty() ? parametro("CodCliente") : cliente;
    e->OrigenCodTienda = parametro("OrigenCodTienda");
    // The left() calls cap each text at the length given: a name of 60 characters loses its last
    // 10, a shorter one is unchanged. Text is cut silently, without an error or a warning.
    e->OrigenNombreTienda = d.Emisor_Nombre().left(50);
    e->OrigenDireccion = d.Emisor_Direccion().left(50);
    e->OrigenDireccionLinea1 = QString();
    e->OrigenDireccionLinea2 = QString();
    e->OrigenCP = d.Emisor_CodigoPostal().left(8);
    e->OrigenLocalidad = d.Emisor_Poblacion().left(50);
    e->OrigenProvincia = QString();
    // The origin country is fixed, while the destination's comes from the note, cut to two
    // characters.
    e->OrigenPais = QStringLiteral("ES");
    e->OrigenTelefono = QString();
    e->OrigenMovil = QString();
    e->OrigenFax = QString();
    e->OrigenEmail = d.Emisor_Email().left(50);
    e->OrigenContactoNombre = QString();
    e->OrigenContactoTelefono = QString();
    e->OrigenContactoMovil = QString();
    e->OrigenContactoEmail = QString();
    e->TipoDestino = QStringLiteral("1");
    e->DestinoCodTienda = parametro("DestinoCodTienda");
    e->DestinoNombreTienda = d.Destinatario_Nombre().left(50);
    e->DestinoDireccion = d.Destinatario_Direccion().left(50);
    e->DestinoDireccionLinea1 = QString();
    e->DestinoDireccionLinea2 = QString();
    e->DestinoCP = d.Destinatario_CodigoPostal().left(8);
    e->DestinoLocalidad = d.Destinatario_Poblacion().left(50);
    e->DestinoProvincia = QString();
    e->DestinoPais = d.Destinatario_CodigoPais().left(2);
    e->DestinoTelefono = QString();
    e->DestinoMovil = QString();
    e->DestinoFax = QString();
    e->DestinoEmail = d.Destinatario_Email().left(50);
    e->DestinoContactoNombre = QString();
    e->DestinoContactoTelefono = QString();
    e->DestinoContactoMovil = QString();
    e->DestinoContactoEmail = QString();
    e->DestinoAltCodTienda = QString();
    e->DestinoAltNombreReceptor = QString();
    e->DestinoAltReceptorEmail = QString();
    e->DestinoAltReceptorTelefono = QString();
    e->ObservacionesLinea1 = QString();
    e->ObservacionesLinea2 = QString();
    e->Peso = QString();
    // The note's number travels as the reference, which ties the carrier's shipment back to the
    // note.
    e->Referencia = QString::number(NumeroAlbaran);
    e->ValorCOD = QString();
    e->FechaExpedicion = FormatDateTime(QStringLiteral("dd/mm/yyyy"), TDateTime(d.FechaTransporte()));
    e->EnviarEtiquetasEmail = QStringLiteral("0");
    // Ownership of the shipment part passes to the request and e is null afterwards, so any new
    // field must be set above this line.
    Peticion.expedicion = std::move(e);
}

// Resultado stays empty when registration, marking and label all succeed. Otherwise it holds
// "Error: " and a reason, or a warning once registrada is true. Standard exceptions are turned
// into that text and do not reach the caller. The unnamed double is not used.
void TMDServiciosWeb::GenerarExpedicionXPO(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran, double,
                                           QString &Resultado)
{
    Resultado.clear();
    const QString albaran = QString::number(NumeroAlbaran);
    const QString clave = ValorConfiguracion(CfgServicioWeb, QStringLiteral("ClaveAcceso"));
    QString idEnvio;
    bool registrada = false;
    try {
        xpo::RegistraExpedicionRequest peticion;
        ObtenerDatosEnvioXPO(CfgEtiqueta, ValorConfiguracion(CfgServicioWeb, QStringLiteral("Usuario")), clave, NumeroAlbaran, peticion);
        // The encoding is set before the transport is handed to GetITTService, so the port is
        // created with it already in place.
        HTTPRIO_XPO.Codificacion = QStringLiteral("utf-8");
        const auto puerto = GetITTService(false, ValorConfiguracion(CfgServicioWeb, QStringLiteral("URL")), &HTTPRIO_XPO);
        xpo::Response_RegistraExpedicion respuesta;
        {
            // The inner block limits the log context to the registration call: it ends at the
            // closing brace, or during unwinding if the call throws, so the label download runs
            // outside it. An empty access key is left out of the list instead of being passed as
            // an empty text.
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorXPO, QStringLiteral("GenerarExpedicion_") + albaran,
                                              clave.isEmpty() ? QStringList() : QStringList{clave});
            respuesta = puerto->RegistraExpedicion(peticion);
        }
        // The code is compared as text, so any other answer, even an empty code, ends the booking
        // here with the note still unmarked.
        if (respuesta.Codigo != QLatin1String("201")) {
            Resultado = QStringLiteral("Error: ") + respuesta.Codigo + QStringLiteral(" - ") + respuesta.Descripcion;
            return;
        }
        // A registration without the carrier's shipment number leaves nothing to follow or cancel.
        idEnvio = respuesta.ConsignmentID;
        // Trimming serves only the test: a number made of blanks counts as missing, but a valid
        // one is stored exactly as received.
        if (idEnvio.trimmed().isEmpty()) {
            Resultado = QStringLiteral("Error: Respuesta incompleta del transportista");
            return;
        }
        // Registered: the note knows the shipment before its label is fetched.
        MarcarExpedicionCorrecta(NumeroAlbaran, idEnvio);
        // From here on an exception no longer means that the booking failed, so the handler below
        // answers with a warning carrying the shipment number. Moving this line after the label
        // steps would report a registered shipment as an error.
        registrada = true;

        Esperar(EsperaEtiquetaXPO);
        const QByteArray pdf = DescargarEtiquetaPDF(DireccionEtiquetaXPO(respuesta.Cuerpo));
        GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, pdf, QStringLiteral("Etiqueta-") + idEnvio, QStringLiteral("EtiquetaXPO"),
                                 QStringLiteral("PDF"));
    } catch (const std::exception &e) {
        const QString motivo = QString::fromStdString(e.what());
        Resultado = registrada ? AdvertenciaEtiquetas(idEnvio, motivo) : QStringLiteral("Error: ") + motivo;
    }
}

// Only the note is changed, through AnularExpedicionAlbaran; the configuration argument is unnamed
// because no connection is made.
void TMDServiciosWeb::EliminarExpedicionXPO(const QString &IdEnvio, const QString &, int NumeroAlbaran, QString &Resultado)
{
    Resultado.clear();
    try {
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + QString::fromStdString(e.what());
        return;
    }
    // Success also leaves a text in Resultado, so a caller cannot take a non-empty result as
    // failure and must look at its prefix.
    Resultado = QStringLiteral("Advertencia:Expedición eliminada correctamente de la Base de Datos. Recuerde llamar por teléfono a "
                               "XPO Logistics para confirmar la eliminación.");
}
