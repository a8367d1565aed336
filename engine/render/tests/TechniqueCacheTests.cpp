#include "engine/render/DistanceFieldTechniqueCache.h"
#include "engine/render/TechniqueCache.h"
#include "engine/render/RenderTechnique.h"
#include "engine/render/RenderTechniqueFactory.h"
#include "engine/render/TechniqueDescription.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using Kest::Array;
using Kest::RenderTechnique;
using Kest::TechniqueDescription;

namespace {

int g_liveTechniques = 0;

class FakeTechnique : public RenderTechnique {
public:
    FakeTechnique() { ++g_liveTechniques; }
    ~FakeTechnique() override { --g_liveTechniques; }
    void Apply(Kest::RenderDevice*, const void*) override {}
};

// Records every request and makes a new technique for it, unless the request
// is one it was told cannot be made.
class FakeFactory : public Kest::RenderTechniqueFactory {
public:
    std::unique_ptr<RenderTechnique> CreateTextureTechnique(const TechniqueDescription& description) override
    {
        textureRequests.push_back(description);
        return Make(failingBlends.count(description.blend) != 0);
    }
    std::unique_ptr<RenderTechnique> CreateOverlayTechnique(const TechniqueDescription& description) override
    {
        overlayRequests.push_back(description);
        return Make(failingBlends.count(description.blend) != 0);
    }
    std::unique_ptr<RenderTechnique> CreateDistanceFieldTechnique(const Array<uint8_t>& layerFlags) override
    {
        distanceFieldRequests.emplace_back(layerFlags.begin(), layerFlags.end());
        return Make(failingLayerCounts.count(layerFlags.Count()) != 0);
    }

    std::set<uint32_t> failingBlends;
    std::set<int32_t> failingLayerCounts;
    std::vector<TechniqueDescription> textureRequests;
    std::vector<TechniqueDescription> overlayRequests;
    std::vector<std::vector<uint8_t>> distanceFieldRequests;

private:
    static std::unique_ptr<RenderTechnique> Make(bool fail)
    {
        return fail ? nullptr : std::make_unique<FakeTechnique>();
    }
};

Array<uint8_t> Flags(std::initializer_list<uint8_t> values) { return Array<uint8_t>(values); }

Array<uint8_t> OneSetFlag(int32_t count, int32_t setIndex)
{
    Array<uint8_t> flags;
    flags.SetSize(count);
    flags[setIndex] = 1;
    return flags;
}

}

TEST(DistanceFieldTechniqueCache, KeyIsLayerCountAndOffsetPositions)
{
    FakeFactory factory;
    Kest::DistanceFieldTechniqueCache cache(&factory);
    struct Case { const char* name; Array<uint8_t> first; Array<uint8_t> second; bool shared; };
    const Case cases[] = {
        { "non-zero values do not matter", Flags({ 0, 1, 7 }), Flags({ 0, 255, 1 }), true },
        { "positions matter", Flags({ 1, 0, 0 }), Flags({ 0, 1, 0 }), false },
        { "lengths matter even when all zero", Flags({ 0, 0 }), Flags({ 0, 0, 0 }), false },
        { "33 layers fold the last onto the first bit", OneSetFlag(33, 0), OneSetFlag(33, 32), true },
        { "folding keeps the count apart", OneSetFlag(33, 0), OneSetFlag(1, 0), false },
    };
    for (const Case& c : cases) {
        RenderTechnique* first = cache.GetTechnique(c.first);
        RenderTechnique* second = cache.GetTechnique(c.second);
        ASSERT_NE(first, nullptr) << c.name;
        EXPECT_EQ(first == second, c.shared) << c.name;
    }
    EXPECT_EQ(Kest::DistanceFieldTechniqueCache::MakeKey(OneSetFlag(40, 35)).offsetMask, 1u << 3);
}

TEST(DistanceFieldTechniqueCache, AsksTheFactoryOncePerKeyWithTheWholeList)
{
    FakeFactory factory;
    factory.failingLayerCounts = { 2 };
    {
        Kest::DistanceFieldTechniqueCache cache(&factory);
        RenderTechnique* empty = cache.GetTechnique(Array<uint8_t>());
        EXPECT_NE(empty, nullptr);
        EXPECT_EQ(cache.GetTechnique(Array<uint8_t>()), empty);

        // A technique that cannot be made is remembered as null.
        EXPECT_EQ(cache.GetTechnique(Flags({ 1, 0 })), nullptr);
        EXPECT_EQ(cache.GetTechnique(Flags({ 3, 0 })), nullptr);

        EXPECT_NE(cache.GetTechnique(Flags({ 0, 2, 0 })), nullptr);
        cache.GetTechnique(Flags({ 0, 9, 0 }));
        EXPECT_EQ(factory.distanceFieldRequests,
                  (std::vector<std::vector<uint8_t>> { {}, { 1, 0 }, { 0, 2, 0 } }));
        EXPECT_EQ(g_liveTechniques, 2);
    }
    EXPECT_EQ(g_liveTechniques, 0);
}

