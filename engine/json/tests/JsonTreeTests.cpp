#include "engine/json/JsonObject.h"
#include "engine/text/Format.h"
#include "engine/text/ObjectId.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Kest;

namespace {

std::vector<std::string> NamesOf(const JsonObjectCollection& object)
{
    std::vector<std::string> names;
    for (const auto& member : object)
        names.emplace_back(member.GetName().data(), static_cast<size_t>(member.GetName().size()));
    return names;
}

std::string Std(StringViewT<char> text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

using Names = std::vector<std::string>;

}

TEST(JsonTree, InsertKeepsOrderAndReplacesInPlace)
{
    auto object = JsonObjectCollection::Create();
    object->Insert("a", JsonObject::Create(1));
    object->Insert("b", JsonObject::Create(2));
    JsonObject* stored = object->Insert("a", JsonObject::Create("new"));

    EXPECT_EQ(NamesOf(*object), (Names { "a", "b" }));
    EXPECT_EQ(object->Find("a"), stored);
    EXPECT_EQ(Std(object->Find("a")->GetStringRef()), "new");
    EXPECT_EQ(object->GetCount(), 2);
}

TEST(JsonTree, ReplacingWithAnotherTypeKeepsThePlace)
{
    auto object = JsonObjectCollection::Create();
    object->Insert("x", JsonObject::Create(1));
    object->Insert("y", JsonObject::Create(2));
    object->Insert("z", JsonObject::Create(3));
    JsonArrayCollection* array = object->Insert("y", JsonArrayCollection::Create());
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(object->FindArray("y"), array);
    EXPECT_EQ(NamesOf(*object), (Names { "x", "y", "z" }));
}

TEST(JsonTree, RemoveClosesTheGap)
{
    auto object = JsonObjectCollection::Create();
    for (const char* name : { "a", "b", "c" })
        object->Insert(name, JsonObject::Create(name));

    std::unique_ptr<JsonObject> removed = object->Remove("a");
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(Std(removed->GetStringRef()), "a");
    EXPECT_EQ(NamesOf(*object), (Names { "b", "c" }));
    EXPECT_EQ(object->Find("a"), nullptr);

    EXPECT_EQ(object->Remove("absent"), nullptr);
    EXPECT_EQ(NamesOf(*object), (Names { "b", "c" }));

    // The name can come back, at the end.
    object->Insert("a", JsonObject::Create(1));
    EXPECT_EQ(NamesOf(*object), (Names { "b", "c", "a" }));
}

TEST(JsonTree, RemoveValueFindsTheMemberByPointer)
{
    auto object = JsonObjectCollection::Create();
    object->Insert("a", JsonObject::Create(1));
    JsonObject* b = object->Insert("b", JsonObject::Create(2));
    object->Insert("c", JsonObject::Create(3));

    std::unique_ptr<JsonObject> taken = object->RemoveValue(b);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->ToInt(), 2);
    EXPECT_EQ(NamesOf(*object), (Names { "a", "c" }));
    EXPECT_EQ(object->Find("b"), nullptr);

    JsonObject stranger(5);
    EXPECT_EQ(object->RemoveValue(&stranger), nullptr);
    EXPECT_EQ(object->RemoveValue(nullptr), nullptr);
    EXPECT_EQ(object->GetCount(), 2);
}

TEST(JsonTree, NamesCompareByteForByteWithTheirLength)
{
    auto object = JsonObjectCollection::Create();
    object->Insert("a", JsonObject::Create(1));
    const char zeroA[] = { 'k', '\0', 'a' };
    const char zeroB[] = { 'k', '\0', 'b' };
    object->Insert(StringViewT<char>(zeroA, 3), JsonObject::Create(2));
    object->Insert(StringViewT<char>(zeroB, 3), JsonObject::Create(3));

    EXPECT_EQ(object->Find("A"), nullptr);
    EXPECT_NE(object->Find("a"), nullptr);
    EXPECT_EQ(object->Find("k"), nullptr);
    EXPECT_EQ(object->Find(StringViewT<char>(zeroA, 3))->ToInt(), 2);
    EXPECT_EQ(object->Find(StringViewT<char>(zeroB, 3))->ToInt(), 3);
    EXPECT_EQ(object->GetCount(), 3);

    // The empty name is a name like any other.
    object->Insert("", JsonObject::Create(4));
    EXPECT_EQ(object->Find("")->ToInt(), 4);
}

