#pragma once

#include "engine/text/StringT.h"

namespace Kest {

class FileDownloadListener;

// Downloads the URL into a file under the local folder and answers whether
// the download succeeded: HTTP 200, a non-empty file, and as many bytes as
// the reply's Content-Length when it sent one. Blocks; never on the main
// thread. The listener (may be null) hears Started and then the outcome
// (Succeeded or Failed) once each, with the size, progress and status of the
// transfer between them.
//
// Refused, with Failed and nothing touched on disk: the main thread, no
// internet connection, a URL that is not https (plain http to 127.0.0.1 only
// when HttpSettings::AllowsLoopbackHttp), and a local path whose part below
// the local folder has an empty or ".." folder or name (so also one that
// does not lie below the local folder: it starts with "/"). Folders below
// the local folder are created; the file is replaced.
bool DownloadFile(const StringT<char>& url, const StringT<char>& localPath, FileDownloadListener* listener);

}
