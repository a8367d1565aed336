#include "engine/resources/Animation.h"
#include "engine/resources/AnimationSequence.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Image.h"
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
using Kest::Testing::MakeZip;
using Kest::Testing::TempDir;

namespace {

const char* const TwoSequences = R"(<?xml version="1.0"?>
<Animation>
  <Sequence Name="Idle" FPS="10">
    <frame name="a" texture="0" rectangle="0 0 4 4" offset="2 4"/>
    <tag>ignored <b>inside</b></tag>
    <frame name="b" texture="1" rectangle="0x10 010 4 4" source-rect="1 1 6 6" offset="-2 0" bounds="1 2 3 4"/>
  </Sequence>
  <sequence name="Walk"><frame texture="0" rectangle="1 2 3"/></sequence>
</Animation>
)";

class AnimationTest : public ::testing::Test {
protected:
    void Mount(float scale = 1.0f)
    {
        LogRecorder quiet;
        m_manager = std::make_unique<ResourceManager>(nullptr);
        m_manager->MountDirectory((m_dir / "Data").c_str(), scale, 1);
    }

    // A pack folder "pack/<name>" with a descriptor and PNG pages, zipped to Data/<name>.apk.
    void MakePack(const std::string& name, const std::string& descriptor, const std::vector<std::string>& pages)
    {
        m_dir.WriteFile("pack/" + name + "/Descriptor.xml", descriptor);
        for (const std::string& page : pages)
            ASSERT_TRUE(MakeImage(m_dir, "pack/" + name + "/" + page, "-size 8x6 xc:red", "PNG32:"));
        ASSERT_TRUE(MakeZip(m_dir, "pack/" + name, "Data/" + name + ".apk"));
    }

    TempDir m_dir;
    std::unique_ptr<ResourceManager> m_manager;
};

}

TEST_F(AnimationTest, ArchivePagesStopAtTheFirstGap)
{
    MakePack("Fire", TwoSequences, { "00.png", "01.png", "03.png" });
    Mount(2.0f);
    Animation* animation = m_manager->GetAnimation("Fire", "Level", 1);
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->IsFailed());
    ASSERT_EQ(animation->GetPageCount(), 2);
    const Bitmap* page = animation->GetPage(1);
    EXPECT_EQ(page->GetWidth(), 8);
    EXPECT_EQ(page->GetScale(), 2.0f);
    EXPECT_EQ(page->GetName(), "Fire");
    EXPECT_EQ(page->GetEntryName(), "01.png");
    EXPECT_TRUE(page->IsArchivePage());
    EXPECT_TRUE(page->IsValid());
    EXPECT_TRUE(page->OwnsSubTexture());
    EXPECT_EQ(m_manager->GetAnimation("Fire", "Level", 1), animation);
    EXPECT_EQ(animation->GetGroup(), "Level");
}

TEST_F(AnimationTest, DescriptorDefaultsAndScaling)
{
    MakePack("Fire", TwoSequences, { "00.png", "01.png" });
    ASSERT_EQ(Kest::Testing::RunCommand("mv '" + (m_dir / "Data/Fire.apk") + "' '" + (m_dir / "Data/Fire.APK") + "'"), 0);
    Mount(2.0f);
    Animation* animation = m_manager->GetAnimation("Fire.APK", "", 1);
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->GetSequenceCount(), 2);
    const AnimationSequence* idle = animation->FindSequence("Idle", false);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->GetFps(), 10);
    ASSERT_EQ(idle->GetFrameCount(), 2);
    const AnimationFrame& a = idle->GetFrames()[0];
    EXPECT_EQ(a.rect, (RectI { 0, 0, 4, 4 }));
    EXPECT_EQ(a.sourceRect, (RectI { 0, 0, 4, 4 }));
    EXPECT_EQ(a.offsetX, 1.0f); // 2 / page scale 2
    EXPECT_EQ(a.offsetY, 2.0f);
    EXPECT_EQ(a.bounds, (RectF { 1.0f, 2.0f, 2.0f, 2.0f })); // (offset, size) / 2
    EXPECT_EQ(a.page, animation->GetPage(0));
    const AnimationFrame& b = idle->GetFrames()[1];
    EXPECT_EQ(b.rect, (RectI { 16, 8, 4, 4 })); // hexadecimal and octal
    EXPECT_EQ(b.sourceRect, (RectI { 1, 1, 6, 6 }));
    EXPECT_EQ(b.bounds, (RectF { 0.5f, 1.0f, 1.5f, 2.0f }));
    EXPECT_EQ(b.page, animation->GetPage(1));
    // Bounds of the sequence: offsets (2,4) and (-2,0) with 4x4 frames, before scaling.
    EXPECT_EQ(idle->GetBounds(), (RectF { -2.0f, 0.0f, 8.0f, 8.0f }));

    const AnimationSequence* walk = animation->FindSequence("walk", true);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetFps(), 15);
    EXPECT_EQ(walk->GetFrames()[0].rect, (RectI { 0, 0, 1, 1 })); // three numbers are malformed
    EXPECT_EQ(animation->FindSequence("walk", false), nullptr);

    const Image image = Image::FromFrame(b);
    EXPECT_EQ(image.GetSourceRect(), b.rect);
    EXPECT_EQ(image.GetFrameRect(), b.sourceRect);
    EXPECT_TRUE(Image::FromFrame(AnimationFrame {}).IsEmpty());
}

