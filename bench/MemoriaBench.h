#pragma once
// The peak resident memory of one run of a benchmark, measured at two sizes: the peak is
// reset before the run (/proc/self/clear_refs), read after it (VmHWM of /proc/self/status) and
// the resident memory before the run is taken from it, so that what remains is what the run
// itself held. A run whose memory is flat holds about as much per document at both sizes, or
// less at the larger one; RATIO lines are left to RatioReporter.h.
#include <QByteArray>
#include <QFile>

#include <malloc.h>

#include <cstdio>
#include <functional>

// The peak resident memory since the last reset, in bytes; -1 where it cannot be read.
inline long long PicoMemoria()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &linea : estado.readAll().split('\n'))
        if (linea.startsWith("VmHWM:")) return linea.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// The resident memory now, in bytes; -1 where it cannot be read.
inline long long MemoriaResidente()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &linea : estado.readAll().split('\n'))
        if (linea.startsWith("VmRSS:")) return linea.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

inline bool ReiniciarPicoMemoria()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// The memory a run held above what was resident before it, in bytes; -1 where it cannot be
// measured.
inline long long MemoriaEjecucion(const std::function<void()> &Ejecucion)
{
    // What earlier runs freed goes back to the system first, so that the run's own needs show
    // in the peak rather than hide in memory the allocator kept.
    malloc_trim(0);
    if (!ReiniciarPicoMemoria()) return -1;
    const long long antes = MemoriaResidente();
    Ejecucion();
    const long long pico = PicoMemoria();
    return antes < 0 || pico < 0 ? -1 : pico - antes;
}

// Prints the memory of a run of `corto` and of `largo` documents (Ejecucion(n) runs over n
// documents), per document, and whether the larger run holds at most 20 % more per document
// than the smaller one. Preparar, when given, runs before each run and outside its measure
// (the state a run starts from).
inline void InformarMemoria(const char *Que, int corto, int largo, const std::function<void(int)> &Ejecucion,
                            const std::function<void()> &Preparar = nullptr)
{
    if (Preparar) Preparar();
    const long long mc = MemoriaEjecucion([&] { Ejecucion(corto); });
    if (Preparar) Preparar();
    const long long ml = MemoriaEjecucion([&] { Ejecucion(largo); });
    if (mc < 0 || ml < 0) {
        std::printf("%s memory: cannot be measured here (needs /proc/self/clear_refs)\n", Que);
        return;
    }
    const double kb = 1024.0;
    const double porCorto = mc / kb / corto, porLargo = ml / kb / largo;
    std::printf("%s memory: %d documents %.1f MB (%.2f KB each), %d documents %.1f MB (%.2f KB each): %s\n", Que, corto,
                mc / kb / kb, porCorto, largo, ml / kb / kb, porLargo,
                porLargo <= porCorto * 1.2 + 1.0 ? "flat" : "GROWS");
}
