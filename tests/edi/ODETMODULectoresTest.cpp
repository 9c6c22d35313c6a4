// The instruction-driven readers of EDIFACT, VDA 4905 and X12 order messages.
#include "DelinsPrueba.h"

namespace {

// Runs small order messages through MDOdette->ImportarMensaje and checks the DELINS and LDELINS
// rows they leave. Each test first stores with Configuracion a text of instructions that tells
// where every field sits in the message, then writes a file with Fichero and imports it under the
// same configuration code. The answer lists the numbers of the stored messages and is empty when
// nothing was imported; the reasons appear as dialogs, which Mostrado looks for. A fault in one
// line refuses the whole file, so several tests import a bad file first and then a corrected one.
class Lectores : public AlmacenMensajes
{
protected:
    QStringList Lineas()
    {
        // TipoEntrega comes last and is mostly empty, which is why the expected rows end in "|".
        // Sorting by message and line makes the order of the rows the order of reading.
        return Filas(QStringLiteral("SELECT NumeroMensaje, CodigoAlternativo, Cantidad, FechaEntrega, TipoEntrega FROM LDELINS "
                                    "ORDER BY NumeroMensaje, Linea"));
    }
    // A date as the test's rows show it.
    QString Fecha(int a, int m, int d)
    {
        // The database itself converts the date, so the text has the same form as a date column
        // read by Lineas. The padding with zeros gives "2025-03-01" for 2025, 3, 1.
        return Valor(QStringLiteral("SELECT CAST('%1-%2-%3 00:00:00' AS DATETIME)")
                         .arg(a, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0')));
    }
};

// A place is written as segment, element and component, counted from 1 with the segment's name as
// element 1. In "BGM+241+M?'7+20250301" BGM.3.1 is therefore the number and BGM.4.1 the date, and
// in "QTY+1:500" QTY.2.2 is 500.
const char *kDelfor = "[CABECERA]\r\nNumeroMensaje=BGM.3.1\r\nFechaMensaje=BGM.4.1\r\nFormatoMensaje=UNH.3.1\r\n"
                      "[LINEAS_CABECERA]\r\nCodigoAlternativo=LIN.4.1\r\n"
                      "[LINEAS_LINEAS]\r\nCantidad=QTY.2.2\r\nFechaEntrega=DTM.2.2\r\n";

TEST_F(Lectores, EdifactCantidadYFecha)
{
    Configuracion(QStringLiteral("A1"), QStringLiteral("DELFOR"), QStringLiteral("EDIFACT"), QString::fromLatin1(kDelfor));
    // "?'" is an escaped quote, so the number is "M'7" and the segment goes on. In this setup the
    // date stores the line with the quantity read so far: the second LIN has its date first and is
    // stored with 0, neither the 500 before it nor the 7.5 after it. The date 202503 has no day
    // and becomes the first of March.
    const QString f = Fichero(QStringLiteral("d.edi"),
                              "UNB+UNOA:3'UNH+1+DELFOR:D:96A:UN'BGM+241+M?'7+20250301'"
                              "LIN+1++ALT-1:IN'QTY+1:500'DTM+2:20250310:102'"
                              "LIN+2++ALT-1:IN'DTM+2:20250311:102'QTY+1:7.5'"
                              "LIN+3++ALT-1:IN'QTY+1:1'DTM+2:202503:102'UNT+9+1'UNZ+1+1'");
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("A1"), f, QStringLiteral("7")), QStringLiteral("M'7"));
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("M'7|ALT-1|500|") + Fecha(2025, 3, 10) + u'|',
                                     QStringLiteral("M'7|ALT-1|0|") + Fecha(2025, 3, 11) + u'|',
                                     QStringLiteral("M'7|ALT-1|1|") + Fecha(2025, 3, 1) + u'|'}));
    // A DELFOR message is stored as an open order; the ORDERS and X12 850 tests expect "Pedido
    // Cerrado" in the same column.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Tipo FROM DELINS")), QStringLiteral("Pedido Abierto"));
}

