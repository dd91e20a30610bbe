// postly_composer_test.cpp: writing and sending in the mail control as the frame meets it: the
// composer modes, the checks, the service and internet sends and the reply conversation as
// transcripts, the receiver history, head and tail words, a refused send, the panic save, send
// options, the address book, forwarding, refusals and printing to PDF.
#include "controls/postly/attachment_list_ctrl.h"
#include "controls/postly/composer_dialogs.h"
#include "controls/postly/composer_texts.h"
#include "controls/postly/field_windows.h"
#include "controls/postly/html_edit/html_edit_ctl.h"
#include "controls/postly/tests/postly_fixture.h"
#include "listwnd/forwarddlg.h"
#include "listwnd/headtaildlg.h"
#include "listwnd/printrangedlg.h"
#include "platform/print/print.h"
#include "platform/prompt/file_dialog.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabBar>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using namespace postly_test;
namespace fs = std::filesystem;

// Reads in binary mode, so CR LF pairs and zero bytes come back as stored. A file that cannot be
// opened gives an empty string, which then fails the comparison in the test.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps empty fields and the one after the last separator: "R|10|" gives "R", "10" and "". Field
// counts in the tests include that last empty field.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::string field;
    for (const char c : text) {
        if (c == separator) {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

// Saves a picture for looking at; nothing is compared with it.
void Shot(QWidget* widget, const char* name) {
    widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name + ".png"));
}

class ComposerTest : public PostlyCtrlTest {
protected:
    // The paths are put into the profile before a test creates the control, so that they are in
    // place whenever it looks them up. The first three folders of a letter's life, MAIL, UP and
    // DOWN, all lie under the test's own root.
    void SetUp() override {
        PostlyCtrlTest::SetUp();
        fs::create_directories(root.path() / "MAIL");
        fs::create_directories(root.path() / "UP");
        host.profile[std::make_pair(std::string("Path"), std::string("DownDir"))] = Down().string();
        host.profile[std::make_pair(std::string("Path"), std::string("MailDir"))] =
            (root.path() / "MAIL").string();
    }
    fs::path Down() const { return root.path() / "DOWN"; }
    // Sends the command straight to the control and then lets pending work run. A dialog the
    // command opens must have its answer registered with AnswerDialog before this call.
    void Command(UINT id) {
        Ctrl().SendMessage(WM_COMMAND, id, 0);
        Pump();
    }
    // A composer of mode 7 or 8, opened by the host's open letter.
    void OpenComposer(int mode) {
        Create(mode);
        Deliver('6');
        Pump();
        // Drops the requests made while opening, so tests see just those they cause themselves.
        host.requests.clear();
    }
    // Takes CP949 bytes, as the host would send them. The body is left out when the HTML tab is
    // shown, because the control then has no text body.
    void Write(const std::string& receivers, const std::string& subject, const std::string& body) {
        Ctrl().ReceiversBox()->setEditText(platform::FromCp949(receivers));
        Ctrl().SubjectField()->setText(platform::FromCp949(subject));
        if (Ctrl().TextBody()) {
            Ctrl().TextBody()->setPlainText(platform::FromCp949(body));
        }
    }
    // The stream is a temporary and closes at the end of its statement, so the file is complete on
    // disk when the path is returned. The name is used byte for byte, which lets tests pass UTF-8
    // names.
    fs::path MakeFile(const std::string& name, const std::string& bytes) {
        const fs::path file = root.path() / "UP" / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // Searches from the newest request backwards. No match gives an empty text, so a missing
    // request shows up as a failed comparison.
    std::string LastRequest(char letter) const {
        for (auto it = host.requests.rbegin(); it != host.requests.rend(); ++it) {
            if (it->letter == letter) {
                return it->text;
            }
        }
        return {};
    }
    fs::path TempDir() const { return root.path() / "TEMP"; }

    // Any message box a test does not watch itself is answered and kept here.
    platform::PromptRecorder backgroundPrompts;
    // The send folders left in the temporary folder.
    int SendFolders() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(TempDir())) {
            // Searching backwards from position 0 can match at the very start and nowhere else,
            // which makes this a prefix test.
            count += entry.path().filename().string().rfind("send-", 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ComposerTest, ComposerModesShowTheirButtonsAndAskForSeveralAttachments) {
    for (const int mode : {7, 8}) {
        OpenComposer(mode);
        ASSERT_TRUE(Ctrl().Composing());
        // The menu node knows the control that shows it.
        EXPECT_EQ(node.m_nItemData, reinterpret_cast<LPARAM>(&Ctrl()));
        CSvcToolBarCtrl* bar = Ctrl().ComposerToolBar();
        ASSERT_NE(bar, nullptr);
        // Each mode has its own extra button: 203 opens the send options of a service letter, 204
        // asks for the English name of an internet letter.
        EXPECT_EQ(bar->findChild<QAction*>("203")->isVisible(), mode == 7);
        EXPECT_EQ(bar->findChild<QAction*>("204")->isVisible(), mode == 8);
        // Focus can be judged only in an active window, so the check lets an inactive one pass.
        EXPECT_TRUE(Ctrl().ReceiversBox()->hasFocus() || !Ctrl().isActiveWindow());
        // The second tab writes an HTML letter in the editor, its command bar shown.
        Ctrl().TabStrip()->findChild<QTabBar*>()->setCurrentIndex(1);
        Pump();
        ASSERT_NE(Ctrl().HtmlEditor(), nullptr);
        EXPECT_TRUE(Ctrl().HtmlEditor()->isVisible());
        ASSERT_NE(Ctrl().HtmlEditor()->Toolbar(), nullptr);
        EXPECT_TRUE(Ctrl().HtmlEditor()->Toolbar()->isVisible());
        // The two bodies replace each other: while the editor is shown there is no text body.
        EXPECT_EQ(Ctrl().TextBody(), nullptr);
        if (mode == 8) {
            Shot(&Ctrl(), "postly_composer_html");
            // Ctrl+O asks the editor for a page from the computer; the letter then counts as written.
            const fs::path page = MakeFile("page.htm", "<html><body><p>from disk</p></body></html>");
            platform::FileOpenHook previous = platform::SetFileOpenHook(
                [&](QWidget*, const platform::FileOpenRequest&) -> std::optional<std::string> {
                    return page.string();
                });
            QKeyEvent open(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier);
            QCoreApplication::sendEvent(Ctrl().HtmlEditor(), &open);
            // The hook refers to the local page path, so the earlier hook is put back before that
            // path goes out of scope.
            platform::SetFileOpenHook(previous);
            EXPECT_NE(Ctrl().HtmlEditor()->toPlainText().toStdString().find("from disk"), std::string::npos);
            EXPECT_EQ(Ctrl().HtmlEditor()->IsDirty(), 1);
        }
        // The loop creates a new control for the second mode, so the first has to be gone.
        host.Destroy();
    }
}

TEST_F(ComposerTest, ChecksRefuseBeforeAnythingIsSent) {
    OpenComposer(7);
    Shot(&Ctrl(), "postly_composer_text");
    // The longest receiver text that passes; the case with 256 bytes is one too many.
    const std::string r255(255, 'r');
    const struct {
        std::string receivers, subject;
        const char* message; // null: the header goes out
    } cases[] = {
        {"", "hello", postly::kNoReceiver},
        {"kim", "   ", postly::kNoSubject},
        {std::string(256, 'r'), "hello", postly::kTooManyReceivers},
        {"kim|lee", "hello", postly::kBadRecordText},
        {"kim", "a\tb", postly::kBadRecordText},
        {r255, "hello", nullptr},
    };
    for (const auto& c : cases) {
        platform::PromptRecorder prompts;
        // Cleared for each case, so that an empty list proves that this refusal sent nothing.
        host.requests.clear();
        Write(c.receivers, c.subject, "");
        Command(201);
        if (c.message) {
            EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.message}) << c.receivers;
            EXPECT_TRUE(host.requests.empty());
        } else {
            EXPECT_TRUE(prompts.Texts().empty());
            ASSERT_EQ(host.requests.size(), 1u);
            // An empty text body still goes: a line break is put in and the type is T.
            const std::vector<std::string> fields = Split(host.requests[0].text, '|');
            EXPECT_EQ(host.requests[0].letter, 'J');
            EXPECT_EQ(fields[1], r255);
            EXPECT_EQ(fields[3], "T");
        }
    }
}

