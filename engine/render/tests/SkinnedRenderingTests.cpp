// Skinned models: bone conversion, the effect's technique life and a
// two-bone mesh drawn on Mesa.
#include "engine/graphics/ImageData.h"
#include "engine/render/BuiltInShaders.h"
#include "engine/render/ClearParams.h"
#include "engine/render/GLRenderTechniqueFactory.h"
#include "engine/render/GLSkinnedTechniqueShortedUniforms.h"
#include "engine/render/Matrix4.h"
#include "engine/render/MatrixDecompose.h"
#include "engine/render/NameHash.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/SkinnedEffect.h"
#include "engine/render/SkinnedParams.h"
#include "engine/render/TechniqueDescription.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"
#include "engine/render/tests/EffectRecordingDevice.h"
#include "engine/render/tests/HeadlessDevice.h"
#include "engine/resources/BoneSource.h"
#include "engine/resources/Texture.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::EffectRecordingDevice;
using Kest::Testing::HeadlessSurface;

namespace {

const uint32_t RotationHash = HashUniformName("u_blend_rotation_components");
const uint32_t TranslationScaleHash = HashUniformName("u_blend_translation_scale_components");

// A pose held in three row arrays, as animation code hands it over.
class PoseSource : public BoneSource {
public:
    // Appends a bone x' = s * R(z rotation) p + t.
    void AddBone(float degreesAboutZ, float scale, float tx, float ty, float tz)
    {
        const float a = degreesAboutZ * 3.14159265f / 180.0f;
        const float c = std::cos(a) * scale;
        const float s = std::sin(a) * scale;
        AddRows({ c, -s, 0, tx }, { s, c, 0, ty }, { 0, 0, scale, tz });
    }
    void AddRows(std::array<float, 4> r0, std::array<float, 4> r1, std::array<float, 4> r2)
    {
        m_rows[0].insert(m_rows[0].end(), r0.begin(), r0.end());
        m_rows[1].insert(m_rows[1].end(), r1.begin(), r1.end());
        m_rows[2].insert(m_rows[2].end(), r2.begin(), r2.end());
    }

    int32_t GetBoneCount() const override { return static_cast<int32_t>(m_rows[0].size() / 4); }
    const float* GetBoneRows0() const override { return m_rows[0].data(); }
    const float* GetBoneRows1() const override { return m_rows[1].data(); }
    const float* GetBoneRows2() const override { return m_rows[2].data(); }

private:
    std::vector<float> m_rows[3];
};

// What the vertex program makes of a bone's entries, as rows of the affine
// transform: scale, rotate by the quaternion, translate.
std::array<std::array<float, 4>, 3> Rebuild(const float* q, const float* ts)
{
    const float x = q[0], y = q[1], z = q[2], w = q[3], s = ts[3];
    const float r[3][3] = {
        { 1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w) },
        { 2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w) },
        { 2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y) },
    };
    std::array<std::array<float, 4>, 3> rows {};
    for (int i = 0; i < 3; ++i)
        rows[i] = { r[i][0] * s, r[i][1] * s, r[i][2] * s, ts[i] };
    return rows;
}

}

TEST(SkinnedBones, EachBoneBecomesAQuaternionATranslationAndItsMeanScale)
{
    struct Case {
        const char* name;
        std::array<float, 4> r0, r1, r2;
    };
    const float c = std::cos(0.7f), s = std::sin(0.7f);
    const Case cases[] = {
        { "translation", { 1, 0, 0, 5 }, { 0, 1, 0, -3 }, { 0, 0, 1, 2 } },
        { "quarter turn about z, scale 2", { 0, -2, 0, 1 }, { 2, 0, 0, 0 }, { 0, 0, 2, 0 } },
        { "half turn about x", { 1, 0, 0, 0 }, { 0, -1, 0, 0 }, { 0, 0, -1, 0 } },
        { "about y, scale 0.5", { 0.5f * c, 0, 0.5f * s, 0 }, { 0, 0.5f, 0, 7 }, { -0.5f * s, 0, 0.5f * c, 0 } },
        { "half turn about z", { -1, 0, 0, 0 }, { 0, -1, 0, 0 }, { 0, 0, 1, 0 } },
    };
    for (const Case& test : cases) {
        float q[4] = {};
        float ts[4] = {};
        ASSERT_TRUE(GLSkinnedTechniqueShortedUniforms::ConvertBone(test.r0.data(), test.r1.data(), test.r2.data(),
                                                                     q, ts))
            << test.name;
        EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-5f) << test.name;
        const auto rows = Rebuild(q, ts);
        const std::array<float, 4>* expected[3] = { &test.r0, &test.r1, &test.r2 };
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(rows[i][k], (*expected[i])[k], 1e-5f) << test.name << " row " << i << " col " << k;
        }
    }

    // A pure translation: no rotation, scale 1.
    const float r0[4] = { 1, 0, 0, 5 }, r1[4] = { 0, 1, 0, -3 }, r2[4] = { 0, 0, 1, 2 };
    float q[4] = {};
    float ts[4] = {};
    ASSERT_TRUE(GLSkinnedTechniqueShortedUniforms::ConvertBone(r0, r1, r2, q, ts));
    EXPECT_EQ((std::array<float, 4> { q[0], q[1], q[2], q[3] }), (std::array<float, 4> { 0, 0, 0, 1 }));
    EXPECT_EQ((std::array<float, 4> { ts[0], ts[1], ts[2], ts[3] }), (std::array<float, 4> { 5, -3, 2, 1 }));
}

