// zfile_info.h: the file information subpacket of a ZFILE frame: the name, a NUL, then up to eight
// numbers (length decimal, time octal, mode octal, serial octal, files remaining, bytes remaining and
// two more). Numbers are read with bounds: one too large for 63 bits is taken as the largest value,
// so a huge length is seen as huge, never as a wrapped small one.
#pragma once

#include <cstdint>
#include <string>

namespace term {

struct ZFileInfo {
    std::string name;            // as sent, before any check
    std::int64_t length = -1;    // -1 when missing
    std::int64_t time = -1;      // UNIX seconds; -1 when missing or 0
    std::int64_t filesLeft = -1; // -1 when missing
    std::int64_t bytesLeft = -1;
};

ZFileInfo ParseZFileInfo(const std::uint8_t* data, int length);

// What a received name becomes: only what follows the last '/' or '\'. Empty when the rest is not
// a name to create (empty, ".", "..", a control byte, or over 143 bytes).
std::string ReceivedFileName(const std::string& sent);

// The information a sender puts after the name: "<length> <time in octal> 0".
std::string FormatZFileInfo(const std::string& name, std::int64_t length, std::int64_t time);

} // namespace term
