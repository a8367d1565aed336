#include "engine/resources/SharedButtonImages.h"

#include <cstring>

namespace Kest {

const char* const SharedButtonImages::ImageNames[ImageCount] = {
    "Images/Interface/Buttons/IlluminateButton_normal",
    "Images/Interface/Buttons/IlluminateButton_pressed",
    "Images/Interface/Buttons/IlluminateButton_disabled",
    "Images/Interface/Buttons/IlluminateButton_over",
    "Images/Interface/Buttons/NormalSuperSmall/ButtonSuperSmall_normal",
    "Images/Interface/Buttons/NormalSuperSmall/ButtonSuperSmall_pressed",
    "Images/Interface/Buttons/NormalSuperSmall/ButtonSuperSmall_disabled",
    "Images/Interface/Buttons/NormalSuperSmall/ButtonGreenSuperSmall_normal",
    "Images/Interface/Buttons/NormalSuperSmall/ButtonGreenSuperSmall_pressed",
    "Images/Interface/Buttons/NormalSuperSmall/ButtonGreenSuperSmall_disabled",
    "Images/Interface/Buttons/DemolishRequestDialog/ButtonGreen",
    "Images/Interface/Buttons/DemolishRequestDialog/ButtonRed",
    "Images/Interface/Buttons/CyanButton_normal",
    "Images/Interface/Buttons/CyanButton_pressed",
    "Images/Interface/Buttons/CyanButton_disabled",
    "Images/Interface/Buttons/CyanButton_over",
    "Images/Interface/Buttons/OrangeButton_normal",
    "Images/Interface/Buttons/OrangeButton_pressed",
    "Images/Interface/Buttons/OrangeButton_disabled",
    "Images/Interface/Buttons/OrangeButton_over",
    "Images/Interface/Buttons/ButtonPremiumUpgrade_normal",
    "Images/Interface/Buttons/ButtonPremiumUpgrade_pressed",
    "Images/Interface/Buttons/ButtonPremiumUpgrade_disabled",
};

namespace {

int SlotOf(const StringT<char>& name)
{
    for (int i = 0; i < SharedButtonImages::ImageCount; ++i) {
        if (std::strcmp(SharedButtonImages::ImageNames[i], name.c_str()) == 0)
            return i;
    }
    return -1;
}

}

SharedButtonImages& SharedButtonImages::Get()
{
    static SharedButtonImages images;
    return images;
}

const Image& SharedButtonImages::FindImage(const StringT<char>& name) const
{
    const int slot = SlotOf(name);
    return slot < 0 ? Image::Empty() : m_images[static_cast<size_t>(slot)];
}

bool SharedButtonImages::SetImage(const StringT<char>& name, const Image& image)
{
    const int slot = SlotOf(name);
    if (slot < 0)
        return false;
    m_images[static_cast<size_t>(slot)] = image;
    return true;
}

}
