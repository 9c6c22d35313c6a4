#include "DBPrueba.h"

#include "platform/ui/DBCheckBox.h"

using DBCheckBox = ControlesDatos;

TEST_F(DBCheckBox, BooleanFieldIsShownAndAClickWritesIt)
{
    TDBCheckBox caja;
    caja.SetDataSource(fuente.get());
    caja.SetDataField(QStringLiteral("Activo"));
    EXPECT_TRUE(caja.Checked());
    int clics = 0;
    caja.OnClick = [&](QObject *) { ++clics; };
    caja.click();
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    EXPECT_FALSE(Campo("Activo")->AsBoolean());
    EXPECT_EQ(clics, 1);
    ds->Post();
    ds->Next();
    EXPECT_FALSE(caja.Checked());
}

TEST_F(DBCheckBox, TextFieldUsesTheValueListsAndOtherTextsShowGrey)
{
    TDBCheckBox caja;
    caja.SetValueChecked(QStringLiteral("SI;S"));
    caja.SetValueUnchecked(QStringLiteral("NO;N"));
    caja.SetDataSource(fuente.get());
    caja.SetDataField(QStringLiteral("Estado"));
    EXPECT_EQ(caja.checkState(), Qt::Checked);
    caja.click();
    EXPECT_EQ(Campo("Estado")->AsString(), "NO");
    caja.click();
    EXPECT_EQ(Campo("Estado")->AsString(), "SI");
    Campo("Estado")->SetAsString(QStringLiteral("s"));
    EXPECT_EQ(caja.checkState(), Qt::Checked);
    Campo("Estado")->SetAsString(QStringLiteral("??"));
    EXPECT_EQ(caja.checkState(), Qt::PartiallyChecked);
}

TEST_F(DBCheckBox, ReadOnlyCheckBoxIgnoresClicks)
{
    TDBCheckBox caja;
    caja.SetDataSource(fuente.get());
    caja.SetDataField(QStringLiteral("Activo"));
    caja.SetReadOnly(true);
    caja.click();
    EXPECT_TRUE(caja.Checked());
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
}
