#pragma once
// The PostgreSQL half of server_bench: the layer's T-SQL session on a PostgreSQL site against
// raw prepared libpq in the same run, on the same two tables as the embedded half, made in a
// site database of their own (PostgresBenchSite.h; without a cluster this half is not
// measured):
// - a point SELECT by the VARCHAR key with a ":Codigo" parameter (goal ≤ 1.5× raw),
// - a scan of 100,000 rows, a few columns, every value read (goal ≤ 1.5× raw),
// - SUM over 1,000,000 DECIMAL(28,8) rows, exact (goal ≤ 1.2× raw).
// The layer's side is what the program does: a server::Session runs the T-SQL text (translated
// once, then served from the session's cache; PostgresConnection's cached prepared statements
// with binary results) and answers a ResultSet of the layer's values. The tables are declared
// through the session in T-SQL, so the site's catalogue knows them, and filled by one
// statement of the engine's own. The raw side prepares the same queries, written by hand in
// PostgreSQL's SQL, with PQprepare and reads their text results into the same values, kept in
// the same containers.
#include "bench/PostgresBenchSite.h"
#include "platform/server/Session.h"
#include "platform/server/SqlDateTime.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstring>
#include <memory>

namespace pgbench {

using namespace server;

constexpr int kRows = 100000;
constexpr int kMovements = 1000000;

const char *const kPoint = "SELECT \"Codigo\", \"Nombre\", \"CIF\", \"Saldo\", \"Alta\" FROM \"EMPRESA\" WHERE \"Codigo\" = $1";
const char *const kScan = "SELECT \"Codigo\", \"Nombre\", \"Saldo\", \"Alta\" FROM \"EMPRESA\"";
const char *const kSum = "SELECT sum(\"Importe\") FROM \"MOVIMIEN\"";

const char *const kCreateEmpresa =
    "CREATE TABLE EMPRESA (Codigo VARCHAR(10) NOT NULL, Nombre VARCHAR(60) NULL, CIF VARCHAR(15) NULL, "
    "Poblacion VARCHAR(40) NULL, Saldo DECIMAL(28,8) NULL, Alta DATETIME NULL, "
    "CONSTRAINT EMPRESA_Clave1 PRIMARY KEY (Codigo))";
const char *const kCreateMovimien = "CREATE TABLE MOVIMIEN (Id INT NOT NULL, Importe DECIMAL(28,8) NULL)";
const char *const kPointTsql = "SELECT Codigo, Nombre, CIF, Saldo, Alta FROM EMPRESA WHERE Codigo = :Codigo";
const char *const kScanTsql = "SELECT Codigo, Nombre, Saldo, Alta FROM EMPRESA";
const char *const kSumTsql = "SELECT SUM(Importe) FROM MOVIMIEN";

struct Data
{
    pgsite::Site site{"server_bench"};
    std::unique_ptr<Session> session;
    PGconn *raw = nullptr;
    QList<QByteArray> keys;

