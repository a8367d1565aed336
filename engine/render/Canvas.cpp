#include "engine/render/Canvas.h"

#include "engine/graphics/Matrix3.h"
#include "engine/render/Effect.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/RenderServices.h"
#include "engine/render/RenderTechnique.h"
#include "engine/render/RenderTechniqueFactory.h"
#include "engine/render/TechniqueDescription.h"
#include "engine/render/TechniqueParams.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Kest {

namespace {

constexpr float DegreesToRadians = 0.017453292f;
constexpr int32_t StateStackBlock = 32;

// M := A x M for 3 x 3 row-major matrices in row-vector form (A applies first).
void PreMultiply(float* m, const float* a)
{
    float r[9];
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            r[row * 3 + column] = a[row * 3] * m[column] + a[row * 3 + 1] * m[3 + column]
                + a[row * 3 + 2] * m[6 + column];
        }
    }
    std::memcpy(m, r, sizeof r);
}

void TranslationMatrix(float* t, float dx, float dy)
{
    const float values[9] { 1, 0, 0, 0, 1, 0, dx, dy, 1 };
    std::memcpy(t, values, sizeof values);
}

void RotationMatrix(float* r, float degrees)
{
    const float a = degrees * DegreesToRadians;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float values[9] { c, s, 0, -s, c, 0, 0, 0, 1 };
    std::memcpy(r, values, sizeof values);
}

// M := T(-p) x A x T(p) x M: A about the point p.
void PreMultiplyAbout(float* m, const float* a, float px, float py)
{
    float t[9];
    TranslationMatrix(t, px, py);
    PreMultiply(m, t);
    PreMultiply(m, a);
    TranslationMatrix(t, -px, -py);
    PreMultiply(m, t);
}

// Truncation toward zero that stays defined for values out of int range.
int32_t TruncToInt(float value)
{
    if (!(value > -2147483520.0f))
        return std::numeric_limits<int32_t>::min() / 2;
    if (!(value < 2147483520.0f))
        return std::numeric_limits<int32_t>::max() / 2;
    return static_cast<int32_t>(value);
}

uint32_t BlendForKind(int32_t kind)
{
    switch (kind) {
    case 0:
        return CanvasBlend::Off;
    case 2:
        return CanvasBlend::Additive;
    case 3:
        return CanvasBlend::Multiply;
    default:
        return CanvasBlend::Normal;
    }
}

}

// A few techniques keyed by blend word (and draw mode); a linear list beats a
// hash map at the handful of keys a context ever sees.
class Canvas::TechniqueList {
public:
    using Create = std::unique_ptr<RenderTechnique> (RenderTechniqueFactory::*)(const TechniqueDescription&);

    TechniqueList(RenderTechniqueFactory* factory, Create create)
        : m_factory(factory)
        , m_create(create)
    {
    }

    RenderTechnique* Get(uint32_t blend, uint32_t drawMode)
    {
        const uint32_t key = blend | (drawMode << 24);
        for (const Entry& entry : m_entries) {
            if (entry.key == key)
                return entry.technique.get();
        }
        TechniqueDescription description;
        description.blend = blend;
        description.kind = drawMode;
        std::unique_ptr<RenderTechnique> technique = m_factory ? (m_factory->*m_create)(description) : nullptr;
        m_entries.push_back({ key, std::move(technique) });
        return m_entries.back().technique.get();
    }

private:
    struct Entry {
        uint32_t key { 0 };
        std::unique_ptr<RenderTechnique> technique;
    };

    RenderTechniqueFactory* m_factory { nullptr };
    Create m_create { nullptr };
    std::vector<Entry> m_entries;
};

Canvas::Canvas(RenderDevice* device, RenderTechniqueFactory* factory)
    : m_quads(device, QuadCapacity)
    , m_meshes(device, MeshIndexCapacity, MeshVertexCapacity)
    , m_crossfades(device, CrossfadeIndexCapacity, CrossfadeVertexCapacity)
    , m_device(device)
    , m_factory(factory)
    , m_colorTechniques(std::make_unique<TechniqueList>(factory, &RenderTechniqueFactory::CreateColorTechnique))
    , m_textureTechniques(std::make_unique<TechniqueList>(factory, &RenderTechniqueFactory::CreateTextureTechnique))
    , m_overlayTechniques(std::make_unique<TechniqueList>(factory, &RenderTechniqueFactory::CreateOverlayTechnique))
    , m_crossfadeTechniques(
          std::make_unique<TechniqueList>(factory, &RenderTechniqueFactory::CreateCrossfadeTechnique))
{
    m_stateStack.reserve(StateStackBlock);
    m_pendingRects.reserve(8);
    InitState();
    if (m_factory)
        m_globals = m_factory->CreateRenderGlobals();
}

