// buddy_tree_replies.cpp: the ID tree applies the host's buddy and memo-group replies to the items.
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

// Replies.

void CBuddyTree::OnBuddyListReply(const std::string& body) {
    HideWaitBox();
    QTreeWidgetItem* root = BuddyRoot();
    // Read before the children are replaced, because removing items can move the tree's current
    // item; the add button is enabled only for a root that was already current when the reply
    // came.
    const bool wasCurrent = currentItem() == root;
    const BuddyListReply reply = ParseBuddyListReply(body);
    // The tree can be destroyed while a note is up, taking root with it, so the guard is tested
    // after Note and before an item or member is touched.
    const QPointer<CBuddyTree> alive(this);
    if (!reply.note.empty()) {
        Note(reply.note);
        if (!alive) {
            return;
        }
    }
    ClearChildren(root);
    for (const BuddyEntry& entry : reply.entries) {
        root->addChild(NewItem(entry.id, entry.online ? kImageOnline : kImageOffline));
    }
    if (reply.entries.empty()) {
        Placeholder(root);
    }
    root->setExpanded(true);
    // The notes wait for a second pass, when the list is complete. This pass reads only the local
    // reply and the guard, so once the tree has gone the remaining rounds do nothing.
    for (const BuddyEntry& entry : reply.entries) {
        if (entry.refuses && alive) {
            Note(RefusesNote(entry.id));
        }
    }
    if (alive && wasCurrent) {
        EnableButton(memoid::kAddId, true);
    }
}

// Deletes the first direct child whose kind and name both match, ignoring case; the group flag
// keeps an ID and a group of the same name apart. A null parent or no match gives false.
bool CBuddyTree::RemoveAnswered(QTreeWidgetItem* parent, const std::string& text, bool group) {
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        if (IsGroupImage(ImageOf(child)) == group && platform::EqualsNoCase(TextOf(child), text)) {
            // takeChild hands the item over to the caller, so it must be deleted here, which also
            // frees its subtree.
            delete parent->takeChild(i);
            return true;
        }
    }
    return false;
}

void CBuddyTree::OnBuddyInsertReply(const std::string& body) {
    HideWaitBox();
    const BuddyInsertReply reply = ParseBuddyInsertReply(body);
    // An empty reply only closes the wait box; the items and the current item stay as they are.
    if (reply.empty) {
        return;
    }
    const QPointer<CBuddyTree> alive(this);
    if (!reply.note.empty()) {
        Note(reply.note);
        if (!alive) {
            return;
        }
    }
    QTreeWidgetItem* root = BuddyRoot();
    using Effect = BuddyInsertReply::Effect;
    // The new buddy already stands in the tree while the host answers, so a refusal has to take it
    // out again. If the reply names no ID, the pending one says which item that is.
    if (reply.effect == Effect::RemoveNew) {
        RemoveAnswered(root, reply.id.empty() ? m_strPendingBuddy : reply.id, false);
    } else if (reply.effect == Effect::Online) {
        SetBuddyOnline({}, reply.id, true);
    }
    if (root->childCount() == 0) {
        Placeholder(root);
    }
    setCurrentItem(root);
}

void CBuddyTree::OnMemberInfoReply(const std::string& body) {
    HideWaitBox();
    // The parser gets the text selected now, as the reply arrives, not one saved with the request.
    const MemberInfoReply reply = ParseMemberInfoReply(body, SelectedText());
    if (!reply.note.empty()) {
        Note(reply.note);
        // A note takes the place of the profile window, and returning at once means the tree isn't
        // touched after it.
        return;
    }
    ShowMemberInfo(&m_owner, reply.shortTerm, reply.profile);
}

void CBuddyTree::OnGroupListReply(const std::string& body) {
    HideWaitBox();
    QTreeWidgetItem* root = MemoRoot();
    const bool wasCurrent = currentItem() == root;
    ClearChildren(root);
    const std::vector<MemoGroup> groups = ParseGroupListReply(body);
    for (const MemoGroup& group : groups) {
        QTreeWidgetItem* item = NewItem(group.name, kImageGroup);
        root->addChild(item);
        // Group members get the plain ID image, since this reply carries no online state for them.
        for (const std::string& id : group.ids) {
            item->addChild(NewItem(id, kImageId));
        }
    }
    if (groups.empty()) {
        Placeholder(root);
    }
    root->setExpanded(true);
    if (wasCurrent) {
        EnableButton(memoid::kAddGroup, true);
    }
}

void CBuddyTree::OnGroupInsertReply(const std::string& body) {
    HideWaitBox();
    QTreeWidgetItem* current = currentItem();
    // Taken before the note and the removal, as the item to select afterwards; it is null when
    // nothing or a top-level item is current.
    QTreeWidgetItem* parent = current ? current->parent() : nullptr;
    const GroupInsertReply reply = ParseGroupInsertReply(body);
    const QPointer<CBuddyTree> alive(this);
    if (!reply.note.empty()) {
        Note(reply.note);
        if (!alive) {
            return;
        }
    }
    if (reply.removeNew) {
        QTreeWidgetItem* root = MemoRoot();
        QTreeWidgetItem* group = nullptr;
        for (int i = 0; root && i < root->childCount(); ++i) {
            if (IsGroupImage(ImageOf(root->child(i))) &&
                platform::EqualsNoCase(TextOf(root->child(i)), m_strPendingGroup)) {
                group = root->child(i);
            }
        }
        // Without a pending ID the group itself was the new item and goes; with one, only that ID
        // leaves its group. For pending group A and ID lee, A stays and lee is removed from it.
        if (m_strPendingGroupId.empty()) {
            if (group && group == parent) {
                // The group is about to be deleted, so the selection target moves up to the root
                // first and no pointer to a freed item is left.
                parent = root;
            }
            RemoveAnswered(root, m_strPendingGroup, true);
        } else {
            RemoveAnswered(group, reply.id.empty() ? m_strPendingGroupId : reply.id, false);
        }
        if (root && root->childCount() == 0) {
            Placeholder(root);
        }
    }
    // Items may have gone while the note was up, so parent is selected only if the tree still
    // holds it.
    if (Contains(parent)) {
        setCurrentItem(parent);
    }
}
