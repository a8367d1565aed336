#pragma once

// Counts every heap allocation of the benchmark program, so a benchmark can
// report allocations per iteration. Include it from exactly one file of a
// program: it opts the program into the tests' allocation counting (one
// counter for both, testsupport/AllocationCounter.h).

#include "testsupport/AllocationCounting.h"

namespace Kest::Bench {

inline long long AllocationCount()
{
    return Kest::Testing::AllocationCounter::GetProcessAllocations();
}

}