Canvas::~Canvas() = default;

void Canvas::InitState()
{
    m_state = CanvasState {};
    const PointI logical = RenderServices::LogicalScreenSize();
    int32_t width = logical.x;
    int32_t height = logical.y;
    if ((width <= 0 || height <= 0) && m_device) {
        const RectI viewport = m_device->GetViewport();
        width = viewport.width;
        height = viewport.height;
    }
    m_screenWidth = width;
    m_screenHeight = height;
    SetOrtho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f);
}

void Canvas::Reset()
{
    Flush();
    m_quads.Rewind();
    m_meshes.Rewind();
    m_crossfades.Rewind();
    m_stateStack.clear();
    m_pipelineMode = PipelineNone;
    m_texture.reset();
    m_secondTexture.reset();
    m_crossfadeFactor = 0.0f;
    m_crossfadeMode = 0;
    InitState();
}

void Canvas::SetScreenSize(int32_t width, int32_t height)
{
    m_screenWidth = width;
    m_screenHeight = height;
}

// ---- State ---------------------------------------------------------------

void Canvas::PushState()
{
    if (m_stateStack.size() == m_stateStack.capacity())
        m_stateStack.reserve((m_stateStack.size() / StateStackBlock + 1) * StateStackBlock);
    m_stateStack.push_back(m_state);
}

void Canvas::PopState()
{
    // Callers pair pushes and pops; an unpaired pop keeps the state it has.
    if (m_stateStack.empty())
        return;
    Flush();
    m_state = m_stateStack.back();
    m_stateStack.pop_back();
    if (m_pipelineMode != PipelineNone || m_state.dirty) {
        m_pipelineMode = PipelineNone;
        m_state.dirty = false;
    }
}

void Canvas::SetBlendMode(int32_t kind)
{
    const uint32_t blend = BlendForKind(kind);
    if (blend == m_state.blend)
        return;
    Flush();
    m_state.blend = blend;
}

void Canvas::SetDrawMode(int32_t mode)
{
    if (mode == m_state.drawMode)
        return;
    Flush();
    m_state.drawMode = mode;
}

void Canvas::SetModeColor(Color color)
{
    if (color == m_state.modeColor)
        return;
    Flush();
    m_state.modeColor = color;
}

void Canvas::SetAlpha(float alpha)
{
    const float clamped = alpha > 0.0f ? std::min(alpha, 1.0f) : 0.0f; // NaN counts as 0
    m_state.opacity.a = static_cast<uint8_t>(static_cast<double>(clamped) * 255.0);
}

void Canvas::SetClipRect(float x, float y, float width, float height)
{
    Flush();
    m_state.clip = { x, y, width, height };
}

void Canvas::ResetClip()
{
    Flush();
    m_state.clip = {};
}

void Canvas::SetOrtho(float left, float right, float bottom, float top)
{
    if (m_pipelineMode == Pipeline2D) {
        Flush();
        m_state.dirty = true;
    }
    // A degenerate screen (no size yet) keeps finite numbers; nothing is drawn then anyway.
    const float width = right != left ? right - left : 1.0f;
    const float height = top != bottom ? top - bottom : 1.0f;
    Matrix4& m = m_state.projection2D;
    m = Matrix4 {};
    m.At(0, 0) = 2.0f / width;
    m.At(1, 1) = 2.0f / height;
    m.At(2, 2) = -0.0005f;
    m.At(3, 0) = -(left + right) / width;
    m.At(3, 1) = -(bottom + top) / height;
    m.At(3, 2) = 0.5f;
    m.At(3, 3) = 1.0f;
}

void Canvas::Set3DProjection(const Matrix4& matrix)
{
    if (m_pipelineMode == Pipeline3D) {
        Flush();
        m_state.dirty = true;
    }
    m_state.projection3D = matrix;
}

void Canvas::Set3DView(const Matrix4& matrix)
{
    if (m_pipelineMode == Pipeline3D) {
        Flush();
        m_state.dirty = true;
    }
    m_state.view3D = matrix;
}

