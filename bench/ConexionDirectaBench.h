#pragma once
// The raw side of a benchmark of forms: a plain SQLite connection on the company's own database
// file, with the server's built-in functions registered, on which the baseline runs its
// prepared statements. The statements it prepares are finalised with it.
#include "genew/datos/KRMDatabase.h"
#include "platform/db/ADOConnection.h"
#include "platform/server/Builtins.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"
#include "platform/server/sqlite/SqliteBuiltins.h"

#include "bench/EmpresaBench.h"

#include <sqlite3.h>

#include <vector>

class ConexionDirecta
{
public:
    ConexionDirecta(const char *Programa, TKRMDatabase &Database) : programa(Programa)
    {
        QString fichero;
        RunOnServer([&] {
            server::Session &s = Database.Session();
            fichero = s.server().databaseFile(s.currentDatabase());
        });
        if (sqlite3_open_v2(fichero.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            FalloBench(programa, QStringLiteral("the company's database file does not open"));
        contexto.defaultCollation = [] { return server::Server::defaultCollation(); };
        server::registerBuiltins(raw, &contexto);
        sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(raw, 10000);
    }

    ~ConexionDirecta()
    {
        for (sqlite3_stmt *s : preparadas) sqlite3_finalize(s);
        sqlite3_close_v2(raw);
    }

    ConexionDirecta(const ConexionDirecta &) = delete;
    ConexionDirecta &operator=(const ConexionDirecta &) = delete;

    void Preparar(sqlite3_stmt *&s, const char *sql)
    {
        if (sqlite3_prepare_v2(raw, sql, -1, &s, nullptr) != SQLITE_OK)
            FalloBench(programa, QStringLiteral("prepare: ") + QString::fromUtf8(sqlite3_errmsg(raw)));
        preparadas.push_back(s);
    }

    // The first column of the first row of a query; -1 when there is none.
    int Contar(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(raw, sql, -1, &s, nullptr);
        const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return n;
    }

    sqlite3 *raw = nullptr;

private:
    const char *programa;
    server::BuiltinContext contexto;
    std::vector<sqlite3_stmt *> preparadas;
};
