// relogin_dlg_test.cpp: the re-login dialog against a recording stand-in of the session: what it
// sends ("LOG|", then the login packet), how it shows the host's answers, its three results, Cancel
// while a request is out, the checks before anything is sent, and the events it passes on.
#include "store_fixture.h"
#include "tests/support/test_paths.h"

#include "client/connect/profile_record.h"
#include "client/connect/relogin_dlg.h"
#include "client/session/session_messages.h"
#include "client/shell/widgets/password_edit.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/text/cp949.h"
#include "tests/support/service_records.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The session as the dialog sees it: records every request and hands out the host's answers
// queued by the test.
class RecordingHost : public CReloginHost {
public:
    // One request as sent. The bytes are an owned copy made by length, so zeros inside a packet
    // survive until the comparison.
    struct Command {
        std::string bytes;
        char letter;
        LONG option;
    };

    // Plays the frame behind the dialog. It logs the letters of host events and answers 77, a
    // value a test can recognise when the dialog passes the frame's result back.
    class MainWindow : public MessageWindow {
    public:
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM) override {
            if (msg == WM_HOSTEVENT) {
                events.push_back(static_cast<char>(wParam));
            }
            return 77;
        }
        std::vector<char> events;
    };

    // Targets are kept in order, so a test sees the dialog take the session's messages and later
    // give them up with null.
    void SetMsgTarget(HWND window) override { targets.push_back(window); }
    HWND GetMainWnd() override { return main.GetSafeHwnd(); }
    void SendHostCommand(const char* data, LONG length, char letter, LONG option) override {
        commands.push_back({std::string(data, static_cast<std::size_t>(length)), letter, option});
    }
    LPARAM GetSvcData(char** data, LONG* length, short option) override {
        return records.Get(data, length, option);
    }
    // Tests expect the records to be empty after an answer, so the dialog has to take out even a
    // record it ignores.
    void UpdateSvcData(LONG count) override { records.Take(count); }
    BOOL SendTopMenu() override {
        // Counted whether or not the request succeeds, so a test can tell how often the dialog
        // asked again after a FALSE.
        ++topMenuAsked;
        return navigatorHasTop ? TRUE : FALSE;
    }
    void LoginAccepted(const std::string& memberId, const std::string& userGroupType) override {
        accepted.emplace_back(memberId, userGroupType);
    }

    // A record of the host as the ring holds it, with its zero.
    void Answer(const std::string& text) { records.push_back(text + std::string(1, '\0')); }

    std::vector<Command> commands;
    ServiceRecords records;
    std::vector<HWND> targets;
    std::vector<std::pair<std::string, std::string>> accepted;
    int topMenuAsked = 0;
    bool navigatorHasTop = true;
    MainWindow main;
};

// The login packet with its nibble scramble undone.
std::string Unscramble(const std::string& out) {
    std::string in(out.size(), '\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto now = static_cast<unsigned char>(out[i]);
        const auto next = static_cast<unsigned char>(out[(i + 1) % out.size()]);
        // The inverted low nibble of this byte becomes the high one, and the high nibble of the
        // next byte the low one. Bytes BD 1C give 21 (D becomes 2, then 1) and, wrapping round to
        // the first byte, 3B. An empty input never enters the loop, so the modulo above cannot
        // divide by zero.
        in[i] = static_cast<char>((((now & 0x0F) ^ 0x0F) << 4) | (next >> 4));
    }
    return in;
}

std::string Packet(const std::string& id, const std::string& password) {
    // The explicit length 2 keeps the zero after "2", which would otherwise end the literal. Each
    // field then closes with "|" and a zero, so the ID "bob" gives "LOGIN|text|bob|" and a zero.
    return std::string("2\0", 2) + "LOGIN|text|" + id + "|" + std::string(1, '\0') + "PASSWD|text|" +
           password + "|" + std::string(1, '\0');
}

// Length 5 counts the four visible characters and the zero; without it the string would stop at
// four and match no sent command.
const std::string kLogout("LOG|\0", 5);

std::string Cp949(const char* utf8) {
    return platform::Utf8ToCp949(utf8);
}

