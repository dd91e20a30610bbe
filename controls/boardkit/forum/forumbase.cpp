// forumbase.cpp: the forum base's two lists (forumbase.h): the upper list and its tool bar, the
// splitter, the forum's header, row and item requests, the upper list's searches and paging, copy,
// capture and print with the upper focus, and the tool-bar states.
#include "controls/boardkit/forum/forumbase.h"

#include "controls/boardkit/forum/forum_records.h"
#include "controls/boardkit/forum/forum_texts.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/datefinddlg.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/numberinputdlg.h"
#include "listwnd/searchdlg.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/clipboard/clipboard.h"
#include "platform/core/messages.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <cstdio>
#include <utility>

using namespace forum_text;

namespace {

// Runs two report lists in one control: the upper list, and below a draggable band the list base's
// own list for the open board. A request is sent with its kind in m_nPendingKind, and
// OnRequestReply uses that kind and m_bUpperActive to choose the list that takes the answer; a
// header answer leads on to the first page of rows. Board number 0 or m_bUpperTarget turns
// searches and pages to the upper list, while m_bUpperFocus turns copying and printing to it. The
// list base works on one set of column, key and board members, so the upper list's values are put
// in their place around calls to it.
constexpr std::size_t kKeyBytes = 15;

// The last cell gets its space too, so a row of a and b comes out as "a b " followed by the line
// end the caller gave.
std::string RowLine(CSortListCtrl* list, int row, const char* end) {
    std::string line;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        line += list->GetCellText(row, column);
        line += ' ';
    }
    return line + end;
}

} // namespace

// Searches depth first. An action that opens a submenu is not compared itself, and an action
// without a number reads as 0, so 0 is no usable id here.
QAction* CForumBase::FindCommand(QMenu& menu, int id) {
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = FindCommand(*sub, id)) {
                return found;
            }
        } else if (action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// The search starts afresh after a deletion, so a command that stands in several submenus is
// removed from each of them and no deleted action is touched again.
void CForumBase::RemoveCommand(QMenu& menu, int id) {
    while (QAction* action = FindCommand(menu, id)) {
        for (QObject* holder : action->associatedObjects()) {
            if (auto* widget = qobject_cast<QWidget*>(holder)) {
                widget->removeAction(action);
            }
        }
        delete action;
    }
}

CForumBase::CForumBase() {
    // No room is open at the start: the upper list is the target.
    m_nBoardNumber = 0;
}

CForumBase::~CForumBase() {
    DestroyUpperList();
}

int CForumBase::OnCreate() {
    // The derived control makes its own list windows; the board's are not made.
    const int result = CListBaseCtrl::OnCreate();
    // EndBandDrag writes this same profile entry, so the split survives a restart; 160 applies
    // until the band has been dragged.
    m_nUpperHeight = GetProfileInt("List Control", "List Height", 160);
    return result;
}

void CForumBase::OnDestroy() {
    CBbsCtrl::OnDestroy();
    DestroyUpperList();
}

// Can run twice, from OnDestroy and again from the destructor, as resetting an empty pointer does
// nothing. Code that may run afterwards has to test both pointers.
void CForumBase::DestroyUpperList() {
    m_pUpperToolbar.reset();
    m_pUpperList.reset();
}

LRESULT CForumBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Scrolling in the upper list asks for that list's next page, with its own keys and query;
    // requests from other senders pass on to the board.
    if (msg == WM_NEEDMOREROWS && wParam == IDC_UPPER_LIST) {
        RequestNextForumPage();
        return 0;
    }
    return CBbsCtrl::WindowProc(msg, wParam, lParam);
}

