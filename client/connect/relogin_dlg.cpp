// relogin_dlg.cpp: the re-login dialog's controls (laid out in dialog units), its checks, the
// log-out request and login packet it sends, and its handling of the host's answers.
#include "client/connect/relogin_dlg.h"

#include "client/connect/connection_records.h"
#include "client/connect/login_input.h"
#include "client/connect/login_packet.h"
#include "client/connect/login_select.h"
#include "client/connect/services_names.h"
#include "client/connect/services_store.h"
#include "client/session/session_messages.h"
#include "client/shell/widgets/password_edit.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"
#include "veskutil/dialogunits.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstring>

namespace {

// "재접속" (reconnect), "접속" (connect), "취소" (cancel), "회원 ID" (member ID), "비밀번호" (password)
constexpr char kCaption[] = "\xC0\xE7\xC1\xA2\xBC\xD3";
constexpr char kConnect[] = "\xC1\xA2\xBC\xD3";
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";
constexpr char kMemberIdLabel[] = "\xC8\xB8\xBF\xF8 ID";
constexpr char kPasswordLabel[] = "\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3";
// "굴림체", the fixed Korean face of the password
constexpr char kGulimChe[] = "\xB1\xBC\xB8\xB2\xC3\xBC";

// "안내" (information)
constexpr char kInfo[] = "\xBE\xC8\xB3\xBB";
// "회원 ID를 입력하여 주십시오" (please enter the member ID)
constexpr char kEnterMemberId[] =
    "\xC8\xB8\xBF\xF8 ID\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBF\xA9 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0";
// "비밀번호를 입력하여 주십시오" (please enter the password)
constexpr char kEnterPassword[] = "\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBF\xA9 "
                                  "\xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0";

// Status texts. "재접속 중..." (reconnecting...)
constexpr char kReconnecting[] = "\xC0\xE7\xC1\xA2\xBC\xD3 \xC1\xDF...";
// "회원 ID, 비밀번호 검사중 !" (checking member ID and password)
constexpr char kChecking[] =
    "\xC8\xB8\xBF\xF8 ID, \xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3 \xB0\xCB\xBB\xE7\xC1\xDF !";
// "재접속 할 수 없습니다 !" (cannot reconnect)
constexpr char kCannotReconnect[] =
    "\xC0\xE7\xC1\xA2\xBC\xD3 \xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9 !";
// "통신에러 발생 !" (communication error)
constexpr char kLineError[] = "\xC5\xEB\xBD\xC5\xBF\xA1\xB7\xAF \xB9\xDF\xBB\xFD !";
// "접속 오류!" (connection error)
constexpr char kConnectError[] = "\xC1\xA2\xBC\xD3 \xBF\xC0\xB7\xF9!";

// The host's refusals of a login, by answer letter 'B' to 'F'.
constexpr const char* kRefusals[] = {
    // "등록안된 회원번호 입니다." (unregistered member number)
    "\xB5\xEE\xB7\xCF\xBE\xC8\xB5\xC8 \xC8\xB8\xBF\xF8\xB9\xF8\xC8\xA3 \xC0\xD4\xB4\xCF\xB4\xD9.",
    // "비밀번호가 틀립니다." (wrong password)
    "\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3\xB0\xA1 \xC6\xB2\xB8\xB3\xB4\xCF\xB4\xD9.",
    // "사용중인 회원번호 입니다.\r\n접속버튼으로 이전 접속을 제거 하거나 다른 회원번호를 입력하십시오."
    // (member number in use: remove the earlier session with Connect or enter another one)
    "\xBB\xE7\xBF\xEB\xC1\xDF\xC0\xCE \xC8\xB8\xBF\xF8\xB9\xF8\xC8\xA3 \xC0\xD4\xB4\xCF\xB4\xD9.\r\n"
    "\xC1\xA2\xBC\xD3\xB9\xF6\xC6\xB0\xC0\xB8\xB7\xCE \xC0\xCC\xC0\xFC \xC1\xA2\xBC\xD3\xC0\xBB "
    "\xC1\xA6\xB0\xC5 \xC7\xCF\xB0\xC5\xB3\xAA \xB4\xD9\xB8\xA5 \xC8\xB8\xBF\xF8\xB9\xF8\xC8\xA3\xB8\xA6 "
    "\xC0\xD4\xB7\xC2\xC7\xCF\xBD\xCA\xBD\xC3\xBF\xC0.",
    // "GUEST는 접속할 수 없습니다." (GUEST cannot connect)
    "GUEST\xB4\xC2 \xC1\xA2\xBC\xD3\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.",
    kConnectError,
};

// Compared without regard to letter case in OnOK, where this id may go on with an empty password.
constexpr char kGuest[] = "GUEST";
// The host's record that ends the current login, with its zero.
constexpr char kLogoutRequest[] = "LOG|";
constexpr char kLogoutLetter = 'U';
// The letter sent along with the login packet. It has nothing to do with the answer letters 'B' to
// 'F', which come back from the host.
constexpr char kLoginLetter = 'B';
constexpr LONG kLoginReadOption = 1; // the driver sends every byte, zeros included
constexpr char kNoSystemInfo = '2';
constexpr short kRecordOrAll = 0;

// Fills a fixed field from a string of any length. At most N - 1 bytes are copied over a zeroed
// field, so the text stays terminated and nothing of a longer earlier value remains behind a
// shorter one.
template <std::size_t N> void SetText(char (&field)[N], const std::string& text) {
    const std::size_t length = platform::DbcsSafeLength(text, N - 1);
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), length);
}

} // namespace

