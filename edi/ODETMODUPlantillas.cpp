// The outbound EDI template engine: the template's sections, the emission of a line (segment
// counting on the line as written, then the placeholders replaced and, in an EDIFACT message,
// the texts among their values released), the value conventions of the providers and the file
// with its log row. The release happens here, once, for the three messages: the providers
// only say which of their values are texts.
#include "edi/ODETMODUPlantillas.h"

#include "edi/ODETMODU.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatoPlantilla.h"
#include "warehouse/Almamodu.h"

#include <QSaveFile>

// Sorts the template's lines into sections by the headings in Cabeceras, which pair the heading as
// written with the section's name. Lines before the first known heading are dropped, and empty
// lines within a section are kept.
TPlantillaEDI SepararPlantillaEDI(const QString &Texto, const TCabecerasPlantillaEDI &Cabeceras)
{
    TPlantillaEDI r;
    if (Texto.isEmpty()) return r;
    QString actual;
    for (const QString &linea : Texto.split(QStringLiteral("\r\n"))) {
        if (linea.startsWith(QLatin1String("//"))) continue;
        if (linea.startsWith(u'[')) {
            // The heading must match in full, case included. A heading that is not in the list
            // leaves the current section as it is.
            for (const auto &c : Cabeceras)
                if (linea == c.first) actual = c.second;
            continue;
        }
        if (actual.isEmpty()) continue;
        r.Secciones[actual] << linea;
        // Only the first UNA line found in a section counts, because it defines the service
        // characters for the whole message.
        if (r.Una.isEmpty() && linea.startsWith(QLatin1String("UNA"))) r.Una = linea;
    }
    return r;
}

// Loads a template by its configuration code. The syntax is stored in a separate column, and it
// later decides whether texts are released.
TPlantillaEDI LeerPlantillaEDI(const QString &CodigoCfgEDI, const TCabecerasPlantillaEDI &Cabeceras)
{
    const QString codigo = Entrecomillar(CodigoCfgEDI);
    TPlantillaEDI r = SepararPlantillaEDI(
        TMDOdette::MemoEDI(QStringLiteral("SELECT Instrucciones FROM CFGEDI WHERE Codigo = ") + codigo), Cabeceras);
    r.Sintaxis = ValorSentenciaEDI(QStringLiteral("SELECT FormatoMensaje FROM CFGEDI WHERE Codigo = ") + codigo);
    return r;
}

// Reads the service characters by their position in the UNA segment. In UNA:+.? ' position 3 is
// the colon, 4 the plus sign, 6 the question mark and 8 the apostrophe. Without a UNA line of at
// least 9 characters the defaults of the type apply.
TCaracteresServicioEDI CaracteresServicioEDI(const TPlantillaEDI &Plantilla)
{
    TCaracteresServicioEDI c;
    const QString &una = Plantilla.Una;
    if (una.size() < 9) return c;
    c.Componente = una.at(3);
    c.Elemento = una.at(4);
    c.Escape = una.at(6);
    c.Segmento = una.at(8);
    return c;
}

// An empty result means that texts are written as they are; it is what any syntax other than
// EDIFACT or ODETTE gives. Spaces around the name and its case do not matter.
std::optional<TCaracteresServicioEDI> EscapeSegunSintaxisEDI(const TPlantillaEDI &Plantilla)
{
    const QString sintaxis = Plantilla.Sintaxis.trimmed().toUpper();
    if (sintaxis != QLatin1String("EDIFACT") && sintaxis != QLatin1String("ODETTE")) return std::nullopt;
    return CaracteresServicioEDI(Plantilla);
}

QString EscaparEDIFACT(const QString &Texto, const TCaracteresServicioEDI &Caracteres)
{
    const TCaracteresServicioEDI &c = Caracteres;
    // A space in the release position of the UNA segment means that the message uses no release
    // character.
    if (c.Escape == u' ') return Texto;
    QString r;
    r.reserve(Texto.size());
    for (const QChar ch : Texto) {
        if (ch == c.Componente || ch == c.Elemento || ch == c.Escape || ch == c.Segmento) r += c.Escape;
        r += ch;
    }
    return r;
}