TEST_F(ComposerTest, ServiceLetterGoesUpWithItsFilesAndEndsWithTheHistory) {
    for (int i = 0; i < 10; ++i) {
        host.profile[std::make_pair(std::string("Mail Receiver"),
                                    std::string("Receiver" + std::to_string(i)))] = "id" + std::to_string(i);
    }
    // Replaces "id3", so the history holds the receiver used below in another case.
    host.profile[std::make_pair(std::string("Mail Receiver"), std::string("Receiver3"))] = "KIM";
    OpenComposer(7);
    EXPECT_EQ(Ctrl().ReceiversBox()->count(), 10);
    Deliver('P', {"MULTIATTACH|YES|"});
    // The disk names the first file in UTF-8 ("첫째 파일.bin"); the dialog hook answers its path as
    // the client's CP949 text, as the platform's dialog does.
    const std::string firstCp949 = "\xC3\xB9\xC2\xB0 \xC6\xC4\xC0\xCF.bin";
    // The length is given because the content begins with a zero byte. The three unprintable bytes
    // and "picture" make 10, and the upload must keep them unchanged.
    const fs::path first = MakeFile("\xEC\xB2\xAB\xEC\xA7\xB8 \xED\x8C\x8C\xEC\x9D\xBC.bin",
                                    std::string("\0\x01\xFFpicture", 10));
    const fs::path second = MakeFile("second file.txt", "second");
    Write("kim", "hello", "line one\n" + std::string(600, 'x') + "\nlast");
    {
        platform::FileOpenHook previous = platform::SetFileOpenHook(
            [&, n = 0](QWidget*, const platform::FileOpenRequest&) mutable -> std::optional<std::string> {
                return n++ == 0 ? (first.parent_path() / firstCp949).string() : second.string();
            });
        Command(207);
        platform::SetFileOpenHook(previous);
    }
    ASSERT_NE(Ctrl().AttachmentList(), nullptr);
    // The list holds the name as it is on disk, although the dialog answered in CP949. Without
    // that conversion the file could not be opened.
    EXPECT_EQ(Ctrl().AttachmentList()->Paths(), std::vector<std::string>{first.string()});
    // Sizes are shown in whole kilobytes, so 10 bytes appear as 0KB.
    EXPECT_EQ(platform::ToCp949(Ctrl().AttachmentList()->item(0)->text()), firstCp949 + " (0KB)");
    // The second file is dropped on the text body.
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString(second.string()))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    // The enter event goes before the drop, as in a real drag, and both go to the viewport, which
    // is where a Qt scroll area receives them.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Ctrl().TextBody()->viewport(), &enter);
    QCoreApplication::sendEvent(Ctrl().TextBody()->viewport(), &drop);
    Pump();
    host.requests.clear();
    Command(201);
    ASSERT_EQ(host.requests.size(), 1u);
    const std::vector<std::string> header = Split(host.requests[0].text, '|');
    ASSERT_EQ(header.size(), 15u);
    EXPECT_EQ(header[0], "WMAILH");
    // A letter with files has type C here, where the letter without files in the checks above had
    // T.
    EXPECT_EQ(header[3], "C");
    EXPECT_EQ(header[5], "veskaro.tmp");
    // Names go to the host in CP949 and without blanks, which separate the fields of its upload header.
    EXPECT_EQ(header[6], "\xC3\xB9\xC2\xB0_\xC6\xC4\xC0\xCF.bin,second_file.txt");
    EXPECT_EQ(header[10], "0");
    // The lock is taken with the header and must hold through the upload, until the host reports
    // the result of the sending.
    EXPECT_TRUE(host.LockHeld(7));

    // The host's acceptance is what starts the upload; until then just the header has gone out.
    Deliver('K', {"WMAILH|OK||accepted|"});
    const std::vector<std::string> upload = Split(LastRequest('R'), '|');
    ASSERT_EQ(upload.size(), 5u);
    // Counts the parts that follow: the text body and two files.
    EXPECT_EQ(upload[0], "3");
    // Line breaks go out as a blank and CR LF, except after the last line, which has none. The
    // line of 600 characters must arrive unbroken.
    EXPECT_EQ(ReadAll(upload[1]), "line one \r\n" + std::string(600, 'x') + " \r\nlast");
    // The uploaded copies carry the same names as the header announced, with blanks turned into
    // underscores.
    EXPECT_EQ(fs::path(upload[2]).filename(), "\xC3\xB9\xC2\xB0_\xC6\xC4\xC0\xCF.bin");
    EXPECT_EQ(ReadAll(upload[2]), ReadAll(first));
    EXPECT_EQ(fs::path(upload[3]).filename(), "second_file.txt");
    EXPECT_EQ(ReadAll(upload[3]), "second");
    EXPECT_EQ(SendFolders(), 1);

    Deliver('M', {"T|veskaro.tmp|"});
    // The end of the transfer is not yet the end of the letter: the lock stays until SNDLET.
    EXPECT_TRUE(host.LockHeld(7));
    platform::PromptRecorder prompts;
    Deliver('K', {"SNDLET|OK|sent well|"});
    Pump();
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"sent well"});
    EXPECT_EQ(SendFolders(), 0);
    EXPECT_FALSE(Ctrl().Composing());
    EXPECT_EQ(LastRequest('U'), "END|");
    // The typed receiver heads the history; "KIM" is its case duplicate and goes.
    EXPECT_EQ(host.profile[std::make_pair(std::string("Mail Receiver"), std::string("Receiver0"))], "kim");
    EXPECT_EQ(host.profile[std::make_pair(std::string("Mail Receiver"), std::string("Receiver3"))], "id2");
    EXPECT_EQ(host.profile[std::make_pair(std::string("Mail Receiver"), std::string("Receiver4"))], "id4");
    for (int i = 0; i < 10; ++i) {
        EXPECT_NE(host.profile[std::make_pair(std::string("Mail Receiver"),
                                              std::string("Receiver" + std::to_string(i)))],
                  "KIM")
            << i;
    }
    // This control was opened just to write, so a sent letter ends the service. A composer opened
    // from a mailbox returns to it instead.
    EXPECT_FALSE(host.EventsOf(lumo::test::kEventServiceExit).empty());
}

