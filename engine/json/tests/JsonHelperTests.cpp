#include "engine/json/JsonHelper.h"
#include "engine/json/JsonObjectIdIndex.h"
#include "engine/json/JsonObjectIterator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Kest;

namespace {

std::string Std(StringViewT<char> text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

std::vector<std::string> NamesOf(const JsonObjectCollection& object)
{
    std::vector<std::string> names;
    for (const auto& member : object)
        names.push_back(Std(member.GetName()));
    return names;
}

using Names = std::vector<std::string>;

}

TEST(JsonHelper, HandleOnANonObjectIsNullAndInert)
{
    auto array = JsonArrayCollection::Create();
    auto text = JsonObject::Create("not an object");
    JsonHelper handles[] = { JsonHelper(array.get()), JsonHelper(text.get()), JsonHelper(nullptr), JsonHelper() };
    for (JsonHelper& json : handles) {
        EXPECT_TRUE(json.IsNull());
        EXPECT_FALSE(json.Has("a"));
        EXPECT_EQ(json.GetInt("a", 5), 5);
        EXPECT_EQ(json.GetBool("a", true), true);
        EXPECT_EQ(json.GetInt64("a", -9), -9);
        EXPECT_FLOAT_EQ(json.GetFloat("a", 0.5f), 0.5f);
        EXPECT_EQ(json.GetUInt("a", 7), 7u);
        EXPECT_EQ(Std(json.GetStringOr("a", StringT<char>("d"))), "d");
        EXPECT_EQ(Std(json.GetString("a")), "");
        EXPECT_EQ(json.GetObjectId("a", ObjectId(1, 2, 3, 4)), ObjectId(1, 2, 3, 4));
        EXPECT_EQ(json.GetArray("a"), nullptr);
        EXPECT_EQ(json.GetObject("a"), nullptr);
        bool flag = true;
        EXPECT_FALSE(json.TryGetBool("a", flag));
        EXPECT_EQ(json.SetInt("a", 1), nullptr);
        EXPECT_EQ(json.SetString("a", "x"), nullptr);
        EXPECT_EQ(json.SetObjectId("a", ObjectId()), nullptr);
        json.SetStringArray("a", Array<StringT<char>> { StringT<char>("x") });
        json.Remove("a");
        EXPECT_TRUE(json.GetObjectMembers().begin() == json.GetObjectMembers().end());
    }
    EXPECT_TRUE(array->IsEmpty());
    EXPECT_EQ(Std(text->GetStringRef()), "not an object");

    // A value given to a null handle is freed, not leaked (the leak checker
    // of the sanitizer build sees it).
    JsonHelper(nullptr).SetValue("a", JsonObject::Create(1));
}

// Each getter gives the member converted as the tree converts it, whatever
// the member's type, and the default only for a missing member.
TEST(JsonHelper, GetterConversionTable)
{
    struct Row {
        const char* name;
        std::function<std::unique_ptr<JsonObject>()> make;
        bool asBool;
        int32_t asInt;
        int64_t asInt64;
        float asFloat;
        uint32_t asUInt;
        const char* asString;
    };
    const Row rows[] = {
        { "null", [] { return JsonObject::Create(); }, false, 0, 0, 0.0f, 0, "" },
        { "bool", [] { return JsonObject::Create(true); }, true, 1, 1, 1.0f, 1, "true" },
        { "int", [] { return JsonObject::Create(int32_t(-12)); }, true, -12, -12, -12.0f, 0, "-12" },
        { "int64", [] { return JsonObject::Create((int64_t(1) << 32) + 3); }, true, 3, 4294967299LL,
          4294967299.0f, 3, "4294967299" },
        { "float", [] { return JsonObject::Create(-2.9f); }, true, -2, -2, -2.9f, 0, "-2.900000" },
        { "string 42", [] { return JsonObject::Create(" 42"); }, false, 42, 42, 42.0f, 42, " 42" },
        { "string abc", [] { return JsonObject::Create("abc"); }, false, 0, 0, 0.0f, 0, "abc" },
        { "string true", [] { return JsonObject::Create("tRuE"); }, true, 0, 0, 0.0f, 0, "tRuE" },
        { "string -5", [] { return JsonObject::Create("-5"); }, false, -5, -5, -5.0f, 0, "-5" },
        { "array", [] { return JsonArrayCollection::Create(); }, false, 0, 0, 0.0f, 0, "" },
        { "object", [] { return JsonObjectCollection::Create(); }, false, 0, 0, 0.0f, 0, "" },
    };
    auto root = JsonObjectCollection::Create();
    for (const Row& row : rows)
        root->Insert(row.name, row.make());
    const JsonHelper json(root.get());
    for (const Row& row : rows) {
        EXPECT_TRUE(json.Has(row.name)) << row.name;
        EXPECT_EQ(json.GetBool(row.name, !row.asBool), row.asBool) << row.name;
        EXPECT_EQ(json.GetInt(row.name, 99), row.asInt) << row.name;
        EXPECT_EQ(json.GetInt64(row.name, 99), row.asInt64) << row.name;
        EXPECT_FLOAT_EQ(json.GetFloat(row.name, 99.0f), row.asFloat) << row.name;
        EXPECT_EQ(json.GetUInt(row.name, 99), row.asUInt) << row.name;
        EXPECT_EQ(Std(json.GetString(row.name)), row.asString) << row.name;
        EXPECT_EQ(Std(json.GetStringOr(row.name, StringT<char>("d"))), row.asString) << row.name;
        bool flag = !row.asBool;
        EXPECT_TRUE(json.TryGetBool(row.name, flag)) << row.name;
        EXPECT_EQ(flag, row.asBool) << row.name;
        StringT<char> text("untouched");
        EXPECT_TRUE(json.TryGetString(row.name, text)) << row.name;
        EXPECT_EQ(Std(text), row.asString) << row.name;
    }
    // A missing member: the defaults, except GetUInt, which gives 0.
    EXPECT_FALSE(json.Has("missing"));
    EXPECT_EQ(json.GetInt("missing", 99), 99);
    EXPECT_EQ(json.GetInt64("missing", -99), -99);
    EXPECT_EQ(json.GetBool("missing", true), true);
    EXPECT_FLOAT_EQ(json.GetFloat("missing", 1.25f), 1.25f);
    EXPECT_EQ(json.GetUInt("missing", 7), 0u);
    EXPECT_EQ(Std(json.GetStringOr("missing", StringT<char>("d"))), "d");
    StringT<char> text("untouched");
    EXPECT_FALSE(json.TryGetString("missing", text));
    EXPECT_EQ(Std(text), "untouched");
}

TEST(JsonHelper, ObjectIdGetters)
{
    const ObjectId id(0x5F5E1000u, 0x00ABCDu, 0x0102u, 0x000007u);
    auto root = JsonObjectCollection::Create();
    JsonHelper json(root.get());
    json.SetObjectId("id", id);
    json.SetString("text", id.ToString());
    json.SetString("short", "abc");
    EXPECT_EQ(json.GetObjectId("id"), id);
    EXPECT_EQ(json.GetObjectId("text"), id);
    EXPECT_TRUE(json.GetObjectId("short", id).IsNull());
    EXPECT_EQ(json.GetObjectId("missing", id), id);
    EXPECT_TRUE(json.GetObjectId("missing").IsNull());
}

TEST(JsonHelper, ContainerGetters)
{
    auto root = JsonObjectCollection::Create();
    JsonArrayCollection* list = root->Insert("list", JsonArrayCollection::Create());
    JsonObjectCollection* child = root->Insert("child", JsonObjectCollection::Create());
    root->Insert("n", JsonObject::Create(1));
    JsonArrayCollection fallbackArray;
    JsonObjectCollection fallbackObject;
    const JsonHelper json(root.get());

    EXPECT_EQ(json.GetArray("list"), list);
    EXPECT_EQ(json.GetArray("child"), nullptr);
    EXPECT_EQ(json.GetArray("n", &fallbackArray), &fallbackArray);
    EXPECT_EQ(json.GetArray("list", &fallbackArray), list);
    EXPECT_EQ(json.GetObject("child"), child);
    EXPECT_EQ(json.GetObject("list"), nullptr);
    EXPECT_EQ(json.GetObject("missing", &fallbackObject), &fallbackObject);
}

TEST(JsonHelper, SettersStoreTheirTypes)
{
    auto root = JsonObjectCollection::Create();
    JsonHelper json(root.get());
    struct Case {
        const char* name;
        JsonObject* stored;
        JsonType type;
    };
    const Case cases[] = {
        { "bool", json.SetBool("bool", true), JsonType::Bool },
        { "int", json.SetInt("int", -3), JsonType::Int },
        { "int64", json.SetInt64("int64", int64_t(1) << 40), JsonType::Int64 },
        { "uint", json.SetUInt("uint", 4000000000u), JsonType::Int64 },
        { "float", json.SetFloat("float", 0.25f), JsonType::Float },
        { "string", json.SetString("string", "text"), JsonType::String },
        { "id", json.SetObjectId("id", ObjectId(1, 2, 3, 4)), JsonType::ObjectId },
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.stored, nullptr) << c.name;
        EXPECT_EQ(root->Find(c.name), c.stored) << c.name;
        EXPECT_EQ(c.stored->GetType(), c.type) << c.name;
    }
    EXPECT_EQ(json.GetInt64("uint", 0), 4000000000LL); // zero-extended, not negative
    EXPECT_EQ(json.GetUInt("uint", 0), 4000000000u);
    EXPECT_EQ(json.GetInt64("int64", 0), int64_t(1) << 40);
    EXPECT_EQ(Std(json.GetString("string")), "text");
    EXPECT_EQ(NamesOf(*root), (Names { "bool", "int", "int64", "uint", "float", "string", "id" }));
}

