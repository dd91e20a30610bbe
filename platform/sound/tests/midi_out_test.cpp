// midi_out_test.cpp: the MIDI output calls on the recording device (lines, handles, volume word,
// error texts), the device count by the sound font setting, and the real synthesizer with Debian's
// General MIDI sound font: it renders notes into the recording wave output, and a sequencer device
// of the SDL sink plays a MIDI file into it.
#include "platform/sound/midi_device.h"
#include "platform/sound/midi_out.h"
#include "platform/sound/recording_midi_out.h"
#include "platform/sound/recording_wave_out.h"
#include "platform/sound/sdl_sink.h"
#include "tests/support/pump_until.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// Tests the MIDI output calls at two depths. With the recording device in place, handles, errors
// and the exact lines are checked without any synthesizer. The later tests leave that recorder out
// and capture the wave output instead, so the real synthesizer runs and its samples can be
// examined. As it renders on its own thread, those tests wait for a condition with a time limit.
int gCallbacks = 0;
void CountCallback(HMIDIOUT, UINT msg, DWORD_PTR instance, DWORD_PTR, DWORD_PTR) {
    // Counts only if the instance value given to midiOutOpen comes back unchanged; the test
    // expects 2, one for the open and one for the close.
    if (instance == 42 && (msg == MOM_OPEN || msg == MOM_CLOSE)) {
        ++gCallbacks;
    }
}

