#include "engine/render/GLTexture2D.h"

#include "engine/render/GLStateCache.h"
#include "engine/render/GLRenderDevice.h"

#include <GLES2/gl2ext.h>

#include <memory>
#include <new>

namespace Kest {

namespace {

struct FormatRow {
    PixelFormat format;
    GLTexture2D::FormatInfo info;
};

// Formats without a row cannot be made into textures, even where the device
// reports the format as supported (ETC2, PVRTC2).
const FormatRow FormatRows[] = {
    { PixelFormat::ARGB8888, { true, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 32, false } },
    { PixelFormat::ABGR8888, { true, GL_RGBA, GL_UNSIGNED_BYTE, 32, false } },
    { PixelFormat::RGBA4444, { true, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false } },
    { PixelFormat::RGBA5551, { true, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false } },
    { PixelFormat::BGR888, { true, GL_RGB, GL_UNSIGNED_BYTE, 24, false } },
    { PixelFormat::RGB565, { true, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false } },
    { PixelFormat::A8, { true, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false } },
    { PixelFormat::ETC1_RGB, { true, GL_ETC1_RGB8_OES, GL_RGB, 4, true } },
    { PixelFormat::DXT1_RGB, { true, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_RGB, 4, true } },
    { PixelFormat::DXT1_RGBA, { true, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_RGBA, 4, true } },
    { PixelFormat::DXT3_RGBA, { true, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_RGBA, 8, true } },
    { PixelFormat::DXT5_RGBA, { true, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_RGBA, 8, true } },
    { PixelFormat::PVRTC1_2BPP_RGB, { true, GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, GL_RGB, 2, true } },
    { PixelFormat::PVRTC1_4BPP_RGB, { true, GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, GL_RGB, 4, true } },
    { PixelFormat::PVRTC1_2BPP_RGBA, { true, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, GL_RGBA, 2, true } },
    { PixelFormat::PVRTC1_4BPP_RGBA, { true, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, GL_RGBA, 4, true } },
};

void SetError(StringT<char>* error, const char* text)
{
    if (error)
        *error = text;
}

int32_t LevelSize(int32_t size, int32_t level)
{
    const int32_t shifted = size >> level;
    return shifted > 0 ? shifted : 1;
}

// Sets the unpack alignment for one upload and puts the previous one back.
class UnpackAlignmentScope {
public:
    UnpackAlignmentScope(GLStateCache& cache, int32_t alignment)
        : m_cache(cache)
        , m_previous(cache.GetUnpackAlignment())
    {
        cache.SetUnpackAlignment(alignment);
    }
    ~UnpackAlignmentScope() { m_cache.SetUnpackAlignment(m_previous); }

private:
    GLStateCache& m_cache;
    GLint m_previous;
};

}

GLTexture2D::FormatInfo GLTexture2D::GetFormatInfo(PixelFormat format)
{
    for (const FormatRow& row : FormatRows) {
        if (row.format == format)
            return row.info;
    }
    return {};
}

int32_t GLTexture2D::CountLevels(int32_t width, int32_t height, bool mipmaps)
{
    if (!mipmaps)
        return 1;
    int32_t larger = width > height ? width : height;
    int32_t levels = 1;
    while (larger > 1) {
        larger >>= 1;
        ++levels;
    }
    return levels;
}

GLTexture2D::GLTexture2D(GLRenderDevice* device, const TextureDescription& description)
    : GLResource(device)
    , m_textureName(description.name)
    , m_format(description.format)
    , m_width(description.width)
    , m_height(description.height)
    , m_levelCount(CountLevels(description.width, description.height, description.mipmaps))
{
}

GLTexture2D::~GLTexture2D()
{
    if (m_name != 0)
        Cache().DeleteTexture(m_name);
}

RenderDevice* GLTexture2D::GetDevice() const
{
    return m_device;
}

bool GLTexture2D::CreateGLTexture(StringT<char>* error)
{
    const FormatInfo info = GetFormatInfo(m_format);
    if (!info.valid) {
        SetError(error, "Invalid format.");
        return false;
    }
    m_glFormat = info.format;
    m_glType = info.type;
    m_bitsPerPixel = info.bitsPerPixel;
    m_compressed = info.compressed;
    GL().GenTextures(1, &m_name);
    if (m_name == 0)
        return true;
    GLStateCache& cache = Cache();
    cache.SetActiveTextureUnit(cache.GetActiveTextureUnit());
    cache.BindTexture(m_name);
    // GL's default minification samples mip levels; a texture with one level
    // would then be incomplete and sample black.
    if (m_levelCount < 2) {
        GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        m_parameters.minFilter = GL_LINEAR;
    }
    return true;
}

bool GLTexture2D::SetLevelData(int32_t level, int32_t byteSize, const void* data, int32_t unpackAlignment,
                               StringT<char>* error)
{
    if (level < 0 || level >= m_levelCount) {
        SetError(error, "Invalid level.");
        return false;
    }
    if (m_name == 0) {
        SetError(error, "Invalid texture object.");
        return false;
    }
    GLStateCache& cache = Cache();
    cache.BindTexture(m_name);
    const int32_t width = LevelSize(m_width, level);
    const int32_t height = LevelSize(m_height, level);
    if (m_compressed) {
        GL().CompressedTexImage2D(GL_TEXTURE_2D, level, m_glFormat, width, height, 0, byteSize, data);
    } else {
        UnpackAlignmentScope alignment(cache, unpackAlignment);
        GL().TexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(m_glFormat), width, height, 0, m_glFormat,
                        m_glType, data);
    }
    m_definedLevels |= 1u << level;
    return true;
}

