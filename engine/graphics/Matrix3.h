#pragma once

namespace Kest {

// A 3x3 matrix of floats, row-major: m[row * 3 + column]. Two-dimensional
// transforms keep their translation in the last row.
struct Matrix3 {
    // The shared identity that objects copy to initialise their transforms.
    static const Matrix3& Identity();
    // Rotation matrix of a unit quaternion; w is the scalar part.
    static Matrix3 FromQuaternion(float x, float y, float z, float w);

    // Splits a 2D transform into scale, rotation angle (radians) and
    // translation; every output may be null. False, with angle 0, when the
    // angle is asked for and a scale is 0 (no angle can be had then).
    bool Decompose2D(float* scale, float* angle, float* translation) const;

    float At(int row, int column) const { return m[row * 3 + column]; }

    float m[9] { 0, 0, 0, 0, 0, 0, 0, 0, 0 };
};

}
