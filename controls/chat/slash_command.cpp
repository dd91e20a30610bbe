// slash_command.cpp: sending the simple requests and the action lines.
#include "controls/chat/slash_command.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/slash_records.h"

void CChatSlashCommand::SendCommand(int code, std::string_view argument) {
    if (code == chat_slash::kMemo) {
        owner_.FireDoMemo(std::string(argument));
        return;
    }
    const auto record = chat_slash::BuildCommandRecord(code, argument);
    if (!record) {
        return;
    }
    owner_.SetBusy(true);
    if (record->pendingKind != chat_slash::kPendingUnchanged) {
        owner_.SetPendingKind(record->pendingKind);
    }
    owner_.SendToHost(1, record->text.c_str());
}

void CChatSlashCommand::SendAction(std::string_view speaker, std::string_view target, int command) {
    const std::string line = chat_slash::BuildActionLine(speaker, target, command);
    if (!line.empty()) {
        owner_.SendToHost(2, line.c_str());
    }
}
