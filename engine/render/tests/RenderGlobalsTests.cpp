#include "engine/graphics/ImageData.h"
#include "engine/render/GLExtensions.h"
#include "engine/render/GLRenderGlobals.h"
#include "engine/render/GLSampler.h"
#include "engine/render/GLVertexLayout.h"
#include "engine/render/Matrix4.h"
#include "engine/render/NameHash.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/StandardVertexLayouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Kest;

namespace {

// Records the uniforms it is given.
class UniformRecorder : public RenderDevice {
public:
    struct Upload {
        uint32_t hash;
        std::vector<float> values;
    };

    void SetUniform(uint32_t hash, const void* data, int32_t size) override
    {
        Upload upload { hash, std::vector<float>(static_cast<size_t>(size) / 4) };
        std::memcpy(upload.values.data(), data, static_cast<size_t>(size));
        uploads.push_back(std::move(upload));
    }
    ImageData& ReadPixels(ImageData& destination, const RectI&) override { return destination; }

    std::vector<uint32_t> Hashes() const
    {
        std::vector<uint32_t> hashes;
        for (const Upload& upload : uploads)
            hashes.push_back(upload.hash);
        return hashes;
    }

    std::vector<Upload> uploads;
};

Matrix4 Translation(float x, float y, float z)
{
    Matrix4 m;
    m.At(3, 0) = x;
    m.At(3, 1) = y;
    m.At(3, 2) = z;
    return m;
}

Matrix4 Scale(float s)
{
    Matrix4 m;
    m.At(0, 0) = s;
    m.At(1, 1) = s;
    m.At(2, 2) = s;
    return m;
}

const uint32_t P = HashUniformName("u_matrix_p");
const uint32_t MV = HashUniformName("u_matrix_mv");
const uint32_t MVP = HashUniformName("u_matrix_mvp");

}

TEST(RenderGlobals, UploadsOnlyWhatChanged)
{
    struct Case {
        bool projection, view, world;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        { true, false, false, { P, MVP } },
        { false, false, true, { MV, MVP } },
        { false, true, false, { MV, MVP } },
        { true, true, true, { P, MV, MVP } },
        { false, false, false, {} },
    };
    for (const Case& c : cases) {
        UniformRecorder device;
        GLRenderGlobals globals;
        if (c.projection)
            globals.SetProjection(Matrix4::Identity());
        if (c.view)
            globals.SetView(Matrix4::Identity());
        if (c.world)
            globals.SetWorld(Matrix4::Identity());
        globals.Apply(&device);
        EXPECT_EQ(device.Hashes(), c.expected);
        device.uploads.clear();
        globals.Apply(&device);
        EXPECT_TRUE(device.uploads.empty()) << "a second Apply without a Set uploads nothing";
    }
}

TEST(RenderGlobals, UploadsTheProductColumnByColumn)
{
    UniformRecorder device;
    GLRenderGlobals globals;
    globals.SetWorld(Translation(1, 2, 3));
    globals.SetView(Scale(2));
    globals.SetProjection(Translation(10, 0, 0));
    globals.Apply(&device);
    ASSERT_EQ(device.uploads.size(), 3u);
    // world x view x projection: scale the translation by 2, then add 10 to x.
    const std::vector<float>& mvp = device.uploads[2].values;
    ASSERT_EQ(mvp.size(), 16u);
    // Uploaded column by column: the translation (row 3) lands in elements
    // 3, 7 and 11.
    EXPECT_FLOAT_EQ(mvp[3], 12.0f);
    EXPECT_FLOAT_EQ(mvp[7], 4.0f);
    EXPECT_FLOAT_EQ(mvp[11], 6.0f);
    EXPECT_FLOAT_EQ(mvp[0], 2.0f);
    EXPECT_FLOAT_EQ(mvp[15], 1.0f);
}

