#pragma once

namespace Kest {

// Base of event payloads. A posted payload belongs to the event bus, which
// deletes it through this virtual destructor once the event is delivered.
class EventUserData {
public:
    virtual ~EventUserData() = default;
};

}
