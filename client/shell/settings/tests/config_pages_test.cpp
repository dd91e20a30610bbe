// config_pages_test.cpp: each settings page over a temporary profile, with the font and file
// dialogs answered by hooks: what each page shows of the stored keys, how its controls switch each
// other, what its buttons ask, and what OK stores.
#include "client/shell/settings/chosen_folder.h"
#include "client/shell/settings/config_set_sheet.h"
#include "client/shell/settings/page_controls.h"
#include "client/shell/settings/tests/settings_fixture.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/font_dialog.h"
#include "platform/prompt/prompt.h"
#include "platform/registry/registry.h"
#include "veskutil/fontsize.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <deque>
#include <fstream>

namespace {

// Drives the settings pages through a real sheet: a page test writes profile keys, opens the sheet
// at one page with Open, clicks controls found with Item, presses OK and reads the profile back.
// The fixture replaces the file and font dialogs with hooks that record the request and give a
// prepared answer, so no dialog waits for a user. Answers therefore have to be set before the
// click that uses them. Two tests open no sheet: one calls FindProgramIn directly, the other
// checks FolderOfChosenFile.
constexpr char kCaption[] = "\xC8\xAF\xB0\xE6\xBC\xB3\xC1\xA4"; // 환경설정

// Both hooks capture this, so they must not outlive the fixture; SetUp keeps the earlier hooks and
// TearDown puts them back before the base class cleans up.
class ConfigPagesTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        previousFile_ = platform::SetFileOpenHook([this](QWidget*, const platform::FileOpenRequest& request) {
            fileRequests_.push_back(request);
            // With no answer queued this stays empty, which stands for the user cancelling the
            // dialog.
            std::optional<std::string> answer;
            if (!fileAnswers_.empty()) {
                answer = fileAnswers_.front();
                fileAnswers_.pop_front();
            }
            return answer;
        });
        previousFont_ = platform::SetFontDialogHook([this](QWidget*, const platform::FontChoice& initial) {
            fontInitial_ = initial;
            return fontAnswer_;
        });
    }
    void TearDown() override {
        platform::SetFileOpenHook(previousFile_);
        platform::SetFontDialogHook(previousFont_);
        // Brings the standard program folders back, so that one test's folders do not leak into
        // the next.
        SetProgramFoldersForTests({});
        SettingsTest::TearDown();
    }

    // A sheet showing page index.
    std::unique_ptr<CConfigSetSheet> Open(int index) {
        // The index picks the page: 0 font, 1 multimedia, 2 search tools, 3 transfer, 4 mail, 5
        // channel.
        auto sheet = std::make_unique<CConfigSetSheet>(kCaption, nullptr, static_cast<UINT>(index));
        // EXPECT rather than ASSERT, which works only in functions that return void.
        EXPECT_TRUE(sheet->Create());
        return sheet;
    }

    static void Touch(const std::filesystem::path& path) {
        // The parents are made first, because an ofstream does not create folders.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }

    std::vector<platform::FileOpenRequest> fileRequests_;
    // Used from the front, one per dialog opened.
    std::deque<std::optional<std::string>> fileAnswers_;
    platform::FileOpenHook previousFile_;
    platform::FontDialogHook previousFont_;
    // Empty until the font dialog is asked for, so it also shows that the button opened it.
    std::optional<platform::FontChoice> fontInitial_;
    std::optional<platform::FontChoice> fontAnswer_;
};

// Fails the test with the id when the page has no such control of that type; the test runs on, and
// the null goes back to the caller.
template <typename T> T* Item(CPropertyPage& page, UINT id) {
    T* item = PageItem<T>(&page, id);
    EXPECT_NE(item, nullptr) << id;
    return item;
}

