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

// The comparison is exact: "Si", "S" or an empty value all count as no.
bool EsSi(const QString &Valor) { return Valor == QLatin1String("SI"); }

// A column the query does not return reads as 0 without an error, so a wrong column name shows
// only as missing amounts.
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

// One VAT line of a received invoice: its rates, its bases by kind and the amounts it states.
struct ContmoduLineaIVACompras
{
    // Iva and Rgo are percentages (21 for 21 %), used together with the kind text as the key of a
    // summary row. ImporteIVA and ImporteRgo are the amounts stated on the invoice, which
    // SumarLinea compares with those it computes. Bases and amounts are still in the invoice's
    // currency.
    double Iva = 0, Rgo = 0;
    double Inversiones = 0, Compras = 0, Deducible = 0, NoDeducible = 0;
    double ImporteIVA = 0, ImporteRgo = 0;
};

// VAT line n (1 to 3) of the invoice of the current row.
ContmoduLineaIVACompras ContmoduLeerLineaIVACompras(TKRMQuery *q, int n)
{
    const auto campo = [q, n](const char *prefijo) { return ContmoduResumenCampo(q, QString::fromLatin1(prefijo) + QString::number(n)); };
    // The values fill the structure by position, so their order must follow its field order. With
    // n = 2, "BaseCompras" reads BaseCompras2.
    return {campo("PorcentajeIVA"), campo("PorcentajeRgo"), campo("BaseInversiones"), campo("BaseCompras"),
            campo("BaseDeducible"), campo("BaseNoDeducible"), campo("ImporteIVA"), campo("ImporteRgo")};
}

// One received invoice (or one payment of it) being summed: its currency and rate, the share
// of the invoice it stands for, the kinds of base listed and the block's options.
struct ContmoduResumenCompras
{
    // The caller's table, written to but not owned; its current row moves with the lookups.
    TKRMTable *Temporal;
    QString Opciones;
    bool Inversiones = false, Compras = false, Gastos = false;
    // The cash-basis pass rounds VAT and surcharge of a quota together.
    bool CuotaJunta = false;
    // Decimales and Cambio belong to the current row of the query and must be set before
    // SumarLinea, since R and C read them.
    int Decimales = 2;
    double Cambio = 1;
    // The part of the invoice summed: 1 for the invoice, the paid part for a payment.
    double Parte = 1;

    ContmoduResumenCompras(TKRMTable *Tabla, const QString &LasOpciones, const QString &Parametros)
        : Temporal(Tabla), Opciones(LasOpciones)
    {
        Inversiones = EsSi(ObtenerValorParametro(QStringLiteral("ListarInversiones"), Parametros));
        Compras = EsSi(ObtenerValorParametro(QStringLiteral("ListarCompras"), Parametros));
        Gastos = EsSi(ObtenerValorParametro(QStringLiteral("ListarGastos"), Parametros));
    }

    // Whether the invoice of the current row counts by its kinds of base: a listed kind it has
    // a base for, or no base at all when purchases are listed.
    bool Cuenta(TKRMQuery *q) const
    {
        // All three lines are read before deciding, so one listed kind anywhere admits the whole
        // invoice; SumarLinea then leaves out the bases of kinds not listed. A non-deductible base
        // counts as an expense here.
        bool hayInversion = false, hayCompra = false, hayGasto = false;
        for (int n = 1; n <= 3; ++n) {
            const ContmoduLineaIVACompras l = ContmoduLeerLineaIVACompras(q, n);
            hayInversion |= !EsCero(l.Inversiones);
            hayCompra |= !EsCero(l.Compras);
            hayGasto |= !EsCero(l.Deducible) || !EsCero(l.NoDeducible);
        }
        return (Inversiones && hayInversion) || (Compras && hayCompra) || (Gastos && hayGasto)
               || (Compras && !hayInversion && !hayCompra && !hayGasto);
    }

