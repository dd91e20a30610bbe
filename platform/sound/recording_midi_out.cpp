// recording_midi_out.cpp: the recording device and its installation.
#include "platform/sound/recording_midi_out.h"

#include "platform/core/clock.h"

#include <cstdio>

namespace platform {

// Turns each device call into a line of text and appends it, with its tick, to the owner's list
// under the owner's lock. The recorder installs an opener that makes these devices and puts the
// earlier opener back when it is destroyed. A device holds a reference to its recorder, so it must
// be closed first, and nested recorders must end in reverse order.
class RecordingMidiOut::Device : public MidiDevice {
public:
    explicit Device(RecordingMidiOut& owner) : owner_(owner) { owner_.Record("open"); }
    ~Device() override { owner_.Record("close"); }
    void ShortMessage(DWORD message) override {
        char text[32];
        // The status is the lowest byte, so 0x00403C90 becomes "short 90 3C 40". The top byte is
        // not recorded.
        std::snprintf(text, sizeof text, "short %02X %02X %02X", message & 0xFF, message >> 8 & 0xFF,
                      message >> 16 & 0xFF);
        owner_.Record(text);
    }
    void LongMessage(const BYTE* data, std::size_t size) override {
        std::string line = "long";
        for (std::size_t i = 0; i < size; ++i) {
            // Exactly a space, two hex digits and the terminating zero.
            char byte[4];
            std::snprintf(byte, sizeof byte, " %02X", data[i]);
            line += byte;
        }
        owner_.Record(line);
    }
    void Reset() override { owner_.Record("reset"); }
    void SetVolume(DWORD volume) override {
        char text[32];
        std::snprintf(text, sizeof text, "volume %08X", volume);
        owner_.Record(text);
    }

private:
    RecordingMidiOut& owner_;
};

RecordingMidiOut::RecordingMidiOut() {
    previous_ = SetMidiDeviceOpener([this]() -> std::unique_ptr<MidiDevice> {
        {
            // Released before the device is made: its constructor records "open", which takes
            // lock_ again.
            std::lock_guard lock(lock_);
            if (failOpen_) {
                return nullptr;
            }
        }
        return std::make_unique<Device>(*this);
    });
}

RecordingMidiOut::~RecordingMidiOut() {
    SetMidiDeviceOpener(std::move(previous_));
}

void RecordingMidiOut::SetFailOpen(bool fail) {
    std::lock_guard lock(lock_);
    failOpen_ = fail;
}

std::vector<RecordingMidiOut::Message> RecordingMidiOut::Messages() const {
    std::lock_guard lock(lock_);
    return messages_;
}

std::vector<std::string> RecordingMidiOut::Lines() const {
    std::lock_guard lock(lock_);
    std::vector<std::string> lines;
    for (const Message& message : messages_) {
        lines.push_back(message.line);
    }
    return lines;
}

void RecordingMidiOut::Clear() {
    std::lock_guard lock(lock_);
    messages_.clear();
}

void RecordingMidiOut::Record(std::string line) {
    // Read before waiting for the lock, so the tick tells when the call arrived and not when it
    // was stored.
    const DWORD tick = GetTickCount();
    std::lock_guard lock(lock_);
    messages_.push_back({tick, std::move(line)});
}

} // namespace platform
