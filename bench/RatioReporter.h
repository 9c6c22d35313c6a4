#pragma once
// The console reporter of the benchmark programs: it keeps every run's real time per
// iteration, by benchmark (function name and arguments), so that a program can print the
// ratio of its side to the baseline at the end. With repetitions only the aggregates are shown,
// and the ratio is taken between the medians, or between the fastest repetitions: on a shared
// machine other work only ever adds time to a run, so the fastest run of each side is the one
// closest to its own cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <cstring>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        std::vector<Run> shown;
        for (const Run &r : runs) {
            if (r.run_type == Run::RT_Iteration) {
                if (r.iterations > 0 && !r.error_occurred)
                    m_perIteration[Name(r)].push_back(r.real_accumulated_time / double(r.iterations));
                if (r.repetitions > 1 && !r.error_occurred)
                    continue;
            }
            shown.push_back(r);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    // The median time per iteration of a benchmark, in seconds; -1 when it did not run.
    double median(const std::string &name) const
    {
        const auto it = m_perIteration.find(name);
        if (it == m_perIteration.end() || it->second.empty())
            return -1;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    // The fastest repetition's time per iteration of a benchmark, in seconds; -1 when it did
    // not run.
    double fastest(const std::string &name) const
    {
        const auto it = m_perIteration.find(name);
        if (it == m_perIteration.end() || it->second.empty())
            return -1;
        return *std::min_element(it->second.begin(), it->second.end());
    }

    // How many times slower `ours` is than `theirs`, between the medians; -1 when either did
    // not run.
    double ratio(const std::string &ours, const std::string &theirs) const
    {
        return Quotient(median(ours), median(theirs));
    }

    // The same between the fastest repetitions of each side.
    double ratioFastest(const std::string &ours, const std::string &theirs) const
    {
        return Quotient(fastest(ours), fastest(theirs));
    }

private:
    static double Quotient(double o, double t) { return o < 0 || t <= 0 ? -1 : o / t; }

    static std::string Name(const Run &r)
    {
        return r.run_name.args.empty() ? r.run_name.function_name
                                        : r.run_name.function_name + '/' + r.run_name.args;
    }

    std::map<std::string, std::vector<double>> m_perIteration;
};

// The line scripts/bench gathers into its closing table: the benchmark, its ratio against
// the baseline (negative: not measured) and its goal. Goals are only printed, never asserted.
// The ratio goes whole enough for the table to judge it as the benchmark's own line does: a
// ratio of 1.304 against a goal of 1.3 misses, though it shows as 1.30.
inline void InformarRatio(const char *benchmark, double ratio, double goal)
{
    std::printf("RATIO\t%s\t%.6f\t%.2f\n", benchmark, ratio, goal);
    std::fflush(stdout);
}

// A benchmark's number of documents: `porDefecto`, divided by KRM_BENCH_DIVISOR when it is set
// (a quicker run on a busy machine, the ratio then of the smaller size), never below 2.
inline int TamanoBench(int porDefecto)
{
    const char *divisor = std::getenv("KRM_BENCH_DIVISOR");
    const int d = divisor ? std::atoi(divisor) : 1;
    return d > 1 ? std::max(2, porDefecto / d) : porDefecto;
}

// Initialises the benchmark library from the command line, adding `repeticiones` repetitions
// of every benchmark interleaved at random with the others unless the command line sets
// repetitions or interleaving itself: a change in the machine's load then falls on both sides
// of a ratio, and the fastest repetitions compare. False when an argument is not known.
inline bool InicializarRepetidas(int argc, char **argv, int repeticiones)
{
    std::vector<char *> args(argv, argv + argc);
    bool dadas = false;
    for (int i = 1; i < argc; ++i)
        dadas = dadas || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0
            || std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0;
    std::string repetidas = "--benchmark_repetitions=" + std::to_string(repeticiones);
    char intercaladas[] = "--benchmark_enable_random_interleaving=true";
    if (!dadas) {
        args.push_back(repetidas.data());
        args.push_back(intercaladas);
    }
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}