TEST_F(AnimationTest, UnnamedSequencesAndZeroFps)
{
    MakePack("Smoke", R"(<a><sequence fps="5"><frame/></sequence><sequence name=""/>
        <sequence name="Walk" fps="0"><frame/></sequence><sequence name="walk"><frame/><frame/></sequence></a>)",
             { "00.png" });
    Mount();
    Animation* animation = m_manager->GetAnimation("Smoke", "", 1);
    ASSERT_EQ(animation->GetSequenceCount(), 2);
    EXPECT_EQ(animation->FindSequence("Walk", false)->GetFps(), 15);
    EXPECT_EQ(animation->FindSequence("Walk", false)->GetFrameCount(), 1);
    EXPECT_EQ(animation->FindSequence("walk", false)->GetFrameCount(), 2);
    EXPECT_EQ(animation->FindSequence("WALK", true)->GetFrameCount(), 2); // the later one
}

TEST_F(AnimationTest, UnreadablePageShiftsNumberingAndFailsTheRangeCheck)
{
    m_dir.WriteFile("pack/Bad/Descriptor.xml", R"(<a><sequence name="s"><frame texture="2"/></sequence></a>)");
    ASSERT_TRUE(MakeImage(m_dir, "pack/Bad/00.png", "-size 2x2 xc:red", "PNG32:"));
    m_dir.WriteFile("pack/Bad/01.png", "garbage");
    ASSERT_TRUE(MakeImage(m_dir, "pack/Bad/02.png", "-size 3x3 xc:red", "PNG32:"));
    ASSERT_TRUE(MakeZip(m_dir, "pack/Bad", "Data/Bad.apk"));
    Mount();
    LogRecorder log;
    Animation* animation = m_manager->GetAnimation("Bad", "", 1);
    ASSERT_EQ(animation->GetPageCount(), 2);
    EXPECT_EQ(animation->GetPage(1)->GetWidth(), 3);
    EXPECT_TRUE(animation->IsFailed());
    EXPECT_EQ(animation->GetSequenceCount(), 0);
    EXPECT_EQ(animation->FindSequence("s", false), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimationTest, LogLinesOfBrokenPacks)
{
    m_dir.WriteFile("pack/NoDesc/readme.txt", "x");
    ASSERT_TRUE(MakeZip(m_dir, "pack/NoDesc", "Data/NoDesc.apk"));
    MakePack("NoPages", TwoSequences, {});
    MakePack("NoSeq", "<a><other/></a>", { "00.png" });
    m_dir.WriteFile("Data/Junk.apk", "not a zip");
    Mount();
    LogRecorder log;
    Animation* noDesc = m_manager->GetAnimation("NoDesc", "", 1);
    EXPECT_TRUE(log.Contains("[Animation]: error: Descriptor not found in animation file: 'NoDesc'.\n"));
    EXPECT_FALSE(noDesc->IsFailed());
    EXPECT_TRUE(m_manager->GetAnimation("NoPages", "", 1)->IsFailed());
    EXPECT_TRUE(log.Contains("[Animation]: error: No textures found in animation file: 'NoPages'.\n"));
    EXPECT_TRUE(m_manager->GetAnimation("NoSeq", "", 1)->IsFailed());
    EXPECT_TRUE(log.Contains("[Animation]: error: No anim sequences found in animation file: 'NoSeq'.\n"));
    EXPECT_TRUE(m_manager->GetAnimation("Junk", "", 1)->IsFailed());
}

TEST_F(AnimationTest, ImmediateArchiveDecodesEveryPage)
{
    MakePack("Fire", TwoSequences, { "00.png", "01.png" });
    Mount();
    Animation* animation = m_manager->GetAnimation("Fire", "", 0);
    ASSERT_EQ(animation->GetPageCount(), 2);
    EXPECT_FALSE(animation->IsFailed());
    EXPECT_EQ(animation->GetPage(0)->GetWidth(), 8);
    EXPECT_EQ(animation->GetPage(0)->GetLazy(), 0);
}

TEST_F(AnimationTest, PackedPageLoadsFromTheArchive)
{
    MakePack("Fire", TwoSequences, { "00.png" });
    Mount();
    Bitmap page;
    page.SetOwner(m_manager.get());
    page.SetEntryName("00.png");
    // Decoding decides the answer; without a render device the upload fails
    // and the page stays without texture.
    EXPECT_TRUE(Animation::LoadPackedImage("Fire.apk", "00.png", &page));
    EXPECT_FALSE(Animation::LoadPackedImage("Fire.apk", "07.png", &page));
    EXPECT_FALSE(Animation::LoadPackedImage("", "00.png", &page));
    EXPECT_FALSE(Animation::LoadPackedTextureImage("Fire.apk", "00.png", &page));
}

TEST_F(AnimationTest, DescFileWithLoosePages)
{
    m_dir.WriteFile("Data/Anim/Torch.desc", R"(<a><sequence name="burn"><frame texture="1" offset="4 4"/></sequence></a>)");
    ASSERT_TRUE(MakeImage(m_dir, "Data/Anim/Torch00.png", "-size 4x4 xc:red", "PNG32:"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/Anim/Torch01.jpg", "-size 6x4 xc:red"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/Anim/Torch03.png", "-size 4x4 xc:red", "PNG32:"));
    Mount(2.0f);
    LogRecorder log;
    Animation* animation = m_manager->GetAnimation("Anim/Torch", "", 1);
    ASSERT_EQ(animation->GetPageCount(), 2);
    EXPECT_EQ(animation->GetPage(1)->GetName(), "Anim/Torch01");
    EXPECT_EQ(animation->GetPage(1)->GetWidth(), 6);
    EXPECT_TRUE(animation->GetPage(1)->OwnsSubTexture());
    EXPECT_EQ(animation->GetContentScale(), 2.0f);
    EXPECT_EQ(animation->FindSequence("burn", false)->GetFrames()[0].offsetX, 2.0f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimationTest, JsonPagesStopAtTheFirstMissingTexture)
{
    m_dir.WriteFile("Data/Fx/Fire.json", R"({"sequences": [{"name": "burn", "fps": 12.5, "frames": [
        {"name": "f0", "page": 1, "x": 1, "y": 2, "w": 3, "h": 4, "ox": 5, "oy": 6, "ow": 7, "oh": 8,
         "originx": 10, "originy": 20}]}]})");
    ASSERT_TRUE(MakeImage(m_dir, "Data/Fx/Fire.png", "-size 4x4 xc:red", "PNG32:"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/Fx/Fire1.png", "-size 4x4 xc:red", "PNG32:"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/Fx/Fire3.png", "-size 4x4 xc:red", "PNG32:"));
    Mount();
    Animation* animation = m_manager->GetAnimation("Fx/Fire", "", 1);
    ASSERT_FALSE(animation->IsFailed());
    EXPECT_EQ(animation->GetPageCount(), 2);
    const AnimationSequence* burn = animation->FindSequence("burn", false);
    ASSERT_NE(burn, nullptr);
    EXPECT_EQ(burn->GetFps(), 13); // halves away from zero
    const AnimationFrame& frame = burn->GetFrames()[0];
    EXPECT_EQ(frame.rect, (RectI { 1, 2, 3, 4 }));
    EXPECT_EQ(frame.sourceRect, (RectI { 5, 6, 7, 8 }));
    EXPECT_EQ(frame.offsetX, -15.0f);
    EXPECT_EQ(frame.offsetY, -26.0f);
    EXPECT_EQ(frame.page, animation->GetPage(1));
    EXPECT_EQ(m_manager->GetCachedCount(), 1); // the pages are the animation's own
}

