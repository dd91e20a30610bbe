// profile_sheet_test.cpp: the member profile sheet against a recording session: the request on
// opening with an ID and on Enter, the keys it holds while waiting, the host's answers (profile,
// refusal, empty, host command), the photo page that comes and goes with the answers, the photo
// loaded as the host writes it, and the two buttons that end the sheet with the member's ID.
#include "client/session/host_dialogs/profile_sheet.h"
#include "recording_session.h"
#include "tests/support/test_paths.h"

#include "client/shell/settings/tests/settings_fixture.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/text/cp949.h"

#include <QBuffer>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <fstream>

namespace {

using Command = RecordingSession::Command;

constexpr char kCaption[] = "\xC8\xB8\xBF\xF8\xC1\xA4\xBA\xB8"; // 회원정보
// "회원사진|" (member photo)
constexpr char kPhotoRequest[] = "\xC8\xB8\xBF\xF8\xBB\xE7\xC1\xF8|";
// A profile: name 홍길동, occupation 학생, joined, region 서울, hobby 바둑, introduction, two more lines.
const std::string kProfile = "PF|\xC8\xAB\xB1\xE6\xB5\xBF|\xC7\xD0\xBB\xFD|1998.05.01|\xBC\xAD\xBF\xEF|"
                             "\xB9\xD9\xB5\xCF|hello there|line one|line two|";

class ProfileSheetTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // The folders are given through the profile, so both are entered before a sheet is opened.
        // DOWN is created as well, because a test plays the host and writes the photo there.
        down_ = folder_.path() / "DOWN";
        std::filesystem::create_directories(down_);
        app_.WriteProfileString("Path", "DownDir", down_.string().c_str());
        app_.WriteProfileString("Path", "TempDir", (folder_.path() / "TEMP").string().c_str());
    }

    // Opens the sheet without a modal loop, so a test can step through it. The request for a given
    // ID has gone out by the time this returns; a null ID sends none.
    std::unique_ptr<CProfileSheet> Open(const char* userId) {
        auto sheet = std::make_unique<CProfileSheet>(kCaption, nullptr, 0, userId, session_);
        EXPECT_TRUE(sheet->Create());
        return sheet;
    }
    static void Key(QWidget* target, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    // A line can be a single-line or a multi-line edit, so both are tried. The id must exist on
    // the basic page, as the second cast is used directly.
    static QString Line(CProfileSheet& sheet, UINT id) {
        QWidget* line = sheet.m_basicPage.findChild<QWidget*>(QString::number(id));
        if (auto* edit = qobject_cast<QLineEdit*>(line)) {
            return edit->text();
        }
        return qobject_cast<QPlainTextEdit*>(line)->toPlainText();
    }
    static void PressEscapeAndCheckHeld(CProfileSheet& sheet) {
        Key(&sheet, Qt::Key_Escape);
        EXPECT_TRUE(sheet.isVisible()) << "Escape waits while the photo loads";
    }
    // The record has to be in the session before the event, because the sheet reads it when the
    // event arrives. SendMessage handles the event before it returns, so the effects can be
    // checked at once.
    void Host(CProfileSheet& sheet, char letter, const std::string& record) {
        session_.Answer(record);
        sheet.SendMessage(WM_HOSTEVENT, static_cast<WPARAM>(letter), 0);
    }

    RecordingSession session_;
    std::filesystem::path down_;
};

