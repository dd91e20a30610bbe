// slash_command.cpp: carrying out typed slash lines, sending the simple requests and the action
// lines.
#include "controls/chat/slash_command.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "controls/chat/chat_texts.h"
#include "controls/chat/chat_toolbar.h"
#include "controls/chat/command_menu.h"
#include "controls/chat/find_room_menu.h"
#include "controls/chat/slash_interpreter.h"
#include "controls/chat/slash_records.h"

namespace {

// Carries out slash lines on the chat control. Execute hands the line and the control's chat state
// to the interpreter, then acts on the single step that comes back; simple requests and memos pass
// on to SendCommand, which other callers can use directly. The busy flag and the pending kind live
// in the control, and wherever a pending kind is set, that happens before the record is sent.
// Records go out with request kind 1, chat text and action lines with 2.
constexpr UINT kCommandChoiceCommand = 33341;

} // namespace

void CChatSlashCommand::Execute(std::string_view line) {
    using chat_slash::SlashEffect;
    const chat_slash::SlashStep step =
        chat_slash::Interpret(line, {owner_.GetChatKind(), owner_.GetSubKind(), owner_.IsAudience()});
    switch (step.effect) {
    case SlashEffect::None:
        return;
    case SlashEffect::ChatText:
        owner_.SendToHost(2, step.text.c_str());
        return;
    case SlashEffect::Quit:
        owner_.SetBusy(true);
        owner_.SendToHost(2, step.text.c_str());
        return;
    case SlashEffect::Record:
        // Of the steps with this effect, only the nickname change carries an argument, so other
        // records leave the kept name alone. "/n kim" keeps "kim", sets the nickname pending kind,
        // sends "N|kim|" and then raises the busy flag.
        if (!step.argument.empty()) {
            owner_.KeepRequestedName(step.argument);
        }
        owner_.SetPendingKind(step.pending);
        owner_.SendToHost(1, step.text.c_str());
        owner_.SetBusy(true);
        return;
    case SlashEffect::Simple:
        SendCommand(step.number, step.argument);
        return;
    case SlashEffect::CommandDialog: {
        IChatCommandWindow* window = owner_.CommandWindow(ChatWindow::CommandMenu);
        if (!window) {
            window = &CChatCommandMenu::Of(owner_);
        }
        // The command runs before the preset because the dialog has to be open to take the
        // argument. The slot is known only by its interface, so a window of another type runs the
        // command without a preset.
        window->RunCommand(step.number);
        if (auto* menu = dynamic_cast<CChatCommandMenu*>(window)) {
            menu->Preset(step.number, step.argument);
        }
        return;
    }
    case SlashEffect::SearchDialog:
        owner_.RunSearchMenuCommand(step.number);
        return;
    case SlashEffect::FindRoomMenu:
        owner_.FindRoomMenu().RunCommand(step.number);
        return;
    case SlashEffect::PostFindRoom:
        owner_.SetFindRoomChoice(step.number);
        owner_.PostCommand(ChatCommand::FindRoom);
        return;
    case SlashEffect::PostCommand:
        owner_.SetCommandChoice(step.number);
        owner_.PostCommand(kCommandChoiceCommand);
        return;
    case SlashEffect::PostInfoSearch:
        owner_.SetInfoSearchChoice(step.number);
        owner_.PostCommand(ChatCommand::InfoSearch);
        return;
    case SlashEffect::RoomSearch:
        // With a room search window already registered the line is dropped whole: nothing is sent,
        // and the pending kind of an earlier request stays as it was.
        if (owner_.CommandWindow(ChatWindow::RoomSearch)) {
            return;
        }
        owner_.SetPendingKind(step.pending);
        owner_.SendToHost(1, step.text.c_str());
        owner_.SetBusy(true);
        return;
    case SlashEffect::ClubUsers:
        owner_.ShowWait();
        owner_.SetPendingKind(step.pending);
        owner_.SendToHost(1, step.text.c_str());
        owner_.SetBusy(true);
        return;
    case SlashEffect::CreateRoom:
        // The dialog opens in the initializer, so it appears even when there is no argument to
        // preset. "/c k" presets the mode alone, "/c k 12" the mode and the second value.
        if (CChatCreateDlg* dialog = owner_.Dialogs().OpenCreateDialog(); dialog && !step.argument.empty()) {
            if (step.argument2.empty()) {
                dialog->PresetMode(step.argument);
            } else {
                dialog->Preset(step.argument, step.argument2);
            }
        }
        return;
    case SlashEffect::JoinRoom:
        owner_.Dialogs().OpenJoinDialog();
        // The live dialog is asked for only after the join dialog has been opened; it is null when
        // that one is not open, and then there is nothing to preset.
        if (CChatJoinLiveDlg* live = owner_.Dialogs().JoinLiveDialog(); live && step.liveGeneral) {
            live->PresetGeneral();
        }
        return;
    case SlashEffect::ToolbarButton:
        // The step's number is itself the command ID to post, for example 33311 for a bare "/h".
        owner_.PostCommand(static_cast<UINT>(step.number));
        return;
    case SlashEffect::Memo:
        SendCommand(chat_slash::kMemo, step.argument);
        return;
    case SlashEffect::Talk:
        owner_.SendToHost(13, "");
        return;
    case SlashEffect::Save:
        owner_.SendToHost(1, step.text.c_str());
        return;
    case SlashEffect::End:
        owner_.SendToHost(1, step.text.c_str());
        if (CChatToolBar* bar = owner_.ToolBar()) {
            bar->SetReportRecording(false);
        }
        return;
    case SlashEffect::NotAllowed:
        owner_.ShowShortNotice(chat_text::kNoSuchCommand);
        return;
    case SlashEffect::WrongForm:
        owner_.ShowShortNotice(chat_text::kWrongCommandForm);
        return;
    }
}

void CChatSlashCommand::SendCommand(int code, std::string_view argument) {
    // A memo goes out as an event of the control, not as a record, so neither the busy flag nor
    // the pending kind changes.
    if (code == chat_slash::kMemo) {
        owner_.FireDoMemo(std::string(argument));
        return;
    }
    const auto record = chat_slash::BuildCommandRecord(code, argument);
    // An unknown code leaves before the busy flag is raised; otherwise the control would be marked
    // busy with no request sent.
    if (!record) {
        return;
    }
    owner_.SetBusy(true);
    // Invite and kick carry kPendingUnchanged, so the kind recorded for an earlier request
    // survives them.
    if (record->pendingKind != chat_slash::kPendingUnchanged) {
        owner_.SetPendingKind(record->pendingKind);
    }
    owner_.SendToHost(1, record->text.c_str());
}

void CChatSlashCommand::SendAction(std::string_view speaker, std::string_view target, int command) {
    const std::string line = chat_slash::BuildActionLine(speaker, target, command);
    // The line is empty for a command outside 1952-1975, and then no chat text goes out.
    if (!line.empty()) {
        owner_.SendToHost(2, line.c_str());
    }
}
