// The LROE requests of models 140 and 240 whose records state the invoice data element by
// element (subchapter 1.2): recipient, invoice header with its correction data, invoice data
// with its key, the VAT breakdown and the model's own tail.
#include "fiscal/CFACMODU.h"

#include "fiscal/CFACMODULROE.h"
#include "fiscal/CFACMODX.h"
#include "fiscal/bindings/LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3.h"
#include "fiscal/bindings/LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1.h"
#include "fiscal/bindings/XMLDocument.h"

#include "accounting/Contmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"

namespace P140 = LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3;
namespace P240 = LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1;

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

QString FechaLROE(TDateTime f)
{
    return FormatearFecha(QStringLiteral("-"), f);
}

// Throws when the accounting module is not there, so an empty result means that the module is
// present but the parameter has no text. Only code paths for book entries call it, so sales
// invoices do not need the module.
QString ParametroContable(const QString &Nombre)
{
    if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad.Parametros"));
    return TextoCampoSiExiste(MDContabilidad->Parametros, Nombre).trimmed();
}

// Goes through a number so that the result holds just an integer and can be put into SQL without
// quotes. The cast cuts off any fraction: 12.9 gives 12.
QString ColumnaEntera(const TKRMQuery &q, const QString &Campo)
{
    return QString::number(qint64(ConvertirTextoEnReal(lroe::Texto(q, Campo), QString())));
}

// A sales invoice is of services when all its articles are; a book entry when it posts to the
// services account group.
bool EsDeServicios(const TKRMQuery &Fila, const Documento &d)
{
    // DISTINCT reduces the invoice's lines to the different functions of their articles. The
    // comparison holds only when the single value is "Servicios": a mix returns further rows, and
    // an invoice without matching lines returns none, so both count as goods.
    if (!d.contable)
        return TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT DISTINCT ARTICULO.TipoFuncionContable   FROM LALBARAN JOIN "
                                                                 "ARTICULO ON LALBARAN.CodigoArticulo = ARTICULO.Codigo   WHERE "
                                                                 "LALBARAN.NumeroFactura = ")
                                                      + ColumnaEntera(Fila, QStringLiteral("NumeroFactura")),
                                                  QStringLiteral("Database"), QString())
            == QLatin1String("Servicios");
    const QString grupo = ParametroContable(QStringLiteral("GrupoPrestacionServicios"));
    // Without this return the pattern below would be a bare "%", which matches every account, and
    // each entry with postings would count as services.
    if (grupo.isEmpty()) return false;
    // One posting to an account starting with the group is enough. With a group of "705", for
    // example, the pattern is "705%" and account 7050001 matches.
    return Seleccionar(QStringLiteral("SELECT NumeroApunte FROM APUNTE  WHERE Ejercicio = ") + lroe::Literal(d.ejercicio)
                       + QStringLiteral(" AND        NumeroAsiento = ") + ColumnaEntera(Fila, QStringLiteral("NumeroAsiento"))
                       + QStringLiteral(" AND        CodigoCuenta LIKE ") + lroe::Literal(grupo + u'%'))
        != nullptr;
}

