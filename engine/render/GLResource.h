#pragma once

namespace Kest {

class GLRenderDevice;
class GLStateCache;
struct GLFunctions;

// The GL side of every resource of the GL render device: the device that made
// it, whose state cache all its GL calls go through.
class GLResource {
public:
    explicit GLResource(GLRenderDevice* device) : m_device(device) {}
    virtual ~GLResource() = default;

    GLResource(const GLResource&) = delete;
    GLResource& operator=(const GLResource&) = delete;

    // Forgets the GL object names without deleting them, for use after the
    // context that owned them is gone; the resource counts as lost afterwards.
    virtual void DropHandle() {}

    GLRenderDevice* GetGLDevice() const { return m_device; }

protected:
    GLStateCache& Cache() const;
    const GLFunctions& GL() const;

    GLRenderDevice* m_device { nullptr };
};

}