    Data()
    {
        try {
            session = std::make_unique<Session>(site.server, QStringLiteral("BENCH"));
            session->execute(QString::fromUtf8(kCreateEmpresa));
            session->execute(QString::fromUtf8(kCreateMovimien));
        } catch (const ServerError &e) {
            pgsite::fail("server_bench", e.message());
        }
        site.exec(QStringLiteral(
                      "INSERT INTO \"EMPRESA\" SELECT 'E' || lpad(i::text, 6, '0'), 'Empresa ' || i || ' S.L.', "
                      "'B' || lpad((i * 7)::text, 8, '0'), (ARRAY['Bilbao', 'Logroño', 'Peñafiel'])[i % 3 + 1], i * 1.25, "
                      "timestamp '2010-01-01' + (i % 3650) * interval '1 day' FROM generate_series(1, %1) i; "
                      "INSERT INTO \"MOVIMIEN\" SELECT i, i * 0.01 FROM generate_series(1, %2) i; "
                      "ANALYZE \"EMPRESA\"; ANALYZE \"MOVIMIEN\"")
                      .arg(kRows)
                      .arg(kMovements));
        for (int i = 1; i <= kRows; ++i)
            keys.append(QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8());
        raw = site.raw;
        for (const auto &[name, sql] : {std::pair{"point", kPoint}, std::pair{"scan", kScan}, std::pair{"sum", kSum}})
            site.prepare(name, sql);
    }
};

inline Data &data()
{
    static Data d;
    return d;
}

inline Variant rawText(const PGresult *r, int row, int column)
{
    if (PQgetisnull(r, row, column))
        return Variant::null();
    return Variant(QString::fromUtf8(PQgetvalue(r, row, column), PQgetlength(r, row, column)));
}

inline Variant rawAmount(const PGresult *r, int row, int column)
{
    return PQgetisnull(r, row, column) ? Variant::null() : Variant(std::strtod(PQgetvalue(r, row, column), nullptr));
}

// "2010-01-02 00:00:00[.zzz]" as a date-time value, parsed from libpq's text.
inline Variant rawDate(const PGresult *r, int row, int column)
{
    if (PQgetisnull(r, row, column))
        return Variant::null();
    char stored[24] = "0000-00-00 00:00:00.000";
    const int n = qMin(PQgetlength(r, row, column), 23);
    std::memcpy(stored, PQgetvalue(r, row, column), size_t(n));
    dates::DateTime dt;
    if (dates::fromStored(stored, 23, &dt))
        return Variant::fromDateTime(dates::toTDateTime(dt));
    return rawText(r, row, column);
}

inline void PgRawPointSelect(benchmark::State &state)
{
    Data &d = data();
    int i = 0;
    qint64 found = 0;
    for (auto _ : state) {
        const char *values[] = {d.keys[i].constData()};
        PGresult *r = PQexecPrepared(d.raw, "point", 1, values, nullptr, nullptr, 0);
        QList<QList<Variant>> rows;
        for (int row = 0; row < PQntuples(r); ++row) {
            QList<Variant> v;
            v.reserve(5);
            v.append(rawText(r, row, 0));
            v.append(rawText(r, row, 1));
            v.append(rawText(r, row, 2));
            v.append(rawAmount(r, row, 3));
            v.append(rawDate(r, row, 4));
            rows.append(std::move(v));
        }
        PQclear(r);
        found += rows.size();
        benchmark::DoNotOptimize(rows);
        i = (i + 7919) % kRows;
    }
    if (found != state.iterations())
        state.SkipWithError("a key was not found");
}

inline void PgLayerPointSelect(benchmark::State &state)
{
    Data &d = data();
    const QString sql = QString::fromUtf8(kPointTsql);
    const QString name = QStringLiteral("Codigo");
    QHash<QString, Variant> params;
    int i = 0;
    qint64 found = 0;
    try {
        for (auto _ : state) {
            params.insert(name, Variant(QString::fromLatin1(d.keys[i])));
            ResultSet rs = d.session->query(sql, params);
            found += rs.rows.size();
            benchmark::DoNotOptimize(rs);
            i = (i + 7919) % kRows;
        }
    } catch (const ServerError &e) {
        state.SkipWithError(e.what());
        return;
    }
    if (found != state.iterations())
        state.SkipWithError("a key was not found");
}

inline void PgRawScan(benchmark::State &state)
{
    Data &d = data();
    for (auto _ : state) {
        PGresult *r = PQexecPrepared(d.raw, "scan", 0, nullptr, nullptr, nullptr, 0);
        QList<QList<Variant>> rows;
        const int n = PQntuples(r);
        rows.reserve(n);
        for (int row = 0; row < n; ++row) {
            QList<Variant> v;
            v.reserve(4);
            v.append(rawText(r, row, 0));
            v.append(rawText(r, row, 1));
            v.append(rawAmount(r, row, 2));
            v.append(rawDate(r, row, 3));
            rows.append(std::move(v));
        }
        PQclear(r);
        if (rows.size() != kRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows);
    }
}

inline void PgLayerScan(benchmark::State &state)
{
    Data &d = data();
    const QString sql = QString::fromUtf8(kScanTsql);
    try {
        for (auto _ : state) {
            ResultSet rs = d.session->query(sql);
            if (rs.rows.size() != kRows)
                state.SkipWithError("wrong row count");
            benchmark::DoNotOptimize(rs);
        }
    } catch (const ServerError &e) {
        state.SkipWithError(e.what());
    }
}

inline void PgRawSum(benchmark::State &state)
{
    Data &d = data();
    for (auto _ : state) {
        PGresult *r = PQexecPrepared(d.raw, "sum", 0, nullptr, nullptr, nullptr, 0);
        if (PQntuples(r) != 1)
            state.SkipWithError("no sum");
        const Variant total = rawAmount(r, 0, 0);
        PQclear(r);
        benchmark::DoNotOptimize(total);
    }
}

inline void PgLayerSum(benchmark::State &state)
{
    Data &d = data();
    const QString sql = QString::fromUtf8(kSumTsql);
    try {
        for (auto _ : state) {
            ResultSet rs = d.session->query(sql);
            // 0.01 + 0.02 + … + 10000.00, exactly.
            if (rs.rows.size() != 1 || rs.rows[0].value(0).toDouble() != 5000005000.0)
                state.SkipWithError("wrong sum");
            benchmark::DoNotOptimize(rs);
        }
    } catch (const ServerError &e) {
        state.SkipWithError(e.what());
    }
}

// Registers the benchmarks when a cluster is there (and builds the site first, untimed).
inline bool registerAll()
{
    if (!pgsite::available())
        return false;
    data();
    benchmark::RegisterBenchmark("PgRawPointSelect", PgRawPointSelect);
    benchmark::RegisterBenchmark("PgLayerPointSelect", PgLayerPointSelect);
    benchmark::RegisterBenchmark("PgRawScan", PgRawScan)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PgLayerScan", PgLayerScan)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PgRawSum", PgRawSum)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PgLayerSum", PgLayerSum)->Unit(benchmark::kMillisecond);
    return true;
}

} // namespace pgbench
