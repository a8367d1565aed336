#include "testsupport/platform/PlatformFolderOverride.h"

#include "platform/linux/LocalSettings.h"

namespace Kest::Testing {

PlatformFolderOverride::PlatformFolderOverride()
{
    SetLocalFolderOverride(LocalFolder());
    SetPicturesFolderOverride(PicturesFolder());
    SetRuntimeFolderOverride(RuntimeFolder());
    LocalSettings::Values().Reload();
}

PlatformFolderOverride::~PlatformFolderOverride()
{
    SetLocalFolderOverride("");
    SetPicturesFolderOverride("");
    SetRuntimeFolderOverride("");
    LocalSettings::Values().Reload();
}

}