    // Quotas are rounded with R in the invoice's currency and only then converted with C; the
    // other order would round in the wrong currency. C needs ModuloDatos to exist.
    double C(double x) const { return ModuloDatos->ValorAlCambio(x, Cambio, QString()); }
    double R(double x) const { return RedondearDecimales(Decimales, x); }
    double Cuota(double Base, double Iva, double Rgo) const
    {
        // Rounding together or apart can differ by a cent. For a base of 10.70 at 21 % and 5.2 %,
        // the joint quota is 2.8034, rounded to 2.80, while the separate ones are 2.25 and 0.56,
        // in all 2.81. Parte is applied after rounding, so shares of one invoice that add up to 1
        // add up to its whole quota.
        if (CuotaJunta) return C(R(Base * ((Iva + Rgo) / 100))) * Parte;
        return (C(R(Base * Iva / 100)) + C(R(Base * Rgo / 100))) * Parte;
    }

    QString Regimen() const { return ObtenerValorParametro(QStringLiteral("Regimen"), Opciones); }

    // The row of the kind text and rates made current; false when there is none.
    bool Buscar(const QString &Origen, double Iva, double Rgo) const
    {
        // The values must match the key of the caller's table in number and order: regime, kind
        // text and both rates when Opciones names a regime, otherwise the last three, with the
        // rates as text. A successful search leaves its row current, which the callers rely on to
        // edit it.
        const QString regimen = Regimen();
        if (!regimen.isEmpty())
            return Temporal->FindKey({Variant(regimen), Variant(Origen), Variant(Iva), Variant(Rgo)});
        return Temporal->FindKey({Variant(Origen), Variant(FloatToStr(Iva)), Variant(FloatToStr(Rgo))});
    }

    void Sumar(const char *Campo, double Valor) const
    {
        // The row must already be in edit state.
        TField *f = Temporal->FieldByName(QString::fromLatin1(Campo));
        f->SetAsFloat(f->AsFloat() + Valor);
    }

    void Nueva(const QString &Origen, double Iva, double Rgo) const
    {
        // Leaves the new row open, with the same fields filled that Buscar looks up; the caller
        // adds the amounts and posts it.
        Temporal->Append();
        const QString regimen = Regimen();
        if (!regimen.isEmpty()) Temporal->FieldByName(QStringLiteral("Regimen"))->SetAsString(regimen);
        Temporal->FieldByName(QStringLiteral("Origen"))->SetAsString(Origen);
        Temporal->FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsFloat(Iva);
        Temporal->FieldByName(QStringLiteral("PorcentajeRgo"))->SetAsFloat(Rgo);
    }

    // Adds the amounts to the row of the kind text and rates, appended when missing, and posts
    // it. The non-deductible quota is written only when there is a non-deductible base.
    void Acumular(const QString &Origen, const ContmoduLineaIVACompras &l, double Base, double Iva, double Rgo, double CuotaDeducible,
                  bool ConNoDeducible, double CuotaNoDeducible) const
    {
        // The key is made of the percentages l.Iva and l.Rgo; the arguments Iva and Rgo are
        // amounts. Mixing them up would look for a row by its money values and start new rows
        // instead of adding to the existing one.
        if (Buscar(Origen, l.Iva, l.Rgo)) {
            Temporal->Edit();
            Sumar("BaseImponible", Base);
            Sumar("ImporteIVA", Iva);
            Sumar("ImporteRgo", Rgo);
            Sumar("Cuota", CuotaDeducible);
            if (ConNoDeducible) Sumar("NoDeducible", CuotaNoDeducible);
        } else {
            Nueva(Origen, l.Iva, l.Rgo);
            Temporal->FieldByName(QStringLiteral("BaseImponible"))->SetAsFloat(Base);
            Temporal->FieldByName(QStringLiteral("ImporteIVA"))->SetAsFloat(Iva);
            Temporal->FieldByName(QStringLiteral("ImporteRgo"))->SetAsFloat(Rgo);
            Temporal->FieldByName(QStringLiteral("Cuota"))->SetAsFloat(CuotaDeducible);
            // Without a non-deductible base the field of a new row is left unset.
            if (ConNoDeducible) Temporal->FieldByName(QStringLiteral("NoDeducible"))->SetAsFloat(CuotaNoDeducible);
        }
        Temporal->Post();
    }

