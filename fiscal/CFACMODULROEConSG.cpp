// The LROE requests of models 140 and 240 whose records carry the stored signed TicketBAI
// files (registration) or the stored signed cancellation files, Base64-encoded.
#include "fiscal/CFACMODU.h"

#include "fiscal/CFACMODULROE.h"
#include "fiscal/CFACMODX.h"
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2.h"
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0.h"
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2.h"
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0.h"
#include "fiscal/bindings/XMLDocument.h"

#include "accounting/Contmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiProcesos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <memory>
#include <stdexcept>

namespace P140A = LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2;
namespace P140N = LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0;
namespace P240A = LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2;
namespace P240N = LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0;

namespace {

using lroe::AnadirInmueble;
using lroe::Anotar;
using lroe::AplicarPlantilla;
using lroe::Documento;
using lroe::EpigrafeODefecto;
using lroe::LeerLista;
using lroe::LlenarCabecera;
using lroe::Seleccionar;
using lroe::SentenciaEpigrafes;

// Removes the copy of a stored file when the encoding is over, whatever happened.
struct CopiaTemporal
{
    // Stays empty until the path is known, and the destructor then removes nothing. The object
    // must not be copied, as each copy would delete the file.
    QString ruta;
    ~CopiaTemporal()
    {
        if (!ruta.isEmpty()) QFile::remove(ruta);
    }
};

// The stored file of the document (Objeto "TBAI" or "TBAIAnulada"), its lines joined with CR
// LF after each, as Base64 of its UTF-8 bytes.
QString TicketBaiAlmacenado(const Documento &d, const QString &Objeto)
{
    // The configured temporary folder takes precedence; the system one is looked up only when none
    // is set.
    const QString carpeta = CarpetaTemporal.isEmpty() ? ObtenerCarpetaTemporal() : CarpetaTemporal;
    QString partes = d.numero;
    // The document's key joins year and number with a bar, which Windows does not allow in file
    // names, so an underscore is used here: "2023_15".
    if (d.contable) partes = d.ejercicio + u'_' + d.numero;
    // Declared before the QFile below, and so destroyed after it: the file is already closed when
    // it is removed, which Windows requires.
    CopiaTemporal copia;
    // The unique prefix keeps two requests for the same document from writing to the same copy.
    const QString destino = QDir(carpeta).filePath(GenerarIdentificadorUnico() + u'_' + partes + QStringLiteral(".xml"));
    // Set before the file is fetched, so that a copy left by a fetch that fails halfway is removed
    // too.
    copia.ruta = destino;
    // An empty result is taken as no stored file. The exception is not caught in the request
    // builders, so one document without its file ends the whole request.
    if (ModuloDatos->GetArchivoEnBLOBTAB(d.Tabla(), d.Clave(), Objeto, destino).isEmpty())
        throw std::runtime_error((QStringLiteral("Error: La factura ") + d.Clave()
                                  + QStringLiteral(" no tiene documento TicketBAI almacenado."))
                                     .toStdString());
    QFile archivo(copia.ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"") + copia.ruta + QStringLiteral("\"."));
    QString texto = QString::fromUtf8(archivo.readAll());
    archivo.close();
    // A byte order mark left in the text would be encoded again in front of the XML.
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    QStringList lineas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A final line break ends the last line; it does not open another.
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    QString unido;
    // The final line gets its break as well, so "a\nb" and "a\nb\n" both end up as "a\r\nb\r\n".
    // XML parsers read CR LF, CR and LF alike as one LF, so the parsed content does not depend on
    // which was stored.
    for (const QString &l : lineas) unido += l + QStringLiteral("\r\n");
    return QString::fromLatin1(unido.toUtf8().toBase64());
}

