#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// Paths are UTF-8. "/" and "\" both separate: data written on other platforms
// uses "\", and the file functions translate it at the system call.

// Splits a path into drive (up to and including a ":" that stands before the
// last separator), folder (up to and including the last separator), name and
// extension (from the last "." after the last separator, the dot included).
// The four outputs are emptied first; an empty path sets nothing.
void SplitPath(StringViewT<char> path, StringT<char>& drive, StringT<char>& folder, StringT<char>& name,
    StringT<char>& extension);

// Copy without one final separator ("a/b//" gives "a/b/", "/" gives "").
StringT<char> RemoveTrailingSeparator(StringViewT<char> path);

// The path unchanged when it ends in a separator, otherwise with "/" added;
// the empty path gives "/".
StringT<char> EnsureTrailingSlash(StringViewT<char> path);

// The text before the last separator; empty when there is none.
StringT<char> GetDirectoryPart(StringViewT<char> path);

// The path below base, without leading separators. An empty base only strips
// the leading separators. A path that is not below base (a different prefix,
// or a prefix that does not end at a separator: "data2/x" is not below
// "data") is returned unchanged. Bytes are compared with their case.
StringT<char> MakeRelativePath(StringViewT<char> path, StringViewT<char> base);

// The text before the last "." anywhere in the path (a dot in a folder name
// counts); the whole path when it has none.
StringT<char> StripExtension(StringViewT<char> path);

// The path as handed to the system: every "\" becomes "/".
StringT<char> ToNativePath(StringViewT<char> path);

// True when the file opens for binary reading; false for an empty path or a folder.
bool FileExists(StringViewT<char> path);

// Size in bytes; 0 for an empty path or a file that cannot be opened. Sizes
// beyond the 32-bit range are reported as INT32_MAX rather than wrapping.
int32_t GetFileSize(StringViewT<char> path);

// Removes a file (or a symbolic link, never its target); true on success.
bool RemoveFile(StringViewT<char> path);

// Renames or moves a file; true on success.
bool RenameFile(StringViewT<char> oldPath, StringViewT<char> newPath);

}
