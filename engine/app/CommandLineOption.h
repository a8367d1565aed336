#pragma once

#include <cstdint>

namespace Kest {

// One record of an application's option table. The texts are constants owned
// by the table; the parser keeps copies of the records, not of the texts.
struct CommandLineOption {
    int32_t id { 0 };                   // what every query uses
    const char* name { nullptr };       // as typed, dashes included ("--help-json")
    const char* type { nullptr };       // "bool", "string", ...: only shown in the help text
    const char* title { nullptr };
    const char* description { nullptr };
};

}