// Creates and places the controls only; the saved logins are loaded in OnInitDialog, when the
// dialog is run. Each control that is looked up later is named after its numeric id.
CReloginDlg::CReloginDlg(CReloginHost& host, QWidget* parent) : CDialog(parent), m_host(host) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(kCaption));
    const DialogUnits du(font());

    auto* idLabel = new QLabel(platform::FromCp949(kMemberIdLabel), this);
    idLabel->setGeometry(du.Rect(10, 12, 42, 8));
    m_pMemberId = new QComboBox(this);
    m_pMemberId->setObjectName(QString::number(IDC_MEMBER_ID));
    m_pMemberId->setEditable(true);
    // Enter must not add the typed text as a row: the rows have to match the login list by index,
    // and SelectLogin is what inserts them.
    m_pMemberId->setInsertPolicy(QComboBox::NoInsert);
    // Limits characters, while the login field is counted in CP949 bytes, where a Korean letter
    // takes two. OnOK and OnIdEditChange therefore cut the converted text again.
    m_pMemberId->lineEdit()->setMaxLength(kMaxMemberId);
    m_pMemberId->setGeometry(du.Rect(55, 10, 125, 12));
    // Fires for changes made by code too, so m_strMemberId follows setEditText and
    // setCurrentIndex. activated, below, comes only from a user's choice, so the setCurrentIndex
    // calls in SelectLogin do not lead back into OnIdSelected.
    connect(m_pMemberId, &QComboBox::editTextChanged, this, [this] { OnIdEditChange(); });
    connect(m_pMemberId, &QComboBox::activated, this, [this] { OnIdSelected(); });

    auto* passwordLabel = new QLabel(platform::FromCp949(kPasswordLabel), this);
    passwordLabel->setGeometry(du.Rect(10, 30, 42, 8));
    // The field paints all of itself, so its border is a frame around it.
    auto* passwordFrame = new QFrame(this);
    passwordFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    passwordFrame->setGeometry(du.Rect(55, 28, 125, 12));
    const int border = passwordFrame->frameWidth();
    m_pPassword = new CPasswordEdit(passwordFrame);
    m_pPassword->setObjectName(QString::number(IDC_PASSWORD));
    m_pPassword->setGeometry(passwordFrame->rect().adjusted(border, border, -border, -border));

    m_pStatus = new QPlainTextEdit(this);
    m_pStatus->setObjectName(QString::number(IDC_STATUS));
    m_pStatus->setReadOnly(true);
    m_pStatus->setGeometry(du.Rect(10, 46, 170, 36));

    m_pOk = new QPushButton(platform::FromCp949(kConnect), this);
    m_pOk->setObjectName(QString::number(platform::IDOK));
    m_pOk->setDefault(true);
    m_pOk->setGeometry(du.Rect(40, 90, 50, 14));
    connect(m_pOk, &QPushButton::clicked, this, [this] { OnOK(); });

    auto* cancel = new QPushButton(platform::FromCp949(kCancel), this);
    cancel->setObjectName(QString::number(platform::IDCANCEL));
    cancel->setGeometry(du.Rect(100, 90, 50, 14));
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    setFixedSize(du.X(190), du.Y(112));
    // Has to stay after the last control is created, since widgets added later would not be
    // filtered. The search goes down through all levels and so reaches the password field inside
    // its frame.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

