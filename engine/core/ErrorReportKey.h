#pragma once

#include "engine/text/StringT.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Kest {

// Identifies one kind of error report passed to the crash-context registry. A
// report of one kind always passes the same key object, so listeners may compare
// keys by address as well as by name and code.
struct ErrorReportKey {
    StringT<char> name;
    int32_t code { 0 };
};

// Every key name starts with the program's prefix, then a category.
inline constexpr char ErrorReportPrefix[] = "TheVesker";
inline constexpr char ErrorReportCategoryGame[] = "Game";
inline constexpr char ErrorReportCategoryStats[] = "Stats";

// name = prefix + "." + suffix, or the prefix alone for an empty suffix.
ErrorReportKey MakeErrorReportKey(StringViewT<char> prefix, StringViewT<char> suffix, int32_t code);

// The report kinds the game raises, one per key.
enum class ErrorReportKeyId {
    LevelLoading,                     // the task that creates the island level screen
    ProductsPack,                     // the products-pack parser
    GameEntity,                       // non-player characters and other game entities
    PersistentStorage,                // persistent storage that is required but missing
    LavaDecoration,                   // a lava decoration building
    StatsEvent,                       // a statistics event builder
    CreatureBaseActionStartEvents,
    DragonActionStartEvents,
    DragonUpdateAction1,
    DragonUpdateAction2,
    DragonUpdateAction3,
    HumanDoJob1,
    HumanDoJob2,
    HumanDoJob3,
    HumanDoJob4,
    Widgets,                          // the application's widget factory
    Count
};

// One row per key: name = prefix "." category subPath, with the code.
struct ErrorReportKeyRow {
    ErrorReportKeyId id;
    const char* category;
    const char* subPath; // appended directly after the category; "" for none
    int32_t code;
};

// The table every key is built from, in ErrorReportKeyId order.
std::span<const ErrorReportKeyRow> GetErrorReportKeyTable();

// The key of a kind, built on first use (from any thread) and alive until the
// process exits. Keys sharing a name (the settler's job checks) are still
// distinct objects with distinct codes.
const ErrorReportKey& GetErrorReportKey(ErrorReportKeyId id);

}