void Canvas::SetPipelineMode(int32_t mode)
{
    if (mode == m_pipelineMode && !m_state.dirty)
        return;
    if (m_globals) {
        if (mode == Pipeline3D) {
            m_globals->SetProjection(m_state.projection3D);
            m_globals->SetView(m_state.view3D);
        } else {
            m_globals->SetProjection(m_state.projection2D);
            m_globals->SetView(Matrix4::Identity());
        }
    }
    m_pipelineMode = mode;
    m_state.dirty = false;
}

void Canvas::EnsureMatrices2D()
{
    if (m_pipelineMode != Pipeline2D || m_state.dirty)
        SetPipelineMode(Pipeline2D);
}

void Canvas::Flush()
{
    if (m_batchKind == BatchQuads) {
        if (m_secondTexture) {
            m_crossfades.End();
            m_secondTexture.reset();
        } else {
            m_quads.End();
        }
    } else if (m_batchKind == BatchLines || m_batchKind == BatchTriangles) {
        m_meshes.End();
    }
    m_batchKind = BatchNone;
    m_clippedAway = false;
    m_pendingRects.clear();
}

void Canvas::SelectBatch(int32_t kind)
{
    if (kind == m_batchKind)
        return;
    if (m_batchKind != BatchNone)
        Flush();
    ApplyTechnique();
    if (m_globals && m_device)
        m_globals->Apply(m_device);
    m_clippedAway = !ApplyClip();
    m_batchKind = kind;
    if (kind == BatchQuads) {
        if (m_secondTexture)
            m_crossfades.Begin();
        else
            m_quads.Begin();
    } else if (kind == BatchLines || kind == BatchTriangles) {
        m_meshes.Begin();
    }
}

void Canvas::ApplyTechnique()
{
    if (!m_device)
        return;
    if (m_secondTexture) {
        if (RenderTechnique* technique = m_crossfadeTechniques->Get(m_state.blend, 0)) {
            CrossfadeParams params;
            params.textureA = m_texture.get();
            params.textureB = m_secondTexture.get();
            params.blendingFactor = m_crossfadeFactor;
            params.mode = m_crossfadeMode;
            technique->Apply(m_device, &params);
        }
        return;
    }
    // Untextured geometry also goes through the texture (or overlay)
    // technique, which samples the device's white texture, so draw modes work
    // on plain colour too; the colour technique stands in only when that
    // technique could not be made.
    RenderTechnique* technique = nullptr;
    if (m_state.drawMode == 0) {
        if ((technique = m_textureTechniques->Get(m_state.blend, 0))) {
            TextureParams params;
            params.texture = m_texture.get();
            technique->Apply(m_device, &params);
        }
    } else if ((technique = m_overlayTechniques->Get(m_state.blend, static_cast<uint32_t>(m_state.drawMode)))) {
        OverlayParams params;
        params.texture = m_texture.get();
        params.color[0] = m_state.modeColor.r;
        params.color[1] = m_state.modeColor.g;
        params.color[2] = m_state.modeColor.b;
        params.color[3] = m_state.modeColor.a;
        technique->Apply(m_device, &params);
    }
    if (!technique && !m_texture) {
        if (RenderTechnique* color = m_colorTechniques->Get(m_state.blend, 0))
            color->Apply(m_device, nullptr);
    }
}

bool Canvas::ApplyClip()
{
    if (!m_device)
        return true;
    const RectF& clip = m_state.clip;
    if (clip.x == 0.0f && clip.y == 0.0f && clip.width == 0.0f && clip.height == 0.0f) {
        m_device->SetScissor({});
        return true;
    }
    const RectI viewport = m_device->GetViewport();
    const float sx = m_screenWidth > 0 ? static_cast<float>(viewport.width) / static_cast<float>(m_screenWidth) : 1.0f;
    const float sy = m_screenHeight > 0 ? static_cast<float>(viewport.height) / static_cast<float>(m_screenHeight)
                                        : 1.0f;
    const int32_t x = TruncToInt(sx * clip.x);
    const int32_t y = TruncToInt(sy * clip.y);
    const int32_t width = TruncToInt(sx * clip.width);
    const int32_t height = TruncToInt(sy * clip.height);
    const int32_t left = std::max(x, viewport.x);
    const int32_t right = std::min(x + std::max(1, width), viewport.x + viewport.width);
    const int32_t top = std::max(y, viewport.y);
    const int32_t bottom = std::min(y + std::max(1, height), viewport.y + viewport.height);
    if (right - left <= 0 || bottom - top <= 0) {
        // The device reads an empty scissor as "no scissor", which would let
        // the clipped geometry cover the whole target: it is dropped instead.
        m_device->SetScissor({});
        return false;
    }
    m_device->SetScissor({ left, top, right - left, bottom - top });
    return true;
}