// The override cursor belongs to the whole application and would outlive the dialog if it were not
// restored here. OnDestroy has no effect if DoModal has already freed the lists.
CReloginDlg::~CReloginDlg() {
    EndWait();
    OnDestroy();
}

// Host messages are directed to this window for the length of the modal loop only: the target is
// set before a request can go out and cleared as soon as the loop ends. The lists are freed last,
// as the handlers use them until then.
int CReloginDlg::DoModal() {
    m_host.SetMsgTarget(GetSafeHwnd());
    const int result = CDialog::DoModal();
    m_host.SetMsgTarget(nullptr);
    OnDestroy();
    return result;
}

BOOL CReloginDlg::OnInitDialog() {
    // Set before loading, so that OnDestroy frees the lists from here on; a dialog that never got
    // this far leaves them alone.
    m_bListsLoaded = true;
    LoadServicesKey();

    const LoginList& logins = TheLoginList();
    m_pMemberId->clear();
    for (const auto& login : logins.logins) {
        m_pMemberId->addItem(platform::FromCp949(login->szMemberId));
    }
    const SAVED_LOGIN* selected = logins.Selected();
    if (selected) {
        m_pMemberId->setCurrentIndex(logins.nSelected);
    }
    // Follows the filling of the combo box, because that changes the edit text and, through
    // OnIdEditChange, this member. A saved login with an empty id counts as a new member, just as
    // no selection does.
    m_strMemberId = selected && selected->szMemberId[0] ? selected->szMemberId : services::kNewMemberId;
    m_pMemberId->setEditText(platform::FromCp949(m_strMemberId));
    m_bRefused = FALSE;
    m_pPassword->SetOwner(GetSafeHwnd());

    m_fontPassword = font();
    // Qt tries the families in order, so the second serves where the first is not installed.
    m_fontPassword.setFamilies({platform::FromCp949(kGulimChe), QStringLiteral("NanumGothicCoding")});
    // Asks QFontInfo because QFont::pixelSize gives -1 for a font set in points. Sizes above 12
    // all become 13, so 16 gives 13, while 12 or 11 stay as they are.
    const int height = QFontInfo(font()).pixelSize();
    m_fontPassword.setPixelSize(height > 12 ? 13 : height);
    m_pPassword->setFont(m_fontPassword);
    m_pPassword->SetPassword(selected ? selected->szPassword : "");

    if (QWidget* owner = parentWidget()) {
        move(owner->window()->frameGeometry().center() - rect().center());
    }
    // The cursor goes to the first thing still to be filled in: the id for a new member, the
    // password if none is saved. With both present the focus is left alone.
    if (m_strMemberId == services::kNewMemberId) {
        m_pMemberId->setFocus();
    } else if (!selected || selected->szPassword[0] == '\0') {
        m_pPassword->setFocus();
    }
    return TRUE;
}

