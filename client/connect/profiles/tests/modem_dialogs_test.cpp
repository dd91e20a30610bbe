// modem_dialogs_test.cpp: the modem settings dialog (what it shows of odd stored values, the
// automatic menu strings, OK and Cancel) and the settings-change dialog (the number list, the modem
// search, tone or pulse, a double click in the list, and what OK stores), each run modally on the
// current profile.
#include "client/connect/profiles/modem_setup_dlg.h"
#include "client/connect/profiles/setting_change_dlg.h"
#include "client/connect/profiles/tests/profiles_fixture.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt_recorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

namespace {

// Runs the two modem dialogs modally on one prepared profile and compares the profile before and
// after. The callback given to RunModal plays the user while the dialog is open: it checks what is
// shown, clicks and types, and ends with a click on OK or Cancel. The checks after RunModal then
// read the profile itself, which shows what the dialog stored. The tests share the global profile
// list and the hooks for the modem search and the file dialog, so the profile is set up anew for
// each test.
class ModemDialogsTest : public ProfilesTest {
protected:
    void SetUp() override {
        ProfilesTest::SetUp();
        Add({"Dial", 0, 0, "9", "0142", 2, 38400});
        CONNECTION_PROFILE& profile = At(0);
        // No radio button stands for 6 data bits or 3 stop bits; they show as 8 and 2. A test can
        // therefore tell a stored value that was kept from a shown value that was written back.
        profile.nDataBits = 6;
        profile.nStopBits = 3;
        profile.nParity = 2;
        profile.nFlowControl = 3;
        SetProfileText(profile.szModemInit, "ATZ");
        SetProfileText(profile.szDialCommand, "ATDP");
        SetProfileText(profile.szMenuPrompt, "Menu:");
        SetProfileText(profile.szMenuNumber, "7");
        // Three numbers, as many as the stored list can hold, each closed by its bar.
        SetProfileText(profile.szPhoneList, "0142|0143|0144|");
        SetProfileText(profile.szScriptFile, "/old.SCR");
        profile.nDialTries = 3;
        profile.nDialWait = 60;
        // The dialogs work on the selected profile, so this one has to be made current.
        TheProfileList().nSelected = 0;
    }

    // The dialogs name each control by its decimal id, so the id and the control's class together
    // find it. A wrong class gives null, even when the id exists.
    template <typename Control> static Control* Find(QDialog& dialog, UINT id) {
        return dialog.findChild<Control*>(QString::number(id));
    }
    static QStringList Rows(QDialog& dialog) {
        QStringList rows;
        const auto* list = Find<QListWidget>(dialog, CSettingChangeDlg::IDC_NUMBERS);
        for (int i = 0; i < list->count(); ++i) {
            rows << list->item(i)->text();
        }
        return rows;
    }

    // Records the message boxes the dialogs show, so a test can count them and read their texts.
    platform::PromptRecorder prompts_;
};

} // namespace

// Data bits and stop bits both start with odd values, but just the stop bits are clicked. After OK
// the stop bits are 1 and the data bits are still 6, so a group stores a new value on a click and
// not because it was shown.
TEST_F(ModemDialogsTest, ModemSetupKeepsOddValuesUntilTheirGroupIsClicked) {
    CModemSetupDlg dialog;
    const int result = RunModal(dialog, [&] {
        EXPECT_TRUE(Find<QRadioButton>(dialog, CModemSetupDlg::IDC_DATA8)->isChecked())
            << "6 shows as 8 bits";
        EXPECT_TRUE(Find<QRadioButton>(dialog, CModemSetupDlg::IDC_STOP2)->isChecked())
            << "3 shows as 2 bits";
        EXPECT_EQ(Find<QComboBox>(dialog, CModemSetupDlg::IDC_PARITY)->currentText(), "EVEN");
        EXPECT_EQ(Find<QComboBox>(dialog, CModemSetupDlg::IDC_FLOW)->currentText(), "RTS/CTS");
        auto* wait = Find<QLineEdit>(dialog, CModemSetupDlg::IDC_WAIT);
        auto* reply = Find<QLineEdit>(dialog, CModemSetupDlg::IDC_REPLY);
        EXPECT_TRUE(Find<QCheckBox>(dialog, CModemSetupDlg::IDC_AUTO_MENU)->isChecked());
        EXPECT_EQ(wait->text(), "Menu:") << "the stored strings, not the automatic ones";
        EXPECT_FALSE(wait->isEnabled());

        // The first click unchecks the box and opens the field with its text kept; the second
        // checks it again, and that is when the automatic strings replace the stored ones.
        Find<QCheckBox>(dialog, CModemSetupDlg::IDC_AUTO_MENU)->click();
        EXPECT_TRUE(wait->isEnabled());
        EXPECT_EQ(wait->text(), "Menu:") << "unchecking keeps the texts";
        Find<QCheckBox>(dialog, CModemSetupDlg::IDC_AUTO_MENU)->click();
        EXPECT_EQ(wait->text(), "Veskaro");
        EXPECT_EQ(reply->text(), "1") << "a dial-up profile";

        Find<QRadioButton>(dialog, CModemSetupDlg::IDC_STOP1)->click();
        EXPECT_FALSE(Find<QRadioButton>(dialog, CModemSetupDlg::IDC_STOP2)->isChecked());
        auto* init = Find<QLineEdit>(dialog, CModemSetupDlg::IDC_INIT);
        init->setFocus();
        // Selecting the text first makes the typed keys replace the stored "ATZ" instead of adding
        // to it.
        init->selectAll();
        QTest::keyClicks(init, "at&f");
        EXPECT_EQ(init->text(), "AT&F") << "typed letters become capitals";
        ScreenShot(dialog, "modem-setup");
        Find<QPushButton>(dialog, platform::IDOK)->click();
    });
    EXPECT_EQ(result, platform::IDOK);
    const CONNECTION_PROFILE& profile = At(0);
    EXPECT_EQ(profile.nDataBits, 6) << "stored back unchanged";
    EXPECT_EQ(profile.nStopBits, 1);
    EXPECT_STREQ(profile.szModemInit, "AT&F");
    EXPECT_STREQ(profile.szMenuPrompt, "Veskaro");
    EXPECT_STREQ(profile.szMenuNumber, "1");
    EXPECT_EQ(profile.nParity, 2);
}

