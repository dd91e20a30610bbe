// connect_dlg_test.cpp: the connect dialog on the frame of an application started headless, with
// the install's pictures and the recording stand-in of the communication driver: what reaches the
// driver's command ring for each step of the login road, the host's answers and the driver's
// texts as they arrive through the router, the checks of Connect, the focus rules, the modem
// driver installer, and a picture of the dialog.
#include "client/shell/tests/app_fixture.h"
#include "tests/support/test_paths.h"

#include "client/connect/connect_dlg.h"
#include "client/connect/connection_records.h"
#include "client/connect/login_select.h"
#include "client/connect/modem_driver.h"
#include "client/connect/services_store.h"
#include "client/connect/tests/recording_driver.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/widgets/notice_board_dlg.h"
#include "client/shell/widgets/text_edit.h"
#include "platform/com/module_loader.h"
#include "platform/registry/registry.h"
#include "platform/sysinfo/system_identity.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Plays complete login attempts against the connect dialog and compares what it sends with the
// calls kept by a recording driver. StartWithDialog must run first in most tests, because it
// fetches the frame, dialog and driver state the other helpers use. TypeLogin and OnConnectButton
// then act for the member, while Raise and Answer act for the driver and the host. Text records
// carry a closing zero, which Record appends. Driver calls and shown prompts pile up during a
// test, so steps clear the calls or compare counts to see only their own effect.
std::string Record(const std::string& text) {
    return text + '\0';
}

// The login packet as the host reads it: the scramble undone.
std::string Unscramble(const std::string& packet) {
    // With an empty packet the loop never runs, so the remainder by n below is never taken with
    // zero.
    const std::size_t n = packet.size();
    std::string plain(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        const auto now = static_cast<unsigned char>(packet[i]);
        const auto next = static_cast<unsigned char>(packet[(i + 1) % n]);
        // Each plain byte is spread over two neighbours: its high half is 15 minus the low half of
        // this byte, its low half is the high half of the next, and the last byte wraps round to
        // the first. The packet 0C 3F gives (15 - 12) and 3, which is 0x33 or '3', then (15 - 15)
        // and 0, which is a zero byte. The unsigned casts keep bytes from 0x80 up from being
        // sign-extended before the shift.
        plain[i] = static_cast<char>(((15 - (now & 0x0F)) << 4) | (next >> 4));
    }
    return plain;
}

// Builds the expected entry for a command record, with the letter in wParam, so that whole call
// lists can be compared in order.
DriverCall Command(char letter, const std::string& record) {
    return {WM_HOSTCOMMAND, static_cast<WPARAM>(letter), record};
}

