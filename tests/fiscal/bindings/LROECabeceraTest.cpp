// The LROE header and taxpayer of the model 240 and model 140 requests.
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2.h"
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2.h"

#include "tests/fiscal/bindings/PruebaBindings.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace P240 = LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2;
namespace P140 = LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2;

namespace PruebaCabecera {

// The header's XML text, as the root's first child.
template <class Raiz>
QString TextoCabecera(Raiz &raiz)
{
    // The header is fetched again from the root instead of being handed in, so the text shows what
    // the document itself holds and not only what the caller's pointer saw.
    return raiz->Cabecera()->XML();
}

// The two models behave alike: the same cases run on each.
template <class Nueva>
void CabeceraEnElOrdenDeLaTabla(Nueva nueva, const char *modelo)
{
    // nueva is a pointer to a model's creation function, and calling it here gives each case a
    // document of its own. raiz stays in a local because cabecera is a plain pointer obtained
    // through it.
    auto raiz = nueva();
    auto *cabecera = raiz->Cabecera();
    cabecera->SetModelo(QString::fromLatin1(modelo));
    cabecera->SetCapitulo(QStringLiteral("1"));
    cabecera->SetSubcapitulo(QStringLiteral("1.1"));
    cabecera->SetOperacion(QStringLiteral("A00"));
    cabecera->SetVersion(QStringLiteral("1.0"));
    // The year is the one value of this header set as a number; the others are set as text. 2024
    // is expected as the plain digits in <Ejercicio>2024</Ejercicio>.
    cabecera->SetEjercicio(2024);
    cabecera->ObligadoTributario()->SetNIF(QStringLiteral("B95000000"));
    cabecera->ObligadoTributario()->SetApellidosNombreRazonSocial(QStringLiteral("Talleres Ñúñez, S.L."));
    // The whole text is compared, so a missing, extra or displaced element fails the case. Only
    // Modelo differs between the runs, and it fills the %1 of the expected text.
    EXPECT_EQ(TextoCabecera(raiz),
              QStringLiteral("<Cabecera><Modelo>%1</Modelo><Capitulo>1</Capitulo><Subcapitulo>1.1</Subcapitulo>"
                             "<Operacion>A00</Operacion><Version>1.0</Version><Ejercicio>2024</Ejercicio>"
                             "<ObligadoTributario><NIF>B95000000</NIF>"
                             "<ApellidosNombreRazonSocial>Talleres Ñúñez, S.L.</ApellidosNombreRazonSocial>"
                             "</ObligadoTributario></Cabecera>")
                  .arg(QString::fromLatin1(modelo)));
    // The reads mirror the writes: the year comes back as an integer, the model as text.
    EXPECT_EQ(cabecera->Ejercicio(), 2024);
    EXPECT_EQ(cabecera->Modelo(), QString::fromLatin1(modelo));
}

// Elements keep the order in which they were first written, not the order of the table. A caller
// that needs the table's order has to call the setters in that order.
template <class Nueva>
void EscribirPrimeroEjercicioLoPoneDelante(Nueva nueva)
{
    auto raiz = nueva();
    auto *cabecera = raiz->Cabecera();
    cabecera->SetEjercicio(2025);
    cabecera->SetModelo(QStringLiteral("240"));
    cabecera->SetCapitulo(QStringLiteral("1"));
    // The second write finds the existing element and replaces its text. Modelo goes from 240 to
    // 140 and stays between Ejercicio and Capitulo instead of moving to the end.
    cabecera->SetModelo(QStringLiteral("140"));
    EXPECT_EQ(TextoCabecera(raiz), QStringLiteral("<Cabecera><Ejercicio>2025</Ejercicio><Modelo>140</Modelo>"
                                                  "<Capitulo>1</Capitulo></Cabecera>"));
}

// The first read adds the element and the second returns the same one, so callers may repeat the
// accessor without making duplicates.
template <class Nueva>
void ObligadoTributarioLeidoDosVecesEsUnElemento(Nueva nueva)
{
    auto raiz = nueva();
    auto *cabecera = raiz->Cabecera();
    auto *primero = cabecera->ObligadoTributario();
    primero->SetNIF(QStringLiteral("12345678Z"));
    auto *segundo = cabecera->ObligadoTributario();
    EXPECT_EQ(primero, segundo);
    EXPECT_EQ(segundo->NIF(), QStringLiteral("12345678Z"));
    EXPECT_EQ(cabecera->ChildCount(), 1);
}

// Reading the year is not free of side effects: when the element is absent, the getter returns 0
// and leaves an empty Ejercicio in the header. A 0 therefore doesn't tell an absent year from a
// written zero.
template <class Nueva>
void EjercicioAusenteLeeCeroYAnadeUnElementoVacio(Nueva nueva)
{
    auto raiz = nueva();
    auto *cabecera = raiz->Cabecera();
    cabecera->SetModelo(QStringLiteral("240"));
    // This read has to come before the text comparison, since it is what adds the empty Ejercicio
    // after Modelo.
    EXPECT_EQ(cabecera->Ejercicio(), 0);
    EXPECT_EQ(TextoCabecera(raiz), QStringLiteral("<Cabecera><Modelo>240</Modelo><Ejercicio></Ejercicio></Cabecera>"));
    // The write fills the empty element left by the read. A negative number is stored as it is: no
    // range is checked at this level.
    cabecera->SetEjercicio(-5);
    EXPECT_TRUE(TextoCabecera(raiz).contains(QStringLiteral("<Ejercicio>-5</Ejercicio>")));
}


TEST(LROECabecera, EnElOrdenDeLaTablaModelo240)
{
    CabeceraEnElOrdenDeLaTabla(&P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion, "240");
}

TEST(LROECabecera, EnElOrdenDeLaTablaModelo140)
{
    CabeceraEnElOrdenDeLaTabla(&P140::NewLROEPF140IngresosConFacturaConSGAltaPeticion, "140");
}

TEST(LROECabecera, EjercicioEscritoPrimeroQuedaPrimeroYModeloReescritoNoSeMueve)
{
    EscribirPrimeroEjercicioLoPoneDelante(&P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion);
    EscribirPrimeroEjercicioLoPoneDelante(&P140::NewLROEPF140IngresosConFacturaConSGAltaPeticion);
}

TEST(LROECabecera, ObligadoTributarioLeidoDosVecesEsUnSoloElemento)
{
    ObligadoTributarioLeidoDosVecesEsUnElemento(&P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion);
    ObligadoTributarioLeidoDosVecesEsUnElemento(&P140::NewLROEPF140IngresosConFacturaConSGAltaPeticion);
}

TEST(LROECabecera, EjercicioAusenteLeeCero)
{
    EjercicioAusenteLeeCeroYAnadeUnElementoVacio(&P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion);
    EjercicioAusenteLeeCeroYAnadeUnElementoVacio(&P140::NewLROEPF140IngresosConFacturaConSGAltaPeticion);
}

TEST(LROECabecera, CadaModeloTieneSuPropioTipoDeCabecera)
{
    // Checked at compile time: the two header interfaces are distinct types although their
    // elements are the same.
    static_assert(!std::is_same_v<P240::IXMLCabecera240Type_tiposcomplejos, P140::IXMLCabecera140Type_tiposcomplejos>);
    auto raiz = P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion();
    // Held as the base node type, so that the queries below are answered by the node itself and
    // not by the static type of the pointer.
    XMLBinding::IXMLNode *cabecera = raiz->Cabecera();
    EXPECT_EQ(XMLBinding::Supports<P140::IXMLCabecera140Type_tiposcomplejos>(cabecera), nullptr);
    EXPECT_NE(XMLBinding::Supports<P240::IXMLCabecera240Type_tiposcomplejos>(cabecera), nullptr);
}

} // namespace PruebaCabecera
