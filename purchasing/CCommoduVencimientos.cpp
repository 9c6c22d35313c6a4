// TMDCompras: the due dates of a purchase invoice: one payment bill (PAGO) per instalment of
// its payment form, or one collection bill (COBRO) per instalment of a negative invoice while
// negative bills are not managed as payments, each due date corrected by the fixed payment
// days, the due-date shift period and the late-payment limit. The bills go to the database of
// the invoice's accounting company, chosen again at every call.
#include "purchasing/CCommodu.h"

#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "purchasing/CcomConsultaRepetida.h"
#include "purchasing/CcomGrabarFila.h"
#include "purchasing/CcommodX.h"

#include "accounting/Efecmodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"

#include <cmath>
#include <memory>

namespace {

// Day `dia` of the date's month, cut to the month's last day.
TDateTime VencimientosDia(TDateTime Fecha, int Dia)
{
    int anio = 0, mes = 0, dia = 0;
    DecodeDate(Fecha, anio, mes, dia);
    // Day 31 in a month of 30 days gives the 30th; without the cut EncodeDate would get a day that
    // does not exist.
    return EncodeDate(anio, mes, qMin(Dia, DaysInAMonth(anio, mes)));
}

// Whole days from one date to another, on their integer parts.
qint64 VencimientosDias(TDateTime Desde, TDateTime Hasta)
{
    // The integer part of a TDateTime is its day, so the hours do not count: from 23:00 to 01:00
    // of the next day is one day.
    return qint64(std::trunc(Hasta)) - qint64(std::trunc(Desde));
}

// A date plus `Dias` days, as calendar days or as months of 30 days.
TDateTime VencimientosSumar(TDateTime Fecha, int Dias, bool Naturales)
{
    if (Naturales) return IncDay(Fecha, Dias);
    // 60 days are two months and keep the day of the month. The division is made with decimals
    // before rounding: 50 days give 1.67 and so 2 months, where a whole division would give 1.
    return IncMonth(Fecha, int(RedondearEntero(Dias / 30.0L)));
}

QString VencimientosTexto(const TKRMQuery &q, const char *Campo)
{
    return q.FieldByName(QString::fromLatin1(Campo))->AsString().trimmed();
}

double VencimientosNumero(const TKRMQuery &q, const char *Campo)
{
    return q.FieldByName(QString::fromLatin1(Campo))->AsFloat();
}

} // namespace

// Reads the days of the supplier in CodigoProveedorVto, which has to be set before. Used by the
// adjustments that are called on their own; CalcularVencimientosFactura has the days in the row it
// already read.
void TMDCompras::DiasPago(int &d1, int &d2, int &d3)
{
    const std::unique_ptr<TKRMQuery> p = almacen::Abrir(
        nullptr, QStringLiteral("SELECT DiaPago1, DiaPago2, DiaPago3 FROM PROVEEDR WHERE Codigo = ") + QString::number(CodigoProveedorVto));
    DiasPago(p.get(), d1, d2, d3);
}

// The query may be null or at its end; it then counts as a supplier without payment days.
void TMDCompras::DiasPago(const TKRMQuery *Proveedor, int &d1, int &d2, int &d3)
{
    d1 = d2 = d3 = 0;
    if (Proveedor && !Proveedor->Eof()) {
        const auto dia = [&](const char *c) {
            const TField *f = Proveedor->FieldByName(QString::fromLatin1(c));
            // A null day counts as 0, that is, not set.
            return f->IsNull() ? 0 : int(f->AsFloat());
        };
        d1 = dia("DiaPago1");
        d2 = dia("DiaPago2");
        d3 = dia("DiaPago3");
    }
    // The three days are taken as a set: with 15, 0, 0 at the supplier and 5, 20, 0 in the
    // parameters, the result is 15, 0, 0 and not a mixture.
    if (d1 != 0 || d2 != 0 || d3 != 0) return;
    d1 = int(RealCampoSiExiste(Parametros, QStringLiteral("DiaPago1")));
    d2 = int(RealCampoSiExiste(Parametros, QStringLiteral("DiaPago2")));
    d3 = int(RealCampoSiExiste(Parametros, QStringLiteral("DiaPago3")));
}

// For a call on its own: refreshes the parameters before reading the days, because DiasPago falls
// back on them.
void TMDCompras::AjustarDiasPagoFijos()
{
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Registro"));
    int d1, d2, d3;
    DiasPago(d1, d2, d3);
    AjustarDiasPagoFijos(d1, d2, d3);
}

