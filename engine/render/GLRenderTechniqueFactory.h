#pragma once

#include "engine/render/BuiltInShaders.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTechniqueFactory.h"

#include <memory>

namespace Kest {

class GLTechniqueProgramLibrary;

// Makes the GL techniques from the built-in programs, which it (re)builds
// every time the device is initialised. An engine service, registered right
// after the device.
class GLRenderTechniqueFactory : public RenderTechniqueFactory, public RenderDevice::Listener {
    KEST_METAINFO(GLRenderTechniqueFactory, RenderTechniqueFactory)
public:
    explicit GLRenderTechniqueFactory(RenderDevice* device);
    ~GLRenderTechniqueFactory() override;

    void OnDeviceInitialized(RenderDevice* device) override;
    // Drops the programs and forgets the device, in case the device goes
    // first: neither may be touched after its end.
    void OnDeviceDestroyed(RenderDevice* device) override;

    std::unique_ptr<RenderGlobals> CreateRenderGlobals() override;
    std::unique_ptr<RenderTechnique> CreateColorTechnique(const TechniqueDescription& description) override;
    std::unique_ptr<RenderTechnique> CreateTextureTechnique(const TechniqueDescription& description) override;
    std::unique_ptr<RenderTechnique> CreateOverlayTechnique(const TechniqueDescription& description) override;
    std::unique_ptr<RenderTechnique> CreateCrossfadeTechnique(const TechniqueDescription& description) override;
    // Always the variant that uploads bones as quaternion, translation and scale.
    std::unique_ptr<RenderTechnique> CreateSkinnedTechnique(const TechniqueDescription& description) override;
    // Generates and compiles the program of that layer shape; callers keep
    // the result in the distance-field technique cache.
    std::unique_ptr<RenderTechnique> CreateDistanceFieldTechnique(const Array<uint8_t>& layerFlags) override;

    // The skinned program of a description: the texture-only one when the
    // colour uniforms are off and the kind is 0, otherwise by kind.
    static BuiltInShaders::SkinnedColor PickSkinnedColor(const TechniqueDescription& description);
    // Null until the device has been initialised, or when it failed to build.
    const std::shared_ptr<ShaderProgram>& GetSkinnedProgram(BuiltInShaders::SkinnedColor color) const;

    RenderDevice* GetDevice() const { return m_device; }
    // Null until the device has been initialised.
    GLTechniqueProgramLibrary* GetProgramLibrary() const { return m_library.get(); }

private:
    RenderDevice* m_device { nullptr };
    std::unique_ptr<GLTechniqueProgramLibrary> m_library;
    // Built with the library's programs, through its shader caches.
    std::shared_ptr<ShaderProgram> m_skinned[BuiltInShaders::SkinnedColorCount];
};

}
