#include "game/level/CreatureSettings.h"

#include "engine/core/Log.h"
#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/json/JsonValue.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace Kest {

namespace {

struct Store {
    std::mutex mutex;
    std::map<StringT<char>, std::unique_ptr<CreatureSettings>> records;
    std::map<StringT<char>, std::vector<CreatureAnimationEntry>> animationSets;
};

Store& TheStore()
{
    static Store store;
    return store;
}

bool ReadDocument(const char* path, Json::Value& document)
{
    RootFileSystem* root = RootFileSystem::GetInstance();
    std::unique_ptr<Stream> stream = root ? root->OpenFile(path) : nullptr;
    if (!stream)
        return false;
    const int32_t size = stream->GetSize();
    if (size <= 0)
        return false;
    StringT<char> text;
    text.Resize(size);
    if (stream->Read(text.data(), size) != size)
        return false;
    document = Json::Value::Parse(text);
    return true;
}

// Three numbers from a text "x y z" or an array.
void ReadOffset(const Json::Value& value, float offset[3])
{
    if (value.IsString()) {
        std::sscanf(value.GetStringRef().c_str(), "%f %f %f", &offset[0], &offset[1], &offset[2]);
        return;
    }
    for (int32_t i = 0; i < 3 && i < value.Size(); ++i)
        offset[i] = value.At(i).AsFloat(0.0f);
}

void ReadSequences(const Json::Value& array, std::vector<CreatureAnimationSequence>& out)
{
    for (int32_t i = 0; i < array.Size(); ++i) {
        CreatureAnimationSequence sequence;
        sequence.Read(array.At(i));
        out.push_back(std::move(sequence));
    }
}

}

bool CreatureAnimationEntry::Read(const Json::Value& object)
{
    name = object.Find("name").AsString();
    if (name.empty())
        return false;
    animation = object.Find("anim").AsString();
    model = object.Find("mdl").AsString();
    texture = object.Find("texture").AsString();
    hasLoop = !object.Find("loop").IsNone();
    loop = object.Find("loop").AsBoolOr(true);
    baseSpeed = object.Find("baseSpeed").AsFloat(1.0f);
    maxSpeed = object.Find("maxSpeed").AsFloat(1.0f);
    shadowVisibility = object.Find("shadowVisibility").AsBoolOr(true);
    const Json::Value& objects = object.Find("objects");
    for (int32_t i = 0; i < objects.Size(); ++i) {
        const Json::Value& item = objects.At(i);
        AttachedModelDescription description;
        description.model = item.Find("mdl").AsString();
        description.joint = item.Find("joint").AsString();
        ReadOffset(item.Find("offset"), description.offset);
        description.texture = item.Find("texture").AsString();
        description.animation = item.Find("anim").AsString();
        models.push_back(std::move(description));
    }
    const Json::Value& prefabList = object.Find("prefabs");
    for (int32_t i = 0; i < prefabList.Size(); ++i) {
        const Json::Value& item = prefabList.At(i);
        AttachedPrefabDescription description;
        description.prefab = item.Find("prefab").AsString();
        description.joint = item.Find("joint").AsString();
        ReadOffset(item.Find("offset"), description.offset);
        description.rotationFactor = item.Find("rotation").AsFloat(1.0f);
        prefabs.push_back(std::move(description));
    }
    return true;
}

void CreatureAnimationSequence::Read(const Json::Value& object)
{
    const Json::Value& anims = object.Find("anims");
    for (int32_t i = 0; i < anims.Size(); ++i) {
        const Json::Value& item = anims.At(i);
        steps.push_back({ item.Find("name").AsString(), item.Find("repeat").AsIntOr(1),
                          item.Find("duration").AsFloat(0.0f) });
    }
    weight = object.Find("w").AsFloat(1.0f);
    lockedOnScreen = object.Find("lockedOnScreen").AsBoolOr(false);
    direction = object.Find("direction").AsString();
}

void CreatureSettings::File(CreatureAnimationEntry entry)
{
    for (CreatureAnimationEntry& existing : animations) {
        if (existing.name == entry.name) {
            existing = std::move(entry);
            return;
        }
    }
    animations.push_back(std::move(entry));
}

