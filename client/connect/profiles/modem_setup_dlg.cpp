// modem_setup_dlg.cpp: the modem settings dialog's controls (laid out in dialog units), what it shows
// of the current profile and what OK stores.
#include "client/connect/profiles/modem_setup_dlg.h"

#include "client/connect/connection_records.h"
#include "client/connect/profiles/follow_edit.h"
#include "client/connect/profiles/menu_strings.h"
#include "client/connect/profiles/modem_values.h"
#include "client/connect/profiles/profile_layout.h"
#include "client/connect/profiles/profile_list_ops.h"
#include "client/connect/profiles/profile_texts.h"
#include "client/shell/settings/dialog_font.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace pl = profile_layout;
namespace pt = profile_text;

namespace {

// A radio click that ends checked unchecks its partner and sets the local value.
void Pair(QRadioButton* button, QRadioButton* partner, int& local, int value) {
    // The button is the connection's context, so the handler goes when the button does. local is
    // captured by reference and must live as long; the callers pass members of the dialog that
    // owns the buttons. The clicked signal does not come from setChecked, so showing a profile
    // never overwrites the value.
    QObject::connect(button, &QRadioButton::clicked, button, [button, partner, &local, value] {
        if (button->isChecked()) {
            partner->setChecked(false);
            local = value;
        }
    });
}

} // namespace

// Builds the controls, fills the two lists and ties each control to a member, without reading the
// profile. OnInitDialog brings the values in and OnOK takes them out.
CModemSetupDlg::CModemSetupDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(pt::kModemSetupCaption));
    // The font must be set before the units are made from font() on the next line, because every
    // rectangle below is given in units derived from it.
    setFont(SettingsDialogFont());
    const DialogUnits du(font());

    pl::Group(this, du, 0, pt::kDataBits, {7, 5, 60, 40});
    m_pData8 = pl::Radio(this, du, IDC_DATA8, pt::kBits8, {15, 16, 45, 10});
    m_pData7 = pl::Radio(this, du, IDC_DATA7, pt::kBits7, {15, 28, 45, 10});
    pl::Group(this, du, 0, pt::kStopBits, {72, 5, 60, 40});
    m_pStop1 = pl::Radio(this, du, IDC_STOP1, pt::kBits1, {80, 16, 45, 10});
    m_pStop2 = pl::Radio(this, du, IDC_STOP2, pt::kBits2, {80, 28, 45, 10});
    pl::Label(this, du, 0, pt::kParity, {140, 9, 52, 8});
    m_pParity = pl::DropList(this, du, IDC_PARITY, {195, 7, 68, 12});
    pl::Label(this, du, 0, pt::kFlowControl, {140, 27, 52, 8});
    m_pFlow = pl::DropList(this, du, IDC_FLOW, {195, 25, 68, 12});

    pl::Label(this, du, 0, pt::kInitCommand, {7, 52, 55, 8});
    m_pInit = pl::Edit(this, du, IDC_INIT, 127, {65, 50, 198, 12});
    pl::Label(this, du, 0, pt::kDialCommand, {7, 68, 55, 8});
    m_pDial = pl::Edit(this, du, IDC_DIAL, 63, {65, 66, 198, 12});

    pl::Group(this, du, 0, pt::kMenuGroup, {7, 84, 128, 64});
    m_pAutoMenu = pl::Check(this, du, IDC_AUTO_MENU, pt::kAutoSet, {15, 96, 80, 10});
    pl::Label(this, du, 0, pt::kWaitString, {15, 112, 45, 8});
    m_pWait = pl::Edit(this, du, IDC_WAIT, 16, {62, 110, 66, 12});
    pl::Label(this, du, 0, pt::kReplyString, {15, 128, 45, 8});
    m_pReply = pl::Edit(this, du, IDC_REPLY, 127, {62, 126, 66, 12});

    pl::Group(this, du, 0, pt::kModemReplies, {140, 84, 123, 64});
    pl::Label(this, du, 0, pt::kConnectReply, {148, 100, 42, 8});
    m_pConnectReply = pl::Edit(this, du, IDC_CONNECT_REPLY, 63, {192, 98, 64, 12});
    pl::Label(this, du, 0, pt::kOkReply, {148, 118, 42, 8});
    m_pOkReply = pl::Edit(this, du, IDC_OK_REPLY, 63, {192, 116, 64, 12});

    m_pModemCheck = pl::Check(this, du, IDC_MODEM_CHECK, pt::kModemCheck, {7, 156, 120, 10});

    pl::OkCancel(this, du, 150, 207, 178, [this] { OnOK(); });
    setFixedSize(du.X(270), du.Y(200));

    // Only the modem's commands and replies are forced to upper case. The menu's wait and reply
    // strings are left out, so they keep the case that was typed.
    for (QLineEdit* edit : {m_pInit, m_pDial, m_pConnectReply, m_pOkReply}) {
        pl::MakeUpperCase(edit);
    }
    // The order of the entries is the stored value, so rearranging either list would change what
    // existing profiles mean. Choosing "EVEN", for example, puts 2 into m_nParity.
    for (const char* parity : modem_values::kParities) {
        m_pParity->addItem(QString::fromLatin1(parity));
    }
    for (const char* flow : modem_values::kFlowControls) {
        m_pFlow->addItem(QString::fromLatin1(flow));
    }

    Pair(m_pData8, m_pData7, m_nDataBits, 8);
    Pair(m_pData7, m_pData8, m_nDataBits, 7);
    Pair(m_pStop1, m_pStop2, m_nStopBits, 1);
    Pair(m_pStop2, m_pStop1, m_nStopBits, 2);
    // Only a choice by the member fires activated, so the setCurrentIndex calls in OnInitDialog
    // leave m_nParity and m_nFlowControl alone.
    connect(m_pParity, &QComboBox::activated, this, [this](int index) { m_nParity = index; });
    connect(m_pFlow, &QComboBox::activated, this, [this](int index) { m_nFlowControl = index; });
    FollowEdit(m_pInit, m_strInit);
    FollowEdit(m_pDial, m_strDial);
    FollowEdit(m_pWait, m_strWait);
    FollowEdit(m_pReply, m_strReply);
    FollowEdit(m_pConnectReply, m_strConnectReply);
    FollowEdit(m_pOkReply, m_strOkReply);
    connect(m_pModemCheck, &QCheckBox::clicked, this,
            [this](bool checked) { m_bModemCheck = checked ? 1 : 0; });
    // The profile is looked up at each click, and network type 0 is used when none is selected.
    // OnInitDialog checks this box with setChecked, which sends no clicked signal, so opening the
    // dialog does not run this.
    connect(m_pAutoMenu, &QCheckBox::clicked, this, [this](bool checked) {
        const CONNECTION_PROFILE* profile = TheProfileList().Selected();
        OnAutoMenuClick(checked, profile ? profile->nNetwork : 0, *m_pWait, *m_pReply);
    });
}

