#include "engine/json/JsonObject.h"
#include "engine/json/JsonTextReader.h"
#include "engine/io/MemoryStream.h"
#include "engine/text/NameHash.h"
#include "engine/ui/EasingFunctions.h"
#include "engine/ui/InterpolatorParser.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>

using namespace Kest;

namespace {

std::unique_ptr<JsonObject> ParseJson(const std::string& text)
{
    MemoryStream stream(text.c_str(), static_cast<int32_t>(text.size()));
    return JsonTextReader::ReadStream(&stream);
}

// The description as a member value, the way settings carry it.
FloatInterpolator FromJson(const std::string& text)
{
    std::unique_ptr<JsonObject> holder = ParseJson("{\"interpolator\": " + text + "}");
    const JsonObjectCollection* object = holder ? holder->AsObject() : nullptr;
    EXPECT_NE(object, nullptr) << text;
    return ParseInterpolator(object ? object->Find("interpolator") : nullptr);
}

FloatInterpolator Named(const char* name)
{
    return FromJson(std::string("\"") + name + "\"");
}

}

TEST(Easing, TableHoldsTheThirtySixCurves)
{
    EXPECT_EQ(EasingFunctions::GetCount(), 36);
    EXPECT_NE(EasingFunctions::Find(HashName("FloatOutBack")), nullptr);
    EXPECT_EQ(EasingFunctions::Find(HashName("FloatFoo")), nullptr);
    EXPECT_EQ(EasingFunctions::Find(HashName("floatlinear")), nullptr);   // names are case-sensitive
}

// Values of each curve from 0 to 1 at t = 0, 0.2, 0.5, 0.8 and 1, worked out
// from the textbook formulas in double precision.
TEST(Easing, NamedCurvesFollowTheirFormulas)
{
    struct Case { const char* name; float values[5]; };
    const Case cases[] = {
        { "FloatLinear", { 0.000000f, 0.200000f, 0.500000f, 0.800000f, 1.000000f } },
        { "FloatSpring", { 0.000000f, 0.557300f, 1.051016f, 0.972358f, 1.000000f } },
        { "FloatInQuad", { 0.000000f, 0.040000f, 0.250000f, 0.640000f, 1.000000f } },
        { "FloatOutQuad", { 0.000000f, 0.360000f, 0.750000f, 0.960000f, 1.000000f } },
        { "FloatInOutQuad", { 0.000000f, 0.080000f, 0.500000f, 0.920000f, 1.000000f } },
        { "FloatInCubic", { 0.000000f, 0.008000f, 0.125000f, 0.512000f, 1.000000f } },
        { "FloatOutCubic", { 0.000000f, 0.488000f, 0.875000f, 0.992000f, 1.000000f } },
        { "FloatInOutCubic", { 0.000000f, 0.032000f, 0.500000f, 0.968000f, 1.000000f } },
        { "FloatInQuart", { 0.000000f, 0.001600f, 0.062500f, 0.409600f, 1.000000f } },
        { "FloatOutQuart", { 0.000000f, 0.590400f, 0.937500f, 0.998400f, 1.000000f } },
        { "FloatInOutQuart", { 0.000000f, 0.012800f, 0.500000f, 0.987200f, 1.000000f } },
        { "FloatInQuint", { 0.000000f, 0.000320f, 0.031250f, 0.327680f, 1.000000f } },
        { "FloatOutQuint", { 0.000000f, 0.672320f, 0.968750f, 0.999680f, 1.000000f } },
        { "FloatInOutQuint", { 0.000000f, 0.005120f, 0.500000f, 0.994880f, 1.000000f } },
        { "FloatInSine", { 0.000000f, 0.048943f, 0.292893f, 0.690983f, 1.000000f } },
        { "FloatOutSine", { 0.000000f, 0.309017f, 0.707107f, 0.951057f, 1.000000f } },
        { "FloatInOutSine", { 0.000000f, 0.095492f, 0.500000f, 0.904508f, 1.000000f } },
        { "FloatInExpo", { 0.000977f, 0.003906f, 0.031250f, 0.250000f, 1.000000f } },    // no snap at 0
        { "FloatOutExpo", { 0.000000f, 0.750000f, 0.968750f, 0.996094f, 0.999023f } },   // no snap at 1
        { "FloatInOutExpo", { 0.000488f, 0.007812f, 0.500000f, 0.992188f, 0.999512f } },
        { "FloatInCirc", { 0.000000f, 0.020204f, 0.133975f, 0.400000f, 1.000000f } },
        { "FloatOutCirc", { 0.000000f, 0.600000f, 0.866025f, 0.979796f, 1.000000f } },
        { "FloatInOutCirc", { 0.000000f, 0.041742f, 0.500000f, 0.958258f, 1.000000f } },
        { "FloatOutInCirc", { 0.000000f, 0.293893f, 0.500000f, 0.706107f, 1.000000f } },
        { "FloatOutBounce", { 0.000000f, 0.302500f, 0.765625f, 0.940000f, 1.000000f } },
        { "FloatInBounce", { 0.000000f, 0.060000f, 0.234375f, 0.697500f, 1.000000f } },
        { "FloatInOutBounce", { 0.000000f, 0.113750f, 0.500000f, 0.886250f, 1.000000f } },
        { "FloatInBack", { 0.000000f, -0.046451f, -0.087698f, 0.294198f, 1.000000f } },
        { "FloatOutBack", { 0.000000f, 0.705802f, 1.087697f, 1.046451f, 1.000000f } },
        { "FloatInOutBack", { 0.000000f, -0.092556f, 0.500000f, 1.092556f, 1.000000f } },
        { "FloatInElastic", { 0.000000f, -0.001953f, -0.015625f, -0.125000f, 1.000000f } },
        { "FloatOutElastic", { 0.000000f, 1.125000f, 1.015625f, 1.001953f, 1.000000f } },
        { "FloatInOutElastic", { 0.000000f, 0.007812f, 0.500000f, 0.992188f, 1.000000f } },
        { "FloatInOvershoot", { 0.000000f, -0.056000f, -0.125000f, 0.256000f, 1.000000f } },
        { "FloatOutOvershoot", { 0.000000f, 0.744000f, 1.125000f, 1.056000f, 1.000000f } },
    };
    const float ts[] = { 0.0f, 0.2f, 0.5f, 0.8f, 1.0f };
    for (const Case& c : cases) {
        const FloatInterpolator curve = Named(c.name);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(curve(0.0f, 1.0f, ts[i]), c.values[i], 2e-5f) << c.name << " t=" << ts[i];
            // Any other range scales and shifts the same shape.
            EXPECT_NEAR(curve(2.0f, 6.0f, ts[i]), 2.0f + 4.0f * c.values[i], 1e-4f) << c.name << " 2..6 t=" << ts[i];
        }
    }
}

