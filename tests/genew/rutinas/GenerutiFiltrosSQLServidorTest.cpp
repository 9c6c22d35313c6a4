// The rewritten comparisons on the embedded server: rows whose column is NULL now count as
// empty.
#include "genew/rutinas/GenerutiFiltrosSQL.h"

#include "platform/server/Server.h"
#include "platform/server/Session.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

namespace {

class ComparacionesVaciasEnElServidor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        servidor = server::Server::open(carpeta.path());
        servidor->createDatabase("PRUEBA");
        sesion = std::make_unique<server::Session>(servidor, "PRUEBA");
        sesion->execute("CREATE TABLE T (Id int NOT NULL, A varchar(10) NULL, B varchar(10) NULL)");
        sesion->execute("INSERT INTO T (Id, A, B) VALUES (1, '', 'x')");
        sesion->execute("INSERT INTO T (Id, A, B) VALUES (2, NULL, 'y')");
        sesion->execute("INSERT INTO T (Id, A, B) VALUES (3, 'z', NULL)");
        sesion->execute("INSERT INTO T (Id, A, B) VALUES (4, NULL, '')");
    }

    QStringList Ids(const QString &sql)
    {
        QStringList ids;
        for (const auto &fila : sesion->query(sql).rows)
            ids << fila.at(0).toString();
        return ids;
    }

    QTemporaryDir carpeta;
    std::shared_ptr<server::Server> servidor;
    std::unique_ptr<server::Session> sesion;
};

TEST_F(ComparacionesVaciasEnElServidor, LasFilasConNullVuelven)
{
    const QString sql = "SELECT Id FROM T WHERE A = '' AND B <> '' ORDER BY Id";
    EXPECT_EQ(Ids(sql), QStringList{"1"});
    EXPECT_EQ(Ids(AjustarComparacionesVacias(sql)), (QStringList{"1", "2"}));
}

TEST_F(ComparacionesVaciasEnElServidor, DistintoDeVacioExcluyeNull)
{
    EXPECT_EQ(Ids(AjustarComparacionesVacias("SELECT Id FROM T WHERE B <> '' ORDER BY Id")),
              (QStringList{"1", "2"}));
    EXPECT_EQ(Ids(AjustarComparacionesVacias("SELECT Id FROM T WHERE B = '' ORDER BY Id")),
              (QStringList{"3", "4"}));
}

TEST_F(ComparacionesVaciasEnElServidor, UnUpdateConSetVacioSigueSiendoValido)
{
    sesion->execute(AjustarComparacionesVacias("UPDATE T SET B = '' WHERE A = ''"));
    EXPECT_EQ(Ids("SELECT Id FROM T WHERE B = '' ORDER BY Id"), (QStringList{"1", "2", "4"}));
}

} // namespace
