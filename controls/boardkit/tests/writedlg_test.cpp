// writedlg_test.cpp: the write forms and change dialogs offscreen: each form's checks in their
// order, the fields refused for characters a record cannot carry, the drop rules, the panic save
// and its return across the forms that share it, the "♣" title rule, the register dialog's checks
// and binary flag, the content-only layout, the end date, and a screenshot of every form.
#include "controls/boardkit/writedlg/contentchangedlg.h"
#include "controls/boardkit/writedlg/forumchangedlg.h"
#include "controls/boardkit/writedlg/genboarddlg.h"
#include "controls/boardkit/writedlg/pdsregisterdlg.h"
#include "controls/boardkit/writedlg/qnaboarddlg.h"
#include "controls/boardkit/writedlg/rboarddlg.h"
#include "controls/boardkit/writedlg/toboarddlg.h"
#include "controls/boardkit/writedlg/write_rules.h"
#include "listwnd/dialog_layout.h"
#include "platform/clipboard/clipboard.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Messages the forms show.
const std::string kEnterTitle = "\xC1\xA6\xB8\xF1\xC0\xBB \xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4.";
const std::string kNoContent =
    "\xB5\xEE\xB7\xCF\xC7\xD2 \xB3\xBB\xBF\xEB\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// Expected when the attachment field names a file that does not exist.
const std::string kNoChosenFile =
    "\xBC\xB1\xC5\xC3\xC7\xD1 \xC6\xC4\xC0\xCF\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// Shared by two forms: the application form shows it for field 1066, the addressed form for its
// receiver field 282.
const std::string kEnterReceiver =
    "\xBC\xF6\xBD\xC5\xC0\xDA\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4.";
const std::string kEnterPhone =
    "\xC0\xFC\xC8\xAD\xB9\xF8\xC8\xA3\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4.";
const std::string kEnterAddress = "\xC1\xD6\xBC\xD2\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4.";
const std::string kChooseCategory =
    "\xC7\xFC\xBD\xC4\xC0\xBB \xBC\xB1\xC5\xC3\xC7\xD8 \xC1\xD6\xBC\xBC\xBF\xE4.";
// Expected for a bar or a line break in a field, as either could not be carried in a record.
const std::string kBadCharacters = "\xBE\xB5 \xBC\xF6 \xBE\xF8\xB4\xC2 \xB9\xAE\xC0\xDA\xB0\xA1 "
                                   "\xB5\xE9\xBE\xEE \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.";
const std::string kEnterKeyword =
    "\xC5\xB0\xBF\xF6\xB5\xE5\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xD8 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xE4";
const std::string kNoDescription =
    "\xBC\xB3\xB8\xED \xB3\xBB\xBF\xEB\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
const std::string kEnterDataFile = "\xB5\xEE\xB7\xCF\xC7\xD2 \xC0\xDA\xB7\xE1\xB8\xA6 "
                                   "\xC0\xD4\xB7\xC2\xC7\xD8 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xE4";
const std::string kBadDate = "\xB3\xAF\xC2\xA5\xB8\xA6 \xC7\xFC\xBD\xC4\xBF\xA1 \xB8\xC2\xB0\xD4 "
                             "\xC0\xD4\xB7\xC2\xC7\xD8 \xC1\xD6\xBC\xBC\xBF\xE4.";
// Expected when the body file cannot be opened for writing.
const std::string kCannotSave =
    "\xC6\xC4\xC0\xCF\xBF\xA1 \xC0\xFA\xC0\xE5\xC7\xD2 \xBC\xF6 "
    "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.\n\xC7\xCF\xB5\xE5\xB5\xF0\xBD\xBA\xC5\xA9\xBF\xA1 "
    "\xBA\xF3 \xB0\xF8\xB0\xA3\xC0\xCC \xBA\xCE\xC1\xB7\xC7\xD1\xB0\xC5 "
    "\xB0\xB0\xBD\xC0\xB4\xCF\xB4\xD9.";
const std::string kAnswer = "\xB4\xE4\xBA\xAF";
const std::string kQuestion = "\xC1\xFA\xB9\xAE";