TEST(JsonTree, ManyMembersStayFindableAndOrdered)
{
    auto object = JsonObjectCollection::Create();
    for (int i = 0; i < 2000; ++i)
        object->Insert(StringT<char>(std::to_string(1999 - i).c_str()), JsonObject::Create(i));
    ASSERT_EQ(object->GetCount(), 2000);
    for (int i = 0; i < 2000; i += 97)
        EXPECT_EQ(object->Find(StringT<char>(std::to_string(1999 - i).c_str()))->ToInt(), i);
    EXPECT_EQ(Std(*object->GetMembers().front().name), "1999");
    EXPECT_EQ(Std(*object->GetMembers().back().name), "0");
}

// Small objects are searched differently from large ones; every size must
// keep lookups, replacement and removal right, including after a clone.
TEST(JsonTree, RemovingAndReplacingKeepsEveryOtherMemberFindable)
{
    for (const int count : { 4, 16, 17, 18, 40, 300 }) {
        auto object = JsonObjectCollection::Create();
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back("member" + std::to_string(i * 7 % count));
            object->Insert(StringT<char>(names.back().c_str()), JsonObject::Create(i));
        }
        // Replacing keeps the place; removing moves later members down.
        object->Insert(StringT<char>(names[1].c_str()), JsonObject::Create(-1));
        JsonObject* second = object->Find(StringT<char>(names[2].c_str()));
        EXPECT_EQ(object->Remove(StringT<char>(names[0].c_str()))->ToInt(), 0) << count;
        EXPECT_EQ(object->RemoveValue(second)->ToInt(), 2) << count;
        EXPECT_EQ(object->Find(StringT<char>(names[0].c_str())), nullptr) << count;
        EXPECT_EQ(object->Find(StringT<char>(names[2].c_str())), nullptr) << count;

        const auto copy = object->Clone();
        for (const JsonObjectCollection* tree : { object.get(), copy->AsObject() }) {
            ASSERT_EQ(tree->GetCount(), count - 2) << count;
            EXPECT_EQ(tree->Find(StringT<char>(names[1].c_str()))->ToInt(), -1) << count;
            EXPECT_EQ(Std(*tree->GetMembers().front().name), names[1]) << count;
            for (int i = 3; i < count; ++i) {
                EXPECT_EQ(Std(*tree->GetMembers()[size_t(i - 2)].name), names[size_t(i)]) << count;
                const JsonObject* found = tree->Find(StringT<char>(names[size_t(i)].c_str()));
                ASSERT_NE(found, nullptr) << count << " " << names[size_t(i)];
                EXPECT_EQ(found->ToInt(), i) << count;
            }
        }
        // Appending after removals still finds old and new members.
        object->Insert("late", JsonObject::Create(99));
        EXPECT_EQ(object->Find("late")->ToInt(), 99) << count;
        EXPECT_EQ(object->Find(StringT<char>(names[count - 1].c_str()))->ToInt(), count - 1) << count;
        object->Clear();
        EXPECT_EQ(object->Find("late"), nullptr) << count;
    }
}

TEST(JsonTree, NullValuesAreNotStored)
{
    auto object = JsonObjectCollection::Create();
    EXPECT_EQ(object->Insert("a", std::unique_ptr<JsonObject>()), nullptr);
    EXPECT_EQ(object->Insert("b", std::unique_ptr<JsonObjectCollection>()), nullptr);
    EXPECT_TRUE(object->IsEmpty());

    auto array = JsonArrayCollection::Create();
    EXPECT_EQ(array->Append(std::unique_ptr<JsonObject>()), nullptr);
    EXPECT_EQ(array->GetCount(), 0);
}

TEST(JsonTree, TextHashTakesBytesAsSigned)
{
    const char e9[] = { '\xE9' };
    EXPECT_EQ(HashText(StringViewT<char>(e9, 1)), 177550u); // 5381 * 33 - 23
    EXPECT_EQ(HashText(StringViewT<char>("")), 5381u);
    EXPECT_EQ(HashTextPair("ab", ""), HashText("ab") ^ 5381u);
    EXPECT_EQ(HashTextPair("ab", "cd"), HashText("ab") ^ HashText("cd"));
    EXPECT_EQ(HashTextPair(nullptr, "cd"), 5381u ^ HashText("cd"));
}

