#include "engine/json/JsonValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using Kest::StringT;
using Kest::Json::Value;
using Type = Kest::Json::Value::Type;

namespace {

std::string Str(const StringT<char>& text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

}

TEST(JsonValue, ConstructorsGiveTheirTypes)
{
    struct Case { Value value; Type type; };
    const Case cases[] = {
        { Value(), Type::None },
        { Value(nullptr), Type::Null },
        { Value::MakeNull(), Type::Null },
        { Value(true), Type::Bool },
        { Value(-5), Type::Int },
        { Value(int64_t { 1 } << 40), Type::Int },
        { Value(uint64_t { 0xFFFFFFFFFFFFFFFFull }), Type::Int },
        { Value(1.5f), Type::Real },
        { Value(2.25), Type::Real },
        { Value("text"), Type::String },
        { Value(StringT<char>("text")), Type::String },
        { Value(Value::ArrayType { Value(1) }), Type::Array },
        { Value(Value::ObjectType { { StringT<char>("a"), Value(1) } }), Type::Object },
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].value.GetType(), cases[i].type) << "case " << i;

    EXPECT_EQ(Value(-5).AsInt64(), -5);   // sign-extended
    EXPECT_EQ(Value(uint64_t { 0xFFFFFFFFFFFFFFFFull }).AsInt64(), -1);   // bit pattern kept
    EXPECT_EQ(Value(static_cast<const char*>(nullptr)).GetStringRef().size(), 0);
}

TEST(JsonValue, CopyIsDeepAndMoveLeavesNone)
{
    Value original;
    original["list"].Append(Value(1));
    original["name"] = "x";

    Value copy(original);
    copy["list"].Append(Value(2));
    copy["name"] = "y";
    EXPECT_EQ(original.Find("list").Size(), 1);
    EXPECT_EQ(Str(original.Find("name").AsString()), "x");
    EXPECT_EQ(copy.Find("list").Size(), 2);

    Value assigned;
    assigned = original;
    EXPECT_TRUE(assigned == original);

    Value moved(std::move(copy));
    EXPECT_TRUE(copy.IsNone());
    EXPECT_EQ(moved.Find("list").Size(), 2);

    Value target(5);
    target = std::move(moved);
    EXPECT_TRUE(moved.IsNone());
    EXPECT_EQ(target.Size(), 2);
}

TEST(JsonValue, SelfAssignmentChangesNothing)
{
    Value value;
    value["a"] = 1;
    Value& same = value;
    value = same;
    EXPECT_EQ(value.Find("a").AsInt(), 1);
    value = std::move(same);
    EXPECT_EQ(value.Find("a").AsInt(), 1);
}

TEST(JsonValue, AssigningAPartOfItselfKeepsThePart)
{
    Value value;
    value["inner"]["x"] = 7;
    value = value.Find("inner");
    EXPECT_EQ(value.Find("x").AsInt(), 7);

    Value other;
    other["inner"]["y"] = 8;
    other = std::move(other["inner"]);
    EXPECT_EQ(other.Find("y").AsInt(), 8);
}

TEST(JsonValue, ClearMakesNone)
{
    Value value("text");
    value.Clear();
    EXPECT_TRUE(value.IsNone());
    EXPECT_EQ(value.Size(), 0);
}

TEST(JsonValue, ConversionTable)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* label;
        Value value;
        bool asBool;
        int32_t asInt;
        int64_t asInt64;
        float asFloat;
        double asDouble;
        const char* asString;
    };
    const Case cases[] = {
        { "none", Value(), false, 0, 0, 0.0f, 0.0, "" },
        { "null", Value(nullptr), false, 0, 0, 0.0f, 0.0, "" },
        { "true", Value(true), true, 1, 1, 1.0f, 1.0, "true" },
        { "false", Value(false), false, 0, 0, 0.0f, 0.0, "false" },
        { "int", Value(42), true, 42, 42, 42.0f, 42.0, "42" },
        { "int 2^32+7", Value((int64_t { 1 } << 32) + 7), true, 7, (int64_t { 1 } << 32) + 7, 4294967303.0f, 4294967303.0, "4294967303" },
        { "int zero", Value(0), false, 0, 0, 0.0f, 0.0, "0" },
        { "real -2.9", Value(-2.9), true, -2, -2, -2.9f, -2.9, "-2.900000" },
        { "real 1.5", Value(1.5), true, 1, 1, 1.5f, 1.5, "1.500000" },
        { "real zero", Value(0.0), false, 0, 0, 0.0f, 0.0, "0.000000" },
        { "string true", Value("true"), true, 0, 0, 0.0f, 0.0, "true" },
        { "string True", Value("True"), true, 0, 0, 0.0f, 0.0, "True" },
        { "string TRUE", Value("TRUE"), false, 0, 0, 0.0f, 0.0, "TRUE" },
        { "string number", Value("  -42abc"), false, -42, -42, -42.0f, -42.0, "  -42abc" },
        { "string 0.1", Value("0.1"), false, 0, 0, 0.1f, static_cast<double>(0.1f), "0.1" },
        { "array", Value::MakeArray(), false, 0, 0, 0.0f, 0.0, "" },
        { "object", Value::MakeObject(), false, 0, 0, 0.0f, 0.0, "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.AsBool(), c.asBool) << c.label;
        EXPECT_EQ(c.value.AsInt(), c.asInt) << c.label;
        EXPECT_EQ(c.value.AsInt64(), c.asInt64) << c.label;
        EXPECT_EQ(c.value.AsFloatNoDefault(), c.asFloat) << c.label;
        EXPECT_EQ(c.value.AsDouble(), c.asDouble) << c.label;
        EXPECT_EQ(Str(c.value.AsString()), c.asString) << c.label;
    }

    EXPECT_TRUE(Value(nan).AsBool());   // NaN is not 0.0
    EXPECT_TRUE(std::isnan(Value(nan).AsDouble()));
}

