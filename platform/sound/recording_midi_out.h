// recording_midi_out.h: for tests. While it lives the one MIDI output device is a recording one:
// nothing is heard, and every call is kept in order, stamped with the process clock (clock.h), as a
// line: "open", "short 90 3C 40" (status and two data bytes, in hex), "long F0 7E .. F7",
// "reset", "volume CCCCCCCC", "close". An open can be made to fail.
#pragma once

#include "platform/core/wintypes.h"
#include "platform/sound/midi_device.h"

#include <mutex>
#include <string>
#include <vector>

namespace platform {

class RecordingMidiOut {
public:
    struct Message {
        DWORD tick;
        std::string line;
        bool operator==(const Message&) const = default;
    };

    RecordingMidiOut();
    ~RecordingMidiOut();
    RecordingMidiOut(const RecordingMidiOut&) = delete;
    RecordingMidiOut& operator=(const RecordingMidiOut&) = delete;

    void SetFailOpen(bool fail);
    std::vector<Message> Messages() const;
    std::vector<std::string> Lines() const;
    void Clear();

private:
    class Device;
    void Record(std::string line);

    MidiDeviceOpener previous_;
    mutable std::mutex lock_;
    bool failOpen_ = false;
    std::vector<Message> messages_;
};

} // namespace platform
