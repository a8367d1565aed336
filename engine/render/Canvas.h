#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Color.h"
#include "engine/render/CanvasState.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/Forward.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/TPrimitiveBatch.h"
#include "engine/render/VertexFormats.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class Bitmap;
class Image;
class Texture;
struct Matrix3;

// The 2D drawing context every Draw receives. It keeps the drawing state
// (transform, opacity, blend and draw mode, clip, projections) with a stack of
// saved states, turns every drawing call into pixel-space vertices on the CPU
// and collects them in three batches: quads, lines and triangles, and
// two-texture quads. Anything the technique, blend state or scissor depends
// on flushes the pending geometry when it changes, so runs of same-state
// quads go out in one draw call.
//
// Works without a device or factory (then it only keeps state), so layout and
// widget code can be exercised without a GL context.
class Canvas {
public:
    static constexpr int32_t QuadCapacity = 2048;
    static constexpr int32_t MeshIndexCapacity = 6144;
    static constexpr int32_t MeshVertexCapacity = 2048;
    static constexpr int32_t CrossfadeIndexCapacity = 256;
    static constexpr int32_t CrossfadeVertexCapacity = 64;

    // Which batch holds unflushed geometry.
    enum BatchKind : int32_t { BatchNone = 0, BatchQuads = 1, BatchLines = 2, BatchTriangles = 3 };
    // Which matrices the render globals hold.
    enum PipelineMode : int32_t { PipelineNone = 0, Pipeline2D = 1, Pipeline3D = 2 };

    // A solid rectangle drawn through FillRect, as it went into the batch.
    struct FilledRect {
        uint32_t color { 0 }; // ARGB
        RectF rect;
    };

    Canvas(RenderDevice* device, RenderTechniqueFactory* factory);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Brings a pooled context back to what construction gives: empty stack,
    // initial state with the projection of the current screen, no texture.
    // Buffers and techniques are kept. Flushes first.
    void Reset();

    // ---- State -----------------------------------------------------------

    // Saves the whole state; no flush.
    void PushState();
    // Flushes, then restores the last saved state. Ignored on an empty stack.
    void PopState();
    int GetStateDepth() const { return static_cast<int>(m_stateStack.size()); }
    const CanvasState& GetState() const { return m_state; }

    // 0 off, 2 additive, 3 multiply, anything else normal. Flushes only on change.
    void SetBlendMode(int32_t kind);
    uint32_t GetBlend() const { return m_state.blend; }
    // Flushes only on change.
    void SetDrawMode(int32_t mode);
    int32_t GetDrawMode() const { return m_state.drawMode; }
    void SetModeColor(Color color);
    // Clamped to 0..1; scales the alpha of every later quad and line. No flush.
    void SetAlpha(float alpha);
    uint8_t GetOpacity() const { return m_state.opacity.a; }

    // Logical screen pixels, not transformed; all zero means no clipping. Flushes.
    void SetClipRect(float x, float y, float width, float height);
    void SetClipRect(const RectF& rect) { SetClipRect(rect.x, rect.y, rect.width, rect.height); }
    void ResetClip();
    const RectF& GetClipRect() const { return m_state.clip; }

    // Orthographic 2D projection; the screen is (0, width, height, 0).
    void SetOrtho(float left, float right, float bottom, float top);
    const Matrix4& GetProjection2D() const { return m_state.projection2D; }
    void Set3DProjection(const Matrix4& matrix);
    void Set3DView(const Matrix4& matrix);
    void SetPipelineMode(int32_t mode);
    int32_t GetPipelineMode() const { return m_pipelineMode; }

    // The logical screen size that the clip rectangle and the default
    // projection are measured in: the application's (RenderServices), else
    // the viewport's.
    void SetScreenSize(int32_t width, int32_t height);
    int32_t GetScreenWidth() const { return m_screenWidth; }
    int32_t GetScreenHeight() const { return m_screenHeight; }

    // Draws and ends the batch that holds geometry. The bound texture stays.
    void Flush();
    int32_t GetBatchKind() const { return m_batchKind; }

    // ---- Transform (never flushes: vertices are transformed as written) --

