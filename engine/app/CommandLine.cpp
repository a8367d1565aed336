#include "engine/app/CommandLine.h"

#include "engine/json/JsonValue.h"

#include <cstring>

namespace Kest {

namespace {

bool IsPrintable(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte <= 126;
}

}

void CommandLine::AddOptions(const CommandLineOption* options, int32_t count)
{
    if (!options)
        return;
    for (int32_t i = 0; i < count; ++i)
        m_options.push_back(options[i]);
}

void CommandLine::Parse()
{
    if (m_text.empty() || m_options.empty())
        return;
    m_values.clear();

    const char* text = m_text.c_str();   // zero-terminated: the end stops the scan
    const char* p = text;
    // Blanks before the first token are skipped like those between tokens;
    // otherwise the first token would start with a blank and an option there
    // would be taken for a value.
    while (*p == ' ')
        ++p;

    Array<StringT<char>>* current = nullptr;
    while (IsPrintable(*p)) {
        const bool quoted = *p == '"';
        const char* end = p + 1;
        while (IsPrintable(*end) && *end != (quoted ? '"' : ' '))
            ++end;
        StringT<char> token(p, static_cast<int32_t>(end - p));
        p = end;
        if (quoted && *p == '"')
            ++p;
        while (*p == ' ')
            ++p;

        // Only the first double quote goes: for a quoted token its opening one.
        const int32_t quote = token.Find('"');
        if (quote >= 0)
            token = token.Substring(0, quote) + token.Substring(quote + 1, token.size());
        if (token.empty())
            continue;

        if (token[0] == '-') {
            for (const CommandLineOption& option : m_options) {
                if (option.name && std::strcmp(option.name, token.c_str()) == 0) {
                    // A repeated option keeps its list and collects the values
                    // that follow it again.
                    current = &m_values[option.id];
                    break;
                }
            }
            // A name no record has changes nothing, not even the current option.
            continue;
        }
        if (current)
            current->Add(std::move(token));
    }
}

bool CommandLine::HasOption(int32_t id) const
{
    return m_values.find(id) != m_values.end();
}

int32_t CommandLine::GetArgumentCount(int32_t id) const
{
    const auto found = m_values.find(id);
    return found == m_values.end() ? 0 : found->second.Count();
}

StringViewT<char> CommandLine::GetArgument(int32_t id, int32_t index) const
{
    const auto found = m_values.find(id);
    if (found == m_values.end() || index < 0 || index >= found->second.Count())
        return StringViewT<char>();
    return found->second[index];
}

StringT<char> CommandLine::GetHelpJson() const
{
    Json::Value arguments = Json::Value::MakeArray();
    for (const CommandLineOption& option : m_options) {
        Json::Value record = Json::Value::MakeObject();
        record["name"] = option.name;
        record["type"] = option.type;
        record["title"] = option.title;
        record["description"] = option.description;
        arguments.Append(std::move(record));
    }
    Json::Value root = Json::Value::MakeObject();
    root["title"] = "The Vesker Game";
    root["arguments"] = std::move(arguments);
    return root.ToString(false);
}

}
