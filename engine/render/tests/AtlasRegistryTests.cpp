// Atlas frame lookups by path, skeleton atlas dependencies and the path
// helpers of the loading tasks.
#include "engine/io/DirectoryFileSystem.h"
#include "engine/io/RootFileSystem.h"
#include "engine/render/CheckResourceFile.h"
#include "engine/render/Path.h"
#include "engine/render/SpineResourceDependenciesResolver.h"
#include "engine/resources/AtlasFrameRegistry.h"
#include "engine/resources/SharedTextureAtlas.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureAtlasRegistrar.h"
#include "testsupport/TempDir.h"

#include "testsupport/MountedFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kest;

namespace {

using Kest::Testing::MountedFolder;

// A loaded atlas whose frames have these names; each frame's x is its index.
std::shared_ptr<SharedTextureAtlas> MakeAtlas(std::vector<std::string> names, bool loaded = true)
{
    auto atlas = std::make_shared<SharedTextureAtlas>();
    Array<AtlasFrame> frames;
    for (size_t i = 0; i < names.size(); ++i) {
        AtlasFrame frame;
        frame.name = names[i].c_str();
        frame.x = static_cast<int32_t>(i);
        frames.Add(frame);
    }
    atlas->SetFrames(frames);
    if (loaded)
        atlas->SetState(ResourceState::Loaded);
    return atlas;
}

std::string Describe(const std::vector<ResourceRequest>& requests)
{
    std::string text;
    for (const ResourceRequest& request : requests)
        text += std::string(request.type ? request.type->name : "?") + " " + request.name.c_str() + "\n";
    return text;
}

}