TEST(JsonTree, TypeCodesAndBrackets)
{
    struct Case {
        std::unique_ptr<JsonObject> node;
        int32_t code;
        char opening;
        char closing;
    };
    Case cases[] = {
        { JsonObject::Create(), 0, ' ', ' ' },
        { JsonObject::Create(true), 1, ' ', ' ' },
        { JsonObject::Create(int32_t(1)), 2, ' ', ' ' },
        { JsonObject::Create(int64_t(1)), 3, ' ', ' ' },
        { JsonObject::Create(1.0f), 4, ' ', ' ' },
        { JsonObject::Create("s"), 5, ' ', ' ' },
        { JsonObject::Create(ObjectId(1, 2, 3, 4)), 6, ' ', ' ' },
        { JsonArrayCollection::Create(), 7, '[', ']' },
        { JsonObjectCollection::Create(), 8, '{', '}' },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(c.node->GetType()), c.code);
        EXPECT_EQ(c.node->OpeningChar(), c.opening) << c.code;
        EXPECT_EQ(c.node->ClosingChar(), c.closing) << c.code;
        EXPECT_EQ(c.node->IsNumber(), c.code >= 2 && c.code <= 4) << c.code;
        EXPECT_EQ(c.node->IsString(), c.code == 5) << c.code;
        EXPECT_EQ(c.node->AsArray() != nullptr, c.code == 7) << c.code;
        EXPECT_EQ(c.node->AsObject() != nullptr, c.code == 8) << c.code;
    }
}

TEST(JsonTree, StringFactoriesCopyTheText)
{
    StringT<char> source("a fairly long text beyond the inline size");
    const auto fromString = JsonObject::Create(source);
    source = "changed";
    EXPECT_EQ(Std(fromString->GetStringRef()), "a fairly long text beyond the inline size");
    EXPECT_EQ(fromString->GetStringRef().c_str()[fromString->GetStringRef().size()], '\0');

    const char bytes[] = { 'a', '\0', 'b' };
    EXPECT_EQ(JsonObject::Create(StringViewT<char>(bytes, 3))->GetStringRef().size(), 3);
    EXPECT_EQ(JsonObject::Create(static_cast<const char*>(nullptr))->GetStringRef().size(), 0);
    EXPECT_TRUE(JsonObject::Create("")->IsString());

    // Non-strings hand out the one shared empty text.
    EXPECT_EQ(&JsonObject(5).GetStringRef(), &JsonObject::EmptyText());
}

