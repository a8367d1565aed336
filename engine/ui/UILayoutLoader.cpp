#include "engine/ui/UILayoutLoader.h"

#include "engine/core/Log.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "engine/ui/UIAligner.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICheckButton.h"
#include "engine/ui/UIClipPanel.h"
#include "engine/ui/UIImageWithFiller.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutAnimation.h"
#include "engine/ui/UILayoutAnimationManager.h"
#include "engine/ui/UILayoutBasedTabPanel.h"
#include "engine/ui/UIScrollAlign.h"
#include "engine/ui/UIScrollButton.h"
#include "engine/ui/UIScrollFirstShowingSlotLimit.h"
#include "engine/ui/UIScrollInertialMouse.h"
#include "engine/ui/UIScrollOpacityChanger.h"
#include "engine/ui/UIScrollOpacityWidget.h"
#include "engine/ui/UIScrollSound.h"
#include "engine/ui/UIScrollVisibleChanger.h"
#include "engine/ui/UIScrollWidget.h"
#include "engine/ui/UITouchScrollWidget.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIScrollArea.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITextEdit.h"
#include "engine/ui/UITouchScrollController.h"
#include "engine/ui/UITouchScrollControllerSlider.h"
#include "engine/ui/UIWidgetsContainer.h"
#include "engine/ui/WidgetAlignmentController.h"

#include <cstdlib>