BOOL CForumBase::CreateForumListWindows(QWidget* parent, int bitmap, int count, int rowBitmap,
                                        const std::vector<std::string>& labels,
                                        const std::vector<std::string>& tips, BOOL withToolbar) {
    LOGFONT lf;
    ReadProfileFont("List Font", lf);
    const QFont listFont = QFontFromLogFont(lf);
    m_pUpperList = std::make_unique<CSortListCtrl>();
    if (!m_pUpperList->Create(parent, IDC_UPPER_LIST, LVS_SHOWSELALWAYS, &listFont)) {
        return FALSE;
    }
    // A rowBitmap of -1 means that the rows share the tool bar's picture. Without a readable
    // picture the list simply has no icons.
    const QPixmap rows(QString::fromStdString(TextToolbarBitmapPath(rowBitmap == -1 ? bitmap : rowBitmap)));
    if (!rows.isNull()) {
        m_pUpperList->CreateImageList(rows, 16, 1, Qt::white, TRUE);
        m_pUpperList->SetImageList(16, 15);
    }
    m_pUpperList->SetColors(m_clrListText, m_clrListBack, FALSE);
    m_pUpperList->show();
    // Opening a row does the same as the first button of the upper tool bar. The command is
    // posted, so it runs after the list has finished its own event handling.
    QObject::connect(m_pUpperList.get(), &QAbstractItemView::activated, this,
                     [this] { PostMessage(WM_COMMAND, IDC_UPPER_TOOLBAR + 1, 0); });
    // Without a selection GetLastSelected gives a negative row, which is raised to 0 here.
    QObject::connect(m_pUpperList.get(), &QAbstractItemView::clicked, this,
                     [this] { m_nUpperCurrentRow = std::max(m_pUpperList->GetLastSelected(), 0); });
    if (withToolbar) {
        m_pUpperToolbar = std::make_unique<CSvcToolBarCtrl>();
        m_pUpperToolbar->Create(parent, IDC_UPPER_TOOLBAR, 0);
        QPixmap strip(QString::fromStdString(TextToolbarBitmapPath(bitmap)));
        // A missing picture is replaced by a transparent strip of 16 pixels for each button, so
        // five buttons get 80 x 16 and keep their labels.
        if (strip.isNull()) {
            strip = QPixmap(16 * std::max(count, 1), 16);
            strip.fill(Qt::transparent);
        }
        m_pUpperToolbar->AddButtons(count, strip, &labels, {});
        m_pUpperToolbar->SetTips(tips);
        m_pUpperToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        m_pUpperToolbar->show();
        m_nUpperButtonCount = count;
    }
    Relayout();
    return TRUE;
}

// The upper list's own columns, rows and keys are the base's while it is worked on.
template <class F> void CForumBase::WithUpper(F&& work) {
    // During work() the plain members hold the upper list's values and the m_nUpper ones the lower
    // list's, so code inside must use the plain names. The current rows are not exchanged, which
    // is why OnRequestReply can pass m_nUpperCurrentRow from inside.
    std::swap(m_nKeyColumn, m_nUpperKeyColumn);
    std::swap(m_nRowsReceived, m_nUpperRowsReceived);
    std::swap(m_nLastKey, m_nUpperLastKey);
    std::swap(m_nCountColumn, m_nUpperCountColumn);
    std::swap(m_columnWidths, m_upperWidths);
    std::swap(m_columnTitles, m_upperTitles);
    work();
    // Repeats the exchanges above to undo them; a pair added to one block has to be added to the
    // other. This is not reached if work() throws, which would leave the two lists' values
    // exchanged.
    std::swap(m_nKeyColumn, m_nUpperKeyColumn);
    std::swap(m_nRowsReceived, m_nUpperRowsReceived);
    std::swap(m_nLastKey, m_nUpperLastKey);
    std::swap(m_nCountColumn, m_nUpperCountColumn);
    std::swap(m_columnWidths, m_upperWidths);
    std::swap(m_columnTitles, m_upperTitles);
}

CSortListCtrl* CForumBase::FocusList() const {
    return m_bUpperFocus && m_pUpperList ? m_pUpperList.get() : ReportList();
}

// Requests.

void CForumBase::SendRequest(const std::string& text, int kind) {
    // The kind is set before the record goes out, because OnRequestReply has nothing else to tell
    // a header from a page of rows.
    m_nPendingKind = kind;
    TakeLock();
    PutRecord(text, 'U');
}

