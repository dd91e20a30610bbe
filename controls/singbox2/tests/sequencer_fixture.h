// sequencer_fixture.h: the sequencer on the test clock with the recording MIDI output, a window
// that records its notifications with the time they arrived, and the prompt recorder. Time moves
// one millisecond at a time with the posted notifications delivered after each, so both the MIDI
// messages and the notifications carry the exact moment they happened.
#pragma once

#include "controls/singbox2/midi_sequencer.h"
#include "platform/core/clock.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/sound/recording_midi_out.h"
#include "song_builder.h"
#include "temp_folder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace singbox2::test {

struct Notice {
    WORD code;
    LPARAM value;
    DWORD ms; // since the test began
    bool operator==(const Notice&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Notice& n) {
    return out << "{" << n.code << ", " << n.value << ", " << n.ms << "}";
}

class GasaWindow : public MessageWindow {
public:
    explicit GasaWindow(DWORD start) : start_(start) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == GasaEventMessage()) {
            notices.push_back({GasaEventCode(wParam), lParam, GetTickCount() - start_});
            songs.push_back(GasaEventSong(wParam));
        }
        return 0;
    }
    std::vector<Notice> notices;
    std::vector<DWORD> songs;

private:
    DWORD start_;
};

using Played = std::vector<std::pair<DWORD, std::string>>;

class SequencerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenMidi(window.GetSafeHwnd()));
        midi.Clear();
    }
    void TearDown() override { CloseMidi(); }

    std::string Write(const Bytes& bytes, const std::string& name = "song.mid") {
        return folder.Write(name, bytes).string();
    }
    bool Load(const Bytes& bytes, SongLoadResult* result = nullptr) {
        SongLoadResult ignored;
        return LoadSong(Write(bytes).c_str(), result ? result : &ignored) != FALSE;
    }
    void Run(DWORD ms) {
        for (DWORD i = 0; i < ms; ++i) {
            QCoreApplication::processEvents();
            clock.Advance(1);
        }
        QCoreApplication::processEvents();
    }
    // The MIDI messages so far, with their times since the test began.
    Played MidiPlayed() const {
        Played out;
        for (const auto& message : midi.Messages()) {
            out.emplace_back(message.tick - start, message.line);
        }
        return out;
    }
    static std::vector<std::string> AllNotesOff() {
        std::vector<std::string> lines;
        for (const char* hex :
             {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"}) {
            lines.push_back(std::string("short B") + hex + " 7B 00");
        }
        return lines;
    }

    platform::TestClock clock;
    DWORD start = GetTickCount();
    platform::RecordingMidiOut midi;
    platform::PromptRecorder prompts;
    GasaWindow window{start};
    TempFolder folder;
};

} // namespace singbox2::test
