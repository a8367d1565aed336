#pragma once

#include "engine/text/StringT.h"

namespace Kest::Path {

// Path text helpers of the resource loading tasks. "/" and "\" both separate.

// The text after the last separator; empty for a path without any separator
// (not the whole path) and for one that ends with a separator.
StringT<char> GetFileName(StringViewT<char> path);
// True when the path is not empty and ends with a separator.
bool EndsWithSlash(StringViewT<char> path);
// The text before the last "." of the file name: the whole path when the
// file name has no "."; empty when that "." starts the path or the path is
// empty.
StringT<char> RemoveExtension(StringViewT<char> path);
// A copy with "/" appended, unless the path is empty or already ends with a
// separator.
StringT<char> WithTrailingSlash(StringViewT<char> path);
// The same change made in place.
void AddTrailingSlash(StringT<char>& path);

}
