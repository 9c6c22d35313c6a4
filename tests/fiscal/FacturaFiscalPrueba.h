#pragma once
// An active company with the warehouse module and the invoice tables the fiscal invoice module
// reads: invoices, provisional invoices, delivery-note lines, series and general parameters;
// helpers that write an invoice header and its lines. Every case runs on both engines.
#include "../genew/EnCadaMotorPrueba.h"
#include "../warehouse/AlmacenPrueba.h"

#include "fiscal/CFACMODU.h"
#include "fiscal/CFACMODX.h"

class FacturaFiscal : public EnCadaMotor<Almacen>
{
protected:
    void SetUp() override
    {
        EnCadaMotor<Almacen>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"FACTURA", "FACTURA2", "LALBARAN", "SERIE", "PARAGENE", "MONEDA"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        GuardarDatos();
        ModuloDatos->PorcentajeIVA[1] = 21;
        decimalesBase = DecimalesMonedaBase;
        DecimalesMonedaBase = 2;
    }

    void TearDown() override
    {
        fiscal::MetodosExtImplementados.clear();
        MDCFacturaExt = nullptr;
        DecimalesMonedaBase = decimalesBase;
        EnCadaMotor<Almacen>::TearDown();
    }

    int decimalesBase = 2;

    // Series `codigo` (one digit) of invoices of 6 digits (codigo·100000 …) in a VAT mode.
    void Serie(int codigo, const QString &modalidad)
    {
        Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion, ModalidadIVA) VALUES (%1, 6, 'Facturas', '%2')")
                     .arg(codigo)
                     .arg(modalidad));
    }

    // An invoice header: its total and "Campo = valor, …" assignments after the insert.
    void Factura(const QString &tabla, int numero, double total, const QString &asignaciones = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO %1 (NumeroFactura, Fecha, CodigoCliente, Cambio, TotalFactura) VALUES (%2, '2025-03-10', 1, 1, %3)")
                     .arg(tabla)
                     .arg(numero)
                     .arg(total, 0, 'f', 8));
        if (!asignaciones.isEmpty())
            Ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE NumeroFactura = %3").arg(tabla, asignaciones).arg(numero));
    }

    // A delivery-note line of an invoice (real, or provisional when `provisional`).
    void Linea(int factura, int linea, const QString &descripcion, double cantidad, double precio, double importe, double iva,
               double rgo = 0, const QString &articulo = QString(), double cantidad2 = 0, bool provisional = false)
    {
        QString d = descripcion;
        d.replace(u'\'', QStringLiteral("''"));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Cantidad2, Precio, "
                                "Importe, PorcentajeIVA, PorcentajeRgo, %1) VALUES (1, %2, '%3', '%4', %5, %6, %7, %8, %9, %10, %11)")
                     .arg(provisional ? QStringLiteral("NumeroFacturaProvisional") : QStringLiteral("NumeroFactura"))
                     .arg(linea)
                     .arg(articulo, d)
                     .arg(cantidad, 0, 'f', 8)
                     .arg(cantidad2, 0, 'f', 8)
                     .arg(precio, 0, 'f', 8)
                     .arg(importe, 0, 'f', 8)
                     .arg(iva, 0, 'f', 8)
                     .arg(rgo, 0, 'f', 8)
                     .arg(factura));
    }

    TListaLineasDetalleTicketBAI Lineas(int numero, const QString &opciones = QString())
    {
        return MDCFactura().GetLineasDetalleParaTicketBAI(numero, opciones);
    }
};
