/*
 * Turns the configured server name, login and extra libpq keywords into the ordered keyword/value
 * list a connection is opened with, and into a short name for messages. Both PgSettings methods go
 * through parseServerName, which splits the server text into host, port and database and throws
 * ServerError 50000 when it is malformed. The keyword list lets that error through, while the name
 * for messages falls back to the raw text.
 */
#include "platform/server/postgres/PgSettings.h"

#include "platform/server/ServerTypes.h"

#include <libpq-fe.h>

namespace server::postgres {

namespace {

struct ServerName
{
    QString host;
    QString port;
    // Empty after the split when the text names none; the default database then takes its place.
    QString database;
};

// host[:port][/database]; a socket folder starts with '/' and may end in :port and /database
// only after its last path part names no folder ("/run/pg:5433/site").
ServerName parseServerName(const QString &text, const QString &defaultDatabase)
{
    ServerName n;
    QString rest = text.trimmed();
    auto fail = [&] {
        return ServerError(50000, QStringLiteral("Invalid server name '%1': expected host[:port][/database].").arg(text));
    };
    if (rest.isEmpty())
        throw fail();
    if (rest.startsWith(u'/')) {
        // A socket folder: ":port" may follow it, then "/database".
        const int colon = rest.lastIndexOf(u':');
        // In "/run/pg:5433/site" the last colon gives the folder "/run/pg" and the tail
        // "5433/site", which splits into port and database. Without a colon the whole text is the
        // folder, so a database can only follow a port.
        if (colon > 0) {
            const QString tail = rest.mid(colon + 1);
            const int slash = tail.indexOf(u'/');
            n.port = slash < 0 ? tail : tail.left(slash);
            if (slash >= 0)
                n.database = tail.mid(slash + 1);
            n.host = rest.left(colon);
        } else {
            n.host = rest;
        }
    } else {
        const int slash = rest.indexOf(u'/');
        // Cut off before the colon is looked for, so "db1:5433/site" leaves "db1:5433", and a
        // colon in a database name is not taken for a port's.
        if (slash >= 0) {
            n.database = rest.mid(slash + 1);
            rest = rest.left(slash);
        }
        const int colon = rest.lastIndexOf(u':');
        if (colon >= 0 && !rest.startsWith(u'[')) {
            n.port = rest.mid(colon + 1);
            rest = rest.left(colon);
        }
        n.host = rest;
    }
    bool ok = true;
    if (!n.port.isEmpty()) {
        // Ports run from 1 to 65535, and text that is no number clears ok too. An empty port, as
        // in "db1:", skips this check and is left to libpq's default.
        const int p = n.port.toInt(&ok);
        ok = ok && p > 0 && p < 65536;
    }
    if (!ok || n.host.isEmpty() || n.database.contains(u'/'))
        throw fail();
    if (n.database.isEmpty())
        n.database = defaultDatabase;
    return n;
}

} // namespace

QList<QPair<QByteArray, QByteArray>> PgSettings::keywords() const
{
    const ServerName n = parseServerName(serverName, defaultDatabase);
    QList<QPair<QByteArray, QByteArray>> out;
    // Further keywords first, so that the ones the program sets itself win.
    if (!parameters.trimmed().isEmpty()) {
        char *error = nullptr;
        PQconninfoOption *options = PQconninfoParse(parameters.toUtf8().constData(), &error);
        if (!options) {
            const QString why = error ? QString::fromUtf8(error).trimmed() : QStringLiteral("out of memory");
            PQfreemem(error);
            throw ServerError(50000, QStringLiteral("Invalid ParametrosPostgreSQL: %1").arg(why));
        }
        // The array ends at an entry with a null keyword; an entry with a null value was not given
        // in the text.
        for (PQconninfoOption *o = options; o->keyword; ++o) {
            if (!o->val)
                continue;
            const QByteArray key(o->keyword);
            // The login and the site come from their own settings.
            if (key == "password" || key == "user" || key == "host" || key == "hostaddr" || key == "port"
                || key == "dbname" || key == "client_encoding" || key == "passfile")
                continue;
            out.append({key, QByteArray(o->val)});
        }
        PQconninfoFree(options);
    }
    out.append({"host", n.host.toUtf8()});
    if (!n.port.isEmpty())
        out.append({"port", n.port.toUtf8()});
    out.append({"dbname", n.database.toUtf8()});
    if (!user.isEmpty())
        out.append({"user", user.toUtf8()});
    if (!password.isEmpty())
        out.append({"password", password.toUtf8()});
    out.append({QByteArray("client_encoding"), QByteArray("UTF8")});
    out.append({QByteArray("application_name"), QByteArray("krm")});
    return out;
}

QString PgSettings::target() const
{
    try {
        const ServerName n = parseServerName(serverName, defaultDatabase);
        return n.host + (n.port.isEmpty() ? QString() : u':' + n.port) + u'/' + n.database;
    } catch (const ServerError &) {
        return serverName;
    }
}

} // namespace server::postgres
