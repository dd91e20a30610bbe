// lyric_wipe.h: the colour wipe of the syllable being sung. Every 50 ms tick counts 56 ms (the
// display runs slightly ahead of the song); the syllable is redrawn only when its percent done
// changes, and a new syllable first completes the one still in progress.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>
#include <optional>

namespace singbox2 {

constexpr UINT kWipeTickMs = 50;
constexpr DWORD kWipeStepMs = 56;

// One redraw of a syllable: `percent` 100 or more, or 0, means the whole syllable.
struct WipeDraw {
    int line;
    std::size_t index;
    int bytes;
    int percent;
    bool operator==(const WipeDraw&) const = default;
};

class LyricWipe {
public:
    // The redraw that completes a wipe still in progress, if any. A duration of 0 counts as 1.
    std::optional<WipeDraw> Start(int line, std::size_t index, int bytes, DWORD durationMs);
    std::optional<WipeDraw> Tick();
    void Cancel() { duration_ = 0; }
    bool active() const { return duration_ != 0; }

private:
    int line_ = 0;
    std::size_t index_ = 0;
    int bytes_ = 0;
    DWORD elapsed_ = 0;
    int percent_ = 0;
    DWORD duration_ = 0;
};

// The font height (negative, in the Windows sense) of a line of `length` bytes when it is longer
// than 32 bytes: the base height × 32 / length, never 0 or above.
int ShrunkFontHeight(int baseHeight, std::size_t length);

} // namespace singbox2
