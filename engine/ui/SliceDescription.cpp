#include "engine/ui/SliceDescription.h"

#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/json/JsonTextReader.h"

#include <cstdio>
#include <cstring>

namespace Kest {

namespace {

int32_t TilingBit(const StringT<char>& name)
{
    static const struct {
        const char* name;
        int32_t bit;
    } names[] = {
        { "MidTopBorderHorizontal", 2 }, { "MidLeftBorderVertical", 4 }, { "MidRightBorderVertical", 8 },
        { "MidBottomBorderHorizontal", 16 }, { "CenterHorizontal", 32 }, { "CenterVertical", 64 }, { "All", 126 },
    };
    for (const auto& entry : names) {
        if (name == entry.name)
            return entry.bit;
    }
    return 1;
}

}

SliceDescription SliceDescription::Read(const StringT<char>& path)
{
    SliceDescription result;
    RootFileSystem* root = RootFileSystem::GetInstance();
    if (!root || path.IsEmpty())
        return result;
    std::unique_ptr<Stream> stream = root->OpenFile(path + ".json");
    if (!stream)
        return result;
    std::unique_ptr<JsonObject> document = JsonTextReader::ReadStream(stream.get());
    const JsonObjectCollection* object = document ? document->AsObject() : nullptr;
    if (!object)
        return result;
    if (const JsonObject* inner = object->Find("innerRectData")) {
        const StringT<char> text = inner->ToString();
        int values[4] { 0, 0, 0, 0 };
        std::sscanf(text.c_str(), "%i %i\t%i %i", &values[0], &values[1], &values[2], &values[3]);
        result.x = values[0];
        result.y = values[1];
        result.width = values[2];
        result.height = values[3];
    }
    const JsonObject* tiling = object->Find("tilingType");
    if (!tiling || !tiling->IsArray()) {
        result.tiling = 126;
        return result;
    }
    for (const auto& item : tiling->AsArray()->GetItems())
        result.tiling |= TilingBit(item ? item->ToString() : StringT<char> {});
    return result;
}

}
