// mail_list_variants.cpp: the keys, focus notices and layout the mail control's list windows change.
#include "controls/postly/mail_list_variants.h"

#include "controls/postly/postly_texts.h"
#include "listwnd/dialog_layout.h"
#include "listwnd/owner_link.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

// These windows turn keys, focus changes and dropped files into notices for their owner, and hand
// whatever they do not claim to their shared base class. A claimed key posts a command through
// PostToOwner and returns at once, so the work itself is done by the owner. Drops go to the
// onFilesDropped callback instead of a posted message. The two dialogs let their base class build
// itself first and then adjust placement, height or icon.
void CMailListCtrl::SelectAll() {
    for (int row = 0; row < GetItemCount(); ++row) {
        // FALSE keeps the rows selected so far; an exclusive selection would leave just the last
        // row of the loop selected.
        SelectRow(row, FALSE);
    }
}

void CMailListCtrl::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (key == Qt::Key_Delete) {
        listwnd::PostToOwner(this, WM_COMMAND, ID_MAIL_DELETE_SELECTED, 0);
        return;
    }
    if (key == Qt::Key_A && (mods & Qt::ControlModifier)) {
        SelectAll();
        return;
    }
    // Enter counts only without modifiers, so Alt+Enter goes on to the base class, whereas Ctrl+A
    // above tests one bit and also accepts Ctrl+Shift+A.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        // Enter reads the selected letter.
        listwnd::PostToOwner(this, WM_COMMAND, ID_MAIL_READ, 0);
        return;
    }
    if (key == Qt::Key_C && (mods & Qt::AltModifier)) {
        listwnd::PostToOwner(this, WM_COMMAND, ID_MAIL_CAPTURE_PAUSE, 0);
        return;
    }
    CSortListCtrl::keyPressEvent(event);
}

void CMailTextViewWnd::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Tab) {
        // Tab arrives here as a key because focusNextPrevChild refuses to move the focus. Field 3
        // with lParam 0 asks the owner to pass it on.
        listwnd::PostToOwner(this, WM_FIELDFOCUS, 3, 0);
        return;
    }
    if (key == Qt::Key_C && (event->modifiers() & Qt::AltModifier)) {
        listwnd::PostToOwner(this, WM_COMMAND, ID_MAIL_CAPTURE_PAUSE, 0);
        return;
    }
    CTextViewWnd::keyPressEvent(event);
}

void CMailTextViewWnd::dropEvent(QDropEvent* event) {
    if (!onFilesDropped || !event->mimeData()->hasUrls()) {
        CTextViewWnd::dropEvent(event);
        return;
    }
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Links that are not local files are skipped. The drop is still accepted, so the callback
        // can receive an empty list.
        if (url.isLocalFile()) {
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        }
    }
    event->acceptProposedAction();
    onFilesDropped(paths);
}

void CMailTextViewWnd::focusInEvent(QFocusEvent* event) {
    CTextViewWnd::focusInEvent(event);
    listwnd::PostToOwner(this, WM_FIELDFOCUS, 3, -1);
}

bool CMailTextViewWnd::focusNextPrevChild(bool) {
    // Tab stays with the viewer, which tells its owner instead.
    return false;
}

CMailSearchDlg::CMailSearchDlg(QWidget* parent) : CSearchDlg(parent) {
    const DialogUnits du =
        listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), postly::kSearchCaption, 230, 179);
    const struct {
        int id;
        int x, y, w, h;
    } places[] = {
        {static_cast<int>(IDC_TEXT), 60, 12, 160, 14},
        {platform::IDOK, 90, 35, 60, 14},
        {platform::IDCANCEL, 160, 35, 60, 14},
        {static_cast<int>(IDC_LABEL), 5, 14, 50, 15},
        {static_cast<int>(IDC_EXPLANATION), 10, 60, 210, 110},
    };
    for (const auto& place : places) {
        if (QWidget* item = listwnd::Item(this, place.id)) {
            item->setGeometry(du.Rect(place.x, place.y, place.w, place.h));
        }
    }
    if (QWidget* box = listwnd::Item(this, static_cast<int>(IDC_EXPLANATION))) {
        box->setObjectName(QString::number(IDC_MAIL_EXPLANATION));
    }
}

BOOL CMailSearchDlg::OnInitDialog() {
    const BOOL result = CSearchDlg::OnInitDialog();
    // The shared prompt shrinks by the box and 40 pixels, the mail's by the box and 20.
    if (!m_bShowExplanation) {
        // The base class must have run before this, because height() has to be the already reduced
        // height that the 20 pixels are added to.
        setFixedHeight(height() + 20);
    }
    return result;
}

CMailDateFindDlg::CMailDateFindDlg(QWidget* parent) : CDateFindDlg(parent) {
    m_nBadDateIcon = platform::MB_ICONWARNING;
}
