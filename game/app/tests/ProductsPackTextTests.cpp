#include "game/app/ProductsPack.h"

#include "testsupport/game/ProductCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Kest;

namespace {

// The pack as (registered name, amount) in pack order.
std::vector<std::pair<std::string, int64_t>> Items(const ProductsPack& pack)
{
    std::vector<std::pair<std::string, int64_t>> items;
    for (const Product& product : pack)
        items.emplace_back(std::string(product.GetName().data(), static_cast<size_t>(product.GetName().size())),
                           product.GetAmount());
    return items;
}

class ProductsPackText : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Testing::ProductCatalogue().Types({ "Gold", "Wood", "BoostCupidon", "BoostGoldIncome" }).RegisterTypes();
    }
};

}

TEST_F(ProductsPackText, ReadsThePlainForm)
{
    using Expected = std::vector<std::pair<std::string, int64_t>>;
    struct Case {
        const char* text;
        Expected expected;
    };
    const Case cases[] = {
        { "", {} },
        { "Gold:5", { { "Gold", 5 } } },
        { "Gold:5,", { { "Gold", 5 } } },
        { ",Gold:5", { { "Gold", 5 } } },                       // the empty item is skipped
        { "Gold:5,Wood:2,Gold:3", { { "Gold", 8 }, { "Wood", 2 } } }, // merged, first-seen order
        { "Gold:-5", { { "Gold", -5 } } },                      // a "-" behind ":" is a sign
        { " gold : 7 ,\tWOOD:2 ", { { "Gold", 7 }, { "Wood", 2 } } }, // trimmed, any case
        { "Gold:5,Gold:-5", {} },                               // a sum of zero leaves nothing
        { "Gold:0,Wood:1", { { "Wood", 1 } } },
        { "Unknown:4,Wood:1", { { "Wood", 1 } } },
        { "Gold::5,Wood:1", { { "Wood", 1 } } },                // three pieces
        { "Gold:5:6,Wood:1", { { "Wood", 1 } } },
        { "Gold,Wood:1", { { "Wood", 1 } } },
        { "Gold:abc", {} },                                     // unreadable amounts are 0
        { "Gold:12345678901", { { "Gold", 12345678901 } } },    // 64-bit amounts
        { "Boost.Name.Cupidon:1", { { "BoostCupidon", 1 } } },  // old boost names
        { "BoostGold.Income:2", { { "BoostGoldIncome", 2 } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Items(ProductsPack(c.text)), c.expected) << c.text;
}

TEST_F(ProductsPackText, RandomFormTextsAreNotMisreadAsPlainItems)
{
    // Chances, ranges, alternatives and drop references need the drop tables;
    // until they exist such texts give nothing rather than a wrong amount.
    for (const char* text : { "Gold(25):10", "Gold:3-7", "Gold:5,Wood:-3", "Gold:1|Wood:2", "dropid:X",
                              "Gold^QuestA:1", "Gold[x]:10" })
        EXPECT_EQ(ProductsPack(text).GetCount(), 0) << text;
}

TEST_F(ProductsPackText, EveryTextArgumentPicksTheTextConstructor)
{
    // A C string would otherwise convert to the keepZero flag.
    const ProductsPack fromLiteral("Gold:5");
    EXPECT_EQ(fromLiteral.GetAmount(ProductType("Gold")), 5);
    EXPECT_FALSE(fromLiteral.GetKeepZero());
    const StringT<char> text("Wood:4");
    EXPECT_EQ(ProductsPack(text).GetAmount(ProductType("Wood")), 4);
    EXPECT_EQ(ProductsPack(StringViewT<char>(text)).GetAmount(ProductType("Wood")), 4);
}
