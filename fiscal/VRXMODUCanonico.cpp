// TMDVRX: the canonical invoice record sent to the service: the fiscal model of the invoice
// written as one JSON object whose members keep a fixed order, with the service's code tables.
#include "fiscal/VRXMODU.h"

#include "fiscal/CFACMODU.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace {

// The first column of the first row of a statement on the company's database; a failed
// statement raises its error text.
QString Valor(const QString &Sql)
{
    // An empty result text gives an empty string, because section() of an empty text is empty, so
    // a missing row and a blank column look alike to the callers.
    bool fallida = false;
    // The result comes back as one text with rows parted by "\r\n" and columns by "|", so
    // "7|A\r\n8|B" is cut down to "7".
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), QString(), fallida);
    // When the flag is raised, r holds the error text instead of data, so it has to be tested
    // before r is cut up.
    if (fallida) throw std::runtime_error(r.toStdString());
    return r.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0).trimmed();
}

// The quoted separators are literal text, and "nn" stands for minutes because "mm" is already the
// month: 5 March 2024 at 9:07 gives "2024-03-05T09:07:00". No time zone is written.
QString FechaHora(TDateTime Valor)
{
    return FormatDateTime(QStringLiteral("yyyy\"-\"mm\"-\"dd\"T\"hh\":\"nn\":\"ss"), Valor);
}

// The table is searched in order with an exact, case-sensitive comparison. The first match wins,
// and Otro answers for a value that is not in it, so no input leaves the result undefined.
QString Codigo(const QString &Valor, std::initializer_list<std::pair<const char *, const char *>> Tabla, const char *Otro)
{
    for (const auto &[de, a] : Tabla)
        if (Valor == QLatin1String(de)) return QString::fromLatin1(a);
    return QString::fromLatin1(Otro);
}

// "E2" gives "2"; an empty or unlisted cause gives "0".
QString CausaExencion(const QString &Causa)
{
    return Codigo(Causa, {{"E1", "1"}, {"E2", "2"}, {"E3", "3"}, {"E4", "4"}, {"E5", "5"}, {"E6", "6"}}, "0");
}

QString TipoNoExenta(const QString &Tipo)
{
    return Codigo(Tipo, {{"S1", "1"}, {"S2", "2"}}, "0");
}

// The empty text is an entry of its own: a missing cause is sent as "1", the same as "IE" and
// "OT", while an unknown cause falls to "0".
QString CausaNoSujeta(const QString &Causa)
{
    return Codigo(Causa, {{"IE", "1"}, {"OT", "1"}, {"", "1"}, {"RL", "2"}}, "0");
}

// The keys below 10 lose their leading zero, and three are renumbered: "51" gives "18", "52" gives
// "20" and "54" gives "8", which "08" also gives. An unlisted key such as "03" becomes "1".
QString ClaveIVA(const QString &Clave)
{
    return Codigo(Clave,
                  {{"01", "1"}, {"02", "2"}, {"06", "6"}, {"07", "7"}, {"08", "8"}, {"11", "11"}, {"12", "12"}, {"13", "13"},
                   {"14", "14"}, {"15", "15"}, {"17", "17"}, {"19", "19"}, {"51", "18"}, {"52", "20"}, {"54", "8"}},
                  "1");
}

// The simplified case is tested first because it overrides the code: a simplified invoice with
// Tipo "I" gives "5" even when its code is "R1". With another Tipo it goes through the table like
// the rest, where an unlisted code gives "1".
QString ClaveRectificativa(const TRectificada &R, bool Simplificada)
{
    if (Simplificada && R.Tipo == QLatin1String("I")) return QStringLiteral("5");
    return Codigo(R.Codigo, {{"R1", "1"}, {"R2", "2"}, {"R3", "3"}, {"R4", "4"}, {"R5", "5"}}, "1");
}

} // namespace

