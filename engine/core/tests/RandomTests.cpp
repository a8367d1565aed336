#include "engine/core/Random.h"
#include "testsupport/ManualClock.h"
#include "testsupport/RandomScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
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

TEST(RandGenerator, OwnedGeneratorsNeverShareState)
{
    Kest::RandGenerator first;  // starts as if seeded with 1
    Kest::RandGenerator second(42);
    Kest::SRand(1);
    const int reference[] = { 41, 18467, 6334, 26500, 19169 };
    const int seeded42[] = { 175, 400, 17869, 30056, 16083 };
    for (int i = 0; i < 5; ++i) {
        // Interleaved draws from the thread's generator and the other owned one
        // do not advance this one.
        EXPECT_EQ(Kest::Rand(), reference[i]);
        EXPECT_EQ(first.Next(), reference[i]) << i;
        EXPECT_EQ(second.Next(), seeded42[i]) << i;
    }
    first.Seed(42);
    EXPECT_EQ(first.Next(), 175);
}

TEST(RandGenerator, ASwappedGeneratorServesTheThreadUntilSwappedBack)
{
    Kest::SRand(1);
    EXPECT_EQ(Kest::Rand(), 41);
    Kest::RandGenerator owned(42);
    Kest::RandGenerator* previous = Kest::SwapThreadRandGenerator(&owned);
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(Kest::Rand(), 175);
    Kest::SRand(1);  // reseeds the swapped-in generator, not the thread's own
    EXPECT_EQ(Kest::Rand(), 41);
    int other = -1;
    std::thread([&] { other = Kest::Rand(); }).join();  // other threads keep their own
    EXPECT_EQ(other, 41);
    EXPECT_EQ(Kest::SwapThreadRandGenerator(previous), &owned);
    EXPECT_EQ(Kest::Rand(), 18467);  // the thread's own sequence went on where it stopped
    EXPECT_EQ(owned.Next(), 18467);
}

TEST(Random, ThreadEngineIsTheStandardTwister)
{
    // The 10000th output of a default-seeded mt19937 is fixed by the standard.
    Kest::Random::SeedThread(5489);
    auto& engine = Kest::Random::ThreadEngine();
    engine.discard(9999);
    EXPECT_EQ(engine(), 4123659995u);
    // Each thread has its own engine.
    Kest::Random::SeedThread(5489);
    uint32_t otherFirst = 0;
    std::thread([&] {
        Kest::Random::SeedThread(5489);
        otherFirst = Kest::Random::ThreadEngine()();
    }).join();
    EXPECT_EQ(otherFirst, 3499211612u);
    EXPECT_EQ(Kest::Random::ThreadEngine()(), 3499211612u);
}

