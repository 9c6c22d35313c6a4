// The chapter 1.1 cancellation requests and replies of models 240 and 140: the new request,
// its records, the two models side by side, long Base64 texts, replies read in file order,
// roots in another namespace, files that do not load, and texts that need escaping.
#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0.h"
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0.h"
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1.h"
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0.h"
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0.h"
#include "fiscal/bindings/XMLDocument.h"

#include "tests/fiscal/bindings/PruebaBindings.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace A240 = LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0;
namespace A140 = LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0;
namespace RA240 = LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0;
namespace RA140 = LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0;
namespace R240 = LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1;

namespace PruebaAnulacion {

// Builds cancellation requests in memory and compares their XML, then writes cancellation replies
// to files and reads them back through the loaders. EspacioDe gives the namespace URI of a unit,
// used as the expected value for requests and as input for replies. EscribirCabecera and Respuesta
// produce the same content for both models, so that the differences left between them are the
// root, the namespace and the tags. Records are reached through indexed lists that throw when the
// index is out of range. The host in the namespace is a setting shared by the tests, and the test
// that changes it puts it back.
QString EspacioDe(const char *unidad)
{
    return QStringLiteral("https://www.batuz.eus/fitxategiak/batuz/LROE/esquemas/") + QString::fromLatin1(unidad)
        + QStringLiteral(".xsd");
}

// The request namespaces are QString because they are compared with XML() text. The two reply
// namespaces below are UTF-8 bytes because they become part of file contents.
const QString kEspacioPeticion240 = EspacioDe("LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0");
const QString kEspacioPeticion140 = EspacioDe("LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0");
// Has to be defined before kRespuesta240 further down, which is built from it when the program
// starts.
const QByteArray kEspacioRespuesta240 = EspacioDe("LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0").toUtf8();
const QByteArray kEspacioRespuesta140 = EspacioDe("LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0").toUtf8();

// The header as the fiscal reporting writes it for a cancellation.
template <class ICabecera>
void EscribirCabecera(ICabecera *cabecera, const QString &modelo)
{
    // A template, because the header types of the two units are separate types. Both models run
    // these same calls in the same order, and that is what lets a later test compare their XML as
    // plain text.
    cabecera->SetModelo(modelo);
    cabecera->SetCapitulo(QStringLiteral("1"));
    cabecera->SetSubcapitulo(QStringLiteral("1.1"));
    cabecera->SetOperacion(QStringLiteral("AN0"));
    cabecera->SetVersion(QStringLiteral("1.0"));
    // The year is passed as a number, the other header values as text.
    cabecera->SetEjercicio(2024);
    cabecera->ObligadoTributario()->SetNIF(QStringLiteral("B95000000"));
    // The name mixes quotes, a letter outside ASCII, an ampersand and angle brackets, so one value
    // exercises both escaping and encoding.
    cabecera->ObligadoTributario()->SetApellidosNombreRazonSocial(QStringLiteral("Talleres \"Goñi\" & Hijos <S.L.>"));
}

// A reply of the model with three records, as the authority writes one, indented.
QByteArray Respuesta(const char *raiz, const QByteArray &espacio)
{
    QByteArray registros;
    // A different series for each record lets the tests notice records returned in the wrong
    // order.
    const char *series[] = {"FA", "FB", "FC"};
    const char *estados[] = {"Correcto", "Incorrecto", "Correcto"};
    for (int i = 0; i < 3; ++i) {
        // The number is "000" followed by i + 1, so the three records are 0001, 0002 and 0003.
        registros += "    <Registro>\n      <Identificador><IDFactura><SerieFactura>" + QByteArray(series[i])
            + "</SerieFactura><NumFactura>000" + QByteArray::number(i + 1)
            + "</NumFactura><FechaExpedicionFactura>16-12-2024</FechaExpedicionFactura></IDFactura>"
              "<AnulacionTicketBai>QUJD</AnulacionTicketBai></Identificador>\n"
              "      <SituacionRegistro><EstadoRegistro>" + QByteArray(estados[i]) + "</EstadoRegistro>";
        // The middle record alone gets the error elements. The ones before and after it can then
        // show that an error is not carried over to a neighbour. Its description is written with
        // entities, to be decoded on reading.
        if (i == 1)
            registros += "<CodigoErrorRegistro>B4_2000003</CodigoErrorRegistro>"
                         "<DescripcionErrorRegistroES>Factura &lt;no&gt; registrada &amp; &quot;anulada&quot;</DescripcionErrorRegistroES>";
        registros += "</SituacionRegistro>\n    </Registro>\n";
    }
    // The root tag and namespace come from the caller and everything between them stays the same,
    // so one body serves the replies of both units.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + QByteArray(raiz) + " xmlns=\"" + espacio + "\">\n"
        "  <Cabecera><Modelo>240</Modelo><Capitulo>1</Capitulo><Subcapitulo>1.1</Subcapitulo><Operacion>AN0</Operacion>"
        "<Version>1.0</Version><Ejercicio>2024</Ejercicio></Cabecera>\n"
        "  <DatosPresentacion><FechaPresentacion>17-12-2024 10:00:00</FechaPresentacion>"
        "<NIFPresentador>B95000000</NIFPresentador></DatosPresentacion>\n"
        "  <Registros>\n" + registros + "  </Registros>\n</" + QByteArray(raiz) + ">\n";
}

// Defined after the namespace constant it uses. The name also exists in the registration reply
// tests, but in another C++ namespace and with other content.
const QByteArray kRespuesta240 = Respuesta("LROEPJ240FacturasEmitidasConSGAnulacionRespuesta", kEspacioRespuesta240);

// ---- Requests ---------------------------------------------------------------------------------

TEST(LROEAnulacionPeticion, UnaPeticionNuevaEsSuRaizSolaEnElEspacioDeSuUnidad)
{
    // The New function returns the root element, already placed in a document of its own that
    // OwnerDocument() reaches.
    auto raiz = A240::NewLROEPJ240FacturasEmitidasConSGAnulacionPeticion();
    EXPECT_EQ(A240::EspacioNombres(), kEspacioPeticion240);
    // The document's text begins with the XML declaration, without an encoding. The root's own
    // XML(), checked next, leaves the declaration out.
    EXPECT_EQ(raiz->OwnerDocument()->XML(),
              QStringLiteral("<?xml version=\"1.0\"?><LROEPJ240FacturasEmitidasConSGAnulacionPeticion xmlns=\"%1\"/>")
                  .arg(kEspacioPeticion240));
    EXPECT_EQ(A140::NewLROEPF140IngresosConFacturaConSGAnulacionPeticion()->XML(),
              QStringLiteral("<LROEPF140IngresosConFacturaConSGAnulacionPeticion xmlns=\"%1\"/>").arg(kEspacioPeticion140));
    // The xmlns declaration does not count as a child. The header and the list are not created in
    // advance either: they appear once something asks for them.
    EXPECT_EQ(raiz->ChildCount(), 0);
}

// Add and Insert return the new record so that it can be filled in place, and the list then finds
// that same object by its index.
TEST(LROEAnulacionPeticion, CadaAltaAnadeUnaFacturaEmitidaConSuAnulacionSola)
{
    auto raiz = A240::NewLROEPJ240FacturasEmitidasConSGAnulacionPeticion();
    auto *facturas = raiz->FacturasEmitidas();
    auto *primera = facturas->Add();
    primera->SetAnulacionTicketBai(QStringLiteral("QQ=="));
    auto *segunda = facturas->Add();
    segunda->SetAnulacionTicketBai(QStringLiteral("Qg=="));
    ASSERT_EQ(facturas->Count(), 2);
    // Compares pointers, not contents: the list hands back the object that Add returned, also
    // after a second record was added.
    EXPECT_EQ(facturas->FacturaEmitida(0), primera);
    EXPECT_EQ(facturas->FacturaEmitida(1)->AnulacionTicketBai(), QStringLiteral("Qg=="));
    // A record holds nothing but the text that was set, so no empty placeholder elements go out
    // with the request.
    EXPECT_EQ(primera->ChildCount(), 1);
    EXPECT_EQ(primera->XML(), QStringLiteral("<FacturaEmitida><AnulacionTicketBai>QQ==</AnulacionTicketBai></FacturaEmitida>"));
    // Inserting at 0 moves the earlier records up by one: the list is now "Qw==", "QQ==", "Qg==".
    auto *delante = facturas->Insert(0);
    delante->SetAnulacionTicketBai(QStringLiteral("Qw=="));
    EXPECT_EQ(facturas->FacturaEmitida(0), delante);
    // After two calls to Add and one to Insert there are three records, so 3 is the first index
    // out of range.
    EXPECT_EQ(MensajeDeError([&] { facturas->FacturaEmitida(3); }), QStringLiteral("List index out of bounds (3)"));
}

// The same steps with the same texts in both models.
TEST(LROEAnulacionPeticion, LosDosModelosSoloDifierenEnRaizEspacioYEtiquetas)
{
    auto r240 = A240::NewLROEPJ240FacturasEmitidasConSGAnulacionPeticion();
    // Model 240 also gets "140" as its Modelo text. With its real number the two documents would
    // differ in content as well, and the comparison below would fail.
    EscribirCabecera(r240->Cabecera(), QStringLiteral("140"));
    r240->FacturasEmitidas()->Add()->SetAnulacionTicketBai(QStringLiteral("QUJD"));
    r240->FacturasEmitidas()->Add()->SetAnulacionTicketBai(QStringLiteral("REVG"));
    auto r140 = A140::NewLROEPF140IngresosConFacturaConSGAnulacionPeticion();
    EscribirCabecera(r140->Cabecera(), QStringLiteral("140"));
    r140->Ingresos()->Add()->SetAnulacionTicketBai(QStringLiteral("QUJD"));
    r140->Ingresos()->Add()->SetAnulacionTicketBai(QStringLiteral("REVG"));

    // Turns the model 240 text into the model 140 one by replacing the parts that may differ. If
    // the results are equal, nothing else differs, including the order of the elements.
    QString como140 = r240->XML();
    como140.replace(QStringLiteral("LROEPJ240FacturasEmitidasConSGAnulacionPeticion"),
                    QStringLiteral("LROEPF140IngresosConFacturaConSGAnulacionPeticion"));
    // The namespace is replaced as a whole. The root replacement before it cannot touch it,
    // because the unit name is spelled with underscores.
    como140.replace(kEspacioPeticion240, kEspacioPeticion140);
    // Matching up to ">" catches the opening and the closing tag at once, and leaves alone names
    // in which the same letters are followed by something else.
    como140.replace(QStringLiteral("FacturasEmitidas>"), QStringLiteral("Ingresos>"));
    // This cannot hit the list tag by mistake, since "FacturasEmitidas>" does not contain
    // "FacturaEmitida>".
    como140.replace(QStringLiteral("FacturaEmitida>"), QStringLiteral("Ingreso>"));
    EXPECT_EQ(como140, r140->XML());
    // The text with "&", "<" and quotes is escaped once and reads back unchanged.
    EXPECT_TRUE(r140->XML().contains(QStringLiteral("Talleres \"Goñi\" &amp; Hijos &lt;S.L.&gt;")));
    // Reading undoes the escaping, so the caller gets back exactly the name that EscribirCabecera
    // set.
    EXPECT_EQ(r140->Cabecera()->ObligadoTributario()->ApellidosNombreRazonSocial(),
              QStringLiteral("Talleres \"Goñi\" & Hijos <S.L.>"));

    // The items of both lists are bound to the one record type, each unit its own copy.
    XMLBinding::IXMLNode *ingreso = r140->Ingresos()->Ingreso(0);
    // Both items are held as the base node type, so that each can be asked for the type of its own
    // unit and for that of the other.
    XMLBinding::IXMLNode *factura = r240->FacturasEmitidas()->FacturaEmitida(0);
    EXPECT_NE(XMLBinding::Supports<A140::IXMLAnulacionFacturaConSGType_tiposanulacion>(ingreso), nullptr);
    EXPECT_NE(XMLBinding::Supports<A240::IXMLAnulacionFacturaConSGType_tiposanulacion>(factura), nullptr);
    // The two record types share a name but not a C++ namespace, so a record of one model is not
    // accepted as one of the other.
    EXPECT_EQ(XMLBinding::Supports<A240::IXMLAnulacionFacturaConSGType_tiposanulacion>(ingreso), nullptr);
    EXPECT_EQ(XMLBinding::Supports<A140::IXMLAnulacionFacturaConSGType_tiposanulacion>(factura), nullptr);
    // AsInterface throws where Supports returns null. It suits code that cannot go on without the
    // type.
    EXPECT_EQ(MensajeDeError([&] { XMLBinding::AsInterface<A140::IXMLCabecera140Type_tiposcomplejos>(r240->Cabecera()); }),
              QStringLiteral("Interface not supported"));
}

// A text of half a megabyte must come back complete from both units, neither cut nor broken into
// lines.
TEST(LROEAnulacionPeticion, QuinientosKilobytesDeBase64SeLeenSinCambios)
{
    // 375 * 1024 is 384000 bytes, a multiple of 3. Base64 turns every 3 bytes into 4 characters,
    // which gives 512000 characters, or 500 * 1024, without padding. The array starts
    // uninitialized because the loop below fills all of it.
    QByteArray bruto(375 * 1024, Qt::Uninitialized);
    // The cast keeps the low byte, so the values run 5, 18, 31 and so on. As 13 is odd, all 256
    // byte values occur before the sequence repeats, and the text is the same on each run.
    for (qsizetype i = 0; i < bruto.size(); ++i) bruto[i] = char(i * 13 + 5);
    const QString base64 = QString::fromLatin1(bruto.toBase64());
    ASSERT_EQ(base64.size(), 500 * 1024);
    auto raiz = A240::NewLROEPJ240FacturasEmitidasConSGAnulacionPeticion();
    raiz->FacturasEmitidas()->Add()->SetAnulacionTicketBai(base64);
    // Reads through the list again instead of keeping the pointer from Add, so the text is fetched
    // from the tree by index.
    EXPECT_EQ(raiz->FacturasEmitidas()->FacturaEmitida(0)->AnulacionTicketBai(), base64);
    auto r140 = A140::NewLROEPF140IngresosConFacturaConSGAnulacionPeticion();
    r140->Ingresos()->Add()->SetAnulacionTicketBai(base64);
    EXPECT_EQ(r140->Ingresos()->Ingreso(0)->AnulacionTicketBai(), base64);
}

// The request takes its namespace from the host in force when it is created, so the host has to be
// set before the call to New.
TEST(LROEAnulacionPeticion, ElHostEnVigorFormaElEspacioDeLaPeticion)
{
    XMLBinding::LROE::EstablecerHostEsquemas(QStringLiteral("pruebas.example"));
    // The XML is copied into a string first, so that the host can be put back before anything is
    // checked.
    const QString xml = A140::NewLROEPF140IngresosConFacturaConSGAnulacionPeticion()->XML();
    // The tests that run later in this process compare with the usual host and would fail if the
    // override stayed.
    XMLBinding::LROE::EstablecerHostEsquemas(QString());
    // Only the host part changes: the scheme, the path and the unit name remain as in EspacioDe.
    EXPECT_TRUE(xml.contains(QStringLiteral("xmlns=\"https://pruebas.example/fitxategiak/batuz/LROE/esquemas/"
                                            "LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0.xsd\"")))
        << qPrintable(xml);
}

// ---- Replies ----------------------------------------------------------------------------------

TEST(LROEAnulacionRespuesta, TresRegistrosEnElOrdenDelArchivo)
{
    CarpetaArchivosPrueba carpeta;
    auto raiz = RA240::LoadLROEPJ240FacturasEmitidasConSGAnulacionRespuesta(
        carpeta.Escribir(QStringLiteral("respuesta.xml"), kRespuesta240));
    auto *registros = raiz->Registros();
    // ASSERT stops the test on a wrong count, before the fixed indexes used below could throw.
    ASSERT_EQ(registros->Count(), 3);
    const char *series[] = {"FA", "FB", "FC"};
    for (int i = 0; i < registros->Count(); ++i) {
        auto *registro = registros->Registro(i);
        EXPECT_EQ(registro->Identificador()->IDFactura()->SerieFactura(), QString::fromLatin1(series[i]));
        // Built with the same rule as in Respuesta: index 0 gives "0001" and index 2 gives "0003".
        EXPECT_EQ(registro->Identificador()->IDFactura()->NumFactura(), QStringLiteral("000%1").arg(i + 1));
    }
    auto *error = registros->Registro(1)->SituacionRegistro();
    EXPECT_EQ(error->EstadoRegistro(), QStringLiteral("Incorrecto"));
    EXPECT_EQ(error->CodigoErrorRegistro(), QStringLiteral("B4_2000003"));
    // The file writes the brackets, the ampersand and the quotes as entities, and the accessor
    // returns them decoded. When the tree is written out again the quotes stay plain, because text
    // between tags does not need them escaped.
    EXPECT_EQ(error->DescripcionErrorRegistroES(), QStringLiteral("Factura <no> registrada & \"anulada\""));
    // This record follows the one with the error, so the empty code and description show that
    // nothing of that error remains.
    auto *correcto = registros->Registro(2)->SituacionRegistro();
    EXPECT_EQ(correcto->EstadoRegistro(), QStringLiteral("Correcto"));
    EXPECT_EQ(correcto->CodigoErrorRegistro(), QString());
    EXPECT_EQ(correcto->DescripcionErrorRegistroES(), QString());
    EXPECT_EQ(registros->Registro(0)->Identificador()->AnulacionTicketBai(), QStringLiteral("QUJD"));
    EXPECT_EQ(raiz->DatosPresentacion()->NIFPresentador(), QStringLiteral("B95000000"));
    EXPECT_EQ(raiz->Cabecera()->Operacion(), QStringLiteral("AN0"));
    EXPECT_EQ(MensajeDeError([&] { registros->Registro(3); }), QStringLiteral("List index out of bounds (3)"));
    // The root's XML text for the submission log keeps the escapes, once.
    EXPECT_TRUE(raiz->XML().contains(QStringLiteral("Factura &lt;no&gt; registrada &amp; \"anulada\"")));
}

// Same body as the model 240 reply, under the root and namespace of model 140 and read with that
// unit's own loader and types.
TEST(LROEAnulacionRespuesta, ElModelo140LeeLosMismosRegistros)
{
    CarpetaArchivosPrueba carpeta;
    auto raiz = RA140::LoadLROEPF140IngresosConFacturaConSGAnulacionRespuesta(carpeta.Escribir(
        QStringLiteral("r.xml"), Respuesta("LROEPF140IngresosConFacturaConSGAnulacionRespuesta", kEspacioRespuesta140)));
    ASSERT_EQ(raiz->Registros()->Count(), 3);
    EXPECT_EQ(raiz->Registros()->Registro(2)->Identificador()->IDFactura()->SerieFactura(), QStringLiteral("FC"));
    EXPECT_EQ(raiz->Registros()->Registro(1)->SituacionRegistro()->CodigoErrorRegistro(), QStringLiteral("B4_2000003"));
    XMLBinding::IXMLNode *registro = raiz->Registros()->Registro(0);
    // Although the records of the two models have the same contents, their types are not
    // interchangeable.
    EXPECT_EQ(XMLBinding::Supports<RA240::IXMLRegistroAnulacionFacturaConSGType_tiposanulacion>(registro), nullptr);
    EXPECT_NE(XMLBinding::Supports<RA140::IXMLRegistroAnulacionFacturaConSGType_tiposanulacion>(registro), nullptr);
}

// The root tag and the namespace must both belong to the cancellation reply of this model. A match
// in one of them is not enough.
TEST(LROEAnulacionRespuesta, UnaRaizEnOtroEspacioNoSoportaLaInterfaz)
{
    CarpetaArchivosPrueba carpeta;
    const QByteArray raiz = "LROEPJ240FacturasEmitidasConSGAnulacionRespuesta";
    // The first two cases differ in how the same namespace is declared, and both load. The rest
    // fail on the other model's namespace, on the registration reply's, on having none, and on a
    // registration root tag inside the right namespace.
    const struct { QByteArray xml; bool carga; } casos[] = {
        {"<" + raiz + " xmlns=\"" + kEspacioRespuesta240 + "\"/>", true},
        {"<a:" + raiz + " xmlns:a=\"" + kEspacioRespuesta240 + "\"/>", true},
        {"<" + raiz + " xmlns=\"" + kEspacioRespuesta140 + "\"/>", false},
        // The registration reply's namespace is not the cancellation reply's.
        {"<" + raiz + " xmlns=\"" + EspacioDe("LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1").toUtf8() + "\"/>", false},
        {"<" + raiz + "/>", false},
        {"<LROEPJ240FacturasEmitidasConSGAltaRespuesta xmlns=\"" + kEspacioRespuesta240 + "\"/>", false},
    };
    for (const auto &c : casos) {
        const QString ruta = carpeta.Escribir(QStringLiteral("r.xml"), c.xml);
        // An empty message means that the load threw nothing, so one comparison covers accepted
        // and refused files.
        EXPECT_EQ(MensajeDeError([&] { RA240::LoadLROEPJ240FacturasEmitidasConSGAnulacionRespuesta(ruta); }),
                  c.carga ? QString() : QStringLiteral("Interface not supported"))
            << c.xml.constData();
    }
    // A cancellation reply is no registration reply either.
    const QString anulacion = carpeta.Escribir(QStringLiteral("a.xml"), kRespuesta240);
    EXPECT_EQ(MensajeDeError([&] { R240::LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta(anulacion); }),
              QStringLiteral("Interface not supported"));
    // The same model 240 file is also refused by the model 140 loader, so picking the wrong loader
    // gives an error and not an empty reply.
    EXPECT_EQ(MensajeDeError([&] { RA140::LoadLROEPF140IngresosConFacturaConSGAnulacionRespuesta(anulacion); }),
              QStringLiteral("Interface not supported"));
}

// The two kinds of reply use different tags for this text, and the accessor does not fall back on
// the other one.
TEST(LROEAnulacionRespuesta, ElIdentificadorLlevaAnulacionTicketBaiDondeElAltaLlevaTicketBai)
{
    CarpetaArchivosPrueba carpeta;
    auto raiz = RA240::LoadLROEPJ240FacturasEmitidasConSGAnulacionRespuesta(
        carpeta.Escribir(QStringLiteral("r.xml"),
                         "<LROEPJ240FacturasEmitidasConSGAnulacionRespuesta xmlns=\"" + kEspacioRespuesta240
                             + "\"><Registros><Registro><Identificador><IDFactura><NumFactura>7</NumFactura></IDFactura>"
                               "<TicketBai>QQ==</TicketBai></Identificador></Registro></Registros>"
                               "</LROEPJ240FacturasEmitidasConSGAnulacionRespuesta>"));
    auto *identificador = raiz->Registros()->Registro(0)->Identificador();
    // The file does contain a TicketBai text, but the result is empty because the lookup goes by
    // the full tag name.
    EXPECT_EQ(identificador->AnulacionTicketBai(), QString());
    // Has to follow the read above, which appended the empty element after the existing children.
    // The unrelated TicketBai stays as it was.
    EXPECT_EQ(identificador->XML(), QStringLiteral("<Identificador><IDFactura><NumFactura>7</NumFactura></IDFactura>"
                                                   "<TicketBai>QQ==</TicketBai><AnulacionTicketBai></AnulacionTicketBai>"
                                                   "</Identificador>"));
}

// Besides malformed files, this covers document types: a declared one is a parse error, whether it
// is bare, declares an entity or names an external DTD. Nothing outside the reply may be opened
// for it.
TEST(LROEAnulacionRespuesta, ArchivosDefectuososDanErrorDeAnalisisYNadaSeCargaNiSeDescarga)
{
    CarpetaArchivosPrueba carpeta;
    // A marker text that could get into an error message only if the entity pointing to this file
    // were expanded.
    const QString secreto = carpeta.Escribir(QStringLiteral("secreto.txt"), "CONTENIDO-SECRETO");
    QTcpServer servidor;
    // Port 0 lets the system choose a free port, so the number can be asked for only after
    // listen() has succeeded. The address built next depends on it.
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(servidor.serverPort()) + "/x.dtd";
    const QByteArray raiz = "LROEPF140IngresosConFacturaConSGAnulacionRespuesta";
    // The opening tag is the correct one for this loader, so the cases fail because of the XML
    // itself and not because of a wrong root.
    const QByteArray abre = "<" + raiz + " xmlns=\"" + kEspacioRespuesta140 + "\">";
    // In order: an empty file, tags left open, a closing tag that does not match, a bare document
    // type, an entity that points to the marker file, and an external DTD at the local server.
    const QByteArray casos[] = {
        QByteArray(),
        abre + "<Registros><Registro>",
        abre + "<Registros></Registro></" + raiz + ">",
        "<!DOCTYPE " + raiz + ">" + abre + "</" + raiz + ">",
        "<!DOCTYPE " + raiz + " [<!ENTITY s SYSTEM \"" + secreto.toUtf8() + "\">]>" + abre + "<Registros><Registro>"
            "<SituacionRegistro><EstadoRegistro>&s;</EstadoRegistro></SituacionRegistro></Registro></Registros></" + raiz + ">",
        "<!DOCTYPE " + raiz + " SYSTEM \"" + url + "\">" + abre + "</" + raiz + ">",
    };
    int n = 0;
    for (const QByteArray &c : casos) {
        const QString ruta = carpeta.Escribir(QStringLiteral("r%1.xml").arg(n++), c);
        const QString error = MensajeDeError([&] { RA140::LoadLROEPF140IngresosConFacturaConSGAnulacionRespuesta(ruta); });
        // The position in the message shows that the parser refused the file. A wrong root would
        // give "Interface not supported", without a line.
        EXPECT_TRUE(error.contains(QStringLiteral("\nLine: "))) << qPrintable(error);
        EXPECT_FALSE(error.contains(QStringLiteral("CONTENIDO-SECRETO")));
    }
    // Waits up to 100 ms, so that a connection still on its way is noticed too. This call needs no
    // running event loop. False means that nobody connected to fetch the DTD.
    EXPECT_FALSE(servidor.waitForNewConnection(100));
    EXPECT_FALSE(servidor.hasPendingConnections());

    // Over the size limit: refused before it is parsed.
    const QString grande = carpeta.Escribir(QStringLiteral("grande.xml"), kRespuesta240);
    // Given the path of a complete reply. The QFile is never opened, since resize() works on the
    // file by its name.
    QFile archivo(grande);
    // One byte over the limit is the smallest size that must be refused. The ASSERT matters
    // because without the new size the file would be a valid reply and would load.
    ASSERT_TRUE(archivo.resize(XMLBinding::TXMLDocument::kMaxFileSize + 1));
    EXPECT_TRUE(MensajeDeError([&] { RA240::LoadLROEPJ240FacturasEmitidasConSGAnulacionRespuesta(grande); })
                    .contains(QStringLiteral("exceeds the size limit")));
}

} // namespace PruebaAnulacion