TEST_F(ComposerTest, AFileThatCannotBeAttachedSaysSo) {
    OpenComposer(8);
    // One path does not exist and the other is a folder. Both get the same message with the path
    // in it, and no attachment list is created.
    for (const fs::path& chosen : {root.path() / "UP" / "missing.bin", root.path() / "UP"}) {
        platform::PromptRecorder prompts;
        platform::FileOpenHook previous = platform::SetFileOpenHook(
            [&](QWidget*, const platform::FileOpenRequest&) -> std::optional<std::string> {
                return chosen.string();
            });
        Command(207);
        platform::SetFileOpenHook(previous);
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{postly::kCannotAttach + chosen.string() + "\n"});
        EXPECT_EQ(Ctrl().AttachmentList(), nullptr);
    }
}

TEST_F(ComposerTest, RefusedSendKeepsTheTextForTheNextComposer) {
    OpenComposer(7);
    Write("kim", "hello", "keep me");
    Command(201);
    // A refused header removes the send folder but leaves the composer open, so the same letter
    // can be sent again below.
    Deliver('K', {"WMAILH|NOK||no such member|"});
    EXPECT_EQ(SendFolders(), 0);
    EXPECT_TRUE(Ctrl().Composing());
    Command(201);
    Deliver('K', {"WMAILH|OK|||"});
    {
        platform::PromptRecorder prompts;
        // The header was accepted this time and the refusal comes after the upload. Now the
        // composer cancels the conversation and the text has to be rescued into a file.
        Deliver('K', {"SNDLET|NOK|mailbox full|"});
        Pump();
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"mailbox full"});
    }
    EXPECT_EQ(LastRequest('U'), "CANCEL|");
    EXPECT_EQ(SendFolders(), 0);
    EXPECT_EQ(ReadAll(Down() / "Panic.txt"), "keep me");
    // This entry tells the next composer that there is a text to bring back, and whose it is.
    EXPECT_EQ((host.profile[std::make_pair(std::string("Ending Status"), std::string("Panic Occurred"))]),
              "CPostlyCtrl");
    // History is kept only for sent letters.
    EXPECT_EQ(host.profile.count({"Mail Receiver", "Receiver0"}), 0u);

    host.Destroy();
    OpenComposer(7);
    EXPECT_EQ(Ctrl().TextBody()->toPlainText().toStdString(), "keep me");
    // Emptied once the text is back, so that the rescue is offered to one composer and not to each
    // later one.
    EXPECT_EQ((host.profile[std::make_pair(std::string("Ending Status"), std::string("Panic Occurred"))]),
              "");
}