// Stores five viewer keys and no list keys, so the list font shows defaults and the viewer font
// the stored values. One OK then writes both sections.
TEST_F(ConfigPagesTest, FontPageShowsDefaultsAndStoresAllSixteenKeys) {
    app_.WriteProfileString("Viewer Font", "FACENAME", "\xB5\xB8\xBF\xF2"); // 돋움
    // Negated to give the height the opposite sign from the one the page stores for a point size.
    app_.WriteProfileInt("Viewer Font", "HEIGHT", Point2LFHeight(nullptr, 12) * -1);
    app_.WriteProfileInt("Viewer Font", "WEIGHT", 700);
    app_.WriteProfileInt("Viewer Font", "ITALIC", 1);
    app_.WriteProfileString("Viewer Font", "BKCOLOR", "255");
    auto sheet = Open(0);
    CFontConf& page = sheet->m_fontConf;
    EXPECT_TRUE(Item<QRadioButton>(page, CFontConf::IDC_LISTFONT)->isChecked());
    EXPECT_EQ(Item<QLineEdit>(page, CFontConf::IDC_FACENAME)->text(), QString::fromUtf8("굴림"));
    EXPECT_EQ(Item<QLineEdit>(page, CFontConf::IDC_STYLE)->text(), QString::fromUtf8("보통"));
    EXPECT_EQ(Item<QLineEdit>(page, CFontConf::IDC_SIZE)->text(), "9");

    // The same three fields serve both fonts; the radio button decides which font they show.
    Item<QRadioButton>(page, CFontConf::IDC_VIEWERFONT)->click();
    EXPECT_EQ(Item<QLineEdit>(page, CFontConf::IDC_FACENAME)->text(), QString::fromUtf8("돋움"));
    EXPECT_EQ(Item<QLineEdit>(page, CFontConf::IDC_STYLE)->text(), QString::fromUtf8("강조기울임꼴"));
    EXPECT_EQ(Item<QLineEdit>(page, CFontConf::IDC_SIZE)->text(), "12") << "a positive height shows as well";

    // The dialog starts from the viewer font; the answer replaces font and colour.
    QFont chosen(QStringLiteral("NanumMyeongjo"));
    // A pixel size of 20 is stored as HEIGHT -20 below. The font is not bold, so its weight of 400
    // replaces the stored 700.
    chosen.setPixelSize(20);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    fontAnswer_ = platform::FontChoice{chosen, QColor(0x12, 0x34, 0x56)};
    Item<QPushButton>(page, CFontConf::IDC_CHOOSEFONT)->click();
    ASSERT_TRUE(fontInitial_);
    EXPECT_TRUE(fontInitial_->font.italic());
    EXPECT_EQ(fontInitial_->font.weight(), 700);
    EXPECT_EQ(Item<QLineEdit>(page, CFontConf::IDC_FACENAME)->text(), "NanumMyeongjo");
    // Italic alone now: the bold part of the earlier style went with the old font.
    EXPECT_EQ(Item<QLineEdit>(page, CFontConf::IDC_STYLE)->text(), QString::fromUtf8("기울임꼴"));

    sheet->PressButton(PSBTN_OK);
    // GetProfileInt returns an unsigned value, so the negative height is converted the same way
    // before the comparison.
    EXPECT_EQ(app_.GetProfileInt("List Font", "HEIGHT", 0), static_cast<UINT>(Point2LFHeight(nullptr, 9)));
    EXPECT_EQ(app_.GetProfileInt("List Font", "WEIGHT", 0), 400u);
    EXPECT_EQ(app_.GetProfileInt("List Font", "CHARSET", 0), 129u);
    EXPECT_EQ(app_.GetProfileInt("List Font", "OUTPRECISION", 0), 3u);
    EXPECT_EQ(app_.GetProfileInt("List Font", "CLIPPRECISION", 0), 2u);
    EXPECT_EQ(app_.GetProfileInt("List Font", "QUALITY", 0), 1u);
    EXPECT_EQ(app_.GetProfileInt("List Font", "PITCHANDFAMILY", 0), 17u);
    // The default of 9 tells a stored 0 from a missing key.
    EXPECT_EQ(app_.GetProfileInt("List Font", "WIDTH", 9), 0u);
    EXPECT_EQ(Profile("List Font", "FACENAME"), "\xB1\xBC\xB8\xB2");
    EXPECT_EQ(Profile("List Font", "FONTCOLOR"), "0");
    // Colours are stored as decimal text: 16777215 is 0xFFFFFF, white, and the 0 above is black.
    EXPECT_EQ(Profile("List Font", "BKCOLOR"), "16777215");
    EXPECT_EQ(static_cast<int>(app_.GetProfileInt("Viewer Font", "HEIGHT", 0)), -20);
    EXPECT_EQ(app_.GetProfileInt("Viewer Font", "UNDERLINE", 0), 1u);
    EXPECT_EQ(app_.GetProfileInt("Viewer Font", "WEIGHT", 0), 400u);
    EXPECT_EQ(Profile("Viewer Font", "FACENAME"), "NanumMyeongjo");
    // Red is the low byte, so 0x12, 0x34, 0x56 becomes 0x563412, stored as 5649426.
    EXPECT_EQ(Profile("Viewer Font", "FONTCOLOR"), std::to_string(0x563412));
    EXPECT_EQ(Profile("Viewer Font", "BKCOLOR"), "255") << "the background colour goes back as read";
}

