#pragma once
// The PostgreSQL half of table_bench: the keyed table on a PostgreSQL site (a TKRMDatabase
// with the PostgreSQL provider on a site database of its own, PostgresBenchSite.h) against raw
// prepared libpq in the same run, on the same table ARTICULO as the embedded half. The table
// is declared in T-SQL through the connection, so that the site's catalogue knows it, and
// filled by one statement of the engine's own. The raw side prepares, written by hand in
// PostgreSQL's SQL, the first 50 rows in key order, the point look-up by key and the 100,000
// rows a walk reads, and reads their text results into Fila.
#include "bench/PostgresBenchSite.h"
#include "bench/TableBenchTabla.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <vector>

namespace tablebench::pg {

const char *const kFirstWindow =
    "SELECT \"CODIGO\", \"NOMBRE\", \"PRECIO\", \"UNIDADES\" FROM \"ARTICULO\" ORDER BY \"CODIGO\" LIMIT 50";
const char *const kPoint = "SELECT \"CODIGO\", \"NOMBRE\", \"PRECIO\", \"UNIDADES\" FROM \"ARTICULO\" WHERE \"CODIGO\" = $1";
const char *const kWalkRows =
    "SELECT \"CODIGO\", \"NOMBRE\", \"PRECIO\", \"UNIDADES\" FROM \"ARTICULO\" ORDER BY \"CODIGO\" LIMIT 100000";

struct Data
{
    pgsite::Site site{"table_bench"};
    TKRMDatabase db;

    Data()
    {
        const QString port = qEnvironmentVariable("PGPORT");
        db.SetDriverName(QStringLiteral("PostgreSQL"));
        db.SetServerName(qEnvironmentVariable("PGHOST") + (port.isEmpty() ? QString() : u':' + port) + u'/'
                         + site.name);
        db.SetUserName(qEnvironmentVariable("PGUSER"));
        db.SetDatabaseName(QStringLiteral("BENCH"));
        db.SetLoginPrompt(false);
        db.FormatoFechaSQL = QStringLiteral("mm/dd/yyyy");
        try {
            db.Open();
            db.Execute(QString::fromUtf8(kCreateTable));
        } catch (const std::exception &e) {
            pgsite::fail("table_bench", QString::fromUtf8(e.what()));
        }
        site.exec(QStringLiteral("INSERT INTO \"ARTICULO\" SELECT i, 'Articulo ' || i, i * 1.5, i "
                                 "FROM generate_series(1, %1) i; ANALYZE \"ARTICULO\"")
                      .arg(kRows));
        site.prepare("first", kFirstWindow);
        site.prepare("point", kPoint);
        site.prepare("walk", kWalkRows);
    }
};

inline Data &data()
{
    static Data d;
    return d;
}

inline Fila LeerFila(const PGresult *r, int row)
{
    return Fila{std::strtoll(PQgetvalue(r, row, 0), nullptr, 10),
                QString::fromUtf8(PQgetvalue(r, row, 1), PQgetlength(r, row, 1)),
                std::strtod(PQgetvalue(r, row, 2), nullptr), std::strtoll(PQgetvalue(r, row, 3), nullptr, 10)};
}

inline std::vector<Fila> Leer(PGresult *r)
{
    std::vector<Fila> filas;
    const int n = PQntuples(r);
    filas.reserve(size_t(n));
    for (int row = 0; row < n; ++row) filas.push_back(LeerFila(r, row));
    PQclear(r);
    return filas;
}

inline void PgRawFirstWindow(benchmark::State &state)
{
    PGconn *raw = data().site.raw;
    for (auto _ : state) {
        TiempoManual tiempo(state);
        std::vector<Fila> filas = Leer(PQexecPrepared(raw, "first", 0, nullptr, nullptr, nullptr, 0));
        if (filas.size() != 50) state.SkipWithError("not 50 rows");
        benchmark::DoNotOptimize(filas);
        tiempo.Fin();
    }
}

inline void PgRawPointLookup(benchmark::State &state)
{
    PGconn *raw = data().site.raw;
    int clave = 500000;
    for (auto _ : state) {
        const QByteArray texto = QByteArray::number(clave);
        const char *values[] = {texto.constData()};
        std::vector<Fila> filas = Leer(PQexecPrepared(raw, "point", 1, values, nullptr, nullptr, 0));
        if (filas.size() != 1) state.SkipWithError("key not found");
        benchmark::DoNotOptimize(filas);
        clave = SiguienteClave(clave);
    }
}

inline void PgRawStep(benchmark::State &state)
{
    PGconn *raw = data().site.raw;
    for (auto _ : state) {
        PGresult *r = PQexecPrepared(raw, "walk", 0, nullptr, nullptr, nullptr, 0);
        const int n = PQntuples(r);
        for (int row = 0; row < n; ++row) {
            Fila f = LeerFila(r, row);
            benchmark::DoNotOptimize(f);
        }
        PQclear(r);
        if (n != kWalk) state.SkipWithError("not 100,000 rows");
    }
}

} // namespace tablebench::pg
