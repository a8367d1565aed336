#pragma once

#include "engine/app/CommandLineOption.h"
#include "engine/core/Array.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Kest {

// Turns the application's command line into options with values. Tokens are
// separated by blanks; a token starting with a double quote runs to the next
// one, so a quoted value may hold blanks. A token starting with "-" that names
// a registered option makes it the current option; other tokens are values of
// the current option (dropped before the first one). A control character or a
// byte outside printable ASCII ends the line.
class CommandLine {
public:
    void SetText(const StringT<char>& text) { m_text = text; }
    const StringT<char>& GetText() const { return m_text; }

    // Appends count records; the texts must outlive the parser.
    void AddOptions(const CommandLineOption* options, int32_t count);
    const std::vector<CommandLineOption>& GetOptions() const { return m_options; }

    // Re-reads the text and replaces every parsed value. With an empty text or
    // no registered option the values of the last parse stay.
    void Parse();

    bool HasOption(int32_t id) const;
    // The option's values seen by the last parse (0 when it was not seen).
    int32_t GetArgumentCount(int32_t id) const;
    // A view of the value, valid until the next parse; empty when the option
    // was not seen or the index is out of range.
    StringViewT<char> GetArgument(int32_t id, int32_t index) const;

    // JSON description of the registered options, compact:
    // {"title": ..., "arguments": [{"name", "type", "title", "description"}, ...]}.
    StringT<char> GetHelpJson() const;

private:
    StringT<char> m_text;
    std::vector<CommandLineOption> m_options;
    std::unordered_map<int32_t, Array<StringT<char>>> m_values;
};

}
