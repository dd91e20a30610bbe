// postly_reading_test.cpp: reading letters in the mail control as the frame meets it: the password
// flows, a letter's frames into the header pane and the viewer, letter files of both sizes, the
// letter cache on leaving, returning and stepping, an HTML letter's inline pictures, capture, the
// service attachment list, transfer results, and an internet letter decoded into its own folder.
#include "controls/postly/attachment_list_ctrl.h"
#include "controls/postly/html_edit/html_edit_ctl.h"
#include "controls/postly/mail_dialogs.h"
#include "controls/postly/reading_texts.h"
#include "controls/postly/tests/postly_fixture.h"
#include "libs/panehost/service_contract.h"
#include "platform/clipboard/clipboard.h"
#include "platform/prompt/file_dialog.h"
#include "platform/sound/silent_sink.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using namespace postly_test;
namespace fs = std::filesystem;

// Written as CP949 byte escapes, two bytes for each of the two syllables, so the column name
// reaches the control in the byte encoding of the host's frames whatever encoding this source is
// saved in.
const std::string kKind = "\xC1\xBE\xB7\xF9"; // "종류"

// Each test plays the host: Deliver hands the control a frame, Command presses a button, and
// Transcript lists the requests that came back. Messages to other windows gather in host.sent and
// sounds in the sink, so a test clears whichever of them it is about to compare or count.
class ReadingTest : public PostlyCtrlTest {
protected:
    void SetUp() override {
        PostlyCtrlTest::SetUp();
        fs::create_directories(root.path() / "VOICE");
        // The length 44 has to be given because the literal contains NUL bytes; built from the
        // bare pointer, the string would stop after "RIFF$". The result is a header with no
        // samples: its size field 0x24 is 36, the 44 bytes less the first eight.
        for (const char* wave : {"CHECK.WAV", "DOWN.WAV", "ERROR.WAV"}) {
            std::ofstream(root.path() / "VOICE" / wave, std::ios::binary)
                << std::string("RIFF\x24\0\0\0WAVEfmt "
                               "\x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0data\0\0\0\0",
                               44);
        }
        // The tests drop arriving files into this same DOWN folder, so the control must be told of
        // it here; a file outside it counts as a failed transfer.
        host.profile[{"Path", "DownDir"}] = Down().string();
        host.profile[{"Path", "VoiceDir"}] = (root.path() / "VOICE").string();
        host.profile[{"Prompt Voice", "Use"}] = "1";
    }
    fs::path Down() const { return root.path() / "DOWN"; }
    fs::path Temp() const { return root.path() / "TEMP"; }

