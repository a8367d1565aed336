#include "engine/resources/ResourceLoader.h"

#include "engine/resources/ResourceLoadingTask.h"

namespace Kest {

ResourceLoader::~ResourceLoader() = default;

}
