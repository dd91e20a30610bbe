// connect_dlg.cpp: the connect dialog's window: creation and initialisation, the pictures and their
// painting, the layout the background picture fixes, the member-ID combo box, and the end.
#include "client/connect/connect_dlg.h"

#include "animimage/picture_file.h"
#include "client/connect/connect_texts.h"
#include "client/connect/connection_records.h"
#include "client/connect/login_select.h"
#include "client/connect/modem/modem_term_dlg.h"
#include "client/connect/services_names.h"
#include "client/connect/services_store.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/mainfrm.h"
#include "client/shell/widgets/filter_edit.h"
#include "client/shell/widgets/star_edit.h"
#include "client/shell/widgets/text_edit.h"
#include "client/shell/winapp.h"
#include "platform/files/file_names.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <cstdio>

namespace {

// Builds the window once, keeps its fields in step with the saved logins, and takes it down once.
// Create runs OnInitDialog, which loads the pictures first because the background's size becomes
// the dialog's size and later steps use it. Background and first animation frame are drawn into a
// retained image that paintEvent only copies; the dialog also paints the buttons and status line
// for those child widgets. m_strMemberId follows the typed ID, and picking an entry or leaving the
// box looks it up and may refresh password and list. Messages enter through WindowProc, which
// ignores them once DestroyWindow has begun.
constexpr char kButtonPictures[3][8] = {"CONNECT", "CANCEL", "SETUP"};
// Where a button stands when its picture is missing, and its size then.
constexpr QPoint kButtonOrigin[3] = {{255, 260}, {310, 260}, {365, 260}};
constexpr QSize kMissingButtonSize{50, 50};
// The animation is centred in the upper part of the dialog.
constexpr int kAnimationBand = 274;

// The size is in pixels, not points, so the text keeps to the dialog's fixed pixel coordinates
// whatever the screen's resolution.
QFont DialogFont(const char* face) {
    QFont font(platform::FromCp949(face));
    font.setPixelSize(13);
    font.setWeight(QFont::Normal);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::Serif, QFont::PreferDefault);
    return font;
}

std::filesystem::path ProfileFolder(const char* key) {
    const CWinApp* app = AfxGetApp();
    return app ? std::filesystem::path(app->GetProfileString("Path", key)) : std::filesystem::path();
}

std::filesystem::path PictureFile(const std::filesystem::path& folder, const std::string& name) {
    return platform::FindFileNoCase(folder, name).value_or(folder / name);
}

} // namespace

// The owner-drawn status line (1066): the dialog paints it.
class CConnectDlg::CStatusLine : public QWidget {
public:
    explicit CStatusLine(CConnectDlg& dialog) : QWidget(&dialog), m_dialog(dialog) {
        setObjectName(QString::number(IDC_STATUS));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_dialog.PaintStatusLine(painter, rect());
    }

private:
    CConnectDlg& m_dialog;
};

CConnectDlg::ModalDialogs& CConnectDlg::Dialogs() {
    static ModalDialogs dialogs;
    return dialogs;
}

CConnectDlg::CConnectDlg(CMainFrame* owner)
    : animimage::PictureWindow(static_cast<QWidget&>(*this)), m_pOwner(owner),
      m_nInstallerExitMsg(RegisterWindowMessage("WM_INSMDMEXIT")) {
    setObjectName(QString::number(IDD));
}

CConnectDlg::~CConnectDlg() {
    DestroyWindow();
}

// Works once per object: m_bCreated is never cleared, so a second call returns FALSE even after
// DestroyWindow. When OnInitDialog fails the window stays hidden but counts as created, so the
// normal end still runs; the owner hears of the failure through WM_LOGINDONE.
BOOL CConnectDlg::Create(QWidget* parent) {
    if (m_bCreated) {
        return FALSE;
    }
    setParent(parent, Qt::Dialog);
    setModal(false);
    m_bCreated = true;
    if (OnInitDialog()) {
        show();
    }
    return TRUE;
}

void CConnectDlg::DestroyWindow() {
    if (!m_bCreated || m_bDestroyed) {
        return;
    }
    // Set before the clean-up, so messages that arrive while OnDestroy runs are dropped by
    // WindowProc and a nested call returns at once.
    m_bDestroyed = true;
    OnDestroy();
    hide();
}