bool CreatureSettings::Read(CreatureSettings& settings, const Json::Value& object)
{
    settings.type = object.Find("type").AsString();
    if (settings.type.empty())
        return false;
    settings.origin = object.Find("origin").AsFloatPairOr(settings.origin);
    settings.size = object.Find("size").AsFloatPairOr(settings.size);
    settings.modelType = object.Find("modelType").AsStringOr(settings.modelType);
    settings.model = object.Find("mdl").AsStringOr(settings.model);
    settings.texture = object.Find("texture").AsStringOr(settings.texture);
    {
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        const auto set = store.animationSets.find(settings.modelType);
        if (set != store.animationSets.end()) {
            for (const CreatureAnimationEntry& entry : set->second)
                settings.File(entry);
        }
    }
    const Json::Value& animations = object.Find("animations");
    if (animations.IsArray()) {
        for (int32_t i = 0; i < animations.Size(); ++i) {
            CreatureAnimationEntry entry;
            if (entry.Read(animations.At(i)))
                settings.File(std::move(entry));
        }
        ReadSequences(object.Find("idles"), settings.idles);
        ReadSequences(object.Find("walks"), settings.walks);
        ReadSequences(object.Find("runs"), settings.runs);
        ReadSequences(object.Find("cameraActions"), settings.cameraActions);
    }
    const Json::Value& names = object.Find("names");
    for (int32_t i = 0; i < names.Size(); ++i)
        settings.names.push_back(names.At(i).AsString());
    settings.marketAnimation = object.Find("marketAnimation").AsStringOr(settings.marketAnimation);
    settings.baseSpeed = object.Find("baseSpeed").AsFloat(settings.baseSpeed);
    settings.maxSpeed = object.Find("maxSpeed").AsFloat(settings.maxSpeed);
    settings.turnSpeed = object.Find("turnSpeed").AsFloat(settings.turnSpeed);
    settings.shadowVisibility = object.Find("shadowVisibility").AsBoolOr(settings.shadowVisibility);
    settings.shadowScale = object.Find("shadowScale").AsFloat(settings.shadowScale);
    settings.interactionOffset = object.Find("interactionOffset").AsFloat(settings.interactionOffset);
    settings.scale = object.Find("scale").AsFloat(settings.scale);
    settings.canRideOnCar = object.Find("canRideOnCar").AsBoolOr(settings.canRideOnCar);
    settings.mute = object.Find("mute").AsBoolOr(settings.mute);
    settings.canInteract = object.Find("canInteract").AsBoolOr(settings.canInteract);
    return true;
}

void CreatureSettings::Clear()
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.records.clear();
    store.animationSets.clear();
}

void CreatureSettings::LoadAll()
{
    Clear();
    Store& store = TheStore();
    Json::Value sets;
    if (ReadDocument("CreatureAnimationSettings.json", sets)) {
        std::lock_guard lock(store.mutex);
        for (int32_t i = 0; i < sets.Size(); ++i) {
            const Json::Value& set = sets.At(i);
            std::vector<CreatureAnimationEntry>& entries = store.animationSets[set.Find("modelType").AsString()];
            const Json::Value& list = set.Find("animations");
            for (int32_t k = 0; k < list.Size(); ++k) {
                CreatureAnimationEntry entry;
                if (entry.Read(list.At(k)))
                    entries.push_back(std::move(entry));
            }
        }
    }
    Json::Value document;
    if (!ReadDocument("CreaturesSettings.json", document) || !document.IsArray()) {
        Log("[CreatureSettings]: error: Failed reading CreaturesSettings.json.\n");
        return;
    }
    for (int32_t i = 0; i < document.Size(); ++i) {
        const Json::Value& object = document.At(i);
        if (object.Find("type").AsString().empty())
            continue;
        auto settings = std::make_unique<CreatureSettings>();
        if (!Read(*settings, object))
            continue;
        std::lock_guard lock(store.mutex);
        store.records[settings->type] = std::move(settings);
    }
}

const CreatureSettings& CreatureSettings::Find(const StringT<char>& type)
{
    Store& store = TheStore();
    {
        std::lock_guard lock(store.mutex);
        const auto found = store.records.find(type);
        if (found != store.records.end())
            return *found->second;
    }
    static const CreatureSettings defaults;
    return defaults;
}

const CreatureAnimationEntry* CreatureSettings::FindAnimation(const StringT<char>& name) const
{
    for (const CreatureAnimationEntry& entry : animations) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

StringT<char> CreatureSettings::GetModelName(const StringT<char>& animation) const
{
    const CreatureAnimationEntry* entry = FindAnimation(animation);
    return entry && !entry->model.empty() ? entry->model : model;
}

StringT<char> CreatureSettings::GetAnimationFileName(const StringT<char>& animation) const
{
    const CreatureAnimationEntry* entry = FindAnimation(animation);
    return entry ? entry->animation : StringT<char>();
}

StringT<char> CreatureSettings::GetTextureName(const StringT<char>& animation) const
{
    const CreatureAnimationEntry* entry = FindAnimation(animation);
    return entry && !entry->texture.empty() ? entry->texture : texture;
}

bool CreatureSettings::IsLooping(const StringT<char>& animation) const
{
    const CreatureAnimationEntry* entry = FindAnimation(animation);
    return entry ? entry->loop : true;
}

}