// A refused request ends in a message with nothing sent: the lock is not taken and the pending
// kind stays as it was. The result tells the caller whether an answer is to be expected.
bool CForumBase::SendBounded(const std::optional<std::string>& request) {
    if (!request) {
        ShowMessage(kTooLong, platform::MB_ICONINFORMATION);
        return false;
    }
    SendRequest(*request, kItemRequest);
    return true;
}

// The lock is given up first because SendRequest takes it again for the header.
void CForumBase::RequestHeader() {
    ReleaseLock();
    RequestForumHeader(m_nBoardNumber);
}

void CForumBase::RequestForumHeader(int board) {
    m_bUpperActive = board == 0;
    SendRequest(forum::HeaderRequest(board), kBoardHeader);
}

void CForumBase::RequestList(int position, int) {
    RequestForumList(position, 'C');
}

void CForumBase::RequestForumList(int position, char) {
    // With no board open the upper list is the only one to ask for; with one open, m_bUpperTarget
    // has to be set to reach it.
    if (m_bUpperTarget || m_nBoardNumber == 0) {
        m_bUpperActive = true;
        // The current row is put on the last row held so far, or 0 for an empty list, and the
        // count of received rows starts again; ReceiveRows is given both when the page arrives.
        m_nUpperCurrentRow = m_pUpperList ? std::max(m_pUpperList->GetItemCount() - 1, 0) : 0;
        m_nUpperRowsReceived = 0;
        m_bPagePending = true;
        SendRequest(forum::UpperListRequest(m_nUpperQueryMode, m_strUpperQueryWord, position), kListPage);
        return;
    }
    m_bUpperActive = false;
    m_nCurrentRow = ReportList() ? std::max(ReportList()->GetItemCount() - 1, 0) : 0;
    m_nRowsReceived = 0;
    m_bPagePending = true;
    SendRequest(forum::LowerListRequest(m_nQueryMode, m_strQueryWord, m_nBoardNumber, position), kListPage);
}

// The columns have to stand before rows can be filled in, so the first page is asked for only
// after the header's answer. Other kinds of request are left alone here.
void CForumBase::OnRequestReply() {
    const bool upper = m_bUpperActive && m_pUpperList;
    if (m_nPendingKind == kBoardHeader) {
        if (upper) {
            WithUpper([this] { SetupColumns(m_pUpperList.get()); });
        } else {
            SetupColumns(ReportList());
        }
        RequestForumList(0, 'C');
    } else if (m_nPendingKind == kListPage) {
        if (upper) {
            WithUpper([this] { ReceiveRows(m_pUpperList.get(), m_nUpperCurrentRow); });
        } else {
            ReceiveRows(ReportList(), m_nCurrentRow);
        }
    }
}

void CForumBase::ReloadForumList() {
    m_nUpperQueryMode = 0;
    // The board number is 0 for the time of the two calls, so that both work on the upper list
    // while a board stays open. Clearing also resets m_bUpperTarget, so that flag could not do
    // this job. The old search word may wait until the end, since mode 0 does not send it.
    const int board = std::exchange(m_nBoardNumber, 0);
    ClearList();
    RequestForumList(0, 'C');
    m_nBoardNumber = board;
    m_strUpperQueryWord.clear();
}

// Also turns later searches and pages back to the open board by resetting m_bUpperTarget; a
// request meant for the upper list therefore has to go out before this call.
void CForumBase::ClearForumList() {
    m_bPagePending = false;
    m_bUpperTarget = false;
    m_nUpperRowsReceived = 0;
    m_nUpperCurrentRow = 0;
    if (m_pUpperList) {
        m_pUpperList->DeleteAllItems();
    }
}

void CForumBase::ClearList() {
    if (m_nBoardNumber == 0 || m_bUpperTarget) {
        ClearForumList();
        return;
    }
    CListBaseCtrl::ClearList();
}

void CForumBase::MoveInForumList() {
    // The zero board number sends a page request made during the move to the upper list; the open
    // board is put back afterwards. The key column goes in as a local, so the member keeps its
    // value.
    const int board = std::exchange(m_nBoardNumber, 0);
    int keyColumn = m_nUpperKeyColumn;
    int count = 0;
    MoveToItem(m_pUpperList.get(), keyColumn, count);
    m_nBoardNumber = board;
}