namespace Kest {

namespace {

std::map<StringT<char>, UILayoutLoader::ElementCreator>& Registry()
{
    static std::map<StringT<char>, UILayoutLoader::ElementCreator> registry;
    return registry;
}

template<class T>
UILayoutLoader::ElementCreator Make()
{
    return [](const JsonObjectCollection&) { return std::unique_ptr<UIWidget>(new T()); };
}

StringT<char> TextOf(const JsonObjectCollection& element, const char* name);

// A layout-based class: the element's "Layout" names the layout it loads.
template<class T>
UILayoutLoader::ElementCreator MakeLayoutBased()
{
    return [](const JsonObjectCollection& element) { return std::unique_ptr<UIWidget>(new T(TextOf(element, "Layout"))); };
}

void RegisterEngineClasses()
{
    static const bool done = [] {
        auto& registry = Registry();
        registry.emplace("UIPanel", Make<UIPanel>());
        registry.emplace("UIClipPanel", Make<UIClipPanel>());
        registry.emplace("UIAligner", Make<UIAligner>());
        registry.emplace("UIImage", Make<UIWidgetImage>());
        registry.emplace("UIButton", Make<UIButton>());
        registry.emplace("UICheckButton", Make<UICheckButton>());
        registry.emplace("UIText", Make<UIText>());
        registry.emplace("UISlider", [](const JsonObjectCollection&) { return std::unique_ptr<UIWidget>(new UISlider(false)); });
        registry.emplace("UIWidgetsContainer", Make<UIWidgetsContainer>());
        registry.emplace("UILayoutBasedTabPanel", Make<UILayoutBasedTabPanel>());
        registry.emplace("UILayoutBasedTab", Make<UILayoutBasedTab>());
        registry.emplace("UIImageWithFiller", Make<UIImageWithFiller>());
        registry.emplace("UIScrollWidget", MakeLayoutBased<UIScrollWidget>());
        registry.emplace("UIScrollAlign", Make<UIScrollAlign>());
        registry.emplace("UIScrollButton", Make<UIScrollButton>());
        registry.emplace("UIScrollFirstShowingSlotLimit", Make<UIScrollFirstShowingSlotLimit>());
        registry.emplace("UIScrollInertialMouse", Make<UIScrollInertialMouse>());
        registry.emplace("UIScrollOpacityChanger", Make<UIScrollOpacityChanger>());
        registry.emplace("UIScrollOpacityWidget", MakeLayoutBased<UIScrollOpacityWidget>());
        registry.emplace("UIScrollSound", Make<UIScrollSound>());
        registry.emplace("UIScrollVisibleChanger", Make<UIScrollVisibleChanger>());
        registry.emplace("UITouchScrollWidget", Make<UITouchScrollWidget>());
        registry.emplace("UITouchScrollControllerSlider", MakeLayoutBased<UITouchScrollControllerSlider>());
        registry.emplace("UIScrollArea", Make<UIScrollArea>());
        registry.emplace("UITouchScrollController", Make<UITouchScrollController>());
        registry.emplace("UITextEdit", Make<UITextEdit>());
        return true;
    }();
    (void)done;
}

const JsonObject* Member(const JsonObjectCollection& element, const char* name)
{
    const JsonObject* value = element.Find(name);
    return value && !value->IsNull() ? value : nullptr;
}

float FloatOf(const JsonObjectCollection& element, const char* name)
{
    const JsonObject* value = Member(element, name);
    return value ? value->ToFloat() : 0.0f;
}

StringT<char> TextOf(const JsonObjectCollection& element, const char* name)
{
    const JsonObject* value = Member(element, name);
    return value ? value->ToString() : StringT<char> {};
}

bool BoolOf(const JsonObjectCollection& element, const char* name)
{
    const JsonObject* value = Member(element, name);
    return value ? value->ToBool() : false;
}

// A number is an ARGB word; a text is hexadecimal, with "#" or "0x" before
// it, six digits meaning opaque.
uint32_t ColorOf(const JsonObject& value)
{
    if (value.IsNumber())
        return static_cast<uint32_t>(value.ToInt64());
    StringT<char> text = value.ToString();
    if (text.StartsWith(StringViewT<char>("#")))
        text = text.Substring(1, text.Size() - 1);
    else if (text.StartsWith(StringViewT<char>("0x")) || text.StartsWith(StringViewT<char>("0X")))
        text = text.Substring(2, text.Size() - 2);
    const uint32_t parsed = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
    return text.Size() <= 6 ? (0xFF000000u | parsed) : parsed;
}

// The text alignment flags of "hAlign"/"vAlign".
int32_t TextAlignmentOf(const JsonObjectCollection& element)
{
    int32_t flags = 0;
    const StringT<char> h = TextOf(element, "hAlign");
    const StringT<char> v = TextOf(element, "vAlign");
    if (h == "Center")
        flags |= 3;
    else if (h == "Right")
        flags |= 2;
    if (v == "Center")
        flags |= 12;
    else if (v == "Bottom")
        flags |= 8;
    return flags;
}

}

UILayoutLoader::UILayoutLoader()
{
    RegisterEngineClasses();
}

UILayoutLoader::~UILayoutLoader() = default;

void UILayoutLoader::RegisterClass(const StringT<char>& className, Creator creator)
{
    RegisterEngineClasses();
    if (!creator) {
        Registry()[className] = nullptr;
        return;
    }
    Registry()[className] = [creator = std::move(creator)](const JsonObjectCollection&) { return creator(); };
}

void UILayoutLoader::RegisterElementClass(const StringT<char>& className, ElementCreator creator)
{
    RegisterEngineClasses();
    Registry()[className] = std::move(creator);
}

bool UILayoutLoader::IsClassRegistered(const StringT<char>& className)
{
    RegisterEngineClasses();
    return Registry().count(className) != 0;
}

std::unique_ptr<UIWidget> UILayoutLoader::CreateLayoutWidget(const StringT<char>& className)
{
    static const JsonObjectCollection noElement;
    return CreateLayoutWidget(className, noElement);
}

std::unique_ptr<UIWidget> UILayoutLoader::CreateLayoutWidget(const StringT<char>& className,
                                                             const JsonObjectCollection& element)
{
    auto found = Registry().find(className);
    if (found == Registry().end() || !found->second)
        return nullptr;
    return found->second(element);
}

std::unique_ptr<UIWidget> UILayoutLoader::CreateCustomWidget(const StringT<char>& className,
                                                             const JsonObjectCollection& element)
{
    return nullptr;
}

std::shared_ptr<Font> UILayoutLoader::GetOrLoadFont(const StringT<char>& name)
{
    auto found = m_fonts.find(name);
    if (found != m_fonts.end())
        return found->second;
    std::shared_ptr<Font> font;
    if (m_fontResolver) {
        font = m_fontResolver(name);
    } else if (!name.IsEmpty()) {
        // "family", "family:style" or "family:style:size".
        StringT<char> family = name;
        StringT<char> style;
        int32_t size = 0;
        const int32_t first = name.Find(':');
        if (first >= 0) {
            family = name.Left(first);
            StringT<char> rest = name.Substring(first + 1, name.Size() - first - 1);
            const int32_t second = rest.Find(':');
            if (second >= 0) {
                size = static_cast<int32_t>(std::strtol(rest.c_str() + second + 1, nullptr, 10));
                rest = rest.Left(second);
            }
            style = rest;
        }
        if (std::shared_ptr<FontFamily> fonts = FontFamily::Get(family))
            font = fonts->GetFont(style, size);
    }
    if (!font) {
        Log("UILayoutLoader::GetOrLoadFont: required font '%s' not found!", name.c_str());
        return nullptr;
    }
    m_fonts[name] = font;
    return font;
}

std::unique_ptr<UILayout> UILayoutLoader::BuildLayout(const StringT<char>& name,
                                                      const JsonObjectCollection& description)
{
    auto layout = std::make_unique<UILayout>();
    layout->SetLayoutName(name);
    layout->SetName(name);
    layout->Widget::SetSize(FloatOf(description, "Width"), FloatOf(description, "Height"));
    const JsonArrayCollection* widgets = description.FindArray("widgets");
    if (!widgets) {
        RegisterAnimations(*layout, description);
        return layout;
    }
    for (const auto& item : widgets->GetItems()) {
        const JsonObjectCollection* element = item ? item->AsObject() : nullptr;
        if (!element)
            continue;
        std::unique_ptr<UIWidget> widget = BuildWidget(*element, *layout);
        if (!widget)
            continue;
        UIWidget* raw = widget.release();
        if (Member(*element, "containerHAlign") || Member(*element, "containerVAlign") || Member(*element, "Margin")) {
            WidgetAlignment alignment = ParseMargins(TextOf(*element, "Margin"));
            alignment.flags = ParseAlignmentFlags(TextOf(*element, "containerHAlign"), TextOf(*element, "containerVAlign"));
            layout->AddWidget(raw, alignment);
        } else {
            layout->AddWidget(raw);
        }
    }
    RegisterAnimations(*layout, description);
    return layout;
}

void UILayoutLoader::RegisterAnimations(UILayout& layout, const JsonObjectCollection& description)
{
    const JsonObjectCollection* animations = description.FindObject("animations");
    if (!animations || animations->GetCount() == 0)
        return;
    UILayoutAnimationManager* manager = layout.GetAnimationManager();
    for (const auto& entry : animations->GetMembers()) {
        const JsonObjectCollection* animation = entry.value ? entry.value->AsObject() : nullptr;
        if (!animation)
            continue;
        UILayoutAnimation::Bindings bindings;
        if (const JsonObjectCollection* widgets = animation->FindObject("widgets")) {
            for (const auto& binding : widgets->GetMembers()) {
                // Animation keys are texts; anything else names no animation.
                if (binding.value && binding.value->IsString())
                    bindings[binding.name->ToString()] = binding.value->GetStringRef().ToString();
            }
        }
        manager->AddAnimation(entry.name->ToString(), std::make_unique<UILayoutAnimation>(&layout, std::move(bindings)));
    }
}

std::unique_ptr<UIWidget> UILayoutLoader::BuildWidget(const JsonObjectCollection& element, UILayout& layout)
{
    const StringT<char>& layoutName = layout.GetLayoutName();
    const StringT<char> className = TextOf(element, "_class");
    std::unique_ptr<UIWidget> widget;
    // The slider's axis is fixed at construction.
    if (className == "UISlider")
        widget = std::make_unique<UISlider>(TextOf(element, "Direction") == "Horizontal");
    else
        widget = CreateLayoutWidget(className, element);
    if (!widget)
        widget = CreateCustomWidget(className, element);
    if (!widget) {
        Log("UILayoutLoader: unknown widget class '%s' of '%s' in layout '%s'\n", className.c_str(),
            TextOf(element, "_name").c_str(), layoutName.c_str());
        return nullptr;
    }
    ApplyCommonKeys(*widget, element);
    ApplyClassKeys(*widget, element);
    if (const JsonArrayCollection* children = element.FindArray("widgets")) {
        for (const auto& item : children->GetItems()) {
            const JsonObjectCollection* childElement = item ? item->AsObject() : nullptr;
            if (!childElement)
                continue;
            std::unique_ptr<UIWidget> child = BuildWidget(*childElement, layout);
            if (!child)
                continue;
            UIWidget* raw = child.release();
            const bool aligned = Member(*childElement, "containerHAlign") || Member(*childElement, "containerVAlign")
                                 || Member(*childElement, "Margin");
            if (Kest::IsKindOf<UIPanel>(widget.get()) && aligned) {
                WidgetAlignment alignment = ParseMargins(TextOf(*childElement, "Margin"));
                alignment.flags = ParseAlignmentFlags(TextOf(*childElement, "containerHAlign"),
                                                      TextOf(*childElement, "containerVAlign"));
                static_cast<UIPanel*>(widget.get())->AddChild(raw, alignment);
            } else {
                widget->AddChild(raw);
            }
            if (!Kest::IsKindOf<UIPanel>(widget.get()))
                layout.AdoptWidget(raw);
        }
    }
    if (const JsonArrayCollection* properties = element.FindArray("customProperty"))
        widget->ApplyCustomProperties(*properties);
    if (Kest::IsKindOf<UIButton>(widget.get())) {
        if (const JsonArrayCollection* properties = element.FindArray("customProperty")) {
            for (const auto& item : properties->GetItems()) {
                const JsonObjectCollection* property = item ? item->AsObject() : nullptr;
                if (property && TextOf(*property, "name") == "NamedObjectTag")
                    static_cast<UIButton*>(widget.get())->SetTag(TextOf(*property, "value"));
            }
        }
    }
    return widget;
}

void UILayoutLoader::ApplyCommonKeys(UIWidget& widget, const JsonObjectCollection& element)
{
    widget.SetName(TextOf(element, "_name"));
    widget.SetSize(FloatOf(element, "Width"), FloatOf(element, "Height"));
    widget.SetPosition(FloatOf(element, "X"), FloatOf(element, "Y"));
    const StringT<char> blend = TextOf(element, "blendMode");
    if (blend == "additive")
        widget.SetBlendMode(UIWidget::BlendAdditive);
    else if (blend == "multiply")
        widget.SetBlendMode(UIWidget::BlendMultiply);
    if (const JsonObject* color = Member(element, "baseColor"))
        widget.SetBaseColor(ColorOf(*color));
    widget.SetRotation(FloatOf(element, "_rotation"));
    widget.SetHitTestable(BoolOf(element, "IsVisibleForMouse"));
    widget.SetHighlightOnHover(BoolOf(element, "HighlightOnHover"));
}

void UILayoutLoader::ApplyClassKeys(UIWidget& widget, const JsonObjectCollection& element)
{
    if (Kest::IsKindOf<UIAligner>(&widget)) {
        UIAligner::Settings settings;
        settings.spacingX = FloatOf(element, "spacing.x");
        settings.spacingY = FloatOf(element, "spacing.y");
        settings.inRow = BoolOf(element, "inRow");
        settings.ignoreInvisible = BoolOf(element, "ignoreInvisible");
        const StringT<char> h = TextOf(element, "contentHorizontalAlignment");
        settings.contentHorizontalAlignment = h == "Right" ? UIAligner::AlignRight
                                              : h == "Center" ? UIAligner::AlignCenterH
                                                              : UIAligner::AlignLeft;
        const StringT<char> v = TextOf(element, "contentVerticalAlignment");
        settings.contentVerticalAlignment = v == "Bottom" ? UIAligner::AlignBottom
                                            : v == "Center" ? UIAligner::AlignCenterV
                                                            : UIAligner::AlignTop;
        settings.defaultSlotLayout = TextOf(element, "defaultSlotLayout");
        static_cast<UIAligner&>(widget).ApplySettings(std::move(settings));
    }
    if (Kest::IsKindOf<UIClipPanel>(&widget))
        static_cast<UIClipPanel&>(widget).SetClipping(BoolOf(element, "clipping"));
    if (Kest::IsKindOf<UIWidgetImage>(&widget)) {
        auto& image = static_cast<UIWidgetImage&>(widget);
        image.SetImage(TextOf(element, "ImagePath"));
        image.SetMirrorMode(ParseMirrorMode(TextOf(element, "MirrorMode")));
        const float rotate = FloatOf(element, "rotate");
        if (rotate > 0.0f)
            image.SetImageRotation(rotate);
        image.SetScaleMode(ParseScaleMode(TextOf(element, "ScaleMode")));
        RectF rect = image.GetImageRect();
        rect.x = FloatOf(element, "imgX");
        rect.y = FloatOf(element, "imgY");
        image.SetImageRect(rect);
        image.SetImageSize(FloatOf(element, "imgWidth"), FloatOf(element, "imgHeight"));
        image.SetAutoresize(ParseAutoresize(TextOf(element, "imageAutoresizeMode")));
    }
    if (Kest::IsKindOf<UIButton>(&widget)) {
        auto& button = static_cast<UIButton&>(widget);
        button.localizationId = TextOf(element, "Text");
        button.textAlignment = TextAlignmentOf(element);
        if (const JsonObject* font = Member(element, "Font")) {
            if (std::shared_ptr<Font> loaded = GetOrLoadFont(font->ToString()))
                button.SetFont(std::move(loaded));
        }
    }
    if (Kest::IsKindOf<UIText>(&widget)) {
        auto& text = static_cast<UIText&>(widget);
        if (const JsonObject* font = Member(element, "Font")) {
            if (std::shared_ptr<Font> loaded = GetOrLoadFont(font->ToString()))
                text.SetFont(std::move(loaded));
        }
        text.SetAlignment(TextAlignmentOf(element));
        if (const JsonObject* key = Member(element, "Text"))
            text.SetLocalizationKey(key->ToString());
    }
    if (Kest::IsKindOf<UITextEdit>(&widget))
        UITextEdit::ApplyLayoutKeys(static_cast<UITextEdit&>(widget), element, *this, TextAlignmentOf(element));
    if (Kest::IsKindOf<UISlider>(&widget)) {
        auto& slider = static_cast<UISlider&>(widget);
        slider.SetThumbImage(TextOf(element, "ThumbImage"));
        slider.SetThumbRect(FloatOf(element, "thumbX"), FloatOf(element, "thumbY"), FloatOf(element, "thumbWidth"),
                            FloatOf(element, "thumbHeight"));
        // The maximum follows from the thumb: size again now that it is known.
        slider.SetSize(slider.GetWidth(), slider.GetHeight());
    }
}

}