// Seeds the store with two saved logins, "alice" selected, and owns the host and the prompt
// recorder. The dialogs are locals of the tests, so they are gone before the host they refer to.
class ReloginDlgTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        SaveLogins({{"alice", "pw1"}, {"bob", ""}}, 0);
    }

    // The saved logins (newest first) and the selected one, as the dialog finds them.
    void SaveLogins(std::initializer_list<std::pair<const char*, const char*>> logins, int selected) {
        // The global lists are filled only in order to be saved and are freed again at the end, so
        // the dialog has to load the logins from the store and cannot find them in memory.
        FreeProfiles();
        for (const auto& [id, password] : logins) {
            auto login = std::make_unique<SAVED_LOGIN>();
            Set(login->szMemberId, id);
            Set(login->szPassword, password);
            TheLoginList().logins.push_back(std::move(login));
        }
        TheLoginList().nSelected = selected;
        TheLoginList().SavePasswords = 1;
        auto profile = std::make_unique<CONNECTION_PROFILE>();
        MakeDefaultProfile(*profile);
        TheProfileList().profiles.push_back(std::move(profile));
        ASSERT_TRUE(SaveSelectedLogin());
        ASSERT_TRUE(SaveConnectionProfiles());
        FreeProfiles();
    }

    QComboBox* MemberId(CReloginDlg& dialog) { return dialog.findChild<QComboBox*>("1009"); }
    CPasswordEdit* Password(CReloginDlg& dialog) { return dialog.findChild<CPasswordEdit*>("1010"); }
    QString Status(CReloginDlg& dialog) { return dialog.findChild<QPlainTextEdit*>("1008")->toPlainText(); }
    void Click(CReloginDlg& dialog, int id) { dialog.findChild<QPushButton*>(QString::number(id))->click(); }

    // Types over the ID without choosing a list entry. The password goes in as CP949 bytes, while
    // the ID stays a QString.
    void Enter(CReloginDlg& dialog, const char* id, const char* password) {
        MemberId(dialog)->setEditText(QString::fromUtf8(id));
        Password(dialog)->SetPassword(Cp949(password));
    }
    LRESULT HostEvent(CReloginDlg& dialog, char event, const char* record = nullptr) {
        // The record is queued first because the dialog reads it while handling the event. A null
        // record sends the event with nothing pending; "" queues a lone zero, which is a different
        // case. SendMessage returns after the handler, so checks can follow directly.
        if (record) {
            host_.Answer(record);
        }
        return ::SendMessage(dialog.GetSafeHwnd(), WM_HOSTEVENT, static_cast<WPARAM>(event), 0);
    }

    // Runs the dialog modally with the steps played inside its loop; a dialog that the steps do
    // not end is closed with 99 after a while, so a fault cannot hang the run.
    int RunModal(CReloginDlg& dialog, const std::function<void()>& steps) {
        QTimer::singleShot(0, &dialog, steps);
        // 99 is none of the results the tests expect (IDOK, IDCANCEL, -1), so a run that timed out
        // fails its comparison.
        QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(99); });
        return dialog.DoModal();
    }

    RecordingHost host_;
    platform::PromptRecorder prompts_;
};

