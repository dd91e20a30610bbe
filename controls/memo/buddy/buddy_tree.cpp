// buddy_tree.cpp: the ID tree's items, requests, replies, label edits, recipient texts, menu and
// dragging.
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
    connect(this, &QLineEdit::textEdited, this, [this] { Filter(); });
}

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
    const QString limited = platform::FromCp949(LimitLabel(platform::ToCp949(kept), m_mode));
    if (limited != text()) {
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
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) { OnCurrentChanged(item); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OnExpanded(item); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { OnCollapsed(item); });
    Init();
}

CBuddyTree::~CBuddyTree() {
    qApp->removeEventFilter(this);
}

int CBuddyTree::ImageOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

std::string CBuddyTree::TextOf(const QTreeWidgetItem* item) {
    return item ? platform::ToCp949(item->text(0)) : std::string();
}

QTreeWidgetItem* CBuddyTree::NewItem(const std::string& text, int image) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, platform::FromCp949(text));
    SetImage(item, image);
    return item;
}

void CBuddyTree::SetImage(QTreeWidgetItem* item, int image) {
    item->setData(0, Qt::UserRole, image);
    item->setIcon(0, TreeIcon(image));
}

bool CBuddyTree::IsBuddy(const QTreeWidgetItem* item) const {
    return item && ImageOf(item->parent()) == kImageBuddyRoot;
}

bool CBuddyTree::IsUnderMemoRoot(const QTreeWidgetItem* item) const {
    for (const QTreeWidgetItem* up = item ? item->parent() : nullptr; up; up = up->parent()) {
        if (ImageOf(up) == kImageMemoRoot) {
            return true;
        }
    }
    return false;
}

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

void CBuddyTree::Placeholder(QTreeWidgetItem* root) {
    root->addChild(NewItem(buddytext::kPlaceholder, kImagePlaceholder));
}

void CBuddyTree::ClearChildren(QTreeWidgetItem* item) {
    for (QTreeWidgetItem* child : item->takeChildren()) {
        delete child;
    }
}

void CBuddyTree::ExpandQuietly(QTreeWidgetItem* item, bool open) {
    m_bQuiet = true;
    item->setExpanded(open);
    m_bQuiet = false;
}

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

void CBuddyTree::OnCurrentChanged(QTreeWidgetItem* item) {
    if (!item) {
        return;
    }
    const TreeButtons buttons = ButtonsFor(ImageOf(item), item->isExpanded() || item->childCount() == 0,
                                           IsUnderMemoRoot(item), item->parent() == nullptr);
    EnableButton(memoid::kAddId, buttons.addId);
    EnableButton(memoid::kAddGroup, buttons.addGroup);
    EnableButton(memoid::kDeleteItem, buttons.remove);
    EnableButton(memoid::kTalk, buttons.talk);
    EnableButton(memoid::kOneToOne, buttons.oneToOne);
    ShowRecipientFor(item, {});
}

void CBuddyTree::ReselectCurrent() {
    OnCurrentChanged(currentItem());
}

std::string CBuddyTree::SelectedText() const {
    return TextOf(currentItem());
}