TEST_F(ProfileSheetTest, OpeningWithAnIdAsksAtOnceAndShowsTheAnswer) {
    auto sheet = Open("friend01");
    EXPECT_EQ(sheet->windowTitle(), QString::fromUtf8("회원정보"));
    ASSERT_EQ(session_.commands, (std::vector<Command>{{"PF|friend01|", 'J', 1}}));
    EXPECT_TRUE(sheet->m_basicPage.IsBusy());
    // The standard sheet buttons are reused: OK is hidden, Cancel ends the sheet, Help becomes the
    // memo and Apply the talk button. The last two stay disabled until a profile or a refusal
    // arrives.
    EXPECT_FALSE(sheet->GetButton(platform::IDOK)->isVisible());
    EXPECT_EQ(sheet->GetButton(platform::IDCANCEL)->text(), QString::fromUtf8("종료"));
    EXPECT_EQ(sheet->GetButton(IDHELP)->text(), QString::fromUtf8("메모..."));
    EXPECT_EQ(sheet->GetButton(ID_APPLY_NOW)->text(), QString::fromUtf8("1:1 대화..."));
    EXPECT_FALSE(sheet->GetButton(IDHELP)->isEnabled());
    EXPECT_FALSE(sheet->GetButton(ID_APPLY_NOW)->isEnabled());
    EXPECT_EQ(sheet->m_basicPage.GetIdEdit()->maxLength(), 8);

    // The "N" after the profile's lines says there is no photo, so the page count stays 1.
    Host(*sheet, 'K', kProfile + "N|");
    EXPECT_FALSE(sheet->m_basicPage.IsBusy());
    // The override cursor belongs to the whole application, so one left set after the wait would
    // show outside the sheet too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(session_.records.empty());
    EXPECT_EQ(Line(*sheet, CProfileBasic::IDC_NAME), QString::fromUtf8("홍길동"));
    EXPECT_EQ(Line(*sheet, CProfileBasic::IDC_JOB), QString::fromUtf8("학생"));
    EXPECT_EQ(Line(*sheet, CProfileBasic::IDC_JOINED), "1998.05.01");
    EXPECT_EQ(Line(*sheet, CProfileBasic::IDC_REGION), QString::fromUtf8("서울"));
    EXPECT_EQ(Line(*sheet, CProfileBasic::IDC_HOBBY), QString::fromUtf8("바둑"));
    EXPECT_EQ(Line(*sheet, CProfileBasic::IDC_INTRO), "hello there");
    EXPECT_EQ(Line(*sheet, CProfileBasic::IDC_EXTRA1), "line one");
    EXPECT_EQ(Line(*sheet, CProfileBasic::IDC_EXTRA2), "line two");
    EXPECT_TRUE(sheet->GetButton(IDHELP)->isEnabled());
    EXPECT_TRUE(sheet->GetButton(ID_APPLY_NOW)->isEnabled());
    EXPECT_FALSE(sheet->HasPhotoPage());
    EXPECT_EQ(sheet->GetPageCount(), 1);

    const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
    QDir().mkpath(dir);
    EXPECT_TRUE(sheet->grab().save(dir + "/profile-sheet.png"));
    // An answer the sheet was waiting for is handled by the sheet and not passed on to the frame.
    EXPECT_TRUE(session_.frame.events.empty());
}

