#pragma once

#include "engine/render/Forward.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Kest {

// The built-in programs the GL techniques share, compiled once per device
// initialisation. Shaders are cached by the djb2 hash of their full source,
// so the shared vertex shaders are compiled once. A program that fails to
// build stays null (and is logged); techniques built on it cannot be made.
class GLTechniqueProgramLibrary {
public:
    static constexpr int OverlayKindCount = 7;
    static constexpr int CrossfadeProgramCount = 8;

    explicit GLTechniqueProgramLibrary(RenderDevice* device);
    ~GLTechniqueProgramLibrary();

    GLTechniqueProgramLibrary(const GLTechniqueProgramLibrary&) = delete;
    GLTechniqueProgramLibrary& operator=(const GLTechniqueProgramLibrary&) = delete;

    // (Re)builds every program; the caches are emptied first, since a new
    // context cannot use the shaders of the old one.
    void Build();
    // Gets both shaders from the caches (compiling and caching on a miss) and
    // links them; null, with "Can't create shader program" and the device's
    // reason in the log, when a step fails.
    std::shared_ptr<ShaderProgram> CreateProgram(const std::string& vertexSource, const std::string& fragmentSource);

    RenderDevice* GetDevice() const { return m_device; }
    const std::shared_ptr<ShaderProgram>& GetColorProgram() const { return m_color; }
    const std::shared_ptr<ShaderProgram>& GetTexturedProgram() const { return m_textured; }
    const std::shared_ptr<ShaderProgram>& GetTexturedMaskedProgram() const { return m_texturedMasked; }
    // Kinds 1 to 7; an empty reference for any other kind.
    const std::shared_ptr<ShaderProgram>& GetOverlayProgram(int32_t kind, bool masked) const;
    // In the order (mode, textures of A, textures of B): (mix,1,1), (mix,1,2),
    // (mix,2,1), (mix,2,2), then the same four for mask.
    const std::shared_ptr<ShaderProgram>& GetCrossfadeProgram(int32_t index) const;

    int32_t GetCachedVertexShaderCount() const { return static_cast<int32_t>(m_vertexShaders.size()); }
    int32_t GetCachedFragmentShaderCount() const { return static_cast<int32_t>(m_fragmentShaders.size()); }

private:
    std::shared_ptr<Shader> FindOrCompile(bool vertex, const std::string& source, StringT<char>& error);

    RenderDevice* m_device { nullptr };
    std::shared_ptr<ShaderProgram> m_color;
    std::shared_ptr<ShaderProgram> m_textured;
    std::shared_ptr<ShaderProgram> m_texturedMasked;
    std::shared_ptr<ShaderProgram> m_overlay[OverlayKindCount][2];
    std::shared_ptr<ShaderProgram> m_crossfade[CrossfadeProgramCount];
    std::unordered_map<uint32_t, std::shared_ptr<Shader>> m_vertexShaders;
    std::unordered_map<uint32_t, std::shared_ptr<Shader>> m_fragmentShaders;
};

}
