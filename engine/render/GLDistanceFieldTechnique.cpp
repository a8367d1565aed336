#include "engine/render/GLDistanceFieldTechnique.h"

#include "engine/core/Log.h"
#include "engine/render/BuiltInShaders.h"
#include "engine/render/DistanceFieldParams.h"
#include "engine/render/NameHash.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderStateDescription.h"
#include "engine/render/StandardVertexLayouts.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Texture.h"

namespace Kest {

namespace {

constexpr int32_t NamedLayers = DistanceFieldParams::MaxLayers;

constexpr uint32_t ColorHashes[NamedLayers] = {
    HashUniformName("u_color0"), HashUniformName("u_color1"), HashUniformName("u_color2"),
    HashUniformName("u_color3"), HashUniformName("u_color4"), HashUniformName("u_color5"),
    HashUniformName("u_color6"), HashUniformName("u_color7"),
};

constexpr uint32_t EdgesHashes[NamedLayers] = {
    HashUniformName("u_edges0"), HashUniformName("u_edges1"), HashUniformName("u_edges2"),
    HashUniformName("u_edges3"), HashUniformName("u_edges4"), HashUniformName("u_edges5"),
    HashUniformName("u_edges6"), HashUniformName("u_edges7"),
};

constexpr uint32_t OffsetHashes[NamedLayers] = {
    HashUniformName("u_texcoord_offset0"), HashUniformName("u_texcoord_offset1"),
    HashUniformName("u_texcoord_offset2"), HashUniformName("u_texcoord_offset3"),
    HashUniformName("u_texcoord_offset4"), HashUniformName("u_texcoord_offset5"),
    HashUniformName("u_texcoord_offset6"), HashUniformName("u_texcoord_offset7"),
};

void AppendDigitLine(std::string& source, const char* before, char digit, const char* after)
{
    source += before;
    source += digit;
    source += after;
}

}

std::string GLDistanceFieldTechnique::GenerateFragmentSource(const Array<uint8_t>& layerFlags)
{
    const int32_t count = layerFlags.Count();
    std::string source;
    source += "#ifdef GL_ES\n";
    source += "precision lowp float;\n";
    source += "#endif\n\n";
    source += "#ifdef GL_ES\n";
    source += "varying mediump vec2 v_texcoord0;\n";
    source += "#else\n";
    source += "varying vec2 v_texcoord0;\n";
    source += "#endif\n\n";
    source += "uniform sampler2D u_sampler0;\n";
    source += "varying vec4 v_color;\n";

    for (int32_t i = 0; i < count; ++i)
        AppendDigitLine(source, "uniform vec2 u_edges", static_cast<char>('0' + i), ";\n");
    source += "\n";
    for (int32_t i = 0; i < count; ++i)
        AppendDigitLine(source, "uniform vec4 u_color", static_cast<char>('0' + i), ";\n");
    source += "\n";
    for (int32_t i = 0; i < count; ++i) {
        if (layerFlags[i] == 0)
            continue;
        const char d = static_cast<char>('0' + i);
        source += "#ifdef GL_ES\n";
        AppendDigitLine(source, "uniform mediump vec2 u_texcoord_offset", d, ";\n");
        source += "#else\n";
        AppendDigitLine(source, "uniform vec2 u_texcoord_offset", d, ";\n");
        source += "#endif\n\n";
    }

    source += "void main()\n";
    source += "{\n";
    source += "    float distance = texture2D(u_sampler0, v_texcoord0).a;\n";
    for (int32_t i = 0; i < count; ++i) {
        const char d = static_cast<char>('0' + i);
        const bool offset = layerFlags[i] != 0;
        if (offset) {
            source += "    float distance";
            source += d;
            source += " = texture2D(u_sampler0, v_texcoord0 - u_texcoord_offset";
            source += d;
            source += ").a;\n";
        }
        source += "    float alpha";
        source += d;
        source += " = u_color";
        source += d;
        source += ".a * smoothstep(u_edges";
        source += d;
        source += ".x, u_edges";
        source += d;
        source += ".y, distance";
        if (offset)
            source += d;
        source += ");\n";
        source += "    vec4 color";
        source += d;
        source += " = vec4(u_color";
        source += d;
        source += ".rgb * alpha";
        source += d;
        source += ", 1.0 - alpha";
        source += d;
        source += ");\n";
    }

    // Each layer is premultiplied colour over its transmittance; the stack
    // is composited with layer 0 at the bottom, then tinted and faded by the
    // vertex colour.
    source += "\n";
    switch (count) {
    case 1:
        source += "    gl_FragColor.rgb = v_color.a * v_color.rgb * color0.rgb;\n";
        source += "    gl_FragColor.a = v_color.a * (1.0 - color0.a);\n";
        break;
    case 2:
        source += "    gl_FragColor.rgb = v_color.a * v_color.rgb * (color0.rgb * color1.a + color1.rgb);\n";
        source += "    gl_FragColor.a = v_color.a * (1.0 - color0.a * color1.a);\n";
        break;
    case 3:
        source += "    gl_FragColor.rgb = v_color.a * v_color.rgb * (color0.rgb * (color1.a * color2.a) + color1.rgb "
                  "* color2.a + color2.rgb);\n";
        source += "    gl_FragColor.a = v_color.a * (1.0 - color0.a * color1.a * color2.a);\n";
        break;
    default:
        break;
    }
    source += "}\n";
    return source;
}

std::shared_ptr<ShaderProgram> GLDistanceFieldTechnique::CreateDistanceFieldProgram(RenderDevice* device,
                                                                                    const std::string& fragmentSource)
{
    if (!device)
        return nullptr;
    StringT<char> error;
    const std::string vertexSource = BuiltInShaders::BasicVertex();
    std::shared_ptr<Shader> vertex = device->CreateVertexShader(
        vertexSource.c_str(), static_cast<int32_t>(vertexSource.size()), nullptr, 0, &error);
    if (!vertex)
        Log("[GLDistanceFieldTechnique]: CreateVertexShader() failed with error: %s", error.c_str());
    error.Clear();
    std::shared_ptr<Shader> fragment = device->CreateFragmentShader(
        fragmentSource.c_str(), static_cast<int32_t>(fragmentSource.size()), nullptr, 0, &error);
    if (!fragment)
        Log("[GLDistanceFieldTechnique]: CreateFragmentShader() failed with error: %s", error.c_str());
    // Linked even when a shader failed: the device refuses and says why.
    error.Clear();
    std::shared_ptr<ShaderProgram> program = device->CreateProgram(vertex, fragment, &error);
    if (!program)
        Log("[GLDistanceFieldTechnique]: CreateDistanceFieldProgram() failed with error: %s", error.c_str());
    return program;
}

std::unique_ptr<GLDistanceFieldTechnique> GLDistanceFieldTechnique::Create(RenderDevice* device,
                                                                           const Array<uint8_t>& layerFlags)
{
    if (!device)
        return nullptr;
    auto technique = std::make_unique<GLDistanceFieldTechnique>(device, layerFlags);
    RenderStateDescription state;
    // The program writes premultiplied colour.
    state.blend = MakeBlendWord(BlendOperation::Add, BlendOperation::Add, BlendFactor::One,
                                BlendFactor::OneMinusSrcAlpha, BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
    state.depthTest = false;
    state.depthFunction = CompareFunction::Always;
    state.depthWrite = false;
    state.cullMode = CullMode::None;
    state.stencilTest = false;
    state.attributes = StandardVertexLayouts::Standard();
    state.program = CreateDistanceFieldProgram(device, GenerateFragmentSource(layerFlags));
    technique->m_state = device->CreateRenderState(state, nullptr);
    if (!technique->m_state)
        return nullptr;
    return technique;
}

GLDistanceFieldTechnique::GLDistanceFieldTechnique(RenderDevice* device, const Array<uint8_t>& layerFlags)
    : GLRenderTechnique(device, false)
    , m_layerCount(layerFlags.Count())
{
    for (int32_t i = 0; i < layerFlags.Count() && i < 32; ++i) {
        if (layerFlags[i] != 0)
            m_offsetMask |= 1u << i;
    }
}

GLDistanceFieldTechnique::~GLDistanceFieldTechnique() = default;

void GLDistanceFieldTechnique::Apply(RenderDevice* device, const void* params)
{
    const auto* text = static_cast<const DistanceFieldParams*>(params);
    if (!device || !text || !text->texture)
        return;
    // Held for the whole call, whatever the caller does with its record.
    const std::shared_ptr<Texture> page = text->texture;
    Texture2D* field = page->GetColorTexture();
    if (!field)
        return;
    SetTexture(device, 0, field);
    SetTexcoordScale(device, 0, 1.0f / static_cast<float>(field->GetWidth()),
                     1.0f / static_cast<float>(field->GetHeight()));
    device->SetRenderState(m_state.get());

    const int32_t count = text->layerCount < NamedLayers ? text->layerCount : NamedLayers;
    for (int32_t i = 0; i < count; ++i) {
        const DistanceFieldLayer& layer = text->layers[i];
        device->SetUniform(ColorHashes[i], layer.color, sizeof(layer.color));
        const float smoothing = layer.smoothing * 0.5f / text->scale * 0.5f;
        const float edges[2] = {
            0.5f - layer.radius * 0.5f / text->spread - smoothing,
            0.5f - (layer.radius - layer.penumbra) * 0.5f / text->spread + smoothing,
        };
        device->SetUniform(EdgesHashes[i], edges, sizeof(edges));
        // An offset layer's program reads its offset uniform even when the
        // style's shift is (0, 0): leaving it unset would drop the draw, or
        // keep the shift of whatever was drawn before.
        if (IsOffsetLayer(i) || layer.offsetU != 0.0f || layer.offsetV != 0.0f) {
            const float offset[2] = { layer.offsetU, layer.offsetV };
            device->SetUniform(OffsetHashes[i], offset, sizeof(offset));
        }
    }
}

}
