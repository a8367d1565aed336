#pragma once

#include "engine/text/CheckedAlloc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

namespace Kest {

// The engine's growable array. Capacity grows to the needed count rounded up to
// the next multiple of the growth step, never by doubling: the engine's arrays
// are mostly small lists and byte buffers whose final size is close to known,
// and the memory layout of saved buffers relies on that rule. Lowering the count
// keeps the capacity. New elements are value-initialised (zero for plain types).
// Elements are relocated when the block grows: plain types by one byte copy,
// others by moving them, because a byte copy would break elements that point
// into themselves.
template <typename T>
class Array {
public:
    static constexpr int32_t DefaultGrowStep = 32;

    Array() = default;
    explicit Array(int32_t growStep) { SetGrowStep(growStep); }
    Array(std::initializer_list<T> items)
    {
        Reserve(static_cast<int32_t>(items.size()));
        for (const T& item : items)
            Add(item);
    }
    Array(const Array& other) : m_growStep(other.m_growStep) { CopyFrom(other); }
    Array(Array&& other) noexcept { TakeFrom(other); }
    ~Array() { Free(); }

    Array& operator=(const Array& other)
    {
        if (this != &other) {
            Clear();
            m_growStep = other.m_growStep;
            CopyFrom(other);
        }
        return *this;
    }
    Array& operator=(Array&& other) noexcept
    {
        if (this != &other) {
            Free();
            TakeFrom(other);
        }
        return *this;
    }

    int32_t Count() const { return m_count; }
    int32_t Size() const { return m_count; }
    int32_t Capacity() const { return m_capacity; }
    int32_t GrowStep() const { return m_growStep; }
    bool IsEmpty() const { return m_count == 0; }

    T* Data() { return m_data; }
    const T* Data() const { return m_data; }
    // Null for an array that never allocated.
    T* GetDataOrNull() { return m_data; }
    const T* GetDataOrNull() const { return m_data; }
    T* GetEndOrNull() { return m_data ? m_data + m_count : nullptr; }
    const T* GetEndOrNull() const { return m_data ? m_data + m_count : nullptr; }

    T& operator[](int32_t index) { return m_data[index]; }
    const T& operator[](int32_t index) const { return m_data[index]; }
    T& At(int32_t index) { return m_data[index]; }
    const T& At(int32_t index) const { return m_data[index]; }
    T& Last() { return m_data[m_count - 1]; }
    const T& Last() const { return m_data[m_count - 1]; }

    T* begin() { return m_data; }
    T* end() { return m_data + m_count; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_count; }

    // 0 selects the default step; a negative step is ignored.
    void SetGrowStep(int32_t step)
    {
        if (step == 0)
            m_growStep = DefaultGrowStep;
        else if (step > 0)
            m_growStep = step;
    }

    // Raises the capacity to at least n, rounded up to the growth step.
    void Reserve(int32_t n)
    {
        if (n <= m_capacity)
            return;
        int64_t rounded = (static_cast<int64_t>(n) + m_growStep - 1) / m_growStep * m_growStep;
        if (rounded > INT32_MAX)
            rounded = n;
        Reallocate(static_cast<int32_t>(rounded));
    }

    // A negative count changes nothing. Growing value-initialises the new
    // elements; shrinking destroys the dropped ones and keeps the capacity.
    void SetSize(int32_t n)
    {
        if (n < 0)
            return;
        if (n > m_count) {
            Reserve(n);
            for (int32_t i = m_count; i < n; ++i)
                new (m_data + i) T();
        } else {
            DestroyRange(n, m_count);
        }
        m_count = n;
    }
    // Growing copies the value into every new element.
    void SetSize(int32_t n, const T& value)
    {
        if (n < 0)
            return;
        if (n > m_count) {
            T copy(value); // the value may live in this array
            Reserve(n);
            for (int32_t i = m_count; i < n; ++i)
                new (m_data + i) T(copy);
        } else {
            DestroyRange(n, m_count);
        }
        m_count = n;
    }
    void SetCount(int32_t n) { SetSize(n); }