    void ResetTransform();
    void Translate(float dx, float dy);
    void Scale(float sx, float sy);
    // Scales about the point (px, py), which stays where it is.
    void Transform(float sx, float sy, float px, float py);
    // Degrees, about the point (px, py).
    void Rotate(float degrees, float px, float py);
    void RotateAboutOrigin(float degrees);
    void MultiplyMatrix(const Matrix3& matrix);
    // A pure translation returns to translation-only form.
    void SetTransform(const Matrix3& matrix);
    const CanvasTransform& GetTransform() const { return m_state.transform; }
    void RestoreTransform(const CanvasTransform& saved);
    // Turns translation-only form into the matrix form.
    void EnsureMatrix();
    // The point under the current transform.
    PointF TransformPoint(float x, float y) const;

    // ---- Primitives ------------------------------------------------------

    // Corners top-left, bottom-left, bottom-right, top-right; texel corners in
    // texture pixels. An empty texture draws a plain coloured quad.
    void AddQuad(const std::shared_ptr<Texture>& texture, Color color, const PointF corners[4],
                 const PointF texels[4]);
    void FillRect(Color color, const RectF& rect);
    // The colour as ARGB (alpha in the top byte).
    void FillRect(uint32_t color, float x, float y, float width, float height);
    void DrawLine(Color color, float x1, float y1, float x2, float y2);
    // Top edge left to right, right edge down, bottom right to left, left edge up.
    void DrawRectOutline(Color color, const RectF& rect);
    // Skipped unless the texture resource is loaded. Colours and texels as given.
    void DrawTexturedMesh(const std::shared_ptr<Texture>& texture, const uint16_t* indices, int32_t indexCount,
                          const VERTEX_XYZ_C_UV* vertices, int32_t vertexCount);
    void DrawBitmapMesh(Bitmap* bitmap, const uint16_t* indices, int32_t indexCount,
                        const VERTEX_XYZ_C_UV* vertices, int32_t vertexCount);
    // Drawn at once with the technique in place of the state's.
    void DrawMeshWithEffect(RenderTechnique* technique, const uint16_t* indices, int32_t indexCount,
                            const VERTEX_XYZ_C_UV* vertices, int32_t vertexCount);
    // Caller memory drawn at once, the transform given as the world matrix.
    void DrawWithEffect(RenderTechnique* technique, const void* params, int32_t kind, const uint16_t* indices,
                        int32_t indexCount, const void* vertices, int32_t vertexBytes);
    // A 3D model in the 3D projection and view: nothing unless all three of
    // effect and buffers are given.
    void Draw3D(Effect* effect, VertexBuffer* vertices, IndexBuffer* indices, const Matrix4& world);

    // ---- Images, bitmaps and textures ----------------------------------

    void DrawImageAt(const Image& image, float x, float y);
    void DrawImage(const Image& image, Color color, float x, float y);
    // A negative width or height mirrors the image.
    void DrawImageStretched(const Image& image, float x, float y, float width, float height);
    void DrawImageStretched(const Image& image, const RectF& rect);
    void DrawImageScaled(const Image& image, Color color, float x, float y, float width, float height);
    void DrawImageScaled(const Image& image, Color color, const RectF& rect);
    // The local rectangle is turned by degrees (the opposite way from Rotate)
    // and moved to (x, y).
    void DrawImageRotated(const Image& image, Color color, float x, float y, const RectF& local, float degrees);
    void DrawImageRotatedCentered(const Image& image, Color color, float x, float y, float degrees);

    void DrawBitmapAt(Bitmap* bitmap, float x, float y);
    void DrawBitmapAt(Bitmap* bitmap, Color color, float x, float y);
    void DrawBitmapStretched(Bitmap* bitmap, float x, float y, float width, float height);
    void DrawBitmapStretched(Bitmap* bitmap, Color color, float x, float y, float width, float height);
    void DrawTexture(Bitmap* bitmap, const RectF& destination, const RectF& source);
    void DrawTexture(Bitmap* bitmap, Color color, const RectF& destination, const RectF& source);
    void DrawBitmapQuad(Bitmap* bitmap, Color color, const PointF corners[4], const PointF texels[4]);
    void DrawTextureRotated(Bitmap* bitmap, Color color, float x, float y, const RectF& local, const RectF& source,
                            float degrees);
    void DrawTextureRotated(Bitmap* bitmap, Color color, float x, float y, const RectF& local, float degrees);
    void DrawTextureRotatedCentered(Bitmap* bitmap, Color color, float x, float y, float degrees);
    void DrawTextureRef(const std::shared_ptr<Texture>& texture, Color color, const RectF& destination,
                        const RectF& source);

