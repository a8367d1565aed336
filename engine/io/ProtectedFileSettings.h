#pragma once

#include "engine/text/StringT.h"

namespace Kest {

// The two settings of protected data files: the suffix of their archives and
// the password every protected archive is encrypted with.
//
// The password is configuration, not code: it is taken from the environment
// variable KEST_ARCHIVE_PASSWORD, else from the "archive_password" line of the
// settings file (KEST_SETTINGS_FILE, else $XDG_CONFIG_HOME/TheVesker/settings.ini
// or ~/.config/TheVesker/settings.ini), else the shipped default that the game's
// archives are made with. It is read once and never logged.

// ".pak"
const char* GetProtectedFileSuffix();

// The password in force: the first ReadArchivePasswordSetting, unless
// SetArchivePassword replaced it.
StringT<char> GetArchivePassword();
// Reads the password from its sources now (environment, settings file,
// default), without remembering it.
StringT<char> ReadArchivePasswordSetting();
// Replaces the password for the rest of the process (start-up configuration
// and tests).
void SetArchivePassword(const StringT<char>& password);

// The value of "key=value" in a settings file ("#" starts a comment line;
// blanks around key and value are ignored); false when the file or the key is
// missing.
bool ReadSettingsValue(const StringT<char>& path, const char* key, StringT<char>& value);

// The program's settings file: KEST_SETTINGS_FILE, else
// $XDG_CONFIG_HOME/TheVesker/settings.ini or ~/.config/TheVesker/settings.ini;
// empty when none can be named.
StringT<char> GetSettingsFilePath();

}
