// host_commands_test.cpp: the host's prompt-form, message-box, notice, notice-text and
// end-of-session commands on the headless frame with the real driver: each record goes through the
// service-data ring, its dialog is answered as the member would, and the answer is read back out of
// the command ring byte for byte. Time-outs run on the test clock. Also malformed records, Escape
// and the close box, and a picture of each dialog with Korean text.
#include "client/session/host_dialogs/tests/host_dialog_fixture.h"

#include "client/session/host_dialogs/host_dialog_session.h"
#include "client/session/host_dialogs/host_message_dlg.h"
#include "client/session/host_dialogs/host_notice_dlg.h"
#include "client/session/host_dialogs/host_notice_text_dlg.h"
#include "client/session/host_dialogs/host_prompt_dlg.h"
#include "client/session/host_dialogs/logout_picture_dlg.h"
#include "client/session/host_service_commands.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/frame_dialogs.h"
#include "client/shell/host_prompts.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "platform/core/clock.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>

#include <fstream>

namespace {

using ::testing::ElementsAre;

// Answers come out of the command ring with their closing zero, so an expected answer needs it
// too: "B|2|" is compared as five bytes. A plain literal would lose the zero.
std::string Reply(const std::string& text) {
    return text + std::string(1, '\0');
}

std::string Cp949(const char* utf8) {
    return platform::Utf8ToCp949(utf8);
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// The event goes straight to the given widget, whatever has the focus, and is handled before this
// returns. A dialog's own key handling is therefore what gets tested.
void PressKey(QWidget& widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// Controls carry their template id, in decimal, as object name. A failed lookup is reported but
// null is still returned, and callers use the result at once, so the dialog must have that id.
template <typename T> T* Child(QWidget& dialog, UINT id) {
    auto* child = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(child, nullptr) << id;
    return child;
}

// For use inside a script, while a dialog's event loop runs. Where a dialog may rightly be absent,
// query activeModalWidget directly instead.
QDialog& ModalDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    EXPECT_NE(dialog, nullptr);
    return *dialog;
}

// The frame's side of the notice text window: it records the close requests.
class OwnerWindow : public QWidget, public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM, LPARAM) override {
        messages.push_back(msg);
        return 0;
    }
    std::vector<UINT> messages;
};

// Run ties a case together: Read passes the record through the ring and yields its fields,
// RunModal runs the command with the script queued, and TakeRequests empties the command ring for
// the next case.
class HostCommandTest : public HostDialogTest {
protected:
    // The dispatcher's common entry: the record goes into the service-data ring and is read, split
    // and consumed from there before the command runs.
    CBufferParser Read(const std::string& record) {
        // HostRecord adds the closing zero itself, so records are written without it. TakeRecord
        // removes the record, which would otherwise still be there at the next Read.
        HostRecord(record);
        CBufferParser fields;
        EXPECT_TRUE(ProgramHostDialogSession().TakeRecord(fields));
        return fields;
    }
    // Runs the command of the record with the script answering its dialog; the answer sent.
    using Command = void (*)(CMainFrame&, const CBufferParser&);
    std::string Run(const std::string& record, Command command, const std::function<void()>& script) {
        const CBufferParser fields = Read(record);
        RunModal(
            [&] {
                command(*frame_, fields);
                return 0;
            },
            script);
        return TakeRequests();
    }
    std::string Form(const std::string& record, const std::function<void()>& script) {
        return Run(record, RunHostPromptCommand, script);
    }
    std::string MessageBox(const std::string& record, const std::function<void()>& script) {
        return Run(record, RunHostMessageCommand, script);
    }
};

