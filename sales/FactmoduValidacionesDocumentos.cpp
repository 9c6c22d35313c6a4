// TMDFacturacion: the pre-invoicing checks of one delivery note (about to be invoiced) and of
// one provisional invoice (about to become a real one). Each answers its findings, one per
// line, in the order of its checks; empty when nothing is found.
#include "sales/Factmodu.h"
#include "sales/FactmoduUltimaOperacion.h"
#include "sales/FactmoduValidaciones.h"
#include "fiscal/MDTicketBAI.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiParametrosLectura.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/StrConvert.h"

#include <array>
#include <iterator>
#include <optional>

using namespace validacionfacturas;

namespace {

// The checks compare a series' function with these two texts by equality, so a series whose
// function merely contains one of them is treated as neither corrective nor simplified.
const QString kRectificativas = QStringLiteral("Facturas Rectificativas");
const QString kSimplificadas = QStringLiteral("Facturas Simplificadas");

// Used for summed rates, which can have decimals. EnteroDeTexto would not do: "5.2" does not parse
// as an integer and would come back as 0, which reads as no tax at all.
double RealDeTexto(const QString &Texto)
{
    return ConvertirTextoEnReal(Texto, QString());
}

// The values of one document read by name, and what the checks of both kinds derive from them.
// The series of an invoice number is the series whose range holds it, of whatever function:
// SERIE has no kind of document, and a function filter would miss every invoicing series whose
// function is not the bare word.
// The names the checks read of a document: the row's values are read for all of them in one
// pass over its lines.
constexpr QLatin1String kValoresDocumento[] = {
    QLatin1String("Origen"), QLatin1String("ClaveIdPaisResidencia"), QLatin1String("CIF"), QLatin1String("CodigoPaisISO"),
    QLatin1String("CodigoPais"), QLatin1String("NumeroFacturaRectificada"), QLatin1String("EsFacturaTerceros"),
    QLatin1String("CodigoCliente"), QLatin1String("CodigoPostal"), QLatin1String("Direccion"), QLatin1String("RazonSocial"),
    QLatin1String("ClaveTipoFactura"), QLatin1String("NumeroFacturaAuxiliar"), QLatin1String("Nombre"),
    QLatin1String("NBaseNoSujeta"), QLatin1String("CausaExencion"), QLatin1String("BaseSinIVA1"), QLatin1String("BaseSinIVA2"),
    QLatin1String("BaseSinIVA3"), QLatin1String("CausaBaseNoSujeta"), QLatin1String("ConTotal"), QLatin1String("VentanillaUnicaIVA"),
    QLatin1String("ConImpuesto"), QLatin1String("Fecha"), QLatin1String("UltimaOperacionMinima"),
    QLatin1String("UltimaOperacionMensual"), QLatin1String("UltimaOperacionAlbaranes")};
// Sizes the views and bounds the search in Valor, so a new name is added to kValoresDocumento
// alone and both follow.
constexpr std::size_t kNumeroValoresDocumento = std::size(kValoresDocumento);

// The values of the document's row (views into it) for kValoresDocumento, in its order.
struct TValoresDocumento
{
    // View i belongs to name i of kValoresDocumento. The views own no text: the string given to
    // the constructor has to outlive them unchanged.
    std::array<QStringView, kNumeroValoresDocumento> Vistas;
    explicit TValoresDocumento(const QString &Fila) { ObtenerValoresParametros(Fila, kValoresDocumento, Vistas); }
};

// One delivery note or provisional invoice as its row was read. Both statements give their columns
// the same names, which lets the shared checks take either kind without knowing which it is. What
// several checks need is worked out once in the constructor; the rest is asked by name through
// Valor.
struct TDocumento
{
    // Declared before Valores because members are initialised in the order of declaration and
    // Valores takes views into this text. Being const, it keeps the buffer those views point to
    // for as long as the document lives.
    const QString Datos;
    const TValoresDocumento Valores{Datos};
    // The value of the name as ObtenerValorParametro reads it from the row.
    QString Valor(const char *Nombre) const
    {
        // Goes through the names by plain comparison; a name that is in the list answers from its
        // view without parsing the row again.
        const QLatin1String nombre(Nombre);
        for (std::size_t i = 0; i < kNumeroValoresDocumento; ++i)
            if (kValoresDocumento[i] == nombre) return Valores.Vistas[i].toString();
        // A name that is not in kValoresDocumento still gets its value, at the cost of a search
        // through the row's text for each call.
        return ObtenerValorParametro(nombre, Datos);
    }
    // The views in Valores refer to the Datos of this very object, so a document is handed to the
    // checks by reference and not copied.
    TDocumento(const TDocumento &) = delete;
    TDocumento &operator=(const TDocumento &) = delete;

    // Origen, Clave and CIF are as the row gives them, while ISO may have been replaced in the
    // constructor. Funcion is that of the document's own series, FuncionRectificada that of the
    // invoice it corrects, empty when it corrects none.
    QString Origen, Clave, CIF, ISO, CodigoPais, Funcion, FuncionRectificada;
    // False when the document, or the invoice it corrects, belongs to a simplified series. The
    // tax-code and address checks are then skipped, so a correction of a simplified invoice is
    // treated as leniently as the simplified invoice itself.
    bool NoSimplificada = true;

