#pragma once
// The outbound EDI templates shared by the order response, the dispatch advice and the
// invoice: a configuration's template (CFGEDI.Instrucciones) cut into its sections, the
// emission of template lines with their placeholders ("{name;format}", "<C>" and "</C>" for
// the braces) replaced by a provider's values and a segment counter, the release of the
// service characters inside the texts of an EDIFACT message, the value conventions of the
// three providers (dates, numbers, units, mailboxes), and the file written in Windows-1252
// with its LOGEDI row "Generado" (ODETMODUPlantillas.cpp).
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDataSet;

// A template's lines by section name; a section not in the template is empty. Una is the
// first line of a section that begins with "UNA"; Sintaxis the configuration's
// FormatoMensaje ("EDIFACT", "ODETTE", "VDA", "X12" ...).
struct TPlantillaEDI
{
    QMap<QString, QStringList> Secciones;
    QString Una, Sintaxis;
    QStringList Seccion(const QString &Nombre) const { return Secciones.value(Nombre); }
};

// Header text ("[LINEA]") and the section it opens ("LINEAS").
using TCabecerasPlantillaEDI = QList<QPair<QString, QString>>;

// The template of the configuration (empty for a code of no row), cut at CR LF into the
// sections the headers open: comment lines dropped, unknown bracketed lines ignored, lines
// before the first header dropped; a header seen again appends to its section. Read from the
// configuration, it carries the configuration's FormatoMensaje as its syntax.
TPlantillaEDI LeerPlantillaEDI(const QString &CodigoCfgEDI, const TCabecerasPlantillaEDI &Cabeceras);
TPlantillaEDI SepararPlantillaEDI(const QString &Texto, const TCabecerasPlantillaEDI &Cabeceras);

// A provider's value for a placeholder. A text of the data (a name, a code, an order
// number) is a text, released in an EDIFACT message; what the template wrote itself (a date,
// a number or a whole number by its pattern, an unknown name written as it stands) is not. A
// value of digits alone is the same either way.
struct TCampoEDI
{
    TCampoEDI(QString Texto = QString()) : Texto(std::move(Texto)) {}
    static TCampoEDI DePlantilla(QString Texto)
    {
        TCampoEDI c(std::move(Texto));
        c.EsTexto = false;
        return c;
    }
    QString Texto;
    bool EsTexto = true;
};

// A provider's value for a placeholder's name and format.
using TValorCampoEDI = std::function<TCampoEDI(const QString &Nombre, const QString &Formato)>;

// The service characters of an EDIFACT interchange.
struct TCaracteresServicioEDI
{
    QChar Componente = u':', Elemento = u'+', Escape = u'?', Segmento = u'\'';
};
// Those the template's UNA line names ("UNA:+.? '": component separator, element separator,
// decimal mark, release character, reserved, segment terminator); the standard ones when the
// template has no UNA line of its nine characters.
TCaracteresServicioEDI CaracteresServicioEDI(const TPlantillaEDI &Plantilla);
// The service characters when the configuration's syntax is "EDIFACT" or "ODETTE"; none for
// any other syntax (VDA, X12, XML ...), whose texts are written as they are.
std::optional<TCaracteresServicioEDI> EscapeSegunSintaxisEDI(const TPlantillaEDI &Plantilla);
// The text with the release character before every component separator, element separator,
// release character and segment terminator. A blank release character (the interchange uses
// none) leaves the text as it is.
QString EscaparEDIFACT(const QString &Texto, const TCaracteresServicioEDI &Caracteres);

// The line with its placeholders replaced; with BarraEsPuntoYComa every "|" of a format
// stands for ";". With Escape, every text value is released (EscaparEDIFACT); the template's
// own text and the values its patterns wrote are left as they are.
QString SustituirCamposEDI(const QString &Linea, bool BarraEsPuntoYComa, const TValorCampoEDI &Valor,
                           const std::optional<TCaracteresServicioEDI> &Escape = std::nullopt);

// Segment counting, by the line as written in the template. An EDIFACT message counts its
// segments from UNH to UNT, both included: the service segments around it (UNA, UNB, UNG,
// UNE, UNZ) do not count. An X12 transaction set leaves out the envelopes around it (ISA, GS,
// GE, IEA).
const QStringList &SinContarEDIFACT();
const QStringList &SinContarX12();
// Whether the line counts: it begins with none of SinContar.
bool CuentaComoSegmentoEDI(const QString &Linea, const QStringList &SinContar);

