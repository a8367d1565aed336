#pragma once

namespace Kest {

struct Matrix4;

// The parts of an affine matrix: p x M = ((p scaled, sheared) rotated) + t.
struct MatrixDecomposition {
    float translation[3] { 0.0f, 0.0f, 0.0f };
    float scale[3] { 1.0f, 1.0f, 1.0f };
    float shear[3] { 0.0f, 0.0f, 0.0f }; // xy, xz, yz
    // Unit quaternion x, y, z, w of the rotation, for column vectors: its
    // rotation matrix has rows (1 - 2(y² + z²), 2(xy - zw), 2(xz + yw)),
    // (2(xy + zw), 1 - 2(x² + z²), 2(yz - xw)), (2(xz - yw), 2(yz + xw), 1 - 2(x² + y²)).
    float rotation[4] { 0.0f, 0.0f, 0.0f, 1.0f };
    float perspective[4] { 0.0f, 0.0f, 0.0f, 1.0f };
};

// Splits a row-vector matrix (translation in the fourth row) into
// translation, scale, shear and rotation by Gram-Schmidt on its rows. False,
// with the output untouched, when the bottom-right element or the
// determinant of the upper 3 x 3 part is below 2^-23 in magnitude.
bool MatrixDecompose(const Matrix4& matrix, MatrixDecomposition& out);

}