void CForumBase::RequestNextForumPage() {
    const int board = std::exchange(m_nBoardNumber, 0);
    // Besides the board number the last key is lent to the base, so that the page continues from
    // the upper list's last row and not from the lower one's.
    const int lastKey = std::exchange(m_nLastKey, m_nUpperLastKey);
    RequestNextPage(m_pUpperList.get(), m_nUpperKeyColumn, m_nUpperRowsReceived, m_nUpperQueryMode);
    m_nLastKey = lastKey;
    m_nBoardNumber = board;
}

void CForumBase::PopupSearchMenu(int menu, int position, bool upperTarget) {
    // The target is set before the menu opens, since the search commands chosen from it read this
    // flag to decide which list they search.
    m_bUpperTarget = upperTarget;
    PopupMenu(menu, position);
}

void CForumBase::SetQueryMode(int mode) {
    if (m_bUpperTarget) {
        m_nUpperQueryMode = mode;
        return;
    }
    CListBaseCtrl::SetQueryMode(mode);
}

void CForumBase::OnListOpen() {
    ViewSelected(TRUE);
}

// Reading an opinion.

std::string CForumBase::KeyOf(CSortListCtrl* list, std::size_t size) {
    // The test for a null list is needed: before the upper list exists, two null pointers would
    // compare equal and choose the upper values.
    const bool upper = list && list == m_pUpperList.get();
    // Works on a copy, so looking up a key does not move the current row.
    int row = upper ? m_nUpperCurrentRow : m_nCurrentRow;
    std::string key;
    GetCurrentKey(list, row, upper ? m_nUpperKeyColumn : m_nKeyColumn, key, size);
    return key;
}

std::string CForumBase::ColumnOf(CSortListCtrl* list, const std::string& heading) {
    const bool upper = list && list == m_pUpperList.get();
    int row = upper ? m_nUpperCurrentRow : m_nCurrentRow;
    // In list mode the selection goes before the current row; in text mode the row of the shown
    // opinion counts, whatever is selected.
    if (m_bListMode && list && list->GetLastSelected() >= 0) {
        row = list->GetLastSelected();
    }
    std::string text;
    GetColumnText(list, row, text, heading);
    return text;
}

// Step 0 opens what is selected in the list; another step moves that many rows from the opinion
// being read, and stops here if CanStep refuses.
void CForumBase::RequestItem(int step) {
    CSortListCtrl* list = ReportList();
    if (!list) {
        return;
    }
    std::string keys;
    if (step != 0) {
        if (!CanStep(step)) {
            return;
        }
        // Has to come before the row changes, while m_nCurrentRow is still that of the opinion on
        // show.
        SaveItemCache();
        m_nCurrentRow += step;
        MarkRead(FALSE);
        keys = KeyOf(list, kKeyBytes + 1);
        list->SelectRow(m_nCurrentRow, TRUE);
    } else {
        MarkRead(TRUE);
        const int focused = list->currentIndex().row();
        // The focused row is taken only if it is selected as well. With rows 3 and 5 selected and
        // the focus on 3, row 3 is current; with the focus on an unselected row, the last selected
        // one is.
        m_nCurrentRow = focused >= 0 && list->IsRowSelected(focused) ? focused : list->GetLastSelected();
        int row = m_nCurrentRow;
        // The added 1 leaves room for the terminating zero, which the bounds in forum_records.h do
        // not count. The row is passed as a copy, so that m_nCurrentRow stays as chosen above.
        if (GetSelectedKeys(list, row, m_nKeyColumn, keys, forum::kKeysBound + 1, TRUE) == 2) {
            m_bSkipCacheOnce = true;
        }
    }
    if (keys.empty()) {
        return;
    }
    // The pictures and text of the previous opinion go first, whether the new one comes from the
    // cache or from the host; with no key the function has already returned and they stay.
    m_arrPictureNames.clear();
    ClearPicture();
    ResetTextView(0);
    // An opinion found in the cache is announced by a message and needs no request, so the lock is
    // not taken for it. The asking text appears only when a request really went out.
    if (LoadItemCache(keys)) {
        FireSendMsg(1, WM_HOSTCOMMAND, '5', 0, 1);
    } else if (SendBounded(forum::ItemRequest(m_nBoardNumber, keys))) {
        FireDispPane(kAskingText);
    }
    PlayPrompt("Content Display Wave File", TRUE);
}