TEST_F(Lectores, EdifactDosMensajesYNumerosConPunto)
{
    Configuracion(QStringLiteral("A1"), QStringLiteral("DELFOR"), QStringLiteral("EDIFACT"), QString::fromLatin1(kDelfor));
    // There is no UNB envelope here and line breaks stand between the segments; neither hinders
    // the reading. The second message repeats QTY and DTM under one LIN, which gives two rows for
    // the same article.
    const QByteArray mensajes = "UNH+1+DELFOR:D'BGM+241+N1+20250301'LIN+1++ALT-1:IN'QTY+1:12.5'DTM+2:20250310:102'\n"
                                "UNH+2+DELFOR:D'BGM+241+N2+20250302'LIN+1++ALT-1:IN'QTY+1:2.5'DTM+2:20251310:102'"
                                "QTY+1:100.50'DTM+2:20250320:102'\n";
    // Month 13 is no date: the whole file is refused, the first message too.
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("A1"), Fichero(QStringLiteral("d2.edi"), mensajes), QStringLiteral("7")),
              QString());
    EXPECT_TRUE(Mostrado(QStringLiteral("No se importa el fichero: la fecha de entrega \"20251310\" (DTM+2:20251310:102) "
                                        "del mensaje N2 no es una fecha.")));
    // The refusal with its reason takes the place of the general notice that no message was
    // generated.
    EXPECT_FALSE(Mostrado(QStringLiteral("No se ha generado ningún mensaje")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DELINS")), QStringLiteral("0"));
    EXPECT_EQ(Lineas(), QStringList());
    // The replacement works on a copy, so the two files differ in that one date. Now both messages
    // are stored and their numbers come back joined by CR LF.
    const QString f = Fichero(QStringLiteral("d3.edi"), QByteArray(mensajes).replace("20251310", "20251210"));
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("A1"), f, QStringLiteral("7")), QStringLiteral("N1\r\nN2"));
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("N1|ALT-1|12,5|") + Fecha(2025, 3, 10) + u'|',
                                     QStringLiteral("N2|ALT-1|2,5|") + Fecha(2025, 12, 10) + u'|',
                                     QStringLiteral("N2|ALT-1|100,5|") + Fecha(2025, 3, 20) + u'|'}));
}

TEST_F(Lectores, EdifactOrdersEsperaAlFinDeLinea)
{
    // FinLineaArticulo names PRI as the end of a line, so the row waits for that segment instead
    // of being stored at its date. DTM.2.2 serves two fields: before the first LIN it is the date
    // of the message, and after it the delivery date.
    Configuracion(QStringLiteral("C1"), QStringLiteral("ORDERS"), QStringLiteral("EDIFACT"),
                  QStringLiteral("[CABECERA]\r\nNumeroMensaje=BGM.3.1\r\nFechaMensaje=DTM.2.2\r\nFormatoMensaje=UNH.3.1\r\n"
                                 "FinLineaArticulo=PRI.2.1\r\n[LINEAS_CABECERA]\r\nCodigoAlternativo=LIN.4.1\r\n"
                                 "[LINEAS_LINEAS]\r\nCantidad=QTY.2.2\r\nFechaEntrega=DTM.2.2\r\nPrecioNeto=PRI.2.2\r\n"));
    const QString f = Fichero(QStringLiteral("o.edi"), "UNH+1+ORDERS:D'BGM+220+P1'DTM+137:20250301:102'LIN+1++ALT-1:IN'"
                                                       "QTY+21:40'DTM+2:20250310:102'PRI+AAA:12.5'");
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("C1"), f, QStringLiteral("7")), QStringLiteral("P1"));
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("P1|ALT-1|40|") + Fecha(2025, 3, 10) + u'|'});
    EXPECT_EQ(Valor(QStringLiteral("SELECT Tipo FROM DELINS")), QStringLiteral("Pedido Cerrado"));
}

TEST_F(Lectores, EdifactSinLineasAvisa)
{
    Configuracion(QStringLiteral("A1"), QStringLiteral("DELFOR"), QStringLiteral("EDIFACT"), QString::fromLatin1(kDelfor));
    const QString vacio = Fichero(QStringLiteral("vacio.edi"), "");
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("A1"), vacio, QStringLiteral("7")), QString());
    EXPECT_TRUE(Mostrado(QStringLiteral("¡ No se ha generado ningún mensaje (Cantidades = 0 y Fecha Entrega = 0)!")));
    // The length is given because the text begins with a zero byte: taken as a plain C string it
    // would be empty and would repeat the case above.
    const QString binario = Fichero(QStringLiteral("bin.edi"), QByteArray("\x00\xff'\x01+:'", 7));
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("A1"), binario, QStringLiteral("7")), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LDELINS")), QStringLiteral("0"));
}

TEST_F(Lectores, FicheroDemasiadoGrandeNoSeLee)
{
    Configuracion(QStringLiteral("A1"), QStringLiteral("DELFOR"), QStringLiteral("EDIFACT"), QString::fromLatin1(kDelfor));
    const QString f = dir.filePath(QStringLiteral("grande.edi"));
    {
        // The inner block closes the file before it is imported. Resizing it to one byte over the
        // limit gives the size needed without writing any content.
        QFile g(f);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.resize(TMDOdette::kTamanoMaximoMensaje + 1);
    }
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("A1"), f, QStringLiteral("7")), QString());
    EXPECT_TRUE(Mostrado(QStringLiteral("supera el tamaño máximo")));
}

