// What request and offer lines still wait for, and the totals read from the database's answer.
#include "OpromoduPrueba.h"

namespace {

// The helpers write lines straight into LSOLICTD and LOFERTAP and no header rows, so the
// quantities these tests expect have to come from the lines alone.
class CantidadesOfertasProveedor : public ModuloOfertasProveedor
{
protected:
    // Every line goes to request 1. QString::arg writes a double with a decimal point whatever the
    // locale, so 2.5 is valid SQL.
    void LineaSolicitud(int linea, double cantidad, const char *estado)
    {
        Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, Cantidad, Estado) VALUES (1, %1, %2, '%3')")
                     .arg(linea)
                     .arg(cantidad)
                     .arg(QString::fromLatin1(estado)));
    }
    // The last two arguments link the offer line to the request line it answers; left at 0 they
    // link it to none.
    void LineaOferta(int oferta, int linea, double cantidad, const char *estado, int solicitud = 0, int lineaSolicitud = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, Cantidad, Estado, NumeroSolicitud, "
                                "LineaSolicitud) VALUES (%1, %2, %3, '%4', %5, %6)")
                     .arg(oferta)
                     .arg(linea)
                     .arg(cantidad)
                     .arg(QString::fromLatin1(estado))
                     .arg(solicitud)
                     .arg(lineaSolicitud));
    }
};

TEST_F(CantidadesOfertasProveedor, LaLineaDeSolicitudRestaLoOfertado)
{
    LineaSolicitud(1, 10, "Pendiente");
    LineaSolicitud(2, 10, "Pendiente");
    LineaSolicitud(3, 10, "Terminada");
    LineaSolicitud(4, 2.5, "Pendiente");
    LineaOferta(1, 1, 4, "Ofertada", 1, 1);
    LineaOferta(2, 1, 3, "Aceptada", 1, 1);
    // More offered than requested: pending stops at 0 instead of 10 - 12 = -2, while received
    // shows the full 12.
    LineaOferta(1, 2, 12, "Ofertada", 1, 2);
    LineaOferta(1, 3, 1, "Ofertada", 1, 3);
    LineaOferta(1, 4, 1.25, "Ofertada", 1, 4);
    // Another request's line with the same line number does not count.
    LineaOferta(3, 1, 5, "Ofertada", 2, 1);

    struct Caso
    {
        int numero, linea;
        double pendiente, recibida;
    };
    // The last three cases are a missing line, number 0 and a request with no lines; all answer 0
    // for both quantities.
    const Caso casos[] = {
        {1, 1, 3, 7},    {1, 2, 0, 12},  {1, 3, 0, 1},   {1, 4, 1.25, 1.25},
        {1, 9, 0, 0},    {0, 1, 0, 0},   {5, 1, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.numero).arg(c.linea).toStdString());
        EXPECT_DOUBLE_EQ(Modulo().CantidadPteRecibirSolicitud(c.numero, c.linea), c.pendiente);
        EXPECT_DOUBLE_EQ(Modulo().CantidadRecibidaSolicitud(c.numero, c.linea), c.recibida);
    }
}

