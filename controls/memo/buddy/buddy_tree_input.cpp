// buddy_tree_input.cpp: the ID tree's context menu 285, its mouse and keys, and dragging local items.
#include "controls/memo/buddy/buddy_tree.h"

#include "controls/memo/buddy/buddy_records.h"
#include "controls/memo/buddy/buddy_resources.h"
#include "controls/memo/buddy/buddy_texts.h"
#include "controls/memo/core/memo_ids.h"
#include "controls/memo/member_info_dlg.h"
#include "controls/memo/memo_ctrl.h"
#include "controls/memo/memo_edits.h"
#include "controls/memo/memo_interface.h"
#include "controls/memo/memo_tabs.h"
#include "controls/memo/messenger_dlg.h"
#include "controls/memo/note_dlg.h"
#include "platform/prompt/popup_menu.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>

using namespace buddy;

// Menu 285.

void CBuddyTree::contextMenuEvent(QContextMenuEvent* event) {
    QTreeWidgetItem* item = itemAt(event->pos());
    if (!item || m_pEdit) {
        return;
    }
    // Selecting comes first because the menu's commands work on the current item, not on the one
    // clicked.
    setCurrentItem(item);
    const int image = ImageOf(item);
    const bool group = IsGroupImage(image);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("285"));
    const auto add = [&menu](int command, const char* text, bool enabled) {
        QAction* action = menu.addAction(platform::FromCp949(text));
        action->setData(command);
        action->setEnabled(enabled);
    };
    // The placeholder counts as offline, so neither one-to-one nor talk is offered on it.
    const bool offline = image == kImageOffline || image == kImagePlaceholder;
    add(kMenuMemo, buddytext::kMenuMemo, !group && m_owner.IsIdListLayout());
    add(kMenuOneToOne, buddytext::kMenuOneToOne, !group && !offline);
    add(kMenuTalk, buddytext::kMenuTalk, !group && !offline && !m_owner.IsTalking());
    menu.addSeparator();
    add(kMenuRefresh, buddytext::kMenuRefresh, image == kImageBuddyRoot && !item->parent());
    const QPointer<CBuddyTree> alive(this);
    QAction* chosen = platform::TrackPopupMenu(menu, event->globalPos());
    if (alive && chosen) {
        // The command number travels in the action's data; closing the menu without a choice runs
        // nothing.
        OnMenuCommand(chosen->data().toInt());
    }
}

void CBuddyTree::OnMenuCommand(int command) {
    switch (command) {
    case kMenuRefresh:
        RefreshBuddyList();
        break;
    case kMenuMemo: {
        // The layout changes before the tab and focus steps, so that these act on the layout the
        // memo is written in.
        if (m_owner.IsIdListLayout()) {
            m_owner.ToggleLayout();
        }
        const int tab = m_owner.Tabs().FindTab(SelectedText());
        // Tab 0 is not switched to here: a result of 0 or less keeps the tab that is open.
        if (tab > 0) {
            m_owner.Tabs().setCurrentIndex(tab);
        }
        m_owner.MemoText().setFocus();
        break;
    }
    case kMenuOneToOne:
        m_owner.OnCommand(memoid::kOneToOne);
        break;
    case kMenuTalk:
        m_owner.OnCommand(memoid::kTalk);
        break;
    default:
        break;
    }
}

// Mouse and keys.

void CBuddyTree::mousePressEvent(QMouseEvent* event) {
    // While a new item is being named, left presses are dropped, so neither the selection nor a
    // drag source can change under the editor.
    if (m_bAdding && event->button() == Qt::LeftButton) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // A possible drag starts with every left press: the item and the place are kept, and
        // mouseMoveEvent decides later. A press on blank space stores null and so cannot become a
        // drag.
        m_pDragSource = itemAt(event->position().toPoint());
        m_pressAt = event->position().toPoint();
    }
    QTreeWidget::mousePressEvent(event);
}

void CBuddyTree::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_bAdding || event->button() != Qt::LeftButton) {
        return;
    }
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (!item) {
        return;
    }
    const int image = ImageOf(item);
    if (IsGroupImage(image)) {
        // This is an ordinary expansion, so opening a host-kept root this way also goes through
        // OnExpanded and its request.
        item->setExpanded(!item->isExpanded());
        return;
    }
    if (image == kImagePlaceholder) {
        return;
    }
    // The request goes out for an ID in whichever of the lists it stands; when none can be built,
    // nothing happens.
    if (const auto request = BuildBuddyRequest('F', TextOf(item))) {
        Send(*request, SEND_BUDDY, true);
    }
}

