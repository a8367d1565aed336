#pragma once

#include "engine/text/StringT.h"

#include <functional>
#include <map>
#include <memory>

namespace Kest {

class Font;
class JsonObjectCollection;
class UILayout;
class UIWidget;

// Builds widget trees from layout descriptions. Each element names its class
// in "_class" and lists its children in "widgets" (see docs/layout-files.md).
// Classes are made by a factory that later classes register with; classes the
// factory does not know go to CreateCustomWidget, the game's hook. Every
// widget gets the keys common to all widgets, then its class's keys, then its
// children, and last its ApplyCustomProperties with the "customProperty" array.
class UILayoutLoader {
public:
    using Creator = std::function<std::unique_ptr<UIWidget>()>;
    // For classes whose constructor needs the element itself (layout-based
    // classes read the name of their own layout from "Layout").
    using ElementCreator = std::function<std::unique_ptr<UIWidget>(const JsonObjectCollection& element)>;
    // (class name, font resolved by the loader) -> a font, or null.
    using FontResolver = std::function<std::shared_ptr<Font>(const StringT<char>& name)>;

    UILayoutLoader();
    virtual ~UILayoutLoader();

    // Replaces an earlier creator of the same name.
    static void RegisterClass(const StringT<char>& className, Creator creator);
    static void RegisterElementClass(const StringT<char>& className, ElementCreator creator);
    static bool IsClassRegistered(const StringT<char>& className);

    // The layout of that description; its size from "Width"/"Height" and its
    // top-level widgets from "widgets".
    std::unique_ptr<UILayout> BuildLayout(const StringT<char>& name, const JsonObjectCollection& description);
    // One element and its children, or null for an element whose class
    // nothing builds (reported once per element, the children skipped).
    // Children of widgets that are not panels are owned by the layout.
    std::unique_ptr<UIWidget> BuildWidget(const JsonObjectCollection& element, UILayout& layout);
    // The factory of the engine's classes; null for an unknown name.
    std::unique_ptr<UIWidget> CreateLayoutWidget(const StringT<char>& className);
    std::unique_ptr<UIWidget> CreateLayoutWidget(const StringT<char>& className, const JsonObjectCollection& element);
    // The game's classes; receives the whole element. Null by default.
    virtual std::unique_ptr<UIWidget> CreateCustomWidget(const StringT<char>& className,
                                                         const JsonObjectCollection& element);

    // The font of a layout name, loaded once and kept; a name that cannot be
    // resolved is logged and gives null.
    std::shared_ptr<Font> GetOrLoadFont(const StringT<char>& name);
    void SetFontResolver(FontResolver resolver) { m_fontResolver = std::move(resolver); }

protected:
    void ApplyCommonKeys(UIWidget& widget, const JsonObjectCollection& element);
    void ApplyClassKeys(UIWidget& widget, const JsonObjectCollection& element);
    // The layout's "animations": each member names one animation whose
    // "widgets" object maps widget names to animation keys; they go into the
    // layout's animation manager with the layout as their root.
    void RegisterAnimations(UILayout& layout, const JsonObjectCollection& description);

private:
    std::map<StringT<char>, std::shared_ptr<Font>> m_fonts;
    FontResolver m_fontResolver;
};

}