    // The rows of one VAT line under the invoice's kind text. The line's non-deductible base
    // and quota go with one kind only, the first listed one the line has a base for
    // (investments, purchases, expenses), so that a line split between kinds counts it once;
    // a line of only a non-deductible base goes to the expenses. What the invoice states less
    // what was computed goes once, to the first row that qualifies.
    void SumarLinea(const QString &Texto, const ContmoduLineaIVACompras &l) const
    {
        const double nb = EsCero(l.NoDeducible) ? 0 : l.NoDeducible;
        // si and sr gather the VAT and surcharge written for this line, to be set against the
        // stated amounts at the end.
        double si = 0, sr = 0;
        bool noDeduciblePendiente = !EsCero(nb);
        // The order of the entries decides which kind takes the non-deductible base. A base of a
        // kind not listed is skipped and does not use it up.
        const struct
        {
            bool listada;
            double base;
            const char *sufijo;
        } clases[] = {{Inversiones, l.Inversiones, " - Inversiones"}, {Compras, l.Compras, " - Compras"}, {Gastos, l.Deducible, " - Gastos"}};
        for (const auto &c : clases) {
            if (!c.listada || EsCero(c.base)) continue;
            // With 100 of investments, 200 of purchases and 50 non-deductible at 21 %, no
            // surcharge and all kinds listed, the investments row gets base 150, VAT 31.50, Cuota
            // 21 and NoDeducible 10.50. The purchases row then gets base 200, VAT 42 and Cuota 42,
            // with nothing non-deductible.
            const double n = noDeduciblePendiente ? nb : 0;
            const double vi = C(R((c.base + n) * (l.Iva / 100))) * Parte;
            const double vr = C(R((c.base + n) * (l.Rgo / 100))) * Parte;
            Acumular(Texto + QString::fromUtf8(c.sufijo), l, C(c.base + n) * Parte, vi, vr, Cuota(c.base, l.Iva, l.Rgo),
                     noDeduciblePendiente, Cuota(n, l.Iva, l.Rgo));
            noDeduciblePendiente = false;
            si += vi;
            sr += vr;
        }
        // Such a line has no base in the table above, so the loop wrote nothing for it. A
        // non-deductible base of 50 at 21 % gives base 50, VAT 10.50, Cuota 0 and NoDeducible
        // 10.50.
        if (EsCero(l.Inversiones) && EsCero(l.Compras) && EsCero(l.Deducible) && !EsCero(nb) && Gastos) {
            const double vi = C(R(l.Iva / 100 * nb)) * Parte, vr = C(R(l.Rgo / 100 * nb)) * Parte;
            Acumular(Texto + QStringLiteral(" - Gastos"), l, C(nb) * Parte, vi, vr, 0, true, Cuota(nb, l.Iva, l.Rgo));
            si += vi;
            sr += vr;
        }
        // What the invoice states less what the summary computed.
        if ((!Inversiones && !EsCero(l.Inversiones)) || (!Compras && !EsCero(l.Compras)) || (!Gastos && !EsCero(l.Deducible))
            || (EsCero(l.Inversiones) && EsCero(l.Compras) && EsCero(l.Deducible) && EsCero(nb)))
            return;
        // Not reached when the line has an investment, purchase or deductible base of a kind that
        // is not listed: the stated amount would include the part left out and the difference
        // would mean nothing. If the invoice states 21.01 and 21.00 was computed, the remaining
        // 0.01 is added to the row. A surcharge difference is put with the VAT as well.
        const double dif = (C(R(l.ImporteIVA)) + C(R(l.ImporteRgo))) * Parte - si - sr;
        if (EsCero(dif)) return;
        // The loop may have left another kind's row current, so the row is looked up again. The
        // order is that of the loop, which puts the difference on the first kind the line has a
        // base for.
        if (!EsCero(l.Inversiones) && Buscar(Texto + QStringLiteral(" - Inversiones"), l.Iva, l.Rgo)) {
            Temporal->Edit();
            Sumar("Cuota", dif);
            Sumar("ImporteIVA", dif);
        } else if (!EsCero(l.Compras) && Buscar(Texto + QStringLiteral(" - Compras"), l.Iva, l.Rgo)) {
            Temporal->Edit();
            Sumar("Cuota", dif);
            Sumar("ImporteIVA", dif);
        } else if (Buscar(Texto + QStringLiteral(" - Gastos"), l.Iva, l.Rgo)) {
            Temporal->Edit();
            // For a line with only a non-deductible base the difference belongs to NoDeducible,
            // since its Cuota was written as 0.
            if (EsCero(l.Deducible)) {
                if (!EsCero(nb)) Sumar("NoDeducible", dif);
            } else {
                Sumar("Cuota", dif);
                Sumar("ImporteIVA", dif);
            }
        } else {
            // No row is in edit state here, so the Post below must be skipped.
            return;
        }
        Temporal->Post();
    }
};

} // namespace

