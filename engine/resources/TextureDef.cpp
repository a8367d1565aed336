#include "engine/resources/TextureDef.h"

#include "engine/core/Trace.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/resources/ImageSideFile.h"

namespace Kest {

std::unique_ptr<TextureDef> TextureDef::Create(const StringT<char>& name)
{
    std::unique_ptr<JsonObject> document = ReadImageSideFile(name);
    if (!document || !document->IsObject())
        return nullptr;
    const JsonObjectCollection& object = *document->AsObject();
    // A texture covers the whole untrimmed image; the region is of no use.
    if (object.Find("region"))
        Trace("[ResourceRegistry]: warning: Texture %s was trimmed.\n", name.c_str());
    auto definition = std::make_unique<TextureDef>();
    const JsonObject* w = object.Find("w");
    const JsonObject* h = object.Find("h");
    definition->width = TruncateToInt(w ? w->ToFloat() : 0.0f);
    definition->height = TruncateToInt(h ? h->ToFloat() : 0.0f);
    definition->scale = ReadSideFileScale(object);
    return definition;
}

}
