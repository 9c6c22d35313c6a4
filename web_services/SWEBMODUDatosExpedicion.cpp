// TMDServiciosWeb: the shipment data's properties by name and the small routines the carrier
// request builders share (Incoterms code, destinations inside the customs area, texts safe for
// XML).
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/db/Field.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/StringList.h"

#include <QMetaProperty>

// One instance serves the whole program: the local static is built on the first call and the same
// object is handed out afterwards. It comes back by non-const reference, so other code can fill in
// its routines. A routine may still be empty, which is why the callers below test each one before
// using it and raise ENoDisponible when it is not set.
TServiciosPackingListExpedicion &ServiciosPackingListExpedicion()
{
    static TServiciosPackingListExpedicion servicios;
    return servicios;
}

namespace {

// Runs one statement and returns its value as text. When the statement fails, that same text is
// the error message and goes out as a std::runtime_error, so a caller never mistakes an error for
// data. Opciones goes to the kernel as it is; the main query below uses it to ask for FormatoINI.
QString ValorExpedicion(const QString &SentenciaSQL, const QString &Opciones = QString())
{
    // Output flag of the kernel call: it is the only thing that tells an error text from a value.
    bool fallida = false;
    const QString valor = TModuloDatos::EjecutarSentenciaSQL(SentenciaSQL, QString(), Opciones, fallida);
    if (fallida) throw std::runtime_error(valor.toStdString());
    return valor;
}

// The order of nombres is the order of preference. Only an empty text is passed over; a value of
// blanks counts as filled and stops the search.
QString PrimeroNoVacioExpedicion(const TStringList &fila, std::initializer_list<const char *> nombres)
{
    for (const char *nombre : nombres) {
        // A column that came back empty reads as empty here, so the search moves on to the next
        // source.
        const QString v = fila.Values(QLatin1String(nombre));
        if (!v.isEmpty()) return v;
    }
    return QString();
}

// A number of a statement's value; the regional reader, a non-number as 0.
double NumeroExpedicion(const QString &texto)
{
    // The trim comes first so that blanks around a stored number do not turn it into 0.
    return StrToFloatDef(texto.trimmed(), 0);
}

} // namespace

// Looks the name up in the property table that Q_GADGET generates, so a property added to the
// class can be read here with no change to this method. Names must match exactly, case included:
// "Peso" is found, "peso" gives the empty text.
QVariant TMDServiciosWeb_DatosExpedicion::Propiedad(const QString &Nombre) const
{
    const int indice = staticMetaObject.indexOfProperty(Nombre.toLatin1().constData());
    // The answer is a QVariant holding an empty QString, not an invalid QVariant, so callers can
    // turn it into text without a check.
    if (Nombre.isEmpty() || indice < 0) return QString();
    // readOnGadget takes the plain object's address; the class is not a QObject, so
    // QObject::property is not available.
    const QVariant valor = staticMetaObject.property(indice).readOnGadget(this);
    return valor.isValid() ? valor : QVariant(QString());
}

// Same lookup as Propiedad, for callers that may hold a null pointer: null gives the empty text,
// as an unknown name does.
QVariant TMDServiciosWeb::ObtenerValorPropiedadExpedicion(const TMDServiciosWeb_DatosExpedicion *Datos, const QString &Nombre)
{
    if (!Datos) return QString();
    return Datos->Propiedad(Nombre);
}

// Returns the carrier's number for an Incoterms text. Whatever follows the first "(" is ignored:
// "DAP (Madrid)" becomes "DAP" and gives 7. The comparison is case-sensitive, so "dap" is not
// recognised and gives 5.
int TMDServiciosWeb::ConvertirIncoterms(const QString &Incoterms)
{
    // Positions in the carrier's list CFR, CIF, CIP, CPT, DAF, DDP, DDU, DAP, DAT, DEQ, DES, EXW,
    // FAS, FCA, FOB, DPU; the codes it accepts from a note, anything else as DDP.
    static const struct
    {
        const char *Codigo;
        // The numbers are written out because the table skips positions: DAF would be 4 and DDU 6,
        // and neither is listed, so both end in the default. Do not derive the value from the
        // row's place in the table.
        int Valor;
    } kCodigos[] = {{"CFR", 0}, {"CIF", 1}, {"CIP", 2},  {"CPT", 3},  {"DDP", 5},
                    {"DAP", 7}, {"EXW", 11}, {"FAS", 12}, {"FCA", 13}, {"FOB", 14}};
    // The trim removes the blank left before the parenthesis; without it "DAP " would match
    // nothing and come out as DDP.
    const QString codigo = Incoterms.section(u'(', 0, 0).trimmed();
    for (const auto &c : kCodigos)
        if (codigo == QLatin1String(c.Codigo)) return c.Valor;
    // 5 is DDP's own position, so an empty or unknown code and a real "DDP" give the same answer.
    return 5;
}

