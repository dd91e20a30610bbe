// buddy_tree.cpp: the ID tree's items, requests, expansion, label edits, recipient texts, local
// groups and presence (the host's replies: buddy_tree_replies.cpp; menu, mouse and dragging:
// buddy_tree_input.cpp).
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

namespace {

// The format must take exactly one int; snprintf cuts a longer result at 255 bytes.
std::string WithNumber(const char* format, int value) {
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// CTreeLabelEdit.

CTreeLabelEdit::CTreeLabelEdit(QWidget* parent) : QLineEdit(parent) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 189));
    setPalette(palette);
    setFrame(true);
    // textEdited reports the user's edits and not setText, so the setText inside Filter does not
    // call Filter again.
    connect(this, &QLineEdit::textEdited, this, [this] { Filter(); });
}

// Because setText does not trigger Filter, a caller puts the starting text in first and sets the
// mode second, which then filters that text.
void CTreeLabelEdit::SetMode(LabelMode mode) {
    m_mode = mode;
    Filter();
}

std::string CTreeLabelEdit::Text() const {
    return platform::ToCp949(text());
}

// Typed, pasted and composed text alike: refused characters go, the rest stops at the limit.
void CTreeLabelEdit::Filter() {
    QString kept;
    for (const QChar ch : text()) {
        if (IsLabelCharAllowed(ch.unicode(), m_mode)) {
            kept += ch;
        }
    }
    // The limit counts CP949 bytes, not characters: a Hangul syllable takes two and a Latin letter
    // one. The text therefore goes to CP949, is cut there and comes back for the comparison.
    const QString limited = platform::FromCp949(LimitLabel(platform::ToCp949(kept), m_mode));
    // Text that already fits is left alone, since setText would move the cursor and drop the undo
    // history on each keystroke.
    if (limited != text()) {
        // setText leaves the cursor at the end, so its old place is restored, but no further than
        // the new length: cursor 5 in a text cut to 3 characters becomes 3.
        const int cursor = std::min(cursorPosition(), static_cast<int>(limited.size()));
        setText(limited);
        setCursorPosition(cursor);
    }
}

// CBuddyTree.

CBuddyTree::CBuddyTree(CMessengerDlg& owner) : QTreeWidget(&owner), m_owner(owner) {
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // mouseDoubleClickEvent opens and closes groups itself; with Qt's own handling on as well, a
    // double click would toggle twice.
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) { OnCurrentChanged(item); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OnExpanded(item); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { OnCollapsed(item); });
    // Init comes after the connections because its setCurrentItem must reach OnCurrentChanged. The
    // owner therefore gets Button and SetRecipient calls while this constructor is still running.
    Init();
}

// An edit may still be open here with its filter on the application; Qt ignores the call when none
// is installed.
CBuddyTree::~CBuddyTree() {
    qApp->removeEventFilter(this);
}

// The -1 for null lets callers pass a parent() that may not exist, as IsBuddy does for top-level
// items.
int CBuddyTree::ImageOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

std::string CBuddyTree::TextOf(const QTreeWidgetItem* item) {
    return item ? platform::ToCp949(item->text(0)) : std::string();
}

// The new item belongs to nobody until the caller inserts it into the tree.
QTreeWidgetItem* CBuddyTree::NewItem(const std::string& text, int image) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, platform::FromCp949(text));
    SetImage(item, image);
    return item;
}

// The type number and the icon are written together, so what an item shows and what ImageOf
// reports stay in step.
void CBuddyTree::SetImage(QTreeWidgetItem* item, int image) {
    item->setData(0, Qt::UserRole, image);
    item->setIcon(0, TreeIcon(image));
}

// Being a direct child of the buddy root is what counts, so the placeholder row there passes too;
// callers that need a real ID also test the image.
bool CBuddyTree::IsBuddy(const QTreeWidgetItem* item) const {
    return item && ImageOf(item->parent()) == kImageBuddyRoot;
}

// The walk starts at the parent, so the memo root itself gives false while its groups and their
// IDs, at whatever depth, give true.
bool CBuddyTree::IsUnderMemoRoot(const QTreeWidgetItem* item) const {
    for (const QTreeWidgetItem* up = item ? item->parent() : nullptr; up; up = up->parent()) {
        if (ImageOf(up) == kImageMemoRoot) {
            return true;
        }
    }
    return false;
}

