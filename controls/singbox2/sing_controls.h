// sing_controls.h: the karaoke dialog's volume steps on the MIDI output's volume word (left level in
// the low 16 bits, right in the high 16). Down takes 22375 / step off both levels and up adds it;
// the levels stay within 0..0xFFFF and the step within 0..10.
#pragma once

#include "platform/core/wintypes.h"

namespace singbox2 {

constexpr DWORD kStartVolume = 0xD622D622;
constexpr int kStartVolumeStep = 6;

struct VolumeStep {
    int step;
    DWORD volume;
    bool changed; // the volume is to be set
};

VolumeStep VolumeDown(DWORD volume, int step);
VolumeStep VolumeUp(DWORD volume, int step);

} // namespace singbox2
