#include "engine/core/MetainfoSink.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/ui/UIAligner.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICheckButton.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutBasedWidget.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIManager.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/ui/tests/UITestImages.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::UITestImages;

namespace {

// Sees what the loader set before its custom properties arrive.
class ProbeWidget : public UIWidget {
    KEST_METAINFO(ProbeWidget, UIWidget)
public:
    void ApplyCustomProperties(const JsonArrayCollection& properties) override
    {
        seenName = GetName().c_str();
        seenRect = GetRect();
        seenChildren = GetChildCount();
        seenCount = properties.GetCount();
    }
    std::string seenName;
    RectF seenRect;
    int seenChildren { -1 };
    int32_t seenCount { -1 };
};

const char* const MenuDocument = R"({
  "layouts": [
    {
      "_name": "Menu",
      "Width": 400,
      "Height": 300,
      "widgets": [
        { "_class": "UIImage", "_name": "background", "Width": 400, "Height": 300, "ImagePath": "bg",
          "ScaleMode": "Center", "MirrorMode": "fliphorizontal", "imgWidth": 400, "imgHeight": 300,
          "blendMode": "additive", "baseColor": "#80FF0000", "_rotation": 0 },
        { "_class": "UIButton", "_name": "ok", "X": 10, "Y": 20, "Width": 100, "Height": 40,
          "ImagePath": "btn_ok_normal", "Text": "MENU_OK", "IsVisibleForMouse": true, "HighlightOnHover": true,
          "containerHAlign": "Right", "containerVAlign": "Bottom", "Margin": "0 0 10 20",
          "customProperty": [ { "name": "NamedObjectTag", "value": "menu_ok" },
                              { "name": "ScalingThenPressed", "value": true } ] },
        { "_class": "UIPanel", "_name": "box", "Width": 200, "Height": 100, "_rotation": 15,
          "widgets": [
            { "_class": "UICheckButton", "_name": "sound", "Width": 30, "Height": 30, "ImagePath": "box_normal" },
            { "_class": "UISlider", "_name": "volume", "Direction": "Horizontal", "Width": 300, "Height": 20, "thumbX": 10,
              "thumbWidth": 40, "thumbHeight": 20, "customProperty": [ { "name": "hitRectExpansion", "value": 4 } ] },
            { "_class": "UIAligner", "_name": "row", "Width": 100, "Height": 20, "spacing.x": 10,
              "contentHorizontalAlignment": "Center", "inRow": true,
              "widgets": [ { "_class": "UIImage", "Width": 40, "Height": 10 },
                           { "_class": "UIImage", "Width": 40, "Height": 10 } ] },
            { "_class": "Probe", "_name": "probe", "X": 3, "Y": 4, "Width": 5, "Height": 6,
              "widgets": [ { "_class": "UIImage", "_name": "inner" } ],
              "customProperty": [ { "name": "a", "value": 1 }, { "name": "b" } ] }
          ] },
        { "_class": "UIWhatever", "_name": "strange", "widgets": [ { "_class": "UIImage", "_name": "lost" } ] },
        { "_class": "UIImage", "_name": "after" }
      ]
    },
    { "_name": "Small", "Width": 50, "Height": 60, "widgets": [ { "_class": "UIImage", "_name": "only" } ] },
    { "_name": "SmallMobile", "Width": 70, "Height": 80 },
    { "_name": "", "Width": 1 }
  ]
})";

class LayoutFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        UILayoutLoader::RegisterClass(StringT<char>("Probe"), [] { return std::make_unique<ProbeWidget>(); });
        for (const char* name : { "bg", "btn_ok_normal", "btn_ok_pressed", "box_normal", "box_checked" })
            images.MakeImage(name, 20, 10);
        images.WriteFile("UI/menu.ui2", MenuDocument);
        images.WriteFile("UI/menu.ui2.bak", R"({"layouts": [ { "_name": "Backup" } ]})");
        images.WriteFile("UI/list.ui2", R"([ { "_name": "NotALibrary" } ])");
        images.Mount();
        UIManager::SetInstance(&manager);
        EXPECT_EQ(manager.LoadFolder(StringT<char>("UI/")), 1);
    }
    void TearDown() override
    {
        UIManager::SetInstance(nullptr);
        WidgetDeletionManager::FlushAll();
    }

    UITestImages images;
    UIManager manager;
};

