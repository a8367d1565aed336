#pragma once

#include <cstdint>
#include <unordered_set>

namespace Kest {

// The driver's GL_EXTENSIONS string as a set of names (exact, case-sensitive)
// and the flags the render device decides its capabilities by.
class GLExtensions {
public:
    GLExtensions() = default;
    // Splits at single spaces; empty pieces are skipped. Null is an empty list.
    explicit GLExtensions(const char* extensionString);

    bool Has(const char* name) const;
    int32_t GetCount() const { return static_cast<int32_t>(m_names.size()); }

    bool bgra8888 { false };
    bool dxt1 { false };
    bool dxt5 { false };
    bool s3tc { false };
    bool pvrtc { false };
    bool pvrtc2 { false };
    bool etc1 { false };
    bool etc2Rgb8 { false };
    bool etc2Rgba8 { false };
    bool elementIndexUint { false };
    bool discardFramebuffer { false };

private:
    bool HasAny(std::initializer_list<const char*> names) const;

    std::unordered_set<uint32_t> m_names; // djb2 hashes of the names
};

}