// The fixture's three pointers are borrowed from the running application. They are null until
// StartWithDialog has run, and dialog_ has to be fetched again once a dialog has ended and a new
// one was opened.
class ConnectDlgTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The recording module is registered before a test calls Start, so that it is in place
        // when the frame's driver control is looked up.
        ASSERT_EQ(platform::RegisterServer(lumo::test::BuildPath(RECORDING_DRIVER_MODULE)), S_OK);
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
        // The first-use access number is confirmed unchanged (its dialog has tests of its own).
        CConnectDlg::Dialogs().accessNumber = [](CConnectDlg&) { return platform::IDOK; };
        // The profiles dialog is cancelled (it has tests of its own).
        CConnectDlg::Dialogs().profiles = [](CConnectDlg&) { return platform::IDCANCEL; };
    }
    void TearDown() override {
        // A test may end before it has started the application, so there may be nothing to stop.
        // Stopping comes before the hooks are cleared, so a running dialog never meets missing
        // hooks. The hooks and the system identity are global and would otherwise carry over into
        // the next test.
        if (app_) {
            Stop();
        }
        CConnectDlg::Dialogs().accessNumber = nullptr;
        CConnectDlg::Dialogs().profiles = nullptr;
        platform::ResetSystemIdentity();
        AppTest::TearDown();
    }

    // Starts the program, which opens the connect dialog.
    void StartWithDialog() {
        Start();
        frame_ = app_->GetMainFrame();
        ASSERT_NE(frame_, nullptr);
        dialog_ = frame_->GetConnectDlg();
        ASSERT_NE(dialog_, nullptr);
        driver_ = RecordingStateOf(frame_->m_wndLinkward.GetControl());
        ASSERT_NE(driver_, nullptr);
    }
    // The LAN profile of the first start (the host on this machine).
    void UseLanProfile() {
        // Only the selection in memory changes and nothing is saved. A later reading of the store
        // therefore goes back to profile 0, which the Setup test checks.
        TheProfileList().nSelected = 1;
        dialog_->ShowPortText();
    }
    void TypeLogin(const std::string& memberId, const std::string& password) {
        // Member IDs are given as CP949 bytes and converted here for the Qt field; the password
        // goes to its field as it is.
        Combo()->setEditText(platform::FromCp949(memberId));
        Password()->SetText(password);
    }
    // What the driver raises: the record goes into its service-data ring and the event reaches the
    // message target through the router.
    void Raise(char letter, const std::string& record, LONG subCode = 0) {
        platform::Control* driver = frame_->m_wndLinkward.GetControl();
        // The arguments are the event letter, the address of the record, its length and the
        // sub-code. The length travels separately because records contain zero bytes. Only the
        // address is passed, so record has to stay alive during the call.
        std::array<Variant, 4> args{Variant(static_cast<LONG>(static_cast<unsigned char>(letter))),
                                    Variant(reinterpret_cast<LPARAM>(record.data())),
                                    Variant(static_cast<LONG>(record.size())), Variant(subCode)};
        ASSERT_EQ(driver->Invoke(dispidRecordingPost, DISPATCH_METHOD, args, nullptr), S_OK);
        // Running the queued events here means the dialog has already reacted when Raise returns,
        // and tests can check the result on the next line.
        DrainEvents();
    }
    // Connect with GUEST on the LAN profile, answered "PORT"; the calls so far are forgotten.
    void ConnectAsGuest() {
        // GUEST is accepted without a password, and the LAN profile needs no modem, so this is the
        // shortest way to an open attempt. The PORT text makes the dialog send a command of its
        // own; clearing the calls at the end drops that and the reset, so later lists start empty.
        UseLanProfile();
        TypeLogin("GUEST", "");
        dialog_->OnConnectButton();
        Raise('A', Record("PORT|LAN-localhost|"));
        ASSERT_TRUE(dialog_->IsConnecting());
        driver_->calls.clear();
    }
    void Answer(const std::string& answer) {
        // Host answers are taken only in a graphical session, so the status is set first; without
        // it the record would stay in the ring, as the accepted-login test shows.
        g_pServiceManager->ServiceStatus(103, 4, 'G');
        Raise('C', Record(answer));
    }
    // The login packet the driver received last, unscrambled.
    std::string LastPacket() const {
        // Searching from the back finds the newest packet even when other commands followed it.
        // The result is empty when no packet was sent, which tests can tell from a real one.
        for (auto call = driver_->calls.rbegin(); call != driver_->calls.rend(); ++call) {
            if (call->msg == WM_HOSTCOMMAND && call->wParam == 'B') {
                return Unscramble(call->record);
            }
        }
        return {};
    }

    // Controls are found by object name, which is the control's number in decimal.
    QComboBox* Combo() const { return dialog_->findChild<QComboBox*>("1196"); }
    CTextEdit* Password() const { return dialog_->findChild<CTextEdit*>("1197"); }
    QPushButton* Button(UINT id) const { return dialog_->findChild<QPushButton*>(QString::number(id)); }
    std::vector<bool> Buttons() const {
        // The order is 1, 2, 1000, so {false, true, false} means that only button 2 can be
        // pressed, as during an attempt.
        return {Button(1)->isEnabled(), Button(2)->isEnabled(), Button(1000)->isEnabled()};
    }
    std::string Status() const { return platform::Cp949ToUtf8(dialog_->GetStatusText()); }
    bool DialogGone() {
        // The dialog goes away through the event loop and not inside the call that ends it, so the
        // frame's pointer is polled while events run.
        return PumpUntil([this] { return frame_->GetConnectDlg() == nullptr; });
    }

    CMainFrame* frame_ = nullptr;
    CConnectDlg* dialog_ = nullptr;
    RecordingDriverState* driver_ = nullptr;
};

