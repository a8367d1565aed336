#include "engine/render/Path.h"

namespace Kest::Path {

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

}

StringT<char> GetFileName(StringViewT<char> path)
{
    for (int32_t i = path.size() - 1; i >= 0; --i) {
        if (IsSeparator(path[i]))
            return StringT<char>(path.data() + i + 1, path.size() - i - 1);
    }
    return {};
}

bool EndsWithSlash(StringViewT<char> path)
{
    return !path.empty() && IsSeparator(path[path.size() - 1]);
}

StringT<char> RemoveExtension(StringViewT<char> path)
{
    for (int32_t i = path.size() - 1; i >= 0; --i) {
        if (IsSeparator(path[i]))
            break;
        if (path[i] == '.')
            return StringT<char>(path.data(), i);
    }
    return StringT<char>(path);
}

StringT<char> WithTrailingSlash(StringViewT<char> path)
{
    StringT<char> copy(path);
    AddTrailingSlash(copy);
    return copy;
}

void AddTrailingSlash(StringT<char>& path)
{
    if (!path.IsEmpty() && !EndsWithSlash(path))
        path += '/';
}

}
