#include "engine/graphics/Matrix3.h"

#include <cmath>

namespace Kest {

const Matrix3& Matrix3::Identity()
{
    static const Matrix3 identity { { 1, 0, 0, 0, 1, 0, 0, 0, 1 } };
    return identity;
}

Matrix3 Matrix3::FromQuaternion(float x, float y, float z, float w)
{
    Matrix3 r;
    r.m[0] = 1 - 2 * y * y - 2 * z * z;
    r.m[1] = 2 * x * y - 2 * z * w;
    r.m[2] = 2 * x * z + 2 * y * w;
    r.m[3] = 2 * x * y + 2 * z * w;
    r.m[4] = 1 - 2 * x * x - 2 * z * z;
    r.m[5] = 2 * y * z - 2 * x * w;
    r.m[6] = 2 * x * z - 2 * y * w;
    r.m[7] = 2 * y * z + 2 * x * w;
    r.m[8] = 1 - 2 * x * x - 2 * y * y;
    return r;
}

bool Matrix3::Decompose2D(float* scale, float* angle, float* translation) const
{
    if (translation) {
        translation[0] = At(2, 0);
        translation[1] = At(2, 1);
    }
    // A row whose entries multiply to a negative number is mirrored.
    float scaleX = std::sqrt(At(0, 0) * At(0, 0) + At(0, 1) * At(0, 1));
    if (At(0, 0) * At(0, 1) * At(0, 2) < 0)
        scaleX = -scaleX;
    float scaleY = std::sqrt(At(1, 0) * At(1, 0) + At(1, 1) * At(1, 1));
    if (At(1, 0) * At(1, 1) * At(1, 2) < 0)
        scaleY = -scaleY;
    if (scale) {
        scale[0] = scaleX;
        scale[1] = scaleY;
    }
    if (angle) {
        if (scaleX == 0 || scaleY == 0) {
            *angle = 0;
            return false;
        }
        *angle = std::atan2(At(1, 0), At(0, 0));
    }
    return true;
}

}
