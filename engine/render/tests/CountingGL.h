#pragma once

#include "engine/render/GLFunctions.h"

#include <string>
#include <vector>

namespace Kest::Testing {

// A GL function table that passes every call to the driver of the current
// context and counts it by entry-point name ("DrawArrays", "Uniform4fv" ...).
// It can also pretend the driver has another extension list or a smaller
// maximum texture size, to reach capability-dependent paths on Mesa.
// There is one record for the process.
class CountingGL {
public:
    static const GLFunctions& Table();

    static void Reset();
    static int Count(const char* name);
    static int Total();
    // Calls in order since the last Reset, by name.
    static const std::vector<std::string>& Calls();

    // Replaces the GL_EXTENSIONS answer; null answers the driver's again.
    static void SetExtensionsOverride(const char* extensions);
    // Replaces the GL_MAX_TEXTURE_SIZE answer; 0 answers the driver's again.
    static void SetMaxTextureSizeOverride(int size);
};

}