TEST_F(HostCommandTest, PromptFormsAnswerTheButtonAndEveryValue) {
    // An answer is the form's kind, 1 or 2 for button 1297 or 1298, the number of values and the
    // values. Kind 1 has a multi-line field after its lines, so "G|1|2|" with button 1297 comes
    // back as "G|1|1|3|" and three values. The separator inside typed text becomes a space, and a
    // line break goes out as CR LF.
    const struct {
        std::string record;
        std::vector<std::string> typed;
        UINT button;
        UINT templateId;
        std::string answer;
    } cases[] = {
        {"G|0|1|ID|OK|Cancel|Your ID?|", {"abc"}, 1297, 166, "G|0|1|1|abc|"},
        {"G|0|5|a|b|c|d|e|OK|No|Five|", {"1", "2", "3", "4", "5"}, 1298, 240, "G|0|2|5|1|2|3|4|5|"},
        {"G|0|2|a|b|x|y|p|", {"a|b", "|"}, 1297, 237, "G|0|1|2|a b| |"},
        {"G|1|2|a|b|memo|x|y|p|",
         {"k", Cp949("한글"), "one\ntwo"},
         1297,
         242,
         "G|1|1|3|k|" + Cp949("한글") + "|one\r\ntwo|"},
        {"G|1|5|a|b|c|d|e|m|x|y|p|", {"1", "2", "3", "4", "5", "six"}, 1298, 245, "G|1|2|6|1|2|3|4|5|six|"},
        // Labels, captions and prompt missing: the form still opens, with the template's captions.
        {"G|0|2|", {"q", "r"}, 1297, 237, "G|0|1|2|q|r|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const std::string answer = Form(c.record, [&] {
            QDialog& form = ModalDialog();
            EXPECT_EQ(form.objectName().toUInt(), c.templateId);
            // Field order does not follow the numbers: the second field is 1064. The multi-line
            // field takes the id after the last line, 1056 with two lines and 1057 with three.
            const UINT edits[] = {1055, 1064, 1056, 1057, 1059, 1289};
            for (std::size_t i = 0; i < c.typed.size(); ++i) {
                const QString text = platform::FromCp949(c.typed[i]);
                // One id can be a line edit in one template and a multi-line edit in another, so
                // both types are tried before the field counts as missing.
                if (auto* line = form.findChild<QLineEdit*>(QString::number(edits[i]))) {
                    line->setText(text);
                } else if (auto* multi = form.findChild<QPlainTextEdit*>(QString::number(edits[i]))) {
                    multi->setPlainText(text);
                } else {
                    ADD_FAILURE() << "no field " << edits[i];
                }
            }
            Child<QPushButton>(form, c.button)->click();
        });
        EXPECT_EQ(answer, Reply(c.answer));
    }
}

TEST_F(HostCommandTest, PromptFormShowsTheHostsTextsAndOnlyItsButtonsEndIt) {
    const std::string record = "G|1|3|" + Cp949("이름|전화|주소|하고 싶은 말|보내기|취소|") +
                               Cp949("아래 칸을 채워 주십시오.\n둘째 줄") + "|";
    const std::string answer = Form(record, [&] {
        QDialog& form = ModalDialog();
        EXPECT_EQ(Utf8(form.windowTitle()), "안내");
        EXPECT_EQ(Utf8(Child<QLabel>(form, 1066)->text()), "아래 칸을 채워 주십시오.\n둘째 줄");
        EXPECT_EQ(Utf8(Child<QLabel>(form, 1291)->text()), "이름");
        EXPECT_EQ(Utf8(Child<QLabel>(form, 1294)->text()), "하고 싶은 말");
        EXPECT_EQ(Utf8(Child<QPushButton>(form, 1297)->text()), "보내기");
        EXPECT_EQ(Utf8(Child<QPushButton>(form, 1298)->text()), "취소");
        EXPECT_EQ(Child<QLineEdit>(form, 1055)->maxLength(), 100);
        auto* memo = Child<QPlainTextEdit>(form, 1057);
        memo->setPlainText(QString(301, QLatin1Char('m')));
        EXPECT_EQ(memo->toPlainText().size(), 300) << "the multi-line field refuses more";
        Child<QLineEdit>(form, 1055)->setText(QStringLiteral("kim"));
        SaveScreenshot(form, "host_prompt_dlg");

        // These go to the form itself and are handled at once, so its visibility can be checked
        // right after. The button click is what ends the form and sends the answer.
        PressKey(form, Qt::Key_Escape);
        PressKey(form, Qt::Key_Return);
        QCloseEvent close;
        QApplication::sendEvent(&form, &close);
        EXPECT_TRUE(form.isVisible()) << "Escape, Enter and the close box leave the form open";
        Child<QPushButton>(form, 1297)->click();
    });
    // Four values follow the count: "kim", the two lines left empty, and the 300 characters, so
    // three separators stand between the name and the long text.
    EXPECT_EQ(answer, Reply("G|1|1|4|kim|||" + std::string(300, 'm') + "|"));
}