// Moves FechaVto forward to the next payment day. With days 10 and 25, the 7th goes to the 10th,
// the 18th to the 25th and the 28th to the 10th of the next month. The comparisons go from d1 to
// d3, so the days have to come in ascending order.
void TMDCompras::AjustarDiasPagoFijos(int d1, int d2, int d3)
{
    // Without a first day there is no adjustment, and "NO" in the payment form's AFavorLibrado
    // switches it off.
    if (d1 <= 0 || AFavorLibrado == QLatin1String("NO")) return;
    const int d = DayOf(FechaVto);
    if (d <= d1)
        FechaVto = VencimientosDia(FechaVto, d1);
    else if (d2 > 0 && d <= d2)
        FechaVto = VencimientosDia(FechaVto, d2);
    else if (d3 > 0 && d <= d3)
        FechaVto = VencimientosDia(FechaVto, d3);
    else
        FechaVto = VencimientosDia(IncMonth(FechaVto, 1), d1);
}

// Refreshes the parameters and then applies the shift period to FechaVto.
void TMDCompras::AjustarPeriodoVencimientos()
{
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Registro"));
    AjustarPeriodoVencimientosLeidos();
}

// Replaces a due date that falls in the period set in the parameters by one fixed date. It trusts
// the row already in memory, so the caller has to have refreshed Parametros; in the instalment
// loop that is done once for all of them.
void TMDCompras::AjustarPeriodoVencimientosLeidos()
{
    const TField *desde = Parametros->FindField(QStringLiteral("DesdeFechaVto"));
    const TField *hasta = Parametros->FindField(QStringLiteral("HastaFechaVto"));
    const TField *nueva = Parametros->FindField(QStringLiteral("NuevaFechaVto"));
    // A period without both ends does not apply.
    if (!desde || !hasta || !nueva || desde->IsNull() || hasta->IsNull()) return;
    // Both ends belong to the period.
    if (desde->AsDateTime() <= FechaVto && FechaVto <= hasta->AsDateTime()) FechaVto = nueva->AsDateTime();
}

// For a call on its own; the overload below takes the days already read and leaves the parameters
// alone.
void TMDCompras::CalcularLeyMorosidad(TDateTime FechaFactura)
{
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Registro"));
    int d1, d2, d3;
    DiasPago(d1, d2, d3);
    CalcularLeyMorosidad(FechaFactura, d1, d2, d3);
}

// Brings FechaVto back until it is within the limit of days from the invoice, stepping down
// through the payment days so that the date stays on one of them where possible. With days 5 and
// 20, a date on the 20th goes to the 5th of its month, then to the 20th of the month before, and
// so on.
void TMDCompras::CalcularLeyMorosidad(TDateTime FechaFactura, int d1, int d2, int d3)
{
    int limite = 0;
    // AFavorLibrado holds the limit when it is a number; a text such as "NO" or an empty one sets
    // no limit.
    if (!TryStrToInt(AFavorLibrado, limite) || limite <= 0) return;
    // The last day allowed. It is exactly `limite` days from the invoice, so setting it ends the
    // loop.
    const TDateTime tope = IncDay(DateOf(FechaFactura), limite);
    while (VencimientosDias(FechaFactura, FechaVto) > limite) {
        const TDateTime anterior = FechaVto;
        const int d = DayOf(FechaVto);
        if (d1 == 0 && d2 == 0 && d3 == 0)
            FechaVto = tope;
        else if (d3 != 0 && d == d3) {
            // From the third day to the second, or to the first when there is no second.
            if (d2 != 0)
                FechaVto = VencimientosDia(FechaVto, d2);
            else if (d1 != 0)
                FechaVto = VencimientosDia(FechaVto, d1);
        } else if (d2 != 0 && d == d2) {
            if (d1 != 0) FechaVto = VencimientosDia(FechaVto, d1);
        } else if (d1 != 0 && d == d1) {
            // From the lowest day to the highest one set, a month earlier. With a single payment
            // day this goes back a whole month on the same day.
            FechaVto = VencimientosDia(IncMonth(VencimientosDia(FechaVto, 1), -1), d3 != 0 ? d3 : d2 != 0 ? d2 : d1);
        } else {
            // A date that is not on a payment day, for instance one set by the shift period, goes
            // directly to the limit.
            FechaVto = tope;
        }
        // A step that cannot move the date (its day is a payment day without a lower one)
        // ends at the limit.
        if (FechaVto == anterior) FechaVto = tope;
    }
}

