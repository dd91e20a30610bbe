// infoboxdlg.cpp: the information box's controls and its two messages.
#include "listwnd/infoboxdlg.h"

#include "listwnd/dialog_layout.h"
#include "listwnd/enter_cancel_button.h"
#include "listwnd/listwnd_messages.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QPushButton>

namespace {

// "안내" (information), "확 인" (OK)
constexpr char kCaption[] = "\xBE\xC8\xB3\xBB";
constexpr char kOk[] = "\xC8\xAE \xC0\xCE";

} // namespace

// The cast gives null both for a null owner and for one that is no message window. The handle then
// stays empty, and OnCancel takes that as the sign to close the box directly.
CInfoBoxDlg::CInfoBoxDlg(QWidget* owner) : CDialog(owner) {
    auto* window = dynamic_cast<MessageWindow*>(owner);
    m_hOwner = window ? window->GetSafeHwnd() : HWND();
    setObjectName(QString::number(IDD));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), kCaption, 259, 65);
    m_pText = listwnd::AddStatic(this, du, IDC_TEXT, "", 10, 7, 240, 32);
    m_pText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pText->setWordWrap(true);
    auto* hidden = listwnd::AddButton(this, du, platform::IDOK, "OK", 10, 45, 50, 14);
    hidden->hide();
    // AddButton makes a plain push button, so this one is built by hand, with the id as object
    // name and its place converted from dialog units. OnInitDialog finds it by that name.
    auto* close = new CEnterCancelButton(platform::FromCp949(kOk), this);
    close->setObjectName(QString::number(platform::IDCANCEL));
    close->setGeometry(du.Rect(105, 45, 50, 14));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
}

BOOL CInfoBoxDlg::Create() {
    setModal(false);
    show();
    return TRUE;
}

BOOL CInfoBoxDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    // The Enter handling lives in the button's own key handler, so the button needs the focus for
    // it to work.
    listwnd::Item(this, platform::IDCANCEL)->setFocus();
    return TRUE;
}

// With an owner the box just reports the wish to close and stays open until the owner acts.
// Without one the base class closes it.
void CInfoBoxDlg::OnCancel() {
    if (m_hOwner) {
        ::PostMessage(m_hOwner, WM_POPUPNOTIFY, 2, 2);
        return;
    }
    CDialog::OnCancel();
}

LRESULT CInfoBoxDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    // Setting m_strText alone changes nothing on screen; the label takes the text when this
    // message arrives.
    if (msg == WM_POPUPNOTIFY && wParam == 1) {
        m_pText->setText(platform::FromCp949(m_strText));
    } else if (msg == WM_COMMAND && wParam == static_cast<WPARAM>(platform::IDCANCEL)) {
        // Enter on the close button arrives here as a posted command, while a mouse click calls
        // OnCancel through the signal; both end the same way.
        OnCancel();
    }
    return 0;
}