TEST_F(ComposerTest, PanicSavesOnlyWhileComposingAndNeverAtTheRoot) {
    // The control exists but the host's open letter has not come, so nothing is being composed and
    // the panic call must leave no trace.
    Create(7);
    host.Call(dispidPostlyPanic);
    EXPECT_EQ(host.profile.count({"Ending Status", "Panic Occurred"}), 0u);
    Deliver('6');
    Pump();
    Write("kim", "x", "first\nsecond");
    // Without a download folder the path is derived from the program folder: BIN under the root
    // leads to its neighbour DOWN, where the file is then expected.
    host.profile[std::make_pair(std::string("Path"), std::string("DownDir"))] = "";
    host.profile[std::make_pair(std::string("Path"), std::string("ExeDir"))] = (root.path() / "BIN").string();
    host.Call(dispidPostlyPanic);
    EXPECT_EQ(ReadAll(root.path() / "DOWN" / "Panic.txt"), "first \r\nsecond");
    EXPECT_EQ((host.profile[std::make_pair(std::string("Ending Status"), std::string("Panic Occurred"))]),
              "CPostlyCtrl");
}

TEST_F(ComposerTest, InternetLetterIsEncodedAndUploadedWhole) {
    OpenComposer(8);
    // "보고서.bin", named in UTF-8 on disk.
    const fs::path file =
        MakeFile("\xEB\xB3\xB4\xEA\xB3\xA0\xEC\x84\x9C.bin", std::string("\x89PNG\0\1\2", 7));
    {
        platform::PromptRecorder prompts;
        // An address without '@' is refused before the English name is asked for.
        Write("friend.example.com", "hello", "body");
        Command(201);
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{postly::kBadInternetReceiver});
    }
    {
        platform::PromptRecorder prompts;
        Write("friend@example.com", "hello", "body");
        // The profile has no English name yet, so sending asks for one. Cancelling that dialog
        // stops the send with a message and no request goes out.
        AnswerDialog([](QWidget* dialog) { static_cast<CDialog*>(dialog)->OnCancel(); });
        Command(201);
        Pump();
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{postly::kNoEnglishName});
        EXPECT_TRUE(host.requests.empty());
    }
    AnswerDialog([](QWidget* dialog) {
        Shot(dialog, "postly_english_name");
        // Angle brackets enclose the address in a From line, so a name that contains them is
        // refused.
        dialog->findChild<QLineEdit*>("204")->setText("Gil-dong <Hong>");
        static_cast<CDialog*>(dialog)->OnOK();
    });
    {
        platform::PromptRecorder prompts;
        Command(204);
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{postly::kBadEnglishName});
    }
    // Set while the composer is already open: the name is looked up at sending, so the next
    // command finds it and asks nothing.
    host.profile[std::make_pair(std::string("MailHead"), std::string("English Name"))] = "Gil-dong Hong";
    {
        platform::FileOpenHook previous = platform::SetFileOpenHook(
            [&](QWidget*, const platform::FileOpenRequest&) -> std::optional<std::string> {
                return file.string();
            });
        Command(207);
        platform::SetFileOpenHook(previous);
    }
    Command(201);
    const std::string upload = LastRequest('R');
    // One file goes up, because text and attachment are inside the same MIME letter. What follows
    // "1|" is its path.
    ASSERT_EQ(upload.rfind("1|", 0), 0u);
    const std::string mime = ReadAll(upload.substr(2));
    EXPECT_NE(mime.find("From: \"Gil-dong Hong\" <lumo01@veskaro.example>"), std::string::npos);
    EXPECT_NE(mime.find("To: friend@example.com"), std::string::npos);
    // The letter names it in its own CP949.
    EXPECT_NE(mime.find("filename=\"\xBA\xB8\xB0\xED\xBC\xAD.bin\""), std::string::npos);
    Deliver('M', {"T|x|"});
    Deliver('K', {"SNDLET|OK|sent|"});
    Pump();
    EXPECT_EQ(SendFolders(), 0);
    // Internet receivers have a history section of their own, apart from the "Mail Receiver"
    // section of service letters.
    EXPECT_EQ(host.profile[std::make_pair(std::string("EMail Receiver"), std::string("Receiver0"))],
              "friend@example.com");
}

