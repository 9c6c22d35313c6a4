// TMDContabilidad: the VAT summary of purchases. The received invoices of a period are added
// up into the caller's summary table, one row per kind of operation and kind of base, VAT rate
// and surcharge rate, in the company's base currency. The long form writes its typed arguments
// into a parameter block and calls the block form. Amounts reach the base currency through
// TModuloDatos::ValorAlCambio at the invoice's rate; the range bounds and lists reach SQL as
// literals. When the options ask for the cash-basis regime, the payments of cash-basis
// invoices follow in a second pass.
#include "accounting/Contmodu.h"
#include "accounting/ContmoduResumenIVA.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"

#include <memory>

namespace {

const QString kCRLF = QStringLiteral("\r\n");

bool EsSi(const QString &Valor) { return Valor == QLatin1String("SI"); }

// One received invoice being summed: its currency and rate, and the block's options.
struct ContmoduResumenCompras
{
    TKRMTable *Temporal;
    QString Opciones;
    int Decimales = 2;
    double Cambio = 1;

    double C(double x) const { return ModuloDatos->ValorAlCambio(x, Cambio, QString()); }
    double R(double x) const { return RedondearDecimales(Decimales, x); }
    double Cuota(double Base, double Iva, double Rgo) const { return C(R(Base * Iva / 100)) + C(R(Base * Rgo / 100)); }

    QString Regimen() const { return ObtenerValorParametro(QStringLiteral("Regimen"), Opciones); }

    // The row of the kind text and rates made current; false when there is none.
    bool Buscar(const QString &Origen, double Iva, double Rgo) const
    {
        const QString regimen = Regimen();
        if (!regimen.isEmpty())
            return Temporal->FindKey({Variant(regimen), Variant(Origen), Variant(Iva), Variant(Rgo)});
        return Temporal->FindKey({Variant(Origen), Variant(FloatToStr(Iva)), Variant(FloatToStr(Rgo))});
    }

    void Sumar(const char *Campo, double Valor) const
    {
        TField *f = Temporal->FieldByName(QString::fromLatin1(Campo));
        f->SetAsFloat(f->AsFloat() + Valor);
    }

    void Nueva(const QString &Origen, double Iva, double Rgo) const
    {
        Temporal->Append();
        const QString regimen = Regimen();
        if (!regimen.isEmpty()) Temporal->FieldByName(QStringLiteral("Regimen"))->SetAsString(regimen);
        Temporal->FieldByName(QStringLiteral("Origen"))->SetAsString(Origen);
        Temporal->FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsFloat(Iva);
        Temporal->FieldByName(QStringLiteral("PorcentajeRgo"))->SetAsFloat(Rgo);
    }
};

double ContmoduResumenCampo(TKRMQuery *q, const QString &Campo)
{
    const TField *f = q->FindField(Campo);
    return f ? f->AsFloat() : 0;
}

QString ContmoduResumenTexto(TKRMQuery *q, const QString &Campo)
{
    const TField *f = q->FindField(Campo);
    return f ? f->AsString() : QString();
}

} // namespace

QString ContmoduResumenIVAOrigenes(const QString &OrigenDocumentos)
{
    QStringList kinds = QuitarSufijo(OrigenDocumentos, QStringLiteral(",")).split(u',');
    for (QString &k : kinds) k = u'\'' + k.replace(u'\'', QStringLiteral("''")) + u'\'';
    return kinds.join(u',');
}

QString ContmoduResumenIVAFiltroSituacion(const QString &Parametros)
{
    const QString columna = EsSi(ObtenerValorParametro(QStringLiteral("EsBATUZ"), Parametros)) ? QStringLiteral("SituacionBATUZ")
                                                                                                 : QStringLiteral("SituacionSII");
    QStringList partes;
    if (EsSi(ObtenerValorParametro(QStringLiteral("SituacionSIIPendiente"), Parametros)))
        partes << columna + QStringLiteral(" = 'Pendiente' OR ") + columna + QStringLiteral(" = ''");
    if (EsSi(ObtenerValorParametro(QStringLiteral("SituacionSIIEnviadoAlta"), Parametros)))
        partes << columna + QStringLiteral(" LIKE 'Alta-%'");
    if (EsSi(ObtenerValorParametro(QStringLiteral("SituacionSIIEnviadoModificacion"), Parametros)))
        partes << columna + QStringLiteral(" LIKE 'Modificacion-%'");
    if (EsSi(ObtenerValorParametro(QStringLiteral("SituacionSIIEnviadoBaja"), Parametros)))
        partes << columna + QStringLiteral(" LIKE 'Baja-%'");
    return partes.isEmpty() ? QString() : u'(' + partes.join(QStringLiteral(" OR ")) + u')';
}

