#pragma once

#include "engine/text/StringT.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Kest::Stats {

// Engine statistics: named counters with a unit, kept in one process-wide
// registry, that format themselves as readable sizes and times. They are
// global objects: they register when constructed and unregister when
// destroyed, from any thread.

enum class Unit : int32_t {
    Count = 0,
    Milliseconds = 1,
    Seconds = 2,
    Bytes = 3,
    Kilobytes = 4,
    Megabytes = 5,
};

class BaseValue {
public:
    BaseValue(const StringT<char>& category, const StringT<char>& name, bool resetEachFrame);
    virtual ~BaseValue();
    BaseValue(const BaseValue&) = delete;
    BaseValue& operator=(const BaseValue&) = delete;

    virtual void Reset() = 0;
    virtual StringT<char> GetRawText() const = 0;
    virtual StringT<char> GetUnitName() const = 0;
    virtual StringT<char> GetText() const = 0;

    const StringT<char>& GetCategory() const { return m_category; }
    const StringT<char>& GetName() const { return m_name; }
    bool IsResetEachFrame() const { return m_resetEachFrame; }

protected:
    // Registers the value, unless one with the same category and name is
    // already registered; values reset each frame also join the per-frame set.
    // The most derived constructor calls it last and the most derived
    // destructor calls Unregister first: a frame reset on another thread must
    // never reach a value whose Reset is not there yet or any more.
    void Register();
    // Leaves the registry, once.
    void Unregister();

private:
    StringT<char> m_category;
    StringT<char> m_name;
    bool m_resetEachFrame { false };
    bool m_unregistered { false };
};

// A 64-bit counter the owning code stores into from its own thread while the
// frame reset and the texts read or clear it.
class Value : public BaseValue {
public:
    Value(const StringT<char>& category, const StringT<char>& name, Unit unit, bool resetEachFrame = false);
    ~Value() override;

    void Set(int64_t value) { m_value.store(value); }
    void Add(int64_t amount) { m_value.fetch_add(amount); }
    int64_t Get() const { return m_value.load(); }
    Unit GetUnit() const { return m_unit; }

    void Reset() override;
    // The decimal value.
    StringT<char> GetRawText() const override;
    // "ms", "s", "B", "KB", "MB", or "" for plain counts.
    StringT<char> GetUnitName() const override;
    // Readable by unit: "999 ms", "1.50 s", "1m 5s ", "1023 bytes", "1.50 MB",
    // "1.00 Gb"; plain counts in decimal.
    StringT<char> GetText() const override;

private:
    Unit m_unit { Unit::Count };
    std::atomic<int64_t> m_value { 0 };
};

// The one registry, created by the first statistic that registers and
// outliving all of them.
class Registry {
public:
    static Registry& Instance();

    void Add(BaseValue* value);
    // Removes the registered entry under the value's category and name (even
    // when another value holds it) and the value from the per-frame set.
    void Remove(BaseValue* value);
    // Once per rendered frame, before drawing.
    void ResetPerFrame();

    // The value registered under the category and name, or null.
    BaseValue* Find(const StringT<char>& category, const StringT<char>& name);

private:
    Registry() = default;

    std::recursive_mutex m_mutex;
    // Keyed by category and name joined with a zero byte, which neither holds.
    std::unordered_map<std::string, BaseValue*> m_registered;
    std::unordered_set<BaseValue*> m_perFrame;
};

// The statistics the engine keeps; the owners store into them.
extern Value AudioClipsCount;    // "Resources", "AudioClips count"
extern Value AudioClipsMemory;   // "Resources", "AudioClips memory", bytes
extern Value GcRefsChecked;      // "ResMgr", "GC Refs Checked", stored by the resource manager

}