// The owning control's profile, kept in a map.
class MapProfile : public CProfileEvents {
public:
    // Entries are kept as text under "section/key", the form in which the tests seed them and look
    // them up. An entry read as a number must begin with one, as std::stoi throws on other text.
    int GetProfileInt(const std::string& s, const std::string& k, int d) override {
        const auto it = values.find(s + "/" + k);
        return it == values.end() ? d : std::stoi(it->second);
    }
    std::string GetProfileString(const std::string& s, const std::string& k, const std::string& d) override {
        const auto it = values.find(s + "/" + k);
        return it == values.end() ? d : it->second;
    }
    // Stored as text, so the same entry can be read back through either getter.
    void WriteProfileInt(const std::string& s, const std::string& k, int v) override {
        values[s + "/" + k] = std::to_string(v);
    }
    void WriteProfileString(const std::string& s, const std::string& k, const std::string& v) override {
        values[s + "/" + k] = v;
    }
    std::map<std::string, std::string> values;
};

// Reads in binary, so that the line ends compared by the tests are the bytes on disk. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Gives each test its own folder, profile and prompt recorder. The forms are locals of the test
// bodies, so they are gone before the profile they write to.
class WriteDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        profile_.values["Path/DownDir"] = temp_.path().string();
        profile_.values["Path/UpDir"] = temp_.path().string();
        picture_ = (temp_.path() / "pic.jpg").string();
        // Four letters are enough, as the forms are tested on the file's name and existence. When
        // a drop is loaded as text instead of attached, these letters turn up in the body.
        std::ofstream(picture_) << "JPEG";
    }

    // Shows the dialog offscreen (its initialisation runs) and makes it the active window.
    void Show(QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
    }

    // Takes CP949 bytes, the encoding of the forms' string members, and converts them for the Qt
    // field.
    static void Type(QDialog& dialog, UINT id, const std::string& text) {
        listwnd::ItemAs<QLineEdit>(&dialog, static_cast<int>(id))->setText(platform::FromCp949(text));
    }
    static void TypeBody(QDialog& dialog, const std::string& text) {
        auto* body = listwnd::ItemAs<QPlainTextEdit>(&dialog, CWriteDlgBase::IDC_BODY);
        body->setPlainText(platform::FromCp949(text));
        // setPlainText leaves the document marked as unmodified, so the mark is set by hand to
        // stand for real typing. Without it the register dialog would take the description as
        // missing.
        body->document()->setModified(true);
    }
    // The controls carry their numeric id as object name. The result is -1 when nothing has the
    // focus.
    static int Focused(QDialog& dialog) {
        QWidget* focus = dialog.focusWidget();
        return focus ? focus->objectName().toInt() : -1;
    }
    // OK pressed: the message shown (empty when none) and the control with the focus.
    std::pair<std::string, int> PressOk(CDialog& dialog) {
        // Counted before the press, so that a message left from an earlier press is not taken for
        // this one.
        const std::size_t before = prompts_.Shown().size();
        dialog.OnOK();
        QApplication::processEvents();
        const std::string shown =
            prompts_.Shown().size() > before ? prompts_.Shown().back().text : std::string();
        return {shown, Focused(dialog)};
    }
    void Drop(QDialog& dialog, const std::vector<std::string>& paths) {
        QMimeData mime;
        QList<QUrl> urls;
        // A path with "://" in it is dropped as a web address, anything else as a local file.
        for (const std::string& path : paths) {
            urls.push_back(path.find("://") == std::string::npos
                               ? QUrl::fromLocalFile(QString::fromStdString(path))
                               : QUrl(QString::fromStdString(path)));
        }
        mime.setUrls(urls);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Straight to the dialog's event handler: the application passes drops only during a drag.
        static_cast<QObject&>(dialog).event(&drop);
    }
    void Screenshot(QDialog& dialog, const char* name) {
        const fs::path folder = lumo::test::ScreenshotDir();
        // Made first, because saving the picture does not create missing folders.
        fs::create_directories(folder);
        dialog.grab().save(QString::fromStdString((folder / name).string()));
    }

    TempFolder temp_;
    MapProfile profile_;
    // Questions are answered Yes here, unless a test queues another reply.
    platform::PromptRecorder prompts_{platform::IDYES};
    std::string picture_;
};

