#pragma once

#include "engine/core/Array.h"
#include "engine/text/StringT.h"
#include "engine/xml/Forward.h"
#include "engine/xml/VisitEvent.h"

#include <cstdint>

namespace Kest {

// What the game keeps per local player outside the save game: one "Player"
// element of "profiles.xml". The profile provider creates the records, reads
// and writes the file around them and applies the preferences to the
// application; fields without accessors here are used directly.
struct PlayerProfile {
    // The version this record reads and writes; other versions are refused.
    static constexpr int32_t ProfileVersion = 2;

    bool gdprLock { false };
    StringT<char16_t> name;
    // 0 means none.
    uint32_t uid { 0 };
    // Bits 0..31. The file holds the complement, so that a word of 0 in
    // memory is simply left out.
    uint32_t flags { 0 };
    Array<VisitEvent> levelVisitEvents;
    Array<VisitEvent> groupVisitEvents;
    bool isWindowed { false };
    bool isNotificationEnable { true };
    int32_t musicVolume { 100 };
    int32_t soundVolume { 100 };
    int32_t windowRect[4] { 0, 0, 0, 0 };
    bool isStoreLoginShowed { false };

    // Fills the record from the attributes of the reader's current element,
    // names compared without case. False at once for a profile version other
    // than 2 (what came before it is already applied; the caller drops the
    // record). Malformed values never fail the read.
    bool ReadXml(const XmlReader& reader);
    // One "Player" element with the attributes in their fixed order.
    void WriteXml(XmlWriter& writer) const;

    // "%08X" of the uid.
    StringT<char> GetUidString() const;
    void SetName(const StringT<char16_t>& value);
    void SetUid(uint32_t value) { uid = value; }
    // Bit number taken modulo 32.
    void SetFlag(int32_t bit, bool value);
    int32_t GetSoundVolume() const { return soundVolume; }
    void SetSoundVolume(int32_t value) { soundVolume = value; }
    bool IsWindowed() const { return isWindowed; }
    void SetWindowed(bool value) { isWindowed = value; }
    bool IsNotificationEnable() const { return isNotificationEnable; }
    void SetNotificationEnable(bool value) { isNotificationEnable = value; }
    // Copies the lock when it differs; true when it changed (the provider
    // tells its listeners only then). Null changes nothing.
    bool SetGdprLock(const bool* value);

    // True when an entry with exactly this name is visited.
    bool HasLevelVisitEvent(const StringT<char>& levelName) const;
    bool HasGroupVisitEvent(const StringT<char>& groupName) const;
    // Marks the first entry with the name, or appends one. Group operations
    // ignore an empty name; level operations take it like any other.
    void SetLevelVisitEvent(const StringT<char>& levelName);
    void SetGroupVisitEvent(const StringT<char>& groupName);
    void ClearLevelVisitEvent(const StringT<char>& levelName);
    void ClearGroupVisitEvent(const StringT<char>& groupName);
};

}
