#include "engine/json/JsonUtils.h"

#include "engine/core/Log.h"
#include "engine/io/AppFiles.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/ProtectedFile.h"
#include "engine/io/ProtectedFileSettings.h"
#include "engine/json/JsonValueTextReader.h"
#include "engine/io/Stream.h"

namespace JsonUtils {

namespace {

std::unique_ptr<Kest::MemoryStream> OpenProtected(const Kest::StringT<char>& name)
{
    int32_t status = 0;
    return Kest::OpenProtectedArchiveStream(name + Kest::GetProtectedFileSuffix(), Kest::GetArchivePassword(), status);
}

}

std::unique_ptr<Kest::Json::TextReader> MakeTextReader(Kest::Stream* stream)
{
    if (!stream)
        return nullptr;
    return std::make_unique<Kest::Json::TextReader>(stream);
}

std::unique_ptr<Kest::Stream> OpenProtectedFileAndPrepareStream(const Kest::StringT<char>& name)
{
    std::unique_ptr<Kest::MemoryStream> stream = OpenProtected(name);
    if (!stream) {
        Kest::Log("JsonUtils::OpenProtectedFileAndPrepareStream - protected file not found - %s\n", name.c_str());
        return nullptr;
    }
    return stream;
}

std::unique_ptr<Kest::Json::TextReader> OpenProtectedFileAndPrepareReader(const Kest::StringT<char>& name)
{
    std::unique_ptr<Kest::MemoryStream> stream = OpenProtected(name);
    if (!stream) {
        Kest::Log("JsonUtils::OpenProtectedFileAndPrepareReader - protected file not found - %s\n", name.c_str());
        return nullptr;
    }
    return std::make_unique<Kest::Json::TextReader>(stream.get());
}

std::unique_ptr<Kest::Stream> OpenJsonFile(const Kest::StringT<char>& name)
{
    if (std::unique_ptr<Kest::Stream> binary = Kest::OpenAppFile(name + ".bjson"))
        return binary;
    return Kest::OpenAppFile(name + ".json");
}

std::unique_ptr<Kest::Json::TextReader> OpenFileAndPrepareReader(const Kest::StringT<char>& name)
{
    std::unique_ptr<Kest::Stream> stream = OpenJsonFile(name);
    if (!stream)
        return nullptr;
    return MakeTextReader(stream.get());
}

}
