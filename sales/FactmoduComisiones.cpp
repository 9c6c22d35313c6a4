// TMDFacturacion: agents' commissions: the breakdown of an invoice (optionally limited to
// its collected share) and of a delivery note, with the agent's withholding and VAT on the
// commission; the check of an account mask used to post commissions; the purchasing
// central of a customer.
//
// Document numbers and codes reach SQL only as integers.
#include "sales/Factmodu.h"

#include "accounting/Contmodu.h"
#include "accounting/Efecmodu.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <cmath>
#include <functional>

namespace {

// Caps how many different pairs of commission value and kind one document can show. It also fixes
// the length of the text built by TextoDesgloseComision, which writes every slot, used or not.
constexpr int kSlotsComision = 30;

// One slot of a breakdown: the lines of one commission value and kind.
struct TLineaRegistro
{
    // Together with TipoComision this is the key of the slot. Both are copied from the first line
    // that takes it and stay unchanged while later lines are added.
    double Comision = 0;
    QString TipoComision;
    double Cantidad = 0;
    // Sum of the lines' bases while lines are being assigned; CalcularSlotsComision then
    // overwrites it with the discounted figure when discounts apply. Running that calculation
    // twice on the same slots would therefore discount twice.
    double BaseComision = 0;
    double BaseComisionCobrada = 0;
    // The base the commission is finally worked on: BaseComisionCobrada when collected receivables
    // control the result, BaseComision otherwise. It stays 0 in a slot the calculation skips, even
    // if lines were added to it.
    double ImporteBase = 0;
    // Has two phases for the kind "Importe Fijo": the lines' fixed amounts pile up here during
    // assignment and are rounded later. For the other kinds it is worked out from scratch in
    // CalcularSlotsComision.
    double ImporteComision = 0;
    double ImporteRetencion = 0;
    double ImporteIVA = 0;
    double ImporteLiquido = 0;
    // A slot that took a line keeps it, even a line of commission 0 without kind: a later
    // line of another kind goes to the next free slot.
    bool Usada = false;
};

using TDesgloseComision = std::array<TLineaRegistro, kSlotsComision>;

// A line of the document as the breakdown reads it.
struct TLineaComision
{
    // The order of these fields matters: LeerLineasComision fills the struct by position, and two
    // swapped numeric fields of the same type would still compile. The delivery note number is
    // also the key under which the VAT mode is remembered.
    int Albaran = 0;
    double Cantidad = 0;
    double Importe = 0;
    QString TipoComision;
    double Comision = 0;
    double PorcentajeIVA = 0;
};

// What the breakdown needs of the document and its agent.
struct TDocumentoComision
{
    double Cambio = 0;
    int Moneda = 0;
    // Both discounts, the withholding and the VAT rate are percentages, so 10 means 10 %, and they
    // are divided by 100 where they are applied.
    double DtoComercial = 0;
    double DtoEspecial = 0;
    double Retencion = 0;
    double PorcentajeIVAAgente = 0;
};

// A column that is missing from the result and one that is null both read as an empty text, so
// callers need no check of their own.
QString TextoComision(const TKRMQuery &q, const char *Campo)
{
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Missing and null columns count as 0. For a line's commission this means that null is treated
// like an explicit 0 and follows the same rule for lines without commission.
double NumeroComision(const TKRMQuery &q, const char *Campo)
{
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Opens a statement on a query of its own; the kernel reports a failure.
bool AbrirComision(TKRMQuery &q, const QString &Sentencia)
{
    q.SetSQLText(Sentencia);
    return TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"));
}

// The VAT rate of the agent's VAT type: 0 is no VAT, 1 to 5 the general rates; any other type
// counts as 0.
double PorcentajeIVAAgenteComision(const TKRMTable *Agente)
{
    // The range test is written in the negative so that a value that is not a number fails it too.
    // The whole-number test stops a type such as 2.5 from being cut to 2 and used as an index into
    // PorcentajeIVA.
    const double tipo = RealCampoSiExiste(Agente, QStringLiteral("TipoIVA"));
    if (!(tipo >= 1 && tipo <= 5) || tipo != std::floor(tipo) || !ModuloDatos) return 0;
    return ModuloDatos->PorcentajeIVA[int(tipo)];
}

// The line lands in the first slot of its commission value and kind, or in the first free slot
// met before one. A line that finds none among the desglose is left out (false).
bool AsignarSlotComision(TDesgloseComision &Slots, const TLineaComision &Linea, double Base)
{
    // Example: lines of 5 "Porcentaje" with base 100, 2 "Importe Fijo" with base 40 and again 5
    // "Porcentaje" with base 50 leave slot 0 with base 150 and slot 1 with base 40. Commission
    // values are compared exactly, so 5 and 5.01 take separate slots. Slots fill from the front
    // and are not released, so stopping at the first free one cannot miss a match further on.
    for (TLineaRegistro &s : Slots) {
        const bool igual = s.Usada && s.Comision == Linea.Comision && s.TipoComision == Linea.TipoComision;
        if (!igual && s.Usada) continue;
        if (!s.Usada) {
            s.Usada = true;
            s.Comision = Linea.Comision;
            s.TipoComision = Linea.TipoComision;
        }
        s.Cantidad += Linea.Cantidad;
        // A fixed amount is earned once per line, whatever its quantity: three lines of 2 give 6.
        // The sum has to be kept here because the slot holds the commission value just once and
        // does not count its lines.
        if (Linea.TipoComision == QLatin1String("Importe Fijo")) s.ImporteComision += Linea.Comision;
        s.BaseComision += Base;
        return true;
    }
    return false;
}

// The line's amount without VAT, in the base currency unless EnMonedaOriginal.
double BaseLineaComision(TMDFacturacion &Modulo, QHash<int, QString> &Modalidades, const TLineaComision &Linea, double Cambio,
                         bool EnMonedaOriginal)
{
    // The VAT mode belongs to the delivery note, so it is asked once per note and reused for its
    // other lines. The map must live as long as the loop over the lines, which is why the caller
    // owns it.
    if (!Modalidades.contains(Linea.Albaran)) Modalidades.insert(Linea.Albaran, Modulo.CalculaModalidadIVASerie(Linea.Albaran));
    double base = Linea.Importe;
    // Takes the VAT out of a price that includes it: 121 at 21 % becomes 100. This comes before
    // the currency conversion and is not rounded here.
    if (Modalidades.value(Linea.Albaran).trimmed() == QLatin1String("IVA Incluido")) base = base / (1 + Linea.PorcentajeIVA / 100);
    if (!EnMonedaOriginal && ModuloDatos) base = ModuloDatos->ValorAlCambio(base, Cambio, QString());
    return base;
}

// The amounts of every slot that qualifies, in order; Cobrado < 0: no collected share.
double CalcularSlotsComision(TDesgloseComision &Slots, const TDocumentoComision &Doc, bool AplicarDtos, bool EnMonedaOriginal,
                             bool IncluirSinComision, bool ControlEfectosCobrados, double Cobrado, double Total)
{
    const int decimales = EnMonedaOriginal && ModuloDatos ? ModuloDatos->DecimalesMoneda(Doc.Moneda) : 0;
    // One rounding for the whole calculation: the decimals of the document's currency when amounts
    // stay in it, the base currency's rounding otherwise. In the second case decimales is not
    // used.
    const std::function<double(double)> Rd = [&](double v) {
        return EnMonedaOriginal ? RedondearDecimales(decimales, v) : RedondearImporte(v);
    };
    double suma = 0;
    for (TLineaRegistro &s : Slots) {
        // An unused slot has an empty kind and drops out here, as does a used slot whose lines had
        // no kind. Skipped slots add nothing to the total but still appear in the text with their
        // commission and quantity.
        if (s.TipoComision.isEmpty() || (s.Comision == 0 && !IncluirSinComision)) continue;
        if (AplicarDtos) {
            // The discounts are chained, not added, and rounded after each step: 1000 with 10 %
            // and 5 % goes to 900 and then 855, not 850. Changing the order or joining the steps
            // can move the last decimal.
            s.BaseComision = Rd(s.BaseComision * (1 - Doc.DtoComercial / 100));
            s.BaseComision = Rd(s.BaseComision * (1 - Doc.DtoEspecial / 100));
        }
        if (Cobrado >= 0) {
            // Example: 500 collected of a total of 2000 gives 0.25, so a base of 800 counts as
            // 200. A total of 0 makes the quotient infinite or not a number, and the finite test
            // turns that into a collected base of 0.
            const double cociente = Cobrado / Total;
            s.BaseComisionCobrada = std::isfinite(cociente) ? Rd(s.BaseComision * cociente) : 0;
        }
        s.ImporteBase = ControlEfectosCobrados ? s.BaseComisionCobrada : s.BaseComision;
        // This is the one kind that depends on ImporteBase, and so on discounts and on the
        // collected share. The kinds by quantity and of fixed amount ignore both, and an unknown
        // kind yields 0.
        if (s.TipoComision == QLatin1String("Porcentaje")) s.ImporteComision = Rd(s.ImporteBase * s.Comision / 100);
        else if (s.TipoComision == QLatin1String("Importe por Cantidad")) s.ImporteComision = Rd(s.Cantidad * s.Comision);
        else if (s.TipoComision == QLatin1String("Importe Fijo")) s.ImporteComision = Rd(s.ImporteComision);
        else s.ImporteComision = 0;
        // Withholding and VAT are both taken on the rounded commission: a commission of 100 with
        // 15 % withheld and 21 % VAT gives 15 and 21, and a liquid amount of 106.
        s.ImporteRetencion = Rd(Doc.Retencion * s.ImporteComision / 100);
        s.ImporteIVA = Rd(s.ImporteComision * Doc.PorcentajeIVAAgente / 100);
        s.ImporteLiquido = s.ImporteComision + s.ImporteIVA - s.ImporteRetencion;
        // The total adds commissions before VAT and withholding, so it is not the sum of the
        // liquid amounts in the text.
        suma += s.ImporteComision;
    }
    return suma;
}

// The total, "|", then each slot's kind, commission, base, commission amount, withholding,
// VAT, liquid amount and quantity joined by ";" and followed by "|".
QString TextoDesgloseComision(const TDesgloseComision &Slots, double Suma)
{
    // Every slot is written, so a reader finds the total in piece 0 and slot n in piece n + 1 when
    // splitting by "|". The text also ends in "|", which leaves an empty last piece.
    QString texto = FloatToStr(Suma) + u'|';
    for (const TLineaRegistro &s : Slots)
        texto += QStringList{s.TipoComision,
                             FloatToStr(s.Comision),
                             FloatToStr(s.ImporteBase),
                             FloatToStr(s.ImporteComision),
                             FloatToStr(s.ImporteRetencion),
                             FloatToStr(s.ImporteIVA),
                             FloatToStr(s.ImporteLiquido),
                             FloatToStr(s.Cantidad)}
                     .join(u';')
                 + u'|';
    return texto;
}

// Reads the document's lines; false when the statement failed (the kernel reported it).
bool LeerLineasComision(const QString &Sentencia, QList<TLineaComision> &Lineas)
{
    TKRMQuery q;
    if (!AbrirComision(q, Sentencia)) return false;
    // The kind is trimmed on reading because slots and calculation compare it with exact texts;
    // padding from the column would otherwise split slots and match no kind.
    for (q.First(); !q.Eof(); q.Next())
        Lineas << TLineaComision{int(NumeroComision(q, "NumeroAlbaran")), NumeroComision(q, "Cantidad"), NumeroComision(q, "Importe"),
                                 TextoComision(q, "TipoComision").trimmed(), NumeroComision(q, "Comision"),
                                 NumeroComision(q, "PorcentajeIVA")};
    return true;
}

// Copies what is needed from the current rows, so both tables must already stand on the right
// document and agent. The calculation then no longer depends on where the tables are positioned.
TDocumentoComision DocumentoComision(const TKRMTable *Documento, const TKRMTable *Agente)
{
    TDocumentoComision d;
    d.Cambio = RealCampoSiExiste(Documento, QStringLiteral("Cambio"));
    d.Moneda = int(RealCampoSiExiste(Documento, QStringLiteral("CodigoMoneda")));
    d.DtoComercial = RealCampoSiExiste(Documento, QStringLiteral("DtoComercial"));
    d.DtoEspecial = RealCampoSiExiste(Documento, QStringLiteral("DtoEspecial"));
    d.Retencion = RealCampoSiExiste(Agente, QStringLiteral("Retencion"));
    d.PorcentajeIVAAgente = PorcentajeIVAAgenteComision(Agente);
    return d;
}

} // namespace

// Answers the text of TextoDesgloseComision, or an empty one when a table does not open, the
// invoice or its agent is not found, or a statement fails. The lines are grouped into slots first,
// then the collected amount is summed, and both meet in CalcularSlotsComision. Opciones is
// searched for option names inside the text, so several can be given together.
QString TMDFacturacion::TotalesComisionFactura(int NumeroFactura, bool AplicarDtos, bool ControlEfectosCobrados, bool EnMonedaOriginal,
                                               const QString &Opciones)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.AbrirEIniciarTablaOK");
    if (!modulo.AbrirEIniciarTablaOK(Factura) || !modulo.AbrirEIniciarTablaOK(Agente)) return QString();
    if (!Factura->FindKey({Variant(NumeroFactura)})) return QString();
    if (!Agente->FindKey({Variant(int(RealCampoSiExiste(Factura, QStringLiteral("CodigoAgente"))))})) return QString();
    const TDocumentoComision doc = DocumentoComision(Factura, Agente);
    const bool sinComision = Opciones.contains(QLatin1String("IncluirLineasSinComision"));
    const QString numero = QString::number(NumeroFactura);

    QList<TLineaComision> lineas;
    if (!LeerLineasComision(QStringLiteral("SELECT L.NumeroAlbaran, L.Linea, L.Cantidad, L.Importe,   L.TipoComision, L.Comision, "
                                           "A.CodigoAgente, L.PorcentajeIVA   FROM LALBARAN L JOIN ALBARAN A   ON L.NumeroAlbaran = "
                                           "A.NumeroAlbaran   WHERE L.NumeroFactura = ")
                                + numero + QStringLiteral("\r\n  ORDER BY L.NumeroFactura, L.NumeroAlbaran, L.Linea"),
                            lineas))
        return QString();
    TDesgloseComision desglose;
    QHash<int, QString> modalidades;
    for (const TLineaComision &l : lineas) {
        // Lines without commission are dropped before assignment so that they do not use up slots,
        // unless the option asks for them.
        if (l.Comision == 0 && !sinComision) continue;
        AsignarSlotComision(desglose, l, BaseLineaComision(*this, modalidades, l, doc.Cambio, EnMonedaOriginal));
    }

    // The collected share: posted receivables (with the option, also those not yet posted)
    // whose commission has not been settled.
    if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad.GetEjercicio"));
    const bool noContabilizados = Opciones.contains(QLatin1String("IncluirEfectosNoContabilizados"));
    // Checked before the loop because MDEfectos is used there without a further test, and just
    // when this option is on.
    if (noContabilizados && !MDEfectos) throw ENoDisponible(QStringLiteral("TMDEfectos.EsEfectoCobroContabilizado"));
    const int ejercicio = MDContabilidad->GetEjercicio(Factura->FieldByName(QStringLiteral("Fecha"))->AsDateTime());
    TKRMQuery cobros;
    // The receivables are found by fiscal year and invoice number together, the year being that of
    // the invoice's date. This reading takes place whether or not ControlEfectosCobrados is set.
    if (!AbrirComision(cobros, QStringLiteral("SELECT Ejercicio, NumeroEfecto, Importe, Situacion, FechaLiquidacionComision   FROM COBRO   "
                                              "WHERE Ejercicio = ")
                                   + QString::number(ejercicio) + QStringLiteral("  AND NumeroEfecto = ") + numero))
        return QString();
    double cobrado = 0;
    for (cobros.First(); !cobros.Eof(); cobros.Next()) {
        const QString situacion = TextoComision(cobros, "Situacion").trimmed();
        const bool cuenta = situacion == QLatin1String("Contabilizado") || (noContabilizados && !MDEfectos->EsEfectoCobroContabilizado(situacion));
        const TField *liquidacion = cobros.FindField(QStringLiteral("FechaLiquidacionComision"));
        // A settlement date of 0 counts as no date, just like null, so such a receivable is still
        // part of the collected share.
        const bool liquidada = liquidacion && !liquidacion->IsNull() && liquidacion->AsDateTime() != 0;
        if (cuenta && !liquidada) cobrado += NumeroComision(cobros, "Importe");
    }
    double total = RealCampoSiExiste(Factura, QStringLiteral("TotalFactura"));
    if (!EnMonedaOriginal) {
        // The collected share and the total are compared in the same currency as the bases.
        cobrado = modulo.ValorAlCambio(cobrado, doc.Cambio, QString());
        total = modulo.ValorAlCambio(total, doc.Cambio, QString());
    }
    const double suma = CalcularSlotsComision(desglose, doc, AplicarDtos, EnMonedaOriginal, sinComision, ControlEfectosCobrados, cobrado, total);
    return TextoDesgloseComision(desglose, suma);
}

// Works like the invoice breakdown but without a collected share or options. An empty text means
// that one of the four tables did not open, that the note or its agent was not found, or that the
// lines could not be read.
QString TMDFacturacion::TotalesComisionAlbaran(int NumeroAlbaran, bool AplicarDtos, bool EnMonedaOriginal)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.AbrirEIniciarTablaOK");
    if (!modulo.AbrirEIniciarTablaOK(Albaran) || !modulo.AbrirEIniciarTablaOK(LAlbaran) || !modulo.AbrirEIniciarTablaOK(Agente)
        || !modulo.AbrirEIniciarTablaOK(Cobro))
        return QString();
    if (!Albaran->FindKey({Variant(NumeroAlbaran)})) return QString();
    if (!Agente->FindKey({Variant(int(RealCampoSiExiste(Albaran, QStringLiteral("CodigoAgente"))))})) return QString();
    const TDocumentoComision doc = DocumentoComision(Albaran, Agente);

