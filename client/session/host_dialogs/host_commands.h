// host_commands.h: the host's service commands (event letter 'Q') that open the dialogs of this
// folder. The session dispatcher reads and splits the record, consumes it and releases the modal
// lock's slot 9, then hands the fields to the command its first field names. Answers go back to
// the host as 'K' records. Texts are CP949.
#pragma once

#include "platform/core/wintypes.h"

class CBufferParser;
class CHostNoticeTextDlg;
class QWidget;

// 'G': a prompt form. Field 1 the form kind ('0' one-line fields only, '1' with a multi-line
// field), field 2 the count of one-line fields ('1' to '5'), then the labels, the two button
// captions and the prompt text. The answer is "G|kind|button|count|values...|". A kind or count
// not recognised shows nothing and answers nothing.
void RunPromptFormCommand(const CBufferParser& fields);

// 'B': a message box with up to eight buttons named by the host. Field 1 two digits (count and
// default button), field 2 the time-out in milliseconds, then the captions and the text. The
// answer is "B|n|" with the number of the button chosen.
void RunMessageBoxCommand(const CBufferParser& fields);

// 'C' (at least four fields): a prompt sound (field 1) and a notice box with the exclamation icon,
// titled by field 2, showing field 3.
void RunNoticeCommand(const CBufferParser& fields);

// 'F' (at least three fields): the notice text window the frame keeps in kept. Field 1 "columns,
// rows", field 2 the text. A later command resizes the window and replaces its text.
void RunNoticeTextCommand(const CBufferParser& fields, CHostNoticeTextDlg*& kept, QWidget* owner);

// 'A' (at least four fields): kind 'A' (field 2) shows the end-of-session picture with field 3;
// kind 'B' plays field 1's sound, shows field 4 as a stop notice when there is one and releases the
// modal lock's slot 11. Returns TRUE for kind 'B', after which the dispatcher ends the current
// service when its page is named by field 3.
BOOL RunLogoutNoticeCommand(const CBufferParser& fields);
