// Settings values: the typed local settings file (parsed, written back and
// parsed again), the "key=value" settings file of the archive password and
// the user folders file the pictures folder is read from.
#include "engine/io/ProtectedFileSettings.h"
#include "fuzz/FuzzSupport.h"
#include "platform/linux/PlatformFolders.h"
#include "platform/linux/SettingsStore.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    const std::string input = Fuzzing::InputOf(data, size);
    SettingsStore::Node root;
    int32_t dropped = 0;
    if (SettingsStore::Parse(input, root, dropped)) {
        SettingsStore::Node again;
        SettingsStore::Parse(SettingsStore::Serialize(root), again, dropped);
    }
    const std::string path = Fuzzing::WriteTempFile("settings.ini", input);
    StringT<char> value;
    ReadSettingsValue(StringT<char>(path.c_str()), "archive_password", value);
    ReadPicturesDirEntry(input, "/home/player");
    return 0;
}