bool GLTexture2D::UpdateRegion(int32_t level, int32_t x, int32_t y, int32_t width, int32_t height,
                               const void* data, int32_t unpackAlignment, StringT<char>* error)
{
    if (level < 0 || level >= m_levelCount) {
        SetError(error, "Invalid level.");
        return false;
    }
    if (m_name == 0) {
        SetError(error, "Invalid texture object.");
        return false;
    }
    if (m_compressed) {
        SetError(error, "Compressed texture.");
        return false;
    }
    GLStateCache& cache = Cache();
    cache.BindTexture(m_name);
    UnpackAlignmentScope alignment(cache, unpackAlignment);
    if ((m_definedLevels & (1u << level)) == 0) {
        // A sub-image needs storage for the whole level first; zeros make the
        // parts outside the region defined instead of random.
        const int32_t levelWidth = LevelSize(m_width, level);
        const int32_t levelHeight = LevelSize(m_height, level);
        const size_t bytes = static_cast<size_t>(levelHeight) * (static_cast<size_t>(levelWidth) * m_bitsPerPixel / 8);
        std::unique_ptr<uint8_t[]> zeros(new (std::nothrow) uint8_t[bytes]());
        if (zeros) {
            GL().TexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(m_glFormat), levelWidth, levelHeight, 0,
                            m_glFormat, m_glType, zeros.get());
            m_definedLevels |= 1u << level;
        }
    }
    GL().TexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, m_glFormat, m_glType, data);
    return true;
}

bool GLTexture2D::GenerateMipmaps(StringT<char>* error)
{
    if (m_name == 0) {
        SetError(error, "Invalid texture object.");
        return false;
    }
    Cache().BindTexture(m_name);
    GL().GenerateMipmap(GL_TEXTURE_2D);
    return true;
}

int32_t GLTexture2D::GetMemorySize() const
{
    int32_t total = 0;
    for (int32_t level = 0; level < 32; ++level) {
        if ((m_definedLevels & (1u << level)) == 0)
            continue;
        total += LevelSize(m_width, level) * m_bitsPerPixel / 8 * LevelSize(m_height, level);
    }
    return total;
}

void GLTexture2D::DropHandle()
{
    m_name = 0;
    m_definedLevels = 0;
}

void GLTexture2D::Bind(GLStateCache& cache, int unit, const GLSamplerValues& sampler)
{
    if (m_name == 0)
        return;
    cache.SetActiveTextureUnit(unit);
    cache.BindTexture(m_name);
    const GLFunctions& gl = cache.GetFunctions();
    if (sampler.minFilter != m_parameters.minFilter) {
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampler.minFilter);
        m_parameters.minFilter = sampler.minFilter;
    }
    if (sampler.magFilter != m_parameters.magFilter) {
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampler.magFilter);
        m_parameters.magFilter = sampler.magFilter;
    }
    if (sampler.wrapS != m_parameters.wrapS) {
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, sampler.wrapS);
        m_parameters.wrapS = sampler.wrapS;
    }
    if (sampler.wrapT != m_parameters.wrapT) {
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, sampler.wrapT);
        m_parameters.wrapT = sampler.wrapT;
    }
}

}