TEST_F(AnimationTest, FolderOfImagesGroupsBySubFolder)
{
    ASSERT_TRUE(MakeImage(m_dir, "Data/Anim/Fire/a.png", "-size 4x2 xc:red", "PNG32:"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/Anim/Fire/walk/01.png", "-size 4x2 xc:red", "PNG32:"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/Anim/Fire/Walk/02.png", "-size 4x2 xc:red", "PNG32:"));
    ASSERT_TRUE(MakeImage(m_dir, "Data/Anim/Fire2/01.png", "-size 4x2 xc:red", "PNG32:"));
    Mount(2.0f);
    Animation* animation = m_manager->GetAnimation("Anim/Fire", "", 1);
    ASSERT_FALSE(animation->IsFailed());
    EXPECT_EQ(animation->GetPageCount(), 4);
    const AnimationSequence* walk = animation->FindSequence("walk", true);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetName(), "Walk"); // "Walk/02.png" sorts first
    ASSERT_EQ(walk->GetFrameCount(), 2);
    EXPECT_EQ(walk->GetFrames()[0].name, "Walk/02");
    EXPECT_EQ(walk->GetFrames()[0].offsetX, -1.0f); // -4 * 0.5 / 2
    EXPECT_EQ(walk->GetFrames()[0].offsetY, -0.5f);
    const AnimationSequence* sibling = animation->FindSequence("2", false);
    ASSERT_NE(sibling, nullptr);
    EXPECT_EQ(sibling->GetFrames()[0].name, "2/01");
    const AnimationSequence* loose = animation->FindSequence("default", false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetFrames()[0].name, "a");
    EXPECT_EQ(loose->GetFrames()[0].page->GetName(), "Anim/Fire/a.png");
}

