#include "engine/resources/ImageSideFile.h"

#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/json/JsonTextReader.h"

#include <cmath>
#include <cstdint>

namespace Kest {

std::unique_ptr<JsonObject> ReadImageSideFile(const StringT<char>& name)
{
    RootFileSystem* root = RootFileSystem::GetInstance();
    if (!root)
        return nullptr;
    std::unique_ptr<Stream> stream = root->OpenFile(name + ".image");
    if (!stream)
        return nullptr;
    return JsonTextReader::ReadStream(stream.get());
}

int32_t TruncateToInt(float value)
{
    if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f)
        return 0;
    return static_cast<int32_t>(value);
}

float ReadSideFileScale(const JsonObjectCollection& object)
{
    const JsonObject* scale = object.Find("scale");
    return scale && !scale->IsNull() ? scale->ToFloat() : 1.0f;
}

}
