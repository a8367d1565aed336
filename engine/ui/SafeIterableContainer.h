#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Kest {

template<class T> class SafeIterator;

// An ordered list of item pointers that can be changed while it is being
// walked, including from the handlers a walk calls: a removal leaves a null
// hole, an insertion is recorded as a shift so that running walks keep their
// place, and a sort waits. The list is cleaned up once, when the outermost
// walk ends. Front is the bottom of the order, back the top.
template<class T>
class SafeIterableContainer {
public:
    using Comparator = std::function<bool(T*, T*)>;

    SafeIterableContainer() = default;
    virtual ~SafeIterableContainer() = default;
    SafeIterableContainer(const SafeIterableContainer&) = delete;
    SafeIterableContainer& operator=(const SafeIterableContainer&) = delete;

    T* GetFirst() const { return m_first; }
    T* GetLast() const { return m_last; }
    int32_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    int32_t GetWalkCount() const { return m_walkCount; }
    bool IsDirty() const { return m_dirty; }
    // Raw entries, holes included while a walk runs.
    int32_t GetEntryCount() const { return static_cast<int32_t>(m_entries.size()); }
    T* GetEntry(int32_t index) const { return m_entries[static_cast<size_t>(index)]; }
    int32_t GetShiftCount() const { return static_cast<int32_t>(m_shifts.size()); }
    bool Contains(const T* item) const { return item && std::find(m_entries.begin(), m_entries.end(), item) != m_entries.end(); }

    // Appends at the top.
    void PushBack(T* item)
    {
        m_entries.push_back(item);
        m_shifts.push_back(0);
        ++m_count;
        m_last = item;
        if (!m_first)
            m_first = item;
        m_dirty = m_walkCount > 0;
    }

    // Puts the item at the bottom.
    void PushFront(T* item)
    {
        m_entries.insert(m_entries.begin(), item);
        ShiftFrom(0);
        ++m_count;
        m_first = item;
        if (!m_last)
            m_last = item;
        m_dirty = m_walkCount > 0;
    }

    // Takes out the first entry equal to the item; false when it is absent.
    bool Remove(T* item)
    {
        auto it = std::find(m_entries.begin(), m_entries.end(), item);
        if (!item || it == m_entries.end())
            return false;
        if (m_walkCount > 0) {
            *it = nullptr;
        } else {
            m_entries.erase(it);
            m_shifts.pop_back();
        }
        --m_count;
        if (item == m_first || item == m_last)
            RefreshEnds();
        m_dirty = m_walkCount > 0;
        return true;
    }

    // Inserts at an entry position; the end position is refused (false).
    // The cached ends are not changed.
    bool InsertAt(T* item, int32_t position)
    {
        if (position < 0 || position >= GetEntryCount())
            return false;
        m_entries.insert(m_entries.begin() + position, item);
        ++m_count;
        ShiftFrom(position);
        m_dirty = m_walkCount > 0;
        return true;
    }

    void InsertBefore(T* item, T* reference)
    {
        if (reference == m_first) {
            PushFront(item);
            return;
        }
        int32_t position = GetEntryCount();
        if (!m_entries.empty() && m_entries.back() == reference)
            position = GetEntryCount() - 1;
        else
            position = IndexOf(reference);
        InsertAt(item, position);
    }

    void InsertAfter(T* item, T* reference)
    {
        if (reference == m_last) {
            PushBack(item);
            return;
        }
        if (!m_entries.empty() && m_entries.front() == reference) {
            InsertAt(item, 1);
            return;
        }
        const int32_t position = IndexOf(reference);
        if (position < GetEntryCount())
            InsertAt(item, position + 1);
    }

    // comparator(a, b) true puts a below b. Runs at once without a walk, else
    // once when the outermost walk ends; a later request replaces a pending one.
    void Sort(Comparator comparator)
    {
        if (!comparator)
            return;
        m_pendingComparator = std::make_unique<Comparator>(std::move(comparator));
        if (m_walkCount == 0)
            SortNow();
    }

    SafeIterator<T> Begin() { return SafeIterator<T>(this, false); }
    SafeIterator<T> ReverseBegin() { return SafeIterator<T>(this, true); }

private:
    friend class SafeIterator<T>;

    int32_t IndexOf(const T* item) const
    {
        return static_cast<int32_t>(std::find(m_entries.begin(), m_entries.end(), item) - m_entries.begin());
    }