BOOL CConnectDlg::OnInitDialog() {
    m_exeDir = ProfileFolder("ExeDir");
    m_scriptDir = ProfileFolder("ScriptDir");
    m_imageDir = ProfileFolder("ImageDir");
    LoadPictures();
    if (!m_picBackground.IsLoaded()) {
        ShowMessage(connect_text::kNoBackground, connect_text::kError, platform::MB_OK);
        // Posted, not sent, so the frame acts on it after this function has returned and not while
        // the dialog is still inside Create.
        m_pOwner->PostMessage(WM_LOGINDONE, 0, 0);
        return FALSE;
    }

    LoadServicesKey();
    ShowPortText();
    m_dialogFont = DialogFont(connect_text::kGulim);
    m_passwordFont = DialogFont(connect_text::kGulimChe);
    setFont(m_dialogFont);

    const SAVED_LOGIN* login = SelectedLogin();
    m_strMemberId = login && login->szMemberId[0] ? login->szMemberId : services::kNewMemberId;

    PlaceControls();
    FillMemberIds();
    SetStatusText(connect_text::kFirstVisit);

    if (!m_animFirstFrame.isNull()) {
        const QSize size = m_animFirstFrame.size();
        // Needs the width set by PlaceControls. A 320 by 200 frame in a dialog 450 wide lands at x
        // = (450 - 320) / 2 = 65 and y = (274 - 200) / 2 = 37.
        m_rcAnim = QRect(QPoint((width() - size.width()) / 2, (kAnimationBand - size.height()) / 2), size);
    }
    PaintBackground();

    m_bConnecting = FALSE;
    m_nTimer = 0;
    m_nSeconds = 0;
    SetInitialFocus();
    return TRUE;
}

void CConnectDlg::LoadPictures() {
    m_picBackground.Load(PictureFile(m_imageDir, "LOGIN.BMP"));
    for (int button = 0; button < 3; ++button) {
        for (int state = 0; state < 3; ++state) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%d.BMP", kButtonPictures[button], state + 1);
            // The holders lie in a row, three for each button: button 1 with state 2 loads
            // CANCEL3.BMP into index 1 * 3 + 2 = 5. OnDrawItem relies on the same order.
            m_picButtons[static_cast<std::size_t>(button * 3 + state)].Load(PictureFile(m_imageDir, name));
        }
    }
    m_animFile = PictureFile(m_imageDir, "login_an.gif");
    m_animFirstFrame = animimage::LoadPicture(m_animFile);
}

void CConnectDlg::PlaceControls() {
    setFixedSize(m_picBackground.GetWidth(), m_picBackground.GetHeight());
    if (m_pOwner) {
        move(m_pOwner->frameGeometry().center() - rect().center());
    }

    m_pStatusLine = new CStatusLine(*this);
    m_pStatusLine->setGeometry(4, 240, width() - 8, 18);

    m_pCombo = new QComboBox(this);
    m_pCombo->setObjectName(QString::number(IDC_MEMBER_ID));
    m_pCombo->setEditable(true);
    auto* edit = new CFilterEdit(m_pCombo);
    m_pCombo->setLineEdit(edit);
    // The member ID record field holds 31 bytes.
    edit->setMaxLength(31);
    edit->installEventFilter(this);
    // Enter must not add typed text as an entry, because the entries mirror the login list and an
    // entry's position is the login's index.
    m_pCombo->setInsertPolicy(QComboBox::NoInsert);
    m_pCombo->setFont(m_dialogFont);
    m_pCombo->setGeometry(116, 263, 119, 14);
    connect(m_pCombo, &QComboBox::editTextChanged, this,
            [this](const QString& text) { OnIdEditChange(text); });
    connect(m_pCombo, &QComboBox::activated, this, [this](int index) { OnIdSelected(index); });

    m_pPassword = new CTextEdit;
    m_pPassword->setFont(m_passwordFont);
    // QRect includes both corner points, so one is taken off the far corner: 116 to 233 is 118
    // pixels wide and 300 to 316 is 17 high.
    m_pPassword->Create(QRect(QPoint(116, 300), QPoint(234, 317) - QPoint(1, 1)), this, IDC_PASSWORD);
    if (const SAVED_LOGIN* login = SelectedLogin()) {
        m_pPassword->SetText(login->szPassword);
    }

    const UINT ids[3] = {IDC_CONNECT, IDC_CANCEL, IDC_SETUP};
    for (int i = 0; i < 3; ++i) {
        const CImageHolder& first = m_picButtons[static_cast<std::size_t>(i * 3)];
        const QSize size = first.IsLoaded() ? QSize(first.GetWidth(), first.GetHeight()) : kMissingButtonSize;
        auto* button = new CImageButton;
        button->Create(QRect(kButtonOrigin[i], size), this, ids[i]);
        button->SetDrawHandler(
            [this](QPainter& painter, const CImageButton::DrawItem& item) { OnDrawItem(painter, item); });
        m_buttons[static_cast<std::size_t>(i)] = button;
    }
    connect(m_buttons[0], &QPushButton::clicked, this, [this] { OnConnectButton(); });
    connect(m_buttons[1], &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { OnSetupButton(); });
    // Tab order: ID, password, Connect, Cancel, Setup.
    setTabOrder(m_pCombo, m_pPassword);
    setTabOrder(m_pPassword, m_buttons[0]);
    setTabOrder(m_buttons[0], m_buttons[1]);
    setTabOrder(m_buttons[1], m_buttons[2]);
}

