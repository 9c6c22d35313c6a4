// The outline control's tree: numbering in tree order, levels, adding and deleting.
#include "platform/ui/Outline.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Writes each item as its level followed by its text, so "3A1x" is the item A1x at level 3.
// Numbers run from 1 to ItemCount(), not from 0.
QStringList TextosOutline(const TOutline &o)
{
    QStringList t;
    for (int i = 1; i <= o.ItemCount(); ++i) t << QString::number(o.Items(i)->Level()) + o.Items(i)->Text;
    return t;
}

TEST(Outline, ItemsAreNumberedInTreeOrderWithTheirLevels)
{
    TOutline o;
    EXPECT_EQ(o.ItemCount(), 0);
    const int a = o.Add(0, QStringLiteral("A"));
    const int b = o.Add(0, QStringLiteral("B"));
    // Placing A1 under A moves B from 2 to 3. The variable b keeps the old 2, since returned
    // numbers are not updated.
    const int a1 = o.AddChild(a, QStringLiteral("A1"));
    o.AddChild(a1, QStringLiteral("A1x"));
    // Add puts the new item beside the given one, at its level, whereas AddChild goes one level
    // down. A2 lands after A1's whole branch, as number 4.
    o.Add(a1, QStringLiteral("A2"));
    // B is now the last item, number 5, so it is looked up again instead of using b.
    o.AddChild(o.Items(o.ItemCount())->Index(), QStringLiteral("B?"));
    EXPECT_EQ(b, 2);
    EXPECT_EQ(TextosOutline(o), (QStringList{QStringLiteral("1A"), QStringLiteral("2A1"), QStringLiteral("3A1x"),
                                      QStringLiteral("2A2"), QStringLiteral("1B"), QStringLiteral("2B?")}));
    EXPECT_TRUE(o.Items(1)->HasItems());
    EXPECT_FALSE(o.Items(6)->HasItems());
    EXPECT_EQ(o.Items(3)->Parent(), o.Items(2));
    EXPECT_EQ(o.Items(1)->Parent(), nullptr);
    // 0 is accepted by Add as the top level, but it is no item.
    EXPECT_THROW(o.Items(0), std::out_of_range);
    EXPECT_THROW(o.Items(7), std::out_of_range);
}

TEST(Outline, DeletingAnItemTakesItsChildren)
{
    TOutline o;
    const int a = o.Add(0, QStringLiteral("A"));
    o.AddChild(a, QStringLiteral("A1"));
    o.AddChild(a, QStringLiteral("A2"));
    o.Add(0, QStringLiteral("B"));
    // Takes out A, A1 and A2 together, and B goes from number 4 to 1.
    o.Delete(1);
    EXPECT_EQ(TextosOutline(o), QStringList{QStringLiteral("1B")});
    EXPECT_EQ(o.Items(1)->Index(), 1);
    o.Clear();
    EXPECT_EQ(o.ItemCount(), 0);
}

TEST(Outline, ChildrenAddedByNodeTakeTheirPlaceInTreeOrder)
{
    TOutline o;
    TOutlineNode *a = o.AddChildNode(nullptr, QStringLiteral("A"));
    // Node pointers stay good while the numbers shift: B is made as number 2 and ends as 4, once
    // A1 and A1x come before it.
    TOutlineNode *b = o.AddChildNode(nullptr, QStringLiteral("B"));
    o.AddChildNode(b, QStringLiteral("B1"));
    TOutlineNode *a1 = o.AddChildNode(a, QStringLiteral("A1"));
    o.AddChildNode(a1, QStringLiteral("A1x"));
    EXPECT_EQ(TextosOutline(o), (QStringList{QStringLiteral("1A"), QStringLiteral("2A1"), QStringLiteral("3A1x"),
                                      QStringLiteral("1B"), QStringLiteral("2B1")}));
    EXPECT_EQ(a1->Parent(), a);
    EXPECT_EQ(b->Index(), 4);
}

} // namespace

TEST(OutlinePrimerHijo, SeAgregaDelanteDeLosDemas)
{
    TOutline o;
    TOutlineNode *raiz = o.AddChildNode(nullptr, QStringLiteral("R"));
    o.AddChildNode(raiz, QStringLiteral("B"));
    // B was already number 2; the new first child takes that number and pushes B to 3.
    o.AddChildNodeFirst(raiz, QStringLiteral("A"));
    ASSERT_EQ(o.ItemCount(), 3);
    EXPECT_EQ(raiz->GetFirstChild()->Text, QStringLiteral("A"));
    EXPECT_EQ(o.Items(3)->Text, QStringLiteral("B"));
    EXPECT_EQ(o.Items(2)->Parent(), raiz);
    // A node without children gives null.
    EXPECT_EQ(o.Items(2)->GetFirstChild(), nullptr);
}