// Presses OK again and again, mending one field at a time, so each message shows which check comes
// next: title, its characters, the attachment, then the body. Each refusal must also put the focus
// on the field at fault.
TEST_F(WriteDlgTest, GeneralFormChecksTitleAttachmentThenBodyAndWritesTheBodyFile) {
    CGenBoardDlg dialog(profile_);
    dialog.m_strAttachKinds = "JPG|";
    Show(dialog);
    ASSERT_TRUE(listwnd::Item(&dialog, CWriteDlgBase::IDC_ATTACH_BUTTON)->isVisible());
    Screenshot(dialog, "write_form_235.png");

    EXPECT_EQ(PressOk(dialog), std::pair(kEnterTitle, 223));
    // A title of blanks counts as empty.
    Type(dialog, 223, "  ");
    EXPECT_EQ(PressOk(dialog), std::pair(kEnterTitle, 223));
    Type(dialog, 223, "a|b");
    EXPECT_EQ(PressOk(dialog), std::pair(kBadCharacters, 223));
    Type(dialog, 223, "hello");
    Type(dialog, 249, (temp_.path() / "missing.jpg").string());
    EXPECT_EQ(PressOk(dialog), std::pair(kNoChosenFile, 249));
    // An attached file and no body are still refused.
    Type(dialog, 249, picture_);
    EXPECT_EQ(PressOk(dialog), std::pair(kNoContent, 287));
    // A refused OK must leave the form open with what was typed.
    EXPECT_TRUE(dialog.isVisible());
    TypeBody(dialog, "first\n\xB0\xA1 second\n");
    EXPECT_EQ(PressOk(dialog).first, "");
    EXPECT_EQ(dialog.result(), platform::IDOK);
    EXPECT_EQ(dialog.m_strTitle, "hello");
    EXPECT_EQ(dialog.m_nAttached, 1);
    // Each line is written with a carriage return and line feed. The typed text ends in a line
    // break, so it has a third, empty line, which gives the second pair at the end. The two-byte
    // character must come through unchanged.
    EXPECT_EQ(ReadAll(dialog.m_strBodyPath), "first\r\n\xB0\xA1 second\r\n\r\n");
    EXPECT_EQ(fs::path(dialog.m_strBodyPath).filename(), "veskwrite.tmp");
}

TEST_F(WriteDlgTest, ClubTitleRule) {
    CGenBoardDlg dialog(profile_);
    Show(dialog);
    // Leading blanks and the two-byte mark are both taken off, leaving "word". The hex escape ends
    // at the w because that is no hex digit; a word starting with a to f would be drawn into it.
    Type(dialog, 223, "  \xA2\xC0word");
    TypeBody(dialog, "x");
    PressOk(dialog);
    EXPECT_EQ(dialog.m_strTitle, "word");
}

// The attach button needs a list of kinds other than "ALL|" and mode 0. A dropped picture is
// attached only when JPG is among the kinds: with "RA|" the button shows, yet the picture is
// loaded into the body as text.
TEST_F(WriteDlgTest, GeneralFormAttachButtonAndDropsFollowTheKinds) {
    struct Case {
        std::string kinds;
        int mode;
        bool attachShown;
        bool jpgAttaches;
    } cases[] = {{"ALL|", 0, false, false},
                 {"", 0, false, false},
                 {"RA|", 0, true, false},
                 {"JPG|VIV|", 0, true, true},
                 {"JPG|", 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds + " mode " + std::to_string(c.mode));
        CGenBoardDlg dialog(profile_);
        dialog.m_strAttachKinds = c.kinds;
        dialog.m_nMode = c.mode;
        Show(dialog);
        EXPECT_EQ(listwnd::Item(&dialog, CWriteDlgBase::IDC_ATTACH_BUTTON)->isVisible(), c.attachShown);
        // Of the three, only the picture may have an effect. The web address is no local file and
        // other.txt was never created, so neither may add to the body or the attachment count.
        Drop(dialog, {"http://example.invalid/x.txt", picture_, (temp_.path() / "other.txt").string()});
        EXPECT_EQ(dialog.m_nAttached, c.jpgAttaches ? 1 : 0);
        const std::string body = platform::ToCp949(
            listwnd::ItemAs<QPlainTextEdit>(&dialog, CWriteDlgBase::IDC_BODY)->toPlainText());
        EXPECT_EQ(body, c.jpgAttaches ? "" : "JPEG") << "a file not attached is loaded as text";
    }
    CGenBoardDlg fixed(profile_);
    // In mode 2 the title is fixed and cannot be edited.
    fixed.m_nMode = 2;
    Show(fixed);
    EXPECT_FALSE(listwnd::Item(&fixed, CWriteDlgBase::IDC_TITLE)->isEnabled());
}

