// navi_tree.cpp: the tree view's items and pictures, and its click, double-click, key and pop-up
// rules.
#include "controls/navigator/navi_tree.h"

#include "controls/navigator/navi_popup.h"
#include "controls/navigator/navigator_interface.h"
#include "controls/navigator/tree_rules.h"
#include "platform/core/nested_loop.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <cstdio>

namespace {

// The tree's own messages: what a click, a double click or a key asked for (lParam: the point).
constexpr UINT WM_NAVI_CLICK = WM_USER + 1;
constexpr UINT WM_NAVI_DBLCLK = WM_USER + 2;
constexpr UINT WM_NAVI_ENTER = WM_USER + 3;
constexpr UINT WM_NAVI_ESCAPE = WM_USER + 4;
// kNodeRole holds the node's address as an integer; kPicturesRole holds a picture pair in a
// QPoint, normal in x and selected in y.
constexpr int kNodeRole = Qt::UserRole;
constexpr int kPicturesRole = Qt::UserRole + 1;

// Puts y in the high and x in the low 16 bits: (10, 20) becomes 0x0014000A. The casts to quint16
// keep a negative x from spreading its sign bits over y.
LPARAM PackPoint(const QPoint& point) {
    return static_cast<LPARAM>((static_cast<quint32>(static_cast<quint16>(point.y())) << 16) |
                               static_cast<quint16>(point.x()));
}

// Going through qint16 brings the sign back, so a low word of 0xFFFF is read as x = -1.
QPoint UnpackPoint(LPARAM packed) {
    return QPoint(static_cast<qint16>(packed & 0xFFFF), static_cast<qint16>((packed >> 16) & 0xFFFF));
}

bool IsMenuNode(CMenuItem* node) {
    return node != nullptr && node->IsMenu();
}

} // namespace

CNaviTree::CNaviTree(QWidget* parent, std::shared_ptr<navigator::Navigator> navigator,
                     const QString& picturesFile)
    : QTreeWidget(parent), m_pNavigator(std::move(navigator)),
      m_nNotiOut(RegisterWindowMessage(kNotiOutMessage)) {
    setObjectName(QString::number(kNaviTreeId));
    resize(296, 296);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    // Qt's own expansion is off because StartNode decides, from the node's kind and children,
    // whether a double click opens a branch.
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setIconSize(QSize(navigator::kPictureSize, navigator::kPictureSize));
    // The column takes the width of its contents instead of the view's, so long titles can be
    // reached with the horizontal scroll bar.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    const QImage strip(picturesFile);
    // If the strip cannot be loaded, m_pictures stays empty and the tree works without icons;
    // SetPictures checks for that.
    if (!strip.isNull()) {
        for (int i = 0; i < navigator::kPictureCount; ++i) {
            QPixmap picture = QPixmap::fromImage(
                strip.copy(i * navigator::kPictureSize, 0, navigator::kPictureSize, navigator::kPictureSize));
            // White pixels become transparent, so the row's background shows through the picture.
            picture.setMask(picture.createMaskFromColor(Qt::white));
            m_pictures.push_back(picture);
        }
    }
}

