// chat_texts.h: the chat control's fixed texts that its host-line parsers, record builders and
// lobby rows use, in CP949 (each with its reading above it).
#pragma once

#include "chatcommon/common_texts.h"

namespace chat_text {

// The texts the chat control shares with the Go lobby.
using namespace chatcommon_text;

// "☆"
inline constexpr char kStarMark[] = "\xA1\xD9";
// "에게"
inline constexpr char kEge[] = "\xBF\xA1\xB0\xD4";
// "을"
inline constexpr char kEul[] = "\xC0\xBB";
// "공개"
inline constexpr char kPublic[] = "\xB0\xF8\xB0\xB3";
// "공개S"
inline constexpr char kPublicS[] = "\xB0\xF8\xB0\xB3S";
// "키워드"
inline constexpr char kKeyword[] = "\xC5\xB0\xBF\xF6\xB5\xE5";
// "키워드S"
inline constexpr char kKeywordS[] = "\xC5\xB0\xBF\xF6\xB5\xE5S";
// "무대"
inline constexpr char kStage[] = "\xB9\xAB\xB4\xEB";
// "님이"
inline constexpr char kNimi[] = "\xB4\xD4\xC0\xCC";
// "님"
inline constexpr char kNim[] = "\xB4\xD4";
// "모든분"
inline constexpr char kEveryone[] = "\xB8\xF0\xB5\xE7\xBA\xD0";
// "을 "
inline constexpr char kEulBlank[] = "\xC0\xBB ";
// "에게 "
inline constexpr char kEgeBlank[] = "\xBF\xA1\xB0\xD4 ";
// "객석방"
inline constexpr char kAudienceOwner[] = "\xB0\xB4\xBC\xAE\xB9\xE6";
// "########## 객석방입니다 ##########"
inline constexpr char kAudienceTitle[] =
    "########## \xB0\xB4\xBC\xAE\xB9\xE6\xC0\xD4\xB4\xCF\xB4\xD9 ##########";
// "참여자"
inline constexpr char kAudienceNick[] = "\xC2\xFC\xBF\xA9\xC0\xDA";

// " #  그런 명령어는 없습니다  !!"
inline constexpr char kNoSuchCommand[] =
    " #  \xB1\xD7\xB7\xB1 \xB8\xED\xB7\xC9\xBE\xEE\xB4\xC2 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9  !!";
// " #  명령어 형식이 잘못되었습니다  !!"
inline constexpr char kWrongCommandForm[] = " #  \xB8\xED\xB7\xC9\xBE\xEE \xC7\xFC\xBD\xC4\xC0\xCC "
                                            "\xC0\xDF\xB8\xF8\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9  !!";
// "제목으로 찾기"
inline constexpr char kSearchByTitle[] = "\xC1\xA6\xB8\xF1\xC0\xB8\xB7\xCE \xC3\xA3\xB1\xE2";
// "특정 대화실 찾기"
inline constexpr char kSearchRoomRange[] = "\xC6\xAF\xC1\xA4 \xB4\xEB\xC8\xAD\xBD\xC7 \xC3\xA3\xB1\xE2";

// The verbs of the action commands 1952 to 1975, in order.
inline constexpr const char* kActionVerbs[] = {
    "\xB1\xE2\xBB\xB5\xC7\xD5\xB4\xCF\xB4\xD9",                              // 기뻐합니다
    "\xBF\xF4\xB0\xED\xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9(\xC7\xCF\xC7\xCF~~)",  // 웃고있습니다(하하~~)
    "\xC0\xAE\xC5\xA9\xC7\xD5\xB4\xCF\xB4\xD9",                              // 윙크합니다
    "\xBB\xE7\xB6\xFB\xC7\xD5\xB4\xCF\xB4\xD9(\xBB\xC7\xBB\xC7~~)",          // 사랑합니다(뽀뽀~~)
    "\xC7\xE0\xBA\xB9\xC7\xD8\xC7\xD5\xB4\xCF\xB4\xD9",                      // 행복해합니다
    "\xC8\xAD\xB0\xA1\xB3\xB5\xBD\xC0\xB4\xCF\xB4\xD9",                      // 화가났습니다
    "\xBC\xD2\xB8\xAE\xC4\xA8\xB4\xCF\xB4\xD9(\xBE\xC6\xBE\xC7~~)",          // 소리칩니다(아악~~)
    "\xBA\xF3\xC1\xA4\xB4\xF0\xB4\xCF\xB4\xD9",                              // 빈정댑니다
    "\xB9\xCC\xBE\xC8\xC7\xD8\xC7\xD5\xB4\xCF\xB4\xD9",                      // 미안해합니다
    "\xB4\xE7\xC8\xB2\xC7\xD8\xC7\xD5\xB4\xCF\xB4\xD9",                      // 당황해합니다
    "\xBC\xF6\xC1\xDD\xBE\xEE\xC7\xD5\xB4\xCF\xB4\xD9",                      // 수줍어합니다
    "\xC8\xB2\xB4\xE7\xC7\xD8\xC7\xD5\xB4\xCF\xB4\xD9",                      // 황당해합니다
    "\xBD\xBD\xC6\xDB\xC7\xD5\xB4\xCF\xB4\xD9",                              // 슬퍼합니다
    "\xBF\xEF\xB0\xED\xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9(\xBE\xFB\xBE\xFB~~)",  // 울고있습니다(엉엉~~)
    "\xB9\xAB\xBC\xAD\xBF\xF6\xC7\xD5\xB4\xCF\xB4\xD9",                      // 무서워합니다
    "\xB0\xC6\xC1\xA4\xC7\xD5\xB4\xCF\xB4\xD9",                              // 걱정합니다
    "\xB3\xEE\xB6\xF8\xB4\xCF\xB4\xD9",                                      // 놀랍니다
    "\xC1\xF6\xB7\xE7\xC7\xD8\xC7\xD5\xB4\xCF\xB4\xD9(\xC7\xCF\xC7\xB0~~)",  // 지루해합니다(하품~~)
    "\xC4\xA7\xB9\xAC\xC7\xD5\xB4\xCF\xB4\xD9",                              // 침묵합니다
    "\xBD\xE4\xB7\xB7\xC7\xD8\xC7\xD5\xB4\xCF\xB4\xD9(\xBD\xE4\xB7\xB7~~~)", // 썰렁해합니다(썰렁~~~)
    "\xBE\xE0\xBF\xC3\xB8\xB3\xB4\xCF\xB4\xD9(\xB8\xDE\xB7\xD5~~)",          // 약올립니다(메롱~~)
    "\xB1\xBA\xC4\xA7\xC8\xEA\xB8\xB3\xB4\xCF\xB4\xD9(\xC2\xC1~)",           // 군침흘립니다(쩝~)
    "\xC1\xD7\xC0\xBA\xC3\xBC\xC7\xD5\xB4\xCF\xB4\xD9(\xC4\xCA~~)",          // 죽은체합니다(켁~~)
    "\xB5\xE5\xB8\xB3\xB4\xCF\xB4\xD9(\xC0\xE5\xB9\xCC\xC7\xD1\xBE\xC6\xB8\xA7~~)", // 드립니다(장미한아름~~)
};
// The default quick phrases V1 to V10.
inline constexpr const char* kDefaultPhrases[] = {
    "\xBE\xC8\xB3\xE7\xC7\xCF\xBC\xBC\xBF\xE4??",                          // 안녕하세요??
    "\xB9\xDD\xB0\xA9\xBD\xC0\xB4\xCF\xB4\xD9~~",                          // 반갑습니다~~
    "\xBE\xEE\xBC\xAD\xBF\xC0\xBC\xBC\xBF\xE4!!",                          // 어서오세요!!
    "\xB3\xD7, \xB1\xD7\xB7\xB8\xB1\xBA\xBF\xE4",                          // 네, 그렇군요
    "\xC7\xCF\xC7\xCF\xC7\xCF~~ \xC0\xE7\xB9\xCC\xC0\xD6\xB3\xD7\xBF\xE4", // 하하하~~ 재미있네요
    "\xC0\xE1\xBD\xC3\xB8\xB8 \xB1\xE2\xB4\xD9\xB7\xC1 \xC1\xD6\xBC\xBC\xBF\xE4", // 잠시만 기다려
                                                                                  // 주세요
    "\xB0\xA8\xBB\xE7\xC7\xD5\xB4\xCF\xB4\xD9",                                   // 감사합니다
    "\xC1\xCB\xBC\xDB\xC7\xD5\xB4\xCF\xB4\xD9",                                   // 죄송합니다
    "\xB4\xD9\xC0\xBD\xBF\xA1 \xB6\xC7 \xB8\xB8\xB3\xAA\xBF\xE4~~",               // 다음에 또 만나요~~
    // 저는 이만 물러갑니다!! 꾸벅~~
    ("\xC0\xFA\xB4\xC2 \xC0\xCC\xB8\xB8 \xB9\xB0\xB7\xAF\xB0\xA9\xB4\xCF\xB4\xD9!! "
     "\xB2\xD9\xB9\xF7~~"),
};
// The default quick phrases V1 to V10 of the English chat.
inline constexpr const char* kDefaultEnglishPhrases[] = {
    "Hello~~",               // Hello~~
    "Nice to meet you",      // Nice to meet you
    "Welcome!!",             // Welcome!!
    "I see.",                // I see.
    "Ha ha ha~~",            // Ha ha ha~~
    "Just a moment, please", // Just a moment, please
    "Thank you",             // Thank you
    "I'm sorry",             // I'm sorry
    "See you later~~",       // See you later~~
    "Have a good time!!",    // Have a good time!!
};

// "회원번호": the member number in the host's "~~CommSetting~~" section.
inline constexpr char kMemberNumber[] = "\xC8\xB8\xBF\xF8\xB9\xF8\xC8\xA3";
// "굴림체"
inline constexpr char kGulimChe[] = "\xB1\xBC\xB8\xB2\xC3\xBC";

} // namespace chat_text
