#pragma once

#include "engine/text/StringT.h"

#include <memory>
#include <mutex>

namespace Kest {

class Bitmap;
class BitmapLock;

// The shared handle through which images reach their bitmap. The bitmap holds
// one share and every image made from it one more; when the bitmap dies the
// handle is emptied, so images turn empty instead of dangling. Every
// operation takes the handle's own mutex.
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

    Bitmap* m_bitmap { nullptr };
    std::recursive_mutex m_mutex;
};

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
        , m_lock(reference.m_mutex)
    {
    }
    BorrowedBitmapLock(const BorrowedBitmapLock&) = delete;
    BorrowedBitmapLock& operator=(const BorrowedBitmapLock&) = delete;

    Bitmap* Get() const { return m_reference.m_bitmap; }

private:
    BitmapReference& m_reference;
    std::lock_guard<std::recursive_mutex> m_lock;
};

}
