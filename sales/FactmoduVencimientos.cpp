// TMDFacturacion: the due dates of a real invoice. The payment form splits the net amount in
// instalments; each due date starts from the base date and the form's days and is moved to
// the customer's fixed payment days, a forced date of the customer, out of the customer's
// holiday month and back within the late-payment limit; each instalment is then written as a
// receivable or, for a negative invoice, a payment.
#include "sales/Factmodu.h"
#include "sales/FactmodX.h"
#include "sales/FactmoduDatosVencimiento.h"
#include "sales/FactmoduTablasAbiertas.h"
#include "sales/TotalesFacturaObra.h"

#include "accounting/Efecmodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduTablaIniciada.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"

#include <QSet>

#include <cmath>
#include <exception>

namespace {

// Day `Dia` of the date's month, or the month's last day when the month is shorter.
TDateTime DiaDelMes(TDateTime Fecha, int Dia)
{
    int anio = 0, mes = 0, dia = 0;
    DecodeDate(Fecha, anio, mes, dia);
    return EncodeDate(anio, mes, qBound(1, Dia, DaysInAMonth(anio, mes)));
}

// Day `Dia` of the month `Meses` months away from the date's month.
TDateTime DiaDeOtroMes(TDateTime Fecha, int Meses, int Dia)
{
    return DiaDelMes(IncMonth(DiaDelMes(Fecha, 1), Meses), Dia);
}

// One month later or earlier, the day of the month kept (clamped to the month's end).
TDateTime OtroMes(TDateTime Fecha, int Meses)
{
    return DiaDeOtroMes(Fecha, Meses, DayOf(Fecha));
}

int DiasEnMes(TDateTime Fecha)
{
    int anio = 0, mes = 0, dia = 0;
    DecodeDate(Fecha, anio, mes, dia);
    return DaysInAMonth(anio, mes);
}

qint64 DiasEntre(TDateTime Desde, TDateTime Hasta)
{
    return qint64(std::floor(Hasta)) - qint64(std::floor(Desde));
}

// The fixed payment days of the customer; a day below 1 counts as 0.
struct DiasFijos
{
    int d1 = 0, d2 = 0, d3 = 0;
    explicit DiasFijos(const facturacion::DatosVencimiento &Datos)
    {
        d1 = qMax(0, int(Datos.DiaPago1));
        d2 = qMax(0, int(Datos.DiaPago2));
        d3 = qMax(0, int(Datos.DiaPago3));
    }
};

// Points the receivable and payment components at the books of another company for one
// calculation, and back at the database they had when it ends. What the calculation writes
// there belongs to the caller's unit of work: the kernel takes it back when that unit fails.
class EfectosEnEmpresa
{
public:
    EfectosEnEmpresa(TKRMTable *Cobro, TKRMTable *Pago) : m_tablas{Cobro, Pago}
    {
        for (int i = 0; i < 2; ++i) m_bases[i] = m_tablas[i]->DatabaseName();
    }
    ~EfectosEnEmpresa()
    {
        if (!m_cambiadas) return;
        for (int i = 0; i < 2; ++i) {
            try {
                m_tablas[i]->Close();
                m_tablas[i]->SetDatabaseName(m_bases[i]);
                TModuloDatosBase::AbrirEIniciarTabla(m_tablas[i]);
            } catch (...) {
                // The next calculation reopens them.
            }
        }
    }
    EfectosEnEmpresa(const EfectosEnEmpresa &) = delete;
    EfectosEnEmpresa &operator=(const EfectosEnEmpresa &) = delete;

