#pragma once

#include "engine/render/VertexAttribute.h"
#include "engine/text/StringT.h"

#include <GLES2/gl2.h>

#include <memory>
#include <vector>

namespace Kest {

class GLStateCache;

// Where each attribute of an interleaved vertex lies. Built once per distinct
// attribute list and shared by every render state with that list.
class GLVertexLayout {
public:
    struct Attribute {
        GLuint location { 0 };
        GLint componentCount { 0 };
        GLenum type { GL_FLOAT };
        bool normalized { false };
        int32_t offset { 0 };
    };

    // Null, with the reason in the error text, for an empty list, a component
    // count outside 1 to 4 or a component type outside 1 to 5.
    static std::unique_ptr<GLVertexLayout> Build(const std::vector<VertexAttribute>& attributes,
                                                 StringT<char>* error);

    int32_t GetStride() const { return m_stride; }
    const std::vector<Attribute>& GetAttributes() const { return m_attributes; }

    // Points the attributes at base + baseVertex x stride and enables exactly
    // the arrays of this layout.
    void Apply(GLStateCache& cache, const uint8_t* base, int32_t baseVertex) const;

private:
    int32_t m_stride { 0 };
    std::vector<Attribute> m_attributes;
};

}
