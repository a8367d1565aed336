// Animation files (".anim"): every animation registered, then each timeline
// applied before, at, between and after its keys.
#include "engine/io/MemoryStream.h"
#include "engine/json/JsonValue.h"
#include "engine/json/JsonValueTextReader.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIAnimationTimeline.h"
#include "engine/ui/UIAnimationsManager.h"
#include "engine/ui/UIWidget.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    MemoryStream stream(data, static_cast<int32_t>(size));
    Json::TextReader reader(&stream);
    const Json::Value root = reader.Read();
    UIAnimationsManager manager;
    manager.AddDocument(StringT<char>("UI/fuzz.anim"), root);
    const Json::Value::ArrayType* entries = root.GetElements();
    if (!entries)
        return 0;
    UIWidget widget;
    for (const Json::Value& entry : *entries) {
        const StringT<char> key = StringT<char>("fuzz/") + entry.Find(StringT<char>("group")).AsString() + "/"
                                  + entry.Find(StringT<char>("name")).AsString();
        const UIAnimation* animation = manager.Find(key);
        if (!animation)
            continue;
        const float duration = animation->GetDuration();
        for (const auto& timeline : animation->GetTimelines()) {
            for (float time : { -1.0f, 0.0f, duration * 0.3f, duration * 0.5f, duration, duration + 1.0f })
                timeline->Apply(widget, time);
        }
    }
    return 0;
}
