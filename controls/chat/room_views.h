// room_views.h: two windows of a chat room: CChatRoomTitle, the teal title bar with the room's
// number, owner and title (or the audience room's head count), and CChatMemberList, the
// participant list of a conference room, whose menus 1921 (the member's own row) and 1930 (any
// other row) act on the chosen participant.
#pragma once

#include "platform/core/wintypes.h"

#include <QFrame>
#include <QIcon>
#include <QTreeWidget>
#include <string>
#include <utility>
#include <vector>

class CChatCtrl;

class CChatRoomTitle : public QFrame {
public:
    CChatRoomTitle(CChatCtrl& owner, UINT id);

    // openness (0 public, 1 keyword, 2 personal) is not shown.
    void SetRoom(int number, int openness, const std::string& ownerName, const std::string& title);
    void SetTitle(const std::string& title);
    void SetOwner(const std::string& ownerName);
    void SetAudienceCount(const std::string& count);
    // The title as it is drawn now (CP949).
    std::string Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CChatCtrl& owner_;
    int number_ = 0;
    std::string ownerName_ = " ";
    std::string title_ = " ";
    std::string audienceCount_ = " ";
};

class CChatMemberList : public QTreeWidget {
public:
    CChatMemberList(CChatCtrl& owner, UINT id);

    void SetColumnWidths(int total, const std::vector<int>& weights);
    void AddMember(const std::string& nickname, const std::string& id);
    void RemoveMember(const std::string& id);
    void RenameMember(const std::string& id, const std::string& nickname);
    std::string GetCell(int row, int column) const;
    int RowCount() const { return topLevelItemCount(); }

    // The menu of a row: 1921 for the member's own ID, else 1930, as (command, text) items.
    std::vector<std::pair<int, std::string>> MenuFor(int row) const;
    // Runs a command of either menu on the selected row.
    void RunMenuCommand(int command);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int FindRow(const std::string& id) const;

    CChatCtrl& owner_;
    std::vector<QIcon> icons_;
};
