// Uploads through the real GL render device on Mesa's surfaceless platform:
// the decoded pixels must land at the top left of the padded texture.

#include "AssetFolder.h"

#include "engine/core/FrameMemoryAllocator.h"
#include "engine/render/EglContext.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/GLSurface.h"
#include "engine/render/GLTexture2D.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureLoader.h"
#include "engine/core/MainThread.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class SmallSurface : public Kest::GLSurface {
public:
    int GetWidth() const override { return 16; }
    int GetHeight() const override { return 16; }
};

// One context for the program, never torn down (terminating the display
// unloads the driver, after which leaks cannot be told apart).
Kest::EglContext* g_context = nullptr;

bool AcquireContext()
{
    static const bool made = [] {
        g_context = new Kest::EglContext(16, 16);
        return g_context->IsValid();
    }();
    return made && g_context->MakeCurrent();
}

// The RGBA bytes of a rectangle of a GL texture, read through a framebuffer.
std::vector<uint8_t> ReadTexture(GLuint texture, int width, int height)
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    else
        pixels.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

}

TEST(TextureOnMesa, LoadsAPngIntoAPaddedGlTexture)
{
    if (!AcquireContext())
        GTEST_SKIP() << "no EGL context on the surfaceless platform";
    Kest::SetMainThread();
    SmallSurface surface;
    Kest::FrameMemoryAllocator frameMemory(nullptr, Kest::FrameMemoryAllocator::DefaultChunkSize);
    frameMemory.OnFrameBegin();
    Kest::GLStateCache cache;
    cache.AttachSurface(&surface);
    auto device = std::make_unique<Kest::GLRenderDevice>(&frameMemory);
    device->Initialize(&cache);
    ASSERT_EQ(Kest::RenderDevice::GetInstance(), device.get());

    Kest::Testing::AssetFolder folder;
    // 3 x 2: red, green, blue over three half-transparent whites.
    folder.Run("convert -size 1x1 xc:'#FF0000' xc:'#00FF00' xc:'#0000FF' +append "
               "\\( -size 3x1 xc:'#FFFFFF80' \\) -append PNG32:{}",
               "pixels.png");
    folder.Mount();
    Kest::T3ResourceManager manager;
    manager.RegisterLoader(Kest::Texture::StaticMetainfo(), std::make_unique<Kest::TextureLoader>());
    const auto texture
        = std::static_pointer_cast<Kest::Texture>(manager.GetResource(Kest::Texture::StaticMetainfo(), "pixels"));
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->GetState(), Kest::ResourceState::Loaded) << texture->GetErrorString().c_str();
    EXPECT_EQ(texture->GetWidth(), 4);
    EXPECT_EQ(texture->GetHeight(), 2);
    EXPECT_EQ(texture->GetContentRect(), (Kest::RectI { 0, 0, 3, 2 }));
    EXPECT_EQ(texture->GetMemorySize(), 4 * 2 * 4);

    const auto* gl = static_cast<const Kest::GLTexture2D*>(texture->GetColorTexture());
    const std::vector<uint8_t> pixels = ReadTexture(gl->GetGLName(), 3, 2);
    ASSERT_EQ(pixels.size(), 24u);
    const std::vector<uint8_t> top(pixels.begin(), pixels.begin() + 12);
    EXPECT_EQ(top, (std::vector<uint8_t> { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255 }));
    EXPECT_EQ(pixels[12], 255);
    EXPECT_NEAR(pixels[15], 128, 1);

    texture->Unload();
    device->ReleasePendingResources();
    device.reset();
}