// Answers tooltip requests itself and leaves other events to Qt. The title is shown when it is cut
// off at either side: an item at x = 40 that needs 280 pixels ends at 320, past the edge of a
// 290-pixel viewport, and so gets a tip.
bool CNaviTree::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QTreeWidget::viewportEvent(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QRect shown = visualRect(index);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int right =
        index.isValid() ? shown.left() + itemDelegateForIndex(index)->sizeHint(option, index).width() : 0;
    if (index.isValid() && (right > viewport()->width() || shown.left() < 0)) {
        QToolTip::showText(help->globalPos(), index.data().toString(), viewport(), shown);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

CNaviTree::~CNaviTree() {
    *m_pAlive = false;
    // Nodes belong to the navigator's tree and can outlive this view, so their item pointers are
    // cleared before the base class deletes the items. The flag set above tells handlers still
    // waiting further up the stack that this object is gone.
    ForgetItems(m_pNavigator->GetTopMenu());
}

QTreeWidgetItem* CNaviTree::ItemOf(const CMenuItem* node) {
    return node ? static_cast<QTreeWidgetItem*>(node->m_hTreeItem) : nullptr;
}

// The item holds a bare address and does not keep the node alive, so items must go before their
// nodes do.
CMenuItem* CNaviTree::NodeOf(const QTreeWidgetItem* item) {
    return item ? reinterpret_cast<CMenuItem*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

CNaviPopup* CNaviTree::Popup() const {
    return m_pPopup;
}

std::pair<int, int> CNaviTree::PictureOf(const QTreeWidgetItem* item) const {
    const QPoint pictures = item ? item->data(0, kPicturesRole).toPoint() : QPoint(-1, -1);
    return {pictures.x(), pictures.y()};
}

// Items.

void CNaviTree::SetPictures(QTreeWidgetItem* item, const navigator::NodePictures& pictures) {
    // A negative number leaves the item's present picture and stored pair untouched.
    if (pictures.normal < 0) {
        return;
    }
    // The pair is stored before the range check, so PictureOf reports it even when the strip was
    // not loaded and no icon can be set.
    item->setData(0, kPicturesRole, QPoint(pictures.normal, pictures.selected));
    if (static_cast<std::size_t>(std::max(pictures.normal, pictures.selected)) >= m_pictures.size()) {
        return;
    }
    QIcon icon(m_pictures[static_cast<std::size_t>(pictures.normal)]);
    icon.addPixmap(m_pictures[static_cast<std::size_t>(pictures.selected)], QIcon::Selected);
    item->setIcon(0, icon);
}

// Clears the item pointers of the node and its whole subtree without deleting an item. Callers run
// it before the items are destroyed, as ItemOf would otherwise return dangling pointers.
void CNaviTree::ForgetItems(CMenuItem* node) {
    node->m_hTreeItem = nullptr;
    for (const auto& child : node->m_arrChildren) {
        if (child) {
            ForgetItems(child.get());
        }
    }
}

void CNaviTree::PlaceNode(CMenuItem* node, bool reused) {
    CMenuItem* parent = node->GetParent();
    QTreeWidgetItem* parentItem = ItemOf(parent);
    if (parentItem == nullptr && parent != m_pNavigator->GetTopMenu()) {
        return; // its parent is not shown
    }
    // A node that is already shown moves to the end of its parent. Deleting the old item also
    // deletes the items below it, so the subtree's pointers are cleared first.
    if (QTreeWidgetItem* old = ItemOf(node)) {
        ForgetItems(node);
        delete old;
    }
    auto* item = new QTreeWidgetItem;
    item->setText(0, platform::FromCp949(node->m_strTitle));
    item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    (parentItem ? parentItem : invisibleRootItem())->addChild(item);
    node->m_hTreeItem = item;
    SetPictures(item, navigator::PicturesOf(node->m_strType, false));
    // A reused node can bring children whose items are missing or were just deleted with the old
    // one, so they are built again.
    if (reused) {
        PlaceChildren(node);
    }
    // A top-level node has no parent item, and then there is no picture to open.
    if (parentItem) {
        SetPictures(parentItem, navigator::PicturesOf(parent->m_strType, true));
    }
}

// Passing true for reused makes PlaceNode call back here for the next level, so the recursion
// covers the whole subtree in m_arrChildren order.
void CNaviTree::PlaceChildren(CMenuItem* node) {
    for (const auto& child : node->m_arrChildren) {
        if (child) {
            PlaceNode(child.get(), true);
        }
    }
}

void CNaviTree::SetMenuPicture(CMenuItem* node, bool open) {
    if (node == m_pNavigator->GetTopMenu()) {
        return; // the root has no item of its own
    }
    QTreeWidgetItem* item = ItemOf(node);
    if (item == nullptr) {
        std::fprintf(stderr, "NAVIGATOR: This is in SetItemImage\n");
        platform::MessageBox(this, "This is in SetItemImage", kNavigatorName);
        return;
    }
    SetPictures(item, navigator::PicturesOf(node->m_strType, open));
}

// The root has no item, yet its children are in view, so it counts as expanded.
bool CNaviTree::IsExpanded(CMenuItem* node) {
    if (node == m_pNavigator->GetTopMenu()) {
        return true;
    }
    const QTreeWidgetItem* item = ItemOf(node);
    return item && item->isExpanded();
}

void CNaviTree::Expand(CMenuItem* node) {
    if (QTreeWidgetItem* item = ItemOf(node)) {
        item->setExpanded(true);
    }
}

// Closes the item and the node's own open state together, then goes down into children whose items
// have children themselves. Without the descent, reopening this branch would show its inner
// branches still open.
void CNaviTree::CollapseBranch(CMenuItem* node) {
    if (QTreeWidgetItem* item = ItemOf(node)) {
        item->setExpanded(false);
        if (node->IsMenu()) {
            SetPictures(item, navigator::PicturesOf(node->m_strType, false));
        }
    }
    node->SetClose();
    for (const auto& child : node->m_arrChildren) {
        if (child && ItemOf(child.get()) && ItemOf(child.get())->childCount() > 0) {
            CollapseBranch(child.get());
        }
    }
}

// Keeps the expansion and the menu picture in step; callers should use this rather than Expand or
// CollapseBranch alone.
void CNaviTree::SetBranchOpen(CMenuItem* node, bool open) {
    if (open) {
        Expand(node);
    } else {
        CollapseBranch(node);
    }
    SetMenuPicture(node, open);
}

void CNaviTree::CollapseAll() {
    collapseAll();
}

void CNaviTree::EnsureVisible(CMenuItem* node) {
    if (QTreeWidgetItem* item = ItemOf(node)) {
        scrollToItem(item);
    }
}

void CNaviTree::Select(CMenuItem* node) {
    if (QTreeWidgetItem* item = ItemOf(node)) {
        setCurrentItem(item);
    }
}

void CNaviTree::Mark(CMenuItem* node, bool toTop) {
    if (QTreeWidgetItem* item = ItemOf(node)) {
        setCurrentItem(item);
        scrollToItem(item, toTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
    }
}

void CNaviTree::ClearMarks() {
    setCurrentItem(nullptr);
    clearSelection();
    scrollToTop();
}

// Reorders the items but not the node's m_arrChildren. The sort is stable, so nodes that
// SortsBefore does not rank against each other keep their order.
void CNaviTree::SortChildren(CMenuItem* node) {
    QTreeWidgetItem* parent = node == m_pNavigator->GetTopMenu() ? invisibleRootItem() : ItemOf(node);
    if (parent == nullptr) {
        return;
    }
    // The expanded state is read before the children are detached and put back once they are
    // attached again.
    const bool expanded = parent->isExpanded();
    QList<QTreeWidgetItem*> children = parent->takeChildren();
    std::stable_sort(children.begin(), children.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return navigator::SortsBefore(NodeOf(a)->m_strType, NodeOf(b)->m_strType);
    });
    parent->addChildren(children);
    parent->setExpanded(expanded);
}

// The nodes remain after this, so their pointers are cleared before clear() deletes the items. The
// remembered pop-up node goes too, so a button message still in the queue finds no old node.
void CNaviTree::Clear() {
    ClosePopup();
    m_pPopupNode = nullptr;
    ForgetItems(m_pNavigator->GetTopMenu());
    clear();
}

// Mouse and keys: each becomes a message of the tree's own.

void CNaviTree::mousePressEvent(QMouseEvent* event) {
    // The base class is not called, which keeps Qt from selecting or expanding by itself; focus
    // therefore has to be set by hand.
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        // Qt reports a double click as press, release, double click, release. The first press
        // clears the flag and the double click sets it, and it then stays set until the next
        // press.
        m_bDoubleClickSeen = false;
        PostMessage(WM_NAVI_CLICK, 0, PackPoint(event->position().toPoint()));
    }
    event->accept();
}

void CNaviTree::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_bDoubleClickSeen = true;
        PostMessage(WM_NAVI_DBLCLK, 0, PackPoint(event->position().toPoint()));
    }
    event->accept();
}

