#pragma once

#include "engine/render/GLResource.h"
#include "engine/render/GLSampler.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"

#include <GLES2/gl2.h>

namespace Kest {

class GLTexture2D : public GLResource, public Texture2D {
public:
    // How a pixel format is handed to GL; valid is false for formats that
    // cannot be made into textures.
    struct FormatInfo {
        bool valid { false };
        GLenum format { 0 }; // also the internal format
        GLenum type { 0 };   // the uncompressed base format for compressed formats
        int32_t bitsPerPixel { 0 };
        bool compressed { false };
    };
    static FormatInfo GetFormatInfo(PixelFormat format);
    // 1 without mipmaps; with them the halvings of the larger side down to 1, plus 1.
    static int32_t CountLevels(int32_t width, int32_t height, bool mipmaps);

    GLTexture2D(GLRenderDevice* device, const TextureDescription& description);
    ~GLTexture2D() override;

    RenderDevice* GetDevice() const override;
    bool IsLost() const override { return m_name == 0; }
    const StringT<char>& GetName() const override { return m_textureName; }
    int32_t GetWidth() const override { return m_width; }
    int32_t GetHeight() const override { return m_height; }
    int32_t GetLevelCount() const override { return m_levelCount; }
    PixelFormat GetFormat() const override { return m_format; }
    int32_t GetMemorySize() const override;
    bool IsRenderTarget() const override { return false; }
    bool IsValid() const override { return m_name != 0; }
    bool GenerateMipmaps(StringT<char>* error) override;
    bool UpdateRegion(int32_t level, int32_t x, int32_t y, int32_t width, int32_t height, const void* data,
                      int32_t unpackAlignment, StringT<char>* error) override;
    bool SetLevelData(int32_t level, int32_t byteSize, const void* data, int32_t unpackAlignment,
                      StringT<char>* error) override;
    void DropHandle() override;

    // Makes the GL texture. False ("Invalid format.") only for a format GL
    // cannot take; a texture GL gave no name is made anyway and is lost.
    bool CreateGLTexture(StringT<char>* error);
    // Binds the texture to the unit and brings its filtering and wrapping to
    // the sampler's values, setting only the parameters that differ.
    void Bind(GLStateCache& cache, int unit, const GLSamplerValues& sampler);

    GLuint GetGLName() const { return m_name; }
    uint32_t GetDefinedLevels() const { return m_definedLevels; }

protected:
    StringT<char> m_textureName;
    PixelFormat m_format { PixelFormat::None };
    int32_t m_width { 0 };
    int32_t m_height { 0 };
    int32_t m_levelCount { 1 };
    bool m_compressed { false };
    int32_t m_bitsPerPixel { 0 };
    uint32_t m_definedLevels { 0 }; // bit n: level n has storage
    GLuint m_name { 0 };
    GLenum m_glFormat { 0 };
    GLenum m_glType { 0 };
    GLSamplerValues m_parameters; // what GL holds for this texture
};

}