TEST_F(ComposerTest, ReplyConversationQuotesAndSignsTheLetter) {
    host.profile[std::make_pair(std::string("MailHead"), std::string("HeadWord"))] = "Hello";
    host.profile[std::make_pair(std::string("MailHead"), std::string("TailWord"))] = "Bye";
    OpenMailbox();
    SelectRows({0});
    host.requests.clear();
    // Opening the mailbox and selecting the row may send requests; the transcript below is to
    // begin with the reply.
    Command(32769);
    ASSERT_TRUE(Ctrl().Composing());
    EXPECT_EQ(platform::ToCp949(Ctrl().SubjectField()->text()),
              std::string(postly::kReplyPrefix) + "new ten");
    EXPECT_EQ(platform::ToCp949(Ctrl().ReceiversBox()->currentText()), "kim");
    // Head and tail word enclose four lines holding one blank each, which leave room for the
    // reply.
    EXPECT_EQ(Ctrl().TextBody()->toPlainText().toStdString(), "Hello \n \n \n \n \nBye");
    EXPECT_EQ(Transcript(), std::vector<std::string>{"U R|10|"});
    // The conversation goes step by step: the OK to "R" brings the "FWM" request, and the OK to
    // that brings "MULTIATTACH".
    Deliver('K', {"R|10|OK|"});
    Deliver('K', {"FWM|10|OK|"});
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"U R|10|", "U FWM|10|", "U MULTIATTACH|"}));
    // Field focus ring: receivers, subject, body and round.
    Ctrl().SendMessage(WM_FIELDFOCUS, 1, 0);
    EXPECT_TRUE(Ctrl().SubjectField()->hasFocus() || !Ctrl().isActiveWindow());

    platform::PromptRecorder prompts;
    Deliver('K', {"R|10|NOK|gone|"}); // a late refusal closes the composer, the mailbox stays
    Pump();
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"gone"});
    EXPECT_FALSE(Ctrl().Composing());
    EXPECT_EQ(LastRequest('U'), "CANCEL|");
    EXPECT_TRUE(host.EventsOf(lumo::test::kEventServiceExit).empty());
}

TEST_F(ComposerTest, AnswerWithMissingFieldsChangesNothing) {
    OpenComposer(7);
    // Each record breaks off before its result. A missing result must not be read as a refusal,
    // which would show a message and close the composer.
    for (const char* record : {"SNDLET|", "R|", "FWM|10|", "RID|"}) {
        platform::PromptRecorder prompts;
        Deliver('K', {record});
        // Empties the ring, so that a record the control did not take cannot stand in front of the
        // next one.
        host.serviceRing = {};
        Pump();
        EXPECT_TRUE(prompts.Texts().empty()) << record;
        EXPECT_TRUE(Ctrl().Composing()) << record;
    }
}

TEST_F(ComposerTest, LettersLoadAndSaveAndSpecialCharactersGoIntoTheLastField) {
    OpenComposer(7);
    // The name says HTML but the content has no markup, and loading it brings up the question
    // about a text file.
    const fs::path html = MakeFile("old.htm", "first\r\nsecond");
    const fs::path saved = root.path() / "saved.txt";
    platform::FileOpenHook openHook = platform::SetFileOpenHook(
        [&](QWidget*, const platform::FileOpenRequest&) -> std::optional<std::string> {
            return html.string();
        });
    platform::FileSaveHook saveHook = platform::SetFileSaveHook(
        [&](QWidget*, const platform::FileSaveRequest& request) -> std::optional<std::string> {
            EXPECT_EQ(request.fileName.size(), 12u); // "MMDDhhmm.txt"
            return saved.string();
        });
    {
        // Answering No must leave the body as it was. The second round answers Yes and loads the
        // same file, its CR LF becoming one line break.
        platform::PromptRecorder prompts(platform::IDNO);
        Command(202);
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{postly::kIsTextFile});
        EXPECT_FALSE(Ctrl().TextBody()->toPlainText().contains("first"));
    }
    {
        platform::PromptRecorder prompts(platform::IDYES);
        Command(250);
        EXPECT_EQ(Ctrl().TextBody()->toPlainText().toStdString(), "first\nsecond");
    }
    Command(208);
    // Saving writes the same line ends as sending, a blank and CR LF, so the file differs from the
    // one loaded by that blank.
    EXPECT_EQ(ReadAll(saved), "first \r\nsecond");
    // Both hooks refer to local paths and serve several commands, so they are put back after the
    // last one.
    platform::SetFileOpenHook(openHook);
    platform::SetFileSaveHook(saveHook);

    // The subject had the focus last: a picked character goes there.
    Ctrl().SendMessage(WM_FIELDFOCUS, 2, -1);
    // The two CP949 bytes travel in one value, the lead byte A1 above the trail byte DA.
    Ctrl().SendMessage(WM_IME_CHAR, 0xA1DA, 1); // "★"
    EXPECT_EQ(platform::ToCp949(Ctrl().SubjectField()->text()), "\xA1\xDA");
}

