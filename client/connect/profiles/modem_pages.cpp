// modem_pages.cpp: the modem page and the phone-number page of the profile wizard.
#include "client/connect/profiles/modem_pages.h"

#include "client/connect/list_double_click.h"
#include "client/connect/profiles/follow_edit.h"
#include "client/connect/profiles/modem_controls.h"
#include "client/connect/profiles/modem_setup_dlg.h"
#include "client/connect/profiles/phone_numbers.h"
#include "client/connect/profiles/profile_folders.h"
#include "client/connect/profiles/profile_layout.h"
#include "client/connect/profiles/profile_list_ops.h"
#include "client/connect/profiles/profile_texts.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace pl = profile_layout;
namespace pt = profile_text;

// Two wizard pages edit the profile that Profile() returns: one its modem, the other its access
// numbers. The constructors lay out the controls and connect them, LoadValues copies the profile
// into controls and members, and StoreValues copies the result back. Between the two, the member's
// typing and speed or dial-mode choices gather in member variables, and the access numbers stay in
// the list rows. A picked port goes straight into the profile as well. Loading and storing do
// nothing when no profile is there.
CModem::CModem(const CImageHolder* picture) : CProfilePage(IDD, IDC_PICTURE, picture) {
    const DialogUnits& du = Units();
    Header(IDC_HEADER1, pt::kModemHeader, 12);
    pl::Label(this, du, IDC_LABEL1, pt::kPortLabel, {95, 36, 50, 8});
    m_pPort = pl::DropList(this, du, IDC_PORT, {150, 34, 80, 12});
    pl::Label(this, du, IDC_LABEL2, pt::kSpeedLabel, {95, 54, 50, 8});
    m_pSpeed = pl::DropList(this, du, IDC_SPEED, {150, 52, 80, 12});
    pl::Group(this, du, IDC_HEADER2, pt::kDialMode, {95, 72, 135, 28});
    m_pTone = pl::Check(this, du, IDC_TONE, pt::kTone, {105, 84, 50, 10});
    m_pPulse = pl::Check(this, du, IDC_PULSE, pt::kPulse, {165, 84, 50, 10});
    auto* find = pl::Button(this, du, IDC_FIND_MODEM, pt::kFindModem, {95, 110, 62, 14});
    auto* advanced = pl::Button(this, du, IDC_ADVANCED, pt::kAdvanced, {168, 110, 62, 14});

    // The combo counts from 0 and the profile from 1: picking the third entry, "COM3", gives index
    // 2 and stores 3. The activated signal comes only from the member's own choice, so a selection
    // made by code does not pass through here.
    connect(m_pPort, &QComboBox::activated, this, [](int index) {
        if (CONNECTION_PROFILE* profile = Profile()) {
            profile->nComPort = index + 1;
        }
    });
    ConnectSpeedAndDialMode(this, *m_pSpeed, *m_pTone, *m_pPulse, m_strSpeed, m_nPulse);
    // The returned position is not used. A found port is only selected in the combo, and reaches
    // the profile when StoreValues reads the current index.
    connect(find, &QPushButton::clicked, this, [this] { FindModemPort(this, *m_pPort); });
    // The dialog is modal and its OK writes into the selected profile itself, so nothing has to be
    // copied back here.
    connect(advanced, &QPushButton::clicked, this, [this] { CModemSetupDlg(this).DoModal(); });
}

void CModem::LoadValues() {
    const CONNECTION_PROFILE* profile = Profile();
    if (!profile) {
        return;
    }
    // The speed text comes from the profile and not from the combo. A stored speed that the list
    // lacks, such as 7200, selects nothing, yet StoreValues still writes 7200 back if the member
    // picks no other.
    m_strSpeed = std::to_string(profile->nBaudRate);
    FillPortCombo(*m_pPort, profile->nComPort);
    FillSpeedCombo(*m_pSpeed, m_strSpeed);
    m_nPulse = ShowDialMode(*m_pTone, *m_pPulse, profile->szDialCommand);
}

void CModem::StoreValues() {
    if (CONNECTION_PROFILE* profile = Profile()) {
        // currentIndex is -1 when no port is selected, so 0 is stored then; the first entry stores
        // 1.
        profile->nComPort = m_pPort->currentIndex() + 1;
        profile->nBaudRate = ParseDecimal(m_strSpeed);
        // Tone or pulse replaces whatever dial command the advanced settings were given.
        SetProfileText(profile->szDialCommand, DialCommandOf(m_nPulse));
    }
}

