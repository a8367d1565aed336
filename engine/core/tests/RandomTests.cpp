#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(Random, FollowsTheReferenceSequence)
{
    // The first values of the reference C runtime for seeds 1 and 42.
    struct Case { uint32_t seed; std::vector<int> values; };
    const Case cases[] = {
        { 1,  { 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464 } },
        { 42, { 175, 400, 17869, 30056, 16083 } },
    };
    for (const auto& c : cases) {
        Kest::SRand(c.seed);
        for (int expected : c.values)
            EXPECT_EQ(Kest::Rand(), expected) << "seed " << c.seed;
    }
}

TEST(Random, StaysInRangeAndEachThreadStartsFromSeedOne)
{
    Kest::SRand(12345);
    for (int i = 0; i < 100000; ++i) {
        int v = Kest::Rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, Kest::RandMax);
    }
    int first = -1;
    std::thread([&] { first = Kest::Rand(); }).join();
    EXPECT_EQ(first, 41);
}
