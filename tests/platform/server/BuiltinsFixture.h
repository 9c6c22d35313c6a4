#pragma once
// A raw in-memory SQLite connection with the T-SQL built-ins registered, and helpers that
// evaluate one SQLite expression and read its value or its SQL Server error.
#include "ExpressionCase.h"
#include "SqlTestPrinters.h"
#include "platform/server/Builtins.h"
#include "platform/server/sqlite/SqliteBuiltins.h"

#include <QString>
#include <gtest/gtest.h>

#include <initializer_list>
#include <sqlite3.h>

struct Evaluated
{
    int type = SQLITE_NULL;   // SQLite type of the value; 0 when the statement failed
    QString text;             // value as text ("NULL" for NULL)
    double real = 0;
    qint64 integer = 0;
    int error = 0;            // SQL Server number of a built-in's error
    QString message;          // its text, or SQLite's message for other errors
};

class BuiltinsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        context.dateFormat = [this] { return dateFormat; };
        context.defaultCollation = [this] { return collation; };
        context.spid = [] { return 53; };
        context.identity = [this] { return identity; };
        context.rowCount = [] { return qint64(7); };
        server::registerBuiltins(db, &context);
    }

    void TearDown() override { sqlite3_close(db); }

    // Runs "SELECT <expression>" and reads the first column of the first row.
    Evaluated eval(const QString &expression) { return query(QStringLiteral("SELECT ") + expression); }

    Evaluated query(const QString &sql)
    {
        Evaluated r;
        sqlite3_stmt *stmt = nullptr;
        const QByteArray bytes = sql.toUtf8();
        int rc = sqlite3_prepare_v2(db, bytes.constData(), -1, &stmt, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            r.type = sqlite3_column_type(stmt, 0);
            r.real = sqlite3_column_double(stmt, 0);
            r.integer = sqlite3_column_int64(stmt, 0);
            r.text = r.type == SQLITE_NULL
                ? QStringLiteral("NULL")
                : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        } else if (rc != SQLITE_DONE) {
            r.type = 0;
            const char *message = sqlite3_errmsg(db);
            if (!server::parseBuiltinError(message, &r.error, &r.message))
                r.message = QString::fromUtf8(message);
        }
        sqlite3_finalize(stmt);
        return r;
    }

    void exec(const QString &sql)
    {
        char *error = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }

    // Text of the value, or "ERR <number>" when a built-in raised a SQL Server error.
    QString value(const QString &expression)
    {
        const Evaluated r = eval(expression);
        if (r.type == 0)
            return r.error ? QStringLiteral("ERR %1").arg(r.error) : QStringLiteral("SQLITE ") + r.message;
        return r.text;
    }

    // Checks each expression of a table against the text SQL Server gives for it.
    void check(std::initializer_list<ExpressionCase> cases)
    {
        for (const ExpressionCase &c : cases) {
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(value(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected));
        }
    }

    sqlite3 *db = nullptr;
    server::BuiltinContext context;
    QString dateFormat = QStringLiteral("mm/dd/yyyy");
    QString collation = QStringLiteral("SQL_Latin1_General_Cp1_CI_AI");
    qint64 identity = 0;
};
