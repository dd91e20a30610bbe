// play_texts.h: the fixed CP949 texts of the game room's windows (each with its reading above
// it): the board view, the information panel, the pattern dialog, the play view and its windows.
#pragma once

namespace reriv_text {

// "Veskaro98 바둑판 인쇄"
inline constexpr char kPrintDocument[] = "Veskaro98 \xB9\xD9\xB5\xCF\xC6\xC7 \xC0\xCE\xBC\xE2";
// "해당 프린트 디바이스 콘텍스트를 만들 수 없습니다"
inline constexpr char kNoPrintDevice[] =
    "\xC7\xD8\xB4\xE7 \xC7\xC1\xB8\xB0\xC6\xAE \xB5\xF0\xB9\xD9\xC0\xCC\xBD\xBA "
    "\xC4\xDC\xC5\xD8\xBD\xBA\xC6\xAE\xB8\xA6 \xB8\xB8\xB5\xE9 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9";
// "바둑판 무늬 선택"
inline constexpr char kPatternCaption[] = "\xB9\xD9\xB5\xCF\xC6\xC7 \xB9\xAB\xB4\xCC \xBC\xB1\xC5\xC3";
// "원하는 무늬를 선택하시면\n\n바둑판 무늬가 바뀝니다. ☞"
inline constexpr char kPatternHint[] = "\xBF\xF8\xC7\xCF\xB4\xC2 \xB9\xAB\xB4\xCC\xB8\xA6 "
                                       "\xBC\xB1\xC5\xC3\xC7\xCF\xBD\xC3\xB8\xE9\n\n\xB9\xD9\xB5\xCF\xC6\xC7 "
                                       "\xB9\xAB\xB4\xCC\xB0\xA1 \xB9\xD9\xB2\xF2\xB4\xCF\xB4\xD9. \xA2\xD1";
// "선택할 바둑판 무늬"
inline constexpr char kPatternGroup[] = "\xBC\xB1\xC5\xC3\xC7\xD2 \xB9\xD9\xB5\xCF\xC6\xC7 \xB9\xAB\xB4\xCC";
// "방번호"
inline constexpr char kRoomNumberLabel[] = "\xB9\xE6\xB9\xF8\xC8\xA3";
// "상태"
inline constexpr char kRoomStateLabel[] = "\xBB\xF3\xC5\xC2";
// "잡은돌:"
inline constexpr char kCapturedPrefix[] = "\xC0\xE2\xC0\xBA\xB5\xB9:";
// "대국일"
inline constexpr char kGameDateLabel[] = "\xB4\xEB\xB1\xB9\xC0\xCF";
// "초시계"
inline constexpr char kStopwatchLabel[] = "\xC3\xCA\xBD\xC3\xB0\xE8";
// " 초 " (after the stopwatch's seconds)
inline constexpr char kSecondsUnit[] = " \xC3\xCA ";
// "남은횟수"
inline constexpr char kCountsLabel[] = "\xB3\xB2\xC0\xBA\xC8\xBD\xBC\xF6";
// "흑:"
inline constexpr char kBlackPrefix[] = "\xC8\xE6:";
// "백:"
inline constexpr char kWhitePrefix[] = "\xB9\xE9:";
// "진행수"
inline constexpr char kMoveNumberLabel[] = "\xC1\xF8\xC7\xE0\xBC\xF6";
// "Veskaro98 온라인 바둑실"
inline constexpr char kPlayCaption[] = "Veskaro98 \xBF\xC2\xB6\xF3\xC0\xCE \xB9\xD9\xB5\xCF\xBD\xC7";
// "Veskaro 온라인 대국실"
inline constexpr char kPlayTitle[] = "Veskaro \xBF\xC2\xB6\xF3\xC0\xCE \xB4\xEB\xB1\xB9\xBD\xC7";
// "Veskaro 바둑 기보"
inline constexpr char kRecordTitle[] = "Veskaro \xB9\xD9\xB5\xCF \xB1\xE2\xBA\xB8";
// "Kirravan 바둑 서비스"
inline constexpr char kServiceTitle[] = "Kirravan \xB9\xD9\xB5\xCF \xBC\xAD\xBA\xF1\xBD\xBA";
// "Veskaro98 바둑을 강제로 종료하시겠습니까?\n(※ 정상적으로 종료하시려면 "퇴실" 버튼이나 "/Q" 명령을
// 이용하세요.)"
inline constexpr char kForcedClose[] =
    "Veskaro98 \xB9\xD9\xB5\xCF\xC0\xBB \xB0\xAD\xC1\xA6\xB7\xCE "
    "\xC1\xBE\xB7\xE1\xC7\xCF\xBD\xC3\xB0\xDA\xBD\xC0\xB4\xCF\xB1\xEE?\n(\xA1\xD8 "
    "\xC1\xA4\xBB\xF3\xC0\xFB\xC0\xB8\xB7\xCE \xC1\xBE\xB7\xE1\xC7\xCF\xBD\xC3\xB7\xC1\xB8\xE9 "
    "\"\xC5\xF0\xBD\xC7\" \xB9\xF6\xC6\xB0\xC0\xCC\xB3\xAA \"/Q\" \xB8\xED\xB7\xC9\xC0\xBB "
    "\xC0\xCC\xBF\xEB\xC7\xCF\xBC\xBC\xBF\xE4.)";
// "툴팁 실패!"
inline constexpr char kToolTipFailed[] = "\xC5\xF8\xC6\xC1 \xBD\xC7\xC6\xD0!";
// "ToolBar Bitmap 생성 실패!"
inline constexpr char kToolbarBitmapFailed[] = "ToolBar Bitmap \xBB\xFD\xBC\xBA \xBD\xC7\xC6\xD0!";
// "종료"
inline constexpr char kEndCaption[] = "\xC1\xBE\xB7\xE1";
// "Viewer Font"
inline constexpr char kViewerFont[] = "Viewer Font";
// "바탕체"
inline constexpr char kDefaultFace[] = "\xB9\xD9\xC5\xC1\xC3\xBC";
// "이용자 입력창"
inline constexpr char kInputPaneCaption[] = "\xC0\xCC\xBF\xEB\xC0\xDA \xC0\xD4\xB7\xC2\xC3\xA2";
// "내용 출력창"
inline constexpr char kOutputPaneCaption[] = "\xB3\xBB\xBF\xEB \xC3\xE2\xB7\xC2\xC3\xA2";
// "붙여넣기 (&P)"
inline constexpr char kPasteItem[] = "\xBA\xD9\xBF\xA9\xB3\xD6\xB1\xE2 (&P)";
// "특수문자 입력 (&S)..."
inline constexpr char kSpecialCharItem[] = "\xC6\xAF\xBC\xF6\xB9\xAE\xC0\xDA \xC0\xD4\xB7\xC2 (&S)...";
// "복사 (&C)"
inline constexpr char kCopyItem[] = "\xBA\xB9\xBB\xE7 (&C)";
// "글 저장 (&A)..."
inline constexpr char kSaveTextItem[] = "\xB1\xDB \xC0\xFA\xC0\xE5 (&A)...";
// "바둑판 좌표 보임/숨김 (&S)"
inline constexpr char kCoordinatesItem[] =
    "\xB9\xD9\xB5\xCF\xC6\xC7 \xC1\xC2\xC7\xA5 \xBA\xB8\xC0\xD3/\xBC\xFB\xB1\xE8 (&S)";
// "바둑판 인쇄 (&P)..."
inline constexpr char kPrintBoardItem[] = "\xB9\xD9\xB5\xCF\xC6\xC7 \xC0\xCE\xBC\xE2 (&P)...";
// "텍스트 파일(*.txt)|*.txt|모든 파일(*.*)|*.*||"
inline constexpr char kTextFilter[] =
    "\xC5\xD8\xBD\xBA\xC6\xAE \xC6\xC4\xC0\xCF(*.txt)|*.txt|\xB8\xF0\xB5\xE7 \xC6\xC4\xC0\xCF(*.*)|*.*||";
// "파일이름을 입력해 주세요"
inline constexpr char kEnterFileName[] =
    "\xC6\xC4\xC0\xCF\xC0\xCC\xB8\xA7\xC0\xBB \xC0\xD4\xB7\xC2\xC7\xD8 \xC1\xD6\xBC\xBC\xBF\xE4";
// "파일을 저장할 수 없습니다"
inline constexpr char kSaveFailed[] =
    "\xC6\xC4\xC0\xCF\xC0\xBB \xC0\xFA\xC0\xE5\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9";

} // namespace reriv_text
