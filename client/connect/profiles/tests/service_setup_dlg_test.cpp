// service_setup_dlg_test.cpp: the connection profiles dialog on a list of profiles: its rows, the
// radio groups, deleting, the edit dialogs with a cancelled edit restoring the profile, and the add
// wizard: the page sequence for every network type and login method (also after going back and
// changing them), Finish appending and selecting the new profile, Cancel, the duplicate-name check
// and the Back button of the first pages. Screenshots of the dialog and of every wizard page.
#include "client/connect/profiles/connection_settings.h"
#include "client/connect/profiles/login_pages.h"
#include "client/connect/profiles/modem_pages.h"
#include "client/connect/profiles/name_type_pages.h"
#include "client/connect/profiles/service_setup_dlg.h"
#include "client/connect/profiles/tests/profiles_fixture.h"
#include "client/connect/services_names.h"
#include "client/connect/services_store.h"
#include "client/shell/settings/config_wizard.h"
#include "platform/prompt/prompt_recorder.h"
#include "tests/support/test_paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// Works the profiles dialog through its own widgets, which are found by numeric object names, and
// compares three views of one state: the rows, the checked radio buttons and the global profile
// list that the dialog changes in place. SetUp fills that list before the dialog is made, so the
// tests start from the same three profiles. Opening a wizard or an edit dialog blocks until it
// ends, so its steps are queued with WhenModal before the call that opens it, and the checks after
// that call see the finished result.
class ServiceSetupDlgTest : public ProfilesTest {
protected:
    void SetUp() override {
        // The base comes first: it empties the global lists and creates the ImageDir folder that
        // InstallPictures copies into.
        ProfilesTest::SetUp();
        InstallPictures();
        // The three profiles cover login methods 0, 1 and 2 and both network 0 and network 1.
        // Fields that do not fit the type, such as the address on this dial-up profile, are filled
        // in on purpose, to show that the rows leave them out.
        Add({"Veskaro 접속", 0, 0, "9", "1234", 2, 56000, "host.example"});
        Add({"LAN", 1, 1, "", "01411", 1, 56000, "10.0.0.1", 23});
        Add({"Third", 0, 2, "", "5678", 3, 9600});
        // Set before the dialog is made, because the dialog is expected to open with this row
        // selected.
        TheProfileList().nSelected = 0;
        dialog_ = std::make_unique<CServiceSetupDlg>();
        dialog_->show();
    }
    void TearDown() override {
        // The dialog must go while the profile list it works on is still filled; the base TearDown
        // empties that list.
        dialog_.reset();
        ProfilesTest::TearDown();
    }

    QTreeWidget* List() const { return dialog_->findChild<QTreeWidget*>("1212"); }
    // The text of one row from left to right: name, phone, address, port. The row has to exist,
    // since topLevelItem returns null past the end.
    QStringList Row(int row) const {
        QStringList cells;
        for (int column = 0; column < 4; ++column) {
            cells << List()->topLevelItem(row)->text(column);
        }
        return cells;
    }
    // Gives -1 when no row is selected, which keeps "nothing selected" apart from row 0.
    int SelectedRow() const {
        const QList<QTreeWidgetItem*> selected = List()->selectedItems();
        return selected.isEmpty() ? -1 : List()->indexOfTopLevelItem(selected.front());
    }
    QRadioButton* Radio(QWidget* window, UINT id) const {
        return window->findChild<QRadioButton*>(QString::number(id));
    }
    // Collects the checked buttons of the whole dialog, not of one group, so a group with no
    // choice or with two changes the length of the result. Sorting makes the comparison
    // independent of the order in which the widgets were created.
    std::vector<UINT> CheckedRadios() const {
        std::vector<UINT> checked;
        for (const QRadioButton* radio : dialog_->findChildren<QRadioButton*>()) {
            if (radio->isChecked()) {
                checked.push_back(radio->objectName().toUInt());
            }
        }
        std::sort(checked.begin(), checked.end());
        return checked;
    }
    // Clears the old selection first so that a single row remains, then calls the click handler
    // directly, because selecting an item from code is not a mouse click.
    void ClickRow(int row) {
        List()->clearSelection();
        List()->topLevelItem(row)->setSelected(true);
        dialog_->OnListClick();
    }