// Climbs to the topmost ancestor and asks whether that is one of this tree's top-level items; an
// item taken out of the tree fails. The pointer is read, so it must be null or point to a living
// item.
bool CBuddyTree::Contains(const QTreeWidgetItem* item) const {
    if (!item) {
        return false;
    }
    const QTreeWidgetItem* top = item;
    while (top->parent()) {
        top = top->parent();
    }
    return indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(top)) >= 0;
}

// A root without children has no expansion arrow. This one row gives the member something to open,
// which is what makes OnExpanded ask the host.
void CBuddyTree::Placeholder(QTreeWidgetItem* root) {
    root->addChild(NewItem(buddytext::kPlaceholder, kImagePlaceholder));
}

// takeChildren detaches the rows and hands their ownership over, so they have to be deleted here.
void CBuddyTree::ClearChildren(QTreeWidgetItem* item) {
    for (QTreeWidgetItem* child : item->takeChildren()) {
        delete child;
    }
}

// setExpanded runs OnExpanded or OnCollapsed before it returns, so the flag needs to cover just
// this one call.
void CBuddyTree::ExpandQuietly(QTreeWidgetItem* item, bool open) {
    m_bQuiet = true;
    item->setExpanded(open);
    m_bQuiet = false;
}

// The order of insertion matters: BuddyRoot and MemoRoot find their items by the positions 0 and
// 1. Position 2, the local root, stays empty until SetLocalGroupsText fills it.
void CBuddyTree::Init() {
    clear();
    QTreeWidgetItem* buddies = NewItem(buddytext::kBuddyRoot, kImageBuddyRoot);
    addTopLevelItem(buddies);
    Placeholder(buddies);
    QTreeWidgetItem* groups = NewItem(buddytext::kMemoRoot, kImageMemoRoot);
    addTopLevelItem(groups);
    Placeholder(groups);
    setCurrentItem(buddies);
}

// Requests, notes and the window's buttons.

void CBuddyTree::Send(const std::string& text, int kind, bool wait) {
    m_owner.Ctrl().SendHostText(text.c_str(), kind);
    if (wait) {
        ShowWaitBox(&m_owner, {});
    }
}

void CBuddyTree::Note(const std::string& text) {
    ShowNote(&m_owner, text, 0);
}

void CBuddyTree::EnableButton(int id, bool on) {
    if (QPushButton* button = m_owner.Button(id)) {
        button->setEnabled(on);
    }
}

// A null item, as set when a drag starts or a group was moved, leaves the buttons and the
// recipient field as they were.
void CBuddyTree::OnCurrentChanged(QTreeWidgetItem* item) {
    if (!item) {
        return;
    }
    // An item without children counts as open, since it has nothing to expand. A closed root that
    // still holds its placeholder row has one child and so counts as closed.
    const TreeButtons buttons = ButtonsFor(ImageOf(item), item->isExpanded() || item->childCount() == 0,
                                           IsUnderMemoRoot(item), item->parent() == nullptr);
    EnableButton(memoid::kAddId, buttons.addId);
    EnableButton(memoid::kAddGroup, buttons.addGroup);
    EnableButton(memoid::kDeleteItem, buttons.remove);
    EnableButton(memoid::kTalk, buttons.talk);
    EnableButton(memoid::kOneToOne, buttons.oneToOne);
    ShowRecipientFor(item, {});
}

// Qt reports no change when the current item is selected again, so the handler is called directly
// to work out buttons and recipient anew.
void CBuddyTree::ReselectCurrent() {
    OnCurrentChanged(currentItem());
}

std::string CBuddyTree::SelectedText() const {
    return TextOf(currentItem());
}

