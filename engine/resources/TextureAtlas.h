#pragma once

#include "engine/resources/Image.h"
#include "engine/text/StringT.h"

namespace Kest {

// The one lookup through which screens and widgets get an image by path.
// Asset packages register here later and then serve the paths below their folder.
class TextureAtlas {
public:
    // The image at path in the resource group ("HUD", "INGAME" ...): the
    // resource manager's image of that name, empty for an empty path, when no
    // file matches or when no resource manager exists. quiet keeps the
    // manager's miss line out of the log; lazy defers the pixels to first use.
    // Any thread.
    static Image GetImage(const StringT<char>& path, const StringT<char>& group, bool quiet, bool lazy);
};

}
