/*
 * Prepares a company in which one invoice can be turned into bills, and gives tests short helpers
 * to vary the case. A test adjusts the payment form, the customer or the invoice with FormaPago,
 * Cliente and Factura, runs the code under test, and reads the resulting bills with Efectos. Dates
 * come back as year-month-day text, which Texto also produces, so calculated and stored dates can
 * be compared directly.
 */
#pragma once
// An active company with the invoicing, accounting and bills data modules, the tables of
// invoices, payment forms, bills and mandates, one customer (1, account 4300000001) and one
// payment form (1) to be shaped by each test, and invoice 57 of 31/01/2025.
#include "VentasPrueba.h"

#include "accounting/Contmodu.h"
#include "accounting/Efecmodu.h"
#include "platform/rtl/DateTime.h"

class EfectosFactura : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // Stops here when the base fixture skipped or failed, since the returns inside it do not
        // end this function.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("FACTURA"), QStringLiteral("FPAGO"), QStringLiteral("COBRO"), QStringLiteral("PAGO"),
                     QStringLiteral("VENCIMTO"), QStringLiteral("CUENTA"), QStringLiteral("PARAEFEC"), QStringLiteral("EFECTIVO"), QStringLiteral("PARACONT")});
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        // The parameters are in place before MDEfectos is created below, so no refresh is needed
        // afterwards.
        Ejecutar(QStringLiteral("INSERT INTO PARAEFEC (IdRegistro, GestionEfectosNegativos) VALUES (1, 'NO')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CuentaContable, CodigoBancoCobro) VALUES (1, 'Cliente', '4300000001', 4)"));
        // The starting form gives a single bill with no days added. Tests change it from there
        // with FormaPago.
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasPrimero, DiasCadencia, DiasNaturales, "
                                "SituacionEfecto, AFavorLibrado, DomiciliacionFactura, TipoFechaBase) "
                                "VALUES (1, 'Giro', 1, 0, 0, 'SI', 'Remesable', 'SI', 'NO', '')"));
        Factura(57, QStringLiteral("2025-01-31"), 1000);
        Crear(MDContabilidad);
        Crear(MDEfectos);
        dialogos.clear();
    }

    void TearDown() override
    {
        // Reverse order of creation, and before the base takes down what the modules rest on.
        delete MDEfectos;
        delete MDContabilidad;
        Ventas::TearDown();
    }

    void Factura(int numero, const QString &fecha, double total, double anticipo = 0, double irpf = 0, int empresa = 0)
    {
        // Deleting first lets a test call this again with 57 to replace the prepared invoice. The
        // delete goes by number alone, so the same number cannot be kept for two values of
        // `empresa`.
        Ejecutar(QStringLiteral("DELETE FROM FACTURA WHERE NumeroFactura = %1").arg(numero));
        // %6 stands second in the list, but arg fills the markers by number, so `empresa` is still
        // the last argument.
        Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, EmpresaContable, Fecha, CodigoCliente, CodigoMoneda, Cambio, "
                                "TotalFactura, ImporteAnticipo, ImporteRetencionIRPF, CodigoFPago, CodigoEntidad, CodigoSucursal, "
                                "DigitosControl, NumeroCuenta, CodigoIBAN, CodigoSWIFT) VALUES (%1, %6, '%2', 1, 1, 1, %3, %4, %5, 1, "
                                "'2100', '0001', '12', '0123456789', 'ES1221000001120123456789', 'CAIXESBB')")
                     .arg(numero)
                     .arg(fecha)
                     .arg(total)
                     .arg(anticipo)
                     .arg(irpf)
                     .arg(empresa));
    }
    // Takes the raw text that follows SET, for example "NumeroEfectos = 3, DiasCadencia = 30";
    // text values need their own quotes.
    void FormaPago(const QString &asignaciones) { Ejecutar(QStringLiteral("UPDATE FPAGO SET ") + asignaciones + QStringLiteral(" WHERE Codigo = 1")); }
    void Cliente(const QString &asignaciones) { Ejecutar(QStringLiteral("UPDATE CLIENTE SET ") + asignaciones + QStringLiteral(" WHERE Codigo = 1")); }

    // The bills of an invoice: order, due date, amount in cents.
    QStringList Efectos(const char *tabla, int numero = 57)
    {
        // Rows read like "1|2025-01-31|100000" for a bill of 1000. Whole cents keep decimal
        // separators and rounding noise out of the comparison. The table name is inserted as it
        // is, so one query serves any table with these columns.
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroOrden, CONVERT(VARCHAR(10), FechaVencimiento, 121), "
                                                      "CAST(ROUND(Importe * 100, 0) AS INTEGER) FROM %1 "
                                                      "WHERE NumeroEfecto = %2 ORDER BY NumeroOrden")
                                           .arg(QLatin1String(tabla))
                                           .arg(numero));
    }
    static TDateTime Dia(int anio, int mes, int dia) { return EncodeDate(anio, mes, dia); }
    // Month and day are padded to two digits: Dia(2025, 1, 31) gives "2025-01-31", the form of the
    // dates in Efectos.
    static QString Texto(TDateTime fecha)
    {
        int a = 0, m = 0, d = 0;
        DecodeDate(fecha, a, m, d);
        return QStringLiteral("%1-%2-%3").arg(a).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
    }
};