// Expanding the host-kept roots asks the host first; its reply expands them.
void CBuddyTree::OnExpanded(QTreeWidgetItem* item) {
    const int image = ImageOf(item);
    // Only an expansion by the member of one of the two host-kept roots goes past this test. A
    // quiet expansion of such a root stops here and clears its request flag, which ends the wait
    // for a reply.
    if (m_bQuiet || (image != kImageBuddyRoot && image != kImageMemoRoot) || item->parent()) {
        if (image == kImageBuddyRoot) {
            m_bBuddyListRequested = false;
        } else if (image == kImageMemoRoot && !item->parent()) {
            m_bGroupListRequested = false;
        }
        return;
    }
    // The flag tells two expansions apart. With it clear, the root is closed again, the flag set
    // and the list requested; with it set, the expansion is accepted, the flag cleared and the add
    // button enabled if the root is current.
    bool& requested = image == kImageBuddyRoot ? m_bBuddyListRequested : m_bGroupListRequested;
    if (requested) {
        requested = false;
        if (currentItem() == item) {
            EnableButton(image == kImageBuddyRoot ? memoid::kAddId : memoid::kAddGroup, true);
        }
        return;
    }
    // The root stays closed until the reply. Closing it quietly keeps OnCollapsed from treating
    // this as the member's own action and disabling the add button.
    ExpandQuietly(item, false);
    requested = true;
    if (image == kImageBuddyRoot) {
        Send(kListRequest, SEND_BUDDY, true);
    } else {
        Send(kGroupListRequest, SEND_MEMO, true);
    }
}

// Clearing the flag makes the next opening by the member ask the host again instead of passing as
// an answered request.
void CBuddyTree::OnCollapsed(QTreeWidgetItem* item) {
    const int image = ImageOf(item);
    if (m_bQuiet || item->parent() || (image != kImageBuddyRoot && image != kImageMemoRoot)) {
        return;
    }
    (image == kImageBuddyRoot ? m_bBuddyListRequested : m_bGroupListRequested) = false;
    if (currentItem() == item) {
        EnableButton(image == kImageBuddyRoot ? memoid::kAddId : memoid::kAddGroup, false);
    }
}

void CBuddyTree::RefreshBuddyList() {
    QTreeWidgetItem* root = BuddyRoot();
    if (root && root->isExpanded()) {
        // This is not a quiet collapse, so OnCollapsed clears the request flag and, with the root
        // current, disables the add button. The flag can therefore be set only after it.
        root->setExpanded(false);
    }
    Send(kListRequest, SEND_BUDDY, false);
    // Send is told not to wait so that the flag is already set when the wait box comes up.
    m_bBuddyListRequested = true;
    ShowWaitBox(&m_owner, {});
}

// Setting the flag without sending anything makes the next opening of the buddy root count as an
// answered request, so it stays open. Turning this off does not clear a flag already set.
void CBuddyTree::SetAutoActivation(bool on) {
    if (on) {
        m_bBuddyListRequested = true;
    }
}

// Adding, label edits and deleting.

void CBuddyTree::AddId() {
    AddItem(false);
}

void CBuddyTree::AddGroup() {
    AddItem(true);
}

void CBuddyTree::AddItem(bool group) {
    QTreeWidgetItem* parent = currentItem();
    // One label edit at a time: a second item added now would have no editor to name it.
    if (!parent || m_pEdit) {
        return;
    }
    const int image = ImageOf(parent);
    int newImage = group ? kImageGroup : kImageId;
    // An ID on the buddy root and a group on the memo root are the two pairs the host keeps at
    // root level; they have their own limits and placeholder handling.
    const bool hostRoot = (!group && image == kImageBuddyRoot) || (group && image == kImageMemoRoot);
    if (hostRoot) {
        const int limit = group ? kMaxMemoGroups : kMaxBuddies;
        // The count is taken before the placeholder is removed, so a refused addition leaves the
        // root unchanged.
        if (parent->childCount() >= limit) {
            Note(WithNumber(group ? buddytext::kNoteGroupLimit : buddytext::kNoteBuddyLimit, limit));
            return;
        }
        if (parent->childCount() == 0) {
            return;
        }
        // The placeholder stands for an empty or unloaded list and must go before a real row joins
        // it.
        if (ImageOf(parent->child(0)) == kImagePlaceholder) {
            delete parent->takeChild(0);
        }
        if (!group) {
            // A new buddy starts as offline; SetBuddyOnline changes the picture later.
            newImage = kImageOffline;
        }
    } else if (!group && image == kImageGroup && IsUnderMemoRoot(parent) &&
               parent->childCount() >= kMaxGroupMembers) {
        Note(WithNumber(buddytext::kNoteGroupMemberLimit, kMaxGroupMembers));
        return;
    }
    // Must be set before BeginLabelEdit, which otherwise refuses items under the host-kept roots.
    // While it is set, mousePressEvent also ignores left presses.
    m_bAdding = true;
    QTreeWidgetItem* item = NewItem(group ? buddytext::kNewGroup : buddytext::kNewId, newImage);
    parent->addChild(item);
    // Opened quietly, since a normal expansion of a host root would close it again and request the
    // list.
    ExpandQuietly(parent, true);
    setCurrentItem(item);
    BeginLabelEdit(item);
}

