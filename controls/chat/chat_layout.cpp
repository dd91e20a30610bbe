// chat_layout.cpp: the lobby and room layouts at 96 and 120 dots per inch, and the two splitters
// that the member drags between the waiting-room users and the room lists, and between the
// conversation and the input line. Rectangles are (left, top, width, height).
#include "controls/chat/chat_ctrl.h"

#include "controls/chat/chat_toolbar.h"

#include "controls/chat/input_line.h"
#include "controls/chat/lobby_views.h"
#include "controls/chat/output_view.h"
#include "controls/chat/phrase_bar.h"
#include "controls/chat/picture_strip.h"
#include "controls/chat/room_views.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <algorithm>

namespace {

// A pane that does not exist is skipped, and a negative width or height becomes 0. The layouts
// rely on both: they place panes without checking them and collapse a pane by letting its size
// fall below zero.
void Place(QWidget* pane, int x, int y, int w, int h) {
    if (pane) {
        pane->setGeometry(x, y, std::max(w, 0), std::max(h, 0));
    }
}

} // namespace

int CChatCtrl::PlaceToolBar() {
    if (!m_pToolBar) {
        return 0;
    }
    m_pToolBar->SetButtonSize(m_bSmallToolbar);
    m_pToolBar->resize(width(), m_pToolBar->height());
    // The bar's height is asked for after the button size and width are set, so that it can
    // reflect both.
    const int h = m_pToolBar->BarHeight();
    Place(m_pToolBar, 0, height() - h, width(), h);
    return h;
}

int CChatCtrl::TitleHeight(const QWidget* title) const {
    if (!title) {
        return 0;
    }
    // The title gets one and a half text lines plus two pixels: a font height of 16 gives 16 + 8 +
    // 2 = 26.
    const int t = QFontMetrics(title->font()).height();
    return t + t / 2 + 2;
}

void CChatCtrl::LayoutLobby() {
    if (m_bLayoutOff) {
        return;
    }
    const int W = width();
    const int H = height();
    const int h = PlaceToolBar();
    const int T = TitleHeight(m_pLobbyTitle);
    Place(m_pLobbyTitle, 0, 0, W, T);
    const bool generalOrLive = m_nChatKind == 0 || m_nChatKind == 3;
    // B is the height at which the waiting users end and the room lists begin, by default a third
    // of the space below the title: H = 600 and T = 26 give 573 / 3 = 191. Chat kind 2 keeps this
    // whatever the room list setting says.
    int B = (H - T - 1) / 3;
    if (m_nChatKind == 1 || (generalOrLive && m_nRoomListSetting == 1)) {
        B = H - h + 1;
    } else if (generalOrLive && m_nRoomListSetting == 2) {
        // With B above the title's lower edge, LayoutForSplitter computes a height of -3 for the
        // waiting users, which Place turns into 0, and the room lists start right at T.
        B = T - 2;
    }
    if (m_nChatKind == 1 || (generalOrLive && m_nRoomListSetting == 1)) {
        Place(m_pWaitUserView, 0, T + 1, W, B - T - 1);
        if (m_pWaitUserView) {
            m_pWaitUserView->LayoutGrid();
        }
        Place(m_pRoomListView, 0, 0, 0, 0);
        Place(m_pRoomUserView, 0, 0, 0, 0);
        // An empty rectangle contains no point, so no drag can begin while the room lists are
        // collapsed.
        m_rectLobbySplitter = QRect();
    } else {
        // Each full layout puts the splitter back to its default; a position the member dragged it
        // to is not kept.
        m_nLobbySplitter = B;
        LayoutForSplitter(B);
    }
    update();
}

void CChatCtrl::LayoutRoom() {
    if (m_bLayoutOff) {
        return;
    }
    const int W = width();
    const int H = height();
    const int T = TitleHeight(m_pRoomTitle);
    Place(m_pRoomTitle, 0, 0, W, T);
    int R = W;
    if (m_nChatKind == 2 && m_pMemberList) {
        if (m_bParticipantsPane) {
            R = W - (m_session.IsNormalDpi() ? 160 : 190);
            m_pMemberList->show();
        } else {
            m_pMemberList->hide();
        }
    }
    int A = T;
    if (m_pPictureStrip) {
        if (m_bParticipantsPane) {
            const int S = m_pPictureStrip->StripHeight();
            Place(m_pPictureStrip, 0, T + 1, R, S + 4);
            m_pPictureStrip->show();
            A = T + S + 5;
        } else {
            m_pPictureStrip->hide();
        }
    }
    // The audience has no phrase bar: a height of 0 both frees its space and hides it below.
    const int P = m_pPhraseBar && !IsAudience() ? m_pPhraseBar->BarHeight() : 0;
    const int Y = H - PlaceToolBar() - P + 1;
    if (m_pPhraseBar) {
        Place(m_pPhraseBar, 0, Y, W, P);
        m_pPhraseBar->setVisible(P > 0);
    }
    if (m_pMemberList && m_bParticipantsPane) {
        Place(m_pMemberList, R + 1, A, W - R - 1, Y - A - 1);
        m_pMemberList->SetColumnWidths(W - R - 1, {5, 4});
    }
    // Without an input line the conversation reaches down to the phrase bar.
    int I = Y - 1;
    if (m_pInputLine) {
        const int t = QFontMetrics(m_pInputLine->font()).height();
        if (IsAudience()) {
            I = Y - 2 * t - 4;
            Place(m_pInputLine, 0, I, R, 2 * t + 3);
        } else {
            // Three text lines here, two for the audience. With Y = 546 and a font height of 16
            // the input line starts at 546 - 48 - 1 = 497 and is 48 high.
            I = Y - 3 * t - 1;
            Place(m_pInputLine, 0, I, R, 3 * t);
        }
    }
    m_nRoomSplitter = I;
    Place(m_pOutputView, 0, A + 1, R, I - A - 2);
    if (m_pOutputView) {
        m_pOutputView->SetColumnWidths();
    }
    m_rectRoomSplitter = QRect(0, I - 1, R, 4);
    update();
}

