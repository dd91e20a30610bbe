// host_event_test.cpp: the frame's dispatcher of session events and the host's service commands on
// the real frame of an application started headless, with the real communication driver holding
// the records: each event's effect, what it leaves in the service ring and what it answers in the
// host-command ring.
#include "client/shell/tests/app_fixture.h"
#include "tests/support/test_paths.h"

#include "client/session/host_dialogs/host_notice_dlg.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/session/tests/recording_targets.h"
#include "client/session/tests/service_fixture.h"
#include "client/shell/go/go_address_table.h"
#include "client/shell/go/go_history.h"
#include "client/shell/lumo_app.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "controls/linkward/ccb.h"
#include "libs/panehost/service_wnd.h"
#include "platform/com/module_loader.h"
#include "platform/sound/tests/wave_files.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>

#include <cstring>
#include <fstream>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr LONG kGetAll = 1;
constexpr LPARAM kDataParam = 0x470047; // a length and the sub-code 'G'

const std::string kNoSuchPath = "해당 경로가 없습니다.";

std::string Record(const std::string& text) {
    return text + std::string(1, '\0');
}

class HostEventTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(platform::RegisterServer(lumo::test::BuildPath(LINKWARD_MODULE)), S_OK);
        Start();
        frame_ = app_->GetMainFrame();
        manager_ = g_pServiceManager;
        ASSERT_NE(frame_, nullptr);
        ASSERT_NE(frame_->m_wndLinkward.GetControl(), nullptr);
        Fill(1, "");
        Fill(2, "");
        // A Go is allowed.
        manager_->m_result.exitFlags = SRX_GO;
        // The start reports the login pictures that the test root lacks.
        shownAtStart_ = prompts_->Shown().size();
    }
    void TearDown() override {
        frame_ = app_->GetMainFrame();
        if (frame_) {
            frame_->m_pNavigatorWnd = nullptr;
            frame_->m_pMemoWnd = nullptr;
        }
        manager_->m_pServiceWnd = nullptr;
        manager_->SetFrameOps(nullptr);
        manager_->Unlock(100);
        Stop();
        AppTest::TearDown();
    }

    // Empties the ring, then puts the bytes into it.
    void Fill(LONG selector, const std::string& bytes) {
        CLinkward& driver = frame_->m_wndLinkward;
        const LPARAM ring = driver.GetRingBuffPointer(selector);
        LONG count = 0;
        driver.GetRingBuffData(ring, &count, kGetAll);
        driver.UpdateRingBuffData(ring, count);
        driver.PutRingBuffData(ring, reinterpret_cast<LPARAM>(bytes.data()), static_cast<LONG>(bytes.size()));
    }
    // What the ring holds, left in it.
    std::string Pending(LONG ring) {
        char* data = nullptr;
        LONG length = 0;
        manager_->GetRingData(ring, &data, &length, kGetAll);
        return data ? std::string(data, static_cast<std::size_t>(length)) : std::string();
    }
    void Event(WPARAM ch, LPARAM lParam = kDataParam) { frame_->SendMessage(WM_HOSTEVENT, ch, lParam); }
    bool SlotHeld(int slot) const { return manager_->Status().SlotCount(slot) > 0; }
    // Runs f while the next modal dialog is open.
    template <typename F> void WhenModal(F f) {
        QTimer::singleShot(0, frame_, [f] {
            PumpUntil([] { return QApplication::activeModalWidget() != nullptr; });
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                f(*dialog);
            }
        });
    }
    // The prompts shown since the start, their texts as UTF-8 and their types.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (std::size_t i = shownAtStart_; i < prompts_->Shown().size(); ++i) {
            texts.push_back(platform::Cp949ToUtf8(prompts_->Shown()[i].text));
        }
        return texts;
    }
    // The next host notice box is closed; its text (UTF-8) and icon kind are kept in notices_.
    void AnswerNotice() {
        WhenModal([this](QDialog& dialog) {
            if (auto* notice = dynamic_cast<CHostNoticeDlg*>(&dialog)) {
                notices_.push_back({platform::Cp949ToUtf8(notice->m_strText), notice->m_nIconKind});
            }
            dialog.reject();
        });
    }
    // The objectName of the next modal dialog, which is then closed.
    void AnswerDialog(std::string* name) {
        WhenModal([name](QDialog& dialog) {
            *name = dialog.objectName().toStdString();
            dialog.done(platform::IDCANCEL);
        });
    }
    std::string Profile(const std::string& section, const std::string& key) {
        return app_->GetProfileString(section.c_str(), key.c_str());
    }

    CMainFrame* frame_ = nullptr;
    CServiceManager* manager_ = nullptr;
    std::size_t shownAtStart_ = 0;
    std::vector<std::pair<std::string, int>> notices_;
    // Stands in for the frame where the manager's deferred actions are observed.
    RecordingFrameOps ops_;
};