TEST(DistanceFieldTechniqueCache, IsAnObjectServiceWithItsOwnRecord)
{
    FakeFactory factory;
    Kest::DistanceFieldTechniqueCache cache(&factory);
    EXPECT_STREQ(cache.GetMetainfo()->name, "DistanceFieldTechniqueCache");
    EXPECT_TRUE(cache.IsKindOf(Kest::Object::StaticMetainfo()));
    EXPECT_STREQ(factory.GetMetainfo()->name, "RenderTechniqueFactory");
    EXPECT_EQ(factory.GetMetainfo()->parent, Kest::Object::StaticMetainfo());
}

TEST(TechniqueCache, TextureTechniqueIsMadeOncePerBlendWord)
{
    FakeFactory factory;
    factory.failingBlends = { 0x4040 };
    {
        Kest::TechniqueCache cache(&factory);
        RenderTechnique* normal = cache.GetTextureTechnique(0x3737);
        RenderTechnique* additive = cache.GetTextureTechnique(0x3131);
        EXPECT_NE(normal, nullptr);
        EXPECT_NE(normal, additive);
        EXPECT_EQ(cache.GetTextureTechnique(0x3737), normal);
        EXPECT_EQ(cache.GetTextureTechnique(0x4040), nullptr);
        EXPECT_EQ(cache.GetTextureTechnique(0x4040), nullptr);

        ASSERT_EQ(factory.textureRequests.size(), 3u);
        const TechniqueDescription& d = factory.textureRequests[0];
        EXPECT_EQ(d.blend, 0x3737u);
        EXPECT_EQ(d.depthTest, 0);
        EXPECT_EQ(d.depthWrite, 0);
        EXPECT_EQ(d.cullMode, 0u);
        EXPECT_EQ(d.normalizedTexcoords, 0u);
        EXPECT_EQ(factory.textureRequests[2].blend, 0x4040u);
        EXPECT_EQ(g_liveTechniques, 2);
    }
    EXPECT_EQ(g_liveTechniques, 0);
}

TEST(TechniqueCache, OverlayKeyPutsTheDrawModeInTheTopByte)
{
    struct Case { uint32_t blend; uint32_t mode; uint32_t key; };
    const Case cases[] = {
        { 0x3737, 0, 0x3737 },
        { 0x3737, 5, 0x05003737 },
        { 0x3737, 0x105, 0x05003737 },          // bits above the lowest 8 are lost
        { 0x01000000, 2, 0x03000000 },          // the word and the mode are OR-ed
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kest::TechniqueCache::OverlayKey(c.blend, c.mode), c.key) << c.blend << " " << c.mode;
}

TEST(TechniqueCache, OverlayTechniquesShareOneWhenTheirKeysAreEqual)
{
    FakeFactory factory;
    Kest::TechniqueCache overlay(&factory);
    RenderTechnique* a = overlay.GetOverlayTechnique(0x3737, 2);
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(overlay.GetOverlayTechnique(0x3737, 0x102), a);
    EXPECT_EQ(overlay.GetOverlayTechnique(0x02003737, 0), a);
    EXPECT_NE(overlay.GetOverlayTechnique(0x3737, 3), a);
    ASSERT_EQ(factory.overlayRequests.size(), 2u);
    EXPECT_EQ(factory.overlayRequests[0].blend, 0x3737u);
    EXPECT_EQ(factory.overlayRequests[0].kind, 2u);
    EXPECT_EQ(factory.overlayRequests[1].kind, 3u);
}

TEST(TechniqueCache, TextureAndOverlayCachesAreSeparate)
{
    FakeFactory factory;
    Kest::TechniqueCache texture(&factory);
    Kest::TechniqueCache overlay(&factory);
    // Draw mode 0 keys the overlay technique by the blend word alone.
    RenderTechnique* fromTexture = texture.GetTextureTechnique(0x3737);
    RenderTechnique* fromOverlay = overlay.GetOverlayTechnique(0x3737, 0);
    EXPECT_NE(fromTexture, fromOverlay);
    EXPECT_EQ(factory.textureRequests.size(), 1u);
    EXPECT_EQ(factory.overlayRequests.size(), 1u);
}

TEST(TechniqueCache, FailureIsNotRetried)
{
    FakeFactory factory;
    factory.failingBlends = { 0x3131 };
    Kest::TechniqueCache overlay(&factory);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(overlay.GetOverlayTechnique(0x3131, 4), nullptr);
    EXPECT_EQ(factory.overlayRequests.size(), 1u);

    Kest::TechniqueCache withoutFactory(nullptr);
    EXPECT_EQ(withoutFactory.GetTextureTechnique(0x3737), nullptr);
}
