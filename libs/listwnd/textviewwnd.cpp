// textviewwnd.cpp: the text pane's keys, clicks, line steps, dropped files and search.
#include "listwnd/textviewwnd.h"

#include "listwnd/keywordfinddlg.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/owner_link.h"
#include "listwnd/profile_events.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocument>
#include <QUrl>
#include <cstring>

namespace {

// "안내" (information), "문서 검색이 끝났습니다." (the search reached the end),
// "메모리가 부족해서 볼 수 없습니다." (not enough memory to show it)
constexpr char kInfo[] = "\xBE\xC8\xB3\xBB";
constexpr char kSearchEnded[] =
    "\xB9\xAE\xBC\xAD \xB0\xCB\xBB\xF6\xC0\xCC \xB3\xA1\xB3\xB5\xBD\xC0\xB4\xCF\xB4\xD9.";
constexpr char kNoMemory[] =
    "\xB8\xDE\xB8\xF0\xB8\xAE\xB0\xA1 \xBA\xCE\xC1\xB7\xC7\xD8\xBC\xAD \xBA\xBC \xBC\xF6 "
    "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";

} // namespace

CTextViewWnd::CTextViewWnd() {
    // Replaces the 400 ms that the member starts with; it is the time a right click waits before
    // it counts as single.
    m_nDoubleClickTime = listwnd::ReadDoubleClickTime();
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setAcceptDrops(true);
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        const Qt::Orientation orientation = bar->orientation();
        // Qt emits actionTriggered after it has moved the slider position but before value()
        // follows. Inside the handler value() is therefore still the old position, and setting the
        // slider back to it cancels the step.
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar, orientation](int action) {
            if (action == QAbstractSlider::SliderSingleStepAdd && !OnLineStep(orientation)) {
                bar->setSliderPosition(bar->value());
            }
        });
    }
}

// Has to be defined in this file, where CKeywordFindDlg is a complete type; the header only
// declares it, and unique_ptr needs the full type to delete it.
CTextViewWnd::~CTextViewWnd() {
    m_pFindDlg.reset();
}

BOOL CTextViewWnd::Create(QWidget* parent, UINT id, DWORD) {
    if (!parent) {
        return FALSE;
    }
    m_nId = id;
    setParent(parent);
    setObjectName(QString::number(id));
    setGeometry(0, 0, 0, 0);
    // setParent() hides a widget, so it must be shown again. With its empty geometry it covers
    // nothing until the owner places it.
    show();
    return TRUE;
}

void CTextViewWnd::PostToOwner(UINT msg, WPARAM wParam, LPARAM lParam) {
    listwnd::PostToOwner(this, msg, wParam, lParam);
}

void CTextViewWnd::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (key == Qt::Key_Escape) {
        PostToOwner(WM_VIEWESCAPE, m_nId, 0);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The last parameter is the direction: 1 for the next item, -1 with Shift for the previous
        // one.
        PostToOwner(WM_VIEWSTEP, m_nId, (mods & Qt::ShiftModifier) ? -1 : 1);
    } else if (key == Qt::Key_F && (mods & Qt::ControlModifier)) {
        // Posted to the pane itself, so WindowProc() opens the dialog after this key event has
        // finished.
        PostMessage(WM_FINDCOMMAND, 1, 1);
    } else if (mods & Qt::AltModifier) {
        if (key == Qt::Key_L) {
            PostToOwner(WM_COMMAND, ID_CAPTURE_START, 0);
        } else if (key == Qt::Key_C) {
            PostToOwner(WM_COMMAND, ID_CAPTURE_STOP, 0);
        }
    }
    // Runs for the keys handled above as well; in a read-only pane Return changes no text.
    QTextEdit::keyPressEvent(event);
}

