#include "engine/io/PlatformUtils.h"

#include "engine/core/Log.h"
#include "engine/text/Encoding.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kest {

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The path without trailing "/" so that open() with O_NOFOLLOW looks at the
// last name itself: a trailing slash would make the system resolve a link.
StringT<char> WithoutTrailingSlashes(const StringT<char>& path)
{
    int32_t size = path.size();
    while (size > 0 && path[size - 1] == '/')
        --size;
    return path.Left(size);
}

// Empties and removes one folder, given as a native path ending in "/".
void DeleteNativeFolder(const StringT<char>& folder)
{
    StringT<char> self = WithoutTrailingSlashes(folder);
    if (self.empty())
        return;
    int fd = open(self.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return;
    }
    while (dirent* entry = readdir(dir)) {
        // ".", ".." and every dot-name are kept.
        if (entry->d_name[0] == '.')
            continue;
        struct stat info;
        bool isFolder = false;
        if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
            isFolder = S_ISDIR(info.st_mode);
        if (isFolder) {
            StringT<char> child = folder + entry->d_name;
            child.Append('/');
            DeleteNativeFolder(child);
        } else if (unlinkat(dirfd(dir), entry->d_name, 0) != 0) {
            // The file's mode does not matter here (only the folder's does), so
            // there is no read-only bit to drop first.
            Log("[E] Can't delete file from folder");
        }
    }
    closedir(dir);
    rmdir(self.c_str());
}

}

FILE* OpenStdioFile(StringViewT<char> path, const char* mode)
{
    if (!mode)
        return nullptr;
    // "e": the descriptor is not inherited by programs the game starts.
    char cleanMode[16];
    size_t length = 0;
    for (const char* c = mode; *c && length + 2 < sizeof(cleanMode); ++c) {
        if (*c != ' ')
            cleanMode[length++] = *c;
    }
    cleanMode[length++] = 'e';
    cleanMode[length] = 0;

    FILE* file = std::fopen(ToNativePath(path).c_str(), cleanMode);
    if (!file)
        return nullptr;
    struct stat info;
    if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

FILE* OpenStdioFile(StringViewT<char16_t> path, StringViewT<char16_t> mode)
{
    return OpenStdioFile(WideToUtf8(path), WideToUtf8(mode).c_str());
}

bool PathExists(StringViewT<char> path)
{
    int32_t size = path.size();
    while (size > 0 && IsSeparator(path[size - 1]))
        --size;
    if (size == 0)
        return false;
    StringT<char> native = ToNativePath(StringViewT<char>(path.data(), size));
    struct stat info;
    return lstat(native.c_str(), &info) == 0;
}

void ListDirectory(StringViewT<char> path, Array<DirectoryEntry>& out)
{
    StringT<char> native = path.empty() ? StringT<char>(".") : ToNativePath(path);
    DIR* dir = opendir(native.c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        size_t nameLength = std::strlen(name);
        bool isFolder = false;
        if (entry->d_type == DT_DIR) {
            isFolder = true;
        } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            // A link to a folder lists as a folder, as the folder it stands for.
            struct stat info;
            isFolder = fstatat(dirfd(dir), name, &info, 0) == 0 && S_ISDIR(info.st_mode);
        }
        if (isFolder && (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0))
            continue;
        if (nameLength >= sizeof(DirectoryEntry::name))
            continue;
        DirectoryEntry& added = out.Add(DirectoryEntry());
        added.isDirectory = isFolder ? 1 : 0;
        std::memcpy(added.name, name, nameLength + 1);
    }
    closedir(dir);
}

void MakeDirectories(StringViewT<char> path)
{
    StringT<char> native = ToNativePath(path);
    for (int32_t i = 1; i < native.size(); ++i) {
        if (native[i] == '/')
            mkdir(native.Left(i).c_str(), 0777);
    }
    if (!native.empty())
        mkdir(native.c_str(), 0777);
}

bool CopyFileTo(StringViewT<char> from, StringViewT<char> to)
{
    StringT<char> source = ToNativePath(from);
    StringT<char> target = ToNativePath(to);
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat sourceInfo;
    if (fstat(in, &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode)) {
        close(in);
        return false;
    }
    // Truncating the target first would destroy a source that is the same file.
    struct stat targetInfo;
    if (stat(target.c_str(), &targetInfo) == 0 && targetInfo.st_dev == sourceInfo.st_dev
        && targetInfo.st_ino == sourceInfo.st_ino) {
        close(in);
        return false;
    }
    int out = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, sourceInfo.st_mode & 0777);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = true;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = read(in, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok)
            break;
    }
    close(in);
    if (close(out) != 0)
        ok = false;
    if (!ok)
        unlink(target.c_str());
    return ok;
}

void DeleteFolder(StringViewT<char> path)
{
    StringT<char> folder = ToNativePath(path);
    if (folder.empty() || folder[folder.size() - 1] != '/')
        folder.Append('/');
    DeleteNativeFolder(folder);
}

StringT<char> GetMachineName()
{
    return StringT<char>("UnknownComputer");
}

}
