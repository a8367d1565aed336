#include "engine/io/File.h"
#include "engine/io/MemoryStream.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonTextReader.h"
#include "engine/ui/JsonReadOnlyInheritanceWrapper.h"
#include "engine/ui/JsonReadOnlyWrapper.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Kest;
using namespace Kest::Testing;

namespace {

std::string Std(const StringT<char>& text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

std::unique_ptr<JsonObject> ReadJsonFile(const std::string& path)
{
    auto file = File::OpenRead(StringT<char>(path.c_str()));
    if (file == nullptr)
        return nullptr;
    return JsonTextReader::ReadStream(file.get());
}

std::unique_ptr<JsonObject> ReadJsonText(const std::string& text)
{
    MemoryStream stream(text.data(), static_cast<int32_t>(text.size()));
    return JsonTextReader::ReadStream(&stream);
}

// A building's own description over its class's description, over a base that
// the one level of inheritance must never reach. Written by Python's json
// module so the wrappers see the trees the engine's reader makes of real files.
const char* const MakeDocuments = R"PY(
import json, sys
own = {
    'flag': True, 'count': 42, 'big': 2**40, 'ratio': 0.25, 'digits': '17', 'yes': 'TRUE', 'no': 'yes',
    'a/b': 9,
    'a': {'b': [{'c': 5}, 7, 'x'], 'scalar': 4},
    '': [{'v': 11}],
    'size': '12', 'items': 3, 'shadowed': 'text',
    'pos': '3 -4', 'hex': '0x10 010', 'rect': '1 2 3 4', 'frect': '0.5 1.5 2 3', 'triple': '1.5 2', 'junk': 'x 1',
    'duration': '1h30m',
    'id': '0123456789abcdef01234567',
    'nested': {'id': '00000000000000000000000a'},
}
parent = {
    'size': 7, 'items': [1, 2, 3], 'inheritedOnly': 'from parent', 'speed': 2.5, 'enabled': 'true',
    'a': {'b': [{'c': 1}, {'c': 6}], 'd': {'e': 'deep'}},
    'parentPos': '10 20', 'obj': {'k': 1}, 'shadowed': {'k': 2},
    'parentId': 'ffffffffffffffffffffffff',
}
base = {'onlyInBase': 99, 'baseObj': {'k': 3}}
for name, doc in (('own', own), ('parent', parent), ('base', base)):
    with open(sys.argv[1] + '/' + name + '.json', 'w', encoding='utf-8') as f:
        json.dump(doc, f, indent=2)
)PY";

class ReadOnlyJson : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TempDir dir;
        dir.WriteFile("make.py", MakeDocuments);
        ASSERT_EQ(RunCommand("python3 '" + (dir / "make.py") + "' '" + dir.Path().string() + "'"), 0);
        s_own = ReadJsonFile(dir / "own.json").release();
        s_parent = ReadJsonFile(dir / "parent.json").release();
        s_base = ReadJsonFile(dir / "base.json").release();
        ASSERT_TRUE(s_own != nullptr && s_own->IsObject());
        ASSERT_TRUE(s_parent != nullptr && s_parent->IsObject());
        ASSERT_TRUE(s_base != nullptr && s_base->IsObject());
    }

    static void TearDownTestSuite()
    {
        delete s_own;
        delete s_parent;
        delete s_base;
        s_own = s_parent = s_base = nullptr;
    }

    static JsonObject* s_own;
    static JsonObject* s_parent;
    static JsonObject* s_base;

    // base <- parent <- own, each an inheritance wrapper.
    JsonReadOnlyInheritanceWrapper m_baseView { s_base, nullptr };
    JsonReadOnlyInheritanceWrapper m_parentView { s_parent, &m_baseView };
    JsonReadOnlyInheritanceWrapper m_ownView { s_own, &m_parentView };
    JsonReadOnlyWrapper m_flat { s_own };
};

JsonObject* ReadOnlyJson::s_own = nullptr;
JsonObject* ReadOnlyJson::s_parent = nullptr;
JsonObject* ReadOnlyJson::s_base = nullptr;

}