    // Constructed with the fixture and so before SetUp makes the dialog; a test reads the message
    // boxes raised so far from Shown().
    platform::PromptRecorder prompts_;
    std::unique_ptr<CServiceSetupDlg> dialog_;
};

// The wizard's pages by template id.
std::vector<UINT> PageIds(const CPropertySheet& sheet) {
    // Read afresh at each call, because the sheet gains and loses pages as the type and method
    // change.
    std::vector<UINT> ids;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        ids.push_back(sheet.GetPage(i)->GetTemplateId());
    }
    return ids;
}

void Type(CPropertySheet& sheet, const char* utf8) {
    // Works on the name page only: on another page findChild would find no such field and return
    // null. The text replaces the default name instead of adding to it.
    sheet.GetActivePage()
        ->findChild<QLineEdit*>(QString::number(CCurrent::IDC_NAME))
        ->setText(QString::fromUtf8(utf8));
}

void Click(CPropertySheet& sheet, UINT id) {
    // Searches the active page alone, so the caller has to bring the right page forward first.
    // click() is used because setChecked() would not emit clicked.
    sheet.GetActivePage()->findChild<QAbstractButton*>(QString::number(id))->click();
}

} // namespace

TEST_F(ServiceSetupDlgTest, RowsShowEachProfileAsItsTypeAsks) {
    // Asserted, not just expected, because Row() would go through a null item if a row were
    // absent.
    ASSERT_EQ(List()->topLevelItemCount(), 3);
    // Outside line "9" and phone "1234" are joined by a comma; port 2 and baud rate 56000 become
    // "COM2/56000". The address host.example stays hidden because the profile dials.
    EXPECT_EQ(Row(0), (QStringList{"Veskaro 접속", "9,1234", "", "COM2/56000"}));
    // The other way round for a LAN profile: the phone 01411 and the COM port are in the record
    // but the row shows the address and the TCP port.
    EXPECT_EQ(Row(1), (QStringList{"LAN", "", "10.0.0.1", "23"}));
    // An empty outside line leaves out the comma as well.
    EXPECT_EQ(Row(2), (QStringList{"Third", "5678", "", "COM3/9600"}));
    EXPECT_EQ(SelectedRow(), 0);
    // One id from each group: 1220 for network 0, 1223 for method 0 and 1226 for bGui 1.
    EXPECT_EQ(CheckedRadios(), (std::vector<UINT>{1220, 1223, 1226}));
    ScreenShot(*dialog_, "dialog");
}

TEST_F(ServiceSetupDlgTest, RadiosChangeTheCurrentProfileInPlace) {
    ClickRow(2);
    EXPECT_EQ(TheProfileList().nSelected, 2);
    // Only the method differs from the first row: method 2 checks 1225 where method 0 checked
    // 1223.
    EXPECT_EQ(CheckedRadios(), (std::vector<UINT>{1220, 1225, 1226}));

    Radio(dialog_.get(), CServiceSetupDlg::IDC_LAN)->click();
    Radio(dialog_.get(), CServiceSetupDlg::IDC_MANUAL)->click();
    Radio(dialog_.get(), CServiceSetupDlg::IDC_TERMINAL)->click();
    EXPECT_EQ(At(2).nNetwork, 1);
    EXPECT_EQ(At(2).nLoginMethod, 1);
    EXPECT_EQ(At(2).bGui, 0);
    // The phone column empties with the switch to LAN, the address was never filled in, and 23 is
    // the fixture's default TCP port.
    EXPECT_EQ(Row(2), (QStringList{"Third", "", "", "23"})) << "the row follows the new type";
    EXPECT_EQ(CheckedRadios(), (std::vector<UINT>{1222, 1224, 1227}));
    // Clicks the button that is already checked; if that cleared it, the group would be left
    // without a choice.
    Radio(dialog_.get(), CServiceSetupDlg::IDC_LAN)->click();
    EXPECT_TRUE(Radio(dialog_.get(), CServiceSetupDlg::IDC_LAN)->isChecked()) << "a click never unchecks";
    EXPECT_EQ(At(0).nNetwork, 0) << "other profiles stay";

    // This box belongs to no profile: its state goes to the login list, so it holds for all rows.
    dialog_->findChild<QCheckBox*>("1163")->click();
    EXPECT_EQ(TheLoginList().SavePasswords, 1u);
}

