/*
 * Checks how PgSettings turns a server name, a login and further parameters into connection
 * keywords and a printable target, without connecting to anything. The tests fill in the fields
 * and call keywords(), which does the parsing and throws ServerError 50000 for text it can't
 * accept. Keywords are compared as one joined line, so their order is checked as well as their
 * values.
 */
#include "platform/server/ServerTypes.h"
#include "platform/server/postgres/PgSettings.h"

#include <gtest/gtest.h>

using namespace server;
using namespace server::postgres;

namespace {

// Values are joined without quoting, so a value with a space in it looks like two keywords in the
// result.
QString keywordsText(const PgSettings &s)
{
    QStringList out;
    for (const auto &p : s.keywords())
        out << QString::fromUtf8(p.first + '=' + p.second);
    return out.join(u' ');
}

} // namespace

TEST(PgSettings, ServerNamesGiveHostPortAndDatabase)
{
    struct Case
    {
        const char *serverName;
        const char *keywords;
        const char *target;
    };
    // A port appears only when the name gives one, and the database falls back to krm. A leading
    // slash makes the host a socket directory: "/run/postgresql" is all host, while in
    // "/tmp/pg:5440/site" the slash after the port starts the database.
    const Case cases[] = {
        {"db.local", "host=db.local dbname=krm client_encoding=UTF8 application_name=krm", "db.local/krm"},
        {"db.local:5433/site", "host=db.local port=5433 dbname=site client_encoding=UTF8 application_name=krm",
         "db.local:5433/site"},
        {"10.0.0.5/empresa", "host=10.0.0.5 dbname=empresa client_encoding=UTF8 application_name=krm", "10.0.0.5/empresa"},
        {"/run/postgresql", "host=/run/postgresql dbname=krm client_encoding=UTF8 application_name=krm",
         "/run/postgresql/krm"},
        {"/tmp/pg:5440/site", "host=/tmp/pg port=5440 dbname=site client_encoding=UTF8 application_name=krm",
         "/tmp/pg:5440/site"},
    };
    for (const Case &c : cases) {
        PgSettings s;
        s.serverName = QString::fromUtf8(c.serverName);
        EXPECT_EQ(keywordsText(s).toStdString(), c.keywords) << c.serverName;
        EXPECT_EQ(s.target().toStdString(), c.target) << c.serverName;
    }
}

TEST(PgSettings, MalformedServerNamesAreRefused)
{
    // Covers blank names, ports outside 1 to 65535 or not numeric, a missing host and a second
    // slash after the database.
    for (const char *name : {"", "   ", "host:0", "host:70000", "host:abc/db", ":5432/db", "host/a/b"}) {
        PgSettings s;
        s.serverName = QString::fromUtf8(name);
        try {
            // Assigning the name checks nothing; the refusal comes from this call.
            s.keywords();
            ADD_FAILURE() << "accepted '" << name << "'";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.number(), 50000) << name;
        }
    }
}

// Further parameters add keywords but never take the place of the site or the login, and a
// value cannot smuggle in a keyword of its own.
TEST(PgSettings, FurtherParametersCannotRedirectTheLogin)
{
    PgSettings s;
    s.serverName = QStringLiteral("db.local/site");
    s.user = QStringLiteral("krm user");
    s.password = QStringLiteral("se'cret host=evil");
    s.parameters = QStringLiteral("sslmode=require host=evil.example password=stolen connect_timeout=5");
    // The host and password among the parameters are dropped, while sslmode and connect_timeout
    // stay. "password=se'cret host=evil" is one entry whose value holds a space, not a second
    // host.
    EXPECT_EQ(keywordsText(s).toStdString(), "connect_timeout=5 sslmode=require host=db.local dbname=site "
                                             "user=krm user password=se'cret host=evil client_encoding=UTF8 "
                                             "application_name=krm");
    // Searches for the part after the quote, so the password is found even if the quote were
    // escaped.
    EXPECT_FALSE(s.target().contains(QStringLiteral("cret")));

    // The quote is never closed. The password is still set, so the error message must not carry it
    // either.
    s.parameters = QStringLiteral("sslmode='unterminated");
    try {
        s.keywords();
        ADD_FAILURE() << "accepted a malformed parameter text";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.number(), 50000);
        EXPECT_FALSE(e.message().contains(QStringLiteral("cret")));
    }
}