// Each press toggles the pending state. The first one sets it and starts the timer; a second one
// within that time clears it but leaves the timer running, and WindowProc() then finds nothing to
// report.
void CTextViewWnd::OnRightButtonDown() {
    m_bRightPending = !m_bRightPending;
    if (m_bRightPending) {
        // A timer left over from a cancelled pair could otherwise fire early for this new click.
        KillTimer(kRightClickTimer);
        SetTimer(kRightClickTimer, static_cast<UINT>(m_nDoubleClickTime));
    }
}

void CTextViewWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        OnRightButtonDown();
    }
    QTextEdit::mousePressEvent(event);
}

// Qt delivers the second press of a double click as this event instead of a mouse press, so
// OnRightButtonDown() does not see it and the pending click has to be cleared here.
void CTextViewWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // A double click is no single click: the pending one is dropped.
        m_bRightPending = FALSE;
        PostToOwner(WM_VIEWESCAPE, m_nId, 0);
    } else if (event->button() == Qt::LeftButton) {
        PostToOwner(WM_VIEWSTEP, m_nId, 1);
    }
    QTextEdit::mouseDoubleClickEvent(event);
}

// Compares the bar's position with the one recorded at the last accepted step in the same
// direction, and records it when it differs. At a maximum of 50 the first step down stores 50 and
// passes; the next finds 50 again and is refused. The stored values start at -1, which lets the
// first step through. Each call can change this state, so ask only once per step.
BOOL CTextViewWnd::OnLineStep(Qt::Orientation orientation) {
    const bool vertical = orientation == Qt::Vertical;
    int& last = vertical ? m_nLastVertical : m_nLastHorizontal;
    const int position = (vertical ? verticalScrollBar() : horizontalScrollBar())->value();
    if (position == last) {
        return FALSE;
    }
    last = position;
    return TRUE;
}

// Any URL is welcomed here; whether it is a local file and whether the drop switch is on is
// decided only at the drop.
void CTextViewWnd::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        return;
    }
    QTextEdit::dragEnterEvent(event);
}

// Qt asks again while the drag moves, so URLs must be accepted here too; otherwise the text edit's
// own handler would decide about them.
void CTextViewWnd::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        return;
    }
    QTextEdit::dragMoveEvent(event);
}

bool CTextViewWnd::event(QEvent* event) {
    const bool result = QTextEdit::event(event);
    // Read-only text takes no drops by default; files are taken whatever the mode.
    if (event->type() == QEvent::ReadOnlyChange) {
        viewport()->setAcceptDrops(true);
    }
    return result;
}

void CTextViewWnd::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) {
        QTextEdit::dropEvent(event);
        return;
    }
    QStringList paths;
    // Web addresses and other URLs that are not local files are left out; if nothing remains,
    // OnDropFiles() returns at once.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    OnDropFiles(paths);
    event->acceptProposedAction();
}

