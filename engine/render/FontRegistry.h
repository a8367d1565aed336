#pragma once

#include "engine/core/Object.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>

namespace Kest {

class Font;

// Answers font requests by name ("family:style") and size. One registry is
// installed for the process; start-up loading installs the multilingual one.
class FontRegistry : public Object {
    KEST_METAINFO(FontRegistry, Object)
public:
    FontRegistry() = default;
    ~FontRegistry() override;

    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // Empty when the font cannot be had.
    virtual std::shared_ptr<Font> GetFont(const StringT<char>& name, int32_t size) = 0;

    // Installs the registry, destroying the one installed before (null
    // uninstalls). Main thread only.
    static void SetInstance(std::unique_ptr<FontRegistry> registry);
    static FontRegistry* GetInstance();

    // The family of names that give none.
    const StringT<char>& GetDefaultFamily() const { return m_defaultFamily; }
    void SetDefaultFamily(const StringT<char>& family) { m_defaultFamily = family; }

private:
    StringT<char> m_defaultFamily;
};

}