void CForumBase::StepPicture(int) {
    const std::string key = KeyOf(ReportList(), kKeyBytes + 1);
    if (!key.empty()) {
        SendBounded(forum::PictureRequest(m_nBoardNumber, key));
    }
}

// Windows and layout.

void CForumBase::ShowListWindows(BOOL show) {
    CListBaseCtrl::ShowListWindows(show);
    // The casts give the two pointers one common type, which the braced list needs. Either may be
    // null: the tool bar is optional and the list may not have been made yet.
    for (QWidget* window :
         {static_cast<QWidget*>(m_pUpperList.get()), static_cast<QWidget*>(m_pUpperToolbar.get())}) {
        if (window) {
            window->setVisible(show);
        }
    }
}

void CForumBase::ShowTextWindows(BOOL show) {
    CListBaseCtrl::ShowTextWindows(show);
    // Opinions are read with the list tool bar; there is no text tool bar.
    if (show && ListToolbar()) {
        ListToolbar()->show();
    }
}

void CForumBase::CreateTextToolbar(const std::vector<std::string>&, const std::vector<std::string>&) {
    AdjustTextToolbar();
    Relayout();
}

// The list tool bar serves as the text tool bar, so its height is the answer: at least
// m_nButtonHeight, or 0 without a tool bar. The layouts and the band's limits are worked out from
// it.
void CForumBase::GetTextToolbarHeight(int& height) {
    height = 0;
    if (CSvcToolBarCtrl* toolbar = ListToolbar()) {
        height = std::max(toolbar->sizeHint().height(), m_nButtonHeight);
    }
}

void CForumBase::BackToList() {
    CBbsCtrl::BackToList();
    AdjustListToolbar();
}

void CForumBase::LayoutList() {
    CListBaseCtrl::LayoutList();
    if (!m_pUpperList) {
        // An empty band switches dragging off, as the mouse handlers test for it first.
        m_rcBand = QRect();
        return;
    }
    int h = 0;
    GetTextToolbarHeight(h);
    // With an upper height of 160 and a tool bar of 40 the list gets 160 - 40 - 3 = 117 pixels.
    // The tool bar starts at 111, the band covers 157 to 165 and the lower list begins at 166. In
    // a control 500 high that list gets 500 - 40 - 166 = 294, which leaves 40 free at the foot.
    const int upperHeight = std::max(m_nUpperHeight - h - 3, 0);
    m_pUpperList->setGeometry(0, 0, width(), upperHeight);
    if (m_pUpperToolbar) {
        m_pUpperToolbar->setGeometry(0, upperHeight - 6, width(), h);
        // The tool bar overlaps the last 6 pixels of the list, so it has to lie on top.
        m_pUpperToolbar->raise();
    }
    const int y = upperHeight + h + 9;
    m_rcBand = QRect(QPoint(0, y - 9), QPoint(width() - 1, y - 1));
    if (CSortListCtrl* list = ReportList()) {
        list->setGeometry(0, y, width(), std::max(height() - h - y, 0));
        list->setFocus();
    }
}

void CForumBase::LayoutText() {
    CListBaseCtrl::LayoutText();
    int h = 0;
    GetTextToolbarHeight(h);
    if (CSvcToolBarCtrl* toolbar = ListToolbar()) {
        toolbar->setGeometry(0, height() - h, width(), h);
    }
}