QString ContmoduResumenIVAOrigenes(const QString &OrigenDocumentos)
{
    // "Nacional,DUA," gives 'Nacional','DUA'. Without removing the last comma the list would end
    // in an extra empty text, which would also match invoices whose Origen is empty.
    QStringList kinds = QuitarSufijo(OrigenDocumentos, QStringLiteral(",")).split(u',');
    for (QString &k : kinds) k = u'\'' + k.replace(u'\'', QStringLiteral("''")) + u'\'';
    return kinds.join(u',');
}

QString ContmoduResumenIVAFiltroSituacion(const QString &Parametros)
{
    const QString columna = EsSi(ObtenerValorParametro(QStringLiteral("EsBATUZ"), Parametros)) ? QStringLiteral("SituacionBATUZ")
                                                                                                 : QStringLiteral("SituacionSII");
    QStringList partes;
    // An invoice with an empty state counts as pending.
    if (EsSi(ObtenerValorParametro(QStringLiteral("SituacionSIIPendiente"), Parametros)))
        partes << columna + QStringLiteral(" = 'Pendiente' OR ") + columna + QStringLiteral(" = ''");
    if (EsSi(ObtenerValorParametro(QStringLiteral("SituacionSIIEnviadoAlta"), Parametros)))
        partes << columna + QStringLiteral(" LIKE 'Alta-%'");
    if (EsSi(ObtenerValorParametro(QStringLiteral("SituacionSIIEnviadoModificacion"), Parametros)))
        partes << columna + QStringLiteral(" LIKE 'Modificacion-%'");
    if (EsSi(ObtenerValorParametro(QStringLiteral("SituacionSIIEnviadoBaja"), Parametros)))
        partes << columna + QStringLiteral(" LIKE 'Baja-%'");
    // The brackets matter because the caller joins this with AND, which binds tighter than OR;
    // without them the later alternatives would bypass the other conditions.
    return partes.isEmpty() ? QString() : u'(' + partes.join(QStringLiteral(" OR ")) + u')';
}

QString ContmoduResumenIVARango(const QString &Campo, const QString &Parametros, const QString &Nombre, const QString &Tipo)
{
    return ConstruirFiltroRango(Campo, ObtenerValorParametro(QStringLiteral("Desde") + Nombre, Parametros),
                                ObtenerValorParametro(QStringLiteral("Hasta") + Nombre, Parametros), Tipo);
}