StringT<char> S(const char* text)
{
    return StringT<char>(text);
}

}

TEST_F(LayoutFiles, OnlyLibrariesAreIndexed)
{
    EXPECT_TRUE(manager.HasLayout(S("Menu")));
    EXPECT_TRUE(manager.HasLayout(S("Small")));
    EXPECT_FALSE(manager.HasLayout(S("Backup")));
    EXPECT_FALSE(manager.HasLayout(S("NotALibrary")));
    EXPECT_FALSE(manager.HasLayout(S("")));
}

TEST_F(LayoutFiles, BuildsTheTreeByClassWithEveryKey)
{
    LogRecorder log;
    std::unique_ptr<UILayout> layout = LoadLayoutWidget(S("Menu"));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->GetLayoutName(), S("Menu"));
    EXPECT_EQ(layout->GetRect(), (RectF { 0, 0, 400, 300 }));

    UIWidgetImage* background = layout->FindChild<UIWidgetImage>("background");
    ASSERT_TRUE(background);
    EXPECT_EQ(background->GetBlendMode(), UIWidget::BlendAdditive);
    EXPECT_EQ(background->GetBaseColor(), 0x80FF0000u);
    EXPECT_EQ(background->GetScaleMode(), UIWidgetImage::ScaleCenter);
    EXPECT_EQ(background->GetMirrorMode(), UIWidgetImage::MirrorHorizontal);
    EXPECT_EQ(background->GetImageName(), S("bg"));
    EXPECT_FALSE(background->IsHitTestable());  // "IsVisibleForMouse" absent

    UIButton* ok = layout->FindChild<UIButton>("ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->GetRect(), (RectF { 400 - 10 - 100, 300 - 20 - 40, 100, 40 }));
    EXPECT_TRUE(ok->IsHitTestable());
    EXPECT_TRUE(ok->GetHighlightOnHoverSetting());
    EXPECT_EQ(ok->localizationId, S("MENU_OK"));
    EXPECT_EQ(ok->GetTag(), S("menu_ok"));
    EXPECT_TRUE(ok->IsScalingThenPressed());
    EXPECT_EQ(ok->GetPressedImage(), images.Find(S("btn_ok_pressed")));

    UIPanel* box = layout->FindChild<UIWidget>("box") ? static_cast<UIPanel*>(layout->FindChild<UIWidget>("box")) : nullptr;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetRotation(), 15.0f);
    EXPECT_TRUE(layout->FindChild<UICheckButton>("sound"));
    UISlider* volume = box->FindChild<UISlider>("volume");
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->GetMinPos(), 10);
    EXPECT_EQ(volume->GetMaxPos(), 250);
    EXPECT_EQ(volume->GetHitRectExpansion(), 4);
    EXPECT_TRUE(volume->IsHorizontal());

    auto* row = box->FindChild<UIAligner>("row");
    ASSERT_TRUE(row);
    row->RealignNow();
    EXPECT_EQ(row->GetChildren().GetFirst()->GetX(), 5);

    auto* probe = layout->FindChild<ProbeWidget>("probe");
    ASSERT_TRUE(probe);
    // The custom properties came last: name, rectangle and children were set.
    EXPECT_EQ(probe->seenName, "probe");
    EXPECT_EQ(probe->seenRect, (RectF { 3, 4, 5, 6 }));
    EXPECT_EQ(probe->seenChildren, 1);
    EXPECT_EQ(probe->seenCount, 2);

    // The unknown class is reported and skipped with its children; the rest loads.
    EXPECT_TRUE(log.Contains("unknown widget class 'UIWhatever' of 'strange' in layout 'Menu'"));
    EXPECT_EQ(layout->FindChild<UIWidget>("lost"), nullptr);
    EXPECT_TRUE(layout->FindChild<UIWidgetImage>("after"));
    // The probe's child has no panel to own it: the layout does.
    Widget* inner = probe->GetChildren().GetFirst();
    EXPECT_EQ(static_cast<UIWidget*>(inner)->GetName(), S("inner"));
    delete inner;  // dying first leaves the layout nothing to delete twice
}

