/*
 * Drives a navigator by calling BtnClick with a button code and reads the effect from the data set
 * and from ButtonEnabled. The enabled buttons depend on the cursor position, on the edit state and
 * on whether the data set is read-only.
 */
#include "DBPrueba.h"

#include "platform/ui/DBNavigator.h"

using DBNavigator = ControlesDatos;

TEST_F(DBNavigator, ButtonsFollowThePositionAndTheState)
{
    TDBNavigator nav;
    nav.SetDataSource(fuente.get());
    EXPECT_FALSE(nav.ButtonEnabled(TNavigateBtn::nbFirst));
    EXPECT_TRUE(nav.ButtonEnabled(TNavigateBtn::nbNext));
    EXPECT_FALSE(nav.ButtonEnabled(TNavigateBtn::nbPost));
    nav.BtnClick(TNavigateBtn::nbLast);
    EXPECT_EQ(Campo("Codigo")->AsInteger(), 2);
    EXPECT_TRUE(nav.ButtonEnabled(TNavigateBtn::nbPrior));
    EXPECT_FALSE(nav.ButtonEnabled(TNavigateBtn::nbLast));
    nav.BtnClick(TNavigateBtn::nbEdit);
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(nav.ButtonEnabled(TNavigateBtn::nbPost));
    EXPECT_TRUE(nav.ButtonEnabled(TNavigateBtn::nbCancel));
    EXPECT_FALSE(nav.ButtonEnabled(TNavigateBtn::nbDelete));
    nav.BtnClick(TNavigateBtn::nbCancel);
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    ds->SetReadOnly(true);
    nav.BtnClick(TNavigateBtn::nbFirst);
    EXPECT_FALSE(nav.ButtonEnabled(TNavigateBtn::nbInsert));
    EXPECT_FALSE(nav.ButtonEnabled(TNavigateBtn::nbEdit));
}

TEST_F(DBNavigator, DeleteAsksFirstAndBeforeActionCanStopIt)
{
    TDBNavigator nav;
    nav.SetDataSource(fuente.get());
    bool respuesta = false;
    int preguntas = 0;
    // The handler captures respuesta by reference, so changing the variable later changes the
    // answer: the first delete is refused and leaves 2 rows, the second leaves 1.
    nav.ConfirmarEliminacion = [&] {
        ++preguntas;
        return respuesta;
    };
    nav.BtnClick(TNavigateBtn::nbDelete);
    EXPECT_EQ(ds->RecordCount(), 2);
    respuesta = true;
    nav.BtnClick(TNavigateBtn::nbDelete);
    EXPECT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(preguntas, 2);

    // An exception thrown in BeforeAction leaves BtnClick before the row is removed, so the count
    // stays at 1.
    nav.BeforeAction = [](QObject *, TNavigateBtn b) {
        if (b == TNavigateBtn::nbDelete) throw std::runtime_error("no");
    };
    EXPECT_ANY_THROW(nav.BtnClick(TNavigateBtn::nbDelete));
    EXPECT_EQ(ds->RecordCount(), 1);
}