// Expanding the host-kept roots asks the host first; its reply expands them.
void CBuddyTree::OnExpanded(QTreeWidgetItem* item) {
    const int image = ImageOf(item);
    if (m_bQuiet || (image != kImageBuddyRoot && image != kImageMemoRoot) || item->parent()) {
        if (image == kImageBuddyRoot) {
            m_bBuddyListRequested = false;
        } else if (image == kImageMemoRoot && !item->parent()) {
            m_bGroupListRequested = false;
        }
        return;
    }
    bool& requested = image == kImageBuddyRoot ? m_bBuddyListRequested : m_bGroupListRequested;
    if (requested) {
        requested = false;
        if (currentItem() == item) {
            EnableButton(image == kImageBuddyRoot ? memoid::kAddId : memoid::kAddGroup, true);
        }
        return;
    }
    ExpandQuietly(item, false);
    requested = true;
    if (image == kImageBuddyRoot) {
        Send(kListRequest, SEND_BUDDY, true);
    } else {
        Send(kGroupListRequest, SEND_MEMO, true);
    }
}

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
        root->setExpanded(false);
    }
    Send(kListRequest, SEND_BUDDY, false);
    m_bBuddyListRequested = true;
    ShowWaitBox(&m_owner, {});
}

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
    if (!parent || m_pEdit) {
        return;
    }
    const int image = ImageOf(parent);
    int newImage = group ? kImageGroup : kImageId;
    const bool hostRoot = (!group && image == kImageBuddyRoot) || (group && image == kImageMemoRoot);
    if (hostRoot) {
        const int limit = group ? kMaxMemoGroups : kMaxBuddies;
        if (parent->childCount() >= limit) {
            Note(WithNumber(group ? buddytext::kNoteGroupLimit : buddytext::kNoteBuddyLimit, limit));
            return;
        }
        if (parent->childCount() == 0) {
            return;
        }
        if (ImageOf(parent->child(0)) == kImagePlaceholder) {
            delete parent->takeChild(0);
        }
        if (!group) {
            newImage = kImageOffline;
        }
    } else if (!group && image == kImageGroup && IsUnderMemoRoot(parent) &&
               parent->childCount() >= kMaxGroupMembers) {
        Note(WithNumber(buddytext::kNoteGroupMemberLimit, kMaxGroupMembers));
        return;
    }
    m_bAdding = true;
    QTreeWidgetItem* item = NewItem(group ? buddytext::kNewGroup : buddytext::kNewId, newImage);
    parent->addChild(item);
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
    m_owner.SetRecipient({});
    const bool group = IsGroupImage(image);
    m_pEdit = new CTreeLabelEdit(viewport());
    m_pEdit->setObjectName(QStringLiteral("label-edit"));
    m_pEdit->setText(item->text(0));
    // The mode also trims the text the edit starts with.
    m_pEdit->SetMode(!group                  ? LabelMode::Id
                     : IsUnderMemoRoot(item) ? LabelMode::MemoGroup
                                             : LabelMode::LocalGroup);
    m_pEdited = item;
    scrollToItem(item);
    QRect rect = visualItemRect(item);
    rect.setLeft(rect.left() + iconSize().width() + 4);
    rect.setWidth(std::max(rect.width(), 90));
    m_pEdit->setGeometry(rect.adjusted(0, -2, 0, 2));
    m_pEdit->selectAll();
    m_pEdit->show();
    m_pEdit->setFocus();
    connect(m_pEdit, &QLineEdit::returnPressed, this, [this] { EndLabelEdit(); });
    connect(m_pEdit, &QLineEdit::editingFinished, this,
            [this] { QTimer::singleShot(0, this, [this] { EndLabelEdit(); }); });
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
            QTimer::singleShot(0, this, [this] { EndLabelEdit(); });
            return widget == viewport();
        }
    }
    if (m_pEdit && type == QEvent::KeyPress && watched == m_pEdit.data()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            EndLabelEdit();
            return true;
        }
    }
    return QTreeWidget::eventFilter(watched, event);
}

void CBuddyTree::EndLabelEdit() {
    if (!m_pEdit || m_bEnding) {
        return;
    }
    m_bEnding = true;
    qApp->removeEventFilter(this);
    const std::string text = m_pEdit->Text();
    m_pEdit->hide();
    m_pEdit->deleteLater();
    m_pEdit = nullptr;
    QTreeWidgetItem* item = Contains(m_pEdited) ? m_pEdited : nullptr;
    m_pEdited = nullptr;
    m_bEnding = false;
    if (!item) {
        m_bAdding = false;
        return;
    }
    const bool group = IsGroupImage(ImageOf(item));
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
        const QPointer<CBuddyTree> alive(this);
        Note(problem);
        if (alive) {
            LaterEdit(item);
        }
        return;
    }
    if (IsBuddy(item)) {
        if (const auto request = BuildBuddyRequest('I', text)) {
            m_strPendingBuddy = text;
            Send(*request, SEND_BUDDY, true);
        }
    } else if (IsUnderMemoRoot(item)) {
        const auto request = group ? BuildGroupRequest("INS", text, {})
                                   : BuildGroupRequest("INS", TextOf(item->parent()), text);
        if (request) {
            m_strPendingGroup = group ? text : TextOf(item->parent());
            m_strPendingGroupId = group ? std::string() : text;
            Send(*request, SEND_MEMO, true);
        }
    } else if (m_bAdding) {
        LaterCurrent(item->parent());
    }
    if (!Contains(item)) {
        return;
    }
    if (group) {
        ShowRecipientFor(item, text);
    } else {
        m_owner.SetRecipient(text);
    }
    item->setText(0, platform::FromCp949(text));
    m_bAdding = false;
}