CPhoneLst::CPhoneLst(const CImageHolder* picture) : CProfilePage(IDD, IDC_PICTURE, picture) {
    const DialogUnits& du = Units();
    Header(IDC_HEADER1, pt::kPhoneHeader1, 8);
    Header(IDC_HEADER2, pt::kPhoneHeader2, 18);
    m_pNumbers = pl::List(this, du, IDC_NUMBERS, {95, 32, 100, 50});
    // A double click does the same as the edit button below. With no row selected,
    // EditSelectedNumber enters a new number instead of changing one.
    OnListDoubleClick(*m_pNumbers, [this] { EditSelectedNumber(*m_pNumbers, this); });
    auto* add = pl::Button(this, du, IDC_ADD, pt::kPhoneAdd, {202, 32, 50, 14});
    auto* edit = pl::Button(this, du, IDC_EDIT, pt::kPhoneEdit, {202, 50, 50, 14});
    auto* remove = pl::Button(this, du, IDC_DELETE, pt::kPhoneDelete, {202, 68, 50, 14});
    pl::Label(this, du, IDC_LABEL1, pt::kRetries, {95, 90, 60, 8});
    m_pRetries = pl::Edit(this, du, IDC_RETRIES, 0, {160, 88, 50, 12});
    pl::Label(this, du, IDC_LABEL2, pt::kDialWait, {95, 106, 60, 8});
    m_pWait = pl::Edit(this, du, IDC_WAIT, 0, {160, 104, 50, 12});
    pl::Label(this, du, IDC_LABEL3, pt::kOutsideLine, {95, 122, 60, 8});
    m_pOutsideLine = pl::Edit(this, du, IDC_OUTSIDE_LINE, 10, {160, 120, 50, 12});
    pl::MakeDigitsOnly(m_pOutsideLine);

    connect(add, &QPushButton::clicked, this,
            [this] { AddNumbersFromPhoneBook(*m_pNumbers, this, ProfileFolder("ExeDir")); });
    connect(edit, &QPushButton::clicked, this, [this] { EditSelectedNumber(*m_pNumbers, this); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDeleteNumber(); });
    // LoadValues sets only the text of the retries and wait edits, so m_strRetries and m_strWait
    // depend on these connections to receive the loaded values.
    FollowEdit(m_pRetries, m_strRetries);
    FollowEdit(m_pWait, m_strWait);
    FollowEdit(m_pOutsideLine, m_strOutsideLine);
}

void CPhoneLst::LoadValues() {
    const CONNECTION_PROFILE* profile = Profile();
    if (!profile) {
        return;
    }
    // This also selects the first row; the number it returns is not needed here.
    ShowProfileNumbers(*m_pNumbers, *profile);
    m_pOutsideLine->setText(platform::FromCp949(profile->szOutsideLine));
    // Assigned after setText, so that the profile's own bytes stand even if the edit's length
    // limit or digit filter changed the shown text.
    m_strOutsideLine = profile->szOutsideLine;
    m_pRetries->setText(QString::number(profile->nDialTries));
    m_pWait->setText(QString::number(profile->nDialWait));
}

void CPhoneLst::OnDeleteNumber() {
    const int row = SelectedNumberRow(*m_pNumbers);
    if (row >= 0) {
        // takeItem hands ownership of the row to the caller, so it must be deleted here.
        delete m_pNumbers->takeItem(row);
    }
    // The selection goes back to the first row whichever row was deleted; on an empty list this
    // selects nothing.
    m_pNumbers->setCurrentRow(0);
}

void CPhoneLst::StoreValues() {
    if (CONNECTION_PROFILE* profile = Profile()) {
        // Writes both the list of numbers and the selected number, taken from the rows as they
        // stand now.
        StoreProfileNumbers(*m_pNumbers, *profile);
        SetProfileText(profile->szOutsideLine, m_strOutsideLine);
        profile->nDialTries = ParseDecimal(m_strRetries);
        profile->nDialWait = ParseDecimal(m_strWait);
    }
}
