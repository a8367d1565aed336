#include "engine/time/Stats.h"

#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "engine/time/TimeSpan.h"

namespace Kest::Stats {

Value AudioClipsCount("Resources", "AudioClips count", Unit::Count);
Value AudioClipsMemory("Resources", "AudioClips memory", Unit::Bytes);
Value GcRefsChecked("ResMgr", "GC Refs Checked", Unit::Count);

namespace {

std::string RegistryKey(const StringT<char>& category, const StringT<char>& name)
{
    std::string key(category.c_str(), static_cast<size_t>(category.size()));
    key.push_back('\0');
    key.append(name.c_str(), static_cast<size_t>(name.size()));
    return key;
}

constexpr int64_t KiB = 1024;
constexpr int64_t MiB = 1024 * KiB;
constexpr int64_t GiB = 1024 * MiB;

double Scaled(int64_t value, int64_t unit)
{
    return static_cast<double>(value) / static_cast<double>(unit);
}

// "%i" shows the low 32 bits, as it always has.
int32_t Low32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

}

BaseValue::BaseValue(const StringT<char>& category, const StringT<char>& name, bool resetEachFrame)
    : m_category(category)
    , m_name(name)
    , m_resetEachFrame(resetEachFrame)
{
}

BaseValue::~BaseValue()
{
    Unregister();
}

void BaseValue::Register()
{
    Registry::Instance().Add(this);
}

void BaseValue::Unregister()
{
    if (m_unregistered)
        return;
    m_unregistered = true;
    Registry::Instance().Remove(this);
}

Value::Value(const StringT<char>& category, const StringT<char>& name, Unit unit, bool resetEachFrame)
    : BaseValue(category, name, resetEachFrame)
    , m_unit(unit)
{
    Register();
}

Value::~Value()
{
    Unregister();
}

void Value::Reset()
{
    m_value.store(0);
}

StringT<char> Value::GetRawText() const
{
    return Int64ToString(m_value.load());
}

StringT<char> Value::GetUnitName() const
{
    switch (m_unit) {
    case Unit::Milliseconds: return StringT<char>("ms");
    case Unit::Seconds: return StringT<char>("s");
    case Unit::Bytes: return StringT<char>("B");
    case Unit::Kilobytes: return StringT<char>("KB");
    case Unit::Megabytes: return StringT<char>("MB");
    default: return StringT<char>();
    }
}

StringT<char> Value::GetText() const
{
    const int64_t v = m_value.load();
    switch (m_unit) {
    case Unit::Milliseconds:
        if (v >= 60000)
            return TimeSpan::FromMilliseconds(v).ToString();
        if (v >= 1000)
            return StringFormat("%0.02f s", Scaled(v, 1000));
        return StringFormat("%i ms", Low32(v));
    case Unit::Seconds:
        return StringFormat("%i s", Low32(v));
    case Unit::Bytes:
        if (v >= GiB)
            return StringFormat("%0.02f Gb", Scaled(v, GiB));
        if (v >= MiB)
            return StringFormat("%0.02f MB", Scaled(v, MiB));
        if (v >= KiB)
            return StringFormat("%0.02f kB", Scaled(v, KiB));
        return StringFormat("%i bytes", Low32(v));
    case Unit::Kilobytes:
        if (v >= MiB)
            return StringFormat("%0.02f GB", Scaled(v, MiB));
        if (v >= KiB)
            return StringFormat("%0.02f MB", Scaled(v, KiB));
        return StringFormat("%i kB", Low32(v));
    case Unit::Megabytes:
        if (v >= KiB)
            return StringFormat("%0.02f GB", Scaled(v, KiB));
        return StringFormat("%i MB", Low32(v));
    default:
        return Int64ToString(v);
    }
}

Registry& Registry::Instance()
{
    static Registry registry;
    return registry;
}

void Registry::Add(BaseValue* value)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // A second value under a registered category and name stays out.
    m_registered.emplace(RegistryKey(value->GetCategory(), value->GetName()), value);
    if (value->IsResetEachFrame())
        m_perFrame.insert(value);
}

void Registry::Remove(BaseValue* value)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_registered.erase(RegistryKey(value->GetCategory(), value->GetName()));
    m_perFrame.erase(value);
}

void Registry::ResetPerFrame()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (BaseValue* value : m_perFrame)
        value->Reset();
}

BaseValue* Registry::Find(const StringT<char>& category, const StringT<char>& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto found = m_registered.find(RegistryKey(category, name));
    return found != m_registered.end() ? found->second : nullptr;
}

}