// A service window that counts the requests to end it.
class EndingService : public RecordingService {
public:
    void Terminate() override { ++terminated; }
    int terminated = 0;
};

TEST_F(HostEventTest, VersionIsReadOnlyFromTheVersionRecord) {
    Fill(1, Record("9830|"));
    Event('4', (6 << 16) | 0);
    EXPECT_EQ(Pending(1), Record("9830|")) << "a low word other than 32 leaves the record";
    EXPECT_EQ(manager_->m_strHostVersion, "");
    Event('4', (6 << 16) | 32);
    EXPECT_EQ(manager_->m_strHostVersion, "9830");
    EXPECT_EQ(Pending(1), "");
}

TEST_F(HostEventTest, UnknownEventReleasesSlotNineAndDropsOneRecord) {
    manager_->Lock(9);
    Fill(1, Record("A|one|") + Record("B|two|"));
    Event('z');
    EXPECT_FALSE(SlotHeld(9));
    EXPECT_EQ(Pending(1), Record("B|two|"));
}

TEST_F(HostEventTest, GoAnswersAreReadOnlyWhenTheirRecordIsWhole) {
    constexpr LPARAM kPieceParam = 0x470045; // a length and the sub-code 'E': more to come
    Fill(1, "GOLIST|0");
    Event('K', kPieceParam);
    EXPECT_EQ(Pending(1), "GOLIST|0") << "neither option 103 nor the piece says the record is whole";

    manager_->Lock(11);
    Fill(1, Record("GOLIST|0|"));
    manager_->ServiceStatus(103, 4, 'G');
    AnswerNotice();
    Event('K', kPieceParam);
    EXPECT_EQ(Pending(1), "");
    EXPECT_FALSE(SlotHeld(11));
    EXPECT_EQ(notices_, (std::vector<std::pair<std::string, int>>{{kNoSuchPath, 48}}));
    EXPECT_EQ(Pending(2), "") << "no Go";

    // A service window hands an answer back after a later piece (or a reader) changed option 103,
    // and a second answer follows the first: each is read by its own last piece's sub-code, so none
    // stays at the front of the ring for the next delivery to read again.
    for (const BYTE option : {BYTE{'E'}, BYTE{'H'}}) {
        notices_.clear();
        Fill(1, Record("GOLIST|0|") + "W|1");
        manager_->ServiceStatus(103, 4, option);
        AnswerNotice();
        Event('K');
        EXPECT_EQ(Pending(1), "W|1") << option;
        EXPECT_EQ(notices_, (std::vector<std::pair<std::string, int>>{{kNoSuchPath, 48}})) << option;
    }
}