// True when the data must be read from the provisional table FACTURA2. The options "Automatica"
// and "FacturacionProvisional" are left out, so with them ComponerCanonico reads FACTURA even in
// the provisional mode.
bool TMDVRX::CasoValidacionProvisional(const QString &Accion, const QString &Opciones)
{
    return ModalidadFacturacion().contains(QLatin1String("Provisional")) && Accion == QLatin1String("Validar")
        && Opciones != QLatin1String("Automatica") && Opciones != QLatin1String("FacturacionProvisional");
}

TValorJSON TMDVRX::ComponerCanonico(TKRMQuery *QryFactura, int NumeroDado, const QString &Accion, const QString &Opciones)
{
    // NumeroFacturaEnCurso is state of the object and must already hold the invoice's number when
    // this method is called. It may differ from NumeroDado.
    const int efectivo = NumeroFacturaEnCurso;
    const bool provisional = CasoValidacionProvisional(Accion, Opciones);
    const QString tabla = provisional ? QStringLiteral("FACTURA2") : QStringLiteral("FACTURA");
    // The table and the number go together: FACTURA2 is searched by the number given, FACTURA by
    // the number in course. Changing one without the other would read another invoice's row.
    const int numeroTabla = provisional ? NumeroDado : efectivo;
    // QryFactura must be open and standing on the invoice's row. Its own number is the one that
    // finds the delivery lines below.
    const QString numeroQuery = QryFactura->FieldByName(QStringLiteral("NumeroFactura"))->AsString();

    const QString columnaEnlace = provisional ? QStringLiteral("NumeroFacturaProvisional") : QStringLiteral("NumeroFactura");
    bool fallida = false;
    // DISTINCT leaves one row for each kind of article on the lines, so the text equals
    // "Servicios" just when that is the single kind found. A mixture gives several rows and no
    // lines give an empty text, and both count as not being services.
    const QString funciones = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT DISTINCT ARTICULO.TipoFuncionContable FROM LALBARAN   JOIN ARTICULO ON LALBARAN.CodigoArticulo = ARTICULO.Codigo  WHERE LALBARAN.")
            + columnaEnlace + QStringLiteral(" = ") + numeroQuery,
        QStringLiteral("Database"), QString(), fallida);
    if (fallida) throw std::runtime_error(funciones.toStdString());
    const bool servicios = funciones.trimmed() == QLatin1String("Servicios");

    PasoLog(QStringLiteral("06"), QStringLiteral(" Calculando Factura Fiscal..."));
    // f owns the whole model. The pointers and references taken from it below (r, desglose,
    // noExenta) are views into it and must not outlive this method.
    const std::unique_ptr<TFacturaFiscal> f = MDCFactura().GetFacturaFiscal(QryFactura, servicios, false, efectivo);
    if (!f) throw std::runtime_error("No se ha podido calcular la factura fiscal.");
    PasoLog(QStringLiteral("07"), QStringLiteral(" N.Factura Fiscal: ") + f->Cabecera.NumFactura + QStringLiteral("..."));
    PasoLog(QStringLiteral("08"), QStringLiteral(" Inicio de Cálculo del Fichero Canónico..."));

    const QString serie = QString::number(ModuloDatos->GetSerie(efectivo, QStringLiteral("Facturas")));
    QString numero = f->Cabecera.NumFactura;
    // This test is wider than CasoValidacionProvisional: with "Automatica" the number is also
    // rebuilt here, although the data come from FACTURA.
    if (ModalidadFacturacion().contains(QLatin1String("Provisional")) && Accion == QLatin1String("Validar")
        && Opciones != QLatin1String("FacturacionProvisional")) {
        // The number is the one in course without the first appearance of the series: with series
        // 24, 24000123 becomes "000123", zeros included. If the series does not appear in it, the
        // number stays whole.
        numero = QString::number(efectivo);
        const qsizetype donde = numero.indexOf(serie);
        if (donde >= 0) numero.remove(donde, serie.size());
        EscribirLogVRX(QStringLiteral("08.1. Envío de Factura N. ") + numero + QStringLiteral(" (Texto) a VRX, Acción: ") + Accion
                           + QStringLiteral(" Inicio de Cálculo del Fichero Canónico..."),
                       ArchivoLogEnCurso);
    }

    // The members are written in the order of these Agregar calls, so moving a call changes the
    // record. Nested objects are filled before they are added to their parent.
    TValorJSON c = TValorJSON::Objeto();
    c.Agregar(QStringLiteral("series"), serie);
    c.Agregar(QStringLiteral("number"), numero);
    PasoLog(QStringLiteral("09"), QStringLiteral(" Cálculo de Fechas..."));
    // The day comes from one field and the time from another. Taking the floor drops a time held
    // in the date, and the subtraction drops a day held in the time: 45000.75 and 12.5 give
    // 45000.5, noon of the first day.
    const double dia = std::floor(double(f->Cabecera.FechaExpedicion));
    const double hora = double(f->Cabecera.HoraExpedicion) - std::floor(double(f->Cabecera.HoraExpedicion));
    c.Agregar(QStringLiteral("dateAndTime"), FechaHora(dia + hora));
    c.Agregar(QStringLiteral("transactionDate"), FechaHora(f->Datos.FechaOperacion));
    c.Agregar(QStringLiteral("isSimplified"), f->Cabecera.EsFacturaSimplificada);
    c.Agregar(QStringLiteral("isSimplifiedSubstitution"), false);

    PasoLog(QStringLiteral("10"), QStringLiteral(" Seller..."));
    TValorJSON vendedor = TValorJSON::Objeto();
    vendedor.Agregar(QStringLiteral("tin"), f->Emisor.NIF.trimmed());
    vendedor.Agregar(QStringLiteral("businessName"), TMDCFactura::EscaparXML(f->Emisor.Nombre).trimmed());
    c.Agregar(QStringLiteral("seller"), vendedor);

    PasoLog(QStringLiteral("11"), QStringLiteral(" Buyer..."));
    TValorJSON comprador = TValorJSON::Objeto();
    QString nif = f->Destinatario.NIF.trimmed();
    // The other identification is optional, so its presence is tested before it is read. With
    // neither, "tin" is still written, as an empty text.
    if (nif.isEmpty() && f->Destinatario.IdOtro) nif = f->Destinatario.IdOtro->Id.trimmed();
    comprador.Agregar(QStringLiteral("tin"), nif);
    const QString cliente = Valor(QStringLiteral("SELECT CodigoCliente FROM ") + tabla + QStringLiteral(" WHERE NumeroFactura = ") + QString::number(numeroTabla));
    bool numerico = false;
    const int codigoCliente = cliente.toInt(&numerico);
    // A customer code that is empty or not a number is replaced by 0, which keeps the statement
    // valid.
    QString residencia = Valor(QStringLiteral("SELECT ClaveIdPaisResidencia FROM CLIENTE WHERE Codigo = ") + QString::number(numerico ? codigoCliente : 0));
    // Both a missing key and "1" are sent as "0"; a key such as "3" passes unchanged.
    if (residencia.isEmpty() || residencia == QLatin1String("1")) residencia = QStringLiteral("0");
    comprador.Agregar(QStringLiteral("documentType"), residencia);
    comprador.Agregar(QStringLiteral("businessName"), TMDCFactura::EscaparXML(f->Destinatario.Nombre));
    QString pais = Valor(QStringLiteral("SELECT CodigoPais FROM ") + tabla + QStringLiteral(" WHERE NumeroFactura = ") + QString::number(numeroTabla));
    const QString iso = Valor(QStringLiteral("SELECT CodigoPaisISO FROM PAIS WHERE Codigo = ") + Entrecomillar(pais));
    // The ISO code replaces the invoice's own country code when PAIS has one; otherwise the
    // original code is sent.
    if (!iso.isEmpty()) pais = iso;
    comprador.Agregar(QStringLiteral("country"), pais);
    c.Agregar(QStringLiteral("buyer"), comprador);
    c.Agregar(QStringLiteral("isIssuedByThirdParties"), false);
    c.Agregar(QStringLiteral("isIssuedByRecipients"), false);

    // The flag is the mere presence of the corrective part of the model. The three "corrective..."
    // members that follow exist just when it is true.
    c.Agregar(QStringLiteral("isCorrective"), bool(f->Rectificada));
    if (f->Rectificada) {
        PasoLog(QStringLiteral("12"), QStringLiteral(" Rectificativa..."));
        const TRectificada &r = *f->Rectificada;
        c.Agregar(QStringLiteral("correctiveKey"), ClaveRectificativa(r, f->Cabecera.EsFacturaSimplificada));
        // "S" gives "1"; other values, the empty one included, give "2".
        c.Agregar(QStringLiteral("correctiveType"), r.Tipo == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("2"));
        // Each corrected invoice carries its own amounts (with one, they are the model's sums).
        TValorJSON lista = TValorJSON::Lista();
        for (const TDetalleRectificada &d : r.Detalle) {
            TValorJSON e = TValorJSON::Objeto();
            e.Agregar(QStringLiteral("series"), d.Cabecera.NumSerie);
            e.Agregar(QStringLiteral("number"), d.Cabecera.NumFactura);
            e.Agregar(QStringLiteral("date"), FechaHora(d.Cabecera.FechaExpedicion));
            e.Agregar(QStringLiteral("base"), d.Base);
            e.Agregar(QStringLiteral("quota"), d.Cuota);
            e.Agregar(QStringLiteral("surcharge"), d.Recargo);
            lista.Agregar(e);
        }
        c.Agregar(QStringLiteral("correctives"), lista);
    } else {
        PasoLog(QStringLiteral("13"), QStringLiteral(" No Rectificativa..."));
    }

    PasoLog(QStringLiteral("14"), QStringLiteral(" Descripción de la Factura..."));
    // The description is cut to 250 characters. An empty one is replaced by a text with the
    // model's number, not the one rebuilt above for a validation.
    const QString descripcion = f->Datos.Descripcion.left(250);
    c.Agregar(QStringLiteral("description"), descripcion.isEmpty() ? QStringLiteral("Factura N. ") + f->Cabecera.NumFactura : descripcion);

    PasoLog(QStringLiteral("15"), QStringLiteral(" Totales e Impuestos..."));
    // This may be null, so each later use tests it first. An invoice without a breakdown ends with
    // no taxes and an empty list of bases.
    const TDesglose *desglose = f->Datos.DesgloseFactura.get();
    // The three positions stand for exempt, non-exempt and not subject, in that order, in both
    // arrays. They only affect the log.
    QString paso[3] = {QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19")};
    QString texto[3] = {QStringLiteral(" Cálculo de Bases: SUJETA --> EXENTA"), QStringLiteral(" Cálculo de Bases: SUJETA --> NO EXENTA"),
                        QStringLiteral(" Cálculo de Bases: NO SUJETA")};
    // The breakdown by operation is read only when the invoice has none of its own, and just one
    // of its sides is taken. The steps then run from 23 to 25 for services and from 20 to 22
    // otherwise.
    if (!desglose && f->Datos.DesgloseOperacion) {
        const QString tipo = servicios ? QStringLiteral("FACTURA DE SERVICIOS") : QStringLiteral("NO FACTURA DE SERVICIOS");
        desglose = servicios ? f->Datos.DesgloseOperacion->Servicio.get() : f->Datos.DesgloseOperacion->Entrega.get();
        const int primero = servicios ? 23 : 20;
        for (int i = 0; i < 3; ++i) paso[i] = QString::number(primero + i);
        texto[0] = QStringLiteral(" Cálculo de Bases: ") + tipo + QStringLiteral(" -> SUJETA -> EXENTA");
        texto[1] = QStringLiteral(" Cálculo de Bases: ") + tipo + QStringLiteral(" -> SUJETA -> NO EXENTA");
        texto[2] = QStringLiteral(" Cálculo de Bases: ") + tipo + QStringLiteral(" -> NO SUJETA");
    }
    // Only the tax quotas are added up: quotas of 21.00 and 10.00 give 31.00. The equivalence
    // surcharges travel in the members of their own base.
    double impuestos = 0;
    const TNoExenta *noExenta = desglose && desglose->Sujeta ? desglose->Sujeta->NoExenta.get() : nullptr;
    if (noExenta)
        for (const TDetalleNoExenta &g : noExenta->Detalle) impuestos += g.CuotaImpuesto;
    c.Agregar(QStringLiteral("totalTaxes"), impuestos);
    c.Agregar(QStringLiteral("total"), f->Datos.ImporteTotal);

    PasoLog(QStringLiteral("16"), QStringLiteral(" Cálculo de Bases..."));
    // The key belongs to the invoice, so its bases all repeat the same one.
    const QString claveIVA = ClaveIVA(f->Datos.Clave);
    TValorJSON bases = TValorJSON::Lista();
    if (desglose && desglose->Sujeta && desglose->Sujeta->Exenta) {
        PasoLog(paso[0], texto[0]);
        const TExenta &x = *desglose->Sujeta->Exenta;
        TValorJSON e = TValorJSON::Objeto();
        e.Agregar(QStringLiteral("taxType"), QStringLiteral("1"));
        e.Agregar(QStringLiteral("causeExemption"), CausaExencion(x.Causa));
        e.Agregar(QStringLiteral("baseOrAmount"), x.BaseImponible);
        e.Agregar(QStringLiteral("vatKey"), claveIVA);
        bases.Agregar(e);
    }
    if (noExenta) {
        PasoLog(paso[1], texto[1]);
        for (const TDetalleNoExenta &g : noExenta->Detalle) {
            // The rate decides whether there is a surcharge. With a rate of 0 the quota is also
            // sent as 0, whatever the model holds, so the three surcharge members cannot
            // contradict each other.
            const bool recargo = g.TipoRecargoEquivalencia != 0;
            TValorJSON e = TValorJSON::Objeto();
            e.Agregar(QStringLiteral("taxType"), QStringLiteral("1"));
            e.Agregar(QStringLiteral("nonExemptType"), TipoNoExenta(noExenta->Tipo));
            e.Agregar(QStringLiteral("baseOrAmount"), g.BaseImponible);
            e.Agregar(QStringLiteral("TaxRate"), g.TipoImpositivo);
            e.Agregar(QStringLiteral("TaxFee"), g.CuotaImpuesto);
            e.Agregar(QStringLiteral("surchargeTypeEquivalence"), recargo ? g.TipoRecargoEquivalencia : 0.0);
            e.Agregar(QStringLiteral("feeSurchargeEquivalence"), recargo ? g.CuotaRecargoEquivalencia : 0.0);
            e.Agregar(QStringLiteral("equivalenceRegime"), recargo);
            e.Agregar(QStringLiteral("vatKey"), claveIVA);
            bases.Agregar(e);
        }
    }
    // This does not depend on the subject part, so one invoice can give exempt, non-exempt and not
    // subject bases together, in this order.
    if (desglose && desglose->NoSujeta) {
        PasoLog(paso[2], texto[2]);
        TValorJSON e = TValorJSON::Objeto();
        e.Agregar(QStringLiteral("taxType"), QStringLiteral("1"));
        e.Agregar(QStringLiteral("causeNotSubject"), CausaNoSujeta(desglose->NoSujeta->Causa));
        e.Agregar(QStringLiteral("baseOrAmount"), desglose->NoSujeta->Importe);
        e.Agregar(QStringLiteral("vatKey"), claveIVA);
        bases.Agregar(e);
    }
    c.Agregar(QStringLiteral("taxableBases"), bases);
    PasoLog(QStringLiteral("26"), QStringLiteral(" FIN del Cálculo de Bases..."));
    PasoLog(QStringLiteral("27"), QStringLiteral(" FIN del Cálculo del Fichero Canónico..."));
    return c;
}
