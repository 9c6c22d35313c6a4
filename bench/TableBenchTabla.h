#pragma once
// The keyed table's side of table_bench, the same on either engine: TKRMTable on the table
// ARTICULO (CODIGO INT key, 1,000,000 rows) of the connection it is given.
// - TableOpen: opening with the first window and reading a field of its first row (timed by
//   hand, TiempoManual, as its baselines are);
// - TableFindKey: FindKey of a key outside the window (its statement and both probes);
// - TableNext: Next over 100,000 rows from the first, a field of every row read;
// - CrecimientoMemoria: the heap memory in use (and the resident memory) before and after
//   Next walks 500,000 rows: it stays bounded by the window whatever the number of rows
//   walked.
// The baselines read the same rows into Fila, as a caller of a raw statement keeps them.
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>

namespace tablebench {

constexpr int kRows = 1000000;
constexpr int kWalk = 100000;
constexpr int kWalkMemoria = 5 * kWalk;

const char *const kCreateTable =
    "CREATE TABLE ARTICULO (CODIGO INT NOT NULL, NOMBRE VARCHAR(40) NULL, PRECIO DECIMAL(12,4) NULL, "
    "UNIDADES INT NULL, CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (CODIGO))";

// One row as the caller of a raw statement keeps it.
struct Fila
{
    qint64 codigo;
    QString nombre;
    double precio;
    qint64 unidades;
};

// The next key a search looks for: spread over the table.
inline int SiguienteClave(int clave)
{
    return (clave + 7919) % kRows + 1;
}

// Times one repetition's measured part on the steady clock, for benchmarks registered with
// UseManualTime: the opening closes its table between repetitions outside the time without
// pausing the benchmark's timer, whose pause and resume read the process's processor time
// (a system call) inside the measured time; its baseline is timed the same way.
class TiempoManual
{
public:
    explicit TiempoManual(benchmark::State &state) : m_state(state), m_inicio(std::chrono::steady_clock::now()) {}
    void Fin()
    {
        m_state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - m_inicio).count());
    }

private:
    benchmark::State &m_state;
    std::chrono::steady_clock::time_point m_inicio;
};

inline void TableOpen(benchmark::State &state, TKRMDatabase *db)
{
    TKRMTable t;
    t.SetConnection(db);
    t.SetTableName(QStringLiteral("ARTICULO"));
    for (auto _ : state) {
        TiempoManual tiempo(state);
        t.Open();
        benchmark::DoNotOptimize(t.FieldByName(QStringLiteral("NOMBRE"))->AsString());
        tiempo.Fin();
        t.Close();
    }
}

inline void TableFindKey(benchmark::State &state, TKRMDatabase *db)
{
    TKRMTable t;
    t.SetConnection(db);
    t.SetTableName(QStringLiteral("ARTICULO"));
    t.Open();
    int clave = 500000;
    for (auto _ : state) {
        if (!t.FindKey({Variant(clave)})) state.SkipWithError("key not found");
        clave = SiguienteClave(clave);
    }
}

inline void TableNext(benchmark::State &state, TKRMDatabase *db)
{
    TKRMTable t;
    t.SetConnection(db);
    t.SetTableName(QStringLiteral("ARTICULO"));
    for (auto _ : state) {
        state.PauseTiming();
        t.Close();
        t.Open();
        state.ResumeTiming();
        for (int n = 0; n < kWalk && !t.Eof(); ++n) {
            benchmark::DoNotOptimize(t.FieldByName(QStringLiteral("NOMBRE"))->AsString());
            t.Next();
        }
    }
}

// Resident memory of the process in kB (Linux).
inline long ResidenteKB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Heap memory in use in kB: what the process holds, whatever freed memory it keeps for later.
inline long EnUsoKB()
{
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024);
}

struct Memoria
{
    long antes = 0;            // heap in use, kB, after the first 2,000 rows
    long despues = 0;          // heap in use, kB, after 500,000 rows more
    long residenteAntes = 0;   // resident memory, kB, at the same points
    long residenteDespues = 0;
    // kB of heap gained per 100,000 rows walked
    double crecimientoPor100000() const { return double(despues - antes) * kWalk / kWalkMemoria; }
};

inline Memoria CrecimientoMemoria(TKRMDatabase *db)
{
    Memoria m;
    TKRMTable t;
    t.SetConnection(db);
    t.SetTableName(QStringLiteral("ARTICULO"));
    t.Open();
    for (int n = 0; n < 2000; ++n) t.Next();
    m.antes = EnUsoKB();
    m.residenteAntes = ResidenteKB();
    for (int n = 0; n < kWalkMemoria; ++n) t.Next();
    m.despues = EnUsoKB();
    m.residenteDespues = ResidenteKB();
    return m;
}

} // namespace tablebench
