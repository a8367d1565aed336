#include "engine/render/tests/HeadlessDevice.h"

#include "engine/render/tests/CountingGL.h"
#include "engine/render/EglContext.h"

#include <GLES2/gl2.h>

namespace Kest::Testing {

// Reachable for the whole program (and visible outside this file, so the
// store is kept), so the leak checker does not count it.
EglContext* g_headlessContext = nullptr;

bool AcquireHeadlessContext(std::string* error)
{
    static std::string failure;
    static const bool made = [] {
        g_headlessContext = new EglContext(HeadlessSurface::Width, HeadlessSurface::Height);
        if (!g_headlessContext->IsValid()) {
            failure = "no EGL context on the surfaceless platform: " + g_headlessContext->Error();
            return false;
        }
        return true;
    }();
    if (error)
        *error = failure;
    // Tests with a context of their own leave none current when they end.
    return made && g_headlessContext->MakeCurrent();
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
