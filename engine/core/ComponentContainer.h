#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Kest {

// An ordered list of owned components in registration order. The process-wide
// ComponentContainer<Object> is the engine service container: the platform layer
// registers the window, render device, technique factory and similar services
// there, and the engine finds them by type record.
template<class T>
class ComponentContainer {
public:
    ComponentContainer() = default;
    ~ComponentContainer() { Clear(); }

    ComponentContainer(const ComponentContainer&) = delete;
    ComponentContainer& operator=(const ComponentContainer&) = delete;

    // The engine service container, built on first use and destroyed at process
    // exit. Defined for ComponentContainer<Object> only.
    static ComponentContainer& Instance();

    // Takes ownership and appends; returns the component. Null is stored as well.
    T* Add(T* component)
    {
        m_components.push_back(component);
        return component;
    }

    // The same, keeping the caller's more derived type.
    template<class U>
    U* Add(U* component)
    {
        Add(static_cast<T*>(component));
        return component;
    }

    template<class U>
    U* Add(std::unique_ptr<U> component)
    {
        U* added = component.release();
        Add(static_cast<T*>(added));
        return added;
    }

    // Takes a component back out without deleting it: the caller owns it
    // again. False when it is not registered.
    bool Withdraw(T* component)
    {
        for (size_t i = 0; i < m_components.size(); ++i) {
            if (m_components[i] == component) {
                m_components.erase(m_components.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    // The first component, in registration order, of the record's kind or a kind
    // derived from it; null when there is none.
    T* Find(const Metainfo* record) const
    {
        size_t position = FindPosition(record);
        return position < m_components.size() ? m_components[position] : nullptr;
    }

    // Find by a class that declares its own record.
    template<class U>
    U* Find() const
    {
        return static_cast<U*>(Find(U::StaticMetainfo()));
    }

    // The index of what Find would return, or GetCount() when there is none.
    size_t FindPosition(const Metainfo* record) const
    {
        for (size_t i = 0; i < m_components.size(); ++i) {
            // Slots are null while Clear runs; a destructor may still look others up.
            if (m_components[i] && m_components[i]->IsKindOf(record))
                return i;
        }
        return m_components.size();
    }

    // Deletes every component, the last registered first, so that services go
    // before the services they were built on. Components registered by those
    // destructors meanwhile are deleted afterwards, first to last.
    void Clear()
    {
        const size_t registered = m_components.size();
        for (size_t i = registered; i-- > 0;)
            DeleteSlot(i);
        // The size is read on every step: a late component's destructor may
        // register yet another one, which must not leak either.
        for (size_t i = registered; i < m_components.size(); ++i)
            DeleteSlot(i);
        m_components.clear();
    }

    size_t GetCount() const { return m_components.size(); }
    bool IsEmpty() const { return m_components.empty(); }
    T* At(size_t index) const { return m_components[index]; }
    const std::vector<T*>& GetComponents() const { return m_components; }

private:
    void DeleteSlot(size_t index)
    {
        // The slot is emptied before the delete so that a destructor looking the
        // container up never meets the object being destroyed.
        T* component = m_components[index];
        m_components[index] = nullptr;
        delete component;
    }

    std::vector<T*> m_components;
};

template<>
ComponentContainer<Object>& ComponentContainer<Object>::Instance();

}