bool CBuddyTree::BeginLabelEdit(QTreeWidgetItem* item) {
    if (!item || m_pEdit || !Contains(item)) {
        return false;
    }
    const int image = ImageOf(item);
    if (!m_bAdding && (image == kImageBuddyRoot || IsBuddy(item) || image == kImageMemoRoot ||
                       IsUnderMemoRoot(item) || image == kImagePlaceholder)) {
        return false;
    }
    // The field stays empty while the name is open; EndLabelEdit fills it once the text is
    // accepted.
    m_owner.SetRecipient({});
    const bool group = IsGroupImage(image);
    // The editor is a child of the viewport because visualItemRect answers in viewport
    // coordinates.
    m_pEdit = new CTreeLabelEdit(viewport());
    m_pEdit->setObjectName(QStringLiteral("label-edit"));
    m_pEdit->setText(item->text(0));
    // The mode also trims the text the edit starts with.
    m_pEdit->SetMode(!group                  ? LabelMode::Id
                     : IsUnderMemoRoot(item) ? LabelMode::MemoGroup
                                             : LabelMode::LocalGroup);
    m_pEdited = item;
    // Scrolling comes before measuring, as it moves the item's rectangle.
    scrollToItem(item);
    QRect rect = visualItemRect(item);
    // The editor starts right of the icon, 16 + 4 = 20 pixels in, and is at least 90 wide. A row
    // at left 40 with width 60 shrinks to left 60 and width 40, then widens to 90.
    rect.setLeft(rect.left() + iconSize().width() + 4);
    rect.setWidth(std::max(rect.width(), 90));
    m_pEdit->setGeometry(rect.adjusted(0, -2, 0, 2));
    m_pEdit->selectAll();
    m_pEdit->show();
    m_pEdit->setFocus();
    connect(m_pEdit, &QLineEdit::returnPressed, this, [this] { EndLabelEdit(); });
    // editingFinished comes after Return and also when the editor loses focus, so its end is
    // posted to the event loop. If the edit is already over by then, EndLabelEdit finds no editor
    // and returns.
    connect(m_pEdit, &QLineEdit::editingFinished, this,
            [this] { QTimer::singleShot(0, this, [this] { EndLabelEdit(); }); });
    // The filter sits on the application because presses on other widgets would not pass through
    // this tree; EndLabelEdit takes it off again.
    qApp->installEventFilter(this);
    return true;
}

// Any mouse press outside the editor ends the edit with its text; a press in the tree itself is
// taken by that end.
bool CBuddyTree::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (m_pEdit && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
        watched != m_pEdit.data()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() == false && !m_pEdit->isAncestorOf(widget)) {
            // The end is posted, so a press on another widget is delivered before the text is
            // checked. A press on the viewport is swallowed and does not change the selection.
            QTimer::singleShot(0, this, [this] { EndLabelEdit(); });
            return widget == viewport();
        }
    }
    if (m_pEdit && type == QEvent::KeyPress && watched == m_pEdit.data()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // Escape does not cancel: the text is checked and taken just as with Return. Returning
            // true keeps the key from going any further.
            EndLabelEdit();
            return true;
        }
    }
    return QTreeWidget::eventFilter(watched, event);
}

