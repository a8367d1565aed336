#include "engine/core/Random.h"
#include "engine/json/JsonReader.h"
#include "engine/text/NameHash.h"
#include "game/app/ConstructionType.h"
#include "game/app/Product.h"
#include "game/app/ProductGroupNames.h"
#include "game/app/ProductTypeGroups.h"

#include "testsupport/TempDir.h"
#include "testsupport/game/ProductCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::ProductCatalogue;
using Kest::Testing::RunCommand;
using Kest::Testing::TempDir;

namespace {

StringT<char> S(const char* text) { return StringT<char>(text); }

std::vector<std::string> Names(const std::vector<ProductType>& types)
{
    std::vector<std::string> names;
    for (const ProductType& type : types)
        names.emplace_back(type.GetName().c_str());
    return names;
}

// The product types document as the settings tools write it: Python's json
// module, with non-ASCII text escaped as it does by default.
class ProductTypesDocument : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TempDir folder;
        const std::string path = folder / "ProductTypes.json";
        const std::string script = R"PY(
import json, sys
document = {
    "ProductTypes": [
        {"name": "GrpWood", "icon": "wood_icon", "class": "Resource", "title": "Product.Wood"},
        {"name": "GrpSawMill", "class": "Sawmill"},
        {"name": "GrpMarketHall", "class": "Market", "defaultTitle": "Market hall"},
        {"name": "GrpAmulet", "icon": "amulet"},
        {"name": "GrpK\u00e4se", "icon": "cheese"},
    ],
    "ProductTypeGroups": {
        "Building": ["GrpSawMill", "grpmarkethall", "GrpNeverListed"],
        "Resource": ["GrpWood", "GrpK\u00e4se"],
        "Item": ["GrpAmulet"],
        "Empty": [],
        "NotAList": 7,
    },
}
with open(sys.argv[1], "w") as out:
    json.dump(document, out)
)PY";
        folder.WriteFile("write.py", script);
        ASSERT_EQ(RunCommand("python3 '" + (folder / "write.py") + "' '" + path + "'"), 0);
        const auto root = JsonReader::ReadFile(StringViewT<char>(path.c_str()));
        ASSERT_NE(root, nullptr);
        ProductCatalogue::RegisterDocument(root.get());
    }
};

}

TEST_F(ProductTypesDocument, NamesAreFoundWhateverTheirCase)
{
    for (const char* spelling : { "GrpSawMill", "grpsawmill", "GRPSAWMILL", "gRpSaWmIlL" })
        EXPECT_EQ(ProductType(spelling).GetId(), ProductType::IdOfName("GrpSawMill")) << spelling;
    EXPECT_TRUE(ProductType("GrpNeverListed").IsNone());
    EXPECT_EQ(std::string(ProductType("GrpWood").GetIcon().c_str()), "wood_icon");
}

TEST_F(ProductTypesDocument, NonAsciiNamesHashTheirBytesAsSignedCharacters)
{
    const char* name = "GrpK\xC3\xA4se";
    const ProductType type(name);
    ASSERT_FALSE(type.IsNone());
    EXPECT_EQ(type.GetId(), static_cast<int32_t>(HashName(name)));
    EXPECT_NE(static_cast<uint32_t>(type.GetId()), HashNameUnsignedBytes(name));
    EXPECT_TRUE(ProductTypeGroups::IsInGroup(type, ProductGroups::Resource));
}

TEST_F(ProductTypesDocument, GroupsHoldTheirListedTypesOnly)
{
    // A listed name that is not a registered type resolves to None and is left out.
    EXPECT_EQ(Names(ProductTypeGroups::GetMembers(ProductGroups::Building)),
              (std::vector<std::string> { "GrpSawMill", "GrpMarketHall" }));
    EXPECT_FALSE(ProductTypeGroups::IsInGroup(ProductType(), ProductGroups::Building));
    EXPECT_FALSE(ProductTypeGroups::IsInGroup(ProductType("GrpWood"), ProductGroups::Building));
    EXPECT_TRUE(ProductTypeGroups::IsInGroup(ProductType("GrpWood"), ProductGroups::Resource));
    // A member whose value is no list is no group.
    EXPECT_TRUE(ProductTypeGroups::GetMembers(S("NotAList")).empty());
    EXPECT_EQ(Names(ProductTypeGroups::GetMembers(ProductGroups::All)),
              (std::vector<std::string> { "GrpWood", "GrpSawMill", "GrpMarketHall", "GrpAmulet", "GrpK\xC3\xA4se" }));
}

