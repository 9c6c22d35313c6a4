// The look-ups of customers' order messages: a file's syntax, its message type, the
// configuration that applies and the customer a message addresses, with values from files
// reaching SQL as literals.
#include "DelinsPrueba.h"

namespace {

using Configuraciones = AlmacenMensajes;

TEST_F(Configuraciones, SintaxisPorLaPrimeraEtiqueta)
{
    const struct
    {
        QByteArray contenido;
        const char *norma;
    } casos[] = {
        {"   UNB+UNOA:3+SENDER'UNH+1+DELFOR:D:96A:UN'", "EDIFACT"},
        {"UNA:+.? 'UNB+UNOA:3'", "EDIFACT"},
        {"51102MI\n512", "VDA"},
        {"<?xml version=\"1.0\"?><Mensaje/>", "XML"},
        {"HDR;1;2", "NexMart"},
        {"ISA*00*          *00~", "X12"},
        {"unb+unoa'", "DESCONOCIDO"},
        {QByteArray(100, '-') + "UNB+", "DESCONOCIDO"},
        {"", "DESCONOCIDO"},
        {QByteArray("\x00\x01\xff\xfe\x02", 5), "DESCONOCIDO"},
    };
    int n = 0;
    for (const auto &c : casos) {
        const QString f = Fichero(QStringLiteral("m%1.txt").arg(++n), c.contenido);
        EXPECT_EQ(MDOdette->GetNormaEDIConfigClientePedidos(f), QString::fromLatin1(c.norma)) << c.contenido.constData();
    }
    EXPECT_EQ(MDOdette->GetNormaEDIConfigClientePedidos(dir.filePath(QStringLiteral("no-existe.txt"))), QStringLiteral("DESCONOCIDO"));
}

TEST_F(Configuraciones, PrimerSegmentoDeTipo)
{
    const QString edifact = Fichero(QStringLiteral("e.txt"), "UNB+UNOA:3'\nUNH+1+ORDERS:D:96A:UN'UNH+2+DELFOR:D'");
    EXPECT_EQ(MDOdette->GetFormatoMensajePedidosEDIFACT(edifact), QStringLiteral("ORDERS"));
    const QString x12 = Fichero(QStringLiteral("x.txt"), "ISA*00~GS*PO~ST*850*0001~BEG*00~");
    EXPECT_EQ(MDOdette->GetFormatoMensajePedidosX12(x12), QStringLiteral("850"));
    EXPECT_EQ(MDOdette->GetFormatoMensajePedidosEDIFACT(x12), QString());
}

TEST_F(Configuraciones, CerradosParaORDERSYAbiertosParaDELFOR)
{
    const QString orders = Fichero(QStringLiteral("o.txt"), "UNB+UNOA:3'UNH+1+ORDERS:D:96A:UN'");
    const QString delfor = Fichero(QStringLiteral("d.txt"), "UNB+UNOA:3'UNH+1+DELFOR:D:96A:UN'");
    const QString pedidos = QStringLiteral("Pedidos"), edifact = QStringLiteral("EDIFACT");
    EXPECT_EQ(MDOdette->GetCodigoConfiguracionEDI(orders, pedidos, edifact, QStringLiteral("7"), QString()), QStringLiteral("C1"));
    EXPECT_EQ(MDOdette->GetCodigoConfiguracionEDI(delfor, pedidos, edifact, QStringLiteral("7"), QString()), QStringLiteral("A1"));
    EXPECT_EQ(MDOdette->GetCodigoConfiguracionEDI(delfor, pedidos, edifact, QStringLiteral("9"), QString()), QString());
    // By the tax number, given or taken from the file's name.
    EXPECT_EQ(MDOdette->GetCodigoConfiguracionEDI(orders, pedidos, edifact, QString(), QStringLiteral("B70000007")),
              QStringLiteral("C1"));
    const QString nombrado = Fichero(QStringLiteral("DELFOR_001_B70000007.edi"), "UNB+UNOA:3'UNH+1+DELFOR:D'");
    EXPECT_EQ(MDOdette->GetCodigoConfiguracionEDI(nombrado, pedidos, edifact, QString(), QString()), QStringLiteral("A1"));
    // A code with an apostrophe is only a value.
    EXPECT_EQ(MDOdette->GetCodigoConfiguracionEDI(orders, pedidos, edifact, QStringLiteral("7' OR '1'='1"), QString()), QString());
    EXPECT_EQ(MDOdette->GetCodigoConfiguracionEDI(orders, QStringLiteral("Otro"), edifact, QStringLiteral("7"), QString()), QString());
}

TEST_F(Configuraciones, NexMartDesdeLosParametros)
{
    Ejecutar(QStringLiteral("UPDATE PARAODET SET CfgEDI = '[OTRA]\r\nCodigoConfigNexMartPedidos=X\r\n[NEXMART]\r\n"
                            "CodigoConfigNexMartPedidos=NM1\r\nCodigoConfigNexMartFacturas=NF1'"));
    EXPECT_EQ(MDOdette->GetCodigoConfiguracionEDI(QString(), QStringLiteral("Pedidos"), QStringLiteral("NexMart"), QString(), QString()),
              QStringLiteral("NM1"));
    EXPECT_EQ(MDOdette->GetCodigoConfiguracionEDI(QString(), QStringLiteral("Facturas"), QStringLiteral("NexMart"), QString(), QString()),
              QStringLiteral("NF1"));
}

TEST_F(Configuraciones, NormasDeLasConfiguracionesDeSalida)
{
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CadenaConexionEDI = 'CodigoConfigEDIExpediciones=EX1\r\n"
                            "CodigoConfigEDIFacturas=FA1\r\nCodigoConfigEDIRespuestaPedidos=RP1' WHERE Codigo = 7"));
    Configuracion(QStringLiteral("EX1"), QStringLiteral("DESADV"), QStringLiteral("EDIFACT"), QString());
    Configuracion(QStringLiteral("FA1"), QStringLiteral("INVOIC"), QStringLiteral("EDIFACT"), QString());
    Configuracion(QStringLiteral("RP1"), QStringLiteral("ORDRSP"), QStringLiteral("X12"), QString());
    EXPECT_EQ(MDOdette->GetNormaEDIConfigClienteExpediciones(7), QStringLiteral("DESADV"));
    EXPECT_EQ(MDOdette->GetNormaEDIConfigClienteFacturas(7), QStringLiteral("EDIFACT"));
    EXPECT_EQ(MDOdette->GetNormaEDIConfigClienteRespuestaPedidos(7), QStringLiteral("X12"));
    EXPECT_EQ(MDOdette->GetNormaEDIConfigClienteFacturas(9), QString());
}

