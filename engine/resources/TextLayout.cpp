#include "engine/resources/TextLayout.h"

#include "engine/resources/LineBreakRules.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Kest {

namespace {

std::mutex g_languageMutex;
StringT<char> g_languageCode("en");
// Read on every line break, so without the lock.
std::atomic<bool> g_japaneseRules { false };

constexpr int32_t kInPlaceActions = 256;

// The first unit of the character whose last unit is at index.
int32_t CharacterStart(const char* actions, int32_t index)
{
    while (index > 0 && actions[index - 1] == static_cast<char>(LineBreakAction::InsideChar))
        --index;
    return index;
}

}

void SetTextLanguageCode(const StringT<char>& code)
{
    std::lock_guard<std::mutex> lock(g_languageMutex);
    g_languageCode = code;
    g_japaneseRules = code == "jp";
}

StringT<char> GetTextLanguageCode()
{
    std::lock_guard<std::mutex> lock(g_languageMutex);
    return g_languageCode;
}

const char* GetLineBreakLanguageTag()
{
    return g_japaneseRules ? "ja" : "en";
}

void AnalyzeLineBreaks(const char16_t* text, int32_t count, char* actions)
{
    LineBreakRules::ForLanguage(g_japaneseRules).Analyze(text, count, actions);
}

bool IsLettersAndDigitsOnly(const char16_t* text, int32_t count)
{
    const LineBreakRules& rules = LineBreakRules::ForLanguage(g_japaneseRules);
    for (int32_t i = 0; i < count; ++i) {
        if (!rules.IsLetterOrDigit(text[i]))
            return false;
    }
    return true;
}

std::vector<std::vector<StringT<char16_t>>> SplitTextSegments(const StringT<char16_t>& text)
{
    std::vector<std::vector<StringT<char16_t>>> lines;
    const int32_t count = text.size();
    if (count == 0)
        return lines;
    char inPlace[kInPlaceActions];
    std::unique_ptr<char[]> allocated;
    char* actions = inPlace;
    if (count > kInPlaceActions) {
        allocated = std::make_unique<char[]>(static_cast<size_t>(count));
        actions = allocated.get();
    }
    AnalyzeLineBreaks(text.c_str(), count, actions);

    size_t lineIndex = 0;
    auto currentLine = [&]() -> std::vector<StringT<char16_t>>& {
        while (lines.size() <= lineIndex)
            lines.emplace_back();
        return lines[lineIndex];
    };

    int32_t segmentStart = -1;
    for (int32_t i = 0; i < count; ++i) {
        const auto action = static_cast<LineBreakAction>(actions[i]);
        if (action == LineBreakAction::InsideChar)
            continue;
        // A character of two units is whole: its first unit was marked inside.
        const int32_t first = CharacterStart(actions, i);
        if (action == LineBreakAction::None) {
            if (segmentStart < 0)
                segmentStart = first;
            continue;
        }
        const char16_t unit = text[i];
        const bool blank = unit == u' ' || unit == u'\t' || unit == u'\n';
        bool included = false;
        if (segmentStart >= 0) {
            int32_t end = first;
            if (action == LineBreakAction::Mandatory && !blank) {
                end = i + 1;
                included = true;
            }
            if (end > segmentStart)
                currentLine().push_back(text.Substring(segmentStart, end - segmentStart));
            segmentStart = -1;
        }
        if (included)
            continue;
        if (unit == u'\n') {
            currentLine();
            ++lineIndex;
        } else {
            currentLine().push_back(text.Substring(first, i + 1 - first));
        }
    }
    return lines;
}

}