    // The caller gives the series' function because the two kinds get it differently: for a note
    // it is the series it is about to be invoiced in, for a provisional invoice the series its
    // number falls in.
    TDocumento(const QString &Fila, const QString &FuncionSerie) : Datos(Fila), Funcion(FuncionSerie)
    {
        ModuloDatosRequerido("TModuloDatos.GetFuncionSerie");
        Origen = Valor("Origen");
        Clave = Valor("ClaveIdPaisResidencia");
        CIF = Valor("CIF");
        ISO = Valor("CodigoPaisISO");
        // Greek VAT numbers start with EL although the country's ISO code is GR. The prefix check
        // compares the start of the tax code with ISO, so without this line a code such as
        // EL123456789 would get a warning.
        if (ISO == QLatin1String("GR")) ISO = QStringLiteral("EL");
        CodigoPais = Valor("CodigoPais");
        const QString rectificada = Valor("NumeroFacturaRectificada");
        // Costs a statement, so it runs just for documents that correct another. If that statement
        // fails the function stays empty, and the corrected invoice counts as not simplified.
        if (!rectificada.isEmpty()) FuncionRectificada = SerieDeDocumento(EnteroDeTexto(rectificada)).Funcion;
        NoSimplificada = Funcion != kSimplificadas && FuncionRectificada != kSimplificadas;
    }
    // A substring test, so variants such as "Intracomunitario SP" and "Extracomunitario SP" count
    // too. Checks that mean the bare origin compare with == instead.
    bool IntraOExtra() const { return Contiene(Origen, "Intracomunitario") || Contiene(Origen, "Extracomunitario"); }
};

// The finding of a document: kind, subject and message.
QString Hallazgo(bool EsError, const QString &Sujeto, const QString &Mensaje)
{
    // Sujeto is here the text already built, as the parameter hides the function of that name. The
    // result ends with its line break, so findings are simply appended one after another.
    return EsError ? Error(Sujeto + QStringLiteral(". ") + Mensaje) : Aviso(Sujeto + QStringLiteral(". ") + Mensaje);
}

// Checks 1 and 2 of both kinds: a series of the function must exist. A statement that fails
// is its own finding, never an existing series.
void ComprobarSeries(const TDocumento &d, QString &h)
{
    // The function goes into the statement as text, quotes included by hand, which holds as long
    // as the callers pass fixed literals without a quote in them.
    const auto existe = [&h](const char *funcion) {
        bool fallida = false;
        const QString r = Consultar(QStringLiteral("SELECT Codigo   FROM SERIE   WHERE Funcion = '") + QLatin1String(funcion) + u'\'',
                                    QStringLiteral("Database"), QString(), h, &fallida);
        // Answering true on a failed statement keeps the caller from reporting the series as
        // missing too; Consultar has already added the server's reason to h.
        return fallida || !r.trimmed().isEmpty();
    };
    // The statement runs just when the document needs such a series. The message names no
    // document, so when many of them lack the same series the lines are identical and
    // EnsamblarInforme leaves one.
    if (d.Valor("EsFacturaTerceros") == QLatin1String("SI") && !existe("Facturas de Terceros"))
        h += Error(QStringLiteral("Debe existir al menos una serie con la Función de Facturas de Terceros."));
    if (!d.Valor("NumeroFacturaRectificada").isEmpty() && !existe("Facturas Rectificativas"))
        h += Error(QStringLiteral("Debe existir al menos una serie con la Función de Facturas Rectificativas."));
}

// Subject for findings about data kept with the customer. Several documents of one customer then
// give the same line, and the report shows it once.
QString SujetoCliente(const TDocumento &d)
{
    return Sujeto(QStringLiteral("C.Cliente: "), d.Valor("CodigoCliente"));
}

// An empty key is reported for foreign origins alone. ComprobarCIF does not stop at it: there an
// empty key goes through the same content tests as key "1".
void ComprobarClaveVacia(const TDocumento &d, QString &h)
{
    if (d.Clave.isEmpty() && d.IntraOExtra())
        h += Hallazgo(true, SujetoCliente(d), QStringLiteral("Debe introducir el campo de ") + Azul(QStringLiteral("Clave de Id en País de Residencia")) + u'.');
}

// The tax-code checks (delivery-note checks 5 to 8).
void ComprobarCIF(const TDocumento &d, const QString &S, QString &h)
{
    if (!d.NoSimplificada) return;
    const QString cif = d.CIF.trimmed();
    // These origins are compared whole, so "Intracomunitario SP" with no tax code is not reported
    // here. Traced: origin "Extracomunitario", key "1" and a tax code of blanks give this finding,
    // and the next condition then returns.
    if (cif.isEmpty()
        && (d.Origen == QLatin1String("Nacional") || (d.Origen == QLatin1String("Intracomunitario") && d.Clave == QLatin1String("2"))
            || (d.Origen == QLatin1String("Extracomunitario") && d.Clave == QLatin1String("1"))))
        h += Hallazgo(true, S, QStringLiteral("Debe introducir el campo ") + Azul(QStringLiteral("CIF")) + u'.');
    // The tests of the code's content are for an empty key, or for key "1" with a code. With key
    // "2", for instance, the method ends here and whatever code was entered is accepted.
    if (!(d.Clave.isEmpty() || (d.Clave == QLatin1String("1") && !cif.isEmpty()))) return;
    const QString campo = Azul(QStringLiteral("CIF (") + d.CIF + u')');
    // Does not return, so one code can get the finding about its length and the general one below.
    if (Contiene(d.Origen, "Intracomunitario") && !TModuloDatos::ValidaNIFComunitarioPorLongitud(d.CIF))
        h += Hallazgo(true, S, QStringLiteral("El valor del campo ") + campo + QStringLiteral(" es incorrecto (longitud)."));
    // The return matters: the last test below ends in the same message, and without it a code
    // failing both would be reported twice, possibly once as an error and once as a warning.
    if (!TModuloDatos::EsDocumentoNacionalValido(d.CIF)) {
        h += Hallazgo(true, S, QStringLiteral("El valor del campo ") + campo + QStringLiteral(" es incorrecto."));
        return;
    }
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.EsCIFValido");
    // One of the three formats is enough, as the code may belong to a company or to a person.
    if (nucleo.EsCIFValido(d.CIF) || nucleo.EsNIFValido(d.CIF) || nucleo.EsDNIValido(d.CIF)) return;
    // The option in the module's parameters lowers this last finding from error to warning; it has
    // no effect on the tests above. With no invoicing module the finding stays an error.
    const bool desbloqueado = MDFacturacion
        && TextoCampoSiExiste(MDFacturacion->Parametros, QStringLiteral("ModoValidacionFacturas")).contains(QLatin1String("DesbloquearValidacion(CIF)"));
    h += Hallazgo(!desbloqueado, S, QStringLiteral("El valor del campo ") + campo + QStringLiteral(" es incorrecto."));
}

void ComprobarPrefijoIntracomunitario(const TDocumento &d, QString &h)
{
    const QString cif = d.CIF.trimmed();
    // Example: ISO "FR" and code "FR12345678901" pass, while "12345678901" gets a warning. With an
    // empty ISO nothing is warned of, since any text starts with the empty one; the callers have
    // their own check for a missing ISO code.
    if (Contiene(d.Origen, "Intracomunitario") && !cif.isEmpty() && !cif.startsWith(d.ISO))
        h += Hallazgo(false, SujetoCliente(d), QStringLiteral("El valor del campo ") + Azul(QStringLiteral("CIF Intracomunitario")) + QStringLiteral(" es incorrecto."));
}

// The address checks of the Gipuzkoa and Araba TicketBAI.
void ComprobarDireccionTicketBAI(const TDocumento &d, const QString &S, QString &h)
{
    // Needs TicketBAI active and a document that is not simplified; the tax office is looked up
    // after that, and the others leave at the next test.
    if (!ConTicketBAI() || !d.NoSimplificada) return;
    const QString organismo = ParametroGeneral(QStringLiteral("OrganismoTributario"));
    if (!Contiene(organismo, "Gipuzkoa") && !Contiene(organismo, "Araba")) return;
    // The two fields are tested apart, so an empty address gives two findings and the user can
    // complete both at once.
    if (d.Valor("CodigoPostal").isEmpty())
        h += Hallazgo(true, S, QStringLiteral("Debe introducir el ") + Azul(QStringLiteral("Código Postal")) + u'.');
    if (d.Valor("Direccion").isEmpty()) h += Hallazgo(true, S, QStringLiteral("Debe introducir la ") + Azul(QStringLiteral("Dirección")) + u'.');
}

void ComprobarRazonSocialConBlancos(const TDocumento &d, const QString &S, QString &h)
{
    // Looks at the first character alone: blanks between the words of a name are normal.
    if (d.Valor("RazonSocial").startsWith(u' '))
        h += Hallazgo(true, S, QStringLiteral("La ") + Azul(QStringLiteral("Razón Social")) + QStringLiteral(" tiene uno o varios espacios en blanco."));
}

// The series checks at the end of both kinds.
void ComprobarSimplificadaYR5(const TDocumento &d, const QString &S, QString &h)
{
    // Tests the beginning of the origin, which takes in its variants with a suffix.
    if (d.Funcion == kSimplificadas && (d.Origen.startsWith(QLatin1String("Intracomunitario")) || d.Origen.startsWith(QLatin1String("Extracomunitario"))))
        h += Hallazgo(true, S, QStringLiteral("Las facturas simplificadas solo pueden ser nacionales."));
    // R5 is the invoice type the Spanish tax rules give to corrections of simplified invoices.
    // Both functions must match: a corrective invoice of an ordinary one may carry another key.
    if (d.Funcion == kRectificativas && d.FuncionRectificada == kSimplificadas && d.Valor("ClaveTipoFactura") != QLatin1String("R5"))
        h += Hallazgo(true, S, QStringLiteral("La ") + Azul(QStringLiteral("Clave de Tipo Factura")) + QStringLiteral(" es incorrecto, tiene que ser R5."));
}

// What the provisional invoice's checks ask of its amounts, compared on the server as they are
// stored (a NULL as 0): each base with an amount and no VAT, a total other than 0, and VAT or
// surcharge of any rate. Each reads 1 or 0; all read empty, as amounts of 0, when the statement
// fails.
QString ImportesComparadosTexto()
{
    QString columnas;
    // arg replaces each %1 of the text, so one call numbers the base, its VAT and the column's
    // name alike. For rate 2, a base of 100 with VAT 0 reads 1 in BaseSinIVA2; a base of 100 with
    // VAT 21, or a base of 0, reads 0.
    for (const char *n : {"1", "2", "3"})
        columnas += QStringLiteral("CASE WHEN ISNULL(F.BaseImponible%1, 0) <> 0 AND ISNULL(F.ImporteIVA%1, 0) = 0 THEN 1 ELSE 0 END AS BaseSinIVA%1, ")
                        .arg(QLatin1String(n));
    // The second CASE stays open here; the conditions joined below go between its WHEN and the
    // THEN that closes it.
    columnas += QStringLiteral("CASE WHEN ISNULL(F.TotalFactura, 0) <> 0 THEN 1 ELSE 0 END AS ConTotal, CASE WHEN ");
    // Each amount is compared by itself instead of adding them up: VAT of 21 at one rate and -21
    // at another sums to 0 but still counts as tax.
    QStringList impuestos;
    for (const char *c : {"ImporteIVA1", "ImporteIVA2", "ImporteIVA3", "ImporteRgo1", "ImporteRgo2", "ImporteRgo3"})
        impuestos << QStringLiteral("ISNULL(F.") + QLatin1String(c) + QStringLiteral(", 0) <> 0");
    return columnas + impuestos.join(QStringLiteral(" OR ")) + QStringLiteral(" THEN 1 ELSE 0 END AS ConImpuesto");
}

// The same columns for every invoice, written once.
const QString &ImportesComparados()
{
    static const QString columnas = ImportesComparadosTexto();
    return columnas;
}

// The provisional invoice's columns the checks read, with the date of its last operation when
// ConUltima (of its FACTURA2 row, joined as U when the invoice is read from a work table, else
// as F): each of the three written once.
const QString &ColumnasFacturaProvisional(bool ConUltima, bool Temporal)
{
    // The statement that uses these columns has to join the aliases F, C, P and S. An empty alias
    // leaves out the columns of the last operation, and with them the :NumeroLineas parameter.
    const auto columnas = [](const QString &alias) {
        return QStringLiteral("SELECT F.Fecha, F.EsFacturaTerceros, F.NumeroFacturaRectificada, F.CodigoCliente, C.ClaveIdPaisResidencia, F.Origen, "
                              "F.CodigoPais, F.CodigoPostal, F.NumeroFacturaAuxiliar, F.CIF, P.CodigoPaisISO, F.Direccion, F.ClaveTipoFactura, F.Nombre, "
                              "F.RazonSocial, F.CausaExencion, F.NBaseNoSujeta, F.VentanillaUnicaIVA, F.CausaBaseNoSujeta, S.Funcion AS FuncionSerie, ")
            + ImportesComparados()
            + (alias.isEmpty() ? QString() : QStringLiteral(", ") + facturacion::ColumnasUltimaOperacionProvisional(alias));
    };
    static const QString sinUltima = columnas(QString());
    static const QString deFactura = columnas(QStringLiteral("F"));
    static const QString deTrabajo = columnas(QStringLiteral("U"));
    // Without the last operation it makes no difference where the invoice is read from. The U
    // variant needs the extra join of FACTURA2 that ValidacionPreviaFacturaProvisional adds under
    // the same two conditions; changing one side alone would leave U undefined in the statement.
    return !ConUltima ? sinUltima : Temporal ? deTrabajo : deFactura;
}

// Reads empty when there is no invoicing module, so a test for "Provisional" fails and the
// stricter branch of the check applies.
QString ParametroFacturacion(const char *Nombre)
{
    return MDFacturacion ? TextoCampoSiExiste(MDFacturacion->Parametros, QString::fromLatin1(Nombre)) : QString();
}

} // namespace