void CConnectDlg::FillMemberIds() {
    // Without the block, clearing and filling the box would raise editTextChanged, and
    // OnIdEditChange would overwrite m_strMemberId before the last line puts it back into the
    // edit.
    const QSignalBlocker blocker(m_pCombo);
    m_pCombo->clear();
    const LoginList& logins = TheLoginList();
    for (const auto& login : logins.logins) {
        m_pCombo->addItem(platform::FromCp949(login->szMemberId));
    }
    if (logins.Count() > 0) {
        m_pCombo->setCurrentIndex(logins.nSelected);
    }
    // Must follow setCurrentIndex, which puts the list entry's text in the edit; the current ID,
    // perhaps not in the list, has to win.
    m_pCombo->setEditText(platform::FromCp949(m_strMemberId));
}

void CConnectDlg::SetInitialFocus() {
    const SAVED_LOGIN* login = SelectedLogin();
    if (m_strMemberId == services::kNewMemberId) {
        m_pCombo->setFocus(Qt::OtherFocusReason);
    } else if (login && login->szPassword[0]) {
        // The dialog's default button: Enter connects at once.
        m_buttons[0]->setFocus(Qt::OtherFocusReason);
    } else {
        m_pPassword->setFocus(Qt::OtherFocusReason);
    }
}

void CConnectDlg::PaintBackground() {
    QImage& canvas = Retained();
    QPainter painter(&canvas);
    m_picBackground.Draw(painter, 0, 0);
    // Qt allows one active painter on an image, and PaintPicture opens its own on the same one, so
    // this one has to end first.
    painter.end();
    PaintPicture();
    Flush(rect());
}

void CConnectDlg::PaintPicture() {
    if (m_animFirstFrame.isNull()) {
        return;
    }
    QPainter painter(&Retained());
    painter.drawImage(m_rcAnim, m_animFirstFrame);
    painter.end();
    Flush(m_rcAnim);
}

void CConnectDlg::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    PaintRetained(painter, event->rect());
}

void CConnectDlg::OnDrawItem(QPainter& painter, const CImageButton::DrawItem& item) {
    const int button = item.id == IDC_CONNECT ? 0 : item.id == IDC_CANCEL ? 1 : 2;
    int picture = 1;
    switch (item.action) {
    case CImageButton::DrawAction::kDrawEntire:
        picture = item.disabled ? 3 : item.focused || item.selected ? 2 : 1;
        break;
    case CImageButton::DrawAction::kSelect:
        picture = 1;
        break;
    case CImageButton::DrawAction::kFocus:
        picture = 2;
        break;
    }
    // picture counts from 1: a disabled Cancel gives 1 * 3 + 3 - 1 = 5, the third CANCEL picture.
    const CImageHolder& holder = m_picButtons[static_cast<std::size_t>(button * 3 + picture - 1)];
    if (holder.IsLoaded()) {
        holder.Draw(painter, 0, 0);
        return;
    }
    // Without its picture a button is a plain raised face.
    const QRect face = painter.window().adjusted(0, 0, -1, -1);
    painter.fillRect(face, palette().button());
    painter.setPen(palette().color(picture == 3 ? QPalette::Mid : QPalette::Dark));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, which is why
    // face was made that much smaller.
    painter.drawRect(face);
}

