#include "engine/text/ObjectId.h"
#include "engine/text/ObjectIdGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Kest;

namespace {

std::string Text(const ObjectId& id)
{
    StringT<char> text = id.ToString();
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

ObjectId Parse(const std::string& text)
{
    return ObjectId::FromString(text.data(), static_cast<int32_t>(text.size()));
}

}

TEST(ObjectId, NullIdAndItsText)
{
    ObjectId id;
    EXPECT_TRUE(id.IsNull());
    EXPECT_EQ(Text(id), "000000000000000000000000");
    EXPECT_TRUE(Parse("000000000000000000000000").IsNull());
    EXPECT_TRUE(ObjectId::Null().IsNull());
    EXPECT_EQ(&ObjectId::Null(), &ObjectId::Null());
    EXPECT_FALSE(ObjectId(0, 0, 0, 1).IsNull());
    EXPECT_FALSE(ObjectId(0, 0, 1, 0).IsNull());
}

TEST(ObjectId, TextFormIsBigEndianFieldsInLowercaseHex)
{
    ObjectId id(0x5F5E1000, 0x7F5204, 0, 0x000001);
    EXPECT_EQ(Text(id), "5f5e10007f52040000000001");
    EXPECT_EQ(Parse("5f5e10007f52040000000001"), id);

    ObjectId all(0xDEADBEEF, 0xABCDEF, 0x1234, 0xFEDCBA);
    EXPECT_EQ(Text(all), "deadbeefabcdef1234fedcba");
    EXPECT_EQ(Parse(Text(all)), all);
}

TEST(ObjectId, ParsingIsLenient)
{
    struct Case { std::string text; std::string expected; };
    const Case cases[] = {
        { "5F5E10007F52040000000001", "5f5e10007f52040000000001" }, // upper case reads alike
        { "5f5e10007f52040000000g01", "5f5e10007f52040000000001" }, // 'g' reads as 0
        { "zzzzzzzzzzzzzzzzzzzzzzzz", "000000000000000000000000" },
        { "5f5e10007f5204000000001", "000000000000000000000000" },   // 23 characters
        { "5f5e10007f520400000000011", "000000000000000000000000" }, // 25 characters
        { "", "000000000000000000000000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(Parse(c.text)), c.expected) << c.text;
}

TEST(ObjectId, HexDigitValues)
{
    struct Case { char c; int value; };
    const Case cases[] = {
        { '0', 0 }, { '1', 1 }, { '9', 9 }, { 'a', 10 }, { 'f', 15 }, { 'A', 10 }, { 'F', 15 },
        { 'g', 0 }, { 'G', 0 }, { ' ', 0 }, { '\xC3', 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexDigitValue(c.c), c.value) << c.c;
}

TEST(ObjectId, ByteFormRoundTrips)
{
    ObjectId id(0x01020304, 0x050607, 0x0809, 0x0A0B0C);
    uint8_t bytes[ObjectId::ByteSize];
    id.ToBytes(bytes);
    for (int i = 0; i < ObjectId::ByteSize; ++i)
        EXPECT_EQ(bytes[i], i + 1) << "byte " << i;
    EXPECT_EQ(ObjectId::FromBytes(bytes), id);
    EXPECT_EQ(id.GetTime(), 0x01020304u);
    EXPECT_EQ(id.GetMachine(), 0x050607u);
    EXPECT_EQ(id.GetProcess(), 0x0809);
    EXPECT_EQ(id.GetCounter(), 0x0A0B0Cu);
}

TEST(ObjectId, BucketFormula)
{
    struct Case { ObjectId id; uint32_t bucket; };
    const Case cases[] = {
        { ObjectId(), 1 },
        { ObjectId(0, 0, 0, 0xFF), 0 },               // wraps modulo 256
        { ObjectId(0, 1, 0, 0), 90 },                 // 1 + 89
        { ObjectId(0, 0, 1, 0), 38 },                 // 1 + 37
        { ObjectId(1, 0, 0, 0), 222 },                // 1 - 35 wraps: the time term subtracts
        { ObjectId(2, 3, 4, 5), 95 },                 // 5 + 1 + 267 + 148 - 70 = 351
        { ObjectId(0, 0, 0xFFFF, 0), (1u + 37u * 0xFFFFu) & 0xFF }, // the whole 16-bit process
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.id.GetBucket(), c.bucket) << Text(c.id);
}

TEST(ObjectIdGenerator, ConsecutiveIdsDifferInTheCounterByOne)
{
    ObjectIdGenerator generator(0x123456, 0x7777, 41);
    ObjectId first = generator.Next(1000);
    ObjectId second = generator.Next(1000);
    EXPECT_EQ(Text(first), "000003e8123456777700002a");
    EXPECT_EQ(second.GetCounter(), first.GetCounter() + 1);
    EXPECT_EQ(second.GetMachine(), 0x123456u);
    EXPECT_EQ(second.GetProcess(), 0x7777);
}

TEST(ObjectIdGenerator, CounterWrapsAt24Bits)
{
    ObjectIdGenerator generator(1, 1, 0xFFFFFE);
    EXPECT_EQ(generator.Next(5).GetCounter(), 0xFFFFFFu);
    EXPECT_EQ(generator.Next(5).GetCounter(), 0u);
    EXPECT_EQ(generator.Next(5).GetCounter(), 1u);
}

TEST(ObjectIdGenerator, GeneratedIdsCarryTheCurrentTime)
{
    uint32_t before = static_cast<uint32_t>(std::time(nullptr));
    ObjectId id = ObjectId::Generate();
    uint32_t after = static_cast<uint32_t>(std::time(nullptr));
    EXPECT_GE(id.GetTime(), before);
    EXPECT_LE(id.GetTime(), after);
    EXPECT_FALSE(id.IsNull());
    EXPECT_EQ(Parse(Text(id)), id);
}

TEST(ObjectIdGenerator, InstancesDrawDifferentMachineValues)
{
    // Stands for two devices: with a fixed device name both would share a
    // machine value and could hand out equal ids.
    std::set<uint64_t> seen;
    for (int i = 0; i < 8; ++i) {
        ObjectIdGenerator generator;
        EXPECT_LE(generator.GetMachine(), 0xFFFFFFu);
        seen.insert(uint64_t(generator.GetMachine()) << 16 | generator.GetProcess());
    }
    EXPECT_GT(seen.size(), 6u);
}

TEST(ObjectIdGenerator, ThreadsNeverReceiveTheSameId)
{
    constexpr int threadCount = 8;
    constexpr int perThread = 5000;
    std::vector<std::vector<std::string>> made(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&made, t] {
            for (int i = 0; i < perThread; ++i)
                made[t].push_back(Text(ObjectId::Generate()));
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::set<std::string> unique;
    for (const auto& list : made)
        unique.insert(list.begin(), list.end());
    EXPECT_EQ(unique.size(), size_t(threadCount * perThread));
}