TEST_F(ProfileSheetTest, EnterAsksOnceWhileTheRequestIsOut) {
    auto sheet = Open(nullptr);
    EXPECT_TRUE(session_.commands.empty()) << "no ID, no request";
    QLineEdit* id = sheet->m_basicPage.GetIdEdit();
    id->setFocus();
    Key(id, Qt::Key_Return);
    EXPECT_TRUE(session_.commands.empty()) << "an empty ID only beeps";
    id->setText("abc");
    Key(id, Qt::Key_Return);
    // The second Enter falls into the wait for the first and must not send another request.
    Key(id, Qt::Key_Return);
    EXPECT_EQ(session_.commands, (std::vector<Command>{{"PF|abc|", 'J', 1}}));
    Key(id, Qt::Key_Escape);
    sheet->close();
    EXPECT_TRUE(sheet->isVisible()) << "Escape and closing wait for the answer";

    // An empty answer ends the wait and changes nothing.
    Host(*sheet, 'K', "");
    EXPECT_FALSE(sheet->m_basicPage.IsBusy());
    EXPECT_TRUE(session_.records.empty());
    EXPECT_EQ(Line(*sheet, CProfileBasic::IDC_NAME), "");
    // Unlike a profile or a refusal, an empty answer leaves the buttons disabled.
    EXPECT_FALSE(sheet->GetButton(IDHELP)->isEnabled());

    // A host command while waiting ends the wait and goes to the frame.
    Key(id, Qt::Key_Return);
    EXPECT_TRUE(sheet->m_basicPage.IsBusy());
    Host(*sheet, 'Q', "MSG|x|");
    EXPECT_FALSE(sheet->m_basicPage.IsBusy());
    ASSERT_EQ(session_.frame.events.size(), 1u);
    EXPECT_EQ(session_.frame.events[0].letter, 'Q');
    EXPECT_EQ(session_.frame.events[0].recordsLeft, 1u) << "the frame reads it";
    // The recording frame leaves the record unread, so the test removes it before the next answer
    // is queued.
    session_.records.clear();

    // 'K' when nothing is asked belongs to the frame.
    Host(*sheet, 'K', kProfile);
    // Two events: the 'Q' from before and this 'K', passed on with the name line left empty.
    EXPECT_EQ(session_.frame.events.size(), 2u);
    EXPECT_EQ(Line(*sheet, CProfileBasic::IDC_NAME), "");
    session_.records.clear();

    Key(id, Qt::Key_Return);
    EXPECT_TRUE(sheet->m_basicPage.IsBusy());
    sheet->GetButton(platform::IDCANCEL)->click();
    EXPECT_EQ(sheet->GetResult(), platform::IDCANCEL) << "the end button works while waiting";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ProfileSheetTest, RefusalShowsTheHostsMessage) {
    platform::PromptRecorder prompts;
    auto sheet = Open("nobody");
    // "_ERR" in the second field marks a refusal; the third is the message, shown as it stands in
    // CP949.
    Host(*sheet, 'K', "PF|_ERR|\xBE\xF8\xB4\xC2 ID|"); // 없는 ID
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].text, "\xBE\xF8\xB4\xC2 ID");
    EXPECT_EQ(prompts.Shown()[0].caption, "\xBE\xC8\xB3\xBB"); // 안내
    EXPECT_EQ(prompts.Shown()[0].type, platform::MB_OK | platform::MB_ICONWARNING);
    EXPECT_TRUE(sheet->GetButton(IDHELP)->isEnabled());

    // A record that is not a profile answer is consumed and ignored.
    Key(sheet->m_basicPage.GetIdEdit(), Qt::Key_Return);
    sheet->m_basicPage.GetIdEdit()->setFocus();
    Key(sheet->m_basicPage.GetIdEdit(), Qt::Key_Return);
    // The first field is not "PF", so the record is taken off the queue and no second box appears.
    Host(*sheet, 'K', "XX|a|b|");
    EXPECT_TRUE(session_.records.empty());
    EXPECT_EQ(prompts.Shown().size(), 1u);
}

TEST_F(ProfileSheetTest, ThePhotoPageFollowsTheAnswers) {
    auto sheet = Open("friend01");
    // The photo mark is accepted in lower case too; the "Y" further down gives the same page.
    Host(*sheet, 'K', kProfile + "y|");
    ASSERT_TRUE(sheet->HasPhotoPage());
    ASSERT_EQ(sheet->GetPageCount(), 2);
    EXPECT_EQ(sheet->findChild<QTabBar*>()->tabText(1), QString::fromUtf8(" 사 진"));

    QLineEdit* id = sheet->m_basicPage.GetIdEdit();
    id->setText("other");
    id->setFocus();
    // Enter clears the lines and removes the page before the answer comes, so the old member's
    // data does not stand beside the new ID.
    Key(id, Qt::Key_Return);
    EXPECT_FALSE(sheet->HasPhotoPage()) << "a new lookup drops the photo page";
    EXPECT_EQ(Line(*sheet, CProfileBasic::IDC_NAME), "") << "Enter empties the lines";
    Host(*sheet, 'K', kProfile + "N|");
    EXPECT_FALSE(sheet->HasPhotoPage());
    Key(id, Qt::Key_Return);
    Host(*sheet, 'K', kProfile + "Y|");
    EXPECT_TRUE(sheet->HasPhotoPage());
}

