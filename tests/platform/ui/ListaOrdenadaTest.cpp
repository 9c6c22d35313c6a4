/*
 * Checks two helpers over a QListWidget: one inserts a text in order and returns its row, the
 * other finds a whole text and returns its row, with -1 when there is none.
 */
#include "ControlesPrueba.h"

#include "platform/ui/ListaOrdenada.h"

#include <QListWidget>

namespace {

class ListaOrdenadaTest : public PruebaUI
{
};

QStringList Textos(const QListWidget &lista)
{
    QStringList textos;
    for (int i = 0; i < lista.count(); ++i)
        textos << lista.item(i)->text();
    return textos;
}

TEST_F(ListaOrdenadaTest, ItemsGoInOrderIgnoringLetterCaseAndRepeatsFollowTheirEquals)
{
    QListWidget lista;
    // "Pera" comes after "pera" to show that equals keep their order of arrival, and "ámbar" must
    // sort among the a's, not after z by its character code.
    for (const char *t : {"pera", "Manzana", "uva", "banana", "Pera", "ámbar"})
        AgregarElementoOrdenado(&lista, QString::fromUtf8(t));
    EXPECT_EQ(Textos(lista), QStringList({"ámbar", "banana", "Manzana", "pera", "Pera", "uva"}));
    EXPECT_EQ(AgregarElementoOrdenado(&lista, "zeta"), 6);
    EXPECT_EQ(AgregarElementoOrdenado(&lista, "Aaa"), 0);
    EXPECT_EQ(AgregarElementoOrdenado(nullptr, "x"), -1);
}

TEST_F(ListaOrdenadaTest, TheExactSearchIgnoresLetterCaseButNotTheRest)
{
    QListWidget lista;
    for (const char *t : {"Uno", "Dos", "Dos tres"})
        lista.addItem(t);
    EXPECT_EQ(BuscarElementoExacto(&lista, "dos"), 1);
    EXPECT_EQ(BuscarElementoExacto(&lista, "DOS TRES"), 2);
    EXPECT_EQ(BuscarElementoExacto(&lista, "Do"), -1);
    // An empty text matches nothing, nor does a mere beginning such as "Do".
    EXPECT_EQ(BuscarElementoExacto(&lista, ""), -1);
}

} // namespace