template <class U>
void LlenarDesglose(XMLBinding::LROE::IXMLDesgloseFacturaType<U> *x, const TDesglose &d)
{
    // The three parts are tested separately, not as alternatives, so one invoice can carry exempt,
    // non-exempt and non-subject amounts together. Each test comes before its node is touched, so
    // an absent part adds no entry.
    if (d.Sujeta && d.Sujeta->Exenta) {
        auto *exenta = x->Sujeta()->Exenta()->Add();
        exenta->SetCausaExencion(d.Sujeta->Exenta->Causa);
        exenta->SetBaseImponible(TMDCFactura::FormatearImporte(d.Sujeta->Exenta->BaseImponible));
    }
    if (d.Sujeta && d.Sujeta->NoExenta) {
        auto *noExenta = x->Sujeta()->NoExenta()->Add();
        noExenta->SetTipoNoExenta(d.Sujeta->NoExenta->Tipo);
        // Every detail line becomes its own DesgloseIVA entry under the one NoExenta entry, all
        // sharing its TipoNoExenta.
        for (const TDetalleNoExenta &g : d.Sujeta->NoExenta->Detalle) {
            auto *iva = noExenta->DesgloseIVA()->Add();
            iva->SetBaseImponible(TMDCFactura::FormatearImporte(g.BaseImponible));
            iva->SetTipoImpositivo(TMDCFactura::FormatearPorcentaje(g.TipoImpositivo));
            iva->SetCuotaImpuesto(TMDCFactura::FormatearImporte(g.CuotaImpuesto));
            // The rate decides for both elements: with a zero equivalence surcharge rate neither
            // the rate nor its amount is written.
            if (g.TipoRecargoEquivalencia != 0) {
                iva->SetTipoRecargoEquivalencia(TMDCFactura::FormatearPorcentaje(g.TipoRecargoEquivalencia));
                iva->SetCuotaRecargoEquivalencia(TMDCFactura::FormatearImporte(g.CuotaRecargoEquivalencia));
            }
        }
    }
    if (d.NoSujeta) {
        auto *noSujeta = x->NoSujeta()->Add();
        noSujeta->SetCausaNoSujecion(d.NoSujeta->Causa);
        noSujeta->SetImporte(TMDCFactura::FormatearImporte(d.NoSujeta->Importe));
    }
}

// The withholding of a model 240 record: for a book entry, what its journal posts to the
// withholding account group; for a sales invoice, the model's converted withholding.
double RetencionSoportada(const TKRMQuery &Fila, const Documento &d, const TFacturaFiscal &f)
{
    if (!d.contable) return f.Datos.RetencionSoportada;
    // Only the first three characters of the configured account are used: 4730001 gives the
    // pattern "473%", which covers all accounts of that group.
    const QString cuenta = ParametroContable(QStringLiteral("CodigoCuentaHPDeudorIRPF")).left(3) + u'%';
    // Adding debit and credit gives the posted amount whichever of the two sides it stands on,
    // provided the other one is zero.
    const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT ImporteDebe + ImporteHaber   FROM APUNTE   WHERE Ejercicio = ")
                                                             + lroe::Literal(lroe::Texto(Fila, QStringLiteral("Ejercicio")))
                                                             + QStringLiteral("    AND NumeroAsiento = ")
                                                             + lroe::Literal(lroe::Texto(Fila, QStringLiteral("NumeroAsiento")))
                                                             + QStringLiteral("    AND CodigoCuenta LIKE ") + lroe::Literal(cuenta),
                                                         QStringLiteral("Database"), QString());
    // The query function returns errors as text. Such a text counts as no withholding, and
    // LlenarFactura then leaves the element out.
    if (r.startsWith(QLatin1String("Error"))) return 0;
    // The answer is plain text with rows separated by CR+LF and columns by a bar; the first column
    // of the first row is converted.
    return ConvertirTextoEnReal(r.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0), QString());
}

