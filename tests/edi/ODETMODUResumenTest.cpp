// The summary of a message file before its import, by syntax, and the header summary of an
// EDIFACT DELFOR file.
#include "DelinsPrueba.h"

namespace {

// Writes small message files in several syntaxes and checks the summary read from them before any
// import. A test that goes through Mostrar stores its configuration first, because the template
// under that code tells the reader where each value lies. The results come back through reference
// parameters, gathered into one struct. CabeceraDelfor takes another path: it stores no
// configuration and reads the header values straight from the file.
class Resumen : public AlmacenMensajes
{
protected:
    struct TSalida
    {
        QString numeros, fechas, formato, proveedor, cliente, nombre;
    };
    TSalida Mostrar(const QString &codigo, const QString &fichero)
    {
        // The struct starts with empty strings on each call, so nothing from an earlier summary
        // can pass for a result of this one.
        TSalida s;
        MDOdette->MostrarMensaje(codigo, fichero, s.numeros, s.fechas, s.formato, s.proveedor, s.cliente, s.nombre);
        return s;
    }
};

// Each position is segment, element and component, with the tag counted as element 1. In
// BGM+241+R1 the position BGM.3.1 gives R1, and in DTM+137:20250301:102 the position DTM.2.2 gives
// 20250301.
const char *kEdifact = "[CABECERA]\r\nNumeroMensaje=BGM.3.1\r\nFechaMensaje=DTM.2.2\r\nFormatoMensaje=UNH.3.1\r\n"
                       "SuProveedor=NAD.3.1\r\n[LINEAS_CABECERA]\r\nPuntoDescarga=LOC.3.1\r\n";

TEST_F(Resumen, EdifactEnUnaLineaOEnVarias)
{
    Configuracion(QStringLiteral("A1"), QStringLiteral("DELFOR"), QStringLiteral("EDIFACT"), QString::fromLatin1(kEdifact));
    // The ?' inside PROV?'1 is a released apostrophe: it belongs to the value and does not end the
    // segment. The second message has no NAD or LOC, so the customer can come only from the first.
    const QByteArray segmentos = "UNH+1+DELFOR:D'BGM+241+R1'DTM+137:20250301:102'NAD+SU+PROV?'1'LOC+11+PUERTA 5'"
                                 "UNH+2+DELFOR:D'BGM+241+R2'DTM+137:20250302:102'";
    const QString una = Fichero(QStringLiteral("una.edi"), segmentos);
    // The break goes in after every apostrophe, the released one included, so the supplier code
    // itself is split across two lines here. The customer must still come out the same.
    const QString varias = Fichero(QStringLiteral("varias.edi"), QByteArray(segmentos).replace("'", "'\r\n"));
    const TSalida a = Mostrar(QStringLiteral("A1"), una), b = Mostrar(QStringLiteral("A1"), varias);
    EXPECT_EQ(a.numeros, QStringLiteral("R1\r\nR2"));
    EXPECT_EQ(a.fechas, QStringLiteral("01/03/2025\r\n02/03/2025"));
    EXPECT_EQ(a.formato, QStringLiteral("DELFOR"));
    EXPECT_EQ(a.proveedor, QStringLiteral("PROV'1"));
    EXPECT_EQ(a.cliente, QStringLiteral("7"));
    EXPECT_EQ(a.nombre, QStringLiteral("O'Neill Motor"));
    EXPECT_EQ(b.numeros, a.numeros);
    EXPECT_EQ(b.fechas, a.fechas);
    EXPECT_EQ(b.cliente, a.cliente);
}

TEST_F(Resumen, VdaDeUnaSolaLinea)
{
    Configuracion(QStringLiteral("V1"), QStringLiteral("VDA 4905"), QStringLiteral("VDA"),
                  QStringLiteral("[CABECERA]\r\nNumeroMensaje=511.4.5\r\nSuProveedor=511.9.4\r\n"));
    // Record positions are a start column counted from 1 and a length: 511.4.5 gives V0001 and
    // 511.9.4 gives P9 with two blanks, which must not prevent the match with customer 9.
    QByteArray linea = "511V0001P9  ";
    // Records are 128 characters long with no line break between them. The first 12 characters
    // need 116 blanks, so that the second record starts at offset 128.
    linea += QByteArray(128 - linea.size(), ' ');
    linea += "511V0002P9  ";
    linea += QByteArray(256 - linea.size(), ' ');
    const TSalida s = Mostrar(QStringLiteral("V1"), Fichero(QStringLiteral("v.vda"), linea));
    EXPECT_EQ(s.numeros, QStringLiteral("V0001\r\nV0002"));
    EXPECT_EQ(s.cliente, QStringLiteral("9"));
}

TEST_F(Resumen, ClienteDesconocidoAvisaConAmbosValores)
{
    Configuracion(QStringLiteral("A1"), QStringLiteral("DELFOR"), QStringLiteral("EDIFACT"), QString::fromLatin1(kEdifact));
    // As an SQL LIKE pattern, P_% would match a text such as PUERTA 5. No customer may be found,
    // and the warning must quote the value unchanged.
    const TSalida s = Mostrar(QStringLiteral("A1"), Fichero(QStringLiteral("d.edi"), "BGM+241+R9'NAD+SU+NADIE'LOC+11+P_%'"));
    EXPECT_EQ(s.cliente, QString());
    EXPECT_EQ(s.nombre, QString());
    EXPECT_TRUE(Mostrado(QStringLiteral("Imposible localizar el cliente con el codigo de proveedor NADIE y con el punto de descarga P_%")));
}

TEST_F(Resumen, FormatoDesconocido)
{
    // VDA syntax is paired here with DELFOR instead of the VDA 4905 used above, and that pair is
    // answered with a message and empty numbers.
    Configuracion(QStringLiteral("DV"), QStringLiteral("DELFOR"), QStringLiteral("VDA"), QString());
    const TSalida s = Mostrar(QStringLiteral("DV"), Fichero(QStringLiteral("x.txt"), "511"));
    EXPECT_EQ(s.numeros, QString());
    EXPECT_TRUE(Mostrado(QStringLiteral("Configuración de mensaje con formato desconocido")));
}

TEST_F(Resumen, XmlPorElementos)
{
    // XML positions are a parent and a child element: P.F reads 2025-03-01, which is shown as
    // 01/03/2025.
    Configuracion(QStringLiteral("XM"), QStringLiteral("DELFOR"), QStringLiteral("XML"),
                  QStringLiteral("[CABECERA]\r\nNumeroMensaje=P.N\r\nFechaMensaje=P.F\r\nSuProveedor=P.S\r\n"));
    const TSalida s = Mostrar(QStringLiteral("XM"), Fichero(QStringLiteral("p.xml"), "<P><N>X1</N><F>2025-03-01</F><S>P9</S></P>"));
    EXPECT_EQ(s.numeros, QStringLiteral("X1"));
    EXPECT_EQ(s.fechas, QStringLiteral("01/03/2025"));
    EXPECT_EQ(s.cliente, QStringLiteral("9"));
}

TEST_F(Resumen, CabeceraDelfor)
{
    const QString f = Fichero(QStringLiteral("c.edi"), "UNB+UNOA:3+BUZON9+YO'UNH+1+DELFOR:D'BGM+241+D1'DTM+137:20250301:102'"
                                                       "RFF+ADE:P9'NAD+CN+157++Planta 2'");
    // The name comes from the customer found, while clienteMensaje keeps the text that the message
    // itself carries in NAD+CN.
    QString numeros, fechas, formato, proveedor, cliente, nombre, clienteMensaje, buzon;
    MDOdette->DatosCabeceraDELINSDELFOR(f, numeros, fechas, formato, proveedor, cliente, nombre, clienteMensaje, buzon);
    EXPECT_EQ(numeros, QStringLiteral("D1"));
    EXPECT_EQ(fechas, QStringLiteral("01/03/2025"));
    EXPECT_EQ(formato, QStringLiteral("DELFOR"));
    EXPECT_EQ(proveedor, QStringLiteral("P9"));
    EXPECT_EQ(cliente, QStringLiteral("9"));
    EXPECT_EQ(nombre, QStringLiteral("Sin EDI"));
    EXPECT_EQ(clienteMensaje, QStringLiteral("Planta 2"));
    EXPECT_EQ(buzon, QStringLiteral("BUZON9"));
}

} // namespace
