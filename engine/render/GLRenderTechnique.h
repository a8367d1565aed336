#pragma once

#include "engine/render/RenderTechnique.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class GLTechniqueProgramLibrary;
class RenderState;
class Sampler;
class ShaderProgram;
class Texture;
class Texture2D;
struct TechniqueDescription;
struct VertexAttribute;

// Base of the GL techniques: two samplers (linear without mipmaps, linear
// within the nearest mip level) and the texture and scale setters.
class GLRenderTechnique : public RenderTechnique {
public:
    GLRenderTechnique(RenderDevice* device, bool normalizedTexcoords);
    ~GLRenderTechnique() override;

    GLRenderTechnique(const GLRenderTechnique&) = delete;
    GLRenderTechnique& operator=(const GLRenderTechnique&) = delete;

    // Binds the texture to the unit with the sampler (null: the technique's
    // own, mipmapped when the texture has mip levels) and points "u_sampler"
    // and the unit digit at it. False for units above 7 and null textures.
    bool SetTexture(RenderDevice* device, int32_t unit, Texture2D* texture, Sampler* sampler = nullptr);
    // "u_scale_tex" and the index digit; indices above 3 are ignored.
    void SetTexcoordScale(RenderDevice* device, int32_t index, float scaleX, float scaleY);
    // (1, 1) for normalized texture coordinates, else one over the texture's size.
    void SetTexcoordScaleFrom(RenderDevice* device, int32_t index, const Texture2D* texture);

    // The texture binding of the texture and overlay techniques: the colour
    // texture (or the device's white texture) on unit 0 and the alpha mask on
    // unit 1, with texture coordinate scale 0. Returns whether a mask is bound.
    bool BindTextureResource(RenderDevice* device, Texture* texture);

    // A render state of the description with the program and layout; null,
    // with the device's reason in the error text, when it cannot be made.
    static std::shared_ptr<RenderState> MakeRenderState(RenderDevice* device, const TechniqueDescription& description,
                                                        const std::shared_ptr<ShaderProgram>& program,
                                                        const std::vector<VertexAttribute>& layout,
                                                        StringT<char>* error = nullptr);

protected:
    std::shared_ptr<Sampler> m_sampler;
    std::shared_ptr<Sampler> m_mipSampler;
    bool m_normalizedTexcoords { false };
};

}