TEST(PathText, SplitsNamesAndExtensionsAsTheLoadersExpect)
{
    struct Case {
        const char* path;
        const char* fileName;
        const char* withoutExtension;
        bool endsWithSlash;
        const char* withSlash;
    };
    const Case cases[] = {
        { "abc", "", "abc", false, "abc/" },
        { "dir/abc", "abc", "dir/abc", false, "dir/abc/" },
        { "dir/", "", "dir/", true, "dir/" },
        { "dir\\abc.png", "abc.png", "dir\\abc", false, "dir\\abc.png/" },
        { "dir.old/file", "file", "dir.old/file", false, "dir.old/file/" },
        { "a.b.png", "", "a.b", false, "a.b.png/" },
        { ".png", "", "", false, ".png/" },
        { "dir\\", "", "dir\\", true, "dir\\" },
        { "", "", "", false, "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Path::GetFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(Path::RemoveExtension(c.path), c.withoutExtension) << c.path;
        EXPECT_EQ(Path::EndsWithSlash(c.path), c.endsWithSlash) << c.path;
        EXPECT_EQ(Path::WithTrailingSlash(c.path), c.withSlash) << c.path;
        StringT<char> inPlace(c.path);
        Path::AddTrailingSlash(inPlace);
        EXPECT_EQ(inPlace, c.withSlash) << c.path;
    }
}

TEST(AtlasFrameLookup, PrefixesAreMatchedExactlyInRegistrationOrder)
{
    AtlasFrameRegistry registry;
    auto ui = MakeAtlas({ "ok", "cancel" });
    auto wide = MakeAtlas({ "Icons/x", "" , "Icons/x" });
    auto icons = MakeAtlas({ "x", "y" });
    auto everything = MakeAtlas({ "loose" });
    auto loading = MakeAtlas({ "late" }, false);
    registry.Register(ui, "Images/UI");               // stored with a "/"
    registry.Register(wide, "Images/");
    registry.Register(icons, "Images/Icons/");
    registry.Register(loading, "");                   // not loaded yet: not registered
    registry.Register(everything, "Other\\");         // a backslash ends a prefix too
    EXPECT_EQ(registry.GetCount(), 4);

    struct Case {
        const char* name;
        bool found;
        int x;
    };
    const Case cases[] = {
        { "Images/UI/ok", true, 0 },
        { "Images/UI/cancel", true, 1 },
        { "images/UI/ok", false, 0 },     // case counts
        { "Images/Icons/x", true, 2 },    // the earlier atlas wins, and its later frame of that name
        { "Images/Icons/y", true, 1 },
        { "Images/UI", false, 0 },        // shorter than the prefix
        { "Images/", false, 0 },          // the empty name is in no table
        { "Other\\loose", true, 0 },
        { "late", false, 0 },
    };
    for (const Case& c : cases) {
        AtlasFrame frame;
        frame.x = -7;
        EXPECT_EQ(registry.Find(c.name, frame), c.found) << c.name;
        EXPECT_EQ(frame.x, c.found ? c.x : -7) << c.name << ": a miss leaves the record as it was";
    }
    // Frames without a name stay reachable by index only.
    EXPECT_EQ(wide->FindFrameIndex(""), -1);
    EXPECT_EQ(wide->GetFrameCount(), 3);
}

TEST(AtlasFrameLookup, UnregisterRemovesOnlyTheFirstEntryOfAnAtlas)
{
    AtlasFrameRegistry registry;
    auto atlas = MakeAtlas({ "a" });
    registry.Register(atlas, "X/");
    registry.Register(atlas, "Y/");
    registry.Unregister(atlas.get());
    AtlasFrame frame;
    EXPECT_FALSE(registry.Find("X/a", frame));
    EXPECT_TRUE(registry.Find("Y/a", frame));
    registry.Clear();
    EXPECT_EQ(registry.GetCount(), 0);
    EXPECT_EQ(atlas.use_count(), 1) << "the registry let go of the atlas";
}

TEST(SkeletonAtlasDependencies, RegistrarsOfOtherCharacterFoldersGoFirst)
{
    Kest::Testing::TempDir folder;
    folder.WriteFile("Images/Characters/Cape.ktx", "page");
    folder.WriteFile("Images/Characters/Hero/Hero", "page");
    folder.WriteFile("Images/Characters/Hero.ktx", "an atlas of the skeleton's own folder is not asked for");
    ASSERT_EQ(Kest::Testing::RunCommand("convert -size 2x2 xc:red '" + (folder / "Images/Characters/Boots.png") + "'"),
              0);
    MountedFolder content(folder.Path().string());

    const Metainfo* texture = Texture::StaticMetainfo();
    std::vector<ResourceRequest> requests = {
        { texture, "Images/Characters/Hero/arm" },
        { texture, "Images/Characters/Cape/cloth" },
        { texture, "Images/Characters/Ghost/sheet" },  // no atlas: nothing added
        { texture, "Images/Characters/Boots" },        // folder to the end of the name, atlas as PNG pages
        { texture, "Images/Characters/Cape/hood" },    // met again: asked again
        { texture, "Images/Characters/" },             // not longer than the folder
        { texture, "Images/Items/Cape/x" },
    };
    const std::vector<ResourceRequest> before = requests;
    SpineResourceDependenciesResolver resolver;
    resolver.ResolveDependencies("Images/Characters/Hero/Hero", requests);

    const Metainfo* registrar = TextureAtlasRegistrar::StaticMetainfo();
    std::vector<ResourceRequest> expected = {
        { registrar, "Images/Characters/Hero/Hero" },
        { registrar, "Images/Characters/Cape" },
        { registrar, "Images/Characters/Boots" },
        { registrar, "Images/Characters/Cape" },
    };
    expected.insert(expected.end(), before.begin(), before.end());
    EXPECT_EQ(Describe(requests), Describe(expected));

    // "Hero@2x" has the base name "Hero"; a skeleton without an atlas adds none of its own.
    std::vector<ResourceRequest> scaled = { { texture, "Images/Characters/Hero/arm" } };
    resolver.ResolveDependencies("Images/Characters/Hero/Hero@2x", scaled);
    EXPECT_EQ(scaled.size(), 1u) << Describe(scaled);
}

TEST(ResourceFileCheck, OnlyPresentFilesCount)
{
    Kest::Testing::TempDir folder;
    folder.WriteFile("Images/a.png", "x");
    MountedFolder content(folder.Path().string());
    std::vector<StringT<char>> files = { "kept" };
    EXPECT_TRUE(CheckResourceFile("Images/a.png", files));
    EXPECT_FALSE(CheckResourceFile("Images/b.png", files));
    EXPECT_EQ(files.size(), 1u);
}
