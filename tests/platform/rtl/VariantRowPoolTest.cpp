// The thread's pool of rows: a row given back is taken again with its room, and a row that
// something else still shares is never handed out to be written over.
#include "platform/rtl/VariantRowPool.h"

#include <gtest/gtest.h>

namespace {

// Empties the thread's pool (it keeps at most 4,096 rows), so that a test starts from nothing
// kept.
void Vaciar()
{
    for (int i = 0; i < 4097; ++i) VariantRowPool::take(1);
}

} // namespace

TEST(VariantRowPool, ARowGivenBackIsTakenAgainWithItsRoomAndItsTexts)
{
    Vaciar();
    QList<Variant> fila;
    fila.reserve(8);
    fila << Variant(7) << Variant(QStringLiteral("Tornillo")) << Variant::null();
    const Variant *datos = fila.constData();
    VariantRowPool::give(std::move(fila));
    QList<Variant> otra = VariantRowPool::take(4);
    EXPECT_EQ(otra.constData(), datos);
    EXPECT_GE(otra.capacity(), 8);
    ASSERT_EQ(otra.size(), 3);
    EXPECT_EQ(otra[1], Variant(QStringLiteral("Tornillo")));
}

TEST(VariantRowPool, ASharedRowIsNotKeptAndKeepsItsValues)
{
    Vaciar();
    QList<Variant> fila{Variant(1), Variant(QStringLiteral("A0001"))};
    const QList<Variant> copia = fila;
    VariantRowPool::give(std::move(fila));
    QList<Variant> otra = VariantRowPool::take(2);
    EXPECT_NE(otra.constData(), copia.constData());
    otra.resize(2);
    otra[1] = Variant(QStringLiteral("B0002"));
    EXPECT_EQ(copia[1], Variant(QStringLiteral("A0001")));
}

TEST(VariantRowPool, BytesAndArraysOfARowGivenBackAreEnded)
{
    Vaciar();
    QList<Variant> fila;
    fila << Variant(QByteArray(4096, 'x')) << Variant::fromArray({Variant(1), Variant(2)}) << Variant(3);
    VariantRowPool::give(std::move(fila));
    const QList<Variant> otra = VariantRowPool::take(3);
    ASSERT_EQ(otra.size(), 3);
    EXPECT_TRUE(otra[0].isEmpty());
    EXPECT_TRUE(otra[1].isEmpty());
    EXPECT_EQ(otra[2], Variant(3));
}

TEST(VariantRowPool, ARowTakenHasRoomForTheValuesAskedFor)
{
    Vaciar();
    EXPECT_GE(VariantRowPool::take(5).capacity(), 5);
    QList<Variant> pequena;
    pequena.reserve(2);
    pequena << Variant(1);
    VariantRowPool::give(std::move(pequena));
    EXPECT_GE(VariantRowPool::take(40).capacity(), 40);
}
