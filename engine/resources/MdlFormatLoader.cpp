#include "engine/resources/MdlFormatLoader.h"

#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/VertexBuffer.h"
#include "engine/resources/BinaryChunkReader.h"
#include "engine/resources/Model.h"

namespace Kest {

namespace {

// Floats of one vertex, in the order the skinned technique reads them.
constexpr int32_t VertexFloats = Model::VertexSize / 4;
constexpr int32_t PositionOffset = 0;
constexpr int32_t TexcoordOffset = 3;
constexpr int32_t IndicesOffset = 5;
constexpr int32_t WeightsOffset = 13;
constexpr int32_t MaxWeights = 8;

const char* const kTruncated = "Model file ends before its counts.";

}

MdlFormatLoader::MdlFormatLoader(std::shared_ptr<Model> model)
    : m_model(std::move(model))
{
}

MdlFormatLoader::~MdlFormatLoader() = default;

bool MdlFormatLoader::Fail(const char* text)
{
    SetLastError(text);
    return false;
}

bool MdlFormatLoader::Load(const StringT<char>& modelFileName, const StringT<char>&)
{
    RootFileSystem* root = RootFileSystem::GetInstance();
    std::unique_ptr<Stream> stream = root ? root->OpenFile(modelFileName) : nullptr;
    if (!stream)
        return Fail("Failed opening model file.");
    BinaryChunkReader reader(*stream);
    uint32_t id = 0;
    if (!reader.ReadU32(id) || id != 3)
        return Fail("Wrong file format. 'MDL' expected.");
    uint8_t header[38];
    if (!reader.ReadBytes(header, sizeof(header)))
        return Fail(kTruncated);
    auto u32 = [&](int at) {
        return static_cast<uint32_t>(header[at]) | (static_cast<uint32_t>(header[at + 1]) << 8)
            | (static_cast<uint32_t>(header[at + 2]) << 16) | (static_cast<uint32_t>(header[at + 3]) << 24);
    };
    auto u16 = [&](int at) { return static_cast<uint16_t>(header[at] | (header[at + 1] << 8)); };
    m_vertexCount = u32(0);
    m_triangleCount = u32(4);
    m_boneCount = u16(10);
    m_weightsPerVertex = u16(12);
    if (!ReadChunks(reader))
        return false;
    return BuildVertices();
}

bool MdlFormatLoader::ReadChunks(BinaryChunkReader& reader)
{
    const int64_t vertices = m_vertexCount;
    const int64_t perVertex = m_weightsPerVertex;
    for (;;) {
        uint32_t id = 0;
        // A chunk id cut short is the end of the file, as an id at the end is.
        if (!reader.ReadU32(id))
            return true;
        switch (id) {
        case 4:
            if (!reader.Holds(vertices, 12))
                return Fail(kTruncated);
            m_positions.assign(static_cast<size_t>(vertices * 3), 0.0f);
            reader.ReadFloats(m_positions.data(), static_cast<int32_t>(vertices * 3));
            break;
        case 5: {
            uint32_t set = 0;
            if (!reader.ReadU32(set) || !reader.Holds(vertices, 8))
                return Fail(kTruncated);
            if (set > 1) {
                // Only two sets exist; another set's coordinates are passed over.
                std::vector<float> skipped(static_cast<size_t>(vertices * 2));
                reader.ReadFloats(skipped.data(), static_cast<int32_t>(vertices * 2));
                break;
            }
            m_texcoords[set].assign(static_cast<size_t>(vertices * 2), 0.0f);
            reader.ReadFloats(m_texcoords[set].data(), static_cast<int32_t>(vertices * 2));
            break;
        }
        case 6:
            if (!reader.Holds(vertices * perVertex, 1))
                return Fail(kTruncated);
            m_jointIndices.assign(static_cast<size_t>(vertices * perVertex), 0);
            reader.ReadBytes(m_jointIndices.data(), vertices * perVertex);
            break;
        case 7:
            if (!reader.Holds(vertices * perVertex, 4))
                return Fail(kTruncated);
            m_weights.assign(static_cast<size_t>(vertices * perVertex), 0.0f);
            reader.ReadBytes(m_weights.data(), vertices * perVertex * 4);
            break;
        case 8:
            if (!reader.Holds(static_cast<int64_t>(m_triangleCount) * 3, 2))
                return Fail(kTruncated);
            m_indices.assign(static_cast<size_t>(m_triangleCount) * 3, 0);
            reader.ReadBytes(m_indices.data(), static_cast<int64_t>(m_triangleCount) * 6);
            break;
        case 9:
            if (!ReadBones(reader))
                return false;
            break;
        default:
            return Fail("Unknown .mdl file chunk.");
        }
    }
}

bool MdlFormatLoader::ReadBones(BinaryChunkReader& reader)
{
    // A bone record is at least its name's length and 44 bytes of numbers.
    if (!reader.Holds(m_boneCount, 46))
        return Fail(kTruncated);
    std::vector<Bone> bones(m_boneCount);
    for (Bone& bone : bones) {
        if (!reader.ReadString(bone.name) || !reader.ReadI32(bone.parent) || !reader.ReadFloats(bone.scale, 3)
            || !reader.ReadFloats(bone.rotation, 4) || !reader.ReadFloats(bone.translation, 3))
            return Fail(kTruncated);
    }
    m_model->SetBones(std::move(bones));
    return true;
}

bool MdlFormatLoader::BuildVertices()
{
    const size_t count = m_positions.size() / 3;
    m_vertices.assign(count * VertexFloats, 0.0f);
    const std::vector<float>& uv = m_texcoords[0];
    for (size_t v = 0; v < count; ++v) {
        float* vertex = &m_vertices[v * VertexFloats];
        for (int c = 0; c < 3; ++c)
            vertex[PositionOffset + c] = m_positions[v * 3 + c];
        if (!uv.empty()) {
            vertex[TexcoordOffset] = uv[v * 2];
            vertex[TexcoordOffset + 1] = uv[v * 2 + 1];
        }
    }
    if (m_jointIndices.empty())
        return true;
    if (m_weightsPerVertex > MaxWeights)
        return Fail("Maximum 8 weights per vertex allowed.");
    const size_t perVertex = m_weightsPerVertex;
    for (size_t v = 0; v < count; ++v) {
        float* vertex = &m_vertices[v * VertexFloats];
        for (size_t j = 0; j < perVertex; ++j) {
            const size_t at = v * perVertex + j;
            vertex[WeightsOffset + j] = at < m_weights.size() ? m_weights[at] : 0.0f;
            vertex[IndicesOffset + j] = at < m_jointIndices.size() ? static_cast<float>(m_jointIndices[at]) : 0.0f;
        }
    }
    return true;
}

bool MdlFormatLoader::Upload()
{
    // Without a device the model still loads, with no buffers to draw.
    RenderDevice* device = RenderDevice::GetInstance();
    const int32_t indexBytes = static_cast<int32_t>(m_indices.size() * 2) & ~1;
    std::shared_ptr<IndexBuffer> indices;
    if (device && indexBytes > 0)
        indices = device->CreateIndexBuffer(IndexFormat::Bits16, indexBytes, m_indices.data(), nullptr);
    m_model->SetIndexBuffer(std::move(indices), 0, static_cast<int32_t>(m_triangleCount * 3));
    const int32_t vertexBytes = static_cast<int32_t>(m_vertices.size() * sizeof(float));
    std::shared_ptr<VertexBuffer> vertices;
    if (device && vertexBytes > 0)
        vertices = device->CreateVertexBuffer(vertexBytes, m_vertices.data(), nullptr);
    m_model->SetVertexBuffer(std::move(vertices));
    return true;
}

}
