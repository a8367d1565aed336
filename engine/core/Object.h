#pragma once

#include "engine/core/Metainfo.h"

namespace Kest {

// Root of the engine's and the game's classes. Kinds are told apart through
// Metainfo records rather than the compiler's type information, so a lookup by
// kind (service container, application base) works on any Object.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;

    // The record of the most derived class that declares one.
    virtual const Metainfo* GetMetainfo() const { return StaticMetainfo(); }

    // The "Object" record, built on first use and alive for the whole process.
    static const Metainfo* StaticMetainfo();

    // True when the record is this object's own record or one of its ancestors.
    bool IsKindOf(const Metainfo* record) const;
};

// The same test for a possibly null object (null is of no kind).
bool IsKindOf(const Object* object, const Metainfo* record);

// True when `record` is `ancestor` or lies below it in the chain.
bool MetainfoDerivesFrom(const Metainfo* record, const Metainfo* ancestor);

}

// Declares a class's type record inside its body. The record is a function-local
// static of an inline function, so there is exactly one per process, built
// thread-safely on first use; the parent's record is built first when needed.
//
//   class Window : public Object {
//       KEST_METAINFO(Window, Object)
//   public:
//       ...
//   };
#define KEST_METAINFO_NAMED(Class, Parent, Name)                                     \
public:                                                                              \
    static const ::Kest::Metainfo* StaticMetainfo()                                  \
    {                                                                                \
        static const ::Kest::Metainfo record { Name, Parent::StaticMetainfo() };     \
        return &record;                                                              \
    }                                                                                \
    const ::Kest::Metainfo* GetMetainfo() const override { return StaticMetainfo(); } \
                                                                                     \
private:

#define KEST_METAINFO(Class, Parent) KEST_METAINFO_NAMED(Class, Parent, #Class)

// Defines a free accessor for a kind that has no class of its own here (an
// interface implemented elsewhere, or a key used only for a lookup). Its record
// hangs directly below "Object". Each accessor builds a distinct record, even
// when two use the same name.
#define KEST_DEFINE_INTERFACE_METAINFO(Accessor, Name)                                \
    const ::Kest::Metainfo* Accessor()                                               \
    {                                                                                \
        static const ::Kest::Metainfo record { Name, ::Kest::Object::StaticMetainfo() }; \
        return &record;                                                              \
    }
