#pragma once

#include "engine/io/MemoryStream.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonTextReader.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontDescriptor.h"
#include "engine/resources/FontFamily.h"
#include "engine/ui/UITextEdit.h"
#include "engine/ui/WidgetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kest::Testing {

// Printable ASCII and e-acute, each 6 pixels wide at size 10, line height 12,
// in the styles "Default", "Beige" and "BeigeShadow".
inline std::shared_ptr<Font> MakeEditFont()
{
    static std::shared_ptr<FontFamily> family = [] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<font size=\"10\" height=\"12\" ascent=\"9\">\n";
        std::vector<int> codes;
        for (int code = 32; code < 127; ++code)
            codes.push_back(code);
        codes.push_back(0xE9);
        int cell = 0;
        for (int code : codes) {
            xml += "  <char code=\"&#" + std::to_string(code) + ";\" width=\"6\" rect=\"" + std::to_string(cell % 16 * 8)
                + " " + std::to_string(cell / 16 * 12) + " 6 10\" offset=\"0 1\"/>\n";
            ++cell;
        }
        xml += "</font>\n";
        MemoryStream stream(xml.data(), static_cast<int32_t>(xml.size()));
        FontDescriptor descriptor;
        StringT<char> error;
        EXPECT_TRUE(descriptor.Read(stream, error)) << error.c_str();
        for (const char* name : { "Default", "Beige", "BeigeShadow" }) {
            FontStyle style;
            style.name = name;
            style.layers.push_back(FontLayer {});
            descriptor.styles.Add(style);
        }
        auto made = std::make_shared<FontFamily>();
        made->SetName(StringT<char>("Fonts/EditMono"));
        made->SetDescriptor(descriptor);
        return made;
    }();
    return family->GetFont(StringT<char>(""), 10);
}

inline std::unique_ptr<JsonObject> ParseJson(const std::string& text)
{
    MemoryStream stream(text.c_str(), static_cast<int32_t>(text.size()));
    return JsonTextReader::ReadStream(&stream);
}

inline std::string Utf8(const StringT<char16_t>& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// An edit in a widget tree, with its events counted.
struct EditRig {
    explicit EditRig(WidgetManager& tree, float width = 60.0f, float height = 20.0f)
        : manager(&tree)
    {
        edit.SetFont(MakeEditFont());
        edit.SetRect(10.0f, 10.0f, width, height);
        edit.onTextChanged = [this](UITextEdit&) { ++changed; };
        edit.onEditingStarted = [this] { ++started; };
        edit.onEditingEnded = [this] { ++ended; };
        edit.onEditingFinished = [this](UITextEdit&) { ++finished; };
        edit.onKeyDown = [this](UITextEdit&, int key) { keys.push_back(key); };
        manager->AddChild(&edit);
    }

    void Type(const char16_t* text)
    {
        for (const char16_t* c = text; *c; ++c)
            edit.OnChar(*c);
    }
    void Focus() { edit.RequestFocus(); }
    void Frame(float dt = 0.0f) { edit.OnUpdate(dt); }

    WidgetManager* manager;
    UITextEdit edit;
    int changed { 0 };
    int started { 0 };
    int ended { 0 };
    int finished { 0 };
    std::vector<int> keys;
};

// Goes on with a focused edit that took "abc" from its on-screen input, whatever
// the input is: what the edit itself decides about later proposals.
inline void ExpectLaterProposalsMeetTheRuleAndNeedFocus(EditRig& rig)
{
    constexpr int End = 35;

    // A rule with an empty dictionary refuses proposals and typing alike.
    const std::unique_ptr<JsonObject> only = ParseJson(R"([ { "name": "charsRule", "value": "includeOnly" } ])");
    rig.edit.ApplyCustomProperties(*only->AsArray());
    bool reject = false;
    rig.edit.OnTextChanging(StringT<char>("ab"), reject);
    EXPECT_TRUE(reject);
    rig.edit.SetMaxLength(0);
    rig.edit.OnKeyDown(End);
    rig.Type(u"z");
    EXPECT_EQ(rig.edit.GetText(), StringT<char16_t>(u"abc"));

    // Proposals and selections reach only a focused edit.
    rig.edit.OnFocusLost();
    rig.manager->RemoveFromFocusStack(&rig.edit);
    reject = false;
    rig.edit.OnTextChanging(StringT<char>("x"), reject);
    rig.edit.OnTextChanged(StringT<char>("x"));
    EXPECT_FALSE(reject);
    EXPECT_EQ(rig.edit.GetText(), StringT<char16_t>(u"abc"));
}

}
