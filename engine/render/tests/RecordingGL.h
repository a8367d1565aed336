#pragma once

#include "engine/render/GLFunctions.h"

#include <string>
#include <vector>

namespace Kest::Testing {

// A GL function table that sends nothing to a driver and records each call
// as text, e.g. "BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO)".
// There is one record for the process; the constructor clears it.
class RecordingGL {
public:
    RecordingGL();

    const GLFunctions& Table() const;
    const std::vector<std::string>& Calls() const;
    // Returns the calls recorded so far and starts a new record.
    std::vector<std::string> Take();
    void Clear();
};

}