// True when the two-letter code is in the fixed list. Lower case is accepted ("fr" matches FR),
// blanks around the code are not trimmed, and an empty code gives false. The second parameter is
// unnamed and plays no part in the answer.
bool TMDServiciosWeb::EsPaisComunitario(const QString &CodigoPais, const QString &)
{
    static const QStringList kPaises =
        QStringLiteral("AT,BE,BG,DE,CY,CZ,DK,EE,FI,FR,GB,GR,HU,IE,IT,LT,LU,LV,MT,NL,PL,PT,RO,SE,SI,SK,HR,MC").split(u',');
    return kPaises.contains(CodigoPais.toUpper());
}

// Deletes the three characters instead of escaping them, so the text gets shorter: "Mesa<2>"
// becomes "Mesa2". Quotes and apostrophes stay.
QString TMDServiciosWeb::QuitarCaracteresXML(const QString &Texto)
{
    QString resultado = Texto;
    resultado.remove(u'<').remove(u'>').remove(u'&');
    return resultado;
}

// Fills Datos from one query over the note, its customer, its currency and its delivery address,
// then from the company's general parameters. If the note has neither weight nor parcels, it has
// the packing list worked out and reads them again. Each consignee field picks its source on its
// own, so the street may come from the note and the telephone from the customer.
void TMDServiciosWeb::ObtenerDatosExpedicionAlbaran(int NumeroAlbaran, TMDServiciosWeb_DatosExpedicion &Datos,
                                                    const QString &Opciones)
{
    // An extension that implements the method replaces it completely: nothing below runs, so the
    // extension has to fill every field itself.
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosExpedicionAlbaran"))) {
        if (!MDServiciosWebExt) throw ENoDisponible(QStringLiteral("TMDServiciosWebExt.ObtenerDatosExpedicionAlbaran"));
        MDServiciosWebExt->ObtenerDatosExpedicionAlbaran(NumeroAlbaran, Datos, Opciones);
        return;
    }
    // Quoted once and reused by all the statements below that filter on the note.
    const QString numero = Entrecomillar(QString::number(NumeroAlbaran));
    // CLIENTE and MONEDA are inner joins, so a note lacking either gives no row. The delivery
    // address is an outer join: without one its columns are empty and the preferences below fall
    // through to the customer. The aliases are the names the code below looks up, so rename both
    // together.
    const QString fila = ValorExpedicion(
        QStringLiteral(
            "SELECT A.Incoterms AS Incoterms, A.CIF AS CIFAlbaran, C.CIF AS CIFCliente, D.CIF AS CIFDireccion, "
            "A.RazonSocial AS RazonSocialAlbaran, A.Nombre AS NombreAlbaran, D.RazonSocial AS RazonSocialDireccion, "
            "D.Nombre AS NombreDireccion, C.RazonSocial AS RazonSocialCliente, C.Nombre AS NombreCliente, "
            "D.Telefono AS TelefonoDireccion, C.Telefono AS TelefonoCliente, C.PersonaContacto AS PersonaContactoCliente, "
            "C.DirecCorreoElectronico AS EmailCliente, M.Abreviatura AS AbreviaturaMoneda, A.Direccion AS DireccionAlbaran, "
            "D.Direccion AS DireccionDireccion, C.Direccion AS DireccionCliente, A.Poblacion AS PoblacionAlbaran, "
            "D.Poblacion AS PoblacionDireccion, C.Poblacion AS PoblacionCliente, A.CodigoPostal AS CodigoPostalAlbaran, "
            "D.CodigoPostal AS CodigoPostalDireccion, C.CodigoPostal AS CodigoPostalCliente, A.Provincia AS ProvinciaAlbaran, "
            "D.Provincia AS ProvinciaDireccion, C.Provincia AS ProvinciaCliente, A.CodigoPais AS CodigoPaisAlbaran, "
            "D.CodigoPais AS CodigoPaisDireccion, C.CodigoPais AS CodigoPaisCliente, A.NumeroBultos AS NumeroBultosAlbaran, "
            "A.PesoBruto AS PesoBrutoAlbaran, A.FechaTransporte AS FechaTransporteAlbaran, "
            "A.HoraTransporte AS HoraTransporteAlbaran, A.TipoPortes AS TipoPortesAlbaran, "
            "A.CodigoCliente AS CodigoClienteAlbaran, A.CodigoTransporte AS CodigoTransporteAlbaran, "
            "A.NumeroAlbaran AS NumeroAlbaran, A.Fecha AS FechaAlbaran "
            "FROM ALBARAN A JOIN CLIENTE C ON A.CodigoCliente = C.Codigo JOIN MONEDA M ON A.CodigoMoneda = M.Codigo "
            "LEFT OUTER JOIN DIRCCION D ON A.CodigoDireccionEnvio = D.CodigoDireccion AND D.Tipo = 'Envio' "
            "AND D.CodigoCliente = A.CodigoCliente WHERE A.NumeroAlbaran = ")
            + numero,
        QStringLiteral("FormatoINI"));
    TStringList f;
    // The row arrives as name=value pairs separated by "·"; putting each on its own line is what
    // lets Values find them by name.
    f.setText(QString(fila).replace(QStringLiteral("·"), QStringLiteral("\r\n")));
    auto texto = [&](const QString &v) { return QuitarCaracteresXML(v); };

    Datos.SetNumeroAlbaran(StrToIntDef(f.Values(QStringLiteral("NumeroAlbaran")), 0));
    Datos.SetFechaAlbaran(StrToDateTime(f.Values(QStringLiteral("FechaAlbaran"))));

    // The program's own country code, from the note, then the delivery address, then the customer.
    // PAIS translates it to the ISO code.
    const QString pais = PrimeroNoVacioExpedicion(f, {"CodigoPaisAlbaran", "CodigoPaisDireccion", "CodigoPaisCliente"});
    QString iso;
    if (!pais.isEmpty()) iso = ValorExpedicion(QStringLiteral("SELECT CodigoPaisISO FROM PAIS WHERE Codigo = ") + Entrecomillar(pais)).trimmed();
    // Spain is the default both when no country code was found and when PAIS holds no ISO code for
    // it.
    Datos.SetDestinatario_CodigoPais(iso.isEmpty() ? QStringLiteral("ES") : iso);

    // Without the data module the sender's fields stay empty and no error is raised.
    auto parametro = [](const char *campo) { return ModuloDatos ? ModuloDatos->ValorParamGenerales(QLatin1String(campo)) : QString(); };
    Datos.SetEmisor_PersonaContacto(texto(parametro("PersonaContacto")));
    Datos.SetEmisor_Nombre(texto(parametro("RazonSocial")));
    Datos.SetEmisor_Telefono(texto(parametro("Telefono")));
    Datos.SetEmisor_Direccion(texto(parametro("Direccion")));
    Datos.SetEmisor_Poblacion(texto(parametro("Poblacion")));
    Datos.SetEmisor_Provincia(texto(parametro("Provincia")));
    Datos.SetEmisor_CodigoPostal(texto(parametro("CodigoPostal")));
    // The parameter may hold several addresses separated by ";": only the first is kept.
    Datos.SetEmisor_Email(texto(parametro("DirecCorreoElectronico").section(u';', 0, 0)));
    Datos.SetEmisor_CIF(texto(parametro("CIF")));

    // Delivery addresses carry no contact person: the customer's.
    Datos.SetDestinatario_PersonaContacto(texto(f.Values(QStringLiteral("PersonaContactoCliente"))));
    Datos.SetDestinatario_CodigoCliente(StrToInt(f.Values(QStringLiteral("CodigoClienteAlbaran"))));
    // Decides only which of the two names comes first within each source. The note's names still
    // go before the delivery address's, and those before the customer's.
    const bool nombrePrimero = Opciones.contains(QLatin1String("NombreORazonSocial=Nombre"));
    Datos.SetDestinatario_Nombre(texto(
        nombrePrimero ? PrimeroNoVacioExpedicion(f, {"NombreAlbaran", "RazonSocialAlbaran", "NombreDireccion", "RazonSocialDireccion",
                                           "NombreCliente", "RazonSocialCliente"})
                      : PrimeroNoVacioExpedicion(f, {"RazonSocialAlbaran", "NombreAlbaran", "RazonSocialDireccion", "NombreDireccion",
                                           "RazonSocialCliente", "NombreCliente"})));
    // The query reads no telephone from the note itself, so the delivery address comes first.
    Datos.SetDestinatario_Telefono(texto(PrimeroNoVacioExpedicion(f, {"TelefonoDireccion", "TelefonoCliente"})));
    Datos.SetDestinatario_Direccion(texto(PrimeroNoVacioExpedicion(f, {"DireccionAlbaran", "DireccionDireccion", "DireccionCliente"})));
    Datos.SetDestinatario_Poblacion(texto(PrimeroNoVacioExpedicion(f, {"PoblacionAlbaran", "PoblacionDireccion", "PoblacionCliente"})));
    Datos.SetDestinatario_Provincia(texto(PrimeroNoVacioExpedicion(f, {"ProvinciaAlbaran", "ProvinciaDireccion", "ProvinciaCliente"})));
    Datos.SetDestinatario_CodigoPostal(
        texto(PrimeroNoVacioExpedicion(f, {"CodigoPostalAlbaran", "CodigoPostalDireccion", "CodigoPostalCliente"})));
    // Cuts at the first ";" and then at the first ",", so either separator leaves a single
    // address: "uno,dos;tres" gives "uno".
    Datos.SetDestinatario_Email(texto(f.Values(QStringLiteral("EmailCliente")).section(u';', 0, 0).section(u',', 0, 0).trimmed()));
    // Here the customer's tax number goes before the delivery address's, unlike the other fields.
    Datos.SetDestinatario_CIF(texto(PrimeroNoVacioExpedicion(f, {"CIFAlbaran", "CIFCliente", "CIFDireccion"})));

    Datos.SetFechaTransporte(StrToDateTime(f.Values(QStringLiteral("FechaTransporteAlbaran"))));
    Datos.SetHoraTransporte(StrToDateTime(f.Values(QStringLiteral("HoraTransporteAlbaran"))));
    Datos.SetTipoPortes(f.Values(QStringLiteral("TipoPortesAlbaran")));
    Datos.SetPeso(NumeroExpedicion(f.Values(QStringLiteral("PesoBrutoAlbaran"))));
    // The conversion drops decimals: 2.7 parcels become 2.
    Datos.SetBultos(int(NumeroExpedicion(f.Values(QStringLiteral("NumeroBultosAlbaran")))));

    // Both must be zero. A note with a weight of 12.5 and no parcels keeps those figures and the
    // packing list is left alone.
    if (Datos.Peso() == 0 && Datos.Bultos() == 0) {
        TServiciosPackingListExpedicion &packing = ServiciosPackingListExpedicion();
        // Existing packing lines only need their weights worked out; without any, the list is
        // generated first. Either routine must finish before the weight and parcels are read again
        // below.
        if (NumeroExpedicion(ValorExpedicion(QStringLiteral("SELECT COUNT(*) FROM LPACKING WHERE NumeroAlbaran = ") + numero)) != 0) {
            if (!packing.CalcularPesosPackingList) throw ENoDisponible(QStringLiteral("TMDFacturacion.CalcularPesosPackingList"));
            packing.CalcularPesosPackingList(NumeroAlbaran);
        } else {
            if (!packing.GenerarPackingList) throw ENoDisponible(QStringLiteral("TMDFacturacion.GenerarPackingList"));
            packing.GenerarPackingList(NumeroAlbaran);
        }
        Datos.SetPeso(NumeroExpedicion(ValorExpedicion(QStringLiteral("SELECT A.PesoBruto  FROM ALBARAN A  WHERE A.NumeroAlbaran = ") + numero)));
        // Parcels are the highest container number. With no container numbered the result is 0,
        // and the highest package number is used instead.
        int bultos = int(NumeroExpedicion(ValorExpedicion(QStringLiteral("SELECT MAX(NumeroEnvaseContenedor) FROM LPACKING WHERE NumeroAlbaran = ") + numero)));
        if (bultos == 0)
            bultos = int(NumeroExpedicion(ValorExpedicion(QStringLiteral("SELECT MAX(NumeroEnvase) FROM LPACKING WHERE NumeroAlbaran = ") + numero)));
        Datos.SetBultos(bultos);
    }

    // Only lines numbered below 9000 with a non-zero amount describe the goods. The descriptions
    // come one per text line and are joined with commas: "Mesa", an empty line and "Silla" give
    // "Mesa, Silla".
    const QString lineas =
        ValorExpedicion(QStringLiteral("SELECT Descripcion FROM LALBARAN WHERE Linea < 9000 AND Importe <> 0 AND NumeroAlbaran = ") + numero);
    QString descripcion = lineas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).join(QStringLiteral(", "));
    Datos.SetDescripcionMercancia(texto(QuitarSufijo(descripcion, QStringLiteral(","))));
    Datos.SetAbreviaturaMoneda(f.Values(QStringLiteral("AbreviaturaMoneda")));
    const QString incoterms = f.Values(QStringLiteral("Incoterms"));
    // Keeps the code alone: "DAP (Madrid)" is stored as "DAP", and a text without " (" is stored
    // whole.
    const qsizetype parentesis = incoterms.indexOf(QStringLiteral(" ("));
    Datos.SetIncoterms(parentesis >= 0 ? incoterms.left(parentesis) : incoterms);
}

