// The protected archives of the game's data: found through the application's
// file opener, their first entry decrypted with the archive password and read
// as XML or JSON by the two protected openers.
#include "engine/io/ProtectedFileSettings.h"
#include "engine/json/JsonUtils.h"
#include "engine/json/JsonValue.h"
#include "engine/json/JsonValueTextReader.h"
#include "engine/ui/XmlUtils.h"
#include "engine/xml/XmlReader.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    // scripts/fuzz makes its seed archives with this password.
    static const bool passwordSet = [] { SetArchivePassword(StringT<char>("fuzz-password")); return true; }();
    (void)passwordSet;
    static Fuzzing::FuzzFiles files({ "Data/fuzz.pak" });
    files.Set("Data/fuzz.pak", Fuzzing::InputOf(data, size));
    if (std::unique_ptr<XmlReader> reader = XmlUtils::OpenProtectedFileAndPrepareReader(StringT<char>("Data/fuzz"))) {
        while (reader->Read()) {
        }
    }
    if (auto reader = JsonUtils::OpenProtectedFileAndPrepareReader(StringT<char>("Data/fuzz")))
        reader->Read();
    return 0;
}