// The length of 7 counts the six characters and the closing zero; without it the constructor would
// stop at the zero and the comparison with the sent record would fail.
const std::string kReset("RESET|\0", 7);
const std::vector<bool> kAllEnabled{true, true, true};

TEST_F(ConnectDlgTest, StartUpOpensTheDialogAsTheMessageTarget) {
    StartWithDialog();
    EXPECT_EQ(g_pServiceManager->m_pMsgTarget, dialog_->GetSafeHwnd());
    EXPECT_TRUE(frame_->IsConnectDlgActive());
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(dialog_->size(), QSize(424, 336)) << "the background picture's size";
    EXPECT_EQ(Combo()->geometry(), QRect(116, 263, 119, 14));
    EXPECT_EQ(Password()->geometry(), QRect(116, 300, 118, 17));
    EXPECT_EQ(Button(1)->geometry(), QRect(255, 260, 52, 56));
    EXPECT_EQ(Button(2)->geometry(), QRect(310, 260, 52, 56));
    EXPECT_EQ(Button(1000)->geometry(), QRect(365, 260, 52, 56));
    EXPECT_EQ(dialog_->findChild<QWidget*>("1066")->geometry(), QRect(4, 240, 416, 18));
    EXPECT_EQ(Status(), "처음 접속하시는 분은 회원 ID에 '신규가입'을 입력하십시오.");
    EXPECT_EQ(platform::Cp949ToUtf8(dialog_->GetMemberId()), "신규가입");
    // The list offers the new-member entry and GUEST even before any login has been saved.
    EXPECT_EQ(Combo()->count(), 2);
    EXPECT_EQ(Combo()->itemText(1), "GUEST");
    // The port pane: the saved member number and the dial-up profile's port.
    CStatusBar& bar = frame_->GetStatusBar();
    EXPECT_EQ(platform::Cp949ToUtf8(bar.GetPaneText(bar.CommandToIndex(ID_INDICATOR_PORT))),
              "신규가입 / COM1-56000");
    EXPECT_THAT(ShownTexts(), ::testing::IsEmpty());
}

TEST_F(ConnectDlgTest, MissingBackgroundEndsTheLoginRoad) {
    // The picture is removed before the start, because the dialog loads it while opening.
    // StartWithDialog is not used here, as it insists on a dialog that stays.
    fs::remove(root_ / "IMAGE" / "LOGIN.BMP");
    Start();
    frame_ = app_->GetMainFrame();
    EXPECT_THAT(ShownTexts(), ElementsAre("LOGIN.BMP 파일을 찾을 수 없습니다"));
    EXPECT_EQ(platform::Cp949ToUtf8(prompts_->Shown()[0].caption), "오류");
    EXPECT_TRUE(DialogGone());
    EXPECT_EQ(g_pServiceManager->m_pMsgTarget, frame_->GetSafeHwnd());
}

TEST_F(ConnectDlgTest, ConnectSendsResetAndPortIsAnsweredWithA) {
    StartWithDialog();
    UseLanProfile();
    TypeLogin("GUEST", "");
    dialog_->OnConnectButton();
    // Connect itself sends only the reset record. The login packet has to wait until the host asks
    // for it with event '4'.
    EXPECT_THAT(driver_->calls, ElementsAre(Command('2', kReset)));
    EXPECT_EQ(driver_->block.cConnType, 1) << "the block is filled before the connect record";
    EXPECT_STREQ(driver_->block.szHostAddress, "localhost");
    EXPECT_TRUE(dialog_->IsConnecting());
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false}));

    Raise('A', Record("PORT|LAN-localhost|"));
    // The list still holds the reset record from above, so this also proves the order of the two
    // commands.
    EXPECT_THAT(driver_->calls, ElementsAre(Command('2', kReset), Command('3', Record("A"))));
    EXPECT_EQ(Status(), "LAN-localhost");
    EXPECT_TRUE(driver_->serviceRing.empty()) << "the record is consumed";

    // Driver texts: progress on the status line, an error ends the attempt.
    Raise('A', Record("OK|connected|"));
    EXPECT_EQ(Status(), "LAN-localhost") << "OK changes nothing";
    // NOK shows its text but leaves the attempt running; ERR further down is what ends it.
    Raise('A', Record("NOK|no answer|"));
    EXPECT_EQ(Status(), "no answer");
    Raise('A', Record("DIAL|ignored|"));
    EXPECT_EQ(Status(), "DIAL") << "the keyword itself";
    // The text of ERR stands in the third field, after an empty one, unlike the other keywords,
    // which have theirs in the second.
    Raise('A', Record("ERR||the host refused|"));
    EXPECT_EQ(Status(), "the host refused");
    EXPECT_FALSE(dialog_->IsConnecting());
    EXPECT_EQ(Buttons(), kAllEnabled);
}

