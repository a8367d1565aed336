#pragma once

#include "engine/json/JsonArrayMemberIterator.h"
#include "engine/json/JsonObject.h"
#include "game/app/ProductType.h"
#include "game/app/ProductTypeGroupSet.h"
#include "game/app/ProductTypeGroups.h"
#include "game/app/ProductTypeRegistry.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace Kest::Testing {

// A small product catalogue, registered the way the product types loader
// registers the settings document: each type through the registry, then the
// groups afresh (names that resolve to None left out) and "All".
//
//   ProductCatalogue()
//       .Type({ .name = "Wood" })
//       .Type({ .name = "Sawmill", .className = "Factory" })
//       .Group("Building", { "Sawmill" })
//       .Register();
class ProductCatalogue {
public:
    // One element of the product types list; null fields are left out.
    struct TypeFields {
        const char* name { nullptr };
        const char* icon { nullptr };
        const char* className { nullptr };
        const char* title { nullptr };
        const char* defaultTitle { nullptr };
    };

    ProductCatalogue& Type(const TypeFields& fields)
    {
        auto element = JsonObjectCollection::Create();
        const std::pair<const char*, const char*> members[] = {
            { "name", fields.name }, { "icon", fields.icon }, { "class", fields.className },
            { "title", fields.title }, { "defaultTitle", fields.defaultTitle },
        };
        for (const auto& [key, value] : members)
            if (value != nullptr)
                element->Insert(key, JsonObject::Create(value));
        m_types.push_back(std::move(element));
        return *this;
    }

    ProductCatalogue& Types(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            Type({ .name = name });
        return *this;
    }

    ProductCatalogue& Group(const char* name, std::initializer_list<const char*> members)
    {
        m_groups.emplace_back(name, std::vector<const char*>(members));
        return *this;
    }

    // Registers the types only; the groups stay as they are.
    void RegisterTypes() const
    {
        for (const auto& element : m_types)
            ProductTypeRegistry::Register(element.get());
    }

    // Registers the types, then replaces every group with this catalogue's.
    void Register() const
    {
        RegisterTypes();
        GroupLists groups;
        for (const auto& [name, members] : m_groups)
            groups.emplace_back(StringT<char>(name), std::vector<StringT<char>>(members.begin(), members.end()));
        std::vector<ProductType> all;
        for (const auto& element : m_types)
            all.push_back(ProductType(ProductType::IdOfName(element->GetString("name", StringT<char>()))));
        RegisterGroups(groups, std::move(all));
    }

    // Registers a whole product types document: the elements of its
    // "ProductTypes" list, the lists of type names of its "ProductTypeGroups"
    // object (members that are no lists are skipped), and "All".
    static void RegisterDocument(const JsonObject* root)
    {
        const JsonObjectCollection* document = root != nullptr ? root->AsObject() : nullptr;
        if (document == nullptr)
            return;
        std::vector<ProductType> all;
        if (const JsonArrayCollection* types = document->FindArray("ProductTypes")) {
            for (const JsonObject* element : types->GetItems())
                all.push_back(ProductType(ProductTypeRegistry::Register(element)->GetId()));
        }
        GroupLists groups;
        for (const auto& member : JsonArrayMemberIterator::Over(document->FindObject("ProductTypeGroups"))) {
            std::vector<StringT<char>> names;
            for (const JsonObject* name : member.getArray()->GetItems())
                names.push_back(name->ToString());
            groups.emplace_back(StringT<char>(member.GetName()), std::move(names));
        }
        RegisterGroups(groups, std::move(all));
    }

private:
    using GroupLists = std::vector<std::pair<StringT<char>, std::vector<StringT<char>>>>;

    static void RegisterGroups(const GroupLists& groups, std::vector<ProductType> all)
    {
        ProductTypeGroups::Clear();
        for (const auto& [name, names] : groups) {
            std::vector<ProductType> members;
            for (const StringT<char>& typeName : names) {
                const ProductType type(typeName);
                if (!type.IsNone())
                    members.push_back(type);
            }
            ProductTypeGroups::Register(name, std::make_unique<ProductTypeGroupSet>(std::move(members)));
        }
        ProductTypeGroups::Register(StringT<char>("All"), std::make_unique<ProductTypeGroupSet>(std::move(all)));
    }

    std::vector<std::unique_ptr<JsonObjectCollection>> m_types;
    std::vector<std::pair<const char*, std::vector<const char*>>> m_groups;
};

}
