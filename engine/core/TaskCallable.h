#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Kest {

// The engine's task callable: a move-only, type-erased function object without
// arguments or result. Task queues need to carry callables that own move-only
// things (event payloads, buffers), which std::function cannot hold; small
// callables live in an inline buffer so posting them does not allocate.
class TaskCallable {
public:
    static constexpr size_t InlineSize = 24;

    TaskCallable() noexcept = default;

    template <typename F,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TaskCallable>
                                          && std::is_invocable_r_v<void, std::decay_t<F>&>>>
    TaskCallable(F&& function) // NOLINT: implicit on purpose, like std::function
    {
        using Stored = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored>) {
            if (!function)
                return; // a null function pointer stays an empty callable
        }
        if constexpr (FitsInline<Stored>) {
            ::new (static_cast<void*>(m_storage)) Stored(std::forward<F>(function));
            m_ops = &InlineOps<Stored>::table;
        } else {
            *reinterpret_cast<Stored**>(m_storage) = new Stored(std::forward<F>(function));
            m_ops = &HeapOps<Stored>::table;
        }
    }

    TaskCallable(TaskCallable&& other) noexcept { MoveFrom(other); }

    TaskCallable& operator=(TaskCallable&& other) noexcept
    {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }

    TaskCallable& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }

    TaskCallable(const TaskCallable&) = delete;
    TaskCallable& operator=(const TaskCallable&) = delete;

    ~TaskCallable() { Reset(); }

    bool IsEmpty() const noexcept { return m_ops == nullptr; }
    explicit operator bool() const noexcept { return m_ops != nullptr; }

    // Calling an empty callable raises std::bad_function_call, as the standard wrappers do.
    void operator()()
    {
        if (!m_ops)
            throw std::bad_function_call();
        m_ops->invoke(m_storage);
    }

    // Destroys the held function object; the callable becomes empty.
    void Reset() noexcept
    {
        if (m_ops) {
            const Ops* ops = m_ops;
            m_ops = nullptr;
            ops->destroy(m_storage);
        }
    }

private:
    struct Ops {
        void (*invoke)(void* storage);
        // Moves the function object from one storage into the other and ends the source's.
        void (*relocate)(void* from, void* to) noexcept;
        void (*destroy)(void* storage) noexcept;
    };

    template <typename T>
    static constexpr bool FitsInline = sizeof(T) <= InlineSize
        && alignof(T) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<T>;

    template <typename T>
    struct InlineOps {
        static T* Get(void* storage) { return std::launder(static_cast<T*>(storage)); }
        static void Invoke(void* storage) { (*Get(storage))(); }
        static void Relocate(void* from, void* to) noexcept
        {
            ::new (to) T(std::move(*Get(from)));
            Get(from)->~T();
        }
        static void Destroy(void* storage) noexcept { Get(storage)->~T(); }
        static constexpr Ops table { &Invoke, &Relocate, &Destroy };
    };

    template <typename T>
    struct HeapOps {
        static T*& Get(void* storage) { return *static_cast<T**>(storage); }
        static void Invoke(void* storage) { (*Get(storage))(); }
        static void Relocate(void* from, void* to) noexcept { *static_cast<T**>(to) = Get(from); }
        static void Destroy(void* storage) noexcept { delete Get(storage); }
        static constexpr Ops table { &Invoke, &Relocate, &Destroy };
    };

    void MoveFrom(TaskCallable& other) noexcept
    {
        if (other.m_ops) {
            other.m_ops->relocate(other.m_storage, m_storage);
            m_ops = other.m_ops;
            other.m_ops = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char m_storage[InlineSize] {};
    const Ops* m_ops { nullptr };
};

}