TEST_F(ReadOnlyJson, ScalarsConvertTheMemberWhateverItsType)
{
    for (const JsonReadOnlyWrapper* view : { static_cast<const JsonReadOnlyWrapper*>(&m_flat),
                                             static_cast<const JsonReadOnlyWrapper*>(&m_ownView) }) {
        EXPECT_TRUE(view->GetBool("flag"));
        EXPECT_TRUE(view->GetBool("count"));
        EXPECT_TRUE(view->GetBool("yes"));       // "true" in any case
        EXPECT_FALSE(view->GetBool("no", true)); // any other text is false
        EXPECT_EQ(view->GetInt("count"), 42);
        EXPECT_EQ(view->GetInt("digits"), 17);
        EXPECT_EQ(view->GetInt("flag"), 1);
        EXPECT_EQ(view->GetInt("ratio", -1), 0);
        EXPECT_EQ(view->GetInt("big"), 0); // the low word of 2^40
        EXPECT_EQ(view->GetInt64("big"), int64_t { 1 } << 40);
        EXPECT_EQ(view->GetInt64("count", -1), 42);
        EXPECT_FLOAT_EQ(view->GetFloat("ratio"), 0.25f);
        EXPECT_FLOAT_EQ(view->GetFloat("count"), 42.0f);
        EXPECT_EQ(Std(view->GetString("count")), "42");
        EXPECT_EQ(Std(view->GetString("flag")), "true");
        EXPECT_EQ(Std(view->GetString("digits", "default")), "17");
        // An object has no text form; it exists, so the default is not used.
        EXPECT_EQ(Std(view->GetString("a", "default")), "");
    }
}

TEST_F(ReadOnlyJson, MissingMembersGiveTheDefaults)
{
    for (const JsonReadOnlyWrapper* view : { static_cast<const JsonReadOnlyWrapper*>(&m_flat),
                                             static_cast<const JsonReadOnlyWrapper*>(&m_ownView) }) {
        EXPECT_FALSE(view->GetBool("missing"));
        EXPECT_TRUE(view->GetBool("missing", true));
        EXPECT_EQ(view->GetInt("missing"), 0);
        EXPECT_EQ(view->GetInt("missing", -7), -7);
        EXPECT_EQ(view->GetInt64("missing"), 0);
        EXPECT_EQ(view->GetInt64("missing", int64_t { -1 } << 40), int64_t { -1 } << 40);
        EXPECT_EQ(view->GetFloat("missing"), 0.0f);
        EXPECT_EQ(view->GetFloat("missing", 1.5f), 1.5f);
        EXPECT_EQ(Std(view->GetString("missing")), "");
        EXPECT_EQ(Std(view->GetString("missing", "fallback")), "fallback");
        EXPECT_EQ(view->GetArray("missing"), nullptr);
        EXPECT_EQ(view->GetObject("missing"), nullptr);
        StringT<char> text("untouched");
        bool flag = true;
        FloatTriple triple { 1.0f, 2.0f, 3.0f };
        EXPECT_FALSE(view->TryGetString("missing", text));
        EXPECT_FALSE(view->TryGetBool("missing", flag));
        EXPECT_FALSE(view->TryGetFloatTriple("missing", triple));
        EXPECT_EQ(Std(text), "untouched");
        EXPECT_TRUE(flag);
        EXPECT_EQ(triple, (FloatTriple { 1.0f, 2.0f, 3.0f }));
    }
}

TEST_F(ReadOnlyJson, ArraysAndObjectsOnlyWithTheirOwnType)
{
    auto fallbackArray = JsonArrayCollection::Create();
    auto fallbackObject = JsonObjectCollection::Create();
    ASSERT_NE(m_flat.GetObject("a"), nullptr);
    EXPECT_EQ(m_flat.GetObject("a")->GetCount(), 2);
    EXPECT_EQ(m_flat.GetArray("a"), nullptr);
    EXPECT_EQ(m_flat.GetArray("a", fallbackArray.get()), fallbackArray.get());
    EXPECT_EQ(m_flat.GetObject("count", fallbackObject.get()), fallbackObject.get());
    EXPECT_EQ(m_flat.GetArray("items", fallbackArray.get()), fallbackArray.get());
    ASSERT_NE(m_flat.GetArray(""), nullptr); // an empty name is a name like any other
    EXPECT_EQ(m_flat.GetArray("")->GetCount(), 1);
}

TEST_F(ReadOnlyJson, OnlyTheInheritanceWrapperWalksSlashPaths)
{
    // The flat view takes the key as one member name, and "a/b" is one here.
    EXPECT_EQ(m_flat.GetInt("a/b"), 9);
    EXPECT_EQ(m_flat.GetInt("a/b[0]/c", -1), -1);
    EXPECT_EQ(m_ownView.GetInt("a/b"), 0); // the array a.b converts to 0
    EXPECT_NE(m_ownView.GetArray("a/b"), nullptr);
    EXPECT_EQ(m_ownView.GetInt("a/b[0]/c"), 5);
    EXPECT_EQ(m_ownView.GetInt("a/scalar"), 4);
}

