/*
 * Binds a check box to a field of the fixture's dataset and checks both directions: field values
 * set the box's state, and clicks put the dataset in edit and write the field. Text fields are
 * translated through lists of checked and unchecked values.
 */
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
    // One click does three things: it starts the edit, writes false to the field and fires OnClick
    // once.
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
    // A click writes the first entry of the matching list, so "NO;N" gives NO and "SI;S" gives SI.
    EXPECT_EQ(Campo("Estado")->AsString(), "NO");
    caja.click();
    EXPECT_EQ(Campo("Estado")->AsString(), "SI");
    // Any entry matches when reading, whatever its case: "s" matches S.
    Campo("Estado")->SetAsString(QStringLiteral("s"));
    EXPECT_EQ(caja.checkState(), Qt::Checked);
    Campo("Estado")->SetAsString(QStringLiteral("??"));
    EXPECT_EQ(caja.checkState(), Qt::PartiallyChecked);
}

// A yes/no text without a value (a new record's, an empty text) shows "no", never grey; a
// click then writes "yes".
TEST_F(DBCheckBox, AYesNoFieldWithoutValueShowsNo)
{
    TDBCheckBox caja;
    caja.SetValueChecked(QStringLiteral("SI"));
    caja.SetValueUnchecked(QStringLiteral("NO"));
    caja.SetDataSource(fuente.get());
    caja.SetDataField(QStringLiteral("Estado"));
    // No click has started an edit yet, so the dataset must be in edit before the field is set.
    ds->Edit();
    for (const Variant &sinValor : {Variant::null(), Variant(QString()), Variant(QStringLiteral("  "))}) {
        Campo("Estado")->SetValue(sinValor);
        EXPECT_EQ(caja.checkState(), Qt::Unchecked);
        // A tristate box would go from unchecked to grey on the next click instead of to checked.
        EXPECT_FALSE(caja.isTristate());
    }
    caja.click();
    EXPECT_EQ(Campo("Estado")->AsString(), "SI");
}

TEST_F(DBCheckBox, ReadOnlyCheckBoxIgnoresClicks)
{
    TDBCheckBox caja;
    caja.SetDataSource(fuente.get());
    caja.SetDataField(QStringLiteral("Activo"));
    caja.SetReadOnly(true);
    caja.click();
    EXPECT_TRUE(caja.Checked());
    // The ignored click must not start an edit either.
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
}
