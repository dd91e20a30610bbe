// picture_letters.h: the picture-letter generator of the chat and Go lobbies. Participants whose host line
// names no picture get a letter drawn from a linear congruential generator that behaves as the system's C
// library generator did (state x 214013 + 2531011, bits 16 to 30 as the value), seeded from the control's
// stored seed, so that the drawn letters are the same on every platform and from one control
// instance to the next.
#pragma once

#include <cstdint>

class CChatRandom {
public:
    explicit CChatRandom(std::uint32_t seed) : state_(seed) {}
    // 0 .. 32767.
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

private:
    std::uint32_t state_;
};

// Seeds the generator with seed, takes 'A' + value mod 20, then adds the next value to the seed.
inline char DrawPictureLetter(std::int32_t& seed) {
    CChatRandom random(static_cast<std::uint32_t>(seed));
    const char letter = static_cast<char>('A' + random.Next() % 20);
    seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) +
                                     static_cast<std::uint32_t>(random.Next()));
    return letter;
}
