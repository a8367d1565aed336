#include "engine/ui/EasingFunctions.h"

#include "engine/text/NameHash.h"

#include <cmath>
#include <unordered_map>

namespace Kest {

namespace {

// The curves compute in 32-bit floats; the transcendental functions run in
// double on the float argument and are rounded back once, so results match
// the data the curves were tuned against.
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootPlusOne = 2.70158f;
constexpr float kInOutBackOvershoot = 2.5949094f;      // 1.70158 * 1.525
constexpr float kInOutBackOvershootPlusOne = 3.5949094f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = 0.075f;                // a quarter period

float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
float Pow2(float x) { return static_cast<float>(std::pow(2.0, static_cast<double>(x))); }

float Bounce(float t)
{
    if (t < 0.36363637f)
        return 7.5625f * t * t;
    if (t < 0.72727275f) {
        const float v = t - 0.54545456f;
        return 7.5625f * v * v + 0.75f;
    }
    // This threshold alone is compared in double.
    if (static_cast<double>(t) < 0.9090909090909091) {
        const float v = t - 0.8181818f;
        return 7.5625f * v * v + 0.9375f;
    }
    const float v = t - 0.95454544f;
    return 7.5625f * v * v + 0.984375f;
}

float ElasticWave(float x)
{
    return Sin((x - kElasticShift) * kTwoPi / kElasticPeriod);
}

struct Entry {
    const char* name;
    float (*function)(float, float, float);
};

const Entry kCurves[] = {
    { "FloatLinear", &EasingFunctions::FloatLinear },
    { "FloatClerp", &EasingFunctions::FloatClerp },
    { "FloatSpring", &EasingFunctions::FloatSpring },
    { "FloatInQuad", &EasingFunctions::FloatInQuad },
    { "FloatOutQuad", &EasingFunctions::FloatOutQuad },
    { "FloatInOutQuad", &EasingFunctions::FloatInOutQuad },
    { "FloatInCubic", &EasingFunctions::FloatInCubic },
    { "FloatOutCubic", &EasingFunctions::FloatOutCubic },
    { "FloatInOutCubic", &EasingFunctions::FloatInOutCubic },
    { "FloatInQuart", &EasingFunctions::FloatInQuart },
    { "FloatOutQuart", &EasingFunctions::FloatOutQuart },
    { "FloatInOutQuart", &EasingFunctions::FloatInOutQuart },
    { "FloatInQuint", &EasingFunctions::FloatInQuint },
    { "FloatOutQuint", &EasingFunctions::FloatOutQuint },
    { "FloatInOutQuint", &EasingFunctions::FloatInOutQuint },
    { "FloatInSine", &EasingFunctions::FloatInSine },
    { "FloatOutSine", &EasingFunctions::FloatOutSine },
    { "FloatInOutSine", &EasingFunctions::FloatInOutSine },
    { "FloatInExpo", &EasingFunctions::FloatInExpo },
    { "FloatOutExpo", &EasingFunctions::FloatOutExpo },
    { "FloatInOutExpo", &EasingFunctions::FloatInOutExpo },
    { "FloatInCirc", &EasingFunctions::FloatInCirc },
    { "FloatOutCirc", &EasingFunctions::FloatOutCirc },
    { "FloatInOutCirc", &EasingFunctions::FloatInOutCirc },
    { "FloatOutInCirc", &EasingFunctions::FloatOutInCirc },
    { "FloatOutBounce", &EasingFunctions::FloatOutBounce },
    { "FloatInBounce", &EasingFunctions::FloatInBounce },
    { "FloatInOutBounce", &EasingFunctions::FloatInOutBounce },
    { "FloatInBack", &EasingFunctions::FloatInBack },
    { "FloatOutBack", &EasingFunctions::FloatOutBack },
    { "FloatInOutBack", &EasingFunctions::FloatInOutBack },
    { "FloatInElastic", &EasingFunctions::FloatInElastic },
    { "FloatOutElastic", &EasingFunctions::FloatOutElastic },
    { "FloatInOutElastic", &EasingFunctions::FloatInOutElastic },
    { "FloatInOvershoot", &EasingFunctions::FloatInOvershoot },
    { "FloatOutOvershoot", &EasingFunctions::FloatOutOvershoot },
};

const std::unordered_map<uint32_t, FloatInterpolator>& Table()
{
    static const std::unordered_map<uint32_t, FloatInterpolator> table = [] {
        std::unordered_map<uint32_t, FloatInterpolator> filled;
        // emplace keeps the first entry of a hash that is already present.
        for (const Entry& entry : kCurves)
            filled.emplace(HashName(entry.name), FloatInterpolator(entry.function));
        return filled;
    }();
    return table;
}

// Fills the table during static initialisation, before any thread can race
// to build it.
[[maybe_unused]] const bool g_tableBuilt = !Table().empty();

}

const FloatInterpolator* EasingFunctions::Find(uint32_t nameHash)
{
    const auto& table = Table();
    auto found = table.find(nameHash);
    return found == table.end() ? nullptr : &found->second;
}

int32_t EasingFunctions::GetCount()
{
    return static_cast<int32_t>(Table().size());
}

float EasingFunctions::FloatLinear(float s, float e, float t)
{
    return s + (e - s) * t;
}

float EasingFunctions::FloatClerp(float s, float e, float t)
{
    const float d = e - s;
    if (d < -180.0f)
        return s + (360.0f - s + e) * t;
    if (d > 180.0f)
        return s - (360.0f - e + s) * t;
    return s + d * t;
}

float EasingFunctions::FloatSpring(float s, float e, float t)
{
    const float p = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float q = 1.0f - p;
    // The exponent is the float 2.2 widened to double.
    const float decay = static_cast<float>(std::pow(static_cast<double>(q), static_cast<double>(2.2f)));
    const float v = (Sin(kPi * p * (0.2f + 2.5f * p * p * p)) * decay + p) * (1.0f + 1.2f * q);
    return s + (e - s) * v;
}

float EasingFunctions::FloatInQuad(float s, float e, float t)
{
    return s + (e - s) * t * t;
}

float EasingFunctions::FloatOutQuad(float s, float e, float t)
{
    return s - (e - s) * t * (t - 2.0f);
}

float EasingFunctions::FloatInOutQuad(float s, float e, float t)
{
    const float h = (e - s) * 0.5f;
    const float u = t + t;
    if (u < 1.0f)
        return s + h * u * u;
    return s - h * ((u - 1.0f) * (u - 3.0f) - 1.0f);
}

float EasingFunctions::FloatInCubic(float s, float e, float t)
{
    return s + (e - s) * t * t * t;
}

float EasingFunctions::FloatOutCubic(float s, float e, float t)
{
    const float v = t - 1.0f;
    return s + (e - s) * (v * v * v + 1.0f);
}

float EasingFunctions::FloatInOutCubic(float s, float e, float t)
{
    const float h = (e - s) * 0.5f;
    const float u = t + t;
    if (u < 1.0f)
        return h * u * u * u + s;
    const float v = u - 2.0f;
    return (v * v * v + 2.0f) * h + s;
}

float EasingFunctions::FloatInQuart(float s, float e, float t)
{
    return s + (e - s) * t * t * t * t;
}

float EasingFunctions::FloatOutQuart(float s, float e, float t)
{
    const float v = t - 1.0f;
    return s - (e - s) * (v * v * v * v - 1.0f);
}

float EasingFunctions::FloatInOutQuart(float s, float e, float t)
{
    const float h = (e - s) * 0.5f;
    const float u = t + t;
    if (u < 1.0f)
        return s + h * u * u * u * u;
    const float v = u - 2.0f;
    return s - h * (v * v * v * v - 2.0f);
}

float EasingFunctions::FloatInQuint(float s, float e, float t)
{
    return s + (e - s) * t * t * t * t * t;
}

float EasingFunctions::FloatOutQuint(float s, float e, float t)
{
    const float v = t - 1.0f;
    return s + (e - s) * (v * v * v * v * v + 1.0f);
}

float EasingFunctions::FloatInOutQuint(float s, float e, float t)
{
    const float h = (e - s) * 0.5f;
    const float u = t + t;
    if (u < 1.0f)
        return s + h * u * u * u * u * u;
    const float v = u - 2.0f;
    return s + h * (v * v * v * v * v + 2.0f);
}

float EasingFunctions::FloatInSine(float s, float e, float t)
{
    const float d = e - s;
    return s + d - d * Cos(t * kHalfPi);
}

float EasingFunctions::FloatOutSine(float s, float e, float t)
{
    return s + (e - s) * Sin(t * kHalfPi);
}

float EasingFunctions::FloatInOutSine(float s, float e, float t)
{
    const float h = (e - s) * 0.5f;
    return s - h * (Cos(kPi * t) - 1.0f);
}

float EasingFunctions::FloatInExpo(float s, float e, float t)
{
    // No special case at t = 0: the curve starts a hair above s.
    return s + (e - s) * Pow2(10.0f * (t - 1.0f));
}

float EasingFunctions::FloatOutExpo(float s, float e, float t)
{
    return s + (e - s) * (1.0f - Pow2(-10.0f * t));
}

float EasingFunctions::FloatInOutExpo(float s, float e, float t)
{
    const float h = (e - s) * 0.5f;
    const float u = t + t;
    if (u < 1.0f)
        return s + h * Pow2(10.0f * (u - 1.0f));
    return s + h * (2.0f - Pow2(-10.0f * (u - 1.0f)));
}

float EasingFunctions::FloatInCirc(float s, float e, float t)
{
    return s - (e - s) * (Sqrt(1.0f - t * t) - 1.0f);
}

float EasingFunctions::FloatOutCirc(float s, float e, float t)
{
    const float v = t - 1.0f;
    return s + (e - s) * Sqrt(1.0f - v * v);
}

float EasingFunctions::FloatInOutCirc(float s, float e, float t)
{
    const float h = (e - s) * 0.5f;
    const float u = t + t;
    if (u < 1.0f)
        return s - h * (Sqrt(1.0f - u * u) - 1.0f);
    const float v = u - 2.0f;
    return s + h * (Sqrt(1.0f - v * v) + 1.0f);
}

float EasingFunctions::FloatOutInCirc(float s, float e, float t)
{
    // Both halves are scaled by half the change and the second one starts at
    // the midpoint s + h; that is the same curve as "halve the value, add 0.5"
    // for 0 -> 1, and the right one for every other range.
    const float h = (e - s) * 0.5f;
    const float u = t + t;
    if (t < 0.5f)
        return s + h * Sin(u * kHalfPi);
    return s + h + h * (1.0f - Cos((u - 1.0f) * kHalfPi));
}

float EasingFunctions::FloatOutBounce(float s, float e, float t)
{
    return s + (e - s) * Bounce(t);
}

float EasingFunctions::FloatInBounce(float s, float e, float t)
{
    const float d = e - s;
    return s + d - FloatOutBounce(0.0f, d, 1.0f - t);
}

float EasingFunctions::FloatInOutBounce(float s, float e, float t)
{
    const float d = e - s;
    if (t < 0.5f)
        return s + 0.5f * (d - FloatOutBounce(0.0f, d, 1.0f - (t + t)));
    return s + 0.5f * FloatOutBounce(0.0f, d, t + t - 1.0f) + 0.5f * d;
}

float EasingFunctions::FloatInBack(float s, float e, float t)
{
    return s + (e - s) * t * t * (kBackOvershootPlusOne * t - kBackOvershoot);
}

float EasingFunctions::FloatOutBack(float s, float e, float t)
{
    const float v = t - 1.0f;
    return s + (e - s) * (v * v * (kBackOvershootPlusOne * v + kBackOvershoot) + 1.0f);
}

float EasingFunctions::FloatInOutBack(float s, float e, float t)
{
    const float h = (e - s) * 0.5f;
    const float u = t + t;
    if (u < 1.0f)
        return ((u * u) * (u * kInOutBackOvershootPlusOne - kInOutBackOvershoot)) * h + s;
    const float v = u - 2.0f;
    return ((v * v) * (v * kInOutBackOvershootPlusOne + kInOutBackOvershoot) + 2.0f) * h + s;
}

float EasingFunctions::FloatInElastic(float s, float e, float t)
{
    const float d = e - s;
    if (t == 0.0f)
        return s;
    if (t == 1.0f)
        return s + d;
    return s - Pow2(10.0f * (t - 1.0f)) * d * ElasticWave(t - 1.0f);
}

float EasingFunctions::FloatOutElastic(float s, float e, float t)
{
    const float d = e - s;
    if (t == 0.0f)
        return s;
    if (t == 1.0f)
        return s + d;
    return s + d + Pow2(-10.0f * t) * d * ElasticWave(t);
}

float EasingFunctions::FloatInOutElastic(float s, float e, float t)
{
    const float d = e - s;
    if (t == 0.0f)
        return s;
    const float u = t + t;
    if (u == 2.0f)
        return s + d;
    const float v = u - 1.0f;
    if (v < 0.0f)
        return s - 0.5f * Pow2(10.0f * v) * d * ElasticWave(v);
    return s + d + 0.5f * Pow2(-10.0f * v) * d * ElasticWave(v);
}

float EasingFunctions::FloatInOvershoot(float s, float e, float t)
{
    const double d = static_cast<double>(e) - static_cast<double>(s);
    const double x = t;
    return static_cast<float>(s + d * x * x * (3.0 * x - 2.0));
}

float EasingFunctions::FloatOutOvershoot(float s, float e, float t)
{
    const double d = static_cast<double>(e) - static_cast<double>(s);
    const double v = static_cast<double>(t) - 1.0;
    return static_cast<float>(s + d * (v * v * (3.0 * v + 2.0) + 1.0));
}

}
