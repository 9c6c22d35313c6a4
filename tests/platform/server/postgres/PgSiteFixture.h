#pragma once
// A site database with the layer's objects (krm: collations and built-ins) made, and functions
// that read one value as text or the SQL Server error a statement fails with.
#include "PgFixture.h"

#include "../SqlTestPrinters.h"

#include "platform/server/engine/EngineError.h"
#include "platform/server/postgres/PgBuiltins.h"
#include "platform/server/postgres/PgStatement.h"

class PgSiteFixture : public PgFixture
{
protected:
    void SetUp() override
    {
        PgFixture::SetUp();
        if (IsSkipped())
            return;
        connection().exec(server::postgres::builtins::bootstrapScript());
    }

    // The first column of the first row of `sql` as text ("NULL" for NULL; "ERR n" when it
    // fails with SQL Server error n).
    QString text(const QString &sql)
    {
        try {
            server::postgres::PgStatement &st = connection().prepare(sql);
            if (!st.next())
                return QStringLiteral("no row");
            const Variant v = st.value(0, server::ColumnReading{server::SqlType::VarChar});
            st.reset();
            return v.isNull() ? QStringLiteral("NULL") : v.toString();
        } catch (const server::ServerError &e) {
            return QStringLiteral("ERR %1").arg(e.number());
        }
    }

    // `expression` evaluated on the server, as its text.
    QString value(const QString &expression)
    {
        return text(QStringLiteral("SELECT (") + expression + QLatin1String(")::text"));
    }

    // The SQL Server error number `sql` fails with; 0 when it runs.
    int error(const QString &sql)
    {
        try {
            connection().exec(sql);
        } catch (const server::ServerError &e) {
            return e.number();
        }
        return 0;
    }
};
