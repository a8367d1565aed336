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

}
