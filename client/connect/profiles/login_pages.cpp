// login_pages.cpp: the automatic-menu, script-file and TCP/IP pages of the profile wizard.
#include "client/connect/profiles/login_pages.h"

#include "client/connect/profiles/follow_edit.h"
#include "client/connect/profiles/menu_strings.h"
#include "client/connect/profiles/profile_folders.h"
#include "client/connect/profiles/profile_layout.h"
#include "client/connect/profiles/profile_list_ops.h"
#include "client/connect/profiles/profile_texts.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace pl = profile_layout;
namespace pt = profile_text;

namespace {

// Shows a stored text in its edit and keeps its bytes as the local string.
void Show(QLineEdit* edit, std::string& local, const char* stored) {
    // The order matters: setText emits textChanged at once, and FollowEdit's handler then puts the
    // edit's text, possibly cut to its limit, into local. Assigning the stored bytes afterwards
    // replaces that, so a page stored without an edit writes back what it was given.
    edit->setText(platform::FromCp949(stored));
    local = stored;
}

} // namespace

CAutoMenu::CAutoMenu(const CImageHolder* picture) : CProfilePage(IDD, IDC_PICTURE, picture) {
    const DialogUnits& du = Units();
    Header(IDC_HEADER1, pt::kAutoMenuHeader1, 8);
    Header(IDC_HEADER2, pt::kAutoMenuHeader2, 18);
    m_pAutoSet = pl::Check(this, du, IDC_AUTO_SET, pt::kAutoSet, {95, 40, 100, 10});
    pl::Label(this, du, IDC_LABEL1, pt::kWaitString, {95, 62, 55, 8});
    m_pWait = pl::Edit(this, du, IDC_WAIT, 16, {155, 60, 90, 12});
    pl::Label(this, du, IDC_LABEL2, pt::kReplyString, {95, 80, 55, 8});
    m_pReply = pl::Edit(this, du, IDC_REPLY, 127, {155, 78, 90, 12});
    // Connected before any text is shown, so from here on each change of an edit, by typing or by
    // setText, reaches its string.
    FollowEdit(m_pWait, m_strWait);
    FollowEdit(m_pReply, m_strReply);
    // clicked comes from the user's click and not from setChecked, so checking the box in
    // OnInitDialog does not replace the profile's strings with the automatic ones.
    connect(m_pAutoSet, &QCheckBox::clicked, this, [this](bool checked) {
        const CONNECTION_PROFILE* profile = Profile();
        // Without a profile network 0 is passed, which selects the answer "1".
        OnAutoMenuClick(checked, profile ? profile->nNetwork : 0, *m_pWait, *m_pReply);
    });
}

BOOL CAutoMenu::OnInitDialog() {
    CProfilePage::OnInitDialog();
    m_pAutoSet->setChecked(true);
    if (const CONNECTION_PROFILE* profile = Profile()) {
        Show(m_pWait, m_strWait, profile->szMenuPrompt);
        Show(m_pReply, m_strReply, profile->szMenuNumber);
    }
    // Matches the checked box by hand; calling OnAutoMenuClick instead would also overwrite the
    // stored texts just shown.
    m_pWait->setEnabled(false);
    m_pReply->setEnabled(false);
    return TRUE;
}

void CAutoMenu::LoadValues() {
    // The check box keeps its state.
    if (const CONNECTION_PROFILE* profile = Profile()) {
        Show(m_pReply, m_strReply, profile->szMenuNumber);
        Show(m_pWait, m_strWait, profile->szMenuPrompt);
    }
}

// Takes the local strings, not the edits' texts. They start empty, so a store before the values
// were shown would blank the profile's prompt and answer.
void CAutoMenu::StoreValues() {
    if (CONNECTION_PROFILE* profile = Profile()) {
        // The awaited text belongs to szMenuPrompt and the answer to szMenuNumber; OnInitDialog
        // and LoadValues use the same pairing.
        SetProfileText(profile->szMenuPrompt, m_strWait);
        SetProfileText(profile->szMenuNumber, m_strReply);
    }
}

CScriptFile::CScriptFile(const CImageHolder* picture) : CProfilePage(IDD, IDC_PICTURE, picture) {
    const DialogUnits& du = Units();
    Header(IDC_HEADER1, pt::kScriptHeader1, 8);
    Header(IDC_HEADER2, pt::kScriptHeader2, 18);
    pl::Label(this, du, IDC_LABEL1, pt::kScriptFile, {95, 42, 100, 8});
    m_pFile = pl::Edit(this, du, IDC_FILE, 259, {95, 54, 155, 12});
    auto* browse = pl::Button(this, du, IDC_BROWSE, pt::kBrowse, {200, 72, 50, 14});
    FollowEdit(m_pFile, m_strFile);
    connect(browse, &QPushButton::clicked, this, [this] {
        std::string path;
        // When no file is chosen, the edit and m_strFile stay as they are. A chosen path goes
        // through Show, so its bytes are kept even if the edit cuts the text.
        if (ChooseScriptFile(this, path)) {
            Show(m_pFile, m_strFile, path.c_str());
        }
    });
}

void CScriptFile::LoadValues() {
    if (const CONNECTION_PROFILE* profile = Profile()) {
        Show(m_pFile, m_strFile, profile->szScriptFile);
    }
}

void CScriptFile::StoreValues() {
    // With no profile there is nowhere to store, and the local string is simply kept.
    if (CONNECTION_PROFILE* profile = Profile()) {
        SetProfileText(profile->szScriptFile, m_strFile);
    }
}

CTcpIp::CTcpIp(const CImageHolder* picture) : CProfilePage(IDD, IDC_PICTURE, picture) {
    const DialogUnits& du = Units();
    Header(IDC_HEADER1, pt::kTcpIpHeader1, 8);
    Header(IDC_HEADER2, pt::kTcpIpHeader2, 18);
    pl::Label(this, du, IDC_LABEL1, pt::kAddressLabel, {95, 44, 50, 8});
    m_pAddress = pl::Edit(this, du, IDC_ADDRESS, 99, {150, 42, 100, 12});
    pl::Label(this, du, IDC_LABEL2, pt::kTcpPortLabel, {95, 62, 50, 8});
    m_pPort = pl::Edit(this, du, IDC_PORT, 0, {150, 60, 50, 12});
    FollowEdit(m_pAddress, m_strAddress);
    FollowEdit(m_pPort, m_strPort);
}

void CTcpIp::LoadValues() {
    if (const CONNECTION_PROFILE* profile = Profile()) {
        Show(m_pAddress, m_strAddress, profile->szHostAddress);
        // The record holds the port as a number, so it passes through decimal text: 23 is shown as
        // "23", and StoreValues parses m_strPort back.
        const std::string port = std::to_string(profile->nTcpPort);
        Show(m_pPort, m_strPort, port.c_str());
    }
}

void CTcpIp::StoreValues() {
    if (CONNECTION_PROFILE* profile = Profile()) {
        SetProfileText(profile->szHostAddress, m_strAddress);
        // Parses the local copy, which FollowEdit keeps equal to what was last typed.
        profile->nTcpPort = ParseDecimal(m_strPort);
    }
}