// Shows the selected profile. Without one, the controls stay as the constructor left them and the
// members keep their defaults, which OnOK then stores nowhere.
BOOL CModemSetupDlg::OnInitDialog() {
    const CONNECTION_PROFILE* profile = TheProfileList().Selected();
    if (!profile) {
        return TRUE;
    }
    // Values the buttons cannot show are kept as stored until a button of their group is clicked.
    m_nDataBits = profile->nDataBits;
    // Every value except 7 shows as 8 bits. A stored 5 checks the 8-bit button, but m_nDataBits
    // stays 5 and OK writes 5 back unless a button is clicked.
    m_pData7->setChecked(profile->nDataBits == 7);
    m_pData8->setChecked(profile->nDataBits != 7);
    m_nStopBits = profile->nStopBits;
    // The fallback goes the other way from the data bits: only 1 checks the first button, and
    // every other value checks the second.
    m_pStop1->setChecked(profile->nStopBits == 1);
    m_pStop2->setChecked(profile->nStopBits != 1);

    m_nFlowControl = profile->nFlowControl;
    // A position outside the list selects nothing instead of a wrong entry. With four entries, 0
    // to 3 are shown; a stored 7 leaves the box blank and stays in m_nFlowControl.
    m_pFlow->setCurrentIndex(
        profile->nFlowControl >= 0 && profile->nFlowControl < m_pFlow->count() ? profile->nFlowControl : -1);
    m_nParity = profile->nParity;
    m_pParity->setCurrentIndex(
        profile->nParity >= 0 && profile->nParity < m_pParity->count() ? profile->nParity : -1);

    // These calls may alter the text through the length limits or the upper-casing, so the string
    // members are assigned only after the last setText.
    m_pInit->setText(platform::FromCp949(profile->szModemInit));
    m_pDial->setText(platform::FromCp949(profile->szDialCommand));
    m_pConnectReply->setText(platform::FromCp949(profile->szConnectReply));
    m_pOkReply->setText(platform::FromCp949(profile->szOkReply));
    // The number is kept as stored, and any nonzero value shows as checked. A click replaces it
    // with exactly 1 or 0.
    m_bModemCheck = profile->bModemCheck;
    m_pModemCheck->setChecked(profile->bModemCheck != 0);

    // The box starts checked whatever the profile holds, and the two edits start disabled while
    // still showing the profile's strings. OnOK stores the strings but not the state of the box.
    m_pAutoMenu->setChecked(true);
    m_pWait->setText(platform::FromCp949(profile->szMenuPrompt));
    m_pReply->setText(platform::FromCp949(profile->szMenuNumber));
    m_pWait->setEnabled(false);
    m_pReply->setEnabled(false);
    // The edits' limits may be shorter than what the registry held: keep the stored bytes.
    m_strInit = profile->szModemInit;
    m_strDial = profile->szDialCommand;
    m_strConnectReply = profile->szConnectReply;
    m_strOkReply = profile->szOkReply;
    m_strWait = profile->szMenuPrompt;
    m_strReply = profile->szMenuNumber;
    return TRUE;
}

// Stores from the members and not from the controls, so a value the member did not touch goes back
// as it was loaded, even where its control could not show it. The profile is looked up again here;
// without one nothing is stored, but the dialog still closes.
void CModemSetupDlg::OnOK() {
    if (CONNECTION_PROFILE* profile = TheProfileList().Selected()) {
        profile->nDataBits = m_nDataBits;
        profile->nStopBits = m_nStopBits;
        profile->nFlowControl = m_nFlowControl;
        SetProfileText(profile->szModemInit, m_strInit);
        SetProfileText(profile->szDialCommand, m_strDial);
        profile->bModemCheck = m_bModemCheck;
        SetProfileText(profile->szMenuPrompt, m_strWait);
        SetProfileText(profile->szMenuNumber, m_strReply);
        profile->nParity = m_nParity;
        SetProfileText(profile->szOkReply, m_strOkReply);
        SetProfileText(profile->szConnectReply, m_strConnectReply);
    }
    // Comes last, so the profile already holds the new values when DoModal returns to the caller.
    CDialog::OnOK();
}