    // A mailbox whose fifth column names each letter's kind.
    void OpenLetters(int mode) {
        // The mode picks the mailbox: with 5 a letter is preceded by a PASSWORD request, with 6 by
        // MIMEINFO. The rows run downwards in number: row 0 is letter 10, row 1 is 9 (HTM), row 2
        // is 8 (BIN) and row 3 is 7, so Read(1) asks for letter 9.
        Create(mode);
        Deliver('6');
        host.serviceRing = {};
        Deliver('L', {"L|A|1|0|30|", "|first notice|", "\x04"});
        Deliver('L', {"H|1|x|x|x|x|x|", "5|0|", "1|5|8|20|8|",
                      "S|" + kNumber + "|" + kWriter + "|" + kSubject + "|" + kKind + "|"});
        Deliver('L', {"|10|kim|plain ten|TEXT|", "|9|lee|html nine|HTM|", "|8|park|files eight|BIN|",
                      "|7|choi|plain seven|TEXT|"});
        // Opening the mailbox may leave requests of its own; they are dropped so that a
        // whole-transcript comparison begins with the test's first command.
        host.requests.clear();
    }
    // Pumping afterwards lets posted messages run before the caller looks at the result. The
    // reading button relies on this, as it is posted a second time once a password has been
    // accepted.
    void Command(UINT id) {
        Ctrl().SendMessage(WM_COMMAND, id, 0);
        Pump();
    }
    // Selects the row and reads it, the password waved through in the service's mailbox.
    void Read(int row) {
        SelectRows({row});
        Command(151);
        // The empty check must come first, since back() on an empty container is undefined. rfind
        // with position 0 is a prefix test. The answer names letter "x" and not the real one, yet
        // its "NO" is enough to let the reading go on without a dialog.
        if (!host.requests.empty() && host.requests.back().text.rfind("PASSWORD|", 0) == 0) {
            Deliver('P', {"PASSWORD|1|x|NO|x|"});
            Pump();
        }
    }
    std::string ViewerText() const {
        return const_cast<ReadingTest*>(this)->Ctrl().TextViewer()->toPlainText().toStdString();
    }
    std::string HeaderText() { return Ctrl().HeaderPane()->toPlainText().toStdString(); }
    std::vector<std::string> Played() const { return sounds.Lines(); }
    // Returns the path of the newest viewer message, or an empty string when there is none. The
    // message's wParam owns a char array, which is freed here; the entry is therefore erased as
    // well, or a second call would free the same array again. std::next(it).base() turns the
    // reverse iterator into the forward one for that same element.
    std::string Viewed() {
        for (auto it = host.sent.rbegin(); it != host.sent.rend(); ++it) {
            if (it->msg == long(WM_VIEWEROPEN)) {
                const std::unique_ptr<char[]> path(reinterpret_cast<char*>(it->wParam));
                std::string text = path.get();
                host.sent.erase(std::next(it).base());
                return text;
            }
        }
        return {};
    }
    void Screenshot(const char* name) {
        Ctrl().grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
    }

    // Takes the place of the sound device and keeps one line per sound, such as "wave <path>
    // async", which Played hands to the tests.
    platform::SilentSoundSink sounds;
};

TEST_F(ReadingTest, PasswordFlows) {
    OpenLetters(5);
    platform::PromptRecorder prompts;
    SelectRows({0});
    Command(151);
    // The letter itself is not asked for yet: the reading button first sends PASSWORD with the
    // mailbox and letter number, and RET follows after the answer.
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"U PASSWORD|1|10|"}));
    // No "YES": button 151 is posted again and the letter is asked for.
    Deliver('P', {"PASSWORD|1|10|NO|ignored|"});
    Pump();
    EXPECT_EQ(Transcript().back(), "U RET|1|10|");
    EXPECT_FALSE(Ctrl().InListView());
    Command(10);

    // "YES": a wrong password keeps the dialog, then Cancel sends nothing.
    host.requests.clear();
    SelectRows({1});
    Command(151);
    int tries = 0;
    // The answer has to be arranged before the frame is delivered, because the dialog is modal and
    // control would not come back to the test while it is open.
    AnswerDialog([&tries](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>("278");
        edit->setText("wrong");
        // OnOK is called with "wrong" against the expected "open sesame". The dialog must still be
        // visible afterwards, and the test then has to cancel it itself or the modal loop would
        // not end.
        static_cast<CDialog*>(dialog)->OnOK();
        ++tries;
        EXPECT_TRUE(dialog->isVisible()) << "a wrong password keeps the dialog open";
        dialog->findChild<QPushButton*>(QString::number(platform::IDCANCEL))->click();
    });
    Deliver('P', {"PASSWORD|1|9|YES|open sesame|"});
    Pump();
    // Shows that the dialog really came up; without this count the checks inside the callback
    // could be skipped unnoticed.
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{postly::kWrongPassword});
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"U PASSWORD|1|9|"}));

    // The right one reads the letter, which is then never cached.
    Command(151);
    AnswerDialog([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("278")->setText("open sesame");
        static_cast<CDialog*>(dialog)->OnOK();
    });
    Deliver('P', {"PASSWORD|1|9|YES|open sesame|"});
    Pump();
    EXPECT_EQ(Transcript().back(), "U RET|1|9|");
    // The first four lines form the header and the fifth the body. Leaving with command 10 is the
    // moment a letter is normally cached, so the two checks that follow mean something only after
    // it. Both extensions are tried, as the letter's kind is HTM while its body is plain.
    Deliver('O', {"h1\nh2\nh3\nh4\nsecret body\n"});
    Command(10);
    EXPECT_FALSE(fs::exists(Temp() / "MAIL.1_9.HTM"));
    EXPECT_FALSE(fs::exists(Temp() / "MAIL.1_9.TXT"));
}

