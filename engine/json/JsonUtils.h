#pragma once

#include "engine/text/StringT.h"

#include <memory>

namespace Kest {
class Stream;
namespace Json {
class TextReader;
}
}

// Opening game data files by name. A data file exists as a protected archive
// (name + ".pak"), as binary JSON (name + ".bjson") or as JSON text
// (name + ".json"); names are relative paths without extension, as the mounted
// file systems index them. Callers try the protected form first and fall back
// to the plain forms.
namespace JsonUtils {

// A reader over the stream's whole content; the stream may be destroyed right
// afterwards. Null for a null stream.
std::unique_ptr<Kest::Json::TextReader> MakeTextReader(Kest::Stream* stream);

// The content of the protected file name + ".pak"; logs
// "JsonUtils::OpenProtectedFileAndPrepareStream - protected file not found - %s\n"
// when it cannot be had, whatever the cause.
std::unique_ptr<Kest::Stream> OpenProtectedFileAndPrepareStream(const Kest::StringT<char>& name);
// The same content already loaded into a text reader (its own log line).
std::unique_ptr<Kest::Json::TextReader> OpenProtectedFileAndPrepareReader(const Kest::StringT<char>& name);

// name + ".bjson", or else name + ".json", through the application's file
// opener; null when neither is served or there is no opener. Logs nothing.
std::unique_ptr<Kest::Stream> OpenJsonFile(const Kest::StringT<char>& name);
// The file OpenJsonFile finds, loaded into a text reader (also when the file
// found is the binary form, which the text reader then refuses).
std::unique_ptr<Kest::Json::TextReader> OpenFileAndPrepareReader(const Kest::StringT<char>& name);

}