// Annotates the document under the series and number its TicketBAI file (as Base64) gives:
// the first SerieFactura and NumFactura elements, whatever their namespace; a file without
// a number leaves the document's own number.
void AnotarTicketBai(const Documento &d, const QString &Base64, QString &Documentos, QString &Relacion)
{
    // Reads back the very text that goes into the request, so Relacion names the document as it
    // was sent and not as the database has it.
    QXmlStreamReader xml(QByteArray::fromBase64(Base64.toLatin1()));
    QString serie, numero;
    bool haySerie = false, hayNumero = false;
    // Ends at the first number found. A parsing error also counts as the end, so a damaged file
    // leaves the loop without a number.
    while (!xml.atEnd() && !hayNumero) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QStringView nombre = xml.name();
        // Only the first series is kept, and it has to come before the number, since nothing after
        // the number is read.
        if (nombre == QLatin1String("SerieFactura") && !haySerie) {
            serie = xml.readElementText().trimmed();
            haySerie = true;
        } else if (nombre == QLatin1String("NumFactura")) {
            numero = xml.readElementText().trimmed();
            // readElementText reports an error when the element holds child elements or is cut
            // short; such a number is not accepted.
            hayNumero = !xml.hasError();
        }
    }
    // Without a usable number the series is dropped too, even if one was read, and the document is
    // noted under its own number alone.
    if (!hayNumero || numero.isEmpty()) Anotar(d, d.numero, Documentos, Relacion);
    else Anotar(d, serie, numero, Documentos, Relacion);
}

// The income epigraphs of the document and, under the surcharge or simplified VAT regimes,
// the whole invoice total as the income of each.
void LlenarRenta(P140A::IXMLRentaIngresosType_tiposcomplejos *Renta, const Documento &d)
{
    // Grouped, so that several lines with the same epigraph do not each add a detail.
    const QString sentencia = SentenciaEpigrafes(d, true);
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(sentencia);
    // A statement that does not open leaves the record without income details, and the request
    // goes on.
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"))) return;
    // The accounting module supplies both the VAT regime and the total of a book entry, so it is
    // required even for plain invoices.
    if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad.Parametros"));
    const QString regimen = TextoCampoSiExiste(MDContabilidad->Parametros, QStringLiteral("RegimenIva")).trimmed();
    const bool ingresoDiferente = regimen == QLatin1String("Recargo de Equivalencia") || regimen == QLatin1String("Simplificado");
    QString total;
    // Worked out once before the loop, as the same text goes into each detail: an invoice of 121
    // with two epigraphs reports 121 under both. Under other regimes the total is neither queried
    // nor sent.
    if (ingresoDiferente) {
        // The total of a book entry is calculated by the accounting module, that of an invoice is
        // read from its stored TotalFactura.
        const double importe = d.contable
            ? MDContabilidad->CalculaTotalFacturaEmitida(d.ejercicio.toInt(), d.numero.toInt())
            : TModuloDatos::EjecutarSentenciaSQLValor(
                  QStringLiteral("SELECT TotalFactura FROM FACTURA WHERE NumeroFactura = ") + lroe::Literal(d.numero),
                  QStringLiteral("Database"), QString())
                  .toDouble();
        total = TMDCFactura::FormatearImporte(importe);
    }
    for (q->First(); !q->Eof(); q->Next()) {
        auto *detalle = Renta->Add();
        // A row without an epigraph takes the company's general one, so its detail is still added.
        detalle->SetEpigrafe(EpigrafeODefecto(lroe::Texto(*q, QStringLiteral("Epigrafe"))));
        if (ingresoDiferente) {
            detalle->SetIngresoAComputarIRPFDiferenteBaseImpoIVA(QStringLiteral("S"));
            detalle->SetImporteIngresoIRPF(total);
        }
    }
}

} // namespace

