// sound_test.cpp: the prompt and background-sound functions against the platform's recording
// sink: the command order on the "SOUNDLOOP" device, and synchronous, asynchronous and missing
// prompts.
#include "veskutil/sound.h"

#include "platform/sound/mci.h"
#include "platform/sound/silent_sink.h"
#include "platform/sound/tests/wave_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fixture opens real device names on a recording sink. TearDown closes them before the members
// go, so the sink still exists and no open SOUNDLOOP is left for the next test.
class SoundFunctions : public ::testing::Test {
protected:
    void TearDown() override { platform::mciSendString("close all"); }

    TempFolder folder_;
    platform::SilentSoundSink sink_;
    // The folder name holds a blank, so each test also shows that such a path reaches the device
    // whole. The 300 milliseconds are checked again where the file is played from memory.
    const std::string start_ = folder_.Write("Lumo Win/VOICE/Start.Wav", wavetest::SilenceWave(300));
    // Four bytes are enough here: the device is opened on the sink, and the same file later serves
    // as one that is no wave.
    const std::string song_ = folder_.Write("Lumo Win/MUSIC/Song One.mid", {'M', 'T', 'h', 'd'});
};

TEST_F(SoundFunctions, BackgroundSoundCommandsComeInOrder) {
    PlaySndLoop(start_.c_str(), TRUE);
    EXPECT_THAT(sink_.Lines(), ElementsAre("open waveaudio SOUNDLOOP " + start_, "play SOUNDLOOP from 0"));

    sink_.Clear();
    PlaySndLoop("", TRUE); // an empty path leaves the sound that plays alone
    PlaySndLoop(nullptr, FALSE);
    // Stopping also closes the device. That is why the ResumeSndLoop after it adds no line, unlike
    // the one at the end of this test.
    StopSndLoop();
    ResumeSndLoop(); // nothing left to resume
    EXPECT_THAT(sink_.Lines(), ElementsAre("stop SOUNDLOOP", "close SOUNDLOOP"));

    sink_.Clear();
    PlaySndLoop(start_.c_str(), TRUE);
    // The new sound uses the same device name, so the old one has to be closed before the open.
    // The .mid file goes to the sequencer, the .Wav file to waveaudio.
    PlaySndLoop(song_.c_str(), FALSE); // the one before is stopped and closed first
    StopSndLoop();
    ResumeSndLoop();
    EXPECT_THAT(sink_.Lines(),
                ElementsAre("open waveaudio SOUNDLOOP " + start_, "play SOUNDLOOP from 0", "stop SOUNDLOOP",
                            "close SOUNDLOOP", "open sequencer SOUNDLOOP " + song_, "play SOUNDLOOP from 0",
                            "stop SOUNDLOOP", "close SOUNDLOOP"));

    sink_.Clear();
    PlaySndLoop(start_.c_str(), TRUE);
    StopSndLoop();
    PlaySndLoop(start_.c_str(), TRUE);
    // Stops the device directly and leaves it open, which StopSndLoop would not do. ResumeSndLoop
    // then sends a play without "from 0", so the sound goes on from where it stopped.
    platform::mciSendString("stop SOUNDLOOP");
    ResumeSndLoop();
    EXPECT_THAT(sink_.Lines(),
                ElementsAre("open waveaudio SOUNDLOOP " + start_, "play SOUNDLOOP from 0", "stop SOUNDLOOP",
                            "close SOUNDLOOP", "open waveaudio SOUNDLOOP " + start_, "play SOUNDLOOP from 0",
                            "stop SOUNDLOOP", "play SOUNDLOOP"));
}

TEST_F(SoundFunctions, AMissingFileStillEndsTheSoundBefore) {
    PlaySndLoop(start_.c_str(), TRUE);
    sink_.Clear();
    // The old sound is ended before the new file turns out to be missing. The result is silence,
    // not the old sound playing on.
    PlaySndLoop((start_ + ".gone").c_str(), TRUE);
    EXPECT_THAT(sink_.Lines(), ElementsAre("stop SOUNDLOOP", "close SOUNDLOOP"));
}

TEST_F(SoundFunctions, PromptsPlayFromTheFileOrFromMemory) {
    // TRUE plays by file name and does not wait. FALSE loads the file and plays it from memory,
    // waiting until it ends. The missing files and the null path add no lines in either mode.
    PlayWaveFile(start_.c_str(), TRUE);
    PlayWaveFile(start_.c_str(), FALSE);
    PlayWaveFile((start_ + ".gone").c_str(), FALSE);
    PlayWaveFile((start_ + ".gone").c_str(), TRUE);
    PlayWaveFile(nullptr, FALSE);
    // Stops the test unless there are exactly two lines, because the checks below index the first
    // and second sound played.
    ASSERT_THAT(sink_.Lines(), ElementsAre("wave " + start_ + " async", "wave memory wait"));
    // What played from memory is the whole file's sound.
    EXPECT_EQ(sink_.Played()[1].wave->samples, sink_.Played()[0].wave->samples);
    EXPECT_EQ(sink_.Played()[1].wave->DurationMs(), 300u);
}

// The file exists, so this is not the missing-file case: both modes must look at the content and
// refuse it.
TEST_F(SoundFunctions, AFileThatIsNoWaveIsNotPlayed) {
    PlayWaveFile(song_.c_str(), FALSE);
    PlayWaveFile(song_.c_str(), TRUE);
    EXPECT_THAT(sink_.Lines(), IsEmpty());
}