TEST_F(ReloginDlgTest, LogsOutThenLogsInAndEndsWithOk) {
    CReloginDlg dialog(host_);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(MemberId(dialog)->count(), 2);
        EXPECT_EQ(MemberId(dialog)->currentText(), "alice");
        EXPECT_EQ(Password(dialog)->GetPassword(), "pw1");
        // This ID is in neither saved login, so the check of the store at the end passes only if
        // the dialog saved it.
        Enter(dialog, "carol", "secret");
        Click(dialog, platform::IDOK);
        // A failed ASSERT leaves only the lambda; the dialog then stays open until the timer in
        // RunModal closes it.
        ASSERT_EQ(host_.commands.size(), 1u);
        EXPECT_EQ(host_.commands[0].bytes, kLogout);
        EXPECT_EQ(host_.commands[0].letter, 'U');
        EXPECT_EQ(Status(dialog), QString::fromUtf8("재접속 중..."));
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        // The "1" permits the new login, and the dialog sends the packet while handling this
        // event, with no second click.
        HostEvent(dialog, 'K', "LOG|1|");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "an answer ends the wait";
        ASSERT_EQ(host_.commands.size(), 2u);
        EXPECT_EQ(Unscramble(host_.commands[1].bytes), Packet("carol", "secret"));
        EXPECT_EQ(host_.commands[1].letter, 'B');
        EXPECT_EQ(host_.commands[1].option, 1) << "the zeros of the packet are sent";
        EXPECT_EQ(Status(dialog), QString::fromUtf8("회원 ID, 비밀번호 검사중 !"));

        // "A" accepts the login, and the rest of that field, "07", reaches LoginAccepted as the
        // group type together with the ID.
        HostEvent(dialog, 'C', "A07|carol|x|");
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(host_.accepted, (std::vector<std::pair<std::string, std::string>>{{"carol", "07"}}));
    EXPECT_EQ(host_.targets, (std::vector<HWND>{dialog.GetSafeHwnd(), nullptr}));
    EXPECT_TRUE(host_.records.empty());
    EXPECT_EQ(Raw("", services::kMemberId)->bytes, std::string("carol\0", 6)) << "the new login is saved";
    EXPECT_TRUE(TheLoginList().logins.empty()) << "the lists are freed when the dialog ends";
    EXPECT_TRUE(prompts_.Shown().empty());
}

