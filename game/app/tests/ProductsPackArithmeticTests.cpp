#include "game/app/ProductGroupNames.h"
#include "game/app/ProductTypeGroups.h"
#include "game/app/ProductsPack.h"

#include "testsupport/game/ProductCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace Kest;
using Kest::Testing::ProductCatalogue;

namespace {

struct Item {
    const char* name;
    int64_t amount;
    int32_t extra { 0 };

    bool operator==(const Item& other) const
    {
        return std::string(name) == other.name && amount == other.amount && extra == other.extra;
    }
};

void PrintTo(const Item& item, std::ostream* out)
{
    *out << item.name << ":" << item.amount << "/" << item.extra;
}

using Items = std::vector<Item>;

ProductsPack Pack(const Items& items, bool keepZero = false)
{
    ProductsPack pack(keepZero);
    for (const Item& item : items)
        pack.Add(Product(ProductType(item.name), item.amount, item.extra));
    return pack;
}

// The products in pack order, with the names they were registered under.
Items Contents(const ProductsPack& pack)
{
    Items items;
    for (const Product& product : pack)
        items.push_back({ product.GetName().c_str(), product.GetAmount(), product.GetExtra() });
    return items;
}

class ProductsPackArithmetic : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ProductCatalogue()
            .Types({ "Wood", "Gold", "Food", "Amulet", "Ring", "Stone" })
            .Group("Item", { "Amulet", "Ring" })
            .Group("Resource", { "Wood", "Food", "Stone" })
            .Register();
    }
    static void TearDownTestSuite() { ProductTypeGroups::Clear(); }
};

constexpr int64_t Max = std::numeric_limits<int64_t>::max();
constexpr int64_t Min = std::numeric_limits<int64_t>::min();

}

