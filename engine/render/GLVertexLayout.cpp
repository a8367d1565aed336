#include "engine/render/GLVertexLayout.h"

#include "engine/render/GLStateCache.h"

namespace Kest {

namespace {

struct ComponentInfo {
    GLenum type;
    int32_t size;
};

// Indexed by component type 1 to 5.
constexpr ComponentInfo Components[] = {
    { GL_BYTE, 1 },
    { GL_UNSIGNED_BYTE, 1 },
    { GL_SHORT, 2 },
    { GL_UNSIGNED_SHORT, 2 },
    { GL_FLOAT, 4 },
};

void SetError(StringT<char>* error, const char* text)
{
    if (error)
        *error = text;
}

}

std::unique_ptr<GLVertexLayout> GLVertexLayout::Build(const std::vector<VertexAttribute>& attributes,
                                                      StringT<char>* error)
{
    if (attributes.empty()) {
        SetError(error, "Empty vertex attributes array.");
        return nullptr;
    }
    auto layout = std::make_unique<GLVertexLayout>();
    int32_t offset = 0;
    for (const VertexAttribute& attribute : attributes) {
        if (attribute.componentCount < 1 || attribute.componentCount > 4) {
            SetError(error, "Invalid component count.");
            return nullptr;
        }
        if (attribute.componentType < 1 || attribute.componentType > 5) {
            SetError(error, "Invalid component type.");
            return nullptr;
        }
        const ComponentInfo& component = Components[attribute.componentType - 1];
        Attribute& placed = layout->m_attributes.emplace_back();
        placed.location = static_cast<GLuint>(attribute.semantic);
        placed.componentCount = attribute.componentCount;
        placed.type = component.type;
        placed.normalized = attribute.normalized;
        placed.offset = offset;
        offset += component.size * attribute.componentCount + attribute.padding;
    }
    layout->m_stride = offset;
    return layout;
}

void GLVertexLayout::Apply(GLStateCache& cache, const uint8_t* base, int32_t baseVertex) const
{
    cache.BeginDraw();
    // The base is null for a GL buffer, where pointers are offsets: the sums
    // are made on integers because offsets from a null pointer are undefined.
    const uintptr_t vertex = reinterpret_cast<uintptr_t>(base) + static_cast<uintptr_t>(baseVertex) * m_stride;
    for (const Attribute& attribute : m_attributes) {
        GLStateCache::AttributeFormat format;
        format.size = attribute.componentCount;
        format.type = attribute.type;
        format.normalized = attribute.normalized;
        format.stride = m_stride;
        format.pointer = reinterpret_cast<const void*>(vertex + static_cast<uintptr_t>(attribute.offset));
        cache.SetVertexAttribute(static_cast<int>(attribute.location), format);
    }
    cache.ApplyVertexAttributes();
}

}