TEST(MidiOut, CallsReachTheRecordingDeviceInOrder) {
    RecordingMidiOut recorder;
    ASSERT_EQ(midiOutGetNumDevs(), 1u);
    HMIDIOUT out = nullptr;
    gCallbacks = 0;
    ASSERT_EQ(
        midiOutOpen(&out, MIDI_MAPPER, reinterpret_cast<DWORD_PTR>(&CountCallback), 42, CALLBACK_FUNCTION),
        MMSYSERR_NOERROR);
    DWORD volume = 0;
    EXPECT_EQ(midiOutGetVolume(out, &volume), MMSYSERR_NOERROR);
    EXPECT_EQ(volume, 0xFFFFFFFFu);
    EXPECT_EQ(midiOutSetVolume(out, 0xCCCCCCCC), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutGetVolume(out, &volume), MMSYSERR_NOERROR);
    EXPECT_EQ(volume, 0xCCCCCCCCu);
    // Status 0x90 is in the lowest byte, so the recorder shows the bytes from low to high: 90 3C
    // 40.
    EXPECT_EQ(midiOutShortMsg(out, 0x00403C90), MMSYSERR_NOERROR);
    const BYTE sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    EXPECT_EQ(midiOutLongMsg(out, sysex, sizeof sysex), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutReset(out), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
    EXPECT_EQ(gCallbacks, 2);
    EXPECT_THAT(recorder.Lines(), ElementsAre("open", "volume CCCCCCCC", "short 90 3C 40",
                                              "long F0 7E 7F 09 01 F7", "reset", "close"));
    // A closed handle is refused, not used.
    EXPECT_EQ(midiOutShortMsg(out, 0x90), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(midiOutClose(out), MMSYSERR_INVALHANDLE);
    // There is one device, so 0 is the only plain number that is valid and 1 is already out of
    // range.
    EXPECT_EQ(midiOutOpen(&out, 1, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
    recorder.SetFailOpen(true);
    EXPECT_NE(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    // A failed open must clear the handle, so that the caller is not left with an old one.
    EXPECT_EQ(out, nullptr);
}

TEST(MidiOut, ErrorTextsAndTheirLimits) {
    char text[128];
    for (MMRESULT error : {MMSYSERR_ERROR, MMSYSERR_BADDEVICEID, MMSYSERR_NODRIVER, MMSYSERR_INVALHANDLE}) {
        ASSERT_EQ(midiOutGetErrorText(error, text, sizeof text), MMSYSERR_NOERROR);
        EXPECT_GT(std::strlen(text), 5u);
    }
    char small[5];
    ASSERT_EQ(midiOutGetErrorText(MMSYSERR_NODRIVER, small, sizeof small), MMSYSERR_NOERROR);
    // Five bytes hold four characters and the terminating zero: a long text is cut, not refused.
    EXPECT_EQ(std::strlen(small), 4u);
    EXPECT_EQ(midiOutGetErrorText(12345, text, sizeof text), MMSYSERR_BADERRNUM);
}

TEST(MidiOut, NoSoundFontMeansNoDevice) {
    const std::string saved = SoundFontPath();
    SetSoundFontPath("/nonexistent/font.sf2");
    EXPECT_EQ(midiOutGetNumDevs(), 0u);
    HMIDIOUT out = nullptr;
    EXPECT_EQ(midiOutOpen(&out, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
    // A file that is not a sound font opens no synthesizer either.
    TempFolder folder;
    // Here the file exists, so the failure has to come from loading it and not from looking for
    // it.
    SetSoundFontPath(folder.Write("bad.sf2", "not a sound font").string());
    EXPECT_EQ(midiOutOpen(&out, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
    // Restored because the tests after this one need the real font.
    SetSoundFontPath(saved);
}

// Reads the bytes as little-endian 16-bit samples and looks for one beyond 500 either way. The
// cast brings back the sign: 0x00 0xFE is 0xFE00, or -512, which counts as sound. An odd byte at
// the end is ignored.
bool NonSilent(const std::vector<uint8_t>& bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const int sample = static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8);
        if (std::abs(sample) > 500) {
            return true;
        }
    }
    return false;
}

bool WaitFor(const std::function<bool()>& done, int ms) {
    return lumo::test::PumpUntil(done, ms);
}

TEST(SynthMidiOut, NotesRenderAsSoundIntoTheWaveOutput) {
    ASSERT_EQ(midiOutGetNumDevs(), 1u) << "the sound font of timgm6mb-soundfont is missing";
    RecordingWaveOut wave;
    HMIDIOUT out = nullptr;
    ASSERT_EQ(midiOutOpen(&out, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    // Silence first: nothing is played yet.
    ASSERT_TRUE(WaitFor([&] { return wave.Bytes().size() > 8192; }, 3000));
    EXPECT_FALSE(NonSilent(wave.Bytes()));
    // Selects program 0 on channel 0, then starts note 0x3C at the full velocity of 0x7F.
    midiOutShortMsg(out, 0x000000C0);
    midiOutShortMsg(out, 0x007F3C90);
    // Paced by real time: about 300 ms of sound arrive in about 300 ms, not all at once.
    const std::size_t before = wave.Bytes().size();
    EXPECT_TRUE(WaitFor(
        [&] {
            // One snapshot supplies both iterators, so they belong to the same vector, and only
            // sound that came after the note is judged.
            const std::vector<uint8_t> bytes = wave.Bytes();
            return NonSilent(
                std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(before), bytes.end()));
        },
        3000));
    // At four bytes a frame this is five seconds of sound, a bound that rendering without regard
    // to the clock could overrun.
    EXPECT_LT(wave.Bytes().size(), 44100u * 4 * 5);
    EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
    EXPECT_EQ(wave.Lines().front(), "open 2 44100");
    EXPECT_EQ(wave.Lines().back(), "close");
}

TEST(SynthMidiOut, TheSdlSinksSequencerDevicePlaysAMidiFile) {
    ASSERT_EQ(midiOutGetNumDevs(), 1u);
    // Set before the sink is created, so that SDL picks its dummy driver and the test needs no
    // sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempFolder folder;
    // One track: program 0, middle C for a second, end.
    const std::vector<uint8_t> smf = {'M',  'T',  'h',  'd',  0,    0,    0,    6,    0,    0,
                                      0,    1,    0,    96,   'M',  'T',  'r',  'k',  0,    0,
                                      0,    15,   0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x7F, 0x81,
                                      0x40, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00};
    const std::string path = folder.Write("tune.mid", smf).string();
    // Declared before the sink, so it is destroyed after it and is still there for whatever the
    // sink closes.
    RecordingWaveOut wave;
    auto sink = SdlSoundSink::Create();
    ASSERT_TRUE(sink);
    sink->OpenDevice("tune", MciDeviceType::Sequencer, path, nullptr);
    sink->PlayDevice("tune", 0u);
    EXPECT_TRUE(WaitFor([&] { return NonSilent(wave.Bytes()); }, 3000));
    sink->StopDevice("tune");
    sink->CloseDevice("tune");
    // Closing the device must also close the wave output under its synthesizer, while the sink
    // itself lives on.
    EXPECT_EQ(wave.Lines().back(), "close");
}

} // namespace