    // Count 0; the capacity stays for reuse.
    void Clear()
    {
        DestroyRange(0, m_count);
        m_count = 0;
    }
    // Count 0 and the block released.
    void Free()
    {
        Clear();
        std::free(m_data);
        m_data = nullptr;
        m_capacity = 0;
    }

    T& Add(const T& value)
    {
        if (m_count == m_capacity) {
            T copy(value); // the value may live in this array
            Reserve(m_count + 1);
            new (m_data + m_count) T(std::move(copy));
        } else {
            new (m_data + m_count) T(value);
        }
        return m_data[m_count++];
    }
    T& Add(T&& value)
    {
        if (m_count == m_capacity) {
            T moved(std::move(value));
            Reserve(m_count + 1);
            new (m_data + m_count) T(std::move(moved));
        } else {
            new (m_data + m_count) T(std::move(value));
        }
        return m_data[m_count++];
    }
    // Appends and returns the new element's index (the count before the call).
    // At the largest count nothing is stored and the result is count - 1, so a
    // caller comparing the index with the count sees the refusal.
    int32_t PushBack(const T& value)
    {
        if (m_count == INT32_MAX)
            return m_count - 1;
        Add(value);
        return m_count - 1;
    }
    int32_t PushBack(T&& value)
    {
        if (m_count == INT32_MAX)
            return m_count - 1;
        Add(std::move(value));
        return m_count - 1;
    }
    template <typename... Args>
    T& Emplace(Args&&... args)
    {
        T value(std::forward<Args>(args)...);
        return Add(std::move(value));
    }

    // Inserts before index 0..Count(); other indices are ignored.
    void Insert(int32_t index, const T& value)
    {
        if (index < 0 || index > m_count)
            return;
        T copy(value);
        Add(std::move(copy));
        for (int32_t i = m_count - 1; i > index; --i)
            std::swap(m_data[i], m_data[i - 1]);
    }

    // Removes one element, keeping the order; an index out of range is ignored.
    void RemoveAt(int32_t index)
    {
        if (index < 0 || index >= m_count)
            return;
        for (int32_t i = index; i + 1 < m_count; ++i)
            m_data[i] = std::move(m_data[i + 1]);
        DestroyRange(m_count - 1, m_count);
        --m_count;
    }
    void RemoveLast()
    {
        if (m_count > 0)
            RemoveAt(m_count - 1);
    }

    // First index of an equal element, -1 when none.
    int32_t IndexOf(const T& value) const
    {
        for (int32_t i = 0; i < m_count; ++i)
            if (m_data[i] == value)
                return i;
        return -1;
    }
    bool Contains(const T& value) const { return IndexOf(value) >= 0; }

private:
    void Reallocate(int32_t capacity)
    {
        if constexpr (std::is_trivially_copyable_v<T>) {
            m_data = static_cast<T*>(CheckedRealloc(m_data, sizeof(T) * static_cast<size_t>(capacity)));
        } else {
            T* block = static_cast<T*>(CheckedMalloc(sizeof(T) * static_cast<size_t>(capacity)));
            for (int32_t i = 0; i < m_count; ++i) {
                new (block + i) T(std::move(m_data[i]));
                m_data[i].~T();
            }
            std::free(m_data);
            m_data = block;
        }
        m_capacity = capacity;
    }

    void DestroyRange(int32_t from, int32_t to)
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (int32_t i = from; i < to; ++i)
                m_data[i].~T();
    }

    void CopyFrom(const Array& other)
    {
        Reserve(other.m_count);
        for (int32_t i = 0; i < other.m_count; ++i)
            new (m_data + i) T(other.m_data[i]);
        m_count = other.m_count;
    }

    void TakeFrom(Array& other)
    {
        m_data = other.m_data;
        m_count = other.m_count;
        m_capacity = other.m_capacity;
        m_growStep = other.m_growStep;
        other.m_data = nullptr;
        other.m_count = 0;
        other.m_capacity = 0;
        other.m_growStep = DefaultGrowStep;
    }

    T* m_data { nullptr };
    int32_t m_count { 0 };
    int32_t m_capacity { 0 };
    int32_t m_growStep { DefaultGrowStep };
};

// The name some of the engine's callers use for the same array.
template <typename T>
using DynArray = Array<T>;

}
