#include "engine/resources/Animation.h"

#include "engine/core/Log.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/Stream.h"
#include "engine/io/ZipArchive.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/json/JsonReader.h"
#include "engine/resources/Bitmap.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/text/NameHash.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceManagerHost.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/Texture.h"
#include "engine/graphics/TextureImage.h"
#include "engine/text/Format.h"
#include "engine/xml/XmlNodeType.h"
#include "engine/xml/XmlReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Kest {

namespace {

// Descriptors that leave the rate out, or give one below 1, play at this.
constexpr int32_t DefaultFps = 15;

char ToLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(const StringT<char>& text, const char* literal)
{
    int32_t i = 0;
    for (; literal[i]; ++i) {
        if (i >= text.size() || ToLowerAscii(text[i]) != ToLowerAscii(literal[i]))
            return false;
    }
    return i == text.size();
}

ResourceManager* ManagerOf(const ResourceBase* resource)
{
    if (resource && resource->GetOwner())
        return resource->GetOwner();
    return ResourceManager::Current();
}

void RunOnMainThread(ResourceManager* manager, std::function<void()> task)
{
    ResourceManagerHost* host = manager ? manager->GetHost() : nullptr;
    if (host)
        host->RunOnMainThread(std::move(task), true);
    else
        task();
}

// The text of an attribute, or null when the element lacks it.
const StringT<char>* FindAttribute(const XmlReader& reader, const char* name)
{
    const int32_t index = reader.FindAttributeNoCase(name);
    return index < 0 ? nullptr : &reader.GetAttributeValue(index);
}

// Four integers, each decimal, "0x" hexadecimal or leading-0 octal; all four
// must convert.
bool ParseRect(const StringT<char>* text, RectI& out)
{
    if (!text)
        return false;
    int values[4];
    if (std::sscanf(text->c_str(), "%i %i %i %i", &values[0], &values[1], &values[2], &values[3]) != 4)
        return false;
    out = { values[0], values[1], values[2], values[3] };
    return true;
}

bool ParseFloats(const StringT<char>* text, float* out, int count)
{
    if (!text)
        return false;
    float values[4] {};
    const int read = count == 2 ? std::sscanf(text->c_str(), "%f %f", &values[0], &values[1])
                                : std::sscanf(text->c_str(), "%f %f %f %f", &values[0], &values[1], &values[2],
                                              &values[3]);
    if (read != count)
        return false;
    std::copy(values, values + count, out);
    return true;
}

int32_t ParseDecimal(const StringT<char>* text, int32_t fallback)
{
    if (!text || text->IsEmpty())
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(text->c_str(), &end, 10);
    return end == text->c_str() ? fallback : static_cast<int32_t>(value);
}

// Reads past the rest of the element whose start tag is current.
void ConsumeElement(XmlReader& reader)
{
    int32_t level = 1;
    while (level > 0 && reader.Read()) {
        if (reader.GetNodeType() == XmlNodeType::Element)
            ++level;
        else if (reader.GetNodeType() == XmlNodeType::EndElement)
            --level;
    }
}

AnimationFrame ReadFrame(const XmlReader& reader)
{
    AnimationFrame frame;
    if (const StringT<char>* name = FindAttribute(reader, "name"))
        frame.name = *name;
    frame.pageIndex = ParseDecimal(FindAttribute(reader, "texture"), 0);
    if (!ParseRect(FindAttribute(reader, "rectangle"), frame.rect))
        frame.rect = { 0, 0, 1, 1 };
    if (!ParseRect(FindAttribute(reader, "source-rect"), frame.sourceRect))
        frame.sourceRect = { 0, 0, frame.rect.width, frame.rect.height };
    float offset[2] {};
    if (ParseFloats(FindAttribute(reader, "offset"), offset, 2)) {
        frame.offsetX = offset[0];
        frame.offsetY = offset[1];
    }
    float bounds[4] {};
    if (ParseFloats(FindAttribute(reader, "bounds"), bounds, 4))
        frame.bounds = { bounds[0], bounds[1], bounds[2], bounds[3] };
    else
        frame.bounds = { frame.offsetX, frame.offsetY, static_cast<float>(frame.rect.width),
                         static_cast<float>(frame.rect.height) };
    return frame;
}

// Halves away from zero.
int32_t RoundToInt(float value)
{
    return static_cast<int32_t>(std::lround(value));
}

int32_t IntMember(const JsonObjectCollection& object, const char* name)
{
    const JsonObject* value = object.Find(name);
    return value ? value->ToInt() : 0;
}

float FloatMember(const JsonObjectCollection& object, const char* name)
{
    const JsonObject* value = object.Find(name);
    return value ? value->ToFloat() : 0.0f;
}

StringT<char> StringMember(const JsonObjectCollection& object, const char* name)
{
    const JsonObject* value = object.Find(name);
    return value ? value->ToString() : StringT<char>();
}

}