TEST_F(HostEventTest, GoAnswerRows) {
    // The member picks the second proposal.
    manager_->ServiceStatus(103, 4, 'G');
    Fill(1, Record("GOLIST|2|FIND find|MAIL mail|"));
    WhenModal([](QDialog& dialog) {
        dialog.findChild<QListWidget*>("1007")->setCurrentRow(1);
        dialog.findChild<QPushButton*>("1")->click();
    });
    Event('K');
    EXPECT_EQ(Pending(2), Record("MAIL")) << "the Go goes out";

    // "BBYE" is left for the disconnect's basket dialog, which takes it as its answer.
    manager_->Unlock(100);
    Fill(2, "");
    manager_->ServiceStatus(103, 4, 'G');
    Fill(1, Record("BBYE|OK|"));
    const std::size_t before = prompts_->Shown().size();
    Event('K');
    EXPECT_EQ(Pending(1), "");
    EXPECT_TRUE(manager_->m_bBagItemInsertion);
    EXPECT_EQ(prompts_->Shown().size(), before + 1) << "the basket question";
    manager_->m_bBagItemInsertion = FALSE;

    // Any other answer drops everything pending.
    manager_->ServiceStatus(103, 4, 'G');
    Fill(1, Record("OTHER|") + Record("more|"));
    Event('K');
    EXPECT_EQ(Pending(1), "");
}

TEST_F(HostEventTest, ComponentArrivalReleasesSlotNineExceptForTheNavigator) {
    // The manager takes the arrival of a cabinet (and forgets the kind it waited for) even when the
    // cabinet cannot be installed.
    struct Case {
        int kind;
        std::string record;
        bool released;
        bool arrived;
    };
    const std::vector<Case> cases = {
        {3, Record("UPGRADE|/root/TEMP/CHAT.CAB|"), true, true},
        {8, Record("UPGRADE|/root/TEMP/NAVI.CAB|"), false, true},
        {1, Record("T|/root/DOWN/a.txt|"), true, false},
        {1, "", true, false},
        {1, Record(""), false, false},
    };
    for (const Case& c : cases) {
        manager_->Unlock(100);
        manager_->Lock(9);
        manager_->m_nPendingKind = c.kind;
        Fill(1, c.record);
        Event('M');
        EXPECT_EQ(SlotHeld(9), !c.released) << c.kind << " " << c.record;
        EXPECT_EQ(manager_->m_nPendingKind, c.arrived ? 0 : c.kind) << c.record;
        EXPECT_EQ(Pending(1), "") << c.record;
    }
}

TEST_F(HostEventTest, StartNoticeSendsItsPageAndOpensTheNoticeWindow) {
    const std::string fields = "N|1|2|3|4|5|6|7|8|9|%d|11|12|NOTICE.1|";
    char text[64];
    std::snprintf(text, sizeof text, fields.c_str(), 0);
    Fill(1, Record(text));
    Event('D');
    EXPECT_EQ(Pending(1), "");
    EXPECT_EQ(Pending(2), "") << "field 10 is 0: nothing sent";
    EXPECT_THAT(Shown(), IsEmpty());

    // Without the service-window library the manager can only report that it found no window.
    std::snprintf(text, sizeof text, fields.c_str(), 1);
    Fill(1, Record(text));
    Event('D');
    EXPECT_EQ(Pending(2), Record("NOTICE.1"));
    EXPECT_THAT(Shown(), ElementsAre("Failed to call CreateNoticeService()"));

    Fill(2, "");
    frame_->setEnabled(false);
    Fill(1, Record("HTML_NOTICE|EVENT.3|"));
    Event('D');
    EXPECT_TRUE(frame_->isEnabled());
    EXPECT_EQ(Pending(2), Record("EVENT.3")) << "the Go goes out";
}

TEST_F(HostEventTest, PppSwitchAnswers) {
    Fill(1, Record("A|"));
    Event('>');
    EXPECT_TRUE(SlotHeld(6));
    EXPECT_THAT(Shown(), IsEmpty());

    // The service's end runs the close that waited for it.
    manager_->SetFrameOps(&ops_);
    manager_->m_bCloseAfterExit = TRUE;
    Fill(1, Record("B|"));
    AnswerNotice();
    Event('>');
    EXPECT_EQ(notices_, (std::vector<std::pair<std::string, int>>{{"이서비스 이용권한이 없습니다.", 16}}));
    EXPECT_EQ(ops_.posted, (Messages{{WM_CLOSE, 0, 0}}));

    Fill(1, Record("X|"));
    Event('>');
    EXPECT_EQ(notices_.size(), 1u) << "other answers do nothing";
    EXPECT_EQ(ops_.posted.size(), 1u);
}

