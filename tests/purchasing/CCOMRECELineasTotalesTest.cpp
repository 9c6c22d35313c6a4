// The receipt header's totals after each line post: read again with the header's row only,
// they are those the receipt's lines give, shown in the totals' boxes, while the header stays
// on its receipt and the lines on the line posted.
#include "LineasRecepcionPrueba.h"

#include "platform/ui/DBEdit.h"
#include "purchasing/CCommodu.h"

namespace {

TEST_F(LineasRecepcion, LosTotalesDeLaCabeceraSiguenACadaLineaGrabada)
{
    Articulo(QStringLiteral("A"));
    Articulo(QStringLiteral("B"));
    Registro(2);
    TfCCOMRECE &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(1)}));

    struct Caso
    {
        const char *articulo;
        double cantidad, precio, dto1, subtotal;
    };
    const Caso casos[] = {
        {"A", 10, 12.5, 0, 125},          // 125,00
        {"B", 4, 2.5, 2.5, 134.75},       // + 9,75
        {"A", -2, 100.5, 0, -66.25},      // - 201,00
    };
    int linea = 0;
    for (const Caso &c : casos) {
        ++linea;
        f.Table1->IniciarRegistroSentencias();
        Grabar(QString::fromLatin1(c.articulo), c.cantidad, c.precio, c.dto1);
        // The header read its row again, and nothing else.
        ASSERT_EQ(f.Table1->RegistroSentencias().size(), 1) << f.Table1->RegistroSentencias().join(u'\n').toStdString();
        EXPECT_TRUE(f.Table1->RegistroSentencias().first().startsWith(QLatin1String("SELECT TOP 1 ")));
        EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger(), 1);
        EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), linea);
        TTotalesRegEntrada totales;
        MDCompras->CalculaTotalesRegEntrada(1, totales, QString());
        EXPECT_DOUBLE_EQ(totales.Subtotal, c.subtotal) << linea;
        EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Subtotal"))->AsFloat(), c.subtotal) << linea;
        EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("TotalRegistro"))->AsFloat(), totales.TotalRegEntrada) << linea;
        EXPECT_EQ(f.EditSubtotal->text(), f.Table1->FieldByName(QStringLiteral("Subtotal"))->DisplayText()) << linea;
        EXPECT_EQ(f.EditTotalRegistro->text(), f.Table1->FieldByName(QStringLiteral("TotalRegistro"))->DisplayText()) << linea;
    }
    EXPECT_EQ(f.Table2->RecordCount(), 3);

    // The other receipt still shows its own, empty totals.
    ASSERT_TRUE(f.Table1->FindKey({Variant(2)}));
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Subtotal"))->AsFloat(), 0);
    EXPECT_TRUE(f.Table2->IsEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
