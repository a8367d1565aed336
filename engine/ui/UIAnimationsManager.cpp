#include "engine/ui/UIAnimationsManager.h"

#include "engine/core/Array.h"
#include "engine/io/Stream.h"
#include "engine/json/JsonValue.h"
#include "engine/json/JsonValueTextReader.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Format.h"
#include "engine/text/NameHash.h"
#include "engine/ui/UIAttachmentTimeline.h"
#include "engine/ui/UIColorTimeline.h"
#include "engine/ui/UIScaleTimeline.h"
#include "engine/ui/UITranslateTimeline.h"
#include "engine/ui/UIAnimation.h"
#include "engine/core/ColorChannel.h"

namespace Kest {

namespace {

float Number(const Json::Value& key, const char* name)
{
    return key.Find(StringT<char>(name)).AsFloatNoDefault();
}

template<class Timeline>
std::unique_ptr<UIAnimationTimeline> ReadPoints(const Json::Value::ArrayType& keys)
{
    auto timeline = std::make_unique<Timeline>(static_cast<int32_t>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        timeline->SetFrame(index, Number(keys[i], "time"), Number(keys[i], "x"), Number(keys[i], "y"));
        UIAnimationsManager::ReadCurve(*timeline, index, keys[i]);
    }
    return timeline;
}

std::unique_ptr<UIAnimationTimeline> ReadColors(const Json::Value::ArrayType& keys)
{
    auto timeline = std::make_unique<UIColorTimeline>(static_cast<int32_t>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        const StringT<char> color = keys[i].Find(StringT<char>("color")).AsString();
        timeline->SetFrame(index, Number(keys[i], "time"), ParseColorChannel(color, 0), ParseColorChannel(color, 1),
                           ParseColorChannel(color, 2), ParseColorChannel(color, 3));
        UIAnimationsManager::ReadCurve(*timeline, index, keys[i]);
    }
    return timeline;
}

std::unique_ptr<UIAnimationTimeline> ReadAttachments(const Json::Value::ArrayType& keys)
{
    auto timeline = std::make_unique<UIAttachmentTimeline>(static_cast<int32_t>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i)
        timeline->SetFrame(static_cast<int32_t>(i), Number(keys[i], "time"),
                           keys[i].Find(StringT<char>("name")).AsString());
    return timeline;
}

}

size_t UIAnimationsManager::KeyHash::operator()(const StringT<char>& key) const
{
    return HashName(key);
}

UIAnimationsManager::UIAnimationsManager() = default;

UIAnimationsManager::~UIAnimationsManager() = default;

void UIAnimationsManager::LoadAll()
{
    if (ResourceManager* resources = ResourceManager::Current())
        LoadAll(*resources);
}

void UIAnimationsManager::LoadAll(ResourceManager& resources)
{
    Array<StringT<char>> paths;
    resources.ListFiles(StringT<char>("UI/"), StringT<char>(), paths);
    for (const StringT<char>& path : paths) {
        // Anywhere in the path, not only at its end.
        if (path.Contains(StringViewT<char>(".anim")))
            LoadFile(resources, path);
    }
}

void UIAnimationsManager::LoadFile(ResourceManager& resources, const StringT<char>& path)
{
    std::unique_ptr<Stream> stream = resources.OpenFile(path);
    if (!stream)
        return;
    Json::TextReader reader(stream.get());
    stream.reset();
    AddDocument(path, reader.Read());
}

void UIAnimationsManager::AddDocument(const StringT<char>& path, const Json::Value& root)
{
    const Json::Value::ArrayType* entries = root.GetElements();
    if (!entries)
        return;
    const StringT<char> stem = FileStem(path);
    for (const Json::Value& entry : *entries) {
        auto animation = std::make_unique<UIAnimation>();
        const StringT<char> name = entry.Find(StringT<char>("name")).AsString();
        const StringT<char> group = entry.Find(StringT<char>("group")).AsString();
        if (const Json::Value::ObjectType* timelines = entry.Find(StringT<char>("timelines")).GetMembers()) {
            for (const auto& [kind, keys] : *timelines)
                animation->AddTimeline(CreateTimeline(kind, keys));
        }
        Add(StringFormat("%s/%s/%s", stem.c_str(), group.c_str(), name.c_str()), std::move(animation));
    }
}

std::unique_ptr<UIAnimationTimeline> UIAnimationsManager::CreateTimeline(const StringT<char>& kind,
                                                                         const Json::Value& keys)
{
    const Json::Value::ArrayType* array = keys.GetElements();
    if (!array || array->empty())
        return nullptr;
    if (kind == "translate")
        return ReadPoints<UITranslateTimeline>(*array);
    if (kind == "scale")
        return ReadPoints<UIScaleTimeline>(*array);
    if (kind == "color")
        return ReadColors(*array);
    if (kind == "attachment")
        return ReadAttachments(*array);
    return nullptr;
}

void UIAnimationsManager::ReadCurve(UIAnimationTimeline& timeline, int32_t key, const Json::Value& keyValue)
{
    const Json::Value& curve = keyValue.Find(StringT<char>("curve"));
    if (curve.IsString() && curve.GetStringRef() == "stepped") {
        timeline.SetStepped(key);
    } else if (curve.IsArray()) {
        timeline.SetCurve(key, curve.At(0).AsFloatNoDefault(), curve.At(1).AsFloatNoDefault(),
                          curve.At(2).AsFloatNoDefault(), curve.At(3).AsFloatNoDefault());
    }
}

StringT<char> UIAnimationsManager::FileStem(const StringT<char>& path)
{
    int32_t slash = -1;
    int32_t dot = -1;
    for (int32_t i = 0; i < path.Size(); ++i) {
        if (path[i] == '/' || path[i] == '\\')
            slash = i;
        else if (path[i] == '.')
            dot = i;
    }
    if (slash < 0)
        return StringT<char>();
    const int32_t start = slash + 1;
    const int32_t end = dot > slash ? dot : path.Size();
    return path.Substring(start, end - start);
}

bool UIAnimationsManager::Add(const StringT<char>& key, std::unique_ptr<UIAnimation> animation)
{
    if (!animation || m_animations.count(key))
        return false;
    m_animations.emplace(key, std::move(animation));
    return true;
}

const UIAnimation* UIAnimationsManager::Find(const StringT<char>& key) const
{
    auto found = m_animations.find(key);
    return found == m_animations.end() ? nullptr : found->second.get();
}

}