void CNaviTree::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void CNaviTree::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts on release, so here it is just noted, and not at all while a lock is held.
        m_bEnterDown = !m_pNavigator->AnyLockHeld();
        return;
    case Qt::Key_Escape:
        if (!m_pNavigator->AnyLockHeld()) {
            PostMessage(WM_NAVI_ESCAPE);
        }
        return;
    // Left and Right are swallowed because Qt would collapse or expand the branch with them,
    // passing by the navigator and the menu pictures.
    case Qt::Key_Left:
    case Qt::Key_Right:
        return;
    default:
        if (!m_pNavigator->AnyLockHeld()) {
            QTreeWidget::keyPressEvent(event);
        }
        return;
    }
}

void CNaviTree::keyReleaseEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // While Enter is held, repeated releases clear the flag and repeated presses set it again; the
    // real release at the end then posts one WM_NAVI_ENTER. The lock is tested again because it
    // may have been taken since the press.
    if (enter && m_bEnterDown && !event->isAutoRepeat() && !m_pNavigator->AnyLockHeld()) {
        PostMessage(WM_NAVI_ENTER);
    }
    if (enter) {
        m_bEnterDown = false;
    }
    event->accept();
}

LRESULT CNaviTree::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NAVI_CLICK:
        OnClick(UnpackPoint(lParam));
        return 0;
    case WM_NAVI_DBLCLK:
        OnDoubleClick(UnpackPoint(lParam));
        return 0;
    case WM_NAVI_ENTER:
        OnEnter();
        return 0;
    case WM_NAVI_ESCAPE:
        OnEscape();
        return 0;
    case WM_TIMER:
        if (wParam == kClickTimer) {
            KillTimer(kClickTimer);
            // OnClick's waiting loop polls this flag; the timer itself performs no click action.
            m_bClickTimeUp = true;
        }
        return 0;
    default:
        // The registered number is known only at run time, so it cannot be a case label. Zero
        // means registration failed, and without the second test message 0 would count as a
        // request.
        if (msg == m_nNotiOut && m_nNotiOut != 0) {
            OnNotiOut();
        }
        return 0;
    }
}

