// host_service_commands.h: the host's service commands, event 'Q' of the session dispatcher. The
// host names a command by the capital letter of a record's first field: a picture or a notice
// ('A'), a message box with its own buttons ('B'), a sound and a notice ('C'), a sound ('D'), a
// password prompt ('E'), a notice text window ('F') and prompt forms ('G'). Answers go back as a
// record in the host-command ring announced with host letter 'K', its first field the letter of the
// command answered. User-interface thread; the dialogs run modal.
#pragma once

#include <string>

class CBufferParser;
class CMainFrame;

// Event 'Q': releases slot 9 of the modal lock, reads one record and carries its command out.
void OnHostServiceCommand(CMainFrame& frame);

// A record into the host-command ring with its zero, announced with host letter 'K'.
void SendHostReply(const std::string& reply);
// Plays a sound the host names from the prompt-sound folder ("Path"/"VoiceDir"), asynchronously and
// only while prompt voices are on. An empty name, an empty folder or a name that is not a bare file
// name plays nothing.
void PlayHostSound(const std::string& name);

// The commands carried out by the host dialogs; each gets the whole split record.
void RunLogoutPictureCommand(CMainFrame& frame, const CBufferParser& record); // 'A'
void RunHostMessageCommand(CMainFrame& frame, const CBufferParser& record);   // 'B'
// 'C': a notice that comes while one is open is shown after it (the newest 16 wait, older ones go).
void RunHostNoticeCommand(CMainFrame& frame, const CBufferParser& record);
void RunNoticeTextCommand(CMainFrame& frame, const CBufferParser& record); // 'F'
void RunHostPromptCommand(CMainFrame& frame, const CBufferParser& record); // 'G'