void CBuddyTree::EndLabelEdit() {
    // Hiding the editor moves the focus and can lead back here; m_bEnding stops a second pass
    // while the first is still taking the editor down.
    if (!m_pEdit || m_bEnding) {
        return;
    }
    m_bEnding = true;
    qApp->removeEventFilter(this);
    const std::string text = m_pEdit->Text();
    m_pEdit->hide();
    // The call may come from the editor's own returnPressed signal, so the editor must outlive
    // this function.
    m_pEdit->deleteLater();
    m_pEdit = nullptr;
    QTreeWidgetItem* item = Contains(m_pEdited) ? m_pEdited : nullptr;
    m_pEdited = nullptr;
    m_bEnding = false;
    if (!item) {
        // Left set, the flag would keep blocking left presses and let host-kept items be edited.
        m_bAdding = false;
        return;
    }
    const bool group = IsGroupImage(ImageOf(item));
    // The siblings are passed with their kind and without the item itself, which would otherwise
    // clash with its own name.
    std::vector<Sibling> others;
    QTreeWidgetItem* parent = item->parent();
    const int count = parent ? parent->childCount() : topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* other = parent ? parent->child(i) : topLevelItem(i);
        if (other != item) {
            others.push_back({TextOf(other), IsGroupImage(ImageOf(other))});
        }
    }
    const std::string problem = CheckLabel(text, group, m_owner.UserId(), others);
    if (!problem.empty()) {
        // The tree may be destroyed while the note is open, so it is checked before being used
        // again.
        const QPointer<CBuddyTree> alive(this);
        Note(problem);
        if (alive) {
            // m_bAdding stays as it is, so the retry also works on a new host-kept item. The
            // refused text is lost: the item still has its earlier label, and the next edit starts
            // from that.
            LaterEdit(item);
        }
        return;
    }
    if (IsBuddy(item)) {
        if (const auto request = BuildBuddyRequest('I', text)) {
            // The name is stored before sending so that the reply can be matched to this item.
            m_strPendingBuddy = text;
            Send(*request, SEND_BUDDY, true);
        }
    } else if (IsUnderMemoRoot(item)) {
        // A new group "g" is sent as INS with "g" and an empty ID; an ID "aa" named inside "g" is
        // sent as INS with "g" and "aa". The two pending fields take the same pair.
        const auto request = group ? BuildGroupRequest("INS", text, {})
                                   : BuildGroupRequest("INS", TextOf(item->parent()), text);
        if (request) {
            m_strPendingGroup = group ? text : TextOf(item->parent());
            m_strPendingGroupId = group ? std::string() : text;
            Send(*request, SEND_MEMO, true);
        }
    } else if (m_bAdding) {
        // A new local item sends nothing. The selection goes back to its parent a moment later, so
        // the next AddId or AddGroup lands in the same group.
        LaterCurrent(item->parent());
    }
    if (!Contains(item)) {
        return;
    }
    if (group) {
        // The new text is passed along because the item still shows its old label until the
        // setText below.
        ShowRecipientFor(item, text);
    } else {
        m_owner.SetRecipient(text);
    }
    item->setText(0, platform::FromCp949(text));
    m_bAdding = false;
}

void CBuddyTree::LaterEdit(QTreeWidgetItem* item) {
    // The timer is tied to this tree and does not fire once the tree is gone. The visibility test
    // keeps an editor from opening in a hidden window.
    QTimer::singleShot(kRetryMs, this, [this, item] {
        if (Contains(item) && isVisible()) {
            setCurrentItem(item);
            BeginLabelEdit(item);
        }
    });
}

void CBuddyTree::LaterCurrent(QTreeWidgetItem* item) {
    QTimer::singleShot(kRetryMs, this, [this, item] {
        if (Contains(item)) {
            setCurrentItem(item);
        }
    });
}

void CBuddyTree::DeleteSelected() {
    QTreeWidgetItem* item = currentItem();
    // Roots and placeholder rows cannot be deleted, and nothing is deleted while a label is being
    // edited.
    if (!item || !item->parent() || ImageOf(item) == kImagePlaceholder || m_pEdit) {
        return;
    }
    QTreeWidgetItem* parent = item->parent();
    if (IsBuddy(item)) {
        if (const auto request = BuildBuddyRequest('D', TextOf(item))) {
            // The row goes at once, without waiting for the host's answer. Local items send no
            // request at all.
            Send(*request, SEND_BUDDY, false);
        }
    } else if (IsUnderMemoRoot(item)) {
        const auto request = IsGroupImage(ImageOf(item))
                                 ? BuildGroupRequest("DEL", TextOf(item), {})
                                 : BuildGroupRequest("DEL", TextOf(parent), TextOf(item));
        if (request) {
            Send(*request, SEND_MEMO, false);
        }
    }
    // Worked out now, because both tests read the item and it is deleted on the next line.
    const bool hostList = IsBuddy(item) || IsUnderMemoRoot(item);
    delete parent->takeChild(parent->indexOfChild(item));
    if (hostList) {
        // Only an emptied root gets its placeholder back. Removing the last ID of a memo group
        // looks at the memo root, which still holds that group; removing the last group finds the
        // memo root itself empty.
        QTreeWidgetItem* root = IsUnderMemoRoot(parent) ? MemoRoot() : parent;
        if (root && root->childCount() == 0) {
            Placeholder(root);
        }
    }
}

