#pragma once

#include <cstdint>

namespace Kest {

// The current pose of an animated skeleton, as a skinned effect reads it
// right before drawing: one affine 3 x 4 transform per bone, given as three
// arrays of rows (four floats per bone each). The arrays stay valid until
// the next animation update.
class BoneSource {
public:
    virtual ~BoneSource() = default;

    virtual int32_t GetBoneCount() const = 0;
    virtual const float* GetBoneRows0() const = 0;
    virtual const float* GetBoneRows1() const = 0;
    virtual const float* GetBoneRows2() const = 0;
};

}