// This form puts three fields of its own ahead of the checks it shares with the general form.
// Filling one field per press walks through the order 1066, 1067, 1069, title, body.
TEST_F(WriteDlgTest, ApplicationFormChecksNameTelephoneAddressBeforeTheTitle) {
    CRBoardDlg dialog(profile_);
    Show(dialog);
    Screenshot(dialog, "write_form_714.png");
    EXPECT_EQ(PressOk(dialog), std::pair(kEnterReceiver, 1066));
    Type(dialog, 1066, "Kim");
    EXPECT_EQ(PressOk(dialog), std::pair(kEnterPhone, 1067));
    // A line break is refused like a bar, and before the empty address is reported.
    Type(dialog, 1067, "02-123\n");
    EXPECT_EQ(PressOk(dialog), std::pair(kBadCharacters, 1067));
    Type(dialog, 1067, "02-123");
    EXPECT_EQ(PressOk(dialog), std::pair(kEnterAddress, 1069));
    Type(dialog, 1069, "Seoul");
    EXPECT_EQ(PressOk(dialog), std::pair(kEnterTitle, 223));
    Type(dialog, 223, "apply");
    EXPECT_EQ(PressOk(dialog), std::pair(kNoContent, 287));
    TypeBody(dialog, "please");
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), platform::IDOK);
    EXPECT_EQ(dialog.m_strAddress, "Seoul");
}

TEST_F(WriteDlgTest, AddressedFormInMailModeSendsAndRefusesAnEmptyReceiver) {
    CToBoardDlg dialog(profile_);
    dialog.m_nMailMode = 1;
    dialog.m_strReceiver = "kim";
    dialog.m_strTitle = "[re] t";
    Show(dialog);
    Screenshot(dialog, "write_form_254_mail.png");
    // This text is UTF-8, unlike the CP949 messages above, because toStdString gives UTF-8.
    EXPECT_EQ(listwnd::ItemAs<QPushButton>(&dialog, platform::IDOK)->text().toStdString(),
              "\xEC\x86\xA1 \xEC\x8B\xA0");
    // Receiver and title are already filled in, and the focus starts on the title.
    EXPECT_EQ(Focused(dialog), 223);
    EXPECT_FALSE(listwnd::Item(&dialog, CWriteDlgBase::IDC_ATTACH_BUTTON)->isVisible());
    // Empties the receiver that was set beforehand, to show that it is checked at OK and not only
    // at the start.
    Type(dialog, 282, "");
    EXPECT_EQ(PressOk(dialog), std::pair(kEnterReceiver, 282));
    Type(dialog, 282, "lee");
    TypeBody(dialog, "hi");
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), platform::IDOK);
    EXPECT_EQ(dialog.m_strReceiver, "lee");

    CToBoardDlg withAttachment(profile_);
    // Without mail mode, mode 1 shows the attach button here, whereas in the general form mode 1
    // hides it. A receiver that was not set starts as "ALL".
    withAttachment.m_nMode = 1;
    Show(withAttachment);
    EXPECT_TRUE(listwnd::Item(&withAttachment, CWriteDlgBase::IDC_ATTACH_BUTTON)->isVisible());
    EXPECT_EQ(listwnd::ItemAs<QLineEdit>(&withAttachment, CToBoardDlg::IDC_RECEIVER)->text(), "ALL");
}

