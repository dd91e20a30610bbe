// host_notice_text_dlg.cpp: the notice text window: its fixed face, its size in characters and the
// way it asks its owner to close it.
#include "client/session/host_dialogs/host_notice_text_dlg.h"

#include "client/session/host_dialogs/host_dialog_session.h"
#include "client/shell/resource.h"
#include "client/shell/resource_strings.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPlainTextEdit>

namespace {

// "안내" (information)
constexpr char kCaption[] = "\xBE\xC8\xB3\xBB";

} // namespace

// The window has no Qt parent, so it is a top-level window of its own and no parent's destructor
// deletes it. The owner is known only as the handle that Create stores.
CHostNoticeTextDlg::CHostNoticeTextDlg()
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(kCaption));
    setFont(HostFixedFont(9));
    m_pEdit = new QPlainTextEdit(this);
    m_pEdit->setObjectName(QString::number(IDC_TEXT));
    m_pEdit->setReadOnly(true);
    const DialogUnits du(font());
    resize(du.X(180), du.Y(95));
}

BOOL CHostNoticeTextDlg::Create(QWidget* owner, const std::string& text) {
    // An owner that is no MessageWindow, or a null one, leaves a default handle in m_hOwner, which
    // is then what reject posts to.
    auto* window = dynamic_cast<MessageWindow*>(owner);
    m_hOwner = window ? window->GetSafeHwnd() : HWND();
    m_strText = text;
    m_bCreated = true;
    // show comes before OnInitDialog because Resize measures the frame, and Qt counts a frame in
    // frameGeometry only once the window has been shown.
    show();
    OnInitDialog();
    return TRUE;
}

BOOL CHostNoticeTextDlg::OnInitDialog() {
    const QPixmap icon = LoadResIcon(IDR_MAINFRAME);
    if (!icon.isNull()) {
        setWindowIcon(QIcon(icon));
    }
    Resize();
    SetText(m_strText);
    return TRUE;
}

void CHostNoticeTextDlg::Resize() {
    const QFontMetrics metrics(font());
    const QSize frame = frameGeometry().size() - geometry().size();
    move(geometry().topLeft());
    // resize sets the client area, so the frame is taken off. With 40 columns, an average width of
    // 6 and a frame 2 wide, the result is 42 * 6 - 2 = 250.
    resize((m_nColumns + 2) * metrics.averageCharWidth() - frame.width(),
           (m_nRows + 2) * metrics.height() - frame.height());
    m_pEdit->setGeometry(rect());
}

void CHostNoticeTextDlg::SetText(const std::string& text) {
    m_strText = text;
    m_pEdit->setPlainText(HostText(text));
}

// QDialog::reject is not called, so the window stays visible, and IsAlive true, until the owner
// acts on the message.
void CHostNoticeTextDlg::reject() {
    ::PostMessage(m_hOwner, WM_CLOSEHOSTWINDOW, 0, 0);
}

void CHostNoticeTextDlg::closeEvent(QCloseEvent* event) {
    // An accepted close event would hide the window before the owner has heard of it.
    event->ignore();
    reject();
}

void CHostNoticeTextDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_pEdit->setGeometry(rect());
}