// The invoice part of a record, common to both models; Modelo240 adds the substitution
// amounts, the withholding and the base at cost. Sets Documentos and Relacion.
template <class TRegistro>
void LlenarFactura(TRegistro *r, const TKRMQuery &Fila, const TFacturaFiscal &f, const Documento &d, bool Servicio, bool Modelo240,
                   QString &Documentos, QString &Relacion)
{
    // Recipient.
    if (!f.Cabecera.EsFacturaSimplificada) {
        // A simplified invoice gets no recipient at all, not even a name.
        auto *destinatario = r->Destinatarios()->Add();
        // The NIF has priority and IdOtro is used only when it is empty. With neither, the
        // recipient is written with the name alone.
        if (!f.Destinatario.NIF.isEmpty()) {
            destinatario->SetNIF(f.Destinatario.NIF);
        } else if (f.Destinatario.IdOtro) {
            auto *otro = destinatario->IDOtro();
            otro->SetCodigoPais(f.Destinatario.IdOtro->CodPais);
            otro->SetIDType(f.Destinatario.IdOtro->IdType);
            otro->SetID(f.Destinatario.IdOtro->Id);
        }
        // The document escapes the element text when it is written.
        destinatario->SetApellidosNombreRazonSocial(f.Destinatario.Nombre);
    }
    r->SetEmitidaPorTercerosODestinatario(f.EsEmitidaPorTerceros ? QStringLiteral("T") : QStringLiteral("N"));

    // Invoice header.
    auto *cabecera = r->CabeceraFactura();
    // An invoice issued by a third party is written and noted without its series, even if the
    // model has one. The header and the Anotar call must agree: the reply is matched by series and
    // number, so noting a series that was not sent would leave the document unrecognised.
    if (f.EsEmitidaPorTerceros) {
        cabecera->SetNumFactura(f.Cabecera.NumFactura);
        Anotar(d, f.Cabecera.NumFactura, Documentos, Relacion);
    } else {
        // An empty series is left out instead of being written as an empty element.
        if (!f.Cabecera.NumSerie.isEmpty()) cabecera->SetSerieFactura(f.Cabecera.NumSerie);
        cabecera->SetNumFactura(f.Cabecera.NumFactura);
        Anotar(d, f.Cabecera.NumSerie, f.Cabecera.NumFactura, Documentos, Relacion);
    }
    cabecera->SetFechaExpedicionFactura(FechaLROE(f.Cabecera.FechaExpedicion));
    // Written only for simplified invoices; for the others the element is absent rather than set
    // to a negative value.
    if (f.Cabecera.EsFacturaSimplificada) cabecera->SetFacturaSimplificada(QStringLiteral("S"));
    if (f.Rectificada) {
        const TRectificada &rect = *f.Rectificada;
        auto *rectificativa = cabecera->FacturaRectificativa();
        rectificativa->SetCodigo(rect.Codigo);
        rectificativa->SetTipo(rect.Tipo);
        // The corrected amounts need both conditions: model 240 and type "S". Model 140 writes
        // Codigo and Tipo alone, and the corrected invoices listed below are written for either
        // model and any type.
        if (Modelo240 && rect.Tipo == QLatin1String("S")) {
            auto *importes = rectificativa->ImporteRectificacionSustitutiva();
            importes->SetBaseRectificada(TMDCFactura::FormatearImporte(rect.BaseRectificada));
            importes->SetCuotaRectificada(TMDCFactura::FormatearImporte(rect.CuotaRectificada));
            // The corrected surcharge is optional and is omitted when zero, unlike the base and
            // the VAT amount, which are written even at zero.
            if (rect.RecargoRectificada != 0) importes->SetCuotaRecargoRectificada(TMDCFactura::FormatearImporte(rect.RecargoRectificada));
        }
        for (const TDetalleRectificada &corregida : rect.Detalle) {
            auto *id = cabecera->FacturasRectificadasSustituidas()->Add();
            if (!corregida.Cabecera.NumSerie.isEmpty()) id->SetSerieFactura(corregida.Cabecera.NumSerie);
            id->SetNumFactura(corregida.Cabecera.NumFactura);
            id->SetFechaExpedicionFactura(FechaLROE(corregida.Cabecera.FechaExpedicion));
        }
    }

    // Invoice data.
    auto *datos = r->DatosFactura();
    // A date of zero means that the invoice has no separate operation date, and the element is
    // left out.
    if (f.Datos.FechaOperacion > 0) datos->SetFechaOperacion(FechaLROE(f.Datos.FechaOperacion));
    // Cuts the description to its first 250 characters; a shorter one is unchanged.
    datos->SetDescripcionFactura(f.Datos.Descripcion.left(250));
    datos->SetImporteTotalFactura(TMDCFactura::FormatearImporte(f.Datos.ImporteTotal));
    if (Modelo240) {
        const double retencion = RetencionSoportada(Fila, d, f);
        // Zero stands for no withholding. The test is for inequality, so a negative amount is
        // written too.
        if (retencion != 0) datos->SetRetencionSoportada(TMDCFactura::FormatearImporte(retencion));
        if (f.Datos.BaseImponibleACoste != 0) datos->SetBaseImponibleACoste(TMDCFactura::FormatearImporte(f.Datos.BaseImponibleACoste));
    }
    datos->Claves()->Add()->SetClaveRegimenIvaOpTrascendencia(f.Datos.Clave);

    // Breakdown.
    if (f.Datos.DesgloseFactura) {
        // The breakdown by invoice has priority; the one by operation type is looked at only when
        // it is missing.
        LlenarDesglose(r->TipoDesglose()->DesgloseFactura(), *f.Datos.DesgloseFactura);
    } else if (f.Datos.DesgloseOperacion) {
        // Picks the half that matches Servicio, the same flag that GetFacturaFiscal received when
        // the model was built. The pointer is only borrowed from f, and it may be null, in which
        // case no amounts are written.
        const TDesglose *parte = Servicio ? f.Datos.DesgloseOperacion->Servicio.get() : f.Datos.DesgloseOperacion->Entrega.get();
        auto *operacion = r->TipoDesglose()->DesgloseTipoOperacion();
        if (parte) LlenarDesglose(Servicio ? operacion->PrestacionServicios() : operacion->Entrega(), *parte);
    }
}

