// TMDServiciosWeb: the two texts SEUR's services take, each a whole XML document inside a
// CDATA section: the pickup request ("recogida") and the label request (one "bulto" per
// parcel). Values go in as they stand; only a "]]>" inside one is split, so that no value can
// close the section early.
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"

#include "genew/rutinas/GenerutiFechas.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StringList.h"

namespace {

// Builds the pickup and label requests as text from a delivery note and its label settings,
// without sending them. Small helpers make the elements, and the two methods join them in a fixed
// sequence between the CDATA opening in kCabeceraSEUR and a closing they write themselves.
// Settings are read as name=value lines and, where both exist, win over the note's data. The
// pickup method loads the note itself and can return an error in place of the document; the label
// method works on data its caller has already loaded.
const QString kFinLineaSEUR = QStringLiteral("\r\n");
const QString kCabeceraSEUR = QStringLiteral("<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The value as it may stand inside a CDATA section.
QString DatoCDATA(const QString &Valor)
{
    // The marker is split across two sections: "a]]>b" becomes "a]]]]><![CDATA[>b". The first
    // section ends with "a]]", the second starts with ">b", and a reader that joins them gets
    // "a]]>b" back.
    QString v = Valor;
    return v.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
}

// An empty value still gives an opening and a closing tag, so the element is never missing. Only
// the value is passed through DatoCDATA; names must be plain literals, as they are at the calls
// here.
QString ElementoSEUR(const QString &Nombre, const QString &Valor)
{
    return u'<' + Nombre + u'>' + DatoCDATA(Valor) + QStringLiteral("</") + Nombre + u'>';
}

// A contact of up to 40 characters whole with "." as surname; a longer one cut after its 40th.
QString ContactoSEUR(const QString &Sufijo, const QString &Contacto)
{
    // The cut is by length, not by word: 45 characters give a name of 40 and a surname of 5.
    // Exactly 40 still gives ".", and so does an empty contact, so the surname is never empty.
    const QString apellidos = Contacto.size() > 40 ? Contacto.mid(40) : QStringLiteral(".");
    return ElementoSEUR(QStringLiteral("nombreContacto") + Sufijo, Contacto.left(40))
        + ElementoSEUR(QStringLiteral("apellidosContacto") + Sufijo, apellidos);
}

// Returns the list ready parsed, so that callers can hold it as const.
TStringList LineasSEUR(const QString &Texto)
{
    TStringList l;
    l.setText(Texto);
    return l;
}

// CodigoCliente has priority and CCCOrdenante is the fallback. The label request sends the result
// alone, while the pickup request appends CCCServicio to it.
QString CuentaSEUR(const TStringList &Etiqueta)
{
    const QString codigo = Etiqueta.Values(QStringLiteral("CodigoCliente"));
    return codigo.isEmpty() ? Etiqueta.Values(QStringLiteral("CCCOrdenante")) : codigo;
}

// A configured count is text and goes out as written, without being checked as a number. The
// note's count is used when that setting is empty.
QString TotalBultosSEUR(const TStringList &Etiqueta, const TMDServiciosWeb_DatosExpedicion &Datos)
{
    const QString bultos = Etiqueta.Values(QStringLiteral("NumeroBultos"));
    return bultos.isEmpty() ? QString::number(Datos.Bultos()) : bultos;
}

} // namespace

// Texto receives either the complete pickup document or an error, so a caller must look at how it
// starts: "Error:" or the CDATA opening.
void TMDServiciosWeb::ObtenerDatosEnvioSEUR(const QString &CfgEtiqueta, const QString &Usuario, const QString &ClaveAcceso,
                                            int NumeroAlbaran, QString &Texto)
{
    // An implementing extension takes over the whole text, including the parcel check below.
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvioSEUR"))) {
        MDServiciosWebExt->ObtenerDatosEnvioSEUR(CfgEtiqueta, Usuario, ClaveAcceso, NumeroAlbaran, Texto);
        return;
    }
    const TStringList etiqueta = LineasSEUR(CfgEtiqueta);
    TMDServiciosWeb_DatosExpedicion d;
    const QString nombre = etiqueta.Values(QStringLiteral("NombreORazonSocial"));
    // A name set in the label configuration is handed to the loading of the note as a
    // "NombreORazonSocial=" line; without one, an empty text is passed.
    ObtenerDatosExpedicionAlbaran(NumeroAlbaran, d, nombre.isEmpty() ? QString() : QStringLiteral("NombreORazonSocial=") + nombre);
    auto parametro = [&](const char *clave) { return etiqueta.Values(QLatin1String(clave)); };
    // One source of the count is enough: a configured NumeroBultos lets a note with 0 parcels
    // through. The check comes before any text is built, so no partial document is returned.
    if (parametro("NumeroBultos").isEmpty() && d.Bultos() == 0) {
        Texto = QStringLiteral("Error: No se ha especificado la cantidad de Bultos.");
        return;
    }
    // Fixed pieces skip DatoCDATA, so they must not hold note or configuration values. The final
    // "]]>" depends on this, since DatoCDATA would split it and leave the section open.
    auto fijo = [](const char *piezas) { return QLatin1String(piezas); };
    QString portes;
    // A configured value goes out as written, so it must already be the code SEUR expects. The
    // note's word is translated instead: "Debidos" gives D and other values give P. The element is
    // prepared here and inserted further down, in its place in the sequence.
    if (!parametro("TipoPortes").isEmpty())
        portes = ElementoSEUR(QStringLiteral("tipoPorte"), parametro("TipoPortes")) + kFinLineaSEUR;
    else
        portes = d.TipoPortes() == QLatin1String("Debidos") ? QStringLiteral("<tipoPorte>D</tipoPorte>")
                                                             : QStringLiteral("<tipoPorte>P</tipoPorte>");
    // Opens the CDATA section and the recogida element; both are closed by the last piece appended
    // to t.
    QString t = kCabeceraSEUR + fijo("<recogida>");
    t += ElementoSEUR(QStringLiteral("usuario"), Usuario) + ElementoSEUR(QStringLiteral("password"), ClaveAcceso);
    t += ElementoSEUR(QStringLiteral("razonSocial"), d.Emisor_Nombre()) + u' ';
    t += ElementoSEUR(QStringLiteral("nombreEmpresa"), d.Emisor_Nombre());
    // The suffix completes the element names, giving nombreContactoOrdenante and
    // apellidosContactoOrdenante. The same helper serves Destino and Origen.
    t += ContactoSEUR(QStringLiteral("Ordenante"), d.Emisor_PersonaContacto());
    t += fijo("<prefijoTelefonoOrdenante>34</prefijoTelefonoOrdenante>");
    t += ElementoSEUR(QStringLiteral("telefonoOrdenante"), d.Emisor_Telefono());
    t += fijo("<prefijoFaxOrdenante/><faxOrdenante/>");
    t += ElementoSEUR(QStringLiteral("nifOrdenante"), d.Emisor_CIF()) + fijo("<paisNifOrdenante>ES</paisNifOrdenante>");
    t += ElementoSEUR(QStringLiteral("mailOrdenante"), d.Emisor_Email()) + fijo("<tipoViaOrdenante>CL</tipoViaOrdenante>");
    // The whole address goes in the street element. Street type and number are filled with fixed
    // values, and stair, floor and door are left empty, as in the other two addresses.
    t += ElementoSEUR(QStringLiteral("calleOrdenante"), d.Emisor_Direccion());
    t += fijo("<tipoNumeroOrdenante>N.</tipoNumeroOrdenante><numeroOrdenante>1</numeroOrdenante><escaleraOrdenante/>"
              "<pisoOrdenante/><puertaOrdenante/>");
    t += ElementoSEUR(QStringLiteral("codigoPostalOrdenante"), d.Emisor_CodigoPostal());
    t += ElementoSEUR(QStringLiteral("poblacionOrdenante"), d.Emisor_Poblacion());
    t += ElementoSEUR(QStringLiteral("provinciaOrdenante"), d.Emisor_Provincia()) + fijo("<paisOrdenante>ES</paisOrdenante>");
    // The pickup date is the note's transport date, sent as three separate elements.
    t += ElementoSEUR(QStringLiteral("diaRecogida"), FormatearDia(d.FechaTransporte()));
    t += ElementoSEUR(QStringLiteral("mesRecogida"), FormatearMes(d.FechaTransporte()));
    t += ElementoSEUR(QStringLiteral("anioRecogida"), FormatearAnio(d.FechaTransporte()));
    // Settings that are missing give empty elements here rather than an error; just the parcel
    // count is checked beforehand.
    t += ElementoSEUR(QStringLiteral("servicio"), parametro("TipoServicio"));
    t += ElementoSEUR(QStringLiteral("horaMananaDe"), parametro("HoraMananaDe"));
    t += ElementoSEUR(QStringLiteral("horaMananaA"), parametro("HoraMananaA"));
    t += ElementoSEUR(QStringLiteral("numeroBultos"), TotalBultosSEUR(etiqueta, d));
    t += ElementoSEUR(QStringLiteral("mercancia"), parametro("Mercancia"));
    t += ElementoSEUR(QStringLiteral("horaTardeDe"), parametro("HoraTardeDe"));
    t += ElementoSEUR(QStringLiteral("horaTardeA"), parametro("HoraTardeA"));
    t += portes;
    t += fijo("<observaciones></observaciones><tipoAviso>E</tipoAviso><idiomaContactoOrdenante>ES</idiomaContactoOrdenante>");
    t += ElementoSEUR(QStringLiteral("razonSocialDestino"), d.Destinatario_Nombre());
    t += ContactoSEUR(QStringLiteral("Destino"), d.Destinatario_PersonaContacto());
    t += ElementoSEUR(QStringLiteral("telefonoDestino"), d.Destinatario_Telefono()) + fijo("<tipoViaDestino>CL</tipoViaDestino>");
    t += ElementoSEUR(QStringLiteral("calleDestino"), d.Destinatario_Direccion());
    t += fijo("<tipoNumeroDestino>N.</tipoNumeroDestino><numeroDestino>1</numeroDestino><escaleraDestino/><pisoDestino/>"
              "<puertaDestino/>");
    t += ElementoSEUR(QStringLiteral("codigoPostalDestino"), d.Destinatario_CodigoPostal());
    t += ElementoSEUR(QStringLiteral("poblacionDestino"), d.Destinatario_Poblacion());
    t += ElementoSEUR(QStringLiteral("provinciaDestino"), d.Destinatario_Provincia());
    t += ElementoSEUR(QStringLiteral("paisDestino"), d.Destinatario_CodigoPais());
    t += fijo("<prefijoTelefonoDestino>34</prefijoTelefonoDestino>");
    // The origin repeats the sender's data given above as Ordenante, so the parcels are collected
    // at the sender's own address. A change to one block normally has to be made in the other.
    t += ElementoSEUR(QStringLiteral("razonSocialOrigen"), d.Emisor_Nombre());
    t += ContactoSEUR(QStringLiteral("Origen"), d.Emisor_PersonaContacto());
    t += ElementoSEUR(QStringLiteral("telefonoRecogidaOrigen"), d.Emisor_Telefono()) + fijo("<tipoViaOrigen>CL</tipoViaOrigen>");
    t += ElementoSEUR(QStringLiteral("calleOrigen"), d.Emisor_Direccion());
    t += fijo("<tipoNumeroOrigen>N.</tipoNumeroOrigen><numeroOrigen>1</numeroOrigen><escaleraOrigen/><pisoOrigen/>"
              "<puertaOrigen/>");
    t += ElementoSEUR(QStringLiteral("codigoPostalOrigen"), d.Emisor_CodigoPostal());
    t += ElementoSEUR(QStringLiteral("poblacionOrigen"), d.Emisor_Poblacion());
    t += ElementoSEUR(QStringLiteral("provinciaOrigen"), d.Emisor_Provincia());
    t += fijo("<paisOrigen>ES</paisOrigen><prefijoTelefonoOrigen>34</prefijoTelefonoOrigen>");
    t += ElementoSEUR(QStringLiteral("producto"), parametro("Producto"));
    t += fijo("<entregaSabado>N</entregaSabado><entregaNave>N</entregaNave>");
    t += ElementoSEUR(QStringLiteral("tipoEnvio"), parametro("TipoEnvio"));
    t += fijo("<valorDeclarado>0</valorDeclarado><listaBultos>1;1;1;1;1/</listaBultos>");
    // Account and service are joined by a hyphen: account 1234 with CCCServicio 56 gives
    // "1234-56".
    t += ElementoSEUR(QStringLiteral("cccOrdenante"), CuentaSEUR(etiqueta) + u'-' + parametro("CCCServicio"));
    // The note number is the reference of the pickup, as it is of the shipment in the label
    // request.
    t += ElementoSEUR(QStringLiteral("numeroReferencia"), QString::number(NumeroAlbaran)) + fijo("<ultimaRecogidaDia/>");
    t += ElementoSEUR(QStringLiteral("nifOrigen"), d.Emisor_CIF());
    t += fijo("<paisNifOrigen>ES</paisNifOrigen><aviso>S</aviso><cccDonde/><cccAdonde/><tipoRecogida>R</tipoRecogida>");
    t += fijo("</recogida>]]>");
    Texto = t;
}

