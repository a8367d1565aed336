#include "engine/locale/Localization.h"
#include "game/app/ProductType.h"

#include "testsupport/game/ProductCatalogue.h"

#include <gtest/gtest.h>

using namespace Kest;

namespace {

ProductType Register(const char* name, const char* title, const char* defaultTitle)
{
    Testing::ProductCatalogue().Type({ .name = name, .title = title, .defaultTitle = defaultTitle }).RegisterTypes();
    return ProductType(name);
}

}

TEST(ProductTypeDisplayText, TitleThenDefaultTitleEachLocalized)
{
    Localization::AddString(StringT<char>("Test.Display.Gem"), StringT<char16_t>(u"Gems"));
    Localization::AddString(StringT<char>("Test.Display.Default"), StringT<char16_t>(u"Some goods"));
    struct Case {
        const char* name;
        const char* title;
        const char* defaultTitle;
        const char16_t* expected;
    };
    const Case cases[] = {
        { "DisplayA", "Test.Display.Gem", "Test.Display.Default", u"Gems" },
        { "DisplayB", "Test.Display.Missing", "Test.Display.Default", u"Some goods" },
        { "DisplayC", nullptr, "Test.Display.Default", u"Some goods" },
        { "DisplayD", nullptr, "Plain words", u"Plain words" },  // an unknown key shows as itself
        { "DisplayE", nullptr, nullptr, u"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Register(c.name, c.title, c.defaultTitle).GetLocalizedName(), StringT<char16_t>(c.expected))
            << c.name;
    EXPECT_TRUE(ProductType().GetLocalizedName().IsEmpty());
}