// Replaces each {name;format} of a line with the value the provider returns. The line is cut at
// each closing brace, so a piece is fixed text followed by at most one placeholder. Only the
// values are released, not the fixed text, whose separators are part of the message.
QString SustituirCamposEDI(const QString &Linea, bool BarraEsPuntoYComa, const TValorCampoEDI &Valor,
                           const std::optional<TCaracteresServicioEDI> &Escape)
{
    const auto valor = [&](const QString &Nombre, const QString &Formato) {
        const TCampoEDI v = Valor(Nombre, Formato);
        return Escape && v.EsTexto ? EscaparEDIFACT(v.Texto, *Escape) : v.Texto;
    };
    QString l = Linea;
    // The template may write braces as <C> and </C>, in either case; they are made equal before
    // the line is cut.
    l.replace(QStringLiteral("<C>"), QStringLiteral("{"));
    l.replace(QStringLiteral("<c>"), QStringLiteral("{"));
    l.replace(QStringLiteral("</C>"), QStringLiteral("}"));
    l.replace(QStringLiteral("</c>"), QStringLiteral("}"));
    QString r;
    for (const QString &trozo : l.split(u'}')) {
        // A line that ends in a placeholder leaves an empty last piece, which ends the loop. An
        // empty piece in the middle, as from two closing braces in a row, ends it too.
        if (trozo.isEmpty()) break;
        const qsizetype llave = trozo.indexOf(u'{');
        if (llave < 0) {
            // Text without a placeholder still asks the provider, with an empty name, and appends
            // what it answers; providers must therefore accept an empty name.
            r += trozo + valor(QString(), QString());
            continue;
        }
        const QString cuerpo = trozo.mid(llave + 1).section(u'{', 0, 0);
        const QString nombre = cuerpo.section(u';', 0, 0);
        QString formato = cuerpo.section(u';', 1, 1);
        // The semicolon already separates name and format, so a format with several parts is
        // written with bars: {Importe;0.00|-0.00} gives the format 0.00;-0.00.
        if (BarraEsPuntoYComa) formato.replace(u'|', u';');
        r += trozo.left(llave) + valor(nombre, formato);
    }
    return r;
}

// Segments of the interchange envelope, which stay out of the segment count; UNH and UNT are not
// listed and so are counted.
const QStringList &SinContarEDIFACT()
{
    static const QStringList l{QStringLiteral("UNA"), QStringLiteral("UNB"), QStringLiteral("UNG"), QStringLiteral("UNE"),
                               QStringLiteral("UNZ")};
    return l;
}

// The X12 counterpart. The prefixes include the element separator, so a line matches only if the
// segment name ends there.
const QStringList &SinContarX12()
{
    static const QStringList l{QStringLiteral("ISA*"), QStringLiteral("GS*"), QStringLiteral("GE*"), QStringLiteral("IEA*")};
    return l;
}

bool CuentaComoSegmentoEDI(const QString &Linea, const QStringList &SinContar)
{
    for (const QString &p : SinContar)
        if (Linea.startsWith(p)) return false;
    return true;
}

// Writes one template line to Salida. Counting comes before the replacement, so a placeholder that
// shows NumeroSegmentos already includes its own line, as a closing segment needs.
void TEmisorPlantillaEDI::Emitir(const QString &Linea, const TValorCampoEDI &Valor)
{
    if (Linea.startsWith(QLatin1String("//"))) return;
    // A message with its own counting rule supplies Contar, which then replaces the standard count
    // instead of adding to it.
    if (Contar) {
        Contar(Linea);
    } else if (CuentaComoSegmentoEDI(Linea, m_sinContar)) {
        ++NumeroSegmentos;
    }
    Salida << SustituirCamposEDI(Linea, m_barra, Valor, Escape);
}

void TEmisorPlantillaEDI::Emitir(const QStringList &Lineas, const TValorCampoEDI &Valor)
{
    for (const QString &l : Lineas) Emitir(l, Valor);
}

TCampoEDI FechaCampoEDI(const QString &Formato, TDateTime Valor)
{
    return TCampoEDI::DePlantilla(FormatDateTime(Formato, Valor));
}

TCampoEDI NumericoCampoEDI(const QString &Formato, double Valor) { return TCampoEDI::DePlantilla(FormatFloat(Formato, Valor)); }