void Canvas::BindTexture(const std::shared_ptr<Texture>& texture)
{
    if (texture.get() == m_texture.get())
        return;
    Flush();
    m_texture = texture;
}

void Canvas::ReleaseTexture()
{
    if (!m_texture)
        return;
    Flush();
    m_texture.reset();
}

// ---- Transform -------------------------------------------------------------

void Canvas::ResetTransform()
{
    m_state.transform = CanvasTransform {};
}

void Canvas::Translate(float dx, float dy)
{
    CanvasTransform& t = m_state.transform;
    if (!t.hasMatrix) {
        t.translationX += dx;
        t.translationY += dy;
        return;
    }
    float translation[9];
    TranslationMatrix(translation, dx, dy);
    PreMultiply(t.matrix, translation);
}

void Canvas::Scale(float sx, float sy)
{
    if (sx == 1.0f && sy == 1.0f)
        return;
    EnsureMatrix();
    const float scale[9] { sx, 0, 0, 0, sy, 0, 0, 0, 1 };
    PreMultiply(m_state.transform.matrix, scale);
}

void Canvas::Transform(float sx, float sy, float px, float py)
{
    if (sx == 1.0f && sy == 1.0f)
        return;
    EnsureMatrix();
    const float scale[9] { sx, 0, 0, 0, sy, 0, 0, 0, 1 };
    PreMultiplyAbout(m_state.transform.matrix, scale, px, py);
}

void Canvas::Rotate(float degrees, float px, float py)
{
    if (degrees == 0.0f)
        return;
    EnsureMatrix();
    float rotation[9];
    RotationMatrix(rotation, degrees);
    PreMultiplyAbout(m_state.transform.matrix, rotation, px, py);
}

void Canvas::RotateAboutOrigin(float degrees)
{
    if (degrees == 0.0f)
        return;
    EnsureMatrix();
    float rotation[9];
    RotationMatrix(rotation, degrees);
    PreMultiply(m_state.transform.matrix, rotation);
}

void Canvas::MultiplyMatrix(const Matrix3& matrix)
{
    EnsureMatrix();
    PreMultiply(m_state.transform.matrix, matrix.m);
}

void Canvas::SetTransform(const Matrix3& matrix)
{
    CanvasTransform& t = m_state.transform;
    const float* a = matrix.m;
    if (a[0] == 1.0f && a[1] == 0.0f && a[3] == 0.0f && a[4] == 1.0f) {
        t.hasMatrix = false;
        t.translationX = a[6];
        t.translationY = a[7];
        return;
    }
    t.hasMatrix = true;
    std::memcpy(t.matrix, a, sizeof t.matrix);
}

void Canvas::RestoreTransform(const CanvasTransform& saved)
{
    CanvasTransform& t = m_state.transform;
    if (saved.hasMatrix) {
        std::memcpy(t.matrix, saved.matrix, sizeof t.matrix);
        t.hasMatrix = true;
    } else {
        t.translationX = saved.translationX;
        t.translationY = saved.translationY;
        t.hasMatrix = false;
    }
}

void Canvas::EnsureMatrix()
{
    CanvasTransform& t = m_state.transform;
    if (t.hasMatrix)
        return;
    TranslationMatrix(t.matrix, t.translationX, t.translationY);
    t.hasMatrix = true;
}

PointF Canvas::TransformPoint(float x, float y) const
{
    const CanvasTransform& t = m_state.transform;
    if (!t.hasMatrix)
        return { x + t.translationX, y + t.translationY };
    const float* m = t.matrix;
    return { x * m[0] + y * m[3] + m[6], x * m[1] + y * m[4] + m[7] };
}

// ---- Primitives ------------------------------------------------------------

// Inline: it runs for every quad, and only this file calls it.
inline Color Canvas::Faded(Color color) const
{
    color.a = static_cast<uint8_t>(m_state.opacity.a * color.a / 255);
    return color;
}