void CBuddyTree::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        DeleteSelected();
        return;
    }
    if (event->key() == Qt::Key_Tab) {
        QWidget::focusNextPrevChild(true);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// Dragging: only items inside the local root move; a line under the marked item shows where.

void CBuddyTree::mouseMoveEvent(QMouseEvent* event) {
    if (m_bDragging) {
        MarkDrop(event->position().toPoint());
        return;
    }
    // A small movement stays a click. The distance is the sum of both axes: from (10, 10) to (14,
    // 17) it is 4 + 7 = 11, which passes Qt's default of 10.
    if ((event->buttons() & Qt::LeftButton) && m_pDragSource && !m_bAdding &&
        (event->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
        StartDrag();
        // StartDrag can refuse the item, in which case the move is handled as an ordinary one.
        if (m_bDragging) {
            MarkDrop(event->position().toPoint());
            return;
        }
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CBuddyTree::mouseReleaseEvent(QMouseEvent* event) {
    if (m_bDragging) {
        EndDrag(true);
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void CBuddyTree::StartDrag() {
    QTreeWidgetItem* source = m_pDragSource;
    // Roots, items the host keeps and placeholders cannot be dragged, which leaves the content of
    // the local root.
    if (!Contains(source) || !source->parent() || IsBuddy(source) || IsUnderMemoRoot(source) ||
        ImageOf(source) == kImagePlaceholder) {
        return;
    }
    m_bDragging = true;
    // Clearing the selection does not touch the buttons or the recipient, as OnCurrentChanged
    // ignores null.
    setCurrentItem(nullptr);
    // EndDrag releases this grab, so a started drag has to end there.
    grabMouse(BuddyCursor(279, Qt::DragMoveCursor));
}

void CBuddyTree::MarkDrop(const QPoint& at) {
    QTreeWidgetItem* hit = itemAt(at);
    // Above the viewport, each call moves the mark one visible row up and scrolls to it: with B
    // marked under A, a move to y = -3 marks A. Below the viewport it goes down the same way.
    // Without a mark nothing scrolls.
    if (at.y() < 0) {
        QTreeWidgetItem* above = m_pDropMark ? itemAbove(m_pDropMark) : nullptr;
        if (above) {
            scrollToItem(above, QAbstractItemView::PositionAtTop);
            hit = above;
        }
    } else if (at.y() >= viewport()->height()) {
        QTreeWidgetItem* below = m_pDropMark ? itemBelow(m_pDropMark) : nullptr;
        if (below) {
            scrollToItem(below, QAbstractItemView::PositionAtBottom);
            hit = below;
        }
    }
    // Blank space does not clear the mark, so a release there still drops at the row marked last.
    if (hit && hit != m_pDropMark) {
        m_pDropMark = hit;
        viewport()->update();
    }
}

void CBuddyTree::EndDrag(bool drop) {
    releaseMouse();
    m_bDragging = false;
    // Both items are copied and the drag state is cleared before MoveItem, which may open a note;
    // events arriving meanwhile then find no drag under way.
    QTreeWidgetItem* source = m_pDragSource;
    QTreeWidgetItem* target = m_pDropMark;
    m_pDropMark = nullptr;
    m_pDragSource = nullptr;
    viewport()->update();
    if (drop && Contains(source) && Contains(target) && source != target) {
        MoveItem(source, target);
    }
}

void CBuddyTree::paintEvent(QPaintEvent* event) {
    QTreeWidget::paintEvent(event);
    if (m_bDragging && m_pDropMark) {
        QPainter painter(viewport());
        // This mode inverts what lies under the line, so it shows on light and dark rows alike and
        // the pen's colour has no effect.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(Qt::black);
        const int y = visualItemRect(m_pDropMark).bottom();
        painter.drawLine(0, y, viewport()->width(), y);
    }
}

void CBuddyTree::MoveItem(QTreeWidgetItem* source, QTreeWidgetItem* target) {
    const int targetImage = ImageOf(target);
    if (targetImage == kImageBuddyRoot || IsBuddy(target) || targetImage == kImageMemoRoot ||
        IsUnderMemoRoot(target) || targetImage == kImagePlaceholder) {
        Note(buddytext::kNoteMoveToHostList);
        return;
    }
    QTreeWidgetItem* parent = nullptr;
    int index = 0;
    // An open or childless group takes the item as its first child. Otherwise the item goes right
    // behind the target: a target at index 2 gives index 3. The closed local root has no parent to
    // insert into and is refused below.
    if (IsGroupImage(targetImage) && (target->isExpanded() || target->childCount() == 0)) {
        parent = target;
    } else {
        parent = target->parent();
        index = parent ? parent->indexOfChild(target) + 1 : 0;
    }
    // A group dropped into its own subtree would be deleted with its copy.
    bool inOwnSubtree = false;
    // The walk includes the new parent itself, so dropping a group directly into itself is caught
    // too.
    for (const QTreeWidgetItem* up = parent; up; up = up->parent()) {
        inOwnSubtree = inOwnSubtree || up == source;
    }
    if (!parent || inOwnSubtree) {
        Note(buddytext::kNoteBadMove);
        return;
    }
    const bool group = IsGroupImage(ImageOf(source));
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        // The source is skipped, so an item can be reordered within its own group. An ID and a
        // group may share a name; two of the same kind may not, whatever the letter case.
        if (child != source && IsGroupImage(ImageOf(child)) == group &&
            platform::EqualsNoCase(TextOf(child), TextOf(source))) {
            const QPointer<CBuddyTree> alive(this);
            Note(SameNameNote(group));
            if (alive && Contains(child)) {
                setCurrentItem(child);
            }
            return;
        }
    }
    // A move is a copy followed by deleting the original, so pointers to the source are invalid
    // afterwards. The groups in the copy come out expanded.
    const LocalItem copy = ToLocal(source);
    if (group) {
        InsertLocal(parent, index, copy);
    } else {
        parent->insertChild(index, NewItem(copy.text, kImageId));
    }
    // Fetched before the source is deleted, because that can shift the index: moving row 0 behind
    // row 2 puts the copy at 3, and it ends up at 2.
    QTreeWidgetItem* moved = parent->child(index);
    delete source->parent()->takeChild(source->parent()->indexOfChild(source));
    // A moved ID becomes current and so fills the recipient field; after a group has moved,
    // nothing is current.
    setCurrentItem(group ? nullptr : moved);
}