TEST_F(WriteDlgTest, QuestionFormCategoryRules) {
    CQnABoardDlg dialog(profile_);
    dialog.m_arrCategories = {kQuestion, kAnswer};
    // Index 1 is the answer category. An answer keeps the title it was given, so the field is
    // locked.
    dialog.m_nSelected = 1;
    dialog.m_strTitle = "[answer] kim/ why";
    Show(dialog);
    Screenshot(dialog, "write_form_717.png");
    auto* title = listwnd::ItemAs<QLineEdit>(&dialog, 223);
    EXPECT_FALSE(title->isEnabled());
    EXPECT_EQ(title->text(), "[answer] kim/ why");
    auto* combo = listwnd::ItemAs<QComboBox>(&dialog, CQnABoardDlg::IDC_CATEGORY);
    combo->setCurrentIndex(0);
    // Called directly to stand for the user's choice. Going from answer to question must unlock
    // the title and drop the answer's text, or the question would go out under it.
    dialog.OnCategoryChosen();
    EXPECT_TRUE(title->isEnabled());
    EXPECT_EQ(title->text(), "");

    // No category is selected beforehand. Even with a single one in the list, OK must ask for a
    // choice instead of taking it.
    CQnABoardDlg none(profile_);
    none.m_arrCategories = {kQuestion};
    Show(none);
    Type(none, 223, "t");
    EXPECT_EQ(PressOk(none), std::pair(kChooseCategory, 1013));
}

TEST_F(WriteDlgTest, PanicSaveComesBackInTheFormOfTheSameKey) {
    {
        // The inner block destroys this form before the next one opens, so the text can only come
        // back through the file and the profile.
        CToBoardDlg to(profile_);
        Show(to);
        TypeBody(to, "kept when the line broke");
        to.SendMessage(CWriteDlgBase::PANIC_SAVE, 0, 0);
    }
    // The mark names the general form although the addressed form made the save. The two share
    // this key, so either can take up the other's text.
    EXPECT_EQ(profile_.values["Ending Status/Panic Occurred"], "CGenBoardDlg");
    EXPECT_EQ(ReadAll((temp_.path() / "Panic.txt").string()), "kept when the line broke\r\n");
    {
        // Another key leaves it waiting.
        CQnABoardDlg other(profile_);
        // The question form has a key of its own. It must open empty and leave both the mark and
        // the file for the form they belong to.
        Show(other);
        EXPECT_EQ(listwnd::ItemAs<QPlainTextEdit>(&other, 287)->toPlainText(), "");
    }
    CGenBoardDlg gen(profile_);
    Show(gen);
    // The file ends its last line with a line break, so the returned text has one more than was
    // typed.
    EXPECT_EQ(listwnd::ItemAs<QPlainTextEdit>(&gen, 287)->toPlainText(), "kept when the line broke\n");
    // The mark is emptied once the text is back, so the next form with this key does not load it
    // again.
    EXPECT_EQ(profile_.values["Ending Status/Panic Occurred"], "");
    TypeBody(gen, "and back");
    // Now the other way round, and by a direct call instead of the PANIC_SAVE message.
    gen.PanicSave();
    CToBoardDlg back(profile_);
    Show(back);
    EXPECT_EQ(listwnd::ItemAs<QPlainTextEdit>(&back, 287)->toPlainText(), "and back\n");
}

TEST_F(WriteDlgTest, AFailedPanicSaveLeavesNoMark) {
    // A folder that is not there and cannot be made under /proc, so writing the panic file must
    // fail.
    profile_.values["Path/DownDir"] = "/proc/no-such-folder";
    CGenBoardDlg gen(profile_);
    Show(gen);
    TypeBody(gen, "text");
    gen.PanicSave();
    // Asked with count, because the map's index operator would add the very entry whose absence is
    // tested. A mark without a file would send the next form looking for text that was never
    // saved.
    EXPECT_EQ(profile_.values.count("Ending Status/Panic Occurred"), 0u);
    EXPECT_TRUE(gen.isVisible());
}

