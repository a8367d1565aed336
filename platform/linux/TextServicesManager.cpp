#include "platform/linux/TextServicesManager.h"

namespace Kest {

TextServicesManager& TextServicesManager::ForCurrentView()
{
    static TextServicesManager manager;
    return manager;
}

std::string TextServicesManager::GetInputLanguage() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tag;
}

void TextServicesManager::SetInputLanguage(const std::string& tag)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tag = tag;
    }
    InputLanguageChanged.Raise(tag);
}

}
