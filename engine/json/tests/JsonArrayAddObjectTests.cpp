#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Kest;

TEST(JsonArrayAddObject, AppendsTheObjectAtTheEnd)
{
    auto array = JsonArrayCollection::Create();
    array->Append(JsonObject::Create(1));
    auto record = JsonObjectCollection::Create();
    record->Insert("testName", JsonObject::Create("hud"));
    JsonObjectCollection* stored = array->AddObject(std::move(record));
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(array->GetCount(), 2);
    EXPECT_EQ(array->GetAt(1), stored);
    EXPECT_EQ(stored->GetString("testName", StringT<char>()), StringT<char>("hud"));
}

TEST(JsonArrayAddObject, ANullObjectIsNotAppended)
{
    auto array = JsonArrayCollection::Create();
    array->Append(JsonObject::Create(1));
    EXPECT_EQ(array->AddObject(nullptr), nullptr);
    EXPECT_EQ(array->GetCount(), 1);
}
