// common_texts.h: the fixed CP949 texts that the chat control and the Go lobby share: the markers
// and error words of their host-line parsers, the subject words of notices, the withdrawn-photo
// notice and the user-list header (each with its reading above it).
#pragma once

namespace chatcommon_text {

// "대화명에러"
inline constexpr char kNickError[] = "\xB4\xEB\xC8\xAD\xB8\xED\xBF\xA1\xB7\xAF";
// "ID에러"
inline constexpr char kIdError[] = "ID\xBF\xA1\xB7\xAF";
// "#"
inline constexpr char kSharpMark[] = "#";
// "§"
inline constexpr char kSectionMark[] = "\xA1\xD7";
// "님의"
inline constexpr char kNimui[] = "\xB4\xD4\xC0\xC7";
// "회원이"
inline constexpr char kSubjectMember[] = "\xC8\xB8\xBF\xF8\xC0\xCC";
// "회원에게"
inline constexpr char kSubjectToMember[] = "\xC8\xB8\xBF\xF8\xBF\xA1\xB0\xD4";
// "대화명이"
inline constexpr char kSubjectNick[] = "\xB4\xEB\xC8\xAD\xB8\xED\xC0\xCC";
// " 께서 개인사진을 등록하셨으나 더이상 개인사진을 사용할 수 없습니다"
inline constexpr char kPhotoWithdrawn[] =
    " \xB2\xB2\xBC\xAD \xB0\xB3\xC0\xCE\xBB\xE7\xC1\xF8\xC0\xBB "
    "\xB5\xEE\xB7\xCF\xC7\xCF\xBC\xCC\xC0\xB8\xB3\xAA \xB4\xF5\xC0\xCC\xBB\xF3 "
    "\xB0\xB3\xC0\xCE\xBB\xE7\xC1\xF8\xC0\xBB \xBB\xE7\xBF\xEB\xC7\xD2 \xBC\xF6 "
    "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9";
// "--------  ----------  ---------------------------  --------"
inline constexpr char kUserTableRule[] = "--------  ----------  ---------------------------  --------";
// "회 원 ID  성      명  현 재  사 용  메 뉴          대화초대"
inline constexpr char kUserTableHead[] =
    "\xC8\xB8 \xBF\xF8 ID  \xBC\xBA      \xB8\xED  \xC7\xF6 \xC0\xE7  \xBB\xE7 \xBF\xEB  \xB8\xDE \xB4\xBA   "
    "       \xB4\xEB\xC8\xAD\xC3\xCA\xB4\xEB";

} // namespace chatcommon_text
