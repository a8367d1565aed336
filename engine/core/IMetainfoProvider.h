#pragma once

namespace Kest {

class MetainfoSink;

// An object that can describe itself to a MetainfoSink.
class IMetainfoProvider {
public:
    virtual void WriteMetainfo(MetainfoSink& sink) const = 0;
    virtual ~IMetainfoProvider() = default;
};

}