TEST_F(HostEventTest, SessionStartAndMenuRenewal) {
    app_->WriteProfileInt("MENU NAVIGATOR", "Width", 180);
    app_->WriteProfileString("Services", "\xC8\xB8\xBF\xF8\xB9\xF8\xC8\xA3", "lumo01");
    RecordingControl navigator;
    frame_->m_pNavigatorWnd = &navigator;
    Event('E', 5);
    EXPECT_FALSE(frame_->m_bNavigatorFirstDelivery);
    EXPECT_EQ(frame_->GetNavigatorBar().GetDockedSize().width(), 180);
    EXPECT_EQ(navigator.received, (Messages{{WM_HOSTEVENT, 'E', 5}}));
    EXPECT_EQ(manager_->m_strUserID, "lumo01");
    EXPECT_EQ(app_->GetProfileInt("Connect Status", "Status", 0), 1u);
    ASSERT_NE(manager_->m_pGoAddressTable, nullptr);
    const CToolBarCtrl& bar = frame_->GetToolBar().m_wndMainBar;
    EXPECT_TRUE(bar.GetState(ID_CONNECT) & TBSTATE_HIDDEN) << "the disconnect button shows";
    EXPECT_FALSE(bar.GetState(ID_DISCONNECT) & TBSTATE_HIDDEN);

    // The renewal reads the alias table again: one written meanwhile is loaded (an address compare
    // would not do: the allocator may hand the freed table's memory to the new one).
    EXPECT_FALSE(manager_->m_pGoAddressTable->IsLoaded());
    std::ofstream(app_->GetProfileString("Path", "ExeDir") + "/ZEDEDO.DAT").flush();
    frame_->GetGoHistory().Visit(0, "MAIL", "mail");
    frame_->GetGoHistory().Visit(0, "CHAT", "chat");
    frame_->m_bNavigatorFirstDelivery = TRUE;
    Event('F', 6);
    EXPECT_TRUE(frame_->m_bNavigatorFirstDelivery) << "'F' leaves the flag";
    EXPECT_EQ(navigator.received.back(), (Message{WM_HOSTEVENT, 'F', 6}));
    ASSERT_NE(manager_->m_pGoAddressTable, nullptr);
    EXPECT_TRUE(manager_->m_pGoAddressTable->IsLoaded());
    EXPECT_FALSE(frame_->GetGoHistory().CanGoBack());
    EXPECT_TRUE(manager_->m_bReopenZvs200);
}

// The memo and navigator windows as the service-window library's proxies, recording what the
// dispatcher asks of them.
class ShowingMemo : public CMemoProxy {
public:
    void ShowMemo(BOOL show) override { calls.push_back("ShowMemo " + std::to_string(show)); }
    void ShowTalk(BOOL show, const char* id) override {
        calls.push_back("ShowTalk " + std::to_string(show) + " [" + id + "]");
    }
    std::vector<std::string> calls;
};

TEST_F(HostEventTest, FirstMemoDataShowsTheMemoAndFirstTalkDataNoPrompt) {
    ShowingMemo memo;
    frame_->m_pMemoWnd = &memo;
    Event('l', 7);
    Event('_', 8);
    Event('?', 9);
    // The first talk data opens no talk-ID prompt: the memo control opens the talk itself.
    EXPECT_EQ(memo.calls, (std::vector<std::string>{"ShowMemo 1"}));
    frame_->m_pMemoWnd = nullptr;
}