TEST_F(HostCommandTest, PromptRequestsNotRecognisedShowNothingAndAnswerNothing) {
    // A kind other than 0 or 1, a line count outside 1 to 5, and an empty or absent kind or count
    // are refused.
    for (const char* record :
         {"G|2|1|a|x|y|p|", "G|0|0|a|x|y|p|", "G|0|6|a|x|y|p|", "G||1|a|", "G|1||a|", "G|"}) {
        SCOPED_TRACE(record);
        bool opened = false;
        const std::string answer = Form(record, [&] {
            // ModalDialog would report a failure here, as no dialog is expected. Should one open,
            // it is ended at once and the flag tells of it.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->done(1297);
            }
        });
        // With no dialog there is no event loop to run the queued script. Draining runs it in this
        // pass, while opened, which it holds by reference, still exists.
        DrainEvents();
        EXPECT_FALSE(opened);
        EXPECT_EQ(answer, "");
    }
}

TEST_F(HostCommandTest, MessageBoxButtonsStandFromTheRightWithTheDefaultFocused) {
    // The digits of "31" ask for three buttons with the first as default, and the 0 after them for
    // no time-out. The second button is pressed, hence "B|2|".
    const std::string answer =
        MessageBox("B|31|0|" + Cp949("예|아니오|나중에|어느 쪽입니까?\n골라 주십시오.") + "|", [&] {
            QDialog& box = ModalDialog();
            EXPECT_EQ(box.objectName(), "236");
            EXPECT_EQ(box.windowTitle(), "");
            auto* a = Child<QPushButton>(box, 1297);
            auto* b = Child<QPushButton>(box, 1298);
            auto* c = Child<QPushButton>(box, 1299);
            EXPECT_EQ(Utf8(a->text()), "예");
            EXPECT_GT(a->x(), b->x());
            EXPECT_GT(b->x(), c->x());
            EXPECT_TRUE(a->isDefault());
            EXPECT_EQ(box.focusWidget(), a);
            // isVisibleTo tells whether a control is hidden within the box itself. The fourth
            // button exists in the template, but the record asks for three.
            EXPECT_TRUE(c->isVisibleTo(&box));
            EXPECT_FALSE(Child<QPushButton>(box, 1300)->isVisibleTo(&box));
            EXPECT_EQ(Utf8(Child<QPlainTextEdit>(box, 1052)->toPlainText()),
                      "어느 쪽입니까?\n골라 주십시오.");
            SaveScreenshot(box, "host_message_dlg");
            b->click();
        });
    EXPECT_EQ(answer, Reply("B|2|"));
}

TEST_F(HostCommandTest, MessageBoxLayoutFromFieldOneAndEscapeAnswersOne) {
    // The first digit is the number of buttons, kept within 1 to 8, and the second the default,
    // kept within 1 to that number. "90" gives eight buttons with the first as default, "39" three
    // with the third. A digit that is missing or not a number ends up as 1. The "23" rows show
    // that Escape answers 1 even though the default is 2.
    const struct {
        const char* record;
        int visible;
        UINT defaultId;
        int key; // 0: press the default button
        const char* answer;
    } cases[] = {
        {"B|3|0|a|text|", 1, 1297, 0, "B|1|"},
        {"B|23|0|a|b|text|", 2, 1298, Qt::Key_Escape, "B|1|"},
        {"B|23|0|a|b|text|", 2, 1298, 0, "B|2|"},
        // Outside the box's eight buttons: the count and the default are kept within them.
        {"B|90|0|1|2|3|4|5|6|7|8|9|text|", 8, 1297, 0, "B|1|"},
        {"B|08|0|a|text|", 1, 1297, 0, "B|1|"},
        {"B|39|0|a|b|c|text|", 3, 1299, 0, "B|3|"},
        {"B|", 1, 1297, 0, "B|1|"},
        {"B|x9|", 1, 1297, 0, "B|1|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const std::string answer = MessageBox(c.record, [&] {
            QDialog& box = ModalDialog();
            int visible = 0;
            for (UINT id = 1297; id <= 1304; ++id) {
                visible += Child<QPushButton>(box, id)->isVisibleTo(&box) ? 1 : 0;
            }
            EXPECT_EQ(visible, c.visible);
            auto* defaultButton = Child<QPushButton>(box, c.defaultId);
            EXPECT_TRUE(defaultButton->isDefault());
            if (c.key) {
                PressKey(box, c.key);
            } else {
                defaultButton->click();
            }
        });
        EXPECT_EQ(answer, Reply(c.answer));
    }
}

