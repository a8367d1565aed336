#pragma once

#include "platform/uwp/SoundPlayer.h"

#include <cstdint>

namespace Kest {

// The game's sound settings: three players ("Main" for most game code,
// "Common", "Match3") and the music and sound volumes as percentages, which it
// hands to the application's audio device.
class SoundManager {
public:
    // Sets the device's volumes from the starting percentages (100).
    SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // "Main", "Common" or "Match3", exactly; null for any other name.
    SoundPlayer* GetPlayer(const char* name);
    SoundPlayer& GetMainPlayer() { return m_main; }
    SoundPlayer& GetCommonPlayer() { return m_common; }
    SoundPlayer& GetMatch3Player() { return m_match3; }

    // Both clamp to 0..100 and set the device's volume at once.
    void SetMusicVolumePercent(int32_t percent);
    void SetSoundVolumePercent(int32_t percent);
    int32_t GetMusicVolumePercent() const { return m_musicPercent; }
    int32_t GetSoundVolumePercent() const { return m_soundPercent; }

private:
    void ApplyMusicVolume();
    void ApplySoundVolume();

    SoundPlayer m_main;
    SoundPlayer m_common;
    SoundPlayer m_match3;
    int32_t m_musicPercent { 100 };
    float m_musicScale { 1.0f };
    int32_t m_soundPercent { 100 };
};

}