TEST_F(HostEventTest, FirstDataOfTheControlsAndTheHostReady) {
    RecordingControl memo;
    frame_->m_pMemoWnd = &memo;
    Event('l', 7);
    Event('_', 8);
    EXPECT_FALSE(frame_->m_bMemoFirstDelivery);
    EXPECT_EQ(memo.received, (Messages{{WM_HOSTEVENT, 'l', 7}, {WM_HOSTEVENT, '_', 8}}));

    Event('R', 9);
    EXPECT_FALSE(frame_->m_bAdFirstDelivery);
    EXPECT_EQ(frame_->GetAdvertiseBar().GetDockedSize().height(), 52);

    manager_->Lock(9);
    manager_->Lock(9);
    Event(';', 0);
    EXPECT_TRUE(SlotHeld(9)) << "one release";
    EXPECT_TRUE(manager_->Status().Flags() & 0x40);

    Event('6', 0);
    CStatusBar& bar = frame_->GetStatusBar();
    EXPECT_EQ(platform::Cp949ToUtf8(bar.GetPaneText(0)),
              "원하는 서비스로 이동하려면 F5를 입력후 GO명을 입력하세요...");
    manager_->SetFrameOps(&ops_);
    manager_->m_bCloseAfterExit = TRUE;
    Event('7', 66);
    EXPECT_FALSE(manager_->m_bCloseAfterExit) << "the service's end ran";
    EXPECT_EQ(ops_.posted, (Messages{{WM_CLOSE, 0, 0}}));
}

