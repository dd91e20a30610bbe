// chat_toolbar.h: CChatToolBar, the chat control's button bar (child 33301) along the bottom of the
// lobby and of a room: eleven buttons 33302-33312 in a large (55 x 36) or small (24 x 22) size that
// a right double click switches; at each idle update every button follows the control's busy flag
// with a few exceptions by chat kind and room. Four buttons drop a menu (find room, commands,
// information search, settings) whose items are enabled by chat kind, room and audience seat; the
// others open the creation, join and room-list windows, ask for the next page of rooms or for help,
// and leave. The rules are free functions so that they can be checked without a window.
#pragma once

#include "platform/core/messages.h"

#include <QFrame>
#include <array>
#include <string>
#include <vector>

class CChatCtrl;
class QMenu;
class QTimer;
class QToolButton;

// What the enable rules read of the control.
struct ChatToolState {
    int chatKind = 0;
    int subKind = 0;
    bool inRoom = false;
    bool audience = false;
    bool busy = false;
    int roomListSetting = 0;
    bool reportRecording = false;
};

namespace chat_toolbar {
enum MenuKind { kFindMenu = 1, kCommandMenu, kSearchMenu, kSettingsMenu };
bool ButtonEnabled(unsigned command, const ChatToolState& state);
// The items of the menu that are enabled when it drops; every other item is gray.
std::vector<int> EnabledMenuItems(int kind, const ChatToolState& state);
} // namespace chat_toolbar

class CChatToolBar : public QFrame, public MessageWindow {
public:
    static constexpr unsigned kId = 33301;
    static constexpr unsigned kFirstCommand = 33302;
    static constexpr int kButtons = 11;

    explicit CChatToolBar(CChatCtrl& owner);

    // WM_COMMAND with a button command runs it (the control passes its 33302-33312 on).
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void SetButtonSize(bool small);
    int BarHeight() const;
    // The idle update.
    void EnableButtons(bool busy);
    QToolButton* Button(unsigned command) const;
    void OnButton(unsigned command);
    void OnMenuCommand(int command);
    // The menu of a kind with its items, enabled items and changing texts as it drops now.
    void FillMenu(QMenu& menu, int kind) const;
    ChatToolState State() const;
    int OpenMenuKind() const { return openMenu_; }

    // Set when the member accepts a report notice; END clears it.
    bool IsReportRecording() const { return reportRecording_; }
    void SetReportRecording(bool on) { reportRecording_ = on; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowMenu(int kind);
    void OnRoomList();
    void OnNextPage();
    void OnHelp();
    void OnInvite();
    void PlaceButtons();

    CChatCtrl& owner_;
    // The class library's idle update stands as a short repeating timer.
    QTimer* idle_ = nullptr;
    std::array<QToolButton*, kButtons> buttons_{};
    int openMenu_ = 0;
    bool reportRecording_ = false;
};
