// host_file_record.h: the driver's announcement of a file part the host wrote ("A|path|size|" when
// the transfer starts, 'C' for a further part, 'B' at its end), read into bounded fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct ZvsFileRecord {
    char kind = 0;
    std::string path;
    long size = 0;
};

// The three non-empty "|"-separated fields (empty fields are skipped, a trailing NUL ends the text).
// Nothing when there are fewer, when the kind is longer than one letter, the size is not a decimal
// number of at most 11 digits or the path is longer than 259 bytes.
std::optional<ZvsFileRecord> ReadFileRecord(std::string_view record);

// The transfer part a kind names: 'A' 0, 'C' 1, 'B' 2; -1 for any other.
int FilePartOf(char kind);
