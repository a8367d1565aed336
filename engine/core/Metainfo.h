#pragma once

namespace Kest {

// A class's run-time type record. Identity is the record's address: two records
// with the same name are different kinds, so lookups compare pointers and the
// name is only for people reading logs and debuggers.
struct Metainfo {
    const char* name { nullptr };      // class name without namespace
    const Metainfo* parent { nullptr }; // null only for "Object"
};

}