void CForumBase::mouseMoveEvent(QMouseEvent* event) {
    if (!m_bListMode || m_rcBand.isNull()) {
        CListBaseCtrl::mouseMoveEvent(event);
        return;
    }
    const int y = event->position().toPoint().y();
    // The cursor keeps its splitter shape during a drag even where the pointer has left the band,
    // as it does beyond the limits.
    if (m_bBandDragging || m_rcBand.contains(event->position().toPoint())) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
    int h = 0;
    GetTextToolbarHeight(h);
    // Outside the limits the band stays at its last allowed place. Only the band and its overlay
    // move here; the lists are laid out once, when the button is released.
    if (m_bBandDragging && (event->buttons() & Qt::LeftButton) && forum::SplitterAllows(y, height(), h)) {
        m_rcBand.moveTop(y);
        if (m_pBandOverlay) {
            m_pBandOverlay->setGeometry(m_rcBand);
        }
    }
}

void CForumBase::mousePressEvent(QMouseEvent* event) {
    if (!m_bListMode || m_rcBand.isNull() || event->button() != Qt::LeftButton ||
        !m_rcBand.contains(event->position().toPoint())) {
        CListBaseCtrl::mousePressEvent(event);
        return;
    }
    m_bBandDragging = true;
    // Keeps the moves and the release coming to this control while the pointer is over one of the
    // lists. EndBandDrag has to give the mouse back.
    grabMouse();
    // The band's focus rectangle while it is dragged.
    m_pBandOverlay = new QWidget(this);
    m_pBandOverlay->setObjectName(QStringLiteral("bandOverlay"));
    m_pBandOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pBandOverlay->setAutoFillBackground(true);
    QPalette colours = m_pBandOverlay->palette();
    colours.setColor(QPalette::Window, palette().color(QPalette::Dark));
    m_pBandOverlay->setPalette(colours);
    m_pBandOverlay->setGeometry(m_rcBand);
    m_pBandOverlay->show();
    m_pBandOverlay->raise();
}

void CForumBase::mouseReleaseEvent(QMouseEvent* event) {
    if (m_bBandDragging && event->button() == Qt::LeftButton) {
        EndBandDrag();
        return;
    }
    CListBaseCtrl::mouseReleaseEvent(event);
}

void CForumBase::EndBandDrag() {
    m_bBandDragging = false;
    releaseMouse();
    delete m_pBandOverlay;
    m_pBandOverlay = nullptr;
    // QRect::bottom() is the last row inside the band, hence the 1: a band from 157 to 165 gives
    // 166. The height is taken before Relayout, which works out m_rcBand anew from it.
    m_nUpperHeight = m_rcBand.bottom() + 1;
    WriteProfileInt("List Control", "List Height", m_nUpperHeight);
    Relayout();
}

void CForumBase::UpdateToolbars() {
    const bool locked = FrameLocked();
    auto update = [this](CSvcToolBarCtrl* toolbar, int firstId, int count, int capture, bool enabled) {
        for (int i = 0; toolbar && i < count; ++i) {
            // Buttons are found by object name, which is their command id in decimal; a position
            // without such an action is passed over.
            QAction* action = toolbar->findChild<QAction*>(QString::number(firstId + i));
            if (!action) {
                continue;
            }
            action->setEnabled(enabled);
            // The capture button's number counts from 1, and 0 stands for none: 3 means the button
            // with firstId + 2. Its check mark follows m_bCaptureOn even while the button is
            // disabled.
            if (capture > 0 && i + 1 == capture) {
                action->setCheckable(true);
                action->setChecked(m_bCaptureOn);
            }
        }
    };
    update(m_pUpperToolbar.get(), IDC_UPPER_TOOLBAR + 1, m_nUpperButtonCount, m_nUpperCaptureButton, !locked);
    // The lower tool bar needs more than a free frame: a board must be open and operator mode off.
    update(ListToolbar(), IDC_LIST_TOOLBAR + 1, m_nListButtonCount, m_nCaptureButton,
           !locked && m_nBoardNumber != 0 && !m_bOperatorMode);
}

// Commands and menus.

BOOL CForumBase::OnCommandId(UINT id) {
    switch (id) {
    case 32822:
        ReplyToWriter();
        return TRUE;
    case 32824:
        MoveItem();
        return TRUE;
    case 32825:
        RegisterBoard();
        return TRUE;
    default:
        break;
    }
    // The board's tool-bar ids are the forum's own; only the list base's table remains.
    return CListBaseCtrl::OnCommandId(id);
}

