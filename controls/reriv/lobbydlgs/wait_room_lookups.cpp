// wait_room_lookups.cpp: the lobby window's close and confirm commands of its lookup, search,
// profile, picture and phrase dialogs (33386, 33391 .. 33396, 33413).
#include "controls/reriv/waitroom/wait_room_wnd.h"

#include "controls/reriv/lobbydlgs/lookup_dialogs.h"
#include "controls/reriv/reriv_interface.h"

namespace reriv {

// Hands each close or confirm command of the lobby's lookup dialogs to the matching call on
// lookups_, passing the pending settings or the current search kind where the call needs them.
// Each case breaks instead of returning, because OnCloseCommand must run after it. An unlisted
// command touches no dialog but still reaches OnCloseCommand.
void CWaitRoomWnd::OnLookupCommand(UINT command) {
    switch (command) {
    case LobbyCommand::CloseSearchMenu:
        lookups_->CloseSearchMenu();
        break;
    case LobbyCommand::PictureOrPhrases:
        lookups_->ApplyPictureOrPhrases(pendingSettings_);
        break;
    case LobbyCommand::ClosePictureOrPhrases:
        lookups_->CloseActivePick();
        break;
    case LobbyCommand::CancelListDialog:
        lookups_->CancelPagedList(searchKind_);
        break;
    case LobbyCommand::CloseListDialog:
        lookups_->CloseActiveListDialog();
        break;
    case LobbyCommand::CloseLookup:
        lookups_->CloseActiveLookup();
        break;
    case LobbyCommand::CloseLookups:
        lookups_->CloseJoinedLookups();
        break;
    default:
        break;
    }
    OnCloseCommand();
}

} // namespace reriv
