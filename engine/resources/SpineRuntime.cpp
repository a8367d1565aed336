#include "engine/resources/SpineRuntime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kest::Spine {

namespace {

constexpr float DegRad = 3.14159265358979f / 180.0f;

std::string SkinKey(int32_t slotIndex, const std::string& name)
{
    return std::to_string(slotIndex) + '\n' + name;
}

}

// ---- Attachments -----------------------------------------------------------

void VertexAttachment::ComputeWorldVertices(const Slot& slot, int32_t start, int32_t count, float* out,
                                            int32_t offset, int32_t stride) const
{
    count = offset + (count >> 1) * stride;
    const Skeleton& skeleton = slot.bone.skeleton;
    const std::vector<float>& deform = slot.deform;
    const float* values = deform.empty() ? vertices.data() : deform.data();
    if (bones.empty()) {
        const Bone& bone = slot.bone;
        for (int32_t v = start, w = offset; w < count; v += 2, w += stride) {
            const float vx = values[v], vy = values[v + 1];
            out[w] = vx * bone.a + vy * bone.b + bone.worldX;
            out[w + 1] = vx * bone.c + vy * bone.d + bone.worldY;
        }
        return;
    }
    auto& skeletonBones = const_cast<Skeleton&>(skeleton).GetBones();
    int32_t v = 0, skip = 0;
    for (int32_t i = 0; i < start; i += 2) {
        const int32_t n = bones[static_cast<size_t>(v)];
        v += n + 1;
        skip += n;
    }
    const bool deformed = !deform.empty();
    for (int32_t w = offset, b = skip * 3, f = skip << 1; w < count; w += stride) {
        float wx = 0.0f, wy = 0.0f;
        int32_t n = bones[static_cast<size_t>(v++)];
        n += v;
        for (; v < n; ++v, b += 3) {
            const Bone& bone = *skeletonBones[static_cast<size_t>(bones[static_cast<size_t>(v)])];
            float vx = vertices[static_cast<size_t>(b)], vy = vertices[static_cast<size_t>(b + 1)];
            const float weight = vertices[static_cast<size_t>(b + 2)];
            if (deformed) {
                vx += deform[static_cast<size_t>(f)];
                vy += deform[static_cast<size_t>(f + 1)];
                f += 2;
            }
            wx += (vx * bone.a + vy * bone.b + bone.worldX) * weight;
            wy += (vx * bone.c + vy * bone.d + bone.worldY) * weight;
        }
        out[w] = wx;
        out[w + 1] = wy;
    }
}

void RegionAttachment::UpdateOffset()
{
    const float regionScaleX = width / regionOriginalWidth * scaleX;
    const float regionScaleY = height / regionOriginalHeight * scaleY;
    const float localX = -width / 2 * scaleX + regionOffsetX * regionScaleX;
    const float localY = -height / 2 * scaleY + regionOffsetY * regionScaleY;
    const float localX2 = localX + regionWidth * regionScaleX;
    const float localY2 = localY + regionHeight * regionScaleY;
    const float radians = rotation * DegRad;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const float localXCos = localX * cosine + x, localXSin = localX * sine;
    const float localYCos = localY * cosine + y, localYSin = localY * sine;
    const float localX2Cos = localX2 * cosine + x, localX2Sin = localX2 * sine;
    const float localY2Cos = localY2 * cosine + y, localY2Sin = localY2 * sine;
    // Bottom left, top left, top right, bottom right (y up in setup space).
    offset[0] = localXCos - localYSin;
    offset[1] = localYCos + localXSin;
    offset[2] = localXCos - localY2Sin;
    offset[3] = localY2Cos + localXSin;
    offset[4] = localX2Cos - localY2Sin;
    offset[5] = localY2Cos + localX2Sin;
    offset[6] = localX2Cos - localYSin;
    offset[7] = localYCos + localX2Sin;
}

void RegionAttachment::SetUVs(float u, float v, float u2, float v2, bool rotate)
{
    if (rotate) {
        const float rotated[8] = { u2, v2, u, v2, u, v, u2, v };
        std::copy(rotated, rotated + 8, uvs);
    } else {
        const float plain[8] = { u, v2, u, v, u2, v, u2, v2 };
        std::copy(plain, plain + 8, uvs);
    }
}

