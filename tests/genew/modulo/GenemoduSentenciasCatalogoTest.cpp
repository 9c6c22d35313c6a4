// Statements on a catalog of their own ("?" + name): they share the connection kept for that
// catalog, see what other connections wrote and made, and leave nothing behind on it.
#include "tests/genew/GenemoduFixture.h"

#include "platform/server/Session.h"

namespace {

class GenemoduSentenciasCatalogoTest : public GenemoduFixture
{
protected:
    QString Sql(const QString &sentencia, const QString &opciones = QStringLiteral("Silenciosa"))
    {
        return TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("?GENERAL"), opciones);
    }

    // The connections kept for statements next to a kernel connection.
    static QList<TADOConnection *> Guardadas(const TKRMDatabase &kernel)
    {
        QList<TADOConnection *> out;
        for (QObject *o : kernel.children())
            if (auto *c = qobject_cast<TADOConnection *>(o)) out << c;
        return out;
    }

    QString General(const QString &sentencia)
    {
        const server::ResultSet r = general.Session().query(sentencia);
        return r.rows.isEmpty() ? QString() : r.rows.first().first().toString();
    }
};

TEST_F(GenemoduSentenciasCatalogoTest, StatementsShareOneConnectionPerCatalog)
{
    EXPECT_EQ(Sql(QStringLiteral("CREATE TABLE TRABAJO (Numero INT NOT NULL, Importe DECIMAL(18,2) NULL)")), QString());
    EXPECT_EQ(Sql(QStringLiteral("INSERT INTO TRABAJO VALUES (1, 12.5)")), QString());
    ASSERT_EQ(Guardadas(database).size(), 1);
    TADOConnection *kept = Guardadas(database).first();
    ASSERT_TRUE(kept->Connected());
    const int spid = kept->Session().spid();
    EXPECT_EQ(Sql(QStringLiteral("SELECT Importe FROM TRABAJO")), QStringLiteral("12,5"));
    EXPECT_EQ(Sql(QStringLiteral("UPDATE TRABAJO SET Importe = -181.50")), QString());
    ASSERT_EQ(Guardadas(database).size(), 1);
    EXPECT_EQ(Guardadas(database).first(), kept);
    EXPECT_EQ(kept->Session().spid(), spid);
    // What they wrote is committed: the kernel connection reads it.
    EXPECT_EQ(General(QStringLiteral("SELECT COUNT(*) FROM TRABAJO WHERE Importe = -181.5")), QStringLiteral("1"));
}