Animation::~Animation()
{
    for (auto& page : m_pages)
        page->Unload();
    ClearSequences();
}

void Animation::Unload()
{
    for (auto& page : m_pages)
        page->Unload();
}

void Animation::Touch()
{
    ResourceBase::Touch();
    for (auto& page : m_pages)
        page->Touch();
}

void Animation::SetPagesUserValue(int32_t value)
{
    for (auto& page : m_pages)
        page->SetUserValue(value);
}

uint32_t Animation::NameKey(const StringT<char>& name)
{
    return HashName(name);
}

uint32_t Animation::FoldedNameKey(const StringT<char>& name)
{
    return HashName(name, true);
}

StringT<char> Animation::ArchivePathOf(const StringT<char>& name)
{
    const int32_t length = name.size();
    const bool hasSuffix = length >= 4 && EqualsNoCase(name.Substring(length - 4, 4), ".apk");
    return hasSuffix ? name : name + ".apk";
}

AnimationSequence* Animation::FindSequence(const StringT<char>& name, bool ignoreCase) const
{
    const auto& map = ignoreCase ? m_foldedNames : m_exactNames;
    auto found = map.find(ignoreCase ? FoldedNameKey(name) : NameKey(name));
    return found == map.end() ? nullptr : found->second;
}

void Animation::RegisterSequence(std::unique_ptr<AnimationSequence> sequence)
{
    AnimationSequence* raw = sequence.get();
    m_sequences.push_back(std::move(sequence));
    m_exactNames[NameKey(raw->GetName())] = raw;
    m_foldedNames[FoldedNameKey(raw->GetName())] = raw;
}

void Animation::ClearSequences()
{
    m_exactNames.clear();
    m_foldedNames.clear();
    m_sequences.clear();
}

std::unique_ptr<Bitmap> Animation::MakePage(const StringT<char>& name) const
{
    auto page = std::make_unique<Bitmap>();
    page->SetName(name);
    page->SetLazy(GetLazy());
    page->SetOwner(GetOwner());
    page->SetValid(true);
    return page;
}

void Animation::Load()
{
    ResourceManager* manager = ManagerOf(this);
    if (!manager) {
        m_failed = true;
        return;
    }
    const StringT<char>& name = GetName();
    const StringT<char> archivePath = ArchivePathOf(name);
    if (manager->FileExists(archivePath)) {
        float scale = 1.0f;
        std::unique_ptr<ZipArchive> archive = ZipArchive::Open(manager->OpenFile(archivePath, scale));
        if (!archive) {
            m_failed = true;
            return;
        }
        m_contentScale = scale;
        ReadArchive(*archive);
    } else if (manager->FileExists(name + ".desc")) {
        ReadDescFile();
    } else if (manager->FileExists(name + ".json")) {
        ReadJson();
    } else {
        ReadFolder();
    }
}

void Animation::ReadArchive(ZipArchive& archive)
{
    const StringT<char>& name = GetName();
    if (!archive.LocateEntry("Descriptor.xml")) {
        Log("[Animation]: error: Descriptor not found in animation file: '%s'.\n", name.c_str());
        return;
    }
    std::unique_ptr<Stream> descriptor = archive.OpenCurrentEntry();
    if (!descriptor) {
        Log("[Animation]: error: Failed opening zipped file.\n");
        return;
    }
    ReadDescriptor(*descriptor);

    const bool lazy = GetLazy() != 0;
    for (int32_t i = 0;; ++i) {
        const StringT<char> entry = StringFormat("%02i.png", static_cast<int>(i));
        if (!archive.LocateEntry(entry))
            break;
        std::unique_ptr<Stream> stream = archive.OpenCurrentEntry();
        if (!stream)
            break;
        if (lazy) {
            // Only the header now; the pixels wait in the archive until drawn.
            ImageInfo info;
            if (!ReadImageInfo(*stream, &info))
                continue;
            std::unique_ptr<Bitmap> page = MakePage(name);
            page->SetSize(info.width, info.height);
            page->SetScale(m_contentScale);
            page->SetEntryName(entry);
            page->SetArchivePage(true);
            page->SetOwnsSubTexture(true);
            m_pages.push_back(std::move(page));
            continue;
        }
        ImageData image;
        if (!image.ReadPng(*stream, nullptr))
            return;
        m_decodedImages.push_back(std::move(image));
        m_decodedNames.push_back(entry);
    }
    if (!lazy) {
        for (size_t i = 0; i < m_decodedImages.size(); ++i) {
            std::unique_ptr<Bitmap> page = MakePage(name);
            page->SetSize(m_decodedImages[i].GetWidth(), m_decodedImages[i].GetHeight());
            page->SetEntryName(m_decodedNames[i]);
            page->SetArchivePage(true);
            page->SetOwnsSubTexture(true);
            m_pages.push_back(std::move(page));
        }
        RunOnMainThread(ManagerOf(this), [this]() { RunTextureStep(); });
    }
    FinishLoading();
}

