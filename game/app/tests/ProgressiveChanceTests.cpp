#include "engine/core/Random.h"
#include "engine/json/JsonHelper.h"
#include "engine/json/JsonReader.h"
#include "game/app/ProgressiveChance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Kest;

namespace {

std::unique_ptr<JsonObject> Parse(const std::string& text)
{
    return JsonReader::ReadMemory(text.data(), static_cast<int32_t>(text.size()));
}

std::string Text(const JsonObject* root)
{
    StringT<char> text = JsonObject::ToJsonText(root);
    std::string compact;
    for (char c : text)
        if (c != '\t' && c != '\n' && c != '\r' && c != ' ')
            compact += c;
    return compact;
}

// What a roll should answer for the next value of a generator in the same state.
bool ExpectedRoll(const ProgressiveChance& roll, RandGenerator& generator)
{
    const float chance = static_cast<float>(roll.GetBase() - roll.GetGood())
        / static_cast<float>(roll.GetPer() - roll.GetGood() - roll.GetBad()) * 100.0f;
    return chance >= static_cast<float>(generator.Next() % 100 + 1);
}

}

TEST(ProgressiveChance, LoadsWhatItSaves)
{
    struct Case {
        const char* saved;
        int32_t good;
        int32_t bad;
        int32_t per;
    };
    const Case cases[] = {
        { R"({"progChance":{"bad":5}})", 0, 5, 100 },
        { R"({"progChance":{"good":2,"bad":3,"per":40}})", 2, 3, 40 },
        { R"({"progChance":{}})", 0, 0, 100 },
        { R"({"other":1})", 9, 9, 9 },           // nothing changes without the member
        { R"({"progChance":3})", 9, 9, 9 },      // nor when it is no object
    };
    for (const Case& c : cases) {
        ProgressiveChance roll(10);
        roll.Load(JsonHelper(Parse(R"({"progChance":{"good":9,"bad":9,"per":9}})").get()));
        const auto document = Parse(c.saved);
        roll.Load(JsonHelper(document.get()));
        EXPECT_EQ(roll.GetGood(), c.good) << c.saved;
        EXPECT_EQ(roll.GetBad(), c.bad) << c.saved;
        EXPECT_EQ(roll.GetPer(), c.per) << c.saved;

        auto saved = JsonObjectCollection::Create();
        EXPECT_TRUE(roll.Save(JsonHelper(saved.get())));
        ProgressiveChance reloaded(10);
        reloaded.Load(JsonHelper(saved.get()));
        EXPECT_EQ(reloaded.GetGood(), c.good);
        EXPECT_EQ(reloaded.GetBad(), c.bad);
        EXPECT_EQ(reloaded.GetPer(), c.per);
    }
    ProgressiveChance fresh(10);
    auto saved = JsonObjectCollection::Create();
    fresh.Save(JsonHelper(saved.get()));
    EXPECT_EQ(Text(saved.get()), R"({"progChance":{"good":0,"bad":0}})");  // per 100 is left out
    EXPECT_FALSE(fresh.Save(JsonHelper()));
}

TEST(ProgressiveChance, RollsFollowTheEngineGenerator)
{
    for (uint32_t seed : { 1u, 99u, 2024u }) {
        for (int32_t base : { 1, 10, 50 }) {
            ProgressiveChance roll(base);
            RandGenerator expected(seed);
            SRand(seed);
            for (int i = 0; i < 300; ++i) {
                const bool wanted = ExpectedRoll(roll, expected);
                const int32_t badBefore = roll.GetBad();
                const bool rolled = roll.Roll();
                ASSERT_EQ(rolled, wanted) << "seed " << seed << " base " << base << " roll " << i;
                if (rolled)
                    EXPECT_EQ(roll.GetBad(), 0);
                else
                    EXPECT_EQ(roll.GetBad(), badBefore + 1 >= roll.GetPer() ? 0 : badBefore + 1);
            }
        }
    }
}

TEST(ProgressiveChance, ARollAfterPerMinusBaseFailuresAlwaysSucceeds)
{
    for (int32_t base : { 1, 10, 99 }) {
        for (uint32_t seed : { 3u, 4u, 5u }) {
            ProgressiveChance roll(base);
            auto document = Parse(R"({"progChance":{"bad":)" + std::to_string(100 - base) + "}}");
            roll.Load(JsonHelper(document.get()));
            SRand(seed);
            EXPECT_TRUE(roll.Roll()) << base;
            EXPECT_EQ(roll.GetBad(), 0);
            EXPECT_FALSE(roll.HasProgress());
        }
    }
}

TEST(ProgressiveChance, AFullCycleStartsAgain)
{
    // A chance of 0 never succeeds; the hundredth failure ends the cycle.
    ProgressiveChance roll(0);
    SRand(8);
    for (int i = 1; i < 100; ++i) {
        ASSERT_FALSE(roll.Roll());
        ASSERT_EQ(roll.GetBad(), i);
    }
    EXPECT_FALSE(roll.Roll());
    EXPECT_EQ(roll.GetBad(), 0);
}

TEST(ProgressiveChance, ProgressIsAnyCountWithPerAtLeastBase)
{
    struct Case {
        int32_t base;
        const char* saved;
        bool progress;
    };
    const Case cases[] = {
        { 10, R"({})", false },
        { 10, R"({"progChance":{"bad":1}})", true },
        { 10, R"({"progChance":{"good":1}})", true },
        { 10, R"({"progChance":{"bad":1,"per":10}})", true },
        { 10, R"({"progChance":{"bad":1,"per":9}})", false },
    };
    for (const Case& c : cases) {
        ProgressiveChance roll(c.base);
        const auto document = Parse(c.saved);
        roll.Load(JsonHelper(document.get()));
        EXPECT_EQ(roll.HasProgress(), c.progress) << c.saved;
    }
    ProgressiveChance roll(10);
    SRand(1);
    while (roll.Roll()) { }
    EXPECT_TRUE(roll.HasProgress());
}
