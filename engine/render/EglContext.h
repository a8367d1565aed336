#pragma once

#include <EGL/egl.h>

#include <string>

namespace Kest {

// A headless OpenGL ES 2 context on Mesa's surfaceless EGL platform with a
// small pbuffer surface, made current on the calling thread for the life of
// the object: drawing without a window, for tools and tests. When no such
// context can be had, IsValid is false and Error says which step failed.
class EglContext {
public:
    EglContext(int width, int height);
    ~EglContext();

    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool IsValid() const { return m_context != EGL_NO_CONTEXT; }
    // Makes the context current on the calling thread again, after another
    // context was; false when it is not valid or EGL refuses.
    bool MakeCurrent();
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const char* step);

    EGLDisplay m_display { EGL_NO_DISPLAY };
    EGLSurface m_surface { EGL_NO_SURFACE };
    EGLContext m_context { EGL_NO_CONTEXT };
    std::string m_error;
};

}