TEST_F(ServiceSetupDlgTest, DeleteKeepsTheLastProfile) {
    ClickRow(1);
    // The list shrinks from three profiles to two and index 1 now means "Third", so the selection
    // keeps its number while the profile under it changes.
    dialog_->findChild<QPushButton*>("1215")->click();
    EXPECT_EQ(Row(1).front(), "Third") << "the next profile shows in its place";
    EXPECT_EQ(SelectedRow(), 1);
    // With one profile left, index 1 is past the end and the selection has to move down to 0.
    dialog_->OnDelete();
    EXPECT_EQ(SelectedRow(), 0) << "deleting the last row selects the new last";
    EXPECT_TRUE(prompts_.Shown().empty());

    // The third delete meets a list of one, which is refused with a prompt. The two before it
    // raised none, so the prompt read below can only be this one.
    dialog_->OnDelete();
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_EQ(platform::Cp949ToUtf8(prompts_.Shown()[0].text), "적어도 하나의 서비스가 있어야 합니다.");
    EXPECT_EQ(prompts_.Shown()[0].caption, "INFO");
    EXPECT_EQ(TheProfileList().Count(), 1);
}

TEST_F(ServiceSetupDlgTest, CancelledEditLeavesTheProfileAsItWas) {
    int opened = 0;
    // Captured by reference in the link below, so one link can answer Cancel first and OK later.
    int answer = platform::IDCANCEL;
    // Takes the place of the LAN setup dialog and writes to the selected profile before it
    // answers. On Cancel the new address is therefore already in the record, and the caller has to
    // put the old one back. The link refers to locals of this test; TearDown replaces the links so
    // that no later test calls it.
    TheProfileLinks().lanSetup = [&](QWidget*) {
        ++opened;
        SetProfileText(TheProfileList().Selected()->szHostAddress, "changed");
        return answer;
    };
    // Changes made before the edit and not saved stay too.
    ClickRow(1);
    // Sets bGui to 0 ahead of the edit. Undoing the edit must return to this state and not to the
    // one the dialog opened with, where bGui was 1.
    Radio(dialog_.get(), CServiceSetupDlg::IDC_TERMINAL)->click();
    dialog_->findChild<QPushButton*>("1214")->click();
    EXPECT_EQ(opened, 1);
    EXPECT_STREQ(At(1).szHostAddress, "10.0.0.1");
    EXPECT_EQ(At(1).bGui, 0);
    EXPECT_EQ(Row(1)[2], "10.0.0.1");

    // The same edit answered with OK: the address stays changed and the row is refreshed to match.
    answer = platform::IDOK;
    dialog_->OnChange();
    EXPECT_STREQ(At(1).szHostAddress, "changed");
    EXPECT_EQ(Row(1)[2], "changed");

    // The count staying at 2 shows that the link was not called, besides the -1 that is returned.
    List()->clearSelection();
    EXPECT_EQ(dialog_->EditProfile(), -1) << "no row selected: nothing opens";
    EXPECT_EQ(opened, 2);
}

TEST_F(ServiceSetupDlgTest, DialUpProfilesAreEditedInTheSettingsChangeDialog) {
    ClickRow(0);
    // Queued before OnChange, which returns only once the edit dialog has closed; the zero timer
    // fires inside that dialog's loop. Button "2" is Cancel and "1" is OK.
    WhenModal([](QDialog& edit) {
        EXPECT_EQ(edit.objectName(), "214");
        EXPECT_EQ(edit.windowTitle(), "Veskaro 접속");
        edit.findChild<QLineEdit*>("1170")->setText("7");
        edit.findChild<QPushButton*>("2")->click();
    });
    dialog_->OnChange();
    // 0 is the value from before the edit, since Add does not set nDialTries.
    EXPECT_EQ(At(0).nDialTries, 0) << "Cancel stores nothing";

    WhenModal([](QDialog& edit) {
        edit.findChild<QLineEdit*>("1170")->setText("7");
        edit.findChild<QPushButton*>("1")->click();
    });
    dialog_->OnChange();
    EXPECT_EQ(At(0).nDialTries, 7);
}

