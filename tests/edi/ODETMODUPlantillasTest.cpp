// The outbound template engine: sections, placeholders, segment counting and the values'
// conventions, without a document.
#include "edi/ODETMODUPlantillas.h"

#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

const TCabecerasPlantillaEDI kCabeceras{{QStringLiteral("[CABECERA]"), QStringLiteral("CABECERA")},
                                        {QStringLiteral("[LINEA]"), QStringLiteral("LINEAS")},
                                        {QStringLiteral("[LINEAS]"), QStringLiteral("LINEAS")},
                                        {QStringLiteral("[PIE]"), QStringLiteral("PIE")}};

// Values that show what the engine asked for: the name and format in brackets.
QString Eco(const QString &Nombre, const QString &Formato)
{
    if (Nombre.isEmpty()) return QString();
    if (Nombre == QLatin1String("NumeroRegistro")) return QStringLiteral("125");
    return u'<' + Nombre + u'/' + Formato + u'>';
}

TEST(PlantillasEDI, SeccionesComentariosYCabecerasDesconocidas)
{
    const TPlantillaEDI p = SepararPlantillaEDI(
        QStringLiteral("antes\r\n[CABECERA]\r\nUNB\r\n// comentario\r\n[OTRA]\r\n\r\n [PIE]\r\n[LINEA]\r\nLIN\r\n"
                       "[CABECERA]\r\nBGM"),
        kCabeceras);
    EXPECT_EQ(p.Seccion(QStringLiteral("CABECERA")),
              (QStringList{QStringLiteral("UNB"), QString(), QStringLiteral(" [PIE]"), QStringLiteral("BGM")}));
    EXPECT_EQ(p.Seccion(QStringLiteral("LINEAS")), QStringList{QStringLiteral("LIN")});
    EXPECT_TRUE(p.Seccion(QStringLiteral("PIE")).isEmpty());
    EXPECT_TRUE(SepararPlantillaEDI(QStringLiteral("UNB\r\nUNH"), kCabeceras).Secciones.isEmpty());
}

