#pragma once

#include "engine/text/StringT.h"

namespace Kest {

// Holds the text of the last failure of an object that reports errors through
// return values. A later success leaves the text as it was, so a caller can
// still read why an earlier operation failed.
class ErrorStringMixin {
public:
    const StringT<char>& GetLastError() const { return m_lastError; }
    void SetLastError(const StringT<char>& text) { m_lastError = text; }

protected:
    ErrorStringMixin() = default;
    ~ErrorStringMixin() = default;

private:
    StringT<char> m_lastError;
};

}
