#pragma once

#include "engine/graphics/ImageData.h"
#include "engine/resources/AnimationFrame.h"
#include "engine/resources/AnimationSequence.h"
#include "engine/resources/ResourceBase.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Kest {

class Bitmap;
class ResourceManager;
class Stream;
class XmlReader;
class ZipArchive;

// A frame animation: page images and named sequences of frames cut from
// them. For a name N it is read from the first form that exists: the archive
// N + ".apk" ("Descriptor.xml" and pages "00.png", "01.png", ...), the XML
// descriptor N + ".desc" with loose pages N + "00", N + "01", ..., the JSON
// descriptor N + ".json" whose pages are ordinary images N, N + "1", ..., or
// the folder N, one sequence per sub-folder.
class Animation : public ResourceBase {
    KEST_METAINFO(Animation, ResourceBase)
public:
    Animation() = default;
    ~Animation() override;

    // Gives up every page's texture (pages shared elsewhere keep theirs).
    void Unload() override;
    // Stamps the current epoch on the animation and every page.
    void Touch() override;

    // Reads the animation through its owner; called once after the name and
    // lazy flag are set. Failures show as IsFailed and the log.
    void Load();

    // ignoreCase looks the lower-cased name up among the case-folded keys.
    AnimationSequence* FindSequence(const StringT<char>& name, bool ignoreCase) const;
    int32_t GetSequenceCount() const { return static_cast<int32_t>(m_sequences.size()); }
    AnimationSequence* GetSequence(int32_t index) const { return m_sequences[static_cast<size_t>(index)].get(); }

    bool IsFailed() const { return m_failed; }
    float GetContentScale() const { return m_contentScale; }
    int32_t GetPageCount() const { return static_cast<int32_t>(m_pages.size()); }
    Bitmap* GetPage(int32_t index) const { return m_pages[static_cast<size_t>(index)].get(); }
    // Stores the value on every page bitmap.
    void SetPagesUserValue(int32_t value);

    // Loads one archive page into its bitmap on first use: as PNG, or as a
    // GPU-compressed image. The PNG form answers whether the entry decoded;
    // the compressed form whether its upload succeeded.
    static bool LoadPackedImage(const StringT<char>& archivePath, const StringT<char>& entryName, Bitmap* bitmap);
    static bool LoadPackedTextureImage(const StringT<char>& archivePath, const StringT<char>& entryName,
                                       Bitmap* bitmap);

    // The pack of a name: the name itself when it ends in ".apk" (any case),
    // else the name + ".apk".
    static StringT<char> ArchivePathOf(const StringT<char>& name);

    // The djb2 key of a name, and of its ASCII lower-case form.
    static uint32_t NameKey(const StringT<char>& name);
    static uint32_t FoldedNameKey(const StringT<char>& name);

private:
    void ReadArchive(ZipArchive& archive);
    void ReadDescriptor(Stream& stream);
    void ReadSequence(XmlReader& reader);
    void ReadDescFile();
    void ReadJson();
    void ReadFolder();
    void FinishLoading();
    void RunTextureStep();
    void RegisterSequence(std::unique_ptr<AnimationSequence> sequence);
    void ClearSequences();
    std::unique_ptr<Bitmap> MakePage(const StringT<char>& name) const;

    std::vector<std::unique_ptr<Bitmap>> m_pages;
    bool m_failed { false };
    float m_contentScale { 1.0f };
    // Decoded pages of archives read with lazy 0, kept until destruction.
    std::vector<ImageData> m_decodedImages;
    std::vector<StringT<char>> m_decodedNames;
    std::vector<std::unique_ptr<AnimationSequence>> m_sequences;
    std::unordered_map<uint32_t, AnimationSequence*> m_exactNames;
    std::unordered_map<uint32_t, AnimationSequence*> m_foldedNames;
};

}
