// ras_fields.h: filling the fixed text fields of the dial-up records (internal to platform/ras).
#pragma once

#include "platform/text/cp949.h"

#include <cstring>
#include <string>

namespace platform {

// Copies text with its zero into a field of fieldSize bytes, cut where a double-byte character
// would not fit.
inline void CopyField(char* field, std::size_t fieldSize, const std::string& text) {
    const std::string fitted = TruncateDbcs(text, fieldSize - 1);
    std::memcpy(field, fitted.c_str(), fitted.size() + 1);
}

// A field's text up to its zero, never past the field.
inline std::string FieldText(const char* field, std::size_t fieldSize) {
    return std::string(field, strnlen(field, fieldSize));
}

} // namespace platform
