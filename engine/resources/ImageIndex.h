#pragma once

#include "engine/io/ErrorStringMixin.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <deque>
#include <unordered_map>

namespace Kest {

class Stream;

// The "imageindex" file at the root of a mounted file system: the size,
// scale and pixel format of every image it holds, so sizes are known without
// opening the images. Little-endian: "imgx", a 32-bit value nobody reads, a
// 32-bit entry-count hint, then the root listing. A listing is a run of
// records ended by a byte 0; each record is a header byte (bits 0-6 the name
// length, bit 7 set for a folder), the name, and then either the 16-byte
// image record or the folder's own listing.
class ImageIndex : public ErrorStringMixin {
public:
    static constexpr uint32_t Signature = 0x78676D69; // "imgx"

    ImageIndex() = default;
    ImageIndex(const ImageIndex&) = delete;
    ImageIndex& operator=(const ImageIndex&) = delete;

    // Parses the whole index from the stream's position, replacing what was
    // held. On failure the error text says why; records read before it stay.
    bool Load(Stream& stream);

    // The record of a full path ("Images/Interface/button.png"), compared byte
    // for byte; null when the index does not list it.
    const ImageInfo* Find(const StringT<char>& path) const;
    int32_t GetCount() const { return static_cast<int32_t>(m_records.size()); }

private:
    bool ReadListing(Stream& stream, const StringT<char>& prefix, int32_t depth);
    bool StreamError(Stream& stream);

    // A deque keeps the records' addresses stable while the map points at them.
    std::deque<ImageInfo> m_records;
    std::unordered_map<StringT<char>, const ImageInfo*> m_map;
};

}