TEST_F(ConnectDlgTest, LoginPromptIsAnsweredWithThePacket) {
    StartWithDialog();
    ConnectAsGuest();
    // The sub-code decides the packet's form: 'A' asks for the system information and gives a
    // packet starting with "3", while 0 gives the short one starting with "2".
    Raise('4', "", 'A');
    const std::string withInfo = LastPacket();
    ASSERT_FALSE(withInfo.empty());
    EXPECT_EQ(withInfo.substr(0, 2), std::string("3\0", 2)) << "with the system information";
    // The system information depends on the machine running the test, so only the login part is
    // searched for. The short packet below has no such part and is compared whole.
    EXPECT_NE(withInfo.find(Record("LOGIN|text|GUEST|") + Record("PASSWD|text||")), std::string::npos);
    EXPECT_EQ(driver_->calls.back().wParam, 'B');

    Raise('4', "", 0);
    const std::string plain = LastPacket();
    EXPECT_EQ(plain, std::string("2\0", 2) + Record("LOGIN|text|GUEST|") + Record("PASSWD|text||"));
}

TEST_F(ConnectDlgTest, AcceptedLoginEndsTheDialogAndKeepsTheUserGroup) {
    StartWithDialog();
    ConnectAsGuest();
    // Outside a graphical session the answer waits in the ring.
    Raise('C', Record("A01|"));
    EXPECT_EQ(driver_->serviceRing, Record("A01|"));
    EXPECT_NE(frame_->GetConnectDlg(), nullptr);

    // The waiting record is removed so that the next answer is the only one in the ring.
    driver_->serviceRing.clear();
    Answer("A01|");
    EXPECT_TRUE(DialogGone());
    EXPECT_EQ(g_pServiceManager->m_pMsgTarget, frame_->GetSafeHwnd());
    EXPECT_FALSE(frame_->IsConnectDlgActive());
    // In "A01|" the letter accepts the login and the characters up to the bar are the user group,
    // which is kept in the service manager and in the profile.
    EXPECT_EQ(g_pServiceManager->m_strUserGroupType, "01");
    EXPECT_EQ(app_->GetProfileString("GoEntry", "UserGroupType"), "01");
}

TEST_F(ConnectDlgTest, AnswerWithoutGroupAndUnexpectedLetters) {
    StartWithDialog();
    ConnectAsGuest();
    Answer("X|");
    EXPECT_THAT(driver_->calls, ElementsAre(Command('3', Record("B")))) << "an unknown answer cancels";
    EXPECT_EQ(Status(), " ");
    // An accepting answer still ends the dialog after the cancel above, and without characters
    // behind the letter the group is empty.
    Answer("A|");
    EXPECT_TRUE(DialogGone());
    EXPECT_EQ(g_pServiceManager->m_strUserGroupType, "");
}

