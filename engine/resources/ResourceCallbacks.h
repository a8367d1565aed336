#pragma once

#include "engine/core/Metainfo.h"
#include "engine/resources/T3ResourceBase.h"
#include "engine/text/StringT.h"

#include <functional>

namespace Kest {

// Answers to a typed-resource request, run on the main thread; each may be empty.

// The resource's load has ended, well or badly: the callee reads its state.
// Also called at once for a resource already Loaded or Failed.
using ResourceLoadedCallback = std::function<void(const T3ResourcePtr& resource)>;
// No resource of that type and name can be created.
using ResourceFailedCallback = std::function<void(const Metainfo* type, const StringT<char>& name)>;
// The resource's load waits for a file-system download; called when the wait
// starts and for every later request while it lasts.
using ResourceWaitingCallback = std::function<void(const T3ResourcePtr& resource)>;

}