// The conversion table of a value, row by row.
TEST(JsonTree, ConversionTable)
{
    struct Row {
        const char* what;
        std::function<std::unique_ptr<JsonObject>()> make;
        bool toBool;
        int32_t toInt;
        int64_t toInt64;
        uint32_t toUInt;
        float toFloat;
        const char* toString;
    };
    const int64_t big = (int64_t(1) << 32) + 7;
    const Row rows[] = {
        { "null", [] { return JsonObject::Create(); }, false, 0, 0, 0, 0.0f, "" },
        { "true", [] { return JsonObject::Create(true); }, true, 1, 1, 1, 1.0f, "true" },
        { "false", [] { return JsonObject::Create(false); }, false, 0, 0, 0, 0.0f, "false" },
        { "int -7", [] { return JsonObject::Create(int32_t(-7)); }, true, -7, -7, 4294967289u, -7.0f, "-7" },
        { "int 0", [] { return JsonObject::Create(int32_t(0)); }, false, 0, 0, 0, 0.0f, "0" },
        { "int64 2^32+7", [&] { return JsonObject::Create(big); }, true, 7, big, 7, static_cast<float>(big),
          "4294967303" },
        { "int64 -1", [] { return JsonObject::Create(int64_t(-1)); }, true, -1, -1, 4294967295u, -1.0f, "-1" },
        { "float -2.9", [] { return JsonObject::Create(-2.9f); }, true, -2, -2, 4294967294u, -2.9f,
          "-2.900000" },
        { "float 1.5", [] { return JsonObject::Create(1.5f); }, true, 1, 1, 1, 1.5f, "1.500000" },
        { "float 0", [] { return JsonObject::Create(0.0f); }, false, 0, 0, 0, 0.0f, "0.000000" },
        { "string TRUE", [] { return JsonObject::Create("TRUE"); }, true, 0, 0, 0, 0.0f, "TRUE" },
        { "string True", [] { return JsonObject::Create("True"); }, true, 0, 0, 0, 0.0f, "True" },
        { "string 1", [] { return JsonObject::Create("1"); }, false, 1, 1, 1, 1.0f, "1" },
        { "string yes", [] { return JsonObject::Create("yes"); }, false, 0, 0, 0, 0.0f, "yes" },
        { "string blank 42", [] { return JsonObject::Create(" 42"); }, false, 42, 42, 42, 42.0f, " 42" },
        { "string -3x", [] { return JsonObject::Create("-3x"); }, false, -3, -3, 4294967293u, -3.0f, "-3x" },
        { "string 11 digits", [] { return JsonObject::Create("12345678901"); }, false, 0, 12345678901LL,
          3755744309u, 12345678901.0f, "12345678901" },
        { "string 2.5", [] { return JsonObject::Create("2.5"); }, false, 2, 2, 2, 2.5f, "2.5" },
        { "string empty", [] { return JsonObject::Create(""); }, false, 0, 0, 0, 0.0f, "" },
        { "array", [] { return JsonArrayCollection::Create(); }, false, 0, 0, 0, 0.0f, "" },
        { "object", [] { return JsonObjectCollection::Create(); }, false, 0, 0, 0, 0.0f, "" },
    };
    for (const Row& row : rows) {
        const auto node = row.make();
        EXPECT_EQ(node->ToBool(), row.toBool) << row.what;
        EXPECT_EQ(node->ToInt(), row.toInt) << row.what;
        EXPECT_EQ(node->ToInt64(), row.toInt64) << row.what;
        EXPECT_EQ(node->ToUInt(), row.toUInt) << row.what;
        EXPECT_FLOAT_EQ(node->ToFloat(), row.toFloat) << row.what;
        EXPECT_EQ(Std(node->ToString()), row.toString) << row.what;
    }
}

