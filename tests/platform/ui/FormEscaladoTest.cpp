/*
 * Checks how forms and their controls change size, by ScaleBy with a ratio such as 120 to 96 and
 * by a plain resize with anchors. Scaling covers the client size, child geometry, fonts, size
 * constraints and fixed control sizes, while controls in a layout are placed by the layout. For an
 * MDI child the outer bounds belong to its subwindow, which must grow along with the form. Pending
 * events are processed before geometry that depends on a layout or a resize is read.
 */
#include "ControlesPrueba.h"

#include "platform/ui/Anchors.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MulDiv.h"
#include "platform/ui/Panel.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

using FormEscaladoTest = PruebaUI;

TEST(MulDivTest, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDiv(16, 120, 96), 20);
    EXPECT_EQ(MulDiv(10, 120, 96), 13);   // 12.5
    EXPECT_EQ(MulDiv(-10, 120, 96), -13);
    EXPECT_EQ(MulDiv(96, 96, 120), 77);   // 76.8
    // The product is 6000000000, too large for 32 bits, while the quotient fits.
    EXPECT_EQ(MulDiv(2000000000, 3, 4), 1500000000); // the product does not overflow
    // A zero divisor gives -1 instead of a division.
    EXPECT_EQ(MulDiv(5, 1, 0), -1);
}

// A designed form: a panel with an edit box inside and a button anchored to the right edge.
struct FormaDisenada
{
    // The form is a member and the controls are its children, so destroying it deletes them.
    TForm forma;
    TPanel *panel = new TPanel(&forma);
    TEdit *edit = new TEdit(panel);
    TPanel *derecha = new TPanel(&forma);

    FormaDisenada()
    {
        forma.resize(400, 300);
        panel->setGeometry(10, 10, 200, 50);
        edit->setGeometry(5, 5, 100, 21);
        derecha->setGeometry(300, 10, 90, 30);
        // The anchors are set once the form and the control have their sizes; the right edge is
        // then 400 - 390 = 10 from the form's.
        derecha->SetAnchors(TAnchorKind::akTop | TAnchorKind::akRight);
        QFont f = forma.font();
        f.setPointSize(8);
        forma.setFont(f);
    }
};

TEST_F(FormEscaladoTest, ScaleByScalesClientSizeControlsAndFontsShownOrNot)
{
    for (const bool mostrar : {false, true}) {
        SCOPED_TRACE(mostrar ? "shown" : "hidden");
        FormaDisenada d;
        if (mostrar)
            d.forma.Show();
        d.forma.ScaleBy(120, 96);
        EXPECT_EQ(d.forma.size(), QSize(500, 375));
        // Edges are scaled and the size is their difference. The top goes from 10 to 13 (12.5) and
        // the bottom from 60 to 75, so the height is 62; scaling 50 by itself would give 63.
        EXPECT_EQ(d.panel->geometry(), QRect(13, 13, 250, 62));
        EXPECT_EQ(d.edit->geometry(), QRect(6, 6, 125, 27));
        // The right-anchored control is scaled, not moved a second time by the resize.
        EXPECT_EQ(d.derecha->geometry(), QRect(375, 13, 113, 37));
        EXPECT_EQ(d.forma.font().pointSize(), 10);
        // After scaling, the anchor keeps the scaled distance to the right edge.
        d.forma.resize(600, 375);
        d.forma.Show(); // a hidden form gets its resize when it shows
        QCoreApplication::processEvents();
        // QRect::right() is x + width - 1, here 375 + 113 - 1 = 487 in the form of width 500.
        // Widening the form by 100 must move it to 587.
        EXPECT_EQ(d.derecha->geometry().right(), 600 - 500 + 487);
    }
}

// The factor 1.5 gives whole numbers for these values, so going back by 96 to 144 must restore
// them exactly, with no drift from rounding.
TEST_F(FormEscaladoTest, ScaleByTwiceAtTwoMagnificationsAndBackIsStable)
{
    FormaDisenada d;
    d.forma.ScaleBy(144, 96);
    EXPECT_EQ(d.forma.size(), QSize(600, 450));
    EXPECT_EQ(d.panel->geometry(), QRect(15, 15, 300, 75));
    d.forma.ScaleBy(96, 144);
    EXPECT_EQ(d.forma.size(), QSize(400, 300));
    EXPECT_EQ(d.panel->geometry(), QRect(10, 10, 200, 50));
    d.forma.ScaleBy(96, 96); // nothing
    EXPECT_EQ(d.forma.size(), QSize(400, 300));
}

