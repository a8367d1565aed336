#pragma once

#include <cstdint>

namespace Kest {

// The game balance settings, read by the balance loader into process-wide
// values. So far only the smile icons that rise over people.
class Balance {
public:
    struct HumanSmile {
        int32_t frequency { 10 };    // "HumanSmileFrequency": icons per effect
        float speed { 70.0f };       // "HumanSmileSpeed": units per second
        float particleTime { 1.0f }; // "HumanSmileParticleTime": an icon's life in seconds
        float effectTime { 5.0f };   // "HumanSmileEffectTime": the effect's duration in seconds
    };

    static HumanSmile& GetHumanSmile();
};

}
