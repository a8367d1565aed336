#include "engine/resources/BitmapReference.h"

#include "engine/resources/Bitmap.h"

namespace Kest {

BitmapLock BitmapReference::Lock()
{
    std::shared_ptr<BitmapReference> share;
    Acquire();
    if (m_bitmap)
        share = m_bitmap->GetReference();
    Release();
    return BitmapLock(std::move(share));
}

const StringT<char>& BitmapReference::GetName()
{
    static const StringT<char> empty;
    BorrowedBitmapLock lock(*this);
    return m_bitmap ? m_bitmap->GetName() : empty;
}

float BitmapReference::GetScale()
{
    BorrowedBitmapLock lock(*this);
    return m_bitmap ? m_bitmap->GetScale() : 1.0f;
}

int32_t BitmapReference::GetWidth()
{
    BorrowedBitmapLock lock(*this);
    return m_bitmap ? m_bitmap->GetWidth() : 0;
}

bool BitmapReference::IsEmpty()
{
    BorrowedBitmapLock lock(*this);
    return m_bitmap == nullptr;
}

void BitmapReference::Clear()
{
    BorrowedBitmapLock lock(*this);
    m_bitmap = nullptr;
}

BitmapLock::BitmapLock(std::shared_ptr<BitmapReference> reference)
    : m_reference(std::move(reference))
{
    if (m_reference)
        m_reference->Acquire();
}

BitmapLock::~BitmapLock()
{
    if (m_reference)
        m_reference->Release();
}

Bitmap* BitmapLock::Get() const
{
    return m_reference ? m_reference->m_bitmap : nullptr;
}

}