TEST_F(ComposerTest, HeadAndTailSettingsAreWrittenBackOnOk) {
    OpenComposer(7);
    AnswerDialog([](QWidget* dialog) {
        // The cast proves that the expected dialog came up. A failed ASSERT leaves just this
        // callback, not the test around it.
        auto* headTail = dynamic_cast<CHeadTailDlg*>(dialog);
        ASSERT_NE(headTail, nullptr);
        dialog->findChild<QLineEdit*>("205")->setText("Hi");
        dialog->findChild<QLineEdit*>("207")->setText("Later");
        headTail->OnOK();
    });
    Command(32770);
    EXPECT_EQ((host.profile[std::make_pair(std::string("MailHead"), std::string("HeadWord"))]), "Hi");
    EXPECT_EQ((host.profile[std::make_pair(std::string("MailHead"), std::string("TailWord"))]), "Later");
    Ctrl().TextBody()->setPlainText("middle");
    Command(32768);
    // The words are put around the text already there, each joined by a blank and a line break.
    EXPECT_EQ(Ctrl().TextBody()->toPlainText().toStdString(), "Hi \nmiddle \nLater");
    // The cursor stands at the start of the old text: "Hi " takes three positions and the line
    // break one, so "middle" begins at 4.
    EXPECT_EQ(Ctrl().TextBody()->textCursor().position(), 4);
}

TEST_F(ComposerTest, SendOptionsGoIntoTheHeaderAndCancelKeepsThem) {
    OpenComposer(7);
    AnswerDialog([](QWidget* dialog) {
        auto* options = dynamic_cast<CMailOptionDlg*>(dialog);
        ASSERT_NE(options, nullptr);
        Shot(dialog, "postly_send_options");
        // The choices made here are looked for in the header at the end: the password in field 7,
        // the date in field 8 and the tick of 256 as "1" in field 10.
        dialog->findChild<QCheckBox*>("252")->click();
        dialog->findChild<QLineEdit*>("257")->setText("pw12");
        dialog->findChild<QCheckBox*>("253")->click();
        options->DateEdit()->SetData("12 5", 0, FALSE, FALSE);
        dialog->findChild<QCheckBox*>("256")->click();
        options->OnOK();
    });
    Command(203);
    EXPECT_EQ(Ctrl().Options().password, "pw12");
    AnswerDialog([](QWidget* dialog) {
        // The dialog shows what was confirmed; cancelling changes nothing.
        EXPECT_TRUE(dialog->findChild<QCheckBox*>("252")->isChecked());
        EXPECT_EQ(dialog->findChild<QLineEdit*>("257")->echoMode(), QLineEdit::Password);
        // Unticks the password and then cancels. The header below must still carry "pw12", which
        // shows that the dialog works on a copy until OK.
        dialog->findChild<QCheckBox*>("252")->click();
        static_cast<CDialog*>(dialog)->OnCancel();
    });
    Command(203);
    Write("kim", "hello", "body");
    Command(201);
    const std::vector<std::string> header = Split(LastRequest('J'), '|');
    ASSERT_EQ(header.size(), 15u);
    EXPECT_EQ(header[7], "pw12");
    EXPECT_EQ(header[8], "12 5");
    EXPECT_EQ(header[10], "1");
}

TEST_F(ComposerTest, AddressBookPutsTheChosenIdsIntoTheReceivers) {
    const fs::path mail = root.path() / "MAIL";
    // The two group files differ in the case of their extension, and both must be found. Blanks
    // around an ID and an empty line belong to what the reader has to cope with.
    std::ofstream(mail / "work.ADR", std::ios::binary) << "boss\r\n  peer one  \r\n\r\n";
    std::ofstream(mail / "family.adr", std::ios::binary) << "mom\r\ndad\r\n";
    OpenComposer(7);
    AnswerDialog([&](QWidget* dialog) {
        auto* book = dynamic_cast<CAddressBookDlg*>(dialog);
        ASSERT_NE(book, nullptr);
        ASSERT_EQ(book->GroupList()->count(), 2);
        // Groups are listed by name without extension and sorted, so "family" comes before "work".
        // Its two IDs are selected from the start.
        EXPECT_EQ(book->GroupList()->item(0)->text(), "family");
        EXPECT_EQ(book->IdList()->selectedItems().size(), 2);
        Shot(dialog, "postly_address_book");
        // A new group: a name with a slash is refused, the dialog stays.
        AnswerDialog([&](QWidget* editorWidget) {
            auto* editor = dynamic_cast<CAddressGroupDlg*>(editorWidget);
            ASSERT_NE(editor, nullptr);
            // The ID list stays disabled until the group has a name.
            EXPECT_FALSE(editor->IdList()->isEnabled());
            editor->NameEdit()->setText("a/b");
            EXPECT_TRUE(editor->IdList()->isEnabled());
            // Of each line just the first word becomes an ID and the blank line is skipped. Saved
            // in order, this gives "choi" and "lee".
            editor->InputEdit()->setPlainText("lee and more\n  \nchoi");
            editor->OnAdd();
            Shot(editorWidget, "postly_group_editor");
            {
                platform::PromptRecorder prompts;
                editor->OnOK();
                // In a file name the slash would point into another folder. One message appears
                // and the editor stays open, so the name can be corrected.
                EXPECT_EQ(prompts.Texts().size(), 1u);
                EXPECT_TRUE(editor->isVisible());
            }
            editor->NameEdit()->setText("friends");
            editor->OnOK();
        });
        book->OnNewGroup();
        EXPECT_EQ(ReadAll(mail / "friends.ADR"), "choi\r\nlee\r\n");
        EXPECT_EQ(book->GroupList()->count(), 3);
        book->OnOK();
    });
    Command(103);
    // The IDs of the selected group, sorted and each followed by a blank. The new group does not
    // change that selection.
    EXPECT_EQ(Ctrl().ReceiversBox()->currentText().toStdString(), "dad mom ");
}

