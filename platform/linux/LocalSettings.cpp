#include "platform/linux/LocalSettings.h"

#include "platform/linux/SettingsStore.h"

namespace Kest {

LocalSettings& LocalSettings::Values()
{
    static LocalSettings values("settings.json");
    return values;
}

LocalSettings::LocalSettings(std::string fileName)
    : SettingsContainer(std::make_shared<SettingsStore>(std::move(fileName)), {})
{
}

void LocalSettings::Reload()
{
    GetStore().Reload();
}

std::string LocalSettings::GetFilePath() const
{
    return GetStore().GetFilePath();
}

}