// Checks the fields, stores them as the selected login, then starts the exchange with the host.
// The host first has to end the current login; its 'K' event leads to OnLogoutAnswer, which sends
// the login packet, and the 'C' event brings the result to OnLoginAnswer.
void CReloginDlg::OnOK() {
    m_strMemberId = platform::TruncateDbcs(platform::ToCp949(m_pMemberId->currentText()), kMaxMemberId);
    if (m_strMemberId.empty()) {
        MessageBeep(platform::MB_ICONEXCLAMATION);
        platform::MessageBox(this, kEnterMemberId, kInfo, platform::MB_OK | platform::MB_ICONWARNING);
        m_pMemberId->setFocus();
        return;
    }
    // A "|" or a control byte would break the login records: the field is asked for again.
    switch (ValidateLoginFields(m_strMemberId, m_pPassword->GetPassword())) {
    case LoginField::MemberId:
        MessageBeep(platform::MB_ICONEXCLAMATION);
        platform::MessageBox(this, kEnterMemberId, kInfo, platform::MB_OK | platform::MB_ICONWARNING);
        m_pMemberId->setFocus();
        return;
    case LoginField::Password:
        MessageBeep(platform::MB_ICONEXCLAMATION);
        platform::MessageBox(this, kEnterPassword, kInfo, platform::MB_OK | platform::MB_ICONWARNING);
        m_pPassword->setFocus();
        return;
    case LoginField::None:
        break;
    }

    // Moves the typed password into the selected login. It is read back from there, so the
    // password sent is the same one that SaveSelectedLogin stores.
    SelectLogin(true);
    const SAVED_LOGIN* login = TheLoginList().Selected();
    m_strPassword = login ? login->szPassword : "";
    // An empty password is accepted for GUEST and for the new-member id, and stops every other
    // login.
    if (!platform::EqualsNoCase(m_strMemberId, kGuest) &&
        !platform::EqualsNoCase(m_strMemberId, services::kNewMemberId) && m_strPassword.empty()) {
        MessageBeep(platform::MB_ICONEXCLAMATION);
        platform::MessageBox(this, kEnterPassword, kInfo, platform::MB_OK | platform::MB_ICONWARNING);
        m_pPassword->setFocus();
        return;
    }
    SaveSelectedLogin();

    // The flag is set only when sending worked, so a failed attempt is repeated on the next press
    // and a successful one is not.
    if (!m_bTopMenuSent && m_host.SendTopMenu()) {
        m_bTopMenuSent = TRUE;
    }

    SetStatusText(kReconnecting);
    // From here until the host answers, OnCancel does nothing.
    m_bRequestOut = TRUE;
    BeginWait();
    // After an accepted log-out there is no login left to end. If the password is then refused and
    // corrected, the next press goes straight to the login packet.
    if (m_bLogoutAccepted) {
        SendLoginPacket();
        return;
    }
    // sizeof counts the closing zero, so 5 bytes go out for the 4 characters of the record.
    m_host.SendHostCommand(kLogoutRequest, sizeof kLogoutRequest, kLogoutLetter, 0);
}

// Ignored while an answer is outstanding. The result is -1 instead of IDCANCEL once the host has
// refused a login, so the caller can tell giving up after a refusal from a plain cancel.
void CReloginDlg::OnCancel() {
    if (m_bRequestOut) {
        return;
    }
    SetStatusText("");
    EndDialog(m_bRefused ? -1 : platform::IDCANCEL);
}

// Called from OnOK or, after the log-out, from OnLogoutAnswer, and uses the id and password that
// OnOK left in the members. The length is passed along because the packet may hold zeros and
// cannot be measured as a string.
void CReloginDlg::SendLoginPacket() {
    const auto packet =
        MakeLoginPacket(m_strMemberId, m_strPassword, kNoSystemInfo, TheProfileList().Selected());
    if (!packet) {
        return;
    }
    m_host.SendHostCommand(reinterpret_cast<const char*>(packet->data()), static_cast<LONG>(packet->size()),
                           kLoginLetter, kLoginReadOption);
}