    QList<TLineaComision> lineas;
    if (!LeerLineasComision(QStringLiteral("SELECT NumeroAlbaran, Linea, Cantidad, Importe, TipoComision, Comision, PorcentajeIVA   FROM "
                                           "LALBARAN   WHERE NumeroAlbaran = ")
                                + QString::number(NumeroAlbaran) + QStringLiteral("  ORDER BY NumeroAlbaran, Linea"),
                            lineas))
        return QString();
    TDesgloseComision desglose;
    QHash<int, QString> modalidades;
    for (const TLineaComision &l : lineas)
        if (l.Comision != 0) AsignarSlotComision(desglose, l, BaseLineaComision(*this, modalidades, l, doc.Cambio, EnMonedaOriginal));
    // The -1 says that there is no collected share, which also keeps the total of 0 from being
    // used as a divisor. The full base is used because ControlEfectosCobrados is false.
    const double suma = CalcularSlotsComision(desglose, doc, AplicarDtos, EnMonedaOriginal, false, false, -1, 0);
    return TextoDesgloseComision(desglose, suma);
}

// Fills both arrays by position: 0 for the concept function "Comisionistas Varios", 1 for
// "Comisiones". Answers true when every account read exists and both positions got one, and
// reports each problem with a message. If LMASCARA does not open it answers true at once and
// leaves the arrays as they came.
bool TMDFacturacion::TestMascaraComisionesOK(int NumeroMascara, std::array<QString, 2> &CuentasMascara,
                                             std::array<int, 2> &ConceptosMascara)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.AbrirEIniciarTablaOK");
    if (!modulo.AbrirEIniciarTablaOK(LMascara)) return true;
    CrearTablasQueFaltan({"CUENTA", "CONCEPTO"});
    // Cleared before reading because the checks after the loop take an empty account to mean that
    // the mask has no line for that function.
    CuentasMascara = {QString(), QString()};
    ConceptosMascara = {0, 0};

    bool correcta = true;
    TKRMQuery q;
    if (AbrirComision(q, QStringLiteral("SELECT NumeroMascara, Linea, CodigoCuenta, CodigoConcepto   FROM LMASCARA   WHERE NumeroMascara = ")
                             + QString::number(NumeroMascara) + QStringLiteral("  ORDER BY NumeroMascara, Linea"))) {
        for (q.First(); !q.Eof(); q.Next()) {
            const QString cuenta = TextoComision(q, "CodigoCuenta");
            if (!modulo.ExisteRegistroSinTabla(QStringLiteral("CUENTA"), cuenta, QString())) {
                MensajeSegunSilencio(QStringLiteral("¡ No existe la Cuenta ") + cuenta + QStringLiteral(" definida en la máscara !"));
                correcta = false;
                // The first unknown account ends the reading, so functions defined on later lines
                // stay empty and can add their own messages below.
                break;
            }
            const int concepto = int(NumeroComision(q, "CodigoConcepto"));
            bool fallida = false;
            const QString funcion = QuitarCRLFFinal(TModuloDatos::EjecutarSentenciaSQL(
                                                        QStringLiteral("SELECT Funcion FROM CONCEPTO WHERE Codigo = ") + QString::number(concepto),
                                                        QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida))
                                        .trimmed();
            if (fallida) continue;
            // Lines with another function are ignored. If two lines share a function, the later
            // one by Linea replaces the account and concept of the earlier.
            const int indice = funcion == QLatin1String("Comisionistas Varios") ? 0 : funcion == QLatin1String("Comisiones") ? 1 : -1;
            if (indice < 0) continue;
            CuentasMascara[indice] = cuenta;
            ConceptosMascara[indice] = concepto;
        }
    }
    if (CuentasMascara[0].isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡La máscara no tiene definida una cuenta de comisionistas varios!"));
        correcta = false;
    }
    if (CuentasMascara[1].isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡La máscara no tiene definida una cuenta de comisiones!"));
        correcta = false;
    }
    return correcta;
}

// Answers the first central in Codigo order when the customer belongs to several, and 0 when there
// is none or the answer does not read as a whole number.
int TMDFacturacion::CentralCompra(int CodigoCliente)
{
    CrearTablasQueFaltan({"LCENTRAL"});
    const QString respuesta = TModuloDatos::EjecutarSentenciaADOSQL(
        QStringLiteral("SELECT TOP 1 Codigo FROM LCENTRAL WHERE CodigoCliente = ") + Entrecomillar(QString::number(CodigoCliente))
            + QStringLiteral(" ORDER BY Codigo"),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    bool esNumero = false;
    const int central = respuesta.section(QStringLiteral("\r\n"), 0, 0).trimmed().toInt(&esNumero);
    return esNumero ? central : 0;
}
