// The four registration replies: records read in file order, absent elements, the namespace
// of the root and of its children, writes that stay in memory, and files that do not load.
#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2.h"
#include "fiscal/bindings/LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1.h"
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1.h"
#include "fiscal/bindings/LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1.h"
#include "fiscal/bindings/XMLDocument.h"

#include "tests/fiscal/bindings/PruebaBindings.h"

#include <gtest/gtest.h>

namespace R240 = LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1;
namespace R140 = LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2;
namespace R240M = LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1;
namespace R140M = LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1;

namespace PruebaRespuesta {

// Writes literal XML replies to files, opens them with the loader of one reply unit and checks
// what the typed accessors return. Espacio builds a unit's namespace URI from its name, and that
// URI goes into the root element, where together with the root's tag it decides whether the loader
// accepts the file. Accessors walk from the root to the list, the record and its texts, and asking
// for an absent element adds an empty one to the tree in memory. Failures arrive as exceptions,
// which MensajeDeError turns into text, empty when nothing was thrown. The host in that URI is a
// setting shared by the tests, so the one that changes it has to put it back.
QByteArray Espacio(const char *unidad)
{
    // The unit name is wrapped in a QByteArray because two plain C strings cannot be joined with
    // +. The host is written out here, so these URIs do not follow a change made through
    // EstablecerHostEsquemas.
    return "https://www.batuz.eus/fitxategiak/batuz/LROE/esquemas/" + QByteArray(unidad) + ".xsd";
}

// Has to stay above kRespuesta240, whose initializer uses it: namespace-scope constants of one
// source file are built in the order they are defined.
const QByteArray kEspacio240 = Espacio("LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1");

// A model 240 chapter 1.1 reply as the authority writes one, indented, with two records.
const QByteArray kRespuesta240 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<LROEPJ240FacturasEmitidasConSGAltaRespuesta xmlns=\"" + kEspacio240 + "\">\n"
    "  <Cabecera><Modelo>240</Modelo><Capitulo>1</Capitulo><Subcapitulo>1.1</Subcapitulo><Operacion>A00</Operacion>"
    "<Version>1.0</Version><Ejercicio>2024</Ejercicio><ObligadoTributario><NIF>B95000000</NIF>"
    "<ApellidosNombreRazonSocial>Talleres</ApellidosNombreRazonSocial></ObligadoTributario></Cabecera>\n"
    "  <DatosPresentacion><FechaPresentacion>17-12-2024 10:00:00</FechaPresentacion>"
    "<NIFPresentador>B95000000</NIFPresentador></DatosPresentacion>\n"
    "  <Registros>\n"
    "    <Registro>\n"
    "      <Identificador><IDFactura><SerieFactura>FA</SerieFactura><NumFactura>0001</NumFactura>"
    "<FechaExpedicionFactura>16-12-2024</FechaExpedicionFactura></IDFactura><TicketBai>QQ==</TicketBai></Identificador>\n"
    "      <SituacionRegistro><EstadoRegistro>Correcto</EstadoRegistro></SituacionRegistro>\n"
    "    </Registro>\n"
    "    <Registro>\n"
    "      <Identificador><IDFactura><NumFactura>0002</NumFactura></IDFactura></Identificador>\n"
    "      <SituacionRegistro><EstadoRegistro>Incorrecto</EstadoRegistro><CodigoErrorRegistro>B4_2000003</CodigoErrorRegistro>"
    "<DescripcionErrorRegistroES>Registro duplicado &amp; rechazado</DescripcionErrorRegistroES>"
    "<DescripcionErrorRegistroEU>Erregistro bikoiztua</DescripcionErrorRegistroEU></SituacionRegistro>\n"
    "    </Registro>\n"
    "  </Registros>\n"
    "</LROEPJ240FacturasEmitidasConSGAltaRespuesta>\n";


// Walks the two-record reply with one typed accessor after another. The first record has a series
// and no error elements, the second an error and no series, so a value read from the wrong record
// shows up as a mismatch.
TEST(LROEAltaRespuesta, DosRegistrosEnElOrdenDelArchivo)
{
    CarpetaArchivosPrueba carpeta;
    const QString ruta = carpeta.Escribir(QStringLiteral("respuesta.xml"), kRespuesta240);
    // raiz stays in scope for the whole test, while the pointers taken from it below are plain
    // ones that the test never deletes.
    auto raiz = R240::LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta(ruta);
    auto *registros = raiz->Registros();
    // The line breaks and indentation between the Registro elements are not counted as records.
    // ASSERT ends the test here on a wrong count, before the indexed reads below can throw.
    ASSERT_EQ(registros->Count(), 2);
    auto *primero = registros->Registro(0);
    EXPECT_EQ(primero->Identificador()->IDFactura()->SerieFactura(), QStringLiteral("FA"));
    EXPECT_EQ(primero->Identificador()->IDFactura()->NumFactura(), QStringLiteral("0001"));
    EXPECT_EQ(primero->SituacionRegistro()->EstadoRegistro(), QStringLiteral("Correcto"));
    // A correct record without error elements reads empty error texts.
    EXPECT_EQ(primero->SituacionRegistro()->CodigoErrorRegistro(), QString());
    // QString's == treats a null and an empty string as equal, so these checks accept either for
    // an absent element.
    EXPECT_EQ(primero->SituacionRegistro()->DescripcionErrorRegistroES(), QString());
    EXPECT_EQ(primero->SituacionRegistro()->DescripcionErrorRegistroEU(), QString());
    auto *segundo = registros->Registro(1);
    // No series: the key is the number alone.
    EXPECT_EQ(segundo->Identificador()->IDFactura()->SerieFactura() + segundo->Identificador()->IDFactura()->NumFactura(),
              QStringLiteral("0002"));
    EXPECT_EQ(segundo->SituacionRegistro()->EstadoRegistro(), QStringLiteral("Incorrecto"));
    EXPECT_EQ(segundo->SituacionRegistro()->CodigoErrorRegistro(), QStringLiteral("B4_2000003"));
    // The file holds "&amp;amp;" only in its written form, as one entity; the accessor returns the
    // decoded "&".
    EXPECT_EQ(segundo->SituacionRegistro()->DescripcionErrorRegistroES(), QStringLiteral("Registro duplicado & rechazado"));
    EXPECT_EQ(segundo->SituacionRegistro()->DescripcionErrorRegistroEU(), QStringLiteral("Erregistro bikoiztua"));
    // Indexes run from 0 to Count() - 1. With two records, 2 is the first index out of range, and
    // the message repeats the index that was asked for.
    EXPECT_EQ(MensajeDeError([&] { registros->Registro(2); }), QStringLiteral("List index out of bounds (2)"));
    // The year is read as a number, unlike the date below, which comes back as the exact text of
    // the file.
    EXPECT_EQ(raiz->Cabecera()->Ejercicio(), 2024);
    EXPECT_EQ(raiz->DatosPresentacion()->FechaPresentacion(), QStringLiteral("17-12-2024 10:00:00"));
    EXPECT_EQ(raiz->Cabecera()->ObligadoTributario()->NIF(), QStringLiteral("B95000000"));
    // The root's XML text, for the log: the document without the blanks between elements.
    EXPECT_TRUE(raiz->XML().startsWith(QStringLiteral("<LROEPJ240FacturasEmitidasConSGAltaRespuesta xmlns=\"%1\"><Cabecera>")
                                           .arg(QString::fromLatin1(kEspacio240))));
}

// A reply without a Registros element gives an empty list rather than a null pointer, so callers
// can ask for Count() straight away.
TEST(LROEAltaRespuesta, SinRegistrosNoHayElementos)
{
    CarpetaArchivosPrueba carpeta;
    const QString ruta = carpeta.Escribir(QStringLiteral("r.xml"),
        "<LROEPJ240FacturasEmitidasConSGAltaRespuesta xmlns=\"" + kEspacio240 + "\"><Cabecera/></LROEPJ240FacturasEmitidasConSGAltaRespuesta>");
    auto raiz = R240::LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta(ruta);
    EXPECT_EQ(raiz->Registros()->Count(), 0);
    // An absent number reads as 0, so the value alone does not tell a missing year from a written
    // zero.
    EXPECT_EQ(raiz->Cabecera()->Ejercicio(), 0);
    // Must come after the two reads above, because they are what changed the tree: Registros()
    // appended the empty list after Cabecera, and Ejercicio() added an empty year inside it.
    // DatosPresentacion was never asked for and so does not appear.
    EXPECT_TRUE(raiz->XML().endsWith(QStringLiteral("<Cabecera><Ejercicio></Ejercicio></Cabecera><Registros/>"
                                                    "</LROEPJ240FacturasEmitidasConSGAltaRespuesta>")));
}

// Both a write and a read of an absent element change the tree, and neither may reach the file the
// tree was loaded from.
TEST(LROEAltaRespuesta, EscribirElEstadoQuedaEnMemoriaYElArchivoNoCambia)
{
    CarpetaArchivosPrueba carpeta;
    const QString ruta = carpeta.Escribir(QStringLiteral("respuesta.xml"), kRespuesta240);
    {
        auto raiz = R240::LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta(ruta);
        // The inner block makes raiz go out of scope before the file is read again, so a write on
        // release would be caught as well.
        auto *situacion = raiz->Registros()->Registro(0)->SituacionRegistro();
        situacion->SetEstadoRegistro(QStringLiteral("Aceptado con errores"));
        EXPECT_EQ(situacion->EstadoRegistro(), QStringLiteral("Aceptado con errores"));
        // The result is dropped on purpose: the second record has no issue date, so the call is
        // here for the empty element that such a read adds in memory.
        raiz->Registros()->Registro(1)->Identificador()->IDFactura()->FechaExpedicionFactura();
    }
    // Compares the raw bytes, so a change in indentation or in the XML declaration would fail too.
    EXPECT_EQ(CarpetaArchivosPrueba::Leer(ruta), kRespuesta240);
}

// Loading needs both the expected root tag and the expected namespace. How the namespace is
// declared does not matter, and neither does its letter case.
TEST(LROEAltaRespuesta, ElEspacioDeLaRaizDecideSiElArchivoCarga)
{
    CarpetaArchivosPrueba carpeta;
    const char *raiz = "LROEPJ240FacturasEmitidasConSGAltaRespuesta";
    // The default and the prefixed declaration both load, and so does the URI in capitals. Another
    // unit's URI, an unrelated one and none at all are refused. The last case has the right
    // namespace under the root tag of model 140, which shows that the namespace alone is not
    // enough.
    const struct { QByteArray xml; bool carga; } casos[] = {
        {"<" + QByteArray(raiz) + " xmlns=\"" + kEspacio240 + "\"/>", true},
        {"<r:" + QByteArray(raiz) + " xmlns:r=\"" + kEspacio240 + "\"/>", true},
        {"<" + QByteArray(raiz) + " xmlns=\"" + kEspacio240.toUpper() + "\"/>", true},
        {"<" + QByteArray(raiz) + " xmlns=\"" + Espacio("LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2") + "\"/>", false},
        {"<" + QByteArray(raiz) + " xmlns=\"http://www.batuz.eus/otro.xsd\"/>", false},
        {"<" + QByteArray(raiz) + "/>", false},
        {"<LROEPF140IngresosConFacturaConSGAltaRespuesta xmlns=\"" + kEspacio240 + "\"/>", false},
    };
    for (const auto &c : casos) {
        const QString ruta = carpeta.Escribir(QStringLiteral("r.xml"), c.xml);
        // An empty text stands for a load that threw nothing. The failing case's XML is added to
        // the output because the loop runs one expectation for all cases.
        EXPECT_EQ(MensajeDeError([&] { R240::LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta(ruta); }),
                  c.carga ? QString() : QStringLiteral("Interface not supported"))
            << c.xml.constData();
    }
}

// The loader compares the root with a namespace built from the host in force at the time of the
// call, so a file that loads in the other tests is refused once the host differs.
TEST(LROEAltaRespuesta, UnHostDistintoDelDeLosEsquemasNoCargaLaRespuesta)
{
    CarpetaArchivosPrueba carpeta;
    const QString ruta = carpeta.Escribir(QStringLiteral("respuesta.xml"), kRespuesta240);
    XMLBinding::LROE::EstablecerHostEsquemas(QStringLiteral("otro.example"));
    // The error is kept as text instead of being checked at once, so that no exception leaves the
    // test before the host is put back on the next line.
    const QString error = MensajeDeError([&] { R240::LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta(ruta); });
    // Without this call the override would stay in force for the tests that run later in the same
    // process, and their files would be refused.
    XMLBinding::LROE::EstablecerHostEsquemas(QString());
    EXPECT_EQ(error, QStringLiteral("Interface not supported"));
}

// Covers three files: children without a namespace, a mix of own and foreign children, and a
// record whose one error code is foreign.
TEST(LROEAltaRespuesta, HijosSinEspacioSeEncuentranYEnOtroEspacioNo)
{
    CarpetaArchivosPrueba carpeta;
    // A prefixed reply whose children carry no namespace at all: found by their tags.
    const QString sinEspacio = carpeta.Escribir(QStringLiteral("r1.xml"),
        "<r:LROEPJ240FacturasEmitidasConSGAltaRespuesta xmlns:r=\"" + kEspacio240 + "\">"
        "<Registros><Registro><Identificador><IDFactura><NumFactura>7</NumFactura></IDFactura></Identificador>"
        "<SituacionRegistro><EstadoRegistro>Correcto</EstadoRegistro></SituacionRegistro></Registro></Registros>"
        "</r:LROEPJ240FacturasEmitidasConSGAltaRespuesta>");
    auto raiz = R240::LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta(sinEspacio);
    ASSERT_EQ(raiz->Registros()->Count(), 1);
    // The prefix on the root does not pass to its children, so every element below it is outside
    // any namespace, and the lookup still finds them at each level.
    EXPECT_EQ(raiz->Registros()->Registro(0)->Identificador()->IDFactura()->NumFactura(), QStringLiteral("7"));
    EXPECT_EQ(raiz->Registros()->Registro(0)->SituacionRegistro()->EstadoRegistro(), QStringLiteral("Correcto"));

    // In a reply in its namespace, a child in another namespace is not found: reading it
    // appends an empty child in the parent's namespace. Records in another namespace are no
    // records of the list.
    const QString otroEspacio = carpeta.Escribir(QStringLiteral("r2.xml"),
        "<LROEPJ240FacturasEmitidasConSGAltaRespuesta xmlns=\"" + kEspacio240 + "\" xmlns:o=\"urn:otro\">"
        "<Registros><o:Registro/><Registro><SituacionRegistro><EstadoRegistro>Correcto</EstadoRegistro>"
        "<o:CodigoErrorRegistro>ajeno</o:CodigoErrorRegistro><CodigoErrorRegistro xmlns=\"\">sin espacio</CodigoErrorRegistro>"
        "</SituacionRegistro></Registro></Registros></LROEPJ240FacturasEmitidasConSGAltaRespuesta>");
    auto otra = R240::LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta(otroEspacio);
    // The list holds two elements with the local name Registro, but the one prefixed with "o" is
    // left out, so index 0 is the second element of the file.
    ASSERT_EQ(otra->Registros()->Count(), 1);
    auto *situacion = otra->Registros()->Registro(0)->SituacionRegistro();
    // The foreign code comes first in the file and is passed over. The one with an emptied
    // namespace matches by its tag, so the result is "sin espacio" and not "ajeno".
    EXPECT_EQ(situacion->CodigoErrorRegistro(), QStringLiteral("sin espacio"));
    EXPECT_EQ(situacion->DescripcionErrorRegistroES(), QString());
    auto *sinDescripcion = otra->Registros()->Registro(0)->SituacionRegistro();
    // Walking the path a second time gives the same object, even though the read just above added
    // a child to it. Pointers to a node can thus be compared.
    EXPECT_EQ(sinDescripcion, situacion);

    const QString soloAjeno = carpeta.Escribir(QStringLiteral("r3.xml"),
        "<LROEPJ240FacturasEmitidasConSGAltaRespuesta xmlns=\"" + kEspacio240 + "\" xmlns:o=\"urn:otro\">"
        "<Registros><Registro><SituacionRegistro><o:CodigoErrorRegistro>ajeno</o:CodigoErrorRegistro>"
        "</SituacionRegistro></Registro></Registros></LROEPJ240FacturasEmitidasConSGAltaRespuesta>");
    auto ajena = R240::LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta(soloAjeno);
    auto *conAjeno = ajena->Registros()->Registro(0)->SituacionRegistro();
    // The foreign element does not supply its text. The read returns empty and leaves a new
    // element behind, which the next check makes visible.
    EXPECT_EQ(conAjeno->CodigoErrorRegistro(), QString());
    // The added element follows the foreign one and has no xmlns of its own, since it sits in the
    // parent's namespace. The XML of an inner node also omits the declarations made on the root.
    EXPECT_EQ(conAjeno->XML(), QStringLiteral("<SituacionRegistro><o:CodigoErrorRegistro>ajeno</o:CodigoErrorRegistro>"
                                              "<CodigoErrorRegistro></CodigoErrorRegistro></SituacionRegistro>"));
}

// The same path as in model 240, Identificador and then IDFactura, but through the types and the
// loader of the other unit, whose name ends in a different version.
TEST(LROEAltaRespuesta, Modelo140Capitulo11LeeIDFactura)
{
    CarpetaArchivosPrueba carpeta;
    const QByteArray espacio = Espacio("LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2");
    const QString ruta = carpeta.Escribir(QStringLiteral("r.xml"),
        "<LROEPF140IngresosConFacturaConSGAltaRespuesta xmlns=\"" + espacio + "\"><Cabecera><Modelo>140</Modelo></Cabecera>"
        "<Registros><Registro><Identificador><IDFactura><SerieFactura>B</SerieFactura><NumFactura>12</NumFactura>"
        "</IDFactura></Identificador><SituacionRegistro><EstadoRegistro>Correcto</EstadoRegistro></SituacionRegistro>"
        "</Registro></Registros></LROEPF140IngresosConFacturaConSGAltaRespuesta>");
    auto raiz = R140::LoadLROEPF140IngresosConFacturaConSGAltaRespuesta(ruta);
    EXPECT_EQ(raiz->Cabecera()->Modelo(), QStringLiteral("140"));
    ASSERT_EQ(raiz->Registros()->Count(), 1);
    EXPECT_EQ(raiz->Registros()->Registro(0)->Identificador()->IDFactura()->SerieFactura(), QStringLiteral("B"));
    EXPECT_EQ(raiz->Registros()->Registro(0)->SituacionRegistro()->EstadoRegistro(), QStringLiteral("Correcto"));
    // The 240 reply's file is not a 140 reply.
    const QString otra = carpeta.Escribir(QStringLiteral("r240.xml"), kRespuesta240);
    // Both the root tag and the namespace differ here, so the file is refused before any record
    // can be read.
    EXPECT_EQ(MensajeDeError([&] { R140::LoadLROEPF140IngresosConFacturaConSGAltaRespuesta(otra); }),
              QStringLiteral("Interface not supported"));
}

// In this unit the record has no Identificador level: IDFactura hangs directly from Registro.
TEST(LROEAltaRespuesta, Modelo240Capitulo12LeeIDFacturaDirectamente)
{
    CarpetaArchivosPrueba carpeta;
    const QByteArray espacio = Espacio("LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1");
    const QString ruta = carpeta.Escribir(QStringLiteral("r.xml"),
        "<LROEPJ240FacturasEmitidasSinSGAltaModifRespuesta xmlns=\"" + espacio + "\"><Registros>"
        "<Registro><IDFactura><SerieFactura>R</SerieFactura><NumFactura>3</NumFactura></IDFactura>"
        "<SituacionRegistro><EstadoRegistro>Aceptado con errores</EstadoRegistro><CodigoErrorRegistro>5</CodigoErrorRegistro>"
        "</SituacionRegistro></Registro></Registros></LROEPJ240FacturasEmitidasSinSGAltaModifRespuesta>");
    auto raiz = R240M::LoadLROEPJ240FacturasEmitidasSinSGAltaModifRespuesta(ruta);
    ASSERT_EQ(raiz->Registros()->Count(), 1);
    auto *registro = raiz->Registros()->Registro(0);
    // Series and number are joined without a separator, so "R" and "3" give the key "R3".
    EXPECT_EQ(registro->IDFactura()->SerieFactura() + registro->IDFactura()->NumFactura(), QStringLiteral("R3"));
    EXPECT_EQ(registro->SituacionRegistro()->EstadoRegistro(), QStringLiteral("Aceptado con errores"));
    EXPECT_EQ(registro->SituacionRegistro()->CodigoErrorRegistro(), QStringLiteral("5"));
}

// Here the invoice key sits under IDIngreso. The second record uses IDFactura instead, to show
// what a reader gets when the tag is not the expected one.
TEST(LROEAltaRespuesta, Modelo140Capitulo12LeeIDIngreso)
{
    CarpetaArchivosPrueba carpeta;
    const QByteArray espacio = Espacio("LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1");
    const QString ruta = carpeta.Escribir(QStringLiteral("r.xml"),
        "<LROEPF140IngresosConFacturaSinSGAltaModifRespuesta xmlns=\"" + espacio + "\"><Registros>"
        "<Registro><IDIngreso><SerieFactura>I</SerieFactura><NumFactura>9</NumFactura></IDIngreso>"
        "<SituacionRegistro><EstadoRegistro>Correcto</EstadoRegistro></SituacionRegistro></Registro>"
        "<Registro><IDFactura><SerieFactura>F</SerieFactura><NumFactura>10</NumFactura></IDFactura>"
        "<SituacionRegistro><EstadoRegistro>Incorrecto</EstadoRegistro></SituacionRegistro></Registro>"
        "</Registros></LROEPF140IngresosConFacturaSinSGAltaModifRespuesta>");
    auto raiz = R140M::LoadLROEPF140IngresosConFacturaSinSGAltaModifRespuesta(ruta);
    // Records are counted by their own tag, whatever they contain, so the one with IDFactura
    // counts too.
    ASSERT_EQ(raiz->Registros()->Count(), 2);
    auto *primero = raiz->Registros()->Registro(0);
    EXPECT_EQ(primero->IDIngreso()->SerieFactura(), QStringLiteral("I"));
    EXPECT_EQ(primero->IDIngreso()->NumFactura(), QStringLiteral("9"));
    // A record that carries "IDFactura" instead reads empty series and number through "IDIngreso".
    auto *segundo = raiz->Registros()->Registro(1);
    EXPECT_EQ(segundo->IDIngreso()->SerieFactura(), QString());
    EXPECT_EQ(segundo->IDIngreso()->NumFactura(), QString());
    // The status is a sibling of the key, so it can still be read when the key comes back empty.
    EXPECT_EQ(segundo->SituacionRegistro()->EstadoRegistro(), QStringLiteral("Incorrecto"));
}

// The units declare a record status type under the same name, each in its own C++ namespace, and a
// node belongs to the type of the unit that loaded it.
TEST(LROEAltaRespuesta, LasRespuestasDeCadaUnidadTienenSusPropiosTipos)
{
    CarpetaArchivosPrueba carpeta;
    auto raiz = R240::LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta(carpeta.Escribir(QStringLiteral("r.xml"), kRespuesta240));
    // Held as the base node type so that the three queries below start from the same pointer and
    // the answer depends on the object, not on its static type.
    XMLBinding::IXMLNode *situacion = raiz->Registros()->Registro(0)->SituacionRegistro();
    // A type that does not fit gives a null pointer here instead of an exception, so the result
    // can be tested directly.
    EXPECT_EQ(XMLBinding::Supports<R140::IXMLSituacionRegistroType_tiposcomplejos>(situacion), nullptr);
    EXPECT_EQ(XMLBinding::Supports<R240M::IXMLSituacionRegistroType_tiposcomplejos>(situacion), nullptr);
    EXPECT_NE(XMLBinding::Supports<R240::IXMLSituacionRegistroType_tiposcomplejos>(situacion), nullptr);
}

// Files that are not acceptable XML fail with a different message from well-formed files with the
// wrong root.
TEST(LROEAltaRespuesta, ArchivosDefectuososDanErrorDeAnalisisYNoCargan)
{
    CarpetaArchivosPrueba carpeta;
    // In order: an empty file, a reply cut in the middle, a closing tag that does not match the
    // open one, and a document type that declares an entity pointing to a local file.
    const QByteArray casos[] = {
        QByteArray(),
        kRespuesta240.left(kRespuesta240.size() / 2),
        "<LROEPJ240FacturasEmitidasConSGAltaRespuesta xmlns=\"" + kEspacio240 + "\"><Registros></Registro>",
        "<!DOCTYPE LROEPJ240FacturasEmitidasConSGAltaRespuesta [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<LROEPJ240FacturasEmitidasConSGAltaRespuesta xmlns=\"" + kEspacio240 + "\">&x;</LROEPJ240FacturasEmitidasConSGAltaRespuesta>",
    };
    int n = 0;
    for (const QByteArray &c : casos) {
        // The counter gives the files the names r0.xml to r3.xml, so no case overwrites the file
        // of an earlier one.
        const QString ruta = carpeta.Escribir(QStringLiteral("r%1.xml").arg(n++), c);
        const QString error = MensajeDeError([&] { R240::LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta(ruta); });
        // The "Line:" part marks a parse error with its position. "Interface not supported" has no
        // such part, so this check tells the two kinds of failure apart.
        EXPECT_TRUE(error.contains(QStringLiteral("\nLine: "))) << qPrintable(error);
        // The message must not contain text from the file that the entity in the last case names.
        EXPECT_FALSE(error.contains(QStringLiteral("root:"))) << qPrintable(error);
    }
}

} // namespace PruebaRespuesta