QString TMDFacturacion::ValidacionPreviaAlbaran(int NumeroAlbaran, const QString &Opciones)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.GetFuncionSerie");
    // The series comes in the options; if it is absent or not a number, 0 is what GetFuncionSerie
    // is asked for.
    const int serie = EnteroDeTexto(ObtenerValorParametro(QStringLiteral("CodigoSerie"), Opciones));
    return ValidacionPreviaAlbaranDeSerie(NumeroAlbaran, modulo.GetFuncionSerie(serie));
}

namespace {

// Each computed column is given the plain field name, because TDocumento looks values up by that
// name and the invoice's statement uses the same ones.
QString ColumnasAlbaranTexto()
{
    // The customer's invoicing address, when there is one, replaces the note's data as a whole:
    // the test is on D.CodigoDireccion, not on each field. If that address has an empty
    // CodigoPostal, the column reads empty even where the note has one, and the address check
    // reports it. This way fields of two addresses are not mixed.
    const auto deD = [](const char *c) {
        const QString n = QString::fromLatin1(c);
        return QStringLiteral("CASE WHEN D.CodigoDireccion IS NULL THEN A.") + n + QStringLiteral(" ELSE D.") + n + QStringLiteral(" END AS ") + n;
    };
    return QStringLiteral("A.EsFacturaTerceros, A.NumeroFacturaRectificada, A.CodigoCliente, C.ClaveIdPaisResidencia, C.Origen, "
                          "A.NumeroFacturaAuxiliar, P.CodigoPaisISO, ")
        + deD("Nombre") + QStringLiteral(", ") + deD("Direccion") + QStringLiteral(", ") + deD("RazonSocial") + QStringLiteral(", ") + deD("CIF")
        + QStringLiteral(", ") + deD("CodigoPostal") + QStringLiteral(", ") + deD("CodigoPais") + QStringLiteral(", A.ClaveTipoFactura");
}

} // namespace