TEST_F(ModemDialogsTest, ModemSetupCancelStoresNothing) {
    // Set before the dialog opens, since the automatic reply depends on the network type: "1" for
    // dial-up, "2" here.
    At(0).nNetwork = 1;
    CModemSetupDlg dialog;
    const int result = RunModal(dialog, [&] {
        // Unchecking and checking again brings in the automatic strings, so the menu texts in the
        // dialog differ from the stored ones and Cancel has something to discard.
        Find<QCheckBox>(dialog, CModemSetupDlg::IDC_AUTO_MENU)->click();
        Find<QCheckBox>(dialog, CModemSetupDlg::IDC_AUTO_MENU)->click();
        EXPECT_EQ(Find<QLineEdit>(dialog, CModemSetupDlg::IDC_REPLY)->text(), "2") << "any other network";
        Find<QRadioButton>(dialog, CModemSetupDlg::IDC_DATA7)->click();
        Find<QPushButton>(dialog, platform::IDCANCEL)->click();
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_EQ(At(0).nDataBits, 6);
    EXPECT_STREQ(At(0).szMenuPrompt, "Menu:");
    EXPECT_STREQ(At(0).szMenuNumber, "7");
}

// Takes the controls through one long session and stores once at the end. Later steps build on
// earlier ones: the two deletions leave "0142" as the single number, and the second search
// replaces the port that the first one left alone.
TEST_F(ModemDialogsTest, SettingChangeEditsNumbersModemAndScript) {
    int searches = 0;
    TheProfileLinks().modemSearch = [&](QWidget*, int& port) {
        // Both searches answer IDOK, so the port number alone makes the difference: 10 counts as
        // not found, 4 is taken.
        port = ++searches == 1 ? 10 : 4;
        return platform::IDOK;
    };
    platform::SetFileOpenHook([this](QWidget*, const platform::FileOpenRequest& request) {
        EXPECT_EQ(request.initialDir, (folder_.path() / "ScriptDir").string());
        EXPECT_EQ(request.filter, "*.SCR|*.SCR|");
        return std::optional<std::string>("/scripts/LOGIN.SCR");
    });
    CSettingChangeDlg dialog;
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), "Dial");
        EXPECT_EQ(Rows(dialog), (QStringList{"0142", "0143", "0144"}));
        EXPECT_EQ(Find<QComboBox>(dialog, CSettingChangeDlg::IDC_PORT)->currentText(), "COM2");
        EXPECT_EQ(Find<QComboBox>(dialog, CSettingChangeDlg::IDC_SPEED)->currentText(), "38400");
        EXPECT_TRUE(Find<QCheckBox>(dialog, CSettingChangeDlg::IDC_PULSE)->isChecked());
        EXPECT_FALSE(Find<QPushButton>(dialog, CSettingChangeDlg::IDC_TCPIP)->isEnabled()) << "only for PPP";

        auto* list = Find<QListWidget>(dialog, CSettingChangeDlg::IDC_NUMBERS);
        list->setCurrentRow(1);
        Find<QPushButton>(dialog, CSettingChangeDlg::IDC_DELETE)->click();
        EXPECT_EQ(Rows(dialog), (QStringList{"0142", "0144"}));
        EXPECT_EQ(list->currentRow(), 1) << "the number that moved up";
        // Row 1 is now the last row, so this deletion takes the other branch of the row choice:
        // one number is left and row 0 becomes current.
        Find<QPushButton>(dialog, CSettingChangeDlg::IDC_DELETE)->click();
        EXPECT_EQ(list->currentRow(), 0) << "past the end: the new last";

        Find<QPushButton>(dialog, CSettingChangeDlg::IDC_FIND_MODEM)->click();
        EXPECT_EQ(Find<QComboBox>(dialog, CSettingChangeDlg::IDC_PORT)->currentText(), "COM2")
            << "none found";
        Find<QPushButton>(dialog, CSettingChangeDlg::IDC_FIND_MODEM)->click();
        EXPECT_EQ(Find<QComboBox>(dialog, CSettingChangeDlg::IDC_PORT)->currentText(), "COM4");

        // Pulse is checked at the start. Whatever the two clicks on it leave behind, the click on
        // tone comes last and decides, so OK stores "ATDT".
        Find<QCheckBox>(dialog, CSettingChangeDlg::IDC_PULSE)->click();
        Find<QCheckBox>(dialog, CSettingChangeDlg::IDC_PULSE)->click();
        Find<QCheckBox>(dialog, CSettingChangeDlg::IDC_TONE)->click();
        Find<QPushButton>(dialog, CSettingChangeDlg::IDC_BROWSE)->click();
        // Set by code and not typed: the dialog's string member has to follow that as well for 45
        // to be stored.
        Find<QLineEdit>(dialog, CSettingChangeDlg::IDC_WAIT)->setText("45s");
        ScreenShot(dialog, "setting-change");
        Find<QPushButton>(dialog, platform::IDOK)->click();
    });
    // The hook is global and its lambda holds this fixture's this pointer, so it is removed before
    // the fixture goes away.
    platform::SetFileOpenHook(nullptr);
    EXPECT_EQ(result, platform::IDOK);
    // One message for two searches: the first found no port and said so, the second succeeded
    // silently.
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_EQ(platform::Cp949ToUtf8(prompts_.Shown()[0].text),
              "모뎀 포트를 찾을 수 없습니다.\n 직접 포트를 설정하십시오.");
    const CONNECTION_PROFILE& profile = At(0);
    EXPECT_STREQ(profile.szPhoneList, "0142|");
    EXPECT_STREQ(profile.szSelectedPhone, "0142");
    // The search chose the row of COM4, index 3, and OK added 1.
    EXPECT_EQ(profile.nComPort, 4);
    EXPECT_EQ(profile.nBaudRate, 38400);
    EXPECT_STREQ(profile.szDialCommand, "ATDT");
    EXPECT_STREQ(profile.szScriptFile, "/scripts/LOGIN.SCR");
    EXPECT_EQ(profile.nDialWait, 45);
    // The retries were not touched, so this checks that the value shown on opening comes back
    // unchanged.
    EXPECT_EQ(profile.nDialTries, 3);
    EXPECT_STREQ(profile.szOutsideLine, "9");
}

