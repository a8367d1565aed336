#include "engine/render/tests/HeadlessDevice.h"

#include "engine/render/tests/CountingGL.h"
#include "platform/uwp/EglGraphics.h"

#include <GLES2/gl2.h>

namespace Kest::Testing {

// Reachable for the whole program (and visible outside this file, so the
// store is kept), so the leak checker does not count it.
EglGraphics* g_headlessGraphics = nullptr;

bool AcquireHeadlessContext(std::string* error)
{
    static std::string failure;
    static const bool made = [] {
        g_headlessGraphics = new EglGraphics();
        EglGraphics* graphics = g_headlessGraphics;
        if (!graphics->Initialize()) {
            failure = "no EGL context on the surfaceless platform";
            return false;
        }
        const EglWindowTarget target { {}, HeadlessSurface::Width, HeadlessSurface::Height };
        EGLSurface surface = graphics->CreateSurface(&target);
        if (surface == EGL_NO_SURFACE) {
            failure = "no off-screen surface";
            return false;
        }
        graphics->MakeCurrent(surface);
        return true;
    }();
    if (error)
        *error = failure;
    return made;
}

void HeadlessDeviceTest::SetUp()
{
    std::string error;
    if (!AcquireHeadlessContext(&error))
        GTEST_SKIP() << error;
    CountingGL::SetExtensionsOverride(nullptr);
    CountingGL::SetMaxTextureSizeOverride(0);
    Reinitialize();
}

void HeadlessDeviceTest::Reinitialize()
{
    m_device.reset();
    m_cache.reset();
    m_frameMemory = std::make_unique<FrameMemoryAllocator>(nullptr, FrameMemoryAllocator::DefaultChunkSize);
    m_frameMemory->OnFrameBegin();
    m_cache = std::make_unique<GLStateCache>(CountingGL::Table());
    m_cache->AttachSurface(&m_surface);
    m_device = std::make_unique<GLRenderDevice>(m_frameMemory.get());
    m_device->Initialize(m_cache.get());
    CountingGL::Reset();
}

void HeadlessDeviceTest::TearDown()
{
    m_device.reset();
    m_cache.reset();
    m_frameMemory.reset();
    CountingGL::SetExtensionsOverride(nullptr);
    CountingGL::SetMaxTextureSizeOverride(0);
    // The context outlives this test: arrays left enabled would point the next
    // test's draws at memory that is gone.
    if (AcquireHeadlessContext(nullptr)) {
        for (GLuint index = 0; index < 16; ++index)
            glDisableVertexAttribArray(index);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glUseProgram(0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

}
