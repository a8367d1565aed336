#pragma once

namespace Kest {

// Told each time the GDPR lock state is set; reads the state from the provider.
class GdprLockListener {
public:
    virtual ~GdprLockListener() = default;
    virtual void OnGdprLockChanged() = 0;
};

}