TEST(SkinnedBones, DecompositionRefusesDegenerateMatrices)
{
    MatrixDecomposition parts;
    Matrix4 zeroCorner;
    zeroCorner.At(3, 3) = 0.0f;
    EXPECT_FALSE(MatrixDecompose(zeroCorner, parts));
    Matrix4 flat;
    flat.At(2, 2) = 0.0f;
    EXPECT_FALSE(MatrixDecompose(flat, parts));
    Matrix4 mirrored;
    mirrored.At(0, 0) = -1.0f;
    ASSERT_TRUE(MatrixDecompose(mirrored, parts));
    EXPECT_EQ(parts.scale[0] * parts.scale[1] * parts.scale[2], -1.0f) << "the mirror goes into the scale";
}

TEST(SkinnedBones, UploadsAtMostTheBoneLimitAndRepeatsABoneThatCannotBeConverted)
{
    EffectRecordingDevice device;
    GLSkinnedTechniqueShortedUniforms technique(&device, nullptr, false);
    PoseSource pose;
    pose.AddBone(0, 1, 1, 2, 3);
    pose.AddRows({ 0, 0, 0, 9 }, { 0, 0, 0, 9 }, { 0, 0, 0, 9 }); // zero scale
    for (int i = 2; i < 130; ++i)
        pose.AddBone(90, 2, static_cast<float>(i), 0, 0);
    SkinnedParams params;
    params.boneCount = pose.GetBoneCount();
    params.boneRows[0] = pose.GetBoneRows0();
    params.boneRows[1] = pose.GetBoneRows1();
    params.boneRows[2] = pose.GetBoneRows2();
    technique.Apply(&device, &params);

    EXPECT_EQ(device.uniformBytes.at(RotationHash), 128 * 16);
    EXPECT_EQ(device.uniformBytes.at(TranslationScaleHash), 128 * 16);
    const auto& translations = device.Values(TranslationScaleHash);
    EXPECT_EQ(std::vector<float>(translations.begin() + 4, translations.begin() + 8),
              (std::vector<float> { 1, 2, 3, 1 }))
        << "bone 1 repeats bone 0";
    EXPECT_EQ(translations[127 * 4], 127.0f);
    EXPECT_NEAR(translations[127 * 4 + 3], 2.0f, 1e-6f);

    // No bones, no upload.
    EffectRecordingDevice empty;
    GLSkinnedTechniqueShortedUniforms none(&empty, nullptr, false);
    SkinnedParams noBones;
    none.Apply(&empty, &noBones);
    EXPECT_FALSE(empty.Has(RotationHash));
    EXPECT_FALSE(empty.Has(TranslationScaleHash));
}

TEST(SkinnedBones, ColourUniformsGoOnlyToColourPrograms)
{
    for (bool colors : { false, true }) {
        EffectRecordingDevice device;
        GLSkinnedTechnique technique(&device, nullptr, colors);
        auto texture = std::make_shared<Texture>(std::make_shared<Kest::Testing::SizedTexture2D>(64, 32), nullptr);
        SkinnedParams params;
        params.texture = texture.get();
        params.overlayColor[0] = 0.5f;
        technique.Apply(&device, &params);
        EXPECT_EQ(device.Values(HashUniformName("u_scale_tex0")), (std::vector<float> { 1, 1 }));
        EXPECT_EQ(device.Has(HashUniformName("uniformDiffuseColor")), colors);
        ASSERT_EQ(device.Has(HashUniformName("uniformOverlayColor")), colors);
        if (colors)
            EXPECT_EQ(device.Values(HashUniformName("uniformOverlayColor")), (std::vector<float> { 0.5f, 1, 1, 1 }));
    }
}