    bool Cambiar(int EmpresaContable, int NumeroFactura)
    {
        if (EmpresaContable == 0 || EmpresaContable == CodigoEmpresaActual) return true;
        if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.AsignarDatabaseNameAlternativo"));
        m_cambiadas = true;
        for (TKRMTable *t : m_tablas) {
            t->Close();
            fGENEINIC->AsignarDatabaseNameAlternativo(t, EmpresaContable);
            if (!fGENEINIC->AperturaTablaOK(t)) return false;
        }
        fGENEINIC->AnotarEfectosOtraEmpresa(EmpresaContable, QStringLiteral("NumeroEfecto = ") + QString::number(NumeroFactura));
        return true;
    }

private:
    TKRMTable *m_tablas[2];
    QString m_bases[2];
    bool m_cambiadas = false;
};

} // namespace

bool facturacion::AbrirTablaSiHaceFalta(TKRMTable *Tabla)
{
    return genemodu::TablaComoIniciada(Tabla) || TModuloDatosBase::AbrirEIniciarTabla(Tabla);
}

bool facturacion::BuscarRegistroActual(TKRMTable *Tabla, const QList<Variant> &Claves)
{
    const quint64 ventanas = Tabla->VentanasLeidas();
    if (!Tabla->FindKey(Claves)) return false;
    // A row the search read from the server is as it is now; one of the rows held is read again.
    if (Tabla->VentanasLeidas() != ventanas || Tabla->RefrescarRegistro()) return true;
    TModuloDatos::RefrescarTabla(Tabla);
    return Tabla->FindKey(Claves);
}

void TMDFacturacion::CalcularDiasFijosPago()
{
    const facturacion::DatosVencimiento datos = facturacion::DatosEnUso(DatosVto, Factura, FPago, Cliente);
    const DiasFijos f(datos);
    if (f.d1 < 1) return;
    const int d = DayOf(FechaVto);
    if (datos.AFavorLibrado != QLatin1String("NO")) {
        // Forwards only: the first set day not below the date's day, else D1 of next month.
        for (int dk : {f.d1, f.d2, f.d3}) {
            if (dk >= 1 && dk >= d) {
                FechaVto = DiaDelMes(FechaVto, dk);
                return;
            }
        }
        FechaVto = DiaDeOtroMes(FechaVto, 1, f.d1);
        return;
    }
    // The nearest day; on equal distances the later one.
    const int L = DiasEnMes(FechaVto);
    const auto anterior = [&](int dk) { FechaVto = DiaDeOtroMes(FechaVto, -1, dk); };
    const auto deEsteMes = [&](int dk) { FechaVto = DiaDelMes(FechaVto, dk); };
    const auto siguienteD1 = [&] { FechaVto = DiaDeOtroMes(FechaVto, 1, f.d1); };
    if (f.d2 >= 1 && f.d3 >= 1) {
        if (f.d1 > d) {
            if (L + d - f.d3 < f.d1 - d) anterior(f.d3);
            else deEsteMes(f.d1);
        } else if (d < f.d2) {
            deEsteMes(d - f.d1 < f.d2 - d ? f.d1 : f.d2);
        } else if (d < f.d3) {
            deEsteMes(d - f.d2 < f.d3 - d ? f.d2 : f.d3);
        } else if (d - f.d3 < L - d + f.d1) {
            deEsteMes(f.d3);
        } else {
            siguienteD1();
        }
    } else if (f.d2 >= 1) {
        if (f.d1 > d) {
            if (L + d - f.d2 < f.d1 - d) anterior(f.d2);
            else deEsteMes(f.d1);
        } else if (d < f.d2) {
            deEsteMes(d - f.d1 < f.d2 - d ? f.d1 : f.d2);
        } else if (d - f.d2 < L - d + f.d1) {
            deEsteMes(f.d2);
        } else {
            siguienteD1();
        }
    } else {
        if (f.d1 > d) {
            if (L + d - f.d1 < f.d1 - d) anterior(f.d1);
            else deEsteMes(f.d1);
        } else if (d - f.d1 < L - d + f.d1) {
            deEsteMes(f.d1);
        } else {
            siguienteD1();
        }
    }
}

