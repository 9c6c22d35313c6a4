// Merging a menu into a main menu: the merged top items take the place of the own items of
// their group index and keep the order of the indexes; unmerging gives the own items back.
#include "ControlesPrueba.h"

#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"

#include <QAction>
#include <QMenuBar>

namespace {

class MainMenuTest : public PruebaUI
{
protected:
    // Top items "caption:group", in order.
    static void Llenar(TMainMenu &menu, std::initializer_list<std::pair<const char *, int>> items)
    {
        for (const auto &[titulo, grupo] : items) {
            auto *i = new TMenuItem(&menu);
            i->SetCaption(QString::fromUtf8(titulo));
            i->SetGroupIndex(grupo);
            menu.Items()->Add(i);
        }
    }
    static QStringList Barra(const TMainMenu &menu)
    {
        QStringList t;
        for (QAction *a : menu.MenuBar()->actions())
            t << a->text();
        return t;
    }
    bool aplicacion = AplicacionUI() != nullptr;
};

TEST_F(MainMenuTest, MergedItemsReplaceTheirGroupAndFollowTheIndexes)
{
    TMainMenu principal;
    Llenar(principal, {{"&Aplicación", 0}, {"&Tablas", 1}, {"&Procesos", 1}, {"&Ventana", 1}, {"&Ayuda", 9}});
    const QStringList propios = {"&Aplicación", "&Tablas", "&Procesos", "&Ventana", "&Ayuda"};
    EXPECT_EQ(Barra(principal), propios);

    struct Caso
    {
        const char *nombre;
        std::initializer_list<std::pair<const char *, int>> hijo;
        QStringList barra;
    };
    const Caso casos[] = {
        // The child's working menus replace the whole group 1.
        {"grupo 1", {{"&Ficha", 1}, {"&Edición", 1}}, {"&Aplicación", "&Ficha", "&Edición", "&Ayuda"}},
        // A group of its own goes between the groups around its index.
        {"grupo nuevo", {{"&Informe", 5}}, {"&Aplicación", "&Tablas", "&Procesos", "&Ventana", "&Informe", "&Ayuda"}},
        {"delante", {{"&Archivo", 0}}, {"&Archivo", "&Tablas", "&Procesos", "&Ventana", "&Ayuda"}},
        {"al final", {{"&Extra", 12}}, {"&Aplicación", "&Tablas", "&Procesos", "&Ventana", "&Ayuda", "&Extra"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TMainMenu hijo;
        Llenar(hijo, c.hijo);
        principal.Merge(&hijo);
        EXPECT_EQ(principal.Merged(), &hijo);
        EXPECT_EQ(Barra(principal), c.barra);
        // The main menu's own items are untouched.
        EXPECT_EQ(principal.Items()->Count(), 5);
        principal.Unmerge(&hijo);
        EXPECT_EQ(Barra(principal), propios);
    }
}

TEST_F(MainMenuTest, AMergedMenuThatGoesLeavesTheOwnItems)
{
    TMainMenu principal;
    Llenar(principal, {{"&Aplicación", 0}, {"&Tablas", 1}});
    auto *hijo = new TMainMenu;
    Llenar(*hijo, {{"&Ficha", 1}});
    principal.Merge(hijo);
    EXPECT_EQ(Barra(principal), (QStringList{"&Aplicación", "&Ficha"}));
    // Items added to the merged menu show at once.
    Llenar(*hijo, {{"&Edición", 1}});
    EXPECT_EQ(Barra(principal), (QStringList{"&Aplicación", "&Ficha", "&Edición"}));
    // Another menu's unmerge changes nothing; the menu itself is never merged into itself.
    TMainMenu otro;
    principal.Unmerge(&otro);
    EXPECT_EQ(principal.Merged(), hijo);
    delete hijo;
    EXPECT_EQ(principal.Merged(), nullptr);
    EXPECT_EQ(Barra(principal), (QStringList{"&Aplicación", "&Tablas"}));
    principal.Merge(&principal);
    EXPECT_EQ(principal.Merged(), nullptr);
}

} // namespace