TEST_F(HostCommandTest, MessageBoxTimeOutAnswersTheDefaultOnlyWithinItsRange) {
    platform::TestClock clock;
    // Times are milliseconds from 1 to 98999; 0, 99000, a negative and an empty field mean no
    // time-out. A very short one is lengthened, so "1" ends the box after 10.
    const struct {
        const char* timeout;
        DWORD fires; // 0: never
    } cases[] = {{"5000", 5000}, {"1", 10}, {"98999", 98999}, {"0", 0}, {"99000", 0}, {"-5", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeout);
        // With "32" the default is the second button, so a time-out answers "B|2|" and the click
        // on the first button "B|1|", which keeps the two endings apart.
        const std::string record = std::string("B|32|") + c.timeout + "|a|b|" + Cp949("시간 제한") + "|";
        const std::string answer = MessageBox(record, [&] {
            QDialog& box = ModalDialog();
            if (c.fires) {
                // Stopping one millisecond short pins the exact moment: for "1" the box is open at
                // 9 and gone at 10.
                clock.Advance(c.fires - 1);
                EXPECT_TRUE(box.isVisible());
                clock.Advance(1);
                EXPECT_FALSE(box.isVisible());
            } else {
                // Well beyond the longest accepted time, so a value wrongly taken as a time-out
                // would have ended the box by now.
                clock.Advance(200000);
                EXPECT_TRUE(box.isVisible()) << "no time-out";
                Child<QPushButton>(box, 1297)->click();
            }
        });
        EXPECT_EQ(answer, Reply(c.fires ? "B|2|" : "B|1|"));
    }
}