TEST(JsonTree, FloatsBeyondTheIntegerRangeDoNotMisbehave)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(JsonObject(nan).ToBool());
    // Truncation of a value no integer holds gives the integer's minimum, as
    // the processor's own conversion does.
    EXPECT_EQ(JsonObject(nan).ToInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(JsonObject(3e9f).ToInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(JsonObject(3e9f).ToInt64(), 3000000000LL);
    EXPECT_EQ(JsonObject(3e9f).ToUInt(), 3000000000u);
    EXPECT_EQ(JsonObject(1e30f).ToInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(JsonObject(-2147483648.0f).ToInt(), std::numeric_limits<int32_t>::min());
    // "%f" of the largest float is written in full, not cut.
    EXPECT_EQ(Std(JsonObject(3.0e38f).ToString()), "300000000549775575777803994281145270272.000000");
}

TEST(JsonTree, ObjectIdConversions)
{
    const ObjectId id(0x5F000001u, 0xABCDEFu, 0x1234u, 0x000042u);
    const std::string text = Std(id.ToString());
    ASSERT_EQ(text.size(), 24u);

    EXPECT_EQ(JsonObject::Create(id)->ToObjectId(), id);
    EXPECT_EQ(Std(JsonObject::Create(id)->ToString()), text);
    EXPECT_FALSE(JsonObject::Create(id)->ToBool());
    EXPECT_EQ(JsonObject::Create(id)->ToInt(), 0);
    EXPECT_EQ(JsonObject::Create(text.c_str())->ToObjectId(), id);
    EXPECT_TRUE(JsonObject::Create((text + "0").c_str())->ToObjectId().IsNull());
    EXPECT_TRUE(JsonObject(int32_t(5)).ToObjectId().IsNull());
    EXPECT_TRUE(JsonObject().ToObjectId().IsNull());
}

TEST(JsonTree, CollectionLookupsByKind)
{
    auto object = JsonObjectCollection::Create();
    JsonArrayCollection* list = object->Insert("list", JsonArrayCollection::Create());
    JsonObjectCollection* child = object->Insert("child", JsonObjectCollection::Create());
    object->Insert("n", JsonObject::Create(12));

    EXPECT_EQ(object->FindArray("list"), list);
    EXPECT_EQ(object->FindArray("child"), nullptr);
    EXPECT_EQ(object->FindObject("child"), child);
    EXPECT_EQ(object->FindObject("n"), nullptr);
    EXPECT_EQ(object->FindObject("absent"), nullptr);
    EXPECT_EQ(Std(object->GetString("n", StringT<char>("d"))), "12");
    EXPECT_EQ(Std(object->GetString("list", StringT<char>("d"))), "");
    EXPECT_EQ(Std(object->GetString("absent", StringT<char>("d"))), "d");
}

TEST(JsonTree, MemberCursorEndsWithEmptyNameAndNoValue)
{
    auto object = JsonObjectCollection::Create();
    object->Insert("only", JsonObject::Create(1));
    JsonObjectCollection::Iterator cursor = object->begin();
    EXPECT_EQ(Std(cursor.GetName()), "only");
    EXPECT_EQ(cursor.GetValue()->ToInt(), 1);
    ++cursor;
    EXPECT_TRUE(cursor == object->end());
    EXPECT_EQ(&cursor.GetName(), &JsonObject::EmptyText());
    EXPECT_EQ(cursor.GetValue(), nullptr);
    ++cursor; // stepping at the end stays there
    EXPECT_TRUE(cursor == object->end());

    const auto empty = JsonObjectCollection::Create();
    EXPECT_TRUE(empty->begin() == empty->end());
}

TEST(JsonTree, ArrayItems)
{
    auto array = JsonArrayCollection::Create();
    array->Append(JsonObject::Create(1));
    JsonObjectCollection* object = array->Append(JsonObjectCollection::Create());
    array->Append(JsonObject::Create("x"));
    EXPECT_EQ(array->GetCount(), 3);
    EXPECT_EQ(array->GetAt(1), object);
    EXPECT_EQ(array->GetAt(-1), nullptr);
    EXPECT_EQ(array->GetAt(3), nullptr);
    array->Clear();
    EXPECT_TRUE(array->IsEmpty());
}

TEST(JsonTree, ClearForgetsEverything)
{
    auto object = JsonObjectCollection::Create();
    object->Insert("a", JsonObject::Create(1));
    auto inner = JsonArrayCollection::Create();
    inner->Append(JsonObject::Create(2));
    object->Insert("b", std::move(inner));
    for (int32_t i = 0; i < 40; ++i)
        object->Insert(StringT<char>("m") + StringFormat("%d", i), JsonObject::Create(i));
    object->Clear();
    EXPECT_TRUE(object->IsEmpty());
    EXPECT_EQ(object->Find("a"), nullptr);
    EXPECT_EQ(object->Find("m7"), nullptr);
    object->Insert("a", JsonObject::Create(3));
    EXPECT_EQ(object->Find("a")->ToInt(), 3);
}

TEST(JsonTree, CloneIsDeepAndKeepsOrder)
{
    auto source = JsonObjectCollection::Create();
    source->Insert("z", JsonObject::Create(1));
    JsonArrayCollection* list = source->Insert("a", JsonArrayCollection::Create());
    list->Append(JsonObject::Create("item"));
    list->Append(JsonObject::Create(ObjectId(1, 2, 3, 4)));
    list->Append(JsonObject::Create());
    JsonObjectCollection* child = source->Insert("m", JsonObjectCollection::Create());
    child->Insert("deep", JsonObject::Create(2.5f));

    const std::unique_ptr<JsonObject> cloned = source->Clone();
    JsonObjectCollection* copy = cloned->AsObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(NamesOf(*copy), (Names { "z", "a", "m" }));

    JsonArrayCollection* copiedList = copy->FindArray("a");
    ASSERT_NE(copiedList, nullptr);
    ASSERT_EQ(copiedList->GetCount(), 3);
    EXPECT_NE(copiedList, list);
    EXPECT_EQ(Std(copiedList->GetAt(0)->GetStringRef()), "item");
    EXPECT_EQ(copiedList->GetAt(1)->ToObjectId(), ObjectId(1, 2, 3, 4));
    EXPECT_TRUE(copiedList->GetAt(2)->IsNull());
    EXPECT_FLOAT_EQ(copy->FindObject("m")->Find("deep")->ToFloat(), 2.5f);

    // Changing the copy leaves the source as it was.
    copy->FindObject("m")->Insert("deep", JsonObject::Create(9));
    copy->Remove("z");
    copiedList->Clear();
    EXPECT_FLOAT_EQ(child->Find("deep")->ToFloat(), 2.5f);
    EXPECT_NE(source->Find("z"), nullptr);
    EXPECT_EQ(list->GetCount(), 3);
}

TEST(JsonTree, TextFormOfATree)
{
    auto root = JsonObjectCollection::Create();
    root->Insert("name", JsonObject::Create("island"));
    root->Insert("level", JsonObject::Create(3));

    StringT<char> text;
    JsonError code = static_cast<JsonError>(-1);
    ASSERT_TRUE(JsonObject::ToJsonText(root.get(), text, &code));
    EXPECT_EQ(code, JsonError::None);
    const std::string written = Std(text);
    EXPECT_EQ(written.front(), '{');
    EXPECT_NE(written.find("\"name\""), std::string::npos);
    EXPECT_LT(written.find("\"name\""), written.find("\"level\""));
    EXPECT_EQ(Std(JsonObject::ToJsonText(root.get())), written);
}

TEST(JsonTree, ResultKindNames)
{
    EXPECT_EQ(JsonErrorCount, 10);
    struct Case {
        int32_t value;
        const char* name;
    };
    const Case cases[] = {
        { 0, "None" },
        { 1, "SyntaxException" },
        { 2, "UnsupportedFormatException" },
        { 5, "InsufficientStorageException" },
        { 8, "UnexpectedFileEnd" },
        { 9, "UnexpectedStringIndex" },
        { 10, "UnknownException" },
        { -1, "UnknownException" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GetJsonErrorName(static_cast<JsonError>(c.value)), c.name) << c.value;
    EXPECT_EQ(static_cast<int32_t>(JsonError::FileWriteException), 6);
    EXPECT_EQ(static_cast<int32_t>(JsonError::FileReadException), 7);
}

TEST(JsonTree, JoiningATreeCopiesItIntoTheTarget)
{
    auto target = JsonObjectCollection::Create();
    auto given = JsonObjectCollection::Create();
    JsonArrayCollection* list = given->Insert("list", JsonArrayCollection::Create());
    list->Append(JsonObject::Create("text"));
    list->Append(JsonObject::Create(ObjectId(1, 2, 3, 4)));
    const JsonObject* givenRoot = given.get();

    JsonObjectCollection* stored = target->Insert("given", std::move(given));
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, givenRoot);
    EXPECT_EQ(target->FindObject("given"), stored);
    // What was built in the given tree arrives whole, and keeps working in the
    // target after the given tree is gone.
    JsonArrayCollection* copied = stored->FindArray("list");
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->GetCount(), 2);
    EXPECT_EQ(copied->GetAt(0)->GetStringRef(), "text");
    EXPECT_EQ(copied->GetAt(1)->ToObjectId(), ObjectId(1, 2, 3, 4));
    copied->Append(JsonObject::Create(7));
    EXPECT_EQ(copied->GetAt(2)->ToInt(), 7);
}

TEST(JsonTree, ATakenValueOutlivesItsTree)
{
    auto tree = JsonObjectCollection::Create();
    JsonArrayCollection* list = tree->Insert("list", JsonArrayCollection::Create());
    list->Append(JsonObject::Create("kept after the tree is gone"));
    tree->Insert("other", JsonObject::Create(1));

    std::unique_ptr<JsonObject> taken = tree->Remove("list");
    tree.reset();
    ASSERT_NE(taken, nullptr);
    ASSERT_NE(taken->AsArray(), nullptr);
    EXPECT_EQ(taken->AsArray()->GetAt(0)->GetStringRef(), "kept after the tree is gone");
}

TEST(JsonTree, CollectionsHeldByValueMakeTheirOwnMemory)
{
    JsonObjectCollection object;
    JsonArrayCollection array;
    EXPECT_TRUE(object.IsEmpty());
    EXPECT_TRUE(array.GetItems().empty());
    EXPECT_EQ(object.Find("a"), nullptr);
    for (int32_t i = 0; i < 100; ++i) {
        object.Insert("n" + StringFormat("%d", i), JsonObject::Create(i));
        array.Append(JsonObject::Create(StringFormat("item %d", i)));
    }
    EXPECT_EQ(object.Find("n57")->ToInt(), 57);
    EXPECT_EQ(array.GetAt(99)->GetStringRef(), "item 99");
    const std::unique_ptr<JsonObject> copy = object.Clone();
    EXPECT_EQ(copy->AsObject()->Find("n99")->ToInt(), 99);
}
