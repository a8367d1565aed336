#include "engine/resources/SharedTextureAtlasLoader.h"

#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonTextReader.h"
#include "engine/resources/ResourceLoadingTask.h"
#include "engine/resources/SharedTextureAtlas.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureLoader.h"
#include "engine/text/Format.h"

#include <set>

namespace Kest {

namespace {

const char* const kMissedPage = "Missed texture atlas page";

int32_t IntMember(const JsonObjectCollection& object, const char* key)
{
    const JsonObject* value = object.Find(key);
    return value ? value->ToInt() : 0;
}

StringT<char> StringMember(const JsonObjectCollection& object, const char* key)
{
    const JsonObject* value = object.Find(key);
    return value ? value->ToString() : StringT<char>();
}

class SharedTextureAtlasLoadingTask : public ResourceLoadingTask {
public:
    explicit SharedTextureAtlasLoadingTask(const std::shared_ptr<SharedTextureAtlas>& atlas)
        : ResourceLoadingTask(atlas)
        , m_atlas(atlas)
    {
    }

    bool Load(std::vector<ResourceRequest>& requests) override
    {
        m_pageNames.clear();
        RootFileSystem* root = RootFileSystem::GetInstance();
        if (!root) {
            m_atlas->SetError("Unable to find textures for atlas");
            return false;
        }
        switch (FindPagesBySuffix(*root)) {
        case PageSearch::Failed:
            return false;
        case PageSearch::NotFound:
            if (!FindPagesByImageFiles())
                return false;
            break;
        case PageSearch::Found:
            break;
        }
        for (const StringT<char>& name : m_pageNames)
            requests.push_back({ Texture::StaticMetainfo(), name });
        return true;
    }

    bool Finish(const std::vector<T3ResourcePtr>& dependencies) override
    {
        for (const StringT<char>& name : m_pageNames) {
            const T3ResourcePtr* page = nullptr;
            for (const T3ResourcePtr& dependency : dependencies) {
                if (dependency && dependency->IsKindOf(Texture::StaticMetainfo()) && dependency->GetName() == name) {
                    page = &dependency;
                    break;
                }
            }
            // A page left out would shift every later page onto the wrong
            // frames, so the atlas is not used at all.
            if (!page) {
                m_atlas->SetError("Unable to use texture atlas page");
                return false;
            }
            m_atlas->AddPage(std::static_pointer_cast<Texture>(*page));
        }
        if (!m_atlas->BindPages()) {
            m_atlas->SetError("Unable to use texture atlas page");
            return false;
        }
        return true;
    }

private:
    StringT<char> PageName(int32_t page) const
    {
        return page == 0 ? m_atlas->GetName() : m_atlas->GetName() + StringFormat("%d", page);
    }

    enum class PageSearch { NotFound, Found, Failed };

    // Pages stored without extension or as KTX or DDS files: the first kind
    // that page 0 has decides, and every page must have it.
    PageSearch FindPagesBySuffix(RootFileSystem& root)
    {
        for (const char* suffix : { "", ".ktx", ".dds" }) {
            if (!root.Exists(m_atlas->GetName() + suffix))
                continue;
            for (int32_t page = 0; page < m_atlas->GetPageCount(); ++page) {
                const StringT<char> name = PageName(page);
                if (!root.Exists(name + suffix)) {
                    m_pageNames.clear();
                    m_atlas->SetError(kMissedPage);
                    return PageSearch::Failed;
                }
                m_pageNames.push_back(name);
            }
            return PageSearch::Found;
        }
        return PageSearch::NotFound;
    }

    // Pages stored as plain images (PNG, JPEG, WebP, TGA or a colour and alpha
    // pair) are found by the texture loader's own file rules.
    bool FindPagesByImageFiles()
    {
        StringT<char> imagePath;
        StringT<char> alphaPath;
        if (!TextureLoader::ResolveImageFiles(m_atlas->GetName(), imagePath, alphaPath)) {
            m_atlas->SetError("Unable to find textures for atlas");
            return false;
        }
        for (int32_t page = 0; page < m_atlas->GetPageCount(); ++page) {
            const StringT<char> name = PageName(page);
            if (!TextureLoader::ResolveImageFiles(name, imagePath, alphaPath)) {
                m_pageNames.clear();
                m_atlas->SetError(kMissedPage);
                return false;
            }
            m_pageNames.push_back(name);
        }
        return true;
    }