TEST_F(ProductTypesDocument, UnknownGroupsContainNothing)
{
    for (const ProductType& type : { ProductType(), ProductType("GrpWood"), ProductType("GrpSawMill") }) {
        EXPECT_FALSE(ProductTypeGroups::IsInGroup(type, S("NoSuchGroup")));
        EXPECT_FALSE(ProductTypeGroups::IsInAnyGroup(type, {}));
    }
    EXPECT_TRUE(ProductTypeGroups::IsInAnyGroup(ProductType("GrpAmulet"), { S("NoSuchGroup"), ProductGroups::Item }));
    EXPECT_FALSE(ProductTypeGroups::IsInAnyGroup(ProductType("GrpAmulet"), { S("NoSuchGroup"), ProductGroups::Chest }));
}

TEST_F(ProductTypesDocument, MemberListsAreCachedUntilTheGroupsAreRegisteredAgain)
{
    const std::vector<ProductType>& first = ProductTypeGroups::GetMembers(ProductGroups::Resource);
    EXPECT_EQ(&ProductTypeGroups::GetMembers(ProductGroups::Resource), &first);

    // An unknown name answers the shared empty vector and caches nothing, so
    // a group registered later is found by the next call.
    const std::vector<ProductType>& unknown = ProductTypeGroups::GetMembers(S("LateGroup"));
    EXPECT_TRUE(unknown.empty());
    EXPECT_EQ(&ProductTypeGroups::GetMembers(S("OtherUnknownGroup")), &unknown);
    ProductTypeGroups::Register(S("LateGroup"), std::make_unique<ProductTypeGroupSet>(std::vector<ProductType> { ProductType("GrpWood") }));
    EXPECT_EQ(Names(ProductTypeGroups::GetMembers(S("LateGroup"))), std::vector<std::string> { "GrpWood" });

    // Replacing a group leaves its cached list; only clearing empties the cache.
    ProductTypeGroups::Register(S("LateGroup"), std::make_unique<ProductTypeGroupSet>(std::vector<ProductType> {}));
    EXPECT_EQ(Names(ProductTypeGroups::GetMembers(S("LateGroup"))), std::vector<std::string> { "GrpWood" });
    EXPECT_FALSE(ProductTypeGroups::IsInGroup(ProductType("GrpWood"), S("LateGroup")));
    SetUpTestSuite();
    EXPECT_TRUE(ProductTypeGroups::GetMembers(S("LateGroup")).empty());
}

TEST_F(ProductTypesDocument, RandomMembersAreDrawnWithTheEngineGenerator)
{
    const std::vector<ProductType>& members = ProductTypeGroups::GetMembers(ProductGroups::All);
    ASSERT_EQ(members.size(), 5u);
    for (uint32_t seed : { 1u, 7u, 12345u }) {
        RandGenerator expected(seed);
        SRand(seed);
        for (int draw = 0; draw < 20; ++draw) {
            const size_t index = static_cast<size_t>(expected.Next()) % members.size();
            EXPECT_EQ(ProductTypeGroups::GetRandomMember(ProductGroups::All), members[index]) << seed << " " << draw;
        }
    }
    // An empty or unknown group has no member to give: None.
    EXPECT_TRUE(ProductTypeGroups::GetRandomMember(S("Empty")).IsNone());
    EXPECT_TRUE(ProductTypeGroups::GetRandomMember(S("NoSuchGroup")).IsNone());
}

TEST_F(ProductTypesDocument, ConstructionTypesKeepOnlyBuildingsAndAny)
{
    struct Case {
        const char* label;
        ConstructionType type;
        int32_t id;
        bool valid;
    };
    const Case cases[] = {
        { "building", ConstructionType("GrpSawMill"), ProductType::IdOfName("GrpSawMill"), true },
        { "building by id", ConstructionType(ProductType::IdOfName("GrpMarketHall")), ProductType::IdOfName("GrpMarketHall"), true },
        { "Any", ConstructionType(ProductType::AnyId), ProductType::AnyId, false },
        { "resource", ConstructionType(ProductType("GrpWood")), ProductType::NoneId, false },
        { "unknown name", ConstructionType("GrpNeverListed"), ProductType::NoneId, false },
        { "default", ConstructionType(), ProductType::NoneId, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.type.GetId(), c.id) << c.label;
        EXPECT_EQ(c.type.IsValid(), c.valid) << c.label;
    }
    EXPECT_EQ(std::string(ConstructionType("grpsawmill").GetClass().c_str()), "Sawmill");
    EXPECT_EQ(std::string(ConstructionType("GrpMarketHall").GetName().c_str()), "GrpMarketHall");
    EXPECT_EQ(ConstructionType("GrpMarketHall").GetLocalizedName(), StringT<char16_t>(u"Market hall"));
    EXPECT_TRUE(ConstructionType("GrpSawMill").IsValidAndInGroup(ProductGroups::Building));
    EXPECT_FALSE(ConstructionType("GrpSawMill").IsValidAndInGroup(ProductGroups::Resource));
    EXPECT_FALSE(ConstructionType(ProductType::AnyId).IsValidAndInGroup(ProductGroups::Building));
    EXPECT_TRUE(ConstructionType("GrpSawMill").IsValidAndInAnyGroup({ ProductGroups::Resource, ProductGroups::Building }));
    EXPECT_FALSE(ConstructionType("GrpSawMill").IsValidAndInAnyGroup({}));
}

