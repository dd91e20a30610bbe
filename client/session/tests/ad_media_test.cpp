// ad_media_test.cpp: the session's start pictures kept in the picture cache with their time stamps
// and asked from the host when missing or stale, the host's answer, the prompt sound switched by the
// member's setting, and the streamed clips' download reports and outside players.
#include "client/session/tests/service_fixture.h"

#include "client/session/session_messages.h"
#include "platform/sound/tests/wave_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdPictureTest : public ServiceTest {
protected:
    // A cached picture and its stamp file (the stamp as given, any length).
    void Cache(const std::string& name, const std::string& stamp) {
        WriteRootFile("IMAGEON/" + name, "picture");
        const std::string base = name.substr(0, name.rfind('.'));
        WriteRootFile("TIME/" + base + ".TIM", stamp);
    }
    // The service-data ring gets the record (with its zero).
    void HostAnswers(const std::string& text) { driver_->serviceRing = Record(text); }
};

TEST_F(AdPictureTest, APictureIsAskedForOnlyWhenMissingOrStale) {
    Cache("LOGIN.GIF", "1105010000");
    Cache("SHORT.GIF", "11050");
    const struct {
        std::string name;
        std::string stamp;
        bool asked;
    } cases[] = {
        {"LOGIN.GIF", "1105010000", false}, // same stamp
        {"login.gif", "1104010000", false}, // older stamp, name in another case
        {"LOGIN.GIF", "1105010001", true},  // later stamp
        {"LOGIN.GIF", "9905010000", false}, // 1999 is older than 2011
        {"SHORT.GIF", "0001010000", true},  // a short stamp file counts as missing
        {"NONE.GIF", "0001010000", true},   // no picture
        {"LOGIN.GIF", "", false},           // no stamp
        {"..\\LOGIN.GIF", "1201010000", false},
        {"../LOGIN.GIF", "1201010000", false},
        {"C:LOGIN.GIF", "1201010000", false},
        {"LO\x01GIN.GIF", "1201010000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + c.stamp);
        EXPECT_EQ(manager_->RequestAdImage(c.name, c.stamp), c.asked ? 1 : 0);
        const HostCommands commands = TakeHostCommands();
        if (c.asked) {
            EXPECT_THAT(commands, ElementsAre(std::pair('b', Record(c.name))));
            EXPECT_TRUE(manager_->IsBusy());
        } else {
            EXPECT_THAT(commands, IsEmpty());
        }
        manager_->Unlock(100);
    }
}

TEST_F(AdPictureTest, NavigatorPicturesAskTheStaleOneAndOpenThePresentationWhenCurrent) {
    LoadLibrary();
    Cache("LOGIN.GIF", "1105010000");
    Cache("NOTICE.GIF", "1105010000");

    manager_->ShowNavigatorAds("LOGIN.GIF|1105010000|NOTICE.GIF|1106010000|");
    EXPECT_THAT(TakeHostCommands(), ElementsAre(std::pair('b', Record("NOTICE.GIF"))));
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_EQ(manager_->m_strNoticeAdvTime, "1106010000");

    // The host's answer: the notice picture is asked again (still stale here), then, once it is
    // current, the presentation opens.
    HostAnswers("B|NOTICE.GIF|1|");
    manager_->OnAdImageAnswer();
    EXPECT_THAT(TakeHostCommands(), ElementsAre(std::pair('b', Record("NOTICE.GIF"))));
    EXPECT_TRUE(driver_->serviceRing.empty()) << "the record is consumed";
    Cache("NOTICE.GIF", "1106010000");
    HostAnswers("B|NOTICE.GIF|1|");
    manager_->OnAdImageAnswer();
    EXPECT_THAT(TakeCalls(), ElementsAre("CheckExistZVSHOSTBridge", "CreateZVSHOSTServiceBridge"));
    EXPECT_TRUE(manager_->m_bZvsStartPending);
    EXPECT_EQ(manager_->m_pServiceWnd, state_->presentation);

    // Both current at once: no request, the presentation opens.
    manager_->Unlock(100);
    manager_->ShowNavigatorAds("LOGIN.GIF|1105010000|NOTICE.GIF|1106010000");
    EXPECT_THAT(TakeHostCommands(), IsEmpty());
    EXPECT_THAT(TakeCalls(),
                ElementsAre("CheckExistZVSHOSTBridge", "KillSvcBridge 0", "CreateZVSHOSTServiceBridge"));
}

TEST_F(AdPictureTest, AnswersOtherThanBChangeLittle) {
    manager_->Lock(9);
    HostAnswers("X|NOTICE.GIF|1|");
    manager_->OnAdImageAnswer();
    EXPECT_TRUE(manager_->IsBusy()) << "three fields but not B";
    HostAnswers("B|only two|");
    manager_->OnAdImageAnswer();
    EXPECT_FALSE(manager_->IsBusy()) << "another field count releases slot 9";
    manager_->Lock(9);
    driver_->serviceRing.clear();
    manager_->OnAdImageAnswer();
    EXPECT_FALSE(manager_->IsBusy()) << "no data releases slot 9";
}

TEST_F(ServiceTest, ThePromptSoundPlaysOnlyWhileThePromptVoiceIsOn) {
    const fs::path wave = root_ / "VOICE" / "HELLO.WAV";
    const std::vector<BYTE> bytes = wavetest::SilenceWave(10);
    WriteBytes(wave, std::string(bytes.begin(), bytes.end()));
    for (const char* use : {"0", "0F", ""}) {
        manager_->WriteProfileString("Prompt Voice", "Use", use);
        manager_->PlayPromptWave(wave.string(), TRUE);
    }
    EXPECT_THAT(sink_->Lines(), IsEmpty());
    manager_->WriteProfileString("Prompt Voice", "Use", "1");
    manager_->PlayPromptWave(wave.string(), TRUE);
    EXPECT_THAT(sink_->Lines(), ElementsAre("wave " + wave.string() + " async"));
}

class MediaTest : public ServiceTest {
protected:
    void Report(char letter, const std::string& text) {
        driver_->serviceRing = Record(text);
        manager_->OnStreamedMedia(letter);
    }
    // A program that writes its arguments, one a line, to the file args.
    fs::path RecordingProgram() {
        const fs::path program = tmp_ / "player";
        WriteBytes(program, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" +
                                (tmp_ / "args").string() + "\"\n");
        fs::permissions(program, fs::perms::owner_all);
        return program;
    }
};

TEST_F(MediaTest, AVideoPlayerStartsAtThirtyFiveThousandBytesOrHalfTheClip) {
    const struct {
        long total;
        long received;
        bool started;
    } cases[] = {
        {50000, 24999, false},  {50000, 25000, true},  // half the clip
        {60000, 29999, false},  {60000, 30000, true},  //
        {100000, 34999, false}, {100000, 35000, true}, // 35000 bytes of a long clip
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.received);
        Report('o', "A|/nowhere/clip.viv|" + std::to_string(c.total) + "|");
        EXPECT_EQ(manager_->Media().state, 0);
        EXPECT_TRUE(manager_->IsBusy());
        Report('o', "C|/nowhere/clip.viv|" + std::to_string(c.received) + "|");
        EXPECT_EQ(manager_->Media().state, 1);
        EXPECT_EQ(!manager_->Media().videoNotStarted, c.started);
        Report('o', "B|/nowhere/clip.viv|0|");
        EXPECT_EQ(manager_->Media().state, 2);
        EXPECT_TRUE(manager_->Media().videoNotStarted);
        EXPECT_FALSE(manager_->IsBusy());
    }
}

