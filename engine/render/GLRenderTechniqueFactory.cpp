#include "engine/render/GLRenderTechniqueFactory.h"

#include "engine/render/GLColorTechnique.h"
#include "engine/render/GLCrossfadeTechnique.h"
#include "engine/render/GLDistanceFieldTechnique.h"
#include "engine/render/GLOverlayTechnique.h"
#include "engine/render/GLRenderGlobals.h"
#include "engine/render/GLSkinnedTechniqueShortedUniforms.h"
#include "engine/render/GLTechniqueProgramLibrary.h"
#include "engine/render/GLTextureTechnique.h"
#include "engine/render/RenderState.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StandardVertexLayouts.h"
#include "engine/render/TechniqueDescription.h"

namespace Kest {

GLRenderTechniqueFactory::GLRenderTechniqueFactory(RenderDevice* device)
    : m_device(device)
{
    if (m_device)
        m_device->AddListener(this);
}

GLRenderTechniqueFactory::~GLRenderTechniqueFactory()
{
    if (m_device)
        m_device->RemoveListener(this);
}

void GLRenderTechniqueFactory::OnDeviceInitialized(RenderDevice* device)
{
    if (!m_library)
        m_library = std::make_unique<GLTechniqueProgramLibrary>(m_device);
    m_library->Build();
    // After Build, whose fresh shader caches these programs share.
    const std::string vertex = BuiltInShaders::SkinnedVertex();
    for (int i = 0; i < BuiltInShaders::SkinnedColorCount; ++i) {
        const auto color = static_cast<BuiltInShaders::SkinnedColor>(i);
        m_skinned[i] = m_library->CreateProgram(vertex, BuiltInShaders::SkinnedFragment(color));
    }
}

void GLRenderTechniqueFactory::OnDeviceDestroyed(RenderDevice* device)
{
    if (device != m_device)
        return;
    m_library.reset();
    for (auto& program : m_skinned)
        program.reset();
    m_device = nullptr;
}

std::unique_ptr<RenderGlobals> GLRenderTechniqueFactory::CreateRenderGlobals()
{
    return std::make_unique<GLRenderGlobals>();
}

std::unique_ptr<RenderTechnique> GLRenderTechniqueFactory::CreateColorTechnique(const TechniqueDescription& description)
{
    if (!m_library)
        return nullptr;
    return GLColorTechnique::Create(m_device, *m_library, description);
}

std::unique_ptr<RenderTechnique> GLRenderTechniqueFactory::CreateTextureTechnique(
    const TechniqueDescription& description)
{
    if (!m_library)
        return nullptr;
    return GLTextureTechnique::Create(m_device, *m_library, description);
}

std::unique_ptr<RenderTechnique> GLRenderTechniqueFactory::CreateOverlayTechnique(
    const TechniqueDescription& description)
{
    if (!m_library)
        return nullptr;
    return GLOverlayTechnique::Create(m_device, *m_library, description);
}

std::unique_ptr<RenderTechnique> GLRenderTechniqueFactory::CreateCrossfadeTechnique(
    const TechniqueDescription& description)
{
    if (!m_library)
        return nullptr;
    return GLCrossfadeTechnique::Create(m_device, *m_library, description);
}

BuiltInShaders::SkinnedColor GLRenderTechniqueFactory::PickSkinnedColor(const TechniqueDescription& description)
{
    using BuiltInShaders::SkinnedColor;
    if (description.colorUniforms == 0 && description.kind == 0)
        return SkinnedColor::TextureOnly;
    switch (description.kind) {
    case 1:
        return SkinnedColor::Mix;
    case 2:
        return SkinnedColor::Add;
    case 3:
        return SkinnedColor::Multiply;
    case 4:
        return SkinnedColor::Grey;
    case 6:
        return SkinnedColor::GreyAdd;
    default:
        return SkinnedColor::Diffuse;
    }
}

const std::shared_ptr<ShaderProgram>& GLRenderTechniqueFactory::GetSkinnedProgram(
    BuiltInShaders::SkinnedColor color) const
{
    return m_skinned[static_cast<int>(color)];
}

std::unique_ptr<RenderTechnique> GLRenderTechniqueFactory::CreateSkinnedTechnique(
    const TechniqueDescription& description)
{
    if (!m_library)
        return nullptr;
    RenderStateDescription state = description.ToRenderStateDescription();
    state.attributes = StandardVertexLayouts::Skinned();
    state.program = GetSkinnedProgram(PickSkinnedColor(description));
    std::shared_ptr<RenderState> renderState = m_device->CreateRenderState(state, nullptr);
    if (!renderState)
        return nullptr;
    const bool setsColorUniforms = description.colorUniforms != 0 || description.kind != 0;
    return std::make_unique<GLSkinnedTechniqueShortedUniforms>(m_device, std::move(renderState), setsColorUniforms);
}

std::unique_ptr<RenderTechnique> GLRenderTechniqueFactory::CreateDistanceFieldTechnique(
    const Array<uint8_t>& layerFlags)
{
    if (!m_library)
        return nullptr;
    return GLDistanceFieldTechnique::Create(m_device, layerFlags);
}

}
