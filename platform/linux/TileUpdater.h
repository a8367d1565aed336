#pragma once

#include <string>

namespace Kest {

// The application's live tile on the system's start screen.
class TileUpdater {
public:
    virtual ~TileUpdater() = default;

    // Shows a tile document (tile XML); false when the system rejects it.
    virtual bool Update(const std::string& tileXml) = 0;
    virtual void Clear() = 0;
};

}