TEST_F(WriteDlgTest, HeadAndTailWordsAndQuotingAtStart) {
    platform::SetClipboardCp949(">quoted\r\n");
    CGenBoardDlg dialog(profile_);
    dialog.m_strHeadWord = "Hi";
    dialog.m_strTailWord = "Bye";
    dialog.m_nAutoHead = 1;
    dialog.m_nAutoBody = 1;
    dialog.m_nReplyPaste = 1;
    Show(dialog);
    // Built from top to bottom: the head word and a space, the quoted line from the clipboard,
    // four lines holding one space each, then the tail word.
    EXPECT_EQ(listwnd::ItemAs<QPlainTextEdit>(&dialog, 287)->toPlainText(), "Hi \n>quoted\n \n \n \n \nBye");
}

TEST_F(WriteDlgTest, ABodyFileThatCannotBeWrittenKeepsTheFormOpen) {
    // This path does not come from the test's own folder, so whatever stands there has to be
    // cleared before the test and after it.
    const std::string body = writedlg::BodyFilePath();
    ASSERT_FALSE(body.empty());
    fs::remove(body);
    fs::create_directory(body); // a folder in the body file's place cannot be opened for writing
    CGenBoardDlg dialog(profile_);
    Show(dialog);
    Type(dialog, 223, "t");
    TypeBody(dialog, "kept");
    EXPECT_EQ(PressOk(dialog).first, kCannotSave);
    EXPECT_TRUE(dialog.isVisible());
    // The typed text must survive the failed write, so the member can try again.
    EXPECT_EQ(listwnd::ItemAs<QPlainTextEdit>(&dialog, 287)->toPlainText(), "kept");
    // Takes the folder away again; left in place, it would block the body file of later forms.
    fs::remove(body);
}

TEST_F(WriteDlgTest, HeadTailMenuAndSpecialCharactersGoWhereTheFocusWas) {
    CToBoardDlg dialog(profile_);
    dialog.m_strHeadWord = "Hi";
    dialog.m_strTailWord = "Bye";
    Show(dialog);
    TypeBody(dialog, "middle");
    // Picks the entry with command 32768 as if the member had clicked it, so no menu has to be
    // shown. The former hook is put back right after the call.
    platform::PopupMenuHook previous = platform::SetPopupMenuHook([](QMenu& menu, QPoint) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->data().toInt() == 32768) {
                return action;
            }
        }
        return nullptr;
    });
    dialog.ShowHeadTailMenu();
    platform::SetPopupMenuHook(previous);
    // The head word goes on a line before the text and the tail word on a line after it, with the
    // text between them kept.
    EXPECT_EQ(listwnd::ItemAs<QPlainTextEdit>(&dialog, 287)->toPlainText(), "Hi \nmiddle \nBye");

    // A character picked in the special-character dialog goes into the field that last had focus.
    listwnd::Item(&dialog, 223)->setFocus();
    // The dialog notes the focused field when the focus event is handled, so the events have to
    // run before the index is read.
    QApplication::processEvents();
    EXPECT_EQ(dialog.m_nFocusIndex, 1);
    // The two CP949 bytes travel in one number with the first byte on top, so 0xA2C0 must arrive
    // as A2 followed by C0.
    dialog.SendMessage(WM_IME_CHAR, 0xA2C0, 1);
    EXPECT_EQ(platform::ToCp949(listwnd::ItemAs<QLineEdit>(&dialog, 223)->text()), "\xA2\xC0");
}