// Only translates the arguments: the year and the document dates are accepted but not used, and
// the work is done by the block form. The names written here must be the ones that form asks for.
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
    // These texts are compared with the Origen column, so they must match the stored values. Each
    // ends in a comma, and ContmoduResumenIVAOrigenes drops the last one.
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
    // This form offers no choice of state, so all four are switched on: pending or empty, and the
    // three sent ones.
    bloque += linea("SituacionSIIPendiente", QStringLiteral("SI"));
    bloque += linea("SituacionSIIEnviadoAlta", QStringLiteral("SI"));
    bloque += linea("SituacionSIIEnviadoModificacion", QStringLiteral("SI"));
    bloque += linea("SituacionSIIEnviadoBaja", QStringLiteral("SI"));
    bloque += linea("EsBATUZ", QStringLiteral("NO"));
    bloque += linea("ListarAnticipos", ConvertirBooleanoEnSiNo(ListarAnticipos));
    bloque += linea("ExcluirNoComputables", QStringLiteral("NO"));
    bloque += linea("EsModelo", ConvertirBooleanoEnSiNo(EsModelo));
    // The options are lines themselves and would be taken for lines of the block, so their line
    // breaks travel as "·": "Procedencia=M303" and "Rectificativas=NO" become
    // "Procedencia=M303·Rectificativas=NO". The block form turns them back into lines.
    bloque += linea("Opciones", QString(Opciones).replace(kCRLF, QStringLiteral("·")));
    MDContabilidad->CalculaResumenIVACompras(Temporal, bloque);
}