TEST_F(HostCommandTest, NoticeShowsTheTitleTextAndIconAndClosesAfterSixSeconds) {
    platform::TestClock clock;
    // The fields after the letter are sound, title and text. An empty title is replaced by the
    // caption 안내.
    const struct {
        std::string record;
        std::string title;
    } cases[] = {
        {"C||" + Cp949("알림") + "|" + Cp949("점검이 있습니다.\n곧 끝납니다.") + "|", "알림"},
        {"C|||text|", "안내"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const std::string answer = Run(c.record, RunHostNoticeCommand, [&] {
            QDialog& box = ModalDialog();
            EXPECT_EQ(Utf8(box.windowTitle()), c.title);
            EXPECT_TRUE(Child<QPushButton>(box, 1)->isVisibleTo(&box));
            EXPECT_FALSE(Child<QPushButton>(box, 6)->isVisibleTo(&box));
            EXPECT_FALSE(Child<QPushButton>(box, 7)->isVisibleTo(&box));
            if (c.title == "알림") {
                EXPECT_EQ(Utf8(Child<QPlainTextEdit>(box, 1052)->toPlainText()),
                          "점검이 있습니다.\n곧 끝납니다.");
                SaveScreenshot(box, "host_notice_dlg");
            }
            clock.Advance(5999);
            EXPECT_TRUE(box.isVisible());
            clock.Advance(1);
            EXPECT_FALSE(box.isVisible());
        });
        EXPECT_EQ(answer, "") << "a notice has no answer";
    }
}

TEST_F(HostCommandTest, NoticesThatComeWhileOneIsOpenFollowItInsteadOfNesting) {
    std::vector<std::string> shown;
    QTimer answerer;
    // The timer keeps firing inside the open box's event loop, so one handler answers the boxes in
    // turn; a tick between boxes does nothing.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = dynamic_cast<CHostNoticeDlg*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        // Nothing recorded yet means the first box is open, so the burst of 70 is sent once. The
        // commands must return at once here: a nested box would block the loop.
        if (shown.empty()) {
            for (int i = 0; i < 70; ++i) {
                RunHostNoticeCommand(*frame_, Read("C||t|n" + std::to_string(i) + "|"));
            }
            EXPECT_EQ(QApplication::activeModalWidget(), box) << "no box opened over the first";
        }
        shown.push_back(box->m_strText);
        box->done(1);
    });
    answerer.start(1);
    // This call returns after the waiting notices have been shown as well, so the timer can be
    // stopped straight after it.
    RunHostNoticeCommand(*frame_, Read("C||t|first|"));
    answerer.stop();
    // The first, then the newest that waited, in order.
    ASSERT_EQ(shown.size(), 17u);
    EXPECT_EQ(shown.front(), "first");
    EXPECT_EQ(shown[1], "n54");
    EXPECT_EQ(shown.back(), "n69");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(HostCommandTest, NoticePlaysItsSoundFromTheVoiceFolder) {
    app_->WriteProfileString("Prompt Voice", "Use", "1");
    const std::string voice = app_->GetProfileString("Path", "VoiceDir");
    ASSERT_FALSE(voice.empty());
    // A short silent wave.
    std::string wave = "RIFF";
    // RIFF numbers are little-endian, so bytes are written one by one, lowest first: 44100, which
    // is AC44 in hex, becomes 44 AC 00 00.
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            wave += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    const auto put16 = [&](std::uint16_t v) {
        wave += static_cast<char>(v & 0xFF);
        wave += static_cast<char>(v >> 8);
    };
    // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the header plus 200 of
    // samples.
    put32(36 + 200);
    wave += "WAVEfmt ";
    put32(16);
    // Format 1 is plain PCM, followed by one channel. At 22050 samples a second and 2 bytes a
    // sample that makes 44100 bytes a second, and these fields must agree.
    put16(1);
    put16(1);
    put32(22050);
    put32(44100);
    put16(2);
    put16(16);
    wave += "data";
    put32(200);
    wave += std::string(200, '\0');
    fs::create_directories(voice);
    // The unnamed stream closes at the end of the statement, so the whole file is written before
    // the first notice looks for it.
    std::ofstream(fs::path(voice) / "Hello.wav", std::ios::binary) << wave;

    sink_->Clear();
    // Just the first record yields a sound. A missing file, a name with a parent folder in it and
    // an empty name stay silent, and the notice still opens.
    for (const char* record : {"C|Hello.wav|t|x|", "C|missing.wav|t|x|", "C|../Hello.wav|t|x|", "C||t|x|"}) {
        Run(record, RunHostNoticeCommand, [] { ModalDialog().done(1); });
    }
    ASSERT_EQ(sink_->Lines().size(), 1u);
    EXPECT_THAT(sink_->Lines()[0], ::testing::EndsWith("Hello.wav async"));
}

