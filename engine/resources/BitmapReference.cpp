#include "engine/resources/BitmapReference.h"

#include "engine/resources/Bitmap.h"

namespace Kest {

BitmapLock BitmapReference::Lock()
{
    std::shared_ptr<BitmapReference> share;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (m_bitmap)
            share = m_bitmap->GetReference();
    }
    return BitmapLock(std::move(share));
}

const StringT<char>& BitmapReference::GetName()
{
    static const StringT<char> empty;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_bitmap ? m_bitmap->GetName() : empty;
}

float BitmapReference::GetScale()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_bitmap ? m_bitmap->GetScale() : 1.0f;
}

int32_t BitmapReference::GetWidth()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_bitmap ? m_bitmap->GetWidth() : 0;
}

bool BitmapReference::IsEmpty()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_bitmap == nullptr;
}

void BitmapReference::Clear()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_bitmap = nullptr;
}

BitmapLock::BitmapLock(std::shared_ptr<BitmapReference> reference)
    : m_reference(std::move(reference))
{
    if (m_reference)
        m_reference->m_mutex.lock();
}

BitmapLock::~BitmapLock()
{
    if (m_reference)
        m_reference->m_mutex.unlock();
}

Bitmap* BitmapLock::Get() const
{
    return m_reference ? m_reference->m_bitmap : nullptr;
}

}