TEST_F(FormEscaladoTest, ControlsInALayoutAreLeftToTheLayout)
{
    TForm forma;
    auto *capa = new QVBoxLayout(&forma);
    auto *edit = new TEdit(&forma);
    capa->addWidget(edit);
    forma.resize(200, 100);
    forma.Show();
    forma.ScaleBy(120, 96);
    QCoreApplication::processEvents();
    EXPECT_EQ(forma.size(), QSize(250, 125));
    // The layout gives the edit box the new client width less its margins. Had ScaleBy set the
    // geometry too, the two would compete.
    EXPECT_EQ(edit->width(), 250 - capa->contentsMargins().left() - capa->contentsMargins().right());
}

TEST_F(FormEscaladoTest, ConstraintsFixTheSizeAndScaleWithTheForm)
{
    TForm forma;
    forma.resize(300, 200);
    TSizeConstraints c;
    // Equal minimum and maximum fix the size, so the resize to 500 x 500 is held at 300 x 200.
    // ScaleBy has to scale these limits too, or they would stop the form from reaching 375 x 250.
    c.MinWidth = c.MaxWidth = 300;
    c.MinHeight = c.MaxHeight = 200;
    forma.SetConstraints(c);
    forma.resize(500, 500);
    EXPECT_EQ(forma.size(), QSize(300, 200));
    EXPECT_EQ(forma.Constraints(), c);
    forma.ScaleBy(120, 96);
    EXPECT_EQ(forma.size(), QSize(375, 250));
    EXPECT_EQ(forma.Constraints().MaxWidth, 375);
    // Default constraints lift the limits, and the same resize now takes effect.
    forma.SetConstraints(TSizeConstraints());
    forma.resize(500, 500);
    EXPECT_EQ(forma.size(), QSize(500, 500));
}

// A panel of fixed height in the form's layout (as form files give it) grows with the controls
// it holds, so that they keep fitting; sizes left open stay open.
TEST_F(FormEscaladoTest, FixedSizesOfAFormFileScaleWithTheirControls)
{
    TForm forma;
    forma.resize(400, 300);
    auto *capas = new QVBoxLayout(&forma);
    auto *cabecera = new TPanel(&forma);
    cabecera->setMinimumSize(0, 72);
    // QWIDGETSIZE_MAX is Qt's value for no maximum, so it must stay as it is while the 72 beside
    // it becomes 108.
    cabecera->setMaximumSize(QWIDGETSIZE_MAX, 72);
    auto *edit = new TEdit(cabecera);
    edit->setGeometry(5, 50, 100, 21);
    auto *totales = new TPanel(&forma);
    totales->setFixedWidth(250);
    capas->addWidget(cabecera);
    capas->addWidget(totales);
    forma.ScaleBy(3, 2);
    EXPECT_EQ(cabecera->minimumSize(), QSize(0, 108));
    EXPECT_EQ(cabecera->maximumSize(), QSize(QWIDGETSIZE_MAX, 108));
    EXPECT_EQ(totales->minimumWidth(), 375);
    EXPECT_EQ(totales->maximumSize(), QSize(375, QWIDGETSIZE_MAX));
    // The edit box's edges go from 50 and 71 to 75 and 107, so it still fits in the height of 108
    // but would be cut off at 72.
    EXPECT_LE(edit->geometry().bottom(), cabecera->maximumHeight());
}

TEST_F(FormEscaladoTest, AnMDIChildsBoundsAndConstraintsAreItsWindows)
{
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    // The area is shared through a static pointer, so it is set before the child form is created
    // and cleared before the local area goes away.
    TForm::SetMDIArea(&area);
    auto *hijo = new TForm(nullptr, TFormStyle::fsMDIChild);
    hijo->Show();
    hijo->SetBounds(10, 20, 300, 200);
    EXPECT_EQ(hijo->SubWindow()->geometry(), QRect(10, 20, 300, 200));
    EXPECT_EQ(hijo->Left(), 10);
    EXPECT_EQ(hijo->Height(), 200);
    EXPECT_LT(hijo->ClientHeight(), 200); // the frame and title take their part
    TSizeConstraints c;
    c.MinWidth = c.MaxWidth = 300;
    hijo->SetConstraints(c);
    // The limits apply to the width of the subwindow, frame included, so 500 is cut to 300.
    hijo->SetWidth(500);
    EXPECT_EQ(hijo->Width(), 300);
    TForm::SetMDIArea(nullptr);
    // The child is deleted while the area still exists; left to the area's destructor, it would be
    // deleted twice.
    delete hijo;
}