TEST_F(WriteDlgTest, RegisterDialogChecksAndBinaryFlag) {
    CPdsRegisterDlg dialog(profile_);
    std::vector<std::string> asked;
    // Notes each request and returns nothing, as if the file choice had been cancelled.
    platform::FileOpenHook previous = platform::SetFileOpenHook(
        [&](QWidget*, const platform::FileOpenRequest& request) -> std::optional<std::string> {
            asked.push_back(request.title);
            return std::nullopt;
        });
    Show(dialog);
    Screenshot(dialog, "write_form_224.png");
    Type(dialog, 223, "tool");
    EXPECT_EQ(PressOk(dialog), std::pair(kEnterKeyword, 226));
    Type(dialog, 226, "UTIL");
    // A description only opened and never typed in counts as missing.
    EXPECT_EQ(PressOk(dialog), std::pair(kNoDescription, 287));
    TypeBody(dialog, "a tool");
    EXPECT_EQ(PressOk(dialog).first, kEnterDataFile);
    EXPECT_EQ(asked.size(), 1u) << "the file choice opens";
    // After the cancelled choice the focus rests on the data file field, ready for a name to be
    // typed.
    EXPECT_EQ(Focused(dialog), 228);

    const std::string arj = (temp_.path() / "PACK.ARJ").string();
    std::ofstream(arj) << "data";
    // The drop fills in the data file and sets the binary flag at once, for an extension in
    // capitals too.
    Drop(dialog, {arj});
    EXPECT_EQ(dialog.m_strDataPath, arj);
    EXPECT_EQ(dialog.m_nBinary, 1);
    const std::string readme = (temp_.path() / "readme.txt").string();
    std::ofstream(readme) << "text";
    // Typing another name over the dropped one leaves the flag from the archive behind. OK has to
    // work it out again from the final name, so it goes from 1 to 0.
    Type(dialog, 228, readme);
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), platform::IDOK);
    EXPECT_EQ(dialog.m_nBinary, 0);
    // The hook refers to the local list of titles, so it must not outlive this test.
    platform::SetFileOpenHook(previous);

    // No extension: asked; No makes it the data file.
    CPdsRegisterDlg ask(profile_);
    Show(ask);
    const std::string bare = (temp_.path() / "noext").string();
    std::ofstream(bare) << "?";
    // Queued before the drop, because the question is asked while the drop is handled.
    prompts_.QueueReply(platform::IDNO);
    Drop(ask, {bare});
    EXPECT_EQ(ask.m_strDataPath, bare);
}

TEST_F(WriteDlgTest, ContentChangeAndForumChange) {
    CContentChangeDlg content(profile_);
    // With only the content to change, the keyword and file name fields are hidden, and the
    // content stays locked until the change box is ticked.
    content.m_nContentOnly = 1;
    Show(content);
    Screenshot(content, "content_change_104.png");
    EXPECT_FALSE(listwnd::Item(&content, CContentChangeDlg::IDC_KEYWORD)->isVisible());
    EXPECT_FALSE(listwnd::Item(&content, CContentChangeDlg::IDC_FILE_NAME)->isVisible());
    EXPECT_FALSE(listwnd::Item(&content, CContentChangeDlg::IDC_CONTENT)->isEnabled());
    listwnd::ItemAs<QAbstractButton>(&content, CContentChangeDlg::IDC_CHANGE)->setChecked(true);
    EXPECT_TRUE(listwnd::Item(&content, CContentChangeDlg::IDC_CONTENT)->isEnabled());
    listwnd::ItemAs<QPlainTextEdit>(&content, CContentChangeDlg::IDC_CONTENT)->setPlainText("new\ntext");
    content.OnOK();
    EXPECT_EQ(content.result(), platform::IDOK);
    // Two lines, each written with its own line end, although the typed text had no break after
    // the last.
    EXPECT_EQ(ReadAll(content.m_strContentPath), "new\r\ntext\r\n");

    CForumChangeDlg forum(profile_);
    // Seven digits, one short of the eight in a date such as 19990131.
    forum.m_strEndDate = "1999013";
    Show(forum);
    Screenshot(forum, "forum_change_297.png");
    EXPECT_EQ(PressOk(forum), std::pair(kBadDate, 206));
    // Also eight characters long, so the length alone does not decide: the slashes must be
    // refused.
    Type(forum, 206, "1999/1/3");
    EXPECT_EQ(PressOk(forum).first, kBadDate);
    Type(forum, 206, "19990131");
    PressOk(forum);
    EXPECT_EQ(forum.result(), platform::IDOK);
    EXPECT_EQ(forum.m_strEndDate, "19990131");
}

} // namespace