TEST(Random, UniformIntIsTheSameUnderEveryLibrary)
{
    // Values of the multiply-and-shift draw over mt19937, worked out apart
    // from this code.
    struct Case { uint32_t seed; int32_t low; int32_t high; std::vector<int32_t> values; };
    const Case cases[] = {
        { 5489, 0, 9, { 8, 1, 9, 8, 1, 9 } },
        { 5489, 1, 6, { 5, 1, 6, 6, 1, 6 } },
        { 42, -100, 100, { -25, 60, 91, -64, 47, 56 } },
        { 42, INT32_MIN, INT32_MAX, { -538846106, 1273642419, 1935803228, -1359637234, 996406378, 1201263687 } },
        { 7, 0, 0, { 0, 0, 0, 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        Kest::Random::SeedThread(c.seed);
        for (int32_t expected : c.values)
            EXPECT_EQ(Kest::Random::UniformInt(c.low, c.high), expected) << c.seed << " " << c.low << ".." << c.high;
    }
}

TEST(Random, UniformIntStaysInItsRangeAndReachesBothEnds)
{
    Kest::Random::Engine engine(99);
    struct Range { int32_t low; int32_t high; };
    for (Range r : { Range { 0, 1 }, Range { -3, 3 }, Range { 1, 6 }, Range { INT32_MAX - 2, INT32_MAX } }) {
        bool sawLow = false, sawHigh = false;
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = Kest::Random::UniformInt(engine, r.low, r.high);
            ASSERT_GE(v, r.low);
            ASSERT_LE(v, r.high);
            sawLow |= v == r.low;
            sawHigh |= v == r.high;
        }
        EXPECT_TRUE(sawLow && sawHigh) << r.low << ".." << r.high;
    }
}

TEST(Random, ReseededShuffleRepeatsItsOrder)
{
    std::vector<int> items { 0, 1, 2, 3, 4 };
    Kest::Random::SeedThread(2024);
    Kest::Random::Shuffle(items.begin(), items.end());
    // Fisher-Yates from the front with the draw above, worked out apart from this code.
    EXPECT_EQ(items, (std::vector<int> { 0, 1, 3, 4, 2 }));

    std::vector<int> again { 0, 1, 2, 3, 4 };
    Kest::Random::SeedThread(2024);
    Kest::Random::Shuffle(again.begin(), again.end());
    EXPECT_EQ(again, items);

    // Ranges of pointers, as callers shuffle them.
    int a = 1, b = 2, c = 3;
    int* pointers[] = { &a, &b, &c };
    Kest::Random::Shuffle(std::begin(pointers), std::end(pointers));
    EXPECT_EQ(*pointers[0] + *pointers[1] + *pointers[2], 6);

    // Nothing to shuffle takes no draw.
    Kest::Random::SeedThread(5);
    std::vector<int> one { 7 };
    Kest::Random::Shuffle(one.begin(), one.end());
    Kest::Random::Shuffle(one.begin(), one.begin());
    EXPECT_EQ(Kest::Random::ThreadEngine()(), Kest::Random::Engine(5)());
}

TEST(Random, EveryOrderOfThreeAppearsAboutEquallyOften)
{
    Kest::Random::SeedThread(31337);
    std::map<std::vector<int>, int> counts;
    const int trials = 60000;
    for (int i = 0; i < trials; ++i) {
        std::vector<int> items { 1, 2, 3 };
        Kest::Random::Shuffle(items.begin(), items.end());
        ++counts[items];
    }
    ASSERT_EQ(counts.size(), 6u);
    // Chi-square with five degrees of freedom; 20.5 is its 0.1% tail.
    const double expected = trials / 6.0;
    double chiSquare = 0;
    for (const auto& [order, count] : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 20.5);
}

TEST(Random, ProgramEngineRepeatsAfterReseedingOnAnyThread)
{
    Kest::Random::SeedProgram(5489);
    std::vector<int32_t> first;
    for (int i = 0; i < 6; ++i)
        first.push_back(Kest::Random::ProgramUniformInt(0, 9));
    EXPECT_EQ(first, (std::vector<int32_t> { 8, 1, 9, 8, 1, 9 }));

    Kest::Random::SeedProgram(5489);
    std::vector<int32_t> fromThreads(6);
    for (int i = 0; i < 6; ++i)  // one engine for all threads, drawn in turn
        std::thread([&, i] { fromThreads[i] = Kest::Random::ProgramUniformInt(0, 9); }).join();
    EXPECT_EQ(fromThreads, first);
}

TEST(RandomDeathTest, ProgramEngineIsSeededFromTheMillisecondClockOnFirstUse)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, whose engine is unused
    EXPECT_EXIT(
        {
            Kest::Testing::ManualClock clock(123456789);
            Kest::Random::Engine expected(123456789u);
            bool same = true;
            for (int i = 0; i < 20; ++i)
                same &= Kest::Random::ProgramUniformInt(1, 1000) == Kest::Random::UniformInt(expected, 1, 1000);
            std::exit(same ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(RandomScope, SwapsTheThreadsGeneratorsForItsLifeAndRepeatsASeededRun)
{
    auto run = [] {
        std::string log;
        for (int i = 0; i < 3; ++i)
            log += std::to_string(Kest::Rand()) + " ";
        log += std::to_string(Kest::Random::UniformInt(0, 1000000)) + " ";
        log += std::to_string(Kest::Random::ProgramUniformInt(0, 1000000)) + " ";
        std::vector<int> items { 1, 2, 3, 4, 5, 6 };
        Kest::Random::Shuffle(items.begin(), items.end());
        for (int item : items)
            log += std::to_string(item);
        return log;
    };

    Kest::SRand(1);
    EXPECT_EQ(Kest::Rand(), 41);
    Kest::Random::SeedThread(77);
    std::string first, second;
    {
        Kest::Testing::RandomScope scope(1234);
        first = run();
    }
    {
        Kest::Testing::RandomScope scope(1234);
        second = run();
        Kest::RandGenerator expected(1234);
        scope.Generator().Seed(1234);
        EXPECT_EQ(Kest::Rand(), expected.Next());  // Rand draws from the scope's generator
    }
    EXPECT_EQ(first, second);
    // Gone after the scope: the thread's own generator and twister go on where they were.
    EXPECT_EQ(Kest::Rand(), 18467);
    EXPECT_EQ(Kest::Random::ThreadEngine()(), Kest::Random::Engine(77)());
}
