#include "engine/text/NameHash.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(NameHash, UnsignedByteVariantDiffersOnlyForNonAsciiNames)
{
    struct Case { const char* name; uint32_t signedBytes; uint32_t unsignedBytes; };
    const Case cases[] = {
        { "", 5381u, 5381u },
        { "abc", 193485963u, 193485963u },
        { "None", 2089401301u, 2089401301u },
        { "\xC3\xA9", 5857809u, 5866513u },  // bytes above 0x7F count as negative in HashName
        { "Caf\xC3\xA9", 217203803u, 217212507u },
    };
    for (const auto& c : cases) {
        const size_t length = std::strlen(c.name);
        EXPECT_EQ(Kest::HashName(c.name, length), c.signedBytes) << c.name;
        EXPECT_EQ(Kest::HashName(c.name), c.signedBytes) << c.name;
        EXPECT_EQ(Kest::HashNameUnsignedBytes(c.name, length), c.unsignedBytes) << c.name;
        EXPECT_EQ(Kest::HashNameUnsignedBytes(c.name), c.unsignedBytes) << c.name;
    }
    static_assert(Kest::HashNameUnsignedBytes("abc") == Kest::HashName("abc"));
}
