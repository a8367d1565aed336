#include "engine/render/EffectFactory.h"

#include "engine/core/Log.h"
#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/render/GLWaterTechnique.h"
#include "engine/render/JsonMemberList.h"
#include "engine/render/NameHash.h"
#include "engine/render/ReloadableRenderTechnique.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderStateDescription.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StandardVertexLayouts.h"
#include "engine/render/WaterEffect.h"
#include "engine/resources/Texture.h"
#include "engine/core/ComponentContainer.h"

#include <string>

namespace Kest {

namespace {

constexpr const char* WaterTechnique = "Water";
constexpr const char* ObjectExpected = "JSON object expected.";

// The blend states the drawing context shares.
constexpr uint32_t NormalBlend = MakeBlendWord(BlendOperation::Add, BlendOperation::Add, BlendFactor::SrcAlpha,
                                               BlendFactor::OneMinusSrcAlpha, BlendFactor::SrcAlpha,
                                               BlendFactor::OneMinusSrcAlpha);
constexpr uint32_t AdditiveBlend = MakeBlendWord(BlendOperation::Add, BlendOperation::Add, BlendFactor::SrcAlpha,
                                                 BlendFactor::One, BlendFactor::SrcAlpha, BlendFactor::One);
constexpr uint32_t MultiplyBlend = MakeBlendWord(BlendOperation::Add, BlendOperation::Add, BlendFactor::DstColor,
                                                 BlendFactor::Zero, BlendFactor::DstColor, BlendFactor::Zero);

uint32_t HashPath(const StringT<char>& path)
{
    return HashName(path.data(), static_cast<size_t>(path.size()));
}

// The render-state keys of an effect, read in member order up to the first
// bad value. Null on success, else the error text.
const char* ReadRenderState(const JsonObject* value, RenderStateDescription& state)
{
    const JsonObjectCollection* members = value ? value->AsObject() : nullptr;
    if (!members)
        return ObjectExpected;
    for (const JsonObjectCollection::Entry& member : members->GetMembers()) {
        const JsonText& key = *member.name;
        const JsonObject* item = member.value;
        if (key == "blendMode") {
            const StringT<char> mode = item ? item->ToString() : StringT<char>();
            if (mode == "normal")
                state.blend = NormalBlend;
            else if (mode == "additive")
                state.blend = AdditiveBlend;
            else if (mode == "multiply")
                state.blend = MultiplyBlend;
            else
                return "Invalid blendMode.";
        } else if (key == "depthEnabled") {
            state.depthTest = item && item->ToBool();
        } else if (key == "depthWriteEnabled") {
            state.depthWrite = item && item->ToBool();
        } else if (key == "cullMode") {
            const StringT<char> mode = item ? item->ToString() : StringT<char>();
            if (mode == "cw" || mode == "CW")
                state.cullMode = CullMode::FrontCounterClockwise;
            else if (mode == "ccw" || mode == "CCW")
                state.cullMode = CullMode::FrontClockwise;
            else
                return "Invalid cullMode.";
        }
    }
    return nullptr;
}

StringT<char> MemberText(const JsonObject* object, const char* name)
{
    const JsonObjectCollection* members = object ? object->AsObject() : nullptr;
    const JsonObject* member = members ? members->Find(name) : nullptr;
    return member ? member->ToString() : StringT<char>();
}

}

EffectFactory::EffectFactory()
    : m_textureSource(&LoadTexture)
{
}

EffectFactory::~EffectFactory()
{
    Clear();
}

void EffectFactory::OnAppInitialized()
{
    m_device = ComponentContainer<Object>::Instance().Find<RenderDevice>();
    if (!m_device)
        return;
    Clear();
    LoadDefinitions();
}

void EffectFactory::Stop()
{
    Clear();
}

void EffectFactory::Clear()
{
    m_definitions.clear();
    m_techniques.clear();
    m_vertexShaders.clear();
    m_fragmentShaders.clear();
}

void EffectFactory::LoadDefinitions()
{
    RootFileSystem* root = RootFileSystem::GetInstance();
    if (!root || !m_device)
        return;
    std::unique_ptr<Stream> stream = root->OpenFile(DefinitionsPath);
    if (!stream)
        return;
    // Read member by member: a repeated effect name must be seen to be reported.
    JsonMemberList effects;
    if (!effects.Read(*stream)) {
        Log("%s is not a valid JSON object.", DefinitionsPath);
        return;
    }
    for (const JsonMemberList::Member& member : effects.GetMembers())
        LoadDefinition(member.name, member.value.get());
}

void EffectFactory::LoadDefinition(const StringT<char>& name, const JsonObject* value)
{
    if (name.IsEmpty()) {
        Log("Empty effect name.");
        return;
    }
    if (m_definitions.find(name) != m_definitions.end()) {
        Log("'%s': Duplicate effect definition.", name.c_str());
        return;
    }
    // The entry stays even when a later step fails, so a duplicate of a
    // broken effect is still reported as a duplicate.
    EffectDefinition& definition = m_definitions[name];
    definition.technique = MemberText(value, "technique");
    if (definition.technique.IsEmpty()) {
        Log("'%s': Effect technique not specified.", name.c_str());
        return;
    }

    RenderStateDescription state;
    state.blend = 0;
    state.depthTest = false;
    state.depthFunction = CompareFunction::LessEqual;
    state.depthWrite = false;
    state.cullMode = CullMode::None;
    state.stencilTest = false;
    if (const char* error = ReadRenderState(value, state)) {
        Log("'%s': %s", name.c_str(), error);
        return;
    }

    const JsonObjectCollection* members = value->AsObject();
    const JsonArrayCollection* textures = members->FindArray("textures");
    if (!textures) {
        Log("'%s': %s", name.c_str(), ObjectExpected);
        return;
    }
    for (const JsonObject* texture : textures->GetItems())
        definition.texturePaths.push_back(texture ? texture->ToString() : StringT<char>());

    const JsonObject* gles = members->Find("gles");
    const StringT<char> vertexPath = MemberText(gles, "vertShader");
    if (vertexPath.IsEmpty()) {
        Log("'%s': Missing vertShader", name.c_str());
        return;
    }
    const StringT<char> fragmentPath = MemberText(gles, "fragShader");
    if (fragmentPath.IsEmpty()) {
        Log("'%s': Missing fragShader", name.c_str());
        return;
    }
    std::shared_ptr<Shader> vertex = LoadVertexShader(vertexPath);
    if (!vertex) {
        Log("'%s': Failed loading vertex shader %s", name.c_str(), vertexPath.c_str());
        return;
    }
    std::shared_ptr<Shader> fragment = LoadFragmentShader(fragmentPath);
    if (!fragment) {
        Log("'%s': Failed loading fragment shader %s", name.c_str(), fragmentPath.c_str());
        return;
    }
    std::shared_ptr<ShaderProgram> program = m_device->CreateProgram(vertex, fragment, nullptr);
    if (!program)
        return;

    state.program = program;
    state.attributes = StandardVertexLayouts::Standard();
    StringT<char> error;
    definition.renderState = m_device->CreateRenderState(state, &error);
    if (!definition.renderState) {
        Log("'%s': RenderDevice::CreateRenderState() failed with error: %s", name.c_str(), error.c_str());
        return;
    }

    if (definition.technique == WaterTechnique) {
        std::unique_ptr<ReloadableRenderTechnique>& holder = m_techniques[name];
        if (!holder)
            holder = std::make_unique<ReloadableRenderTechnique>();
        holder->SetTechnique(std::make_unique<GLWaterTechnique>(m_device, definition.renderState));
    }
}

std::shared_ptr<Shader> EffectFactory::LoadVertexShader(const StringT<char>& path)
{
    return LoadShader(true, path);
}

std::shared_ptr<Shader> EffectFactory::LoadFragmentShader(const StringT<char>& path)
{
    return LoadShader(false, path);
}

std::shared_ptr<Shader> EffectFactory::LoadShader(bool vertex, const StringT<char>& path)
{
    auto& cache = vertex ? m_vertexShaders : m_fragmentShaders;
    const uint32_t key = HashPath(path);
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;

    std::string source;
    RootFileSystem* root = RootFileSystem::GetInstance();
    if (std::unique_ptr<Stream> stream = root ? root->OpenFile(path) : nullptr) {
        const std::vector<uint8_t> bytes = stream->ReadToEnd();
        source.assign(bytes.begin(), bytes.end());
    }
    std::shared_ptr<Shader> shader;
    if (m_device) {
        const auto length = static_cast<int32_t>(source.size());
        shader = vertex ? m_device->CreateVertexShader(source.c_str(), length, nullptr, 0, nullptr)
                        : m_device->CreateFragmentShader(source.c_str(), length, nullptr, 0, nullptr);
    }
    // A failure is kept too: a broken file is not compiled again.
    cache[key] = shader;
    return shader;
}

std::unique_ptr<Effect> EffectFactory::CreateEffect(const StringT<char>& name)
{
    const auto definition = m_definitions.find(name);
    const auto holder = m_techniques.find(name);
    if (definition == m_definitions.end() || holder == m_techniques.end())
        return nullptr;
    if (definition->second.technique != WaterTechnique)
        return nullptr;
    auto effect = std::make_unique<WaterEffect>(holder->second.get());
    const std::vector<StringT<char>>& paths = definition->second.texturePaths;
    for (int32_t i = 0; i < 3 && i < static_cast<int32_t>(paths.size()); ++i)
        effect->SetTexture(i, m_textureSource ? m_textureSource(paths[i]) : nullptr);
    return effect;
}

const EffectDefinition* EffectFactory::FindDefinition(const StringT<char>& name) const
{
    const auto found = m_definitions.find(name);
    return found == m_definitions.end() ? nullptr : &found->second;
}

ReloadableRenderTechnique* EffectFactory::FindTechnique(const StringT<char>& name) const
{
    const auto found = m_techniques.find(name);
    return found == m_techniques.end() ? nullptr : found->second.get();
}

}