    // ---- Crossfades (the colour's alpha a: 0 shows the first, 255 the second)

    // mode: 0 mix, 1 mask.
    void DrawCrossfade(int32_t mode, const Image& first, const Image& second, Color color, const RectF& destination);
    void DrawCrossfadeAt(int32_t mode, const Image& first, const Image& second, Color color, float x, float y);
    void DrawCrossfadeAt(int32_t mode, const Image& first, const Image& second, Color color, float x1, float y1,
                         float x2, float y2);
    // Only mix draws: the overlap crossfaded, the rest of each rectangle alone.
    void DrawCrossfadeRects(int32_t mode, Bitmap* first, Bitmap* second, Color color, const RectF& rect1,
                            const RectF& rect2, const RectF& source1, const RectF& source2);
    void DrawCrossfadeQuad(int32_t mode, Bitmap* first, Bitmap* second, Color color, const RectF& destination,
                           const RectF& source1, const RectF& source2);
    void AddCrossfadeQuad(int32_t mode, const std::shared_ptr<Texture>& first, const std::shared_ptr<Texture>& second,
                          Color color, const PointF corners[4], const PointF texels1[4], const PointF texels2[4]);

    RenderDevice* GetDevice() const { return m_device; }
    RenderTechniqueFactory* GetTechniqueFactory() const { return m_factory; }
    const std::shared_ptr<Texture>& GetBoundTexture() const { return m_texture; }
    // The FillRect calls since the last flush, for code that checks what it filled.
    const std::vector<FilledRect>& GetPendingRects() const { return m_pendingRects; }

private:
    // Techniques by key, made on first use; a failed key stays remembered as null.
    class TechniqueList;

    void EnsureMatrices2D();
    void SelectBatch(int32_t kind);
    // False when the clip leaves nothing of the target to draw into.
    bool ApplyClip();
    void BindTexture(const std::shared_ptr<Texture>& texture);
    void ReleaseTexture();
    void ApplyTechnique();
    void WriteMesh(const uint16_t* indices, int32_t indexCount, const VERTEX_XYZ_C_UV* vertices, int32_t vertexCount);
    Color Faded(Color color) const;
    void BuildWorld(Matrix4& world) const;
    void InitState();

    int32_t m_batchKind { BatchNone };
    int32_t m_pipelineMode { PipelineNone };
    QuadBatch m_quads;
    TPrimitiveBatch<VERTEX_XYZ_C_UV> m_meshes;
    TPrimitiveBatch<VERTEX_XYZ_C_UV2> m_crossfades;
    std::vector<CanvasState> m_stateStack;
    CanvasState m_state;
    std::shared_ptr<Texture> m_texture;
    std::shared_ptr<Texture> m_secondTexture;
    float m_crossfadeFactor { 0.0f };
    int32_t m_crossfadeMode { 0 };
    RenderDevice* m_device { nullptr };
    RenderTechniqueFactory* m_factory { nullptr };
    std::unique_ptr<TechniqueList> m_colorTechniques;
    std::unique_ptr<TechniqueList> m_textureTechniques;
    std::unique_ptr<TechniqueList> m_overlayTechniques;
    std::unique_ptr<TechniqueList> m_crossfadeTechniques;
    std::unique_ptr<RenderGlobals> m_globals;
    int32_t m_screenWidth { 0 };
    int32_t m_screenHeight { 0 };
    // Set by SelectBatch when the clip covers nothing: geometry of the open
    // batch is then dropped instead of drawn over the whole target.
    bool m_clippedAway { false };
    std::vector<FilledRect> m_pendingRects;
};

}