TEST(Easing, ScrollerCurvesHitTheirSampleValues)
{
    struct Case { float t; float cubic; float back; };
    const Case cases[] = {
        { 0.1f, 0.004f, -0.0375f },
        { 0.25f, 0.0625f, -0.0997f },
        { 0.75f, 0.9375f, 1.0997f },
        { 0.9f, 0.996f, 1.0375f },
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EasingFunctions::FloatInOutCubic(0.0f, 1.0f, c.t), c.cubic, 1e-4f) << c.t;
        EXPECT_NEAR(EasingFunctions::FloatInOutBack(0.0f, 1.0f, c.t), c.back, 1e-4f) << c.t;
    }
    for (float t : { 0.0f, 0.5f, 1.0f }) {
        EXPECT_EQ(EasingFunctions::FloatInOutCubic(0.0f, 1.0f, t), t);
        EXPECT_EQ(EasingFunctions::FloatInOutBack(0.0f, 1.0f, t), t);
    }
}

TEST(Easing, EdgeValues)
{
    EXPECT_FLOAT_EQ(Named("FloatLinear")(2.0f, 6.0f, 0.25f), 3.0f);
    // Angles turn the short way through 360.
    EXPECT_FLOAT_EQ(Named("FloatClerp")(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Named("FloatClerp")(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Named("FloatClerp")(10.0f, 100.0f, 0.5f), 55.0f);
    // Only the spring clamps t.
    const FloatInterpolator spring = Named("FloatSpring");
    EXPECT_EQ(spring(3.0f, 7.0f, -1.0f), spring(3.0f, 7.0f, 0.0f));
    EXPECT_EQ(spring(3.0f, 7.0f, 2.0f), spring(3.0f, 7.0f, 1.0f));
    EXPECT_FLOAT_EQ(spring(3.0f, 7.0f, 1.0f), 7.0f);
    EXPECT_FLOAT_EQ(Named("FloatLinear")(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(Named("FloatInQuad")(0.0f, 10.0f, -1.0f), 10.0f);
    EXPECT_NEAR(Named("FloatOutBounce")(0.0f, 10.0f, 1.0f), 10.0f, 1e-5f);
    // Exactly at the ends the elastic curves return the ends themselves.
    EXPECT_EQ(Named("FloatInElastic")(1.0f, 3.0f, 1.0f), 3.0f);
    EXPECT_EQ(Named("FloatOutElastic")(1.0f, 3.0f, 0.0f), 1.0f);
    EXPECT_EQ(Named("FloatInOutElastic")(1.0f, 3.0f, 1.0f), 3.0f);
}

TEST(Easing, UnreadableDescriptionsAreLinear)
{
    const char* const descriptions[] = {
        "\"FloatFoo\"", "3", "true", "[\"FloatInQuad\"]", "{}", "{\"type\": \"Unknown\"}", "{\"type\": \"\"}",
        "{\"type\": 5}", "{\"type\": \"Clamped\"}", "{\"type\": \"Reversed\"}", "{\"type\": \"Weighted\"}",
        "{\"type\": \"Weighted\", \"intervals\": {}}", "{\"type\": \"Looped\", \"forward\": \"FloatInQuad\"}", "null",
    };
    for (const char* text : descriptions) {
        const FloatInterpolator curve = FromJson(text);
        ASSERT_TRUE(curve) << text;
        EXPECT_FLOAT_EQ(curve(0.0f, 10.0f, 0.3f), 3.0f) << text;
        EXPECT_FLOAT_EQ(curve(0.0f, 10.0f, 1.5f), 15.0f) << text;
    }
    const FloatInterpolator absent = ParseInterpolator(nullptr);
    ASSERT_TRUE(absent);
    EXPECT_FLOAT_EQ(absent(2.0f, 6.0f, 0.25f), 3.0f);
}

TEST(Easing, ClampedReversedAndLooped)
{
    const FloatInterpolator clamped = FromJson(R"({"type": "Clamped", "inner": "FloatLinear"})");
    EXPECT_FLOAT_EQ(clamped(0.0f, 10.0f, 1.7f), 10.0f);
    EXPECT_FLOAT_EQ(clamped(0.0f, 10.0f, -3.0f), 0.0f);
    EXPECT_FLOAT_EQ(clamped(0.0f, 10.0f, 0.4f), 4.0f);

    const FloatInterpolator reversed = FromJson(R"({"type": "Reversed", "inner": "FloatInQuad"})");
    EXPECT_FLOAT_EQ(reversed(0.0f, 10.0f, 0.5f), 7.5f);

    const FloatInterpolator looped = FromJson(R"({"type": "Looped", "eachDirection": "FloatLinear"})");
    struct Case { float t; float value; };
    const Case cases[] = { { 0.25f, 0.5f }, { 0.5f, 1.0f }, { 0.75f, 0.5f }, { 1.0f, 0.0f }, { 1.25f, 0.5f } };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(looped(0.0f, 1.0f, c.t), c.value) << c.t;

    // Separate directions: in-quad out, linear back.
    const FloatInterpolator twoWay =
        FromJson(R"({"type": "Looped", "forward": "FloatInQuad", "backward": "FloatLinear"})");
    EXPECT_FLOAT_EQ(twoWay(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(twoWay(0.0f, 1.0f, 0.75f), 0.5f);
    EXPECT_FLOAT_EQ(twoWay(0.0f, 1.0f, 0.9f), 0.2f);

    // Composites nest and copy their parts.
    FloatInterpolator nested =
        FromJson(R"({"type": "Clamped", "inner": {"type": "Reversed", "inner": "FloatLinear"}})");
    const FloatInterpolator copy = nested;
    nested = nullptr;
    EXPECT_FLOAT_EQ(copy(0.0f, 10.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(copy(0.0f, 10.0f, 0.25f), 7.5f);
}

TEST(Easing, WeightedRunsItsIntervalsInTurn)
{
    const FloatInterpolator weighted = FromJson(R"({"type": "Weighted", "intervals": [
        {"weight": 1, "multiplicator": 0.5},
        {"weight": 1, "multiplicator": 1, "interpolator": "FloatLinear"}]})");
    struct Case { float t; float value; };
    const Case cases[] = {
        { 0.0f, 0.0f }, { 0.5f, 2.5f }, { 1.0f, 5.0f }, { 1.5f, 7.5f },
        { 2.0f, 10.0f },    // past every interval: the end
        { -0.1f, 10.0f },   // before the first one: also the end
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(weighted(0.0f, 10.0f, c.t), c.value) << c.t;
}

TEST(Easing, WeightedIntervalsOfNoWeightOnlyMoveTheNextStart)
{
    const FloatInterpolator weighted = FromJson(R"({"type": "Weighted", "intervals": [
        {"weight": 0, "multiplicator": 0.8},
        {"weight": 1, "multiplicator": 1}]})");
    EXPECT_FLOAT_EQ(weighted(0.0f, 10.0f, 0.0f), 8.0f);
    EXPECT_FLOAT_EQ(weighted(0.0f, 10.0f, 0.5f), 9.0f);

    // Elements that are not objects count as empty intervals; numbers may be texts.
    const FloatInterpolator mixed = FromJson(R"({"type": "Weighted", "intervals": [
        3, {"weight": "2", "multiplicator": true, "interpolator": "FloatInQuad"}]})");
    EXPECT_FLOAT_EQ(mixed(0.0f, 10.0f, 1.0f), 2.5f);

    const FloatInterpolator empty = FromJson(R"({"type": "Weighted", "intervals": []})");
    for (float t : { -1.0f, 0.0f, 0.5f, 3.0f })
        EXPECT_FLOAT_EQ(empty(1.0f, 4.0f, t), 4.0f) << t;
}
