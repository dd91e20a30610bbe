// note_dlg.cpp: the note, the wait box and their routines.
#include "controls/memo/note_dlg.h"

#include "controls/memo/core/memo_ids.h"
#include "controls/memo/core/memo_texts.h"
#include "controls/memo/memo_icons.h"
#include "controls/memo/memo_modal.h"
#include "platform/text/cp949.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

constexpr UINT_PTR kTimer = 1;
constexpr int kWidth = 180;
constexpr int kHeight = 44;
constexpr int kTextTop = 6;

// The guarded pointer turns null when the box is deleted, so the next ShowWaitBox makes a new one
// instead of using a dead one.
QPointer<CNoteDlg>& TheWaitBox() {
    static QPointer<CNoteDlg> box;
    return box;
}

// Uses the owner's frame if the owner is visible, else the free area of the screen; with neither,
// the widget stays where it is. An owner centred at (500, 300) puts a 180 by 44 note at (410,
// 278).
void CentreOn(QWidget& widget, const QWidget* owner) {
    QRect area;
    if (owner && owner->isVisible()) {
        area = owner->frameGeometry();
    } else if (const QScreen* screen = widget.screen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) {
        widget.move(area.center() - QPoint(widget.width() / 2, widget.height() / 2));
    }
}

} // namespace

// A kind other than 1 or 2 gets the standard icon. Build runs last because it reads the mode, the
// icon and the text.
CNoteDlg::CNoteDlg(const std::string& text, int kind, QWidget* parent)
    : CDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_bWait(false), m_nKind(kind), m_strText(text) {
    m_nIcon = kind == 1 ? memoid::kIconNoteKind1 : kind == 2 ? memoid::kIconNoteKind2 : memoid::kIconNote;
    Build();
}

CNoteDlg::CNoteDlg(QWidget* parent) : CDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_bWait(true) {
    m_nIcon = memoid::kIconWait;
    m_strText = memotext::kWaitDefault;
    Build();
}

void CNoteDlg::Build() {
    setObjectName(m_bWait ? "140wait" : "140");
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
    m_pIcon = new QLabel(this);
    m_pIcon->setObjectName("217");
    m_pIcon->setGeometry(6, 6, 32, 32);
    m_pText = new QLabel(this);
    m_pText->setObjectName("213");
    m_pText->setWordWrap(true);
    m_pText->setAttribute(Qt::WA_TranslucentBackground);
    m_pText->setFocusPolicy(Qt::NoFocus);
    m_pIcon->setPixmap(MemoIcon(m_nIcon).pixmap(32, 32));
    PlaceText();
}

int CNoteDlg::TextTop() const {
    return m_pText->y();
}

// A CP949 Hangul syllable takes two bytes, so 14 syllables are 28 bytes and still count as one
// line: top 12, height 18. One byte more gives top 6 and height 32, room for wrapping.
void CNoteDlg::PlaceText() {
    const bool oneLine = m_strText.size() <= kOneLineBytes;
    m_pText->setGeometry(42, kTextTop + (oneLine ? 6 : 0), kWidth - 48, oneLine ? 18 : 32);
    m_pText->setText(platform::FromCp949(m_strText));
}

// A note starts its own countdown here. The wait box starts its timer in OpenWait, as it is shown
// again and again.
BOOL CNoteDlg::OnInitDialog() {
    if (!m_bWait) {
        SetTimer(kTimer, kNoteMs);
    }
    return TRUE;
}

LRESULT CNoteDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_TIMER || wParam != kTimer) {
        return 0;
    }
    // The timer is stopped before closing so that it acts once.
    KillTimer(kTimer);
    if (m_bWait) {
        CloseWait();
    } else {
        EndDialog(1);
    }
    return 0;
}

// Also keeps the text's position right when a new text has a different length.
void CNoteDlg::SetWaitText(const std::string& text) {
    m_strText = text.empty() ? std::string(memotext::kWaitDefault) : text;
    PlaceText();
}

void CNoteDlg::OpenWait(QWidget* owner, const std::string& text) {
    // While the box is shown a second call changes nothing. Otherwise a new owner would replace
    // m_pDisabled and the first one would stay disabled.
    if (m_bShown) {
        return;
    }
    m_pDisabled = owner;
    SetWaitText(text);
    CentreOn(*this, owner);
    show();
    raise();
    SetTimer(kTimer, kWaitMs);
    m_bShown = true;
    if (owner) {
        owner->setEnabled(false);
    }
}

// Reached from the timer, HideWaitBox and DestroyWaitBox; the shown mark makes a repeated call
// harmless. The owner is held by a guarded pointer, so one destroyed in the meantime is skipped.
void CNoteDlg::CloseWait() {
    if (!m_bShown) {
        return;
    }
    if (m_pDisabled) {
        m_pDisabled->setEnabled(true);
    }
    m_pDisabled = nullptr;
    KillTimer(kTimer);
    hide();
    m_bShown = false;
}

void CNoteDlg::paintEvent(QPaintEvent*) {
    PaintSmallPopup(*this);
}

void CNoteDlg::mouseReleaseEvent(QMouseEvent* event) {
    // A click dismisses a note but not the wait box, which must end through CloseWait to enable
    // its owner again.
    if (!m_bWait && event->button() == Qt::LeftButton) {
        EndDialog(1);
    }
}

void CNoteDlg::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // In wait mode these keys are swallowed, so the base class cannot close the box on them.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        if (!m_bWait) {
            EndDialog(1);
        }
        return;
    }
    CDialog::keyPressEvent(event);
}

void ShowNote(QWidget* owner, const std::string& text, int kind) {
    // The owner is the parent and may delete the note while it runs modally. The guarded pointer
    // is then null and the delete does nothing.
    QPointer<CNoteDlg> note = new CNoteDlg(text, kind, owner);
    note->setAttribute(Qt::WA_DeleteOnClose, false);
    CentreOn(*note, owner);
    RunMemoModal(*note);
    delete note.data();
}

void ShowWaitBox(QWidget* owner, const std::string& text) {
    QPointer<CNoteDlg>& box = TheWaitBox();
    // A box already shown keeps its text, owner and running timer.
    if (box && box->IsShownMark()) {
        return;
    }
    if (!box) {
        // The box outlives any one owner: it has no parent and keeps above its owner.
        box = new CNoteDlg(nullptr);
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    box->OpenWait(owner, text);
}

void HideWaitBox() {
    if (CNoteDlg* box = TheWaitBox()) {
        box->CloseWait();
    }
}

CNoteDlg* WaitBox() {
    return TheWaitBox();
}

void DestroyWaitBox() {
    QPointer<CNoteDlg>& box = TheWaitBox();
    if (box) {
        // Closing first enables the owner, which would otherwise stay disabled after the box is
        // gone.
        box->CloseWait();
        delete box.data();
    }
}
