// command_texts.h: the Go lobby's own texts of its command, help and invitation dialogs, in CP949
// (each with its reading above it); the texts it shares with the chat control are in
// chatcommon/dialog_texts.h.
#pragma once

namespace reriv_cmd_text {

// "전체 대화 저장"
inline constexpr char kSaveWhole[] = "\xC0\xFC\xC3\xBC \xB4\xEB\xC8\xAD \xC0\xFA\xC0\xE5";
// "대화방에서 나누었던 대화를 저장합니다"
inline constexpr char kSavePrompt[] =
    "\xB4\xEB\xC8\xAD\xB9\xE6\xBF\xA1\xBC\xAD \xB3\xAA\xB4\xA9\xBE\xFA\xB4\xF8 \xB4\xEB\xC8\xAD\xB8\xA6 "
    "\xC0\xFA\xC0\xE5\xC7\xD5\xB4\xCF\xB4\xD9";
// "도움말"
inline constexpr char kHelpCaption[] = "\xB5\xB5\xBF\xF2\xB8\xBB";
// "대국실초대"
inline constexpr char kInviteCaption[] = "\xB4\xEB\xB1\xB9\xBD\xC7\xC3\xCA\xB4\xEB";

} // namespace reriv_cmd_text