TEST(JsonReadOnlyInheritanceWrapperPath, ResolvesNamesIndexesAndRefusesBadSteps)
{
    auto doc = ReadJsonText(R"({"a": {"b": [{"c": 5}, 7, {"c": "six"}], "scalar": 4, "obj": {"x": 1}},
                               "": [{"v": 11}], "weird]": 1, "list": [[{"c": 1}]]})");
    ASSERT_TRUE(doc != nullptr && doc->IsObject());
    JsonObjectCollection* root = doc->AsObject();

    struct Case {
        const char* path;
        const char* text; // ToString of the result, or nullptr when nothing resolves
    };
    const Case cases[] = {
        { "a/b[0]/c", "5" },
        { "/a//b[0]/c/", "5" },       // empty parts are dropped
        { "a/b[2]/c", "six" },
        { "a/b[+0]/c", "5" },         // an optional sign
        { "a/b[ 0]/c", "5" },         // leading white space before the number
        { "a/b[0]x/c", "5" },         // text after the last "]" is not read
        { "a/b[1]/c", nullptr },      // element 1 is a number, not an object
        { "a/b[1]", nullptr },
        { "a/b[3]/c", nullptr },      // past the end
        { "a/b[-1]/c", nullptr },     // negative index
        { "a/b[0/c", nullptr },       // "[" without "]"
        { "a/b]0[/c", nullptr },      // "]" only before "["
        { "a/b0]/c", nullptr },       // "]" without "["
        { "weird]", nullptr },        // such a member cannot be named
        { "a/b/c", nullptr },         // an array is not an object
        { "a/scalar/x", nullptr },    // a number has no members
        { "a/obj[0]", nullptr },      // an object is not an array
        { "a/missing", nullptr },
        { "a/scalar", "4" },
        { "[0]/v", "11" },            // the array whose name is empty
        { "list[0]", nullptr },       // an array element that is an array
        { "", nullptr },
        { "/", nullptr },
        { "//", nullptr },
    };
    for (const Case& c : cases) {
        JsonObject* value = JsonReadOnlyInheritanceWrapper::ResolvePath(root, c.path);
        if (c.text == nullptr)
            EXPECT_EQ(value, nullptr) << c.path;
        else if (value == nullptr)
            ADD_FAILURE() << c.path << " resolved to nothing";
        else
            EXPECT_EQ(Std(value->ToString()), c.text) << c.path;
    }
    EXPECT_EQ(JsonReadOnlyInheritanceWrapper::ResolvePath(root, "a"), root->FindObject("a"));
    EXPECT_EQ(JsonReadOnlyInheritanceWrapper::ResolvePath(root, "a/obj"), root->FindObject("a")->FindObject("obj"));
    EXPECT_EQ(JsonReadOnlyInheritanceWrapper::ResolvePath(nullptr, "a"), nullptr);
}

TEST_F(ReadOnlyJson, OwnMembersFirstThenTheParentOnly)
{
    // The parent answers what the own object does not hold, paths included.
    EXPECT_EQ(Std(m_ownView.GetString("inheritedOnly")), "from parent");
    EXPECT_FLOAT_EQ(m_ownView.GetFloat("speed"), 2.5f);
    EXPECT_TRUE(m_ownView.GetBool("enabled"));
    EXPECT_EQ(Std(m_ownView.GetString("a/d/e")), "deep");
    EXPECT_EQ(m_ownView.GetInt("a/b[0]/c"), 5); // own wins
    EXPECT_EQ(m_ownView.GetInt("a/b[1]/c"), 6); // own element 1 is a number: the parent is asked
    EXPECT_EQ(m_ownView.GetInt64("a/b[1]/c"), 6);
    EXPECT_EQ(m_ownView.GetInt("a/b/c", -1), -1);
    // One level only: the parent's own parent is never reached from here.
    EXPECT_EQ(m_parentView.GetInt("onlyInBase"), 99);
    EXPECT_EQ(m_ownView.GetInt("onlyInBase", -1), -1);
    EXPECT_EQ(m_ownView.GetObject("baseObj"), nullptr);
    EXPECT_NE(m_parentView.GetObject("baseObj"), nullptr);

    float speed = 0.0f;
    EXPECT_TRUE(m_ownView.TryGetFloat("speed", speed));
    EXPECT_FLOAT_EQ(speed, 2.5f);
    EXPECT_TRUE(m_ownView.TryGetFloat("ratio", speed));
    EXPECT_FLOAT_EQ(speed, 0.25f);
    float untouched = 3.0f;
    EXPECT_FALSE(m_ownView.TryGetFloat("onlyInBase", untouched));
    EXPECT_EQ(untouched, 3.0f);
}

