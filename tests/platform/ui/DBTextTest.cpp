/*
 * Checks that a bound label shows the field's formatted text, 1234.5 as "1.234,50" under the
 * fixture's Spanish settings, follows a value before it is posted, and empties when the data set
 * closes.
 */
#include "DBPrueba.h"

#include "platform/db/NumericFields.h"
#include "platform/ui/DBText.h"

using DBText = ControlesDatos;

TEST_F(DBText, ShowsTheDisplayTextAndFollowsChanges)
{
    qobject_cast<TFloatField *>(Campo("Importe"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
    TDBText texto;
    texto.SetDataSource(fuente.get());
    texto.SetDataField(QStringLiteral("Importe"));
    EXPECT_EQ(texto.Caption(), "1.234,50");
    ds->Edit();
    Campo("Importe")->SetAsFloat(3);
    EXPECT_EQ(texto.Caption(), "3,00");
    ds->Close();
    EXPECT_EQ(texto.Caption(), "");
}
