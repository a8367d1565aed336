#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

class Stream;
struct TextureImage;
struct TextureInfo;

// True when the bytes start with the DirectDraw Surface magic "DDS ".
bool IsDds(const uint8_t* bytes, int32_t count);

// Reads a DirectDraw Surface file with DXT1, DXT3 or DXT5 data from the
// stream's position into the image, every mip level included. Cube maps and
// volumes are refused. On failure the message goes to the error text when one
// is given; levels read before the failure stay but the read counts as failed.
bool ReadDds(TextureImage& image, Stream& stream, StringT<char>* error);
// Reads and checks only the header; the info may be null.
bool ReadDdsInfo(Stream& stream, TextureInfo* info);

}
