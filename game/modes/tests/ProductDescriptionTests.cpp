#include "engine/locale/Localization.h"
#include "game/app/ProductType.h"
#include "game/modes/ItemSourcesRegistry.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/game/ProductCatalogue.h"

#include <gtest/gtest.h>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::ProductCatalogue;

TEST(ProductDescription, ComesFromTheItemSourcesTextKey)
{
    ProductCatalogue().Types({ "DescPearl", "DescShell", "DescSand", "DescRock" }).RegisterTypes();
    // Before the registry exists nothing describes a type.
    EXPECT_TRUE(ProductType("DescPearl").GetDescription().IsEmpty());

    ItemSourcesRegistry& sources = ItemSourcesRegistry::Instance();
    sources.Add({ ProductType("DescPearl"), StringT<char>("Item.Pearl") });
    sources.Add({ ProductType("DescShell"), StringT<char>("Item.Shell") });
    sources.Add({ ProductType("DescSand"), StringT<char>() });
    Localization::AddString(StringT<char>("Item.Pearl.Desc"), StringT<char16_t>(u"Eine Perle"));

    EXPECT_EQ(ProductType("descpearl").GetDescription(), StringT<char16_t>(u"Eine Perle"));
    {
        // A key the table lacks shows as itself.
        LogRecorder log;
        EXPECT_EQ(ProductType("DescShell").GetDescription(), StringT<char16_t>(u"Item.Shell.Desc"));
        EXPECT_TRUE(log.Contains("'Item.Shell.Desc': unknown localized string identifier"));
    }
    EXPECT_TRUE(ProductType("DescSand").GetDescription().IsEmpty());   // an empty key: no description
    EXPECT_TRUE(ProductType("DescRock").GetDescription().IsEmpty());   // no entry
    EXPECT_TRUE(ProductType().GetDescription().IsEmpty());

    EXPECT_EQ(sources.FindByProduct(ProductType("DescPearl"))->type, ProductType("DescPearl"));
    EXPECT_EQ(sources.FindByProduct(ProductType("DescRock")), nullptr);
    sources.Clear();
}
