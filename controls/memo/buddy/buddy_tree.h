// buddy_tree.h: CBuddyTree, the messenger window's ID tree (control 1000, "ID 목록"), with its
// label editor CTreeLabelEdit. Three roots: the buddy list "떴다 ID" and the memo groups "메모 그룹",
// which the host keeps and sends on each expansion, and the member's local groups (by default
// "내 친구들"), which the window stores per member. An item carries a text and a picture index, and
// the index is its type (buddy_rules.h). The tree sends the buddy and memo-group requests through
// the memo control, writes the window's recipient field and tree buttons, and applies the host's
// replies to whatever item is current when they arrive. Texts are CP949 bytes.
#pragma once

#include "controls/memo/buddy/buddy_rules.h"
#include "controls/memo/buddy/local_groups.h"
#include "controls/memo/buddy_tree_port.h"

#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

class CMessengerDlg;

// The label editor: light yellow, punctuation refused, blanks only in a local group name, and the
// byte limit of its mode kept without splitting a double-byte character.
class CTreeLabelEdit : public QLineEdit {
public:
    explicit CTreeLabelEdit(QWidget* parent);
    void SetMode(buddy::LabelMode mode);
    // The text as CP949 bytes.
    std::string Text() const;

private:
    void Filter();

    buddy::LabelMode m_mode = buddy::LabelMode::Id;
};

class CBuddyTree final : public QTreeWidget, public IBuddyTree {
public:
    static constexpr int kMenuRefresh = 32803;
    static constexpr int kMenuMemo = 32800;
    static constexpr int kMenuOneToOne = 32801;
    static constexpr int kMenuTalk = 32802;
    static constexpr int kRetryMs = 100;

    explicit CBuddyTree(CMessengerDlg& owner);
    ~CBuddyTree() override;

    // The default roots, the buddy root current.
    void Init();

    // IBuddyTree.
    QWidget* Widget() override { return this; }
    std::string GetLocalGroupsText() const override;
    void SetLocalGroupsText(const std::string& text) override;
    std::string GetBuddyIdList() const override;
    int ExpandRecipientGroup(std::vector<std::string>& ids, const std::string& recipient) override;
    void AddToFriends(const std::string& id) override;
    void SetBuddyOnline(const std::string& koreanId, const std::string& englishId, bool online) override;
    void SetAutoActivation(bool on) override;
    std::string SelectedText() const override;
    void ReselectCurrent() override;
    void OnBuddyListReply(const std::string& body) override;
    void OnBuddyInsertReply(const std::string& body) override;
    void OnMemberInfoReply(const std::string& body) override;
    void OnGroupListReply(const std::string& body) override;
    void OnGroupInsertReply(const std::string& body) override;
    void AddId() override;
    void AddGroup() override;
    void DeleteSelected() override;

    void ShowRecipientFor(QTreeWidgetItem* item, const std::string& text);
    void RefreshBuddyList();
    void MoveItem(QTreeWidgetItem* source, QTreeWidgetItem* target);
    void OnMenuCommand(int command);
    // Label editing: begin on an item (refused for host-kept items unless adding), end with the
    // editor's text.
    bool BeginLabelEdit(QTreeWidgetItem* item);
    void EndLabelEdit();

    QTreeWidgetItem* BuddyRoot() const { return topLevelItem(0); }
    QTreeWidgetItem* MemoRoot() const { return topLevelItem(1); }
    QTreeWidgetItem* LocalRoot() const { return topLevelItem(2); }
    CTreeLabelEdit* LabelEdit() const { return m_pEdit; }
    bool IsAdding() const { return m_bAdding; }
    bool BuddyListRequested() const { return m_bBuddyListRequested; }
    bool GroupListRequested() const { return m_bGroupListRequested; }
    // The item marked as the drop target while an item is dragged, null otherwise.
    QTreeWidgetItem* DropMark() const { return m_pDropMark; }
    static int ImageOf(const QTreeWidgetItem* item);
    static std::string TextOf(const QTreeWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* NewItem(const std::string& text, int image);
    void SetImage(QTreeWidgetItem* item, int image);
    bool IsBuddy(const QTreeWidgetItem* item) const;
    bool IsUnderMemoRoot(const QTreeWidgetItem* item) const;
    void Placeholder(QTreeWidgetItem* root);
    void ClearChildren(QTreeWidgetItem* item);
    void AddItem(bool group);
    void OnCurrentChanged(QTreeWidgetItem* item);
    void OnExpanded(QTreeWidgetItem* item);
    void OnCollapsed(QTreeWidgetItem* item);
    void EnableButton(int id, bool on);
    void Send(const std::string& text, int kind, bool wait);
    void Note(const std::string& text);
    void LaterEdit(QTreeWidgetItem* item);
    void LaterCurrent(QTreeWidgetItem* item);
    bool Contains(const QTreeWidgetItem* item) const;
    void ExpandQuietly(QTreeWidgetItem* item, bool open);
    buddy::LocalItem ToLocal(const QTreeWidgetItem* item) const;
    void InsertLocal(QTreeWidgetItem* parent, int index, const buddy::LocalItem& item);
    void StartDrag();
    void MarkDrop(const QPoint& at);
    void EndDrag(bool drop);
    // Removes the item a failed insert answers; true when one was removed.
    bool RemoveAnswered(QTreeWidgetItem* parent, const std::string& text, bool group);

    CMessengerDlg& m_owner;
    bool m_bAdding = false;
    bool m_bBuddyListRequested = false;
    bool m_bGroupListRequested = false;
    bool m_bQuiet = false; // an expansion the tree makes itself
    QTreeWidgetItem* m_pDragSource = nullptr;
    QTreeWidgetItem* m_pDropMark = nullptr;
    QPoint m_pressAt;
    bool m_bDragging = false;
    QPointer<CTreeLabelEdit> m_pEdit;
    QTreeWidgetItem* m_pEdited = nullptr;
    bool m_bEnding = false;
    // What the last insert request named, so that its reply removes only that item.
    std::string m_strPendingBuddy;
    std::string m_strPendingGroup;
    std::string m_strPendingGroupId;
};
