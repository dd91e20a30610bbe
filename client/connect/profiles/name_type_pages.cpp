// name_type_pages.cpp: the name, network type, login method and screen mode pages.
#include "client/connect/profiles/name_type_pages.h"

#include "client/connect/profiles/profile_layout.h"
#include "client/connect/profiles/profile_list_ops.h"
#include "client/connect/profiles/profile_texts.h"
#include "client/connect/profiles/service_setup_dlg.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QLineEdit>
#include <QRadioButton>

namespace pl = profile_layout;
namespace pt = profile_text;

namespace {

// The name field holds 32 bytes.
constexpr std::size_t kMaxName = sizeof(CONNECTION_PROFILE::szServiceName) - 1;

// The page's radio buttons stand one under another from y 50.
QRect RadioRow(int row) {
    // Rows are 16 units apart, so row 2 stands at y 82.
    return {95, 50 + row * 16, 150, 10};
}

} // namespace

CCurrent::CCurrent(const CImageHolder* picture) : CProfilePage(IDD, IDC_PICTURE, picture) {
    Header(IDC_HEADER1, pt::kNameHeader, 20);
    m_pName = pl::Edit(this, Units(), IDC_NAME, static_cast<int>(kMaxName), {95, 50, 150, 12});
    // The edit's limit counts characters, but the field counts bytes. Thirty-one Hangul syllables
    // take 62 bytes in CP949, so the converted text is cut to 31 bytes, which leaves one for the
    // terminator.
    connect(m_pName, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_strName = platform::TruncateDbcs(platform::ToCp949(text), kMaxName);
    });
}

BOOL CCurrent::OnInitDialog() {
    CProfilePage::OnInitDialog();
    if (const CONNECTION_PROFILE* profile = Profile()) {
        m_pName->setText(platform::FromCp949(profile->szServiceName));
        // Must follow setText, which fires textChanged and makes the handler above write its
        // converted text into m_strName. This puts the profile's own bytes back.
        m_strName = profile->szServiceName;
    }
    return TRUE;
}

void CCurrent::LoadValues() {
    // The name is the first page: there is nothing to go back to.
    EnableBackButton(false);
    if (const CONNECTION_PROFILE* profile = Profile()) {
        m_pName->setText(platform::FromCp949(profile->szServiceName));
        m_strName = profile->szServiceName;
    }
}

// The typed name is checked before the base class handles leaving the page. The selected position
// goes along with the list so that the profile being edited can be told from the others. On a
// clash the message is shown and FALSE keeps the page active.
BOOL CCurrent::OnKillActive() {
    const ProfileList& list = TheProfileList();
    if (IsServiceNameTaken(list, list.nSelected, m_strName)) {
        platform::MessageBox(this, pt::kNameTaken, pt::kError, platform::MB_OK);
        return FALSE;
    }
    return CProfilePage::OnKillActive();
}

void CCurrent::StoreValues() {
    if (CONNECTION_PROFILE* profile = Profile()) {
        SetProfileText(profile->szServiceName, m_strName);
    }
}

CType::CType(const CImageHolder* picture) : CProfilePage(IDD, IDC_PICTURE, picture) {
    Header(IDC_HEADER1, pt::kTypeHeader, 20);
    m_radios[0] = pl::Radio(this, Units(), IDC_DIALUP, pt::kDialUp, RadioRow(0));
    m_radios[1] = pl::Radio(this, Units(), IDC_LAN, pt::kLan, RadioRow(1));
    m_radios[2] = pl::Radio(this, Units(), IDC_PPP, pt::kPpp, RadioRow(2));
    // The third button is hidden but still created, because m_radios is indexed by the stored
    // type. A profile of type 2 therefore shows no visible choice, yet keeps its 2 until another
    // button is clicked.
    m_radios[2]->hide();
    for (int type = 0; type < 3; ++type) {
        QRadioButton* radio = m_radios[type];
        connect(radio, &QRadioButton::clicked, this, [this, radio, type] { OnRadio(radio, type); });
    }
}

void CType::LoadValues() {
    // Undoes the name page's EnableBackButton(false), since from here there is a page to go back
    // to.
    EnableBackButton(true);
    const CONNECTION_PROFILE* profile = Profile();
    // Type 0, dial-up, stands in when there is no profile. A value outside 0 to 2 checks no button
    // but is kept, and StoreValues writes it back unchanged.
    m_nType = profile ? profile->nNetwork : 0;
    for (int type = 0; type < 3; ++type) {
        m_radios[type]->setChecked(type == m_nType);
    }
}