TEST_F(ConfigPagesTest, MultimediaPageFollowsTheStoredSwitches) {
    // Here use is the text in the profile before the sheet opens, and stored is what OK writes
    // back for the resulting check mark.
    struct Case {
        const char* use;
        bool checked;
        bool enabled;
        const char* stored;
    };
    // Another first character leaves the template's state: unchecked and enabled.
    for (const Case& c :
         {Case{"1", true, true, "1F"}, Case{"0F", false, false, "0F"}, Case{"x", false, true, "0F"}}) {
        app_.WriteProfileString("Prompt Voice", "Use", c.use);
        auto sheet = Open(1);
        CMMConf& page = sheet->m_mmConf;
        EXPECT_EQ(Item<QCheckBox>(page, CMMConf::IDC_SOUNDEFFECT)->isChecked(), c.checked) << c.use;
        EXPECT_EQ(Item<QPushButton>(page, CMMConf::IDC_SOUNDFILES)->isEnabled(), c.enabled) << c.use;
        sheet->PressButton(PSBTN_OK);
        // OK writes the full form, not the text it read: "1" comes back as "1F", and "x" leaves
        // the box unchecked and so comes back as "0F".
        EXPECT_EQ(Profile("Prompt Voice", "Use"), c.stored) << c.use;
    }

    // The last case left "0F" stored, so the sound box starts unchecked with its button disabled,
    // and the click below turns both on.
    auto sheet = Open(1);
    CMMConf& page = sheet->m_mmConf;
    auto* sound = Item<QCheckBox>(page, CMMConf::IDC_SOUNDEFFECT);
    sound->click();
    EXPECT_TRUE(Item<QPushButton>(page, CMMConf::IDC_SOUNDFILES)->isEnabled());
    auto* pictures = Item<QCheckBox>(page, CMMConf::IDC_SINGBOXIMAGE);
    EXPECT_FALSE(pictures->isChecked());
    EXPECT_FALSE(Item<QLineEdit>(page, CMMConf::IDC_IMAGEDIR)->isEnabled());
    pictures->click();
    EXPECT_TRUE(Item<QPushButton>(page, CMMConf::IDC_FINDIMAGEDIR)->isEnabled());
    // A file is picked but its folder is kept: bg01.jpg leads to /pictures/karaoke in the profile.
    fileAnswers_ = {std::string("/pictures/karaoke/bg01.jpg")};
    Item<QPushButton>(page, CMMConf::IDC_FINDIMAGEDIR)->click();
    ASSERT_EQ(fileRequests_.size(), 1u);
    // "노래방 배경이미지 디렉토리"
    EXPECT_EQ(
        fileRequests_[0].title,
        "\xB3\xEB\xB7\xA1\xB9\xE6 \xB9\xE8\xB0\xE6\xC0\xCC\xB9\xCC\xC1\xF6 \xB5\xF0\xB7\xBA\xC5\xE4\xB8\xAE");
    EXPECT_EQ(fileRequests_[0].filter, "*.*|*.*|");
    EXPECT_FALSE(Item<QCheckBox>(page, CMMConf::IDC_TTS)->isEnabled()) << "no engine installed";
    sheet->PressButton(PSBTN_OK);
    EXPECT_EQ(Profile("Prompt Voice", "Use"), "1F");
    EXPECT_EQ(Profile("SingBox Image", "ImagePath"), "/pictures/karaoke");
    EXPECT_EQ(Profile("TTS", "UseTTS"), "0F");

    // The stored folder shows; unticking stores nothing.
    sheet = Open(1);
    EXPECT_EQ(Item<QLineEdit>(sheet->m_mmConf, CMMConf::IDC_IMAGEDIR)->text(), "/pictures/karaoke");
    // Still one request: showing the stored folder opens no dialog.
    EXPECT_EQ(fileRequests_.size(), 1u);
    // The box came up ticked because a folder is stored, so this click clears it and OK stores an
    // empty path.
    Item<QCheckBox>(sheet->m_mmConf, CMMConf::IDC_SINGBOXIMAGE)->click();
    sheet->PressButton(PSBTN_OK);
    EXPECT_EQ(Profile("SingBox Image", "ImagePath"), "");
}