TEST_F(Configuraciones, ClienteDeUnMensaje)
{
    EXPECT_EQ(MDOdette->GetCodigoClienteEDI(QString(), QString()), QString());
    EXPECT_EQ(MDOdette->GetCodigoClienteEDI(QStringLiteral("PROV'1"), QStringLiteral("PUERTA 5")), QStringLiteral("7"));
    EXPECT_EQ(MDOdette->GetCodigoClienteEDI(QString(), QStringLiteral("D1")), QStringLiteral("7"));
    EXPECT_EQ(MDOdette->GetCodigoClienteEDI(QStringLiteral("P9"), QStringLiteral("NADA")), QStringLiteral("9"));
    EXPECT_EQ(MDOdette->GetCodigoClienteEDI(QString(), QStringLiteral("BUZON7")), QStringLiteral("7"));
    // "%" and "_" in a mailbox number are literal characters of the pattern.
    EXPECT_EQ(MDOdette->GetCodigoClienteEDI(QString(), QStringLiteral("%")), QString());
    EXPECT_EQ(MDOdette->GetCodigoClienteEDI(QString(), QStringLiteral("BUZON_")), QString());
    EXPECT_EQ(MDOdette->GetCodigoClienteEDI(QStringLiteral("X' OR 1=1 --"), QStringLiteral("' OR ''='")), QString());
}

} // namespace
