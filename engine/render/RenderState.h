#pragma once

#include "engine/render/RenderDeviceResource.h"

namespace Kest {

// A program with its blend, depth, cull and stencil state and its vertex
// layout: everything a draw needs besides geometry, textures and uniforms.
class RenderState : public RenderDeviceResource {
};

}