TEST_F(ReadingTest, FramesFillTheHeaderPaneAndTheViewer) {
    OpenLetters(5);
    Read(0);
    // The first frame ends in the middle of line three, before its line end. The second begins
    // with that missing "\n", so "c" comes out as one line only if the unfinished rest is carried
    // over from frame to frame.
    host.serviceRing.Push("a\nb\nc");
    Deliver('O', {}, 'E');
    EXPECT_TRUE(host.LockHeld(7)) << "the lock is held between the frames";
    host.serviceRing.Push("\nd\ne\n");
    Deliver('O', {}, 'G');
    EXPECT_FALSE(host.LockHeld(7));
    // Lines one to four go to the header and "e" to the viewer. Each finished line gets a blank in
    // front, and the header text ends its lines with CR LF, while the pane, read back as plain
    // text, gives a bare "\n".
    EXPECT_EQ(Ctrl().HeaderText(), " a\r\n b\r\n c\r\n d\r\n");
    EXPECT_EQ(HeaderText(), " a\n b\n c\n d\n");
    EXPECT_EQ(ViewerText(), " e\n");
    Screenshot("postly_reading_text.png");
    // One sound for the letter, although it came in two frames.
    EXPECT_EQ(Played(),
              std::vector<std::string>{"wave " + (root.path() / "VOICE" / "CHECK.WAV").string() + " async"});

    // The quoted copy: every line with '>' in front, on the clipboard as well.
    EXPECT_EQ(Ctrl().CopyQuoted(), "> e \r\n");
    EXPECT_EQ(platform::GetClipboardCp949(), "> e \r\n");

    // Escape in the viewer goes back to the list.
    QTest::keyClick(Ctrl().TextViewer(), Qt::Key_Escape);
    Pump();
    EXPECT_TRUE(Ctrl().InListView());
    EXPECT_TRUE(Ctrl().LetterList()->isVisible());

    // A letter of fewer than four lines stays whole in the header.
    Read(3);
    Deliver('O', {"only\nthree\nlines"});
    // The two finished lines reach the header. The last piece has no line end, so it turns up in
    // the viewer instead, and without the leading blank.
    EXPECT_EQ(Ctrl().HeaderText(), " only\r\n three\r\n");
    EXPECT_EQ(ViewerText(), "lines");
}

TEST_F(ReadingTest, LetterFilesUpTo50000BytesGoLineByLineLongerOnesInOnePiece) {
    for (const std::size_t size : {std::size_t{50000}, std::size_t{50001}}) {
        OpenLetters(5);
        // Letter 10 is plain text in row 0, and its transfer here goes through a file because of
        // the RET answer below, not because of its length.
        Read(0);
        // The host asks for an answer first; the letter then arrives into a file.
        Deliver('K', {"RET|1|10|N|"});
        EXPECT_EQ(Transcript().back(), "U RET|1|10:N|");
        // The name of the arrival file has one number more than the cache file of the same letter,
        // MAIL.1_10.TXT, so the two do not collide in the temporary folder.
        const fs::path file = Temp() / "MAIL.1_1_10.TXT";
        ASSERT_TRUE(fs::exists(file));
        std::string text = "h1\nh2\nh3\nh4\n";
        // Adds lines of 49 letters and a line end, and shortens the last one to land exactly on
        // the size. For 50000 bytes, 12 are header; the other 49988 make 999 full lines and one of
        // 37 letters plus its line end. The subtraction cannot wrap, as the loop runs only while
        // at least one byte is free.
        while (text.size() < size) {
            text += std::string(std::min<std::size_t>(49, size - text.size() - 1), 'x') + "\n";
        }
        text.resize(size, 'y');
        // Both frames are below 50000 bytes in either round, so it is the size of the whole letter
        // that decides how it is shown.
        Deliver('O', {text.substr(0, 30000)}, 'E');
        Deliver('O', {text.substr(30000)}, 'G');
        EXPECT_FALSE(fs::exists(file)) << "the letter file goes once shown";
        const std::string shown = ViewerText();
        EXPECT_EQ(shown.front() == ' ', size == 50000) << "line by line, each line gets a blank in front";
        EXPECT_EQ(Ctrl().HeaderText().substr(0, 4), size == 50000 ? " h1\r" : "h1\r\n");
        // The control is taken down so that the second size starts with a new one and an empty
        // transcript.
        host.Destroy();
        host.requests.clear();
    }
}

