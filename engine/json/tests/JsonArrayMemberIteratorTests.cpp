#include "engine/json/JsonArrayMemberIterator.h"
#include "engine/json/JsonReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Kest;

namespace {

std::unique_ptr<JsonObject> Parse(const std::string& text)
{
    auto root = JsonReader::ReadMemory(text.data(), static_cast<int32_t>(text.size()));
    EXPECT_NE(root, nullptr) << text;
    return root;
}

// (name, item count) of every step.
std::vector<std::pair<std::string, int32_t>> Walk(const JsonObjectCollection* object)
{
    std::vector<std::pair<std::string, int32_t>> steps;
    for (const auto& member : JsonArrayMemberIterator::Over(object)) {
        const JsonArrayCollection* array = member.getArray();
        steps.emplace_back(std::string(member.GetName().View().data(), static_cast<size_t>(member.GetName().size())),
                           array != nullptr ? array->GetCount() : -1);
    }
    return steps;
}

using Steps = std::vector<std::pair<std::string, int32_t>>;

}

TEST(JsonArrayMemberIterator, StepsOnArrayMembersOnly)
{
    struct Case {
        const char* document;
        Steps steps;
    };
    const Case cases[] = {
        { R"({"n":1,"list":[1,2],"s":"x"})", { { "list", 2 } } },
        { R"({"a":[],"b":{},"c":[true],"d":null,"e":[[1],[2]]})", { { "a", 0 }, { "c", 1 }, { "e", 2 } } },
        { R"({"":[1,2,3]})", { { "", 3 } } },
        { R"({"n":1,"o":{"inner":[1]},"s":"x"})", {} },
        { R"({})", {} },
    };
    for (const Case& c : cases) {
        const auto root = Parse(c.document);
        EXPECT_EQ(Walk(root->AsObject()), c.steps) << c.document;
    }
    EXPECT_TRUE(Walk(nullptr).empty());
}

TEST(JsonArrayMemberIterator, WithoutArrayMembersItStartsAtItsEnd)
{
    const auto root = Parse(R"({"n":1,"s":"x","o":{}})");
    const auto range = JsonArrayMemberIterator::Over(root->AsObject());
    const JsonArrayMemberIterator first = range.begin();
    EXPECT_TRUE(first.IsAtEnd());
    EXPECT_EQ(first, range.end());
    // At the end: the shared empty name and a getter that gives null.
    EXPECT_EQ(&first->GetName(), &JsonObject::EmptyText());
    EXPECT_EQ(first->getArray(), nullptr);
}

TEST(JsonArrayMemberIterator, AdvancingAtTheEndStaysThere)
{
    const auto root = Parse(R"({"n":1,"list":[1],"s":"x"})");
    JsonArrayMemberIterator it = JsonArrayMemberIterator::Over(root->AsObject()).begin();
    ASSERT_FALSE(it.IsAtEnd());
    EXPECT_EQ(it->getArray(), root->AsObject()->FindArray("list"));
    it.Advance();
    EXPECT_TRUE(it.IsAtEnd());
    EXPECT_EQ(it->getArray(), nullptr);
    it.Advance();
    EXPECT_TRUE(it.IsAtEnd());
}

TEST(JsonObjectCollectionGetString, MembersAsTextOrTheDefault)
{
    const auto root = Parse(R"({"seven":7,"big":12345678901,"yes":true,"empty":"","text":"abc"})");
    const JsonObjectCollection* object = root->AsObject();
    const StringT<char> fallback("fallback");
    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        { "seven", "7" }, { "big", "12345678901" }, { "yes", "true" }, { "empty", "" }, { "text", "abc" },
        { "missing", "fallback" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(object->GetString(c.key, fallback), StringT<char>(c.expected)) << c.key;
}
