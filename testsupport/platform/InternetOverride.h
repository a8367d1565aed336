#pragma once

namespace Kest::Testing {

// Fixes the internet availability answer while it exists; the machine is
// asked again afterwards.
class InternetOverride {
public:
    explicit InternetOverride(bool available);
    ~InternetOverride();
    InternetOverride(const InternetOverride&) = delete;
    InternetOverride& operator=(const InternetOverride&) = delete;

    void Set(bool available);
};

}
