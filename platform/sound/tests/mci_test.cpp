// mci_test.cpp: the command subset: parsing (as a table), then the device table against the
// recording sink: what reaches the sink, in order, and the errors that leave it untouched.
#include "platform/sound/mci.h"
#include "platform/sound/mci_command.h"
#include "platform/sound/midi_device.h"
#include "platform/sound/silent_sink.h"
#include "platform/sound/tests/wave_files.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using ::testing::ElementsAre;

// Checks the text commands in two stages. Two tables first feed single strings to the parser and
// compare the fields or the error that come back. The fixture's tests then send whole commands
// through mciSendString with a recording sink installed, and compare the recorded lines with what
// should have reached it. The last test adds a Qt event loop and a window, because the end-of-play
// notices arrive while events are processed.
TEST(MciCommand, ParsesTheSubset) {
    struct Case {
        const char* text;
        MciVerb verb;
        const char* device;
        MciDeviceType type;
        const char* alias;
        // An empty value means the command had no "from", which must stay distinct from "from 0".
        std::optional<DWORD> from;
    } cases[] = {
        {R"(open "/v/a b/x.wav" type waveaudio alias SOUNDLOOP)",
         MciVerb::Open,
         "/v/a b/x.wav",
         MciDeviceType::WaveAudio,
         "SOUNDLOOP",
         {}},
        {"OPEN /m/x.mid ALIAS m TYPE Sequencer",
         MciVerb::Open,
         "/m/x.mid",
         MciDeviceType::Sequencer,
         "m",
         {}},
        {"open x.wav type waveaudio", MciVerb::Open, "x.wav", MciDeviceType::WaveAudio, "x.wav", {}},
        {"  play\tSOUNDLOOP  from 0 ", MciVerb::Play, "SOUNDLOOP", MciDeviceType::WaveAudio, "", 0u},
        {"play SOUNDLOOP from 5 notify", MciVerb::Play, "SOUNDLOOP", MciDeviceType::WaveAudio, "", 5u},
        {"play SOUNDLOOP", MciVerb::Play, "SOUNDLOOP", MciDeviceType::WaveAudio, "", {}},
        {"Stop a", MciVerb::Stop, "a", MciDeviceType::WaveAudio, "", {}},
        {"close all", MciVerb::Close, "all", MciDeviceType::WaveAudio, "", {}},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseMciCommand(c.text);
        // The error is read out for the message only when the check fails, which is when the
        // result holds one. The fatal check also keeps the std::get below from throwing.
        ASSERT_TRUE(std::holds_alternative<MciCommand>(parsed))
            << c.text << ": " << std::get<MCIERROR>(parsed);
        const auto& command = std::get<MciCommand>(parsed);
        EXPECT_EQ(command.verb, c.verb) << c.text;
        EXPECT_EQ(command.device, c.device) << c.text;
        EXPECT_EQ(command.alias, c.alias) << c.text;
        EXPECT_EQ(command.from, c.from) << c.text;
        // Only an open names a type; the WaveAudio in the other rows merely fills the column.
        if (c.verb == MciVerb::Open) {
            EXPECT_EQ(command.type, c.type) << c.text;
        }
    }
}

// Each row leaves or breaks the grammar in one place and names the error expected for it. Some sit
// close to accepted text: "notify" may follow a play, but "wait" may not. The number 99999999999
// is all digits yet does not fit a DWORD, so it is a bad integer like "x" and "-1".
TEST(MciCommand, RejectsWhatIsOutsideTheSubset) {
    struct Case {
        const char* text;
        MCIERROR error;
    } cases[] = {
        {"", MCIERR_MISSING_COMMAND_STRING},
        {"   ", MCIERR_MISSING_COMMAND_STRING},
        {"pause a", MCIERR_UNRECOGNIZED_COMMAND},
        {"stop", MCIERR_MISSING_DEVICE_NAME},
        {R"(open "" type waveaudio)", MCIERR_MISSING_DEVICE_NAME},
        {R"(open "/a b.wav type waveaudio)", MCIERR_NO_CLOSING_QUOTE},
        {"open x.wav alias a", MCIERR_DEVICE_TYPE_REQUIRED},
        {"open x.wav type cdaudio alias a", MCIERR_INVALID_DEVICE_NAME},
        {"open x.wav type waveaudio alias", MCIERR_MISSING_STRING_ARGUMENT},
        {"open x.wav type waveaudio type sequencer", MCIERR_DUPLICATE_FLAGS},
        {"open x.wav type waveaudio shareable", MCIERR_UNRECOGNIZED_KEYWORD},
        {"play a from", MCIERR_MISSING_STRING_ARGUMENT},
        {"play a from x", MCIERR_BAD_INTEGER},
        {"play a from -1", MCIERR_BAD_INTEGER},
        {"play a from 99999999999", MCIERR_BAD_INTEGER},
        {"play a from 0 wait", MCIERR_UNRECOGNIZED_KEYWORD},
        {"play a to 5", MCIERR_UNRECOGNIZED_KEYWORD},
        {"stop a now", MCIERR_UNRECOGNIZED_KEYWORD},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseMciCommand(c.text);
        ASSERT_TRUE(std::holds_alternative<MCIERROR>(parsed)) << c.text;
        EXPECT_EQ(std::get<MCIERROR>(parsed), c.error) << c.text;
    }
}

