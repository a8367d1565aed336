#include "engine/resources/ResourceLoadingTask.h"

namespace Kest {

ResourceLoadingTask::~ResourceLoadingTask() = default;

}