void RegionAttachment::ComputeWorldVertices(const Bone& bone, float* out, int32_t at, int32_t stride) const
{
    for (int corner = 0; corner < 4; ++corner, at += stride) {
        const float ox = offset[corner * 2], oy = offset[corner * 2 + 1];
        out[at] = ox * bone.a + oy * bone.b + bone.worldX;
        out[at + 1] = ox * bone.c + oy * bone.d + bone.worldY;
    }
}

void MeshAttachment::UpdateUVs()
{
    const float width = regionU2 - regionU, height = regionV2 - regionV;
    uvs.resize(regionUVs.size());
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        if (regionRotate) {
            uvs[i] = regionU + regionUVs[i + 1] * width;
            uvs[i + 1] = regionV + height - regionUVs[i] * height;
        } else {
            uvs[i] = regionU + regionUVs[i] * width;
            uvs[i + 1] = regionV + regionUVs[i + 1] * height;
        }
    }
}

void MeshAttachment::SetParentMesh(MeshAttachment* parent)
{
    parentMesh = parent;
    if (!parent)
        return;
    bones = parent->bones;
    vertices = parent->vertices;
    worldVerticesLength = parent->worldVerticesLength;
    regionUVs = parent->regionUVs;
    triangles = parent->triangles;
    hullLength = parent->hullLength;
}

// ---- Skins and data --------------------------------------------------------

void Skin::AddAttachment(int32_t slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment)
{
    const std::string key = SkinKey(slotIndex, name);
    const auto found = m_index.find(key);
    if (found != m_index.end()) {
        m_entries[found->second].attachment = std::move(attachment);
        return;
    }
    m_index.emplace(key, m_entries.size());
    m_entries.push_back({ slotIndex, name, std::move(attachment) });
}

Attachment* Skin::GetAttachment(int32_t slotIndex, const std::string& name) const
{
    const auto found = m_index.find(SkinKey(slotIndex, name));
    return found == m_index.end() ? nullptr : m_entries[found->second].attachment.get();
}

template <class T>
static T* FindNamed(const std::vector<std::unique_ptr<T>>& list, const std::string& name)
{
    for (const auto& item : list) {
        if (item->name == name)
            return item.get();
    }
    return nullptr;
}

BoneData* SkeletonData::FindBone(const std::string& name) const { return FindNamed(bones, name); }
SlotData* SkeletonData::FindSlot(const std::string& name) const { return FindNamed(slots, name); }
EventData* SkeletonData::FindEvent(const std::string& name) const { return FindNamed(events, name); }

Skin* SkeletonData::FindSkin(const std::string& name) const
{
    for (const auto& skin : skins) {
        if (skin->GetName() == name)
            return skin.get();
    }
    return nullptr;
}

Animation* SkeletonData::FindAnimation(const std::string& name) const
{
    for (const auto& animation : animations) {
        if (animation->GetName() == name)
            return animation.get();
    }
    return nullptr;
}

// ---- Posable skeleton ------------------------------------------------------

Bone::Bone(const BoneData& data, Skeleton& skeleton, Bone* parent)
    : data(data)
    , skeleton(skeleton)
    , parent(parent)
{
    SetToSetupPose();
}

void Bone::SetToSetupPose()
{
    x = data.x;
    y = data.y;
    rotation = data.rotation;
    scaleX = data.scaleX;
    scaleY = data.scaleY;
    shearX = data.shearX;
    shearY = data.shearY;
}

void Bone::UpdateWorldTransform()
{
    const float rotationY = rotation + 90 + shearY;
    float la = std::cos((rotation + shearX) * DegRad) * scaleX;
    float lb = std::cos(rotationY * DegRad) * scaleY;
    float lc = std::sin((rotation + shearX) * DegRad) * scaleX;
    float ld = std::sin(rotationY * DegRad) * scaleY;
    if (!parent) {
        float px = x, py = y;
        if (skeleton.flipX) {
            px = -px;
            la = -la;
            lb = -lb;
        }
        if (skeleton.flipY) {
            py = -py;
            lc = -lc;
            ld = -ld;
        }
        a = la;
        b = lb;
        c = lc;
        d = ld;
        worldX = px + skeleton.x;
        worldY = py + skeleton.y;
        return;
    }
    const float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
    worldX = pa * x + pb * y + parent->worldX;
    worldY = pc * x + pd * y + parent->worldY;
    if (data.transformMode == TransformMode::OnlyTranslation) {
        a = la;
        b = lb;
        c = lc;
        d = ld;
        if (skeleton.flipX) {
            a = -a;
            b = -b;
        }
        if (skeleton.flipY) {
            c = -c;
            d = -d;
        }
        return;
    }
    // The other inheritance modes are taken as normal inheritance.
    a = pa * la + pb * lc;
    b = pa * lb + pb * ld;
    c = pc * la + pd * lc;
    d = pc * lb + pd * ld;
}

