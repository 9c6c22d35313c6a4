// The unsigned TicketBAI document of a written invoice: the fiscal invoice model of the invoice
// record written into the typed binding of the schema, element by element in the schema's
// order, and the root's text with its prefix "T". Texts go to the binding as they are: the
// binding escapes them once when it writes.
#include "fiscal/TBAIMODU.h"

#include "fiscal/CFACMODU.h"
#include "fiscal/SoftwareTicketBAI.h"
#include "fiscal/bindings/ticketBaiV12.h"

#include "accounting/Contmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"

using namespace ticketBaiV12;

namespace {

// Turns one invoice number into the text of its TicketBAI document. GenerarXMLTicketBAI opens the
// invoice record, has TMDCFactura build the fiscal model from it and passes that model through a
// chain of writers, one for each block. The chaining writer reads the record itself, because it
// takes the previous invoice from there and not from the model. The writers share nothing but the
// binding's tree. The constant is the version the document declares; the configured version
// parameter is compared with it to choose how line amounts are formatted.
const QString kVersionDocumento = QStringLiteral("1.2");

QString ComoImporte(double v)
{
    return TMDCFactura::FormatearImporte(v);
}

QString ComoPorcentaje(double v)
{
    return TMDCFactura::FormatearPorcentaje(v);
}

QString ComoFecha(TDateTime f)
{
    return FormatearFecha(QStringLiteral("-"), f);
}

// A missing column and a null one both give empty text, so callers test only for emptiness.
QString TextoDe(TDataSet &q, const char *campo)
{
    const TField *f = q.FindField(QString::fromLatin1(campo));
    return !f || f->IsNull() ? QString() : f->AsString();
}

// A failed statement counts as one without an answer, because the text that comes back then is not
// data. GenerarXMLTicketBAI therefore reads a failure as previous invoice 0, or as an invoice that
// is not for services.
QString Respuesta(const QString &sql)
{
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    return fallida ? QString() : r;
}

// Decides whether a series is written in the chaining block: "24" passes, while "0", empty text
// and "A1" do not.
bool EsEnteroPositivo(const QString &texto)
{
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok && n > 0;
}

// Whether the company keeps its VAT under the equivalence surcharge or the simplified regime.
QString OperacionEnRecargoOSimplificado()
{
    // Without the accounting module, its parameters or the column, the regime is empty and the
    // answer is "N". The two regime names are compared exactly, case included, after trimming.
    const TField *f = MDContabilidad && MDContabilidad->Parametros ? MDContabilidad->Parametros->FindField(QStringLiteral("RegimenIva")) : nullptr;
    const QString regimen = f ? f->AsString().trimmed() : QString();
    return regimen == QLatin1String("Recargo de Equivalencia") || regimen == QLatin1String("Simplificado") ? QStringLiteral("S") : QStringLiteral("N");
}

void EscribirSujetos(IXMLSujetos *sujetos, const TFacturaFiscal &f)
{
    sujetos->Emisor()->SetNIF(f.Emisor.NIF);
    sujetos->Emisor()->SetApellidosNombreRazonSocial(f.Emisor.Nombre);
    // A simplified invoice gets no recipient. EscribirCabecera marks the document as simplified
    // from this same flag, so the two blocks agree.
    if (!f.Cabecera.EsFacturaSimplificada) {
        IXMLIDDestinatario *d = sujetos->Destinatarios()->Add();
        // The NIF wins: the alternative identification is written only when the NIF is empty.
        if (!f.Destinatario.NIF.isEmpty()) {
            d->SetNIF(f.Destinatario.NIF);
        } else {
            IXMLIDOtro *otro = d->IDOtro();
            // Used when the model has no IdOtro, so the three elements are still written, from
            // default values. It has to outlive the reference `id`, which may be bound to it.
            const TIdOtro vacio;
            const TIdOtro &id = f.Destinatario.IdOtro ? *f.Destinatario.IdOtro : vacio;
            otro->SetCodigoPais(id.CodPais);
            otro->SetIDType(id.IdType);
            otro->SetID(id.Id);
        }
        d->SetApellidosNombreRazonSocial(f.Destinatario.Nombre);
        d->SetCodigoPostal(f.Destinatario.CodPostal);
        d->SetDireccion(f.Destinatario.Direccion);
    }
    sujetos->SetEmitidaPorTercerosODestinatario(f.EsEmitidaPorTerceros ? QStringLiteral("D") : QStringLiteral("N"));
}

void EscribirCabecera(IXMLCabeceraFacturaType *c, const TFacturaFiscal &f)
{
    // An invoice issued by third parties goes without a series even when the model has one.
    if (!f.EsEmitidaPorTerceros && !f.Cabecera.NumSerie.isEmpty()) c->SetSerieFactura(f.Cabecera.NumSerie);
    c->SetNumFactura(f.Cabecera.NumFactura);
    c->SetFechaExpedicionFactura(ComoFecha(f.Cabecera.FechaExpedicion));
    c->SetHoraExpedicionFactura(FormatearHoraCompleta(f.Cabecera.HoraExpedicion));
    if (f.Cabecera.EsFacturaSimplificada) c->SetFacturaSimplificada(QStringLiteral("S"));
    if (!f.Rectificada) return;
    const TRectificada &r = *f.Rectificada;
    IXMLFacturaRectificativaType *rectificativa = c->FacturaRectificativa();
    rectificativa->SetCodigo(r.Codigo);
    rectificativa->SetTipo(r.Tipo);
    // Only type "S" carries the rectified base and quota; with another type the block holds just
    // its code and type.
    if (r.Tipo == QLatin1String("S")) {
        IXMLImporteRectificacionSustitutivaType *importes = rectificativa->ImporteRectificacionSustitutiva();
        importes->SetBaseRectificada(ComoImporte(r.BaseRectificada));
        importes->SetCuotaRectificada(ComoImporte(r.CuotaRectificada));
        if (r.RecargoRectificada != 0) importes->SetCuotaRecargoRectificada(ComoImporte(r.RecargoRectificada));
    }
    // The rectified invoices are listed whatever the type, one entry for each detail, with the
    // series left out where it is empty.
    IXMLFacturasRectificadasSustituidasType *lista = c->FacturasRectificadasSustituidas();
    for (const TDetalleRectificada &d : r.Detalle) {
        IXMLIDFacturaRectificadaSustituidaType *id = lista->Add();
        if (!d.Cabecera.NumSerie.isEmpty()) id->SetSerieFactura(d.Cabecera.NumSerie);
        id->SetNumFactura(d.Cabecera.NumFactura);
        id->SetFechaExpedicionFactura(ComoFecha(d.Cabecera.FechaExpedicion));
    }
}

void EscribirDatos(IXMLDatosFacturaType *datos, const TFacturaFiscal &f, const QString &Version)
{
    const TDatosFactura &d = f.Datos;
    datos->SetFechaOperacion(ComoFecha(d.FechaOperacion));
    // Cut before the text reaches the binding, so the limit counts plain characters and not
    // escaped ones: an ampersand takes one place, not five.
    datos->SetDescripcionFactura(d.Descripcion.left(250));
    // With the parameter at "1.2" a discount of 10 is formatted as an ordinary amount; with
    // another value it goes through FormatearImporteUnitario with the version and the quantity.
    // The unit price below takes that second path under either version.
    const auto importeLinea = [&](double v, double cantidad) {
        return Version == kVersionDocumento ? ComoImporte(v) : TMDTicketBAI::FormatearImporteUnitario(Version, v, cantidad);
    };
    for (const TDetalleFactura &l : d.Detalle) {
        // A line is dropped only when its text is blank and its four numbers are zero. A line with
        // text alone stays, and so does one with blank text and an amount.
        if (l.Descripcion.trimmed().isEmpty() && l.Cantidad == 0 && l.PrecioSinIVA == 0 && l.ImporteDtosSinIVA == 0 && l.ImporteTotalConIVA == 0)
            continue;
        IXMLIDDetalleFacturaType *linea = datos->DetallesFactura()->Add();
        linea->SetDescripcionDetalle(l.Descripcion);
        linea->SetCantidad(TMDTicketBAI::FormatearCantidad(Version, l.Cantidad));
        linea->SetImporteUnitario(TMDTicketBAI::FormatearImporteUnitario(Version, l.PrecioSinIVA, l.Cantidad));
        if (l.ImporteDtosSinIVA != 0) linea->SetDescuento(importeLinea(l.ImporteDtosSinIVA, l.Cantidad));
        linea->SetImporteTotal(importeLinea(l.ImporteTotalConIVA, l.Cantidad));
    }
    datos->SetImporteTotalFactura(ComoImporte(d.ImporteTotal));
    datos->SetRetencionSoportada(ComoImporte(d.RetencionSoportada));
    // Unlike the withholding, which is written even at zero, this base appears only when it has a
    // value.
    if (d.BaseImponibleACoste != 0) datos->SetBaseImponibleACoste(ComoImporte(d.BaseImponibleACoste));
    datos->Claves()->Add()->SetClaveRegimenIvaOpTrascendencia(d.Clave);
}

// One writer serves the breakdown by invoice, the services block and the deliveries block: Bloque
// needs only Sujeta() and NoSujeta(). Amounts come from the model as they stand; nothing is added
// up or recalculated here.
template <class Bloque>
void EscribirDesglose(Bloque *bloque, const TDesglose &d, const QString &RecargoOSimplificado)
{
    if (d.Sujeta) {
        IXMLSujetaType *sujeta = bloque->Sujeta();
        // The exempt and non-exempt parts are independent, so an invoice that mixes them gets a
        // row in each.
        if (d.Sujeta->Exenta) {
            IXMLDetalleExentaType *exenta = sujeta->Exenta()->Add();
            exenta->SetCausaExencion(d.Sujeta->Exenta->Causa);
            exenta->SetBaseImponible(ComoImporte(d.Sujeta->Exenta->BaseImponible));
        }
        if (d.Sujeta->NoExenta) {
            IXMLDetalleNoExentaType *noExenta = sujeta->NoExenta()->Add();
            noExenta->SetTipoNoExenta(d.Sujeta->NoExenta->Tipo);
            IXMLDesgloseIVAType *desglose = noExenta->DesgloseIVA();
            for (const TDetalleNoExenta &g : d.Sujeta->NoExenta->Detalle) {
                IXMLDetalleIVAType *iva = desglose->Add();
                iva->SetBaseImponible(ComoImporte(g.BaseImponible));
                iva->SetTipoImpositivo(ComoPorcentaje(g.TipoImpositivo));
                iva->SetCuotaImpuesto(ComoImporte(g.CuotaImpuesto));
                // The surcharge's rate and quota go together, and the rate alone decides. A detail
                // with base 100, VAT 21 and surcharge 5.2 writes both pairs, the quotas being 21
                // and 5.2; with surcharge rate 0 the second pair is left out.
                if (g.TipoRecargoEquivalencia != 0) {
                    iva->SetTipoRecargoEquivalencia(ComoPorcentaje(g.TipoRecargoEquivalencia));
                    iva->SetCuotaRecargoEquivalencia(ComoImporte(g.CuotaRecargoEquivalencia));
                }
                iva->SetOperacionEnRecargoDeEquivalenciaORegimenSimplificado(RecargoOSimplificado);
            }
        }
    }
    if (d.NoSujeta) {
        IXMLDetalleNoSujeta *fila = bloque->NoSujeta()->Add();
        fila->SetCausa(d.NoSujeta->Causa);
        fila->SetImporte(ComoImporte(d.NoSujeta->Importe));
    }
}

// A breakdown object with neither part counts as absent, so EscribirTipoDesglose does not ask the
// binding for a block it would have nothing to put in.
bool TieneParte(const std::unique_ptr<TDesglose> &d)
{
    return d && (d->Sujeta || d->NoSujeta);
}

void EscribirTipoDesglose(IXMLTipoDesgloseType *tipo, const TFacturaFiscal &f, bool EsServicio)
{
    const QString recargo = OperacionEnRecargoOSimplificado();
    // The breakdown by invoice takes precedence; the one by operation is used only when the model
    // lacks it.
    if (f.Datos.DesgloseFactura) {
        EscribirDesglose(tipo->DesgloseFactura(), *f.Datos.DesgloseFactura, recargo);
        return;
    }
    IXMLDesgloseTipoOperacionType *porOperacion = tipo->DesgloseTipoOperacion();
    const TDesgloseOperacion *d = f.Datos.DesgloseOperacion.get();
    if (!d) return;
    // EsServicio selects which part is looked at. It must be the value the model was built with,
    // which is why GenerarXMLTicketBAI hands the same one to GetFacturaFiscal and to this writer.
    if (EsServicio && TieneParte(d->Servicio)) EscribirDesglose(porOperacion->PrestacionServicios(), *d->Servicio, recargo);
    if (!EsServicio && TieneParte(d->Entrega)) EscribirDesglose(porOperacion->Entrega(), *d->Entrega, recargo);
}

// The previous invoice's series and number as the chaining block writes them.
void SerieYNumeroAnterior(TDataSet &Factura, int NumeroAnterior, QString &Serie, QString &Numero)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.GetSerie");
    if (TextoDe(Factura, "EsFacturaTercerosFacturaAnterior").trimmed() != QLatin1String("SI")) {
        const QString numeroXML = TextoDe(Factura, "NumFacturaAnteriorXML");
        // The number read from the previous invoice's stored document is preferred to a computed
        // one, so the chain repeats what that document declared. Its series comes along even when
        // it is empty.
        if (!numeroXML.isEmpty()) {
            Numero = numeroXML;
            Serie = TextoDe(Factura, "SerieFacturaAnteriorXML");
            return;
        }
        Numero = QString::number(NumeroAnterior);
        const int serie = modulo.GetSerie(NumeroAnterior, QStringLiteral("Facturas"));
        Serie = QString::number(serie);
        // The series is cut from the front of the number: 24000123 with series 24 gives "24" and
        // "000123". With series 0 the number stays whole, and EscribirEncadenamiento leaves the
        // "0" out.
        if (serie > 0 && Numero.startsWith(Serie)) Numero.remove(0, Serie.size());
        return;
    }
    // For a previous invoice issued by third parties the auxiliary number is written whole. If it
    // is not a plain integer the conversion gives 0, and the series is looked up for 0.
    Numero = TextoDe(Factura, "NumeroFacturaAuxiliarFacturaAnterior");
    Serie = QString::number(modulo.GetSerie(Numero.trimmed().toInt(), QStringLiteral("Facturas")));
}

