#include "engine/render/MatrixDecompose.h"

#include "engine/render/Matrix4.h"

#include <cmath>

namespace Kest {

namespace {

constexpr float Epsilon = 1.1920929e-7f; // 2^-23

float Dot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void Cross(const float* a, const float* b, float* out)
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// a := a - factor * b
void SubtractScaled(float* a, const float* b, float factor)
{
    for (int i = 0; i < 3; ++i)
        a[i] -= factor * b[i];
}

void Scale(float* a, float factor)
{
    for (int i = 0; i < 3; ++i)
        a[i] *= factor;
}

float Determinant3(const Matrix4& m)
{
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1))
        - m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0))
        + m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

}

bool MatrixDecompose(const Matrix4& matrix, MatrixDecomposition& out)
{
    Matrix4 local = matrix;
    const float corner = local.At(3, 3);
    if (std::fabs(corner) < Epsilon)
        return false;
    for (float& element : local.m)
        element /= corner;

    // Without its perspective column the matrix must still be invertible.
    Matrix4 withoutPerspective = local;
    for (int row = 0; row < 3; ++row)
        withoutPerspective.At(row, 3) = 0.0f;
    withoutPerspective.At(3, 3) = 1.0f;
    if (std::fabs(Determinant3(withoutPerspective)) < Epsilon)
        return false;

    MatrixDecomposition parts;
    if (local.At(0, 3) != 0.0f || local.At(1, 3) != 0.0f || local.At(2, 3) != 0.0f) {
        // The perspective part: the right-hand side times the transposed inverse.
        const float rhs[4] = { local.At(0, 3), local.At(1, 3), local.At(2, 3), local.At(3, 3) };
        Matrix4 inverse;
        Matrix4::Invert(inverse, withoutPerspective);
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += rhs[k] * inverse.At(column, k);
            parts.perspective[column] = sum;
        }
        for (int row = 0; row < 3; ++row)
            local.At(row, 3) = 0.0f;
        local.At(3, 3) = 1.0f;
    }

    for (int i = 0; i < 3; ++i)
        parts.translation[i] = local.At(3, i);

    float rows[3][3];
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            rows[row][column] = local.At(row, column);
    }

    parts.scale[0] = std::sqrt(Dot(rows[0], rows[0]));
    Scale(rows[0], 1.0f / parts.scale[0]);

    parts.shear[0] = Dot(rows[0], rows[1]);
    SubtractScaled(rows[1], rows[0], parts.shear[0]);
    parts.scale[1] = std::sqrt(Dot(rows[1], rows[1]));
    Scale(rows[1], 1.0f / parts.scale[1]);
    parts.shear[0] /= parts.scale[1];

    parts.shear[1] = Dot(rows[0], rows[2]);
    SubtractScaled(rows[2], rows[0], parts.shear[1]);
    parts.shear[2] = Dot(rows[1], rows[2]);
    SubtractScaled(rows[2], rows[1], parts.shear[2]);
    parts.scale[2] = std::sqrt(Dot(rows[2], rows[2]));
    Scale(rows[2], 1.0f / parts.scale[2]);
    parts.shear[1] /= parts.scale[2];
    parts.shear[2] /= parts.scale[2];

    // A left-handed basis is a mirror: put it into the scale.
    float cross[3];
    Cross(rows[1], rows[2], cross);
    if (Dot(rows[0], cross) < 0.0f) {
        for (int i = 0; i < 3; ++i) {
            parts.scale[i] = -parts.scale[i];
            Scale(rows[i], -1.0f);
        }
    }

    // The rows are the rotation for row vectors; for column vectors it is
    // their transpose: r[i][j] = rows[j][i].
    auto r = [&rows](int i, int j) { return rows[j][i]; };
    const float trace = r(0, 0) + r(1, 1) + r(2, 2);
    float* q = parts.rotation;
    if (trace > 0.0f) {
        const float w = std::sqrt(trace + 1.0f) * 0.5f;
        const float f = 0.25f / w;
        q[0] = (r(2, 1) - r(1, 2)) * f;
        q[1] = (r(0, 2) - r(2, 0)) * f;
        q[2] = (r(1, 0) - r(0, 1)) * f;
        q[3] = w;
    } else if (r(0, 0) >= r(1, 1) && r(0, 0) >= r(2, 2)) {
        const float x = std::sqrt(1.0f + r(0, 0) - r(1, 1) - r(2, 2)) * 0.5f;
        const float f = 0.25f / x;
        q[0] = x;
        q[1] = (r(0, 1) + r(1, 0)) * f;
        q[2] = (r(0, 2) + r(2, 0)) * f;
        q[3] = (r(2, 1) - r(1, 2)) * f;
    } else if (r(1, 1) >= r(2, 2)) {
        const float y = std::sqrt(1.0f + r(1, 1) - r(0, 0) - r(2, 2)) * 0.5f;
        const float f = 0.25f / y;
        q[0] = (r(0, 1) + r(1, 0)) * f;
        q[1] = y;
        q[2] = (r(1, 2) + r(2, 1)) * f;
        q[3] = (r(0, 2) - r(2, 0)) * f;
    } else {
        const float z = std::sqrt(1.0f + r(2, 2) - r(0, 0) - r(1, 1)) * 0.5f;
        const float f = 0.25f / z;
        q[0] = (r(0, 2) + r(2, 0)) * f;
        q[1] = (r(1, 2) + r(2, 1)) * f;
        q[2] = z;
        q[3] = (r(1, 0) - r(0, 1)) * f;
    }
    out = parts;
    return true;
}

}
