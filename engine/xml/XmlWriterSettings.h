#pragma once

#include "engine/text/StringT.h"
#include "engine/xml/XmlEncoding.h"

namespace Kest {

// How an XmlWriter lays out and encodes its document. Every saver of the game
// keeps the defaults: UTF-8 with a declaration and no byte order mark, CR LF
// line ends, two blanks of indentation per open element, attributes on the
// start tag's line.
struct XmlWriterSettings {
    // UTF8 "utf-8", UTF16 "utf-16" (little-endian units), UTF16BE
    // "unicodeFFFE", Windows1251 "windows-1251": the declared name, the byte
    // order mark and the character output follow from it.
    XmlEncoding encoding { XmlEncoding::UTF8 };
    bool indent { true };
    // Written once per open element after a line end.
    StringT<char16_t> indentChars { u"  " };
    // An empty text writes no line ends at all.
    StringT<char16_t> newLineChars { u"\r\n" };
    // Every attribute after the first goes on its own, indented line.
    bool newLineOnAttributes { false };
    // No declaration; a UTF-8 file then starts with the byte order mark instead.
    bool omitXmlDeclaration { false };
};

}