// Keeps room for the panes on both sides of a splitter. The limits themselves are excluded: in a
// room 600 high with the participants pane shown, y may run from 121 to 519. The lobby of chat
// kind 1 has no splitter to move.
bool CChatCtrl::AcceptsSplitterAt(int y) const {
    const int H = height();
    if (m_bInRoom) {
        return y < H - 80 && y > (m_bParticipantsPane ? 120 : 30);
    }
    return y < H - 50 && y > 30 && m_nChatKind != 1;
}

// Moves only the panes that touch the splitter. It reads the toolbar's height without placing the
// bar, so a full layout has to place it first. T, A and P are worked out as in LayoutRoom and must
// change together with it.
void CChatCtrl::LayoutForSplitter(int y) {
    const int W = width();
    const int H = height();
    const int h = m_pToolBar ? m_pToolBar->height() : 0;
    if (m_bInRoom) {
        const int T = TitleHeight(m_pRoomTitle);
        const int R = m_pMemberList && m_bParticipantsPane ? W - (m_session.IsNormalDpi() ? 160 : 190) : W;
        const int A = m_pPictureStrip && m_bParticipantsPane ? T + m_pPictureStrip->StripHeight() + 5 : T;
        const int P = m_pPhraseBar && !IsAudience() ? m_pPhraseBar->BarHeight() : 0;
        // The lower edge stays put while y moves: with H = 600, h = 30, P = 25 and y = 400 the
        // height is 145, ending at 545, just above the phrase bar.
        Place(m_pInputLine, 0, y, R, H - h - P + 1 - y - 1);
        Place(m_pOutputView, 0, A + 1, R, y - A - 2);
        if (m_pOutputView) {
            m_pOutputView->SetColumnWidths();
        }
        m_rectRoomSplitter = QRect(0, y - 1, R, 4);
        return;
    }
    const int T = TitleHeight(m_pLobbyTitle);
    Place(m_pWaitUserView, 0, T + 1, W, y - T - 1);
    if (m_pWaitUserView) {
        m_pWaitUserView->LayoutGrid();
    }
    const int R = W - (m_session.IsNormalDpi() ? 165 : 195);
    const int L = H - h - y - 1;
    m_rectLobbySplitter = QRect(0, y, W, 4);
    Place(m_pRoomListView, 0, y + 2, R, L);
    if (m_pRoomListView) {
        m_pRoomListView->SetColumnWidths();
    }
    Place(m_pRoomUserView, R + 1, y + 2, W - R - 1, L);
    if (m_pRoomUserView) {
        m_pRoomUserView->SetColumnWidths(W - R - 1, {5, 4});
    }
}

void CChatCtrl::UpdateCursor(QPoint point) {
    const bool lobbySplitter =
        m_nChatKind == 2 || ((m_nChatKind == 0 || m_nChatKind == 3) && m_nRoomListSetting == 0);
    const bool over =
        m_bInRoom ? m_rectRoomSplitter.contains(point) : lobbySplitter && m_rectLobbySplitter.contains(point);
    // The resize cursor stays during a drag even when the pointer leaves the splitter's strip.
    if (over || m_bDraggingLobby || m_bDraggingRoom) {
        setCursor(m_resizeCursor);
    } else {
        unsetCursor();
    }
}

void CChatCtrl::SplitterButtonDown(QPoint point) {
    if (m_bInRoom && m_rectRoomSplitter.contains(point)) {
        m_bDraggingRoom = true;
        m_nRoomSplitter = point.y();
        // With the mouse grabbed, moves and the release still arrive here when the pointer is over
        // a child pane or outside the control.
        grabMouse();
    } else if (!m_bInRoom && m_rectLobbySplitter.contains(point)) {
        m_bDraggingLobby = true;
        m_nLobbySplitter = point.y();
        grabMouse();
    }
}

// For callers that have no mouse event at hand: the point is taken from the cursor's present
// position.
void CChatCtrl::BeginSplitterDrag() {
    SplitterButtonDown(mapFromGlobal(QCursor::pos()));
}

void CChatCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SplitterButtonDown(event->position().toPoint());
    }
    Control::mousePressEvent(event);
}

void CChatCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    UpdateCursor(point);
    // The left button must be the only one held. A position outside the limits is skipped, so the
    // splitter waits at the last accepted place.
    if ((m_bDraggingLobby || m_bDraggingRoom) && event->buttons() == Qt::LeftButton &&
        AcceptsSplitterAt(point.y())) {
        (m_bDraggingLobby ? m_nLobbySplitter : m_nRoomSplitter) = point.y();
        LayoutForSplitter(point.y());
    }
}

void CChatCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_bDraggingLobby && !m_bDraggingRoom) {
        Control::mouseReleaseEvent(event);
        return;
    }
    // Which splitter was dragged is noted before the flags are cleared, since the new position is
    // stored afterwards.
    const bool lobby = m_bDraggingLobby;
    m_bDraggingLobby = false;
    m_bDraggingRoom = false;
    releaseMouse();
    const int y = event->position().toPoint().y();
    if (AcceptsSplitterAt(y)) {
        (lobby ? m_nLobbySplitter : m_nRoomSplitter) = y;
        LayoutForSplitter(y);
    }
    UpdateCursor(event->position().toPoint());
}
