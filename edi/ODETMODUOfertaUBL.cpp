// TMDOdette::GenerarOfertaUBLTeskaNet: a customer offer gathered into the header, lines and
// attachments blocks and written as a UBL Quotation by the suite library's TbcQBX. The header
// adds the offer's totals and the taxes of its freight and packaging; every line is reshaped
// so that a "[Ref:code] text" description gives the customer's code and the text, and an
// extended description's "++text" line is moved to the description.
#include "edi/ODETMODU.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/bcQBX.h"
#include "platform/rtl/FormatFloat.h"

#include <QDir>

namespace {

// Separates name=value entries inside one record and also whole rows in the lines block, so a row
// must not contain it once the row is finished.
const QString kSaltoOferta = QStringLiteral("\r\n");

// The text between the first Inicio and the next Fin after it; empty when either is missing.
QString EntreMarcas(const QString &Texto, const QString &Inicio, const QString &Fin)
{
    const qsizetype i = Texto.indexOf(Inicio);
    if (i < 0) return QString();
    // The search for Fin starts after Inicio, so an earlier Fin is ignored: "a] [Ref:A12] b" with
    // "[Ref:" and "] " gives "A12".
    const qsizetype f = Texto.indexOf(Fin, i + Inicio.size());
    return f < 0 ? QString() : Texto.mid(i + Inicio.size(), f - i - Inicio.size());
}

// Tells a name present with an empty value from one that is absent, which the value alone cannot
// show. The line must contain "=", so a line holding just the bare name does not count.
bool TieneNombre(const QString &Lista, const QString &Nombre)
{
    for (const QString &l : Lista.split(kSaltoOferta))
        if (l.section(u'=', 0, 0).compare(Nombre, Qt::CaseInsensitive) == 0 && l.contains(u'=')) return true;
    return false;
}

} // namespace

// Takes one row whose fields are separated by middle dots, turns it into a list of lines so the
// parameter routines can read and set its values, and puts the middle dots back at the end. For
// example, Descripcion "[Ref:A12] Perno " with DescripcionAmpliada "++M8" ends as code A12,
// Descripcion "Perno M8" and an empty DescripcionAmpliada.
QString TMDOdette::ReformarLineaOfertaUBL(const QString &Linea)
{
    QString lista = Linea;
    lista.replace(u'\u00B7', kSaltoOferta);
    const QString descripcion = ObtenerValorParametro(QStringLiteral("Descripcion"), lista);
    // A code that came from the customer-article agreement wins; the one in the description is
    // used just when that is empty.
    if (ObtenerValorParametro(QStringLiteral("CLIEARTI_CodigoAlternativo"), lista).isEmpty())
        AsignarValorParametro(QStringLiteral("CLIEARTI_CodigoAlternativo"),
                              EntreMarcas(descripcion, QStringLiteral("[Ref:"), QStringLiteral("] ")), lista);
    const qsizetype fin = descripcion.indexOf(QStringLiteral("] "));
    QString nueva = fin < 0 ? QString() : descripcion.mid(fin + 2);
    // The extended description's first "++" text, up to its line's end, joins the description.
    const QString ampliada = ObtenerValorParametro(QStringLiteral("DescripcionAmpliada"), lista) + kSaltoOferta;
    // The break appended to ampliada gives the "++" text an end to find even when it is the last
    // line; without it EntreMarcas would return an empty text.
    const QString mas = EntreMarcas(ampliada, QStringLiteral("++"), kSaltoOferta);
    nueva += mas;
    AsignarValorParametro(QStringLiteral("Descripcion"), nueva, lista);
    QString resto = ampliada;
    // The break is removed together with the marked text so that no blank line is left: "Acero",
    // break, "++M8", break becomes "Acero", break, and the next step takes off that last break.
    if (ampliada.contains(QStringLiteral("++"))) resto.replace(QStringLiteral("++") + mas + kSaltoOferta, QString());
    if (resto.endsWith(kSaltoOferta)) resto.chop(kSaltoOferta.size());
    AsignarValorParametro(QStringLiteral("DescripcionAmpliada"), resto, lista);
    // The name has to be in the row even when nothing is left in the extended description,
    // whatever the assignment above does with an empty value.
    if (!TieneNombre(lista, QStringLiteral("DescripcionAmpliada"))) {
        // Without this break the new entry would run into the value of the last field.
        if (!lista.isEmpty() && !lista.endsWith(kSaltoOferta)) lista += kSaltoOferta;
        lista += QStringLiteral("DescripcionAmpliada=");
    }
    if (!lista.endsWith(kSaltoOferta)) lista += kSaltoOferta;
    // With the breaks turned back into middle dots the row is a single line again, which the
    // caller relies on when it puts one break after each row. The step above makes the row end in
    // a separator too.
    lista.replace(kSaltoOferta, QStringLiteral("\u00B7"));
    return lista;
}