// Fills Lineas with one entry per row of the note, prices without VAT and passed through the
// note's exchange rate. Unlike the shipment data above, it reads through a query object because it
// needs several rows.
void TMDServiciosWeb::ObtenerLineasDetalleExpedicionAlbaran(int NumeroAlbaran,
                                                            std::vector<TMDServiciosWeb_LineaDetalleExpedicion> &Lineas)
{
    if (MetodoExtImplementado(QStringLiteral("ObtenerLineasDetalleExpedicionAlbaran"))) {
        if (!MDServiciosWebExt) throw ENoDisponible(QStringLiteral("TMDServiciosWebExt.ObtenerLineasDetalleExpedicionAlbaran"));
        MDServiciosWebExt->ObtenerLineasDetalleExpedicionAlbaran(NumeroAlbaran, Lineas);
        return;
    }
    // Entries the caller left in the vector are dropped, so a second call does not double the
    // lines. The extension branch above returns before this and receives the vector as it came.
    Lineas.clear();
    TKRMQuery q;
    // The inner join with ARTICULO leaves out lines whose article code has no article. No order is
    // asked for, so Numero identifies a line, not its place in the vector.
    q.SetSQLText(QStringLiteral("SELECT LALBARAN.*, ALBARAN.Cambio, ARTICULO.MasaNeta   FROM LALBARAN JOIN ALBARAN ON "
                                "LALBARAN.NumeroAlbaran = ALBARAN.NumeroAlbaran   JOIN ARTICULO ON LALBARAN.CodigoArticulo = "
                                "ARTICULO.Codigo   WHERE LALBARAN.NumeroAlbaran = ")
                 + QString::number(NumeroAlbaran));
    // A query that does not open ends here with Lineas empty, which the caller sees just as it
    // sees a note without lines.
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) return;
    TServiciosPackingListExpedicion &servicios = ServiciosPackingListExpedicion();
    // The services are checked before the loop, so a missing one raises before any line has been
    // added.
    if (!servicios.CalculaModalidadIVASerie) throw ENoDisponible(QStringLiteral("TMDFacturacion.CalculaModalidadIVASerie"));
    if (!servicios.VendeEnUnidadAlternativa) throw ENoDisponible(QStringLiteral("TMDAlmacen.TieneUnidadAlternativa"));
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ValorAlCambio"));
    // Asked once, since the VAT mode belongs to the note and not to the line.
    const bool ivaIncluido = servicios.CalculaModalidadIVASerie(NumeroAlbaran) == QLatin1String("IVA Incluido");
    for (q.First(); !q.Eof(); q.Next()) {
        TMDServiciosWeb_LineaDetalleExpedicion l;
        l.Numero = q.FieldByName(QStringLiteral("Linea"))->AsInteger();
        // An article sold in its alternative unit takes its quantity from Cantidad2.
        l.Cantidad = servicios.VendeEnUnidadAlternativa(q.FieldByName(QStringLiteral("CodigoArticulo"))->AsString())
                         ? q.FieldByName(QStringLiteral("Cantidad2"))->AsFloat()
                         : q.FieldByName(QStringLiteral("Cantidad"))->AsFloat();
        l.Medida = QStringLiteral("PCS");
        l.Descripcion = q.FieldByName(QStringLiteral("Descripcion"))->AsString();
        double precio = q.FieldByName(QStringLiteral("Precio"))->AsFloat();
        // Takes the VAT out of the price: 121 at 21 % is 121 / 1.21 = 100. It is done before the
        // currency conversion, which then works on the net price.
        if (ivaIncluido) precio /= 1 + q.FieldByName(QStringLiteral("PorcentajeIVA"))->AsFloat() / 100;
        // A unit price keeps its decimals: it is not an amount of the currency.
        l.Precio = ModuloDatos->ValorAlCambio(precio, q.FieldByName(QStringLiteral("Cambio"))->AsFloat(),
                                              QStringLiteral("SinRedondeo"));
        l.PesoNeto = q.FieldByName(QStringLiteral("MasaNeta"))->AsFloat();
        // The query reads no gross weight, so the net one stands for both.
        l.PesoBruto = l.PesoNeto;
        l.ISOCodigoPaisFabricacion = QStringLiteral("ES");
        Lineas.push_back(l);
    }
}
