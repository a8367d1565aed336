// The application's command line, parsed against an option table.
#include "engine/app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    static const CommandLineOption options[] = {
        { 1, "--help-json", "bool", "Help", "Describes the options as JSON." },
        { 2, "--frames", "int", "Frames", "Ends after that many frames." },
        { 3, "-server", "string", "Server", "The game server." },
        { 4, "--lang", "string", "Language", "The language." },
    };
    CommandLine line;
    line.AddOptions(options, 4);
    line.SetText(StringT<char>(reinterpret_cast<const char*>(data), static_cast<int32_t>(size)));
    line.Parse();
    for (const CommandLineOption& option : options) {
        const int32_t count = line.GetArgumentCount(option.id);
        for (int32_t i = -1; i <= count; ++i)
            line.GetArgument(option.id, i);
    }
    line.GetHelpJson();
    return 0;
}
