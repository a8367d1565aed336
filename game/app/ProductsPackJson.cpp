#include "game/app/ProductsPackJson.h"

#include "engine/json/JsonHelper.h"
#include "engine/ui/JsonReadOnlyWrapper.h"

namespace Kest {

ProductsPack ReadIdAmountMap(const JsonHelper& json, StringViewT<char> name)
{
    ProductsPack pack;
    const JsonObjectCollection* amounts = json.GetObject(name);
    if (amounts == nullptr)
        return pack;
    for (const auto& member : *amounts) {
        ProductType type(member.GetName());
        if (type.IsNone())
            type = ProductType::FromLegacyBoostName(member.GetName());
        if (type.IsNone())
            continue;
        pack.Add(Product(type, static_cast<int64_t>(member.GetValue()->ToInt()), 0));
    }
    return pack;
}

void WriteIdAmountMap(JsonHelper& json, StringViewT<char> name, const ProductsPack& pack)
{
    if (json.IsNull())
        return;
    auto amounts = JsonObjectCollection::Create();
    for (const Product& product : pack)
        amounts->Insert(product.GetType().GetName(), JsonObject::Create(product.GetAmount()));
    json.SetValue(name, std::move(amounts));
}

ProductsPack ReadProductsPack(const JsonReadOnlyWrapper& view, StringViewT<char> key)
{
    return ProductsPack(StringViewT<char>(view.GetString(key)));
}

bool TryReadProductsPack(const JsonReadOnlyWrapper& view, StringViewT<char> key, ProductsPack& out)
{
    StringT<char> text;
    if (!view.TryGetString(key, text))
        return false;
    out = ProductsPack(StringViewT<char>(text));
    return true;
}

}
