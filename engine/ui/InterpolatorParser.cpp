#include "engine/ui/InterpolatorParser.h"

#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/text/NameHash.h"
#include "engine/ui/EasingFunctions.h"

#include <cmath>
#include <vector>

namespace Kest {

namespace {

// Composite kinds are recognised by the hash of "type" only.
constexpr uint32_t kWeighted = 0x213D22D6u;
constexpr uint32_t kClamped = 0x2C439FDBu;
constexpr uint32_t kReversed = 0xA2285125u;
constexpr uint32_t kLooped = 0xC13E7C68u;

static_assert(HashName("Weighted") == kWeighted);
static_assert(HashName("Clamped") == kClamped);
static_assert(HashName("Reversed") == kReversed);
static_assert(HashName("Looped") == kLooped);

FloatInterpolator Linear()
{
    return &EasingFunctions::FloatLinear;
}

struct WeightedInterval {
    float multiplicator { 0.0f };   // share of the whole change reached at the interval's end
    float weight { 0.0f };          // length of the interval in units of t
    FloatInterpolator interpolator;
};

FloatInterpolator MakeWeighted(const JsonArrayCollection& array)
{
    std::vector<WeightedInterval> intervals;
    intervals.reserve(static_cast<size_t>(array.GetCount()));
    for (const auto& item : array.GetItems()) {
        WeightedInterval interval;
        interval.interpolator = Linear();
        if (const JsonObjectCollection* element = item ? item->AsObject() : nullptr) {
            if (const JsonObject* value = element->Find("multiplicator"))
                interval.multiplicator = value->ToFloat();
            if (const JsonObject* value = element->Find("weight"))
                interval.weight = value->ToFloat();
            interval.interpolator = ParseInterpolator(element->Find("interpolator"));
        }
        intervals.push_back(std::move(interval));
    }
    return [intervals = std::move(intervals)](float s, float e, float t) -> float {
        float begin = 0.0f;
        for (size_t i = 0; i < intervals.size(); ++i) {
            const WeightedInterval& interval = intervals[i];
            const float end = begin + interval.weight;
            // Intervals of weight 0 (or less) can never be taken.
            if (begin <= t && t < end) {
                const float d = e - s;
                // The previous element's share, even when that one could never be taken.
                const float segmentStart = i == 0 ? s : s + d * intervals[i - 1].multiplicator;
                const float segmentEnd = s + d * interval.multiplicator;
                return interval.interpolator(segmentStart, segmentEnd, (t - begin) / (end - begin));
            }
            begin = end;
        }
        return e;
    };
}

FloatInterpolator ParseComposite(const JsonObjectCollection& description)
{
    const JsonObject* typeValue = description.Find("type");
    const StringT<char> type = typeValue ? typeValue->ToString() : StringT<char> {};
    if (type.IsEmpty())
        return Linear();
    switch (HashName(type)) {
    case kWeighted: {
        const JsonObject* intervals = description.Find("intervals");
        const JsonArrayCollection* array = intervals ? intervals->AsArray() : nullptr;
        return array ? MakeWeighted(*array) : Linear();
    }
    case kClamped: {
        const JsonObject* innerValue = description.Find("inner");
        if (!innerValue)
            return Linear();
        return [inner = ParseInterpolator(innerValue)](float s, float e, float t) {
            return inner(s, e, t < 0.0f ? 0.0f : (t < 1.0f ? t : 1.0f));
        };
    }
    case kReversed: {
        const JsonObject* innerValue = description.Find("inner");
        if (!innerValue)
            return Linear();
        return [inner = ParseInterpolator(innerValue)](float s, float e, float t) { return inner(e, s, t); };
    }
    case kLooped: {
        FloatInterpolator forward;
        FloatInterpolator backward;
        if (const JsonObject* each = description.Find("eachDirection")) {
            forward = ParseInterpolator(each);
            backward = forward;
        } else {
            const JsonObject* forwardValue = description.Find("forward");
            const JsonObject* backwardValue = description.Find("backward");
            if (!forwardValue || !backwardValue)
                return Linear();
            forward = ParseInterpolator(forwardValue);
            backward = ParseInterpolator(backwardValue);
        }
        // One period of t runs start -> end -> start; a negative t keeps the
        // fraction toward zero, as the curves were authored against.
        return [forward = std::move(forward), backward = std::move(backward)](float s, float e, float t) {
            const float x = t - std::trunc(t);
            if (x <= 0.5f)
                return forward(s, e, x + x);
            return backward(e, s, x + x - 1.0f);
        };
    }
    default:
        return Linear();
    }
}

}

FloatInterpolator ParseInterpolator(const JsonObject* description)
{
    if (!description || description->IsNull())
        return Linear();
    if (description->IsString()) {
        const FloatInterpolator* found = EasingFunctions::Find(HashName(description->GetStringRef().data(),
            static_cast<size_t>(description->GetStringRef().size())));
        return found ? *found : Linear();
    }
    if (const JsonObjectCollection* object = description->AsObject())
        return ParseComposite(*object);
    return Linear();
}

}