void CBuddyTree::LaterEdit(QTreeWidgetItem* item) {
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
    if (!item || !item->parent() || ImageOf(item) == kImagePlaceholder || m_pEdit) {
        return;
    }
    QTreeWidgetItem* parent = item->parent();
    if (IsBuddy(item)) {
        if (const auto request = BuildBuddyRequest('D', TextOf(item))) {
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
    const bool hostList = IsBuddy(item) || IsUnderMemoRoot(item);
    delete parent->takeChild(parent->indexOfChild(item));
    if (hostList) {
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
        std::vector<const QTreeWidgetItem*> stack{item};
        while (!stack.empty()) {
            const QTreeWidgetItem* at = stack.back();
            stack.pop_back();
            for (int i = at->childCount() - 1; i >= 0; --i) {
                stack.push_back(at->child(i));
            }
            const int kind = ImageOf(at);
            if (at != item && !IsGroupImage(kind) && kind != kImagePlaceholder &&
                AddDistinctId(gathered, TextOf(at))) {
                ++count;
            }
        }
        std::vector<std::string> ancestors;
        for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
            ancestors.insert(ancestors.begin(), TextOf(up));
        }
        recipient = GroupRecipient(ancestors, text.empty() ? TextOf(item) : text, count);
    } else if (image != kImagePlaceholder) {
        recipient = TextOf(item);
    }
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        recipient = AppendRecipient(m_owner.Recipient(), recipient);
    }
    m_owner.SetRecipient(recipient);
}

int CBuddyTree::ExpandRecipientGroup(std::vector<std::string>& ids, const std::string& recipient) {
    QTreeWidgetItem* group = nullptr;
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
    ids.insert(ids.end(), gathered.begin(), gathered.end());
    return static_cast<int>(gathered.size());
}

// Local groups.

LocalItem CBuddyTree::ToLocal(const QTreeWidgetItem* item) const {
    LocalItem local{TextOf(item), IsGroupImage(ImageOf(item)), {}};
    for (int i = 0; i < item->childCount(); ++i) {
        if (ImageOf(item->child(i)) != kImagePlaceholder) {
            local.children.push_back(ToLocal(item->child(i)));
        }
    }
    return local;
}

void CBuddyTree::InsertLocal(QTreeWidgetItem* parent, int index, const LocalItem& local) {
    QTreeWidgetItem* item = NewItem(local.text, local.group ? kImageGroup : kImageId);
    if (parent) {
        parent->insertChild(index, item);
    } else {
        insertTopLevelItem(index, item);
    }
    for (const LocalItem& child : local.children) {
        InsertLocal(item, item->childCount(), child);
    }
    if (local.group) {
        item->setExpanded(true);
    }
}

std::string CBuddyTree::GetLocalGroupsText() const {
    const QTreeWidgetItem* root = LocalRoot();
    return root ? WriteLocalGroups(ToLocal(root)) : std::string();
}

void CBuddyTree::SetLocalGroupsText(const std::string& text) {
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
        if (ImageOf(child) != kImagePlaceholder &&
            ((!koreanId.empty() && platform::EqualsNoCase(text, koreanId)) ||
             (!englishId.empty() && platform::EqualsNoCase(text, englishId)))) {
            SetImage(child, online ? kImageOnline : kImageOffline);
            return;
        }
    }
}

// Replies.

void CBuddyTree::OnBuddyListReply(const std::string& body) {
    HideWaitBox();
    QTreeWidgetItem* root = BuddyRoot();
    const bool wasCurrent = currentItem() == root;
    const BuddyListReply reply = ParseBuddyListReply(body);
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
    for (const BuddyEntry& entry : reply.entries) {
        if (entry.refuses && alive) {
            Note(RefusesNote(entry.id));
        }
    }
    if (alive && wasCurrent) {
        EnableButton(memoid::kAddId, true);
    }
}

