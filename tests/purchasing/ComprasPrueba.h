/*
 * Puts the purchasing data module on top of the company fixture, for tests to derive from. SetUp
 * builds the warehouse module and then, through Crear, the purchasing one; TearDown deletes them
 * in the opposite order before the company itself is closed. The sample order is not part of
 * SetUp: a test that needs it calls PedidoDePrueba and can read results back with Valor.
 */
#pragma once
// An active company with the purchasing and warehouse data modules created as the main window
// creates them, and a small purchase order: order 12 of supplier 7 in currency 1 (two
// decimals) at rate 1.2, lines 1 (100 at 21 %), 2 (50 at 10 %) and 3 (30 at 21 %, "Anulado").
#include "../genew/EmpresaActivaPrueba.h"

#include "purchasing/CCommodu.h"
#include "warehouse/Almamodu.h"

#include <QCoreApplication>

class Compras : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or a fatal assertion in the base SetUp only returns from that call, so it is
        // checked here before anything uses the company.
        if (IsSkipped() || HasFatalFailure()) return;
        delete MDAlmacen;
        MDAlmacen = new TMDAlmacen(QCoreApplication::instance());
        MDAlmacen->ModuloDatosCreate(MDAlmacen);
        Crear();
        dialogos.clear();
        GuardarDatos();
    }

    void TearDown() override
    {
        delete MDCompras;
        delete MDAlmacen;
        EmpresaActiva::TearDown();
    }

    TMDCompras &Crear()
    {
        // The previous module goes first, so a test may call this again for a fresh one; a
        // reference kept from an earlier call is then dangling.
        delete MDCompras;
        MDCompras = new TMDCompras(QCoreApplication::instance());
        MDCompras->ModuloDatosCreate(MDCompras);
        return *MDCompras;
    }

    // Creates the company's tables from the definitions where they are missing.
    void CrearTablas(const QStringList &tablas)
    {
        for (const QString &t : tablas) {
            TKRMTable tabla;
            tabla.SetTableName(t);
            // ASSERT_TRUE leaves just this function: the caller carries on unless it checks
            // HasFatalFailure.
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t.toStdString();
        }
    }

    void PedidoDePrueba()
    {
        CrearTablas({QStringLiteral("MONEDA"), QStringLiteral("PROVEEDR"), QStringLiteral("PEDIDOC"),
                     QStringLiteral("LPEDIDOC"), QStringLiteral("ENTRADA"), QStringLiteral("LENTRADA"),
                     QStringLiteral("SERIE"), QStringLiteral("SOLIMAT")});
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Proveedor', 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, CodigoMoneda, Cambio, Estado) "
                                "VALUES (12, 7, 1, 1.2, 'Pendiente')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Cantidad, Precio, Importe, PorcentajeIVA, "
                                "PorcentajeRgo, Estado) VALUES (12, 1, 10, 10, 100, 21, 0, 'Pendiente')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Cantidad, Precio, Importe, PorcentajeIVA, "
                                "PorcentajeRgo, Estado) VALUES (12, 2, 5, 10, 50, 10, 0, 'Pendiente')"));
        // The cancelled line shows whether a total leaves it out: without it the order is 150 plus
        // 26 VAT (21 + 5), with it 180 plus 32.30.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Cantidad, Precio, Importe, PorcentajeIVA, "
                                "PorcentajeRgo, Estado) VALUES (12, 3, 3, 10, 30, 21, 0, 'Anulado')"));
    }

    // With no rows, value(0) yields an empty string.
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }
};