TEST_F(LayoutFiles, LayoutBasedWidgetLogsAMissingLayoutOnceFromTheConstructor)
{
    LogRecorder log;
    UILayoutBasedWidget empty;
    EXPECT_EQ(empty.GetLayout(), nullptr);
    EXPECT_EQ(empty.GetRect(), (RectF {}));
    EXPECT_TRUE(log.Lines().empty());

    UILayoutBasedWidget missing(S("Nowhere"));
    EXPECT_EQ(log.Lines(), (std::vector<std::string> { "error: Layout 'Nowhere' not found.\n" }));
    missing.SetLayout(S("AlsoNowhere"));
    EXPECT_EQ(log.Lines().size(), 1u);

    missing.SetLayout(S("Small"));
    ASSERT_TRUE(missing.GetLayout());
    EXPECT_EQ(missing.GetRect(), (RectF { 0, 0, 50, 60 }));
    UIWidget* only = missing.GetLayout()->FindChild<UIWidget>("only");
    ASSERT_TRUE(only);
    EXPECT_EQ(only->GetParent(), missing.GetLayout());

    UILayoutBasedWidget loaded(S("Menu"));
    EXPECT_EQ(loaded.GetRect(), (RectF { 0, 0, 400, 300 }));
    loaded.SetSize(600, 400);
    EXPECT_EQ(loaded.GetLayout()->GetRect(), (RectF { 0, 0, 600, 400 }));
    EXPECT_EQ(loaded.GetLayout()->FindChild<UIButton>("ok")->GetX(), 600 - 10 - 100);
}

TEST_F(LayoutFiles, MobileVariantsAndReplacedLayouts)
{
    UIServices::Get().mobileDevice = true;
    EXPECT_EQ(LoadLayoutWidget(S("Small"))->GetWidth(), 70);
    EXPECT_EQ(LoadLayoutWidget(S("SmallMobile"))->GetWidth(), 70);
    EXPECT_EQ(LoadLayoutWidget(S("Menu"))->GetWidth(), 400);
    UIServices::Get().mobileDevice = false;
    EXPECT_EQ(LoadLayoutWidget(S("Small"))->GetWidth(), 50);
    EXPECT_EQ(LoadLayoutWidget(S("")), nullptr);

    manager.ReplaceLayout(S("Small"), S("SmallMobile"));
    EXPECT_EQ(LoadLayoutWidget(S("Small"))->GetWidth(), 70);
    manager.ReplaceLayout(S("Small"), S("Undefined"));
    EXPECT_EQ(LoadLayoutWidget(S("Small")), nullptr);
    UIManager::SetInstance(nullptr);
    EXPECT_EQ(LoadLayoutWidget(S("Menu")), nullptr);
}

namespace {

// Counts the instances alive, so a test sees that a layout deleted them all.
class CountedWidget : public UIWidget {
    KEST_METAINFO(CountedWidget, UIWidget)
public:
    CountedWidget() { ++alive; }
    ~CountedWidget() override { --alive; }
    static inline int alive = 0;
};

}

TEST_F(LayoutFiles, WidgetsSharingANameAllDieWithTheLayout)
{
    UILayoutLoader::RegisterClass(S("Counted"), [] { return std::make_unique<CountedWidget>(); });
    ASSERT_TRUE(manager.AddDocumentText(S(R"({"layouts": [ { "_name": "Twins", "widgets": [
        { "_class": "Counted" }, { "_class": "Counted" },
        { "_class": "Counted", "_name": "same" }, { "_class": "Counted", "_name": "same", "X": 5 } ] } ]})")));
    {
        std::unique_ptr<UILayout> layout = LoadLayoutWidget(S("Twins"));
        ASSERT_TRUE(layout);
        EXPECT_EQ(CountedWidget::alive, 4);
        EXPECT_EQ(layout->GetChildCount(), 4);
        // The name belongs to the later widget.
        ASSERT_TRUE(layout->FindChild<CountedWidget>("same"));
        EXPECT_EQ(layout->FindChild<CountedWidget>("same")->GetX(), 5);
    }
    EXPECT_EQ(CountedWidget::alive, 0);

    // One taken out by its caller is the caller's, whichever it was.
    std::unique_ptr<UILayout> layout = LoadLayoutWidget(S("Twins"));
    Widget* first = layout->GetChildren().GetFirst();
    layout->RemoveWidget(static_cast<UIWidget*>(first));
    layout.reset();
    EXPECT_EQ(CountedWidget::alive, 1);
    delete first;
    EXPECT_EQ(CountedWidget::alive, 0);
}

