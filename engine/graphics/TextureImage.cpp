#include "engine/graphics/TextureImage.h"

#include "engine/graphics/DdsReader.h"
#include "engine/graphics/KtxReader.h"
#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/text/CheckedAlloc.h"

#include <algorithm>
#include <climits>

namespace Kest {

namespace {

// Streams that cannot tell their size are read in steps of this many bytes.
constexpr int64_t kReadStep = 1 << 20;

// The bytes the kind of a texture file is told by.
constexpr int32_t kSignatureSize = 24;

// Tries name, name + ".ktx" and name + ".dds" in turn: each that opens goes to
// the action, and the first the action accepts ends the search. Each stream is
// closed before the next candidate is opened.
template <typename Action>
bool ForEachCandidate(const StringT<char>& name, Action&& action)
{
    RootFileSystem* root = RootFileSystem::GetInstance();
    if (!root)
        return false;
    const char* const suffixes[] = { "", ".ktx", ".dds" };
    for (const char* suffix : suffixes) {
        std::unique_ptr<Stream> stream = root->OpenFile(name + suffix);
        if (stream && action(*stream))
            return true;
    }
    return false;
}

}

TextureFileKind RecogniseTextureFile(Stream& stream)
{
    const int32_t start = stream.GetPosition();
    if (start < 0)
        return TextureFileKind::Unknown;
    uint8_t bytes[kSignatureSize];
    const int32_t read = stream.Read(bytes, kSignatureSize);
    if (!stream.Seek(start) || read != kSignatureSize)
        return TextureFileKind::Unknown;
    if (IsKtx(bytes, read))
        return TextureFileKind::Ktx;
    if (IsDds(bytes, read))
        return TextureFileKind::Dds;
    return TextureFileKind::Unknown;
}

PixelFormat GetUncompressedFormat(PixelFormat format)
{
    const auto code = static_cast<int32_t>(format);
    return code >= 1 && code <= 11 ? format : PixelFormat::None;
}

bool TextureLevel::ReadData(Stream& stream, int64_t count)
{
    data.reset();
    if (count < 0 || count > INT32_MAX)
        return false;
    const int32_t size = stream.GetSize();
    const int32_t position = stream.GetPosition();
    const bool sizeKnown = size >= 0 && position >= 0;
    if (sizeKnown && count > static_cast<int64_t>(size) - position)
        return false;
    // At least one byte, so that an empty level still has data to point at.
    int64_t allocated = std::max<int64_t>(1, sizeKnown ? count : std::min(count, kReadStep));
    data.reset(static_cast<uint8_t*>(CheckedMalloc(static_cast<size_t>(allocated))));
    int64_t done = 0;
    while (done < count) {
        if (done == allocated) {
            allocated = std::min(count, allocated * 2);
            uint8_t* grown = static_cast<uint8_t*>(CheckedRealloc(data.release(), static_cast<size_t>(allocated)));
            data.reset(grown);
        }
        const int32_t want = static_cast<int32_t>(allocated - done);
        if (stream.Read(data.get() + done, want) != want) {
            data.reset();
            return false;
        }
        done += want;
    }
    return true;
}

void TextureImage::Zero()
{
    width = height = depth = rowAlignment = 0;
    kind = TextureKind::None;
    format = PixelFormat::None;
    levels.clear();
}

void TextureImage::Clear()
{
    levels.clear();
}

void TextureImage::Release()
{
    std::vector<TextureLevel>().swap(levels);
}

void TextureImage::ReleaseLevels()
{
    levels.clear();
    kind = TextureKind::None;
}

bool TextureImage::Read(Stream& stream, StringT<char>* error)
{
    switch (RecogniseTextureFile(stream)) {
    case TextureFileKind::Ktx:
        return ReadKtx(*this, stream, error);
    case TextureFileKind::Dds:
        return ReadDds(*this, stream, error);
    case TextureFileKind::Unknown:
        break;
    }
    return false;
}

bool TextureImage::Open(const StringT<char>& name, StringT<char>* error)
{
    return ForEachCandidate(name, [this, error](Stream& stream) { return Read(stream, error); });
}

bool TextureImage::ReadInfo(const StringT<char>& name, TextureInfo* info)
{
    return ForEachCandidate(name, [info](Stream& stream) {
        switch (RecogniseTextureFile(stream)) {
        case TextureFileKind::Ktx:
            return ReadKtxInfo(stream, info);
        case TextureFileKind::Dds:
            return ReadDdsInfo(stream, info);
        case TextureFileKind::Unknown:
            break;
        }
        return false;
    });
}

}