Slot::Slot(const SlotData& data, Bone& bone)
    : data(data)
    , bone(bone)
{
}

void Slot::SetToSetupPose()
{
    color = data.color;
    if (data.attachmentName.empty())
        SetAttachment(nullptr);
    else
        SetAttachment(bone.skeleton.GetAttachment(data.index, data.attachmentName));
}

void Slot::SetAttachment(Attachment* attachment)
{
    if (attachment == m_attachment)
        return;
    m_attachment = attachment;
    deform.clear();
}

Skeleton::Skeleton(const SkeletonData& data)
    : m_data(data)
{
    m_bones.reserve(data.bones.size());
    for (const auto& boneData : data.bones) {
        Bone* parent = boneData->parent ? m_bones[static_cast<size_t>(boneData->parent->index)].get() : nullptr;
        m_bones.push_back(std::make_unique<Bone>(*boneData, *this, parent));
    }
    m_slots.reserve(data.slots.size());
    for (const auto& slotData : data.slots) {
        m_slots.push_back(std::make_unique<Slot>(*slotData, *m_bones[static_cast<size_t>(slotData->bone->index)]));
        m_drawOrder.push_back(m_slots.back().get());
    }
    SetSlotsToSetupPose();
}

void Skeleton::UpdateWorldTransform()
{
    for (auto& bone : m_bones)
        bone->UpdateWorldTransform();
}