TEST_F(ConfigPagesTest, ReadingAloudNeedsTheInstalledEngine) {
    // The profile asks for reading aloud, yet without an engine the box is unticked and disabled,
    // and OK overwrites the key with "0F".
    app_.WriteProfileString("TTS", "UseTTS", "1F");
    {
        auto sheet = Open(1);
        auto* tts = Item<QCheckBox>(sheet->m_mmConf, CMMConf::IDC_TTS);
        EXPECT_FALSE(tts->isChecked());
        EXPECT_FALSE(tts->isEnabled());
        sheet->PressButton(PSBTN_OK);
        EXPECT_EQ(Profile("TTS", "UseTTS"), "0F");
    }
    const std::filesystem::path engine = folder_.path() / "engine";
    // The engine is set up in two parts: this data file, and the registry value below that names
    // the folder above it.
    Touch(engine / "LGTTS_DATA" / "v_vq.vq");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE,
                           "SOFTWARE\\LG\xBC\xD2\xC7\xC1\xC6\xAE\\LG\xBC\xD2\xB8\xAE\xB1\xDB", &key),
              ERROR_SUCCESS);
    const std::string path = engine.string();
    // The size counts the closing null, as REG_SZ data does.
    RegSetValueEx(key, "TTSPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                  static_cast<DWORD>(path.size() + 1));
    RegCloseKey(key);
    EXPECT_TRUE(CMMConf::IsTtsInstalled());
    // Written again, because the first sheet's OK turned it into "0F".
    app_.WriteProfileString("TTS", "UseTTS", "1F");
    auto sheet = Open(1);
    auto* tts = Item<QCheckBox>(sheet->m_mmConf, CMMConf::IDC_TTS);
    EXPECT_TRUE(tts->isChecked());
    EXPECT_TRUE(tts->isEnabled());
    sheet->PressButton(PSBTN_OK);
    EXPECT_EQ(Profile("TTS", "UseTTS"), "1F");
}

