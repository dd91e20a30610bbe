// lan_setup_dlg.cpp: the LAN settings of the current profile.
#include "client/connect/modem/lan_setup_dlg.h"

#include "client/connect/connection_records.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstring>

namespace {

// Loads the selected profile's host address, port and script path into the edits and writes them
// back on OK. The constructor builds the controls and calls OnInitDialog, so the values are read
// when the dialog object is made, before DoModal. Changes then live only in the widgets: OnOK asks
// TheProfileList() for the selection again and stores into it, while Cancel goes to
// QDialog::reject and stores nothing. Text is converted between Qt's Unicode and the profile's
// CP949 bytes in both directions.
constexpr int kMaxAddress = 99;
constexpr int kMaxScript = 259;

// N is deduced from the array itself. At most N - 1 bytes go into a cleared field, so a
// terminating zero follows and nothing of a longer old value stays behind. The edits' length
// limits count characters, and a Korean one takes two CP949 bytes, so the byte limit has to be
// kept here.
template <std::size_t N> void CopyField(char (&field)[N], const std::string& text) {
    const std::string fitted = platform::TruncateDbcs(text, N - 1);
    std::memset(field, 0, N);
    std::memcpy(field, fitted.data(), fitted.size());
}

std::string Text(const QLineEdit* edit) {
    return platform::ToCp949(edit->text());
}

} // namespace

CLanSetupDlg::CLanSetupDlg(const std::string& scriptDir, QWidget* parent)
    : QDialog(parent), m_strScriptDir(scriptDir), m_pAddress(new QLineEdit(this)),
      m_pPort(new QLineEdit(this)), m_pScript(new QLineEdit(this)),
      // "스크립트 파일 사용"
      m_pUseScript(new QCheckBox(
          platform::FromCp949("\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xC6\xC4\xC0\xCF \xBB\xE7\xBF\xEB"), this)),
      // "찾아 보기"
      m_pBrowse(new QPushButton(platform::FromCp949("\xC3\xA3\xBE\xC6 \xBA\xB8\xB1\xE2"), this)) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949("LAN \xBC\xB3\xC1\xA4")); // "LAN 설정"
    m_pAddress->setObjectName(QString::number(IDC_ADDRESS));
    m_pAddress->setMaxLength(kMaxAddress);
    m_pPort->setObjectName(QString::number(IDC_PORT));
    m_pScript->setObjectName(QString::number(IDC_SCRIPT));
    m_pScript->setMaxLength(kMaxScript);
    m_pUseScript->setObjectName(QString::number(IDC_USE_SCRIPT));
    m_pBrowse->setObjectName(QString::number(IDC_BROWSE));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(platform::FromCp949("\xBF\xAC\xB0\xE1 \xC1\xD6\xBC\xD2"), this), 0,
                    0); // "연결 주소"
    grid->addWidget(m_pAddress, 0, 1, 1, 2);
    grid->addWidget(new QLabel(platform::FromCp949("\xBB\xE7\xBF\xEB \xC6\xF7\xC6\xAE"), this), 1,
                    0); // "사용 포트"
    grid->addWidget(m_pPort, 1, 1);
    grid->addWidget(m_pUseScript, 2, 0, 1, 3);
    grid->addWidget(m_pScript, 3, 0, 1, 2);
    grid->addWidget(m_pBrowse, 3, 2);
    auto* ok = new QPushButton(platform::FromCp949("\xC8\xAE\xC0\xCE"), this);     // "확인"
    auto* cancel = new QPushButton(platform::FromCp949("\xC3\xEB\xBC\xD2"), this); // "취소"
    ok->setObjectName("1");
    ok->setDefault(true);
    cancel->setObjectName("2");
    grid->addWidget(ok, 4, 1);
    grid->addWidget(cancel, 4, 2);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pUseScript, &QCheckBox::clicked, this, [this] { OnUseScript(); });
    connect(m_pBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    // Comes last because it fills the controls created above.
    OnInitDialog();
}

int CLanSetupDlg::DoModal() {
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

// "12a" goes 1, 12 and stops at the "a", giving 12; a leading space or sign stops the scan at
// once, giving 0.
int CLanSetupDlg::ParsePort(const std::string& text) {
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // A port never needs more; the clamp keeps a long digit run from overflowing.
        value = std::min(value * 10 + (c - '0'), 0x7FFFFFFFL);
    }
    return static_cast<int>(value);
}

void CLanSetupDlg::OnInitDialog() {
    const CONNECTION_PROFILE* profile = TheProfileList().Selected();
    if (!profile) {
        return;
    }
    m_pAddress->setText(platform::FromCp949(profile->szHostAddress));
    m_pPort->setText(QString::number(profile->nTcpPort));
    m_pScript->setText(platform::FromCp949(profile->szScriptFile));
    m_pUseScript->setChecked(profile->nLoginMethod == 2);
    // setChecked does not emit clicked, so the script edit and the browse button have to be
    // brought in line with the box by hand.
    OnUseScript();
}

void CLanSetupDlg::OnUseScript() {
    const bool use = m_pUseScript->isChecked();
    m_pScript->setEnabled(use);
    m_pBrowse->setEnabled(use);
}

void CLanSetupDlg::OnBrowse() {
    platform::FileOpenRequest request;
    request.title =
        "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xC6\xC4\xC0\xCF \xC3\xA3\xB1\xE2"; // "스크립트 파일 찾기"
    request.initialDir = m_strScriptDir;
    request.defaultExt = "*.SCR";
    request.filter = "*.SCR|*.SCR|";
    if (const auto chosen = platform::ChooseFileToOpen(this, request)) {
        m_pScript->setText(platform::FromCp949(platform::TruncateDbcs(*chosen, 256)));
    }
}

void CLanSetupDlg::OnOK() {
    if (CONNECTION_PROFILE* profile = TheProfileList().Selected()) {
        CopyField(profile->szHostAddress, Text(m_pAddress));
        profile->nTcpPort = ParsePort(Text(m_pPort));
        // Only method 2 means a script here, so OK with the box unchecked stores 0 even when the
        // profile came in with method 1.
        profile->nLoginMethod = m_pUseScript->isChecked() ? 2 : 0;
        // The path is stored even with the box unchecked, so it is there when the script is
        // switched on again.
        CopyField(profile->szScriptFile, Text(m_pScript));
    }
    // Must be done() and not accept(): accept() is overridden to call OnOK and would recurse.
    done(QDialog::Accepted);
}