// This test does not create LPEDIDOC, unlike the next one. The state alone decides here: with
// nothing ordered, an "Ofertada" line has its whole 10 pending and the other two states have 0.
TEST_F(CantidadesOfertasProveedor, SoloUnaLineaOfertadaTienePendienteDePedir)
{
    LineaOferta(1, 1, 10, "Ofertada");
    LineaOferta(1, 2, 10, "Aceptada");
    LineaOferta(1, 3, 10, "Denegada");
    EXPECT_DOUBLE_EQ(Modulo().CantidadPteRecibirOferta(1, 1), 10);
    EXPECT_DOUBLE_EQ(Modulo().CantidadPteRecibirOferta(1, 2), 0);
    EXPECT_DOUBLE_EQ(Modulo().CantidadPteRecibirOferta(1, 3), 0);
    EXPECT_DOUBLE_EQ(Modulo().CantidadPteRecibirOferta(0, 1), 0);
    EXPECT_DOUBLE_EQ(Modulo().CantidadPteRecibirOferta(1, 9), 0);
    EXPECT_DOUBLE_EQ(Modulo().CantidadRecibidaOferta(0, 1), 0);
    EXPECT_DOUBLE_EQ(Modulo().CantidadRecibidaOferta(1, 9), 0);
    // Missing lines and number 0 have to answer 0 without showing a dialog; any text collected is
    // printed on failure.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Purchase-order lines made from an offer line (LPEDIDOC.NumeroOferta, LineaOferta) take from
// what it has pending while it is "Ofertada".
TEST_F(CantidadesOfertasProveedor, LaLineaDeOfertaRestaLoPedido)
{
    ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QStringLiteral("LPEDIDOC"), QStringLiteral("Database"), QString()));
    LineaOferta(1, 1, 10, "Ofertada");
    LineaOferta(1, 2, 5, "Ofertada");
    LineaOferta(1, 3, 2.5, "Ofertada");
    LineaOferta(2, 1, 10, "Ofertada");
    // The first two arguments identify the order line, the last two the offer line it was made
    // from.
    auto lineaPedido = [&](int pedido, int linea, double cantidad, int oferta, int lineaOferta) {
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Cantidad, NumeroOferta, LineaOferta) "
                                "VALUES (%1, %2, %3, %4, %5)")
                     .arg(pedido)
                     .arg(linea)
                     .arg(cantidad)
                     .arg(oferta)
                     .arg(lineaOferta));
    };
    lineaPedido(1, 1, 6, 1, 1);
    lineaPedido(1, 2, 4, 1, 2);
    lineaPedido(2, 1, 3, 1, 2);
    lineaPedido(2, 2, 1.25, 1, 3);
    // Another offer's line with the same line number does not count.
    lineaPedido(3, 1, 7, 2, 3);

    struct Caso
    {
        int numero, linea;
        double pendiente, recibida;
    };
    const Caso ofertadas[] = {
        {1, 1, 4, 6}, {1, 2, 0, 7}, {1, 3, 1.25, 1.25}, {2, 1, 10, 0}, {0, 1, 0, 0}, {1, 9, 0, 0}, {5, 1, 0, 0},
    };
    for (const Caso &c : ofertadas) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.numero).arg(c.linea).toStdString());
        EXPECT_DOUBLE_EQ(Modulo().CantidadPteRecibirOferta(c.numero, c.linea), c.pendiente);
        EXPECT_DOUBLE_EQ(Modulo().CantidadRecibidaOferta(c.numero, c.linea), c.recibida);
    }

    // Once accepted (or refused) nothing is pending; what was ordered stays.
    Ejecutar(QStringLiteral("UPDATE LOFERTAP SET Estado = 'Aceptada' WHERE NumeroOferta = 1 AND Linea = 1"));
    Ejecutar(QStringLiteral("UPDATE LOFERTAP SET Estado = 'Denegada' WHERE NumeroOferta = 1 AND Linea = 3"));
    EXPECT_DOUBLE_EQ(Modulo().CantidadPteRecibirOferta(1, 1), 0);
    EXPECT_DOUBLE_EQ(Modulo().CantidadRecibidaOferta(1, 1), 6);
    EXPECT_DOUBLE_EQ(Modulo().CantidadPteRecibirOferta(1, 3), 0);
    // Back to "Ofertada" when its order line goes.
    Ejecutar(QStringLiteral("DELETE FROM LPEDIDOC WHERE NumeroPedido = 1 AND Linea = 1"));
    // Both steps are needed to get the full 10 back: with the order line still there pending would
    // be 10 - 6 = 4, and with the state still "Aceptada" it would be 0.
    EXPECT_TRUE(Modulo().AsignaEstadoOfertadaLOferta(1, 1));
    EXPECT_DOUBLE_EQ(Modulo().CantidadPteRecibirOferta(1, 1), 10);
    EXPECT_DOUBLE_EQ(Modulo().CantidadRecibidaOferta(1, 1), 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(CantidadesOfertasProveedor, LosTotalesSeLeenPorNombreConPuntoDecimal)
{
    // The answer is text with one name=value per line. The comma groups thousands and the point
    // marks decimals, so "1,234.5" reads as 1234.5; a name such as Otro, which has no total here,
    // must not disturb the others.
    const TTotalesOferta t = TMDOfProveedor::LeerTotalesOferta(
        QStringLiteral("Subtotal=134.00\r\nBaseImponible=1,234.5\r\nImpuestos=28.14\r\nTotalOferta=162.14\r\n"
                       "ImporteDtoPPago=-2.5\r\nOtro=7"));
    // Totals whose name is absent from the text read as 0.
    EXPECT_DOUBLE_EQ(t.ImporteDtoComercial, 0);
    EXPECT_DOUBLE_EQ(t.ImporteDtoEspecial, 0);
    EXPECT_DOUBLE_EQ(t.ImporteDtoPPago, -2.5);
    EXPECT_DOUBLE_EQ(t.ImporteRgoFinanciacion, 0);
    EXPECT_DOUBLE_EQ(t.Subtotal, 134);
    EXPECT_DOUBLE_EQ(t.BaseImponible, 1234.5);
    EXPECT_DOUBLE_EQ(t.Impuestos, 28.14);
    EXPECT_DOUBLE_EQ(t.TotalOferta, 162.14);
}

TEST_F(CantidadesOfertasProveedor, LosTotalesDelNumeroCeroNoTocanElRegistro)
{
    // The values set beforehand would be lost if number 0 cleared or recalculated the record;
    // finding 5 and 6 again shows that the call left it alone.
    TTotalesOferta t;
    t.Subtotal = 5;
    t.TotalOferta = 6;
    Modulo().CalculaTotalesOferta(0, t);
    EXPECT_DOUBLE_EQ(t.Subtotal, 5);
    EXPECT_DOUBLE_EQ(t.TotalOferta, 6);
}

} // namespace