void CForumBase::FindText() {
    m_bUpperFocus = false;
    CListBaseCtrl::FindText();
}

void CForumBase::OnViewContextMenu(int sender, int) {
    if (m_bClosing) {
        return;
    }
    if (sender == static_cast<int>(IDC_UPPER_LIST)) {
        // The flag outlasts the menu, so a later copy or print still works on the upper list until
        // a menu from another view or a text search resets it. The row is read again so that it
        // agrees with the selection before the menu opens.
        m_bUpperFocus = true;
        if (m_pUpperList) {
            m_nUpperCurrentRow = std::max(m_pUpperList->GetLastSelected(), 0);
        }
        ShowContextMenu();
        return;
    }
    m_bUpperFocus = false;
    CListBaseCtrl::OnViewContextMenu(sender, 0);
}

void CForumBase::GetOperatorMenu(int& menuOut, int& subOut, int menu, int sub) {
    // Both results are -1 unless the pair is 227 and 1, which becomes 292 and 4.
    menuOut = -1;
    subOut = -1;
    if (menu == 227 && sub == 1) {
        menuOut = 292;
        subOut = 4;
    }
}

void CForumBase::OnInitMenuPopup(QMenu& menu) {
    // The board sets its own states first, so that the ones below have the last word. For a user
    // level under 3 the board's states stand.
    CBbsCtrl::OnInitMenuPopup(menu);
    if (m_nUserLevel < 3) {
        return;
    }
    for (const int command : {32814, 32815, 32816}) {
        if (QAction* action = FindCommand(menu, command)) {
            action->setEnabled(true);
        }
    }
    // These commands follow the list mode, while the three above are enabled in text mode too. A
    // command missing from this menu is passed over.
    for (const int command : {32825, 32809, 32824, 32811, 32813, 32808}) {
        if (QAction* action = FindCommand(menu, command)) {
            action->setEnabled(m_bListMode);
        }
    }
}

// Searches of the upper list.

void CForumBase::FindByTitle() {
    if (!m_bUpperTarget) {
        CListBaseCtrl::FindByTitle();
        return;
    }
    CSearchDlg dialog(this);
    dialog.m_strLabel = kTopicLabel;
    dialog.m_strTitle = kTopicCaption;
    // The old query stays untouched unless the dialog is confirmed and the word is allowed.
    if (dialog.DoModal() == platform::IDOK && QueryWordAllowed(dialog.GetText())) {
        m_nUpperQueryMode = 2;
        m_strUpperQueryWord = dialog.GetText();
        // The request has to go before the clearing: ClearForumList resets m_bUpperTarget, and
        // with a board open the search would then go to the lower list. The other upper searches
        // keep the same order.
        RequestForumList(0, 'C');
        ClearForumList();
    }
    update();
}

void CForumBase::FindById() {
    if (!m_bUpperTarget) {
        CListBaseCtrl::FindById();
        return;
    }
    CSearchDlg dialog(this);
    dialog.m_strLabel = kIdLabel;
    dialog.m_strTitle = kIdCaption;
    if (dialog.DoModal() == platform::IDOK && QueryWordAllowed(dialog.GetText())) {
        m_nUpperQueryMode = 5;
        // Ids are searched in upper case, whatever the user typed; the word is checked before the
        // change.
        m_strUpperQueryWord = platform::AsciiUpper(dialog.GetText());
        RequestForumList(0, 'C');
        ClearForumList();
    }
    update();
}

void CForumBase::FindByDate() {
    if (!m_bUpperTarget) {
        CListBaseCtrl::FindByDate();
        return;
    }
    CDateFindDlg dialog(this);
    if (dialog.DoModal() == platform::IDOK) {
        m_nUpperQueryMode = 6;
        m_strUpperQueryWord = dialog.GetDate();
        RequestForumList(0, 'C');
        ClearForumList();
    }
    update();
}