// Percentages are whole figures, 20 for 20 %. A freight of 100 at 20 and 5 gives 120 with VAT, 20
// of VAT, 5 of surcharge and 25 for both; the ConIVA amount leaves the surcharge out. Four entries
// come out for freight, then four for packaging, also when an amount is zero.
QStringList TMDOdette::ImpuestosPortesOfertaUBL(double Portes, double Embalaje, double PorcentajeIVA,
                                                double PorcentajeRgo)
{
    QStringList r;
    const std::pair<double, const char *> importes[] = {{Portes, "Portes"}, {Embalaje, "Embalajes"}};
    for (const auto &[v, sufijo] : importes) {
        const double iva = v * PorcentajeIVA / 100, rgo = v * PorcentajeRgo / 100;
        const QString s = QLatin1String(sufijo);
        // This name is chosen by case because it does not follow the pattern of the other three,
        // which keep "Portes_" before the suffix for packaging as well, as in
        // ImporteIVAPortes_Embalajes.
        r << (s == QLatin1String("Portes") ? QStringLiteral("ImportePortes_ConIVA=") : QStringLiteral("ImporteEmbalajes_ConIVA=")) +
                 FloatToStr(v + iva)
          << QStringLiteral("ImporteIVAPortes_") + s + u'=' + FloatToStr(iva)
          << QStringLiteral("ImporteRgoPortes_") + s + u'=' + FloatToStr(rgo)
          << QStringLiteral("ImporteIVARgoPortes_") + s + u'=' + FloatToStr(iva + rgo);
    }
    return r;
}