TEST_F(ProductTypesDocument, AConstructionTypeResolvesOnItsFirstQueryOnly)
{
    const ConstructionType early("GrpAmulet");
    // Made a building after the construction type was made but before its
    // first query: the query sees the group as it is then.
    ProductTypeGroups::Register(ProductGroups::Building,
                                std::make_unique<ProductTypeGroupSet>(std::vector<ProductType> { ProductType("GrpAmulet") }));
    EXPECT_TRUE(early.IsValid());
    const ConstructionType late("GrpSawMill");
    EXPECT_FALSE(late.IsValid());
    SetUpTestSuite();
    // Once resolved, a type stays as it was resolved.
    EXPECT_TRUE(early.IsValid());
    EXPECT_FALSE(late.IsValid());
}

TEST_F(ProductTypesDocument, ProductsAnswerTheirGroupTests)
{
    const Product sawmill(ProductType("GrpSawMill"), 1);
    const Product wood(ProductType("GrpWood"), 1);
    const Product amulet(ProductType("GrpAmulet"), 1);
    EXPECT_TRUE(sawmill.IsBuilding());
    EXPECT_FALSE(sawmill.IsResource());
    EXPECT_TRUE(wood.IsResource());
    EXPECT_TRUE(amulet.IsItem());
    for (const Product& product : { sawmill, wood, amulet, Product() })
        for (bool test : { product.IsBoost(), product.IsChest(), product.IsFish(), product.IsFishStorage(),
                 product.IsHeroHouseItem(), product.IsMedal(), product.IsSeaStorage() })
            EXPECT_FALSE(test) << product.GetName().c_str();
    EXPECT_EQ(sawmill.GetBuildingType().GetId(), ProductType::IdOfName("GrpSawMill"));
    EXPECT_EQ(wood.GetBuildingType().GetId(), ProductType::NoneId);
}

TEST(ProductTypeGroupTests, EachProductTestNamesItsGroup)
{
    struct Case {
        const char* group;
        bool (Product::*test)() const;
    };
    const Case cases[] = {
        { "Boost", &Product::IsBoost }, { "Building", &Product::IsBuilding }, { "Chest", &Product::IsChest },
        { "Fish", &Product::IsFish }, { "FishStorage", &Product::IsFishStorage },
        { "HeroHouseItems", &Product::IsHeroHouseItem }, { "Item", &Product::IsItem }, { "Medals", &Product::IsMedal },
        { "Resource", &Product::IsResource }, { "SeaStorage", &Product::IsSeaStorage },
    };
    for (const Case& c : cases) {
        ProductCatalogue().Types({ "GrpTested", "GrpOther" }).Group(c.group, { "GrpTested" }).Register();
        EXPECT_TRUE((Product(ProductType("GrpTested"), 1).*c.test)()) << c.group;
        EXPECT_FALSE((Product(ProductType("GrpOther"), 1).*c.test)()) << c.group;
        int32_t hits = 0;
        for (const Case& other : cases)
            hits += (Product(ProductType("GrpTested"), 1).*other.test)() ? 1 : 0;
        EXPECT_EQ(hits, 1) << c.group;
    }
    ProductTypeGroups::Clear();
}

TEST(ProductTypeGroupTests, GroupNameConstantsAreSpelledAsTheSettingsSpellThem)
{
    ASSERT_EQ(ProductGroups::NameCount, 92);
    struct Row {
        int32_t index;
        const char* name;
    };
    const Row rows[] = {
        { 0, "AccelerationItems" }, { 2, "All" }, { 4, "Atlantis_3_1" }, { 13, "BossElexir" }, { 15, "Building" },
        { 51, "Item" }, { 73, "Resource" }, { 89, "Wepon" }, { 91, "WoodenGarbage" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(*ProductGroups::AllNames[row.index], S(row.name)) << row.index;
    EXPECT_EQ(ProductGroups::Wepon, S("Wepon"));
    std::vector<std::string> seen;
    for (int32_t i = 0; i < ProductGroups::NameCount; ++i) {
        const std::string name = ProductGroups::AllNames[i]->c_str();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0) << name;
        seen.push_back(name);
    }
}