TEST_F(ReadingTest, TheCacheIsWrittenOnLeavingUsedOnReturnAndAnnouncedWhenSteppedOnto) {
    OpenLetters(5);
    Read(0);
    Deliver('O', {"h1\nh2\nh3\nh4\nbody of ten\n"});
    Command(10);
    const fs::path cache = Temp() / "MAIL.1_10.TXT";
    ASSERT_TRUE(fs::exists(cache));
    // The cached letter is private to its owner: masked with all permission bits, exactly read and
    // write for the owner may remain.
    EXPECT_EQ(fs::status(cache).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    host.requests.clear();
    Read(0);
    // The password question is still asked for a cached letter; what the cache saves is the RET
    // request and the transfer.
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"U PASSWORD|1|10|"})) << "no RET for a cached letter";
    EXPECT_EQ(ViewerText(), " body of ten\n");
    // One blank in front, as on the first reading: text that comes back from the cache does not
    // get the blank a second time.
    EXPECT_EQ(Ctrl().HeaderText(), " h1\r\n h2\r\n h3\r\n h4\r\n");
    Command(10);

    // Reading 9 (not cached), then stepping back onto 10 tells the host with '5'.
    Read(1);
    Deliver('O', {"g1\ng2\ng3\ng4\n<html><body>nine</body></html>"});
    host.requests.clear();
    // Messages from the earlier readings are dropped here, so the count of '5' below covers the
    // single step back.
    host.sent.clear();
    // Command 2 steps to the row above, from letter 9 in row 1 to letter 10 in row 0. The letter
    // being left is cached on this way too, not just when going back to the list.
    Command(2);
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"U PASSWORD|1|10|"}))
        << "the password of the letter stepped onto";
    Deliver('P', {"PASSWORD|1|10|NO|x|"});
    Pump();
    const auto five = std::count_if(host.sent.begin(), host.sent.end(), [](const auto& m) {
        return m.target == 1 && m.msg == postly::kMsgHostCommand && m.wParam == '5';
    });
    EXPECT_EQ(five, 1);
    EXPECT_EQ(ViewerText(), " body of ten\n");
    EXPECT_TRUE(fs::exists(Temp() / "MAIL.1_9.HTM")) << "the HTML letter left was cached";

    // A cache file without its marker counts as not cached.
    Command(10);
    // Overwritten after command 10, because leaving the letter is what writes the cache and could
    // put a valid file back.
    std::ofstream(cache, std::ios::trunc) << "no marker here";
    host.requests.clear();
    Read(0);
    EXPECT_EQ(Transcript().back(), "U RET|1|10|");
}

