// setting_change_dlg.cpp: the settings-change dialog's controls (laid out in dialog units), what it
// shows of the current profile, its buttons and what OK stores.
#include "client/connect/profiles/setting_change_dlg.h"

#include "client/connect/connection_records.h"
#include "client/connect/list_double_click.h"
#include "client/connect/profiles/follow_edit.h"
#include "client/connect/profiles/modem_controls.h"
#include "client/connect/profiles/modem_setup_dlg.h"
#include "client/connect/profiles/phone_numbers.h"
#include "client/connect/profiles/profile_folders.h"
#include "client/connect/profiles/profile_layout.h"
#include "client/connect/profiles/profile_list_ops.h"
#include "client/connect/profiles/profile_texts.h"
#include "client/shell/settings/dialog_font.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace pl = profile_layout;
namespace pt = profile_text;

// Fills the controls of the settings-change dialog from the current profile and writes them back
// in a single step on OK. The constructor wires the controls to string and index members, so those
// connections are in place when OnInitDialog sets the texts. While the dialog is open, number
// edits live in the list widget and the other edits in the members; OnOK reads both and stores
// them before it ends the modal loop. Port and dial mode are held as a combo index and a flag,
// converted on the way in and out.
CSettingChangeDlg::CSettingChangeDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(pt::kSettingChangeCaption));
    // The font is set before du is made, because du is built from font(); the other order would
    // lay the dialog out by the default font.
    setFont(SettingsDialogFont());
    const DialogUnits du(font());

    // Rectangles are x, y, width, height in dialog units. This group runs from 7 to 137 across,
    // the modem group from 142 to 273, which leaves a right margin of 7 in the width of 280.
    pl::Group(this, du, 0, pt::kAutoDialNumbers, {7, 5, 130, 136});
    m_pNumbers = pl::List(this, du, IDC_NUMBERS, {14, 17, 116, 50});
    // A helper is used because QListWidget's itemDoubleClicked needs an item under the mouse. A
    // double click on the blank area below the rows has to open the edit too.
    OnListDoubleClick(*m_pNumbers, [this] { EditSelectedNumber(*m_pNumbers, this); });
    auto* add = pl::Button(this, du, IDC_ADD, pt::kPhoneAdd, {14, 71, 36, 14});
    auto* edit = pl::Button(this, du, IDC_EDIT, pt::kPhoneEdit, {54, 71, 36, 14});
    auto* remove = pl::Button(this, du, IDC_DELETE, pt::kPhoneDelete, {94, 71, 36, 14});
    pl::Label(this, du, 0, pt::kRetries, {14, 92, 56, 8});
    m_pRetries = pl::Edit(this, du, IDC_RETRIES, 0, {72, 90, 58, 12});
    pl::Label(this, du, 0, pt::kDialWait, {14, 108, 56, 8});
    m_pWait = pl::Edit(this, du, IDC_WAIT, 0, {72, 106, 58, 12});
    pl::Label(this, du, 0, pt::kOutsideLine, {14, 124, 56, 8});
    m_pOutsideLine = pl::Edit(this, du, IDC_OUTSIDE_LINE, 10, {72, 122, 58, 12});

    pl::Group(this, du, 0, pt::kModemGroup, {142, 5, 131, 136});
    pl::Label(this, du, 0, pt::kPortLabel, {150, 19, 45, 8});
    m_pPort = pl::DropList(this, du, IDC_PORT, {198, 17, 68, 12});
    pl::Label(this, du, 0, pt::kSpeedLabel, {150, 35, 45, 8});
    m_pSpeed = pl::DropList(this, du, IDC_SPEED, {198, 33, 68, 12});
    pl::Group(this, du, 0, pt::kDialMode, {150, 52, 116, 28});
    m_pTone = pl::Check(this, du, IDC_TONE, pt::kTone, {158, 64, 45, 10});
    m_pPulse = pl::Check(this, du, IDC_PULSE, pt::kPulse, {210, 64, 45, 10});
    auto* find = pl::Button(this, du, IDC_FIND_MODEM, pt::kFindModem, {150, 88, 55, 14});
    auto* advanced = pl::Button(this, du, IDC_ADVANCED, pt::kAdvanced, {211, 88, 55, 14});
    m_pTcpIp = pl::Button(this, du, IDC_TCPIP, pt::kTcpIpSettings, {150, 106, 116, 14});

    pl::Label(this, du, 0, pt::kScriptFile, {7, 150, 55, 8});
    m_pScript = pl::Edit(this, du, IDC_SCRIPT, 259, {62, 148, 160, 12});
    auto* browse = pl::Button(this, du, IDC_BROWSE, pt::kBrowse, {226, 147, 47, 14});

    pl::OkCancel(this, du, 166, 223, 172, [this] { OnOK(); });
    setFixedSize(du.X(280), du.Y(194));

    connect(add, &QPushButton::clicked, this,
            [this] { AddNumbersFromPhoneBook(*m_pNumbers, this, ProfileFolder("ExeDir")); });
    connect(edit, &QPushButton::clicked, this, [this] { EditSelectedNumber(*m_pNumbers, this); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDeleteNumber(); });
    // QComboBox::activated comes from a choice by the user, not from setCurrentIndex in code.
    // OnInitDialog and OnFindModem therefore set m_nPortIndex themselves.
    connect(m_pPort, &QComboBox::activated, this, [this](int index) { m_nPortIndex = index; });
    ConnectSpeedAndDialMode(this, *m_pSpeed, *m_pTone, *m_pPulse, m_strSpeed, m_nPulse);
    connect(find, &QPushButton::clicked, this, [this] { OnFindModem(); });
    // The modem setup dialog works on the same current profile and stores on its own OK, so its
    // changes are in the profile before this dialog is answered.
    connect(advanced, &QPushButton::clicked, this, [this] { CModemSetupDlg(this).DoModal(); });
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    // Retries and wait depend on this connection for their starting values: OnInitDialog sets just
    // the two edits, and the members follow. Without it, OK would parse empty strings and store 0.
    FollowEdit(m_pRetries, m_strRetries);
    FollowEdit(m_pWait, m_strWait);
    FollowEdit(m_pOutsideLine, m_strOutsideLine);
    FollowEdit(m_pScript, m_strScript);
}

