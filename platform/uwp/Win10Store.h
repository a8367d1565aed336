#pragma once

#include <atomic>

namespace TheVesker_WindowsStore {

// The store component as the page uses it: one process-wide object whose
// listing information is loaded once. The store purchases area owns the
// listing itself.
class Win10Store {
public:
    static Win10Store& Instance()
    {
        static Win10Store store;
        return store;
    }

    // Starts loading the listing the first time; later calls do nothing.
    void LoadListingInformation()
    {
        bool expected = false;
        m_loaded.compare_exchange_strong(expected, true);
    }
    bool IsListingRequested() const { return m_loaded.load(); }

private:
    std::atomic<bool> m_loaded { false };
};

}
