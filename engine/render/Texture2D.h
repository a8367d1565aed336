#pragma once

#include "engine/graphics/PixelFormat.h"
#include "engine/render/RenderDeviceResource.h"
#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// A 2D texture, or a render texture that can become the render target. It is
// made without storage; levels get storage through SetLevelData or on their
// first UpdateRegion. The operations that can fail write the reason into the
// error text when one is given.
class Texture2D : public RenderDeviceResource {
public:
    virtual const StringT<char>& GetName() const = 0;
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    virtual int32_t GetLevelCount() const = 0;
    virtual PixelFormat GetFormat() const = 0;
    // Bytes of the levels that have storage so far.
    virtual int32_t GetMemorySize() const = 0;
    virtual bool IsRenderTarget() const = 0;
    // True while the GL texture exists.
    virtual bool IsValid() const = 0;
    virtual bool GenerateMipmaps(StringT<char>* error) = 0;
    virtual bool UpdateRegion(int32_t level, int32_t x, int32_t y, int32_t width, int32_t height, const void* data,
                              int32_t unpackAlignment, StringT<char>* error) = 0;
    // data may be null to give the level storage without contents.
    virtual bool SetLevelData(int32_t level, int32_t byteSize, const void* data, int32_t unpackAlignment,
                              StringT<char>* error) = 0;
};

}
