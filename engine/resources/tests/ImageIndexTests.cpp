#include "engine/io/MemoryStream.h"
#include "engine/resources/ImageIndex.h"
#include "engine/resources/tests/ResourceTestFiles.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kest;
using Kest::Testing::ImageIndexBytes;
using Kest::Testing::ImageRecordBytes;

namespace {

std::string Header(uint32_t hint = 0)
{
    std::string out = "imgx";
    Kest::Testing::AppendLittleEndian32(out, 0);
    Kest::Testing::AppendLittleEndian32(out, hint);
    return out;
}

bool LoadBytes(ImageIndex& index, const std::string& bytes)
{
    MemoryStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    return index.Load(stream);
}

const ImageInfo Record { 64, 32, 2.0f, PixelFormat::ABGR8888 };

}

TEST(ImageIndex, EmptyRootListingLoadsWithNoEntries)
{
    ImageIndex index;
    EXPECT_TRUE(LoadBytes(index, Header() + std::string(1, '\0')));
    EXPECT_EQ(index.GetCount(), 0);
}

TEST(ImageIndex, NestedFolderGivesSlashJoinedPath)
{
    ImageIndex index;
    const std::string listing = std::string("\x81" "a" "\x05" "b.png") + ImageRecordBytes(Record) + std::string(2, '\0');
    ASSERT_TRUE(LoadBytes(index, Header(1) + listing));
    const ImageInfo* found = index.Find("a/b.png");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->width, 64);
    EXPECT_EQ(found->height, 32);
    EXPECT_EQ(found->scale, 2.0f);
    EXPECT_EQ(found->format, PixelFormat::ABGR8888);
    EXPECT_EQ(index.Find("b.png"), nullptr);
}

TEST(ImageIndex, FolderWithEmptyNameAddsOnlyTheSeparator)
{
    ImageIndex index;
    const std::string listing = std::string("\x80" "\x01" "x") + ImageRecordBytes(Record) + std::string(2, '\0');
    ASSERT_TRUE(LoadBytes(index, Header() + listing));
    EXPECT_NE(index.Find("/x"), nullptr);
}

TEST(ImageIndex, LaterDuplicateWinsAndHintDoesNotLimit)
{
    ImageInfo second = Record;
    second.width = 7;
    ImageIndex index;
    ASSERT_TRUE(LoadBytes(index, ImageIndexBytes({ { "Images/a", Record }, { "Images/a", second }, { "c", Record } })
                                     .replace(8, 4, std::string("\x01\0\0\0", 4))));
    EXPECT_EQ(index.Find("Images/a")->width, 7);
    EXPECT_NE(index.Find("c"), nullptr);
    EXPECT_EQ(index.GetCount(), 3);
}

TEST(ImageIndex, FailuresSayWhy)
{
    struct Case {
        std::string bytes;
        const char* error;
    };
    const std::string goodRecord = std::string("\x01" "a") + ImageRecordBytes(Record);
    const Case cases[] = {
        { "imgy" + Header().substr(4) + std::string(1, '\0'), "Invalid file signature." },
        { "img", "Invalid file signature." },
        { Header() + std::string("\x01" "a") + ImageRecordBytes(Record).substr(0, 10), "Stream error: " },
        { Header() + goodRecord, "Stream error: " },  // no end byte
        { Header() + "\x05" "ab", "Stream error: " }, // short name
    };
    for (const Case& c : cases) {
        ImageIndex index;
        EXPECT_FALSE(LoadBytes(index, c.bytes));
        EXPECT_EQ(index.GetLastError().Left(static_cast<int32_t>(strlen(c.error))), StringT<char>(c.error))
            << index.GetLastError().c_str();
    }
}

TEST(ImageIndex, HugeHintIsReadWithoutReserving)
{
    ImageIndex index;
    ASSERT_TRUE(LoadBytes(index, Header(0xFFFFFFF0u) + std::string("\x01" "a") + ImageRecordBytes(Record)
                                     + std::string(1, '\0')));
    EXPECT_NE(index.Find("a"), nullptr);
}

TEST(ImageIndex, UnreadableStreamIsRefused)
{
    MemoryStream stream;
    stream.Close();
    ImageIndex index;
    EXPECT_FALSE(index.Load(stream));
    EXPECT_EQ(index.GetLastError(), "Invalid stream.");
}