TEST_F(ConnectDlgTest, RefusalsKeepTheLineAndTheNextConnectSendsOnlyThePacket) {
    const struct {
        std::string answer;
        std::string message;
    } cases[] = {
        {"B|", "등록이 안 된 회원 ID입니다."},
        {"C|", "비밀번호가 맞지 않습니다."},
        {"E|", "GUEST는 접속할 수 없습니다."},
    };
    StartWithDialog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // A refusal keeps the line open, so only the first pass has to connect. The later ones go
        // on with the same attempt, which is the behaviour under test.
        if (!dialog_->IsConnecting()) {
            ConnectAsGuest();
        }
        // The host's prompt comes before its answer, as in a real login. Its sub-code 0 also
        // settles that the packet sent again below starts with "2".
        Raise('4', "", 0);
        Answer(c.answer);
        ASSERT_FALSE(ShownTexts().empty());
        EXPECT_EQ(ShownTexts().back(), c.message);
        EXPECT_EQ(platform::Cp949ToUtf8(prompts_->Shown().back().caption), "안내");
        EXPECT_TRUE(dialog_->IsConnecting());
        EXPECT_TRUE(Button(1)->isEnabled());

        driver_->calls.clear();
        dialog_->OnConnectButton();
        ASSERT_EQ(driver_->calls.size(), 1u) << "no connect record, only the packet";
        EXPECT_EQ(driver_->calls[0].wParam, 'B');
        EXPECT_EQ(LastPacket().substr(0, 2), std::string("2\0", 2)) << "without the system information";
    }
    EXPECT_EQ(dialog_->focusWidget(), Password()) << "a wrong password puts the focus there";
}

TEST_F(ConnectDlgTest, IdInUseAsksWhetherToLogInAgain) {
    StartWithDialog();
    ConnectAsGuest();
    // The reply has to be queued first, because the question is asked and answered inside Answer.
    prompts_->QueueReply(platform::IDYES);
    Answer("D|");
    EXPECT_THAT(
        ShownTexts(),
        ElementsAre("현재의 ID는 다른 사용자가 이미 사용중입니다.\n이전 접속을 끊고 다시 접속하시겠습니까?"));
    EXPECT_EQ(prompts_->Shown()[0].type & platform::MB_TYPEMASK, platform::MB_YESNO);
    ASSERT_EQ(driver_->calls.size(), 1u);
    EXPECT_EQ(driver_->calls[0].wParam, 'B') << "Yes sends the packet again";

    // A second refusal while the question is open shows nothing.
    driver_->calls.clear();
    int asked = 0;
    // This hook replaces the fixture's recorder so that it can act while the question is open. The
    // first prompt puts a refusal into the ring and delivers it at once, inside the outer call. If
    // the dialog showed that one too, asked would reach 2. The previous hook is kept and put back
    // afterwards, since the recorder belongs to the fixture.
    platform::PromptHook recorder = platform::SetPromptHook([&](const platform::PromptRequest&) {
        if (++asked == 1) {
            driver_->serviceRing += Record("B|");
            dialog_->OnHostEvent('C', 0);
        }
        return platform::IDNO;
    });
    g_pServiceManager->ServiceStatus(103, 4, 'G');
    driver_->serviceRing += Record("D|");
    g_pServiceManager->ServiceStatus(103, 4, 'G');
    // The event is delivered straight to the dialog and not through Raise, so the nested delivery
    // in the hook and this one take the same direct path.
    dialog_->OnHostEvent('C', 0);
    platform::SetPromptHook(recorder);
    EXPECT_EQ(asked, 1);
    EXPECT_THAT(driver_->calls, ElementsAre(Command('3', Record("B")))) << "No cancels the attempt";
    EXPECT_FALSE(dialog_->IsConnecting());
}

TEST_F(ConnectDlgTest, NoticeAnswers) {
    StartWithDialog();
    ConnectAsGuest();
    // Each notice board that opens is read and closed.
    std::vector<std::string> boards;
    QTimer closer;
    // A notice board is modal and keeps Answer from returning. The timer still fires in the
    // board's own event loop, notes its object name and text, and closes it; without the timer the
    // test would hang.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* board = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            const auto* text = board->findChild<QPlainTextEdit*>("1276");
            boards.push_back(board->objectName().toStdString() + ":" +
                             (text ? text->toPlainText().toStdString() : std::string()));
            board->accept();
        }
    });
    closer.start(10);

    // Any other kind: handed to the frame through the profile, which shows it on its notice board
    // (lines ending CR LF) and clears it.
    Answer("F|\xB0\xF8\xC1\xF6|line one\nline two\r|");
    // The record's lone \n and its final \r both arrive as line ends, so the shown text has two
    // complete lines.
    EXPECT_THAT(boards, ElementsAre("227:line one\nline two\n"));
    EXPECT_EQ(app_->GetProfileString("Services", "\xBE\xCB\xB8\xB2"), "");
    EXPECT_THAT(ShownTexts(), ::testing::IsEmpty());

    // A suspended ID: the dialog's own notice board shows the text.
    boards.clear();
    // The kind carries a number at its end and is still recognised, so it is not compared as a
    // whole.
    Answer("F|\xBA\xD2\xB7\xAE\xC1\xDF\xC1\xF6 30|you are suspended|");
    EXPECT_THAT(boards, ElementsAre("227:you are suspended"));
    EXPECT_EQ(Status(), "이용할 수 없는 ID입니다.");
    EXPECT_TRUE(Button(1)->isEnabled());
}