// Any event ends the wait first, which brings back the cursor and the mouse. Letters the dialog
// does not handle go on to the main window, and its result is returned.
LRESULT CReloginDlg::OnHostEvent(WPARAM wParam, LPARAM lParam) {
    EndWait();
    switch (wParam) {
    case 'K':
        OnLogoutAnswer();
        return 0;
    case 'C':
        OnLoginAnswer();
        return 0;
    case '5':
        // Cleared first, since OnCancel returns at once while a request is out. The event is
        // posted, not sent, so this handler finishes closing the dialog before the main window
        // acts on it.
        m_bRequestOut = FALSE;
        ::PostMessage(m_host.GetMainWnd(), WM_HOSTEVENT, wParam, lParam);
        OnCancel();
        return 0;
    default:
        return ::SendMessage(m_host.GetMainWnd(), WM_HOSTEVENT, wParam, lParam);
    }
}

// Copies the waiting data into record and gives false when there is none or when it starts with a
// zero byte; record is then left unchanged.
bool CReloginDlg::TakeRecord(std::string& record) {
    char* data = nullptr;
    LONG length = 0;
    if (!m_host.GetSvcData(&data, &length, kRecordOrAll) || !data || length <= 0) {
        return false;
    }
    const bool empty = data[0] == '\0';
    if (!empty) {
        record.assign(data, static_cast<std::size_t>(length));
    }
    // Done after the copy, because this tells the host that the bytes are used up. It is done for
    // an empty record too, which would otherwise still be waiting at the next read.
    m_host.UpdateSvcData(length);
    return !empty;
}

void CReloginDlg::OnLogoutAnswer() {
    m_bRequestOut = FALSE;
    std::string record;
    if (!TakeRecord(record)) {
        return;
    }
    CBufferParser fields;
    fields.DoParsing(record.data(), static_cast<int>(record.size()), '|');
    // A valid answer has two fields, as in "LOG|1"; anything else is shown as a line error.
    if (fields.GetCount() != 2 || fields.GetAt(0) != "LOG") {
        MessageBeep(platform::MB_ICONHAND);
        SetStatusText(kLineError);
        return;
    }
    const std::string answer = fields.GetAt(1);
    if (answer == "1") {
        SetStatusText(kChecking);
        SendLoginPacket();
        // Remembered for the life of the dialog, so that later presses of Connect skip the
        // log-out. With answer "0" it stays unset and the next press asks for the log-out again.
        m_bLogoutAccepted = TRUE;
    } else if (answer == "0") {
        SetStatusText(kCannotReconnect);
    } else {
        SetStatusText(kLineError);
    }
}

void CReloginDlg::OnLoginAnswer() {
    m_bRequestOut = FALSE;
    std::string record;
    if (!TakeRecord(record)) {
        return;
    }
    CBufferParser fields;
    fields.DoParsing(record.data(), static_cast<int>(record.size()), '|');
    if (fields.GetCount() != 3) {
        return;
    }
    const std::string first = fields.GetAt(0);
    // An empty first field becomes a zero character, which matches no answer letter and ends as a
    // connection error.
    const char answer = first.empty() ? '\0' : first[0];
    if (answer == 'A') {
        // The two characters after the 'A' are handed on: "A12" gives "12", while "A1" is too
        // short and gives an empty string.
        m_host.LoginAccepted(m_strMemberId, first.size() > 2 ? first.substr(1, 2) : std::string());
        MessageBeep(0);
        EndDialog(platform::IDOK);
    } else if (answer >= 'B' && answer <= 'F') {
        MessageBeep(platform::MB_ICONEXCLAMATION);
        // 'B' gives index 0 and 'F' index 4, the last of the five texts, so the range tested above
        // and the table have to change together.
        SetStatusText(kRefusals[answer - 'B']);
        m_bRefused = TRUE;
    } else {
        SetStatusText(kConnectError);
    }
}

void CReloginDlg::OnIdEditChange() {
    m_strMemberId = platform::TruncateDbcs(platform::ToCp949(m_pMemberId->currentText()), kMaxMemberId);
}

