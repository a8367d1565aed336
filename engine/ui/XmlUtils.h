#pragma once

#include "engine/text/StringT.h"

#include <memory>

namespace Kest {
class XmlReader;
}

// Opening XML data files that ship inside the protected archives: the XML
// counterpart of JsonUtils' protected openers, with the same suffix and
// archive password.
namespace XmlUtils {

// A reader over the content of the protected file name + ".pak"; null, with
// "XmlUtils::OpenProtectedFileAndPrepareReader - protected file not found - %s\n"
// logged (the name as given), when it cannot be had, whatever the cause.
std::unique_ptr<Kest::XmlReader> OpenProtectedFileAndPrepareReader(const Kest::StringT<char>& name);

}