TEST(SkinnedEffectSettings, OverlayColourIsUnpackedRedFirst)
{
    SkinnedEffect effect(nullptr);
    effect.SetOverlayColor(0x80FF3300u);
    const float* overlay = effect.GetParams().overlayColor;
    EXPECT_FLOAT_EQ(overlay[0], 0.0f);
    EXPECT_FLOAT_EQ(overlay[1], 51.0f / 255.0f);
    EXPECT_FLOAT_EQ(overlay[2], 1.0f);
    EXPECT_FLOAT_EQ(overlay[3], 128.0f / 255.0f);
    EXPECT_EQ(effect.GetParams().diffuseColor[3], 1.0f);
    // No factory: nothing is made or applied.
    EffectRecordingDevice device;
    PoseSource pose;
    pose.AddBone(0, 1, 0, 0, 0);
    effect.SetBoneSource(&pose);
    effect.Apply(&device);
    EXPECT_EQ(effect.GetTechnique(), nullptr);
    EXPECT_EQ(device.uniformCalls, 0);
}

namespace {

struct SkinnedVertex {
    float x, y, z;
    float u, v;
    float indices0[4];
    float indices1[4];
    float weights0[4];
    float weights1[4];
};

class SkinnedDrawTest : public Kest::Testing::HeadlessDeviceTest {
protected:
    void SetUp() override
    {
        HeadlessDeviceTest::SetUp();
        if (IsSkipped())
            return;
        m_factory = std::make_unique<GLRenderTechniqueFactory>(m_device.get());
        m_device->Initialize(m_cache.get());
    }

    void TearDown() override
    {
        m_factory.reset();
        HeadlessDeviceTest::TearDown();
    }

    std::shared_ptr<Texture> MakeTexture(const uint8_t color[4])
    {
        TextureDescription description;
        description.format = PixelFormat::ABGR8888;
        description.width = 4;
        description.height = 4;
        auto texture = m_device->CreateTexture2D(description, nullptr);
        uint8_t texels[4 * 4 * 4];
        for (int i = 0; i < 16; ++i)
            std::memcpy(texels + i * 4, color, 4);
        texture->SetLevelData(0, sizeof(texels), texels, 4, nullptr);
        return std::make_shared<Texture>(texture, nullptr);
    }

    void BeginFrame()
    {
        m_device->BeginFrame();
        ClearParams clear;
        clear.clearColor = true;
        clear.color[3] = 255;
        m_device->Clear(clear);
        auto globals = m_factory->CreateRenderGlobals();
        globals->SetProjection(Matrix4::Identity());
        globals->SetView(Matrix4::Identity());
        globals->Apply(m_device.get());
    }

    // Two quads in the left quarter of the surface: the first follows bone 0,
    // the second bone 1 (split 25/75 with bone 0 on one corner, to use the
    // second weight set too).
    void DrawTwoBoneMesh()
    {
        static SkinnedVertex mesh[12];
        const float corners[6][2] = { { -1, -1 }, { -0.5f, -1 }, { -0.5f, 1 }, { -1, -1 }, { -0.5f, 1 }, { -1, 1 } };
        for (int i = 0; i < 6; ++i) {
            mesh[i] = { corners[i][0], corners[i][1], 0, 0.5f, 0.5f, { 0, 0, 0, 0 }, { 0, 0, 0, 0 },
                        { 1, 0, 0, 0 }, { 0, 0, 0, 0 } };
            mesh[6 + i] = { corners[i][0], corners[i][1], 0, 0.5f, 0.5f, { 1, 0, 0, 0 }, { 0, 0, 0, 0 },
                            { 0.75f, 0, 0, 0 }, { 0, 0, 0.25f, 0 } };
        }
        m_device->SetVertexData(mesh, sizeof(mesh));
        m_device->Draw(PrimitiveKind::Triangles, 0, 12);
    }

    std::array<int, 3> ColorAt(float fraction)
    {
        ImageData image;
        m_device->ReadPixels(image, { 0, 0, HeadlessSurface::Width, HeadlessSurface::Height });
        const uint8_t* p = image.GetRow(HeadlessSurface::Height / 2)
            + static_cast<int>(fraction * HeadlessSurface::Width) * 4;
        return { p[0], p[1], p[2] };
    }

