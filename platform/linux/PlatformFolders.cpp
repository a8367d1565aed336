#include "platform/linux/PlatformFolders.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <sys/stat.h>

namespace Kest {

namespace {

constexpr const char* AppFolderName = "TheVesker";

struct FolderState {
    std::mutex mutex;
    std::string localOverride;
    std::string picturesOverride;
    std::string runtimeOverride;
    // The last folder that could not be made, so that a failure is logged once.
    std::string localFailed;
    std::string runtimeFailed;
};

FolderState& State()
{
    static FolderState state;
    return state;
}

std::string WithSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string Home()
{
    const std::string home = Environment("HOME");
    return home.empty() ? std::string(".") : home;
}

// Like mkdir -p, but every folder it makes is private to the player.
bool MakeFolders(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    for (size_t start = 1;;) {
        size_t end = path.find('/', start);
        const bool last = end == std::string::npos || end + 1 == path.size();
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(0, end);
        if (::mkdir(part.c_str(), 0700) == 0)
            ::chmod(part.c_str(), 0700); // the umask may have taken the owner's rights too
        else if (errno != EEXIST)
            return false;
        if (last)
            break;
        start = end + 1;
    }
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes the folder when it is missing (also when it went away while running);
// a failure is logged once per folder.
void MakeIfMissing(const std::string& folder, std::string& failed)
{
    if (MakeFolders(folder)) {
        failed.clear();
        return;
    }
    if (failed != folder)
        Log("[Folders]: Can't create the folder '%s'.\n", folder.c_str());
    failed = folder;
}

std::string DefaultLocalFolder()
{
    const std::string dataHome = Environment("XDG_DATA_HOME");
    if (!dataHome.empty() && dataHome.front() == '/')
        return WithSlash(dataHome) + AppFolderName + "/";
    return Home() + "/.local/share/" + AppFolderName + "/";
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::string();
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}

std::string ReadPicturesDirEntry(const std::string& userDirsText, const std::string& home)
{
    static const std::string Key = "XDG_PICTURES_DIR";
    std::istringstream lines(userDirsText);
    std::string line;
    std::string found;
    while (std::getline(lines, line)) {
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] == '#' || line.compare(at, Key.size(), Key) != 0)
            continue;
        at = line.find_first_not_of(" \t", at + Key.size());
        if (at == std::string::npos || line[at] != '=')
            continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line[at] != '"')
            continue;
        // The value is quoted; a backslash takes the next character as it is.
        std::string value;
        bool closed = false;
        for (size_t i = at + 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                value += line[++i];
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value += line[i];
            }
        }
        if (!closed)
            continue;
        // Only "$HOME" at the start is expanded; anything else must be absolute.
        if (value == "$HOME" || value.rfind("$HOME/", 0) == 0)
            value = home + value.substr(5);
        else if (value.empty() || value.front() != '/')
            continue;
        found = value; // the last entry wins, as in a shell
    }
    return found.empty() ? found : WithSlash(found);
}

std::string GetLocalFolder()
{
    FolderState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    const std::string folder = state.localOverride.empty() ? DefaultLocalFolder() : state.localOverride;
    MakeIfMissing(folder, state.localFailed);
    return folder;
}

std::string GetPicturesFolder()
{
    {
        FolderState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.picturesOverride.empty())
            return state.picturesOverride;
    }
    const std::string configHome = Environment("XDG_CONFIG_HOME");
    const std::string config = !configHome.empty() && configHome.front() == '/' ? configHome : Home() + "/.config";
    const std::string fromFile = ReadPicturesDirEntry(ReadWholeFile(WithSlash(config) + "user-dirs.dirs"), Home());
    return fromFile.empty() ? Home() + "/Pictures/" : fromFile;
}

std::string GetRuntimeFolder()
{
    std::string folder;
    {
        FolderState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        folder = state.runtimeOverride;
    }
    if (folder.empty()) {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        folder = !runtime.empty() && runtime.front() == '/' ? WithSlash(runtime) + AppFolderName + "/"
                                                             : GetLocalFolder() + "runtime/";
    }
    FolderState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    MakeIfMissing(folder, state.runtimeFailed);
    return folder;
}

void SetLocalFolderOverride(const std::string& folder)
{
    FolderState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.localOverride = WithSlash(folder);
}

void SetPicturesFolderOverride(const std::string& folder)
{
    FolderState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.picturesOverride = WithSlash(folder);
}

void SetRuntimeFolderOverride(const std::string& folder)
{
    FolderState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.runtimeOverride = WithSlash(folder);
}

}
