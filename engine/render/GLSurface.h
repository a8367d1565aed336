#pragma once

namespace Kest {

// The drawable surface of a GL context; the platform window implements it.
// The GL state cache reads its size for the first scissor box and viewport.
class GLSurface {
public:
    virtual ~GLSurface() = default;

    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
};

}