// Forces a decimal point whatever the regional settings produce: 12,50 is written as 12.50.
// NumericoCampoEDI leaves the separator as it comes.
TCampoEDI DecimalCampoEDI(const QString &Formato, double Valor)
{
    return TCampoEDI::DePlantilla(FormatFloat(Formato, Valor).replace(u',', u'.'));
}

QString Corte35EDI(const QString &Texto) { return Texto.left(35); }

// Maps the company's spellings of kilogram and litre to the codes of the message. Any other unit,
// an empty one included, is sent as pieces.
QString UnidadMedidaEDI(const QString &Unidad)
{
    const QString u = Unidad.toUpper();
    if (u == QLatin1String("K") || u == QLatin1String("KG") || u == QLatin1String("KIL") || u == QLatin1String("KGM"))
        return QStringLiteral("KGM");
    if (u == QLatin1String("L") || u == QLatin1String("LT") || u == QLatin1String("LIT") || u == QLatin1String("LTR"))
        return QStringLiteral("LTR");
    return QStringLiteral("PCE");
}

TCampoEDI EnteroPrintfEDI(const QString &Formato, const QString &Texto)
{
    bool ok = false;
    const qint64 n = Texto.trimmed().toLongLong(&ok);
    // Empty text and decimals such as '2.5' end here too, since neither reads as an integer; the
    // exception stops the value from going out as 0.
    if (!ok) throw EConvertError(QStringLiteral("'") + Texto + QStringLiteral("' is not a valid integer value"));
    return TCampoEDI::DePlantilla(FormatoPlantilla::Entero(Formato, n));
}

QString BuzonEmisorEDI()
{
    if (!MDOdette) return QString();
    // The parameters table is refreshed first, so that a mailbox changed since it was opened is
    // picked up.
    TModuloDatos::RefrescarTabla(MDOdette->Parametros, QStringLiteral("Apertura/Cierre"));
    return TextoCampoEDI(MDOdette->Parametros, QStringLiteral("NumeroBuzonPVA"));
}

QString NombreEmisorEDI()
{
    if (!MDOdette) return QString();
    return TextoCampoEDI(MDOdette->Parametros, QStringLiteral("DireccionRemitente"));
}

QString EmpresaEDI(const QString &Campo) { return ModuloDatos ? ModuloDatos->ValorParamGenerales(Campo) : QString(); }

QString BuzonReceptorEDI(const QString &CadenaConexionEDI)
{
    return ObtenerValorParametro(QStringLiteral("NumeroBuzonPVA"), CadenaConexionEDI);
}

// A missing or closed dataset and an unknown column all give an empty text, so providers can ask
// for optional data without checking first.
QString TextoCampoEDI(const TDataSet *Datos, const QString &Campo)
{
    if (!Datos || !Datos->Active()) return QString();
    const TField *f = Datos->FindField(Campo);
    return f ? f->AsString() : QString();
}

// Follows the same rule with 0, which is also the answer for a null; a caller cannot tell a null
// from a real zero.
double RealCampoEDI(const TDataSet *Datos, const QString &Campo)
{
    if (!Datos || !Datos->Active()) return 0;
    const TField *f = Datos->FindField(Campo);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

TDateTime FechaCampoDatosEDI(const TDataSet *Datos, const QString &Campo)
{
    if (!Datos || !Datos->Active()) return 0;
    const TField *f = Datos->FindField(Campo);
    return f && !f->IsNull() ? f->AsDateTime() : 0;
}

// Drops the decimals instead of rounding: 2.9 gives 2.
int EnteroCampoEDI(const TDataSet *Datos, const QString &Campo) { return int(RealCampoEDI(Datos, Campo)); }

TCampoEDI PesoNetoArticuloEDI(const QString &CodigoArticulo, const QString &Formato)
{
    const QString masa =
        ValorSentenciaEDI(QStringLiteral("SELECT MasaNeta FROM ARTICULO WHERE Codigo = ") + Entrecomillar(CodigoArticulo));
    // An article without a net mass gives a plain '0', whatever the format asks for.
    if (masa.trimmed().isEmpty()) return TCampoEDI::DePlantilla(QStringLiteral("0"));
    return DecimalCampoEDI(Formato, ConvertirTextoEnReal(masa, QString()));
}

QString ValorSentenciaEDI(const QString &Sql) { return TMDOdette::PrimerValorEDI(Sql).section(u'|', 0, 0); }

// Gives the customer's own code for the article, or an empty text if the specification has none.
// Without the warehouse module it throws, because an empty answer would look like a customer
// without a code of their own.
QString CodigoAlternativoClienteEDI(int CodigoCliente, const QString &CodigoArticulo)
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.MirarEspecificacionCliente"));
    const Variant e = MDAlmacen->MirarEspecificacionCliente(CodigoCliente, CodigoArticulo, QStringLiteral("CodigoAlternativo"));
    return e.isArray() && e.count() > 0 ? e[0].toString() : QString();
}