TEST_F(ReadingTest, AnHtmlLettersLocalFilesAreAskedForMovedAndShown) {
    OpenLetters(5);
    Read(1);
    const std::string page =
        "<html><body background=\"C:\\Pics\\bg.png\"><img src=\"C:\\Pics\\a.png\">"
        "<img src='C:\\Pics\\b.png'><img src=\"http://example.invalid/r.png\">pictures</body></html>";
    Deliver('O', {"h1\nh2\nh3\nh4\n" + page});
    // Three positions for four references: the http picture is not asked for, while the background
    // counts like an ordinary picture.
    EXPECT_EQ(Transcript().back(), "U DOWN|1|9|2,3,4|");
    ASSERT_TRUE(Ctrl().HtmlEditor()->isVisible());
    EXPECT_FALSE(Ctrl().TextViewer()->isVisible());
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The pictures arrive one transfer each.
    red.save(QString::fromStdString((Down() / "R0W4a.png").string()));
    Deliver('M', {"T|" + (Down() / "R0W4a.png").string() + "|"});
    // Checked after the first transfer to show that a picture is moved as soon as it arrives,
    // without waiting for the other two.
    EXPECT_TRUE(fs::exists(Temp() / "a.png"));
    // These arrive in a different order from the page's bg, a, b; each is matched by its name, not
    // by its turn.
    for (const char* name : {"R0W4bg.png", "R0W4b.png"}) {
        red.save(QString::fromStdString((Down() / name).string()));
        Deliver('M', {"T|" + (Down() / name).string() + "|"});
    }
    for (const char* name : {"bg.png", "a.png", "b.png"}) {
        EXPECT_TRUE(fs::exists(Temp() / name)) << name;
        // The file is moved and not copied, and it loses the R0W4 prefix on the way, so
        // "R0W4a.png" in DOWN becomes "a.png" in TEMP.
        EXPECT_FALSE(fs::exists(Down() / (std::string("R0W4") + name))) << name;
    }
    // The page now refers to bare names in place of the C:\Pics paths, still in page order and
    // still without the http picture.
    EXPECT_EQ(Ctrl().HtmlEditor()->GetLocalFileList(),
              (std::vector<std::string>{"bg.png", "a.png", "b.png"}));
    Screenshot("postly_reading_html.png");

    // Captured, the page goes in as plain text and leaves no temporary file.
    const fs::path capture = root.path() / "capture.txt";
    // The hook is global and its lambda refers to a local path, so the previous one is put back
    // before this test ends.
    const auto previous = platform::SetFileSaveHook(
        [&capture](QWidget*, const platform::FileSaveRequest&) { return capture.string(); });
    Command(32777);
    platform::SetFileSaveHook(previous);
    EXPECT_FALSE(fs::exists(Temp() / "_temp_.txt"));
    std::ifstream in(capture);
    const std::string captured((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header lines of this HTML letter carry no leading blank, only the trailing one the
    // capture adds; a plain letter is captured as " h1 \n".
    EXPECT_EQ(captured.substr(0, 8), "h1 \nh2 \n");
    EXPECT_NE(captured.find("pictures"), std::string::npos);
    EXPECT_EQ(captured.find("<img"), std::string::npos);

    // The quoted copy of an HTML letter is its text; Escape in the page goes back to the list.
    EXPECT_EQ(Ctrl().CopyQuoted(), ">pictures \r\n");
    QTest::keyClick(Ctrl().HtmlEditor(), Qt::Key_Escape);
    Pump();
    EXPECT_TRUE(Ctrl().InListView());
    EXPECT_TRUE(Ctrl().LetterList()->isVisible());
}

TEST_F(ReadingTest, CaptureAppendsOrRewritesAnExistingFile) {
    const fs::path capture = root.path() / "old.txt";
    const auto previous = platform::SetFileSaveHook(
        [&capture](QWidget*, const platform::FileSaveRequest&) { return capture.string(); });
    for (const int reply : {platform::IDYES, platform::IDNO}) {
        std::ofstream(capture, std::ios::trunc) << "before\n";
        OpenLetters(5);
        Read(0);
        Deliver('O', {"h1\nh2\nh3\nh4\nbody\n"});
        platform::PromptRecorder prompts(platform::IDNO);
        // The first question, about the existing file, takes the queued reply: IDYES appends, IDNO
        // rewrites. Later questions fall back to the recorder's IDNO, which declines the viewer.
        prompts.QueueReply(reply);
        Command(32777);
        Command(32777); // ends, and the viewer is declined
        std::ifstream in(capture);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Both rounds capture the same text, so "before\n" in front is the whole difference. It
        // was written anew at the top of the round, so nothing of the first capture is left in the
        // second.
        EXPECT_EQ(text, std::string(reply == platform::IDYES ? "before\n" : "") +
                            " h1 \n h2 \n h3 \n h4 \n body \n \n");
        host.Destroy();
    }
    platform::SetFileSaveHook(previous);
}

TEST_F(ReadingTest, TheAttachmentListSendsPositionsPastHiddenNames) {
    OpenLetters(5);
    Read(2);
    Deliver('O', {"h1\nh2\nh3\nh4\nfiles\n"});
    ASSERT_TRUE(Ctrl().AttachmentButton());
    EXPECT_TRUE(Ctrl().AttachmentButton()->isVisible());
    // Opening the attachment list asks for the password again, although the letter is already on
    // the screen, and ATTLIST is sent after the answer.
    Command(52);
    EXPECT_EQ(Transcript().back(), "U PASSWORD|1|8|");
    Deliver('P', {"PASSWORD|1|8|NO|x|"});
    Pump();
    EXPECT_EQ(Transcript().back(), "U ATTLIST|1|8|");
    for (const bool basket : {false, true}) {
        host.sent.clear();
        AnswerDialog([this, basket](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>("218");
            // The host names four files below, but R0W4pic.gif is hidden, which leaves three rows.
            ASSERT_EQ(list->count(), 3);
            list->item(1)->setSelected(true); // "b.zip", the third name of the host's list
            if (!basket) {
                dialog->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() +
                                                           "/postly_attachment_list_dialog.png"));
            }
            dialog->findChild<QPushButton*>(basket ? "211" : "1")->click();
        });
        Deliver('P', {"ATTLIST|1|8|3|a.zip|R0W4pic.gif|b.zip|c.zip|"});
        // Row 1 of the dialog goes out as 3, the one-based place of b.zip among all four names.
        // Sending the row number would fetch another file. Button 211 turns the same choice into
        // DTOBAG, and then no transfer window is asked for.
        EXPECT_EQ(Transcript().back(), basket ? "U DTOBAG|1|8|3|" : "U DOWN|1|8|3|");
        const auto shows = std::count_if(host.sent.begin(), host.sent.end(),
                                         [](const auto& m) { return m.msg == long(WM_SHOWTRANSFERDLG); });
        EXPECT_EQ(shows, basket ? 0 : 1);
    }
    EXPECT_FALSE(host.EventsOf(ServiceEvent::EventSetBagItemInsertionFlag).empty());

    // Transfer results: a file in the download folder opens; one outside is a failed transfer.
    std::ofstream(Down() / "b.zip") << "zip";
    // The sound of opening the letter is dropped, so the last check sees just the two transfers.
    sounds.Clear();
    Deliver('M', {"T|" + (Down() / "b.zip").string() + "|"});
    // The viewer receives the resolved path, hence canonical on this side too; the temporary
    // folder may itself be reached through a link.
    EXPECT_EQ(Viewed(), fs::canonical(Down() / "b.zip").string());
    TempFolder elsewhere;
    // The file really exists, so it is turned down for where it lies and not for being absent.
    std::ofstream(elsewhere.path() / "x.zip") << "zip";
    Deliver('M', {"T|" + (elsewhere.path() / "x.zip").string() + "|"});
    EXPECT_EQ(Viewed(), "");
    const std::string voice = (root.path() / "VOICE").string();
    EXPECT_EQ(Played(), (std::vector<std::string>{"wave " + voice + "/DOWN.WAV async",
                                                  "wave " + voice + "/ERROR.WAV async"}));
}