void Canvas::AddQuad(const std::shared_ptr<Texture>& texture, Color color, const PointF corners[4],
                     const PointF texels[4])
{
    // Runs of quads on one texture are the bulk of a frame: when the quad
    // batch is open on this texture with current matrices, the three steps
    // below would change nothing and are passed by.
    if (texture.get() != m_texture.get() || m_batchKind != BatchQuads || m_pipelineMode != Pipeline2D
        || m_state.dirty) {
        BindTexture(texture);
        EnsureMatrices2D();
        SelectBatch(BatchQuads);
    }
    if (m_clippedAway)
        return;
    VERTEX_XYZ_C_UV* vertices = m_quads.AddQuad();
    if (!vertices)
        return;
    const Color faded = Faded(color);
    const CanvasTransform& t = m_state.transform;
    if (!t.hasMatrix) {
        for (int i = 0; i < 4; ++i) {
            VERTEX_XYZ_C_UV& v = vertices[i];
            v.x = corners[i].x + t.translationX;
            v.y = corners[i].y + t.translationY;
            v.z = 0.0f;
            v.color = faded;
            v.u = texels[i].x;
            v.v = texels[i].y;
        }
        return;
    }
    const float* m = t.matrix;
    for (int i = 0; i < 4; ++i) {
        VERTEX_XYZ_C_UV& v = vertices[i];
        v.x = corners[i].x * m[0] + corners[i].y * m[3] + m[6];
        v.y = corners[i].x * m[1] + corners[i].y * m[4] + m[7];
        v.z = 0.0f;
        v.color = faded;
        v.u = texels[i].x;
        v.v = texels[i].y;
    }
}

void Canvas::FillRect(Color color, const RectF& rect)
{
    const PointF corners[4] {
        { rect.x, rect.y },
        { rect.x, rect.y + rect.height },
        { rect.x + rect.width, rect.y + rect.height },
        { rect.x + rect.width, rect.y },
    };
    AddQuad({}, color, corners, corners);
}

void Canvas::FillRect(uint32_t color, float x, float y, float width, float height)
{
    const CanvasTransform& t = m_state.transform;
    const float* m = t.matrix;
    const RectF placed = t.hasMatrix
        ? RectF { x * m[0] + y * m[3] + m[6], x * m[1] + y * m[4] + m[7], width * m[0], height * m[4] }
        : RectF { x + t.translationX, y + t.translationY, width, height };
    const Color rgba(static_cast<int32_t>((color >> 16) & 0xFF), static_cast<int32_t>((color >> 8) & 0xFF),
                     static_cast<int32_t>(color & 0xFF), static_cast<int32_t>(color >> 24));
    FillRect(rgba, { x, y, width, height });
    // After the quad: a texture change inside it flushes, which empties the list.
    m_pendingRects.push_back({ color, placed });
}

void Canvas::DrawLine(Color color, float x1, float y1, float x2, float y2)
{
    ReleaseTexture();
    EnsureMatrices2D();
    SelectBatch(BatchLines);
    if (m_clippedAway)
        return;
    VERTEX_XYZ_C_UV* vertices = m_meshes.AddVertices(PrimitiveKind::Lines, false, nullptr, 0, 2);
    if (!vertices)
        return;
    const Color faded = Faded(color);
    const PointF a = TransformPoint(x1, y1);
    const PointF b = TransformPoint(x2, y2);
    vertices[0] = { a.x, a.y, 0.0f, faded, 0.0f, 0.0f };
    vertices[1] = { b.x, b.y, 0.0f, faded, 0.0f, 0.0f };
}

void Canvas::DrawRectOutline(Color color, const RectF& rect)
{
    const float right = rect.x + rect.width;
    const float bottom = rect.y + rect.height;
    DrawLine(color, rect.x, rect.y, right, rect.y);
    DrawLine(color, right, rect.y, right, bottom);
    DrawLine(color, right, bottom, rect.x, bottom);
    DrawLine(color, rect.x, bottom, rect.x, rect.y);
}

void Canvas::WriteMesh(const uint16_t* indices, int32_t indexCount, const VERTEX_XYZ_C_UV* vertices,
                       int32_t vertexCount)
{
    if (m_clippedAway || !vertices || vertexCount <= 0)
        return;
    VERTEX_XYZ_C_UV* out = m_meshes.AddVertices(PrimitiveKind::Triangles, true, indices, indexCount, vertexCount);
    if (!out)
        return;
    std::memcpy(out, vertices, sizeof(VERTEX_XYZ_C_UV) * static_cast<size_t>(vertexCount));
    for (int32_t i = 0; i < vertexCount; ++i) {
        const PointF p = TransformPoint(out[i].x, out[i].y);
        out[i].x = p.x;
        out[i].y = p.y;
    }
}

