#pragma once

#include "engine/io/ErrorStringMixin.h"
#include "engine/text/StringT.h"

namespace Kest {

// Reads one model file format: Load on the loading thread, Upload (the GPU
// buffers) on the main thread. On false the error text says why.
class ModelFormatLoader : public ErrorStringMixin {
public:
    virtual ~ModelFormatLoader() = default;

    virtual bool Load(const StringT<char>& modelFileName, const StringT<char>& animationFileName) = 0;
    virtual bool Upload() = 0;
};

}
