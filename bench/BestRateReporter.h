#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace Kest::Bench {

// Prints every run as usual and keeps the best rate each benchmark reached
// over its repetitions, by function name: the machine's other load only ever
// slows a run down. Rates are the named counters, the first one a run has.
class BestRateReporter : public benchmark::ConsoleReporter {
public:
    explicit BestRateReporter(std::initializer_list<const char*> counters = { "items_per_second" })
        : m_counters(counters)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            for (const char* key : m_counters) {
                auto it = run.counters.find(key);
                if (it == run.counters.end())
                    continue;
                double& best = rates[run.run_name.function_name];
                best = std::max(best, double(it->second.value));
            }
        }
    }

    std::map<std::string, double> rates;

private:
    std::vector<const char*> m_counters;
};

}
