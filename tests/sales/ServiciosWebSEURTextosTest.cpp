// SEUR's pickup and label request texts built from a shipment given by the test.
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODUDatosExpedicion.h"

#include "platform/rtl/DateTime.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The module with the note's shipment data given instead of read.
class DatosFijos : public TMDServiciosWeb
{
public:
    // Filled in by the fixture and changed by the tests before each text is built.
    TMDServiciosWeb_DatosExpedicion datos;
    QString opciones;
    // Hands over a copy of datos whatever the note number, so no database is needed. It also keeps
    // the options it was given, which lets a test see which settings the pickup text passes on.
    void ObtenerDatosExpedicionAlbaran(int, TMDServiciosWeb_DatosExpedicion &Datos, const QString &Opciones) override
    {
        Datos = datos;
        opciones = Opciones;
    }
};

// Builds the request texts directly, without server or database, and looks at single elements in
// them. Tests change web.datos between calls, and each call builds its text afresh.
class TextosSEUR : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &d = web.datos;
        // Quotes, angle brackets and an accented letter, to show that values enter the text
        // unescaped.
        d.SetEmisor_Nombre(QStringLiteral("Fábrica \"Norte\" <SL>"));
        d.SetEmisor_PersonaContacto(QStringLiteral("Ana"));
        d.SetEmisor_CIF(QStringLiteral("B48000001"));
        d.SetDestinatario_Nombre(QStringLiteral("O'Brien"));
        d.SetDestinatario_PersonaContacto(QStringLiteral("Luis"));
        d.SetDestinatario_Telefono(QStringLiteral("944000111"));
        d.SetDestinatario_CodigoPais(QStringLiteral("PT"));
        d.SetFechaTransporte(EncodeDate(2026, 3, 4));
        d.SetBultos(2);
        d.SetPeso(12.75);
        // "Debidos" becomes D in both the pickup and the label text, whereas "Pagados" gives P in
        // the first and F in the second.
        d.SetTipoPortes(QStringLiteral("Debidos"));
    }
    // Builds the pickup text, whose shipment data come through the override above. The result is
    // either the whole CDATA section or a message starting with "Error:".
    QString Recogida(const QString &etiqueta)
    {
        QString t;
        web.ObtenerDatosEnvioSEUR(etiqueta, QStringLiteral("usu"), QStringLiteral("cl&ve"), 1234, t);
        return t;
    }
    // Builds the label text. Here the shipment data are passed as an argument, where the pickup
    // text obtains them by note number.
    QString Etiqueta(const QString &etiqueta)
    {
        QString t;
        web.ObtenerDatosEtiquetaSEUR(etiqueta, 1234, web.datos, t);
        return t;
    }
    // Collects the content of each element of that exact name, in order. A pattern is used because
    // the raw values, such as "cl&ve" or "<SL>", would stop an XML parser. The match is lazy, so
    // repeated elements stay apart, and a value may not contain a line break.
    static QStringList Valores(const QString &texto, const QString &elemento)
    {
        QStringList r;
        const QRegularExpression re(u'<' + elemento + QStringLiteral(">(.*?)</") + elemento + u'>');
        for (auto it = re.globalMatch(texto); it.hasNext();) r << it.next().captured(1);
        return r;
    }
    DatosFijos web;
};

