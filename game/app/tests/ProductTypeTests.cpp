#include "game/app/ProductTypeRegistry.h"
#include "game/app/ProductsPack.h"

#include "testsupport/game/ProductCatalogue.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kest;

namespace {

std::string Std(const StringT<char>& text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

ProductTypeInfo* Register(const char* name, const char* icon = nullptr)
{
    Testing::ProductCatalogue().Type({ .name = name, .icon = icon }).RegisterTypes();
    return ProductTypeRegistry::GetOrCreateInfo(ProductType::IdOfName(name));
}

}

TEST(ProductType, IdsAreTheDjb2HashOfTheName)
{
    struct Case {
        const char* name;
        uint32_t id;
    };
    const Case cases[] = {
        { "None", 0x7C89BBD5u },
        { "Any", 0x0B87D60Du },
        { "Food", 0x7C8558EDu },
        { "Wood", 0x7C8EAB5Eu },
        { "Gold", 0x7C85E4EBu },
        { "BoostGoldIncome", 0x48A2C54Du },
        { "BoostGoldExperience", 0x425DA9BAu },
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<uint32_t>(ProductType::IdOfName(c.name)), c.id) << c.name;
    EXPECT_EQ(ProductType::IdOfName("None"), ProductType::NoneId);
    EXPECT_EQ(ProductType::IdOfName("BoostGoldIncome"), ProductType::BoostGoldIncomeId);
}

TEST(ProductType, NamesAreFoundInAnyCaseOnceRegistered)
{
    EXPECT_TRUE(ProductType("TestFood").IsNone());
    EXPECT_TRUE(ProductType("testfood").IsNone());
    Register("TestFood", "icon_food");
    const ProductType exact("TestFood");
    EXPECT_EQ(exact.GetId(), ProductType::IdOfName("TestFood"));
    EXPECT_EQ(Std(exact.GetName()), "TestFood");
    EXPECT_EQ(Std(exact.GetIcon()), "icon_food");
    for (const char* spelling : { "testfood", "TESTFOOD", "tEsTfOoD" })
        EXPECT_EQ(ProductType(spelling).GetId(), exact.GetId()) << spelling;
}

TEST(ProductType, DefaultAndUnknownAreNone)
{
    EXPECT_EQ(ProductType().GetId(), ProductType::NoneId);
    EXPECT_TRUE(ProductType().IsNone());
    EXPECT_EQ(ProductType("NeverRegisteredAnywhere").GetId(), ProductType::NoneId);
}

TEST(ProductType, UnknownIdGetsOneEmptyEntry)
{
    const ProductType first(int32_t(0x1234567));
    const ProductType again(int32_t(0x1234567));
    EXPECT_EQ(first.GetId(), 0x1234567);
    EXPECT_TRUE(first.GetName().empty());
    EXPECT_TRUE(first.GetIcon().empty());
    EXPECT_EQ(&first.GetName(), &again.GetName());
}

TEST(ProductType, RegisteringAgainUpdatesTheEntryInPlace)
{
    ProductTypeInfo* info = Register("TestTwice", "first_icon");
    const ProductType held("TestTwice");
    EXPECT_EQ(Register("TestTwice"), info);
    // The second element has no icon: the field is cleared, and live handles see it.
    EXPECT_TRUE(held.GetIcon().empty());
    EXPECT_EQ(Std(held.GetName()), "TestTwice");
}

TEST(ProductType, ReadOfANullObjectChangesNothing)
{
    ProductTypeInfo info(1);
    info.name = "kept";
    info.Read(nullptr);
    EXPECT_EQ(Std(info.name), "kept");
}

TEST(ProductType, LegacyBoostNames)
{
    Register("BoostLegacyCharm");
    struct Case {
        const char* name;
        int32_t id;
    };
    const Case cases[] = {
        { "Boost.Name.Gold.Income", ProductType::BoostGoldIncomeId },
        { "BoostGold.Income", ProductType::BoostGoldIncomeId },
        { "BoostGoldIncome", ProductType::BoostGoldIncomeId },
        { "Boost.Name.Gold.Experience", ProductType::BoostGoldExperienceId },
        { "BoostGold.Experience", ProductType::BoostGoldExperienceId },
        { "BoostGoldExperience", ProductType::BoostGoldExperienceId },
        { "Boost.Name.LegacyCharm", ProductType::IdOfName("BoostLegacyCharm") },
        { "Boost.Name.legacycharm", ProductType::IdOfName("BoostLegacyCharm") }, // lookup ignores case
        { "boost.name.Gold.Income", ProductType::NoneId },                         // exact spellings only
        { "Boost.Name.Nothing", ProductType::NoneId },
        { "Short", ProductType::NoneId },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProductType::FromLegacyBoostName(c.name).GetId(), c.id) << c.name;
}

TEST(ProductsPack, AddMergesAndDropsZero)
{
    const ProductType wood(int32_t(0x7C8EAB5E));
    const ProductType gold(int32_t(0x7C85E4EB));

    ProductsPack pack;
    pack.Add(wood, 5);
    pack.Add(wood, -5);
    EXPECT_EQ(pack.GetCount(), 0);
    pack.Add(wood, 0);
    EXPECT_EQ(pack.GetCount(), 0);

    ProductsPack keeping(true);
    keeping.Add(wood, 5);
    keeping.Add(wood, -5);
    ASSERT_EQ(keeping.GetCount(), 1);
    EXPECT_EQ(keeping[0].GetAmount(), 0);
    EXPECT_TRUE(keeping.IsEmpty());

    pack.Add(Product(gold, 3, 1));
    pack.Add(Product(gold, 4, 2));
    ASSERT_EQ(pack.GetCount(), 1);
    EXPECT_EQ(pack[0].GetAmount(), 7);
    EXPECT_EQ(pack[0].GetExtra(), 3);
    EXPECT_EQ(pack.GetAmount(gold), 7);
    EXPECT_EQ(pack.GetAmount(wood), 0);

    const ProductsPack single(Product(wood, 0, 0));
    EXPECT_EQ(single.GetCount(), 1);
}

TEST(ProductsPack, KeepsFirstAddOrderAndComparesByAmounts)
{
    const ProductType wood(int32_t(0x7C8EAB5E));
    const ProductType gold(int32_t(0x7C85E4EB));
    ProductsPack first;
    first.Add(wood, 1);
    first.Add(gold, 2);
    first.Add(wood, 1);
    EXPECT_EQ(first[0].GetType(), wood);
    EXPECT_EQ(first[0].GetAmount(), 2);

    ProductsPack second;
    second.Add(gold, 2);
    second.Add(wood, 2);
    EXPECT_TRUE(first == second);

    ProductsPack withZero(true);
    withZero.Add(wood, 2);
    withZero.Add(gold, 0);
    ProductsPack justWood;
    justWood.Add(wood, 2);
    EXPECT_FALSE(justWood == withZero);
}

TEST(ProductsPack, CopiesRoundCapacityToTheGrowthStep)
{
    ProductsPack pack;
    for (int32_t i = 0; i < 33; ++i)
        pack.Add(ProductType(int32_t(1000 + i)), 1);
    const ProductsPack copy(pack);
    EXPECT_EQ(copy.GetCount(), 33);
    EXPECT_EQ(copy.GetProducts().Capacity(), 64);

    ProductsPack moved(std::move(pack));
    EXPECT_EQ(moved.GetCount(), 33);
    EXPECT_EQ(pack.GetCount(), 0);
    EXPECT_EQ(pack.GetProducts().GrowStep(), 32);
}