TEST(JsonHelper, SettingAnotherTypeReplacesInPlace)
{
    auto root = JsonObjectCollection::Create();
    JsonHelper json(root.get());
    json.SetInt("a", 1);
    json.SetInt("b", 2);
    json.SetInt("c", 3);
    JsonObject* replaced = json.SetString("b", "two");
    EXPECT_EQ(replaced->GetType(), JsonType::String);
    EXPECT_EQ(NamesOf(*root), (Names { "a", "b", "c" }));
    EXPECT_EQ(Std(json.GetString("b")), "two");

    json.SetValue("a", JsonObjectCollection::Create());
    EXPECT_NE(json.GetObject("a"), nullptr);
    json.Remove("a");
    json.Remove("absent");
    EXPECT_EQ(NamesOf(*root), (Names { "b", "c" }));
}

TEST(JsonHelper, GetUIntEdgeCases)
{
    auto root = JsonObjectCollection::Create();
    JsonHelper json(root.get());
    json.SetInt("negative", -5);
    json.SetInt64("wide", (int64_t(1) << 32) + 3);
    EXPECT_EQ(JsonHelper(nullptr).GetUInt("x", 7), 7u);
    EXPECT_EQ(json.GetUInt("missing", 7), 0u);
    EXPECT_EQ(json.GetUInt("negative", 7), 0u);
    EXPECT_EQ(json.GetUInt("wide", 7), 3u);
}