TEST_F(ServiceSetupDlgTest, WizardPagesFollowTheTypeAndMethodChosenLast) {
    // Short names for the template ids keep the page lists below readable as sequences.
    const UINT name = CCurrent::IDD, type = CType::IDD, method = CMethod::IDD;
    const UINT menu = CAutoMenu::IDD, script = CScriptFile::IDD, phone = CPhoneLst::IDD, modem = CModem::IDD,
               mode = CTerminal::IDD, tcp = CTcpIp::IDD;
    // A type, a method and the exact page order expected once both are chosen.
    struct Case {
        UINT typeRadio;
        UINT methodRadio;
        std::vector<UINT> pages;
    };
    // The type decides the tail: dial-up adds phone, modem and mode, LAN adds tcp and mode, PPP
    // adds nothing. The method puts a page before it: script adds the script page for every type,
    // automatic adds the menu page except on LAN, manual adds none. So LAN gives the same five
    // pages for automatic and manual.
    const Case cases[] = {
        {CType::IDC_DIALUP, CMethod::IDC_AUTOMATIC, {name, type, method, menu, phone, modem, mode}},
        {CType::IDC_DIALUP, CMethod::IDC_MANUAL, {name, type, method, phone, modem, mode}},
        {CType::IDC_DIALUP, CMethod::IDC_SCRIPT, {name, type, method, script, phone, modem, mode}},
        {CType::IDC_LAN, CMethod::IDC_AUTOMATIC, {name, type, method, tcp, mode}},
        {CType::IDC_LAN, CMethod::IDC_MANUAL, {name, type, method, tcp, mode}},
        {CType::IDC_LAN, CMethod::IDC_SCRIPT, {name, type, method, script, tcp, mode}},
        {CType::IDC_PPP, CMethod::IDC_AUTOMATIC, {name, type, method, menu}},
        {CType::IDC_PPP, CMethod::IDC_MANUAL, {name, type, method}},
        {CType::IDC_PPP, CMethod::IDC_SCRIPT, {name, type, method, script}},
        // Back again to dial-up after LAN and PPP: the phone and modem pages come back.
        {CType::IDC_DIALUP, CMethod::IDC_MANUAL, {name, type, method, phone, modem, mode}},
    };
    // Ids of the pages already photographed. Several cases share pages, and the set keeps each to
    // one picture.
    QSet<UINT> shot;
    WhenModal([&](QDialog& window) {
        auto& sheet = dynamic_cast<CPropertySheet&>(window);
        // Before a method is confirmed the sheet holds just the three pages common to all cases.
        EXPECT_EQ(PageIds(sheet), (std::vector<UINT>{name, type, method}));
        Type(sheet, "New");
        ScreenShot(sheet, QStringLiteral("page-%1").arg(name));
        sheet.PressButton(PSBTN_NEXT);
        ScreenShot(sheet, QStringLiteral("page-%1").arg(type));
        // These two are photographed by hand because the walk below starts after the method page's
        // Next and does not meet them again.
        shot = {name, type};
        for (const Case& c : cases) {
            // Returns to the type page at index 1, where the type radios are. For the first case
            // the sheet is already there and the loop does not run.
            while (sheet.GetActiveIndex() > 1) {
                sheet.PressButton(PSBTN_BACK);
            }
            Click(sheet, c.typeRadio);
            sheet.PressButton(PSBTN_NEXT);
            Click(sheet, c.methodRadio);
            // Next on the method page is the step after which the page list has to match the
            // choices, so the comparison follows it directly.
            sheet.PressButton(PSBTN_NEXT);
            EXPECT_EQ(PageIds(sheet), c.pages) << c.typeRadio << " " << c.methodRadio;
            // Every page can be walked through; each is shown once in a screenshot.
            for (int page = 0; page < sheet.GetPageCount(); ++page) {
                const UINT id = sheet.GetPage(page)->GetTemplateId();
                // The counter passes over the pages before the active one and then moves in step
                // with it, as each Next makes the following page active. The method page is met
                // here only with PPP and manual, where it is the last of three pages and stays
                // active.
                if (page == sheet.GetActiveIndex() && !shot.contains(id)) {
                    shot.insert(id);
                    ScreenShot(sheet, QStringLiteral("page-%1").arg(id));
                }
                if (page == sheet.GetActiveIndex() && page + 1 < sheet.GetPageCount()) {
                    sheet.PressButton(PSBTN_NEXT);
                }
            }
            // A refused Next would leave the active page behind the counter and fail here. Dial-up
            // with automatic has 7 pages and must end at index 6; PPP with manual has 3 and ends
            // at 2.
            EXPECT_EQ(sheet.GetActiveIndex(), std::max(2, sheet.GetPageCount() - 1));
        }
        sheet.PressButton(PSBTN_CANCEL);
    });
    dialog_->OnAdd();
    // Nine different template ids appear in the cases: name, type, method, menu, script, phone,
    // modem, mode and tcp.
    EXPECT_EQ(shot.size(), 9) << "every page was shown";
    EXPECT_EQ(TheProfileList().Count(), 3) << "the cancelled profile is gone";
}

