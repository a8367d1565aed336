#pragma once

#include "engine/text/StringT.h"

#include <functional>
#include <memory>

namespace Kest {

class Stream;

// Opens a file of the application's asset space by its path; null when no
// mounted file system serves it.
using AppFileOpener = std::function<std::unique_ptr<Stream>(const StringT<char>& path)>;

// The application installs its opener while it has an asset space; readers
// below the application open the game's files through it. Any thread may
// open; an empty opener removes the installed one.
void SetAppFileOpener(AppFileOpener opener);
void ClearAppFileOpener();
bool HasAppFileOpener();

// The file through the installed opener; null without one.
std::unique_ptr<Stream> OpenAppFile(const StringT<char>& path);

}