TEST_F(ConnectDlgTest, LineLostAndCancel) {
    StartWithDialog();
    ConnectAsGuest();
    Raise('5', Record("gone"));
    // The dialog passes the loss on to the driver as an event with an empty record and sends no
    // hang-up command, since the line is already gone.
    EXPECT_THAT(driver_->calls, ElementsAre(DriverCall{WM_HOSTEVENT, '5', {}}));
    EXPECT_TRUE(driver_->serviceRing.empty());
    EXPECT_EQ(Status(), "접속이 끊어졌습니다.");
    EXPECT_FALSE(dialog_->IsConnecting());
    EXPECT_EQ(Buttons(), kAllEnabled);

    // Cancel while connecting hangs up; Cancel otherwise ends the road.
    driver_->calls.clear();
    // The fields still hold GUEST from the first attempt, so Connect can start again without
    // typing.
    dialog_->OnConnectButton();
    dialog_->OnCancel();
    EXPECT_THAT(driver_->calls, ElementsAre(Command('2', kReset), Command('3', Record("B"))));
    EXPECT_FALSE(dialog_->IsConnecting());
    EXPECT_NE(frame_->GetConnectDlg(), nullptr);
    dialog_->OnCancel();
    EXPECT_TRUE(DialogGone());
    EXPECT_EQ(g_pServiceManager->m_pMsgTarget, frame_->GetSafeHwnd());
}

TEST_F(ConnectDlgTest, ConnectChecksTheIdAndPassword) {
    StartWithDialog();
    UseLanProfile();
    // The cases share one dialog, so each must leave it idle for the next. The bar is refused in
    // an ID because it separates the fields of the login record. Lower-case "guest" passes without
    // a password, so the name is compared without regard to case. In "p\x01w" the escape ends
    // before the w, which is no hexadecimal digit.
    const struct {
        std::string memberId, password;
        std::string message; // empty: the connection starts
        UINT focus;
    } cases[] = {
        {"", "", "회원 ID를 입력하여 주십시오.", CConnectDlg::IDC_MEMBER_ID},
        {"member", "", "비밀번호를 입력하여 주십시오.", CConnectDlg::IDC_PASSWORD},
        {"mem|ber", "pw", "회원 ID에 사용할 수 없는 문자가 있습니다.", CConnectDlg::IDC_MEMBER_ID},
        {"member", "p\x01w", "비밀번호에 사용할 수 없는 문자가 있습니다.", CConnectDlg::IDC_PASSWORD},
        {"guest", "", "", 0},
        {"\xBD\xC5\xB1\xD4\xB0\xA1\xC0\xD4", "", "", 0}, // "신규가입"
        {"member", "secret", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memberId);
        // Shown prompts are never cleared in the loop, so each case compares with the count it
        // started from.
        const std::size_t before = prompts_->Shown().size();
        driver_->calls.clear();
        TypeLogin(c.memberId, c.password);
        dialog_->OnConnectButton();
        if (c.message.empty()) {
            EXPECT_EQ(prompts_->Shown().size(), before);
            EXPECT_THAT(driver_->calls, ElementsAre(Command('2', kReset)));
            // Cancelling brings the dialog back to idle; otherwise the next case would press
            // Connect during an open attempt.
            dialog_->CancelConnection();
            continue;
        }
        ASSERT_EQ(prompts_->Shown().size(), before + 1);
        EXPECT_EQ(ShownTexts().back(), c.message);
        EXPECT_TRUE(driver_->calls.empty()) << "nothing is sent";
        EXPECT_EQ(dialog_->focusWidget()->objectName(), QString::number(c.focus));
        EXPECT_EQ(Buttons(), kAllEnabled);
    }
}