// A row picked from the list brings its login's password into the field; with false, the password
// typed so far is not stored.
void CReloginDlg::OnIdSelected() {
    OnIdEditChange();
    SelectLogin(false);
}

// Leaving the id field has the same effect for a typed id as picking a row has for a listed one.
void CReloginDlg::OnIdKillFocus() {
    SelectLogin(false);
}

// Makes the login for m_strMemberId the selected one and keeps the combo box in step with the
// login list. With takePassword the typed password goes into the login; without it, the password
// in field after the call is put into the password box.
void CReloginDlg::SelectLogin(bool takePassword) {
    std::string field = m_pPassword->GetPassword();
    const LoginSelection selection = SelectLoginById(m_strMemberId, takePassword, field);
    const LoginList& logins = TheLoginList();
    switch (selection.change) {
    case LoginSelection::Change::Existing:
        m_pMemberId->setCurrentIndex(selection.selected);
        break;
    case LoginSelection::Change::AddedFirst:
        // When the list is full it gives up its last login to take a new one. The matching row has
        // to go before the insertion, or the box would hold one row more than the list and the
        // indexes would no longer agree.
        if (selection.droppedLast && m_pMemberId->count() >= LoginList::kMaxLogins) {
            m_pMemberId->removeItem(LoginList::kMaxLogins - 1);
        }
        m_pMemberId->insertItem(0, platform::FromCp949(logins.logins.front()->szMemberId));
        m_pMemberId->setCurrentIndex(0);
        break;
    case LoginSelection::Change::None:
    case LoginSelection::Change::NewMember:
        // Neither case changes a row, and the password box is left as it is.
        return;
    }
    if (!takePassword) {
        m_pPassword->SetPassword(field);
    }
    m_pPassword->update();
}

// Reached from both DoModal and the destructor; the flags make sure that the lists are freed once,
// and only if OnInitDialog began loading them.
void CReloginDlg::OnDestroy() {
    if (m_bListsLoaded && !m_bDestroyed) {
        m_bDestroyed = true;
        FreeProfiles();
    }
}

LRESULT CReloginDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_HOSTEVENT) {
        return OnHostEvent(wParam, lParam);
    }
    // Each edit goes into the selected login at once. With no login selected the text stays in the
    // field until OnOK picks it up.
    if (msg == WM_PASSWORDEDITED) {
        if (SAVED_LOGIN* login = TheLoginList().Selected()) {
            SetText(login->szPassword, m_pPassword->GetPassword());
        }
    }
    return 0;
}

void CReloginDlg::SetStatusText(const char* text) {
    QString shown = platform::FromCp949(text);
    // The refusal for a member number in use holds "\r\n"; it is reduced to the single line break
    // that Qt text uses.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_pStatus->setPlainText(shown);
}

// Qt keeps override cursors on a stack, so each one set needs one restore. The flag keeps the pair
// matched when either function is called twice in a row, as EndWait is by every host event.
void CReloginDlg::BeginWait() {
    if (!m_bWaiting) {
        m_bWaiting = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void CReloginDlg::EndWait() {
    if (m_bWaiting) {
        m_bWaiting = false;
        QApplication::restoreOverrideCursor();
    }
}

// The requested kind of sound is ignored; Qt offers a single beep.
void CReloginDlg::MessageBeep(UINT) {
    QApplication::beep();
}

bool CReloginDlg::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // The mouse is the dialog's own while a request is out, as a capture would keep it.
        return m_bWaiting;
    case QEvent::FocusOut:
        // Opening the combo box's own list also takes the focus away, with the popup reason. That
        // is not leaving the field, and selecting a login then would change the rows while the
        // user is choosing.
        if (watched == m_pMemberId && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            OnIdKillFocus();
        }
        break;
    default:
        break;
    }
    // The focus event is passed on, so the widget still gets to handle it.
    return CDialog::eventFilter(watched, event);
}