void TMDFacturacion::CalcularVtosForzados()
{
    const facturacion::DatosVencimiento datos = facturacion::DatosEnUso(DatosVto, Factura, FPago, Cliente);
    // A customer the calculation found without forced dates has none to walk.
    if (!datos.ConVtosForzados) return;
    if (!facturacion::AbrirTablaSiHaceFalta(Vencimiento)) return;
    const int cliente = int(datos.Codigo);
    if (!VtosForzadosVto || VtosForzadosVto->first != cliente) {
        // One bound statement on the table's connection, the same text for every customer; a
        // reading that fails moves no date, as a customer without forced dates.
        if (!Vencimiento->Connection()) return;
        QList<std::array<TDateTime, 3>> forzados;
        try {
            TADOQuery q;
            q.SetConnection(Vencimiento->Connection());
            q.SetSQLText(QStringLiteral("SELECT DesdeVencimiento, HastaVencimiento, NuevoVencimiento FROM VENCIMTO "
                                        "WHERE CodigoCliente = :Cliente ORDER BY CodigoCliente, DesdeVencimiento"));
            q.Parameters().SetValue(QStringLiteral("Cliente"), Variant(cliente));
            q.Open();
            for (; !q.Eof(); q.Next())
                forzados.append({q.Fields().value(0)->AsDateTime(), q.Fields().value(1)->AsDateTime(), q.Fields().value(2)->AsDateTime()});
        } catch (const std::exception &) {
            return;
        }
        VtosForzadosVto.emplace(cliente, forzados);
    }
    for (const std::array<TDateTime, 3> &f : VtosForzadosVto->second) {
        if (f[0] <= FechaVto && FechaVto <= f[1]) {
            FechaVto = f[2];
            return;
        }
    }
}

void TMDFacturacion::CalcularMesVacaciones()
{
    const facturacion::DatosVencimiento datos = facturacion::DatosEnUso(DatosVto, Factura, FPago, Cliente);
    const int mes = int(datos.MesVacaciones);
    if (mes < 1 || MonthOf(FechaVto) != mes) return;
    FechaVto = OtroMes(FechaVto, 1);
    const DiasFijos f(datos);
    if (f.d1 >= 1) FechaVto = DiaDelMes(FechaVto, f.d1);
}

void TMDFacturacion::CalcularLeyMorosidad(TDateTime FechaFactura)
{
    const facturacion::DatosVencimiento datos = facturacion::DatosEnUso(DatosVto, Factura, FPago, Cliente);
    int limite = 0;
    if (!TryStrToInt(datos.AFavorLibrado, limite) || limite <= 0) return;
    const DiasFijos f(datos);
    const TDateTime tope = IncDay(DateOf(FechaFactura), limite);
    // Every pass moves the date back; a pass that leaves it where it was or brings back a date
    // already seen (days in no order) ends at the limit itself.
    QSet<qint64> vistas;
    while (DiasEntre(FechaFactura, FechaVto) > limite) {
        const TDateTime antes = FechaVto;
        vistas.insert(qint64(std::floor(antes)));
        const int d = DayOf(FechaVto);
        if (f.d1 < 1 && f.d2 < 1 && f.d3 < 1) {
            FechaVto = tope;
        } else if (f.d3 >= 1 && d == f.d3) {
            if (f.d2 >= 1) FechaVto = DiaDelMes(FechaVto, f.d2);
            else if (f.d1 >= 1) FechaVto = DiaDelMes(FechaVto, f.d1);
        } else if (f.d2 >= 1 && d == f.d2) {
            if (f.d1 >= 1) FechaVto = DiaDelMes(FechaVto, f.d1);
        } else if (f.d1 >= 1 && d == f.d1) {
            FechaVto = DiaDeOtroMes(FechaVto, -1, f.d3 >= 1 ? f.d3 : f.d2 >= 1 ? f.d2 : f.d1);
        } else {
            FechaVto = tope;
            const int e = DayOf(tope);
            if (f.d1 >= 1 && f.d2 >= 1 && f.d3 >= 1) {
                for (int dk : {f.d3, f.d2, f.d1})
                    if (dk < e) {
                        FechaVto = DiaDelMes(tope, dk);
                        break;
                    }
            } else if (f.d1 >= 1 && f.d2 >= 1) {
                for (int dk : {f.d2, f.d1})
                    if (dk < e) {
                        FechaVto = DiaDelMes(tope, dk);
                        break;
                    }
            } else if (f.d1 >= 1 && f.d2 < 1 && f.d3 < 1) {
                FechaVto = f.d1 < e ? DiaDelMes(tope, f.d1) : DiaDeOtroMes(tope, -1, f.d1);
            }
        }
        if (FechaVto == antes || vistas.contains(qint64(std::floor(FechaVto)))) FechaVto = tope;
    }
}

