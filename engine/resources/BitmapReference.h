#pragma once

#include "engine/text/StringT.h"

#include <atomic>
#include <memory>
#include <thread>

namespace Kest {

class Bitmap;
class BitmapLock;

// The shared handle through which images reach their bitmap. The bitmap holds
// one share and every image made from it one more; when the bitmap dies the
// handle is emptied, so images turn empty instead of dangling. Every
// operation takes the handle's own lock, which the thread holding it may take
// again.
class BitmapReference {
public:
    explicit BitmapReference(Bitmap* bitmap) : m_bitmap(bitmap) {}
    BitmapReference(const BitmapReference&) = delete;
    BitmapReference& operator=(const BitmapReference&) = delete;

    // Holds the bitmap (or nothing) while the lock lives.
    BitmapLock Lock();
    const StringT<char>& GetName();
    float GetScale();
    int32_t GetWidth();
    bool IsEmpty();

    // Called by the dying bitmap.
    void Clear();

private:
    friend class BitmapLock;
    friend class BorrowedBitmapLock;

    // The lock is taken for every quad drawn from an image and is almost never
    // contended (only a bitmap dying on another thread waits, for one draw):
    // an owner and a depth cost one atomic exchange, where a system recursive
    // mutex cost two library calls and two atomic operations per quad.
    void Acquire();
    void Release();

    Bitmap* m_bitmap { nullptr };
    std::atomic<std::thread::id> m_owner {};
    // Written only by the owner while it holds the lock.
    int32_t m_depth { 0 };
};

static_assert(std::atomic<std::thread::id>::is_always_lock_free, "the owner word must not hide a lock");

inline void BitmapReference::Acquire()
{
    const std::thread::id self = std::this_thread::get_id();
    // Only this thread can have stored its own id, so seeing it means holding.
    if (m_owner.load(std::memory_order_relaxed) == self) {
        ++m_depth;
        return;
    }
    for (;;) {
        std::thread::id unowned;
        if (m_owner.compare_exchange_weak(unowned, self, std::memory_order_acquire, std::memory_order_relaxed))
            break;
        std::this_thread::yield();
    }
    m_depth = 1;
}

inline void BitmapReference::Release()
{
    if (--m_depth == 0)
        m_owner.store(std::thread::id(), std::memory_order_release);
}

// A scoped lock on a bitmap reference: while it lives the bitmap cannot finish
// its destruction.
class BitmapLock {
public:
    BitmapLock() = default;
    explicit BitmapLock(std::shared_ptr<BitmapReference> reference);
    ~BitmapLock();
    BitmapLock(BitmapLock&& other) noexcept = default;
    BitmapLock& operator=(BitmapLock&&) = delete;
    BitmapLock(const BitmapLock&) = delete;
    BitmapLock& operator=(const BitmapLock&) = delete;

    Bitmap* Get() const;

private:
    std::shared_ptr<BitmapReference> m_reference;
};

// A scoped lock on a reference that the caller keeps alive by other means
// (the image being drawn holds a share): the same guarantee as BitmapLock, with
// one lock and no share taken, for paths that run for every quad of a frame.
class BorrowedBitmapLock {
public:
    explicit BorrowedBitmapLock(BitmapReference& reference)
        : m_reference(reference)
    {
        m_reference.Acquire();
    }
    ~BorrowedBitmapLock() { m_reference.Release(); }
    BorrowedBitmapLock(const BorrowedBitmapLock&) = delete;
    BorrowedBitmapLock& operator=(const BorrowedBitmapLock&) = delete;

    Bitmap* Get() const { return m_reference.m_bitmap; }

private:
    BitmapReference& m_reference;
};

}
