#pragma once

#include "engine/render/RenderDeviceResource.h"

namespace Kest {

// Filtering and wrapping for the texture bound to the same unit.
class Sampler : public RenderDeviceResource {
};

}
