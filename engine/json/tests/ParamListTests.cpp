#include "engine/json/JsonObject.h"
#include "engine/json/JsonValue.h"
#include "engine/json/ParamList.h"
#include "engine/text/ObjectId.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Kest::JsonArrayCollection;
using Kest::JsonObject;
using Kest::JsonObjectCollection;
using Kest::ParamList;
using Kest::StringT;
using Kest::Json::Value;

namespace {

std::string Str(const StringT<char>& text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

std::vector<std::string> Strs(const std::vector<StringT<char>>* list)
{
    std::vector<std::string> out;
    if (list)
        for (const auto& text : *list)
            out.push_back(Str(text));
    return out;
}

Value Json(const char* text)
{
    int32_t error = -1;
    Value value = Value::Parse(StringT<char>(text), &error);
    EXPECT_EQ(error, 0) << text;
    return value;
}

// {p: {<name>: <value>}} as a tree.
std::unique_ptr<JsonObjectCollection> TreeWithNested(const char* name, int32_t value)
{
    auto root = JsonObjectCollection::Create();
    auto inner = JsonObjectCollection::Create();
    inner->Insert(name, JsonObject::Create(value));
    root->Insert("p", std::move(inner));
    return root;
}

}

TEST(ParamList, EmptyNamesStoreNothingAndGiveDefaults)
{
    ParamList list;
    EXPECT_TRUE(list.IsEmpty());
    list.SetInt("", 5);
    list.SetString("", "x");
    list.SetFloat("", 1.0f);
    list.SetBool("", true);
    list.SetStringList("", { StringT<char>("x") });
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetInt("", 7), 7);
    EXPECT_EQ(list.GetInt("missing"), 0);
    EXPECT_EQ(list.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_TRUE(list.GetBool("missing", true));
    EXPECT_EQ(Str(list.GetString("missing")), "");
    const StringT<char> fallback("fallback");
    EXPECT_EQ(&list.GetString("missing", fallback), &fallback);
    EXPECT_EQ(list.GetParamList("missing"), nullptr);
    EXPECT_EQ(list.GetList("missing"), nullptr);
    EXPECT_EQ(list.GetIntList("missing"), nullptr);
    EXPECT_EQ(list.GetParamLists("missing"), nullptr);
}

TEST(ParamList, KindsAreSeparate)
{
    ParamList list;
    list.SetInt("a", 5);
    list.SetString("a", "x");
    EXPECT_EQ(list.GetInt("a"), 5);
    EXPECT_EQ(Str(list.GetString("a")), "x");
    EXPECT_EQ(list.GetFloat("a"), 0.0f);   // no float named a
    EXPECT_FALSE(list.GetBool("a", false));
}

TEST(ParamList, SettersReplaceAndShowThroughReferences)
{
    ParamList list("name", "first");
    const StringT<char>& seen = list.GetString("name");
    list.SetString("name", "second");
    EXPECT_EQ(Str(seen), "second");

    list.SetStringList("l", { StringT<char>("a"), StringT<char>("b") });
    const auto* strings = list.GetList("l");
    list.SetStringList("l", { StringT<char>("c") });
    EXPECT_EQ(Strs(strings), (std::vector<std::string> { "c" }));
}

TEST(ParamList, CopyIsDeepMoveEmptiesTheSource)
{
    ParamList source;
    source.SetInt("i", 1);
    source.LoadFromJsonValue(Json("{\"nested\":{\"x\":2},\"list\":[{\"y\":3}]}"));

    ParamList copy(source);
    copy.GetParamList("nested")->SetInt("x", 20);
    EXPECT_EQ(source.GetParamList("nested")->GetInt("x"), 2);
    EXPECT_EQ(copy.GetParamLists("list")->at(0).GetInt("y"), 3);

    ParamList moved(std::move(copy));
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(moved.GetParamList("nested")->GetInt("x"), 20);

    ParamList target;
    target.SetBool("b", true);
    target = std::move(moved);
    EXPECT_TRUE(moved.IsEmpty());
    EXPECT_FALSE(target.GetBool("b", false));   // the target's own maps are gone
    EXPECT_EQ(target.GetInt("i"), 1);
}

TEST(ParamList, CopyAssignmentMakesTheTargetEqualTheSource)
{
    ParamList filled;
    filled.SetInt("i", 1);
    filled.SetString("s", "x");
    filled = ParamList();
    EXPECT_TRUE(filled.IsEmpty());

    ParamList source;
    source.SetFloat("f", 1.5f);
    ParamList target;
    target.SetInt("i", 9);
    target = source;
    EXPECT_EQ(target.GetFloat("f"), 1.5f);
    EXPECT_EQ(target.GetInt("i", -1), -1);
    EXPECT_EQ(source.GetFloat("f"), 1.5f);

    ParamList& same = target;
    target = same;
    EXPECT_EQ(target.GetFloat("f"), 1.5f);

    // Assigning a list its own nested list.
    ParamList outer;
    outer.LoadFromJsonValue(Json("{\"n\":{\"k\":4}}"));
    outer = *outer.GetParamList("n");
    EXPECT_EQ(outer.GetInt("k"), 4);
    EXPECT_EQ(outer.GetParamList("n"), nullptr);
}

TEST(ParamList, LoadsEveryKindFromAJsonValue)
{
    ParamList list;
    list.LoadFromJsonValue(Json(
        "{\"s\":\"text\",\"i\":42,\"big\":4294967303,\"f\":5.0,\"b\":true,\"n\":null,"
        "\"o\":{\"x\":1},\"\":7,\"l\":[\"a\",\"b\"]}"));
    EXPECT_EQ(Str(list.GetString("s")), "text");
    EXPECT_EQ(list.GetInt("i"), 42);
    EXPECT_EQ(list.GetInt("big"), 7);   // low 32 bits
    EXPECT_EQ(list.GetFloat("f"), 5.0f);
    EXPECT_EQ(list.GetInt("f", -1), -1);   // a real is no integer
    EXPECT_TRUE(list.GetBool("b", false));
    ASSERT_NE(list.GetParamList("o"), nullptr);
    EXPECT_EQ(list.GetParamList("o")->GetInt("x"), 1);
    EXPECT_EQ(Strs(list.GetList("l")), (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(list.GetInt("", -1), -1);

    ParamList fromNull;
    fromNull.LoadFromJsonValue(Json("{\"n\":null}"));
    EXPECT_TRUE(fromNull.IsEmpty());
    fromNull.LoadFromJsonValue(Json("[1,2]"));   // not an object
    EXPECT_TRUE(fromNull.IsEmpty());
}

TEST(ParamList, MixedArraysAreSplitByKind)
{
    ParamList list;
    list.LoadFromJsonValue(Json("{\"b\":[1, 2.5, \"x\", {\"c\": true}, false, null, [3], 4]}"));
    ASSERT_NE(list.GetIntList("b"), nullptr);
    EXPECT_EQ(*list.GetIntList("b"), (std::vector<int32_t> { 1, 4 }));
    ASSERT_NE(list.GetFloatList("b"), nullptr);
    EXPECT_EQ(*list.GetFloatList("b"), (std::vector<float> { 2.5f }));
    EXPECT_EQ(Strs(list.GetList("b")), (std::vector<std::string> { "x" }));
    ASSERT_NE(list.GetParamLists("b"), nullptr);
    ASSERT_EQ(list.GetParamLists("b")->size(), 1u);
    EXPECT_TRUE(list.GetParamLists("b")->at(0).GetBool("c", false));
    EXPECT_FALSE(list.GetBool("b", false));   // the boolean item is dropped

    ParamList unusable;
    unusable.LoadFromJsonValue(Json("{\"u\":[true, null, []]}"));
    EXPECT_TRUE(unusable.IsEmpty());   // no usable item creates nothing
}

TEST(ParamList, LoadersAddToWhatIsThere)
{
    ParamList list;
    list.LoadFromJsonValue(Json("{\"l\":[1],\"s\":\"a\"}"));
    list.LoadFromJsonValue(Json("{\"l\":[2],\"t\":\"b\"}"));
    EXPECT_EQ(*list.GetIntList("l"), (std::vector<int32_t> { 1, 2 }));
    EXPECT_EQ(Str(list.GetString("s")), "a");
    EXPECT_EQ(Str(list.GetString("t")), "b");
}

TEST(ParamList, NestedObjectsMergeFromValuesButReplaceFromTrees)
{
    ParamList fromValues;
    fromValues.LoadFromJsonValue(Json("{\"p\":{\"a\":1}}"));
    fromValues.LoadFromJsonValue(Json("{\"p\":{\"b\":2}}"));
    EXPECT_EQ(fromValues.GetParamList("p")->GetInt("a", -1), 1);
    EXPECT_EQ(fromValues.GetParamList("p")->GetInt("b", -1), 2);

    ParamList fromTrees;
    fromTrees.LoadFromJsonObject(TreeWithNested("a", 1).get());
    fromTrees.LoadFromJsonObject(TreeWithNested("b", 2).get());
    EXPECT_EQ(fromTrees.GetParamList("p")->GetInt("a", -1), -1);
    EXPECT_EQ(fromTrees.GetParamList("p")->GetInt("b", -1), 2);
}

TEST(ParamList, LoadsEveryKindFromATree)
{
    const Kest::ObjectId id(0x01020304, 0x050607, 0x0809, 0x0A0B0C);
    auto root = JsonObjectCollection::Create();
    root->Insert("s", JsonObject::Create("text"));
    root->Insert("i", JsonObject::Create(int32_t { 42 }));
    root->Insert("big", JsonObject::Create((int64_t { 1 } << 32) + 7));
    root->Insert("f", JsonObject::Create(5.0f));
    root->Insert("b", JsonObject::Create(true));
    root->Insert("n", JsonObject::Create());
    root->Insert("id", JsonObject::Create(id));
    root->Insert("", JsonObject::Create(int32_t { 7 }));

    auto array = JsonArrayCollection::Create();
    array->Append(JsonObject::Create(int32_t { 1 }));
    array->Append(JsonObject::Create(int64_t { 5 }));
    array->Append(JsonObject::Create(2.5f));
    array->Append(JsonObject::Create("x"));
    auto item = JsonObjectCollection::Create();
    item->Insert("c", JsonObject::Create(true));
    array->Append(std::move(item));
    array->Append(JsonObject::Create(false));
    array->Append(JsonObject::Create(id));   // skipped as an item
    array->Append(JsonObject::Create());
    array->Append(JsonArrayCollection::Create());
    root->Insert("list", std::move(array));
    root->Insert("empty", JsonArrayCollection::Create());

    ParamList list;
    list.LoadFromJsonObject(root.get());
    EXPECT_EQ(Str(list.GetString("s")), "text");
    EXPECT_EQ(list.GetInt("i"), 42);
    EXPECT_EQ(list.GetInt("big"), 7);
    EXPECT_EQ(list.GetFloat("f"), 5.0f);
    EXPECT_TRUE(list.GetBool("b", false));
    EXPECT_EQ(Str(list.GetString("id")), "0102030405060708090a0b0c");
    EXPECT_EQ(list.GetInt("", -1), -1);
    EXPECT_EQ(*list.GetIntList("list"), (std::vector<int32_t> { 1, 5 }));
    EXPECT_EQ(*list.GetFloatList("list"), (std::vector<float> { 2.5f }));
    EXPECT_EQ(Strs(list.GetList("list")), (std::vector<std::string> { "x" }));
    ASSERT_EQ(list.GetParamLists("list")->size(), 1u);
    EXPECT_TRUE(list.GetParamLists("list")->at(0).GetBool("c", false));
    EXPECT_EQ(list.GetIntList("empty"), nullptr);

    ParamList untouched;
    untouched.LoadFromJsonObject(nullptr);
    untouched.LoadFromJsonObject(JsonArrayCollection::Create().get());
    untouched.LoadListFromJsonObject("x", nullptr);
    EXPECT_TRUE(untouched.IsEmpty());
}

TEST(ParamList, BothLoadersAgreeOnAPlainDocument)
{
    const Value value = Json("{\"s\":\"v\",\"i\":3,\"f\":0.5,\"b\":false,\"l\":[\"p\",\"q\"],\"o\":{\"k\":1}}");

    auto root = JsonObjectCollection::Create();
    root->Insert("s", JsonObject::Create("v"));
    root->Insert("i", JsonObject::Create(int32_t { 3 }));
    root->Insert("f", JsonObject::Create(0.5f));
    root->Insert("b", JsonObject::Create(false));
    auto strings = JsonArrayCollection::Create();
    strings->Append(JsonObject::Create("p"));
    strings->Append(JsonObject::Create("q"));
    root->Insert("l", std::move(strings));
    auto inner = JsonObjectCollection::Create();
    inner->Insert("k", JsonObject::Create(int32_t { 1 }));
    root->Insert("o", std::move(inner));

    ParamList first;
    first.LoadFromJsonValue(value);
    ParamList second;
    second.LoadFromJsonObject(root.get());
    for (const ParamList* list : { &first, &second }) {
        EXPECT_EQ(Str(list->GetString("s")), "v");
        EXPECT_EQ(list->GetInt("i"), 3);
        EXPECT_EQ(list->GetFloat("f"), 0.5f);
        EXPECT_FALSE(list->GetBool("b", true));
        EXPECT_EQ(Strs(list->GetList("l")), (std::vector<std::string> { "p", "q" }));
        EXPECT_EQ(list->GetParamList("o")->GetInt("k"), 1);
    }
}
