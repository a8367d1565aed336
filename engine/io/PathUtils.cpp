#include "engine/io/PathUtils.h"

#include "engine/io/PlatformUtils.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace Kest {

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

StringT<char> Slice(StringViewT<char> text, int32_t from, int32_t to)
{
    if (to <= from)
        return StringT<char>();
    return StringT<char>(text.data() + from, to - from);
}

}

void SplitPath(StringViewT<char> path, StringT<char>& drive, StringT<char>& folder, StringT<char>& name,
    StringT<char>& extension)
{
    // The path may be one of the outputs; work on a copy.
    StringT<char> copy(path);
    StringViewT<char> p = copy;
    drive.Clear();
    folder.Clear();
    name.Clear();
    extension.Clear();

    int32_t size = p.size();
    if (size == 0)
        return;

    int32_t i = size - 1;
    while (i >= 0 && p[i] != '.' && !IsSeparator(p[i]))
        --i;

    int32_t cursor;
    if (i >= 0 && p[i] == '.') {
        extension = Slice(p, i, size);
        int32_t j = i - 1;
        while (j >= 0 && !IsSeparator(p[j]))
            --j;
        name = Slice(p, j + 1, i);
        cursor = j;
    } else {
        name = Slice(p, i + 1, size);
        cursor = i;
    }

    // A drive is only looked for before the folder's last separator, so "C:file.txt" has none.
    int32_t colon = cursor;
    while (colon >= 0 && p[colon] != ':')
        --colon;
    if (cursor >= 0)
        folder = Slice(p, colon + 1, cursor + 1);
    if (colon >= 0)
        drive = Slice(p, 0, colon + 1);
}

StringT<char> RemoveTrailingSeparator(StringViewT<char> path)
{
    int32_t size = path.size();
    if (size > 0 && IsSeparator(path[size - 1]))
        return Slice(path, 0, size - 1);
    return StringT<char>(path);
}

StringT<char> EnsureTrailingSlash(StringViewT<char> path)
{
    StringT<char> result(path);
    if (result.empty() || !IsSeparator(result[result.size() - 1]))
        result.Append('/');
    return result;
}

StringT<char> GetDirectoryPart(StringViewT<char> path)
{
    for (int32_t i = path.size() - 1; i >= 0; --i) {
        if (IsSeparator(path[i]))
            return Slice(path, 0, i);
    }
    return StringT<char>();
}

StringT<char> MakeRelativePath(StringViewT<char> path, StringViewT<char> base)
{
    int32_t baseSize = base.size();
    if (baseSize > 0) {
        if (path.size() < baseSize)
            return StringT<char>(path);
        for (int32_t i = 0; i < baseSize; ++i) {
            if (path[i] != base[i])
                return StringT<char>(path);
        }
        // A plain prefix is not enough: "data2/x" must not count as "2/x" below "data".
        bool baseEndsAtSeparator = IsSeparator(base[baseSize - 1]);
        if (!baseEndsAtSeparator && path.size() > baseSize && !IsSeparator(path[baseSize]))
            return StringT<char>(path);
    }
    int32_t start = baseSize;
    while (start < path.size() && IsSeparator(path[start]))
        ++start;
    return Slice(path, start, path.size());
}

StringT<char> StripExtension(StringViewT<char> path)
{
    for (int32_t i = path.size() - 1; i >= 0; --i) {
        if (path[i] == '.')
            return Slice(path, 0, i);
    }
    return StringT<char>(path);
}

StringT<char> ToNativePath(StringViewT<char> path)
{
    StringT<char> result(path);
    for (int32_t i = 0; i < result.size(); ++i) {
        if (result[i] == '\\')
            result[i] = '/';
    }
    return result;
}

bool FileExists(StringViewT<char> path)
{
    if (path.empty())
        return false;
    FILE* file = OpenStdioFile(path, "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

int32_t GetFileSize(StringViewT<char> path)
{
    if (path.empty())
        return 0;
    FILE* file = OpenStdioFile(path, "rb");
    if (!file)
        return 0;
    off_t size = 0;
    if (fseeko(file, 0, SEEK_END) == 0)
        size = ftello(file);
    std::fclose(file);
    if (size < 0)
        return 0;
    return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

bool RemoveFile(StringViewT<char> path)
{
    // unlink rather than remove(): an empty folder is not a file.
    return unlink(ToNativePath(path).c_str()) == 0;
}

bool RenameFile(StringViewT<char> oldPath, StringViewT<char> newPath)
{
    // An existing target is never replaced: callers written for this contract
    // remove the old file first, and a silent overwrite would lose data.
    StringT<char> from = ToNativePath(oldPath);
    StringT<char> to = ToNativePath(newPath);
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace flag: check first.
    struct stat info;
    if (lstat(to.c_str(), &info) == 0)
        return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}