QString PuntoDireccionEDI(const QString &Columna, const QString &CodigoCliente, const QString &CodigoDireccion,
                          bool Alternativa)
{
    const auto punto = [&](const QString &direccion) {
        return ValorSentenciaEDI(QStringLiteral("SELECT ") + Columna + QStringLiteral(" FROM DIRCCION  WHERE CodigoCliente = ")
                                 + Entrecomillar(CodigoCliente) + QStringLiteral(" AND Tipo = ")
                                 + Entrecomillar(QStringLiteral("Envio")) + QStringLiteral(" AND CodigoDireccion = ")
                                 + Entrecomillar(direccion));
    };
    QString r = punto(CodigoDireccion);
    // With Alternativa set, an address that has no value in the column falls back to the
    // customer's delivery address '1'.
    if (r.isEmpty() && Alternativa) r = punto(QStringLiteral("1"));
    return r;
}

// Uses the alternative sales unit when the general parameter says that quantities are given in it,
// and the article's basic unit if that one is empty or not in use.
QString UnidadMedidaArticuloEDI(const QString &CodigoArticulo)
{
    QString unidad;
    if (ModuloDatos && ModuloDatos->ValorParamGenerales(QStringLiteral("CantidadUdAltVenta")) == QLatin1String("SI"))
        unidad = ValorSentenciaEDI(QStringLiteral("SELECT UnidadAlternativaVenta FROM ARTICULO WHERE Codigo = ")
                                   + Entrecomillar(CodigoArticulo));
    if (unidad.isEmpty())
        unidad = ValorSentenciaEDI(QStringLiteral("SELECT UnidadMedida FROM ARTICULO WHERE Codigo = ") + Entrecomillar(CodigoArticulo));
    return UnidadMedidaEDI(unidad);
}

// Returns an empty text on success and the error message otherwise. The steps go from check to
// writing to logging, so the log row is made only for a file that is in place.
QString GrabarFicheroPlantillaEDI(const QStringList &Salida, const QString &PathArchivo, bool IncluirCRLF,
                                  const QString &TipoDocumento, int NumeroDocumento)
{
    const QString error = QStringLiteral("Error: ¡No ha sido posible grabar el fichero!");
    // Every line ends in CR LF; a joined output is one line (an empty output, an empty file).
    QString texto = IncluirCRLF ? Salida.join(QStringLiteral("\r\n")) : Salida.join(QString());
    if (!Salida.isEmpty()) texto += QStringLiteral("\r\n");
    // All characters are checked before the file is opened, so a text that cannot be encoded
    // leaves an existing file untouched. The message names the character by its code with at least
    // four digits, such as U+0100.
    for (const QChar c : texto) {
        if (Cp1252::byteFor(c.unicode()) < 0)
            return error + QStringLiteral("\r\nEl carácter U+")
                   + QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper()
                   + QStringLiteral(" no se puede escribir en la página de códigos Windows-1252");
    }
    // QSaveFile writes to a temporary file and puts it under the final name at commit(), so a
    // failed write does not leave a half-written message for another program to pick up.
    QSaveFile f(PathArchivo);
    if (!f.open(QIODevice::WriteOnly)) return error;
    f.write(Cp1252::encode(texto));
    if (!f.commit()) return error;
    if (!TMDOdette::GrabarLogEDI(TipoDocumento, QString::number(NumeroDocumento), QStringLiteral("Generado"), QString()))
        return error;
    return QString();
}
