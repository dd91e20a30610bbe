// member_info_dlg.cpp: the member-profile pop-up.
#include "controls/memo/member_info_dlg.h"

#include "controls/memo/memo_modal.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr UINT_PTR kTimer = 1; // timer 0 of the design: the platform numbers timers from 1

constexpr const char* kCaptions[7] = {"회원ID", "이  름", "직  업", "생  일", "가입일", "지  역", "취  미"};

} // namespace

CInfoEdit::CInfoEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName("230");
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setCursor(Qt::ArrowCursor);
    setStyleSheet("background: rgb(255,255,189);");
}

// The edit covers part of the pop-up and would keep the click to itself, so it ends the dialog
// with 1, the code the dialog uses for a click of its own. Other buttons, or a window that is no
// QDialog, get the normal edit behaviour.
void CInfoEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (auto* dialog = qobject_cast<QDialog*>(window())) {
            dialog->done(1);
            return;
        }
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

CMemberInfoDlg::CMemberInfoDlg(bool shortTerm, const std::string& text, QWidget* parent)
    : CDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_profile(memo::ParseMemberProfile(text, shortTerm)) {
    setObjectName("291");
    setFixedSize(260, 250);
    QFont font(QStringLiteral("NanumGothicCoding"));
    font.setPixelSize(12);
    setFont(font);
    // Caption, profile field and object name share the index i: row 6 lies at y 8 + 6 * 18 = 116
    // and its value is named 239. The remark below continues the same spacing at y 134.
    for (int i = 0; i < 7; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(kCaptions[i]), this);
        caption->setGeometry(8, 8 + i * 18, 60, 16);
        auto* value = new QLabel(platform::FromCp949(m_profile.fields[static_cast<std::size_t>(i)]), this);
        value->setObjectName(QString::number(233 + i));
        value->setGeometry(70, 8 + i * 18, 180, 16);
    }
    auto* caption = new QLabel(QString::fromUtf8("비  고"), this);
    caption->setGeometry(8, 134, 60, 16);
    auto* note = new QLabel(platform::FromCp949(m_profile.note), this);
    note->setObjectName("240");
    note->setGeometry(70, 134, 180, 16);
    auto* intro = new CInfoEdit(this);
    intro->setPlainText(platform::FromCp949(m_profile.introduction));
    intro->setGeometry(8, 154, 244, 52);
    auto* status = new QLabel(platform::FromCp949(m_profile.status), this);
    status->setObjectName("242");
    status->setGeometry(8, 210, 244, 34);
}

BOOL CMemberInfoDlg::OnInitDialog() {
    SetTimer(kTimer, kCloseMs);
    return TRUE;
}

// The timer repeats until it is killed, so it is stopped before the dialog ends and no second tick
// can arrive.
LRESULT CMemberInfoDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == kTimer) {
        KillTimer(kTimer);
        EndDialog(1);
    }
    return 0;
}

void CMemberInfoDlg::paintEvent(QPaintEvent*) {
    PaintSmallPopup(*this);
}

void CMemberInfoDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        EndDialog(1);
    }
}

void ShowMemberInfo(QWidget* owner, bool shortTerm, const std::string& text) {
    // The pop-up is a child of owner and goes with it if owner is destroyed during the modal run.
    // The QPointer is then null and the delete does nothing.
    QPointer<CMemberInfoDlg> dialog = new CMemberInfoDlg(shortTerm, text, owner);
    RunMemoModal(*dialog);
    delete dialog.data();
}
