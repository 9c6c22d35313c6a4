#pragma once
// Fixture of the keyed-table tests: a company database EMP1 of the embedded server in a
// temporary data folder, a connection to it, and the table ARTICULO keyed by (EMPRESA,
// CODIGO) with rows of two companies.
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/server/Server.h"

#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>


class KRMTablePrueba : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        server::Server::open(dir.path())->createDatabase(QStringLiteral("EMP1"));
        Conectar(db);
        db.FormatoFechaSQL = QStringLiteral("mm/dd/yyyy");
        Ejecutar(QStringLiteral(
            "CREATE TABLE ARTICULO (EMPRESA INT NOT NULL, CODIGO VARCHAR(20) NOT NULL, NOMBRE VARCHAR(40) NULL, "
            "PRECIO DECIMAL(12,4) NULL, FECHA DATETIME NULL, UNIDADES INT NULL, "
            "CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (EMPRESA, CODIGO))"));
        Ejecutar(QStringLiteral("CREATE INDEX ARTICULO_Nombre ON ARTICULO (NOMBRE)"));
    }

    void Conectar(TKRMDatabase &c)
    {
        c.SetDatabaseName(QStringLiteral("EMP1"));
        c.SetServerName(dir.path());
        c.SetLoginPrompt(false);
        c.Open();
    }

    void Ejecutar(const QString &sql) { db.Execute(sql); }

    // Company 1 gets C001 … C<n>, company 2 gets C001 … C010.
    void LlenarArticulos(int n)
    {
        db.BeginTrans();
        for (int i = 1; i <= n; ++i)
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (EMPRESA, CODIGO, NOMBRE, PRECIO, UNIDADES) "
                                    "VALUES (1, 'C%1', 'Articulo %1', %2, %3)")
                         .arg(i, 3, 10, QLatin1Char('0'))
                         .arg(i * 1.5)
                         .arg(i));
        for (int i = 1; i <= 10; ++i)
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (EMPRESA, CODIGO, NOMBRE, PRECIO, UNIDADES) "
                                    "VALUES (2, 'C%1', 'Otro %1', 1, 1)")
                         .arg(i, 3, 10, QLatin1Char('0')));
        db.CommitTrans();
    }

    // A table of the form on ARTICULO, not yet open, keeping the log of its statements.
    TKRMTable &Tabla(const QString &nombre = QStringLiteral("ARTICULO"))
    {
        auto *t = new TKRMTable(&form);
        t->IniciarRegistroSentencias();
        t->setObjectName(QStringLiteral("Table%1").arg(++tablas));
        t->SetConnection(&db);
        t->SetTableName(nombre);
        t->Loaded();
        return *t;
    }

    // Values of one column of a statement, through a separate query.
    QStringList Columna(const QString &sql)
    {
        TADOQuery q(nullptr, false);
        q.SetConnection(&db);
        q.SetSQLText(sql);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) out << q.Fields()[0]->AsString();
        return out;
    }

    // "EMPRESA/CODIGO" of the current row.
    static QString Clave(TKRMTable &t)
    {
        return t.FieldByName(QStringLiteral("EMPRESA"))->AsString() + u'/'
            + t.FieldByName(QStringLiteral("CODIGO"))->AsString();
    }

    // Statements of the log since `desde` that contain `texto`.
    static int Cuenta(const TKRMTable &t, const QString &texto, int desde = 0)
    {
        int n = 0;
        for (int i = desde; i < t.RegistroSentencias().size(); ++i)
            if (t.RegistroSentencias()[i].contains(texto)) ++n;
        return n;
    }

    // Every key from the current row to the real end, with Next.
    static QStringList RecorrerHastaElFinal(TKRMTable &t)
    {
        QStringList out;
        while (!t.Eof()) {
            out << Clave(t);
            t.Next();
        }
        return out;
    }

    QTemporaryDir dir;
    TKRMDatabase db;
    QObject form;
    int tablas = 0;
};
