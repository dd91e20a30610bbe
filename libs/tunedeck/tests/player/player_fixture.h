// player_fixture.h: what the player's tests share: streams made by sox and lame at test time and cut
// to an exact number of frames, the PCM our decoder makes of them, an owner window that records the
// messages it gets, and waiting for messages while the event loop runs.
#pragma once

#include "platform/core/messages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace mp3test {

// 128 kbit/s at 48 kHz: every frame is 384 bytes, so a stream can be cut to any number of frames.
constexpr int kFrameBytes48k = 384;
// Bytes of one 32-frame buffer of 1,152-sample stereo frames.
constexpr std::size_t kStereoBufferBytes = 2 * 1152 * 64;

// A stereo Layer III stream of `frames` frames at 48 kHz and 128 kbit/s (a sweep), in `folder`.
std::string MakeFrames48k(const std::string& folder, int frames);
// A 128 kbit/s 44.1 kHz joint-stereo stream of about `seconds`.
std::string MakeJoint44k(const std::string& folder, double seconds);
// The 16-bit little-endian PCM our decoder makes of the file.
std::vector<uint8_t> DecodedPcm(const std::string& path);

class RecordingOwner : public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM) override {
        got.emplace_back(msg, wParam);
        return 0;
    }
    bool Got(UINT msg) const;
    // The wParams of the WM_MP3_POSITION messages.
    std::vector<WPARAM> Positions() const;
    std::vector<std::pair<UINT, WPARAM>> got;
};

// Runs the event loop until `done` holds or `milliseconds` pass; true when it holds.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000);
// Runs the event loop for `milliseconds`.
void Pump(int milliseconds);

} // namespace mp3test
