#include "engine/ui/UIManager.h"

#include "engine/core/Array.h"
#include "engine/core/Log.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/json/JsonTextReader.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIServices.h"

#include <algorithm>

namespace Kest {

namespace {

UIManager* g_instance = nullptr;

}

UIManager::UIManager() : m_loader(std::make_unique<UILayoutLoader>()) {}

UIManager::~UIManager()
{
    if (g_instance == this)
        g_instance = nullptr;
}

UIManager* UIManager::GetInstance()
{
    return g_instance;
}

void UIManager::SetInstance(UIManager* manager)
{
    g_instance = manager;
}

bool UIManager::AddDocument(std::unique_ptr<JsonObject> document)
{
    const JsonObjectCollection* root = document ? document->AsObject() : nullptr;
    const JsonArrayCollection* layouts = root ? root->FindArray("layouts") : nullptr;
    if (!layouts)
        return false;
    for (const auto& item : layouts->GetItems()) {
        const JsonObjectCollection* layout = item ? item->AsObject() : nullptr;
        if (!layout)
            continue;
        const StringT<char> name = layout->GetString("_name", StringT<char> {});
        if (!name.IsEmpty())
            m_layouts[name] = layout;
    }
    m_documents.push_back(std::move(document));
    return true;
}

bool UIManager::AddDocumentText(const StringT<char>& text)
{
    MemoryStream stream(text.c_str(), text.Size());
    return AddDocument(JsonTextReader::ReadStream(&stream));
}

int32_t UIManager::LoadFolder(const StringT<char>& folder)
{
    RootFileSystem* root = RootFileSystem::GetInstance();
    if (!root)
        return 0;
    Array<StringT<char>> paths;
    root->ListFiles(folder, StringT<char>(".ui2"), paths);
    int32_t kept = 0;
    for (const StringT<char>& path : paths) {
        std::unique_ptr<Stream> stream = root->OpenFile(path);
        if (stream && AddDocument(JsonTextReader::ReadStream(stream.get())))
            ++kept;
    }
    return kept;
}

const JsonObjectCollection* UIManager::FindLayout(const StringT<char>& name) const
{
    auto found = m_layouts.find(name);
    return found == m_layouts.end() ? nullptr : found->second;
}

void UIManager::ReplaceLayout(const StringT<char>& name, const StringT<char>& replacement)
{
    const JsonObjectCollection* description = FindLayout(replacement);
    if (description)
        m_layouts[name] = description;
    else
        m_layouts.erase(name);
}

std::unique_ptr<UILayout> UIManager::CreateLayout(const StringT<char>& name)
{
    const JsonObjectCollection* description = FindLayout(name);
    if (!description)
        return nullptr;
    // Layout-based widgets build their layouts while the layout holding them
    // is being built; one that recurs would be built without end.
    if (IsBuilding(name)) {
        Log("[UIManager]: layout '%s' contains itself, not built again.\n", name.c_str());
        return nullptr;
    }
    m_building.push_back(name);
    std::unique_ptr<UILayout> layout = m_loader->BuildLayout(name, *description);
    m_building.pop_back();
    return layout;
}

bool UIManager::IsBuilding(const StringT<char>& name) const
{
    return std::find(m_building.begin(), m_building.end(), name) != m_building.end();
}

void UIManager::SetLoader(std::unique_ptr<UILayoutLoader> loader)
{
    if (loader)
        m_loader = std::move(loader);
}

std::unique_ptr<UILayout> LoadLayoutWidget(const StringT<char>& name)
{
    UIManager* manager = UIManager::GetInstance();
    if (name.IsEmpty() || !manager)
        return nullptr;
    if (UIServices::Get().mobileDevice) {
        static const char suffix[] = "Mobile";
        StringT<char> first = name;
        StringT<char> second = name;
        if (name.EndsWith(StringViewT<char>(suffix)))
            second = name.Left(name.Size() - 6);
        else
            first = name + suffix;
        if (std::unique_ptr<UILayout> layout = manager->CreateLayout(first))
            return layout;
        return manager->CreateLayout(second);
    }
    return manager->CreateLayout(name);
}

}