TEST_F(HostCommandTest, NoticeBoxButtonsAndTimeOutByMode) {
    platform::TestClock clock;
    // Mode 0 has button 1, mode 4 has buttons 6 and 7. Left alone, the box gives 1 in mode 0 but 7
    // in mode 4.
    const struct {
        int mode;
        int press; // 0 time-out, else a button id, or 2 for Escape
        int result;
    } cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 2}, {4, 0, 7}, {4, 6, 6}, {4, 7, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.press);
        CHostNoticeDlg notice;
        notice.m_nMode = c.mode;
        notice.m_strText = Cp949("계속하시겠습니까?");
        notice.m_nIconKind = 32;
        // The box is run directly because the host's notice command gives no result back; here the
        // returned id can be seen.
        const int result = RunModal([&] { return notice.DoModal(); },
                                    [&] {
                                        if (c.mode == 4 && c.press == 6) {
                                            SaveScreenshot(notice, "host_notice_dlg_yes_no");
                                        }
                                        if (c.press == 0) {
                                            clock.Advance(6000);
                                        } else if (c.press == 2) {
                                            PressKey(notice, Qt::Key_Escape);
                                        } else {
                                            Child<QPushButton>(notice, static_cast<UINT>(c.press))->click();
                                        }
                                    });
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(HostCommandTest, NoticeTextWindowIsSizedInCharactersAndKeptByTheFrame) {
    RunNoticeTextCommand(*frame_, Read("F|100,20|" + Cp949("첫째 공지\n둘째 줄") + "|"));
    auto* kept = dynamic_cast<CHostNoticeTextDlg*>(frame_->m_pHostWindow);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_EQ(kept->objectName(), "246");
    EXPECT_EQ(Utf8(kept->windowTitle()), "안내");
    const QFontMetrics metrics(kept->font());
    // The window is two average characters wider and two lines higher than the size asked for: 100
    // by 20 becomes 102 by 22, measured in its own font.
    EXPECT_EQ(kept->frameGeometry().width(), 102 * metrics.averageCharWidth());
    EXPECT_EQ(kept->frameGeometry().height(), 22 * metrics.height());
    auto* edit = Child<QPlainTextEdit>(*kept, 1305);
    EXPECT_EQ(Utf8(edit->toPlainText()), "첫째 공지\n둘째 줄");
    EXPECT_EQ(edit->geometry(), kept->rect());
    EXPECT_TRUE(edit->isReadOnly());

    RunNoticeTextCommand(*frame_, Read("F|40,5|" + Cp949("새 공지") + "|"));
    EXPECT_EQ(frame_->m_pHostWindow, kept) << "the same window";
    EXPECT_EQ(Utf8(edit->toPlainText()), "새 공지");
    EXPECT_EQ(kept->frameGeometry().width(), 42 * metrics.averageCharWidth());
    SaveScreenshot(*kept, "host_notice_text_dlg");

    // A size without a comma or with a zero side is refused before anything changes, so the open
    // window keeps its text.
    RunNoticeTextCommand(*frame_, Read("F|4010|ignored|"));
    RunNoticeTextCommand(*frame_, Read("F|0,5|ignored|"));
    EXPECT_EQ(Utf8(edit->toPlainText()), "새 공지");
    EXPECT_EQ(frame_->m_pHostWindow, kept);
    // The frame holds a bare pointer, so it has to be cleared by hand after the delete, or
    // TearDown would run with it pointing at a destroyed window.
    delete kept;
    frame_->m_pHostWindow = nullptr;
}

TEST_F(HostCommandTest, NoticeTextWithoutASizeShowsNothing) {
    for (const char* record : {"F|100|text|", "F|0,20|text|", "F|100,0|text|", "F|"}) {
        SCOPED_TRACE(record);
        RunNoticeTextCommand(*frame_, Read(record));
        auto* kept = dynamic_cast<CHostNoticeTextDlg*>(frame_->m_pHostWindow);
        EXPECT_TRUE(!kept || !kept->IsAlive());
        // Deleting null is allowed, and clearing the pointer gives the next record a frame without
        // a window.
        delete frame_->m_pHostWindow;
        frame_->m_pHostWindow = nullptr;
    }
}

TEST_F(HostCommandTest, NoticeTextWindowAsksItsOwnerToCloseIt) {
    // Declared before the window, the owner is destroyed after it and so is still there when the
    // window goes.
    OwnerWindow owner;
    CHostNoticeTextDlg window;
    window.m_nColumns = 30;
    window.m_nRows = 4;
    window.Create(&owner, "text");
    PressKey(window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible()) << "Enter does nothing";
    PressKey(window, Qt::Key_Escape);
    QCloseEvent close;
    QApplication::sendEvent(&window, &close);
    EXPECT_TRUE(window.isVisible()) << "the owner destroys it";
    // The requests are counted after the queue has run, so posted messages are included. Escape
    // and the close event give one each; Enter gives none.
    DrainEvents();
    EXPECT_THAT(owner.messages, ElementsAre(WM_CLOSEHOSTWINDOW, WM_CLOSEHOSTWINDOW));
}

