// picture_packet_bytes.h: the host's side of a picture transfer in bytes, for the terminal's tests:
// the client's acknowledgements and packets with their checksum and escapes.
#pragma once

#include <string>

namespace term::test {

inline const std::string kAckA("\x01\x41\x23\x40\x0D\x00", 6);
inline const std::string kAckD("\x01\x44\x23\x40\x0D\x00", 6);
inline const std::string kAbort("\x01\x5A\x23\x40\x0D\x00", 6);

inline std::string Escaped(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        if (c == '#') {
            out += "##";
        } else if (c == '\r' || c == '\x01') {
            out += '#';
            out += static_cast<char>(c ^ 0x40);
        } else {
            out += c;
        }
    }
    return out;
}

inline std::string Packet(char type, const std::string& data, int checksum = -1) {
    unsigned sum = 0;
    for (const char c : data) {
        sum += static_cast<unsigned char>(c);
    }
    const std::string check(1, static_cast<char>(checksum >= 0 ? checksum : sum & 0xFF));
    return std::string("\x01") + type + Escaped(check) + Escaped(data) + "\r";
}

} // namespace term::test