QString TMDFacturacion::CalcularVencimientosFactura(int NumeroFactura)
{
    if (MetodoExtImplementado(QStringLiteral("CalcularVencimientosFactura"))) {
        Extension().CalcularVencimientosFactura(NumeroFactura);
        return QString();
    }
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DecimalesMoneda"));
    if (!MDEfectos) throw ENoDisponible(QStringLiteral("TMDEfectos.Parametros"));

    // 1. Tables open from an earlier invoice stay open: the rows below are read again.
    for (TKRMTable *t : {Factura, FPago, Moneda, Cobro, Pago, Cliente})
        if (!facturacion::AbrirTablaSiHaceFalta(t)) return QStringLiteral("Error: No es posible abrir la tabla ") + t->TableName();
    // 2. The three rows as they are now, read together; when that read finds one missing, each
    // is looked up on its table, which says which.
    facturacion::DatosVencimiento datos;
    if (!facturacion::LeerDatosVencimiento(Factura, FPago, Cliente, Vencimiento, NumeroFactura, datos)) {
        if (!facturacion::BuscarRegistroActual(Factura, {Variant(NumeroFactura)})) {
            MensajeSegunSilencio(QStringLiteral("¡No es posible calcular los vencimientos porque no existe la factura!"));
            return QString();
        }
        if (!facturacion::BuscarRegistroActual(FPago, {Variant(int(RealCampoSiExiste(Factura, QStringLiteral("CodigoFPago"))))})) {
            MensajeSegunSilencio(QStringLiteral("¡No es posible calcular los vencimientos porque no existe la forma de pago!"));
            return QString();
        }
        if (!facturacion::BuscarRegistroActual(Cliente, {Variant(int(RealCampoSiExiste(Factura, QStringLiteral("CodigoCliente"))))})) {
            MensajeSegunSilencio(QStringLiteral("¡No es posible calcular los vencimientos porque no existe el cliente!"));
            return QString();
        }
        datos = facturacion::DatosDeTablas(Factura, FPago, Cliente);
    }
    // The moves and the writers read these values while the calculation lasts.
    struct EnCurso
    {
        const facturacion::DatosVencimiento *&puntero;
        ~EnCurso() { puntero = nullptr; }
    } enCurso{DatosVto = &datos};
    // 3. The books of the invoice's accounting company, for this call only.
    EfectosEnEmpresa efectos(Cobro, Pago);
    if (!efectos.Cambiar(int(datos.EmpresaContable), NumeroFactura))
        return QStringLiteral("Error: No es posible abrir los efectos de la empresa contable ")
               + QString::number(int(datos.EmpresaContable));

    // 4. The base date.
    TDateTime base = datos.Fecha;
    const QString tipoBase = datos.TipoFechaBase;
    if (tipoBase == QLatin1String("Operacion")) {
        base = FechaUltimaOperacion(NumeroFactura, QString());
    } else if (tipoBase == QLatin1String("Periodo")) {
        const TDateTime fin = datos.FechaFinalPeriodo;
        if (fin == 0)
            MensajeSegunSilencio(QStringLiteral("¡No existe un periodo definido en la factura para esta forma de pago! Se utilizará "
                                                "la Fecha de Factura como base del cálculo de los vencimientos."));
        else
            base = fin;
    }

    // 5. Works amounts, only inside the works program.
    const bool obras = EsProgramaEnEjecucion(QString::fromLatin1(ProgramaObras));
    double retencionObra = 0;
    QString dtoRetencionFactura, dtoRetencionVto;
    if (obras) {
        retencionObra = CalculaRetencionObraFactura(NumeroFactura);
        const QString parametros = almacen::Ejecutar(QStringLiteral("SELECT DtoRetencionFactura, DtoRetencionVto FROM PARAOBRA "
                                                                    "WHERE IdRegistro = 1"))
                                       .PrimeraFila();
        dtoRetencionFactura = parametros.section(u'|', 0, 0).trimmed();
        dtoRetencionVto = parametros.section(u'|', 1, 1).trimmed();
    }

    // 6. The instalments.
    const int efectosForma = int(datos.NumeroEfectos);
    const int diasPrimero = int(datos.DiasPrimero);
    const int diasCadencia = int(datos.DiasCadencia);
    const bool naturales = datos.DiasNaturales == QLatin1String("SI");
    const int decimales = ModuloDatos->DecimalesMoneda(int(datos.CodigoMoneda));
    const double total = datos.TotalFactura;
    const double anticipo = datos.ImporteAnticipo;
    const double irpf = datos.ImporteRetencionIRPF;
    // Whether a negative invoice's instalments are receivables too: the parameter as it stands,
    // read only for a negative invoice.
    const bool comoPagos = total < 0 && [] {
        TModuloDatos::RefrescarTabla(MDEfectos->Parametros, QStringLiteral("Registro"));
        return TextoCampoSiExiste(MDEfectos->Parametros, QStringLiteral("GestionEfectosNegativos")).trimmed() != QLatin1String("SI");
    }();
    const auto sumar = [naturales](TDateTime desde, int dias) {
        return naturales ? IncDay(desde, dias) : IncMonth(desde, int(RedondearEntero(dias / 30.0L)));
    };

    EjercicioVto.reset();
    MandatoVto.reset();
    VtosForzadosVto.reset();
    for (NumeroOrden = 1; NumeroOrden <= efectosForma; ++NumeroOrden) {
        // 6.1.
        if (NumeroOrden == 1) {
            FechaVto = sumar(base, diasPrimero);
            TotalImporteVto = 0;
        } else {
            FechaVto = sumar(FechaVto, diasCadencia);
        }
        // 6.2.
        if (NumeroOrden == 1 || NumeroOrden == efectosForma) {
            if (obras && dtoRetencionVto == QLatin1String("SI") && dtoRetencionFactura == QLatin1String("SI"))
                ImporteVto = RedondearDecimales(decimales, (total - anticipo) / efectosForma);
            else if (obras && dtoRetencionVto == QLatin1String("SI") && dtoRetencionFactura == QLatin1String("NO"))
                ImporteVto = RedondearDecimales(decimales, (total - (anticipo + retencionObra + irpf)) / efectosForma);
            else if (NumeroOrden == efectosForma)
                ImporteVto = RedondearDecimales(decimales, total - (anticipo + irpf) - TotalImporteVto);
            else
                ImporteVto = RedondearDecimales(decimales, (total - (anticipo + irpf)) / efectosForma);
        }
        // 6.3.
        TotalImporteVto += ImporteVto;
        // 6.4.
        CalcularDiasFijosPago();
        CalcularVtosForzados();
        CalcularMesVacaciones();
        CalcularLeyMorosidad(base);
        // 6.5. An instalment that cannot be written fails the whole calculation, so that the
        // caller's unit of work undoes the invoice.
        if (ImporteVto != 0) {
            const QString error = comoPagos ? GrabarPago() : GrabarCobro();
            if (!error.isEmpty()) return error;
        }
    }
    return QString();
}
