#include "engine/core/ErrorReportKey.h"

#include <array>

namespace Kest {

namespace {

using Id = ErrorReportKeyId;

constexpr ErrorReportKeyRow KeyTable[] = {
    { Id::LevelLoading,                  ErrorReportCategoryGame,  "",                              1 },
    { Id::ProductsPack,                  ErrorReportCategoryGame,  "",                              2 },
    { Id::GameEntity,                    ErrorReportCategoryGame,  "",                              3 },
    { Id::PersistentStorage,             ErrorReportCategoryGame,  "",                              4 },
    { Id::LavaDecoration,                ErrorReportCategoryGame,  "",                              5 },
    { Id::StatsEvent,                    ErrorReportCategoryStats, "",                              1 },
    { Id::CreatureBaseActionStartEvents, ErrorReportCategoryGame,  ".CreatureBase.ActionStartEvents", 1 },
    { Id::DragonActionStartEvents,       ErrorReportCategoryGame,  ".Dragon.ActionStartEvents",     1 },
    { Id::DragonUpdateAction1,           ErrorReportCategoryGame,  ".Dragon.UpdateAction",          1 },
    { Id::DragonUpdateAction2,           ErrorReportCategoryGame,  ".Dragon.UpdateAction",          2 },
    { Id::DragonUpdateAction3,           ErrorReportCategoryGame,  ".Dragon.UpdateAction",          3 },
    { Id::HumanDoJob1,                   ErrorReportCategoryGame,  ".Human.DoJob",                  1 },
    { Id::HumanDoJob2,                   ErrorReportCategoryGame,  ".Human.DoJob",                  2 },
    { Id::HumanDoJob3,                   ErrorReportCategoryGame,  ".Human.DoJob",                  3 },
    { Id::HumanDoJob4,                   ErrorReportCategoryGame,  ".Human.DoJob",                  4 },
    { Id::Widgets,                       ErrorReportCategoryGame,  ".Widgets",                      7 },
};

constexpr size_t KeyCount = static_cast<size_t>(Id::Count);
static_assert(std::size(KeyTable) == KeyCount, "one row per key kind");

constexpr bool RowsFollowIds()
{
    for (size_t i = 0; i < KeyCount; ++i) {
        if (static_cast<size_t>(KeyTable[i].id) != i)
            return false;
    }
    return true;
}
static_assert(RowsFollowIds(), "rows are looked up by id");

std::array<ErrorReportKey, KeyCount> BuildKeys()
{
    std::array<ErrorReportKey, KeyCount> keys;
    for (size_t i = 0; i < KeyCount; ++i) {
        const ErrorReportKeyRow& row = KeyTable[i];
        StringT<char> suffix(row.category);
        suffix.Append(row.subPath);
        keys[i] = MakeErrorReportKey(ErrorReportPrefix, suffix, row.code);
    }
    return keys;
}

}

ErrorReportKey MakeErrorReportKey(StringViewT<char> prefix, StringViewT<char> suffix, int32_t code)
{
    ErrorReportKey key;
    key.name = StringT<char>(prefix);
    if (!suffix.empty()) {
        key.name.Append('.');
        key.name.Append(suffix);
    }
    key.code = code;
    return key;
}

std::span<const ErrorReportKeyRow> GetErrorReportKeyTable()
{
    return KeyTable;
}

const ErrorReportKey& GetErrorReportKey(ErrorReportKeyId id)
{
    // Built once, thread-safely, on the first report of any kind.
    static const std::array<ErrorReportKey, KeyCount> keys = BuildKeys();
    size_t index = static_cast<size_t>(id);
    if (index >= KeyCount)
        index = static_cast<size_t>(Id::GameEntity); // out-of-range ids fall back to the generic game key
    return keys[index];
}

}