// A small internet letter: an HTML body with a related picture and a binary attachment.
std::string MimeLetter() {
    QImage blue(6, 6, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    blue.save(&buffer, "PNG");
    const std::string picture = png.toBase64().toStdString();
    // The page is nested with its picture in the "REL" part, and src "cid:pic1" finds the picture
    // by its Content-ID <pic1>. The attachment stands beside them in "OUT"; its base64 "AAECAwQF"
    // is the six bytes 0 to 5.
    return "From: a@example.com\r\nTo: b@example.com\r\nSubject: hello\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"OUT\"\r\n\r\n"
           "--OUT\r\nContent-Type: multipart/related; boundary=\"REL\"\r\n\r\n"
           "--REL\r\nContent-Type: text/html; charset=us-ascii\r\n\r\n"
           "<html><body><p>internet page</p><img src=\"cid:pic1\"></body></html>\r\n"
           "--REL\r\nContent-Type: image/png\r\nContent-ID: <pic1>\r\nContent-Transfer-Encoding: "
           "base64\r\n\r\n" +
           picture +
           "\r\n--REL--\r\n"
           "--OUT\r\nContent-Type: application/octet-stream; name=\"data.bin\"\r\n"
           "Content-Disposition: attachment; filename=\"data.bin\"\r\nContent-Transfer-Encoding: "
           "base64\r\n\r\n"
           "AAECAwQF\r\n--OUT--\r\n";
}

TEST_F(ReadingTest, AnInternetLetterIsDecodedIntoItsOwnFolderAndItsAttachmentOpens) {
    OpenLetters(6);
    // Read is not used here, as it answers a PASSWORD request and this mailbox asks for MIMEINFO.
    SelectRows({1});
    Command(151);
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"U MIMEINFO|1|9|"}));
    Deliver('P', {"MIMEINFO|HTML|2|whole.eml(1KB)|data.bin(1KB)|"});
    Pump();
    EXPECT_EQ(Transcript().back(), "U RET|1|9|");
    Deliver('O', {"From a\nTo b\nSubject hello\nDate today\n<html>ignored</html>"});
    Pump();
    // DOWN without a position stands for the whole message, unlike the attachment requests that
    // end in one.
    EXPECT_EQ(Transcript().back(), "U DOWN|1|9|") << "the whole message is fetched after the text";
    std::ofstream(Down() / "EMAIL1.MIM", std::ios::binary) << MimeLetter();
    Deliver('M', {"T|" + (Down() / "EMAIL1.MIM").string() + "|"});
    const fs::path folder = Down() / "MAIL.1_9";
    // The arriving file is renamed after the letter, and its parts go into a folder of the same
    // name without the extension.
    EXPECT_TRUE(fs::exists(Down() / "MAIL.1_9.MIM"));
    EXPECT_FALSE(fs::exists(Down() / "EMAIL1.MIM"));
    EXPECT_TRUE(fs::exists(folder / "data.bin"));
    EXPECT_NE(Ctrl().HtmlEditor()->toPlainText().indexOf("internet page"), -1);
    // Cached as soon as it is decoded; the letter has not been left yet.
    EXPECT_TRUE(fs::exists(Temp() / "MAIL.1_9.HTM")) << "the decoded letter is cached";
    Screenshot("postly_reading_internet.png");

    // The attachment, chosen from the button's menu, reaches the viewer from the letter's folder.
    const auto previous =
        platform::SetPopupMenuHook([](QMenu& menu, QPoint) { return menu.actions().at(1); });
    Command(52);
    platform::SetPopupMenuHook(previous);
    EXPECT_EQ(Viewed(), (folder / "data.bin").string());

    // Links of an internet letter: script and file links are ignored, others followed only when
    // the member confirms them; the service's own links need no question.
    {
        platform::PromptRecorder answers(platform::IDNO);
        answers.QueueReply(platform::IDNO);
        answers.QueueReply(platform::IDYES);
        host.goNames.clear();
        CHtmlEditCtl* page = Ctrl().HtmlEditor();
        for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "http://example.invalid/a",
                                 "http://example.invalid/b", "orvane://menu/MAIL.EVENT"}) {
            emit page->anchorClicked(QUrl(QString::fromLatin1(link)));
        }
        // Five links but two questions: those for /a and /b. /a is answered IDNO and dropped, /b
        // is answered IDYES and followed, and MAIL.EVENT is followed unasked.
        EXPECT_EQ(answers.Shown().size(), 2u);
        EXPECT_EQ(host.goNames, (std::vector<std::string>{"http://example.invalid/b", "MAIL.EVENT"}));
        EXPECT_EQ(host.EventsOf(ServiceEvent::EventNotifyUrl).size(), 1u);
    }

    // An undecodable message says so.
    platform::PromptRecorder prompts;
    // The file name is an encoded word with the encoding letter Z, where the mail standard knows B
    // and Q, so the message cannot be decoded although its parts are well formed.
    std::ofstream(Down() / "EMAIL2.MIM", std::ios::binary)
        << "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"X\"\r\n\r\n--X\r\n"
           "Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
           "Content-Disposition: attachment; filename=\"=?x?Z?bad?=\"\r\n\r\nAAAA\r\n--X--\r\n";
    Deliver('M', {"T|" + (Down() / "EMAIL2.MIM").string() + "|"});
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{postly::kUndecodable});
}

