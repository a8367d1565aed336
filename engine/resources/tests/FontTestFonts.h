#pragma once

#include "engine/resources/FontDescriptor.h"
#include "engine/resources/FontFamily.h"

#include <memory>
#include <string>

namespace Kest::Testing {

// Parses descriptor XML text; EXPECTs success unless told otherwise.
FontDescriptor ParseFontDescriptor(const std::string& xml, bool* ok = nullptr, StringT<char>* error = nullptr);

// A family (owned through a shared reference, named "Fonts/Test") made from
// descriptor XML and optional style-sheet XML.
std::shared_ptr<FontFamily> MakeFontFamily(const std::string& descriptorXml, const std::string& stylesXml = {});

// The descriptor of a monospace font of size 10: height 12, ascent 9, every
// printable ASCII character 6 wide (written as numeric references), glyph
// rectangles on a 16-column page of 8 x 12 cells. extraAttributes go on
// the root (for example spacing).
std::string MonospaceDescriptor(const std::string& extraAttributes = {}, const std::string& extraElements = {});

}