TEST_F(ProfileSheetTest, ThePhotoLoadsAsTheHostWritesIt) {
    QImage photo(120, 160, QImage::Format_RGB32);
    photo.fill(QColor(30, 90, 200));
    // The unnamed painter is gone at the end of the statement, so the image is finished before it
    // is saved.
    QPainter(&photo).fillRect(20, 20, 80, 40, Qt::yellow);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "JPG"));
    const std::filesystem::path file = down_ / "friend01.jpg";

    auto sheet = Open("friend01");
    Host(*sheet, 'K', kProfile + "Y|");
    // Activating the page is what asks for the photo; opening the sheet asked for the profile,
    // hence two commands.
    ASSERT_TRUE(sheet->SetActivePage(1));
    CProfileImage& page = sheet->m_imagePage;
    ASSERT_EQ(session_.commands.size(), 2u);
    EXPECT_EQ(session_.commands[1], (Command{std::string(kPhotoRequest) + "friend01|", 'b', 0}));
    EXPECT_TRUE(page.IsLoading());
    PressEscapeAndCheckHeld(*sheet);

    // The host writes the file in two parts; its path is taken by name inside the download folder.
    std::ofstream(file, std::ios::binary).write(jpeg.constData(), jpeg.size() / 2);
    // The drive, folders and parent steps in the record are dropped, and the last part,
    // FRIEND01.JPG, leads to friend01.jpg in the download folder.
    Host(*sheet, 'b', "A|C:\\VESK\\..\\..\\DOWN\\FRIEND01.JPG|0|");
    EXPECT_EQ(page.GetPhotoPath(), file);
    Host(*sheet, 'b', "C|1|");
    EXPECT_TRUE(page.IsLoading()) << "two fields: the wait ends, nothing else";
    Host(*sheet, 'b', "C|1|2|");
    // Appends the rest. Subtracting the first half instead of halving again keeps the last byte of
    // an odd length: 2501 bytes would go out as 1250 and 1251.
    std::ofstream(file, std::ios::binary | std::ios::app)
        .write(jpeg.constData() + jpeg.size() / 2, jpeg.size() - jpeg.size() / 2);
    // The "B" record ends the transfer: with the file whole, the page leaves the loading state and
    // has the picture.
    Host(*sheet, 'b', "B|1|2|");
    EXPECT_TRUE(page.IsLoaded());
    EXPECT_FALSE(page.IsLoading());
    EXPECT_EQ(page.GetPicture().size(), QSize(120, 160));
    EXPECT_EQ(page.GetPicturePath(), file);
    EXPECT_TRUE(session_.records.empty());

    const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
    QDir().mkpath(dir);
    EXPECT_TRUE(sheet->grab().save(dir + "/profile-sheet-photo.png"));

    // Shown again, a loaded photo is not asked for again.
    sheet->SetActivePage(0);
    sheet->SetActivePage(1);
    EXPECT_EQ(session_.commands.size(), 2u);
}

TEST_F(ProfileSheetTest, MemoAndTalkEndTheSheetWithTheMember) {
    for (UINT button : {IDHELP, ID_APPLY_NOW}) {
        CProfileSheet sheet(kCaption, nullptr, 0, "friend01", session_);
        // The script runs inside DoModal's loop. The answer comes first because the buttons are
        // disabled until then, and clicking a disabled button does nothing.
        QTimer::singleShot(0, &sheet, [&] {
            Host(sheet, 'K', kProfile + "N|");
            // The ID is changed after the lookup to show that the sheet returns what the field
            // holds at the end, not the ID it was opened with.
            sheet.m_basicPage.GetIdEdit()->setText("friend02");
            sheet.GetButton(button)->click();
        });
        EXPECT_EQ(sheet.DoModal(), static_cast<int>(button));
        EXPECT_EQ(sheet.GetSelectedUserID(), "friend02");
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