TEST(AnimationTiming, FrameIndexWrapsOrHolds)
{
    AnimationSequence sequence(nullptr, "s", 15);
    sequence.GetFrames().resize(10);
    struct Case {
        float time;
        bool loop;
        int32_t index;
    };
    const Case cases[] = {
        { 0.0f, true, 0 }, { 0.7f, true, 0 }, { 0.7f, false, 9 }, { -0.1f, true, 8 },
        { -0.1f, false, 0 }, { 0.3f, false, 4 }, { -2.5f, true, -8 }, // far before the start: no frame
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sequence.GetFrameIndex(c.time, c.loop), c.index) << c.time << " " << c.loop;
        const AnimationFrame* frame = sequence.GetFrameAtTime(c.time, c.loop);
        if (c.index < 0)
            EXPECT_EQ(frame, nullptr);
        else
            EXPECT_EQ(frame, &sequence.GetFrames()[static_cast<size_t>(c.index)]);
    }
    EXPECT_FLOAT_EQ(sequence.GetDuration(), 10.0f / 15.0f);
    AnimationSequence empty(nullptr, "e", 0);
    EXPECT_EQ(empty.GetFrameIndex(1.0f, true), -1);
    EXPECT_EQ(empty.GetFrameAtTime(1.0f, true), nullptr);
    EXPECT_EQ(empty.GetDuration(), 0.0f);
}

TEST(AnimationTiming, FrameNamesAndKeys)
{
    AnimationSequence sequence(nullptr, "s", 15);
    sequence.GetFrames().resize(3);
    sequence.GetFrames()[1].name = "hit";
    sequence.GetFrames()[2].name = "hit";
    EXPECT_EQ(sequence.FindFrameIndex("hit"), 1);
    EXPECT_EQ(sequence.FindFrameIndex("Hit"), -1);
    EXPECT_EQ(Animation::NameKey(""), 5381u);
    EXPECT_EQ(Animation::NameKey("a"), 5381u * 33u + 97u);
    EXPECT_EQ(Animation::FoldedNameKey("WaLk"), Animation::NameKey("walk"));
}