TEST_F(HostCommandTest, EndOfSessionPictureShowsTheTextForThreeSeconds) {
    platform::TestClock clock;
    const fs::path image = fs::path(app_->GetProfileString("Path", "ImageDir"));
    fs::create_directories(image);
    QImage bye(320, 240, QImage::Format_RGB32);
    bye.fill(Qt::white);
    ASSERT_TRUE(bye.save(QString::fromStdString((image / "bye.JPG").string()), "JPG"));

    // The blank line in the middle takes no row of its own: the second sentence is looked for at y
    // 214, 13 below the first, not at 227.
    const std::string record = "A||A|" + Cp949("이용해 주셔서 감사합니다.\n\n안녕히 가십시오.") + "|";
    const std::string answer = Run(record, RunLogoutPictureCommand, [&] {
        QDialog& picture = ModalDialog();
        EXPECT_EQ(picture.objectName(), "136");
        EXPECT_EQ(picture.size(), QSize(320, 240));
        const QImage shot = picture.grab().toImage();
        SaveScreenshot(picture, "logout_picture_dlg");
        // Two lines of text from y 201, 13 pixels apart; nothing above.
        const auto inked = [&](int top, int bottom) {
            int dark = 0;
            for (int y = top; y < bottom; ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    dark += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
                }
            }
            return dark;
        };
        EXPECT_EQ(inked(0, 200), 0);
        EXPECT_GT(inked(201, 214), 0);
        EXPECT_GT(inked(214, 227), 0);
        EXPECT_EQ(inked(228, 240), 0);
        clock.Advance(2999);
        EXPECT_TRUE(picture.isVisible());
        clock.Advance(1);
        EXPECT_FALSE(picture.isVisible());
    });
    EXPECT_EQ(answer, "");
}

TEST_F(HostCommandTest, EndOfSessionPictureWithoutItsFileStillCloses) {
    platform::TestClock clock;
    // Nothing in this test writes a picture file, yet the dialog opens and its three seconds run
    // as usual.
    Run("A||A|text|", RunLogoutPictureCommand, [&] {
        QDialog& picture = ModalDialog();
        clock.Advance(3000);
        EXPECT_FALSE(picture.isVisible());
    });
}

TEST_F(HostCommandTest, LogoutNoticeOfKindBShowsTheNoticeAndReleasesTheNavigatorSlot) {
    platform::TestClock clock;
    // The slot is held before the command runs, so IsBusy afterwards tells whether the command
    // itself let it go.
    manager_->Lock(11);
    Run("A||B|PAGE|" + Cp949("서비스가 끝났습니다") + "|", RunLogoutPictureCommand, [&] {
        QDialog& notice = ModalDialog();
        EXPECT_EQ(notice.objectName(), "158");
        EXPECT_EQ(Utf8(Child<QPlainTextEdit>(notice, 1052)->toPlainText()), "서비스가 끝났습니다");
        clock.Advance(6000);
    });
    EXPECT_FALSE(manager_->IsBusy());

    // Without a notice nothing is shown; another kind does nothing.
    manager_->Lock(11);
    RunLogoutPictureCommand(*frame_, Read("A||B|PAGE|"));
    EXPECT_FALSE(manager_->IsBusy());
    manager_->Lock(11);
    RunLogoutPictureCommand(*frame_, Read("A||C|PAGE|x|"));
    EXPECT_TRUE(manager_->IsBusy());
    // Kind C leaves the lock in place, so the test has to undo its own.
    manager_->Unlock(11);
}

TEST_F(HostCommandTest, FramePromptsUseTheNoticeBoxAndTheLogoutChoice) {
    platform::TestClock clock;
    const int notice = RunModal([&] { return ShowHostNotice(frame_, Cp949("알림"), 48); },
                                [&] {
                                    QDialog& box = ModalDialog();
                                    EXPECT_EQ(box.objectName(), "158");
                                    clock.Advance(6000);
                                });
    EXPECT_EQ(notice, 1);
    // The logout choice reports the id of the button pressed, here 1036.
    const int choice = RunModal([&] { return RunLogoutDlg(*frame_); },
                                [] { Child<QPushButton>(ModalDialog(), 1036)->click(); });
    EXPECT_EQ(choice, 1036);
}

} // namespace