void TMDContabilidad::CalculaResumenIVACompras(TKRMTable *Temporal, const QString &Parametros)
{
    const auto parametro = [&Parametros](const char *nombre) { return ObtenerValorParametro(QString::fromLatin1(nombre), Parametros); };
    // Earlier contents are dropped even when the query below fails, and the caller then gets an
    // empty table. The cash-basis pass must not empty it again, because it adds to what this one
    // wrote.
    Temporal->EmptyTable();
    const QString origenes = ContmoduResumenIVAOrigenes(parametro("OrigenDocumentos"));
    const QString situacion = ContmoduResumenIVAFiltroSituacion(Parametros);
    QString opciones = parametro("Opciones");
    // Options may be separated by "·" or ";", so neither character can be part of an option's
    // value.
    opciones = ReemplazarTodo(QStringLiteral(";"), kCRLF, ReemplazarTodo(QStringLiteral("·"), kCRLF, opciones));
    const QString procedencia = ObtenerValorParametro(QStringLiteral("Procedencia"), opciones);

    // The outer join keeps invoices with no accounting entry; their FechaAsiento is NULL and the
    // loop decides on them with ListarSinContabilizar.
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
    // For these origins cash-basis invoices are left out of this pass. Only with "IVACaja" does a
    // second pass add their payments.
    if (sinCaja.contains(procedencia)) sql += QStringLiteral(" AND IvaCaja <> 'SI'");
    // An invoice that corrects none has '0', an empty text or NULL in the column, so all three are
    // kept.
    if (ObtenerValorParametro(QStringLiteral("Rectificativas"), opciones) == QLatin1String("NO"))
        sql += QStringLiteral("    AND (NumeroFacturaRectificada = '0' OR          NumeroFacturaRectificada = '' OR "
                              "         NumeroFacturaRectificada IS NULL) ");
    // Year and number are joined into one text, like "2023/45", because NOT IN compares a single
    // value and the number alone would not tell the year.
    if (EsSi(parametro("ExcluirNoComputables")))
        sql += QStringLiteral(" AND CAST(RECIBIDA.Ejercicio AS VARCHAR) + '/' + CAST(RECIBIDA.NumeroDocumento AS VARCHAR) NOT IN (")
               + GetClausulaINRecibidasNoComputables(StrToDateTime(parametro("DesdeFechaDocumento")),
                                                     StrToDateTime(parametro("HastaFechaDocumento")))
               + QStringLiteral(") ");
    sql += QStringLiteral("  ORDER BY NumeroDocumento");

    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(sql);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"))) return;

    const bool esModelo = EsSi(parametro("EsModelo"));
    static const QStringList detallaAutofactura = {QStringLiteral("390M"), QStringLiteral("M303"), QStringLiteral("303M"),
                                                   QStringLiteral("330G"), QStringLiteral("303N"), QStringLiteral("303A"),
                                                   QStringLiteral("300G")};
    const auto fechaContable = [&](const char *nombre) { return ConvertirTextoEnRealSimple(parametro(nombre)); };

    ContmoduResumenCompras resumen{Temporal, opciones, Parametros};
    for (q->First(); !q->Eof(); q->Next()) {
        const auto campo = [&q](const QString &nombre) { return ContmoduResumenCampo(q.get(), nombre); };
        const QString origen = ContmoduResumenTexto(q.get(), QStringLiteral("Origen"));
        const int ejercicio = int(campo(QStringLiteral("Ejercicio")));
        const int numero = int(campo(QStringLiteral("NumeroDocumento")));

        // Which invoices count.
        if (!resumen.Cuenta(q.get())) continue;
        const bool anticipo = ContmoduResumenTexto(q.get(), QStringLiteral("Anticipo")) == QLatin1String("SI");
        // In a tax form, a national advance is dated by its accounting item and not by its entry:
        // invoice 45 of 2023 is looked up as "2023/45/1". Without such an item it is left out.
        // ListarAnticipos, ListarSinContabilizar and ListarContabilizadas are not consulted on
        // this path.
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
            // Counts as not booked when the entry number is 0, the join found no entry or the
            // entry has no date. Such invoices depend on ListarSinContabilizar alone, as they have
            // no accounting date to compare with the period.
            const bool sinAsiento = int(campo(QStringLiteral("NumeroAsiento"))) == 0 || !asiento || asiento->IsNull();
            if (sinAsiento) {
                if (!EsSi(parametro("ListarSinContabilizar"))) continue;
            } else {
                // Both ends of the period are included.
                const TDateTime fecha = asiento->AsDateTime();
                if (fecha < fechaContable("DesdeFechaContable") || fecha > fechaContable("HastaFechaContable")
                    || !EsSi(parametro("ListarContabilizadas")))
                    continue;
            }
        }

        // The invoice's kind text.
        QString texto = origen;
        // The text in brackets becomes part of the row key, so these invoices are added up by the
        // kind GetOrigenAutofactura returns.
        if (detallaAutofactura.contains(procedencia) && origen == QLatin1String("Autofactura"))
            texto = QStringLiteral("Autofactura (") + GetOrigenAutofactura(ejercicio, numero, QStringLiteral("RECIBIDA")) + u')';
        // A "0" also means that nothing is corrected. The mark goes before the base kind, as in
        // "Nacional - Rectificativas - Compras", and gives corrective invoices rows of their own.
        const QString rectificada = ContmoduResumenTexto(q.get(), QStringLiteral("NumeroFacturaRectificada")).trimmed();
        if (ObtenerValorParametro(QStringLiteral("DesglosarRectificativas"), opciones) == QLatin1String("SI") && !rectificada.isEmpty()
            && rectificada != QLatin1String("0"))
            texto += QStringLiteral(" - Rectificativas");

        // Set again for each invoice, because each may be in its own currency.
        resumen.Decimales = ModuloDatos->DecimalesMoneda(int(campo(QStringLiteral("CodigoMoneda"))));
        resumen.Cambio = campo(QStringLiteral("Cambio"));
        // Lines with the same rates fall into the same rows; lines with no base write none.
        for (int n = 1; n <= 3; ++n) resumen.SumarLinea(texto, ContmoduLeerLineaIVACompras(q.get(), n));
    }
    // Runs last, and gets the options already split into lines, since it reads the settlement
    // dates from them.
    if (procedencia == QLatin1String("IVACaja")) CalculaResumenIVAComprasCaja(Temporal, Parametros, opciones);
}

