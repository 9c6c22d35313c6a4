// The tab bar of the module windows: a tab per window on screen, in the order they were made,
// the active one current; a window activated before it shows (as a new module window is) gets
// its tab when it shows, and loses it when it hides.
#include "ControlesPrueba.h"

#include "platform/ui/FormTabsBar.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using FormTabsBarTest = PruebaUI;

QStringList Pestanas(const TFormTabsBar &barra)
{
    QStringList t;
    for (int i = 0; i < barra.count(); ++i) t << barra.tabText(i);
    return t;
}

TEST_F(FormTabsBarTest, AWindowActivatedBeforeItShowsGetsItsTabWhenItShows)
{
    QWidget principal;
    auto *area = new QMdiArea(&principal);
    area->resize(600, 400);
    TFormTabsBar barra(&principal);
    barra.SetMDIArea(area);
    principal.show();

    QMdiSubWindow *primera = area->addSubWindow(new QWidget);
    primera->setWindowTitle(QStringLiteral("Solicitudes"));
    primera->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Pestanas(barra), QStringList{QStringLiteral("Solicitudes")});

    QMdiSubWindow *segunda = area->addSubWindow(new QWidget);
    area->setActiveSubWindow(segunda); // before it shows
    segunda->setWindowTitle(QStringLiteral("Ofertas"));
    segunda->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Pestanas(barra), (QStringList{QStringLiteral("Solicitudes"), QStringLiteral("Ofertas")}));
    EXPECT_EQ(barra.currentIndex(), 1);

    segunda->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(Pestanas(barra), QStringList{QStringLiteral("Solicitudes")});
}

} // namespace