// Keeps the three buttons exclusive by hand. A click that leaves its button unchecked changes
// nothing, and the setChecked calls send no clicked signal, so this does not call itself again.
void CType::OnRadio(QRadioButton* clicked, int type) {
    if (!clicked->isChecked()) {
        return;
    }
    for (QRadioButton* radio : m_radios) {
        radio->setChecked(radio == clicked);
    }
    m_nType = type;
}

void CType::StoreValues() {
    if (CONNECTION_PROFILE* profile = Profile()) {
        profile->nNetwork = m_nType;
    }
}

CMethod::CMethod(const CImageHolder* picture, CServiceSetupDlg* owner)
    : CProfilePage(IDD, IDC_PICTURE, picture), m_pOwner(owner) {
    Header(IDC_HEADER1, pt::kMethodHeader, 20);
    m_radios[0] = pl::Radio(this, Units(), IDC_AUTOMATIC, pt::kPageAutomatic, RadioRow(0));
    m_radios[1] = pl::Radio(this, Units(), IDC_MANUAL, pt::kPageManual, RadioRow(1));
    m_radios[2] = pl::Radio(this, Units(), IDC_SCRIPT, pt::kPageScript, RadioRow(2));
    for (int method = 0; method < 3; ++method) {
        QRadioButton* radio = m_radios[method];
        connect(radio, &QRadioButton::clicked, this, [this, radio, method] { OnRadio(radio, method); });
    }
}

void CMethod::LoadValues() {
    const CONNECTION_PROFILE* profile = Profile();
    // The button's position is the stored method: 0 automatic, 1 manual, 2 script. Without a
    // profile the page shows automatic.
    m_nMethod = profile ? profile->nLoginMethod : 0;
    for (int method = 0; method < 3; ++method) {
        m_radios[method]->setChecked(method == m_nMethod);
    }
}

void CMethod::OnRadio(QRadioButton* clicked, int method) {
    if (!clicked->isChecked()) {
        return;
    }
    for (QRadioButton* radio : m_radios) {
        radio->setChecked(radio == clicked);
    }
    m_nMethod = method;
}

// The method is stored first, so that the profile already holds the new choice when the owner
// rebuilds the pages. A null owner or a missing profile skips the rebuild, but the page can still
// be left.
BOOL CMethod::OnKillActive() {
    StoreValues();
    // The type page comes first, so the pages follow the type and method chosen last.
    const CONNECTION_PROFILE* profile = Profile();
    if (m_pOwner && profile) {
        // 1 is the LAN position on the type page; types 0 and 2 both take the other page set.
        if (profile->nNetwork == 1) {
            m_pOwner->RebuildPagesLan();
        } else {
            m_pOwner->RebuildPages();
        }
    }
    // Calls CPropertyPage directly, past CProfilePage, as StoreValues has already run above.
    return CPropertyPage::OnKillActive();
}

void CMethod::StoreValues() {
    if (CONNECTION_PROFILE* profile = Profile()) {
        profile->nLoginMethod = m_nMethod;
    }
}

CTerminal::CTerminal(const CImageHolder* picture) : CProfilePage(IDD, IDC_PICTURE, picture) {
    Header(IDC_HEADER1, pt::kModeHeader, 20);
    m_pDedicated = pl::Radio(this, Units(), IDC_DEDICATED, pt::kPageDedicated, RadioRow(0));
    m_pTerminal = pl::Radio(this, Units(), IDC_TERMINAL, pt::kPageTerminal, RadioRow(1));
    // Each button's handler unchecks the other, so a click leaves one of the two checked and
    // m_bGui in step with it.
    connect(m_pDedicated, &QRadioButton::clicked, this, [this] {
        if (m_pDedicated->isChecked()) {
            m_bGui = 1;
            m_pTerminal->setChecked(false);
        }
    });
    connect(m_pTerminal, &QRadioButton::clicked, this, [this] {
        if (m_pTerminal->isChecked()) {
            m_bGui = 0;
            m_pDedicated->setChecked(false);
        }
    });
}

void CTerminal::LoadValues() {
    const CONNECTION_PROFILE* profile = Profile();
    // Without a profile the dedicated mode is shown. Any nonzero value counts as dedicated, and
    // StoreValues writes it back as 1.
    m_bGui = profile ? profile->bGui : 1;
    m_pDedicated->setChecked(m_bGui != 0);
    m_pTerminal->setChecked(m_bGui == 0);
}

void CTerminal::StoreValues() {
    if (CONNECTION_PROFILE* profile = Profile()) {
        // The button decides, not the remembered mode.
        profile->bGui = m_pDedicated->isChecked() ? 1 : 0;
    }
}
