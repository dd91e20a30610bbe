// command_windows.h: what the chat control's commands read of the windows that post them and that
// come with other parts of the chat (the find-room, command-menu, information-search, settings,
// invite, help, picture-selection and quick-phrase windows, and the list, roster and room-list
// dialogs). Each such window implements IChatCommandWindow and registers with the control while it
// exists; while none is registered, the commands use their fallbacks (the shared text buffer) or
// send nothing.
#pragma once

#include "controls/chat/command_records.h"

#include <string>
#include <vector>

class IChatCommandWindow {
public:
    virtual ~IChatCommandWindow() = default;
    // The fields of the dialog that posted the command.
    virtual chat_request::CommandFields Fields() const = 0;
    // The ten quick phrases of the quick-phrase dialog.
    virtual std::vector<std::string> Phrases() const { return {}; }
    // A paged list dialog that has received its whole list needs no stop record.
    virtual bool IsFinished() const { return false; }
    // Some close commands close only the window that is active.
    virtual bool IsActive() const { return false; }
    // Brought forward (the input line gives the focus to a waiting list dialog).
    virtual void Activate() {}
    // A menu command of the window (the settings window's header and footer dialog).
    virtual void RunCommand(int) {}
    // The window runs its clean-up and goes; the control has already forgotten it.
    virtual void Destroy() = 0;
};

enum class ChatWindow {
    FindRoom,
    CommandMenu,
    SearchMenu,
    Settings,
    Invite,
    Help,
    PictureSelect,  // 3074
    Phrases,        // 3011
    RoomLists,      // 2131, 2141
    UserList,       // 3025
    UserInfo,       // 3029
    ExpressionList, // 3040
    Minutes,        // 3044
    ClubUsers,      // 3048
    WaitRoster,     // 3060
    MyRooms,        // 3067
    RoomInfo,       // 3052
    RoomSearch,     // 3063
    AudienceRoster, // 3071
    Count
};
