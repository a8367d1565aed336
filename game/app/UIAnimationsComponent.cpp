#include "game/app/UIAnimationsComponent.h"

namespace Kest {

UIAnimationsComponent::UIAnimationsComponent() = default;

UIAnimationsComponent::~UIAnimationsComponent() = default;

}
