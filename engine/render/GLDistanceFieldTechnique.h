#pragma once

#include "engine/core/Array.h"
#include "engine/render/GLRenderTechnique.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kest {

struct DistanceFieldParams;

// Draws distance-field text: every layer of a text style (face, outline,
// shadow ...) is the same field cut at its own edges, evaluated in one pass
// and composited bottom to top into premultiplied colour. One program per
// shape of the layer stack, generated from the layer flags.
class GLDistanceFieldTechnique : public GLRenderTechnique {
public:
    // layerFlags: one byte per layer, non-zero for a layer sampled with an
    // offset. Null when the program or its render state cannot be made (the
    // compile and link failures are logged).
    static std::unique_ptr<GLDistanceFieldTechnique> Create(RenderDevice* device, const Array<uint8_t>& layerFlags);

    // The fragment program for that stack shape. Stacks of 1 to 3 layers
    // write a colour; other counts declare their layers but write none.
    static std::string GenerateFragmentSource(const Array<uint8_t>& layerFlags);
    // Compiles the basic vertex shader and the generated fragment source and
    // links them; null (logged) when a step fails.
    static std::shared_ptr<ShaderProgram> CreateDistanceFieldProgram(RenderDevice* device,
                                                                     const std::string& fragmentSource);

    GLDistanceFieldTechnique(RenderDevice* device, const Array<uint8_t>& layerFlags);
    ~GLDistanceFieldTechnique() override;

    // params: DistanceFieldParams. Without a glyph texture nothing is made
    // current and no uniform is set.
    void Apply(RenderDevice* device, const void* params) override;

    int32_t GetLayerCount() const { return m_layerCount; }
    bool IsOffsetLayer(int32_t layer) const { return layer >= 0 && layer < 32 && (m_offsetMask >> layer) & 1u; }

private:
    std::shared_ptr<RenderState> m_state;
    int32_t m_layerCount { 0 };
    uint32_t m_offsetMask { 0 };
};

}