// Sets *node for Item and Button and leaves it null for None. With an item at x = 40 and an
// indentation of 20, x = 45 is Item, x = 25 is Button if the item has children, and x = 10 is
// None. There is no right limit, so the space after a title counts as Item.
CNaviTree::Hit CNaviTree::HitTest(const QPoint& point, CMenuItem** node) const {
    *node = nullptr;
    QTreeWidgetItem* item = itemAt(point);
    if (item == nullptr) {
        return Hit::None;
    }
    const QRect rect = visualItemRect(item);
    *node = NodeOf(item);
    if (point.x() >= rect.left()) {
        return Hit::Item;
    }
    if (point.x() >= rect.left() - indentation() && item->childCount() > 0) {
        return Hit::Button;
    }
    *node = nullptr;
    return Hit::None;
}

void CNaviTree::OnClick(const QPoint& point) {
    // The wait below handles messages, so this method can be entered again. A click that arrives
    // during the wait, or after its double click was already seen, is dropped here.
    if (m_bDoubleClickSeen || m_bWaitingClick) {
        return;
    }
    // The wait for a second click: a double click ends it without the single click's action.
    const std::shared_ptr<bool> alive = m_pAlive;
    // The view may be destroyed while messages are handled. These local copies outlive it, and
    // once *alive is false no member may be touched.
    const std::shared_ptr<navigator::Navigator> navigator = m_pNavigator;
    m_bWaitingClick = true;
    m_bClickTimeUp = false;
    SetTimer(kClickTimer, kClickWaitMs);
    // The loop ends when the timer runs out or a double click is seen, whichever comes first; both
    // flags are set by handlers that run inside WaitForMessages.
    while (!m_bClickTimeUp && !m_bDoubleClickSeen) {
        platform::WaitForMessages(50);
        if (!*alive) {
            return;
        }
    }
    // A double click can end the wait before the timer has fired, so the timer is stopped here in
    // either case.
    KillTimer(kClickTimer);
    m_bWaitingClick = false;
    if (m_bDoubleClickSeen) {
        return;
    }
    // The items may have changed meanwhile: the point is looked up now.
    CMenuItem* node = nullptr;
    const Hit hit = HitTest(point, &node);
    if (hit == Hit::None) {
        return;
    }
    const CMenuItem* current = navigator->Current();
    // While a service is current, a click on a node or its button brings up the pop-up instead of
    // acting. With no current node the click goes on as in a menu.
    if (current != nullptr && !IsMenuNode(const_cast<CMenuItem*>(current))) {
        ShowPopup(node, viewport()->mapToGlobal(point));
        return;
    }
    if (!IsMenuNode(node)) {
        return;
    }
    QTreeWidgetItem* item = ItemOf(node);
    const bool expanded = item->isExpanded();
    const bool children = node->GetCount() > 0;
    // A branch with children is closed or opened on the spot. A collapsed one without children is
    // toggled and registered as the node to open, and an expanded one without children is left
    // alone.
    if (expanded && children) {
        navigator->Toggle(node);
        SetBranchOpen(node, false);
    } else if (children) {
        navigator->Toggle(node);
        SetBranchOpen(node, true);
    } else if (!expanded) {
        navigator->Toggle(node);
        navigator->SetNodeToOpen(node);
    }
}

// No wait is needed here: the flag set in mouseDoubleClickEvent already makes OnClick give up its
// single click.
void CNaviTree::OnDoubleClick(const QPoint& point) {
    CMenuItem* node = nullptr;
    if (HitTest(point, &node) != Hit::None) {
        StartNode(node);
    }
}

