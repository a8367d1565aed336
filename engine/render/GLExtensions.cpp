#include "engine/render/GLExtensions.h"

#include "engine/render/NameHash.h"

#include <cstring>

namespace Kest {

GLExtensions::GLExtensions(const char* extensionString)
{
    if (extensionString) {
        const char* start = extensionString;
        for (const char* at = extensionString;; ++at) {
            if (*at != ' ' && *at != 0)
                continue;
            if (at > start)
                m_names.insert(HashName(start, static_cast<size_t>(at - start)));
            if (*at == 0)
                break;
            start = at + 1;
        }
    }
    bgra8888 = HasAny({ "GL_EXT_texture_format_BGRA8888", "GL_APPLE_texture_format_BGRA8888" });
    dxt1 = Has("GL_EXT_texture_compression_dxt1");
    dxt5 = Has("GL_ANGLE_texture_compression_dxt5");
    s3tc = HasAny({ "GL_EXT_texture_compression_s3tc", "GL_NV_texture_compression_s3tc",
                    "WEBGL_compressed_texture_s3tc", "GL_WEBGL_compressed_texture_s3tc",
                    "WEBKIT_WEBGL_compressed_texture_s3tc", "GL_WEBKIT_WEBGL_compressed_texture_s3tc" });
    pvrtc = Has("GL_IMG_texture_compression_pvrtc");
    pvrtc2 = Has("GL_IMG_texture_compression_pvrtc2");
    etc1 = Has("GL_OES_compressed_ETC1_RGB8_texture");
    etc2Rgb8 = Has("GL_OES_compressed_ETC2_RGB8_texture");
    etc2Rgba8 = Has("GL_OES_compressed_ETC2_RGBA8_texture");
    elementIndexUint = Has("GL_OES_element_index_uint");
    discardFramebuffer = Has("GL_EXT_discard_framebuffer");
}

bool GLExtensions::Has(const char* name) const
{
    return m_names.count(HashName(name, std::strlen(name))) != 0;
}

bool GLExtensions::HasAny(std::initializer_list<const char*> names) const
{
    for (const char* name : names) {
        if (Has(name))
            return true;
    }
    return false;
}

}
