#include "engine/io/ProtectedFileSettings.h"

#include "engine/io/File.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Kest {

namespace {

// The password the shipped archives are made with; 256 letters and digits.
constexpr const char kDefaultArchivePassword[] =
    "r9is4jv51fVF1cthIYZvg2KaK6LHFeCfbM81KQZwL0bZaeC9KTE47zsf4N6571mgB8TAzm6J1hQlmegys74YnjyDJOCgLtyhhlEx3D7FCtTHdWu"
    "tHeXOBMyOfI0slXyDrMtDmPi6PK8y42iLIhY6kcFjeHimo8xwZKf2UNzLqBuv1z7kfjIktqr7UtwgVVBRUxY27Slx6f4QEYjq51xNNJIVpo9ze5D"
    "IV8VV7JiYwZ7KNBedsaHdsvKfDDWhhZ28";
static_assert(sizeof(kDefaultArchivePassword) == 257, "the archive password has 256 characters");

// A settings file is a few lines; anything larger is not one.
constexpr int32_t kMaxSettingsFileSize = 1 << 20;

StringT<char> SettingsFilePathOf()
{
    if (const char* path = std::getenv("KEST_SETTINGS_FILE"); path && *path)
        return StringT<char>(path);
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return StringT<char>(config) + "/TheVesker/settings.ini";
    if (const char* home = std::getenv("HOME"); home && *home)
        return StringT<char>(home) + "/.config/TheVesker/settings.ini";
    return StringT<char>();
}

}

StringT<char> GetSettingsFilePath()
{
    return SettingsFilePathOf();
}

StringT<char> ReadArchivePasswordSetting()
{
    if (const char* fromEnvironment = std::getenv("KEST_ARCHIVE_PASSWORD"); fromEnvironment && *fromEnvironment)
        return StringT<char>(fromEnvironment);
    StringT<char> fromFile;
    const StringT<char> path = GetSettingsFilePath();
    if (!path.empty() && ReadSettingsValue(path, "archive_password", fromFile) && !fromFile.empty())
        return fromFile;
    return StringT<char>(kDefaultArchivePassword);
}

namespace {

struct PasswordSetting {
    std::mutex mutex;
    bool loaded { false };
    StringT<char> value;
};

PasswordSetting& Setting()
{
    static PasswordSetting setting;
    return setting;
}

}

const char* GetProtectedFileSuffix()
{
    return ".pak";
}

StringT<char> GetArchivePassword()
{
    PasswordSetting& setting = Setting();
    std::lock_guard<std::mutex> guard(setting.mutex);
    if (!setting.loaded) {
        setting.value = ReadArchivePasswordSetting();
        setting.loaded = true;
    }
    return setting.value;
}

void SetArchivePassword(const StringT<char>& password)
{
    PasswordSetting& setting = Setting();
    std::lock_guard<std::mutex> guard(setting.mutex);
    setting.value = password;
    setting.loaded = true;
}

bool ReadSettingsValue(const StringT<char>& path, const char* key, StringT<char>& value)
{
    std::unique_ptr<File> file = File::OpenRead(path);
    if (!file)
        return false;
    const int32_t size = file->GetSize();
    if (size < 0 || size > kMaxSettingsFileSize)
        return false;
    const std::vector<uint8_t> bytes = file->ReadToEnd();
    const StringT<char> text(reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    const StringT<char> wanted = StringT<char>(key).Trim();

    int32_t start = 0;
    while (start <= text.size()) {
        int32_t end = text.Find('\n', start);
        if (end < 0)
            end = text.size();
        const StringT<char> line = text.Substring(start, end - start).Trim();
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        const int32_t equals = line.Find('=');
        if (equals < 0)
            continue;
        if (line.Substring(0, equals).Trim() == wanted) {
            value = line.Substring(equals + 1, line.size() - equals - 1).Trim();
            return true;
        }
    }
    return false;
}

}