TEST_F(GenemoduSentenciasCatalogoTest, WorkTablesMadeAndChangedElsewhereAreSeen)
{
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM EMPRESA")).left(6), QStringLiteral("Error."));
    general.Execute(QStringLiteral("CREATE TABLE EMPRESA (Codigo INT NOT NULL, Nombre VARCHAR(40) NULL)"));
    general.Execute(QStringLiteral("INSERT INTO EMPRESA VALUES (1, 'Primera')"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Nombre FROM EMPRESA")), QStringLiteral("Primera"));
    // The table made again with other columns by another connection.
    general.Execute(QStringLiteral("DROP TABLE EMPRESA"));
    general.Execute(QStringLiteral("CREATE TABLE EMPRESA (Codigo INT NOT NULL, Razon VARCHAR(40) NULL, Cuota DECIMAL(18,2) NULL)"));
    general.Execute(QStringLiteral("INSERT INTO EMPRESA VALUES (2, 'Segunda', 2.5)"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Razon, Cuota FROM EMPRESA"), QStringLiteral("PuntoDecimal")),
              QStringLiteral("Segunda|2.5"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Nombre FROM EMPRESA")).left(6), QStringLiteral("Error."));
    // A column added by the statements themselves, then filled by the kernel connection.
    EXPECT_EQ(Sql(QStringLiteral("ALTER TABLE EMPRESA ADD Notas VARCHAR(20) NULL")), QString());
    general.Execute(QStringLiteral("UPDATE EMPRESA SET Notas = 'vista'"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Notas FROM EMPRESA")), QStringLiteral("vista"));
    ASSERT_EQ(Guardadas(database).size(), 1);
}

TEST_F(GenemoduSentenciasCatalogoTest, WhatAStatementLeftOnItsSessionEndsWithIt)
{
    Sql(QStringLiteral("CREATE TABLE TRABAJO (Numero INT NOT NULL)"));
    // A transaction a statement leaves open is undone, as when its connection closed.
    Sql(QStringLiteral("BEGIN TRANSACTION; INSERT INTO TRABAJO VALUES (1)"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM TRABAJO")), QStringLiteral("0"));
    general.Execute(QStringLiteral("INSERT INTO TRABAJO VALUES (2)"));
    EXPECT_EQ(General(QStringLiteral("SELECT COUNT(*) FROM TRABAJO")), QStringLiteral("1"));
    // A setting does not reach the next statement.
    Sql(QStringLiteral("SET DATEFORMAT dmy"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT MONTH('02/01/2025')")), QStringLiteral("2"));
    // Another current database neither.
    Sql(QStringLiteral("USE EMP1"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM TRABAJO")), QStringLiteral("1"));
}

TEST_F(GenemoduSentenciasCatalogoTest, StatementsStayOutsideTheKernelsTransaction)
{
    Sql(QStringLiteral("CREATE TABLE TRABAJO (Numero INT NOT NULL)"));
    Sql(QStringLiteral("INSERT INTO TRABAJO VALUES (1)"));
    general.BeginTrans();
    general.Execute(QStringLiteral("INSERT INTO TRABAJO VALUES (2)"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM TRABAJO")), QStringLiteral("1"));
    general.RollbackTrans();
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM TRABAJO")), QStringLiteral("1"));
    general.BeginTrans();
    general.Execute(QStringLiteral("INSERT INTO TRABAJO VALUES (3)"));
    general.CommitTrans();
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM TRABAJO")), QStringLiteral("2"));
}

TEST_F(GenemoduSentenciasCatalogoTest, EachKernelKeepsItsOwnAndDropsThoseOfAnotherCompany)
{
    Sql(QStringLiteral("CREATE TABLE TRABAJO (Numero INT NOT NULL)"));
    ASSERT_EQ(Guardadas(database).size(), 1);

    // A second kernel on the same folder: its statements run on a connection of its own.
    TKRMDatabase otra, otraGeneral;
    Conectar(otra, QStringLiteral("Database"), QStringLiteral("EMP1"), database.ServerName());
    Conectar(otraGeneral, QStringLiteral("DatabaseGeneral"), QStringLiteral("GENERAL"), database.ServerName());
    AsignarConexionesKernel([&](QObject *) { return QList<TKRMDatabase *>{&otra, &otraGeneral}; });
    Sql(QStringLiteral("SET DATEFORMAT dmy; INSERT INTO TRABAJO VALUES (7)"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM TRABAJO")), QStringLiteral("1"));
    ASSERT_EQ(Guardadas(otra).size(), 1);
    EXPECT_NE(Guardadas(otra).first(), Guardadas(database).first());
    AsignarConexionesKernel([this](QObject *) { return QList<TKRMDatabase *>{&database, &general}; });
    EXPECT_EQ(Sql(QStringLiteral("SELECT MONTH('02/01/2025')")), QStringLiteral("2"));

    // The kernel connection's login changes: the kept connection made with the old one goes.
    database.SetPassword(QStringLiteral("otra"));
    database.SetConnectionString(database.GetConnectionString());
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM TRABAJO")), QStringLiteral("1"));
    ASSERT_EQ(Guardadas(database).size(), 1);
    EXPECT_EQ(Guardadas(database).first()->ConnectionString(),
              CadenaConexionCatalogo(&database, QStringLiteral("?GENERAL")));
}

} // namespace
