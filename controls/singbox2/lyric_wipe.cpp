// lyric_wipe.cpp: the wipe's steps and the shrunk font height.
#include "controls/singbox2/lyric_wipe.h"

namespace singbox2 {

// Tracks one syllable's progress and says what to redraw, without drawing itself. Start must build
// the completing redraw from the old fields before overwriting them. A nonzero duration is what
// marks a wipe as active.
std::optional<WipeDraw> LyricWipe::Start(int line, std::size_t index, int bytes, DWORD durationMs) {
    std::optional<WipeDraw> completed;
    if (active()) {
        completed = WipeDraw{line_, index_, bytes_, 100};
    }
    line_ = line;
    index_ = index;
    bytes_ = bytes;
    elapsed_ = 0;
    percent_ = 0;
    duration_ = durationMs == 0 ? 1 : durationMs;
    return completed;
}

std::optional<WipeDraw> LyricWipe::Tick() {
    if (!active()) {
        return std::nullopt;
    }
    elapsed_ += kWipeStepMs;
    // Widened to 64 bits so the product cannot overflow. With a 500 ms duration the first tick
    // gives 5600 / 500 = 11 percent, and the ninth reaches 100.
    const std::uint64_t percent = std::uint64_t{elapsed_} * 100 / duration_;
    const int shown = percent >= 100 ? 100 : static_cast<int>(percent);
    std::optional<WipeDraw> draw;
    if (shown != percent_) {
        percent_ = shown;
        draw = WipeDraw{line_, index_, bytes_, shown};
    }
    if (shown >= 100) {
        duration_ = 0;
    }
    return draw;
}

int ShrunkFontHeight(int baseHeight, std::size_t length) {
    const long height = static_cast<long>(baseHeight) * 32 / static_cast<long>(length == 0 ? 1 : length);
    // A base of -24 and 48 bytes give -16; a very long line that rounds to 0 gets -1.
    return height >= 0 ? -1 : static_cast<int>(height);
}

} // namespace singbox2