TEST_F(ComposerTest, ForwardPresetAndServiceForward) {
    // A mailbox whose sender column is titled "송신자" and whose seventh column is the title.
    Create(5);
    Deliver('6');
    // Empties the ring, so that the notices below are the first records read.
    host.serviceRing = {};
    Deliver('L', {"L|A|1|0|30|", "|notice|", "\x04"});
    // Seven widths stand against six titles, because the status column in front has none.
    Deliver('L', {"H|1|x|x|x|x|x|", "5|0|", "1|5|8|4|4|4|20|",
                  "S|" + kNumber + "|" + postly::kWriter2 + "|a|b|c|" + kSubject + "|"});
    Deliver('L', {"|10|kim|1|2|3|hello ten|", "|9|lee|1|2|3|hello nine|"});
    SelectRows({1});
    host.requests.clear();
    AnswerDialog([](QWidget* dialog) {
        auto* forward = dynamic_cast<CForwardDlg*>(dialog);
        ASSERT_NE(forward, nullptr);
        Shot(dialog, "postly_forward");
        // The second field is preset from the selected row: "FW:", the sender "lee" and the title
        // "hello nine".
        EXPECT_EQ(
            forward->findChild<QLineEdit*>(QString::number(CForwardDlg::IDC_SECOND))->text().toStdString(),
            "FW:lee:hello nine");
        {
            platform::PromptRecorder prompts;
            // The first OK is refused with a message and keeps the dialog open, which is why it
            // can be confirmed again after the ID is filled in.
            forward->OnOK(); // the ID is empty
            EXPECT_EQ(prompts.Texts().size(), 1u);
        }
        dialog->findChild<QLineEdit*>(QString::number(CForwardDlg::IDC_FIRST))->setText("park");
        forward->OnOK();
    });
    Command(153);
    ASSERT_EQ(Transcript().size(), 1u);
    // The order is letter number, subject and receiver.
    EXPECT_EQ(Transcript(), std::vector<std::string>{"U FW|9|FW:lee:hello nine|park|"});
}

TEST_F(ComposerTest, InternetForwardWaitsForTheOpenLetterThenUploads) {
    host.profile[std::make_pair(std::string("MailHead"), std::string("English Name"))] = "Gil-dong Hong";
    // In one round the host opens its letter and the forward goes up; in the other it does not,
    // and the waiting has to end by itself.
    for (const bool hostOpens : {true, false}) {
        Create(6);
        Deliver('6');
        host.serviceRing = {};
        Deliver('L', {"L|A|1|0|30|", "|notice|", "\x04"});
        Deliver('L', {"H|1|x|x|x|x|x|", "5|0|", "1|5|8|20|", "S|" + kNumber + "|Email-ID|" + kSubject + "|"});
        Deliver('L', {"|10|friend@example.com|hello ten|"});
        // The letter must already be on disk under the download folder, since the forward takes
        // its body from this file.
        std::ofstream(Down() / "MAIL.1_10.MIM", std::ios::binary)
            << "From: old@example.com\r\nTo: lumo01@veskaro.example\r\nSubject: hello ten\r\n\r\nthe "
               "body\r\n";
        SelectRows({0});
        host.requests.clear();
        AnswerDialog([](QWidget* dialog) {
            EXPECT_EQ(dialog->findChild<QLabel*>(QString::number(CForwardDlg::IDC_FIRST_LABEL))
                          ->text()
                          .toStdString(),
                      "\xEC\x9D\xB8\xED\x84\xB0\xEB\x84\xB7 ID:"); // "인터넷 ID:"
            dialog->findChild<QLineEdit*>(QString::number(CForwardDlg::IDC_FIRST))
                ->setText("new@example.com");
            dialog->findChild<QLineEdit*>(QString::number(CForwardDlg::IDC_SECOND))->setText("FW hello");
            static_cast<CDialog*>(dialog)->OnOK();
        });
        Command(153);
        ASSERT_EQ(Transcript(), std::vector<std::string>{"U R|10|"});
        Deliver('K', {"R|10|OK|"});
        Deliver('K', {"FWM|10|OK|"});
        // Even after the OK to "FWM" nothing is uploaded: the control waits for the host's '6'.
        EXPECT_EQ(Transcript().back(), "U FWM|10|");
        if (!hostOpens) {
            // Moves the test's clock forward instead of waiting. The forward then gives up, tells
            // the host and removes its send folder.
            clock.Advance(31000);
            Pump();
            EXPECT_EQ(Transcript().back(), "U CANCEL|");
            EXPECT_EQ(SendFolders(), 0);
            host.Destroy();
            continue;
        }
        Deliver('6');
        const std::string upload = LastRequest('R');
        ASSERT_EQ(upload.rfind("1|", 0), 0u);
        const std::string forward = ReadAll(upload.substr(2));
        EXPECT_NE(forward.find("From: \"Gil-dong Hong\" <lumo01@veskaro.example>"), std::string::npos)
            << forward;
        EXPECT_NE(forward.find("To: new@example.com"), std::string::npos);
        EXPECT_NE(forward.find("Subject: FW hello"), std::string::npos);
        // The body follows the new header lines unchanged, while sender, receiver and subject are
        // those of the forward.
        EXPECT_NE(forward.find("\r\n\r\nthe body\r\n"), std::string::npos);
        Deliver('K', {"SNDLET|OK|forwarded|"});
        Pump();
        EXPECT_EQ(Transcript().back(), "U END|");
        EXPECT_EQ(SendFolders(), 0);
        host.Destroy();
    }
}