void EscribirEncadenamiento(IXMLHuellaTBAI *huella, TDataSet &Factura, int NumeroAnterior)
{
    const QString firma = TextoDe(Factura, "FirmaFacturaAnterior");
    // Without the previous signature there is nothing to chain to, so the whole block is left out,
    // as for the first invoice of a chain.
    if (firma.isEmpty()) return;
    QString serie, numero;
    SerieYNumeroAnterior(Factura, NumeroAnterior, serie, numero);
    IXMLEncadenamientoFacturaAnteriorType *e = huella->EncadenamientoFacturaAnterior();
    if (EsEnteroPositivo(serie)) e->SetSerieFacturaAnterior(serie);
    e->SetNumFacturaAnterior(numero);
    const TField *fecha = Factura.FindField(QStringLiteral("FechaFacturaAnterior"));
    e->SetFechaExpedicionFacturaAnterior(ComoFecha(!fecha || fecha->IsNull() ? 0 : fecha->AsDateTime()));
    e->SetSignatureValueFirmaFacturaAnterior(firma);
}

// The invoicing software, as every TicketBAI document names it.
void EscribirSoftware(TMDTicketBAI &Modulo, IXMLSoftwareFacturacionType *software)
{
    const TSoftwareTicketBAI s = SoftwareTicketBAI(Modulo);
    software->SetLicenciaTBAI(s.LicenciaTBAI);
    software->EntidadDesarrolladora()->SetNIF(s.NIFEntidadDesarrolladora);
    software->SetNombre(s.Nombre);
    software->SetVersion(s.Version);
}

} // namespace