TEST_F(MediaTest, AnAudioClipStartsThePlayerAndCancelsTheDownloadWhenThePlayerHasGone) {
    Report('j', "A|/clips/song.ra|90000|");
    EXPECT_EQ(ops_.posted, (Messages{{WM_EXECREALAUDIO, 0, 0}}));
    EXPECT_FALSE(manager_->m_bBagItemInsertion);

    // A record of two fields is consumed and ignored.
    Report('j', "C|/clips/song.ra|");
    EXPECT_TRUE(driver_->serviceRing.empty());
    EXPECT_EQ(manager_->Media().progressEvents, 0);

    // The player is started on the clip and ends; from the 20th report the download is cancelled once.
    manager_->WriteProfileString("Ra Browser", "Tool", RecordingProgram().string().c_str());
    manager_->RunRaBrowser("");
    EXPECT_EQ(ReadFile(tmp_ / "args"), "/clips/song.ra\n");
    driver_->calls.clear();
    for (int i = 1; i <= 21; ++i) {
        Report('j', "C|/clips/song.ra|" + std::to_string(i * 1000) + "|");
    }
    int cancels = 0;
    for (const DriverCall& call : driver_->calls) {
        cancels += call.msg == WM_CANCELDOWNLOAD ? 1 : 0;
    }
    EXPECT_EQ(cancels, 1);
}

TEST_F(MediaTest, PlayersGetTheirArgumentsAsAVectorAndRefuseControlBytes) {
    manager_->WriteProfileString("Ra Browser", "Tool", RecordingProgram().string().c_str());
    // Without a download in progress the player is started and not waited for.
    manager_->RunRaBrowser("a b; rm -rf $HOME");
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(tmp_ / "args") && !ReadFile(tmp_ / "args").empty(); }));
    EXPECT_EQ(ReadFile(tmp_ / "args"), "a b; rm -rf $HOME\n");

    fs::remove(tmp_ / "args");
    manager_->RunRaBrowser("line\nnext");
    PumpUntil([] { return false; }, 200);
    EXPECT_FALSE(fs::exists(tmp_ / "args"));

    // The video player is the program folder's Vivo, on an existing clip only.
    const fs::path vivo = ProgramFolder() / "Vivo";
    fs::create_directories(ProgramFolder());
    fs::copy_file(RecordingProgram(), vivo);
    const fs::path clip = WriteRootFile("DOWN/clip one.viv", "clip");
    manager_->RunVivoPlayer("A|" + (root_ / "DOWN" / "missing.viv").string() + "|1|");
    manager_->RunVivoPlayer("A|" + clip.string() + "|1|");
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(tmp_ / "args") && !ReadFile(tmp_ / "args").empty(); }));
    const std::string args = ReadFile(tmp_ / "args");
    EXPECT_EQ(args.rfind("-f" + clip.string() + "\n-x", 0), 0u) << args;
}

} // namespace