void TMDContabilidad::CalculaResumenIVAComprasCaja(TKRMTable *Temporal, const QString &Parametros, const QString &Opciones)
{
    const auto parametro = [&Parametros](const char *nombre) { return ObtenerValorParametro(QString::fromLatin1(nombre), Parametros); };
    // Payments are chosen by the date their VAT was settled, taken from the options, and not by
    // the accounting dates. The condition on R.IvaCaja also drops payments whose invoice the outer
    // join did not find, as NULL never equals 'SI'.
    QString condiciones =
        QStringLiteral("WHERE ")
        + ContmoduResumenIVARango(QStringLiteral("P.NumeroEfecto"), Parametros, QStringLiteral("Documento"), QStringLiteral("ftString"))
        + QStringLiteral(" AND  P.Situacion IN ('Contabilizado','Fuera Riesgo') AND  (R.IvaCaja = 'SI') AND ")
        + ConstruirFiltroRango(QStringLiteral("P.FechaLiquidacionIVA"), ObtenerValorParametro(QStringLiteral("DesdeFechaLiquidacionIVA"), Opciones),
                               ObtenerValorParametro(QStringLiteral("HastaFechaLiquidacionIVA"), Opciones), QStringLiteral("ftDateTime"))
        + QStringLiteral(" AND ")
        + ContmoduResumenIVARango(QStringLiteral("P.CodigoCuenta"), Parametros, QStringLiteral("Cuenta"), QStringLiteral("ftString"));
    // This pass works by exclusion: each kind whose flag in the block is not "SI" adds a condition
    // against it, and OrigenDocumentos is not read. A kind missing from the table is not
    // restricted.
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
    // One row per payment, with the invoice's columns repeated on each. The numbered columns must
    // keep the names ContmoduLeerLineaIVACompras builds, because a missing one reads as 0.
    // Currency and rate are those of the payment.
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

    // Every row of this pass is of the cash-basis regime, looked up on four values.
    ContmoduResumenCompras resumen{Temporal, QStringLiteral("Regimen=RECC"), Parametros};
    // The regime set above makes Buscar and Nueva use the four-part key, so these amounts are kept
    // under RECC.
    resumen.CuotaJunta = true;
    for (q->First(); !q->Eof(); q->Next()) {
        const auto campo = [&q](const QString &nombre) { return ContmoduResumenCampo(q.get(), nombre); };
        const auto linea = [&campo](const char *prefijo, int n) { return campo(QString::fromLatin1(prefijo) + QString::number(n)); };
        if (!resumen.Cuenta(q.get())) continue;
        double total = 0;
        for (int n = 1; n <= 3; ++n) total += linea("BaseImponible", n) + linea("ImporteIVA", n) + linea("ImporteRgo", n);
        // The share of an invoice of no total is nothing: its payments add nothing.
        if (EsCero(total)) continue;
        // A payment of 605 on a total of 1210 gives a share of 0.5, so a base of 1000 with 210 of
        // VAT is added as 500 and 105. The 15 decimals keep the share practically exact; a coarser
        // rounding would make the payments of an invoice drift from its total.
        const double s = RedondearDecimales(15, campo(QStringLiteral("Importe")) / total);
        const QString texto = ContmoduResumenTexto(q.get(), QStringLiteral("Origen"));
        resumen.Decimales = ModuloDatos->DecimalesMoneda(int(campo(QStringLiteral("CodigoMoneda"))));
        resumen.Cambio = campo(QStringLiteral("Cambio"));
        resumen.Parte = s;
        for (int n = 1; n <= 3; ++n) resumen.SumarLinea(texto, ContmoduLeerLineaIVACompras(q.get(), n));
    }
}
