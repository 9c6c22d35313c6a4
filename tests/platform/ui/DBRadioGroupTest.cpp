/*
 * Checks that a radio group maps the bound field's value to a button and a chosen button back to a
 * value. Items are the captions and Values the stored texts, paired by position: "SI" is button 0
 * and "NO" button 1. A value in neither, such as "ZZ", gives index -1.
 */
#include "DBPrueba.h"

#include "platform/ui/DBRadioGroup.h"

using DBRadioGroup = ControlesDatos;

TEST_F(DBRadioGroup, TheButtonOfTheFieldsValueIsCheckedAndChoosingWritesItsValue)
{
    TDBRadioGroup grupo;
    grupo.SetItems({QStringLiteral("Sí"), QStringLiteral("No")});
    grupo.SetValues({QStringLiteral("SI"), QStringLiteral("NO")});
    grupo.SetDataSource(fuente.get());
    grupo.SetDataField(QStringLiteral("Estado"));
    EXPECT_EQ(grupo.ItemIndex(), 0);
    ds->Next();
    EXPECT_EQ(grupo.ItemIndex(), 1);
    grupo.SetItemIndex(0);
    EXPECT_EQ(Campo("Estado")->AsString(), "SI");
    Campo("Estado")->SetAsString(QStringLiteral("ZZ"));
    EXPECT_EQ(grupo.ItemIndex(), -1);
}

TEST_F(DBRadioGroup, WithoutValuesTheCaptionsAreTheValues)
{
    TDBRadioGroup grupo;
    grupo.SetItems({QStringLiteral("Tornillo"), QStringLiteral("Tuerca")});
    grupo.SetDataSource(fuente.get());
    grupo.SetDataField(QStringLiteral("Nombre"));
    EXPECT_EQ(grupo.ItemIndex(), 0);
    grupo.SetReadOnly(true);
    // On a read-only group the choice is dropped, leaving both button and field as they were.
    grupo.SetItemIndex(1);
    EXPECT_EQ(grupo.ItemIndex(), 0);
    EXPECT_EQ(Campo("Nombre")->AsString(), "Tornillo");
}