TEST_F(ConfigPagesTest, BrowserSearchOpensTheFileDialogOnTheFoundProgram) {
    const std::filesystem::path first = folder_.path() / "first";
    const std::filesystem::path second = folder_.path() / "second";
    // Chromium lies in the earlier folder and FIREFOX in the later one, so the result shows that
    // the order of names outranks the order of folders. The folder called firefox must not count
    // as the program.
    Touch(first / "bin" / "Chromium");
    Touch(second / "lib" / "firefox" / "FIREFOX");
    // A link to elsewhere is not walked into.
    std::filesystem::create_directories(second / "a");
    std::filesystem::create_directory_symlink(first, second / "a" / "loop");
    SetProgramFoldersForTests({first, second});
    app_.WriteProfileString("Path", "SysDir", "/lumo/SYSTEM");

    auto sheet = Open(2);
    CDirConf& page = sheet->m_dirConf;
    // The find button follows its check box, which is clear because no browser is stored.
    EXPECT_FALSE(Item<QPushButton>(page, CDirConf::IDC_FINDBROWSER)->isEnabled());
    Item<QCheckBox>(page, CDirConf::IDC_USEBROWSER)->click();
    fileAnswers_ = {std::string("/opt/browser/firefox")};
    Item<QPushButton>(page, CDirConf::IDC_FINDBROWSER)->click();
    // Holds however fast the thread is: its result is queued and cannot arrive before the event
    // loop runs.
    EXPECT_TRUE(page.IsSearching());
    // Waits by running the event loop, which lets the queued result through, for at most 5
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.IsSearching(); }, 5000));
    ASSERT_EQ(fileRequests_.size(), 1u);
    EXPECT_EQ(fileRequests_[0].initialDir, (second / "lib" / "firefox").string())
        << "the preferred browser first";
    // The name keeps its case on disk.
    EXPECT_EQ(fileRequests_[0].fileName, "FIREFOX");
    EXPECT_EQ(fileRequests_[0].title,
              "\xC0\xA5\xBA\xEA\xB6\xF3\xBF\xEC\xC0\xFA \xBC\xB1\xC5\xC3"); // 웹브라우저 선택
    EXPECT_EQ(fileRequests_[0].filter, "*.EXE|*.EXE|*.*|*.*|");
    EXPECT_EQ(fileRequests_[0].defaultExt, "*.exe");
    // The field takes the file the dialog returned, not the program the search found.
    EXPECT_EQ(Item<QLineEdit>(page, CDirConf::IDC_BROWSER)->text(), "/opt/browser/firefox");

    // Nothing found: the dialog starts in the system folder with no name.
    Item<QCheckBox>(page, CDirConf::IDC_USEREALAUDIO)->click();
    // The one queued answer is used up, so this dialog counts as cancelled and the field stays
    // empty.
    Item<QPushButton>(page, CDirConf::IDC_FINDREALAUDIO)->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.IsSearching(); }, 5000));
    ASSERT_EQ(fileRequests_.size(), 2u);
    EXPECT_EQ(fileRequests_[1].initialDir, "/lumo/SYSTEM");
    EXPECT_EQ(fileRequests_[1].fileName, "");
    EXPECT_EQ(fileRequests_[1].title, "RealAudio Player \xBC\xB1\xC5\xC3");

    sheet->PressButton(PSBTN_OK);
    EXPECT_EQ(Profile("Web Browser", "Tool"), "/opt/browser/firefox");
    EXPECT_EQ(Profile("Ra Browser", "Tool"), "") << "ticked but never chosen";
}

TEST_F(ConfigPagesTest, SearchStopsAtItsDepthAndWithTheFirstName) {
    const std::filesystem::path root = folder_.path() / "progs";
    // The folder d is the fourth one down from progs; the search does not enter it, so this file
    // is out of reach from there.
    Touch(root / "a" / "b" / "c" / "d" / "chromium");
    Touch(root / "x" / "chromium");
    // The file under x is the one within reach, so the result does not depend on whether a or x is
    // listed first. The path has the name as it is on disk, not as it was asked for.
    EXPECT_EQ(FindProgramIn({root}, "CHROMIUM"), (root / "x" / "chromium").string());
    std::filesystem::remove(root / "x" / "chromium");
    EXPECT_EQ(FindProgramIn({root}, "chromium"), std::nullopt) << "deeper than the search goes";
    // Depth counts from the folder given: starting at b, the file lies two folders down, in c/d,
    // and is found.
    EXPECT_EQ(FindProgramIn({root / "a" / "b"}, "chromium"),
              (root / "a" / "b" / "c" / "d" / "chromium").string());
}

