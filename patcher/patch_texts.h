// patch_texts.h: the patch program's own texts (CP949 bytes): its boxes, the progress dialog's
// step texts and the notes it writes at the head of its log.
#pragma once

namespace patchtext {

// 패치를 진행중입니다....
inline constexpr char kStatusCaption[] =
    "\xC6\xD0\xC4\xA1\xB8\xA6 \xC1\xF8\xC7\xE0\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9....";
// 현재상태
inline constexpr char kStatusInitial[] = "\xC7\xF6\xC0\xE7\xBB\xF3\xC5\xC2";
// 알림
inline constexpr char kNoticeCaption[] = "\xBE\xCB\xB8\xB2";
// 지금 Veskaro 98 업그레이드를 실행 하려합니다.\n\n실행중인 응용 프로그램들을 종료시킨 후에 \n 확인 버튼을
// 누르십시요.
inline constexpr char kAskUpgrade[] =
    "\xC1\xF6\xB1\xDD Veskaro 98 \xBE\xF7\xB1\xD7\xB7\xB9\xC0\xCC\xB5\xE5\xB8\xA6 \xBD\xC7\xC7\xE0 "
    "\xC7\xCF\xB7\xC1\xC7\xD5\xB4\xCF\xB4\xD9.\n\n\xBD\xC7\xC7\xE0\xC1\xDF\xC0\xCE \xC0\xC0\xBF\xEB "
    "\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5\xB5\xE9\xC0\xBB \xC1\xBE\xB7\xE1\xBD\xC3\xC5\xB2 \xC8\xC4\xBF\xA1 \n "
    "\xC8\xAE\xC0\xCE \xB9\xF6\xC6\xB0\xC0\xBB \xB4\xA9\xB8\xA3\xBD\xCA\xBD\xC3\xBF\xE4.";
// 업그레이드가 취소되었습니다.
inline constexpr char kCancelled[] = "\xBE\xF7\xB1\xD7\xB7\xB9\xC0\xCC\xB5\xE5\xB0\xA1 "
                                     "\xC3\xEB\xBC\xD2\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9.";
// 패치 파일 복사중
inline constexpr char kStepCopyPackage[] = "\xC6\xD0\xC4\xA1 \xC6\xC4\xC0\xCF \xBA\xB9\xBB\xE7\xC1\xDF  ";
// File(%s) WorkTemp로 Copy 실패.\n
inline constexpr char kNoteCopyFailed[] = "File(%s) WorkTemp\xB7\xCE Copy \xBD\xC7\xC6\xD0.\n";
// 파일 복사 실패
inline constexpr char kCopyFailed[] = "\xC6\xC4\xC0\xCF \xBA\xB9\xBB\xE7 \xBD\xC7\xC6\xD0";
// 최근 날짜와 비교중
inline constexpr char kStepCompareDate[] =
    "\xC3\xD6\xB1\xD9 \xB3\xAF\xC2\xA5\xBF\xCD \xBA\xF1\xB1\xB3\xC1\xDF   ";
// Patch Tim File에 Error\n
inline constexpr char kNoteControlError[] = "Patch Tim File\xBF\xA1 Error\n";
// Patch Tim File에 Error
inline constexpr char kControlError[] = "Patch Tim File\xBF\xA1 Error";
// 이전의 Patch가 앞섬\n
inline constexpr char kNoteOlder[] = "\xC0\xCC\xC0\xFC\xC0\xC7 Patch\xB0\xA1 \xBE\xD5\xBC\xB6\n";
// 이전의 패치받은 것이 \n지금 것보다 앞서거나 같습니다.
inline constexpr char kOlder[] =
    "\xC0\xCC\xC0\xFC\xC0\xC7 \xC6\xD0\xC4\xA1\xB9\xDE\xC0\xBA \xB0\xCD\xC0\xCC \n\xC1\xF6\xB1\xDD "
    "\xB0\xCD\xBA\xB8\xB4\xD9 \xBE\xD5\xBC\xAD\xB0\xC5\xB3\xAA \xB0\xB0\xBD\xC0\xB4\xCF\xB4\xD9.";
// 압축파일 신장중
inline constexpr char kStepExtract[] = "\xBE\xD0\xC3\xE0\xC6\xC4\xC0\xCF \xBD\xC5\xC0\xE5\xC1\xDF    ";
// 신장 실패\n
inline constexpr char kNoteExtractFailed[] = "\xBD\xC5\xC0\xE5 \xBD\xC7\xC6\xD0\n";
// 신장 실패
inline constexpr char kExtractFailed[] = "\xBD\xC5\xC0\xE5 \xBD\xC7\xC6\xD0";
// UnRegistering 중
inline constexpr char kStepUnregister[] = "UnRegistering \xC1\xDF  ";
// Windows Directory에 복사중
inline constexpr char kStepWindows[] = "Windows Directory\xBF\xA1 \xBA\xB9\xBB\xE7\xC1\xDF  ";
// 를 복사함
inline constexpr char kCopiedSuffix[] = "\xB8\xA6 \xBA\xB9\xBB\xE7\xC7\xD4";
// Veskaro Directory에 복사중
inline constexpr char kStepClient[] = "Veskaro Directory\xBF\xA1 \xBA\xB9\xBB\xE7\xC1\xDF  ";
// 를 복사중
inline constexpr char kCopyingSuffix[] = "\xB8\xA6 \xBA\xB9\xBB\xE7\xC1\xDF";
// 새로운 Veskaro Directory에 복사중
inline constexpr char kStepNewFolders[] =
    "\xBB\xF5\xB7\xCE\xBF\xEE Veskaro Directory\xBF\xA1 \xBA\xB9\xBB\xE7\xC1\xDF ";
// Veskaro OCX를 복사중
inline constexpr char kStepComponents[] = "Veskaro OCX\xB8\xA6 \xBA\xB9\xBB\xE7\xC1\xDF  ";
// HTML.OCX 파일 처리중 오류
inline constexpr char kBrowserVariantFailed[] =
    "HTML.OCX \xC6\xC4\xC0\xCF \xC3\xB3\xB8\xAE\xC1\xDF \xBF\xC0\xB7\xF9";
// OCX파일 처리중 오류
inline constexpr char kComponentFailed[] = "OCX\xC6\xC4\xC0\xCF \xC3\xB3\xB8\xAE\xC1\xDF \xBF\xC0\xB7\xF9";
// 패치 작업이 끝났습니다.
inline constexpr char kDone[] =
    "\xC6\xD0\xC4\xA1 \xC0\xDB\xBE\xF7\xC0\xCC \xB3\xA1\xB3\xB5\xBD\xC0\xB4\xCF\xB4\xD9.";
// The blank status text put up before each step's text, and the one of the new-folder step.
inline constexpr char kBlankStatus[] = "\t\t\t\t\t\t\t\t ";
inline constexpr char kBlankStatusNewFolders[] = "\t\t\t\t\t\t\t\t   ";

} // namespace patchtext
