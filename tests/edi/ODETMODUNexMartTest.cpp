// NexMart orders: a position over several records stored once, the central unloading point,
// an article the customer's codes do not know, and the header preview.
#include "DelinsPrueba.h"

namespace {

// Each test writes a small file of semicolon-separated records, has MDOdette import or preview it
// under configuration NM, and compares rows, dialogs and the returned message number with what the
// file holds. SetUp stores the map that ties fields to a record name and a position in it, so the
// map and the test files must change together. An import fills DELINS with the message and LDELINS
// with its positions, while the preview leaves DELINS empty. A refused import returns an empty
// string instead of the message number.
class LectorNexMart : public AlmacenMensajes
{
protected:
    void SetUp() override
    {
        AlmacenMensajes::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so without this
        // check the configuration would be written on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // Positions count from 1 and the record name is the first: in HDR;N1;20250301 the number
        // N1 is HDR.2 and the date is HDR.3.
        Configuracion(QStringLiteral("NM"), QStringLiteral("ORDERS"), QStringLiteral("NexMart"),
                      QStringLiteral("[CABECERA]\r\nNumeroMensaje=HDR.2\r\nFechaMensaje=HDR.3\r\nFormatoMensaje=HDR.4\r\n"
                                     "SuPedido=HDR.5\r\nPuntoDescarga=HDR.6\r\nPuntoDescargaCentral=HDR.7\r\n"
                                     "[LINEAS]\r\nCodigoEAN=POS.2\r\nCantidad=POS.3\r\nDescripcionAmpliada=POS.4\r\n"
                                     "Precio=PRI.2\r\nDescuento1=PRI.3\r\nFechaEntrega=DTM.2\r\nDescuento2=DTM.3\r\n"));
    }
};

TEST_F(LectorNexMart, PosicionEnVariosRegistrosSeGuardaUnaVez)
{
    // HDR.6 is empty, so the D1 of the expected rows is found through PUERTA 5 in HDR.7. The
    // second position has no PRI record and no DTM.3: its expected row has price 0 and the same
    // two discounts as the first.
    const QString f = Fichero(QStringLiteral("n.txt"), "HDR;N1;20250301;ORDERS;SU%P;;PUERTA 5\n"
                                                       "POS;8400000000011;12.5;Tornillo \"largo\" de 8 mm\n"
                                                       "PRI;100.50;2.5\n"
                                                       "DTM;20250310;1.5\n"
                                                       "POS;8400000000011;2.5;Otro\n"
                                                       "DTM;20250311\n"
                                                       "FOT;2\n");
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("NM"), f, QStringLiteral("7")), QStringLiteral("N1"));
    // Stored once its last record is read whole: the date record's discount is its own.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Linea, CodigoDireccionEnvio, SuPedido, CodigoAlternativo, CodigoArticulo, Cantidad, "
                                   "Precio, Dto1, Dto2, Observaciones FROM LDELINS ORDER BY Linea")),
              (QStringList{QStringLiteral("1|D1|SU%P|ALT-1|TOR|12,5|100,5|2,5|1,5|Tornillo \"largo\" de 8 mm"),
                           QStringLiteral("2|D1|SU%P|ALT-1|TOR|2,5|0|2,5|1,5|Otro")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Tipo FROM DELINS")), QStringLiteral("Pedido Cerrado"));
}

TEST_F(LectorNexMart, VistaPreviaPorElPuntoCentral)
{
    const QString f = Fichero(QStringLiteral("v.txt"), "HDR;N2;20250301;ORDERS;P;;PUERTA 5\nPOS;X;1\nFOT\n");
    QString numeros, fechas, formato, proveedor, cliente, nombre;
    MDOdette->MostrarMensajeNexMart(QStringLiteral("NM"), f, numeros, fechas, formato, proveedor, cliente, nombre);
    EXPECT_EQ(numeros, QStringLiteral("N2"));
    EXPECT_EQ(fechas, QStringLiteral("01/03/2025"));
    // The file carries no customer code; 7 is reached from PUERTA 5.
    EXPECT_EQ(cliente, QStringLiteral("7"));
    EXPECT_EQ(nombre, QStringLiteral("O'Neill Motor"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DELINS")), QStringLiteral("0"));
}

TEST_F(LectorNexMart, ArticuloDesconocidoAvisa)
{
    const QString f = Fichero(QStringLiteral("d.txt"), "HDR;N3;20250301;ORDERS;P;D1\nPOS;999;1\nDTM;20250310\nFOT\n");
    // An unknown article warns without refusing: the number still comes back and the line is
    // stored with an empty article code.
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("NM"), f, QStringLiteral("7")), QStringLiteral("N3"));
    EXPECT_TRUE(Mostrado(QStringLiteral("No existe el código artículo  ó el código EAN 999 ó el código alternativo  en el cliente 7")));
    EXPECT_EQ(Filas(QStringLiteral("SELECT CodigoArticulo, CodigoDireccionEnvio FROM LDELINS")), QStringList{QStringLiteral("|D1")});
}

// The file's last record ends its position with every value it holds; a position without a
// delivery date refuses the file.
TEST_F(LectorNexMart, UltimoRegistroYPosicionSinFecha)
{
    // Neither a line break nor a FOT record follows the DTM, so the end of the file has to close
    // the position, with its discount 1.5.
    const QString f = Fichero(QStringLiteral("u.txt"), "HDR;N4;20250301;ORDERS;P;D1\nPOS;8400000000011;5;Una\n"
                                                       "DTM;20250310;1.5");
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("NM"), f, QStringLiteral("7")), QStringLiteral("N4"));
    // The server itself converts the expected date, so the comparison does not depend on how it
    // writes dates as text.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Cantidad, FechaEntrega, Dto2 FROM LDELINS")),
              QStringList{QStringLiteral("5|") + Valor(QStringLiteral("SELECT CAST('2025-03-10 00:00:00' AS DATETIME)")) + QStringLiteral("|1,5")});
    // Both tables are emptied so that the final count of 0 speaks only of the second file.
    Ejecutar(QStringLiteral("DELETE FROM LDELINS"));
    Ejecutar(QStringLiteral("DELETE FROM DELINS"));
    const QString g = Fichero(QStringLiteral("s.txt"), "HDR;N5;20250301;ORDERS;P;D1\nPOS;8400000000011;5;Una\n"
                                                       "DTM;20250310\nPOS;8400000000011;7;Otra\nFOT\n");
    // The first position of N5 is complete and is still not stored: the refusal covers the whole
    // message.
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("NM"), g, QStringLiteral("7")), QString());
    EXPECT_TRUE(Mostrado(QStringLiteral("No se importa el fichero: la posición del registro POS;8400000000011;7;Otra del mensaje N5 "
                                        "no tiene fecha de entrega.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LDELINS")), QStringLiteral("0"));
}

} // namespace
