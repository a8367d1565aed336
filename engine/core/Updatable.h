#pragma once

namespace Kest {

class UpdatableList;

// An object that takes a per-frame step while it is in an update list.
class Updatable {
public:
    virtual ~Updatable() = default;

    virtual void Update(float dt) = 0;
    // Told on every Add and Remove, also when the list already held it (or did not).
    virtual void OnAddedToList(UpdatableList* list) {}
    virtual void OnRemovedFromList(UpdatableList* list) {}
};

}