// Gives each test two files and a recording sink. The folder is declared before the two paths
// because members are built in that order and both paths come from writing into it.
class MciDevices : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so devices a test left open are closed while the
    // recorder is still installed and their aliases do not reach the next test.
    void TearDown() override { mciSendString("close all"); }

    TempFolder folder_;
    SilentSoundSink sink_;
    // The blank in the folder name makes quoting matter, and the length of 500 ms is the limit
    // that the range checks below rely on.
    const std::string wave_ = folder_.Write("Voice Files/Start.Wav", wavetest::SilenceWave(500));
    // Four bytes are enough, since opening a sequencer device does not read the file.
    const std::string midi_ = folder_.Write("MUSIC/song.mid", {'M', 'T', 'h', 'd'});
};

TEST_F(MciDevices, OpenPlayStopCloseReachTheSinkInOrder) {
    EXPECT_EQ(mciSendString("open \"" + wave_ + "\" type waveaudio alias SOUNDLOOP"), 0u);
    EXPECT_EQ(mciSendString("play SOUNDLOOP from 0"), 0u);
    EXPECT_EQ(mciSendString("stop soundloop"), 0u); // aliases ignore letter case
    EXPECT_EQ(mciSendString("play SoundLoop"), 0u);
    EXPECT_EQ(mciSendString("close SOUNDLOOP"), 0u);
    // The lines carry the alias as it was spelled in the open, not as each later command spelled
    // it.
    EXPECT_THAT(sink_.Lines(), ElementsAre("open waveaudio SOUNDLOOP " + wave_, "play SOUNDLOOP from 0",
                                           "stop SOUNDLOOP", "play SOUNDLOOP", "close SOUNDLOOP"));
    // Fatal, because the next line dereferences the pointer.
    ASSERT_TRUE(sink_.Played()[0].wave);
    EXPECT_EQ(sink_.Played()[0].wave->DurationMs(), 500u);
    // Closed: the alias is gone.
    EXPECT_EQ(mciSendString("play SOUNDLOOP"), MCIERR_INVALID_DEVICE_NAME);
}

TEST_F(MciDevices, UnknownAliasesAndBadOpensChangeNothing) {
    EXPECT_EQ(mciSendString("stop SOUNDLOOP"), MCIERR_INVALID_DEVICE_NAME);
    EXPECT_EQ(mciSendString("close SOUNDLOOP"), MCIERR_INVALID_DEVICE_NAME);
    EXPECT_EQ(mciSendString("play SOUNDLOOP from 0"), MCIERR_INVALID_DEVICE_NAME);
    EXPECT_EQ(mciSendString("open \"" + wave_ + ".none\" type waveaudio alias a"), MCIERR_FILE_NOT_FOUND);
    EXPECT_EQ(mciSendString("open " + wave_ + " type waveaudio alias a"), MCIERR_UNRECOGNIZED_KEYWORD)
        << "a path with a blank is two words unless it is quoted";
    EXPECT_EQ(mciSendString("open " + midi_ + " type waveaudio alias a"), MCIERR_INVALID_FILE);
    // Six refused commands so far, and none of them may have reached the sink.
    EXPECT_TRUE(sink_.Lines().empty());

    ASSERT_EQ(mciSendString("open \"" + wave_ + "\" type waveaudio alias a"), 0u);
    // "A" clashes with "a" although the type and the file differ, because aliases ignore case.
    EXPECT_EQ(mciSendString("open " + midi_ + " type sequencer alias A"), MCIERR_DUPLICATE_ALIAS);
    // The wave lasts 500 ms: a start at 501 is refused, and one at exactly 500 is still accepted.
    EXPECT_EQ(mciSendString("play a from 501"), MCIERR_OUTOFRANGE);
    EXPECT_EQ(mciSendString("play a from 500"), 0u);
    EXPECT_THAT(sink_.Lines(), ElementsAre("open waveaudio a " + wave_, "play a from 500"));
}