TEST_F(ServiceSetupDlgTest, FinishAppendsTheNewProfileAndSelectsIt) {
    WhenModal([&](QDialog& window) {
        auto& sheet = dynamic_cast<CPropertySheet&>(window);
        EXPECT_FALSE(sheet.GetButton(ID_WIZBACK)->isEnabled()) << "the name is the first page";
        Type(sheet, "Office LAN");
        sheet.PressButton(PSBTN_NEXT);
        EXPECT_TRUE(sheet.GetButton(ID_WIZBACK)->isEnabled());
        Click(sheet, CType::IDC_LAN);
        sheet.PressButton(PSBTN_NEXT);
        Click(sheet, CMethod::IDC_MANUAL);
        sheet.PressButton(PSBTN_NEXT);
        // Asserted because the two fields filled in next exist on this page only as far as the
        // lookup goes: on another page findChild could return null.
        ASSERT_EQ(sheet.GetActivePage()->GetTemplateId(), CTcpIp::IDD);
        sheet.GetActivePage()->findChild<QLineEdit*>("1141")->setText("192.168.0.9");
        // The trailing letter must not reach the profile: the row checked at the end shows 2023.
        sheet.GetActivePage()->findChild<QLineEdit*>("1004")->setText("2023x");
        sheet.PressButton(PSBTN_NEXT);
        ASSERT_EQ(sheet.GetActivePage()->GetTemplateId(), CTerminal::IDD);
        // On the last page Finish takes the place of Next.
        EXPECT_TRUE(sheet.GetButton(ID_WIZFINISH)->isVisible());
        EXPECT_FALSE(sheet.GetButton(ID_WIZNEXT)->isVisible());
        Click(sheet, CTerminal::IDC_TERMINAL);
        sheet.PressButton(PSBTN_FINISH);
    });
    dialog_->OnAdd();
    ASSERT_EQ(TheProfileList().Count(), 4);
    // Three profiles were there before, so the appended one has index 3 in the list and in the
    // rows alike.
    EXPECT_EQ(TheProfileList().nSelected, 3);
    EXPECT_EQ(SelectedRow(), 3);
    EXPECT_EQ(Row(3), (QStringList{"Office LAN", "", "192.168.0.9", "2023"}));
    EXPECT_EQ(At(3).nNetwork, 1);
    EXPECT_EQ(At(3).nLoginMethod, 1);
    EXPECT_EQ(At(3).bGui, 0) << "the last page is stored on Finish";
    EXPECT_EQ(CheckedRadios(), (std::vector<UINT>{1222, 1224, 1227}));
}

