#include "engine/ui/XmlUtils.h"

#include "engine/core/Log.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/ProtectedFile.h"
#include "engine/io/ProtectedFileSettings.h"
#include "engine/xml/XmlReader.h"

namespace XmlUtils {

std::unique_ptr<Kest::XmlReader> OpenProtectedFileAndPrepareReader(const Kest::StringT<char>& name)
{
    // The opener's status only tells why; callers of this opener only care whether.
    int32_t status = 0;
    std::unique_ptr<Kest::MemoryStream> stream = Kest::OpenProtectedArchiveStream(
        name + Kest::GetProtectedFileSuffix(), Kest::GetArchivePassword(), status);
    if (!stream) {
        Kest::Log("XmlUtils::OpenProtectedFileAndPrepareReader - protected file not found - %s\n", name.c_str());
        return nullptr;
    }
    // The reader copies the whole content now, so the stream can go right away.
    return std::make_unique<Kest::XmlReader>(*stream);
}

}