TEST_F(ReadingTest, SteppingNoticesAndCopyAnswers) {
    OpenLetters(5);
    platform::PromptRecorder prompts;
    Read(0);
    Deliver('O', {"h1\nh2\nh3\nh4\nten\n"});
    // Enter in the viewer steps to the next letter, asking for its password first.
    host.requests.clear();
    QTest::keyClick(Ctrl().TextViewer(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"U PASSWORD|1|9|"}));
    // The password for letter 9 has not been answered, so letter 10 in the first row is still the
    // open one and a step up meets the start of the list.
    Command(2);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{postly::kListStart});
    Command(10);
    Read(3);
    Deliver('O', {"h1\nh2\nh3\nh4\nseven\n"});
    Command(3);
    EXPECT_EQ(prompts.Texts().back(), postly::kNoNextItem);
    Command(10);

    // A COPY answer asks for the password and then the copy.
    Read(1);
    AnswerDialog([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("278")->setText("pw");
        static_cast<CDialog*>(dialog)->OnOK();
    });
    Deliver('K', {"COPY|1|9||pw|"});
    // The typed password is compared with the "pw" of the answer inside the control; the request
    // that goes back carries the mark P and an empty field, not the password.
    EXPECT_EQ(Transcript().back(), "U COPY|1|9:P||");
    Command(10);

    // A notice: RETAD with its row, and only the capture and close buttons.
    Ctrl().NoticeList()->SelectRow(0, TRUE);
    host.requests.clear();
    ASSERT_EQ(Ctrl().NoticeList()->GetItemCount(), 1);
    emit Ctrl().NoticeList()->doubleClicked(Ctrl().NoticeList()->model()->index(0, 0));
    Pump();
    ASSERT_FALSE(host.requests.empty());
    // The selected row 0 goes out as 1.
    EXPECT_EQ(Transcript().back(), "U RETAD|1|1|");
    std::vector<int> shown;
    // Separators are skipped because they are actions too; the rest are compared by the command
    // number in their object name, in toolbar order.
    for (QAction* action : Ctrl().ReadingToolBar()->actions()) {
        if (action->isVisible() && !action->isSeparator()) {
            shown.push_back(action->objectName().toInt());
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{9, 10}));
}

TEST_F(ReadingTest, ThePasswordDialogAlone) {
    Create(5);
    CMailPasswordDlg dialog(&Ctrl());
    // The caller sets the expected text before DoModal; the dialog compares it with field 278
    // itself, without a frame from the host.
    dialog.m_strExpected = "pw";
    AnswerDialog([](QWidget* shown) {
        shown->grab().save(
            QString::fromStdString(lumo::test::ScreenshotDir() + "/postly_password_dialog.png"));
        shown->findChild<QLineEdit*>("278")->setText("pw");
        static_cast<CDialog*>(shown)->OnOK();
    });
    EXPECT_EQ(dialog.DoModal(), platform::IDOK);
}

} // namespace
