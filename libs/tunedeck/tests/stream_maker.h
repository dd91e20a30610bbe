// stream_maker.h: test streams made at test time. Signals come from sox (the -20 dB sine sweep from
// 20 Hz to 10 kHz, tones, noise, clicks for short blocks); Layer III is encoded by lame (without its
// info frame), Layer II by twolame, Layer I by the test's own encoder (layer1_encoder.h).
#pragma once

#include <string>
#include <vector>

// Runs a program with its arguments (no shell); true when it exits with 0.
bool RunTool(const std::vector<std::string>& argv);

// A signal as a 16-bit WAV file. `kind`: "sweep", "tone", "noise", "clicks", "silence".
std::string MakeSignal(const std::string& folder, const std::string& kind, int rate, int channels,
                       double seconds);
