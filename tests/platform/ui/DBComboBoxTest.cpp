/*
 * Checks how TDBComboBox passes values between its list or typed text and the bound field: a
 * chosen item is written to the field at once, while typed text waits for Post. A read-only combo,
 * or one given a new list, leaves the record alone. The ControlesDatos fixture supplies ds, fuente
 * and Campo, with the cursor on a record whose Estado is SI.
 */
#include "DBPrueba.h"

#include "platform/ui/DBComboBox.h"

#include <QLineEdit>

using DBComboBox = ControlesDatos;

TEST_F(DBComboBox, ListStyleShowsTheFieldsItemAndChoosingWritesIt)
{
    TDBComboBox combo;
    combo.SetStyle(TComboBoxStyle::csDropDownList);
    combo.SetItems({QStringLiteral("NO"), QStringLiteral("SI")});
    combo.SetDataSource(fuente.get());
    combo.SetDataField(QStringLiteral("Estado"));
    EXPECT_EQ(combo.currentText(), "SI");
    // Qt emits activated for a user's choice and not for setCurrentIndex, so this stands for
    // picking NO.
    emit combo.activated(0);
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Campo("Estado")->AsString(), "NO");
    Campo("Estado")->SetAsString(QStringLiteral("XX"));
    // XX is not in the list, so nothing may stay selected.
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(DBComboBox, DropDownStyleWritesTypedTextWhenTheDataSetPosts)
{
    TDBComboBox combo;
    combo.SetStyle(TComboBoxStyle::csDropDown);
    combo.SetDataSource(fuente.get());
    combo.SetDataField(QStringLiteral("Nombre"));
    EXPECT_EQ(combo.currentText(), "Tornillo");
    combo.lineEdit()->selectAll();
    Teclear(combo.lineEdit(), QStringLiteral("Perno"));
    EXPECT_TRUE(combo.Modified());
    EXPECT_EQ(Campo("Nombre")->AsString(), "Tornillo");
    // Post collects the pending text before storing the record.
    ds->Post();
    EXPECT_EQ(Campo("Nombre")->AsString(), "Perno");
}

TEST_F(DBComboBox, ReadOnlyComboKeepsTheField)
{
    TDBComboBox combo;
    combo.SetStyle(TComboBoxStyle::csDropDownList);
    combo.SetItems({QStringLiteral("NO"), QStringLiteral("SI")});
    combo.SetDataSource(fuente.get());
    combo.SetDataField(QStringLiteral("Estado"));
    combo.SetReadOnly(true);
    emit combo.activated(0);
    EXPECT_EQ(combo.currentText(), "SI");
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
}

TEST_F(DBComboBox, ANewListShowsTheFieldAgain)
{
    TDBComboBox combo;
    combo.SetStyle(TComboBoxStyle::csDropDownList);
    combo.SetDataSource(fuente.get());
    combo.SetDataField(QStringLiteral("Estado"));
    // The items arrive after the field, so SI must be looked up again.
    combo.SetItems({QStringLiteral("NO"), QStringLiteral("SI")});
    EXPECT_EQ(combo.currentText(), "SI");
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse); // the list changed nothing
    EXPECT_EQ(Campo("Estado")->AsString(), "SI");
}
