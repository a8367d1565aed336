#pragma once

#include "engine/render/Forward.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Kest {

// Techniques of one kind, made once per key by the technique factory and kept
// for the life of the cache. A drawing context owns one per technique kind.
// A key whose technique could not be made stays remembered as null, so the
// factory (which compiles shaders) is never asked twice for it.
class TechniqueCache {
public:
    explicit TechniqueCache(RenderTechniqueFactory* factory);
    ~TechniqueCache();

    TechniqueCache(const TechniqueCache&) = delete;
    TechniqueCache& operator=(const TechniqueCache&) = delete;

    // Keyed by the blend state word.
    RenderTechnique* GetTextureTechnique(uint32_t blendState);
    // Keyed by the blend state word with the draw mode in the top byte; draw
    // mode bits above the lowest 8 are lost, so pairs that make the same word
    // share a technique.
    RenderTechnique* GetOverlayTechnique(uint32_t blendState, uint32_t drawMode);

    static uint32_t OverlayKey(uint32_t blendState, uint32_t drawMode) { return blendState | (drawMode << 24); }

private:
    // FNV-1a over the four bytes of the key.
    struct KeyHash {
        size_t operator()(uint32_t key) const;
    };

    template <typename Create>
    RenderTechnique* Find(uint32_t key, Create create);

    RenderTechniqueFactory* m_factory { nullptr };
    std::unordered_map<uint32_t, std::unique_ptr<RenderTechnique>, KeyHash> m_techniques;
};

}