// Recipient texts.

void CBuddyTree::ShowRecipientFor(QTreeWidgetItem* item, const std::string& text) {
    if (!item) {
        return;
    }
    std::string recipient;
    const int image = ImageOf(item);
    if (IsGroupImage(image)) {
        std::string gathered;
        int count = 0;
        // A depth-first walk with its own stack. Children are pushed last to first, so they come
        // off in the order the tree shows them.
        std::vector<const QTreeWidgetItem*> stack{item};
        while (!stack.empty()) {
            const QTreeWidgetItem* at = stack.back();
            stack.pop_back();
            for (int i = at->childCount() - 1; i >= 0; --i) {
                stack.push_back(at->child(i));
            }
            const int kind = ImageOf(at);
            // Group rows and placeholders are not counted, and an ID found in several subgroups
            // counts once: a and b in the group with b and c in a subgroup give 3.
            if (at != item && !IsGroupImage(kind) && kind != kImagePlaceholder &&
                AddDistinctId(gathered, TextOf(at))) {
                ++count;
            }
        }
        std::vector<std::string> ancestors;
        // Climbing meets the nearest ancestor first, so each one goes in at the front and the path
        // reads from the root down.
        for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
            ancestors.insert(ancestors.begin(), TextOf(up));
        }
        recipient = GroupRecipient(ancestors, text.empty() ? TextOf(item) : text, count);
    } else if (image != kImagePlaceholder) {
        recipient = TextOf(item);
    }
    // The key state is read at this moment. With Ctrl held the new recipient joins what the field
    // already holds instead of replacing it.
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        recipient = AppendRecipient(m_owner.Recipient(), recipient);
    }
    m_owner.SetRecipient(recipient);
}

int CBuddyTree::ExpandRecipientGroup(std::vector<std::string>& ids, const std::string& recipient) {
    QTreeWidgetItem* group = nullptr;
    // Follows the path from the top level, one group per part, with exact text comparison. A
    // missing part, or an empty path, returns 0 and leaves ids untouched.
    for (const std::string& part : GroupPathOf(recipient)) {
        QTreeWidgetItem* found = nullptr;
        const int count = group ? group->childCount() : topLevelItemCount();
        for (int i = 0; i < count && !found; ++i) {
            QTreeWidgetItem* child = group ? group->child(i) : topLevelItem(i);
            if (IsGroupImage(ImageOf(child)) && TextOf(child) == part) {
                found = child;
            }
        }
        if (!found) {
            return 0;
        }
        group = found;
    }
    if (!group) {
        return 0;
    }
    // Seeded with the IDs already in the list, so that one found again in the group is not added
    // twice.
    std::string present;
    for (const std::string& id : ids) {
        AddDistinctId(present, id);
    }
    std::vector<std::string> gathered;
    std::vector<const QTreeWidgetItem*> stack{group};
    while (!stack.empty()) {
        const QTreeWidgetItem* at = stack.back();
        stack.pop_back();
        for (int i = at->childCount() - 1; i >= 0; --i) {
            stack.push_back(at->child(i));
        }
        const int kind = ImageOf(at);
        if (at != group && !IsGroupImage(kind) && kind != kImagePlaceholder &&
            AddDistinctId(present, TextOf(at))) {
            // Each new ID goes in front of those gathered before it.
            gathered.insert(gathered.begin(), TextOf(at));
        }
    }
    // With ids holding x and a group of a, x and b, x is skipped, b goes in front of a, ids
    // becomes x, b, a and the result is 2.
    ids.insert(ids.end(), gathered.begin(), gathered.end());
    return static_cast<int>(gathered.size());
}

