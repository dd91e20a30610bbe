// le_checksum.cpp: the byte sum and the two table-driven CRCs (le_checksum.h).
#include "controls/term/zmodem/le_checksum.h"

namespace term {

std::uint32_t LEChecksum8::Update(const void* data, std::size_t length, std::uint32_t /*start*/) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; ++i) {
        sum = (sum + bytes[i]) & 0xFF;
    }
    return sum;
}

std::uint32_t LECrc16::Update(const void* data, std::size_t length, std::uint32_t start) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    auto crc = static_cast<std::uint16_t>(start);
    for (std::size_t i = 0; i < length; ++i) {
        crc = Step(crc, bytes[i]);
    }
    return crc;
}

std::uint32_t LECrc32::Update(const void* data, std::size_t length, std::uint32_t start) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t crc = start;
    for (std::size_t i = 0; i < length; ++i) {
        crc = Step(crc, bytes[i]);
    }
    return crc;
}

} // namespace term
