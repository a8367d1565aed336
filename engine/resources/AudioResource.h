#pragma once

#include "engine/resources/ResourceBase.h"

namespace Kest {

// A sound or music resource: Ogg Vorbis data in the file named after the
// resource with ".ogg" appended.
class AudioResource : public ResourceBase {
    KEST_METAINFO(AudioResource, ResourceBase)
public:
    explicit AudioResource(const StringT<char>& name) : ResourceBase(name) {}

    // The file the data is read from.
    StringT<char> GetFileName() const;
};

}