void Animation::RunTextureStep()
{
    const size_t count = std::min(m_decodedImages.size(), m_pages.size());
    for (size_t i = 0; i < count; ++i) {
        auto texture = std::make_shared<Texture>(GetName());
        texture->SetName(GetName());
        if (!texture->CreateFromImage(m_decodedImages[i]))
            return;
        texture->SetScale(m_contentScale);
        texture->SetImagePath(m_pages[i]->GetEntryName());
        std::shared_ptr<SubTexture> subTexture = SubTexture::Create();
        subTexture->SetName(GetName());
        subTexture->SetTexture(texture, RectI { 0, 0, texture->GetWidth(), texture->GetHeight() }, true);
        m_pages[i]->SetSubTexture(std::move(subTexture));
    }
}

void Animation::ReadDescriptor(Stream& stream)
{
    ClearSequences();
    XmlReader reader(stream);
    while (reader.Read()) {
        if (reader.GetNodeType() == XmlNodeType::Element && EqualsNoCase(reader.GetName(), "sequence"))
            ReadSequence(reader);
    }
    if (m_sequences.empty())
        m_failed = true;
}

void Animation::ReadSequence(XmlReader& reader)
{
    StringT<char> name;
    if (const StringT<char>* text = FindAttribute(reader, "name"))
        name = *text;
    int32_t fps = ParseDecimal(FindAttribute(reader, "fps"), DefaultFps);
    if (fps < 1)
        fps = DefaultFps;

    std::vector<AnimationFrame> frames;
    RectF bounds;
    bool closed = false;
    while (reader.Read()) {
        const XmlNodeType type = reader.GetNodeType();
        if (type == XmlNodeType::EndElement) {
            closed = true;
            break;
        }
        if (type != XmlNodeType::Element)
            continue;
        if (EqualsNoCase(reader.GetName(), "frame")) {
            AnimationFrame frame = ReadFrame(reader);
            const float left = frame.offsetX;
            const float top = frame.offsetY;
            const float right = left + static_cast<float>(frame.rect.width);
            const float bottom = top + static_cast<float>(frame.rect.height);
            if (frames.empty()) {
                bounds = { left, top, static_cast<float>(frame.rect.width), static_cast<float>(frame.rect.height) };
            } else {
                const float x0 = std::min(bounds.x, left);
                const float y0 = std::min(bounds.y, top);
                const float x1 = std::max(bounds.x + bounds.width, right);
                const float y1 = std::max(bounds.y + bounds.height, bottom);
                bounds = { x0, y0, x1 - x0, y1 - y0 };
            }
            frames.push_back(std::move(frame));
        }
        // "tag" and unknown elements alike: their content is dropped.
        ConsumeElement(reader);
    }
    if (!closed || name.IsEmpty())
        return;
    auto sequence = std::make_unique<AnimationSequence>(this, name, fps);
    sequence->GetFrames() = std::move(frames);
    sequence->SetBounds(bounds);
    RegisterSequence(std::move(sequence));
}

void Animation::ReadDescFile()
{
    ResourceManager* manager = ManagerOf(this);
    const StringT<char>& name = GetName();
    float scale = 1.0f;
    std::unique_ptr<Stream> stream = manager->OpenFile(name + ".desc", scale);
    if (!stream)
        return;
    ReadDescriptor(*stream);
    if (m_failed)
        return;
    m_contentScale = scale;
    for (int32_t i = 0;; ++i) {
        const StringT<char> pageName = name + StringFormat("%02i", static_cast<int>(i));
        ImageData image;
        // The page after the last one is always missing: that is no error.
        if (!manager->LoadImage(pageName, image, true))
            break;
        std::unique_ptr<Bitmap> page = MakePage(pageName);
        page->SetSize(image.GetWidth(), image.GetHeight());
        page->SetScale(image.GetScale());
        page->SetFormat(image.GetFormat());
        page->SetImage(image);
        m_pages.push_back(std::move(page));
    }
    FinishLoading();
}

