// wait_room_faces.cpp: the lobby window's two faces: making and removing their panes, laying
// them out (the tool bar along the bottom, headers, lists, output and input), the two dividers
// the member drags, and what the panes ask of the lobby (clicks, member commands, focus, copy and
// paste).
#include "controls/reriv/lobbydlgs/lookup_dialogs.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"

#include "controls/reriv/reriv_ctrl.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/find_room_menu.h"
#include "controls/reriv/waitroom/lobby_panes.h"
#include "controls/reriv/waitroom/notice_dialogs.h"
#include "controls/reriv/waitroom/phrase_bar.h"
#include "controls/reriv/waitroom/picture_strip.h"
#include "controls/reriv/waitroom/room_panes.h"
#include "controls/reriv/waitroom/slash_command.h"
#include "controls/reriv/waitroom/wait_room_toolbar.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <array>

namespace reriv {

namespace {

// Builds, lays out and removes the panes of the lobby window's two faces, the waiting room and the
// game room, and handles the divider drag between them. A null pane pointer means the pane does
// not exist, and the create, layout and command methods test for that. A full layout computes the
// divider's place and stores it, while a drag changes the stored place and lays out only the panes
// beside it. inRoom_ selects which face a layout or drag works on.
constexpr std::array<int, 5> kRoomWeights{3, 2, 6, 2, 15};
constexpr std::array<int, 2> kMemberWeights{5, 4};
constexpr std::array<int, 2> kOutputWeights{1, 5};

// A pane that does not exist is skipped, so a layout can run with part of a face. Sizes that come
// out negative in a very small window are raised to 0.
void Place(QWidget* pane, const PaneRect& rect) {
    if (pane) {
        pane->setGeometry(rect.x, rect.y, std::max(rect.w, 0), std::max(rect.h, 0));
    }
}

// Takes the pointer by reference so the member itself becomes null; the create methods rely on
// that to build the pane again.
template <typename T> void DestroyPane(T*& pane) {
    delete pane;
    pane = nullptr;
}

int TextHeight(const QWidget* window) {
    return window ? QFontMetrics(window->font()).height() : 0;
}

} // namespace

// Builds only the panes that are null, so calling it on a complete face creates no second set.
void CWaitRoomWnd::CreateLobbyPanes() {
    if (!countHeader_) {
        countHeader_ = new CLobbyCountHeader(*this);
    }
    if (!waitMembers_) {
        waitMembers_ = new CWaitMemberListView(*this);
    }
    if (!roomList_) {
        roomList_ = new CRoomListView(*this);
    }
    if (!roomMembers_) {
        roomMembers_ = new CRoomMemberListView(*this);
    }
    for (QWidget* pane :
         std::initializer_list<QWidget*>{countHeader_, waitMembers_, roomList_, roomMembers_}) {
        pane->show();
    }
    CreateLobbyFace();
}

void CWaitRoomWnd::DestroyLobbyPanes() {
    DestroyPane(countHeader_);
    DestroyPane(waitMembers_);
    DestroyPane(roomList_);
    DestroyPane(roomMembers_);
    // DividerHit reads a band of height 0 as no divider, so no drag can start on a removed face.
    lobbyBand_ = {};
}

void CWaitRoomWnd::CreateRoomPanes() {
    if (!roomHeader_) {
        roomHeader_ = new CRoomHeaderStatic(*this);
    }
    if (!strip_) {
        strip_ = new CChatPictureStrip(*this);
    }
    // Any value other than "1" hides the pictures. The strip itself is still created, and only its
    // visibility depends on this flag.
    picturesShown_ = session_.ReadInfo("PIC_STATE", "1") == "1";
    if (!output_) {
        output_ = new CLobbyOutputView(*this);
    }
    if (!input_) {
        input_ = new CLobbyInputEdit(*this);
    }
    if (!phraseBar_) {
        phraseBar_ = new CChatPhraseBar(*this);
    }
    if (!memberTable_) {
        memberTable_ = std::make_unique<CRoomMemberTable>();
    }
    // The strip is left out because LayoutRoom decides whether it is shown.
    for (QWidget* pane : std::initializer_list<QWidget*>{roomHeader_, output_, input_, phraseBar_}) {
        pane->show();
    }
    input_->setFocus();
}

void CWaitRoomWnd::DestroyRoomPanes() {
    memberTable_.reset();
    if (phraseBar_) {
        // The hover must be released while the bar still exists, so this comes before its
        // deletion.
        phraseBar_->ReleaseHover();
    }
    DestroyPane(phraseBar_);
    DestroyPane(strip_);
    DestroyPane(roomHeader_);
    DestroyPane(output_);
    DestroyPane(input_);
    roomBand_ = {};
}

void CWaitRoomWnd::RebuildLobbyFace() {
    DestroyLobbyPanes();
    CreateLobbyPanes();
    LayoutLobby();
}

// Not a plain getter: it also sets the button size and docks the tool bar. The current width is
// applied before BarHeight is read, so the height belongs to that width. With a window height of
// 400 and a bar of 28, the bar goes to y 372. Without a tool bar the result is 0.
int CWaitRoomWnd::ToolbarHeight() {
    if (!toolbar_) {
        return 0;
    }
    toolbar_->SetButtonSize(smallToolbar_);
    toolbar_->setGeometry(0, toolbar_->y(), width(), toolbar_->height());
    const int Ht = toolbar_->BarHeight();
    toolbar_->setGeometry(0, height() - Ht, width(), Ht);
    return Ht;
}

void CWaitRoomWnd::LayoutLobby() {
    const int Ht = ToolbarHeight();
    const LobbyLayout layout = ComputeLobbyLayout(width(), height(), Ht, TextHeight(countHeader_),
                                                  listDestination_, !session_.IsSmallFonts());
    // The computed place replaces the stored one, so a full layout, such as after a resize, gives
    // up the position the member had dragged the divider to.
    lobbyDivider_ = layout.divider.y;
    Place(countHeader_, layout.countHeader);
    Place(waitMembers_, layout.waitingMembers);
    Place(roomList_, layout.rooms);
    Place(roomMembers_, layout.roomMembers);
    lobbyBand_ = layout.divider;
    if (roomList_) {
        roomList_->SetColumnWidths(layout.rooms.w, kRoomWeights);
    }
    if (roomMembers_) {
        roomMembers_->SetColumnWidths(layout.roomMembers.w, kMemberWeights);
    }
    RepaintControl();
}

// Panes that do not exist count as height 0. Reading the metrics also docks the tool bar, through
// ToolbarHeight.
RoomMetrics CWaitRoomWnd::CurrentRoomMetrics() {
    return RoomMetrics{.toolbarHeight = ToolbarHeight(),
                       .headerTextHeight = TextHeight(roomHeader_),
                       .stripHeight = strip_ ? strip_->BoxHeight() : 0,
                       .picturesShown = strip_ != nullptr && picturesShown_,
                       .barHeight = phraseBar_ ? CChatPhraseBar::kHeight : 0,
                       .inputTextHeight = TextHeight(input_)};
}

void CWaitRoomWnd::LayoutRoom() {
    const RoomLayout layout = ComputeRoomLayout(width(), height(), CurrentRoomMetrics());
    // In the room the divider is stored as the top of the input pane, which replaces a dragged
    // position in the same way as in LayoutLobby.
    roomDivider_ = layout.input.y;
    Place(roomHeader_, layout.header);
    if (strip_) {
        Place(strip_, layout.strip);
        strip_->setVisible(layout.stripShown);
    }
    Place(phraseBar_, layout.bar);
    Place(input_, layout.input);
    Place(output_, layout.output);
    roomBand_ = layout.divider;
    if (output_) {
        output_->SetColumnWidths(layout.output.w, kOutputWeights);
    }
    RepaintControl();
}

// Passes the stored divider to the layout and moves only the panes that depend on it; headers,
// picture strip and phrase bar keep their places. Unlike the full layouts it does not write the
// divider back.
void CWaitRoomWnd::LayoutForDivider() {
    if (inRoom_) {
        const RoomLayout layout = ComputeRoomLayout(width(), height(), CurrentRoomMetrics(), roomDivider_);
        Place(input_, layout.input);
        Place(output_, layout.output);
        roomBand_ = layout.divider;
    } else {
        const LobbyLayout layout =
            ComputeLobbyLayout(width(), height(), ToolbarHeight(), TextHeight(countHeader_), listDestination_,
                               !session_.IsSmallFonts(), lobbyDivider_);
        Place(waitMembers_, layout.waitingMembers);
        Place(roomList_, layout.rooms);
        Place(roomMembers_, layout.roomMembers);
        lobbyBand_ = layout.divider;
    }
    RepaintControl();
}

void CWaitRoomWnd::LayoutCurrentFace() {
    if (inRoom_) {
        LayoutRoom();
    } else {
        LayoutLobby();
    }
}

void CWaitRoomWnd::resizeEvent(QResizeEvent*) {
    LayoutCurrentFace();
}

bool CWaitRoomWnd::DividerHit(int y) const {
    const PaneRect band = DividerBand();
    // The waiting room has a divider to drag only with list destination 0.
    if (band.h == 0 || (!inRoom_ && listDestination_ != 0)) {
        return false;
    }
    // The lower edge is outside the band: with y 200 and height 4, rows 200 to 203 hit and 204
    // does not.
    return y >= band.y && y < band.y + band.h;
}

void CWaitRoomWnd::StartDividerDrag(int y) {
    if (inRoom_) {
        draggingRoom_ = true;
        roomDivider_ = y;
    } else {
        draggingLobby_ = true;
        lobbyDivider_ = y;
    }
    // With the mouse grabbed, moves and the release arrive here even when the pointer is over a
    // pane or outside the window. DragDividerTo releases it.
    grabMouse();
}

void CWaitRoomWnd::DragDividerTo(int y, bool finished) {
    // The drag ends before the position is checked, so letting go at a refused place still frees
    // the mouse, and the divider stays at the last accepted position.
    if (finished) {
        draggingLobby_ = draggingRoom_ = false;
        releaseMouse();
    }
    if (!AcceptsDivider(inRoom_, strip_ != nullptr && picturesShown_, y, height())) {
        return;
    }
    (inRoom_ ? roomDivider_ : lobbyDivider_) = y;
    LayoutForDivider();
}

void CWaitRoomWnd::mousePressEvent(QMouseEvent* event) {
    const int y = static_cast<int>(event->position().y());
    if (event->button() == Qt::LeftButton && DividerHit(y)) {
        StartDividerDrag(y);
    }
}

void CWaitRoomWnd::mouseMoveEvent(QMouseEvent* event) {
    const int y = static_cast<int>(event->position().y());
    // The comparison is exact, so a move with a second button held down does not drag.
    if ((draggingLobby_ || draggingRoom_) && event->buttons() == Qt::LeftButton) {
        DragDividerTo(y, false);
    }
    setCursor(DividerHit(y) || draggingLobby_ || draggingRoom_ ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void CWaitRoomWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && (draggingLobby_ || draggingRoom_)) {
        DragDividerTo(static_cast<int>(event->position().y()), true);
    }
}

// Has a side effect: an open input box is brought to the front when it holds the click back. The
// busy test comes first, so a busy lobby raises nothing.
bool CWaitRoomWnd::AcceptsListClicks() {
    if (busy_) {
        return false;
    }
    if (inputBox_) {
        inputBox_->raise();
        inputBox_->activateWindow();
        return false;
    }
    // The record list dialog, which also holds clicks back, is not part of this build yet.
    return !lookups_->ForwardPagedList();
}

void CWaitRoomWnd::UserCommand(int action, const std::string& id) {
    switch (action) {
    case 0:
        // The posted command carries no id, so the id is stored in the lobby before the post; the
        // search in action 2 does the same and adds its kind.
        SetHandOver(id);
        PostMessage(WM_COMMAND, LobbyCommand::Invite);
        break;
    case 1:
        CLobbySlashCommand(this).SendUserRequest(73, id.c_str());
        break;
    case 2:
        SetHandOver(id);
        searchKind_ = 4;
        PostMessage(WM_COMMAND, LobbyCommand::Search);
        break;
    default:
        break;
    }
}

void CWaitRoomWnd::DoMemo(const std::string& id) {
    control_.FireDoMemo(id);
}

void CWaitRoomWnd::FocusInputLine() {
    if (input_) {
        input_->setFocus();
    }
}

void CWaitRoomWnd::CopyFromOutput() {
    // Copies only while the output has the focus, so a copy command meant for another pane is
    // ignored here; pasting follows the same rule for the input line.
    if (output_ && output_->hasFocus()) {
        output_->OnCopy();
    }
}

void CWaitRoomWnd::PasteIntoInput() {
    if (input_ && input_->hasFocus()) {
        input_->PasteLine();
    }
}

bool CWaitRoomWnd::OutputScrollLocked() const {
    return output_ && output_->ScrollLock();
}

void CWaitRoomWnd::OpenFindRoom(int menuCommand) {
    if (toolbar_) {
        toolbar_->OnMenuCommand(menuCommand);
    }
}

CFindRoomDlg* CWaitRoomWnd::FindRoom() const {
    // Null when the tool bar or its find menu does not exist, so callers must test the result.
    return toolbar_ && toolbar_->FindMenu() ? toolbar_->FindMenu()->Dialog() : nullptr;
}

void CWaitRoomWnd::CloseJoinDialog() {
    if (toolbar_) {
        toolbar_->CloseJoinDialog();
    }
}

void CWaitRoomWnd::CloseFindRoom() {
    if (toolbar_) {
        toolbar_->CloseFindMenu();
    }
}

void CWaitRoomWnd::RepaintControl() {
    control_.update();
    update();
}

} // namespace reriv