TEST_F(ConnectDlgTest, FocusFollowsTheSavedLogin) {
    StartWithDialog();
    QWidget* focus = dialog_->focusWidget();
    // Qt may report either the combo box or the line edit inside it as the focus widget, so both
    // count.
    EXPECT_TRUE(focus == Combo() || focus == Combo()->lineEdit()) << "new member: the member ID";

    // A saved login without its password, then one with it.
    const struct {
        std::string password;
        UINT focus;
    } cases[] = {{"", CConnectDlg::IDC_PASSWORD}, {"secret", CConnectDlg::IDC_CONNECT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        // The table entry is const, so the selection gets a copy it may change.
        std::string password = c.password;
        SelectLoginById("member", true, password);
        // Password saving must be on before the login is saved, or "secret" would not come back in
        // the second case. The save in turn comes before the dialog is closed, because the next
        // dialog takes its fields from the store.
        TheLoginList().SavePasswords = 1;
        ASSERT_TRUE(SaveSelectedLogin());
        dialog_->OnCancel();
        ASSERT_TRUE(DialogGone());
        frame_->SendMessage(WM_COMMAND, ID_CONNECT, 0);
        // The old dialog has ended, so the pointer must be replaced before any helper uses it.
        dialog_ = frame_->GetConnectDlg();
        ASSERT_NE(dialog_, nullptr);
        EXPECT_EQ(platform::Cp949ToUtf8(dialog_->GetMemberId()), "member");
        EXPECT_EQ(Password()->GetText(), c.password);
        focus = dialog_->focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), QString::number(c.focus));
    }
}

TEST_F(ConnectDlgTest, DiallingTextsRunTheElapsedTimeClock) {
    StartWithDialog();
    ConnectAsGuest();
    // "☎ 접속 번호 (01433) 으로 연결 중입니다."
    Raise('A', Record("MSG|\xA2\xCF \xC0\xFC\xC8\xAD (01433) \xBF\xAC\xB0\xE1|"));
    // The timer message is delivered by hand, so the clock moves on by exactly one second per call
    // and the test need not wait.
    dialog_->WindowProc(WM_TIMER, CConnectDlg::kClockTimer, 0);
    EXPECT_EQ(Status(), "01433 [1초 경과]");
    dialog_->WindowProc(WM_TIMER, CConnectDlg::kClockTimer, 0);
    EXPECT_EQ(Status(), "01433 [2초 경과]");
    Raise('A',
          Record("MSG|\xC0\xCE\xC1\xF5\xC0\xCC \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9.|")); // "인증이
                                                                                              // 되었습니다."
    EXPECT_EQ(Status(), "인증이 되었습니다.");
    // KillTimer fails for a timer that does not exist, which proves that a text without a number
    // has ended the clock.
    EXPECT_FALSE(KillTimer(dialog_->GetSafeHwnd(), CConnectDlg::kClockTimer)) << "the clock has stopped";
}

TEST_F(ConnectDlgTest, SetupHangsUpAndReadsTheStoreAgain) {
    StartWithDialog();
    ConnectAsGuest();
    // The fixture answers the profiles dialog with Cancel, so the hang-up and the fresh reading
    // happen even when nothing was changed there.
    dialog_->OnSetupButton();
    EXPECT_THAT(driver_->calls, ElementsAre(DriverCall{WM_LINEHANGUP, 0, {}}));
    EXPECT_FALSE(dialog_->IsConnecting());
    EXPECT_EQ(Buttons(), kAllEnabled);
    EXPECT_EQ(platform::Cp949ToUtf8(dialog_->GetMemberId()), "GUEST") << "the saved selection";
    EXPECT_EQ(TheProfileList().nSelected, 0) << "the in-memory choice of the LAN profile is dropped";
}