TEST_F(ProductsPackArithmetic, AddingMergesByTypeAndDropsZeros)
{
    struct Case {
        const char* label;
        Items added;
        bool keepZero;
        Items expected;
    };
    const Case cases[] = {
        { "amounts and extras of one type merge", { { "Gold", 3, 1 }, { "Gold", 4, 2 } }, false, { { "Gold", 7, 3 } } },
        { "a sum of zero removes the product", { { "Wood", 5 }, { "Gold", 1 }, { "Wood", -5 } }, false, { { "Gold", 1 } } },
        { "keepZero keeps it", { { "Wood", 5 }, { "Wood", -5 } }, true, { { "Wood", 0 } } },
        { "a zero amount is not added", { { "Wood", 0 } }, false, {} },
        { "with keepZero it is", { { "Wood", 0 } }, true, { { "Wood", 0 } } },
        { "first-added order", { { "Food", 1 }, { "Wood", 2 }, { "Food", 3 } }, false, { { "Food", 4 }, { "Wood", 2 } } },
        { "sums wrap", { { "Gold", Max }, { "Gold", 1 } }, false, { { "Gold", Min } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Contents(Pack(c.added, c.keepZero)), c.expected) << c.label;
}

TEST_F(ProductsPackArithmetic, SubtractingAddsTheNegatedAmountWithoutExtra)
{
    struct Case {
        const char* label;
        Items pack;
        Items subtracted;
        Items expected;
    };
    const Case cases[] = {
        { "partly", { { "Wood", 5, 2 } }, { { "Wood", 3, 9 } }, { { "Wood", 2, 2 } } },
        { "all of it", { { "Wood", 5 }, { "Gold", 2 } }, { { "Wood", 5 } }, { { "Gold", 2 } } },
        { "an absent type goes negative", { { "Wood", 5 } }, { { "Food", 4, 1 } }, { { "Wood", 5 }, { "Food", -4, 0 } } },
        { "the smallest amount wraps", { { "Gold", 1 } }, { { "Gold", Min } }, { { "Gold", Min + 1 } } },
    };
    for (const Case& c : cases) {
        ProductsPack byProduct = Pack(c.pack);
        for (const Item& item : c.subtracted)
            byProduct.Subtract(Product(ProductType(item.name), item.amount, item.extra));
        EXPECT_EQ(Contents(byProduct), c.expected) << c.label;
        EXPECT_EQ(Contents(Pack(c.pack) - Pack(c.subtracted)), c.expected) << c.label;
    }
    ProductsPack self = Pack({ { "Wood", 5 }, { "Gold", 2 } });
    self.Subtract(self);
    EXPECT_EQ(self.GetCount(), 0);
}

TEST_F(ProductsPackArithmetic, MultiplyingRoundsHalfAwayFromZeroAndKeepsZeros)
{
    struct Case {
        float factor;
        Items expected;
    };
    const Items start { { "Wood", 3, 4 }, { "Gold", -5 }, { "Food", 1 } };
    const Case cases[] = {
        { 0.5f, { { "Wood", 2, 4 }, { "Gold", -3 }, { "Food", 1 } } },
        { -0.5f, { { "Wood", -2, 4 }, { "Gold", 3 }, { "Food", -1 } } },
        { 0.1f, { { "Wood", 0, 4 }, { "Gold", -1 }, { "Food", 0 } } },
        { 2.0f, { { "Wood", 6, 4 }, { "Gold", -10 }, { "Food", 2 } } },
        { 0.0f, {} },
        { -0.0f, {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Contents(Pack(start).GetMultiplied(c.factor)), c.expected) << c.factor;
        ProductsPack inPlace = Pack(start, true);
        inPlace.Multiply(c.factor);
        EXPECT_EQ(Contents(inPlace), c.expected) << c.factor << " (keepZero)";
    }
    EXPECT_EQ(Contents(-Pack(start)), (Items { { "Wood", -3, 4 }, { "Gold", 5 }, { "Food", -1 } }));
    EXPECT_EQ(Contents(Pack(start).GetNegated()), Contents(-Pack(start)));
    ProductsPack negated = Pack(start);
    negated.Negate();
    EXPECT_EQ(Contents(negated), Contents(-Pack(start)));
}

TEST_F(ProductsPackArithmetic, MultiplyingBeyondTheAmountRangeHoldsAtItsEnds)
{
    struct Case {
        int64_t amount;
        float factor;
        int64_t expected;
    };
    const Case cases[] = {
        { Max, 2.0f, Max },
        { Max, -2.0f, Min },
        { Min, 2.0f, Min },
        { Min, -1.0f, Max },
        { 1, std::numeric_limits<float>::infinity(), Max },
        { -1, std::numeric_limits<float>::infinity(), Min },
        { 1, std::nanf(""), 0 },
        { Product::GetUnlimitedAmount(), 1.0f, Max },  // the double nearest it is 2^63
        { int64_t(1) << 52, 1.0f, int64_t(1) << 52 },
    };
    for (const Case& c : cases) {
        ProductsPack pack = Pack({ { "Gold", c.amount } });
        pack.Multiply(c.factor);
        EXPECT_EQ(pack.GetAmount(ProductType("Gold")), c.expected) << c.amount << " x " << c.factor;
    }
}

TEST_F(ProductsPackArithmetic, SumsAndDifferences)
{
    const ProductsPack first = Pack({ { "Wood", 5 }, { "Gold", 2 } });
    const ProductsPack second = Pack({ { "Wood", 5 }, { "Food", 1 } });
    EXPECT_EQ(Contents(first + second), (Items { { "Wood", 10 }, { "Gold", 2 }, { "Food", 1 } }));
    EXPECT_EQ(Contents(first - second), (Items { { "Gold", 2 }, { "Food", -1 } }));
    // Equal amounts vanish; a type only the other pack holds is not included.
    EXPECT_EQ(Contents(first.GetDifference(second)), (Items { { "Gold", 2 } }));
    EXPECT_EQ(Contents(second.GetDifference(first)), (Items { { "Food", 1 } }));
    EXPECT_EQ(Contents(Pack({ { "Wood", 2, 7 } }).GetDifference(Pack({ { "Wood", 5 } }))), (Items { { "Wood", -3, 0 } }));
    // The operands stay as they were.
    EXPECT_EQ(Contents(first), (Items { { "Wood", 5 }, { "Gold", 2 } }));
}

TEST_F(ProductsPackArithmetic, SettingAmountsAndExtras)
{
    ProductsPack pack = Pack({ { "Wood", 5 }, { "Gold", 2 } });
    EXPECT_FALSE(pack.SetAmount(ProductType("Food"), 3));
    EXPECT_EQ(Contents(pack), (Items { { "Wood", 5 }, { "Gold", 2 } }));
    EXPECT_TRUE(pack.SetAmount(ProductType("Wood"), 0));  // keepZero is not applied
    EXPECT_EQ(Contents(pack), (Items { { "Wood", 0 }, { "Gold", 2 } }));

    const Array<int32_t> longer { 7, 8, 9 };
    pack.SetExtras(longer);
    EXPECT_EQ(Contents(pack), (Items { { "Wood", 0, 7 }, { "Gold", 2, 8 } }));
    const Array<int32_t> shorter { 1 };
    pack.SetExtras(shorter);
    EXPECT_EQ(Contents(pack), (Items { { "Wood", 0, 1 }, { "Gold", 2, 8 } }));
}

TEST_F(ProductsPackArithmetic, Queries)
{
    struct Case {
        const char* label;
        Items pack;
        int64_t total;
        bool empty;
        bool negative;
        Item first;
        Item firstItem;
        Item firstResource;
    };
    const Case cases[] = {
        { "empty", {}, 0, true, false, { "", 0 }, { "", 0 }, { "", 0 } },
        { "gold first", { { "Gold", 3 }, { "Ring", 1 }, { "Stone", -2 } }, 2, false, true,
          { "Gold", 3 }, { "Ring", 1 }, { "Stone", -2 } },
        { "no items or resources", { { "Gold", 4 } }, 4, false, false, { "Gold", 4 }, { "Gold", 4 }, { "Gold", 4 } },
        { "wrapping total", { { "Gold", Max }, { "Wood", 2 } }, Min + 1, false, false,
          { "Gold", Max }, { "Gold", Max }, { "Wood", 2 } },
    };
    for (const Case& c : cases) {
        const ProductsPack pack = Pack(c.pack);
        EXPECT_EQ(pack.GetTotalAmount(), c.total) << c.label;
        EXPECT_EQ(pack.IsEmpty(), c.empty) << c.label;
        EXPECT_EQ(pack.HasNegative(), c.negative) << c.label;
        const auto item = [](const Product& product) { return Item { product.GetName().c_str(), product.GetAmount(), product.GetExtra() }; };
        EXPECT_EQ(item(pack.GetFirst()), c.first) << c.label;
        EXPECT_EQ(item(pack.GetFirstItem()), c.firstItem) << c.label;
        EXPECT_EQ(item(pack.GetFirstResource()), c.firstResource) << c.label;
        EXPECT_EQ(pack.GetFirstAmount(), c.first.amount) << c.label;
    }
    EXPECT_TRUE(ProductsPack().GetFirstType().IsNone());
    EXPECT_TRUE(ProductsPack().GetFirst().GetType().IsNone());

    const ProductsPack pack = Pack({ { "Wood", 5, 3 }, { "Stone", -1 } });
    EXPECT_EQ(pack.GetProduct(ProductType("Wood")).GetExtra(), 3);
    const Product absent = pack.GetProduct(ProductType("Food"));
    EXPECT_EQ(absent.GetType(), ProductType("Food"));
    EXPECT_EQ(absent.GetAmount(), 0);
    EXPECT_TRUE(pack.Contains(ProductType("Wood")));
    EXPECT_FALSE(pack.Contains(ProductType("Stone")));
    EXPECT_FALSE(pack.Contains(ProductType("Food")));
}

TEST_F(ProductsPackArithmetic, EqualityIgnoresOrderExtrasAndKeepZero)
{
    struct Case {
        Items first;
        Items second;
        bool equal;
    };
    const Case cases[] = {
        { { { "Wood", 1 }, { "Gold", 2 } }, { { "Gold", 2 }, { "Wood", 1 } }, true },
        { { { "Wood", 1, 5 } }, { { "Wood", 1, 6 } }, true },
        { { { "Wood", 1 } }, { { "Wood", 1 }, { "Gold", 0 } }, false },  // counts differ
        { { { "Wood", 1 } }, { { "Wood", 2 } }, false },
        { {}, {}, true },
    };
    for (const Case& c : cases) {
        const ProductsPack first = Pack(c.first, true);
        const ProductsPack second = Pack(c.second, true);
        EXPECT_EQ(first.IsEqual(second), c.equal);
        EXPECT_EQ(first == second, c.equal);
        EXPECT_EQ(first != second, !c.equal);
    }
}

TEST_F(ProductsPackArithmetic, TheSharedEmptyPackIsOneObject)
{
    EXPECT_EQ(&ProductsPack::Empty(), &ProductsPack::Empty());
    EXPECT_EQ(ProductsPack::Empty().GetCount(), 0);
    EXPECT_FALSE(ProductsPack::Empty().GetKeepZero());
}

TEST_F(ProductsPackArithmetic, CopiesRoundTheirCapacityToTheGrowthStep)
{
    ProductsPack big;
    for (int i = 0; i < 33; ++i)
        big.Add(Product(ProductType(0x1000 + i), 1));
    EXPECT_EQ(big.GetProducts().Capacity(), 64);
    const ProductsPack copy(big);
    EXPECT_EQ(copy.GetProducts().Capacity(), 64);
    EXPECT_EQ(copy, big);
    ProductsPack small;
    for (int i = 0; i < 32; ++i)
        small.Add(Product(ProductType(0x2000 + i), 1));
    EXPECT_EQ(small.GetProducts().Capacity(), 32);
}
