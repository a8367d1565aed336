#include "engine/graphics/ImageData.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/tests/ResourceTestFiles.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::MakeImage;
using Kest::Testing::TempDir;

namespace {

class ImageFileLoading : public ::testing::Test {
protected:
    void Mount()
    {
        LogRecorder quiet;
        m_manager = std::make_unique<ResourceManager>(nullptr);
        m_manager->MountDirectory((m_dir / "Data").c_str(), 1.0f, 1);
    }

    TempDir m_dir;
    std::unique_ptr<ResourceManager> m_manager;
};

}

TEST_F(ImageFileLoading, CandidatesAreTriedInOrder)
{
    ASSERT_TRUE(MakeImage(m_dir, "Data/both.png", "-size 4x4 xc:red", "PNG32:"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/both.jpg", "-size 8x8 xc:blue"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/long.jpeg", "-size 5x3 xc:blue"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/only.tga", "-size 2x7 xc:green"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/Some.dir/pic.png", "-size 6x6 xc:red", "PNG32:"));
    Mount();
    struct Case {
        const char* name;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        { "both", 4, 4 },          // the PNG before the JPEG
        { "long", 5, 3 },          // ".jpeg" is a candidate of its own
        { "only", 2, 7 },
        { "Some.dir/pic", 6, 6 },  // a dot in a folder is no extension
        { "both.jpg", 8, 8 },      // an extension opens exactly that file
    };
    for (const Case& c : cases) {
        ImageData image;
        EXPECT_TRUE(m_manager->LoadImage(c.name, image, false)) << c.name;
        EXPECT_EQ(image.GetWidth(), c.width) << c.name;
        EXPECT_EQ(image.GetHeight(), c.height) << c.name;
    }
}

TEST_F(ImageFileLoading, AFileThatOpensButDoesNotDecodeDecides)
{
    m_dir.WriteFile("Data/broken.png", "not a png at all, just some bytes");
    ASSERT_TRUE(MakeImage(m_dir, "Data/broken.jpg", "-size 4x4 xc:blue"));
    Mount();
    LogRecorder log;
    ImageData image;
    EXPECT_FALSE(m_manager->LoadImage("broken", image, true));
    ASSERT_EQ(log.Lines().size(), 1u);
    // "error <decoder text>: 'name': ..."; the JPEG beside it is not tried.
    EXPECT_EQ(log.Lines()[0].rfind("error ", 0), 0u) << log.Lines()[0];
    EXPECT_TRUE(log.Contains(": 'broken': Unknown image extension.\n"));
}

TEST_F(ImageFileLoading, MissingFilesAndQuiet)
{
    Mount();
    LogRecorder log;
    ImageData image;
    EXPECT_FALSE(m_manager->LoadImage("absent.png", image, false)); // with extension: silent
    EXPECT_FALSE(m_manager->LoadImage("absent", image, true));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(m_manager->LoadImage("absent", image, false));
    EXPECT_TRUE(log.Contains("[ResMgr]: error: 'absent': Image file not found.\n"));
}

TEST_F(ImageFileLoading, MaskAndColourMakeOneImage)
{
    ASSERT_TRUE(MakeImage(m_dir, "Data/tree_.png", "-size 3x2 'xc:gray(128)' -depth 8 -define png:color-type=0"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/tree^.jpg", "-size 3x2 xc:red -quality 100"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/ghost_.png", "-size 5x4 'xc:gray(64)' -depth 8 -define png:color-type=0"));
    Mount();
    ImageData tree;
    ASSERT_TRUE(m_manager->LoadImage("tree", tree, false));
    EXPECT_EQ(tree.GetFormat(), PixelFormat::ABGR8888);
    ASSERT_EQ(tree.GetWidth(), 3);
    const uint8_t* pixel = tree.GetPixels();
    EXPECT_GT(pixel[0], 240); // red from the JPEG
    EXPECT_LT(pixel[1], 16);
    EXPECT_LT(pixel[2], 16);
    EXPECT_EQ(pixel[3], 128); // alpha from the mask

    ImageData ghost;
    ASSERT_TRUE(m_manager->LoadImage("ghost", ghost, false));
    EXPECT_EQ(ghost.GetFormat(), PixelFormat::ABGR8888);
    EXPECT_EQ(ghost.GetWidth(), 5);
    EXPECT_EQ(ghost.GetHeight(), 4);
    const uint8_t* last = ghost.GetPixels() + (5 * 4 - 1) * 4;
    EXPECT_EQ(last[0], 255);
    EXPECT_EQ(last[1], 255);
    EXPECT_EQ(last[2], 255);
    EXPECT_EQ(last[3], 64);
}

TEST_F(ImageFileLoading, ColourMaskOrMismatchedColourIsNotFound)
{
    ASSERT_TRUE(MakeImage(m_dir, "Data/colour_.png", "-size 3x2 xc:red", "PNG32:"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/sized_.png", "-size 3x2 'xc:gray(9)' -depth 8 -define png:color-type=0"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/sized^.jpg", "-size 4x2 xc:red"));
    Mount();
    LogRecorder log;
    ImageData image;
    EXPECT_FALSE(m_manager->LoadImage("colour", image, false));
    EXPECT_TRUE(log.Contains("[ResMgr]: error: 'colour': Image file not found.\n"));
    EXPECT_FALSE(m_manager->LoadImage("sized", image, false));
    EXPECT_TRUE(log.Contains("[ResMgr]: error: 'sized': Image file not found.\n"));
}

TEST_F(ImageFileLoading, CompressedTextureCompanionSharesTheExtension)
{
    m_dir.WriteFile("Data/a.ktx", "k");
    m_dir.WriteFile("Data/a_alpha.dds", "d");
    m_dir.WriteFile("Data/b.dds", "d");
    m_dir.WriteFile("Data/b_alpha.dds", "d");
    Mount();
    StringT<char> texture;
    StringT<char> alpha;
    EXPECT_TRUE(m_manager->ResolveCompressedTexture("a", texture, alpha));
    EXPECT_EQ(texture, "a.ktx");
    EXPECT_TRUE(alpha.IsEmpty());
    EXPECT_TRUE(m_manager->ResolveCompressedTexture("b", texture, alpha));
    EXPECT_EQ(texture, "b.dds");
    EXPECT_EQ(alpha, "b_alpha.dds");
    StringT<char> untouched = "kept";
    EXPECT_FALSE(m_manager->ResolveCompressedTexture("c", untouched, alpha));
    EXPECT_EQ(untouched, "kept");
}
