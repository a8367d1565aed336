#include "engine/resources/FontFamilyLoadingTask.h"

#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/FontStyleSheet.h"
#include "engine/resources/Texture.h"

namespace Kest {

FontFamilyLoadingTask::FontFamilyLoadingTask(std::shared_ptr<FontFamily> family)
    : ResourceLoadingTask(family)
    , m_family(std::move(family))
{
}

FontFamilyLoadingTask::~FontFamilyLoadingTask() = default;

bool FontFamilyLoadingTask::Load(std::vector<ResourceRequest>& requests)
{
    const StringT<char>& name = m_family->GetName();
    RootFileSystem* root = RootFileSystem::GetInstance();
    std::unique_ptr<Stream> stream = root ? root->OpenFile(name + ".xml", m_fileScale) : nullptr;
    if (!stream) {
        m_family->SetError("Failed opening font descriptor file.");
        return false;
    }
    StringT<char> error;
    if (!m_descriptor.Read(*stream, error)) {
        m_family->SetError(error);
        return false;
    }
    // A descriptor made for a high-resolution mount gives fonts of its
    // logical size by default.
    if (m_fileScale > 0.0f)
        m_descriptor.defaultSize = m_descriptor.metrics.size / m_fileScale;

    if (std::unique_ptr<Stream> styles = root->OpenFile(name + ".styles.xml"))
        ReadStyles(*styles, name, m_descriptor);

    if (m_descriptor.styles.IsEmpty()) {
        FontStyle style;
        style.name = "default";
        FontLayer layer;
        layer.imageName = name;
        layer.color = Color(255, 255, 255, 255);
        style.layers.push_back(layer);
        m_descriptor.styles.Add(std::move(style));
        m_textureNames.insert(name);
    }

    for (const StringT<char>& textureName : m_textureNames)
        requests.push_back(ResourceRequest { Texture::StaticMetainfo(), textureName });
    return true;
}

bool FontFamilyLoadingTask::Finish(const std::vector<T3ResourcePtr>& dependencies)
{
    for (FontStyle& style : m_descriptor.styles) {
        for (FontLayer& layer : style.layers) {
            layer.texture = nullptr;
            // Matched by type and name: the list's order and gaps differ
            // between synchronous and asynchronous loads.
            for (const T3ResourcePtr& dependency : dependencies) {
                if (dependency && dependency->IsKindOf(Texture::StaticMetainfo())
                    && dependency->GetName() == layer.imageName) {
                    layer.texture = std::static_pointer_cast<Texture>(dependency);
                    break;
                }
            }
        }
    }
    m_family->SetDescriptor(m_descriptor);
    return true;
}

void FontFamilyLoadingTask::ReadStyles(Stream& stream, const StringT<char>& familyName, FontDescriptor& descriptor)
{
    ReadFontStyleSheet(stream, familyName, descriptor, m_textureNames);
}

}