bool CBuddyTree::RemoveAnswered(QTreeWidgetItem* parent, const std::string& text, bool group) {
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        if (IsGroupImage(ImageOf(child)) == group && platform::EqualsNoCase(TextOf(child), text)) {
            delete parent->takeChild(i);
            return true;
        }
    }
    return false;
}

void CBuddyTree::OnBuddyInsertReply(const std::string& body) {
    HideWaitBox();
    const BuddyInsertReply reply = ParseBuddyInsertReply(body);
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
    const MemberInfoReply reply = ParseMemberInfoReply(body, SelectedText());
    if (!reply.note.empty()) {
        Note(reply.note);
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
        if (m_strPendingGroupId.empty()) {
            if (group && group == parent) {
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
    if (Contains(parent)) {
        setCurrentItem(parent);
    }
}

// Menu 285.

void CBuddyTree::contextMenuEvent(QContextMenuEvent* event) {
    QTreeWidgetItem* item = itemAt(event->pos());
    if (!item || m_pEdit) {
        return;
    }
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
    const bool offline = image == kImageOffline || image == kImagePlaceholder;
    add(kMenuMemo, buddytext::kMenuMemo, !group && m_owner.IsIdListLayout());
    add(kMenuOneToOne, buddytext::kMenuOneToOne, !group && !offline);
    add(kMenuTalk, buddytext::kMenuTalk, !group && !offline && !m_owner.IsTalking());
    menu.addSeparator();
    add(kMenuRefresh, buddytext::kMenuRefresh, image == kImageBuddyRoot && !item->parent());
    const QPointer<CBuddyTree> alive(this);
    QAction* chosen = platform::TrackPopupMenu(menu, event->globalPos());
    if (alive && chosen) {
        OnMenuCommand(chosen->data().toInt());
    }
}

void CBuddyTree::OnMenuCommand(int command) {
    switch (command) {
    case kMenuRefresh:
        RefreshBuddyList();
        break;
    case kMenuMemo: {
        if (m_owner.IsIdListLayout()) {
            m_owner.ToggleLayout();
        }
        const int tab = m_owner.Tabs().FindTab(SelectedText());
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
    if (m_bAdding && event->button() == Qt::LeftButton) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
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
        item->setExpanded(!item->isExpanded());
        return;
    }
    if (image == kImagePlaceholder) {
        return;
    }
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
    if ((event->buttons() & Qt::LeftButton) && m_pDragSource && !m_bAdding &&
        (event->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
        StartDrag();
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
    if (!Contains(source) || !source->parent() || IsBuddy(source) || IsUnderMemoRoot(source) ||
        ImageOf(source) == kImagePlaceholder) {
        return;
    }
    m_bDragging = true;
    setCurrentItem(nullptr);
    grabMouse(BuddyCursor(279, Qt::DragMoveCursor));
}

void CBuddyTree::MarkDrop(const QPoint& at) {
    QTreeWidgetItem* hit = itemAt(at);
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
    if (hit && hit != m_pDropMark) {
        m_pDropMark = hit;
        viewport()->update();
    }
}

void CBuddyTree::EndDrag(bool drop) {
    releaseMouse();
    m_bDragging = false;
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
    if (IsGroupImage(targetImage) && (target->isExpanded() || target->childCount() == 0)) {
        parent = target;
    } else {
        parent = target->parent();
        index = parent ? parent->indexOfChild(target) + 1 : 0;
    }
    // A group dropped into its own subtree would be deleted with its copy.
    bool inOwnSubtree = false;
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
    const LocalItem copy = ToLocal(source);
    if (group) {
        InsertLocal(parent, index, copy);
    } else {
        parent->insertChild(index, NewItem(copy.text, kImageId));
    }
    QTreeWidgetItem* moved = parent->child(index);
    delete source->parent()->takeChild(source->parent()->indexOfChild(source));
    setCurrentItem(group ? nullptr : moved);
}
