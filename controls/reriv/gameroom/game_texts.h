// game_texts.h: the markers the game room's screen reader looks for in the host's screen and the
// texts it shows, in CP949 (each with its reading above it).
#pragma once

namespace reriv_text {

// "흑 : "
inline constexpr char kBlackMark[] = "\xC8\xE6 : ";
// "백 : "
inline constexpr char kWhiteMark[] = "\xB9\xE9 : ";
// "돌 : "
inline constexpr char kStonesMark[] = "\xB5\xB9 : ";
// "실 : "
inline constexpr char kRoomMark[] = "\xBD\xC7 : ";
// "번"
inline constexpr char kNumberWord[] = "\xB9\xF8";
// "시간 :"
inline constexpr char kTimeMark[] = "\xBD\xC3\xB0\xA3 :";
// "시"
inline constexpr char kHourWord[] = "\xBD\xC3";
// "간"
inline constexpr char kTimeWordEnd[] = "\xB0\xA3";
// "분"
inline constexpr char kMinuteWord[] = "\xBA\xD0";
// "초"
inline constexpr char kSecondWord[] = "\xC3\xCA";
// "수 : "
inline constexpr char kCountMark[] = "\xBC\xF6 : ";
// "호 : "
inline constexpr char kRecordNumberMark[] = "\xC8\xA3 : ";
// "명 : "
inline constexpr char kTitleMark[] = "\xB8\xED : ";
// "일 : "
inline constexpr char kDateMark[] = "\xC0\xCF : ";
// "재 "
inline constexpr char kCurrentMark[] = "\xC0\xE7 ";
// " 수"
inline constexpr char kMovesWordSpaced[] = " \xBC\xF6";
// "시 : "
inline constexpr char kDateTimeMark[] = "\xBD\xC3 : ";
// "일 "
inline constexpr char kDayWordSpaced[] = "\xC0\xCF ";
// "일"
inline constexpr char kDayWord[] = "\xC0\xCF";
// "수)"
inline constexpr char kMovesClose[] = "\xBC\xF6)";
// "수"
inline constexpr char kMovesWord[] = "\xBC\xF6";
// "놓았"
inline constexpr char kPlacedWord[] = "\xB3\xF5\xBE\xD2";
// ")에"
inline constexpr char kAtMark[] = ")\xBF\xA1";
// "요청하였습니다.\r\n취소하시려면 /Z를 치십시오 :"
inline constexpr char kRequestPrompt[] =
    "\xBF\xE4\xC3\xBB\xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9.\r\n"
    "\xC3\xEB\xBC\xD2\xC7\xCF\xBD\xC3\xB7\xC1\xB8\xE9 /Z\xB8\xA6 \xC4\xA1\xBD\xCA\xBD\xC3\xBF\xC0 :";
// "치십시오 : "
inline constexpr char kAnswerPrompt[] = "\xC4\xA1\xBD\xCA\xBD\xC3\xBF\xC0 : ";
// "종료"
inline constexpr char kMessageCaption[] = "\xC1\xBE\xB7\xE1";

} // namespace reriv_text