TEST_F(Lectores, VdaSemanasMesesYMarcas)
{
    // For VDA a place is the record followed by pairs of first column, counted from 1, and length.
    // 511.4.5 takes "V0001" from "511V0001250301", and the four pairs of 513 take 00010, 00020,
    // 00030 and 00040, each matched with the date in the same position of record 514.
    Configuracion(QStringLiteral("V1"), QStringLiteral("VDA 4905"), QStringLiteral("VDA"),
                  QStringLiteral("[CABECERA]\r\nNumeroMensaje=511.4.5\r\nFechaMensaje=511.9.6\r\nFormatoMensaje=511.1.3\r\n"
                                 "[LINEAS_CABECERA]\r\nCodigoAlternativo=512.4.6\r\n"
                                 "[LINEAS_LINEAS]\r\nCantidad=513.4.5.9.5.14.5.19.5\r\nFechaEntrega=514.4.6.10.6.16.6.22.6\r\n"));
    // The schedule record is as long as a real one (128 characters), so it has a schedule.
    QByteArray programa = "51300010000200003000040";
    programa += QByteArray(128 - programa.size(), ' ');
    const QByteArray vda = "511V0001250301\n"
                           "512ALT-1 \n"
                           + programa + "\n"
                           "514250012250300333333251399\n";
    // Six digits with month 13 are no date: the file is refused.
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("V1"), Fichero(QStringLiteral("v.vda"), vda), QStringLiteral("7")), QString());
    EXPECT_TRUE(Mostrado(QStringLiteral("No se importa el fichero: la fecha de entrega \"251399\" (514250012250300333333251399) "
                                        "del mensaje V0001 no es una fecha.")));
    EXPECT_EQ(Lineas(), QStringList());
    // With the last date corrected, the other three show the special forms. 250012 is week 12 of
    // 2025 and gives its Friday, 21 March; 250300 has day 00 and gives the last day of March;
    // 333333 marks a late quantity, stored with the message's date and "3 - Atrasado".
    const QString f = Fichero(QStringLiteral("v2.vda"), QByteArray(vda).replace("251399", "250320"));
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("V1"), f, QStringLiteral("7")), QStringLiteral("V0001"));
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("V0001|ALT-1|10|") + Fecha(2025, 3, 21) + u'|',
                                     QStringLiteral("V0001|ALT-1|20|") + Fecha(2025, 3, 31) + u'|',
                                     QStringLiteral("V0001|ALT-1|30|") + Fecha(2025, 3, 1) + QStringLiteral("|3 - Atrasado"),
                                     QStringLiteral("V0001|ALT-1|40|") + Fecha(2025, 3, 20) + u'|'}));
}

TEST_F(Lectores, VdaProgramaCortoGrabaUnaLineaSinCantidad)
{
    // Here quantities and dates share record 513, and the first pair begins at column 54. A record
    // of 53 characters thus ends just before its schedule.
    Configuracion(QStringLiteral("V1"), QStringLiteral("VDA 4905"), QStringLiteral("VDA"),
                  QStringLiteral("[CABECERA]\r\nNumeroMensaje=511.4.5\r\nFechaMensaje=511.9.6\r\nFormatoMensaje=511.1.3\r\n"
                                 "[LINEAS_CABECERA]\r\nCodigoAlternativo=512.4.6\r\n"
                                 "[LINEAS_LINEAS]\r\nCantidad=513.54.5.59.5\r\nFechaEntrega=513.64.6.70.6\r\n"));
    // Record lengths 53 and 54 on either side of where the schedule begins; a full record of
    // another article stores its own lines only.
    QByteArray corto = "513";
    corto += QByteArray(53 - corto.size(), ' ');
    QByteArray limite = "513";
    limite += QByteArray(54 - limite.size(), ' ');
    QByteArray lleno = "513";
    lleno += QByteArray(53 - lleno.size(), ' ');
    // These 22 characters fill columns 54 to 75: the quantities 00012 and 00000, the date 250310
    // and a blank date. The second pair has neither quantity nor date and stores no row.
    lleno += "0001200000250310      ";
    const QString f = Fichero(QStringLiteral("corto.vda"), "511V0002250301\n"
                                                            "512ALT-1 \n" + corto + "\n"
                                                            "512ALT-2 \n" + limite + "\n"
                                                            "512ALT-3 \n" + lleno + "\n");
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("V1"), f, QStringLiteral("7")), QStringLiteral("V0002"));
    // ALT-1, whose record has no schedule, keeps one row with quantity 0 and the date of the
    // message. ALT-2 reaches column 54 but with blanks there, and stores nothing.
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("V0002|ALT-1|0|") + Fecha(2025, 3, 1) + u'|',
                                     QStringLiteral("V0002|ALT-3|12|") + Fecha(2025, 3, 10) + u'|'}));
    EXPECT_FALSE(Mostrado(QStringLiteral("No se ha generado ningún mensaje")));
}