// The output of one generation: the emitted lines and the segment counter.
class TEmisorPlantillaEDI
{
public:
    // Lines beginning with one of SinContar are not segments; Contar, when set, replaces that
    // rule (it sees each line as written in the template, before substitution).
    TEmisorPlantillaEDI(QStringList SinContar, bool BarraEsPuntoYComa)
        : m_sinContar(std::move(SinContar)), m_barra(BarraEsPuntoYComa)
    {
    }

    void Emitir(const QStringList &Lineas, const TValorCampoEDI &Valor);
    void Emitir(const QString &Linea, const TValorCampoEDI &Valor);

    std::function<void(const QString &)> Contar;
    // Set for an EDIFACT message: the text values are released with these characters.
    std::optional<TCaracteresServicioEDI> Escape;
    QStringList Salida;
    int NumeroSegmentos = 0;

private:
    QStringList m_sinContar;
    bool m_barra;
};

// A value that stops the generation: the generator answers its text and writes nothing.
struct EParadaPlantillaEDI
{
    QString Texto;
};

// ---- Value conventions -------------------------------------------------------------------
// Values written by the template's patterns (TCampoEDI::DePlantilla).
// A date or time by the date-time pattern, under the system's format settings.
TCampoEDI FechaCampoEDI(const QString &Formato, TDateTime Valor);
// A number by the numeric pattern under the system's settings ("numeric"), and the same with
// every "," then turned into "." ("decimal").
TCampoEDI NumericoCampoEDI(const QString &Formato, double Valor);
TCampoEDI DecimalCampoEDI(const QString &Formato, double Valor);
// The first 35 characters.
QString Corte35EDI(const QString &Texto);
// "KGM", "LTR" or "PCE" for a unit of measure, whatever its case.
QString UnidadMedidaEDI(const QString &Unidad);
// A whole number written with a template's printf format; with Formato empty, nothing. Raises
// EConvertError when the text is not a whole number or the format does not take one.
TCampoEDI EnteroPrintfEDI(const QString &Formato, const QString &Texto);
// The company's EDI mailbox (PARAODET.NumeroBuzonPVA) and a customer's (its key
// "NumeroBuzonPVA" of CadenaConexionEDI).
QString BuzonEmisorEDI();
QString BuzonReceptorEDI(const QString &CadenaConexionEDI);
// PARAODET.DireccionRemitente.
QString NombreEmisorEDI();
// A field of the company's general parameters (CIF, RazonSocial, Direccion ...).
QString EmpresaEDI(const QString &Campo);
// A field of the data set as text; empty when the data set is missing or has no such field.
QString TextoCampoEDI(const TDataSet *Datos, const QString &Campo);
double RealCampoEDI(const TDataSet *Datos, const QString &Campo);
TDateTime FechaCampoDatosEDI(const TDataSet *Datos, const QString &Campo);
int EnteroCampoEDI(const TDataSet *Datos, const QString &Campo);
// An article's net mass (ARTICULO.MasaNeta read as a number) as a decimal; "0" when none.
TCampoEDI PesoNetoArticuloEDI(const QString &CodigoArticulo, const QString &Formato);
// The first column of the first row of a statement on the company database; empty when none.
QString ValorSentenciaEDI(const QString &Sql);
// The customer's code of an article by the customer's specifications; empty when none.
QString CodigoAlternativoClienteEDI(int CodigoCliente, const QString &CodigoArticulo);
// The operational point of a customer's delivery address (Columna of DIRCCION), with the
// address "1" tried next when Alternativa is set.
QString PuntoDireccionEDI(const QString &Columna, const QString &CodigoCliente, const QString &CodigoDireccion,
                          bool Alternativa);
// The unit of measure written for an article: the alternative sales unit when the general
// parameter CantidadUdAltVenta is "SI" and the article has one, else its unit; normalised.
QString UnidadMedidaArticuloEDI(const QString &CodigoArticulo);

// Writes the output to PathArchivo in Windows-1252 (joined into one line when IncluirCRLF is
// false), every line ending in CR LF, then the LOGEDI row "Generado" of the document. Empty
// when both were written; "Error: ¡No ha sido posible grabar el fichero!" otherwise (a file
// written before a failed log row stays). A character the code page cannot hold writes no
// file; its reason follows the error text on a second line.
QString GrabarFicheroPlantillaEDI(const QStringList &Salida, const QString &PathArchivo, bool IncluirCRLF,
                                  const QString &TipoDocumento, int NumeroDocumento);
