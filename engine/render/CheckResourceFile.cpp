#include "engine/render/CheckResourceFile.h"

#include "engine/io/RootFileSystem.h"

namespace Kest {

bool CheckResourceFile(const StringT<char>& path, std::vector<StringT<char>>&)
{
    RootFileSystem* root = RootFileSystem::GetInstance();
    return root && root->GetFileStatus(path) == FileStatus::Present;
}

}
