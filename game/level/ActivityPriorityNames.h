#pragma once

#include "engine/text/StringT.h"

#include <cstdint>
#include <vector>

// The kinds of activity that exist from start-up, in the order that gives them
// their codes 0, 1, 2, ... Kinds that the priority settings name first come
// after them.
#define KEST_ACTIVITY_PRIORITIES(X) \
    X(None) \
    X(Script) \
    X(QuestScript) \
    X(QuestScriptBackground) \
    X(Dialog) \
    X(OfferDialog) \
    X(SystemDialog) \
    X(AppearingDialog) \
    X(DeveloperDialog) \
    X(DeveloperLayoutDemonstration) \
    X(DialogsQueueLock) \
    X(ActionPanel) \
    X(Purchase) \
    X(MapTool)

namespace Kest {

// The names of the activity kinds; a kind's code is the position of its name.
// Names are compared byte for byte, so case matters. No lock: the constants
// are made during start-up and the activity queue runs on the main thread.
class ActivityPriorityNames {
public:
    // The list as start-up leaves it: the built-in kinds, codes 0 up.
    ActivityPriorityNames();

    // The process-wide list, made on first use.
    static ActivityPriorityNames& Instance();

    // The code of the name; a new name is appended and logged.
    int32_t Lookup(StringViewT<char> name);

    int32_t GetCount() const { return static_cast<int32_t>(m_names.size()); }
    const StringT<char>& GetName(int32_t code) const { return m_names[static_cast<size_t>(code)]; }

private:
    std::vector<StringT<char>> m_names;
};

}