void Animation::ReadJson()
{
    ResourceManager* manager = ManagerOf(this);
    const StringT<char>& name = GetName();
    float scale = 1.0f;
    std::unique_ptr<Stream> stream = manager->OpenFile(name + ".json", scale);
    std::unique_ptr<JsonObject> root = stream ? JsonReader::ReadStream(stream.get()) : nullptr;
    if (!root || !root->IsObject()) {
        m_failed = true;
        return;
    }
    ClearSequences();
    if (const JsonArrayCollection* sequences = root->AsObject()->FindArray("sequences")) {
        for (int32_t s = 0; s < sequences->GetCount(); ++s) {
            const JsonObject* item = sequences->GetAt(s);
            if (!item || !item->IsObject())
                continue;
            const JsonObjectCollection& object = *item->AsObject();
            auto sequence = std::make_unique<AnimationSequence>(this, StringMember(object, "name"),
                                                                RoundToInt(FloatMember(object, "fps")));
            if (const JsonArrayCollection* frames = object.FindArray("frames")) {
                for (int32_t f = 0; f < frames->GetCount(); ++f) {
                    const JsonObject* frameItem = frames->GetAt(f);
                    if (!frameItem || !frameItem->IsObject())
                        continue;
                    const JsonObjectCollection& data = *frameItem->AsObject();
                    AnimationFrame frame;
                    frame.name = StringMember(data, "name");
                    frame.pageIndex = IntMember(data, "page");
                    frame.rect = { IntMember(data, "x"), IntMember(data, "y"), IntMember(data, "w"),
                                   IntMember(data, "h") };
                    frame.sourceRect = { IntMember(data, "ox"), IntMember(data, "oy"), IntMember(data, "ow"),
                                         IntMember(data, "oh") };
                    frame.offsetX = -FloatMember(data, "originx") - static_cast<float>(frame.sourceRect.x);
                    frame.offsetY = -FloatMember(data, "originy") - static_cast<float>(frame.sourceRect.y);
                    sequence->GetFrames().push_back(std::move(frame));
                }
            }
            RegisterSequence(std::move(sequence));
        }
    }
    m_contentScale = scale;
    for (int32_t i = 0;; ++i) {
        const StringT<char> pageName = i == 0 ? name : name + StringFormat("%i", static_cast<int>(i));
        Bitmap* page = manager->GetTexture(pageName, ResourceManager::UngroupedName, true, GetLazy());
        if (!page)
            break;
        page->SetScale(scale);
        m_pages.emplace_back(page);
    }
    FinishLoading();
}

void Animation::ReadFolder()
{
    ResourceManager* manager = ManagerOf(this);
    const StringT<char>& name = GetName();
    Array<StringT<char>> listed;
    manager->ListFiles(name, listed);
    // (path relative to N, path as listed), in byte order of the relative path.
    std::vector<std::pair<StringT<char>, StringT<char>>> relative;
    for (int32_t i = 0; i < listed.Count(); ++i) {
        const StringT<char>& path = listed[i];
        int32_t start = name.size();
        if (start < path.size() && (path[start] == '/' || path[start] == '\\'))
            ++start;
        relative.emplace_back(path.Substring(start, path.size() - start), path);
    }
    std::sort(relative.begin(), relative.end());

    for (const auto& [path, fullPath] : relative) {
        int32_t separator = -1;
        for (int32_t i = path.size() - 1; i >= 0; --i) {
            if (path[i] == '/' || path[i] == '\\') {
                separator = i;
                break;
            }
        }
        const StringT<char> sequenceName = separator < 0 ? StringT<char>("default") : path.Substring(0, separator);
        AnimationSequence* sequence = FindSequence(sequenceName, true);
        if (!sequence) {
            RegisterSequence(std::make_unique<AnimationSequence>(this, sequenceName, DefaultFps));
            sequence = m_sequences.back().get();
        }
        // The listed path rather than N + "/" + P: a sibling folder that
        // shares the prefix (N + "2/...") has no '/' after N.
        ImageData image;
        if (!manager->LoadImage(fullPath, image, true))
            continue;
        std::unique_ptr<Bitmap> page = MakePage(fullPath);
        page->SetSize(image.GetWidth(), image.GetHeight());
        page->SetScale(image.GetScale());
        page->SetFormat(image.GetFormat());
        page->SetImage(image);

        AnimationFrame frame;
        frame.page = page.get();
        frame.pageIndex = static_cast<int32_t>(m_pages.size());
        int32_t dot = path.size() - 1;
        while (dot >= 0 && path[dot] != '.')
            --dot;
        frame.name = dot < 0 ? path : path.Substring(0, dot);
        const int32_t width = page->GetWidth();
        const int32_t height = page->GetHeight();
        frame.rect = { 0, 0, width, height };
        frame.sourceRect = frame.rect;
        const float pageScale = page->GetScale();
        frame.offsetX = -static_cast<float>(width) * 0.5f / pageScale;
        frame.offsetY = -static_cast<float>(height) * 0.5f / pageScale;
        sequence->GetFrames().push_back(std::move(frame));
        m_pages.push_back(std::move(page));
    }
}

