#include "engine/ui/UIScrollSound.h"

#include "engine/ui/CustomProperties.h"
#include "engine/ui/ScrollController.h"

namespace Kest {

namespace {

UIScrollSound::SoundPlayerHook& Player()
{
    static UIScrollSound::SoundPlayerHook hook;
    return hook;
}

}

UIScrollSound::~UIScrollSound() = default;

void UIScrollSound::SetSoundPlayer(SoundPlayerHook hook)
{
    Player() = std::move(hook);
}

bool UIScrollSound::HasSoundPlayer()
{
    return static_cast<bool>(Player());
}

void UIScrollSound::ApplyCustomProperties(const JsonArrayCollection& properties)
{
    ForEachCustomProperty(properties, [this](const StringT<char>& name, const JsonObject* value) {
        if (name == "FirstScrollSound")
            m_firstScrollSound = PropertyText(value);
    });
}

void UIScrollSound::SetScrollController(ScrollController* controller)
{
    m_controllerToken.reset();
    m_controller = controller;
    if (m_controller)
        m_controllerToken = m_controller->AddListener(this);
}

void UIScrollSound::OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind)
{
    if (kind == ScrollController::KindNone || kind == ScrollController::KindInstant)
        return;
    if (!Player() || m_firstScrollSound.IsEmpty())
        return;
    // Copied first: the hook may run code that touches this widget.
    const StringT<char> name = m_firstScrollSound;
    m_firstScrollSound = StringT<char> {};
    Player()(name);
}

}
