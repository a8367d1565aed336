#pragma once

#include "platform/linux/PlatformEvent.h"

#include <mutex>
#include <string>

namespace Kest {

// The player's input language (a BCP-47 tag such as "ja" or "zh-Hans-CN").
// The desktop reports no language of its own; the program sets one from its
// environment and tests set whatever they need. Every change raises
// InputLanguageChanged with the new tag.
class TextServicesManager {
public:
    static TextServicesManager& ForCurrentView();

    std::string GetInputLanguage() const;
    // Empty means no language is known.
    void SetInputLanguage(const std::string& tag);

    PlatformEvent<const std::string&> InputLanguageChanged;

private:
    mutable std::mutex m_mutex;
    std::string m_tag;
};

}
