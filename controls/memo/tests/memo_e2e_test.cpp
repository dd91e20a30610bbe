// memo_e2e_test.cpp: the memo control in the real client, headless, against the test host's memo
// service over loopback: after the login the service-window library creates MEMO.OCX in the frame;
// a memo from kim opens the messenger with its prompt sound; the member answers; an offline
// recipient brings the keep dialog; talks are asked for, carried on and ended by the member, by the
// partner's /Q and by the partner leaving; an incoming request is answered; during a file transfer
// a memo goes to the transfer notice. The member's modal notes and dialogs are answered as they
// open.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_wnd.h"
#include "platform/registry/registry_values.h"
#include "platform/sound/tests/wave_files.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include "client/session/tests/host_road_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

// Whether the host has logged the client's request under letter with that text.
bool SawRequest(linktest::TestHost& host, char letter, const std::string& text) {
    return host.Saw(std::string("REQUEST ") + letter + " " +
                    QByteArray::fromStdString(text + '\0').toHex().toStdString());
}

using ::testing::Contains;
using ::testing::HasSubstr;

const char kScript[] = R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"memo": {"members": {"kim": {"state": "online"}, "lee": {"state": "offline"}}, "steps": [
        {"cue": "MEMO"},
        {"from": "kim", "memo": "안녕하세요", "pieces": 3},
        {"expect": "l", "text": "S|1|kim|1|hi|"},
        {"cue": "CLOSED"},
        {"from": "kim", "memo": "again", "pieces": 2},
        {"expect": "l", "text": "S|1|lee|1|are you there|"},
        {"expect": "l", "text": "PUT|1|N|"},
        {"expect": "U", "text": "TALK|kim|"},
        {"talk": "[kim] hello"},
        {"expect": "U", "text": "yo"},
        {"talk": "[kim] /Q"},
        {"expect": "U", "text": "TALK|QUIT!|"},
        {"expect": "U", "text": "TALK|kim|"},
        {"expect": "U", "text": "TALK|QUIT!|"},
        {"talk": "TALK|lee|"},
        {"expect": "U", "text": "TALK|lee|"},
        {"talk": "#   상대방이 접속을 종료했습니다 !!"},
        {"expect": "U", "text": "TALK|QUIT!|"},
        {"cue": "TRANSFER"},
        {"from": "kim", "memo": "during the transfer"},
        {"serve": true}]}}])";

class MemoRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        RegisterModulesWithRecordingNavigator();
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
        const std::vector<std::uint8_t> wave = wavetest::SilenceWave(100);
        wave_ = WriteRootFile("VOICE/memo.wav", std::string(wave.begin(), wave.end()));
        QObject::connect(&answerer_, &QTimer::timeout, [this] { AnswerDialogs(); });
        answerer_.start(20);
    }
    void TearDown() override {
        answerer_.stop();
        HostRoadTest::TearDown();
    }

    void LogIn(linktest::TestHost& host, const char* memberId = "lumo01", const char* password = "test") {
        setenv("LUMOWIN_SERVICE_HOST", "127.0.0.1", 1);
        setenv("LUMOWIN_SERVICE_PORT", std::to_string(host.port).c_str(), 1);
        Start();
        frame_ = app_->GetMainFrame();
        ASSERT_NE(frame_, nullptr);
        const fs::path programFolder = app_->GetProfileString("Path", "ExeDir", "");
        fs::create_directories(programFolder);
        fs::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                      programFolder / install::kServiceWindowLibrary);
        fs::copy_file(fs::path(lumo::test::BinaryDir()) / "bin" / "recording" / "NAVIGATOR.OCX",
                      programFolder / "NAVIGATOR.OCX");
        fs::copy_file(lumo::test::StagedModule("MEMO.OCX"), programFolder / "MEMO.OCX");
        fs::create_directories(programFolder / "res");
        fs::copy(lumo::test::StageRoot() + "/BIN/res/MEMO", programFolder / "res" / "MEMO");
        CConnectDlg* dialog = frame_->GetConnectDlg();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QComboBox*>("1196")->setEditText(memberId);
        dialog->findChild<CTextEdit*>("1197")->SetText(password);
        dialog->findChild<QPushButton*>(QString::number(CConnectDlg::IDC_CONNECT))->click();
        ASSERT_TRUE(PumpUntil([this] { return frame_->GetConnectDlg() == nullptr; }, 20000))
            << host.Diagnostics();
        CloseNoticesAsTheyOpen();
    }

    // The memo control's windows live in its module: they are found by their ids.
    static QWidget* Messenger() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "130") {
                return widget;
            }
        }
        return nullptr;
    }
    template <typename T> static T* Child(const char* name) {
        QWidget* messenger = Messenger();
        return messenger ? messenger->findChild<T*>(name) : nullptr;
    }
    static std::vector<std::string> Lines(QListWidget* list) {
        std::vector<std::string> lines;
        for (int i = 0; list && i < list->count(); ++i) {
            lines.push_back(list->item(i)->text().toStdString());
        }
        return lines;
    }
    void Type(const QString& text) {
        auto* edit = Child<QPlainTextEdit>("1007");
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void Shot(QWidget* widget, const std::string& name) {
        if (widget) {
            widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name + ".png"));
        }
    }

    // Notes are read and closed; the keep dialog is answered with OK, the talk request accepted.
    void AnswerDialogs() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool()) {
                continue;
            }
            const QString name = dialog->objectName();
            if (name == "140") {
                notes_.push_back(dialog->findChild<QLabel*>("213")->text().toStdString());
                Shot(dialog, "memo_e2e_note");
            } else if (name == "267") {
                Shot(dialog, "memo_e2e_keep");
            } else if (name == "294") {
                Shot(dialog, "memo_e2e_talk_request");
            } else {
                continue;
            }
            dialog->setProperty("answered", true);
            if (name == "140") {
                dialog->done(1);
            } else {
                dialog->findChild<QPushButton*>("1")->click();
            }
            seen_.push_back(name.toStdString());
        }
    }

    fs::path wave_;
    QTimer answerer_;
    std::vector<std::string> notes_;
    std::vector<std::string> seen_;
};