// Carries out a double click, or the pop-up's button for a menu node. A service is started, or
// ended if it is the current one; a menu is activated and, if it was collapsed with children,
// opened.
void CNaviTree::StartNode(CMenuItem* node) {
    const std::shared_ptr<bool> alive = m_pAlive;
    const std::shared_ptr<navigator::Navigator> navigator = m_pNavigator;
    // The node may come from a remembered pointer, so it is confirmed to be in the tree before it
    // is read.
    if (!navigator->IsNode(node)) {
        return;
    }
    if (!node->IsMenu()) {
        if (node == navigator->Current()) {
            navigator->Deactivate(node);
        } else {
            navigator->Activate(node);
        }
        if (*alive) {
            EnsureVisible(node);
        }
        return;
    }
    const bool expanded = IsExpanded(node);
    const bool children = node->GetCount() > 0;
    // Nothing to show yet: the node is activated and then named as the one to open. Both calls use
    // the local navigator, which stays valid even if activation destroys this view.
    if (!expanded && !children) {
        navigator->Activate(node);
        navigator->SetNodeToOpen(node);
    } else if (expanded && children) {
        navigator->Activate(node);
    } else if (children) {
        navigator->Activate(node);
        // Activation may have destroyed the view or removed the node, so both are checked before
        // the branch is touched.
        if (*alive && navigator->IsNode(node)) {
            SetBranchOpen(node, true);
        }
    }
}

void CNaviTree::OnEnter() {
    CMenuItem* node = NodeOf(currentItem());
    if (node == nullptr) {
        return;
    }
    const std::shared_ptr<bool> alive = m_pAlive;
    const std::shared_ptr<navigator::Navigator> navigator = m_pNavigator;
    // Unlike a double click, Enter on the current service activates it again instead of ending it.
    if (!node->IsMenu()) {
        navigator->Activate(node);
        return;
    }
    const bool expanded = IsExpanded(node);
    const bool children = node->GetCount() > 0;
    if (!expanded && !children) {
        navigator->Activate(node);
        navigator->SetNodeToOpen(node);
        return;
    }
    if (!children) {
        return;
    }
    navigator->Activate(node);
    if (!*alive || !navigator->IsNode(node)) {
        return;
    }
    // expanded was read before activation, so Enter switches the branch: an open one closes and a
    // closed one opens. A double click leaves an open branch open.
    SetBranchOpen(node, !expanded);
}

void CNaviTree::OnEscape() {
    CMenuItem* node = NodeOf(currentItem());
    if (node == nullptr) {
        return;
    }
    const std::shared_ptr<bool> alive = m_pAlive;
    const std::shared_ptr<navigator::Navigator> navigator = m_pNavigator;
    const bool expanded = IsExpanded(node);
    const bool children = node->GetCount() > 0;
    // An expanded menu without children is left as it is; other nodes, services included, go on to
    // Deactivate.
    if (node->IsMenu() && expanded && !children) {
        return;
    }
    navigator->Deactivate(node);
    // The state read before Deactivate decides whether to close the branch, but the view and node
    // must still exist. The tests run left to right after node->IsMenu(), so a collapsed or
    // childless menu stops early.
    if (node->IsMenu() && expanded && children && *alive && navigator->IsNode(node)) {
        SetBranchOpen(node, false);
    }
}

// The pop-up.

void CNaviTree::ShowPopup(CMenuItem* node, const QPoint& screenPoint) {
    // Closing the earlier pop-up first keeps a single one tracked at a time.
    ClosePopup();
    m_pPopup = new CNaviPopup(this, GetSafeHwnd(), m_nNotiOut, screenPoint);
    // Remembered for OnNotiOut. A pop-up that times out does not clear it, so the pointer may be
    // old by the time it is used.
    m_pPopupNode = node;
    m_pPopup->show();
}

void CNaviTree::ClosePopup() {
    if (m_pPopup) {
        m_pPopup->hide();
        // The pop-up vanishes at once through hide(), while its deletion waits for the event loop,
        // so a handler of its own that is still running can finish.
        m_pPopup->deleteLater();
        m_pPopup = nullptr;
        viewport()->update();
    }
}

void CNaviTree::OnNotiOut() {
    ClosePopup();
    CMenuItem* node = m_pPopupNode;
    // The member is emptied before the navigator is called, so a message handled during activation
    // does not find this node a second time.
    m_pPopupNode = nullptr;
    const std::shared_ptr<bool> alive = m_pAlive;
    const std::shared_ptr<navigator::Navigator> navigator = m_pNavigator;
    // The tree may have changed while the pop-up was up, so the node is confirmed before IsMenu()
    // reads it.
    if (!navigator->IsNode(node)) {
        return;
    }
    if (node->IsMenu()) {
        StartNode(node);
    } else if (node == navigator->Current()) {
        navigator->Deactivate(node);
    } else {
        navigator->Activate(node);
    }
    if (*alive) {
        viewport()->update();
    }
}