void Canvas::DrawTexturedMesh(const std::shared_ptr<Texture>& texture, const uint16_t* indices, int32_t indexCount,
                              const VERTEX_XYZ_C_UV* vertices, int32_t vertexCount)
{
    if (!texture || !texture->IsLoaded())
        return;
    BindTexture(texture);
    EnsureMatrices2D();
    SelectBatch(BatchTriangles);
    WriteMesh(indices, indexCount, vertices, vertexCount);
}

void Canvas::DrawBitmapMesh(Bitmap* bitmap, const uint16_t* indices, int32_t indexCount,
                            const VERTEX_XYZ_C_UV* vertices, int32_t vertexCount)
{
    if (!bitmap)
        return;
    const std::shared_ptr<SubTexture> subTexture = bitmap->GetSubTexture();
    if (!subTexture || !subTexture->GetTexture() || !subTexture->GetTexture()->IsLoaded())
        return;
    bitmap->Touch();
    BindTexture(subTexture->GetTexture());
    SetPipelineMode(Pipeline2D);
    SelectBatch(BatchTriangles);
    WriteMesh(indices, indexCount, vertices, vertexCount);
}

void Canvas::DrawMeshWithEffect(RenderTechnique* technique, const uint16_t* indices, int32_t indexCount,
                                const VERTEX_XYZ_C_UV* vertices, int32_t vertexCount)
{
    if (!technique)
        return;
    ReleaseTexture();
    // Pending triangles must leave with their own technique, not this one.
    Flush();
    EnsureMatrices2D();
    SelectBatch(BatchTriangles);
    if (m_device)
        technique->Apply(m_device, nullptr);
    WriteMesh(indices, indexCount, vertices, vertexCount);
    Flush();
}

void Canvas::BuildWorld(Matrix4& world) const
{
    const CanvasTransform& t = m_state.transform;
    float m[9];
    if (t.hasMatrix)
        std::memcpy(m, t.matrix, sizeof m);
    else
        TranslationMatrix(m, t.translationX, t.translationY);
    const float rows[16] { m[0], m[1], m[2], 0, m[3], m[4], m[5], 0, m[6], m[7], m[8], 0, m[6], m[7], 0, 1 };
    std::memcpy(world.m, rows, sizeof rows);
}

void Canvas::DrawWithEffect(RenderTechnique* technique, const void* params, int32_t kind, const uint16_t* indices,
                            int32_t indexCount, const void* vertices, int32_t vertexBytes)
{
    if (!technique)
        return;
    ReleaseTexture();
    SelectBatch(BatchNone);
    EnsureMatrices2D();
    if (!m_device)
        return;
    Matrix4 world;
    BuildWorld(world);
    if (m_globals) {
        m_globals->SetWorld(world);
        m_globals->Apply(m_device);
    }
    technique->Apply(m_device, params);
    if (ApplyClip()) {
        m_device->SetIndexData(IndexFormat::Bits16, indices, 2 * indexCount);
        m_device->SetVertexData(vertices, vertexBytes);
        m_device->DrawIndexed(kind, 0, indexCount, 0);
    }
    if (m_globals)
        m_globals->SetWorld(Matrix4::Identity());
}

void Canvas::Draw3D(Effect* effect, VertexBuffer* vertices, IndexBuffer* indices, const Matrix4& world)
{
    if (!effect || !vertices || !indices)
        return;
    ReleaseTexture();
    SelectBatch(BatchNone);
    SetPipelineMode(Pipeline3D);
    if (!m_device)
        return;
    if (m_globals) {
        m_globals->SetWorld(world);
        m_globals->Apply(m_device);
    }
    effect->Apply(m_device);
    if (ApplyClip()) {
        m_device->SetVertexBuffer(vertices);
        m_device->SetIndexBuffer(indices);
        m_device->DrawIndexed(PrimitiveKind::Triangles, 0, indices->GetIndexCount(), 0);
    }
    if (m_globals)
        m_globals->SetWorld(Matrix4::Identity());
}

}