// A form of fixed size inside the MDI area: its window holds the designed form, and the form
// scaled afterwards grows with its controls, its window with it: nothing is cut off.
TEST_F(FormEscaladoTest, AFormOfFixedSizeInTheMDIAreaIsWholeBeforeAndAfterScaling)
{
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    TForm::SetMDIArea(&area);
    auto *hijo = new TForm(nullptr, TFormStyle::fsMDIChild);
    hijo->Show();
    // The window is first made smaller than the design, so FijarTamanoDelDiseno has to enlarge it
    // to hold the form's 400 x 300.
    hijo->SubWindow()->resize(120, 80);
    hijo->resize(400, 300);
    auto *abajo = new TPanel(hijo);
    abajo->setGeometry(10, 260, 380, 30);
    hijo->FijarTamanoDelDiseno();
    EXPECT_EQ(hijo->BorderStyle(), TFormBorderStyle::bsSingle);
    EXPECT_EQ(hijo->size(), QSize(400, 300));
    // Compares the form with the window's contents rectangle, which leaves out the frame, so a
    // form partly hidden by its window fails the check.
    const auto entero = [&] {
        const QRect visible = hijo->SubWindow()->contentsRect();
        return visible.width() >= hijo->width() && visible.height() >= hijo->height();
    };
    EXPECT_TRUE(entero());
    hijo->ScaleBy(120, 96);
    EXPECT_EQ(hijo->size(), QSize(500, 375));
    // The panel's lower edge goes from 290 to 363, within the scaled height of 375.
    EXPECT_LE(abajo->geometry().bottom(), hijo->height());
    EXPECT_TRUE(entero());
    TForm::SetMDIArea(nullptr);
    delete hijo;
}

TEST_F(FormEscaladoTest, MenuBarSitsAtTheTopOfTheForm)
{
    TForm forma;
    forma.resize(300, 200);
    auto *menu = new TMainMenu(&forma);
    auto *item = new TMenuItem(&forma);
    item->SetCaption(QStringLiteral("&Ficha"));
    menu->Items()->Add(item);
    forma.SetMenu(menu);
    EXPECT_EQ(forma.Menu(), menu);
    // SetMenu has to make the bar a child of the form, as its position of 0 is relative to its
    // parent.
    EXPECT_EQ(menu->MenuBar()->parentWidget(), &forma);
    EXPECT_EQ(menu->MenuBar()->y(), 0);
    forma.SetWindowMenu(item);
    EXPECT_EQ(forma.WindowMenu(), item);
}

TEST_F(FormEscaladoTest, AnchorsMoveOrStretchOnParentResize)
{
    QWidget padre;
    padre.resize(400, 300);
    auto *movil = new TPanel(&padre);
    movil->setGeometry(300, 250, 80, 40);
    // Without the left and top anchors the control keeps its size and moves by the parent's
    // growth: 100 to the right and 50 down.
    movil->SetAnchors(TAnchorKind::akRight | TAnchorKind::akBottom);
    auto *elastico = new TPanel(&padre);
    elastico->setGeometry(10, 10, 380, 20);
    // Anchored on both sides, the control keeps both distances, so its width takes up the extra
    // 100 and becomes 480.
    elastico->SetAnchors(TAnchorKind::akLeft | TAnchorKind::akTop | TAnchorKind::akRight);
    auto *fijo = new TPanel(&padre);
    fijo->setGeometry(10, 50, 50, 50);
    EXPECT_EQ(fijo->Anchors().toInt(), kAnclajesPorDefecto);
    padre.show();
    padre.resize(500, 350);
    QCoreApplication::processEvents();
    EXPECT_EQ(movil->geometry(), QRect(400, 300, 80, 40));
    EXPECT_EQ(elastico->geometry(), QRect(10, 10, 480, 20));
    EXPECT_EQ(fijo->geometry(), QRect(10, 50, 50, 50));
    // Read and written by name, as the kernel does.
    elastico->setProperty("Anchors", int(TAnchorKind::akLeft) | int(TAnchorKind::akTop));
    padre.resize(600, 350);
    QCoreApplication::processEvents();
    // The right anchor was removed through the property, so another 100 on the parent leaves the
    // width at 480.
    EXPECT_EQ(elastico->width(), 480);
}

} // namespace
