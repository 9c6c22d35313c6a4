// The article master: its opening, pages, a new article's defaults, the key rules, accepting
// articles one after another and cancelling.
#include "ArticulosPrueba.h"

#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QTabWidget>

TEST_F(Articulos, SeAbreEnElPrimerArticuloConSusPaginas)
{
    TfALMAARTI &f = Abrir();
    EXPECT_EQ(f.objectName(), QStringLiteral("fALMAARTI"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Artículos"));
    EXPECT_EQ(Texto(f.Table1, "Codigo"), QStringLiteral("ARANDELA-8"));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabGeneral);
    // Every switch of the parameters is "NO": the stock detail pages are hidden.
    for (QWidget *p : {f.TabAlmacenes, f.TabLotes, f.TabVersiones, f.TabUbicaciones, f.TabAlmacenLote})
        EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(p))) << p->objectName().toStdString();
    for (QWidget *p : {f.TabGeneral, f.TabComercial, f.TabPrecios, f.TabStocks, f.TabEmpaque, f.TabPlanificacion,
                       f.TabIdiomas, f.TabEspecificaciones, f.TabAvisos})
        EXPECT_TRUE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(p))) << p->objectName().toStdString();
    EXPECT_FALSE(f.EliminacionMultiple1->Enabled());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