TEST_F(MemoRoadTest, MemosAndTalksThroughTheClientAgainstTheHostsMemoService) {
    linktest::TestHost host(hostframe::kConnTcp, kScript);
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    PresetString("Prompt Voice", "Use", "1");
    PresetString("Prompt Voice", "Memo Wave File", wave_.string());
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;
    ASSERT_TRUE(PumpUntil([&] { return manager->m_pMemo != nullptr && Messenger() != nullptr; }, 20000))
        << host.Diagnostics();
    EXPECT_FALSE(Messenger()->isVisible());
    manager->SendMoveCommand("MEMO");

    // kim's memo in three pieces opens the messenger in its memo layout, with the prompt sound.
    ASSERT_TRUE(PumpUntil(
        [&] { return Messenger() && Messenger()->isVisible() && !Lines(Child<QListWidget>("1018")).empty(); },
        20000))
        << host.Diagnostics();
    EXPECT_THAT(Lines(Child<QListWidget>("1018")), Contains("[Fr:kim] 안녕하세요"));
    EXPECT_TRUE(Child<QTabBar>("1012")->isVisible());
    // The frame showed the window as it handed over this first memo: the sound plays all the same.
    EXPECT_THAT(sink_->Lines(), Contains("wave " + wave_.string() + " async"));
    Shot(Messenger(), "memo_e2e_messenger");

    // The member answers kim and closes the window; kim's next memo opens it with its prompt sound.
    const std::size_t sounds = sink_->Lines().size();
    Type("hi");
    ASSERT_TRUE(PumpUntil([&] { return SawRequest(host, 'l', "S|1|kim|1|hi|"); }, 20000))
        << host.Diagnostics();
    Child<QPushButton>("1016")->click();
    EXPECT_FALSE(Messenger()->isVisible());
    manager->SendMoveCommand("CLOSED");
    ASSERT_TRUE(PumpUntil([&] { return Lines(Child<QListWidget>("1018")).size() == 3; }, 20000))
        << host.Diagnostics();
    EXPECT_TRUE(Messenger()->isVisible());
    EXPECT_EQ(sink_->Lines().size(), sounds + 1);

    // A memo to lee, who is offline, brings the keep dialog.
    Child<QLineEdit>("218")->setText("lee");
    Type("are you there");
    ASSERT_TRUE(PumpUntil([&] { return SawRequest(host, 'l', "PUT|1|N|"); }, 20000)) << host.Diagnostics();
    EXPECT_THAT(seen_, Contains("267"));

    // A talk the member asks for: accepted, lines both ways, ended by the partner's /Q.
    manager->m_pMemo->ShowTalk(TRUE, "kim");
    ASSERT_TRUE(PumpUntil([&] { return Child<QTabBar>("1012")->count() == 2; }, 20000)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return manager->m_pMemo->IsTalkVisible(); }, 20000)) << host.Diagnostics();
    EXPECT_FALSE(frame_->isEnabled());
    ASSERT_TRUE(PumpUntil(
        [&] { return Lines(Child<QListWidget>("104")) == std::vector<std::string>{"[kim] hello"}; }, 20000))
        << host.Diagnostics();
    Type("yo");
    Shot(Messenger(), "memo_e2e_talk");
    ASSERT_TRUE(PumpUntil([&] { return !manager->m_pMemo->IsTalkVisible(); }, 20000)) << host.Diagnostics();
    EXPECT_TRUE(PumpUntil([&] { return frame_->isEnabled(); }, 5000));

    // Asked again, and ended by the member with button 214.
    manager->m_pMemo->ShowTalk(TRUE, "kim");
    ASSERT_TRUE(PumpUntil([&] { return manager->m_pMemo->IsTalkVisible(); }, 20000)) << host.Diagnostics();
    Child<QPushButton>("214")->click();
    ASSERT_TRUE(PumpUntil([&] { return Child<QTabBar>("1012")->count() == 1; }, 20000)) << host.Diagnostics();

    // lee asks; the member accepts in dialog 294; lee leaves.
    ASSERT_TRUE(PumpUntil([&] { return manager->m_pMemo->IsTalkVisible(); }, 20000)) << host.Diagnostics();
    EXPECT_THAT(seen_, Contains("294"));
    ASSERT_TRUE(PumpUntil([&] { return !manager->m_pMemo->IsTalkVisible(); }, 20000)) << host.Diagnostics();
    EXPECT_THAT(notes_,
                Contains(platform::Cp949ToUtf8(
                    "\x31\x3A\x31\xB4\xEB\xC8\xAD\xB8\xA6 \xC1\xBE\xB7\xE1\xC7\xD5\xB4\xCF\xB4\xD9.")));

    // During a file transfer the memo goes to the transfer notice.
    manager->m_pMemo->DuringTransferFile(TRUE);
    manager->SendMoveCommand("TRANSFER");
    QWidget* notice = Messenger()->findChild<QWidget*>("295");
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return notice->isVisible(); }, 20000)) << host.Diagnostics();
    EXPECT_THAT(notice->findChild<QPlainTextEdit*>("260")->toPlainText().toStdString(),
                HasSubstr("[Fr:kim] during the transfer"));
    EXPECT_FALSE(Messenger()->isVisible());
    Shot(notice, "memo_e2e_transfer_notice");
    manager->m_pMemo->DuringTransferFile(FALSE);

    noticeCloser_.stop();
    answerer_.stop();
    Stop();
    app_.reset();
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    EXPECT_THAT(log, ::testing::Not(HasSubstr("MEMO9830.CAB")));
}

