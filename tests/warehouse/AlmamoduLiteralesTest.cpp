// The literals of instants in the warehouse's statements: written in the SQL date format the
// kernel gives at the time they are asked for, the same instant asked for again included.
#include "warehouse/AlmamoduSQL.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

namespace {

class LiteralesAlmacen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HooksGeneruti().valorKernel = [this](const QString &nombre) { return valores.value(nombre); };
    }
    void TearDown() override { HooksGeneruti() = GenerutiHooks{}; }
    QHash<QString, QString> valores;
};

TEST_F(LiteralesAlmacen, LaFechaSigueAlFormatoSQLVigenteAunRepetida)
{
    const TDateTime dia = EncodeDateTime(2024, 3, 5, 0, 0, 0, 0);
    const TDateTime hora = EncodeDateTime(1899, 12, 30, 10, 20, 30, 0);
    const TDateTime conMilisegundos = EncodeDateTime(2024, 3, 5, 10, 20, 30, 250);
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        valores.remove(QStringLiteral("FormatoFechaSQL"));
        EXPECT_EQ(almacen::LiteralFecha(dia), QStringLiteral("'03/05/2024 00:00:00'")) << vuelta;
        EXPECT_EQ(almacen::LiteralFecha(hora), QStringLiteral("'12/30/1899 10:20:30'")) << vuelta;
        EXPECT_EQ(almacen::LiteralFecha(conMilisegundos), QStringLiteral("'03/05/2024 10:20:30.250'")) << vuelta;
        valores.insert(QStringLiteral("FormatoFechaSQL"), QStringLiteral("dd/mm/yyyy"));
        EXPECT_EQ(almacen::LiteralFecha(dia), QStringLiteral("'05/03/2024 00:00:00'")) << vuelta;
        EXPECT_EQ(almacen::LiteralFecha(conMilisegundos), QStringLiteral("'05/03/2024 10:20:30.250'")) << vuelta;
        valores.insert(QStringLiteral("FormatoFechaSQL"), QStringLiteral("yyyy-mm-dd"));
        EXPECT_EQ(almacen::LiteralFecha(dia), QStringLiteral("'2024-03-05 00:00:00'")) << vuelta;
    }
    // The zero date is written as its own setting says, however often it is asked for.
    EXPECT_EQ(almacen::LiteralFecha(0), QStringLiteral("'12/30/1899 00:00:00'"));
    valores.insert(QStringLiteral("FechaCeroSQL"), QStringLiteral("01/01/1900 00:00:00"));
    EXPECT_EQ(almacen::LiteralFecha(0), QStringLiteral("'01/01/1900 00:00:00'"));
}

} // namespace