TEST_F(TextosSEUR, RecogidaConValoresTalCual)
{
    const QString t = Recogida(QStringLiteral("TipoServicio=1\r\nProducto=2\r\nCCCOrdenante=0123\r\nCCCServicio=7\r\n"
                                              "NombreORazonSocial=S"));
    // Of the five settings only NombreORazonSocial is passed on to the reading of the shipment
    // data.
    EXPECT_EQ(web.opciones, QStringLiteral("NombreORazonSocial=S"));
    EXPECT_TRUE(t.startsWith(QStringLiteral("<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><recogida><usuario>usu</usuario>"
                                             "<password>cl&ve</password><razonSocial>Fábrica \"Norte\" <SL></razonSocial> "
                                             "<nombreEmpresa>")))
        << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral("<tipoRecogida>R</tipoRecogida></recogida>]]>")));
    // The text is a single line as long as the freight comes from the note;
    // PortesYBultosDeLaConfiguracion shows where a break appears.
    EXPECT_FALSE(t.contains(u'\n'));
    EXPECT_EQ(Valores(t, QStringLiteral("cccOrdenante")), QStringList{QStringLiteral("0123-7")});
    EXPECT_EQ(Valores(t, QStringLiteral("numeroBultos")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Valores(t, QStringLiteral("numeroReferencia")), QStringList{QStringLiteral("1234")});
    // Day and month keep two digits: 4 March 2026 gives 04, 03 and 2026.
    EXPECT_EQ(Valores(t, QStringLiteral("diaRecogida")) + Valores(t, QStringLiteral("mesRecogida")) + Valores(t, QStringLiteral("anioRecogida")),
              (QStringList{QStringLiteral("04"), QStringLiteral("03"), QStringLiteral("2026")}));
    EXPECT_EQ(Valores(t, QStringLiteral("paisDestino")), QStringList{QStringLiteral("PT")});
    EXPECT_TRUE(t.contains(QStringLiteral("<tipoPorte>D</tipoPorte><observaciones>")));
    // The account's own code wins over the other one.
    EXPECT_EQ(Valores(Recogida(QStringLiteral("CodigoCliente=99\r\nCCCOrdenante=0123\r\nCCCServicio=7")), QStringLiteral("cccOrdenante")),
              QStringList{QStringLiteral("99-7")});
}

// A contact is split by length and not at a space: the first 40 characters are the name and the
// rest the surname. When nothing is left over the surname is a dot, so it is never empty in these
// cases.
TEST_F(TextosSEUR, ContactosPartidosALos40)
{
    const QString cuarenta = QString(40, u'a');
    // The lengths sit around the limit: 40 leaves ".", 41 leaves "Z", and 45 leaves five letters.
    // Sender and recipient are split independently.
    const struct
    {
        QString emisor, destino, nombreEmisor, apellidosEmisor, nombreDestino, apellidosDestino;
    } casos[] = {
        {cuarenta, QStringLiteral("Luis"), cuarenta, QStringLiteral("."), QStringLiteral("Luis"), QStringLiteral(".")},
        {cuarenta + u'Z', QStringLiteral("Luis"), cuarenta, QStringLiteral("Z"), QStringLiteral("Luis"), QStringLiteral(".")},
        {QString(10, u'e'), QString(45, u'd'), QString(10, u'e'), QStringLiteral("."), QString(40, u'd'), QString(5, u'd')},
    };
    for (const auto &c : casos) {
        web.datos.SetEmisor_PersonaContacto(c.emisor);
        web.datos.SetDestinatario_PersonaContacto(c.destino);
        const QString t = Recogida(QString());
        // The sender's contact appears twice, as the ordering party and as the origin, and both
        // must be split alike.
        for (const char *lado : {"Ordenante", "Origen"}) {
            EXPECT_EQ(Valores(t, QStringLiteral("nombreContacto") + QLatin1String(lado)), QStringList{c.nombreEmisor});
            EXPECT_EQ(Valores(t, QStringLiteral("apellidosContacto") + QLatin1String(lado)), QStringList{c.apellidosEmisor});
        }
        EXPECT_EQ(Valores(t, QStringLiteral("nombreContactoDestino")), QStringList{c.nombreDestino});
        EXPECT_EQ(Valores(t, QStringLiteral("apellidosContactoDestino")), QStringList{c.apellidosDestino});
    }
}

// Settings of the label win over the note's own data for freight and parcel count.
TEST_F(TextosSEUR, PortesYBultosDeLaConfiguracion)
{
    const QString t = Recogida(QStringLiteral("TipoPortes=F\r\nNumeroBultos=5"));
    // A configured TipoPortes is written as given and followed by a CRLF, which the value derived
    // from the note doesn't have.
    EXPECT_TRUE(t.contains(QStringLiteral("<tipoPorte>F</tipoPorte>\r\n<observaciones>")));
    EXPECT_EQ(Valores(t, QStringLiteral("numeroBultos")), QStringList{QStringLiteral("5")});
    web.datos.SetTipoPortes(QStringLiteral("Pagados"));
    EXPECT_TRUE(Recogida(QString()).contains(QStringLiteral("<tipoPorte>P</tipoPorte><observaciones>")));
    // No parcels anywhere: refused; a count in the configuration is enough.
    web.datos.SetBultos(0);
    EXPECT_EQ(Recogida(QString()), QStringLiteral("Error: No se ha especificado la cantidad de Bultos."));
    EXPECT_EQ(Valores(Recogida(QStringLiteral("NumeroBultos=3")), QStringLiteral("numeroBultos")), QStringList{QStringLiteral("3")});
}

