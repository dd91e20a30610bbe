// lookup_texts.h: the fixed CP949 texts of the Go lobby's room list, lookup, search, paged list,
// profile, picture and phrase dialogs (each with its reading above it).
#pragma once

namespace reriv_lookup_text {

// "대화실 목록보기"
inline constexpr char kRoomListCaption[] = "\xB4\xEB\xC8\xAD\xBD\xC7 \xB8\xF1\xB7\xCF\xBA\xB8\xB1\xE2";
// "대화실 "
inline constexpr char kWaitRoomListCaption[] = "\xB4\xEB\xC8\xAD\xBD\xC7 ";
// "다음목록"
inline constexpr char kNextListButton[] = "\xB4\xD9\xC0\xBD\xB8\xF1\xB7\xCF";
// "더 이상 개설된 대화실이 없습니다!!!"
inline constexpr char kNoMoreChatRooms[] =
    "\xB4\xF5 \xC0\xCC\xBB\xF3 \xB0\xB3\xBC\xB3\xB5\xC8 \xB4\xEB\xC8\xAD\xBD\xC7\xC0\xCC "
    "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9!!!";
// "대화실"
inline constexpr char kChatRoomCaption[] = "\xB4\xEB\xC8\xAD\xBD\xC7";
// "더 이상 개설된 대국실이 없습니다!!!"
inline constexpr char kNoMoreGameRooms[] =
    "\xB4\xF5 \xC0\xCC\xBB\xF3 \xB0\xB3\xBC\xB3\xB5\xC8 \xB4\xEB\xB1\xB9\xBD\xC7\xC0\xCC "
    "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9!!!";
// "대국실"
inline constexpr char kGameRoomCaption[] = "\xB4\xEB\xB1\xB9\xBD\xC7";
// "대기실 명단"
inline constexpr char kRosterCaption[] = "\xB4\xEB\xB1\xE2\xBD\xC7 \xB8\xED\xB4\xDC";
// "대화실 정보"
inline constexpr char kRoomInfoCaption[] = "\xB4\xEB\xC8\xAD\xBD\xC7 \xC1\xA4\xBA\xB8";
// "내가 속한 대국실"
inline constexpr char kMyRoomCaption[] = "\xB3\xBB\xB0\xA1 \xBC\xD3\xC7\xD1 \xB4\xEB\xB1\xB9\xBD\xC7";
// "공개 대국실 찾기"
inline constexpr char kOpenRoomsTitle[] = "\xB0\xF8\xB0\xB3 \xB4\xEB\xB1\xB9\xBD\xC7 \xC3\xA3\xB1\xE2";
// "공개"
inline constexpr char kOpen[] = "\xB0\xF8\xB0\xB3";
// "키워드"
inline constexpr char kKeyword[] = "\xC5\xB0\xBF\xF6\xB5\xE5";
// "명"
inline constexpr char kPeopleSuffix[] = "\xB8\xED";
// "%d 명"
inline constexpr char kCountFormat[] = "%d \xB8\xED";
// "방참여"
inline constexpr char kJoinButton[] = "\xB9\xE6\xC2\xFC\xBF\xA9";
// "방번호"
inline constexpr char kNumberLabel[] = "\xB9\xE6\xB9\xF8\xC8\xA3";
// "종류"
inline constexpr char kKindLabel[] = "\xC1\xBE\xB7\xF9";
// "급수(제한시간)"
inline constexpr char kGradeLabel[] = "\xB1\xDE\xBC\xF6(\xC1\xA6\xC7\xD1\xBD\xC3\xB0\xA3)";
// "인원"
inline constexpr char kPeopleLabel[] = "\xC0\xCE\xBF\xF8";
// "상태"
inline constexpr char kStateLabel[] = "\xBB\xF3\xC5\xC2";
// "참여자"
inline constexpr char kMembersLabel[] = "\xC2\xFC\xBF\xA9\xC0\xDA";
// "대화명"
inline constexpr char kNicknameColumn[] = "\xB4\xEB\xC8\xAD\xB8\xED";
// "이용자 검색"
inline constexpr char kUserSearchCaption[] = "\xC0\xCC\xBF\xEB\xC0\xDA \xB0\xCB\xBB\xF6";
// "원하는 회원 ID를 입력하세요"
inline constexpr char kProfilePrompt[] =
    "\xBF\xF8\xC7\xCF\xB4\xC2 \xC8\xB8\xBF\xF8 ID\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4";
// "현재 이용중인지 확인하려는 회원 ID를 입력하세요"
inline constexpr char kCurrentPrompt[] =
    "\xC7\xF6\xC0\xE7 \xC0\xCC\xBF\xEB\xC1\xDF\xC0\xCE\xC1\xF6 \xC8\xAE\xC0\xCE\xC7\xCF\xB7\xC1\xB4\xC2 "
    "\xC8\xB8\xBF\xF8 ID\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4";
// "검색하실 대화명을 입력하세요"
inline constexpr char kNicknamePrompt[] = "\xB0\xCB\xBB\xF6\xC7\xCF\xBD\xC7 \xB4\xEB\xC8\xAD\xB8\xED\xC0\xBB "
                                          "\xC0\xD4\xB7\xC2\xC7\xCF\xBC\xBC\xBF\xE4";
// "이용자 ID를 입력해 주세요"
inline constexpr char kEnterId[] =
    "\xC0\xCC\xBF\xEB\xC0\xDA ID\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xD8 \xC1\xD6\xBC\xBC\xBF\xE4";
// "이용자 대화명을 입력해 주세요"
inline constexpr char kEnterNickname[] = "\xC0\xCC\xBF\xEB\xC0\xDA \xB4\xEB\xC8\xAD\xB8\xED\xC0\xBB "
                                         "\xC0\xD4\xB7\xC2\xC7\xD8 \xC1\xD6\xBC\xBC\xBF\xE4";
// "이용자 리스트 보기"
inline constexpr char kUserListCaption[] =
    "\xC0\xCC\xBF\xEB\xC0\xDA \xB8\xAE\xBD\xBA\xC6\xAE \xBA\xB8\xB1\xE2";
// "등록된 표현명령어 검색"
inline constexpr char kExpressionListCaption[] =
    "\xB5\xEE\xB7\xCF\xB5\xC8 \xC7\xA5\xC7\xF6\xB8\xED\xB7\xC9\xBE\xEE \xB0\xCB\xBB\xF6";
// "다음"
inline constexpr char kNextButton[] = "\xB4\xD9\xC0\xBD";
// "이전"
inline constexpr char kPreviousButton[] = "\xC0\xCC\xC0\xFC";
// "초대 (&I) ..."
inline constexpr char kInviteMenu[] = "\xC3\xCA\xB4\xEB (&I) ...";
// "♥ 이용자 정보 검색 ♥"
inline constexpr char kProfileCaption[] =
    "\xA2\xBE \xC0\xCC\xBF\xEB\xC0\xDA \xC1\xA4\xBA\xB8 \xB0\xCB\xBB\xF6 \xA2\xBE";
// "회원ID"
inline constexpr char kMemberIdField[] = "\xC8\xB8\xBF\xF8ID";
// "이     름 "
inline constexpr char kNameField[] = "\xC0\xCC     \xB8\xA7 ";
// "지     역"
inline constexpr char kRegionField[] = "\xC1\xF6     \xBF\xAA";
// "취     미"
inline constexpr char kHobbyField[] = "\xC3\xEB     \xB9\xCC";
// "직     업"
inline constexpr char kJobField[] = "\xC1\xF7     \xBE\xF7";
// "자기소개"
inline constexpr char kIntroField[] = "\xC0\xDA\xB1\xE2\xBC\xD2\xB0\xB3";
// "Veskaro 이용정보"
inline constexpr char kUsageGroup[] = "Veskaro \xC0\xCC\xBF\xEB\xC1\xA4\xBA\xB8";
// "그림선택"
inline constexpr char kPictureCaption[] = "\xB1\xD7\xB8\xB2\xBC\xB1\xC5\xC3";
// "원하시는 그림을 선택하면\n\n그림창에 등록됩니다"
inline constexpr char kPictureText[] = "\xBF\xF8\xC7\xCF\xBD\xC3\xB4\xC2 \xB1\xD7\xB8\xB2\xC0\xBB "
                                       "\xBC\xB1\xC5\xC3\xC7\xCF\xB8\xE9\n\n\xB1\xD7\xB8\xB2\xC3\xA2\xBF\xA1 "
                                       "\xB5\xEE\xB7\xCF\xB5\xCB\xB4\xCF\xB4\xD9";
// "상용어구 등록"
inline constexpr char kPhraseCaption[] = "\xBB\xF3\xBF\xEB\xBE\xEE\xB1\xB8 \xB5\xEE\xB7\xCF";
// "단축키     상용구"
inline constexpr char kPhraseHeading[] = "\xB4\xDC\xC3\xE0\xC5\xB0     \xBB\xF3\xBF\xEB\xB1\xB8";

// "제목"
inline constexpr char kTitleColumn[] = "\xC1\xA6\xB8\xF1";
} // namespace reriv_lookup_text
