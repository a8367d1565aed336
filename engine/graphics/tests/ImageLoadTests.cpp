#include "engine/graphics/ImageData.h"
#include "engine/io/DirectoryFileSystem.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/RootFileSystem.h"
#include "engine/graphics/ImageDecoder.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Kest::ImageData;
using Kest::ImageInfo;
using Kest::PixelFormat;
using Kest::Testing::TempDir;

namespace {

// A folder of image files made with ImageMagick, mounted with a scale.
class ImageFolder {
public:
    explicit ImageFolder(float scale)
        : m_scale(scale)
    {
    }

    void Make(const std::string& arguments, const std::string& name, const std::string& format = "")
    {
        const std::string path = m_dir / name;
        EXPECT_EQ(Kest::Testing::RunCommand("convert " + arguments + " " + format + "'" + path + "'"), 0) << arguments;
    }

    void Write(const std::string& name, const std::string& bytes) { m_dir.WriteFile(name, bytes); }
    std::string Read(const std::string& name) const { return TempDir::ReadFile(m_dir / name); }

    // Mounts what was made so far.
    void Mount()
    {
        m_folder = std::make_unique<Kest::DirectoryFileSystem>(m_dir.Path().string().c_str(), true);
        m_root.Mount(m_folder.get(), m_scale);
    }

private:
    TempDir m_dir;
    float m_scale { 1.0f };
    Kest::RootFileSystem m_root;
    std::unique_ptr<Kest::DirectoryFileSystem> m_folder;
};

}

TEST(ImageLoad, TriesTheExtensionsInTurn)
{
    ImageFolder folder(2.0f);
    folder.Make("-size 3x2 xc:'#10203080' -define webp:lossless=true", "icon.webp");
    folder.Make("-size 5x4 xc:'#405060'", "photo.jpg");
    folder.Make("-size 2x2 xc:'#405060' -compress None", "mark.tga");
    folder.Mount();

    struct Case { const char* name; int32_t width; PixelFormat format; };
    const Case cases[] = {
        { "icon", 3, PixelFormat::ABGR8888 },
        { "icon.webp", 3, PixelFormat::ABGR8888 },
        { "photo", 5, PixelFormat::BGR888 },
        { "mark", 2, PixelFormat::RGB888 },
    };
    for (const Case& c : cases) {
        ImageData image;
        ASSERT_TRUE(image.Load(c.name)) << c.name;
        EXPECT_EQ(image.GetWidth(), c.width) << c.name;
        EXPECT_EQ(image.GetFormat(), c.format) << c.name;
        EXPECT_EQ(image.GetScale(), 2.0f) << c.name;
        EXPECT_NE(image.GetPixels(), nullptr);
    }
    ImageData image;
    EXPECT_FALSE(image.Load("missing"));
    EXPECT_EQ(image.GetPixels(), nullptr);
}

TEST(ImageLoad, RecognisesTheKindByContentNotName)
{
    ImageFolder folder(1.0f);
    folder.Make("-size 1x1 xc:'#FF000080'", "disguised.jpg", "PNG32:");
    folder.Mount();
    ImageData image;
    ASSERT_TRUE(image.Load("disguised"));
    EXPECT_EQ(image.GetFormat(), PixelFormat::ABGR8888);
    ASSERT_EQ(image.GetByteSize(), 4);
    EXPECT_EQ(image.GetPixels()[0], 0xFF);
    EXPECT_EQ(image.GetPixels()[3], 0x80);
}

TEST(ImageLoad, SkipsCandidatesThatAreNoImageOrFailToDecode)
{
    ImageFolder folder(1.0f);
    folder.Write("tiny", "\x89PNG");                                      // shorter than a signature
    folder.Write("tiny.png", "just some text that is long enough here");  // no known kind
    folder.Make("-size 2x2 xc:red -compress RLE", "tiny.jpg", "TGA:");    // run-length TGA: not recognised
    folder.Make("-size 6x6 xc:blue", "tiny.webp", "PNG24:");
    folder.Make("-size 4x4 xc:green", "broken.png", "PNG24:");
    const std::string png = folder.Read("broken.png");
    folder.Write("broken.png", png.substr(0, png.size() - 30));
    folder.Make("-size 7x7 xc:green", "broken.tga");
    folder.Mount();

    ImageData image;
    ASSERT_TRUE(image.Load("tiny"));
    EXPECT_EQ(image.GetWidth(), 6);

    Kest::Testing::LogRecorder log;
    ASSERT_TRUE(image.Load("broken"));
    EXPECT_EQ(image.GetWidth(), 7);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("[ImageData]: error: Failed decoding image broken.png", 0), 0u) << log.Lines()[0];
}

TEST(ImageLoad, ARunLengthTgaIsNoImage)
{
    ImageFolder folder(1.0f);
    folder.Make("-size 2x2 xc:red -compress RLE", "packed.tga");
    folder.Mount();
    ImageData image;
    EXPECT_FALSE(image.Load("packed"));
    EXPECT_FALSE(Kest::ReadImageInfo("packed", nullptr));
}

TEST(ImageLoad, ReadsHeaderInformationWithoutPixels)
{
    ImageFolder folder(1.5f);
    folder.Make("-size 9x3 xc:'gray(40)' -colorspace gray -define png:color-type=0", "shade.png");
    folder.Make("-size 4x8 xc:red -quality 90", "photo.jpg");
    folder.Mount();

    struct Case { const char* name; int32_t width; int32_t height; PixelFormat format; };
    const Case cases[] = {
        { "shade", 9, 3, PixelFormat::A8 },
        { "photo", 4, 8, PixelFormat::BGR888 },
    };
    for (const Case& c : cases) {
        ImageInfo info;
        ASSERT_TRUE(Kest::ReadImageInfo(c.name, &info)) << c.name;
        EXPECT_EQ(info.width, c.width) << c.name;
        EXPECT_EQ(info.height, c.height) << c.name;
        EXPECT_EQ(info.format, c.format) << c.name;
        EXPECT_EQ(info.scale, 1.5f) << c.name;
    }

    // The stream form starts where the stream stands and leaves the scale alone.
    const std::string bytes = "prefix" + folder.Read("photo.jpg");
    Kest::MemoryStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_TRUE(stream.Seek(6));
    ImageInfo info;
    info.scale = 3.0f;
    ASSERT_TRUE(Kest::ReadImageInfo(stream, &info));
    EXPECT_EQ(info.width, 4);
    EXPECT_EQ(info.scale, 3.0f);
    Kest::MemoryStream notAnImage("0123456789012345678901234567", 28);
    EXPECT_FALSE(Kest::ReadImageInfo(notAnImage, &info));
}

TEST(ImageLoad, FailsWithoutARootFileSystem)
{
    ASSERT_EQ(Kest::RootFileSystem::GetInstance(), nullptr);
    ImageData image;
    EXPECT_FALSE(image.Load("anything"));
}
