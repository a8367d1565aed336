#include "engine/resources/SpriteDef.h"

#include "engine/json/JsonObjectCollection.h"
#include "engine/resources/AtlasFrameRegistry.h"
#include "engine/resources/ImageSideFile.h"
#include "engine/resources/Texture.h"

namespace Kest {

std::unique_ptr<SpriteDef> SpriteDef::Create(const StringT<char>& name)
{
    std::unique_ptr<JsonObject> document = ReadImageSideFile(name);
    if (document && document->IsObject())
        return FromJson(*document->AsObject());
    document.reset();

    // No side file: the image may be a frame of a registered atlas.
    AtlasFrame frame;
    if (!AtlasFrameRegistry::Instance().Find(name, frame))
        return nullptr;
    auto definition = std::make_unique<SpriteDef>();
    definition->width = TruncateToInt(frame.width);
    definition->height = TruncateToInt(frame.height);
    definition->offsetX = TruncateToInt(-frame.offsetX);
    definition->offsetY = TruncateToInt(-frame.offsetY);
    definition->fullWidth = TruncateToInt(frame.fullWidth);
    definition->fullHeight = TruncateToInt(frame.fullHeight);
    return definition;
}

std::unique_ptr<SpriteDef> SpriteDef::FromJson(const JsonObjectCollection& object)
{
    auto definition = std::make_unique<SpriteDef>();
    const JsonObject* w = object.Find("w");
    const JsonObject* h = object.Find("h");
    const float fullWidth = w ? w->ToFloat() : 0.0f;
    const float fullHeight = h ? h->ToFloat() : 0.0f;
    if (const JsonObjectCollection* region = object.FindObject("region")) {
        const auto member = [region](const char* key) {
            const JsonObject* value = region->Find(key);
            return value ? value->ToFloat() : 0.0f;
        };
        definition->width = TruncateToInt(member("w"));
        definition->height = TruncateToInt(member("h"));
        definition->offsetX = TruncateToInt(-member("x"));
        definition->offsetY = TruncateToInt(-member("y"));
    } else {
        definition->width = TruncateToInt(fullWidth);
        definition->height = TruncateToInt(fullHeight);
    }
    definition->fullWidth = TruncateToInt(fullWidth);
    definition->fullHeight = TruncateToInt(fullHeight);
    definition->scale = ReadSideFileScale(object);
    const JsonObject* atlas = object.Find("atlas");
    definition->atlas = atlas ? atlas->ToInt() : 0;
    return definition;
}

}