// Returns the path of the written file or, on failure, an error text in the same string, so the
// caller has to tell the two apart. The folder is checked first, before any query runs or the user
// is asked about attachments.
QString TMDOdette::GenerarOfertaUBLTeskaNet(int NumeroOferta)
{
    const QString carpeta = CarpetaDocumentosTeskaNet();
    if (carpeta.isEmpty() || !QDir(generuti::RutaNativa(carpeta)).exists())
        return QStringLiteral("Error: No existe la carpeta de documentos de Teska Net: ") + carpeta;
    // The number is padded with zeros to eight digits: offer 1234 goes to Oferta00001234.xml.
    const QString path = generuti::RutaNativa(generuti::AnadirSeparador(carpeta) + QStringLiteral("Oferta") +
                                              QStringLiteral("%1").arg(NumeroOferta, 8, 10, QLatin1Char('0')) +
                                              QStringLiteral(".xml"));

    // The inner join means an offer without its customer record gives no row, while the left joins
    // keep it when address, carrier, payment form or currency is missing. The address type is
    // tested in the ON clause for the same reason: in WHERE it would drop offers with no shipping
    // address. The prefixed aliases keep equal column names of different tables apart.
    const QString sqlCabecera = QStringLiteral(
        "SELECT OFERTA.*, CLIENTE.CodigoProveedor AS CLIENTE_CodigoProveedor, CLIENTE.CIF AS CLIENTE_CIF, "
        "DIRCCION.Poblacion AS DIRCCION_Poblacion, DIRCCION.CodigoPostal AS DIRCCION_CodigoPostal, "
        "DIRCCION.Provincia AS DIRCCION_Provincia, DIRCCION.Direccion AS DIRCCION_Direccion, "
        "DIRCCION.Pais AS DIRCCION_Pais, TRANSPRT.Nombre AS TRANSPRT_Nombre, "
        "TRANSPRT.Poblacion AS TRANSPRT_Poblacion, TRANSPRT.CodigoPostal AS TRANSPRT_CodigoPostal, "
        "TRANSPRT.Provincia AS TRANSPRT_Provincia, TRANSPRT.Direccion AS TRANSPRT_Direccion, "
        "TRANSPRT.Pais AS TRANSPRT_Pais, TRANSPRT.PersonaContacto AS TRANSPRT_PersonaContacto, "
        "TRANSPRT.Telefono AS TRANSPRT_Telefono, TRANSPRT.Fax AS TRANSPRT_FAX, "
        "FPAGO.Descripcion AS FPAGO_Descripcion, MONEDA.Abreviatura AS MONEDA_Abreviatura "
        "FROM OFERTA INNER JOIN CLIENTE ON OFERTA.CodigoCliente = CLIENTE.Codigo "
        "LEFT OUTER JOIN DIRCCION ON OFERTA.CodigoDireccionEnvio = DIRCCION.CodigoDireccion "
        "AND OFERTA.CodigoCliente = DIRCCION.CodigoCliente AND DIRCCION.Tipo = 'Envio' "
        "LEFT OUTER JOIN TRANSPRT ON OFERTA.CodigoTransporte = TRANSPRT.Codigo "
        "LEFT OUTER JOIN FPAGO ON OFERTA.CodigoFPago = FPAGO.Codigo "
        "LEFT OUTER JOIN MONEDA ON OFERTA.CodigoMoneda = MONEDA.Codigo "
        "WHERE OFERTA.NumeroOferta = %1").arg(NumeroOferta);
    QString cabecera = TModuloDatos::EjecutarSentenciaSQL(sqlCabecera, QStringLiteral("Database"),
                                                          QStringLiteral("FormatoINI"));
    // The header is a single record, so its field separators can become breaks at once, and
    // ObtenerValorParametro can then read it below.
    cabecera.replace(u'\u00B7', kSaltoOferta);

    const QString sqlLineas = QStringLiteral(
        "SELECT LOFERTA.*, CLIEARTI.CodigoAlternativo AS CLIEARTI_CodigoAlternativo FROM LOFERTA "
        "INNER JOIN OFERTA ON LOFERTA.NumeroOferta = OFERTA.NumeroOferta "
        "LEFT OUTER JOIN CLIEARTI ON OFERTA.CodigoCliente = CLIEARTI.CodigoCliente "
        "AND LOFERTA.CodigoArticulo = CLIEARTI.CodigoArticulo "
        "WHERE LOFERTA.NumeroOferta = %1 ORDER BY LOFERTA.Linea").arg(NumeroOferta);
    // Here the middle dots stay, since a break separates rows in this result;
    // ReformarLineaOfertaUBL converts them row by row.
    const QString filas = TModuloDatos::EjecutarSentenciaSQL(sqlLineas, QStringLiteral("Database"),
                                                             QStringLiteral("FormatoINI"));
    // Empty pieces, such as the one after a final break, are skipped so that they neither become
    // lines nor count in CantidadLineas.
    const QStringList lineasOferta = filas.split(kSaltoOferta, Qt::SkipEmptyParts);
    QString lineas;
    for (const QString &l : lineasOferta) lineas += ReformarLineaOfertaUBL(l) + kSaltoOferta;

    QStringList pie;
    pie << QStringLiteral("CantidadLineas=") + QString::number(lineasOferta.size())
        << QStringLiteral("UnidadMedidaPeso=KG") << QStringLiteral("UnidadMedidaVolumen=M3")
        << QStringLiteral("CodigoImpuesto=VAT") << QStringLiteral("CodigoRecargo=RE") << DatosEmpresaUBLTeskaNet();

    const QString totales = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesOferta(") + Entrecomillar(QString::number(NumeroOferta)) +
            QStringLiteral(", ") + Entrecomillar(QString()) + u')',
        QStringLiteral("Database"), QString());
    // Each pair holds the name written to the header and the name read from the totals; they
    // differ just in SubTotal, read as Subtotal.
    const std::pair<const char *, const char *> nombresTotales[] = {
        {"ImporteDtoComercial", "ImporteDtoComercial"}, {"ImporteDtoEspecial", "ImporteDtoEspecial"},
        {"ImporteDtoPPago", "ImporteDtoPPago"},         {"ImporteRgoFinanciacion", "ImporteRgoFinanciacion"},
        {"SubTotal", "Subtotal"},                       {"BaseImponible", "BaseImponible"},
        {"Impuestos", "Impuestos"},                     {"TotalOferta", "TotalOferta"}};
    for (const auto &[clave, origen] : nombresTotales)
        pie << QLatin1String(clave) + u'=' + ObtenerValorParametro(QLatin1String(origen), totales);

    // The taxes of the freight and of the packaging, both at the freight's rates, unrounded.
    const auto numero = [&cabecera](const char *nombre) {
        return ConvertirTextoEnReal(ObtenerValorParametro(QLatin1String(nombre), cabecera), QString());
    };
    pie << ImpuestosPortesOfertaUBL(numero("ImportePortes"), numero("ImporteEmbalaje"), numero("PorcentajeIVAPortes"),
                                    numero("PorcentajeRgoPortes"));
    // Keeps the first added entry from running into the last field of the header.
    if (!cabecera.isEmpty() && !cabecera.endsWith(kSaltoOferta)) cabecera += kSaltoOferta;
    cabecera += pie.join(kSaltoOferta);

    // Without the data module, or with any value other than "SI" in capitals, the discounts are
    // not treated as cascading.
    const bool cascada = ModuloDatos && ModuloDatos->ValorParamGenerales(QStringLiteral("DtosCascadaVenta")).trimmed() ==
                                            QLatin1String("SI");
    QStringList extraidos;
    const QString adjuntos = AdjuntosUBLTeskaNet(QStringLiteral("OFERTA"), QStringLiteral("LOFERTA"), NumeroOferta,
                                                 QStringLiteral("¿Desea incluir los documentos adjuntos en la oferta?"),
                                                 carpeta, extraidos);
    TbcQBX qbx;
    const QString error = qbx.GenerarDocumentoOfertaUBL(path, cabecera, lineas, cascada, adjuntos);
    // Runs after the document has been generated, since the attachments handed over may depend on
    // these files, and before the result is looked at, so a reported error does not skip it.
    BorrarAdjuntosUBLTeskaNet(extraidos);
    return error.isEmpty() ? path : error;
}
