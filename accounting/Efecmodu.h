#pragma once
// TMDEfectos: the data module of bills (collection and payment effects). It holds the
// effects parameters (PARAEFEC, one row per company) as its dataset Parametros, read at each
// call. The main window creates it after TMDCompras each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <QString>

class TDataSet;

class TKRMTable;

class TMDEfectos : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDEfectos(QObject *Owner = nullptr);
    ~TMDEfectos() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // True when the reference (year, number and order joined by "/" or ";", the year starting
    // "20") names a bill whose number lies in the grouping range of the kind ("COBRO" or
    // "PAGO", any case) of the parameters; false for any other kind or reference.
    bool EsEfectoAgrupacion(const QString &Tipo, const QString &Referencia);

    // ---- Bills (EfecmoduEfectos.cpp)
    // The bill's Importe at its Cambio in the base currency (ValorAlCambio, rounded to the base
    // currency's decimals); Tabla is positioned on the bill.
    double ImporteEfectoAlCambio(TDataSet *Tabla);
    // MONEDA.Abreviatura of the bill's currency; empty when there is none.
    QString AbreviaturaMonedaEfecto(TDataSet *Tabla);
    // The payer's address of a receivable ("year/number/order"): name, company name, street,
    // postcode, town and province, from its account, then its invoice, then, for a customer, his
    // payment address; six empty texts when the receivable does not exist.
    Variant DireccionPagoDocumento(const QString &NumeroDocumento);
    // True when the payable (order 100 or more, amount not below zero) stands for a negative
    // issued invoice, that is when GestionEfectosNegativos is "SI".
    bool EsPagoDeFacturaEmitida(int Ejercicio, int NumeroEfecto, int NumeroOrden);
    // After the situation of a grouping bill of COBRO or PAGO changed: every bill gathered
    // under it takes that situation, all of them or none (one statement); any other table or
    // bill changes nothing. False when the change failed (an open unit of work is then marked
    // failed).
    bool CambiarSituacionEfectosAgrupados(TDataSet *Tabla);
    // The next grouping-bill number of the kind: the highest in its range (of the year when
    // ReinicioContadorEjercicio is "SI") plus one, the range's lower bound when it holds none,
    // 0 without a range.
    int SiguienteEfectoAgrupacion(int ElEjercicio, const QString &Tipo);

    // True when a receivable in that situation has been posted: any situation but
    // "Pendiente Aceptar", "Remesable" and "No Remesable" (EfecmoduSituaciones.cpp).
    bool EsEfectoCobroContabilizado(const QString &Situacion) const;

    // ---- Average payment period of suppliers (EfecmoduPeriodoMedioPago.cpp)
    // The five figures of the year's average payment period of the purchase invoices dated
    // from FechaInicio (never before 29/01/2016), each "name=value" ("#,##0.00") and CRLF:
    // RatioOperacionesPagadas, ImporteTotalPagosRealizados, RatioOperacionesPendientesPago,
    // ImporteTotalPagosPendientes, PeriodoMedioPagoProveedores. When a statement fails, its
    // error text instead.
    QString InfoPeriodoMedioPagoProveedores(int Ejercicio, int PlazoLegalPago, TDateTime FechaInicio);

    // PARAEFEC, the area's parameters.
    TKRMTable *Parametros = nullptr;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDEfectos *MDEfectos;