    int32_t Shift(int32_t index) const
    {
        return index >= 0 && index < GetShiftCount() ? m_shifts[static_cast<size_t>(index)] : 0;
    }

    // Records an insertion at the position so that running walks keep
    // pointing at the entries that moved one place back.
    void ShiftFrom(int32_t position)
    {
        if (m_shifts.empty() || m_walkCount == 0) {
            m_shifts.push_back(0);
            return;
        }
        m_shifts.push_back(m_shifts.back());
        for (size_t i = static_cast<size_t>(std::max(position, 0)); i < m_shifts.size(); ++i)
            ++m_shifts[i];
    }

    void RefreshEnds()
    {
        m_first = nullptr;
        m_last = nullptr;
        for (T* entry : m_entries) {
            if (entry) {
                m_first = entry;
                break;
            }
        }
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (*it) {
                m_last = *it;
                break;
            }
        }
    }

    void Compact()
    {
        if (m_dirty) {
            std::erase(m_entries, nullptr);
            m_shifts.resize(m_entries.size());
            std::fill(m_shifts.begin(), m_shifts.end(), 0);
            m_dirty = false;
        }
        if (m_pendingComparator)
            SortNow();
    }

    void SortNow()
    {
        // Taken out first: the comparator may request another sort while it runs.
        std::unique_ptr<Comparator> comparator = std::move(m_pendingComparator);
        std::sort(m_entries.begin(), m_entries.end(), *comparator);
        RefreshEnds();
    }

    T* m_last { nullptr };
    T* m_first { nullptr };
    // Vectors rather than double-ended queues: walks index them on every step,
    // and insertions at the front (SendToBack) are rare.
    std::vector<T*> m_entries;
    std::vector<int32_t> m_shifts;
    int32_t m_walkCount { 0 };
    int32_t m_count { 0 };
    bool m_dirty { false };
    // Boxed: every widget carries a child list, and the hit search reads the
    // lists of thousands of them, so the list is kept small.
    std::unique_ptr<Comparator> m_pendingComparator;
};

// One removal-safe walk over a SafeIterableContainer. The walk is registered
// from construction to destruction (or End); only the outermost walk's end
// cleans the list up.
template<class T>
class SafeIterator {
public:
    SafeIterator(SafeIterableContainer<T>* list, bool reverse)
        : m_list(list)
    {
        if (!m_list)
            return;
        if (reverse) {
            m_position = std::max(0, m_list->GetEntryCount() - 1);
        } else {
            m_position = 0;
        }
        m_base = m_list->Shift(m_position);
        ++m_list->m_walkCount;
        if (!IsAtEnd() && !Get())
            reverse ? Prev() : Next();
    }

    ~SafeIterator() { End(); }

    SafeIterator(const SafeIterator&) = delete;
    SafeIterator& operator=(const SafeIterator&) = delete;

    bool IsAtEnd() const
    {
        if (!m_list)
            return true;
        const int32_t position = GetEffectivePosition();
        return position < 0 || position >= m_list->GetEntryCount();
    }

    T* Get() const { return m_list->GetEntry(GetEffectivePosition()); }

    void Next()
    {
        if (IsAtEnd())
            return;
        do {
            Step(1);
        } while (!IsAtEnd() && !Get());
    }

    void Prev()
    {
        if (IsAtEnd())
            return;
        do {
            Step(-1);
        } while (!IsAtEnd() && !Get());
    }

    int32_t GetEffectivePosition() const { return m_position + m_list->Shift(m_position) - m_base; }

    // Ends the walk early; the destructor then does nothing.
    void End()
    {
        SafeIterableContainer<T>* list = m_list;
        if (!list)
            return;
        m_list = nullptr;
        if (--list->m_walkCount == 0)
            list->Compact();
    }

    bool operator==(const SafeIterator& other) const
    {
        if (IsAtEnd() && other.IsAtEnd())
            return true;
        return m_list == other.m_list && GetEffectivePosition() == other.GetEffectivePosition();
    }

private:
    void Step(int32_t delta)
    {
        m_position = GetEffectivePosition();
        m_position += delta;
        m_base = m_list->Shift(m_position);
    }

    SafeIterableContainer<T>* m_list { nullptr };
    int32_t m_position { 0 };
    int32_t m_base { 0 };
};

// The child list of a widget container.
template<class T>
class WidgetList : public SafeIterableContainer<T> {
public:
    ~WidgetList() override = default;
};

}
