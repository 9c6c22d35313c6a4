#pragma once
// An active company with the warehouse, invoicing, customer-order and customer-offer data
// modules created as the main window creates them, the order-state service, and the sales
// tables made from the definitions.
#include "../genew/EmpresaActivaPrueba.h"

#include "production/MDEstadoPedidos.h"
#include "sales/Factmodu.h"
#include "sales/Oclimodu.h"
#include "sales/Pedimodu.h"
#include "warehouse/Almamodu.h"

#include <QCoreApplication>

class Ventas : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("MONEDA"), QStringLiteral("SERIE"), QStringLiteral("CLIENTE"), QStringLiteral("DIRCCION"),
                     QStringLiteral("ARTICULO"), QStringLiteral("PEDIDO"), QStringLiteral("LPEDIDO"), QStringLiteral("ALBARAN"),
                     QStringLiteral("LALBARAN"), QStringLiteral("OFERTA"), QStringLiteral("LOFERTA"), QStringLiteral("VISITA"),
                     QStringLiteral("PARAPEDI"), QStringLiteral("PARAOCLI"), QStringLiteral("PARAFACT"), QStringLiteral("PARAGENE")});
        Crear(MDAlmacen);
        Crear(MDFacturacion);
        delete MDEstadoPedidos;
        MDEstadoPedidos = new TMDEstadoPedidos(QCoreApplication::instance());
        Crear(MDPedidos);
        Crear(MDOfertas);
        dialogos.clear();
        GuardarDatos();
    }

    void TearDown() override
    {
        delete MDOfertas;
        delete MDPedidos;
        delete MDEstadoPedidos;
        delete MDFacturacion;
        delete MDAlmacen;
        EmpresaActiva::TearDown();
    }

    template <class M>
    static void Crear(M *&global)
    {
        delete global;
        global = new M(QCoreApplication::instance());
        global->ModuloDatosCreate(global);
    }

    // Creates the company's tables from the definitions where they are missing.
    void CrearTablas(const QStringList &tablas)
    {
        for (const QString &t : tablas) {
            TKRMTable tabla;
            tabla.SetTableName(t);
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t.toStdString();
        }
    }

    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }
};
