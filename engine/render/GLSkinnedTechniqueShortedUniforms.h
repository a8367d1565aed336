#pragma once

#include "engine/render/GLSkinnedTechnique.h"

namespace Kest {

// The skinned technique the factory makes: each bone goes to the program as
// a rotation quaternion and a translation with one mean scale, two vec4 per
// bone instead of a matrix, so more bones fit the uniform space.
class GLSkinnedTechniqueShortedUniforms : public GLSkinnedTechnique {
public:
    // Bones beyond this are not converted.
    static constexpr int32_t MaxBones = 128;

    using GLSkinnedTechnique::GLSkinnedTechnique;
    ~GLSkinnedTechniqueShortedUniforms() override;

    // params: SkinnedParams. A bone count below 1 uploads no bones.
    void Apply(RenderDevice* device, const void* params) override;

    // The two entries of one bone from its three rows. A bone whose matrix
    // cannot be decomposed (zero scale) leaves both entries as they were.
    static bool ConvertBone(const float* row0, const float* row1, const float* row2, float rotation[4],
                            float translationScale[4]);
};

}
