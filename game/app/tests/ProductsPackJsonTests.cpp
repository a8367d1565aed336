#include "engine/io/MemoryStream.h"
#include "engine/json/JsonHelper.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonTextReader.h"
#include "engine/ui/JsonReadOnlyInheritanceWrapper.h"
#include "engine/ui/JsonReadOnlyWrapper.h"
#include "game/app/ProductsPack.h"
#include "game/app/ProductsPackJson.h"

#include "testsupport/game/ProductCatalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kest;

namespace {

std::string Std(const StringT<char>& text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

void RegisterProductType(const char* name)
{
    Testing::ProductCatalogue().Types({ name }).RegisterTypes();
}

std::vector<std::string> NamesOf(const JsonObjectCollection& object)
{
    std::vector<std::string> names;
    for (const auto& member : object)
        names.push_back(Std(member.GetName().ToString()));
    return names;
}

std::unique_ptr<JsonObject> ReadJsonText(const std::string& text)
{
    MemoryStream stream(text.data(), static_cast<int32_t>(text.size()));
    return JsonTextReader::ReadStream(&stream);
}

using Names = std::vector<std::string>;

}

TEST(ProductsPackJson, IdAmountMapOnANullHandleIsEmptyAndWritesNothing)
{
    auto array = JsonArrayCollection::Create();
    auto text = JsonObject::Create("not an object");
    JsonHelper handles[] = { JsonHelper(array.get()), JsonHelper(text.get()), JsonHelper(nullptr), JsonHelper() };
    for (JsonHelper& json : handles) {
        EXPECT_TRUE(ReadIdAmountMap(json, "a").IsEmpty());
        WriteIdAmountMap(json, "a", ProductsPack());
    }
    EXPECT_TRUE(array->IsEmpty());
    EXPECT_EQ(Std(text->GetStringRef().ToString()), "not an object");
}

TEST(ProductsPackJson, IdAmountMapReadsRegisteredAndLegacyNames)
{
    RegisterProductType("HelperWood");
    RegisterProductType("HelperGold");
    RegisterProductType("BoostGoldIncome");
    RegisterProductType("BoostHelperCharm");
    RegisterProductType("HelperZero");

    auto root = JsonObjectCollection::Create();
    JsonObjectCollection* amounts = root->Insert("cost", JsonObjectCollection::Create());
    amounts->Insert("helperwood", JsonObject::Create(5));                // any case
    amounts->Insert("NoSuchThing", JsonObject::Create(9));               // skipped
    amounts->Insert("HelperGold", JsonObject::Create("7"));              // text amount
    amounts->Insert("Boost.Name.Gold.Income", JsonObject::Create(2));    // legacy spelling
    amounts->Insert("BoostGoldIncome", JsonObject::Create(3));           // same type again
    amounts->Insert("Boost.Name.HelperCharm", JsonObject::Create(1));    // general legacy rule
    amounts->Insert("HelperZero", JsonObject::Create(0));                // zero: dropped
    root->Insert("flat", JsonObject::Create(1));

    const JsonHelper json(root.get());
    const ProductsPack pack = ReadIdAmountMap(json, "cost");
    ASSERT_EQ(pack.GetCount(), 4);
    EXPECT_EQ(Std(pack[0].GetType().GetName()), "HelperWood");
    EXPECT_EQ(pack[0].GetAmount(), 5);
    EXPECT_EQ(Std(pack[1].GetType().GetName()), "HelperGold");
    EXPECT_EQ(pack[1].GetAmount(), 7);
    EXPECT_EQ(pack[2].GetType().GetId(), ProductType::BoostGoldIncomeId);
    EXPECT_EQ(pack[2].GetAmount(), 5);
    EXPECT_EQ(Std(pack[3].GetType().GetName()), "BoostHelperCharm");

    EXPECT_TRUE(ReadIdAmountMap(json, "flat").IsEmpty());
    EXPECT_TRUE(ReadIdAmountMap(json, "missing").IsEmpty());
}

TEST(ProductsPackJson, IdAmountMapWritesRegisteredNamesInPackOrder)
{
    RegisterProductType("HelperStone");
    RegisterProductType("HelperPlank");
    ProductsPack pack;
    pack.Add(ProductType("helperplank"), 12);
    pack.Add(ProductType("HelperStone"), int64_t(1) << 35);

    auto root = JsonObjectCollection::Create();
    JsonHelper json(root.get());
    WriteIdAmountMap(json, "stock", pack);
    const JsonObjectCollection* stock = json.GetObject("stock");
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(NamesOf(*stock), (Names { "HelperPlank", "HelperStone" }));
    EXPECT_EQ(stock->Find("HelperStone")->GetType(), JsonType::Int64);
    EXPECT_EQ(stock->Find("HelperStone")->ToInt64(), int64_t(1) << 35);
    EXPECT_EQ(ReadIdAmountMap(json, "stock").GetAmount(ProductType("HelperPlank")), 12);
}

// A description over its class's description, read through the views the
// data readers use.
TEST(ProductsPackJson, PacksFromTheTextOfAViewsMember)
{
    RegisterProductType("JsonroGold");
    RegisterProductType("JsonroWood");
    const auto own = ReadJsonText(
        R"({"cost": "JsonroGold:5, JsonroWood:3,JsonroGold:2,Unknown:4,JsonroWood:0", "count": 42})");
    const auto parent = ReadJsonText(R"({"reward": "JsonroWood:10"})");
    ASSERT_TRUE(own != nullptr && own->IsObject());
    ASSERT_TRUE(parent != nullptr && parent->IsObject());
    const JsonReadOnlyInheritanceWrapper parentView(parent.get(), nullptr);
    const JsonReadOnlyInheritanceWrapper ownView(own.get(), &parentView);
    const JsonReadOnlyWrapper flat(own.get());

    const ProductType gold("JsonroGold");
    const ProductType wood("JsonroWood");
    ASSERT_FALSE(gold.IsNone());

    const ProductsPack cost = ReadProductsPack(flat, "cost");
    EXPECT_EQ(cost.GetCount(), 2);
    EXPECT_EQ(cost.GetAmount(gold), 7); // amounts of one type are summed
    EXPECT_EQ(cost.GetAmount(wood), 3);
    EXPECT_TRUE(ReadProductsPack(flat, "missing").IsEmpty());
    EXPECT_EQ(ReadProductsPack(flat, "missing").GetCount(), 0);
    EXPECT_EQ(ReadProductsPack(ownView, "reward").GetAmount(wood), 10);

    ProductsPack pack(wood, 1);
    EXPECT_FALSE(TryReadProductsPack(ownView, "missing", pack));
    EXPECT_EQ(pack.GetAmount(wood), 1);
    EXPECT_TRUE(TryReadProductsPack(ownView, "reward", pack));
    EXPECT_EQ(pack.GetCount(), 1);
    EXPECT_EQ(pack.GetAmount(wood), 10);
    EXPECT_TRUE(TryReadProductsPack(ownView, "count", pack)); // exists, but is no pack
    EXPECT_TRUE(pack.IsEmpty());
}

TEST(ProductsPackJson, AViewOverNothingGivesEmptyPacks)
{
    auto array = JsonArrayCollection::Create();
    auto text = JsonObject::Create("text");
    const JsonReadOnlyWrapper overNothing(nullptr);
    const JsonReadOnlyWrapper overArray(array.get());
    const JsonReadOnlyWrapper overText(text.get());
    const JsonReadOnlyInheritanceWrapper withoutParent(nullptr, nullptr);
    const JsonReadOnlyInheritanceWrapper defaultConstructed;

    for (const JsonReadOnlyWrapper* view : { &overNothing, &overArray, &overText, &JsonReadOnlyWrapper::Empty(),
                                             static_cast<const JsonReadOnlyWrapper*>(&withoutParent),
                                             static_cast<const JsonReadOnlyWrapper*>(&defaultConstructed) })
        EXPECT_EQ(ReadProductsPack(*view, "k").GetCount(), 0);
    ProductsPack pack;
    EXPECT_FALSE(TryReadProductsPack(withoutParent, "k", pack));
}
