#include "engine/core/MetainfoSink.h"
#include "engine/io/MemoryStream.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/render/Canvas.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontDescriptor.h"
#include "engine/resources/FontFamily.h"
#include "testsupport/media/MonospaceFontFamily.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIManager.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UILayoutLoader.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::MakeMonospaceFont;

namespace {

class RecordingText : public UIText {
public:
    struct Paint {
        std::u16string text;
        RectF box;
        int32_t alpha;
    };
    std::vector<Paint> paints;

protected:
    void PaintText(Canvas&, Font&, const StringT<char16_t>& text, const RectF& box, int32_t alpha) override
    {
        paints.push_back({ std::u16string(text.c_str(), static_cast<size_t>(text.Size())), box, alpha });
    }
};

std::unique_ptr<JsonArrayCollection> Properties(const std::vector<std::pair<const char*, float>>& items)
{
    auto array = JsonArrayCollection::Create();
    for (const auto& [name, value] : items) {
        auto property = JsonObjectCollection::Create();
        if (name)
            property->Insert("name", JsonObject::Create(name));
        if (value >= 0.0f)
            property->Insert("value", JsonObject::Create(value));
        array->Append(std::move(property));
    }
    return array;
}

}

TEST(UIText, LiteralTextWinsOnceSet)
{
    UIText text;
    EXPECT_FALSE(text.IsHitTestable());
    EXPECT_EQ(text.GetStyleName(), StringT<char16_t>(u"BeigeShadow"));
    EXPECT_TRUE(text.GetDisplayedText().IsEmpty());
    text.SetLocalizationKey(StringT<char>("NO_SUCH_KEY"));
    EXPECT_EQ(text.GetDisplayedText(), StringT<char16_t>(u"NO_SUCH_KEY"));
    text.SetText(StringT<char16_t>(u"Hello"));
    text.SetLocalizationKey(StringT<char>("OTHER_KEY"));
    EXPECT_EQ(text.GetDisplayedText(), StringT<char16_t>(u"Hello"));
    EXPECT_EQ(text.GetLocalizationKey(), StringT<char>("OTHER_KEY"));
}

TEST(UIText, CustomProperties)
{
    UIText text;
    // A negative value leaves "value" out; a null name leaves "name" out.
    text.ApplyCustomProperties(*Properties({ { "leading", 3 }, { "scale", 0.5f }, { "scaleFactorX", 0 },
                                             { "scaleHeight", 1 }, { nullptr, 7 }, { "Leading", 9 },
                                             { "maxLines", -1 } }));
    EXPECT_EQ(text.GetLeading(), 3);
    EXPECT_EQ(text.GetFontScale(), 0.5f);
    EXPECT_EQ(text.GetScalePivot().x, 0.0f);
    EXPECT_EQ(text.GetScalePivot().y, 0.5f);
    EXPECT_TRUE(text.GetScaleHeight());
    EXPECT_TRUE(text.GetScaleWidth());
    EXPECT_EQ(text.GetMaxLines(), 0.0f);
}

TEST(UIText, ShrinkFitAndTruncate)
{
    std::shared_ptr<Font> font = MakeMonospaceFont();
    ASSERT_TRUE(font);
    UIText text;
    text.SetFont(font);
    text.SetText(StringT<char16_t>(std::u16string(50, u'x').c_str()));  // 300 wide
    text.SetSize(100, 20);
    text.SetMaxLines(2);
    text.ShrinkToFit();
    EXPECT_NEAR(text.GetFontScale(), 200.0f / 300.0f, 1e-5f);
    EXPECT_EQ(text.GetTextOffset().x, -25);
    text.ShrinkToFit();  // fits now: unchanged
    EXPECT_NEAR(text.GetFontScale(), 200.0f / 300.0f, 1e-5f);

    UIText lines;
    lines.SetFont(font);
    lines.SetSize(60, 40);
    lines.SetText(StringT<char16_t>(u"aaaa bbbb cccc dddd eeee"));
    lines.TruncateToMaxLines();
    EXPECT_EQ(lines.GetText(), StringT<char16_t>(u"aaaa bbbb "));

    UIText fit;
    fit.SetFont(font);
    fit.SetText(StringT<char16_t>(u"abcd"));
    fit.FitToText();
    EXPECT_EQ(fit.GetRect(), (RectF { 0, 0, 24, 12 }));
}

TEST(UIText, DrawsWithEffectiveAlphaAndHidesAtScaleZero)
{
    UIServices::Reset();
    RecordingText text;
    text.SetFont(MakeMonospaceFont());
    text.SetSize(100, 20);
    text.SetText(StringT<char16_t>(u"Hi"));
    text.SetAlpha(0.5f);
    Canvas canvas(nullptr, nullptr);
    text.Draw(canvas);
    ASSERT_EQ(text.paints.size(), 1u);
    EXPECT_EQ(text.paints[0].text, u"Hi");
    EXPECT_EQ(text.paints[0].alpha, 127);
    EXPECT_EQ(text.paints[0].box, (RectF { 0, 0, 100, 20 }));
    EXPECT_EQ(canvas.GetStateDepth(), 0);
    text.SetFontScale(0.0f);
    text.Draw(canvas);
    EXPECT_EQ(text.paints.size(), 1u);
}

TEST(UIText, MetainfoReportsUtf8)
{
    struct Sink : MetainfoSink {
        void WriteString(const char* name, const char* value) override { values.push_back(std::string(name) + "=" + value); }
        std::vector<std::string> values;
    } sink;
    UIText text;
    text.SetText(StringT<char16_t>(u"\u00e9\u20ac"));
    text.WriteMetainfo(sink);
    EXPECT_EQ(sink.values, (std::vector<std::string> { "text=\xc3\xa9\xe2\x82\xac", "localizationId=" }));
}

TEST(UIText, LoadedFromALayoutWithItsFont)
{
    std::shared_ptr<Font> font = MakeMonospaceFont();
    UIManager manager;
    UIManager::SetInstance(&manager);
    manager.GetLoader().SetFontResolver([&font](const StringT<char>& name) {
        return name == "Mono" ? font : nullptr;
    });
    manager.AddDocumentText(StringT<char>(R"({"layouts": [ { "_name": "T", "widgets": [
        { "_class": "UIText", "_name": "title", "Text": "TITLE_KEY", "Font": "Mono", "hAlign": "Center",
          "vAlign": "Bottom", "customProperty": [ { "name": "maxLines", "value": 3 } ] },
        { "_class": "UIText", "_name": "other", "Font": "Missing" } ] } ]})"));
    Kest::Testing::LogRecorder log;
    std::unique_ptr<UILayout> layout = LoadLayoutWidget(StringT<char>("T"));
    ASSERT_TRUE(layout);
    EXPECT_TRUE(log.Contains("UILayoutLoader::GetOrLoadFont: required font 'Missing' not found!"));
    UIText* title = layout->FindChild<UIText>("title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->GetFont(), font);
    EXPECT_EQ(title->GetAlignment(), 3 | 8);
    EXPECT_EQ(title->GetLocalizationKey(), StringT<char>("TITLE_KEY"));
    EXPECT_EQ(title->GetMaxLines(), 3);
    EXPECT_EQ(layout->FindChild<UIText>("other")->GetFont(), nullptr);
    UIManager::SetInstance(nullptr);
}