void Animation::FinishLoading()
{
    const StringT<char>& name = GetName();
    if (m_sequences.empty()) {
        Log("[Animation]: error: No anim sequences found in animation file: '%s'.\n", name.c_str());
        m_failed = true;
        return;
    }
    if (m_pages.empty()) {
        Log("[Animation]: error: No textures found in animation file: '%s'.\n", name.c_str());
        m_failed = true;
        return;
    }
    const int32_t pageCount = GetPageCount();
    for (const auto& sequence : m_sequences) {
        for (const AnimationFrame& frame : sequence->GetFrames()) {
            if (frame.pageIndex < 0 || frame.pageIndex >= pageCount)
                m_failed = true;
        }
    }
    if (m_failed) {
        ClearSequences();
        return;
    }
    for (const auto& sequence : m_sequences) {
        for (AnimationFrame& frame : sequence->GetFrames()) {
            frame.page = m_pages[static_cast<size_t>(frame.pageIndex)].get();
            const float scale = frame.page->GetScale();
            frame.offsetX /= scale;
            frame.offsetY /= scale;
            frame.bounds = { frame.bounds.x / scale, frame.bounds.y / scale, frame.bounds.width / scale,
                             frame.bounds.height / scale };
        }
    }
}

namespace {

// The inflated entry of a page of an animation pack, with the mount scale of
// the pack; null when the pack or the entry cannot be read.
std::unique_ptr<Stream> OpenPackEntry(const StringT<char>& archivePath, const StringT<char>& entryName,
                                      Bitmap* bitmap, float& scale)
{
    if (archivePath.IsEmpty() || entryName.IsEmpty() || !bitmap)
        return nullptr;
    ResourceManager* manager = ManagerOf(bitmap);
    if (!manager)
        return nullptr;
    scale = 1.0f;
    std::unique_ptr<ZipArchive> archive = ZipArchive::Open(manager->OpenFile(archivePath, scale));
    if (!archive || !archive->LocateEntry(entryName))
        return nullptr;
    return archive->OpenCurrentEntry();
}

void AttachWholeTexture(Bitmap* bitmap, std::shared_ptr<Texture> texture)
{
    std::shared_ptr<SubTexture> subTexture = SubTexture::Create();
    const RectI whole { 0, 0, texture->GetWidth(), texture->GetHeight() };
    subTexture->SetTexture(std::move(texture), whole, true);
    bitmap->SetSubTexture(std::move(subTexture));
}

}

bool Animation::LoadPackedImage(const StringT<char>& archivePath, const StringT<char>& entryName, Bitmap* bitmap)
{
    float scale = 1.0f;
    std::unique_ptr<Stream> stream = OpenPackEntry(archivePath, entryName, bitmap, scale);
    if (!stream)
        return false;
    ImageData image;
    if (!image.ReadPng(*stream, nullptr))
        return false;
    image.SetScale(scale);
    auto texture = std::make_shared<Texture>(entryName);
    texture->SetName(entryName);
    if (texture->CreateFromImage(image)) {
        texture->SetImagePath(bitmap->GetEntryName());
        AttachWholeTexture(bitmap, std::move(texture));
    }
    return true;
}

bool Animation::LoadPackedTextureImage(const StringT<char>& archivePath, const StringT<char>& entryName,
                                       Bitmap* bitmap)
{
    float scale = 1.0f;
    std::unique_ptr<Stream> stream = OpenPackEntry(archivePath, entryName, bitmap, scale);
    if (!stream)
        return false;
    TextureImage image;
    if (!image.Read(*stream, nullptr))
        return false;
    auto texture = std::make_shared<Texture>(entryName);
    texture->SetName(entryName);
    if (!texture->CreateFromTextureImage(image))
        return false;
    texture->SetState(ResourceState::Loaded);
    texture->SetImagePath(entryName);
    AttachWholeTexture(bitmap, std::move(texture));
    return true;
}

}
