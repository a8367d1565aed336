#pragma once

#include "engine/core/FrameMemoryAllocator.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/GLSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kest::Testing {

// The off-screen surface every render test draws into.
class HeadlessSurface : public GLSurface {
public:
    static constexpr int Width = 64;
    static constexpr int Height = 32;

    int GetWidth() const override { return Width; }
    int GetHeight() const override { return Height; }
};

// One OpenGL ES context on Mesa's surfaceless platform for the whole test
// program, with an off-screen surface and current on the calling thread
// (engine/render/EglContext). It is never torn down: terminating the
// display unloads the driver, after which the leak checker cannot tell the
// driver's allocations from the program's.
bool AcquireHeadlessContext(std::string* error);

// A fresh GL render device over the shared context for each test, with a
// state cache that counts the GL calls (CountingGL). Tests are skipped where
// no context can be had.
class HeadlessDeviceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes a device for another extension list or texture size limit.
    void Reinitialize();

    HeadlessSurface m_surface;
    std::unique_ptr<FrameMemoryAllocator> m_frameMemory;
    std::unique_ptr<GLStateCache> m_cache;
    std::unique_ptr<GLRenderDevice> m_device;
};

}
