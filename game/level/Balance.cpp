#include "game/level/Balance.h"

namespace Kest {

Balance::HumanSmile& Balance::GetHumanSmile()
{
    static HumanSmile values;
    return values;
}

}
