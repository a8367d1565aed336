#include "engine/core/Array.h"
#include "engine/text/StringT.h"

#include <gtest/gtest.h>

using Kest::Array;

TEST(Array, GrowsToMultiplesOfTheGrowthStepWithoutDoubling)
{
    struct Case { int32_t step; int32_t size; int32_t capacity; };
    const Case cases[] = {
        { 32, 1, 32 },
        { 32, 32, 32 },
        { 32, 33, 64 },
        { 32, 100, 128 },
        { 10, 21, 30 },
        { 0, 5, 32 },  // 0 selects the default step
        { 1, 7, 7 },
    };
    for (const auto& c : cases) {
        Array<int> array;
        array.SetGrowStep(c.step);
        array.SetSize(c.size);
        EXPECT_EQ(array.Count(), c.size) << c.step << "/" << c.size;
        EXPECT_EQ(array.Capacity(), c.capacity) << c.step << "/" << c.size;
    }

    // Appending one by one follows the same rule: 33 adds give 64, not 64 by doubling 32 twice.
    Array<int> added;
    for (int i = 0; i < 65; ++i)
        added.Add(i);
    EXPECT_EQ(added.Capacity(), 96);
}

TEST(Array, NewElementsAreZeroAndShrinkingKeepsTheCapacity)
{
    Array<uint8_t> bytes;
    bytes.SetSize(4);
    bytes[1] = 7;
    bytes.SetSize(2);
    EXPECT_EQ(bytes.Capacity(), 32);
    bytes.SetSize(40);
    ASSERT_EQ(bytes.Count(), 40);
    EXPECT_EQ(bytes[1], 7);
    for (int i = 2; i < 40; ++i)
        ASSERT_EQ(bytes[i], 0) << i; // cleared again, even where a value stood before

    bytes.SetSize(-1);
    EXPECT_EQ(bytes.Count(), 40);
    bytes.Clear();
    EXPECT_EQ(bytes.Count(), 0);
    EXPECT_EQ(bytes.Capacity(), 64);
}

TEST(Array, HoldsStringsThroughGrowthCopiesAndMoves)
{
    Array<Kest::String> names;
    for (int i = 0; i < 70; ++i)
        names.Add(Kest::String("a rather long name number ") + Kest::String(std::to_string(i).c_str()));
    names.Add(names[0]); // an element of the array itself, added while it must grow
    ASSERT_EQ(names.Count(), 71);
    EXPECT_EQ(names[70], "a rather long name number 0");

    names.SetSize(72, names[3]);
    EXPECT_EQ(names[71], "a rather long name number 3");

    Array<Kest::String> copy(names);
    names.RemoveAt(0);
    EXPECT_EQ(copy[0], "a rather long name number 0");
    EXPECT_EQ(names[0], "a rather long name number 1");
    EXPECT_EQ(names.Count(), 71);

    names.Insert(1, Kest::String("inserted"));
    EXPECT_EQ(names[1], "inserted");
    EXPECT_EQ(names[2], "a rather long name number 2");
    EXPECT_EQ(names.IndexOf(Kest::String("inserted")), 1);

    Array<Kest::String> moved(std::move(copy));
    EXPECT_EQ(moved.Count(), 72);
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(copy.Capacity(), 0);
    EXPECT_EQ(copy.GrowStep(), 32);
    EXPECT_EQ(copy.GetDataOrNull(), nullptr);
    EXPECT_EQ(copy.GetEndOrNull(), nullptr);
}

TEST(Array, IgnoresOutOfRangeEdits)
{
    Array<int> array { 1, 2, 3 };
    array.RemoveAt(3);
    array.RemoveAt(-1);
    array.Insert(4, 9);
    array.Insert(-1, 9);
    EXPECT_EQ(array.Count(), 3);
    array.Insert(3, 4);
    EXPECT_EQ(array.Last(), 4);
    int sum = 0;
    for (int v : array)
        sum += v;
    EXPECT_EQ(sum, 10);
}

TEST(Array, PushBackAnswersTheNewIndexAndGrowsInWholeSteps)
{
    Array<int> array;
    EXPECT_EQ(array.GetDataOrNull(), nullptr); // nothing allocated before the first element
    for (int i = 0; i < 33; ++i) {
        EXPECT_EQ(array.PushBack(i * 10), i);
        EXPECT_EQ(array.Capacity(), i < 32 ? 32 : 64) << i;
    }
    EXPECT_EQ(array[32], 320);

    Array<int> stepOfFive(5);
    for (int i = 0; i < 6; ++i)
        stepOfFive.PushBack(i);
    EXPECT_EQ(stepOfFive.Capacity(), 10);
}

TEST(Array, SetCountOnPointersGivesNullsAndIgnoresNegativeCounts)
{
    Array<void*> pointers;
    pointers.SetCount(40);
    EXPECT_EQ(pointers.Count(), 40);
    EXPECT_EQ(pointers.Capacity(), 64);
    for (void* p : pointers)
        ASSERT_EQ(p, nullptr);

    pointers.SetCount(-1);
    EXPECT_EQ(pointers.Count(), 40);
    EXPECT_EQ(pointers.Capacity(), 64);
}

namespace {

// A record owning a string that counts its destructions, to see exactly which
// elements a shrink destroys.
struct NamedRecord {
    static inline int destroyed = 0;
    Kest::String name;
    int value { 0 };
    ~NamedRecord() { ++destroyed; }
};

}

TEST(Array, ShrinkingDestroysOnlyTheDroppedRecords)
{
    Kest::DynArray<NamedRecord> records;
    records.SetCount(5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(records[i].name.empty()); // defaults of the record's fields
        EXPECT_EQ(records[i].value, 0);
        records[i].name = Kest::String("a name long enough to live on the heap ") + Kest::String(std::to_string(i).c_str());
    }
    NamedRecord::destroyed = 0;
    records.SetCount(2);
    EXPECT_EQ(NamedRecord::destroyed, 3);
    EXPECT_EQ(records[1].name, "a name long enough to live on the heap 1");

    // Growing past the capacity relocates the survivors intact.
    records.SetCount(40);
    EXPECT_EQ(records[0].name, "a name long enough to live on the heap 0");
    EXPECT_TRUE(records[39].name.empty());
}
