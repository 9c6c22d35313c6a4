#pragma once
// The console reporter of the benchmark programs: it keeps every run's real time per
// iteration, by benchmark (function name and arguments), so that a program can print the
// ratio of its side to the baseline at the end. With repetitions only the aggregates are shown,
// and the ratio is taken between the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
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

    // How many times slower `ours` is than `theirs`; -1 when either did not run.
    double ratio(const std::string &ours, const std::string &theirs) const
    {
        const double o = median(ours);
        const double t = median(theirs);
        return o < 0 || t <= 0 ? -1 : o / t;
    }

private:
    static std::string Name(const Run &r)
    {
        return r.run_name.args.empty() ? r.run_name.function_name
                                        : r.run_name.function_name + '/' + r.run_name.args;
    }

    std::map<std::string, std::vector<double>> m_perIteration;
};
