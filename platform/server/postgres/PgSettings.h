#pragma once
// Where a PostgreSQL site is and who logs in, from the program's settings (INI section
// "Microsoft SQL Server"): NombreServidorSQL is host[:port][/database] or a socket folder
// (an absolute path, optionally with :port and /database), CodigoUsuarioSQL and
// ClaveUsuarioSQL the login, ParametrosPostgreSQL further libpq keywords ("sslmode=require
// connect_timeout=5"). The result is libpq's keyword/value pairs: nothing is pasted into a
// connection string, so no value can add a keyword of its own.
#include <QList>
#include <QPair>
#include <QString>

namespace server::postgres {

struct PgSettings
{
    QString serverName;  // NombreServidorSQL
    QString user;        // CodigoUsuarioSQL
    QString password;    // ClaveUsuarioSQL, already decrypted
    QString parameters;  // ParametrosPostgreSQL
    QString defaultDatabase = QStringLiteral("krm");

    // The keyword/value pairs for PQconnectdbParams, client_encoding UTF8 and
    // application_name included. Throws ServerError 50000 naming a malformed server name or
    // parameter text (never the password).
    QList<QPair<QByteArray, QByteArray>> keywords() const;
    // host[:port]/database as messages name the site, without the login.
    QString target() const;
};

} // namespace server::postgres
