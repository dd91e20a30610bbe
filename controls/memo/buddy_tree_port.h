// buddy_tree_port.h: what the messenger window asks of its ID tree (the buddy list, the memo
// groups and the member's local groups). The tree itself is CBuddyTree (buddy/buddy_tree.h).
#pragma once

#include <QTreeWidget>
#include <string>
#include <vector>

class IBuddyTree {
public:
    virtual ~IBuddyTree() = default;
    virtual QWidget* Widget() = 0;
    virtual std::string GetLocalGroupsText() const = 0;
    virtual void SetLocalGroupsText(const std::string& text) = 0;
    virtual std::string GetBuddyIdList() const = 0;
    // Appends the distinct IDs of a "$...(n명)" recipient's group, gives how many it added.
    virtual int ExpandRecipientGroup(std::vector<std::string>& ids, const std::string& recipient) = 0;
    virtual void AddToFriends(const std::string& id) = 0;
    virtual void SetBuddyOnline(const std::string& koreanId, const std::string& englishId, bool online) = 0;
    virtual void SetAutoActivation(bool on) = 0;
    // The text of the selected item, empty without one.
    virtual std::string SelectedText() const = 0;
    virtual void ReselectCurrent() = 0;
    // Replies of the host, each given the record body.
    virtual void OnBuddyListReply(const std::string& body) = 0;
    virtual void OnBuddyInsertReply(const std::string& body) = 0;
    virtual void OnMemberInfoReply(const std::string& body) = 0;
    virtual void OnGroupListReply(const std::string& body) = 0;
    virtual void OnGroupInsertReply(const std::string& body) = 0;
    // The tree's buttons "+", "++" and "-".
    virtual void AddId() = 0;
    virtual void AddGroup() = 0;
    virtual void DeleteSelected() = 0;
};
