#pragma once

#include <string>

namespace Kest {

// The application's folders on this platform. Every path is UTF-8, uses "/"
// and ends in "/", so callers append names to it unchanged.

// The local folder, for settings, saves and downloads: $XDG_DATA_HOME/TheVesker/,
// or ~/.local/share/TheVesker/ when that is unset. Created (0700, as the XDG
// base directories ask) the first time it is asked for.
std::string GetLocalFolder();

// The player's pictures folder: XDG_PICTURES_DIR of user-dirs.dirs in
// $XDG_CONFIG_HOME (~/.config when unset), else ~/Pictures/. It belongs to the
// player and is never created here.
std::string GetPicturesFolder();

// A folder for files that live only while the player is logged in:
// $XDG_RUNTIME_DIR/TheVesker/, or the local folder's "runtime/" when the
// session has no runtime folder. Created (0700) the first time it is asked for.
std::string GetRuntimeFolder();

// Tests point the folders elsewhere; an empty text restores the default. An
// override without a trailing "/" gets one.
void SetLocalFolderOverride(const std::string& folder);
void SetPicturesFolderOverride(const std::string& folder);
void SetRuntimeFolderOverride(const std::string& folder);

// The XDG_PICTURES_DIR entry of a user-dirs.dirs text with "$HOME" expanded;
// empty when the text has no usable entry.
std::string ReadPicturesDirEntry(const std::string& userDirsText, const std::string& home);

}