TEST_F(HostEventTest, StoredNoticeIsShownOnceAndPromptSoundsPlayInOrder) {
    // "알림" (notice)
    app_->WriteProfileString("Services", "\xBE\xCB\xB8\xB2", "Hello");
    std::string shown;
    WhenModal([&shown](QDialog& dialog) {
        shown = dialog.objectName().toStdString();
        dialog.accept();
    });
    Event('C', 0);
    EXPECT_EQ(shown, "227");
    EXPECT_EQ(Profile("Services", "\xBE\xCB\xB8\xB2"), "");
    shown.clear();
    Event('C', 0);
    DrainEvents();
    EXPECT_EQ(shown, "") << "an empty notice shows nothing";

    const fs::path voice = root_ / "VOICE";
    fs::create_directories(voice);
    for (const char* name : {"one.wav", "two.wav"}) {
        const auto wave = wavetest::SilenceWave(10);
        std::ofstream(voice / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
    }
    app_->WriteProfileString("Path", "VoiceDir", voice.c_str());
    app_->WriteProfileString("Prompt Voice", "Use", "1");
    sink_->Clear();
    Fill(1, Record("two.wav||one.wav|../one.wav|"));
    Event('h');
    EXPECT_THAT(sink_->Lines(), ElementsAre("wave " + (voice / "two.wav").string() + " async",
                                            "wave " + (voice / "one.wav").string() + " async"));
}

TEST_F(HostEventTest, LineLostWhileAServiceHandlesItEndsTheServiceFirst) {
    EndingService service;
    manager_->m_pServiceWnd = &service;
    manager_->m_result.exitFlags = SRX_GO | SRX_OWNGO;
    Event('5', 0);
    EXPECT_TRUE(manager_->m_bLineLostAfterExit);
    EXPECT_EQ(service.terminated, 1);

    // The service's exit brings the event back, which now tears the session down.
    app_->WriteProfileInt("Connect Status", "Status", 1);
    frame_->m_bAdFirstDelivery = FALSE;
    manager_->ServiceExit(nullptr);
    EXPECT_TRUE(PumpUntil([this] { return frame_->m_bAdFirstDelivery == TRUE; })) << "the session ended";
    EXPECT_EQ(service.terminated, 1) << "not asked again";
    EXPECT_FALSE(manager_->m_bLineLostAfterExit);
    EXPECT_EQ(app_->GetProfileInt("Connect Status", "Status", 1), 0u);
    EXPECT_EQ(frame_->GetNavigatorBar().GetDockedSize(), QSize(11, 11));
}

TEST_F(HostEventTest, LineLostWithThePowerOffRequestEndsTheProgram) {
    app_->WriteProfileInt("Connect Status", "Status", 1);
    app_->m_bPowerOffAtExit = TRUE;
    frame_->m_bAdFirstDelivery = FALSE;
    Event('5', 0);
    EXPECT_TRUE(frame_->m_bAdFirstDelivery) << "the session ended";
    EXPECT_EQ(app_->GetProfileInt("Connect Status", "Status", 0), 1u) << "no reconnect bookkeeping";
    EXPECT_TRUE(PumpUntil([this] { return app_->GetMainFrame() == nullptr; }))
        << "the exit command closes it";
    EXPECT_EQ(app_->GetProfileInt("Connect Status", "Status", 1), 0u);
}

TEST_F(HostEventTest, StatusTextOfTheConnectionBlock) {
    auto* ccb = reinterpret_cast<CCB*>(manager_->GetCCB(nullptr));
    ASSERT_NE(ccb, nullptr);
    std::strcpy(ccb->szStatusText, "status one");
    Event('=', 0);
    EXPECT_EQ(frame_->GetStatusBar().GetPaneText(0), "status one");
    ccb->szStatusText[0] = '\0';
    Event('=', 0);
    EXPECT_EQ(frame_->GetStatusBar().GetPaneText(0), "status one") << "an empty text changes nothing";
}

TEST_F(HostEventTest, PasswordPromptAnswers) {
    struct Case {
        bool ok;
        std::string typed;
        std::string reply;
    };
    for (const Case& c : {Case{true, "", Record("E|PWD||")}, Case{true, "s3cret", Record("E|PWD|s3cret|")},
                          Case{false, "typed", Record("E|CAN||")}}) {
        // The previous answer's posted command runs its course first: without a line the driver
        // reports it in ring 1 (emptied below) and the frame answers that report.
        PumpUntil([] { return false; }, 300);
        manager_->Unlock(100);
        Fill(2, "");
        // "비밀번호" (password) and a label with a bare line feed
        Fill(1, Record("E||\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3|line1\nline2|"));
        std::string title;
        WhenModal([&c, &title](QDialog& dialog) {
            title = platform::Cp949ToUtf8(platform::ToCp949(dialog.windowTitle()));
            dialog.findChild<QLineEdit*>("1005")->setText(QString::fromStdString(c.typed));
            dialog.findChild<QPushButton*>(c.ok ? "1" : "2")->click();
        });
        Event('Q');
        EXPECT_EQ(title, "비밀번호");
        EXPECT_EQ(Pending(1), "");
        EXPECT_EQ(Pending(2), c.reply);
        EXPECT_TRUE(SlotHeld(9));
    }
}

TEST_F(HostEventTest, ServiceCommandTableAndShortRecords) {
    // What each command opens: a modal dialog (its id), the notice text window, or, for the end of
    // a page, the release of the navigator's slot 11.
    struct Case {
        std::string record;
        std::string dialog;
        bool window = false;
        bool pageEnded = false;
    };
    const std::vector<Case> cases = {
        {Record("Z|1|2|3|"), ""},
        {Record("A|s|B|"), ""},
        {Record("A|s|B|PAGE|"), "", false, true},
        {Record("B|21|0|a|b|text|"), "236"},
        {Record("C|s|t|"), ""},
        {Record("C|s|t|text|"), "158"},
        {Record("D||text|"), ""},
        {Record("E|s|t|"), ""},
        {Record("F|10,2|"), ""},
        {Record("F|10,2|text|"), "", true},
        {Record("G|0|1|"), "166"},
    };
    for (const Case& c : cases) {
        manager_->Lock(9);
        manager_->Lock(11);
        sink_->Clear();
        Fill(1, c.record);
        std::string dialog;
        if (!c.dialog.empty()) {
            AnswerDialog(&dialog);
        }
        Event('Q');
        EXPECT_FALSE(SlotHeld(9)) << c.record;
        EXPECT_EQ(SlotHeld(11), !c.pageEnded) << c.record;
        // The record is consumed; a dialog's reply may have brought the driver's answer meanwhile.
        EXPECT_FALSE(Pending(1).starts_with(c.record)) << c.record;
        EXPECT_EQ(dialog, c.dialog) << c.record;
        EXPECT_EQ(frame_->m_pHostWindow != nullptr, c.window) << c.record;
        EXPECT_THAT(sink_->Lines(), IsEmpty()) << c.record;
        frame_->OnCloseHostWindow();
        manager_->Unlock(100);
    }
}

} // namespace