TEST_F(ConfigPagesTest, SearchToolsPageShowsAndClearsItsPrograms) {
    // One program is stored and one is not: a stored path ticks its box, a missing one leaves the
    // box clear and its field disabled.
    app_.WriteProfileString("Ra Browser", "Tool", "/usr/bin/realplay");
    auto sheet = Open(2);
    CDirConf& page = sheet->m_dirConf;
    EXPECT_FALSE(Item<QCheckBox>(page, CDirConf::IDC_USEBROWSER)->isChecked());
    EXPECT_FALSE(Item<QLineEdit>(page, CDirConf::IDC_BROWSER)->isEnabled());
    EXPECT_TRUE(Item<QCheckBox>(page, CDirConf::IDC_USEREALAUDIO)->isChecked());
    EXPECT_EQ(Item<QLineEdit>(page, CDirConf::IDC_REALAUDIO)->text(), "/usr/bin/realplay");
    Item<QCheckBox>(page, CDirConf::IDC_USEREALAUDIO)->click();
    EXPECT_FALSE(Item<QPushButton>(page, CDirConf::IDC_FINDREALAUDIO)->isEnabled());
    sheet->PressButton(PSBTN_OK);
    EXPECT_EQ(Profile("Ra Browser", "Tool"), "");
    EXPECT_EQ(Profile("Web Browser", "Tool"), "");
}

TEST_F(ConfigPagesTest, TransferPageChoosesFoldersAndEmptiesTheTemporaryFolder) {
    const std::filesystem::path temp = folder_.path() / "TEMP";
    // One file directly in the folder and one in a subfolder, to tell them apart when the folder
    // is emptied.
    Touch(temp / "one.tmp");
    Touch(temp / "keep" / "inner.tmp");
    // Points into the fixture's own folder, because the clear button really deletes files.
    app_.WriteProfileString("Path", "TempDir", temp.string().c_str());
    app_.WriteProfileString("Path", "DownDir", "/lumo/DOWN");
    app_.WriteProfileString("Path", "UpDir", "/lumo/UP");
    auto sheet = Open(3);
    CTransferConf& page = sheet->m_transferConf;
    EXPECT_EQ(Item<QLineEdit>(page, CTransferConf::IDC_DOWNDIR)->text(), "/lumo/DOWN");
    EXPECT_TRUE(Item<QLineEdit>(page, CTransferConf::IDC_DOWNDIR)->isReadOnly());
    EXPECT_EQ(Item<QLineEdit>(page, CTransferConf::IDC_UPDIR)->text(), "/lumo/UP");

    fileAnswers_ = {std::string("/data/incoming/*.*"), std::string("/x.txt")};
    Item<QPushButton>(page, CTransferConf::IDC_CHOOSEDOWN)->click();
    Item<QPushButton>(page, CTransferConf::IDC_CHOOSEUP)->click();
    ASSERT_EQ(fileRequests_.size(), 2u);
    EXPECT_EQ(fileRequests_[0].fileName, "*.*");
    EXPECT_EQ(fileRequests_[0].initialDir, "/lumo/DOWN");
    EXPECT_EQ(fileRequests_[0].title, "Down \xB5\xF0\xB7\xBA\xC5\xE4\xB8\xAE"); // Down 디렉토리
    EXPECT_EQ(fileRequests_[1].initialDir, "/lumo/UP");
    EXPECT_EQ(fileRequests_[1].title, "Up \xB5\xF0\xB7\xBA\xC5\xE4\xB8\xAE"); // Up 디렉토리

    // Deletes at the click, without waiting for OK.
    Item<QPushButton>(page, CTransferConf::IDC_CLEARTEMP)->click();
    EXPECT_FALSE(std::filesystem::exists(temp / "one.tmp"));
    EXPECT_TRUE(std::filesystem::exists(temp / "keep" / "inner.tmp")) << "subfolders stay";

    sheet->PressButton(PSBTN_OK);
    EXPECT_EQ(Profile("Path", "DownDir"), "/data/incoming");
    EXPECT_EQ(Profile("Path", "UpDir"), "/") << "the root folder stays a folder";
}

