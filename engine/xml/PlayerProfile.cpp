#include "engine/xml/PlayerProfile.h"

#include "engine/core/GdprLockProvider.h"
#include "engine/text/CharUtils.h"
#include "engine/text/Encoding.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "engine/text/ValueParsing.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <cstdio>

namespace Kest {

namespace {

const char16_t* BoolText(bool value) { return value ? u"true" : u"false"; }

StringT<char16_t> Ascii(const StringT<char>& text) { return WidenAscii(text); }

void ReadVisitEvents(const StringT<char>& value, Array<VisitEvent>& out)
{
    Array<StringT<char>> parts;
    SplitString(value, ",", parts, false);
    // Name and flag in pairs; an unpaired last name is dropped.
    for (int32_t i = 0; i + 1 < parts.Count(); i += 2) {
        VisitEvent& event = out.Add(VisitEvent());
        event.name = parts[i];
        event.visited = ParseInt(parts[i + 1]) == 1;
    }
}

StringT<char16_t> FormatVisitEvents(const Array<VisitEvent>& events)
{
    StringT<char16_t> text;
    for (int32_t i = 0; i < events.Count(); ++i) {
        if (i > 0)
            text.Append(u',');
        // Names are UTF-8 like every engine text; they go out as the same characters.
        text.Append(Utf8ToWide(events[i].name));
        text.Append(events[i].visited ? u",1" : u",0");
    }
    return text;
}

VisitEvent* FindEvent(Array<VisitEvent>& events, const StringT<char>& name)
{
    for (VisitEvent& event : events)
        if (event.name == name)
            return &event;
    return nullptr;
}

bool IsVisited(const Array<VisitEvent>& events, const StringT<char>& name)
{
    for (const VisitEvent& event : events)
        if (event.visited && event.name == name)
            return true;
    return false;
}

void MarkEvent(Array<VisitEvent>& events, const StringT<char>& name, bool visited)
{
    if (VisitEvent* event = FindEvent(events, name)) {
        event->visited = visited;
        return;
    }
    VisitEvent& added = events.Add(VisitEvent());
    added.name = name;
    added.visited = visited;
}

}

bool PlayerProfile::ReadXml(const XmlReader& reader)
{
    for (int32_t i = 0; i < reader.GetAttributeCount(); ++i) {
        const char* key = reader.GetAttributeName(i).c_str();
        const StringT<char>& value = reader.GetAttributeValue(i);
        if (StrICmp(key, "name") == 0) {
            name = Utf8ToWide(value);
        } else if (StrICmp(key, "uid") == 0) {
            unsigned int parsed = 0;
            if (value.size() == 8 && std::sscanf(value.c_str(), "%x", &parsed) == 1)
                uid = parsed;
        } else if (StrICmp(key, "flags") == 0) {
            flags = ~ParseUInt(value);
        } else if (StrICmp(key, "isWindowed") == 0) {
            isWindowed = IsTrueString(value);
        } else if (StrICmp(key, "isNotificationEnable") == 0) {
            isNotificationEnable = IsTrueString(value);
        } else if (StrICmp(key, "isStoreLoginShowed") == 0) {
            isStoreLoginShowed = IsTrueString(value);
        } else if (StrICmp(key, "soundVolume") == 0) {
            soundVolume = ParseInt(value);
        } else if (StrICmp(key, "musicVolume") == 0) {
            musicVolume = ParseInt(value);
        } else if (StrICmp(key, "profileVersion") == 0) {
            if (ParseInt(value) != ProfileVersion)
                return false;
        } else if (StrICmp(key, "gdprLock") == 0) {
            gdprLock = IsTrueString(value);
            // The server's verdict, once known, outranks the stored value.
            const std::optional<bool>& state = GdprLockProvider::Instance().GetLockState();
            if (state.has_value())
                gdprLock = *state;
        } else if (StrICmp(key, "windowRect") == 0) {
            int rect[4] {};
            if (std::sscanf(value.c_str(), "%i %i %i %i", &rect[0], &rect[1], &rect[2], &rect[3]) == 4)
                for (int32_t k = 0; k < 4; ++k)
                    windowRect[k] = rect[k];
        } else if (StrICmp(key, "levelVisitEvents") == 0) {
            ReadVisitEvents(value, levelVisitEvents);
        } else if (StrICmp(key, "groupVisitEvents") == 0) {
            ReadVisitEvents(value, groupVisitEvents);
        }
    }
    return true;
}

void PlayerProfile::WriteXml(XmlWriter& writer) const
{
    writer.WriteStartElement(u"Player");
    writer.WriteAttribute(u"name", name);
    if (uid != 0)
        writer.WriteAttribute(u"uid", Ascii(GetUidString()));
    if (flags != 0)
        writer.WriteAttribute(u"flags", Ascii(StringFormat("%u", ~flags)));
    writer.WriteAttribute(u"isWindowed", BoolText(isWindowed));
    writer.WriteAttribute(u"isNotificationEnable", BoolText(isNotificationEnable));
    writer.WriteAttribute(u"isStoreLoginShowed", BoolText(isStoreLoginShowed));
    writer.WriteAttribute(u"soundVolume", IntToWString(soundVolume));
    writer.WriteAttribute(u"musicVolume", IntToWString(musicVolume));
    writer.WriteAttribute(u"profileVersion", IntToWString(ProfileVersion));
    writer.WriteAttribute(u"gdprLock", BoolText(gdprLock));
    writer.WriteAttribute(u"windowRect",
        Ascii(StringFormat("%i %i %i %i", windowRect[0], windowRect[1], windowRect[2], windowRect[3])));
    if (!levelVisitEvents.IsEmpty())
        writer.WriteAttribute(u"levelVisitEvents", FormatVisitEvents(levelVisitEvents));
    if (!groupVisitEvents.IsEmpty())
        writer.WriteAttribute(u"groupVisitEvents", FormatVisitEvents(groupVisitEvents));
    writer.WriteEndElement();
}

StringT<char> PlayerProfile::GetUidString() const
{
    return StringFormat("%08X", uid);
}

void PlayerProfile::SetName(const StringT<char16_t>& value)
{
    if (&value != &name)
        name = value;
}

void PlayerProfile::SetFlag(int32_t bit, bool value)
{
    const uint32_t mask = 1u << (static_cast<uint32_t>(bit) % 32u);
    if (value)
        flags |= mask;
    else
        flags &= ~mask;
}

bool PlayerProfile::SetGdprLock(const bool* value)
{
    if (!value || *value == gdprLock)
        return false;
    gdprLock = *value;
    return true;
}

bool PlayerProfile::HasLevelVisitEvent(const StringT<char>& levelName) const
{
    return IsVisited(levelVisitEvents, levelName);
}

bool PlayerProfile::HasGroupVisitEvent(const StringT<char>& groupName) const
{
    return IsVisited(groupVisitEvents, groupName);
}

void PlayerProfile::SetLevelVisitEvent(const StringT<char>& levelName)
{
    MarkEvent(levelVisitEvents, levelName, true);
}

void PlayerProfile::SetGroupVisitEvent(const StringT<char>& groupName)
{
    if (!groupName.empty())
        MarkEvent(groupVisitEvents, groupName, true);
}

void PlayerProfile::ClearLevelVisitEvent(const StringT<char>& levelName)
{
    MarkEvent(levelVisitEvents, levelName, false);
}

void PlayerProfile::ClearGroupVisitEvent(const StringT<char>& groupName)
{
    if (!groupName.empty())
        MarkEvent(groupVisitEvents, groupName, false);
}

}
