#include "platform/uwp/PlatformServices.h"

#include "platform/linux/PlatformFolders.h"

namespace Mobile {

Kest::StringT<char> GetLocalFolderPath()
{
    std::string folder = Kest::GetLocalFolder();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return Kest::StringT<char>(folder.c_str(), static_cast<int32_t>(folder.size()));
}

Kest::StringT<char> GetResourcesArchivePath(Kest::GameAppBase*)
{
    return "Assets/res.zip";
}

Kest::StringT<char> GetAssetsFolderPath(Kest::GameAppBase*)
{
    return GetLocalFolderPath() + "assets/";
}

Kest::StringT<char> GetDownloadsFolderPath(Kest::GameAppBase*)
{
    return GetLocalFolderPath() + "downloads/";
}

Kest::StringT<char> GetPackagedAssetPath(Kest::GameAppBase*, const Kest::StringT<char>& name)
{
    return "Assets/" + name;
}

}