QString ContmoduResumenIVARango(const QString &Campo, const QString &Parametros, const QString &Nombre, const QString &Tipo)
{
    return ConstruirFiltroRango(Campo, ObtenerValorParametro(QStringLiteral("Desde") + Nombre, Parametros),
                                ObtenerValorParametro(QStringLiteral("Hasta") + Nombre, Parametros), Tipo);
}

void TMDContabilidad::CalculaResumenIVACompras(
    TKRMTable *Temporal, int /*ElEjercicio*/, int DesdeDocumento, int HastaDocumento, const QString &DesdeCuenta,
    const QString &HastaCuenta, TDateTime DesdeFechaContable, TDateTime HastaFechaContable, TDateTime /*DesdeFechaDocumento*/,
    TDateTime /*HastaFechaDocumento*/, bool ListarDocumentosNacionales, bool ListarDocumentosIntracomunitarios,
    bool ListarDocumentosIntracomunitariosSP, bool ListarDocumentosExtraComunitarios, bool ListarDocumentosExtraComunitariosPL,
    bool ListarDocumentosExtraComunitariosSP, bool ListarDocumentosDUA, bool ListarDocumentosInversionSP,
    bool ListarDocumentosPlazaExenta, bool ListarDocumentosAutofactura, bool ListarDocumentosREGE, bool ListarInversiones,
    bool ListarGastos, bool ListarCompras, bool ListarSinContabilizar, bool ListarContabilizadas, bool ListarAnticipos,
    bool EsModelo, const QString &DesdePeriodoImpositivo, const QString &HastaPeriodoImpositivo, const QString &Opciones)
{
    QString origenes;
    const std::pair<bool, const char *> kinds[] = {
        {ListarDocumentosNacionales, "Nacional,"},
        {ListarDocumentosIntracomunitarios, "Intracomunitario,"},
        {ListarDocumentosInversionSP, "Inversion SP,"},
        {ListarDocumentosIntracomunitariosSP, "Intracomunitario SP,"},
        {ListarDocumentosExtraComunitariosPL, "Extracomunitario PL,"},
        {ListarDocumentosExtraComunitarios, "Extracomunitario,"},
        {ListarDocumentosExtraComunitariosSP, "Extracomunitario SP,"},
        {ListarDocumentosPlazaExenta, "Plaza-Exenta,"},
        {ListarDocumentosDUA, "DUA,"},
        {ListarDocumentosREGE, "REGE,"},
        {ListarDocumentosAutofactura, "Autofactura,"},
    };
    for (const auto &[si, texto] : kinds)
        if (si) origenes += QString::fromLatin1(texto);
    const auto linea = [](const char *nombre, const QString &valor) { return QString::fromLatin1(nombre) + u'=' + valor + kCRLF; };
    QString bloque;
    bloque += linea("DesdeDocumento", QString::number(DesdeDocumento));
    bloque += linea("HastaDocumento", QString::number(HastaDocumento));
    bloque += linea("DesdeCuenta", DesdeCuenta);
    bloque += linea("HastaCuenta", HastaCuenta);
    bloque += linea("DesdeFechaContable", DateToStr(DesdeFechaContable));
    bloque += linea("HastaFechaContable", DateToStr(HastaFechaContable));
    // The document dates of the caller do not restrict the summary.
    bloque += linea("DesdeFechaDocumento", DateToStr(EncodeDate(1900, 1, 1)));
    bloque += linea("HastaFechaDocumento", DateToStr(ObtenerFinDeMes(EncodeDate(9940, 1, 1))));
    bloque += linea("OrigenDocumentos", origenes);
    bloque += linea("DesdePeriodoImpositivo", DesdePeriodoImpositivo);
    bloque += linea("HastaPeriodoImpositivo", HastaPeriodoImpositivo);
    bloque += linea("ListarSinContabilizar", ConvertirBooleanoEnSiNo(ListarSinContabilizar));
    bloque += linea("ListarContabilizadas", ConvertirBooleanoEnSiNo(ListarContabilizadas));
    bloque += linea("ListarInversiones", ConvertirBooleanoEnSiNo(ListarInversiones));
    bloque += linea("ListarCompras", ConvertirBooleanoEnSiNo(ListarCompras));
    bloque += linea("ListarGastos", ConvertirBooleanoEnSiNo(ListarGastos));
    bloque += linea("SituacionSIIPendiente", QStringLiteral("SI"));
    bloque += linea("SituacionSIIEnviadoAlta", QStringLiteral("SI"));
    bloque += linea("SituacionSIIEnviadoModificacion", QStringLiteral("SI"));
    bloque += linea("SituacionSIIEnviadoBaja", QStringLiteral("SI"));
    bloque += linea("EsBATUZ", QStringLiteral("NO"));
    bloque += linea("ListarAnticipos", ConvertirBooleanoEnSiNo(ListarAnticipos));
    bloque += linea("ExcluirNoComputables", QStringLiteral("NO"));
    bloque += linea("EsModelo", ConvertirBooleanoEnSiNo(EsModelo));
    bloque += linea("Opciones", QString(Opciones).replace(kCRLF, QStringLiteral("·")));
    MDContabilidad->CalculaResumenIVACompras(Temporal, bloque);
}