// Leaves Pago and Cobro open on the books of the given company. Reopening is avoided when the last
// call left them on the same company and nobody has altered them since; false means that one of
// them could not be opened.
bool TMDCompras::AbrirEfectosEmpresa(int EmpresaContable)
{
    // Being open is not enough: other code uses these tables too, and a range, a filter, another
    // index, another database or an edit in progress makes them unfit for writing the bills.
    const auto comoAbierta = [&](const TKRMTable *t, const QString &baseDatos) {
        return m_empresaEfectos == EmpresaContable && t->Active() && t->State() == TDataSetState::dsBrowse
               && t->DatabaseName() == baseDatos && t->Range().isEmpty() && !t->Filtered() && t->IndexName().isEmpty();
    };
    if (comoAbierta(Pago, m_baseDatosPago) && comoAbierta(Cobro, m_baseDatosCobro)) return true;
    // Forgotten before the change, so that if the second table fails the next call does not take
    // the first one for a finished pair.
    m_empresaEfectos = -1;
    for (TKRMTable *t : {Pago, Cobro}) {
        // Closed before its database is changed.
        t->Close();
        // Company 0 and the current company use the usual database of the bills; any other needs
        // the alternative one.
        if (EmpresaContable != 0 && EmpresaContable != CodigoEmpresaActual) {
            if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.AsignarDatabaseNameAlternativo"));
            fGENEINIC->AsignarDatabaseNameAlternativo(t, EmpresaContable);
            if (!fGENEINIC->AperturaTablaOK(t)) return false;
        } else {
            t->SetDatabaseName(BaseDatosEfectos);
            if (!AbrirEIniciarTabla(t)) return false;
        }
    }
    // Noted only when both tables are open, with the database names they really got, which the
    // next call compares.
    m_empresaEfectos = EmpresaContable;
    m_baseDatosPago = Pago->DatabaseName();
    m_baseDatosCobro = Cobro->DatabaseName();
    return true;
}