TEST_F(Lectores, X12PedidoConsultaElCodigoDelCliente)
{
    // The instructions give CodigoArticulo and no CodigoAlternativo, so the ALT-1 in the stored
    // row has to be looked up from the article TOR. Elements are counted as in EDIFACT: in the PO1
    // segment 12.5 is the third, 100.50 the fifth and TOR the eighth.
    Configuracion(QStringLiteral("X1"), QStringLiteral("X12 850 PEDIDOS"), QStringLiteral("X12"),
                  QStringLiteral("[CABECERA]\r\nNumeroMensaje=BEG.4.1\r\nFechaMensaje=BEG.6.1\r\nFormatoMensaje=GS.2.1\r\n"
                                 "[LINEAS_CABECERA]\r\nCodigoArticulo=PO1.8.1\r\n"
                                 "[LINEAS_LINEAS]\r\nPrecio=PO1.5.1\r\nCantidad=PO1.3.1\r\nFechaEntrega=DTM.3.1\r\n"));
    // The date stands before the PO1 here and still applies to that line. The apostrophe in the
    // number X'9 has to pass through the SQL unharmed.
    const QString f = Fichero(QStringLiteral("x.x12"), "ISA*00~GS*PO*X~ST*850*1~BEG*00*SA*X'9**20250301~"
                                                        "DTM*002*20250310~PO1*1*12.5*EA*100.50**BP*TOR~");
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("X1"), f, QStringLiteral("7")), QStringLiteral("X'9"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT CodigoAlternativo, CodigoArticulo, Cantidad, Precio FROM LDELINS")),
              QStringList{QStringLiteral("ALT-1|TOR|12,5|100,5")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT Tipo FROM DELINS")), QStringLiteral("Pedido Cerrado"));
}

// A line's date may follow its quantity: the line is stored with it when the line ends, and a
// line that ends without a date refuses the file.
TEST_F(Lectores, X12LineaConSuFechaDetras)
{
    Configuracion(QStringLiteral("X1"), QStringLiteral("X12 850 PEDIDOS"), QStringLiteral("X12"),
                  QStringLiteral("[CABECERA]\r\nNumeroMensaje=BEG.4.1\r\nFechaMensaje=BEG.6.1\r\nFormatoMensaje=GS.2.1\r\n"
                                 "[LINEAS_CABECERA]\r\nCodigoAlternativo=PO1.8.1\r\n"
                                 "[LINEAS_LINEAS]\r\nCantidad=PO1.3.1\r\nFechaEntrega=DTM.3.1\r\n"));
    const QByteArray cabecera = "ISA*00~GS*PO*X~ST*850*1~BEG*00*SA*X9**20250301~";
    // The first PO1 ends where the second begins, and the second ends at SE. Each row is held
    // until then, which lets it take the DTM that follows its quantity.
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("X1"),
                                        Fichero(QStringLiteral("x.x12"), cabecera + "PO1*1*12.5*EA*1**BP*ALT-1~DTM*002*20250310~"
                                                                                    "PO1*2*2.5*EA*1**BP*ALT-1~DTM*002*20250320~SE*7*1~"),
                                        QStringLiteral("7")),
              QStringLiteral("X9"));
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("X9|ALT-1|12,5|") + Fecha(2025, 3, 10) + u'|',
                                     QStringLiteral("X9|ALT-1|2,5|") + Fecha(2025, 3, 20) + u'|'}));
    // Rows and dialogs of the good file are cleared, so that the checks below see the effects of
    // the second import alone.
    Ejecutar(QStringLiteral("DELETE FROM LDELINS"));
    Ejecutar(QStringLiteral("DELETE FROM DELINS"));
    dialogos.clear();
    // The second line reaches SE without a date. It does not inherit the 20250310 of the line
    // before, and the refusal discards that first line as well.
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("X1"),
                                        Fichero(QStringLiteral("y.x12"), cabecera + "PO1*1*12.5*EA*1**BP*ALT-1~DTM*002*20250310~"
                                                                                    "PO1*2*2.5*EA*1**BP*ALT-1~SE*7*1~"),
                                        QStringLiteral("7")),
              QString());
    EXPECT_TRUE(Mostrado(QStringLiteral("No se importa el fichero: la línea del artículo ALT-1 del mensaje X9 no tiene fecha de entrega.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LDELINS")), QStringLiteral("0"));
}

} // namespace