void TMDContabilidad::CalculaResumenIVACompras(TKRMTable *Temporal, const QString &Parametros)
{
    const auto parametro = [&Parametros](const char *nombre) { return ObtenerValorParametro(QString::fromLatin1(nombre), Parametros); };
    Temporal->EmptyTable();
    const QString origenes = ContmoduResumenIVAOrigenes(parametro("OrigenDocumentos"));
    const QString situacion = ContmoduResumenIVAFiltroSituacion(Parametros);
    QString opciones = parametro("Opciones");
    opciones = ReemplazarTodo(QStringLiteral(";"), kCRLF, ReemplazarTodo(QStringLiteral("·"), kCRLF, opciones));
    const QString procedencia = ObtenerValorParametro(QStringLiteral("Procedencia"), opciones);

    QString sql = QStringLiteral("SELECT RECIBIDA.*,        ASIENTO.Fecha as FechaAsiento   FROM RECIBIDA   LEFT OUTER JOIN ASIENTO "
                                 "    ON ASIENTO.Numero = RECIBIDA.NumeroAsiento    AND ASIENTO.Ejercicio = RECIBIDA.Ejercicio   WHERE ")
                  + QStringList{ContmoduResumenIVARango(QStringLiteral("NumeroDocumento"), Parametros, QStringLiteral("Documento"),
                                                        QStringLiteral("ftInteger")),
                                ContmoduResumenIVARango(QStringLiteral("CodigoCuenta"), Parametros, QStringLiteral("Cuenta"),
                                                        QStringLiteral("ftString")),
                                ContmoduResumenIVARango(QStringLiteral("PeriodoImpositivo"), Parametros,
                                                        QStringLiteral("PeriodoImpositivo"), QStringLiteral("ftString")),
                                ContmoduResumenIVARango(QStringLiteral("RECIBIDA.Fecha"), Parametros, QStringLiteral("FechaDocumento"),
                                                        QStringLiteral("ftDateTime"))}
                        .join(QStringLiteral(" AND "));
    sql += QStringLiteral(" AND (Origen IN (") + origenes + QStringLiteral(")) ");
    if (!situacion.isEmpty()) sql += QStringLiteral(" AND ") + situacion;
    static const QStringList sinCaja = {QStringLiteral("IVACaja"), QStringLiteral("300G"), QStringLiteral("390M"), QStringLiteral("M303"),
                                        QStringLiteral("330G")};
    if (sinCaja.contains(procedencia)) sql += QStringLiteral(" AND IvaCaja <> 'SI'");
    if (ObtenerValorParametro(QStringLiteral("Rectificativas"), opciones) == QLatin1String("NO"))
        sql += QStringLiteral("    AND (NumeroFacturaRectificada = '0' OR          NumeroFacturaRectificada = '' OR "
                              "         NumeroFacturaRectificada IS NULL) ");
    if (EsSi(parametro("ExcluirNoComputables")))
        sql += QStringLiteral(" AND CAST(RECIBIDA.Ejercicio AS VARCHAR) + '/' + CAST(RECIBIDA.NumeroDocumento AS VARCHAR) NOT IN (")
               + GetClausulaINRecibidasNoComputables(StrToDateTime(parametro("DesdeFechaDocumento")),
                                                     StrToDateTime(parametro("HastaFechaDocumento")))
               + QStringLiteral(") ");
    sql += QStringLiteral("  ORDER BY NumeroDocumento");

    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(sql);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"))) return;

    const bool inversiones = EsSi(parametro("ListarInversiones")), compras = EsSi(parametro("ListarCompras")),
               gastos = EsSi(parametro("ListarGastos"));
    const bool esModelo = EsSi(parametro("EsModelo"));
    static const QStringList detallaAutofactura = {QStringLiteral("390M"), QStringLiteral("M303"), QStringLiteral("303M"),
                                                   QStringLiteral("330G"), QStringLiteral("303N"), QStringLiteral("303A"),
                                                   QStringLiteral("300G")};
    const auto fechaContable = [&](const char *nombre) { return ConvertirTextoEnRealSimple(parametro(nombre)); };

    ContmoduResumenCompras resumen{Temporal, opciones};
    for (q->First(); !q->Eof(); q->Next()) {
        const auto campo = [&q](const QString &nombre) { return ContmoduResumenCampo(q.get(), nombre); };
        const auto linea = [&campo](const char *prefijo, int n) { return campo(QString::fromLatin1(prefijo) + QString::number(n)); };
        const QString origen = ContmoduResumenTexto(q.get(), QStringLiteral("Origen"));
        const int ejercicio = int(campo(QStringLiteral("Ejercicio")));
        const int numero = int(campo(QStringLiteral("NumeroDocumento")));

        // Which invoices count.
        bool hayInversion = false, hayCompra = false, hayGasto = false;
        for (int n = 1; n <= 3; ++n) {
            hayInversion |= !EsCero(linea("BaseInversiones", n));
            hayCompra |= !EsCero(linea("BaseCompras", n));
            hayGasto |= !EsCero(linea("BaseDeducible", n)) || !EsCero(linea("BaseNoDeducible", n));
        }
        bool cuenta = (inversiones && hayInversion) || (compras && hayCompra) || (gastos && hayGasto)
                      || (compras && !hayInversion && !hayCompra && !hayGasto);
        if (!cuenta) continue;
        const bool anticipo = ContmoduResumenTexto(q.get(), QStringLiteral("Anticipo")) == QLatin1String("SI");
        if (esModelo && origen == QLatin1String("Nacional") && anticipo) {
            bool fallida = false;
            const QString fila = TModuloDatos::EjecutarSentenciaSQL(
                QStringLiteral("SELECT TOP 1 Fecha FROM APUNTE   WHERE NumeroDocumento = ")
                    + ConvertirVariantEnTexto(Variant(QString::number(ejercicio) + u'/' + QString::number(numero) + QStringLiteral("/1")),
                                              QString()),
                QStringLiteral("Database"), QString(), fallida);
            if (fallida || fila.isEmpty()) continue;
            const TDateTime fecha = ConvertirTextoEnRealSimple(fila.section(kCRLF, 0, 0));
            if (fecha < fechaContable("DesdeFechaContable") || fecha > fechaContable("HastaFechaContable")) continue;
        } else {
            if (!EsSi(parametro("ListarAnticipos")) && anticipo) continue;
            const TField *asiento = q->FindField(QStringLiteral("FechaAsiento"));
            const bool sinAsiento = int(campo(QStringLiteral("NumeroAsiento"))) == 0 || !asiento || asiento->IsNull();
            if (sinAsiento) {
                if (!EsSi(parametro("ListarSinContabilizar"))) continue;
            } else {
                const TDateTime fecha = asiento->AsDateTime();
                if (fecha < fechaContable("DesdeFechaContable") || fecha > fechaContable("HastaFechaContable")
                    || !EsSi(parametro("ListarContabilizadas")))
                    continue;
            }
        }

        // The invoice's kind text.
        QString texto = origen;
        if (detallaAutofactura.contains(procedencia) && origen == QLatin1String("Autofactura"))
            texto = QStringLiteral("Autofactura (") + GetOrigenAutofactura(ejercicio, numero, QStringLiteral("RECIBIDA")) + u')';
        const QString rectificada = ContmoduResumenTexto(q.get(), QStringLiteral("NumeroFacturaRectificada")).trimmed();
        if (ObtenerValorParametro(QStringLiteral("DesglosarRectificativas"), opciones) == QLatin1String("SI") && !rectificada.isEmpty()
            && rectificada != QLatin1String("0"))
            texto += QStringLiteral(" - Rectificativas");

        resumen.Decimales = ModuloDatos->DecimalesMoneda(int(campo(QStringLiteral("CodigoMoneda"))));
        resumen.Cambio = campo(QStringLiteral("Cambio"));
        for (int n = 1; n <= 3; ++n) {
            const double iva = linea("PorcentajeIVA", n), rgo = linea("PorcentajeRgo", n);
            const double ib = linea("BaseInversiones", n), pb = linea("BaseCompras", n), db = linea("BaseDeducible", n);
            double nb = linea("BaseNoDeducible", n);
            if (EsCero(nb)) nb = 0;
            const double sv = linea("ImporteIVA", n), ss = linea("ImporteRgo", n);
            double si = 0, sr = 0;
            const struct
            {
                bool listada;
                double base;
                const char *sufijo;
            } clases[] = {{inversiones, ib, " - Inversiones"}, {compras, pb, " - Compras"}, {gastos, db, " - Gastos"}};
            for (const auto &c : clases) {
                if (!c.listada || EsCero(c.base)) continue;
                const QString fila = texto + QString::fromUtf8(c.sufijo);
                const double vi = resumen.C(resumen.R((c.base + nb) * (iva / 100)));
                const double vr = resumen.C(resumen.R((c.base + nb) * (rgo / 100)));
                if (resumen.Buscar(fila, iva, rgo)) {
                    Temporal->Edit();
                    resumen.Sumar("BaseImponible", resumen.C(c.base + nb));
                    resumen.Sumar("ImporteIVA", vi);
                    resumen.Sumar("ImporteRgo", vr);
                    resumen.Sumar("Cuota", resumen.Cuota(c.base, iva, rgo));
                    if (!EsCero(nb)) resumen.Sumar("NoDeducible", resumen.Cuota(nb, iva, rgo));
                } else {
                    resumen.Nueva(fila, iva, rgo);
                    Temporal->FieldByName(QStringLiteral("BaseImponible"))->SetAsFloat(resumen.C(c.base + nb));
                    Temporal->FieldByName(QStringLiteral("ImporteIVA"))->SetAsFloat(vi);
                    Temporal->FieldByName(QStringLiteral("ImporteRgo"))->SetAsFloat(vr);
                    Temporal->FieldByName(QStringLiteral("Cuota"))->SetAsFloat(resumen.Cuota(c.base, iva, rgo));
                    if (!EsCero(nb)) Temporal->FieldByName(QStringLiteral("NoDeducible"))->SetAsFloat(resumen.Cuota(nb, iva, rgo));
                }
                si += vi;
                sr += vr;
                Temporal->Post();
            }
            if (EsCero(ib) && EsCero(pb) && EsCero(db) && !EsCero(nb) && gastos) {
                const QString fila = texto + QStringLiteral(" - Gastos");
                const double vi = resumen.C(resumen.R(iva / 100 * nb)), vr = resumen.C(resumen.R(rgo / 100 * nb));
                if (resumen.Buscar(fila, iva, rgo)) {
                    Temporal->Edit();
                    resumen.Sumar("BaseImponible", resumen.C(nb));
                    resumen.Sumar("ImporteIVA", vi);
                    resumen.Sumar("ImporteRgo", vr);
                    resumen.Sumar("NoDeducible", resumen.Cuota(nb, iva, rgo));
                } else {
                    resumen.Nueva(fila, iva, rgo);
                    Temporal->FieldByName(QStringLiteral("BaseImponible"))->SetAsFloat(resumen.C(nb));
                    Temporal->FieldByName(QStringLiteral("ImporteIVA"))->SetAsFloat(vi);
                    Temporal->FieldByName(QStringLiteral("ImporteRgo"))->SetAsFloat(vr);
                    Temporal->FieldByName(QStringLiteral("Cuota"))->SetAsFloat(0);
                    Temporal->FieldByName(QStringLiteral("NoDeducible"))->SetAsFloat(resumen.Cuota(nb, iva, rgo));
                }
                si += vi;
                sr += vr;
                Temporal->Post();
            }
            // What the invoice states less what the summary computed.
            if ((!inversiones && !EsCero(ib)) || (!compras && !EsCero(pb)) || (!gastos && !EsCero(db))
                || (EsCero(ib) && EsCero(pb) && EsCero(db) && EsCero(nb)))
                continue;
            const double dif = resumen.C(resumen.R(sv)) + resumen.C(resumen.R(ss)) - si - sr;
            if (EsCero(dif)) continue;
            if (!EsCero(ib) && resumen.Buscar(texto + QStringLiteral(" - Inversiones"), iva, rgo)) {
                Temporal->Edit();
                resumen.Sumar("Cuota", dif);
                resumen.Sumar("ImporteIVA", dif);
                Temporal->Post();
            }
            if (!EsCero(pb) && resumen.Buscar(texto + QStringLiteral(" - Compras"), iva, rgo)) {
                Temporal->Edit();
                resumen.Sumar("Cuota", dif);
                resumen.Sumar("ImporteIVA", dif);
                Temporal->Post();
            }
            if (resumen.Buscar(texto + QStringLiteral(" - Gastos"), iva, rgo)) {
                Temporal->Edit();
                if (EsCero(db)) {
                    if (!EsCero(nb)) resumen.Sumar("NoDeducible", dif);
                } else {
                    resumen.Sumar("Cuota", dif);
                    resumen.Sumar("ImporteIVA", dif);
                }
                Temporal->Post();
            }
        }
    }
    if (procedencia == QLatin1String("IVACaja")) CalculaResumenIVAComprasCaja(Temporal, Parametros, opciones);
}