const char kGuestScript[] = R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [{"member_id": "GUEST", "password": "", "answer": "A"}]}},
    {"memo": {"members": {"kim": {"state": "online"}}, "steps": [
        {"cue": "MEMO"}, {"talk": "TALK|kim|"}, {"from": "kim", "memo": "hello"}, {"buddy": "E|/kim/O|"},
        {"cue": "DONE"}, {"serve": true}]}}])";

TEST_F(MemoRoadTest, GuestReadsNothing) {
    linktest::TestHost host(hostframe::kConnTcp, kGuestScript);
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host, "GUEST", "");
    CServiceManager* manager = g_pServiceManager;
    ASSERT_TRUE(PumpUntil([&] { return manager->m_pMemo != nullptr && Messenger() != nullptr; }, 20000))
        << host.Diagnostics();
    manager->SendMoveCommand("MEMO");
    PumpUntil([] { return false; }, 1500);
    manager->SendMoveCommand("DONE");
    PumpUntil([] { return false; }, 500);
    EXPECT_FALSE(Messenger()->isVisible());
    EXPECT_FALSE(manager->m_pMemo->IsMemoVisible());
    EXPECT_TRUE(seen_.empty());
    noticeCloser_.stop();
    answerer_.stop();
    Stop();
    app_.reset();
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    EXPECT_THAT(log, ::testing::Not(HasSubstr("REQUEST U")));
    EXPECT_THAT(log, ::testing::Not(HasSubstr("REQUEST l")));
}

} // namespace