    std::unique_ptr<GLRenderTechniqueFactory> m_factory;
};

std::string Text(const std::array<int, 3>& p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

bool Near(const std::array<int, 3>& pixel, std::array<int, 3> expected)
{
    for (int i = 0; i < 3; ++i) {
        if (std::abs(pixel[i] - expected[i]) > 3)
            return false;
    }
    return true;
}

}

TEST_F(SkinnedDrawTest, EverySkinnedProgramBuilds)
{
    for (int i = 0; i < BuiltInShaders::SkinnedColorCount; ++i)
        EXPECT_TRUE(m_factory->GetSkinnedProgram(static_cast<BuiltInShaders::SkinnedColor>(i))) << i;
    struct Case {
        uint32_t kind;
        uint8_t colorUniforms;
        BuiltInShaders::SkinnedColor expected;
    };
    using BuiltInShaders::SkinnedColor;
    const Case cases[] = {
        { 0, 0, SkinnedColor::TextureOnly }, { 0, 1, SkinnedColor::Diffuse }, { 1, 0, SkinnedColor::Mix },
        { 2, 0, SkinnedColor::Add },         { 3, 0, SkinnedColor::Multiply }, { 4, 0, SkinnedColor::Grey },
        { 5, 0, SkinnedColor::Diffuse },     { 6, 0, SkinnedColor::GreyAdd },  { 7, 0, SkinnedColor::Diffuse },
    };
    for (const Case& c : cases) {
        TechniqueDescription description;
        description.kind = c.kind;
        description.colorUniforms = c.colorUniforms;
        EXPECT_EQ(GLRenderTechniqueFactory::PickSkinnedColor(description), c.expected) << c.kind;
    }
}

TEST_F(SkinnedDrawTest, TwoBonesMoveTheirPartsOfTheMesh)
{
    Kest::Testing::LogRecorder log;
    SkinnedEffect effect(m_factory.get());
    const uint8_t green[4] = { 0, 255, 0, 255 };
    effect.SetTexture(MakeTexture(green));
    PoseSource pose;
    pose.AddBone(0, 1, 0, 0, 0);         // bone 0 stays
    pose.AddBone(0, 1, 1.5f, 0, 0);      // bone 1 carries its quad to the right quarter
    effect.SetBoneSource(&pose);

    BeginFrame();
    effect.Apply(m_device.get());
    ASSERT_NE(effect.GetTechnique(), nullptr);
    DrawTwoBoneMesh();
    // The second quad: 0.75 of a 1.5 shift plus 0.25 of none moves it 1.125.
    EXPECT_TRUE(Near(ColorAt(0.12f), { 0, 255, 0 })) << Text(ColorAt(0.12f));
    EXPECT_TRUE(Near(ColorAt(0.5f), { 0, 0, 0 })) << Text(ColorAt(0.5f));
    EXPECT_TRUE(Near(ColorAt(0.72f), { 0, 255, 0 })) << Text(ColorAt(0.72f));
    EXPECT_TRUE(Near(ColorAt(0.95f), { 0, 0, 0 })) << Text(ColorAt(0.95f));
    m_device->EndFrame();

    // A quarter turn of bone 1 about the origin: its quad rotates into the
    // top half of the middle columns and out of its old place.
    PoseSource turned;
    turned.AddBone(0, 1, 0, 0, 0);
    turned.AddBone(-90, 1, 0, 0, 0);
    effect.SetBoneSource(&turned);
    BeginFrame();
    effect.Apply(m_device.get());
    DrawTwoBoneMesh();
    EXPECT_TRUE(Near(ColorAt(0.72f), { 0, 0, 0 })) << Text(ColorAt(0.72f));
    m_device->EndFrame();
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SkinnedDrawTest, ChangingTheColourKindRemakesTheTechnique)
{
    SkinnedEffect effect(m_factory.get());
    const uint8_t grey[4] = { 128, 128, 128, 255 };
    effect.SetTexture(MakeTexture(grey));
    PoseSource pose;
    pose.AddBone(0, 1, 0, 0, 0);
    pose.AddBone(0, 1, 1.5f, 0, 0);
    effect.SetBoneSource(&pose);

    BeginFrame();
    effect.Apply(m_device.get());
    auto* first = dynamic_cast<GLSkinnedTechnique*>(effect.GetTechnique());
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->SetsColorUniforms());
    DrawTwoBoneMesh();
    EXPECT_TRUE(Near(ColorAt(0.12f), { 128, 128, 128 })) << Text(ColorAt(0.12f));

    // The same value keeps the technique; kind 2 (add) replaces it.
    effect.SetColorKind(0);
    effect.SetDepthTest(false);
    EXPECT_EQ(effect.GetTechnique(), first);
    effect.SetColorKind(2);
    EXPECT_EQ(effect.GetTechnique(), nullptr);
    effect.SetOverlayColor(0xFF000040u); // red 0x40, opaque
    effect.Apply(m_device.get());
    auto* second = dynamic_cast<GLSkinnedTechnique*>(effect.GetTechnique());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->SetsColorUniforms());
    DrawTwoBoneMesh();
    EXPECT_TRUE(Near(ColorAt(0.12f), { 192, 128, 128 })) << Text(ColorAt(0.12f));
    m_device->EndFrame();

    // The texture is shared and does not drop the technique.
    effect.SetTexture(MakeTexture(grey));
    EXPECT_EQ(effect.GetTechnique(), second);
}
