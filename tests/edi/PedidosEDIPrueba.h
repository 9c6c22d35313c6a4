/*
 * Stores a small order book around customer 7, address D1 and article TOR so that tests can set
 * delivery-schedule messages against orders and delivery notes. SetUp builds on the base fixture,
 * creates the three modules and then fixes the currency, transit days and prices. The helpers
 * write rows straight into the tables, with defaults that fit together: a message line and a
 * pending order both carry the customer's order SP1. Tests then read the order lines back in a
 * fixed order.
 */
#pragma once
// The delivery-schedule store with customer orders: the order, delivery-note and series
// tables, the invoicing, order-state and order modules, the euro with two decimals for
// customer 7, two transit days to its address D1 and its price of 100,5 less 2,5 % for TOR;
// helpers that store messages, pending orders and delivery notes.
#include "DelinsPrueba.h"

#include "production/MDEstadoPedidos.h"
#include "sales/Factmodu.h"
#include "sales/Pedimodu.h"

class PedidosEDI : public AlmacenMensajes
{
protected:
    // Extends the base's list instead of replacing it; an override further down has to do the same
    // to keep these tables.
    QStringList TablasMas() const override
    {
        return AlmacenMensajes::TablasMas() + QStringList{QStringLiteral("SERIE"), QStringLiteral("PEDIDO"),
                                                          QStringLiteral("LPEDIDO"), QStringLiteral("ALBARAN"),
                                                          QStringLiteral("LALBARAN"), QStringLiteral("PARAPEDI"),
                                                          QStringLiteral("PARAFACT"), QStringLiteral("PARAALMA")};
    }
    void SetUp() override
    {
        AlmacenMensajes::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so without this
        // check the modules and statements below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        Crear(MDFacturacion);
        delete MDEstadoPedidos;
        MDEstadoPedidos = new TMDEstadoPedidos(QCoreApplication::instance());
        Crear(MDPedidos);
        // Emptied first, so that the euro with code 1 and two decimals is the only currency.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET CodigoMoneda = 1 WHERE Codigo = 7"));
        // This update and the next filter on the customer alone, so they reach every address and
        // article row of customer 7. The rows must already exist: an update that matches none
        // changes nothing and gives no error.
        Ejecutar(QStringLiteral("UPDATE DIRCCION SET DiasTransito = 2 WHERE CodigoCliente = 7"));
        Ejecutar(QStringLiteral("UPDATE CLIEARTI SET PrecioVenta = 100.5, DtoLinea1 = 2.5 WHERE CodigoCliente = 7"));
        // Drops whatever the preparation gathered, so a test sees only the dialogs of its own
        // steps.
        dialogos.clear();
    }

    // GoogleTest calls this even when SetUp ended early. The modules go in the reverse of their
    // creation and before the base is taken down; deleting them here also detaches them from the
    // application object that is their parent.
    void TearDown() override
    {
        delete MDPedidos;
        delete MDEstadoPedidos;
        delete MDFacturacion;
        AlmacenMensajes::TearDown();
    }

    template <class M>
    static void Crear(M *&global)
    {
        delete global;
        global = new M(QCoreApplication::instance());
        global->ModuloDatosCreate(global);
    }

    void Mensaje(const QString &numero, const QString &tipo)
    {
        Ejecutar(QStringLiteral("INSERT INTO DELINS (NumeroMensaje, CodigoCliente, FechaMensaje, Tipo) VALUES ('%1', 7, '2025-03-01', '%2')")
                     .arg(QString(numero).replace(u'\'', QStringLiteral("''")), tipo));
    }

    // The day is padded to two digits, so 5 gives '2025-03-05'. The fixed discount of 1.5 differs
    // from the customer's own 2.5, which lets a test tell which of the two was used.
    void LineaMensaje(const QString &numero, int linea, double cantidad, int dia, const QString &suPedido = QStringLiteral("SP1"),
                      double precio = 0, const QString &tipoEntrega = QString(), int ultimoAlbaran = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO LDELINS (NumeroMensaje, Linea, CodigoDireccionEnvio, SuPedido, CodigoAlternativo, "
                                "CodigoArticulo, UltimoAlbaran, Cantidad, FechaEntrega, Precio, Dto1, Observaciones, TipoEntrega) "
                                "VALUES ('%1', %2, 'D1', '%3', 'ALT-1', 'TOR', %4, %5, '2025-03-%6', %7, 1.5, "
                                "'fichero_de_mensaje_con_nombre_largo.edi', '%8')")
                     .arg(QString(numero).replace(u'\'', QStringLiteral("''"))).arg(linea).arg(QString(suPedido).replace(u'\'', QStringLiteral("''"))).arg(ultimoAlbaran).arg(cantidad).arg(dia, 2, 10, QLatin1Char('0'))
                     .arg(precio).arg(tipoEntrega));
    }

    void PedidoPendiente(int registro, const QList<double> &cantidades)
    {
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, CodigoDireccionEnvio, SuPedido, Estado, "
                                "CodigoMoneda, Cambio) VALUES (%1, '2025-02-01', 7, 'D1', 'SP1', 'Pendiente', 1, 1)")
                     .arg(registro));
        int linea = 0;
        for (double c : cantidades)
            Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoCliente, CodigoArticulo, Cantidad, Estado) "
                                    "VALUES (%1, %2, 7, 'TOR', %3, 'Pendiente')")
                         .arg(registro).arg(++linea).arg(c));
    }

    void Albaran(int numero, int registro, int linea, double cantidad, const QString &aceptado = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoDireccionEnvio) "
                                "VALUES (%1, '2025-02-15', 7, 'D1')").arg(numero));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, CodigoArticulo, "
                                "Cantidad, UltimoEnvioAceptado) VALUES (%1, 1, %2, %3, 'TOR', %4, '%5')")
                     .arg(numero).arg(registro).arg(linea).arg(cantidad).arg(aceptado));
    }

    // The columns go into the statement as they are, so expressions work too. The sort keeps
    // comparisons independent of the order in which an engine returns rows.
    QStringList LineasPedido(const QString &columnas = QStringLiteral("NumeroRegistro, Linea, Cantidad, Estado"))
    {
        return Filas(QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM LPEDIDO ORDER BY NumeroRegistro, Linea"));
    }
};
