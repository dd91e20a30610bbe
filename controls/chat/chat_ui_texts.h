// chat_ui_texts.h: the texts of the chat control's windows (CP949, each with its reading above
// it): title formats, column titles, menu items, messages and the file filter.
#pragma once

namespace chat_ui {

// "  대화실       %ld 개"
inline constexpr char kRoomsTitle[] = "  \xB4\xEB\xC8\xAD\xBD\xC7       %ld \xB0\xB3";
// "  대기실       %ld 명"
inline constexpr char kWaitingTitle[] = "  \xB4\xEB\xB1\xE2\xBD\xC7       %ld \xB8\xED";
// "방번호"
inline constexpr char kColumnRoomNumber[] = "\xB9\xE6\xB9\xF8\xC8\xA3";
// "인원"
inline constexpr char kColumnCount[] = "\xC0\xCE\xBF\xF8";
// "개설자"
inline constexpr char kColumnOwner[] = "\xB0\xB3\xBC\xB3\xC0\xDA";
// "제목"
inline constexpr char kColumnTitle[] = "\xC1\xA6\xB8\xF1";
// "대화명"
inline constexpr char kColumnNickname[] = "\xB4\xEB\xC8\xAD\xB8\xED";
// "이용자가 너무 많아서 메모리가 부족합니다"
inline constexpr char kTooManyUsers[] =
    "\xC0\xCC\xBF\xEB\xC0\xDA\xB0\xA1 \xB3\xCA\xB9\xAB \xB8\xB9\xBE\xC6\xBC\xAD "
    "\xB8\xDE\xB8\xF0\xB8\xAE\xB0\xA1 \xBA\xCE\xC1\xB7\xC7\xD5\xB4\xCF\xB4\xD9";
// "채팅오류"
inline constexpr char kChatError[] = "\xC3\xA4\xC6\xC3\xBF\xC0\xB7\xF9";
// "초대 (&I)"
inline constexpr char kMenuInvite[] = "\xC3\xCA\xB4\xEB (&I)";
// "메모 (&M)"
inline constexpr char kMenuMemo[] = "\xB8\xDE\xB8\xF0 (&M)";
// "이용자 정보 (&U)"
inline constexpr char kMenuUserInfo[] = "\xC0\xCC\xBF\xEB\xC0\xDA \xC1\xA4\xBA\xB8 (&U)";
// "대화방 참여 (&J)"
inline constexpr char kMenuJoinRoom[] = "\xB4\xEB\xC8\xAD\xB9\xE6 \xC2\xFC\xBF\xA9 (&J)";
// "  객석방        인원수 : %s 명"
inline constexpr char kAudienceRoomTitle[] =
    "  \xB0\xB4\xBC\xAE\xB9\xE6        \xC0\xCE\xBF\xF8\xBC\xF6 : %s \xB8\xED";
// "  방번호 : %d   개설자 : %s    제목 : %s "
inline constexpr char kRoomTitleFormat[] =
    "  \xB9\xE6\xB9\xF8\xC8\xA3 : %d   \xB0\xB3\xBC\xB3\xC0\xDA : %s    \xC1\xA6\xB8\xF1 : %s ";
// "회원 정보 (PF)"
inline constexpr char kMenuMemberInfoPf[] = "\xC8\xB8\xBF\xF8 \xC1\xA4\xBA\xB8 (PF)";
// "메모 (MEMO)"
inline constexpr char kMenuMemoMemo[] = "\xB8\xDE\xB8\xF0 (MEMO)";
// "내가 속한 대화방 (W my)"
inline constexpr char kMenuMyRooms[] = "\xB3\xBB\xB0\xA1 \xBC\xD3\xC7\xD1 \xB4\xEB\xC8\xAD\xB9\xE6 (W my)";
// "새 대화명 입력 (N)"
inline constexpr char kMenuNewNickname[] = "\xBB\xF5 \xB4\xEB\xC8\xAD\xB8\xED \xC0\xD4\xB7\xC2 (N)";
// "대화초대 허용 (ME y)"
inline constexpr char kMenuInviteAllow[] = "\xB4\xEB\xC8\xAD\xC3\xCA\xB4\xEB \xC7\xE3\xBF\xEB (ME y)";
// "대화초대 불가 (ME n)"
inline constexpr char kMenuInviteDeny[] = "\xB4\xEB\xC8\xAD\xC3\xCA\xB4\xEB \xBA\xD2\xB0\xA1 (ME n)";
// "메아리 설정 (E)"
inline constexpr char kMenuEchoOn[] = "\xB8\xDE\xBE\xC6\xB8\xAE \xBC\xB3\xC1\xA4 (E)";
// "메아리 해제 (NE)"
inline constexpr char kMenuEchoOff[] = "\xB8\xDE\xBE\xC6\xB8\xAE \xC7\xD8\xC1\xA6 (NE)";
// "이용자 정보 (PF)"
inline constexpr char kMenuUserInfoPf[] = "\xC0\xCC\xBF\xEB\xC0\xDA \xC1\xA4\xBA\xB8 (PF)";
// "대화명 검색 (U)"
inline constexpr char kMenuNickSearch[] = "\xB4\xEB\xC8\xAD\xB8\xED \xB0\xCB\xBB\xF6 (U)";
// "이용자 추방 (KICK)"
inline constexpr char kMenuKick[] = "\xC0\xCC\xBF\xEB\xC0\xDA \xC3\xDF\xB9\xE6 (KICK)";
// "귓속말 설정 (O)"
inline constexpr char kMenuWhisperOn[] = "\xB1\xD3\xBC\xD3\xB8\xBB \xBC\xB3\xC1\xA4 (O)";
// "귓속말 해제 (O r)"
inline constexpr char kMenuWhisperOff[] = "\xB1\xD3\xBC\xD3\xB8\xBB \xC7\xD8\xC1\xA6 (O r)";
// "복사 (&C)"
inline constexpr char kMenuCopy[] = "\xBA\xB9\xBB\xE7 (&C)";
// "전체선택 (&A)"
inline constexpr char kMenuSelectAll[] = "\xC0\xFC\xC3\xBC\xBC\xB1\xC5\xC3 (&A)";
// "갈무리 시작"
inline constexpr char kMenuCaptureStart[] = "\xB0\xA5\xB9\xAB\xB8\xAE \xBD\xC3\xC0\xDB";
// "갈무리 끝"
inline constexpr char kMenuCaptureEnd[] = "\xB0\xA5\xB9\xAB\xB8\xAE \xB3\xA1";
// "대화내용 저장(&S) ..."
inline constexpr char kMenuSave[] = "\xB4\xEB\xC8\xAD\xB3\xBB\xBF\xEB \xC0\xFA\xC0\xE5(&S) ...";
// "대화내용 스크롤 고정"
inline constexpr char kMenuScrollLock[] =
    "\xB4\xEB\xC8\xAD\xB3\xBB\xBF\xEB \xBD\xBA\xC5\xA9\xB7\xD1 \xB0\xED\xC1\xA4";
// "대화내용 스크롤 해제"
inline constexpr char kMenuScrollUnlock[] =
    "\xB4\xEB\xC8\xAD\xB3\xBB\xBF\xEB \xBD\xBA\xC5\xA9\xB7\xD1 \xC7\xD8\xC1\xA6";
// "텍스트 파일(*.txt)|*.txt|모든 파일(*.*)|*.*||"
inline constexpr char kTextFileFilter[] =
    "\xC5\xD8\xBD\xBA\xC6\xAE \xC6\xC4\xC0\xCF(*.txt)|*.txt|\xB8\xF0\xB5\xE7 \xC6\xC4\xC0\xCF(*.*)|*.*||";
// "파일을 만들 수 없습니다: "
inline constexpr char kCannotMakeFile[] =
    "\xC6\xC4\xC0\xCF\xC0\xBB \xB8\xB8\xB5\xE9 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9: ";
// "ID 또는 대화명으로 찾기 (W id)"
inline constexpr char kFindById[] =
    "ID \xB6\xC7\xB4\xC2 \xB4\xEB\xC8\xAD\xB8\xED\xC0\xB8\xB7\xCE \xC3\xA3\xB1\xE2 (W id)";
// "내가속한 대화방 찾기 (W my)"
inline constexpr char kFindMine[] =
    "\xB3\xBB\xB0\xA1\xBC\xD3\xC7\xD1 \xB4\xEB\xC8\xAD\xB9\xE6 \xC3\xA3\xB1\xE2 (W my)";
// "공개 대화실 찾기 (W O)"
inline constexpr char kFindPublic[] = "\xB0\xF8\xB0\xB3 \xB4\xEB\xC8\xAD\xBD\xC7 \xC3\xA3\xB1\xE2 (W O)";
// "방제목으로 찾기 (S)"
inline constexpr char kFindByTitle[] = "\xB9\xE6\xC1\xA6\xB8\xF1\xC0\xB8\xB7\xCE \xC3\xA3\xB1\xE2 (S)";
// "대화실 번호로 찾기 (W o-o)"
inline constexpr char kFindByNumber[] =
    "\xB4\xEB\xC8\xAD\xBD\xC7 \xB9\xF8\xC8\xA3\xB7\xCE \xC3\xA3\xB1\xE2 (W o-o)";
// "대기실 찾기 (W 0)"
inline constexpr char kFindWaitingRoom[] = "\xB4\xEB\xB1\xE2\xBD\xC7 \xC3\xA3\xB1\xE2 (W 0)";
// "객석방 찾기 (W gr)"
inline constexpr char kFindAudienceRoom[] = "\xB0\xB4\xBC\xAE\xB9\xE6 \xC3\xA3\xB1\xE2 (W gr)";

} // namespace chat_ui
