#include "engine/io/FileSystem.h"

#include "engine/io/Stream.h"

namespace Kest {

FileSystem::~FileSystem() = default;

bool FileSystem::Download()
{
    SetLastError("FileSystem is not downloadable.");
    return false;
}

bool FileSystem::GetNativePath(const StringT<char>& path, StringT<char>* out) const
{
    return false;
}

StringT<char> FileSystem::GetDescription() const
{
    return StringT<char>();
}

}