const QString &validacionfacturas::ColumnasAlbaran()
{
    // The same columns for every note, written once.
    static const QString columnas = ColumnasAlbaranTexto();
    return columnas;
}

QString validacionfacturas::UnionesAlbaran()
{
    // Left joins keep the note's row when its customer, address or country is missing, so that the
    // checks can report it. The country is joined by the same CASE as the CodigoPais column; if
    // one changes the other must too, or CodigoPaisISO would belong to a country other than the
    // one shown.
    return QStringLiteral("   LEFT JOIN CLIENTE C     ON C.Codigo = A.CodigoCliente "
                          "  LEFT JOIN DIRCCION D     ON D.CodigoCliente = A.CodigoCliente    AND D.Tipo = 'Factura' "
                          "  LEFT JOIN PAIS P     ON P.Codigo = CASE WHEN D.CodigoDireccion IS NULL THEN A.CodigoPais ELSE D.CodigoPais END ");
}

QString validacionfacturas::ValidacionPreviaAlbaranDeSerie(int NumeroAlbaran, const QString &FuncionSerie)
{
    QString h;
    const QString fila = ConsultarFila(QStringLiteral("SELECT ") + ColumnasAlbaran() + QStringLiteral("   FROM ALBARAN A") + UnionesAlbaran()
                                           + QStringLiteral("  WHERE A.NumeroAlbaran = :NumeroAlbaran"),
                                       h,
                                       {{QStringLiteral("NumeroAlbaran"), Variant(NumeroAlbaran)}});
    // When the note cannot be read its row is empty and the checks run on it all the same: the
    // server's reason comes first, followed by findings such as the missing name.
    return h + ValidacionPreviaAlbaranDeFila(NumeroAlbaran, fila, FuncionSerie);
}