TEST_F(ServiceSetupDlgTest, CancelledWizardRestoresListAndSelection) {
    // Row 2 is chosen so that a restored selection can be told apart from a reset to 0 and from
    // the new profile's index 3.
    ClickRow(2);
    WhenModal([](QDialog& window) {
        auto& sheet = dynamic_cast<CPropertySheet&>(window);
        Type(sheet, "Gone");
        sheet.PressButton(PSBTN_NEXT);
        sheet.PressButton(PSBTN_CANCEL);
    });
    dialog_->OnAdd();
    EXPECT_EQ(TheProfileList().Count(), 3);
    EXPECT_EQ(TheProfileList().nSelected, 2);
    EXPECT_EQ(List()->topLevelItemCount(), 3);
    // The sheet is gone once OnAdd returns, so the dialog must not keep a pointer to it.
    EXPECT_EQ(dialog_->GetWizardSheet(), nullptr);
}

TEST_F(ServiceSetupDlgTest, TakenNameKeepsTheMemberOnTheNamePage) {
    WhenModal([&](QDialog& window) {
        auto& sheet = dynamic_cast<CPropertySheet&>(window);
        // The default name is the first profile's.
        sheet.PressButton(PSBTN_NEXT);
        // The page did not change although Next was pressed, and the prompt has already been
        // answered at this point.
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        ASSERT_EQ(prompts_.Shown().size(), 1u);
        EXPECT_EQ(platform::Cp949ToUtf8(prompts_.Shown()[0].text), "이미 설정된 서비스 이름입니다");
        EXPECT_EQ(platform::Cp949ToUtf8(prompts_.Shown()[0].caption), "오류");
        // Differs from the first profile's name in the case of one letter, which is enough for
        // Next to go on.
        Type(sheet, "veskaro 접속");
        sheet.PressButton(PSBTN_NEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 1) << "another letter case is another name";
        sheet.PressButton(PSBTN_CANCEL);
    });
    dialog_->OnAdd();
}

TEST_F(ServiceSetupDlgTest, FullListRefusesAnotherProfile) {
    // Add writes straight to the global list, with none of the wizard's name checks, so the equal
    // names do no harm; only the count matters here.
    while (TheProfileList().Count() < ProfileList::kMaxProfiles) {
        Add({"more"});
    }
    // No WhenModal steps are queued, because the refusal has to come before a wizard opens.
    dialog_->findChild<QPushButton*>("1213")->click();
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_EQ(prompts_.Shown()[0].caption, "INFO");
    EXPECT_EQ(TheProfileList().Count(), ProfileList::kMaxProfiles);
}

