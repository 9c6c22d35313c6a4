#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiParametrosLectura.h"

#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

TEST(GenerutiParametros, LecturaPorNombre)
{
    const QString bloque = "Titulo=Clientes\r\nFormato=10=20\r\nModo=\r\nsin igual\r\n"
                           " Espacio = x \r\nTitulo=Otro";
    EXPECT_EQ(ObtenerValorParametro("titulo", bloque), "Clientes");
    EXPECT_EQ(ObtenerValorParametro("TITULO", bloque), "Clientes");
    EXPECT_EQ(ObtenerValorParametro("Formato", bloque), "10=20");
    EXPECT_EQ(ObtenerValorParametro("Modo", bloque), "");
    EXPECT_EQ(ObtenerValorParametro("sin igual", bloque), "");
    EXPECT_EQ(ObtenerValorParametro(" Espacio ", bloque), " x ");
    EXPECT_EQ(ObtenerValorParametro("Espacio", bloque), "");
    EXPECT_EQ(ObtenerValorParametro("Falta", bloque), "");
    EXPECT_EQ(ObtenerValorParametro("b", "a=1\rb=2\nc=3"), "2");
    EXPECT_EQ(ObtenerValorParametro("b", "\r\n\r\na=1\n\rb=2\r\n"), "2");
    EXPECT_EQ(ObtenerValorParametro("", "a=1\r\n=vacio\r\n"), "vacio");
    EXPECT_EQ(ObtenerValorParametro("c", "a=1\r\nc="), "");
    EXPECT_EQ(ObtenerValorParametro("a", ""), "");
    EXPECT_EQ(ObtenerValorParametroDef("Modo", bloque, "Normal"), "Normal");
    EXPECT_EQ(ObtenerValorParametroDef("Falta", bloque, "Normal"), "Normal");
    EXPECT_EQ(ObtenerValorParametroDef("Titulo", bloque, "Normal"), "Clientes");
}

// Several names read in one pass give what each reading by name gives: the first line of a
// name, names in any order or repeated, case ignored, a missing name or an empty value empty.
TEST(GenerutiParametros, VariosValoresEnUnaPasada)
{
    const QString bloques[] = {
        "ImporteDtoComercial=-181.5\r\nSubtotal=12.5\r\nBaseImponible=2.5\r\nbaseimponible=9\r\nTotalOferta=-0.35",
        "Titulo=Clientes\r\nFormato=10=20\r\nModo=\r\nsin igual\r\n Espacio = x \r\nTitulo=Otro",
        "a=1\rb=2\nc=3",
        "\r\n\r\na=1\n\rb=2\r\n=vacio\r\nc=",
        "",
    };
    const QLatin1String nombres[] = {QLatin1String("TotalOferta"), QLatin1String("BASEIMPONIBLE"), QLatin1String("Falta"),
                                     QLatin1String("titulo"),      QLatin1String("Formato"),       QLatin1String("Modo"),
                                     QLatin1String(" Espacio "),   QLatin1String("b"),             QLatin1String("c"),
                                     QLatin1String(""),            QLatin1String("TotalOferta")};
    for (const QString &bloque : bloques) {
        QStringView valores[std::size(nombres)];
        std::fill(std::begin(valores), std::end(valores), QStringView(u"sin leer"));
        ObtenerValoresParametros(bloque, nombres, valores);
        for (size_t i = 0; i < std::size(nombres); ++i)
            EXPECT_EQ(valores[i].toString(), ObtenerValorParametro(nombres[i], bloque)) << nombres[i].data() << " / " << bloque.toStdString();
    }
    QStringView valores[2];
    const QLatin1String dos[] = {QLatin1String("Subtotal"), QLatin1String("BaseImponible")};
    ObtenerValoresParametros(bloques[0], dos, valores);
    EXPECT_EQ(valores[0], u"12.5");
    EXPECT_EQ(valores[1], u"2.5");
}

TEST(GenerutiParametros, Escritura)
{
    QString bloque = "A=1\nB=2\rC=3";
    AsignarValorParametro("b", "20", bloque);
    EXPECT_EQ(bloque, "A=1\r\nb=20\r\nC=3\r\n");
    AsignarValorParametro("D", "4", bloque);
    EXPECT_EQ(bloque, "A=1\r\nb=20\r\nC=3\r\nD=4\r\n");
    AsignarValorParametro("A", "", bloque);
    EXPECT_EQ(bloque, "b=20\r\nC=3\r\nD=4\r\n");

    QString otro = "X=1\nY=2";
    AsignarValorParametro("Falta", "", otro);
    EXPECT_EQ(otro, "X=1\r\nY=2\r\n");

    QString vacio;
    AsignarValorParametro("Titulo", "Hola", vacio);
    EXPECT_EQ(vacio, "Titulo=Hola\r\n");
}

TEST(GenerutiParametros, Lista)
{
    TStringList lista;
    lista.setText("Uno=1\r\nDos=2\r\n");
    EXPECT_EQ(ObtenerValorLista("DOS", lista), "2");
    AsignarValorLista("Tres", "3", lista);
    AsignarValorLista("uno", "", lista);
    EXPECT_EQ(lista.Text(), "Dos=2\r\nTres=3\r\n");
}

TEST(GenerutiParametros, ObtenerSeccion)
{
    const QString texto = "[Empresa1]\r\na=1\r\n[Empresa2]\r\nb=2\r\n";
    EXPECT_EQ(ObtenerSeccion("Empresa1", texto), "a=1\r\n");
    EXPECT_EQ(ObtenerSeccion("[Empresa1]", texto), "a=1\r\n");
    EXPECT_EQ(ObtenerSeccion("empresa1", texto), "");
    EXPECT_EQ(ObtenerSeccion("Empresa2", texto), "b=2\r\n");
    EXPECT_EQ(ObtenerSeccion("Empresa3", texto), "");
    EXPECT_EQ(ObtenerSeccion("", texto), texto);
    // A "[" inside a body ends the section there.
    EXPECT_EQ(ObtenerSeccion("S", "[S]\r\nv=a[1]\r\n"), "v=a");
}

TEST(GenerutiParametros, ReemplazarSeccion)
{
    const QString texto = "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n\r\n[C]\r\nc=3\r\n";
    EXPECT_EQ(ReemplazarSeccion("B", texto, "b=9\r\n"),
              "[A]\r\na=1\r\n\r\n[C]\r\nc=3\r\n\r\n[B]\r\nb=9\r\n");
    EXPECT_EQ(ReemplazarSeccion("[A]", texto, "a=5\r\n"),
              "[B]\r\nb=2\r\n\r\n[C]\r\nc=3\r\n\r\n[A]\r\na=5\r\n");
    EXPECT_EQ(ReemplazarSeccion("N", "", "n=1\r\n"), "[N]\r\nn=1\r\n");
    EXPECT_EQ(ReemplazarSeccion("", "\r\n\r\nx\r\n\r\n\r\n\r\ny", "ignorado"), "x\r\n\r\ny");
    // Read back, the replaced section gives its new body.
    const QString nuevo = ReemplazarSeccion("B", texto, "b=7\r\nbb=8\r\n");
    EXPECT_EQ(ObtenerSeccion("B", nuevo), "b=7\r\nbb=8\r\n");
    EXPECT_EQ(ObtenerSeccion("A", nuevo), "a=1\r\n\r\n");
}

} // namespace