// Only the exact text "Modificacion" gives M00. Every other operation, an empty one included, is
// sent as A00.
QString CodigoOperacion(const QString &Operacion)
{
    return Operacion == QLatin1String("Modificacion") ? QStringLiteral("M00") : QStringLiteral("A00");
}

// The fiscal model of the selected row.
std::unique_ptr<TFacturaFiscal> ModeloDelDocumento(TKRMQuery &Fila, const Documento &d, bool &Servicio)
{
    // Worked out first because GetFacturaFiscal needs it. It is also handed back to the caller,
    // since LlenarFactura must choose the breakdown with the same value.
    Servicio = EsDeServicios(Fila, d);
    return MDCFactura().GetFacturaFiscal(&Fila, Servicio, d.contable, d.numero.toInt());
}

} // namespace

QString TMDCFactura::GetSentenciaSQLContable_SSG_240(const QString &Ejercicio, const QString &NumeroDocumento) const
{
    static const QString nombre = QStringLiteral("GetSentenciaSQLContable_SSG_240");
    // An extension replaces the whole statement, not a part of it. It receives year and number as
    // integers, while the built-in statement uses the texts as they came.
    if (MetodoExtImplementado(nombre))
        return ExtensionCFactura().GetSentenciaSQLContable_SSG_240(Ejercicio.trimmed().toInt(), NumeroDocumento.trimmed().toInt());
    // The outer join keeps a book entry whose account is not in CUENTA; its account columns are
    // then null. The aliases ending in Cuenta keep those columns apart from the ones that
    // EMITIDA.* brings in.
    return QStringLiteral("SELECT EMITIDA.*,   CUENTA.ClaveIdPaisResidencia AS ClaveIdPaisResidencia,   CUENTA.CodigoPais AS CodigoPais,   "
                          "CUENTA.CIF AS CIFCuenta,   CUENTA.RazonSocial AS RazonSocialCuenta, CUENTA.Titulo AS TituloCuenta,   "
                          "CUENTA.TipoFuncion AS TipoFuncionCuenta, CUENTA.SituacionInmueble AS SituacionInmuebleCuenta,   "
                          "CUENTA.ReferenciaCatastral AS ReferenciaCatastralCuenta,   '' AS ClaveRegimenIVA   FROM EMITIDA   LEFT "
                          "OUTER JOIN CUENTA ON EMITIDA.CodigoCuenta = CUENTA.Codigo   WHERE EMITIDA.Ejercicio = ")
        + lroe::Literal(Ejercicio) + QStringLiteral("    AND EMITIDA.NumeroDocumento = ") + lroe::Literal(NumeroDocumento);
}

