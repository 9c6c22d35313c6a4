// The data module's print services that need no printer: the lines of a printed outline, the
// outline utilities and the values text of a header's Word document.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduImpresion.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Outline.h"

#include <gtest/gtest.h>

namespace {

TEST(GenemoduImpresion, AnOutlinePrintsAsItsTitleAndItsItemsIndentedByLevel)
{
    TOutline o;
    const int a = o.Add(0, QStringLiteral("Compras"));
    o.AddChild(o.AddChild(a, QStringLiteral("Pedidos")), QStringLiteral("Alta"));
    EXPECT_EQ(genemodu::LineasOutline(o, QStringLiteral("Menú")),
              (QStringList{QStringLiteral("          LISTADO DE MENÚ"), QString(), QStringLiteral("          Compras"),
                           QStringLiteral("                    Pedidos"), QStringLiteral("                              Alta")}));
}

TEST(GenemoduImpresion, OutlineLevelsAndLeaves)
{
    TOutline vacio;
    EXPECT_EQ(TModuloDatos::MaxNivelOutline(&vacio), 0);

    // Root items only: all are leaves, and all go.
    TOutline raices;
    for (const char *t : {"A", "B", "C"}) raices.Add(0, QString::fromLatin1(t));
    EXPECT_EQ(TModuloDatos::MaxNivelOutline(&raices), 1);
    TModuloDatos::EliminaHojasOutline(&raices);
    EXPECT_EQ(raices.ItemCount(), 0);

    // Inner items stay, also those left without children; an inner item whose text is "hoja"
    // is no leaf; the leaves' neighbours keep their texts.
    TOutline arbol;
    const int a = arbol.Add(0, QStringLiteral("hoja"));
    const int a1 = arbol.AddChild(a, QStringLiteral("A1"));
    arbol.AddChild(a1, QStringLiteral("A1x"));
    arbol.AddChild(a, QStringLiteral("A2"));
    arbol.Add(0, QStringLiteral("B"));
    EXPECT_EQ(TModuloDatos::MaxNivelOutline(&arbol), 3);
    TModuloDatos::EliminaHojasOutline(&arbol);
    ASSERT_EQ(arbol.ItemCount(), 2);
    EXPECT_EQ(arbol.Items(1)->Text, QStringLiteral("hoja"));
    EXPECT_EQ(arbol.Items(2)->Text, QStringLiteral("A1"));
    EXPECT_FALSE(arbol.Items(2)->HasItems());
}

TEST(GenemoduImpresion, WordValuesOfAHeaderAndItsLines)
{
    TClientDataSet cabecera;
    cabecera.FieldDefs().Add(QStringLiteral("Numero"), TFieldType::ftInteger);
    cabecera.FieldDefs().Add(QStringLiteral("Total"), TFieldType::ftFloat);
    cabecera.FieldDefs().Add(QStringLiteral("Entrega"), TFieldType::ftDateTime);
    cabecera.FieldDefs().Add(QStringLiteral("Fecha"), TFieldType::ftDate);
    cabecera.CreateDataSet();
    cabecera.AppendRecord({Variant(12), Variant(1234567.891), Variant(0.0), Variant::fromDateTime(46000)});
    TClientDataSet lineas;
    lineas.FieldDefs().Add(QStringLiteral("Linea"), TFieldType::ftInteger);
    lineas.FieldDefs().Add(QStringLiteral("Texto"), TFieldType::ftString, 40);
    lineas.FieldDefs().Add(QStringLiteral("Importe"), TFieldType::ftFloat);
    lineas.CreateDataSet();
    lineas.AppendRecord({Variant(1), Variant(QStringLiteral("Tornillo\r\nM8")), Variant(0.5)});
    lineas.AppendRecord({Variant(2), Variant(QStringLiteral("Tuerca")), Variant(1000.0)});
    lineas.First();
    lineas.Next();
    const QString fecha = cabecera.FieldByName(QStringLiteral("Fecha"))->AsString();
    EXPECT_EQ(genemodu::ValoresDocumentoWord(cabecera, &lineas),
              QStringLiteral("Numero=12\r\nTotal=1.234.567,89\r\nEntrega=\r\nFecha=") + fecha
                  + QStringLiteral("\r\nLinea=Linea=1|Texto=Tornillo·M8|Importe=,5|\r\n"
                                   "Linea=Linea=2|Texto=Tuerca|Importe=1.000|\r\n"));
    EXPECT_EQ(lineas.FieldByName(QStringLiteral("Linea"))->AsInteger(), 2); // its position kept
    EXPECT_EQ(genemodu::ValoresDocumentoWord(cabecera, nullptr).count(QStringLiteral("\r\n")), 4);
}

} // namespace
