#pragma once

namespace Kest {

// Receives the description an object writes of itself (debug overlays, UI
// automation): an object with a class name, an optional identifier and named
// properties. Every operation does nothing by default.
class MetainfoSink {
public:
    virtual ~MetainfoSink() = default;

    virtual void BeginObject(const char* className) {}
    virtual void SetIdentifier(const char* identifier) {}
    virtual void WriteFloat(const char* name, float value) {}
    virtual void WriteString(const char* name, const char* value) {}
    virtual void WriteBool(const char* name, bool value) {}
};

}