// Double-clicks the blank area of the list twice, once with a selected row and once without, and
// expects an edit in place and then a new number.
TEST_F(ModemDialogsTest, SettingChangeDoubleClickEditsLikeTheEditButton) {
    CSettingChangeDlg dialog;
    const int result = RunModal(dialog, [&] {
        auto* list = Find<QListWidget>(dialog, CSettingChangeDlg::IDC_NUMBERS);
        // Below the last of the three rows, where the list itself has no item to open.
        const auto doubleClick = [list] {
            // Item views receive their mouse events on the viewport, so the event goes there and
            // not to the list. The point lies 3 pixels above its lower edge.
            QWidget* viewport = list->viewport();
            const QPointF at(5, viewport->height() - 3);
            QMouseEvent click(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            // sendEvent returns after the event is handled, which includes the modal edit dialog
            // it opens. The answer must therefore be arranged before doubleClick is called, or
            // nothing would close that dialog.
            QApplication::sendEvent(viewport, &click);
        };
        const auto answerEdit = [](const char* shown, const char* typed) {
            WhenModal([shown, typed](QDialog& edit) {
                // Controls are found by id as text: "1190" is the number field, and "1" is IDOK.
                auto* field = edit.findChild<QLineEdit*>("1190");
                EXPECT_EQ(field->text(), shown);
                field->setText(typed);
                edit.findChild<QPushButton*>("1")->click();
            });
        };
        // Guards the premise of the test: if a row reached down to this point, the click would hit
        // an item and prove nothing about the blank area.
        ASSERT_EQ(list->itemAt(QPoint(5, list->viewport()->height() - 3)), nullptr);

        list->setCurrentRow(1);
        answerEdit("0143", "0153");
        doubleClick();
        EXPECT_EQ(Rows(dialog), (QStringList{"0142", "0153", "0144"})) << "replaced in place";
        EXPECT_EQ(list->currentRow(), 1);

        // clearSelection leaves the current row set but selects nothing. The edit then opens
        // empty, so it is the selection that decides between changing a number and adding one.
        list->clearSelection();
        answerEdit("", "0999");
        doubleClick();
        EXPECT_EQ(Rows(dialog), (QStringList{"0999", "0142", "0153", "0144"})) << "a new number first";
        Find<QPushButton>(dialog, platform::IDOK)->click();
    });
    EXPECT_EQ(result, platform::IDOK);
    // The list shows four numbers but three are stored, so putting "0999" first pushes "0144" out.
    EXPECT_STREQ(At(0).szPhoneList, "0999|0142|0153|");
}