TEST_F(ConfigPagesTest, MailAndChannelPagesRoundTrip) {
    // The profile holds CR LF line ends and the edit field LF; OK puts the CR back, so the text
    // returns byte for byte.
    app_.WriteProfileString("MailHead", "HeadWord", "\xBE\xC8\xB3\xE7\r\nhead"); // 안녕
    app_.WriteProfileInt("MailHead", "AutoBodyAppend", 1);
    auto sheet = Open(4);
    CMailConf& mail = sheet->m_mailConf;
    EXPECT_EQ(Item<QPlainTextEdit>(mail, CMailConf::IDC_HEADWORD)->toPlainText(),
              QString::fromUtf8("안녕\nhead"));
    EXPECT_EQ(Item<QPlainTextEdit>(mail, CMailConf::IDC_TAILWORD)->toPlainText(), "");
    EXPECT_FALSE(Item<QCheckBox>(mail, CMailConf::IDC_AUTOHEAD)->isChecked());
    EXPECT_TRUE(Item<QCheckBox>(mail, CMailConf::IDC_AUTOBODY)->isChecked());
    Item<QPlainTextEdit>(mail, CMailConf::IDC_TAILWORD)->setPlainText(QStringLiteral("bye\nnow"));
    Item<QCheckBox>(mail, CMailConf::IDC_AUTOHEAD)->click();
    // The mail page is no longer showing when OK is pressed, yet its changes are expected in the
    // profile too.
    sheet->SetActivePage(5);
    EXPECT_TRUE(Item<QCheckBox>(sheet->m_channelConf, CChannelConf::IDC_SHOWCHANNEL)->isChecked())
        << "default 1";
    Item<QCheckBox>(sheet->m_channelConf, CChannelConf::IDC_SHOWCHANNEL)->click();
    sheet->PressButton(PSBTN_OK);
    EXPECT_EQ(Profile("MailHead", "HeadWord"), "\xBE\xC8\xB3\xE7\r\nhead");
    EXPECT_EQ(Profile("MailHead", "TailWord"), "bye\r\nnow");
    // The page stores 0 or 1 here, so a default of 9 makes a missing key fail the check.
    EXPECT_EQ(app_.GetProfileInt("MailHead", "AutoHeadAppend", 9), 1u);
    EXPECT_EQ(app_.GetProfileInt("MailHead", "AutoBodyAppend", 9), 1u);
    EXPECT_EQ(app_.GetProfileInt("Channel", "Use", 9), 0u);
}

// Needs no fixture, as these are plain string cases. A file in the root keeps "/" rather than an
// empty string, a backslash counts as a separator too, and a name without a separator comes back
// unchanged.
TEST(ChosenFolderTest, KeepsTheFolderOfAFile) {
    EXPECT_EQ(FolderOfChosenFile("/a/b/c.jpg"), "/a/b");
    EXPECT_EQ(FolderOfChosenFile("/c.jpg"), "/");
    EXPECT_EQ(FolderOfChosenFile("C:\\pic.jpg"), "C:");
    EXPECT_EQ(FolderOfChosenFile("name"), "name");
}

} // namespace