void CTextViewWnd::OnDropFiles(const QStringList& paths) {
    if (!m_bDropFiles || paths.isEmpty()) {
        return;
    }
    QFile file(paths.first());
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    // Checked before reading, so an oversized file is not loaded into memory. A file of exactly
    // 16777216 bytes is still shown.
    if (file.size() > kMaxDropBytes) {
        platform::MessageBox(this, kNoMemory, kInfo, platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    const QByteArray bytes = file.readAll();
    // Bounded by the byte count, so a file without a zero byte is taken whole; the bytes "ab",
    // zero, "cd" give a length of 2.
    const std::size_t length = ::strnlen(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    setPlainText(platform::FromCp949(std::string_view(bytes.constData(), length)));
}

// Kind 2 closes the dialog, kind 1 with detail 1 opens it or brings it to the front, and kind 1
// with another detail searches on. Closing destroys the dialog immediately, so a direct call from
// one of the dialog's own methods would delete it while that method is still running; a posted
// WM_FINDCOMMAND avoids this.
void CTextViewWnd::OnFindCommand(WPARAM kind, LPARAM detail) {
    if (kind == 2) {
        m_pFindDlg.reset();
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        // textCursor() returns a copy, so the cleared selection takes effect only when the cursor
        // is set again.
        setTextCursor(cursor);
        setFocus();
    } else if (kind == 1 && detail == 1) {
        if (m_pFindDlg) {
            m_pFindDlg->activateWindow();
            m_pFindDlg->setFocus();
            return;
        }
        m_pFindDlg = std::make_unique<CKeywordFindDlg>(this);
        // The cast gives null when the parent does not implement CProfileEvents, and Create() then
        // receives that null.
        m_pFindDlg->Create(this, dynamic_cast<CProfileEvents*>(parentWidget()));
    } else if (kind == 1) {
        FindNext();
    }
}

// Keeps the search going between calls in m_nRangeStart and m_nRangeEnd, which hold the last match
// after a hit. A start of -1 or a changed text begins again at the top. In "abab" a search for
// "ab" first finds 0 to 2, then goes on from 3 and therefore misses the match at 2.
void CTextViewWnd::FindNext() {
    if (!m_pFindDlg) {
        return;
    }
    const std::string text = m_pFindDlg->GetText();
    if (m_nRangeStart == -1 || text != m_strLastSearch) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
        m_nRangeStart = 0;
        m_nRangeEnd = -1;
    } else {
        // One character behind the last match: a match right behind it is skipped.
        m_nRangeStart = m_nRangeEnd + 1;
        // The count includes the document's closing paragraph mark, so 13 characters of text count
        // as 14 and the last position is 13.
        m_nRangeEnd = document()->characterCount() - 1;
    }
    m_strLastSearch = text;
    // An empty text ends without a message. It has already been stored as the last search, so the
    // next real text counts as changed and starts at the top.
    if (text.empty()) {
        return;
    }
    QTextDocument::FindFlags flags;
    if (m_pFindDlg->WholeWord()) {
        flags |= QTextDocument::FindWholeWords;
    }
    if (m_pFindDlg->MatchCase()) {
        flags |= QTextDocument::FindCaseSensitively;
    }
    const QTextCursor found = document()->find(platform::FromCp949(text), m_nRangeStart, flags);
    // A fresh search has an end of -1, which means no limit.
    if (!found.isNull() && (m_nRangeEnd < 0 || found.selectionEnd() <= m_nRangeEnd)) {
        m_nRangeStart = found.selectionStart();
        m_nRangeEnd = found.selectionEnd();
        setTextCursor(found);
        return;
    }
    m_nRangeStart = -1;
    platform::MessageBox(this, kSearchEnded, kInfo, platform::MB_OK | platform::MB_ICONINFORMATION);
    // Tested again because a close command handled while the message box was open would have
    // destroyed the dialog.
    if (m_pFindDlg) {
        m_pFindDlg->activateWindow();
        m_pFindDlg->setFocus();
    }
}

LRESULT CTextViewWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_TIMER:
        if (wParam == kRightClickTimer && m_bRightPending) {
            // The timer is not stopped here; clearing the flag keeps a further tick from posting a
            // second click.
            m_bRightPending = FALSE;
            PostToOwner(WM_VIEWRCLICK, m_nId, 0);
        }
        return 0;
    case WM_FINDCOMMAND:
        OnFindCommand(wParam, lParam);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: {
        const bool vertical = msg == WM_VSCROLL;
        QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
        if (LOWORD(wParam) == SB_LINEUP) {
            bar->setValue(bar->value() - bar->singleStep());
        } else if (LOWORD(wParam) == SB_LINEDOWN && OnLineStep(vertical ? Qt::Vertical : Qt::Horizontal)) {
            // setValue() does not emit actionTriggered, so the handler from the constructor stays
            // out of this path and OnLineStep() is asked just once per message.
            bar->setValue(bar->value() + bar->singleStep());
        }
        return 0;
    }
    default:
        return 0;
    }
}
