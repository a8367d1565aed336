// The effect definitions file, read by the effect factory against a device
// that draws nothing, and each defined effect asked for.
#include "engine/graphics/ImageData.h"
#include "engine/json/JsonObject.h"
#include "engine/render/Effect.h"
#include "engine/render/EffectFactory.h"
#include "engine/render/JsonMemberList.h"
#include "engine/render/RenderDevice.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

namespace {

class NullDevice : public RenderDevice {
public:
    ImageData& ReadPixels(ImageData& destination, const RectI&) override { return destination; }
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    static Fuzzing::FuzzFiles files({ EffectFactory::DefinitionsPath });
    const std::string input = Fuzzing::InputOf(data, size);
    files.Set(EffectFactory::DefinitionsPath, input);
    NullDevice device;
    EffectFactory factory;
    factory.SetRenderDevice(&device);
    factory.LoadDefinitions();
    JsonMemberList effects;
    if (effects.Read(input.data(), static_cast<int32_t>(input.size()))) {
        for (const JsonMemberList::Member& effect : effects.GetMembers())
            factory.CreateEffect(effect.name);
    }
    factory.Clear();
    return 0;
}
