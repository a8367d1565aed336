#include "engine/render/GLTechniqueProgramLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/BuiltInShaders.h"
#include "engine/render/NameHash.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"

namespace Kest {

GLTechniqueProgramLibrary::GLTechniqueProgramLibrary(RenderDevice* device)
    : m_device(device)
{
}

GLTechniqueProgramLibrary::~GLTechniqueProgramLibrary() = default;

std::shared_ptr<Shader> GLTechniqueProgramLibrary::FindOrCompile(bool vertex, const std::string& source,
                                                                 StringT<char>& error)
{
    auto& cache = vertex ? m_vertexShaders : m_fragmentShaders;
    // Keyed by the hash alone: two sources with the same hash share a shader.
    const uint32_t key = HashName(source.data(), source.size());
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    const auto length = static_cast<int32_t>(source.size());
    std::shared_ptr<Shader> shader = vertex
        ? m_device->CreateVertexShader(source.c_str(), length, nullptr, 0, &error)
        : m_device->CreateFragmentShader(source.c_str(), length, nullptr, 0, &error);
    if (shader)
        cache.emplace(key, shader);
    return shader;
}

std::shared_ptr<ShaderProgram> GLTechniqueProgramLibrary::CreateProgram(const std::string& vertexSource,
                                                                        const std::string& fragmentSource)
{
    if (!m_device)
        return nullptr;
    StringT<char> error;
    std::shared_ptr<ShaderProgram> program;
    std::shared_ptr<Shader> vertex = FindOrCompile(true, vertexSource, error);
    if (vertex) {
        std::shared_ptr<Shader> fragment = FindOrCompile(false, fragmentSource, error);
        if (fragment)
            program = m_device->CreateProgram(vertex, fragment, &error);
    }
    if (!program) {
        StringT<char> text("Can't create shader program\n");
        text.Append(error);
        Log("%s", text.c_str());
    }
    return program;
}

void GLTechniqueProgramLibrary::Build()
{
    m_vertexShaders.clear();
    m_fragmentShaders.clear();
    const std::string basic = BuiltInShaders::BasicVertex();
    const std::string twoTexcoord = BuiltInShaders::TwoTexcoordVertex();
    m_color = CreateProgram(basic, BuiltInShaders::ColorFragment());
    m_textured = CreateProgram(basic, BuiltInShaders::TexturedFragment());
    m_texturedMasked = CreateProgram(basic, BuiltInShaders::TexturedMaskedFragment());
    for (int kind = 1; kind <= OverlayKindCount; ++kind) {
        m_overlay[kind - 1][0] = CreateProgram(basic, BuiltInShaders::OverlayFragment(kind, false));
        m_overlay[kind - 1][1] = CreateProgram(basic, BuiltInShaders::OverlayFragment(kind, true));
    }
    int index = 0;
    for (bool mask : { false, true }) {
        for (int a = 1; a <= 2; ++a) {
            for (int b = 1; b <= 2; ++b)
                m_crossfade[index++] = CreateProgram(twoTexcoord, BuiltInShaders::CrossfadeFragment(mask, a, b));
        }
    }
}

const std::shared_ptr<ShaderProgram>& GLTechniqueProgramLibrary::GetOverlayProgram(int32_t kind, bool masked) const
{
    static const std::shared_ptr<ShaderProgram> none;
    if (kind < 1 || kind > OverlayKindCount)
        return none;
    return m_overlay[kind - 1][masked ? 1 : 0];
}

const std::shared_ptr<ShaderProgram>& GLTechniqueProgramLibrary::GetCrossfadeProgram(int32_t index) const
{
    static const std::shared_ptr<ShaderProgram> none;
    if (index < 0 || index >= CrossfadeProgramCount)
        return none;
    return m_crossfade[index];
}

}