TEST_F(ConnectDlgTest, FirstStartStoresTheServiceModemAndItsLackStartsTheInstaller) {
    StartWithDialog();
    char port[kModemPortTextSize] = {};
    ASSERT_TRUE(FindModemPort(port)) << "a dial-up profile can connect";
    EXPECT_STREQ(port, "COM1");
    // The dial-up profile is still selected here, since UseLanProfile is not called; only such a
    // profile needs the modem.
    TypeLogin("GUEST", "");
    dialog_->OnConnectButton();
    EXPECT_THAT(driver_->calls, ElementsAre(Command('2', kReset)));
    dialog_->CancelConnection();

    // Without the modem: the installer from the program folder, with the window handle.
    ASSERT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\Modem\\0000"),
              ERROR_SUCCESS);
    driver_->calls.clear();
    dialog_->OnConnectButton();
    EXPECT_THAT(ShownTexts(), ElementsAre("모뎀 설치 프로그램(INSMDM.EXE)을 찾을 수가 없습니다.\n\n"
                                          "새로 설치하거나 복사하십시오."));
    EXPECT_TRUE(driver_->calls.empty());
    EXPECT_EQ(Buttons(), kAllEnabled);

    const fs::path arguments = tmp_ / "installer-arguments";
    // The installer is a shell script that writes its arguments to a file, so the test can read
    // what it was started with. It needs the execute permission set below before it can run.
    const fs::path installer =
        WriteRootFile("BIN/INSMDM.EXE", "#!/bin/sh\nprintf '%s' \"$*\" > '" + arguments.string() + "'\n");
    fs::permissions(installer, fs::perms::owner_all);
    dialog_->OnConnectButton();
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false})) << "until the installer ends";
    // The installer is a separate process, so its end is awaited with events running, for up to
    // 5000 milliseconds.
    ASSERT_TRUE(PumpUntil([&] { return Buttons() == kAllEnabled; }, 5000));
    EXPECT_EQ(ReadFile(arguments), std::to_string(dialog_->GetSafeHwnd().Id()));
    EXPECT_EQ(
        ShownTexts().back(),
        "Veskaro 모뎀 드라이버를 설치 하였습니다.\n\n접속이 안 되는 경우 시스템을 다시 시작해야 합니다.");

    // The NT family never asks for the installer.
    platform::SystemIdentity nt = platform::GetSystemIdentity();
    // Only the platform is changed and the modem key is still missing, so the reset record proves
    // that the modem check is skipped on NT. TearDown restores the identity.
    nt.platformId = platform::VER_PLATFORM_WIN32_NT;
    platform::SetSystemIdentity(nt);
    dialog_->OnConnectButton();
    EXPECT_THAT(driver_->calls, ElementsAre(Command('2', kReset)));
}

TEST_F(ConnectDlgTest, PictureOfTheDialog) {
    StartWithDialog();
    UseLanProfile();
    TypeLogin("GUEST", "");
    dialog_->OnConnectButton();
    // The PORT text gives the status line something to show, and the open attempt puts the Connect
    // button into its disabled state for the picture.
    Raise('A', Record("PORT|\xC1\xA2\xBC\xD3 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9|")); // "접속 중입니다"
    const QImage picture = dialog_->grab().toImage();
    ASSERT_TRUE(picture.save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/connect_dlg.png"));
    // The dialog's pictures are held at 8 bits per pixel.
    const QImage background =
        QImage(QString::fromStdString(lumo::test::StageRoot() + "/IMAGE") + "/LOGIN.BMP")
            .convertToFormat(QImage::Format_Indexed8);
    EXPECT_EQ(picture.pixel(2, 2), background.pixel(2, 2)) << "the background picture";
    // The status line starts at (4, 240), so this point lies two pixels inside it, clear of the
    // text.
    EXPECT_EQ(QColor(picture.pixel(6, 242)), QColor(Qt::white)) << "the status line";
    const QImage connect3 =
        QImage(QString::fromStdString(lumo::test::StageRoot() + "/IMAGE") + "/CONNECT3.BMP")
            .convertToFormat(QImage::Format_Indexed8);
    // The button's corner is at (255, 260), so the same offset of (26, 2) is read in the dialog
    // and in the button's own picture.
    EXPECT_EQ(picture.pixel(255 + 26, 260 + 2), connect3.pixel(26, 2)) << "Connect is disabled";
}

} // namespace