TEST_F(LayoutFiles, ALayoutContainingItselfIsRefusedWithOneLine)
{
    ASSERT_TRUE(manager.AddDocumentText(S(R"({"layouts": [
        { "_name": "Scroll", "widgets": [ { "_class": "UIScrollWidget", "_name": "list", "Layout": "Scroll" } ] },
        { "_name": "Tab", "widgets": [ { "_class": "UILayoutBasedTab", "_name": "tab",
            "customProperty": [ { "name": "checkedLayout", "value": "Tab" } ] } ] },
        { "_name": "Outer", "widgets": [ { "_class": "UIScrollWidget", "_name": "a", "Layout": "Inner" } ] },
        { "_name": "Inner", "widgets": [ { "_class": "UIScrollWidget", "_name": "b", "Layout": "Outer" },
                                         { "_class": "UIScrollWidget", "_name": "c", "Layout": "Small" } ] } ]})")));
    struct Case { const char* layout; const char* refused; };
    const Case cases[] = { { "Scroll", "Scroll" }, { "Tab", "Tab" }, { "Outer", "Outer" } };
    for (const Case& c : cases) {
        LogRecorder log;
        std::unique_ptr<UILayout> layout = LoadLayoutWidget(S(c.layout));
        ASSERT_TRUE(layout) << c.layout;
        EXPECT_EQ(log.Lines(), (std::vector<std::string> {
            std::string("[UIManager]: layout '") + c.refused + "' contains itself, not built again.\n" })) << c.layout;
    }
    // The same layout side by side is no cycle.
    LogRecorder log;
    std::unique_ptr<UILayout> inner = LoadLayoutWidget(S("Inner"));
    ASSERT_TRUE(inner);
    EXPECT_TRUE(inner->FindChild<UILayoutBasedWidget>("c")->GetLayout());
    EXPECT_EQ(log.Lines().size(), 1u);
}

namespace {

// Writes a widget's metainfo as one line: class, name and screen rectangle.
class LineSink : public MetainfoSink {
public:
    void BeginObject(const char* className) override { line = className; }
    void SetIdentifier(const char* identifier) override { line += std::string(" '") + identifier + "'"; }
    void WriteFloat(const char* name, float value) override { line += " " + std::to_string(static_cast<int>(value)); }
    void WriteString(const char* name, const char* value) override { line += std::string(" ") + name + "=" + value; }
    std::string line;
};

void ReadBack(const Widget* widget, std::vector<std::string>& lines)
{
    for (auto it = const_cast<Widget*>(widget)->GetChildren().Begin(); !it.IsAtEnd(); it.Next()) {
        LineSink sink;
        it.Get()->WriteMetainfo(sink);
        lines.push_back(sink.line);
        ReadBack(it.Get(), lines);
    }
}

}

TEST_F(LayoutFiles, HeadlessReadBackOfALoadedLayout)
{
    manager.AddDocumentText(S(R"({"layouts": [ { "_name": "Toast", "Width": 200, "Height": 100, "widgets": [
        { "_class": "UIImage", "_name": "frame", "Width": 200, "Height": 100, "ImagePath": "bg",
          "containerHAlign": "Stretch", "containerVAlign": "Stretch" },
        { "_class": "UIPanel", "_name": "body", "X": 20, "Y": 10, "Width": 160, "Height": 80, "widgets": [
            { "_class": "UIButton", "_name": "close", "Width": 16, "Height": 16, "Text": "CLOSE",
              "containerHAlign": "Right", "containerVAlign": "Top", "Margin": "0 4 4 0" } ] } ] } ]})"));
    UILayoutBasedWidget toast(S("Toast"));
    UIWidget root;
    root.SetSize(800, 600);
    root.AddChild(&toast);
    toast.SetPosition(300, 250);
    toast.SetSize(240, 120);
    std::vector<std::string> lines;
    ReadBack(&root, lines);
    const std::vector<std::string> expected = {
        "UILayoutBasedWidget 300 250 540 370 ''",
        "UILayout 300 250 540 370 'Toast' layout=Toast",
        "UIWidgetImage 300 250 540 370 'frame' image=bg",
        "UIPanel 320 260 480 340 'body'",
        "UIButton 460 264 476 280 'close' localizationId=CLOSE tag=",
    };
    EXPECT_EQ(lines, expected);
    root.RemoveChild(&toast);
}