TEST(PlantillasEDI, Sustitucion)
{
    struct Caso
    {
        const char *linea;
        const char *esperado;
    } casos[] = {
        {"BGM+231+{NumeroRegistro;%d}+9'", "BGM+231+125+9'"},
        {"BGM+231+<C>NumeroRegistro;%d</C>+9'", "BGM+231+125+9'"},
        {"BGM+231+<c>NumeroRegistro;%d</c>+9'", "BGM+231+125+9'"},
        {"DTM+137:{FechaMensaje;yyyymmdd|x;resto}:102'", "DTM+137:<FechaMensaje/yyyymmdd;x>:102'"},
        {"QTY+21:{CantidadLinea", "QTY+21:<CantidadLinea/>"},
        {"UNH+1+ORDRSP:D:96A:UN'", "UNH+1+ORDRSP:D:96A:UN'"},
        {"}UNH", ""},
        {"A{X}}B{Y}", "A<X/>"},
        {"", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(SustituirCamposEDI(QString::fromUtf8(c.linea), true, Eco), QString::fromUtf8(c.esperado)) << c.linea;
    // The dispatch advice keeps "|" in formats.
    EXPECT_EQ(SustituirCamposEDI(QStringLiteral("{A;x|y}"), false, Eco), QStringLiteral("<A/x|y>"));
}

// An EDIFACT message counts from UNH to UNT, both included; an X12 set leaves out its
// envelopes. The counter counts the line it is written on.
TEST(PlantillasEDI, ElContadorDeSegmentosCuentaLaPropiaLinea)
{
    struct Caso
    {
        QStringList sinContar;
        QStringList lineas;
        int linea;
        const char *esperado;
    } casos[] = {
        {SinContarEDIFACT(),
         {"UNA:+.? '", "UNB+UNOA:3'", "UNG+ORDRSP'", "UNH+1'", "BGM+231'", "UNT+{NumeroSegmentos}+1'", "UNE+1'", "UNZ+1'",
          "X{NumeroSegmentos}"},
         5,
         "UNT+3+1'"},
        {SinContarEDIFACT(), {"UNH+1'", "BGM+231'", "UNT+{NumeroSegmentos}+1'", "UNZ+1'", "X{NumeroSegmentos}"}, 4, "X4"},
        {SinContarEDIFACT() + SinContarX12(),
         {"ISA*00~", "GS*IN~", "ST*810~", "BIG*20250331~", "SE*{NumeroSegmentos}~", "GE*1~", "IEA*1~"},
         4,
         "SE*3~"},
    };
    for (const Caso &c : casos) {
        TEmisorPlantillaEDI e(c.sinContar, true);
        const TValorCampoEDI valor = [&](const QString &n, const QString &) {
            return n == QLatin1String("NumeroSegmentos") ? QString::number(e.NumeroSegmentos) : QString();
        };
        e.Emitir(c.lineas, valor);
        EXPECT_EQ(e.Salida.value(c.linea), QString::fromLatin1(c.esperado)) << c.lineas.join(u' ').toStdString();
    }
}

// In an EDIFACT message every text value gets the release character before each service
// character; the template's own text and what its patterns wrote stay as they are.
TEST(PlantillasEDI, LosTextosSeEscapanConLosCaracteresDelUNA)
{
    const auto valores = [](const QString &Nombre, const QString &) -> TCampoEDI {
        if (Nombre == QLatin1String("SuPedido")) return QStringLiteral("REF+1:A");
        if (Nombre == QLatin1String("Nombre")) return QStringLiteral("O'Neill + Hijos: ¿?");
        if (Nombre == QLatin1String("Servicio")) return QStringLiteral("'+:?");
        if (Nombre == QLatin1String("Otros")) return QStringLiteral("A*B#C!D~E'F?+:");
        if (Nombre == QLatin1String("Fecha")) return TCampoEDI::DePlantilla(QStringLiteral("20250301:102"));
        return TCampoEDI::DePlantilla(Nombre);
    };
    const auto caracteres = [](const char *una) {
        return CaracteresServicioEDI(SepararPlantillaEDI(QStringLiteral("[CABECERA]\r\n") + QString::fromLatin1(una), kCabeceras));
    };
    struct Caso
    {
        std::optional<TCaracteresServicioEDI> escape;
        const char *linea;
        const char *esperado;
    } casos[] = {
        {caracteres("UNA:+.? '"), "RFF+ON:{SuPedido}'", "RFF+ON:REF?+1?:A'"},
        {caracteres("UNA:+.? '"), "NAD+BY+++{Nombre}'", "NAD+BY+++O?'Neill ?+ Hijos?: ¿??'"},
        {caracteres("UNB+UNOA:3'"), "{Servicio}", "?'?+?:??"},
        {caracteres("UNA:+.? '"), "DTM+137:{Fecha}'|{A+B:C}", "DTM+137:20250301:102'|A+B:C"},
        {caracteres("UNA#*,! ~"), "{Otros}|{SuPedido}", "A!*B!#C!!D!~E'F?+:|REF+1:A"},
        {caracteres("UNA:+"), "{Servicio}", "?'?+?:??"},
        {caracteres("UNA:+.  '"), "{Nombre}", "O'Neill + Hijos: ¿?"},
        {std::nullopt, "RFF+ON:{SuPedido}'|{Servicio}", "RFF+ON:REF+1:A'|'+:?"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(SustituirCamposEDI(QString::fromUtf8(c.linea), true, valores, c.escape), QString::fromUtf8(c.esperado)) << c.linea;

    // Only an EDIFACT or Odette configuration releases.
    TPlantillaEDI p;
    for (const char *sintaxis : {"EDIFACT", "ODETTE"}) {
        p.Sintaxis = QString::fromLatin1(sintaxis);
        EXPECT_TRUE(EscapeSegunSintaxisEDI(p).has_value()) << sintaxis;
    }
    for (const char *sintaxis : {"VDA", "X12", "XML", ""}) {
        p.Sintaxis = QString::fromLatin1(sintaxis);
        EXPECT_FALSE(EscapeSegunSintaxisEDI(p).has_value()) << sintaxis;
    }
}

TEST(PlantillasEDI, ConvencionesDeValores)
{
    EXPECT_EQ(DecimalCampoEDI(QStringLiteral("0.000"), 2.5).Texto, QStringLiteral("2.500"));
    EXPECT_EQ(NumericoCampoEDI(QStringLiteral("0.00"), -181.5).Texto, QStringLiteral("-181,50"));
    EXPECT_EQ(DecimalCampoEDI(QString(), 100.5).Texto, QStringLiteral("100.5"));
    // What a pattern wrote is never released.
    EXPECT_FALSE(DecimalCampoEDI(QStringLiteral("0.00+"), 12.5).EsTexto);
    EXPECT_FALSE(FechaCampoEDI(QStringLiteral("hh:nn"), 0.5).EsTexto);
    EXPECT_EQ(FechaCampoEDI(QStringLiteral("hh:nn"), 0.5).Texto, QStringLiteral("12:00"));
    for (const char *kg : {"k", "Kg", "KIL", "kgm"}) EXPECT_EQ(UnidadMedidaEDI(QString::fromLatin1(kg)), QStringLiteral("KGM"));
    for (const char *l : {"l", "Lt", "LIT", "ltr"}) EXPECT_EQ(UnidadMedidaEDI(QString::fromLatin1(l)), QStringLiteral("LTR"));
    for (const char *p : {"", "UD", "M2", "KGS"}) EXPECT_EQ(UnidadMedidaEDI(QString::fromLatin1(p)), QStringLiteral("PCE"));
    EXPECT_EQ(EnteroPrintfEDI(QStringLiteral("%06d"), QStringLiteral("125")).Texto, QStringLiteral("000125"));
    EXPECT_FALSE(EnteroPrintfEDI(QStringLiteral("%06d"), QStringLiteral("125")).EsTexto);
    EXPECT_EQ(EnteroPrintfEDI(QString(), QStringLiteral("125")).Texto, QString());
    EXPECT_EQ(Corte35EDI(QString(40, u'x')).size(), 35);
}

} // namespace