// Takes the row as already read, so that the run's report can pass the one that came with the last
// invoice's statement. The checks of series, tax and lines still run statements of their own, and
// a failure in them is added to the findings.
QString validacionfacturas::ValidacionPreviaAlbaranDeFila(int NumeroAlbaran, const QString &fila, const QString &FuncionSerie)
{
    QString h;
    const QString numero = QString::number(NumeroAlbaran);
    const TDocumento d(fila, FuncionSerie);
    const QString S = Sujeto(QStringLiteral("N.Albarán: "), numero);

    ComprobarSeries(d, h);
    // FuncionSerie is the series the note is going to, so the same note can pass for an ordinary
    // series and fail for a corrective one.
    if (d.Funcion == kRectificativas && d.Valor("NumeroFacturaRectificada").isEmpty())
        h += Hallazgo(true, S, QStringLiteral("Debe introducir el ") + Azul(QStringLiteral("Número de Factura Rectificada")) + u'.');
    ComprobarClaveVacia(d, h);
    ComprobarCIF(d, S, h);
    // This check and the next exclude each other: either the country is missing, or it is there
    // and lacks its ISO code. The second has the country as its subject, so notes sharing that
    // country give one line in the report.
    if (d.IntraOExtra() && d.CodigoPais.isEmpty())
        h += Hallazgo(true, S, QStringLiteral("Debe introducir el ") + Azul(QStringLiteral("Código de País")) + u'.');
    if (d.IntraOExtra() && !d.CodigoPais.isEmpty() && d.ISO.isEmpty())
        h += Hallazgo(true, Sujeto(QStringLiteral("C.País: "), d.CodigoPais),
                      QStringLiteral("Debe introducir el ") + Azul(QStringLiteral("Código de País ISO")) + u'.');
    ComprobarPrefijoIntracomunitario(d, h);
    ComprobarDireccionTicketBAI(d, S, h);
    // Under provisional invoicing this is a warning, as the number can still be missing at this
    // stage; ValidacionPreviaFacturaProvisional reports it as an error later.
    if (d.Valor("EsFacturaTerceros") == QLatin1String("SI") && d.Valor("NumeroFacturaAuxiliar").isEmpty())
        h += Hallazgo(!ParametroFacturacion("ModalidadFacturacion").contains(QLatin1String("Provisional")), S,
                      QStringLiteral("En un albarán de factura de terceros debe introducir el ") + Azul(QStringLiteral("Número de Factura Auxiliar")) + u'.');
    // The two names are joined before the test, so either of them is enough.
    if ((d.Valor("Nombre") + d.Valor("RazonSocial")).trimmed().isEmpty())
        h += Hallazgo(true, S, QStringLiteral("Debe introducir ") + Azul(QStringLiteral("Razón Social o Nombre o ambas")) + u'.');
    ComprobarRazonSocialConBlancos(d, S, h);
    if (d.Origen == QLatin1String("Inversion SP") || Contiene(d.Origen, "Extracomunitario")) {
        // Each rate has its own ISNULL because in SQL a number plus NULL is NULL, and SUM skips
        // NULLs: a line with 21 % VAT and no surcharge stored would otherwise drop out of the sum.
        const QString suma = Consultar(QStringLiteral("SELECT SUM(ISNULL(PorcentajeIVA, 0) + ISNULL(PorcentajeRgo, 0))   FROM LALBARAN   WHERE NumeroAlbaran = ") + numero,
                                       QStringLiteral("Database"), QString(), h);
        if (RealDeTexto(suma) != 0)
            h += Hallazgo(true, S, QStringLiteral("Un cliente de origen Inversión SP o Extracomunitario no puede llevar IVA (ni Recargo de Equivalencia)."));
    }
    if (ConTicketBAI() || ConVRX()) {
        // The lines of each kind the checks look for, counted by one statement.
        const QStringList cuentas =
            Consultar(QStringLiteral("SELECT SUM(CASE WHEN LTRIM(RTRIM(Descripcion)) = '' AND (Cantidad <> 0 OR Importe <> 0) THEN 1 ELSE 0 END), "
                                     "SUM(CASE WHEN Importe <> 0 AND (Cantidad = 0 OR Precio = 0) THEN 1 ELSE 0 END), "
                                     "SUM(CASE WHEN Importe = 0 AND PorcentajeIVA = 0 AND Cantidad <> 0 AND Precio <> 0 THEN 1 ELSE 0 END), "
                                     "SUM(CASE WHEN PorcentajeIVA <> 0 AND PorcentajeIVA NOT IN (SELECT IVA FROM dbo.fnPralix_TiposIVA()) "
                                     "THEN 1 ELSE 0 END), "
                                     "SUM(CASE WHEN PorcentajeRgo <> 0 AND CAST(PorcentajeIVA AS VARCHAR) + '/' + CAST(PorcentajeRgo AS VARCHAR) "
                                     "NOT IN (SELECT CAST(IVA AS VARCHAR) + '/' + CAST(Recargo AS VARCHAR) FROM dbo.fnPralix_TiposIVA()) "
                                     "THEN 1 ELSE 0 END)   FROM LALBARAN   WHERE NumeroAlbaran = :NumeroAlbaran"),
                      QStringLiteral("Database"), QString(), h, nullptr, {{QStringLiteral("NumeroAlbaran"), Variant(NumeroAlbaran)}})
                .section(kFinLinea, 0, 0)
                .split(u'|');
        // The index is the position of the SUM in the statement above, from 0 to 4, so a count
        // added in the middle moves the later ones. A note with no lines, or a failed statement,
        // leaves the text empty or missing, which reads as 0 and gives no finding.
        const auto hay = [&cuentas](int i) { return EnteroDeTexto(cuentas.value(i)) > 0; };
        // A line with no description is accepted while its quantity and amount are both 0, as with
        // a separator line.
        if (hay(0))
            h += Hallazgo(true, S, QStringLiteral("Tiene líneas con el campo ") + Azul(QStringLiteral("Descripción")) + QStringLiteral(" en blanco."));
        if (hay(1))
            h += Hallazgo(true, S, QStringLiteral("Tiene líneas con ") + Azul(QStringLiteral("Cantidad/Precio")) + QStringLiteral(" en blanco."));
        // Counts lines such as quantity 2, price 10, amount 0 and VAT 0. They are accepted when
        // the module already works with provisional invoicing, which is what the message tells the
        // user to activate.
        if (!ParametroFacturacion("ModalidadFacturacion").contains(QLatin1String("Provisional")) && hay(2))
            h += Hallazgo(true, S,
                          QStringLiteral("Tiene líneas con ") + Azul(QStringLiteral("Importe cero y Cantidad y Precio distintos de cero")) + QStringLiteral(". ")
                              + QStringLiteral("Para estos casos debe activar la ") + Azul(QStringLiteral("Facturación Provisional")) + u'.');
        // The rates allowed are those the server's function returns. A rate of 0 is left out of
        // the count, so it is not reported here.
        if (hay(3))
            h += Hallazgo(true, S, QStringLiteral("Tiene líneas con ") + Azul(QStringLiteral("Porcentaje de IVA")) + QStringLiteral(" no admitido."));
        // VAT and surcharge are compared as one joined text, so a surcharge is accepted just with
        // the VAT rate it is paired with, not with another valid rate.
        if (hay(4))
            h += Hallazgo(true, S, QStringLiteral("Tiene líneas con ") + Azul(QStringLiteral("Porcentaje de Recargo")) + QStringLiteral(" no admitido."));
    }
    ComprobarSimplificadaYR5(d, S, h);
    return h;
}