TEST(JsonHelper, StringArrayKeepsListOrder)
{
    auto root = JsonObjectCollection::Create();
    JsonHelper json(root.get());
    json.SetStringArray("list", Array<StringT<char>> { StringT<char>("b"), StringT<char>("a"), StringT<char>("c") });
    json.SetStringArray("vector", std::vector<StringT<char>> { StringT<char>("x") });
    const JsonArrayCollection* list = json.GetArray("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(Std(list->GetAt(0)->GetStringRef()), "b");
    EXPECT_EQ(Std(list->GetAt(2)->GetStringRef()), "c");
    EXPECT_EQ(json.GetArray("vector")->GetCount(), 1);
}

TEST(JsonHelper, MoveLeavesTheSourceNull)
{
    auto root = JsonObjectCollection::Create();
    JsonHelper first(root.get());
    JsonHelper second(std::move(first));
    EXPECT_TRUE(first.IsNull());
    EXPECT_EQ(second.GetCollection(), root.get());
    JsonHelper third;
    third = std::move(second);
    EXPECT_TRUE(second.IsNull());
    EXPECT_EQ(third.GetCollection(), root.get());
    JsonHelper& alias = third;
    third = std::move(alias);
    EXPECT_EQ(third.GetCollection(), root.get());
    // Copies share the object.
    const JsonHelper copy = third;
    EXPECT_EQ(copy.GetCollection(), root.get());
}

TEST(JsonObjectIterator, VisitsObjectMembersOnly)
{
    auto root = JsonObjectCollection::Create();
    root->Insert("a", JsonObject::Create(1));
    JsonObjectCollection* b = root->Insert("b", JsonObjectCollection::Create());
    root->Insert("c", JsonObject::Create("text"));
    JsonObjectCollection* d = root->Insert("d", JsonObjectCollection::Create());
    root->Insert("e", JsonArrayCollection::Create());

    std::vector<std::string> names;
    std::vector<JsonObjectCollection*> objects;
    for (const auto& item : JsonObjectIterator::Over(root.get())) {
        names.push_back(Std(item.GetName()));
        objects.push_back(item.accessor());
    }
    EXPECT_EQ(names, (Names { "b", "d" }));
    EXPECT_EQ(objects, (std::vector<JsonObjectCollection*> { b, d }));

    // Stepping by hand ends with the empty name and stays at the end.
    JsonObjectIterator it(root->begin(), root->end());
    EXPECT_EQ(Std(it->GetName()), "b");
    it.Next();
    it.Next();
    EXPECT_TRUE(it.IsAtEnd());
    EXPECT_EQ(&it->GetName(), &JsonObject::EmptyText());
    EXPECT_EQ(it->GetObject(), nullptr);
    it.Next();
    EXPECT_TRUE(it.IsAtEnd());
}

TEST(JsonObjectIterator, EmptyWithoutObjectMembers)
{
    auto root = JsonObjectCollection::Create();
    root->Insert("a", JsonObject::Create(1));
    root->Insert("b", JsonArrayCollection::Create());
    const auto range = JsonObjectIterator::Over(root.get());
    EXPECT_TRUE(range.begin() == range.end());
    const auto none = JsonObjectIterator::Over(nullptr);
    EXPECT_TRUE(none.begin() == none.end());
}

TEST(JsonObjectIdIndex, FindsObjectsByTheirId)
{
    const ObjectId first(0x60000000u, 0x111111u, 0x2222u, 0x000010u);
    // Same bucket as the first: the counter differs by 256.
    const ObjectId sameBucket(0x60000000u, 0x111111u, 0x2222u, 0x000110u);
    ASSERT_EQ(first.GetBucket(), sameBucket.GetBucket());

    auto objects = JsonArrayCollection::Create();
    JsonObjectCollection* a = objects->Append(JsonObjectCollection::Create());
    a->Insert("_id", JsonObject::Create(first.ToString()));
    objects->Append(JsonObject::Create(5)); // not an object: skipped
    JsonObjectCollection* b = objects->Append(JsonObjectCollection::Create());
    b->Insert("_id", JsonObject::Create(sameBucket)); // an id node reads the same

    JsonObjectIdIndex index(objects.get());
    EXPECT_FALSE(index.IsEmpty());
    EXPECT_EQ(index.GetObjects().Count(), 2);
    EXPECT_EQ(index.Find(first), a);
    EXPECT_EQ(index.Find(sameBucket), b);
    EXPECT_EQ(index.Find(ObjectId(1, 1, 1, 1)), nullptr);

    EXPECT_TRUE(index.Remove(first));
    EXPECT_FALSE(index.Remove(first));
    EXPECT_EQ(index.Find(first), nullptr);
    EXPECT_EQ(index.Find(sameBucket), b);
    EXPECT_EQ(index.GetObjects()[0], nullptr);
    EXPECT_EQ(index.GetObjects()[1], b);
}

TEST(JsonObjectIdIndex, ItemsWithoutIdShareTheNullId)
{
    auto objects = JsonArrayCollection::Create();
    JsonObjectCollection* first = objects->Append(JsonObjectCollection::Create());
    JsonObjectCollection* second = objects->Append(JsonObjectCollection::Create());
    JsonObjectIdIndex index(objects.get());

    EXPECT_EQ(index.Find(ObjectId()), first);
    EXPECT_TRUE(index.Remove(ObjectId()));
    EXPECT_EQ(index.Find(ObjectId()), second);
    EXPECT_TRUE(index.Remove(ObjectId()));
    EXPECT_FALSE(index.Remove(ObjectId()));

    // Removals keep the slots: the index is not empty, it holds only nulls.
    EXPECT_FALSE(index.IsEmpty());
    ASSERT_EQ(index.GetObjects().Count(), 2);
    EXPECT_EQ(index.GetObjects()[0], nullptr);
    EXPECT_EQ(index.GetObjects()[1], nullptr);
}

TEST(JsonObjectIdIndex, AnythingButAnArrayGivesAnEmptyIndex)
{
    auto object = JsonObjectCollection::Create();
    JsonObject number(3);
    for (const JsonObject* value : { static_cast<const JsonObject*>(object.get()), static_cast<const JsonObject*>(&number),
                                     static_cast<const JsonObject*>(nullptr) }) {
        JsonObjectIdIndex index(value);
        EXPECT_TRUE(index.IsEmpty());
        EXPECT_EQ(index.Find(ObjectId()), nullptr);
    }
}