    std::shared_ptr<SharedTextureAtlas> m_atlas;
    std::vector<StringT<char>> m_pageNames;
};

}

SharedTextureAtlasLoader::~SharedTextureAtlasLoader() = default;

T3ResourcePtr SharedTextureAtlasLoader::CreateResource(const Metainfo* type, const StringT<char>& name,
                                                       StringT<char>& error)
{
    if (type != SharedTextureAtlas::StaticMetainfo())
        return nullptr;
    const StringT<char> jsonName = name + ".json";
    RootFileSystem* root = RootFileSystem::GetInstance();
    if (!root || !root->IsPresent(jsonName)) {
        error = StringFormat("Unable to resolve json file '%s'.", jsonName.c_str());
        return nullptr;
    }
    float scale = 1.0f;
    std::unique_ptr<Stream> stream = root->OpenFile(jsonName, scale);
    if (!stream) {
        error = StringFormat("Unable to open json file '%s'.", jsonName.c_str());
        return nullptr;
    }
    std::unique_ptr<JsonObject> document = JsonTextReader::ReadStream(stream.get());
    stream.reset();
    if (!document) {
        error = StringFormat("Unable to read json file '%s'.", jsonName.c_str());
        return nullptr;
    }
    const JsonObjectCollection* rootObject = document->AsObject();
    const JsonArrayCollection* sequences = rootObject ? rootObject->FindArray("sequences") : nullptr;
    if (!sequences || sequences->GetCount() == 0) {
        error = StringFormat("No anim sequences found in animation file '%s'.", jsonName.c_str());
        return nullptr;
    }

    int32_t total = 0;
    for (int32_t s = 0; s < sequences->GetCount(); ++s) {
        const JsonObject* sequence = sequences->GetAt(s);
        const JsonArrayCollection* frames = sequence && sequence->AsObject() ? sequence->AsObject()->FindArray("frames") : nullptr;
        total += frames ? frames->GetCount() : 0;
    }
    Array<AtlasFrame> table(TextureAtlasBase::FrameGrowStep);
    table.Reserve(total);
    std::set<int32_t> pages;
    for (int32_t s = 0; s < sequences->GetCount(); ++s) {
        const JsonObject* sequenceValue = sequences->GetAt(s);
        const JsonObjectCollection* sequence = sequenceValue ? sequenceValue->AsObject() : nullptr;
        if (!sequence)
            continue;
        const StringT<char> group = StringMember(*sequence, "name");
        const JsonArrayCollection* frames = sequence->FindArray("frames");
        for (int32_t f = 0; frames && f < frames->GetCount(); ++f) {
            const JsonObject* frameValue = frames->GetAt(f);
            const JsonObjectCollection* record = frameValue ? frameValue->AsObject() : nullptr;
            static const JsonObjectCollection empty;
            const JsonObjectCollection& source = record ? *record : empty;
            AtlasFrame frame;
            frame.page = IntMember(source, "page");
            if (frame.page < 0) {
                error = StringFormat("Invalid frame page '%i' in json file '%s'.", frame.page, jsonName.c_str());
                return nullptr;
            }
            frame.x = IntMember(source, "x");
            frame.y = IntMember(source, "y");
            frame.w = IntMember(source, "w");
            frame.h = IntMember(source, "h");
            frame.width = static_cast<float>(frame.w);
            frame.height = static_cast<float>(frame.h);
            frame.fullWidth = static_cast<float>(IntMember(source, "ow"));
            frame.fullHeight = static_cast<float>(IntMember(source, "oh"));
            frame.offsetX = -static_cast<float>(IntMember(source, "ox"));
            frame.offsetY = -static_cast<float>(IntMember(source, "oy"));
            frame.name = group + "/" + StringMember(source, "name");
            pages.insert(frame.page);
            table.Add(std::move(frame));
        }
    }
    int32_t pageCount = 0;
    for (int32_t page : pages) {
        if (page != pageCount) {
            error = StringFormat("Missed frame page '%i' in json file '%s'.", page, jsonName.c_str());
            return nullptr;
        }
        ++pageCount;
    }

    auto atlas = std::make_shared<SharedTextureAtlas>();
    atlas->SetScale(scale);
    atlas->SetName(name);
    atlas->SetFrames(table);
    atlas->SetPageCount(pageCount);
    return atlas;
}

std::unique_ptr<ResourceLoadingTask> SharedTextureAtlasLoader::CreateLoadingTask(const T3ResourcePtr& resource)
{
    if (!resource || !resource->IsKindOf(SharedTextureAtlas::StaticMetainfo()))
        return nullptr;
    return std::make_unique<SharedTextureAtlasLoadingTask>(std::static_pointer_cast<SharedTextureAtlas>(resource));
}

}