// Local groups.

LocalItem CBuddyTree::ToLocal(const QTreeWidgetItem* item) const {
    LocalItem local{TextOf(item), IsGroupImage(ImageOf(item)), {}};
    // Groups are copied with everything below them; placeholder rows are left out, since they are
    // not data.
    for (int i = 0; i < item->childCount(); ++i) {
        if (ImageOf(item->child(i)) != kImagePlaceholder) {
            local.children.push_back(ToLocal(item->child(i)));
        }
    }
    return local;
}

void CBuddyTree::InsertLocal(QTreeWidgetItem* parent, int index, const LocalItem& local) {
    QTreeWidgetItem* item = NewItem(local.text, local.group ? kImageGroup : kImageId);
    // The item enters the tree before its children and before setExpanded, which has no effect on
    // an item outside a view. A null parent means the top level.
    if (parent) {
        parent->insertChild(index, item);
    } else {
        insertTopLevelItem(index, item);
    }
    for (const LocalItem& child : local.children) {
        InsertLocal(item, item->childCount(), child);
    }
    if (local.group) {
        // Each group is opened, whatever its state was before. OnExpanded ignores it, as a plain
        // group is not a host-kept root.
        item->setExpanded(true);
    }
}

std::string CBuddyTree::GetLocalGroupsText() const {
    const QTreeWidgetItem* root = LocalRoot();
    return root ? WriteLocalGroups(ToLocal(root)) : std::string();
}

void CBuddyTree::SetLocalGroupsText(const std::string& text) {
    // The host-kept roots at 0 and 1 stay. Later rows move up after each removal, so the index
    // remains 2.
    while (topLevelItemCount() > 2) {
        delete takeTopLevelItem(2);
    }
    std::vector<LocalItem> roots = ParseLocalGroups(text);
    // The local root is the text's first group; what stands beside it is not the member's.
    auto first = std::find_if(roots.begin(), roots.end(), [](const LocalItem& item) { return item.group; });
    const LocalItem root = first != roots.end() ? *first : LocalItem{buddytext::kLocalRoot, true, {}};
    InsertLocal(nullptr, 2, root);
}

void CBuddyTree::AddToFriends(const std::string& id) {
    QTreeWidgetItem* root = LocalRoot();
    if (!root) {
        return;
    }
    QTreeWidgetItem* found = nullptr;
    // Only direct children of the local root are compared, so an ID that sits in a subgroup still
    // gets a row here.
    for (int i = 0; i < root->childCount() && !found; ++i) {
        QTreeWidgetItem* child = root->child(i);
        if (!IsGroupImage(ImageOf(child)) && platform::EqualsNoCase(TextOf(child), id)) {
            found = child;
        }
    }
    if (!found) {
        found = NewItem(id, kImageId);
        root->addChild(found);
    }
    setCurrentItem(found);
}

// Presence and buddy list.

std::string CBuddyTree::GetBuddyIdList() const {
    std::string list;
    const QTreeWidgetItem* root = BuddyRoot();
    // Two rows aa and bb give "aa/bb|"; a root without rows, or no root, gives "|".
    for (int i = 0; root && i < root->childCount(); ++i) {
        list += (i ? "/" : "") + TextOf(root->child(i));
    }
    return list + '|';
}

void CBuddyTree::SetBuddyOnline(const std::string& koreanId, const std::string& englishId, bool online) {
    QTreeWidgetItem* root = BuddyRoot();
    for (int i = 0; root && i < root->childCount(); ++i) {
        QTreeWidgetItem* child = root->child(i);
        const std::string text = TextOf(child);
        // An empty name is not compared, and either name is enough, whatever its letter case. The
        // first match ends the search.
        if (ImageOf(child) != kImagePlaceholder &&
            ((!koreanId.empty() && platform::EqualsNoCase(text, koreanId)) ||
             (!englishId.empty() && platform::EqualsNoCase(text, englishId)))) {
            // Only the picture changes here; for a current item the buttons keep their state until
            // ReselectCurrent works them out again.
            SetImage(child, online ? kImageOnline : kImageOffline);
            return;
        }
    }
}
