// pending_text.h: the output text the game room's reader collects during one run: at most 2,048
// bytes, handed out whole characters only. A text that ends in the first byte of a double-byte
// character keeps that byte back; it opens the next text.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace reriv {

class CPendingText {
public:
    static constexpr std::size_t kCapacity = 2048;

    // Room for one more byte (with the carried lead byte in front of it).
    bool HasRoom() const { return m_length + (m_carried >= 0 ? 2 : 1) <= kCapacity; }
    // Appends b behind the carried lead byte, if any; the caller checks HasRoom first.
    void Append(char b);
    // The text up to its last whole character; an unpaired last lead byte is carried.
    std::string Take();
    // Drops the bytes after the last line feed (all of them when there is none), the carried byte too.
    void DropLine();

private:
    std::array<char, kCapacity> m_text{};
    std::size_t m_length = 0;
    int m_carried = -1;
};

} // namespace reriv