TEST_F(ComposerTest, RefusalSendsOnlyNumbersInRange) {
    OpenMailbox();
    const struct {
        const char* typed;
        // Comma and blank both separate numbers. In "9,99999" the second is out of range and is
        // left out, while the 9 still goes. A ';' spoils the whole input, so not even the 8 is
        // sent.
        const char* request; // null: a message and nothing sent
    } cases[] = {{"9,99999", "SPAM|9 |"}, {"8 7", "SPAM|8 7 |"}, {"8;7", nullptr}};
    for (const auto& c : cases) {
        SelectRows({1});
        host.requests.clear();
        AnswerDialog([&](QWidget* dialog) {
            Shot(dialog, "postly_refusal");
            dialog->findChild<QLineEdit*>("204")->setText(c.typed);
            static_cast<CDialog*>(dialog)->OnOK();
        });
        platform::PromptRecorder prompts;
        Command(155);
        if (c.request) {
            EXPECT_EQ(Transcript(), std::vector<std::string>{std::string("U ") + c.request}) << c.typed;
        } else {
            EXPECT_TRUE(host.requests.empty());
            EXPECT_EQ(prompts.Texts(), std::vector<std::string>{postly::kBadRefusal});
        }
    }
}

TEST_F(ComposerTest, LongLetterPrintsItsHeaderOnEveryPage) {
    OpenMailbox();
    SelectRows({0});
    Command(151);
    // Reading can begin with a question about a password. It is answered with NO, so that the
    // letter may follow.
    if (!host.requests.empty() && host.requests.back().text.rfind("PASSWORD|", 0) == 0) {
        Deliver('P', {"PASSWORD|1|x|NO|x|"});
        Pump();
    }
    std::string letter = "From kim\nTo lumo01\nSubject long one\nDate 981201\n";
    // With 150 lines the letter cannot fit on one page, which the repeated header needs for its
    // proof.
    for (int line = 1; line <= 150; ++line) {
        letter += "body line " + std::to_string(line) + "\n";
    }
    Deliver('O', {letter});
    Pump();
    ASSERT_FALSE(Ctrl().InListView());
    const fs::path pdf = root.path() / "letter.pdf";
    platform::PrintDialogHook previous = platform::SetPrintDialogHook(
        [&](QWidget*, const std::string&) -> std::optional<platform::PrintSetup> {
            platform::PrintSetup setup;
            // Naming an output file sends the print into a PDF, and the hook answers in place of
            // the dialog.
            setup.outputFile = pdf.string();
            return setup;
        });
    host.Call(dispidPostlyPrint);
    platform::SetPrintDialogHook(previous);
    QProcess text;
    text.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    // The test needs pdftotext on the machine: if it cannot start or takes longer than 20 seconds,
    // the test stops here.
    ASSERT_TRUE(text.waitForFinished(20000));
    const std::string printed = QString::fromUtf8(text.readAllStandardOutput()).toStdString();
    const auto count = [&printed](const std::string& part) {
        int n = 0;
        for (std::size_t at = printed.find(part); at != std::string::npos; at = printed.find(part, at + 1)) {
            ++n;
        }
        return n;
    };
    // The footer word stands once on each page, so counting it gives the number of pages, which
    // the header's subject must match.
    const int pages = count("\xED\x8E\x98\xEC\x9D\xB4\xEC\xA7\x80"); // "페이지"
    EXPECT_GE(pages, 2) << printed;
    EXPECT_EQ(count("Subject long one"), pages);
    EXPECT_EQ(count("body line 150\n"), 1);
    EXPECT_EQ(count("body line 1\n"), 1);
}

TEST_F(ComposerTest, ListPrintsToPdfWithFootersAndEachRowOnce) {
    OpenMailbox();
    const fs::path pdf = root.path() / "list.pdf";
    platform::PrintDialogHook previous = platform::SetPrintDialogHook(
        [&](QWidget*, const std::string&) -> std::optional<platform::PrintSetup> {
            platform::PrintSetup setup;
            setup.outputFile = pdf.string();
            return setup;
        });
    // A dialog comes up before the printing and is confirmed as it stands.
    AnswerDialog([](QWidget* dialog) { static_cast<CDialog*>(dialog)->OnOK(); });
    Command(32787);
    platform::SetPrintDialogHook(previous);
    QProcess text;
    // The layout option keeps the cells of a row side by side in the text, as they are on paper.
    text.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    const std::string printed = QString::fromUtf8(text.readAllStandardOutput()).toStdString();
    const std::string page = "\xED\x8E\x98\xEC\x9D\xB4\xEC\xA7\x80"; // "페이지" (UTF-8)
    const std::size_t footer = printed.find(page);
    ASSERT_NE(footer, std::string::npos) << printed;
    EXPECT_NE(printed.find('1', footer), std::string::npos);
    // One footer means that the short list takes one page, and the '1' behind the word is its
    // number.
    EXPECT_EQ(printed.find(page, footer + 1), std::string::npos);
    for (const char* title : {"new ten", "new eight", "new five", "new four"}) {
        const std::size_t at = printed.find(title);
        EXPECT_NE(at, std::string::npos) << title;
        // Searching on from behind the first hit shows that no row is printed twice.
        EXPECT_EQ(printed.find(title, at + 1), std::string::npos) << title;
    }
}

} // namespace
