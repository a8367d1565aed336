#pragma once

#include "engine/render/AttachedModel3D.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Kest {

namespace Json {
class Value;
}

// A prefab fixed to a joint of a creature: the prefab's name, the joint, an
// offset and how much of the creature's turn it follows.
struct AttachedPrefabDescription {
    StringT<char> prefab;
    StringT<char> joint;
    float offset[3] { 0.0f, 0.0f, 0.0f };
    float rotationFactor { 1.0f };
};

// One named animation of a creature: its files, speeds and what it carries.
struct CreatureAnimationEntry {
    StringT<char> name;
    StringT<char> animation;   // "anim": the skeletal animation file
    StringT<char> model;       // "mdl"; empty: the record's
    StringT<char> texture;     // empty: the record's
    bool hasLoop { false };
    bool loop { true };
    float baseSpeed { 1.0f };
    float maxSpeed { 1.0f };
    bool shadowVisibility { true };
    std::vector<AttachedModelDescription> models;   // "objects"
    std::vector<AttachedPrefabDescription> prefabs;

    // From an element of "animations"; false without a name.
    bool Read(const Json::Value& object);
};

// A sequence of animations that creatures pick from ("idles", "walks", ...).
struct CreatureAnimationSequence {
    struct Step {
        StringT<char> name;
        int32_t repeat { 1 };
        float duration { 0.0f };
    };
    std::vector<Step> steps;
    float weight { 1.0f };
    bool lockedOnScreen { false };
    StringT<char> direction;

    void Read(const Json::Value& object);
};

// One kind of figure drawn and animated by name, as "CreaturesSettings.json"
// describes it under its "type".
class CreatureSettings {
public:
    CreatureSettings() = default;

    // Reads every record of "CreaturesSettings.json" (and the animation sets
    // of "CreatureAnimationSettings.json"), dropping those read before.
    static void LoadAll();
    // Fills a record from its settings object; false without a "type".
    static bool Read(CreatureSettings& settings, const Json::Value& object);
    // The record of the type, or a shared record of defaults.
    static const CreatureSettings& Find(const StringT<char>& type);
    // Forgets every record and animation set.
    static void Clear();

    const StringT<char>& GetName() const { return type; }
    const std::vector<CreatureAnimationEntry>& GetAnimations() const { return animations; }
    const CreatureAnimationEntry* FindAnimation(const StringT<char>& name) const;
    bool HasAnimation(const StringT<char>& name) const { return FindAnimation(name) != nullptr; }
    StringT<char> GetModelName(const StringT<char>& animation) const;
    StringT<char> GetAnimationFileName(const StringT<char>& animation) const;
    StringT<char> GetTextureName(const StringT<char>& animation) const;
    bool IsLooping(const StringT<char>& animation) const;
    float Get3DScale() const { return scale; }

    std::pair<float, float> origin { 50.0f, 80.0f };
    std::pair<float, float> size { 100.0f, 100.0f };
    StringT<char> type { "Dummy" };
    StringT<char> modelType;
    StringT<char> model;
    StringT<char> texture;
    // Filed by name; a later entry of a name replaces the earlier one.
    std::vector<CreatureAnimationEntry> animations;
    std::vector<CreatureAnimationSequence> idles;
    std::vector<CreatureAnimationSequence> walks;
    std::vector<CreatureAnimationSequence> runs;
    std::vector<CreatureAnimationSequence> cameraActions;
    std::vector<StringT<char>> names;
    StringT<char> marketAnimation;
    float baseSpeed { 1.0f };
    float maxSpeed { 1.0f };
    float turnSpeed { 0.0f };
    bool shadowVisibility { true };
    float shadowScale { 1.0f };
    float interactionOffset { 0.0f };
    float scale { 1.0f };
    bool canRideOnCar { true };
    bool mute { false };
    bool canInteract { true };

private:
    void File(CreatureAnimationEntry entry);
};

}
