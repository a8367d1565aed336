#include "game/level/ProductImages.h"

#include <cstddef>
#include <unordered_map>

namespace Kest {

namespace {

struct Key {
    uint32_t id;
    uint32_t kind;
    bool operator==(const Key& other) const { return id == other.id && kind == other.kind; }
};

// FNV-1a over the id's and then the kind's little-endian bytes.
struct KeyHash {
    size_t operator()(const Key& key) const
    {
        uint32_t hash = 2166136261u;
        for (const uint32_t word : { key.id, key.kind }) {
            for (int shift = 0; shift < 32; shift += 8) {
                hash ^= (word >> shift) & 0xFFu;
                hash *= 16777619u;
            }
        }
        return hash;
    }
};

// Node-based, so references handed out survive inserts of other keys.
using ImageMap = std::unordered_map<Key, Image, KeyHash>;

ImageMap& Images()
{
    static ImageMap images;
    return images;
}

Key MakeKey(uint32_t kind, ProductType type)
{
    return Key { static_cast<uint32_t>(type.GetId()), kind };
}

}

const Image& ProductImages::Get(uint32_t kind, ProductType type)
{
    const ImageMap& images = Images();
    const auto found = images.find(MakeKey(kind, type));
    return found != images.end() ? found->second : Image::Empty();
}

void ProductImages::Set(uint32_t kind, ProductType type, const Image& image)
{
    if (image.IsEmpty())
        return;
    Images()[MakeKey(kind, type)] = image;
}

void ProductImages::Clear()
{
    Images().clear();
}

int32_t ProductImages::GetCount()
{
    return static_cast<int32_t>(Images().size());
}

}