TEST(JsonValue, RealsOutsideTheIntegerRangeDoNotTrap)
{
    EXPECT_EQ(Value(1e300).AsInt(), INT32_MIN);
    EXPECT_EQ(Value(-1e300).AsInt64(), INT64_MIN);
    EXPECT_EQ(Value(std::numeric_limits<double>::quiet_NaN()).AsInt(), INT32_MIN);
    EXPECT_EQ(Value(2147483647.9).AsInt(), 2147483647);
}

TEST(JsonValue, DefaultsApplyToNoneOnly)
{
    const Value none {};
    const Value null(nullptr);
    EXPECT_TRUE(none.AsBoolOr(true));
    EXPECT_EQ(none.AsIntOr(7), 7);
    EXPECT_EQ(none.AsFloat(2.5f), 2.5f);
    EXPECT_EQ(Str(none.AsStringOr(StringT<char>("d"))), "d");

    EXPECT_FALSE(null.AsBoolOr(true));
    EXPECT_EQ(null.AsIntOr(7), 0);
    EXPECT_EQ(null.AsFloat(2.5f), 0.0f);
    EXPECT_EQ(Str(null.AsStringOr(StringT<char>("d"))), "");

    EXPECT_EQ(Value(3).AsIntOr(7), 3);
    EXPECT_EQ(Value("x").AsIntOr(7), 0);
}

TEST(JsonValue, LookupsOfAbsentPartsGiveSharedNone)
{
    Value object;
    object["a"] = 1;
    const Value& missing = object.Find("b");
    EXPECT_TRUE(missing.IsNone());
    EXPECT_EQ(&missing, &Value(5).Find("a"));   // the same shared value
    EXPECT_FALSE(object.Has("b"));
    EXPECT_TRUE(object.Has("a"));
    EXPECT_FALSE(Value("a").Has("a"));

    Value array;
    array.Append(Value(1));
    array.Append(Value(2));
    EXPECT_EQ(array.At(1).AsInt(), 2);
    EXPECT_TRUE(array.At(-1).IsNone());
    EXPECT_TRUE(array.At(2).IsNone());
    EXPECT_TRUE(object.At(0).IsNone());
}

TEST(JsonValue, IndexingCreatesObjectsOnlyFromNone)
{
    Value value;
    value["a"];
    EXPECT_TRUE(value.IsObject());
    EXPECT_TRUE(value.Has("a"));
    EXPECT_TRUE(value.Find("a").IsNone());   // created as none

    Value number(5);
    number["a"] = 9;   // goes to the throw-away value
    EXPECT_TRUE(number.IsInt());
    EXPECT_EQ(number.AsInt(), 5);
    EXPECT_TRUE(number["b"].IsNone());   // the throw-away value comes back empty

    Value null(nullptr);
    null["a"] = 1;
    EXPECT_TRUE(null.IsNull());
}

TEST(JsonValue, SetMemberKeepsAnExistingMember)
{
    Value value;
    value.SetMember(StringT<char>("a"), Value(1));
    value.SetMember(StringT<char>("a"), Value(2));
    value.SetMember(StringT<char>("b"), Value(3));
    EXPECT_EQ(value.Size(), 2);
    EXPECT_EQ(value.Find("a").AsInt(), 1);

    Value array = Value::MakeArray();
    array.SetMember(StringT<char>("a"), Value(1));
    EXPECT_TRUE(array.IsArray());
    EXPECT_EQ(array.Size(), 0);
}

TEST(JsonValue, AppendMakesArraysOnlyFromNone)
{
    Value value;
    value.Append(Value(1));
    value.Append(Value());
    EXPECT_TRUE(value.IsArray());
    EXPECT_EQ(value.Size(), 2);

    Value text("x");
    text.Append(Value(1));
    EXPECT_TRUE(text.IsString());
    EXPECT_EQ(text.Size(), 0);
}

TEST(JsonValue, Equality)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(Value() == Value());
    EXPECT_TRUE(Value(nullptr) == Value(nullptr));
    EXPECT_FALSE(Value() == Value(nullptr));   // none is not null
    EXPECT_FALSE(Value(1) == Value(1.0));      // types must match
    EXPECT_FALSE(Value(nan) == Value(nan));
    EXPECT_TRUE(Value(StringT<char>("a\0b", 3)) == Value(StringT<char>("a\0b", 3)));
    EXPECT_FALSE(Value(StringT<char>("a\0b", 3)) == Value(StringT<char>("a\0c", 3)));

    Value a;
    a["x"] = 1;
    a["y"].Append(Value("z"));
    Value b;
    b["y"].Append(Value("z"));
    b["x"] = 1;
    EXPECT_TRUE(a == b);   // member order does not matter
    b["w"] = 0;
    EXPECT_FALSE(a == b);

    Value first;
    first.Append(Value(1));
    first.Append(Value(2));
    Value second;
    second.Append(Value(2));
    second.Append(Value(1));
    EXPECT_FALSE(first == second);   // element order does
}

TEST(JsonValue, ManyMembersStayFindable)
{
    Value value;
    for (int i = 0; i < 1000; ++i)
        value[StringT<char>(std::to_string(i).c_str())] = i;
    EXPECT_EQ(value.Size(), 1000);
    for (int i = 0; i < 1000; i += 37)
        EXPECT_EQ(value.Find(StringT<char>(std::to_string(i).c_str())).AsInt(), i);
}
