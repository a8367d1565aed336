#pragma once

#include "engine/text/StringT.h"

#include <vector>

namespace Kest {

// Whether a file a loading task needs is present in the mounted content
// (not merely listed for download). The task's file list is left as it is.
bool CheckResourceFile(const StringT<char>& path, std::vector<StringT<char>>& files);

}