// Reads the invoice from FACTURA2 or from the work table named in the options, and runs the checks
// on that single row. Many are shared with the delivery note; the ones on bases, their causes and
// the operation date belong to the invoice alone. An invoice that is not found still goes through
// them, with empty values.
QString TMDFacturacion::ValidacionPreviaFacturaProvisional(int NumeroFacturaProvisional, const QString &Opciones)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.GetFuncionSerie");
    QString h;
    const QString numero = QString::number(NumeroFacturaProvisional);
    QString tabla = QStringLiteral("FACTURA2");
    // The option TablaLTemporal= does not match, because of the L in the middle; it leaves the
    // invoice to be read from FACTURA2.
    const bool temporal = Opciones.contains(QLatin1String("TablaTemporal"));
    if (temporal) {
        TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.DatabaseGeneral");
        // The work table is in the general database while the statement runs on the company's,
        // hence the prefix. The name ends at the next comma: ",TablaTemporal=T1,TablaLTemporal=T2"
        // gives T1.
        tabla = nucleo.DatabaseGeneral->DatabaseName() + u'.' + ExtraerEntre(Opciones, QStringLiteral("TablaTemporal="), QStringLiteral(","));
    }
    // The date of the last operation of the provisional invoice (its FACTURA2 row and the
    // notes of its lines, whatever table the invoice is read from) comes in the invoice's
    // statement too, except where the running program has a rule of its own for it.
    const bool ultimaEnFila = !EsProgramaEnEjecucion(QStringLiteral("GANDRIS.EXE"));
    // The invoice's row comes with its number's series function, read by the same statement:
    // with no row for the number, its columns read empty and the function is still there.
    QHash<QString, Variant> valores{{QStringLiteral("Numero"), Variant(NumeroFacturaProvisional)},
                                    {QStringLiteral("NumeroFactura"), Variant(NumeroFacturaProvisional)}};
    // The parameter appears just in the columns of the last operation, so it is bound under the
    // same condition that asks for them.
    if (ultimaEnFila) valores.insert(QStringLiteral("NumeroLineas"), Variant(NumeroFacturaProvisional));
    const QString fila = ConsultarFila(
        ColumnasFacturaProvisional(ultimaEnFila, temporal)
            + QStringLiteral("   FROM (SELECT ISNULL(dbo.fnPralix_GetSerie(:Numero, ''), 0) AS Serie) G   LEFT JOIN SERIE S     ON S.Codigo = G.Serie"
                             "   LEFT JOIN ")
            + tabla + QStringLiteral(" F     ON F.NumeroFactura = :NumeroFactura   LEFT JOIN CLIENTE C     ON C.Codigo = F.CodigoCliente"
                                     "   LEFT JOIN PAIS P     ON P.Codigo = C.CodigoPais")
            + (ultimaEnFila && temporal ? QStringLiteral("   LEFT JOIN FACTURA2 U     ON U.NumeroFactura = :NumeroFactura") : QString()),
        h, valores);
    // The function is taken straight from the row because the document needs it to be built.
    const TDocumento d(fila, ObtenerValorParametro(QStringLiteral("FuncionSerie"), fila));
    const QString S = Sujeto(QStringLiteral("N.Factura Provisional: "), numero);
    // The date of the last operation is read only by the checks that need it, once: from the
    // row when it came with it (its smallest date is never NULL), else by a statement of its own.
    std::optional<TDateTime> ultimaOperacion;
    // Serves as the sign that the date came with the row. It is empty when the columns were not
    // asked for or the statement failed, and the date is then left for fechaUltimaOperacion to
    // look up.
    const QString minima = ultimaEnFila ? d.Valor("UltimaOperacionMinima") : QString();
    if (!minima.isEmpty()) {
        // Empty means the invoice's period is not one calendar month, and it has to go on as no
        // value: converted to 0 it would be taken for a real month's end.
        const QString mensual = d.Valor("UltimaOperacionMensual");
        ultimaOperacion = facturacion::UltimaOperacionProvisional(
            mensual.isEmpty() ? std::nullopt : std::optional<TDateTime>(StrToDateTimeDef(mensual, 0)),
            StrToDateTimeDef(d.Valor("UltimaOperacionAlbaranes"), 0), StrToDateTimeDef(minima, 0));
    }
    // Both checks on the operation date go through here. The date is held by reference outside the
    // lambda, so the statement runs once at most, and not at all when neither check is reached.
    const auto fechaUltimaOperacion = [this, NumeroFacturaProvisional, &ultimaOperacion]() {
        if (!ultimaOperacion) ultimaOperacion = FechaUltimaOperacion(NumeroFacturaProvisional, QStringLiteral("TablaLAlbaran=Memo"));
        return *ultimaOperacion;
    };

    ComprobarSeries(d, h);
    if (d.Funcion == kRectificativas && d.Valor("NumeroFacturaRectificada").isEmpty())
        h += Hallazgo(true, S, QStringLiteral("Debe introducir el ") + Azul(QStringLiteral("Número de Factura Rectificada")) + u'.');
    ComprobarClaveVacia(d, h);
    // A country that is empty or Spanish allows keys "1" and "3", and "6" if the origin is some
    // form of "Extracomunitario". Key "2" with country ES is reported; "6" with ES and
    // "Extracomunitario" is not. An empty key is left to the check before.
    if ((d.CodigoPais.isEmpty() || d.CodigoPais == QLatin1String("ES") || d.ISO == QLatin1String("ES")) && !d.Clave.isEmpty()
        && d.Clave != QLatin1String("1") && d.Clave != QLatin1String("3") && !(d.Clave == QLatin1String("6") && Contiene(d.Origen, "Extracomunitario")))
        h += Hallazgo(true, SujetoCliente(d), QStringLiteral("El campo de ") + Azul(QStringLiteral("Clave de Id en País de Residencia")) + QStringLiteral(" es incorrecto."));
    ComprobarCIF(d, S, h);
    if (d.IntraOExtra() && !d.CodigoPais.isEmpty() && d.ISO.isEmpty())
        h += Hallazgo(true, Sujeto(QStringLiteral("C.País: "), d.CodigoPais),
                      QStringLiteral("Debe introducir el ") + Azul(QStringLiteral("Código de País ISO")) + u'.');
    if (d.IntraOExtra() && d.CodigoPais.isEmpty())
        h += Hallazgo(true, S, QStringLiteral("Debe introducir el ") + Azul(QStringLiteral("Código de País")) + u'.');
    ComprobarPrefijoIntracomunitario(d, h);
    ComprobarDireccionTicketBAI(d, S, h);
    const bool terceros = d.Valor("EsFacturaTerceros") == QLatin1String("SI");
    // An error whatever the invoicing mode, unlike in the delivery note: this is the step before
    // the real invoice.
    if (terceros && d.Valor("NumeroFacturaAuxiliar").isEmpty())
        h += Hallazgo(true, S, QStringLiteral("Debe introducir el ") + Azul(QStringLiteral("Número de Factura Auxiliar")) + u'.');
    if ((d.Valor("Nombre") + d.Valor("RazonSocial")).trimmed().isEmpty())
        h += Hallazgo(true, S, QStringLiteral("Debe introducir ") + Azul(QStringLiteral("Razón Social, Nombre o ambos")) + u'.');
    ComprobarRazonSocialConBlancos(d, S, h);

    // A base with amount and no VAT, and no exemption: national 0 % VAT.
    const int nBaseNoSujeta = EnteroDeTexto(d.Valor("NBaseNoSujeta"));
    bool baseSinIVA = false;
    // The origins are compared whole. Those listed, invoice type R2 and invoices that state a
    // cause of exemption may have bases without VAT, so their bases are not looked at.
    if (d.Origen != QLatin1String("Intracomunitario SP") && d.Origen != QLatin1String("Extracomunitario SP") && d.Origen != QLatin1String("Inversion SP")
        && d.Origen != QLatin1String("REGE") && d.Valor("ClaveTipoFactura") != QLatin1String("R2") && d.Valor("CausaExencion").isEmpty())
        for (int i = 1; i <= 3; ++i) {
            const char *const sinIVA[] = {"BaseSinIVA1", "BaseSinIVA2", "BaseSinIVA3"};
            // The base marked as not subject is excused, and that one alone. With base 2 lacking
            // VAT, NBaseNoSujeta 2 gives nothing, while NBaseNoSujeta 1 or 0 sets the flag.
            if (d.Valor(sinIVA[i - 1]) == QLatin1String("1") && nBaseNoSujeta != i) baseSinIVA = true;
        }
    if (baseSinIVA && d.Origen == QLatin1String("Nacional")) {
        // National invoices at 0 % get a warning when their last operation falls on this day or
        // later; before it, a cause of exemption is required. What decides is the operation's
        // date, not the invoice's.
        const TDateTime corte = StrToDateTimeDef(QStringLiteral("01/10/2024"), 0);
        if (fechaUltimaOperacion() >= corte)
            h += Hallazgo(false, S, QStringLiteral("Está emitiendo ") + Azul(QStringLiteral("Factura Nacional con 0% IVA")) + QStringLiteral(" (SUJETA/NO EXENTA)."));
        else
            h += Hallazgo(true, S, QStringLiteral("Debe introducir la ") + Azul(QStringLiteral("Causa de Exención")) + u'.');
    }
    const QString causa = d.Valor("CausaBaseNoSujeta");
    const QString causaBlue = Azul(QStringLiteral("Causa de la Base No Sujeta"));
    // This check and the next are independent: with a base marked, no cause and a total of 0, both
    // findings appear.
    if (nBaseNoSujeta > 0 && causa.isEmpty()) h += Hallazgo(true, S, QStringLiteral("Debe introducir la ") + causaBlue + u'.');
    // A statement that failed leaves ConTotal empty, which counts here as a total of 0.
    if (causa.isEmpty() && d.Valor("ConTotal") != QLatin1String("1"))
        h += Hallazgo(true, S, QStringLiteral("Debe introducir la ") + causaBlue + QStringLiteral(" (o evitar que el Total de Factura sea cero)."));
    // The reverse case: a cause needs the number of the base it applies to.
    if (!causa.isEmpty() && nBaseNoSujeta == 0)
        h += Hallazgo(true, S, QStringLiteral("Debe seleccionar la ") + Azul(QStringLiteral("Base No Sujeta")) + u'.');
    // This origin requires both values, so having neither is reported as well, which the general
    // checks on cause and base do not demand of an invoice with a total.
    if (d.Origen == QLatin1String("Intracomunitario SP") && (causa.isEmpty() || nBaseNoSujeta == 0))
        h += Hallazgo(true, S,
                      QStringLiteral("Debe seleccionar la ") + Azul(QStringLiteral("Base No Sujeta")) + QStringLiteral(" e introducir la ") + causaBlue
                          + QStringLiteral(" en facturas con ") + Azul(QStringLiteral("Origen Intracomunitario SP")) + u'.');
    if (d.Origen == QLatin1String("Nacional") && nBaseNoSujeta > 0 && causa == QLatin1String("RL") && d.Valor("VentanillaUnicaIVA") != QLatin1String("SI"))
        h += Hallazgo(true, S,
                      QStringLiteral("La ") + causaBlue + QStringLiteral(" en facturas con ") + Azul(QStringLiteral("Origen Nacional"))
                          + QStringLiteral(" no debe ser ") + Azul(QStringLiteral("RL")) + u'.');
    // Works on the amounts stored in the invoice, where the note's check adds up the rates of its
    // lines. "Intracomunitario SP" is compared whole, so plain "Intracomunitario" is not held to
    // this rule.
    if (d.Origen == QLatin1String("Inversion SP") || d.Origen == QLatin1String("Intracomunitario SP") || Contiene(d.Origen, "Extracomunitario")) {
        if (d.Valor("ConImpuesto") == QLatin1String("1"))
            h += Hallazgo(true, S, QStringLiteral("Una factura de origen Inversión SP o Extracomunitario no puede llevar IVA (ni Recargo de Equivalencia)."));
    }
    ComprobarSimplificadaYR5(d, S, h);

    // Invoices of this function are exempt from the comparison of dates, and unless the 0 % check
    // asked for it, the operation's date is not looked up for them.
    if (d.Funcion != QLatin1String("Facturas Clave R.Especial 15")) {
        // The date to compare with; for a series under TicketBAI the server's current day replaces
        // it below, except for third-party invoices and the Art.17 function, which keep their own.
        // A missing or unreadable date becomes 0, so a present-day operation counts as later and
        // is reported.
        TDateTime fechaFactura = StrToDateTimeDef(d.Valor("Fecha"), 0);
        // With TicketBAI an invoice the service signs is dated on the day it is made.
        if (ConTicketBAI() && ServicioTicketBAI().SerieSujetaATicketBAI(d.Funcion) && !terceros
            && d.Funcion != QLatin1String("Facturas Art.17 TBAI"))
            fechaFactura = StrToDateTimeDef(modulo.GetServerDateTime(QStringLiteral("Date")), 0);
        // Equal dates pass: the operation may take place on the very day of the invoice.
        if (fechaUltimaOperacion() > fechaFactura)
            h += Hallazgo(true, S, QStringLiteral("La ") + Azul(QStringLiteral("Fecha de Operación")) + QStringLiteral(" no puede ser posterior a la Fecha de Factura."));
    }
    return h;
}