void TMDContabilidad::CalculaResumenIVAComprasCaja(TKRMTable *Temporal, const QString &Parametros, const QString &Opciones)
{
    const auto parametro = [&Parametros](const char *nombre) { return ObtenerValorParametro(QString::fromLatin1(nombre), Parametros); };
    QString condiciones =
        QStringLiteral("WHERE ")
        + ContmoduResumenIVARango(QStringLiteral("P.NumeroEfecto"), Parametros, QStringLiteral("Documento"), QStringLiteral("ftString"))
        + QStringLiteral(" AND  P.Situacion IN ('Contabilizado','Fuera Riesgo') AND  (R.IvaCaja = 'SI') AND ")
        + ConstruirFiltroRango(QStringLiteral("P.FechaLiquidacionIVA"), ObtenerValorParametro(QStringLiteral("DesdeFechaLiquidacionIVA"), Opciones),
                               ObtenerValorParametro(QStringLiteral("HastaFechaLiquidacionIVA"), Opciones), QStringLiteral("ftDateTime"))
        + QStringLiteral(" AND ")
        + ContmoduResumenIVARango(QStringLiteral("P.CodigoCuenta"), Parametros, QStringLiteral("Cuenta"), QStringLiteral("ftString"));
    const std::pair<const char *, const char *> claves[] = {
        {"ListarDocumentosNacionales", "Nacional"},
        {"ListarDocumentosIntracomunitarios", "Intracomunitario"},
        {"ListarDocumentosExtracomunitarios", "Extracomunitario"},
        {"ListarDocumentosExtracomunitariosSP", "Extracomunitario SP"},
        {"ListarDocumentosDUA", "DUA"},
        {"ListarDocumentosInversionSP", "Inversion SP"},
        {"ListarDocumentosIntracomunitariosSP", "Intracomunitario SP"},
        {"ListarDocumentosPlazaExenta", "Plaza-Exenta"},
        {"ListarDocumentosAutofactura", "Autofactura"},
        {"ListarDocumentosREGE", "REGE"},
    };
    for (const auto &[clave, origen] : claves)
        if (!EsSi(parametro(clave))) condiciones += QStringLiteral(" AND Origen <> '") + QString::fromLatin1(origen) + u'\'';
    const QString sql =
        QStringLiteral("SELECT P.Ejercicio, P.NumeroEfecto, P.NumeroOrden, P.FechaVencimiento, P.CodigoCuenta, P.CodigoBanco, P.Situacion, "
                       "P.FechaFactura,  P.Importe, P.CodigoFPago, P.CodigoEntidad, P.CodigoSucursal, P.DigitosControl, P.NumeroCuenta, "
                       "P.CodigoSWIFT, P.CodigoIBAN,  P.CodigoMoneda, P.Cambio, P.FechaLiquidacionIva, R.Origen, R.IvaCaja, F.Descripcion, "
                       "R.NumeroFactura,   R.BaseImponible1, R.BaseImponible2, R.BaseImponible3,  R.PorcentajeIVA1, R.PorcentajeIVA2, "
                       "R.PorcentajeIVA3,  R.ImporteIVA1, R.ImporteIVA2, R.ImporteIVA3,  R.PorcentajeRgo1, R.PorcentajeRgo2, "
                       "R.PorcentajeRgo3,  R.ImporteRgo1, R.ImporteRgo2, R.ImporteRgo3,  R.BaseDeducible1, R.BaseDeducible2, "
                       "R.BaseDeducible3, R.BaseNoDeducible1, R.BaseNoDeducible2, R.BaseNoDeducible3,  R.BaseInversiones1, "
                       "R.BaseInversiones2, R.BaseInversiones3, R.BaseCompras1, R.BaseCompras2, R.BaseCompras3, R.Nombre, R.CIF,  "
                       "R.NumeroAsiento  FROM PAGO P  LEFT OUTER JOIN CUENTA C ON C.Codigo = P.CodigoCuenta "
                       " LEFT OUTER JOIN FPAGO F ON P.CodigoFPago = F.Codigo "
                       " LEFT OUTER JOIN RECIBIDA R ON P.Ejercicio = R.Ejercicio AND  P.NumeroEfecto = R.NumeroDocumento ")
        + condiciones + QStringLiteral("  ORDER BY P.Ejercicio, P.NumeroEfecto, P.NumeroOrden");
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(sql);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"))) return;

    const bool inversiones = EsSi(parametro("ListarInversiones")), compras = EsSi(parametro("ListarCompras")),
               gastos = EsSi(parametro("ListarGastos"));
    // Every row of this pass is of the cash-basis regime, looked up on four values.
    ContmoduResumenCompras resumen{Temporal, QStringLiteral("Regimen=RECC")};
    for (q->First(); !q->Eof(); q->Next()) {
        const auto campo = [&q](const QString &nombre) { return ContmoduResumenCampo(q.get(), nombre); };
        const auto linea = [&campo](const char *prefijo, int n) { return campo(QString::fromLatin1(prefijo) + QString::number(n)); };
        bool hayInversion = false, hayCompra = false, hayGasto = false;
        double total = 0;
        for (int n = 1; n <= 3; ++n) {
            hayInversion |= !EsCero(linea("BaseInversiones", n));
            hayCompra |= !EsCero(linea("BaseCompras", n));
            hayGasto |= !EsCero(linea("BaseDeducible", n)) || !EsCero(linea("BaseNoDeducible", n));
            total += linea("BaseImponible", n) + linea("ImporteIVA", n) + linea("ImporteRgo", n);
        }
        if (!((inversiones && hayInversion) || (compras && hayCompra) || (gastos && hayGasto)
              || (compras && !hayInversion && !hayCompra && !hayGasto)))
            continue;
        // The share of an invoice of no total is nothing: its payments add nothing.
        if (EsCero(total)) continue;
        const double s = RedondearDecimales(15, campo(QStringLiteral("Importe")) / total);
        const QString texto = ContmoduResumenTexto(q.get(), QStringLiteral("Origen"));
        resumen.Decimales = ModuloDatos->DecimalesMoneda(int(campo(QStringLiteral("CodigoMoneda"))));
        resumen.Cambio = campo(QStringLiteral("Cambio"));
        for (int n = 1; n <= 3; ++n) {
            const double iva = linea("PorcentajeIVA", n), rgo = linea("PorcentajeRgo", n);
            const double ib = linea("BaseInversiones", n), pb = linea("BaseCompras", n), db = linea("BaseDeducible", n);
            double nb = linea("BaseNoDeducible", n);
            if (EsCero(nb)) nb = 0;
            const double sv = linea("ImporteIVA", n), ss = linea("ImporteRgo", n);
            const auto cuotaJunta = [&](double base) { return resumen.C(resumen.R(base * ((iva + rgo) / 100))) * s; };
            double si = 0, sr = 0;
            const struct
            {
                bool listada;
                double base;
                const char *sufijo;
            } clases[] = {{inversiones, ib, " - Inversiones"}, {compras, pb, " - Compras"}, {gastos, db, " - Gastos"}};
            for (const auto &c : clases) {
                if (!c.listada || EsCero(c.base)) continue;
                const QString fila = texto + QString::fromUtf8(c.sufijo);
                const double vi = resumen.C(resumen.R((c.base + nb) * (iva / 100))) * s;
                const double vr = resumen.C(resumen.R((c.base + nb) * (rgo / 100))) * s;
                if (resumen.Buscar(fila, iva, rgo)) {
                    Temporal->Edit();
                    resumen.Sumar("BaseImponible", resumen.C(c.base + nb) * s);
                    resumen.Sumar("ImporteIVA", vi);
                    resumen.Sumar("ImporteRgo", vr);
                    resumen.Sumar("Cuota", cuotaJunta(c.base));
                    if (!EsCero(nb)) resumen.Sumar("NoDeducible", cuotaJunta(nb));
                } else {
                    resumen.Nueva(fila, iva, rgo);
                    Temporal->FieldByName(QStringLiteral("BaseImponible"))->SetAsFloat(resumen.C(c.base + nb) * s);
                    Temporal->FieldByName(QStringLiteral("ImporteIVA"))->SetAsFloat(vi);
                    Temporal->FieldByName(QStringLiteral("ImporteRgo"))->SetAsFloat(vr);
                    Temporal->FieldByName(QStringLiteral("Cuota"))->SetAsFloat(cuotaJunta(c.base));
                    if (!EsCero(nb)) Temporal->FieldByName(QStringLiteral("NoDeducible"))->SetAsFloat(cuotaJunta(nb));
                }
                si += vi;
                sr += vr;
                Temporal->Post();
            }
            if (EsCero(ib) && EsCero(pb) && EsCero(db) && !EsCero(nb) && gastos) {
                const QString fila = texto + QStringLiteral(" - Gastos");
                const double vi = resumen.C(resumen.R(iva / 100 * nb)) * s, vr = resumen.C(resumen.R(rgo / 100 * nb)) * s;
                const double noDeducible = resumen.C(resumen.R((iva + rgo) / 100 * nb)) * s;
                if (resumen.Buscar(fila, iva, rgo)) {
                    Temporal->Edit();
                    resumen.Sumar("BaseImponible", resumen.C(nb) * s);
                    resumen.Sumar("ImporteIVA", vi);
                    resumen.Sumar("ImporteRgo", vr);
                    resumen.Sumar("NoDeducible", noDeducible);
                } else {
                    resumen.Nueva(fila, iva, rgo);
                    Temporal->FieldByName(QStringLiteral("BaseImponible"))->SetAsFloat(resumen.C(nb) * s);
                    Temporal->FieldByName(QStringLiteral("ImporteIVA"))->SetAsFloat(vi);
                    Temporal->FieldByName(QStringLiteral("ImporteRgo"))->SetAsFloat(vr);
                    Temporal->FieldByName(QStringLiteral("Cuota"))->SetAsFloat(0);
                    Temporal->FieldByName(QStringLiteral("NoDeducible"))->SetAsFloat(noDeducible);
                }
                si += vi;
                sr += vr;
                Temporal->Post();
            }
            if ((!inversiones && !EsCero(ib)) || (!compras && !EsCero(pb)) || (!gastos && !EsCero(db))
                || (EsCero(ib) && EsCero(pb) && EsCero(db) && EsCero(nb)))
                continue;
            const double dif = (resumen.C(resumen.R(sv)) + resumen.C(resumen.R(ss))) * s - si - sr;
            if (EsCero(dif)) continue;
            // The difference goes to the first row that qualifies only.
            if (!EsCero(ib) && resumen.Buscar(texto + QStringLiteral(" - Inversiones"), iva, rgo)) {
                Temporal->Edit();
                resumen.Sumar("Cuota", dif);
                resumen.Sumar("ImporteIVA", dif);
            } else if (!EsCero(pb) && resumen.Buscar(texto + QStringLiteral(" - Compras"), iva, rgo)) {
                Temporal->Edit();
                resumen.Sumar("Cuota", dif);
                resumen.Sumar("ImporteIVA", dif);
            } else if (resumen.Buscar(texto + QStringLiteral(" - Gastos"), iva, rgo)) {
                Temporal->Edit();
                if (EsCero(db)) {
                    if (!EsCero(nb)) resumen.Sumar("NoDeducible", dif);
                } else {
                    resumen.Sumar("Cuota", dif);
                    resumen.Sumar("ImporteIVA", dif);
                }
            } else {
                continue;
            }
            Temporal->Post();
        }
    }
}