TEST_F(ServiceSetupDlgTest, DialUpPagesShowAndStoreTheirValues) {
    std::filesystem::copy_file(lumo::test::SourceDir() + "/client/connect/tests/data/PhoneDir.ini",
                               folder_.path() / "ExeDir" / "PhoneDir.ini");
    // Queues a choice in the phone book, so it has to be called before the click that opens the
    // book. The signals are emitted by hand: setCurrentIndex does not emit activated, and
    // setCurrentRow is no double click. Area and row are captured by value because the steps run
    // after this function has returned.
    const auto pickFromBook = [](int area, int row) {
        WhenModal([area, row](QDialog& book) {
            auto* areas = book.findChild<QComboBox*>("1080");
            auto* numbers = book.findChild<QListWidget*>("1168");
            areas->setCurrentIndex(area);
            emit areas->activated(area);
            numbers->setCurrentRow(row);
            emit numbers->itemDoubleClicked(numbers->item(row));
        });
    };
    WhenModal([&](QDialog& window) {
        auto& sheet = dynamic_cast<CPropertySheet&>(window);
        // The wizard appends its profile on opening, so index 3 already exists while the pages are
        // filled in. The list holds pointers, and this reference stays good as long as the profile
        // itself does.
        CONNECTION_PROFILE& made = At(3);
        Type(sheet, "Dial");
        sheet.PressButton(PSBTN_NEXT);
        Click(sheet, CType::IDC_DIALUP);
        sheet.PressButton(PSBTN_NEXT);
        Click(sheet, CMethod::IDC_AUTOMATIC);
        sheet.PressButton(PSBTN_NEXT);

        // The automatic menu strings.
        QWidget* page = sheet.GetActivePage();
        auto* autoSet = page->findChild<QCheckBox*>("1163");
        auto* wait = page->findChild<QLineEdit*>("1150");
        auto* reply = page->findChild<QLineEdit*>("1149");
        EXPECT_TRUE(autoSet->isChecked());
        EXPECT_FALSE(wait->isEnabled());
        EXPECT_EQ(wait->text(), "Veskaro");
        // Switching the box off unlocks the field; switching it on again below throws away the
        // typed "Login:".
        autoSet->click();
        EXPECT_TRUE(wait->isEnabled());
        wait->setText("Login:");
        autoSet->click();
        EXPECT_EQ(wait->text(), "Veskaro") << "switched on again: the automatic strings";
        // Off once more, but only the reply is changed. The profile must then get the automatic
        // prompt "Veskaro" with the typed "5".
        autoSet->click();
        reply->setText("5");
        // Put into the record just before Next, so that the phone page finds it when it opens.
        // Each number is followed by "|", the last one too.
        SetProfileText(made.szPhoneList, "0111|0122|0133|0144|");
        sheet.PressButton(PSBTN_NEXT);
        EXPECT_STREQ(made.szMenuPrompt, "Veskaro");
        EXPECT_STREQ(made.szMenuNumber, "5");

        // The numbers: three of four shown; an edit in place; a number that begins a row is not
        // added again; a delete selects the first row.
        page = sheet.GetActivePage();
        auto* numbers = page->findChild<QListWidget*>("1098");
        const auto rows = [numbers] {
            QStringList texts;
            for (int i = 0; i < numbers->count(); ++i) {
                texts << numbers->item(i)->text();
            }
            return texts;
        };
        EXPECT_EQ(rows(), (QStringList{"0111", "0122", "0133"}));
        numbers->setCurrentRow(2);
        WhenModal([](QDialog& edit) {
            edit.findChild<QLineEdit*>("1190")->setText("05141");
            edit.findChild<QPushButton*>("1")->click();
        });
        // "0133" in row 2 becomes "05141" and keeps its place and the selection.
        page->findChild<QPushButton*>("1191")->click();
        EXPECT_EQ(rows(), (QStringList{"0111", "0122", "05141"}));
        EXPECT_EQ(numbers->currentRow(), 2);
        pickFromBook(1, 0); // "0514"
        page->findChild<QPushButton*>("1155")->click();
        EXPECT_EQ(rows(), (QStringList{"0111", "0122", "05141"}));
        // No row starts with "01411" ("0111" differs in its third digit), so this one is added at
        // the end.
        pickFromBook(0, 0); // "01411"
        page->findChild<QPushButton*>("1155")->click();
        EXPECT_EQ(rows(), (QStringList{"0111", "0122", "05141", "01411"}));
        numbers->setCurrentRow(1);
        // Removes "0122". The selection moving to row 0 decides the number stored as selected
        // further down, "0111".
        page->findChild<QPushButton*>("1032")->click();
        EXPECT_EQ(numbers->currentRow(), 0);
        page->findChild<QLineEdit*>("1166")->setText("08");
        page->findChild<QLineEdit*>("1170")->setText("");
        sheet.PressButton(PSBTN_NEXT);
        // Built from the rows as they stand, so "0144", which was not shown, is gone from the
        // list; the blank number of tries is stored as 0.
        EXPECT_STREQ(made.szPhoneList, "0111|05141|01411|");
        EXPECT_STREQ(made.szSelectedPhone, "0111");
        EXPECT_STREQ(made.szOutsideLine, "08");
        EXPECT_EQ(made.nDialTries, 0);

        // The modem: a port is stored when chosen; both dial boxes unchecked keep the last choice.
        page = sheet.GetActivePage();
        auto* ports = page->findChild<QComboBox*>("1034");
        // Index 2 stands for COM3, as the ports count from 1. The signal is emitted separately
        // because setting the index alone does not count as a user's choice.
        ports->setCurrentIndex(2);
        emit ports->activated(2);
        EXPECT_EQ(made.nComPort, 3);
        EXPECT_TRUE(page->findChild<QCheckBox*>("104")->isChecked());
        // The first click checks 1229 and chooses "ATDP", the second unchecks it again. Both boxes
        // are then empty, yet "ATDP" is what Next stores.
        page->findChild<QCheckBox*>("1229")->click();
        page->findChild<QCheckBox*>("1229")->click();
        EXPECT_FALSE(page->findChild<QCheckBox*>("104")->isChecked());
        EXPECT_FALSE(page->findChild<QCheckBox*>("1229")->isChecked());
        sheet.PressButton(PSBTN_NEXT);
        EXPECT_STREQ(made.szDialCommand, "ATDP");
        sheet.PressButton(PSBTN_FINISH);
    });
    dialog_->OnAdd();
    ASSERT_EQ(TheProfileList().Count(), 4);
    EXPECT_EQ(Row(3), (QStringList{"Dial", "08,0111", "", "COM3/56000"}));
}

