#pragma once

#include "platform/linux/Clipboard.h"

namespace Kest {

// The desktop's clipboard through SDL. Needs the video subsystem (a window).
class SdlClipboard : public Clipboard {
public:
    bool SetText(const std::string& text) override;
    std::string GetText() override;
};

}