QString TMDCFactura::GetSentenciaSQLFactura_SSG_240(const QString &NumeroFactura) const
{
    // Invoices use the same statement as the request with guarantee software, so a change to that
    // one also changes the data sent here.
    return GetSentenciaSQLFactura_CSG_240(NumeroFactura);
}

QString TMDCFactura::GenerarLROE140SinSG(const QString &Sentencia, const QString &Ejercicio, bool EsContable, const QString &Operacion,
                                        const QString &Lista, QString &Documentos, QString &Relacion)
{
    // Both are outputs that grow with each document, so they are emptied first; otherwise
    // documents of an earlier call would seem to belong to this request.
    Documentos.clear();
    Relacion.clear();
    auto raiz = P140::NewLROEPF140IngresosConFacturaSinSGAltaModifPeticion();
    LlenarCabecera(raiz->Cabecera(), QStringLiteral("140"), QStringLiteral("1.2"), CodigoOperacion(Operacion), Ejercicio);
    for (const Documento &d : LeerLista(Lista, EsContable)) {
        // Sentencia is a template supplied by the caller and is completed anew for each document
        // of the list.
        const auto fila = Seleccionar(AplicarPlantilla(Sentencia, d));
        if (!fila) continue;
        bool servicio = false;
        const auto f = ModeloDelDocumento(*fila, d, servicio);
        // Both tests come before the record is added. A document without a row or without a model
        // thus leaves no empty record and is not noted in Documentos or Relacion, which list only
        // what the request contains.
        if (!f) continue;
        auto *ingreso = raiz->Ingresos()->Add();
        // The false marks model 140: no corrected amounts, withholding or base at cost are
        // written.
        LlenarFactura(ingreso->Factura(), *fila, *f, d, servicio, false, Documentos, Relacion);
        auto epigrafes = std::make_unique<TKRMQuery>(nullptr);
        epigrafes->SetSQLText(SentenciaEpigrafes(d, false));
        if (!TModuloDatos::EjecutarQuery(epigrafes.get(), QStringLiteral("Open"))) continue;
        // Adds one Renta entry for each row of the query, in the order the query returns them.
        for (epigrafes->First(); !epigrafes->Eof(); epigrafes->Next())
            ingreso->Renta()->Add()->SetEpigrafe(EpigrafeODefecto(lroe::Texto(*epigrafes, QStringLiteral("Epigrafe"))));
    }
    return raiz->OwnerDocument()->XML();
}

QString TMDCFactura::GenerarLROE240SinSG(const QString &Ejercicio, const QString &Lista, bool EsContable, const QString &Operacion,
                                        QString &Documentos, QString &Relacion)
{
    Documentos.clear();
    Relacion.clear();
    auto raiz = P240::NewLROEPJ240FacturasEmitidasSinSGAltaModifPeticion();
    LlenarCabecera(raiz->Cabecera(), QStringLiteral("240"), QStringLiteral("1.2"), CodigoOperacion(Operacion), Ejercicio);
    for (const Documento &d : LeerLista(Lista, EsContable)) {
        // Unlike the model 140 request, the statement is chosen here from EsContable and not
        // passed in. A book entry needs year and number, an invoice its number alone.
        const auto fila = Seleccionar(EsContable ? GetSentenciaSQLContable_SSG_240(d.ejercicio, d.numero) : GetSentenciaSQLFactura_SSG_240(d.numero));
        if (!fila) continue;
        bool servicio = false;
        const auto f = ModeloDelDocumento(*fila, d, servicio);
        if (!f) continue;
        auto *factura = raiz->FacturasEmitidas()->Add();
        // Passing true adds the model 240 data. For a book entry this makes RetencionSoportada
        // query the journal, so the accounting module has to be available.
        LlenarFactura(factura, *fila, *f, d, servicio, true, Documentos, Relacion);
        factura->OtraInformacionTrascendenciaTributaria();
        // Works from the selected row rather than the fiscal model, so the row must still be alive
        // at this point.
        AnadirInmueble(factura, *fila);
    }
    return raiz->OwnerDocument()->XML();
}
