#pragma once

#include "engine/core/Array.h"
// Callers of the platform helpers mostly read the clock as well.
#include "engine/core/Clock.h"
#include "engine/io/PathUtils.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <cstdio>

namespace Kest {

// One entry of a folder listing.
struct DirectoryEntry {
    static constexpr int NameCapacity = 256;

    // 1 for a folder (or a link to one), else 0.
    int32_t isDirectory { 0 };
    // Zero-terminated UTF-8 name.
    char name[NameCapacity] {};
};

// The C library's file open. Blanks in the mode carry no meaning ("r + b" acts
// as "r+b"). Folders are refused, as on platforms whose open fails for them;
// null on failure.
FILE* OpenStdioFile(StringViewT<char> path, const char* mode);
// The same for a UTF-16 path and mode, converted to UTF-8 for the system.
FILE* OpenStdioFile(StringViewT<char16_t> path, StringViewT<char16_t> mode);

// True when a file, folder or link exists at the path; trailing separators are
// ignored, so a path of separators only is empty and gives false.
bool PathExists(StringViewT<char> path);

// Appends one entry per item of the folder ("" is the current folder), in the
// order the system gives, without "." and ".."; names that do not fit the
// entry are left out. Entries already in out stay. A folder that cannot be
// read appends nothing.
void ListDirectory(StringViewT<char> path, Array<DirectoryEntry>& out);

// Creates every folder along the path; folders that exist and failures are ignored.
void MakeDirectories(StringViewT<char> path);

// Copies a file, replacing the target; true on success. A failed copy leaves
// no partial target behind, and a file is never copied onto itself.
bool CopyFileTo(StringViewT<char> from, StringViewT<char> to);

// Deletes the files and folders below path, then the folder itself. Entries
// whose names begin with "." are kept (so a folder holding one stays, quietly).
// Symbolic links are removed as links; their targets are never entered. A file
// that cannot be removed logs "[E] Can't delete file from folder" and the rest
// goes on.
void DeleteFolder(StringViewT<char> path);

// The device name ids are derived from on this platform: always "UnknownComputer".
StringT<char> GetMachineName();

}
