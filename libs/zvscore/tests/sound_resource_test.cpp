// sound_resource_test.cpp: MIDI and wave resources played by name from the cache or a download, on
// the silent sink, whose devices play until the test ends them.
#include "test_container.h"
#include "tests/support/pump_until.h"

#include "zvscore/media_resource.h"
#include "zvscore/mp3_resource.h"
#include "zvscore/resource_mgr.h"

#include "platform/prompt/prompt_recorder.h"
#include "platform/sound/midi_device.h"
#include "platform/sound/recording_wave_out.h"
#include "platform/sound/silent_sink.h"
#include "tunedeck/mp3_decode_thread.h"

#include <QProcess>

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

namespace {

// Looked up on each call instead of being stored, so the helpers hold no manager pointer from one
// test to the next.
CResourceMgr* Resources() {
    return ZVSMgr::GetResourceMgr();
}

// A minimal type-0 MIDI file: one track with its end.
std::string MidiFile() {
    // The explicit lengths, 14 and 12, are needed because the bytes contain zeros, at which a
    // plain literal would end.
    const std::string header("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14);
    const std::string track("MTrk\0\0\0\x04\0\xFF\x2F\0", 12);
    return header + track;
}

// A 100 ms mono 8-bit wave file.
std::string WaveFile() {
    // 800 samples at 8000 a second are the 100 ms. Unsigned 8-bit sound has its middle at 0x80, so
    // the wave is silence.
    const std::uint32_t samples = 800;
    std::string data(samples, '\x80');
    // Writes the lowest byte first whatever the byte order of the machine, as the wave format
    // wants it.
    auto le32 = [](std::uint32_t v) {
        return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    };
    std::string fmt = std::string("fmt ") + le32(16) + std::string("\x01\0\x01\0", 4) + le32(8000) +
                      le32(8000) + std::string("\x01\0\x08\0", 4);
    // The RIFF size counts what follows it: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's head and 800 samples, 836 in all.
    return "RIFF" + le32(static_cast<std::uint32_t>(4 + fmt.size() + 8 + data.size())) + "WAVE" + fmt +
           "data" + le32(samples) + data;
}

// The resource of a sound (names are kept in capitals).
CMMFileResource* Sound(const char* name) {
    // The cast to unsigned char matters: toupper is undefined for the negative values a plain char
    // may hold.
    std::string upper(name);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The cast is unchecked, so use this for MIDI and wave names alone; the MP3 tests search for
    // themselves and use dynamic_cast. A name not found stays null through the cast.
    return static_cast<CMMFileResource*>(Resources()->SearchResource(upper.c_str()));
}

// The sink's device ends its play; the multimedia layer notices it within its polling period.
void EndPlay(platform::SilentSoundSink& sink, const char* alias) {
    // The loop runs its full 200 ms with no early way out, so a repeat or a release set off by the
    // notice has had its turn before the caller checks.
    sink.EndPlay(alias);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

class SoundResourceTest : public ::testing::Test {
protected:
    // Puts the file where a play finds it without a download. The temporary stream is closed at
    // the end of the statement, so the bytes are on disk before the play begins.
    void Put(const std::string& file, const std::string& bytes) {
        std::ofstream(host.pictures / file, std::ios::binary) << bytes;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : sink.Lines()) {
            n += l == line ? 1 : 0;
        }
        return n;
    }

    // The container is declared first, so it is built before the sink and destroyed after it.
    TestContainer host;
    platform::SilentSoundSink sink;
};

TEST_F(SoundResourceTest, MidiRepeatCountPlaysOnceMoreThanItSays) {
    Put("SONG.MID", MidiFile());
    // With a count of 2 the first two ends each start another play and the third closes the
    // device: three plays, one close. After two ends the resource must therefore still be there.
    Resources()->OpPlayMidi("song.mid", 2);
    ASSERT_NE(Sound("song.mid"), nullptr);
    EndPlay(sink, "midi");
    EndPlay(sink, "midi");
    EXPECT_NE(Sound("song.mid"), nullptr);
    EndPlay(sink, "midi");
    EXPECT_EQ(Count("play midi from 0"), 3);
    EXPECT_EQ(Count("close midi"), 1);
    EXPECT_EQ(Sound("song.mid"), nullptr);

    // Released, the same music may play again.
    sink.Clear();
    Resources()->OpPlayMidi("song.mid", 1);
    EXPECT_EQ(Count("play midi from 0"), 1);
}

TEST_F(SoundResourceTest, MidiRepeatingForeverPlaysUntilStopped) {
    Put("LOOP.MID", MidiFile());
    // A count of -1 never runs out: the first play and one more after each of five ends make six.
    Resources()->OpPlayMidi("loop.mid", -1);
    for (int i = 0; i < 5; ++i) {
        EndPlay(sink, "midi");
    }
    EXPECT_EQ(Count("play midi from 0"), 6);
    Resources()->OpStopMidi();
    // The release goes by a posted message, so the resource is looked for after that has been
    // delivered.
    TestContainer::DeliverPosted();
    EXPECT_EQ(Count("close midi"), 1);
    EXPECT_EQ(Sound("loop.mid"), nullptr);
}

TEST_F(SoundResourceTest, MidiRepeatingForeverWithoutAMidiOutputDoesNotLoop) {
    Put("LOOP.MID", MidiFile());
    const std::string saved = platform::SoundFontPath();
    // A sound font that does not exist leaves MIDI without an output. The old path is put back
    // before the checks, as the setting is not part of the fixture.
    platform::SetSoundFontPath("/nonexistent/font.sf2");
    platform::PromptRecorder prompts;
    Resources()->OpPlayMidi("loop.mid", -1);
    EndPlay(sink, "midi");
    platform::SetSoundFontPath(saved);
    EXPECT_TRUE(sink.Lines().empty());
    // Repeating a play that fails would ask again and again; a single prompt shows that the
    // failure ended it.
    EXPECT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(Sound("loop.mid"), nullptr);
}

TEST_F(SoundResourceTest, SecondMidiWhileOneIsOpenFailsAsAnMciError) {
    Put("ONE.MID", MidiFile());
    Put("TWO.MID", MidiFile());
    platform::PromptRecorder prompts;
    Resources()->OpPlayMidi("one.mid", 1);
    Resources()->OpPlayMidi("two.mid", 1);
    TestContainer::DeliverPosted();
    EXPECT_EQ(Count("play midi from 0"), 1);
    EXPECT_EQ(prompts.Shown().size(), 1u);
    // The failed one is released; the first one plays on until it is stopped.
    EXPECT_EQ(Sound("two.mid"), nullptr);
    ASSERT_NE(Sound("one.mid"), nullptr);
    Resources()->OpStopMidi();
    TestContainer::DeliverPosted();
    EXPECT_EQ(Sound("one.mid"), nullptr);

    // With error messages off the second open fails again, but the number of prompts stays at the
    // 1 from before. The setting is switched on again for later tests.
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(0);
    Resources()->OpPlayMidi("one.mid", 1);
    Resources()->OpPlayMidi("two.mid", 1);
    EXPECT_EQ(prompts.Shown().size(), 1u);
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(1);
}

TEST_F(SoundResourceTest, KeptMidiPlaysAgainWhenAskedAfterItsEnd) {
    Put("KEPT.MID", MidiFile());
    Resources()->CreateResource(-1, RES_MIDI, "kept.mid", nullptr, 1); // a frame's "CL MD" line
    EXPECT_EQ(Count("play midi from 0"), 1);
    EndPlay(sink, "midi");
    ASSERT_NE(Sound("kept.mid"), nullptr); // kept after its end
    Resources()->OpPlayMidi("kept.mid", 1);
    // Two plays in all also show that the end in between started no repeat.
    EXPECT_EQ(Count("play midi from 0"), 2);
    Resources()->OpPlayMidi("kept.mid", 1); // still playing: nothing new
    EXPECT_EQ(Count("play midi from 0"), 2);
}

TEST_F(SoundResourceTest, RepeatZeroPlaysNothing) {
    Put("NONE.MID", MidiFile());
    // The file is there to be played, so it is the count of 0 that keeps the device closed and
    // leaves no resource behind.
    Resources()->OpPlayMidi("none.mid", 0);
    EXPECT_TRUE(sink.Lines().empty());
    EXPECT_EQ(Sound("none.mid"), nullptr);
}

TEST_F(SoundResourceTest, DownloadedWavePlaysWhenItHasArrived) {
    // A fixture is offered for download and is not in the cache, so the play has to wait until
    // Serve delivers it.
    host.AddFixture("DING.WAV", WaveFile());
    Resources()->OpPlayWave("ding.wav", 0);
    EXPECT_TRUE(sink.Lines().empty());
    host.Serve();
    EXPECT_EQ(Count("play wave from 0"), 1);
    // Asked again while it plays: nothing new starts.
    Resources()->OpPlayWave("ding.wav", 0);
    EXPECT_EQ(Count("play wave from 0"), 1);
    EndPlay(sink, "wave");
    EXPECT_EQ(Sound("ding.wav"), nullptr);
}

TEST_F(SoundResourceTest, WaveWithWaitReturnsAfterItsEndWhileMessagesGoOn) {
    Put("LONG.WAV", WaveFile());
    bool ended = false;
    // The timer is set before the call that blocks. It can fire only if the wait goes on handling
    // events; without that nothing would end the sound.
    QTimer::singleShot(150, [&] {
        sink.EndPlay("wave");
        ended = true;
    });
    Resources()->OpPlayWave("long.wav", 1);
    EXPECT_TRUE(ended); // the timer fired inside the wait, and the wait ended with the sound
    EXPECT_EQ(Count("play wave from 0"), 1);
    EXPECT_EQ(Count("close wave"), 1);
    TestContainer::DeliverPosted();
    EXPECT_EQ(Sound("long.wav"), nullptr);
}

TEST_F(SoundResourceTest, WaveStoppedWhileWaitedForEndsTheWait) {
    Put("STOP.WAV", WaveFile());
    // The stop comes from inside the wait, while OpPlayWave is still running. The device is closed
    // by the time that call returns; the resource is checked after the posted messages.
    QTimer::singleShot(100, [] { Resources()->OpStopWave(); });
    Resources()->OpPlayWave("stop.wav", 1);
    EXPECT_EQ(Count("close wave"), 1);
    TestContainer::DeliverPosted();
    EXPECT_EQ(Sound("stop.wav"), nullptr);
}

TEST_F(SoundResourceTest, NewWaveClosesTheOneOpenAndStopReleasesIt) {
    Put("A.WAV", WaveFile());
    Put("B.WAV", WaveFile());
    Resources()->OpPlayWave("a.wav", 0);
    // Unlike a second MIDI, which fails while one is open, a second wave takes the place of the
    // first: two plays and one close.
    Resources()->OpPlayWave("b.wav", 0);
    EXPECT_EQ(Count("play wave from 0"), 2);
    EXPECT_EQ(Count("close wave"), 1);
    // a.wav's device is gone: a notice for it finds nothing, and only a stop ends b.wav.
    Resources()->OpStopWave();
    TestContainer::DeliverPosted();
    EXPECT_EQ(Sound("b.wav"), nullptr);
}

TEST_F(SoundResourceTest, UnplayableSoundIsReleasedSoItsNameMayPlayLater) {
    Put("BAD.WAV", "not a wave");
    // Error messages are off during the failing play, as this test has no recorder to take the
    // prompt.
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(0);
    Resources()->OpPlayWave("bad.wav", 0);
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(1);
    TestContainer::DeliverPosted();
    EXPECT_EQ(Sound("bad.wav"), nullptr);
    EXPECT_TRUE(sink.Lines().empty());

    // The same name with good bytes now plays. A resource left over from the failure would stand
    // in the way, since a name still held may start nothing new.
    Put("BAD.WAV", WaveFile());
    Resources()->OpPlayWave("bad.wav", 0);
    EXPECT_EQ(Count("play wave from 0"), 1);
}

// A two-second MP3 made by sox and lame.
std::string Mp3File(const fs::path& folder) {
    // Needs sox and lame on the machine. Each call waits for its program, so the wave exists
    // before it is encoded. If a tool is absent the result is empty, which the size check in the
    // next test catches.
    const QString wav = QString::fromStdString((folder / "tone.wav").string());
    const QString mp3 = QString::fromStdString((folder / "tone.mp3").string());
    QProcess::execute("sox", {"-n", "-r", "44100", "-c", "2", wav, "synth", "2", "sine", "440"});
    QProcess::execute("lame", {"--quiet", "-b", "128", wav, mp3});
    std::ifstream in(mp3.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool PumpUntil(const std::function<bool()>& done) {
    // The qualified name calls the shared helper and not this function again; the limit is fixed
    // here for the whole file.
    return lumo::test::PumpUntil(done, 5000);
}

TEST_F(SoundResourceTest, Mp3PlaysPastItsStartBytesAndItsEndStopsTheDownload) {
    platform::RecordingWaveOut device;
    const std::string mp3 = Mp3File(host.root.path());
    ASSERT_GT(mp3.size(), 20000u);
    // A neighbour in the same folder, to show later that the clean-up removes the one file and no
    // other.
    Put("OTHER.MP3", "kept");
    Resources()->OpPlayMP3("song.mp3", 0, 0);
    ASSERT_EQ(host.Requests(ZVSREQ_FILE).size(), 1u);
    // The answers below must carry the stream number of the request, or they would belong to no
    // download.
    const WORD stream = host.Requests(ZVSREQ_FILE)[0].stream;
    auto* song = dynamic_cast<CMP3Resource*>(Resources()->SearchResource("SONG.MP3"));
    ASSERT_NE(song, nullptr);

    CBrowserInterface* link = ZVSMgr::GetBrwIntface();
    const std::string path = (host.pictures / "SONG.MP3").string();
    // From here the test plays the browser's part: a first message with the total size, then one
    // for each part with the bytes so far.
    link->SendFileDataToClient(1, 0, path.c_str(), static_cast<long>(mp3.size()), stream);
    std::ofstream out(path, std::ios::binary);
    std::size_t written = 0;
    auto arrive = [&](std::size_t upTo) {
        // The part is flushed to the file before it is announced, so a reader told of it finds the
        // bytes there.
        out.write(mp3.data() + written, static_cast<std::streamsize>(upTo - written)).flush();
        written = upTo;
        link->SendFileDataToClient(1, 1, path.c_str(), static_cast<long>(upTo), stream);
    };
    arrive(6000);
    arrive(10000);
    arrive(14000); // 10,000 bytes had arrived before this part: not more than the start bytes
    EXPECT_FALSE(song->IsStarted());
    // The start is judged by what was there before this part: 14,000 bytes, more than the 10,000
    // needed.
    arrive(18000);
    EXPECT_TRUE(song->IsStarted());
    EXPECT_EQ(Resources()->GetMP3User(), song);

    // A message for something that is no resource changes nothing.
    int stranger = 0;
    EXPECT_EQ(Resources()->GetWndResMsg()->SendMessage(WM_MP3_END, reinterpret_cast<WPARAM>(&stranger), 0),
              0);
    // The player's end while the download goes on: the download stops, only its file goes.
    Resources()->GetWndResMsg()->SendMessage(WM_MP3_END, reinterpret_cast<WPARAM>(song), 0);
    TestContainer::DeliverPosted();
    EXPECT_EQ(Resources()->SearchResource("SONG.MP3"), nullptr);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::exists(host.pictures / "OTHER.MP3"));
    EXPECT_EQ(host.Requests(ZVSREQ_CANCEL).size(), 1u);
    EXPECT_EQ(ZVSMgr::GetStreamMgr()->GetStreamNum(), 0);
}

TEST_F(SoundResourceTest, Mp3AfterDownloadPlaysAtTheEndAndStopReleasesIt) {
    platform::RecordingWaveOut device;
    host.AddFixture("LATE.MP3", Mp3File(host.root.path()));
    host.piece = 4096;
    // The second argument is 1 here and 0 in the test before: the play waits for the whole file
    // instead of starting on its first bytes.
    Resources()->OpPlayMP3("late.mp3", 1, 0);
    host.Serve();
    auto* late = dynamic_cast<CMP3Resource*>(Resources()->SearchResource("LATE.MP3"));
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->IsStarted());
    EXPECT_EQ(late->GetResourceState(), 6);
    Resources()->OpStopMP3();
    // The release after a stop is not immediate, so events are handled until the name is gone.
    EXPECT_TRUE(PumpUntil([] { return Resources()->SearchResource("LATE.MP3") == nullptr; }));
    EXPECT_TRUE(fs::exists(host.pictures / "LATE.MP3")); // a complete file stays in the cache
}

} // namespace