void CConnectDlg::PaintStatusLine(QPainter& painter, const QRect& area) const {
    painter.fillRect(area, Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(m_dialogFont);
    painter.drawText(area, Qt::AlignCenter, platform::FromCp949(m_strStatus));
}

void CConnectDlg::SetStatusText(const std::string& text) {
    m_strStatus = platform::TruncateDbcs(text, 127);
    if (m_pStatusLine && m_pStatusLine->isVisible()) {
        m_pStatusLine->update();
    }
}

// Describes the selected profile's port to the service manager: port 3 at 9600 gives COM3-9600,
// and a network profile gives its host address after LAN- or PPP-. Without a profile, or with
// another network number, nothing is sent.
void CConnectDlg::ShowPortText() {
    const CONNECTION_PROFILE* profile = SelectedProfile();
    if (!profile) {
        return;
    }
    char text[128];
    switch (profile->nNetwork) {
    case 0:
        std::snprintf(text, sizeof text, "COM%d-%ld", profile->nComPort,
                      static_cast<long>(profile->nBaudRate));
        break;
    case 1:
        std::snprintf(text, sizeof text, "LAN-%s", profile->szHostAddress);
        break;
    case 2:
        std::snprintf(text, sizeof text, "PPP-%s", profile->szHostAddress);
        break;
    default:
        return;
    }
    g_pServiceManager->DisplayPort(text);
}

void CConnectDlg::OnIdEditChange(const QString& text) {
    // The edit limits characters but the record limits bytes: 20 Hangul syllables fit the edit's
    // 31 yet take 40 bytes in CP949, so the text is cut again here.
    m_strMemberId = platform::TruncateDbcs(platform::ToCp949(text), sizeof SAVED_LOGIN::szMemberId - 1);
}

void CConnectDlg::OnIdSelected(int index) {
    if (index < 0) {
        return;
    }
    OnIdEditChange(m_pCombo->itemText(index));
    SelectLogin(false);
}

void CConnectDlg::OnIdKillFocus() {
    SelectLogin(false);
}

// Looks the current ID up in the saved logins. With takePassword false the password field is
// refilled after a change; with true the typed password stays in the field.
void CConnectDlg::SelectLogin(bool takePassword) {
    std::string password = m_pPassword->GetText();
    const LoginSelection selection = SelectLoginById(m_strMemberId, takePassword, password);
    if (selection.change == LoginSelection::Change::None) {
        // No change leaves the password field alone, so merely passing through the ID box does not
        // wipe what was typed.
        return;
    }
    if (!takePassword) {
        m_pPassword->SetText(password);
    }
    FillMemberIds();
}

// Works the other way round from SelectLogin: the list's selection is taken as given, and the ID,
// password and box are set from it.
void CConnectDlg::ShowSelectedLogin() {
    const SAVED_LOGIN* login = SelectedLogin();
    m_strMemberId = login && login->szMemberId[0] ? login->szMemberId : services::kNewMemberId;
    m_pPassword->SetText(login ? login->szPassword : "");
    FillMemberIds();
}

bool CConnectDlg::eventFilter(QObject* watched, QEvent* event) {
    if (m_pCombo && watched == m_pCombo->lineEdit() && event->type() == QEvent::FocusOut) {
        OnIdKillFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void CConnectDlg::closeEvent(QCloseEvent* event) {
    // An accepted close would let Qt hide the window by itself; ignoring it leaves OnCancel to
    // decide what happens.
    event->ignore();
    OnCancel();
}

// QDialog turns Escape into reject, whose base version would hide the dialog without running
// OnCancel.
void CConnectDlg::reject() {
    OnCancel();
}

// Runs once, guarded by DestroyWindow. The password edit and the manual-login window are deleted
// by hand and their pointers cleared, while the combo box and status line are Qt children and go
// with the dialog itself.
void CConnectDlg::OnDestroy() {
    m_pOwner->SetConnectDlgActive(FALSE);
    FreeProfiles();
    StopAnimation();
    m_animFirstFrame = QImage();
    StopClock();
    delete m_pPassword;
    m_pPassword = nullptr;
    delete m_pModemTerm;
    m_pModemTerm = nullptr;
    m_picBackground.Free();
    for (CImageHolder& picture : m_picButtons) {
        picture.Free();
    }
    ::SendMessage(m_pOwner->GetSafeHwnd(), WM_SETFOCUS, static_cast<WPARAM>(GetSafeHwnd().Id()), 0);
}

SAVED_LOGIN* CConnectDlg::SelectedLogin() const {
    return TheLoginList().Selected();
}

CONNECTION_PROFILE* CConnectDlg::SelectedProfile() const {
    return TheProfileList().Selected();
}

int CConnectDlg::ShowMessage(const char* text, const char* caption, UINT type) {
    return platform::MessageBox(this, text, caption, type);
}

LRESULT CConnectDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (m_bDestroyed) {
        return 0;
    }
    switch (msg) {
    case WM_PASSWORDEDITED:
        if (SAVED_LOGIN* login = SelectedLogin(); login && m_pPassword) {
            // Each edit goes straight into the selected record, because SendLoginPacket sends the
            // password from the record and not from the field.
            const std::string password =
                platform::TruncateDbcs(m_pPassword->GetText(), sizeof login->szPassword - 1);
            std::snprintf(login->szPassword, sizeof login->szPassword, "%s", password.c_str());
        }
        return 0;
    case WM_HOSTEVENT:
        return OnHostEvent(wParam, lParam);
    case WM_TERMINALMODE:
        return ::SendMessage(m_pOwner->GetSafeHwnd(), msg, wParam, lParam);
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    default:
        // The registered number is known only at run time, so it cannot be a case label; a failed
        // registration gives 0, which must not match a message numbered 0.
        if (msg == m_nInstallerExitMsg && msg != 0) {
            OnModemInstallerExit();
        }
        return 0;
    }
}
