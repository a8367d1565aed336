// What a loaded layout tree collects for preloading: the bitmaps its images
// draw from and the page textures of its fonts, each once.

#include "engine/resources/BitmapReference.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceCollector.h"
#include "engine/resources/Texture.h"
#include "engine/resources/tests/PagedFontFamily.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIManager.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWidgetImage.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/ui/tests/UITestImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::MakePagedFontFamily;
using Kest::Testing::UITestImages;

namespace {

StringT<char> S(const char* text)
{
    return StringT<char>(text);
}

const char* const Library = R"({ "layouts": [
  { "_name": "Options", "Width": 400, "Height": 300, "widgets": [
    { "_class": "UIImage", "_name": "background", "ImagePath": "bg" },
    { "_class": "UIText", "_name": "title" },
    { "_class": "UIPanel", "_name": "body", "widgets": [
      { "_class": "UIImage", "_name": "frame", "ImagePath": "frame", "widgets": [
        { "_class": "UIImage", "_name": "corner", "ImagePath": "bg" } ] },
      { "_class": "UIButton", "_name": "ok", "ImagePath": "btn_ok_normal" },
      { "_class": "UISlider", "_name": "volume", "ImagePath": "track", "ThumbImage": "knob_thumb",
        "thumbWidth": 10, "thumbHeight": 10 },
      { "_class": "UISlider", "_name": "plainSlider", "ThumbImage": "lone_thumb" },
      { "_class": "UIImage", "_name": "blank" },
      { "_class": "UIImage", "_name": "lost", "ImagePath": "nowhere" },
      { "_class": "UIText", "_name": "hint" } ] } ] } ] })";

class CollectResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : { "bg", "frame", "btn_ok_normal", "btn_ok_pressed", "track", "knob_thumb",
                                  "knob_pressed", "lone_thumb" })
            images.MakeImage(name, 8, 8);
        images.Mount();
        ASSERT_TRUE(manager.AddDocumentText(S(Library)));
        UIManager::SetInstance(&manager);
        m_savedDefault = Font::GetDefault();
        Font::SetDefault(defaultFont.get());
    }
    void TearDown() override
    {
        Font::SetDefault(m_savedDefault);
        UIManager::SetInstance(nullptr);
        WidgetDeletionManager::FlushAll();
    }

    static std::vector<std::string> BitmapNames(const ResourceCollector& set)
    {
        std::vector<std::string> names;
        for (const auto& reference : set.GetBitmaps())
            names.push_back(reference->GetName().c_str());
        return names;
    }
    static std::vector<std::string> TextureNames(const ResourceCollector& set)
    {
        std::vector<std::string> names;
        for (const auto& texture : set.GetTextures())
            names.push_back(texture->GetName().c_str());
        return names;
    }

    UITestImages images;
    UIManager manager;
    std::shared_ptr<Texture> titlePage { std::make_shared<Texture>(S("Fonts/Title_0")) };
    std::shared_ptr<Texture> defaultPage { std::make_shared<Texture>(S("Fonts/Default_0")) };
    std::shared_ptr<FontFamily> titleFamily { MakePagedFontFamily({ { "plain", { titlePage } } }) };
    std::shared_ptr<FontFamily> defaultFamily { MakePagedFontFamily({ { "plain", { defaultPage, nullptr } } }) };
    std::shared_ptr<Font> titleFont { titleFamily->GetFont("plain", 0) };
    std::shared_ptr<Font> defaultFont { defaultFamily->GetFont("plain", 0) };

private:
    Font* m_savedDefault { nullptr };
};

}

TEST_F(CollectResources, ALoadedTreeCollectsWhatItDrawsOnceBottomToTop)
{
    std::unique_ptr<UILayout> layout = LoadLayoutWidget(S("Options"));
    ASSERT_TRUE(layout);
    layout->FindChild<UIText>("title")->SetFont(titleFont);

    ResourceCollector set;
    layout->CollectResources(set);
    // Each image widget adds its own image before its children's; the button
    // its pressed image (its missing disabled one is the pressed one) before
    // the normal one; sliders their thumbs before the track. Empty images
    // (no path, a missing file, a missing pressed thumb) add nothing.
    EXPECT_EQ(BitmapNames(set), (std::vector<std::string> { "bg", "frame", "btn_ok_pressed", "btn_ok_normal",
                                                            "knob_thumb", "knob_pressed", "track", "lone_thumb" }));
    // The title's own font, then the default font of the button and the hint;
    // the default family's unbound layer adds nothing.
    EXPECT_EQ(TextureNames(set), (std::vector<std::string> { "Fonts/Title_0", "Fonts/Default_0" }));
    EXPECT_EQ(set.Count(), 10u);

    // Collecting again into the same set adds nothing.
    layout->CollectResources(set);
    EXPECT_EQ(set.Count(), 10u);
}

TEST_F(CollectResources, TheCollectedBitmapsAreTheOnesTheWidgetsDraw)
{
    std::unique_ptr<UILayout> layout = LoadLayoutWidget(S("Options"));
    ASSERT_TRUE(layout);
    auto* ok = layout->FindChild<UIButton>("ok");
    auto* volume = layout->FindChild<UISlider>("volume");
    ASSERT_TRUE(ok && volume);

    ResourceCollector set;
    ok->CollectResources(set);
    EXPECT_TRUE(set.Contains(ok->GetImage()));
    EXPECT_TRUE(set.Contains(ok->GetPressedImage()));
    EXPECT_TRUE(set.Contains(images.Find(S("btn_ok_pressed"))));
    EXPECT_EQ(TextureNames(set), (std::vector<std::string> { "Fonts/Default_0" }));

    ResourceCollector slider;
    volume->CollectResources(slider);
    EXPECT_TRUE(slider.Contains(images.Find(S("knob_thumb"), "INGAME")));
    EXPECT_TRUE(slider.Contains(images.Find(S("knob_pressed"), "INGAME")));
    EXPECT_TRUE(slider.Contains(volume->GetImage()));
    EXPECT_FALSE(slider.Contains(images.Find(S("knob_thumb")))); // the "HUD" bitmap is another one
}
