#pragma once

#include "engine/core/AppComponent.h"
#include "engine/json/Forward.h"
#include "engine/render/Forward.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Kest {

class Texture;

// One effect of the effect file: its technique kind, the render state made
// from it (null until made) and its texture paths in file order.
struct EffectDefinition {
    StringT<char> technique;
    std::shared_ptr<RenderState> renderState;
    std::vector<StringT<char>> texturePaths;
};

// The shader effects the game defines in data ("Shaders/Effects.json"): read
// once the application is initialised, each with its shaders compiled once
// per path and its render state made; game code then asks for an effect by
// name. Only "Water" effects can be made.
class EffectFactory : public AppComponent {
    KEST_METAINFO(EffectFactory, AppComponent)
public:
    static constexpr const char* DefinitionsPath = "Shaders/Effects.json";

    // How a texture path becomes a texture resource.
    using TextureSource = std::function<std::shared_ptr<Texture>(const StringT<char>& path)>;

    EffectFactory();
    ~EffectFactory() override;

    // Finds the render device among the engine services; with one, clears and
    // loads the definitions.
    void OnAppInitialized() override;
    void Stop() override;

    // Reads the effect file with the current render device. Each effect that
    // cannot be loaded is logged and skipped; a missing file is not reported.
    void LoadDefinitions();
    // The effect of that name, owned by the caller, or null (no definition,
    // loading failed, or a kind other than "Water"). It must be deleted
    // before the factory is cleared.
    std::unique_ptr<Effect> CreateEffect(const StringT<char>& name);
    // Forgets definitions, techniques and shaders.
    void Clear();

    // Each path's shader is compiled once; failures are remembered as null.
    std::shared_ptr<Shader> LoadVertexShader(const StringT<char>& path);
    std::shared_ptr<Shader> LoadFragmentShader(const StringT<char>& path);

    void SetRenderDevice(RenderDevice* device) { m_device = device; }
    RenderDevice* GetRenderDevice() const { return m_device; }
    // Loads through the typed resource manager unless replaced.
    void SetTextureSource(TextureSource source) { m_textureSource = std::move(source); }

    const EffectDefinition* FindDefinition(const StringT<char>& name) const;
    ReloadableRenderTechnique* FindTechnique(const StringT<char>& name) const;
    int32_t GetDefinitionCount() const { return static_cast<int32_t>(m_definitions.size()); }
    int32_t GetCachedVertexShaderCount() const { return static_cast<int32_t>(m_vertexShaders.size()); }
    int32_t GetCachedFragmentShaderCount() const { return static_cast<int32_t>(m_fragmentShaders.size()); }

private:
    void LoadDefinition(const StringT<char>& name, const JsonObject* value);
    std::shared_ptr<Shader> LoadShader(bool vertex, const StringT<char>& path);

    std::unordered_map<StringT<char>, EffectDefinition> m_definitions;
    std::unordered_map<StringT<char>, std::unique_ptr<ReloadableRenderTechnique>> m_techniques;
    std::unordered_map<uint32_t, std::shared_ptr<Shader>> m_vertexShaders;
    std::unordered_map<uint32_t, std::shared_ptr<Shader>> m_fragmentShaders;
    RenderDevice* m_device { nullptr };
    TextureSource m_textureSource;
};

}
