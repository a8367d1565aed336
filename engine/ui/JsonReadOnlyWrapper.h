#pragma once

#include "engine/core/Geometry.h"
#include "engine/json/JsonHelper.h"
#include "engine/text/ObjectId.h"
#include "engine/text/StringT.h"
#include "engine/text/ValueParsing.h"
#include "engine/time/TimeSpan.h"

#include <cstdint>

namespace Kest {

// Read-only view of one JSON object with typed getters by member name. Data
// readers keep wrappers behind this interface so that a reader does not know
// whether it got a flat view or one that inherits from a base description
// (JsonReadOnlyInheritanceWrapper). A wrapper over nothing, or over a value
// that is not an object, answers every query with the caller's default.
// The wrapper does not own the tree: the tree must outlive it. Nothing changes
// after construction, so concurrent reads are as safe as reads of the tree.
class JsonReadOnlyWrapper {
public:
    JsonReadOnlyWrapper() = default;
    explicit JsonReadOnlyWrapper(JsonObject* value) : m_handle(value) { }
    virtual ~JsonReadOnlyWrapper();

    // Copies would slice an inheritance wrapper; readers share wrappers by pointer.
    JsonReadOnlyWrapper(const JsonReadOnlyWrapper&) = delete;
    JsonReadOnlyWrapper& operator=(const JsonReadOnlyWrapper&) = delete;

    // One process-wide wrapper over nothing, for readers that must always hand
    // out a wrapper.
    static const JsonReadOnlyWrapper& Empty();

    // Scalars: the member converted the way the JSON value converts itself,
    // whatever its type; the default when it is missing.
    virtual bool GetBool(StringViewT<char> key, bool defaultValue) const;
    virtual bool GetBool(StringViewT<char> key) const;
    virtual int32_t GetInt(StringViewT<char> key, int32_t defaultValue) const;
    virtual int32_t GetInt(StringViewT<char> key) const;
    virtual int64_t GetInt64(StringViewT<char> key, int64_t defaultValue) const;
    virtual int64_t GetInt64(StringViewT<char> key) const;
    virtual float GetFloat(StringViewT<char> key, float defaultValue) const;
    virtual float GetFloat(StringViewT<char> key) const;
    virtual StringT<char> GetString(StringViewT<char> key, const StringT<char>& defaultText) const;
    virtual StringT<char> GetString(StringViewT<char> key) const;

    // The member only when it is an array / an object.
    virtual JsonArrayCollection* GetArray(StringViewT<char> key, JsonArrayCollection* defaultValue) const;
    virtual JsonArrayCollection* GetArray(StringViewT<char> key) const;
    virtual JsonObjectCollection* GetObject(StringViewT<char> key, JsonObjectCollection* defaultValue) const;
    virtual JsonObjectCollection* GetObject(StringViewT<char> key) const;

    // Values parsed from the member's text (GetString, so the inheritance
    // wrapper's look-up applies); a missing or unreadable value is zero in
    // every component, and a text with fewer numbers leaves the rest 0.
    virtual TimeSpan GetTimeSpan(StringViewT<char> key) const;
    // "%i %i"
    virtual PointI GetIntPair(StringViewT<char> key) const;
    // "%i %i %i %i"
    virtual RectI GetIntQuad(StringViewT<char> key) const;
    // "%f %f %f %f"
    virtual RectF GetFloatQuad(StringViewT<char> key) const;
    // The same as GetIntPair; older readers call it by this name.
    virtual PointI GetIntPairAlias(StringViewT<char> key) const;
    // "%f %f %f"
    virtual FloatTriple GetFloatTriple(StringViewT<char> key) const;
    // Always the wrapped object's own member, never a path or a parent; the
    // null id when missing.
    virtual ObjectId GetObjectId(StringViewT<char> key) const;

    // True and out set when the member exists; false and out untouched otherwise.
    virtual bool TryGetString(StringViewT<char> key, StringT<char>& out) const;
    virtual bool TryGetBool(StringViewT<char> key, bool& out) const;
    // When TryGetString succeeds: out is its text read as "%f %f %f".
    virtual bool TryGetFloatTriple(StringViewT<char> key, FloatTriple& out) const;

    // The wrapped object; its collection is null for an empty wrapper.
    const JsonHelper& GetHandle() const { return m_handle; }

private:
    JsonHelper m_handle;
};

}