void Skeleton::SetToSetupPose()
{
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose()
{
    for (auto& bone : m_bones)
        bone->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose()
{
    m_drawOrder.clear();
    for (auto& slot : m_slots)
        m_drawOrder.push_back(slot.get());
    for (auto& slot : m_slots)
        slot->SetToSetupPose();
}

void Skeleton::SetSkin(Skin* skin)
{
    if (skin) {
        if (m_skin) {
            m_skin->ForEach([&](int32_t slotIndex, const std::string& name, Attachment& attachment) {
                Slot& slot = *m_slots[static_cast<size_t>(slotIndex)];
                if (slot.GetAttachment() == &attachment) {
                    if (Attachment* replacement = skin->GetAttachment(slotIndex, name))
                        slot.SetAttachment(replacement);
                }
            });
        } else {
            for (auto& slot : m_slots) {
                if (slot->data.attachmentName.empty())
                    continue;
                if (Attachment* attachment = skin->GetAttachment(slot->data.index, slot->data.attachmentName))
                    slot->SetAttachment(attachment);
            }
        }
    }
    m_skin = skin;
}

Attachment* Skeleton::GetAttachment(int32_t slotIndex, const std::string& name) const
{
    if (m_skin) {
        if (Attachment* attachment = m_skin->GetAttachment(slotIndex, name))
            return attachment;
    }
    return m_data.defaultSkin ? m_data.defaultSkin->GetAttachment(slotIndex, name) : nullptr;
}

// ---- Mixes -----------------------------------------------------------------

void AnimationStateData::SetMix(const Animation* from, const Animation* to, float duration)
{
    for (auto& mix : m_mixes) {
        if (mix.first.first == from && mix.first.second == to) {
            mix.second = duration;
            return;
        }
    }
    m_mixes.push_back({ { from, to }, duration });
}

float AnimationStateData::GetMix(const Animation* from, const Animation* to) const
{
    for (const auto& mix : m_mixes) {
        if (mix.first.first == from && mix.first.second == to)
            return mix.second;
    }
    return defaultMix;
}

// ---- Bounds ----------------------------------------------------------------

void ComputeBounds(Skeleton& skeleton, float& x, float& y, float& width, float& height, std::vector<float>& scratch)
{
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    for (auto& slotPointer : skeleton.GetSlots()) {
        Slot& slot = *slotPointer;
        Attachment* attachment = slot.GetAttachment();
        if (!attachment)
            continue;
        int32_t count = 0;
        if (attachment->GetType() == AttachmentType::Region) {
            count = 8;
            scratch.resize(8);
            static_cast<RegionAttachment*>(attachment)->ComputeWorldVertices(slot.bone, scratch.data(), 0, 2);
        } else if (attachment->GetType() == AttachmentType::Mesh
                   || attachment->GetType() == AttachmentType::LinkedMesh) {
            auto* mesh = static_cast<MeshAttachment*>(attachment);
            count = mesh->worldVerticesLength;
            scratch.resize(static_cast<size_t>(count));
            mesh->ComputeWorldVertices(slot, 0, count, scratch.data(), 0, 2);
        }
        for (int32_t i = 0; i + 1 < count; i += 2) {
            minX = std::min(minX, scratch[static_cast<size_t>(i)]);
            maxX = std::max(maxX, scratch[static_cast<size_t>(i)]);
            minY = std::min(minY, scratch[static_cast<size_t>(i + 1)]);
            maxY = std::max(maxY, scratch[static_cast<size_t>(i + 1)]);
        }
    }
    x = minX;
    y = minY;
    width = maxX - minX;
    height = maxY - minY;
}

// ---- Clipping --------------------------------------------------------------

namespace {

float Area2(const float* p, size_t count)
{
    float area = 0.0f;
    for (size_t i = 0; i < count; i += 2) {
        const size_t j = (i + 2) % count;
        area += p[i] * p[j + 1] - p[j] * p[i + 1];
    }
    return area;
}

bool InsideTriangle(const float* a, const float* b, const float* c, float px, float py)
{
    auto cross = [](const float* p, const float* q, float x, float y) {
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0]);
    };
    return cross(a, b, px, py) >= 0 && cross(b, c, px, py) >= 0 && cross(c, a, px, py) >= 0;
}

// Splits a simple polygon (x, y pairs, counter-clockwise) into triangles by
// cutting ears.
void Triangulate(const std::vector<float>& polygon, std::vector<std::vector<float>>& out)
{
    std::vector<size_t> index;
    for (size_t i = 0; i + 1 < polygon.size(); i += 2)
        index.push_back(i);
    size_t guard = 0;
    while (index.size() > 3 && guard < polygon.size() * polygon.size()) {
        ++guard;
        bool cut = false;
        for (size_t i = 0; i < index.size(); ++i) {
            const float* a = &polygon[index[(i + index.size() - 1) % index.size()]];
            const float* b = &polygon[index[i]];
            const float* c = &polygon[index[(i + 1) % index.size()]];
            if ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) <= 0)
                continue;   // reflex or flat corner
            bool empty = true;
            for (size_t k : index) {
                const float* p = &polygon[k];
                if (p == a || p == b || p == c)
                    continue;
                if (InsideTriangle(a, b, c, p[0], p[1])) {
                    empty = false;
                    break;
                }
            }
            if (!empty)
                continue;
            out.push_back({ a[0], a[1], b[0], b[1], c[0], c[1] });
            index.erase(index.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            break;
        }
        if (!cut)
            break;
    }
    if (index.size() == 3) {
        out.push_back({ polygon[index[0]], polygon[index[0] + 1], polygon[index[1]], polygon[index[1] + 1],
                        polygon[index[2]], polygon[index[2] + 1] });
    }
}

bool IsConvex(const std::vector<float>& polygon)
{
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; i += 2) {
        const float* a = &polygon[i];
        const float* b = &polygon[(i + 2) % n];
        const float* c = &polygon[(i + 4) % n];
        if ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) < 0)
            return false;
    }
    return true;
}

}

void SkeletonClipping::ClipStart(Slot& slot, ClippingAttachment& clip)
{
    if (m_clip)
        return;
    const int32_t n = clip.worldVerticesLength;
    if (n < 6)
        return;
    m_clip = &clip;
    m_polygon.resize(static_cast<size_t>(n));
    clip.ComputeWorldVertices(slot, 0, n, m_polygon.data(), 0, 2);
    if (Area2(m_polygon.data(), m_polygon.size()) < 0) {
        // Counter-clockwise, so "inside" is left of every edge.
        for (size_t i = 0, j = m_polygon.size() - 2; i < j; i += 2, j -= 2) {
            std::swap(m_polygon[i], m_polygon[j]);
            std::swap(m_polygon[i + 1], m_polygon[j + 1]);
        }
    }
    m_pieces.clear();
    if (IsConvex(m_polygon))
        m_pieces.push_back(m_polygon);
    else
        Triangulate(m_polygon, m_pieces);
}

void SkeletonClipping::ClipEnd(const Slot& slot)
{
    if (m_clip && m_clip->endSlot == &slot.data)
        ClipEnd();
}