TEST(Matrix4, MultipliesInvertsAndSplits)
{
    Matrix4 a = Translation(10, 20, 0);
    Matrix4 b = Scale(2);
    Matrix4 product;
    Matrix4::Multiply(product, a, b);
    EXPECT_FLOAT_EQ(product.At(3, 0), 20.0f) << "a is applied first";

    Matrix4 inverse;
    Matrix4::Invert(inverse, product);
    Matrix4 identity;
    Matrix4::Multiply(identity, product, inverse);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(identity.m[i], Matrix4::Identity().m[i], 1e-5f) << i;

    Matrix4 placed = Scale(2);
    placed.At(3, 0) = 10;
    placed.At(3, 1) = 20;
    float scale[3];
    float rotation[9];
    float translation[3];
    EXPECT_TRUE(Matrix4::ExtractScaleRotation(placed, scale, rotation, translation));
    EXPECT_FLOAT_EQ(translation[0], 10.0f);
    EXPECT_FLOAT_EQ(translation[1], 20.0f);
    EXPECT_FLOAT_EQ(translation[2], 0.0f);
    for (float s : scale)
        EXPECT_FLOAT_EQ(s, 2.0f);
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(rotation[i], i % 4 == 0 ? 1.0f : 0.0f);

    Matrix4 flat = Scale(0);
    EXPECT_FALSE(Matrix4::ExtractScaleRotation(flat, nullptr, rotation, nullptr));
    EXPECT_FLOAT_EQ(rotation[0], 1.0f);
}

TEST(GLExtensions, SplitsAtSpacesAndSetsFlags)
{
    GLExtensions extensions("GL_OES_element_index_uint  GL_NV_texture_compression_s3tc GL_EXT_discard_framebuffer ");
    EXPECT_EQ(extensions.GetCount(), 3);
    EXPECT_TRUE(extensions.elementIndexUint);
    EXPECT_TRUE(extensions.s3tc);
    EXPECT_TRUE(extensions.discardFramebuffer);
    EXPECT_FALSE(extensions.dxt1);
    EXPECT_FALSE(extensions.Has("gl_oes_element_index_uint")) << "names are case-sensitive";
    EXPECT_FALSE(extensions.Has("GL_OES_element_index"));
    EXPECT_EQ(GLExtensions(nullptr).GetCount(), 0);
    EXPECT_EQ(HashName("a"), 5381u * 33u + 'a');
}

TEST(GLSampler, MapsDescriptionsToGLValues)
{
    struct Case {
        SamplerDescription description;
        GLSamplerValues expected;
    };
    const Case cases[] = {
        { { 2, 2, 1, 1, 2 }, { GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE } },
        { { 0, 1, 0, 0, 0 }, { GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_MIRRORED_REPEAT } },
        { { 7, 0, 1, 5, 1 }, { GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, GL_REPEAT } },
        { { 0, 0, 0, 1, 1 }, { GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, GL_REPEAT } },
        { { 0, 0, 1, 1, 9 }, { GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT } },
        { { 0, 0, 4, 1, 0 }, { GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GLSampler::ToGL(c.description), c.expected);
}

TEST(GLVertexLayout, PlacesAttributesOneAfterAnother)
{
    std::unique_ptr<GLVertexLayout> standard = GLVertexLayout::Build(StandardVertexLayouts::Standard(), nullptr);
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->GetStride(), 24);
    ASSERT_EQ(standard->GetAttributes().size(), 3u);
    EXPECT_EQ(standard->GetAttributes()[1].offset, 12);
    EXPECT_EQ(standard->GetAttributes()[1].type, static_cast<GLenum>(GL_UNSIGNED_BYTE));
    EXPECT_TRUE(standard->GetAttributes()[1].normalized);
    EXPECT_EQ(standard->GetAttributes()[2].offset, 16);

    std::vector<VertexAttribute> padded = StandardVertexLayouts::Standard();
    padded[1].padding = 4;
    std::unique_ptr<GLVertexLayout> withPadding = GLVertexLayout::Build(padded, nullptr);
    EXPECT_EQ(withPadding->GetAttributes()[2].offset, 20);
    EXPECT_EQ(withPadding->GetStride(), 28);

    EXPECT_EQ(GLVertexLayout::Build(StandardVertexLayouts::TwoTexcoord(), nullptr)->GetStride(), 32);
    EXPECT_EQ(GLVertexLayout::Build(StandardVertexLayouts::Skinned(), nullptr)->GetStride(), 84);
}