// Selects the entry together with its account under the aliases ending in Cuenta, which
// AnadirInmueble reads. The outer join matters: with an inner one, an entry whose account is
// missing would give no row and be left out of the request.
QString TMDCFactura::GetSentenciaSQLContable_CSG_240(const QString &Ejercicio, const QString &NumeroDocumento) const
{
    static const QString nombre = QStringLiteral("GetSentenciaSQLContable_CSG_240");
    // The extension takes numbers, so the texts are trimmed and converted; text that is not a
    // number arrives as 0.
    if (MetodoExtImplementado(nombre))
        return ExtensionCFactura().GetSentenciaSQLContable_CSG_240(Ejercicio.trimmed().toInt(), NumeroDocumento.trimmed().toInt());
    return QStringLiteral("SELECT EMITIDA.*,   CUENTA.CIF AS CifCuenta, CUENTA.ClaveIdPaisResidencia,   CUENTA.RazonSocial AS "
                          "RazonSocialCuenta, CUENTA.Titulo AS TituloCuenta,   CUENTA.TipoFuncion AS TipoFuncionCuenta, "
                          "CUENTA.SituacionInmueble AS SituacionInmuebleCuenta,   CUENTA.ReferenciaCatastral AS "
                          "ReferenciaCatastralCuenta,   CUENTA.CodigoPais AS CodigoPaisCuenta   FROM EMITIDA   LEFT OUTER JOIN "
                          "CUENTA ON EMITIDA.CodigoCuenta = CUENTA.Codigo   WHERE EMITIDA.Ejercicio = ")
        + lroe::Literal(Ejercicio) + QStringLiteral("    AND EMITIDA.NumeroDocumento = ") + lroe::Literal(NumeroDocumento);
}

// Invoice counterpart of the statement above. It gives the values taken from the customer's
// Instrucciones the same aliases, so AnadirInmueble handles both kinds of row without knowing
// which it has. Here too the outer join keeps an invoice whose customer is missing.
QString TMDCFactura::GetSentenciaSQLFactura_CSG_240(const QString &NumeroFactura) const
{
    return QStringLiteral("SELECT FACTURA.*,   CLIENTE.ClaveIdPaisResidencia,   dbo.fnPralix_GetValorLista(CLIENTE.Instrucciones, "
                          "'TipoFuncionContable', '') AS TipoFuncionCuenta,   dbo.fnPralix_GetValorLista(CLIENTE.Instrucciones, "
                          "'SituacionInmueble','') AS SituacionInmuebleCuenta,   dbo.fnPralix_GetValorLista(CLIENTE.Instrucciones, "
                          "'ReferenciaCatastral', '') AS ReferenciaCatastralCuenta   FROM FACTURA   LEFT OUTER JOIN CLIENTE ON "
                          "FACTURA.CodigoCliente = CLIENTE.Codigo   WHERE FACTURA.NumeroFactura = ")
        + lroe::Literal(NumeroFactura);
}

// Builds the registration request with the caller's own statement, which carries the marks that
// AplicarPlantilla fills in. A list without usable documents still gives a request, with a header
// and no records.
QString TMDCFactura::GenerarLROE140Alta(const QString &Sentencia, const QString &Lista, const QString &Ejercicio,
                                       bool EsContable, QString &Documentos, QString &Relacion)
{
    // The outputs are rebuilt on each call. They are filled as the loop advances, so after an
    // exception they can name documents although no request was returned; use them only together
    // with the returned XML.
    Documentos.clear();
    Relacion.clear();
    auto raiz = P140A::NewLROEPF140IngresosConFacturaConSGAltaPeticion();
    LlenarCabecera(raiz->Cabecera(), QStringLiteral("140"), QStringLiteral("1.1"), QStringLiteral("A00"), Ejercicio);
    for (const Documento &d : LeerLista(Lista, EsContable)) {
        // The row only decides whether the document takes part; its columns are not used. A
        // document without a row is skipped and appears in neither output.
        if (!Seleccionar(AplicarPlantilla(Sentencia, d))) continue;
        auto *ingreso = raiz->Ingresos()->Add();
        const QString tbai = TicketBaiAlmacenado(d, QStringLiteral("TBAI"));
        ingreso->SetTicketBai(tbai);
        LlenarRenta(ingreso->Renta(), d);
        // Comes after the steps that can throw, so a document is noted only once its record is
        // complete.
        AnotarTicketBai(d, tbai, Documentos, Relacion);
    }
    return raiz->OwnerDocument()->XML();
}

