#pragma once

#include "engine/core/Object.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Kest {

class ResourceManager;
class UIAnimation;
class UIAnimationTimeline;

namespace Json {
class Value;
}

// Every keyframed UI animation of the game, read once from the ".anim" files
// under "UI/" and kept under "<file stem>/<group>/<name>" for the game's
// lifetime. Layout animations and other widgets fetch them by key, from the
// one the game offers through UIServices::animations. The file format is
// described in docs/layout-files.md.
class UIAnimationsManager : public Object {
    KEST_METAINFO(UIAnimationsManager, Object)
public:
    UIAnimationsManager();
    ~UIAnimationsManager() override;

    // Loads every resource path under "UI/" that contains ".anim" anywhere,
    // in the resource index's order, through the application's resource
    // manager (nothing without one).
    void LoadAll();
    void LoadAll(ResourceManager& resources);
    // One ".anim" file; a file that cannot be opened or parsed defines nothing.
    void LoadFile(ResourceManager& resources, const StringT<char>& path);
    // The animations of one parsed document, keyed under the path's stem. A
    // key defined before keeps its first animation.
    void AddDocument(const StringT<char>& path, const Json::Value& root);

    // The timeline of a kind ("translate", "scale", "color", "attachment")
    // from its key array; null for another kind or no keys.
    static std::unique_ptr<UIAnimationTimeline> CreateTimeline(const StringT<char>& kind, const Json::Value& keys);
    // The key's "curve": "stepped", or [cx1, cy1, cx2, cy2] for a bezier;
    // anything else leaves the segment linear.
    static void ReadCurve(UIAnimationTimeline& timeline, int32_t key, const Json::Value& keyValue);
    // The file name of a resource path without its last extension (the
    // whole name when it has none; empty when the path has no folder).
    static StringT<char> FileStem(const StringT<char>& path);

    // False (and the animation dropped) when the key is taken.
    bool Add(const StringT<char>& key, std::unique_ptr<UIAnimation> animation);
    const UIAnimation* Find(const StringT<char>& key) const;
    int32_t GetCount() const { return static_cast<int32_t>(m_animations.size()); }

private:
    struct KeyHash {
        size_t operator()(const StringT<char>& key) const;
    };

    std::unordered_map<StringT<char>, std::unique_ptr<UIAnimation>, KeyHash> m_animations;
};

}
