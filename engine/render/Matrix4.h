#pragma once

namespace Kest {

// A 4x4 matrix of floats, row-major (element (row, column) at 4 x row +
// column), used with row vectors: a point p becomes p x M and the translation
// is in the fourth row. A x B applies A first.
struct Matrix4 {
    // The shared identity.
    static const Matrix4& Identity();

    // result := a x b; the result may not alias a or b.
    static void Multiply(Matrix4& result, const Matrix4& a, const Matrix4& b);
    // The general inverse by cofactors; the result may not alias m. The
    // determinant is not tested: a singular matrix gives infinities or NaN.
    static void Invert(Matrix4& result, const Matrix4& m);
    // Translation from the fourth row, scale from the lengths of the first
    // three rows (negative when the product of a row's four elements is), and
    // the rotation rows divided by their scale. False, with the identity
    // rotation, when a scale is 0. Every output may be null; scale and
    // translation are 3 floats, rotation 9 (row-major).
    static bool ExtractScaleRotation(const Matrix4& m, float* scale, float* rotation, float* translation);

    float At(int row, int column) const { return m[row * 4 + column]; }
    float& At(int row, int column) { return m[row * 4 + column]; }

    float m[16] { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
};

}
