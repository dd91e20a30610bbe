// atomic_file.h: whole-file writes that a crash or a kill can never leave half done. The new
// contents go to a temporary file beside the target, are flushed to disk, and replace the target
// with one rename, so a reader sees either the old file or the new one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Creates missing parent folders. On failure returns false, leaves the target untouched and, when
// error is given, says why.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view data,
                         std::string* error = nullptr);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& data);

} // namespace platform
