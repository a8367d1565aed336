#include "engine/resources/SharedInterfaceImages.h"

#include <cstring>

namespace Kest {

const char* const SharedInterfaceImages::ImageNames[ImageCount] = {
    "Images/Hud/Button_normal",
    "Images/Hud/Button_disabled",
    "Images/Hud/ButtonUpgrade_normal",
    "Images/Hud/ButtonUpgrade_disabled",
    "Images/Hud/CloseDialog_normal",
    "Images/Hud/CloseDialog_pressed",
    "Images/Hud/GoalArrowUp_normal",
    "Images/Hud/GoalArrowUp_pressed",
    "Images/Hud/GoalArrowDown_normal",
    "Images/Hud/GoalArrowDown_pressed",
    "Images/Interface/FriendPanel/AddFriendButton_normal",
    "Images/Interface/FriendPanel/AddFriendButton_pressed",
    "Images/Interface/FriendPanel/NewFriendSubstrate",
    "Images/Interface/FriendPanel/GreenPlus",
    "Images/Interface/FriendPanel/FriendFrame",
    "Images/Interface/Buttons/ScrollBtnLeft_normal",
    "Images/Interface/Buttons/ScrollBtnRight_normal",
    "Images/Interface/SliderBig",
};

const char* const SharedInterfaceImages::TextureNames[TextureCount] = {
    "Images/Interface/GoalInfoDialog/FindButton",
    "Images/Interface/GoalInfoDialog/BuyButton",
    "Images/Interface/Buttons/BigBuyButton",
    "Images/Interface/TiledDialogsParts/ScrollSubstrateTiled",
};

namespace {

template<size_t N>
int SlotOf(const char* const (&names)[N], const StringT<char>& name)
{
    for (size_t i = 0; i < N; ++i) {
        if (std::strcmp(names[i], name.c_str()) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

}

SharedInterfaceImages& SharedInterfaceImages::Get()
{
    static SharedInterfaceImages images;
    return images;
}

const Image& SharedInterfaceImages::FindImage(const StringT<char>& name) const
{
    const int slot = SlotOf(ImageNames, name);
    return slot < 0 ? Image::Empty() : m_images[static_cast<size_t>(slot)];
}

bool SharedInterfaceImages::SetImage(const StringT<char>& name, const Image& image)
{
    const int slot = SlotOf(ImageNames, name);
    if (slot < 0)
        return false;
    m_images[static_cast<size_t>(slot)] = image;
    return true;
}

Bitmap* SharedInterfaceImages::FindTexture(const StringT<char>& name) const
{
    const int slot = SlotOf(TextureNames, name);
    return slot < 0 ? nullptr : m_textures[static_cast<size_t>(slot)];
}

bool SharedInterfaceImages::SetTexture(const StringT<char>& name, Bitmap* texture)
{
    const int slot = SlotOf(TextureNames, name);
    if (slot < 0)
        return false;
    m_textures[static_cast<size_t>(slot)] = texture;
    return true;
}

void SharedInterfaceImages::Clear()
{
    m_images = {};
    m_textures = {};
}

}