// Uses the plain fixture, because RunConnectionSettings makes its own dialog and reads the
// profiles itself.
TEST_F(ProfilesTest, ConnectionSettingsSaveOnOkOnly) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, services::kServicesKey, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    Add({"Dial", 0, 0, "", "0142"});
    Add({"LAN", 1, 1, "", "", 1, 56000, "10.0.0.1"});
    ASSERT_TRUE(SaveConnectionProfiles());
    // Empties memory after the save, so the two rows the dialog shows can come only from the
    // registry.
    FreeProfiles();

    // Queues a visit that switches the selected profile to terminal and leaves by the given
    // button, "2" for Cancel or "1" for OK; both runs are alike but for that button.
    const auto switchToTerminal = [](const char* button) {
        WhenModal([button](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), "213");
            EXPECT_EQ(dialog.findChild<QTreeWidget*>("1212")->topLevelItemCount(), 2)
                << "read from the store";
            dialog.findChild<QRadioButton*>("1227")->click();
            dialog.findChild<QPushButton*>(button)->click();
        });
    };
    switchToTerminal("2");
    EXPECT_EQ(RunConnectionSettings(nullptr), platform::IDCANCEL);
    EXPECT_EQ(TheProfileList().Count(), 0) << "the lists are emptied again";
    // Loaded again because the dialog's lists are already freed; this looks at what was stored.
    ASSERT_TRUE(LoadConnectionProfiles());
    EXPECT_EQ(At(0).bGui, 1) << "Cancel saves nothing";
    FreeProfiles();

    switchToTerminal("1");
    EXPECT_EQ(RunConnectionSettings(nullptr), platform::IDOK);
    ASSERT_TRUE(LoadConnectionProfiles());
    EXPECT_EQ(At(0).bGui, 0);
    // Saving writes the whole list, so the profile that was not touched has to come back
    // unchanged.
    EXPECT_STREQ(At(1).szHostAddress, "10.0.0.1");
}

TEST_F(ServiceSetupDlgTest, LanProfilesAreEditedInTheLanDialog) {
    ClickRow(1);
    // No lanSetup link is set in this test, so the real dialog opens. The first pass types a new
    // address and cancels, the second types it again and accepts.
    WhenModal([](QDialog& lan) {
        EXPECT_EQ(lan.objectName(), "216");
        EXPECT_EQ(lan.findChild<QLineEdit*>("1235")->text(), "10.0.0.1");
        lan.findChild<QLineEdit*>("1235")->setText("10.0.0.2");
        lan.findChild<QPushButton*>("2")->click();
    });
    dialog_->OnChange();
    EXPECT_STREQ(At(1).szHostAddress, "10.0.0.1");

    WhenModal([](QDialog& lan) {
        lan.findChild<QLineEdit*>("1235")->setText("10.0.0.2");
        lan.findChild<QLineEdit*>("1232")->setText("2001");
        lan.findChild<QPushButton*>("1")->click();
    });
    dialog_->OnChange();
    EXPECT_EQ(Row(1), (QStringList{"LAN", "", "10.0.0.2", "2001"}));

    // The last button opens another dialog, which is recognised by its object name and cancelled
    // at once.
    WhenModal([](QDialog& ids) {
        EXPECT_EQ(ids.objectName(), "162");
        ids.findChild<QPushButton*>("2")->click();
    });
    dialog_->findChild<QPushButton*>("1278")->click();
}
