#pragma once

#include <cstdint>

namespace Kest {

// Load state of a typed resource. The values are stored as 32-bit numbers.
enum class ResourceState : int32_t {
    Created = 0,  // made empty by its loader, never loaded
    Unloaded = 1, // its data was released; it can be loaded again
    Loading = 2,  // an asynchronous load is under way
    Loaded = 3,   // data present and usable
    Failed = 4,   // the last load failed; the error text says why
};

}