// Datos must be loaded before the call, because the note is not read here. There is no error path
// either: Texto always receives a document.
void TMDServiciosWeb::ObtenerDatosEtiquetaSEUR(const QString &CfgEtiqueta, int NumeroAlbaran,
                                               const TMDServiciosWeb_DatosExpedicion &Datos, QString &Texto)
{
    const TStringList etiqueta = LineasSEUR(CfgEtiqueta);
    auto parametro = [&](const char *clave) { return etiqueta.Values(QLatin1String(clave)); };
    // A configured Peso replaces the note's weight. The decimal comma is turned into a point for
    // both sources, so "12,5" is sent as "12.5".
    QString kilos = parametro("Peso");
    if (kilos.isEmpty()) kilos = FloatToStr(Datos.Peso());
    kilos.replace(u',', u'.');
    QString portes = parametro("TipoPortes");
    // Carriage not due is "F" here but "P" in the pickup request, so the two translations cannot
    // share one helper. A configured value is again sent unchanged.
    if (portes.isEmpty()) portes = Datos.TipoPortes() == QLatin1String("Debidos") ? QStringLiteral("D") : QStringLiteral("F");
    const QString albaran = QString::number(NumeroAlbaran);

    // The text is gathered as a list of lines, one element in each, and joined at the end.
    QStringList l{kCabeceraSEUR, QStringLiteral("<root>"), QStringLiteral("<exp>")};
    // The bultos of a note are identical except for ref_bulto: note 1234 with two parcels gives
    // "1234_1" and "1234_2".
    for (int i = 1; i <= Datos.Bultos(); ++i) {
        // Each bulto repeats the totals of the whole shipment: total_kilos is the full weight, not
        // a share of it, and pesoBulto stays at 0. The receiver's one telephone fills three
        // elements: telefono_consignatario, telefono_fijo and sms_consignatario.
        l << QStringLiteral("<bulto>") << ElementoSEUR(QStringLiteral("ci"), parametro("CI"))
          << ElementoSEUR(QStringLiteral("nif"), Datos.Emisor_CIF()) << ElementoSEUR(QStringLiteral("ccc"), CuentaSEUR(etiqueta))
          << ElementoSEUR(QStringLiteral("servicio"), parametro("TipoServicio"))
          << ElementoSEUR(QStringLiteral("producto"), parametro("Producto"))
          << ElementoSEUR(QStringLiteral("total_bultos"), TotalBultosSEUR(etiqueta, Datos)) << ElementoSEUR(QStringLiteral("total_kilos"), kilos)
          << QStringLiteral("<pesoBulto>0</pesoBulto>") << QStringLiteral("<observaciones></observaciones>")
          << ElementoSEUR(QStringLiteral("referencia_expedicion"), albaran)
          << ElementoSEUR(QStringLiteral("ref_bulto"), albaran + u'_' + QString::number(i))
          << QStringLiteral("<largo_bulto>1</largo_bulto>") << QStringLiteral("<ancho_bulto>1</ancho_bulto>")
          << QStringLiteral("<alto_bulto>1</alto_bulto>") << ElementoSEUR(QStringLiteral("clavePortes"), portes)
          << QStringLiteral("<clavePod />") << QStringLiteral("<claveReembolso />") << QStringLiteral("<valorReembolso />")
          << ElementoSEUR(QStringLiteral("nombre_consignatario"), Datos.Destinatario_Nombre())
          << ElementoSEUR(QStringLiteral("direccion_consignatario"), Datos.Destinatario_Direccion())
          << QStringLiteral("<tipoVia_consignatario></tipoVia_consignatario>")
          << QStringLiteral("<tNumVia_consignatario></tNumVia_consignatario>")
          << QStringLiteral("<numVia_consignatario></numVia_consignatario>")
          << QStringLiteral("<escalera_consignatario></escalera_consignatario>")
          << QStringLiteral("<piso_consignatario></piso_consignatario>")
          << QStringLiteral("<puerta_consignatario></puerta_consignatario>")
          << ElementoSEUR(QStringLiteral("poblacion_consignatario"), Datos.Destinatario_Poblacion())
          << ElementoSEUR(QStringLiteral("codPostal_consignatario"), Datos.Destinatario_CodigoPostal())
          << ElementoSEUR(QStringLiteral("pais_consignatario"), Datos.Destinatario_CodigoPais())
          << ElementoSEUR(QStringLiteral("email_consignatario"), Datos.Destinatario_Email())
          << ElementoSEUR(QStringLiteral("telefono_consignatario"), Datos.Destinatario_Telefono())
          << QStringLiteral("<cambio />") << QStringLiteral("<id_mercancia />") << QStringLiteral("<test_preaviso>S</test_preaviso>")
          << QStringLiteral("<test_reparto>N</test_reparto>") << QStringLiteral("<test_email>N</test_email>")
          << ElementoSEUR(QStringLiteral("telefono_fijo"), Datos.Destinatario_Telefono())
          << ElementoSEUR(QStringLiteral("sms_consignatario"), Datos.Destinatario_Telefono())
          << ElementoSEUR(QStringLiteral("atencion_de"), Datos.Destinatario_PersonaContacto()) << QStringLiteral("</bulto>");
    }
    l << QStringLiteral("</exp>");
    // Joining puts a line end between the lines but none after the last, so one is added before
    // the closing root. That tag and the end of the CDATA section share the final line, with
    // nothing after them.
    Texto = l.join(kFinLineaSEUR) + kFinLineaSEUR + QStringLiteral("</root>]]>");
}
