// song_cursor.h: bounds-checked reading inside one track of a loaded song. Every read that would
// pass the track's end fails and leaves the cursor where it was, so a damaged song ends its track
// instead of reading outside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace singbox2 {

class SongCursor {
public:
    SongCursor(const std::uint8_t* data, std::size_t pos, std::size_t end)
        : data_(data), pos_(pos < end ? pos : end), end_(end) {}

    std::size_t pos() const { return pos_; }
    std::size_t end() const { return end_; }
    bool AtEnd() const { return pos_ >= end_; }

    std::optional<std::uint8_t> Byte() {
        if (pos_ >= end_) {
            return std::nullopt;
        }
        return data_[pos_++];
    }
    std::optional<std::uint8_t> Peek() const {
        if (pos_ >= end_) {
            return std::nullopt;
        }
        return data_[pos_];
    }
    bool Skip(std::size_t count) {
        if (count > end_ - pos_) {
            return false;
        }
        pos_ += count;
        return true;
    }
    // A variable-length quantity: seven bits a byte, most significant first, at most four bytes.
    std::optional<std::uint32_t> Vlq() {
        const std::size_t start = pos_;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = Byte();
            if (!byte) {
                break;
            }
            value = value << 7 | (*byte & 0x7Fu);
            if ((*byte & 0x80) == 0) {
                return value;
            }
        }
        pos_ = start;
        return std::nullopt;
    }
    std::optional<std::uint32_t> Be32() {
        if (end_ - pos_ < 4) {
            return std::nullopt;
        }
        const std::uint8_t* p = data_ + pos_;
        pos_ += 4;
        return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    }

private:
    const std::uint8_t* data_;
    std::size_t pos_;
    std::size_t end_;
};

} // namespace singbox2