TEST_F(ReloginDlgTest, CancelWaitsForTheAnswer) {
    CReloginDlg dialog(host_);
    const int result = RunModal(dialog, [&] {
        Click(dialog, platform::IDOK);
        ASSERT_EQ(host_.commands.size(), 1u);
        Click(dialog, platform::IDCANCEL);
        // QDialog also comes here on Escape, so the button and the keyboard path are both tried.
        dialog.reject();
        EXPECT_TRUE(dialog.isVisible()) << "Cancel is ignored while LOG| awaits its answer";
        // A "0" ends the wait without permitting a login: no packet follows, and Cancel works
        // again.
        HostEvent(dialog, 'K', "LOG|0|");
        EXPECT_EQ(Status(dialog), QString::fromUtf8("재접속 할 수 없습니다 !"));
        Click(dialog, platform::IDCANCEL);
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_EQ(host_.commands.size(), 1u);
}

TEST_F(ReloginDlgTest, RefusalThenOkSendsOnlyThePacketAndCancelGivesUp) {
    CReloginDlg dialog(host_);
    const int result = RunModal(dialog, [&] {
        Click(dialog, platform::IDOK);
        HostEvent(dialog, 'K', "LOG|1|");
        HostEvent(dialog, 'C', "C|alice|x|");
        EXPECT_EQ(Status(dialog), QString::fromUtf8("비밀번호가 틀립니다."));

        Password(dialog)->SetPassword("pw2");
        // The host has already confirmed LOG|, so this OK goes straight to the packet. The
        // commands are then LOG|, packet, packet, which makes index 2 the retry.
        Click(dialog, platform::IDOK);
        ASSERT_EQ(host_.commands.size(), 3u);
        EXPECT_EQ(Unscramble(host_.commands[2].bytes), Packet("alice", "pw2")) << "no second LOG|";
        HostEvent(dialog, 'C', "B|alice|x|");
        EXPECT_EQ(Status(dialog), QString::fromUtf8("등록안된 회원번호 입니다."));
        Click(dialog, platform::IDCANCEL);
    });
    // Giving up after a refused login is -1, while Cancel after a failed LOG| is IDCANCEL, so the
    // caller can tell the two apart.
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(host_.accepted.empty());
    EXPECT_EQ(host_.topMenuAsked, 1) << "the top menu goes out on the first OK only";
}

TEST_F(ReloginDlgTest, AnswersShowInTheStatusField) {
    struct Case {
        char event;
        const char* record; // null: nothing pending
        const char* status; // UTF-8; the text before the answer when it is ignored
        // Whether a Cancel after this answer ends the dialog with -1 instead of IDCANCEL.
        bool refused;
    };
    // The status set by OK, so a row that expects this text shows that the answer changed nothing.
    const char* before = "재접속 중...";
    // The number of fields matters as well as the letter: "LOG|1|x|" has one too many and counts
    // as an error, "B|a|" has one too few and is ignored. An unknown or empty code shows the same
    // text as "F" but is not a refusal.
    const Case cases[] = {
        {'K', "LOG|2|", "통신에러 발생 !", false},
        {'K', "OUT|1|", "통신에러 발생 !", false},
        {'K', "LOG|1|x|", "통신에러 발생 !", false},
        {'K', "", before, false},
        {'K', nullptr, before, false},
        {'C', "D|a|b|",
         "사용중인 회원번호 입니다.\n접속버튼으로 이전 접속을 제거 하거나 다른 회원번호를 입력하십시오.",
         true},
        {'C', "E|a|b|", "GUEST는 접속할 수 없습니다.", true},
        {'C', "F|a|b|", "접속 오류!", true},
        {'C', "Z|a|b|", "접속 오류!", false},
        {'C', "||b|", "접속 오류!", false},
        {'C', "B|a|", before, false},
        {'C', "", before, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.event) + (c.record ? c.record : "(none)"));
        // Each row needs a new dialog, since a refusal is remembered and would change the result
        // of the next Cancel. The host is shared, so its logs are cleared at the end of the row.
        CReloginDlg dialog(host_);
        dialog.show();
        Click(dialog, platform::IDOK);
        HostEvent(dialog, c.event, c.record);
        EXPECT_EQ(Status(dialog), QString::fromUtf8(c.status));
        EXPECT_TRUE(host_.records.empty()) << "the record is taken out of the ring";
        EXPECT_EQ(host_.commands.size(), 1u) << "only LOG| went out";
        // While a request is out reject() does nothing, so a dialog that closes here shows that
        // even an ignored answer ended the wait.
        dialog.reject();
        EXPECT_FALSE(dialog.isVisible()) << "the answer ended the wait";
        EXPECT_EQ(dialog.result(), c.refused ? -1 : platform::IDCANCEL);
        host_.commands.clear();
        host_.records.clear();
    }
}

TEST_F(ReloginDlgTest, MissingIdOrPasswordSendsNothing) {
    struct Case {
        const char* id;
        const char* password;
        const char* message; // UTF-8; null: the request goes out
    };
    // "guest" and "신규가입" may go without a password. A "|" separates the packet's fields, so an ID
    // or password containing one is turned down with the same message as a missing one.
    const Case cases[] = {
        {"", "pw", "회원 ID를 입력하여 주십시오"},
        {"bob", "", "비밀번호를 입력하여 주십시오"},
        {"guest", "", nullptr},
        {"신규가입", "", nullptr},
        {"a|b", "pw", "회원 ID를 입력하여 주십시오"},
        {"carol", "p|w", "비밀번호를 입력하여 주십시오"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // One recorder per row, so the count of one below does not include prompts of earlier
        // rows.
        platform::PromptRecorder prompts;
        CReloginDlg dialog(host_);
        dialog.show();
        Enter(dialog, c.id, c.password);
        Click(dialog, platform::IDOK);
        if (c.message) {
            ASSERT_EQ(prompts.Shown().size(), 1u);
            EXPECT_EQ(prompts.Shown()[0].text, Cp949(c.message));
            EXPECT_EQ(prompts.Shown()[0].caption, Cp949("안내"));
            EXPECT_EQ(prompts.Shown()[0].type, platform::MB_OK | platform::MB_ICONWARNING);
            EXPECT_TRUE(host_.commands.empty());
        } else {
            EXPECT_TRUE(prompts.Shown().empty());
            ASSERT_EQ(host_.commands.size(), 1u);
            EXPECT_EQ(host_.commands[0].bytes, kLogout);
        }
        host_.commands.clear();
        // Ends the wait in the rows that sent LOG|, and with it the application-wide wait cursor,
        // before the next row starts.
        HostEvent(dialog, 'K', "LOG|0|");
    }
}

TEST_F(ReloginDlgTest, TopMenuWaitsForTheNavigator) {
    host_.navigatorHasTop = false;
    CReloginDlg dialog(host_);
    dialog.show();
    Click(dialog, platform::IDOK);
    HostEvent(dialog, 'K', "LOG|0|");
    host_.navigatorHasTop = true;
    Click(dialog, platform::IDOK);
    HostEvent(dialog, 'K', "LOG|0|");
    Click(dialog, platform::IDOK);
    // The first OK asks and gets FALSE, the second asks and succeeds, and the third does not ask,
    // which makes two.
    EXPECT_EQ(host_.topMenuAsked, 2) << "asked again until the navigator had its top item";
}

TEST_F(ReloginDlgTest, LineLostAndOtherEventsGoToTheFrame) {
    CReloginDlg dialog(host_);
    const int result = RunModal(dialog, [&] {
        Click(dialog, platform::IDOK);
        EXPECT_EQ(HostEvent(dialog, 'Q'), 77) << "the frame's result comes back";
        EXPECT_EQ(host_.main.events, std::vector<char>{'Q'});
        EXPECT_TRUE(dialog.isVisible()) << "still waiting for LOG|";
        // Unlike 'Q', which goes to the frame within the call, this event is only queued, so the
        // frame's log is unchanged on the next line. It also ends the dialog, with IDCANCEL.
        HostEvent(dialog, '5');
        EXPECT_EQ(host_.main.events, std::vector<char>{'Q'}) << "the line-lost event is posted";
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    // The modal loop may end before the queued event is delivered, so pending events are run here
    // before the log is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(host_.main.events, (std::vector<char>{'Q', '5'}));
}

TEST_F(ReloginDlgTest, MouseIsHeldWhileWaiting) {
    CReloginDlg dialog(host_);
    dialog.show();
    Click(dialog, platform::IDOK);
    QPushButton* ok = dialog.findChild<QPushButton*>("1");
    const QPointF at = ok->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, ok->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, ok->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // Sent as real mouse events because click() calls the button directly and would not meet the
    // hold on the mouse.
    QApplication::sendEvent(ok, &press);
    QApplication::sendEvent(ok, &release);
    EXPECT_EQ(host_.commands.size(), 1u) << "a click while LOG| is out does not send it again";
    HostEvent(dialog, 'K', "LOG|0|");
    // The same two events now work, which shows that the hold stopped them before and not a fault
    // in the events.
    QApplication::sendEvent(ok, &press);
    QApplication::sendEvent(ok, &release);
    EXPECT_EQ(host_.commands.size(), 2u);
    HostEvent(dialog, 'K', "LOG|0|");
}

TEST_F(ReloginDlgTest, ChosenIdBringsItsPasswordAndEditsKeepTheirs) {
    // Starting on "bob", who has no saved password, makes each later password visibly come from a
    // switch of login.
    SaveLogins({{"alice", "pw1"}, {"bob", ""}, {"dora", "pw3"}}, 1);
    CReloginDlg dialog(host_);
    dialog.show();
    EXPECT_EQ(MemberId(dialog)->currentText(), "bob");
    EXPECT_EQ(Password(dialog)->GetPassword(), "");
    EXPECT_EQ(Password(dialog)->font().family(), platform::FromCp949("\xB1\xBC\xB8\xB2\xC3\xBC")); // 굴림체

    MemberId(dialog)->setCurrentIndex(2);
    // Needed as well as the line above, since setCurrentIndex alone does not emit activated.
    emit MemberId(dialog)->activated(2);
    EXPECT_EQ(Password(dialog)->GetPassword(), "pw3");
    EXPECT_EQ(TheLoginList().nSelected, 2);

    // Focus events reach only widgets of the active window; without this, moving the focus below
    // would not count as leaving the ID box.
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    MemberId(dialog)->setFocus();
    MemberId(dialog)->setEditText("alice");
    // The lookup happens when the focus leaves the box, not while typing: "alice" is matched here
    // and index 0 is selected.
    Password(dialog)->setFocus();
    EXPECT_EQ(Password(dialog)->GetPassword(), "pw1") << "leaving the box selects the typed ID's login";
    EXPECT_EQ(TheLoginList().nSelected, 0);

    // The message sent next makes the dialog copy the field into the login named by nSelected,
    // here index 0, so the edit stays with "alice".
    Password(dialog)->SetPassword("changed");
    ::SendMessage(dialog.GetSafeHwnd(), WM_PASSWORDEDITED, 0, 0);
    EXPECT_STREQ(TheLoginList().logins[0]->szPassword, "changed");

    const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.grab().save(dir + "/relogin-dlg.png"));
}

} // namespace