// With no current profile the fields stay as the constructor left them, and OnOK then finds no
// profile to store into either.
BOOL CSettingChangeDlg::OnInitDialog() {
    const CONNECTION_PROFILE* profile = TheProfileList().Selected();
    if (!profile) {
        return TRUE;
    }
    setWindowTitle(platform::FromCp949(profile->szServiceName));
    ShowProfileNumbers(*m_pNumbers, *profile);
    m_pWait->setText(QString::number(profile->nDialWait));
    m_pRetries->setText(QString::number(profile->nDialTries));
    m_pOutsideLine->setText(platform::FromCp949(profile->szOutsideLine));
    // Assigned after setText, so the member ends up with the profile's own bytes and not with a
    // text converted to Unicode and back. An untouched field is thus stored as it was. The script
    // path below follows the same order.
    m_strOutsideLine = profile->szOutsideLine;

    FillPortCombo(*m_pPort, profile->nComPort);
    // Ports count from 1 and rows from 0: COM2 is index 1, and OnOK adds the 1 back. Taking the
    // index from the profile, not from the combo, keeps an untouched port as stored.
    m_nPortIndex = profile->nComPort - 1;
    m_strSpeed = std::to_string(profile->nBaudRate);
    FillSpeedCombo(*m_pSpeed, m_strSpeed);
    m_nPulse = ShowDialMode(*m_pTone, *m_pPulse, profile->szDialCommand);
    m_pTcpIp->setEnabled(profile->nNetwork == 2);
    m_pScript->setText(platform::FromCp949(profile->szScriptFile));
    m_strScript = profile->szScriptFile;
    return TRUE;
}

void CSettingChangeDlg::OnDeleteNumber() {
    const int row = SelectedNumberRow(*m_pNumbers);
    if (row < 0) {
        return;
    }
    // takeItem removes the row and hands the item over to the caller, so it has to be deleted
    // here.
    delete m_pNumbers->takeItem(row);
    // count() is already the reduced count. Of three rows, deleting row 1 leaves two and selects
    // row 1, the number that moved up; deleting that one leaves one and selects row 0. Emptying
    // the list gives -1, no current row.
    m_pNumbers->setCurrentRow(row < m_pNumbers->count() ? row : m_pNumbers->count() - 1);
}

// The search result is a combo index, not a port number. A negative one means no usable port was
// found, and the earlier choice stays.
void CSettingChangeDlg::OnFindModem() {
    const int found = FindModemPort(this, *m_pPort);
    if (found >= 0) {
        m_nPortIndex = found;
    }
}

void CSettingChangeDlg::OnBrowse() {
    std::string path;
    if (ChooseScriptFile(this, path)) {
        m_pScript->setText(platform::FromCp949(path));
        m_strScript = path;
    }
}

// Numeric fields take their leading digits, so "45s" stores 45 and an empty field 0. The base call
// comes last because it closes the dialog with IDOK, and the caller may use the profile as soon as
// DoModal returns.
void CSettingChangeDlg::OnOK() {
    if (CONNECTION_PROFILE* profile = TheProfileList().Selected()) {
        // The stored list holds at most three numbers, so from four rows the last one is dropped.
        StoreProfileNumbers(*m_pNumbers, *profile);
        profile->nDialWait = ParseDecimal(m_strWait);
        profile->nDialTries = ParseDecimal(m_strRetries);
        SetProfileText(profile->szOutsideLine, m_strOutsideLine);
        profile->nComPort = m_nPortIndex + 1;
        profile->nBaudRate = ParseDecimal(m_strSpeed);
        SetProfileText(profile->szDialCommand, DialCommandOf(m_nPulse));
        SetProfileText(profile->szScriptFile, m_strScript);
    }
    CDialog::OnOK();
}
