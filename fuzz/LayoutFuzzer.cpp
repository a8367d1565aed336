// Layout files (".ui2"): every layout of the document built, sized, attached
// (which starts its default animation) and updated. After a line "#anim" the
// input goes on with an animation file whose animations the layouts' own
// "animations" may name.
#include "engine/io/MemoryStream.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonValueTextReader.h"
#include "engine/ui/UIAnimationsManager.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIManager.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "fuzz/FuzzSupport.h"

#include <vector>

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    const std::string input = Fuzzing::InputOf(data, size);
    const size_t split = input.find("\n#anim\n");
    const std::string layouts = input.substr(0, split);
    const std::string animations = split == std::string::npos ? std::string() : input.substr(split + 7);

    UIAnimationsManager keyframes;
    if (!animations.empty()) {
        MemoryStream stream(animations.data(), static_cast<int32_t>(animations.size()));
        Json::TextReader reader(&stream);
        keyframes.AddDocument(StringT<char>("UI/fuzz.anim"), reader.Read());
    }
    UIServices::Get().animations = [&keyframes] { return &keyframes; };

    UIManager manager;
    UIManager::SetInstance(&manager);
    manager.AddDocumentText(StringT<char>(layouts.data(), static_cast<int32_t>(layouts.size())));
    // The names as the document gives them, to build each layout once.
    std::vector<StringT<char>> names;
    std::unique_ptr<JsonObject> document = JsonReader::ReadMemory(layouts.data(), static_cast<int32_t>(layouts.size()));
    const JsonObjectCollection* root = document ? document->AsObject() : nullptr;
    if (const JsonArrayCollection* list = root ? root->FindArray("layouts") : nullptr) {
        for (const auto& item : list->GetItems()) {
            const JsonObjectCollection* layout = item ? item->AsObject() : nullptr;
            if (layout && names.size() < 16)
                names.push_back(layout->GetString("_name", StringT<char>()));
        }
    }
    for (const StringT<char>& name : names) {
        std::unique_ptr<UILayout> layout = LoadLayoutWidget(name);
        if (!layout)
            continue;
        layout->SetSize(800.0f, 600.0f);
        layout->OnAttached();
        for (int i = 0; i < 4; ++i)
            layout->OnUpdate(0.25f);
    }
    WidgetDeletionManager::FlushAll();
    UIManager::SetInstance(nullptr);
    UIServices::Get().animations = nullptr;
    return 0;
}