// The number of parcel elements follows the note, while the totals repeated in each of them follow
// the configuration when it has them.
TEST_F(TextosSEUR, UnBultoPorParcelaConLosTotales)
{
    web.datos.SetBultos(3);
    // The weight is configured with a decimal comma and has to come out with a point: "12,5"
    // becomes 12.5.
    const QString t = Etiqueta(QStringLiteral("Peso=12,5\r\nCCCOrdenante=0123\r\nCI=9\r\nNumeroBultos=5"));
    EXPECT_TRUE(t.startsWith(QStringLiteral("<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n<exp>\r\n<bulto>\r\n<ci>9</ci>\r\n")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("</bulto>\r\n</exp>\r\n</root>]]>")));
    // Parcels are numbered from 1, and three elements appear although the configuration declares
    // 5.
    EXPECT_EQ(Valores(t, QStringLiteral("ref_bulto")),
              (QStringList{QStringLiteral("1234_1"), QStringLiteral("1234_2"), QStringLiteral("1234_3")}));
    EXPECT_EQ(Valores(t, QStringLiteral("total_kilos")), QStringList(3, QStringLiteral("12.5")));
    // The declared total is the configured 5 in each of the three elements.
    EXPECT_EQ(Valores(t, QStringLiteral("total_bultos")), QStringList(3, QStringLiteral("5")));
    EXPECT_EQ(Valores(t, QStringLiteral("ccc")), QStringList(3, QStringLiteral("0123")));
    EXPECT_EQ(Valores(t, QStringLiteral("clavePortes")), QStringList(3, QStringLiteral("D")));
    EXPECT_EQ(Valores(t, QStringLiteral("atencion_de")), QStringList(3, QStringLiteral("Luis")));

    // "NumeroBultos" 5 on a note of 2: five declared, two parcel elements; the note's weight
    // and freight when the configuration has none.
    web.datos.SetBultos(2);
    web.datos.SetTipoPortes(QStringLiteral("Pagados"));
    const QString dos = Etiqueta(QStringLiteral("NumeroBultos=5"));
    EXPECT_EQ(Valores(dos, QStringLiteral("total_bultos")), QStringList(2, QStringLiteral("5")));
    EXPECT_EQ(Valores(dos, QStringLiteral("total_kilos")), QStringList(2, QStringLiteral("12.75")));
    EXPECT_EQ(Valores(dos, QStringLiteral("clavePortes")), QStringList(2, QStringLiteral("F")));

    // No parcels is not an error here, unlike in the pickup text: the result is the frame with no
    // bulto element.
    web.datos.SetBultos(0);
    EXPECT_EQ(Etiqueta(QString()),
              QStringLiteral("<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n<exp>\r\n</exp>\r\n</root>]]>"));
}

// A value containing "]]>" would end the CDATA section early, so the mark is split over two
// sections: the first ends after "]]" and the next begins with ">".
TEST_F(TextosSEUR, ValorQueCerrariaLaSeccion)
{
    web.datos.SetDestinatario_Nombre(QStringLiteral("A]]><x>B"));
    const QString t = Recogida(QString());
    // One closing mark comes from the split name and one from the end of the text.
    EXPECT_EQ(t.count(QStringLiteral("]]>")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("<razonSocialDestino>A]]]]><![CDATA[><x>B</razonSocialDestino>")));
    // The name is repeated in each of the two parcels, which gives two splits plus the final mark.
    EXPECT_EQ(Etiqueta(QString()).count(QStringLiteral("]]>")), 3);
}

} // namespace