// Reads the invoice with its payment form and supplier, then writes one bill per instalment,
// correcting each due date on the way. FechaVto, ImporteVto, TotalImporteVto, NumeroOrden,
// AFavorLibrado and CodigoProveedorVto are members through which the steps pass their values, so
// calculations cannot be interleaved on one module. DecimalesLeidos may be null; it saves asking
// for the decimals of currencies already known.
void TMDCompras::CalcularVencimientosFactura(int Ejercicio, int NumeroDocumento, int EmpresaContable,
                                             const QHash<int, int> *DecimalesLeidos)
{
    // An extension that implements the method replaces the whole calculation, not a part of it.
    if (TMDComprasExt::MetodoExtImplementado(QStringLiteral("CalcularVencimientosFactura"))) {
        if (!MDComprasExt) throw ENoDisponible(QStringLiteral("TMDComprasExt.CalcularVencimientosFactura"));
        MDComprasExt->CalcularVencimientosFactura(Ejercicio, NumeroDocumento, EmpresaContable);
        return;
    }
    // The modules needed later are checked here, before any bill is written.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DecimalesMoneda"));
    if (!MDEfectos) throw ENoDisponible(QStringLiteral("TMDEfectos.Parametros"));
    // Books of another company that cannot be opened stop the calculation before any bill.
    if (fGENEINIC) {
        // The answer is the reason why the books cannot be used; an empty text means that they
        // can.
        const QString libros = fGENEINIC->ComprobarEmpresaContable(EmpresaContable);
        if (!libros.isEmpty()) throw EDatabaseError(libros);
    }
    // 1 and 2. The tables that are open already stay as they are: the bills are computed from
    // statements, and only PAGO and COBRO are written.
    for (TKRMTable *t : {FacturaC, FPago, Moneda, Proveedor})
        if (!t->Active() && !AbrirEIniciarTabla(t)) return;
    if (!AbrirEfectosEmpresa(EmpresaContable)) return;

    // 3. The invoice, its payment form and its supplier, read together: a form or supplier
    // that is missing leaves its key null.
    if (!m_facturaVencimientos)
        m_facturaVencimientos = std::make_unique<compras::ConsultaRepetida>(
            QStringLiteral("SELECT F.Fecha, F.CodigoFPago, F.CodigoProveedor, F.TotalFactura, F.ImporteAnticipo, "
                           "F.ImporteRetencionIRPF, F.CodigoMoneda, F.Cambio, F.CodigoEntidad, F.CodigoSucursal, "
                           "F.DigitosControl, F.NumeroCuenta, F.CodigoSWIFT, F.CodigoIBAN, FP.Codigo AS CodigoFormaPagoLeida, "
                           "FP.NumeroEfectos, FP.DiasPrimero, FP.DiasCadencia, FP.DiasNaturales, FP.AFavorLibrado, "
                           "FP.DomiciliacionFactura, FP.SituacionEfectoPago, P.Codigo AS CodigoProveedorLeido, "
                           "P.CuentaContable, P.CodigoBancoPago, P.HaceIvaCaja, P.DiaPago1, P.DiaPago2, P.DiaPago3 "
                           "FROM FACTURAC F LEFT OUTER JOIN FPAGO FP ON FP.Codigo = ISNULL(F.CodigoFPago, 0) "
                           "LEFT OUTER JOIN PROVEEDR P ON P.Codigo = ISNULL(F.CodigoProveedor, 0) WHERE F.Ejercicio = :Ejercicio "
                           "AND F.NumeroDocumento = :NumeroDocumento AND F.EmpresaContable = :EmpresaContable"));
    // The prepared query is kept between calls and only its three values change.
    const compras::LecturaRepetida factura(*m_facturaVencimientos, {{QStringLiteral("Ejercicio"), Variant(Ejercicio)},
                                                                    {QStringLiteral("NumeroDocumento"), Variant(NumeroDocumento)},
                                                                    {QStringLiteral("EmpresaContable"), Variant(EmpresaContable)}});
    if (!factura || factura->Eof()) {
        MensajeSegunSilencio(QStringLiteral("¡ No es posible calcular los vencimientos porque no existe la factura !"));
        return;
    }
    // Invoice, payment form and supplier are one row; the separate names only show which table a
    // column comes from.
    const TKRMQuery *const fpago = &*factura;
    if (fpago->FieldByName(QStringLiteral("CodigoFormaPagoLeida"))->IsNull()) {
        MensajeSegunSilencio(QStringLiteral("¡ No es posible calcular los vencimientos porque no existe la forma de pago !"));
        return;
    }
    // Set before the payment days and the account are worked out, since both may fall back on this
    // code or on what is read with it.
    CodigoProveedorVto = int(VencimientosNumero(*factura, "CodigoProveedor"));
    const TKRMQuery *const proveedor = &*factura;
    if (proveedor->FieldByName(QStringLiteral("CodigoProveedorLeido"))->IsNull()) {
        MensajeSegunSilencio(QStringLiteral("¡ No es posible calcular los vencimientos porque no existe el proveedor !"));
        return;
    }

    // 4.
    AFavorLibrado = VencimientosTexto(*fpago, "AFavorLibrado");
    const TDateTime fechaFactura = factura->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    const double totalFactura = VencimientosNumero(*factura, "TotalFactura");
    // What is shared among the instalments: 1000 with an advance of 200 and a withholding of 50
    // leaves 750.
    const double total = totalFactura - VencimientosNumero(*factura, "ImporteAnticipo")
                         - VencimientosNumero(*factura, "ImporteRetencionIRPF");
    // With 0 instalments the loop below does not run, so nothing is divided by 0 and no bill is
    // written.
    const int efectos = int(VencimientosNumero(*fpago, "NumeroEfectos"));
    const bool naturales = VencimientosTexto(*fpago, "DiasNaturales") == QLatin1String("SI");
    const int moneda = int(VencimientosNumero(*factura, "CodigoMoneda"));
    // Without a table of decimals this is an empty iterator that must not be read; the next line
    // tests the pointer first.
    const auto leidos = DecimalesLeidos ? DecimalesLeidos->constFind(moneda) : QHash<int, int>::const_iterator();
    const int decimales = DecimalesLeidos && leidos != DecimalesLeidos->cend() ? *leidos : ModuloDatos->DecimalesMoneda(moneda);
    const QString domiciliacion = VencimientosTexto(*fpago, "DomiciliacionFactura");
    // The bills' parameters decide only where a negative invoice's bills go.
    const auto efectosNegativos = [&] {
        TModuloDatos::RefrescarTabla(MDEfectos->Parametros, QStringLiteral("Registro"));
        return TextoCampoSiExiste(MDEfectos->Parametros, QStringLiteral("GestionEfectosNegativos")).trimmed() == QLatin1String("SI");
    };
    // The sign is that of the invoice's total, before the advance and the withholding. The
    // parameters are read only for a negative invoice, because && stops at the first false.
    const bool cobros = totalFactura < 0 && !efectosNegativos();
    QString cuenta = VencimientosTexto(*proveedor, "CuentaContable");
    // A supplier without an account is identified in the bill by its code.
    if (cuenta.isEmpty()) cuenta = QString::number(CodigoProveedorVto);
    const bool ivaCaja = proveedor->FieldByName(QStringLiteral("HaceIvaCaja"))->AsString() == QLatin1String("SI");
    // The parameters and the payment days, read once for all the instalments.
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Registro"));
    int d1, d2, d3;
    DiasPago(proveedor, d1, d2, d3);

    // The bills in one unit of work: a bill that cannot be posted leaves none of them, and those
    // of another company's books go with the unit when it fails.
    UnidadTrabajoServicio unidad;
    // Noted inside the unit and before the first bill: the condition tells which bills of the
    // other company's books belong to this invoice.
    if (fGENEINIC)
        fGENEINIC->AnotarEfectosOtraEmpresa(EmpresaContable, QStringLiteral("Ejercicio = ") + QString::number(Ejercicio)
                                                                 + QStringLiteral(" AND NumeroEfecto = ") + QString::number(NumeroDocumento));
    // The counter is the member itself, so it holds efectos + 1 when the loop ends.
    for (NumeroOrden = 1; NumeroOrden <= efectos; ++NumeroOrden) {
        // 4.1 and 4.2.
        if (NumeroOrden == 1) {
            FechaVto = VencimientosSumar(fechaFactura, int(VencimientosNumero(*fpago, "DiasPrimero")), naturales);
            // Rounded to the currency's decimals: 100 in 3 instalments gives 33.33.
            ImporteVto = RedondearDecimales(decimales, total / efectos);
            TotalImporteVto = 0;
        } else {
            // Counted from the previous due date after its corrections, not from the invoice: if
            // the first moved from the 18th to the 25th, the second starts from the 25th.
            FechaVto = VencimientosSumar(FechaVto, int(VencimientosNumero(*fpago, "DiasCadencia")), naturales);
        }
        // The last instalment takes what is left, so that the sum matches the total: 100 - 66.66 =
        // 33.34.
        if (NumeroOrden == efectos) ImporteVto = RedondearDecimales(decimales, total - TotalImporteVto);
        TotalImporteVto += ImporteVto;
        // 4.3 to 4.5.
        AjustarDiasPagoFijos(d1, d2, d3);
        AjustarPeriodoVencimientosLeidos();
        // The limit comes last because the two steps before it can move the date forward beyond
        // it.
        CalcularLeyMorosidad(fechaFactura, d1, d2, d3);

        // 4.6. One bill.
        TKRMTable *efecto = cobros ? Cobro : Pago;
        // The values are gathered first and written together by GrabarFila.
        compras::FilaNueva fila;
        const auto campo = [&](const char *nombre, const Variant &valor) {
            fila.insert(efecto->FieldByName(QString::fromLatin1(nombre)), valor);
        };
        campo("Ejercicio", Variant(Ejercicio));
        campo("NumeroEfecto", Variant(NumeroDocumento));
        // Collection bills are numbered from 101, apart from the payment bills, which begin at 1.
        campo("NumeroOrden", Variant(cobros ? NumeroOrden + 100 : NumeroOrden));
        campo("FechaVencimiento", Variant::fromDateTime(FechaVto));
        // Only for payments to a supplier with HaceIvaCaja, and on the corrected due date.
        if (!cobros && ivaCaja) campo("FechaLiquidacionIVA", Variant::fromDateTime(FechaVto));
        campo("CodigoCuenta", Variant(cuenta));
        campo("Situacion", Variant(cobros ? QStringLiteral("Pendiente Aceptar") : VencimientosTexto(*fpago, "SituacionEfectoPago")));
        campo("FechaFactura", Variant::fromDateTime(fechaFactura));
        // A negative invoice gives negative instalments; the collection bill carries them as
        // positive amounts, -50 as 50.
        campo("Importe", Variant(cobros ? -ImporteVto : ImporteVto));
        campo("CodigoFPago", Variant(int(VencimientosNumero(*factura, "CodigoFPago"))));
        campo("CodigoBanco", Variant(int(VencimientosNumero(*proveedor, "CodigoBancoPago"))));
        // "SI" copies the invoice's bank details to either kind of bill, "I" only to payment
        // bills.
        if (domiciliacion == QLatin1String("SI") || (!cobros && domiciliacion == QLatin1String("I"))) {
            for (const char *banco : {"CodigoEntidad", "CodigoSucursal", "DigitosControl", "NumeroCuenta", "CodigoSWIFT", "CodigoIBAN"})
                campo(banco, Variant(VencimientosTexto(*factura, banco)));
        }
        campo("CodigoMoneda", Variant(moneda));
        campo("Cambio", Variant(VencimientosNumero(*factura, "Cambio")));
        compras::GrabarFila(efecto, fila);
    }
    // Reached only when all the bills were written: an exception in the loop skips it, and the
    // destructor then ends an own unit without the changes.
    unidad.Terminar(true);
}
