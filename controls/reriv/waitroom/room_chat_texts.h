// room_chat_texts.h: the fixed texts of the room face's chat windows in CP949 (each with its
// reading above it): the output view's and the input line's popup menus, the capture dialog's
// filter, the messages of a failed capture or save, and the phrase bar's tips.
#pragma once

namespace reriv_ui {

// "복사 (&C)"
inline constexpr char kCopyItem[] = "\xBA\xB9\xBB\xE7 (&C)";
// "전체선택 (&A)"
inline constexpr char kSelectAllItem[] = "\xC0\xFC\xC3\xBC\xBC\xB1\xC5\xC3 (&A)";
// "갈무리 끝"
inline constexpr char kCaptureEnd[] = "\xB0\xA5\xB9\xAB\xB8\xAE \xB3\xA1";
// "갈무리 시작"
inline constexpr char kCaptureStart[] = "\xB0\xA5\xB9\xAB\xB8\xAE \xBD\xC3\xC0\xDB";
// "대화내용 저장(&S) ..."
inline constexpr char kSaveItem[] = "\xB4\xEB\xC8\xAD\xB3\xBB\xBF\xEB \xC0\xFA\xC0\xE5(&S) ...";
// "붙여넣기 (&P)"
inline constexpr char kPasteItem[] = "\xBA\xD9\xBF\xA9\xB3\xD6\xB1\xE2 (&P)";
// "특수문자 입력 (&S)..."
inline constexpr char kSpecialItem[] = "\xC6\xAF\xBC\xF6\xB9\xAE\xC0\xDA \xC0\xD4\xB7\xC2 (&S)...";
// "머리말/꼬리말 등록 (&H)..."
inline constexpr char kHeaderTailItem[] =
    "\xB8\xD3\xB8\xAE\xB8\xBB/\xB2\xBF\xB8\xAE\xB8\xBB \xB5\xEE\xB7\xCF (&H)...";
// "텍스트 파일(*.txt)|*.txt|모든 파일(*.*)|*.*||"
inline constexpr char kTextFilter[] =
    "\xC5\xD8\xBD\xBA\xC6\xAE \xC6\xC4\xC0\xCF(*.txt)|*.txt|\xB8\xF0\xB5\xE7 \xC6\xC4\xC0\xCF(*.*)|*.*||";
// "갈무리 파일을 열 수 없습니다"
inline constexpr char kCaptureFailed[] =
    "\xB0\xA5\xB9\xAB\xB8\xAE \xC6\xC4\xC0\xCF\xC0\xBB \xBF\xAD \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9";
// "대화내용을 저장하지 못했습니다"
inline constexpr char kSaveFailed[] =
    "\xB4\xEB\xC8\xAD\xB3\xBB\xBF\xEB\xC0\xBB \xC0\xFA\xC0\xE5\xC7\xCF\xC1\xF6 "
    "\xB8\xF8\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9";
// "사진창 보기/숨김"
inline constexpr char kPicturesTip[] = "\xBB\xE7\xC1\xF8\xC3\xA2 \xBA\xB8\xB1\xE2/\xBC\xFB\xB1\xE8";
// "상용구 등록"
inline constexpr char kPhrasesTip[] = "\xBB\xF3\xBF\xEB\xB1\xB8 \xB5\xEE\xB7\xCF";
// "대화내용스크롤 고정/해제"
inline constexpr char kScrollTip[] =
    "\xB4\xEB\xC8\xAD\xB3\xBB\xBF\xEB\xBD\xBA\xC5\xA9\xB7\xD1 \xB0\xED\xC1\xA4/\xC7\xD8\xC1\xA6";

} // namespace reriv_ui