QString TMDTicketBAI::GenerarXMLTicketBAI(int NumeroFactura)
{
    // 1.
    const QString version = GetParametroTBAI(QStringLiteral("Version"), true);

    // 2.
    const int anterior =
        QuitarCRLFFinal(Respuesta(QStringLiteral("SELECT NumeroFacturaAnterior FROM FACTURA WHERE NumeroFactura = ") + QString::number(NumeroFactura)))
            .section(u'|', 0, 0)
            .trimmed()
            .toInt();
    TKRMQuery factura;
    AbrirFacturaTicketBAI(&factura, NumeroFactura, anterior);
    // AbrirFacturaTicketBAI reports nothing itself: it leaves the query closed when the record
    // cannot be read. That case and an invoice that does not exist both end here with empty text.
    if (!factura.Active() || factura.IsEmpty()) return QString();

    // 3.
    const bool esServicio = Respuesta(QStringLiteral("SELECT DISTINCT ARTICULO.TipoFuncionContable   FROM LALBARAN JOIN ARTICULO "
                                                     "ON LALBARAN.CodigoArticulo = ARTICULO.Codigo   WHERE LALBARAN.NumeroFactura = ")
                                      + TextoDe(factura, "NumeroFactura").trimmed())
                         == QLatin1String("Servicios");

    // 4.
    const std::unique_ptr<TFacturaFiscal> modelo = MDCFactura().GetFacturaFiscal(&factura, esServicio, false, NumeroFactura);
    if (!modelo) return QString();
    const TFacturaFiscal &f = *modelo;

    // 5.
    const std::shared_ptr<IXMLTicketBai> raiz = NewTicketBai();
    raiz->Cabecera()->SetIDVersionTBAI(kVersionDocumento);
    EscribirSujetos(raiz->Sujetos(), f);
    EscribirCabecera(raiz->Factura()->CabeceraFactura(), f);
    EscribirDatos(raiz->Factura()->DatosFactura(), f, version);
    EscribirTipoDesglose(raiz->Factura()->TipoDesglose(), f, esServicio);
    EscribirEncadenamiento(raiz->HuellaTBAI(), factura, anterior);
    EscribirSoftware(*this, raiz->HuellaTBAI()->Software());

    // 6.
    QString texto = raiz->XML();
    // Only the root takes the prefix. With the default declaration turned into a prefixed one, the
    // child elements end up in no namespace. The match is literal, so it relies on the binding
    // writing the root with exactly this one attribute.
    texto.replace(QStringLiteral("<TicketBai xmlns=\"urn:ticketbai:emision\">"), QStringLiteral("<T:TicketBai xmlns:T=\"urn:ticketbai:emision\">"));
    // The closing tag has to change with the opening one, or the text is no longer well-formed.
    // Invoice texts cannot match either pattern, since the binding has escaped their angle
    // brackets.
    texto.replace(QStringLiteral("</TicketBai>"), QStringLiteral("</T:TicketBai>"));
    return texto;
}