void SkeletonClipping::ClipEnd()
{
    m_clip = nullptr;
    m_pieces.clear();
}

void SkeletonClipping::ClipTriangles(const float* vertices, const uint16_t* triangles, int32_t triangleCount,
                                     const float* uvs)
{
    m_clippedVertices.clear();
    m_clippedUVs.clear();
    m_clippedTriangles.clear();
    for (int32_t t = 0; t < triangleCount; ++t) {
        const uint16_t i[3] = { triangles[t * 3], triangles[t * 3 + 1], triangles[t * 3 + 2] };
        const float* p[3] = { vertices + i[0] * 2, vertices + i[1] * 2, vertices + i[2] * 2 };
        const float* uv[3] = { uvs + i[0] * 2, uvs + i[1] * 2, uvs + i[2] * 2 };
        // Barycentric set-up to carry the coordinates over to new vertices.
        const float d0 = p[1][1] - p[2][1], d1 = p[2][0] - p[1][0], d2 = p[0][0] - p[2][0], d4 = p[2][1] - p[0][1];
        const float denominator = d0 * d2 + d1 * (p[0][1] - p[2][1]);
        for (const auto& piece : m_pieces) {
            if (!ClipTriangle(p[0], p[1], p[2], piece.data(), static_cast<int32_t>(piece.size())))
                continue;
            const std::vector<float>& out = m_scratch[0];
            const size_t first = m_clippedVertices.size() / 2;
            const size_t count = out.size() / 2;
            if (count < 3 || first + count > 0xFFFF)
                continue;
            for (size_t k = 0; k < out.size(); k += 2) {
                const float x = out[k], y = out[k + 1];
                m_clippedVertices.push_back(x);
                m_clippedVertices.push_back(y);
                float a = 1.0f, b = 0.0f;
                if (denominator != 0.0f) {
                    a = (d0 * (x - p[2][0]) + d1 * (y - p[2][1])) / denominator;
                    b = (d4 * (x - p[2][0]) + d2 * (y - p[2][1])) / denominator;
                }
                const float c = 1.0f - a - b;
                m_clippedUVs.push_back(uv[0][0] * a + uv[1][0] * b + uv[2][0] * c);
                m_clippedUVs.push_back(uv[0][1] * a + uv[1][1] * b + uv[2][1] * c);
            }
            for (size_t k = 1; k + 1 < count; ++k) {
                m_clippedTriangles.push_back(static_cast<uint16_t>(first));
                m_clippedTriangles.push_back(static_cast<uint16_t>(first + k));
                m_clippedTriangles.push_back(static_cast<uint16_t>(first + k + 1));
            }
        }
    }
}

bool SkeletonClipping::ClipTriangle(const float* p0, const float* p1, const float* p2, const float* polygon,
                                    int32_t count)
{
    std::vector<float>* input = &m_scratch[1];
    std::vector<float>* output = &m_scratch[0];
    input->assign({ p0[0], p0[1], p1[0], p1[1], p2[0], p2[1] });
    if (Area2(input->data(), input->size()) < 0) {
        std::swap((*input)[2], (*input)[4]);
        std::swap((*input)[3], (*input)[5]);
    }
    for (int32_t e = 0; e < count; e += 2) {
        const float ex = polygon[e], ey = polygon[e + 1];
        const float fx = polygon[(e + 2) % count], fy = polygon[(e + 3) % count];
        output->clear();
        const size_t n = input->size();
        for (size_t k = 0; k < n; k += 2) {
            const float sx = (*input)[k], sy = (*input)[k + 1];
            const float tx = (*input)[(k + 2) % n], ty = (*input)[(k + 3) % n];
            const float sideS = (fx - ex) * (sy - ey) - (fy - ey) * (sx - ex);
            const float sideT = (fx - ex) * (ty - ey) - (fy - ey) * (tx - ex);
            if (sideS >= 0) {
                output->push_back(sx);
                output->push_back(sy);
            }
            if ((sideS >= 0) != (sideT >= 0)) {
                const float f = sideS / (sideS - sideT);
                output->push_back(sx + (tx - sx) * f);
                output->push_back(sy + (ty - sy) * f);
            }
        }
        if (output->size() < 6) {
            output->clear();
            return false;
        }
        std::swap(input, output);
    }
    if (input != &m_scratch[0])
        m_scratch[0].swap(m_scratch[1]);
    return true;
}

}
