#pragma once

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/RenderTechnique.h"
#include "engine/render/RenderTechniqueFactory.h"
#include "engine/render/Matrix4.h"
#include "engine/render/VertexFormats.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kest {
class Texture;
}

namespace Kest::Testing {

// A render device without GL for the drawing context's logic: its buffers
// are plain memory, and every draw is recorded with the vertices it reads
// (resolved through the indices and the base vertex) and the scissor and
// technique in force.
class RecordingDevice : public RenderDevice {
public:
    // What the last applied recording technique handed over (RecordingFactory).
    struct AppliedTechnique {
        std::string kind;                  // "color", "texture", "overlay", "crossfade"; empty before any
        uint32_t blend { 0 };              // the blend descriptor of the technique
        uint32_t drawMode { 0 };           // overlay techniques: the draw mode
        const Texture* texture { nullptr }; // null: untextured
        const Texture* second { nullptr };  // crossfades
        Color modeColor;                   // overlay techniques
        float crossfadeFactor { 0.0f };
        int32_t crossfadeMode { 0 };
    };

    struct DrawCall {
        int32_t kind { 0 };
        bool indexed { false };
        int32_t first { 0 };
        int32_t count { 0 };
        int32_t baseVertex { 0 };
        // The indices as stored, without the base vertex.
        std::vector<uint16_t> indices;
        // The bytes of the vertices the draw reads, in draw order.
        std::vector<uint8_t> vertexBytes;
        int32_t stride { 0 };
        RectI scissor;
        std::string technique;
        AppliedTechnique applied;
        // Where in the vertex source the first vertex read lies (the buffer's
        // vertex index), and the buffer (null for caller memory). A buffer
        // this device did not make (a model's) is named, but its vertices are
        // not read: stride and vertexBytes stay empty.
        int32_t firstVertexIndex { 0 };
        const VertexBuffer* buffer { nullptr };

        int32_t VertexCount() const { return stride ? static_cast<int32_t>(vertexBytes.size()) / stride : 0; }
        VERTEX_XYZ_C_UV Vertex(int32_t i) const;
        VERTEX_XYZ_C_UV2 Vertex2(int32_t i) const;
    };

    RecordingDevice();
    ~RecordingDevice() override;

    std::shared_ptr<IndexBuffer> CreateIndexBuffer(int32_t indexFormat, int32_t byteSize, const void* data,
                                                   StringT<char>* error) override;
    std::shared_ptr<VertexBuffer> CreateVertexBuffer(int32_t byteSize, const void* data,
                                                     StringT<char>* error) override;
    void Draw(int32_t kind, int32_t firstVertex, int32_t vertexCount) override;
    void DrawIndexed(int32_t kind, int32_t firstIndex, int32_t indexCount, int32_t baseVertex) override;
    RectI GetViewport() const override { return viewport; }
    RectI GetScissor() const override { return scissor; }
    void SetScissor(const RectI& rect) override { scissor = rect; }
    void SetIndexBuffer(IndexBuffer* buffer) override;
    void SetVertexBuffer(VertexBuffer* buffer) override;
    void SetIndexData(int32_t indexFormat, const void* indices, int32_t byteLength) override;
    void SetVertexData(const void* vertices, int32_t byteLength) override;
    ImageData& ReadPixels(ImageData& destination, const RectI&) override { return destination; }

    // The vertices written into the vertex buffer that is open for writing
    // (a batch with geometry not drawn yet) and the buffer; 0 and null when
    // none is open. The device tells written vertices by their z, which the
    // drawing context always writes and the device keeps at a marker value
    // where nothing was written since the last draw.
    struct Pending {
        const VertexBuffer* buffer { nullptr };
        int32_t firstVertex { 0 };
        int32_t count { 0 };
    };
    Pending GetPendingVertices() const;

    // Stride of caller vertex data (SetVertexData); buffers know theirs from their size.
    int32_t clientStride { 24 };
    RectI viewport { 0, 0, 1024, 768 };
    RectI scissor;
    // What the last applied technique said about itself.
    std::string technique;
    std::vector<DrawCall> draws;
    int32_t buffersCreated { 0 };
    AppliedTechnique applied;
    // Told of every draw after it is recorded.
    std::function<void(const DrawCall&)> onDraw;
    // False: draws are only told, not kept in draws.
    bool keepDraws { true };

    // Called by the buffers this device makes.
    void NoteLock(VertexBuffer* buffer) { m_openVertexBuffer = buffer; }
    void NoteUnlock(VertexBuffer* buffer);

private:
    void Record(DrawCall call, const uint8_t* vertices, int32_t vertexBytes, const uint16_t* indices);

    IndexBuffer* m_indexBuffer { nullptr };
    VertexBuffer* m_vertexBuffer { nullptr };
    const void* m_clientIndices { nullptr };
    int32_t m_clientIndexBytes { 0 };
    const void* m_clientVertices { nullptr };
    int32_t m_clientVertexBytes { 0 };
    VertexBuffer* m_openVertexBuffer { nullptr };
};

// Techniques that tell the device which they are ("texture 3737 tex=0x..",
// "overlay 3737/2", "color 0", "crossfade 3737 f=0.5 m=0") when applied, as
// text (technique) and as fields (applied).
class RecordingFactory : public RenderTechniqueFactory {
public:
    class Globals : public RenderGlobals {
    public:
        void SetProjection(const Matrix4& matrix) override { projection = matrix; ++projectionSets; }
        void SetView(const Matrix4& matrix) override { view = matrix; }
        void SetWorld(const Matrix4& matrix) override { world = matrix; }
        void Apply(RenderDevice*) override { ++applies; }

        Matrix4 projection;
        Matrix4 view;
        Matrix4 world;
        int projectionSets { 0 };
        int applies { 0 };
    };

    std::unique_ptr<RenderGlobals> CreateRenderGlobals() override;
    std::unique_ptr<RenderTechnique> CreateColorTechnique(const TechniqueDescription& description) override;
    std::unique_ptr<RenderTechnique> CreateTextureTechnique(const TechniqueDescription& description) override;
    std::unique_ptr<RenderTechnique> CreateOverlayTechnique(const TechniqueDescription& description) override;
    std::unique_ptr<RenderTechnique> CreateCrossfadeTechnique(const TechniqueDescription& description) override;
    std::unique_ptr<RenderTechnique> CreateDistanceFieldTechnique(const Array<uint8_t>&) override { return nullptr; }

    // The globals of the last context made with this factory.
    Globals* globals { nullptr };
    int techniquesMade { 0 };
};

}