TEST_F(ReadOnlyJson, AnyOwnScalarWinsButArraysAndObjectsAreLookedUpByType)
{
    // Own "size" is the text "12", the parent's the number 7.
    EXPECT_EQ(m_ownView.GetInt("size"), 12);
    auto fallback = JsonObjectCollection::Create();
    EXPECT_EQ(m_ownView.GetObject("size", fallback.get()), fallback.get());
    // Own "items" is 3, the parent's an array: scalars read the own member,
    // the array getter passes it over.
    EXPECT_EQ(m_ownView.GetInt("items"), 3);
    JsonArrayCollection* items = m_ownView.GetArray("items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items, s_parent->AsObject()->FindArray("items"));
    EXPECT_EQ(items->GetCount(), 3);
    // Own "shadowed" is a text, the parent's an object.
    EXPECT_EQ(Std(m_ownView.GetString("shadowed")), "text");
    EXPECT_EQ(m_ownView.GetObject("shadowed"), s_parent->AsObject()->FindObject("shadowed"));
    // Both own: the own array wins over nothing.
    EXPECT_EQ(m_ownView.GetArray("a/b"), s_own->AsObject()->FindObject("a")->FindArray("b"));
}

TEST_F(ReadOnlyJson, ValuesParsedFromText)
{
    struct PairCase {
        const char* key;
        PointI expected;
    };
    const PairCase pairs[] = {
        { "pos", { 3, -4 } },
        { "hex", { 16, 8 } },        // "%i" reads 0x as hexadecimal and a leading 0 as octal
        { "junk", { 0, 0 } },        // reading stops at the first unreadable number
        { "count", { 42, 0 } },      // a number's text has one number
        { "missing", { 0, 0 } },
        { "parentPos", { 10, 20 } }, // through the inheritance look-up
    };
    for (const PairCase& c : pairs) {
        EXPECT_EQ(m_ownView.GetIntPair(c.key), c.expected) << c.key;
        EXPECT_EQ(m_ownView.GetIntPairAlias(c.key), c.expected) << c.key;
    }
    EXPECT_EQ(m_flat.GetIntPair("parentPos"), (PointI {}));

    EXPECT_EQ(m_flat.GetIntQuad("rect"), (RectI { 1, 2, 3, 4 }));
    EXPECT_EQ(m_flat.GetIntQuad("pos"), (RectI { 3, -4, 0, 0 }));
    EXPECT_EQ(m_flat.GetFloatQuad("frect"), (RectF { 0.5f, 1.5f, 2.0f, 3.0f }));
    EXPECT_EQ(m_flat.GetFloatQuad("missing"), (RectF {}));
    EXPECT_EQ(m_flat.GetFloatTriple("triple"), (FloatTriple { 1.5f, 2.0f, 0.0f }));
    EXPECT_EQ(m_ownView.GetFloatTriple("triple"), (FloatTriple { 1.5f, 2.0f, 0.0f }));
    EXPECT_EQ(m_flat.GetFloatTriple("junk"), (FloatTriple {}));

    FloatTriple triple { 9.0f, 9.0f, 9.0f };
    EXPECT_TRUE(m_ownView.TryGetFloatTriple("triple", triple));
    EXPECT_EQ(triple, (FloatTriple { 1.5f, 2.0f, 0.0f }));
    EXPECT_TRUE(m_ownView.TryGetFloatTriple("junk", triple)); // the member exists, so it is read
    EXPECT_EQ(triple, (FloatTriple {}));

    EXPECT_EQ(m_flat.GetTimeSpan("duration").GetMilliseconds(), 5400000);
    EXPECT_EQ(m_ownView.GetTimeSpan("duration").GetMilliseconds(), 5400000);
    EXPECT_EQ(m_flat.GetTimeSpan("missing").GetMilliseconds(), 0);
}

TEST_F(ReadOnlyJson, ObjectIdsAreAlwaysAFlatOwnLookUp)
{
    const ObjectId expected = ObjectId::FromString("0123456789abcdef01234567");
    ASSERT_FALSE(expected.IsNull());
    EXPECT_EQ(m_flat.GetObjectId("id"), expected);
    EXPECT_EQ(m_ownView.GetObjectId("id"), expected);
    // Neither a path nor the parent is consulted.
    EXPECT_FALSE(m_ownView.GetObject("nested") == nullptr);
    EXPECT_TRUE(m_ownView.GetObjectId("nested/id").IsNull());
    EXPECT_FALSE(m_parentView.GetObjectId("parentId").IsNull());
    EXPECT_TRUE(m_ownView.GetObjectId("parentId").IsNull());
    EXPECT_TRUE(m_flat.GetObjectId("missing").IsNull());
}

TEST_F(ReadOnlyJson, AnEmptyInheritanceWrapperAnswersFromItsParent)
{
    const JsonReadOnlyInheritanceWrapper orphanChild(nullptr, &m_parentView);
    EXPECT_EQ(orphanChild.GetInt("size"), 7);
    EXPECT_EQ(orphanChild.GetInt("a/b[1]/c"), 6);
    EXPECT_EQ(orphanChild.GetArray("items"), s_parent->AsObject()->FindArray("items"));
    EXPECT_EQ(orphanChild.GetIntPair("parentPos"), (PointI { 10, 20 }));
    // Its parent's parent is still out of reach.
    EXPECT_EQ(orphanChild.GetInt("onlyInBase", -1), -1);

    // A value that is not an object counts as none.
    auto number = JsonObject::Create(int32_t { 5 });
    const JsonReadOnlyInheritanceWrapper overNumber(number.get(), &m_parentView);
    EXPECT_EQ(Std(overNumber.GetString("inheritedOnly")), "from parent");
}

TEST(JsonReadOnlyWrapperEmpty, EveryGetterGivesItsDefault)
{
    auto array = JsonArrayCollection::Create();
    auto text = JsonObject::Create("text");
    const JsonReadOnlyWrapper overNothing(nullptr);
    const JsonReadOnlyWrapper overArray(array.get());
    const JsonReadOnlyWrapper overText(text.get());
    const JsonReadOnlyInheritanceWrapper withoutParent(nullptr, nullptr);
    const JsonReadOnlyInheritanceWrapper defaultConstructed;
    auto fallbackArray = JsonArrayCollection::Create();
    auto fallbackObject = JsonObjectCollection::Create();

    for (const JsonReadOnlyWrapper* view : { &overNothing, &overArray, &overText, &JsonReadOnlyWrapper::Empty(),
                                             static_cast<const JsonReadOnlyWrapper*>(&withoutParent),
                                             static_cast<const JsonReadOnlyWrapper*>(&defaultConstructed) }) {
        EXPECT_TRUE(view->GetHandle().IsNull());
        EXPECT_TRUE(view->GetBool("k", true));
        EXPECT_FALSE(view->GetBool("k"));
        EXPECT_EQ(view->GetInt("k", 3), 3);
        EXPECT_EQ(view->GetInt("k"), 0);
        EXPECT_EQ(view->GetInt64("k", 4), 4);
        EXPECT_EQ(view->GetFloat("k", 0.5f), 0.5f);
        EXPECT_EQ(Std(view->GetString("k", "d")), "d");
        EXPECT_EQ(Std(view->GetString("k")), "");
        EXPECT_EQ(view->GetArray("k", fallbackArray.get()), fallbackArray.get());
        EXPECT_EQ(view->GetObject("k", fallbackObject.get()), fallbackObject.get());
        EXPECT_EQ(view->GetArray("k"), nullptr);
        EXPECT_EQ(view->GetObject("k"), nullptr);
        EXPECT_EQ(view->GetTimeSpan("k").GetMilliseconds(), 0);
        EXPECT_EQ(view->GetIntPair("k"), (PointI {}));
        EXPECT_EQ(view->GetIntQuad("k"), (RectI {}));
        EXPECT_EQ(view->GetFloatQuad("k"), (RectF {}));
        EXPECT_EQ(view->GetIntPairAlias("k"), (PointI {}));
        EXPECT_EQ(view->GetFloatTriple("k"), (FloatTriple {}));
        EXPECT_TRUE(view->GetObjectId("k").IsNull());
        StringT<char> out;
        bool flag = false;
        FloatTriple triple;
        EXPECT_FALSE(view->TryGetString("k", out));
        EXPECT_FALSE(view->TryGetBool("k", flag));
        EXPECT_FALSE(view->TryGetFloatTriple("k", triple));
    }
    float value = 0.0f;
    EXPECT_FALSE(withoutParent.TryGetFloat("k", value));
    EXPECT_EQ(&JsonReadOnlyWrapper::Empty(), &JsonReadOnlyWrapper::Empty());
}