void CForumBase::FindByReadCount() {
    if (!m_bUpperTarget) {
        CListBaseCtrl::FindByReadCount();
        return;
    }
    CNumberInputDlg dialog(this);
    dialog.m_strCaption = kCountCaption;
    dialog.m_strLabel = kCountLabel;
    dialog.m_nNumber = 30;
    if (dialog.DoModal() == platform::IDOK) {
        m_nUpperQueryMode = 12;
        // The number travels as text in the word field, so 30 is sent as "12 30", mode and word,
        // in the list request.
        m_strUpperQueryWord = std::to_string(dialog.m_nNumber);
        RequestForumList(0, 'C');
        ClearForumList();
    }
    update();
}

// Capture, copy and print.

void CForumBase::CaptureListRows() {
    if (!m_bCaptureOn || m_bCapturePaused || !m_pCaptureFile) {
        return;
    }
    // The upper rows are written before the base adds its own, so the file has the two lists in
    // their order on the screen.
    for (int row = 0; m_pUpperList && row < m_pUpperList->GetItemCount(); ++row) {
        const std::string line = RowLine(m_pUpperList.get(), row, "\n");
        // Flushing after each row brings a write error out at that row instead of at closing.
        // Capture is then switched off and the file pointer cleared before the message is shown,
        // and the lower list is not written.
        if (std::fwrite(line.data(), 1, line.size(), m_pCaptureFile) != line.size() ||
            std::fflush(m_pCaptureFile) != 0) {
            std::fclose(m_pCaptureFile);
            m_pCaptureFile = nullptr;
            m_bCaptureOn = false;
            ShowMessage(kCaptureFailed, platform::MB_ICONINFORMATION);
            return;
        }
    }
    CListBaseCtrl::CaptureListRows();
}

void CForumBase::Copy() {
    if (m_bListMode && m_bUpperFocus && m_pUpperList) {
        CopyListRows(m_pUpperList.get(), FALSE);
        return;
    }
    CListBaseCtrl::Copy();
}

void CForumBase::CopyAll() {
    if (m_bListMode && m_bUpperFocus && m_pUpperList) {
        CopyListRows(m_pUpperList.get(), TRUE);
        return;
    }
    CListBaseCtrl::CopyAll();
}

void CForumBase::CopyVerb() {
    if (!m_bListMode) {
        CListBaseCtrl::CopyVerb();
        return;
    }
    std::string text;
    // Unlike Copy, this takes the selected rows of both lists whatever has the focus, the upper
    // ones first. Lines end in CR LF for the clipboard, where the capture file gets a plain
    // newline.
    for (CSortListCtrl* list : {m_pUpperList.get(), ReportList()}) {
        for (int row = 0; list && row < list->GetItemCount(); ++row) {
            if (list->IsRowSelected(row)) {
                text += RowLine(list, row, "\r\n");
            }
        }
    }
    platform::SetClipboardCp949(text);
}

void CForumBase::SelAll() {
    // Selects in the upper list as well as in the base's, without regard to the focus.
    if (m_bListMode && m_pUpperList) {
        m_pUpperList->selectAll();
    }
    CListBaseCtrl::SelAll();
}

BOOL CForumBase::GetUserId(CSortListCtrl* list, std::string& id) {
    // The list passed in gives way to the upper one while that has the focus, so callers that hand
    // over the lower list need not know of the second.
    return CListBaseCtrl::GetUserId(m_bUpperFocus && m_pUpperList ? m_pUpperList.get() : list, id);
}

BOOL CForumBase::SetupPrintRange(CSortListCtrl* list) {
    // Has to choose by the same test as PrintList, or the range would be set up for one list and
    // the rows printed from the other.
    return CListBaseCtrl::SetupPrintRange(m_bUpperFocus && m_pUpperList ? m_pUpperList.get() : list);
}

void CForumBase::PrintList(CSortListCtrl* list, platform::PrintDocument& document, bool& error,
                           const QFont& font) {
    CListBaseCtrl::PrintList(m_bUpperFocus && m_pUpperList ? m_pUpperList.get() : list, document, error,
                             font);
}