// Unlike registration, no row is selected: each document read from the list is expected to have a
// stored cancellation file, and one without it stops the request with an exception.
QString TMDCFactura::GenerarLROE140Anulacion(const QString &Lista, const QString &Ejercicio, bool EsContable,
                                            QString &Documentos, QString &Relacion)
{
    Documentos.clear();
    Relacion.clear();
    auto raiz = P140N::NewLROEPF140IngresosConFacturaConSGAnulacionPeticion();
    LlenarCabecera(raiz->Cabecera(), QStringLiteral("140"), QStringLiteral("1.1"), QStringLiteral("AN0"), Ejercicio);
    for (const Documento &d : LeerLista(Lista, EsContable)) {
        // The file is fetched before the record is added, so no record is ever created without its
        // content.
        const QString tbai = TicketBaiAlmacenado(d, QStringLiteral("TBAIAnulada"));
        raiz->Ingresos()->Add()->SetAnulacionTicketBai(tbai);
        AnotarTicketBai(d, tbai, Documentos, Relacion);
    }
    return raiz->OwnerDocument()->XML();
}

// Differs from model 140 in using this class's own statements instead of the caller's, and in
// sending a rented property's detail where that model sends income epigraphs.
QString TMDCFactura::GenerarLROE240Alta(const QString &Lista, const QString &Ejercicio, bool EsContable, QString &Documentos,
                                       QString &Relacion)
{
    Documentos.clear();
    Relacion.clear();
    auto raiz = P240A::NewLROEPJ240FacturasEmitidasConSGAltaPeticion();
    LlenarCabecera(raiz->Cabecera(), QStringLiteral("240"), QStringLiteral("1.1"), QStringLiteral("A00"), Ejercicio);
    for (const Documento &d : LeerLista(Lista, EsContable)) {
        // The row is kept for the whole pass, because AnadirInmueble reads the property columns
        // from it further down.
        const auto fila = Seleccionar(EsContable ? GetSentenciaSQLContable_CSG_240(d.ejercicio, d.numero)
                                                 : GetSentenciaSQLFactura_CSG_240(d.numero));
        // No row, or a statement that failed, leaves the document out of both the request and the
        // outputs.
        if (!fila) continue;
        auto *factura = raiz->FacturasEmitidas()->Add();
        const QString tbai = TicketBaiAlmacenado(d, QStringLiteral("TBAI"));
        factura->SetTicketBai(tbai);
        // Adds something only for a rental with a known situation; other invoices carry just the
        // signed file.
        AnadirInmueble(factura, *fila);
        AnotarTicketBai(d, tbai, Documentos, Relacion);
    }
    return raiz->OwnerDocument()->XML();
}

// Follows the same steps as the model 140 cancellation, with the records under FacturasEmitidas.
// Since no row is read, a cancellation carries no property detail.
QString TMDCFactura::GenerarLROE240Anulacion(const QString &Lista, const QString &Ejercicio, bool EsContable,
                                            QString &Documentos, QString &Relacion)
{
    Documentos.clear();
    Relacion.clear();
    auto raiz = P240N::NewLROEPJ240FacturasEmitidasConSGAnulacionPeticion();
    LlenarCabecera(raiz->Cabecera(), QStringLiteral("240"), QStringLiteral("1.1"), QStringLiteral("AN0"), Ejercicio);
    for (const Documento &d : LeerLista(Lista, EsContable)) {
        const QString tbai = TicketBaiAlmacenado(d, QStringLiteral("TBAIAnulada"));
        raiz->FacturasEmitidas()->Add()->SetAnulacionTicketBai(tbai);
        // The series and number come from the cancellation file itself, so the reply is matched
        // against what that file declares.
        AnotarTicketBai(d, tbai, Documentos, Relacion);
    }
    return raiz->OwnerDocument()->XML();
}
