#pragma once

#include "engine/resources/ModelFormatLoader.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class BinaryChunkReader;
class Model;

// Reads an MDL file (a header chunk, then chunks of positions, texture
// coordinates, joint indices, weights, triangle indices and bones) and builds
// the 84-byte vertices of the skinned technique.
class MdlFormatLoader : public ModelFormatLoader {
public:
    explicit MdlFormatLoader(std::shared_ptr<Model> model);
    ~MdlFormatLoader() override;

    bool Load(const StringT<char>& modelFileName, const StringT<char>& animationFileName) override;
    bool Upload() override;

    const std::vector<float>& GetVertices() const { return m_vertices; }
    const std::vector<uint16_t>& GetIndices() const { return m_indices; }

private:
    bool ReadChunks(BinaryChunkReader& reader);
    bool ReadBones(BinaryChunkReader& reader);
    bool BuildVertices();
    bool Fail(const char* text);

    std::shared_ptr<Model> m_model;
    uint32_t m_vertexCount { 0 };
    uint32_t m_triangleCount { 0 };
    uint16_t m_boneCount { 0 };
    uint16_t m_weightsPerVertex { 0 };
    std::vector<float> m_positions;
    std::vector<float> m_texcoords[2];
    std::vector<uint8_t> m_jointIndices;
    std::vector<float> m_weights;
    std::vector<uint16_t> m_indices;
    std::vector<float> m_vertices;
};

}
