// sing_controls.cpp: the volume steps.
#include "controls/singbox2/sing_controls.h"

#include <algorithm>

namespace singbox2 {

namespace {

// Each press moves the step by one and shifts both levels by 22375 divided by the step reached, so
// changes shrink as the step rises. Down from step 6 at 0xD622 (54818) takes 22375 / 5 = 4475,
// leaving 50343.
constexpr long kStepUnit = 22375;

DWORD AddToBoth(DWORD volume, long delta) {
    const long left = std::clamp<long>(static_cast<long>(LOWORD(volume)) + delta, 0, 0xFFFF);
    const long right = std::clamp<long>(static_cast<long>(HIWORD(volume)) + delta, 0, 0xFFFF);
    return static_cast<DWORD>(left) | static_cast<DWORD>(right) << 16;
}

} // namespace

VolumeStep VolumeDown(DWORD volume, int step) {
    if (LOWORD(volume) <= kStepUnit || step <= 1) {
        return {0, volume, false};
    }
    // The early return leaves step at 2 or more, so next is at least 1 and the division holds.
    const int next = std::min(step, 10) - 1;
    return {next, AddToBoth(volume, -(kStepUnit / next)), true};
}

VolumeStep VolumeUp(DWORD volume, int step) {
    if (LOWORD(volume) >= 63298) {
        return {10, volume, false};
    }
    const int next = std::clamp(step + 1, 1, 10);
    return {next, AddToBoth(volume, kStepUnit / next), true};
}

} // namespace singbox2
