#pragma once

#include "engine/resources/FontDescriptor.h"
#include "engine/resources/ResourceLoadingTask.h"
#include "engine/text/StringT.h"

#include <memory>
#include <unordered_set>

namespace Kest {

class FontFamily;
class Stream;

// Reads a family's descriptor and style sheet on the resource thread, asks
// for the layer textures, and on the main thread binds them and fills the
// family.
class FontFamilyLoadingTask : public ResourceLoadingTask {
public:
    explicit FontFamilyLoadingTask(std::shared_ptr<FontFamily> family);
    ~FontFamilyLoadingTask() override;

    bool Load(std::vector<ResourceRequest>& requests) override;
    // Always true: a family without its textures still loads.
    bool Finish(const std::vector<T3ResourcePtr>& dependencies) override;

    // Parses a style sheet into the descriptor; every layer image goes into
    // the texture names.
    void ReadStyles(Stream& stream, const StringT<char>& familyName, FontDescriptor& descriptor);

    const FontDescriptor& GetDescriptor() const { return m_descriptor; }
    float GetFileScale() const { return m_fileScale; }

private:
    std::shared_ptr<FontFamily> m_family;
    std::unordered_set<StringT<char>> m_textureNames;
    float m_fileScale { 1.0f };
    FontDescriptor m_descriptor;
};

}