TEST_F(MciDevices, SequencerFilesAreOpenedUnreadAndNamesFoundInAnyCase) {
    // The file on disk is song.mid. The open must find it under this other spelling, pass the real
    // path to the sink and keep the spelling given as the device's name.
    const std::string upper = (std::filesystem::path(midi_).parent_path() / "SONG.MID").string();
    EXPECT_EQ(mciSendString("open " + upper + " type sequencer"), 0u); // no alias: named by its file
    EXPECT_EQ(mciSendString("play " + upper + " from 70000"), 0u);     // length unknown: not checked
    EXPECT_EQ(mciSendString("close all"), 0u);
    EXPECT_THAT(sink_.Lines(), ElementsAre("open sequencer " + upper + " " + midi_,
                                           "play " + upper + " from 70000", "close " + upper));
    ASSERT_EQ(sink_.Played()[0].wave, nullptr);
}

// A sequencer needs a sound font, a wave device does not. With the font path pointing nowhere, the
// first open fails and the second still works.
TEST_F(MciDevices, SequencerWithoutAMidiOutputIsNotOpened) {
    const std::string saved = SoundFontPath();
    SetSoundFontPath("/nonexistent/font.sf2");
    EXPECT_EQ(mciSendString("open " + midi_ + " type sequencer alias m"), MCIERR_SEQ_NOMIDIPRESENT);
    EXPECT_EQ(mciSendString("open \"" + wave_ + "\" type waveaudio alias w"), 0u);
    // The font path is a setting for the whole process, so it goes back before the test ends. The
    // checks above are not fatal, so this line is reached even when they fail.
    SetSoundFontPath(saved);
    EXPECT_THAT(sink_.Lines(), ElementsAre("open waveaudio w " + wave_));
    EXPECT_EQ(mciGetDeviceID("m"), 0u);
}

// A window that keeps the end-of-play notices it receives.
class NoticeWindow : public MessageWindow {
public:
    // Keeps both parameters in order of arrival: wParam tells how the play ended and lParam which
    // device it was.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == MM_MCINOTIFY) {
            notices.emplace_back(wParam, lParam);
        }
        return 0;
    }
    std::vector<std::pair<WPARAM, LPARAM>> notices;
};

// Processes events for the whole time given and does not stop at the first notice, so a test can
// also show that none came.
void RunEvents(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Covers three endings: a play that runs out, one replaced by a second play, and one cut off by a
// close.
TEST_F(MciDevices, PlayWithNotifyTellsItsWindowHowThePlayEnded) {
    // QCoreApplication keeps references to argc and argv, so they are locals that outlive it.
    int argc = 1;
    char name[] = "mci_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    NoticeWindow wnd;
    ASSERT_EQ(mciSendString("open \"" + midi_ + "\" type sequencer alias m"), 0u);
    const auto id = static_cast<LPARAM>(mciGetDeviceID("M"));
    EXPECT_NE(id, 0);
    EXPECT_EQ(mciGetDeviceID("nothing"), 0u);

    EXPECT_EQ(mciSendString("play m from 0 notify", wnd.GetSafeHwnd()), 0u);
    RunEvents(120);
    EXPECT_TRUE(wnd.notices.empty()); // still playing
    // Takes the alias out of the playing set without recording a line, as if the sound had run to
    // its end.
    sink_.EndPlay("m");
    RunEvents(120);
    EXPECT_THAT(wnd.notices, ElementsAre(std::pair<WPARAM, LPARAM>(MCI_NOTIFY_SUCCESSFUL, id)));

    wnd.notices.clear();
    // The second play supersedes the first and the close aborts the second. Events run only
    // afterwards, so both notices must arrive, in that order and with the same device id.
    mciSendString("play m from 0 notify", wnd.GetSafeHwnd());
    mciSendString("play m from 0 notify", wnd.GetSafeHwnd());
    mciSendString("close m");
    RunEvents(120);
    EXPECT_THAT(wnd.notices, ElementsAre(std::pair<WPARAM, LPARAM>(MCI_NOTIFY_SUPERSEDED, id),
                                         std::pair<WPARAM, LPARAM>(MCI_NOTIFY_ABORTED, id)));
}
