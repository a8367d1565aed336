#include "engine/render/GLSkinnedTechniqueShortedUniforms.h"

#include "engine/render/MatrixDecompose.h"
#include "engine/render/Matrix4.h"
#include "engine/render/NameHash.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SkinnedParams.h"

namespace Kest {

namespace {

constexpr uint32_t RotationHash = HashUniformName("u_blend_rotation_components");
constexpr uint32_t TranslationScaleHash = HashUniformName("u_blend_translation_scale_components");

}

GLSkinnedTechniqueShortedUniforms::~GLSkinnedTechniqueShortedUniforms() = default;

bool GLSkinnedTechniqueShortedUniforms::ConvertBone(const float* row0, const float* row1, const float* row2,
                                                    float rotation[4], float translationScale[4])
{
    // The bone's transform for a row vector on the left.
    Matrix4 matrix;
    for (int k = 0; k < 3; ++k) {
        matrix.m[k * 4 + 0] = row0[k];
        matrix.m[k * 4 + 1] = row1[k];
        matrix.m[k * 4 + 2] = row2[k];
        matrix.m[k * 4 + 3] = 0.0f;
    }
    matrix.m[12] = row0[3];
    matrix.m[13] = row1[3];
    matrix.m[14] = row2[3];
    matrix.m[15] = 1.0f;
    MatrixDecomposition parts;
    if (!MatrixDecompose(matrix, parts))
        return false;
    for (int i = 0; i < 4; ++i)
        rotation[i] = parts.rotation[i];
    translationScale[0] = parts.translation[0];
    translationScale[1] = parts.translation[1];
    translationScale[2] = parts.translation[2];
    translationScale[3] = (parts.scale[0] + parts.scale[1] + parts.scale[2]) / 3.0f;
    return true;
}

void GLSkinnedTechniqueShortedUniforms::Apply(RenderDevice* device, const void* params)
{
    GLSkinnedTechnique::Apply(device, params);
    const auto* skinned = static_cast<const SkinnedParams*>(params);
    if (!device || !skinned || skinned->boneCount < 1)
        return;
    if (!skinned->boneRows[0] || !skinned->boneRows[1] || !skinned->boneRows[2])
        return;
    const int32_t count = skinned->boneCount < MaxBones ? skinned->boneCount : MaxBones;
    float rotations[MaxBones][4];
    float translationScales[MaxBones][4];
    // A bone that cannot be converted repeats the previous one; before the
    // first there is the identity.
    float rotation[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    float translationScale[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    for (int32_t i = 0; i < count; ++i) {
        ConvertBone(skinned->boneRows[0] + i * 4, skinned->boneRows[1] + i * 4, skinned->boneRows[2] + i * 4,
                    rotation, translationScale);
        for (int k = 0; k < 4; ++k) {
            rotations[i][k] = rotation[k];
            translationScales[i][k] = translationScale[k];
        }
    }
    const int32_t bytes = 16 * count;
    device->SetUniform(RotationHash, rotations, bytes);
    device->SetUniform(TranslationScaleHash, translationScales, bytes);
}

}
