#pragma once

namespace TheVesker_WindowsStore {

// The application's live tiles. The desktop has no tile platform, so the
// steps only count how often they ran; the platform services area owns the
// tile content.
class Win10Tiles {
public:
    // Loads the tile template; once, when the application starts.
    void Init() { ++m_initCount; }
    // Prepares the tiles for the background.
    void Produce() { ++m_produceCount; }
    // Clears the tile and unregisters the background task.
    void ToForeground() { ++m_foregroundCount; }

    int GetInitCount() const { return m_initCount; }
    int GetProduceCount() const { return m_produceCount; }
    int GetForegroundCount() const { return m_foregroundCount; }

private:
    int m_initCount { 0 };
    int m_produceCount { 0 };
    int m_foregroundCount { 0 };
};

}
